/*
 * Models an arc of an ellipse, open or closed as a sector or segment, for hit testing, snapping,
 * sampling and conversion to Bézier segments. Its points are turned into three angles between -π
 * and π by updateAngles, and the other methods work from those angles. m_direction says whether
 * the arc is the plain interval between the start and stop angles or its complement, which crosses
 * the seam at ±π. Centre, axes and points must therefore be set before updateAngles, and
 * updateAngles must run before the angles are used, unless setAngles supplies them.
 */
#include "figures/gad/gadarc.h"

#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadintersections.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

enum ArcKind { CentreOfCurvatureKind = 27, EndOfArcKind = 28, MidOfArcKind = 29, MidOfChordKind = 30 };

bool within(double a, double b)
{
    return std::fabs(a - b) <= GADBase::tolerance;
}

// Unsigned angle from 0 to π. The clamp keeps rounding from pushing the cosine past 1, where acos
// would return NaN; a zero vector gives 0.
double angleBetween(const KwVector &v, const KwVector &w)
{
    const double lengths = v.length() * w.length();
    if (lengths == 0.0)
        return 0.0;
    return std::acos(std::clamp(v.dot(w) / lengths, -1.0, 1.0));
}

KwVector perpendicularUnit(const KwVector &v)
{
    const double len = v.length();
    return len > 0.0 ? KwVector(-v.y / len, v.x / len) : KwVector(0, 0);
}
}

GADArc::GADArc()
{
    m_type = Arc;
    m_axis = KwVector(1, 0);
}

GADArc::GADArc(const GADArc &other) : GADEllipse(other)
{
    m_type = Arc;
    *this = other;
}

// The derived angles and flags are copied along with the points, so the copy needs no
// updateAngles.
GADArc &GADArc::operator=(const GADArc &other)
{
    GADEllipse::operator=(other);
    m_startPoint = other.m_startPoint;
    m_endPoint = other.m_endPoint;
    m_throughPoint = other.m_throughPoint;
    m_direction = other.m_direction;
    m_reversedCurve = other.m_reversedCurve;
    m_thirdFlag = other.m_thirdFlag;
    m_reflex = other.m_reflex;
    m_arcKind = other.m_arcKind;
    m_startAngle = other.m_startAngle;
    m_throughAngle = other.m_throughAngle;
    m_stopAngle = other.m_stopAngle;
    return *this;
}

// Only stores the points; the angles and m_direction stay as they were until updateAngles runs.
void GADArc::setPoints(const KwVector &start, const KwVector &end, const KwVector &through)
{
    m_startPoint = start;
    m_endPoint = end;
    m_throughPoint = through;
}

// m_direction is not derived here and keeps its earlier value.
void GADArc::setAngles(double start, double through, double stop)
{
    m_startAngle = start;
    m_throughAngle = through;
    m_stopAngle = stop;
}

void GADArc::updateAngles()
{
    m_startAngle = angleOfPoint(m_startPoint);
    m_throughAngle = angleOfPoint(m_throughPoint);
    m_stopAngle = angleOfPoint(m_endPoint);
    const double lo = std::min(m_startAngle, m_stopAngle);
    const double hi = std::max(m_startAngle, m_stopAngle);
    // With start 0.5 and stop 2, a through angle of 1 gives true and a sweep of 1.5; a through
    // angle of 3 gives false and a sweep of about 4.78. The comparisons are strict, so a through
    // angle equal to just one end gives false. Three equal angles give true, which makes the sweep
    // 0 and not a full turn.
    m_direction = (lo < m_throughAngle && m_throughAngle < hi)
        || (m_throughAngle == lo && m_throughAngle == hi);
}

// theta is the ellipse's parameter, measured in the frame of its two axes. On an ellipse with
// unequal axes it differs from the direction seen from the centre.
KwVector GADArc::pointAtAngle(double theta) const
{
    return m_centre + firstAxis() * std::cos(theta) + secondAxis() * std::sin(theta);
}

KwVector GADArc::radialPoint(const KwVector &p) const
{
    return radialPointOf(p);
}

