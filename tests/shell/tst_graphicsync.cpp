/*
 * Drives the graphic sync service against a local database and a test cloud server, and judges it
 * by the requests the server recorded, by what both sides hold afterwards and by the Sync/lastSync
 * setting. Before each test a fresh database, server and service are built. The test fills either
 * side, starts a sync, waits until the service is idle again and then compares. The clock is
 * fixed, so that time windows and the stored time can be compared exactly. A test that needs a
 * certain lastSync writes it before the sync starts.
 */
#include "kwtest.h"
#include "kwtestcloudservice.h"

#include "foundation/seams/kwclock.h"
#include "shell/cloud/kwgraphicsyncservice.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/database/kwgraphicdatabaselocal.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
constexpr qint64 now = 1765800000000; // the clock of these tests
constexpr qint64 hour = 3600000;

// The owner has to match the one given to the sync service in init(). The default data "L" marks
// the local copy, so a test can tell whether a cloud copy replaced it.
KwGraphicsDatabaseRecord localRecord(const QString &id, qint64 created, const QString &data = "L")
{
    KwGraphicsDatabaseRecord r;
    r.id = id;
    r.owner = QStringLiteral("Jo");
    r.data = data;
    r.product = 0;
    r.created = created;
    return r;
}
}

class TstGraphicSync : public QObject
{
    Q_OBJECT

private:
    KwTestCloudService *m_service = nullptr;
    KwGraphicDatabaseLocal *m_local = nullptr;
    KwGraphicSyncService *m_sync = nullptr;
    // Numbers the database files (sync1.db, sync2.db and so on), so that a test does not find the
    // records of an earlier one.
    int m_round = 0;

    // The macro keeps the event loop turning, which the network replies need. If the ten seconds
    // run out it fails the test, but it returns from this helper only, so the caller still runs
    // its comparisons.
    void waitUntilIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_sync->state() == KwGraphicSyncService::State::Idle, 10000);
    }
    // Gives each recorded request as action, space, id, in the order of requests(). A listing
    // carries no id and therefore reads "list " with the space kept.
    QStringList actions() const
    {
        QStringList out;
        for (const auto &request : m_service->server().requests())
            out << request.field("action") + QLatin1Char(' ') + request.field("id");
        return out;
    }

