/*
 * Checks what KwFunction5 draws, mainly by painting into a device that records lines and shapes,
 * so that positions, pens and counts can be tested as numbers. TestPlane fixes the graph range,
 * setUp prepares a function from its text, plotForView samples it, and paintOn paints the curve
 * and then the marks the function handed over. That order matters: painting uses the samples and
 * points the plotting step left. Where a test needs an exact shape, it fills in programs or
 * samples by hand and skips preparation. The last test paints real pixels and compares them with a
 * stored picture.
 */
#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "tst_functionpaint_steps.h"

#include "graph/algebra/kwalgebra.h"
#include "graph/algebra/kwalgebrabackend.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwgraphmark.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

const QString theta(QChar(0x03B8));
// curveLines finds the curve by this colour, so anything a test wants to tell apart from it, such
// as a derivative, needs another one.
const QColor curveColour(20, 60, 220);

// Gives one reply per command, each with a false flag and no text, so the tests do not depend on
// an algebra program being present.
class FailingBackend : public KwAlgebraBackend
{
public:
    QVector<KwAlgebraReply> runSession(const QStringList &commands) override
    {
        return QVector<KwAlgebraReply>(commands.size(), KwAlgebraReply{false, QString()});
    }
};

// A plane laid out in rect whose graph range is exactly the typed one.
struct TestPlane
{
    explicit TestPlane(double xLow = -10, double xHigh = 10, double yLow = -10, double yHigh = 10,
                       QRect rect = QRect(20, 20, 600, 600), double minor = 1)
    {
        options.setDefaults(0, QStringLiteral("Graph"));
        options.setAngleSystem(1);
        setAxis(options.xOpt(), xLow, xHigh, minor);
        setAxis(options.yOpt(), yLow, yHigh, minor);
        layout(rect);
    }
    void layout(const QRect &rect)
    {
        // The image only provides a painter for the layout to work with and is dropped afterwards;
        // the tests paint on devices of their own.
        QImage device(rect.right() + 20, rect.bottom() + 20, QImage::Format_ARGB32);
        QPainter painter(&device);
        int rounds = 0;
        // The layout is repeated while it returns true, but at most five times: the fifth true
        // brings rounds to 5 and ends the loop.
        while (plane.layoutWithOptions(rect, &options, &painter) && ++rounds < 5) {
        }
    }
    static void setAxis(KwOptionAxis5 &axis, double low, double high, double minor)
    {
        // Each automatic setting takes the value of the one before it, so the false set here runs
        // through major, max and min. They have to be off for the typed bounds and steps below to
        // hold.
        axis.setAutoMinor(false);
        axis.setAutoMajor(axis.autoMinor());
        axis.setAutoMax(axis.autoMajor());
        axis.setAutoMin(axis.autoMax());
        // QString::number keeps six significant digits by default, enough for the short bounds
        // used here but not for a value such as 2 pi.
        axis.setMin(QString::number(low));
        axis.setMax(QString::number(high));
        axis.setMajor(QString::number(minor * 5));
        axis.setMinor(QString::number(minor));
        axis.setRestrictGraphToGrid(true);
    }
    QPointF screen(double x, double y) const { return plane.toScreen(x, y).toQPointF(); }
    // Declared before plane and therefore destroyed after it, since plane is handed the address of
    // these options in layout.
    KwOptionPlane5 options;
    KwPlane5 plane;
};

// What the graph does before painting: clip the domain to the view, sample, find the
// points of interest, turn the samples into plane coordinates, find what their marks
// read from the program and place the points.
void plotForView(KwFunction5 &f)
{
    // A test that changes the domain, the constants or the options that steer sampling has to do
    // so before this call; the steps build on one another and none is repeated at paint time.
    f.clipParameterRange();
    f.plot(false);
    f.findPointsOfInterest();
    for (int i = 0; i < f.segments().size(); ++i) {
        f.selectSegment(i);
        f.toPlaneCoordinates();
        f.evaluateMarks();
    }
    // The loop leaves the last segment selected, so the selection goes back to program 0 before
    // the points are placed.
    f.selectProgram(0, true);
    f.placePointsOfInterest();
}

void setUp(KwFunction5 &f, const QString &text, KwConstantSet *constants = nullptr)
{
    // Text, constants and pen are set before prepare, which reads the text and may need the
    // constants it names. The set may be null. A failed check leaves only this helper: the calling
    // test is marked as failed but runs on.
    f.options().setEntered(text);
    f.options().setConstantSet(constants);
    f.options().setPen(KwPen(curveColour));
    f.prepare(false);
    QVERIFY2(f.isPrepared(), qPrintable(text));
}

// A relation left = right from calculator texts, as preparation leaves one the algebra
// could not solve.
void setUpRelation(KwFunction5 &f, const QString &left, const QString &right)
{
    f.readExpression(left, f.program());
    f.readExpression(right, f.rightProgram());
    toPostfix(f.program(), false);
    toPostfix(f.rightProgram(), false);
    // The right side is appended after its conversion, because the list takes a copy; converting
    // later would leave the infix form in the list.
    f.programs().append(f.rightProgram());
    f.setFunctionKind(8);
    f.selectProgram(0);
    f.options().setPen(KwPen(curveColour));
    // Marks the function as ready without calling prepare, since the programs were filled in by
    // hand and there is no entered text.
    f.setPrepared(true);
}

// A function of the given kind holding one hand-made segment.
void setUpSegment(KwFunction5 &f, int kind, const QVector<QPointF> &points, const QVector<int> &markers = {})
{
    // Kinds that appear in these tests: 1 for y = f(x), 2 for x = f(y), 5 for a parametric curve,
    // 6 for a point list, 7 for a polar list, 8 for a relation and 11 for a slope field.
    f.setFunctionKind(kind);
    f.options().setPen(KwPen(curveColour));
    f.setPrepared(true);
    KwExecArray p;
    // A program must exist to be selected. It is the constant 0 and has no bearing on the shape,
    // which comes from the samples added below.
    p.appendItem(KwItem::Number, 0.0);
    toPostfix(p, false);
    f.programs().append(p);
    f.selectProgram(0, false);
    KwFunctionSegment &segment = f.newSegment();
    for (int i = 0; i < points.size(); ++i) {
        KwFunctionSample s;
        s.x = points[i].x();
        s.y = points[i].y();
        s.defined = true;
        // A list of markers shorter than the points is allowed: the missing ones count as 0.
        s.marker = quint16(markers.value(i, 0));
        segment.samples.push_back(s);
    }
}

int shapesOf(const KwRecordingDevice &device, KwRecordingDevice::Shape::Kind kind)
{
    int n = 0;
    for (const KwRecordingDevice::Shape &s : device.shapes)
        n += s.kind == kind ? 1 : 0;
    return n;
}

bool sameColour(const QColor &a, const QColor &b)
{
    // Alpha is left out on purpose of the comparison, because faded family members and slope marks
    // use the curve's colour with a lower alpha and must still be found.
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}

QVector<KwRecordingDevice::Line> curveLines(const KwRecordingDevice &device)
{
    // Keeps the lines in the order they were drawn, which longRun relies on when it checks that
    // each line starts where the last one ended.
    QVector<KwRecordingDevice::Line> result;
    for (const KwRecordingDevice::Line &l : device.lines)
        if (sameColour(l.pen.color(), curveColour))
            result.append(l);
    return result;
}

