#include "graph/overlays/kwoverlayquadrature.h"

#include "graph/overlays/kwoverlayvalues.h"

#include "foundation/number/kwgoldensection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace KwOverlayQuadrature {

namespace {

// Kronrod nodes of the 15-point rule on [-1, 1] (positive half, the last is 0), its
// weights, and the weights of the 7-point Gauss rule on the odd-numbered nodes.
constexpr double kronrodNodes[8] = {0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
                                    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
                                    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
                                    0.207784955007898467600689403773245, 0.0};
constexpr double kronrodWeights[8] = {0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
                                      0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
                                      0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
                                      0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double gaussWeights[4] = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// Pieces a quadrature may split into before it settles for what it has.
constexpr int maxPieces = 4000;
// Samples across an interval when looking for sign changes or extremes.
constexpr int searchSamples = 2000;

double valueOf(const Function &f, double x)
{
    const double y = f(x);
    return std::isfinite(y) ? y : 0.0;
}

struct Piece
{
    double a, b, value, error;
    bool operator<(const Piece &other) const { return error < other.error; }
};

Piece kronrod(const Function &f, double a, double b)
{
    const double centre = (a + b) / 2, half = (b - a) / 2;
    const double fc = valueOf(f, centre);
    double k = fc * kronrodWeights[7], g = fc * gaussWeights[3];
    for (int i = 0; i < 7; ++i) {
        const double d = half * kronrodNodes[i];
        const double sum = valueOf(f, centre - d) + valueOf(f, centre + d);
        k += kronrodWeights[i] * sum;
        if (i % 2 == 1)
            g += gaussWeights[i / 2] * sum;
    }
    return {a, b, k * half, std::fabs((k - g) * half)};
}

// The integral of f over [a, b] where f is smooth, by global adaptivity: the piece with
// the largest error is halved until the sum of errors is small against the result.
double smoothIntegral(const Function &f, double a, double b);

} // namespace

// A step of the 2000-sample grid that stands out from the steps on both sides, narrowed
// to neighbouring doubles by halving towards the larger change. A rule of nodes that all
// fall on one side of a jump cannot see it and gives no error for it (gint x on
// [0.99925, 3.5] came out 0.00075 too large), so the integrals are taken between them.
std::vector<double> jumps(const Function &f, double lo, double hi)
{
    std::vector<double> found;
    if (!(lo < hi))
        return found;
    std::vector<double> y(size_t(searchSamples) + 1);
    for (int i = 0; i <= searchSamples; ++i)
        y[size_t(i)] = valueOf(f, i == searchSamples ? hi : lo + (hi - lo) * i / searchSamples);
    const auto step = [&](int i) { return i < 0 || i >= searchSamples ? 0.0 : std::fabs(y[size_t(i + 1)] - y[size_t(i)]); };
    for (int i = 0; i < searchSamples; ++i) {
        const double d = step(i);
        if (!(d > 8 * std::max(step(i - 1), step(i + 1)))
            || !(d > 1e-12 * (1 + std::fabs(y[size_t(i)]) + std::fabs(y[size_t(i + 1)]))))
            continue;
        double l = i == 0 ? lo : lo + (hi - lo) * i / searchSamples;
        double r = i + 1 == searchSamples ? hi : lo + (hi - lo) * (i + 1) / searchSamples;
        double yl = y[size_t(i)], yr = y[size_t(i + 1)];
        for (int k = 0; k < 200; ++k) {
            const double m = l + (r - l) / 2;
            if (m <= l || m >= r)
                break;
            const double ym = valueOf(f, m);
            if (std::fabs(ym - yl) >= std::fabs(yr - ym)) {
                r = m;
                yr = ym;
            } else {
                l = m;
                yl = ym;
            }
        }
        found.push_back(l + (r - l) / 2);
    }
    return found;
}

namespace {

// The integral from a to b as the sum of the smooth pieces between the places given
// (sorted, within the bounds).
double integralBetween(const Function &f, double a, double b, std::vector<double> cuts, bool absolute)
{
    std::sort(cuts.begin(), cuts.end());
    if (b < a)
        std::reverse(cuts.begin(), cuts.end());
    cuts.insert(cuts.begin(), a);
    cuts.push_back(b);
    double sum = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double piece = smoothIntegral(f, cuts[i], cuts[i + 1]);
        sum += absolute ? std::fabs(piece) : piece;
    }
    return sum;
}

} // namespace

