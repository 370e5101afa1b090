#pragma once

#include "figures/gad/gadrectangle.h"

// A frame whose inside belongs to the figure (embedded graphs, 3-D objects, grid paper,
// number lines, normal curves, statistics graphs). It offers nothing for snapping and
// meets nothing; a position in it is d1 = whole thousandths of u plus the v fraction.
class GADFilledRect : public GADRectangle
{
public:
    GADFilledRect() = default;
    GADFilledRect(const KwVector &p0, const KwVector &p1, const KwVector &p2, const KwVector &p3)
        : GADRectangle(p0, p1, p2, p3) {}

    // 0 inside, else the distance to the sides (1e8 far away).
    double distance(const KwVector &q) const override;
    // q itself, with the position of q in the parameter and d1 at the empty value.
    KwVector nearestPoint(const KwVector &q, KwParameter &parameter, int search) const override;
    GADBase *clone() const override;
    KwVector pointAtParameter(KwParameter parameter) const override;
    void specialPoints(GADAttractedPointArray &, int) const override {}
    void intersections(const GADBase &, GADAttractedPointArray &, int) const override {}
    void extendedIntersections(const GADBase &, GADAttractedPointArray &, int) const override {}
    void perpendicularPoints(const KwVector &, GADAttractedPointArray &, int, int) const override {}
    void guideCandidates(const KwVector &, GADCandidateList &, const GADBase *, int) const override {}

    // Ref 0 and the position inside (or within 0.0001 of a side); ref -1 and d1 at the
    // empty value outside, ref -1 and d1 0 when the frame has no area.
    KwParameter parameterOf(const KwVector &q) const;
};
