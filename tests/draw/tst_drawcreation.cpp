#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundostack.h"

#include "figurestext/kwfigtext.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

using namespace KwDrawTest;

// Cancels every dialog, counting them.
class CountingDialogs : public SilentDialogs
{
public:
    int exec(QDialog *) override
    {
        ++shown;
        return QDialog::Rejected;
    }
    int shown = 0;
};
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
    void bezierCurveByClicks_data();
    void bezierCurveByClicks();
    void cancelledNumbersKeepTheLine_data();
    void cancelledNumbersKeepTheLine();
    void twoPointPolygonIsDropped();
    void pastesLandOneGridStepFurtherEachTime();
    void constrainedShapeLandsWhereItsPreviewShowed_data();
    void pressWithoutAPriorMoveStartsAtThePress_data();
    void pressWithoutAPriorMoveStartsAtThePress();
    void constrainedShapeLandsWhereItsPreviewShowed();
    void draggedShapeLandsWhereItsPreviewShowed_data();
    void draggedShapeLandsWhereItsPreviewShowed();
    void lineAfterAnUnfinishedFigureStartsAtItsPress_data();
    void lineAfterAnUnfinishedFigureStartsAtItsPress();
    void lineLaidOnATangentGuidePaints();
    void dragShowsTheMeasurementItLeaves_data();
    void dragShowsTheMeasurementItLeaves();
    void unusedTextBoxLeavesNoUndoStep_data();
    void unusedTextBoxLeavesNoUndoStep();
    void undoHalfWayDropsTheHalfMadeFigure_data();
    void undoHalfWayDropsTheHalfMadeFigure();
    void cancelledPropertiesLeaveNoUndoStep_data();
    void cancelledPropertiesLeaveNoUndoStep();

private:
    CountingDialogs m_dialogs;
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
    QCOMPARE(line->type(), 1);
    QVERIFY(near(line->controlPoints().position(0), pagePoint(page, QPoint(100, 100)), 400));
    QVERIFY(near(line->controlPoints().position(1), pagePoint(page, QPoint(300, 180)), 400));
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
    const QPoint end = page->toWidget(first->controlPoints().position(1));
    drag(widget, end + QPoint(3, 2), QPoint(350, 300));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *second = page->figures().at(1);
    QVERIFY2(near(second->controlPoints().position(0), first->controlPoints().position(1), 1),
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(second->controlPoints().position(0).x)
                            .arg(second->controlPoints().position(0).y)
                            .arg(first->controlPoints().position(1).x)
                            .arg(first->controlPoints().position(1).y)));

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
    QCOMPARE(page->figures().at(0)->type(), 30);
    QVERIFY(near(page->figures().at(0)->controlPoints().position(2),
                 pagePoint(page, QPoint(200, 120)), 400));
}

void TestDrawCreation::bezierCurveByClicks_data()
{
    QTest::addColumn<bool>("dragged"); // the first segment dragged out, as before
    QTest::newRow("four clicks") << false;
    QTest::newRow("a drag and two clicks") << true;
}

