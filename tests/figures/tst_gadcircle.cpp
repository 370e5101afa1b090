/*
 * Checks a circle's geometry against fixed numbers: distances, nearest points and their
 * parameters, tangent points, guide candidates and common tangents with a second circle. Most
 * checks share one constant circle and compare within a small tolerance. Table-driven slots take
 * their rows from the slot of the same name ending in _data, while the plain slots build their own
 * shapes. The option table is filled once before the first test, because candidate weights are
 * compared with it, and the globals are reset before every test and row. Missing results are
 * expected as the empty value, never as NaN or infinity.
 */
#include "figures/gad/gadcandidate.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestcompare.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

// Tangent and common-tangent points were computed apart from the code (the angle
// acos(r / d) at the centre; tangent lines as n.x + c = 0 with the two distance
// conditions) and are kept as numbers.

namespace {
// The tolerance these comparisons share unless one names its own.
constexpr double circleTolerance = 1e-7;
using KwTest::near;
using KwTest::samePoint;

// Stands for a missing coordinate and also for a missing distance: a circle whose centre holds it
// is expected to return it from distance().
constexpr double none = emptyValue;

// Fifteen significant digits, so that a failure message still shows a difference as small as
// circleTolerance for coordinates in the thousands.
QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 15).arg(p.y, 0, 'g', 15);
}

// The y axis points down: (1000, 2500) is the lowest point of this circle and (1000, 1500) the
// highest. The object is const and shared by the tests, so a test that has to change a circle
// builds or copies its own.
const GADCircle sample(KwVector(1000, 2000), 500);
}

