#pragma once

#include "figures/gad/gadbase.h"

class GADLine;

// A full circle: the circle figures, the clock, the full protractor and the "Equal
// length" guide. Positions along it run from 0 at the leftmost point anticlockwise (as
// seen on the page) to 1.
class GADCircle : public GADBase
{
public:
    GADCircle() : GADBase(Circle) {}
    GADCircle(const KwVector &centre, double radius) : GADBase(Circle), m_centre(centre), m_radius(radius) {}
    GADCircle(const GADCircle &other);
    GADCircle &operator=(const GADCircle &other);

    const KwVector &centre() const { return m_centre; }
    void setCentre(const KwVector &centre) { m_centre = centre; }
    double radius() const { return m_radius; }
    void setRadius(double radius) { m_radius = radius; }
    // When set, nearest points turn to whole multiples of 5 degrees.
    bool angleStep() const { return m_angleStep; }
    void setAngleStep(bool on) { m_angleStep = on; }
    // No circle to cross or touch: radius not above 0, or centre or radius empty.
    bool isDegenerate() const;

    double distance(const KwVector &p) const override;
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    bool isEmpty() const override;
    // The centre.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const override;
    // The tangent points from p while a line is being placed.
    void perpendicularPoints(const KwVector &p, GADAttractedPointArray &points, int placedType,
                             int complexity) const override;
    void tangentPoints(const KwVector &p, GADAttractedPointArray &points, int placedType,
                       int complexity) const;
    // Tangent lines and the line through the centre.
    void guideCandidates(const KwVector &p, GADCandidateList &candidates, const GADBase *placed,
                         int complexity) const override;
    KwVector pointAtParameter(KwParameter parameter) const override;

    // Centre and radius; the angle-step flag stays.
    void copyValues(const GADCircle &other);

    // The tangent at a point of the circle, 60000 each way; an empty line when the point
    // is not on the circle within 1e-8.
    GADLine tangentLineAt(const KwVector &point) const;
    // From the centre to the point, not extended.
    GADLine centreLineTo(const KwVector &point) const;

    // The two crossings with a line, A the farther from the line's end towards its start.
    // A touching line gives its touching point from both. Without extend a point off the
    // segment (beyond the line's isNearDefault) or a missing crossing is the no-point
    // marker; with extend the unbounded line counts and a miss gives the foot of the
    // perpendicular from the centre.
    KwVector lineIntersectionA(const GADLine &line, bool extend) const;
    KwVector lineIntersectionB(const GADLine &line, bool extend) const;
    // The two crossings with another circle; widen makes touching circles give two
    // points close together instead of the touching point twice.
    KwVector circleIntersectionA(const GADCircle &other, bool widen) const;
    KwVector circleIntersectionB(const GADCircle &other, bool widen) const;
    // A and B of the two pairs above at once, bit for bit the same, for the all-pair pass.
    // True when the line touches: then both are the touching point, which (unlike a
    // crossing) has not been tested against the segment.
    bool lineIntersectionPair(const GADLine &line, bool extend, KwVector &a, KwVector &b) const;
    void circleIntersectionPair(const GADCircle &other, bool widen, KwVector &a, KwVector &b) const;
    // The crossing of the segment nearer to p (B on a tie).
    KwVector nearestLineIntersection(const GADLine &line, const KwVector &p) const;
    // Where the tangents from p touch the circle; p itself when p is on or inside it.
    KwVector tangentPointA(const KwVector &p) const;
    KwVector tangentPointB(const KwVector &p) const;

    // Touching points on this circle of the four common tangents with other: 1 and 2 the
    // outer tangents, 3 and 4 the inner ones. The no-point marker where that tangent
    // does not exist (one circle inside the other, overlapping circles for the inner
    // pair, equal centres).
    KwVector outerTangentPoint1(const GADCircle &other) const;
    KwVector outerTangentPoint2(const GADCircle &other) const;
    KwVector innerTangentPoint1(const GADCircle &other) const;
    KwVector innerTangentPoint2(const GADCircle &other) const;

private:
    KwVector lineIntersection(const GADLine &line, bool extend, double rootSign) const;
    KwVector circleIntersection(const GADCircle &other, bool widen, bool first) const;
    KwVector tangentPoint(const KwVector &p, double sign) const;
    KwVector commonTangentPoint(const GADCircle &other, double otherRadiusSign, double sign) const;

    KwVector m_centre;
    double m_radius = 0.0;
    bool m_angleStep = false;
};
