#include "shell/app/kwapplication.h"
#include "shell/app/kwprogramentry.h"
#include "shell/mainwindow/kwplainwindow.h"

// Until the equation window exists the program runs on the frame's plain window.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    KwApplication app(argc, argv);
    return runProgram(app, [] {
        return std::make_unique<KwPlainWindow>(KwProductIdentity::equation(), false);
    });
}
