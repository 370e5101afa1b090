/*
 * Describes an ellipse by its centre, two half lengths and the direction of the first one, and
 * answers snapping and crossing questions from these. Nearly everything rests on polarRadius, the
 * distance from the centre to the curve in a given direction; positions 0 to 1 are fractions of a
 * turn about the centre, starting at the first axis and running anticlockwise on the page.
 * Crossings are found by cutting the ellipse into chords, improving each hit with two rounds of
 * tangents, putting the result back on the ellipse and dropping repeats. Axis ends, foci and
 * directrices are worked out in drawing units and divided by a scale last.
 */
#include "figures/gad/gadellipse.h"

#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadintersections.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/kwfigureslog.h"


#include <algorithm>
#include <cmath>

namespace {

// The numbers under which the special points are looked up in KwAOptionArray and marked on the
// attracted points, so they have to agree with that table.
enum EllipseKind { CentreKind = 24, AxisEndKind = 25, FocusKind = 26 };

// Page y grows downwards, so y is negated to make angles grow anticlockwise as seen. The result
// lies between -pi and pi, or is noDirection for a vector too short to have an angle.
double screenAngle(const KwVector &v)
{
    if (std::fabs(v.x) <= GADBase::tolerance && std::fabs(v.y) <= GADBase::tolerance)
        return KwVector::noDirection;
    return std::atan2(-v.y, v.x);
}

// A zero-length vector gives 0, as if the two were perpendicular, which avoids dividing by zero.
double cosBetween(const KwVector &v, const KwVector &w)
{
    const double lengths = v.length() * w.length();
    return lengths > 0.0 ? v.dot(w) / lengths : 0.0;
}

// A scale of 0 leaves the point as it is instead of dividing by it.
KwVector scaled(const KwVector &p, double scale)
{
    return scale != 0.0 ? KwVector(p.x / scale, p.y / scale) : p;
}

QPointF scaledQ(const KwVector &p, double scale)
{
    return scaled(p, scale).toQPointF();
}

// Chord k of n along a description's positions 0..1, the last ending at 1 exactly.
GADLine chordOf(const GADBase &curve, int k, int n)
{
    return GADLine(curve.pointAtParameter(KwParameter(double(k) / n)),
                   curve.pointAtParameter(KwParameter(double(k + 1) / n)));
}

// The tangent at the curve's point n (whose position is given), towards the point
// 0.0001 further on; extended 60000 either way when asked. Empty when it has no
// direction.
GADLine tangentLine(const GADBase &curve, const KwVector &n, double position, bool extended)
{
    // The direction comes from two points on the curve, not from a derivative. With both half
    // lengths 100, a step of 0.0001 of a turn is about 0.063 long, so the unextended line is very
    // short and suits only callers that treat it as unbounded.
    const GADLine tangent(n, curve.pointAtParameter(KwParameter(position + 0.0001)));
    if (tangent.isDegenerate())
        return GADLine();
    return extended ? tangent.extendedLineThrough(n) : tangent;
}

// Gives the nearest point and its position together, since tangentLine needs both.
KwVector nearestOn(const GADBase &curve, const KwVector &p, double &position)
{
    KwParameter parameter;
    const KwVector n = curve.nearestPoint(p, parameter, 1);
    position = parameter.d1();
    return n;
}

// The near test of a chord reaches a tenth of the selection tolerance, farther than a
// chord is long, so neighbouring chords refine to the same crossing: it is kept once.
// first is where this call's points begin.
bool appendIntersection(GADAttractedPointArray &points, int first, const KwVector &p)
{
    // The return value says whether a point was really added; circleIntersections counts on that.
    if (GADBase::isNoPoint(p))
        return false;
    for (int i = first; i < points.size(); ++i) {
        if (vectorDistance(points.at(i).snapPosition(), p) <= 0.001)
            return false;
    }
    GADAttractedPoint point = GADIntersections::templatePoint();
    point.setSnapPosition(p);
    points.append(point);
    return true;
}
}

// The base part starts afresh as an Ellipse and only the four ellipse values are taken over,
// whereas operator= assigns the base as well.
GADEllipse::GADEllipse(const GADEllipse &other) : GADBase(Ellipse)
{
    copyValues(other);
}