// The inverse of pointAtAngle: the projected point is written as x times the first axis plus y
// times the second, and the angle follows from x and y. Points that are not set and results that
// are not finite give 0.
double GADArc::angleOfPoint(const KwVector &p) const
{
    if (isNoPoint(p))
        return 0.0;
    const KwVector d = radialPoint(p) - m_centre;
    const KwVector u = firstAxis();
    const KwVector v = secondAxis();
    // The determinant is zero when the axes are parallel or one has no length; the small
    // substitute avoids a division by zero.
    double det = v.x * u.y - u.x * v.y;
    if (det == 0.0)
        det = 1e-7;
    double x = (d.y * v.x - d.x * v.y) / det;
    double y = (d.x * u.y - d.y * u.x) / det;
    // Rounding noise around zero is removed before the quadrant is chosen. At x = -1 a tiny
    // negative y would otherwise turn piApprox into -piApprox, the other side of the seam.
    if (std::fabs(x) <= tolerance)
        x = 0.0;
    if (std::fabs(y) <= tolerance)
        y = 0.0;
    const double alpha = within(x, -1.0) ? piApprox : within(x, 1.0) ? 0.0 : std::acos(std::clamp(x, -1.0, 1.0));
    const double beta = within(y, -1.0) ? -halfPiApprox : within(y, 1.0) ? halfPiApprox : std::asin(std::clamp(y, -1.0, 1.0));
    double angle;
    // acos covers the upper half, asin the lower right quarter and the negated acos the lower
    // left. For example, x = -0.6 and y = -0.8 give -2.214.
    if (y >= 0.0)
        angle = alpha;
    else if (x >= 0.0)
        angle = beta;
    else
        angle = -alpha;
    if (!std::isfinite(angle) || angle < -piApprox || angle > piApprox)
        return 0.0;
    return angle;
}

// The size of the sweep without a sign. Start 2 and stop -2 give 4 when m_direction is set, and 2π
// - 4, about 2.283, when it is not.
double GADArc::sweep() const
{
    const double span = std::fabs(m_stopAngle - m_startAngle);
    return m_direction ? span : twoPiApprox - span;
}

// Returns the start angle as x and the unsigned sweep as y, both in degrees, and sets m_reflex on
// the way. The sweep is rounded to hundredths before the test, so 179.998 counts as exactly 180;
// such a half turn is reflex only when its start lies beyond ±90.
KwVector GADArc::anglesInDegrees()
{
    constexpr double degrees = 57.29577951;
    double sweepDegrees = std::fabs(m_startAngle - m_stopAngle) * degrees;
    if (!m_direction)
        sweepDegrees = 360.0 - sweepDegrees;
    // std::round takes halves away from zero.
    sweepDegrees = std::round(sweepDegrees * 100.0) / 100.0;
    const double start = std::round(m_startAngle * degrees * 100.0) / 100.0;
    m_reflex = sweepDegrees > 180.0 || (sweepDegrees == 180.0 && (start < -90.0 || start > 90.0));
    return KwVector(start, sweepDegrees);
}

// Gives the share of the sweep covered between the start and theta, from 0 at the start to 1 at
// the stop. It does not check that theta lies on the arc.
double GADArc::fractionOfAngle(double theta) const
{
    const double s = m_startAngle;
    const double e = m_stopAngle;
    if (std::fabs(theta - s) <= tolerance)
        return 0.0;
    if (std::fabs(theta - e) <= tolerance)
        return 1.0;
    const double total = sweep();
    if (total == 0.0)
        return 0.0;
    // Here theta lies beyond the seam as seen from the start, so the way to it is the complement
    // of the plain difference. With s = 2, e = -2 and theta = -3 that is (2π - 5) / 2.283, about
    // 0.56.
    if (!m_direction && ((s > theta && e > theta && s > e) || (theta > s && theta > e && e > s)))
        return (twoPiApprox - std::fabs(theta - s)) / total;
    return std::fabs(theta - s) / total;
}

// Walks from start to stop for t from 0 to 1 and divides the point by scale; a scale of 0 leaves
// the point undivided.
KwVector GADArc::scaledPointAtFraction(double t, double scale) const
{
    const double s = m_startAngle;
    const double e = m_stopAngle;
    double angle;
    if (m_direction) {
        angle = s + (e - s) * t;
    } else if (e > s) {
        // The arc runs downwards from the start through -π. With s = -2, e = 2 and t = 0.75 the
        // angle is -3.712, which wraps to 2.571.
        angle = s - (2.0 * M_PI - (e - s)) * t;
        if (angle < -M_PI)
            angle += 2.0 * M_PI;
    } else {
        angle = s + (2.0 * M_PI - (s - e)) * t;
        if (angle > M_PI)
            angle -= 2.0 * M_PI;
    }
    const KwVector p = pointAtAngle(angle);
    return scale != 0.0 ? KwVector(p.x / scale, p.y / scale) : p;
}

