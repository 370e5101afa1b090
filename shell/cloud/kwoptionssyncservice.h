#pragma once

#include "shell/cloud/kwserviceendpoints.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QVariant>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QNetworkReply;

// Keeps the program's INI settings file the same on every computer through the options
// service ("optionsDatabase.php"): at start-up the stored copy is fetched and the newer of
// the two (by the file's modification time) wins; every later change of the file is sent.
// The file travels as base64 of its UTF-8 text in up to six parts of 32000 characters.
// The top-level keys of localOnlyKeys() never leave the computer. A fetched copy changes
// only option groups (the defaults of object families and the preferences): never a
// top-level key, the services' address ("Services/..."), the database ("General/Database"),
// the synchronisation and update state, credentials, or any value that is a path or an
// address (see isOptionValue).
class KwOptionsSyncService : public QObject
{
    Q_OBJECT

public:
    static constexpr int partLength = 32000;
    static constexpr int partCount = 6;
    // An encoded text this long may have been cut by the six-part limit.
    static constexpr int encodedLimit = partLength * partCount;

    explicit KwOptionsSyncService(int product, QObject *parent = nullptr);

    QString owner() const { return m_owner; }
    void setOwner(const QString &owner) { m_owner = owner; }
    QString user() const { return m_user; }
    void setUser(const QString &user) { m_user = user; }
    int product() const { return m_product; }
    qint64 localTime() const { return m_localTime; }
    int timeout() const { return m_timeout; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

    void downloadOptions();
    void uploadLocalOptions();

    // The settings file's modification time in milliseconds, 0 when there is none.
    static qint64 settingsFileTime();
    // "Credentials" (the stored proxy login) and the key that unlocks it.
    static QStringList localOnlyKeys();
    // text without the top-level local-only keys.
    static QString withoutLocalKeys(const QString &text);
    // Whether a fetched settings key (QSettings form, "Group/key") and its value may change
    // the local settings.
    static bool isOptionValue(const QString &key, const QVariant &value);
    // The option values of a settings text (INI), in key order.
    static QList<QPair<QString, QVariant>> optionValues(const QString &text);
    // Writes the option values of fetched into the local settings; the number changed.
    static int applyOptionValues(const QString &fetched);
    // The options text of the joined parts of an answer; a null text when it is empty,
    // may have been cut short, or is not base64 of UTF-8.
    static QString decodeOptions(const QString &encoded);

signals:
    void optionsSyncComplete();

public slots:
    void optionsDownloaded(QNetworkReply *reply);
    QString readSettingsAsString();
    void writeStringToSettings(const QString &text);
    void uploadOptionsFinished(QNetworkReply *reply);
    // Sends text (less its local-only keys); false, with nothing sent, when it does not
    // fit the six parts.
    bool uploadOptions(const QString &text);

private:
    QString m_owner;
    QString m_user;
    qint64 m_localTime = 0;
    int m_product = 0;
    int m_timeout = KwServiceEndpoints::defaultTimeout;
};
