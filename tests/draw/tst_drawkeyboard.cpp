// The drawing window driven from the keyboard as a user drives it: figures drawn with
// the tools, then the menus' shortcuts, Delete and Backspace pressed on the shown
// window, and what each leaves on the page and in the undo history.
#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwfigure.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/undo/kwundostack.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

using namespace KwDrawTest;

// The shown window, active, with the tool actions and keys a user has.
struct Desk {
    std::unique_ptr<KwDraw> window = makeShownWindow();
    KwDrawWidget *page = window ? pageOf(window.get()) : nullptr;
    QWidget *canvas = window ? window->drawCollection() : nullptr;

    bool ready()
    {
        if (!window || !page)
            return false;
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
    void tool(const char *name) { window->toolAction(QString::fromLatin1(name))->trigger(); }
    // A key pressed where the keyboard is: the menus' shortcuts reach their actions.
    void key(const QKeySequence &keys)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : canvas;
        QTest::keySequence(target, keys);
    }
    int steps() const { return page->undoStack()->currentStep(); }
    // Dark pixels of the shown page within 3 pixels of a page point.
    int inkAt(const KwVector &p)
    {
        const QImage shown = canvas->grab().toImage();
        const QPoint at = page->toWidget(p) * shown.devicePixelRatio();
        const QRect box = KwTest::inkBox(shown, QRect(at - QPoint(3, 3), QSize(7, 7)), 128);
        return box.isNull() ? 0 : box.width() * box.height();
    }
};

} // namespace

class TestDrawKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }

    void deleteAfterUndoingTheNewFigure_data();
    void deleteAfterUndoingTheNewFigure();
    void pageKeysScrollThePage();

private:
    SilentDialogs m_dialogs;
};

void TestDrawKeyboard::deleteAfterUndoingTheNewFigure_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
}

// A line drawn and taken back with Ctrl+Z is no longer there to delete: the key leaves
// the history alone, and Ctrl+Y brings the line back, once.
void TestDrawKeyboard::deleteAfterUndoingTheNewFigure()
{
    QFETCH(int, key);
    Desk desk;
    QVERIFY(desk.ready());
    desk.tool("toolLine");
    drag(desk.canvas, QPoint(200, 200), QPoint(420, 300));
    QCOMPARE(desk.page->figures().size(), 1);
    KwFigure *line = desk.page->figures().at(0);
    const KwVector middle = (line->controlPoints().position(0) + line->controlPoints().position(1)) * 0.5;
    QVERIFY(desk.inkAt(middle) > 0);
    const int drawn = desk.steps();

    desk.key(QKeySequence(Qt::CTRL + Qt::Key_Z));
    QCOMPARE(desk.page->figures().size(), 0);
    QCOMPARE(desk.steps(), drawn - 1);
    desk.key(QKeySequence(key));
    QCOMPARE(desk.steps(), drawn - 1);
    QCOMPARE(desk.page->figures().size(), 0);

    desk.key(QKeySequence(Qt::CTRL + Qt::Key_Y));
    QCOMPARE(desk.steps(), drawn);
    QCOMPARE(desk.page->figures().size(), 1);
    KwTest::saveImage(desk.canvas->grab().toImage(), QStringLiteral("key-after-undone-line-") + KwTest::rowTag());
    QVERIFY(desk.inkAt(middle) > 0);
    // The next undo takes the line away again, and nothing is left to take.
    desk.key(QKeySequence(Qt::CTRL + Qt::Key_Z));
    QCOMPARE(desk.page->figures().size(), 0);
    QCOMPARE(desk.inkAt(middle), 0);
    QCOMPARE(desk.steps(), drawn - 1);
}

// With nothing selected Page Down and Page Up go on to the scroll area around the page,
// which scrolls by a page: the line drawn at the top leaves the view and comes back.
void TestDrawKeyboard::pageKeysScrollThePage()
{
    Desk desk;
    QVERIFY(desk.ready());
    desk.tool("toolLine");
    drag(desk.canvas, QPoint(200, 120), QPoint(420, 140));
    QCOMPARE(desk.page->figures().size(), 1);
    QScrollBar *bar = desk.window->drawCollection()->scrollArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    const QPoint shown = desk.canvas->mapTo(desk.window.get(), QPoint(310, 130));
    const auto inkShown = [&] {
        const QImage window = desk.window->grab().toImage();
        return !KwTest::inkBox(window, QRect(shown - QPoint(6, 6), QSize(13, 13)), 128).isNull();
    };
    QVERIFY(inkShown());
    const int steps = desk.steps();

    desk.key(QKeySequence(Qt::Key_PageDown));
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), qMin(bar->pageStep(), bar->maximum()));
    KwTest::saveImage(desk.window->grab().toImage(), QStringLiteral("page-down"));
    QVERIFY(!inkShown());
    desk.key(QKeySequence(Qt::Key_PageUp));
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 0);
    QVERIFY(inkShown());
    // Scrolling is no edit of the drawing.
    QCOMPARE(desk.steps(), steps);
    QCOMPARE(desk.page->figures().size(), 1);
}

KW_TEST_MAIN(TestDrawKeyboard)
#include "tst_drawkeyboard.moc"
