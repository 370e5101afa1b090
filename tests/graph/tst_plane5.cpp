/*
 * Exercises KwPlane5 from layout to drawing, checking the coordinate mapping, the margins, the
 * grid, the origin marks and the background. A test fills a KwOptionPlane5, has the plane laid out
 * on a paint device, and then compares mapped points or the shapes, lines and texts a
 * KwRecordingDevice collected. Layout must come first: without it the mappings return undefined
 * points and drawing puts no lines on the device. The drawing tests clear the recording after the
 * layout, so that what they count comes from the drawing call alone. Tests share no plane, only
 * the frame rectangle and the helpers at the top.
 */
#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestcompare.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwhitregionset.h"
#include "graph/plane/kwlabelaxis2.h"
#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

namespace {

// QRect counts its last pixel as inside, so right() and bottom() are 619 here, not 620. The margin
// tests calculate from these values.
const QRect frame(20, 20, 600, 600);

// Bounds are passed as text because the axis options hold text. The defaults go in first so that
// the four bounds set after them are the ones that stay.
KwOptionPlane5 planeOptions(const QString &xMin, const QString &xMax, const QString &yMin,
                            const QString &yMax)
{
    KwOptionPlane5 o;
    o.setDefaults(0, QStringLiteral("Graph"));
    o.xOpt().setMin(xMin);
    o.xOpt().setMax(xMax);
    o.yOpt().setMin(yMin);
    o.yOpt().setMax(yMax);
    return o;
}

// Both automatic flags go off so that the given texts decide the steps. polarGrid turns the minor
// flag back on for its row with minor text 0.
void setSteps(KwOptionAxis5 &o, const QString &major, const QString &minor)
{
    o.setAutoMajor(false);
    o.setAutoMinor(false);
    o.setMajor(major);
    o.setMinor(minor);
}

// Lays the plane out until its margins settle, as owners do.
void layOut(KwPlane5 &plane, const KwOptionPlane5 &o, QPaintDevice &device,
            KwHitRegionSet *regions = nullptr, const QRect &rect = frame)
{
    // The painter lives only inside this call. QPainter allows one active painter per device, so a
    // caller must have ended its own before calling and may open one afterwards.
    QPainter painter(&device);
    int rounds = 0;
    // A true result means the margins changed, so another round is needed. A false result ends the
    // loop at once; if the margins keep changing, it stops after the fifth call.
    while (plane.layoutWithOptions(rect, &o, &painter, regions) && ++rounds < 5) {
    }
}

// What a drawing of the axes could write: each axis's option copy as record text, its
// zero notations, the scale options it typesets with and where its scale lies, and
// the plane's origin.
QStringList axesFields(const KwPlane5 &plane)
{
    // Returns the state as text lines so that two snapshots can be compared with one QCOMPARE,
    // which also reports the first differing entry.
    QStringList lines;
    int index = 0;
    for (const KwAxis5 *axis : {plane.xAxis(), plane.yAxis(), plane.sAxis()}) {
        // Counted before the null check, so a number stays tied to its axis: the supplementary
        // axis is 3 whenever it is present.
        ++index;
        if (!axis)
            continue;
        KwOptionAxis5 options = axis->options();
        lines << QStringLiteral("axis%1 zero %2 before %3 scale %4 %5 wipe %6 band %7 from %8,%9 to %10,%11 alternative %12")
                     .arg(index).arg(axis->showZeroNotation()).arg(axis->zeroNotationBefore())
                     .arg(axis->scaleOptions().scale()).arg(axis->scaleOptions().font().key())
                     .arg(axis->scaleOptions().wipeBackground()).arg(axis->bandDepth())
                     .arg(axis->scaleStart().x).arg(axis->scaleStart().y).arg(axis->scaleEnd().x).arg(axis->scaleEnd().y)
                     .arg(axis->options().useAlternativeEndTitle())
              << options.toRecordText(KwRecord::WriteVerbose);
    }
    lines << QStringLiteral("origin %1,%2").arg(plane.origin().x).arg(plane.origin().y);
    return lines;
}

// A point counts as undefined only when both coordinates are exactly emptyValue. No tolerance is
// used, because the marker is assigned and not calculated.
bool isUndefined(const KwVector &v)
{
    return v.x == emptyValue && v.y == emptyValue;
}

// Measures the x direction only. Taking the difference of two mapped points cancels the origin, so
// the result does not depend on where the axes cross.
double pixelsPerUnit(const KwPlane5 &plane)
{
    return (plane.toScreen(1, 0) - plane.toScreen(0, 0)).length();
}

} // namespace

// QtTest runs the private slots as tests and pairs a slot with the one of the same name plus
// _data, which supplies its rows. Renaming one of a pair without the other leaves the test without
// its data.
class TstPlane5 : public QObject
{
    Q_OBJECT

private slots:
    void mappingBeforeLayout();
    void cartesianMapping_data();
    void cartesianMapping();
    void polarMapping();
    void snapToGrid_data();
    void snapToGrid();
    void layoutMargins_data();
    void layoutMargins();
    void equalUnitLengths();
    void fixedUnitLengths();
    void labelAxisIgnoresRestriction();
    void supplementaryAxis();
    void copies();
    void nullPainter();
    void obliqueFrame();
    void regionsAndBounds();
    void polarGrid_data();
    void polarGrid();
    void rectangularDots_data();
    void rectangularDots();
    void gridLinesWithoutShowGrid();
    void originStyles_data();
    void originStyles();
    void faintAxesOmitCircleOnce();
    void drawingLeavesThePlaneAsTheLayoutLeftIt_data();
    void drawingLeavesThePlaneAsTheLayoutLeftIt();
    void background();
};

