#include "kwtest.h"
#include "kwtestcompare.h"
#include "tst_graphwidget_fixture.h"
#include "tst_curvecrossings_sweep.h"
#include "tst_inversecurves_sweep.h"
#include "tst_parametercurves_sweep.h"

#include "graph/overlays/kwarclength.h"
#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/overlays/kwtangentline.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A graph over -10 .. 10 in the angle unit with the functions entered, and, on the first,
// a tangent (a secant over delta when one is given) at `at` and an arc length over the
// parameter from `from` to `to`, laid out and painted.
struct CurveGraph
{
    CurveGraph(const QStringList &entered, int angleSystem, const QString &at = QString(),
               const QString &delta = QString(), const QString &from = QString(), const QString &to = QString())
        : fixture(-10, 10, angleSystem)
    {
        for (const QString &text : entered)
            fixture.add(text);
        KwGraphScene &g = fixture.graph->scene();
        if (!at.isEmpty()) {
            tangent = new KwTangentLine;
            tangent->setF1(0);
            tangent->setAt(at);
            tangent->setStyle(delta.isEmpty() ? 0 : 1);
            tangent->setDelta(delta.isEmpty() ? QStringLiteral("1") : delta);
            g.derivatives().append(tangent);
        }
        if (!from.isEmpty()) {
            arc = new KwArcLength;
            arc->setF1(0);
            arc->setAt(from);
            arc->setDelta(to);
            g.arcLengths().append(arc);
        }
        fixture.paint();
    }
    KwGraphScene &scene() { return fixture.graph->scene(); }
    const KwFunction5 &function(int i) { return scene().functions().at(i); }

    GraphFixture fixture;
    KwTangentLine *tangent = nullptr;
    KwArcLength *arc = nullptr;
};

// The curve's points of interest of the kinds the graph finds on a polar or parametric
// curve, each as (kind, plane point): a polar turning point keeps its angle and radius.
QVector<QPair<int, KwVector>> curvePoints(const KwFunction5 &f, int angleSystem)
{
    const double unit = angleSystem == 0 ? M_PI / 180 : 1.0;
    QVector<QPair<int, KwVector>> points;
    for (const KwPointOfInterest &p : f.pointsOfInterest()) {
        if (p.type == 14)
            points.append({p.type, KwVector(p.position.y * std::cos(p.position.x * unit),
                                            p.position.y * std::sin(p.position.x * unit))});
        else if (p.type == 1 || p.type == 2 || p.type == 6 || p.type == 7 || p.type == 9)
            points.append({p.type, p.position});
    }
    return points;
}

// "kind:x:y ..." (or "x:y ..." with kind 8) as points.
QVector<QPair<int, KwVector>> parsed(const QString &text, bool withKind)
{
    QVector<QPair<int, KwVector>> points;
    for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        if (withKind)
            points.append({parts.at(0).toInt(), KwVector(parts.at(1).toDouble(), parts.at(2).toDouble())});
        else
            points.append({8, KwVector(parts.at(0).toDouble(), parts.at(1).toDouble())});
    }
    return points;
}

// What differs between the points found and those expected: every expected point found
// once, of its kind and at its place, and nothing else.
QString comparePlaces(QVector<QPair<int, KwVector>> found, const QVector<QPair<int, KwVector>> &expected)
{
    double size = 1.0;
    for (const auto &e : expected)
        size = std::max({size, std::fabs(e.second.x), std::fabs(e.second.y)});
    const double tolerance = 1e-8 * size;
    QStringList wrong;
    for (const auto &e : expected) {
        const auto at = std::find_if(found.begin(), found.end(), [&](const QPair<int, KwVector> &f) {
            return f.first == e.first && std::fabs(f.second.x - e.second.x) <= tolerance
                   && std::fabs(f.second.y - e.second.y) <= tolerance;
        });
        if (at == found.end())
            wrong << QStringLiteral("kind %1 at (%2, %3) not found").arg(e.first).arg(e.second.x, 0, 'g', 12).arg(e.second.y, 0, 'g', 12);
        else
            found.erase(at);
    }
    for (const auto &f : found)
        wrong << QStringLiteral("kind %1 at (%2, %3) where there is none").arg(f.first).arg(f.second.x, 0, 'g', 12).arg(f.second.y, 0, 'g', 12);
    return wrong.join(QStringLiteral("; "));
}

