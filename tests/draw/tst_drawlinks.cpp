#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/marks/kwfigdimension.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtTest/QtTest>

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAction>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(KwVector)

namespace {

using namespace KwDrawTest;

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

bool same(const KwVector &a, const KwVector &b, double tolerance = 1.0)
{
    return (a - b).length() <= tolerance;
}

// The drawing's bytes up to its end tag; the window geometry after it is the window's.
QByteArray drawingBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    QByteArray endTag;
    QDataStream out(&endTag, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << QStringLiteral("/KwDrawCollection/");
    return bytes.left(bytes.lastIndexOf(endTag) + endTag.size());
}

// How many records of the parent's dependents name this control point of the child.
int recordsFor(const KwFigure *parent, const KwFigure *child, int cp)
{
    int count = 0;
    for (const GADDependency &record : parent->dependents()) {
        if (record.childID() == int(child->uniqueId()) && record.childCP() == cp)
            ++count;
    }
    return count;
}

KwFigure *firstMember(KwFigure *figure)
{
    auto *group = dynamic_cast<KwGroupMembers *>(figure);
    return group && !group->groupMembers().isEmpty() ? group->groupMembers().at(0) : nullptr;
}

// Draws a line, then a second one from the first one's end to (450, 300), with Shift (the
// special points but no guides, so the second line's far end stays free); returns both.
QPair<KwFigure *, KwFigure *> drawLineOnLineEnd(KwDrawWidget *page, QWidget *widget)
{
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 100));
    if (page->figures().size() != 1)
        return {};
    KwFigure *first = page->figures().at(0);
    KwKeyboard::setOverride(Qt::ShiftModifier);
    drag(widget, page->toWidget(first->controlPoints().position(1)) + QPoint(3, 2),
         QPoint(450, 300));
    KwKeyboard::setOverride(Qt::NoModifier);
    if (page->figures().size() != 2)
        return {};
    return {first, page->figures().at(1)};
}

} // namespace

// A point of a new figure that snapped onto another figure's point hangs on it: when
// that figure is dragged away, the point goes with it.
class TestDrawLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void lineStartedOnALinesEndFollowsIt();
    void dynamicGeometrySwitchDecidesWhetherLinksFollow();
    void lineStartedOnACircleCentreFollowsIt();
    void lineStartedOnACrossingHangsOnBothLines();
    void lineEndedOnATangentPointTouchesTheCircle();
    void controlKeySuspendsSnapping();
    void threeLinesGiveThreeCrossings();
    void editedLineNeverSnapsToItself();
    void linksSurviveReopening_data();
    void linksSurviveReopening();
    void pastedCopiesLandWholeOneStepAway_data();
    void pastedCopiesLandWholeOneStepAway();
    void vertexOnAGuideStaysWhenItsNeighbourIsDragged_data();
    void vertexOnAGuideStaysWhenItsNeighbourIsDragged();
    void vertexOnADiameterEndFollowsTheCircle();
    void pointBesideAGuideTakesWhatLiesUnderIt_data();
    void pointBesideAGuideTakesWhatLiesUnderIt();

private:
    SilentDialogs m_dialogs;
    std::unique_ptr<KwDraw> m_guideWindow;
};

void TestDrawLinks::lineStartedOnALinesEndFollowsIt()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    const auto [first, second] = drawLineOnLineEnd(page, widget);
    QCOMPARE(page->figures().size(), 2);
    const KwVector end = first->controlPoints().position(1);
    QVERIFY(same(second->controlPoints().position(0), first->controlPoints().position(1)));
    const GADDependency link = second->controlPoints().at(0).dependency();
    QVERIFY2(!link.isFree(), "the snapped start records no link");
    QCOMPARE(link.parentID1(), int(first->uniqueId()));
    QVERIFY(second->controlPoints().at(1).dependency().isFree());
    const KwVector secondEnd = second->controlPoints().position(1);

    // Drag the first line by its middle with the select tool.
    page->setTool(0);
    const QPoint middle = page->toWidget(
        (first->controlPoints().position(0) + first->controlPoints().position(1)) * 0.5);
    drag(widget, middle, middle + QPoint(40, 80));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), first);
    QVERIFY2(!same(first->controlPoints().position(1), second->controlPoints().position(1), 100),
             "the first line did not move");
    QVERIFY2(same(second->controlPoints().position(0), first->controlPoints().position(1)),
             qPrintable(text(second->controlPoints().position(0)) + " stayed, the end is at "
                        + text(first->controlPoints().position(1))));
    // Only the attached end moves.
    QVERIFY(same(second->controlPoints().position(1), secondEnd));

    // The move is one undo step; undoing it brings the attached point back too.
    page->undo();
    QVERIFY(same(second->controlPoints().position(0), first->controlPoints().position(1)));
    QVERIFY(same(first->controlPoints().position(1), end, 400));
}