// All three angles coincide, as they do for an arc made from a single point.
bool GADArc::isDegenerateArc() const
{
    return within(m_startAngle, m_throughAngle) && within(m_throughAngle, m_stopAngle)
        && within(m_startAngle, m_stopAngle);
}

KwVector GADArc::nearestPointOnEllipse(const KwVector &p) const
{
    KwParameter parameter;
    return GADEllipse::nearestPoint(p, parameter, 0);
}

// Tests the plain interval between the two angles, not the arc itself. theta is on the arc when
// the answer equals m_direction, because a false m_direction means the arc is the complement.
bool GADArc::angleInside(double theta) const
{
    const double lo = std::min(m_startAngle, m_stopAngle);
    const double hi = std::max(m_startAngle, m_stopAngle);
    return (lo < theta && theta < hi) || (theta == lo && theta == hi);
}

// Measures along the ray from the centre, as the gap between p and the ellipse in that direction,
// which on an ellipse with unequal axes need not be the shortest distance.
double GADArc::distance(const KwVector &p) const
{
    if (m_a == 0.0 || m_b == 0.0 || isDegenerate() || isNoPoint(p))
        return emptyValue;
    const KwVector v = p - m_centre;
    const double r = v.length();
    // polarRadius takes the cosine of the angle to the first axis; at the centre itself there is
    // no direction, and 0 stands in for the cosine.
    const double rho = polarRadius(v.length() > 0.0 ? v.dot(firstAxis()) / (r * firstAxis().length()) : 0.0);
    const double theta = angleOfPoint(p);
    // The ends are tested separately because angleInside excludes them, which would drop them from
    // an arc with m_direction set.
    if (angleInside(theta) == m_direction || within(theta, m_startAngle) || within(theta, m_stopAngle))
        return std::fabs(r - rho);
    const KwVector start = pointAtAngle(m_startAngle);
    const KwVector stop = pointAtAngle(m_stopAngle);
    // Beyond the arc's angles only the closing lines can be near: two radii for a sector, the
    // chord for a segment.
    switch (m_arcKind) {
    case Open:
        return 100000.0;
    case Sector:
        return std::min(GADLine(m_centre, start).distance(p), GADLine(m_centre, stop).distance(p));
    case Segment:
        return GADLine(start, stop).distance(p);
    default:
        return emptyValue;
    }
}

// Returns the point and records in parameter where it lies, in the form pointAtParameter reads:
// ref 0 with a fraction of the sweep for the arc, ref 1 for the start radius or the chord, ref 2
// for the stop radius.
KwVector GADArc::nearestPoint(const KwVector &p, KwParameter &parameter, int) const
{
    if (isDegenerate() || isNoPoint(p)) {
        parameter.setRef(0);
        return noPoint();
    }
    const double theta = angleOfPoint(p);
    KwVector arcPoint = noPoint();
    double arcValue = parameter.d1();
    if (angleInside(theta) == m_direction) {
        arcValue = fractionOfAngle(theta);
        arcPoint = radialPoint(p);
    } else if (within(theta, m_startAngle)) {
        arcValue = 0.0;
        arcPoint = pointAtAngle(m_startAngle);
    } else if (within(theta, m_stopAngle)) {
        arcValue = 1.0;
        arcPoint = pointAtAngle(m_stopAngle);
    }

    // The line candidate starts as the arc candidate, so without a closing line the final
    // comparison falls through to the arc.
    KwVector linePoint = arcPoint;
    int lineType = 0;
    double lineValue = arcValue;
    const KwVector start = pointAtAngle(m_startAngle);
    const KwVector stop = pointAtAngle(m_stopAngle);
    if (m_arcKind == Sector) {
        // This local hides the class constant of the same name: it is the selection distance, not
        // the rounding tolerance.
        const double tolerance = GADSettings::selectTolerance();
        // The radii run from the rim to the centre. pointAtParameter builds them in the same
        // order, and swapping the ends in one place would mirror the stored parameter.
        const GADLine startRadius(start, m_centre);
        const GADLine stopRadius(stop, m_centre);
        KwParameter lineParameter;
        if (startRadius.isNear(p, tolerance)) {
            linePoint = startRadius.nearestPoint(p, lineParameter, 1);
            lineType = 1;
            lineValue = lineParameter.d1();
        } else if (stopRadius.isNear(p, tolerance)) {
            linePoint = stopRadius.nearestPoint(p, lineParameter, 1);
            lineType = 2;
            lineValue = lineParameter.d1();
        }
    } else if (m_arcKind == Segment) {
        KwParameter lineParameter;
        linePoint = GADLine(start, stop).nearestPoint(p, lineParameter, 1);
        lineType = 1;
        lineValue = lineParameter.d1();
    }

    if (vectorDistance(p, arcPoint) > vectorDistance(p, linePoint) && !isNoPoint(linePoint)) {
        parameter.setRef(lineType);
        parameter.setD1(lineValue);
        return linePoint;
    }
    parameter.setRef(0);
    parameter.setD1(arcValue);
    return arcPoint;
}

