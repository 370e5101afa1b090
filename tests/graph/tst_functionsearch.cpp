/*
 * Checks the numeric searches of KwFunction5 and the KwQuadratic fit against results worked out by
 * hand. Each function test lays out a TestPlane, prepares a formula on it, then either hands the
 * function its own list of points and refines one, or plots first and lets findPointsOfInterest
 * build the list from the samples. The searches change that list in place, and the outcome is read
 * back from a point's type number, position and parameter. The algebra singleton is given a
 * failing backend before the first test and keeps it for the whole run. The plane is passed to
 * functions by pointer, so each test declares it before them and it is destroyed last.
 */
#include "kwtest.h"

#include "graph/algebra/kwalgebra.h"
#include "graph/algebra/kwalgebrabackend.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwquadratic.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Answers a session with one failed, empty reply per command. The reply count still equals the
// command count, so code that pairs replies with commands by index stays in step while learning
// that every command failed.
class FailingBackend : public KwAlgebraBackend
{
public:
    QVector<KwAlgebraReply> runSession(const QStringList &commands) override
    {
        return QVector<KwAlgebraReply>(commands.size(), KwAlgebraReply{false, QString()});
    }
};

// A plane laid out on a 600 x 600 frame showing -10 ... 10 both ways.
struct TestPlane
{
    // Layout is repeated for as long as it returns true, with a ceiling of five calls so that a
    // layout that never settles cannot hang the tests. The painter is declared after its image and
    // so is destroyed before it, as Qt requires.
    TestPlane()
    {
        options.setDefaults(0, QStringLiteral("Graph"));
        options.setAngleSystem(1);
        setAxis(options.xOpt());
        setAxis(options.yOpt());
        QImage device(640, 640, QImage::Format_ARGB32);
        QPainter painter(&device);
        int rounds = 0;
        while (plane.layoutWithOptions(QRect(20, 20, 600, 600), &options, &painter) && ++rounds < 5) {
        }
    }
    // Fixes an axis by hand. Each automatic flag is set from the one before it, so the single
    // false given to the minor flag is passed on to major, max and min. Limits and spacings are
    // given as text, like typed entries. With 20 units across 600 pixels, one unit is about 30
    // pixels, which the click distances in the later tests rely on.
    static void setAxis(KwOptionAxis5 &axis)
    {
        axis.setAutoMinor(false);
        axis.setAutoMajor(axis.autoMinor());
        axis.setAutoMax(axis.autoMajor());
        axis.setAutoMin(axis.autoMax());
        axis.setMin(QStringLiteral("-10"));
        axis.setMax(QStringLiteral("10"));
        axis.setMajor(QStringLiteral("5"));
        axis.setMinor(QStringLiteral("1"));
        axis.setRestrictGraphToGrid(true);
    }
    // Declared before the plane because the plane's layout receives its address; members are
    // destroyed in reverse order, so the options outlive the plane.
    KwOptionPlane5 options;
    KwPlane5 plane;
};

// Builds a function ready for evaluation: the text must be entered before prepare can read it, and
// program 0 is selected last because calls such as slope(x) name no program. Success is not
// checked here, so a test that depends on it checks isPrepared itself. The plane must outlive the
// returned function.
KwFunction5 preparedOn(KwPlane5 &plane, const QString &text)
{
    KwFunction5 f(&plane);
    f.options().setEntered(text);
    f.prepare(false);
    f.selectProgram(0);
    return f;
}

// Makes a bare entry for a function's point list. Only type and position are set; tests that need
// a bracket, a screen point or the done mark add them afterwards.
KwPointOfInterest candidate(int kind, double x, double y = 0)
{
    KwPointOfInterest p;
    p.type = kind;
    p.position = KwVector(x, y);
    return p;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills the
// table for the test of the same name, which then runs once per row and reads its row with QFETCH.
class TstFunctionSearch : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test. The singleton takes ownership of the backend, so it stays in
    // force for every test after it.
    void initTestCase() { KwAlgebra::instance().setBackend(std::make_unique<FailingBackend>()); }
    void asymptotes();
    void intersections_data();
    void intersections();
    void slopeTargets();
    void slopeRow_data();
    void slopeRow();
    void rootsAndValues();
    void solveNear_data();
    void solveNear();
    void quadratic();
    void snapping();
    void pickingNear();
    void curvePoints();
    void asymptotePoints_data();
    void asymptotePoints();
    void verticalAsymptotesOnTheCurve_data();
    void verticalAsymptotesOnTheCurve();
    void pointKinds();
    void nearestPoint();
    void tableDefaults_data();
    void tableDefaults();
    void probes();
};

