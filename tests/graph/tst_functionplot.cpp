/*
 * Tests how a KwFunction5 turns calculator text into sampled curves on a KwPlane5, and how those
 * samples look when painted. A typical test lays out a TestPlane, gets a function from
 * preparedOn() or from hand-built programs, calls plot() and then examines the segments and their
 * samples. Domain limits and options changed between preparation and plot() take effect in that
 * plot(), so tests alter them there and plot again. The algebra backend is state shared by the
 * whole run: initTestCase() installs one that fails, which is why relations and most complex roots
 * are built by hand, and cleanupTestCase() installs the Mathomatic one. The last test draws four
 * kinds of curve into one image and counts coloured pixels.
 */
#include "kwtest.h"

#include "graph/algebra/kwalgebra.h"
#include "graph/algebra/kwalgebrabackend.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

// Built from the code point, so the polar texts do not depend on the encoding of the source file.
const QString theta(QChar(0x03B8));

// Every algebra request fails, so relations stay unsolved and no program is started.
class FailingBackend : public KwAlgebraBackend
{
public:
    QVector<KwAlgebraReply> runSession(const QStringList &commands) override
    {
        // One reply per command, so a caller that pairs replies with its commands by position
        // still finds a failed one for each.
        return QVector<KwAlgebraReply>(commands.size(), KwAlgebraReply{false, QString()});
    }
};

// A plane laid out on a 600 x 600 frame whose graph range is exactly the typed one.
struct TestPlane
{
    // Angle system 0 makes the tests work in degrees and 1 in radians.
    explicit TestPlane(double low = -10, double high = 10, int angleSystem = 1, double yLow = 0,
                       double yHigh = 0)
    {
        // Equal y limits, as in the defaults 0 and 0, mean that the y axis copies the x range.
        // TestPlane(-10, 10, 0) is therefore square, while TestPlane(-10, 10, 1, -10, 4) keeps its
        // own y range.
        if (yLow == yHigh) {
            yLow = low;
            yHigh = high;
        }
        options.setDefaults(0, QStringLiteral("Graph"));
        options.setAngleSystem(angleSystem);
        setAxis(options.xOpt(), low, high);
        setAxis(options.yOpt(), yLow, yHigh);
        // The image is only there to give the layout a painter. Its 640 pixels hold the 600 pixel
        // frame with 20 pixels to spare on each side, the same geometry that picture() draws on.
        QImage device(640, 640, QImage::Format_ARGB32);
        QPainter painter(&device);
        int rounds = 0;
        // A layout pass that returns true asks for another one. The counter stops after the fifth
        // pass, so a layout that never settles cannot hang the tests.
        while (plane.layoutWithOptions(QRect(20, 20, 600, 600), &options, &painter) && ++rounds < 5) {
        }
    }
    static void setAxis(KwOptionAxis5 &axis, double low, double high)
    {
        axis.setAutoMinor(false);
        // The false given to the minor step is read back and handed on to the major step, the
        // maximum and the minimum, so that the typed texts below decide the range.
        axis.setAutoMajor(axis.autoMinor());
        axis.setAutoMax(axis.autoMajor());
        axis.setAutoMin(axis.autoMax());
        axis.setMin(QString::number(low));
        axis.setMax(QString::number(high));
        axis.setMajor(QStringLiteral("5"));
        // The expected counts of points rest on this minor step: from -10 to 10 in steps of 1
        // there are 21 positions.
        axis.setMinor(QStringLiteral("1"));
        axis.setRestrictGraphToGrid(true);
    }
    // Declared before the plane and so destroyed after it, because the layout is given the address
    // of these options.
    KwOptionPlane5 options;
    KwPlane5 plane;
};

// Runs a text through the normal preparation. The function works with the plane and the constant
// set by address, so callers keep both alive for as long as they use the result.
KwFunction5 preparedOn(KwPlane5 &plane, const QString &text, KwConstantSet *constants = nullptr)
{
    KwFunction5 f(&plane);
    f.options().setEntered(text);
    // The constant set goes in before prepare(), so that preparation already has it.
    f.options().setConstantSet(constants);
    f.prepare(false);
    return f;
}

// A relation left = right built from calculator texts, as preparation leaves one that
// the algebra could not solve.
KwFunction5 relation(KwPlane5 &plane, const QString &left, const QString &right)
{
    KwFunction5 f(&plane);
    f.readExpression(left, f.program());
    f.readExpression(right, f.rightProgram());
    toPostfix(f.program(), false);
    toPostfix(f.rightProgram(), false);
    f.programs().append(f.rightProgram());
    // The kind is written by hand because prepare() is not run here; 8 is the kind that plots as a
    // relation.
    f.setFunctionKind(8);
    f.selectProgram(0);
    // Without this mark plot() would leave the segment list empty, as dispatchByKind() checks for
    // an unprepared function.
    f.setPrepared(true);
    return f;
}

// Programs of constant values, in the order the complex-root kinds keep them.
KwFunction5 complexRoots(KwPlane5 &plane, const QVector<double> &values)
{
    KwFunction5 f(&plane);
    for (double v : values) {
        KwExecArray p;
        p.appendItem(KwItem::Number, v);
        toPostfix(p, false);
        f.programs().append(p);
    }
    f.setFunctionKind(9);
    f.selectProgram(0);
    f.setPrepared(true);
    return f;
}

// Returns a reference into the function, not a copy. It shows later changes to the samples, such
// as those of toPlaneCoordinates(), but must not be used after another plot(), which builds the
// segments anew.
const std::vector<KwFunctionSample> &samplesOf(const KwFunction5 &f, int segment = 0)
{
    return f.segments().at(segment).samples;
}

