/*
 * Checks where pairs of shapes cross, first against tables of numbers, then on random drawings. A
 * row's short text becomes a shape, the pair is run through intersections and its extended form,
 * and the points are compared in order. The receiver matters: swapping a pair can reverse the
 * order of the points or leave none. The random tests have fixed seeds. They compare the sweeps
 * over a list with a plain loop over its pairs, and single pairs with the closed forms, and they
 * demand a least number of crossings so that an empty run cannot pass.
 */
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadintersections.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadpoint.h"
#include "figures/gad/gadpolygon.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <memory>

// Expected values were worked out apart from the code under test (Cramer's rule for
// lines, the quadratic along the segment for a line and a circle, the radical line for
// two circles) and are kept here as numbers.

namespace {
using Points = QVector<QPointF>;
// Stands in the extended lists for a crossing that does not exist. Such an entry keeps its place,
// so the results still line up with the edges or with the A and B crossings.
const QPointF none(emptyValue, emptyValue);

// "L x1 y1 x2 y2", "C cx cy r", "P x y", "G x0 y0 x1 y1 ..." (polygon vertices),
// "R x0 y0 ... x3 y3" (a frame whose edge k runs from corner k - 1 to corner k).
std::unique_ptr<GADBase> makeShape(const QString &text)
{
    // The first word picks the kind and the rest are numbers. The indices are not checked for L, C
    // and P, so a row must supply four, three and two numbers.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<double> v;
    for (int i = 1; i < parts.size(); ++i)
        v.append(parts.at(i).toDouble());
    const QString kind = parts.value(0);
    if (kind == QLatin1String("L"))
        return std::make_unique<GADLine>(KwVector(v[0], v[1]), KwVector(v[2], v[3]));
    if (kind == QLatin1String("C"))
        return std::make_unique<GADCircle>(KwVector(v[0], v[1]), v[2]);
    if (kind == QLatin1String("P"))
        return std::make_unique<GADPoint>(KwVector(v[0], v[1]));
    if (kind == QLatin1String("G")) {
        auto polygon = std::make_unique<GADPolygon>();
        // Takes whole pairs only. A lone "G" gives a polygon without vertices, which one of the
        // rows relies on.
        for (int i = 0; i + 1 < v.size(); i += 2)
            polygon->addVertex(KwVector(v[i], v[i + 1]));
        return polygon;
    }
    if (kind == QLatin1String("R")) {
        auto frame = std::make_unique<GADRectangle>();
        // A lone "R" skips this and returns a frame whose edges were never set, which is a case of
        // its own in the table.
        if (v.size() == 8) {
            for (int k = 1; k <= 4; ++k) {
                // Edges count from 1 and corners from 0. Edge 1 runs from v[0], v[1] to v[2],
                // v[3]. For edge 4 the remainder brings b back to 0, so the frame closes on its
                // first corner.
                const int a = (k - 1) * 2;
                const int b = (k % 4) * 2;
                frame->edge(k).setPoints(KwVector(v[a], v[a + 1]), KwVector(v[b], v[b + 1]));
            }
        }
        return frame;
    }
    return std::make_unique<GADBase>();
}

void comparePoints(const GADAttractedPointArray &actual, const Points &expected)
{
    // The size is checked first because the loop indexes actual by the expected count. A failure
    // leaves only this helper, and the calling test carries on.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const KwVector &p = actual.at(i).snapPosition();
        QVERIFY2(std::isfinite(p.x) && std::isfinite(p.y), qPrintable(QString::number(i)));
        // The no-point marker goes through the same test. Near 1e12 neighbouring doubles are about
        // 0.0001 apart, so a tolerance of 1e-6 lets only the exact marker match.
        QVERIFY2(std::fabs(p.x - expected.at(i).x()) <= 1e-6 && std::fabs(p.y - expected.at(i).y()) <= 1e-6,
                 qPrintable(QStringLiteral("point %1 is (%2, %3), expected (%4, %5)")
                                .arg(i)
                                .arg(p.x, 0, 'g', 15)
                                .arg(p.y, 0, 'g', 15)
                                .arg(expected.at(i).x(), 0, 'g', 15)
                                .arg(expected.at(i).y(), 0, 'g', 15)));
    }
}

// What a bounded pair of lines and circles yields when asked through the closed forms
// directly, without the quick refusals of the intersection walk.
QVector<KwVector> closedFormCrossings(const GADBase &receiver, const GADBase &other)
{
    // Exactly one branch can apply, and a pair with anything but lines and circles gives an empty
    // list. Each branch takes A before B, because the caller compares by index.
    QVector<KwVector> found;
    const auto *line = dynamic_cast<const GADLine *>(&receiver);
    const auto *circle = dynamic_cast<const GADCircle *>(&receiver);
    const auto *otherLine = dynamic_cast<const GADLine *>(&other);
    const auto *otherCircle = dynamic_cast<const GADCircle *>(&other);
    if (line && otherLine) {
        const KwVector p = line->segmentIntersection(*otherLine);
        if (pointsDiffer(p, GADBase::noPoint()))
            found.append(p);
    } else if (line && otherCircle) {
        // The circle does the computing even though the line is the receiver. The line then drops
        // crossings too far from its segment.
        for (const KwVector &p : {otherCircle->lineIntersectionA(*line, false),
                                  otherCircle->lineIntersectionB(*line, false)}) {
            if (line->isNearDefault(p))
                found.append(p);
        }
    } else if (circle && otherLine) {
        for (const KwVector &p : {circle->lineIntersectionA(*otherLine, false),
                                  circle->lineIntersectionB(*otherLine, false)}) {
            if (p.x != emptyValue)
                found.append(p);
        }
    } else if (circle && otherCircle) {
        // Asked of the other circle with the receiver as argument, which settles which point
        // counts as A. Asking the receiver instead would swap the two and break the comparison by
        // index.
        for (const KwVector &p : {otherCircle->circleIntersectionA(*circle, false),
                                  otherCircle->circleIntersectionB(*circle, false)}) {
            if (!GADBase::isNoPoint(p) && circle->isWithin(p, GADBase::tolerance))
                found.append(p);
        }
    }
    return found;
}
}

