#include "shell/app/kwapplication.h"
#include "shell/app/kwapplicationstyle.h"

#include "foundation/util/kwheap.h"
#include "shell/mainwindow/kwnetworkproxy.h"

#include <QtGui/QFileOpenEvent>
#include <QtWidgets/QStyleFactory>

#include <fontconfig/fontconfig.h>

#include <future>

namespace {
// The font configuration read ahead by preparePlatform (see there).
std::future<void> &fontConfiguration()
{
    static std::future<void> loading;
    return loading;
}
}

KwApplication::KwApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Before the first font is resolved, so that the font database never reads a second
    // configuration while the first is still being read.
    if (fontConfiguration().valid())
        fontConfiguration().get();
    // The style chosen here (by the platform, the command line or the environment), made
    // anew under the application's style before any widget is made.
    if (QStyle *chosen = QStyleFactory::create(style()->objectName()))
        setStyle(new KwApplicationStyle(chosen));
    KwHeap::tuneProcess();
}

KwApplication::~KwApplication() = default;

void KwApplication::preparePlatform()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // The font configuration (some forty XML files, and the font caches) is read on a
    // thread of its own while the application object connects to the display, which is
    // mostly waiting for the display's replies. The environment is not written after
    // this point (the X11 platform only removes its start-up notice).
    if (!QCoreApplication::instance() && !fontConfiguration().valid())
        fontConfiguration() = std::async(std::launch::async, [] { FcInit(); });
}

void KwApplication::prepareScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void KwApplication::setProxy(std::unique_ptr<KwNetworkProxy> proxy)
{
    m_proxy = std::move(proxy);
}

bool KwApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        m_openFilePath = static_cast<QFileOpenEvent *>(event)->file();
        return true;
    }
    return QApplication::event(event);
}