double integral(const Function &f, double a, double b)
{
    if (!(std::isfinite(a) && std::isfinite(b)) || a == b)
        return 0.0;
    return integralBetween(f, a, b, jumps(f, std::min(a, b), std::max(a, b)), false);
}

double continuousIntegral(const Function &f, double a, double b)
{
    return smoothIntegral(f, a, b);
}

namespace {

double smoothIntegral(const Function &f, double a, double b)
{
    if (!(std::isfinite(a) && std::isfinite(b)) || a == b)
        return 0.0;
    // Global adaptivity: the piece with the largest error is halved until the sum of
    // errors is small against the result.
    std::priority_queue<Piece> pieces;
    Piece first = kronrod(f, a, b);
    double total = first.value, error = first.error;
    pieces.push(first);
    while (error > 1e-11 * std::max(1.0, std::fabs(total)) && int(pieces.size()) < maxPieces) {
        const Piece worst = pieces.top();
        const double m = (worst.a + worst.b) / 2;
        if (m == worst.a || m == worst.b)
            break;
        pieces.pop();
        const Piece left = kronrod(f, worst.a, m), right = kronrod(f, m, worst.b);
        total += left.value + right.value - worst.value;
        error += left.error + right.error - worst.error;
        pieces.push(left);
        pieces.push(right);
    }
    // The running sum collects rounding; the pieces give it afresh.
    double sum = 0;
    while (!pieces.empty()) {
        sum += pieces.top().value;
        pieces.pop();
    }
    return sum;
}

} // namespace

std::vector<double> signChanges(const Function &f, double a, double b)
{
    std::vector<double> roots;
    if (!(std::isfinite(a) && std::isfinite(b)) || a == b)
        return roots;
    const double lo = std::min(a, b), hi = std::max(a, b);
    double x0 = lo, y0 = valueOf(f, lo);
    for (int i = 1; i <= searchSamples; ++i) {
        const double x1 = i == searchSamples ? hi : lo + (hi - lo) * i / searchSamples;
        const double y1 = valueOf(f, x1);
        if (y1 == 0.0 && i < searchSamples) {
            roots.push_back(x1);
        } else if ((y0 < 0 && y1 > 0) || (y0 > 0 && y1 < 0)) {
            double l = x0, r = x1, yl = y0;
            for (int k = 0; k < 200; ++k) {
                const double m = (l + r) / 2;
                if (m <= l || m >= r)
                    break;
                const double ym = valueOf(f, m);
                if (ym == 0.0) {
                    l = r = m;
                    break;
                }
                if ((ym < 0) == (yl < 0)) {
                    l = m;
                    yl = ym;
                } else {
                    r = m;
                }
            }
            roots.push_back((l + r) / 2);
        }
        x0 = x1;
        y0 = y1;
    }
    if (b < a)
        std::reverse(roots.begin(), roots.end());
    return roots;
}

double absoluteIntegral(const Function &f, double a, double b)
{
    if (!(std::isfinite(a) && std::isfinite(b)) || a == b)
        return 0.0;
    std::vector<double> cuts = signChanges(f, a, b);
    const std::vector<double> steps = jumps(f, std::min(a, b), std::max(a, b));
    cuts.insert(cuts.end(), steps.begin(), steps.end());
    return integralBetween(f, a, b, cuts, true);
}

double extremeValue(const Function &f, double a, double b, bool greatest)
{
    const auto better = [greatest](double u, double v) { return greatest ? u > v : u < v; };
    const double lo = std::min(a, b), hi = std::max(a, b);
    const int n = lo == hi ? 0 : 64;
    int best = 0;
    double bestValue = valueOf(f, lo);
    for (int i = 1; i <= n; ++i) {
        const double y = valueOf(f, lo + (hi - lo) * i / n);
        if (better(y, bestValue)) {
            best = i;
            bestValue = y;
        }
    }
    if (n == 0)
        return bestValue;
    // Golden section between the neighbours of the best sample.
    const double l = lo + (hi - lo) * std::max(0, best - 1) / n, r = lo + (hi - lo) * std::min(n, best + 1) / n;
    const KwGoldenSection s = goldenSection(
        l, r, [&](double x) { return valueOf(f, x); }, better,
        [](int k, const KwGoldenSection &s) {
            return k < 100 && s.right - s.left > 1e-15 * std::max(1.0, std::fabs(s.left));
        });
    for (double y : {s.fc, s.fd})
        if (better(y, bestValue))
            bestValue = y;
    return bestValue;
}

