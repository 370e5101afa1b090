/*
 * Does the geometry of a straight line held as two end points: distances, crossings, bisectors,
 * and the snap points and guide shapes offered while drawing. Plain queries treat the line as
 * unbounded, and the bounded ones add a check against both ends. Failure travels as marker values
 * (emptyValue, verticalSlope, noPoint, an all-zero line), so callers test for these before
 * calculating further. Crossings go from intersectionWith through segmentIntersection to the
 * bisectors and to angleMarkGeometry, which sorts a point into one of the angles around the
 * crossing. The methods that append shapes or points first ask which kinds are offered at the
 * given complexity.
 */
#include "figures/gad/gadline.h"

#include "figures/gad/gadcandidate.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadintersections.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <algorithm>
#include <cmath>

namespace {
// Both bounds are exclusive: segmentIntersection gives up when an end of its own line reaches this
// size in x or y.
constexpr double rangeLimit = 300000.0;

// Ends closer in x than the tolerance give the marker verticalSlope instead of a huge or infinite
// quotient. Two verticals therefore compare as equal slopes.
double slopeOf(const KwVector &a, const KwVector &b)
{
    if (std::fabs(b.x - a.x) <= GADBase::tolerance)
        return GADBase::verticalSlope;
    return (b.y - a.y) / (b.x - a.x);
}

// The line through p with slope m (or vertical), reaching 60000 each way.
GADLine lineWithSlope(const KwVector &p, double m, bool vertical)
{
    const double reach = GADLine::guideReach;
    if (vertical)
        return GADLine(KwVector(p.x, p.y - reach), KwVector(p.x, p.y + reach));
    // p is the midpoint. The reach is fixed in x, so the height grows with the slope: m = 2 spans
    // 120000 up and down.
    return GADLine(KwVector(p.x - reach, p.y - reach * m), KwVector(p.x + reach, p.y + reach * m));
}

// Compares each axis separately, so the accepted area is a square around the point, not a circle.
bool sameWithin(const KwVector &a, const KwVector &b)
{
    return std::fabs(a.x - b.x) <= GADBase::tolerance && std::fabs(a.y - b.y) <= GADBase::tolerance;
}
}

GADLine::GADLine(const GADLine &other)
    : GADBase(other), m_start(other.m_start), m_end(other.m_end), m_flag(other.m_flag)
{
}

GADLine &GADLine::operator=(const GADLine &other)
{
    GADBase::operator=(other);
    m_start = other.m_start;
    m_end = other.m_end;
    m_flag = other.m_flag;
    return *this;
}

bool GADLine::isDegenerate() const
{
    if (isNoPoint(m_start) || isNoPoint(m_end))
        return true;
    return sameWithin(m_start, m_end);
}

// Divides the cross product of the direction and the offset to p by the length. For (0,0)-(10,0)
// and p = (3,4) this is |0 - 40| / 10 = 4. A degenerate line has no direction to divide by and
// yields emptyValue.
double GADLine::distance(const KwVector &p) const
{
    if (isDegenerate() || isNoPoint(p))
        return emptyValue;
    const KwVector d = directionFrom();
    return std::fabs((p.x - m_start.x) * d.y + (m_start.y - p.y) * d.x) / d.length();
}

// The allowance past an end grows with the distance d from the line. On (0,0)-(10,0), p = (12,0)
// has d = 0 and is 12 from the start, so it yields emptyValue; p = (12,5) has d = 5, is 13 from
// the start, within 10 + 5, and yields 5.
double GADLine::boundedDistance(const KwVector &p) const
{
    const double d = distance(p);
    if (d == emptyValue)
        return emptyValue;
    const double length = directionFrom().length();
    if (vectorDistance(p, m_start) <= length + d && vectorDistance(p, m_end) <= length + d)
        return d;
    return emptyValue;
}

// emptyValue is a marker, not a length, so it is ruled out before the comparison with the
// tolerance.
bool GADLine::isNearLine(const KwVector &p, double tolerance) const
{
    const double d = distance(p);
    return d != emptyValue && tolerance >= d;
}

