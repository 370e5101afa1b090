/*
 * Carries a start from pending events to an exit code: the window is made, given network services
 * unless makeWindow has already set them, started up, shown and handed the file to open.
 */
#include "shell/app/kwprogramentry.h"

#include "shell/app/kwapplication.h"
#include "shell/cloud/kwauthenticatedproxy.h"
#include "shell/cloud/kwcloudservices.h"
#include "shell/mainwindow/kwmainwindow.h"

int runProgram(KwApplication &app, const std::function<std::unique_ptr<KwMainWindow>()> &makeWindow,
               bool enterLoop)
{
    QCoreApplication::processEvents();
    // Set before the window is made, so that managers prepared during its start already find the
    // proxy handling.
    if (!app.proxy())
        app.setProxy(std::make_unique<KwAuthenticatedProxy>());
    const std::unique_ptr<KwMainWindow> window = makeWindow();
    if (!window->services()) {
        window->setServices(new KwCloudServices(&window->localStore(), window->product(),
                                                window.get()));
    }
    window->startUp();
    if (window->quitRequested())
        return 0;
    window->show();
    // Read only here: a file-open event during the run changes the path and opens nothing.
    if (!app.openFilePath().isEmpty())
        window->openFile(app.openFilePath());
    return enterLoop ? app.exec() : 0;
}
