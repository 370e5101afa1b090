#include "foundation/seams/kwurlopener.h"

#include <QtCore/QDebug>
#include <QtGui/QDesktopServices>

namespace {
std::function<bool(const QUrl &)> &handler()
{
    static std::function<bool(const QUrl &)> h;
    return h;
}
}

bool KwUrlOpener::open(const QUrl &url)
{
    if (!url.isValid()) {
        qWarning() << "Not opening an invalid address" << url.toString();
        return false;
    }
    return handler() ? handler()(url) : QDesktopServices::openUrl(url);
}

bool KwUrlOpener::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool KwUrlOpener::openWeb(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qWarning() << "Not opening an address that is not http or https:" << url.toString();
        return false;
    }
    return open(url);
}

void KwUrlOpener::setHandler(std::function<bool(const QUrl &)> h)
{
    handler() = std::move(h);
}
