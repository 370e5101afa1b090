/*
 * Checks that grouping, ungrouping and stretching figures can be undone and redone without losing
 * a figure, its place in the drawing order or its position, and that bearings on a page turn their
 * north together. The tests put figures straight into the page's list or draw them with the mouse,
 * run a command, and compare object pointers, list order, page positions and in places the drawn
 * pixels. Page positions are read with mappedPoint(), because position() gives the stored point,
 * which for a group member is in thousandths of the group's frame. Page units are hundredths of a
 * millimetre, 1000 to the centimetre. Modifier keys are set through KwKeyboard as well as in the
 * mouse events, and cleanup() removes that override.
 */
#include "kwtest.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/gad/gadsettings.h"
#include "figures/groups/kwfiggroup.h"
#include "figures/marks/kwfigbearing.h"

#include "kwdrawtestpage.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <cmath>
#include <memory>

using Secondary = KwDrawActionTable::Secondary;

namespace {

// Answers at once, so that no test waits for a user: messages get their default button and dialogs
// count as cancelled.
class SilentDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int defaultButton) override
    {
        return defaultButton;
    }
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}
};

// The window is started but not shown. Events sent straight to a widget and grab() work all the
// same; a test that needs an exposed window shows it itself.
std::unique_ptr<KwDraw> makeWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

// Null when there is no current drawing or it is not a KwDrawWidget.
KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

// Puts a figure on the page without a tool and without an undo step, so a test's step counts start
// at the command it runs. The type numbers used below are 1 for a line, 8 for a circle given by
// its centre and a rim point, 30 for a triangle and 52 for a bearing. The figure goes to the end
// of the list, which is the top of the drawing order.
KwFigure *addFigure(KwDrawWidget *page, int type, const QVector<KwVector> &points)
{
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    for (int i = 0; i < points.size(); ++i)
        figure->setControlPointPosition(i, points.at(i));
    figure->setScale(page->resolution());
    figure->UpdateGeometryInfo();
    page->figures().append(figure);
    return figure;
}

// Delivers the move before returning. A drag must pass the held button in buttons, since a move
// event names no button of its own; the event carries no modifiers, so a key held during a drag is
// known only through KwKeyboard.
void moveTo(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Comes to the spot from three pixels to the right, so the page sees the pointer hover there
// before the press. The modifiers go both into the event and into KwKeyboard. Afterwards the
// override is set to no modifier rather than cleared, which keeps keys held on the real keyboard
// out of the test until cleanup().
void clickAt(QWidget *widget, const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    KwKeyboard::setOverride(modifiers);
    moveTo(widget, at + QPoint(3, 0));
    moveTo(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, at);
    KwKeyboard::setOverride(Qt::NoModifier);
}

// The points as shown on the page, whether or not the figure is in a group, so lists taken before
// and after a grouping can be compared.
QList<KwVector> pagePositions(const KwFigure *figure)
{
    QList<KwVector> points;
    for (int i = 0; i < figure->controlPoints().size(); ++i)
        points.append(figure->controlPoints().mappedPoint(i));
    return points;
}

// Compares point by point in order, so a line with its ends swapped is not the same. The tolerance
// of 0.01 units is a ten-thousandth of a millimetre, enough for the rounding of a trip into a
// group's thousandths and back.
bool samePositions(const QList<KwVector> &a, const QList<KwVector> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::fabs(a.at(i).x - b.at(i).x) > 0.01 || std::fabs(a.at(i).y - b.at(i).y) > 0.01)
            return false;
    }
    return true;
}

} // namespace