// Type 15 is the undecided candidate that classifyAsymptotes resolves: 1/x grows without bound at
// 0 and becomes 27, while a gap with a finite limit becomes 16.
void TstFunctionSearch::asymptotes()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=1/x"));
    QVERIFY(f.isPrepared());
    f.setPointsOfInterest({candidate(15, 0)});
    f.classifyAsymptotes();
    QCOMPARE(f.pointsOfInterest()[0].type, 27);

    KwFunction5 g = preparedOn(t.plane, QStringLiteral("y=(x^2-1)/(x-1)"));
    g.setPointsOfInterest({candidate(15, 1), candidate(3, 1)});
    g.classifyAsymptotes();
    QCOMPARE(g.pointsOfInterest()[0].type, 16);
    // The limit is written into the position: away from 1 the quotient equals x + 1, so y becomes
    // 2 although the formula has no value there.
    QVERIFY(std::fabs(g.pointsOfInterest()[0].position.y - 2.0) < 1e-4);
    QCOMPARE(g.pointsOfInterest()[1].type, 3); // other kinds are left alone
}

// x0 and y0 are the starting point, x and y the expected crossing. The start decides which of
// several crossings is found: 2.5 leads to 3 and -0.8 to -1 on the same pair of curves.
void TstFunctionSearch::intersections_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // x² = 2x + 3 at x = 3 and x = -1.
    QTest::newRow("parabola, right") << "y=x^2" << "y=2x+3" << 2.5 << 9.0 << 3.0 << 9.0;
    QTest::newRow("parabola, left") << "y=x^2" << "y=2x+3" << -0.8 << 0.5 << -1.0 << 1.0;
    // cos x = x at 0.7390851332.
    QTest::newRow("cosine") << "y=cos(x)" << "y=x" << 0.5 << 0.5 << 0.7390851332 << 0.7390851332;
    // x = 200 lies more than 100 from the start: the y is undefined.
    QTest::newRow("far") << "y=x" << "y=200" << 0.0 << 0.0 << 200.0 << emptyValue;
    // Parallel lines never meet.
    QTest::newRow("parallel") << "y=x" << "y=x+1" << 0.0 << 0.0 << kwAbsentValue << kwAbsentValue;
}

void TstFunctionSearch::intersections()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, x0);
    QFETCH(double, y0);
    QFETCH(double, x);
    QFETCH(double, y);
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, first);
    KwFunction5 g = preparedOn(t.plane, second);
    const KwVector r = f.intersectionNear(g, x0, y0);
    // The markers for undefined results are compared by subtraction like ordinary numbers. This
    // works only while they are finite, since a NaN or an infinity would fail the comparison even
    // when both sides agree.
    QVERIFY2(std::fabs(r.x - x) < 1e-6, qPrintable(QString::number(r.x, 'g', 12)));
    QVERIFY2(std::fabs(r.y - y) < 1e-6, qPrintable(QString::number(r.y, 'g', 12)));
}

void TstFunctionSearch::slopeTargets()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x^2"));
    // The three steps belong together as h, 2h and h squared: 0.001, 0.002 and 0.000001. Changing
    // one without the others would make the difference quotients inconsistent.
    f.setDiffStep(0.001);
    f.setDiffStep2(0.002);
    f.setDiffStepSquared(0.000001);
    f.setPointsOfInterest({candidate(3, 0.3)});
    // Moves point 0 to where the slope equals the second argument, then sets its type by the shape
    // found there: 7 for a minimum, 6 for a maximum.
    f.refineToSlope(0, 0.0);
    QCOMPARE(f.pointsOfInterest()[0].type, 7);
    QVERIFY(std::fabs(f.pointsOfInterest()[0].position.x) < 1e-4);

    // -x² + 4x has its maximum at (2, 4).
    KwFunction5 h = preparedOn(t.plane, QStringLiteral("y=-x^2+4x"));
    h.setDiffStep(0.001);
    h.setDiffStep2(0.002);
    h.setDiffStepSquared(0.000001);
    h.setPointsOfInterest({candidate(3, 1.6)});
    h.refineToSlope(0, 0.0);
    QCOMPARE(h.pointsOfInterest()[0].type, 6);
    QVERIFY(std::fabs(h.pointsOfInterest()[0].position.x - 2) < 1e-4);
    QVERIFY(std::fabs(h.pointsOfInterest()[0].position.y - 4) < 1e-6);

    // x³ has a flat inflection at 0: second difference target 0, found at 0 itself (a
    // forward difference would place it one difference step early).
    KwFunction5 c = preparedOn(t.plane, QStringLiteral("y=x^3"));
    c.setDiffStep(0.001);
    c.setDiffStep2(0.002);
    c.setDiffStepSquared(0.000001);
    c.setPointsOfInterest({candidate(3, 0.2)});
    c.refineToSecondDifference(0, 0.0);
    QCOMPARE(c.pointsOfInterest()[0].type, 4);
    // The tolerance is what tells the two differences apart. For x³ the forward form f(x+2h) -
    // 2f(x+h) + f(x) equals 6h²(x+h), which is zero at x = -h = -0.001, a thousand times further
    // off than the 1e-6 allowed.
    QVERIFY2(std::fabs(c.pointsOfInterest()[0].position.x) < 1e-6,
             qPrintable(QString::number(c.pointsOfInterest()[0].position.x, 'g', 12)));
}