KwVector GADArc::pointAtParameter(KwParameter parameter) const
{
    if (isDegenerate())
        return noPoint();
    const double t = parameter.d1();
    const KwVector start = pointAtAngle(m_startAngle);
    const KwVector stop = pointAtAngle(m_stopAngle);
    if (parameter.ref() == 0) {
        const double e = sweep() * t;
        // The angle rises from the start on a direct arc whose stop is larger, or on a
        // seam-crossing arc whose start is larger. Only values above π are wrapped; those below -π
        // need no wrapping because sine and cosine are periodic.
        double angle = (m_direction && m_stopAngle > m_startAngle) || (!m_direction && m_startAngle > m_stopAngle)
            ? m_startAngle + e
            : m_startAngle - e;
        if (angle > piApprox)
            angle -= twoPiApprox;
        return pointAtAngle(angle);
    }
    if (parameter.ref() == 1 && m_arcKind == Segment)
        return GADLine(start, stop).pointAtParameter(KwParameter(t));
    if (parameter.ref() == 1 && m_arcKind == Sector)
        return GADLine(start, m_centre).pointAtParameter(KwParameter(t));
    if (parameter.ref() == 2 && m_arcKind == Sector)
        return GADLine(stop, m_centre).pointAtParameter(KwParameter(t));
    // A ref that has no line in this kind of arc gives the origin, not noPoint().
    return KwVector(0, 0);
}

GADBase *GADArc::clone() const
{
    return new GADArc(*this);
}

void GADArc::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    if (isDegenerate())
        return;
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    auto offer = [&](int kind, const KwVector &p) {
        if (!kinds.isOffered(kind, complexity))
            return;
        GADAttractedPoint point(p);
        point.setKind(kind);
        point.copyKindEntry(kind);
        point.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
        points.append(point);
    };
    const KwVector start = pointAtAngle(m_startAngle);
    const KwVector stop = pointAtAngle(m_stopAngle);
    offer(CentreOfCurvatureKind, m_centre);
    offer(EndOfArcKind, start);
    offer(EndOfArcKind, stop);
    // The mean of the two angles is the middle of the plain interval, and the middle of the
    // complement lies half a turn away. Angles 2 and -2 have the mean 0, so an arc across the seam
    // has its middle at π.
    offer(MidOfArcKind, pointAtAngle((m_startAngle + m_stopAngle) / 2.0 + (m_direction ? 0.0 : piApprox)));
    if (m_arcKind == Segment)
        offer(MidOfChordKind, start + (stop - start) * 0.5);
}

void GADArc::intersections(const GADBase &other, GADAttractedPointArray &points,
                           int complexity) const
{
    if (GADIntersections::isOffered(complexity) && !isDegenerate())
        GADIntersections::append(*this, other, points, false);
}

void GADArc::extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                   int complexity) const
{
    intersections(other, points, complexity);
}

// Takes the first semi-axis as the radius, so the result matches the arc only when both semi-axes
// are equal.
GADCircle GADArc::circle() const
{
    return GADCircle(m_centre, m_a);
}

