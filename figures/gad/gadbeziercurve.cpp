/*
 * Builds a smooth curve of cubic segments through knots and answers drawing, measuring,
 * nearest-point and intersection questions about it. The points lie in one array with knot j at
 * index 3j and two handles between neighbouring knots. Either knots are added and the handles
 * computed once, or one segment is set directly; most queries give a neutral answer before that.
 * Drawing goes through a cached list of samples, while measuring and intersecting work on the
 * cubics themselves. Positions along the whole curve run from 0 to 1 and are shared by
 * nearestPoint and pointAtParameter.
 */
#include "figures/gad/gadbeziercurve.h"

#include "figures/gad/gadcircle.h"
#include "figures/gad/gadintersections.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/kwfigureslog.h"

#include <QtCore/QPoint>
#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
// Sampled coordinates never leave this range, whatever the curve holds.
constexpr double sampleBound = 300050.0;
constexpr double rootTolerance = 1e-8;

QPointF boundedPoint(const KwVector &p, double scale)
{
    return QPointF(std::clamp(p.x * scale, -sampleBound, sampleBound),
                   std::clamp(p.y * scale, -sampleBound, sampleBound));
}

// A root snapped to the ends of 0..1, or false when it lies outside.
bool acceptRoot(double &t)
{
    // Rounding in the solver can push a crossing at a knot just outside the segment, so a root of
    // 1.000000005 counts as 1 exactly, while 1.001 is refused by the range test.
    if (std::fabs(t) <= rootTolerance)
        t = 0.0;
    else if (std::fabs(t - 1.0) <= rootTolerance)
        t = 1.0;
    return t >= 0.0 && t <= 1.0;
}

// Where a segment passes straight above or below q (x-crossings) or level with it
// (y-crossings): the nearest such point and its distance.
struct Crossings
{
    double distance = GADBezierCurve::farAway;
    KwVector point;
    double t = 0.0;
    bool found = false;
    // Holds each accepted crossing with its t, since nearestPoint compares them one by one while
    // distance needs only the nearest.
    QVector<std::pair<double, KwVector>> all;
};

Crossings crossingsOf(const GADBezierCurve &curve, int h, const KwVector &q, bool alongX)
{
    KwVector a, b, c;
    curve.segmentCoefficients(h, a, b, c);
    const KwVector &p0 = curve.controlPolygon().at(h);
    double roots[3];
    // Shifting the constant term by q turns "the curve's x equals q.x" into a root search, so the
    // points found share q's x and differ from it only in y; the other branch does the same with
    // the coordinates exchanged.
    const int n = alongX ? solveCubic(p0.x - q.x, c.x, b.x, a.x, roots)
                         : solveCubic(p0.y - q.y, c.y, b.y, a.y, roots);
    Crossings result;
    for (int i = 0; i < n; ++i) {
        double t = roots[i];
        if (!std::isfinite(t) || !acceptRoot(t))
            continue;
        const KwVector p = curve.segmentPoint(h, t);
        result.all.append({t, p});
        const double d = vectorDistance(p, q);
        if (d < result.distance) {
            result.distance = d;
            result.point = p;
            result.t = t;
        }
        result.found = true;
    }
    return result;
}

// Distance from q to the chord between an x-crossing and a y-crossing: the altitude of
// the right triangle they make with q.
double altitude(double hx, double hy)
{
    // Crossings 3 and 4 away make a hypotenuse of 5 and an altitude of 3 * 4 / 5 = 2.4. When q
    // lies on both crossings the hypotenuse is 0 and the division is skipped.
    const double hyp = std::sqrt(hx * hx + hy * hy);
    return hyp > 0.0 ? hx * hy / hyp : 0.0;
}

// The tangent at point n of a curve, from n to the point 0.0001 further on; extended to
// 60000 either way when asked. Empty when the curve does not move there.
GADLine tangentAt(const GADBase &curve, const KwVector &n, double position, bool extended)
{
    KwParameter next(position + 0.0001);
    GADLine tangent(n, curve.pointAtParameter(next));
    if (tangent.isDegenerate())
        return GADLine();
    return extended ? tangent.extendedLineThrough(n) : tangent;
}
}

