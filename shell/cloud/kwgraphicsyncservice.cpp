/*
 * Runs one synchronisation as a chain of signals: the run goes from Idle through Listing,
 * Uploading and Downloading back to Idle, and each answer from m_cloud triggers the next request.
 * The answer slots check m_state first, so an answer that arrives in another phase changes
 * nothing. m_uploadIDs and m_cloudIDs are queues that the steps empty from the front. With A and B
 * local and B and C in the cloud, A is uploaded, B is skipped twice and C is downloaded.
 */
#include "shell/cloud/kwgraphicsyncservice.h"

#include "foundation/seams/kwclock.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/database/kwgraphicdatabaselocal.h"
#include "shell/kwshelllog.h"

#include <QtCore/QSettings>

namespace {
const char *const lastSyncKey = "Sync/lastSync";
}

// m_cloud is a member and also a child of this object. Members are destroyed before the QObject
// base, and a child leaves its parent on destruction, so it is not deleted twice.
KwGraphicSyncService::KwGraphicSyncService(KwGraphicDatabaseLocal *local, const QString &owner,
                                           QObject *parent)
    : QObject(parent)
    , m_local(local)
    , m_cloud(this)
    , m_owner(owner)
{
    connect(&m_cloud, &KwGraphicDatabaseCloud::partialCloudListAvailable, this,
            &KwGraphicSyncService::partialCloudListAvailable);
    connect(&m_cloud, &KwGraphicDatabaseCloud::recordAvailable, this,
            &KwGraphicSyncService::recordAvailable);
    connect(&m_cloud, &KwGraphicDatabaseCloud::cloudListComplete, this,
            &KwGraphicSyncService::reconcileLists);
    connect(&m_cloud, &KwGraphicDatabaseCloud::insertFinished, this,
            &KwGraphicSyncService::insertFinished);
    connect(&m_cloud, &KwGraphicDatabaseCloud::requestFailed, this,
            &KwGraphicSyncService::requestFailed);
}

// With nothing stored the result is one day, 86400000, so startRecentSync() computes 86400000 -
// 86400000 = 0 and the first recent run covers the same window as a full one.
qint64 KwGraphicSyncService::lastSync()
{
    return QSettings().value(QLatin1String(lastSyncKey), day).toLongLong();
}

void KwGraphicSyncService::startRecentSync()
{
    startSync(lastSync() - day);
}

void KwGraphicSyncService::startFullSync()
{
    qCDebug(kwShellLog) << "sizes" << m_cloudIDs.size() << m_uploadIDs.size();
    startSync(0);
}

void KwGraphicSyncService::startSync(qint64 start)
{
    // One synchronisation at a time; a lost answer ends its run through the time-out.
    if (m_state != State::Idle)
        return;
    // No service address: there is no cloud to reconcile with.
    if (!KwServiceEndpoints::isConfigured())
        return;
    // m_uploadIDs needs no clearing here, because loadLocalList() replaces it.
    m_cloudIDs.clear();
    m_localSnapshot.clear();
    loadLocalList(start, KwClock::currentMSecsSinceEpoch());
    // Set before the request goes out, since the slots drop a list answer in any state but
    // Listing.
    m_state = State::Listing;
    m_cloud.requestList(m_owner, m_user, start, KwClock::currentMSecsSinceEpoch(), QString(),
                        QString());
}

void KwGraphicSyncService::loadLocalList(qint64 start, qint64 stop)
{
    // Without a local store the list is empty, which is why uploadStep() can use m_local inside
    // its loop without a test.
    m_uploadIDs = m_local ? m_local->listIDs(start, stop, false, -1) : QStringList();
    qCDebug(kwShellLog) << "updateList size" << m_uploadIDs.size();
}

void KwGraphicSyncService::partialCloudListAvailable(const QStringList &ids)
{
    if (m_state != State::Listing)
        return;
    qCDebug(kwShellLog) << "add to cloudlist" << ids;
    // A listing can come in several pages, so the identifiers are appended; matching waits for
    // cloudListComplete().
    m_cloudIDs += ids;
}

void KwGraphicSyncService::reconcileLists()
{
    if (m_state != State::Listing)
        return;
    // uploadStep() empties m_uploadIDs, yet the download phase still has to know which graphics
    // were local from the start.
    m_localSnapshot = m_uploadIDs;
    m_state = State::Uploading;
    uploadStep();
}

