#include "shell/app/kwprogramentry.h"

#include "shell/app/kwapplication.h"
#include "shell/mainwindow/kwmainwindow.h"

int runProgram(KwApplication &app, const std::function<std::unique_ptr<KwMainWindow>()> &makeWindow,
               bool enterLoop)
{
    QCoreApplication::processEvents();
    const std::unique_ptr<KwMainWindow> window = makeWindow();
    window->startUp();
    if (window->quitRequested())
        return 0;
    window->show();
    // Read only here: a file-open event during the run changes the path and opens nothing.
    if (!app.openFilePath().isEmpty())
        window->openFile(app.openFilePath());
    return enterLoop ? app.exec() : 0;
}