// Solves c0 + c1 t + c2 t² + c3 t³ = 0 for real t, writes the roots and returns how many there
// are. They are not sorted and not limited to 0..1, so callers filter them. The tests for zero
// leading coefficients are exact, since a straight or evenly spaced segment loses its higher terms
// and the cubic formula would divide by zero.
int solveCubic(double c0, double c1, double c2, double c3, double roots[3])
{
    const double a = c3, b = c2, c = c1, d = c0;
    if (a == 0.0 && b == 0.0) {
        if (c == 0.0)
            return 0;
        roots[0] = -d / c;
        return 1;
    }
    if (a == 0.0) {
        // Halved form of the quadratic formula: 2 - 3t + t² gives h = -1.5 and disc = 0.25, hence
        // the roots 1 and 2, smaller one first.
        const double h = c * 0.5 / b;
        const double disc = h * h - d / b;
        if (disc < 0.0)
            return 0;
        roots[0] = -h - std::sqrt(disc);
        roots[1] = std::sqrt(disc) - h;
        return 2;
    }
    // Substituting t = y - B removes the squared term and leaves y³ + 3Qy - 2R = 0; the sign of
    // delta then tells three real roots from one. For t³ - t, B and R are 0, Q is -1/3 and delta
    // is -1/27, and the cosine branch yields 1, -1 and 0 in that order.
    const double B = b / (3.0 * a);
    const double Q = c / (3.0 * a) - B * B;
    const double R = -B * B * B + (c * B - d) / (2.0 * a);
    const double delta = R * R + Q * Q * Q;
    int n = 0;
    if (delta < 0.0) {
        // Three real roots, in the order the crossings take them; the angle steps use pi
        // rounded to 3.1415927.
        const double piApprox = 3.1415927;
        const double g = std::pow(-Q * Q * Q, 1.0 / 6.0);
        const double theta = std::acos(std::clamp(R / std::sqrt(-Q * Q * Q), -1.0, 1.0));
        for (int j = 0; j <= 4; j += 2)
            roots[n++] = 2.0 * g * std::cos((theta + j * piApprox) / 3.0) - B;
    } else {
        const double s = std::sqrt(delta);
        auto signedCubeRoot = [](double x) { return (x > 0.0 ? 1.0 : -1.0) * std::cbrt(std::fabs(x)); };
        roots[n++] = signedCubeRoot(R - s) + signedCubeRoot(R + s) - B;
    }
    // One Newton step per root removes most of the error left by the rounded pi and the cube
    // roots. A root with zero slope stays as it is, because the step would divide by zero.
    for (int i = 0; i < n; ++i) {
        double &r = roots[i];
        const double slope = (3.0 * a * r + 2.0 * b) * r + c;
        if (slope != 0.0)
            r -= (((a * r + b) * r + c) * r + d) / slope;
    }
    return n;
}

// Reserves three slots per knot: the knot, its outgoing handle and the incoming handle of the next
// knot, the last two as zeros until computeControlPoints fills them. Once the handles are computed
// further knots are ignored until clear.
void GADBezierCurve::addPoint(const KwVector &knot)
{
    if (m_computed)
        return;
    m_points.append(knot);
    m_points.append(KwVector(0, 0));
    m_points.append(KwVector(0, 0));
    ++m_knotCount;
}