void TstPlane5::mappingBeforeLayout()
{
    KwPlane5 plane;
    QVERIFY(isUndefined(plane.toScreen(1, 2)));
    QVERIFY(isUndefined(plane.toWorld(QPointF(10, 10), false)));
    QVERIFY(isUndefined(plane.sampleToScreen(KwVector(1, 2), true, false)));
    QVERIFY(isUndefined(plane.gridStep(2)));
    QVERIFY(isUndefined(plane.snapToGrid(KwVector(1, 2), 2)));
    // With 0 subdivisions there is no grid to snap to, so the point comes back unchanged even
    // without axes. With 2 it needs the grid step, which is still undefined.
    QVERIFY(KwTest::samePoint(plane.snapToGrid(KwVector(1, 2), 0), KwVector(1, 2)));
    QVERIFY(!plane.containsPoint(0, 0));
    QCOMPARE(plane.xGraphMinimum(), emptyValue);
    QCOMPARE(plane.screenTop(), 0);
    KwRecordingDevice device;
    QPainter painter(&device);
    // Both drawing calls must cope with a plane that has no axes yet, and leave no line on the
    // device.
    plane.drawAxes(&painter, false);
    plane.drawGrid(&painter);
    QVERIFY(device.lines.isEmpty());

    // Axes made by setOptions are not laid out yet: still no point.
    const KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    // setOptions creates the axis objects but does not place them on the screen. Having non-null
    // axes is therefore no sign that the mapping can be used.
    QCOMPARE(plane.setOptions(&o), false);
    QVERIFY(plane.xAxis() && plane.yAxis());
    QVERIFY(isUndefined(plane.toScreen(1, 2)));
    QVERIFY(isUndefined(plane.toWorld(QPointF(10, 10), false)));
}

void TstPlane5::cartesianMapping_data()
{
    QTest::addColumn<QString>("xMin");
    QTest::addColumn<QString>("xMax");
    QTest::addColumn<QString>("yMin");
    QTest::addColumn<QString>("yMax");
    QTest::newRow("symmetric") << "-10" << "10" << "-10" << "10";
    QTest::newRow("first quadrant") << "0" << "8" << "0" << "5";
    QTest::newRow("wide and low") << "-100" << "300" << "-3" << "1";
}

// Takes the mapping through both directions for ranges of different shape. The low row has 400 x
// units against 4 y units, so mixing up the two axis scales would show.
void TstPlane5::cartesianMapping()
{
    QFETCH(QString, xMin);
    QFETCH(QString, xMax);
    QFETCH(QString, yMin);
    QFETCH(QString, yMax);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, planeOptions(xMin, xMax, yMin, yMax), device);

    const KwVector o = plane.toScreen(0, 0);
    // The stored origin and the mapped point (0, 0) have to agree, since origin marks and polar
    // rays are placed by the stored one.
    QVERIFY(KwTest::samePoint(o, plane.origin(), 1e-6));
    // x grows to the right and y upwards; axis-parallel moves keep the other coordinate.
    const double x = xMax.toDouble() / 2;
    const double y = yMax.toDouble() / 2;
    const KwVector px = plane.toScreen(x, 0);
    const KwVector py = plane.toScreen(0, y);
    QVERIFY(px.x > o.x && KwTest::near(px.y, o.y, 1e-6));
    QVERIFY(py.y < o.y && KwTest::near(py.x, o.x, 1e-6));
    QVERIFY(KwTest::samePoint(plane.toScreen(x, y), KwVector(px.x, py.y), 1e-6));

    // The mapping runs back.
    for (const KwVector &w : {KwVector(x, y), KwVector(xMin.toDouble() / 2, yMin.toDouble() / 3),
                              KwVector(0.1, 0.2)}) {
        const KwVector s = plane.toScreen(w);
        QVERIFY(KwTest::samePoint(plane.toWorld(s.toQPointF(), false), w, 1e-9));
    }
    QVERIFY(plane.containsPoint(x, y));
    // Twice the maximum plus one lies well past the extra length the scale has beyond its maximum.
    // For 10 that is 21, while the scale ends at 10 + 20 / 16 = 11.25.
    QVERIFY(!plane.containsPoint(xMax.toDouble() * 2 + 1, y));
    // The screen edges are whole pixels cut off towards zero, not rounded, so the expected value
    // must be converted in the same way.
    QCOMPARE(plane.screenTop(), int(plane.toScreen(0, plane.yAxis()->scaleMaximum()).y));
    QCOMPARE(plane.screenRight(), int(plane.toScreen(plane.xAxis()->scaleMaximum(), 0).x));
    QVERIFY(plane.screenTop() < plane.screenBottom());
    QVERIFY(plane.screenLeft() < plane.screenRight());
}

