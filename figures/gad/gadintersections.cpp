/*
 * Finds the points where two figure shapes cross and appends them as snap points, each a copy of
 * one template point with its own position. A single pair goes through append or appendOffered: a
 * quick refusal, then a table searched by the two type codes, whose row function turns the shapes
 * back into their classes and computes. A whole page goes through appendPairs, which picks
 * candidate pairs by comparing widened boxes, sorts them, sends plain lines and circles straight
 * to the closed forms and leaves other pairs to the shapes' own virtual method. Both ways share
 * the same refusals and margins, so a change to a margin affects both. Extended requests pass by
 * the refusals.
 */
#include "figures/gad/gadintersections.h"

#include "figures/gad/gadarc.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadellipse.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/kwfigureslog.h"


#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {
// A description that reports a kind must be of the class that kind stands for (the
// triangle description reporting "line" derives from GADLine); anything else meets
// nothing.
// The exact class is recognised by its type record first, far cheaper than the cast,
// which then only runs for derived descriptions (or a second copy of the record).
const GADLine *asLine(const GADBase &shape)
{
    if (&typeid(shape) == &typeid(GADLine))
        return static_cast<const GADLine *>(&shape);
    return dynamic_cast<const GADLine *>(&shape);
}

const GADCircle *asCircle(const GADBase &shape)
{
    if (&typeid(shape) == &typeid(GADCircle))
        return static_cast<const GADCircle *>(&shape);
    return dynamic_cast<const GADCircle *>(&shape);
}

// Quick refusals of bounded pairs of lines and circles that cannot meet, before any
// crossing is computed. A segment's crossings lie within its near tolerance of it (the
// strip and caps of GADLine::isNearDefault), a circle's on the circle up to the rounding
// of the closed forms and the touching slack of the line crossing (under 0.005). Every
// margin below is wider than those, so a refused pair has no crossing to report.
constexpr double roundingSlack = 1e-6;
constexpr double circleSlack = 0.01;

// A point near a segment lies within 1.42 near tolerances of its box and of the segment
// itself; three keep clear of both for a pair.
double lineMargin()
{
    // With a select tolerance of 10 the margin is 3 * 1 + 0.000001. A negative tolerance counts as
    // 0, so the margin stays above 0. The setting is read again at each call, so nothing here has
    // to be refreshed when it changes.
    return 3.0 * std::max(0.0, GADSettings::selectTolerance() / 10.0) + roundingSlack;
}

// Only the plain classes: a derived description may answer its near test otherwise.
const GADLine *exactLine(const GADBase &shape)
{
    return &typeid(shape) == &typeid(GADLine) ? static_cast<const GADLine *>(&shape) : nullptr;
}

const GADCircle *exactCircle(const GADBase &shape)
{
    return &typeid(shape) == &typeid(GADCircle) ? static_cast<const GADCircle *>(&shape) : nullptr;
}

// Shapes with a coordinate beyond this (the empty value among them, or not a number) go
// the full way.
constexpr double plainLimit = 1e9;