bool GADLine::isNear(const KwVector &p, double tolerance) const
{
    if (!isNearLine(p, tolerance))
        return false;
    const double length = directionFrom().length();
    return vectorDistance(p, m_start) <= length + tolerance
        && vectorDistance(p, m_end) <= length + tolerance;
}

bool GADLine::isNearDefault(const KwVector &p) const
{
    return isNear(p, GADSettings::selectTolerance() / 10.0);
}

bool GADLine::isNearLineDefault(const KwVector &p) const
{
    return isNearLine(p, 0.01);
}

// Returns the foot of the perpendicular on the unbounded line, but clamps the parameter to the
// segment, so the two can disagree. For (0,0)-(10,0) and p = (15,3) the foot is (15,0) while D1 is
// 1.0, which pointAtParameter turns into (10,0).
KwVector GADLine::nearestPoint(const KwVector &p, KwParameter &parameter, int) const
{
    parameter.setRef(0);
    if (isDegenerate() || isNoPoint(p)) {
        parameter.setD1(0.0);
        return noPoint();
    }
    const KwVector d = directionFrom();
    const double lengthSquared = d.x * d.x + d.y * d.y;
    KwVector foot;
    foot.x = ((p.y - m_start.y) * d.x * d.y + p.x * d.x * d.x + m_start.x * d.y * d.y) / lengthSquared;
    // For an exactly vertical line the formula above reduces to foot.x = m_start.x, and dividing
    // by d.x is impossible, so the height comes straight from p.
    if (d.x != 0.0)
        foot.y = m_start.y + (d.y / d.x) * (foot.x - m_start.x);
    else
        foot.y = p.y;
    const double t = (foot - m_start).dot(d) / lengthSquared;
    parameter.setD1(std::clamp(t, 0.0, 1.0));
    return foot;
}

// Goes through copyValues, so the copy takes over the ends and the type but not m_flag. The caller
// owns the returned object.
GADBase *GADLine::clone() const
{
    auto *copy = new GADLine;
    copy->copyValues(*this);
    return copy;
}

// An exact test without tolerance. pairCandidates relies on it to drop a bisector that could not
// be formed.
bool GADLine::isEmpty() const
{
    return m_start.x == 0.0 && m_start.y == 0.0 && m_end.x == 0.0 && m_end.y == 0.0;
}

void GADLine::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    if (isNoPoint(m_start) || isNoPoint(m_end))
        return;
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const KwVector d = directionFrom();
    const double length = d.length();
    // A line of zero length still offers its points, so the scaling is guarded against dividing by
    // zero and the label offset becomes zero.
    const KwVector outwards = length > 0.0 ? d * (353.5 / length) : KwVector(0, 0);

    // One record serves every point, so a point that sets no label offset keeps the
    // offset of the point appended before it.
    GADAttractedPoint record;
    // Fills the shared record and reports whether the kind is offered; the caller appends. D1 is
    // written only for points on the figure, and those come last, so the end and middle points
    // never carry a fraction from an earlier offer.
    auto offer = [&](int kind, double fraction, int level, bool onFigure) {
        if (!kinds.isOffered(kind, complexity))
            return false;
        record.setKind(kind);
        record.copyKindEntry(kind);
        record.setSnapPosition(m_start + d * fraction);
        record.editDependency().setLevel(level);
        if (onFigure)
            record.editDependency().editParameter().setD1(fraction);
        return true;
    };

    if (offer(KwAOptionArray::EndOfLine, 0.0, KwLL_LOCKEDTOPOINT, false)) {
        record.setSnapPosition(m_start);
        record.setReferencePoint(outwards * -1.0);
        points.append(record);
    }
    if (offer(KwAOptionArray::EndOfLine, 1.0, KwLL_LOCKEDTOPOINT, false)) {
        // m_start + d * 1.0 can differ from m_end by rounding, so the stored end replaces it and
        // the snap point is exact.
        record.setSnapPosition(m_end);
        record.setReferencePoint(outwards);
        points.append(record);
    }
    if (offer(KwAOptionArray::MidPoint, 0.5, KwLL_LOCKEDTOPOINT, false))
        points.append(record);
    if (offer(KwAOptionArray::Third, 0.3333333333333333, KwLL_ONFIGURE, true))
        points.append(record);
    if (offer(KwAOptionArray::Third, 0.6666666666666666, KwLL_ONFIGURE, true))
        points.append(record);
    if (offer(KwAOptionArray::Quarter, 0.25, KwLL_ONFIGURE, true))
        points.append(record);
    if (offer(KwAOptionArray::Quarter, 0.75, KwLL_ONFIGURE, true))
        points.append(record);
}

