/*
 * Holds an ellipse class to numbers worked out by hand: nearest points, positions along the
 * outline, snap points, axis ends, foci and directrices, and crossings with lines, circles,
 * ellipses and a curve. The crossing tests share the constant ellipse wide as receiver. Several
 * then ask the other shape for the same crossing, so both directions must agree on the count. y
 * grows down the page, so a point above the centre has the smaller y. Ellipses with a zero
 * semi-axis or no axis direction must give empty answers, not numbers that are not finite.
 */
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadellipse.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestcompare.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

// Expected positions were computed apart from the code with python3: foci at
// sqrt(|a² - b²|), directrices at a²/c from the centre, and the crossings by solving
// x²/a² + y²/b² = 1 with the line, the circle or the other ellipse.

namespace {
using KwTest::near;
using KwTest::samePoint;

QString text(const KwVector &p)
{
    // Twelve significant digits, because the default of six would print 1346.4101615 as 1346.41
    // and hide the small misses a failure message has to show.
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12);
}

QString text(const GADAttractedPointArray &points)
{
    QStringList parts;
    for (const GADAttractedPoint &p : points)
        parts << text(p.snapPosition());
    return parts.join(QLatin1Char(' '));
}

// Each expected point was found, and nothing else (duplicates at chord ends allowed).
void compareSets(const GADAttractedPointArray &found, const QVector<QPointF> &expected, double tol)
{
    // QVERIFY and QCOMPARE return from this helper only. A failure is recorded, but the calling
    // test goes on with its next line, so callers must check sizes before they index. Two empty
    // sets agree, since neither loop then has anything to test.
    for (const GADAttractedPoint &p : found) {
        QVERIFY(std::isfinite(p.snapPosition().x) && std::isfinite(p.snapPosition().y));
        QCOMPARE(p.name(), QStringLiteral("Intersection"));
        QCOMPARE(p.weight(), 400);
        bool matched = false;
        for (const QPointF &q : expected)
            matched = matched || samePoint(p.snapPosition(), q, tol);
        QVERIFY2(matched, qPrintable(text(found)));
    }
    // The other direction. With A and B expected and A found twice, the loop above passes and B
    // fails here.
    for (const QPointF &q : expected) {
        bool seen = false;
        for (const GADAttractedPoint &p : found)
            seen = seen || samePoint(p.snapPosition(), q, tol);
        QVERIFY2(seen, qPrintable(text(found)));
    }
}

// Reaches from x 600 to 1400 and from y 800 to 1200. The expected crossings below follow from
// these sizes, so a change here means working them out again.
const GADEllipse wide(KwVector(1000, 1000), 400, 200, KwVector(1, 0));
}