// The sign tells on which side of the line through a and b the point p lies, and the size is the
// length of ab times the distance of p from that line. For a = (0, 0), b = (10, 0), p = (3, 2) it
// is 10 * 2 - 0 * 3 = 20, length 10 times distance 2.
double cross(const KwVector &a, const KwVector &b, const KwVector &p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Both ends of the other segment farther than margin on one side of this line.
bool oneSide(const GADLine &line, const GADLine &other, double margin)
{
    const KwVector &a = line.start();
    const KwVector &b = line.end();
    const double lengthSquared = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    const double c1 = cross(a, b, other.start());
    const double c2 = cross(a, b, other.end());
    // Because c1 and c2 carry the length as a factor, squares are compared and no root is needed.
    // With margin 3 and length 10 the limit is 900; an end 4 away has a cross value of 40, and
    // 1600 is above the limit.
    const double limit = margin * margin * lengthSquared;
    // A segment without length has no sides, and its cross values are 0 for whatever point is
    // tested, so it never leads to a refusal here.
    return lengthSquared > 0.0 && ((c1 > 0.0 && c2 > 0.0) || (c1 < 0.0 && c2 < 0.0))
        && c1 * c1 > limit && c2 * c2 > limit;
}

bool linesCannotMeet(const GADLine &p, const GADLine &q)
{
    const KwVector &a = p.start();
    const KwVector &b = p.end();
    const KwVector &c = q.start();
    const KwVector &d = q.end();
    // Written as a negated "less than" because a comparison with a not-a-number is false: such
    // coordinates then also land in this branch, and the pair is left to the full computation.
    if (!(std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + std::fabs(c.x)
              + std::fabs(c.y) + std::fabs(d.x) + std::fabs(d.y)
          < plainLimit))
        return false;
    const double m = lineMargin();
    // One margin is put between the two boxes, not one round each. With m = 3, boxes spanning 0 to
    // 10 and 14 to 20 in x are refused, since 13 < 14; a second box starting at 12 would go on to
    // the next test.
    if (std::max(a.x, b.x) + m < std::min(c.x, d.x) || std::max(c.x, d.x) + m < std::min(a.x, b.x)
        || std::max(a.y, b.y) + m < std::min(c.y, d.y) || std::max(c.y, d.y) + m < std::min(a.y, b.y))
        return true;
    // Slanted segments can miss each other although their boxes overlap. It is enough that one of
    // them lies clear on one side of the other's unbounded line, so both roles are tried.
    return oneSide(p, q, m) || oneSide(q, p, m);
}

bool lineCannotMeetCircle(const GADLine &line, const GADCircle &circle)
{
    const KwVector &a = line.start();
    const KwVector &b = line.end();
    const KwVector &o = circle.centre();
    // The sign of the radius is dropped, so a negative radius is judged by its size in the
    // comparisons below.
    const double r = std::fabs(circle.radius());
    if (!(std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + std::fabs(o.x)
              + std::fabs(o.y) + r
          < plainLimit))
        return false;
    const double m = lineMargin();
    // For r = 5 and m = 3 this is 5.000005 + 0.01 + 3 = 8.010005. The relative slack grows with
    // the circle, the fixed one covers small circles, and m belongs to the segment.
    const double reach = r * (1.0 + roundingSlack) + circleSlack + m;
    // The radius counts twice here, once in reach and once in the box of the circle, so this cheap
    // test refuses only pairs that are far apart. Nearer ones are left to the tests below or to
    // the full computation.
    if (std::max(a.x, b.x) + reach < o.x - r || o.x + r < std::min(a.x, b.x) - reach
        || std::max(a.y, b.y) + reach < o.y - r || o.y + r < std::min(a.y, b.y) - reach)
        return true;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double c = cross(a, b, o);
    // Farther from the unbounded line than the circle reaches.
    if (lengthSquared > 0.0 && c * c > reach * reach * lengthSquared)
        return true;
    // The whole segment, with its margin, well inside the circle.
    const double inner = r * (1.0 - roundingSlack) - circleSlack - m;
    // A disc is convex, so when both ends lie inside the reduced radius the whole segment does.
    // For r = 5 and m = 3 the reduced radius is 1.989995. When the margins use up the radius,
    // inner is 0 or less and the test must be skipped, because its square would be positive again.
    if (inner > 0.0) {
        const double da = (a.x - o.x) * (a.x - o.x) + (a.y - o.y) * (a.y - o.y);
        const double db = (b.x - o.x) * (b.x - o.x) + (b.y - o.y) * (b.y - o.y);
        if (da < inner * inner && db < inner * inner)
            return true;
    }
    return false;
}

bool circlesCannotMeet(const GADCircle &p, const GADCircle &q)
{
    const KwVector &a = p.centre();
    const KwVector &b = q.centre();
    const double ra = std::fabs(p.radius());
    const double rb = std::fabs(q.radius());
    if (!(std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + ra + rb < plainLimit))
        return false;
    const double slack = (ra + rb) * roundingSlack + circleSlack;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double apart = ra + rb + slack;
    // If the centres are too far apart along one axis alone, they are too far apart altogether, so
    // the squares below are not needed.
    if (std::fabs(dx) > apart || std::fabs(dy) > apart)
        return true;
    const double dd = dx * dx + dy * dy;
    // Covers one circle lying inside the other. For radii 10 and 3, within is 7 - 0.010013 =
    // 6.989987; with the centres 5 apart, 25 is below its square of about 48.86 and the pair is
    // refused. For nearly equal radii within is negative, and the check on its sign keeps its
    // square from refusing them.
    const double within = std::fabs(ra - rb) - slack;
    return dd > apart * apart || (within > 0.0 && dd < within * within);
}

// True means the pair certainly has no crossing to report; false only means that this is not
// known, and the full computation decides. A shape whose type code fits but whose exact class does
// not is therefore answered with false.
bool cannotMeet(const GADBase &receiver, const GADBase &other)
{
    // The two codes are packed into one number, the receiver's code times 64. This stays
    // unambiguous only while type codes lie between 0 and 63; a code of 64 would read as the next
    // receiver type with code 0.
    switch (receiver.type() * 64 + other.type()) {
    case GADBase::Line * 64 + GADBase::Line: {
        const GADLine *a = exactLine(receiver);
        const GADLine *b = exactLine(other);
        return a && b && linesCannotMeet(*a, *b);
    }
    case GADBase::Line * 64 + GADBase::Circle: {
        const GADLine *a = exactLine(receiver);
        const GADCircle *b = exactCircle(other);
        return a && b && lineCannotMeetCircle(*a, *b);
    }
    case GADBase::Circle * 64 + GADBase::Line: {
        const GADCircle *a = exactCircle(receiver);
        const GADLine *b = exactLine(other);
        return a && b && lineCannotMeetCircle(*b, *a);
    }
    case GADBase::Circle * 64 + GADBase::Circle: {
        const GADCircle *a = exactCircle(receiver);
        const GADCircle *b = exactCircle(other);
        return a && b && circlesCannotMeet(*a, *b);
    }
    default:
        return false;
    }
}

void appendAt(GADAttractedPointArray &points, const GADAttractedPoint &templ, const KwVector &p)
{
    points.append(templ);
    points.last().setSnapPosition(p);
}

// The closed forms of the plain pairs, appending copies of templ (the kind's point). The
// all-pair pass makes templ once for all pairs.
void appendKept(GADAttractedPointArray &points, const GADAttractedPoint &templ, const KwVector &a,
                bool keepA, const KwVector &b, bool keepB)
{
    if (keepA)
        appendAt(points, templ, a);
    if (keepB)
        appendAt(points, templ, b);
}

void lineLineCrossing(const GADLine &line, const GADLine &other, const GADAttractedPoint &templ,
                      GADAttractedPointArray &points)
{
    // A miss comes back as the no-point marker, so it has to be filtered out before anything is
    // appended.
    const KwVector p = line.segmentIntersection(other);
    if (!pointsDiffer(p, GADBase::noPoint()))
        return;
    appendAt(points, templ, p);
    // Acts on the point appended just above, so it must directly follow appendAt. The label offset
    // depends on this pair of lines and so cannot be part of the shared template.
    points.last().setReferencePoint(line.intersectionLabelOffset(other));
}

// Kept when near the segment: a crossing has been tested already (a miss is the no-point
// marker), the touching point not.
void lineCircleCrossings(const GADLine &line, const GADCircle &circle,
                         const GADAttractedPoint &templ, GADAttractedPointArray &points)
{
    KwVector a;
    KwVector b;
    if (circle.lineIntersectionPair(line, false, a, b)) {
        // In the touching case the one near test, made at a, decides for both points: either both
        // are appended or neither is.
        const bool near = line.isNearDefault(a);
        appendKept(points, templ, a, near, b, near);
    } else {
        appendKept(points, templ, a, a.x != emptyValue, b, b.x != emptyValue);
    }
}

void circleLineCrossings(const GADCircle &circle, const GADLine &line,
                         const GADAttractedPoint &templ, GADAttractedPointArray &points)
{
    KwVector a;
    KwVector b;
    // The returned flag for the touching case is not used here, so a touching point is kept as it
    // comes, without the near test that lineCircleCrossings makes. Which shape is the receiver can
    // thus matter for a tangent segment.
    circle.lineIntersectionPair(line, false, a, b);
    appendKept(points, templ, a, a.x != emptyValue, b, b.x != emptyValue);
}

// Computed from the other circle's side, kept when on this one.
void circleCircleCrossings(const GADCircle &circle, const GADCircle &other,
                           const GADAttractedPoint &templ, GADAttractedPointArray &points)
{
    KwVector a;
    KwVector b;
    other.circleIntersectionPair(circle, false, a, b);
    const auto onCircle = [&](const KwVector &p) {
        // The marker check comes first so that a missing crossing is never measured as if it were
        // a position. The qualified call bypasses virtual dispatch; callers only pass circles of
        // exactly this class.
        return !GADBase::isNoPoint(p) && std::fabs(circle.GADCircle::distance(p)) <= GADBase::tolerance;
    };
    appendKept(points, templ, a, onCircle(a), b, onCircle(b));
}

void lineWithLine(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    // The table matches type codes only, so each row function has to turn the base references back
    // into the classes it needs. If that fails it leaves points untouched, and the same pattern
    // holds for the row functions below.
    const GADLine *line = exactLine(receiver);
    const GADLine *otherLine = exactLine(other);
    if (line && otherLine)
        lineLineCrossing(*line, *otherLine, GADIntersections::templatePoint(), points);
}

// Kept even when it is the no-point marker: the dependency update measures and drops it.
void lineWithLineExtended(const GADBase &receiver, const GADBase &other,
                          GADAttractedPointArray &points)
{
    const GADLine *line = exactLine(receiver);
    const GADLine *otherLine = exactLine(other);
    if (!line || !otherLine)
        return;
    GADAttractedPoint point = GADIntersections::templatePoint();
    point.setReferencePoint(line->intersectionLabelOffset(*otherLine));
    // The reference point is set before this call so that the appended copy already carries it.
    // The result is not compared with the no-point marker, so one point is appended for each pair
    // of plain lines.
    appendAt(points, point, line->intersectionWith(*otherLine));
}

void lineWithCircle(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADLine *line = exactLine(receiver);
    const GADCircle *circle = exactCircle(other);
    if (!line || !circle)
        return;
    lineCircleCrossings(*line, *circle, GADIntersections::templatePoint(), points);
}

// Appends two points without looking at the results, solution A first and then B, so the place of
// a point in the array tells which solution it is. Both row functions for a line and a circle end
// here, so the order of the pair does not change the result.
void circleWithLineExtended(const GADCircle &circle, const GADLine &line, GADAttractedPointArray &points)
{
    const GADAttractedPoint templ = GADIntersections::templatePoint();
    appendAt(points, templ, circle.lineIntersectionA(line, true));
    appendAt(points, templ, circle.lineIntersectionB(line, true));
}

void lineWithCircleExtended(const GADBase &receiver, const GADBase &other,
                            GADAttractedPointArray &points)
{
    const GADLine *line = exactLine(receiver);
    const GADCircle *circle = exactCircle(other);
    if (line && circle)
        circleWithLineExtended(*circle, *line, points);
}

void circleWithLine(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADCircle *circle = exactCircle(receiver);
    const GADLine *line = exactLine(other);
    if (!circle || !line)
        return;
    circleLineCrossings(*circle, *line, GADIntersections::templatePoint(), points);
}

void circleWithLineExtendedRow(const GADBase &receiver, const GADBase &other,
                               GADAttractedPointArray &points)
{
    const GADCircle *circle = exactCircle(receiver);
    const GADLine *line = exactLine(other);
    if (circle && line)
        circleWithLineExtended(*circle, *line, points);
}

void circleWithCircle(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADCircle *circle = exactCircle(receiver);
    const GADCircle *otherCircle = exactCircle(other);
    if (!circle || !otherCircle)
        return;
    circleCircleCrossings(*circle, *otherCircle, GADIntersections::templatePoint(), points);
}

const GADEllipse *asEllipse(const GADBase &shape)
{
    // The cast accepts derived classes as well, unlike exactLine and exactCircle. That is what
    // lets the arc rows of the table use the ellipse functions.
    return dynamic_cast<const GADEllipse *>(&shape);
}

const GADArc *asArc(const GADBase &shape)
{
    return dynamic_cast<const GADArc *>(&shape);
}

const GADBezierCurve *asCurve(const GADBase &shape)
{
    return dynamic_cast<const GADBezierCurve *>(&shape);
}

// Quarter angle step of arcs turned into curves.
constexpr double arcCurveStep = 1.570796327;
// How far a point refined by a chord scan may lie off the figure it was refined on.
constexpr double scanTolerance = 0.01;
// Room of the curve scans' point arrays.
constexpr int curveRoom = 20;

// The circle as four closed quarter segments, as circle figures draw it.
GADBezierCurve circleCurve(const GADCircle &circle)
{
    GADBezierCurve curve;
    const KwVector &c = circle.centre();
    const double r = circle.radius();
    // The four corners go round in one direction, which the curve needs to follow the circle. For
    // centre (10, 10) and radius 5 they are (15, 10), (10, 15), (5, 10) and (10, 5), and the
    // closed flag joins the last to the first.
    curve.addPoint(c + KwVector(r, 0));
    curve.addPoint(c + KwVector(0, r));
    curve.addPoint(c - KwVector(r, 0));
    curve.addPoint(c - KwVector(0, r));
    curve.computeControlPoints(true, GADBezierCurve::quarterCircleFactor);
    return curve;
}

GADBezierCurve arcCurve(const GADArc &arc)
{
    GADArc copy(arc);
    GADBezierCurve curve;
    // Runs on a copy, so whatever this call changes in the arc does not reach the caller's object.
    copy.appendToCurve(curve, arcCurveStep);
    return curve;
}

void appendFound(GADAttractedPointArray &points, const KwVector *found, int count)
{
    const GADAttractedPoint templ = GADIntersections::templatePoint();
    // The array must hold at least count entries. Entries with the no-point marker are skipped, so
    // fewer points than count may be added, and a count of 0 adds nothing.
    for (int i = 0; i < count; ++i) {
        if (!GADBase::isNoPoint(found[i]))
            appendAt(points, templ, found[i]);
    }
}

void curveWithLine(const GADBezierCurve &curve, const GADLine &line, int room,
                   GADAttractedPointArray &points)
{
    QVector<KwVector> found(room);
    // Both pointers lead to the same buffer: found is not shared, so data() does not detach it,
    // and the two arguments may be evaluated in either order. The scan has finished in any case
    // before appendFound reads. The room passed on must be the size the vector was made with.
    appendFound(points, found.constData(), curve.lineIntersections(line, found.data(), room, true));
}

void curveWithCurve(const GADBezierCurve &curve, const GADBezierCurve &other,
                    GADAttractedPointArray &points)
{
    KwVector found[curveRoom];
    appendFound(points, found, curve.curveIntersections(other, found, curveRoom));
}

void lineWithCurve(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADLine *line = exactLine(receiver);
    const GADBezierCurve *curve = asCurve(other);
    // The order of the pair sets the room given to the scan: 100 points here, 10 in
    // curveWithLineRow.
    if (line && curve)
        curveWithLine(*curve, *line, 100, points);
}

void lineWithEllipse(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADLine *line = exactLine(receiver);
    const GADEllipse *ellipse = asEllipse(other);
    // Copying into a plain GADEllipse drops the extent of an arc, so this row measures the whole
    // ellipse. Nothing filters the points afterwards; an arc as receiver, in arcWithLine, does
    // keep only those on the arc.
    if (line && ellipse)
        GADEllipse(*ellipse).lineIntersections(*line, points);
}

void circleWithCurve(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADCircle *circle = exactCircle(receiver);
    const GADBezierCurve *curve = asCurve(other);
    // A degenerate circle is left out before its four corners are built. The scan is called on the
    // curve with the circle's curve as argument, exactly as in curveWithCircle, so both orders of
    // the pair give the same points.
    if (circle && curve && !circle->isDegenerate())
        curveWithCurve(*curve, circleCurve(*circle), points);
}

void circleWithEllipse(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADCircle *circle = exactCircle(receiver);
    const GADEllipse *ellipse = asEllipse(other);
    if (circle && ellipse)
        GADEllipse(*ellipse).circleIntersections(*circle, points);
}

// An ellipse receiver: the whole ellipse of an arc argument.
void ellipseWithLine(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADEllipse *ellipse = asEllipse(receiver);
    const GADLine *line = exactLine(other);
    if (ellipse && line)
        ellipse->lineIntersections(*line, points);
}

void ellipseWithCircle(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADEllipse *ellipse = asEllipse(receiver);
    const GADCircle *circle = exactCircle(other);
    if (ellipse && circle)
        ellipse->circleIntersections(*circle, points);
}

void ellipseWithCurve(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADEllipse *ellipse = asEllipse(receiver);
    const GADBezierCurve *curve = asCurve(other);
    if (ellipse && curve)
        ellipse->curveIntersections(*curve, points);
}

void ellipseWithEllipse(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADEllipse *ellipse = asEllipse(receiver);
    const GADEllipse *otherEllipse = asEllipse(other);
    // Only the argument is copied, because this function also serves the row with an arc as the
    // other shape and has to reduce it to its whole ellipse. The receiver is listed with type
    // Ellipse alone.
    if (ellipse && otherEllipse)
        ellipse->ellipseIntersections(GADEllipse(*otherEllipse), points);
}

// Arcs against lines and circles are measured on the arc's circle and kept where they lie
// on the arc.
void arcWithLine(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADArc *arc = asArc(receiver);
    const GADLine *line = exactLine(other);
    if (!arc || !line)
        return;
    const GADCircle circle = arc->circle();
    const GADAttractedPoint templ = GADIntersections::templatePoint();
    for (const KwVector &p : {circle.lineIntersectionA(*line, false), circle.lineIntersectionB(*line, false)}) {
        // Both markers for a missing crossing are ruled out before isWithin measures the point
        // against the arc. A missed line and a crossing on the open part of the circle end in the
        // same debug message.
        if (p.x != emptyValue && !GADBase::isNoPoint(p) && arc->isWithin(p, GADBase::tolerance))
            appendAt(points, templ, p);
        else
            qCDebug(kwFiguresLog, "Intersection not on circle");
    }
}

void arcWithCircle(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADArc *arc = asArc(receiver);
    const GADCircle *circle = exactCircle(other);
    if (!arc || !circle)
        return;
    const GADCircle arcCircle = arc->circle();
    const GADAttractedPoint templ = GADIntersections::templatePoint();
    // As in circleCircleCrossings, the points are computed from the other circle's side. They lie
    // on the full circle of the arc, so isWithin has to drop those on its open part.
    for (const KwVector &p : {circle->circleIntersectionA(arcCircle, false),
                              circle->circleIntersectionB(arcCircle, false)}) {
        if (!GADBase::isNoPoint(p) && arc->isWithin(p, GADBase::tolerance))
            appendAt(points, templ, p);
    }
}

void arcWithCurve(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADArc *arc = asArc(receiver);
    const GADBezierCurve *curve = asCurve(other);
    if (arc && curve)
        curveWithCurve(*curve, arcCurve(*arc), points);
}

void arcWithEllipse(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADArc *arc = asArc(receiver);
    const GADEllipse *ellipse = asEllipse(other);
    if (!arc || !ellipse)
        return;
    // Collected apart from points, because the scan appends by itself and also reports crossings
    // with the rest of the arc's circle. Only what passes the test below reaches the caller's
    // array.
    GADAttractedPointArray found;
    GADEllipse(*ellipse).circleIntersections(arc->circle(), found);
    const GADAttractedPoint templ = GADIntersections::templatePoint();
    // The scan refines its points to about a thousandth of a unit, not to the 1e-8 of the
    // closed forms: on the arc within that.
    for (const GADAttractedPoint &point : found) {
        if (arc->isWithin(point.snapPosition(), scanTolerance))
            appendAt(points, templ, point.snapPosition());
    }
}

void arcWithArc(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADArc *arc = asArc(receiver);
    const GADArc *otherArc = asArc(other);
    // Each arc stands for its whole ellipse, and the points are not tested against either arc
    // afterwards, unlike in arcWithLine, arcWithCircle and arcWithEllipse. The scan is called on
    // the other arc's ellipse.
    if (arc && otherArc)
        otherArc->wholeEllipse().ellipseIntersections(arc->wholeEllipse(), points);
}

void curveWithLineRow(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADBezierCurve *curve = asCurve(receiver);
    const GADLine *line = exactLine(other);
    if (curve && line)
        curveWithLine(*curve, *line, 10, points);
}

void curveWithCircle(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADBezierCurve *curve = asCurve(receiver);
    const GADCircle *circle = exactCircle(other);
    if (curve && circle && !circle->isDegenerate())
        curveWithCurve(*curve, circleCurve(*circle), points);
}

void curveWithCurveRow(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADBezierCurve *curve = asCurve(receiver);
    const GADBezierCurve *otherCurve = asCurve(other);
    if (curve && otherCurve)
        curveWithCurve(*curve, *otherCurve, points);
}

void curveWithEllipse(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADBezierCurve *curve = asCurve(receiver);
    const GADEllipse *ellipse = asEllipse(other);
    if (curve && ellipse)
        GADEllipse(*ellipse).curveIntersections(*curve, points);
}

void curveWithArc(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points)
{
    const GADBezierCurve *curve = asCurve(receiver);
    const GADArc *arc = asArc(other);
    // The same call as in arcWithCurve, so the order of an arc and a curve makes no difference to
    // the points.
    if (curve && arc)
        curveWithCurve(*curve, arcCurve(*arc), points);
}

using RowFunction = void (*)(const GADBase &receiver, const GADBase &other,
                             GADAttractedPointArray &points);

// Ties an ordered pair of type codes to its functions; the table lists both orders of a mixed pair
// separately. A null extended function means that an extended request for the pair adds nothing,
// as in the rows with a curve as receiver.
struct IntersectionRow
{
    int receiverType;
    int otherType;
    RowFunction intersections;
    RowFunction extendedIntersections;
};

// One row per pair of kinds that meet. Ellipses and arcs taken as their whole ellipse
// (against lines, circles, curves and other arcs) and Bezier curves go through the chord
// scans; arcs against lines and circles are measured on the arc's circle.
const IntersectionRow intersectionRows[] = {
    {GADBase::Line, GADBase::Line, lineWithLine, lineWithLineExtended},
    {GADBase::Line, GADBase::Circle, lineWithCircle, lineWithCircleExtended},
    {GADBase::Line, GADBase::BezierCurve, lineWithCurve, lineWithCurve},
    {GADBase::Line, GADBase::Ellipse, lineWithEllipse, lineWithEllipse},
    {GADBase::Line, GADBase::Arc, lineWithEllipse, lineWithEllipse},
    {GADBase::Circle, GADBase::Line, circleWithLine, circleWithLineExtendedRow},
    {GADBase::Circle, GADBase::Circle, circleWithCircle, circleWithCircle},
    {GADBase::Circle, GADBase::BezierCurve, circleWithCurve, circleWithCurve},
    {GADBase::Circle, GADBase::Ellipse, circleWithEllipse, circleWithEllipse},
    {GADBase::Circle, GADBase::Arc, circleWithEllipse, circleWithEllipse},
    {GADBase::Ellipse, GADBase::Line, ellipseWithLine, ellipseWithLine},
    {GADBase::Ellipse, GADBase::Circle, ellipseWithCircle, ellipseWithCircle},
    {GADBase::Ellipse, GADBase::BezierCurve, ellipseWithCurve, ellipseWithCurve},
    {GADBase::Ellipse, GADBase::Ellipse, ellipseWithEllipse, ellipseWithEllipse},
    {GADBase::Ellipse, GADBase::Arc, ellipseWithEllipse, ellipseWithEllipse},
    {GADBase::Arc, GADBase::Line, arcWithLine, arcWithLine},
    {GADBase::Arc, GADBase::Circle, arcWithCircle, arcWithCircle},
    {GADBase::Arc, GADBase::BezierCurve, arcWithCurve, arcWithCurve},
    {GADBase::Arc, GADBase::Ellipse, arcWithEllipse, arcWithEllipse},
    {GADBase::Arc, GADBase::Arc, arcWithArc, arcWithArc},
    {GADBase::BezierCurve, GADBase::Line, curveWithLineRow, nullptr},
    {GADBase::BezierCurve, GADBase::Circle, curveWithCircle, nullptr},
    {GADBase::BezierCurve, GADBase::BezierCurve, curveWithCurveRow, nullptr},
    {GADBase::BezierCurve, GADBase::Ellipse, curveWithEllipse, nullptr},
    {GADBase::BezierCurve, GADBase::Arc, curveWithArc, nullptr},
};

// The row's computation alone, after the quick refusal.
void appendByRow(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points,
                 bool extended)
{
    // The first matching row ends the search, even when its function is null, so a second row for
    // the same pair would never be reached. A pair without a row adds nothing.
    for (const IntersectionRow &row : intersectionRows) {
        if (row.receiverType != receiver.type() || row.otherType != other.type())
            continue;
        RowFunction function = extended ? row.extendedIntersections : row.intersections;
        if (function)
            function(receiver, other, points);
        return;
    }
}
}