// The window's "Use Dynamic Geometry" button: switched off, a line dragged away leaves the
// line that hangs on its end where it was (the link stays recorded); switched on again,
// the next drag takes the attached end along.
void TestDrawLinks::dynamicGeometrySwitchDecidesWhetherLinksFollow()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    const auto [first, second] = drawLineOnLineEnd(page, widget);
    QCOMPARE(page->figures().size(), 2);
    QCOMPARE(second->controlPoints().at(0).dependency().parentID1(), int(first->uniqueId()));

    QAction *dynamic = window->secondaryAction(KwDrawActionTable::Secondary::UseDynamic);
    QWidget *button = window->formatToolbar()->widgetForAction(dynamic);
    QVERIFY(button);
    QVERIFY(dynamic->isChecked());
    page->setTool(0);
    // A structured binding cannot be captured before C++20 (clang refuses it).
    const auto dragFirstLine = [&, first = first](const QPoint &by) {
        const QPoint middle = page->toWidget(
            (first->controlPoints().position(0) + first->controlPoints().position(1)) * 0.5);
        drag(widget, middle, middle + by);
        QCOMPARE(page->selection().size(), 1);
        QCOMPARE(page->selection().at(0), first);
    };

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!dynamic->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("Global/UpdateDependencies")).toBool(), false);
    const KwVector left = second->controlPoints().position(0);
    dragFirstLine(QPoint(40, 80));
    QVERIFY2(!same(first->controlPoints().position(1), left, 100), "the first line did not move");
    QVERIFY2(same(second->controlPoints().position(0), left),
             qPrintable(text(second->controlPoints().position(0)) + " followed, it was at "
                        + text(left)));
    QCOMPARE(second->controlPoints().at(0).dependency().parentID1(), int(first->uniqueId()));

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(dynamic->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("Global/UpdateDependencies")).toBool(), true);
    dragFirstLine(QPoint(-60, 30));
    QVERIFY2(same(second->controlPoints().position(0), first->controlPoints().position(1)),
             qPrintable(text(second->controlPoints().position(0)) + " stayed, the end is at "
                        + text(first->controlPoints().position(1))));
}

void TestDrawLinks::lineStartedOnACircleCentreFollowsIt()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(8);
    drag(widget, QPoint(200, 200), QPoint(280, 200));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *circle = page->figures().at(0);
    QCOMPARE(circle->type(), 8);
    const KwVector centre = circle->controlPoints().position(0);

    page->setTool(1);
    const QPoint at = page->toWidget(centre);
    drag(widget, at + QPoint(2, -3), QPoint(400, 350));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(1);
    QVERIFY(same(line->controlPoints().position(0), centre));
    QCOMPARE(line->controlPoints().at(0).dependency().parentID1(), int(circle->uniqueId()));

    // Drag the circle by its rim, a quarter turn away from its control points.
    page->setTool(0);
    const KwVector radius = circle->controlPoints().position(1) - centre;
    const QPoint rim = page->toWidget(centre + KwVector(-radius.y, radius.x));
    drag(widget, rim, rim + QPoint(-60, 90));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), circle);
    QVERIFY(!same(circle->controlPoints().position(0), centre, 100));
    QVERIFY2(same(line->controlPoints().position(0), circle->controlPoints().position(0)),
             qPrintable(text(line->controlPoints().position(0)) + " stayed, the centre is at "
                        + text(circle->controlPoints().position(0))));
}

