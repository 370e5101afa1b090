/*
 * Checks how an axis works out its steps, its scale range and its mapping between values and
 * screen points, and compares the results with fixed expectations. A test fills an option object
 * through the small helpers, hands it to setUp when only steps and range matter or to layout when
 * pixels matter, and then reads the result back from the axis. Text columns hold what a user would
 * type, such as "pi/2", and the steps are compared as text too. Most layouts pass no painter; one
 * is given where lengths on paper or text sizes are measured.
 */
#include "kwtest.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwaxissteps.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

// Plain linear x-axis options with no arrow room and no break, so each row names only
// what it is about.
KwOptionAxis5 plainAxis(const QString &min, const QString &max)
{
    // The defaults go in first, so that the settings after them are the ones a test sees.
    KwOptionAxis5 o;
    o.setDefaults(QStringLiteral("Test-x"), false);
    o.setMin(min);
    o.setMax(max);
    o.setExpandScaleForArrows(false);
    o.setAllowBreakScale(false);
    return o;
}

// The values are single bits, so a row can join them with |, which yields an int. A lone flag has
// to be written as int(Break) in a row, because the table column is declared as int and Qt Test
// checks the type of what is streamed in.
enum Flag {
    AutoMin = 1,
    AutoMax = 2,
    Arrows = 4,
    Break = 8,
    NotAnchored = 16,
    AngleCues = 32
};

// Flags of 0 give fixed ends, no arrow room and no break, but an axis anchored at zero:
// NotAnchored is the one flag that switches something off.
KwOptionAxis5 axisWith(const QString &min, const QString &max, int flags)
{
    KwOptionAxis5 o = plainAxis(min, max);
    o.setAutoMin(flags & AutoMin);
    o.setAutoMax(flags & AutoMax);
    o.setExpandScaleForArrows(flags & Arrows);
    o.setAllowBreakScale(flags & Break);
    o.setZeroAnchored(!(flags & NotAnchored));
    o.setDetectAngleCues(flags & AngleCues);
    return o;
}

// A 96 dpi page, so that unit lengths on paper are easy to work out.
QImage page()
{
    QImage image(400, 400, QImage::Format_ARGB32);
    // 3780 dots per metre times 0.0254 is 96.012, which the image reports as 96 dots per inch.
    // Lengths on paper come out slightly off round numbers because of this, so tests compare them
    // with a tolerance.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

}

// Qt Test runs a slot once for each row that the slot of the same name with _data has filled in,
// and once if there is no such slot. Each test builds its own options and axis, so the order of
// the tests does not matter.
class TstAxis5 : public QObject
{
    Q_OBJECT

private slots:
    void automaticSteps_data();
    void automaticSteps();
    void manualSteps_data();
    void manualSteps();
    void rangeRules_data();
    void rangeRules();
    void linearMapping_data();
    void linearMapping();
    void verticalAndReversed();
    void logarithmicScale_data();
    void logarithmicScale();
    void orientation_data();
    void orientation();
    void fitUnitLength();
    void notationMeasures();
    void copyKeepsScale();
};