// The strokes of a segment: runs of samples between breaks.
QVector<QVector<QPointF>> strokes(const std::vector<KwFunctionSample> &samples)
{
    QVector<QVector<QPointF>> result;
    for (const KwFunctionSample &s : samples) {
        // A sample with a break belongs to the new stroke, not to the old one. The first sample
        // opens a stroke even without a break, so last() is not called on an empty list. The
        // defined flag is not looked at here.
        if (s.breakBefore || result.isEmpty())
            result.append(QVector<QPointF>());
        result.last().append(QPointF(s.x, s.y));
    }
    return result;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share no members; what they do share is the backend inside
// KwAlgebra, so a test that swaps it has to put the failing one back.
class TstFunctionPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void planeRangeTexts();
    void abscissas_data();
    void abscissas();
    void dispatchByKind();
    void clippedRange_data();
    void clippedRange();
    void explicitRangeAndTrace();
    void jumpsOfFloor();
    void rangeEdgeSnapped();
    void polarSamples();
    void parametricSamples();
    void pointDelta();
    void circleContour();
    void relationEdges();
    void complexRoots_data();
    void complexRoots();
    void cubeRootsThroughAlgebra();
    void vectorDiagrams_data();
    void vectorDiagrams();
    void slopeField();
    void fuzzTypedTexts();
    void picture();
};

void TstFunctionPlot::initTestCase()
{
    KwAlgebra::instance().setBackend(std::make_unique<FailingBackend>());
}

void TstFunctionPlot::cleanupTestCase()
{
    KwAlgebra::instance().setBackend(std::make_unique<KwMathomaticBackend>());
}

// The y range differs from the x range, so a mix-up of the two axes would show in the texts.
void TstFunctionPlot::planeRangeTexts()
{
    TestPlane t(-5, 5, 1, -2, 8);
    QCOMPARE(t.plane.xMinimumText(), QStringLiteral("-5"));
    QCOMPARE(t.plane.xMaximumText(), QStringLiteral("5"));
    QCOMPARE(t.plane.xMinorText(), QStringLiteral("1"));
    QCOMPARE(t.plane.yMinimumText(), QStringLiteral("-2"));
    QCOMPARE(t.plane.yMaximumText(), QStringLiteral("8"));
    QCOMPARE(t.plane.yMinorText(), QStringLiteral("1"));
}

void TstFunctionPlot::abscissas_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("asPoints");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");

    // The requested -100 .. 100 is cut to the axis, and 20 / 500 gives steps of 0.04; both ends
    // count, hence 501 samples.
    QTest::newRow("whole axis") << -100.0 << 100.0 << false << 501 << -10.0 << 10.0;
    // The steps are 5 / 500 = 0.01 here. The start would be 0 itself and is moved on by a tenth of
    // a step to 0.001.
    QTest::newRow("domain across 0") << 0.0 << 5.0 << false << 501 << 0.001 << 5.0;
    // The 501st step falls a rounding short of the end, which is added as well.
    QTest::newRow("domain inside") << 2.0 << 9.0 << false << 502 << 2.0 << 9.0;
    QTest::newRow("as points") << -100.0 << 100.0 << true << 21 << -10.0 << 10.0;
    // An interval wholly beyond the axis does not give an empty list: five samples remain, crowded
    // into the last 4e-8 before the upper end.
    QTest::newRow("outside the axis") << 20.0 << 30.0 << false << 5 << 10 - 4e-8 << 10.0;
}

void TstFunctionPlot::abscissas()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, asPoints);
    QFETCH(int, count);
    QFETCH(double, first);
    QFETCH(double, last);
    TestPlane t;
    // The expected numbers hold only for a graph range of exactly -10 .. 10, so the layout is
    // checked before anything is sampled.
    QCOMPARE(t.plane.xGraphMinimum(), -10.0);
    QCOMPARE(t.plane.xAxis()->graphMaximum(), 10.0);
    KwFunction5 f(&t.plane);
    f.options().setPlotAsPoints(asPoints);
    std::vector<KwFunctionSample> samples;
    f.makeAbscissas(samples, a, b, false, false);
    QCOMPARE(int(samples.size()), count);
    QVERIFY(qAbs(samples.front().x - first) < 1e-9);
    QCOMPARE(samples.back().x, last);
    for (size_t i = 1; i < samples.size(); ++i)
        QVERIFY(samples[i].x > samples[i - 1].x);
    for (const KwFunctionSample &s : samples) {
        // makeAbscissas() only places the arguments. Values, slopes and flags are still in their
        // initial state and are filled in by the later evaluation.
        QCOMPARE(s.y, 0.0);
        QVERIFY(!s.defined && !s.breakBefore && s.dy == 0.0);
    }
    if (QByteArray(QTest::currentDataTag()) == "whole axis") {
        // 0 itself is moved on by a tenth of the step of 0.04.
        QVERIFY(qAbs(samples[249].x + 0.04) < 1e-9);
        // The shift carries on to the samples after it: index 499 stands at 9.964, not 9.96. The
        // last sample is nevertheless on 10 itself.
        QVERIFY(qAbs(samples[250].x - 0.004) < 1e-9);
        QVERIFY(qAbs(samples[251].x - 0.044) < 1e-9);
        QVERIFY(qAbs(samples[499].x - 9.964) < 1e-9);
    }
    // Plotted as points, 0 is kept where it is, because a point is expected on each whole number.
    if (asPoints)
        QVERIFY(std::any_of(samples.begin(), samples.end(), [](const KwFunctionSample &s) { return s.x == 0.0; }));
}

