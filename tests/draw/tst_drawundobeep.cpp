#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "foundation/seams/kwdialogs.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>

namespace {

using namespace KwDrawTest;

// Counts the program's alerts.
class CountingBeeps : public SilentDialogs
{
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

} // namespace

// Undo and Redo with nothing to do in the drawing window: they sound the program's alert
// (the one seam every alert goes through, which tests and the user's settings reach),
// once each, and change nothing.
class TestDrawUndoBeep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { KwTest::resetGlobals(); }

    void nothingToUndoOrRedoSoundsTheAlert();

private:
    CountingBeeps m_dialogs;
};

void TestDrawUndoBeep::nothingToUndoOrRedoSoundsTheAlert()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    m_dialogs.beeps = 0;
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(m_dialogs.beeps, 1);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(m_dialogs.beeps, 2);
    // Ctrl+Z typed on the page.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_dialogs.beeps, 3);

    // A line drawn, undone and redone: no alert.
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(canvas, QPoint(100, 100), QPoint(300, 160));
    QCOMPARE(page->figures().size(), 1);
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().size(), 0);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(m_dialogs.beeps, 3);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(m_dialogs.beeps, 4);
    QCOMPARE(page->figures().size(), 1);
}

KW_TEST_MAIN(TestDrawUndoBeep)
#include "tst_drawundobeep.moc"
