#include "shell/cloud/kwauthenticatedproxy.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/cloud/stringscrambler.h"

#include <QtCore/QSettings>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const credentialsKey = "Credentials";
const char *const defaultCredentialKey = "t73vy6GeXCm2MV1mcHuYkb7JdH6LlkefivKCupV9SQUsDxXgHekxGXRoua93";
}

KwAuthenticatedProxy::KwAuthenticatedProxy(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Proxy Authentication"));
    resize(385, 150);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("Enter your username and password for authentication."), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    auto *userLabel = new QLabel(tr("Username"), this);
    userLabel->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(userLabel, 0, 0);
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    grid->addWidget(m_username, 0, 1);
    auto *passwordLabel = new QLabel(tr("Password"), this);
    passwordLabel->setObjectName(QStringLiteral("label_3"));
    grid->addWidget(passwordLabel, 1, 0);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_password, 1, 1);
    layout->addLayout(grid);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void KwAuthenticatedProxy::lookUpProxy()
{
    if (m_lookedUp)
        return;
    m_lookedUp = true;
    QUrl site = KwServiceEndpoints::baseAddress();
    site.setPath(QStringLiteral("/"));
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(site, QNetworkProxyQuery::UrlRequest));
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
        if (double(now) - written < double(credentialLifetime)) {
            authenticator->setUser(parts.at(2));
            authenticator->setPassword(parts.at(3));
            return;
        }
    }
    if (KwDialogs::instance()->exec(this) != QDialog::Accepted)
        return;
    authenticator->setUser(m_username->text());
    authenticator->setPassword(m_password->text());
    const QString record = scrambler.randomText(20) + separator() + numberToText(double(now))
                           + separator() + m_username->text() + separator() + m_password->text();
    settings.setValue(QLatin1String(credentialsKey), scrambler.scramble(credentialKey(), record));
    settings.sync();
}