void TstFunctionPlot::dispatchByKind()
{
    TestPlane t;
    // The sign for plus or minus splits the text into two programs, x + 1 and x - 1, and each of
    // them gets a segment of its own.
    KwFunction5 branches = preparedOn(t.plane, QStringLiteral("y=x") + QChar(0x00B1) + QStringLiteral("1"));
    QCOMPARE(branches.programs().size(), 2);
    branches.plot(false);
    QCOMPARE(branches.segments().size(), 2);
    // plot() goes through both programs but leaves the first program and the first segment
    // selected.
    QCOMPARE(branches.currentProgramIndex(), 0);
    QVERIFY(branches.currentSegment() == &branches.segments()[0]);
    QCOMPARE(branches.segments()[1].programIndex, 1);
    // The first sample is x = -10 with the value -11. That lies below the view, yet the value is
    // still stored.
    QCOMPARE(samplesOf(branches, 1).front().y, samplesOf(branches, 1).front().x - 1);

    // A parametric pair also has two programs, but they are the two coordinates of one curve and
    // so share one segment.
    KwFunction5 pair = preparedOn(t.plane, QStringLiteral("x=cos(t); y=sin(t)"));
    QCOMPARE(pair.functionKind(), 5);
    QCOMPARE(pair.programs().size(), 2);
    pair.plot(false);
    QCOMPARE(pair.segments().size(), 1);

    KwFunction5 unknown = preparedOn(t.plane, QStringLiteral("y=x"));
    // The kind is overwritten after a successful preparation, so the empty result can only come
    // from the kind and not from a missing preparation.
    unknown.setFunctionKind(19);
    unknown.plot(false);
    QVERIFY(unknown.segments().isEmpty());

    KwFunction5 unprepared(&t.plane);
    unprepared.plot(false);
    QVERIFY(unprepared.segments().isEmpty());
    QVERIFY(!unprepared.currentSegment());

    // Plotting again starts afresh.
    branches.plot(false);
    QCOMPARE(branches.segments().size(), 2);
}

// The end codes expected here are 1 where the view cuts the domain off or the value there lies
// outside it, and 6 at the other ends. For y=x^2 on [0,5) the value at 5 is 25, above the view's
// 10, so the high end gets 1 although 5 itself is in view.
void TstFunctionPlot::clippedRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<double>("plotLow");
    QTest::addColumn<double>("plotHigh");
    QTest::addColumn<int>("lowEnd");
    QTest::addColumn<int>("highEnd");

    QTest::newRow("cut by the view") << "y=x" << "[-100,5]" << -10.0 << 5.0 << 1 << 6;
    QTest::newRow("value beyond the view") << "y=x^2" << "[0,5)" << 0.0 << 5.0 << 6 << 1;
    // An interval of a single point is widened by 0.01, so that there is still a stretch to plot.
    QTest::newRow("one point") << "y=x" << "[3,3]" << 3.0 << 3.01 << 6 << 6;
    QTest::newRow("solved for x") << "x=y" << "[-3,20]" << -3.0 << 10.0 << 6 << 1;
}

void TstFunctionPlot::clippedRange()
{
    QFETCH(QString, text);
    QFETCH(QString, interval);
    QFETCH(double, plotLow);
    QFETCH(double, plotHigh);
    QFETCH(int, lowEnd);
    QFETCH(int, highEnd);
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, text);
    KwParameterRange range;
    // parameterRange() has to come first: it also leaves the interval in the function, and
    // clipParameterRange(), which takes no arguments, works from there.
    f.parameterRange(range, interval);
    f.clipParameterRange();
    QCOMPARE(f.plotLow(), plotLow);
    QVERIFY(qAbs(f.plotHigh() - plotHigh) < 1e-12);
    QCOMPARE(f.domainLowEnd(), lowEnd);
    QCOMPARE(f.domainHighEnd(), highEnd);

    // A variable shown up to its dot ends the domain there.
    KwConstantSet constants;
    // The variable has to be the argument of the function: y for x=y, x for the other rows.
    KwVariable *variable = constants.variable(text.startsWith(QLatin1Char('x')) ? QStringLiteral("y") : QStringLiteral("x"));
    variable->setValueText(QStringLiteral("1/2"));
    variable->setDisplayMode(KwVariable::UpToDot);
    f.options().setConstantSet(&constants);
    // Clipping again replaces the high end found above. The number becomes 0.5 while the text
    // stays 1/2 as typed, and the end code becomes 0.
    f.clipParameterRange();
    QCOMPARE(f.domainHigh(), 0.5);
    QCOMPARE(f.domainHighText(), QStringLiteral("1/2"));
    QCOMPARE(f.domainHighEnd(), 0);
}

void TstFunctionPlot::explicitRangeAndTrace()
{
    TestPlane t;
    KwConstantSet constants;
    constants.variable(QStringLiteral("x"))->setValueText(QStringLiteral("2"));
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=1/x"), &constants);
    QCOMPARE(f.functionKind(), 1);
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    QCOMPARE(int(s.size()), 501);
    // Beyond the y range near the pole the samples are not drawn, and the curve
    // resumes as a second piece.
    const QVector<QVector<QPointF>> drawn = [&s]() {
        QVector<QVector<QPointF>> runs;
        bool open = false;
        for (const KwFunctionSample &sample : s) {
            // An undefined sample ends the run and is itself left out. strokes() would not do
            // here, as it splits on breaks alone and keeps undefined samples.
            if (!sample.defined) {
                open = false;
                continue;
            }
            if (!open)
                runs.append(QVector<QPointF>());
            open = true;
            runs.last().append(QPointF(sample.x, sample.y));
        }
        return runs;
    }();
    // 1/x stays within 10 only for x at least 0.1 away from 0, so the undefined samples form one
    // gap around the pole.
    QCOMPARE(drawn.size(), 2);
    QVERIFY(drawn[0].last().x() < 0 && drawn[1].first().x() > 0);
    for (const KwFunctionSample &sample : s) {
        QCOMPARE(sample.defined, qAbs(sample.y) <= 10.0);
        // The first sample after the gap carries no break of its own. Whoever draws the curve must
        // therefore test both flags, as picture() does.
        QCOMPARE(sample.breakBefore, !sample.defined);
    }
    // The slope is the difference to the previous sample. The first sample has none before it and
    // takes over the slope of the second.
    QCOMPARE(s[0].dy, s[1].dy);
    QVERIFY(qAbs(s[10].dy - (s[10].y - s[9].y) / (s[10].x - s[9].x)) < 1e-12);
    // The trace point is evaluated from the value of the variable x, not picked from the samples:
    // right of 0 these stand at 1.964 and 2.004, not at 2.
    QCOMPARE(f.traceValue().x, 2.0);
    QCOMPARE(f.traceValue().y, 0.5);
    QCOMPARE(f.tracePoint(), t.plane.toScreen(2.0, 0.5).toQPointF());

    // x = f(y): the argument runs along the y axis and the value is tested on the x axis.
    KwFunction5 g = preparedOn(t.plane, QStringLiteral("x=y^2"));
    QCOMPARE(g.functionKind(), 2);
    g.plot(false);
    // A sample keeps the argument in x and the value in y even when the function is solved for x.
    // Argument 3 gives x = 3 and y = 9, which belongs at the plane point (9, 3).
    for (const KwFunctionSample &sample : samplesOf(g)) {
        QVERIFY(qAbs(sample.y - sample.x * sample.x) < 1e-9);
        QCOMPARE(sample.defined, sample.y <= 10.0);
    }
}