QVector<QPair<int, KwVector>> crossingPoints(KwGraphScene &g)
{
    QVector<QPair<int, KwVector>> points;
    for (const KwPointOfInterest &p : g.view().intersections())
        points.append({8, p.position});
    return points;
}

// The numbers of a line's text "y = -1.5x+ 6": its slope and intercept.
QStringList lineNumbers(const QString &line)
{
    QString text = line.mid(4);
    const int x = text.indexOf(QLatin1Char('x'));
    return {text.left(x), text.mid(x + 1).remove(QLatin1Char('+')).remove(QLatin1Char(' '))};
}

} // namespace

// Polar and parametric curves as the curves they draw: the point at a parameter is
// (x(s), y(s)), a tangent's slope y'/x', an arc length the integral of the speed, the
// points of interest the curve's intercepts and extreme points, the crossings those of
// the curve. Against values worked out apart (sympy and mpmath, parametercurves_sweep.py).
class TstParameterCurves : public QObject
{
    Q_OBJECT

private slots:
    void tangentIsTheCurves_data();
    void tangentIsTheCurves();
    void verticalSecantIsASecant_data();
    void verticalSecantIsASecant();
    void dragsAlongXOfYRunOverY();
    void arcLengthAlongTheCurve_data();
    void arcLengthAlongTheCurve();
    void pointsOfInterestEachOnce();
    void crossingWithAnExplicitCurve();
    void everyNumberOfRandomCurves_data();
    void everyNumberOfRandomCurves();
    void everyNumberOfRandomCurvesOfY_data();
    void everyNumberOfRandomCurvesOfY();
    void curvesMeetOnceWhereTheyTouch_data();
    void curvesMeetOnceWhereTheyTouch();
};


void TstParameterCurves::tangentIsTheCurves_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("tangent");
    QTest::addColumn<QString>("normal");
    // sympy: x' = 2, y' = -2t: slope -1 through (2, 3), the normal of slope 1.
    QTest::newRow("x=2t, y=4-t^2 at 1") << "x=2t; y=4-t^2" << 1 << "1" << "" << QPointF(2, 3) << "y = -1x+ 5"
                                         << "y = 1x+ 1";
    // The secant to t = 2, (4, 0): slope -3/2, intercept 6; normal slope 2/3, 5/3.
    QTest::newRow("secant of x=2t, y=4-t^2") << "x=2t; y=4-t^2" << 1 << "1" << "1" << QPointF(2, 3) << "y = -1.5x+ 6"
                                             << "y = 0.666667x+ 1.666667";
    // x = 4 sin cos, x' = 4 cos 2 theta = 0 at pi/4: the vertical line through (2, 2).
    QTest::newRow("r=4sin(theta) at pi/4") << "r=4sin(th)" << 1 << "pi/4" << "" << QPointF(2, 2) << "x = 2"
                                           << "y = 0x+ 2";
    QTest::newRow("r=4sin(theta) at 45 degrees") << "r=4sin(th)" << 0 << "45" << "" << QPointF(2, 2) << "x = 2"
                                                 << "y = 0x+ 2";
    // The cycloid's top: y' = sin(pi) = 0, x' = 2: the level line y = 2 through (pi, 2).
    QTest::newRow("cycloid at pi") << "x=t-sin(t); y=1-cos(t)" << 1 << "pi" << "" << QPointF(M_PI, 2) << "y = 0x+ 2"
                                   << "x = 3.141593";
    // x' = -3 sin 0 = 0: the circle's rightmost point has the tangent x = 3.
    QTest::newRow("circle at 0") << "x=3cos(t); y=3sin(t)" << 1 << "0" << "" << QPointF(3, 0) << "x = 3"
                                 << "y = 0x+ 0";
    // The cardioid's cusp: x' = y' = 0 at pi, no tangent.
    QTest::newRow("cardioid at its cusp") << "r=1+cos(th)" << 1 << "pi" << "" << QPointF(0, 0) << "Undefined"
                                          << "Undefined";
    // x = f(y) at y is the point (f(y), y) with the slope 1/f'(y): x = y^2 at 1 has
    // dx/dy = 2, the line y = x/2 + 1/2; at 0 dx/dy = 0, the vertical x = 0.
    QTest::newRow("x=y^2 at 1") << "x=y^2" << 1 << "1" << "" << QPointF(1, 1) << "y = 0.5x+ 0.5" << "y = -2x+ 3";
    QTest::newRow("x=y^2 at 0") << "x=y^2" << 1 << "0" << "" << QPointF(0, 0) << "x = 0" << "y = 0x+ 0";
    // The secant of x = y^2 from y = 1 to 2: through (1, 1) and (4, 2).
    QTest::newRow("secant of x=y^2") << "x=y^2" << 1 << "1" << "1" << QPointF(1, 1) << "y = 0.333333x+ 0.666667"
                                     << "y = -3x+ 4";
    QTest::newRow("x=sin(y) at pi/2") << "x=sin(y)" << 1 << "pi/2" << "" << QPointF(1, M_PI / 2) << "x = 1"
                                      << "y = 0x+ 1.570796";
    // dx/dy runs off to infinity where x = sqrt(y) starts: level there.
    QTest::newRow("x=sqrt(y) at 0") << "x=sqrt(y)" << 1 << "0" << "" << QPointF(0, 0) << "y = 0x+ 0" << "x = 0";
    // sympy: x = e^y at 2, slope e^-2 and intercept 1; the normal -e^2, 2 + e^4.
    QTest::newRow("x=e^y at 2") << "x=e^y" << 1 << "2" << "" << QPointF(std::exp(2.0), 2) << "y = 0.135335x+ 1"
                                << "y = -7.389056x+ 56.59815";
}

