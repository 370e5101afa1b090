#pragma once

#include "shell/graphics/kwgraphicsdatabaserecord.h"
#include "shell/cloud/kwformpost.h"
#include "shell/cloud/kwserviceendpoints.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QNetworkReply;

// Client of the graphics web service ("graphicsDatabase.php"): stores, fetches, deletes and
// lists a user's graphics. Each call is one form post on a manager of its own; answers come
// back as signals. A request that fails (no answer within the time-out, an error status)
// emits requestFailed() instead of its answer signal.
//
// Record replies are fields "key:value" separated by "***,***", records separated by
// "***!***". A list reply is "nextPartition,nextRow,id,id,...".
class KwGraphicDatabaseCloud : public QObject
{
    Q_OBJECT

public:
    static constexpr int partLength = 32000;
    static constexpr int partCount = 6;
    // A data text this long may have been cut by the six-part limit: it is neither sent nor
    // accepted.
    static constexpr int dataLimit = partLength * partCount;
    // A listing ends, as failed, at its page beyond these, or at a page whose continuation
    // tokens or identifiers repeat an earlier page of the same listing: a server that
    // pages for ever would otherwise keep the synchronisation busy for good.
    static constexpr int maximumListPages = 1000;
    static constexpr int maximumListedIds = 200000;
    // Lower limits, for tests of a listing that never ends.
    void setListLimits(int pages, int ids)
    {
        m_maximumPages = pages;
        m_maximumIds = ids;
    }

    explicit KwGraphicDatabaseCloud(QObject *parent = nullptr);

    // Posts r with action "update"; false, with nothing sent, when r's data text does not
    // fit the service's six parts. The answer arrives as insertFinished().
    bool insertRecord(const KwGraphicsDatabaseRecord &r);
    // Posts action "get"; returns a default record at once, the record arrives as
    // recordAvailable().
    KwGraphicsDatabaseRecord getRecord(const QString &id);
    bool deleteRecord(const QString &owner, const QString &id);
    // One page of the listing; remembers owner, user and window for the next pages.
    void requestList(const QString &owner, const QString &user, qint64 start, qint64 stop,
                     const QString &nextPartition, const QString &nextRow);
    // The first record of a record reply; a default record (empty id) when there is none
    // or its data text reaches dataLimit.
    static KwGraphicsDatabaseRecord parseRecord(const QString &reply);
    // The data text cut into the parts sent as "data", "data1" ... (one empty part for an
    // empty text).
    static QStringList dataParts(const QString &data);

    int timeout() const { return m_timeout; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

    QString owner() const { return m_owner; }
    QString user() const { return m_user; }
    qint64 start() const { return m_start; }
    qint64 stop() const { return m_stop; }
    QString nextPartition() const { return m_nextPartition; }
    QString nextRow() const { return m_nextRow; }

signals:
    void recordAvailable(const QString &reply);
    void partialCloudListAvailable(const QStringList &ids);
    void cloudListComplete();
    void insertFinished();
    // action is the form's action ("update", "get", "delete", "list"); httpStatus is 0
    // when no answer came at all.
    void requestFailed(const QString &action, int httpStatus);

public slots:
    void getRecordFinished(QNetworkReply *reply);
    void getList(QNetworkReply *reply);
    void insertRecordFinished(QNetworkReply *reply);
    void deleteRecordFinished(QNetworkReply *reply);

private:
    using AnswerSlot = void (KwGraphicDatabaseCloud::*)(QNetworkReply *);
    void send(const KwFormPost::Fields &fields, AnswerSlot answer);
    // Reads the answer; on failure logs it, emits requestFailed() and returns false.
    bool readAnswer(QNetworkReply *reply, const char *action, QByteArray *body);

    QString m_owner;
    QString m_user;
    qint64 m_start = 0;
    qint64 m_stop = 0;
    QString m_nextPartition;
    QString m_nextRow;
    // The pages of the running listing: their count, identifiers and what each page was.
    int m_listPages = 0;
    int m_listedIds = 0;
    QSet<QByteArray> m_seenPages; // digests of continuations and identifier lists
    int m_maximumPages = maximumListPages;
    int m_maximumIds = maximumListedIds;
    int m_timeout = KwServiceEndpoints::defaultTimeout;
};