// In the stepKind column 0 goes with steps in pi, 1 with steps in degrees and 2 with plain decimal
// steps.
void TstAxis5::automaticSteps_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("stepKind");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");

    // Steps follow the span, not the end values: a span of 10 gets five major steps of 2, the span
    // of 20 in the next row four of 5.
    QTest::newRow("0 to 10") << "0" << "10" << 0 << 2 << "2" << "0.5";
    QTest::newRow("-10 to 10") << "-10" << "10" << 0 << 2 << "5" << "1";
    QTest::newRow("tiny range") << "0" << "0.00001" << 0 << 2 << "0.000002" << "0.0000005";
    // Scaling the row above down by ten thousand would give 2e-10 and 5e-11. The expected steps
    // here are coarser, 5e-10 and 1e-10, so the axis has two major steps instead of five.
    QTest::newRow("smallest steps") << "0" << "0.000000001" << 0 << 2 << "0.0000000005"
                                    << "0.0000000001";
    QTest::newRow("hundreds") << "0" << "700" << 0 << 2 << "100" << "20";
    QTest::newRow("large range") << "0" << "1000000000" << 0 << 2 << "200000000" << "50000000";
    // Beyond the table's 1e9 the steps go on as 1, 2 and 5 times a power of ten.
    QTest::newRow("beyond 1e9") << "0" << "10000000000000" << 0 << 2 << "2000000000000"
                                << "500000000000";
    QTest::newRow("up to 2e12") << "-1000000000000" << "2000000000000" << 0 << 2 << "500000000000"
                                << "100000000000";
    QTest::newRow("just past 1e9") << "0" << "9000000000" << 0 << 2 << "2000000000" << "500000000";
    // The comparison is by text, so steps this large must come back with all their digits and not
    // in exponent form.
    QTest::newRow("1e30") << "0" << "1000000000000000000000000000000" << 0 << 2 << "200000000000000000000000000000"
                          << "50000000000000000000000000000";
    // Ends typed with pi lead to steps typed with pi, without any flag: six major steps here, each
    // split into three.
    QTest::newRow("pi") << "0" << "pi" << 0 << 0 << "pi/6" << "pi/18";
    QTest::newRow("4pi") << "-4pi" << "4pi" << 0 << 0 << "2pi" << "pi/2";
    // The cue flag needs a fitting range as well. 0 to 360 turns to degrees with steps of 60 and
    // 30, 0 to 36 stays decimal with 5 and 1, and 360 without the flag gets 50 and 10.
    QTest::newRow("360 with angle cues") << "0" << "360" << int(AngleCues) << 1 << "60" << "30";
    QTest::newRow("36 with angle cues") << "0" << "36" << int(AngleCues) << 2 << "5" << "1";
    QTest::newRow("360 without cues") << "0" << "360" << 0 << 2 << "50" << "10";
    // The backtick marks degrees by itself, so no cue flag is set.
    QTest::newRow("degree marker") << "0" << "90`" << 0 << 1 << "30" << "10";
    // The expected major step is far longer than the range, so 0 is its only multiple on the axis.
    // The minor step of 360 still divides the range into a hundred parts.
    QTest::newRow("degrees off the table") << "0" << "36000`" << 0 << 1
                                           << "100000000000000000000000000000000000000000" << "360";
    // A broken axis keeps its span of 20 and so gets the same steps as -10 to 10. Pulled up to 0
    // it would span 120.
    QTest::newRow("negative broken range") << "-120" << "-100" << int(Break) << 2 << "5" << "1";
}

void TstAxis5::automaticSteps()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(int, flags);
    KwOptionAxis5 o = axisWith(min, max, flags);
    KwAxis5 axis;
    // Steps do not depend on pixels, so setUp is enough and no end points are given.
    axis.setUp(&o);
    QTEST(axis.stepKind(), "stepKind");
    QTEST(axis.majorText(), "major");
    QTEST(axis.minorText(), "minor");
}

void TstAxis5::manualSteps_data()
{
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minor");
    QTest::addColumn<QString>("expectedMinor");
    // The smallest multiple of the minor step that is not below 9.6: 7 x 1.5 = 10.5, 3 x 4 = 12
    // and 7 x pi/2 = 3.5 pi, about 10.996.
    QTest::addColumn<double>("alignedMaximum");

    QTest::newRow("both given") << "3" << "1.5" << "1.5" << 10.5;
    QTest::newRow("minor 0 takes the major") << "4" << "0" << "4" << 12.0;
    QTest::newRow("pi steps") << "pi" << "pi/2" << "pi/2" << 3.5 * M_PI;
}

void TstAxis5::manualSteps()
{
    QFETCH(QString, major);
    QFETCH(QString, minor);
    // Only the maximum is automatic, so only that end may move to a multiple of the minor step.
    KwOptionAxis5 o = axisWith("-10", "9.6", AutoMax);
    o.setAutoMajor(false);
    o.setAutoMinor(false);
    o.setMajor(major);
    o.setMinor(minor);
    KwAxis5 axis;
    axis.setUp(&o);
    QCOMPARE(axis.majorText(), major);
    QTEST(axis.minorText(), "expectedMinor");
    QFETCH(double, alignedMaximum);
    QVERIFY(qFuzzyCompare(axis.alignedMaximum(), alignedMaximum));
    // The two agree only because no arrow room is asked for; arrows would push the scale end
    // beyond the aligned value.
    QCOMPARE(axis.scaleMaximum(), axis.alignedMaximum());
}

