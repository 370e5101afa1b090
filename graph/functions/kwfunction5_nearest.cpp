// Picking a curve under the pointer: the point of the drawn ink nearest a click, across
// the curve (a steep curve is as easy to hit as a flat one), found on the chords the
// paint draws and then on the curve itself.
#include "graph/functions/kwfunction5.h"

#include "graph/overlays/kwmousepoint.h"
#include "graph/plane/kwplane5.h"

#include "foundation/number/kwgoldensection.h"

#include <cmath>
#include <limits>

namespace {

// Golden-section steps of the refinement on the curve: the bracket shrinks to 0.618^30
// (about 5e-7) of its width, well below a pixel for any chord.
constexpr int refineSteps = 30;
// The equal steps first tried over the bracket, so that a curve bending between two
// samples is not refined towards a side minimum.
constexpr int refineProbes = 16;

bool usable(double v)
{
    return std::isfinite(v) && v != emptyValue && v != kwAbsentValue;
}

bool usable(const QPointF &p)
{
    return usable(p.x()) && usable(p.y());
}

double distanceBetween(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The distance from p to the chord ab, and where along it the nearest point lies (0 at a,
// 1 at b).
double chordDistance(const QPointF &p, const QPointF &a, const QPointF &b, double &along)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    along = length2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0.0;
    along = std::max(0.0, std::min(1.0, along));
    return distanceBetween(p, QPointF(a.x() + along * dx, a.y() + along * dy));
}

// Where the paint draws a curve's samples: the chords of its runs, each with the indexes
// of its two samples, as paintCurve joins them (a run starts at a sample inside the
// plotted range and goes on to the next break; a located jump starts the next run at
// its far side). A run of one point draws nothing.
template <typename Visit>
void walkCurveChords(const KwPlane5 &plane, const std::vector<KwFunctionSample> &samples, Visit &&visit)
{
    auto breaksBefore = [](const KwFunctionSample &s) { return s.breakBefore || !s.defined; };
    auto screen = [&plane](const KwFunctionSample &s) { return plane.toScreen(s.x, s.y).toQPointF(); };
    bool penUp = samples.empty() || breaksBefore(samples[0]);
    bool haveLast = false;
    QPointF last;
    size_t lastIndex = 0;
    auto extend = [&](size_t i) {
        const QPointF p = screen(samples[i]);
        if (haveLast && usable(last) && usable(p))
            visit(last, p, lastIndex, i);
        last = p;
        lastIndex = i;
        haveLast = true;
    };
    for (size_t i = 0; i < samples.size(); ++i) {
        const KwFunctionSample &s = samples[i];
        if (!penUp) {
            if (!breaksBefore(s)) {
                extend(i);
                continue;
            }
            penUp = true;
            haveLast = false;
            if (s.refined && i > 0)
                extend(i);
        } else if (!breaksBefore(s) && plane.containsPoint(s.x, s.y)) {
            extend(i);
            penUp = false;
        } else if (breaksBefore(s)) {
            haveLast = false;
        }
    }
}

// The runs of a relation's contours, as paintRelation draws them.
template <typename Visit>
void walkRelationChords(const KwPlane5 &plane, const std::vector<KwFunctionSample> &samples, Visit &&visit)
{
    bool penUp = true;
    QPointF last;
    size_t lastIndex = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const KwFunctionSample &s = samples[i];
        if (s.breakBefore)
            penUp = true;
        const bool starts = penUp && s.defined && plane.containsPoint(s.x, s.y);
        if (!starts && (penUp || !s.defined))
            continue;
        const QPointF p = plane.toScreen(s.x, s.y).toQPointF();
        if (!penUp && usable(last) && usable(p))
            visit(last, p, lastIndex, i);
        last = p;
        lastIndex = i;
        penUp = false;
    }
}

} // namespace

KwVector KwFunction5::curvePointOn(const KwFunctionCursor &cursor, double parameter) const
{
    const KwVector undefined(emptyValue, emptyValue);
    if (!cursor.program || !usable(parameter))
        return undefined;
    const int kind = functionKind();
    // A program of the record's list draws the curve its kind makes of it (a parametric
    // pair's x program with the y one after it); another (a slope field's solution, a
    // program of the record's own) is y = f(x).
    const int index = cursor.programIndex;
    if (kind != KwFunctionKind::SlopeField && index >= 0 && index < m_programs.size()
        && &m_programs.at(index) == cursor.program) {
        const KwCurveJet c = curveJet(parameter, index);
        return c.isDefined() && usable(c.x.value) && usable(c.y.value) ? c.point() : undefined;
    }
    const double v = evaluate(cursor, parameter).y;
    return (kind == KwFunctionKind::YOfX || kind == KwFunctionKind::SlopeField) && usable(v) ? KwVector(parameter, v)
                                                                                                : undefined;
}

bool KwFunction5::nearestPoint(const QPointF &click, KwVector &world, QPointF &screen, int &segmentIndex,
                               double &parameter, int *curve) const
{
    CurvePick pick;
    const bool found = pickCurve(click, KwMousePoint::defaultReach, pick);
    segmentIndex = pick.segment;
    if (curve)
        *curve = found ? pick.curve : 0;
    if (found) {
        world = pick.world;
        screen = pick.screen;
        parameter = pick.parameter;
    }
    return found;
}