void TstParameterCurves::tangentIsTheCurves()
{
    QFETCH(QString, entered);
    QFETCH(int, angles);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(QPointF, point);
    QFETCH(QString, tangent);
    QFETCH(QString, normal);
    CurveGraph g({entered}, angles, at, delta);
    const KwTangentLine &t = *g.tangent;
    QVERIFY(KwTest::samePoint(t.pointAt(), KwVector(point.x(), point.y()), 1e-12));
    QCOMPARE(t.displayTangentLine(), tangent);
    QCOMPARE(t.displayNormalLine(), normal);
    if (tangent == QLatin1String("Undefined")) {
        QVERIFY(!t.isDefinedAtPoint());
        return;
    }
    // The line drawn passes through the point of contact on the screen.
    const KwVector p = g.scene().plane().toScreen(t.pointAt());
    const KwVector a = t.start(), b = t.stop();
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    QVERIFY2(t.isTangentOnPlot() && std::fabs(cross) / std::hypot(b.x - a.x, b.y - a.y) < 0.5,
             qPrintable(QString::number(cross)));
}

void TstParameterCurves::verticalSecantIsASecant_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("line");
    // Through (1, -1) and (1, 1); through (0, 3) and (0, -3).
    QTest::newRow("x=y^2 from -1 to 1") << "x=y^2" << "-1" << "2" << "x = 1";
    QTest::newRow("circle from pi/2 to 3pi/2") << "x=3cos(t); y=3sin(t)" << "pi/2" << "pi" << "x = 0";
}

// A secant whose two points share their x is a secant all the same: the difference
// quotient's text, not a derivative's, and a mark at each point.
void TstParameterCurves::verticalSecantIsASecant()
{
    QFETCH(QString, entered);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(QString, line);
    CurveGraph g({entered}, 1, at, delta);
    QCOMPARE(g.tangent->displayTangentLine(), line);
    QVERIFY(g.tangent->isSecantThroughTwoPoints());
    const QString equation = g.scene().derivatives().equationText(0, nullptr);
    QVERIFY2(equation.startsWith(QLatin1String("(triy)/(trix)")) && equation.endsWith(QLatin1String("= Undefined")),
             qPrintable(equation));
}

// A tangent's point and an arc length's end dragged along x = y^2 follow the pointer's y,
// as on y = f(x) they follow its x: the point of the curve at (4, 2) for a pointer at (5, 2).
void TstParameterCurves::dragsAlongXOfYRunOverY()
{
    CurveGraph g({QStringLiteral("x=y^2")}, 1, QStringLiteral("1"), QString(), QStringLiteral("0"),
                 QStringLiteral("1"));
    KwMousePoint press, pointer;
    pointer.world = KwVector(5, 2);
    g.tangent->dragTo(press, pointer, 1.0);
    press.end = 1;
    g.arc->dragTo(press, pointer, 1.0);
    g.tangent->recompute(&g.scene(), nullptr);
    g.arc->recompute(&g.scene(), nullptr);
    QCOMPARE(parseNumberText(g.tangent->at()), 2.0);
    QVERIFY(KwTest::samePoint(g.tangent->pointAt(), KwVector(4, 2), 1e-12));
    QCOMPARE(g.tangent->displayTangentLine(), QStringLiteral("y = 0.25x+ 1"));
    QCOMPARE(parseNumberText(g.arc->delta()), 2.0);
    QVERIFY(KwTest::samePoint(g.arc->pointTo(), KwVector(4, 2), 1e-12));
}

