#include "graph/functions/kwfunction5.h"

#include "graph/kwgraphlog.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double differenceStep = 1e-10;
constexpr double tolerance = 1e-8;
constexpr double flatSlope = 1e-4;

bool isNonNegative(double v) { return v >= 0.0; }

// Newton's steps on g (with its slope from slopeOf) from x, taken while they shrink: each
// gains as many digits as the slope holds, and once rounding leads the steps grow or
// stall. A handful suffice from a place already near the root.
template<typename Value, typename Slope>
void polishRoot(double &x, Value g, Slope slopeOf)
{
    double last = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 6; ++i) {
        const double value = g(x);
        if (value == 0.0 || !std::isfinite(value))
            return;
        const double slope = slopeOf(x);
        if (slope == 0.0 || !std::isfinite(slope))
            return;
        const double step = value / slope;
        if (!(std::fabs(step) < std::fabs(last) / 2))
            return;
        x -= step;
        last = step;
    }
}

} // namespace

double KwFunction5::slope(double x) const
{
    return (evaluate(x).y - evaluate(x - differenceStep).y) / differenceStep;
}

void KwFunction5::slopeRow(const double *x, double *slopes, int count) const
{
    if (count <= 0)
        return;
    std::vector<double> values(size_t(2 * count));
    double *const at = values.data();
    double *const before = at + count;
    for (int i = 0; i < count; ++i) {
        at[i] = x[i];
        before[i] = x[i] - differenceStep;
    }
    evaluateRow(at, at, count);
    evaluateRow(before, before, count);
    for (int i = 0; i < count; ++i)
        slopes[i] = (at[i] - before[i]) / differenceStep;
}

double KwFunction5::secondDifference(double x) const
{
    const double h = m_diffStep != 0.0 ? m_diffStep : 1e-6;
    const double h2 = m_diffStep2 != 0.0 ? m_diffStep2 : 2 * h;
    const double hh = m_diffStepSquared != 0.0 ? m_diffStepSquared : h * h;
    return (evaluate(x + h2).y - 2 * evaluate(x + h).y + evaluate(x).y) / hh;
}

double KwFunction5::searchStep() const
{
    return m_diffStep != 0.0 ? m_diffStep : 1e-6;
}

double KwFunction5::centredSlope(double x) const
{
    const double h = searchStep();
    return (evaluate(x + h).y - evaluate(x - h).y) / (2 * h);
}

double KwFunction5::centredSecondDifference(double x) const
{
    // Ten difference steps: the three values then differ by more than their rounding.
    const double h = 10 * searchStep();
    return (evaluate(x + h).y - 2 * evaluate(x).y + evaluate(x - h).y) / (h * h);
}

double KwFunction5::bisectSidesInX(double a, double da, double c, double y)
{
    double m = a;
    for (int i = 0; i < 6; ++i) {
        m = (a + c) / 2;
        setCurrentProgram(&m_program);
        const double left = evaluate(m, y).y;
        setCurrentProgram(&m_rightProgram);
        const double d = left - evaluate(m, y).y;
        if (isNonNegative(d) == isNonNegative(da)) {
            a = m;
            da = d;
        } else {
            c = m;
        }
    }
    return m;
}

double KwFunction5::bisectSidesInY(double a, double da, double c, double x)
{
    double m = a;
    for (int i = 0; i < 6; ++i) {
        m = (a + c) / 2;
        setCurrentProgram(&m_program);
        const double left = evaluate(x, m).y;
        setCurrentProgram(&m_rightProgram);
        const double d = left - evaluate(x, m).y;
        if (isNonNegative(d) == isNonNegative(da)) {
            a = m;
            da = d;
        } else {
            c = m;
        }
    }
    return m;
}

