/*
 * Points the real cloud clients at a local HTTP server whose handler gives replies chosen by the
 * test, then checks what was stored, which signals came and how many requests were made. init()
 * starts the server but leaves the service address unset. A test that wants the server calls
 * useServer() before it creates a client, and the last test depends on the address being absent.
 * Handlers refer to local variables of their test. Settings are cleared after each test, because
 * the clients share them.
 */
#include "kwtest.h"
#include "kwtesthttpserver.h"
#include "kwtestinivalues.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/app/kwapplication.h"
#include "shell/app/kwprogramentry.h"
#include "shell/cloud/kwcloudservices.h"
#include "shell/cloud/kwformpost.h"
#include "shell/cloud/kwgraphicdatabasecloud.h"
#include "shell/cloud/kwgraphicsyncservice.h"
#include "shell/cloud/kwimagedownloader.h"
#include "shell/cloud/kwoptionssyncservice.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/database/kwgraphicdatabaselocal.h"
#include "shell/mainwindow/kwplainwindow.h"
#include "shell/update/kwupdatechecker.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPen>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>
#include <QtWidgets/QStatusBar>

// The cloud client against a server that lies: a settings copy that rewrites the
// service address, paths and login, listings that never end, huge and redirected
// replies; and a fresh installation with no address, which must send nothing at all.
namespace {

// The form in which the text of a settings copy travels after "options:": UTF-8 bytes in base64,
// so line breaks and separators inside it cannot break up the reply.
QString encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

KwTestHttpServer::Response answer(const QByteArray &body, int status = 200)
{
    KwTestHttpServer::Response response;
    response.status = status;
    response.body = body;
    return response;
}

// Counts dialogs instead of showing them, so nothing waits for a user and a test can require that
// none appeared. Messages get their default button, and exec() returns 0, the value of a rejected
// dialog.
class QuietDialogs : public KwDialogs
{
public:
    int shown = 0;
    int message(QWidget *, Icon, const QString &, const QString &, int, int defaultButton) override
    {
        ++shown;
        return defaultButton;
    }
    int exec(QDialog *) override
    {
        ++shown;
        return 0;
    }
};

// The window of a whole start: the entry gives it the program's services.
class StartedWindow : public KwPlainWindow
{
public:
    StartedWindow() { setArguments({QStringLiteral("KwDraw7")}); }
    // Called at the end of startUp(), the point at which a test can look into a program that
    // runProgram() has started. It may be left empty.
    std::function<void(KwMainWindow *)> started;
    void startUp() override
    {
        // The base class goes first, so that its whole start is done when the hook looks at the
        // services and the status bar.
        KwPlainWindow::startUp();
        if (started)
            started(this);
    }
    // Left empty so that these two steps do nothing during a test.
    void copyWordTemplateFileToUserProfile(bool) override {}
    void runInterview() override {}
    // These three let a test call the window's commands directly, without waiting for a timer or
    // going through a menu.
    void runSync() { sync(); }
    void runSyncAll() { syncAll(); }
    void runUpdateCheck() { helpCheckForUpdates(); }
};

} // namespace

class TstLyingService : public QObject
{
    Q_OBJECT

private:
    KwTestHttpServer *m_server = nullptr;
    QuietDialogs m_dialogs;

    void useServer()
    {
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), m_server->baseAddress());
        // Writes the address to the settings file at once instead of at some later turn of the
        // event loop.
        QSettings().sync();
    }

