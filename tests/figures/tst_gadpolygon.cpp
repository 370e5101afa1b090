/*
 * Checks the measurements, hit tests, parameters and special points of a closed polygon, and then
 * the simpler open polyline. Vertices go in first, computeMeasurements() then derives perimeter,
 * area, angle sum and centroid, and the queries read the results. A hit test leaves the index of
 * the edge it found in the polygon, and a parameter carries that index together with the fraction
 * along the edge, so that a point can be found again later. Much of it runs on one square of side
 * 100, whose edges 0 to 3 start at the vertex of the same number.
 */
#include "figures/gad/gadpolygon.h"
#include "figures/gad/gadpolyline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestcompare.h"

#include <QtCore/QRect>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

// Measurements were computed apart from the code with python3 (shoelace area and the
// standard polygon centroid).

namespace {
using KwTest::near;

GADPolygon polygonOf(const QVector<QPointF> &points)
{
    GADPolygon polygon;
    for (const QPointF &p : points)
        polygon.addVertex(KwVector(p));
    // The measurements are read only after this call, which has to follow the last addVertex().
    polygon.computeMeasurements();
    return polygon;
}

// With y down the page, edge 0 is the top, 1 the right side, 2 the bottom, and 3 closes the
// outline from (0, 100) back to (0, 0).
const QVector<QPointF> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
}