// Derives the handles from the neighbouring knots so that the curve passes each inner knot without
// a kink; factor scales the handle length. Call it once after the last addPoint: a second closed
// call would append the closing points again.
void GADBezierCurve::computeControlPoints(bool closed, double factor)
{
    if (closed && !m_points.isEmpty()) {
        // Closing repeats the first knot at the end and adds three more points as room for its
        // handles: 3 knots with 9 points become 4 knots with 13 points.
        const KwVector first = m_points.first();
        for (int i = 0; i < 4; ++i)
            m_points.append(first);
        ++m_knotCount;
    }
    const int n = m_knotCount;
    auto knot = [this](int j) { return m_points.at(3 * j); };
    for (int i = 0; i < n; ++i) {
        KwVector va, vb;
        if (closed) {
            // The last knot of a closed curve is the first one repeated, so the neighbour before
            // knot 0 is n - 2 and the one after the last is 1; taking n - 1 or 0 would give a step
            // of zero length.
            const int prev = i == 0 ? n - 2 : i - 1;
            const int next = i + 1 == n ? 1 : i + 1;
            if (prev < 0 || next >= n)
                continue;
            va = knot(i) - knot(prev);
            vb = knot(next) - knot(i);
        } else if (i == 0) {
            // The modulo makes a single knot its own neighbour instead of reading past the array.
            va = vb = knot(1 % n) - knot(0);
        } else if (i == n - 1) {
            va = vb = knot(i) - knot(i - 1);
        } else {
            va = knot(i) - knot(i - 1);
            vb = knot(i + 1) - knot(i);
        }
        // The tangent follows the sum of the steps into and out of the knot, and the handle is as
        // long as the mean of their projections on it times factor. For knots at x = 0, 10 and 20
        // and a factor of 0.3 the middle knot has both projections 10 and h = 3, so its handles
        // lie at 7 and 13.
        KwVector u = va + vb;
        u.normalize();
        const double d1 = u.dot(va);
        const double d2 = u.dot(vb);
        // Opposite signs mean that the path doubles back at this knot; the tangent is then
        // reversed. With steps of 10 and -4 on one line, u changes from (1, 0) to (-1, 0).
        if ((d1 < 0.0 && d2 > 0.0) || (d1 > 0.0 && d2 < 0.0))
            u = u * -1.0;
        const KwVector h = u * ((std::fabs(d1) + std::fabs(d2)) * 0.5 * factor);
        // Handles sit at equal distances on both sides of the knot, which keeps the tangent
        // continuous. Knot 0 has no slot before it.
        if (i > 0)
            m_points[3 * i - 1] = knot(i) - h;
        m_points[3 * i + 1] = knot(i) + h;
    }
    m_closed = closed && n > 0;
    m_computed = true;
    m_samplesValid = false;
    m_startDirection = m_points.size() >= 2 ? m_points.at(0) - m_points.at(1) : KwVector(0, 0);
    m_endDirection = endTangent();
}

// Makes the curve one computed cubic segment. The arguments name both ends first, while the array
// needs the handles between them.
void GADBezierCurve::setControlPolygon(const KwVector &start, const KwVector &end,
                                       const KwVector &control1, const KwVector &control2)
{
    m_points.clear();
    m_points << start << control1 << control2 << end;
    m_knotCount = 2;
    m_sampleCount = 0;
    m_computed = true;
    m_samplesValid = false;
    m_startDirection = start - control1;
    m_endDirection = endTangent();
}

// Goes from the last handle (index 3k - 4) to the last knot (3k - 3) and so points out of the
// curve, as the start direction does at the other end. Fewer than two knots give a zero vector.
KwVector GADBezierCurve::endTangent() const
{
    const int k = m_knotCount;
    if (k > 1 && 3 * k - 3 < m_points.size())
        return m_points.at(3 * k - 3) - m_points.at(3 * k - 4);
    return KwVector(0, 0);
}

void GADBezierCurve::clear()
{
    m_knotCount = 0;
    m_sampleCount = 0;
    m_points.clear();
    m_samples.clear();
    m_computed = false;
    m_samplesValid = false;
}

GADBezierCurve &GADBezierCurve::copyFrom(const GADBezierCurve &other)
{
    m_knotCount = other.m_knotCount;
    m_computed = other.m_computed;
    m_samplesValid = other.m_samplesValid;
    m_startDirection = other.m_startDirection;
    m_endDirection = other.m_endDirection;
    m_fractionDirection = other.m_fractionDirection;
    m_points = other.m_points;
    return *this;
}

// An index outside the array is ignored. A change drops the cached samples, so the next drawing
// call sees the moved point.
void GADBezierCurve::setControlPoint(int index, const KwVector &p)
{
    if (index >= 0 && index < m_points.size()) {
        m_points[index] = p;
        m_samplesValid = false;
    }
}

// The trailing handle slots form no segment: 3 open knots have 9 points and (9 - 2) / 3 = 2
// segments, and the same knots closed have 13 points and 11 / 3 = 3.
int GADBezierCurve::drawingSegmentCount() const
{
    const int e = m_points.size();
    if (e == 4)
        return 1;
    return e > 4 ? (e - 4 + 2) / 3 : 0;
}

int GADBezierCurve::measuringSegmentCount() const
{
    const int e = m_points.size();
    return e > 3 ? (e - 3 + 2) / 3 : 0;
}