// Paints f and then the marks it handed over, as the graph does.
QVector<KwGraphMark> paintOn(KwRecordingDevice &device, KwFunction5 &f, bool plain = false)
{
    QVector<KwGraphMark> marks;
    QPainter painter(&device);
    f.paint(&painter, marks, 255, f.options().pen().points(), 1.0, plain);
    // The marks come after the curve, so that an open circle covers the end of the line under it.
    // The painter is closed on return, and the marks are returned for the test to inspect although
    // they are already painted.
    for (const KwGraphMark &m : marks)
        m.paint(&painter, 1.0);
    return marks;
}

int countColour(const QImage &image, const QRect &box, const QColor &wanted, int tolerance = 70)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // Each channel may differ by less than the tolerance. With 70, a pixel of the colour
            // (20, 60, 220) mixed with a quarter of white has red 79 and still counts, while an
            // even mixture has red 137 and does not. The box must lie inside the image.
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - wanted.red()) < tolerance && qAbs(c.green() - wanted.green()) < tolerance
                && qAbs(c.blue() - wanted.blue()) < tolerance)
                ++n;
        }
    return n;
}

} // namespace

class TstFunctionPaint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test, and the instance is shared, so the replacement
    // holds for the whole run.
    void initTestCase() { KwAlgebra::instance().setBackend(std::make_unique<FailingBackend>()); }
    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // for each row.
    void jumpSide_data();
    void jumpSide();
    void jumpConnector_data();
    void jumpConnector();
    void swappedJump();
    void everyStepHasItsCircles_data();
    void everyStepHasItsCircles();
    void longRun();
    void endArrowRim_data();
    void endArrowRim();
    void exitArrowsOfCurve();
    void hiddenAndPlain();
    void boundaryDash_data();
    void boundaryDash();
    void derivatives_data();
    void derivatives();
    void pointsInsteadOfLine();
    void directionArrows();
    void family();
    void slopeMarks_data();
    void slopeMarks();
    void slopeMarksWithoutRoom();
    void tracedSolution();
    void tracedSolutionStops();
    void pointListMarkers();
    void relationRuns();
    void asymptoteMarks();
    void sheet();
};

void TstFunctionPaint::jumpSide_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    // The side that takes the function's value at the jump: 1 for the right sample, 0 for the left
    // one, -1 when no jump is recognised between the two.
    QTest::addColumn<int>("side");

    QTest::newRow("floor at an integer") << "y=gint(x)" << QPointF(2.998, 2) << QPointF(3.004, 3) << 1;
    // x + 0.3 reaches 1 at x = 0.7, and floor already gives 1 there, the value of the right
    // sample.
    QTest::newRow("floor shifted to 0.7") << "y=gint(x+0.3)" << QPointF(0.698, 0) << QPointF(0.702, 1) << 1;
    QTest::newRow("floor of 2x at a half") << "y=gint(2x)" << QPointF(1.498, 2) << QPointF(1.502, 3) << 1;
    // At x = 3 this gives -gint(-3) = 3, the value of the left sample, so the closed end changes
    // sides.
    QTest::newRow("value on the left") << "y=-gint(-x)" << QPointF(2.998, 3) << QPointF(3.004, 4) << 0;
    QTest::newRow("third") << "y=gint(3x)+1" << QPointF(0.332, 1) << QPointF(0.335, 2) << 1;
    // No whole number lies between 0.44 and 0.46, so the program offers no reason for the step
    // even though the two y values differ.
    QTest::newRow("not recognised") << "y=gint(x)" << QPointF(0.44, 0) << QPointF(0.46, 1) << -1;
}

void TstFunctionPaint::jumpSide()
{
    QFETCH(QString, text);
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(int, side);
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, text);
    f.selectProgram(0);
    KwFunctionSample left;
    // The two samples are made by hand and not taken from a plot, so the answer depends on the
    // selected program and on these positions alone.
    left.x = a.x();
    left.y = a.y();
    KwFunctionSample right;
    right.x = b.x();
    right.y = b.y();
    QCOMPARE(f.jumpSide(left, right), side);
}

void TstFunctionPaint::jumpConnector_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beforeType");
    QTest::addColumn<int>("afterType");

    // The types are those of the circle before and the circle after the jump: 0 is open, 1 is
    // closed.
    QTest::newRow("floor: closed after the jump") << "y=gint(x)" << 0 << 1;
    QTest::newRow("ceiling: closed before the jump") << "y=-gint(-x)" << 1 << 0;
    // The added term is 0 for each x, yet its presence in the program is enough to leave the side
    // undecided, and then neither end is shown as closed.
    QTest::newRow("with sgn both open") << "y=gint(x)+0*sgn(x)" << 0 << 0;
}

void TstFunctionPaint::jumpConnector()
{
    QFETCH(QString, text);
    QFETCH(int, beforeType);
    QFETCH(int, afterType);
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, text);
    plotForView(f);
    KwRecordingDevice device(640, 640);
    const QVector<KwGraphMark> marks = paintOn(device, f);

    // The jump at x = 3: a connector from the end of the step at 2 to the step at 3.
    int at = -1;
    for (int i = 0; i < marks.size(); ++i) {
        const KwGraphMark &m = marks[i];
        if (m.type == KwGraphMark::Connector && qAbs(m.first.x() - t.screen(3, 0).x()) < 1.0)
            at = i;
    }
    // The marks of a jump come as three in a row: the connector, the circle at its first end and
    // the circle at its second. The check keeps at + 2 inside the list.
    QVERIFY(at >= 0 && at + 2 < marks.size());
    // Screen y grows downwards, so the higher graph value has the smaller coordinate and this
    // difference is the positive height of one unit in pixels.
    const double unit = t.screen(0, 0).y() - t.screen(0, 1).y();
    const KwGraphMark &connector = marks[at];
    // At x = 3 the floor rises from 2 to 3 but the ceiling, written with a leading minus, rises
    // from 3 to 4.
    const double lowY = text.startsWith(QLatin1String("y=-")) ? 3 : 2;
    QVERIFY(qAbs(connector.first.y() - t.screen(0, lowY).y()) < 1.0);
    QVERIFY(qAbs((connector.first.y() - connector.second.y()) - unit) < 1.0);
    QCOMPARE(marks[at + 1].type, beforeType);
    QCOMPARE(marks[at + 1].first, connector.first);
    QCOMPARE(marks[at + 2].type, afterType);
    QCOMPARE(marks[at + 2].first, connector.second);
    QCOMPARE(marks[at + 1].size, f.options().endCircleSize());

    // Painted: a dotted connector and two circles, the closed one in the curve's colour,
    // the open one white.
    bool dotted = false;
    for (const KwRecordingDevice::Line &l : device.lines)
        if (l.pen.style() == Qt::DotLine && l.line.p1() == connector.first && l.line.p2() == connector.second)
            dotted = true;
    QVERIFY(dotted);
    int white = 0;
    int filled = 0;
    for (const KwRecordingDevice::Shape &s : device.shapes) {
        // Circles of the other jumps are passed over by their distance in x, then circles at other
        // heights. The width is twice the circle size, so that size is a radius in pixels.
        if (s.kind != KwRecordingDevice::Shape::Ellipse || qAbs(s.bounds.center().x() - connector.first.x()) > 1.5)
            continue;
        if (qAbs(s.bounds.center().y() - connector.first.y()) > 1.5 && qAbs(s.bounds.center().y() - connector.second.y()) > 1.5)
            continue;
        QCOMPARE(s.bounds.width(), 2.0 * f.options().endCircleSize());
        (sameColour(s.brush.color(), Qt::white) ? white : filled) += 1;
    }
    QCOMPARE(filled, (beforeType == 1) + (afterType == 1));
    QCOMPARE(white, (beforeType == 0) + (afterType == 0));
}