void TstParameterCurves::arcLengthAlongTheCurve_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("shown");
    // The circle of diameter 4 once round: 4 pi; the cardioid 8 a; one arch of the
    // cycloid 8 r.
    QTest::newRow("r=4sin(theta), 0 to pi") << "r=4sin(th)" << 1 << "0" << "pi" << 4 * M_PI << "12.5664";
    QTest::newRow("r=4sin(theta), 0 to 180 degrees") << "r=4sin(th)" << 0 << "0" << "180" << 4 * M_PI << "12.5664";
    QTest::newRow("cardioid") << "r=1+cos(th)" << 1 << "0" << "2pi" << 8.0 << "8";
    QTest::newRow("cycloid arch") << "x=t-sin(t); y=1-cos(t)" << 1 << "0" << "2pi" << 8.0 << "8";
    // Ends given backwards measure the same path.
    QTest::newRow("cycloid arch backwards") << "x=t-sin(t); y=1-cos(t)" << 1 << "2pi" << "0" << 8.0 << "8";
    // x = y^2 over y from 0 to 1: (2 sqrt 5 + asinh 2) / 4, drawn from (0, 0) to (1, 1).
    QTest::newRow("x=y^2, 0 to 1") << "x=y^2" << 1 << "0" << "1" << 1.4789428575445974 << "1.4789";
}

void TstParameterCurves::arcLengthAlongTheCurve()
{
    QFETCH(QString, entered);
    QFETCH(int, angles);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, length);
    QFETCH(QString, shown);
    CurveGraph g({entered}, angles, QString(), QString(), from, to);
    const KwArcLength &a = *g.arc;
    QVERIFY2(std::fabs(a.length() - length) <= 1e-10 * length, qPrintable(QString::number(a.length(), 'g', 17)));
    QCOMPARE(g.scene().arcLengths().lengthText(0), shown);
    // The ends are the parameters typed, and the arrowheads stand on the curve's points
    // there, from the lower parameter to the higher.
    const double s1 = parseNumberText(from), s2 = parseNumberText(to);
    QCOMPARE(g.scene().arcLengths().startText(0), numberToText(s1, 4));
    QCOMPARE(g.scene().arcLengths().endText(0), numberToText(s2, 4));
    const KwFunction5 &f = g.function(0);
    for (const auto &end : {std::make_pair(a.curve().first(), std::min(s1, s2)), std::make_pair(a.curve().last(), std::max(s1, s2))}) {
        const KwVector on = g.scene().plane().toScreen(f.curveJet(end.second).point());
        QVERIFY(KwTest::samePoint(KwVector(end.first.x(), end.first.y()), on, 1e-6));
    }
}

// x = sin t, y = sin 2t (sympy): highest and lowest at (+-sqrt 2 / 2, +-1), leftmost and
// rightmost at (-1, 0) and (1, 0), which lie on the x axis, and the origin, passed three
// times over the domain, on both axes: each place once for each kind, nothing else.
void TstParameterCurves::pointsOfInterestEachOnce()
{
    CurveGraph g({QStringLiteral("x=sin(t); y=sin(2t)")}, 1);
    const double h = std::sqrt(0.5);
    const QVector<QPair<int, KwVector>> expected{
        {1, KwVector(0, 0)}, {2, KwVector(0, 0)}, {2, KwVector(1, 0)}, {9, KwVector(1, 0)}, {2, KwVector(-1, 0)},
        {9, KwVector(-1, 0)}, {6, KwVector(h, 1)}, {6, KwVector(-h, 1)}, {7, KwVector(h, -1)}, {7, KwVector(-h, -1)}};
    const QString wrong = comparePlaces(curvePoints(g.function(0), 1), expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Nothing else at all: no point off the curve, and the parameters inside the domain.
    for (const KwPointOfInterest &p : g.function(0).pointsOfInterest()) {
        QVERIFY2(p.type != 12 && p.type != 3 && p.type != 5, qPrintable(QString::number(p.type)));
        QVERIFY(p.parameter >= g.function(0).domainLow() && p.parameter <= g.function(0).domainHigh());
    }
}

// The circle x = 3 cos t, y = 3 sin t and y = x^2 - 3 (sympy: y^2 + y - 6 = 0) cross at
// (+-sqrt 5, 2) and touch at (0, -3).
void TstParameterCurves::crossingWithAnExplicitCurve()
{
    CurveGraph g({QStringLiteral("x=3cos(t); y=3sin(t); 0<=t<=2pi"), QStringLiteral("y=x^2-3")}, 1);
    const QString wrong = comparePlaces(crossingPoints(g.scene()),
                                        {{8, KwVector(std::sqrt(5.0), 2)}, {8, KwVector(-std::sqrt(5.0), 2)},
                                         {8, KwVector(0, -3)}});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TstParameterCurves::everyNumberOfRandomCurves_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(sizeof(curveSweepRows) / sizeof(curveSweepRows[0])); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(curveSweepRows[i].family),
                                                              QLatin1String(curveSweepRows[i].entered),
                                                              curveSweepRows[i].angleSystem == 0 ? "degrees" : "radians")))
            << i;
}