// The formulas cover smooth curves, poles, steps and arguments outside the domain, so that a
// shortcut taken for a whole row cannot differ from the single evaluation in any of these cases.
void TstFunctionSearch::slopeRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("polynomial") << QStringLiteral("y=x^3/20-2x");
    QTest::newRow("trigonometry") << QStringLiteral("y=3cos(x/2)+tan(x)");
    QTest::newRow("undefined left of zero") << QStringLiteral("y=sqrt(x)+ln(x)");
    QTest::newRow("pole") << QStringLiteral("y=1/(x-2)");
    QTest::newRow("steps") << QStringLiteral("y=gint(x)");
}

// The row of slopes is slope() at each argument to the bit, undefined values included.
void TstFunctionSearch::slopeRow()
{
    QFETCH(QString, text);
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, text);
    QVERIFY(f.isPrepared());
    // 601 arguments from -10 to 10 in steps of 1/30, then 0 and 2 once more. The two extra ones
    // break the ascending order and repeat earlier values, so the row may not rely on sorted or
    // distinct input; 2 is also the pole of one of the formulas.
    std::vector<double> x;
    for (int i = -300; i <= 300; ++i)
        x.push_back(i / 30.0);
    x.push_back(0.0);
    x.push_back(2.0);
    std::vector<double> row(x.size());
    f.slopeRow(x.data(), row.data(), int(x.size()));
    for (size_t i = 0; i < x.size(); ++i) {
        const double one = f.slope(x[i]);
        // Bytes are compared because == would reject two identical NaNs and would accept 0.0 in
        // place of -0.0.
        QVERIFY2(std::memcmp(&one, &row[i], sizeof one) == 0,
                 qPrintable(QStringLiteral("x %1: %2 apart from %3").arg(x[i]).arg(row[i]).arg(one)));
    }
}

void TstFunctionSearch::rootsAndValues()
{
    TestPlane t;
    // x² - 2 has its root at sqrt 2 inside the bracket 1 ... 2.
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x^2-2"));
    KwPointOfInterest root = candidate(2, 1.5);
    // The extra point is used here as an interval, not a place on the plane: its x and y are the
    // left and right ends of the bracket. x² - 2 is -1 at 1 and 2 at 2, so the sign changes
    // inside.
    root.extraPoint1 = KwVector(1, 2);
    f.setPointsOfInterest({root});
    f.refineRoot(0);
    QVERIFY(std::fabs(f.pointsOfInterest()[0].position.x - std::sqrt(2.0)) < 2e-6);
    // A root marked done stays where it is.
    root.done = true;
    f.setPointsOfInterest({root});
    f.refineRoot(0);
    QCOMPARE(f.pointsOfInterest()[0].position.x, 1.5);

    // x³ = 10 at 2.15443469; started from 2.15 the move is within the drift bound.
    KwFunction5 c = preparedOn(t.plane, QStringLiteral("y=x^3"));
    // The x range is 20 wide, so the drift bound is 0.005 * 20 = 0.1. The move from 2.15 is about
    // 0.0044 and the point keeps type 3; from 0.5 it would be about 1.65, and the point is turned
    // into type 5.
    c.setPointsOfInterest({candidate(3, 2.15)});
    c.refineToValue(0, 10.0);
    QCOMPARE(c.pointsOfInterest()[0].type, 3);
    QVERIFY(std::fabs(c.pointsOfInterest()[0].position.x - 2.15443469) < 1e-7);
    // Started from 0.5 the answer lies further than 0.005 of the x range (0.1).
    c.setPointsOfInterest({candidate(3, 0.5)});
    c.refineToValue(0, 10.0);
    QCOMPARE(c.pointsOfInterest()[0].type, 5);
    // x² never reaches -1.
    KwFunction5 s = preparedOn(t.plane, QStringLiteral("y=x^2"));
    s.setPointsOfInterest({candidate(3, 1)});
    // A value that is never reached ends in the same type 5 as one that lies too far away, so the
    // type alone does not tell the two apart.
    s.refineToValue(0, -1.0);
    QCOMPARE(s.pointsOfInterest()[0].type, 5);
}