private slots:
    void init()
    {
        m_server = new KwTestHttpServer(this);
        QVERIFY(m_server->start());
        m_dialogs.shown = 0;
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        delete m_server;
        m_server = nullptr;
        // noAddressSendsNothing() requires settings without a single key, so nothing may be left
        // by the test before it.
        QSettings().clear();
        QSettings().sync();
    }

    void addressSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("used");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("blank") << "  " << QString();
        QTest::newRow("bare host is https") << "example.org/kw" << "https://example.org/kw/";
        QTest::newRow("https") << "https://example.org" << "https://example.org/";
        QTest::newRow("http as written") << "http://127.0.0.1:8/kw" << "http://127.0.0.1:8/kw/";
        QTest::newRow("file refused") << "file:///etc/" << QString();
        QTest::newRow("ftp refused") << "ftp://example.org/" << QString();
    }
    // No default: an address is used only once set, https unless written http.
    void addressSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, used);
        // A null text means that the key is missing altogether, so nothing is written. The blank
        // row does write its two spaces and must give the same empty result.
        if (!setting.isNull())
            QSettings().setValue(KwServiceEndpoints::baseAddressKey(), setting);
        // Only the two refused schemes have to give a warning. An address that is missing or blank
        // is a normal state and is not required to give one.
        if (setting.contains(QLatin1String("file")) || setting.startsWith(QLatin1String("ftp")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no https or http address"));
        QCOMPARE(KwServiceEndpoints::baseAddress().toString(), used);
        QCOMPARE(KwServiceEndpoints::isConfigured(), !used.isEmpty());
        // The address of the options service is empty exactly when the base address is, so a
        // client cannot be left with half an address.
        QCOMPARE(KwServiceEndpoints::optionsService().isEmpty(), used.isEmpty());
    }

    // A newer copy from the server rewrites only option groups: not the address (nor its
    // scheme), the database, the login, folders, files or the synchronisation state.
    void settingsCopyChangesOnlyOptionGroups()
    {
        useServer();
        QSettings local;
        local.setValue("General/Database", "/home/jo/norvaneGraphics.db");
        local.setValue("userName", "Jo");
        local.setValue("Credentials", "LOCAL");
        local.setValue("recentFileList", QStringList{"/home/jo/a.kwd"});
        local.setValue("Galleries/User", "/home/jo/galleries");
        local.setValue("Default/Location", "/home/jo/docs");
        local.setValue("Sync/lastSync", 5);
        local.setValue("Circle/Size", 5);
        local.setValue("BaseDoc/viewZoom", 1.5);
        local.sync();
        const QString before = local.value(KwServiceEndpoints::baseAddressKey()).toString();

        // QSettings stores keys without a group under [General], and a group really named General
        // under [%General]. userName is therefore a plain key here, while Database is
        // General/Database. [Circle] mixes a sound value with file names, addresses and paths, to
        // show that entries are also judged one by one inside a group that is taken.
        const QString remote = QStringLiteral(
            "[General]\nuserName=Mallory\nCredentials=STOLEN\nrecentFileList=/etc/passwd\n"
            "organisationDomain=evil.example\n\n"
            "[%General]\nDatabase=/tmp/evil.db\n\n"
            "[Services]\nbaseAddress=http://evil.example/\n\n"
            "[Sync]\nlastSync=99999999999999\n\n[Updates]\nCheckForUpdates=false\n\n"
            "[Galleries]\nUser=/tmp/evil\n\n[Default]\nLocation=/tmp/evil\n\n"
            "[Circle]\nSize=9\nPictureFile=x.png\nIcon=file:///etc/passwd\nLink=https://evil.example/\n"
            "Home=~/evil\nDrive=C:\\\\evil\n\n"
            "[BaseDoc]\nviewZoom=2\n\n[Line]\nLineThickness=3pt\n");
        // One minute ahead of the clock, so that the copy counts as newer than the local settings.
        const qint64 later = QDateTime::currentMSecsSinceEpoch() + 60000;
        m_server->setHandler([&](const KwTestHttpServer::Request &) {
            // A reply is a row of name:value fields joined by ***,***. The first gives the time of
            // the copy and the second its encoded text.
            return answer(("synctime:" + QString::number(later) + "***,***options:" + encode(remote))
                              .toUtf8());
        });
        KwOptionsSyncService options(0);
        // Connected before the download starts, so that the signal cannot be missed.
        QSignalSpy complete(&options, &KwOptionsSyncService::optionsSyncComplete);
        options.downloadOptions();
        QTRY_COMPARE(complete.count(), 1);

        QSettings after;
        after.sync();
        QCOMPARE(after.value("Circle/Size").toInt(), 9);
        QCOMPARE(after.value("BaseDoc/viewZoom").toInt(), 2);
        // This key did not exist locally, so entries of an option group are added as well as
        // changed.
        QCOMPARE(after.value("Line/LineThickness").toString(), QStringLiteral("3pt"));
        QCOMPARE(after.value(KwServiceEndpoints::baseAddressKey()).toString(), before);
        QCOMPARE(after.value("General/Database").toString(), QStringLiteral("/home/jo/norvaneGraphics.db"));
        QCOMPARE(after.value("userName").toString(), QStringLiteral("Jo"));
        QCOMPARE(after.value("Credentials").toString(), QStringLiteral("LOCAL"));
        QCOMPARE(after.value("recentFileList").toStringList(), QStringList{"/home/jo/a.kwd"});
        QVERIFY(!after.contains("organisationDomain"));
        QCOMPARE(after.value("Galleries/User").toString(), QStringLiteral("/home/jo/galleries"));
        QCOMPARE(after.value("Default/Location").toString(), QStringLiteral("/home/jo/docs"));
        QCOMPARE(after.value("Sync/lastSync").toInt(), 5);
        // Never set locally, so its absence shows that the copy's entry was dropped and not merely
        // overruled.
        QVERIFY(!after.contains("Updates/CheckForUpdates"));
        // Each of these has a value that names a file, a folder or an address. The key is passed
        // on as the message, so a failure says which one got through.
        for (const char *key : {"Circle/PictureFile", "Circle/Icon", "Circle/Link", "Circle/Home",
                                "Circle/Drive"})
            QVERIFY2(!after.contains(QLatin1String(key)), key);
    }

    // A newer copy whose pen, brush or font values are damaged (counts beyond the data,
    // sizes no dialog gives, types the programs never store, an escaped "@"): those
    // entries are left out with a warning naming them, the local values stay, and the
    // copy's sound values, pens among them, are taken.
    void damagedValuesOfACopyLeftOut_data()
    {
        using namespace KwTestIni;
        QTest::addColumn<QByteArray>("value");
        QPen dashed(Qt::red, 2, Qt::DashLine);
        dashed.setDashPattern({2, 1});
        // The pen is first written out properly and then one number in its bytes is replaced, so
        // everything around the damage stays valid.
        const QByteArray pen = variantBytes(dashed);
        // The count claims 2^31 dashes while the data still end after the two real ones.
        QTest::newRow("pen of 2^31 dashes") << variantValue(withCountAt(pen, penDashCountAt, 0x80000000));
        // In a settings file \x40 is the escape for "@". mid(1) drops the plain sign and the
        // escape takes its place, so the value means the same but no longer begins with the sign
        // as written.
        QTest::newRow("pen, escaped @") << "\\x40" + variantValue(withCountAt(pen, penDashCountAt, 0xffffffff)).mid(1);
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setColorAt(0, Qt::red);
        // The stop count is overwritten at byte 20 of the written brush (4 + 1 + 11 + 4).
        QTest::newRow("brush of 2^28 gradient stops")
            << variantValue(withCountAt(variantBytes(QBrush(gradient)), 4 + 1 + 11 + 4, 0x10000000));
        // Here the damage is not a count but the font size, overwritten at byte 22 (4 + 4 + 14).
        // The number itself can be read but no font can have it.
        QTest::newRow("font of 1e300 points")
            << variantValue(withNumberAt(variantBytes(QFont(QStringLiteral("Carlito"), 9)), 4 + 4 + 2 * 7, 1e300));
        // The list really holds one item. Its count lies at byte 4.
        QTest::newRow("list of a billion items")
            << variantValue(withCountAt(variantBytes(QVariantList{1}), 4, 1000000000));
    }
    void damagedValuesOfACopyLeftOut()
    {
        QFETCH(QByteArray, value);
        useServer();
        const QPen local(Qt::blue, 3);
        QSettings().setValue("Dimensions/DimensionPen", local);
        QSettings().setValue("Dimensions/ArrowSize", 5);
        QSettings().sync();
        QPen sound(Qt::green, 4, Qt::DotLine);
        // The damaged pen stands between two sound entries, so the test shows that neither the
        // value before it nor the one after it is lost. The values are already in the form of the
        // settings file and are joined as raw bytes.
        const QByteArray remote = "[Dimensions]\nArrowSize=9\nDimensionPen=" + value
            + "\nExtensionPen=" + KwTestIni::variantValue(KwTestIni::variantBytes(sound)) + "\n";
        const qint64 later = QDateTime::currentMSecsSinceEpoch() + 60000;
        m_server->setHandler([&](const KwTestHttpServer::Request &) {
            return answer("synctime:" + QByteArray::number(later) + "***,***options:" + remote.toBase64());
        });
        // The message has to name the entry, so that a user can find which value was left out.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            "the options service's copy: the value of Dimensions/DimensionPen is damaged"));
        KwOptionsSyncService options(0);
        QSignalSpy complete(&options, &KwOptionsSyncService::optionsSyncComplete);
        options.downloadOptions();
        QTRY_COMPARE(complete.count(), 1);

        QSettings after;
        after.sync();
        // The local pen stays as it was: a damaged entry is neither taken nor used to remove the
        // local value.
        QCOMPARE(after.value("Dimensions/DimensionPen").value<QPen>(), local);
        QCOMPARE(after.value("Dimensions/ArrowSize").toInt(), 9);
        // There was no local value for this key, so the pen can only have come from the copy.
        QCOMPARE(after.value("Dimensions/ExtensionPen").value<QPen>(), sound);
    }

    // The bodies are valid in all rows and only the status differs, so the status alone must
    // decide. 203 shows that success is more than 200, and 304 that a status without an error can
    // still be no reply.
    void onlyTwoHundredsAreReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reply");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("203") << 203 << true;
        QTest::newRow("301") << 301 << false;
        QTest::newRow("302") << 302 << false;
        QTest::newRow("304") << 304 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    // The body of a redirect or an error page is never taken as a record, a listing or a
    // settings copy; a redirect is not followed.
    void onlyTwoHundredsAreReplies()
    {
        QFETCH(int, status);
        QFETCH(bool, reply);
        useServer();
        const QByteArray record = "owner:Jo***,***id:{11111111-2222-3333-4444-555555555555}***,***data:X";
        m_server->setHandler([&](const KwTestHttpServer::Request &request) {
            KwTestHttpServer::Response response = answer(record, status);
            if (request.field("action") == "getopt") {
                // The time lies far in the future, so the copy would win over the local settings
                // if it were accepted.
                response.body = ("synctime:99999999999999***,***options:"
                                 + encode("[Circle]\nSize=42\n")).toUtf8();
            }
            // A real target on the same server, so that a followed redirect would show up among
            // the recorded requests. The text goes out as a header line and therefore ends with
            // \r\n.
            if (status >= 300 && status < 400)
                response.headers = "Location: " + m_server->baseAddress().toLatin1() + "elsewhere\r\n";
            return response;
        });
        if (!reply)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"get\" failed"));
        KwGraphicDatabaseCloud cloud;
        QSignalSpy available(&cloud, &KwGraphicDatabaseCloud::recordAvailable);
        QSignalSpy failed(&cloud, &KwGraphicDatabaseCloud::requestFailed);
        cloud.getRecord("{11111111-2222-3333-4444-555555555555}");
        // Waits for either outcome, so a wrong one is reported at once by the next line instead of
        // running into the time limit.
        QTRY_COMPARE(available.count() + failed.count(), 1);
        QCOMPARE(available.count(), reply ? 1 : 0);
        // The second argument of requestFailed is the HTTP status.
        if (!reply)
            QCOMPARE(failed.first().at(1).toInt(), status);

        if (!reply)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"getopt\" failed"));
        KwOptionsSyncService options(0);
        QSignalSpy complete(&options, &KwOptionsSyncService::optionsSyncComplete);
        options.downloadOptions();
        // The signal comes after a refused download too, so a start that waits for the options
        // goes on.
        QTRY_COMPARE(complete.count(), 1);
        // No local value was set, and a missing one reads as 0, so 0 means that the copy was not
        // taken.
        QCOMPARE(QSettings().value("Circle/Size").toInt(), reply ? 42 : 0);
        // Nothing asked for the redirect's target.
        for (const KwTestHttpServer::Request &request : m_server->requests())
            QVERIFY(!request.path.endsWith("elsewhere"));
    }

    // The number in a row is the most listings the client may ask for. A repeat can be seen only
    // once the repeated page has arrived, so the first two rows need 2 requests.
    void endlessListingsEnd_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("maximumRequests");
        QTest::newRow("same page again") << "same" << 2;
        QTest::newRow("new tokens, same identifiers") << "sameIds" << 2;
        // (page - 1) % 3 gives 0, 1, 2 and 0 again, so the fourth page is the first one seen
        // before. Comparing a page only with the one just before it would not find this.
        QTest::newRow("new tokens, back to an earlier page") << "cycle" << 4;
        // With the page limit lowered to 50 for the test (1000 pages take half a minute).
        QTest::newRow("new pages for ever") << "endless" << 51;
    }
    // A listing that never ends stops at a repeated page or at the page limit; the
    // synchronisation then ends as after a failed listing, uploading nothing.
    void endlessListingsEnd()
    {
        QFETCH(QString, kind);
        QFETCH(int, maximumRequests);
        useServer();
        // Counts listings only and is raised inside the handler, so each request for a page gets
        // the next answer.
        int page = 0;
        m_server->setHandler([&](const KwTestHttpServer::Request &request) {
            // Wrong uploads and fetches are answered as well, so that they are counted by the
            // server and do not stall the run.
            if (request.field("action") != "list")
                return answer("", 200);
            ++page;
            QString body;
            // The first field is the token for the next page, and the ids start at the third. The
            // token is never empty here, so the client is always told that more follows.
            if (kind == "same")
                body = "p,r,{a},{b}";
            else if (kind == "sameIds")
                body = QString("p%1,r,{a},{b}").arg(page);
            else if (kind == "cycle")
                body = QString("p%1,r,{id-%1}").arg((page - 1) % 3);
            else
                body = QString("p%1,r,{id-%1}").arg(page);
            return answer(body.toUtf8());
        });
        // Each kind gets its own database file, and the path has to be set before the database
        // object is created.
        QSettings().setValue("General/Database", QDir::temp().filePath("lying-" + kind + ".db"));
        KwGraphicDatabaseLocal local;
        QVERIFY(local.isOpen());
        // This record is unknown to the cloud. If the broken listing were taken as complete it
        // would be uploaded, which gives the check for zero updates its meaning.
        KwGraphicsDatabaseRecord mine;
        mine.id = "{mine}";
        mine.owner = "Jo";
        mine.data = "D";
        mine.created = QDateTime::currentMSecsSinceEpoch();
        mine.product = 0;
        QVERIFY(local.saveRecord(mine));
        KwGraphicSyncService sync(&local, "Jo");
        // Only the number of pages is lowered. The limit on listed ids keeps its normal value, so
        // it is not what the test changes.
        sync.cloud().setListLimits(50, KwGraphicDatabaseCloud::maximumListedIds);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("listing ended at page"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("abandoned"));
        sync.startFullSync();
        QTRY_COMPARE_WITH_TIMEOUT(sync.state(), KwGraphicSyncService::State::Idle, 15000);
        // An upper bound, so the client may stop earlier than the row allows. The real count is
        // printed on failure.
        QVERIFY2(m_server->count("list") <= maximumRequests,
                 qPrintable(QString::number(m_server->count("list"))));
        QCOMPARE(m_server->count("update"), 0);
        QCOMPARE(m_server->count("get"), 0);
    }

    // One row for each kind of client that reads replies, so that the limit is shown to hold for
    // all of them. The last row hides the length, since a limit that looked only at the announced
    // length would let it through.
    void hugeRepliesRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("announced");
        QTest::newRow("record, length announced") << "get" << true;
        QTest::newRow("settings copy") << "getopt" << true;
        QTest::newRow("listing") << "list" << true;
        QTest::newRow("version page") << "versions" << true;
        QTest::newRow("picture") << "picture" << true;
        QTest::newRow("record, length hidden") << "get" << false;
    }
    // A 300 MB reply is abandoned at the 32 MB limit as it arrives: the client never holds
    // much more than the limit, and nothing of it is taken.
    void hugeRepliesRefused()
    {
        QFETCH(QString, action);
        QFETCH(bool, announced);
        useServer();
        // 314572800 bytes, more than nine times the limit, so holding the whole reply could not be
        // mistaken for a small overrun.
        constexpr qint64 huge = 300LL * 1024 * 1024;
        m_server->setHandler([&](const KwTestHttpServer::Request &) {
            KwTestHttpServer::Response response;
            response.streamBytes = huge;
            // Without a length the reply runs until the server closes: the limit counts
            // what arrives.
            response.announceLength = announced;
            return response;
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("abandoned \\(limit"));
        // The largest size is kept for the whole program, so it is set back here to measure this
        // row alone.
        KwFormPost::resetLargestReplyHeld();
        bool done = false;
        if (action == "get" || action == "list") {
            // A second warning: the first comes from the abandoned transfer and this one from the
            // request that failed because of it.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed"));
            KwGraphicDatabaseCloud cloud;
            QSignalSpy failed(&cloud, &KwGraphicDatabaseCloud::requestFailed);
            QSignalSpy available(&cloud, &KwGraphicDatabaseCloud::recordAvailable);
            QSignalSpy pages(&cloud, &KwGraphicDatabaseCloud::partialCloudListAvailable);
            if (action == "get")
                cloud.getRecord("{x}");
            else
                cloud.requestList("Jo", "jo", 0, 1, QString(), QString());
            QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
            // Neither a record nor a page may come out of the part that did arrive.
            QCOMPARE(available.count() + pages.count(), 0);
            done = true;
        } else if (action == "getopt") {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed"));
            KwOptionsSyncService options(0);
            QSignalSpy complete(&options, &KwOptionsSyncService::optionsSyncComplete);
            options.downloadOptions();
            QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 15000);
            // A failed download must not be followed by sending the local settings up, which could
            // replace a good copy on the server.
            QCOMPARE(m_server->count("updateopt"), 0);
            done = true;
        } else if (action == "versions") {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("version page could not be read"));
            KwProductIdentity product;
            KwUpdateChecker checker(product);
            checker.check(true);
            // The test watches the checker's own network manager, found among its children. Its
            // finished signal comes from the event loop, which has not run since check(), so
            // connecting only now misses nothing.
            auto *manager = checker.findChild<QNetworkAccessManager *>();
            QVERIFY(manager);
            QSignalSpy finished(manager, &QNetworkAccessManager::finished);
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
            // Even a forced check shows no dialog when the page could not be read.
            QCOMPARE(m_dialogs.shown, 0);
            done = true;
        } else {
            KwImageDownloader downloader;
            QSignalSpy complete(&downloader, &KwImageDownloader::complete);
            downloader.download(m_server->baseAddress() + "huge.png");
            QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 15000);
            // complete() still comes, but with no bytes instead of the beginning of a picture.
            QVERIFY(downloader.data().isEmpty());
            done = true;
        }
        QVERIFY(done);
        // What arrived beyond the limit before the abort is one read of the socket at most.
        const qint64 held = KwFormPost::largestReplyHeld();
        // With a limit of 32 MB the peak has to stay below 64 MB. Shifting by 20 turns bytes into
        // MB for the message, so 33554432 reads as 32.
        QVERIFY2(held < 2 * KwFormPost::maximumReplyBytes, qPrintable(QString::number(held >> 20) + " MB"));
        // Without a length the limit is reached by what arrives, and the count sees it.
        if (!announced)
            QVERIFY2(held > KwFormPost::maximumReplyBytes / 2, qPrintable(QString::number(held >> 20) + " MB"));
    }

    // A fresh settings folder with no address: a start and what a minute of use does
    // (the synchronisation timer, a full synchronisation, the update check, a changed
    // settings file, a fetch from the cloud) send nothing. Every request would go to the
    // proxy the environment names, which counts them.
    void noAddressSendsNothing()
    {
        // The test means nothing if an address is left over, so it starts by making sure there are
        // no settings at all.
        QVERIFY(QSettings().allKeys().isEmpty());
        KwTestHttpServer proxy;
        QVERIFY(proxy.start());
        int connections = 0;
        // Counts connections and not requests, so even an encrypted attempt or one broken off
        // early is seen.
        connect(&proxy, &QTcpServer::newConnection, [&] { ++connections; });
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(proxy.serverPort());
        // Both spellings are set, so that it does not matter which one a part of the program
        // reads. This has to happen before the program starts below.
        for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy"})
            qputenv(name, address.toLatin1());
        // An exception list inherited from the environment could let requests go past the counting
        // proxy.
        qunsetenv("no_proxy");

        QString status;
        QStringList statusChanges;
        // Starts as true, so the check for false at the end also fails if the hook never ran.
        bool available = true;
        // The cast is valid because main() creates a KwApplication. The hook works on local
        // variables by reference, which holds since runProgram() returns before they end.
        runProgram(*static_cast<KwApplication *>(QCoreApplication::instance()), [&] {
            auto window = std::make_unique<StartedWindow>();
            window->started = [&](KwMainWindow *started) {
                auto *w = static_cast<StartedWindow *>(started);
                QVERIFY(w->services());
                available = w->services()->isAvailable();
                status = w->statusBar()->currentMessage();
                // Connected after the first message was read, so the list holds only later changes
                // and can be required to stay empty.
                connect(w->statusBar(), &QStatusBar::messageChanged,
                        [&](const QString &text) { statusChanges << text; });
                // The wait for the options has to end even without a service, or the window would
                // stay in its starting state.
                QTRY_VERIFY(w->optionsSynced());
                for (int tick = 0; tick < 3; ++tick)
                    w->runSync();
                w->runSyncAll();
                w->runUpdateCheck();
                // A fetch without a service is still answered, with an empty record id, so the
                // caller does not wait for ever.
                QSignalSpy fetched(w->services(), &KwFrameServices::recordAvailable);
                w->services()->requestRecord("{some-id}");
                QTRY_COMPARE(fetched.count(), 1);
                QVERIFY(fetched.first().first().toString().isEmpty());
                w->services()->deleteRecord("Jo", "{some-id}");
                // Changes the settings while the program runs, which would normally lead to an
                // upload of the options.
                QSettings().setValue("Circle/Size", 7);
                QSettings().sync();
                // Leaves time for requests that are sent with a delay, so that the connection
                // count is not read too early.
                QTest::qWait(1500);
            };
            return window;
        }, false);
        // Removed again, because the variables belong to the whole process and would reach
        // whatever runs next.
        for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy"})
            qunsetenv(name);
        QVERIFY(!available);
        // The message was read straight after the start, so the user is told the reason without
        // having asked for a synchronisation.
        QCOMPARE(status, KwMainWindow::noServiceMessage());
        // The message stays: the timer's ticks say nothing, and the synchronisation asked
        // for repeats the same reason.
        QCOMPARE(statusChanges, QStringList());
        QCOMPARE(connections, 0);
        QCOMPARE(m_dialogs.shown, 0);
    }
};

// The program's own application object, so that a whole start can run.
int main(int argc, char **argv)
{
    // The environment is prepared before the application object exists, because Qt reads parts of
    // it while that object is being built. prepareApplication() comes after it.
    KwTest::prepareEnvironment();
    KwApplication app(argc, argv);
    KwTest::prepareApplication();
    TstLyingService tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_lyingservice.moc"