// Samples from start to stop every 0.005 radian. The stop is appended by itself, since the steps
// rarely land on it. Clearing comes before the degenerate test, so a cleared array stays empty for
// an arc with nothing to draw.
void GADArc::samplePoints(QVector<QPointF> &points, double scale, bool clear) const
{
    if (clear)
        points.clear();
    // A zero arc (a single anchor) has nothing to draw.
    if (isDegenerateArc() || isDegenerate())
        return;
    const double k = scale != 0.0 ? scale : 1.0;
    auto append = [&](double theta) {
        const KwVector p = pointAtAngle(theta);
        points.append(QPointF(p.x / k, p.y / k));
    };
    const double s = m_startAngle;
    const double e = m_stopAngle;
    const bool ascending = !(s > e);
    const double step = ascending ? 0.005 : -0.005;
    double theta = s;
    if (m_direction) {
        while (ascending ? theta < e : theta > e) {
            append(theta);
            theta += step;
        }
    } else {
        // Across the seam the walk goes away from the stop angle until it reaches ±π, shifts by a
        // full turn and carries on to the stop from the other side.
        while (ascending ? theta > -M_PI : theta < M_PI) {
            append(theta);
            theta -= step;
        }
        theta += ascending ? 2.0 * M_PI : -2.0 * M_PI;
        while (ascending ? theta > e : theta < e) {
            append(theta);
            theta -= step;
        }
    }
    append(e);
}

// Replaces the curve's content. The angles are derived again from the three points, so values
// given through setAngles alone are overwritten. The anchors run in rising angle whichever way the
// arc itself runs.
void GADArc::appendToCurve(GADBezierCurve &curve, double step)
{
    curve.clear();
    updateAngles();
    if (isDegenerate() || !(step > 0.0))
        return;
    const double lo = std::min(m_startAngle, m_stopAngle);
    const double hi = std::max(m_startAngle, m_stopAngle);
    QVector<double> angles;
    if (m_direction) {
        // The tolerance test avoids a last segment of almost no length, because hi is appended in
        // any case. From 0 to 1 with step 0.4 the anchors are 0, 0.4, 0.8 and 1.
        for (double theta = lo; theta < hi && std::fabs(hi - theta) > tolerance && angles.size() < 500; theta += step)
            angles.append(theta);
        angles.append(hi);
    } else {
        // The complement starts at the larger angle, passes π and ends at the smaller one.
        // Subtracting a full turn, without restarting at -π, keeps the spacing even over the seam:
        // from 2 to -2 with step 1.5 the anchors are 2, -2.783 and -2.
        double theta = hi;
        int phase = 0;
        for (; theta < piApprox && phase < 500; theta += step, ++phase)
            angles.append(theta);
        theta -= twoPiApprox;
        phase = 0;
        for (; theta < lo && phase < 500; theta += step, ++phase)
            angles.append(theta);
        angles.append(lo);
    }
    // A single anchor makes no segment: the curve stays empty and draws nothing.
    if (angles.size() < 2)
        return;
    for (double theta : angles)
        curve.addPoint(pointAtAngle(theta));
    const double k = GADBezierCurve::quarterCircleFactor;
    curve.computeControlPoints(false, k);
    if (step < 1.57) {
        // The curve's own handles fit quarter turns only: on short segments they come
        // out about 1.65 times too long and the curve bulges off the ellipse (0.3 % of
        // the radius at 0.2 radian). Each segment takes the handles of its own span
        // along the ellipse's derivative instead.
        auto derivative = [this](double theta) {
            return secondAxis() * std::cos(theta) - firstAxis() * std::sin(theta);
        };
        for (int i = 0; i + 1 < angles.size(); ++i) {
            double span = angles.at(i + 1) - angles.at(i);
            if (span < 0.0) // the step across ±π
                span += twoPiApprox;
            // The standard handle length for a circular arc, relative to the derivative: a quarter
            // turn gives about 0.5523 and a span of 0.2 about 0.0667.
            const double handle = 4.0 / 3.0 * std::tan(span / 4.0);
            // Anchor i sits at index 3i of the control polygon, and its segment's two handles
            // follow at 3i + 1 and 3i + 2.
            curve.setControlPoint(3 * i + 1, pointAtAngle(angles.at(i)) + derivative(angles.at(i)) * handle);
            curve.setControlPoint(3 * i + 2,
                                  pointAtAngle(angles.at(i + 1)) - derivative(angles.at(i + 1)) * handle);
        }
        const QVector<KwVector> &polygon = curve.controlPolygon();
        curve.setStartDirection(polygon.at(0) - polygon.at(1));
        curve.setEndDirection(curve.endTangent());
        return;
    }

    const int n = angles.size() - 1;
    auto anchor = [&](int i) { return pointAtAngle(angles.at(i)); };
    // Derivative direction in page axes (the axis direction is not applied).
    auto tangentVector = [&](double theta) { return KwVector(m_a * std::sin(theta), m_b * std::cos(theta)); };
    const KwVector &c = m_centre;
    if (n == 1) {
        const KwVector a0 = anchor(0);
        const KwVector a1 = anchor(1);
        const double r = (a0 - c).length();
        // The quarter-turn handle is scaled by the segment's share of a quarter turn, so 60
        // degrees takes two thirds of k times the radius.
        const double length = angleBetween(a0 - c, a1 - c) * 2.0 / piApprox * k * r;
        curve.setControlPoint(1, a0 - perpendicularUnit(a0 - c) * length);
        curve.setControlPoint(2, a1 + perpendicularUnit(a1 - c) * length);
    } else {
        curve.setControlPoint(1, anchor(0) - tangentVector(angles.at(0)) * k);
        // The last segment is whatever remains after the full steps, so its two handles are
        // shortened by m, its share of a quarter turn.
        const double m = angleBetween(anchor(n - 1) - c, anchor(n) - c) * 2.0 / piApprox;
        curve.setControlPoint(3 * (n - 2) + 2, anchor(n - 1) + tangentVector(angles.at(n - 1)) * k);
        curve.setControlPoint(3 * (n - 1) + 1, anchor(n - 1) - tangentVector(angles.at(n - 1)) * (m * k));
        curve.setControlPoint(3 * (n - 1) + 2, anchor(n) + tangentVector(angles.at(n)) * (m * k));
    }
    const QVector<KwVector> &polygon = curve.controlPolygon();
    const KwVector firstControl = polygon.at(1);
    const KwVector lastControl = polygon.at(3 * n - 1);
    // True when the arc's start is the curve's first anchor: the smaller angle on a direct arc,
    // the larger one across the seam. Otherwise the end directions are swapped, so that the start
    // direction still belongs to the arc's own start.
    const bool ownDirection = (m_direction && m_stopAngle > m_startAngle)
        || (!m_direction && m_startAngle >= m_stopAngle);
    if (ownDirection) {
        curve.setStartDirection(anchor(0) - firstControl);
        curve.setEndDirection(anchor(n) - lastControl);
    } else {
        curve.setStartDirection(anchor(n) - lastControl);
        curve.setEndDirection(anchor(0) - firstControl);
    }
    m_reversedCurve = !ownDirection;
}