// a is the starting argument and v the value wanted: 2x + 1 = 5 gives 2.
void TstFunctionSearch::solveNear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("expected");
    QTest::newRow("line") << "y=2x+1" << 0.0 << 5.0 << 2.0;
    QTest::newRow("no solution") << "y=x^2" << 1.0 << -1.0 << kwAbsentValue;
    // x = 2 does solve x² = 4, yet the search from 1 is expected to give up. kwAbsentValue
    // therefore means that no solution was found, not that none exists.
    QTest::newRow("halvings too coarse") << "y=x^2" << 1.0 << 4.0 << kwAbsentValue;
}

void TstFunctionSearch::solveNear()
{
    QFETCH(QString, text);
    QFETCH(double, a);
    QFETCH(double, v);
    QFETCH(double, expected);
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, text);
    const double r = f.solveNear(a, v);
    QVERIFY2(std::fabs(r - expected) < 1e-7, qPrintable(QString::number(r, 'g', 14)));
}

void TstFunctionSearch::quadratic()
{
    // The arguments are three pairs of t and value, here (0, 0), (1, 1) and (2, 4), which lie on
    // t².
    const KwQuadratic q = KwQuadratic::throughPoints(0, 0, 1, 1, 2, 4);
    QCOMPARE(q.a, 1.0);
    QCOMPARE(q.b, 0.0);
    QCOMPARE(q.c, 0.0);
    // 2t² - 3t + 5 through t = -1, 2, 3.
    const KwQuadratic r = KwQuadratic::throughPoints(-1, 10, 2, 7, 3, 14);
    QVERIFY(std::fabs(r.a - 2) < 1e-12 && std::fabs(r.b + 3) < 1e-12 && std::fabs(r.c - 5) < 1e-12);
    QVERIFY(std::fabs(r.valueAt(4) - 25) < 1e-12);
    // Two points share t = 1 with different values, so no parabola passes through them. The answer
    // is all zero coefficients instead of a division by zero.
    const KwQuadratic z = KwQuadratic::throughPoints(1, 0, 1, 5, 2, 4);
    QCOMPARE(z.a, 0.0);
    QCOMPARE(z.b, 0.0);
    QCOMPARE(z.c, 0.0);
}

void TstFunctionSearch::snapping()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x^2"));
    // The segment is filled by hand instead of by plot, so the samples lie exactly on the whole
    // numbers and snapped results can be compared for equality.
    KwFunctionSegment &seg = f.newSegment();
    for (int i = -3; i <= 3; ++i) {
        KwFunctionSample s;
        s.x = i;
        s.y = i * i;
        s.dy = 2 * i;
        s.d2y = 2;
        seg.samples.push_back(s);
    }
    KwVector p(1.2, 1.1);
    // The second argument is the segment index and the third picks the curve: 0 takes y from the
    // sample, 1 takes its dy. From 1.2 the nearest sample is x = 1 with y = 1; from 2.9 it is x =
    // 3, where dy = 6.
    f.snapToSegment(p, 0, 0);
    QCOMPARE(p.x, 1.0);
    QCOMPARE(p.y, 1.0);
    p = KwVector(2.9, 5.0);
    f.snapToSegment(p, 0, 1);
    QCOMPARE(p.x, 3.0);
    QCOMPARE(p.y, 6.0);
    p = KwVector(2.9, 5.0);
    // Only segment 0 exists. An index past the end leaves the point as it was and leaves no
    // current segment.
    f.snapToSegment(p, 4, 0);
    QCOMPARE(p.x, 2.9);
    QVERIFY(!f.currentSegment());

    f.setPointsOfInterest({candidate(6, 1, 1), candidate(7, 2, 2), candidate(6, 5, 5)});
    p = KwVector(4, 4);
    // Only points of the requested kind compete: from (4, 4) the kind 6 points are (1, 1) and (5,
    // 5), and the nearer one wins. With no point of the kind, as for 12 below, the input is
    // unchanged.
    f.nearestPointOfInterest(p, 6, 0);
    QCOMPARE(p.x, 5.0);
    p = KwVector(4, 4);
    f.nearestPointOfInterest(p, 12, 0);
    QCOMPARE(p.x, 4.0);
    // A point placed on y = f(x) follows the program at its own x; the parameter given
    // is for the parametric and polar kinds.
    p = KwVector(1.5, 0);
    // Evaluates 1.5² = 2.25. Had the given parameter 0.75 been used, y would be 0.5625.
    f.nearestPointOfInterest(p, 24, 0.75);
    QCOMPARE(p.x, 1.5);
    QCOMPARE(p.y, 2.25);
}