namespace {

bool hasValue(double y)
{
    return std::isfinite(y);
}

// The last place with a value between x, which has one, and u, which has none.
double valueEdge(const Function &f, double x, double u)
{
    for (int k = 0; k < 200; ++k) {
        const double m = (x + u) / 2;
        if (m == x || m == u)
            break;
        if (hasValue(f(m)))
            x = m;
        else
            u = m;
    }
    return x;
}

// A place to examine: s, the sides of it to look at (below, above), and how far the
// stretch without values reaches from s on each side.
struct Place
{
    double s;
    bool below, above;
    double holeBelow, holeAbove;
};

// A stretch without values narrower than this part of the interval is taken to be the
// evaluator's (a quotient or a power too large for it); a wider one is a gap in the
// function's domain, whose edges are examined from the side that has values.
constexpr double smallHole = 1e-6;

// The places of the stretch without values around c (which has none), looked for
// within [xl, xr]; lo and hi are the ends of the interval.
void addHolePlaces(const Function &f, double c, double xl, double xr, double lo, double hi,
                   std::vector<Place> &places)
{
    const double from = hasValue(f(xl)) ? valueEdge(f, xl, c) : xl;
    const double to = hasValue(f(xr)) ? valueEdge(f, xr, c) : xr;
    if (to - from > smallHole * (hi - lo)) {
        // A gap in the domain: its edges, each from its own side.
        if (hasValue(f(from)))
            places.push_back({from, true, false, 0, 0});
        if (hasValue(f(to)))
            places.push_back({to, false, true, 0, 0});
    } else if (from <= lo) {
        places.push_back({lo, false, true, 0, to - lo});
    } else if (to >= hi) {
        places.push_back({hi, true, false, hi - from, 0});
    } else {
        const double half = (to - from) / 2;
        places.push_back({from + half, true, true, half, half});
    }
}

// How |f| grows toward p.s on one side (direction +1 or -1): from the differences of
// its values at four distances a decade apart, which leave out a constant beside the
// power law C t^q. Divergent for q <= -1 (within rounding); otherwise the stretch
// without values on that side gets the integral of the power law.
void examineSide(const Function &f, const Place &p, int direction, double lo, double hi, Singularities &out)
{
    const double hole = direction < 0 ? p.holeBelow : p.holeAbove;
    const double room = direction < 0 ? p.s - lo : hi - p.s;
    const double t3 = std::max(smallHole * (hi - lo), 100 * hole);
    const double t[4] = {1000 * t3, 100 * t3, 10 * t3, t3};
    if (!(t[0] <= room))
        return;
    double g[4];
    for (int j = 0; j < 4; ++j) {
        g[j] = f(p.s + direction * t[j]);
        if (!hasValue(g[j]))
            return;
    }
    const double a1 = std::fabs(g[1]), a2 = std::fabs(g[2]), a3 = std::fabs(g[3]);
    if (!(a3 > a2 && a2 > a1) || (g[1] > 0) != (g[3] > 0) || (g[2] > 0) != (g[3] > 0))
        return;
    const double d1 = a2 - a1, d2 = a3 - a2;
    const double q = -std::log10(d2 / d1);
    if (q >= -0.01)
        return;
    if (q <= -0.995) {
        out.divergent = true;
        out.growing.push_back({p.s, direction, 0});
        return;
    }
    double missing = 0;
    if (hole > 0) {
        const double c = d2 / (std::pow(t[3], q) - std::pow(t[2], q));
        const double piece = std::fabs(c * std::pow(hole, q + 1) / (q + 1));
        if (std::isfinite(piece)) {
            missing = g[3] > 0 ? piece : -piece;
            out.missing += missing;
            out.missingAbsolute += piece;
        }
    }
    out.growing.push_back({p.s, direction, missing});
}

// The place where f changes sign between x0 and x1 (both with values), to the last bit
// bisection finds, or the first place without a value it meets.
double signChangeAt(const Function &f, double x0, double y0, double x1)
{
    for (int k = 0; k < 200; ++k) {
        const double m = (x0 + x1) / 2;
        if (m <= std::min(x0, x1) || m >= std::max(x0, x1))
            break;
        const double ym = f(m);
        if (!hasValue(ym) || ym == 0.0)
            return m;
        if ((ym < 0) == (y0 < 0)) {
            x0 = m;
            y0 = ym;
        } else {
            x1 = m;
        }
    }
    return (x0 + x1) / 2;
}

// The place of the greatest |f| on [l, r], places without a value counting as the
// greatest (a pole the evaluator leaves out).
double peakAt(const Function &f, double l, double r)
{
    const auto size = [&](double x) {
        const double y = f(x);
        return hasValue(y) ? std::fabs(y) : HUGE_VAL;
    };
    const KwGoldenSection s = goldenSection(
        l, r, size, [](double fc, double fd) { return fc > fd; },
        [](int k, const KwGoldenSection &s) { return k < 200 && s.c < s.d; });
    return s.fc > s.fd ? s.c : s.d;
}

} // namespace