// Turns the four points from index h on into polynomial form, so that a point is ((a t + b) t + c)
// t + p0; at t = 1 the three vectors add up to p3 - p0. The caller must make sure that index h + 3
// exists.
void GADBezierCurve::segmentCoefficients(int h, KwVector &a, KwVector &b, KwVector &c) const
{
    const KwVector &p0 = m_points.at(h);
    const KwVector &p1 = m_points.at(h + 1);
    const KwVector &p2 = m_points.at(h + 2);
    const KwVector &p3 = m_points.at(h + 3);
    c = (p1 - p0) * 3.0;
    b = (p2 - p1) * 3.0 - c;
    a = p3 - p0 - c - b;
}

KwVector GADBezierCurve::segmentPoint(int h, double t) const
{
    KwVector a, b, c;
    segmentCoefficients(h, a, b, c);
    return ((a * t + b) * t + c) * t + m_points.at(h);
}

void GADBezierCurve::sample(double scale, double t0, double t1, QVector<QPointF> &list,
                            int &count) const
{
    list.clear();
    const int segments = drawingSegmentCount();
    for (int s = 0; s < segments; ++s) {
        const int h = 3 * s;
        const double span = std::max(vectorDistance(m_points.at(h + 3), m_points.at(h)),
                                     vectorDistance(m_points.at(h + 2), m_points.at(h + 1)));
        // Long segments are sampled more finely, aiming at about 200 units between samples: a span
        // of 20000 gives a step of 0.01. Short ones use 0.02501, which makes 40 samples for 0..1.
        double step = span > 0.0 ? std::min(0.02501, 200.0 / span) : 0.02501;
        if (std::fabs(step) <= 1e-8)
            step = 0.02501;
        if (t0 > t1)
            step = -step;
        // The end t1 is left out because the next segment starts on the same knot; the last point
        // is added after the loop.
        for (double t = t0; step > 0 ? t < t1 : t > t1; t += step) {
            list.append(boundedPoint(segmentPoint(h, t), scale));
            ++count;
        }
    }
    // Repeating the first sample exactly closes the outline without a gap from rounding.
    if (m_closed && !list.isEmpty()) {
        list.append(list.first());
        ++count;
    } else if (segments > 0) {
        // A curve without a segment (a single knot) samples nothing.
        list.append(boundedPoint(segmentPoint(3 * (segments - 1), t1), scale));
        ++count;
    }
}

void GADBezierCurve::sampleWhenNeeded(double scale)
{
    // The scale matters only when samples are built. While they are valid they are reused as they
    // stand, whatever scale is passed.
    if (!m_computed || m_samplesValid)
        return;
    m_sampleCount = 0;
    sample(scale, 0.0, 1.0, m_samples, m_sampleCount);
    m_samplesValid = true;
}

void GADBezierCurve::stroke(QPainter *painter, const QPen &pen, double scale)
{
    sampleWhenNeeded(scale);
    strokeSamples(painter, pen);
}

void GADBezierCurve::strokeSamples(QPainter *painter, const QPen &pen) const
{
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Count and list are kept separately, so the smaller of the two bounds what the painter reads.
    const int n = std::min(m_sampleCount, int(m_samples.size()));
    if (n > 0)
        painter->drawPolyline(m_samples.constData(), n);
}

void GADBezierCurve::fill(QPainter *painter, const QBrush &brush, double scale)
{
    sampleWhenNeeded(scale);
    fillSamples(painter, brush);
}

void GADBezierCurve::fillSamples(QPainter *painter, const QBrush &brush) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    const int n = std::min(m_sampleCount, int(m_samples.size()));
    if (n > 0)
        painter->drawPolygon(m_samples.constData(), n, Qt::OddEvenFill);
}

void GADBezierCurve::appendToPath(QPainterPath &path, double scale)
{
    sampleWhenNeeded(scale);
    const int n = std::min(m_sampleCount, int(m_samples.size()));
    if (m_samples.isEmpty() || n <= 0)
        return;
    path.moveTo(m_samples.at(0));
    for (int i = 1; i < n; ++i)
        path.lineTo(m_samples.at(i));
}

void GADBezierCurve::rebuildSamples(QPainterPath &path, double scale)
{
    // Here scale divides the coordinates: 4 samples the curve at 0.25, and 0 counts as 1.
    sampleWhenNeeded(scale != 0.0 ? 1.0 / scale : 1.0);
    path = QPainterPath();
    const int n = std::min(m_sampleCount, int(m_samples.size()));
    if (m_samples.isEmpty() || n <= 0)
        return;
    path.moveTo(m_samples.at(0));
    for (int i = 0; i < n; ++i)
        path.lineTo(m_samples.at(i));
}