bool GADIntersections::isOffered(int complexity)
{
    return KwAOptionArray::instance().isOffered(KwAOptionArray::Intersection, complexity);
}

// Reads the entry for intersections afresh at each call and leaves the position to the caller.
// Loops should therefore make the template once and copy it, as appendPairs does.
GADAttractedPoint GADIntersections::templatePoint()
{
    GADAttractedPoint point;
    point.copyKindEntry(KwAOptionArray::Intersection);
    return point;
}

void GADIntersections::appendOffered(const GADBase &receiver, const GADBase &other,
                                     GADAttractedPointArray &points, bool extended,
                                     int complexity)
{
    // The refusals hold for bounded segments only. The segments (0, 0) to (1, 0) and (5, 1) to (5,
    // 2) do not meet, but their extended lines cross at (5, 0), so an extended request must not be
    // refused.
    if (!extended && cannotMeet(receiver, other))
        return;
    if (isOffered(complexity))
        appendByRow(receiver, other, points, extended);
}

void GADIntersections::append(const GADBase &receiver, const GADBase &other,
                              GADAttractedPointArray &points, bool extended)
{
    // The same steps as appendOffered, but without asking whether intersections are offered, so
    // points are added at any complexity.
    if (!extended && cannotMeet(receiver, other))
        return;
    appendByRow(receiver, other, points, extended);
}