// A Bezier curve is placed with four clicks: start, end, the start's handle, the end's
// handle, each taking its point; between the clicks the curve follows the pointer. The drag
// of the first segment still works. Four clicks made no curve at all.
void TestDrawCreation::bezierCurveByClicks()
{
    QFETCH(bool, dragged);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolBezierCurve"))->trigger();
    const QList<KwVector> points{KwVector(3000, 12000), KwVector(15000, 12000),
                                 KwVector(5000, 4000), KwVector(13000, 16000)};
    const int before = page->undoStack()->currentStep();
    if (dragged) {
        handDrag(canvas, page->toWidget(points.at(0)), page->toWidget(points.at(1)));
    } else {
        clickAt(canvas, page->toWidget(points.at(0)));
        clickAt(canvas, page->toWidget(points.at(1)));
    }
    QCOMPARE(page->figures().size(), 0);
    // The start's handle follows the pointer: with the end's handle half way along, the
    // curve passes (7.5, 9) cm at t = 1/2, three centimetres above the straight segment.
    moveTo(canvas, page->toWidget(points.at(2)) + QPoint(3, 0));
    moveTo(canvas, page->toWidget(points.at(2)));
    canvas->repaint();
    const QImage preview = canvas->grab().toImage();
    const QPoint bent = page->toWidget(KwVector(7500, 9000));
    QVERIFY2(!KwTest::inkBox(preview, QRect(bent - QPoint(3, 3), bent + QPoint(3, 3)), 128).isEmpty(),
             qPrintable(QStringLiteral("no preview at %1, %2").arg(bent.x()).arg(bent.y())));
    clickAt(canvas, page->toWidget(points.at(2)));
    QCOMPARE(page->figures().size(), 0);
    clickAt(canvas, page->toWidget(points.at(3)));

    QCOMPARE(page->figures().size(), 1);
    KwFigure *curve = page->figures().at(0);
    QCOMPARE(curve->type(), int(KwFigureType::BezierCurve));
    QCOMPARE(curve->controlPointCount(), 4u);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(near(curve->controlPoints().position(i), points.at(i), 1),
                 qPrintable(QStringLiteral("%1: %2, %3").arg(i).arg(curve->controlPoints().position(i).x)
                                .arg(curve->controlPoints().position(i).y)));
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    // Drawn on the page: the cubic of the control polygon (3, 12), (5, 4), (13, 16),
    // (15, 12) cm passes (87/16, 147/16) at t = 1/4 and (201/16, 201/16) at t = 3/4.
    page->clearSelection();
    canvas->repaint();
    const QImage shown = canvas->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawcreation-bezier-") + KwTest::rowTag());
    for (const KwVector &on : {KwVector(5437.5, 9187.5), KwVector(12562.5, 12562.5)}) {
        const QPoint at = page->toWidget(on);
        QVERIFY2(!KwTest::inkBox(shown, QRect(at - QPoint(3, 3), at + QPoint(3, 3)), 128).isEmpty(),
                 qPrintable(QStringLiteral("no ink at %1, %2").arg(at.x()).arg(at.y())));
    }
}

void TestDrawCreation::cancelledNumbersKeepTheLine_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("type");
    QTest::newRow("x and y") << "toolLineXY" << int(KwFigureType::LineXY);
    QTest::newRow("length and angle") << "toolLineRTH" << int(KwFigureType::LineRTH);
}

