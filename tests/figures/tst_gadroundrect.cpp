#include "figures/gad/gadroundrect.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestcompare.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

// Expected distances were computed apart from the code with python3: edges as
// perpendicular distances, corners as the distance to a circle of radius 10 about the
// corner's centre (the cubic lies within 0.03 % of it).

namespace {
using KwTest::near;

// 100 × 60 from (0, 0), radius 10.
GADRoundRect sample(double radius = 10)
{
    GADRoundRect shape;
    shape.setGeometry(KwVector(0, 0), KwVector(100, 0), KwVector(0, 60), KwVector(100, 60), radius);
    return shape;
}
}

class TstGadRoundRect : public QObject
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

    void geometry()
    {
        GADRoundRect shape;
        const KwVector start = shape.setGeometry(KwVector(0, 0), KwVector(100, 0), KwVector(0, 60),
                                                 KwVector(100, 60), 10);
        QVERIFY(start.fuzzyEquals(10, 0));
        const QPointF ends[4][2] = {{{10, 0}, {90, 0}}, {{100, 10}, {100, 50}}, {{90, 60}, {10, 60}}, {{0, 50}, {0, 10}}};
        for (int k = 1; k <= 4; ++k) {
            QVERIFY(shape.edge(k).start().fuzzyEquals(ends[k - 1][0].x(), ends[k - 1][0].y()));
            QVERIFY(shape.edge(k).end().fuzzyEquals(ends[k - 1][1].x(), ends[k - 1][1].y()));
        }
        const QVector<KwVector> &corner = shape.corner(1).controlPolygon();
        QCOMPARE(corner.size(), 4);
        QVERIFY(corner.at(0).fuzzyEquals(10, 0));
        QVERIFY(corner.at(1).fuzzyEquals(4.477152502, 0));
        QVERIFY(corner.at(2).fuzzyEquals(0, 4.477152502));
        QVERIFY(corner.at(3).fuzzyEquals(0, 10));
        // A radius above half the shorter side is cut to 30: edges 2 and 4 shrink to points.
        const GADRoundRect round = sample(45);
        QVERIFY(round.edge(2).start().fuzzyEquals(100, 30));
        QVERIFY(round.edge(2).end().fuzzyEquals(100, 30));
        QVERIFY(round.edge(1).start().fuzzyEquals(30, 0));
    }

    void distances_data()
    {
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("on edge 1") << QPointF(50, 0) << 0.0 << 1e-9;
        QTest::newRow("outside edge 1") << QPointF(50, -1) << 1.0 << 1e-9;
        QTest::newRow("inside near edge 2") << QPointF(97, 30) << 3.0 << 1e-9;
        QTest::newRow("off the corner diagonal") << QPointF(-5, -5) << 5.0 << 1e-9;
        QTest::newRow("on the corner arc") << QPointF(10 - 10 / std::sqrt(2.0), 10 - 10 / std::sqrt(2.0)) << 0.0 << 0.003;
        // The curve's estimate there is the distance to the chord between its crossings
        // straight above and level with the point, (10, 0) and (0, 10): 10 · 10 / √200.
        QTest::newRow("corner centre") << QPointF(10, 10) << 7.0710678118654755 << 1e-9;
    }

    void distances()
    {
        QFETCH(QPointF, q);
        QFETCH(double, distance);
        QFETCH(double, tolerance);
        const double d = sample().distance(KwVector(q));
        QVERIFY2(near(d, distance, tolerance), qPrintable(QString::number(d, 'g', 12)));
    }

    void edgeExtensionBeyondTolerance()
    {
        // Along edge 1's line 2000 past its end: only the corner curves measure it.
        GADSettings::setSelectTolerance(500);
        const double d = sample().distance(KwVector(2100, 0));
        QVERIFY2(d > 1900, qPrintable(QString::number(d)));
        QVERIFY(sample().isNear(KwVector(50, -1), 1.5));
        QVERIFY(!sample().isNear(KwVector(50, -1), 1.0));
    }

    void nearestPoints()
    {
        const GADRoundRect shape = sample();
        KwParameter parameter;
        QVERIFY(shape.nearestPoint(KwVector(50, -1), parameter, 1).fuzzyEquals(50, 0));
        QCOMPARE(parameter.ref(), 1);
        QVERIFY(near(parameter.d1(), 0.5));
        QVERIFY(shape.pointAtParameter(parameter).fuzzyEquals(50, 0));
        // Diagonally outside the corner: the foot on edge 1's line, the clamped position.
        QVERIFY(shape.nearestPoint(KwVector(-5, -5), parameter, 1).fuzzyEquals(-5, 0));
        QCOMPARE(parameter.ref(), 1);
        QCOMPARE(parameter.d1(), 0.0);
        QVERIFY(shape.pointAtParameter(parameter).fuzzyEquals(10, 0));
        // Without a search: the element the parameter names.
        parameter.setRef(0);
        QVERIFY(shape.nearestPoint(KwVector(5, 5), parameter, 0).fuzzyEquals(1000000, 1000000));
        parameter.setRef(9);
        QVERIFY(shape.pointAtParameter(parameter).fuzzyEquals(0, 0));
        parameter.setRef(6);
        parameter.setD1(0.0);
        QVERIFY(shape.pointAtParameter(parameter).fuzzyEquals(90, 0));
    }

    void specialPointsAndClone()
    {
        const GADRoundRect shape = sample();
        GADAttractedPointArray points;
        shape.specialPoints(points, 0);
        QCOMPARE(points.size(), 28);
        QVERIFY(points[0].snapPosition().fuzzyEquals(10, 0));
        QVERIFY(points[2].snapPosition().fuzzyEquals(50, 0));
        std::unique_ptr<GADBase> copy(shape.clone());
        QCOMPARE(copy->type(), int(GADBase::RoundRect));
        QVERIFY(near(copy->distance(KwVector(50, -1)), 1.0));
        // Nothing to intersect.
        GADAttractedPointArray crossings;
        shape.intersections(shape, crossings, 0);
        QVERIFY(crossings.isEmpty());
        // Coincident corners: everything collapses, nothing is NaN.
        GADRoundRect flat;
        flat.setGeometry(KwVector(5, 5), KwVector(5, 5), KwVector(5, 5), KwVector(5, 5), 10);
        QVERIFY(std::isfinite(flat.distance(KwVector(0, 0))));
        KwParameter parameter;
        const KwVector n = flat.nearestPoint(KwVector(0, 0), parameter, 1);
        QVERIFY(std::isfinite(n.x) && std::isfinite(n.y));
    }
};

KW_TEST_MAIN(TstGadRoundRect)
#include "tst_gadroundrect.moc"