// The drawing window's Group and Ungroup commands on its page, each one undo step, and
// the north the page's bearings share.
class TestDrawGroup : public QObject
{
    Q_OBJECT
    SilentDialogs m_dialogs;

private slots:
    void init()
    {
        KwTest::resetGlobals();
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanup()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    void groupAndUngroupAreOneStepEach();
    void cornerDragUndoRestoresMembers();
    void undoneUngroupOfATurnedGroup_data();
    void undoneUngroupOfATurnedGroup();
    void undoKeepsTheDrawingOrder_data();
    void undoKeepsTheDrawingOrder();
    void stretchedTriangleShowsItsNewMeasures_data();
    void stretchedTriangleShowsItsNewMeasures();
    void bearingsShareNorth();
    void undoneGroupingHangsThePointsAgain();
};

void TestDrawGroup::groupAndUngroupAreOneStepEach()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    QVERIFY(page && widget);
    // Stays out of the group and comes first in the list, so the checks below also see where the
    // group and the freed lines are put.
    KwFigure *other = addFigure(page, 1, {KwVector(8000, 8000), KwVector(9000, 9000)});
    KwFigure *a = addFigure(page, 1, {KwVector(1000, 2000), KwVector(3000, 3000)});
    KwFigure *b = addFigure(page, 1, {KwVector(4000, 3000), KwVector(5000, 4000)});
    const QList<KwVector> aBefore = pagePositions(a);
    const QList<KwVector> bBefore = pagePositions(b);

    // A click on each line, the second with Control held, selects both.
    clickAt(widget, page->toWidget(KwVector(2000, 2500)));
    // Both clicks hit the middle of a line: for b, (4000 + 5000) / 2 = 4500 and (3000 + 4000) / 2
    // = 3500.
    clickAt(widget, page->toWidget(KwVector(4500, 3500)), Qt::ControlModifier);
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({a, b}));
    QAction *group = window->secondaryAction(Secondary::Group);
    QVERIFY(group->isEnabled());

    // Steps are compared with the count before the command, so it does not matter what the start
    // of the window recorded.
    const int step = page->undoStack()->currentStep();
    group->trigger();
    QCOMPARE(page->undoStack()->currentStep(), step + 1);
    QCOMPARE(page->figures().size(), 2);
    QCOMPARE(page->figures().at(0), other);
    auto *g = qobject_cast<KwFigGroup *>(page->figures().at(1));
    QVERIFY(g);
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({g}));
    QCOMPARE(g->members().items(), (QVector<KwFigure *>{a, b}));
    QCOMPARE(a->groupCount(), uchar(1));
    // The frame is the selection's extent; members are stored in its thousandths and
    // shown where they were.
    const KwVector c0 = g->controlPoints().position(0);
    const KwVector c2 = g->controlPoints().position(2);
    QVERIFY2(c0.x <= 1000 && c0.y <= 2000 && c2.x >= 5000 && c2.y >= 4000,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(c0.x).arg(c0.y).arg(c2.x).arg(c2.y)));
    // Where the line's second end, (3000, 3000), lies in the frame. With a frame from exactly
    // (1000, 2000) to (5000, 4000) both come to 500: 2000 of 4000 across and 1000 of 2000 down.
    // The real corners are used because the frame may be a little larger.
    const double u = (3000 - c0.x) / (c2.x - c0.x) * 1000;
    const double v = (3000 - c0.y) / (c2.y - c0.y) * 1000;
    QVERIFY(a->controlPoints().position(1).fuzzyEquals(u, v));
    QVERIFY(samePositions(pagePositions(a), aBefore));
    KwTest::saveImage(widget->grab().toImage(), QStringLiteral("page_group_selected"));

    // Undone, the lines are back on the page in page units; redone, grouped again.
    page->undo();
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{other, a, b}));
    QCOMPARE(a->groupCount(), uchar(0));
    // An empty group rectangle means that the points are stored in page units again, as the check
    // of (1000, 2000) below confirms.
    QVERIFY(a->controlPoints().groupRectangle().isEmpty());
    QVERIFY(samePositions(pagePositions(a), aBefore));
    QVERIFY(a->controlPoints().position(0).fuzzyEquals(1000, 2000));
    page->redo();
    // Redo brings back the same group object, not a new one, so the undone step has to keep it
    // alive and pointers to it stay good.
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{other, g}));
    QCOMPARE(b->groupCount(), uchar(1));
    QVERIFY(samePositions(pagePositions(b), bBefore));

    // Ungroup: a click selects the group, the command dissolves it in one step.
    clickAt(widget, page->toWidget(KwVector(2000, 2500)));
    // The click hits line a, but as a member it is no longer in the page's own list, so the group
    // is what gets selected.
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({g}));
    QAction *ungroup = window->secondaryAction(Secondary::Ungroup);
    QVERIFY(ungroup->isEnabled());
    const int before = page->undoStack()->currentStep();
    ungroup->trigger();
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{other, a, b}));
    // The freed figures become the selection, ready for the next command.
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({a, b}));
    QCOMPARE(a->groupCount(), uchar(0));
    QVERIFY(a->controlPoints().position(0).fuzzyEquals(1000, 2000));
    QVERIFY(samePositions(pagePositions(b), bBefore));
    page->undo();
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{other, g}));
    QCOMPARE(a->groupCount(), uchar(1));
    QVERIFY(samePositions(pagePositions(a), aBefore));
    page->redo();
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{other, a, b}));

    // Ungroup with a plain figure selected changes nothing and records nothing.
    page->setSelection({other});
    const int plain = page->undoStack()->currentStep();
    // Called on the page itself, because triggering a disabled action does nothing and would prove
    // nothing about ungroup().
    page->ungroup();
    QCOMPARE(page->undoStack()->currentStep(), plain);
    QCOMPARE(page->figures().size(), 3);
}

