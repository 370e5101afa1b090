/*
 * Starts main windows inside the test process and checks what a start, a close, a resize or a menu
 * command leaves behind. A test typically builds a window with some argument list, prepares
 * settings or flags, calls startUp() and then compares the window's log, its menus and widgets, or
 * the stored settings with fixed expectations. Preparation has to come before startUp(), because
 * modes, menus and restored geometry are decided there. Settings are shared by the whole process,
 * so they are cleared after every test, and scripted dialogs are installed before each one.
 */
#include "kwtest.h"
#include "tst_mainwindow_window.h"

#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/mainwindow/kwframeservices.h"
#include "shell/mainwindow/kwplainpage.h"
#include "shell/mainwindow/kwscrollarea.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolBar>

namespace {
// Visible entries of a menu: action texts, "-" for separators, "[title]" for sub-menus.
QStringList entries(const QMenu *menu)
{
    QStringList result;
    for (QAction *action : menu->actions()) {
        // Visibility here is the action's own property, so a menu can be listed without ever being
        // opened.
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            result << QStringLiteral("-");
        else if (action->menu())
            result << QLatin1Char('[') + action->menu()->title() + QLatin1Char(']');
        else
            result << action->text();
    }
    return result;
}

// A page that counts the requests to drop its size-bound caches.
class CachingPage : public KwPlainPage
{
public:
    using KwPlainPage::KwPlainPage;
    // Public so that a test can tell exactly how often a resize reached this page, not merely
    // whether it did.
    int released = 0;
    void releaseCaches() override { ++released; }
};

// Writes service calls as text into a log handed in from outside. Sharing the window's log puts
// service calls and window steps in one sequence, so their relative order can be tested.
class RecordingServices : public KwFrameServices
{
public:
    // The log is borrowed, so it has to exist before this object and stay alive as long as calls
    // may arrive.
    explicit RecordingServices(QStringList *log) : m_log(log) {}
    void setIdentity(const QString &owner, const QString &user) override
    {
        *m_log << "setIdentity " + owner + "/" + user;
    }
    // Only records the request and never emits optionsSyncComplete itself. The test therefore
    // decides when the download counts as finished.
    void startOptionsDownload() override { *m_log << "startOptionsDownload"; }
    void settingsFileChanged(const QString &) override { *m_log << "settingsFileChanged"; }
    // The flag is formatted as a number, so true is logged as "syncGraphics 1" and false as
    // "syncGraphics 0".
    void syncGraphics(bool all) override { *m_log << QStringLiteral("syncGraphics %1").arg(all); }
    void checkForUpdates(bool verbose) override
    {
        *m_log << QStringLiteral("checkForUpdates %1").arg(verbose);
    }

private:
    QStringList *m_log;
};
} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before and
// cleanup() after each test, and for a data-driven test around each row. Failed checks return from
// the test function at once, so cleanup that must happen belongs in cleanup() or ahead of the
// checks.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The names startUp() sets, so that settings written before it land in its file.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
    }
    void init() { KwDialogs::setInstance(&m_dialogs); }
    void cleanup()
    {
        // The dialogs are taken out again before the settings go, so no test inherits the other's
        // installation.
        KwDialogs::setInstance(nullptr);
        // Without this, a geometry, user name or update setting stored by one test would change
        // the start of the next. The sync that follows writes the emptied settings out at once.
        QSettings().clear();
        QSettings().sync();
    }

    void startUpOrder()
    {
        LoggingWindow window;
        window.startUp();
        // The whole log is compared, so an added or missing step fails the test just as a changed
        // order does.
        const QStringList expected = {"copyWordTemplate 0", "createGraphics", "createActions",
                                      "actionsCreated", "createMenus", "createToolBars",
                                      "createCentralWidget", "newGraphic",
                                      "checkClipboardForGraphic", "runInterview"};
        QCOMPARE(window.log, expected);
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Norvane"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kw Draw 7"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("7.002.3"));
        QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral("norvane.com"));
        QCOMPARE(QSettings::defaultFormat(), QSettings::IniFormat);
        QCOMPARE(window.mode(), int(KwMainWindow::Normal));
        QVERIFY(!window.startedWithFile());
        QCOMPARE(window.collection()->count(), 1);
        // With no services set there is no download to wait for, so the options count as synced
        // right after the start and the interview has already run.
        QVERIFY(window.optionsSynced());
        // Sync timer: first after 30 s, then every 180 s.
        QVERIFY(window.syncTimer().isActive());
        QCOMPARE(window.syncTimer().interval(), 30000);
        // Called directly instead of waiting for the timer. The first call is what moves the
        // interval from 30000 ms to 180000 ms.
        window.sync();
        QCOMPARE(window.syncTimer().interval(), 180000);
        // QFileSystemWatcher accepts only paths that exist, so this also shows that the settings
        // file is on disk by the end of the start.
        QVERIFY(window.settingsWatcher().files().contains(QSettings().fileName()));
    }

    void startUpWithServices()
    {
        LoggingWindow window;
        // The window is declared first because the services write into its log.
        RecordingServices services(&window.log);
        // Both names must be stored before startUp(), which reads them and passes them on as
        // "Ann/ann7".
        QSettings().setValue("userName", "Ann");
        QSettings().setValue("cloudUserName", "ann7");
        window.setServices(&services);
        window.startUp();
        // The positions are taken relative to this entry, which leaves the earlier steps to
        // startUpOrder(). Were the entry missing, indexOf() would give -1 and the next line would
        // read entry 0, which does not match either.
        const int actionsCreated = window.log.indexOf("actionsCreated");
        QCOMPARE(window.log.at(actionsCreated + 1), QStringLiteral("setIdentity Ann/ann7"));
        QCOMPARE(window.log.at(actionsCreated + 2), QStringLiteral("startOptionsDownload"));
        QCOMPARE(window.log.at(actionsCreated + 3), QStringLiteral("createMenus"));
        // The update check and the interview wait for the options download.
        QVERIFY(!window.log.contains("runInterview"));
        QVERIFY(!window.optionsSynced());
        window.log.clear();
        // Stands in for the end of the download. The log was emptied just before, so the
        // comparison shows exactly what the signal sets off: a quiet update check, then the
        // interview.
        emit services.optionsSyncComplete();
        QCOMPARE(window.log, QStringList({"checkForUpdates 0", "runInterview"}));
        QVERIFY(window.optionsSynced());
        window.log.clear();
        window.action(KwMainWindow::SyncAll)->trigger();
        QCOMPARE(window.log, QStringList({"syncGraphics 1"}));
        // The local store's owner comes from "userName", not from "cloudUserName".
        QCOMPARE(window.localStore().owner(), QStringLiteral("Ann"));
    }

    void commandLineModes_data()
    {
        // Each row gives the arguments, the mode number expected, the object file name accepted,
        // and the log entry of the handler that must run. An empty oleFile means that no name was
        // accepted.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("oleFile");
        QTest::addColumn<QString>("handler");
        // The keyword is recognised whatever its case, and the argument after it becomes the
        // object file.
        QTest::newRow("OLEEDIT in mixed case")
            << QStringList({"KwDraw7", "oLeEdIt", "object.tmp"}) << 2 << "object.tmp" << "openOLEFile";
        QTest::newRow("OLENEW") << QStringList({"KwDraw7", "olenew", "new.tmp"}) << 1 << "new.tmp"
                                << "openOLEFile";
        QTest::newRow("OLEUPDATE") << QStringList({"KwDraw7", "OLEUPDATE", "u.tmp"}) << 4 << "u.tmp"
                                   << "openOLEFile";
        // A refused name leaves only oleFile() empty. The mode is still set from the keyword and
        // openOLEFile still runs, so that handler has to cope with an empty name.
        QTest::newRow("parent folder refused")
            << QStringList({"KwDraw7", "OLEEDIT", "../escape"}) << 2 << "" << "openOLEFile";
        QTest::newRow("separator refused")
            << QStringList({"KwDraw7", "OLEEDIT", "sub/file"}) << 2 << "" << "openOLEFile";
        QTest::newRow("backslash refused")
            << QStringList({"KwDraw7", "OLEEDIT", "..\\file"}) << 2 << "" << "openOLEFile";
        // A document of the program's own is opened; any other goes the connection road.
        QTest::newRow("document") << QStringList({"KwDraw7", "drawing.kwdx"}) << 0 << ""
                                  << "openFile drawing.kwdx";
        QTest::newRow("older document") << QStringList({"KwDraw7", "drawing.kwd"}) << 0 << ""
                                        << "openFile drawing.kwd";
        // The extension picks the road: "kwdx" and "kwd" lead to openFile, while "docx" leads to
        // openRelatedFile. All three keep mode 0.
        QTest::newRow("office document") << QStringList({"KwDraw7", "report.docx"}) << 0 << ""
                                         << "openRelatedFile report.docx";
    }

    void commandLineModes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QFETCH(QString, oleFile);
        QFETCH(QString, handler);
        LoggingWindow window(arguments);
        window.startUp();
        QCOMPARE(window.mode(), mode);
        QCOMPARE(window.oleFile(), oleFile);
        // The log must hold the handler as a complete entry, file name included. On failure the
        // joined log is printed, which shows the road that was taken instead.
        QVERIFY2(window.log.contains(handler), qPrintable(window.log.join(',')));
        // The first graphic is made by a start without arguments, or when the document
        // named could not be read (here it does not exist), after its refusal.
        if (handler.startsWith(QLatin1String("openFile")))
            QVERIFY(window.log.indexOf("newGraphic") > window.log.indexOf(handler));
        else
            QVERIFY(!window.log.contains("newGraphic"));
        // Rows with mode 0 all name a document, so they count as started with a file, the office
        // document included. The OLE rows do not, although they carry a file name too.
        QCOMPARE(window.startedWithFile(), mode == 0);
    }

    void wordArgumentEndsTheProgram()
    {
        LoggingWindow window({"KwDraw7", "word"});
        window.startUp();
        QVERIFY(window.quitRequested());
        // The log ends after the two template entries, so startUp() stops before any graphic,
        // action or menu is created. That is why collection() is still null below, and code
        // running after such a start must not rely on it.
        QCOMPARE(window.log, QStringList({"copyWordTemplate 0", "copyWordTemplate 1"}));
        QVERIFY(!window.collection());
    }

    void geometryAndStateRestored()
    {
        // Declared outside the block so that the value outlives the first window, which is closed
        // and destroyed before the second one starts.
        QRect stored;
        {
            LoggingWindow first;
            first.startUp();
            first.show();
            // Inside the offscreen screen's 800 x 600: a larger one is bounded to it.
            first.setGeometry(60, 70, 640, 440);
            // Moved away from the top, where the third window shows it by default. Otherwise a
            // restored state could not be told from an untouched one.
            first.addToolBar(Qt::LeftToolBarArea, first.manageToolBar());
            // The geometry is read only once the window is exposed, when the window system has had
            // its chance to adjust it.
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            stored = first.geometry();
            // Closing is what writes the geometry and state that the checks below look for.
            QVERIFY(first.close());
        }
        QSettings settings;
        QVERIFY(!settings.value("mainWindowGeometry").toByteArray().isEmpty());
        QVERIFY(!settings.value("mainWindowState").toByteArray().isEmpty());

        LoggingWindow second;
        second.startUp();
        // The second window is never shown, so the geometry must have been restored by startUp()
        // itself.
        QCOMPARE(second.geometry(), stored);
        QCOMPARE(second.toolBarArea(second.manageToolBar()), Qt::LeftToolBarArea);

        // A start with a document argument keeps Qt's default geometry.
        LoggingWindow third({"KwDraw7", "x.kwdx"});
        third.startUp();
        QVERIFY(third.geometry() != stored);
        QCOMPARE(third.toolBarArea(third.manageToolBar()), Qt::TopToolBarArea);
    }

    void closeInInsertedObjectModeReturnsTheGraphic()
    {
        LoggingWindow window({"KwDraw7", "OLEEDIT", "object.tmp"});
        window.startUp();
        window.show();
        // The name is set to prove that the title does not use it: an inserted object shows a
        // fixed text in place of "object.tmp".
        window.setCurrentFile("object.tmp");
        QCOMPARE(window.windowTitle(), QStringLiteral("Kw Draw 7 - Inserted Object"));
        // The close is refused and the window stays open. In its place greenTick runs, and no
        // geometry is stored, so a session on an inserted object leaves the normal window's stored
        // position alone.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(window.log.contains("greenTick"));
        QVERIFY(!QSettings().contains("mainWindowGeometry"));
    }

    void closeStoresOnlyModifiedDocuments()
    {
        LoggingWindow window;
        window.startUp();
        window.show();
        // The graphic made by the start counts as unmodified, so this close has nothing to store.
        QVERIFY(window.close());
        QVERIFY(!window.log.contains("greenTickCopy"));

        LoggingWindow changed;
        changed.startUp();
        changed.show();
        // Marking the current graphic is enough to make the close run greenTickCopy. Unlike the
        // inserted object case, the window still closes.
        changed.collection()->currentGraphic()->setModified(true);
        QVERIFY(changed.close());
        QVERIFY(changed.log.contains("greenTickCopy"));
    }

    void normalMenus()
    {
        LoggingWindow window;
        window.startUp();
        QStringList bar;
        for (QAction *action : window.menuBar()->actions())
            bar << action->text();
        // The texts are compared with their "&" marks, so a changed keyboard mnemonic fails here
        // as well.
        QCOMPARE(bar, QStringList({"&File", "&Edit", "&Tools", "&Resources", "&Help"}));
        QCOMPARE(entries(window.fileMenu()),
                 QStringList({"New", "Create New Graphic", "Open...", "Close", "Save", "[&Save As]",
                              "-", "Print", "-", "Export Graphics Database...",
                              "Merge a Graphics Database...", "-", "E&xit"}));
        QCOMPARE(entries(window.saveAsMenu()),
                 QStringList({"Kw Draw File", "Kw Draw File (Verbose)", "Kw Draw File (Legacy)", "-",
                              "SVG...", "BMP...", "JPG...", "PNG...", "TIF..."}));
        // The data follows the order of the menu without its separator, which gives eight values
        // for eight entries. The verbose and the legacy entry both carry "KWD", so the data alone
        // does not tell those two apart.
        QStringList data;
        for (QAction *action : window.saveAsActions())
            data << action->data().toString();
        QCOMPARE(data, QStringList({"KWDX", "KWD", "KWD", "SVG", "BMP", "JPG", "PNG", "TIF"}));
        QCOMPARE(entries(window.editMenu()),
                 QStringList({"&Undo", "&Redo", "-", "Copy", "Copy Graphic and Return",
                              "Copy Graphic As A Data URL and Return", "Cut", "Paste",
                              "Select &All"}));
        QCOMPARE(entries(window.toolsMenu()),
                 QStringList({"&Preferences...", "&Rerun Initial Preference Selection...", "-",
                              "View History...", "Synchronize recent graphics with cloud",
                              "Synchronize ALL graphics with cloud", "-",
                              "Convert OLE Graphics in Word Document",
                              "Convert OLE Graphics in A Folder"}));
        QCOMPARE(entries(window.connectMenu()),
                 QStringList({"Connect with Word Document", "Connect with Powerpoint Presentation",
                              "Connect with OneNote"}));
        // The help file, manual and What's New entries are absent because their files do not lie
        // beside the test program. helpDocumentsListedWhenPresent() creates them there.
        QCOMPARE(entries(window.helpMenu()),
                 QStringList({"Read Online &Help", "Read &Quick Reference (PDF)", "-",
                              "Register for Norvane Newsletter", "Register for Email Tutorials",
                              "Check for Updates", "-", "Integrate Norvane Products Into Word", "-",
                              "About Kw Draw..."}));
        QCOMPARE(entries(window.resourcesMenu()),
                 QStringList({"Go to Varnel Site", "-", "Register for Norvane Newsletter",
                              "Register for Email Tutorials"}));
        QCOMPARE(window.action(KwMainWindow::GreenTick)->shortcut(), QKeySequence("Ctrl+R"));
        // The expected shortcut is the platform's standard one for opening, so the check holds on
        // systems with different key conventions.
        QCOMPARE(window.action(KwMainWindow::FileOpen)->shortcut(), QKeySequence(QKeySequence::Open));
        QVERIFY(!window.action(KwMainWindow::OpenConnectedFolder)->isEnabled());
        // Unchecked because nothing is stored yet; checkForUpdatesMirrorsTheSetting() covers the
        // stored case.
        QVERIFY(!window.action(KwMainWindow::CheckForUpdates)->isChecked());
        // Commands this window has are wired.
        QVERIFY(window.action(KwMainWindow::FileSave)->isEnabled());
        QVERIFY(window.action(KwMainWindow::FilePrint)->isEnabled());
    }

    void insertedObjectMenus()
    {
        // Any of the OLE keywords would give a mode other than 0; this test takes OLEUPDATE, the
        // one with mode 4.
        LoggingWindow window({"KwDraw7", "OLEUPDATE", "object.tmp"});
        window.startUp();
        QCOMPARE(entries(window.fileMenu()), QStringList({"Save", "[&Save As]"}));
        // The two "and Return" entries of the normal edit menu are gone here, while the plain
        // clipboard commands stay.
        QCOMPARE(entries(window.editMenu()),
                 QStringList({"&Undo", "&Redo", "-", "Copy", "Cut", "Paste", "Select &All"}));
        QCOMPARE(entries(window.toolsMenu()), QStringList({"&Preferences..."}));
        // The connect menu object still exists, so the pointer may be used, but it is empty and
        // the ConnectExternal action does not carry it.
        QVERIFY(window.connectMenu()->actions().isEmpty());
        QVERIFY(!window.action(KwMainWindow::ConnectExternal)->menu());
        QCOMPARE(entries(window.helpMenu()),
                 QStringList({"Read &Quick Reference (PDF)", "-", "Register for Norvane Newsletter",
                              "Register for Email Tutorials", "Check for Updates", "-",
                              "About Kw Draw..."}));
    }

    void editMenuWithoutClipboard()
    {
        LoggingWindow window;
        // Has to be set before startUp(), since the menus are built there.
        window.withClipboard = false;
        window.startUp();
        QCOMPARE(entries(window.editMenu()),
                 QStringList({"&Undo", "&Redo", "-", "Copy Graphic and Return",
                              "Copy Graphic As A Data URL and Return", "Select &All"}));
        // For an inserted object "Copy" survives the missing clipboard and only "Cut" and "Paste"
        // go. In a normal window all three go and the "and Return" entries remain.
        LoggingWindow object({"KwDraw7", "OLENEW", "o.tmp"});
        object.withClipboard = false;
        object.startUp();
        QCOMPARE(entries(object.editMenu()), QStringList({"&Undo", "&Redo", "-", "Copy", "Select &All"}));
    }

    void helpDocumentsListedWhenPresent()
    {
        const QDir folder(QCoreApplication::applicationDirPath());
        const QStringList names = {"kwd7.html", "kd7_manl.pdf", "kd7_whatsnew.pdf"};
        for (const QString &name : names) {
            // Opening for writing creates an empty file, and leaving the loop body closes it. The
            // menu depends on the files being there, not on their content.
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        LoggingWindow window;
        window.startUp();
        // Removed before the comparison, because a failing check returns at once and would leave
        // the files behind for later tests. The menu was already built by then, so it is not
        // affected.
        for (const QString &name : names)
            QFile::remove(folder.filePath(name));
        // Only the first five entries are compared: the three files add three entries between the
        // online help and the quick reference, which are listed in either case.
        QCOMPARE(entries(window.helpMenu()).mid(0, 5),
                 QStringList({"Read Online &Help", "Read &Help File", "Read &Manual (PDF)",
                              "Read &What's New (PDF)", "Read &Quick Reference (PDF)"}));
    }

    void checkForUpdatesMirrorsTheSetting()
    {
        QSettings().setValue("Updates/CheckForUpdates", true);
        LoggingWindow window;
        window.startUp();
        QVERIFY(window.action(KwMainWindow::CheckForUpdates)->isCheckable());
        QVERIFY(window.action(KwMainWindow::CheckForUpdates)->isChecked());
    }

    void toolBarsAndStatusButtons()
    {
        LoggingWindow window;
        window.startUp();
        window.show();
        QToolBar *graphs = window.graphsToolBar();
        QCOMPARE(graphs->objectName(), QStringLiteral("Graphs"));
        // isHidden() asks for the strip's own state, independent of its parent's. With a single
        // graphic there is nothing to choose from, so the strip stays hidden.
        QVERIFY(graphs->isHidden());
        QCOMPARE(window.toolBarArea(graphs), Qt::BottomToolBarArea);
        // Equal minimum and maximum heights pin the bar to 82 pixels.
        QCOMPARE(graphs->minimumHeight(), 82);
        QCOMPARE(graphs->maximumHeight(), 82);
        QVERIFY(graphs->actions().size() == 1); // the film strip
        QToolBar *connect = window.connectToolBar();
        QVERIFY(connect->isHidden());
        // findChildren() searches the whole tree below the window, so the connect tool bar is not
        // owned by the window through the parent chain.
        QVERIFY(!window.findChildren<QToolBar *>().contains(connect));
        QCOMPARE(connect->actions().size(), 3);

        // A second graphic shows the strip.
        window.action(KwMainWindow::NewGraphic)->trigger();
        QVERIFY(!graphs->isHidden());

        QCOMPARE(window.historyButton()->toolTip(), QStringLiteral("History"));
        QVERIFY(window.publicButton()->isCheckable());
        QVERIFY(window.publicButton()->isChecked()); // new graphics are "public"
        QCOMPARE(window.linkButton()->text(), QStringLiteral("More Information"));
        QVERIFY(window.linkButton()->isHidden());
        QCOMPARE(window.propertiesButton()->toolTip(), QStringLiteral("Edit Graphic Properties"));
        // The positions are those of a laid-out status bar, which is why the window was shown
        // first. They run history, public, properties from left to right.
        QVERIFY(window.historyButton()->x() < window.publicButton()->x());
        QVERIFY(window.publicButton()->x() < window.propertiesButton()->x());
    }

    void scrolledPageKeys()
    {
        LoggingWindow window;
        window.startUp();
        // Much smaller than the 1133 x 1133 page, so both scroll bars get a range to move in.
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KwScrollArea *area = window.scrollArea();
        QVERIFY(area);
        QCOMPARE(window.centralWidget(), area);
        QCOMPARE(window.collection()->scrollArea(), area);
        QCOMPARE(window.collection()->size(), QSize(1133, 1133));
        QScrollBar *bar = area->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        // Without the Meta key the arrow must leave the view where it is; the same key with Meta
        // scrolls. The page keys below follow the same rule.
        QTest::keyClick(area, Qt::Key_Right);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(area, Qt::Key_Right, Qt::MetaModifier);
        QVERIFY(bar->value() > 0);
        // The page keys scroll by a page.
        QScrollBar *down = area->verticalScrollBar();
        // The range must exceed one page step. Otherwise the scroll would stop at the maximum, and
        // the check for exactly one step would fail.
        QVERIFY(down->maximum() > down->pageStep());
        QTest::keyClick(area, Qt::Key_PageDown);
        QCOMPARE(down->value(), 0);
        QTest::keyClick(area, Qt::Key_PageDown, Qt::MetaModifier);
        QCOMPARE(down->value(), down->pageStep());
        QTest::keyClick(area, Qt::Key_PageUp, Qt::MetaModifier);
        QCOMPARE(down->value(), 0);
        // The page keeps its size whatever the window's.
        window.resize(1400, 1300);
        // The size asked for now exceeds the page in both directions, so a page that stretched
        // with its scroll area would show it here.
        QCOMPARE(window.collection()->size(), QSize(1133, 1133));
    }

    void unscrolledPage()
    {
        // The false argument asks for a window without scrolling. The collection then is the
        // central widget itself, and both scrollArea() calls return null, which callers have to
        // expect.
        KwPlainWindow window(KwProductIdentity::equation(), false);
        window.setArguments({QStringLiteral("KwEquation6")});
        window.startUp();
        QVERIFY(!window.scrollArea());
        QVERIFY(!window.collection()->scrollArea());
        QCOMPARE(window.centralWidget(), window.collection());
    }

    void resizeReleasesCachesOfTheCurrentGraphic()
    {
        LoggingWindow window;
        window.startUp();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both pages are made after the window is exposed, so resizes during the start are not
        // counted.
        auto *page = new CachingPage(window.collection());
        auto *other = new CachingPage(window.collection());
        window.collection()->addGraphic(other);
        // Added last so that it is the current graphic when the resize comes; the other page is
        // there to show that only the current one is told to drop its caches.
        window.collection()->addGraphic(page);
        window.resize(window.width() + 40, window.height() + 30);
        QCOMPARE(page->released, 1);
        QCOMPARE(other->released, 0);
        // Without a current graphic a resize releases nothing and does no harm.
        window.fileNewEmpty();
        window.resize(window.width() - 40, window.height() - 30);
        QVERIFY(!window.collection()->currentGraphic());
    }

    void filmStripWiring()
    {
        LoggingWindow window;
        window.startUp();
        window.newGraphic();
        window.newGraphic();
        KwGraphicCollection *collection = window.collection();
        // The start made one graphic and the two calls above added two more, so the newest has
        // index 2 of 3.
        QCOMPARE(collection->currentIndex(), 2);
        KwGraphicThumbnails *row = window.filmStrip()->thumbnails();
        QCOMPARE(row->count(), 3);
        // Picking a thumbnail makes its graphic current and counts as a change.
        row->select(collection->graphicAt(0));
        QCOMPARE(collection->currentIndex(), 0);
        QVERIFY(window.isModified());
        // Repeating the wiring adds no second connection.
        window.connectFilmStrip();
        // Set up after the repeated wiring: a doubled connection would make the single selection
        // below report twice.
        QSignalSpy spy(window.filmStrip(), &KwFilmStrip::selectionChanged);
        row->select(collection->graphicAt(1));
        QCOMPARE(spy.count(), 1);
        // The delete cross removes the graphic from the document.
        KwGraphicBase *doomed = collection->graphicAt(1);
        emit row->deleteWidget(doomed);
        QCOMPARE(collection->count(), 2);
        QVERIFY(!collection->graphics().contains(doomed));
    }

    void undoRedoSignal()
    {
        LoggingWindow window;
        window.startUp();
        QSignalSpy spy(&window, &KwMainWindow::undoRedoCalled);
        window.action(KwMainWindow::EditUndo)->trigger();
        window.action(KwMainWindow::EditRedo)->trigger();
        QCOMPARE(spy.count(), 2);
        window.fileNewEmpty();
        // Called directly, so the outcome does not hinge on whether the action is enabled. With no
        // current graphic the signal stays silent and the count remains 2.
        window.editUndo();
        QCOMPARE(spy.count(), 2);
    }

private:
    // One instance serves all tests and lives as long as the test object, so it outlasts the
    // windows created inside the tests.
    ScriptedDialogs m_dialogs;
};

// The moc output is included after the class because a Q_OBJECT class declared in a .cpp file
// needs its generated code in the same translation unit.
KW_TEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
