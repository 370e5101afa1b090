/*
 * Drives the real drawing window as a user would, by triggering its actions, emitting its signals
 * and pressing keys, and then reads back the page, the figures, QSettings and the undo stack.
 * Dialogs do not block, because ScriptedDialogs is installed as the dialog seam before a window
 * exists and answers with a preset result after running a test's hook. Figures come from
 * registered test makers, so the shapes stay simple while the factory, the selection and undo are
 * exercised for real. State outside the window (settings, snapping level, current style) is shared
 * by the tests, so init() puts it back before each run. Most tests build a window of their own;
 * toolTable() keeps one window for its whole table.
 */
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestfigure.h"

#include "draw/page/kw3dgalleryloader.h"
#include "draw/canvas/kwdrawcollection.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwannotationminitoolbar.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/dialogs/kwchangefontproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwzoomcombo.h"

#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/mainwindow/kwscrollarea.h"
#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <atomic>
#include <functional>

using namespace KwDrawActionTable;
using Secondary = KwDrawActionTable::Secondary;

namespace {

// Answers every dialog without a person: exec runs the hook on the dialog first.
class ScriptedDialogs : public KwDialogs
{
public:
    // The text is kept so that a test can assert that a message appeared, or that none did. init()
    // does not empty the list, so a test that counts messages clears it first, as
    // newDocumentByItsKey() and quickReferences() do.
    int message(QWidget *, Icon, const QString &, const QString &text, int, int) override
    {
        messages << text;
        return 0x00000400; // Ok
    }
    // The dialog is not shown here: the hook plays the user by setting fields on the finished
    // dialog, and the caller then sees the preset result as if a button had been pressed. The
    // count goes up before the hook runs, so a test can prove that a command opened no dialog at
    // all.
    int exec(QDialog *dialog) override
    {
        ++execs;
        if (onExec)
            onExec(dialog);
        return result;
    }
    void beep() override {}

    // Set to QDialog::Rejected by a test that plays Cancel; the hook still runs then, so fields
    // may be edited and the edits must be dropped by the window. init() returns it to Accepted.
    int result = QDialog::Accepted;
    int execs = 0;
    QStringList messages;
    // May be empty, in which case exec() skips it. The hooks here capture locals of the test by
    // reference, so init() drops the old one before the next test can open a dialog.
    std::function<void(QDialog *)> onExec;
};

// A figure with a font of its own, whose undo record restores the font as well.
class FontEditData : public KwEditData
{
public:
    void setFont(const QFont &font) override { m_font = font; }
    QFont font() const override { return m_font; }
    // The family a figure has before anything sets a font. selectedFonts() gives a font to the
    // first of its three figures and still expects this family on the other two after undo.
    QFont m_font = QFont(QStringLiteral("DejaVu Sans"), 9);
};

// Stands in for the text figure in the factory. It swaps the edit data for one that stores a font,
// and overrides the undo copy so that a font change can be taken back, which selectedFonts()
// depends on.
class FontFigure : public KwTestFigure
{
public:
    explicit FontFigure(int type) : KwTestFigure(type)
    {
        // The data already in place is deleted by hand, and editData() must not be used again
        // until the next line has put the replacement in. The order matters: after setEditData()
        // the old pointer could no longer be reached through editData().
        delete editData();
        setEditData(new FontEditData);
    }
    // Defined after FontUndo because the body needs that class complete. FontUndo itself needs
    // just the KwFigure interface, so the two classes do not depend on each other in a circle.
    KwUndoRec *makeUndoCopy() override;
    // A static function with the signature that GADFactory::registerMaker() takes, so the factory
    // can make this class under the name of the text figure.
    static KwFigure *make(int type) { return new FontFigure(type); }
};

// Undo record that holds one font and swaps it with the figure's, so undo and redo are the same
// operation. With 11 points stored and 16 on the figure, undo leaves 11 on the figure and 16 in
// the record, and redo swaps them back. This holds as long as undo and redo alternate. The figure
// is not owned and must outlive the record.
class FontUndo : public KwUndoRec
{
public:
    // The font is read here, at construction, so the record has to be made before the figure is
    // changed; made afterwards it would hold the new font and undo would change nothing.
    explicit FontUndo(KwFigure *figure) : m_figure(figure), m_font(figure->font()) {}
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    // The figure's present font is saved before it is overwritten; without the local copy the
    // value needed for the opposite direction would be lost.
    void exchange()
    {
        const QFont now = m_figure->font();
        m_figure->setFont(m_font);
        m_font = now;
    }
    KwFigure *m_figure;
    QFont m_font;
};

KwUndoRec *FontFigure::makeUndoCopy()
{
    return new FontUndo(this);
}

// A gallery loader with no galleries that records how often it ran and whether it reached its end.
// galleryLoadRunsOnceAndIsJoined() puts it in place of the window's loader to see whether a
// background load is started once and waited for.
class CountingLoader : public Kw3DGalleryLoader
{
public:
    void load() override
    {
        // The pause keeps the load running while the test issues a second start and picks the
        // tool. Without it the load could be over by then, and a tool that did not wait would pass
        // unnoticed.
        QThread::msleep(50);
        ++loads;
        finished = true;
    }
    int galleryCount() const override { return 0; }
    // Both values are atomic because load() may run on a background thread while the test reads
    // them from its own.
    std::atomic<int> loads {0};
    std::atomic<bool> finished {false};
};

// Makes a window that has gone through start-up with a single argument, which is set first because
// startUp() runs after it. The window is returned hidden: tests that need focus, exposure or real
// key events call show() and wait. The caller owns it, so it goes away with the test, even when a
// check returns early.
std::unique_ptr<KwDraw> makeWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

// Gives null when there is no current page or when it is of another class. The pointer belongs to
// the page that is current now, so after a new document or a page switch it has to be fetched
// again, as newDocumentByItsKey() does.
KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

// Puts a figure on the page without a tool and without an undo step, so tests can compare the undo
// position before and after a command; transientToolbars() expects step 0 after a call. Both
// positions are set before UpdateGeometryInfo(), which works from them, and the type must have at
// least two control points. The selection is left alone.
KwFigure *addFigure(KwDrawWidget *page, int type, const KwVector &a, const KwVector &b)
{
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    figure->setControlPointPosition(0, a);
    figure->setControlPointPosition(1, b);
    figure->UpdateGeometryInfo();
    page->figures().append(figure);
    figure->setScale(page->resolution());
    return figure;
}

// Separators become "|" so that a comparison with a string list also pins how the entries are
// grouped, not just their order.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (QAction *action : actions)
        result.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return result;
}

// Null when no action of the group is checked. Callers that read text() from the result rely on a
// tool being checked at that point.
QAction *checkedTool(KwDraw *window)
{
    return window->toolActionGroup()->checkedAction();
}

} // namespace

// The slots run in the order they are declared. init() and cleanup() surround each test function
// and, for a test with a data table, each of its rows.
class TestDrawWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndToolBars();
    void menus();
    void windowPicture();
    void toolTable_data();
    void toolTable();
    void toolsWithoutActions();
    void canvasToolChangesCheckOnlyItsAction();
    void pagesKeepTheirTools();
    void newDocumentAndAutoSave();
    void fileCommandsAnswerTheirKeys_data();
    void fileCommandsAnswerTheirKeys();
    void newDocumentByItsKey();
    void newPageShowsBesideTheOthers_data();
    void newPageShowsBesideTheOthers();
    void withoutCurrentPage();
    void snappingLevels();
    void lineDefaults();
    void gallerySelectEndsOnUse();
    void enableButtons_data();
    void enableButtons();
    void zoom();
    void layoutCommands_data();
    void layoutCommands();
    void reflections_data();
    void reflections();
    void linksLockAndGroup();
    void switches();
    void clipboardCommands();
    void styleWidgets();
    void opacity();
    void transientToolbars();
    void editorPanels();
    void statusAndCursor();
    void quickReferences();
    void defaultFonts_data();
    void defaultFonts();
    void changeDefaultFontsDialog();
    void selectedFonts();
    void galleryLoadRunsOnceAndIsJoined();

    void cleanupTestCase();

private:
    // Declared before m_tableWindow, so it is destroyed after it: a window that still asked
    // something while closing would find its dialogs alive.
    ScriptedDialogs m_dialogs;
    // The one window that survives from row to row. toolTable_data() makes it, toolTable() uses
    // it, and cleanupTestCase() releases it.
    std::unique_ptr<KwDraw> m_tableWindow;
};

void TestDrawWindow::initTestCase()
{
    // The makers have to be registered before the first window is built: toolTable() requires that
    // a tool's action is enabled exactly when GADFactory::canCreate() says its figure can be made.
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine"), QStringLiteral("KwFigClickRegion"),
                                  QStringLiteral("KwFigAngleMark")});
    // Registered apart from the plain family above because text needs FontFigure, whose font can
    // be set and undone.
    GADFactory::registerMaker(QStringLiteral("KwFigText"), &FontFigure::make);
    KwDialogs::setInstance(&m_dialogs);
}