// A corner dragged without Shift stretches the frame unevenly, so the group's circle
// becomes an ellipse first. Undo brings back the very circle and the old frame, redo the
// very ellipse; the figures all stay with the registry.
void TestDrawGroup::cornerDragUndoRestoresMembers()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigure *circle = addFigure(page, 8, {KwVector(3000, 3000), KwVector(4000, 3000)});
    KwFigure *line = addFigure(page, 1, {KwVector(1500, 2000), KwVector(5500, 4500)});
    page->setSelection({circle, line});
    window->secondaryAction(Secondary::Group)->trigger();
    auto *g = qobject_cast<KwFigGroup *>(page->figures().at(0));
    QVERIFY(g);
    const QVector<KwFigure *> grouped{circle, line};
    QCOMPARE(g->members().items(), grouped);
    // Taken before the drag, as the state that undo has to restore.
    const QList<KwVector> corners = pagePositions(g);
    const QList<KwVector> circlePoints = pagePositions(circle);

    page->setSelection({g});
    // Control point 2 of a group is its bottom right corner. The group is in no other group, so
    // its stored position is already in page units.
    const QPoint corner = page->toWidget(g->controlPoints().position(2));
    const int step = page->undoStack()->currentStep();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, corner);
    // Four moves with the button held, ending 80 pixels right and only 16 down, so the width and
    // the height grow by different factors.
    for (int i = 1; i <= 4; ++i)
        moveTo(widget, corner + QPoint(20 * i, 4 * i), Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, corner + QPoint(80, 16));
    // The whole drag is one undo step, however many moves it took, and the exchange of the circle
    // for an ellipse is part of it.
    QCOMPARE(page->undoStack()->currentStep(), step + 1);
    QVERIFY(!samePositions(pagePositions(g), corners));
    KwFigure *ellipse = g->members().at(0);
    // Type 43 is the ellipse. It takes the circle's place at the front of the members, so the
    // drawing order inside the group is kept.
    QCOMPARE(ellipse->type(), 43);
    QCOMPARE(g->members().at(1), line);
    const QList<KwVector> stretched = pagePositions(g);
    const QList<KwVector> ellipsePoints = pagePositions(ellipse);

    page->undo();
    // The pointers are compared: undo puts the original circle object back instead of making a
    // circle out of the ellipse.
    QCOMPARE(g->members().items(), grouped);
    QVERIFY(samePositions(pagePositions(g), corners));
    QVERIFY(samePositions(pagePositions(circle), circlePoints));
    QCOMPARE(circle->type(), 8);
    page->redo();
    QCOMPARE(g->members().items(), (QVector<KwFigure *>{ellipse, line}));
    QVERIFY(samePositions(pagePositions(g), stretched));
    QVERIFY(samePositions(pagePositions(ellipse), ellipsePoints));
    page->undo();
    QCOMPARE(g->members().items(), grouped);
    // The ellipse is out of the group now, but a redo would need it, so its id must still lead to
    // it.
    QCOMPARE(GADFactory::global().figureFromId(int(ellipse->uniqueId())), ellipse);
    QCOMPARE(GADFactory::global().figureFromId(int(circle->uniqueId())), circle);
    // Drawn as the circle again: ink on its rim above and left of the centre.
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("page_group_corner_undone"));
    const KwVector centre = circle->controlPoints().mappedPoint(0);
    const double radius = (circle->controlPoints().mappedPoint(1) - centre).length();
    // Page y grows downwards, so subtracting the radius from y gives the top of the rim.
    for (const KwVector &rim : {centre - KwVector(0, radius), centre - KwVector(radius, 0)}) {
        // mapTo() adds the page's offset inside the canvas, since the picture is of the canvas and
        // toWidget() counts from the page.
        const QPoint at = page->toWidget(rim) + page->mapTo(widget, QPoint(0, 0));
        // The square of 7 by 7 pixels reaches 3 pixels to each side of the rim point, which allows
        // for rounding and the width of the line.
        QVERIFY(!KwTest::inkBox(shot, QRect(at - QPoint(3, 3), QSize(7, 7)), 80).isNull());
    }
}

