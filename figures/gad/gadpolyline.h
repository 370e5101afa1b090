#pragma once

#include "figures/gad/gadpolygon.h"

// The sampled curve of a conic-section figure: an open list of sample points that snaps
// to its nearest sample point (the last sample is not a candidate) and offers nothing
// else. A parameter's ref is the sample index.
class GADPolyLine : public GADPolygon
{
public:
    GADPolyLine() { m_type = PolyLine; }

    int nearestVertex() const { return m_nearestVertex; }

    double distance(const KwVector &p) const override;
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int search) const override;
    GADBase *clone() const override;
    KwVector pointAtParameter(KwParameter parameter) const override;
    void specialPoints(GADAttractedPointArray &, int) const override {}
    void intersections(const GADBase &, GADAttractedPointArray &, int) const override {}
    void extendedIntersections(const GADBase &, GADAttractedPointArray &, int) const override {}
    void perpendicularPoints(const KwVector &, GADAttractedPointArray &, int, int) const override {}
    void guideCandidates(const KwVector &, GADCandidateList &, const GADBase *, int) const override {}

private:
    mutable int m_nearestVertex = -1;
};