// These values live outside the window, in globals and static settings, so a change made by one
// test would carry over into the next. Tests build on the values chosen here: snappingLevels()
// expects level 2 to be the one checked at the start, and switches() expects dynamic geometry to
// be on.
void TestDrawWindow::init()
{
    KwTest::resetGlobals();
    m_dialogs.result = QDialog::Accepted;
    m_dialogs.execs = 0;
    m_dialogs.onExec = nullptr;
    GADSettings::setAttractionMode(2);
    GADSettings::setUpdateDependencies(true);
    KwDrawSettings::autoPoints = false;
    currentDrawingStyle() = KwDrawingStyle();
}

void TestDrawWindow::cleanupTestCase()
{
    // The window goes first, while the seam still points to m_dialogs. The seam is then detached,
    // since m_dialogs is destroyed with this object and must not be reached afterwards.
    m_tableWindow.reset();
    KwDialogs::setInstance(nullptr);
}

void TestDrawWindow::cleanup()
{
    // quickReferences() installs a handler that captures a local list by reference. Clearing it
    // here works even when a check there fails and returns early, so no later link is sent to a
    // list that is gone.
    KwUrlOpener::setHandler(nullptr);
}

void TestDrawWindow::windowAndToolBars()
{
    auto window = makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Kw Draw Cloud"));
    QCOMPARE(window->objectName(), QStringLiteral("KwDrawClass"));
    QVERIFY(pageOf(window.get()));

    // The names are object names, looked up with findChild(), so renaming a bar in the window
    // breaks this test even though its title stays. QMainWindow also uses object names to save and
    // restore tool bar layouts.
    const struct
    {
        const char *name;
        Qt::ToolBarArea area;
    } bars[] = {{"ManageKwDraw", Qt::TopToolBarArea}, {"TransientProperties", Qt::TopToolBarArea},
                {"SecondaryTools", Qt::TopToolBarArea}, {"DrawTools", Qt::LeftToolBarArea},
                {"Graphs", Qt::BottomToolBarArea}};
    for (const auto &bar : bars) {
        auto *toolBar = window->findChild<QToolBar *>(QString::fromLatin1(bar.name));
        QVERIFY2(toolBar, bar.name);
        QCOMPARE(window->toolBarArea(toolBar), bar.area);
        if (toolBar == window->graphsToolBar())
            continue; // the frame's own
        QVERIFY(!toolBar->isMovable());
        QVERIFY(!toolBar->isFloatable());
    }
    QCOMPARE(window->manageToolBar()->windowTitle(), QStringLiteral("Manage Kw Draw"));
    // A break before the secondary bar makes it start a new row in the top area instead of
    // continuing the one above.
    QVERIFY(window->toolBarBreak(window->secondaryToolbar()));
    QVERIFY(window->drawToolsToolbar()->testAttribute(Qt::WA_AlwaysShowToolTips));
    // After start-up the editor tool bars wait until a figure is edited.
    QVERIFY(window->annotationToolbar()->isHidden());
    QVERIFY(window->textEditorToolbar()->isHidden());
    QVERIFY(window->graphEditorToolbar()->isHidden());
    QCOMPARE(window->toolBarArea(window->graphEditorToolbar()), Qt::RightToolBarArea);

    QCOMPARE(texts(window->manageToolBar()->actions()),
             QStringList({"Create New Graphic", "Print", "Cut", "Copy", "Paste", "&Undo", "&Redo",
                          "Copy Graphic and Return", "Return without Update", "|",
                          "About Kw Draw..."}));
    QCOMPARE(texts(window->secondaryToolbar()->actions()),
             QStringList({"Show Grid", "Isometric Grid", "Auto Points", "|",
                          "No Grid or Geometrically Aware Drawing", "Use Grid",
                          "Use Geometrically Aware Drawing",
                          "Use Unlimited Geometrically Aware Drawing", "|", "Bring to Front",
                          "Send to Back", "Bring Forward", "Send Backward", "|", "Format Painter",
                          "|", "Group", "Ungroup", "|", "Reflect over Vertical",
                          "Reflect over Horizontal", "Reflect over y = x", "Reflect over y = -x"}));
    const QStringList format = texts(window->formatToolbar()->actions());
    // The comparison takes the last three entries. What stands before them is left open, so a
    // widget can be added at the front of this bar without touching the test.
    QCOMPARE(format.mid(format.size() - 3),
             QStringList({"Use Dynamic Geometry", "Remove Links", "Lock Figures"}));

    // Tool bar order: Select, four buttons, Marked Point, five buttons, Flood Fill, two.
    QStringList tools;
    for (QAction *action : window->drawToolsToolbar()->actions()) {
        QWidget *widget = window->drawToolsToolbar()->widgetForAction(action);
        auto *button = qobject_cast<QToolButton *>(widget);
        // A tool button with a menu is placed in the bar by an action that does not carry the
        // tool's name, so its label is read from the button's default action. Plain entries, such
        // as Select, give their own text.
        tools.append(button && button->menu() ? button->defaultAction()->text() : action->text());
    }
    QCOMPARE(tools, QStringList({"Select", "Line", "Centre/Radius Circle", "Rectangle",
                                 "Auto Text/Equation Box", "Marked Point", "Smoothed Line",
                                 "Triangle", "Ellipse Defined by Axis",
                                 "Arc Defined by Three Points", "Mark Angle at a Vertex", "Flood Fill",
                                 "Function Graph", "Select Gallery Image"}));
    // In this mode the face of the button runs its default action and the arrow beside it opens
    // the menu, so the last tool used stays one click away.
    QCOMPARE(window->toolButton(ToolGroup::Line)->popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(window->toolAction(QStringLiteral("toolSelect"))->isChecked());

    // The whiteboard switch exists and is shown nowhere.
    QAction *whiteboard = window->secondaryAction(Secondary::WhiteBoard);
    QVERIFY(whiteboard);
    QVERIFY(whiteboard->associatedWidgets().isEmpty());

    // Every tool icon is one of our resources.
    for (const ToolRow &row : toolRows()) {
        // A row of the table without a name has no action to look up, so it is skipped before the
        // name is converted.
        if (!row.name)
            continue;
        QVERIFY2(!window->toolAction(QString::fromLatin1(row.name))->icon().isNull(), row.name);
    }
    for (int i = 0; i < lineTypeRowCount; ++i)
        QVERIFY(!window->toolAction(QString::fromLatin1(lineTypeRows[i].name))->icon().isNull());
    for (size_t i = 0; i < size_t(Secondary::Count); ++i)
        QVERIFY(!window->secondaryAction(Secondary(i))->icon().isNull());
}

// Checks pixels rather than properties: a bar can exist and be visible and still be painted empty.
// The window has to be exposed first so that the grab sees a finished layout.
void TestDrawWindow::windowPicture()
{
    auto window = makeWindow();
    window->resize(1100, 760);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shot = window->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawwindow"));
    // The tool column on the left holds its icons; the page area right of it is white.
    const QRect tools = window->drawToolsToolbar()->geometry();
    const QRect ink = KwTest::inkBox(shot, tools, 160);
    QVERIFY(!ink.isNull());
    // Ink over more than half the height rules out a column where just the first few icons were
    // painted.
    QVERIFY(ink.height() > tools.height() / 2);
    // The 40 pixels taken off each side keep frames and scroll bars at the edge of the central
    // widget out of the comparison.
    const QRect page = window->centralWidget()->geometry().adjusted(40, 40, -40, -40);
    QVERIFY(tools.right() < page.left());
    for (QToolBar *bar : {window->formatToolbar(), window->secondaryToolbar(), window->manageToolBar()})
        QVERIFY(!KwTest::inkBox(shot, bar->geometry(), 160).isNull());
}

void TestDrawWindow::menus()
{
    auto window = makeWindow();
    const QStringList file = texts(window->fileMenu()->actions());
    // Looks at the neighbour of "Print" instead of a fixed index, so entries added elsewhere in
    // the File menu do not disturb the check.
    QCOMPARE(file.at(file.indexOf(QStringLiteral("Print")) - 1), QStringLiteral("Save To Gallery"));
    QCOMPARE(window->windowAction(KwDraw::Window::SaveToGallery)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+T")));

    const QStringList tools = texts(window->toolsMenu()->actions());
    const int preferences = tools.indexOf(QStringLiteral("&Preferences..."));
    QCOMPARE(tools.mid(preferences - 2, 3),
             QStringList({"&Grid...", "&Change All Default Fonts...", "&Preferences..."}));

    const QStringList edit = texts(window->editMenu()->actions());
    QCOMPARE(edit.mid(edit.size() - 4),
             QStringList({"|", "Group", "Ungroup", "&Change Font of Selected Objects..."}));
    QCOMPARE(window->secondaryAction(Secondary::Group)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+G")));
    QCOMPARE(window->secondaryAction(Secondary::Ungroup)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+H")));

    const QStringList help = texts(window->helpMenu()->actions());
    const int keyboard = help.indexOf(QStringLiteral("Read Keyboard Shortcut Quick Reference (PDF)"));
    // indexOf() gives -1 for a missing entry. The bound of 3 also makes sure that three entries
    // stand before it: found at 5, mid(2, 3) takes entries 2, 3 and 4.
    QVERIFY(keyboard >= 3);
    QCOMPARE(help.mid(keyboard - 3, 3),
             QStringList({"Read Equation Quick Reference (PDF)", "Read Graph Quick Reference (PDF)",
                          "Read Statistics Quick Reference (PDF)"}));

    // The tool actions live only in their buttons' menus.
    for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
        QVERIFY(!menu->actions().contains(window->toolAction(QStringLiteral("toolLine")))
                || menu == window->toolMenu(ToolGroup::Line));
    QCOMPARE(texts(window->lineTypeMenu()->actions()),
             QStringList({"Network Line", "Directed Network Line", "Vector Line",
                          "Double Arrow Line", "Mid Arrow Line", "Measured Line"}));
    QCOMPARE(window->lineTypeMenu()->title(), QStringLiteral("Choose a Standard Default Line Type"));

    // No menu, of the menu bar or of a tool button, lists a name twice.
    QList<QMenu *> all = window->menuBar()->findChildren<QMenu *>();
    // The menus of the tool buttons hang under the tool bar and not under the menu bar, so they
    // are gathered separately.
    all += window->drawToolsToolbar()->findChildren<QMenu *>();
    // qAsConst() keeps the range loop from detaching the list, which would copy it.
    for (QMenu *menu : qAsConst(all)) {
        QStringList seen;
        for (QAction *action : menu->actions()) {
            // Hidden entries cannot confuse a user, so one may share its name with a visible
            // entry. Separators are left out because they can all have the same empty text.
            if (action->isSeparator() || !action->isVisible())
                continue;
            QVERIFY2(!seen.contains(action->text()), qPrintable(menu->title() + ": " + action->text()));
            seen << action->text();
        }
    }
}

void TestDrawWindow::toolTable_data()
{
    QTest::addColumn<int>("row");
    // The window registers the kinds of the layers above the figures (the text boxes):
    // the rows are those it builds.
    if (!m_tableWindow)
        m_tableWindow = makeWindow();
    const QVector<ToolRow> rows = toolRows();
    for (int i = 0; i < rows.size(); ++i) {
        // The row number into toolRows() is passed, not a running count of tools, because entries
        // of other kinds are skipped here. Row 7 of the table stays 7 even if row 6 was a
        // separator, and toolTable() looks it up again by that number.
        if (rows.at(i).kind == ToolKind::Tool)
            QTest::newRow(rows.at(i).name) << i;
    }
}

// Takes one tool through one of two paths. If the factory cannot make its figure, the action must
// be disabled and a click on it in the menu must change nothing. Otherwise triggering it must
// change the page's tool, announce it, check exactly one action and put that tool on the face of
// its button.
void TestDrawWindow::toolTable()
{
    QFETCH(int, row);
    const ToolRow tool = toolRows().at(row);
    // One window for the whole table: each row starts from the previous row's tool.
    std::unique_ptr<KwDraw> &window = m_tableWindow;
    if (!window)
        window = makeWindow();
    // The gallery dialog runs through the dialog seam, which answers at once.
    KwDrawWidget *page = pageOf(window.get());
    QAction *action = window->toolAction(QString::fromLatin1(tool.name));
    QVERIFY(action);
    QVERIFY(action->isCheckable());
    // A row without a tip of its own shows its text as the tip, in translation like the rest.
    const QString tip = QCoreApplication::translate("KwDraw", tool.toolTip ? tool.toolTip : tool.text);
    // The spy is set up before the trigger and before the menu click, so it counts the
    // announcements of this row alone although the window is shared.
    QSignalSpy toolSpy(page, &KwDrawPage::toolChanged);

    // A tool is offered exactly when a family makes its figure; the others are shown
    // disabled, say so in their tip, and picking them changes nothing.
    const int figureType = tool.tool == KwFigureType::GallerySelect ? int(KwFigureType::GalleryUse)
                                                                    : tool.tool;
    // Select makes no figure, so the factory cannot answer for it and it counts as built. The
    // gallery selection is asked for under GalleryUse, the type it ends up drawing with.
    const bool built = tool.tool == KwFigureType::Select || GADFactory::canCreate(figureType);
    QCOMPARE(action->isEnabled(), built);
    if (!built) {
        QVERIFY(action->toolTip().startsWith(tip));
        QVERIFY2(action->toolTip().contains(QStringLiteral("not available yet")),
                 qPrintable(action->toolTip()));
        // The user's road: the entry in its button's menu, clicked.
        QVERIFY(tool.group != ToolGroup::None);
        QMenu *menu = window->toolMenu(tool.group);
        QVERIFY(menu->actions().contains(action));
        const int before = page->tool();
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The click is aimed at the middle of the entry as laid out in the open menu, which is why
        // the menu must be exposed first. A disabled entry neither triggers nor takes the check
        // mark.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QCOMPARE(page->tool(), before);
        QCOMPARE(toolSpy.count(), 0);
        QVERIFY(!action->isChecked());
        // The window is kept for the next row, so the popup is closed here before it can catch
        // that row's input.
        menu->hide();
        return;
    }
    QCOMPARE(action->toolTip(), tip);
    action->trigger();

    // "Select Gallery Image" hands over to "Use Gallery Image".
    const bool gallery = tool.tool == KwFigureType::GallerySelect;
    const int expected = gallery ? int(KwFigureType::GalleryUse) : tool.tool;
    QCOMPARE(page->tool(), expected);
    // More than one announcement is accepted, since a tool may pass through another on its way, as
    // the gallery selection does. What counts is the last one.
    QVERIFY(toolSpy.count() >= 1);
    QCOMPARE(toolSpy.last().at(0).toInt(), expected);
    QCOMPARE(checkedTool(window.get()), window->actionForTool(expected));
    int checked = 0;
    for (QAction *a : window->toolActionGroup()->actions())
        checked += a->isChecked();
    // Counting the whole group catches a second action left checked, which checkedAction() alone
    // would not show.
    QCOMPARE(checked, 1);
    if (tool.group != ToolGroup::None) {
        QCOMPARE(window->toolButton(tool.group)->defaultAction(),
                 gallery ? window->actionForTool(KwFigureType::GalleryUse) : action);
        QVERIFY(window->toolMenu(tool.group)->actions().contains(action));
    }
}

// Some tools can be chosen although no action stands for them. The page must take such a tool,
// while the check mark stays on the action that had it, because there is nothing else to move it
// to.
void TestDrawWindow::toolsWithoutActions()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    // A tool other than the one checked at start-up, so that an unwanted return to the default
    // would show as a difference.
    window->toolAction(QStringLiteral("toolCircleDiameter"))->trigger();
    QAction *before = checkedTool(window.get());
    for (KwDrawTool tool : {KwFigureType::TextFilled, KwFigureType::EquationFilled,
                            KwFigureType::Freehand, KwFigureType::Eraser,
                            KwFigureType::ConicSection}) {
        QVERIFY(!window->actionForTool(tool));
        window->chooseTool(tool);
        QCOMPARE(page->tool(), tool);
        QCOMPARE(checkedTool(window.get()), before);
    }
}

void TestDrawWindow::canvasToolChangesCheckOnlyItsAction()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    // The tool is set on the page and not through an action, so this checks the way back: the page
    // announces the change and the window moves its check mark. The second call uses a tool
    // without an action and must leave the mark where it is.
    page->setTool(KwFigureType::ParabolaFocusVertex);
    QCOMPARE(checkedTool(window.get())->text(), QStringLiteral("Parabola Defined by Focus and Vertex"));
    page->setTool(KwFigureType::ConicSection);
    QCOMPARE(checkedTool(window.get())->text(), QStringLiteral("Parabola Defined by Focus and Vertex"));

    // Choosing the same tool twice keeps the selection but still announces the tool.
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    KwFigure *figure = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
    page->setSelection({figure});
    QSignalSpy spy(page, &KwDrawPage::toolChanged);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(page->selectedCount(), 1);
    // The counterpart of the check above: changing to a different tool clears the selection,
    // choosing the same one again does not.
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    QCOMPARE(page->selectedCount(), 0);
}

// The tool belongs to a page, the size to the window. The first page is left with Rhombus at 900
// by 600 and the second with Clock at 700 by 500; going back to the first must bring Rhombus while
// the window stays at 700 by 500.
void TestDrawWindow::pagesKeepTheirTools()
{
    auto window = makeWindow();
    KwGraphicBase *first = window->currentDrawing();
    const QSize firstSize = window->size();
    window->toolAction(QStringLiteral("toolRhombus"))->trigger();
    window->resize(900, 600);
    window->action(KwMainWindow::NewGraphic)->trigger();
    KwGraphicBase *second = window->currentDrawing();
    QVERIFY(second != first);
    QCOMPARE(window->drawCollection()->count(), 2);
    window->toolAction(QStringLiteral("toolClock"))->trigger();
    window->resize(700, 500);

    // Each page brings back its own tool; the window keeps the size the user last gave it
    // (a page switch that took the window back to a page's older size would shrink it).
    window->changeSelection(first);
    QCOMPARE(window->currentDrawing(), first);
    QCOMPARE(checkedTool(window.get())->text(), QStringLiteral("Rhombus"));
    // Guards the next check: if the window had started at 700 by 500, a wrong return to the first
    // page's size would look the same as keeping the current one.
    QVERIFY(firstSize != QSize(700, 500));
    QCOMPARE(window->size(), QSize(700, 500));
    window->resize(640, 480);
    window->changeSelection(second);
    QCOMPARE(checkedTool(window.get())->text(), QStringLiteral("Clock"));
    QCOMPARE(window->size(), QSize(640, 480));
    window->changeSelection(first);
    QCOMPARE(window->size(), QSize(640, 480));
}

void TestDrawWindow::newDocumentAndAutoSave()
{
    auto window = makeWindow();
    window->toolAction(QStringLiteral("toolBezierCurve"))->trigger();
    // A new document also resets the tool: the curve tool chosen above must give way to Select,
    // and a single page remains.
    window->action(KwMainWindow::FileNew)->trigger();
    QVERIFY(window->toolAction(QStringLiteral("toolSelect"))->isChecked());
    QCOMPARE(window->drawCollection()->count(), 1);

    // A document connected to an office program is saved as soon as a page is added.
    const QString path = KwTest::sandboxPath() + QStringLiteral("/connected.kwdx");
    window->setCurrentFile(path);
    window->setAutoSave(true);
    // Makes sure neither naming the file nor switching on auto-save wrote it, so that its
    // existence two lines on is the work of adding a page.
    QVERIFY(!QFile::exists(path));
    window->action(KwMainWindow::NewGraphic)->trigger();
    QVERIFY(QFile::exists(path));
    QCOMPARE(window->drawCollection()->count(), 2);
}

void TestDrawWindow::fileCommandsAnswerTheirKeys_data()
{
    // The command is passed as an int and cast back to StandardAction in the test, which spares
    // registering the enum as a meta type for the table.
    QTest::addColumn<int>("command");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("New") << int(KwMainWindow::FileNew) << QKeySequence(Qt::CTRL + Qt::Key_N);
    QTest::newRow("Open") << int(KwMainWindow::FileOpen) << QKeySequence(Qt::CTRL + Qt::Key_O);
    QTest::newRow("Save") << int(KwMainWindow::FileSave) << QKeySequence(Qt::CTRL + Qt::Key_S);
    QTest::newRow("Close") << int(KwMainWindow::FileClose) << QKeySequence(Qt::CTRL + Qt::Key_W);
    QTest::newRow("Print") << int(KwMainWindow::FilePrint) << QKeySequence(Qt::CTRL + Qt::Key_P);
}

// The File commands with a key of their own answer it on the page as the user presses it
// (the command itself is held back here); File > New had no key, and Ctrl+N did nothing.
void TestDrawWindow::fileCommandsAnswerTheirKeys()
{
    QFETCH(int, command);
    QFETCH(QKeySequence, keys);
    auto window = makeWindow();
    window->show();
    // Qt delivers shortcuts to the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QAction *action = window->action(KwMainWindow::StandardAction(command));
    QVERIFY(action->shortcuts().contains(keys));
    // Every receiver is cut off so that the key does not really open, print or close anything. The
    // spy has to be connected after this line, because the wildcard disconnect would remove it as
    // well.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy pressed(action, &QAction::triggered);
    QWidget *canvas = window->drawCollection();
    canvas->setFocus();
    // In this Qt a key sequence keeps the key code and its modifiers together in one int. Masking
    // splits them again: Ctrl+N gives Key_N on one side and ControlModifier on the other, the two
    // arguments keyClick() takes.
    QTest::keyClick(canvas, Qt::Key(keys[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(keys[0] & Qt::KeyboardModifierMask));
    QCOMPARE(pressed.count(), 1);
}

// Ctrl+N on a document of two pages, nothing unsaved: one new empty page, no question.
void TestDrawWindow::newDocumentByItsKey()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->action(KwMainWindow::NewGraphic)->trigger();
    addFigure(pageOf(window.get()), 1, KwVector(1000, 1000), KwVector(5000, 3000));
    QCOMPARE(window->drawCollection()->count(), 2);
    QCOMPARE(pageOf(window.get())->figures().size(), 1);
    // Adding a page and a figure may have marked the document as changed, and then the command
    // would have reason to ask about saving. The flag is cleared because this test is about the
    // path without a question.
    window->drawCollection()->setModified(false);
    m_dialogs.messages.clear();
    QTest::keyClick(window->drawCollection(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window->drawCollection()->count(), 1);
    // The page is fetched anew, since the one used above belonged to the document that was just
    // replaced.
    QVERIFY(pageOf(window.get())->figures().isEmpty());
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(window->toolAction(QStringLiteral("toolSelect"))->isChecked());
}

void TestDrawWindow::newPageShowsBesideTheOthers_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("three pages, all in view") << 3;
    QTest::newRow("twelve pages, more than the row holds") << 12;
}

// After File > Create New Graphic the film strip shows the new page, current, with the
// pages before it beside it as far as the row has room; it showed the new page alone,
// the others scrolled away, until an arrow was pressed.
void TestDrawWindow::newPageShowsBesideTheOthers()
{
    QFETCH(int, pages);
    auto window = makeWindow();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The window opens with one page, so the loop starts at 1 and adds the other pages - 1.
    for (int i = 1; i < pages; ++i)
        window->action(KwMainWindow::NewGraphic)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(window->drawCollection()->count(), pages);
    KwFilmStrip *strip = window->filmStrip();
    QVERIFY(strip && strip->isVisible());
    auto *thumbs = strip->thumbnails();
    QCOMPARE(thumbs->currentIndex(), pages - 1);
    const int cell = thumbs->thumbWidth();
    const int cellsInView = thumbs->width() / cell;
    // Keeps the two rows meaningful: with at least 4 cells in view three pages fit entirely, and
    // with fewer than 12 the long row must scroll. If the cell width changes so much that this
    // fails, the page counts in the table have to change too.
    QVERIFY(cellsInView >= 4 && cellsInView < 12);
    // The current cell whole at the right of the pages before it.
    const double left = (pages - 1) * cell - thumbs->scroll();
    QVERIFY2(left >= 0 && left + cell <= thumbs->width(), qPrintable(QString::number(left)));
    // The scroll is just enough to bring the last cell flush with the right edge, and 0 when the
    // cells fit. With cells 100 wide in a strip of 950, 12 pages scroll by 1200 - 950 = 250, which
    // puts the last cell at 1100 - 250 = 850, ending at 950; 3 pages do not scroll.
    QCOMPARE(thumbs->scroll(), std::max(0.0, double(pages * cell - thumbs->width())));
    // What the strip shows: a painted cell, in the alternating colours, at every place
    // left of the current one.
    thumbs->repaint();
    const QImage shown = thumbs->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawwindow-filmstrip-") + KwTest::rowTag());
    // The sample is taken 4 pixels above the bottom and 6 pixels into a cell, where the cell's
    // background is expected and not the small picture on it.
    const int y = shown.height() - 4;
    // Starts at the first cell that is in view as a whole. With 12 pages and 9 whole cells in view
    // that is index 3, the fourth page; a cell cut off at the left edge is not sampled.
    for (int i = std::max(0, pages - cellsInView); i < pages; ++i) {
        const int x = int(i * cell - thumbs->scroll()) + 6;
        const QColor expected = i % 2 == 0 ? QColor(240, 255, 240) : QColor(220, 220, 255);
        QVERIFY2(shown.pixelColor(x, y) == expected,
                 qPrintable(QStringLiteral("page %1 at %2: %3").arg(i + 1).arg(x).arg(shown.pixelColor(x, y).name())));
    }
}

// A page of a foreign collection is not found in this window's own, which leaves the window
// without a current page. Commands that need a page must then do nothing: no crash, no setting
// written, no dialog opened, while the tool buttons go on working.
void TestDrawWindow::withoutCurrentPage()
{
    auto window = makeWindow();
    KwDrawCollection foreign;
    KwGraphicBase *stray = foreign.createGraphic(QString(), QString());
    const QSize size = window->size();
    window->changeSelection(stray);
    QVERIFY(!window->currentDrawing());
    QCOMPARE(window->drawCollection()->currentIndex(), -1);
    QCOMPARE(window->size(), size);

    // The tools still move the buttons and check marks; nothing else changes.
    window->toolAction(QStringLiteral("toolKite2"))->trigger();
    QCOMPARE(checkedTool(window.get())->text(), QStringLiteral("Kite Defined by Side and Axis"));
    QCOMPARE(window->toolButton(ToolGroup::Rectangle)->defaultAction()->toolTip(),
             QStringLiteral("Kite Defined by Side and Axis"));
    // The action is checkable, so triggering it flips its mark before the window reacts. With no
    // page to hold the flag, the window has to put the mark back, which the comparison after the
    // trigger verifies.
    const bool defaults = window->lineDefaultsAction()->isChecked();
    window->lineDefaultsAction()->trigger();
    QCOMPARE(window->lineDefaultsAction()->isChecked(), defaults);
    window->toolAction(QStringLiteral("toolLineNetwork"))->trigger();
    QVERIFY(!QSettings().contains(QStringLiteral("Line/Start")));
    window->enableButtons();
    QVERIFY(!window->secondaryAction(Secondary::Group)->isEnabled());
    QVERIFY(!window->secondaryAction(Secondary::ShowGrid)->isChecked());
    // The calls from here on have no visible result without a page; getting through them is the
    // check, together with the dialog count at the end.
    window->fillOpacitySlider()->setValue(30);
    window->lockFigures(true);
    window->secondaryAction(Secondary::ReflectVertical)->trigger();
    window->changeSelectedFonts();
    QCOMPARE(m_dialogs.execs, 0);
}

void TestDrawWindow::snappingLevels()
{
    auto window = makeWindow();
    const Secondary levels[] = {Secondary::GAD0, Secondary::GAD1, Secondary::GAD2, Secondary::GAD3};
    // Returns the whole list of checked levels, so that none or two at once fail the comparison
    // just as the wrong one would.
    auto checkedLevels = [&] {
        QList<int> on;
        for (int i = 0; i < 4; ++i) {
            if (window->secondaryAction(levels[i])->isChecked())
                on.append(i);
        }
        return on;
    };
    QCOMPARE(checkedLevels(), QList<int>({2}));
    // Clicking the checked level unchecks it, and setGAD2(false) checks it again.
    window->secondaryAction(Secondary::GAD2)->trigger();
    QCOMPARE(GADSettings::attractionMode(), 2);
    QCOMPARE(checkedLevels(), QList<int>({2}));
    window->secondaryAction(Secondary::GAD3)->trigger();
    QCOMPARE(GADSettings::attractionMode(), 3);
    QCOMPARE(checkedLevels(), QList<int>({3}));
    window->secondaryAction(Secondary::GAD0)->trigger();
    // Level 0 is left on for the next step, so the rise to 2 when the angle tool is chosen can be
    // told from a level that was already high enough.
    QCOMPARE(checkedLevels(), QList<int>({0}));
    // Marking an angle needs the geometry-aware level; the user's level is not restored.
    window->toolAction(QStringLiteral("toolAngleTwoClick"))->trigger();
    QCOMPARE(GADSettings::attractionMode(), 2);
    QCOMPARE(checkedLevels(), QList<int>({2}));
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    QCOMPARE(GADSettings::attractionMode(), 2);
    // The level was changed several times by now, and still it must not be written to the
    // settings.
    QVERIFY(!QSettings().contains(QStringLiteral("Global/GADLevel")));
}

void TestDrawWindow::lineDefaults()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QAction *defaults = window->lineDefaultsAction();
    // The action is checkable but stays outside the exclusive tool group. Inside it, checking the
    // action would uncheck the current tool.
    QVERIFY(!window->toolActionGroup()->actions().contains(defaults));
    window->toolAction(QStringLiteral("toolCircleThreePoint"))->trigger();

    defaults->trigger();
    QVERIFY(page->useLineDefaults());
    QVERIFY(defaults->isChecked());
    defaults->trigger();
    QVERIFY(!page->useLineDefaults());
    QVERIFY(!defaults->isChecked());

    // A standard line type is not a tool: picking one turns the page's line defaults on and writes
    // values under the Line group, which a new line can take up. The two picked in a row here must
    // leave the circle tool in place.
    window->toolAction(QStringLiteral("toolLineMidArrow"))->trigger();
    window->toolAction(QStringLiteral("toolLineMeasured"))->trigger();
    QVERIFY(page->useLineDefaults());
    QVERIFY(defaults->isChecked());
    QCOMPARE(page->tool(), 10); // the tool stays
    QSettings settings;
    settings.beginGroup(QStringLiteral("Line"));
    QCOMPARE(settings.value(QStringLiteral("Mid")).toInt(), 0);
    QCOMPARE(settings.value(QStringLiteral("Mid_Size")).toInt(), 4);
    QCOMPARE(settings.value(QStringLiteral("Mid_Pos")).toDouble(), 0.5);
    QCOMPARE(settings.value(QStringLiteral("ShowMeasurement")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("WithUnits")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("Angled")).toBool(), true);
    // A key that neither of the two line types writes must not appear.
    QVERIFY(!settings.contains(QStringLiteral("Start_Size")));
    settings.endGroup();

    window->toolAction(QStringLiteral("toolLineDirectedNetwork"))->trigger();
    QSettings after;
    QCOMPARE(after.value(QStringLiteral("Line/Start")).toInt(), 7);
    QCOMPARE(after.value(QStringLiteral("Line/Stop_Size")).toInt(), 8);
    // Mid was 0 after the types picked above and is 2 now, so a later type overwrites what an
    // earlier one stored.
    QCOMPARE(after.value(QStringLiteral("Line/Mid")).toInt(), 2);

    // The canvas announcing tool 6 shows the page's flag.
    page->setUseLineDefaults(false);
    window->updateTool(6);
    QVERIFY(!defaults->isChecked());
}

void TestDrawWindow::gallerySelectEndsOnUse()
{
    auto window = makeWindow();
    // Cancelling the gallery dialog must end on the same tool as accepting it, so the page is not
    // left in the selection step. The accepted case is covered by toolTable().
    m_dialogs.result = QDialog::Rejected;
    window->toolAction(QStringLiteral("toolGallerySelect"))->trigger();
    QCOMPARE(pageOf(window.get())->tool(), int(KwFigureType::GalleryUse));
    QCOMPARE(window->toolButton(ToolGroup::Gallery)->defaultAction()->text(),
             QStringLiteral("Use Gallery Image"));
}

// One figure and several differ in three places: the format painter and Ungroup are offered for
// one figure, Group from two on. The rows with nothing selected have to stay empty even if an
// unselected figure is locked or linked.
void TestDrawWindow::enableButtons_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("checked");
    // Letters: R remove links, L lock, B layout (all four), P format painter, F reflections
    // (all four), G group, C change font, U ungroup.
    QTest::newRow("nothing selected") << 0 << false << false << "" << "";
    QTest::newRow("nothing selected, locked figures exist") << 0 << true << true << "" << "";
    QTest::newRow("one figure") << 1 << false << false << "LBPFCU" << "";
    QTest::newRow("one locked figure") << 1 << true << false << "LBPFCU" << "L";
    QTest::newRow("one linked figure") << 1 << false << true << "RLBPFCU" << "";
    QTest::newRow("two figures") << 2 << false << false << "LBFGC" << "";
    QTest::newRow("two, second locked and linked") << 2 << true << true << "RLBFGC" << "L";
}

void TestDrawWindow::enableButtons()
{
    QFETCH(int, selected);
    QFETCH(bool, locked);
    QFETCH(bool, linked);
    QFETCH(QString, enabled);
    QFETCH(QString, checked);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *a = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
    KwFigure *b = addFigure(page, 1, KwVector(200, 0), KwVector(300, 100));
    // With two selected, the state is put on the second figure and the first stays free, so the
    // buttons must look at the whole selection and not just its first member. With none selected,
    // the mark falls on a figure outside the selection.
    KwFigure *marked = selected == 2 ? b : a;
    marked->editStyle()->setLocked(locked);
    if (linked) {
        // Attaches control point 0 to something, which is what makes the figure count as linked
        // and Remove Links available.
        GADDependency dependency;
        dependency.setLevel(8);
        dependency.setParentID1(0);
        marked->setControlPointDependency(0, dependency);
    }
    QList<KwFigure *> selection;
    if (selected >= 1)
        selection.append(a);
    if (selected >= 2)
        selection.append(b);
    page->setSelection(selection); // selectionChanged reaches enableButtons

    const struct
    {
        QChar letter;
        QList<QAction *> actions;
    } groups[] = {
        {'R', {window->secondaryAction(Secondary::RemoveLinks)}},
        {'L', {window->secondaryAction(Secondary::LockFigures)}},
        {'B', {window->secondaryAction(Secondary::LayoutBack), window->secondaryAction(Secondary::LayoutBackward),
               window->secondaryAction(Secondary::LayoutFront), window->secondaryAction(Secondary::LayoutForward)}},
        {'P', {window->secondaryAction(Secondary::FormatPainter)}},
        {'F', {window->secondaryAction(Secondary::ReflectVertical), window->secondaryAction(Secondary::ReflectHorizontal),
               window->secondaryAction(Secondary::ReflectObliqueUp), window->secondaryAction(Secondary::ReflectObliqueDown)}},
        {'G', {window->secondaryAction(Secondary::Group)}},
        {'C', {window->windowAction(KwDraw::Window::ChangeSelectedFonts)}},
        {'U', {window->secondaryAction(Secondary::Ungroup)}},
    };
    for (const auto &group : groups) {
        for (QAction *action : group.actions) {
            // Presence of the letter is the expected state in both directions. For "LBPFCU" the
            // absence of G and R requires Group and Remove Links to be disabled.
            QVERIFY2(action->isEnabled() == enabled.contains(group.letter), qPrintable(action->text()));
        }
    }
    QCOMPARE(window->secondaryAction(Secondary::LockFigures)->isChecked(), checked.contains('L'));
    QVERIFY(!window->secondaryAction(Secondary::FormatPainter)->isChecked());
}

void TestDrawWindow::zoom()
{
    auto window = makeWindow();
    KwDrawPageCollection *collection = window->drawCollection();
    QCOMPARE(window->zoomCombo()->currentText(), QStringLiteral("100%"));
    collection->setCurrentZoom(1.5);
    // The zoom was set on the collection directly, so the combo is told to read it again; the view
    // scale of the page follows the collection as well.
    window->updateZoomCombo();
    QCOMPARE(window->zoomCombo()->currentText(), QStringLiteral("150%"));
    QCOMPARE(window->currentDrawing()->viewScale(), 1.5);

    // The options are synchronised (no service): the zoom becomes the default zoom.
    window->zoomCombo()->setCurrentIndex(window->zoomCombo()->findText(QStringLiteral("200%")));
    QCOMPARE(collection->currentZoom(), 2.0);
    QCOMPARE(QSettings().value(QStringLiteral("Current/Zoom")).toDouble(), 2.0);

    // The collection's signals step through the combo's entries and must stop at both ends. At the
    // last entry, 1000%, a further step up changes nothing and a step down gives 800%; at the
    // first, 10%, a step down stays at 10%.
    const int last = window->zoomCombo()->count() - 1;
    window->zoomCombo()->setCurrentIndex(last);
    emit collection->incZoom();
    QCOMPARE(window->zoomCombo()->currentText(), QStringLiteral("1000%"));
    emit collection->decZoom();
    QCOMPARE(window->zoomCombo()->currentText(), QStringLiteral("800%"));
    window->zoomCombo()->setCurrentIndex(0);
    emit collection->decZoom();
    QCOMPARE(window->zoomCombo()->currentText(), QStringLiteral("10%"));
    QCOMPARE(collection->currentZoom(), 0.1);
}

// The strings read from the bottom of the stack to the top. Send Backward moves b and c down one
// place each, past a, so abcd becomes bcad; Bring Forward moves both past d and gives adbc. Their
// order among themselves is kept in both.
void TestDrawWindow::layoutCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("order"); // after the command, figures a b c d with b c selected
    QTest::newRow("Send to Back") << int(Secondary::LayoutBack) << "bcad";
    QTest::newRow("Send Backward") << int(Secondary::LayoutBackward) << "bcad";
    QTest::newRow("Bring Forward") << int(Secondary::LayoutForward) << "adbc";
    // The first selected figure ends on top.
    QTest::newRow("Bring to Front") << int(Secondary::LayoutFront) << "adcb";
}

