/*
 * Draws figures in a real drawing window through simulated mouse input, then places angle marks at
 * their corners and checks that each mark is tied to the figure and shows its angle. A table row
 * supplies a tool number, pointer steps and a corner count; run() plays the steps, verticesOf()
 * reads back the corners, and insideAngle() works out the expected value from those corners alone.
 * In the table-driven test each mark is undone before the next is placed, so the figure stays at
 * index 0 and the mark lands at index 1. The second test keeps three marks on one triangle and
 * compares them with fixed texts.
 */
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/angles/kwfiganglemark.h"
#include "figures/lines/kwfigrectbase.h"
#include "figures/polygons/kwfigpolygon.h"
#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwfigtriangle.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/units/kwangletext.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;

// How a figure tool is driven: a drag, a click, or the double click that ends a polygon.
struct Step
{
    enum Kind { Drag, Click, DoubleClick } kind;
    QPoint from;
    // Equal to from for both kinds of click; run() reads it only for a drag.
    QPoint to;
};
using Steps = QVector<Step>;

Step dragStep(QPoint from, QPoint to) { return {Step::Drag, from, to}; }
Step clickStep(QPoint at) { return {Step::Click, at, at}; }
Step doubleClickStep(QPoint at) { return {Step::DoubleClick, at, at}; }

void run(QWidget *widget, const Steps &steps)
{
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Drag:
            drag(widget, step.from, step.to);
            break;
        case Step::Click:
            clickAt(widget, step.from);
            break;
        case Step::DoubleClick:
            // The tool gets a pointer move to the spot before the double click that ends the
            // polygon.
            moveTo(widget, step.from);
            QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, step.from);
            break;
        }
    }
}

// The corners of a figure with vertices, in order round it, as the figure holds them.
QVector<KwVector> verticesOf(KwFigure *figure)
{
    // The order A, B, C matters: callers pair index i with AngleA + i and with the variables $A,
    // $B and $C.
    if (auto *triangle = dynamic_cast<KwFigTriangleBase *>(figure))
        return {triangle->triangle().vertexA(), triangle->triangle().vertexB(),
                triangle->triangle().vertexC()};
    if (auto *quadrilateral = dynamic_cast<KwFigQuadrilateralBase *>(figure))
        return quadrilateral->polygon()->vertices();
    if (auto *polygon = dynamic_cast<KwFigPolygon *>(figure))
        return polygon->polygon()->vertices();
    if (auto *frame = dynamic_cast<KwFigRectBase *>(figure)) {
        QVector<KwVector> corners;
        for (int i = 0; i < 4; ++i)
            corners.append(frame->m_Frame.corner(i));
        return corners;
    }
    // Any other figure yields no corners, which the caller's check for at least three turns into a
    // failure.
    return {};
}

KwVector unit(KwVector v)
{
    v.normalize();
    return v;
}

// The inside angle at vertex i of a convex outline, in degrees, from its neighbours.
double insideAngle(const QVector<KwVector> &v, int i)
{
    const int n = v.size();
    // Adding n before the modulo keeps the index from going negative: for i = 0 and n = 4 the
    // previous corner is 3.
    const KwVector a = v.at((i + n - 1) % n) - v.at(i);
    const KwVector b = v.at((i + 1) % n) - v.at(i);
    // The arc cosine gives 0 to 180 degrees, so a reflex angle would come out as its smaller
    // counterpart; hence the convex outline. Sides (3, 0) and (0, 2) have dot product 0, and
    // acos(0) = 1.5708 becomes 90. Neighbouring corners must not coincide, or a length of zero is
    // divided by.
    return std::acos(a.dot(b) / (a.length() * b.length())) * 57.29577951;
}

// Grey or black pixels in the area: the mark's ink, not the red of the new figure nor
// the light blue of the page's grid.
bool hasGreyInk(const QImage &image, const QRect &area)
{
    // Clipping keeps pixelColor() within the image; an area wholly outside it leaves nothing to
    // scan and gives false.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // Grey has channels close together: (100, 110, 105) passes, a red of (200, 0, 0) fails
            // on its red value, and a light blue of (150, 200, 255) fails because red and green
            // differ by 50.
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 160 && std::abs(c.red() - c.green()) < 30
                && std::abs(c.green() - c.blue()) < 30)
                return true;
        }
    }
    return false;
}

} // namespace

