#include "shell/app/kwapplication.h"

#include "foundation/util/kwheap.h"
#include "shell/mainwindow/kwnetworkproxy.h"

#include <QtGui/QFileOpenEvent>

KwApplication::KwApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    KwHeap::tuneProcess();
}

KwApplication::~KwApplication() = default;

void KwApplication::preparePlatform()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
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
