// KwFigure: the parent side of dependencies and the update that keeps attached points
// attached.

#include "figures/framework/kwfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"
#include "figures/kwfigureslog.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QHash>

#include <cmath>

namespace {

// Far beyond any page (30000 units) and short of the empty value, which is no position.
bool isPagePosition(const KwVector &p)
{
    constexpr double bound = emptyValue / 10.0;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < bound
           && std::fabs(p.y) < bound;
}

// Both ends of a link are at most this many links from the figure that changed.
constexpr int maxUpdateDepth = 10;
constexpr int maxRefreshDepth = 5;
// An attached point dragged less than this stays where it hangs.
constexpr double detachDistance = 500.0;
// A re-found intersection farther than this from the point is not taken.
constexpr double intersectionReach = 5000.0;

bool sameLink(const GADDependency &a, const GADDependency &b)
{
    return a.m_Level == b.m_Level && a.m_ParentID1 == b.m_ParentID1
           && a.m_ParentID2 == b.m_ParentID2 && a.m_ParentID3 == b.m_ParentID3
           && a.m_grNum1 == b.m_grNum1 && a.m_grNum2 == b.m_grNum2 && a.m_grNum3 == b.m_grNum3
           && a.m_ChildID == b.m_ChildID && a.m_ChildCP == b.m_ChildCP
           && a.m_PointID == b.m_PointID && a.m_Quadrant == b.m_Quadrant
           && a.m_ParentNum == b.m_ParentNum;
}

bool isOwnParent(const GADDependency &dep)
{
    return dep.m_ChildID == dep.m_ParentID1 || dep.m_ChildID == dep.m_ParentID2
           || dep.m_ChildID == dep.m_ParentID3;
}

const GADLine *asLine(const GADBase *g)
{
    return g && g->type() == GADBase::Line ? static_cast<const GADLine *>(g) : nullptr;
}

const GADCircle *asCircle(const GADBase *g)
{
    return g && g->type() == GADBase::Circle ? static_cast<const GADCircle *>(g) : nullptr;
}

GADBase *geometryOf(KwFigure *figure)
{
    return figure ? figure->m_Geometry : nullptr;
}

GADBase *partOf(KwFigure *figure, int shapeNumber)
{
    GADBase *g = geometryOf(figure);
    return g ? g->component(shapeNumber) : nullptr;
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
    return (minus - reference).length() < (plus - reference).length() ? minus : plus;
}

double distanceBetween(const KwVector &a, const KwVector &b)
{
    return (a - b).length();
}

// Within the group frame's window of -1..1001 thousandths a page position is stored in
// the frame's local coordinates; outside it, unconverted.
KwVector toGroupLocal(const KwControlPointArray &points, const KwVector &p)
{
    if (points.groupRectangle().isEmpty())
        return p;
    GADRectangle frame(points.groupRectangle());
    const KwVector local = frame.toLocalPoint(p);
    if (local.x >= -1.0 && local.x <= 1001.0 && local.y >= -1.0 && local.y <= 1001.0)
        return local;
    return p;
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
        if (!GADBase::isNoPoint(p.snapPosition))
            crossings.append(p);
    }
    return crossings;
}

// The cycle search's shared state: the depth of the current descent and, per figure,
// the shallowest depth at which it was expanded.
struct CycleSearch
{
    int depth = 0;
    QHash<const KwFigure *, int> expanded;
};

CycleSearch &cycleSearch()
{
    static CycleSearch search;
    return search;
}

} // namespace

void KwFigure::addDependency(GADDependency dep, int parentNum)
{
    for (GADDependency &record : m_Dependents) {
        if (sameLink(record, dep))
            return;
        if (record.m_ChildID == dep.m_ChildID && record.m_ChildCP == dep.m_ChildCP
            && dep.m_Level != KwLL_FREE) {
            qCDebug(kwFiguresLog) << "REPLACING existing dependency for the same control point";
            if (!isOwnParent(dep)) {
                dep.m_ParentNum = parentNum;
                record = dep;
            }
            return;
        }
    }
    if (isOwnParent(dep))
        return;
    dep.m_ParentNum = parentNum;
    m_Dependents.push_back(dep);
}

void KwFigure::removeDependency(int childId, int childCp)
{
    for (std::size_t k = 0; k < m_Dependents.size();) {
        const GADDependency &record = m_Dependents[k];
        if (record.m_ChildID == childId && record.m_ChildCP == childCp)
            m_Dependents.erase(m_Dependents.begin() + std::ptrdiff_t(k));
        else
            ++k;
    }
}

