/*
 * Answers the snapping questions asked of a circle: the nearest point on it, its crossings with
 * lines and other circles, its tangents, and the points and guide lines offered from them. The
 * offering methods consult the option table for the given complexity, call the geometric helpers
 * and append what these find to the caller's list. Helpers report a missing answer as noPoint() or
 * an empty GADLine, so results have to be tested before use. Paired solutions differ only in the
 * sign of a root or rotation, and for tangents from a point that order becomes point IDs 1 and 2.
 */
#include "figures/gad/gadcircle.h"

#include "figures/gad/gadcandidate.h"
#include "figures/gad/gadintersections.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <algorithm>
#include <cmath>

namespace {
// The parameter scale uses these truncated values; stored drawings hold parameters
// computed with them.
constexpr double truncatedPi = 3.141592654;
constexpr double truncatedTwoPi = 6.283185307;
// Discriminant within which a line counts as touching.
constexpr double touchingDiscriminant = 0.0001;
}

GADCircle::GADCircle(const GADCircle &other)
    : GADBase(other), m_centre(other.m_centre), m_radius(other.m_radius), m_angleStep(other.m_angleStep)
{
}

GADCircle &GADCircle::operator=(const GADCircle &other)
{
    GADBase::operator=(other);
    m_centre = other.m_centre;
    m_radius = other.m_radius;
    m_angleStep = other.m_angleStep;
    return *this;
}

// Writing the test as !(radius > 0) also catches a NaN radius, which a plain radius <= 0 would let
// through. The solvers call this first because they divide by the radius or by distances built on
// it.
bool GADCircle::isDegenerate() const
{
    return isNoPoint(m_centre) || !(m_radius > 0.0) || m_radius == emptyValue || !std::isfinite(m_radius);
}

// A zero radius is accepted here, unlike in isDegenerate; the result is then the distance to the
// centre.
double GADCircle::distance(const KwVector &p) const
{
    if (isNoPoint(p) || isNoPoint(m_centre) || m_radius == emptyValue || !std::isfinite(m_radius))
        return emptyValue;
    return std::fabs(vectorDistance(p, m_centre) - m_radius);
}

KwVector GADCircle::nearestPoint(const KwVector &p, KwParameter &parameter, int) const
{
    parameter.setRef(0);
    if (isNoPoint(p) || isNoPoint(m_centre) || m_radius == emptyValue || !std::isfinite(m_radius)) {
        parameter.setD1(0.0);
        return noPoint();
    }
    KwVector v = p - m_centre;
    v.normalize();
    v *= m_radius;
    // Rounding has to come before the parameter is computed, so that the parameter and the
    // returned point describe the same direction.
    if (m_angleStep)
        v.roundAngle(5);
    // KwVector::angle gives 1000 for a point at the centre, far outside 0..1.
    parameter.setD1((v.angle() + truncatedPi) / truncatedTwoPi);
    return m_centre + v;
}

// Copies through copyValues, so the clone takes over centre and radius, while its angle step and
// base class state stay as a new circle has them. Use the copy constructor to keep those too. The
// caller owns the result.
GADBase *GADCircle::clone() const
{
    auto *copy = new GADCircle;
    copy->copyValues(*this);
    return copy;
}

// An exact comparison with the all-zero circle. A zero radius at (5, 5) is degenerate but not
// empty.
bool GADCircle::isEmpty() const
{
    return m_centre.x == 0.0 && m_centre.y == 0.0 && m_radius == 0.0;
}

void GADCircle::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    if (isNoPoint(m_centre) || !KwAOptionArray::instance().isOffered(KwAOptionArray::Centre, complexity))
        return;
    GADAttractedPoint record(m_centre);
    record.setKind(KwAOptionArray::Centre);
    record.copyKindEntry(record.kind());
    record.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    points.append(record);
}

void GADCircle::intersections(const GADBase &other, GADAttractedPointArray &points,
                              int complexity) const
{
    GADIntersections::appendOffered(*this, other, points, false, complexity);
}

void GADCircle::extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                      int complexity) const
{
    if (GADIntersections::isOffered(complexity))
        GADIntersections::append(*this, other, points, true);
}

// For a circle this request yields the tangent points, so the Tangent option decides whether
// anything is offered.
void GADCircle::perpendicularPoints(const KwVector &p, GADAttractedPointArray &points,
                                    int placedType, int complexity) const
{
    tangentPoints(p, points, placedType, complexity);
}