void TestDrawLinks::lineStartedOnACrossingHangsOnBothLines()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 300));
    KwKeyboard::setOverride(Qt::ShiftModifier);
    drag(widget, QPoint(100, 300), QPoint(300, 100));
    KwKeyboard::setOverride(Qt::NoModifier);
    QCOMPARE(page->figures().size(), 2);
    KwFigure *a = page->figures().at(0);
    KwFigure *b = page->figures().at(1);
    drag(widget, QPoint(203, 197), QPoint(420, 240));
    QCOMPARE(page->figures().size(), 3);
    KwFigure *c = page->figures().at(2);
    const GADDependency link = c->controlPoints().at(0).dependency();
    QCOMPARE(link.level(), int(KwLL_LOCKEDTOINTERSECTION));
    QCOMPARE(QSet<int>({link.parentID1(), link.parentID2()}),
             QSet<int>({int(a->uniqueId()), int(b->uniqueId())}));
    // The crossing of the two diagonals.
    const KwVector a0 = a->controlPoints().position(0), a1 = a->controlPoints().position(1);
    const KwVector b0 = b->controlPoints().position(0), b1 = b->controlPoints().position(1);
    const double t = ((b0.x - a0.x) * (b1.y - b0.y) - (b0.y - a0.y) * (b1.x - b0.x))
                     / ((a1.x - a0.x) * (b1.y - b0.y) - (a1.y - a0.y) * (b1.x - b0.x));
    QVERIFY2(same(c->controlPoints().position(0), a0 + (a1 - a0) * t),
             qPrintable(text(c->controlPoints().position(0)) + " " + text(a0 + (a1 - a0) * t)));
}

void TestDrawLinks::lineEndedOnATangentPointTouchesTheCircle()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(8);
    drag(widget, QPoint(300, 250), QPoint(360, 250));
    KwFigure *circle = page->figures().at(0);
    const KwVector c = circle->controlPoints().position(0);
    const double r = (circle->controlPoints().position(1) - c).length();

    page->setTool(1);
    // From a point left of the circle towards the upper touching point.
    const QPoint from(100, 250);
    const KwVector p(page->toPage(from).x(), page->toPage(from).y());
    const KwVector touching = upperTouchingPoint(c, r, p);
    drag(widget, from, page->toWidget(touching) + QPoint(2, -3));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(1);
    // Locked to the touching point, or on the tangent through it: either way the line
    // touches the circle and follows it.
    const GADDependency link = line->controlPoints().at(1).dependency();
    QVERIFY2(link.level() == KwLL_LOCKEDTOTANGENTPOINT || link.level() == KwLL_ONLINETANGENT,
             qPrintable(QString::number(link.level())));
    QCOMPARE(link.parentID1(), int(circle->uniqueId()));
    auto centreDistance = [&] {
        const KwVector s0 = line->controlPoints().position(0);
        const KwVector d = line->controlPoints().position(1) - s0;
        const KwVector w = circle->controlPoints().position(0) - s0;
        return std::fabs(d.x * w.y - d.y * w.x) / d.length();
    };
    QVERIFY2(std::fabs(centreDistance() - r) < 1, qPrintable(QString::number(centreDistance())));
    page->setSelection({circle});
    page->nudgeSelection(0, 500);
    QVERIFY2(std::fabs(centreDistance() - r) < 1, qPrintable(QString::number(centreDistance())));
}

void TestDrawLinks::controlKeySuspendsSnapping()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 100));
    KwFigure *first = page->figures().at(0);
    const QPoint near = page->toWidget(first->controlPoints().position(1)) + QPoint(4, 3);
    KwKeyboard::setOverride(Qt::ControlModifier);
    drag(widget, near, QPoint(417, 263));
    KwKeyboard::setOverride(Qt::NoModifier);
    QCOMPARE(page->figures().size(), 2);
    KwFigure *second = page->figures().at(1);
    // The exact pointer, neither the end nor a grid point, and hanging on nothing.
    const QPoint pressed = page->toPage(near);
    QVERIFY2(same(second->controlPoints().position(0), KwVector(pressed.x(), pressed.y()), 1),
             qPrintable(text(second->controlPoints().position(0))));
    QVERIFY(second->controlPoints().at(0).dependency().isFree());
    QVERIFY(!same(second->controlPoints().position(0), first->controlPoints().position(1), 50));
}