void KwFigure::releaseChildren()
{
    for (GADDependency &record : m_Dependents) {
        if (record.m_ChildID == -1 || record.m_ChildCP == -1)
            continue;
        KwFigure *child = record.childFigure(m_Factory);
        if (!child || child->m_Type == KwFigureType::AngleOneClick
            || child->m_Type == KwFigureType::AngleTwoClick)
            continue;
        if (record.m_ChildCP >= child->m_CP.size())
            continue;
        GADDependency &d = child->m_CP.point(record.m_ChildCP).dependency();
        d.m_Level = KwLL_FREE;
        d.m_ParentID1 = -1;
    }
    m_Dependents.clear();
}

void KwFigure::registerWithParents()
{
    if (!m_Factory)
        return;
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    for (int i = 0; i < count; ++i) {
        const GADDependency &d = m_CP.at(i).dependency();
        if (d.isFree())
            continue;
        const int ids[] = {d.m_ParentID1, d.m_ParentID2, d.m_ParentID3};
        for (int n = 0; n < 3; ++n) {
            KwFigure *parent = ids[n] == -1 ? nullptr : m_Factory->figureFromId(ids[n]);
            if (parent)
                parent->addDependency(d, n + 1);
        }
    }
}

bool KwFigure::hasDependencyOn(int key, int stopKey, bool reset)
{
    CycleSearch &search = cycleSearch();
    if (reset) {
        search.depth = 0;
        search.expanded.clear();
        search.expanded.insert(this, 0);
    }
    for (std::size_t k = 0; k < m_Dependents.size(); ++k) {
        GADDependency &record = m_Dependents[k];
        if (record.m_ChildID == key)
            return true;
        if (record.m_ChildID == stopKey || search.depth >= maxUpdateDepth)
            continue;
        KwFigure *child = record.childFigure(m_Factory);
        if (!child)
            continue;
        const int childDepth = search.depth + 1;
        const auto seen = search.expanded.constFind(child);
        if (seen != search.expanded.constEnd() && seen.value() <= childDepth)
            continue;
        search.expanded.insert(child, childDepth);
        ++search.depth;
        const bool found = child->hasDependencyOn(key, stopKey, false);
        --search.depth;
        if (found)
            return true;
    }
    return false;
}

QString KwFigure::dependencyReport()
{
    QString text = QStringLiteral("Dependencies for figure ") + numberToText(double(m_UniqueID))
                   + QStringLiteral(" (") + numberToText(m_Type) + QStringLiteral(")   ");
    for (std::size_t k = 0; k < m_Dependents.size(); ++k) {
        GADDependency &record = m_Dependents[k];
        KwFigure *child = record.childFigure(m_Factory);
        if (!child)
            continue;
        // A record without a control point of the child names its own level.
        const int cp = record.m_ChildCP;
        const int level = cp >= 0 && cp < child->m_CP.size()
                              ? child->m_CP.at(cp).dependency().m_Level
                              : record.m_Level;
        text += numberToText(double(k)) + QStringLiteral(": Figure ")
                + numberToText(record.m_ChildID) + QStringLiteral(" (") + child->m_Kind
                + QStringLiteral(") cp ") + numberToText(cp) + QLatin1Char(' ')
                + linkLevelName(level);
    }
    return text;
}

void KwFigure::refreshSpecialPoints()
{
    m_SpecialPoints.clear();
    if (m_Geometry)
        m_Geometry->specialPoints(m_SpecialPoints, 1);
}

KwVector KwFigure::nearestCrossing(const GADLine &line, const GADBase &shape, const KwVector &near)
{
    const GADAttractedPointArray crossings = crossingsOf(line, shape);
    if (crossings.isEmpty()) {
        KwParameter unused;
        return line.nearestPoint(near, unused, 0);
    }
    KwVector best = crossings.first().snapPosition;
    for (int i = 1; i < crossings.size(); ++i) {
        const KwVector &p = crossings.at(i).snapPosition;
        if (distanceBetween(p, near) < distanceBetween(best, near))
            best = p;
    }
    return best;
}