void GADLine::intersections(const GADBase &other, GADAttractedPointArray &points,
                            int complexity) const
{
    GADIntersections::appendOffered(*this, other, points, false, complexity);
}

// Here the offer is looked up before the pair is examined, and both shapes are intersected with
// lines taken as unbounded.
void GADLine::extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                    int complexity) const
{
    if (GADIntersections::isOffered(complexity))
        GADIntersections::append(*this, other, points, true);
}

void GADLine::perpendicularPoints(const KwVector &p, GADAttractedPointArray &points,
                                  int placedType, int complexity) const
{
    if (!KwAOptionArray::instance().isOffered(KwAOptionArray::PerpendicularToLine, complexity))
        return;
    // A point already lying on this line has no useful perpendicular to it, since the foot would
    // be almost the point itself.
    if (placedType != Line || isNear(p, GADSettings::selectTolerance()))
        return;
    KwParameter parameter;
    // The foot is not limited to the segment, so a snap point can appear on the line's extension.
    // A degenerate line passes the isNear test above and is stopped by the noPoint check.
    const KwVector foot = nearestPoint(p, parameter, 1);
    if (isNoPoint(foot))
        return;
    GADAttractedPoint record(foot);
    record.setKind(KwAOptionArray::PerpendicularToLine);
    record.copyKindEntry(record.kind());
    points.append(record);
}

void GADLine::guideCandidates(const KwVector &p, GADCandidateList &candidates, const GADBase *,
                              int complexity) const
{
    if (isDegenerate() || isNoPoint(p))
        return;
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    // Takes ownership of shape, so callers pass a fresh allocation and must not delete it.
    auto append = [&](GADBase *shape, int kind, double weight, const QString &name) {
        GADCandidate candidate;
        candidate.setShape(std::unique_ptr<GADBase>(shape));
        candidate.setKind(kind);
        candidate.setWeight(weight);
        candidate.setName(name);
        candidate.setShapeNumber(m_number);
        candidates.append(std::move(candidate));
    };
    for (int kind : {int(KwAOptionArray::PerpendicularToLine), int(KwAOptionArray::ParallelToLine)}) {
        if (!kinds.isOffered(kind, complexity))
            continue;
        const GADLine guide = kind == KwAOptionArray::PerpendicularToLine ? perpendicularThrough(p)
                                                                          : extendedLineThrough(p);
        const KwAttractionKind &entry = kinds.entry(kind);
        append(new GADLine(guide), kind, entry.code, entry.name);
    }
    // From either end, a circle with the line's length as radius holds the far ends of all equally
    // long lines. It is appended whatever the complexity.
    if (sameWithin(p, m_start) || sameWithin(p, m_end)) {
        auto *circle = new GADCircle(p, directionFrom().length());
        append(circle, KwAOptionArray::EqualLength, 100.0, QStringLiteral("Equal length"));
    }
}

void GADLine::pairCandidates(const GADBase &other, GADCandidateList &candidates,
                             int complexity) const
{
    if (other.type() != Line
        || !KwAOptionArray::instance().isOffered(KwAOptionArray::AngleBisector, complexity))
        return;
    // The type value alone does not prove the class, so the cast is checked as well.
    const auto *otherLine = dynamic_cast<const GADLine *>(&other);
    if (!otherLine)
        return;
    const double weight = KwAOptionArray::instance().entry(KwAOptionArray::AngleBisector).code;
    // With infinite false the segments themselves must cross; otherwise both bisectors come back
    // empty and nothing is appended.
    for (const GADLine &bisector : {bisectorLine(*otherLine, false), otherBisectorLine(*otherLine, false)}) {
        if (bisector.isEmpty())
            continue;
        GADCandidate candidate;
        candidate.setShape(std::make_unique<GADLine>(bisector));
        candidate.setWeight(weight);
        candidates.append(std::move(candidate));
    }
}

