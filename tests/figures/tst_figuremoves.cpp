/*
 * Runs Qt Test cases that place control points by hand, call an operation on the figure and
 * compare the resulting positions, dependencies or candidates with values worked out beforehand.
 * Moves and picking use figures on the stack, while the snap queries mostly take theirs from
 * line(), which registers the figure with a local factory and brings its geometry up to date.
 * Three tests are table-driven: a slot ending in _data fills the rows, and the slot of the same
 * name fetches them one at a time. The select tolerance outlives a single test, so cleanup()
 * resets it.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/gad/gadcandidate.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <QtTest/QtTest>

#include <cmath>

// Lets a KwVector travel through a QVariant, which addColumn<KwVector>() and QFETCH need for the
// mirror line columns.
Q_DECLARE_METATYPE(KwVector)

// Whole-figure moves, handle picking and the snap queries of the base figure, on a
// two-point figure whose geometry is the line between its points.
class TestFigureMoves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rotation_data();
    void rotation();
    void rotationWithoutTwoPoints();
    void unsteppedRotationEndsWithoutMoving();
    void reflectionTwiceIsExact_data();
    void reflectionTwiceIsExact();
    void controlPointBounds();
    void pickRadius_data();
    void pickRadius();
    void pointOnFigure();
    void specialPointsNumbered();
    void queriesAboutTheEditedFigureItself();
    void candidatesMoveTheirShapes();
    void directionsAlongTheFigure();

private:
    static KwTestFigure *line(GADFactory &factory, const KwVector &a, const KwVector &b);
};

// Builds a two-point figure that is ready for geometry queries. The tests never delete the
// returned pointer and use it only while the factory they passed in is still in scope.
KwTestFigure *TestFigureMoves::line(GADFactory &factory, const KwVector &a, const KwVector &b)
{
    auto *f = new KwTestFigure;
    factory.registerFigure(f);
    f->setControlPointPosition(0, a);
    f->setControlPointPosition(1, b);
    // Setting positions does not rebuild the line (rotation() finds geometryUpdates still 0 after
    // doing so), so the update is asked for here, before a query reads the geometry.
    f->UpdateGeometryInfo();
    return f;
}

// Qt Test calls this once, before the first test, so the shared option array is filled for all of
// them.
void TestFigureMoves::initTestCase()
{
    KwAOptionArray::instance().fill();
}

// Qt Test calls this after each test function and each data row, even a failed one, so the
// tolerance of 5 set by pickRadius() cannot reach a later test.
void TestFigureMoves::cleanup()
{
    GADSettings::setSelectTolerance(500);
}

void TestFigureMoves::rotation_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("endY");
    // A 10-unit arm from the pivot along x; the page's y grows downwards.
    QTest::newRow("44 degrees in 15-degree steps") << 44.0 << 15.0 << true << 7.0710678 << 7.0710678;
    // Stepping by 1 would leave 2 degrees as it is; the snap flag is what pulls it to the axis.
    // The next row turns the flag off and expects the full 2 degrees.
    QTest::newRow("2 degrees snaps back to 0") << 2.0 << 1.0 << true << 10.0 << 0.0;
    QTest::newRow("2 degrees unsnapped") << 2.0 << 1.0 << false << 10 * std::cos(M_PI / 90)
                                         << 10 * std::sin(M_PI / 90);
    QTest::newRow("88 degrees snaps to 90") << 88.0 << 1.0 << true << 0.0 << 10.0;
    QTest::newRow("-92 degrees snaps to -90") << -92.0 << 1.0 << true << 0.0 << -10.0;
    QTest::newRow("177 degrees snaps to 180") << 177.0 << 1.0 << true << -10.0 << 0.0;
    // 80 is 10 degrees short of the axis, too far to be pulled to 90, unlike the rows that are 2
    // or 3 degrees away.
    QTest::newRow("80 degrees stays 80") << 80.0 << 1.0 << true << 10 * std::cos(M_PI * 80 / 180)
                                         << 10 * std::sin(M_PI * 80 / 180);
}

void TestFigureMoves::rotation()
{
    QFETCH(double, angle);
    QFETCH(double, step);
    QFETCH(bool, snap);
    QFETCH(double, endX);
    QFETCH(double, endY);
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(0, 0));
    f.setControlPointPosition(1, KwVector(10, 0));
    // Clears the flag first, so that the needsUpdate() check below can only pass if the rotation
    // itself raised it.
    f.setNeedUpdate(false);
    f.rotateControlPoints(angle, KwVector(0, 0), step, snap);
    QVERIFY(f.needsUpdate());
    // Neither the geometry nor the dependents follow until finishEdit.
    QCOMPARE(f.geometryUpdates, 0);
    const KwVector end = f.controlPoints().position(1);
    // The expected 7.0710678 is given to seven decimals, so the comparison allows 1e-6 instead of
    // asking for equal doubles.
    QVERIFY2(std::fabs(end.x - endX) < 1e-6 && std::fabs(end.y - endY) < 1e-6,
             qPrintable(QStringLiteral("%1, %2").arg(end.x).arg(end.y)));
    // The first point lies on the pivot and must not drift, whatever the angle.
    QVERIFY(f.controlPoints().position(0).fuzzyEquals(0, 0));
}

void TestFigureMoves::rotationWithoutTwoPoints()
{
    // With one point the current direction is 0: 20 degrees in 15-degree steps turns 15.
    KwTestFigure f;
    f.resizeControlPoints(1);
    f.setControlPointCount(1);
    f.setControlPointPosition(0, KwVector(10, 0));
    f.rotateControlPoints(20, KwVector(0, 0), 15, false);
    const double a = 15 * 3.141592654 / 180;
    QVERIFY(f.controlPoints().position(0).fuzzyEquals(10 * std::cos(a), 10 * std::sin(a)));
}

// A rotation that is begun, set and finished without any call to rotateControlPoints() leaves the
// points alone. finishEdit() then returns the angle from 45 to 0 but keeps the step of 2.
void TestFigureMoves::unsteppedRotationEndsWithoutMoving()
{
    KwTestFigure f;
    f.setControlPointPosition(1, KwVector(10, 0));
    f.beginRotation(KwVector());
    f.setRotation(45, 2);
    f.finishRotation();
    QVERIFY(!f.isRotating());
    QCOMPARE(f.controlPoints().position(1).x, 10.0);
    QCOMPARE(f.controlPoints().position(1).y, 0.0);
    f.finishEdit();
    QCOMPARE(f.rotationAngle(), 0.0);
    QCOMPARE(f.rotationStep(), uchar(2));
}

void TestFigureMoves::reflectionTwiceIsExact_data()
{
    // The four mirror lines the canvas builds through the centre (cx, cy) of a
    // selection extent of width w and height h, d = max(w, h).
    QTest::addColumn<KwVector>("a");
    QTest::addColumn<KwVector>("b");
    const double left = 1000, top = 2000, w = 3000, h = 1400;
    // With these numbers the centre is (2500, 2700) and d is 3000, so "oblique up" runs from
    // (-500, 5700) to (5500, -300). Using d for both axes keeps the oblique lines at 45 degrees
    // although the extent is not square.
    const double cx = left + w / 2, cy = top + h / 2, d = std::max(w, h);
    QTest::newRow("horizontal") << KwVector(left, cy) << KwVector(left + w, cy);
    QTest::newRow("vertical") << KwVector(cx, top) << KwVector(cx, top + h);
    QTest::newRow("oblique up") << KwVector(cx - d, cy + d) << KwVector(cx + d, cy - d);
    QTest::newRow("oblique down") << KwVector(cx - d, cy - d) << KwVector(cx + d, cy + d);
}

// Reflects three points, checks that they moved correctly, then reflects again and expects the
// start positions. QCOMPARE on doubles allows a relative error of about 1e-12, so "exact" means
// within that.
void TestFigureMoves::reflectionTwiceIsExact()
{
    QFETCH(KwVector, a);
    QFETCH(KwVector, b);
    KwTestFigure f;
    const QVector<KwVector> points = {KwVector(1000, 2000), KwVector(4000, 3400), KwVector(1733, 2950)};
    f.resizeControlPoints(points.size());
    for (int i = 0; i < points.size(); ++i)
        f.setControlPointPosition(i, points.at(i));
    const GADLine mirror(a, b);
    f.reflectControlPoints(mirror);
    // Unlike rotateControlPoints(), a reflection updates the geometry at once, without waiting for
    // finishEdit().
    QVERIFY(f.geometryUpdates > 0);
    // Guards against a reflection that does nothing, which would pass the round trip below. None
    // of the four mirror lines passes through this point; the horizontal one, for instance, sends
    // it to (1000, 3400).
    QVERIFY(!f.controlPoints().position(0).fuzzyEquals(1000, 2000));
    // A mirrored point keeps its distance to the line, on the other side.
    KwParameter unused;
    const KwVector foot = mirror.nearestPoint(points.at(1), unused, 0);
    // The step from the point to its foot on the mirror must equal the step from the foot to the
    // image, so their difference has length zero apart from rounding.
    QVERIFY(((foot - points.at(1)) - (f.controlPoints().position(1) - foot)).length() < 1e-9);
    f.reflectControlPoints(mirror);
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(f.controlPoints().position(i).x, points.at(i).x);
        QCOMPARE(f.controlPoints().position(i).y, points.at(i).y);
    }
}

void TestFigureMoves::controlPointBounds()
{
    KwFigure empty;
    // A figure without control points gives an empty rectangle.
    QVERIFY(empty.controlPointBounds().isEmpty());

    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(300.7, 200.2));
    f.setControlPointPosition(1, KwVector(100.5, 900.9));
    // Coordinates are cut to whole numbers, not rounded: x runs from 100 to 300 and y from 200 to
    // 900. QRect counts both edges, hence 201 and 701.
    QCOMPARE(f.controlPointBounds(), QRect(100, 200, 201, 701));
    // Points in a group are bounded where they are drawn.
    KwControlPointArray points = f.controlPoints();
    points.groupRectangle().setCorners(KwVector(1000, 1000), KwVector(3000, 1000),
                                       KwVector(3000, 2000), KwVector(1000, 2000));
    // The group rectangle was changed on a copy of the array, so it has to be written back before
    // it affects the figure.
    f.setControlPoints(points);
    f.setControlPointPosition(0, KwVector(0, 0));
    f.setControlPointPosition(1, KwVector(1000, 1000));
    // Positions from 0 to 1000 span the group rectangle, so (0, 0) is drawn at (1000, 1000) and
    // (1000, 1000) at (3000, 2000). With both edges counted the size is 2001 by 1001.
    QCOMPARE(f.controlPointBounds(), QRect(1000, 1000, 2001, 1001));
}

void TestFigureMoves::pickRadius_data()
{
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("picked");
    // The radius is the root of 500 * 500 / 4, which is 250, and a point at exactly that distance
    // still counts as picked.
    QTest::newRow("half the tolerance") << 500 << 250.0 << 1;
    QTest::newRow("just beyond") << 500 << 250.01 << -1;
    // (5 * 5) / 4 is 6 in integers: the radius is the root of 6.
    QTest::newRow("small tolerance inside") << 5 << 2.449 << 1;
    // The root of 6 is about 2.4495, so 2.45 misses. A radius computed as 5 / 2.0 would wrongly
    // accept it.
    QTest::newRow("small tolerance outside") << 5 << 2.45 << -1;
}

void TestFigureMoves::pickRadius()
{
    QFETCH(int, tolerance);
    QFETCH(double, distance);
    QFETCH(int, picked);
    GADSettings::setSelectTolerance(tolerance);
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(0, 0));
    f.setControlPointPosition(1, KwVector(10000, 10000));
    KwVector p(10000 + distance, 10000);
    QCOMPARE(f.controlPointAt(&p), picked);
    // On a hit, controlPointAt() also writes the handle's position back through the pointer, so
    // the caller's point lands exactly on the handle.
    if (picked >= 0)
        QVERIFY(p.fuzzyEquals(10000, 10000));
    f.setShowHandles(false);
    // Even a point exactly on a handle finds nothing while handles are hidden.
    KwVector q(10000, 10000);
    QCOMPARE(f.controlPointAt(&q), -1);
    QVERIFY(!f.lockedControlPointAt(&q));
}

void TestFigureMoves::pointOnFigure()
{
    GADFactory factory;
    KwTestFigure *f = line(factory, KwVector(0, 0), KwVector(100, 0));
    GADAttractedPointArray points;
    f->collectPointsOnFigure(KwVector(30, 5), points, 3);
    QCOMPARE(points.size(), 1);
    const GADAttractedPoint &p = points.first();
    QVERIFY(p.snapPosition().fuzzyEquals(30, 0));
    QCOMPARE(p.dependency().level(), int(KwLL_ONFIGURE));
    QCOMPARE(p.dependency().parentID1(), int(f->uniqueId()));
    // The parameter is the fraction along the line: the foot of (30, 5) is (30, 0), and 30 of 100
    // units gives 0.3.
    QCOMPARE(p.dependency().parameter().d1(), 0.3);
    QCOMPARE(p.name(), QStringLiteral("Point on figure"));
    QCOMPARE(p.weight(), 40);
    QCOMPARE(p.kind(), 0);
    QCOMPARE(p.figure1(), f);

    // A plain description answers with the point itself.
    KwFigure plain;
    GADBase base;
    plain.setGeometry(&base);
    points.clear();
    plain.collectPointsOnFigure(KwVector(30, 5), points, 3);
    QCOMPARE(points.size(), 1);
    QVERIFY(points.first().snapPosition().fuzzyEquals(30, 5));
    // base is declared after plain and therefore destroyed first; detaching it keeps plain from
    // holding a pointer to a dead object.
    plain.setGeometry(nullptr);
}

void TestFigureMoves::specialPointsNumbered()
{
    GADFactory factory;
    KwTestFigure *f = line(factory, KwVector(0, 0), KwVector(120, 0));
    GADAttractedPointArray points;
    f->collectSpecialPoints(points, 1);
    QVERIFY(points.size() >= 3);
    QCOMPARE(points.size(), f->specialPoints().size());
    for (int i = 0; i < points.size(); ++i) {
        // The point ID equals the index in the list, so the order in which special points are
        // collected is part of what a dependency refers to.
        QCOMPARE(points.at(i).dependency().pointID(), i);
        QCOMPARE(points.at(i).dependency().parentID1(), int(f->uniqueId()));
        QCOMPARE(f->specialPoints().at(i).figure1(), f);
    }
}

void TestFigureMoves::queriesAboutTheEditedFigureItself()
{
    GADFactory factory;
    KwTestFigure *f = line(factory, KwVector(0, 0), KwVector(100, 0));
    KwTestFigure *edited = line(factory, KwVector(50, 50), KwVector(60, 90));
    GADAttractedPointArray points;
    // When the edited figure is the one being asked, it offers nothing, so a figure never snaps
    // relative to itself. Passing a different edited figure further down does produce candidates.
    f->collectRelativePoints(KwVector(50, 50), points, f, 1);
    QVERIFY(points.isEmpty());
    GADCandidateList candidates;
    f->collectRelativeCandidates(KwVector(0, 0), candidates, f, 1);
    QCOMPARE(candidates.count(), 0);
    f->collectRelativeCandidates(KwVector(0, 0), candidates, edited, 1);
    QVERIFY(candidates.count() > 0);
    for (const GADCandidate &c : candidates) {
        QCOMPARE(c.figure1(), f);
        QCOMPARE(c.id1(), int(f->uniqueId()));
        QVERIFY(c.shape());
    }
}

void TestFigureMoves::candidatesMoveTheirShapes()
{
    GADFactory factory;
    KwTestFigure *a = line(factory, KwVector(0, 0), KwVector(100, 0));
    KwTestFigure *b = line(factory, KwVector(0, 0), KwVector(0, 100));
    GADCandidateList candidates;
    a->collectPairCandidates(b, candidates, 1);
    const int once = candidates.count();
    QVERIFY(once > 0);
    a->collectPairCandidates(b, candidates, 1);
    // Collecting appends to the list without clearing it or merging duplicates. The loop below
    // runs after this growth, so it also shows that the earlier entries still have their shapes.
    QCOMPARE(candidates.count(), 2 * once);
    for (const GADCandidate &c : candidates) {
        QCOMPARE(c.figure1(), a);
        QCOMPARE(c.figure2(), b);
        QVERIFY(c.shape());
    }
    a->setOffersShapeCandidate(false);
    a->collectShapeCandidate(candidates, 0);
    // With the offer switched off the list must not grow; switched on, it gains exactly one entry,
    // which therefore sits at index 2 * once.
    QCOMPARE(candidates.count(), 2 * once);
    a->setOffersShapeCandidate(true);
    a->collectShapeCandidate(candidates, 7);
    QCOMPARE(candidates.count(), 2 * once + 1);
    // The shape is a line of its own, not a plain description with a line's kind.
    const auto *shape = dynamic_cast<const GADLine *>(candidates.at(2 * once).shape());
    QVERIFY(shape);
    QVERIFY(shape->end().fuzzyEquals(100, 0));
}

void TestFigureMoves::directionsAlongTheFigure()
{
    GADFactory factory;
    KwTestFigure *f = line(factory, KwVector(0, 0), KwVector(1000, 0));
    // The direction points from the second parameter's position towards the first and has length
    // 1, although the line is 1000 units long.
    QVERIFY(f->directionAt(KwParameter(0.0), KwParameter(1.0)).fuzzyEquals(-1, 0));
    QVERIFY(f->directionAt(KwParameter(1.0), KwParameter(0.0)).fuzzyEquals(1, 0));
    // Near the end the tangent is taken backwards along the figure.
    const GADLine late = f->tangentLineAt(KwParameter(0.97));
    // The tangent line is one unit long. At 0.97 it runs from 970 back to 969, while at 0.5 it
    // runs forwards from 500 to 501.
    QVERIFY(late.start().fuzzyEquals(970, 0));
    QVERIFY(late.end().fuzzyEquals(969, 0));
    const GADLine early = f->tangentLineAt(KwParameter(0.5));
    QVERIFY(early.end().fuzzyEquals(501, 0));
    // At the very end of the line there is no point ahead, and the "no point" marker comes back
    // instead of a position beyond the figure.
    QVERIFY(GADBase::isNoPoint(f->offsetPointAhead(KwParameter(1.0), true, true)));
    // From the middle at 500 the result lies 40 units back along the line and 4 units to the side,
    // upwards on the page.
    QVERIFY(f->offsetPointAhead(KwParameter(0.5), false, true).fuzzyEquals(460, -4));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class definition it refers to.
KW_TEST_MAIN(TestFigureMoves)
#include "tst_figuremoves.moc"