bool KwFunction5::pickCurve(const QPointF &click, double reach, CurvePick &pick) const
{
    pick = CurvePick();
    // What is not drawn is not picked.
    if (!m_plane || !m_prepared || m_hidden || !usable(click))
        return false;
    switch (functionKind()) {
    case KwFunctionKind::YOfX: case KwFunctionKind::XOfY: case KwFunctionKind::RadiusOfAngle:
    case KwFunctionKind::AngleOfRadius: case KwFunctionKind::Parametric: case KwFunctionKind::Relation:
        if (m_options.showFunction() && pickOnSegments(click, reach, pick))
            return true;
        return pickOnDerivatives(click, reach, pick);
    case KwFunctionKind::Complex: case KwFunctionKind::ComplexPolar:
        return nearestVector(click, pick.screen, pick.segment, pick.parameter);
    default:
        return false;
    }
}

bool KwFunction5::pickOnSegments(const QPointF &click, double reach, CurvePick &pick) const
{
    const int kind = functionKind();
    const bool points = m_options.plotAsPoints();
    struct Chord
    {
        int segment = -1;
        size_t from = 0, to = 0;
        double along = 0;
        double distance = std::numeric_limits<double>::infinity();
    } best;
    for (int i = 0; i < m_segments.size(); ++i) {
        const std::vector<KwFunctionSample> &samples = m_segments.at(i).samples;
        auto visit = [&](const QPointF &a, const QPointF &b, size_t from, size_t to) {
            double along = 0;
            // Drawn as point marks, a curve is its samples.
            const double d = points ? std::min(distanceBetween(click, a), distanceBetween(click, b))
                                    : chordDistance(click, a, b, along);
            if (points)
                along = distanceBetween(click, a) <= distanceBetween(click, b) ? 0.0 : 1.0;
            if (d < best.distance) {
                best.segment = i;
                best.from = from;
                best.to = to;
                best.along = along;
                best.distance = d;
            }
        };
        if (kind == KwFunctionKind::Relation)
            walkRelationChords(*m_plane, samples, visit);
        else
            walkCurveChords(*m_plane, samples, visit);
    }
    if (best.segment < 0 || best.distance > reach)
        return false;

    const KwFunctionSegment &segment = m_segments.at(best.segment);
    const KwFunctionSample &a = segment.samples[best.from];
    const KwFunctionSample &b = segment.samples[best.to];
    const bool polar = kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius;
    auto argumentOf = [kind, polar](const KwFunctionSample &s) {
        if (kind == KwFunctionKind::XOfY)
            return s.y;
        return polar || kind == KwFunctionKind::Parametric || kind == KwFunctionKind::Relation ? s.markerValue : s.x;
    };
    pick.segment = best.segment;
    pick.curve = 0;
    // On the chord first: a relation's contour and a curve drawn as points keep it.
    const QPointF chordA = m_plane->toScreen(a.x, a.y).toQPointF(), chordB = m_plane->toScreen(b.x, b.y).toQPointF();
    KwVector onPlane(a.x + best.along * (b.x - a.x), a.y + best.along * (b.y - a.y));
    double parameter = argumentOf(a) + best.along * (argumentOf(b) - argumentOf(a));
    QPointF screen(chordA.x() + best.along * (chordB.x() - chordA.x()), chordA.y() + best.along * (chordB.y() - chordA.y()));
    double distance = best.distance;

    KwFunctionCursor cursor;
    cursor.segment = &segment;
    cursor.programIndex = segment.programIndex;
    cursor.program = cursor.programIndex >= 0 && cursor.programIndex < m_programs.size()
            ? &m_programs.at(cursor.programIndex)
            : nullptr;
    auto screenAt = [&](double p, KwVector &point) {
        point = curvePointOn(cursor, p);
        if (!usable(point.x) || !usable(point.y))
            return QPointF(emptyValue, emptyValue);
        return m_plane->toScreen(point).toQPointF();
    };
    auto distanceAt = [&](double p) {
        KwVector unused;
        const QPointF s = screenAt(p, unused);
        return usable(s) ? distanceBetween(click, s) : std::numeric_limits<double>::infinity();
    };
    const bool onCurve = cursor.program && !points && kind != KwFunctionKind::Relation;
    if (onCurve) {
        // Between the chord's samples the curve itself: the best of equal steps over the
        // bracket, then golden sections about it.
        const double lo = argumentOf(a), hi = argumentOf(b);
        double bestP = parameter, bestD = distanceAt(parameter);
        for (int k = 0; k <= refineProbes; ++k) {
            const double p = lo + (hi - lo) * k / refineProbes;
            const double d = distanceAt(p);
            if (d < bestD) {
                bestD = d;
                bestP = p;
            }
        }
        const double step = (hi - lo) / refineProbes;
        double left = std::max(std::min(lo, hi), bestP - std::fabs(step));
        double right = std::min(std::max(lo, hi), bestP + std::fabs(step));
        const KwGoldenSection section = goldenSection(
            left, right, distanceAt, [](double fc, double fd) { return fc < fd; },
            [&](int k, const KwGoldenSection &s) { return k < refineSteps && usable(s.fc) && usable(s.fd); });
        const double refined = 0.5 * (section.left + section.right);
        if (distanceAt(refined) < bestD)
            bestP = refined;
        KwVector point;
        const QPointF s = screenAt(bestP, point);
        if (usable(s)) {
            parameter = bestP;
            onPlane = point;
            screen = s;
            distance = distanceBetween(click, s);
        }
        // The round value of the variable beside it, where that point is within reach
        // too: a click on the curve at x = 4 gives 4, not 3.97.
        if (kind == KwFunctionKind::YOfX || kind == KwFunctionKind::XOfY) {
            const KwVector grid = m_plane->snapToGrid(onPlane, 10);
            const double round = kind == KwFunctionKind::XOfY ? grid.y : grid.x;
            KwVector roundPoint;
            const QPointF rs = usable(round) ? screenAt(round, roundPoint) : QPointF(emptyValue, emptyValue);
            if (usable(rs) && distanceBetween(click, rs) <= reach) {
                parameter = round;
                onPlane = roundPoint;
                screen = rs;
                distance = distanceBetween(click, rs);
            }
        }
        if (distance > reach)
            return false;
    }
    pick.parameter = parameter;
    pick.screen = screen;
    pick.distance = distance;
    if (polar && cursor.program) {
        // A polar point is kept in the form's own order, (r, theta).
        const double v = evaluate(cursor, parameter).y;
        pick.world = kind == KwFunctionKind::RadiusOfAngle ? KwVector(v, parameter) : KwVector(parameter, v);
    } else {
        pick.world = onPlane;
    }
    return true;
}