void TstAxis5::rangeRules_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<double>("scaleMinimum");
    QTest::addColumn<double>("scaleMaximum");
    QTest::addColumn<double>("scaleStartX"); // the axis runs from x 0 to x 100

    // This row and the next fit (min + 1) x 1.1 for the upper end: 3 x 1.1 = 3.3 and 6 x 1.1 =
    // 6.6. Anchoring then pulls the lower end to 0.
    QTest::newRow("equal ends") << "2" << "2" << 0 << false << 0.0 << 3.3 << 0.0;
    QTest::newRow("min above max") << "5" << "1" << 0 << false << 0.0 << 6.6 << 0.0;
    QTest::newRow("zero forced up") << "-8" << "-2" << 0 << false << -8.0 << 0.0 << 0.0;
    QTest::newRow("zero forced down") << "3" << "7" << 0 << false << 0.0 << 7.0 << 0.0;
    QTest::newRow("not anchored keeps the range") << "3" << "7" << int(NotAnchored) << false
                                                  << 3.0 << 7.0 << 0.0;
    // The break takes the first 30 pixels, so the scale itself starts at x 30.
    QTest::newRow("broken near range") << "100" << "120" << (Break | AutoMin) << true << 100.0
                                       << 120.0 << 30.0;
    QTest::newRow("broken without auto min") << "10" << "120" << int(Break) << true << 10.0
                                             << 120.0 << 30.0;
    // The same range as in the row above, but with an automatic minimum: 10 is close to 0 compared
    // with 120, so the scale runs down to 0 and needs no break.
    QTest::newRow("far range reaches zero") << "10" << "120" << (Break | AutoMin) << false << 0.0
                                            << 120.0 << 0.0;
    QTest::newRow("broken negative range") << "-120" << "-100" << int(Break) << true << -120.0
                                           << -100.0 << 0.0;
    // The minor step for this span is 1, hence 10; a step of 0.5 would have stopped at 9.5.
    QTest::newRow("auto ends align to minor steps") << "-9.3" << "9.3" << (AutoMin | AutoMax)
                                                    << false << -10.0 << 10.0 << 0.0;
    // In the arrow rows each end that gets an arrow grows by a sixteenth of the range: 10 / 16 =
    // 0.625 here, 20 / 16 = 1.25 in the next row. An anchored axis that starts at 0 gets no room
    // below it.
    QTest::newRow("arrows at the positive end only") << "0" << "10" << int(Arrows) << false << 0.0
                                                     << 10.625 << 0.0;
    QTest::newRow("arrows at both ends") << "-10" << "10" << int(Arrows) << false << -11.25
                                         << 11.25 << 0.0;
    QTest::newRow("arrows not anchored") << "0" << "10" << (Arrows | NotAnchored) << false
                                         << -0.625 << 10.625 << 0.0;
}

void TstAxis5::rangeRules()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(int, flags);
    KwOptionAxis5 o = axisWith(min, max, flags);
    KwAxis5 axis;
    axis.layout(KwVector(0, 50), KwVector(100, 50), nullptr, &o, nullptr);
    QTEST(axis.isBroken(), "broken");
    QFETCH(double, scaleMinimum);
    QFETCH(double, scaleMaximum);
    // qFuzzyCompare is relative and finds nothing but 0 itself equal to 0, so both sides are
    // raised by 1. The maximum is compared as it is, and the row that expects 0 needs an exact 0.
    QVERIFY2(qFuzzyCompare(axis.scaleMinimum() + 1, scaleMinimum + 1), qPrintable(QString::number(axis.scaleMinimum())));
    QVERIFY2(qFuzzyCompare(axis.scaleMaximum(), scaleMaximum), qPrintable(QString::number(axis.scaleMaximum())));
    QTEST(axis.scaleStart().x, "scaleStartX");
    // A break moves the start of the scale, never the outer start of the axis.
    QCOMPARE(axis.outerStart().x, 0.0);
}