// Works only while a line is being placed and p is clear of the circle by the select tolerance.
void GADCircle::tangentPoints(const KwVector &p, GADAttractedPointArray &points, int placedType,
                              int complexity) const
{
    if (!KwAOptionArray::instance().isOffered(KwAOptionArray::Tangent, complexity))
        return;
    if (placedType != Line || isDegenerate() || isNoPoint(p) || isNear(p, GADSettings::selectTolerance()))
        return;
    GADAttractedPoint record;
    record.setKind(KwAOptionArray::Tangent);
    record.editDependency().setLevel(KwLL_LOCKEDTOTANGENTPOINT);
    const KwVector touching[2] = {tangentPointA(p), tangentPointB(p)};
    for (int i = 0; i < 2; ++i) {
        // tangentPoint hands back p itself when p is inside. With radius 10 and p at 4 from the
        // centre, that point is 6 away from the circle and is dropped here.
        if (isNoPoint(touching[i]) || !isWithin(touching[i], tolerance))
            continue;
        record.setSnapPosition(touching[i]);
        record.copyKindEntry(record.kind());
        // IDs 1 and 2 stand for tangentPointA and tangentPointB; guideCandidates numbers its
        // tangent lines the same way, so both must change together.
        record.editDependency().setPointID(i + 1);
        points.append(record);
    }
}

void GADCircle::guideCandidates(const KwVector &p, GADCandidateList &candidates,
                                const GADBase *placed, int complexity) const
{
    if (isDegenerate() || isNoPoint(p))
        return;
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    // Each guide gets its own heap copy of the line, since a candidate owns its shape, and carries
    // this circle's number. The point ID is 0 for the tangent at p itself, 1 or 2 for the tangents
    // from p, and -1 for the line through the centre.
    auto append = [&](const GADLine &line, int kind, int pointId) {
        const KwAttractionKind &entry = kinds.entry(kind);
        GADCandidate candidate;
        candidate.setShape(std::make_unique<GADLine>(line));
        candidate.setShapeNumber(m_number);
        candidate.setWeight(entry.code);
        candidate.setName(entry.name);
        candidate.setKind(kind);
        GADDependency dependency;
        dependency.setPointID(pointId);
        candidate.setDependency(dependency);
        candidates.append(std::move(candidate));
    };
    if (kinds.isOffered(KwAOptionArray::Tangent, complexity) && placed && placed->type() == Line) {
        if (isWithin(p, tolerance)) {
            append(tangentLineAt(p), KwAOptionArray::Tangent, 0);
        } else {
            // From inside the circle the touching points are not on it, so both
            // candidates hold empty lines.
            append(tangentLineAt(tangentPointA(p)), KwAOptionArray::Tangent, 1);
            append(tangentLineAt(tangentPointB(p)), KwAOptionArray::Tangent, 2);
        }
    }
    // The coordinate test keeps p off the centre, where the line would have no direction.
    if (kinds.isOffered(KwAOptionArray::LineThroughCentre, complexity)
        && !isNear(p, GADSettings::selectTolerance())
        && (std::fabs(p.x - m_centre.x) > tolerance || std::fabs(p.y - m_centre.y) > tolerance))
        append(centreLineTo(p), KwAOptionArray::LineThroughCentre, -1);
}

// Parameter 0 is the leftmost point and the angle falls as the parameter grows: 0.25 gives centre
// + (0, r), 0.5 gives centre + (r, 0) and 0.75 gives centre - (0, r), up to the truncation of pi.
KwVector GADCircle::pointAtParameter(KwParameter parameter) const
{
    if (isNoPoint(m_centre) || m_radius == emptyValue)
        return noPoint();
    const double theta = truncatedPi - truncatedTwoPi * parameter.d1();
    return m_centre + KwVector(std::cos(theta), std::sin(theta)) * m_radius;
}

void GADCircle::copyValues(const GADCircle &other)
{
    m_centre = other.m_centre;
    m_radius = other.m_radius;
}

// The tangent is the perpendicular, through the point, to the radius ending there. That holds only
// for a point on the circle, hence the empty line for others.
GADLine GADCircle::tangentLineAt(const KwVector &point) const
{
    if (isDegenerate() || isNoPoint(point) || !isWithin(point, tolerance))
        return GADLine();
    return GADLine(m_centre, point).perpendicularThrough(point);
}

GADLine GADCircle::centreLineTo(const KwVector &point) const
{
    return GADLine(m_centre, point);
}

namespace {
// The quadratic in the distance t from the line's end E towards its start S.
struct LineQuadratic
{
    enum Outcome { Missed, Touching, Crossing };

