#pragma once

#include "shell/cloud/kwgraphicdatabasecloud.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

class KwGraphicDatabaseLocal;

// Brings the local store and the user's graphics in the cloud together for a window of
// creation time: lists both sides, uploads the local-only graphics newest first, then
// downloads the cloud-only ones, one request at a time. Graphics are matched by id only.
// "Sync/lastSync" (milliseconds; default one day) records when the last download phase
// ended; a recent sync starts one day before it.
class KwGraphicSyncService : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Listing, Uploading, Downloading };

    static constexpr qint64 day = 86400000;

    // local is not owned.
    KwGraphicSyncService(KwGraphicDatabaseLocal *local, const QString &owner,
                         QObject *parent = nullptr);

    void startRecentSync();
    void startFullSync();

    State state() const { return m_state; }
    QString owner() const { return m_owner; }
    void setOwner(const QString &owner) { m_owner = owner; }
    QString user() const { return m_user; }
    void setUser(const QString &user) { m_user = user; }
    KwGraphicDatabaseCloud &cloud() { return m_cloud; }
    QStringList uploadIDs() const { return m_uploadIDs; }
    QStringList cloudIDs() const { return m_cloudIDs; }

    static qint64 lastSync();

public slots:
    void partialCloudListAvailable(const QStringList &ids);
    void recordAvailable(const QString &reply);
    void loadLocalList(qint64 start, qint64 stop);
    void insertFinished();
    void reconcileLists();
    void downloadCloudRecords();
    void requestFailed(const QString &action, int httpStatus);

private:
    void startSync(qint64 start);
    void uploadStep();
    void downloadStep();
    void finishDownloads();
    void abandon(const char *why);

    KwGraphicDatabaseLocal *m_local;
    KwGraphicDatabaseCloud m_cloud;
    QString m_owner;
    QString m_user;
    QStringList m_uploadIDs;
    QStringList m_cloudIDs;
    QStringList m_localSnapshot;
    State m_state = State::Idle;
};