// Parameter 0 is the start, 1 the end and 0.25 a quarter of the way. Values outside 0 to 1 are not
// clamped and run past the ends.
KwVector GADLine::pointAtParameter(KwParameter parameter) const
{
    return m_start + directionFrom() * parameter.d1();
}

// setPoints and copyValues do not refresh m_length, so call this after changing the ends and
// before relying on it. The methods here work out the length from the ends instead.
void GADLine::updateLength()
{
    m_length = directionFrom().length();
}

void GADLine::setPoints(const KwVector &start, const KwVector &end)
{
    m_start = start;
    m_end = end;
    m_type = Line;
    m_flag = false;
}

// Compares the unbounded lines: equal slopes, and the other's start within 0.01 of this one.
// Length, position along the line and drawing direction play no part.
bool GADLine::isSameLine(const GADLine &other) const
{
    const double m1 = slopeOf(m_start, m_end);
    const double m2 = slopeOf(other.m_start, other.m_end);
    return std::fabs(m1 - m2) <= tolerance && isNearLineDefault(other.m_start);
}

void GADLine::copyValues(const GADLine &other)
{
    m_start = other.m_start;
    m_end = other.m_end;
    m_type = other.m_type;
}

// Crosses the unbounded lines through y = m * x + c. Parallel lines meet only at an end they
// share, so (0,0)-(10,0) and (10,0)-(20,0) give (10,0).
KwVector GADLine::intersectionWith(const GADLine &other) const
{
    if (isDegenerate() || other.isDegenerate())
        return noPoint();
    const KwVector &p1 = m_start;
    const KwVector &p2 = m_end;
    const KwVector &p3 = other.m_start;
    const KwVector &p4 = other.m_end;
    const double m1 = slopeOf(p1, p2);
    const double m2 = slopeOf(p3, p4);
    const double c1 = m1 == verticalSlope ? emptyValue : p1.y - p1.x * m1;
    const double c2 = m2 == verticalSlope ? emptyValue : p3.y - p3.x * m2;

    if (sameWithin(p1, p3) && sameWithin(p2, p4))
        return noPoint();
    // This must come before the cases below: it catches two verticals, so at most one line is
    // vertical afterwards, and it keeps m1 - m2 from being zero in the final division.
    if (std::fabs(m1 - m2) <= tolerance) {
        if (sameWithin(p1, p3) || sameWithin(p1, p4))
            return p1;
        if (sameWithin(p2, p3) || p2.fuzzyEquals(p4.x, p4.y))
            return p2;
        return noPoint();
    }
    if (m1 == verticalSlope)
        return KwVector(p1.x, m2 * p1.x + c2);
    if (m2 == verticalSlope)
        return KwVector(p3.x, m1 * p3.x + c1);
    // Setting m1 * x + c1 equal to m2 * x + c2 gives x. For y = x and y = -x + 4 this is -(0 - 4)
    // / 2 = 2, so they cross at (2,2).
    const double x = -(c1 - c2) / (m1 - m2);
    return KwVector(x, m1 * x + c1);
}

KwVector GADLine::segmentIntersection(const GADLine &other) const
{
    for (double coordinate : {m_start.x, m_start.y, m_end.x, m_end.y}) {
        // Written as a negated range test so that a NaN coordinate is refused too.
        if (!(coordinate > -rangeLimit && coordinate < rangeLimit))
            return noPoint();
    }
    const KwVector p = intersectionWith(other);
    // The crossing must lie on both segments, within a tenth of the select tolerance. A noPoint
    // result fails here as well, because its distance is emptyValue.
    if (isNearDefault(p) && other.isNearDefault(p))
        return p;
    return noPoint();
}