// QtTest calls the private slots by name, so a data slot and its test must keep matching names,
// and the QFETCH names and types must match the columns.
class TstGadCircle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The guide candidate test reads expected weights from this table, so it has to be filled
        // before any test runs.
        KwAOptionArray::instance().fill();
    }

    void init()
    {
        // QtTest calls init() before each test function and again before each data row, so
        // settings changed by one row do not reach the next.
        KwTest::resetGlobals();
    }

    // The parameter is (angle + pi) / (2 pi), with the angle counted anticlockwise on screen from
    // the right. Straight up is pi / 2, which gives 0.75; straight down is -pi / 2, which gives
    // 0.25.
    void nearestPoints_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QPointF>("nearest");
        QTest::addColumn<double>("t");
        QTest::newRow("right, outside") << QPointF(2000, 2000) << 500.0 << QPointF(1500, 2000) << 0.5;
        QTest::newRow("above the centre") << QPointF(1000, 1995) << 495.0 << QPointF(1000, 1500) << 0.75;
        QTest::newRow("below") << QPointF(1000, 2600) << 100.0 << QPointF(1000, 2500) << 0.25;
        // The offset (-300, 300) has length 424.264, so the distance is 500 - 424.264 = 75.736.
        // The angle is -3 pi / 4, hence 0.125; the digits after it come from the shortened pi seen
        // in the centre row below.
        QTest::newRow("lower left") << QPointF(700, 2300) << 75.7359312880715
                                    << QPointF(646.446609406726, 2353.55339059327) << 0.125000000068859;
        // The offset (300, 400) has length exactly 500, so the point is its own nearest point.
        QTest::newRow("on the circle") << QPointF(1300, 2400) << 0.0 << QPointF(1300, 2400)
                                       << 0.352416382424926;
        // The angle marker 1000 puts the parameter far outside 0..1.
        QTest::newRow("at the centre") << QPointF(1000, 2000) << 500.0 << QPointF(1000, 2000)
                                       << (1000 + 3.141592654) / 6.283185307;
        // A missing input gives a missing point and a missing distance, and the parameter is still
        // written, as 0.
        QTest::newRow("at the empty value") << QPointF(none, none) << none << QPointF(none, none) << 0.0;
    }

    void nearestPoints()
    {
        QFETCH(QPointF, p);
        QFETCH(double, distance);
        QFETCH(QPointF, nearest);
        QFETCH(double, t);
        QVERIFY(near(sample.distance(KwVector(p)), distance, circleTolerance));
        QVERIFY(near(sample.boundedDistance(KwVector(p)), distance, circleTolerance));
        // Starts at a value that no row expects, so a nearestPoint() that left the parameter
        // untouched would fail the comparison below.
        KwParameter parameter(0.6);
        const KwVector result = sample.nearestPoint(KwVector(p), parameter, 1);
        QVERIFY2(samePoint(result, nearest, circleTolerance), qPrintable(text(result)));
        QVERIFY2(near(parameter.d1(), t, 1e-9), qPrintable(QString::number(parameter.d1(), 'g', 15)));
        // The round trip needs a real point. The centre is left out as well: there nearestPoint()
        // gives back the centre itself, while the parameter leads to a point on the circle.
        if (!GADBase::isNoPoint(result)) {
            const KwVector back = sample.pointAtParameter(parameter);
            if (p != QPointF(1000, 2000))
                QVERIFY(samePoint(back, nearest, 1e-5));
        }
    }

    // With the angle step on, the nearest point moves to a stepped angle: a pointer at 7 degrees
    // lands at 5 degrees, since 500 sin 5° = 43.578 and 2000 - 43.578 = 1956.422.
    void angleStep()
    {
        GADCircle circle(KwVector(1000, 2000), 500);
        circle.setAngleStep(true);
        const double a = 7 * M_PI / 180;
        KwParameter parameter;
        // The sine is subtracted because y grows downwards. The pointer is 100 from the centre,
        // but the result must still lie at the full radius of 500.
        const KwVector p = circle.nearestPoint(KwVector(1000 + 100 * std::cos(a), 2000 - 100 * std::sin(a)), parameter, 1);
        QVERIFY2(samePoint(p, QPointF(1498.09734904587, 1956.42212862617), circleTolerance), qPrintable(text(p)));
        // The caller owns the clone, so it goes straight into a unique_ptr. The clone starts with
        // the angle step off and the number -1, whatever the source had.
        std::unique_ptr<GADBase> clone(circle.clone());
        QVERIFY(!static_cast<GADCircle &>(*clone).angleStep());
        QCOMPARE(clone->number(), -1);
    }

    void pointsAtParameters_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<QPointF>("point");
        QTest::newRow("0, leftmost") << 0.0 << QPointF(500, 2000);
        QTest::newRow("0.25, lowest") << 0.25 << QPointF(1000, 2500);
        QTest::newRow("0.5, rightmost") << 0.5 << QPointF(1500, 2000);
        QTest::newRow("0.75, highest") << 0.75 << QPointF(1000, 1500);
    }

    void pointsAtParameters()
    {
        QFETCH(double, t);
        QFETCH(QPointF, point);
        // The truncated constants put the points within 1e-6 of the exact ones.
        QVERIFY(samePoint(sample.pointAtParameter(KwParameter(t)), point, 1e-6));
    }

    // The centre is offered even with 5000 as the second argument, whereas the tangent points
    // below already disappear at a complexity of 41.
    void centre()
    {
        GADAttractedPointArray points;
        sample.specialPoints(points, 5000);
        QCOMPARE(points.size(), 1);
        QCOMPARE(points.at(0).kind(), 15);
        QCOMPARE(points.at(0).name(), QStringLiteral("Centre"));
        QCOMPARE(points.at(0).weight(), 370);
        QCOMPARE(points.at(0).dependency().level(), int(KwLL_LOCKEDTOPOINT));
        QCOMPARE(points.at(0).snapPosition().x, 1000.0);
        QCOMPARE(points.at(0).referencePoint().x, 250.0);
        QCOMPARE(points.at(0).referencePoint().y, -250.0);
    }

    void tangentPoints_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<int>("placedType");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QVector<QPointF>>("expected");
        // The distance to the centre is 2000, so the cosine at the centre is 500 / 2000 = 0.25.
        // That gives x = 1000 + 500 · 0.25 = 1125 and y = 2000 ± 500 √(1 - 0.0625) = 2000 ±
        // 484.123, the larger y first.
        QTest::newRow("outside") << QPointF(3000, 2000) << 1 << 0
                                 << QVector<QPointF>{{1125, 2484.12291827593}, {1125, 1515.87708172407}};
        // This point is outside the circle but 400 from it, which is too near for tangents; the
        // row above is 1500 away.
        QTest::newRow("within the selection tolerance") << QPointF(1900, 2000) << 1 << 0 << QVector<QPointF>{};
        QTest::newRow("inside") << QPointF(1100, 2000) << 1 << 0 << QVector<QPointF>{};
        QTest::newRow("not placing a line") << QPointF(3000, 2000) << 2 << 0 << QVector<QPointF>{};
        QTest::newRow("beyond the tangent level") << QPointF(3000, 2000) << 1 << 41 << QVector<QPointF>{};
    }

    void tangentPoints()
    {
        QFETCH(QPointF, p);
        QFETCH(int, placedType);
        QFETCH(int, complexity);
        QFETCH(QVector<QPointF>, expected);
        GADAttractedPointArray points;
        sample.perpendicularPoints(KwVector(p), points, placedType, complexity);
        // A failed QCOMPARE leaves the function, so the loop below cannot index past the end of
        // either list.
        QCOMPARE(points.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(samePoint(points.at(i).snapPosition(), expected.at(i), circleTolerance), qPrintable(text(points.at(i).snapPosition())));
            QCOMPARE(points.at(i).kind(), 16);
            QCOMPARE(points.at(i).name(), QStringLiteral("Tangent"));
            QCOMPARE(points.at(i).weight(), 290);
            QCOMPARE(points.at(i).dependency().level(), int(KwLL_LOCKEDTOTANGENTPOINT));
            // Point IDs count from 1 in the order of the list, so changing the order of the two
            // tangent points also changes which one a dependency refers to.
            QCOMPARE(points.at(i).dependency().pointID(), i + 1);
        }
    }

    // Kind 16 is a tangent and kind 17 the line from the centre to the pointer. An empty QLineF
    // means that the candidate is still listed but its line must be empty.
    void guideCandidates_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QVector<int>>("kinds");
        QTest::addColumn<QVector<int>>("pointIds");
        QTest::addColumn<QVector<QLineF>>("lines");
        const double y1 = 2484.12291827593;
        const double y2 = 1515.87708172407;
        QTest::newRow("outside") << QPointF(3000, 2000) << 0 << QVector<int>{16, 16, 17} << QVector<int>{1, 2, -1}
                                 << QVector<QLineF>{{1125, y1, 3000, 2000}, {1125, y2, 3000, 2000}, {1000, 2000, 3000, 2000}};
        // On the circle there is one tangent, with point ID 0 instead of 1 or 2, and no centre
        // line. The second point, 60 further along, just gives the check another place on the
        // vertical tangent.
        QTest::newRow("on the circle") << QPointF(1500, 2000) << 0 << QVector<int>{16} << QVector<int>{0}
                                       << QVector<QLineF>{{1500, 2000, 1500, 2060}};
        // Inside, the pointer is always within the selection tolerance of this circle.
        QTest::newRow("inside") << QPointF(1010, 2000) << 0 << QVector<int>{16, 16} << QVector<int>{1, 2}
                                << QVector<QLineF>{{}, {}};
        QTest::newRow("at the centre") << QPointF(1000, 2000) << 0 << QVector<int>{16, 16} << QVector<int>{1, 2}
                                       << QVector<QLineF>{{}, {}};
        QTest::newRow("beyond the guide levels") << QPointF(3000, 2000) << 41 << QVector<int>{} << QVector<int>{}
                                                 << QVector<QLineF>{};
    }

    void guideCandidates()
    {
        QFETCH(QPointF, p);
        QFETCH(int, complexity);
        QFETCH(QVector<int>, kinds);
        QFETCH(QVector<int>, pointIds);
        QFETCH(QVector<QLineF>, lines);
        // A copy, because setNumber() changes the circle and sample is const. The number must come
        // back as each candidate's shapeNumber().
        GADCircle circle(sample);
        circle.setNumber(2);
        const GADLine placed(KwVector(0, 0), KwVector(1, 1));
        GADCandidateList candidates;
        circle.guideCandidates(KwVector(p), candidates, &placed, complexity);
        QCOMPARE(candidates.count(), kinds.size());
        for (int i = 0; i < kinds.size(); ++i) {
            const GADCandidate &c = candidates.at(i);
            QCOMPARE(c.kind(), kinds.at(i));
            QCOMPARE(c.shapeNumber(), 2);
            QCOMPARE(c.weight(), double(KwAOptionArray::instance().entry(kinds.at(i)).code));
            QCOMPARE(c.dependency().pointID(), pointIds.at(i));
            // The cast is unchecked and relies on both kinds, 16 and 17, carrying a line as their
            // shape.
            const auto &line = static_cast<const GADLine &>(*c.shape());
            if (lines.at(i).isNull()) {
                QVERIFY(line.isEmpty());
                continue;
            }
            // The centre line has fixed ends, so they are compared in order, centre first.
            // Tangents are checked by the points they pass through instead.
            if (kinds.at(i) == 17) {
                QVERIFY(samePoint(line.start(), lines.at(i).p1(), circleTolerance) && samePoint(line.end(), lines.at(i).p2(), circleTolerance));
                continue;
            }
            // A tangent: through the first point, perpendicular to the radius there, and
            // (for a point outside) through the second.
            const KwVector touching(lines.at(i).p1());
            QVERIFY(line.isNearLineDefault(touching));
            QVERIFY(line.isNearLineDefault(KwVector(lines.at(i).p2())));
            QVERIFY(near(sample.distance(touching), 0.0, circleTolerance));
            QVERIFY(near(line.directionFrom().dot(touching - sample.centre()), 0.0, 1e-3));
        }
        // Not placing a line: no tangents.
        GADCandidateList others;
        // Without a placed shape the centre line remains, so the count drops from three to one.
        circle.guideCandidates(KwVector(3000, 2000), others, nullptr, 0);
        QCOMPARE(others.count(), 1);
        QCOMPARE(others.at(0).kind(), 17);
    }

    // The tangent at a point reaches 60000 to each side of it, here from y = -58000 to y = 62000.
    // A point just 0.001 off the circle already gives an empty line.
    void tangentLines()
    {
        const GADLine at = sample.tangentLineAt(KwVector(1500, 2000));
        QVERIFY(near(at.start().x, 1500, circleTolerance) && near(at.start().y, 2000 - 60000, circleTolerance));
        QVERIFY(near(at.end().x, 1500, circleTolerance) && near(at.end().y, 2000 + 60000, circleTolerance));
        QVERIFY(sample.tangentLineAt(KwVector(1500.001, 2000)).isEmpty());
        const GADLine toCentre = sample.centreLineTo(KwVector(3000, 1000));
        QCOMPARE(toCentre.start().x, 1000.0);
        QCOMPARE(toCentre.end().y, 1000.0);
        // A point already on the circle is its own tangent point, and the centre is handed back as
        // it is.
        QCOMPARE(sample.tangentPointA(KwVector(1500, 2000)).x, 1500.0);
        QCOMPARE(sample.tangentPointB(KwVector(1000, 2000)).x, 1000.0);
    }

    void commonTangents_data()
    {
        QTest::addColumn<QPointF>("centreA");
        QTest::addColumn<double>("radiusA");
        QTest::addColumn<QPointF>("centreB");
        QTest::addColumn<double>("radiusB");
        QTest::addColumn<QVector<QPointF>>("expected");
        const QPointF no(none, none);
        // Outer points have the cosine (rA - rB) / d at the centre of A, inner ones (rA + rB) / d.
        // Here these are 0 and 200 / 400 = 0.5, giving x = 0 and x = 50. Expected points are
        // listed as outer 1, outer 2, inner 1, inner 2.
        QTest::newRow("equal circles side by side") << QPointF(0, 0) << 100.0 << QPointF(400, 0) << 100.0
                                                    << QVector<QPointF>{{0, 100}, {0, -100}, {50, 86.6025403784439}, {50, -86.6025403784439}};
        QTest::newRow("unequal circles apart") << QPointF(0, 0) << 300.0 << QPointF(1000, 0) << 100.0
                                               << QVector<QPointF>{{60, 293.938769133981}, {60, -293.938769133981},
                                                                   {120, 274.95454169735}, {120, -274.95454169735}};
        // The outer cosine is now (100 - 300) / 1000 = -0.2, so the points lie on the side away
        // from the other circle, at x = 1020. Looking the other way also swaps the signs of y.
        QTest::newRow("seen from the small circle") << QPointF(1000, 0) << 100.0 << QPointF(0, 0) << 300.0
                                                    << QVector<QPointF>{{1020, -97.9795897113271}, {1020, 97.9795897113271},
                                                                        {960, -91.6515138991168}, {960, 91.6515138991168}};
        // The inner cosine is exactly 1, so both inner points fall together on the contact point
        // instead of vanishing.
        QTest::newRow("touching outside") << QPointF(0, 0) << 100.0 << QPointF(200, 0) << 100.0
                                          << QVector<QPointF>{{0, 100}, {0, -100}, {100, 0}, {100, 0}};
        // The inner cosine would be 200 / 150, above 1, so there are no inner tangents; equal
        // radii keep the outer ones.
        QTest::newRow("overlapping") << QPointF(0, 0) << 100.0 << QPointF(150, 0) << 100.0
                                     << QVector<QPointF>{{0, 100}, {0, -100}, no, no};
        // Even the outer cosine, 200 / 50, is above 1, so no common tangent exists.
        QTest::newRow("one inside the other") << QPointF(0, 0) << 300.0 << QPointF(50, 0) << 100.0
                                              << QVector<QPointF>{no, no, no, no};
        QTest::newRow("concentric") << QPointF(10, 10) << 300.0 << QPointF(10, 10) << 100.0
                                    << QVector<QPointF>{no, no, no, no};
        QTest::newRow("equal centres and radii") << QPointF(10, 10) << 100.0 << QPointF(10, 10) << 100.0
                                                 << QVector<QPointF>{no, no, no, no};
        QTest::newRow("zero radius") << QPointF(0, 0) << 0.0 << QPointF(400, 0) << 100.0
                                     << QVector<QPointF>{no, no, no, no};
        QTest::newRow("centre at the empty value") << QPointF(none, none) << 100.0 << QPointF(400, 0) << 100.0
                                                   << QVector<QPointF>{no, no, no, no};
    }

    void commonTangents()
    {
        QFETCH(QPointF, centreA);
        QFETCH(double, radiusA);
        QFETCH(QPointF, centreB);
        QFETCH(double, radiusB);
        QFETCH(QVector<QPointF>, expected);
        const GADCircle a(KwVector(centreA), radiusA);
        const GADCircle b(KwVector(centreB), radiusB);
        const KwVector points[4] = {a.outerTangentPoint1(b), a.outerTangentPoint2(b), a.innerTangentPoint1(b),
                                    a.innerTangentPoint2(b)};
        for (int i = 0; i < 4; ++i) {
            // Tested for missing points too: the empty value is finite, so a NaN from an
            // impossible angle or a zero distance shows up here.
            QVERIFY2(std::isfinite(points[i].x) && std::isfinite(points[i].y), qPrintable(text(points[i])));
            QVERIFY2(samePoint(points[i], expected.at(i), circleTolerance), qPrintable(QStringLiteral("%1: %2").arg(i + 1).arg(text(points[i]))));
            if (GADBase::isNoPoint(points[i]))
                continue;
            // The tangent at the point touches the other circle.
            const GADLine tangent = a.tangentLineAt(points[i]);
            // Does not depend on the stored numbers: a line that touches the other circle lies
            // exactly its radius away from its centre.
            QVERIFY(near(tangent.distance(b.centre()), radiusB, 1e-6));
        }
    }

    // A circle of radius 0 still measures distance as a point does (offset (3, 4), distance 5),
    // but it offers no tangents and no guide candidates, not even the centre line. One with a
    // missing centre yields missing results throughout.
    void degenerate()
    {
        const GADCircle dot(KwVector(5, 5), 0);
        KwParameter parameter;
        QCOMPARE(dot.distance(KwVector(8, 9)), 5.0);
        QCOMPARE(dot.nearestPoint(KwVector(8, 9), parameter, 1).x, 5.0);
        QVERIFY(GADBase::isNoPoint(dot.tangentPointA(KwVector(50, 50))));
        QVERIFY(dot.tangentLineAt(KwVector(5, 5)).isEmpty());
        GADAttractedPointArray points;
        dot.perpendicularPoints(KwVector(3000, 3000), points, GADBase::Line, 0);
        QCOMPARE(points.size(), 0);
        GADCandidateList candidates;
        const GADLine placed(KwVector(0, 0), KwVector(1, 1));
        dot.guideCandidates(KwVector(3000, 3000), candidates, &placed, 0);
        QCOMPARE(candidates.count(), 0);

        const GADCircle lost(KwVector(none, none), 100);
        QCOMPARE(lost.distance(KwVector(1, 1)), none);
        QVERIFY(GADBase::isNoPoint(lost.nearestPoint(KwVector(1, 1), parameter, 1)));
        QVERIFY(GADBase::isNoPoint(lost.pointAtParameter(KwParameter(0.3))));
        lost.specialPoints(points, 0);
        QCOMPARE(points.size(), 0);
    }

    // A nonzero radius or a nonzero centre alone is enough to make a circle non-empty.
    void emptyAndCopies()
    {
        QVERIFY(GADCircle().isEmpty());
        QVERIFY(!GADCircle(KwVector(0, 0), 1).isEmpty());
        QVERIFY(!GADCircle(KwVector(1, 0), 0).isEmpty());
        GADCircle target(KwVector(9, 9), 9);
        target.setAngleStep(true);
        target.copyValues(sample);
        QCOMPARE(target.radius(), 500.0);
        // copyValues() takes over the geometry but leaves the target's own angle step on, unlike
        // clone(), which returns a circle with it off.
        QVERIFY(target.angleStep());
        QVERIFY(sample.isWithin(KwVector(1500, 2000), 1e-8));
        QVERIFY(!sample.isWithin(KwVector(1500.1, 2000), 1e-8));
        // The limit itself counts as near: 1600 is exactly 100 from the circle and passes, 1601
        // does not.
        QVERIFY(sample.isNearLine(KwVector(1600, 2000), 100));
        QVERIFY(!sample.isNearLine(KwVector(1601, 2000), 100));
    }
};

// The moc file is included after this because the Q_OBJECT class is defined in a source file, so
// its generated code has to be compiled here, where the class is visible.
KW_TEST_MAIN(TstGadCircle)
#include "tst_gadcircle.moc"
