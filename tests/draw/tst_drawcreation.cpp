#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundostack.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

using namespace KwDrawTest;
} // namespace

// Figures made on the real page with the pointer.
class TestDrawCreation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void dragMakesALineInOneUndoStep();
    void shortClickCreatesNothing();
    void secondLineSnapsToTheFirstLinesEnd();
    void triangleByDragAndClick();
    void twoPointPolygonIsDropped();
    void pastesLandOneGridStepFurtherEachTime();

private:
    SilentDialogs m_dialogs;
};

void TestDrawCreation::dragMakesALineInOneUndoStep()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    const int before = page->undoStack()->currentStep();
    drag(widget, QPoint(100, 100), QPoint(300, 180));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *line = page->figures().at(0);
    QCOMPARE(line->m_Type, 1);
    QVERIFY(near(line->m_CP.position(0), pagePoint(page, QPoint(100, 100)), 400));
    QVERIFY(near(line->m_CP.position(1), pagePoint(page, QPoint(300, 180)), 400));
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragIdle));

    page->undo();
    QCOMPARE(page->figures().size(), 0);
    page->redo();
    QCOMPARE(page->figures().size(), 1);
}

void TestDrawCreation::shortClickCreatesNothing()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    const int before = page->undoStack()->currentStep();
    const int registered = GADFactory::global().size();
    drag(widget, QPoint(200, 200), QPoint(201, 201));
    QCOMPARE(page->figures().size(), 0);
    QCOMPARE(page->undoStack()->currentStep(), before);
    // The abandoned figure is gone from the registry too.
    for (int id = registered; id < GADFactory::global().size(); ++id)
        QVERIFY(!GADFactory::global().figureFromId(id));
}

void TestDrawCreation::secondLineSnapsToTheFirstLinesEnd()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 100));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *first = page->figures().at(0);
    // Pressed a few pixels off the first line's end.
    const QPoint end = page->toWidget(first->m_CP.position(1));
    drag(widget, end + QPoint(3, 2), QPoint(350, 300));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *second = page->figures().at(1);
    QVERIFY2(near(second->m_CP.position(0), first->m_CP.position(1), 1),
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(second->m_CP.position(0).x).arg(second->m_CP.position(0).y)
                            .arg(first->m_CP.position(1).x).arg(first->m_CP.position(1).y)));

    page->undo();
    QCOMPARE(page->figures().size(), 1);
    page->redo();
    QCOMPARE(page->figures().size(), 2);
}

void TestDrawCreation::triangleByDragAndClick()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(30);
    drag(widget, QPoint(100, 300), QPoint(300, 300));
    QCOMPARE(page->figures().size(), 0);
    clickAt(widget, QPoint(200, 120));
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->figures().at(0)->m_Type, 30);
    QVERIFY(near(page->figures().at(0)->m_CP.position(2), pagePoint(page, QPoint(200, 120)), 400));
}

void TestDrawCreation::twoPointPolygonIsDropped()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(36);
    // One real point and the rubber band: not a polygon.
    clickAt(widget, QPoint(100, 100));
    moveTo(widget, QPoint(300, 100));
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QCOMPARE(page->figures().size(), 0);

    page->setTool(36);
    clickAt(widget, QPoint(100, 100));
    clickAt(widget, QPoint(300, 100));
    moveTo(widget, QPoint(200, 300));
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(200, 300));
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->figures().at(0)->m_Type, 36);
}

void TestDrawCreation::pastesLandOneGridStepFurtherEachTime()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 100));
    page->setTool(0);
    page->selectAll();
    QCOMPARE(page->selection().size(), 1);
    KwFigure *original = page->figures().at(0);
    const double step = page->grid().size();
    page->copy();
    const int before = page->undoStack()->currentStep();
    page->paste();
    page->paste();
    QCOMPARE(page->figures().size(), 3);
    QCOMPARE(page->undoStack()->currentStep(), before + 2);
    for (int n = 1; n <= 2; ++n) {
        const KwVector expected = original->m_CP.position(0) + KwVector(n * step, n * step);
        QVERIFY(near(page->figures().at(n)->m_CP.position(0), expected, 1));
    }
    page->undo();
    QCOMPARE(page->figures().size(), 2);

    // Cut takes the figure away in one step; the paste brings a copy back.
    page->clearSelection();
    page->setSelection({original});
    page->cut();
    QCOMPARE(page->figures().size(), 1);
    QVERIFY(page->figures().indexOf(original) < 0);
}

QTEST_MAIN(TestDrawCreation)
#include "tst_drawcreation.moc"