void KwFigure::resolveOppositePoint(int i, int level)
{
    const int j = oppositeIndex(i);
    if (j < 0 || i < 0 || i >= m_CP.size() || j >= m_CP.size())
        return;
    GADDependency dj = m_CP.at(j).dependency();
    const GADBase *g = geometryOf(dj.parent1(m_Factory));
    KwVector result = m_CP.mappedPoint(j);
    const bool placedOnPoint = level == KwLL_FREE || level == KwLL_ONFIGURE
                               || level == KwLL_LOCKEDTOPOINT
                               || level == KwLL_LOCKEDTOINTERSECTION || level == KwLL_LOCKEDTOCOT;
    if (!placedOnPoint || !m_Geometry || !g)
        return;
    const KwVector a = m_CP.mappedPoint(i);
    const KwVector b = oppositePoint(i);
    const double len = (b - a).length();
    const GADLine *component = asLine(const_cast<GADBase *>(g)->component(dj.m_grNum1));
    const GADCircle *circle = asCircle(g);
    bool solved = true;
    switch (dj.m_Level) {
    case KwLL_ONLINEPERP:
        if (!component)
            return;
        result = nearerAlong(component->perpendicularThrough(a), a, len, b);
        break;
    case KwLL_ONLINEPARA:
        if (!component)
            return;
        result = nearerAlong(component->extendedLineThrough(a), a, len, b);
        break;
    case KwLL_ONCIRCLECENTRELINE:
        if (!circle)
            return;
        qCDebug(kwFiguresLog) << "KwLL_ONCIRCLECENTRELINE" << m_CP.mappedPoint(1).x
                              << m_CP.mappedPoint(1).y << m_CP.mappedPoint(0).x
                              << m_CP.mappedPoint(0).y;
        result = nearerAlong(circle->centreLineTo(a), a, len, b);
        break;
    case KwLL_ONLINETANGENT: {
        if (!circle)
            return;
        GADLine tangent;
        if (dj.m_PointID == 0) {
            KwParameter unused;
            tangent = circle->tangentLineAt(circle->nearestPoint(a, unused, 0));
        } else if (dj.m_PointID == 1) {
            tangent = circle->tangentLineAt(circle->tangentPointA(a));
        } else if (dj.m_PointID == 2) {
            tangent = circle->tangentLineAt(circle->tangentPointB(a));
        }
        result = nearerAlong(tangent, a, len, b);
        break;
    }
    case KwLL_LOCKEDTOTANGENTPOINT:
        if (!circle)
            return;
        result = dj.m_PointID == 1 ? circle->tangentPointA(a) : circle->tangentPointB(a);
        break;
    default:
        solved = false;
        break;
    }
    // Only a re-solved point is written back: rewriting an untouched one through the
    // group window could store a page position in place of a local one.
    if (!solved)
        return;
    m_CP.setChanged(true);
    m_CP.pointAt(j) = toGroupLocal(m_CP, result);
}

bool KwFigure::mayMoveControlPoint(int index, GADAttractedPoint, KwVector target, bool,
                                   bool fromUpdate)
{
    if (fromUpdate)
        return true;
    if (m_EditData && m_EditData->m_LockCP)
        return false;
    if (index < 0 || index >= m_CP.size())
        return true;
    GADDependency d = m_CP.at(index).dependency();
    const KwVector diff = m_CP.position(index) - target;
    const int level = d.m_Level;
    if (level <= KwLL_FREE || level == KwLL_LOCKEDTOTANGENTPOINT || level >= KwLL_FIGINTPERP)
        return true;
    if (diff.length() < detachDistance)
        return false;
    // A parent that no longer resolves has no record to take back.
    if (d.m_ParentID1 != -1) {
        if (KwFigure *parent = d.parent1(m_Factory))
            parent->removeDependency(d.m_ChildID, d.m_ChildCP);
    }
    if (d.m_ParentID2 != -1) {
        if (KwFigure *parent = d.parent2(m_Factory))
            parent->removeDependency(d.m_ChildID, d.m_ChildCP);
    }
    d.m_ParentID1 = -1;
    d.m_Level = KwLL_FREE;
    m_CP.setDependency(index, d);
    return true;
}