void GADBezierCurve::buildPaths(QPainterPath &left, QPainterPath &right, double offset) const
{
    left = QPainterPath();
    right = QPainterPath();
    // Works on the samples already in the cache and builds none itself, so the curve must have
    // been sampled before.
    const int n = std::min(m_sampleCount, int(m_samples.size()));
    if (n < 2)
        return;
    for (int r = 0; r + 1 < n; ++r) {
        const QPointF d = m_samples.at(r + 1) - m_samples.at(r);
        const double len = std::hypot(d.x(), d.y());
        // Turns the chord by 90 degrees and stretches it to offset: a chord of (3, 4) with offset
        // 10 gives (-8, 6). Coinciding samples have no direction and get no offset.
        const QPointF normal = len > 0.0 ? QPointF(-d.y(), d.x()) * (offset / len) : QPointF(0, 0);
        if (r == 0) {
            left.moveTo(m_samples.at(r) + normal);
            right.moveTo(m_samples.at(r) - normal);
        } else {
            left.lineTo(m_samples.at(r) + normal);
            right.lineTo(m_samples.at(r) - normal);
        }
    }
}

template <typename PointType>
void GADBezierCurve::addArcPointsImpl(PointType *points, double t0, double t1, int &count,
                                      int room) const
{
    // Steps by 0.01 of the whole curve's position, downwards when t0 is the larger, and then
    // writes t1 itself so the end is exact. Writing goes on at the caller's count, so several arcs
    // can share one array, and points beyond room are dropped.
    const double step = t0 > t1 ? -0.01 : 0.01;
    auto write = [&](double p) {
        const KwVector q = pointAtParameter(KwParameter(p));
        if (count < room) {
            points[count] = PointType(int(q.x), int(q.y));
            ++count;
        }
    };
    for (double p = t0; step > 0 ? p < t1 : p > t1; p += step)
        write(p);
    write(t1);
}

void GADBezierCurve::addArcPoints(QPoint *points, double t0, double t1, int &count, int room) const
{
    addArcPointsImpl(points, t0, t1, count, room);
}

void GADBezierCurve::addArcPointsF(QPointF *points, double t0, double t1, int &count, int room) const
{
    addArcPointsImpl(points, t0, t1, count, room);
}

KwVector GADBezierCurve::pointAtParameter(KwParameter parameter) const
{
    const int e = m_points.size();
    // The position is spread over a third of the point count; the whole part of v picks the
    // segment and the rest is its t. With 3 open knots (9 points), position 0.5 gives v = 1.5, so
    // index 3 and t = 0.5: the middle of the second segment.
    const double v = std::floor(e / 3) * parameter.d1();
    if (!std::isfinite(v))
        return KwVector(0, 0);
    const double i = std::floor(v);
    const double f = 3.0 * i;
    if (f >= 0.0 && f < e - 3)
        return segmentPoint(int(f), v - i);
    if (e == f + 3.0 && f >= 0.0)
        return m_points.at(int(f));
    if (v == 1.0 && e > 3)
        return m_points.at(3);
    // Position 1 is the end of the curve: its last knot. The padding that addPoint and
    // a closed computation leave after that knot would otherwise put position 1 past
    // the end and answer the origin.
    const int last = 3 * (m_knotCount - 1);
    if (v == std::floor(e / 3) && e > 3 && last >= 0 && last < e)
        return m_points.at(last);
    return KwVector(0, 0);
}

// Repeats the index tests of pointAtParameter and is true exactly where that method finds a point
// rather than falling back on the origin. The two must be changed together.
bool GADBezierCurve::isOnCurve(double position) const
{
    const int e = m_points.size();
    const double v = std::floor(e / 3) * position;
    if (!std::isfinite(v))
        return false;
    const double f = 3.0 * std::floor(v);
    return (f >= 0.0 && f < e - 3) || (f >= 0.0 && e == f + 3.0) || (v == 1.0 && e > 3)
        || (v == std::floor(e / 3) && e > 3 && m_knotCount > 0 && 3 * (m_knotCount - 1) < e);
}