void TestDrawWindow::layoutCommands()
{
    QFETCH(int, command);
    QFETCH(QString, order);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QList<KwFigure *> figures;
    for (int i = 0; i < 4; ++i)
        figures.append(addFigure(page, 1, KwVector(i * 10, 0), KwVector(i * 10 + 5, 5)));
    // Names a figure by its place in the list made above, not by its place on the page, so the
    // letters stay with the figures however the page orders them.
    auto orderOf = [&] {
        QString text;
        for (KwFigure *figure : page->figures())
            text.append(QChar('a' + figures.indexOf(figure)));
        return text;
    };
    page->setSelection({figures.at(1), figures.at(2)});
    window->secondaryAction(Secondary(command))->trigger();
    QCOMPARE(orderOf(), order);
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(orderOf(), QStringLiteral("abcd"));
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(orderOf(), order);

    // Nothing selected: the action is disabled and a direct call changes nothing.
    page->setSelection({});
    QVERIFY(!window->secondaryAction(Secondary(command))->isEnabled());
    // Triggering a disabled action does nothing in Qt, so it would not reach the command. The next
    // line therefore calls the handler from the table itself, to check that it also holds back
    // with an empty selection and leaves no undo step.
    const int step = page->undoStack()->currentStep();
    (window.get()->*secondaryRows[command].run)();
    QCOMPARE(orderOf(), order);
    QCOMPARE(page->undoStack()->currentStep(), step);
}