GADEllipse &GADEllipse::operator=(const GADEllipse &other)
{
    GADBase::operator=(other);
    copyValues(other);
    return *this;
}

void GADEllipse::copyValues(const GADEllipse &other)
{
    m_centre = other.m_centre;
    m_a = other.m_a;
    m_b = other.m_b;
    m_axis = other.m_axis;
}

// The stored axis may have any length; only its direction counts. A zero axis gives the zero
// vector, so points derived from it fall on the centre.
KwVector GADEllipse::unitAxis() const
{
    const double len = m_axis.length();
    return len > 0.0 ? m_axis * (1.0 / len) : KwVector(0, 0);
}

// A quarter turn from the first axis: (1, 0) gives (0, 1), which points down the page. secondAxis
// turns the opposite way, so the two must not be swapped.
KwVector GADEllipse::unitAcross() const
{
    const KwVector n = unitAxis();
    return KwVector(-n.y, n.x);
}

KwVector GADEllipse::firstAxis() const
{
    return unitAxis() * m_a;
}

// For a first axis along (1, 0) this is (0, -m_b), up the page, the direction of position 0.25.
KwVector GADEllipse::secondAxis() const
{
    const KwVector n = unitAxis();
    return KwVector(n.y, -n.x) * m_b;
}

// Takes the cosine of the angle between a direction and the first axis; being squared, its sign
// does not matter. With m_a 5 and m_b 3, a cosine of 1 leaves a denominator of 9 and gives
// sqrt(225 / 9) = 5, and a cosine of 0 leaves 25 and gives 3.
double GADEllipse::polarRadius(double cosGamma) const
{
    if (m_a == 0.0)
        return 0.0;
    const double c2 = cosGamma * cosGamma;
    const double denominator = m_a * m_a - m_a * m_a * c2 + m_b * m_b * c2;
    if (denominator <= 0.0)
        return m_a; // b = 0 along the first axis
    return std::sqrt(m_a * m_a * m_b * m_b / denominator);
}

bool GADEllipse::isDegenerate() const
{
    // The negated comparisons also catch NaN, which would pass a plain test for "not above 0".
    return !(m_a > 0.0) || !(m_b > 0.0) || m_axis.length() <= tolerance || isNoPoint(m_centre)
        || !std::isfinite(m_a) || !std::isfinite(m_b) || m_a == emptyValue || m_b == emptyValue;
}

// Follows the ray from the centre through p to the curve. With m_a 5, m_b 3, the centre at the
// origin and the axis along x, (0, 10) gives (0, 3). At the centre itself there is no ray, and the
// centre is returned.
KwVector GADEllipse::radialPointOf(const KwVector &p) const
{
    const KwVector v = p - m_centre;
    const double len = v.length();
    if (len == 0.0)
        return m_centre;
    return m_centre + v * (polarRadius(cosBetween(v, firstAxis())) / len);
}

// The gap is measured along the ray from the centre, matching the point nearestPoint returns, and
// not along the normal to the curve. At the centre the cosine counts as 0, so the result is m_b.
double GADEllipse::distance(const KwVector &p) const
{
    if (isDegenerate() || isNoPoint(p))
        return emptyValue;
    const KwVector v = p - m_centre;
    return std::fabs(v.length() - polarRadius(cosBetween(v, firstAxis())));
}

// On an unusable ellipse or point only the ref is set; d1 keeps its earlier value. The flag has no
// effect here.
KwVector GADEllipse::nearestPoint(const KwVector &p, KwParameter &parameter, int) const
{
    parameter.setRef(0);
    if (isDegenerate() || isNoPoint(p))
        return noPoint();
    const KwVector v = p - m_centre;
    const KwVector u = firstAxis();
    const double thetaP = screenAngle(v);
    const double thetaU = screenAngle(u);
    // The difference of two angles can be negative or exceed half a turn, so d1 lies between -1
    // and 1, not 0 and 1. pointAtParameter accepts that, as it works in whole turns.
    qCDebug(kwFiguresLog) << "vt" << v.x << v.y << "vw" << u.x << u.y << "parameter"
                          << thetaP - thetaU;
    // At the centre the direction is undefined; the start of the first axis stands.
    parameter.setD1(thetaP == KwVector::noDirection ? 0.0 : (thetaP - thetaU) / twoPiApprox);
    return radialPointOf(p);
}

