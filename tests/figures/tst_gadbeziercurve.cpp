/*
 * Checks a curve made of cubic segments: building it from knots or from a ready control polygon,
 * finding positions, lengths and nearest points, and crossing it with lines and other curves.
 * Knots are collected first, and computeControlPoints() then derives the handles and freezes the
 * curve; until that has happened, queries give neutral answers. Most numeric tests use one
 * wave-shaped segment whose formula is simple enough to verify by hand. Nearest points and curve
 * crossings are estimates, so their tests allow a tolerance, while ends and knots are expected
 * almost exactly.
 */
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestcompare.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

// Expected numbers were computed apart from the code with python3 (dense sampling of
// the cubic for nearest points and lengths, bisection for crossings) and are kept here.

namespace {
// The tolerance these comparisons share unless one names its own.
constexpr double curveTolerance = 1e-6;
using KwTest::near;

// The wave P0 (0, 0), P1 (100, 200), P2 (200, -200), P3 (300, 0): x(t) = 300 t,
// y(t) = 600 t (1 - t) (1 - 2 t).
GADBezierCurve wave()
{
    // setControlPolygon() takes the two ends first and the two handles after them, so the
    // arguments are P0, P3, P1, P2.
    GADBezierCurve curve;
    curve.setControlPolygon(KwVector(0, 0), KwVector(300, 0), KwVector(100, 200), KwVector(200, -200));
    return curve;
}

// Four knots a quarter turn apart, starting at the right of the centre, closed and given the
// handle factor that makes a cubic segment follow a quarter circle closely.
GADBezierCurve circleCurve(const KwVector &c, double r)
{
    GADBezierCurve curve;
    curve.addPoint(c + KwVector(r, 0));
    curve.addPoint(c + KwVector(0, r));
    curve.addPoint(c - KwVector(r, 0));
    curve.addPoint(c - KwVector(0, r));
    curve.computeControlPoints(true, GADBezierCurve::quarterCircleFactor);
    return curve;
}

bool allFinite(const KwVector &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}

class TstGadBezierCurve : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KwAOptionArray::instance().fill();
    }

    // Runs before each row as well, after the table has been filled once for the whole class.
    void init()
    {
        KwTest::resetGlobals();
    }

    // Coefficients are listed from the constant term upwards. The first row is -6 + 11t - 6t² + t³
    // = (t - 1)(t - 2)(t - 3), and its roots come back as 3, 1, 2: callers must not rely on
    // ascending order. Leading zeros lower the degree down to a constant, which has no roots to
    // report.
    void solveCubic_data()
    {
        QTest::addColumn<QVector<double>>("coefficients"); // c0, c1, c2, c3
        QTest::addColumn<QVector<double>>("roots");
        QTest::newRow("three roots in the finder's order") << QVector<double>{-6, 11, -6, 1} << QVector<double>{3, 1, 2};
        QTest::newRow("quadratic") << QVector<double>{2, -3, 1, 0} << QVector<double>{1, 2};
        QTest::newRow("double root written twice") << QVector<double>{1, -2, 1, 0} << QVector<double>{1, 1};
        QTest::newRow("linear") << QVector<double>{-4, 2, 0, 0} << QVector<double>{2};
        QTest::newRow("constant") << QVector<double>{5, 0, 0, 0} << QVector<double>{};
        QTest::newRow("no real root of quadratic") << QVector<double>{1, 0, 1, 0} << QVector<double>{};
        // t³ - 8: one real root, 2.
        QTest::newRow("one real root") << QVector<double>{-8, 0, 0, 1} << QVector<double>{2};
    }

    void solveCubic()
    {
        QFETCH(QVector<double>, coefficients);
        QFETCH(QVector<double>, roots);
        // A cubic has at most three real roots, so three places suffice.
        double found[3];
        // The leading :: is needed because the test slot has the same name and would hide the free
        // function.
        const int n = ::solveCubic(coefficients[0], coefficients[1], coefficients[2], coefficients[3], found);
        // A wrong count ends the test here, which keeps the loop inside the expected list.
        QCOMPARE(n, roots.size());
        for (int i = 0; i < n; ++i)
            QVERIFY2(near(found[i], roots[i], 1e-9), qPrintable(QString::number(found[i], 'g', 17)));
    }

    // Follows one object through closed, cleared and open use, to show that nothing from the
    // closed state survives.
    void circleCurveLayout()
    {
        const KwVector c(5000, 4000);
        GADBezierCurve curve = circleCurve(c, 1000);
        QCOMPARE(curve.controlPolygon().size(), 16);
        // Closing repeats the first knot, so four added knots become five.
        QCOMPARE(curve.knotCount(), 5);
        // Position 1 closes the curve at its first knot, not at the origin.
        QVERIFY(curve.pointAtParameter(KwParameter(1.0)).fuzzyEquals(6000, 4000));
        QVERIFY(curve.isOnCurve(1.0));
        QVERIFY(!curve.isOnCurve(1.01));
        // The handle stands 1000 · 0.5522847498 above the first knot; the next one lies the same
        // distance to the right of the second knot, (5000, 5000).
        QVERIFY(curve.controlPolygon().at(1).fuzzyEquals(6000, 4552.2847498));
        QVERIFY(curve.controlPolygon().at(2).fuzzyEquals(5552.2847498, 5000));
        QVector<QPointF> samples;
        int count = 0;
        curve.sample(1.0, 0.0, 1.0, samples, count);
        // The count fits four segments of 40 steps each plus the starting point.
        QCOMPARE(count, 161);
        QCOMPARE(samples.last(), samples.first());
        // Frozen: further knots are ignored.
        curve.addPoint(KwVector(1, 1));
        QCOMPARE(curve.controlPolygon().size(), 16);
        // An open computation afterwards ends at the last segment's end, not the start.
        curve.clear();
        // After clear() the curve accepts knots again.
        curve.addPoint(KwVector(0, 0));
        curve.addPoint(KwVector(100, 50));
        curve.addPoint(KwVector(200, 0));
        curve.computeControlPoints(false, 0.35);
        count = 0;
        curve.sample(1.0, 0.0, 1.0, samples, count);
        QCOMPARE(samples.last(), QPointF(200, 0));
    }

    // Positions from 0 to 1 are spread over as many parts as there are knots, three here. An open
    // curve has only two segments, so it already reaches its last knot at 2/3 and stays there up
    // to 1. Outside that range the segment is -1 and the point is the origin.
    void positions_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("segment");
        // Open curve through (0, 0), (100, 100), (200, 0): entries 0..8.
        QTest::newRow("start") << 0.0 << QPointF(0, 0) << 0;
        // 0.5 · 3 = 1.5 means segment 1, halfway along. The handles there have y 100 and 35, so y
        // = (100 + 3 · 100 + 3 · 35 + 0) / 8 = 63.125.
        QTest::newRow("middle of the second segment") << 0.5 << QPointF(150, 63.125) << 1;
        QTest::newRow("last knot") << 2.0 / 3.0 << QPointF(200, 0) << 2;
        QTest::newRow("end of the curve") << 1.0 << QPointF(200, 0) << 3;
        QTest::newRow("beyond the curve") << 2.5 << QPointF(0, 0) << -1;
        QTest::newRow("negative") << -0.5 << QPointF(0, 0) << -1;
    }

    void positions()
    {
        QFETCH(double, position);
        QFETCH(QPointF, point);
        QFETCH(int, segment);
        GADBezierCurve curve;
        curve.addPoint(KwVector(0, 0));
        curve.addPoint(KwVector(100, 100));
        curve.addPoint(KwVector(200, 0));
        curve.computeControlPoints(false, 0.35);
        // Knot 1's handles: direction (1, 0), length 0.35 · 100.
        QVERIFY(curve.controlPolygon().at(2).fuzzyEquals(65, 100));
        QVERIFY(curve.controlPolygon().at(4).fuzzyEquals(135, 100));
        const KwVector p = curve.pointAtParameter(KwParameter(position));
        QVERIFY2(near(p.x, point.x(), 1e-9) && near(p.y, point.y(), 1e-9),
                 qPrintable(QStringLiteral("%1, %2").arg(p.x).arg(p.y)));
        QCOMPARE(curve.segmentAtParameter(KwParameter(position)), segment);
    }

    // With the handles at the thirds of a straight line the length is simply that of the line, 500
    // for sides of 300 and 400.
    void lengthAndFraction()
    {
        GADBezierCurve straight;
        straight.setControlPolygon(KwVector(0, 0), KwVector(300, 400), KwVector(100, 400.0 / 3),
                                   KwVector(200, 800.0 / 3));
        QVERIFY(near(straight.length(), 500.0, 1e-9));
        QVERIFY(near(wave().length(), 393.40345970050765, 1e-6));

        GADBezierCurve curve = wave();
        // The walk goes along 30 chords and returns the end of the chord it stops in, so fraction
        // 0 yields the point at 1/30 and not the start. The second argument divides the result.
        const KwVector first = curve.pointAtFraction(0.0, 2.0);
        const KwVector expected = curve.pointAtParameter(KwParameter(1.0 / 30));
        QVERIFY(near(first.x, expected.x / 2, curveTolerance) && near(first.y, expected.y / 2, curveTolerance));
        // Refers to the latest pointAtFraction() call, so the order matters. The direction is the
        // chord itself, here from (0, 0) and without the division by 2.
        QVERIFY(curve.fractionDirection().fuzzyEquals(expected.x, expected.y));
        // The 30-chord walk falls short of the 300-chord length: the end of the curve.
        const KwVector end = curve.pointAtFraction(1.0, 1.0);
        QVERIFY2(end.fuzzyEquals(300, 0), qPrintable(QStringLiteral("%1, %2").arg(end.x).arg(end.y)));
        // At the very end there must still be a usable direction, not a zero vector.
        QVERIFY(curve.fractionDirection().length() > 0.0);
    }

    // The tolerance is chosen per row: generous where the estimate is rough, 1e-9 where an end of
    // the curve is the answer. Beyond an end the position stays at 0 or 1, as for (-40, -30),
    // which is 50 away from the start.
    void nearestPoints_data()
    {
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QPointF>("nearest");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("above the middle") << QPointF(150, 10) << 7.075 << QPointF(145.005, 4.9895) << 0.48335 << 0.3;
        QTest::newRow("inside the first hump") << QPointF(60, 80) << 22.3534 << QPointF(61.1655, 57.677) << 0.20389 << 3.0;
        // The curve never comes down to y = -60: with no level crossing the estimate is the
        // crossing straight above.
        QTest::newRow("below the second hump") << QPointF(250, -60) << 4.237 << QPointF(248.7795, -55.9426) << 0.82927 << 0.7;
        QTest::newRow("beyond the end") << QPointF(350, 0) << 50.0 << QPointF(300, 0) << 1.0 << 1e-9;
        QTest::newRow("before the start") << QPointF(-40, -30) << 50.0 << QPointF(0, 0) << 0.0 << 1e-9;
        QTest::newRow("on a knot") << QPointF(300, 0) << 0.0 << QPointF(300, 0) << 1.0 << 1e-9;
    }

    // One tolerance serves three scales: doubled for the location, as given for the distance, and
    // a hundredth of it for the position. A value of 0.3 therefore allows 0.6, 0.3 and 0.003.
    void nearestPoints()
    {
        QFETCH(QPointF, q);
        QFETCH(double, distance);
        QFETCH(QPointF, nearest);
        QFETCH(double, position);
        QFETCH(double, tolerance);
        const GADBezierCurve curve = wave();
        const KwVector p(q);
        KwParameter parameter;
        const KwVector n = curve.nearestPoint(p, parameter, 1);
        const QString where = QStringLiteral("(%1, %2) at %3, distance %4")
                                  .arg(n.x).arg(n.y).arg(parameter.d1()).arg(curve.distance(p));
        // The estimate works from axis crossings; it is close, not exact, off the curve.
        QVERIFY2(vectorDistance(n, KwVector(nearest)) <= tolerance * 2, qPrintable(where));
        QVERIFY2(near(curve.distance(p), distance, tolerance), qPrintable(where));
        QVERIFY2(near(parameter.d1(), position, tolerance / 100), qPrintable(where));
    }

    // A degenerate curve on the x axis, with x(t) = 300 t and y constantly 0. The nearest point of
    // a probe past the end must still be the end.
    void straightCurveBeyondItsEnd()
    {
        GADBezierCurve straight;
        straight.setControlPolygon(KwVector(0, 0), KwVector(300, 0), KwVector(100, 0), KwVector(200, 0));
        KwParameter parameter;
        const KwVector n = straight.nearestPoint(KwVector(400, 0), parameter, 1);
        QVERIFY(n.fuzzyEquals(300, 0));
        QCOMPARE(parameter.d1(), 1.0);
        // Lying along a line the cubic vanishes: only the ends that are line ends count.
        KwVector found[4];
        // The curve's own end (300, 0) lies on the line but is not an end of it, so one point is
        // found and not two.
        QCOMPARE(straight.lineIntersections(GADLine(KwVector(0, 0), KwVector(500, 0)), found, 4, true), 1);
        QVERIFY(found[0].fuzzyEquals(0, 0));
    }

    // At y = -20 the cubic has a third root near t = -0.03, which lies before the start of the
    // curve and is dropped. The other two, at about 0.963 and 0.568, give x = 300 t.
    void lineCrossings_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<int>("room");
        QTest::addColumn<QVector<QPointF>>("expected");
        // In the root finder's order.
        QTest::newRow("horizontal, two crossings")
            << QPointF(-100, -20) << QPointF(400, -20) << 10
            << QVector<QPointF>{QPointF(288.7704, -20), QPointF(170.376, -20)};
        // With too little room the first root found is kept, which is not the crossing nearest to
        // the start of the line.
        QTest::newRow("room one") << QPointF(-100, -20) << QPointF(400, -20) << 1
                                  << QVector<QPointF>{QPointF(288.7704, -20)};
        QTest::newRow("vertical at x 150") << QPointF(150, -500) << QPointF(150, 500) << 10
                                           << QVector<QPointF>{QPointF(150, 0)};
        // The line stops at x = 100, short of the first crossing at about 170, so nothing is
        // reported.
        QTest::newRow("segment short of the curve") << QPointF(-100, -20) << QPointF(100, -20) << 10
                                                    << QVector<QPointF>{};
        // (150, 0) is on the curve, but a line without a direction has no crossings.
        QTest::newRow("zero-length line") << QPointF(150, 0) << QPointF(150, 0) << 10 << QVector<QPointF>{};
    }

    void lineCrossings()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(int, room);
        QFETCH(QVector<QPointF>, expected);
        const GADBezierCurve curve = wave();
        // Large enough for the biggest room among the rows.
        KwVector found[10];
        const int n = curve.lineIntersections(GADLine(KwVector(start), KwVector(end)), found, room, true);
        QCOMPARE(n, expected.size());
        for (int i = 0; i < n; ++i)
            QVERIFY2(vectorDistance(found[i], KwVector(expected[i])) < 1e-3,
                     qPrintable(QStringLiteral("%1, %2").arg(found[i].x).arg(found[i].y)));
    }

    // Knots alone do not make a curve. Before the control points exist the distance is the
    // far-away value, the length is 0, points are the origin and no crossings are found, even when
    // the other curve is complete.
    void notComputed()
    {
        GADBezierCurve curve;
        curve.addPoint(KwVector(0, 0));
        curve.addPoint(KwVector(100, 0));
        QCOMPARE(curve.distance(KwVector(5, 5)), GADBezierCurve::farAway);
        QCOMPARE(curve.length(), 0.0);
        QVERIFY(curve.pointAtFraction(0.5, 1.0).fuzzyEquals(0, 0));
        KwParameter parameter(0.7);
        QVERIFY(curve.nearestPoint(KwVector(5, 5), parameter, 1).fuzzyEquals(0, 0));
        // The parameter is overwritten with 0 here and does not keep the 0.7 passed in.
        QCOMPARE(parameter.d1(), 0.0);
        KwVector found[2];
        QCOMPARE(curve.lineIntersections(GADLine(KwVector(0, -5), KwVector(0, 5)), found, 2, false), 0);
        QCOMPARE(curve.curveIntersections(wave(), found, 2), 0);
        int count = 0;
        QPoint points[4];
        wave().addArcPoints(points, 0.0, 1.0, count, 0);
        QCOMPARE(count, 0);
        // An empty curve: nothing at all, and never a NaN.
        GADBezierCurve empty;
        // Computing without any knots must be harmless as well: the results stay finite and
        // sampling produces nothing.
        empty.computeControlPoints(false, 0.35);
        KwParameter p;
        QVERIFY(allFinite(empty.nearestPoint(KwVector(1, 1), p, 1)));
        QVERIFY(std::isfinite(p.d1()));
        QVector<QPointF> samples;
        empty.sample(1.0, 0.0, 1.0, samples, count);
        QVERIFY(samples.isEmpty());
    }

    void curveWithCircleCurve()
    {
        // The wave against a circle of radius 100 about (150, 0): the crossings lie where
        // the wave meets the circle, each within the selection tolerance of it.
        const GADBezierCurve curve = wave();
        const GADBezierCurve circle = circleCurve(KwVector(150, 0), 100);
        KwVector found[20];
        const int n = curve.curveIntersections(circle, found, 20);
        // The wave passes through the centre of the circle, and its ends are 150 away from it,
        // outside the radius of 100, so it has to cross at least twice. The exact count is left
        // open.
        QVERIFY(n >= 2);
        for (int i = 0; i < n; ++i) {
            QVERIFY(allFinite(found[i]));
            // The allowance of 0.5 covers both the estimated crossing and the slight deviation of
            // the cubic segments from a true circle.
            QVERIFY2(std::fabs(vectorDistance(found[i], KwVector(150, 0)) - 100) < 0.5,
                     qPrintable(QStringLiteral("%1, %2").arg(found[i].x).arg(found[i].y)));
        }
    }

    // Everything is scaled by 0.1: the centre lands on pixel (110, 110) and the radius is 90,
    // which puts the outline at x = 200 on the right and y = 20 at the top.
    void drawCircle()
    {
        QImage image(220, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        GADBezierCurve curve = circleCurve(KwVector(1100, 1100), 900);
        {
            // The painter has to end with this block before the image is saved and read. The fill
            // comes first so that the outline is drawn over its edge.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            curve.fill(&painter, QBrush(QColor(180, 210, 255)), 0.1);
            curve.stroke(&painter, QPen(Qt::darkBlue, 2), 0.1);
        }
        KwTest::saveImage(image, QStringLiteral("gadbeziercurve_circle"));
        // The outline passes through the four knots (scaled by 0.1).
        QCOMPARE(QColor(image.pixel(110, 110)), QColor(180, 210, 255));
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::white));
        // Smoothing mixes the outline with its surroundings, so pixels on it are compared loosely
        // and not with an exact colour.
        QVERIFY(QColor(image.pixel(200, 110)).blue() > QColor(image.pixel(200, 110)).red());
        QVERIFY(QColor(image.pixel(110, 20)).red() < 200);
    }
};

KW_TEST_MAIN(TstGadBezierCurve)
#include "tst_gadbeziercurve.moc"
