#include "shell/app/kwapplication.h"
#include "shell/app/kwprogramentry.h"
#include "shell/mainwindow/kwplainwindow.h"

#include <QtGui/QIcon>

// Until the drawing window exists the program runs on the frame's plain window.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    KwApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/Icon/KwDraw.ico")));
    return runProgram(app, [] {
        return std::make_unique<KwPlainWindow>(KwProductIdentity::drawing(), true);
    });
}