void TstFunctionPlot::jumpsOfFloor()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=gint(x)"));
    QCOMPARE(f.functionKind(), 1);
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    const double spacing = 0.04;
    int jumps = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        // Only the right-hand sample of a pair around a jump is marked as refined, so s[i - 1] is
        // its partner on the left.
        if (!s[i].refined)
            continue;
        ++jumps;
        QVERIFY(s[i].breakBefore);
        // The pair stands on either side of a whole number, a hundredth of the spacing apart.
        const double n = std::floor(s[i].x + 1e-12);
        // The tolerance of 1e-12 lets a sample that is a rounding short of the whole number count
        // as standing on it. At n = 3 the pair has the values 2 and 3.
        QVERIFY2(s[i - 1].x < n + 1e-12 && s[i].x >= n - 1e-12,
                 qPrintable(QStringLiteral("%1 %2").arg(s[i - 1].x, 0, 'g', 12).arg(s[i].x, 0, 'g', 12)));
        // (Around 0 the spacing is 0.044: the sample on 0 moved on by a tenth of a step.)
        QVERIFY(s[i].x - s[i - 1].x < 1.1 * spacing / 100 * 1.01);
        QCOMPARE(s[i - 1].y, n - 1);
        QCOMPARE(s[i].y, n);
    }
    // The whole numbers -9 .. 9 inside the view, and not 0, where the sample moved off 0
    // already sits beside the jump.
    QVERIFY2(jumps >= 18, qPrintable(QString::number(jumps)));
    for (const KwFunctionSample &sample : s)
        QVERIFY(sample.defined);

    // A continuous curve gets no jump.
    KwFunction5 g = preparedOn(t.plane, QStringLiteral("y=x^3/50"));
    // At its steepest, at x = 10, this curve climbs 6 * 0.04 = 0.24 per step, well short of the 1
    // of a floor step. It also leaves the view near |x| = 7.9, which must not count as a jump
    // either.
    g.plot(false);
    for (const KwFunctionSample &sample : samplesOf(g))
        QVERIFY(!sample.refined);
}

void TstFunctionPlot::rangeEdgeSnapped()
{
    // With the y range ending at 4, the parabola leaves the view at x = -2 and x = 2, which are
    // the two changes counted below.
    TestPlane t(-10, 10, 1, -10, 4);
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x^2"));
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    const double spacing = 0.04;
    int changes = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i].defined == s[i - 1].defined)
            continue;
        ++changes;
        // Whichever of the two samples is defined must have been moved close to the edge. Left on
        // the plain spacing, the last one inside on the right would stand at 1.964, because the
        // samples after 0 are shifted by 0.004.
        const KwFunctionSample &inside = s[i].defined ? s[i] : s[i - 1];
        QVERIFY2(qAbs(qAbs(inside.x) - 2.0) <= spacing / 100 + 1e-12, qPrintable(QString::number(inside.x, 'g', 12)));
        QVERIFY(inside.y <= 4.0);
    }
    QCOMPARE(changes, 2);
    // Moving samples to the edge must not alter the recorded step.
    QVERIFY(qAbs(f.sampleStep() - spacing) < 1e-9);
}

void TstFunctionPlot::polarSamples()
{
    TestPlane degrees(-10, 10, 0);
    KwFunction5 f = preparedOn(degrees.plane, QStringLiteral("r=2"));
    QCOMPARE(f.functionKind(), 3);
    // Without a typed domain, a polar curve in degrees runs up to a full turn.
    QCOMPARE(f.domainHigh(), 360.0);
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    // Index 1599 is the full turn, and the samples go on past 360 to index 1602, so that the end
    // of a closed curve overlaps its start.
    QCOMPARE(int(s.size()), 1603);
    QVERIFY(qAbs(s[1599].x - 360.0) < 1e-9);
    QVERIFY(s[1602].x > 360.0);
    for (const KwFunctionSample &sample : s)
        QVERIFY(sample.defined);
    // The angle is read before the conversion, because toPlaneCoordinates() overwrites the samples
    // that s refers to. It takes no arguments and works on the selected segment, hence
    // selectSegment() first.
    const double angle = s[400].x;
    f.selectSegment(0);
    f.toPlaneCoordinates();
    QVERIFY(qAbs(s[400].x - 2 * std::cos(angle * M_PI / 180)) < 1e-9);
    QVERIFY(qAbs(s[400].y - 2 * std::sin(angle * M_PI / 180)) < 1e-9);

    // A negative radius is drawn through the origin unless negative radii are refused.
    KwFunction5 negative = preparedOn(degrees.plane, QStringLiteral("r=-1"));
    negative.plot(false);
    QVERIFY(samplesOf(negative)[100].defined);
    // The option is read while plotting, so the same prepared function can be plotted again with
    // the other rule.
    negative.options().setUkPolar(true);
    negative.plot(false);
    for (const KwFunctionSample &sample : samplesOf(negative))
        QVERIFY(!sample.defined && sample.breakBefore);

    // theta = f(r): the argument is the radius.
    KwFunction5 spiral = preparedOn(degrees.plane, theta + QStringLiteral("=30r"));
    QCOMPARE(spiral.functionKind(), 4);
    spiral.setDomainLow(-2);
    spiral.setDomainHigh(2);
    spiral.options().setUkPolar(true);
    spiral.plot(false);
    // For this kind x holds the radius and y the angle: radius 2 gives 60 degrees. With negative
    // radii refused, only the half of the domain from 0 upwards is drawn.
    for (const KwFunctionSample &sample : samplesOf(spiral)) {
        QVERIFY(qAbs(sample.y - 30 * sample.x) < 1e-9);
        QCOMPARE(sample.defined, sample.x >= 0);
    }
}