void TestDrawGroup::undoneUngroupOfATurnedGroup_data()
{
    QTest::addColumn<QString>("turn");
    QTest::newRow("mirrored left to right") << QStringLiteral("vertical");
    QTest::newRow("mirrored top to bottom") << QStringLiteral("horizontal");
    QTest::newRow("turned by its handle") << QStringLiteral("handle");
}

// A group mirrored or turned, then ungrouped: undoing the ungroup shows the very page
// the group showed before, and redoing it puts the figures back where the ungroup left
// them.
void TestDrawGroup::undoneUngroupOfATurnedGroup()
{
    // "handle" is a drag with the mouse; the other two values pick one of the reflect actions.
    QFETCH(QString, turn);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigure *circle = addFigure(page, 8, {KwVector(3000, 3000), KwVector(4000, 3000)});
    KwFigure *line = addFigure(page, 1, {KwVector(1500, 2000), KwVector(7500, 4500)});
    page->setSelection({circle, line});
    window->secondaryAction(Secondary::Group)->trigger();
    auto *g = qobject_cast<KwFigGroup *>(page->figures().at(0));
    QVERIFY(g);
    // The line's page positions while grouped but not yet turned, to prove below that the turn did
    // something.
    const QList<KwVector> linePoints = pagePositions(line);

    if (turn == QLatin1String("handle")) {
        // The icons are placed when the selection is painted; the pointer swings from
        // above the pivot to 30 degrees right of it.
        widget->grab();
        const QPoint icon = page->toWidget(page->rotatePos());
        // The pointer hovers over the icon before the press, and isRotating() then confirms that
        // the press took hold of the handle and not of a figure.
        moveTo(widget, icon);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, icon);
        QVERIFY(page->isRotating());
        const QPoint pivot = page->toWidget(KwVector(page->rotationPivot().x(), page->rotationPivot().y()));
        // The offset (100, -173) is about 200 pixels long, and atan(100 / 173) is 30 degrees from
        // straight up.
        const QPoint to = pivot + QPoint(100, -173);
        moveTo(widget, (icon + to) / 2, Qt::LeftButton);
        moveTo(widget, to, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    } else {
        window->secondaryAction(turn == QLatin1String("vertical") ? Secondary::ReflectVertical
                                                                   : Secondary::ReflectHorizontal)->trigger();
    }
    const QList<KwVector> turned = pagePositions(line);
    // Mirroring moves the ends too: about the middle of the frame, x = 4500, the end at 1500 goes
    // to 7500. As samePositions() compares end by end, this shows.
    QVERIFY(!samePositions(turned, linePoints));
    // Nothing may be selected in the pictures that are compared, or the selection's frame and
    // icons would make them differ.
    page->setSelection({});
    const QImage grouped = widget->grab().toImage();

    page->setSelection({g});
    window->secondaryAction(Secondary::Ungroup)->trigger();
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{circle, line}));
    // Ungrouping writes the group's turn into the members' own points, so the line stays where the
    // turned group showed it.
    QVERIFY(samePositions(pagePositions(line), turned));
    // Read after the ungroup: this is what both the undo and the redo have to match.
    const QList<KwVector> circlePoints = pagePositions(circle);

    page->undo();
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{g}));
    QVERIFY(samePositions(pagePositions(line), turned));
    QVERIFY(samePositions(pagePositions(circle), circlePoints));
    page->setSelection({});
    const QImage undone = widget->grab().toImage();
    const QString tag = KwTest::rowTag();
    KwTest::saveImage(undone, QStringLiteral("page_group_ungroup_undone_") + tag);
    // Pixel for pixel, which also covers how the circle is drawn and not only where its points
    // are.
    QCOMPARE(undone, grouped);

    page->redo();
    QCOMPARE(page->figures().items(), (QVector<KwFigure *>{circle, line}));
    QVERIFY(samePositions(pagePositions(line), turned));
    QVERIFY(samePositions(pagePositions(circle), circlePoints));
}

