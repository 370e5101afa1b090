/*
 * Tests the update check from the parsing of one version line up to the dialog the user sees. A
 * local HTTP server delivers the version page, a fixed clock supplies the date, and a recorder
 * stands in for the dialogs, so the checks need neither the internet nor a user. Most network
 * tests fill m_page and the settings, run a check through runCheck and compare the dialog texts
 * and the dates stored afterwards. The server, clock, dialog and browser hooks are shared, so init
 * and cleanup set them up and take them down around each data row.
 */
#include "kwtest.h"
#include "kwtesthttpserver.h"

#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "shell/cloud/kwcloudservices.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/database/kwgraphicdatabaselocal.h"
#include "shell/update/kwupdateavailabledlg.h"
#include "shell/update/kwupdatechecker.h"
#include "shell/update/kwversionrecord.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// QTest keeps column values in QVariant; without this declaration the product could not be a test
// data column or be read with QFETCH.
Q_DECLARE_METATYPE(KwProductIdentity)

namespace {
// The clock source returns this same date, so the rows can state "seven days ago" exactly and give
// the same result whenever the tests run.
const QDate today(2026, 12, 15);

// Records what each shown update dialog says; clicks its buttons when asked to.
class DialogRecorder : public KwDialogs
{
public:
    // Holds copies of the label texts, so they can still be compared after the dialog itself is
    // gone.
    struct Shown
    {
        QString title, heading, newVersion, versionCompare, closeFirst, download;
    };
    QList<Shown> shown;
    bool clickButtons = false;

    // Replaces the modal loop: the texts are recorded and the call returns at once. If nothing was
    // clicked, the result is the one a new QDialog starts with, Rejected.
    int exec(QDialog *dialog) override
    {
        // Dialogs of another kind are rejected without being recorded, so the number of entries is
        // the number of update dialogs.
        auto *update = qobject_cast<KwUpdateAvailableDlg *>(dialog);
        if (!update)
            return QDialog::Rejected;
        shown << Shown {update->windowTitle(), update->heading()->text(),
                        update->newVersionLabel()->text(), update->versionCompareLabel()->text(),
                        update->closeFirstLabel()->text(), update->downloadButton()->text()};
        if (clickButtons) {
            // The dialog has to be visible before the clicks, or the check after them could not
            // tell a dialog that was closed from one that was never shown.
            update->show();
            QTest::mouseClick(update->downloadButton(), Qt::LeftButton);
            QTest::mouseClick(update->whatsNewButton(), Qt::LeftButton);
            // Neither button closes the dialog; OK does.
            if (!update->isVisible())
                return -1;
            QTest::mouseClick(update->okButton(), Qt::LeftButton);
        }
        return update->result();
    }
};

// The closing semicolon matters: it creates the empty eighth field without which parse refuses the
// line. versionLine(0, 7, 3) starts with "VER;0;label;7;3;".
QString versionLine(int product, int major, int minor)
{
    return QStringLiteral("VER;%1;label;%2;%3;https://dl.example/get;https://dl.example/new;")
        .arg(product).arg(major).arg(minor);
}
} // namespace

