#pragma once

#include "shell/mainwindow/kwnetworkproxy.h"

#include <QtCore/QObject>
#include <QtNetwork/QNetworkProxy>

class QAuthenticator;

// The application's proxy handling: looks up once which system proxy serves the maker's
// site, gives it to every service manager, and answers its requests for a login from the
// stored credentials (less than 12 hours old) or by asking the user in a
// KwProxyLoginDialog.
//
// The stored form is the top-level setting "Credentials": the scrambled text of
// "<20 random characters>%%%,%%%<milliseconds>%%%,%%%<user>%%%,%%%<password>".
class KwAuthenticatedProxy : public QObject, public KwNetworkProxy
{
    Q_OBJECT

public:
    static constexpr qint64 credentialLifetime = 43200000; // 12 hours in milliseconds

    explicit KwAuthenticatedProxy(QObject *parent = nullptr);

    void manage(QNetworkAccessManager *manager) override { setupManager(manager); }

    // The system proxy, looked up at the first use (once the program's settings, which
    // hold the site's address, are in place) and kept for the run.
    bool proxyFound();
    QNetworkProxy proxy();

    // The key of the stored credentials: the setting "CredentialKey", whose default is the
    // key every earlier run used.
    static QString credentialKey();
    static QString separator(); // "%%%,%%%"

public slots:
    void setupManager(QNetworkAccessManager *manager);
    void onProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

private:
    void lookUpProxy();

    QNetworkProxy m_proxy;
    bool m_lookedUp = false;
    bool m_proxyFound = false;
};
