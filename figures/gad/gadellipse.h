#pragma once

#include "figures/gad/gadbase.h"

#include <QtCore/QPointF>

#include <utility>

class GADBezierCurve;
class GADCircle;
class GADLine;

// A full ellipse: centre C, first semi-axis a along the axis direction, second semi-axis
// b across it. U = a û/|û| and V = b (ûy, -ûx)/|û| are the two axes (for û = (1, 0) V
// points up the page); the point at eccentric angle θ is C + cos θ U + sin θ V.
// Positions along it are polar angles from U in turns.
class GADEllipse : public GADBase
{
public:
    using PointPair = std::pair<QPointF, QPointF>;

    GADEllipse() : GADBase(Ellipse) {}
    GADEllipse(const KwVector &centre, double a, double b, const KwVector &axis)
        : GADBase(Ellipse), m_centre(centre), m_a(a), m_b(b), m_axis(axis) {}
    // Centre, semi-axes and axis direction only: an arc copied this way is its whole
    // ellipse.
    GADEllipse(const GADEllipse &other);
    GADEllipse &operator=(const GADEllipse &other);

    const KwVector &centre() const { return m_centre; }
    void setCentre(const KwVector &centre) { m_centre = centre; }
    double firstSemiAxis() const { return m_a; }
    double secondSemiAxis() const { return m_b; }
    void setSemiAxes(double a, double b) { m_a = a; m_b = b; }
    const KwVector &axisDirection() const { return m_axis; }
    void setAxisDirection(const KwVector &axis) { m_axis = axis; }
    // Centre, semi-axes and axis direction.
    void copyValues(const GADEllipse &other);

    KwVector firstAxis() const;
    KwVector secondAxis() const;
    // Distance from C to the ellipse in the direction making angle gamma with U, given
    // as its cosine.
    double polarRadius(double cosGamma) const;
    // No curve to measure: a semi-axis not above 0, no axis direction, or empty values.
    bool isDegenerate() const;

    double distance(const KwVector &p) const override;
    bool isNearLine(const KwVector &p, double tolerance) const override { return isNear(p, tolerance); }
    // The point of the ellipse in the direction of p from the centre.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    bool isEmpty() const override;
    // Centre, the four axis ends, the two foci.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const override;
    KwVector pointAtParameter(KwParameter parameter) const override;

    // Chord scans (100 chords, 20 × 20 against another ellipse), each crossing refined
    // twice along tangents; they append intersection points.
    void lineIntersections(const GADLine &line, GADAttractedPointArray &points) const;
    // At most four points.
    void circleIntersections(const GADCircle &circle, GADAttractedPointArray &points) const;
    void ellipseIntersections(const GADEllipse &other, GADAttractedPointArray &points) const;
    void curveIntersections(const GADBezierCurve &curve, GADAttractedPointArray &points) const;

    // Construction points of the ellipse figure, divided by scale (0: undivided). The
    // longer axis is the first one unless b > a.
    KwVector majorAxisEndA(double scale) const;
    KwVector majorAxisEndB(double scale) const;
    KwVector minorAxisEndA(double scale) const;
    KwVector minorAxisEndB(double scale) const;
    PointPair majorAxis(double scale) const;
    PointPair minorAxis(double scale) const;
    KwVector focusA(double scale) const;
    KwVector focusB(double scale) const;
    // Two points of the directrix, at the half-length of the shorter axis either side
    // of the longer axis.
    PointPair directrixA(double scale) const;
    PointPair directrixB(double scale) const;

protected:
    KwVector radialPointOf(const KwVector &p) const;
    // Unit vectors along and across û; zero when û is zero.
    KwVector unitAxis() const;
    KwVector unitAcross() const;
    KwVector longerDirection() const;
    PointPair directrix(double side, double scale) const;

    KwVector m_centre;
    double m_a = 0.0;
    double m_b = 0.0;
    KwVector m_axis;
};
