#pragma once

#include "figures/gad/gadbase.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadline.h"

// A rectangle with quarter-circle corners, each one cubic segment. Elements 1 to 4 are
// the straight edges (around the frame from p0), 5 to 8 the corners at p0, p1, p2, p3;
// a parameter's ref is the element number. It meets nothing and offers no guides.
class GADRoundRect : public GADBase
{
public:
    GADRoundRect() : GADBase(RoundRect) {}

    // a and b are the first side's ends, c and d the corners opposite them (frame
    // corners p0, p1, p3, p2); the radius is cut to half the shorter side. Returns the
    // start of edge 1.
    KwVector setGeometry(const KwVector &a, const KwVector &b, const KwVector &c,
                         const KwVector &d, double radius);
    void copyFrom(const GADRoundRect &other);

    const GADLine &edge(int k) const { return m_edges[k - 1]; }
    const GADBezierCurve &corner(int k) const { return m_corners[k - 1]; }

    // Nearest of the corner curves and of the edges the point is within the selection
    // tolerance of; 1e8 when none.
    double distance(const KwVector &q) const override;
    // tolerance > distance.
    bool isNear(const KwVector &q, double tolerance) const override;
    KwVector nearestPoint(const KwVector &q, KwParameter &parameter, int search) const override;
    GADBase *clone() const override;
    bool isEmpty() const override { return false; }
    // The special points of the four edges in order.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    KwVector pointAtParameter(KwParameter parameter) const override;

private:
    GADLine m_edges[4];
    GADBezierCurve m_corners[4];
};
