/*
 * Turns a run of points into a smooth polyline and paints it. The points go into a flat node list
 * with room for two control points each, which are then placed along the local tangent; sampling
 * reads the list four entries at a time as cubic segments. Control points must be computed after
 * the last point is added and before sampling, because sampling uses whatever the list holds.
 */
#include "foundation/curves/kwsmoothcurve.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>

namespace {
// Control points sit at this fraction of the mean projected chord length.
constexpr double controlFraction = 0.35;
// Parameter step of a segment of ordinary size (40 samples from 0 to 1).
constexpr double normalStep = 0.02501;
// Longer segments are sampled about this many units apart.
constexpr double sampleSpacing = 200.0;
// At most 100000 samples per segment: a segment long enough to need more lies almost
// wholly beyond the clamp range and would otherwise take gigabytes.
constexpr double smallestStep = 0.00001;
// Painters overflow far beyond the screen; samples are kept inside this range.
constexpr double clampLimit = 300050.0;

// Horner evaluation of a t^3 + b t^2 + c t + a0; a0 is the segment's start point, not a cubic
// coefficient.
KwVector bezierPoint(const KwVector &a0, const KwVector &a, const KwVector &b, const KwVector &c,
                     double t)
{
    return KwVector(((a.x * t + b.x) * t + c.x) * t + a0.x, ((a.y * t + b.y) * t + c.y) * t + a0.y);
}

QPointF scaledClamped(const KwVector &p, double scale)
{
    return QPointF(std::clamp(p.x * scale, -clampLimit, clampLimit),
                   std::clamp(p.y * scale, -clampLimit, clampLimit));
}
}

// Appends to points already held, keeping three nodes per counted point; the two blank entries are
// filled by computeControlPoints.
void KwSmoothCurve::setPoints(const QVector<KwVector> &points)
{
    m_nodes.reserve(m_nodes.size() + 3 * points.size());
    for (const KwVector &p : points) {
        m_nodes.append(p);
        m_nodes.append(KwVector());
        m_nodes.append(KwVector());
        ++m_count;
    }
}

void KwSmoothCurve::computeControlPoints()
{
    const int n = m_count;
    for (int i = 0; i < n; ++i) {
        const KwVector &p = m_nodes[3 * i];
        // An end point has one neighbour, so its single chord serves as both directions and its
        // control point lies on that chord.
        KwVector in;
        KwVector out;
        if (i == 0) {
            in = n > 1 ? m_nodes[3] - p : KwVector();
            out = in;
        } else if (i == n - 1) {
            in = p - m_nodes[3 * (i - 1)];
            out = in;
        } else {
            in = p - m_nodes[3 * (i - 1)];
            out = m_nodes[3 * (i + 1)] - p;
        }
        KwVector t = in + out;
        t.normalize();
        const double a = t.dot(in);
        const double b = t.dot(out);
        if ((a < 0 && b > 0) || (a > 0 && b < 0))
            t = t * -1.0;
        const double m = (std::abs(a) + std::abs(b)) / 2;
        // With both chords (100, 0) the mean projection is 100, so the control points lie 35 units
        // before and after p.
        const KwVector c = t * (controlFraction * m);
        if (i > 0)
            m_nodes[3 * i - 1] = p - c;
        m_nodes[3 * i + 1] = p + c;
    }
}

void KwSmoothCurve::sample(double scale, double t0, double t1, QVector<QPointF> &polyline,
                           int &counter) const
{
    polyline.clear();
    if (m_count < 2)
        return;
    KwVector a0, a, b, c;
    for (int i = 0; i + 1 < m_count; ++i) {
        a0 = m_nodes[3 * i];
        const KwVector &a1 = m_nodes[3 * i + 1];
        const KwVector &a2 = m_nodes[3 * i + 2];
        const KwVector &a3 = m_nodes[3 * i + 3];
        // Converts the Bezier points to power form; at t = 1 the terms add up to a3.
        c = (a1 - a0) * 3.0;
        b = (a2 - a1) * 3.0 - c;
        a = a3 - a0 - c - b;

        const double l1 = (a3 - a0).length();
        const double l2 = (a2 - a1).length();
        double step = normalStep;
        // Lengths are taken before scaling. A segment of length 20000 gets step 0.01, while
        // coincident points divide by zero to infinity and keep the normal step.
        if (!std::isnan(l1))
            step = std::min(normalStep, sampleSpacing / std::max(l1, l2));
        if (std::isnan(step) || std::abs(step) <= 0.00000001)
            step = normalStep;
        step = std::max(step, smallestStep);
        if (t0 > t1)
            step = -step;

        // t1 itself is left out, so with t from 0 to 1 a joint is not sampled twice: the next
        // segment starts there.
        for (double t = t0; step > 0 ? t < t1 : t > t1; t += step) {
            polyline.append(scaledClamped(bezierPoint(a0, a, b, c, t), scale));
            ++counter;
        }
    }
    // Closes the curve exactly at t1 with the last segment's coefficients, which is why they are
    // declared outside the loop.
    polyline.append(scaledClamped(bezierPoint(a0, a, b, c, t1), scale));
    ++counter;
}

void KwSmoothCurve::draw(QPainter *painter, const QPen &pen, double scale)
{
    // sample only adds to the counter, so it must be reset for each drawing.
    m_polylineCount = 0;
    sample(scale, 0.0, 1.0, m_polyline, m_polylineCount);
    if (!painter || m_polyline.size() < 2)
        return;
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(m_polyline.constData(), m_polyline.size());
}