namespace {
// Where the crossings of a plain line or circle with anything can lie: its box widened by
// the margins of the refusals above. Other shapes reach everywhere.
struct ReachBox
{
    // The top is the smaller y and the bottom the larger one. When bounded is false the four
    // numbers mean nothing and must not be compared.
    double left, right, top, bottom;
    bool bounded;
};

ReachBox reachBox(const GADBase &shape)
{
    const ReachBox everywhere{0.0, 0.0, 0.0, 0.0, false};
    if (const GADLine *line = exactLine(shape)) {
        const KwVector &a = line->start();
        const KwVector &b = line->end();
        if (!(std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) < plainLimit))
            return everywhere;
        // Each box carries the full margin, so two lines drop out of the sweep only when the gap
        // between them exceeds 2m. That is more than the single margin linesCannotMeet asks for,
        // so the sweep loses no pair that test would let through.
        const double m = lineMargin();
        return {std::min(a.x, b.x) - m, std::max(a.x, b.x) + m, std::min(a.y, b.y) - m,
                std::max(a.y, b.y) + m, true};
    }
    if (const GADCircle *circle = exactCircle(shape)) {
        const KwVector &o = circle->centre();
        const double r = std::fabs(circle->radius());
        if (!(std::fabs(o.x) + std::fabs(o.y) + r < plainLimit))
            return everywhere;
        // For r = 5 the box reaches 5.010005 from the centre on each side. The margin for segments
        // is not added here, because the box of a line brings it along.
        const double reach = r * (1.0 + roundingSlack) + circleSlack;
        return {o.x - reach, o.x + reach, o.y - reach, o.y + reach, true};
    }
    return everywhere;
}

