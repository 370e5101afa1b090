#pragma once

#include "figures/gad/gadbase.h"

#include <QtCore/QList>
#include <QtCore/QPointF>

// The arc of y = a x² + b x + c (drawing coordinates) through three points, between the
// leftmost and the rightmost, measured on a polyline of samples. It meets nothing and
// is never cloned (clone() gives none, so the snap-candidate rebuild skips it).
//
// distance() records the nearest segment that the next nearestPoint() uses.
class GADParabola : public GADBase
{
public:
    GADParabola() : GADBase(Parabola) {}

    // Sorts the points by x and solves the coefficients; two points of equal x keep the
    // previous curve (only the points change).
    void solve(const KwVector &p1, const KwVector &p2, const KwVector &p3);
    // Appends every sample divided by scale (after emptying out when clear is set);
    // returns the number of samples.
    int scaledSamples(QList<QPointF> &out, double scale, bool clear) const;

    const KwVector &leftPoint() const { return m_left; }
    const KwVector &middlePoint() const { return m_middle; }
    const KwVector &rightPoint() const { return m_right; }
    double a() const { return m_a; }
    double b() const { return m_b; }
    double c() const { return m_c; }
    const QList<QPointF> &samples() const { return m_samples; }
    int nearestSegment() const { return m_nearestSegment; }
    // Intervals the arc is sampled in.
    int sampleCount() const { return m_sampleCount; }

    // Nearest sample segment whose band holds p; 1e8 when none.
    double distance(const KwVector &p) const override;
    bool isNearLine(const KwVector &p, double tolerance) const override { return isNear(p, tolerance); }
    // On the segment found by the last distance; the no-point marker when none.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override { return nullptr; }
    // All three coefficients 0.
    bool isEmpty() const override;
    // Turning point, the second point, the left and right points, whatever the
    // complexity.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    // The sample at ref; the start of its segment for a nearest-point parameter.
    KwVector pointAtParameter(KwParameter parameter) const override;

    // Points and coefficients; the samples stay.
    void copyValues(const GADParabola &other);

private:
    KwVector m_left;
    KwVector m_right;
    KwVector m_middle;
    double m_a = 0.0;
    double m_b = 0.0;
    double m_c = 0.0;
    int m_sampleCount = 100;
    QList<QPointF> m_samples;
    mutable int m_nearestSegment = -1;
};