// A line drawn with a tool that asks for its numbers, the "Enter Line Properties" dialog
// cancelled: the line stays as drawn, of its own type, in one undo step. It was thrown away.
void TestDrawCreation::cancelledNumbersKeepTheLine()
{
    QFETCH(QString, tool);
    QFETCH(int, type);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(tool)->trigger();
    m_dialogs.shown = 0;
    const int before = page->undoStack()->currentStep();
    const QPoint from(100, 500);
    const QPoint to(300, 400);
    handDrag(canvas, from, to);
    QCOMPARE(m_dialogs.shown, 1);
    QCOMPARE(page->figures().size(), 1);
    KwFigure *line = page->figures().at(0);
    QCOMPARE(line->type(), type);
    QVERIFY(near(line->controlPoints().position(0), pagePoint(page, from), 400));
    QVERIFY(near(line->controlPoints().position(1), pagePoint(page, to), 400));
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    page->clearSelection();
    canvas->repaint();
    const QImage shown = canvas->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawcreation-cancelled-numbers-") + KwTest::rowTag());
    const QRect ink = KwTest::inkBox(shown, QRect(from - QPoint(10, 110), to + QPoint(10, 110)), 128);
    QVERIFY2(ink.width() > 180 && ink.height() > 80,
             qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().size(), 0);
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
    QCOMPARE(page->figures().at(0)->type(), 36);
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
        const KwVector expected =
            original->controlPoints().position(0) + KwVector(n * step, n * step);
        QVERIFY(near(page->figures().at(n)->controlPoints().position(0), expected, 1));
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

namespace {

// Lines and circles all over the page, so that every click has figures to snap to.
void crowdThePage(QWidget *widget, KwDrawWidget *page)
{
    page->setTool(1);
    drag(widget, QPoint(60, 80), QPoint(700, 90));
    drag(widget, QPoint(80, 620), QPoint(690, 560));
    drag(widget, QPoint(420, 60), QPoint(430, 650));
    page->setTool(8);
    drag(widget, QPoint(300, 300), QPoint(360, 300));
    drag(widget, QPoint(650, 350), QPoint(700, 380));
}

QVector<KwVector> pointsOf(const KwFigure *figure)
{
    QVector<KwVector> points;
    for (int i = 0; i < figure->controlPoints().size(); ++i)
        points << figure->controlPoints().position(i);
    return points;
}

double distance(const QVector<KwVector> &p, int i, int j) { return (p[i] - p[j]).length(); }

double dot(const QVector<KwVector> &p, int i, int j, int k, int l)
{
    const KwVector u = p[j] - p[i], v = p[l] - p[k];
    return u.x * v.x + u.y * v.y;
}

double cross(const QVector<KwVector> &p, int i, int j, int k, int l)
{
    const KwVector u = p[j] - p[i], v = p[l] - p[k];
    return u.x * v.y - u.y * v.x;
}

} // namespace

void TestDrawCreation::constrainedShapeLandsWhereItsPreviewShowed_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("click");
    // The base is dragged, the free vertex clicked. The second equilateral triangle is the
    // one that became a sliver: it has the first one beside it.
    QTest::newRow("equilateral") << 33 << QPoint(120, 500) << QPoint(240, 500) << QPoint(180, 400);
    QTest::newRow("isosceles on its base") << 31 << QPoint(500, 500) << QPoint(620, 500) << QPoint(560, 400);
    QTest::newRow("isosceles on a side") << 32 << QPoint(500, 500) << QPoint(620, 500) << QPoint(560, 400);
    QTest::newRow("right on its base") << 34 << QPoint(500, 500) << QPoint(620, 500) << QPoint(560, 400);
    QTest::newRow("right on its hypotenuse") << 35 << QPoint(500, 500) << QPoint(620, 500) << QPoint(560, 420);
    QTest::newRow("parallelogram") << 15 << QPoint(500, 500) << QPoint(620, 500) << QPoint(660, 400);
    QTest::newRow("rhombus") << 16 << QPoint(500, 500) << QPoint(620, 500) << QPoint(660, 400);
    QTest::newRow("kite by two sides") << 17 << QPoint(500, 500) << QPoint(600, 440) << QPoint(680, 520);
    QTest::newRow("kite by side and axis") << 18 << QPoint(500, 500) << QPoint(640, 500) << QPoint(560, 430);
}

void TestDrawCreation::constrainedShapeLandsWhereItsPreviewShowed()
{
    QFETCH(int, tool);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, click);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    crowdThePage(widget, page);
    // An equilateral triangle already on the page, as in the sequence that failed.
    page->setTool(33);
    drag(widget, QPoint(120, 500), QPoint(240, 500));
    clickAt(widget, QPoint(180, 400));
    const int before = page->figures().size();

    page->setTool(tool);
    drag(widget, from, to);
    moveTo(widget, click + QPoint(3, 0));
    moveTo(widget, click);
    QVERIFY(page->figureUnderCreation());
    const QVector<KwVector> preview = pointsOf(page->figureUnderCreation());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, click);
    QCOMPARE(page->figures().size(), before + 1);
    const KwFigure *shape = page->figures().at(page->figures().size() - 1);
    QCOMPARE(shape->type(), tool);
    const QVector<KwVector> p = pointsOf(shape);
    for (int i = 0; i < qMin(4, p.size()); ++i) {
        QVERIFY2(near(p[i], preview[i], 1),
                 qPrintable(QStringLiteral("vertex %1 at %2,%3, preview %4,%5").arg(i)
                                .arg(p[i].x).arg(p[i].y).arg(preview[i].x).arg(preview[i].y)));
    }
    const double side = distance(p, 0, 1);
    QVERIFY(side > 1000);
    const double eps = 1e-9 * side * side;
    switch (tool) {
    case 33:
        QVERIFY(qAbs(distance(p, 0, 1) - distance(p, 1, 2)) < 1e-9 * side);
        QVERIFY(qAbs(distance(p, 0, 1) - distance(p, 2, 0)) < 1e-9 * side);
        break;
    case 31:
        QVERIFY(qAbs(distance(p, 2, 0) - distance(p, 2, 1)) < 1e-9 * side);
        break;
    case 15:
        QVERIFY(qAbs(cross(p, 0, 1, 3, 2)) < eps);
        QVERIFY(qAbs(cross(p, 0, 3, 1, 2)) < eps);
        break;
    case 16:
        for (int i = 0; i < 4; ++i)
            QVERIFY(qAbs(distance(p, i, (i + 1) % 4) - side) < 1e-9 * side);
        break;
    default:
        break;
    }
    Q_UNUSED(dot);
}

