/*
 * Runs a KwOptionsSyncService against a local HTTP test service and checks which side wins when
 * the settings file and the stored copy differ in time, what is filtered out on the way, and that
 * a damaged answer leaves the file alone. Each test gets a fresh service and client from init()
 * and writes the file behind QSettings, including the service's address. It then presets the
 * service's stored options or its handler, starts a transfer, and waits for the completion signal
 * or the request count. The later tests call the static text filters directly, without any
 * transfer.
 */
#include "kwtest.h"
#include "kwtestcloudservice.h"

#include "shell/cloud/kwoptionssyncservice.h"
#include "shell/cloud/kwserviceendpoints.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// A file that cannot be opened yields a marker text, so it differs even from an expected empty
// file.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

// Written without the Text flag, so line ends reach the disk as given and later exact comparisons
// hold. A failed QVERIFY leaves only this helper; the calling test runs on with the failure
// recorded.
void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Joins before decoding, so a cut between two parts need not fall on a group of four base64
// characters.
QString decodeParts(const QStringList &parts)
{
    return QString::fromUtf8(QByteArray::fromBase64(parts.join(QString()).toLatin1()));
}

QString encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}
}

class TstOptionsSync : public QObject
{
    Q_OBJECT

private:
    // Made anew by init() and deleted by cleanup() for each test or data row.
    KwTestCloudService *m_service = nullptr;
    KwOptionsSyncService *m_options = nullptr;
    QString m_file;
    // Begins with a line break, which closes the text before it. Tests append it to their expected
    // contents, because writeLocal() adds it to each file.
    QString m_serviceLines;

    // Must match what init() gives the client: owner "Jo", user "jo" and the product 0 passed to
    // its constructor.
    QString key() const { return KwTestCloudService::optionsKey("Jo", "jo", "0"); }
    // The local settings file: the given text and the service's address.
    void writeLocal(const QString &text)
    {
        writeFile(m_file, text + m_serviceLines);
    }
    // Milliseconds since the epoch, the same unit as the stored synctime.
    qint64 fileTime() const { return QFileInfo(m_file).lastModified().toMSecsSinceEpoch(); }

private slots:
    // The service starts before its address is read into m_serviceLines. The directory is made
    // first because QFile creates files but no missing folders.
    void init()
    {
        m_service = new KwTestCloudService(this);
        QVERIFY(m_service->start());
        m_file = QSettings().fileName();
        QDir().mkpath(QFileInfo(m_file).absolutePath());
        m_serviceLines = "\n[Services]\nbaseAddress=" + m_service->baseAddress() + "\n";
        m_options = new KwOptionsSyncService(0);
        m_options->setOwner("Jo");
        m_options->setUser("jo");
    }
    // The client goes before the service it talks to. Removing the file keeps one test's settings
    // out of the next.
    void cleanup()
    {
        delete m_options;
        delete m_service;
        QFile::remove(m_file);
    }