void TstFunctionPaint::swappedJump()
{
    // x = floor(y): the jump at y = 3 is decided on y, so the closed end is at x = 3.
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("x=gint(y)"));
    QCOMPARE(f.functionKind(), 2);
    plotForView(f);
    KwRecordingDevice device(640, 640);
    const QVector<KwGraphMark> marks = paintOn(device, f);
    int at = -1;
    for (int i = 0; i + 2 < marks.size(); ++i)
        if (marks[i].type == KwGraphMark::Connector && qAbs(marks[i].first.y() - t.screen(0, 3).y()) < 1.0)
            at = i;
    QVERIFY(at >= 0);
    // The connector runs sideways here, from x = 2 just below the jump to x = 3 above it. At y = 3
    // itself floor gives 3, hence open first and closed second.
    QVERIFY(qAbs(marks[at].first.x() - t.screen(2, 0).x()) < 1.0);
    QVERIFY(qAbs(marks[at].second.x() - t.screen(3, 0).x()) < 1.0);
    QCOMPARE(marks[at + 1].type, int(KwGraphMark::OpenEnd));
    QCOMPARE(marks[at + 2].type, int(KwGraphMark::ClosedEnd));
}

void TstFunctionPaint::everyStepHasItsCircles_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // Steps are separated by spaces, each written as x, closed value and open value with colons
    // between. For x - gint(x), 2:0:1 means that the value at 2 is 0 while the limit from the left
    // is 1.
    QTest::addColumn<QString>("steps");
    // x - gint x on -3 ... 3: a step at every whole number, both ends of the view among
    // them; each closed at 0 and open at 1.
    QTest::newRow("x-gint(x) on -3..3") << "y=x-gint(x)" << -3.0 << 3.0
                                        << "-3:0:1 -2:0:1 -1:0:1 0:0:1 1:0:1 2:0:1 3:0:1";
    for (const StepRow &r : stepRows)
        QTest::newRow(qPrintable(QStringLiteral("%1 on %2..%3").arg(QLatin1String(r.entered)).arg(r.low).arg(r.high)))
            << QString::fromLatin1(r.entered) << r.low << r.high << QString::fromLatin1(r.steps);
}

// Every step of a step function in the view, at its edges too and where a sample falls
// on it, is drawn as a dotted connector with the closed circle at the value the
// function takes there and the open one at the limit on the other side, and no solid
// line joins the two pieces.
void TstFunctionPaint::everyStepHasItsCircles()
{
    QFETCH(QString, entered);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, steps);
    // With 50 units of height in a rectangle of 600 pixels, a unit is at most 12 pixels high, so
    // marks one unit apart are still told apart by the 1.5 pixel tolerance below.
    TestPlane t(low, high, -25, 25);
    KwFunction5 f(&t.plane);
    setUp(f, entered);
    plotForView(f);
    KwRecordingDevice device(640, 640);
    const QVector<KwGraphMark> marks = paintOn(device, f);
    const auto near = [](const QPointF &a, const QPointF &b) { return qAbs(a.x() - b.x()) <= 1.5 && qAbs(a.y() - b.y()) <= 1.5; };
    int expected = 0;
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(QLatin1Char(':'));
        const double x = parts.at(0).toDouble();
        const QPointF closed = t.screen(x, parts.at(1).toDouble()), open = t.screen(x, parts.at(2).toDouble());
        ++expected;
        int connectors = 0, closedCircles = 0, openCircles = 0;
        for (const KwGraphMark &m : marks) {
            // The connector may run either way, since which end comes first depends on whether the
            // closed value is on the left or on the right.
            if (m.type == KwGraphMark::Connector && ((near(m.first, closed) && near(m.second, open))
                                                     || (near(m.first, open) && near(m.second, closed))))
                ++connectors;
            if (m.type == KwGraphMark::ClosedEnd && near(m.first, closed))
                ++closedCircles;
            if (m.type == KwGraphMark::OpenEnd && near(m.first, open))
                ++openCircles;
        }
        // Exactly one of each is asked for: a step found twice, for instance from both sides of a
        // sample that falls on it, fails just as a missing one does.
        QVERIFY2(connectors == 1 && closedCircles == 1 && openCircles == 1,
                 qPrintable(QStringLiteral("step at %1: %2 connectors, %3 closed and %4 open circles")
                                .arg(x).arg(connectors).arg(closedCircles).arg(openCircles)));
        // No solid piece of the curve runs up the step.
        for (const KwRecordingDevice::Line &l : curveLines(device)) {
            if (l.pen.style() != Qt::SolidLine)
                continue;
            // A line counts as running up the step when both its ends are within 1.5 pixels of it
            // in x and it covers more than half the height of the jump. Short flat pieces ending
            // at the step therefore pass.
            const bool across = qAbs(l.line.x1() - closed.x()) <= 1.5 && qAbs(l.line.x2() - closed.x()) <= 1.5
                                && qAbs(l.line.dy()) > 0.5 * qAbs(closed.y() - open.y());
            QVERIFY2(!across, qPrintable(QStringLiteral("a solid line up the step at %1").arg(x)));
        }
    }
    int connectors = 0;
    for (const KwGraphMark &m : marks)
        connectors += m.type == KwGraphMark::Connector ? 1 : 0;
    // The loop above looks only at the listed steps; comparing the total also catches connectors
    // drawn where the function has no step.
    QCOMPARE(connectors, expected);
}

void TstFunctionPaint::longRun()
{
    // 5000 samples in one run overrun the 1610-point buffer: the polyline goes on
    // without a gap, and shown as points every sample gets exactly one mark.
    TestPlane t;
    KwFunction5 f(&t.plane);
    QVector<QPointF> points;
    // Dividing by 4999 puts the last of the 5000 points at x = 9. The run stays inside the view,
    // so no part of it is clipped away.
    for (int i = 0; i < 5000; ++i)
        points.append(QPointF(-9 + i * 18.0 / 4999, 5 * std::sin(i * 0.01)));
    setUpSegment(f, 1, points);
    // Arrows and the marks for lowest and highest points are switched off, so that the lines and
    // ellipses counted below come from the run itself.
    f.options().setShowFunctionArrows(false);
    f.options().setShowLow(false);
    f.options().setShowHigh(false);
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    const QVector<KwRecordingDevice::Line> lines = curveLines(device);
    QCOMPARE(lines.size(), 4999);
    for (int i = 1; i < lines.size(); ++i)
        QCOMPARE(lines[i].line.p1(), lines[i - 1].line.p2());
    QCOMPARE(lines.first().line.p1(), t.screen(points.first().x(), points.first().y()));
    QCOMPARE(lines.last().line.p2(), t.screen(points.last().x(), points.last().y()));

    f.options().setPlotAsPoints(true);
    device.clear();
    paintOn(device, f);
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Ellipse), 5000);
}

