/*
 * Drives the equation program's main window as a user would, with simulated keys, mouse clicks and
 * menu triggers, and checks the result in the entry's text, the clipboard, saved files, settings
 * and rendered pixels. The tests build their own windows through start() or startTyping(), while
 * message boxes, file dialogs and modal dialogs go to one shared RecordingDialogs object that
 * answers at once. A test therefore has to queue its answers or set its dialog hook before it
 * triggers the action that asks. Settings and the clipboard outlive a window, so init() empties
 * them, along with the recorded dialogs, before each test function and data row. Functions ending
 * in _data supply the rows that the test of the same name fetches.
 */
#include "kwkatex.h"
#include "kwtest.h"
#include "kwtestequations.h"
#include "kwtestwizard.h"

#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwequationwindow.h"
#include "equation/options/kweoptions.h"
#include "shell/properties/kwtreeproperties.h"
#include "foundation/image/kwimageid.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/preferences/kwgeneralpreferencespage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtGui/QClipboard>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWizard>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
// Answers every message without a person and keeps what it was asked.
class RecordingDialogs : public KwDialogs
{
public:
    // Title and text are joined as one string, so a title "Kw Equation" with the text "Cannot
    // write file x" is kept as "Kw Equation: Cannot write file x", the form unwritableFile()
    // compares. The unnamed parameters are dropped, so a test can check only the words and not the
    // icon or the buttons offered.
    int message(QWidget *, Icon, const QString &title, const QString &text, int, int defaultButton) override
    {
        // Stored before the hook runs, so that a hook looking at the list already finds the
        // message it is called for.
        messages << title + QStringLiteral(": ") + text;
        // An empty std::function throws when called, so the hook is tested first; most tests leave
        // it unset.
        if (onMessage)
            onMessage();
        // Zero and above count as a chosen button and only a negative value falls back to the
        // default. The answer is not used up: it holds for each later message until a test or
        // init() sets it again.
        return answer >= 0 ? answer : defaultButton;
    }
    // Takes the next name from the front of the queue. With nothing queued it returns a null
    // string, which is also what a file dialog gives when the user cancels.
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        // Noted even when no name is queued, so a test can tell a dialog that was cancelled from
        // one that was not opened.
        fileDialogs << QStringLiteral("open");
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    // Shares its queue with openFileName(), so names must be queued in the order the dialogs will
    // appear: for a save followed by an open, the name to save under comes first. The pointer
    // parameter is not written to.
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        fileDialogs << QStringLiteral("save");
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    // With no hook set the result is 0, the value of QDialog::Rejected, so a modal dialog that a
    // test did not expect counts as cancelled and cannot block the run waiting for a person.
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : 0; }
    // The hook has to show the dialog itself, work its controls and return the result. Hooks
    // mostly capture the running test's locals by reference, so they must not be called once that
    // test has returned; init() drops any that is left.
    std::function<int(QDialog *)> onExec; // drives a modal dialog the window opens
    QStringList messages;
    // One word for each call, "open" or "save", in the order of the calls. An empty list proves
    // that no file dialog came up.
    QStringList fileDialogs;
    // Used up one name at a time by both kinds of file dialog.
    QStringList fileNames;
    int answer = -1; // every message box returns this button; -1: its default
    std::function<void()> onMessage; // runs while a message is shown
};

// The entry of the window's Copy As menu with this text, or null.
QAction *copyAsEntry(KwEquationWindow *window, const QString &text)
{
    // The whole text has to match, so "Copy As LaTeX" does not find "Copy As LaTeX (Simple)".
    for (QAction *action : window->copyAsMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    // Callers have to test for null before they trigger the entry; most do so with QVERIFY, which
    // then fails the row instead of crashing.
    return nullptr;
}

// Turns a menu or toolbar into a list that can be compared in one go: a visible New, a separator,
// a hidden Close and a visible Exit become "New", "-", "Exit". Disabled actions stay in the list,
// since only visibility is looked at.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (QAction *action : actions) {
        // Stands before the separator test, so a hidden separator leaves no dash either.
        if (!action->isVisible())
            continue;
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return result;
}

// Writes to the store named by the organization and application set in initTestCase(), the same
// one the window reads. Call it before start(), because the tests expect the values to take effect
// as the window starts. Keys that are not given keep their values.
void setSettings(const QVariantMap &values)
{
    QSettings settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    // Writes the values out now instead of leaving them to the event loop, so that a window
    // started next finds them.
    settings.sync();
}

// An entry holds its text as HTML with fonts and sizes. Passing it through a QTextEdit leaves only
// the characters, so a test can compare them with what was typed whatever the format; paragraphs
// come out parted by a newline, as in "x^2\ny".
QString plainOf(const QString &html)
{
    QTextEdit edit;
    edit.setHtml(html);
    return edit.toPlainText();
}

// Holds a fraction, a root and a power at once, so a change of layout or font shows clearly in its
// measured size.
const QString quadratic = QStringLiteral("x=(-b+-sqrt(b^2-4ac))/(2a)");

// The page of the Equation Options tree listed under title, chosen with the mouse.
QWidget *showOptionsPage(KwTreeProperties *tree, const QString &title)
{
    // Exactly one item has to carry the title. With none or several the result is null, which
    // clickIndicator(), chooseWithKeys() and the lookups in the tests take as "no page" and pass
    // over.
    const QList<QListWidgetItem *> items = tree->tree()->findItems(title, Qt::MatchExactly);
    if (items.size() != 1)
        return nullptr;
    // An item view gets its mouse events on the viewport, and visualItemRect() is in the
    // viewport's coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(tree->tree()->viewport(), Qt::LeftButton, {},
                      tree->tree()->visualItemRect(items.first()).center());
    // Read after the click, so the page returned is the one the click really brought up and not
    // one looked up by its title.
    return tree->currentPage();
}