void TstFunctionPlot::parametricSamples()
{
    TestPlane t;
    KwConstantSet constants;
    constants.variable(QStringLiteral("t"))->setValueText(QStringLiteral("0"));
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("x=3cos(t); y=2sin(t)"), &constants);
    QCOMPARE(f.functionKind(), 5);
    f.setDomainLow(0);
    f.setDomainHigh(2 * M_PI);
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    // 1600 steps around the curve need 1601 samples, and three more run on beyond the end.
    QCOMPARE(int(s.size()), 1604);
    for (const KwFunctionSample &sample : s) {
        // Both coordinates are taken by the curve, so the parameter itself is kept in markerValue.
        // The plane uses radians, which lets it be compared with std::cos directly.
        QVERIFY(qAbs(sample.x - 3 * std::cos(sample.markerValue)) < 1e-9);
        QVERIFY(qAbs(sample.y - 2 * std::sin(sample.markerValue)) < 1e-9);
        QVERIFY(sample.defined && !sample.breakBefore);
    }
    // The last three overlap the start of the closed curve.
    QVERIFY(qAbs(s[1600].x - s[0].x) < 1e-9 && qAbs(s[1600].y - s[0].y) < 1e-9);
    QVERIFY(qAbs(s[1603].markerValue - 2 * M_PI * 1603 / 1600) < 1e-9);
    QCOMPARE(f.traceValue().x, 3.0);
    // QCOMPARE on doubles is relative and would demand an exact 0 here, so a value that may carry
    // a rounding error gets an absolute tolerance.
    QVERIFY(qAbs(f.traceValue().y) < 1e-12);
    QCOMPARE(f.currentProgramIndex(), 0);
}

void TstFunctionPlot::pointDelta()
{
    TestPlane degrees(-10, 10, 0);
    KwFunction5 f = preparedOn(degrees.plane, QStringLiteral("r=1"));
    f.options().setPlotAsPoints(true);
    f.options().setPointDelta(QStringLiteral("0.5"));
    // With a spacing of 0.5 the start 0.2 is moved to the multiple 0. From 0 to 3 that makes 7
    // points; the 11 expected below hold four more.
    f.setDomainLow(0.2);
    f.setDomainHigh(3);
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    QCOMPARE(int(s.size()), 11);
    QCOMPARE(s[0].x, 0.0);
    QCOMPARE(s[3].x, 1.5);

    // A spacing that reads as nothing is 1; constants are put into the text.
    KwConstantSet constants;
    double start = 2.4;
    // Both arguments are changed by the call: start is aligned and step receives the spacing,
    // whatever it held before.
    double step = 0;
    f.options().setPointDelta(QStringLiteral("0"));
    f.alignToPointDelta(start, step);
    QCOMPARE(step, 1.0);
    QCOMPARE(start, 2.0);
    constants.constant(0)->setValue(QStringLiteral("0.25"));
    f.options().setConstantSet(&constants);
    // The constant a is 0.25, so the text reads as -0.25 and the sign is dropped. The start 1.1
    // then goes to 4 * 0.25 = 1.
    f.options().setPointDelta(QStringLiteral("-a"));
    start = 1.1;
    f.alignToPointDelta(start, step);
    QCOMPARE(step, 0.25);
    QCOMPARE(start, 1.0);
}

void TstFunctionPlot::circleContour()
{
    TestPlane t;
    KwFunction5 f = relation(t.plane, QStringLiteral("x^2+y^2"), QStringLiteral("25"));
    f.plot(false);
    // The grid is working storage of plot() and must be gone once the contour has been traced.
    QVERIFY(!f.relationGrid());
    QCOMPARE(f.segments().size(), 1);
    const QVector<QVector<QPointF>> runs = strokes(samplesOf(f));
    QVERIFY(!runs.isEmpty());
    const QVector<QPointF> &contour = runs.first();
    // About 4 x 75 crossed cells, each entered once.
    QVERIFY2(contour.size() > 250 && contour.size() < 400, qPrintable(QString::number(contour.size())));
    QCOMPARE(contour.last(), contour.first());
    // The relation grid has 150 cells along each axis, so a cell is about 0.133 wide and the
    // circle's diameter of 10 spans 75 of them.
    const double cell = 20.0 / 150;
    for (int i = 0; i < contour.size(); ++i) {
        // The limit is about 0.004, far finer than a cell, so a crossing has to be located along
        // the cell's edge and not merely put on one of its corners.
        QVERIFY(qAbs(std::hypot(contour[i].x(), contour[i].y()) - 5) < cell / 32);
        // A line from one entry to the next stays within a cell, whose diagonal is about 1.41 cell
        // widths.
        if (i > 0)
            QVERIFY(QLineF(contour[i - 1], contour[i]).length() < 1.5 * cell);
    }
    // The last exit lands on the first entry, which closes the contour once more;
    // every other point is a cell's own.
    QCOMPARE(contour.at(contour.size() - 2), contour.first());
    for (int i = 1; i < contour.size() - 2; ++i)
        QVERIFY(contour.indexOf(contour[i], i + 1) < 0);
    // The second pass from the start cell finds the cell's own piece only.
    for (int i = 1; i < runs.size(); ++i)
        QVERIFY(runs[i].size() <= 2);
}