void TstFunctionPaint::endArrowRim_data()
{
    QTest::addColumn<QRectF>("view");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("drawn");

    // The rectangles hold graph units and not pixels: left and top are the lowest x and y, so this
    // one means -10 to 10 both ways.
    const QRectF square(-10, -10, 20, 20);
    QTest::newRow("leaving at y = 9") << square << QPointF(5, 9) << true;
    QTest::newRow("inside, y = 7.9") << square << QPointF(5, 7.9) << false;
    QTest::newRow("at x = 8.5") << square << QPointF(8.5, 1) << true;
    QTest::newRow("x = 7.9 in a taller view") << QRectF(-10, -20, 20, 40) << QPointF(7.9, 15) << false;
    QTest::newRow("outside the view") << square << QPointF(5, 11) << false;
    QTest::newRow("lower rim of 0..10 at 0") << QRectF(0, -10, 10, 20) << QPointF(0, 1) << true;
    // The two rows on 0..10 show how narrow the lower rim is: a point on the edge counts, one at
    // 0.5 does not, whereas at the upper end of -10..10 a point at 8.5 still does.
    QTest::newRow("lower rim of 0..10 at 0.5") << QRectF(0, -10, 10, 20) << QPointF(0.5, 1) << false;
}

void TstFunctionPaint::endArrowRim()
{
    QFETCH(QRectF, view);
    QFETCH(QPointF, point);
    QFETCH(bool, drawn);
    TestPlane t(view.left(), view.right(), view.top(), view.bottom());
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y=x"));
    f.selectProgram(0);
    KwRecordingDevice device(640, 640);
    QPainter painter(&device);
    KwCurveArrow arrow;
    // The result says whether the point is near enough to the rim for an arrow, and arrow is used
    // only when it is true.
    QCOMPARE(f.endArrow(KwVector(point), KwVector(), true, arrow), drawn);
    if (drawn)
        f.paintEndArrow(&painter, arrow, 255, 1.0);
    painter.end();
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Polygon), drawn ? 1 : 0);
    if (drawn) {
        // The head's tip is on the point and the head lies behind it, towards the curve
        // point one step of a 70th of the range ahead.
        const QRectF head = device.shapes.first().bounds;
        const QPointF tip = t.screen(point.x(), point.y());
        // On y = x the curve point at u is (u, u). For the point (5, 9) in a view 20 wide, u is 5
        // + 20 / 70, about 5.29, so the head has to lie below the tip on the side of (5.29, 5.29).
        const double u = point.x() + view.width() / 70;
        const QPointF tail = t.screen(u, u);
        const QPointF toHead = head.center() - tip;
        // A positive product means that the centre of the head is on the curve's side of the tip,
        // so the arrow points outwards.
        QVERIFY(QPointF::dotProduct(toHead, tail - tip) > 0);
        QVERIFY(head.adjusted(-0.5, -0.5, 0.5, 0.5).contains(tip));
        QVERIFY(head.width() > 3 && head.height() > 3);
        QVERIFY(sameColour(device.shapes.first().brush.color(), curveColour));
    }
}

void TstFunctionPaint::exitArrowsOfCurve()
{
    // y = x^2 on -10 .. 10 enters the view at y = 10 near x = -3.16 and leaves near 3.16.
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y=x^2"));
    plotForView(f);
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    QVector<QRectF> heads;
    for (const KwRecordingDevice::Shape &s : device.shapes)
        if (s.kind == KwRecordingDevice::Shape::Polygon)
            heads.append(s.bounds);
    QCOMPARE(heads.size(), 2);
    // Sorted from left to right, so the test does not depend on which end is drawn first.
    std::sort(heads.begin(), heads.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    const QPointF enter = t.screen(-std::sqrt(10.0), 10);
    const QPointF leave = t.screen(std::sqrt(10.0), 10);
    // The curve leaves upwards, so the top of each head touches the height of y = 10, and its
    // centre may stand a few pixels aside because the curve is slanted there.
    QVERIFY(qAbs(heads[0].center().x() - enter.x()) < 8 && qAbs(heads[0].top() - enter.y()) < 2);
    QVERIFY(qAbs(heads[1].center().x() - leave.x()) < 8 && qAbs(heads[1].top() - leave.y()) < 2);

    f.options().setShowFunctionArrows(false);
    device.clear();
    paintOn(device, f);
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Polygon), 0);
}

void TstFunctionPaint::hiddenAndPlain()
{
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y=gint(x)"));
    // The red derivative is switched on so that the plain paint below has something to leave out.
    f.options().setShowDerivative(true);
    f.options().setFirstDerivPen(KwPen(QColor(Qt::red)));
    plotForView(f);

    KwRecordingDevice device(640, 640);
    QVector<KwGraphMark> marks = paintOn(device, f);
    QVERIFY(!marks.isEmpty());
    QVERIFY(!device.linesOfColour(Qt::red).isEmpty());

    // Plain: only the curve, 0.01 pt wide in "snow"; no mark handed over.
    device.clear();
    marks = paintOn(device, f, true);
    QVERIFY(marks.isEmpty());
    QVERIFY(device.shapes.isEmpty());
    QVERIFY(!device.lines.isEmpty());
    for (const KwRecordingDevice::Line &l : device.lines) {
        QCOMPARE(l.pen.color(), QColor(QStringLiteral("snow")));
        // Pen widths are given in points and recorded in pixels at 96 to the inch: 0.01 / 72 * 96
        // is about 0.0133 pixels.
        QVERIFY(qAbs(l.pen.widthF() - 0.01 / 72 * 96) < 1e-9);
    }

    // Without "ShowFunction" nothing at all, not even the end marks; hidden likewise.
    f.options().setShowDerivative(false);
    f.options().setShowFunction(false);
    device.clear();
    marks = paintOn(device, f);
    QVERIFY(marks.isEmpty());
    QVERIFY(device.lines.isEmpty() && device.shapes.isEmpty());
    f.options().setShowFunction(true);
    f.setHidden(true);
    marks = paintOn(device, f);
    QVERIFY(marks.isEmpty() && device.lines.isEmpty());
}

void TstFunctionPaint::boundaryDash_data()
{
    // A strict relation leaves its boundary out and is drawn dashed; one that includes equality
    // gets a solid boundary.
    QTest::addColumn<int>("relation");
    QTest::addColumn<int>("style");
    QTest::newRow(">") << int(KwItem::Greater) << int(Qt::DashLine);
    QTest::newRow("<") << int(KwItem::Less) << int(Qt::DashLine);
    QTest::newRow(">=") << int(KwItem::GreaterEqual) << int(Qt::SolidLine);
    QTest::newRow("<=") << int(KwItem::LessEqual) << int(Qt::SolidLine);
}

void TstFunctionPaint::boundaryDash()
{
    QFETCH(int, relation);
    QFETCH(int, style);
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y=x^2/4"));
    plotForView(f);
    // Set after plotting: the style of the line is decided at paint time, and the samples are the
    // same for the four rows.
    f.setRelation(relation);
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    const QVector<KwRecordingDevice::Line> lines = curveLines(device);
    // Asking for many lines first keeps the loop below from passing on an empty list.
    QVERIFY(lines.size() > 100);
    for (const KwRecordingDevice::Line &l : lines)
        QCOMPARE(int(l.pen.style()), style);

    // The relation kind follows the same rule.
    KwFunction5 r(&t.plane);
    setUpRelation(r, QStringLiteral("x^2+y^2"), QStringLiteral("25"));
    plotForView(r);
    r.setRelation(relation);
    device.clear();
    paintOn(device, r);
    QVERIFY(curveLines(device).size() > 100);
    for (const KwRecordingDevice::Line &l : curveLines(device))
        QCOMPARE(int(l.pen.style()), style);
}

