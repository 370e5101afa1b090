/*
 * Gives the neutral answers a shape falls back on when it does not override a question: the point
 * itself as its own nearest point, empty lists of snap points and guides. The proximity tests all
 * go through the virtual distance, so a shape that overrides distance alone changes their results
 * too.
 */
#include "figures/gad/gadbase.h"

#include <cmath>

GADBase &GADBase::operator=(const GADBase &other)
{
    m_type = other.m_type;
    return *this;
}

GADBase::~GADBase() = default;

double GADBase::distance(const KwVector &) const
{
    return emptyValue;
}

double GADBase::boundedDistance(const KwVector &p) const
{
    return distance(p);
}

bool GADBase::isNear(const KwVector &p, double tolerance) const
{
    // A negative distance passes here whatever its size, while isWithin and the default tests
    // compare the absolute value.
    return distance(p) <= tolerance;
}

bool GADBase::isNearLine(const KwVector &p, double tolerance) const
{
    return distance(p) <= tolerance;
}

KwVector GADBase::nearestPoint(const KwVector &p, KwParameter &, int) const
{
    return p;
}

GADBase &GADBase::assign(const GADBase &other)
{
    m_type = other.m_type;
    return *this;
}

GADBase *GADBase::clone() const
{
    // The copy takes the type through assign and keeps its own number of -1, so it belongs to no
    // holder.
    auto *copy = new GADBase;
    copy->assign(*this);
    return copy;
}

bool GADBase::isEmpty() const
{
    return true;
}

bool GADBase::isNearDefault(const KwVector &p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

bool GADBase::isNearLineDefault(const KwVector &p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

void GADBase::specialPoints(GADAttractedPointArray &, int) const {}

void GADBase::intersections(const GADBase &, GADAttractedPointArray &, int) const {}

void GADBase::extendedIntersections(const GADBase &, GADAttractedPointArray &, int) const {}

void GADBase::perpendicularPoints(const KwVector &, GADAttractedPointArray &, int, int) const {}

void GADBase::guideCandidates(const KwVector &, GADCandidateList &, const GADBase *, int) const {}

void GADBase::pairCandidates(const GADBase &, GADCandidateList &, int) const {}

GADBase *GADBase::component(int)
{
    return this;
}

KwVector GADBase::pointAtParameter(KwParameter) const
{
    return KwVector(0, 0);
}

void GADBase::update() {}

bool GADBase::isWithin(const KwVector &p, double tolerance) const
{
    return std::fabs(distance(p)) <= tolerance;
}
