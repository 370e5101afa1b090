/*
 * Checks the geometry of GADLine: distances and feet, snap points, guide lines and bisectors
 * offered as candidates, collinearity, copying, and the free functions that classify angles and
 * compare points. Most tests are Qt data-driven pairs: a slot ending in _data lays out rows, and
 * the slot of the same name fetches one row, builds lines from it and compares the results with
 * the numbers kept there. The option table is filled once before the tests, since expected names
 * and weights are read from it, and the globals are reset before each run. Complexity arguments
 * work as a cut-off: the higher the value, the fewer points or candidates come back.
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

// Feet, parameters and distances were computed apart from the code (projection by the
// dot product) and are kept as numbers.

namespace {
using KwTest::near;

// Stands for "no result" in expected distances and feet, and also serves as an input coordinate.
// Rows that expect it rely on near() accepting two equal empty values.
constexpr double none = emptyValue;

// Start and end are compared separately, so a line with the right position but the opposite
// direction fails. A failing QVERIFY2 returns only from this helper: the failure is recorded, but
// the calling test carries on with its next statement.
void compareLine(const GADLine &line, double x1, double y1, double x2, double y2)
{
    QVERIFY2(near(line.start().x, x1) && near(line.start().y, y1) && near(line.end().x, x2)
                 && near(line.end().y, y2),
             qPrintable(QStringLiteral("(%1, %2)-(%3, %4)")
                            .arg(line.start().x, 0, 'g', 15)
                            .arg(line.start().y, 0, 'g', 15)
                            .arg(line.end().x, 0, 'g', 15)
                            .arg(line.end().y, 0, 'g', 15)));
}
}

// Qt Test finds the private slots through the meta-object and pairs a test with its data by name,
// so renaming one of the two slots without the other separates them.
class TstGadLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Must come before the tests that call entry(kind) on the shared table, as they take the
        // expected names and weights from it.
        KwAOptionArray::instance().fill();
    }

    void init()
    {
        // Qt runs init() before each test function and each data row. Tests may therefore change
        // global settings without restoring them; nearTests, for one, leaves the selection
        // tolerance at 1000.
        KwTest::resetGlobals();
    }

    // Here distance is measured to the infinite line, while bounded is empty once the foot falls
    // outside the segment. The foot itself is not cut off at the ends.
    void measures_data()
    {
        QTest::addColumn<QLineF>("segment");
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("bounded");
        QTest::addColumn<QPointF>("foot");
        QTest::addColumn<double>("t");

        QTest::newRow("above the middle") << QLineF(0, 0, 100, 0) << QPointF(50, 30) << 30.0 << 30.0
                                          << QPointF(50, 0) << 0.5;
        // The parameter is held to the range 0 to 1 although the foot is not: the projection lies
        // at 120 / 100 = 1.2, the foot stays at (120, 0) and t is 1.0.
        QTest::newRow("beyond the end") << QLineF(0, 0, 100, 0) << QPointF(120, 0) << 0.0 << none
                                        << QPointF(120, 0) << 1.0;
        QTest::newRow("beyond the start") << QLineF(0, 0, 100, 0) << QPointF(-30, 10) << 10.0 << none
                                          << QPointF(-30, 0) << 0.0;
        // The dot product gives 300 * 300 / (300² + 400²) = 90000 / 250000 = 0.36, so the foot is
        // (108, 144), and the distance is the length of (192, -144), which is 240.
        QTest::newRow("oblique") << QLineF(0, 0, 300, 400) << QPointF(300, 0) << 240.0 << 240.0
                                 << QPointF(108, 144) << 0.36;
        // The dot product is 400 * 300 - 300 * 400 = 0, which puts the foot exactly on the start.
        // The bounded distance is still 500, so the ends belong to the segment.
        QTest::newRow("oblique at the start") << QLineF(0, 0, 300, 400) << QPointF(400, -300) << 500.0
                                              << 500.0 << QPointF(0, 0) << 0.0;
        // With direction (200, -100) and offset (110, 35) the parameter is (22000 - 3500) / 50000
        // = 0.37, which leads to the foot (-20 + 74, 35 - 37).
        QTest::newRow("falling") << QLineF(-20, 35, 180, -65) << QPointF(90, 70) << 80.4984471899924
                                 << 80.4984471899924 << QPointF(54, -2) << 0.37;
        QTest::newRow("vertical") << QLineF(10, 0, 10, 100) << QPointF(40, 70) << 30.0 << 30.0
                                  << QPointF(10, 70) << 0.7;
        // Without a direction there is no projection: both distances and the foot are empty and
        // the parameter is 0, even though the distance to the single point could be measured.
        QTest::newRow("zero length") << QLineF(5, 5, 5, 5) << QPointF(40, 70) << none << none
                                     << QPointF(none, none) << 0.0;
        QTest::newRow("point at the empty value") << QLineF(0, 0, 100, 0) << QPointF(none, none) << none
                                                  << none << QPointF(none, none) << 0.0;
    }

    void measures()
    {
        QFETCH(QLineF, segment);
        QFETCH(QPointF, p);
        QFETCH(double, distance);
        QFETCH(double, bounded);
        QFETCH(QPointF, foot);
        QFETCH(double, t);
        const GADLine line(KwVector(segment.p1()), KwVector(segment.p2()));
        const KwVector point(p);
        QVERIFY(near(line.distance(point), distance));
        QVERIFY(near(line.boundedDistance(point), bounded));
        // Starts with a value and a reference that no row expects, so the checks below show that
        // nearestPoint writes both, including in the rows where the answer is 0.
        KwParameter parameter(0.9);
        parameter.setRef(4);
        const KwVector nearest = line.nearestPoint(point, parameter, 1);
        QVERIFY2(near(nearest.x, foot.x()) && near(nearest.y, foot.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(nearest.x).arg(nearest.y)));
        QVERIFY(near(parameter.d1(), t));
        QCOMPARE(parameter.ref(), 0);
        // The empty value is an ordinary finite number. This catches a division by the zero length
        // that would let NaN or infinity through.
        QVERIFY(std::isfinite(line.distance(point)) && std::isfinite(nearest.x));
    }

    void nearTests()
    {
        const GADLine line(KwVector(0, 0), KwVector(100, 0));
        // 20 beyond the end: on the infinite line, on the segment only within tolerance.
        QVERIFY(line.isNearLine(KwVector(120, 0), 0.0));
        // The tolerance is inclusive: the point is exactly 20 from the end, so 20 accepts it and
        // 19 does not.
        QVERIFY(line.isNear(KwVector(120, 0), 20.0));
        QVERIFY(!line.isNear(KwVector(120, 0), 19.0));
        // Default tolerances: a tenth of the selection tolerance on the segment, 0.01 on
        // the infinite line.
        QVERIFY(line.isNearDefault(KwVector(50, 49)));
        // Together with the check at 49 this brackets the limit at about 50, which means a
        // selection tolerance of about 500 after the reset.
        QVERIFY(!line.isNearDefault(KwVector(50, 51)));
        // Moves the segment limit to 100, so 99 is now accepted. The limit for the infinite line
        // must stay at 0.01, which the two checks at x = 5000 confirm.
        GADSettings::setSelectTolerance(1000);
        QVERIFY(line.isNearDefault(KwVector(50, 99)));
        QVERIFY(line.isNearLineDefault(KwVector(5000, 0.009)));
        QVERIFY(!line.isNearLineDefault(KwVector(5000, 0.011)));
        // A line of zero length is near nothing, not even the point it consists of, whatever the
        // tolerance.
        const GADLine point(KwVector(3, 3), KwVector(3, 3));
        QVERIFY(!point.isNear(KwVector(3, 3), 10.0));
        QVERIFY(!point.isNearDefault(KwVector(3, 3)));
    }

    // The five lists of a row run in parallel and in the order the points are produced: both ends,
    // the middle, the thirds, then the quarters. Changing that order in the line code breaks these
    // rows.
    void specialPoints_data()
    {
        QTest::addColumn<QLineF>("segment");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QVector<int>>("kinds");
        QTest::addColumn<QVector<QPointF>>("positions");
        QTest::addColumn<QVector<QPointF>>("references");
        QTest::addColumn<QVector<int>>("levels");
        QTest::addColumn<QVector<double>>("parameters");

        // The expected reference point is an offset along the line's direction, not a position.
        // Only the start uses the negative, so that it points away from the segment.
        const QPointF out(353.5, 0);
        QTest::newRow("every kind offered")
            << QLineF(0, 0, 300, 0) << 0 << QVector<int>{2, 2, 3, 5, 5, 4, 4}
            << QVector<QPointF>{{0, 0}, {300, 0}, {150, 0}, {100, 0}, {200, 0}, {75, 0}, {225, 0}}
            << QVector<QPointF>{-out, out, out, out, out, out, out} << QVector<int>{8, 8, 8, 1, 1, 1, 1}
            << QVector<double>{0, 0, 0, 0.3333333333333333, 0.6666666666666666, 0.25, 0.75};
        // At 101 the thirds and quarters drop out while ends and middle remain. The line runs
        // towards negative y, so the offsets turn with it: positive y at the start, negative y at
        // the others.
        QTest::newRow("thirds and quarters beyond their level")
            << QLineF(0, 0, 0, -300) << 101 << QVector<int>{2, 2, 3}
            << QVector<QPointF>{{0, 0}, {0, -300}, {0, -150}}
            << QVector<QPointF>{{0, 353.5}, {0, -353.5}, {0, -353.5}} << QVector<int>{8, 8, 8}
            << QVector<double>{0, 0, 0};
        // All seven points are still produced, on top of each other, and keep their parameters.
        // With no direction to follow, the reference offsets are zero.
        QTest::newRow("zero length") << QLineF(7, 9, 7, 9) << 0 << QVector<int>{2, 2, 3, 5, 5, 4, 4}
                                     << QVector<QPointF>(7, QPointF(7, 9)) << QVector<QPointF>(7, QPointF(0, 0))
                                     << QVector<int>{8, 8, 8, 1, 1, 1, 1}
                                     << QVector<double>{0, 0, 0, 0.3333333333333333, 0.6666666666666666, 0.25, 0.75};
        QTest::newRow("nothing above every level") << QLineF(0, 0, 300, 0) << 1000001 << QVector<int>{}
                                                   << QVector<QPointF>{} << QVector<QPointF>{} << QVector<int>{}
                                                   << QVector<double>{};
    }

    void specialPoints()
    {
        QFETCH(QLineF, segment);
        QFETCH(int, complexity);
        QFETCH(QVector<int>, kinds);
        QFETCH(QVector<QPointF>, positions);
        QFETCH(QVector<QPointF>, references);
        QFETCH(QVector<int>, levels);
        QFETCH(QVector<double>, parameters);
        const GADLine line(KwVector(segment.p1()), KwVector(segment.p2()));
        GADAttractedPointArray points;
        line.specialPoints(points, complexity);
        // QCOMPARE leaves the function on a mismatch, so an unexpected number of points never gets
        // as far as indexing the expected lists in the loop.
        QCOMPARE(points.size(), kinds.size());
        const KwAOptionArray &table = KwAOptionArray::instance();
        for (int i = 0; i < points.size(); ++i) {
            const GADAttractedPoint &p = points.at(i);
            QCOMPARE(p.kind(), kinds.at(i));
            // Name and weight are compared with the table rather than with fixed text, so editing
            // a table entry does not break this test.
            QCOMPARE(p.name(), table.entry(kinds.at(i)).name);
            QCOMPARE(p.weight(), table.entry(kinds.at(i)).code);
            QVERIFY(near(p.snapPosition().x, positions.at(i).x()) && near(p.snapPosition().y, positions.at(i).y()));
            QVERIFY(near(p.referencePoint().x, references.at(i).x()) && near(p.referencePoint().y, references.at(i).y()));
            QCOMPARE(p.dependency().level(), levels.at(i));
            // QCOMPARE is tolerant for doubles, which is why one third may be written out with 16
            // digits.
            QCOMPARE(p.dependency().parameter().d1(), parameters.at(i));
        }
    }

    void perpendicularPoints()
    {
        const GADLine line(KwVector(0, 0), KwVector(300, 400));
        GADAttractedPointArray points;
        // The parameter is 1300 * 300 / 250000 = 1.56, so the foot (468, 624) lies beyond the end
        // and is offered all the same. The point is 1040 away from the line.
        line.perpendicularPoints(KwVector(1300, 0), points, GADBase::Line, 0);
        QCOMPARE(points.size(), 1);
        QCOMPARE(points.at(0).kind(), 7);
        QCOMPARE(points.at(0).name(), QStringLiteral("Perpendicular to line"));
        QCOMPARE(points.at(0).weight(), 120);
        QVERIFY(near(points.at(0).snapPosition().x, 468) && near(points.at(0).snapPosition().y, 624));
        QCOMPARE(points.at(0).dependency().level(), int(KwLL_FREE));

        // Each of the next three calls changes one thing that must suppress the point: a distance
        // of 240 instead of 1040, a circle as the requested type, and a complexity of 41. They
        // share one array, so a single count covers them.
        points.clear();
        line.perpendicularPoints(KwVector(300, 0), points, GADBase::Line, 0); // 240 from it
        line.perpendicularPoints(KwVector(1300, 0), points, GADBase::Circle, 0);
        line.perpendicularPoints(KwVector(1300, 0), points, GADBase::Line, 41);
        QCOMPARE(points.size(), 0);
    }

    // Kind 7 is the perpendicular through p, kind 6 the parallel, and kind 34 a circle that
    // appears only when p is an end of the segment. The circle has no line to compare, so its
    // entry in lines is an empty placeholder that keeps the indices aligned.
    void guideCandidates_data()
    {
        QTest::addColumn<QLineF>("segment");
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QVector<int>>("kinds");
        QTest::addColumn<QVector<QLineF>>("lines");

        QTest::newRow("horizontal") << QLineF(0, 0, 100, 0) << QPointF(50, 50) << 0 << QVector<int>{7, 6}
                                    << QVector<QLineF>{{50, -59950, 50, 60050}, {-59950, 50, 60050, 50}};
        // Guides reach 60000 either way along one axis, not along their own length. At slope 2 the
        // parallel takes 60000 in y and 30000 in x; the perpendicular takes 60000 in x and 30000
        // in y.
        QTest::newRow("steep") << QLineF(0, 0, 10, 20) << QPointF(0, 0) << 0 << QVector<int>{7, 6, 34}
                               << QVector<QLineF>{{-60000, 30000, 60000, -30000}, {-30000, -60000, 30000, 60000}, {}};
        // The perpendicular to slope 1/2 has slope -2, so 60000 in x gives 120000 in y: a guide
        // can extend beyond 60000 on the other axis. The point is not an end, so no circle is
        // offered.
        QTest::newRow("shallow") << QLineF(0, 0, 20, 10) << QPointF(5, 5) << 0 << QVector<int>{7, 6}
                                 << QVector<QLineF>{{5 - 60000, 5 + 120000, 5 + 60000, 5 - 120000},
                                                    {5 - 60000, 5 - 30000, 5 + 60000, 5 + 30000}};
        // The point lies on the segment but is not one of its ends, which is not enough for the
        // circle.
        QTest::newRow("vertical") << QLineF(10, 0, 10, 100) << QPointF(10, 20) << 0 << QVector<int>{7, 6}
                                  << QVector<QLineF>{{10 - 60000, 20, 10 + 60000, 20}, {10, -59980, 10, 60020}};
        QTest::newRow("at the end") << QLineF(0, 0, 100, 0) << QPointF(100, 0) << 0 << QVector<int>{7, 6, 34}
                                    << QVector<QLineF>{{100, -60000, 100, 60000}, {-59900, 0, 60100, 0}, {}};
        // The two guide lines stop before 41 while the circle is still offered, so the cut-off
        // differs by kind.
        QTest::newRow("at the end beyond the guide levels") << QLineF(0, 0, 100, 0) << QPointF(100, 0) << 41
                                                            << QVector<int>{34} << QVector<QLineF>{{}};
        // No candidate at all, although p coincides with both ends: a zero length gives neither a
        // direction nor a radius.
        QTest::newRow("zero length") << QLineF(4, 4, 4, 4) << QPointF(4, 4) << 0 << QVector<int>{}
                                     << QVector<QLineF>{};
    }

    void guideCandidates()
    {
        QFETCH(QLineF, segment);
        QFETCH(QPointF, p);
        QFETCH(int, complexity);
        QFETCH(QVector<int>, kinds);
        QFETCH(QVector<QLineF>, lines);
        GADLine line(KwVector(segment.p1()), KwVector(segment.p2()));
        // Gives the line a recognisable number, because candidates must report the number of the
        // line they were derived from.
        line.setNumber(3);
        GADCandidateList candidates;
        line.guideCandidates(KwVector(p), candidates, nullptr, complexity);
        QCOMPARE(candidates.count(), kinds.size());
        for (int i = 0; i < kinds.size(); ++i) {
            const GADCandidate &c = candidates.at(i);
            QCOMPARE(c.kind(), kinds.at(i));
            QCOMPARE(c.shapeNumber(), 3);
            QVERIFY(c.shape());
            // The circle is centred on p with the segment's length as radius. Its name and weight
            // are checked as fixed values here, not through the table, and its type is confirmed
            // before the cast.
            if (kinds.at(i) == 34) {
                QCOMPARE(c.name(), QStringLiteral("Equal length"));
                QCOMPARE(c.weight(), 100.0);
                QCOMPARE(c.shape()->type(), int(GADBase::Circle));
                const auto *circle = static_cast<const GADCircle *>(c.shape());
                QCOMPARE(circle->radius(), QLineF(segment).length());
                QCOMPARE(circle->centre().x, p.x());
                continue;
            }
            QCOMPARE(c.name(), KwAOptionArray::instance().entry(kinds.at(i)).name);
            QCOMPARE(c.weight(), double(KwAOptionArray::instance().entry(kinds.at(i)).code));
            const auto *guide = static_cast<const GADLine *>(c.shape());
            compareLine(*guide, lines.at(i).x1(), lines.at(i).y1(), lines.at(i).x2(), lines.at(i).y2());
        }
    }

    // One bisector follows the sum of the two unit directions, the other their difference. For (1,
    // 0) and (0, 1) these are (1, 1) and (1, -1), which gives the two diagonals through the
    // crossing.
    void bisectors()
    {
        const GADLine horizontal(KwVector(0, 0), KwVector(100, 0));
        const GADLine vertical(KwVector(0, 0), KwVector(0, 100));
        GADCandidateList candidates;
        // Level 20 is the last one at which bisectors are offered, so this call and the one with
        // 21 fix the boundary from both sides.
        horizontal.pairCandidates(vertical, candidates, 20);
        QCOMPARE(candidates.count(), 2);
        QCOMPARE(candidates.at(0).weight(), 130.0);
        QCOMPARE(candidates.at(0).kind(), 0);
        QVERIFY(candidates.at(0).name().isEmpty());
        compareLine(static_cast<const GADLine &>(*candidates.at(0).shape()), -60000, -60000, 60000, 60000);
        compareLine(static_cast<const GADLine &>(*candidates.at(1).shape()), -60000, 60000, 60000, -60000);

        // Not offered above level 20, nothing for parallel or apart segments, nothing
        // for other kinds.
        candidates.clear();
        horizontal.pairCandidates(vertical, candidates, 21);
        horizontal.pairCandidates(GADLine(KwVector(0, 10), KwVector(100, 10)), candidates, 0);
        // The infinite lines cross at (200, 0), but the horizontal segment ends at 100, so no
        // candidate may appear.
        horizontal.pairCandidates(GADLine(KwVector(200, -10), KwVector(200, 10)), candidates, 0);
        horizontal.pairCandidates(GADCircle(KwVector(0, 0), 50), candidates, 0);
        QCOMPARE(candidates.count(), 0);

        // Unbounded, segments apart still meet; the bisector of (1, 0) and (0, 1)
        // directions through (200, 0) is vertical for the difference.
        const GADLine apart(KwVector(200, 10), KwVector(200, 20));
        // The flag decides whether the crossing may lie outside the segments: with false the
        // result is an empty line, with true it is the line through (200, 0) along the sum (1, 1).
        QVERIFY(horizontal.bisectorLine(apart, false).isEmpty());
        compareLine(horizontal.bisectorLine(apart, true), 200 - 60000, -60000, 200 + 60000, 60000);
        // The directions (0, 1) and (0, -1) cancel in the sum, but their difference is (0, 2). The
        // other bisector is therefore the vertical through the shared start, even though the two
        // lines are parallel.
        compareLine(GADLine(KwVector(0, 0), KwVector(0, 100)).otherBisectorLine(GADLine(KwVector(0, 0), KwVector(0, -100)), true),
                    0, -60000, 0, 60000);
    }

    void collinearity_data()
    {
        QTest::addColumn<QLineF>("a");
        QTest::addColumn<QLineF>("b");
        QTest::addColumn<bool>("same");
        // Being on the same line does not require the segments to touch; these leave a gap of 30
        // between them.
        QTest::newRow("vertical through the same x") << QLineF(10, 0, 10, 50) << QLineF(10, 80, 10, 200) << true;
        QTest::newRow("vertical apart") << QLineF(10, 0, 10, 50) << QLineF(11, 80, 11, 200) << false;
        QTest::newRow("oblique on one line") << QLineF(0, 0, 30, 40) << QLineF(60, 80, 90, 120) << true;
        // Shifting the second segment by 1 in y puts it 1 * 30 / 50 = 0.6 away from the first
        // line, which must already count as a different line.
        QTest::newRow("oblique parallel") << QLineF(0, 0, 30, 40) << QLineF(60, 81, 90, 121) << false;
        QTest::newRow("crossing") << QLineF(0, 0, 30, 40) << QLineF(0, 0, 40, 30) << false;
        // A zero length never counts as the same line, not even when compared with an identical
        // one.
        QTest::newRow("zero length") << QLineF(0, 0, 0, 0) << QLineF(0, 0, 0, 0) << false;
    }

    void collinearity()
    {
        QFETCH(QLineF, a);
        QFETCH(QLineF, b);
        QFETCH(bool, same);
        QCOMPARE(GADLine(KwVector(a.p1()), KwVector(a.p2())).isSameLine(GADLine(KwVector(b.p1()), KwVector(b.p2()))), same);
    }

    void labelOffset()
    {
        const GADLine a(KwVector(0, 0), KwVector(100, 0));
        // The offset follows the sum of the directions, scaled to a length of 500: each component
        // is 500 / √2 = 353.55.
        KwVector offset = a.intersectionLabelOffset(GADLine(KwVector(0, 0), KwVector(0, 100)));
        QVERIFY(near(offset.x, 353.553390593274) && near(offset.y, 353.553390593274));
        // Opposite directions add up to zero, and the result must then be a plain zero offset
        // rather than the outcome of scaling a vector without length.
        offset = a.intersectionLabelOffset(GADLine(KwVector(100, 0), KwVector(0, 0)));
        QCOMPARE(offset.x, 0.0);
        QCOMPARE(offset.y, 0.0);
    }

    void lineSlots()
    {
        GADLine line(KwVector(1, 2), KwVector(4, 6));
        line.setNumber(5);
        line.setFlag(true);
        // length() returns a stored value that stays 0 until update() computes it, here √(3² + 4²)
        // = 5. Code that reads the length has to call update() first.
        QCOMPARE(line.length(), 0.0);
        line.update();
        QCOMPARE(line.length(), 5.0);
        // Copying keeps the flag but not the identity or derived data: the number goes back to -1
        // and the length to 0 until the copy is updated.
        const GADLine copy(line);
        QCOMPARE(copy.number(), -1);
        QCOMPARE(copy.length(), 0.0);
        QVERIFY(copy.flag());
        // clone() differs from the copy constructor in that it drops the flag as well; only the
        // geometry is carried over. The caller owns the returned object.
        std::unique_ptr<GADBase> clone(line.clone());
        QCOMPARE(clone->type(), int(GADBase::Line));
        QCOMPARE(clone->number(), -1);
        QVERIFY(!static_cast<GADLine &>(*clone).flag());
        QCOMPARE(static_cast<GADLine &>(*clone).end().y, 6.0);
        const KwVector at = line.pointAtParameter(KwParameter(0.5));
        QCOMPARE(at.x, 2.5);
        QCOMPARE(at.y, 4.0);
        QCOMPARE(line.component(2), &line);
        QVERIFY(GADLine().isEmpty());
        QVERIFY(!line.isEmpty());
        // Setting new points also clears the flag, and two equal points make the line empty.
        line.setPoints(KwVector(0, 0), KwVector(0, 0));
        QVERIFY(line.isEmpty());
        QVERIFY(!line.flag());
    }

    // The angles a and b are the two half-lines and c is the probe. The code and the angle
    // describe the side of the pair on which c lies, not the range from a to b as such.
    void classify_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("angle");
        QTest::newRow("inside the convex angle") << 0.0 << M_PI / 2 << M_PI / 4 << 0 << M_PI / 2;
        QTest::newRow("inside the reflex angle") << 0.0 << M_PI / 2 << M_PI << 1 << 3 * M_PI / 2;
        QTest::newRow("range wider than pi") << -M_PI / 2 << M_PI << 0.0 << 1 << 3 * M_PI / 2;
        // The range from -π/2 to π spans 3π/2 and -3.0 lies below its start, so the probe is in
        // the remaining π/2 and gets the convex code 0.
        QTest::newRow("outside a range wider than pi") << -M_PI / 2 << M_PI << -3.0 << 0 << M_PI / 2;
        // Both sides measure π, so the angle cannot tell them apart. Codes 3 and 4 do: 3 when c is
        // between a and b, 4 when it is on the other side.
        QTest::newRow("straight, inside the range") << 0.0 << M_PI << M_PI / 2 << 3 << M_PI;
        QTest::newRow("straight, outside the range") << 0.0 << M_PI << -M_PI / 2 << 4 << M_PI;
        QTest::newRow("on a half-line") << 0.0 << M_PI / 2 << 0.0 << 2 << 0.0;
        QTest::newRow("half-line without direction") << 0.0 << 1000.0 << 0.5 << 2 << 0.0;
    }

    void classify()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(int, code);
        QFETCH(double, angle);
        // Starts at a value no row expects, so the rows that want 0 prove that the angle was
        // written.
        double result = -1;
        QCOMPARE(classifyAngle(a, b, c, result), code);
        QVERIFY(near(result, angle));
    }

    // The quadrant tells which ends of the two segments border the sector holding p: 1 for both
    // starts, 2 for the start of g1 and the end of g2, 3 for both ends, 4 for the end of g1 and
    // the start of g2. A negative sign marks the reflex side.
    void angleMarks_data()
    {
        QTest::addColumn<QLineF>("g1");
        QTest::addColumn<QLineF>("g2");
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<int>("quadrant");
        QTest::addColumn<double>("angle");
        const QLineF across(-100, 0, 100, 0);
        const QLineF upDown(0, 100, 0, -100);
        QTest::newRow("sector of both ends") << across << upDown << QPointF(50, -50) << 3 << M_PI / 2;
        QTest::newRow("sector of start and end") << across << upDown << QPointF(-50, -50) << 2 << M_PI / 2;
        QTest::newRow("sector of both starts") << across << upDown << QPointF(-50, 50) << 1 << M_PI / 2;
        QTest::newRow("sector of end and start") << across << upDown << QPointF(50, 50) << 4 << M_PI / 2;
        // When both segments begin at the crossing there are only two arms, so only the sector
        // between their ends is possible: 3 inside it with π/2, -3 outside it with 3π/2.
        QTest::newRow("shared start, inside") << QLineF(0, 0, 100, 0) << QLineF(0, 0, 0, -100) << QPointF(50, -50)
                                              << 3 << M_PI / 2;
        QTest::newRow("shared start, outside") << QLineF(0, 0, 100, 0) << QLineF(0, 0, 0, -100)
                                               << QPointF(-50, 50) << -3 << 3 * M_PI / 2;
        // Both segments end a fifth of a unit from where they cross, as the ends of
        // constructed points do: their other ends make the angle.
        QTest::newRow("ends a hair from the crossing")
            << QLineF(0, 0, 100, 0) << QLineF(-0.3, 0.2 * std::sqrt(0.75), 49.8, -100 * std::sqrt(0.75))
            << QPointF(40, -20) << 3 << M_PI / 3;
        // Without a crossing the quadrant is 0 and the angle 7.0, which is more than 2π and so
        // cannot be mistaken for a measured angle.
        QTest::newRow("segments apart") << QLineF(0, 0, 100, 0) << QLineF(0, 100, 0, 200) << QPointF(5, 5) << 0
                                        << 7.0;
        QTest::newRow("probe at the empty value") << across << upDown << QPointF(emptyValue, 0) << 0 << 7.0;
    }

    void angleMarks()
    {
        QFETCH(QLineF, g1);
        QFETCH(QLineF, g2);
        QFETCH(QPointF, p);
        QFETCH(int, quadrant);
        QFETCH(double, angle);
        double result = -1;
        QCOMPARE(angleMarkGeometry(GADLine(KwVector(g1.p1()), KwVector(g1.p2())),
                                   GADLine(KwVector(g2.p1()), KwVector(g2.p2())), KwVector(p), result),
                 quadrant);
        QVERIFY(near(result, angle));
    }

    void angleMarkNeedsLines()
    {
        double angle = -1;
        QCOMPARE(angleMarkGeometry(GADCircle(KwVector(0, 0), 5), GADLine(KwVector(0, 0), KwVector(1, 1)),
                                   KwVector(1, 0), angle),
                 0);
        // For a shape that is not a line the output is left untouched, unlike the failure between
        // two lines, which sets it to 7.0. Callers have to look at the returned quadrant before
        // using the angle.
        QCOMPARE(angle, -1.0);
    }

    void pointComparison()
    {
        // The tolerance lies between 1e-13 and 1e-11, and a difference in one coordinate alone is
        // enough to make the points differ.
        QVERIFY(!pointsDiffer(KwVector(1, 1), KwVector(1 + 1e-13, 1 - 1e-13)));
        QVERIFY(pointsDiffer(KwVector(1, 1), KwVector(1 + 1e-11, 1)));
    }
};

// The moc output is included after this because a class with Q_OBJECT declared in a .cpp file
// needs its meta-object code compiled in the same unit.
KW_TEST_MAIN(TstGadLine)
#include "tst_gadline.moc"