    LineQuadratic(const KwVector &centre, double radius, const GADLine &line, bool extend)
        : e(line.end())
    {
        const KwVector v = line.start() - e;
        const double length = v.length();
        direction = length > 0.0 ? v * (1.0 / length) : KwVector(0, 0);
        const KwVector u = centre - e;
        const double d = u.length();
        const double cosine = d * length > 0.0 ? u.dot(v) / (d * length) : 0.0;
        b = -2.0 * d * cosine;
        // Equals 4 (r² - h²), with h the distance of the centre from the line. For radius 5 at the
        // origin and a line from (10, 3) to (-10, 3), b is -20 and the discriminant 400 - 336 =
        // 64, so t is 14 or 6 and the crossings are (4, 3) and (-4, 3).
        discriminant = b * b - 4.0 * (d * d - radius * radius);
        if (std::fabs(discriminant) <= touchingDiscriminant) {
            outcome = Touching;
        } else if (discriminant < -touchingDiscriminant) {
            // With extend, a line that misses still counts as crossing. The discriminant set to 0
            // keeps the square root real and makes both solutions the foot of the perpendicular
            // from the centre.
            outcome = extend ? Crossing : Missed;
            discriminant = 0.0;
        }
    }

    KwVector touchingPoint() const { return e + direction * (-b / 2.0); }

    // root is the square root of the discriminant, signed.
    KwVector crossing(const GADLine &line, bool extend, double root) const
    {
        const double t = (root - b) / 2.0;
        const KwVector p = e + direction * t;
        if (line.isNearDefault(p))
            return p;
        if (extend && line.isNearLineDefault(p))
            return p;
        return GADBase::noPoint();
    }

    KwVector e;
    KwVector direction;
    double b = 0.0;
    double discriminant = 0.0;
    Outcome outcome = Crossing;
};
}

KwVector GADCircle::lineIntersection(const GADLine &line, bool extend, double rootSign) const
{
    if (isDegenerate() || line.isDegenerate())
        return noPoint();
    const LineQuadratic q(m_centre, m_radius, line, extend);
    if (q.outcome == LineQuadratic::Touching)
        return q.touchingPoint();
    if (q.outcome == LineQuadratic::Missed)
        return noPoint();
    return q.crossing(line, extend, rootSign * std::sqrt(q.discriminant));
}

// Takes the larger t, so of two crossings this is the one further towards the line's start; B is
// the one towards its end.
KwVector GADCircle::lineIntersectionA(const GADLine &line, bool extend) const
{
    return lineIntersection(line, extend, 1.0);
}

KwVector GADCircle::lineIntersectionB(const GADLine &line, bool extend) const
{
    return lineIntersection(line, extend, -1.0);
}

// Solves the quadratic once for both points. Only touching returns true; crossings are reported
// through a and b with a false result, and either may be noPoint().
bool GADCircle::lineIntersectionPair(const GADLine &line, bool extend, KwVector &a, KwVector &b) const
{
    a = b = noPoint();
    if (isDegenerate() || line.isDegenerate())
        return false;
    const LineQuadratic q(m_centre, m_radius, line, extend);
    if (q.outcome == LineQuadratic::Touching) {
        a = b = q.touchingPoint();
        return true;
    }
    if (q.outcome == LineQuadratic::Crossing) {
        const double root = std::sqrt(q.discriminant);
        a = q.crossing(line, extend, root);
        b = q.crossing(line, extend, -root);
    }
    return false;
}

KwVector GADCircle::circleIntersection(const GADCircle &other, bool widen, bool first) const
{
    KwVector a;
    KwVector b;
    circleIntersectionPair(other, widen, a, b);
    return first ? a : b;
}

KwVector GADCircle::circleIntersectionA(const GADCircle &other, bool widen) const
{
    return circleIntersection(other, widen, true);
}

KwVector GADCircle::circleIntersectionB(const GADCircle &other, bool widen) const
{
    return circleIntersection(other, widen, false);
}

void GADCircle::circleIntersectionPair(const GADCircle &other, bool widen, KwVector &a, KwVector &b) const
{
    a = b = noPoint();
    if (isDegenerate() || other.isDegenerate())
        return;
    const KwVector w = other.m_centre - m_centre;
    const double d = w.length();
    const double ra = m_radius;
    double rb = other.m_radius;
    // Concentric circles have no direction between the centres, and d is a divisor below.
    if (d == 0.0)
        return;
    // Cosine at this centre of the triangle of the two centres and a crossing.
    double c = (d * d + ra * ra - rb * rb) / (2.0 * ra * d);
    // Enlarging the other radius slightly lowers the cosine, so touching circles can give two
    // close crossings instead of one point. Both still lie on this circle, because they are placed
    // with ra.
    if (widen && std::fabs(c - 1.0) <= tolerance) {
        rb *= 1.001;
        c = (d * d + ra * ra - rb * rb) / (2.0 * ra * d);
    }
    if (std::fabs(c - 1.0) <= tolerance) {
        a = b = m_centre + w * (ra / d);
        return;
    }
    // An obtuse angle here is acute from the other centre.
    if (c < 0.0) {
        // Recurses at most once: c < 0 means rb² > d² + ra², which makes the other centre's cosine
        // positive. Seen from there the direction is reversed, so a and b change sides of the line
        // of centres.
        other.circleIntersectionPair(*this, widen, a, b);
        return;
    }
    // The circles are too far apart, or the other lies inside this one. Radii 5 and 5 at distance
    // 20 give c = 2.
    if (c > 1.0)
        return;
    const double root = std::sqrt(1.0 - c * c);
    for (KwVector *p : {&a, &b}) {
        const double s = p == &a ? root : -root;
        // Turns w by the angle at this centre, one way for a and the other for b. Radii 5 and 5
        // with w = (8, 0) give c = 0.8 and root = 0.6, so the offsets are (4, 3) and (4, -3).
        const KwVector dir(w.x * c - w.y * s, w.x * s + w.y * c);
        *p = m_centre + dir * (ra / dir.length());
    }
}