// The point where the tangent lines at t of two curves meet: one step toward the
// meeting point from values and slopes.
static double firstEstimate(double t, double f, double g, double fs, double gs)
{
    const double q = std::fabs(fs - gs) / 1.1;
    if (q == 0.0 || f == g)
        return t;
    // f - g shrinks in the direction where the slope difference has the other sign.
    const double step = std::fabs(f - g) / q;
    const bool moveRight = (f > g) == (fs < gs);
    return moveRight ? t + step : t - step;
}

KwVector KwFunction5::intersectionNear(KwFunction5 &other, double x0, double y0)
{
    KwVector result(kwAbsentValue, kwAbsentValue);
    const bool selfSolved = m_components.isSolvedForX();
    const bool otherSolved = other.components().isSolvedForX();
    auto diff = [&](double t) { return evaluate(t).y - other.evaluate(t).y; };
    if (!selfSolved && !otherSolved) {
        double t = x0;
        const double f = evaluate(t).y, g = other.evaluate(t).y;
        const double fs = slope(t), gs = other.slope(t);
        if (f != g && fs != gs) {
            const double stepped = firstEstimate(t, f, g, fs, gs);
            if (std::fabs(diff(stepped)) < std::fabs(diff(t)))
                t = stepped;
        }
        for (int i = 0; i < 30 && std::fabs(diff(t)) >= tolerance; ++i) {
            const double fv = evaluate(t).y, gv = other.evaluate(t).y;
            const double fd = slope(t), gd = other.slope(t);
            if (fd == gd)
                break;
            t = (gv - gd * t - (fv - fd * t)) / (fd - gd);
        }
        if (std::fabs(diff(t)) < tolerance) {
            // Within the tolerance of the values the crossing is still off by the
            // tolerance over the slopes' difference (ln x and x - 2 at 3.1461932245 for
            // 3.1461932206): on to the last digits.
            polishRoot(t, diff, [&](double at) { return slope(at) - other.slope(at); });
            result = KwVector(t, evaluate(t).y);
        }
    } else if (selfSolved != otherSolved) {
        // The function solved for x runs over y: its x = s(y) is turned back into the
        // y it reaches at a given x with solveNear.
        KwFunction5 &solved = selfSolved ? *this : other;
        KwFunction5 &plain = selfSolved ? other : *this;
        auto solvedY = [&](double x) { return solved.solveNear(y0, x); };
        auto d = [&](double x) {
            const double sy = solvedY(x);
            return sy == kwAbsentValue ? kwAbsentValue : plain.evaluate(x).y - sy;
        };
        if (solved.slope(y0) != 0.0) {
            const double s0 = solved.slope(y0);
            const double sy = solvedY(x0);
            const double py = plain.evaluate(x0).y;
            const double estimate = sy == kwAbsentValue
                    ? x0 : firstEstimate(x0, py, sy, plain.slope(x0), 1.0 / s0);
            double a = x0, b = estimate == x0 ? x0 + 1.0 : estimate;
            double da = d(a);
            double m = a;
            for (int i = 0; i < 30; ++i) {
                m = (a + b) / 2;
                const double dm = d(m);
                if (isNonNegative(dm) == isNonNegative(da)) {
                    a = m;
                    da = dm;
                } else {
                    b = m;
                }
            }
            const double dm = d(m);
            if (dm != kwAbsentValue && std::fabs(dm) < tolerance)
                result = KwVector(m, plain.evaluate(m).y);
        } else {
            const double x = solved.evaluate(y0).y;
            result = KwVector(x, plain.evaluate(x).y);
        }
    }
    if (result.x != kwAbsentValue
        && (std::fabs(result.x - x0) > 100 || std::fabs(result.y - y0) > 100))
        result.y = emptyValue;
    return result;
}

