/*
 * Tests the client of the graphics cloud database against a small HTTP service run by the test
 * itself. init starts a new service and stores its address in the settings, which is where the
 * client finds it, and cleanup removes both. Requests are asynchronous: a test calls the client,
 * waits for a signal with the QTRY macros, then inspects what the service received or what the
 * signal carried. The parsing of replies is a static function and is tested directly on texts,
 * including randomly damaged ones.
 */
#include "kwtest.h"
#include "kwtestcloudservice.h"

#include "shell/cloud/kwgraphicdatabasecloud.h"
#include "shell/cloud/kwserviceendpoints.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// The values hold characters that a form body must escape, such as plus, ampersand, equals sign,
// spaces and an accented letter, so a fault in the encoding shows up when the record is compared
// after its return.
KwGraphicsDatabaseRecord sampleRecord(const QString &data)
{
    KwGraphicsDatabaseRecord r;
    r.id = QStringLiteral("{6f1c2a9e-0000-4000-8000-000000000001}");
    r.owner = QStringLiteral("Jo Bloggs");
    r.tags = QStringLiteral("circles+arcs & more");
    r.permissions = QStringLiteral("public");
    r.meta = QStringLiteral("https://example.invalid/?a=1&b=2");
    r.data = data;
    r.thumb = QStringLiteral("iVBO(w0KGgo=");
    r.username = QStringLiteral("jo\u00e9");
    r.product = 1;
    // Milliseconds, too large for 32 bits, so a narrowing anywhere on the way would change the
    // value.
    r.created = 1765800000123;
    return r;
}

// Joins "name:value" pieces with the separator that stands between the fields of a reply.
// Separators between records are written out by the tests that need them.
QString fields(const QStringList &pieces)
{
    return pieces.join(QStringLiteral("***,***"));
}
}