int GADBezierCurve::segmentAtParameter(KwParameter parameter) const
{
    const int e = m_points.size();
    const double i = std::floor(std::floor(e / 3) * parameter.d1());
    if (!std::isfinite(i) || i < 0.0 || i >= e - 3)
        return -1;
    return int(i);
}

double GADBezierCurve::length() const
{
    if (!m_computed)
        return 0.0;
    double total = 0.0;
    const int segments = measuringSegmentCount();
    for (int s = 0; s < segments; ++s) {
        KwVector previous = m_points.at(3 * s);
        // Adds up 300 chords per segment, so the result is at most the true length and close to it
        // for ordinary segments.
        for (int k = 1; k <= 300; ++k) {
            const KwVector p = segmentPoint(3 * s, k / 300.0);
            total += vectorDistance(p, previous);
            previous = p;
        }
    }
    return total;
}

KwVector GADBezierCurve::pointAtFraction(double fraction, double scale)
{
    return pointAtFraction(fraction, scale, &m_fractionDirection);
}

KwVector GADBezierCurve::pointAtFraction(double fraction, double scale, KwVector *direction) const
{
    // The target is measured with the fine chords of length, while the walk below uses 30 per
    // segment and returns the end of the chord on which the target is reached. The direction is
    // that chord, not normalized and not divided by scale.
    const double target = fraction * length();
    if (!m_computed)
        return KwVector(0, 0);
    const double divisor = scale != 0.0 ? scale : 1.0;
    double walked = 0.0;
    const int segments = measuringSegmentCount();
    KwVector chordStart, chordEnd;
    bool any = false;
    for (int s = 0; s < segments; ++s) {
        KwVector previous = m_points.at(3 * s);
        for (int k = 1; k <= 30; ++k) {
            const KwVector p = segmentPoint(3 * s, k / 30.0);
            walked += vectorDistance(p, previous);
            chordStart = previous;
            chordEnd = p;
            any = true;
            if (walked >= target) {
                *direction = p - previous;
                return KwVector(p.x / divisor, p.y / divisor);
            }
            previous = p;
        }
    }
    // The 30-chord walk is a little shorter than the 300-chord length: a fraction at or
    // near 1 ends at the curve's end.
    if (!any)
        return KwVector(0, 0);
    *direction = chordEnd - chordStart;
    return KwVector(chordEnd.x / divisor, chordEnd.y / divisor);
}

// Takes the smallest of several candidates instead of solving for the true nearest point: the
// knots, the crossings straight above, below or level with q, and the altitude on the chord
// between the two nearest crossings, which treats the curve there as straight.
double GADBezierCurve::distance(const KwVector &q) const
{
    if (!m_computed || isNoPoint(q))
        return farAway;
    const int segments = drawingSegmentCount();
    if (segments == 0)
        return farAway;
    double r = farAway;
    for (int s = 0; s < segments; ++s) {
        const int h = 3 * s;
        r = std::min(r, vectorDistance(m_points.at(h), q));
        const Crossings xs = crossingsOf(*this, h, q, true);
        const Crossings ys = crossingsOf(*this, h, q, false);
        r = std::min(r, std::min(xs.distance, ys.distance));
        // Only with both kinds: a missing kind would stand in with the far-away value.
        if (xs.found && ys.found)
            r = std::min(r, altitude(xs.distance, ys.distance));
    }
    r = std::min(r, vectorDistance(m_points.at(3 * segments), q));
    return r;
}

bool GADBezierCurve::isNear(const KwVector &p, double tolerance) const
{
    // Strict, unlike the base: a point exactly at the tolerance is not near.
    return tolerance > distance(p);
}

