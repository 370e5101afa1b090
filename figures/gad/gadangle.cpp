/*
 * Holds the four points of an angle mark and answers distance, snapping and copying from them
 * alone. setPoints replaces all four together, and the queries never compute or alter them. Points
 * that are not set are passed over by distance and make specialPoints offer nothing.
 */
#include "figures/gad/gadangle.h"

#include "figures/gad/kwaoptionarray.h"

#include <algorithm>

void GADAngle::setPoints(const KwVector &a, const KwVector &b, const KwVector &c, const KwVector &d)
{
    m_a = a;
    m_b = b;
    m_c = c;
    m_d = d;
}

double GADAngle::distance(const KwVector &p) const
{
    if (isNoPoint(p))
        return emptyValue;
    // The empty value serves as the starting maximum, so it is also the answer when none of the
    // four points is set.
    double nearest = emptyValue;
    for (const KwVector *point : {&m_a, &m_b, &m_c, &m_d}) {
        if (!isNoPoint(*point))
            nearest = std::min(nearest, vectorDistance(p, *point));
    }
    return nearest;
}

KwVector GADAngle::nearestPoint(const KwVector &, KwParameter &, int) const
{
    return m_c;
}

GADBase *GADAngle::clone() const
{
    auto *copy = new GADAngle;
    copy->copyValues(*this);
    return copy;
}

bool GADAngle::isEmpty() const
{
    // One coordinate that differs from the empty value is enough to make the mark non-empty.
    for (const KwVector *point : {&m_a, &m_b, &m_c, &m_d}) {
        if (point->x != emptyValue || point->y != emptyValue)
            return false;
    }
    return true;
}

void GADAngle::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    if (!KwAOptionArray::instance().isOffered(KwAOptionArray::AngleMark, complexity))
        return;
    // The figure numbers the points by their order here, so offer all three or none.
    if (isNoPoint(m_a) || isNoPoint(m_b) || isNoPoint(m_c))
        return;
    // One record serves all three points; only its snap position changes between the appends.
    GADAttractedPoint record;
    record.setKind(KwAOptionArray::AngleMark);
    record.copyKindEntry(record.kind());
    record.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    for (const KwVector *point : {&m_a, &m_b, &m_c}) {
        record.setSnapPosition(*point);
        points.append(record);
    }
}

void GADAngle::copyValues(const GADAngle &other)
{
    m_a = other.m_a;
    m_b = other.m_b;
    m_c = other.m_c;
    m_d = other.m_d;
}