void TestDrawWindow::reflections_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    // The points (0, 0) and (100, 40): mirrored through their centre (50, 20).
    QTest::newRow("vertical") << int(Secondary::ReflectVertical) << QPointF(100, 0) << QPointF(0, 40);
    QTest::newRow("horizontal") << int(Secondary::ReflectHorizontal) << QPointF(0, 40) << QPointF(100, 0);
    // Over y = x, which rises to the right on the screen, an offset (dx, dy) from the centre
    // becomes (-dy, -dx). The point (0, 0) lies at (-50, -20) from (50, 20), which turns into (20,
    // 50) and lands on (70, 70). Over y = -x the offset becomes (dy, dx), giving (-20, -50) and
    // (30, -30).
    QTest::newRow("y = x") << int(Secondary::ReflectObliqueUp) << QPointF(70, 70) << QPointF(30, -30);
    QTest::newRow("y = -x") << int(Secondary::ReflectObliqueDown) << QPointF(30, -30) << QPointF(70, 70);
}

void TestDrawWindow::reflections()
{
    QFETCH(int, command);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *figure = addFigure(page, 1, KwVector(0, 0), KwVector(100, 40));
    page->setSelection({figure});
    window->secondaryAction(Secondary(command))->trigger();
    // Positions are doubles that have gone through arithmetic with the centre, so they are
    // compared with a small tolerance rather than for equality.
    auto near = [](const KwVector &p, const QPointF &q) {
        return qAbs(p.x - q.x()) < 1e-6 && qAbs(p.y - q.y()) < 1e-6;
    };
    QVERIFY(near(figure->controlPoints().position(0), first));
    QVERIFY(near(figure->controlPoints().position(1), second));
    window->action(KwMainWindow::EditUndo)->trigger();
    QVERIFY(near(figure->controlPoints().position(0), QPointF(0, 0)));
    QVERIFY(near(figure->controlPoints().position(1), QPointF(100, 40)));
}