void TstFunctionPlot::relationEdges()
{
    // Through a pole the sign changes but the values are far apart: no line on x = 0.
    TestPlane t;
    KwFunction5 f = relation(t.plane, QStringLiteral("1/x"), QStringLiteral("y"));
    f.plot(false);
    const QVector<QVector<QPointF>> runs = strokes(samplesOf(f));
    QVERIFY(!runs.isEmpty());
    for (const QVector<QPointF> &run : runs) {
        // Both ends of a line must lie on the same side of x = 0, or the line would cross the
        // pole.
        for (int i = 1; i < run.size(); ++i)
            QVERIFY((run[i - 1].x() > 0) == (run[i].x() > 0));
        for (const QPointF &p : run)
            QVERIFY(qAbs(p.x() * p.y() - 1) < 0.1);
    }

    // The circle has radius 100 while the corners of the view are about 14 from the origin, so no
    // cell is crossed. The segment still exists, but without samples.
    KwFunction5 far = relation(t.plane, QStringLiteral("x^2+y^2"), QStringLiteral("10000"));
    far.plot(false);
    QCOMPARE(far.segments().size(), 1);
    QVERIFY(samplesOf(far).empty());

    // A domain inside the view: the grid covers only its part.
    KwFunction5 cut = relation(t.plane, QStringLiteral("x^2+y^2"), QStringLiteral("25"));
    cut.setDomainLow(1);
    cut.plot(false);
    QVERIFY(!samplesOf(cut).empty());
    double leftmost = 10;
    for (const KwFunctionSample &s : samplesOf(cut))
        leftmost = qMin(leftmost, s.x);
    // The circle meets x = 1 at about y = 4.9 and y = -4.9, so the contour must begin right at the
    // cut and not a cell or more inside it.
    QVERIFY(leftmost >= 1.0 && leftmost < 1.1);

    // A record destroyed while its grid exists takes the grid with it.
    KwFunction5 *owner = new KwFunction5(relation(t.plane, QStringLiteral("x"), QStringLiteral("y")));
    QVERIFY(!owner->relationGrid());
    delete owner;
}

// The five values are the degree, the real and imaginary part of the number under the root, and
// the real and imaginary part added to each root. The expected roots are listed by rising angle,
// starting from the principal one, and the test compares them in that order.
void TstFunctionPlot::complexRoots_data()
{
    QTest::addColumn<QVector<double>>("programs");
    QTest::addColumn<QVector<QPointF>>("roots");
    const double h = std::sqrt(3.0);
    QTest::newRow("cube roots of 8") << QVector<double>{3, 8, 0, 0, 0}
                                     << QVector<QPointF>{{2, 0}, {-1, h}, {-1, -h}};
    // Degree 1 leaves the number as it is: (3, -2) plus (1, 1) gives (4, -1).
    QTest::newRow("degree 1") << QVector<double>{1, 3, -2, 1, 1} << QVector<QPointF>{{4, -1}};
    // Both roots of 0 are the same point, and the duplicate is kept.
    QTest::newRow("square roots of 0") << QVector<double>{2, 0, 0, 1, 2} << QVector<QPointF>{{1, 2}, {1, 2}};
    QTest::newRow("square roots of -4") << QVector<double>{2, -4, 0, 0, 0} << QVector<QPointF>{{0, 2}, {0, -2}};
    // Degree 2.5 puts the roots 360 / 2.5 = 144 degrees apart. The angles 0, 144 and 288 fit into
    // one turn and 432 does not, so there are three.
    QTest::newRow("fractional degree") << QVector<double>{2.5, 1, 0, 0, 0}
                                       << QVector<QPointF>{{1, 0}, {std::cos(2 * M_PI / 2.5), std::sin(2 * M_PI / 2.5)},
                                                           {std::cos(4 * M_PI / 2.5), std::sin(4 * M_PI / 2.5)}};
    QTest::newRow("degree 0") << QVector<double>{0, 1, 0, 0, 0} << QVector<QPointF>{};
}

void TstFunctionPlot::complexRoots()
{
    QFETCH(QVector<double>, programs);
    QFETCH(QVector<QPointF>, roots);
    TestPlane t;
    // The leading colons are needed because inside this class the plain name finds the test slot
    // and not the helper function.
    KwFunction5 f = ::complexRoots(t.plane, programs);
    f.plot(false);
    // Each of the five programs gets a segment, but the roots are all read from the first.
    QCOMPARE(f.segments().size(), 5);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    QCOMPARE(int(s.size()), roots.size());
    for (int i = 0; i < roots.size(); ++i) {
        QVERIFY2(qAbs(s[size_t(i)].x - roots[i].x()) < 1e-8 && qAbs(s[size_t(i)].y - roots[i].y()) < 1e-8,
                 qPrintable(QStringLiteral("%1 %2").arg(s[size_t(i)].x).arg(s[size_t(i)].y)));
        // Roots are not flagged as defined although their positions are valid, so code that draws
        // them cannot filter on that flag the way curve drawing does.
        QVERIFY(!s[size_t(i)].defined && s[size_t(i)].dy == 0.0);
    }
}

