/*
 * Lets a single position answer the figure queries: how far it is, where it is and which attracted
 * points it offers. The no-point marker is filtered out before measuring or offering, but
 * nearestPoint() and clone() pass it on unchanged.
 */
#include "figures/gad/gadpoint.h"

#include "figures/gad/gadintersections.h"
#include "figures/gad/kwaoptionarray.h"

double GADPoint::distance(const KwVector &p) const
{
    if (isNoPoint(p) || isNoPoint(m_point))
        return emptyValue;
    return vectorDistance(p, m_point);
}

KwVector GADPoint::nearestPoint(const KwVector &, KwParameter &, int) const
{
    return m_point;
}

GADBase *GADPoint::clone() const
{
    return new GADPoint(m_point);
}

bool GADPoint::isEmpty() const
{
    // The no-point marker is a separate state, tested with isNoPoint().
    return m_point.x == 0.0 && m_point.y == 0.0;
}

void GADPoint::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    if (isNoPoint(m_point) || !KwAOptionArray::instance().isOffered(KwAOptionArray::Point, complexity))
        return;
    GADAttractedPoint record(m_point);
    record.setKind(KwAOptionArray::Point);
    record.copyKindEntry(record.kind());
    record.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    points.append(record);
}

void GADPoint::intersections(const GADBase &other, GADAttractedPointArray &points,
                             int complexity) const
{
    if (!GADIntersections::isOffered(complexity) || isNoPoint(m_point))
        return;
    // The tolerance is the other figure's own default.
    if (!other.isNearDefault(m_point))
        return;
    GADAttractedPoint point = GADIntersections::templatePoint();
    // Snaps to this point itself, not to its foot on the other figure.
    point.setSnapPosition(m_point);
    points.append(point);
}