void TstPlane5::polarMapping()
{
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    KwRecordingDevice device;
    // A new plane is laid out for each angle system, with k turning radians into the unit in use:
    // about 57.3 for system 0 and 1 for system 1.
    for (int system : {0, 1}) {
        o.setAngleSystem(system);
        KwPlane5 plane;
        layOut(plane, o, device);
        const double k = KwPlane5::angleUnitFactor(system);
        // With true as second argument toWorld returns radius and angle. The point (-3, 0) must
        // give radius 3 and a negative half turn; a positive half turn would be the same direction
        // but fails here.
        const KwVector left = plane.toWorld(plane.toScreen(-3, 0).toQPointF(), true);
        QVERIFY(KwTest::near(left.x, 3, 1e-9));
        QVERIFY(KwTest::near(left.y, -M_PI * k, 1e-6)); // -180 degrees, -pi radians
        const KwVector up = plane.toWorld(plane.toScreen(0, 2).toQPointF(), true);
        QVERIFY(KwTest::near(up.y, M_PI / 2 * k, 1e-6));
        QVERIFY(KwTest::samePoint(plane.toWorld(plane.toScreen(4, 0).toQPointF(), true),
                                  KwVector(4, 0), 1e-9));

        const double quarter = M_PI / 2 * k;
        // The second argument marks the sample as polar and the third swaps its two numbers. So
        // (2, quarter) and, swapped, (quarter, 2) both land on (0, 2), and the plain sample (3, 4)
        // swapped lands on (4, 3).
        QVERIFY(KwTest::samePoint(plane.sampleToScreen(KwVector(2, quarter), true, false),
                                  plane.toScreen(0, 2), 1e-6));
        QVERIFY(KwTest::samePoint(plane.sampleToScreen(KwVector(quarter, 2), true, true),
                                  plane.toScreen(0, 2), 1e-6));
        QVERIFY(KwTest::samePoint(plane.sampleToScreen(KwVector(3, 4), false, true),
                                  plane.toScreen(4, 3), 1e-9));
    }
    QCOMPARE(KwPlane5::angleUnitFactor(2), 63.66197724);
    // A system number outside the known ones gets the degree factor, 180 / pi.
    QCOMPARE(KwPlane5::angleUnitFactor(7), 57.29577951);
}

// The minor step is 1, so 4 subdivisions give a grid of 0.25. Then 0.37 is 1.48 steps and goes to
// 1 step, 0.25, while -0.375 is exactly -1.5 steps and goes to -2 steps, -0.5.
void TstPlane5::snapToGrid_data()
{
    QTest::addColumn<int>("subdivisions");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("snapped");
    QTest::newRow("quarter down") << 4 << 0.37 << 0.25;
    QTest::newRow("half away from zero") << 4 << -0.375 << -0.5;
    QTest::newRow("whole steps") << 1 << 2.6 << 3.0;
    QTest::newRow("no subdivisions") << 0 << 0.37 << 0.37;
}

void TstPlane5::snapToGrid()
{
    QFETCH(int, subdivisions);
    QFETCH(double, value);
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    setSteps(o.xOpt(), "2", "1");
    setSteps(o.yOpt(), "2", "1");
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    // The y coordinate gets the negated value, so a row tests its rounding on both sides of zero.
    // This catches a half that is rounded up instead of away from zero.
    const KwVector result = plane.snapToGrid(KwVector(value, -value), subdivisions);
    QFETCH(double, snapped);
    QVERIFY(KwTest::samePoint(result, KwVector(snapped, -snapped), 1e-12));
    // The grid step is the minor step divided by the subdivisions, not the major step of 2. The
    // guard keeps the expected value from dividing by 0.
    if (subdivisions > 0)
        QVERIFY(KwTest::samePoint(plane.gridStep(subdivisions),
                                  KwVector(1.0 / subdivisions, 1.0 / subdivisions)));
}

void TstPlane5::layoutMargins_data()
{
    QTest::addColumn<QString>("yMin");
    QTest::addColumn<QString>("yMax");
    QTest::addColumn<int>("xAxisAt"); // 0 bottom end of the y axis, 1 top end, 2 between

    QTest::newRow("0 to 10") << "0" << "10" << 0;
    QTest::newRow("-5 to 5") << "-5" << "5" << 2;
    QTest::newRow("-10 to 0") << "-10" << "0" << 1;
    QTest::newRow("0 to 0") << "0" << "0" << 0;
}

// The frame edge gives up the x axis's whole band only where the x axis lies at that end of the y
// axis; otherwise the standard gap is enough. Which case applies depends on where 0 falls in the y
// range.
void TstPlane5::layoutMargins()
{
    QFETCH(QString, yMin);
    QFETCH(QString, yMax);
    QFETCH(int, xAxisAt);
    KwOptionPlane5 o = planeOptions("-10", "10", yMin, yMax);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    KwAxis5 &x = *plane.xAxis();
    KwAxis5 &y = *plane.yAxis();
    QPainter painter(&device);
    // The expected band is measured by the axis itself on the same device, so the test follows the
    // font metrics of the machine it runs on.
    const int xBand = x.measureHorizontalBand(&painter, &o.xOpt(), 0);
    const int gap = o.standardGap();
    // If the band were no larger than the gap, the cases below could not be told apart.
    QVERIFY(xBand > gap);

    // Screen y grows downwards, so the start of the y axis, its lower end, has the larger value.
    const double bottom = y.outerStart().y;
    const double top = y.outerEnd().y;
    if (xAxisAt == 0) {
        QCOMPARE(bottom, double(frame.bottom() - xBand));
        QVERIFY(KwTest::near(x.outerStart().y, bottom, 1e-6));
    } else {
        QCOMPARE(bottom, double(frame.bottom() - gap));
    }
    // Equal ends count the top as above zero: the top margin is the gap.
    if (xAxisAt == 1) {
        QCOMPARE(top, double(frame.top() + xBand));
        QVERIFY(KwTest::near(x.outerStart().y, top, 1e-6));
    } else {
        QCOMPARE(top, double(frame.top() + gap));
    }
    // An x axis in the middle needs no margin of its own, because its band fits inside the plot on
    // both sides.
    if (xAxisAt == 2)
        QVERIFY(x.outerStart().y > top + xBand && x.outerStart().y < bottom - xBand);
    // Holds in every row, also for the empty range 0 to 0: the x axis stands where the y axis has
    // its zero.
    QVERIFY(KwTest::near(x.outerStart().y, y.valueToScreen(0).y, 1e-6));
    QVERIFY(frame.contains(QPoint(int(y.outerStart().x), int(bottom))));
    QVERIFY(frame.contains(QPoint(int(y.outerEnd().x), int(top))));
}

