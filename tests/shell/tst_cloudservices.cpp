#include "kwtest.h"
#include "kwtestcloudservice.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/cloud/kwcloudservices.h"
#include "shell/cloud/kwimagedownloader.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/mainwindow/kwplainwindow.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
class ServiceWindow : public KwPlainWindow
{
public:
    // The program name has to be in place before startUp() is called on the window.
    ServiceWindow() { setArguments({QStringLiteral("KwDraw7")}); }
    QStringList log;
    QImage helperImage;
    void runInterview() override { log << "runInterview"; }
    // Left empty so that a test run copies no template into the user's profile.
    void copyWordTemplateFileToUserProfile(bool) override {}
    void focusInHelper(const QImage &image) override
    {
        log << "focusInHelper";
        helperImage = image;
    }
};

class CountingDialogs : public KwDialogs
{
public:
    int shown = 0;
    // Answers with the default button at once, so an unexpected question raises the count instead
    // of blocking the run.
    int message(QWidget *, Icon, const QString &, const QString &, int, int defaultButton) override
    {
        ++shown;
        return defaultButton;
    }
    int exec(QDialog *) override
    {
        ++shown;
        // Zero is QDialog::Rejected, as if the user had cancelled.
        return 0;
    }
};
}

class TstCloudServices : public QObject
{
    Q_OBJECT

private:
    CountingDialogs m_dialogs;

private slots:
    void initTestCase()
    {
        // The names startUp() sets, so that settings written before it land in its file.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }
    void init()
    {
        m_dialogs.shown = 0;
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        // Removes the service address too, which would otherwise point the next test at a server
        // that is gone.
        QSettings().clear();
        QSettings().sync();
    }

    // The window drives the services: options at start-up, graphics from the timer's slot,
    // the options again when the settings file changes.
    void windowRunsTheServices()
    {
        KwTestCloudService service;
        QVERIFY(service.start());
        service.addGraphic("{cloud-1}", "Ann", 100);
        QSettings settings;
        settings.setValue(KwServiceEndpoints::baseAddressKey(), service.baseAddress());
        settings.setValue("userName", "Ann");
        settings.setValue("cloudUserName", "ann7");
        // Flushed before the window starts, so that settings objects created there find the values
        // in the file.
        settings.sync();

        ServiceWindow window;
        auto *services = new KwCloudServices(&window.localStore(), window.product(), &window);
        window.setServices(services);
        window.startUp();
        QTRY_VERIFY(window.optionsSynced());
        QVERIFY(window.log.contains("runInterview"));
        // The options request has to come before other traffic, and it carries both names from the
        // settings under separate fields.
        const KwTestHttpServer::Request &getopt = service.server().requests().first();
        QCOMPARE(getopt.field("action"), QStringLiteral("getopt"));
        QCOMPARE(getopt.field("owner"), QStringLiteral("Ann"));
        QCOMPARE(getopt.field("user"), QStringLiteral("ann7"));

        window.syncAll();
        QTRY_VERIFY(window.localStore().hasRecord("{cloud-1}"));
        // Idle means that the download has finished, so the single "list" request is the count for
        // the whole run.
        QTRY_COMPARE(services->graphicSync().state(), KwGraphicSyncService::State::Idle);
        QCOMPARE(service.server().count("list"), 1);
        // Finishing the download wrote "lastSync"; the watcher sends the changed file.
        QTRY_VERIFY_WITH_TIMEOUT(service.server().count("updateopt") >= 1, 10000);
    }

    void unreachableServiceNeitherHangsNorAsks()
    {
        // Starting and closing a server yields an address that was just free, where connections
        // are refused at once.
        KwTestHttpServer closed;
        QVERIFY(closed.start());
        const QString address = closed.baseAddress();
        closed.close();
        QSettings().setValue(KwServiceEndpoints::baseAddressKey(), address);
        QSettings().sync();

        ServiceWindow window;
        auto *services = new KwCloudServices(&window.localStore(), window.product(), &window);
        window.setServices(services);
        // Each request fails on the refused connection, not at the transfer timeout.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"getopt\" failed.*[Cc]onnection refused"));
        // Registered before the requests go out. QtTest also fails the test if an announced
        // message does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"list\" failed.*[Cc]onnection refused"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("abandoned"));
        window.startUp();
        // The flag is set after a failed request too, so start-up does not wait for a service that
        // is away.
        QTRY_VERIFY(window.optionsSynced());
        window.sync();
        QTRY_COMPARE(services->graphicSync().state(), KwGraphicSyncService::State::Idle);
        QCOMPARE(m_dialogs.shown, 0);
        // The timer keeps running after the failure, so later synchronisations will still be
        // tried.
        QVERIFY(window.syncTimer().isActive());
    }

    // A data address needs no network: the result is checked directly after download(), without
    // running the event loop.
    void downloadedImageReachesTheClipboardCheck()
    {
        ServiceWindow window;
        QImage image(3, 3, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        window.imageDownloader()->download("data:image/png;base64," + QString::fromLatin1(png.toBase64()));
        QCOMPARE(window.log, QStringList({"focusInHelper"}));
        // The green centre pixel shows that the helper received the decoded picture and not an
        // empty one.
        QCOMPARE(window.helperImage.pixelColor(1, 1), QColor(Qt::green));
    }
};

KW_TEST_MAIN(TstCloudServices)
#include "tst_cloudservices.moc"