    void newerOlderEqual_data()
    {
        QTest::addColumn<int>("cloudAhead"); // milliseconds the stored copy is newer
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("uploaded");
        QTest::newRow("cloud newer") << 1000 << true << false;
        QTest::newRow("cloud older") << -1000 << false << true;
        QTest::newRow("equal") << 0 << false << false;
    }
    void newerOlderEqual()
    {
        QFETCH(int, cloudAhead);
        QFETCH(bool, replaced);
        QFETCH(bool, uploaded);
        // The quotes keep the comma inside one string; in INI text QSettings reads an unquoted
        // comma as a list separator.
        const QString local = "[General]\nCredentials=\"LOCAL,SECRET\"\nuserName=Jo\n\n[BaseDoc]\nviewZoom=100\n";
        writeLocal(local);
        // Read only after the write, which sets the time that the stored copy is placed before, at
        // or after.
        const qint64 localTime = fileTime();
        const QString remote = "[General]\nCredentials=REMOTE\nuserName=Jo\n\n[BaseDoc]\nviewZoom=150\n" + m_serviceLines;
        m_service->options[key()] = {QString::number(localTime + cloudAhead), {encode(remote)}};

        QSignalSpy complete(m_options, &KwOptionsSyncService::optionsSyncComplete);
        m_options->downloadOptions();
        QTRY_COMPARE(complete.count(), 1);
        // An expected upload can be waited for. An unwanted one gives no event, so the loop runs
        // 100 ms to let a stray request arrive before the count is checked.
        if (uploaded)
            QTRY_COMPARE(m_service->server().count("updateopt"), 1);
        else
            QTest::qWait(100);
        QCOMPARE(m_service->server().count("updateopt"), uploaded ? 1 : 0);
        const KwTestHttpServer::Request &get = m_service->server().requests().first();
        QCOMPARE(get.field("action"), QStringLiteral("getopt"));
        QCOMPARE(get.field("product"), QStringLiteral("0"));

        if (replaced) {
            // The fetched option groups; the local login stays.
            QCOMPARE(QSettings().value("BaseDoc/viewZoom").toInt(), 150);
            QCOMPARE(QSettings().value("Credentials").toString(), QStringLiteral("LOCAL,SECRET"));
            QCOMPARE(QSettings().value(KwServiceEndpoints::baseAddressKey()).toString(),
                     m_service->baseAddress());
        } else {
            QCOMPARE(readFile(m_file), local + m_serviceLines);
        }
        if (uploaded) {
            const auto stored = m_service->options.value(key());
            // The copy is stamped with the file's own time, not the moment of upload, so the two
            // sides compare as equal afterwards.
            QCOMPARE(stored.synctime, QString::number(localTime));
            const QString sent = decodeParts(stored.parts);
            // Only the Credentials line is gone; the order, the blank lines and the other keys are
            // as they were in the file.
            QCOMPARE(sent, "[General]\nuserName=Jo\n\n[BaseDoc]\nviewZoom=100\n" + m_serviceLines);
        }
    }

    // The login keys are dropped from [General] only: a group that is itself named Credentials
    // keeps its line, although the key has the same name.
    void uploadHoldsNoLogin()
    {
        writeLocal("[General]\nCredentialKey=abc\nCredentials=s3cr3t\nzoom=2\n\n[Credentials]\nCredentials=group key stays\n");
        m_options->uploadLocalOptions();
        QTRY_COMPARE(m_service->server().count("updateopt"), 1);
        const auto stored = m_service->options.value(key());
        QCOMPARE(stored.synctime, QString::number(fileTime()));
        const QString sent = decodeParts(stored.parts);
        QVERIFY(!sent.contains("s3cr3t"));
        QVERIFY(!sent.contains("abc"));
        QVERIFY(sent.startsWith("[General]\nzoom=2\n"));
        QVERIFY(sent.contains("[Credentials]\nCredentials=group key stays\n"));
        // The raw body also covers the form fields that do not carry option text.
        QVERIFY(!m_service->server().requests().first().body.contains("s3cr3t"));
    }