// Lets the step list travel through a test table column and QFETCH as a QVariant. The macro
// specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

// Both angle-mark tools at every vertex of every figure tool that makes vertices, in the
// real window: the mark hangs on the figure and reads the figure's own angle.
class TestDrawAngleMarkVertices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        // Qt Test calls init() before every data row, so each starts from the same state. The
        // setting is written after the reset and before the test body makes its window.
        KwTest::resetGlobals();
        // Two decimals on the marks, as the figures' own measurements show them.
        QSettings().setValue(QStringLiteral("Angle/DecimalPlaces"), 2);
    }
    // Runs after a failed row too, so a keyboard override cannot leak into the next one.
    void cleanup() { KwKeyboard::clearOverride(); }

    void marksReadTheFiguresAngles_data();
    void marksReadTheFiguresAngles();
    void triangleShowsItsThreeAngles();

private:
    SilentDialogs m_dialogs;
};

void TestDrawAngleMarkVertices::marksReadTheFiguresAngles_data()
{
    // Used twice: as the tool to select and as the type() the finished figure must report.
    QTest::addColumn<int>("tool");
    QTest::addColumn<Steps>("steps");
    // A value of -1 skips the exact count; at least three corners are still required.
    QTest::addColumn<int>("corners");
    const QPoint a(150, 400), b(450, 400), c(250, 200);
    QTest::newRow("rectangle") << 13 << Steps{dragStep(QPoint(150, 200), QPoint(450, 400))} << 4;
    QTest::newRow("angled rectangle")
        << 14 << Steps{dragStep(a, QPoint(420, 330)), clickStep(QPoint(350, 180))} << 4;
    QTest::newRow("parallelogram")
        << 15 << Steps{dragStep(a, QPoint(400, 400)), clickStep(QPoint(480, 250))} << 4;
    QTest::newRow("rhombus")
        << 16 << Steps{dragStep(a, QPoint(350, 400)), clickStep(QPoint(450, 250))} << 4;
    QTest::newRow("kite by two sides")
        << 17 << Steps{dragStep(QPoint(200, 400), QPoint(330, 280)), clickStep(QPoint(480, 420))}
        << 4;
    QTest::newRow("kite by side and axis")
        << 18 << Steps{dragStep(a, b), clickStep(QPoint(250, 280))} << 4;
    QTest::newRow("trapezium")
        << 19
        << Steps{clickStep(a), clickStep(b), clickStep(QPoint(380, 230)), clickStep(QPoint(220, 230))}
        << 4;
    QTest::newRow("triangle") << 30 << Steps{dragStep(a, b), clickStep(c)} << 3;
    QTest::newRow("isosceles on its base") << 31 << Steps{dragStep(a, b), clickStep(c)} << 3;
    QTest::newRow("isosceles on a side") << 32 << Steps{dragStep(a, b), clickStep(c)} << 3;
    QTest::newRow("equilateral") << 33 << Steps{dragStep(a, b), clickStep(c)} << 3;
    QTest::newRow("right on its base") << 34 << Steps{dragStep(a, b), clickStep(c)} << 3;
    QTest::newRow("right on its hypotenuse") << 35 << Steps{dragStep(a, b), clickStep(c)} << 3;
    // Four clicks and a closing double click are expected to give four corners: the double click's
    // own place does not count as one.
    QTest::newRow("polygon")
        << 36
        << Steps{clickStep(a), clickStep(b), clickStep(QPoint(420, 230)), clickStep(QPoint(260, 170)),
                 doubleClickStep(QPoint(160, 260))}
        << 4;
    QTest::newRow("regular polygon by centre")
        << 37 << Steps{dragStep(QPoint(300, 300), QPoint(440, 300))} << -1;
    QTest::newRow("regular polygon by side")
        << 38 << Steps{dragStep(QPoint(220, 420), QPoint(380, 420))} << -1;
}