class TstUpdateChecker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy in runCheck records the argument of the finished signal, which requires its
        // pointer type to be registered.
        qRegisterMetaType<QNetworkReply *>();
        QVERIFY(m_server.start());
        // Status and body are read when a request arrives, not when the handler is set, so a test
        // changes the answer just by assigning m_status and m_page before its check.
        m_server.setHandler([this](const KwTestHttpServer::Request &request) {
            KwTestHttpServer::Response response;
            if (request.path != QLatin1String("/KwVersions.php")) {
                response.status = 404;
                return response;
            }
            response.status = m_status;
            response.body = m_page;
            return response;
        });
        KwClock::setSource([] { return QDateTime(today, QTime(10, 0)); });
    }
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        // Sends the checker to the local server. A test that needs another address overwrites this
        // value after init has run.
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), m_server.baseAddress());
        m_status = 200;
        m_page.clear();
        m_dialogs.shown.clear();
        m_dialogs.clickButtons = false;
        m_server.clear();
    }
    void cleanup()
    {
        // Runs after each data row, also after a failed one. The URL handler may hold a reference
        // to a local variable of the finished test, and a date left in the settings would suppress
        // the request of the next row.
        KwDialogs::setInstance(nullptr);
        KwUrlOpener::setHandler({});
        QSettings().clear();
    }
    void cleanupTestCase() { KwClock::setSource({}); }

    void parseLine_data()
    {
        // The value 12 is what product() gives when no product could be read. The rows show two
        // levels of failure: a wrong tag or fewer than eight fields makes the line invalid, while
        // an unreadable number leaves it valid but without a product, or with a version part of 0.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("eight fields") << "VER;0;Kw Draw;7;3;http://a/d;http://a/w;" << true << 0 << 7 << 3;
        QTest::newRow("further fields ignored") << "VER;1;x;6;4;a;b;c;d" << true << 1 << 6 << 4;
        QTest::newRow("carriage return in eighth") << "VER;0;x;7;3;a;b;\r" << true << 0 << 7 << 3;
        // Cut off and not rounded: 7.9 gives 7 and 3.99 gives 3.
        QTest::newRow("fractions truncated") << "VER;0;x;7.9;3.99;a;b;" << true << 0 << 7 << 3;
        // One semicolon short: the same text with a closing ";" would have an empty eighth field
        // and be valid.
        QTest::newRow("seven fields") << "VER;0;x;7;3;a;b" << false << 12 << 0 << 0;
        QTest::newRow("tag case") << "ver;0;x;7;3;a;b;" << false << 12 << 0 << 0;
        QTest::newRow("empty line") << "" << false << 12 << 0 << 0;
        QTest::newRow("empty product") << "VER;;x;7;3;a;b;" << true << 12 << 7 << 3;
        QTest::newRow("product not a number") << "VER;zero;x;7;3;a;b;" << true << 12 << 7 << 3;
        QTest::newRow("empty minor") << "VER;0;x;8;;a;b;" << true << 12 << 8 << 0;
        QTest::newRow("absurd major") << "VER;0;x;99999999999999;3;a;b;" << true << 12 << 0 << 3;
        QTest::newRow("infinite major") << "VER;0;x;1/0;3;a;b;" << true << 12 << 0 << 3;
    }
    void parseLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        QFETCH(int, product);
        KwVersionRecord record;
        QCOMPARE(record.parse(line), valid);
        QCOMPARE(record.product(), product);
        // The version numbers in the rows for refused lines are mere fillers; they are never
        // compared.
        if (valid) {
            QFETCH(int, major);
            QFETCH(int, minor);
            QCOMPARE(record.majorVersion(), major);
            QCOMPARE(record.minorVersion(), minor);
        }
    }

    // Lines put together from the page's own pieces and noise: parsing never fails in
    // another way than refusing, and only a whole line of the right form names a product.
    void parseLineFuzz()
    {
        // The fixed seed repeats the same 20000 lines on each run, so a failing round can be
        // reproduced.
        QRandomGenerator random(20261215);
        const QStringList pieces = {"VER", "ver", "", "0", "1", "7", "6", "3", "-1", "1/0", "0/0",
                                    "pi", "2,5", "e", "99999999999999999999", "https://x/", "\r",
                                    QString(QChar(0)), QString(QChar(0x00e9)), " ", "%", "\n"};
        int named = 0;
        for (int round = 0; round < 20000; ++round) {
            QStringList fields;
            const int count = random.bounded(11);
            for (int i = 0; i < count; ++i) {
                QString field = pieces.at(random.bounded(pieces.size()));
                // Adds a random character to about one field in six. The upper bound is exclusive
                // and lies below the surrogate range, so no half of a surrogate pair gets into the
                // text.
                if (random.bounded(6) == 0)
                    field += QChar(ushort(random.bounded(1, 0xd7ff)));
                fields << field;
            }
            // Forces the right tag on about half of the lines; with random pieces alone few lines
            // would get past the tag check.
            if (!fields.isEmpty() && random.bounded(2) == 0)
                fields[0] = QStringLiteral("VER");
            const QString line = fields.join(QLatin1Char(';'));
            KwVersionRecord record;
            const bool valid = record.parse(line);
            // The expectation comes from the joined line and not from the field list, because the
            // random character can itself be a semicolon and so add a field.
            const QStringList split = line.split(QLatin1Char(';'));
            QCOMPARE(valid, split.size() >= 8 && split.first() == QLatin1String("VER"));
            if (!valid)
                QCOMPARE(record.product(), int(KwVersionRecord::noProduct));
            if (record.product() != KwVersionRecord::noProduct)
                ++named;
        }
        // Guards against a run that proves nothing: at least one generated line must have been
        // accepted with a product.
        QVERIFY(named > 0);
    }

    // An automatic check asks only when more than seven days have passed since the last
    // request; a forced one always asks. Every request writes today's date.
    void automaticCheckInterval_data()
    {
        // An invalid QVariant stands for a setting that has never been written. Such a row leaves
        // the key out, which is different from storing an empty value.
        QTest::addColumn<QVariant>("lastCheck");
        QTest::addColumn<QVariant>("enabled");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("requested");
        QTest::newRow("first start") << QVariant() << QVariant() << false << true;
        // The limit is strict. With today at 15 December, a last check on 8 December is still
        // recent enough, while one on 7 December leads to a request.
        QTest::newRow("seven days ago") << QVariant(today.addDays(-7)) << QVariant() << false << false;
        QTest::newRow("eight days ago") << QVariant(today.addDays(-8)) << QVariant() << false << true;
        QTest::newRow("today") << QVariant(today) << QVariant(true) << false << false;
        // Text that is no date counts as no earlier check, so a damaged setting cannot block the
        // check for good.
        QTest::newRow("unreadable date") << QVariant("soon") << QVariant(true) << false << true;
        QTest::newRow("checking off") << QVariant(today.addDays(-30)) << QVariant(false) << false << false;
        QTest::newRow("forced while off") << QVariant(today) << QVariant(false) << true << true;
    }
    void automaticCheckInterval()
    {
        QFETCH(QVariant, lastCheck);
        QFETCH(QVariant, enabled);
        QFETCH(bool, force);
        QFETCH(bool, requested);
        QSettings settings;
        if (lastCheck.isValid())
            settings.setValue("Updates/LastCheck", lastCheck);
        if (enabled.isValid())
            settings.setValue("Updates/CheckForUpdates", enabled);
        // The page offers the version that is already running, so the request is answered without
        // any dialog.
        m_page = versionLine(0, 7, 2).toUtf8();

        KwUpdateChecker checker(KwProductIdentity::drawing());
        checker.check(force);
        if (requested) {
            // The request leaves only once the event loop runs, which this macro does while it
            // waits.
            QTRY_COMPARE(m_server.requests().size(), 1);
            const KwTestHttpServer::Request &request = m_server.requests().first();
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.target, QByteArray("/KwVersions.php"));
            QVERIFY(request.body.isEmpty());
            QCOMPARE(QSettings().value("Updates/LastCheck").toDate(), today);
        } else {
            // The network manager is created as a child of the checker when a request is made, so
            // its absence shows that none was started. runCheck relies on the same fact.
            QVERIFY(!checker.findChild<QNetworkAccessManager *>());
            // Gives a request sent by mistake the time to reach the server before the count is
            // taken.
            QTest::qWait(50);
            QCOMPARE(m_server.requests().size(), 0);
            QCOMPARE(QSettings().value("Updates/LastCheck"), lastCheck);
        }
    }

    // The reply handling of both programs, each against its own product and version.
    void replyOffers_data()
    {
        QTest::addColumn<KwProductIdentity>("product");
        QTest::addColumn<QString>("page");
        // One text per expected dialog, in page order; an empty list means that no dialog may
        // appear. The minor number is filled up to three digits, so 7.12 reads "7.012" and is
        // newer than 7.3.
        QTest::addColumn<QStringList>("comparisons");
        const KwProductIdentity draw = KwProductIdentity::drawing();
        const KwProductIdentity equation = KwProductIdentity::equation();
        const QString drawNew = "Current Version 7.002   -  New Version  7.003";
        const QString equationNew = "Current Version 6.002   -  New Version  6.003";
        QTest::newRow("draw 7.3") << draw << versionLine(0, 7, 3) << QStringList {drawNew};
        QTest::newRow("draw 7.2") << draw << versionLine(0, 7, 2) << QStringList();
        QTest::newRow("draw 7.1") << draw << versionLine(0, 7, 1) << QStringList();
        QTest::newRow("draw seven fields") << draw << "VER;0;x;7;3;a;b" << QStringList();
        QTest::newRow("draw ignores product 1") << draw << versionLine(1, 7, 3) << QStringList();
        QTest::newRow("draw ignores product 1 of 6.3") << draw << versionLine(1, 6, 3) << QStringList();
        // The first line belongs to the other product and is passed over; the second is still
        // offered although its line ends in CR LF.
        QTest::newRow("draw CR LF page")
            << draw << versionLine(1, 6, 9) + "\r\n" + versionLine(0, 7, 3) + "\r\n"
            << QStringList {drawNew};
        // The blank line between the offers is skipped, and each newer version gets a dialog of
        // its own: the first does not end the search and the highest is not singled out.
        QTest::newRow("draw two offers")
            << draw << versionLine(0, 7, 3) + "\n\n" + versionLine(0, 7, 12)
            << QStringList {drawNew, "Current Version 7.002   -  New Version  7.012"};
        QTest::newRow("draw empty page") << draw << QString() << QStringList();
        // The version text is there, but the first field reads "<html><body>VER" and not "VER", so
        // the line is refused.
        QTest::newRow("draw html page") << draw << "<html><body>VER;0;x;7;3;a;b;</body></html>"
                                        << QStringList();
        QTest::newRow("equation 6.3") << equation << versionLine(1, 6, 3) << QStringList {equationNew};
        QTest::newRow("equation 6.2") << equation << versionLine(1, 6, 2) << QStringList();
        QTest::newRow("equation ignores product 0") << equation << versionLine(0, 6, 3) << QStringList();
        QTest::newRow("equation ignores draw 7.3") << equation << versionLine(0, 7, 3) << QStringList();
    }
    void replyOffers()
    {
        QFETCH(KwProductIdentity, product);
        QFETCH(QString, page);
        QFETCH(QStringList, comparisons);
        m_page = page.toUtf8();
        const QStringList shown = runCheck(product);
        QCOMPARE(shown, comparisons);
        // For a row without an offer the list is empty and the loop checks nothing; the comparison
        // above has already covered that case.
        for (const DialogRecorder::Shown &dialog : qAsConst(m_dialogs.shown)) {
            QCOMPARE(dialog.title, QStringLiteral("Update Available"));
            QCOMPARE(dialog.heading, QStringLiteral("Update Available"));
            QCOMPARE(dialog.newVersion, QStringLiteral("A new version of %1 is available for download.").arg(product.name()));
            QCOMPARE(dialog.download, QStringLiteral("Download %1").arg(product.name()));
            QCOMPARE(dialog.closeFirst, QStringLiteral("Close %1 BEFORE installing downloaded updates.").arg(product.name()));
        }
        // Nothing was written for a version within the running major version.
        QVERIFY(!QSettings().contains("Updates/LastCheckMajor"));
    }

    void errorStatusShowsNothing()
    {
        m_status = 500;
        m_page = "<html><body>Internal Server Error</body></html>";
        QCOMPARE(runCheck(KwProductIdentity::drawing()), QStringList());
        // A refused connection: the port of a server that has stopped.
        KwTestHttpServer gone;
        // Starting the server gives it a real port, and closing it leaves an address where the
        // connection should be refused.
        QVERIFY(gone.start());
        const QString address = gone.baseAddress();
        gone.close();
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), address);
        m_dialogs.shown.clear();
        // This check is forced, so the date that the first check stored a moment ago does not hold
        // it back.
        QCOMPARE(runCheck(KwProductIdentity::drawing()), QStringList());
        // A check that brings no version still counts as done: the date is stored, and the next
        // automatic check waits its seven days.
        QCOMPARE(QSettings().value("Updates/LastCheck").toDate(), today);
    }

    // A newer major version is announced at most once in 30 days, and only while the
    // automatic check is on.
    void majorNotice_data()
    {
        // The limit is strict here too: a date 30 days back still suppresses the notice, one 31
        // days back lets it through.
        QTest::addColumn<KwProductIdentity>("product");
        QTest::addColumn<QVariant>("lastMajor");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");
        const KwProductIdentity draw = KwProductIdentity::drawing();
        const KwProductIdentity equation = KwProductIdentity::equation();
        for (const KwProductIdentity &product : {draw, equation}) {
            const QByteArray name = product.name().toUtf8();
            QTest::newRow(name + " never") << product << QVariant() << true << true;
            QTest::newRow(name + " today") << product << QVariant(today) << true << false;
            QTest::newRow(name + " 30 days ago") << product << QVariant(today.addDays(-30)) << true << false;
            QTest::newRow(name + " 31 days ago") << product << QVariant(today.addDays(-31)) << true << true;
            QTest::newRow(name + " checking off") << product << QVariant(today.addDays(-90)) << false << false;
        }
    }
    void majorNotice()
    {
        QFETCH(KwProductIdentity, product);
        QFETCH(QVariant, lastMajor);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        QSettings settings;
        settings.setValue("Updates/CheckForUpdates", enabled);
        if (lastMajor.isValid())
            settings.setValue("Updates/LastCheckMajor", lastMajor);
        // One above the running major version and minor 0, so for the drawing product the dialog
        // compares 7.002 with 8.000.
        const int major = product.majorVersion() + 1;
        m_page = versionLine(product.number(), major, 0).toUtf8();

        // The check has to be an automatic one, because a forced check would also go out with
        // checking switched off.
        runCheck(product, true);
        QCOMPARE(m_dialogs.shown.size(), shown ? 1 : 0);
        if (shown) {
            const DialogRecorder::Shown &dialog = m_dialogs.shown.first();
            QCOMPARE(dialog.heading, QStringLiteral("%1 %2 Available").arg(product.name()).arg(major));
            QCOMPARE(dialog.newVersion, QStringLiteral("A new MAJOR version update is available for download"));
            QCOMPARE(dialog.closeFirst, QStringLiteral("Please note that is a paid upgrade for perpetual license holders"));
            QCOMPARE(dialog.versionCompare,
                     QStringLiteral("Current Version %1.002   -  New Version  %2.000")
                         .arg(product.majorVersion()).arg(major));
        }
        // With checking on, the date moves to today even in the rows where no notice appears: "30
        // days ago" shows nothing and is still rewritten. With checking off no page is fetched and
        // the old value stays.
        QCOMPARE(QSettings().value("Updates/LastCheckMajor"),
                 enabled ? QVariant(today) : lastMajor);

        // The next weekly check shows nothing more.
        m_dialogs.shown.clear();
        // runCheck removes the weekly date again, so a second request does go out; it is the major
        // date, now today, that keeps the dialog away.
        runCheck(product, true);
        QCOMPARE(m_dialogs.shown.size(), 0);
    }

    // The dialog opens its two addresses in the browser only when they are web addresses.
    void onlyWebAddressesOpened_data()
    {
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("whatsNew");
        // Lists the addresses in the order of the clicks, download before what's new. One refused
        // address does not stop the other from opening.
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("https and http") << "https://dl.example/get" << "http://dl.example/new"
                                        << QStringList {"https://dl.example/get", "http://dl.example/new"};
        QTest::newRow("local file") << "file:///etc/passwd" << "https://dl.example/new"
                                    << QStringList {"https://dl.example/new"};
        QTest::newRow("script and program") << "javascript:alert(1)" << "/usr/bin/xterm" << QStringList();
        QTest::newRow("empty") << "" << "ftp://dl.example/x" << QStringList();
    }
    void onlyWebAddressesOpened()
    {
        QFETCH(QString, download);
        QFETCH(QString, whatsNew);
        QFETCH(QStringList, opened);
        QStringList calls;
        // Takes the place of the browser and reports success. It refers to a local list, so it
        // must not outlive this test; cleanup removes it.
        KwUrlOpener::setHandler([&calls](const QUrl &url) {
            calls << url.toString();
            return true;
        });
        m_dialogs.clickButtons = true;
        // The two addresses become the sixth and seventh fields, and the last semicolon supplies
        // the eighth. Version 7.3 is newer than the running 7.2, so a dialog with both buttons
        // appears.
        m_page = QStringLiteral("VER;0;x;7;3;%1;%2;").arg(download, whatsNew).toUtf8();
        QCOMPARE(runCheck(KwProductIdentity::drawing()).size(), 1);
        QCOMPARE(calls, opened);
    }

    // The window's services run the same check: the options download ends, the version
    // page is asked for.
    void cloudServicesRunTheCheck()
    {
        m_page = versionLine(1, 6, 5).toUtf8();
        KwGraphicDatabaseLocal local;
        KwCloudServices services(&local, KwProductIdentity::equation());
        QCOMPARE(services.updateChecker().rules().product, 1);
        // The settings hold no earlier check here, so this unforced call is due and leads to a
        // request.
        services.checkForUpdates(false);
        QTRY_COMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(m_dialogs.shown.first().versionCompare,
                 QStringLiteral("Current Version 6.002   -  New Version  6.005"));
        m_server.clear();
        // The first call stored today's date, so the same call now stays silent; clearing the
        // server's list before it makes the expected count 0.
        services.checkForUpdates(false);
        QTest::qWait(50);
        QCOMPARE(m_server.requests().size(), 0);
    }