// Which closed form a pair of plain shapes takes, straight from the pass (no table, no
// virtual call): what shapes[i]->intersections(*shapes[j]) does for those classes.
enum PlainShape : unsigned char { NotPlain, PlainLine, PlainCircle };

PlainShape plainShape(const GADBase &shape)
{
    if (exactLine(shape))
        return PlainLine;
    return exactCircle(shape) ? PlainCircle : NotPlain;
}

// Neither shape may be NotPlain: whatever is not PlainLine is taken for a circle, and the static
// casts do not check. The caller must have both classes from plainShape.
void appendPlainPair(const GADBase &receiver, PlainShape receiverShape, const GADBase &other,
                     PlainShape otherShape, const GADAttractedPoint &templ,
                     GADAttractedPointArray &points)
{
    if (receiverShape == PlainLine) {
        const auto &line = static_cast<const GADLine &>(receiver);
        if (otherShape == PlainLine) {
            const auto &otherLine = static_cast<const GADLine &>(other);
            // The sweep has compared boxes only, so the finer refusal still pays here: two slanted
            // segments may have overlapping boxes and yet lie clear of each other.
            if (!linesCannotMeet(line, otherLine))
                lineLineCrossing(line, otherLine, templ, points);
        } else {
            const auto &circle = static_cast<const GADCircle &>(other);
            if (!lineCannotMeetCircle(line, circle))
                lineCircleCrossings(line, circle, templ, points);
        }
        return;
    }
    const auto &circle = static_cast<const GADCircle &>(receiver);
    if (otherShape == PlainLine) {
        const auto &line = static_cast<const GADLine &>(other);
        if (!lineCannotMeetCircle(line, circle))
            circleLineCrossings(circle, line, templ, points);
    } else {
        const auto &otherCircle = static_cast<const GADCircle &>(other);
        if (!circlesCannotMeet(circle, otherCircle))
            circleCircleCrossings(circle, otherCircle, templ, points);
    }
}