void TestDrawAngleMarkVertices::marksReadTheFiguresAngles()
{
    QFETCH(int, tool);
    QFETCH(Steps, steps);
    QFETCH(int, corners);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(tool);
    run(widget, steps);
    QCOMPARE(page->figures().size(), 1);
    KwFigure *figure = page->figures().at(0);
    QCOMPARE(figure->type(), tool);
    const QVector<KwVector> v = verticesOf(figure);
    if (corners > 0)
        QCOMPARE(v.size(), corners);
    QVERIFY(v.size() >= 3);
    auto *triangle = dynamic_cast<KwFigTriangleBase *>(figure);

    // Page units per widget pixel, so 25 * pixel is a distance of 25 pixels on the page.
    const double pixel = page->resolution();
    for (int i = 0; i < v.size(); ++i) {
        const double expected = insideAngle(v, i);
        // What the figure shows itself: the triangle's solved angles, else the angle of
        // its outline at the vertex.
        if (triangle)
            QVERIFY(std::fabs(triangle->triangle().result(KwGRTriangle::AngleA + i) - expected) < 1e-6);
        // Dividing turns the degrees back into radians, the unit in which the mark's own angle is
        // passed below. Comparing texts checks what a reader sees, rounded to two decimals.
        const QString shown = angleToText(expected / 57.29577951, 0, 2);
        const KwVector before = v.at((i + v.size() - 1) % v.size());
        const KwVector after = v.at((i + 1) % v.size());

        for (const int markTool : {48, 49}) {
            const QString where = QStringLiteral("tool %1 at vertex %2").arg(markTool).arg(i);
            page->setTool(markTool);
            // Also the index of the coming mark, since a new figure is appended to the list.
            const int figures = page->figures().size();
            const int step = page->undoStack()->currentStep();
            KwVector middle;
            if (markTool == 48) {
                // A click inside the angle, about 25 pixels from the vertex.
                const KwVector inside = unit(unit(before - v.at(i)) + unit(after - v.at(i)));
                // The sum of two unit vectors points along the bisector however long the sides
                // are: (1, 0) and (0, 1) give (1, 1), normalised to (0.707, 0.707).
                clickAt(widget, page->toWidget(v.at(i) + inside * (25 * pixel)));
            } else {
                // A click on each side a quarter of the way from the vertex.
                const KwVector onBefore = v.at(i) + (before - v.at(i)) * 0.25;
                const KwVector onAfter = v.at(i) + (after - v.at(i)) * 0.25;
                clickAt(widget, page->toWidget(onBefore));
                clickAt(widget, page->toWidget(onAfter));
                // The arc's expected radius is this point's distance from the vertex. With
                // perpendicular sides 200 long the clicks lie at (50, 0) and (0, 50), the middle
                // at (25, 25), and the radius is 35.36.
                middle = (onBefore + onAfter) * 0.5;
            }
            QVERIFY2(page->figures().size() == figures + 1, qPrintable(where));
            auto *mark = qobject_cast<KwFigAngleMark *>(page->figures().at(figures));
            QVERIFY2(mark && mark->type() == markTool, qPrintable(where));
            QVERIFY2(mark->m_Valid && mark->m_Placed && mark->isActive(), qPrintable(where));
            const GADDependency link = mark->controlPoints().at(0).dependency();
            // Both parents are the same figure, because both sides of the angle belong to it.
            QCOMPARE(link.parentID1(), int(figure->uniqueId()));
            QCOMPARE(link.parentID2(), int(figure->uniqueId()));
            QVERIFY2((mark->controlPoints().position(0) - v.at(i)).length() < 1.0,
                     qPrintable(where));
            // Formatting with the mark's own decimal count also proves that the setting written in
            // init() reached it: one decimal would give 63.4 where 63.43 is expected.
            QVERIFY2(angleToText(mark->m_Angle, 0, mark->m_AngleData->m_DecimalPlaces) == shown,
                     qPrintable(where + QStringLiteral(": ")
                                + angleToText(mark->m_Angle, 0, 2) + QStringLiteral(" for ") + shown));
            // The flag must be set within half a degree of 90: 89.6 counts as a right angle, 89.5
            // does not.
            QCOMPARE(mark->m_RightAngle, std::fabs(expected - 90.0) < 0.5);
            if (markTool == 49) {
                // The arc passes between the two clicks (each placed to the pixel).
                QVERIFY2(std::fabs(mark->m_AngleData->m_Size - (middle - v.at(i)).length()) < 1.5 * pixel,
                         qPrintable(where + QStringLiteral(": size %1 for %2").arg(mark->m_AngleData->m_Size).arg((middle - v.at(i)).length())));
            }
            // Nothing of the mark strays from the vertex.
            const QRect reach = QRect(page->toWidget(v.at(i)), QSize(1, 1))
                                    .adjusted(-120, -120, 120, 120);
            // The one-pixel rectangle grown by 120 on each side is a 241-pixel square centred on
            // the vertex.
            for (int k = 0; k < 3; ++k)
                QVERIFY2(reach.contains(page->toWidget(mark->controlPoints().position(k))),
                         qPrintable(where));
            // The arc (or the square's far corner) is drawn where its size point is.
            const QImage picture = widget->grab().toImage();
            const QPoint arc = page->toWidget(mark->controlPoints().position(1));
            // Three pixels of slack on each side of the size point absorb rounding to whole
            // pixels.
            QVERIFY2(hasGreyInk(picture, QRect(arc - QPoint(3, 3), QSize(7, 7))), qPrintable(where));
            // Placing a mark must cost exactly one undo step, even with the two clicks of tool 49;
            // the single undo below then leaves the bare figure for the next round.
            QCOMPARE(page->undoStack()->currentStep(), step + 1);
            page->undo();
            QCOMPARE(page->figures().size(), figures);
        }
    }
}