void TstAxis5::linearMapping_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("x");

    QTest::newRow("minimum") << 0.0 << 0.0;
    QTest::newRow("middle") << 5.0 << 100.0;
    QTest::newRow("maximum") << 10.0 << 200.0;
    // One unit is 20 pixels, so 10.05 lands at 201, just past the end. Values further out, such as
    // 11, are held at the end point instead.
    QTest::newRow("small overshoot extrapolates") << 10.05 << 201.0;
    QTest::newRow("far beyond the maximum") << 11.0 << 200.0;
    QTest::newRow("far below the minimum") << -1.0 << 0.0;
    QTest::newRow("not a number") << std::nan("") << emptyValue;
}

void TstAxis5::linearMapping()
{
    QFETCH(double, value);
    QFETCH(double, x);
    KwOptionAxis5 o = plainAxis("0", "10");
    KwAxis5 axis;
    axis.layout(KwVector(0, 100), KwVector(200, 100), nullptr, &o, nullptr);
    const KwVector p = axis.valueToScreen(value);
    QVERIFY2(std::fabs(p.x - x) < 1e-9, qPrintable(QString::number(p.x)));
    // This test, and the difference taken above it, need emptyValue to be an ordinary number; a
    // NaN would not even equal itself.
    if (x == emptyValue) {
        QCOMPARE(p.y, emptyValue);
        QCOMPARE(axis.valueToFraction(value), emptyValue);
        return;
    }
    QCOMPARE(p.y, 100.0);
    // Values outside the range are left out, since a point held at the end, such as 200 for 11,
    // cannot lead back to its value.
    if (value >= 0 && value <= 10)
        QVERIFY(std::fabs(axis.screenToValue(p.toQPointF()) - value) < 1e-12);
}

void TstAxis5::verticalAndReversed()
{
    KwOptionAxis5 o = plainAxis("-5", "5");
    KwAxis5 axis;
    axis.layout(KwVector(20, 300), KwVector(20, 100), nullptr, &o, nullptr);
    QVERIFY(axis.options().isVertical());
    QCOMPARE(axis.valueToScreen(5).y, 100.0);
    QCOMPARE(axis.valueToScreen(0).y, 200.0);
    // A vertical axis ignores x, hence the odd 999. At 20 pixels per unit, y 150 is 50 pixels
    // above the zero at 200, which makes 2.5.
    QCOMPARE(axis.screenToValue(QPointF(999, 150)), 2.5);

    // Reversing swaps the outer ends, so the low end -5 now sits at y 100, and 50 pixels further
    // on lies -2.5. The axis has to be laid out again to take up the changed option.
    o.setReverseScale(true);
    axis.layout(KwVector(20, 300), KwVector(20, 100), nullptr, &o, nullptr);
    QCOMPARE(axis.outerStart().y, 100.0);
    QCOMPARE(axis.valueToScreen(5).y, 300.0);
    QCOMPARE(axis.screenToValue(QPointF(20, 150)), -2.5);

    // A scale of no length maps nothing back instead of dividing by zero.
    axis.layout(KwVector(20, 100), KwVector(20, 100), nullptr, &o, nullptr);
    QCOMPARE(axis.screenToValue(QPointF(20, 100)), emptyValue);
}

// The bounds are base 10 logarithms, those of the negative side taken from the absolute value, so
// -100 appears as 2. Equal low and high bounds mean that the side takes up no length. Zero has no
// logarithm, so a range from 0 starts at -1, that is at 0.1. With arrows the end goes from 1000 to
// 1500.
void TstAxis5::logarithmicScale_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("arrows");
    QTest::addColumn<double>("logLowPos");
    QTest::addColumn<double>("logHighPos");
    QTest::addColumn<double>("logLowNeg");
    QTest::addColumn<double>("logHighNeg");

    QTest::newRow("1 to 1000") << "1" << "1000" << false << 0.0 << 3.0 << 0.0 << 0.0;
    QTest::newRow("0 to 1000: four decades") << "0" << "1000" << false << -1.0 << 3.0 << -1.0 << -1.0;
    QTest::newRow("0 to 1000 with arrows") << "0" << "1000" << true << -1.0 << std::log10(1500.0)
                                           << -1.0 << -1.0;
    QTest::newRow("-100 to 1000") << "-100" << "1000" << false << 0.0 << 3.0 << 0.0 << 2.0;
    QTest::newRow("all negative") << "-1000" << "-1" << false << 0.0 << 0.0 << 0.0 << 3.0;
}

