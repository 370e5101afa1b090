/*
 * Fits a parabola through three points, turns it into a polyline and measures against that
 * polyline, not the curve. solve() sets the points, coefficients and samples. distance() walks the
 * sample segments and leaves the best index in a mutable member, which nearestPoint() turns into a
 * position, so even const calls change state. The special points come from the coefficients and
 * the end points and need no samples.
 */
#include "figures/gad/gadparabola.h"

#include "figures/gad/gadline.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/kwfigureslog.h"


#include <cmath>
#include <utility>

namespace {
enum ParabolaKind { PointKind = 23, TurningPointKind = 39 };
}

void GADParabola::solve(const KwVector &p1, const KwVector &p2, const KwVector &p3)
{
    m_left = p1;
    m_middle = p2;
    m_right = p3;
    auto order = [](KwVector &first, KwVector &second) {
        if (first.x > second.x)
            std::swap(first, second);
    };
    // The first two calls move the largest x to m_right and the last one orders the other two: x =
    // 5, 3, 1 becomes 3, 5, 1, then 3, 1, 5, then 1, 3, 5.
    order(m_left, m_middle);
    order(m_middle, m_right);
    order(m_left, m_right);
    order(m_left, m_middle);
    const double xl = m_left.x, yl = m_left.y;
    const double xm = m_middle.x, ym = m_middle.y;
    const double xr = m_right.x, yr = m_right.y;
    // Equals -(xm - xl)(xr - xm)(xr - xl), so it is zero when two x values agree. For (0,1),
    // (1,2), (2,5) it is -2, which gives a = 1, b = 0, c = 1.
    const double g = (xm * xm - xl * xl) * (xr - xm) - (xr * xr - xm * xm) * (xm - xl);
    if (g == 0.0 || !std::isfinite(g))
        return;
    const double a = ((ym - yl) * (xr - xm) - (yr - ym) * (xm - xl)) / g;
    const double b = (ym - yl - (xm * xm - xl * xl) * a) / (xm - xl);
    const double c = yr - xr * xr * a - b * xr;
    // The results are still locals here, so a failed solve leaves the old coefficients and samples
    // matching each other.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return;
    m_a = a;
    m_b = b;
    m_c = c;
    qCDebug(kwFiguresLog) << "parabola solve" << m_a << m_b << m_c;
    m_samples.clear();
    const double step = (xr - xl) / m_sampleCount;
    // Adding up the step gathers rounding, so the loop stops short of xr and the right end is
    // appended exactly. From 0 to 200 the step is 2: 100 samples from 0 to 198, then 200.
    for (double x = xl; x < xr; x += step)
        m_samples.append(QPointF(x, m_a * x * x + m_b * x + m_c));
    m_samples.append(QPointF(xr, m_a * xr * xr + m_b * xr + m_c));
}

int GADParabola::scaledSamples(QList<QPointF> &out, double scale, bool clear) const
{
    if (clear)
        out.clear();
    const double s = scale != 0.0 ? scale : 1.0;
    for (const QPointF &p : m_samples)
        out.append(QPointF(p.x() / s, p.y() / s));
    return m_samples.size();
}

double GADParabola::distance(const KwVector &p) const
{
    // Cleared first, so that a search without a hit makes the next nearestPoint() return the
    // no-point marker.
    m_nearestSegment = -1;
    double best = 1e8;
    if (!isNoPoint(p)) {
        for (int i = 0; i + 1 < m_samples.size(); ++i) {
            GADLine segment(KwVector(m_samples.at(i)), KwVector(m_samples.at(i + 1)));
            segment.setNumber(i);
            double d = segment.distance(p);
            const double length = vectorDistance(segment.start(), segment.end());
            // The band test: a segment drops out when either end is farther from p than the
            // segment's length plus d. With length 10 and d = 0, an end 12 away rules it out.
            if (d == emptyValue || vectorDistance(p, segment.start()) > length + d
                || vectorDistance(p, segment.end()) > length + d)
                d = emptyValue;
            if (d < best) {
                best = d;
                m_nearestSegment = i;
            }
        }
    }
    qCDebug(kwFiguresLog) << "GADParabola Distance" << best;
    return best;
}

KwVector GADParabola::nearestPoint(const KwVector &p, KwParameter &parameter, int) const
{
    const int i = m_nearestSegment;
    // The index dates from an earlier distance() call, so it is checked against the samples as
    // they are now.
    if (i < 0 || i + 1 >= m_samples.size() || isNoPoint(p))
        return noPoint();
    const GADLine segment(KwVector(m_samples.at(i)), KwVector(m_samples.at(i + 1)));
    const KwVector foot = segment.nearestPoint(p, parameter, 1);
    // The foot on the segment's line, clamped to the segment like its position.
    const KwVector onSegment = segment.pointAtParameter(parameter);
    parameter.setRef(i);
    return isNoPoint(foot) ? foot : onSegment;
}

bool GADParabola::isEmpty() const
{
    // Three points on y = 0 solve to the same zeros as a curve that was never solved, so both
    // count as empty.
    return m_a == 0.0 && m_b == 0.0 && m_c == 0.0;
}

void GADParabola::specialPoints(GADAttractedPointArray &points, int) const
{
    auto append = [&points](int kind, const KwVector &p) {
        GADAttractedPoint point(p);
        point.setKind(kind);
        point.copyKindEntry(kind);
        point.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
        points.append(point);
    };
    // With a = 0 the curve is straight and has no turning point. Both entries then stay no-point
    // markers but are still appended, so the list gains four entries either way.
    KwVector turning = noPoint();
    KwVector second = noPoint();
    if (m_a != 0.0) {
        const double x0 = m_b / (-2.0 * m_a);
        turning = KwVector(x0, m_a * x0 * x0 + m_b * x0 + m_c);
        second = KwVector(x0, (m_b * m_b + 1.0) / (4.0 * m_a) - m_c);
    }
    append(TurningPointKind, turning);
    append(PointKind, second);
    append(PointKind, m_left);
    append(PointKind, m_right);
}

KwVector GADParabola::pointAtParameter(KwParameter parameter) const
{
    const int r = parameter.ref();
    // A ref names the start of an interval, so with 100 intervals 0 to 99 are accepted; any other
    // gives the origin.
    if (r >= 0 && r < m_sampleCount && r < m_samples.size())
        return KwVector(m_samples.at(r));
    return KwVector(0, 0);
}

void GADParabola::copyValues(const GADParabola &other)
{
    m_left = other.m_left;
    m_right = other.m_right;
    m_middle = other.m_middle;
    m_a = other.m_a;
    m_b = other.m_b;
    m_c = other.m_c;
}