void TestDrawLinks::threeLinesGiveThreeCrossings()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    KwKeyboard::setOverride(Qt::ShiftModifier);
    drag(widget, QPoint(80, 300), QPoint(420, 300));
    drag(widget, QPoint(120, 360), QPoint(300, 80));
    drag(widget, QPoint(380, 360), QPoint(200, 80));
    KwKeyboard::setOverride(Qt::NoModifier);
    QCOMPARE(page->figures().size(), 3);
    auto *snapping = page->findChild<KwDrawSnapping *>();
    QVERIFY(snapping);
    QSet<QPair<int, int>> pairs;
    for (const GADAttractedPoint &x : snapping->snapIntersections) {
        QCOMPARE(x.dependency().level(), int(KwLL_LOCKEDTOINTERSECTION));
        pairs.insert(qMakePair(qMin(x.dependency().parentID1(), x.dependency().parentID2()),
                               qMax(x.dependency().parentID1(), x.dependency().parentID2())));
    }
    QCOMPARE(snapping->snapIntersections.size(), 3);
    QCOMPARE(pairs.size(), 3);
}

void TestDrawLinks::editedLineNeverSnapsToItself()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 160));
    KwFigure *line = page->figures().at(0);
    page->setTool(0);
    const KwVector start = line->controlPoints().position(0);
    const QPoint middle = page->toWidget((start + line->controlPoints().position(1)) * 0.5);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(page->selection().size(), 1);
    // Drag the end onto the line's own start: it does not hang on its own line (the
    // grid may still put it there).
    const KwVector end = line->controlPoints().position(1);
    drag(widget, page->toWidget(end), page->toWidget(start) + QPoint(3, 2));
    QVERIFY(page->dragState() == KwDrawWidget::DragIdle);
    QVERIFY(!same(line->controlPoints().position(1), end, 100));
    const GADDependency link = line->controlPoints().at(1).dependency();
    QVERIFY(link.parentID1() != int(line->uniqueId()));
    QVERIFY(link.parentID2() != int(line->uniqueId()));
}

void TestDrawLinks::linksSurviveReopening_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::newRow("radius line on a circle's centre") << false;
    QTest::newRow("grouped line on a line's end") << true;
}

// Saved and opened again, every attached point is listed once by its parent and still
// follows it, a member of a group included; saving again writes the same bytes.
void TestDrawLinks::linksSurviveReopening()
{
    QFETCH(bool, grouped);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    // Where the child hangs on the parent: the circle's centre, the line's end.
    const int anchor = grouped ? 1 : 0;
    if (grouped) {
        page->setTool(1);
        drag(widget, QPoint(100, 100), QPoint(300, 100));
        const QPoint end = page->toWidget(page->figures().at(0)->controlPoints().position(1));
        KwKeyboard::setOverride(Qt::ShiftModifier);
        drag(widget, end + QPoint(3, 2), QPoint(450, 300));
        KwKeyboard::setOverride(Qt::NoModifier);
        page->setTool(0);
        QCOMPARE(page->figures().at(1)->controlPoints().at(0).dependency().parentID1(),
                 int(page->figures().at(0)->uniqueId()));
        // The page's own grouping keeps the member's link, as stored drawings and copied
        // groups hold them (the window's command frees the links first).
        page->setSelection({page->figures().at(1)});
        page->group();
        QVERIFY(firstMember(page->figures().at(1)));
    } else {
        page->setTool(8);
        drag(widget, QPoint(200, 200), QPoint(280, 200));
        const QPoint centre = page->toWidget(page->figures().at(0)->controlPoints().position(0));
        page->setTool(1);
        const QPoint rim = page->toWidget(page->figures().at(0)->controlPoints().position(1));
        drag(widget, centre + QPoint(2, -3), QPoint(400, 350));
        page->setTool(0);
        // Its end dragged onto the rim afterwards.
        KwFigure *radius = page->figures().at(1);
        page->setSelection({radius});
        drag(widget, page->toWidget(radius->controlPoints().position(1)), rim + QPoint(-2, 3));
        QCOMPARE(radius->controlPoints().at(1).dependency().parentID1(),
                 int(page->figures().at(0)->uniqueId()));
        QCOMPARE(recordsFor(page->figures().at(0), radius, 1), 1);
    }
    QCOMPARE(page->figures().size(), 2);
    auto childOf = [&](KwDrawWidget *on) {
        return grouped ? firstMember(on->figures().at(1)) : on->figures().at(1);
    };
    {
        const KwFigure *parent = page->figures().at(0);
        const GADDependency link = childOf(page)->controlPoints().at(0).dependency();
        QCOMPARE(link.parentID1(), int(parent->uniqueId()));
        QCOMPARE(recordsFor(parent, childOf(page), 0), 1);
    }

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.kwd"));
    QVERIFY(window->saveFile(first));
    window->openFile(first);
    page = pageOf(window.get());
    QCOMPARE(page->figures().size(), 2);
    KwFigure *parent = page->figures().at(0);
    KwFigure *child = childOf(page);
    QVERIFY(child);
    QCOMPARE(child->controlPoints().at(0).dependency().parentID1(), int(parent->uniqueId()));
    for (int cp = 0; cp < child->controlPoints().size(); ++cp) {
        const int expected =
            child->controlPoints().at(cp).dependency().parentID1() == int(parent->uniqueId());
        QCOMPARE(recordsFor(parent, child, cp), expected);
    }
    const QString second = dir.filePath(QStringLiteral("second.kwd"));
    QVERIFY(window->saveFile(second));
    QCOMPARE(drawingBytes(second), drawingBytes(first));

    // The parent nudged to the right and down: the attached point goes with it.
    const KwVector before = parent->controlPoints().position(anchor);
    page->setSelection({parent});
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(widget, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Down, Qt::ControlModifier);
    }
    const KwVector after = parent->controlPoints().position(anchor);
    QVERIFY(!same(before, after, 100));
    QVERIFY2(same(child->controlPoints().mappedPoint(0), after),
             qPrintable(text(child->controlPoints().mappedPoint(0))
                        + " stayed, the parent's point is at " + text(after)));
}