void TestDrawWindow::linksLockAndGroup()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *a = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
    KwFigure *b = addFigure(page, 1, KwVector(200, 0), KwVector(300, 100));
    // An angle mark, linked in the same way as the line a, so that Remove Links can be seen to
    // treat the two differently.
    KwFigure *angle = addFigure(page, 48, KwVector(0, 0), KwVector(50, 50));
    GADDependency dependency;
    dependency.setLevel(8);
    dependency.setParentID1(1);
    a->setControlPointDependency(0, dependency);
    angle->setControlPointDependency(0, dependency);

    // Lock with nothing selected: no figure changes, the selection is still announced.
    QSignalSpy selection(page, &KwDrawPage::selectionChanged);
    // Called directly, because with nothing selected the action is disabled. The announcement
    // matters: it is what brings the buttons up to date after the call.
    window->lockFigures(true);
    QCOMPARE(selection.count(), 1);
    QVERIFY(!a->editData()->isLocked());

    page->setSelection({a, angle});
    QAction *lock = window->secondaryAction(Secondary::LockFigures);
    lock->trigger();
    QVERIFY(a->editData()->isLocked());
    QVERIFY(angle->editData()->isLocked());
    QVERIFY(!b->editData()->isLocked());
    QVERIFY(lock->isChecked());
    lock->trigger();
    QVERIFY(!a->editData()->isLocked());

    QAction *removeLinks = window->secondaryAction(Secondary::RemoveLinks);
    QVERIFY(removeLinks->isEnabled());
    removeLinks->trigger();
    QVERIFY(!a->controlPoints().hasAttachedPoint());
    QVERIFY(angle->controlPoints().hasAttachedPoint()); // angle marks keep their lines
    // Still enabled, because the angle mark in the selection keeps its link. Once a is selected
    // alone, nothing removable is left and the action goes off.
    QVERIFY(removeLinks->isEnabled());
    page->setSelection({a});
    QVERIFY(!removeLinks->isEnabled());

    // Grouping first frees the figures from what they hang on.
    b->setControlPointDependency(1, dependency);
    page->setSelection({a, b});
    window->secondaryAction(Secondary::Group)->trigger();
    QVERIFY(!b->controlPoints().hasAttachedPoint());
}