class TstGraphicDatabaseCloud : public QObject
{
    Q_OBJECT

private:
    KwTestCloudService *m_service = nullptr;

private slots:
    void init()
    {
        m_service = new KwTestCloudService(this);
        QVERIFY(m_service->start());
        // Has to come after start, as the address is asked from the running service.
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), m_service->baseAddress());
    }
    void cleanup()
    {
        delete m_service;
        m_service = nullptr;
        // Without this the next test would begin with the address of a service that is gone.
        QSettings().clear();
    }

    void endpointsFollowTheSetting()
    {
        // No default address: no service at all until one is set.
        QSettings().remove(KwServiceEndpoints::baseAddressKey());
        QVERIFY(KwServiceEndpoints::graphicsService().isEmpty());
        // The address has no slash at its end, and the expected result shows that one is put in
        // before the script name.
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), "http://127.0.0.1:8/kw");
        QCOMPARE(KwServiceEndpoints::optionsService().toString(),
                 QStringLiteral("http://127.0.0.1:8/kw/optionsDatabase.php"));
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), "file:///etc/");
        // The warning must be announced before the call that causes it. Qt Test fails the test if
        // the message never arrives, so this also checks that the refusal is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no https or http address"));
        QVERIFY(KwServiceEndpoints::baseAddress().isEmpty());
    }

    // insert, get, delete and the public flag against the service.
    void insertGetDelete()
    {
        KwGraphicDatabaseCloud cloud;
        QSignalSpy inserted(&cloud, &KwGraphicDatabaseCloud::insertFinished);
        QSignalSpy available(&cloud, &KwGraphicDatabaseCloud::recordAvailable);
        // The data is 40000 + 4 = 40004 characters long, which needs two parts: 32000 and 8004.
        // The four special characters end up in the second.
        const KwGraphicsDatabaseRecord record = sampleRecord(QString(40000, QLatin1Char('x')) + "+%&=");
        QVERIFY(cloud.insertRecord(record));
        // A true result only says that the upload was accepted for sending. The service has the
        // record once the signal arrives.
        QTRY_COMPARE(inserted.count(), 1);

        const KwTestHttpServer::Request &update = m_service->server().requests().last();
        QCOMPARE(update.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QStringList names;
        for (const auto &pair : update.form)
            names << pair.first;
        // Compares the order as well as the names: the second data part directly follows the
        // first, and the action comes last.
        QCOMPARE(names, QStringList({"id", "tags", "owner", "user", "product", "permissions",
                                     "created", "meta", "data", "data1", "thumb", "action"}));
        // A bare plus means a space in a form body, so it has to travel as %2B. This looks at the
        // raw body, since the decoded fields would not show how the text was escaped.
        QVERIFY(update.body.contains("tags=circles%2Barcs%20%26%20more"));
        QCOMPARE(update.field("created"), QStringLiteral("1765800000123"));
        // The cut is made on the unescaped text: the part has 32000 characters after decoding,
        // however long its escaped form was.
        QCOMPARE(update.field("data").size(), 32000);
        QCOMPARE(update.field("data1"), QString(8000, QLatin1Char('x')) + "+%&=");
        QCOMPARE(update.field("permissions"), QStringLiteral("public"));

        // The direct result is empty because the answer is still on its way. It comes later, as
        // the raw reply text, through recordAvailable and is parsed below.
        QVERIFY(cloud.getRecord(record.id).id.isEmpty());
        QTRY_COMPARE(available.count(), 1);
        const KwGraphicsDatabaseRecord back =
            KwGraphicDatabaseCloud::parseRecord(available.first().first().toString());
        QCOMPARE(back, record);
        QCOMPARE(back.permissions, QStringLiteral("public"));

        QVERIFY(cloud.deleteRecord(record.owner, record.id));
        // The call returns before the service has acted, so the service's own store is polled
        // until the record is gone.
        QTRY_VERIFY(!m_service->graphics.contains(record.id));
    }

    void dataParts_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("parts");
        // Empty data still sends one data field, with an empty value, rather than leaving the
        // field out.
        QTest::newRow("empty") << 0 << QList<int>{0};
        QTest::newRow("one full part") << 32000 << QList<int>{32000};
        QTest::newRow("one more") << 32001 << QList<int>{32000, 1};
        // Five full parts and one of 31999: 5 x 32000 + 31999 = 191999, the longest data that is
        // still sent.
        QTest::newRow("just under the limit") << 191999
                                              << QList<int>{32000, 32000, 32000, 32000, 32000, 31999};
    }
    void dataParts()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, parts);
        KwGraphicDatabaseCloud cloud;
        QSignalSpy inserted(&cloud, &KwGraphicDatabaseCloud::insertFinished);
        QVERIFY(cloud.insertRecord(sampleRecord(QString(length, QLatin1Char('d')))));
        QTRY_COMPARE(inserted.count(), 1);
        const KwTestHttpServer::Request &update = m_service->server().requests().last();
        QList<int> sent;
        const QStringList names = {"data", "data1", "data2", "data3", "data4", "data5"};
        for (const QString &name : names) {
            // Asking whether the field exists tells an empty part from a missing one. Its size
            // alone would be 0 in both cases.
            if (update.hasField(name))
                sent << update.field(name).size();
        }
        QCOMPARE(sent, parts);
    }

    void oversizedUploadIsRefused_data()
    {
        QTest::addColumn<int>("length");
        // 6 x 32000 = 192000 would fill the six fields exactly, but the limit itself is already
        // refused.
        QTest::newRow("six full parts") << 192000;
        QTest::newRow("more than six parts") << 192001;
    }
    void oversizedUploadIsRefused()
    {
        QFETCH(int, length);
        KwGraphicDatabaseCloud cloud;
        QSignalSpy available(&cloud, &KwGraphicDatabaseCloud::recordAvailable);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit the service"));
        QVERIFY(!cloud.insertRecord(sampleRecord(QString(length, QLatin1Char('d')))));
        // A request sent after it arrives alone: nothing was cut and sent.
        cloud.getRecord(QStringLiteral("x"));
        QTRY_COMPARE(available.count(), 1);
        // The one request is the get sent above, so the refused insert produced no traffic, not
        // even a first part.
        QCOMPARE(m_service->server().requests().size(), 1);
        QCOMPARE(m_service->server().count("update"), 0);
    }

    void listPages_data()
    {
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QList<QStringList>>("pages");
        // A reply starts with two tokens, partition and row, that say where the next page begins,
        // followed by the ids. This row has tokens but no ids: the listing ends there without a
        // second request and without an empty page being announced.
        QTest::newRow("two tokens only, partition set")
            << QStringList{"p1,r1"} << QList<QStringList>{};
        // Two empty tokens mark the last page, so the ids are delivered and the listing is
        // complete.
        QTest::newRow("empty tokens and two ids")
            << QStringList{",,a,b"} << QList<QStringList>{{"a", "b"}};
        QTest::newRow("two pages")
            << QStringList{"p1,r1,a", ",,b,c"} << QList<QStringList>{{"a"}, {"b", "c"}};
        QTest::newRow("empty body") << QStringList{""} << QList<QStringList>{};
    }
    void listPages()
    {
        QFETCH(QStringList, replies);
        QFETCH(QList<QStringList>, pages);
        int next = 0;
        m_service->server().setHandler([&](const KwTestHttpServer::Request &) {
            KwTestHttpServer::Response response;
            // value gives an empty text past the end of the list, so a surplus request gets an
            // empty body instead of causing an access out of range. The comparison of request and
            // reply counts below then catches it.
            response.body = replies.value(next++).toUtf8();
            return response;
        });
        KwGraphicDatabaseCloud cloud;
        QSignalSpy partial(&cloud, &KwGraphicDatabaseCloud::partialCloudListAvailable);
        QSignalSpy complete(&cloud, &KwGraphicDatabaseCloud::cloudListComplete);
        cloud.requestList("Jo", "jo", 5, 99, QString(), QString());
        QTRY_COMPARE(complete.count(), 1);
        QList<QStringList> got;
        for (const auto &args : partial)
            got << args.first().toStringList();
        QCOMPARE(got, pages);
        const auto &requests = m_service->server().requests();
        QCOMPARE(requests.size(), replies.size());
        QCOMPARE(requests.first().field("start"), QStringLiteral("5"));
        // The first request has no place to continue from, so its partition is empty.
        QCOMPARE(requests.first().field("nextPartition"), QString());
        // The second request must carry the tokens of the first reply and repeat the original
        // owner and time limits, or the later pages would belong to another query.
        if (requests.size() > 1) {
            QCOMPARE(requests.at(1).field("nextPartition"), QStringLiteral("p1"));
            QCOMPARE(requests.at(1).field("nextRow"), QStringLiteral("r1"));
            QCOMPARE(requests.at(1).field("owner"), QStringLiteral("Jo"));
            QCOMPARE(requests.at(1).field("stop"), QStringLiteral("99"));
        }
    }

    void listAgainstTheService()
    {
        for (int i = 0; i < 5; ++i)
            m_service->addGraphic(QStringLiteral("id%1").arg(i), "Jo", 1000 + i);
        m_service->addGraphic("other", "Someone", 1000);
        // Five matching ids at two a page come as 2, 2 and 1, hence the three partial lists
        // expected below. The sixth graphic belongs to another owner and must not appear.
        m_service->pageSize = 2;
        KwGraphicDatabaseCloud cloud;
        QSignalSpy partial(&cloud, &KwGraphicDatabaseCloud::partialCloudListAvailable);
        QSignalSpy complete(&cloud, &KwGraphicDatabaseCloud::cloudListComplete);
        cloud.requestList("Jo", "jo", 0, 2000, QString(), QString());
        QTRY_COMPARE(complete.count(), 1);
        QStringList ids;
        for (const auto &args : partial)
            ids += args.first().toStringList();
        // Sorted so that the test does not depend on the order in which the service lists its
        // graphics.
        ids.sort();
        QCOMPARE(ids, QStringList({"id0", "id1", "id2", "id3", "id4"}));
        QCOMPARE(partial.count(), 3);
    }

    void parseRecord_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("created");
        // A part holding "---" is left out and the parts around it are joined: "ab" and "cd" give
        // "abcd". The missing creation time is reported as -1.
        QTest::newRow("placeholder part skipped")
            << fields({"owner:Jo", "data:ab", "data1:---", "data2:cd", "id:g1"}) << "g1" << "abcd" << qint64(-1);
        // A record separator at the start is skipped and the next one ends the record, so the
        // owner after it is not read.
        QTest::newRow("leading record separator")
            << "***!***" + fields({"owner:Jo", "id:g2", "created:12"}) + "***!***owner:x" << "g2" << "" << qint64(12);
        QTest::newRow("fraction cut towards zero")
            << fields({"owner:Jo", "id:g3", "created:1765.9"}) << "g3" << "" << qint64(1765);
        // The same fields in another order are refused: a record has to begin with its owner,
        // otherwise the result is empty.
        QTest::newRow("not a record") << fields({"id:g4", "owner:Jo"}) << "" << "" << qint64(-1);
        // The value is everything after the first colon, so "data:x:y" gives "x:y". The unknown
        // field does not disturb its neighbours.
        QTest::newRow("unknown field ignored")
            << fields({"owner:Jo", "colour:red", "id:g5", "data:x:y"}) << "g5" << "x:y" << qint64(-1);
        // 160000 + 32000 = 192000 reaches the limit, and the whole record is then given up, id
        // included, rather than returned with shortened data. One character less, in the next row,
        // is accepted in full.
        QTest::newRow("data reaching the limit")
            << fields({"owner:Jo", "id:g6", "data:" + QString(160000, 'a'), "data1:" + QString(32000, 'b')})
            << "" << "" << qint64(-1);
        QTest::newRow("data just under the limit")
            << fields({"owner:Jo", "id:g7", "data:" + QString(160000, 'a'), "data1:" + QString(31999, 'b')})
            << "g7" << QString(160000, 'a') + QString(31999, 'b') << qint64(-1);
        // The number does not fit 64 bits. Only the time falls back to -1, and the rest of the
        // record is kept.
        QTest::newRow("absurd time") << fields({"owner:Jo", "id:g8", "created:99999999999999999999999"}) << "g8" << "" << qint64(-1);
        QTest::newRow("empty") << QString() << "" << "" << qint64(-1);
    }
    void parseRecord()
    {
        QFETCH(QString, reply);
        QFETCH(QString, id);
        QFETCH(QString, data);
        QFETCH(qint64, created);
        const KwGraphicsDatabaseRecord r = KwGraphicDatabaseCloud::parseRecord(reply);
        QCOMPARE(r.id, id);
        QCOMPARE(r.data, data);
        QCOMPARE(r.created, created);
    }

    // Damaged replies: cut, spliced and garbled forms of a good one never crash the reader
    // nor give a record past the limit.
    void parseRecordFuzz()
    {
        // Two starting texts are used: a reply as the test service writes it, and one built by
        // hand with several data parts and a placeholder.
        const QString good = m_service->recordReply(QString());
        const QString base = fields({"owner:Jo", "user:jo", "tags:t", "meta:m", "created:17",
                                     "data:abc", "data1:---", "data2:def", "thumb:th",
                                     "permissions:public", "product:1", "id:g"});
        // The fixed seed repeats the same 3000 texts on every run.
        QRandomGenerator random(20261215);
        const QStringList fragments = {"***,***", "***!***", "owner:", "data:", "data5:",
                                       "created:", "product:", "---", ":", "*", "\u00e9", "pi"};
        for (int round = 0; round < 3000; ++round) {
            QString text = random.bounded(2) ? base : good;
            const int edits = 1 + int(random.bounded(6));
            for (int e = 0; e < edits; ++e) {
                // The position may equal the length, so insertions can also happen at the very
                // end.
                const int at = int(random.bounded(text.size() + 1));
                switch (random.bounded(3)) {
                case 0: text.insert(at, fragments.at(int(random.bounded(fragments.size())))); break;
                // Takes out up to 7 characters, enough to break a separator or a field name.
                // QString::remove stops at the end of the text by itself.
                case 1: text.remove(at, int(random.bounded(8))); break;
                default: text.insert(at, QChar(ushort(random.bounded(0x3000)))); break;
                }
            }
            const KwGraphicsDatabaseRecord r = KwGraphicDatabaseCloud::parseRecord(text);
            QVERIFY(r.data.size() < KwGraphicDatabaseCloud::dataLimit);
            // Once the opening is damaged the text is no record, and no id may be salvaged from
            // further on. The reverse is not claimed: a text that still opens correctly may give
            // an empty record too.
            if (!text.startsWith(QLatin1String("owner:")) && !text.startsWith(QLatin1String("***!***")))
                QVERIFY(r.id.isEmpty());
        }
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        // A status of 0 means that no HTTP answer came at all, whether through silence or a
        // refused connection.
        QTest::newRow("error status") << "failing" << 500;
        QTest::newRow("no answer") << "silent" << 0;
        QTest::newRow("nobody listening") << "closed" << 0;
    }
    void failuresAreReported()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        // Both requests sent below must fail in the same way, so the failure is set up for "get"
        // and "list" alike. Closing the server affects every action anyway.
        if (mode == "failing")
            m_service->failingActions << "get" << "list";
        else if (mode == "silent")
            m_service->silentActions << "get" << "list";
        else
            m_service->server().close();
        KwGraphicDatabaseCloud cloud;
        // Short enough for the silent case to give up well within the five seconds that
        // QTRY_COMPARE waits by default.
        cloud.setTimeout(300);
        QSignalSpy failed(&cloud, &KwGraphicDatabaseCloud::requestFailed);
        QSignalSpy available(&cloud, &KwGraphicDatabaseCloud::recordAvailable);
        QSignalSpy complete(&cloud, &KwGraphicDatabaseCloud::cloudListComplete);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"get\" failed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"list\" failed"));
        cloud.getRecord("g");
        cloud.requestList("Jo", "jo", 0, 10, QString(), QString());
        QTRY_COMPARE(failed.count(), 2);
        QStringList actions = {failed.at(0).at(0).toString(), failed.at(1).at(0).toString()};
        // The two requests run side by side and may fail in either order, so the names are sorted
        // before comparing. The status below is the same for both, so the first failure can be
        // checked whichever it is.
        actions.sort();
        QCOMPARE(actions, QStringList({"get", "list"}));
        QCOMPARE(failed.at(0).at(1).toInt(), status);
        // A failure is not an empty record or an empty cloud.
        QCOMPARE(available.count(), 0);
        QCOMPARE(complete.count(), 0);
    }
};

KW_TEST_MAIN(TstGraphicDatabaseCloud)
#include "tst_graphicdatabasecloud.moc"