void TestDrawLinks::pastedCopiesLandWholeOneStepAway_data()
{
    QTest::addColumn<int>("linkedEnd");
    QTest::newRow("line ending on the centre") << 1;
    QTest::newRow("line starting on the centre") << 0;
}

// A circle and a line snapped onto its centre, copied and pasted twice: each paste is the
// whole picture one and two grid steps away, its line hanging on its own circle.
void TestDrawLinks::pastedCopiesLandWholeOneStepAway()
{
    QFETCH(int, linkedEnd);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(8);
    drag(widget, QPoint(200, 200), QPoint(280, 200));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *circle = page->figures().at(0);
    const QPoint centre = page->toWidget(circle->controlPoints().position(0)) + QPoint(2, -3);
    page->setTool(1);
    if (linkedEnd == 1)
        drag(widget, QPoint(400, 350), centre);
    else
        drag(widget, centre, QPoint(400, 350));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(1);
    QCOMPARE(line->controlPoints().at(linkedEnd).dependency().parentID1(), int(circle->uniqueId()));
    page->setTool(0);
    const QVector<KwFigure *> originals{circle, line};
    QVector<QVector<KwVector>> points;
    for (KwFigure *figure : originals) {
        QVector<KwVector> at;
        for (int i = 0; i < figure->controlPoints().size(); ++i)
            at << figure->controlPoints().position(i);
        points << at;
    }

    page->selectAll();
    QCOMPARE(page->selection().size(), 2);
    page->copy();
    page->paste();
    page->paste();
    QCOMPARE(page->figures().size(), 6);
    const double step = page->grid().size();
    QVERIFY(step > 0);
    for (int n = 0; n <= 2; ++n) {
        KwFigure *circleCopy = nullptr;
        KwFigure *lineCopy = nullptr;
        for (int k = 2 * n; k < 2 * n + 2; ++k) {
            KwFigure *figure = page->figures().at(k);
            (figure->type() == circle->type() ? circleCopy : lineCopy) = figure;
        }
        QVERIFY(circleCopy && lineCopy);
        const KwVector by(n * step, n * step);
        for (int f = 0; f < 2; ++f) {
            KwFigure *copy = f == 0 ? circleCopy : lineCopy;
            for (int i = 0; i < points.at(f).size(); ++i)
                QVERIFY2(same(copy->controlPoints().position(i), points.at(f).at(i) + by, 1e-6),
                         qPrintable(QStringLiteral("paste %1, %2 point %3 at ")
                                        .arg(n)
                                        .arg(f ? "line" : "circle")
                                        .arg(i)
                                    + text(copy->controlPoints().position(i)) + " instead of "
                                    + text(points.at(f).at(i) + by)));
        }
        QCOMPARE(lineCopy->controlPoints().at(linkedEnd).dependency().parentID1(),
                 int(circleCopy->uniqueId()));
    }
}