void TestDrawGroup::undoKeepsTheDrawingOrder_data()
{
    QTest::addColumn<bool>("ungrouping");
    QTest::newRow("undone grouping") << false;
    QTest::newRow("undone ungrouping") << true;
}

// A line drawn over a filled circle stays over it when a grouping or an ungrouping of
// the circle is undone: the figures go back to their places in the drawing order.
void TestDrawGroup::undoKeepsTheDrawingOrder()
{
    QFETCH(bool, ungrouping);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    // A circle of radius 2000 about (4000, 4000), opaque red, so that anything it covers is
    // hidden.
    KwFigure *circle = addFigure(page, 8, {KwVector(4000, 4000), KwVector(6000, 4000)});
    circle->setFillColor(QColor(255, 0, 0));
    circle->setFillAlpha(255);
    circle->setFillStyle(Qt::SolidPattern);
    KwFigure *line = addFigure(page, 1, {KwVector(1000, 4000), KwVector(7000, 4000)});
    KwFigure *other = addFigure(page, 1, {KwVector(9000, 9000), KwVector(10000, 10000)});
    // The line lies between the two grouped figures in the list. Undo therefore cannot simply put
    // them back side by side; each has to return to its own index, 0 and 2.
    page->setSelection({circle, other});
    window->secondaryAction(Secondary::Group)->trigger();
    // The line left over is at 0 and the group above it.
    auto *g = qobject_cast<KwFigGroup *>(page->figures().at(1));
    QVERIFY(g);
    QVector<KwFigure *> before{circle, line, other};
    if (ungrouping) {
        // The group sent back behind the line, then dissolved.
        page->layoutBack();
        // Sending the group back was a step of its own. The single undo below takes back just the
        // ungroup, so the order to expect is the one after that move.
        before = {g, line};
        QCOMPARE(page->figures().items(), before);
        page->setSelection({g});
        window->secondaryAction(Secondary::Ungroup)->trigger();
    }
    page->undo();
    page->setSelection({});
    const QImage shot = widget->grab().toImage();
    const QString tag = KwTest::rowTag();
    KwTest::saveImage(shot, QStringLiteral("page_group_order_") + tag);
    // The line across the circle's middle, a little off its centre mark.
    const QPoint on = page->toWidget(KwVector(5000, 4000)) + page->mapTo(widget, QPoint(0, 0));
    // The point (5000, 4000) is on the line and inside the circle, halfway from its centre to its
    // rim. A dark pixel means the line is on top; with the circle on top it would be red, 255.
    const QColor seen = shot.pixelColor(on);
    QVERIFY2(seen.red() < 100 && seen.green() < 100,
             qPrintable(QStringLiteral("%1 %2 %3").arg(seen.red()).arg(seen.green()).arg(seen.blue())));
    QCOMPARE(page->figures().items(), before);
}