void TestDrawWindow::switches()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QAction *dynamic = window->secondaryAction(Secondary::UseDynamic);
    QVERIFY(dynamic->isChecked());
    dynamic->trigger();
    QVERIFY(!GADSettings::updateDependencies());
    // Dynamic geometry is remembered between sessions, whereas the automatic points switched
    // further down must leave no key behind.
    QCOMPARE(QSettings().value(QStringLiteral("Global/UpdateDependencies")).toBool(), false);

    QAction *autoPoints = window->secondaryAction(Secondary::AutoPoints);
    autoPoints->trigger();
    QVERIFY(KwDrawSettings::autoPoints);
    QVERIFY(autoPoints->isChecked());
    QVERIFY(!QSettings().contains(QStringLiteral("Global/AutoPointMark")));

    // Called as a method because this switch has no place in a menu or tool bar; its action must
    // still show the state.
    window->interactiveWhiteboard();
    QVERIFY(window->whiteboardMode());
    QVERIFY(window->secondaryAction(Secondary::WhiteBoard)->isChecked());

    KwFigure *figure = addFigure(page, 1, KwVector(0, 0), KwVector(10, 10));
    page->setSelection({figure});
    QAction *painter = window->secondaryAction(Secondary::FormatPainter);
    painter->trigger();
    QVERIFY(page->isFormatPainterActive());
    // The painter takes its format from the figure selected when it is switched on. A second
    // trigger switches it off again.
    QCOMPARE(page->formatSource(), figure);
    QVERIFY(painter->isChecked());
    painter->trigger();
    QVERIFY(!page->isFormatPainterActive());
    QVERIFY(!painter->isChecked());
}