// Tries the same candidates as distance but remembers the segment and t of the best one, so that
// the position can be reported in parameter. An uncomputed curve or a no-point q gives the origin
// and position 0.
KwVector GADBezierCurve::nearestPoint(const KwVector &q, KwParameter &parameter, int) const
{
    parameter.setRef(0);
    KwVector result(0, 0);
    double bestSegment = 0.0;
    double t = 0.0;
    const int segments = measuringSegmentCount();
    if (m_computed && segments > 0 && !isNoPoint(q)) {
        result = q;
        double best = farAway;
        for (int s = 0; s < segments; ++s) {
            const int h = 3 * s;
            const double d0 = vectorDistance(m_points.at(h), q);
            if (d0 < best) {
                best = d0;
                result = m_points.at(h);
                t = 0.0;
                bestSegment = h;
            }
            const Crossings xs = crossingsOf(*this, h, q, true);
            const Crossings ys = crossingsOf(*this, h, q, false);
            for (const Crossings *kind : {&xs, &ys}) {
                for (const auto &crossing : kind->all) {
                    const double d = vectorDistance(crossing.second, q);
                    if (d < best) {
                        best = d;
                        result = crossing.second;
                        t = crossing.first;
                        bestSegment = h;
                    }
                }
            }
            // Between the nearest crossings of both kinds: the foot of the altitude on
            // their chord, its position taken in proportion between theirs.
            if (xs.found && ys.found) {
                const double e = altitude(xs.distance, ys.distance);
                if (e < best) {
                    best = e;
                    bestSegment = h;
                    const double chord = vectorDistance(ys.point, xs.point);
                    if (chord > 0.0) {
                        // Distance from the x-crossing to the foot as a share of the chord:
                        // crossings 3 and 4 away give e = 2.4, a foot at sqrt(9 - 5.76) = 1.8 and
                        // 1.8 / 5 = 0.36. The result lies on the chord, so it only approximates a
                        // curve point.
                        const double along = std::sqrt(std::max(0.0, xs.distance * xs.distance - e * e)) / chord;
                        result = xs.point + (ys.point - xs.point) * along;
                        t = xs.t + (ys.t - xs.t) * along;
                    } else {
                        result = xs.point;
                        t = xs.t;
                    }
                }
            }
        }
        const int endIndex = 3 * segments;
        if (vectorDistance(m_points.at(endIndex), q) < best) {
            result = m_points.at(endIndex);
            t = 0.0;
            bestSegment = endIndex;
        }
    }
    // Inverse of the split in pointAtParameter: index 3 with t = 0.5 on 9 points gives (1 + 0.5) /
    // 3 = 0.5. Both have to use the same divisor, or a stored position would come back as another
    // point.
    const double perSegment = std::floor(m_points.size() / 3);
    parameter.setD1(perSegment > 0 ? (bestSegment / 3.0 + t) / perSegment : 0.0);
    parameter.setRef(0);
    qCDebug(kwFiguresLog) << "KwFigSmoothLine parameter" << parameter.d1() << parameter.d2()
                          << parameter.ref();
    return result;
}

GADBase *GADBezierCurve::clone() const
{
    auto *copy = new GADBezierCurve;
    copy->copyFrom(*this);
    return copy;
}

void GADBezierCurve::intersections(const GADBase &other, GADAttractedPointArray &points,
                                   int complexity) const
{
    if (GADIntersections::isOffered(complexity))
        GADIntersections::append(*this, other, points, false);
}

// Puts each segment's polynomial into the line equation and solves for t, writing at most room
// points in segment order. With onLineTest only points that the line itself reports as near are
// kept; without it the line counts as unbounded.
int GADBezierCurve::lineIntersections(const GADLine &line, KwVector *points, int room,
                                      bool onLineTest) const
{
    if (!m_computed || m_points.size() < 4 || room <= 0 || line.isDegenerate())
        return 0;
    // A vertical line is x = its x: the slope form cannot hold it.
    const double m = line.slope();
    // The exact comparison works because verticalSlope is a marker value assigned to such lines,
    // not a computed slope.
    const bool vertical = m == verticalSlope;
    const double c = line.intercept();
    int written = 0;
    for (int k = 0; k + 3 < m_points.size(); k += 3) {
        KwVector a, b, cc;
        segmentCoefficients(k, a, b, cc);
        const KwVector &p0 = m_points.at(k);
        double roots[3];
        const int n = vertical ? solveCubic(p0.x - line.start().x, cc.x, b.x, a.x, roots)
                               : solveCubic(c + m * p0.x - p0.y, m * cc.x - cc.y, m * b.x - b.y,
                                            m * a.x - a.y, roots);
        bool segmentWrote = false;
        for (int i = 0; i < n && written < room; ++i) {
            double t = roots[i];
            if (!std::isfinite(t) || !acceptRoot(t))
                continue;
            const KwVector p = segmentPoint(k, t);
            if (onLineTest && !line.isNearDefault(p))
                continue;
            points[written++] = p;
            segmentWrote = true;
        }
        // When a segment gave no point, an end of it that coincides with an end of the line still
        // counts as a meeting point; rounding can make the root or the near test miss such a
        // touch.
        if (!segmentWrote) {
            for (const KwVector &end : {p0, m_points.at(k + 3)}) {
                if (written < room
                    && (end.fuzzyEquals(line.start().x, line.start().y)
                        || end.fuzzyEquals(line.end().x, line.end().y)))
                    points[written++] = end;
            }
        }
    }
    return written;
}