void TestDrawCreation::draggedShapeLandsWhereItsPreviewShowed_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("crowded");
    QTest::addColumn<QPoint>("click");
    // Corners between the grid's points, reached by long strides; the release (and the
    // click of the isosceles triangle's apex) comes where the last move was.
    QTest::newRow("rounded rectangle, empty page") << 20 << false << QPoint();
    QTest::newRow("rounded rectangle, crowded page") << 20 << true << QPoint();
    QTest::newRow("isosceles triangle, empty page") << 31 << false << QPoint(563, 397);
    QTest::newRow("isosceles triangle, crowded page") << 31 << true << QPoint(563, 397);
    QTest::newRow("isosceles on a side, crowded page") << 32 << true << QPoint(563, 397);
}

// What the preview shows at the last move before the release or the click is where the
// figure stays, on a page with grid snapping on.
void TestDrawCreation::draggedShapeLandsWhereItsPreviewShowed()
{
    QFETCH(int, tool);
    QFETCH(bool, crowded);
    QFETCH(QPoint, click);
    GADSettings::setAttractionMode(2);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    if (crowded)
        crowdThePage(widget, page);
    const int before = page->figures().size();
    page->setTool(tool);
    const QPoint from(503, 507), to(627, 419);
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    // Two long strides, as a quick hand moves: the search during a fast move is the
    // plain grid one.
    for (int i = 1; i <= 2; ++i)
        moveTo(widget, from + (to - from) * i / 2, Qt::LeftButton);
    QVector<KwVector> preview;
    // The hand rests a moment before it lets go or clicks: the events are handled.
    QCoreApplication::processEvents();
    if (click.isNull()) {
        QVERIFY(page->figureUnderCreation());
        preview = pointsOf(page->figureUnderCreation());
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    } else {
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
        moveTo(widget, click + QPoint(90, 60));
        moveTo(widget, click);
        QCoreApplication::processEvents();
        QVERIFY(page->figureUnderCreation());
        preview = pointsOf(page->figureUnderCreation());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, click);
    }
    QCOMPARE(page->figures().size(), before + 1);
    const KwFigure *shape = page->figures().at(page->figures().size() - 1);
    QCOMPARE(shape->type(), tool);
    const QVector<KwVector> p = pointsOf(shape);
    for (int i = 0; i < qMin(preview.size(), p.size()); ++i) {
        QVERIFY2(near(p[i], preview[i], 1),
                 qPrintable(QStringLiteral("point %1 at %2,%3, preview %4,%5").arg(i)
                                .arg(p[i].x).arg(p[i].y).arg(preview[i].x).arg(preview[i].y)));
    }
}

void TestDrawCreation::pressWithoutAPriorMoveStartsAtThePress_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("dragged");
    // Dragged: press, drag, release. Clicked: the first point by a click, the rest by
    // clicks, each press sent where the pointer had not been.
    QTest::newRow("line") << 1 << true;
    QTest::newRow("centre and radius circle") << 8 << true;
    QTest::newRow("diameter circle") << 9 << true;
    QTest::newRow("rectangle") << 13 << true;
    QTest::newRow("triangle") << 30 << true;
    QTest::newRow("ellipse by its axis") << 41 << true;
    QTest::newRow("arc by centre and end points") << 45 << false;
    QTest::newRow("arc by three points") << 44 << false;
    QTest::newRow("three point circle") << 10 << false;
}