void TestDrawWindow::clipboardCommands()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *a = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
    page->setSelection({a});
    window->action(KwMainWindow::EditCopy)->trigger();
    window->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->figures().size(), 2);
    KwFigure *pasted = page->figures().items().last();
    QVERIFY(pasted != a);
    // One grid step away.
    QCOMPARE(pasted->controlPoints().position(0).x, double(page->grid().size()));
    // The pasted figure becomes the selection, which is why Cut below removes the copy and leaves
    // the original.
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({pasted}));

    window->action(KwMainWindow::EditCut)->trigger();
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({a}));
    // Paste and Cut are separate steps: the first undo brings the cut copy back, the second takes
    // the paste away.
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().size(), 2);
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({a}));
}

void TestDrawWindow::styleWidgets()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());

    // Without a selection the style goes to "Current" and changes no figure.
    KwFigure *a = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
    KwFigure *b = addFigure(page, 1, KwVector(0, 0), KwVector(50, 50));
    const QColor before = a->editData()->pen().color();
    window->lineColorButton()->setColor(QColor(10, 200, 30));
    // Setting a colour on the button in code does not count as a choice, so the signal of a user's
    // pick is sent by hand.
    emit window->lineColorButton()->colorChange();
    QCOMPARE(currentDrawingStyle().lineColor, QColor(10, 200, 30));
    QCOMPARE(QSettings().value(QStringLiteral("Current/LineColor")).value<QColor>(), QColor(10, 200, 30));
    QCOMPARE(a->editData()->pen().color(), before);

    // With a selection: every selected figure, one undo step.
    page->setSelection({a, b});
    window->lineColorButton()->setColor(QColor(200, 0, 0));
    emit window->lineColorButton()->colorChange();
    QCOMPARE(a->editData()->pen().color(), QColor(200, 0, 0));
    QCOMPARE(b->editData()->pen().color(), QColor(200, 0, 0));
    // A single undo must restore both figures; if each figure had a step of its own, one of them
    // would still be red.
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(a->editData()->pen().color(), before);
    QCOMPARE(b->editData()->pen().color(), before);

    const int dash = window->lineStyleCombo()->findData(int(Qt::DashLine));
    // findData() gives -1 if the style is missing, and setting that index would merely empty the
    // combo.
    QVERIFY(dash >= 0);
    window->lineStyleCombo()->setCurrentIndex(dash);
    QCOMPARE(currentDrawingStyle().lineStyle, int(Qt::DashLine));
    QCOMPARE(a->editData()->pen().style(), Qt::DashLine);

    window->fillColorButton()->setColor(QColor(0, 0, 255));
    emit window->fillColorButton()->colorChange();
    QCOMPARE(b->editData()->brush().color(), QColor(0, 0, 255));
}

void TestDrawWindow::opacity()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *a = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
    KwFigure *b = addFigure(page, 1, KwVector(0, 0), KwVector(50, 50));
    // The brushes are set straight on the figures, without undo, so that the steps counted below
    // come from the slider.
    a->editStyle()->setBrush(QBrush(QColor(0, 128, 0)));
    b->editStyle()->setBrush(QBrush(QColor(0, 0, 128)));
    currentDrawingStyle().fillColor = QColor(255, 0, 0);

    const int stepBefore = page->undoStack()->currentStep();
    window->fillOpacitySlider()->setValue(100);
    // The slider's value is the alpha from 0 to 255, not a percentage: 100 turns opaque red into
    // (255, 0, 0, 100). With nothing selected it reaches the current style and the settings, but
    // neither a figure nor the undo stack.
    QCOMPARE(QSettings().value(QStringLiteral("Current/FillColor")).value<QColor>(), QColor(255, 0, 0, 100));
    QCOMPARE(a->editData()->brush().color().alpha(), 255);
    QCOMPARE(page->undoStack()->currentStep(), stepBefore);

    page->setSelection({a, b});
    window->fillOpacitySlider()->setValue(40);
    // The figures keep their own colours and just the alpha is replaced, so green stays green and
    // blue stays blue at 40. Applying the current fill colour instead would have made both red.
    QCOMPARE(a->editData()->brush().color(), QColor(0, 128, 0, 40));
    QCOMPARE(b->editData()->brush().color(), QColor(0, 0, 128, 40));
    QCOMPARE(currentDrawingStyle().fillColor.alpha(), 40);
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(a->editData()->brush().color().alpha(), 255);
    QCOMPARE(b->editData()->brush().color().alpha(), 255);
}

void TestDrawWindow::transientToolbars()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *a = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
    a->editStyle()->setBrush(QBrush(QColor(0, 128, 0)));
    page->setSelection({a});
    currentDrawingStyle().fillColor = QColor(20, 40, 60, 100);
    currentDrawingStyle().lineStyle = int(Qt::DotLine);
    currentDrawingStyle().thickness = QStringLiteral("2pt");
    // Filling the widgets from the current style must not be taken for input by the user. Figure a
    // is selected on purpose: if the widgets' signals got through, its green brush would change
    // and an undo step would appear.
    window->updateTransientToolbars();
    // The colour is split between two widgets: the button shows it opaque and the slider holds the
    // alpha of 100.
    QCOMPARE(window->fillColorButton()->color(), QColor(20, 40, 60, 255));
    QCOMPARE(window->fillOpacitySlider()->value(), 100);
    QCOMPARE(window->lineStyleCombo()->currentData().toInt(), int(Qt::DotLine));
    QCOMPARE(window->lineWidthCombo()->currentText(), QStringLiteral("2pt"));
    QCOMPARE(a->editData()->brush().color(), QColor(0, 128, 0));
    QCOMPARE(page->undoStack()->currentStep(), 0);

    // A style no entry carries leaves the combo without a current entry.
    currentDrawingStyle().lineStyle = 77;
    window->updateTransientToolbars();
    QCOMPARE(window->lineStyleCombo()->currentIndex(), -1);

    // The flood-fill tool has no opacity; the next style update after another tool has.
    window->toolAction(QStringLiteral("toolFloodFill"))->trigger();
    QVERIFY(!window->fillOpacitySlider()->isEnabled());
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    QVERIFY(window->fillOpacitySlider()->isEnabled());
    // Neither has a selected click region.
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    // Type 53 is the click region, one of the families registered in initTestCase().
    KwFigure *region = addFigure(page, 53, KwVector(0, 0), KwVector(10, 10));
    page->setSelection({region});
    window->updateTransientToolbars();
    QVERIFY(!window->fillOpacitySlider()->isEnabled());
}

void TestDrawWindow::editorPanels()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawPageCollection *collection = window->drawCollection();
    QToolBar *graphs = window->graphsToolBar();
    // The editors are made and placed on their tool bars when a bar is first shown.
    QVERIFY(!window->findChild<KwTextEditor *>());
    QVERIFY(!window->findChild<KwAnnotationMiniToolbar *>());
    QVERIFY(!window->findChild<KwConstantController *>());

    // The film strip hidden before the editor stays hidden after it.
    QVERIFY(!graphs->isVisible());
    emit collection->showTextEditor();
    QVERIFY(window->textEditorToolbar()->isVisible());
    QCOMPARE(window->textEditorToolbar()->findChildren<KwTextEditor *>().size(), 1);
    emit collection->hideTextEditor();
    QVERIFY(!window->textEditorToolbar()->isVisible());
    QVERIFY(!graphs->isVisible());

    // The strip gives way to the text editor and comes back afterwards, but just if it was shown
    // before. The case above started with it hidden, this one with it visible.
    window->showFilmStrip();
    emit collection->showTextEditor();
    QVERIFY(!graphs->isVisible());
    emit collection->hideTextEditor();
    QVERIFY(graphs->isVisible());

    emit collection->showAnnotationToolbar();
    QVERIFY(window->annotationToolbar()->isVisible());
    emit collection->hideAnnotationToolbar();
    QVERIFY(!window->annotationToolbar()->isVisible());
    emit collection->showGraphEditor();
    QVERIFY(window->graphEditorToolbar()->isVisible());
    emit collection->hideGraphEditor();
    QVERIFY(!window->graphEditorToolbar()->isVisible());

    // Shown again, each bar keeps its one editor.
    for (int round = 0; round < 2; ++round) {
        emit collection->showTextEditor();
        emit collection->showAnnotationToolbar();
        emit collection->showGraphEditor();
        QVERIFY(window->textEditorToolbar()->isVisible());
        emit collection->hideTextEditor();
        emit collection->hideAnnotationToolbar();
        emit collection->hideGraphEditor();
    }
    QCOMPARE(window->textEditorToolbar()->findChildren<KwTextEditor *>().size(), 1);
    QCOMPARE(window->annotationToolbar()->findChildren<KwAnnotationMiniToolbar *>().size(), 1);
    QCOMPARE(window->graphEditorToolbar()->findChildren<KwConstantController *>().size(), 1);
    // The count per bar would miss a second editor created elsewhere in the window, so the window
    // is searched as a whole too.
    QCOMPARE(window->findChildren<KwTextEditor *>().size(), 1);
    QCOMPARE(window->findChildren<KwConstantController *>().size(), 1);
}

// The page and the collection do not touch the frame themselves: they emit signals, and the window
// passes the text to the status bar and the cursor to the scroll area.
void TestDrawWindow::statusAndCursor()
{
    auto window = makeWindow();
    emit window->currentDrawing()->showStatus(QStringLiteral("Click the second point"), 0);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Click the second point"));
    emit window->drawCollection()->changeCursor(int(Qt::CrossCursor));
    QCOMPARE(window->scrollArea()->cursor().shape(), Qt::CrossCursor);
}