private slots:
    void initTestCase()
    {
        // Set once for all tests. A lastSync equal to now therefore shows that the service stored
        // the time of this clock.
        KwClock::setSource([] { return QDateTime::fromMSecsSinceEpoch(now, Qt::UTC); });
    }
    void init()
    {
        // The database constructor takes no path, so the setting has to be written before m_local
        // is created below.
        QSettings().setValue("General/Database",
                             QDir(KwTest::sandboxPath()).filePath(QStringLiteral("sync%1.db").arg(++m_round)));
        m_service = new KwTestCloudService(this);
        QVERIFY(m_service->start());
        // Asked for after start(), so that it is the address the server really listens on.
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), m_service->baseAddress());
        m_local = new KwGraphicDatabaseLocal();
        QVERIFY(m_local->isOpen());
        m_sync = new KwGraphicSyncService(m_local, QStringLiteral("Jo"));
        m_sync->setUser(QStringLiteral("jo"));
    }
    void cleanup()
    {
        // The sync service was given m_local, so it goes before the database it works on.
        delete m_sync;
        delete m_local;
        delete m_service;
        // Also drops Sync/lastSync, so that the next test begins as a first synchronisation unless
        // it sets a time itself.
        QSettings().clear();
    }

    // Both sides hold the same two ids with the same times, so the listing is the only request.
    // The run still counts as complete and moves lastSync up to now.
    void equalListsOnlyList()
    {
        for (const QString &id : {"a", "b"}) {
            QVERIFY(m_local->saveRecord(localRecord(id, now - hour)));
            m_service->addGraphic(id, "Jo", now - hour);
        }
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(actions(), QStringList({"list "}));
        QCOMPARE(QSettings().value("Sync/lastSync").toLongLong(), now);
    }

    // With no lastSync stored, the window of a recent sync starts at 0 and ends at now, so even a
    // record created 5 ms after the epoch is uploaded.
    void firstSyncCoversEverything()
    {
        QVERIFY(m_local->saveRecord(localRecord("old", 5)));
        m_sync->startRecentSync();
        waitUntilIdle();
        const KwTestHttpServer::Request &list = m_service->server().requests().first();
        QCOMPARE(list.field("start"), QStringLiteral("0"));
        QCOMPARE(list.field("stop"), QString::number(now));
        QCOMPARE(list.field("owner"), QStringLiteral("Jo"));
        QCOMPARE(list.field("user"), QStringLiteral("jo"));
        QVERIFY(m_service->graphics.contains("old"));
    }

    // The window reaches further back than lastSync: records 1 and 2 hours older than it are
    // uploaded, while the one 29 hours older is not. They are saved oldest first but must be sent
    // newest first, so the upload order cannot come from the order of saving.
    void emptyCloudUploadsAllNewestFirst()
    {
        QSettings().setValue("Sync/lastSync", now - hour);
        QVERIFY(m_local->saveRecord(localRecord("first", now - 3 * hour)));
        QVERIFY(m_local->saveRecord(localRecord("second", now - 2 * hour)));
        QVERIFY(m_local->saveRecord(localRecord("outside", now - 30 * hour)));
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(actions(), QStringList({"list ", "update second", "update first"}));
        QCOMPARE(m_service->graphics.value("second").value("data"), QStringLiteral("L"));
        // Nothing came down, so the recent window keeps reaching back as before.
        QCOMPARE(QSettings().value("Sync/lastSync").toLongLong(), now - hour);
    }

    // The lists are compared by id, not by content: "both" stays as it is on each side although
    // the data differ. "theirs" exists locally, but with a time outside the window, so it counts
    // as missing here and is fetched. Because downloads arrived, lastSync moves to now.
    void uploadsAndDownloadsTheDifference()
    {
        QVERIFY(m_local->saveRecord(localRecord("both", now - hour)));
        QVERIFY(m_local->saveRecord(localRecord("mine", now - hour)));
        // Outside the window on this side, but listed by the cloud: the row is updated.
        QVERIFY(m_local->saveRecord(localRecord("theirs", 10, "stale")));
        m_service->addGraphic("both", "Jo", now - hour, "cloud copy");
        m_service->addGraphic("theirs", "Jo", now - 2 * hour, "fresh");
        // A body of 40000 characters checks that a long record arrives whole.
        m_service->addGraphic("new", "Jo", now - 2 * hour, QString(40000, 'n'));
        QSettings().setValue("Sync/lastSync", now - hour);
        m_sync->startRecentSync();
        waitUntilIdle();
        QStringList sent = actions();
        QCOMPARE(sent.takeFirst(), QStringLiteral("list "));
        QCOMPARE(sent.takeFirst(), QStringLiteral("update mine"));
        // The upload must come before the downloads, but the order of the two fetches is left
        // open, hence the sort.
        sent.sort();
        QCOMPARE(sent, QStringList({"get new", "get theirs"}));
        QCOMPARE(m_local->getRecord("both").data, QStringLiteral("L"));
        QCOMPARE(m_local->getRecord("theirs").data, QStringLiteral("fresh"));
        QCOMPARE(m_local->getRecord("new").data, QString(40000, 'n'));
        QCOMPARE(QSettings().value("Sync/lastSync").toLongLong(), now);
    }

    // Five ids in pages of two take three listings (2 + 2 + 1), followed by one fetch for each id.
    void pagedListingIsConsumedWhole()
    {
        m_service->pageSize = 2;
        for (int i = 0; i < 5; ++i)
            m_service->addGraphic(QStringLiteral("c%1").arg(i), "Jo", now - hour);
        m_sync->startFullSync();
        waitUntilIdle();
        QCOMPARE(m_service->server().count("list"), 3);
        QCOMPARE(m_service->server().count("get"), 5);
        QCOMPARE(m_local->listIDs(0, now + 1, false, -1).size(), 5);
    }

    // "gone" is still there when the sync starts and is deleted before the listing is answered.
    // The upload step has to find the row missing, send nothing for it and go on to "kept".
    void deletedLocallyIsSkipped()
    {
        QVERIFY(m_local->saveRecord(localRecord("gone", now - hour)));
        QVERIFY(m_local->saveRecord(localRecord("kept", now - 2 * hour)));
        // The graphic is deleted while the cloud answers the listing.
        m_service->server().setHandler([this](const KwTestHttpServer::Request &request) {
            KwTestHttpServer::Response response;
            response.body = "ok";
            if (request.field("action") == "list") {
                m_local->deleteRecord("gone");
                // In a listing the ids begin at the third field. A single comma gives two empty
                // fields and no ids, so the cloud appears empty.
                response.body = ",";
            }
            return response;
        });
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(actions(), QStringList({"list ", "update kept"}));
    }

    // A record of 200000 characters is not sent at all. It costs a warning, and the next record is
    // still uploaded.
    void oversizedGraphicIsPassedOver()
    {
        QVERIFY(m_local->saveRecord(localRecord("huge", now - hour, QString(200000, 'h'))));
        QVERIFY(m_local->saveRecord(localRecord("small", now - 2 * hour)));
        // An expected message that never comes fails the test, so this line also checks that the
        // warning is given and names the record.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("huge.*does not fit"));
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(actions(), QStringList({"list ", "update small"}));
    }

    void refusedGraphicDoesNotStopTheRun()
    {
        QVERIFY(m_local->saveRecord(localRecord("a", now - hour)));
        QVERIFY(m_local->saveRecord(localRecord("b", now - 2 * hour)));
        m_service->failingActions << "update";
        // Each call takes up one message, and both uploads are refused, so two calls are needed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"update\" failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"update\" failed"));
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(actions(), QStringList({"list ", "update a", "update b"}));
    }

    // One row for each kind of request, so that the wait for an answer is cut off at each stage of
    // a run.
    void lostReplyTimesOutAndTheNextSyncRuns_data()
    {
        QTest::addColumn<QString>("lost");
        QTest::newRow("listing") << "list";
        QTest::newRow("upload") << "update";
        QTest::newRow("download") << "get";
    }
    void lostReplyTimesOutAndTheNextSyncRuns()
    {
        QFETCH(QString, lost);
        QVERIFY(m_local->saveRecord(localRecord("mine", now - hour)));
        m_service->addGraphic("theirs", "Jo", now - hour);
        m_service->silentActions << lost;
        // A short timeout in milliseconds, so that the lost answer ends the run well within the
        // ten seconds of waitUntilIdle().
        m_sync->cloud().setTimeout(300);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"" + lost + "\" failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("abandoned"));
        m_sync->startRecentSync();
        // Waits until the silent request has reached the server, so that the second start surely
        // falls into the time of waiting.
        QTRY_COMPARE(m_service->server().count(lost), 1);
        // While the answer is awaited a second start changes nothing.
        m_sync->startRecentSync();
        QCOMPARE(m_service->server().count("list"), 1);
        waitUntilIdle();
        // An abandoned run leaves no lastSync, so the next one covers the whole time range again
        // and misses nothing.
        QVERIFY(!QSettings().contains("Sync/lastSync"));

        m_service->silentActions.clear();
        // Forgets the requests of the first run, so that the single listing counted below belongs
        // to the second.
        m_service->server().clear();
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(m_service->server().count("list"), 1);
        QVERIFY(m_service->graphics.contains("mine"));
        QVERIFY(m_local->hasRecord("theirs"));
        QCOMPARE(QSettings().value("Sync/lastSync").toLongLong(), now);
    }

    // A failed listing must not be read as an empty cloud, or "mine" would be uploaded here.
    void failedListingUploadsNothing()
    {
        QVERIFY(m_local->saveRecord(localRecord("mine", now - hour)));
        m_service->failingActions << "list";
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"list\" failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("abandoned"));
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(actions(), QStringList({"list "}));
    }

    // Repeated ids are not merged: two entries give two fetches, and the second reply for the same
    // id does no harm to the stored record.
    void idListedTwiceIsFetchedForEachEntry()
    {
        m_service->server().setHandler([this](const KwTestHttpServer::Request &request) {
            KwTestHttpServer::Response response;
            if (request.field("action") == "list")
                response.body = ",,dup,dup";
            else {
                // Added before recordReply() is asked, so that there is a record of this id to
                // answer with.
                m_service->addGraphic("dup", "Jo", now - hour);
                response.body = m_service->recordReply("dup").toUtf8();
            }
            return response;
        });
        m_sync->startRecentSync();
        waitUntilIdle();
        QCOMPARE(actions(), QStringList({"list ", "get dup", "get dup"}));
        QVERIFY(m_local->hasRecord("dup"));
    }
};

KW_TEST_MAIN(TstGraphicSync)
#include "tst_graphicsync.moc"