KwVector GADEllipse::pointAtParameter(KwParameter parameter) const
{
    if (isDegenerate() || !std::isfinite(parameter.d1()))
        return noPoint();
    double phi = twoPiApprox * parameter.d1();
    // Whole turns drop out, so position 1 gives exactly the point of position 0 and the last chord
    // closes the ellipse. fmod keeps the sign, and negative angles go on unchanged.
    phi = std::fmod(phi, twoPiApprox);
    while (phi > piApprox)
        phi -= twoPiApprox;
    const KwVector u = firstAxis();
    const double alpha = screenAngle(u);
    // Both angles are negated to get back from anticlockwise angles to page coordinates, undoing
    // the flip in screenAngle. With the axis along x, position 0.25 gives a direction straight up
    // the page.
    const KwVector w = KwVector(std::cos(-phi - alpha), std::sin(-phi - alpha)) * u.length();
    // Only the direction of w counts, since its length is divided out again.
    return m_centre + w * (polarRadius(cosBetween(w, u)) / w.length());
}

GADBase *GADEllipse::clone() const
{
    return new GADEllipse(*this);
}

// Empty means that no value has been set, which is narrower than isDegenerate: an ellipse with m_b
// 0 but a real m_a is degenerate and not empty.
bool GADEllipse::isEmpty() const
{
    return m_centre.x == 0.0 && m_centre.y == 0.0 && m_a == 0.0 && m_b == 0.0
        && std::fabs(m_axis.x) <= tolerance && std::fabs(m_axis.y) <= tolerance;
}

void GADEllipse::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    if (isDegenerate())
        return;
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const KwVector u = firstAxis();
    // Negated so that it points the same way as unitAcross, which keeps the first focus offered
    // below the same as focusA.
    const KwVector w = secondAxis() * -1.0;
    auto offer = [&](int kind, const KwVector &p) {
        if (!kinds.isOffered(kind, complexity))
            return;
        GADAttractedPoint point(p);
        point.setKind(kind);
        point.copyKindEntry(kind);
        point.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
        points.append(point);
    };
    // The order matters: a point locked to a special point is stored with its index among those
    // offered.
    offer(CentreKind, m_centre);
    offer(AxisEndKind, m_centre + w);
    offer(AxisEndKind, m_centre - w);
    offer(AxisEndKind, m_centre - u);
    offer(AxisEndKind, m_centre + u);
    KwVector f = m_a > m_b ? u : w;
    // The foci lie on the longer axis at sqrt(|a² - b²|) from the centre: half lengths 5 and 3
    // give 4. With equal lengths both fall on the centre.
    f.setLength(std::sqrt(std::fabs(m_a * m_a - m_b * m_b)));
    offer(FocusKind, m_centre + f);
    offer(FocusKind, m_centre - f);
}

void GADEllipse::intersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const
{
    if (GADIntersections::isOffered(complexity) && !isDegenerate())
        GADIntersections::append(*this, other, points, false);
}

// A closed curve has nothing to extend, so the answer is that of intersections.
void GADEllipse::extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                       int complexity) const
{
    intersections(other, points, complexity);
}

void GADEllipse::lineIntersections(const GADLine &line, GADAttractedPointArray &points) const
{
    // Points already in the array belong to other calls; only those from this index on are
    // compared for repeats.
    const int first = points.size();
    if (isDegenerate() || line.isDegenerate())
        return;
    const int chords = 100;
    for (int k = 0; k < chords; ++k) {
        // A chord spans 3.6 degrees and runs slightly inside the curve, by up to about 0.05 when
        // both half lengths are 100. The hit is therefore only a starting value.
        KwVector p = chordOf(*this, k, chords).segmentIntersection(line);
        if (isNoPoint(p))
            continue;
        // Each round replaces the curve by its tangent near p and crosses that with the line. If
        // there is no crossing, p stays and the last step still puts it on the ellipse.
        for (int round = 0; round < 2; ++round) {
            double position;
            const KwVector n = nearestOn(*this, p, position);
            const GADLine tangent = tangentLine(*this, n, position, false);
            const KwVector crossing = tangent.isEmpty() ? noPoint() : tangent.intersectionWith(line);
            if (!isNoPoint(crossing))
                p = crossing;
        }
        double position;
        appendIntersection(points, first, nearestOn(*this, p, position));
    }
}