// Both ranges are 20 units, but the frame is 1000 by 400 pixels. Without the restriction an x unit
// would be more than twice as long as a y unit, so the x axis has to give way.
void TstPlane5::equalUnitLengths()
{
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    o.setScaleRestriction(1);
    KwPlane5 plane;
    KwRecordingDevice device(1000, 500);
    // The frame is given explicitly because the shared square one would hardly need any fitting.
    layOut(plane, o, device, nullptr, QRect(0, 0, 1000, 400));
    // One x unit is as long as one y unit, and the y axis still meets x = 0.
    const double xUnit = (plane.toScreen(1, 0) - plane.toScreen(0, 0)).length();
    const double yUnit = (plane.toScreen(0, 1) - plane.toScreen(0, 0)).length();
    QVERIFY2(KwTest::near(xUnit, yUnit, 0.05), qPrintable(QStringLiteral("%1 %2").arg(xUnit).arg(yUnit)));
    // The fit works in whole pixels.
    QVERIFY(KwTest::near(plane.yAxis()->scaleStart().x, plane.xAxis()->valueToScreen(0).x, 1.0));
    QVERIFY(KwTest::near(plane.origin().x, plane.yAxis()->scaleStart().x, 1e-6));
    // The x axis was shortened, not the frame left empty on one side only.
    QVERIFY(plane.xAxis()->scaleEnd().x - plane.xAxis()->scaleStart().x < 900);
}

void TstPlane5::fixedUnitLengths()
{
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    o.setScaleRestriction(2);
    // The measurement is in hundredths of a millimetre, so an inch is 2540 of them. The pixel
    // check below uses this: 500 / 2540 * 96 = 18.9.
    o.setXScaleMeasurement(500); // 5 mm per unit at 96 dpi: 18.9 pixels
    o.setYScaleMeasurement(500);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    QPainter painter(&device);
    // The length is read back from the axis in the same hundredths, and two of them are allowed as
    // error. The last check then confirms it independently through the mapping.
    QVERIFY(KwTest::near(plane.xAxis()->unitLength(&painter), 500, 2));
    QVERIFY(KwTest::near(plane.yAxis()->unitLength(&painter), 500, 2));
    QVERIFY(KwTest::near(pixelsPerUnit(plane), 500 / 2540.0 * 96, 0.5));
}

// Categories have no unit length to match, so a label axis switches the restriction off. This
// happens in the plane's own copy of the options; the caller's object still says 1.
void TstPlane5::labelAxisIgnoresRestriction()
{
    KwOptionPlane5 o = planeOptions("0", "3", "0", "10");
    o.setScaleRestriction(1);
    o.xOpt().setCategoryLabels({"red", "green", "blue"}, {});
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    QVERIFY(plane.hasLabelAxis());
    QCOMPARE(plane.xAxisKind(), 1);
    QCOMPARE(plane.yAxisKind(), 0);
    QCOMPARE(plane.options().scaleRestriction(), 0);
    // A label axis ends at its maximum of 3, without the extra sixteenth of the range that a plain
    // axis gets.
    QVERIFY(KwTest::near(plane.xAxis()->scaleMaximum(), 3));
    // Plain again when the labels go; the object is replaced.
    o.xOpt().setCategoryLabels({}, {});
    // Since the axis object is exchanged when its kind changes, a pointer taken from xAxis() must
    // not be kept across such a layout.
    layOut(plane, o, device);
    QCOMPARE(plane.xAxisKind(), 0);
    QVERIFY(!plane.hasLabelAxis());
}

void TstPlane5::supplementaryAxis()
{
    KwOptionPlane5 o;
    // These defaults already switch the supplementary axis on, which is why the test sets only its
    // maximum and no flag.
    o.setDefaults(5, QStringLiteral("Stats"));
    o.xOpt().setMax(QStringLiteral("10"));
    o.yOpt().setMax(QStringLiteral("10"));
    o.sOpt().setMax(QStringLiteral("50"));
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    QVERIFY(plane.sAxis());
    // It stands at the x axis's maximum, inside the frame, and is drawn with its own scale.
    const double xAtMax = plane.xAxis()->valueToScreen(10).x;
    QVERIFY(KwTest::near(plane.sAxis()->outerStart().x, xAtMax, 1e-6));
    QVERIFY(plane.sAxis()->outerStart().x < frame.right());
    // The scale runs a sixteenth of the range past the maximum: 50 / 16 = 3.125, so it ends at
    // 53.125. This also shows that the supplementary axis starts at 0.
    QVERIFY(KwTest::near(plane.sAxis()->scaleMaximum(), 50 + 50 / 16.0, 1e-9));
    device.clear();
    {
        QPainter painter(&device);
        plane.drawAxes(&painter, false);
    }
    // The position check sits inside the loop and would pass unnoticed if the text were never
    // drawn. The flag makes its absence a failure.
    bool fifty = false;
    for (const KwRecordingDevice::Text &t : device.texts) {
        if (t.text == QLatin1String("50")) {
            fifty = true;
            QVERIFY(t.position.x() > xAtMax); // notations on the right of a right-hand axis
        }
    }
    QVERIFY(fifty);

    o.setUseSupplementaryAxis(false);
    layOut(plane, o, device);
    QVERIFY(!plane.sAxis());
}