// Random roses, limacons, spirals, conics in polar form, Lissajous figures, cycloids,
// trochoids, ellipses and loops, in radians and degrees: every tangent, arc length, point
// of interest and crossing against sympy and mpmath.
void TstParameterCurves::everyNumberOfRandomCurves()
{
    QFETCH(int, row);
    const CurveSweepRow &r = curveSweepRows[row];
    CurveGraph g({QLatin1String(r.entered), QLatin1String(r.other)}, r.angleSystem, QLatin1String(r.tangentAt),
                 QString(), QLatin1String(r.arcFrom), QLatin1String(r.arcTo));
    const KwTangentLine &t = *g.tangent;
    const double size = std::max({1.0, std::fabs(r.x), std::fabs(r.y)});
    QVERIFY(KwTest::samePoint(t.pointAt(), KwVector(r.x, r.y), 1e-11 * size));
    QVERIFY2(std::fabs(t.slope() - r.slope) <= 1e-9 * std::max(1.0, std::fabs(r.slope)),
             qPrintable(QString::number(t.slope(), 'g', 17)));
    QVERIFY2(std::fabs(t.intercept() - r.intercept) <= 1e-9 * std::max(1.0, std::fabs(r.slope) * size),
             qPrintable(QString::number(t.intercept(), 'g', 17)));
    const QStringList shown = lineNumbers(t.displayTangentLine());
    QVERIFY2(KwTest::shownDigitsAreRight(shown.at(0), r.slope) && KwTest::shownDigitsAreRight(shown.at(1), r.intercept),
             qPrintable(t.displayTangentLine()));

    const KwArcLength &a = *g.arc;
    QVERIFY2(std::fabs(a.length() - r.length) <= 1e-10 * r.length, qPrintable(QString::number(a.length(), 'g', 17)));
    QVERIFY2(KwTest::shownDigitsAreRight(g.scene().arcLengths().lengthText(0), r.length),
             qPrintable(g.scene().arcLengths().lengthText(0)));

    for (const KwPointOfInterest &p : g.function(0).pointsOfInterest())
        QVERIFY2(QVector<int>({1, 2, 6, 7, 9, 14}).contains(p.type), qPrintable(QString::number(p.type)));
    QString wrong = comparePlaces(curvePoints(g.function(0), r.angleSystem), parsed(QLatin1String(r.points), true));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("points: ") + wrong));
    wrong = comparePlaces(crossingPoints(g.scene()), parsed(QLatin1String(r.crossings), false));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("crossings: ") + wrong));
}

void TstParameterCurves::everyNumberOfRandomCurvesOfY_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(sizeof(inverseSweepRows) / sizeof(inverseSweepRows[0])); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 at %3").arg(QLatin1String(inverseSweepRows[i].family),
                                                                 QLatin1String(inverseSweepRows[i].entered),
                                                                 QLatin1String(inverseSweepRows[i].tangentAt))))
            << i;
}