// The worksheet's triangle with a mark clicked inside each corner: the marks read what
// the triangle's tip says.
void TestDrawAngleMarkVertices::triangleShowsItsThreeAngles()
{
    auto window = makeWindow();
    window->resize(900, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(30);
    drag(widget, QPoint(150, 400), QPoint(450, 400));
    clickAt(widget, QPoint(250, 200));
    QCOMPARE(page->figures().size(), 1);
    auto *triangle = dynamic_cast<KwFigTriangleBase *>(page->figures().at(0));
    QVERIFY(triangle);
    page->setTool(48);
    // One click near each corner, in the order A, B, C, which the loop below relies on.
    const QPoint inside[3] = {QPoint(190, 385), QPoint(410, 388), QPoint(252, 232)};
    for (const QPoint &click : inside)
        clickAt(widget, click);
    // The triangle and three marks. Nothing is undone here, so mark i sits at index 1 + i.
    QCOMPARE(page->figures().size(), 4);
    // These follow from the drawn pixels (150, 400), (450, 400) and (250, 200): at A atan(200 /
    // 100) = 63.43, at B atan(200 / 200) = 45, and the remaining 71.57 at C. The whole angle is
    // expected without decimals.
    const QString expected[3] = {QStringLiteral("63.43"), QStringLiteral("45"), QStringLiteral("71.57")};
    for (int i = 0; i < 3; ++i) {
        auto *mark = qobject_cast<KwFigAngleMark *>(page->figures().at(1 + i));
        QVERIFY(mark);
        QVERIFY((mark->controlPoints().position(0) - verticesOf(triangle).at(i)).length() < 1.0);
        QCOMPARE(angleToText(mark->m_Angle, 0, 2), expected[i] + QChar(0xB0));
        // Only the start is compared, so whatever follows the number in the variable's text is
        // left open.
        QVERIFY(triangle->variableValue(QStringLiteral("$") + QChar('A' + i)).startsWith(expected[i]));
    }
    // Leaves the mark tool and takes the pointer away from the triangle before the picture is
    // saved.
    page->setTool(0);
    moveTo(widget, QPoint(700, 600));
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("draw-triangle-three-angles"));
}

// The class is declared in a .cpp file, so its moc output has to be included below; without it the
// Q_OBJECT members would have no definitions.
KW_TEST_MAIN(TestDrawAngleMarkVertices)
#include "tst_drawanglemarkvertices.moc"