    void damagedCopyNeverReplacesTheFile_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("no parts") << QStringList{};
        QTest::newRow("empty part") << QStringList{""};
        QStringList full;
        // Well-formed base64 by its characters: 6 × 32000 = 192000 of them, or 144000 bytes, the
        // same size that uploadParts() expects the client to refuse.
        for (int i = 0; i < 6; ++i)
            full << QString(32000, 'A');
        QTest::newRow("cut short") << full;
        // QByteArray::fromBase64() skips characters outside the alphabet by default, so noticing
        // the @ signs takes a stricter check than a plain decode.
        QTest::newRow("not base64") << QStringList{"W0dl@@@bmVyYWxd"};
        // The base64 is intact here; the bytes 0xff and 0xfe can never occur in UTF-8.
        QTest::newRow("not UTF-8") << QStringList{QString::fromLatin1(QByteArray("[General]\n\xff\xfe").toBase64())};
    }
    void damagedCopyNeverReplacesTheFile()
    {
        QFETCH(QStringList, parts);
        const QString local = "[General]\nzoom=2\n";
        writeLocal(local);
        // Five seconds newer than the file, so by time alone this copy would win; only the damage
        // keeps it out.
        m_service->options[key()] = {QString::number(fileTime() + 5000), parts};
        QSignalSpy complete(m_options, &KwOptionsSyncService::optionsSyncComplete);
        // Must be announced before the download starts. The test also fails if the warning does
        // not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("local settings are kept"));
        m_options->downloadOptions();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(readFile(m_file), local + m_serviceLines);
    }

    // A failed fetch must not be taken for an empty store, or the local file would be sent over a
    // copy that may be newer. Completion is still signalled, and after 100 ms the getopt is the
    // only request.
    void failedDownloadSendsNothing()
    {
        writeLocal("[General]\nzoom=2\n");
        m_service->failingActions << "getopt";
        QSignalSpy complete(m_options, &KwOptionsSyncService::optionsSyncComplete);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"getopt\" failed"));
        m_options->downloadOptions();
        QTRY_COMPARE(complete.count(), 1);
        QTest::qWait(100);
        QCOMPARE(m_service->server().requests().size(), 1);
    }

    // The counterpart of failedDownloadSendsNothing(): the service answers but holds no entry for
    // the key, so the local file becomes the first stored copy.
    void emptyStoreTakesTheLocalFile()
    {
        writeLocal("[General]\nzoom=2\n");
        QSignalSpy complete(m_options, &KwOptionsSyncService::optionsSyncComplete);
        m_options->downloadOptions();
        QTRY_COMPARE(complete.count(), 1);
        QTRY_COMPARE(m_service->server().count("updateopt"), 1);
        QCOMPARE(decodeParts(m_service->options.value(key()).parts), "[General]\nzoom=2\n" + m_serviceLines);
    }

    void partsJoinedInOrder()
    {
        writeLocal("[General]\nzoom=2\n");
        // The 30000 sevens alone take 40000 base64 characters, so the text needs a second part
        // after the first 32000.
        const QString remote = "[BaseDoc]\nzoom=" + QString(30000, '7') + "\n" + m_serviceLines;
        const QString encoded = encode(remote);
        const qint64 later = fileTime() + 1000;
        // Sends the second part first, with an unknown field and the time in between, so the parts
        // must be put in order by field name and not by arrival. The lambda refers to locals,
        // which stay alive while the test waits for completion.
        m_service->server().setHandler([&](const KwTestHttpServer::Request &) {
            KwTestHttpServer::Response response;
            response.body = ("options1:" + encoded.mid(32000) + "***,***other:x***,***synctime:"
                             + QString::number(later) + "***,***options:" + encoded.left(32000)).toUtf8();
            return response;
        });
        QSignalSpy complete(m_options, &KwOptionsSyncService::optionsSyncComplete);
        m_options->downloadOptions();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(QSettings().value("BaseDoc/zoom").toString(), QString(30000, '7'));
    }

    // Base64 turns 3 bytes into 4 characters: 24000 bytes fill one part of 32000, and 24003 bytes
    // give 32004, hence a second part of 4. Empty text still sends one part of length 0, whereas
    // an empty list marks a text that is refused.
    void uploadParts_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QList<int>>("parts");
        QTest::newRow("empty") << 0 << QList<int>{0};
        QTest::newRow("one full part") << 24000 << QList<int>{32000};
        QTest::newRow("one more") << 24003 << QList<int>{32000, 4};
        QTest::newRow("too large") << 144000 << QList<int>{};
    }
    void uploadParts()
    {
        QFETCH(int, bytes);
        QFETCH(QList<int>, parts);
        // The text is passed in directly, so the settings need to hold only the address.
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), m_service->baseAddress());
        if (parts.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("do not fit"));
            QVERIFY(!m_options->uploadOptions(QString(bytes, 'o')));
            return;
        }
        QVERIFY(m_options->uploadOptions(QString(bytes, 'o')));
        QTRY_COMPARE(m_service->server().count("updateopt"), 1);
        const KwTestHttpServer::Request &request = m_service->server().requests().first();
        QList<int> sent;
        QStringList names;
        for (const auto &pair : request.form) {
            names << pair.first;
            // The prefix catches the first part, "options", as well as numbered ones such as
            // "options1".
            if (pair.first.startsWith("options"))
                sent << pair.second.size();
        }
        QCOMPARE(sent, parts);
        QCOMPARE(names.mid(0, 3), QStringList({"owner", "user", "product"}));
        QCOMPARE(names.mid(names.size() - 2), QStringList({"synctime", "action"}));
    }

    // Only option groups come in: top-level keys and the machine's groups stay local.
    void fetchedOptionValues()
    {
        const auto values = KwOptionsSyncService::optionValues(
            "[General]\nCredentials=y\nzoom=1\n\n[Other]\nCredentials=z\nSize=3\n\n"
            "[BaseDoc]\nviewZoom=1\n\n[Services]\nbaseAddress=http://x/\n");
        // Two of the five values are left: [General] and [Services] drop out whole, and [Other]
        // loses its Credentials. BaseDoc comes first although [Other] stands earlier in the text.
        QCOMPARE(values.size(), 2);
        QCOMPARE(values.at(0).first, QStringLiteral("BaseDoc/viewZoom"));
        QCOMPARE(values.at(1).first, QStringLiteral("Other/Size"));
        // Refused are a file path, a web address, and a Folder key even when it holds just a
        // number. A slash inside a value, as in the last call, is not enough for refusal.
        QVERIFY(!KwOptionsSyncService::isOptionValue("Circle/Size", QStringLiteral("/tmp/x")));
        QVERIFY(!KwOptionsSyncService::isOptionValue("Circle/Last", QStringLiteral("https://x/")));
        QVERIFY(!KwOptionsSyncService::isOptionValue("Circle/Folder", 3));
        QVERIFY(KwOptionsSyncService::isOptionValue("Default Equation Options/MacroList",
                                                    QStringLiteral("half%1/2%")));
    }

    // Random settings texts and answers: the login lines never survive the sending side,
    // never come in from a fetched copy, and a damaged answer never decodes to text.
    void fuzzedTexts()
    {
        // The fixed seed gives the same texts on each run, so a failing round can be repeated.
        QRandomGenerator random(1512);
        // Loose pieces such as "Credentials" and "=" can join into a login line, while "Zm9v" and
        // "==" allow some texts that are base64. A round takes 0 to 11 pieces, so empty text
        // occurs too.
        const QStringList fragments = {"[General]\n", "[General]\r\n", "[Other]\n", "Credentials=x\n",
                                       " Credentials = y\r\n", "CredentialKey=k\n", "a=1\n", "=",
                                       "Credentials", "[", "\n", "\u00e9", "Zm9v", "=="};
        for (int round = 0; round < 2000; ++round) {
            QString text;
            const int pieces = int(random.bounded(12));
            for (int i = 0; i < pieces; ++i)
                text += fragments.at(int(random.bounded(fragments.size())));
            const QString sent = KwOptionsSyncService::withoutLocalKeys(text);
            // Taking a line out must not leave something that a second pass would still remove.
            QCOMPARE(KwOptionsSyncService::withoutLocalKeys(sent), sent);
            // A fetched text offers no top-level key, and no login in any form.
            for (const auto &pair : KwOptionsSyncService::optionValues(text)) {
                QVERIFY(pair.first.contains(QLatin1Char('/')));
                QVERIFY(!pair.first.contains(QLatin1String("Credential"), Qt::CaseInsensitive));
            }

            const QString decoded = KwOptionsSyncService::decodeOptions(text);
            // Null means refused, which differs from empty text. "Zm9v" has 4 characters and may
            // decode, but "Zm9v==" has 6 and must come back null.
            if (!decoded.isNull()) {
                QCOMPARE(text.size() % 4, 0);
                QVERIFY(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('[')));
            }
        }
    }
};

KW_TEST_MAIN(TstOptionsSync)
#include "tst_optionssync.moc"