void KwFigure::attachControlPoint(int index, GADAttractedPoint point, KwVector, bool attach,
                                  bool fromUpdate)
{
    if (fromUpdate)
        return;
    GADDependency &dep = point.dependency;
    dep.m_ChildID = int(m_UniqueID);
    dep.m_ChildCP = index;
    // A point never hangs on its own figure: re-solved on every update it would follow
    // its own figure away.
    const int self = int(m_UniqueID);
    bool allowed = dep.m_ParentID1 != self && dep.m_ParentID2 != self && dep.m_ParentID3 != self;
    for (const GADDependency &record : m_Dependents) {
        if (record.m_ChildID == dep.m_ParentID1)
            allowed = false;
    }
    const int j = oppositeIndex(index);
    const int level = dep.m_Level;
    const bool relativeGuide = level == KwLL_ONLINEPERP || level == KwLL_ONLINEPARA
                               || level == KwLL_ONCIRCLECENTRELINE || level == KwLL_ONLINETANGENT;
    const bool sameGuideOpposite =
        relativeGuide && j >= 0 && j < m_CP.size() && m_CP.at(j).dependency().m_Level == level;
    if (!sameGuideOpposite && allowed && m_DependenciesEnabled && attach)
        m_CP.setDependency(index, dep);
    resolveOppositePoint(index, level);
    refreshSpecialPoints();
    updateDependents(0);
}

void KwFigure::refreshDependentGeometry(int depth)
{
    if (m_Geometry)
        m_Geometry->update();
    if (depth > maxRefreshDepth)
        return;
    for (std::size_t k = 0; k < m_Dependents.size(); ++k) {
        if (KwFigure *child = m_Dependents[k].childFigure(m_Factory))
            child->refreshDependentGeometry(depth + 1);
    }
}