// Works like lineIntersections, but asks the circle for its crossings with each chord and tangent.
void GADEllipse::circleIntersections(const GADCircle &circle, GADAttractedPointArray &points) const
{
    const int first = points.size();
    if (isDegenerate() || circle.isDegenerate())
        return;
    const int chords = 100;
    int found = 0;
    // An ellipse and a circle cross in up to four points.
    for (int k = 0; k < chords && found < 4; ++k) {
        const GADLine chord = chordOf(*this, k, chords);
        const KwVector a = circle.lineIntersectionA(chord, false);
        const KwVector b = circle.lineIntersectionB(chord, false);
        // One starting point is taken from each chord, the crossing nearer to its start.
        KwVector p = vectorDistance(b, chord.start()) > vectorDistance(a, chord.start()) ? a : b;
        if (isNoPoint(p))
            continue;
        for (int round = 0; round < 2; ++round) {
            double position;
            const KwVector n = nearestOn(*this, p, position);
            // The tangent must be extended here: nearestLineIntersection counts only crossings on
            // the segment, and the short form would seldom reach the circle.
            const GADLine tangent = tangentLine(*this, n, position, true);
            const KwVector crossing = tangent.isEmpty() ? noPoint()
                                                        : circle.nearestLineIntersection(tangent, n);
            if (!isNoPoint(crossing))
                p = crossing;
        }
        double position;
        const KwVector result = nearestOn(*this, p, position);
        // A repeat found from a neighbouring chord is not counted, so it cannot use up one of the
        // four places.
        if (appendIntersection(points, first, result))
            ++found;
    }
}

// Both curves are cut into 20 chords of 18 degrees, and all 400 pairs are tried. Fewer chords than
// elsewhere keep the pair count down, and the tangent rounds make up for the coarser start.
void GADEllipse::ellipseIntersections(const GADEllipse &other, GADAttractedPointArray &points) const
{
    const int first = points.size();
    if (isDegenerate() || other.isDegenerate())
        return;
    const int chords = 20;
    for (int i = 0; i < chords; ++i) {
        const GADLine chordE = chordOf(*this, i, chords);
        for (int j = 0; j < chords; ++j) {
            KwVector q = chordE.segmentIntersection(chordOf(other, j, chords));
            if (isNoPoint(q))
                continue;
            for (int round = 0; round < 2; ++round) {
                double positionE, positionF;
                const KwVector nE = nearestOn(*this, q, positionE);
                const GADLine tangentE = tangentLine(*this, nE, positionE, false);
                // The point on the other ellipse is sought from nE, not q, so both tangents are
                // taken near the same place.
                const KwVector nF = nearestOn(other, nE, positionF);
                const GADLine tangentF = tangentLine(other, nF, positionF, false);
                // Leaving the loop is enough: q has not changed, so a second round would fail in
                // the same way.
                if (tangentE.isEmpty() || tangentF.isEmpty())
                    break;
                const KwVector crossing = tangentF.intersectionWith(tangentE);
                if (isNoPoint(crossing))
                    break;
                q = crossing;
            }
            double position;
            appendIntersection(points, first, nearestOn(*this, q, position));
        }
    }
}

// The curve supplies the crossings here, first with each chord and then with the extended tangent
// of the ellipse.
void GADEllipse::curveIntersections(const GADBezierCurve &curve, GADAttractedPointArray &points) const
{
    const int first = points.size();
    if (isDegenerate())
        return;
    const int chords = 100;
    const double nearTolerance = GADSettings::selectTolerance() / 10.0;
    for (int k = 0; k < chords; ++k) {
        const GADLine chord = chordOf(*this, k, chords);
        KwVector p;
        if (!crossingOnChord(curve, chord, false, nearTolerance, p))
            continue;
        for (int round = 0; round < 2; ++round) {
            double position;
            const KwVector n = nearestOn(*this, p, position);
            const GADLine tangent = tangentLine(*this, n, position, true);
            KwVector crossing;
            // crossing is used only when the search reports success; otherwise p keeps its last
            // good value.
            if (!tangent.isEmpty() && curve.nearestLineIntersection(tangent, p, true, crossing))
                p = crossing;
        }
        double position;
        appendIntersection(points, first, nearestOn(*this, p, position));
    }
}