void TstFunctionSearch::pickingNear()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x"));
    // Places points directly in screen coordinates, since picking compares those and not the world
    // position. The 9 in fn is a marker that picking must replace with the function number passed
    // to it.
    auto at = [](int kind, double sx, double sy) {
        KwPointOfInterest p;
        p.type = kind;
        p.screenPoint = QPointF(sx, sy);
        p.fn = 9;
        return p;
    };
    f.setPointsOfInterest({at(6, 100, 100), at(5, 300, 300), at(27, 500, 50)});
    QVector<KwPointOfInterest> found;
    // Distances are compared squared. Two pixels off both ways is 4 + 4 = 8 and is picked; one
    // more pixel down makes 4 + 9 = 13 and is not.
    f.pointsOfInterestNear(QPointF(102, 102), found, 3);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].fn, 3);
    // Hits are appended to the list, so it has to be emptied before a fresh count.
    found.clear();
    f.pointsOfInterestNear(QPointF(102, 103), found, 3);
    QVERIFY(found.isEmpty());
    f.pointsOfInterestNear(QPointF(300, 300), found, 3); // kind 5 is never picked
    QVERIFY(found.isEmpty());
    // For kind 27 only the horizontal distance counts: 2 pixels from x = 500 is a hit even though
    // the click is 850 pixels below the stored point.
    f.pointsOfInterestNear(QPointF(502, 900), found, 3); // anywhere on the asymptote
    QCOMPARE(found.size(), 1);

    // Slope marks: the limit is 100 / slopeRatio.
    f.setPointsOfInterest({at(30, 100, 100)});
    // A higher ratio makes slope marks harder to hit: 100 / 2 allows a squared distance of 50,
    // while 100 / 20 allows only 5.
    f.options().setSlopeRatio(2);
    found.clear();
    f.pointsOfInterestNear(QPointF(105, 104), found, 0); // 41 < 50
    QCOMPARE(found.size(), 1);
    f.options().setSlopeRatio(20);
    found.clear();
    f.pointsOfInterestNear(QPointF(102, 102), found, 0); // 8 > 5
    QVERIFY(found.isEmpty());

    // Oblique asymptote y = x: a click on its screen line is picked.
    KwPointOfInterest oblique = at(29, 0, 0);
    // For an oblique asymptote the parameter holds the slope and position.y the height at x = 0,
    // so the line is rebuilt from the two and the stored screen point plays no part.
    oblique.parameter = 1;
    f.setPointsOfInterest({oblique});
    const KwVector onLine = t.plane.toScreen(KwVector(3, 3));
    f.pointsOfInterestNear(QPointF(onLine.x + 1, onLine.y), found, 0);
    QCOMPARE(found.size(), 1);

    // A full list yields nothing; a result list stops at 200.
    f.setPointsOfInterest(QVector<KwPointOfInterest>(2000, at(6, 100, 100)));
    found.clear();
    f.pointsOfInterestNear(QPointF(100, 100), found, 0);
    QVERIFY(found.isEmpty());
    f.setPointsOfInterest(QVector<KwPointOfInterest>(300, at(6, 100, 100)));
    f.pointsOfInterestNear(QPointF(100, 100), found, 0);
    QCOMPARE(found.size(), 200);
}

// Counts the points of a kind and copies the first one if asked. Without a match the target is not
// written, so a variable used for several calls keeps the point from the earlier one; check the
// count before using it.
static int countKind(const KwFunction5 &f, int kind, KwPointOfInterest *found = nullptr)
{
    int n = 0;
    for (const KwPointOfInterest &p : f.pointsOfInterest()) {
        if (p.type == kind) {
            if (found && n == 0)
                *found = p;
            ++n;
        }
    }
    return n;
}