void TestDrawLinks::vertexOnAGuideStaysWhenItsNeighbourIsDragged_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QList<KwVector>>("clicked"); // the points after A and B
    QTest::addColumn<bool>("byClicks"); // A and B clicked too, the outline closed by a right click
    const QList<KwVector> twoMore{KwVector(17000, 13000), KwVector(13000, 13000)};
    QTest::newRow("triangle") << QStringLiteral("toolTriangleScalene")
                              << QList<KwVector>{KwVector(15000, 13000)} << false;
    QTest::newRow("parallelogram") << QStringLiteral("toolParallelogram")
                                   << QList<KwVector>{KwVector(17000, 13000)} << false;
    QTest::newRow("trapezium") << QStringLiteral("toolTrapezium") << twoMore << false;
    QTest::newRow("polygon") << QStringLiteral("toolPolygon") << twoMore << true;
    QTest::newRow("Bezier curve") << QStringLiteral("toolBezierCurve") << twoMore << false;
}

// A figure's first side drawn from A to B beside a parallelogram: B comes to rest on the
// guide through A parallel to the parallelogram's base and hangs on it. Dragging A away
// then moves A alone; B stays, and the figure keeps its size.
void TestDrawLinks::vertexOnAGuideStaysWhenItsNeighbourIsDragged()
{
    QFETCH(QString, tool);
    QFETCH(QList<KwVector>, clicked);
    QFETCH(bool, byClicks);
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolParallelogram"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(2000, 10000)), page->toWidget(KwVector(6000, 10000)));
    clickAt(canvas, page->toWidget(KwVector(7000, 8000)));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *guide = page->figures().at(0);

    const KwVector a(12000, 16000);
    window->toolAction(tool)->trigger();
    if (byClicks) {
        clicked.prepend(KwVector(18000, 16000));
        clicked.prepend(a);
    } else {
        handDrag(canvas, page->toWidget(a), page->toWidget(KwVector(18000, 16000)));
    }
    for (const KwVector &p : qAsConst(clicked))
        clickAt(canvas, page->toWidget(p));
    if (byClicks)
        clickAt(canvas, page->toWidget(clicked.last()), Qt::RightButton);
    QCOMPARE(page->figures().size(), 2);
    KwFigure *figure = page->figures().at(1);
    const GADDependency link = figure->controlPoints().at(1).dependency();
    QVERIFY2(link.level() == KwLL_ONLINEPARA && link.parentID1() == int(guide->uniqueId()),
             qPrintable(link.toText()));
    const KwVector b = figure->controlPoints().position(1);

    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({figure});
    const KwVector draggedTo(11000, 17000);
    handDrag(canvas, page->toWidget(a), page->toWidget(draggedTo));
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawlinks-vertex-on-a-guide-") + tool);
    QVERIFY2(same(figure->controlPoints().position(0), draggedTo, 20),
             qPrintable(text(figure->controlPoints().position(0))));
    QVERIFY2(same(figure->controlPoints().position(1), b),
             qPrintable(text(figure->controlPoints().position(1)) + " left " + text(b)));
}

// The angle at b of the corner a, b, c, in degrees.
double degreesAt(const KwVector &a, const KwVector &b, const KwVector &c)
{
    const KwVector u = a - b;
    const KwVector v = c - b;
    return std::acos((u.x * v.x + u.y * v.y) / (u.length() * v.length())) * 180.0 / M_PI;
}