void TstFunctionPaint::derivatives_data()
{
    QTest::addColumn<QString>("text");
    // Whether a first derivative curve is expected. It appears only in the y = f(x) row, while the
    // second derivative is expected in each of the four.
    QTest::addColumn<bool>("first");
    QTest::newRow("y = f(x)") << "y=x^3/20" << true;
    QTest::newRow("x = f(y)") << "x=y^3/20" << false;
    QTest::newRow("polar") << "r=2+" + theta << false;
    QTest::newRow("parametric") << "x=3cos(t); y=2sin(t)" << false;
}

void TstFunctionPaint::derivatives()
{
    QFETCH(QString, text);
    QFETCH(bool, first);
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, text);
    // A parametric curve needs its own range. 0 to 6.3 covers slightly more than one full turn of
    // 2 pi and must be set before the curve is sampled.
    if (f.functionKind() == 5) {
        f.setDomainLow(0);
        f.setDomainHigh(6.3);
    }
    f.options().setShowDerivative(true);
    f.options().setShowSecondDerivative(true);
    f.options().setFirstDerivPen(KwPen(QColor(Qt::red)));
    f.options().setSecondDerivPen(KwPen(QColor(Qt::darkGreen)));
    plotForView(f);
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    QCOMPARE(!device.linesOfColour(Qt::red).isEmpty(), first);
    QVERIFY(!device.linesOfColour(Qt::darkGreen).isEmpty());
    QVERIFY(!curveLines(device).isEmpty());
    if (first) {
        // The slope of x^3/20 at x = 2 is 0.6: the derivative curve passes there.
        const QPointF at = t.screen(2, 0.6);
        bool passes = false;
        for (const KwRecordingDevice::Line &l : device.linesOfColour(Qt::red))
            passes |= QLineF(l.line.p1(), at).length() < 2.0;
        QVERIFY(passes);
    }
}

void TstFunctionPaint::pointsInsteadOfLine()
{
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y=x"));
    f.options().setPlotAsPoints(true);
    f.options().setPointSize(5);
    f.options().setPointStyle(3);
    // drawScreenRun takes pixels and not graph coordinates, so these points pass straight to the
    // device: the fourth one is at 100 + 3 * 20 = 160.
    QPointF run[7];
    for (int i = 0; i < 7; ++i)
        run[i] = QPointF(100 + 20 * i, 200);
    KwRecordingDevice device(640, 640);
    QPainter painter(&device);
    f.drawScreenRun(&painter, KwPen(curveColour).pen(), run, 7);
    painter.end();
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Ellipse), 7);
    QVERIFY(device.lines.isEmpty());
    QCOMPARE(device.shapes.at(3).bounds.center(), QPointF(160, 200));

    // Through paint: one mark per sample in the view, spaced by "PointDelta" 1.
    plotForView(f);
    device.clear();
    paintOn(device, f);
    // From -10 to 10 in steps of 1, with both rims included, gives 21 marks.
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Ellipse), 21);
    QVERIFY(curveLines(device).isEmpty());

    f.options().setPlotAsPoints(false);
    device.clear();
    painter.begin(&device);
    f.drawScreenRun(&painter, KwPen(curveColour).pen(), run, 7);
    painter.end();
    QCOMPARE(device.lines.size(), 6);
    QVERIFY(device.shapes.isEmpty());
}

void TstFunctionPaint::directionArrows()
{
    TestPlane t;
    KwFunction5 f(&t.plane);
    // 1604 samples 0.004 radians apart reach 6.412, slightly more than one full circle.
    QVector<QPointF> points;
    for (int i = 0; i < 1604; ++i)
        points.append(QPointF(8 * std::cos(i * 0.004), 8 * std::sin(i * 0.004)));
    setUpSegment(f, 5, points);
    f.options().setShowParameterDirection(true);
    f.options().setPointSize(6);
    QVector<KwGraphMark> marks;
    f.addDirectionArrows(*f.currentSegment(), 120, marks);
    QCOMPARE(marks.size(), 3);
    // The tips stand at the thirds of 1600 rounded down: 533, 1066 and 1600. The last is three
    // samples short of the end at 1603.
    const int tips[] = {533, 1066, 1600};
    for (int i = 0; i < 3; ++i) {
        const KwGraphMark &m = marks[i];
        QCOMPARE(m.type, int(KwGraphMark::DirectionArrow));
        QCOMPARE(m.first, t.screen(points[tips[i]].x(), points[tips[i]].y()));
        // The second point is the sample just before the tip; it gives the arrow its direction and
        // not its length.
        QCOMPARE(m.second, t.screen(points[tips[i] - 1].x(), points[tips[i] - 1].y()));
        QCOMPARE(m.size, 6);
        QCOMPARE(m.pen.style(), Qt::DotLine);
        QCOMPARE(m.pen.color().alpha(), 120);
    }
    // Painted twice the size, solid, pointing along the curve (anticlockwise here).
    KwRecordingDevice device(640, 640);
    QPainter painter(&device);
    marks[0].paint(&painter, 1.0);
    painter.end();
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Polygon), 1);
    // Twice the size 6 is 12 pixels, with 2 more allowed for the outline.
    QVERIFY(device.shapes.first().bounds.width() <= 14 && device.shapes.first().bounds.height() <= 14);

    f.options().setShowParameterDirection(false);
    marks.clear();
    f.addDirectionArrows(*f.currentSegment(), 255, marks);
    QVERIFY(marks.isEmpty());
}

