/*
 * Finds the system proxy for the service address once, gives it to network managers and supplies a
 * login when the proxy demands one. setupManager() is the way in: it triggers the lookup and, when
 * a proxy was found, connects the manager to onProxyAuthenticationRequired(). That slot tries the
 * credentials kept in the settings first and asks the user only when these are malformed or too
 * old. A login entered in the dialog is stored for later requests.
 */
#include "shell/cloud/kwauthenticatedproxy.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/cloud/kwproxylogindialog.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/cloud/stringscrambler.h"

#include <QtCore/QSettings>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxyFactory>

namespace {
const char *const credentialsKey = "Credentials";
const char *const defaultCredentialKey = "t73vi0QaINn3WO6lvQtGnf6JyD0XfiaxpgBCxrC3XFRzQzVsAjolNNWxyo26";
}

KwAuthenticatedProxy::KwAuthenticatedProxy(QObject *parent)
    : QObject(parent)
{
}

void KwAuthenticatedProxy::lookUpProxy()
{
    if (m_lookedUp)
        return;
    // Set before the lookup, so that finding no proxy is remembered too and the system is not
    // asked again.
    m_lookedUp = true;
    QUrl site = KwServiceEndpoints::baseAddress();
    site.setPath(QStringLiteral("/"));
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(site, QNetworkProxyQuery::UrlRequest));
    // Where no proxy applies, Qt answers with an entry that has no host name. Only the first
    // entry, the preferred one, is looked at.
    if (!proxies.isEmpty() && !proxies.first().hostName().isEmpty()) {
        m_proxy = proxies.first();
        m_proxyFound = true;
    }
}

bool KwAuthenticatedProxy::proxyFound()
{
    lookUpProxy();
    return m_proxyFound;
}

QNetworkProxy KwAuthenticatedProxy::proxy()
{
    lookUpProxy();
    return m_proxy;
}

QString KwAuthenticatedProxy::credentialKey()
{
    return QSettings().value(QStringLiteral("CredentialKey"),
                             QString::fromLatin1(defaultCredentialKey)).toString();
}

QString KwAuthenticatedProxy::separator()
{
    return QStringLiteral("%%%,%%%");
}

void KwAuthenticatedProxy::setupManager(QNetworkAccessManager *manager)
{
    if (!manager || !proxyFound())
        return;
    manager->setProxy(m_proxy);
    // A manager set up twice still gets one connection, and so one login dialog per request.
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &KwAuthenticatedProxy::onProxyAuthenticationRequired, Qt::UniqueConnection);
}

void KwAuthenticatedProxy::onProxyAuthenticationRequired(const QNetworkProxy &,
                                                         QAuthenticator *authenticator)
{
    QSettings settings;
    StringScrambler scrambler;
    const QString stored = scrambler.unscramble(
        credentialKey(), settings.value(QLatin1String(credentialsKey)).toString());
    const QStringList parts = stored.split(separator(), Qt::KeepEmptyParts, Qt::CaseSensitive);
    const qint64 now = KwClock::currentMSecsSinceEpoch();
    if (parts.size() == 4) {
        const double written = textToNumber(parts.at(1), true);
        // A record written 11 hours ago is 39600000 ms old and is used; at exactly 43200000 ms the
        // user is asked again.
        if (double(now) - written < double(credentialLifetime)) {
            authenticator->setUser(parts.at(2));
            authenticator->setPassword(parts.at(3));
            return;
        }
    }
    KwProxyLoginDialog dialog;
    // With the authenticator left unfilled, Qt ends the request with a proxy authentication error.
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    const QString user = dialog.userName();
    const QString password = dialog.password();
    authenticator->setUser(user);
    authenticator->setPassword(password);
    const QString record = scrambler.randomText(20) + separator() + numberToText(double(now))
                           + separator() + user + separator() + password;
    settings.setValue(QLatin1String(credentialsKey), scrambler.scramble(credentialKey(), record));
    settings.sync();
}