void TestDrawGroup::stretchedTriangleShowsItsNewMeasures_data()
{
    QTest::addColumn<bool>("shift");
    QTest::newRow("keeping its proportions") << true;
    QTest::newRow("stretched unevenly") << false;
}

// A triangle grouped with a circle, the group's corner dragged out, then ungrouped: the
// tip of the triangle reads the sides, angles and area of the triangle as now drawn.
void TestDrawGroup::stretchedTriangleShowsItsNewMeasures()
{
    QFETCH(bool, shift);
    auto window = makeWindow();
    window->resize(1200, 800);
    window->show();
    // Waits until the window is on screen, so the page has its final size before page points are
    // turned into pixels.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    // A(4,13), B(10,13), C(8,6) cm: sides 7.28, 8.06 and 6, area 21.
    KwFigure *triangle = addFigure(page, 30, {KwVector(4000, 13000), KwVector(10000, 13000), KwVector(8000, 6000)});
    KwFigure *circle = addFigure(page, 8, {KwVector(15000, 8000), KwVector(18000, 8000)});
    page->setSelection({triangle, circle});
    window->secondaryAction(Secondary::Group)->trigger();
    auto *g = qobject_cast<KwFigGroup *>(page->figures().at(0));
    QVERIFY(g);
    widget->grab();
    const QPoint corner = page->toWidget(g->controlPoints().position(2));
    const Qt::KeyboardModifiers held = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Stays set for the whole drag, since the moves themselves carry no modifier and Shift would
    // otherwise be lost between press and release.
    KwKeyboard::setOverride(held);
    moveTo(widget, corner);
    QTest::mousePress(widget, Qt::LeftButton, held, corner);
    for (int i = 1; i <= 4; ++i)
        moveTo(widget, corner + QPoint(30 * i, 10 * i), Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, held, corner + QPoint(120, 40));
    KwKeyboard::setOverride(Qt::NoModifier);
    window->secondaryAction(Secondary::Ungroup)->trigger();
    // The same triangle object is back at its old place after the ungroup.
    QCOMPARE(page->figures().at(0), triangle);

    // The measures of the drawn vertices, in centimetres.
    const KwVector a = triangle->controlPoints().mappedPoint(0) * 0.001;
    const KwVector b = triangle->controlPoints().mappedPoint(1) * 0.001;
    const KwVector c = triangle->controlPoints().mappedPoint(2) * 0.001;
    // The side from A to B was 6 cm. Without this check a drag that did nothing would let the old
    // measures pass.
    QVERIFY2(std::fabs((b - a).length() - 6.0) > 0.1, "the triangle was not stretched");
    // In the order in which the tip lists them: BC, CA and AB, which were 7.28, 8.06 and 6 before
    // the drag.
    const double sides[3] = {(c - b).length(), (c - a).length(), (b - a).length()};
    // Half the cross product of two sides. Before the drag these were (6, 0) and (4, -7), giving
    // 42 / 2 = 21.
    const double area = std::fabs((b - a).x * (c - a).y - (b - a).y * (c - a).x) / 2;
    // The angle between AB and AC from their dot product, turned into degrees by 57.29577951.
    // Before the drag it was acos(24 / (6 * 8.06)), about 60.3.
    const double angleA = std::acos((b - a).dot(c - a) / (sides[2] * sides[1])) * 57.29577951;

    // The middle of the side AB, a point that is surely on the triangle's outline.
    const QPoint on = page->toWidget((triangle->controlPoints().mappedPoint(0) + triangle->controlPoints().mappedPoint(1)) * 0.5);
    page->setSelection({});
    clickAt(widget, on);
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({triangle}));
    // A small move after the click, so that the pointer hovers over the triangle when the tip is
    // read.
    moveTo(widget, on + QPoint(0, 2));
    const QString tip = KwDrawTest::shownTip(window.get());
    const QString tag = KwTest::rowTag();
    KwTest::saveImage(widget->grab().toImage(), QStringLiteral("page_group_stretched_triangle_") + tag);
    // Captures the three sides, the first angle and the area. The \\S stands for the degree sign,
    // and the pattern is open at its end, so whatever follows "cm" in the area is ignored.
    const QRegularExpressionMatch shown = QRegularExpression(
        QStringLiteral("^Sides ([0-9.]+)cm, ([0-9.]+)cm & ([0-9.]+)cm\\nAngles ([0-9.]+)\\S, [0-9.]+\\S & [0-9.]+\\S\\n"
                       "Area = ([0-9.]+)cm")).match(tip);
    QVERIFY2(shown.hasMatch(), qPrintable(tip));
    // A value rounded to two decimals is off by at most 0.005: the square root of 53 is 7.2801 and
    // reads 7.28.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(shown.captured(i + 1).toDouble() - sides[i]) <= 0.005, qPrintable(tip));
    QVERIFY2(std::fabs(shown.captured(4).toDouble() - angleA) <= 0.005, qPrintable(tip));
    // The area to the two decimals of the sides.
    QVERIFY2(std::fabs(shown.captured(5).toDouble() - area) <= 0.005, qPrintable(tip));
}