class TstGadPolygon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KwAOptionArray::instance().fill();
    }

    void init()
    {
        KwTest::resetGlobals();
    }

    void measurements_data()
    {
        QTest::addColumn<QVector<QPointF>>("vertices");
        QTest::addColumn<double>("perimeter");
        QTest::addColumn<double>("area");
        QTest::addColumn<int>("angleSum");
        QTest::addColumn<QPointF>("centroid");
        QTest::newRow("square") << square << 400.0 << 10000.0 << 360 << QPointF(50, 50);
        // Reversing the vertices flips the sign of the shoelace sum, but area() has to stay
        // positive and the centroid must not move.
        QTest::newRow("square the other way") << QVector<QPointF>{{0, 100}, {100, 100}, {100, 0}, {0, 0}}
                                              << 400.0 << 10000.0 << 360 << QPointF(50, 50);
        // Base and height are both 20, so the area is 200; the perimeter is 20 + 2 · √500 = 64.72.
        QTest::newRow("triangle at negative coordinates")
            << QVector<QPointF>{{-30, -30}, {-10, -30}, {-20, -10}} << 64.7213595499958 << 200.0 << 180
            << QPointF(-20, -23.333333333333332);
        // A concave outline. The centroid follows from a 200 square less a 100 square centred at
        // 150: (40000 · 100 - 10000 · 150) / 30000 = 83.33.
        QTest::newRow("L shape") << QVector<QPointF>{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}
                                 << 800.0 << 30000.0 << 720 << QPointF(83.33333333333333, 83.33333333333333);
        // No area: the mean of the vertices stands for the centroid.
        QTest::newRow("collinear") << QVector<QPointF>{{0, 0}, {10, 10}, {40, 40}} << 113.13708498984761 << 0.0 << 180
                                   << QPointF(50.0 / 3, 50.0 / 3);
        // Two equal lobes off the whole numbers, whose terms leave 3.7e-9 of rounding: no
        // area, so the mean again, not a point a million kilometres off the page.
        QTest::newRow("figure of eight off the whole numbers")
            << QVector<QPointF>{{8500.1, 4500.1}, {4500.1, 8500.1}, {8500.1, 8500.1}, {4500.1, 4500.1}}
            << 8000 + 8000 * std::sqrt(2.0) << 0.0 << 360 << QPointF(6500.1, 6500.1);
    }

    void measurements()
    {
        QFETCH(QVector<QPointF>, vertices);
        QFETCH(double, perimeter);
        QFETCH(double, area);
        QFETCH(int, angleSum);
        QFETCH(QPointF, centroid);
        const GADPolygon polygon = polygonOf(vertices);
        QVERIFY(near(polygon.perimeter(), perimeter, 1e-9));
        QVERIFY(near(polygon.area(), area, 1e-9));
        // The sum depends on the vertex count alone, 180 · (n - 2): 720 for the six corners of the
        // L, and still 360 for the figure of eight that crosses itself.
        QCOMPARE(polygon.angleSum(), angleSum);
        QVERIFY2(near(polygon.centroid().x, centroid.x(), 1e-9) && near(polygon.centroid().y, centroid.y(), 1e-9),
                 qPrintable(QStringLiteral("%1, %2").arg(polygon.centroid().x).arg(polygon.centroid().y)));
    }

    void nearestEdges_data()
    {
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("edge");
        QTest::addColumn<QPointF>("nearest");
        QTest::addColumn<double>("position");
        QTest::newRow("above the first edge") << QPointF(50, -5) << 5.0 << 0 << QPointF(50, 0) << 0.5;
        QTest::newRow("left of the closing edge") << QPointF(-5, 50) << 5.0 << 3 << QPointF(0, 50) << 0.5;
        // The point projects onto edge 1, which runs down from (100, 0), so y = 30 gives the
        // fraction 0.3.
        QTest::newRow("inside near the right edge") << QPointF(98, 30) << 2.0 << 1 << QPointF(100, 30) << 0.3;
        QTest::newRow("far away") << QPointF(1000, 1000) << 1e8 << -1 << QPointF() << 0.0;
    }

    void nearestEdges()
    {
        QFETCH(QPointF, q);
        QFETCH(double, distance);
        QFETCH(int, edge);
        QFETCH(QPointF, nearest);
        QFETCH(double, position);
        const GADPolygon polygon = polygonOf(square);
        QVERIFY(near(polygon.distance(KwVector(q)), distance));
        // distance() records the edge it found even though the polygon is const, so nearestEdge()
        // speaks of the latest query and is -1 when nothing was hit.
        QCOMPARE(polygon.nearestEdge(), edge);
        KwParameter parameter;
        const KwVector n = polygon.nearestPoint(KwVector(q), parameter, 1);
        if (edge < 0) {
            QVERIFY(GADBase::isNoPoint(n));
            return;
        }
        QVERIFY(n.fuzzyEquals(nearest.x(), nearest.y()));
        QCOMPARE(parameter.ref(), edge);
        QVERIFY(near(parameter.d1(), position));
        QVERIFY(polygon.pointAtParameter(parameter).fuzzyEquals(nearest.x(), nearest.y()));
        // The tolerance passed here equals the distance itself, so the limit has to count as near.
        QVERIFY(polygon.isNear(KwVector(q), distance));
    }

    // The outline is near wherever a part of it lies within the tolerance, outside a
    // corner too, where the point lies beyond the ends of both edges.
    void nearTest_data()
    {
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<bool>("expected");
        QTest::newRow("a hair outside a corner") << QPointF(100.01, 100.01) << 1.0 << true;
        // y = 99.5 still falls within the right edge, so the distance is 2, not the longer way to
        // the corner.
        QTest::newRow("outside a corner within the tolerance") << QPointF(102, 99.5) << 2.5 << true;
        // The corner is √8 = 2.83 away, more than 2.5, although each coordinate alone is only 2
        // off.
        QTest::newRow("outside a corner beyond the tolerance") << QPointF(102, 102) << 2.5 << false;
        QTest::newRow("beside an edge") << QPointF(50, -2) << 2.5 << true;
        // Only the outline counts, not the area: the centre is 50 from each edge.
        QTest::newRow("inside, away from the edges") << QPointF(50, 50) << 2.5 << false;
    }

    void nearTest()
    {
        QFETCH(QPointF, q);
        QFETCH(double, tolerance);
        QFETCH(bool, expected);
        QCOMPARE(polygonOf(square).isNear(KwVector(q), tolerance), expected);
    }

    // An outline cut down to two vertices keeps nothing of the area or the angles it had.
    void measuresOfAnOutlineCutToTwoVertices()
    {
        GADPolygon polygon = polygonOf({{0, 0}, {100, 0}, {0, 100}});
        QCOMPARE(polygon.area(), 5000.0);
        polygon.clear();
        polygon.addVertex(KwVector(0, 0));
        polygon.addVertex(KwVector(100, 0));
        polygon.computeMeasurements();
        QCOMPARE(polygon.area(), 0.0);
        QCOMPARE(polygon.angleSum(), 0);
        QVERIFY(polygon.centroid().fuzzyEquals(50, 0));
    }

    void parametersAndComponents()
    {
        GADPolygon polygon = polygonOf(square);
        KwParameter parameter;
        parameter.setRef(3);
        parameter.setD1(0.25);
        // Edge 3 runs from (0, 100) to (0, 0), so a quarter of the way along is y = 75.
        QVERIFY(polygon.pointAtParameter(parameter).fuzzyEquals(0, 75));
        parameter.setRef(-1);
        QVERIFY(polygon.pointAtParameter(parameter).fuzzyEquals(0, 0));
        // There are four edges, so 4 is the first ref past the end; it gives (0, 0), as -1 does,
        // and not a no-point.
        parameter.setRef(4);
        QVERIFY(polygon.pointAtParameter(parameter).fuzzyEquals(0, 0));
        // With 0 as the last argument there is no nearest point, even though (1, 1) lies only 1
        // from two edges.
        QVERIFY(GADBase::isNoPoint(polygon.nearestPoint(KwVector(1, 1), parameter, 0)));
        auto *last = static_cast<GADLine *>(polygon.component(3));
        // The closing line runs from the first vertex to the last, against the direction in which
        // parameters count along edge 3. A fraction taken from this line must be turned round (1 -
        // t) before it is used as d1.
        QVERIFY(last->start().fuzzyEquals(0, 0));
        QVERIFY(last->end().fuzzyEquals(0, 100));
        // An index past the edges returns the polygon itself, here an object on the stack, so the
        // caller must not delete what component() returns.
        QCOMPARE(polygon.component(4), static_cast<GADBase *>(&polygon));
        // QRect built from two corner points includes both, so this rectangle is 101 wide and
        // high.
        QCOMPARE(polygon.boundingRect(1.0), QRect(QPoint(0, 0), QPoint(100, 100)));
        QVERIFY(polygonOf({{0, 0}, {5, 5}}).boundingRect(1.0).isNull());
        QVERIFY(!polygon.isSamePolygon(polygon));
        std::unique_ptr<GADBase> copy(polygon.clone());
        QCOMPARE(static_cast<GADPolygon &>(*copy).vertexCount(), 4);
        // The copy takes over the vertices but not the measurements: its area is 0 where the
        // source has 10000. The caller owns the copy.
        QCOMPARE(static_cast<GADPolygon &>(*copy).area(), 0.0);
    }

    void specialPoints()
    {
        const GADPolygon polygon = polygonOf(square);
        GADAttractedPointArray points;
        polygon.specialPoints(points, 2);
        const QVector<QPointF> expected = {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100},
                                           {50, 100}, {0, 100}, {0, 50}, {50, 50}};
        QCOMPARE(points.size(), 9);
        for (int i = 0; i < 9; ++i) {
            QVERIFY(points[i].snapPosition().fuzzyEquals(expected[i].x(), expected[i].y()));
            // Vertices sit at even indices and the mid point of the edge that follows at odd ones.
            // The centroid comes last and has to be tested first, since 8 is even too.
            QCOMPARE(points[i].kind(), i == 8 ? 35 : (i % 2 ? 22 : 21));
            QCOMPARE(points[i].dependency().level(), int(KwLL_LOCKEDTOPOINT));
        }
        // The label offset is 353.5 long and lies on the diagonal, so each coordinate is 353.5 /
        // √2 = 249.96, negative because it points away from the square.
        QVERIFY(near(points[0].referencePoint().x, -249.96224714944452, 1e-9));
        QVERIFY(near(points[0].referencePoint().y, -249.96224714944452, 1e-9));
        // The mid point keeps the label offset of the vertex before it.
        QCOMPARE(points[1].referencePoint().x, points[0].referencePoint().x);
        GADAttractedPointArray none;
        // Without vertices no centroid is added either, so the list stays empty.
        GADPolygon().specialPoints(none, 2);
        QVERIFY(none.isEmpty());
        QCOMPARE(GADPolygon().distance(KwVector(1, 1)), 1e8);
    }

    void polyline()
    {
        GADPolyLine line;
        QCOMPARE(line.type(), int(GADBase::PolyLine));
        line.addVertex(KwVector(0, 0));
        line.addVertex(KwVector(10, 0));
        line.addVertex(KwVector(20, 0));
        // Distances go to vertices, not to the segments between them: (19, 1) is only 1 from the
        // line, but the result is the 9.06 to vertex 1. The last vertex, 1.41 away, takes no part
        // in the search.
        QVERIFY(near(line.distance(KwVector(19, 1)), std::hypot(9.0, 1.0)));
        QCOMPARE(line.nearestVertex(), 1);
        KwParameter parameter;
        QVERIFY(line.nearestPoint(KwVector(19, 1), parameter, 1).fuzzyEquals(10, 0));
        QCOMPARE(parameter.ref(), 1);
        parameter.setRef(2);
        QVERIFY(line.pointAtParameter(parameter).fuzzyEquals(20, 0));
        // Past the last vertex the polyline answers with a no-point, unlike the polygon, which
        // gives (0, 0).
        parameter.setRef(3);
        QVERIFY(GADBase::isNoPoint(line.pointAtParameter(parameter)));
        QVERIFY(GADBase::isNoPoint(line.nearestPoint(KwVector(1, 1), parameter, 0)));
        GADAttractedPointArray points;
        line.specialPoints(points, 2);
        line.intersections(line, points, 2);
        QVERIFY(points.isEmpty());
        std::unique_ptr<GADBase> copy(line.clone());
        QCOMPARE(copy->type(), int(GADBase::PolyLine));
    }
};

KW_TEST_MAIN(TstGadPolygon)
#include "tst_gadpolygon.moc"