// Assigning to a plane with axes and constructing a copy behave differently: the first can map at
// once, the second must be laid out before it maps.
void TstPlane5::copies()
{
    KwOptionPlane5 bars = planeOptions("0", "3", "0", "10");
    bars.xOpt().setCategoryLabels({"red", "green", "blue"}, {});
    KwPlane5 labelled;
    KwRecordingDevice device;
    layOut(labelled, bars, device);

    // A plane that already has axes takes the other's scale and mapping.
    KwPlane5 plain;
    layOut(plain, planeOptions("-10", "10", "-10", "10"), device);
    // After this call the scale and mapping are those of the label plane, but the axis objects may
    // still be of the old kind until the next layout.
    plain.assign(labelled);
    QVERIFY(KwTest::samePoint(plain.toScreen(1.5, 4), labelled.toScreen(1.5, 4), 1e-9));
    QCOMPARE(plain.origin().x, labelled.origin().x);
    // Its next layout makes the axis object the options ask for, whatever kinds it copied.
    QPainter painter(&device);
    // This overload takes no options and works with those the plane already holds, here the ones
    // it got from the label plane.
    plain.layout(frame, &painter, nullptr);
    // The cast looks at the real object and the next line at the reported kind. Both are needed,
    // because a copied kind number alone could hide an axis object of the wrong class.
    QVERIFY(dynamic_cast<KwLabelAxis2 *>(plain.xAxis()));
    QCOMPARE(plain.xAxisKind(), 1);

    // A fresh copy has no axes until its own layout.
    KwPlane5 copy(labelled);
    QVERIFY(isUndefined(copy.toScreen(1, 1)));
    copy.layout(frame, &painter, nullptr);
    QVERIFY(KwTest::samePoint(copy.toScreen(1.5, 4), labelled.toScreen(1.5, 4), 1e-9));
}

void TstPlane5::nullPainter()
{
    const KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    KwPlane5 plane;
    // Without a painter there is nothing to measure text with. This call gives up before making
    // any axes, while layoutOnFrame below still makes them; both report no change.
    QCOMPARE(plane.layoutWithOptions(frame, &o, nullptr), false);
    QVERIFY(!plane.xAxis());
    QCOMPARE(plane.layoutOnFrame(KwVector(10, 300), KwVector(200, 0), KwVector(50, -200), &o,
                                 nullptr, nullptr),
             false);
    QVERIFY(plane.xAxis() && plane.yAxis());
    QCOMPARE(plane.xAxisKind(), 0);
    QVERIFY(KwTest::samePoint(plane.frameYSpan(), KwVector(50, -200)));
    // The layout rectangle is the box around the parallelogram. Its corners are (10, 300), (210,
    // 300), (60, 100) and (260, 100), so it spans 10 to 260 and 100 to 300.
    QCOMPARE(plane.layoutRect(), QRect(QPoint(10, 100), QPoint(260, 300)));
}

void TstPlane5::obliqueFrame()
{
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    KwPlane5 plane;
    KwRecordingDevice device;
    QPainter painter(&device);
    const KwVector ySpan(200, -400);
    // The layOut helper takes only a rectangle, so the settling rounds are written out: the first
    // call finds the margins and the second applies them to the axes.
    plane.layoutOnFrame(KwVector(50, 500), KwVector(500, 0), ySpan, &o, &painter, nullptr);
    plane.layoutOnFrame(KwVector(50, 500), KwVector(500, 0), ySpan, &o, &painter, nullptr);
    // The y axis runs along the slanted side; world y moves along it.
    const KwVector o0 = plane.toScreen(0, 0);
    const KwVector up = plane.toScreen(0, 5) - o0;
    QVERIFY(up.length() > 10);
    // Only the direction is compared, as the ratio 200 / -400 = -0.5. The length depends on the
    // margins.
    QVERIFY(KwTest::near(up.x / up.y, ySpan.x / ySpan.y, 1e-6));
    const KwVector right = plane.toScreen(5, 0) - o0;
    QVERIFY(KwTest::near(right.y, 0, 1e-6) && right.x > 0);
    // The parallelogram mapping adds the two moves.
    QVERIFY(KwTest::samePoint(plane.toScreen(5, 5), o0 + up + right, 1e-6));
    // Ticks of the slanted axis stay horizontal. A normal at right angles to the axis would be
    // about (-0.89, -0.45) instead.
    QVERIFY(KwTest::samePoint(plane.yAxis()->tickNormal(), KwVector(-1, 0), 1e-9));
    QVERIFY(!plane.yAxis()->options().rotateNotations());
}

void TstPlane5::regionsAndBounds()
{
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    KwPlane5 plane;
    KwRecordingDevice device;
    KwHitRegionSet regions;
    layOut(plane, o, device, &regions);
    // Pairs the x minimum with the y maximum to get the top left corner, because world y and
    // screen y run in opposite directions. The second point is the bottom right corner.
    const KwVector c1 = plane.toScreen(plane.xAxis()->scaleMinimum(), plane.yAxis()->scaleMaximum());
    const KwVector c2 = plane.toScreen(plane.xAxis()->scaleMaximum(), plane.yAxis()->scaleMinimum());
    // Corner and size are cut to whole pixels separately, the size from the uncut difference.
    // Taking the difference of cut corners could be one pixel off.
    QCOMPARE(regions.fixedRect(KwHitRegionSet::PlottedArea),
             QRect(int(c1.x), int(c1.y), int(c2.x - c1.x), int(c2.y - c1.y)));
    const QRect mark = regions.fixedRect(KwHitRegionSet::OriginMark);
    QCOMPARE(mark.size(), QSize(10, 10));
    QVERIFY(mark.contains(plane.origin().toQPointF().toPoint()));
    QVERIFY(plane.boundsRect().contains(QRect(int(c1.x), int(c1.y), int(c2.x - c1.x), int(c2.y - c1.y))));
    // The axes' click regions lie inside the bounds: the end title of x.
    QVERIFY(!regions.fixedRect(9).isEmpty());
    QVERIFY(plane.boundsRect().contains(regions.fixedRect(9)));
    QVERIFY(!regions.fixedRect(12).isEmpty());
    // A layout with unchanged margins reports no change.
    QPainter painter(&device);
    // This false result is what ends the loop of an owner that repeats the layout until it
    // settles.
    QCOMPARE(plane.layoutWithOptions(frame, &o, &painter, &regions), false);
}

