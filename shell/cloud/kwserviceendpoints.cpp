#include "shell/cloud/kwserviceendpoints.h"

#include <QtCore/QSettings>

QString KwServiceEndpoints::baseAddressKey()
{
    return QStringLiteral("Services/baseAddress");
}

QString KwServiceEndpoints::defaultBaseAddress()
{
    return QStringLiteral("https://norvane.com/");
}

QUrl KwServiceEndpoints::baseAddress()
{
    QString text = QSettings().value(baseAddressKey(), defaultBaseAddress()).toString().trimmed();
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        qWarning("KwServiceEndpoints::baseAddress: unusable address setting, using the default");
        return QUrl(defaultBaseAddress());
    }
    return url;
}

QUrl KwServiceEndpoints::graphicsService()
{
    return baseAddress().resolved(QUrl(QStringLiteral("graphicsDatabase.php")));
}

QUrl KwServiceEndpoints::optionsService()
{
    return baseAddress().resolved(QUrl(QStringLiteral("optionsDatabase.php")));
}

QUrl KwServiceEndpoints::versionPage()
{
    return baseAddress().resolved(QUrl(QStringLiteral("KwVersions.php")));
}