void TstAxis5::logarithmicScale()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, arrows);
    KwOptionAxis5 o = plainAxis(min, max);
    o.setLog(true);
    o.setExpandScaleForArrows(arrows);
    KwAxis5 axis;
    axis.layout(KwVector(0, 0), KwVector(300, 0), nullptr, &o, nullptr);
    QVERIFY(axis.isLogScale());
    QTEST(axis.logLowPos(), "logLowPos");
    QFETCH(double, logHighPos);
    QVERIFY(std::fabs(axis.logHighPos() - logHighPos) < 1e-12);
    QTEST(axis.logLowNeg(), "logLowNeg");
    QTEST(axis.logHighNeg(), "logHighNeg");

    // The inverse is exact across the span and -1 outside it.
    for (int x = 0; x <= 300; x += 7) {
        // Going from pixel to value and back tests both directions against each other, also where
        // a scale has a negative and a positive part.
        const double v = axis.screenToValue(QPointF(x, 0));
        QVERIFY2(std::fabs(axis.valueToScreen(v).x - x) < 1e-9,
                 qPrintable(QStringLiteral("x %1 value %2").arg(x).arg(v)));
    }
    QCOMPARE(axis.screenToValue(QPointF(-1, 0)), -1.0);
    QCOMPARE(axis.screenToValue(QPointF(301, 0)), -1.0);
    // Beyond the positive end lies the outer end point.
    QCOMPARE(axis.valueToScreen(1e7).x, 300.0);
}

void TstAxis5::orientation_data()
{
    QTest::addColumn<int>("axisType");
    QTest::addColumn<QPointF>("end"); // the axis starts at (100, 100)
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("endAlignment");
    QTest::addColumn<int>("midAlignment");
    QTest::addColumn<QPointF>("normal");

    // For type 0 the direction alone decides. Turning the axis round swaps the end and mid
    // alignments but leaves the normal as it was.
    QTest::newRow("type 0 rightwards") << 0 << QPointF(200, 100) << false << 33 << 34 << QPointF(0, 1);
    QTest::newRow("type 0 leftwards") << 0 << QPointF(0, 100) << false << 34 << 33 << QPointF(0, 1);
    QTest::newRow("type 0 downwards") << 0 << QPointF(100, 200) << true << 66 << 34 << QPointF(-1, 0);
    QTest::newRow("type 0 upwards") << 0 << QPointF(100, 0) << true << 34 << 66 << QPointF(-1, 0);
    QTest::newRow("x axis") << 1 << QPointF(200, 100) << false << 33 << 34 << QPointF(0, 1);
    // Upward axes of types 2, 4 and 8 have their normal to the right, while type 0 has it to the
    // left.
    QTest::newRow("y axis") << 2 << QPointF(100, 0) << true << 68 << 36 << QPointF(1, 0);
    QTest::newRow("supplementary axis") << 4 << QPointF(100, 0) << true << 65 << 33 << QPointF(1, 0);
    QTest::newRow("3-D axis") << 8 << QPointF(100, 0) << true << 132 << 132 << QPointF(1, 0);
}

void TstAxis5::orientation()
{
    QFETCH(int, axisType);
    QFETCH(QPointF, end);
    KwOptionAxis5 o = plainAxis("-10", "10");
    o.setAxisType(axisType);
    KwAxis5 axis;
    axis.layout(KwVector(100, 100), KwVector(end), nullptr, &o, nullptr);
    QTEST(axis.options().isVertical(), "vertical");
    QTEST(axis.options().endAlignment(), "endAlignment");
    QTEST(axis.options().midAlignment(), "midAlignment");
    QCOMPARE(axis.options().scaleAlignment(), 36);
    QFETCH(QPointF, normal);
    QVERIFY2(axis.normal().fuzzyEquals(normal.x(), normal.y()),
             qPrintable(QStringLiteral("%1 %2").arg(axis.normal().x).arg(axis.normal().y)));
}