Singularities singularities(const Function &f, double a, double b)
{
    Singularities out;
    if (!(std::isfinite(a) && std::isfinite(b)) || a == b)
        return out;
    const double lo = std::min(a, b), hi = std::max(a, b);
    std::vector<double> xs(searchSamples + 1), ys(searchSamples + 1);
    for (int i = 0; i <= searchSamples; ++i) {
        xs[i] = i == searchSamples ? hi : lo + (hi - lo) * i / searchSamples;
        ys[i] = f(xs[i]);
    }
    // Places where the values end, where they change sign, and where |f| peaks sharply
    // between samples (a pole of even order); the ends of the interval with values.
    std::vector<Place> places;
    const auto placeAt = [&](double c, double xl, double xr) {
        if (hasValue(f(c)))
            places.push_back({c, c > lo, c < hi, 0, 0});
        else
            addHolePlaces(f, c, xl, xr, lo, hi, places);
    };
    if (hasValue(ys.front()))
        places.push_back({lo, false, true, 0, 0});
    if (hasValue(ys.back()))
        places.push_back({hi, true, false, 0, 0});
    const int last = searchSamples;
    for (int i = 1; i <= last; ++i) {
        const bool had = hasValue(ys[i - 1]), has = hasValue(ys[i]);
        if (had != has) {
            const int u = had ? i : i - 1;
            addHolePlaces(f, xs[u], xs[std::max(0, u - 1)], xs[std::min(last, u + 1)], lo, hi, places);
        } else if (had && ((ys[i - 1] < 0 && ys[i] > 0) || (ys[i - 1] > 0 && ys[i] < 0))) {
            placeAt(signChangeAt(f, xs[i - 1], ys[i - 1], xs[i]), xs[i - 1], xs[i]);
        }
    }
    for (int i = 1; i < last; ++i) {
        if (!(hasValue(ys[i - 1]) && hasValue(ys[i]) && hasValue(ys[i + 1])))
            continue;
        const double l = std::fabs(ys[i - 1]), m = std::fabs(ys[i]), r = std::fabs(ys[i + 1]);
        if (m > l && m >= r && m >= 1.5 * std::min(l, r) && (ys[i - 1] > 0) == (ys[i] > 0)
            && (ys[i + 1] > 0) == (ys[i] > 0))
            placeAt(peakAt(f, xs[i - 1], xs[i + 1]), xs[i - 1], xs[i + 1]);
    }
    // One place is found from several samples (the two edges of one small stretch).
    std::sort(places.begin(), places.end(), [](const Place &p, const Place &q) { return p.s < q.s; });
    double previous = std::nan("");
    for (const Place &p : places) {
        if (std::fabs(p.s - previous) <= 1e-12 * (hi - lo))
            continue;
        previous = p.s;
        if (p.below)
            examineSide(f, p, -1, lo, hi, out);
        if (p.above)
            examineSide(f, p, +1, lo, hi, out);
        if (out.divergent)
            return out;
    }
    if (b < a)
        out.missing = -out.missing;
    return out;
}

namespace {

// Chords halved until one more halving changes the length by little; the last two
// lengths extrapolated (a chord's error falls with the square of its width).
double chordLength(const Function &f, double a, double fa, double b, double fb, double tolerance, int depth)
{
    const double m = (a + b) / 2, fm = f(m);
    const double whole = std::hypot(b - a, fb - fa);
    if (!std::isfinite(fm))
        return whole;
    const double halves = std::hypot(m - a, fm - fa) + std::hypot(b - m, fb - fm);
    if (depth >= 40 || std::fabs(halves - whole) <= tolerance)
        return halves + (halves - whole) / 3;
    return chordLength(f, a, fa, m, fm, tolerance / 2, depth + 1)
           + chordLength(f, m, fm, b, fb, tolerance / 2, depth + 1);
}

} // namespace