// Equal half lengths take the first axis.
KwVector GADEllipse::longerDirection() const
{
    return m_b > m_a ? unitAcross() : unitAxis();
}

KwVector GADEllipse::majorAxisEndA(double scale) const
{
    // The scale divides the whole position, centre included, so with scale 2 an end at (10, 4)
    // becomes (5, 2).
    return scaled(m_centre + longerDirection() * std::max(m_a, m_b), scale);
}

KwVector GADEllipse::majorAxisEndB(double scale) const
{
    return scaled(m_centre - longerDirection() * std::max(m_a, m_b), scale);
}

KwVector GADEllipse::minorAxisEndA(double scale) const
{
    const KwVector d = m_a > m_b ? unitAcross() : unitAxis();
    return scaled(m_centre + d * std::min(m_a, m_b), scale);
}

KwVector GADEllipse::minorAxisEndB(double scale) const
{
    const KwVector d = m_a > m_b ? unitAcross() : unitAxis();
    return scaled(m_centre - d * std::min(m_a, m_b), scale);
}

GADEllipse::PointPair GADEllipse::majorAxis(double scale) const
{
    return {majorAxisEndA(scale).toQPointF(), majorAxisEndB(scale).toQPointF()};
}

GADEllipse::PointPair GADEllipse::minorAxis(double scale) const
{
    return {minorAxisEndA(scale).toQPointF(), minorAxisEndB(scale).toQPointF()};
}

// Half lengths 5 and 3 put the focus 4 from the centre, towards majorAxisEndA. The lower bound of
// 0 protects the square root.
KwVector GADEllipse::focusA(double scale) const
{
    const double longer = std::max(m_a, m_b);
    const double shorter = std::min(m_a, m_b);
    const double c = std::sqrt(std::max(0.0, longer * longer - shorter * shorter));
    return scaled(m_centre + longerDirection() * c, scale);
}

KwVector GADEllipse::focusB(double scale) const
{
    const double longer = std::max(m_a, m_b);
    const double shorter = std::min(m_a, m_b);
    const double c = std::sqrt(std::max(0.0, longer * longer - shorter * shorter));
    return scaled(m_centre - longerDirection() * c, scale);
}

// Only the sign of side counts: above 0 gives the directrix beyond end A, otherwise the one beyond
// end B. Without a positive longer half length both ends are the centre.
GADEllipse::PointPair GADEllipse::directrix(double side, double scale) const
{
    const double longer = std::max(m_a, m_b);
    const double shorter = std::min(m_a, m_b);
    if (!(longer > 0.0))
        return {scaledQ(m_centre, scale), scaledQ(m_centre, scale)};
    const double e = std::sqrt(std::max(0.0, 1.0 - shorter * shorter / (longer * longer)));
    // Taken at scale 1, because the scale is applied once, to the finished points.
    const KwVector end = side > 0 ? majorAxisEndA(1.0) : majorAxisEndB(1.0);
    const KwVector focus = side > 0 ? focusA(1.0) : focusB(1.0);
    KwVector w = end - focus;
    // Dividing the step from focus to end by the eccentricity puts q at a / e from the centre. For
    // 5 and 3, e is 0.8, the step 5 - 4 = 1 becomes 1.25, and q lies at 6.25 = 5 / 0.8. With e at
    // 0 the step stays undivided, which puts q at twice the radius.
    if (e != 0.0)
        w = w * (1.0 / e);
    const KwVector q = end + w;
    // Across the longer axis, half the shorter axis either way.
    const KwVector u = (m_b > m_a ? unitAxis() : unitAcross()) * shorter;
    return {scaledQ(q + u, scale), scaledQ(q - u, scale)};
}

GADEllipse::PointPair GADEllipse::directrixA(double scale) const
{
    return directrix(1.0, scale);
}

GADEllipse::PointPair GADEllipse::directrixB(double scale) const
{
    return directrix(-1.0, scale);
}