bool crossingOnChord(const GADBezierCurve &curve, const GADLine &chord, bool onLineTest,
                     double nearTolerance, KwVector &found)
{
    // A crossing within the near test's reach (a tenth of the selection tolerance) but
    // off the chord lies far from the scanned curve, farther than two refinement rounds
    // can carry it, and every chord in reach would report it: only a crossing on the
    // chord itself is refined.
    KwVector crossings[3];
    const int n = curve.lineIntersections(chord, crossings, 3, onLineTest);
    // Grows with the chord, so a chord of 1000 units allows 0.001; the lower bound of 1e-9 keeps
    // very short chords from demanding more than rounding permits.
    const double onChord = std::max(1e-9, 1e-6 * vectorDistance(chord.start(), chord.end()));
    for (int i = 0; i < n; ++i) {
        const KwVector &p = crossings[i];
        if (p.x != emptyValue && chord.isNear(p, nearTolerance) && chord.isNear(p, onChord)) {
            found = p;
            return true;
        }
    }
    return false;
}

bool GADBezierCurve::nearestLineIntersection(const GADLine &line, const KwVector &p,
                                             bool onLineTest, KwVector &found) const
{
    // A tangent line may cross the other curve more than once; the crossing being
    // refined is the one near the estimate, not the first in segment order.
    KwVector crossings[12];
    const int n = lineIntersections(line, crossings, 12, onLineTest);
    // A negative value means that no crossing has been taken yet; found is left untouched when
    // there is none.
    double best = -1.0;
    for (int i = 0; i < n; ++i) {
        const double d = vectorDistance(crossings[i], p);
        if (best < 0.0 || d < best) {
            best = d;
            found = crossings[i];
        }
    }
    return n > 0;
}

// Scans this curve as short chords, looks for a crossing of each with the other curve and refines
// it by tangents. The results are points of this curve in order of position, so exchanging the two
// curves can change order and last digits.
int GADBezierCurve::curveIntersections(const GADBezierCurve &other, KwVector *points,
                                       int room) const
{
    if (!m_computed)
        return 0;
    // Chords of 0.005, the last ending at 1 exactly.
    const int chords = 200;
    const double nearTolerance = GADSettings::selectTolerance() / 10.0;
    int written = 0;
    for (int k = 0; k < chords && written < room; ++k) {
        const double t0 = double(k) / chords;
        const double t1 = double(k + 1) / chords;
        // Positions past the last knot of an open curve are not on it.
        if (!isOnCurve(t0) || !isOnCurve(t1))
            continue;
        const GADLine chord(pointAtParameter(KwParameter(t0)), pointAtParameter(KwParameter(t1)));
        KwVector p;
        if (!crossingOnChord(other, chord, true, nearTolerance, p))
            continue;
        // Each round replaces this curve by its tangent nearest the estimate and moves the
        // estimate to where that tangent meets the other curve. If there is no tangent or no
        // crossing, the estimate stays as it was.
        for (int round = 0; round < 2; ++round) {
            KwParameter position;
            const KwVector n = nearestPoint(p, position, 1);
            const GADLine tangent = tangentAt(*this, n, position.d1(), true);
            KwVector crossing;
            if (!tangent.isEmpty() && other.nearestLineIntersection(tangent, p, false, crossing))
                p = crossing;
        }
        KwParameter position;
        // Projects the estimate back, since the refined crossing lies on the other curve and on a
        // tangent, not necessarily on this curve.
        const KwVector result = nearestPoint(p, position, 1);
        // Chords nearer than the near test's reach refine to the same crossing: once.
        bool seen = false;
        for (int i = 0; i < written && !seen; ++i)
            seen = vectorDistance(points[i], result) <= 0.001;
        if (!seen)
            points[written++] = result;
    }
    return written;
}