void TstFunctionPaint::family()
{
    // a swept from -2 to 2 in steps of 0.5: nine lines y = a x.
    TestPlane t;
    KwConstantSet constants;
    KwConstant *a = constants.constant(0);
    // Sets the current and the saved value together, so the sweep is centred on 0 and has this
    // value to come back to.
    a->setValueAndSaved(0);
    a->setDelta(QStringLiteral("0.5"));
    // The steps count to each side: 4 steps of 0.5 reach -2 and 2, and with the middle one that
    // makes 2 * 4 + 1 = 9 members.
    constants.setNumberOfSteps(4);
    constants.toggleFamily(0);
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y=a*x"), &constants);
    f.options().pen().setPoints(2.0);
    plotForView(f);
    const int pointsBefore = f.pointsOfInterest().size();
    // The members are sampled before the paint, which only draws them.
    f.sampleFamily();
    QCOMPARE(f.familyMembers().size(), 9);
    // Sampling gives a other values in turn, so it has to put back the value and the points of
    // interest of the middle member when it is done.
    QCOMPARE(a->value(), QStringLiteral("0"));
    QCOMPARE(f.pointsOfInterest().size(), pointsBefore);

    KwRecordingDevice device(640, 640);
    QVector<KwGraphMark> marks;
    QPainter painter(&device);
    f.paintFamily(&painter, marks, true, 0.5, 1.0, false);
    painter.end();

    // Curves by their slope on the screen; each keeps one pen.
    QMap<int, QPen> pens;
    auto worldSlope = [&t](const QLineF &line) {
        const KwVector a = t.plane.toWorld(line.p1(), false);
        const KwVector b = t.plane.toWorld(line.p2(), false);
        return (b.y - a.y) / (b.x - a.x);
    };
    for (const KwRecordingDevice::Line &l : curveLines(device)) {
        const QLineF line = l.line;
        // A piece with no width on the screen would divide by zero in worldSlope.
        if (line.dx() == 0)
            continue;
        // Slopes are turned into whole keys to absorb rounding: the member with a = 0.5 gets 50,
        // the one with a = -2 gets -200. A stray piece with another slope would add a tenth key
        // and fail the count below.
        const int key = qRound(worldSlope(line) * 100);
        if (pens.contains(key))
            QCOMPARE(pens[key].color().alpha(), l.pen.color().alpha());
        pens[key] = l.pen;
    }
    QCOMPARE(pens.size(), 9);
    const double fullWidth = 2.0 / 72 * 96;
    for (int step = -4; step <= 4; ++step) {
        const int key = qRound(step * 0.5 * 100);
        QVERIFY2(pens.contains(key), qPrintable(QString::number(step)));
        // Opacity halves with each step from the middle. One step away it is 0.5, giving alpha 155
        // and 0.65 of the width; four steps away it is 0.0625, giving alpha 67 after truncation
        // and about 0.34 of the width. The fixed parts keep the outer members visible.
        const float o = std::pow(0.5f, float(std::abs(step)));
        QCOMPARE(pens[key].color().alpha(), int(200 * o + 55));
        QVERIFY(qAbs(pens[key].widthF() - fullWidth * (0.7 * o + 0.3)) < 1e-6);
    }
    QCOMPARE(pens[0].color().alpha(), 255);
    QVERIFY(qAbs(pens[0].widthF() - fullWidth) < 1e-9);
    // Back at the saved value, with its samples and points.
    QCOMPARE(a->value(), QStringLiteral("0"));
    QCOMPARE(f.pointsOfInterest().size(), pointsBefore);
    // The last sample is at the right of the view, where a member with a = 2 would be far from 0.
    // Finding 0 shows that the segments belong to the saved value again.
    QVERIFY(qAbs(f.segments().at(0).samples.back().y) < 1e-9);

    // Without fading every member is at full strength.
    device.clear();
    painter.begin(&device);
    f.paintFamily(&painter, marks, false, 0.5, 1.0, false);
    painter.end();
    for (const KwRecordingDevice::Line &l : curveLines(device))
        QCOMPARE(l.pen.color().alpha(), 255);

    // No family: one plain paint.
    constants.toggleFamily(0);
    device.clear();
    painter.begin(&device);
    f.paintFamily(&painter, marks, true, 0.5, 1.0, false);
    painter.end();
    QSet<int> slopes;
    for (const KwRecordingDevice::Line &l : curveLines(device))
        slopes.insert(qRound(worldSlope(l.line) * 100));
    QCOMPARE(slopes.size(), 1);
}

void TstFunctionPaint::slopeMarks_data()
{
    QTest::addColumn<QString>("slope");
    QTest::addColumn<double>("angle");
    QTest::newRow("flat") << "0" << 0.0;
    QTest::newRow("diagonal") << "1" << 45.0;
    QTest::newRow("steep") << "100000" << 90.0;
    QTest::newRow("falling") << "-1" << -45.0;
}

void TstFunctionPaint::slopeMarks()
{
    // Ten minor steps each way on a 400 x 400 frame: marks 0.8 * 400 / 20 * 2 = 32 px.
    QFETCH(QString, slope);
    QFETCH(double, angle);
    TestPlane t(0, 10, 0, 10, QRect(0, 0, 400, 400));
    // Axes and labels take some room from the rectangle. The first layout measures how much, the
    // second adds it, and the frame itself comes out 400 pixels wide and high.
    const int growX = 400 - (t.plane.screenRight() - t.plane.screenLeft());
    const int growY = 400 - (t.plane.screenBottom() - t.plane.screenTop());
    t.layout(QRect(0, 0, 400 + growX, 400 + growY));
    QCOMPARE(t.plane.screenRight() - t.plane.screenLeft(), 400);
    QCOMPARE(t.plane.screenBottom() - t.plane.screenTop(), 400);
    // The frame spans ten minor steps (and the room of the axis arrows) each way.
    QCOMPARE(int(t.plane.xAxis()->scaleMaximum() - t.plane.xAxis()->scaleMinimum()), 10);
    QCOMPARE(int(t.plane.yAxis()->scaleMaximum() - t.plane.yAxis()->scaleMinimum()), 10);

    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y'=0x+") + slope);
    QCOMPARE(f.functionKind(), 11);
    plotForView(f);
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    const QVector<KwRecordingDevice::Line> lines = curveLines(device);
    // Ten steps have eleven grid points, both ends included, in each direction.
    QCOMPARE(lines.size(), 11 * 11);
    for (const KwRecordingDevice::Line &l : lines) {
        QVERIFY2(qAbs(l.line.length() - 32.0) < 0.01, qPrintable(QString::number(l.line.length())));
        // The sign of dy is turned because screen y grows downwards. A mark has no direction, so
        // angles are folded by 180 degrees: 135 becomes -45. The half degree of slack keeps
        // vertical marks from being folded by rounding.
        double a = std::atan2(-l.line.dy(), l.line.dx()) * 180 / M_PI;
        if (a > 90.5)
            a -= 180;
        if (a < -90.5)
            a += 180;
        QVERIFY2(qAbs(qAbs(a) == 90 ? 90 : a) - qAbs(angle) < 0.1 || qAbs(a - angle) < 0.1, qPrintable(QString::number(a)));
        QCOMPARE(l.pen.color().alpha(), 150);
    }
    // Each mark is centred on its grid point.
    QCOMPARE(lines.first().line.center(), t.screen(0, 0));
}

void TstFunctionPaint::slopeMarksWithoutRoom()
{
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y'=x"));
    plotForView(f);
    // An axis shorter than its minor step leaves a count of 0: no marks.
    t.plane.yAxis()->setMinorStepValue(50);
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    QVERIFY(curveLines(device).isEmpty());
    // The step is put back first, so that the ratio of 0 is the only thing left that can suppress
    // the marks.
    t.plane.yAxis()->setMinorStepValue(1);
    f.options().setSlopeRatio(0);
    paintOn(device, f);
    QVERIFY(curveLines(device).isEmpty());
}

void TstFunctionPaint::tracedSolution()
{
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y'=0x+1"));
    plotForView(f);
    // The call returns the function kind, 11 for a slope field, and adds the traced curve as a
    // second segment behind the grid.
    QCOMPARE(f.traceSolutionCurve(1, 2), 11);
    QCOMPARE(f.segments().size(), 2);
    const KwFunctionSegment &traced = f.segments().at(1);
    QVERIFY(!traced.visible);
    QVERIFY(traced.samples.size() > 100 && traced.samples.size() <= 1600);
    // Euler steps on a constant slope stay on the line y = x + 1 through (1, 2); the
    // samples run from left to right with the start point in the middle.
    bool hasStart = false;
    for (size_t i = 0; i < traced.samples.size(); ++i) {
        const KwFunctionSample &s = traced.samples[i];
        QVERIFY(qAbs(s.y - (s.x + 1)) < 1e-9);
        if (i > 0)
            QVERIFY(s.x > traced.samples[i - 1].x);
        hasStart |= s.x == 1 && s.y == 2;
        QCOMPARE(s.defined, t.plane.containsPoint(s.x, s.y));
        QCOMPARE(s.breakBefore, !s.defined);
        QCOMPARE(s.dy, 0.0);
    }
    QVERIFY(hasStart);
    // The trace goes one sample past the rim on each side. Those outer samples are kept but
    // undefined, so the curve is drawn up to the last point inside.
    QVERIFY(!traced.samples.front().defined && !traced.samples.back().defined);
    // The field's grid stays the segment of program 0.
    f.selectProgram(0, true);
    QCOMPARE(f.currentSegment(), &f.segments()[0]);

    // Painted as a curve after the field, without exit arrows.
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    int onLine = 0;
    // The marks of the field fill most of a grid cell and are much longer than 5 pixels, so only
    // the short pieces of the traced curve are counted.
    for (const KwRecordingDevice::Line &l : curveLines(device))
        onLine += l.line.length() < 5 ? 1 : 0;
    QVERIFY(onLine > 100);
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Polygon), 0);

    // A start outside the view gives the start point alone.
    QCOMPARE(f.traceSolutionCurve(30, 2), 11);
    QCOMPARE(int(f.segments().last().samples.size()), 1);
    QVERIFY(!f.segments().last().samples.front().defined);

    KwFunction5 g(&t.plane);
    setUp(g, QStringLiteral("y=x"));
    plotForView(g);
    // For a function that is not a slope field the kind comes back, here 1, and no segment is
    // added.
    QCOMPARE(g.traceSolutionCurve(0, 0), 1);
    QCOMPARE(g.segments().size(), 1);
}