// Orders pairs by first index, then second, in two stable counting passes.
void sortPairs(std::vector<std::pair<int, int>> &pairs, int count)
{
    // Needs indices from 0 to count - 1, because they address the start array directly. The pairs
    // (1, 3), (0, 2), (1, 2) become (0, 2), (1, 2), (1, 3). The work grows with the number of
    // pairs plus count.
    std::vector<std::pair<int, int>> sorted(pairs.size());
    std::vector<int> start(std::size_t(count) + 1);
    const auto pass = [&](const std::vector<std::pair<int, int>> &from,
                          std::vector<std::pair<int, int>> &to, int std::pair<int, int>::*key) {
        // Both passes share this array, so the counts of the first must be cleared before the
        // second.
        std::fill(start.begin(), start.end(), 0);
        for (const auto &pair : from)
            ++start[std::size_t(pair.*key) + 1];
        // Counts were stored one place further on, so after this running sum start[k] is the
        // number of pairs with a key below k, which is the first free place for key k. For keys 3,
        // 2, 2 and count 4 the array becomes 0, 0, 0, 2, 3.
        for (int k = 0; k < count; ++k)
            start[std::size_t(k) + 1] += start[std::size_t(k)];
        // Reading in the given order and moving the place on after each write keeps pairs with
        // equal keys in their order, on which the second pass relies.
        for (const auto &pair : from)
            to[std::size_t(start[std::size_t(pair.*key)]++)] = pair;
    };
    // The less important key has to come first: the pass by first index then keeps the order by
    // second index among equal first ones.
    pass(pairs, sorted, &std::pair<int, int>::second);
    pass(sorted, pairs, &std::pair<int, int>::first);
}
}