void KwGraphicSyncService::insertFinished()
{
    if (m_state != State::Uploading)
        return;
    if (m_uploadIDs.isEmpty())
        qCDebug(kwShellLog) << "Local to Cloud Reconciliation Finished";
    uploadStep();
}

void KwGraphicSyncService::uploadStep()
{
    // Passes over entries that need no request and leaves after one that was sent;
    // insertFinished() or requestFailed() then comes back here for the next.
    while (!m_uploadIDs.isEmpty()) {
        const QString id = m_uploadIDs.takeFirst();
        if (m_cloudIDs.contains(id))
            continue;
        const KwGraphicsDatabaseRecord record = m_local->getRecord(id);
        // Deleted since the listing: there is nothing to send.
        if (record.id.isEmpty())
            continue;
        qCDebug(kwShellLog) << "uploading" << id << "to cloud";
        // On false nothing was sent and no signal will follow, so the loop has to move on itself
        // or the run would stay in Uploading.
        if (m_cloud.insertRecord(record))
            return;
    }
    downloadCloudRecords();
}

void KwGraphicSyncService::downloadCloudRecords()
{
    if (m_cloudIDs.isEmpty()) {
        // Nothing was listed: "lastSync" stays, so the next window still reaches back.
        m_state = State::Idle;
        return;
    }
    m_state = State::Downloading;
    downloadStep();
}

void KwGraphicSyncService::downloadStep()
{
    // Like uploadStep(): one request per call, with the answer or its failure leading back here.
    // The lastSync time is written only once this queue is empty.
    while (!m_cloudIDs.isEmpty()) {
        const QString id = m_cloudIDs.takeFirst();
        if (id.isEmpty() || m_localSnapshot.contains(id))
            continue;
        qCDebug(kwShellLog) << "downloading" << id << "from cloud";
        m_cloud.getRecord(id);
        return;
    }
    finishDownloads();
}

void KwGraphicSyncService::recordAvailable(const QString &reply)
{
    if (m_state != State::Downloading)
        return;
    if (!reply.isEmpty()) {
        const QStringList pieces = reply.split(QStringLiteral("***!***"), Qt::KeepEmptyParts);
        for (const QString &piece : pieces) {
            // Skips pieces that are not records, such as the empty one after a closing separator.
            if (!piece.startsWith(QLatin1String("owner:")))
                continue;
            const KwGraphicsDatabaseRecord record = KwGraphicDatabaseCloud::parseRecord(piece);
            qCDebug(kwShellLog) << "Retrieved Cloud Record" << record.id;
            // A record that did not parse has an empty id, which the store refuses.
            if (m_local)
                m_local->saveRecord(record);
        }
    }
    // Reached for an empty reply too, so a graphic without a record does not stop the queue.
    downloadStep();
}

void KwGraphicSyncService::finishDownloads()
{
    qCDebug(kwShellLog) << "Cloud to Local Reconciliation Finished";
    QSettings settings;
    settings.setValue(QLatin1String(lastSyncKey), KwClock::currentMSecsSinceEpoch());
    settings.sync();
    m_state = State::Idle;
}

void KwGraphicSyncService::requestFailed(const QString &action, int httpStatus)
{
    if (m_state == State::Idle)
        return;
    // Without an answer the service is out of reach, and a failed listing says nothing
    // about what the cloud holds: end the run, the next one starts afresh.
    if (httpStatus == 0 || action == QLatin1String("list")) {
        // The temporary behind qPrintable() lives until the call returns, so abandon() may use the
        // pointer but not keep it.
        abandon(qPrintable(action));
        return;
    }
    // The service refused one graphic: go on with the next, it is tried again next time.
    if (action == QLatin1String("update") && m_state == State::Uploading)
        uploadStep();
    else if (action == QLatin1String("get") && m_state == State::Downloading)
        downloadStep();
}

// Leaves "Sync/lastSync" unwritten, so the next recent run still reaches back to the last
// completed one.
void KwGraphicSyncService::abandon(const char *why)
{
    qWarning("KwGraphicSyncService: synchronisation abandoned after a failed \"%s\"", why);
    m_uploadIDs.clear();
    m_cloudIDs.clear();
    m_localSnapshot.clear();
    m_state = State::Idle;
}