void TstFunctionSearch::curvePoints()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x^2-4"));
    f.plot(false);
    // Must follow plot, because the search walks the samples that the plot leaves behind.
    f.findPointsOfInterest();
    KwPointOfInterest p;
    QCOMPARE(countKind(f, 1, &p), 1);
    QCOMPARE(p.position.y, -4.0);
    QVector<double> roots;
    for (const KwPointOfInterest &q : f.pointsOfInterest()) {
        if (q.type == 2)
            roots.append(q.position.x);
    }
    QCOMPARE(roots.size(), 2);
    QVERIFY(std::fabs(roots[0] + 2) < 1e-8 && std::fabs(roots[1] - 2) < 1e-8);
    QCOMPARE(countKind(f, 7, &p), 1); // the horizontal point refined to a minimum
    QVERIFY(std::fabs(p.position.x) < 1e-4);
    QVERIFY(std::fabs(p.position.y + 4) < 1e-6);
    // An id equals the point's index in the final list, so it has to hold after all points have
    // been added and refined.
    for (int i = 0; i < f.pointsOfInterest().size(); ++i)
        QCOMPARE(f.pointsOfInterest()[i].id, i);

    // A separate step fills in the screen points from the world positions, as picking needs them.
    // The first entry is at (0, -4).
    f.placePointsOfInterest();
    const KwVector s = t.plane.toScreen(KwVector(0, -4));
    QCOMPARE(f.pointsOfInterest()[0].screenPoint, QPointF(s.x, s.y));

    // Shown as points: one per drawn sample and no intercepts.
    KwFunction5 dots = preparedOn(t.plane, QStringLiteral("y=x"));
    // Set before plot and search so that both see it. Every drawn sample then becomes a point of
    // type 13.
    dots.options().setPlotAsPoints(true);
    dots.plot(false);
    dots.findPointsOfInterest();
    QVERIFY(countKind(dots, 13) > 5);
    QCOMPARE(countKind(dots, 1), 0);

    // A 3-D plot finds nothing.
    KwFunction5 space = preparedOn(t.plane, QStringLiteral("y=1/x"));
    space.plot(true);
    QCOMPARE(countKind(space, 15) + countKind(space, 27), 0);
}

// y is the height of the asymptote at x = 0 and parameter its slope: 2 + 1/x approaches y = 2 with
// slope 0, x + 1/x approaches y = x with slope 1. A straight line must not be reported as its own
// asymptote, so its count is 0 and its last two columns are not compared.
void TstFunctionSearch::asymptotePoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("parameter");
    QTest::newRow("horizontal") << "y=2+1/x" << 28 << 1 << 2.0 << 0.0;
    QTest::newRow("oblique") << "y=x+1/x" << 29 << 1 << 0.0 << 1.0;
    QTest::newRow("line") << "y=2x+1" << 29 << 0 << 0.0 << 0.0;
}

void TstFunctionSearch::asymptotePoints()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(double, y);
    QFETCH(double, parameter);
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, text);
    f.options().setHAsym(true);
    f.plot(false);
    f.findPointsOfInterest();
    KwPointOfInterest p;
    QCOMPARE(countKind(f, kind, &p), count);
    if (count) {
        QVERIFY(std::fabs(p.position.y - y) < 1e-3);
        QVERIFY(std::fabs(p.parameter - parameter) < 1e-3);
    }
}

void TstFunctionSearch::verticalAsymptotesOnTheCurve_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::newRow("pole at the origin") << "y=1/x" << 0.0;
    QTest::newRow("pole off the origin") << "y=1/(x-1)" << 1.0;
    QTest::newRow("two branches") << QStringLiteral("y=±(2+1/(x-1))") << 1.0;
    QTest::newRow("edge of a logarithm") << "y=ln(x+4)" << -4.0;
}

// The vertical asymptotes the walk over the samples finds are refined inside the break
// they were found in: each lies at the pole or the edge of the domain.
void TstFunctionSearch::verticalAsymptotesOnTheCurve()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, text);
    f.plot(false);
    f.findPointsOfInterest();
    // At least one, not exactly one: with ± both branches have the pole at x = 1 and may each
    // report it. The loop then holds every reported asymptote to the right place.
    QVERIFY(countKind(f, 27) >= 1);
    for (const KwPointOfInterest &p : f.pointsOfInterest()) {
        if (p.type == 27)
            QVERIFY2(std::fabs(p.position.x - x) < 1e-3, qPrintable(QString::number(p.position.x, 'g', 17)));
    }
}