// A circle about (10, 9) cm of radius 4 and its diameter drawn as a line from (6, 9) to
// (14, 9); a triangle on the diameter with its second vertex released a pixel short of the
// diameter's end, where the line's end, the circle and the grid point lie under the
// pointer and the guide through the first vertex parallel to the line passes through it.
// The vertex takes the end (the status names it), not the guide's point 0.3 mm short and
// tied to nothing: a dimension from A to B reads 80 mm, and when the circle grows to 5 cm
// the vertex follows it and the angle in the semicircle stays 90 degrees (it read 81).
void TestDrawLinks::vertexOnADiameterEndFollowsTheCircle()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const KwVector centre(10000, 9000);
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    handDrag(canvas, page->toWidget(centre), page->toWidget(KwVector(10000, 13000)));
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(6000, 9000)), page->toWidget(KwVector(14000, 9000)));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *circle = page->figures().at(0);

    window->toolAction(QStringLiteral("toolTriangleScalene"))->trigger();
    const QPoint a = page->toWidget(KwVector(6000, 9000));
    const QPoint b = page->toWidget(KwVector(14000, 9000)) - QPoint(1, 0);
    moveTo(canvas, a + QPoint(4, 3));
    moveTo(canvas, a);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, a);
    // Slowly, as a hand comes to rest: every move is searched in full.
    for (int i = 1; i <= 30; ++i)
        moveTo(canvas, a + (b - a) * i / 30, Qt::LeftButton);
    const QString status = window->statusBar()->currentMessage();
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, b);
    QVERIFY2(status.startsWith(QStringLiteral("Intersection")) || status.startsWith(QStringLiteral("End of line")),
             qPrintable(status));
    clickAt(canvas, page->toWidget(KwVector(10000, 5000)));
    QCOMPARE(page->figures().size(), 3);
    KwFigure *triangle = page->figures().at(2);
    const auto vertex = [triangle](int i) { return triangle->controlPoints().position(i); };
    QVERIFY2(same(vertex(1), KwVector(14000, 9000), 1e-6), qPrintable(text(vertex(1))));
    QVERIFY(!triangle->controlPoints().at(1).dependency().isFree());

    window->chooseTool(KwFigureType::Dimension);
    for (const QPoint &at : {a + QPoint(1, 0), b, page->toWidget(KwVector(10000, 11000))})
        clickAt(canvas, at);
    page->setTool(0);
    QCOMPARE(page->figures().size(), 4);
    auto *dimension = qobject_cast<KwFigDimension *>(page->figures().at(3));
    QVERIFY(dimension);
    QCOMPARE(dimension->shownText().toDouble(), 80.0);
    QCOMPARE(degreesAt(vertex(0), vertex(2), vertex(1)), 90.0);

    // The circle's point dragged from (10, 13) to (10, 14): radius 5 cm.
    page->setSelection({circle});
    handDrag(canvas, page->toWidget(KwVector(10000, 13000)), page->toWidget(KwVector(10000, 14000)));
    QVERIFY2(same(circle->controlPoints().position(1), KwVector(10000, 14000)),
             qPrintable(text(circle->controlPoints().position(1))));
    QVERIFY2(same(vertex(1), KwVector(15000, 9000), 1e-6), qPrintable(text(vertex(1))));
    QVERIFY2(same(vertex(0), KwVector(5000, 9000), 1e-6), qPrintable(text(vertex(0))));
    QVERIFY2(std::fabs((vertex(2) - centre).length() - 5000) < 1e-6, qPrintable(text(vertex(2))));
    QVERIFY2(std::fabs(degreesAt(vertex(0), vertex(2), vertex(1)) - 90.0) < 1e-6,
             qPrintable(QString::number(degreesAt(vertex(0), vertex(2), vertex(1)))));
    QCOMPARE(dimension->shownText().toDouble(), 100.0);
    page->clearSelection();
    canvas->repaint();
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawlinks-semicircle"));
}

void TestDrawLinks::pointBesideAGuideTakesWhatLiesUnderIt_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<KwVector>("target");
    QTest::addColumn<QPoint>("shortBy"); // pixels from the target towards the first point
    QTest::addColumn<bool>("onCircle"); // the target is a point of the circle, not a place
    // From the first point A = (6, 13) cm: the guides x = 6 (perpendicular to the
    // diameter, tangent to the circle) and y = 13 (parallel to the diameter, tangent to
    // the circle) and the line through the circle's centre pass through each target.
    const struct
    {
        const char *name;
        KwVector at;
        QPoint shortBy;
        bool onCircle;
    } targets[] = {
        {"end of the diameter", KwVector(6000, 9000), QPoint(0, 1), false},
        {"centre", KwVector(10000, 9000), QPoint(-1, 1), false},
        {"point of the circle", KwVector(10000 - 2000 * std::sqrt(2.0), 9000 + 2000 * std::sqrt(2.0)), QPoint(-1, 1), true},
        {"touching point", KwVector(10000, 13000), QPoint(-1, 0), false},
        {"crossing of two lines", KwVector(6000, 15000), QPoint(0, -1), false},
    };
    for (const QString &tool : KwDrawTest::pointPlacingTools()) {
        for (const auto &t : targets)
            QTest::newRow(qPrintable(QStringLiteral("%1 on the %2").arg(tool, QLatin1String(t.name))))
                << tool << t.at << t.shortBy << t.onCircle;
    }
}