// Rings follow the steps of the x axis, majors every 2 and minors every 1. A minor ring is left
// out where a major one stands, so the minor radii are the odd numbers.
void TstPlane5::polarGrid_data()
{
    QTest::addColumn<QString>("xMin");
    QTest::addColumn<QString>("xMinor");
    QTest::addColumn<int>("rays");
    QTest::addColumn<QList<double>>("minorRadii");
    QTest::addColumn<QList<double>>("majorRadii");

    QTest::newRow("-10 to 10") << "-10" << "1" << 24 << QList<double>{1, 3, 5, 7, 9}
                               << QList<double>{2, 4, 6, 8, 10};
    QTest::newRow("rings stop at the nearest range end") << "-4" << "1" << 24
                                                         << QList<double>{1, 3}
                                                         << QList<double>{2, 4};
    QTest::newRow("minor option 0") << "-10" << "0" << 24 << QList<double>{}
                                    << QList<double>{2, 4, 6, 8, 10};
    QTest::newRow("no rays") << "-10" << "1" << 0 << QList<double>{1, 3, 5, 7, 9}
                             << QList<double>{2, 4, 6, 8, 10};
}

void TstPlane5::polarGrid()
{
    QFETCH(QString, xMin);
    QFETCH(QString, xMinor);
    QFETCH(int, rays);
    KwOptionPlane5 o = planeOptions(xMin, "10", "-10", "10");
    setSteps(o.xOpt(), "2", xMinor);
    setSteps(o.yOpt(), "2", "1");
    if (xMinor == QLatin1String("0")) {
        // The step itself stays 1; the option text only switches the minor rings off.
        o.xOpt().setAutoMinor(true);
    }
    o.grid().setUsePolarGrid(true);
    o.grid().setPolarRays(rays);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    device.clear();
    {
        QPainter painter(&device);
        plane.drawGrid(&painter);
    }
    // Ring sizes are recorded in pixels. Dividing by this and rounding to a tenth gives world
    // radii that can be compared exactly, despite the whole-pixel ellipses.
    const double unit = pixelsPerUnit(plane);
    const QColor minorColour = o.grid().xGridMinorPen().color();
    const QColor majorColour = o.grid().xGridMajorPen().color();
    QList<double> minor;
    QList<double> major;
    for (const KwRecordingDevice::Shape &s : device.shapes) {
        QCOMPARE(s.kind, KwRecordingDevice::Shape::Ellipse);
        QCOMPARE(s.brush.style(), Qt::NoBrush);
        const double r = std::round(s.bounds.width() / 2 / unit * 10) / 10;
        // Corners and sizes are whole pixels.
        QVERIFY(KwTest::near(s.bounds.center().x(), plane.origin().x, 1.5));
        (s.pen.color() == minorColour ? minor : major) << r;
        QVERIFY(s.pen.color() == minorColour || s.pen.color() == majorColour);
    }
    QTEST(minor, "minorRadii");
    QTEST(major, "majorRadii");

    // The rings and rays reach only as far as the nearest end of the range. With xMin -4 that is
    // 4, even though the other three ends are at 10.
    const double R = std::min(10.0, -xMin.toDouble());
    QCOMPARE(device.lines.size(), rays);
    for (int i = 0; i < device.lines.size(); ++i) {
        const QLineF &l = device.lines.at(i).line;
        QVERIFY(KwTest::samePoint(l.p1(), plane.origin().toQPointF(), 1e-6));
        const KwVector w = plane.toWorld(l.p2(), true);
        QVERIFY(KwTest::near(w.x, R, 1e-6));
        // toWorld gives angles from minus to plus half a turn, so they are shifted into 0 to 360
        // first. Ray i stands at i * 15 degrees, as 24 rays share the full turn; ray 13 is read as
        // -165 and becomes 195.
        QVERIFY(KwTest::near(std::fmod(w.y + 360, 360), std::fmod(i * 15.0, 360), 1e-6));
    }
}

// The values off the axis are -4 to -1 and 1 to 4, giving 64 crossings, and 64 - 16 = 48 minor
// dots remain. For halves, -4.5 to 4 without 0 is 17 values, and 17 * 17 = 289.
void TstPlane5::rectangularDots_data()
{
    QTest::addColumn<QString>("major");
    QTest::addColumn<int>("minorDots");
    QTest::addColumn<int>("majorDots");
    // -4..4 in steps of 1 with majors every 2: 8 x 8 crossings off the axes, of which the
    // 4 x 4 at even values get only the major dot.
    QTest::newRow("major every second minor") << "2" << 48 << 16;
    // A major step below the minor step: no crossing counts as major, so every crossing
    // gets a minor dot; the majors still stand at their own crossings.
    // Majors start from the arrow-room minimum -4.5: 17 x 17 off the axes.
    QTest::newRow("major below minor") << "0.5" << 64 << 289;
}

