#pragma once

#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/kwparameter.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/number/kwemptyvalue.h"

class GADCandidateList;

// Geometry description of a figure: what snapping, hit tests, intersections and
// dependencies ask of it. Descriptions are values; they hold no pointers to figures.
// A question without an answer gives emptyValue (distances) or noPoint() (points), never
// a NaN or an infinity; operations with nothing to offer append nothing.
class GADBase
{
public:
    // Shape kinds; the intersection table and the dependency update dispatch on them.
    enum Type {
        NoType = 0,
        Line = 1,
        Circle = 2,
        Point = 3,
        Polygon = 4,
        BezierCurve = 5,
        RoundRect = 6,
        Ellipse = 7,
        Arc = 8,
        Angle = 9,
        Rectangle = 10, // also the filled frame
        PolyLine = 11,
        Parabola = 12
    };

    // Slope given to a line whose end x coordinates differ by at most 1e-8.
    static constexpr double verticalSlope = 9733245097332460.0;
    // Equal coordinates, equal slopes, on-the-description tolerance.
    static constexpr double tolerance = 1e-8;
    // The truncated constants that stored angles and positions were computed with.
    static constexpr double piApprox = 3.141592654;
    static constexpr double twoPiApprox = 6.283185307;
    static constexpr double halfPiApprox = 1.570796327;

    static KwVector noPoint() { return KwVector(emptyValue, emptyValue); }
    // True for the no-point marker (either coordinate), and for anything not finite.
    static bool isNoPoint(const KwVector &p)
    {
        return p.x == emptyValue || p.y == emptyValue || !std::isfinite(p.x) || !std::isfinite(p.y);
    }

    explicit GADBase(int type = NoType) : m_type(type) {}
    // Copies take the type; a copy stands alone (number -1).
    GADBase(const GADBase &other) : m_type(other.m_type) {}
    GADBase &operator=(const GADBase &other);
    virtual ~GADBase();

    int type() const { return m_type; }
    // Number inside the holding description or figure (an edge number); -1 alone.
    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }

    // Distance to the description (a line: to its infinite line).
    virtual double distance(const KwVector &p) const;
    // Distance to the bounded part only; emptyValue outside it.
    virtual double boundedDistance(const KwVector &p) const;
    // distance <= tolerance, with no absolute value taken.
    virtual bool isNear(const KwVector &p, double tolerance) const;
    // The same against the unbounded description.
    virtual bool isNearLine(const KwVector &p, double tolerance) const;
    // Nearest point and its position; the base gives p and leaves the parameter alone.
    virtual KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const;
    // Copies the type only; the number stays.
    virtual GADBase &assign(const GADBase &other);
    // A new description of the same class and values, owned by the caller.
    virtual GADBase *clone() const;
    virtual bool isEmpty() const;
    // |distance| <= 1e-8 (lines use their own tolerances).
    virtual bool isNearDefault(const KwVector &p) const;
    virtual bool isNearLineDefault(const KwVector &p) const;
    // Appends the special points whose kinds are offered at the complexity.
    virtual void specialPoints(GADAttractedPointArray &points, int complexity) const;
    // Appends where this description meets other; the order is part of the contract.
    virtual void intersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const;
    // The same with lines unbounded; re-finds points locked to an intersection.
    virtual void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                       int complexity) const;
    // Perpendicular snap points for a figure of placedType being drawn from p.
    virtual void perpendicularPoints(const KwVector &p, GADAttractedPointArray &points,
                                     int placedType, int complexity) const;
    // Guide lines and circles through p; placed is the description of the figure being
    // placed (may be none).
    virtual void guideCandidates(const KwVector &p, GADCandidateList &candidates,
                                 const GADBase *placed, int complexity) const;
    // Guides built from this and other (bisectors of two lines).
    virtual void pairCandidates(const GADBase &other, GADCandidateList &candidates,
                                int complexity) const;
    // Sub-description number n, owned by this description; the base gives itself.
    virtual GADBase *component(int n);
    virtual KwVector pointAtParameter(KwParameter parameter) const;
    // Recomputes values cached from the defining points.
    virtual void update();

    // |distance| <= tolerance.
    bool isWithin(const KwVector &p, double tolerance) const;

protected:
    int m_type = NoType;
    int m_number = -1;
};