void KwFunction5::classifyAsymptotes()
{
    for (KwPointOfInterest &p : m_pointsOfInterest) {
        if (p.type != 15)
            continue;
        const double y1 = evaluate(p.position.x - 1e-5).y;
        const double y2 = evaluate(p.position.x + 1e-5).y;
        if (isNonNegative(y1) != isNonNegative(y2) || std::fabs(y1) > 1000) {
            p.type = 27;
        } else {
            p.type = 16;
            // The value the curve tends to on both sides, not the mean of two values
            // 1e-5 away, which a curve bending there leaves off in the tenth decimal
            // ((x^3 - 1)/(x - 1) at 1): the means over two distances, extrapolated.
            const double x = p.position.x;
            const double y3 = evaluate(x - 5e-6).y, y4 = evaluate(x + 5e-6).y;
            const bool near = y3 != emptyValue && y4 != emptyValue && y3 != kwAbsentValue && y4 != kwAbsentValue;
            p.position.y = near ? (4 * (y3 + y4) / 2 - (y1 + y2) / 2) / 3 : (y1 + y2) / 2;
        }
    }
}

void KwFunction5::refineToSecondDifference(int index, double target)
{
    if (index < 0 || index >= m_pointsOfInterest.size())
        return;
    KwPointOfInterest &p = m_pointsOfInterest[index];
    const double x0 = p.position.x;
    const double x1 = x0 + 0.001;
    const double rate = (centredSecondDifference(x1) - centredSecondDifference(x0)) / 0.001;
    double estimate = x1;
    if (rate == 0.0) {
        const double wide = (centredSecondDifference(x0 + 0.01) - centredSecondDifference(x0)) / 0.01;
        if (wide != 0.0) {
            p.type = 5;
            return;
        }
    } else {
        estimate = x0 + (target - centredSecondDifference(x0)) / rate;
    }
    // Halving an interval in which the second difference does not cross the target ends
    // at one of its ends, which is no inflection. The secant estimate may also land on
    // the crossing itself; twice its step then holds it, and the candidate lies within a
    // sample of the crossing in any case.
    const double intervals[3][2] = {{x0, estimate},
                                    {x0, x0 + 2 * (estimate - x0)},
                                    {x0 - m_sampleStep, x0 + m_sampleStep}};
    double a = x0, b = estimate, da = 0.0;
    bool crossed = false;
    for (const auto &interval : intervals) {
        a = interval[0];
        b = interval[1];
        da = centredSecondDifference(a) - target;
        if (da * (centredSecondDifference(b) - target) <= 0.0) {
            crossed = true;
            break;
        }
    }
    if (!crossed) {
        p.type = 5;
        return;
    }
    double m = a;
    for (int i = 0; i < 30; ++i) {
        m = (a + b) / 2;
        const double dm = centredSecondDifference(m) - target;
        if (isNonNegative(dm) == isNonNegative(da)) {
            a = m;
            da = dm;
        } else {
            b = m;
        }
    }
    // The centred second difference is off by a part in the square of its step, which
    // moves the crossing as much (the inflection of x^4 - 4x^2 + 1 at -0.81649656 for
    // -0.81649658): the crossing of the difference extrapolated from two steps is sought
    // close by, where it changes sign. Its longer step keeps the rounding of the values
    // small beside the second difference of a flat curve (sin x in degrees).
    {
        const double h = 100 * searchStep();
        auto extrapolated = [&](double at) {
            const double y = evaluate(at).y;
            const double wide = (evaluate(at + h).y - 2 * y + evaluate(at - h).y) / (h * h);
            const double narrow = (evaluate(at + h / 2).y - 2 * y + evaluate(at - h / 2).y) / (h * h / 4);
            return (4 * narrow - wide) / 3 - target;
        };
        const double reach = std::max(1e-6, 1e-2 * h);
        double low = m - reach, high = m + reach;
        double lowValue = extrapolated(low);
        if (isNonNegative(lowValue) != isNonNegative(extrapolated(high))) {
            for (int i = 0; i < 50 && low < high; ++i) {
                const double mid = (low + high) / 2;
                if (mid == low || mid == high)
                    break;
                const double v = extrapolated(mid);
                if (isNonNegative(v) == isNonNegative(lowValue)) {
                    low = mid;
                    lowValue = v;
                } else {
                    high = mid;
                }
            }
            m = (low + high) / 2;
        }
    }
    p.position = KwVector(m, evaluate(m).y);
    if (std::fabs(centredSecondDifference(m) - target) >= 0.01)
        p.type = 5;
    else if (std::fabs(slope(m)) <= flatSlope)
        p.type = 4;
}

