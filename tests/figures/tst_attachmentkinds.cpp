/*
 * Builds small drawings of real figures, drags one control point of a parent and measures how far
 * the attached point lands from where geometry says it belongs. A table of rows drives this: a
 * row's build function sets up the figures and records the watched point and the drag, and its
 * miss function returns the error. The order matters: the child registers with its parents, the
 * parent moves with updates switched off, the resolver is asked, and only then does the update
 * run. The update switch is shared through GADSettings, so it is reset around each test. Another
 * test checks the table of kinds itself.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"

#include "figures/deps/kwattachmentkinds.h"
#include "figures/deps/kwdependents.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <QtTest/QtTest>

#include <cmath>

namespace {

// A drawing of real figures: a parent, what hangs on it, and the drag of one of the
// parent's control points.
struct Fixture
{
    // Must be set before a row's build runs, since add creates figures through it and some
    // measures look up the other parents by ID.
    GADFactory *factory = nullptr;
    // The figure that is dragged. Where an attachment has several parents, the others are reached
    // through the IDs in the child's dependency.
    KwFigure *parent = nullptr;
    int handle = 0;
    KwVector to;
    // The point watched: control point cp of child.
    KwFigure *child = nullptr;
    int cp = 0;
    // Taken after registration and before the drag, so that the test can tell whether the point
    // moved at all.
    KwVector before;

    KwFigure *add(int type, const QVector<KwVector> &points)
    {
        KwFigure *figure = factory->createFigure(type, false, 0);
        KwTest::place(*figure, points);
        // Special points are refreshed once the figure has its final position, because lockTo
        // finds its point by comparing their positions.
        figure->refreshSpecialPoints();
        return figure;
    }
    // Only notes the drag. The test carries it out later, once the child is registered and the
    // starting position is saved.
    void drag(KwFigure *figure, int index, const KwVector &target)
    {
        parent = figure;
        handle = index;
        to = target;
    }
    void watch(KwFigure *figure, int index)
    {
        child = figure;
        cp = index;
    }
    KwVector at(const KwFigure *figure, int i) const
    {
        return figure->controlPoints().mappedPoint(i);
    }
    KwVector watched() const { return at(child, cp); }
};

// The order of the parents matters, since the measures read them back by position. A parent not
// given is stored as -1.
GADDependency link(int level, const KwFigure *p1, const KwFigure *p2 = nullptr,
                   const KwFigure *p3 = nullptr)
{
    GADDependency d;
    d.setLevel(level);
    d.setParentID1(p1 ? int(p1->uniqueId()) : -1);
    d.setParentID2(p2 ? int(p2->uniqueId()) : -1);
    d.setParentID3(p3 ? int(p3->uniqueId()) : -1);
    return d;
}

GADDependency withPoint(GADDependency d, int pointId)
{
    d.setPointID(pointId);
    return d;
}

// Fills in the child's ID, which recordOf later matches on. The point is not moved here and the
// parent is not told; the caller places the point, and registerWithParents follows in the test.
void hang(KwFigure *child, int cp, GADDependency d)
{
    d.setChildID(int(child->uniqueId()));
    child->setControlPointDependency(cp, d);
}

// Point cp of child put on the parent nearest p, hanging on it by its position there.
void hangOnFigure(KwFigure *child, int cp, const KwFigure *parent, const KwVector &p)
{
    GADDependency d = link(KwLL_ONFIGURE, parent);
    // The nearest-point search writes the position along the figure straight into the dependency.
    // Turning that parameter back into a point puts the child exactly where the record says, even
    // if p was a little off the figure.
    parent->geometry()->nearestPoint(p, d.editParameter(), 0);
    child->setControlPointPosition(cp, parent->pointAtParameter(d.parameter()));
    child->UpdateGeometryInfo();
    hang(child, cp, d);
}

// Point cp of child locked to the parent's special point at p.
void lockTo(KwFigure *child, int cp, const KwFigure *parent, const KwVector &p)
{
    GADDependency d = link(KwLL_LOCKEDTOPOINT, parent);
    const GADAttractedPointArray &points = parent->specialPoints();
    // The index of the special point serves as its ID. If several lie within the tolerance the
    // last one wins, and if none does the ID keeps its default, so p has to be given at the exact
    // place.
    for (int i = 0; i < points.size(); ++i) {
        if ((points.at(i).snapPosition() - p).length() < 1e-6)
            d.setPointID(i);
    }
    child->setControlPointPosition(cp, p);
    child->UpdateGeometryInfo();
    hang(child, cp, d);
}

// --- Measures of how far a placed point is from what its attachment promises

double cross(const KwVector &a, const KwVector &b)
{
    // For unit vectors this is the sine of the angle between them, so it is zero when they are
    // parallel.
    return a.x * b.y - a.y * b.x;
}

// For unit vectors this is the cosine of the angle between them, so it is zero when they are
// perpendicular.
double dot(const KwVector &a, const KwVector &b)
{
    return a.x * b.x + a.y * b.y;
}

// The vector must not have zero length, as the length is divided by.
KwVector unit(const KwVector &v)
{
    return v * (1.0 / v.length());
}

// The distance of p from the unbounded line through a and b.
double offLine(const KwVector &p, const KwVector &a, const KwVector &b)
{
    // With a unit direction the cross product is the perpendicular distance itself: for a line
    // from (0, 0) to (10, 0) and p at (3, 4), it is 1 * 4 - 0 * 3 = 4. The points a and b must
    // differ.
    return std::fabs(cross(unit(b - a), p - a));
}

// Of a circle from its centre (point 0) through point 1.
KwVector centreOf(const KwFigure *circle)
{
    return circle->controlPoints().mappedPoint(0);
}

double radiusOf(const KwFigure *circle)
{
    // Read from the current points on each call, so the measures hold whether or not dragging the
    // centre carries the other point along.
    return (circle->controlPoints().mappedPoint(1) - circle->controlPoints().mappedPoint(0))
        .length();
}

double offCircle(const KwVector &p, const KwFigure *circle)
{
    return std::fabs((p - centreOf(circle)).length() - radiusOf(circle));
}

// How far the line from a to b is from touching the circle.
double offTangent(const KwVector &a, const KwVector &b, const KwFigure *circle)
{
    // A line touches a circle when its distance from the centre equals the radius. The line counts
    // as unbounded, so this does not say where along it the contact lies.
    return std::fabs(offLine(centreOf(circle), a, b) - radiusOf(circle));
}

KwVector point(const KwFigure *figure, int i)
{
    return figure->controlPoints().mappedPoint(i);
}

KwVector directionOf(const KwFigure *line)
{
    return unit(point(line, 1) - point(line, 0));
}

// Also used for the regular polygon, where points 0 and 1 are the centre and a vertex.
double lengthOf(const KwFigure *line)
{
    return (point(line, 1) - point(line, 0)).length();
}

struct Row
{
    // Shown by Qt Test as the name of the data row.
    const char *name;
    // The test also checks that the record held by the parent carries this level.
    int level;
    // Has to call both watch and drag, because the test uses the child and the parent without
    // checking them. The lambdas in the table capture nothing, which lets them convert to plain
    // function pointers.
    void (*build)(Fixture &);
    // How far the watched point lies from where its attachment promises it, in page
    // units (directions count in units of 10000 along them).
    double (*miss)(const Fixture &);
};

// Figures by type: 1 line, 8 circle (centre, point on it), 13 rectangle (four corners),
// 27 marked point (the point, its label), 30 triangle, 37 regular polygon (centre, a
// vertex).
const Row rows[] = {
    {"on a circle, at its angle", KwLL_ONFIGURE,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *l = f.add(1, {{3000, 3000}, {12000, 8000}});
         // The point (12000, 8000) is about 2828 from the centre while the radius is 3000, so the
         // helper first moves the end out to about (12121, 7879).
         hangOnFigure(l, 1, c, {12000, 8000});
         f.watch(l, 1);
         f.drag(c, 1, {14000, 11000});
     },
     [](const Fixture &f) {
         const KwFigure *c = f.parent;
         const KwVector r = f.watched() - centreOf(c);
         // (1, -1) is the direction from the centre to the end as built. It must survive although
         // the drag to (14000, 11000) turns the circle's own point 1, so the angle is kept
         // relative to the page and not to that point.
         return offCircle(f.watched(), c) + 10000 * std::fabs(cross(unit(r), unit({1, -1})));
     }},
    {"on a line, at its fraction", KwLL_ONFIGURE,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 12000}, {14000, 12000}});
         KwFigure *l = f.add(1, {{6000, 5000}, {7000, 12000}});
         hangOnFigure(l, 1, p, {7000, 12000});
         f.watch(l, 1);
         f.drag(p, 1, {15000, 9000});
     },
     [](const Fixture &f) {
         const KwVector a = point(f.parent, 0), b = point(f.parent, 1);
         return (f.watched() - (a + (b - a) * 0.3)).length();
     }},
    {"on a triangle's side, at its fraction", KwLL_ONFIGURE,
     [](Fixture &f) {
         KwFigure *t = f.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
         KwFigure *l = f.add(1, {{2000, 4000}, {12500, 12000}});
         // A quarter along side B to C, as snapping records it.
         GADDependency d = link(KwLL_ONFIGURE, t);
         d.setGrNum1(1);
         d.editParameter().setD1(0.25);
         d.editParameter().setRef(1);
         // The parameter was written by hand and the end already lies there: (14000, 14000) plus a
         // quarter of (-6000, -8000) is (12500, 12000). So hang is enough and no nearest point is
         // searched for.
         hang(l, 1, d);
         f.watch(l, 1);
         f.drag(t, 2, {9000, 5000});
     },
     [](const Fixture &f) {
         const KwVector b = point(f.parent, 1), c = point(f.parent, 2);
         return (f.watched() - (b + (c - b) * 0.25)).length();
     }},
    {"perpendicular to a line", KwLL_ONLINEPERP,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 12000}, {14000, 12000}});
         KwFigure *l = f.add(1, {{8000, 12000}, {8000, 7000}});
         hang(l, 1, link(KwLL_ONLINEPERP, p));
         f.watch(l, 1);
         f.drag(p, 1, {14000, 9000});
     },
     [](const Fixture &f) {
         // The line may turn but must keep its starting length, 12000 - 7000 = 5000. The absolute
         // value accepts either side of the parent.
         return 10000 * std::fabs(dot(directionOf(f.child), directionOf(f.parent)))
                + std::fabs(lengthOf(f.child) - 5000);
     }},
    {"perpendicular to a triangle's side", KwLL_ONLINEPERP,
     [](Fixture &f) {
         KwFigure *t = f.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
         KwFigure *l = f.add(1, {{9000, 16000}, {9000, 19000}});
         // The link names no side; the measure expects the one from corner 0 to corner 1, which
         // the drag of corner 1 tilts.
         hang(l, 1, link(KwLL_ONLINEPERP, t));
         f.watch(l, 1);
         f.drag(t, 1, {14000, 16000});
     },
     [](const Fixture &f) {
         const KwVector side = unit(point(f.parent, 1) - point(f.parent, 0));
         return 10000 * std::fabs(dot(directionOf(f.child), side))
                + std::fabs(lengthOf(f.child) - 3000);
     }},
    {"as long as a line", KwLL_ONEQUALLENGTH,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 12000}, {10000, 12000}});
         KwFigure *l = f.add(1, {{5000, 4000}, {9000, 5000}});
         // The child starts about 4123 long against the parent's 6000. A build need not satisfy
         // its attachment, since the measure is taken only after the update, when the parent is
         // about 7506 long.
         hang(l, 1, link(KwLL_ONEQUALLENGTH, p));
         f.watch(l, 1);
         f.drag(p, 1, {11500, 12300});
     },
     [](const Fixture &f) { return std::fabs(lengthOf(f.child) - lengthOf(f.parent)); }},
    {"regular polygon as wide as a line", KwLL_ONEQUALLENGTH,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 12000}, {10000, 12000}});
         KwFigure *g = f.add(37, {{12000, 6000}, {14000, 6000}});
         // What has to match the line is the distance from the centre to the vertex: 2000 as
         // built, 7500 after the drag.
         hang(g, 1, link(KwLL_ONEQUALLENGTH, p));
         f.watch(g, 1);
         f.drag(p, 1, {11500, 12000});
     },
     [](const Fixture &f) { return std::fabs(lengthOf(f.child) - lengthOf(f.parent)); }},
    {"on the bisector of two lines", KwLL_ONANGLEBISECT,
     [](Fixture &f) {
         KwFigure *a = f.add(1, {{8000, 12000}, {14000, 12000}});
         KwFigure *b = f.add(1, {{8000, 12000}, {12000, 7000}});
         KwFigure *l = f.add(1, {{8000, 12000}, {11000, 10000}});
         hang(l, 1, link(KwLL_ONANGLEBISECT, a, b));
         f.watch(l, 1);
         f.drag(b, 1, {11000, 6500});
     },
     [](const Fixture &f) {
         const KwFigure *a =
             f.factory->figureFromId(f.child->controlPoints().at(1).dependency().parentID1());
         // Equal cosines with both directions mean equal angles to them. This works because all
         // three lines start at (8000, 12000), so their directions all point away from the shared
         // corner.
         return 10000 * std::fabs(dot(directionOf(f.child), directionOf(a))
                                  - dot(directionOf(f.child), directionOf(f.parent)));
     }},
    {"parallel to a line", KwLL_ONLINEPARA,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 12000}, {14000, 12000}});
         KwFigure *l = f.add(1, {{5000, 5000}, {9000, 5000}});
         hang(l, 1, link(KwLL_ONLINEPARA, p));
         f.watch(l, 1);
         f.drag(p, 1, {14000, 10000});
     },
     [](const Fixture &f) {
         // The child keeps its starting length of 4000 while it turns with the parent.
         return 10000 * std::fabs(cross(directionOf(f.child), directionOf(f.parent)))
                + std::fabs(lengthOf(f.child) - 4000);
     }},
    {"parallel to a line, cut by another", KwLL_ONLINEPARA,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 12000}, {14000, 10000}});
         KwFigure *q = f.add(1, {{12000, 2000}, {12000, 9000}});
         KwFigure *l = f.add(1, {{5000, 5000}, {12000, 3600}});
         hang(l, 1, link(KwLL_ONLINEPARA, p, q));
         f.watch(l, 1);
         f.drag(p, 1, {14000, 11000});
     },
     [](const Fixture &f) {
         // No length is checked here, because the second line decides where the child ends. That
         // line is vertical at x = 12000. With the parent's slope going from -0.2 to -0.1, the end
         // moves from (12000, 3600) to (12000, 4300).
         return 10000 * std::fabs(cross(directionOf(f.child), directionOf(f.parent)))
                + std::fabs(f.watched().x - 12000);
     }},
    {"towards a circle's centre", KwLL_ONCIRCLECENTRELINE,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{12000, 10000}, {14000, 10000}});
         KwFigure *l = f.add(1, {{3000, 4000}, {6000, 6000}});
         hang(l, 1, link(KwLL_ONCIRCLECENTRELINE, c));
         f.watch(l, 1);
         f.drag(c, 0, {12500, 11300});
     },
     [](const Fixture &f) {
         // The line turns towards the centre but keeps its length: from (3000, 4000) to (6000,
         // 6000) is (3000, 2000), which is 1000 times the square root of 13.
         return offLine(centreOf(f.parent), point(f.child, 0), point(f.child, 1))
                + std::fabs(lengthOf(f.child) - std::sqrt(13.0) * 1000);
     }},
    {"a tangent on a circle, touching at its start", KwLL_ONLINETANGENT,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *l = f.add(1, {{10000, 7000}, {13000, 7000}});
         hangOnFigure(l, 0, c, {10000, 7000});
         // Both ends hang on the circle here, so the start can move before the end is placed and
         // the test's exact comparison does not apply. With the radius grown from 3000 to 4000,
         // the start goes to (10000, 6000) and the line has to touch there.
         hang(l, 1, withPoint(link(KwLL_ONLINETANGENT, c), 0));
         f.watch(l, 1);
         f.drag(c, 1, {14000, 10000});
     },
     [](const Fixture &f) {
         const KwVector start = point(f.child, 0);
         return offCircle(start, f.parent) + offTangent(start, f.watched(), f.parent);
     }},
    {"a tangent on a circle, through its first tangent point", KwLL_ONLINETANGENT,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *l = f.add(1, {{3000, 10000}, {9000, 6000}});
         hang(l, 1, withPoint(link(KwLL_ONLINETANGENT, c), 1));
         f.watch(l, 1);
         // Moving the centre changes the tangent from the fixed start (3000, 10000). Only the
         // contact of the line with the circle is measured, not how long the line is.
         f.drag(c, 0, {10800, 10800});
     },
     [](const Fixture &f) { return offTangent(point(f.child, 0), f.watched(), f.parent); }},
    {"a midpoint on a line", KwLL_LOCKEDTOPOINT,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 8000}, {10000, 8000}});
         KwFigure *l = f.add(1, {{7000, 8000}, {12000, 14000}});
         // (7000, 8000) is the middle of the parent as built, halfway from 4000 to 10000. After
         // the drag the middle is (7600, 7500).
         lockTo(l, 0, p, {7000, 8000});
         f.watch(l, 0);
         f.drag(p, 1, {11200, 7000});
     },
     [](const Fixture &f) {
         return (f.watched() - (point(f.parent, 0) + point(f.parent, 1)) * 0.5).length();
     }},
    {"at a circle's centre", KwLL_LOCKEDTOPOINT,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *l = f.add(1, {{10000, 10000}, {3000, 3000}});
         lockTo(l, 0, c, {10000, 10000});
         f.watch(l, 0);
         f.drag(c, 0, {9000, 11000});
     },
     [](const Fixture &f) { return (f.watched() - centreOf(f.parent)).length(); }},
    {"a label on a triangle's vertex", KwLL_LOCKEDTOPOINT,
     [](Fixture &f) {
         KwFigure *t = f.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
         KwFigure *m = f.add(27, {{8000, 6000}, {8300, 5600}});
         lockTo(m, 0, t, {8000, 6000});
         f.watch(m, 0);
         f.drag(t, 2, {9300, 5500});
     },
     [](const Fixture &f) {
         // The label keeps its place beside the point.
         const KwVector label = point(f.child, 1) - f.watched();
         // (300, -400) is the label's offset as built, (8300, 5600) less (8000, 6000). The second
         // term fails if only the point follows the vertex and the label is left behind.
         return (f.watched() - point(f.parent, 2)).length()
                + (label - KwVector(300, -400)).length();
     }},
    {"at a rectangle's corner", KwLL_LOCKEDTOPOINT,
     [](Fixture &f) {
         KwFigure *r = f.add(13, {{6000, 6000}, {12000, 6000}, {12000, 10000}, {6000, 10000}});
         KwFigure *l = f.add(1, {{12000, 10000}, {15000, 15000}});
         lockTo(l, 0, r, {12000, 10000});
         f.watch(l, 0);
         f.drag(r, 2, {13000, 10700});
     },
     [](const Fixture &f) { return (f.watched() - point(f.parent, 2)).length(); }},
    {"where two lines cross", KwLL_LOCKEDTOINTERSECTION,
     [](Fixture &f) {
         KwFigure *p = f.add(1, {{4000, 12000}, {14000, 6000}});
         KwFigure *q = f.add(1, {{4000, 6000}, {14000, 12000}});
         KwFigure *l = f.add(1, {{9000, 9000}, {2000, 2000}});
         // The lines cross at (9000, 9000) as built. Raising the end of q to 13000 shifts the
         // crossing to about (8615, 9231).
         hang(l, 0, link(KwLL_LOCKEDTOINTERSECTION, p, q));
         f.watch(l, 0);
         f.drag(q, 1, {14000, 13000});
     },
     [](const Fixture &f) {
         const KwFigure *p =
             f.factory->figureFromId(f.child->controlPoints().at(0).dependency().parentID1());
         // The sum of the two distances is zero only at a point that lies on both lines.
         return offLine(f.watched(), point(p, 0), point(p, 1))
                + offLine(f.watched(), point(f.parent, 0), point(f.parent, 1));
     }},
    {"where a line meets a circle", KwLL_LOCKEDTOINTERSECTION,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *q = f.add(1, {{4000, 10000}, {16000, 10000}});
         KwFigure *l = f.add(1, {{13000, 10000}, {15000, 4000}});
         // The line cuts the circle at two places, x = 7000 and x = 13000 as built. The child
         // starts on the second, and the measure accepts a point at either crossing.
         hang(l, 0, link(KwLL_LOCKEDTOINTERSECTION, c, q));
         f.watch(l, 0);
         f.drag(q, 1, {16000, 10800});
     },
     [](const Fixture &f) {
         const KwFigure *c =
             f.factory->figureFromId(f.child->controlPoints().at(0).dependency().parentID1());
         return offCircle(f.watched(), c)
                + offLine(f.watched(), point(f.parent, 0), point(f.parent, 1));
     }},
    {"at a circle's tangent point", KwLL_LOCKEDTOTANGENTPOINT,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *l = f.add(1, {{3000, 10000}, {9000, 7000}});
         hang(l, 1, withPoint(link(KwLL_LOCKEDTOTANGENTPOINT, c), 1));
         f.watch(l, 1);
         f.drag(c, 0, {10800, 9300});
     },
     [](const Fixture &f) { return offTangent(point(f.child, 0), f.watched(), f.parent); }},
    {"on an outer common tangent of two circles", KwLL_LOCKEDTOCOT,
     [](Fixture &f) {
         KwFigure *a = f.add(8, {{7000, 10000}, {9000, 10000}});
         KwFigure *b = f.add(8, {{15000, 10000}, {16000, 10000}});
         KwFigure *l = f.add(1, {{7000, 8000}, {15000, 9000}});
         // The same tangent touches b as its second, seen from b.
         hang(l, 0, withPoint(link(KwLL_LOCKEDTOCOT, a, b), 1));
         // As in the tangent row above, two ends are attached, so the exact comparison is skipped.
         hang(l, 1, withPoint(link(KwLL_LOCKEDTOCOT, b, a), 2));
         f.watch(l, 1);
         f.drag(b, 1, {16700, 10300});
     },
     [](const Fixture &f) {
         const KwFigure *a =
             f.factory->figureFromId(f.child->controlPoints().at(0).dependency().parentID1());
         const KwVector s = point(f.child, 0);
         // Each end has to be on its own circle and the line has to touch both circles, so all
         // four terms must vanish together.
         return offCircle(s, a) + offCircle(f.watched(), f.parent)
                + offTangent(s, f.watched(), a) + offTangent(s, f.watched(), f.parent);
     }},
    {"perpendicular to a line, onto a circle", KwLL_FIGINTPERP,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *q = f.add(1, {{2000, 16000}, {16000, 15000}});
         KwFigure *l = f.add(1, {{9000, 3000}, {10000, 7000}});
         // The first parent is the figure landed on and the second gives the direction. The place
         // of the landing figure differs by level: it is the third parent for the bisector and the
         // second for the centre line in the rows below.
         hang(l, 1, link(KwLL_FIGINTPERP, c, q));
         f.watch(l, 1);
         f.drag(q, 1, {16000, 13400});
     },
     [](const Fixture &f) {
         const KwFigure *c =
             f.factory->figureFromId(f.child->controlPoints().at(1).dependency().parentID1());
         return offCircle(f.watched(), c)
                + 10000 * std::fabs(dot(directionOf(f.child), directionOf(f.parent)));
     }},
    {"parallel to a line, onto a circle", KwLL_FIGINTPARA,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{10000, 10000}, {13000, 10000}});
         KwFigure *q = f.add(1, {{2000, 16000}, {16000, 15000}});
         KwFigure *l = f.add(1, {{3000, 9000}, {7000, 9500}});
         hang(l, 1, link(KwLL_FIGINTPARA, c, q));
         f.watch(l, 1);
         f.drag(q, 1, {16000, 13400});
     },
     [](const Fixture &f) {
         const KwFigure *c =
             f.factory->figureFromId(f.child->controlPoints().at(1).dependency().parentID1());
         return offCircle(f.watched(), c)
                + 10000 * std::fabs(cross(directionOf(f.child), directionOf(f.parent)));
     }},
    {"on the bisector of two lines, onto a circle", KwLL_FIGINTBISECT,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{13000, 9000}, {15000, 9000}});
         KwFigure *a = f.add(1, {{6000, 12000}, {16000, 12000}});
         KwFigure *b = f.add(1, {{6000, 12000}, {12000, 4000}});
         KwFigure *l = f.add(1, {{3000, 3000}, {11000, 9500}});
         hang(l, 1, link(KwLL_FIGINTBISECT, a, b, c));
         f.watch(l, 1);
         f.drag(b, 1, {12500, 3500});
     },
     [](const Fixture &f) {
         const GADDependency &d = f.child->controlPoints().at(1).dependency();
         const KwFigure *a = f.factory->figureFromId(d.parentID1());
         const KwFigure *c = f.factory->figureFromId(d.parentID3());
         // The child starts at (3000, 3000), away from the corner the two lines share, so its
         // direction says nothing about the bisector. The end itself must lie on it, which is why
         // distances to both lines are compared and not angles.
         return offCircle(f.watched(), c)
                + std::fabs(offLine(f.watched(), point(a, 0), point(a, 1))
                            - offLine(f.watched(), point(f.parent, 0), point(f.parent, 1)));
     }},
    {"towards a circle's centre, onto a line", KwLL_FIGINTCIRCLECENTRELINE,
     [](Fixture &f) {
         KwFigure *c = f.add(8, {{12000, 10000}, {14000, 10000}});
         KwFigure *q = f.add(1, {{6000, 2000}, {7000, 16000}});
         KwFigure *l = f.add(1, {{3000, 4000}, {6300, 6200}});
         hang(l, 1, link(KwLL_FIGINTCIRCLECENTRELINE, c, q));
         f.watch(l, 1);
         f.drag(c, 0, {12500, 11300});
     },
     [](const Fixture &f) {
         const KwFigure *q =
             f.factory->figureFromId(f.child->controlPoints().at(1).dependency().parentID2());
         // The dragged circle gives the direction and the unmoved line q the landing place, so q
         // is looked up as the second parent.
         return offLine(f.watched(), point(q, 0), point(q, 1))
                + offLine(centreOf(f.parent), point(f.child, 0), f.watched());
     }},
    {"a floating label stays where it was put", KwLL_FLOATINGANNOTATION,
     [](Fixture &f) {
         KwFigure *t = f.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
         KwFigure *l = f.add(1, {{8000, 6000}, {9000, 4000}});
         hang(l, 0, link(KwLL_FLOATINGANNOTATION, t));
         f.watch(l, 0);
         // The vertex under the label moves away, yet the label has to stay exactly where it was.
         f.drag(t, 2, {9300, 5500});
     },
     [](const Fixture &f) { return (f.watched() - f.before).length(); }},
};

// The record the parent holds of the watched point.
const GADDependency *recordOf(const Fixture &f)
{
    // The point's index is compared as well as the child's ID, because a child can hang on the
    // same parent with more than one point. The test looks the record up again after each change
    // and does not keep the pointer. Null means that registration left no record.
    for (const GADDependency &record : f.parent->dependents()) {
        if (record.childID() == int(f.child->uniqueId()) && record.childCP() == f.cp)
            return &record;
    }
    return nullptr;
}

// Where the attachment's resolver puts the watched point, the parents as they are now.
KwVector resolved(const Fixture &f, const GADDependency &record)
{
    const KwAttachmentKind &kind = attachmentKind(record.level());
    // A kind without a resolver leaves the point alone, so its current position is the answer.
    if (!kind.place)
        return f.watched();
    // The dragged figure is passed as the parent even where the record names it second.
    return kind.place(KwAttachmentQuery(*f.parent, record, *f.child, f.cp)).point;
}

} // namespace

// Each kind of attachment, with the figure families that are its parents: a control point
// of the parent is dragged, and the figure hanging on it lands where the kind's resolver
// says, which is where the attachment promises it.
class TestAttachmentKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwAOptionArray::instance().fill(); }
    void init() { GADSettings::setUpdateDependencies(true); }
    // A failing check returns from the test function at once, possibly while updates are switched
    // off, so the setting is put back here and not only at the end of the test.
    void cleanup() { GADSettings::setUpdateDependencies(true); }

    void tableHasEveryLevel();
    // Qt Test pairs the two functions by the _data suffix and runs the test once for each row of
    // data.
    void hangingFigureLandsWhereTheResolverSays_data();
    void hangingFigureLandsWhereTheResolverSays();
};

// One row per level a drawing defines, in level order; any other level leaves a point
// where it is.
void TestAttachmentKinds::tableHasEveryLevel()
{
    // The lookup has to return the entry made for that very level, so a missing or misplaced row
    // shows up here.
    for (int level = KwLL_FREE; level <= KwLL_FLOATINGANNOTATION; ++level)
        QCOMPARE(attachmentKind(level).level, level);
    // One value below the range, one just past its end and one far outside: the lookup must answer
    // each with an entry that does nothing.
    for (int level : {-1, KwLL_FLOATINGANNOTATION + 1, 1000}) {
        const KwAttachmentKind &kind = attachmentKind(level);
        QVERIFY(!kind.place && !kind.solveAsOpposite && !kind.pinsPoint);
        QVERIFY(kind.solvesOpposite == KwOppositeStep::Never);
    }
    // A free point or a floating label stays; every other kind places the point.
    for (int level = KwLL_FREE; level <= KwLL_FLOATINGANNOTATION; ++level) {
        const bool stays = level == KwLL_FREE || level == KwLL_FLOATINGANNOTATION;
        // Comparing the two truths catches both a missing resolver and one given to a kind that
        // should leave its point alone.
        QCOMPARE(attachmentKind(level).place == nullptr, stays);
    }
}

void TestAttachmentKinds::hangingFigureLandsWhereTheResolverSays_data()
{
    QTest::addColumn<int>("row");
    // Only the index passes through Qt's data table, since a column of Row would need its type
    // declared to the meta-type system.
    for (int k = 0; k < int(sizeof(rows) / sizeof(rows[0])); ++k)
        QTest::newRow(rows[k].name) << k;
}

void TestAttachmentKinds::hangingFigureLandsWhereTheResolverSays()
{
    QFETCH(int, row);
    const Row &r = rows[row];
    // A new factory for each row, so no figures are shared between rows.
    GADFactory factory;
    Fixture f;
    f.factory = &factory;
    r.build(f);
    // Build wrote the dependencies into the child only. Registering hands them to the parents, and
    // it has to follow the last hang call.
    f.child->registerWithParents();
    f.before = f.watched();
    const GADDependency *held = recordOf(f);
    // Stops here when there is no record, before the pointer is used on the next line.
    QVERIFY2(held, "the parent holds no record of the point");
    QCOMPARE(held->level(), r.level);

    // The parent's point moved alone first: the resolver answers from the parents as the
    // drag leaves them, and the update then takes that answer as it stands.
    GADSettings::setUpdateDependencies(false);
    f.parent->ModifyCP(f.handle, KwTest::at(f.to), f.to, false, false);
    // The rest is only meaningful if the parent took the position asked for, because the resolver
    // and the measures work from its current points.
    QVERIFY2((point(f.parent, f.handle) - f.to).length() < 1e-9, "the parent's point did not move");
    const KwVector said = resolved(f, *recordOf(f));
    int attached = 0;
    // Counts the child's points that are not free, on whichever parent they hang.
    for (int i = 0; i < f.child->controlPoints().size(); ++i)
        attached += f.child->controlPoints().at(i).dependency().isFree() ? 0 : 1;
    GADSettings::setUpdateDependencies(true);
    f.parent->updateDependents(0);

    const KwVector landed = f.watched();
    // With a single attached point nothing else moves the point's figure first.
    if (attached == 1) {
        // Equality is exact on purpose: the update has to use the resolver's own answer, not one
        // worked out another way. The message prints 17 significant digits, enough to tell any two
        // different doubles apart.
        QVERIFY2(landed.x == said.x && landed.y == said.y,
                 qPrintable(QStringLiteral("landed at (%1, %2), the resolver said (%3, %4)")
                                .arg(landed.x, 0, 'g', 17).arg(landed.y, 0, 'g', 17)
                                .arg(said.x, 0, 'g', 17).arg(said.y, 0, 'g', 17)));
    }
    // Asked again, the resolver leaves the point where it is.
    const KwVector again = resolved(f, *recordOf(f));
    // A tolerance is used here because the child has moved since the first answer, and computing
    // from its new position may round differently.
    QVERIFY2((again - landed).length() < 1e-6,
             qPrintable(QStringLiteral("the resolver now says (%1, %2), the point is at (%3, %4)")
                            .arg(again.x).arg(again.y).arg(landed.x).arg(landed.y)));
    const bool stays = r.level == KwLL_FLOATINGANNOTATION;
    // Keeps a row from passing because nothing happened: the drag must move the point by more than
    // one unit, except for the floating label, which must not move that far.
    QCOMPARE((landed - f.before).length() > 1.0, !stays);
    // This measure comes from the row's own geometry and not from the resolver, so a resolver and
    // an update that agree on a wrong place still fail.
    const double miss = r.miss(f);
    QVERIFY2(miss < 1e-6, qPrintable(QStringLiteral("%1 units from its promised place").arg(miss)));
}

KW_TEST_MAIN(TestAttachmentKinds)
#include "tst_attachmentkinds.moc"