void TstPlane5::rectangularDots()
{
    QFETCH(QString, major);
    KwOptionPlane5 o = planeOptions("-4", "4", "-4", "4");
    setSteps(o.xOpt(), major, "1");
    setSteps(o.yOpt(), major, "1");
    o.grid().setShowGridDots(true);
    o.grid().setMinorDot(3);
    o.grid().setMajorDot(3);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    device.clear();
    {
        QPainter painter(&device);
        plane.drawGrid(&painter);
    }
    int minor = 0;
    int majorCount = 0;
    QSet<QPair<int, int>> majorAt;
    QList<QPair<int, int>> minorAt;
    for (const KwRecordingDevice::Shape &s : device.shapes) {
        const KwVector w = plane.toWorld(s.bounds.center(), false);
        // Never on an axis.
        QVERIFY(std::fabs(w.x) > 0.1 && std::fabs(w.y) > 0.1);
        // World coordinates are doubled so that half steps become whole numbers and can serve as
        // exact keys: -4.5 becomes -9 and 2 becomes 4.
        const QPair<int, int> at(int(std::lround(w.x * 2)), int(std::lround(w.y * 2)));
        if (s.brush.color() == o.grid().minorDotColor()) {
            ++minor;
            minorAt << at;
        } else {
            QCOMPARE(s.brush.color(), o.grid().majorDotColor());
            ++majorCount;
            majorAt.insert(at);
        }
    }
    QTEST(minor, "minorDots");
    QTEST(majorCount, "majorDots");
    // Only here must the two kinds keep apart. With a major step of 0.5 both a minor and a major
    // dot stand at the whole-number crossings.
    if (major == QLatin1String("2")) {
        for (const auto &at : minorAt)
            QVERIFY(!majorAt.contains(at));
    }
}

// ShowGrid decides whether drawBackground includes the grid. A direct call of drawGrid still draws
// the straight lines, but neither dots nor the polar form.
void TstPlane5::gridLinesWithoutShowGrid()
{
    KwOptionPlane5 o = planeOptions("-4", "4", "-4", "4");
    o.grid().setShowGrid(false);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    device.clear();
    QPainter painter(&device);
    plane.drawBackground(&painter);
    QVERIFY(device.lines.isEmpty());
    plane.drawGrid(&painter);
    // Lines across both axes: majors of each axis in their colour.
    QVERIFY(!device.linesOfColour(o.grid().xGridMajorPen().color()).isEmpty());
    QVERIFY(!device.linesOfColour(o.grid().yGridMinorPen().color()).isEmpty());
    // A grid line of the x axis spans the y axis's grid range.
    const QLineF first = device.lines.first().line;
    QVERIFY(KwTest::near(first.x1(), first.x2(), 1e-6));
    QVERIFY(KwTest::near(std::fabs(first.y2() - first.y1()),
                         (plane.yAxis()->gridHighOffset() - plane.yAxis()->gridLowOffset()).length(), 1e-6));

    // Dots and polar forms draw nothing without ShowGrid.
    for (bool polar : {false, true}) {
        o.grid().setShowGridDots(!polar);
        o.grid().setUsePolarGrid(polar);
        // The painter must be closed before layOut opens its own on the same device, and is
        // started again for the drawing that follows.
        painter.end();
        layOut(plane, o, device);
        painter.begin(&device);
        device.clear();
        plane.drawGrid(&painter);
        QVERIFY(device.shapes.isEmpty() && device.lines.isEmpty());
    }
}

// A circle needs no zero beside it as long as both axes show. With the y axis hidden, style 1
// gives both: the circle and a zero on the x axis.
void TstPlane5::originStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("yAxisShown");
    QTest::addColumn<bool>("xZero");
    QTest::addColumn<bool>("yZero");
    QTest::addColumn<bool>("circle");

    QTest::newRow("circle") << 1 << true << false << false << true;
    QTest::newRow("circle, y axis hidden") << 1 << false << true << false << true;
    QTest::newRow("zero on x") << 2 << true << true << false << false;
    QTest::newRow("zero on y") << 3 << true << false << true << false;
    QTest::newRow("zero on x, moved back") << 4 << true << true << false << false;
    QTest::newRow("nothing") << 0 << true << false << false << false;
}

void TstPlane5::originStyles()
{
    QFETCH(int, style);
    QFETCH(bool, yAxisShown);
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    o.setShowOriginStyle(style);
    o.yOpt().setShowAxis(yAxisShown);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    device.clear();
    {
        QPainter painter(&device);
        plane.drawAxes(&painter, false);
    }
    int zeros = 0;
    for (const KwRecordingDevice::Text &t : device.texts) {
        if (t.text != QLatin1String("0"))
            continue;
        ++zeros;
        const bool belowX = t.position.y() > plane.origin().y + 5;
        const bool leftOfY = t.position.x() < plane.origin().x - 5;
        // The zero of the y axis stands at the height of the x axis; the others stand below it.
        // Building a QByteArray makes this compare the text of the tag and not two pointers.
        QCOMPARE(belowX, QTest::currentDataTag() != QByteArray("zero on y"));
        if (style == 4)
            QVERIFY(t.position.x() + 5 < plane.origin().x); // moved back by its width
        if (style == 3)
            QVERIFY(leftOfY);
    }
    QFETCH(bool, xZero);
    QFETCH(bool, yZero);
    QCOMPARE(zeros, int(xZero) + int(yZero));
    // The flags are read after drawing, so they show what the axes were set to and not only what
    // reached the device.
    QCOMPARE(plane.xAxis()->showZeroNotation(), xZero);
    QCOMPARE(plane.yAxis()->showZeroNotation(), yZero);

    int circles = 0;
    for (const KwRecordingDevice::Shape &s : device.shapes) {
        if (s.kind == KwRecordingDevice::Shape::Ellipse) {
            ++circles;
            QVERIFY(KwTest::samePoint(s.bounds.center(), plane.origin().toQPointF(), 0.5));
            QCOMPARE(s.bounds.width(), 10.0);
        }
    }
    QTEST(circles == 1, "circle");
}

// The faint flag holds for one call only. The normal drawing afterwards must bring the circle
// back, which would fail if the first call had changed the stored origin style.
void TstPlane5::faintAxesOmitCircleOnce()
{
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    QPainter painter(&device);
    device.clear();
    plane.drawAxes(&painter, false, true);
    QVERIFY(device.shapes.isEmpty());
    QVERIFY(device.texts.isEmpty());
    QCOMPARE(device.lines.size(), 2); // the two snow lines
    device.clear();
    plane.drawAxes(&painter, false);
    const auto circles = std::count_if(device.shapes.begin(), device.shapes.end(), [](const KwRecordingDevice::Shape &s) {
        return s.kind == KwRecordingDevice::Shape::Ellipse;
    });
    QCOMPARE(int(circles), 1);
}