class TstGadIntersections : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KwAOptionArray::instance().fill();
    }

    // Needed before each row, since several tests change the attraction mode or the select
    // tolerance, which are global settings.
    void init()
    {
        KwTest::resetGlobals();
    }

    void pairs_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("other");
        // Column expected belongs to intersections, which keeps to the drawn segments. Column
        // extended belongs to extendedIntersections, which treats lines as endless.
        QTest::addColumn<Points>("expected");
        QTest::addColumn<Points>("extended");

        // line and line
        QTest::newRow("segments cross") << "L 0 0 100 100" << "L 0 100 100 0"
                                        << Points{{50, 50}} << Points{{50, 50}};
        // y = x and x + y = 100 meet at (50, 50). Each segment stops about 56.6 away from it, too
        // far to be counted as reaching it.
        QTest::newRow("lines cross outside both segments") << "L 0 0 10 10" << "L 100 0 90 10"
                                                           << Points{} << Points{{50, 50}};
        // The plain form adds nothing for parallel lines, while the extended form adds one marker.
        QTest::newRow("parallel") << "L 0 0 100 0" << "L 0 10 100 10" << Points{} << Points{none};
        // Parallel lines do meet when the end of one is the start of the other.
        QTest::newRow("collinear sharing an end") << "L 0 0 100 0" << "L 100 0 200 0"
                                                  << Points{{100, 0}} << Points{{100, 0}};
        QTest::newRow("collinear overlapping") << "L 0 0 100 0" << "L 50 0 150 0" << Points{} << Points{none};
        QTest::newRow("same segment twice") << "L 0 0 100 0" << "L 0 0 100 0" << Points{} << Points{none};
        // Here both ends join, at (0, 0) and at (100, 0), but a single point is reported: the
        // receiver's start. With the same direction, in the row before, starts lie on starts and
        // nothing is found.
        QTest::newRow("same segment reversed") << "L 0 0 100 0" << "L 100 0 0 0"
                                               << Points{{0, 0}} << Points{{0, 0}};
        QTest::newRow("vertical and horizontal") << "L 30 -50 30 50" << "L -100 10 100 10"
                                                 << Points{{30, 10}} << Points{{30, 10}};
        QTest::newRow("horizontal and vertical") << "L -100 10 100 10" << "L 30 -50 30 50"
                                                 << Points{{30, 10}} << Points{{30, 10}};
        // A segment may stop a little short and still count. 30 is accepted and 60 in the next row
        // is not, and the point reported is the true crossing, not the segment's end.
        QTest::newRow("crossing 30 short of a segment's start") << "L 0 0 100 0" << "L 50 30 50 200"
                                                                << Points{{50, 0}} << Points{{50, 0}};
        QTest::newRow("crossing 60 short of a segment's start") << "L 0 0 100 0" << "L 50 60 50 200"
                                                                << Points{} << Points{{50, 0}};
        QTest::newRow("oblique lines") << "L 0 0 300 100" << "L 100 -50 150 200"
                                       << Points{{117.857142857143, 39.2857142857143}}
                                       << Points{{117.857142857143, 39.2857142857143}};
        // Only the plain form refuses a line with coordinates this large. The extended form still
        // finds the crossing.
        QTest::newRow("receiver beyond the working range") << "L -400000 0 400000 0" << "L 0 -10 0 10"
                                                           << Points{} << Points{{0, 0}};
        QTest::newRow("zero-length line") << "L 5 5 5 5" << "L 0 0 100 100" << Points{} << Points{none};
        QTest::newRow("line at the empty value") << "L 1000000000001.2 1000000000001.2 0 0"
                                                 << "L 0 100 100 0" << Points{} << Points{none};

        // line and circle: A is the crossing farther from the line's end towards its start
        QTest::newRow("line through circle") << "L -200 0 200 0" << "C 0 0 100"
                                             << Points{{-100, 0}, {100, 0}} << Points{{-100, 0}, {100, 0}};
        QTest::newRow("line through circle reversed") << "L 200 0 -200 0" << "C 0 0 100"
                                                      << Points{{100, 0}, {-100, 0}} << Points{{100, 0}, {-100, 0}};
        QTest::newRow("line touching circle") << "L -200 100 200 100" << "C 0 0 100"
                                              << Points{{0, 100}, {0, 100}} << Points{{0, 100}, {0, 100}};
        // With no real crossing the extended form gives the foot of the perpendicular from the
        // centre, (0, 150), for both A and B. A tangent likewise appears twice, though there it is
        // a real crossing.
        QTest::newRow("line missing circle") << "L -200 150 200 150" << "C 0 0 100"
                                             << Points{} << Points{{0, 150}, {0, 150}};
        QTest::newRow("segment ending inside circle") << "L -200 0 0 0" << "C 0 0 100"
                                                      << Points{{-100, 0}} << Points{{-100, 0}, {100, 0}};
        // The end at -130 is 30 short of the crossing at -100, which is close enough. The crossing
        // at 100 is 230 away and is left out.
        QTest::newRow("segment ending 30 short of circle") << "L -300 0 -130 0" << "C 0 0 100"
                                                           << Points{{-100, 0}} << Points{{-100, 0}, {100, 0}};
        // The line is y = x / 2 + 25. Put into the circle this gives x² - 12x - 5020 = 0, so x = 6
        // ± 71.1056.
        QTest::newRow("oblique line and circle")
            << "L -150 -50 150 100" << "C 10 20 80"
            << Points{{-65.1055553385247, -7.55277766926236}, {77.1055553385247, 63.5527776692624}}
            << Points{{-65.1055553385247, -7.55277766926236}, {77.1055553385247, 63.5527776692624}};
        // Two markers, one for A and one for B, where a pair of lines would give one.
        QTest::newRow("line and zero-radius circle") << "L -200 0 200 0" << "C 0 0 0"
                                                     << Points{} << Points{none, none};
        QTest::newRow("zero-length line and circle") << "L 0 0 0 0" << "C 0 0 100"
                                                     << Points{} << Points{none, none};

        // circle and line
        QTest::newRow("circle crossed by line") << "C 0 0 100" << "L -200 0 200 0"
                                                << Points{{-100, 0}, {100, 0}} << Points{{-100, 0}, {100, 0}};
        QTest::newRow("circle touched by line") << "C 0 0 100" << "L -200 100 200 100"
                                                << Points{{0, 100}, {0, 100}} << Points{{0, 100}, {0, 100}};
        QTest::newRow("circle missed by line") << "C 0 0 100" << "L -200 150 200 150"
                                               << Points{} << Points{{0, 150}, {0, 150}};
        QTest::newRow("circle and segment ending inside") << "C 0 0 100" << "L -200 0 0 0"
                                                          << Points{{-100, 0}} << Points{{-100, 0}, {100, 0}};

        // circle and circle: computed from the other circle's side, kept when on the receiver
        QTest::newRow("circles crossing at right angles") << "C 0 0 300" << "C 500 0 400"
                                                          << Points{{180, -240}, {180, 240}}
                                                          << Points{{180, -240}, {180, 240}};
        // The centres are 500 apart, so the crossings lie (300² - 400² + 500²) / 1000 = 180 from
        // the smaller circle's centre, at a height of sqrt(300² - 180²) = 240. Swapping the
        // receiver swaps A and B.
        QTest::newRow("circles crossing at right angles, swapped") << "C 500 0 400" << "C 0 0 300"
                                                                   << Points{{180, 240}, {180, -240}}
                                                                   << Points{{180, 240}, {180, -240}};
        QTest::newRow("oblique circles")
            << "C 10 -20 150" << "C 120 60 110"
            << Points{{158.20232594164, -43.1531981697548}, {33.635511896198, 128.126171142728}}
            << Points{{158.20232594164, -43.1531981697548}, {33.635511896198, 128.126171142728}};
        // 100 + 200 equals the distance of 300, so the circles touch once and the point is listed
        // twice. In the next row 300 - 100 equals 200, which is touching from inside.
        QTest::newRow("circles touching outside") << "C 0 0 100" << "C 300 0 200"
                                                  << Points{{100, 0}, {100, 0}} << Points{{100, 0}, {100, 0}};
        QTest::newRow("circles touching inside") << "C 0 0 300" << "C 200 0 100"
                                                 << Points{{300, 0}, {300, 0}} << Points{{300, 0}, {300, 0}};
        // Circles that do not meet add nothing to either list. Unlike lines, they leave no markers
        // in the extended one.
        QTest::newRow("concentric circles") << "C 0 0 100" << "C 0 0 50" << Points{} << Points{};
        QTest::newRow("coincident circles") << "C 0 0 100" << "C 0 0 100" << Points{} << Points{};
        QTest::newRow("circle inside circle") << "C 0 0 300" << "C 50 0 100" << Points{} << Points{};
        QTest::newRow("circles far apart") << "C 0 0 100" << "C 1000 0 100" << Points{} << Points{};
        QTest::newRow("zero-radius circle") << "C 0 0 100" << "C 100 0 0" << Points{} << Points{};

        // point as receiver: its position when it lies on the other
        QTest::newRow("point on line") << "P 50 0" << "L 0 0 100 0" << Points{{50, 0}} << Points{};
        // The answer is the point's own position, (50, 40), not its foot on the line. The extended
        // form adds nothing for a point as receiver.
        QTest::newRow("point 40 off line") << "P 50 40" << "L 0 0 100 0" << Points{{50, 40}} << Points{};
        QTest::newRow("point 60 off line") << "P 50 60" << "L 0 0 100 0" << Points{} << Points{};
        QTest::newRow("point on circle") << "P 100 0" << "C 0 0 100" << Points{{100, 0}} << Points{};
        // A circle is far stricter than a line: 0.001 off is already too much.
        QTest::newRow("point just off circle") << "P 100.001 0" << "C 0 0 100" << Points{} << Points{};
        QTest::newRow("point on point") << "P 7 8" << "P 7 8" << Points{{7, 8}} << Points{};
        QTest::newRow("point at the empty value") << "P 1000000000001.2 1000000000001.2" << "L 0 0 100 0"
                                                  << Points{} << Points{};

        // kinds a line or circle receiver does not meet
        QTest::newRow("line and point") << "L 0 0 100 0" << "P 50 0" << Points{} << Points{};
        // Nothing is found this way round, though a square as receiver does report its crossings
        // with a line. Code that walks pairs must therefore keep the order of each pair.
        QTest::newRow("line and polygon") << "L -50 50 150 50" << "G 0 0 100 0 100 100 0 100"
                                          << Points{} << Points{};
        QTest::newRow("circle and polygon") << "C 50 50 60" << "G 0 0 100 0 100 100 0 100"
                                            << Points{} << Points{};
        QTest::newRow("line and frame") << "L 100 -50 100 150" << "R 0 0 200 0 200 100 0 100"
                                        << Points{} << Points{};

        // polygon receiver: edge by edge, the closing edge last
        QTest::newRow("square and line") << "G 0 0 100 0 100 100 0 100" << "L -50 50 150 50"
                                         << Points{{100, 50}, {0, 50}} << Points{none, {100, 50}, none, {0, 50}};
        // Each side is 50 from the centre, so the crossings lie sqrt(60² - 50²) = 33.166 to either
        // side of its middle, at 16.834 and 83.166. They follow the direction of each edge, so the
        // last two edges list the larger value first.
        QTest::newRow("square and circle")
            << "G 0 0 100 0 100 100 0 100" << "C 50 50 60"
            << Points{{16.833752096446, 0}, {83.166247903554, 0}, {100, 16.833752096446}, {100, 83.166247903554},
                      {83.166247903554, 100}, {16.833752096446, 100}, {0, 83.166247903554}, {0, 16.833752096446}}
            << Points{{16.833752096446, 0}, {83.166247903554, 0}, {100, 16.833752096446}, {100, 83.166247903554},
                      {83.166247903554, 100}, {16.833752096446, 100}, {0, 83.166247903554}, {0, 16.833752096446}};
        // The base is parallel to the line and leaves a marker in the extended list. The other two
        // edges follow in their own order, at x = 150 and x = 50.
        QTest::newRow("triangle and line") << "G 0 0 200 0 100 100" << "L 0 50 200 50"
                                           << Points{{150, 50}, {50, 50}} << Points{none, {150, 50}, {50, 50}};
        QTest::newRow("polygon without vertices") << "G" << "L -50 50 150 50" << Points{} << Points{};
        QTest::newRow("square and square") << "G 0 0 100 0 100 100 0 100" << "G 50 50 150 50 150 150 50 150"
                                           << Points{} << Points{};

        // frame receiver: its four edge lines in order
        QTest::newRow("frame and line") << "R 0 0 200 0 200 100 0 100" << "L 100 -50 100 150"
                                        << Points{{100, 0}, {100, 100}} << Points{{100, 0}, none, {100, 100}, none};
        // Two entries for each edge. The top edge is 100 from the centre and misses the radius of
        // 80, so its foot (200, 0) appears twice. (200, 180) and (280, 100) are 80 past the ends
        // of their edges and stay out of the plain list.
        QTest::newRow("frame and circle")
            << "R 0 0 200 0 200 100 0 100" << "C 200 100 80" << Points{{200, 20}, {120, 100}}
            << Points{{200, 0}, {200, 0}, {200, 20}, {200, 180}, {280, 100}, {120, 100}, {0, 100}, {0, 100}};
        // Four unset edges still leave four markers, while a polygon without vertices has no edges
        // and leaves none.
        QTest::newRow("frame without edges") << "R" << "L 100 -50 100 150" << Points{} << Points{none, none, none, none};
    }

    void pairs()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, other);
        QFETCH(Points, expected);
        QFETCH(Points, extended);
        const std::unique_ptr<GADBase> a = makeShape(receiver);
        const std::unique_ptr<GADBase> b = makeShape(other);
        GADAttractedPointArray points;
        a->intersections(*b, points, 0);
        comparePoints(points, expected);
        for (const GADAttractedPoint &p : points) {
            QCOMPARE(p.name(), QStringLiteral("Intersection"));
            QCOMPARE(p.weight(), 400);
            QCOMPARE(p.kind(), 0);
            QCOMPARE(p.dependency().level(), int(KwLL_FREE));
        }
        // A fresh array, because both forms append and the points of the first call would shift
        // the indices.
        GADAttractedPointArray extendedPoints;
        a->extendedIntersections(*b, extendedPoints, 0);
        comparePoints(extendedPoints, extended);
    }

    void appendsAfterExistingPoints()
    {
        GADAttractedPointArray points;
        points.append(GADAttractedPoint(KwVector(1, 2)));
        // The point put in beforehand must stay first. Callers gather the results of many pairs in
        // one array and rely on nothing being cleared.
        GADLine(KwVector(0, 0), KwVector(100, 100)).intersections(GADLine(KwVector(0, 100), KwVector(100, 0)), points, 0);
        QCOMPARE(points.size(), 2);
        QCOMPARE(points.at(0).snapPosition().x, 1.0);
        QCOMPARE(points.at(1).snapPosition().x, 50.0);
    }

    void labelOffsets()
    {
        GADAttractedPointArray points;
        GADLine(KwVector(0, 0), KwVector(100, 0)).intersections(GADLine(KwVector(50, -50), KwVector(50, 50)), points, 0);
        QCOMPARE(points.size(), 1);
        // 500 along the sum of the two directions.
        QVERIFY(std::fabs(points.at(0).referencePoint().x - 353.553390593274) < 1e-9);
        QVERIFY(std::fabs(points.at(0).referencePoint().y - 353.553390593274) < 1e-9);

        points.clear();
        GADCircle(KwVector(0, 0), 100).intersections(GADLine(KwVector(-200, 0), KwVector(200, 0)), points, 0);
        QCOMPARE(points.size(), 2);
        // With a circle involved the label offset is a fixed (250, -250) and does not depend on
        // the line's direction.
        QCOMPARE(points.at(0).referencePoint().x, 250.0);
        QCOMPARE(points.at(0).referencePoint().y, -250.0);
    }

    void complexityLimit_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("count");
        // Mode 2 allows a complexity of up to and including 60. Mode 3 has no such limit, which
        // the last row shows with 5000.
        QTest::newRow("limited at level") << 2 << 60 << 2;
        QTest::newRow("limited above level") << 2 << 61 << 0;
        QTest::newRow("unlimited") << 3 << 5000 << 2;
    }

    void complexityLimit()
    {
        QFETCH(int, mode);
        QFETCH(int, complexity);
        QFETCH(int, count);
        GADSettings::setAttractionMode(mode);
        const GADLine line(KwVector(-200, 0), KwVector(200, 0));
        const GADCircle circle(KwVector(0, 0), 100);
        GADPolygon square;
        for (const KwVector &v : {KwVector(-50, -50), KwVector(50, -50), KwVector(50, 50), KwVector(-50, 50)})
            square.addVertex(v);
        const GADPoint point(KwVector(100, 0));
        const std::pair<const GADBase *, const GADBase *> pairs[] = {
            {&line, &circle}, {&circle, &line}, {&circle, &circle}, {&square, &line}, {&point, &circle}};
        // One entry for each pair above. A circle coincides with itself and gives 0 in any mode,
        // and the point lies on the circle and gives one crossing where the others give two, hence
        // count / 2.
        const int expected[] = {count, count, 0, count, count / 2};
        for (int i = 0; i < 5; ++i) {
            GADAttractedPointArray points;
            pairs[i].first->intersections(*pairs[i].second, points, complexity);
            QCOMPARE(points.size(), expected[i]);
            GADAttractedPointArray extendedPoints;
            pairs[i].first->extendedIntersections(*pairs[i].second, extendedPoints, complexity);
            // The extended form obeys the same limit. Its count is checked only where the limit
            // applies, since otherwise it may hold markers as well.
            if (complexity > 60 && mode < 3)
                QCOMPARE(extendedPoints.size(), 0);
        }
    }

    // Random drawings with degenerate shapes mixed in: every point appended is finite,
    // lies on both shapes, and only the extended forms may append the no-point marker.
    void randomPairsGiveOnlyRealAnswers()
    {
        // A fixed seed makes a failure repeat. Adding or removing a draw below shifts all the
        // shapes that come after it.
        QRandomGenerator random(61);
        auto coordinate = [&] { return random.bounded(60000.0) - 15000.0; };
        std::vector<std::unique_ptr<GADBase>> shapes;
        for (int i = 0; i < 160; ++i) {
            const KwVector a(coordinate(), coordinate());
            switch (i % 8) {
            case 0:
                // Both ends in one place, so the line has no direction to divide by.
                shapes.push_back(std::make_unique<GADLine>(a, a));
                break;
            case 1:
                shapes.push_back(std::make_unique<GADCircle>(a, 0.0));
                break;
            case 2:
                // One end is the no-point marker, as in a line whose end was never worked out.
                shapes.push_back(std::make_unique<GADLine>(a, GADBase::noPoint()));
                break;
            case 3:
                shapes.push_back(std::make_unique<GADCircle>(a, random.bounded(20000.0)));
                break;
            // Follows directly on case 3, so the last shape is the circle with a real radius and
            // the line below touches its rightmost point.
            case 4:
                // Tangent to the previous circle.
                if (const auto *c = dynamic_cast<const GADCircle *>(shapes.back().get())) {
                    const KwVector touch = c->centre() + KwVector(c->radius(), 0);
                    shapes.push_back(std::make_unique<GADLine>(touch + KwVector(0, -5000), touch + KwVector(0, 5000)));
                }
                break;
            default:
                shapes.push_back(std::make_unique<GADLine>(a, KwVector(coordinate(), coordinate())));
            }
        }
        int found = 0;
        for (const auto &receiver : shapes) {
            for (const auto &other : shapes) {
                GADAttractedPointArray points;
                receiver->intersections(*other, points, 0);
                for (const GADAttractedPoint &p : points) {
                    const KwVector &q = p.snapPosition();
                    QVERIFY(std::isfinite(q.x) && std::isfinite(q.y) && !GADBase::isNoPoint(q));
                    for (const GADBase *shape : {receiver.get(), other.get()}) {
                        // A line accepts points somewhat past its ends, so the plain distance
                        // would be too strict here. The other shapes in this drawing are circles,
                        // where a crossing has to lie on the outline.
                        if (shape->type() == GADBase::Line)
                            QVERIFY(static_cast<const GADLine *>(shape)->isNearDefault(q));
                        else
                            QVERIFY(shape->distance(q) <= 1e-3);
                    }
                    ++found;
                }
                GADAttractedPointArray extendedPoints;
                receiver->extendedIntersections(*other, extendedPoints, 0);
                for (const GADAttractedPoint &p : extendedPoints) {
                    const KwVector &q = p.snapPosition();
                    QVERIFY((std::isfinite(q.x) && std::isfinite(q.y)) || (q.x == emptyValue && q.y == emptyValue));
                }
            }
        }
        // The checks above sit inside loops over the results and would all pass if nothing were
        // ever found.
        QVERIFY(found > 100);
    }

    // The sweep over all pairs appends exactly what the pair-by-pair loop appends, in the
    // same order: segments ending just short of or on others, tangents, concentric and
    // touching circles, shapes that are neither lines nor circles, and broken ones.
    void allPairsMatchesEveryPair_data()
    {
        QTest::addColumn<int>("selectTolerance");
        QTest::newRow("page") << 500;
        QTest::newRow("wide") << 5000;
        QTest::newRow("none") << 0;
    }

    void allPairsMatchesEveryPair()
    {
        QFETCH(int, selectTolerance);
        GADSettings::setSelectTolerance(selectTolerance);
        // Sets the size of the gaps below from the tolerance under test: 50 for 500, 500 for 5000.
        // For 0 the floor of 1 keeps the random ranges from being empty.
        const double near = std::max(1.0, selectTolerance / 10.0);
        QRandomGenerator random(1215);
        auto coordinate = [&] { return random.bounded(20000.0); };
        std::vector<std::unique_ptr<GADBase>> shapes;
        for (int i = 0; i < 300; ++i) {
            const KwVector a(coordinate(), coordinate());
            // Some cases build on the shape before them. If that is not of the kind they need,
            // they add nothing, so the list can end up shorter than the number of turns.
            const GADBase *last = shapes.empty() ? nullptr : shapes.back().get();
            const auto *line = dynamic_cast<const GADLine *>(last);
            const auto *circle = dynamic_cast<const GADCircle *>(last);
            switch (i % 12) {
            case 0:
                shapes.push_back(std::make_unique<GADCircle>(a, random.bounded(3000.0)));
                break;
            case 1: // a line through the circle's edge, or tangent to it
                if (circle) {
                    // The line stands between 1.5 near inside the circle's edge and 1.5 near
                    // outside it, so some lines cut the circle and some miss it narrowly.
                    const KwVector touch = circle->centre() + KwVector(circle->radius() + random.bounded(3.0 * near) - 1.5 * near, 0);
                    shapes.push_back(std::make_unique<GADLine>(touch + KwVector(0, -2000), touch + KwVector(0, 2000)));
                }
                break;
            case 2: // a circle touching the previous line's end
                // The radius is 800 and the centre lies 800 ± near from the line's end, so the
                // outline passes within near of that end on either side.
                if (line)
                    shapes.push_back(std::make_unique<GADCircle>(line->end() + KwVector(0, 800 + random.bounded(2.0 * near) - near), 800));
                break;
            case 3: // a segment stopping within a few tolerances of the previous one's start
                if (line) {
                    const KwVector end = line->start() + KwVector(random.bounded(4.0 * near) - 2.0 * near, random.bounded(4.0 * near) - 2.0 * near);
                    shapes.push_back(std::make_unique<GADLine>(end + KwVector(-3000, 1000), end));
                }
                break;
            case 4:
                shapes.push_back(std::make_unique<GADCircle>(a, 0.0));
                break;
            case 5:
                // A right-angled triangle, a shape that is neither line nor circle. arg() rounds
                // to six digits, which does no harm as both ways of finding the crossings use the
                // same object.
                shapes.push_back(makeShape(QStringLiteral("G %1 %2 %3 %4 %5 %6").arg(a.x).arg(a.y).arg(a.x + 2000).arg(a.y).arg(a.x).arg(a.y + 2000)));
                break;
            case 6:
                shapes.push_back(std::make_unique<GADLine>(a, GADBase::noPoint()));
                break;
            case 7:
                shapes.push_back(std::make_unique<GADPoint>(a));
                break;
            case 8: // concentric with the previous circle
                if (circle)
                    shapes.push_back(std::make_unique<GADCircle>(circle->centre(), circle->radius() + random.bounded(2.0 * near)));
                break;
            default:
                shapes.push_back(std::make_unique<GADLine>(a, a + KwVector(random.bounded(8000.0) - 4000, random.bounded(8000.0) - 4000)));
            }
        }
        std::vector<const GADBase *> list;
        GADAttractedPointArray expected;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            list.push_back(shapes[i].get());
            // Defines the order the sweep has to reproduce: the earlier shape is the receiver, and
            // its partners follow in list order. Starting at i + 1 visits each pair once and no
            // shape with itself.
            for (std::size_t j = i + 1; j < shapes.size(); ++j)
                shapes[i]->intersections(*shapes[j], expected, 0);
        }
        GADAttractedPointArray actual;
        GADIntersections::appendAllPairs(list, actual, 0);
        QVERIFY(expected.size() > 100);
        // Has to come before the loop, which indexes actual by the expected count.
        QCOMPARE(actual.size(), expected.size());
        for (int k = 0; k < expected.size(); ++k) {
            QCOMPARE(actual.at(k).snapPosition().x, expected.at(k).snapPosition().x);
            QCOMPARE(actual.at(k).snapPosition().y, expected.at(k).snapPosition().y);
            QCOMPARE(actual.at(k).referencePoint().x, expected.at(k).referencePoint().x);
            QCOMPARE(actual.at(k).referencePoint().y, expected.at(k).referencePoint().y);
            QCOMPARE(actual.at(k).name(), expected.at(k).name());
        }

        // The pairs of a few shapes (the ones a move touched), against the same loop over
        // just those pairs: the same points in the same order, each visit naming its pair.
        std::vector<bool> touched(shapes.size());
        // About one shape in twelve is marked. The last one is marked in any case, so the set is
        // never empty and pairs whose touched shape is the second one do occur.
        for (std::size_t i = 0; i < touched.size(); ++i)
            touched[i] = random.bounded(12) == 0 || i + 1 == touched.size();
        GADAttractedPointArray expectedTouching;
        std::vector<std::pair<int, int>> expectedPairs;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                // One touched shape is enough to keep a pair, whichever of the two it is.
                if (!touched[i] && !touched[j])
                    continue;
                // Remembers the size before the call, so that the loop below can note the pair
                // once for each point it added. Pairs without a crossing leave no entry.
                const int from = expectedTouching.size();
                shapes[i]->intersections(*shapes[j], expectedTouching, 0);
                for (int k = from; k < expectedTouching.size(); ++k)
                    expectedPairs.emplace_back(int(i), int(j));
            }
        }
        GADAttractedPointArray touching;
        std::vector<std::pair<int, int>> pairs;
        // The callback reads touching through its capture, which is the same array the call fills.
        // It therefore relies on a pair's points being appended before it is called, with from as
        // the index of the first of them.
        GADIntersections::appendPairsTouching(list, touched, touching, 0, [&](int i, int j, int from) {
            for (int k = from; k < touching.size(); ++k)
                pairs.emplace_back(i, j);
        });
        QVERIFY(expectedTouching.size() > 10);
        QCOMPARE(touching.size(), expectedTouching.size());
        QVERIFY(pairs == expectedPairs);
        for (int k = 0; k < expectedTouching.size(); ++k) {
            QCOMPARE(touching.at(k).snapPosition().x, expectedTouching.at(k).snapPosition().x);
            QCOMPARE(touching.at(k).snapPosition().y, expectedTouching.at(k).snapPosition().y);
            QCOMPARE(touching.at(k).name(), expectedTouching.at(k).name());
        }
    }

    // Shapes that end just short of, on or just past one another, within a few near
    // tolerances: every crossing the closed forms give is found, bit for bit, and no other.
    void nearMissesAgreeWithClosedForms_data()
    {
        QTest::addColumn<int>("selectTolerance");
        QTest::newRow("page") << 500;
        QTest::newRow("wide") << 5000;
        QTest::newRow("none") << 0;
    }

    void nearMissesAgreeWithClosedForms()
    {
        QFETCH(int, selectTolerance);
        GADSettings::setSelectTolerance(selectTolerance);
        const double near = std::max(1.0, selectTolerance / 10.0);
        QRandomGenerator random(20261215);
        auto uniform = [&](double lo, double hi) { return lo + random.bounded(hi - lo); };
        auto direction = [&] {
            const double a = uniform(0, 2 * M_PI);
            return KwVector(std::cos(a), std::sin(a));
        };
        std::vector<std::unique_ptr<GADBase>> shapes;
        for (int i = 0; i < 240; ++i) {
            const KwVector a(uniform(0, 30000), uniform(0, 30000));
            const GADBase *previous = shapes.empty() ? nullptr : shapes.back().get();
            const auto *line = dynamic_cast<const GADLine *>(previous);
            const auto *circle = dynamic_cast<const GADCircle *>(previous);
            // Up to four tolerances either way, so the shapes fall on both sides of the limit. For
            // a tolerance of 500 this is ±200 against a near value of 50.
            const double gap = uniform(-4 * near, 4 * near);
            switch (i % 6) {
            case 0:
                shapes.push_back(std::make_unique<GADLine>(a, a + direction() * uniform(10, 8000)));
                break;
            case 1:
                shapes.push_back(std::make_unique<GADCircle>(a, uniform(1, 6000)));
                break;
            case 2:
                // A segment ending near the circle before it, from outside or inside.
                if (circle) {
                    const KwVector u = direction();
                    // gap is measured from the outline: a positive one ends the segment outside
                    // the circle, a negative one inside.
                    const KwVector end = circle->centre() + u * (circle->radius() + gap);
                    shapes.push_back(std::make_unique<GADLine>(end, end + direction() * uniform(10, 4000)));
                }
                break;
            case 3:
                // A segment ending near the segment before it, beside or past its ends.
                if (line) {
                    const KwVector d = line->directionFrom();
                    // The lower bound of 1e-9 keeps a segment of almost no length from causing a
                    // division by zero.
                    const KwVector normal = KwVector(-d.y, d.x) * (1.0 / std::max(d.length(), 1e-9));
                    // The factor runs along the segment, 0 at its start and 1 at its end, so the
                    // range reaches 2 percent past both ends. gap then moves the point off to the
                    // side.
                    const KwVector end = line->start() + d * uniform(-0.02, 1.02) + normal * gap;
                    shapes.push_back(std::make_unique<GADLine>(end, end + direction() * uniform(10, 4000)));
                }
                break;
            case 4:
                // A circle touching the segment before it, or just missing it.
                if (line) {
                    const KwVector d = line->directionFrom();
                    const KwVector normal = KwVector(-d.y, d.x) * (1.0 / std::max(d.length(), 1e-9));
                    // The centre goes r + gap away from the line, so the outline misses the line
                    // by gap, or cuts it when gap is negative.
                    const double r = uniform(1, 5000);
                    shapes.push_back(std::make_unique<GADCircle>(
                        line->start() + d * uniform(-0.05, 1.05) + normal * (r + gap), r));
                }
                break;
            default:
                // A circle touching the circle before it from outside or inside.
                if (circle) {
                    const double r = uniform(1, 6000);
                    // Circles touch from outside at the sum of the radii and from inside at their
                    // difference. For radii 3000 and 1000 and a gap of 20 the distance is 4020, a
                    // miss, or 2020, where the outlines cross.
                    const double apart = random.bounded(2) ? circle->radius() + r + gap
                                                           : std::fabs(circle->radius() - r) + gap;
                    shapes.push_back(std::make_unique<GADCircle>(circle->centre() + direction() * apart, r));
                }
                break;
            }
        }
        int found = 0;
        for (const auto &receiver : shapes) {
            for (const auto &other : shapes) {
                // Leaves out a shape paired with itself. Both orders of each other pair are run,
                // since the receiver decides the order of the points.
                if (receiver == other)
                    continue;
                GADAttractedPointArray points;
                receiver->intersections(*other, points, 0);
                // intersections may turn a pair down early to save work. Comparing it with the
                // bare formulas catches a refusal that comes too soon, which would show as a
                // missing point.
                const QVector<KwVector> expected = closedFormCrossings(*receiver, *other);
                QCOMPARE(points.size(), expected.size());
                for (int k = 0; k < expected.size(); ++k) {
                    const KwVector &q = points.at(k).snapPosition();
                    // Plain == on purpose: QCOMPARE would accept doubles that differ by about one
                    // part in 1e12, and the two routes must give the same bits.
                    QVERIFY(q.x == expected.at(k).x && q.y == expected.at(k).y);
                }
                found += expected.size();
            }
        }
        QVERIFY(found > 200);
    }

    void closedForms()
    {
        // Touching circles with widen: two points close to the touching point, one on
        // each side of the line of centres.
        const GADCircle small(KwVector(0, 0), 100);
        const GADCircle large(KwVector(300, 0), 200);
        const KwVector a = small.circleIntersectionA(large, true);
        const KwVector b = small.circleIntersectionB(large, true);
        // The numbers fit a larger circle widened to a radius of 200.2: x = (100² - 200.2² + 300²)
        // / 600 = 99.8666 and y = sqrt(100² - 99.8666²) = 5.1635. The sign of a.y is left open,
        // but b must lie on the opposite side.
        QVERIFY(std::fabs(a.x - 99.8666) < 1e-9 && std::fabs(std::fabs(a.y) - 5.16354572362821) < 1e-9);
        QVERIFY(std::fabs(b.x - 99.8666) < 1e-9 && std::fabs(b.y + a.y) < 1e-12);
        const KwVector touching = small.circleIntersectionA(large, false);
        // Without widening the two circles touch in exactly one point, 100 from the small centre.
        QCOMPARE(touching.x, 100.0);
        QCOMPARE(touching.y, 0.0);

        // Nearest of the two crossings of a segment.
        const GADLine through(KwVector(-200, 0), KwVector(200, 0));
        KwVector nearest = small.nearestLineIntersection(through, KwVector(90, 10));
        QCOMPARE(nearest.x, 100.0);
        nearest = small.nearestLineIntersection(through, KwVector(-90, 10));
        QCOMPARE(nearest.x, -100.0);
        nearest = small.nearestLineIntersection(GADLine(KwVector(-200, 300), KwVector(200, 300)), KwVector(0, 0));
        QVERIFY(GADBase::isNoPoint(nearest));

        // Tangent points from a point on the circle and from the centre.
        const KwVector onCircle(0, 100);
        // From a point on the circle the tangent touches at that very point. From the centre there
        // is no tangent, yet the call still has to return a plain number.
        QCOMPARE(small.tangentPointA(onCircle).y, 100.0);
        QCOMPARE(small.tangentPointB(KwVector(0, 0)).x, 0.0);
        QVERIFY(GADBase::isNoPoint(GADCircle(KwVector(0, 0), 0).tangentPointA(KwVector(50, 0))));

        // Parallel and perpendicular through a point.
        const GADLine vertical(KwVector(0, 0), KwVector(0, 100));
        // The new line is centred on the given point and reaches 60000 to each side along the old
        // direction, whatever the length of the original line.
        const GADLine parallel = vertical.extendedLineThrough(KwVector(10, 20));
        QCOMPARE(parallel.start().x, 10.0);
        QCOMPARE(parallel.start().y, 20.0 - 60000.0);
        QCOMPARE(parallel.end().x, 10.0);
        QCOMPARE(parallel.end().y, 20.0 + 60000.0);
        const GADLine perpendicular = vertical.perpendicularThrough(KwVector(10, 20));
        // The vertical direction turns into the horizontal one, so the 60000 now goes into x and y
        // stays at 20.
        QCOMPARE(perpendicular.start().x, 10.0 - 60000.0);
        QCOMPARE(perpendicular.end().x, 10.0 + 60000.0);
        QVERIFY(std::fabs(perpendicular.end().y - 20.0) < 1e-9);
        // A line of no length has no direction to follow or turn, so both calls return an empty
        // line.
        QVERIFY(GADLine(KwVector(3, 3), KwVector(3, 3)).perpendicularThrough(KwVector(1, 1)).isEmpty());
        QVERIFY(GADLine(KwVector(3, 3), KwVector(3, 3)).extendedLineThrough(KwVector(1, 1)).isEmpty());
    }
};

KW_TEST_MAIN(TstGadIntersections)
#include "tst_gadintersections.moc"