// Fills the sector between start and end on the side of through. The radius comes from start
// alone; end and through count only by their direction from the centre. The painter is not saved
// here, so it keeps the new pen and brush afterwards.
void drawArcSector(QPainter *painter, const QPen &pen, const QBrush &brush, KwVector centre,
                   KwVector start, KwVector end, KwVector through)
{
    if (!painter || GADBase::isNoPoint(centre) || GADBase::isNoPoint(start)
        || GADBase::isNoPoint(end) || GADBase::isNoPoint(through))
        return;
    const double r = (start - centre).length();
    if (!(r > 0.0))
        return;
    GADArc arc;
    arc.setCentre(centre);
    arc.setSemiAxes(r, r);
    arc.setAxisDirection(KwVector(1, 0));
    arc.setPoints(start, end, through);
    arc.updateAngles();
    const double n = 2.0 * r < 1990.0 ? 2.0 * r : 1990.0;
    QPolygonF polygon;
    for (int i = 0; i < n; ++i)
        polygon << arc.scaledPointAtFraction(i / n, 1.0).toQPointF();
    // The exact end and then the centre are added, and drawPolygon closes the outline back to the
    // start, which draws both radii.
    polygon << arc.scaledPointAtFraction(1.0, 1.0).toQPointF() << centre.toQPointF();
    QBrush fill = brush;
    // Without a brush the sector is filled with the pen's colour at about half opacity.
    if (fill.style() == Qt::NoBrush) {
        QColor colour = pen.color();
        colour.setAlpha(128);
        fill = QBrush(colour, Qt::SolidPattern);
    }
    painter->setBrush(fill);
    painter->setPen(pen);
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}
