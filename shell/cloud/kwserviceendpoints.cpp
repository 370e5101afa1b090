/*
 * Turns one setting into the addresses of the web services. Each service function goes through
 * below(), which has baseAddress() read and check the setting anew, so a change counts from the
 * next call.
 */
#include "shell/cloud/kwserviceendpoints.h"

#include <QtCore/QSettings>

namespace {
// Without the empty check an unset base would yield the bare page name, which is not an empty
// address.
QUrl below(const QString &page)
{
    const QUrl base = KwServiceEndpoints::baseAddress();
    return base.isEmpty() ? QUrl() : base.resolved(QUrl(page));
}
} // namespace

QString KwServiceEndpoints::baseAddressKey()
{
    return QStringLiteral("Services/baseAddress");
}

QUrl KwServiceEndpoints::baseAddress()
{
    QString text = QSettings().value(baseAddressKey()).toString().trimmed();
    if (text.isEmpty())
        return QUrl();
    // Looks for "://" and not for a colon, so "host:8080" gets the https scheme instead of having
    // "host" read as one.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    // Without the final slash resolved() would replace the last path segment: "/app" would lose
    // "app", "/app/" keeps it.
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        // Once per text: the services ask on every timer tick.
        static QString warned;
        if (warned != text) {
            warned = text;
            qWarning("KwServiceEndpoints::baseAddress: the address setting is no https or "
                     "http address; the services stay off");
        }
        return QUrl();
    }
    return url;
}

QUrl KwServiceEndpoints::graphicsService()
{
    return below(QStringLiteral("graphicsDatabase.php"));
}

QUrl KwServiceEndpoints::optionsService()
{
    return below(QStringLiteral("optionsDatabase.php"));
}

QUrl KwServiceEndpoints::versionPage()
{
    return below(QStringLiteral("KwVersions.php"));
}