void TstFunctionPlot::cubeRootsThroughAlgebra()
{
    // The skip leaves the function before the backend is swapped, so the failing one stays in
    // place for the tests that follow.
    if (QStandardPaths::findExecutable(QStringLiteral("mathomatic")).isEmpty())
        QSKIP("the mathomatic program is not installed");
    KwAlgebra::instance().setBackend(std::make_unique<KwMathomaticBackend>());
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("z^3=8"));
    // Only the preparation needs the real program. The failing backend goes back before the first
    // check, because a failed QCOMPARE returns at once and would otherwise leave the real one
    // installed.
    KwAlgebra::instance().setBackend(std::make_unique<FailingBackend>());
    QCOMPARE(f.functionKind(), 9);
    QCOMPARE(f.programs().size(), 5);
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    QCOMPARE(int(s.size()), 3);
    for (int k = 0; k < 3; ++k) {
        QVERIFY(qAbs(s[size_t(k)].x - 2 * std::cos(k * 2 * M_PI / 3)) < 1e-6);
        QVERIFY(qAbs(s[size_t(k)].y - 2 * std::sin(k * 2 * M_PI / 3)) < 1e-6);
    }
}

// Vectors are chained tip to tail, so a row expects running sums: <3,4>+<1,2> ends at (4, 6).
// Points are not added up. In the row of points the marker follows the sign in front: none or
// minus gives 0, plus gives 1 and the tilde gives 2.
void TstFunctionPlot::vectorDiagrams_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QVector<int>>("markers");

    QTest::newRow("vector plus vector") << "<3,4>+<1,2>" << 1 << QVector<QPointF>{{3, 4}, {4, 6}} << QVector<int>{6, 6};
    QTest::newRow("vector minus vector") << "<3,4>-<1,2>" << 1 << QVector<QPointF>{{3, 4}, {2, 2}} << QVector<int>{6, 6};
    QTest::newRow("scaled term") << "<1,1>+2<1,0>" << 1 << QVector<QPointF>{{1, 1}, {3, 1}} << QVector<int>{6, 6};
    QTest::newRow("points") << "(1,2)+(3,4)~(5,6)-(7,8)" << 1
                            << QVector<QPointF>{{1, 2}, {3, 4}, {5, 6}, {7, 8}} << QVector<int>{0, 1, 2, 0};
    QTest::newRow("polar in degrees") << "p<2,90>" << 0 << QVector<QPointF>{{0, 2}} << QVector<int>{6};
}

void TstFunctionPlot::vectorDiagrams()
{
    QFETCH(QString, text);
    QFETCH(int, angleSystem);
    QFETCH(QVector<QPointF>, points);
    QFETCH(QVector<int>, markers);
    TestPlane t(-10, 10, angleSystem);
    KwFunction5 f = preparedOn(t.plane, text);
    QVERIFY(f.isPrepared());
    // Kind 7 is the polar vector. It can be told from the angle system only because the polar row
    // is the one row in degrees, so a new row with another combination needs its own expected
    // kind.
    QCOMPARE(f.functionKind(), angleSystem == 0 ? 7 : 6);
    f.plot(false);
    QCOMPARE(f.segments().size(), 1);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    QCOMPARE(int(s.size()), points.size());
    for (int i = 0; i < points.size(); ++i) {
        QVERIFY2(qAbs(s[size_t(i)].x - points[i].x()) < 1e-9 && qAbs(s[size_t(i)].y - points[i].y()) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2").arg(s[size_t(i)].x).arg(s[size_t(i)].y)));
        QCOMPARE(int(s[size_t(i)].marker), markers[i]);
    }
}

void TstFunctionPlot::slopeField()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y'=x"));
    QCOMPARE(f.functionKind(), 11);
    f.plot(false);
    const std::vector<KwFunctionSample> &s = samplesOf(f);
    QCOMPARE(int(s.size()), 21 * 21);
    for (size_t i = 0; i < s.size(); ++i) {
        // The field is stored row by row with x running fastest, starting at the lower left corner
        // (-10, -10).
        QCOMPARE(s[i].x, -10.0 + int(i % 21));
        QCOMPARE(s[i].y, -10.0 + int(i / 21));
        QCOMPARE(s[i].dy, s[i].x);
    }
    // A ratio of 2 halves the spacing to 0.5, which gives 41 positions along each axis. From here
    // on the samples are fetched again, because s refers to the segments of the earlier plot.
    f.options().setSlopeRatio(2);
    f.plot(false);
    QCOMPARE(int(samplesOf(f).size()), 41 * 41);
    // A ratio of 0 gives an empty field, though its segment is still there.
    f.options().setSlopeRatio(0);
    f.plot(false);
    QVERIFY(samplesOf(f).empty());

    // Both variables reach the program.
    KwFunction5 g = preparedOn(t.plane, QStringLiteral("y'=x*y"));
    g.plot(false);
    // Index 21 * 3 + 4 is row 3, column 4, the point (-6, -7), where the slope is 42. Since x and
    // y differ there, leaving one out or using one twice would show.
    QCOMPARE(samplesOf(g)[size_t(21 * 3 + 4)].dy, (-10.0 + 4) * (-10.0 + 3));
}

void TstFunctionPlot::fuzzTypedTexts()
{
    // Random typed texts are prepared and plotted: no crash, no grid left behind, and
    // no segment beyond what its kind may hold.
    const QStringList pieces = {"x", "y", "t", "r", "z", "a", "2", "0.5", "+", "-", "*", "/", "^", "=",
                                "<", ">", "(", ")", "[", "]", "<", ">", ",", ";", "p", "sin(", "gint(",
                                QString(QChar(0x00B1)), theta, "y'", "1/x", "x^2+y^2"};
    TestPlane t;
    KwConstantSet constants;
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(2718);
    for (int round = 0; round < 300; ++round) {
        QString text;
        // The upper bound is exclusive, so a text has 1 to 9 pieces.
        const int n = random.bounded(1, 10);
        for (int i = 0; i < n; ++i)
            text += pieces.at(random.bounded(pieces.size()));
        KwFunction5 f = preparedOn(t.plane, text, &constants);
        f.options().setPlotAsPoints(random.bounded(4) == 0);
        f.plot(false);
        QVERIFY(!f.relationGrid());
        for (const KwFunctionSegment &segment : qAsConst(f.segments())) {
            // A relation may hold up to four samples for each of its 150 x 150 cells, which is
            // 90000. The bound of 1764 for the other kinds leaves room for the 1604 samples of a
            // parametric curve.
            const int limit = f.functionKind() == 8 ? 150 * 150 * 4 : 21 * 21 * 4;
            QVERIFY2(int(segment.samples.size()) <= qMax(limit, 1604), qPrintable(text));
        }
        // Adding segments can move the list in memory, so the current segment is checked to lie
        // inside the list as it stands now.
        if (f.currentSegment())
            QVERIFY(f.currentSegment() >= f.segments().constData()
                    && f.currentSegment() < f.segments().constData() + f.segments().size());
    }
}

