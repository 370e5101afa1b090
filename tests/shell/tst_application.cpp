/*
 * Runs the program's entry with windows that log the calls made on them, and checks the
 * application object's style, platform setting and file-open handling. The entry gets a function
 * that makes the window, so a test can choose the window's class and arguments and compare the log
 * afterwards. Logs and flags are declared outside that function because they are read after the
 * run. One application object serves all tests, so a file path given to it in one test can still
 * be there in the next.
 */
#include "kwtest.h"
#include "kwtesthttpserver.h"

#include "shell/app/kwapplication.h"
#include "shell/app/kwapplicationstyle.h"
#include "shell/app/kwprogramentry.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/mainwindow/kwplainwindow.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtGui/QFileOpenEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <functional>
#include <memory>

namespace {
// The cast holds because main creates a KwApplication as the single application instance.
KwApplication *application()
{
    return static_cast<KwApplication *>(QCoreApplication::instance());
}

// The plain window that records the order of the entry's calls.
class EntryWindow : public KwPlainWindow
{
public:
    // The list starts with the program name alone; a test that needs a switch replaces it after
    // construction. The log belongs to the caller and has to outlive the window.
    explicit EntryWindow(QStringList *log) : m_log(log) { setArguments({"KwDraw7"}); }
    // The entry is logged before the base method runs, so calls made from inside it would be
    // listed after it.
    void startUp() override
    {
        *m_log << "startUp";
        KwPlainWindow::startUp();
    }
    // Hiding is left out of the log, otherwise closing the window could add entries to the order
    // the tests compare.
    void setVisible(bool visible) override
    {
        if (visible)
            *m_log << "show";
        KwPlainWindow::setVisible(visible);
    }
    // The file name alone is logged, as the directory of a temporary file differs between
    // machines.
    void openFile(const QString &path) override
    {
        *m_log << "openFile " + QFileInfo(path).fileName();
        KwPlainWindow::openFile(path);
    }
    // The base method is not called, so a test run copies nothing into the user's profile. A call
    // that is not interactive leaves no entry.
    void copyWordTemplateFileToUserProfile(bool interactive) override
    {
        if (interactive)
            *m_log << "word";
    }

private:
    QStringList *m_log;
};

// A style that counts the icons asked of it.
class CountingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style handed to it.
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // Mutable because standardIcon is const and still has to count.
    mutable int asked = 0;
};

// Hands the started window to the test before the entry goes on.
class ProbeWindow : public EntryWindow
{
public:
    using EntryWindow::EntryWindow;
    std::function<void(KwMainWindow *)> started;
    // The callback runs once the base start-up has returned and before the entry gets control
    // back. An empty function is skipped, since calling one would throw.
    void startUp() override
    {
        EntryWindow::startUp();
        if (started)
            started(this);
    }
};
} // namespace

class TstApplication : public QObject
{
    Q_OBJECT