bool KwFunction5::pickOnDerivatives(const QPointF &click, double reach, CurvePick &pick) const
{
    // The slope curves are drawn for y = f(x) alone, and not over point marks.
    if (m_segments.isEmpty() || m_options.plotAsPoints() || functionKind() != KwFunctionKind::YOfX)
        return false;
    for (int curve = 1; curve <= 2; ++curve) {
        if (curve == 1 ? !m_options.showDerivative() : !m_options.showSecondDerivative())
            continue;
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < m_segments.size(); ++i) {
            const std::vector<KwFunctionSample> &samples = m_segments.at(i).samples;
            auto valueOf = [curve](const KwFunctionSample &s) { return curve == 1 ? s.dy : s.d2y; };
            // The last sample has no difference of its own; the runs are the stretches
            // inside the plotted range, as paintDerivative draws them.
            for (size_t k = 1; k + 1 < samples.size(); ++k) {
                const KwFunctionSample &s0 = samples[k - 1], &s1 = samples[k];
                if (s0.y == emptyValue || s1.y == emptyValue || !m_plane->containsPoint(s0.x, valueOf(s0))
                    || !m_plane->containsPoint(s1.x, valueOf(s1)))
                    continue;
                const QPointF a = m_plane->toScreen(s0.x, valueOf(s0)).toQPointF();
                const QPointF b = m_plane->toScreen(s1.x, valueOf(s1)).toQPointF();
                if (!usable(a) || !usable(b))
                    continue;
                double along = 0;
                const double d = chordDistance(click, a, b, along);
                if (d < best) {
                    best = d;
                    pick.world = KwVector(s0.x + along * (s1.x - s0.x), valueOf(s0) + along * (valueOf(s1) - valueOf(s0)));
                    pick.screen = QPointF(a.x() + along * (b.x() - a.x()), a.y() + along * (b.y() - a.y()));
                    pick.parameter = pick.world.x;
                    pick.segment = i;
                    pick.distance = d;
                }
            }
        }
        if (best <= reach) {
            pick.curve = curve;
            return true;
        }
    }
    pick = CurvePick();
    return false;
}

bool KwFunction5::nearestVector(const QPointF &click, QPointF &screen, int &segmentIndex,
                                double &parameter) const
{
    if (m_segments.isEmpty())
        return false;
    const QPointF origin = m_plane->toScreen(KwVector(0, 0)).toQPointF();
    for (const KwFunctionSample &sample : m_segments.first().samples) {
        const QPointF tip = m_plane->toScreen(KwVector(sample.x, sample.y)).toQPointF();
        const double a = distanceBetween(tip, origin);
        const double b = distanceBetween(click, origin);
        const double c = distanceBetween(click, tip);
        if (!(b < a && c < a))
            continue;
        const double sum = a * a + b * b + c * c;
        const double inner = sum * sum - 2 * (a * a * a * a + b * b * b * b + c * c * c * c);
        const double area = 0.25 * std::sqrt(std::max(0.0, inner));
        if (area < 200000) {
            screen = click;
            segmentIndex = m_currentProgram ? m_currentProgram->segmentIndex : -1;
            parameter = sample.markerValue;
            return true;
        }
    }
    return false;
}