bool KwFunction5::argumentPlotted(double argument) const
{
    switch (functionKind()) {
    case KwFunctionKind::YOfX:
        return !m_plane || !m_plane->xAxis()
                || (argument >= m_plane->xGraphMinimum() && argument <= m_plane->xAxis()->graphMaximum());
    case KwFunctionKind::XOfY:
        return !m_plane || !m_plane->yAxis()
                || (argument >= m_plane->yAxis()->graphMinimum() && argument <= m_plane->yAxis()->graphMaximum());
    default:
        // The angle (or radius) of a polar curve runs over its domain, not along an axis.
        return argument >= std::min(m_domainLow, m_domainHigh) && argument <= std::max(m_domainLow, m_domainHigh);
    }
}

void KwFunction5::refineToSlope(int index, double target)
{
    if (index < 0 || index >= m_pointsOfInterest.size())
        return;
    KwPointOfInterest &p = m_pointsOfInterest[index];
    double x = p.position.x;
    double d2 = secondDifference(x);
    if (d2 == 0.0)
        d2 = 0.001;
    const double estimate = x - (slope(x) - target) / d2;
    const double s0 = slope(x) - target, s1 = slope(estimate) - target;
    const double r0 = secondDifference(x), r1 = secondDifference(estimate);
    // The secant step may stop short of the crossing (it does for the maximum of
    // (x^2 - 1)/(x - 2) at 2 - sqrt 3), so twice its step and the samples on either side,
    // between which the sampled slope changed its sign, are tried before the crossing is
    // given up.
    auto crosses = [&](double a, double b) {
        return isNonNegative(slope(a) - target) != isNonNegative(slope(b) - target);
    };
    const bool crossing = isNonNegative(s0) != isNonNegative(s1) || crosses(x, x + 2 * (estimate - x))
            || crosses(x - m_sampleStep, x + m_sampleStep);
    // No crossing of the target near the point and the slope's rise keeps its sign: no
    // turning point here, so look for a flat inflection instead. An inflection found
    // there that is not flat is a plain one.
    if (!crossing && isNonNegative(r0) == isNonNegative(r1) && std::fabs(s1) >= flatSlope) {
        refineToSecondDifference(index, 0.0);
        KwPointOfInterest &found = m_pointsOfInterest[index];
        if (found.type != 5)
            found.type = std::fabs(slope(found.position.x)) <= flatSlope ? 4 : 12;
        return;
    }
    // Newton's steps on the centred slope: the slope over 1e-10 keeps too few digits to
    // place the turning point of a flat function (sin x in degrees) to the shown decimals.
    x = estimate;
    for (int i = 0; i < 50; ++i) {
        const double s = centredSlope(x) - target;
        if (std::fabs(s) <= flatSlope && i >= 10)
            break;
        double dd = centredSecondDifference(x);
        if (dd == 0.0)
            break;
        x -= s / dd;
    }
    // The centred slope is off by a part in the square of its step, which leaves the
    // point off by as much (the minimum of x^3 - 3x + 1 at 0.99999965): a few more steps
    // on the slope extrapolated from two centred ones, while they shrink.
    const double h = 10 * searchStep();
    auto extrapolatedSlope = [&](double at) {
        const double wide = (evaluate(at + h).y - evaluate(at - h).y) / (2 * h);
        const double narrow = (evaluate(at + h / 2).y - evaluate(at - h / 2).y) / h;
        return (4 * narrow - wide) / 3;
    };
    polishRoot(x, [&](double at) { return extrapolatedSlope(at) - target; },
               [&](double at) { return centredSecondDifference(at); });
    p.position = KwVector(x, evaluate(x).y);
    const double dd = centredSecondDifference(x);
    p.type = dd > 0 ? 7 : (dd < 0 ? 6 : p.type);
    // The slope the steps took: far out (where Newton's steps leave a corner such as
    // |x - 1|'s) the slope over 1e-10 loses every digit and would read as flat. Steps
    // that leave the plotted range found no turn of the curve shown (1/x^2, led past its
    // pole, runs out to where the curve is flat).
    const bool outside = !argumentPlotted(x);
    if (!(std::fabs(centredSlope(x) - target) < flatSlope) || outside)
        p.type = 5;
}