// A pen or a whiteboard puts the pointer down where it has not been: every step takes
// the point of the press itself.
void TestDrawCreation::pressWithoutAPriorMoveStartsAtThePress()
{
    QFETCH(int, tool);
    QFETCH(bool, dragged);
    GADSettings::setAttractionMode(0);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(tool);
    const QPoint away(600, 500);
    const QPoint points[] = {QPoint(200, 200), QPoint(350, 220), QPoint(260, 340)};
    moveTo(widget, away);
    if (dragged) {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, points[0]);
        for (int i = 1; i <= 4; ++i)
            moveTo(widget, points[0] + (points[1] - points[0]) * i / 4, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, points[1]);
        if (!page->figureUnderCreation() && page->figures().isEmpty())
            QFAIL("the drag made nothing");
        if (page->figureUnderCreation()) {
            moveTo(widget, away);
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, points[2]);
        }
    } else {
        for (const QPoint &point : points) {
            moveTo(widget, away);
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        }
    }
    QCOMPARE(page->figures().size(), 1);
    const KwFigure *figure = page->figures().at(0);
    QCOMPARE(figure->type(), tool);
    // Every control point lies at one of the presses (or follows from them); none at the
    // place the pointer was before.
    const KwVector before = pagePoint(page, away);
    for (int i = 0; i < figure->controlPoints().size(); ++i)
        QVERIFY2(!near(figure->controlPoints().position(i), before, 2000),
                 qPrintable(QStringLiteral("point %1 at the old pointer").arg(i)));
    QVERIFY(near(figure->controlPoints().position(0), pagePoint(page, points[0]), 400));
}

void TestDrawCreation::lineAfterAnUnfinishedFigureStartsAtItsPress_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("dragFrom");
    QTest::addColumn<QVector<QPoint>>("clicks");
    // Clicks of a tool that leave its figure unfinished, on an empty page.
    QTest::newRow("mark by points") << 49 << QPoint() << QVector<QPoint>{QPoint(300, 300), QPoint(400, 200)};
    QTest::newRow("triangle's first side") << 30 << QPoint(500, 150) << QVector<QPoint>{};
    QTest::newRow("polygon's first vertices") << 36 << QPoint() << QVector<QPoint>{QPoint(500, 150), QPoint(600, 250)};
}

void TestDrawCreation::lineAfterAnUnfinishedFigureStartsAtItsPress()
{
    QFETCH(int, tool);
    QFETCH(QPoint, dragFrom);
    QFETCH(QVector<QPoint>, clicks);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(tool);
    if (!dragFrom.isNull())
        drag(widget, dragFrom, dragFrom + QPoint(150, 0));
    for (const QPoint &click : clicks)
        clickAt(widget, click);
    QCOMPARE(page->figures().size(), 0);

    // Leaving the tool leaves nothing of it behind.
    page->setTool(1);
    QVERIFY(!page->figureUnderCreation());
    drag(widget, QPoint(150, 400), QPoint(450, 200));
    QCOMPARE(page->figures().size(), 1);
    const KwFigure *line = page->figures().at(0);
    QCOMPARE(line->type(), 1);
    // Where the grid takes the press and the release, as on a fresh page.
    auto onGrid = [page](const QPoint &at) {
        const QPointF q = page->grid().snapPoint(pagePoint(page, at).toQPointF().toPoint());
        return KwVector(q.x(), q.y());
    };
    QVERIFY2(near(line->controlPoints().position(0), onGrid(QPoint(150, 400)), 1),
             qPrintable(QStringLiteral("starts at %1,%2")
                            .arg(line->controlPoints().position(0).x)
                            .arg(line->controlPoints().position(0).y)));
    QVERIFY(near(line->controlPoints().position(1), onGrid(QPoint(450, 200)), 1));
}