namespace {

// Every pair whose boxes overlap, and every pair with an unbounded shape, lower index
// first: the bounded boxes swept from left to right.
std::vector<std::pair<int, int>> overlappingPairs(const std::vector<ReachBox> &boxes,
                                                  std::vector<int> bounded,
                                                  const std::vector<int> &unbounded)
{
    const int count = int(boxes.size());
    // Sorts the function's own copy of the index list, so the caller's list keeps its order. The
    // order among equal left edges does not matter, since a pair is found when the later of its
    // two boxes comes up.
    std::sort(bounded.begin(), bounded.end(),
              [&](int a, int b) { return boxes[a].left < boxes[b].left; });
    // A box the sweep has met and not yet passed. Its left edge is not kept, because it is never
    // to the right of the box being looked at.
    struct Active
    {
        double right, top, bottom;
        int index;
    };
    std::vector<Active> active;
    active.reserve(count);
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(std::size_t(count) * 16);
    for (int i : bounded) {
        const ReachBox &box = boxes[i];
        // The active list is compacted in place while it is read. The write position never
        // overtakes the read position, and the list grows only after the loop, so the references
        // stay valid.
        std::size_t kept = 0;
        for (const Active &other : active) {
            // Left edges only increase from here on, so a box that ended before this one can meet
            // none of the later ones and is dropped for good. Boxes whose edges just touch stay.
            if (other.right < box.left)
                continue;
            active[kept++] = other;
            if (other.top <= box.bottom && box.top <= other.bottom)
                pairs.emplace_back(std::min(i, other.index), std::max(i, other.index));
        }
        active.resize(kept);
        active.push_back({box.right, box.top, box.bottom, i});
    }
    for (int u : unbounded) {
        for (int j = 0; j < count; ++j) {
            // Two unbounded shapes are paired only from the lower index. With four shapes, 1 and 3
            // unbounded, 1 gives (0, 1), (1, 2), (1, 3) and 3 gives (0, 3), (2, 3), so (1, 3)
            // appears once.
            if (j != u && (boxes[j].bounded || j > u))
                pairs.emplace_back(std::min(u, j), std::max(u, j));
        }
    }
    return pairs;
}

} // namespace

