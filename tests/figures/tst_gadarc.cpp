#include "figures/gad/gadarc.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadcircle.h"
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

// Expected angles and fractions were worked out apart from the code with python3 (the
// sweep of an arc the other way round is 2π minus the numeric range).

namespace {
// The tolerance these comparisons share unless one names its own.
constexpr double arcTolerance = 1e-7;
using KwTest::near;

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12);
}

// A circular arc of radius r about c between eccentric angles (anticlockwise on the
// page), passing through the third one.
GADArc circularArc(const KwVector &c, double r, double start, double stop, double through,
                   int kind = GADArc::Open)
{
    GADArc arc;
    arc.setCentre(c);
    arc.setSemiAxes(r, r);
    arc.setArcKind(kind);
    arc.setPoints(arc.pointAtAngle(start), arc.pointAtAngle(stop), arc.pointAtAngle(through));
    arc.updateAngles();
    return arc;
}
}

class TstGadArc : public QObject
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

    void anglesAndFractions_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("through");
        QTest::addColumn<bool>("direction");
        QTest::addColumn<double>("theta");
        QTest::addColumn<double>("fraction");
        QTest::newRow("quarter, half way") << 0.0 << M_PI / 2 << M_PI / 4 << true << M_PI / 4 << 0.5;
        QTest::newRow("three quarters the other way") << 0.0 << M_PI / 2 << -M_PI / 2 << false << -M_PI / 2 << 1.0 / 3;
        QTest::newRow("across pi, start side") << -3.0 << 3.0 << M_PI << false << -3.1 << 0.1 / (2 * M_PI - 6);
        QTest::newRow("across pi, stop side") << -3.0 << 3.0 << M_PI << false << 3.1 << (2 * M_PI - 6.1) / (2 * M_PI - 6);
        QTest::newRow("at the stop angle") << 0.5 << 2.0 << 1.0 << true << 2.0 << 1.0;
    }

    void anglesAndFractions()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, through);
        QFETCH(bool, direction);
        QFETCH(double, theta);
        QFETCH(double, fraction);
        const GADArc arc = circularArc(KwVector(500, 500), 100, start, stop, through);
        QCOMPARE(arc.direction(), direction);
        QVERIFY(near(arc.startAngle(), start, 1e-8));
        QVERIFY(near(arc.stopAngle(), stop, 1e-8));
        // The angle of the point at theta is theta; its fraction along the arc as given.
        QVERIFY2(near(arc.angleOfPoint(arc.pointAtAngle(theta)), theta, 1e-8),
                 qPrintable(QString::number(arc.angleOfPoint(arc.pointAtAngle(theta)), 'g', 15)));
        const double f = arc.fractionOfAngle(theta);
        QVERIFY2(near(f, fraction, 1e-7), qPrintable(QString::number(f, 'g', 15)));
        // The position at that fraction is the point again (rounded constants: 1e-5).
        KwParameter parameter(f);
        QVERIFY2(vectorDistance(arc.pointAtParameter(parameter), arc.pointAtAngle(theta)) < 1e-5,
                 qPrintable(text(arc.pointAtParameter(parameter))));
        QVERIFY(vectorDistance(arc.scaledPointAtFraction(f, 1.0), arc.pointAtAngle(theta)) < 1e-5);
    }

    void degreesAndReflex_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<bool>("direction");
        QTest::addColumn<double>("startDegrees");
        QTest::addColumn<double>("sweep");
        QTest::addColumn<bool>("reflex");
        QTest::newRow("quarter") << 0.0 << M_PI / 2 << true << 0.0 << 90.0 << false;
        QTest::newRow("three quarters the other way") << 0.0 << M_PI / 2 << false << 0.0 << 270.0 << true;
        QTest::newRow("half turn from 135") << 3 * M_PI / 4 << -M_PI / 4 << true << 135.0 << 180.0 << true;
        QTest::newRow("half turn from -135") << -3 * M_PI / 4 << M_PI / 4 << true << -135.0 << 180.0 << true;
        QTest::newRow("half turn from 45") << M_PI / 4 << -3 * M_PI / 4 << true << 45.0 << 180.0 << false;
        QTest::newRow("rounded to hundredths") << 0.1 << 1.0 << true << 5.73 << 51.57 << false;
    }

    void degreesAndReflex()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(bool, direction);
        QFETCH(double, startDegrees);
        QFETCH(double, sweep);
        QFETCH(bool, reflex);
        GADArc arc;
        arc.setAngles(start, (start + stop) / 2, stop);
        arc.setDirection(direction);
        // The flag is set from the last reading, and cleared by one that is not reflex.
        GADArc before = arc;
        before.setDirection(!direction);
        before.anglesInDegrees();
        arc = before;
        arc.setDirection(direction);
        const KwVector shown = arc.anglesInDegrees();
        QCOMPARE(shown.x, startDegrees);
        QCOMPARE(shown.y, sweep);
        QCOMPARE(arc.isReflex(), reflex);
        QCOMPARE(GADArc(arc).isReflex(), reflex);
    }

    void specialPoints()
    {
        GADArc arc = circularArc(KwVector(0, 0), 100, -3.0, 3.0, M_PI);
        GADAttractedPointArray points;
        arc.specialPoints(points, 2);
        QCOMPARE(points.size(), 4);
        QCOMPARE(points[0].kind(), 27);
        QCOMPARE(points[3].name(), QStringLiteral("Mid point of arc"));
        // Across ±π: the mid point is on the short side, at angle π.
        QVERIFY2(points[3].snapPosition().fuzzyEquals(-100, 0) || vectorDistance(points[3].snapPosition(), KwVector(-100, 0)) < 1e-6,
                 qPrintable(text(points[3].snapPosition())));
        points.clear();
        arc.setArcKind(GADArc::Segment);
        arc.specialPoints(points, 2);
        QCOMPARE(points.size(), 5);
        QCOMPARE(points[4].kind(), 30);
        QVERIFY(vectorDistance(points[4].snapPosition(), KwVector(100 * std::cos(3.0), 0)) < 1e-6);
    }

    void distancesAndNearest()
    {
        // Quarter arc from 0 to π/2 about (0, 0), radius 1000: on the page from (1000, 0)
        // up to (0, -1000).
        GADArc open = circularArc(KwVector(0, 0), 1000, 0, M_PI / 2, M_PI / 4);
        QVERIFY(near(open.distance(KwVector(1100, -10)), std::hypot(1100, 10) - 1000, 1e-6));
        QCOMPARE(open.distance(KwVector(-500, 500)), 100000.0);
        KwParameter parameter;
        QVERIFY(GADBase::isNoPoint(open.nearestPoint(KwVector(-500, 500), parameter, 0)));

        GADArc sector = circularArc(KwVector(0, 0), 1000, 0, M_PI / 2, M_PI / 4, GADArc::Sector);
        // On the radius to the start end, below the arc's range.
        KwVector n = sector.nearestPoint(KwVector(400, 30), parameter, 0);
        QCOMPARE(parameter.ref(), 1);
        QVERIFY(n.fuzzyEquals(400, 0));
        QVERIFY(near(parameter.d1(), 0.6, arcTolerance));
        QVERIFY(near(sector.distance(KwVector(400, 30)), 30, arcTolerance));
        QVERIFY(sector.pointAtParameter(parameter).fuzzyEquals(400, 0));
        // Near the radius to the stop end only (the start radius is checked first).
        n = sector.nearestPoint(KwVector(-30, -700), parameter, 0);
        QCOMPARE(parameter.ref(), 2);
        QVERIFY(n.fuzzyEquals(0, -700));
        // Moved onto the arc.
        n = sector.nearestPoint(KwVector(800, -800), parameter, 0);
        QCOMPARE(parameter.ref(), 0);
        QVERIFY(vectorDistance(n, KwVector(1000 / std::sqrt(2.0), -1000 / std::sqrt(2.0))) < 1e-6);
        QVERIFY(near(parameter.d1(), 0.5, arcTolerance));

        GADArc segment = circularArc(KwVector(0, 0), 1000, 0, M_PI / 2, M_PI / 4, GADArc::Segment);
        // Off the arc's range: the distance to the chord's line x - y = 1000.
        QVERIFY(near(segment.distance(KwVector(-100, 100)), 1200 / std::sqrt(2.0), 1e-6));
    }

    void sampling()
    {
        GADArc quarter = circularArc(KwVector(0, 0), 1000, 0, M_PI / 2, M_PI / 4);
        QVector<QPointF> points{QPointF(7, 7)};
        quarter.samplePoints(points, 1.0, false);
        QCOMPARE(points.size(), 1 + 316);
        QCOMPARE(points.at(0), QPointF(7, 7));
        QVERIFY(near(points.at(1).x(), 1000, arcTolerance) && near(points.at(1).y(), 0, arcTolerance));
        QVERIFY(near(points.last().x(), 0, 1e-9) && near(points.last().y(), -1000, arcTolerance));
        quarter.samplePoints(points, 10.0, true);
        QCOMPARE(points.size(), 316);
        QVERIFY(near(points.first().x(), 100, arcTolerance));

        // From -3 down to -π, then from π down to 3.
        GADArc across = circularArc(KwVector(0, 0), 100, -3.0, 3.0, M_PI);
        across.samplePoints(points, 1.0, true);
        const int expected = int(std::ceil((M_PI - 3.0) / 0.005)) * 2 + 1;
        QVERIFY2(std::abs(points.size() - expected) <= 1, qPrintable(QString::number(points.size())));
        for (const QPointF &p : points)
            QVERIFY(p.x() < -98.9);

        // A zero arc draws nothing.
        GADArc zero = circularArc(KwVector(0, 0), 100, 1.0, 1.0, 1.0);
        zero.samplePoints(points, 1.0, true);
        QVERIFY(points.isEmpty());
        GADBezierCurve curve;
        zero.appendToCurve(curve, 1.570796327);
        QVERIFY(!curve.isComputed());
        QCOMPARE(curve.length(), 0.0);
    }

    void quarterInBezierForm()
    {
        const double r = 1000;
        const double k = 0.5522847498;
        GADArc quarter = circularArc(KwVector(0, 0), r, 0, M_PI / 2, M_PI / 4);
        GADBezierCurve curve;
        quarter.appendToCurve(curve, 1.570796327);
        const QVector<KwVector> &polygon = curve.controlPolygon();
        QCOMPARE(curve.knotCount(), 2);
        QVERIFY(polygon.at(0).fuzzyEquals(1000, 0));
        QVERIFY2(vectorDistance(polygon.at(1), KwVector(1000, -k * r)) < 1e-6, qPrintable(text(polygon.at(1))));
        QVERIFY2(vectorDistance(polygon.at(2), KwVector(k * r, -1000)) < 1e-6, qPrintable(text(polygon.at(2))));
        QVERIFY(vectorDistance(polygon.at(3), KwVector(0, -1000)) < 1e-9);
        QVERIFY(!quarter.isReversedCurve());
        QVERIFY2(vectorDistance(curve.startDirection(), KwVector(0, k * r)) < 1e-6, qPrintable(text(curve.startDirection())));
        // Every point of the segment lies within 0.03 % of the radius from the circle (two
        // knots of an open curve: positions 0 to 1/2).
        for (int i = 0; i <= 20; ++i) {
            const KwVector p = curve.pointAtParameter(KwParameter(i / 40.0));
            QVERIFY(std::fabs(p.length() - r) < 0.0003 * r);
        }
        // 300 chords of the quarter, independently summed: 1571.0149.
        QVERIFY(near(curve.length(), 1571.0149010547227, 1e-3));

        // A half circle in two quarters, then in steps of half a radian.
        GADArc half = circularArc(KwVector(0, 0), r, 0, M_PI, M_PI / 2 + 0.1);
        half.appendToCurve(curve, 1.570796327);
        QCOMPARE(curve.knotCount(), 3);
        QVERIFY(vectorDistance(curve.controlPolygon().at(1), KwVector(1000, -k * r)) < 1e-6);
        half.appendToCurve(curve, 0.5);
        QCOMPARE(curve.knotCount(), 8);
        QVERIFY(std::fabs(curve.pointAtParameter(KwParameter(0.5)).length() - r) < 0.01 * r);
    }

    // Short steps of an ellipse's arc in Bezier form: every point of every segment lies
    // on the ellipse, and the curve's length is the arc's. The lengths were worked out
    // with mpmath as the integral of sqrt(a^2 sin^2 t + b^2 cos^2 t) over the arc's angles.
    void shortSegmentsFollowTheEllipse_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("through");
        QTest::addColumn<double>("length");
        QTest::newRow("quarter circle") << 1000.0 << 1000.0 << 0.0 << M_PI / 2 << M_PI / 4 << 1570.7963267949;
        QTest::newRow("three quarters the long way") << 4000.0 << 3000.0 << 0.0 << -M_PI / 2 << M_PI << 16577.619120532;
        QTest::newRow("across the half turn") << 4000.0 << 3000.0 << 3.0 << -3.0 << M_PI << 851.74988971906;
        QTest::newRow("second axis the longer") << 3000.0 << 4000.0 << -1.0 << 0.5 << 0.0 << 5712.6813346276;
    }

    void shortSegmentsFollowTheEllipse()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, through);
        QFETCH(double, length);
        GADArc arc;
        arc.setCentre(KwVector(500, 700));
        arc.setSemiAxes(a, b);
        arc.setAxisDirection(KwVector(0.6, 0.8));
        arc.setPoints(arc.pointAtAngle(start), arc.pointAtAngle(stop), arc.pointAtAngle(through));
        arc.updateAngles();
        GADBezierCurve curve;
        arc.appendToCurve(curve, 0.2);
        const QVector<KwVector> &polygon = curve.controlPolygon();
        QVERIFY(curve.knotCount() > 2);
        const GADEllipse whole = arc.wholeEllipse();
        double worst = 0.0;
        for (int i = 0; i + 1 < curve.knotCount(); ++i) {
            for (int j = 0; j <= 10; ++j) {
                const double t = j / 10.0;
                const double u = 1.0 - t;
                const KwVector p = polygon.at(3 * i) * (u * u * u) + polygon.at(3 * i + 1) * (3 * u * u * t)
                                   + polygon.at(3 * i + 2) * (3 * u * t * t) + polygon.at(3 * i + 3) * (t * t * t);
                worst = std::max(worst, whole.distance(p));
            }
        }
        QVERIFY2(worst < 1e-3, qPrintable(QString::number(worst)));
        QVERIFY2(std::fabs(curve.length() - length) < 1e-3, qPrintable(QString::number(curve.length(), 'g', 14)));
    }

    void intersections()
    {
        const GADArc quarter = circularArc(KwVector(0, 0), 1000, 0, M_PI / 2, M_PI / 4);
        // The horizontal line y = -600 meets the circle at x = ±800; only +800 is on the arc.
        GADAttractedPointArray points;
        quarter.intersections(GADLine(KwVector(-2000, -600), KwVector(2000, -600)), points, 2);
        QCOMPARE(points.size(), 1);
        QVERIFY(vectorDistance(points[0].snapPosition(), KwVector(800, -600)) < 1e-6);
        // A circle of radius 1000 about (1000, 0) crosses at (500, ∓866.03); -866 is on it.
        points.clear();
        quarter.intersections(GADCircle(KwVector(1000, 0), 1000), points, 2);
        QCOMPARE(points.size(), 1);
        QVERIFY(vectorDistance(points[0].snapPosition(), KwVector(500, -866.0254037844386)) < 1e-6);
        // The other way round through the line's row on the arc's whole ellipse: both.
        points.clear();
        GADLine(KwVector(-2000, -600), KwVector(2000, -600)).intersections(quarter, points, 2);
        QCOMPARE(points.size(), 2);
        // Against a curve: the arc as curves, crossings near the arc.
        GADBezierCurve curve;
        curve.setControlPolygon(KwVector(0, 0), KwVector(1000, -1000), KwVector(300, -300), KwVector(700, -700));
        points.clear();
        quarter.intersections(curve, points, 2);
        QCOMPARE(points.size(), 1);
        QVERIFY2(vectorDistance(points[0].snapPosition(), KwVector(707.1068, -707.1068)) < 0.5,
                 qPrintable(text(points[0].snapPosition())));
    }

    void degenerate()
    {
        GADArc arc = circularArc(KwVector(10, 10), 0, 0, 1, 0.5);
        QCOMPARE(arc.distance(KwVector(3, 4)), emptyValue);
        KwParameter parameter;
        QVERIFY(GADBase::isNoPoint(arc.nearestPoint(KwVector(3, 4), parameter, 0)));
        QVERIFY(GADBase::isNoPoint(arc.pointAtParameter(KwParameter(0.5))));
        GADAttractedPointArray points;
        arc.specialPoints(points, 2);
        arc.intersections(GADLine(KwVector(0, 10), KwVector(20, 10)), points, 2);
        QVERIFY(points.isEmpty());
        QVector<QPointF> samples;
        arc.samplePoints(samples, 1.0, true);
        QVERIFY(samples.isEmpty());
        GADBezierCurve curve;
        arc.appendToCurve(curve, 1.570796327);
        QCOMPARE(curve.controlPolygon().size(), 0);
        const double angle = arc.angleOfPoint(KwVector(emptyValue, 0));
        QVERIFY(std::isfinite(angle));
    }

    void filledSector()
    {
        QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // A quarter from (220, 120) up to (120, 20) about (120, 120), brush without style.
            drawArcSector(&painter, QPen(QColor(0, 0, 200), 2), QBrush(), KwVector(120, 120),
                          KwVector(220, 120), KwVector(120, 20), KwVector(190.71, 49.29));
            // The other way round from (20, 120) to (120, 220) the long way, solid green.
            drawArcSector(&painter, QPen(Qt::darkGreen, 1), QBrush(QColor(0, 180, 0)), KwVector(120, 120),
                          KwVector(100, 140), KwVector(100, 160), KwVector(60, 140));
        }
        KwTest::saveImage(image, QStringLiteral("gadarc_sector"));
        // Inside the blue quarter: the pen colour at alpha 128 over white.
        const QColor inside = image.pixelColor(160, 80);
        QVERIFY2(inside.blue() > 200 && inside.red() > 100 && inside.red() < 150, qPrintable(inside.name()));
        // Outside it, above left of the centre: white.
        QCOMPARE(image.pixelColor(60, 60), QColor(Qt::white));
        // Radius 0.4: a polygon of the start, the end and the centre; radius 0: nothing.
        QPainter painter(&image);
        drawArcSector(&painter, QPen(), QBrush(), KwVector(5, 5), KwVector(5, 5), KwVector(5, 5), KwVector(5, 5));
    }
};

KW_TEST_MAIN(TstGadArc)
#include "tst_gadarc.moc"
