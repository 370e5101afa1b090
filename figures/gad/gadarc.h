#pragma once

#include "figures/gad/gadellipse.h"

#include <QtCore/QVector>

class QBrush;
class QPainter;
class QPen;

// An elliptical or circular arc from its start point to its end point through a third
// point: open, a sector (closed by two radii) or a segment (closed by its chord). The
// angles are eccentric angles in -π..π; the direction flag says whether the arc runs
// through the numeric range between start and stop angle (true) or across ±π.
class GADArc : public GADEllipse
{
public:
    enum Kind { Open = 0, Sector = 1, Segment = 2 };

    GADArc();
    GADArc(const GADArc &other);
    GADArc &operator=(const GADArc &other);

    const KwVector &startPoint() const { return m_startPoint; }
    const KwVector &endPoint() const { return m_endPoint; }
    const KwVector &throughPoint() const { return m_throughPoint; }
    // Sets the three points; the angles follow with updateAngles().
    void setPoints(const KwVector &start, const KwVector &end, const KwVector &through);
    bool direction() const { return m_direction; }
    void setDirection(bool direction) { m_direction = direction; }
    bool isReversedCurve() const { return m_reversedCurve; }
    bool thirdFlag() const { return m_thirdFlag; }
    void setThirdFlag(bool flag) { m_thirdFlag = flag; }
    int arcKind() const { return m_arcKind; }
    void setArcKind(int kind) { m_arcKind = kind; }
    double startAngle() const { return m_startAngle; }
    double throughAngle() const { return m_throughAngle; }
    double stopAngle() const { return m_stopAngle; }
    void setAngles(double start, double through, double stop);

    // Angles of the three points and the direction flag.
    void updateAngles();
    KwVector pointAtAngle(double theta) const;
    // The point of the whole ellipse in the direction of p from the centre.
    KwVector radialPoint(const KwVector &p) const;
    double angleOfPoint(const KwVector &p) const;
    // 0 at the start angle, 1 at the stop angle, along the arc's own direction.
    double fractionOfAngle(double theta) const;
    KwVector scaledPointAtFraction(double t, double scale) const;
    // The three angles agree within 1e-8.
    bool isDegenerateArc() const;
    // The start angle (x) and the sweep (y) in degrees, each rounded to 0.01, as the
    // properties dialog shows them. Sets the reflex flag: a sweep above 180, or a half
    // turn that starts beyond 90 degrees either way.
    KwVector anglesInDegrees();
    bool isReflex() const { return m_reflex; }
    KwVector nearestPointOnEllipse(const KwVector &p) const;

    double distance(const KwVector &p) const override;
    // Type 0 on the arc, 1 and 2 on the radii of a sector (start, stop side), 1 on the
    // chord of a segment; kept in the parameter's ref.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    // Centre of curvature, the two ends, the mid point; the chord's mid point for a
    // segment.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const override;
    KwVector pointAtParameter(KwParameter parameter) const override;

    // The arc as a polyline every 0.005 radian, start to stop, each point divided by scale.
    void samplePoints(QVector<QPointF> &points, double scale, bool clear) const;
    // Replaces curve by the arc as cubic segments of at most step radians; an arc that
    // yields a single anchor leaves the curve empty.
    void appendToCurve(GADBezierCurve &curve, double step);
    // The arc's circle: its centre with the first semi-axis as radius.
    GADCircle circle() const;
    GADEllipse wholeEllipse() const { return GADEllipse(*this); }

private:
    bool angleInside(double theta) const;
    double sweep() const;

    KwVector m_startPoint;
    KwVector m_endPoint;
    KwVector m_throughPoint;
    bool m_direction = true;
    bool m_reversedCurve = false;
    bool m_thirdFlag = false;
    bool m_reflex = false;
    int m_arcKind = Open;
    double m_startAngle = 0.0;
    double m_throughAngle = 0.0;
    double m_stopAngle = 0.0;
};

// A filled sector of the circle about centre through start, from start to end through
// through; a brush without style fills with the pen's colour at alpha 128.
void drawArcSector(QPainter *painter, const QPen &pen, const QBrush &brush, KwVector centre,
                   KwVector start, KwVector end, KwVector through);