// Random parabolas, cubics, sines, exponentials, bells and roots x = f(y): the tangent
// and secant at a y and the arc length over a range of y of the curve drawn, against
// sympy and mpmath, every digit of the lines shown right.
void TstParameterCurves::everyNumberOfRandomCurvesOfY()
{
    QFETCH(int, row);
    const InverseSweepRow &r = inverseSweepRows[row];
    for (const bool secant : {false, true}) {
        CurveGraph g({QLatin1String(r.entered)}, 1, QLatin1String(r.tangentAt),
                     secant ? QLatin1String(r.delta) : QString(), QLatin1String(r.arcFrom), QLatin1String(r.arcTo));
        const KwTangentLine &t = *g.tangent;
        const double size = std::max({1.0, std::fabs(r.x), std::fabs(r.y)});
        const double slope = secant ? r.secantSlope : r.slope, intercept = secant ? r.secantIntercept : r.intercept;
        QVERIFY(KwTest::samePoint(t.pointAt(), KwVector(r.x, r.y), 1e-11 * size));
        QVERIFY2(std::fabs(t.slope() - slope) <= 1e-9 * std::max(1.0, std::fabs(slope)),
                 qPrintable(QString::number(t.slope(), 'g', 17)));
        QVERIFY2(std::fabs(t.intercept() - intercept) <= 1e-9 * std::max(1.0, std::fabs(slope) * size),
                 qPrintable(QString::number(t.intercept(), 'g', 17)));
        const QStringList shown = lineNumbers(t.displayTangentLine());
        QVERIFY2(KwTest::shownDigitsAreRight(shown.at(0), slope) && KwTest::shownDigitsAreRight(shown.at(1), intercept),
                 qPrintable(t.displayTangentLine()));
        const QStringList normal = lineNumbers(t.displayNormalLine());
        QVERIFY2(KwTest::shownDigitsAreRight(normal.at(0), -1 / slope)
                     && KwTest::shownDigitsAreRight(normal.at(1), r.y + r.x / slope),
                 qPrintable(t.displayNormalLine()));

        const KwArcLength &a = *g.arc;
        QVERIFY2(std::fabs(a.length() - r.length) <= 1e-10 * r.length, qPrintable(QString::number(a.length(), 'g', 17)));
        QVERIFY2(KwTest::shownDigitsAreRight(g.scene().arcLengths().lengthText(0, -1), r.length),
                 qPrintable(g.scene().arcLengths().lengthText(0, -1)));
        // The section drawn ends on the curve's points (f(y), y).
        const double lo = parseNumberText(QLatin1String(r.arcFrom));
        const KwVector from = g.scene().plane().toScreen(g.function(0).curveJet(lo).point());
        QVERIFY(KwTest::samePoint(KwVector(a.curve().first().x(), a.curve().first().y()), from, 1e-6));
    }
}

void TstParameterCurves::curvesMeetOnceWhereTheyTouch_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("crossings");
    // The reported cases: the unit circle and the limacon r = 2 cos theta - 1 touch at
    // (1, 0), where the circle's domain 0 .. 6.2832 passes the place twice, and cross at
    // (0, 1) and (0, -1), where the limacon's radius is -1; the circle of radius 3 and the
    // one of radius 2 inside it touch at (3, 0) and meet nowhere else; a parabola and a
    // line both traced by t touch at (1, 1).
    QTest::newRow("circle and limacon") << "r=1" << "r=2cos(th)-1" << "1:0 0:1 0:-1";
    QTest::newRow("circle inside a circle") << "x=3cos(t); y=3sin(t); 0<=t<=2pi"
                                            << "x=2cos(t)+1; y=2sin(t); 0<=t<=2pi" << "3:0";
    QTest::newRow("circle around a circle") << "r=2" << "x=3cos(t)-1; y=3sin(t); 0<=t<=2pi" << "2:0";
    QTest::newRow("parabola and a line") << "x=t; y=t^2; -3<=t<=3" << "x=t; y=2t-1; -3<=t<=3" << "1:1";
    for (const CurveCrossingRow &r : curveCrossingRows)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2 and %3").arg(QLatin1String(r.family), QLatin1String(r.first),
                                                                   QLatin1String(r.second))))
            << QString::fromLatin1(r.first) << QString::fromLatin1(r.second) << QString::fromLatin1(r.crossings);
}

// Two polar or parametric curves meet where they cross and where they touch, each place
// once, and nowhere else (sympy solves the pairs of the sweep, curvecrossings_sweep.py).
void TstParameterCurves::curvesMeetOnceWhereTheyTouch()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, crossings);
    for (const bool swapped : {false, true}) {
        CurveGraph g(swapped ? QStringList{second, first} : QStringList{first, second}, 1);
        const QString wrong = comparePlaces(crossingPoints(g.scene()), parsed(crossings, false));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

KW_TEST_MAIN(TstParameterCurves)
#include "tst_parametercurves.moc"