void TstFunctionSearch::pointKinds()
{
    TestPlane t;
    // 1/x breaks at 0 and gets one vertical asymptote there.
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=1/x"));
    f.plot(false);
    f.findPointsOfInterest();
    KwPointOfInterest p;
    QVERIFY(countKind(f, 27, &p) >= 1);
    QVERIFY(std::fabs(p.position.x) < 0.1);
    // The second argument is the distance kept free: an asymptote 0.05 away lies within 0.1 and
    // blocks, one 0.5 away does not.
    QVERIFY(!f.noAsymptoteNear(p.position.x + 0.05, 0.1));
    QVERIFY(f.noAsymptoteNear(p.position.x + 0.5, 0.1));

    // The list stops at 2000.
    f.setPointsOfInterest(QVector<KwPointOfInterest>(1999));
    // The first point takes the last free place, index and id 1999. The second is dropped without
    // an error.
    f.addPointOfInterest(3, KwVector(1, 1));
    f.addPointOfInterest(3, KwVector(2, 2));
    QCOMPARE(f.pointsOfInterest().size(), 2000);
    QCOMPARE(f.pointsOfInterest().last().id, 1999);
}

void TstFunctionSearch::nearestPoint()
{
    TestPlane t;
    auto screenOf = [&](double x, double y) {
        const KwVector v = t.plane.toScreen(KwVector(x, y));
        return QPointF(v.x, v.y);
    };
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x^2"));
    f.plot(false);
    KwVector world;
    QPointF screen;
    int segment = -5;
    double parameter = 0;
    // Screen y grows downwards, so the click is 2 pixels above the curve and still hits. The
    // outputs describe the curve's point, not the click. The odd starting value of segment shows
    // that both a hit and a miss write it: an index here, -1 for the click 3 pixels off both ways.
    QVERIFY(f.nearestPoint(screenOf(1, 1) + QPointF(0, -2), world, screen, segment, parameter));
    QCOMPARE(world.x, 1.0);
    QCOMPARE(world.y, 1.0);
    QCOMPARE(parameter, 1.0);
    QCOMPARE(segment, 0);
    QCOMPARE(screen, screenOf(1, 1));
    QVERIFY(!f.nearestPoint(screenOf(1, 1) + QPointF(3, 3), world, screen, segment, parameter));
    QCOMPARE(segment, -1);

    // Two branches: the one passing nearer the click answers with its own segment.
    KwFunction5 b = preparedOn(t.plane, QStringLiteral("y=x") + QChar(0x00B1) + QStringLiteral("1"));
    b.plot(false);
    // One ± yields two programs, plus first: program 0 is x + 1 through (2, 3) and program 1 is x
    // - 1 through (2, 1).
    QCOMPARE(b.programs().size(), 2);
    QVERIFY(b.nearestPoint(screenOf(2, 1) + QPointF(0, 1), world, screen, segment, parameter));
    QCOMPARE(world.y, 1.0);
    QCOMPARE(segment, b.programs()[1].segmentIndex);
    QVERIFY(b.nearestPoint(screenOf(2, 3), world, screen, segment, parameter));
    QCOMPARE(segment, b.programs()[0].segmentIndex);

    // The first derivative, shown, is hit where the curve is not.
    f.options().setShowDerivative(true);
    f.options().setShowSecondDerivative(true);
    // Plotted again because the samples so far were taken before the derivatives were switched on.
    f.plot(false);
    f.findPointsOfInterest();
    int curve = -1;
    // At x = -3 the curve is at 9, its slope at -6 and its second derivative at 2, so each click
    // can only mean one of them. The last output names it: 0 for the function, 1 and 2 for the
    // derivatives.
    QVERIFY(f.nearestPoint(screenOf(-3, -6), world, screen, segment, parameter, &curve));
    QCOMPARE(curve, 1);
    QVERIFY(std::fabs(world.y + 6) < 0.2);
    QVERIFY(f.nearestPoint(screenOf(-3, 2), world, screen, segment, parameter, &curve));
    QCOMPARE(curve, 2);
    QVERIFY(f.nearestPoint(screenOf(1, 1), world, screen, segment, parameter, &curve));
    QCOMPARE(curve, 0);
    // Takes effect without a new plot: when the curve is shown as points, the derivative is no
    // longer hit at the same place.
    f.options().setPlotAsPoints(true);
    QVERIFY(!f.nearestPoint(screenOf(-3, -6), world, screen, segment, parameter));

    // A parametric circle is hit on its samples and answers the parameter.
    KwFunction5 c = preparedOn(t.plane, QStringLiteral("x=5cos(t); y=5sin(t)"));
    c.plot(false);
    QCOMPARE(c.functionKind(), 5);
    // (0, 5) is reached at t = pi / 2. The answer is the parameter of a sample, so it may be off
    // by the sample spacing, hence the wide tolerance.
    QVERIFY(c.nearestPoint(screenOf(0, 5), world, screen, segment, parameter));
    QVERIFY(std::fabs(parameter - M_PI / 2) < 0.02);
    QVERIFY(!c.nearestPoint(screenOf(0, 0), world, screen, segment, parameter));
}