// A line dragged from a point along its tangent to a circle, past the touching point: it
// ends on the tangent guide, and the page paints that guide after the release, whose own
// search has refilled the guide candidates since.
void TestDrawCreation::lineLaidOnATangentGuidePaints()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(8);
    drag(widget, QPoint(500, 300), QPoint(600, 300));
    QCOMPARE(page->figures().size(), 1);
    const auto *circle = dynamic_cast<const GADCircle *>(page->figures().at(0)->geometry());
    QVERIFY(circle);

    page->setTool(1);
    const QPointF grid = page->grid().snapPoint(pagePoint(page, QPoint(150, 300)).toQPointF().toPoint());
    const KwVector start(grid.x(), grid.y());
    const KwVector touching = circle->tangentPointA(start);
    // Past the touching point, where no grid point lies within reach of the pointer: one
    // there would take the end off the guide.
    KwVector end;
    for (double past = 1.3; past < 2.0; past += 0.01) {
        end = start + (touching - start) * past;
        const KwVector pointer = pagePoint(page, page->toWidget(end));
        if ((KwVector(page->grid().snapPoint(pointer.toQPointF().toPoint())) - pointer).length() > 300)
            break;
    }
    // Small steps, each searched at the full level, as a hand drags.
    const QPoint from = page->toWidget(start), to = page->toWidget(end);
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 40; ++i)
        moveTo(widget, from + (to - from) * i / 40, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(page->figures().size(), 2);
    const KwFigure *line = page->figures().at(1);
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_ONLINETANGENT));
    GADLine tangent(start, touching);
    tangent.update();
    QVERIFY(tangent.isNearLine(line->controlPoints().position(1), 1.0));
    const QImage shot = widget->grab().toImage();
    QVERIFY(KwTest::inkBox(shot, QRect(page->toWidget(end) - QPoint(4, 4), QSize(9, 9))).isValid());
}


// While a line is dragged by its end or as a whole, the status line shows its length and
// angle where the move just left it, as its readout does (not where the move before did).
void TestDrawCreation::dragShowsTheMeasurementItLeaves_data()
{
    QTest::addColumn<bool>("byItsEnd");
    QTest::newRow("by its end") << true;
    QTest::newRow("as a whole") << false;
}

void TestDrawCreation::dragShowsTheMeasurementItLeaves()
{
    QFETCH(bool, byItsEnd);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 300), QPoint(300, 200));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *line = page->figures().at(0);
    page->setTool(0);
    page->setSelection({line});
    widget->repaint();
    QSignalSpy status(page, &KwDrawPage::showStatus);

    const QPoint from = byItsEnd ? page->toWidget(line->controlPoints().position(1)) : QPoint(200, 250);
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(page->dragState(), int(byItsEnd ? KwDrawWidget::DragControlPoint : KwDrawWidget::DragMove));
    const QString before = line->measurementText();
    for (int step = 1; step <= 4; ++step) {
        const QPoint to = from + QPoint(30 * step, -25 * step);
        status.clear();
        moveTo(widget, to, Qt::LeftButton);
        QStringList measurements;
        for (const QList<QVariant> &shown : status) {
            if (shown.at(1).toInt() == 5000)
                measurements.append(shown.at(0).toString());
        }
        QVERIFY2(!measurements.isEmpty(), qPrintable(QStringLiteral("step %1 showed no measurement").arg(step)));
        QCOMPARE(measurements.last(), line->measurementText());
    }
    if (byItsEnd)
        QVERIFY(line->measurementText() != before);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, from + QPoint(120, -100));
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragIdle));
}



void TestDrawCreation::unusedTextBoxLeavesNoUndoStep_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("select tool and a click") << QStringLiteral("select");
    QTest::newRow("a click with the text tool") << QStringLiteral("text");
    QTest::newRow("right click") << QStringLiteral("right");
    QTest::newRow("undo") << QStringLiteral("undo");
}

// A text box made with the text tool and left without text goes without a trace: no
// undo step brings back an empty box, and the next undo takes back what came before.
void TestDrawCreation::unusedTextBoxLeavesNoUndoStep()
{
    QFETCH(QString, ending);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(widget, QPoint(100, 500), QPoint(400, 500));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *line = page->figures().at(0);
    const int step = page->undoStack()->currentStep();

    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(widget, QPoint(300, 200));
    QVERIFY(qobject_cast<KwFigText *>(page->editedFigure()));
    if (ending == QLatin1String("select")) {
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        clickAt(widget, QPoint(600, 300));
    } else if (ending == QLatin1String("text")) {
        // The second click opens a new box, which is left the same way.
        clickAt(widget, QPoint(600, 300));
        QVERIFY(qobject_cast<KwFigText *>(page->editedFigure()));
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        clickAt(widget, QPoint(600, 100));
    } else if (ending == QLatin1String("right")) {
        clickAt(widget, QPoint(600, 300), Qt::RightButton);
    } else {
        window->editUndo();
    }
    QVERIFY(!page->isEditingText());
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->undoStack()->currentStep(), step);

    // The undo after it takes the line back; the redo gives exactly the line again.
    window->editUndo();
    QCOMPARE(page->figures().size(), 0);
    window->editRedo();
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->figures().at(0), line);
}