double curveLength(const Function &f, double a, double b)
{
    if (!(std::isfinite(a) && std::isfinite(b)) || a == b)
        return 0.0;
    const double lo = std::min(a, b), hi = std::max(a, b);
    constexpr int start = 64;
    double length = 0, x0 = lo, y0 = f(lo);
    for (int i = 1; i <= start; ++i) {
        const double x1 = i == start ? hi : lo + (hi - lo) * i / start;
        const double y1 = f(x1);
        if (std::isfinite(y0) && std::isfinite(y1))
            length += chordLength(f, x0, y0, x1, y1, 1e-10 * std::hypot(x1 - x0, y1 - y0), 0);
        x0 = x1;
        y0 = y1;
    }
    return length;
}

double slope(const Function &f, double x)
{
    const double h = 1e-5 * std::max(1.0, std::fabs(x));
    return (valueOf(f, x + h) - valueOf(f, x - h)) / (2 * h);
}

namespace {

struct SlopeEstimate
{
    double value = 0;
    double error = 0; // how far the slope may be off
    bool usable = false;
};

// The relative error of a function's value as the evaluator gives it, as far as it
// differs between two near places: a few roundings.
constexpr double valueRelativeError = 8 * std::numeric_limits<double>::epsilon();

// Backward differences from x over h0 and three halvings of it, extrapolated to a step
// of 0; unusable when f is undefined at one of the samples.
SlopeEstimate extrapolatedLeftSlope(const Function &f, double x, double y, double h0)
{
    // Each backward difference is off by a series in h; four halvings and three
    // eliminations leave an error of the order of h^4.
    constexpr int levels = 4;
    double table[levels];
    double largest = std::fabs(y);
    for (int i = 0; i < levels; ++i) {
        const double h = h0 / double(1 << i);
        const double left = f(x - h);
        if (isNoValue(left))
            return {};
        largest = std::max(largest, std::fabs(left));
        table[i] = (y - left) / h;
    }
    for (int k = 1; k < levels; ++k) {
        const double factor = double(1 << k);
        for (int i = levels - 1; i >= k; --i)
            table[i] = (factor * table[i] - table[i - 1]) / (factor - 1);
    }
    const double value = table[levels - 1];
    if (!std::isfinite(value))
        return {};
    // The extrapolation weighs the smallest step's difference some six times over; its
    // two values are each off by their rounding.
    const double smallest = h0 / double(1 << (levels - 1));
    const double rounding = 12 * valueRelativeError * largest / smallest;
    return {value, std::max(std::fabs(value - table[levels - 2]), rounding), true};
}

} // namespace

double leftSlope(const Function &f, double x, double *error)
{
    if (error)
        *error = std::nan("");
    const double y = f(x);
    if (isNoValue(y))
        return std::nan("");
    // A step that reaches over a pole or a jump on the left (1/x at 0.005 with a step
    // of 0.01) gives extrapolations that disagree: ever smaller steps are tried until
    // two agree, the closest pair standing in when none do. From there smaller steps
    // are taken while they agree with it and are surer; rounding ends that.
    constexpr int attempts = 10;
    constexpr double agreement = 1e-7;
    double h0 = 1e-2 * std::max(1.0, std::fabs(x));
    SlopeEstimate best, accepted;
    for (int i = 0; i < attempts; ++i, h0 /= 10) {
        const SlopeEstimate e = extrapolatedLeftSlope(f, x, y, h0);
        if (!e.usable)
            continue;
        if (accepted.usable) {
            if (e.error >= accepted.error || std::fabs(e.value - accepted.value) > 2 * accepted.error)
                break;
            accepted = e;
        } else if (e.error <= agreement * std::max(1.0, std::fabs(e.value))) {
            accepted = e;
        } else if (!best.usable || e.error < best.error) {
            best = e;
        }
    }
    const SlopeEstimate &found = accepted.usable ? accepted : best;
    if (!found.usable)
        return std::nan("");
    // The estimates seldom come within a tenth of the true error; twice them is safe.
    if (error)
        *error = 2 * found.error;
    return found.value;
}

} // namespace KwOverlayQuadrature