void KwFunction5::refineRoot(int index)
{
    if (index < 0 || index >= m_pointsOfInterest.size())
        return;
    KwPointOfInterest &p = m_pointsOfInterest[index];
    if (p.done)
        return;
    double a = p.extraPoint1.x, b = p.extraPoint1.y;
    double fa = evaluate(a).y, fb = evaluate(b).y;
    double m = a;
    for (int i = 0; i < 20; ++i) {
        m = (a + b) / 2;
        const double fm = evaluate(m).y;
        if (isNonNegative(fa) != isNonNegative(fm)) {
            b = m;
            fb = fm;
        } else if (isNonNegative(fm) != isNonNegative(fb)) {
            a = m;
            fa = fm;
        } else if (std::fabs(fa) < std::fabs(fb)) {
            b = m;
            fb = fm;
        } else {
            a = m;
            fa = fm;
        }
    }
    p.position.x = m;
    p.extraPoint1 = KwVector(a, b);
}

void KwFunction5::refineToValue(int index, double target)
{
    if (index < 0 || index >= m_pointsOfInterest.size())
        return;
    KwPointOfInterest &p = m_pointsOfInterest[index];
    const double start = p.position.x;
    double x = start;
    const double y = evaluate(x).y;
    double s = slope(x);
    if (s == 0.0)
        s = 0.001;
    double estimate = x;
    if (std::fabs(y) < 10000)
        estimate = x + (target - y) * 3 / s;
    const bool startLarge = !(std::fabs(y) < 10000);
    const bool estimateLarge = !(std::fabs(evaluate(estimate).y) < 10000);
    if (!startLarge && !estimateLarge) {
        x = start;
        for (int i = 0; i < 30 && std::fabs(target - evaluate(x).y) > tolerance; ++i) {
            const double sl = slope(x);
            if (sl == 0.0)
                break;
            x -= (evaluate(x).y - target) / sl;
        }
        // Within the tolerance of the value the place is still off by the tolerance
        // over the slope (the root of 1/x - 0.3 at 3.3333332): on to the last digits.
        if (std::fabs(target - evaluate(x).y) <= tolerance)
            polishRoot(x, [&](double at) { return evaluate(at).y - target; }, [&](double at) { return slope(at); });
    } else {
        // Halve the step from the finite end toward the other while the value there
        // stays below the bound.
        const double from = startLarge ? estimate : start;
        double step = (startLarge ? start : estimate) - from;
        x = from;
        for (int i = 0; i < 100; ++i) {
            step /= 2;
            if (std::fabs(evaluate(x + step).y) < 10000)
                x += step;
        }
    }
    p.position = KwVector(x, evaluate(x).y);
    double range = 0.0;
    if (m_plane && m_plane->xAxis())
        range = m_plane->xAxis()->graphMaximum() - m_plane->xAxis()->graphMinimum();
    if (!(std::fabs(target - p.position.y) < tolerance)
        || (range > 0 && std::fabs(x - start) / range > 0.005))
        p.type = 5;
}