// The rows cover settings that drawing could be tempted to change for a moment: the zero
// notations, the alternative titles, the typesetting scale and the faint look.
void TstPlane5::drawingLeavesThePlaneAsTheLayoutLeftIt_data()
{
    QTest::addColumn<int>("originStyle");
    QTest::addColumn<bool>("yAxisShown");
    QTest::addColumn<bool>("supplementary");
    QTest::addColumn<bool>("alternativeTitles");
    QTest::addColumn<double>("sizeFactor");
    QTest::addColumn<bool>("faint");
    QTest::newRow("plain") << 0 << true << false << false << 1.0 << false;
    QTest::newRow("origin circle") << 1 << true << false << false << 1.0 << false;
    QTest::newRow("origin circle, y axis hidden") << 1 << false << false << false << 1.0 << false;
    QTest::newRow("zero on the x axis") << 2 << true << false << false << 1.0 << false;
    QTest::newRow("zero on the y axis") << 3 << true << false << false << 1.0 << false;
    QTest::newRow("zero before the x axis") << 4 << true << false << false << 1.0 << false;
    QTest::newRow("supplementary axis") << 0 << true << true << false << 1.0 << false;
    QTest::newRow("alternative end titles") << 0 << true << false << true << 1.0 << false;
    QTest::newRow("size factor 2") << 2 << true << true << false << 2.0 << false;
    QTest::newRow("faint axes") << 1 << true << false << false << 1.0 << true;
}

// Laid out, then drawn twice: the axes stand as the layout set them up for drawing (what
// the hit regions and the next layout see), and both drawings are the same picture.
void TstPlane5::drawingLeavesThePlaneAsTheLayoutLeftIt()
{
    QFETCH(int, originStyle);
    QFETCH(bool, yAxisShown);
    QFETCH(bool, supplementary);
    QFETCH(bool, alternativeTitles);
    QFETCH(double, sizeFactor);
    QFETCH(bool, faint);
    KwOptionPlane5 o = planeOptions("-10", "10", "-6", "6");
    o.setShowOriginStyle(originStyle);
    o.yOpt().setShowAxis(yAxisShown);
    o.setSizeFactor(sizeFactor);
    o.xOpt().setNotateEnd(QStringLiteral("x"));
    o.xOpt().setNotateEndAlt(QStringLiteral("t"));
    o.yOpt().setNotateEnd(QStringLiteral("y"));
    o.yOpt().setNotateEndAlt(QStringLiteral("u"));
    if (supplementary) {
        o.setUseSupplementaryAxis(true);
        o.sOpt().setMin(QStringLiteral("0"));
        o.sOpt().setMax(QStringLiteral("50"));
    }
    // A real image is used instead of the recording device because the two drawings are compared
    // pixel by pixel.
    QImage image(640, 640, QImage::Format_ARGB32);
    image.fill(Qt::white);
    KwPlane5 plane;
    // Called before the layout, while there are no axes yet, so the plane has to remember the
    // choice for the axes it makes and measure the titles it will draw.
    plane.setUpAxesForDrawing(alternativeTitles);
    layOut(plane, o, image);
    const QStringList laidOut = axesFields(plane);
    const auto drawn = [&] {
        // Each drawing starts from a copy of the blank image. QImage shares its pixels until one
        // side is painted on, so the original stays white for the second drawing and the last
        // comparison.
        QImage picture = image;
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        plane.drawBackground(&painter);
        plane.drawAxes(&painter, false, faint);
        return picture;
    };
    const QImage first = drawn();
    QCOMPARE(axesFields(plane), laidOut);
    const QImage second = drawn();
    // Checked again after the second drawing, since a change that only builds up with repeated
    // drawing would not show after the first.
    QCOMPARE(axesFields(plane), laidOut);
    QVERIFY(first == second);
    // Two empty pictures would also be equal, so this makes sure that something was drawn.
    QVERIFY(first != image);
    KwTest::saveImage(first, QStringLiteral("plane-drawn-twice-") + QTest::currentDataTag());
}

// The fill covers the whole frame and not only the plotted area, and the painter's own background
// takes the same colour. With the grid off, the fill is the only shape.
void TstPlane5::background()
{
    KwOptionPlane5 o = planeOptions("-10", "10", "-10", "10");
    o.setFillBackground(true);
    o.setBackgroundColor(QColor(255, 255, 200));
    o.grid().setShowGrid(false);
    KwPlane5 plane;
    KwRecordingDevice device;
    layOut(plane, o, device);
    device.clear();
    QPainter painter(&device);
    plane.drawBackground(&painter);
    QCOMPARE(device.shapes.size(), 1);
    QCOMPARE(device.shapes.first().bounds, QRectF(frame));
    QCOMPARE(device.shapes.first().brush.color(), o.backgroundColor());
    QCOMPARE(painter.background().color(), o.backgroundColor());
    o.setFillBackground(false);
    painter.end();
    // The plane works from the options given at its last layout, so changing the caller's object
    // has no effect until this call passes it on.
    layOut(plane, o, device);
    painter.begin(&device);
    device.clear();
    plane.fillBackground(&painter);
    QVERIFY(device.shapes.isEmpty());
}

// The class is declared in a source file, so the moc output is included below. Without it the
// meta-object code that Q_OBJECT declares would be missing at link time.
KW_TEST_MAIN(TstPlane5)
#include "tst_plane5.moc"