// Every tool that places points, its second point (a marked point its only one) pressed or
// clicked a pixel short of a special point while a guide through its first point passes
// through the pointer: the point lands on the special point, or on the circle when that is
// what lies there, not on the guide beside it.
void TestDrawLinks::pointBesideAGuideTakesWhatLiesUnderIt()
{
    QFETCH(QString, tool);
    QFETCH(KwVector, target);
    QFETCH(QPoint, shortBy);
    QFETCH(bool, onCircle);
    const KwVector centre(10000, 9000);
    // One drawing for the whole table: a circle, its horizontal diameter and two lines
    // crossing on x = 6; each row takes back what it made.
    if (!m_guideWindow) {
        m_guideWindow = makeShownWindow();
        QVERIFY(m_guideWindow);
        KwDrawWidget *page = pageOf(m_guideWindow.get());
        QWidget *canvas = m_guideWindow->drawCollection();
        const auto draw = [&](const char *name, const KwVector &from, const KwVector &to) {
            m_guideWindow->toolAction(QString::fromLatin1(name))->trigger();
            handDrag(canvas, page->toWidget(from), page->toWidget(to));
        };
        draw("toolCircleCentreRadius", centre, KwVector(10000, 13000));
        draw("toolLine", KwVector(6000, 9000), KwVector(14000, 9000));
        draw("toolLine", KwVector(4000, 15000), KwVector(9000, 15000));
        draw("toolLine", KwVector(3000, 12000), KwVector(9000, 18000));
        QCOMPARE(page->figures().size(), 4);
    }
    KwDraw *window = m_guideWindow.get();
    KwDrawWidget *page = pageOf(window);
    QWidget *canvas = window->drawCollection();
    const int figures = page->figures().size();
    const KwVector a(6000, 13000);
    const QPoint pointer = page->toWidget(target) + shortBy;
    const KwFigure *made = placeTwoPoints(window, tool, page->toWidget(a), pointer);
    QVERIFY(made);
    KwVector nearest = GADBase::noPoint();
    for (int i = 0; i < made->controlPoints().size(); ++i) {
        const KwVector p = made->controlPoints().mappedPoint(i);
        if ((p - target).length() < (nearest - target).length())
            nearest = p;
    }
    const QString where = QStringLiteral("%1, %2 is %3").arg(text(nearest), window->statusBar()->currentMessage(),
                                                             made->controlPoints().at(0).dependency().toText());
    // The dimension offers no guides and a marked point has no first point to make them
    // from: on the point of the circle nothing but the circle lies under the pointer, and
    // the grid point (7, 12) cm, 2.4 mm away and within reach, goes before a point on it.
    const bool noGuides = tool == QLatin1String("toolDimension") || tool == QLatin1String("toolMarkedPoint");
    if (onCircle && noGuides) {
        QVERIFY2(same(nearest, KwVector(7000, 12000), 1e-6), qPrintable(where));
    } else if (onCircle) {
        QVERIFY2(std::fabs((nearest - centre).length() - 4000) < 1e-6, qPrintable(where));
        QVERIFY2((nearest - target).length() < 60, qPrintable(where));
    } else {
        QVERIFY2(same(nearest, target, 1e-6), qPrintable(where));
    }
    if (QTest::currentDataTag() == QStringLiteral("toolTriangleScalene on the point of the circle")) {
        canvas->repaint();
        KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawlinks-point-beside-a-guide"));
    }
    // Back to the four figures for the next row.
    QTest::keyClick(canvas, Qt::Key_Escape);
    for (int step = 0; step < 5 && page->figures().size() > figures; ++step)
        page->undo();
    if (page->figures().size() != figures) {
        m_guideWindow.reset();
        QFAIL("what the row made is not taken back");
    }
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
}

KW_TEST_MAIN(TestDrawLinks)
#include "tst_drawlinks.moc"
