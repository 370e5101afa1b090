/*
 * Starts the drawing program: scaling and platform settings come first, then the application
 * object, then the main window.
 */
#include "draw/window/kwdraw.h"

#include "shell/app/kwapplication.h"
#include "shell/app/kwprogramentry.h"

#include <QtGui/QIcon>

int main(int argc, char **argv)
{
    KwApplication::prepareScaling();
    // Qt reads this variable while the application object is constructed, so setting it after that
    // would have no effect.
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    KwApplication::preparePlatform();
    KwApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/Icon/KwDraw.ico")));
    return runProgram(app, [] { return std::make_unique<KwDraw>(); });
}