void KwFigure::updateDependents(int depth)
{
    if (!GADSettings::updateDependencies)
        return;
    qCDebug(kwFiguresLog) << "PRE" << dependencyReport();
    for (std::size_t k = 0; depth < maxUpdateDepth && k < m_Dependents.size();) {
        // A copy: the moves below may change this list.
        GADDependency r = m_Dependents[k];
        KwFigure *child = r.childFigure(m_Factory);
        const int i = r.m_ChildCP;
        if (!child || i < 0 || i >= child->m_CP.size()) {
            ++k;
            continue;
        }
        qCDebug(kwFiguresLog) << "Checking child figure" << child->m_UniqueID << "Pre Child Level"
                              << child->m_CP.at(i).dependency().m_Level << "Parent Level"
                              << r.m_Level;

        const KwVector old = child->m_CP.mappedPoint(i);
        KwVector next = old;
        bool placed = false;
        const KwVector anchor = child->oppositePoint(i);
        const GADLine *childLine = asLine(child->m_Geometry);
        const double length = childLine ? childLine->length() : 0.0;
        KwFigure *parent1 = r.parent1(m_Factory);
        KwFigure *parent2 = r.parent2(m_Factory);
        KwFigure *parent3 = r.parentFigure(m_Factory);
        KwFigure *parent2or1 = parent2 ? parent2 : parent1;
        KwFigure *parent3or1 = parent3 ? parent3 : parent1;
        const GADLine *part1 = asLine(partOf(parent1, r.m_grNum1));

        switch (r.m_Level) {
        case KwLL_ONFIGURE:
            if (asCircle(m_Geometry)) {
                r.m_Parameter.d1 -= m_RotationAngle / 360.0;
                m_Dependents[k].m_Parameter.d1 = r.m_Parameter.d1;
                child->m_CP.point(i).dependency().m_Parameter.d1 = r.m_Parameter.d1;
                child->m_CP.setChanged(true);
            }
            next = pointAtParameter(r.m_Parameter);
            placed = true;
            qCDebug(kwFiguresLog) << "KwLL_ONFIGURE Newpoint" << next.x << next.y;
            break;
        case KwLL_ONLINEPERP:
            if (parent1 && childLine && part1) {
                next = nearerAlong(part1->perpendicularThrough(anchor), anchor, length, old);
                placed = true;
            }
            break;
        case KwLL_ONEQUALLENGTH:
            if (parent1 && part1 && (childLine || child->m_Type == KwFigureType::PolygonRegularCentre
                                     || child->m_Type == KwFigureType::PolygonRegularSide)) {
                KwVector d = old - anchor;
                d.setLength((part1->end() - part1->start()).length());
                next = anchor + d;
                placed = true;
            }
            break;
        case KwLL_ONANGLEBISECT: {
            const GADLine *line2 = asLine(partOf(parent2, r.m_grNum2));
            if (!parent1 || !parent2 || !childLine || !part1 || !line2)
                break;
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
                u.setLength(100.0);
                auto inside = [&](const KwVector &q) {
                    KwParameter unused;
                    return part1->isNearDefault(part1->nearestPoint(q, unused, 0))
                           && line2->isNearDefault(line2->nearestPoint(q, unused, 0));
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
                d.setLength(length);
                candidates[2 * n] = anchor + d;
                candidates[2 * n + 1] = anchor - d;
            }
            int best = 0;
            for (int n = 1; n < 4; ++n) {
                if (distanceBetween(candidates[n], old) < distanceBetween(candidates[best], old))
                    best = n;
            }
            next = candidates[best];
            placed = true;
            break;
        }
        case KwLL_ONLINEPARA:
            if (!parent2or1 || !childLine)
                break;
            if (r.m_ParentNum == 1 && parent2or1 == parent1) {
                if (part1) {
                    next = nearerAlong(part1->extendedLineThrough(anchor), anchor, length, old);
                    placed = true;
                }
            } else {
                // Two parents: the parallel to the first through the anchor, cut by the
                // second. Without a second parent there is nothing to cut it with.
                const GADLine *whole1 = asLine(geometryOf(parent1));
                const GADLine *whole2 = asLine(geometryOf(parent2));
                if (whole1 && whole2) {
                    next = whole1->extendedLineThrough(anchor).intersectionWith(*whole2);
                    placed = true;
                }
            }
            break;
        case KwLL_ONCIRCLECENTRELINE:
            if (const GADCircle *circle = asCircle(geometryOf(parent1))) {
                if (childLine) {
                    next = nearerAlong(circle->centreLineTo(anchor), anchor, length, old);
                    placed = true;
                }
            }
            break;
        case KwLL_ONLINETANGENT: {
            const GADCircle *circle = asCircle(geometryOf(parent1));
            if (!circle || !childLine || r.m_ParentNum != 1 || parent2or1 != parent1)
                break;
            GADLine tangent;
            if (r.m_PointID == 0)
                tangent = circle->tangentLineAt(anchor);
            else if (r.m_PointID == 1)
                tangent = circle->tangentLineAt(circle->tangentPointA(anchor));
            else if (r.m_PointID == 2)
                tangent = circle->tangentLineAt(circle->tangentPointB(anchor));
            next = nearerAlong(tangent, anchor, length, old);
            placed = true;
            break;
        }
        case KwLL_LOCKEDTOPOINT:
            if (r.m_PointID >= 0 && r.m_PointID < m_SpecialPoints.size()) {
                next = m_SpecialPoints.at(r.m_PointID).snapPosition;
                placed = true;
            }
            break;
        case KwLL_LOCKEDTOINTERSECTION: {
            const GADBase *g1 = r.parentGeometry1(m_Factory);
            const GADBase *g2 = r.parentGeometry2(m_Factory);
            if (!g1 || !g2)
                break;
            const GADAttractedPointArray crossings = crossingsOf(*g1, *g2);
            double best = intersectionReach;
            for (const GADAttractedPoint &c : qAsConst(crossings)) {
                const double d = distanceBetween(c.snapPosition, old);
                if (d < best) {
                    best = d;
                    next = c.snapPosition;
                }
            }
            placed = true;
            if (crossings.isEmpty() && child->m_ShowHandles) {
                GADDependency &d = child->m_CP.point(i).dependency();
                d.m_Level = KwLL_FREE;
                d.m_ParentID1 = -1;
            }
            break;
        }
        case KwLL_LOCKEDTOTANGENTPOINT:
            if (const GADCircle *circle = asCircle(geometryOf(parent1))) {
                if (childLine) {
                    next = r.m_PointID == 1 ? circle->tangentPointA(anchor)
                                            : circle->tangentPointB(anchor);
                    placed = true;
                }
            }
            break;
        case KwLL_LOCKEDTOCOT: {
            const GADCircle *c1 = asCircle(geometryOf(parent1));
            const GADCircle *c2 = asCircle(geometryOf(parent2));
            if (!parent1 || !parent2 || !childLine)
                break;
            next = KwVector(0, 0);
            if (c1 && c2) {
                switch (r.m_PointID) {
                case 1: next = c1->outerTangentPoint1(*c2); break;
                case 2: next = c1->outerTangentPoint2(*c2); break;
                case 3: next = c1->innerTangentPoint1(*c2); break;
                case 4: next = c1->innerTangentPoint2(*c2); break;
                default: break;
                }
            }
            placed = true;
            break;
        }
        case KwLL_FIGINTPERP:
        case KwLL_FIGINTPARA: {
            const GADLine *part2 = asLine(partOf(parent2or1, r.m_grNum2));
            const GADBase *shape1 = partOf(parent1, r.m_grNum1);
            if (!parent1 || !part2 || !shape1)
                break;
            if (r.m_Level == KwLL_FIGINTPARA && !childLine)
                break;
            const GADLine guide = r.m_Level == KwLL_FIGINTPERP ? part2->perpendicularThrough(anchor)
                                                               : part2->extendedLineThrough(anchor);
            next = nearestCrossing(guide, *shape1, old);
            placed = true;
            break;
        }
        case KwLL_FIGINTBISECT: {
            const GADLine *part2 = asLine(partOf(parent2or1, r.m_grNum2));
            const GADBase *part3 = partOf(parent3or1, r.m_grNum3);
            if (!parent1 || !part1 || !part2 || !part3 || !childLine)
                break;
            const GADLine b1 = part1->bisectorLine(*part2, true);
            const GADLine b2 = part1->otherBisectorLine(*part2, true);
            const KwVector x1 = nearestCrossing(b1, *part3, old);
            const KwVector x2 = nearestCrossing(b2, *part3, old);
            next = distanceBetween(x2, old) > distanceBetween(x1, old) ? x1 : x2;
            placed = true;
            break;
        }
        case KwLL_FIGINTCIRCLECENTRELINE: {
            const GADCircle *circle = asCircle(geometryOf(parent1));
            const GADBase *other = geometryOf(parent2or1);
            if (!circle || !other || !childLine)
                break;
            next = nearestCrossing(circle->centreLineTo(anchor), *other, old);
            placed = true;
            break;
        }
        default:
            break;
        }

        const int level = r.m_Level;
        const bool alwaysResolves = (level >= KwLL_ONFIGURE && level <= KwLL_LOCKEDTOINTERSECTION)
                                    || level == KwLL_LOCKEDTOCOT;
        const bool resolvesWhenPlaced = level == KwLL_LOCKEDTOTANGENTPOINT
                                        || (level >= KwLL_FIGINTPERP
                                            && level <= KwLL_FIGINTCIRCLECENTRELINE);
        if (alwaysResolves || (resolvesWhenPlaced && placed))
            child->resolveOppositePoint(i, level);

        const int childLevel = child->m_CP.at(i).dependency().m_Level;
        qCDebug(kwFiguresLog) << "Child Level" << childLevel << "Parent Level" << r.m_Level;
        if (childLevel == KwLL_FREE) {
            if (k < m_Dependents.size())
                m_Dependents.erase(m_Dependents.begin() + std::ptrdiff_t(k));
            continue;
        }
        next = toGroupLocal(child->m_CP, next);
        // A position on either axis is taken for no position at all; stored drawings
        // rely on the point staying where it is. So is one that is no point of a page: a
        // parent that has none yet (a graph before its first layout answers with the
        // empty value) must not carry the point, and what hangs on it, off the page.
        if (next.x == 0.0 || next.y == 0.0 || !isPagePosition(next)) {
            qCDebug(kwFiguresLog) << "BLOCKED set newpoint to " << next.x << next.y << "for"
                                  << r.m_ChildID << "cp" << r.m_ChildCP << r.m_Level;
            ++k;
            continue;
        }
        qCDebug(kwFiguresLog) << "Update dependents set newpoint to " << next.x << next.y << "from"
                              << old.x << old.y << "for" << r.m_ChildID << "cp" << r.m_ChildCP
                              << r.m_Level;
        // The families store the attracted point's position and then keep their shape
        // from it: it must be the new position, not an empty point at the origin.
        child->ModifyCP(i, GADAttractedPoint(next), next, false, true);
        child->m_CP.pointAt(i) = next;
        child->controlPointMoved(i);
        child->parentMoved(r.m_Parameter, parent1);
        child->m_NeedUpdate = true;
        child->UpdateGeometryInfo();
        child->refreshSpecialPoints();
        child->updateDependents(depth + 1);
        ++k;
    }
    qCDebug(kwFiguresLog) << "POST" << dependencyReport();
}