GADLine GADLine::extendedLineThrough(const KwVector &p) const
{
    if (isDegenerate() || isNoPoint(p))
        return GADLine();
    const KwVector &a = m_start;
    const KwVector &b = m_end;
    if (std::fabs(b.x - a.x) > tolerance) {
        const double m = (b.y - a.y) / (b.x - a.x);
        if (m != verticalSlope) {
            if (std::fabs(m) <= 1.0)
                return lineWithSlope(p, m, false);
            // Steeper than 45 degrees, the reach is fixed in y instead, which keeps the guide from
            // growing with the slope. With m = 2, k is 30000 and the ends are p -/+ (30000,
            // 60000); a negative m makes k negative and preserves the slope.
            const double k = guideReach / m;
            return GADLine(KwVector(p.x - k, p.y - guideReach), KwVector(p.x + k, p.y + guideReach));
        }
    }
    return lineWithSlope(p, 0.0, true);
}

GADLine GADLine::perpendicularThrough(const KwVector &p) const
{
    if (isDegenerate() || isNoPoint(p))
        return GADLine();
    const double m = slopeOf(m_start, m_end);
    // A horizontal line has no finite perpendicular slope, so this case is settled before the
    // division.
    if (m == 0.0)
        return lineWithSlope(p, 0.0, true);
    const double n = -1.0 / m;
    if (n == verticalSlope)
        return lineWithSlope(p, 0.0, true);
    return lineWithSlope(p, n, false);
}

// Both directions are brought to the same length, because only then does the diagonal of their sum
// halve the angle. For directions (100,0) and (0,100), otherSign 1 gives the offset (50,50) and
// slope 1, and -1 gives (50,-50) and slope -1.
GADLine GADLine::bisector(const GADLine &other, bool infinite, double otherSign) const
{
    const KwVector crossing = infinite ? intersectionWith(other) : segmentIntersection(other);
    if (isNoPoint(crossing))
        return GADLine();
    KwVector u1 = directionFrom();
    u1.setLength(100.0);
    KwVector u2 = other.directionFrom();
    u2.setLength(100.0);
    const KwVector q = crossing + (u1 + u2 * otherSign) * 0.5;
    if (std::fabs(q.x - crossing.x) <= tolerance)
        return lineWithSlope(crossing, 0.0, true);
    return lineWithSlope(crossing, (q.y - crossing.y) / (q.x - crossing.x), false);
}

GADLine GADLine::bisectorLine(const GADLine &other, bool infinite) const
{
    return bisector(other, infinite, 1.0);
}

GADLine GADLine::otherBisectorLine(const GADLine &other, bool infinite) const
{
    return bisector(other, infinite, -1.0);
}

// Points between the two drawing directions, 500 long; right and up give about (353.6, 353.6).
// Exactly opposite directions cancel out, leaving nothing to scale, so the offset is zero.
KwVector GADLine::intersectionLabelOffset(const GADLine &other) const
{
    KwVector d1 = directionFrom();
    d1.setLength(250.0);
    KwVector d2 = other.directionFrom();
    d2.setLength(250.0);
    KwVector sum = d1 + d2;
    if (sum.x == 0.0 && sum.y == 0.0)
        return KwVector(0, 0);
    sum.setLength(500.0);
    return sum;
}

// The negated form makes a NaN coordinate count as different.
bool pointsDiffer(const KwVector &a, const KwVector &b)
{
    return !(std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12);
}

// Tells where direction c lies relative to directions a and b, and sets angle to the sweep that
// contains c. Code 0 is the side below half a turn, 1 the side above it, 3 and 4 the two sides of
// a straight angle, and 2 means undecided. With a = 0.5, b = 6.0 and c = 6.2 the span is 5.5, c
// lies outside it, and the result is code 0 with an angle of about 0.78.
int classifyAngle(double a, double b, double c, double &angle)
{
    angle = 0.0;
    // Directions are in radians and a full turn is about 6.28, so a value above 10 cannot be an
    // angle.
    if (a > 10.0 || b > 10.0)
        return 2;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    const double span = hi - lo;
    const bool straight = std::fabs(span - M_PI) <= GADBase::tolerance;
    if (c == lo || c == hi)
        return 2;
    if (c > lo && c < hi) {
        angle = span;
        if (straight)
            return 3;
        return span < M_PI ? 0 : 1;
    }
    angle = 2.0 * M_PI - span;
    if (straight)
        return 4;
    return span > M_PI ? 0 : 1;
}