void TstAxis5::fitUnitLength()
{
    QImage image = page();
    QPainter painter(&image);
    KwOptionAxis5 o = plainAxis("0", "10");
    KwAxis5 axis;
    // 378 pixels at 96 dpi are 10000 hundredths of a millimetre: 1000 per unit.
    axis.layout(KwVector(0, 50), KwVector(378, 50), nullptr, &o, nullptr);
    QVERIFY(std::fabs(axis.unitLength(&painter) - 1000.0) < 1.0);

    // fitUnitLength changes the axis it is called on, so each case works on a copy of the same 378
    // pixel layout.
    KwAxis5 zoomed = axis;
    // With true the pixels stay and the range gives way: half the unit length means twice the
    // range, 20 instead of 10.
    zoomed.fitUnitLength(&painter, 500.0, true, nullptr, nullptr);
    QVERIFY(std::fabs(zoomed.scaleMaximum() - 20.0) < 0.05);
    QCOMPARE(zoomed.scaleMinimum(), 0.0);
    QVERIFY(std::fabs(zoomed.unitLength(&painter) - 500.0) < 1.0);

    // Too long a unit on a fixed range: the pixels shrink about their centre.
    KwAxis5 shrunk = axis;
    int shift = 0;
    int zeroShift = 0;
    shrunk.fitUnitLength(&painter, 500.0, false, &shift, &zeroShift);
    QCOMPARE(shrunk.scaleMaximum(), 10.0);
    // Half of 378 pixels about the centre at 189 would run from 94.5 to 283.5; in whole pixels
    // that becomes 95 to 283.
    QCOMPARE(shrunk.scaleStart().x, 95.0);
    QCOMPARE(shrunk.scaleEnd().x, 283.0);
    QCOMPARE(zeroShift, 95);
    // The 188 whole pixels left make about 497.4 per unit, so the tolerance is wider than for the
    // stretched range.
    QVERIFY(std::fabs(shrunk.unitLength(&painter) - 500.0) < 5.0);

    // A range away from zero reports how far its low end moved.
    KwOptionAxis5 far = plainAxis("20", "30");
    // An anchored axis would pull 0 into the scale and show 0 to 30 instead.
    far.setZeroAnchored(false);
    KwAxis5 away;
    away.layout(KwVector(0, 50), KwVector(378, 50), nullptr, &far, nullptr);
    away.fitUnitLength(&painter, 500.0, false, &shift, &zeroShift);
    QCOMPARE(shift, 95);
    QCOMPARE(zeroShift, 95);
}

void TstAxis5::notationMeasures()
{
    QImage image = page();
    QPainter painter(&image);
    KwOptionAxis5 o = plainAxis("0", "100000");
    KwAxis5 axis;
    // Notation sizes depend on the font, so this layout gets a painter. The checks below compare
    // sizes with each other and name no pixel counts.
    axis.layout(KwVector(0, 50), KwVector(300, 50), &painter, &o, nullptr);
    QVERIFY(axis.minNotationWidth() > 0);
    QVERIFY(axis.maxNotationWidth() > 2 * axis.minNotationWidth());
    QCOMPARE(axis.notationSize().width(), axis.maxNotationWidth());
    QVERIFY(axis.notationSize().height() > 0);
}

void TstAxis5::copyKeepsScale()
{
    // Arrow room moves the low end from the typed -3 to -3.625, a sixteenth of the range of 10. A
    // copy therefore has to carry the computed scale, while its option text still reads "-3".
    KwOptionAxis5 o = axisWith("-3", "7", Arrows);
    KwAxis5 axis;
    axis.layout(KwVector(0, 0), KwVector(100, 0), nullptr, &o, nullptr);
    KwAxis5 copy(axis);
    KwAxis5 assigned;
    assigned = axis;
    for (const KwAxis5 *other : {&copy, &assigned}) {
        QCOMPARE(other->scaleMinimum(), axis.scaleMinimum());
        QCOMPARE(other->majorText(), axis.majorText());
        QCOMPARE(other->valueToScreen(2).x, axis.valueToScreen(2).x);
        QCOMPARE(other->options().min(), QStringLiteral("-3"));
    }
}

// The moc file is included after this because the Q_OBJECT class is declared in a source file, and
// its generated code has to see that declaration.
KW_TEST_MAIN(TstAxis5)
#include "tst_axis5.moc"