void TestDrawWindow::quickReferences()
{
    auto window = makeWindow();
    QList<QUrl> opened;
    // Takes the place of the desktop's browser. It notes the address and returns true to say the
    // link was handled.
    KwUrlOpener::setHandler([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // They live on the service's server: without its address nothing is opened, and a
    // message says why.
    m_dialogs.messages.clear();
    window->windowAction(KwDraw::Window::QuickRefGraph)->trigger();
    QVERIFY(opened.isEmpty());
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages.first().startsWith("The quick reference is not installed"),
             qPrintable(m_dialogs.messages.first()));
    // The window already exists at this point, so the address has to be read when the command runs
    // and not once at start-up.
    QSettings().setValue(QStringLiteral("Services/baseAddress"), QStringLiteral("norvane.com"));
    window->windowAction(KwDraw::Window::QuickRefEquation)->trigger();
    window->windowAction(KwDraw::Window::QuickRefGraph)->trigger();
    window->windowAction(KwDraw::Window::QuickRefStatistics)->trigger();
    QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("https://norvane.com/downloads/KwE_QR.pdf")),
                                  QUrl(QStringLiteral("https://norvane.com/downloads/KwG_QR.pdf")),
                                  QUrl(QStringLiteral("https://norvane.com/downloads/KwS_QR.pdf"))}));
}

void TestDrawWindow::defaultFonts_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("changeSize");
    QTest::addColumn<double>("existingPoints"); // for "Line/Font"; missing keys take 12
    QTest::addColumn<double>("expectedExisting");
    QTest::addColumn<double>("expectedMissing");
    QTest::newRow("size kept") << "30" << false << 9.0 << 9.0 << 12.0;
    QTest::newRow("plain number is points") << "14" << true << 9.0 << 14.0 << 14.0;
    // A size with a unit is converted to points: 5 mm / 25.4 * 72 = 14.1732. In the row before, a
    // bare number is taken as points already.
    QTest::newRow("millimetres") << "5mm" << true << 9.0 << 14.1732 << 14.1732;
    // Text that is no size behaves like an unchanged size: a stored font keeps its 9 points and a
    // missing one gets 12, while the family is still replaced.
    QTest::newRow("unreadable size keeps the size") << "big" << true << 9.0 << 9.0 << 12.0;
}

void TestDrawWindow::defaultFonts()
{
    QFETCH(QString, size);
    QFETCH(bool, changeSize);
    QFETCH(double, existingPoints);
    QFETCH(double, expectedExisting);
    QFETCH(double, expectedMissing);
    auto window = makeWindow();
    {
        // The inner scope ends this QSettings object before the window works on the same keys.
        QSettings settings;
        QFont existing(QStringLiteral("DejaVu Sans"));
        existing.setPointSizeF(existingPoints);
        // Bold is set to show that a stored font is modified and not replaced: the family changes,
        // the weight has to survive.
        existing.setBold(true);
        settings.setValue(QStringLiteral("Line/Font"), existing);
    }
    // The last argument leaves the colour out, so the black passed here must not be stored. The
    // loop at the end looks for keys ending in "Color" to prove it.
    window->_changeDefaultFonts(QStringLiteral("DejaVu Serif"), size, QColor(Qt::black), changeSize,
                                false);
    QSettings settings;
    const QStringList keys = KwDraw::defaultFontKeys();
    // A fixed count, so that a font key added to the program or dropped from it has to be
    // acknowledged here.
    QCOMPARE(keys.size(), 60);
    for (const QString &key : keys) {
        QVERIFY2(settings.contains(key), qPrintable(key));
        const QFont font = settings.value(key).value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
        const double expected = key == QLatin1String("Line/Font") ? expectedExisting : expectedMissing;
        QVERIFY2(qAbs(font.pointSizeF() - expected) < 0.01,
                 qPrintable(key + QStringLiteral(" %1").arg(font.pointSizeF())));
    }
    QVERIFY(settings.value(QStringLiteral("Line/Font")).value<QFont>().bold());
    for (const QString &key : settings.allKeys())
        QVERIFY2(!key.endsWith(QLatin1String("Color")), qPrintable(key));
}

void TestDrawWindow::changeDefaultFontsDialog()
{
    auto window = makeWindow();
    QString title;
    m_dialogs.onExec = [&title](QDialog *dialog) {
        title = dialog->windowTitle();
        auto *fonts = static_cast<KwChangeFontProperties *>(dialog);
        // The size field is locked until its check box is clicked, so changing the family alone
        // cannot alter sizes by accident. QVERIFY in this hook leaves just the hook on failure,
        // but the failure is still recorded for the test.
        QVERIFY(!fonts->fontSizeBox()->isEnabled());
        fonts->fontNameBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono")));
        QTest::mouseClick(fonts->modifySizeBox(), Qt::LeftButton);
        QVERIFY(fonts->fontSizeBox()->isEnabled());
        fonts->fontSizeBox()->setEditText(QStringLiteral("20"));
    };
    window->windowAction(KwDraw::Window::ChangeDefaultFonts)->trigger();
    QCOMPARE(title, QStringLiteral("Change All Default Fonts"));
    const QFont font = QSettings().value(QStringLiteral("KwS-y/ScaleFont")).value<QFont>();
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(font.pointSizeF(), 20.0);

    // Cancelled: nothing written.
    QSettings().clear();
    m_dialogs.result = QDialog::Rejected;
    window->windowAction(KwDraw::Window::ChangeDefaultFonts)->trigger();
    QVERIFY(QSettings().allKeys().filter(QStringLiteral("Font")).isEmpty());
}

void TestDrawWindow::selectedFonts()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QList<KwFigure *> figures;
    for (int i = 0; i < 3; ++i)
        figures.append(addFigure(page, 23, KwVector(i * 100, 0), KwVector(i * 100 + 50, 50)));
    // The first figure gets a size that differs from the 9 points of the others, so the size
    // preset in the dialog shows which figure it was taken from.
    figures.at(0)->setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    page->setSelection(figures);
    QAction *command = window->windowAction(KwDraw::Window::ChangeSelectedFonts);
    QVERIFY(command->isEnabled());

    QString presetSize;
    m_dialogs.onExec = [&presetSize](QDialog *dialog) {
        auto *fonts = static_cast<KwChangeFontProperties *>(dialog);
        presetSize = fonts->fontSizeText();
        fonts->fontNameBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        fonts->modifySizeBox()->setChecked(true);
        // Called by hand because setChecked() does not emit clicked(), unlike the mouse click used
        // in changeDefaultFontsDialog().
        fonts->modify();
        fonts->fontSizeBox()->setEditText(QStringLiteral("16"));
    };
    command->trigger();
    QCOMPARE(presetSize, QStringLiteral("11")); // the first selected figure's size
    for (KwFigure *figure : figures) {
        QCOMPARE(figure->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(figure->font().pointSizeF(), 16.0);
    }
    // One step covers the whole selection: the three figures return to their old fonts together.
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(figures.at(0)->font().pointSize(), 11);
    for (KwFigure *figure : figures)
        QCOMPARE(figure->font().family(), QStringLiteral("DejaVu Sans"));

    // Cancelled: no figure changes and no undo step is left behind.
    const int step = page->undoStack()->currentStep();
    // The hook still runs and edits the fields, so the window must drop those edits and discard
    // any undo record it prepared before showing the dialog.
    m_dialogs.result = QDialog::Rejected;
    command->trigger();
    QCOMPARE(page->undoStack()->currentStep(), step);
    QCOMPARE(figures.at(1)->font().family(), QStringLiteral("DejaVu Sans"));

    // Nothing selected: no dialog at all.
    page->setSelection({});
    m_dialogs.execs = 0;
    window->changeSelectedFonts();
    QCOMPARE(m_dialogs.execs, 0);
}

void TestDrawWindow::galleryLoadRunsOnceAndIsJoined()
{
    auto window = makeWindow();
    auto *collection = qobject_cast<KwDrawCollection *>(window->drawCollection());
    // Start-up has already begun a load with the window's own loader, so the test has to put in a
    // new one to count from zero.
    QVERIFY(collection->is3DGalleryLoadStarted());
    auto loader = std::make_unique<CountingLoader>();
    // The collection takes ownership in the next line, so a plain pointer is kept for reading the
    // counters. It is valid as long as the collection holds this loader.
    CountingLoader *counting = loader.get();
    collection->set3DGalleryLoader(std::move(loader));
    collection->start3DGalleryLoad();
    collection->start3DGalleryLoad();
    // Choosing the 3-D tool waits for the background load; it does not load again. (The
    // tool's own slot: its action stays disabled until the 3-D figures exist.)
    window->choose3DObjectTool(KwFigureType::Object3D);
    // The test itself does not wait, and the load takes at least 50 ms. That it is finished here
    // means that choosing the tool waited for the background work.
    QVERIFY(counting->finished);
    QCOMPARE(counting->loads.load(), 1);
    window->choose3DObjectTool(KwFigureType::Object3D);
    QCOMPARE(counting->loads.load(), 1);
    QCOMPARE(pageOf(window.get())->tool(), int(KwFigureType::Object3D));
}

KW_TEST_MAIN(TestDrawWindow)
#include "tst_drawwindow.moc"