namespace {
// The four pairs of half-lines, in the order g1 start/g2 start, g1 start/g2 end, g1
// end/g2 start, g1 end/g2 end, and what each rule answers for them. A rule with
// othersUndefined applies only when the other three pairs are undefined (code 2).
struct QuadrantRule
{
    int code;
    bool othersUndefined;
    int results[4];
};

// Rule order is priority: an angle below half a turn wins over the rest. The magnitudes 1, 2, 3, 4
// go round the crossing, neighbours sharing a half-line. Negative results mark the large side for
// code 1, and codes 3 and 4 have opposite signs for the same pair.
const QuadrantRule quadrantRules[] = {
    {0, false, {1, 2, 4, 3}},
    {1, true, {-1, -2, -4, -3}},
    {3, false, {1, -2, 4, 3}},
    {4, false, {-1, 2, -4, -3}},
};
}

// Returns the signed number of the angle around the crossing that holds p, or 0 for none. angle is
// left untouched when either shape is not a line; in the other cases without a result it is 7.0,
// more than a full turn.
int angleMarkGeometry(const GADBase &g1, const GADBase &g2, KwVector p, double &angle)
{
    const auto *line1 = g1.type() == GADBase::Line ? dynamic_cast<const GADLine *>(&g1) : nullptr;
    const auto *line2 = g2.type() == GADBase::Line ? dynamic_cast<const GADLine *>(&g2) : nullptr;
    if (!line1 || !line2)
        return 0;
    angle = 7.0;
    const KwVector crossing = line1->segmentIntersection(*line2);
    if (GADBase::isNoPoint(crossing) || p.x == emptyValue)
        return 0;
    // The direction from the crossing to an end; none for an end at the crossing.
    const auto towards = [&crossing](const KwVector &end) {
        const KwVector d = end - crossing;
        return d.length() <= angleVertexReach ? KwVector::noDirection : d.angle();
    };
    const double a1 = towards(line1->start());
    const double a2 = towards(line1->end());
    const double a3 = towards(line2->start());
    const double a4 = towards(line2->end());
    const double ap = (p - crossing).angle();
    int codes[4];
    double angles[4];
    codes[0] = classifyAngle(a1, a3, ap, angles[0]);
    codes[1] = classifyAngle(a1, a4, ap, angles[1]);
    codes[2] = classifyAngle(a2, a3, ap, angles[2]);
    codes[3] = classifyAngle(a2, a4, ap, angles[3]);
    for (const QuadrantRule &rule : quadrantRules) {
        for (int pair = 0; pair < 4; ++pair) {
            if (codes[pair] != rule.code)
                continue;
            // Applies to two lines meeting at a corner, where only one pair has both directions.
            // At a T junction with p beyond the bar, two pairs answer code 1, so neither qualifies
            // and the result is 0.
            if (rule.othersUndefined) {
                bool othersUndefined = true;
                for (int other = 0; other < 4; ++other)
                    othersUndefined = othersUndefined && (other == pair || codes[other] == 2);
                if (!othersUndefined)
                    continue;
            }
            angle = angles[pair];
            return rule.results[pair];
        }
    }
    angle = 7.0;
    return 0;
}

double GADLine::slope() const
{
    const KwVector &s = m_start;
    const KwVector &e = m_end;
    if (std::fabs(e.x - s.x) <= GADBase::tolerance)
        return GADBase::verticalSlope;
    return (e.y - s.y) / (e.x - s.x);
}

// The height at x = 0: a line through (2,5) with slope 2 gives 5 - 4 = 1. A vertical line has no
// such value and yields emptyValue.
double GADLine::intercept() const
{
    const double m = slope();
    if (m == GADBase::verticalSlope)
        return emptyValue;
    return m_start.y - m_start.x * m;
}