namespace {

// Whether the sweep of overlappingPairs takes the pair: their boxes overlap, or one of
// them reaches everywhere.
bool boxesMeet(const ReachBox &a, const ReachBox &b)
{
    if (!a.bounded || !b.bounded)
        return true;
    // Touching edges count as overlap, as in the sweep. The two must stay in step, or
    // appendPairsTouching would handle other pairs than appendAllPairs for the same shapes.
    return std::max(a.left, b.left) <= std::min(a.right, b.right) && a.top <= b.bottom
           && b.top <= a.bottom;
}

// The pairs overlappingPairs gives that hold a touched shape, lower index first.
std::vector<std::pair<int, int>> touchingPairs(const std::vector<ReachBox> &boxes,
                                               const std::vector<bool> &touched)
{
    // Compares each touched shape with the others directly, without a sweep, so the work grows
    // with the touched shapes times count. The pairs do not come out ordered by first index;
    // sortPairs does that afterwards.
    const int count = int(boxes.size());
    std::vector<std::pair<int, int>> pairs;
    for (int t = 0; t < count; ++t) {
        if (!touched[std::size_t(t)])
            continue;
        for (int j = 0; j < count; ++j) {
            // A pair of two touched shapes is taken once, from its lower index.
            if (j == t || (j < t && touched[std::size_t(j)]))
                continue;
            if (boxesMeet(boxes[std::size_t(t)], boxes[std::size_t(j)]))
                pairs.emplace_back(std::min(t, j), std::max(t, j));
        }
    }
    return pairs;
}

// A null touched means all candidate pairs; otherwise it must have one entry for each shape. The
// pointers in shapes are followed unchecked and must not be null. If intersections are not
// offered, neither points nor visits result.
void appendPairs(const std::vector<const GADBase *> &shapes, const std::vector<bool> *touched,
                 GADAttractedPointArray &points, int complexity,
                 const GADIntersections::PairVisit &visit)
{
    // Every shape offers its crossings only while kind 9 is offered (each shape's
    // intersections asks): on a page too crowded for it no pair gives a point.
    if (!GADIntersections::isOffered(complexity))
        return;
    const int count = int(shapes.size());
    std::vector<ReachBox> boxes(count);
    std::vector<PlainShape> plain(count);
    std::vector<int> bounded;
    std::vector<int> unbounded;
    bounded.reserve(count);
    for (int i = 0; i < count; ++i) {
        boxes[i] = reachBox(*shapes[i]);
        plain[i] = plainShape(*shapes[i]);
        (boxes[i].bounded ? bounded : unbounded).push_back(i);
    }
    std::vector<std::pair<int, int>> pairs = touched ? touchingPairs(boxes, *touched)
                                                     : overlappingPairs(boxes, bounded, unbounded);
    // Pairs come in the order a plain double loop over i < j would give, whatever the shapes'
    // positions on the page. The order of the points and of the visits depends on it, and the
    // lower index is the receiver.
    sortPairs(pairs, count);
    const GADAttractedPoint templ = GADIntersections::templatePoint();
    for (const auto &pair : pairs) {
        const int i = pair.first;
        const int j = pair.second;
        // Marks where the points of this pair begin: they run from here to the end of the array
        // when visit is called. If from equals the size by then, the pair added nothing.
        const int from = points.size();
        if (plain[i] != NotPlain && plain[j] != NotPlain) {
            appendPlainPair(*shapes[i], plain[i], *shapes[j], plain[j], templ, points);
        } else {
            // A single shape that is not plain sends the pair this way, through the virtual method
            // of the lower index, which is given the complexity and may be overridden.
            shapes[i]->intersections(*shapes[j], points, complexity);
        }
        // Called for each candidate pair, also when it gave no point, but not for pairs the boxes
        // ruled out. An empty function is skipped.
        if (visit)
            visit(i, j, from);
    }
}

} // namespace

void GADIntersections::appendAllPairs(const std::vector<const GADBase *> &shapes,
                                      GADAttractedPointArray &points, int complexity,
                                      const PairVisit &visit)
{
    appendPairs(shapes, nullptr, points, complexity, visit);
}

void GADIntersections::appendPairsTouching(const std::vector<const GADBase *> &shapes,
                                           const std::vector<bool> &touched,
                                           GADAttractedPointArray &points, int complexity,
                                           const PairVisit &visit)
{
    // With differing sizes touchingPairs would read past the end of touched, so the call ends
    // without points or visits.
    if (touched.size() != shapes.size())
        return;
    appendPairs(shapes, &touched, points, complexity, visit);
}