void TstFunctionPaint::tracedSolutionStops()
{
    TestPlane t;
    // The minor step of 1, divided by 10 and by 5, gives 0.02, the width of step used as the limit
    // below.
    const double h = 1.0 / 10 / 5;
    // dy/dx = x stays smooth: traced from (0, 0) until it leaves at y = 10.
    KwFunction5 smooth(&t.plane);
    setUp(smooth, QStringLiteral("y'=x"));
    plotForView(smooth);
    smooth.traceSolutionCurve(0, 0);
    const std::vector<KwFunctionSample> &s = smooth.segments().last().samples;
    // The solution through (0, 0) is x^2 / 2. It reaches 10 at x = -4.47 and x = 4.47, so both
    // ends of the trace lie above the view.
    QVERIFY(s.back().y > 10 && s.front().y > 10);
    QVERIFY(qAbs(s.back().x - std::sqrt(20.0)) < 0.2);

    // A slope that jumps from 0 to 100 at x = 1 (at least its own size, and above 6)
    // ends the trace at the first step past the jump.
    KwFunction5 jump(&t.plane);
    setUp(jump, QStringLiteral("y'=100gint(x)"));
    plotForView(jump);
    jump.traceSolutionCurve(0.5, 0);
    const std::vector<KwFunctionSample> &j = jump.segments().last().samples;
    QVERIFY(j.back().x >= 1.0 && j.back().x < 1.0 + h + 1e-9);
    // The step across the jump still uses the slope 0 from its left end. The trace stops before
    // the slope 100 is applied, so y has not moved.
    QCOMPARE(j.back().y, 0.0);
}

void TstFunctionPaint::pointListMarkers()
{
    TestPlane t;
    KwFunction5 f(&t.plane);
    // A point, a vector tip from it, a point joined to the tip, then a lone point.
    setUpSegment(f, 6, {{1, 1}, {4, 5}, {6, 5}, {8, 2}}, {0, 6, 1, 2});
    f.options().setPointStyle(3);
    f.options().setShowPointLines(true);
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    const QVector<KwRecordingDevice::Line> lines = curveLines(device);
    // Both ends must match within half a pixel and in this order; a line drawn the other way round
    // is not found.
    auto hasLine = [&](QPointF a, QPointF b, Qt::PenStyle style) {
        for (const KwRecordingDevice::Line &l : lines)
            if (QLineF(l.line.p1(), a).length() < 0.5 && QLineF(l.line.p2(), b).length() < 0.5 && l.pen.style() == style)
                return true;
        return false;
    };
    QVERIFY(hasLine(t.screen(1, 1), t.screen(4, 5), Qt::SolidLine)); // the vector
    QVERIFY(hasLine(t.screen(4, 5), t.screen(6, 5), Qt::SolidLine)); // the join
    QVERIFY(hasLine(t.screen(1, 1), t.screen(0, 1), Qt::DashLine));  // guides of the first point
    QVERIFY(hasLine(t.screen(1, 1), t.screen(1, 0), Qt::DashLine));
    // One arrow head at the tip, pointing away from (1, 1); marks at the three points.
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Polygon), 1);
    // The head is expected as the second shape, after the mark of the first point. If it is not a
    // polygon, the empty rectangle makes the next check fail.
    const QRectF head = device.shapes.at(1).kind == KwRecordingDevice::Shape::Polygon ? device.shapes.at(1).bounds
                                                                                      : QRectF();
    // The vector rises to the right, so a spot 2 pixels left of the tip and 2 below it lies inside
    // the head.
    QVERIFY(head.contains(t.screen(4, 5) + QPointF(-2, 2)));
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Ellipse), 3);
    // The lone point (8, 2) joins (6, 5) by a smooth curve, not by a straight line.
    QVERIFY(!hasLine(t.screen(6, 5), t.screen(8, 2), Qt::SolidLine));
    int between = 0;
    // Counts the pieces between the last two points. More than two of them means that the join was
    // broken up into a curve.
    for (const KwRecordingDevice::Line &l : lines)
        between += l.line.p1().x() > t.screen(6, 5).x() && l.line.p2().x() <= t.screen(8, 2).x() + 0.5 ? 1 : 0;
    QVERIFY(between > 2);

    // A polar list draws its guide as an arc from the x axis and a line from the origin.
    KwFunction5 p(&t.plane);
    // The sample holds plane coordinates even for a polar list: the point is drawn at (0, 3),
    // three units straight above the origin.
    setUpSegment(p, 7, {{0, 3}}, {0});
    p.options().setShowPointLines(true);
    device.clear();
    paintOn(device, p);
    bool radius = false;
    for (const KwRecordingDevice::Line &l : curveLines(device))
        radius |= l.line.p1() == t.screen(0, 0) && QLineF(l.line.p2(), t.screen(0, 3)).length() < 0.5;
    QVERIFY(radius);
    // The arc: a third of the distance round the origin, from the x axis up to the point.
    QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Path), 1);
    const double r = (t.screen(0, 0).y() - t.screen(0, 3).y()) / 3;
    for (const KwRecordingDevice::Shape &s : device.shapes) {
        if (s.kind != KwRecordingDevice::Shape::Path)
            continue;
        // The point is a quarter turn from the x axis, so the arc fills a square with side r above
        // and to the right of the origin.
        QVERIFY(s.bounds.left() >= t.screen(0, 0).x() - 1 && s.bounds.bottom() <= t.screen(0, 0).y() + 1);
        QVERIFY(qAbs(s.bounds.width() - r) < 1.5 && qAbs(s.bounds.height() - r) < 1.5);
        QCOMPARE(s.pen.style(), Qt::DashLine);
    }
}

void TstFunctionPaint::relationRuns()
{
    // Runs along y = 9 near the rim: ten points get no arrows, eleven get one at each end.
    TestPlane t;
    for (int count : {10, 11}) {
        KwFunction5 f(&t.plane);
        QVector<QPointF> points;
        // Ten points span x from -9 to -4.5, eleven reach -4; both runs are near the upper rim
        // along their whole length.
        for (int i = 0; i < count; ++i)
            points.append(QPointF(-9 + i * 0.5, 9));
        setUpSegment(f, 8, points);
        f.segments()[0].samples[0].breakBefore = true;
        KwRecordingDevice device(640, 640);
        paintOn(device, f);
        QCOMPARE(curveLines(device).size(), count - 1);
        QCOMPARE(shapesOf(device, KwRecordingDevice::Shape::Polygon), count == 11 ? 2 : 0);
    }
    // Two contours in one segment, each starting with a break: every point is drawn.
    KwFunction5 f(&t.plane);
    setUpSegment(f, 8, {{0, 0}, {1, 0}, {1, 1}, {3, 3}, {4, 3}});
    f.segments()[0].samples[0].breakBefore = true;
    f.segments()[0].samples[3].breakBefore = true;
    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    const QVector<KwRecordingDevice::Line> lines = curveLines(device);
    // Three points give two lines and two points give one. A fourth line would mean that the break
    // was ignored and (1, 1) joined to (3, 3).
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).line.p1(), t.screen(0, 0));
    QCOMPARE(lines.at(2).line, QLineF(t.screen(3, 3), t.screen(4, 3)));
}