void TstFunctionPlot::picture()
{
    TestPlane t;
    // The image has the size the plane was laid out for, so toScreen() gives pixel positions in it
    // directly.
    QImage image(640, 640, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    t.plane.drawBackground(&painter);
    t.plane.drawAxes(&painter, false);
    auto drawCurve = [&](KwFunction5 &f, const QColor &colour, bool polar) {
        f.plot(false);
        painter.setPen(QPen(colour, 2));
        for (int i = 0; i < f.segments().size(); ++i) {
            // toPlaneCoordinates() converts the selected segment only, so each segment is selected
            // before its samples are read.
            f.selectSegment(i);
            if (polar)
                f.toPlaneCoordinates();
            QPolygonF run;
            for (const KwFunctionSample &s : f.segments()[i].samples) {
                // A gap or a break finishes the run collected so far. The sample itself, if it is
                // defined, then starts the next run, and a run of a single point is not drawn.
                if ((!s.defined || s.breakBefore) && run.size() > 1)
                    painter.drawPolyline(run);
                if (!s.defined || s.breakBefore)
                    run.clear();
                if (s.defined)
                    run << t.plane.toScreen(s.x, s.y).toQPointF();
            }
            // The last run has no gap behind it to trigger the drawing, so it is drawn here.
            if (run.size() > 1)
                painter.drawPolyline(run);
        }
    };
    KwFunction5 floorCurve = preparedOn(t.plane, QStringLiteral("y=gint(x/2)+6"));
    drawCurve(floorCurve, Qt::blue, false);
    KwFunction5 rose = preparedOn(t.plane, QStringLiteral("r=4cos(3") + theta + QStringLiteral(")"));
    drawCurve(rose, Qt::red, true);
    KwFunction5 lissajous = preparedOn(t.plane, QStringLiteral("x=8sin(3t); y=-6+2sin(2t)"));
    lissajous.setDomainLow(0);
    lissajous.setDomainHigh(2 * M_PI);
    drawCurve(lissajous, Qt::darkGreen, false);
    KwFunction5 circle = relation(t.plane, QStringLiteral("(x-6)^2+(y+1)^2"), QStringLiteral("9"));
    drawCurve(circle, Qt::magenta, false);
    // Painting is finished before the image is saved and its pixels are read.
    painter.end();
    KwTest::saveImage(image, QStringLiteral("function-plot"));

    auto countColour = [&image](const QRect &box, QRgb wanted) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const QColor w(wanted);
                // Allowing 60 per channel counts pixels slightly blended by antialiasing. The
                // curve colours, the white ground and black differ from one another by more than
                // that in at least one channel, so they are not confused.
                if (qAbs(c.red() - w.red()) < 60 && qAbs(c.green() - w.green()) < 60 && qAbs(c.blue() - w.blue()) < 60)
                    ++n;
            }
        return n;
    };
    auto screenBox = [&t](double x0, double y0, double x1, double y1) {
        // The arguments are the lower left and upper right corner in plane units. Screen y grows
        // downwards, so the top left of the box is (x0, y1).
        return QRectF(t.plane.toScreen(x0, y1).toQPointF(), t.plane.toScreen(x1, y0).toQPointF()).toRect();
    };
    // The steps of the floor curve lie at y = 1 .. 10 and are flat between jumps.
    QVERIFY(countColour(screenBox(-9.5, 0.8, -8.5, 1.2), QColor(Qt::blue).rgb()) > 20);
    // For x from -9.5 to -8.5 the curve is gint(-4.75 .. -4.25) + 6 = 1, so the strip just above
    // that step must stay free of ink.
    QCOMPARE(countColour(screenBox(-9.5, 1.3, -8.5, 1.7), QColor(Qt::blue).rgb()), 0);
    // The rose reaches radius 4 along the x axis and stays inside it.
    QVERIFY(countColour(screenBox(3.6, -0.3, 4.2, 0.3), QColor(Qt::red).rgb()) > 5);
    QCOMPARE(countColour(screenBox(4.4, -0.5, 6.0, 0.5), QColor(Qt::red).rgb()), 0);
    // The Lissajous curve spans x = -8 .. 8 below the rose.
    QVERIFY(countColour(screenBox(-8.3, -8.2, -7.6, -3.8), QColor(Qt::darkGreen).rgb()) > 5);
    QVERIFY(countColour(screenBox(7.6, -8.2, 8.3, -3.8), QColor(Qt::darkGreen).rgb()) > 5);
    // The circle of radius 3 about (6, -1): ink on its rim, none at its centre.
    QVERIFY(countColour(screenBox(8.7, -1.3, 9.3, -0.7), QColor(Qt::magenta).rgb()) > 5);
    QCOMPARE(countColour(screenBox(5.5, -1.5, 6.5, -0.5), QColor(Qt::magenta).rgb()), 0);
}

// The moc output is included after the class because a class with Q_OBJECT that is defined in a
// source file needs its generated code in the same translation unit.
KW_TEST_MAIN(TstFunctionPlot)
#include "tst_functionplot.moc"