// The row count is the span divided by the step, plus one for the starting row: 20 / 1 + 1 = 21
// and 10 / 0.5 + 1 = 21. A polar table covers a full turn in twelve steps, 13 rows, whether the
// turn is 2 pi, 360 or 400. An empty start means that it is not compared.
void TstFunctionSearch::tableDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("rows");
    QTest::newRow("explicit") << "y=x^2" << 1 << "-10" << "1" << 21;
    QTest::newRow("parametric") << "x=cos(t); y=sin(t); 0<=t<=10" << 1 << "0" << "0.5" << 21;
    QTest::newRow("polar radians") << "r=" + QString(QChar(0x03B8)) << 1 << "" << "pi/6" << 13;
    QTest::newRow("polar degrees") << "r=" + QString(QChar(0x03B8)) << 0 << "" << "30" << 13;
    QTest::newRow("polar gradians") << "r=" + QString(QChar(0x03B8)) << 2 << "" << "100/3" << 13;
}

void TstFunctionSearch::tableDefaults()
{
    QFETCH(QString, text);
    QFETCH(int, angleSystem);
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(int, rows);
    TestPlane t;
    // Replaces the radians chosen by TestPlane, and is set before the function is prepared.
    t.plane.setAngleSystem(angleSystem);
    KwFunction5 f = preparedOn(t.plane, text);
    QVERIFY(f.isPrepared());
    if (!start.isEmpty())
        QCOMPARE(f.tableStartText(), start);
    QCOMPARE(f.tableStepText(), step);
    QCOMPARE(f.tableRowCount(), rows);
}

void TstFunctionSearch::probes()
{
    TestPlane t;
    KwFunction5 f = preparedOn(t.plane, QStringLiteral("y=x^2"));
    // The argument is the x of the row, not its number: row 3 of a table starting at -10 would be
    // x = -7, but the result is (3, 9).
    const KwVector r3 = f.tableRowValues(3);
    QCOMPARE(r3.x, 3.0);
    QCOMPARE(r3.y, 9.0);
    QCOMPARE(f.valueForOrdering(2), 4.0);
    QCOMPARE(f.keyboardStep(), 0.0);

    KwFunction5 inverse = preparedOn(t.plane, QStringLiteral("x=2y+1"));
    QCOMPARE(inverse.functionKind(), 2);
    // The formula gives x from y, so it has to be solved backwards: 5 = 2y + 1 gives y = 2.
    QVERIFY(std::fabs(inverse.valueForOrdering(5) - 2) < 1e-6);

    KwFunction5 pair = preparedOn(t.plane, QStringLiteral("x=cos(t); y=sin(t); 0<=t<=6.283185307"));
    const KwVector row = pair.tableRowValues(0);
    QVERIFY(std::fabs(row.x - 1) < 1e-12 && std::fabs(row.y) < 1e-12);
    // x(t) and y(t) are both needed for the row, yet the first program must be the current one
    // afterwards.
    QCOMPARE(pair.currentProgramIndex(), 0);
    // A hundredth of the parameter range: 6.283185307 / 100.
    QVERIFY(std::fabs(pair.keyboardStep() - 0.06283185307) < 1e-9);
    const KwVector top = pair.pointAtParameter(0, 0, M_PI / 2);
    QVERIFY(std::fabs(top.x) < 1e-12 && std::fabs(top.y - 1) < 1e-12);

    KwFunction5 polar = preparedOn(t.plane, QStringLiteral("r=2"));
    QCOMPARE(polar.functionKind(), 3);
    QVERIFY(std::fabs(polar.keyboardStep() - 0.087266462) < 1e-12);
    QCOMPARE(polar.valueForOrdering(1), 1000000000001.1);
    const KwVector p = polar.pointAtParameter(0, 0, M_PI);
    // The angle pi with radius 2 points left, to (-2, 0). The sine of the rounded pi is not quite
    // zero, so y needs a tolerance.
    QVERIFY(std::fabs(p.x + 2) < 1e-12 && std::fabs(p.y) < 1e-12);
}

// Creates the main function with an application object, which Qt needs before the tests paint on
// an image. The moc output is included below because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(TstFunctionSearch)
#include "tst_functionsearch.moc"
