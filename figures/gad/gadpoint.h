#pragma once

#include "figures/gad/gadbase.h"

// A single snappable point: marked and annotated points, a click region's anchor, a
// bearing's point.
class GADPoint : public GADBase
{
public:
    GADPoint() : GADBase(Point) {}
    explicit GADPoint(const KwVector &point) : GADBase(Point), m_point(point) {}

    const KwVector &point() const { return m_point; }
    void setPoint(const KwVector &point) { m_point = point; }

    double distance(const KwVector &p) const override;
    // The point itself; the parameter is left alone.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    // Both coordinates exactly 0.
    bool isEmpty() const override;
    // One "Point" (kind 23).
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    // The point, when it lies on other (other's isNearDefault), whatever other's kind.
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;

    void copyValues(const GADPoint &other) { m_point = other.m_point; }

private:
    KwVector m_point;
};