void TestDrawGroup::bearingsShareNorth()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const double t = 45 / 57.29577951;
    // The points are the origin, the far end of the line and a point to the north. This line runs
    // straight down the page, with north straight up.
    auto *first = qobject_cast<KwFigBearing *>(addFigure(
        page, 52, {KwVector(5000, 5000), KwVector(5000, 7000), KwVector(5000, 4000)}));
    // Here the line runs up and to the right, 45 degrees clockwise from north; y grows downwards,
    // hence the minus before the cosine.
    auto *second = qobject_cast<KwFigBearing *>(addFigure(
        page, 52, {KwVector(12000, 5000), KwVector(12000 + 2000 * std::sin(t), 5000 - 2000 * std::cos(t)),
                   KwVector(12000, 4000)}));
    QVERIFY(first && second);
    QCOMPARE(second->bearingAngle(), 45.0);
    // The page wires the figures it holds, as after loading a drawing.
    page->registerFigures();

    // North of the first turned to the right: the second takes it, keeping its line.
    GADAttractedPoint east;
    // A point 1000 units to the right of the first bearing's origin, which makes its north point
    // right.
    east.setSnapPosition(KwVector(6000, 5000));
    first->ModifyCP(2, east, east.snapPosition(), false, false);
    // From right, clockwise to the line pointing down, is a quarter turn.
    QCOMPARE(first->bearingAngle(), 90.0);
    // The second takes over the direction, not the point: its own origin (12000, 5000) plus (1000,
    // 0).
    QVERIFY(second->controlPoints().position(2).fuzzyEquals(13000, 5000));
    // Its line still points 45 degrees clockwise from up while north is now at 90: 45 - 90 = -45,
    // shown as 315.
    QCOMPARE(second->bearingAngle(), 315.0);
    // A zero north changes nothing.
    page->updateNorth(KwVector());
    // A zero vector has no direction, so the north set before must stand.
    QVERIFY(second->controlPoints().position(2).fuzzyEquals(13000, 5000));
}