void TstFunctionPaint::asymptoteMarks()
{
    TestPlane t;
    KwFunction5 f(&t.plane);
    setUp(f, QStringLiteral("y=1/(x-2)"));
    plotForView(f);
    bool vertical = false;
    // Type 27 is a vertical asymptote and was found by the plotting step. The horizontal one (28),
    // the oblique one (29) and the gap (16) are added by hand below, after plotting has filled the
    // list.
    for (const KwPointOfInterest &p : f.pointsOfInterest())
        vertical |= p.type == 27 && qAbs(p.position.x - 2) < 1e-6;
    QVERIFY(vertical);
    KwPointOfInterest horizontal;
    horizontal.type = 28;
    horizontal.position = KwVector(0, 0);
    KwPointOfInterest oblique;
    oblique.type = 29;
    // For an oblique asymptote the y of the position is the height at x = 0 and the parameter is
    // the slope.
    oblique.position = KwVector(0, 1);
    oblique.parameter = 0.5;
    KwPointOfInterest gap;
    gap.type = 16;
    // The gap lies on the curve: 1 / (-4 - 2) is -1/6.
    gap.position = KwVector(-4, -1.0 / 6);
    f.pointsOfInterest() << horizontal << oblique << gap;
    f.options().setHAsym(true);
    f.options().setPointDiscontinuitySize(3);

    KwRecordingDevice device(640, 640);
    paintOn(device, f);
    const double top = t.plane.screenTop();
    const double bottom = t.plane.screenBottom();
    const double left = t.plane.screenLeft();
    const double right = t.plane.screenRight();
    auto dashed = [&](QLineF wanted) {
        for (const KwRecordingDevice::Line &l : curveLines(device))
            if (l.pen.style() == Qt::DashLine && QLineF(l.line.p1(), wanted.p1()).length() < 0.5
                && QLineF(l.line.p2(), wanted.p2()).length() < 0.5 && qAbs(l.pen.widthF() - 96.0 / 72) < 1e-9)
                return true;
        return false;
    };
    const double x2 = t.screen(2, 0).x();
    QVERIFY(dashed(QLineF(x2, top, x2, bottom)));
    QVERIFY(dashed(QLineF(left, t.screen(0, 0).y(), right, t.screen(0, 0).y())));
    // y = x/2 + 1 from the left edge (-10, -4) to the right edge (10, 6).
    QVERIFY(dashed(QLineF(t.screen(-10, -4), t.screen(10, 6))));
    bool circle = false;
    // The size set above is 3 pixels and acts as a radius, so the white circle is 6 wide.
    for (const KwRecordingDevice::Shape &s : device.shapes)
        circle |= s.kind == KwRecordingDevice::Shape::Ellipse && QLineF(s.bounds.center(), t.screen(-4, -1.0 / 6)).length() < 0.5
                && s.bounds.width() == 6 && sameColour(s.brush.color(), Qt::white);
    QVERIFY(circle);

    // "VAsym" and "HAsym" off: no dashed lines.
    f.options().setVAsym(false);
    f.options().setHAsym(false);
    device.clear();
    paintOn(device, f);
    for (const KwRecordingDevice::Line &l : curveLines(device))
        QVERIFY(l.pen.style() != Qt::DashLine);
}

void TstFunctionPaint::sheet()
{
    // Six panels: y = f(x) with jumps, a polar rose, a parametric curve with direction
    // arrows, a relation, a slope field with a traced solution, and a vector diagram.
    const int side = 300;
    QImage image(3 * side, 2 * side, QImage::Format_ARGB32);
    // 3780 dots per metre are 96 to the inch, which fixes the pixel width of pens given in points
    // whatever the screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    const QColor colours[] = {QColor(20, 60, 220), QColor(200, 30, 30), QColor(0, 140, 60),
                              QColor(150, 40, 170), QColor(200, 120, 0), QColor(0, 130, 150)};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int panel = 0; panel < 6; ++panel) {
        const QRect rect(side * (panel % 3) + 10, side * (panel / 3) + 10, side - 20, side - 20);
        TestPlane t(-6, 6, -6, 6, rect);
        KwFunction5 f(&t.plane);
        switch (panel) {
        case 0:
            setUp(f, QStringLiteral("y=gint(x/2)+1"));
            break;
        case 1:
            setUp(f, QStringLiteral("r=5cos(2") + theta + QStringLiteral(")"));
            break;
        case 2:
            setUp(f, QStringLiteral("x=4sin(2t); y=5cos(3t)"));
            f.setDomainLow(0);
            f.setDomainHigh(2 * M_PI);
            f.options().setShowParameterDirection(true);
            break;
        case 3:
            setUpRelation(f, QStringLiteral("x^2/25+y^2/9"), QStringLiteral("1"));
            break;
        case 4:
            setUp(f, QStringLiteral("y'=x-y"));
            break;
        default:
            setUp(f, QStringLiteral("<3,4>+<1,-3>+<-5,-2>"));
            break;
        }
        // Replaces the pen that setUp gave the function, so each panel can be counted by its own
        // colour.
        f.options().setPen(KwPen(colours[panel]));
        f.options().pen().setPoints(1.5);
        plotForView(f);
        if (panel == 4) {
            // The traces come after plotForView and add their segments behind those of the field.
            f.traceSolutionCurve(-4, 3);
            f.traceSolutionCurve(-2, -5);
        }
        t.plane.drawBackground(&painter);
        QVector<KwGraphMark> marks;
        f.paint(&painter, marks, 255, f.options().pen().points(), 1.0, false);
        // The axes go over the curve and the marks over the axes, so that an open circle is not
        // crossed by an axis line.
        t.plane.drawAxes(&painter, false);
        for (const KwGraphMark &m : marks)
            m.paint(&painter, 1.0);
        if (panel == 0) {
            // gint(x/2) steps at the even numbers. The five from -4 to 4 lie well inside the view,
            // and each hands over a connector and two circles.
            QVERIFY(marks.size() >= 5 * 3);
        }
        if (panel == 2)
            QCOMPARE(marks.size(), 3);
        QVERIFY2(countColour(image, rect, colours[panel]) > 150, qPrintable(QString::number(panel)));
        // Nothing of the function's colour outside its own panel frame.
        const QRect outside = QRect(rect.right() + 12, rect.top(), 4, rect.height()) & image.rect();
        if (!outside.isEmpty())
            QCOMPARE(countColour(image, outside, colours[panel], 30), 0);
    }
    painter.end();
    // Saved before the comparison, so the picture can be looked at when the check below fails.
    KwTest::saveImage(image, QStringLiteral("function-paint-sheet"));
    QString why;
    QVERIFY2(KwTest::matchesGolden(image, QStringLiteral("function-paint-sheet"), &why), qPrintable(why));
}

KW_TEST_MAIN(TstFunctionPaint)
#include "tst_functionpaint.moc"
