// The kinds of attachment, one row per link level: each row's resolver is a function of
// the parents that returns where the hanging point goes. The rules (and their quirks)
// are those stored drawings have always moved by.

#include "figures/deps/kwattachmentkinds.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/kwfigureslog.h"

#include <cmath>

namespace {

// A re-found intersection farther than this from the point is not taken.
constexpr double intersectionReach = 5000.0;
// How far along a bisector the side of the angle between two segments is probed.
constexpr double bisectorProbe = 100.0;

const GADLine *asLine(const GADBase *g)
{
    return g && g->type() == GADBase::Line ? static_cast<const GADLine *>(g) : nullptr;
}

const GADCircle *asCircle(const GADBase *g)
{
    return g && g->type() == GADBase::Circle ? static_cast<const GADCircle *>(g) : nullptr;
}

const GADBase *geometryOf(const KwFigure *figure)
{
    return figure ? figure->geometry() : nullptr;
}

// Part shapeNumber of the figure's description (an edge of a polygon, the description
// itself for most shapes). Polygons hand edges out of a cache of their own, so the
// parts are asked in the order the rules have always asked them.
const GADBase *partOf(const KwFigure *figure, int shapeNumber)
{
    GADBase *g = figure ? figure->geometry() : nullptr;
    return g ? g->component(shapeNumber) : nullptr;
}

double distanceBetween(const KwVector &a, const KwVector &b)
{
    return (a - b).length();
}

// Of the two points around centre at ±(line's direction scaled to length), the one on
// the side of reference: centre - d only when strictly nearer, else centre + d.
KwVector nearerAlong(const GADLine &line, const KwVector &centre, double length,
                     const KwVector &reference)
{
    KwVector d = line.directionFrom();
    d.setLength(length);
    const KwVector plus = centre + d;
    const KwVector minus = centre - d;
    return distanceBetween(minus, reference) < distanceBetween(plus, reference) ? minus : plus;
}

// Where two descriptions meet, unbounded; the table keeps the no-point marker of two
// parallel lines, which counts as not meeting here.
GADAttractedPointArray crossingsOf(const GADBase &a, const GADBase &b)
{
    GADAttractedPointArray found;
    found.reserve(10);
    a.extendedIntersections(b, found, 2);
    GADAttractedPointArray crossings;
    for (const GADAttractedPoint &p : qAsConst(found)) {
        if (!GADBase::isNoPoint(p.snapPosition()))
            crossings.append(p);
    }
    return crossings;
}

KwAttachmentPlacement at(const KwVector &point)
{
    KwAttachmentPlacement placement;
    placement.point = point;
    placement.placed = true;
    return placement;
}

KwAttachmentPlacement unplaced(const KwAttachmentQuery &q)
{
    KwAttachmentPlacement placement;
    placement.point = q.old();
    return placement;
}

// --- The resolvers

// At its position along the changed figure; a circle that was turned turns the position.
KwAttachmentPlacement onFigure(const KwAttachmentQuery &q)
{
    KwParameter parameter = q.record().parameter();
    std::optional<double> turned;
    if (asCircle(q.changed().geometry())) {
        parameter.setD1(parameter.d1() - q.changed().rotationAngle() / 360.0);
        turned = parameter.d1();
    }
    KwParameter followed = q.record().parameter();
    const bool renumbered = q.changed().followParameter(followed);
    KwAttachmentPlacement placement = at(q.changed().pointAtParameter(parameter));
    placement.parameterValue = turned;
    if (renumbered)
        placement.parameter = followed;
    qCDebug(kwFiguresLog) << "KwLL_ONFIGURE Newpoint" << placement.point.x << placement.point.y;
    return placement;
}

// On the perpendicular to the first parent's part through the other end, at the
// figure's length.
KwAttachmentPlacement onPerpendicular(const KwAttachmentQuery &q)
{
    const GADLine *part1 = asLine(partOf(q.parent1(), q.record().grNum1()));
    if (!q.parent1() || !q.childLine() || !part1)
        return unplaced(q);
    return at(nearerAlong(part1->perpendicularThrough(q.anchor()), q.anchor(), q.childLength(),
                          q.old()));
}

// As far from the other end as the first parent's part is long.
KwAttachmentPlacement atEqualLength(const KwAttachmentQuery &q)
{
    const GADLine *part1 = asLine(partOf(q.parent1(), q.record().grNum1()));
    const bool regularPolygon = q.childType() == KwFigureType::PolygonRegularCentre
                                || q.childType() == KwFigureType::PolygonRegularSide;
    if (!q.parent1() || !part1 || !(q.childLine() || regularPolygon))
        return unplaced(q);
    KwVector d = q.old() - q.anchor();
    d.setLength((part1->end() - part1->start()).length());
    return at(q.anchor() + d);
}

// On a bisector of the two parents' lines through the other end; where the segments
// share a vertex, the bisector of the angle between them.
KwAttachmentPlacement onBisector(const KwAttachmentQuery &q)
{
    const GADLine *part1 = asLine(partOf(q.parent1(), q.record().grNum1()));
    const GADLine *line2 = asLine(partOf(q.parent2(), q.record().grNum2()));
    if (!q.parent1() || !q.parent2() || !q.childLine() || !part1 || !line2)
        return unplaced(q);
    const KwVector x = part1->intersectionWith(*line2);
    GADLine b1 = part1->bisectorLine(*line2, true);
    GADLine b2 = part1->otherBisectorLine(*line2, true);
    b1.updateLength();
    if (b1.length() == 0.0) {
        b1 = *part1;
        b2 = part1->perpendicularThrough(KwVector(0, 0));
    }
    auto sharedEnd = [&x](const GADLine &l) {
        const double t = GADBase::tolerance;
        return (std::fabs(x.x - l.start().x) <= t && std::fabs(x.y - l.start().y) <= t)
               || (std::fabs(x.x - l.end().x) <= t && std::fabs(x.y - l.end().y) <= t);
    };
    if (sharedEnd(*part1) && sharedEnd(*line2)) {
        KwVector u = b1.directionFrom();
        u.setLength(bisectorProbe);
        auto inside = [&](const KwVector &p) {
            KwParameter unused;
            return part1->isNearDefault(part1->nearestPoint(p, unused, 0))
                   && line2->isNearDefault(line2->nearestPoint(p, unused, 0));
        };
        if (inside(x + u) || inside(x - u))
            b2.setPoints(KwVector(0, 0), KwVector(0, 0));
        else
            b1.setPoints(KwVector(0, 0), KwVector(0, 0));
    }
    KwVector candidates[4] = {GADBase::noPoint(), GADBase::noPoint(), GADBase::noPoint(),
                              GADBase::noPoint()};
    const GADLine *bisectors[2] = {&b1, &b2};
    for (int n = 0; n < 2; ++n) {
        if (bisectors[n]->isEmpty())
            continue;
        KwVector d = bisectors[n]->directionFrom();
        d.setLength(q.childLength());
        candidates[2 * n] = q.anchor() + d;
        candidates[2 * n + 1] = q.anchor() - d;
    }
    int best = 0;
    for (int n = 1; n < 4; ++n) {
        if (distanceBetween(candidates[n], q.old()) < distanceBetween(candidates[best], q.old()))
            best = n;
    }
    return at(candidates[best]);
}

// On the parallel to the first parent through the other end: at the figure's length
// with one parent, where the second parent cuts it with two.
KwAttachmentPlacement onParallel(const KwAttachmentQuery &q)
{
    if (!q.parent2or1() || !q.childLine())
        return unplaced(q);
    if (q.record().parentNum() == 1 && q.parent2or1() == q.parent1()) {
        const GADLine *part1 = asLine(partOf(q.parent1(), q.record().grNum1()));
        if (!part1)
            return unplaced(q);
        return at(nearerAlong(part1->extendedLineThrough(q.anchor()), q.anchor(), q.childLength(),
                              q.old()));
    }
    // Without a second parent there is nothing to cut the parallel with.
    const GADLine *whole1 = asLine(geometryOf(q.parent1()));
    const GADLine *whole2 = asLine(geometryOf(q.parent2()));
    if (!whole1 || !whole2)
        return unplaced(q);
    return at(whole1->extendedLineThrough(q.anchor()).intersectionWith(*whole2));
}

// On the line from the other end through the first parent's centre.
KwAttachmentPlacement onCentreLine(const KwAttachmentQuery &q)
{
    const GADCircle *circle = asCircle(geometryOf(q.parent1()));
    if (!circle || !q.childLine())
        return unplaced(q);
    return at(nearerAlong(circle->centreLineTo(q.anchor()), q.anchor(), q.childLength(), q.old()));
}

// On a tangent of the first parent: at the other end (point 0), or through the first or
// second tangent point from it.
KwAttachmentPlacement onTangent(const KwAttachmentQuery &q)
{
    const GADCircle *circle = asCircle(geometryOf(q.parent1()));
    if (!circle || !q.childLine() || q.record().parentNum() != 1 || q.parent2or1() != q.parent1())
        return unplaced(q);
    const KwVector anchor = q.anchor();
    GADLine tangent;
    if (q.record().pointID() == 0)
        tangent = circle->tangentLineAt(anchor);
    else if (q.record().pointID() == 1)
        tangent = circle->tangentLineAt(circle->tangentPointA(anchor));
    else if (q.record().pointID() == 2)
        tangent = circle->tangentLineAt(circle->tangentPointB(anchor));
    return at(nearerAlong(tangent, anchor, q.childLength(), q.old()));
}

// On one of the changed figure's special points.
KwAttachmentPlacement atSpecialPoint(const KwAttachmentQuery &q)
{
    const GADAttractedPointArray &points = q.changed().specialPoints();
    const int id = q.record().pointID();
    if (id < 0 || id >= points.size())
        return unplaced(q);
    return at(points.at(id).snapPosition());
}

// Where the two parents' shapes meet nearest the point; when they no longer meet, a
// point that shows its handle goes free.
KwAttachmentPlacement atIntersection(const KwAttachmentQuery &q)
{
    const GADBase *g1 = q.offeredShape1();
    const GADBase *g2 = q.offeredShape2();
    if (!g1 || !g2)
        return unplaced(q);
    const GADAttractedPointArray crossings = crossingsOf(*g1, *g2);
    KwAttachmentPlacement placement = unplaced(q);
    placement.placed = true;
    double best = intersectionReach;
    for (const GADAttractedPoint &c : qAsConst(crossings)) {
        const double d = distanceBetween(c.snapPosition(), q.old());
        if (d < best) {
            best = d;
            placement.point = c.snapPosition();
        }
    }
    placement.releasesPoint = crossings.isEmpty() && q.childShowsHandles();
    return placement;
}

// Where the tangent from the other end touches the first parent: the first tangent
// point for point 1, else the second.
KwAttachmentPlacement atTangentPoint(const KwAttachmentQuery &q)
{
    const GADCircle *circle = asCircle(geometryOf(q.parent1()));
    if (!circle || !q.childLine())
        return unplaced(q);
    return at(q.record().pointID() == 1 ? circle->tangentPointA(q.anchor())
                                        : circle->tangentPointB(q.anchor()));
}

// Where common tangent 1 to 4 of the two parents (outer two, inner two) touches the
// first; any other tangent gives the origin, which is then not taken.
KwAttachmentPlacement atCommonTangent(const KwAttachmentQuery &q)
{
    using Touching = KwVector (GADCircle::*)(const GADCircle &) const;
    static const Touching touching[] = {&GADCircle::outerTangentPoint1,
                                        &GADCircle::outerTangentPoint2,
                                        &GADCircle::innerTangentPoint1,
                                        &GADCircle::innerTangentPoint2};
    const GADCircle *c1 = asCircle(geometryOf(q.parent1()));
    const GADCircle *c2 = asCircle(geometryOf(q.parent2()));
    if (!q.parent1() || !q.parent2() || !q.childLine())
        return unplaced(q);
    const int id = q.record().pointID();
    if (c1 && c2 && id >= 1 && id <= 4)
        return at((c1->*touching[id - 1])(*c2));
    return at(KwVector(0, 0));
}

// Where a guide through the other end, built on the second parent's part, crosses the
// first parent's part.
KwAttachmentPlacement onGuideCrossing(const KwAttachmentQuery &q, bool parallel)
{
    const GADLine *part2 = asLine(partOf(q.parent2or1(), q.record().grNum2()));
    const GADBase *shape1 = partOf(q.parent1(), q.record().grNum1());
    if (!q.parent1() || !part2 || !shape1 || (parallel && !q.childLine()))
        return unplaced(q);
    const GADLine guide = parallel ? part2->extendedLineThrough(q.anchor())
                                   : part2->perpendicularThrough(q.anchor());
    return at(nearestCrossing(guide, *shape1, q.old()));
}

KwAttachmentPlacement onPerpendicularCrossing(const KwAttachmentQuery &q)
{
    return onGuideCrossing(q, false);
}

KwAttachmentPlacement onParallelCrossing(const KwAttachmentQuery &q)
{
    return onGuideCrossing(q, true);
}

// Where a bisector of the first two parents' parts crosses the third's, the crossing
// nearer the point.
KwAttachmentPlacement onBisectorCrossing(const KwAttachmentQuery &q)
{
    const GADLine *part1 = asLine(partOf(q.parent1(), q.record().grNum1()));
    const GADLine *part2 = asLine(partOf(q.parent2or1(), q.record().grNum2()));
    const GADBase *part3 = partOf(q.parent3or1(), q.record().grNum3());
    if (!q.parent1() || !part1 || !part2 || !part3 || !q.childLine())
        return unplaced(q);
    const GADLine b1 = part1->bisectorLine(*part2, true);
    const GADLine b2 = part1->otherBisectorLine(*part2, true);
    const KwVector x1 = nearestCrossing(b1, *part3, q.old());
    const KwVector x2 = nearestCrossing(b2, *part3, q.old());
    return at(distanceBetween(x2, q.old()) > distanceBetween(x1, q.old()) ? x1 : x2);
}

// Where the line from the other end through the first parent's centre crosses the
// second parent.
KwAttachmentPlacement onCentreLineCrossing(const KwAttachmentQuery &q)
{
    const GADCircle *circle = asCircle(geometryOf(q.parent1()));
    const GADBase *other = geometryOf(q.parent2or1());
    if (!circle || !other || !q.childLine())
        return unplaced(q);
    return at(nearestCrossing(circle->centreLineTo(q.anchor()), *other, q.old()));
}

// --- The other end of a figure re-solved on its guide through the placed end

std::optional<KwVector> oppositeOnPerpendicular(const KwOppositeQuery &q)
{
    const GADLine *part = asLine(const_cast<GADBase &>(q.guideParent).component(q.record.grNum1()));
    if (!part)
        return std::nullopt;
    return nearerAlong(part->perpendicularThrough(q.placed), q.placed, q.length, q.opposite);
}

std::optional<KwVector> oppositeOnParallel(const KwOppositeQuery &q)
{
    const GADLine *part = asLine(const_cast<GADBase &>(q.guideParent).component(q.record.grNum1()));
    if (!part)
        return std::nullopt;
    return nearerAlong(part->extendedLineThrough(q.placed), q.placed, q.length, q.opposite);
}

std::optional<KwVector> oppositeOnCentreLine(const KwOppositeQuery &q)
{
    const GADCircle *circle = asCircle(&q.guideParent);
    if (!circle)
        return std::nullopt;
    const KwControlPointArray &points = q.figure.controlPoints();
    qCDebug(kwFiguresLog) << "KwLL_ONCIRCLECENTRELINE" << points.mappedPoint(1).x
                          << points.mappedPoint(1).y << points.mappedPoint(0).x
                          << points.mappedPoint(0).y;
    return nearerAlong(circle->centreLineTo(q.placed), q.placed, q.length, q.opposite);
}

std::optional<KwVector> oppositeOnTangent(const KwOppositeQuery &q)
{
    const GADCircle *circle = asCircle(&q.guideParent);
    if (!circle)
        return std::nullopt;
    GADLine tangent;
    if (q.record.pointID() == 0) {
        KwParameter unused;
        tangent = circle->tangentLineAt(circle->nearestPoint(q.placed, unused, 0));
    } else if (q.record.pointID() == 1) {
        tangent = circle->tangentLineAt(circle->tangentPointA(q.placed));
    } else if (q.record.pointID() == 2) {
        tangent = circle->tangentLineAt(circle->tangentPointB(q.placed));
    }
    return nearerAlong(tangent, q.placed, q.length, q.opposite);
}

std::optional<KwVector> oppositeAtTangentPoint(const KwOppositeQuery &q)
{
    const GADCircle *circle = asCircle(&q.guideParent);
    if (!circle)
        return std::nullopt;
    return q.record.pointID() == 1 ? circle->tangentPointA(q.placed)
                                   : circle->tangentPointB(q.placed);
}

using Step = KwOppositeStep;

// One row per level, at the level's index.
const KwAttachmentKind kinds[] = {
    // level                        place                    other end after     pins   as the other end         holds  guide through other end
    {KwLL_FREE,                     nullptr,                 Step::Never,        true,  nullptr,                 false, false},
    {KwLL_ONFIGURE,                 onFigure,                Step::Always,       true,  nullptr,                 true,  false},
    {KwLL_ONLINEPERP,               onPerpendicular,         Step::Always,       false, oppositeOnPerpendicular, true,  true},
    {KwLL_ONEQUALLENGTH,            atEqualLength,           Step::Always,       false, nullptr,                 true,  false},
    {KwLL_ONANGLEBISECT,            onBisector,              Step::Always,       false, nullptr,                 true,  false},
    {KwLL_ONLINEPARA,               onParallel,              Step::Always,       false, oppositeOnParallel,      true,  true},
    {KwLL_ONCIRCLECENTRELINE,       onCentreLine,            Step::Always,       false, oppositeOnCentreLine,    true,  true},
    {KwLL_ONLINETANGENT,            onTangent,               Step::Always,       false, oppositeOnTangent,       true,  true},
    {KwLL_LOCKEDTOPOINT,            atSpecialPoint,          Step::Always,       true,  nullptr,                 true,  false},
    {KwLL_LOCKEDTOINTERSECTION,     atIntersection,          Step::Always,       true,  nullptr,                 true,  false},
    {KwLL_LOCKEDTOTANGENTPOINT,     atTangentPoint,          Step::WhenPlaced,   false, oppositeAtTangentPoint,  false, false},
    {KwLL_LOCKEDTOCOT,              atCommonTangent,         Step::Always,       true,  nullptr,                 true,  false},
    {KwLL_FIGINTPERP,               onPerpendicularCrossing, Step::WhenPlaced,   false, nullptr,                 false, false},
    {KwLL_FIGINTPARA,               onParallelCrossing,      Step::WhenPlaced,   false, nullptr,                 false, false},
    {KwLL_FIGINTBISECT,             onBisectorCrossing,      Step::WhenPlaced,   false, nullptr,                 false, false},
    {KwLL_FIGINTCIRCLECENTRELINE,   onCentreLineCrossing,    Step::WhenPlaced,   false, nullptr,                 false, false},
    {KwLL_FLOATINGANNOTATION,       nullptr,                 Step::Never,        false, nullptr,                 false, false},
};

constexpr int kindCount = int(sizeof(kinds) / sizeof(kinds[0]));
static_assert(kindCount == KwLL_FLOATINGANNOTATION + 1, "one row per link level");

// A level no drawing defines: the point stays and nothing else is asked.
const KwAttachmentKind unknownKind = {-1, nullptr, Step::Never, false, nullptr, false, false};

// The other end of the child's point; a child without one (a triangle, a quadrilateral)
// builds its guides through the point itself, never through the no-point marker.
KwVector anchorOf(const KwFigure &child, int index)
{
    const KwVector other = child.oppositePoint(index);
    return GADBase::isNoPoint(other) ? child.controlPoints().mappedPoint(index) : other;
}

} // namespace

