#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

class QPainter;
class QPen;

// A smooth open curve through a run of points: neighbouring points are joined by cubic
// Bezier segments whose control points follow the neighbouring chords, sampled into a
// polyline. Built on the stack for one drawing: setPoints, computeControlPoints, draw.
class KwSmoothCurve
{
public:
    KwSmoothCurve() = default;
    KwSmoothCurve(const KwSmoothCurve &) = delete;
    KwSmoothCurve &operator=(const KwSmoothCurve &) = delete;

    void setPoints(const QVector<KwVector> &points);
    void computeControlPoints();
    // Samples the whole curve at the given scale and draws it with pen and no brush.
    // Fewer than two points draw nothing.
    void draw(QPainter *painter, const QPen &pen, double scale);
    // Clears polyline and appends the samples from parameter t0 to t1 of every segment,
    // each point multiplied by scale and clamped to the drawable range; counter grows by
    // one per appended point. Fewer than two points give no sample.
    void sample(double scale, double t0, double t1, QVector<QPointF> &polyline, int &counter) const;

    // Three entries per point: the point, its outgoing control point, and the incoming
    // control point of the next point.
    const QVector<KwVector> &nodes() const { return m_nodes; }
    int count() const { return m_count; }
    const QVector<QPointF> &polyline() const { return m_polyline; }
    int polylineCount() const { return m_polylineCount; }

private:
    QVector<KwVector> m_nodes;
    int m_count = 0;
    QVector<QPointF> m_polyline;
    int m_polylineCount = 0;
};