class TstGadEllipse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KwAOptionArray::instance().fill();
    }

    // QtTest runs this before each test function and before each data row, so rows do not depend
    // on the order they run in.
    void init()
    {
        KwTest::resetGlobals();
    }

    void nearestOnCircleShape()
    {
        // Equal semi-axes let the answers be read off: from (200, 200) the nearest point lies
        // straight right at x = 100 + 50, and from (100, 199), one unit above the centre, straight
        // up at y = 200 - 50.
        const GADEllipse circle(KwVector(100, 200), 50, 50, KwVector(1, 0));
        KwParameter parameter;
        QVERIFY(samePoint(circle.nearestPoint(KwVector(200, 200), parameter, 0), QPointF(150, 200)));
        // QCOMPARE scales its tolerance by the smaller number, so against 0.0 it asks for an exact
        // zero. Positions count in turns from the first axis towards smaller y, which puts the top
        // at 0.25.
        QCOMPARE(parameter.d1(), 0.0);
        QVERIFY(samePoint(circle.nearestPoint(KwVector(100, 199), parameter, 0), QPointF(100, 150)));
        QVERIFY(near(parameter.d1(), 0.25, 1e-9));
        // The position leads back to the point.
        QVERIFY(samePoint(circle.pointAtParameter(parameter), QPointF(100, 150), 1e-6));
        // The point is 80 above the centre and the radius is 50, which leaves 30.
        QVERIFY(near(circle.distance(KwVector(100, 120)), 30));
    }

    void positionsRoundTrip_data()
    {
        QTest::addColumn<QPointF>("axis");
        QTest::addColumn<double>("position");
        QTest::newRow("unrotated, quarter") << QPointF(1, 0) << 0.25;
        QTest::newRow("unrotated, negative") << QPointF(1, 0) << -0.4;
        // The negative y component turns the axis up the page.
        QTest::newRow("rotated 30 degrees") << QPointF(0.8660254037844387, -0.5) << 0.1;
        // The axis is 7 long on purpose: callers may pass a direction that is not of unit length,
        // and the outline and the nearest point must still agree.
        QTest::newRow("long axis direction") << QPointF(0, 7) << 0.6;
    }

    void positionsRoundTrip()
    {
        QFETCH(QPointF, axis);
        QFETCH(double, position);
        const GADEllipse ellipse(KwVector(500, 500), 300, 120, KwVector(axis));
        const KwVector p = ellipse.pointAtParameter(KwParameter(position));
        QVERIFY(near(ellipse.distance(p), 0.0, 1e-8));
        KwParameter parameter;
        const KwVector back = ellipse.nearestPoint(p, parameter, 0);
        // Points are compared, not positions. A negative position such as -0.4 may come back as
        // another number, as long as it leads to the same place on the outline.
        QVERIFY2(vectorDistance(back, p) < 1e-6, qPrintable(text(back)));
        QVERIFY(vectorDistance(ellipse.pointAtParameter(parameter), p) < 1e-6);
    }

    void specialPoints()
    {
        const GADEllipse ellipse(KwVector(10, 20), 2, 1, KwVector(1, 0));
        GADAttractedPointArray points;
        ellipse.specialPoints(points, 2);
        // The order counts, since names and kinds are checked by index: the centre, the ends of
        // the second axis, the ends of the first, then the foci. The foci lie sqrt(2² - 1²) =
        // sqrt(3) from the centre.
        const QVector<QPointF> expected = {
            QPointF(10, 20), QPointF(10, 21), QPointF(10, 19), QPointF(8, 20), QPointF(12, 20),
            QPointF(10 + std::sqrt(3.0), 20), QPointF(10 - std::sqrt(3.0), 20)};
        const QVector<int> kinds = {24, 25, 25, 25, 25, 26, 26};
        QCOMPARE(points.size(), expected.size());
        for (int i = 0; i < points.size(); ++i) {
            QVERIFY2(samePoint(points[i].snapPosition(), expected[i], 1e-9), qPrintable(text(points[i].snapPosition())));
            QCOMPARE(points[i].kind(), kinds[i]);
            QCOMPARE(points[i].dependency().level(), int(KwLL_LOCKEDTOPOINT));
            QCOMPARE(points[i].referencePoint().x, 250.0);
        }
        QCOMPARE(points[5].name(), QStringLiteral("Focus"));
        // A taller than wide ellipse has its foci on the second axis.
        points.clear();
        // Here the foci are sqrt(5² - 3²) = 4 from the centre, along y because the second
        // semi-axis is the longer.
        GADEllipse(KwVector(0, 0), 3, 5, KwVector(1, 0)).specialPoints(points, 2);
        QVERIFY(samePoint(points[5].snapPosition(), QPointF(0, 4)));
        QVERIFY(samePoint(points[6].snapPosition(), QPointF(0, -4)));
    }

    void constructionPoints_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QVector<QPointF>>("expected"); // major A, B, minor A, B, focus A, B, directrix A ×2, B ×2
        // c = sqrt(25 - 9) = 4, so the directrix crosses the major axis at 25 / 4 = 6.25. Its two
        // ends lie one minor semi-axis, 3, to either side.
        QTest::newRow("5 by 3") << 5.0 << 3.0 << 1.0
                                << QVector<QPointF>{{5, 0}, {-5, 0}, {0, 3}, {0, -3}, {4, 0}, {-4, 0},
                                                    {6.25, 3}, {6.25, -3}, {-6.25, 3}, {-6.25, -3}};
        // The scale divides each coordinate, so 6.25 becomes 0.625. The row after this one shows
        // that a scale of 0 leaves the values as they are instead of dividing by zero.
        QTest::newRow("5 by 3, scale 10") << 5.0 << 3.0 << 10.0
                                          << QVector<QPointF>{{0.5, 0}, {-0.5, 0}, {0, 0.3}, {0, -0.3}, {0.4, 0}, {-0.4, 0},
                                                              {0.625, 0.3}, {0.625, -0.3}, {-0.625, 0.3}, {-0.625, -0.3}};
        QTest::newRow("5 by 3, scale 0 undivided") << 5.0 << 3.0 << 0.0
                                                   << QVector<QPointF>{{5, 0}, {-5, 0}, {0, 3}, {0, -3}, {4, 0}, {-4, 0},
                                                                       {6.25, 3}, {6.25, -3}, {-6.25, 3}, {-6.25, -3}};
        // The second semi-axis longer: everything follows the longer axis, (0, 1) here.
        QTest::newRow("3 by 5") << 3.0 << 5.0 << 1.0
                                << QVector<QPointF>{{0, 5}, {0, -5}, {3, 0}, {-3, 0}, {0, 4}, {0, -4},
                                                    {3, 6.25}, {-3, 6.25}, {3, -6.25}, {-3, -6.25}};
        // A circle: foci at the centre, e = 0, the directrix crosses at 2 r.
        QTest::newRow("circle 4") << 4.0 << 4.0 << 1.0
                                  << QVector<QPointF>{{4, 0}, {-4, 0}, {4, 0}, {-4, 0}, {0, 0}, {0, 0},
                                                      {8, 4}, {8, -4}, {-8, 4}, {-8, -4}};
    }

    void constructionPoints()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, scale);
        QFETCH(QVector<QPointF>, expected);
        const GADEllipse e(KwVector(0, 0), a, b, KwVector(1, 0));
        // Must keep the order of the expected column. The index in the failure message tells which
        // of these calls went wrong.
        const QVector<QPointF> found = {
            e.majorAxisEndA(scale).toQPointF(), e.majorAxisEndB(scale).toQPointF(),
            e.minorAxisEndA(scale).toQPointF(), e.minorAxisEndB(scale).toQPointF(),
            e.focusA(scale).toQPointF(), e.focusB(scale).toQPointF(),
            e.directrixA(scale).first, e.directrixA(scale).second,
            e.directrixB(scale).first, e.directrixB(scale).second};
        for (int i = 0; i < found.size(); ++i)
            QVERIFY2(near(found[i].x(), expected[i].x(), 1e-9) && near(found[i].y(), expected[i].y(), 1e-9),
                     qPrintable(QStringLiteral("%1: %2, %3").arg(i).arg(found[i].x()).arg(found[i].y())));
        QCOMPARE(e.majorAxis(scale).first, found[0]);
        QCOMPARE(e.minorAxis(scale).second, found[3]);
    }

    void lineCrossings_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QVector<QPointF>>("expected");
        // The line runs 100 above the centre, so x is off by 400 · sqrt(1 - (100 / 200)²) = 346.41
        // on each side. The right crossing comes first because positions start on the right.
        QTest::newRow("horizontal above the centre")
            << QPointF(0, 900) << QPointF(2000, 900)
            << QVector<QPointF>{{1346.4101615137754, 900}, {653.5898384862246, 900}};
        QTest::newRow("vertical through the centre")
            << QPointF(1000, 0) << QPointF(1000, 2000) << QVector<QPointF>{{1000, 800}, {1000, 1200}};
        QTest::newRow("missing") << QPointF(0, 1500) << QPointF(2000, 1500) << QVector<QPointF>{};
        // The segment starts inside, at x = 1000. The left crossing at 653.59 lies 346 before that
        // start and must not be reported.
        QTest::newRow("segment ending inside") << QPointF(1000, 900) << QPointF(2000, 900)
                                               << QVector<QPointF>{{1346.4101615137754, 900}};
    }

    void lineCrossings()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(QVector<QPointF>, expected);
        const GADLine line{KwVector(start), KwVector(end)};
        GADAttractedPointArray points;
        wide.intersections(line, points, 2);
        compareSets(points, expected, 1e-3);
        // The line as receiver gives the same points.
        GADAttractedPointArray fromLine;
        line.intersections(wide, fromLine, 2);
        QCOMPARE(fromLine.size(), points.size());
        // In parameter order: the first found lies at the smaller position.
        if (expected.size() == 2 && points.size() == 2)
            QVERIFY(samePoint(points[0].snapPosition(), expected[0], 1e-3));
    }

    void circleCrossings()
    {
        // Four crossings at (±258.199, ±152.753) from the centre, in the order the scan
        // meets them (up-right, up-left, down-left, down-right on the page).
        const GADCircle circle(KwVector(1000, 1000), 300);
        // From x² + y² = 300² and x² + 4y² = 400² follows 3y² = 70000, so y = 152.753, and x² =
        // 90000 - 23333.3 gives x = 258.199.
        GADAttractedPointArray points;
        wide.intersections(circle, points, 2);
        QCOMPARE(points.size(), 4);
        const QVector<QPointF> expected = {{1258.1988897471611, 847.2474768348053},
                                           {741.8011102528389, 847.2474768348053},
                                           {741.8011102528389, 1152.7525231651947},
                                           {1258.1988897471611, 1152.7525231651947}};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(samePoint(points[i].snapPosition(), expected[i], 0.01), qPrintable(text(points)));
        GADAttractedPointArray fromCircle;
        circle.intersections(wide, fromCircle, 2);
        QCOMPARE(fromCircle.size(), 4);
        GADAttractedPointArray none;
        // A radius of 100 is less than the short semi-axis of 200, so the circle lies wholly
        // inside and meets nothing.
        wide.intersections(GADCircle(KwVector(1000, 1000), 100), none, 2);
        QVERIFY(none.isEmpty());
    }

    void ellipseCrossings()
    {
        // The two ellipses mirror each other across the diagonals, so the crossings have |x| = |y|
        // = d. d² (1 / 400² + 1 / 200²) = 1 gives d² = 32000.
        const double d = 178.88543819998318;
        const GADEllipse tall(KwVector(1000, 1000), 400, 200, KwVector(0, 1));
        GADAttractedPointArray points;
        wide.intersections(tall, points, 2);
        compareSets(points, {{1000 + d, 1000 + d}, {1000 - d, 1000 + d}, {1000 + d, 1000 - d}, {1000 - d, 1000 - d}}, 0.01);
        GADAttractedPointArray apart;
        // This one begins at x = 4600, far beyond the right tip of wide at 1400.
        wide.intersections(GADEllipse(KwVector(5000, 1000), 400, 200, KwVector(1, 0)), apart, 2);
        QVERIFY(apart.isEmpty());
    }

    void curveCrossings()
    {
        // The wave x = 300 t + 850, y = 1000 + 600 t (1 - t)(1 - 2 t) crosses the ellipse
        // where it leaves it on the right, near x = 1395.
        GADBezierCurve curve;
        curve.setControlPolygon(KwVector(850, 1000), KwVector(1450, 1000), KwVector(1050, 1200), KwVector(1250, 800));
        GADAttractedPointArray points;
        wide.intersections(curve, points, 2);
        // Without this the loop below would pass on an empty result. No coordinates are kept for
        // the curve, so each point is checked by its distance to both shapes, more loosely for the
        // curve.
        QVERIFY(!points.isEmpty());
        for (const GADAttractedPoint &p : points) {
            QVERIFY2(wide.distance(p.snapPosition()) < 0.01, qPrintable(text(points)));
            QVERIFY2(curve.distance(p.snapPosition()) < 0.5, qPrintable(text(points)));
        }
        GADAttractedPointArray fromCurve;
        curve.intersections(wide, fromCurve, 2);
        QCOMPARE(fromCurve.size(), points.size());
    }

    void degenerate_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QPointF>("axis");
        QTest::newRow("zero first semi-axis") << 0.0 << 10.0 << QPointF(1, 0);
        QTest::newRow("zero second semi-axis") << 10.0 << 0.0 << QPointF(1, 0);
        QTest::newRow("no axis direction") << 10.0 << 5.0 << QPointF(0, 0);
    }

    void degenerate()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QPointF, axis);
        const GADEllipse e(KwVector(100, 100), a, b, KwVector(axis));
        // An ellipse that cannot be drawn answers with the empty value or the no-point marker, so
        // callers have to test for these before using the result.
        QCOMPARE(e.distance(KwVector(5, 5)), emptyValue);
        KwParameter parameter;
        QVERIFY(GADBase::isNoPoint(e.nearestPoint(KwVector(5, 5), parameter, 0)));
        QVERIFY(GADBase::isNoPoint(e.pointAtParameter(KwParameter(0.3))));
        GADAttractedPointArray points;
        e.specialPoints(points, 2);
        // One array collects the output of all these calls and has to stay empty. The line and the
        // circle are both centred on the ellipse's own centre, where a collapsed outline would be
        // easiest to hit by mistake.
        e.intersections(GADLine(KwVector(0, 100), KwVector(200, 100)), points, 2);
        e.intersections(GADCircle(KwVector(100, 100), 5), points, 2);
        e.intersections(wide, points, 2);
        wide.intersections(e, points, 2);
        QVERIFY(points.isEmpty());
        // The construction points are held to less: they need not be marked as missing, but must
        // not be infinite or NaN.
        for (const QPointF &p : {e.focusA(1).toQPointF(), e.directrixA(1).first, e.directrixB(1).second})
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
        QVERIFY(GADEllipse().isEmpty());
        QVERIFY(!wide.isEmpty());
    }

    void complexityOff()
    {
        GADAttractedPointArray points;
        // The same line gives two crossings at complexity 2 in lineCrossings, so only the 61 can
        // be what empties the result.
        wide.intersections(GADLine(KwVector(0, 900), KwVector(2000, 900)), points, 61);
        QVERIFY(points.isEmpty());
    }
};

KW_TEST_MAIN(TstGadEllipse)
#include "tst_gadellipse.moc"