double KwFunction5::solveNear(double a, double v) const
{
    const double fa = evaluate(a).y;
    double s = (fa - evaluate(a - differenceStep).y) / differenceStep;
    if (s == 0.0)
        s = 0.001;
    const double x1 = a + 3 * (v - fa) / s;
    double low = x1, high = a;
    if (evaluate(x1).y > fa) {
        low = a;
        high = x1;
    }
    double m = low;
    for (int i = 0; i < 30; ++i) {
        m = (low + high) / 2;
        if (v < evaluate(m).y)
            high = m;
        else
            low = m;
    }
    return std::fabs(v - evaluate(m).y) < tolerance ? m : kwAbsentValue;
}

void KwFunction5::snapToSegment(KwVector &point, int segmentIndex, int curve)
{
    if (m_components.isPolarForm() && !m_components.solvedForX() && m_plane) {
        const double f = KwPlane5::angleUnitFactor(m_plane->angleSystem());
        point = KwVector(point.x * std::cos(point.y * f), point.x * std::sin(point.y * f));
    }
    qCDebug(kwGraphLog) << "testpoint" << point.x << point.y;
    if (segmentIndex < 0 || segmentIndex >= m_segments.size()) {
        m_currentSegment = nullptr;
        return;
    }
    m_currentSegment = &m_segments[segmentIndex];
    double best = 1e10;
    KwVector found = point;
    for (const KwFunctionSample &s : m_currentSegment->samples) {
        const KwVector c(s.x, curve == 1 ? s.dy : (curve == 2 ? s.d2y : s.y));
        const double d = std::hypot(c.x - point.x, c.y - point.y);
        if (d < best) {
            best = d;
            found = c;
        }
    }
    point = found;
    qCDebug(kwGraphLog) << "Updated Logical Point" << point.x << point.y;
}

void KwFunction5::nearestPointOfInterest(KwVector &point, int kind, double x)
{
    if (kind == 24 || kind == 25) {
        if (m_segments.isEmpty())
            return;
        if (m_prepared)
            point = pointOnProgram(m_segments.first().programIndex, point.x, point.y, x);
        return;
    }
    double best = 1000000;
    const KwVector from = point;
    for (const KwPointOfInterest &p : m_pointsOfInterest) {
        if (p.type != kind)
            continue;
        const double d = std::hypot(p.position.x - from.x, p.position.y - from.y);
        if (d < best) {
            best = d;
            point = p.position;
        }
    }
}

void KwFunction5::pointsOfInterestNear(const QPointF &point, QVector<KwPointOfInterest> &result,
                                       int functionIndex) const
{
    if (m_pointsOfInterest.size() >= maxPointsOfInterest)
        return;
    for (const KwPointOfInterest &p : m_pointsOfInterest) {
        if (p.type == 5)
            continue;
        double limit = 10.0;
        const QPointF s = p.screenPoint;
        double d;
        const double dx = point.x() - s.x(), dy = point.y() - s.y();
        if (p.type == 27) {
            d = dx * dx;
        } else if (p.type == 28) {
            d = dy * dy;
        } else if (p.type == 29) {
            if (!m_plane)
                continue;
            const KwVector w = m_plane->toWorld(point, false);
            const double m = p.parameter, c = p.position.y;
            // Foot of the perpendicular from w to y = m x + c.
            const double fx = (w.x + m * (w.y - c)) / (1 + m * m);
            const KwVector a = m_plane->toScreen(w), b = m_plane->toScreen(KwVector(fx, m * fx + c));
            d = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
        } else {
            if (p.type == 30 && m_options.slopeRatio() != 0.0)
                limit = 100.0 / m_options.slopeRatio();
            d = dx * dx + dy * dy;
        }
        if (d < limit && result.size() < maxPointsPerSearch) {
            KwPointOfInterest copy = p;
            copy.fn = functionIndex;
            result.append(copy);
        }
    }
}