// On the indicator, where a stretched box or radio button takes clicks.
void clickIndicator(QWidget *page, const char *name)
{
    // A click without a position goes to the widget's centre, which in a wide box may lie beyond
    // the label. Seven pixels from the left edge at half height falls on the indicator. With a
    // null page or an unknown name nothing is clicked, so the caller has to check the resulting
    // option.
    if (auto *button = page ? page->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

// Steps a drop-down list with the arrow keys to the item carrying data; false when
// the list has none.
bool chooseWithKeys(QWidget *page, const char *name, const QString &data)
{
    // Goes through the keyboard instead of setCurrentIndex(), so the list has to react as it does
    // for a user.
    auto *list = page ? page->findChild<QComboBox *>(QLatin1String(name)) : nullptr;
    // Also keeps the second loop below finite: Down does nothing on the last item, so stepping
    // towards data the list does not hold would go on for ever.
    if (!list || list->findData(data) < 0)
        return false;
    list->setFocus();
    // Starts from the first item, whichever was current, so that stepping down passes every item.
    // With the wanted data at index 2 and index 4 current, that makes four steps up and two down.
    while (list->currentIndex() > 0)
        QTest::keyClick(list, Qt::Key_Up);
    while (list->currentData().toString() != data)
        QTest::keyClick(list, Qt::Key_Down);
    return true;
}
} // namespace

// Qt Test runs the private slots as tests in the order they are declared, apart from
// initTestCase(), which runs once at the start, init(), which runs before each function and row,
// and the _data slots. start() and startTyping() are plain private methods, so they are not run as
// tests. Each test owns its windows through unique_ptr, and a window is destroyed when its scope
// ends, which several tests rely on to write something first and read it back later.
class TestEquationWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwEquationWindow> start(const QStringList &arguments = {})
    {
        // The caller owns the window, and its destruction ends that run of the program as far as
        // the test is concerned.
        auto window = std::make_unique<KwEquationWindow>();
        // The program's name goes first, as in argv, so {"OLENEW", "hand"} is passed on as
        // {"KwEquation6", "OLENEW", "hand"}. The list has to be set before startUp(), which comes
        // next and acts on it.
        window->setArguments(QStringList {QStringLiteral("KwEquation6")} + arguments);
        window->startUp();
        // A fixed size keeps the toolbar rows and the grabbed pictures independent of the
        // platform's default window size.
        window->resize(1000, 700);
        // Only asks for the window to be shown. Tests that depend on its geometry or on mouse
        // positions wait for qWaitForWindowExposed() themselves.
        window->show();
        return window;
    }

    // The window started and active, with the keys going to its text bar; null when it
    // never became active.
    std::unique_ptr<KwEquationWindow> startTyping()
    {
        // Needed by tests that press shortcuts such as Ctrl+Z or ask which widget has the focus:
        // Qt matches shortcuts and reports a focus widget only for the active window. Tests that
        // just send characters to a widget can do with start().
        auto window = start();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        QApplication::setActiveWindow(window.get());
        // Returning null lets the caller's QVERIFY(window) fail the test cleanly where the
        // platform does not activate windows.
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        // Set once the window is active, so that the bar holds the keyboard focus at the moment
        // the test takes over.
        window->textBar()->textEdit()->setFocus();
        return window;
    }

    // Its address is handed to KwDialogs::setInstance(), so it has to outlive every window. As a
    // member of the test object it lasts for the whole run, and its contents pass from test to
    // test unless init() clears them.
    RecordingDialogs m_dialogs;

private slots:
    void initTestCase()
    {
        // The names the window's start-up gives the settings.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        // A QSettings made without arguments looks up its store by these two names, so they must
        // equal the window's own or the tests would read and clear a different store.
        QCoreApplication::setApplicationName(QStringLiteral("Kw Equation 6"));
        // Installed before the first window exists, so that no dialog of a start-up can reach the
        // screen.
        KwDialogs::setInstance(&m_dialogs);
    }

    // Runs before each data row as well as before each test function, so no row sees the settings,
    // the answers or the clipboard of the one before.
    void init()
    {
        QSettings settings;
        // Removes every key, which puts toolbar places, the recent files and the default
        // connection back to what the program does without settings.
        settings.clear();
        settings.sync();
        m_dialogs.messages.clear();
        m_dialogs.fileDialogs.clear();
        m_dialogs.fileNames.clear();
        // A value left over from an earlier test would silently press that button in the next
        // one's message boxes.
        m_dialogs.answer = -1;
        m_dialogs.onMessage = nullptr;
        // Hooks of earlier tests refer to locals that no longer exist, so a call through one that
        // stayed behind would read dead memory.
        m_dialogs.onExec = nullptr;
        // A changed entry dropped by a window goes to the clipboard, which a later
        // window would read back at its start.
        QGuiApplication::clipboard()->clear();
    }

    // Looks at the layout twice: toolBarBreak() says that a bar is set to begin a new row, and the
    // tops of the three bars show that the layout did put them one below the other.
    void barsOnTheirOwnRows()
    {
        auto window = start();
        // The bars get their final geometry when the window is laid out on screen; read earlier,
        // the tops compared below would mean nothing.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->objectName(), QStringLiteral("KwEquation5Class"));
        QCOMPARE(window->toolBarArea(window->buttonBarToolBar()), Qt::TopToolBarArea);
        QCOMPARE(window->toolBarArea(window->textBarToolBar()), Qt::TopToolBarArea);
        QVERIFY(window->toolBarBreak(window->buttonBarToolBar()));
        QVERIFY(window->toolBarBreak(window->textBarToolBar()));
        const int manage = window->manageToolBar()->geometry().top();
        const int buttons = window->buttonBarToolBar()->geometry().top();
        const int text = window->textBarToolBar()->geometry().top();
        // Strictly smaller, so two bars sharing a row, and with it the same top, fail. The message
        // prints the three positions.
        QVERIFY2(manage < buttons && buttons < text,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(manage).arg(buttons).arg(text)));
        QVERIFY(!window->buttonBarToolBar()->isFloatable());
        QVERIFY(!window->manageToolBar()->isMovable());
        QCOMPARE(window->manageToolBar()->iconSize(), QSize(32, 32));
        // A fresh window holds one entry from the start, which is why tests can type at once
        // without making a new one.
        QCOMPARE(window->collection()->count(), 1);
        QVERIFY(window->scrollArea());
    }

    // Moves one bar in a first window and expects a second window to show it there, with the
    // settings as the only link between the two.
    void barAreasSavedAndRestored()
    {
        {
            auto window = start();
            // The bar is already in the window, so adding it again moves it from the top to the
            // left.
            window->addToolBar(Qt::LeftToolBarArea, window->textBarToolBar());
        }
        // The scope above has closed and the first window is destroyed, so the places must have
        // been stored by now.
        QSettings settings;
        // The stored numbers are the values of Qt::ToolBarArea: 1 for the left side, 4 for the
        // top. The button bar was not moved and so has 4.
        QCOMPARE(settings.value(QStringLiteral("TextBar Location")).toInt(), 1);
        QCOMPARE(settings.value(QStringLiteral("ButtonBar Location")).toInt(), 4);
        auto window = start();
        QCOMPARE(window->toolBarArea(window->textBarToolBar()), Qt::LeftToolBarArea);
        QCOMPARE(window->toolBarArea(window->buttonBarToolBar()), Qt::TopToolBarArea);
    }

    // The rows differ in how the list begins and whether it offers a connection: a normal window
    // starts with Create New Graphic and has "Connect with file...", while a window started for an
    // inserted object starts with Save and has no connection entry.
    void manageToolBar_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("entries");
        // The stretch that both rows have in common, with the separators written as texts() writes
        // them.
        const QStringList tail = {"-", "Evaluate Selection (Ctrl+E)", "Degrees/Radians", "-"};
        QTest::newRow("normal")
            << QStringList()
            << QStringList {"Create New Graphic", "Print", "Cut", "Copy", "Copy As LaTeX", "Paste"}
                    + tail
                    + QStringList {"Connect with file...", "Copy Equation and Return",
                                   "Return without Update", "-", "About Kw Equation..."};
        QTest::newRow("inserted object")
            << QStringList {"OLENEW", "hand"}
            << QStringList {"Save", "Print", "Cut", "Copy", "Copy As LaTeX", "Paste"} + tail
                    + QStringList {"Copy Equation and Return", "Return without Update", "-",
                                   "About Kw Equation..."};
    }

    // Compares the whole visible toolbar, so an entry added, moved or hidden shows up here as well
    // as one that is missing.
    void manageToolBar()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, entries);
        auto window = start(arguments);
        QCOMPARE(texts(window->manageToolBar()->actions()), entries);
        // Only a normal window offers the connection, so the row for the inserted object stops
        // after the comparison above.
        if (window->mode() == KwMainWindow::Normal) {
            // With no target there is nothing to break off, so the action starts disabled.
            QVERIFY(!window->action(KwMainWindow::ConnectBreak)->isEnabled());
            // Target 9 is LaTeX, as the rows of defaultConnect() show. The toolbar is refreshed
            // after the target is set, and the break action is expected to be enabled once both
            // have been done.
            window->setConnectionTarget(9);
            window->refreshToolBarForTarget();
            QVERIFY(window->action(KwMainWindow::ConnectBreak)->isEnabled());
            // A null QIcon has the cache key 0, so this asks that the connection button still has
            // an icon after the refresh.
            QCOMPARE(window->action(KwMainWindow::ConnectExternal)->icon().cacheKey() != 0, true);
        }
    }

    // Pairs a stored number with the text the connection action should show. The invalid QVariant
    // of the first row stands for a setting that does not exist, and 5 is a number without a
    // target of its own, which comes out like 1, as Word.
    void defaultConnect_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QVariant() << "Connect with file...";
        QTest::newRow("Word") << QVariant(1) << "Target Word";
        QTest::newRow("LaTeX") << QVariant(9) << "Target LaTeX";
        QTest::newRow("OneNote") << QVariant(6) << "Target OneNote";
        QTest::newRow("unused 5") << QVariant(5) << "Target Word";
    }

    void defaultConnect()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        // Leaves the store untouched for the row without a value, so that a missing key is tested
        // and not one holding an empty value.
        if (stored.isValid())
            setSettings({{QStringLiteral("defaultConnect"), stored}});
        auto window = start();
        QAction *connection = window->action(KwMainWindow::ConnectExternal);
        QCOMPARE(connection->text(), text);
        // The action has to carry the very menu the window hands out, not a second one with the
        // same entries.
        QCOMPARE(connection->menu(), window->connectMenu());
        // Whatever the default, the menu offers the same seven targets in the same order; only the
        // action's own text follows the setting.
        QCOMPARE(texts(window->connectMenu()->actions()),
                 (QStringList {"Target Word", "Target PowerPoint", "Target OneNote",
                               "Target LibreOffice/OpenOffice", "Target MathML", "Target LaTeX",
                               "No Specific Target"}));
    }

    // Checks the parts of the menus that are fixed and leaves the rest open: the start of File,
    // neighbours in Edit, all of Copy As and the end of Tools.
    void menus()
    {
        auto window = start();
        QCOMPARE(texts(window->fileMenu()->actions()).mid(0, 4),
                 (QStringList {"New", "Open...", "Close", "Save"}));
        const QStringList edit = texts(window->editMenu()->actions());
        // Has to come before the neighbour check: indexOf() gives -1 for a missing entry, and -1 +
        // 1 = 0 would agree with a Cut standing first in the menu.
        QVERIFY(edit.indexOf("Copy As LaTeX") >= 0);
        QCOMPARE(edit.indexOf("Copy As LaTeX") + 1, edit.indexOf("Cut"));
        QCOMPARE(edit.indexOf("Evaluate Selection (Ctrl+E)") + 1, edit.indexOf("Paste"));
        QVERIFY(edit.contains("Copy Equation and Return"));
        QVERIFY(edit.contains("Copy Equation As A Data URL and Return"));
        QCOMPARE(texts(window->copyAsMenu()->actions()),
                 (QStringList {"Copy As LaTeX", "Copy As LaTeX (Simple)", "Copy As Moodle LaTeX",
                               "Copy As MathML", "Copy As LibreOffice/OpenOffice Equation",
                               "Copy As Microsoft Office Equation"}));
        QCOMPARE(window->copyAsAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
        const QStringList tools = texts(window->toolsMenu()->actions());
        // The last eight entries are the separator and the seven targets, so whatever stands above
        // them in the menu does not affect the comparison.
        QCOMPARE(tools.mid(tools.size() - 8),
                 (QStringList {"-", "Target Word", "Target PowerPoint", "Target OneNote",
                               "Target LibreOffice/OpenOffice", "Target MathML", "Target LaTeX",
                               "No Specific Target"}));
        QVERIFY(!tools.contains("Convert OLE Graphics in Word Document"));
        QVERIFY(!tools.contains("Connect with file..."));
        QVERIFY(!tools.contains("Open Containing Folder"));
    }

    // A Copy As entry becomes the default and copies; the Copy As action (Ctrl+G) repeats it.
    void copyAsRemembersTheFormat()
    {
        auto window = start();
        // Sets the text directly, since this test is about the choice of format and not about
        // typing.
        window->equationCollection()->textEdit()->setPlainText(QStringLiteral("x=1"));
        QAction *simple = copyAsEntry(window.get(), QLatin1String("Copy As LaTeX (Simple)"));
        QVERIFY(simple && simple->isEnabled());
        simple->trigger();
        QClipboard *clipboard = QApplication::clipboard();
        const QString unwrapped = clipboard->text();
        // Seeing no "begin" in the text tells the simple form from one that wraps the equation in
        // an environment.
        QVERIFY2(!unwrapped.isEmpty() && !unwrapped.contains(QStringLiteral("begin")),
                 qPrintable(unwrapped));
        // The entry used last becomes the menu's default, and the action takes over its text, so
        // the user can see what Ctrl+G will do.
        QCOMPARE(window->copyAsMenu()->defaultAction(), simple);
        QCOMPARE(window->copyAsAction()->text(), QStringLiteral("Copy As LaTeX (Simple)"));
        // Without this the text of the first copy would still be there, and the comparison below
        // would pass even if the action did nothing.
        clipboard->clear();
        window->copyAsAction()->trigger();
        QCOMPARE(clipboard->text(), unwrapped);
    }

    // What is typed, copied in each form the Copy As menu offers, is written as the page
    // shows it: a power typed after a subscript stands on the subscript's base (x with 1
    // below and 2 above), and two equations parted by a tab mark keep a gap between them
    // instead of running into x = 1y = 2.
    void copyAsWritesWhatThePageShows_data()
    {
        // Each row gives the keys, the Copy As entry, the clipboard format to read, a piece the
        // copy has to contain and pieces it must not contain.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("absent");
        // The doubled backslash is one character, so six keys are typed: x, \, (, 1, ) and 2. The
        // 2 follows the closed subscript directly, and the copy has to hang it on x together with
        // the 1.
        const QString power = QStringLiteral("x\\(1)2");
        // A power on an empty base beside the subscript.
        const QStringList loosePower {"{}^", "<mml:msup>", "<m:sSup>"};
        QTest::newRow("power after subscript, LaTeX") << power << "Copy As LaTeX" << "text/plain" << "{x}_{1}^{2}"
                                                      << loosePower;
        QTest::newRow("power after subscript, simple LaTeX") << power << "Copy As LaTeX (Simple)" << "text/plain"
                                                             << "{x}_{1}^{2}" << loosePower;
        QTest::newRow("power after subscript, StarMath") << power << "Copy As LibreOffice/OpenOffice Equation"
                                                         << "text/plain" << "{x}_{1}^{2}" << loosePower;
        QTest::newRow("power after subscript, MathML") << power << "Copy As MathML" << "text/plain"
                                                       << "<mml:msubsup><mml:mi>x</mml:mi>" << loosePower;
        // Office Math is looked for in the clipboard's HTML, where its elements are embedded,
        // while the other formats are read as plain text.
        QTest::newRow("power after subscript, Office Math") << power << "Copy As Microsoft Office Equation"
                                                            << "text/html" << "<m:sSubSup><m:e>" << loosePower;
        const QString tabbed = QStringLiteral("x=1\u00bby=2");
        // In LaTeX a \qquad is 2em wide, the same width that the MathML row asks of its space
        // element.
        QTest::newRow("tab gap, LaTeX") << tabbed << "Copy As LaTeX (Simple)" << "text/plain" << "=1\\qquad{y}"
                                        << QStringList();
        // Each ~ is one blank in StarMath, so four of them make up the gap; the Office Math row
        // likewise has four no-break spaces.
        QTest::newRow("tab gap, StarMath") << tabbed << "Copy As LibreOffice/OpenOffice Equation" << "text/plain"
                                           << "=1~~~~{y}" << QStringList();
        QTest::newRow("tab gap, MathML")
            << tabbed << "Copy As MathML" << "text/plain"
            << "<mml:mn>1</mml:mn><mml:mspace width=\"2em\"/><mml:mi>y</mml:mi>" << QStringList();
        QTest::newRow("tab gap, Office Math") << tabbed << "Copy As Microsoft Office Equation" << "text/html"
                                              << "<m:r>&nbsp;&nbsp;&nbsp;&nbsp;</m:r>" << QStringList();
    }

    // Types, copies and reads the clipboard back in the row's own format. Looking for a piece
    // instead of comparing the whole copy leaves the wrapping around the equation free to differ.
    void copyAsWritesWhatThePageShows()
    {
        QFETCH(QString, typed);
        QFETCH(QString, format);
        QFETCH(QString, mime);
        QFETCH(QString, written);
        QFETCH(QStringList, absent);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The keys are sent straight to the widget, so the window needs to be exposed but not
        // active.
        QTest::keyClicks(window->textBar()->textEdit(), typed);
        QAction *copy = copyAsEntry(window.get(), format);
        // A missing entry and a disabled one both fail here, before trigger() could use a null
        // pointer or do nothing.
        QVERIFY(copy && copy->isEnabled());
        copy->trigger();
        // Reads the raw bytes of one MIME type, which the clipboard's text() could not do for the
        // HTML rows.
        const QString copied = QString::fromUtf8(QApplication::clipboard()->mimeData()->data(mime));
        QVERIFY2(copied.contains(written), qPrintable(copied));
        // qAsConst keeps the range loop from detaching the shared list.
        for (const QString &wrong : qAsConst(absent))
            QVERIFY2(!copied.contains(wrong), qPrintable(copied));
        if (QTest::currentDataTag() == QLatin1String("power after subscript, LaTeX")) {
            const QImage shot = window->grab().toImage();
            KwTest::saveImage(shot, QStringLiteral("equationwindow-power-after-subscript"));
        }
        // Copying must not be all that works: the page itself has to show ink for the same input.
        QVERIFY(!KwTest::inkBox(window->equationCollection()->grab().toImage()).isNull());
    }

    // Lines of working typed one under the other, as a teacher solves an equation, copied
    // as LaTeX and as Moodle LaTeX and read by KaTeX: while the page lines the equals
    // signs up, every row of the copy is split at its relation into a right- and a
    // left-aligned cell, so the signs stand in one column there too; with the alignment
    // switched off the rows are centred on their own, one cell each.
    void copiedLinesKeepTheirAlignment_data()
    {
        // A row gives the lines to type, the wanted state of the alignment button and the
        // beginning of each line's cells in the MathML that KaTeX produces.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("align");
        QTest::addColumn<QStringList>("sides"); // each row's cells, "|" between them
        QTest::newRow("solving for x")
            << QStringList {"2x+3=7", "2x=4", "x=2"} << true
            << QStringList {"<mn>2</mn><mi>x</mi><mo>+</mo><mn>3</mn>|<mo>=</mo><mn>7</mn>",
                            "<mn>2</mn><mi>x</mi>|<mo>=</mo><mn>4</mn>",
                            "<mi>x</mi>|<mo>=</mo><mn>2</mn>"};
        // Lines that begin with their relation have nothing to its left, so their expected text
        // starts with the bar: an empty right-aligned cell. The last line uses a less-than sign,
        // which shows that the split is not tied to equals signs.
        QTest::newRow("continued lines")
            << QStringList {"y=(x+1)^2", "=x^2+2x+1", "<x^2+3x+1"} << true
            << QStringList {"<mi>y</mi>|<mo>=</mo>", "|<mo>=</mo><msup>", "|<mo>&lt;</mo><msup>"};
        // Without alignment the whole line is one cell, so no bar is expected anywhere.
        QTest::newRow("alignment off")
            << QStringList {"2x+3=7", "x=2"} << false
            << QStringList {"<mn>2</mn><mi>x</mi><mo>+</mo><mn>3</mn><mo>=</mo><mn>7</mn>",
                            "<mi>x</mi><mo>=</mo><mn>2</mn>"};
    }

    // Follows the text from the keys through the copy and KaTeX to the table cells. Both formats
    // are copied first and rendered in one call, so copies and results run in parallel by index.
    void copiedLinesKeepTheirAlignment()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, align);
        QFETCH(QStringList, sides);
        // The check needs a real LaTeX reader; on a machine without one the row is skipped and
        // does not count as failed.
        if (!KwTest::hasKaTeX())
            QSKIP("node or KaTeX not installed");
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *alignButton = window->buttonBar()->findChild<QPushButton *>(QStringLiteral("alignEquals"));
        QVERIFY(alignButton);
        // A click toggles the button, so it is clicked only when its state differs from the one
        // the row wants.
        if (alignButton->isChecked() != align)
            QTest::mouseClick(alignButton, Qt::LeftButton);
        QCOMPARE(alignButton->isChecked(), align);
        QTextEdit *edit = window->textBar()->textEdit();
        // Return is pressed between the lines and not after the last, so three lines take two
        // Returns and no empty row is left at the end.
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, lines.at(i));
        }
        KwTest::saveImage(window->grab().toImage(),
                          QStringLiteral("equationwindow-copied-lines-%1").arg(QTest::currentDataTag()));

        QStringList copies;
        for (const QString format : {QStringLiteral("Copy As LaTeX"), QStringLiteral("Copy As Moodle LaTeX")}) {
            // An entry that is missing adds whatever the clipboard held before, so the later
            // checks still run over both formats.
            if (QAction *copy = copyAsEntry(window.get(), format))
                copy->trigger();
            QString copied = QApplication::clipboard()->text();
            // KaTeX is given the formula without its delimiters. Three characters go from each
            // end, so "$$ x $$" with its seven characters becomes mid(3, 1), which is "x".
            if (copied.startsWith(QLatin1String("$$ ")))
                copied = copied.mid(3, copied.size() - 6);
            copies << copied;
        }
        const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(copies, QStringLiteral("mathml"), nullptr, true);
        // Guards the indexing below, where results[c] belongs to copies[c].
        QCOMPARE(results.size(), copies.size());
        for (int c = 0; c < copies.size(); ++c) {
            QVERIFY2(results[c].accepted, qPrintable(copies[c] + QLatin1String(": ") + results[c].output));
            QString shown = KwTest::normalizedMathML(results[c].output);
            // Style wrappers would stand between the start of a cell and its first symbol, and the
            // comparison with the beginning of the cell would fail on them.
            shown.remove(QRegularExpression(QStringLiteral("</?mstyle\\b[^>]*>")));
            const QString block = align ? QStringLiteral("<mtable rowspacing=\"0.25em\" columnalign=\"right left\"")
                                        : QStringLiteral("<mtable rowspacing=\"0.25em\" columnalign=\"center\"");
            // Finds the table by its column alignment, so a copy with the wrong alignment fails
            // here with the MathML it produced in the message.
            const int at = shown.indexOf(block);
            QVERIFY2(at >= 0, qPrintable(copies[c] + QLatin1String(" shows ") + shown));
            // Runs from the table's opening to the first closing tag after it, so text before or
            // after the table does not get into the rows.
            const QString table = shown.mid(at, shown.indexOf(QLatin1String("</mtable>"), at) - at);
            QStringList rows = table.split(QStringLiteral("<mtr>"));
            // What stands before the first row tag is the table's own opening tag and no row.
            rows.removeFirst();
            QCOMPARE(rows.size(), lines.size());
            for (int r = 0; r < rows.size(); ++r) {
                // Takes a row's tags away until only the cells are left: two mtd cells holding A
                // and B end up as A|B. The first remove() drops everything up to and including the
                // first mtd tag, which is five characters long, so only the tags between cells are
                // left to become bars.
                QString cells = rows[r];
                cells.remove(QStringLiteral("</mtr>"));
                cells.remove(QStringLiteral("</mtd>"));
                cells.remove(0, cells.indexOf(QLatin1String("<mtd>")) + 5);
                cells.replace(QStringLiteral("<mtd>"), QStringLiteral("|"));
                // Compares the beginning only, since some rows in the data stop in the middle of a
                // cell, for instance at the start of a power.
                QVERIFY2(cells.startsWith(sides[r]),
                         qPrintable(QStringLiteral("%1, row %2: %3").arg(copies[c]).arg(r + 1).arg(cells)));
                // One bar means exactly two cells. This catches a row split again further on,
                // which the comparison of its beginning would let through.
                QCOMPARE(cells.count(QLatin1Char('|')), align ? 1 : 0);
            }
        }
    }

    // The settings are empty here, so the first check is about the program's default, degrees.
    // Triggering twice shows that the action switches back as well.
    void degreesRadiansToggles()
    {
        auto window = start();
        QVERIFY(window->degrees());
        window->degRadAction()->trigger();
        QVERIFY(!window->degrees());
        window->degRadAction()->trigger();
        QVERIFY(window->degrees());
    }

    // The user's road: typing the quadratic formula in the entry bar typesets it.
    void typedEquationAppears()
    {
        // Checks the way from the keys to the page in two halves: that the entry received the
        // characters, and that the page drew them inside the box the layout measured.
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, quadratic);
        auto *collection = window->equationCollection();
        KwEquationWidget *entry = collection->currentEntry();
        QCOMPARE(entry->mode(), 2);
        QCOMPARE(plainOf(entry->text()), quadratic);

        const QImage shot = window->grab().toImage();
        KwTest::saveImage(shot, QStringLiteral("equationwindow-quadratic"));
        const QImage page = collection->grab().toImage();
        KwTest::saveImage(page, QStringLiteral("equationwindow-quadratic-page"));
        // The equation starts one margin in from the left and the top of the entry, and measured()
        // gives its size without that margin.
        const QRect text(entry->markMargin(), entry->markMargin(), entry->measured().width,
                         entry->measured().height);
        const QRect ink = KwTest::inkBox(page, QRect(), 120);
        QVERIFY(!ink.isNull());
        // Three pixels on each side are allowed for strokes that reach a little past their
        // measured box; ink beyond that means drawing and measuring disagree.
        QVERIFY2(text.adjusted(-3, -3, 3, 3).contains(ink),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y())
                                .arg(ink.width()).arg(ink.height())));
        // A built-up fraction with a root over a square: far taller and wider than one letter.
        window->textBar()->clearButton()->click();
        QTest::keyClicks(edit, QStringLiteral("x"));
        // Grabbing paints the page, so the size read next belongs to the single letter and no
        // longer to the formula.
        collection->grab();
        const int letterHeight = entry->measured().height;
        // With a letter 10 pixels high and 7 wide, the formula's ink would have to be more than 20
        // high and more than 56 wide. The formula written out on one line of text would miss the
        // height.
        QVERIFY(ink.height() > 2 * letterHeight);
        QVERIFY(ink.width() > 8 * entry->measured().width);
    }

    void selectAll_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Edit > Select All") << true;
        QTest::newRow("Ctrl+A") << false;
    }

    // Select All, from the menu or by its key, selects the whole text of the bar, so that
    // what is typed next replaces it.
    void selectAll()
    {
        // Both ways have to select both paragraphs, which is why the text is typed with a Return
        // in it: a selection of the current line alone would fail.
        QFETCH(bool, byMenu);
        auto window = startTyping();
        QVERIFY(window);
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("y=1"));
        if (byMenu)
            window->action(KwMainWindow::SelectAll)->trigger();
        else
            QTest::keySequence(edit, QKeySequence(QKeySequence::SelectAll));
        // selectedText() parts paragraphs with the Unicode paragraph separator and not with a
        // newline, so the expected string has to be put together with that character.
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("x^2") + QChar(QChar::ParagraphSeparator) + QStringLiteral("y=1"));
        // Typing over the selection shows what Select All is for; a single z must remain in the
        // bar and in the entry alike.
        QTest::keyClicks(edit, QStringLiteral("z"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("z"));
        QCOMPARE(plainOf(window->equationCollection()->currentEntry()->text()), QStringLiteral("z"));
    }

    void copyKey_data()
    {
        QTest::addColumn<bool>("selectTyped");
        QTest::newRow("nothing selected") << false;
        QTest::newRow("the text selected") << true;
    }

    // Ctrl+C, the key the Edit menu shows beside Copy, copies the equation as a picture
    // when no text of the bar is selected, as the menu entry does; a selection in the bar
    // is copied as its text.
    void copyKey()
    {
        // The same key has two meanings depending on the selection, and each row checks one. An
        // active window is needed, because the key may be taken by the window's action instead of
        // the text bar.
        QFETCH(bool, selectTyped);
        auto window = startTyping();
        QVERIFY(window);
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        if (selectTyped)
            QTest::keySequence(edit, QKeySequence(QKeySequence::SelectAll));
        QClipboard *clipboard = QApplication::clipboard();
        // A known text on the clipboard exposes a key that does nothing: "before" is neither the
        // typed text nor a picture, so both rows would fail.
        clipboard->setText(QStringLiteral("before"));
        QTest::keySequence(edit, QKeySequence(QKeySequence::Copy));
        // Copying must leave the bar's text alone, and a C that arrived as a plain character would
        // show up here.
        QCOMPARE(edit->toPlainText(), QStringLiteral("x^2"));
        if (selectTyped) {
            QCOMPARE(clipboard->text(), QStringLiteral("x^2"));
            return;
        }
        const QImage copied = clipboard->image();
        QVERIFY(!copied.isNull());
        KwTest::saveImage(copied, QStringLiteral("equationwindow-copy-key"));
        // Ink in the outer two pixels is not counted, so marks along the edge alone cannot make an
        // empty picture pass.
        QVERIFY(!KwTest::inkBox(copied, copied.rect().adjusted(2, 2, -2, -2), 120).isNull());
        // The same picture as the menu's Copy makes.
        clipboard->clear();
        window->action(KwMainWindow::EditCopy)->trigger();
        // Compares sizes and not pixels, which is enough to see that both ways copy the picture at
        // the same scale.
        QCOMPARE(clipboard->image().size(), copied.size());
    }

    void lineBreakKeysStartANewLine_data()
    {
        // The modifiers travel as int, because an int column needs no metatype of its own; the
        // test turns them back into flags.
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::NoModifier);
        QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier);
    }

    // x^2, a line break and y: the y stands on a line of its own below the power, as the
    // text bar shows it, and is no part of the exponent.
    void lineBreakKeysStartANewLine()
    {
        // Measures the ink of the power alone first, then that of both lines, and looks for the y
        // in the part that was added underneath.
        QFETCH(int, modifiers);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        auto *collection = window->equationCollection();
        KwEquationWidget *entry = collection->currentEntry();
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        const QRect power = KwTest::inkBox(collection->grab().toImage(), QRect(), 120);
        QVERIFY(!power.isNull());

        QTest::keyClick(edit, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(edit, QStringLiteral("y"));
        // A plain QTextEdit puts a line separator inside the same paragraph for Shift+Enter. Two
        // blocks here mean that both keys have to begin a real new paragraph.
        QCOMPARE(edit->document()->blockCount(), 2);
        QCOMPARE(plainOf(entry->text()), QStringLiteral("x^2\ny"));
        const QImage page = collection->grab().toImage();
        KwTest::saveImage(page, QStringLiteral("equationwindow-line-break-") + KwTest::rowTag());
        const QRect both = KwTest::inkBox(page, QRect(), 120);
        // The second line's ink lies below the power's.
        const QRect below(both.left(), power.bottom() + 2, both.width(), both.bottom() - power.bottom());
        // The ink has to grow down by more than half the height of the power: with the power
        // ending at row 30 and 20 rows high, the new bottom must be below row 40. A y set as part
        // of the exponent would not reach that far.
        QVERIFY2(both.bottom() > power.bottom() + power.height() / 2,
                 qPrintable(QStringLiteral("power %1 to %2, all to %3").arg(power.top()).arg(power.bottom()).arg(both.bottom())));
        // The area starts two rows below the power's bottom, so the power's own last row cannot be
        // taken for the second line.
        QVERIFY(!KwTest::inkBox(page, below, 120).isNull());
    }

    // Tall signs as the window shows them: the window's own paint, grabbed with the
    // toolbars above the page, so the page is painted at an offset in the window. Each
    // sign stands at a side of the equation's ink and reaches over most of its height:
    // a bracket, bar or integral as one upright stroke, a sum sign or a root sign as ink
    // in every part of the side's height.
    void tallSignsShownInTheWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        // Share of the ink's width, at the side, that the sign fills.
        QTest::addColumn<double>("strip");
        // True: one upright stroke; false: ink in the strip's rows.
        QTest::addColumn<bool>("stroke");
        QTest::newRow("parentheses") << "((a+b)/c)" << true << true << 0.08 << true;
        // Only the left bracket is checked, because the right side of the ink belongs to the
        // exponent.
        QTest::newRow("parentheses, squared") << "((a+b)/c)^2" << true << false << 0.08 << true;
        QTest::newRow("brackets") << "[(a+b)/c]" << true << true << 0.08 << true;
        QTest::newRow("braces") << "{(a+b)/c}" << true << true << 0.08 << true;
        QTest::newRow("bars") << "|x/2|" << true << true << 0.08 << true;
        // Integral, sum and root have their sign at the left alone, and they need a wider strip
        // than a bracket does, since they take up more of the equation's width.
        QTest::newRow("integral") << "int(0,1) x^2/2 dx" << true << false << 0.2 << true;
        // A sum sign and a root sign are made of slanted and level strokes, so no single column
        // holds ink over their full height; their rows are counted instead.
        QTest::newRow("sum") << "sum(i=1,n) i^2" << true << false << 0.35 << false;
        QTest::newRow("root") << "sqrt((a+b)/c)" << true << false << 0.4 << false;
        QTest::newRow("matrix") << "(1,2 3,4)" << true << true << 0.1 << true;
        // A cases brace is open to the right, so there is no sign to look for on that side.
        QTest::newRow("cases") << "{x,-x#" << true << false << 0.1 << true;
    }

    void tallSignsShownInTheWindow()
    {
        // Measures in the picture of the whole window instead of the page alone, which brings in
        // the offset that the toolbars give the page.
        QFETCH(QString, typed);
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(double, strip);
        QFETCH(bool, stroke);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::keyClicks(window->textBar()->textEdit(), typed);
        KwEquationCollection *collection = window->equationCollection();
        KwEquationWidget *entry = collection->currentEntry();
        const QImage shot = window->grab().toImage();
        QString name = QString::fromLatin1(QTest::currentDataTag());
        // The row's name becomes part of a file name, so commas are dropped and blanks turned into
        // hyphens: "parentheses, squared" gives "parentheses-squared".
        name.remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('-'));
        KwTest::saveImage(shot, QStringLiteral("equationwindow-sign-") + name);
        // The entry's margin point is carried over to the window's coordinates, the ones the
        // grabbed picture uses.
        const QPoint origin = collection->mapTo(window.get(), QPoint(entry->markMargin(), entry->markMargin()));
        // If the page stood at the very top of the window, the test would no longer cover painting
        // at an offset.
        QVERIFY(origin.y() > 0);
        const QRect text(origin, QSize(entry->measured().width, entry->measured().height));
        // Searches only around the equation, with four pixels to spare, so that toolbar icons and
        // the entry bar's text do not count as ink.
        const QRect ink = KwTest::inkBox(shot, text.adjusted(-4, -4, 4, 4), 120);
        QVERIFY(!ink.isNull());
        const auto inked = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 120; };
        // Returns which share of the ink's height the sign at one side covers, from 0 to 1. The
        // division is sound because the ink was checked not to be empty.
        auto reach = [&](bool atLeft) {
            // At least two pixels wide, so a narrow equation still has a strip to search. Ink 100
            // pixels wide with a strip of 0.08 gives 8 columns.
            const int width = std::max(2, int(ink.width() * strip));
            // QRect::right() is the last column inside the rectangle, hence the + 1: ink ending at
            // column 99 with a strip of 8 is searched from 92 to 99.
            const QRect side(atLeft ? ink.left() : ink.right() - width + 1, ink.top(), width,
                             ink.height());
            int longest = 0;
            if (stroke) {
                // The longest upright run of ink in one column, over gaps of two pixels
                // where the pieces of a tall sign meet.
                for (int x = side.left(); x <= side.right(); ++x) {
                    // Both are set afresh for each column. A last row of -10 makes the first ink
                    // found start a run, as even row 0 lies more than 3 beyond it.
                    int start = -1;
                    int last = -10;
                    for (int y = side.top(); y <= side.bottom(); ++y) {
                        if (!inked(x, y))
                            continue;
                        // Ink in rows 5, 6 and 9 is one run from 5 to 9, since 9 - 6 = 3 leaves
                        // just two blank rows. Ink in rows 5, 6 and 10 breaks, and a new run
                        // starts at 10.
                        if (y - last > 3)
                            start = y;
                        last = y;
                        longest = std::max(longest, last - start + 1);
                    }
                }
            } else {
                // Counts the rows that have ink anywhere in the strip; the break makes a row count
                // once, however many of its pixels are dark.
                for (int y = side.top(); y <= side.bottom(); ++y) {
                    for (int x = side.left(); x <= side.right(); ++x) {
                        if (inked(x, y)) {
                            ++longest;
                            break;
                        }
                    }
                }
            }
            return double(longest) / ink.height();
        };
        // More than 0.55 of the height is asked, which a sign of ordinary letter size beside a
        // tall fraction does not reach.
        if (left)
            QVERIFY2(reach(true) > 0.55, qPrintable(QStringLiteral("left %1").arg(reach(true))));
        if (right)
            QVERIFY2(reach(false) > 0.55, qPrintable(QStringLiteral("right %1").arg(reach(false))));
    }

    // Brackets whose limits hold brackets, typed key by key into the entry bar: each
    // key lays the entry out and paints it (the first of these crashed the program).
    void typedNestedBracketLimits_data()
    {
        // Each row is typed from left to right, so unfinished forms such as an open bracket
        // without its partner have to be laid out too, not just the complete text.
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed crash") << QStringLiteral("[]([]],");
        QTest::newRow("limits in limits") << QStringLiteral("[]([]([]],],");
        QTest::newRow("with content") << QStringLiteral("[x]([y]1,2)3,4");
    }
    void typedNestedBracketLimits()
    {
        QFETCH(QString, typed);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        auto *collection = window->equationCollection();
        QString sofar;
        // After each key the page is painted and the entry compared with everything typed so far,
        // so a failure names the shortest input that causes it.
        for (const QChar key : typed) {
            QTest::keyClicks(edit, QString(key));
            sofar += key;
            // The picture is taken before the text is checked, so that layout and painting have
            // run for this very prefix.
            const QImage page = collection->grab().toImage();
            QCOMPARE(plainOf(collection->currentEntry()->text()), sofar);
            QVERIFY2(!KwTest::inkBox(page, QRect(), 120).isNull(), qPrintable(sofar));
        }
        KwTest::saveImage(window->grab().toImage(),
                          QStringLiteral("equationwindow-typed-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // A text bar emptied by an undo, a redo or Backspace, then a caret key or Select All
    // in the empty bar, still types in the typing font: the next equation is as large as
    // the first, and the size box says the size it types.
    void typingAfterAnEmptyingUndo_data()
    {
        // The first column says how the bar is emptied, the second which key follows. An empty key
        // sequence means that typing goes on at once.
        QTest::addColumn<QString>("emptying");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("undo of the typing") << "undo" << QKeySequence();
        QTest::newRow("redo of Clear") << "redo" << QKeySequence();
        QTest::newRow("Home after Backspace") << "backspace" << QKeySequence(Qt::Key_Home);
        QTest::newRow("Select All after Backspace")
            << "backspace" << QKeySequence(QKeySequence::SelectAll);
        QTest::newRow("Left after the undo") << "undo" << QKeySequence(Qt::Key_Left);
        QTest::newRow("Shift+End after Clear") << "clear" << QKeySequence(Qt::SHIFT + Qt::Key_End);
    }

    void typingAfterAnEmptyingUndo()
    {
        // Types the same formula twice with the emptying in between and expects the same measured
        // size both times; a lost typing font would show as a different extent.
        QFETCH(QString, emptying);
        QFETCH(QKeySequence, key);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        KwEquationCollection *collection = window->equationCollection();
        QTest::keyClicks(edit, quadratic);
        collection->grab();
        // Kept as a copy, since the entry is measured again further on and the two results are
        // compared.
        const KwEExtent typed = collection->currentEntry()->measured();
        // A redo can empty the bar only if emptying it was undone before: Clear, then Undo, which
        // brings the formula back, then Redo, which clears it again.
        if (emptying == QLatin1String("redo")) {
            window->textBar()->clearButton()->click();
            QTest::keySequence(edit, QKeySequence(Qt::CTRL + Qt::Key_Z));
            QCOMPARE(edit->toPlainText(), quadratic);
            QTest::keySequence(edit, QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z));
        } else if (emptying == QLatin1String("undo")) {
            // One undo is enough, as keys typed in a row are a single step; the check for an empty
            // bar below relies on that.
            QTest::keySequence(edit, QKeySequence(Qt::CTRL + Qt::Key_Z));
        } else if (emptying == QLatin1String("clear")) {
            window->textBar()->clearButton()->click();
        } else {
            // The remaining case is "backspace": everything is selected and deleted, with no undo
            // involved.
            QTest::keySequence(edit, QKeySequence(QKeySequence::SelectAll));
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        QCOMPARE(edit->toPlainText(), QString());
        if (!key.isEmpty())
            QTest::keySequence(edit, key);
        QTest::keyClicks(edit, quadratic);
        collection->grab();
        KwTest::saveImage(window->grab().toImage(),
                          QStringLiteral("equationwindow-typed-after-%1")
                              .arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        const KwEExtent again = collection->currentEntry()->measured();
        QCOMPARE(again.width, typed.width);
        QCOMPARE(again.height, typed.height);
        // 12 is the size a fresh window types in, so the box must still say so after the bar was
        // empty.
        QCOMPARE(window->buttonBar()->fontSizeBox()->currentText(), QStringLiteral("12"));
    }

    // An undo or redo of a size or of Bold given to the whole equation puts the button bar
    // back to the caret's format at once: the size box and the Bold button say what the
    // text now is, from the keys or from the Edit menu.
    void buttonBarAfterAFormatUndo_data()
    {
        // The first three columns choose the format, the way it is undone and whether it is
        // redone; the last two say what the size box and the Bold button must show at the end.
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("redo");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("boldShown");
        QTest::newRow("Ctrl+Z of a size") << false << false << false << "12" << false;
        QTest::newRow("Edit Undo of a size") << false << true << false << "12" << false;
        QTest::newRow("Ctrl+Z of Bold") << true << false << false << "12" << false;
        QTest::newRow("Edit Redo of Bold") << true << true << true << "12" << true;
        // After the redo the size is the chosen one again, hence 24 here where the undo rows
        // expect 12.
        QTest::newRow("Ctrl+Shift+Z of a size") << false << false << true << "24" << false;
    }

    void buttonBarAfterAFormatUndo()
    {
        QFETCH(bool, bold);
        QFETCH(bool, menu);
        QFETCH(bool, redo);
        QFETCH(QString, size);
        QFETCH(bool, boldShown);
        // Undo, redo and Bold are pressed as keys in some rows, and they have to reach the
        // window's shortcuts.
        auto window = startTyping();
        QVERIFY(window);
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, quadratic);
        // The whole text is selected, so the format goes to all of it and each part shows the same
        // size or weight.
        QTest::keySequence(edit, QKeySequence(QKeySequence::SelectAll));
        KwFontSizeCombo *sizeBox = window->buttonBar()->fontSizeBox();
        auto *boldButton = window->buttonBar()->findChild<QPushButton *>("Bold");
        QVERIFY(boldButton);
        // Each row changes one format only: Bold by its key, or the size by typing 24 into the
        // box, where Return applies it.
        if (bold) {
            QTest::keySequence(edit, QKeySequence(QKeySequence::Bold));
        } else {
            sizeBox->lineEdit()->setFocus();
            sizeBox->lineEdit()->selectAll();
            QTest::keyClicks(sizeBox->lineEdit(), QStringLiteral("24"));
            QTest::keyClick(sizeBox->lineEdit(), Qt::Key_Return);
        }
        // Moves the caret to the end and drops the selection, so that from here on the bar shows
        // the format at the caret.
        QTest::keyClick(edit, Qt::Key_End);
        // Makes sure the format was really given before it is undone; otherwise the undo rows
        // could pass without any change having happened.
        QCOMPARE(sizeBox->currentText(), bold ? QStringLiteral("12") : QStringLiteral("24"));
        QCOMPARE(boldButton->isChecked(), bold);

        // One place decides between menu and keys, so that undo and redo in a row go the same way.
        const auto step = [&](KwMainWindow::StandardAction action, const QKeySequence &keys) {
            if (menu)
                window->action(action)->trigger();
            else
                QTest::keySequence(edit, keys);
        };
        step(KwMainWindow::EditUndo, QKeySequence(QKeySequence::Undo));
        if (redo)
            step(KwMainWindow::EditRedo, QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z));
        // The step taken back must be the format alone: the characters typed before it have to
        // stay.
        QCOMPARE(edit->toPlainText(), quadratic);
        QCOMPARE(sizeBox->currentText(), size);
        QCOMPARE(boldButton->isChecked(), boldShown);
    }

    // "24" typed into the size box over a selected equation, key by key: the box keeps
    // the focus, the "4" lands in the box and not in the equation, and Enter gives the
    // entry the size (at the view zoom 1.5: 36 points) and a larger picture.
    void sizeBoxTypedOverTheEquation()
    {
        auto window = startTyping();
        QVERIFY(window);
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("tan th=sin th/cos th"));
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        // The page is painted before the height is read, so that the number belongs to the text
        // just typed.
        window->equationCollection()->grab();
        const int plainHeight = entry->measured().height;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // The HTML and not just the characters, so that a size applied too early would be noticed
        // as well.
        const QString before = entry->text();

        QLineEdit *size = window->buttonBar()->fontSizeBox()->lineEdit();
        QTest::mouseDClick(size, Qt::LeftButton);
        QVERIFY(size->hasFocus());
        // Selects the size shown, so that the 2 replaces it instead of being added to its digits.
        size->selectAll();
        QTest::keyClick(size, Qt::Key_2);
        QVERIFY(size->hasFocus());
        QTest::keyClick(size, Qt::Key_4);
        QVERIFY(size->hasFocus());
        QCOMPARE(size->text(), QStringLiteral("24"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("tan th=sin th/cos th"));
        // Between the keys the box holds a 2 and then 24; neither may reach the entry before
        // Enter.
        QCOMPARE(entry->text(), before);
        QTest::keyClick(size, Qt::Key_Return);

        QCOMPARE(edit->toPlainText(), QStringLiteral("tan th=sin th/cos th"));
        QCOMPARE(plainOf(entry->text()), QStringLiteral("tan th=sin th/cos th"));
        // 24 points times the zoom of 1.5 gives the 36 that stands in the HTML.
        QVERIFY2(entry->text().contains(QStringLiteral("font-size:36pt")), qPrintable(entry->text()));
        window->equationCollection()->grab();
        // Going from 12 to 24 doubles the type, so more than one and a half times the height
        // leaves room for rounding and margins: a plain height of 20 asks for more than 30.
        QVERIFY2(entry->measured().height > 3 * plainHeight / 2,
                 qPrintable(QStringLiteral("%1 then %2").arg(plainHeight).arg(entry->measured().height)));
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationwindow-size-24"));
    }

    // The shared green tick in this program: the entry goes into the store under the
    // equation product and its picture onto the clipboard with the identifier.
    void greenTickStoresTheEntry()
    {
        // Follows the identifier through three places: the entry, the record in the local store
        // and the picture on the clipboard.
        auto window = start();
        QTest::keyClicks(window->textBar()->textEdit(), quadratic);
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        const QString before = entry->id();
        window->greenTick();
        const QString id = entry->id();
        // Storing gives the entry a new identifier, so it must differ from the one it had before.
        QVERIFY(id != before);
        const KwGraphicsDatabaseRecord stored = window->localStore().getRecord(id);
        QCOMPARE(stored.id, id);
        QCOMPARE(stored.product, 1);
        const QImage picture = QGuiApplication::clipboard()->image();
        QVERIFY(!picture.isNull());
        // The identifier is read out of the picture itself. Comparing as QUuid ignores differences
        // in how the text writes it, such as upper or lower case.
        QCOMPARE(decodeImageID(picture).id(), QUuid(id));
        KwTest::saveImage(picture, QStringLiteral("equationwindow-greentick"));
        // A later window would find this graphic on the clipboard and load it.
        QGuiApplication::clipboard()->clear();
    }

    // Column Vector from the button bar's menu: the cells are found by their names, c00
    // at the top down to c60, typed into, and OK puts the column into the entry with the
    // equation program's separator; an empty cell leaves its place out.
    void columnVectorCellsByName()
    {
        // The hook does the user's part while the window waits for its dialog; afterwards the
        // names it found and the text in the bar are checked.
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // One string for each of the seven cells. Only the first, second and fourth are filled, so
        // gaps in the middle and at the end are both covered.
        const QStringList typed = {"1", "2", "", "4", "", "", ""};
        QStringList found;
        m_dialogs.onExec = [&](QDialog *dialog) {
            dialog->show();
            // Without a shown dialog the hook gives up as if cancelled; the list of found cells
            // then stays empty and the comparison after the trigger fails.
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            for (int row = 0; row < typed.size(); ++row) {
                // The name is the row and the column, so row 3 gives "c30".
                auto *cell = dialog->findChild<QLineEdit *>(QStringLiteral("c%1%2").arg(row).arg(0));
                // A missing cell is passed over instead of ending the hook, so the later
                // comparison shows which names are absent.
                if (!cell)
                    continue;
                found << cell->objectName();
                cell->setFocus();
                QTest::keyClicks(cell, typed[row]);
            }
            KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("equationwindow-columnvector"));
            auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            if (box && box->button(QDialogButtonBox::Ok))
                QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // Clicking OK sets the result, so this is Accepted only if the button really closed
            // the dialog.
            return dialog->result();
        };
        QAction *columnVector = window->buttonBar()->insertionAction(QStringLiteral("columnVector"));
        QVERIFY(columnVector);
        columnVector->trigger();
        QCOMPARE(found, (QStringList{"c00", "c10", "c20", "c30", "c40", "c50", "c60"}));
        // Filled cells 1, 2 and 4 become (1)&(2)&(4): the empty third one leaves neither brackets
        // nor a separator of its own behind.
        QCOMPARE(window->textBar()->textEdit()->toPlainText(), QStringLiteral("((1)&(2)&(4)  )"));
    }

    // Equation Options from the window's button bar: a choice made on each page with the
    // mouse and the keyboard, OK, and the current entry's options hold every one.
    void equationOptionsFromTheButtonBar()
    {
        // All choices are made in one visit to the dialog, so the test also shows that moving from
        // page to page loses none of them.
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QStringList visited;
        m_dialogs.onExec = [&](QDialog *dialog) {
            // Any other dialog that comes up here is rejected, and the count of visited pages then
            // fails the test.
            auto *tree = qobject_cast<KwTreeProperties *>(dialog);
            if (!tree)
                return int(QDialog::Rejected);
            tree->show();
            if (!QTest::qWaitForWindowExposed(tree))
                return int(QDialog::Rejected);
            // Records the title only when the page was found, which makes the number of titles a
            // check on all the page changes.
            const auto show = [&](const QString &title) -> QWidget * {
                QWidget *page = showOptionsPage(tree, title);
                if (page)
                    visited << title;
                return page;
            };
            const auto click = clickIndicator;
            // Selects and deletes the old content first, so that the field ends up holding just
            // the new text.
            const auto type = [](QWidget *page, const char *name, const QString &text) {
                if (auto *edit = page ? page->findChild<QLineEdit *>(QLatin1String(name)) : nullptr) {
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Backspace);
                    QTest::keyClicks(edit, text);
                }
            };
            QWidget *fonts = show(QStringLiteral("Fonts"));
            click(fonts, "useStandard");
            click(fonts, "boldVariable");
            QWidget *vectors = show(QStringLiteral("Vectors"));
            click(vectors, "LCTildeBelow");
            click(vectors, "DCLineSegments");
            QWidget *styles = show(QStringLiteral("Styles"));
            click(styles, "multiplication1");
            click(styles, "integral1");
            type(styles, "tabWidth", QStringLiteral("40"));
            QWidget *logic = show(QStringLiteral("Logic Symbols"));
            // Up is pressed until the first item is current; that item is the ampersand, whose
            // character code 38 is expected at the end.
            if (auto *andSymbol = logic ? logic->findChild<QComboBox *>(QStringLiteral("andSymbol")) : nullptr) {
                andSymbol->setFocus();
                while (andSymbol->currentIndex() > 0)
                    QTest::keyClick(andSymbol, Qt::Key_Up);
            }
            QWidget *units = show(QStringLiteral("Units"));
            if (auto *list = units ? units->findChild<QPlainTextEdit *>(QStringLiteral("units")) : nullptr) {
                list->setFocus();
                // The new unit goes on a line of its own after the existing ones, and comes out as
                // ",ha" at the end of the comma-separated list.
                list->moveCursor(QTextCursor::End);
                QTest::keyClick(list, Qt::Key_Return);
                QTest::keyClicks(list, QStringLiteral("ha"));
            }
            QWidget *matrix = show(QStringLiteral("Matrix"));
            // The gap is typed in whole and part and kept in hundredths, so 2.5 becomes 250.
            type(matrix, "columnGap", QStringLiteral("2.5"));
            click(matrix, "right");
            QWidget *shortcuts = show(QStringLiteral("Shortcuts"));
            if (auto *list = shortcuts ? shortcuts->findChild<QPlainTextEdit *>(QStringLiteral("plainTextEdit")) : nullptr) {
                list->setFocus();
                // Replaces the whole list with one shortcut. The Tab parts the short form from
                // what it stands for, and the stored list has a percent sign in that place:
                // "e%2.718".
                list->selectAll();
                QTest::keyClick(list, Qt::Key_Backspace);
                QTest::keyClicks(list, QStringLiteral("e"));
                QTest::keyClick(list, Qt::Key_Tab);
                QTest::keyClicks(list, QStringLiteral("2.718"));
            }
            // Goes back to a page that was already changed, so that its choices are in the picture
            // and the count of visits covers a return.
            show(QStringLiteral("Styles"));
            KwTest::saveImage(tree->grab().toImage(), QStringLiteral("equationwindow-equationoptions"));
            QTest::mouseClick(tree->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return tree->result();
        };
        auto *options = window->buttonBar()->findChild<QPushButton *>(QStringLiteral("options"));
        QVERIFY(options);
        // The dialog runs inside this click through the hook, so once the call returns the choices
        // have been accepted or refused.
        QTest::mouseClick(options, Qt::LeftButton);
        m_dialogs.onExec = nullptr;
        // Seven different pages and the second visit to Styles make eight.
        QCOMPARE(visited.size(), 8);
        const KwEOptions &o = window->equationCollection()->currentEntry()->options();
        QVERIFY(o.useStandardFont());
        QVERIFY(o.variablesBold());
        QCOMPARE(o.displayVect(), 2);
        QCOMPARE(o.doubleCaps(), 2);
        QCOMPARE(o.multiplyStyle(), 1);
        QCOMPARE(o.integralStyle(), 1);
        QCOMPARE(o.tabWidth(), 40);
        QCOMPARE(o.logicAnd(), QStringLiteral("38"));
        QVERIFY(o.unitsList().endsWith(QLatin1String(",ha")));
        QCOMPARE(o.matrixHorizontalSpacing(), 250);
        QCOMPARE(o.matrixAlign(), 2);
        QCOMPARE(o.macroList(), QStringLiteral("e%2.718"));
    }

    // A choice made on an Equation Options page, then the equation copied in the form
    // a teacher pastes elsewhere: the copy shows what the choice says, in a form its
    // reader takes (LaTeX read by KaTeX).
    void optionChoiceInTheCopy_data()
    {
        // Names the options page and control, the choice, the keys typed afterwards, the copy
        // format and what must and must not stand in the copy.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        // Item data of a drop-down list, or a line typed after a Return at the end of a
        // list editor; empty for a button.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("notWritten");
        const QString latex = QStringLiteral("Copy As LaTeX (Simple)");
        const QString starMath = QStringLiteral("Copy As LibreOffice/OpenOffice Equation");
        // A full stop between 2 and 3 would be the decimal number 2.3.
        QTest::newRow("dot multiplication, LibreOffice")
            << "Styles" << "multiplication1" << "" << "2*3=6" << starMath << "2 cdot 3=6" << "2.3";
        // No blank is needed in 2\cdot3: a LaTeX command ends at the first character that is not a
        // letter.
        QTest::newRow("dot multiplication, LaTeX")
            << "Styles" << "multiplication1" << "" << "2*3=6" << latex << "2\\cdot3=6" << "2.3";
        QTest::newRow("lines, LaTeX") << "Vectors" << "DCLines" << "" << "AB+BC=AC" << latex
                                      << "\\overleftrightarrow{AB}" << "\\vec";
        // The same keys as in the row before, so only the choice on the Vectors page can account
        // for the bar in place of the arrow.
        QTest::newRow("line segments, LaTeX") << "Vectors" << "DCLineSegments" << "" << "AB+BC=AC"
                                              << latex << "\\overline{AB}" << "\\vec";
        // pdflatex stops at a raw arrow character: it has no glyph set up for it.
        QTest::newRow("iff arrow, LaTeX") << "Logic Symbols" << "iffSymbol" << "8596" << "p _iff q"
                                          << latex << "\\leftrightarrow" << QString(QChar(0x2194));
        // 8596 is 0x2194 in hexadecimal, the two-way arrow. This format takes the character
        // itself, where the LaTeX row needs a command for it.
        QTest::newRow("iff arrow, LibreOffice") << "Logic Symbols" << "iffSymbol" << "8596"
                                                << "p _iff q" << starMath << QString(QChar(0x2194)) << "";
        // StarMath reads a bare ~ as a blank and a bare & as its own and sign.
        QTest::newRow("tilde not, LibreOffice") << "Logic Symbols" << "notSymbol" << "126" << "_not p"
                                                << starMath << "\"~\"~{p}" << "~~";
        QTest::newRow("ampersand and, LibreOffice") << "Logic Symbols" << "andSymbol" << "38"
                                                    << "p _and q" << starMath << "{p}~\"&\"~{q}" << "";
        // A bare & parts columns in LaTeX, so the sign has to be written with a backslash in
        // front.
        QTest::newRow("ampersand and, LaTeX") << "Logic Symbols" << "andSymbol" << "38" << "p _and q"
                                              << latex << "{p}~\\&~{q}" << "";
        // The factory shortcuts are shown with a blank last line.
        QTest::newRow("new shortcut after the factory list")
            << "Shortcuts" << "plainTextEdit" << "sp\tspeed" << "sp=3" << latex
            << "{s}{p}{e}{e}{d}=3" << "";
        // As a unit the N is set as text; without the new unit it would come out as an identifier,
        // like a variable.
        QTest::newRow("new unit") << "Units" << "units" << "N" << "F=12 N"
                                  << "Copy As MathML" << "<mml:mtext>N</mml:mtext>" << "<mml:mi>N</mml:mi>";
    }

    void optionChoiceInTheCopy()
    {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QString, typed);
        QFETCH(QString, format);
        QFETCH(QString, written);
        QFETCH(QString, notWritten);
        // The choice comes first and the typing second, so the equation is built with the options
        // already in place.
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Set inside the hook and checked after it, because QVERIFY contains a plain return and
        // cannot stand in a lambda that returns an int.
        bool chosen = false;
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *tree = qobject_cast<KwTreeProperties *>(dialog);
            if (!tree)
                return int(QDialog::Rejected);
            tree->show();
            if (!QTest::qWaitForWindowExposed(tree))
                return int(QDialog::Rejected);
            QWidget *shown = showOptionsPage(tree, page);
            const QByteArray name = control.toLatin1();
            // The row's value tells what kind of control it is: none for a button, otherwise a
            // list editor if one has this name, and a drop-down list if not.
            if (value.isEmpty()) {
                clickIndicator(shown, name.constData());
                auto *button = shown ? shown->findChild<QAbstractButton *>(control) : nullptr;
                // Read back from the control, so a click that missed the indicator is reported as
                // a choice not made and not as a wrong copy.
                chosen = button && button->isChecked();
            } else if (auto *list = shown ? shown->findChild<QPlainTextEdit *>(control) : nullptr) {
                list->setFocus();
                list->moveCursor(QTextCursor::End);
                // Opens a new line first, so the text becomes an item of its own instead of
                // lengthening the last one.
                QTest::keyClick(list, Qt::Key_Return);
                QTest::keyClicks(list, value);
                chosen = list->toPlainText().endsWith(value);
            } else {
                chosen = chooseWithKeys(shown, name.constData(), value);
            }
            // OK is pressed even if the choice failed, so the dialog closes and the failure is
            // reported by the check on chosen.
            QTest::mouseClick(tree->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return tree->result();
        };
        auto *options = window->buttonBar()->findChild<QPushButton *>(QStringLiteral("options"));
        QVERIFY(options);
        QTest::mouseClick(options, Qt::LeftButton);
        m_dialogs.onExec = nullptr;
        QVERIFY2(chosen, qPrintable(control));
        QTest::keyClicks(window->textBar()->textEdit(), typed);
        QAction *copy = copyAsEntry(window.get(), format);
        QVERIFY(copy && copy->isEnabled());
        copy->trigger();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.contains(written), qPrintable(copied));
        // Every string contains the empty string, so a row that forbids nothing has to be let
        // through before contains() is asked.
        QVERIFY2(notWritten.isEmpty() || !copied.contains(notWritten), qPrintable(copied));
        // The search for pieces above works without KaTeX, so a machine that lacks it loses only
        // this last check and not the whole row.
        if (format == QLatin1String("Copy As LaTeX (Simple)") && KwTest::hasKaTeX()) {
            const QList<KwTest::KaTeXResult> read = KwTest::renderKaTeX({copied});
            QVERIFY(!read.isEmpty());
            QVERIFY2(read.first().accepted, qPrintable(copied + QLatin1String(": ") + read.first().output));
        }
    }

    // A gap typed below zero on the Matrix page: the matrix is drawn as with no gap, its
    // cells apart and inside the brackets, not laid over one another or mirrored out of
    // its box.
    void negativeMatrixGapDrawnAsNone()
    {
        // Makes a window, types the same gap into both fields, draws a fixed matrix and returns
        // the picture. Each call has its own window, so the two pictures share no state but the
        // program's settings.
        const auto drawnWithGaps = [&](const QString &gap) {
            auto window = start();
            // A null picture has no ink, so the check on noneInk below fails if the first window
            // was not shown.
            if (!QTest::qWaitForWindowExposed(window.get()))
                return QImage();
            m_dialogs.onExec = [&](QDialog *dialog) {
                auto *tree = qobject_cast<KwTreeProperties *>(dialog);
                if (!tree)
                    return int(QDialog::Rejected);
                tree->show();
                if (!QTest::qWaitForWindowExposed(tree))
                    return int(QDialog::Rejected);
                QWidget *page = showOptionsPage(tree, QStringLiteral("Matrix"));
                // Both directions get the same gap, so columns and rows are covered by one
                // picture.
                for (const char *name : {"columnGap", "rowGap"}) {
                    if (auto *edit = page ? page->findChild<QLineEdit *>(QLatin1String(name)) : nullptr) {
                        edit->setFocus();
                        edit->selectAll();
                        QTest::keyClick(edit, Qt::Key_Backspace);
                        QTest::keyClicks(edit, gap);
                    }
                }
                QTest::mouseClick(tree->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                return tree->result();
            };
            QTest::mouseClick(window->buttonBar()->findChild<QPushButton *>(QStringLiteral("options")),
                              Qt::LeftButton);
            // The hook refers to the gap of this call, so it is dropped before the lambda returns.
            m_dialogs.onExec = nullptr;
            QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("(1,3 2,4)"));
            return window->equationCollection()->grab().toImage();
        };
        const QImage none = drawnWithGaps(QStringLiteral("0"));
        const QImage negative = drawnWithGaps(QStringLiteral("-5"));
        KwTest::saveImage(negative, QStringLiteral("equationwindow-negative-matrix-gap"));
        const QRect noneInk = KwTest::inkBox(none);
        // Two blank pictures would be equal as well, so the one without a gap must show something
        // first.
        QVERIFY(!noneInk.isNull());
        // The ink's box is compared before the pixels because its failure message gives positions,
        // which say more than two unequal pictures.
        QCOMPARE(KwTest::inkBox(negative), noneInk);
        QCOMPARE(negative, none);
    }

    void newEntries()
    {
        // A new entry becomes the current one and the bar starts empty for it, while the entry
        // left behind keeps what was typed.
        auto window = start();
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("a=1"));
        window->action(KwMainWindow::NewGraphic)->trigger();
        QCOMPARE(window->collection()->count(), 2);
        QCOMPARE(window->collection()->currentIndex(), 1);
        QVERIFY(window->textBar()->textEdit()->toPlainText().isEmpty());
        QCOMPARE(plainOf(window->equationCollection()->entryAt(0)->text()), QStringLiteral("a=1"));
        QVERIFY(window->isModified());
    }

    // The film strip picks the entry that the page shows and the bars edit: its left arrow
    // and a click on a cell, and the delete cross of the cell picked removes that entry.
    void filmStripPicksTheEntryShown()
    {
        // The two entries are given very different widths, so the ink on the page tells which of
        // them is drawn, apart from what currentEntry() says.
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        window->newGraphic();
        const QString wide = QStringLiteral("y=1+2+3+4+5+6+7+8+9");
        QTest::keyClicks(edit, wide);
        auto *collection = window->equationCollection();
        KwEquationWidget *first = collection->entryAt(0);
        KwEquationWidget *second = collection->entryAt(1);
        KwFilmStrip *strip = window->filmStrip();
        QVERIFY(strip->isVisible());
        // Taken while the second entry is shown, as the measure for the page after the switch.
        const int wideInk = KwTest::inkBox(collection->grab().toImage(), QRect(), 120).width();

        QTest::mouseClick(strip->leftButton(), Qt::LeftButton);
        QCOMPARE(collection->currentEntry(), first);
        QCOMPARE(edit->toPlainText(), QStringLiteral("x^2"));
        const QImage page = collection->grab().toImage();
        KwTest::saveImage(page, QStringLiteral("equationwindow-strip-first-entry"));
        const QRect ink = KwTest::inkBox(page, QRect(), 120);
        QVERIFY(!ink.isNull());
        // With the long equation 200 pixels wide, the page must now show less than 100. Both
        // entries drawn together, or the old one left standing, would be wider.
        QVERIFY2(ink.width() < wideInk / 2, qPrintable(QStringLiteral("%1 of %2").arg(ink.width()).arg(wideInk)));
        // Makes sure the caret is behind the text, so that the +1 is appended wherever the switch
        // had put the caret.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("+1"));
        QCOMPARE(plainOf(first->text()), QStringLiteral("x^2+1"));
        // Typing after the switch must reach the entry now shown and leave the other one alone.
        QCOMPARE(plainOf(second->text()), wide);

        KwGraphicThumbnails *thumbs = strip->thumbnails();
        // The middle of the second cell is one and a half cell widths along, less what is scrolled
        // out of view: 100 wide and 20 scrolled gives 150 - 20 = 130.
        const QPoint secondCell(int(thumbs->thumbWidth() * 1.5 - thumbs->scroll()), thumbs->height() / 2);
        QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, secondCell);
        QCOMPARE(collection->currentEntry(), second);
        QCOMPARE(edit->toPlainText(), wide);

        thumbs->repaint(); // places the cross on the cell picked
        // Answers the question about deleting, which would otherwise get the message box's default
        // button.
        m_dialogs.answer = QMessageBox::Yes;
        QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, thumbs->deleteRect().center());
        // Lets work that the click has queued run before the entries are counted.
        QCoreApplication::processEvents();
        QCOMPARE(collection->count(), 1);
        QCOMPARE(collection->currentEntry(), first);
        // The entry that takes over has its edited text, so the +1 typed earlier was kept through
        // the switch and the delete.
        QCOMPARE(edit->toPlainText(), QStringLiteral("x^2+1"));
    }

    // An entry picked in the film strip, with an arrow or on its cell, takes the keys
    // typed next: they go into its text, not into the strip's buttons.
    void keysAfterPickingInTheFilmStrip_data()
    {
        QTest::addColumn<bool>("onCell");
        QTest::newRow("left arrow") << false;
        QTest::newRow("cell") << true;
    }

    void keysAfterPickingInTheFilmStrip()
    {
        // Finds out where the keyboard focus is after the pick and types there, instead of sending
        // the keys to the text bar, which would hide a focus left on the strip.
        QFETCH(bool, onCell);
        auto window = start();
        // focusWidget() is null unless a window of the program is active, so being exposed is not
        // enough here.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        window->newGraphic();
        QTest::keyClicks(edit, QStringLiteral("E=mc^2"));
        KwEquationCollection *collection = window->equationCollection();
        KwEquationWidget *first = collection->entryAt(0);
        KwEquationWidget *second = collection->entryAt(1);
        KwFilmStrip *strip = window->filmStrip();
        QTest::mouseClick(strip->leftButton(), Qt::LeftButton);
        // The left arrow has already gone to the first entry, so this row first moves away again;
        // otherwise the click on the cell would change nothing.
        if (onCell) {
            // Back to the second entry with the other arrow, then the first one's cell.
            QTest::mouseClick(strip->rightButton(), Qt::LeftButton);
            QCOMPARE(collection->currentEntry(), second);
            KwGraphicThumbnails *thumbs = strip->thumbnails();
            // Half a cell width along is the middle of the first cell, again less what is scrolled
            // away.
            const QPoint firstCell(int(thumbs->thumbWidth() * 0.5 - thumbs->scroll()), thumbs->height() / 2);
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, firstCell);
        }
        QCOMPARE(collection->currentEntry(), first);
        const int pickedInk = KwTest::inkBox(collection->grab().toImage(), QRect(), 120).width();
        QWidget *typedInto = QApplication::focusWidget();
        QVERIFY(typedInto);
        QTest::keyClick(typedInto, Qt::Key_End);
        QTest::keyClicks(typedInto, QStringLiteral("+1"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("x^2+1"));
        QCOMPARE(plainOf(first->text()), QStringLiteral("x^2+1"));
        QCOMPARE(plainOf(second->text()), QStringLiteral("E=mc^2"));
        const QImage page = collection->grab().toImage();
        KwTest::saveImage(page, QStringLiteral("equationwindow-typed-after-strip"));
        // The page draws what was typed: x² + 1 is far wider than x² alone.
        const int typedInk = KwTest::inkBox(page, QRect(), 120).width();
        // An x² that is 40 pixels wide asks for more than 60 after +1 was typed.
        QVERIFY2(typedInk > pickedInk * 3 / 2, qPrintable(QStringLiteral("%1 after %2").arg(typedInk).arg(pickedInk)));
    }

    // A button of the bar clicked while typing leaves the caret where it was and takes no
    // keys: what is typed next goes on at the caret, replacing nothing.
    void keysAfterABarButton_data()
    {
        // The names are the object names of the buttons, by which the test looks them up in the
        // bar.
        QTest::addColumn<QString>("button");
        QTest::newRow("Align Equal Signs") << QStringLiteral("alignEquals");
        QTest::newRow("Make Standard") << QStringLiteral("resetToStandard");
        QTest::newRow("centre") << QStringLiteral("justifyCentre");
        QTest::newRow("Auto") << QStringLiteral("autoequate");
    }

    void keysAfterABarButton()
    {
        // Types up to the middle of an equation, clicks one button and types on at whatever widget
        // then has the focus.
        QFETCH(QString, button);
        auto window = startTyping();
        QVERIFY(window);
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("y=2x"));
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        // Make Standard is offered to an entry that uses the standard font.
        entry->editOptions().setUseStandardFont(true);
        entry->editOptions().setUseStandardFontSize(true);
        // The options were changed behind the bar's back, so the bar has to be told before the
        // button is looked for; the visibility check below depends on it.
        window->buttonBar()->updateToolbar();
        auto *control = window->buttonBar()->findChild<QAbstractButton *>(button);
        QVERIFY(control);
        QVERIFY(control->isVisible());
        // Aims near the left edge at half height, as clickIndicator() does, so that check boxes
        // are hit as well as push buttons.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(7, control->height() / 2));
        QWidget *typedInto = QApplication::focusWidget();
        QVERIFY(typedInto);
        QTest::keyClicks(typedInto, QStringLiteral("+1"));
        // An appended +1 proves three things at once: the keys reached the bar, the caret had not
        // moved and nothing was selected to be replaced.
        QCOMPARE(edit->toPlainText(), QStringLiteral("y=2x+1"));
        QCOMPARE(plainOf(entry->text()), QStringLiteral("y=2x+1"));
    }

    // Saves three entries, a current entry that is neither first nor last and a target, then reads
    // them in a second window and once more as a merge.
    void documentRoundTrip()
    {
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("three.kwe"));
        {
            auto window = start();
            QTextEdit *edit = window->textBar()->textEdit();
            QTest::keyClicks(edit, QStringLiteral("x^2"));
            window->newGraphic();
            QTest::keyClicks(edit, quadratic);
            window->newGraphic();
            QTest::keyClicks(edit, QStringLiteral("y=mx+c"));
            // Index 1 is chosen so that a reader falling back on the first or the last entry would
            // be noticed.
            window->equationCollection()->changeSelection(window->collection()->graphicAt(1));
            window->setConnectionTarget(9);
            QVERIFY(window->saveFile(path));
            QCOMPARE(window->currentFile(), path);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The length is given because the literal begins with zero bytes, at which a C string
        // would end. The last byte is the target 9 set above.
        QCOMPARE(file.read(8), QByteArray("\0\0\0\1\6\2\1\x09", 8));
        file.close();

        auto window = start();
        window->openFile(path);
        // Opening a sound document must not ask or report anything.
        QVERIFY(m_dialogs.messages.isEmpty());
        auto *collection = window->equationCollection();
        QCOMPARE(collection->count(), 3);
        QCOMPARE(collection->currentIndex(), 1);
        QCOMPARE(plainOf(collection->entryAt(0)->text()), QStringLiteral("x^2"));
        QCOMPARE(plainOf(collection->entryAt(1)->text()), quadratic);
        QCOMPARE(plainOf(collection->entryAt(2)->text()), QStringLiteral("y=mx+c"));
        QCOMPARE(window->textBar()->textEdit()->toPlainText(), quadratic);
        QCOMPARE(window->connectionTarget(), quint8(9));
        QVERIFY(window->isAutoSave());

        // Merging returns the number of entries read and adds them to those already there: 3 and 3
        // make 6.
        QCOMPARE(window->readForMerge(path, nullptr), 3);
        QCOMPARE(collection->count(), 6);
    }

    // A document whose entry nests tables 5,000 deep opens (it overflowed the stack in
    // Qt's layout): the page and the text bar show the reason, the bar takes no typing,
    // the entry keeps its text through a save, and the next entry edits as usual.
    void entryBeyondTheBoundsOpens()
    {
        // The nested text is set on the entry directly and saved, then opened in a second window,
        // saved there and opened in a third, so that a loss at any stage shows.
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("hostile.kwe"));
        QString hostile;
        for (int i = 0; i < 5000; ++i)
            hostile += QStringLiteral("<table><tr><td>");
        {
            auto window = start();
            QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("x^2"));
            window->newGraphic();
            QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("y=1"));
            window->equationCollection()->entryAt(0)->setText(hostile);
            // The document is saved with the nested entry current, so that it is the one shown as
            // soon as the file is opened.
            window->equationCollection()->changeSelection(window->collection()->graphicAt(0));
            QVERIFY(window->saveFile(path));
        }
        auto window = start();
        window->openFile(path);
        auto *collection = window->equationCollection();
        QCOMPARE(collection->currentIndex(), 0);
        QTextEdit *edit = window->textBar()->textEdit();
        QVERIFY(edit->isReadOnly());
        // The bar shows the reason in place of the equation, while the entry itself still holds
        // the original HTML, as the comparison below proves.
        QVERIFY(edit->toPlainText().contains(QLatin1String("tables nested more than 8 deep")));
        // The keys go to a read-only bar, so neither the reason shown nor the entry's text may
        // change.
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QCOMPARE(collection->entryAt(0)->text(), hostile);
        const QImage page = collection->grab().toImage();
        KwTest::saveImage(page, QStringLiteral("equationwindow-refused-entry"));
        QVERIFY(!KwTest::inkBox(page, QRect(), 120).isNull());
        QVERIFY(window->saveFile(path));

        collection->changeSelection(window->collection()->graphicAt(1));
        // The lock belongs to the entry shown and not to the window: changing to the other entry
        // must lift it.
        QVERIFY(!edit->isReadOnly());
        QCOMPARE(edit->toPlainText(), QStringLiteral("y=1"));
        // A third window reads the file that was saved while the reason was on display, so the
        // reason must not have been written in place of the text.
        auto again = start();
        again->openFile(path);
        QCOMPARE(again->equationCollection()->entryAt(0)->text(), hostile);
    }

    // HTML pasted into the text bar beyond the rich-text bounds (5,000 unclosed tables
    // overflowed the stack in Qt's parser) is refused with the reason: the bar and the
    // entry keep their text.
    void pastedHtmlBeyondTheBoundsRefused()
    {
        // Notes the entry's HTML before the paste and compares it afterwards, so that even a
        // change of format alone would be found.
        auto window = start();
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        const QString entry = window->equationCollection()->entryAt(0)->text();
        // The clipboard takes ownership in setMimeData(), so the object must not be deleted here.
        auto *mime = new QMimeData;
        mime->setHtml(QStringLiteral("<table><tr><td>").repeated(5000) + QStringLiteral("x"));
        QGuiApplication::clipboard()->setMimeData(mime);
        m_dialogs.messages.clear();
        // Has to be announced before the paste. Qt Test then drops the warning from the log, and
        // fails the test if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^KwSafeTextEdit::insertFromMimeData: .*nested more than 8 deep")));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Refusing must tell the user once, with the reason in the message.
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.first().contains(QStringLiteral("tables nested more than 8 deep")),
                 qPrintable(m_dialogs.messages.first()));
        QCOMPARE(edit->toPlainText(), QStringLiteral("x^2"));
        QCOMPARE(window->equationCollection()->entryAt(0)->text(), entry);
        QGuiApplication::clipboard()->clear();
    }

    // Text pasted from a browser or a word processor names a list of families; the page
    // draws it in the first, a fixed-pitch font here: a row of i as wide as one of m.
    void pastedFamilyListDrawnInItsFirstFont()
    {
        // Pastes a row of narrow letters and a row of wide ones in the same list of families and
        // compares the widths of their ink.
        auto window = start();
        auto inkWidth = [&window](const QString &word) {
            // Empties the bar before each word, so that the second width does not include the
            // first word.
            QTest::mouseClick(window->textBar()->clearButton(), Qt::LeftButton);
            auto *mime = new QMimeData;
            mime->setHtml(QStringLiteral("<p><span style=\"font-family: 'Liberation Mono', "
                                         "'Times New Roman', sans-serif;\">")
                          + word + QStringLiteral("</span></p>"));
            // A plain-text form goes along with the HTML, as programs usually offer both; the
            // paste has to use the HTML for the family to matter.
            mime->setText(word);
            QGuiApplication::clipboard()->setMimeData(mime);
            window->editPaste();
            const QImage page = window->equationCollection()->grab().toImage();
            KwTest::saveImage(page, QStringLiteral("equationwindow-pasted-family-") + word.left(1));
            return KwTest::inkBox(page, QRect(), 120).width();
        };
        const int narrow = inkWidth(QStringLiteral("iiiiiiiiiiii"));
        const int wide = inkWidth(QStringLiteral("mmmmmmmmmmmm"));
        // In whole numbers this asks for more than 80 percent: with the wide row at 100 pixels the
        // narrow one needs at least 81. Exact equality is not asked, since a thin i leaves more of
        // its cell blank at the ends than an m does.
        QVERIFY2(wide > 0 && narrow * 10 > wide * 8,
                 qPrintable(QStringLiteral("%1 and %2 pixels").arg(narrow).arg(wide)));
        QGuiApplication::clipboard()->clear();
    }

    void refusedFiles_data()
    {
        // The byte strings carry their lengths, because they contain zero bytes at which a plain
        // literal would be cut short.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("major 7") << QByteArray("\0\0\0\1\7\2\1\0\0\0\0\0", 12);
        QTest::newRow("hostile count")
            << QByteArray("\0\0\0\1\6\2\1\0\xFF\xFF\xFF\xFF", 12) + [] {
                   // The rest of this row is written by a QDataStream, so that the string has the
                   // stream's own layout. The count 1 shifted by 30 is 1,073,741,824, with no
                   // entries behind it, so the reader has to find out that the data ends.
                   QByteArray b;
                   QDataStream s(&b, QIODevice::WriteOnly);
                   // Set before anything is written, because the version decides how the stream
                   // lays out its values.
                   s.setVersion(12);
                   s << QStringLiteral("KwEquationCollection") << quint8(1) << qint32(1 << 30);
                   return b;
               }();
        // Five bytes end before the eight that documentRoundTrip() finds at the start of a saved
        // document.
        QTest::newRow("cut in the header") << QByteArray("\0\0\0\1\6", 5);
    }

    void refusedFiles()
    {
        // Tries the file twice, through readFile() and through openFile(), and expects the open
        // document to survive both.
        QFETCH(QByteArray, bytes);
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("bad.kwe"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        auto window = start();
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("kept"));
        QVERIFY(!window->readFile(path, window->collection(), nullptr));
        QCOMPARE(window->collection()->count(), 1);
        window->openFile(path);
        // Two refusals but one message: reading directly and opening together tell the user just
        // once.
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.first().contains(QStringLiteral("Cannot read file")));
        auto *collection = window->equationCollection();
        QCOMPARE(collection->count(), 1);
        QCOMPARE(plainOf(collection->currentEntry()->text()), QStringLiteral("kept"));
        QCOMPARE(window->textBar()->textEdit()->toPlainText(), QStringLiteral("kept"));
    }

    // A damaged document of the current form: one message, shown with the open
    // document back on screen, and that document kept.
    void damagedCurrentFormOneMessage()
    {
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("damaged.kwex"));
        {
            auto writer = start();
            QTest::keyClicks(writer->textBar()->textEdit(), QStringLiteral("y=2"));
            // Writes the kwex form, the one the suffix of this path stands for, while
            // refusedFiles() works on kwe files.
            QVERIFY(writer->writeFile(path, false));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Half of a real file: the beginning is sound, so reading gets under way before the damage
        // is met.
        file.resize(file.size() / 2);
        file.close();

        auto window = start();
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("kept"));
        QStringList shownDuringMessage;
        // Looks at the document at the moment the message is on screen. Checking after openFile()
        // alone would not notice a half-read document standing behind the message.
        m_dialogs.onMessage = [&] {
            KwEquationWidget *entry = window->equationCollection()->currentEntry();
            // An empty collection would have no current entry, so that case is written as "(none)"
            // and fails the comparison instead of crashing.
            shownDuringMessage << (entry ? plainOf(entry->text()) : QStringLiteral("(none)"));
        };
        window->openFile(path);
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.first().contains(QStringLiteral("Cannot read file")));
        // One element also means that the hook ran once.
        QCOMPARE(shownDuringMessage, QStringList {QStringLiteral("kept")});
        QCOMPARE(plainOf(window->equationCollection()->currentEntry()->text()), QStringLiteral("kept"));
    }

    // Mutated and cut copies of a saved document: read whole or refused, with the
    // document read into left as it was.
    void fuzzedFiles()
    {
        const QString sound = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("sound.kwe"));
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("fuzzed.kwe"));
        auto window = start();
        QTest::keyClicks(window->textBar()->textEdit(), quadratic);
        window->newGraphic();
        // A tab inside the text puts a second kind of content into the file beside the formula.
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("a\tb"));
        QVERIFY(window->saveFile(sound));
        QFile soundFile(sound);
        QVERIFY(soundFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = soundFile.readAll();

        // Files are read into this collection and not into the window's, so the sound document
        // stays open throughout. One entry is put in, by which the test can tell an untouched
        // collection from a changed one.
        KwEquationCollection scratch;
        auto *kept = static_cast<KwEquationWidget *>(scratch.createGraphic(QString(), QString()));
        scratch.addGraphic(kept);
        // A fixed seed makes the same 150 files on every run, so a failure can be repeated.
        QRandomGenerator random(1512);
        for (int round = 0; round < 150; ++round) {
            QByteArray mutated = bytes;
            // Between one and eight bytes are overwritten. A byte may by chance get its old value,
            // and then the file is unchanged and read as usual.
            for (int i = 0, n = 1 + int(random.bounded(8)); i < n; ++i)
                mutated[int(random.bounded(mutated.size()))] = char(random.bounded(256));
            // About one round in three also cuts the file, to a length between 0 and one less than
            // the full size.
            if (random.bounded(3) == 0)
                mutated.truncate(int(random.bounded(mutated.size())));
            QFile file(path);
            // Opening for writing empties the file, so no tail of a longer earlier round remains
            // behind a cut one.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(mutated);
            file.close();
            // A refusal has to leave the very same entry object in place, not an equal copy. A
            // damaged file that is still readable counts as fine, since a changed byte may only
            // have altered a character.
            if (!window->readFile(path, &scratch, nullptr)) {
                QCOMPARE(scratch.count(), 1);
                QCOMPARE(scratch.currentEntry(), kept);
            } else {
                // The file's contents have gone into the scratch collection, so it is emptied and
                // given a new single entry for the next round to compare against.
                scratch.clear();
                kept = static_cast<KwEquationWidget *>(scratch.createGraphic(QString(), QString()));
                scratch.addGraphic(kept);
            }
        }
        // Reading into a scratch document never changes the window's own target.
        QCOMPARE(window->connectionTarget(), quint8(0));
    }

    void unwritableFile()
    {
        auto window = start();
        // The directories do not exist, so the file cannot be created whatever rights the user
        // running the test has.
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("no/such/dir/x.kwe"));
        QVERIFY(!window->saveFile(path));
        QCOMPARE(m_dialogs.messages.size(), 1);
        // The expected text begins with the title and a colon, the way RecordingDialogs joins
        // title and text.
        QVERIFY(m_dialogs.messages.first().startsWith(
            QStringLiteral("Kw Equation: Cannot write file ") + path));
    }

    void saveAsEmfReportsFailure()
    {
        auto window = start();
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("picture.emf"));
        // A save that cannot be done has to return false, leave no file behind and tell the user
        // once.
        QVERIFY(!window->saveAsEMF(path));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(m_dialogs.messages.size(), 1);
    }

    void generalPageOfTheEquationProgram()
    {
        // Stored before the window starts, with one value in range and two outside it. The zoom of
        // 2.0 is kept, 5000 comes down to 1200 and 10 goes up to 36.
        setSettings({{QStringLiteral("BaseDoc/viewZoom"), 2.0},
                     {QStringLiteral("BaseDoc/copyResolution"), 5000},
                     {QStringLiteral("BaseDoc/exportResolution"), 10}});
        auto window = start();
        KwGraphicCollection *collection = window->collection();
        QCOMPARE(collection->viewScale(), 2.0);
        QCOMPARE(collection->copyResolution(), 1200);
        QCOMPARE(collection->exportResolution(), 36);

        KwGeneralPreferencesPage page(collection, nullptr, KwGeneralPreferencesPage::Form::Equation);
        // isHidden() asks whether the field itself was hidden. The page is not shown in this test,
        // so isVisible() would be false for its fields in either form.
        QVERIFY(!page.viewZoom()->isHidden());
        QVERIFY(!page.findChild<QLabel *>(QStringLiteral("label_4"))->isHidden());
        QCOMPARE(page.viewZoom()->currentText(), QStringLiteral("200%"));
        page.viewZoom()->setCurrentIndex(page.viewZoom()->findText(QStringLiteral("125%")));
        // Here update() carries the fields over to the collection, as the next line shows;
        // choosing in the list alone is not relied on.
        page.update();
        QCOMPARE(collection->viewScale(), 1.25);
        page.fixInsertedObjectResolution();
        // For an inserted object the resolution is fixed at 720: the collection has it, the list
        // shows it and the user cannot change it.
        QCOMPARE(collection->oleResolution(), 720);
        QCOMPARE(page.oleResolution()->currentText(), QStringLiteral("720"));
        QVERIFY(!page.oleResolution()->isEnabled());

        // The same page without the equation form hides the zoom. Its update() must then leave the
        // zoom alone, so the 1.25 set above stays although the hidden list was moved to its first
        // item.
        KwGeneralPreferencesPage drawing(collection);
        QVERIFY(drawing.viewZoom()->isHidden());
        drawing.viewZoom()->setCurrentIndex(0);
        drawing.update();
        QCOMPARE(collection->viewScale(), 1.25);
    }

    void handOverFontOnNew()
    {
        // Plays the part of the calling program, which leaves a font in a second settings store;
        // New has to pick it up.
        auto window = start({QStringLiteral("OLENEW"), QStringLiteral("hand")});
        QSettings *handOver = window->handOverSettings();
        QCOMPARE(handOver->applicationName(), QStringLiteral("kweAdjust"));
        handOver->setValue(QStringLiteral("Font/Name"), QStringLiteral("Arial"));
        handOver->setValue(QStringLiteral("Font/Size"), QStringLiteral("14"));
        // Written out before New, so that the values are found even if they are read through
        // another QSettings object.
        handOver->sync();
        window->fileNew();
        QCOMPARE(window->handOverFontName(), QStringLiteral("Arial"));
        QCOMPARE(window->handOverFontSize(), 14.0);
        QCOMPARE(window->buttonBar()->standardFont().family(), QStringLiteral("Arial"));
        // The standard font is kept at the view zoom of 1.5, so 14 points become 21.
        QCOMPARE(window->buttonBar()->standardFont().pointSizeF(), 21.0);
    }

    // One window writes the object's file and a second one, started for editing an object, reads
    // it.
    void editedObjectTellsTheAddIn()
    {
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("object.kwe"));
        {
            auto window = start();
            QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("e=mc^2"));
            QVERIFY(window->saveFile(path));
        }
        auto window = start({QStringLiteral("OLEEDIT"), QStringLiteral("hand")});
        QCOMPARE(window->mode(), int(KwMainWindow::EditObject));
        // The font is put into the shared settings before the file is read, because reading the
        // object is the step that is expected to take it over.
        window->handOverSettings()->setValue(QStringLiteral("Font/Name"), QStringLiteral("Georgia"));
        QVERIFY(window->readFile(path, window->collection(), nullptr));
        // Tells the other side through the same store that the program now has the object.
        QCOMPARE(window->handOverSettings()->value(QStringLiteral("Control/Running")).toInt(), 1);
        QCOMPARE(window->handOverFontName(), QStringLiteral("Georgia"));
        QCOMPARE(plainOf(window->equationCollection()->currentEntry()->text()), QStringLiteral("e=mc^2"));
    }

    // Quit, closing the window, Open and New ask about a changed document: Cancel keeps
    // it all, Discard goes on without it, Save stores it first.
    void unsavedChangesAsked_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        // Three commands with three answers each make nine rows. The names are built in
        // temporaries, which is fine because newRow() copies them.
        for (const char *command : {"quit", "open", "new"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, cancel").arg(QLatin1String(command))))
                << command << int(QMessageBox::Cancel);
            QTest::newRow(qPrintable(QStringLiteral("%1, discard").arg(QLatin1String(command))))
                << command << int(QMessageBox::Discard);
            QTest::newRow(qPrintable(QStringLiteral("%1, save").arg(QLatin1String(command))))
                << command << int(QMessageBox::Save);
        }
    }

    void unsavedChangesAsked()
    {
        // Each row goes through the same stages: prepare a second document, type something
        // unsaved, give the command, then look at the window, the files and the question asked.
        QFETCH(QString, command);
        QFETCH(int, answer);
        const QDir sandbox(KwTest::sandboxPath());
        const QString other = sandbox.filePath(QStringLiteral("other.kwe"));
        {
            auto first = start();
            QTest::keyClicks(first->textBar()->textEdit(), QStringLiteral("y=2"));
            QVERIFY(first->saveFile(other));
        }
        // The save dialog is answered without a suffix; the program adds its own.
        const QString savedName = sandbox.filePath(QStringLiteral("saved-%1").arg(command));
        const QString saved = savedName + QStringLiteral(".kwex");
        // Rows and runs share the sandbox path, so a file saved earlier under this name would make
        // the check for its absence or presence worthless.
        QFile::remove(saved);
        m_dialogs.messages.clear();

        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Nothing typed yet: no question.
        QVERIFY(!window->collection()->isModified());
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("x+1"));
        // Typing must mark the document as changed, since the question below depends on nothing
        // else.
        QVERIFY(window->collection()->isModified());

        m_dialogs.answer = answer;
        // Queued before the name for Open, because the question and the save dialog come before
        // the open dialog: with Save and open the queue is the new name, then other.kwe.
        if (answer == QMessageBox::Save)
            m_dialogs.fileNames << savedName;
        if (command == QLatin1String("open"))
            m_dialogs.fileNames << other;
        if (command == QLatin1String("quit"))
            window->action(KwMainWindow::Exit)->trigger();
        else if (command == QLatin1String("open"))
            window->fileOpen();
        else
            window->fileNew();

        // One question for each command, whichever way it was given.
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.first().contains(QStringLiteral("Do you want to save your changes?")),
                 qPrintable(m_dialogs.messages.first()));
        const QString shown = plainOf(window->equationCollection()->currentEntry()->text());
        if (answer == QMessageBox::Cancel) {
            QVERIFY(window->isVisible());
            QCOMPARE(shown, QStringLiteral("x+1"));
            QCOMPARE(window->textBar()->textEdit()->toPlainText(), QStringLiteral("x+1"));
            QVERIFY(window->collection()->isModified());
            // Cancel has to stop before any file dialog. The name queued for Open is still unused
            // at this point.
            QVERIFY(m_dialogs.fileDialogs.isEmpty());
            return;
        }
        if (answer == QMessageBox::Save) {
            QVERIFY(QFile::exists(saved));
            // A separate window reads the saved file, so the text is known to have come from the
            // disk.
            auto reader = start();
            QVERIFY(reader->readFile(saved, reader->collection(), nullptr));
            QCOMPARE(plainOf(reader->equationCollection()->currentEntry()->text()), QStringLiteral("x+1"));
        } else {
            QVERIFY(!QFile::exists(saved));
        }
        // Quit leaves the window object alive because the test owns it, so its visibility can
        // still be asked.
        if (command == QLatin1String("quit"))
            QVERIFY(!window->isVisible());
        else if (command == QLatin1String("open"))
            QCOMPARE(shown, QStringLiteral("y=2"));
        else
            QCOMPARE(shown, QString());
        QVERIFY(!window->collection()->isModified());
    }

    // A saved document changed by a delete in the film strip, by a font given to its text
    // or by a graphic loaded from the history over an entry is asked about by New, Close
    // and Quit; Cancel leaves it as it is.
    void changesAskedAbout_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("command");
        // Five kinds of change with three commands each give fifteen rows.
        for (const char *change : {"delete of the entry shown", "delete of the only entry",
                                   "font of the whole text", "font of a word",
                                   "load from the history"}) {
            for (const char *command : {"new", "close", "quit"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(change), QLatin1String(command))))
                    << QString::fromLatin1(change) << QString::fromLatin1(command);
            }
        }
    }
    void changesAskedAbout()
    {
        QFETCH(QString, change);
        QFETCH(QString, command);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Puts the interview away, so that it cannot cover the window or take the focus during the
        // clicks.
        window->interviewWizard()->hide();
        QTextEdit *edit = window->textBar()->textEdit();
        KwEquationCollection *collection = window->equationCollection();
        QTest::keyClicks(edit, QStringLiteral("a+b"));
        // That one row needs a document with a single entry; the others get a second entry, which
        // is the one shown.
        if (change != QLatin1String("delete of the only entry")) {
            window->newGraphic();
            QTest::keyClicks(edit, QStringLiteral("c+d"));
        }
        // The entry shown stored in the history, the document saved: nothing to ask.
        window->saveSelectedToID(collection);
        // Read after storing, because storing gives the entry its identifier; the history row
        // picks the record by it later.
        const QString stored = collection->currentEntry()->id();
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("asked.kwe"));
        QVERIFY(window->saveFile(path));
        // The starting point has to be clean, or the question at the end could come from the
        // typing and not from the change under test.
        QVERIFY(!collection->isModified());
        const int entries = collection->count();

        if (change.startsWith(QLatin1String("delete"))) {
            window->showFilmStrip();
            KwGraphicThumbnails *thumbs = window->filmStrip()->thumbnails();
            // The cross has a place only once the strip has been painted, so deleteRect() is read
            // after this.
            thumbs->repaint(); // places the cross
            m_dialogs.answer = QMessageBox::Yes;
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, thumbs->deleteRect().center());
            QCoreApplication::processEvents();
            // In the row with the only entry the count goes from 1 to 0, so a document without
            // entries also has to count as changed.
            QCOMPARE(collection->count(), entries - 1);
        } else if (change.startsWith(QLatin1String("font"))) {
            // Builds the selection on a cursor of its own and then hands it to the editor, which
            // works the same for a part and for the whole text.
            QTextCursor cursor(edit->document());
            if (change.endsWith(QLatin1String("word"))) {
                cursor.setPosition(0);
                // Moves the end and keeps the start, so just the first character, the c of "c+d",
                // is selected.
                cursor.setPosition(1, QTextCursor::KeepAnchor);
            } else {
                cursor.select(QTextCursor::Document);
            }
            edit->setTextCursor(cursor);
            window->buttonBar()->fontNameBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
            // Confirms that the font reached the entry's HTML, so that the question below is about
            // a change that did happen.
            QVERIFY(collection->currentEntry()->text().contains(QStringLiteral("DejaVu Serif")));
        } else {
            // The first entry shown, then the stored second one loaded over it.
            collection->changeSelection(collection->entryAt(0));
            m_dialogs.onExec = KwTestEquations::historyPicking(stored);
            window->viewHistory();
            m_dialogs.onExec = nullptr;
            QCOMPARE(plainOf(collection->entryAt(0)->text()), QStringLiteral("c+d"));
            QCOMPARE(edit->toPlainText(), QStringLiteral("c+d"));
        }
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationwindow-asked-") + KwTest::rowTag());

        // Taken after the change: Cancel has to keep the changed document and not go back to the
        // saved one.
        const QStringList before = KwTestEquations::entryTexts(window.get());
        // The delete rows have already answered one question, so the list is emptied before the
        // messages are counted.
        m_dialogs.messages.clear();
        m_dialogs.answer = QMessageBox::Cancel;
        if (command == QLatin1String("new"))
            window->fileNew();
        else if (command == QLatin1String("close"))
            QTest::keySequence(window.get(), QKeySequence::Close);
        else
            window->action(KwMainWindow::Exit)->trigger();
        m_dialogs.answer = -1;
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.first().contains(QStringLiteral("Do you want to save your changes?")),
                 qPrintable(m_dialogs.messages.first()));
        QVERIFY(window->isVisible());
        QCOMPARE(KwTestEquations::entryTexts(window.get()), before);
        QCOMPARE(window->currentFile(), path);
        // Marks the document as unchanged, so that closing down at the end of the test has no
        // unsaved entry to deal with.
        collection->setModified(false);
        window->saveFile(path);
    }

    // Each entry keeps its own undo history: typed in one, another visited (by the film
    // strip, a new entry, or the delete of a third), Undo in the first undoes its own
    // typing, and Redo brings it back; the other entry keeps its text.
    void undoStaysWithEachEntry_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::newRow("the film strip's arrows") << QStringLiteral("arrows");
        QTest::newRow("a cell of the film strip") << QStringLiteral("cell");
        QTest::newRow("a new entry typed into, then the strip") << QStringLiteral("new");
        QTest::newRow("a third entry deleted") << QStringLiteral("delete");
    }
    void undoStaysWithEachEntry()
    {
        // Leaves an entry in one of four ways, comes back and checks that Undo works on that
        // entry's own typing.
        QFETCH(QString, visit);
        auto window = startTyping();
        QVERIFY(window);
        window->interviewWizard()->hide();
        QTextEdit *edit = window->textBar()->textEdit();
        KwEquationCollection *collection = window->equationCollection();
        // Typed in two calls that follow on directly, which Undo may still treat as a single step.
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        QTest::keyClicks(edit, QStringLiteral("+1"));
        window->newGraphic();
        QTest::keyClicks(edit, QStringLiteral("E=mc^2"));
        KwEquationWidget *first = collection->entryAt(0);
        KwEquationWidget *second = collection->entryAt(1);
        KwFilmStrip *strip = window->filmStrip();
        KwGraphicThumbnails *thumbs = strip->thumbnails();
        // Gives the middle of a cell: index 1 at a width of 100 and no scroll is at 150. The width
        // and scroll are read on each call, so the result stays right after the strip has moved.
        const auto cell = [thumbs](int index) {
            return QPoint(int(thumbs->thumbWidth() * (index + 0.5) - thumbs->scroll()), thumbs->height() / 2);
        };
        // To the first entry and back to the second, and to the first again.
        if (visit == QLatin1String("arrows")) {
            QTest::mouseClick(strip->leftButton(), Qt::LeftButton);
            QTest::mouseClick(strip->rightButton(), Qt::LeftButton);
            QCOMPARE(collection->currentEntry(), second);
            QTest::mouseClick(strip->leftButton(), Qt::LeftButton);
        } else if (visit == QLatin1String("cell")) {
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, cell(0));
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, cell(1));
            QCOMPARE(collection->currentEntry(), second);
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, cell(0));
        } else if (visit == QLatin1String("new")) {
            window->newGraphic();
            QTest::keyClicks(edit, QStringLiteral("y"));
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, cell(0));
        } else {
            window->newGraphic();
            QTest::keyClicks(edit, QStringLiteral("z"));
            // The third entry is the one shown, and painting puts the cross on its cell before the
            // click is aimed at it.
            thumbs->repaint();
            m_dialogs.answer = QMessageBox::Yes;
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, thumbs->deleteRect().center());
            m_dialogs.answer = -1;
            QCoreApplication::processEvents();
            // After the delete the second entry is shown, so one step with the left arrow leads to
            // the first.
            QCOMPARE(collection->currentEntry(), second);
            QTest::mouseClick(strip->leftButton(), Qt::LeftButton);
        }
        QCOMPARE(collection->currentEntry(), first);
        QCOMPARE(edit->toPlainText(), QStringLiteral("x^2+1"));
        // Sent to the widget that has the focus after the click on the strip, as a user's key
        // press would be.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Undo);
        // Back to an earlier text of this entry (Qt joins the keys of a word in one step).
        const QString undone = plainOf(first->text());
        // Any shorter beginning of the text will do, the empty one included, because how many keys
        // form a step is left to Qt. Text from another entry would not be a beginning of this one.
        QVERIFY2(undone != QStringLiteral("x^2+1") && QStringLiteral("x^2+1").startsWith(undone),
                 qPrintable(undone));
        QCOMPARE(edit->toPlainText(), undone);
        // The entry typed into last must not be the one that is undone.
        QCOMPARE(plainOf(second->text()), QStringLiteral("E=mc^2"));
        KwTest::saveImage(window->grab().toImage(), QStringLiteral("equationwindow-undo-") + KwTest::rowTag());
        window->editRedo();
        QCOMPARE(plainOf(first->text()), QStringLiteral("x^2+1"));
        // The second entry's history is its own too.
        QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, cell(1));
        QCOMPARE(collection->currentEntry(), second);
        // Uses the window's method where the first entry used the key, so both ways in are
        // covered.
        window->editUndo();
        const QString secondUndone = plainOf(second->text());
        QVERIFY2(secondUndone != QStringLiteral("E=mc^2") && QStringLiteral("E=mc^2").startsWith(secondUndone),
                 qPrintable(secondUndone));
        QCOMPARE(plainOf(first->text()), QStringLiteral("x^2+1"));
        collection->setModified(false);
    }

    // Typing after a visit to another entry, a click in the text or a pause begins a new
    // step of Undo: Ctrl+Z takes back what was typed after it, not the whole entry; typed
    // on without one, the keys stay one step, as Qt joins them.
    void typingAfterABreakIsAStepOfItsOwn_data()
    {
        // The second column is the text expected after a single undo: the whole first part where
        // there was a break, and nothing where typing went straight on.
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("undone");
        const QString typed = QStringLiteral("(1/2+1/3)/(1-1/6)");
        QTest::newRow("another entry visited") << QStringLiteral("visit") << typed;
        QTest::newRow("a click in the text") << QStringLiteral("click") << typed;
        QTest::newRow("a pause") << QStringLiteral("pause") << typed;
        QTest::newRow("typed on") << QString() << QString();
    }
    void typingAfterABreakIsAStepOfItsOwn()
    {
        QFETCH(QString, pause);
        QFETCH(QString, undone);
        // Milliseconds added to a clock that otherwise stands still. Slow typing on a busy machine
        // therefore cannot be mistaken for a pause; only the row that moves this value has one.
        qint64 ahead = 0;
        KwClock::setSource([&ahead] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0)).addMSecs(ahead); });
        auto window = startTyping();
        QVERIFY(window);
        window->interviewWizard()->hide();
        QTextEdit *edit = window->textBar()->textEdit();
        KwEquationCollection *collection = window->equationCollection();
        QTest::keyClicks(edit, QStringLiteral("(1/2+1/3)/(1-1/6)"));
        KwEquationWidget *entry = collection->currentEntry();
        if (pause == QLatin1String("visit")) {
            window->newGraphic();
            QTest::keyClicks(edit, QStringLiteral("y=2"));
            // Returns to the first entry through the window, with no click in the text that could
            // count as a break of its own.
            window->changeSelection(entry);
            QCOMPARE(collection->currentEntry(), entry);
        } else if (pause == QLatin1String("click")) {
            QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        } else if (pause == QLatin1String("pause")) {
            // One millisecond more than the limit, the least that has to count as a pause.
            ahead += KwEEntryButtonBar::undoPause + 1;
        }
        // The click row has left the caret where it clicked, so it has to go back to the end. The
        // row typed on presses the key too, and there it must not begin a new step.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("+1"));
        QCOMPARE(plainOf(entry->text()), QStringLiteral("(1/2+1/3)/(1-1/6)+1"));
        QTest::keySequence(edit, QKeySequence::Undo);
        // With a break, just the +1 goes; without one, the first part and the +1 are one step and
        // the entry is empty.
        QCOMPARE(plainOf(entry->text()), undone);
        QCOMPARE(edit->toPlainText(), undone);
        QTest::keySequence(edit, QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z));
        QCOMPARE(plainOf(entry->text()), QStringLiteral("(1/2+1/3)/(1-1/6)+1"));
        // The clock's source refers to a local of this test, so it has to be replaced before the
        // test returns.
        KwClock::setSource({});
        collection->setModified(false);
    }

    // A saved document whose entry then gets a choice from the button bar (Align Equal
    // Signs, the column-vector switch, Equation Options with OK) is asked about on
    // File > Close, and Save stores the choice; Cancel in Equation Options changes nothing.
    void barOptionChangeAskedAboutOnClose_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("accept");
        QTest::newRow("Align Equal Signs") << QStringLiteral("alignEquals") << true;
        QTest::newRow("column vectors") << QStringLiteral("columnVector") << true;
        QTest::newRow("Equation Options, OK") << QStringLiteral("options") << true;
        QTest::newRow("Equation Options, Cancel") << QStringLiteral("options") << false;
    }

    void barOptionChangeAskedAboutOnClose()
    {
        // Saves a document, makes one choice in the bar and closes; the question has to come for
        // each accepted choice and not after Cancel.
        QFETCH(QString, control);
        QFETCH(bool, accept);
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("system.kwex"));
        // A file from an earlier row would satisfy the check for its existence even if this row's
        // save had failed.
        QFile::remove(path);
        auto window = start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("2x+3y=7"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("x-y=1"));
        // The new document has no name yet, so saving asks for one and takes it from the queue.
        m_dialogs.fileNames << path;
        window->action(KwMainWindow::FileSave)->trigger();
        QVERIFY(QFile::exists(path));
        QVERIFY(!window->collection()->isModified());

        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        // A copy and not a reference, since the entry's options change below and the old values
        // are needed for comparison.
        const KwEOptions before = entry->options();
        const QImage shownBefore = window->equationCollection()->grab().toImage();
        // Only the two Equation Options rows open a dialog; for the other buttons the hook is not
        // used.
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *tree = qobject_cast<KwTreeProperties *>(dialog);
            if (!tree)
                return int(QDialog::Rejected);
            tree->show();
            if (!QTest::qWaitForWindowExposed(tree))
                return int(QDialog::Rejected);
            clickIndicator(showOptionsPage(tree, QStringLiteral("Styles")), "multiplication1");
            QTest::mouseClick(tree->buttonBox()->button(accept ? QDialogButtonBox::Ok
                                                               : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            return tree->result();
        };
        auto *button = window->buttonBar()->findChild<QPushButton *>(control);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        m_dialogs.onExec = nullptr;
        const KwEOptions after = entry->options();
        if (control == QLatin1String("alignEquals")) {
            // Compares with the opposite of the old value instead of a fixed one, so the test does
            // not depend on the default.
            QCOMPARE(after.alignEquals(), !before.alignEquals());
            // The second line no longer stands under the first's equals sign.
            const QImage shown = window->equationCollection()->grab().toImage();
            KwTest::saveImage(shown, QStringLiteral("equationwindow-alignequals-off"));
            QVERIFY(shown != shownBefore);
        } else if (control == QLatin1String("columnVector")) {
            QCOMPARE(after.detectColumnVectors(), !before.detectColumnVectors());
        } else {
            // Cancel has to leave the style as it was although the indicator was clicked in the
            // dialog.
            QCOMPARE(after.multiplyStyle(), accept ? 1 : before.multiplyStyle());
        }

        m_dialogs.messages.clear();
        m_dialogs.answer = QMessageBox::Save;
        // Close asks the question, and Save then writes to the name the document already has; no
        // further name is queued.
        window->action(KwMainWindow::FileClose)->trigger();
        // With nothing changed there must be no question at all, and nothing further to read back.
        if (!accept) {
            QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
            return;
        }
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.first().contains(QStringLiteral("Do you want to save your changes?")));
        auto reader = start();
        QVERIFY(reader->readFile(path, reader->collection(), nullptr));
        const KwEOptions &stored = reader->equationCollection()->currentEntry()->options();
        // All three options are compared in each row, so saving one choice must not disturb the
        // other two.
        QCOMPARE(stored.alignEquals(), after.alignEquals());
        QCOMPARE(stored.detectColumnVectors(), after.detectColumnVectors());
        QCOMPARE(stored.multiplyStyle(), after.multiplyStyle());
    }

    // A document named on the command line opens as it is, in either form; a missing or
    // damaged one is refused with one message. Nothing is written beside it.
    void namedOnTheCommandLine_data()
    {
        // Rows without bytes that should open get a file written by the program, while the missing
        // document has neither bytes nor a file.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: written by the program
        QTest::addColumn<bool>("opens");
        QTest::newRow("current form") << "doc1.kwex" << QByteArray() << true;
        QTest::newRow("older form") << "doc2.kwe" << QByteArray() << true;
        // The suffix has to be recognised whatever its case.
        QTest::newRow("suffix in capitals") << "doc3.KWEX" << QByteArray() << true;
        QTest::newRow("missing") << "absent.kwex" << QByteArray() << false;
        QTest::newRow("damaged") << "broken.kwex" << QByteArray("\0\0\0\4kwex\6", 9) << false;
        QTest::newRow("not a document") << "notes.kwe" << QByteArray("hello") << false;
    }

    void namedOnTheCommandLine()
    {
        // Compares the folder before and after, so a backup, a lock or a converted copy left
        // beside the document would be found.
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        const QString path = KwTest::caseFile(name, bytes);
        const QDir folder = QFileInfo(path).dir();
        // Makes sure the bytes were written in full, with the zeros among them, before their
        // refusal is taken as a result.
        QVERIFY(bytes.isEmpty() || QFileInfo(path).size() == bytes.size());
        if (bytes.isEmpty() && opens) {
            auto writer = start();
            QTest::keyClicks(writer->textBar()->textEdit(), QStringLiteral("y=2"));
            // The suffix decides which of the two forms is written, compared without regard to
            // case so that the capitals row gets the current form.
            const bool current = name.endsWith(QLatin1String("kwex"), Qt::CaseInsensitive);
            QVERIFY(current ? writer->writeFile(path, false) : writer->saveFile(path));
        }
        // Taken after the document was prepared and before the program is started with it.
        const QStringList before = folder.entryList(QDir::Files);
        // The window that wrote the document may have entered it here; removed, the entry can only
        // come from the start under test.
        QSettings().remove(QStringLiteral("recentFileList"));
        m_dialogs.messages.clear();

        auto window = start({path});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(folder.entryList(QDir::Files), before);
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        QVERIFY(entry);
        QVERIFY(!window->collection()->isModified());
        if (opens) {
            QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
            QCOMPARE(plainOf(entry->text()), QStringLiteral("y=2"));
            QVERIFY2(window->windowTitle().contains(name), qPrintable(window->windowTitle()));
            // value(0) gives an empty string for an empty list, so a missing entry fails the
            // comparison and is no access out of range.
            QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList().value(0), path);
        } else {
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY2(m_dialogs.messages.first().contains(path), qPrintable(m_dialogs.messages.first()));
            // A refused document leaves the window with its usual empty entry, ready to type in,
            // and without the file's name in the title or the recent files.
            QCOMPARE(plainOf(entry->text()), QString());
            QVERIFY(!window->windowTitle().contains(name));
            QVERIFY(!QSettings().value(QStringLiteral("recentFileList")).toStringList().contains(path));
        }
        window->close();
        // Asked again after closing, since files could be left at the end as well as at the start.
        QCOMPARE(folder.entryList(QDir::Files), before);
    }

    // Ctrl+Z undoes the typing and both Ctrl+Y and Ctrl+Shift+Z redo it, from the text bar
    // and from the page alike, as in the drawing window; the preview follows.
    void undoAndRedoKeys_data()
    {
        QTest::addColumn<QKeySequence>("redo");
        QTest::addColumn<bool>("fromPage");
        QTest::newRow("Ctrl+Y, text bar") << QKeySequence(Qt::CTRL + Qt::Key_Y) << false;
        QTest::newRow("Ctrl+Shift+Z, text bar") << QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z) << false;
        QTest::newRow("Ctrl+Y, page") << QKeySequence(Qt::CTRL + Qt::Key_Y) << true;
        QTest::newRow("Ctrl+Shift+Z, page") << QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z) << true;
    }

    void undoAndRedoKeys()
    {
        // Checks the bar and the entry after each key, so the two cannot drift apart.
        QFETCH(QKeySequence, redo);
        QFETCH(bool, fromPage);
        auto window = startTyping();
        QVERIFY(window);
        QTextEdit *edit = window->textBar()->textEdit();
        QTest::keyClicks(edit, QStringLiteral("a+b"));
        KwEquationWidget *entry = window->equationCollection()->currentEntry();
        QCOMPARE(plainOf(entry->text()), QStringLiteral("a+b"));
        QWidget *target = edit;
        if (fromPage) {
            // The page has no text cursor of its own, yet keys pressed there have to undo and redo
            // what was typed in the bar.
            target = window->equationCollection();
            target->setFocus();
            // Waits for the focus to arrive, as it may take a turn of the event loop.
            QTRY_VERIFY(target->hasFocus());
        }
        QTest::keySequence(target, QKeySequence(Qt::CTRL + Qt::Key_Z));
        QCOMPARE(edit->toPlainText(), QString());
        QCOMPARE(plainOf(entry->text()), QString());
        QTest::keySequence(target, redo);
        QCOMPARE(edit->toPlainText(), QStringLiteral("a+b"));
        QCOMPARE(plainOf(entry->text()), QStringLiteral("a+b"));
    }

    // The first-run interview's Next stays where it is from page to page (in the window and
    // on the screen), so that repeated clicks go through the pages instead of landing on
    // Back or on an option.
    void interviewNextStaysPut()
    {
        // Has to be stored before the window starts, which is when the program decides whether to
        // show the interview.
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), false);
        QSettings().sync();
        auto window = start();
        QWizard *wizard = window->interviewWizard();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        QCOMPARE(wizard->pageIds().size(), 8);
        // Walks through the pages and returns a description of any move; an empty string means
        // that the button stayed put.
        const QString moved = KwTest::walkKeepsNextPut(wizard);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        KwTest::saveImage(wizard->grab().toImage(), QStringLiteral("equation-interview-last-page"));
        // Leaves the interview as a user would with Cancel, before the window goes away.
        wizard->reject();
    }

    // Exit, answered Discard, ends the program: no window of it stays on screen (the
    // first-run interview, which has no parent, included), the saved file is not read
    // again and stays as it was.
    void exitAfterDiscardExits_data()
    {
        QTest::addColumn<bool>("interview");
        QTest::newRow("interview open") << true;
        QTest::newRow("interview done") << false;
    }

    void exitAfterDiscardExits()
    {
        // Opens a saved document, changes it and leaves without saving, once with the interview
        // still on screen and once without.
        QFETCH(bool, interview);
        const QString path = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("exit.kwex"));
        {
            auto writer = start();
            QTest::keyClicks(writer->textBar()->textEdit(), QStringLiteral("y=2"));
            QVERIFY(writer->writeFile(path, false));
        }
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Kept in memory so that the file can be compared byte by byte after the exit.
        const QByteArray bytes = saved.readAll();
        saved.close();
        // The setting says the opposite of the row's flag: an interview that has been done is not
        // shown.
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), !interview);
        QSettings().sync();

        auto window = start({path});
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->interviewWizard()->isVisible(), interview);
        // The document was loaded and not typed, so the caret is moved to the end before the +1.
        window->textBar()->textEdit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("+1"));
        QVERIFY(window->collection()->isModified());
        m_dialogs.answer = QMessageBox::Discard;
        window->action(KwMainWindow::Exit)->trigger();
        QCOMPARE(m_dialogs.messages.size(), 1);
        // Lets closing that is still queued finish before the windows are looked at.
        QCoreApplication::processEvents();
        QVERIFY(!window->isVisible());
        // Goes over all top-level widgets instead of the window's children, as a window without a
        // parent can be found in no other way. The message names the class that stayed visible.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->metaObject()->className()));
        // The window object still holds the changed text, so the document was not loaded again on
        // the way out.
        QCOMPARE(plainOf(window->equationCollection()->currentEntry()->text()), QStringLiteral("y=2+1"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
    }

    // Discarding for an Open that then opens nothing keeps the changes, still unsaved.
    void discardedOpenThatOpensNothing()
    {
        auto window = start();
        QTest::keyClicks(window->textBar()->textEdit(), QStringLiteral("x+1"));
        m_dialogs.answer = QMessageBox::Discard;
        // No name is queued, so the open dialog comes back as if cancelled, after the changes were
        // already given up in the question.
        window->fileOpen();
        QCOMPARE(m_dialogs.fileDialogs, QStringList {QStringLiteral("open")});
        QCOMPARE(plainOf(window->equationCollection()->currentEntry()->text()), QStringLiteral("x+1"));
        // Still counted as changed, so the next command that would lose the text will ask again.
        QVERIFY(window->collection()->isModified());
    }
};

// The class is declared in this source and uses Q_OBJECT, so the output of moc has to be included
// at the end, after the class is complete; without it the class would have no meta-object and the
// program would not link.
KW_TEST_MAIN(TestEquationWindow)
#include "tst_equationwindow.moc"
