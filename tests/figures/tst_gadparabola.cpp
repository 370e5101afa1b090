/*
 * Fits a parabola through three points and checks the coefficients, the end points sorted by x,
 * the samples along the curve and the queries made on them. A GADParabola starts empty; solve()
 * has to succeed once before distance(), nearestPoint() or specialPoints() have a curve to work
 * on. Several tests use y = x² between x = -10 and 10, where the vertex, focus and ends can be
 * worked out by hand. The option array is filled once for the whole run, the globals are reset
 * before each test.
 */
#include "figures/gad/gadline.h"
#include "figures/gad/gadparabola.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestcompare.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

// Coefficients were solved apart from the code with python3 (the 3 × 3 system through
// the three points).

using KwTest::near;

class TstGadParabola : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KwAOptionArray::instance().fill();
    }

    // Qt Test calls init() before each test function and, where there is a data table, before each
    // row, so no row inherits globals changed by an earlier one.
    void init()
    {
        KwTest::resetGlobals();
    }

    void solve_data()
    {
        QTest::addColumn<QPointF>("p1");
        QTest::addColumn<QPointF>("p2");
        QTest::addColumn<QPointF>("p3");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::newRow("x squared, given in order") << QPointF(-10, 100) << QPointF(0, 0) << QPointF(10, 100) << 1.0 << 0.0 << 0.0;
        QTest::newRow("x squared, shuffled") << QPointF(0, 0) << QPointF(10, 100) << QPointF(-10, 100) << 1.0 << 0.0 << 0.0;
        // Through (1, 2), (3, 10), (-2, 15): (5 x² - 8 x + 9) / 3.
        QTest::newRow("general") << QPointF(3, 10) << QPointF(-2, 15) << QPointF(1, 2)
                                 << 1.6666666666666667 << -2.6666666666666665 << 3.0;
        // Three points on y = 2x leave no x² term, so the fit has to come out with a = 0 instead
        // of failing.
        QTest::newRow("straight") << QPointF(0, 0) << QPointF(10, 20) << QPointF(20, 40) << 0.0 << 2.0 << 0.0;
    }

    void solve()
    {
        QFETCH(QPointF, p1);
        QFETCH(QPointF, p2);
        QFETCH(QPointF, p3);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        GADParabola parabola;
        QVERIFY(parabola.isEmpty());
        parabola.solve(KwVector(p1), KwVector(p2), KwVector(p3));
        QVERIFY(near(parabola.a(), a) && near(parabola.b(), b) && near(parabola.c(), c));
        // The points are sorted by x whatever their order on input: the shuffled row passes (0, 0)
        // first, yet (-10, 100) has to become the left point.
        QVERIFY(parabola.leftPoint().x <= parabola.middlePoint().x);
        QVERIFY(parabola.middlePoint().x <= parabola.rightPoint().x);
        const QList<QPointF> &samples = parabola.samples();
        // Either count passes, so code that walks the samples must take the size from the list and
        // not assume 101.
        QVERIFY(samples.size() == 101 || samples.size() == 102);
        QCOMPARE(samples.first(), parabola.leftPoint().toQPointF());
        QVERIFY(near(samples.last().x(), parabola.rightPoint().x));
        // The list goes in with a point already in it. scaledSamples() must replace that content:
        // for x squared the first x has to be -10 / 10 = -1, not the 1 that was there.
        QList<QPointF> scaled{QPointF(1, 1)};
        QCOMPARE(parabola.scaledSamples(scaled, 10.0, true), samples.size());
        QVERIFY(near(scaled.first().x(), samples.first().x() / 10));
    }

    void specialPointsAndPositions()
    {
        GADParabola parabola;
        parabola.solve(KwVector(0, 0), KwVector(10, 100), KwVector(-10, 100));
        QVERIFY(parabola.leftPoint().fuzzyEquals(-10, 100));
        QVERIFY(parabola.middlePoint().fuzzyEquals(0, 0));
        QVERIFY(parabola.rightPoint().fuzzyEquals(10, 100));
        GADAttractedPointArray points;
        parabola.specialPoints(points, 1000000000);
        QCOMPARE(points.size(), 4);
        QCOMPARE(points[0].name(), QStringLiteral("Turning Point"));
        QVERIFY(points[0].snapPosition().fuzzyEquals(0, 0));
        QCOMPARE(points[1].name(), QStringLiteral("Point"));
        // This is the focus, which lies 1 / (4a) from the vertex along the axis: 0.25 for a = 1.
        QVERIFY(points[1].snapPosition().fuzzyEquals(0, 0.25));
        QVERIFY(points[2].snapPosition().fuzzyEquals(-10, 100));
        QVERIFY(points[3].snapPosition().fuzzyEquals(10, 100));
        KwParameter parameter;
        parameter.setRef(0);
        QVERIFY(parabola.pointAtParameter(parameter).fuzzyEquals(-10, 100));
        parameter.setRef(-1);
        QVERIFY(parabola.pointAtParameter(parameter).fuzzyEquals(0, 0));
        // Refs count from 0 at the left end. 100 is already out of range, although the list holds
        // at least 101 samples, and gives (0, 0) just as -1 does.
        parameter.setRef(100);
        QVERIFY(parabola.pointAtParameter(parameter).fuzzyEquals(0, 0));
        QCOMPARE(parabola.clone(), nullptr);
        GADAttractedPointArray crossings;
        // The line y = 50 meets y = x² at x = ±7.07, but a parabola is expected to add nothing to
        // the crossings.
        parabola.intersections(GADLine(KwVector(-100, 50), KwVector(100, 50)), crossings, 0);
        QVERIFY(crossings.isEmpty());
    }

    void distanceAndNearest()
    {
        GADParabola parabola;
        parabola.solve(KwVector(-10, 100), KwVector(0, 0), KwVector(10, 100));
        // Above the vertex by 5: about 5 from the polyline near x = 0.
        const double d = parabola.distance(KwVector(0, -5));
        QVERIFY2(d > 4.9 && d <= 5.0 + 1e-9, qPrintable(QString::number(d)));
        KwParameter parameter;
        const KwVector n = parabola.nearestPoint(KwVector(0, -5), parameter, 1);
        QVERIFY(std::fabs(n.x) < 0.3 && std::fabs(n.y) < 0.1);
        // The ref handed back is the index of the segment that was hit, the same one the parabola
        // itself remembers.
        QCOMPARE(parameter.ref(), parabola.nearestSegment());
        // Beyond both ends: no segment holds it.
        QCOMPARE(parabola.distance(KwVector(100, -1000)), 1e8);
        QVERIFY(GADBase::isNoPoint(parabola.nearestPoint(KwVector(100, -1000), parameter, 1)));
    }

    void degenerate()
    {
        GADParabola parabola;
        parabola.solve(KwVector(-10, 100), KwVector(0, 0), KwVector(10, 100));
        // Two points of equal x: the curve stays as it was.
        parabola.solve(KwVector(5, 1), KwVector(5, 2), KwVector(7, 3));
        // The earlier a = 1 and its samples survive, so solve() has to turn down bad input before
        // it overwrites any of its state.
        QVERIFY(near(parabola.a(), 1.0));
        QCOMPARE(parabola.samples().size() >= 101, true);
        // A straight "parabola": no turning point.
        GADParabola straight;
        straight.solve(KwVector(0, 0), KwVector(10, 20), KwVector(20, 40));
        GADAttractedPointArray points;
        straight.specialPoints(points, 0);
        // The entries for the turning point and the focus stay in the list as no-points, so a
        // caller must test each position before snapping to it.
        QVERIFY(GADBase::isNoPoint(points[0].snapPosition()));
        QVERIFY(GADBase::isNoPoint(points[1].snapPosition()));
        // Not solved: no samples, no nearest point.
        GADParabola empty;
        QCOMPARE(empty.distance(KwVector(1, 1)), 1e8);
        KwParameter parameter;
        QVERIFY(GADBase::isNoPoint(empty.nearestPoint(KwVector(1, 1), parameter, 1)));
    }
};

// The Q_OBJECT class is declared in this source file, so its moc output has to be included below
// the class; without it the meta-object code would be missing when linking.
KW_TEST_MAIN(TstGadParabola)
#include "tst_gadparabola.moc"