// A line whose end was let go on a circle's centre is grouped with a rectangle: the group
// no longer follows the circle. Undo gives back the line as it was, hanging on the centre:
// the circle nudged along takes the line's end with it. Redo frees it again.
void TestDrawGroup::undoneGroupingHangsThePointsAgain()
{
    auto window = KwDrawTest::makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    KwDrawTest::drag(canvas, QPoint(400, 300), QPoint(480, 300));
    QCOMPARE(page->figures().size(), 1);
    // The centre is read back from the figure rather than taken as (400, 300), because the press
    // may have been drawn to a nearby point. The line has to be let go on the real centre to hang
    // on it.
    const QPoint centreShown = page->toWidget(page->figures().at(0)->controlPoints().mappedPoint(0))
                               + page->mapTo(canvas, QPoint(0, 0));
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    KwDrawTest::handDrag(canvas, QPoint(150, 150), centreShown);
    window->toolAction(QStringLiteral("toolRectangle"))->trigger();
    KwDrawTest::drag(canvas, QPoint(150, 400), QPoint(250, 480));
    QCOMPARE(page->figures().size(), 3);
    KwFigure *circle = page->figures().at(0);
    KwFigure *line = page->figures().at(1);
    KwFigure *rectangle = page->figures().at(2);
    // Compares the line's second point with the circle's centre as they are at the time of the
    // call, so it can be used again after each undo.
    const auto endOnCentre = [&] {
        return (line->controlPoints().mappedPoint(1) - circle->controlPoints().mappedPoint(0)).length() < 0.01;
    };
    QVERIFY2(endOnCentre(), qPrintable(QStringLiteral("end (%1, %2) L%5, centre (%3, %4)")
                                           .arg(line->controlPoints().mappedPoint(1).x)
                                           .arg(line->controlPoints().mappedPoint(1).y)
                                           .arg(circle->controlPoints().mappedPoint(0).x)
                                           .arg(circle->controlPoints().mappedPoint(0).y).arg(line->controlPoints().at(1).dependency().level())));
    const QList<KwVector> lineBefore = pagePositions(line);

    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    // The middle of the line from (150, 150) to the centre near (400, 300); the next click is on
    // the left side of the rectangle.
    clickAt(canvas, QPoint(275, 225));
    clickAt(canvas, QPoint(150, 440), Qt::ControlModifier);
    QCOMPARE(page->selection().size(), 2);
    QAction *group = window->secondaryAction(Secondary::Group);
    QVERIFY(group->isEnabled());
    group->trigger();
    QCOMPARE(page->figures().size(), 2);

    // Each nudge with Ctrl held moves the selection 1 mm to the right.
    const auto nudgeCircle = [&] {
        // Comes to (250, 250), a bare spot on the page, which clears the selection. The click at
        // (400, 380) then takes the circle at the bottom of its rim, 80 pixels below the centre
        // and away from the line.
        clickAt(canvas, QPoint(25000, 25000) / 100);
        clickAt(canvas, QPoint(400, 380));
        QCOMPARE(page->selection().size(), 1);
        QCOMPARE(page->selection().at(0), circle);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
    };
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({circle, line, rectangle}));
    QVERIFY(samePositions(pagePositions(line), lineBefore));
    QVERIFY(endOnCentre());

    // Redone, the grouped line stays where it is when the circle moves.
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(page->figures().size(), 2);
    const KwVector centre = circle->controlPoints().mappedPoint(0);
    nudgeCircle();
    // Five nudges of 1 mm are 500 units; the limit of 400 leaves room for rounding.
    QVERIFY(circle->controlPoints().mappedPoint(0).x > centre.x + 400);
    QVERIFY(!line->controlPoints().hasAttachedPoint());

    // The nudges and the grouping undone: the line's end goes with the circle again.
    for (int i = 0; i < 6; ++i)
        window->action(KwMainWindow::EditUndo)->trigger();
    // The six undos were the five nudges, one step each, and the grouping. The clicks that select
    // record no step.
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({circle, line, rectangle}));
    QVERIFY(samePositions(pagePositions(line), lineBefore));
    nudgeCircle();
    QVERIFY(circle->controlPoints().mappedPoint(0).x > centre.x + 400);
    QVERIFY2(endOnCentre(), qPrintable(QStringLiteral("end (%1, %2), centre (%3, %4)")
                                           .arg(line->controlPoints().mappedPoint(1).x)
                                           .arg(line->controlPoints().mappedPoint(1).y)
                                           .arg(circle->controlPoints().mappedPoint(0).x)
                                           .arg(circle->controlPoints().mappedPoint(0).y)));
    // Just the end on the centre follows the circle; the free end stays where it was drawn.
    QVERIFY(samePositions({line->controlPoints().mappedPoint(0)}, {lineBefore.at(0)}));
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawgroup-undone-grouping-follows"));
}

KW_TEST_MAIN(TestDrawGroup)
#include "tst_drawgroup.moc"