// Without a reference point B is preferred and A is the fallback. With one, equal distances also
// go to B.
KwVector GADCircle::nearestLineIntersection(const GADLine &line, const KwVector &p) const
{
    const KwVector a = lineIntersectionA(line, false);
    const KwVector b = lineIntersectionB(line, false);
    if (isNoPoint(p))
        return isNoPoint(b) ? a : b;
    if (isNoPoint(b))
        return a;
    if (isNoPoint(a))
        return b;
    return vectorDistance(b, p) > vectorDistance(a, p) ? a : b;
}

KwVector GADCircle::tangentPoint(const KwVector &p, double sign) const
{
    if (isDegenerate() || isNoPoint(p))
        return noPoint();
    const KwVector w = p - m_centre;
    const double d = w.length();
    // Leaving here for points on or inside the circle keeps k below 1, so the root below is real,
    // and d above zero.
    if (std::fabs(d - m_radius) <= tolerance || d < m_radius)
        return p;
    // The radius meets the tangent at a right angle, so r / d is the cosine at the centre. Radius
    // 3 and p at (5, 0) from the centre give k = 0.6, s = ±0.8 and touching points (1.8, ±2.4).
    const double k = m_radius / d;
    const double s = sign * std::sqrt(1.0 - k * k);
    const KwVector dir(w.x * k - w.y * s, w.x * s + w.y * k);
    const double length = dir.length();
    if (length == 0.0)
        return m_centre;
    return m_centre + dir * (m_radius / length);
}

KwVector GADCircle::tangentPointA(const KwVector &p) const
{
    return tangentPoint(p, 1.0);
}

KwVector GADCircle::tangentPointB(const KwVector &p) const
{
    return tangentPoint(p, -1.0);
}

// Gives the touching point on this circle of a line tangent to both. The cosine between the line
// of centres and the radius to that point is the difference of the radii over d for outer
// tangents, and their sum over d for inner ones. With radii 5 and 2 and the other centre at (5,
// 0), the outer cosine is 0.6 and the points are (3, ±4); the inner one is 1.4, so there is none.
KwVector GADCircle::commonTangentPoint(const GADCircle &other, double otherRadiusSign,
                                       double sign) const
{
    if (isDegenerate() || other.isDegenerate())
        return noPoint();
    const KwVector v = other.m_centre - m_centre;
    const double d = v.length();
    if (d == 0.0)
        return noPoint();
    const KwVector u = v * (m_radius / d);
    const double c = (m_radius + otherRadiusSign * other.m_radius) / d;
    // Touching circles reach |c| = 1 only up to rounding.
    if (std::fabs(c) > 1.0 + 1e-12)
        return noPoint();
    // The clamp absorbs a cosine just over 1 that the test above lets pass; the root would
    // otherwise be NaN.
    const double s = sign * std::sqrt(std::max(0.0, 1.0 - c * c));
    return m_centre + KwVector(u.x * c - u.y * s, u.x * s + u.y * c);
}

// The other end of this tangent is other.outerTangentPoint2(*this), because the side flips when
// the line of centres is reversed.
KwVector GADCircle::outerTangentPoint1(const GADCircle &other) const
{
    return commonTangentPoint(other, -1.0, 1.0);
}

KwVector GADCircle::outerTangentPoint2(const GADCircle &other) const
{
    return commonTangentPoint(other, -1.0, -1.0);
}

// An inner tangent crosses between the circles, so its other end is
// other.innerTangentPoint1(*this), with the same number.
KwVector GADCircle::innerTangentPoint1(const GADCircle &other) const
{
    return commonTangentPoint(other, 1.0, 1.0);
}

KwVector GADCircle::innerTangentPoint2(const GADCircle &other) const
{
    return commonTangentPoint(other, 1.0, -1.0);
}