private:
    // Runs a check (forced unless automatic) and waits for its reply to be handled;
    // returns the version comparison of each dialog shown.
    QStringList runCheck(const KwProductIdentity &product, bool automatic = false)
    {
        // Without a stored date an automatic check is always due, as on a first start, unless
        // checking is switched off.
        if (automatic)
            QSettings().remove("Updates/LastCheck");
        KwUpdateChecker checker(product);
        checker.check(!automatic);
        auto *manager = checker.findChild<QNetworkAccessManager *>();
        // These two texts match no expected comparison, so a test that compares the result fails
        // with the reason in its message. For majorNotice with checking off, having no manager is
        // the normal outcome, and the returned text is ignored.
        if (!manager)
            return {QStringLiteral("no request")};
        // check() has only started the request. The reply cannot arrive before the event loop runs
        // in wait, so attaching the spy at this point misses nothing.
        QSignalSpy finished(manager, &QNetworkAccessManager::finished);
        if (!finished.wait(5000))
            return {QStringLiteral("no reply")};
        QStringList comparisons;
        for (const DialogRecorder::Shown &dialog : qAsConst(m_dialogs.shown))
            comparisons << dialog.versionCompare;
        return comparisons;
    }

    KwTestHttpServer m_server;
    // Collects across checks until it is cleared. A test that runs a second check has to empty the
    // list first, or the earlier dialogs are returned again.
    DialogRecorder m_dialogs;
    QByteArray m_page;
    int m_status = 200;
};

KW_TEST_MAIN(TstUpdateChecker)
#include "tst_updatechecker.moc"