KwAttachmentQuery::KwAttachmentQuery(const KwFigure &changed, const GADDependency &record,
                                     const KwFigure &child, int index)
    : m_Changed(changed), m_Record(record), m_Parent1(m_Record.parent1(changed.factory())),
      m_Parent2(m_Record.parent2(changed.factory())),
      m_Parent3(m_Record.parentFigure(changed.factory())),
      m_Old(child.controlPoints().mappedPoint(index)), m_Anchor(anchorOf(child, index)),
      m_ChildLine(asLine(child.geometry())), m_ChildType(child.type()),
      m_ChildShowsHandles(child.showHandles() && child.controlPoints().at(index).drawSelect())
{
}

const GADBase *KwAttachmentQuery::offeredShape1() const
{
    return m_Record.parentGeometry1(m_Changed.factory());
}

const GADBase *KwAttachmentQuery::offeredShape2() const
{
    return m_Record.parentGeometry2(m_Changed.factory());
}

double KwAttachmentQuery::childLength() const
{
    if (!m_ChildLine)
        return 0.0;
    // A midpoint line's points are half the line apart: placed at the whole length from
    // its middle, the end would double the line at every update.
    const double share = m_ChildType == KwFigureType::LineMidPoint ? 0.5 : 1.0;
    return m_ChildLine->length() * share;
}

const KwAttachmentKind &attachmentKind(int level)
{
    if (level < 0 || level >= kindCount)
        return unknownKind;
    return kinds[level];
}

KwVector nearestCrossing(const GADLine &line, const GADBase &shape, const KwVector &near)
{
    const GADAttractedPointArray crossings = crossingsOf(line, shape);
    if (crossings.isEmpty()) {
        KwParameter unused;
        return line.nearestPoint(near, unused, 0);
    }
    KwVector best = crossings.first().snapPosition();
    for (int i = 1; i < crossings.size(); ++i) {
        const KwVector &p = crossings.at(i).snapPosition();
        if (distanceBetween(p, near) < distanceBetween(best, near))
            best = p;
    }
    return best;
}