    KwTestHttpServer m_service;

private slots:
    // Qt Test runs this once before the first test. The server has to be listening before its
    // address can be stored, and the temporary QSettings writes the value out when it is destroyed
    // at the end of the statement.
    void initTestCase()
    {
        // The program's services talk to a server of the test, never to the real site.
        QVERIFY(m_service.start());
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                  QStringLiteral("Kw Draw 7"))
            .setValue(KwServiceEndpoints::baseAddressKey(), m_service.baseAddress());
    }

    void entryGivesTheWindowItsServices()
    {
        QStringList log;
        bool hadServices = false;
        runProgram(*application(), [&] {
            auto window = std::make_unique<ProbeWindow>(&log);
            window->started = [&](KwMainWindow *started) {
                // A failing QVERIFY would leave just this lambda, so the result is carried out in
                // a flag and checked after the run. The wait below processes events while the
                // window and its services still exist.
                hadServices = started->services() != nullptr;
                // The options download reaches the configured service.
                if (!QTest::qWaitFor([&] { return !m_service.requests().isEmpty(); }, 5000))
                    qWarning("no request reached the service");
            };
            return window;
        }, false);
        QVERIFY(hadServices);
        QVERIFY(application()->proxy());
        QVERIFY(!m_service.requests().isEmpty());
        QCOMPARE(m_service.requests().first().field("action"), QStringLiteral("getopt"));
    }

    // No OpenGL integration is loaded for the windows, unless the environment names one.
    void platformPreparedForRasterWindows_data()
    {
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("expected");
        // A null array stands for a variable that is not set, an empty one for a variable set to
        // nothing. The two must end differently: the first becomes "none", the second stays empty.
        QTest::newRow("unset") << QByteArray() << QByteArray("none");
        QTest::newRow("named by the user") << QByteArray("xcb_egl") << QByteArray("xcb_egl");
        QTest::newRow("set empty") << QByteArray("") << QByteArray("");
    }

    void platformPreparedForRasterWindows()
    {
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, expected);
        const char *name = "QT_XCB_GL_INTEGRATION";
        if (given.isNull())
            qunsetenv(name);
        else
            qputenv(name, given);
        KwApplication::preparePlatform();
        // The comparison alone could not tell an empty variable from a missing one, as qgetenv
        // gives an empty array for both.
        QVERIFY(qEnvironmentVariableIsSet(name));
        QCOMPARE(qgetenv(name), expected);
        qunsetenv(name);
    }

    // The application's style is the chosen one, under its name.
    void styleIsTheChosenOne()
    {
        const auto *style = qobject_cast<KwApplicationStyle *>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->objectName(), QStringLiteral("fusion"));
        // Asked by class name because QFusionStyle is not part of Qt's public headers.
        QVERIFY(style->baseStyle()->inherits("QFusionStyle"));
    }

    // A bar's overflow icon is made by the chosen style at the first question about it,
    // with the pictures of the direction at the time of asking; other icons at once.
    void overflowIconMadeWhenAsked_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("deferred");
        QTest::newRow("tool bar") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight << true;
        QTest::newRow("tool bar, right to left") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft << true;
        QTest::newRow("upright tool bar") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight << true;
        QTest::newRow("back arrow") << int(QStyle::SP_ArrowBack) << Qt::RightToLeft << false;
    }

    void overflowIconMadeWhenAsked()
    {
        QFETCH(int, which);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, deferred);
        const auto pixmap = QStyle::StandardPixmap(which);
        auto *counting = new CountingStyle;
        KwApplicationStyle style(counting);
        // The direction is switched just for the request and put back before the icon is first
        // examined. A deferred icon that looked up the direction when it was made would get
        // left-to-right pictures and fail the right-to-left row.
        QGuiApplication::setLayoutDirection(direction);
        const QIcon icon = style.standardIcon(pixmap);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(counting->asked, deferred ? 0 : 1);
        // This is the first question to the icon. For a deferred one it makes the count go from 0
        // to 1; for the back arrow the count is already 1 and stays there.
        QVERIFY(!icon.isNull());
        QCOMPARE(counting->asked, 1);
        const std::unique_ptr<QStyle> chosen(QStyleFactory::create(QStringLiteral("fusion")));
        QStyleOption option;
        // The reference comes from a plain fusion style and gets the direction through the option,
        // because the application's own direction is already back to left to right.
        option.direction = direction;
        const QIcon expected = chosen->standardIcon(pixmap, &option);
        QCOMPARE(icon.availableSizes(), expected.availableSizes());
        for (int size : {12, 16, 24, 32})
            QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
        // Asking for sizes and pictures must not build the icon again.
        QCOMPARE(counting->asked, 1);
    }

    void fileOpenEventIsConsumed()
    {
        QFileOpenEvent event(QStringLiteral("/some/where/doc.kwdx"));
        // sendEvent returns the receiver's answer, so true means that the application took the
        // event.
        QVERIFY(QCoreApplication::sendEvent(application(), &event));
        QCOMPARE(application()->openFilePath(), QStringLiteral("/some/where/doc.kwdx"));
        // Other events take the plain application's way.
        QEvent other(QEvent::User);
        QCoreApplication::sendEvent(application(), &other);
        QCOMPARE(application()->openFilePath(), QStringLiteral("/some/where/doc.kwdx"));
    }

    void queuedFileOpensAfterTheWindowIsShown()
    {
        // A document written by the frame, handed over by the desktop at launch.
        const QString path = QDir(QDir::tempPath()).filePath("handed.kwdx");
        {
            // The block destroys the writing window before the run starts, leaving just the file.
            QStringList unused;
            EntryWindow writer(&unused);
            writer.startUp();
            QVERIFY(writer.writeFile(path, false));
        }
        // Posted rather than sent, so the event waits in the queue until events are processed. The
        // queue deletes it, hence the allocation with new.
        QCoreApplication::postEvent(application(), new QFileOpenEvent(path));
        QStringList log;
        QString opened;
        const int code = runProgram(*application(), [&] {
            log << "construct";
            auto window = std::make_unique<EntryWindow>(&log);
            // The title is the visible sign of the opened document. Each change overwrites the
            // last, so the final title is what gets compared.
            QObject::connect(window.get(), &QWidget::windowTitleChanged,
                             [&](const QString &title) { opened = title; });
            return window;
        }, false);
        QCOMPARE(code, 0);
        QCOMPARE(log, QStringList({"construct", "startUp", "show", "openFile handed.kwdx"}));
        QCOMPARE(opened, "Kw Draw 7 - " + path);
    }

    void fileOpenDuringTheRunOpensNothing()
    {
        QStringList log;
        // The empty path replaces one that an earlier test may have left in the application
        // object, which the run could otherwise open. With parentheses instead of braces this line
        // would declare a function.
        QFileOpenEvent clear(QString{});
        QCoreApplication::sendEvent(application(), &clear);
        runProgram(*application(), [&] { return std::make_unique<EntryWindow>(&log); }, false);
        QCOMPARE(log, QStringList({"startUp", "show"}));
    }

    void wordArgumentEndsBeforeShowing()
    {
        QStringList log;
        const int code = runProgram(*application(), [&] {
            auto window = std::make_unique<EntryWindow>(&log);
            // Replaces the list set by the constructor. The log then shows an interactive template
            // copy after start-up and no "show", and the run still ends with code 0.
            window->setArguments({"KwDraw7", "WORD"});
            return window;
        }, false);
        QCOMPARE(code, 0);
        QCOMPARE(log, QStringList({"startUp", "word"}));
    }
};

// The program's own application object stands in for the harness's QApplication.
int main(int argc, char **argv)
{
    // The environment comes first because Qt chooses its platform from it while the application
    // object is constructed. The test object is declared after the application, so its server is
    // destroyed while the application still exists.
    KwTest::prepareEnvironment();
    KwApplication app(argc, argv);
    KwTest::prepareApplication();
    TstApplication tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_application.moc"