void TestDrawCreation::undoHalfWayDropsTheHalfMadeFigure_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("type");
    // A point on the figure made by the clicks below, away from its handles.
    QTest::addColumn<QPoint>("onFigure");
    QTest::newRow("triangle") << QStringLiteral("toolTriangleScalene") << 30 << QPoint(540, 500);
    QTest::newRow("angled rectangle") << QStringLiteral("toolRectangleAngled") << 14 << QPoint(540, 500);
    QTest::newRow("three point circle") << QStringLiteral("toolCircleThreePoint") << 10 << QPoint(600, 567);
}

// A figure begun on the end of a line, the line then undone: the half-made figure goes
// with it, and the next clicks make a new figure of free points, which moves when dragged.
void TestDrawCreation::undoHalfWayDropsTheHalfMadeFigure()
{
    QFETCH(QString, tool);
    QFETCH(int, type);
    QFETCH(QPoint, onFigure);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(widget, QPoint(100, 400), QPoint(300, 400));
    window->toolAction(tool)->trigger();
    clickAt(widget, QPoint(300, 400));
    clickAt(widget, QPoint(320, 300));
    QVERIFY(page->figureUnderCreation());
    window->editUndo();
    QCOMPARE(page->figures().size(), 0);
    QVERIFY(!page->figureUnderCreation());
    QCOMPARE(window->toolActionGroup()->checkedAction(), window->toolAction(tool));

    const QVector<QPoint> clicks{QPoint(500, 500), QPoint(700, 500), QPoint(600, 350)};
    for (const QPoint &click : clicks)
        clickAt(widget, click);
    QCOMPARE(page->figures().size(), 1);
    KwFigure *figure = page->figures().at(0);
    QCOMPARE(figure->type(), type);
    QVERIFY(!figure->controlPoints().hasAttachedPoint());
    QVERIFY(near(figure->controlPoints().position(0), pagePoint(page, clicks.at(0)), 400));

    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    const KwVector before = figure->controlPoints().position(1);
    clickAt(widget, onFigure);
    QCOMPARE(page->selectedFigures().size(), 1);
    drag(widget, onFigure, onFigure + QPoint(100, -60));
    const KwVector moved = figure->controlPoints().position(1) - before;
    QVERIFY2(moved.length() > 1000, qPrintable(QStringLiteral("moved by %1").arg(moved.length())));
}

void TestDrawCreation::cancelledPropertiesLeaveNoUndoStep_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("rightClick");
    // Dragged from (200, 200) to (320, 300); the right click lands on the figure.
    QTest::newRow("diameter circle") << 9 << QPoint(320, 300);
    QTest::newRow("rectangle") << 13 << QPoint(260, 300);
    QTest::newRow("line") << 1 << QPoint(260, 250);
    QTest::newRow("regular polygon") << 37 << QPoint(320, 300);
}

// A right click on a figure just drawn opens its properties; Cancel leaves the undo list
// as it was, so the next Undo takes the figure away instead of doing nothing.
void TestDrawCreation::cancelledPropertiesLeaveNoUndoStep()
{
    QFETCH(int, tool);
    QFETCH(QPoint, rightClick);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(tool);
    const int empty = page->undoStack()->currentStep();
    drag(widget, QPoint(200, 200), QPoint(320, 300));
    QCOMPARE(page->figures().size(), 1);
    const int drawn = page->undoStack()->currentStep();
    QCOMPARE(drawn, empty + 1);

    m_dialogs.shown = 0;
    clickAt(widget, rightClick, Qt::RightButton);
    QCOMPARE(m_dialogs.shown, 1);
    QCOMPARE(page->undoStack()->currentStep(), drawn);
    window->editUndo();
    QCOMPARE(page->figures().size(), 0);
    window->editRedo();
    QCOMPARE(page->figures().size(), 1);
}

QTEST_MAIN(TestDrawCreation)
#include "tst_drawcreation.moc"
