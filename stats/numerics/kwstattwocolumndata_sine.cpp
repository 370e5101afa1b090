// The sinusoidal regression: the least-squares a sin(b x + c) + d through a list of points.
//
// For a fixed b the model p sin(b u) + q cos(b u) + d is linear in p, q and d, so the
// squared error as a function of b alone is cheap to take on a grid. b runs from a
// quarter period across the points to half a period per median gap between distinct x:
// for equally spaced x every higher b repeats one of these (aliasing). The best grid
// minima are then refined in all four parameters together, and the lowest is the fit.
// Where that one runs on below half the grid's lowest b (an eighth of a period across
// the points), it is flattening into a line, and the points hold no wave.
// x is measured from the middle of its range: for x far from 0 (years) the phase of the
// centred wave is well conditioned, and the phase at x = 0 follows from it at the end.
#include "stats/numerics/kwstattwocolumndata.h"

#include "stats/kwstatslog.h"

#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

double sinusoidResidualSumOfSquares(const QVector<QPointF> &points, double a, double b, double c,
                                    double d)
{
    double sum = 0.0;
    for (const QPointF &p : points) {
        const double r = a * std::sin(b * p.x() + c) + d - p.y();
        sum += r * r;
    }
    return sum;
}

namespace {

constexpr double twoPi = 2.0 * kwPi;
constexpr double infinity = std::numeric_limits<double>::infinity();
// The minimum of the squared error over b at a wave's own b is 4 pi / span wide (to the
// first zeros of its dip): the grid puts at least eight steps into that width, at most
// mostGridSteps steps in all (10,000 equally spaced points take 20,000 steps of the sums,
// a second here). A few uneven points can hold minima of their own far closer together
// than that (five points: two 0.18 apart in a width of 2.2): for fewer points the grid is
// finer, up to 64 times, as long as it takes no more than gridBudget terms of the sums.
constexpr double stepsPerLobe = 4.0;
constexpr double mostStepsPerLobe = 256.0;
constexpr double gridBudget = 400000.0;
constexpr int mostGridSteps = 20000;
// The sines of the grid are turned on by one step each time and taken afresh this often,
// so the turning's rounding never builds up.
constexpr int freshSinesEvery = 64;
// The best grid minima refined: 8, and for fewer points more, up to 32 (a few uneven
// points have many minima, the best of them at the grid's end as often as not).
constexpr int refinedMinima = 8;
constexpr int mostRefinedMinima = 32;
constexpr int mostIterations = 200;

// The points, x from the middle of its range (u) and y from its mean (w).
struct Centred
{
    std::vector<double> u;
    std::vector<double> w;
    double middle = 0.0;
    double halfSpan = 0.0;
    double yMean = 0.0;
    double ww = 0.0;
    double wScale = 0.0;
    int size() const { return int(u.size()); }
};

// p sin(b u) + q cos(b u) + d, d measured from the mean of y.
struct Wave
{
    double p = 0.0;
    double q = 0.0;
    double d = 0.0;
    double b = 0.0;
    double rss = infinity;
};

// The sums of the sines s and cosines c of b u over the points that the linear part needs.
struct Sums
{
    double s = 0.0, c = 0.0, ss = 0.0, sc = 0.0, cc = 0.0, ws = 0.0, wc = 0.0;
    void add(double si, double ci, double wi)
    {
        s += si;
        c += ci;
        ss += si * si;
        sc += si * ci;
        cc += ci * ci;
        ws += wi * si;
        wc += wi * ci;
    }
};

// The best p, q and d for b, and their squared error. Where the sines and cosines at the
// points are (nearly) proportional, as at half a period per gap of equal gaps, the one
// that varies more carries the wave alone.
Wave linearPart(const Sums &k, double n, double ww, double b)
{
    Wave wave;
    wave.b = b;
    const double a11 = k.ss - k.s * k.s / n;
    const double a12 = k.sc - k.s * k.c / n;
    const double a22 = k.cc - k.c * k.c / n;
    const double det = a11 * a22 - a12 * a12;
    if (a11 > 0.0 && a22 > 0.0 && det > 1e-10 * a11 * a22) {
        wave.p = (a22 * k.ws - a12 * k.wc) / det;
        wave.q = (a11 * k.wc - a12 * k.ws) / det;
    } else if (a11 >= a22 && a11 > 0.0) {
        wave.p = k.ws / a11;
    } else if (a22 > 0.0) {
        wave.q = k.wc / a22;
    }
    wave.d = -(wave.p * k.s + wave.q * k.c) / n;
    wave.rss = std::max(0.0, ww - (wave.p * k.ws + wave.q * k.wc));
    return wave;
}

Wave linearPartAt(const Centred &points, double b)
{
    Sums k;
    for (int i = 0; i < points.size(); ++i) {
        const double t = b * points.u[size_t(i)];
        k.add(std::sin(t), std::cos(t), points.w[size_t(i)]);
    }
    return linearPart(k, points.size(), points.ww, b);
}

double squaredError(const Centred &points, const Wave &wave)
{
    double sum = 0.0;
    for (int i = 0; i < points.size(); ++i) {
        const double t = wave.b * points.u[size_t(i)];
        const double r = wave.p * std::sin(t) + wave.q * std::cos(t) + wave.d - points.w[size_t(i)];
        sum += r * r;
    }
    return sum;
}

// Solves the symmetric positive definite 4 x 4 system m x = v (Cholesky); false when m is
// not positive definite.
bool solve4(double m[4][4], const double v[4], double x[4])
{
    double l[4][4] = {};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = m[i][j];
            for (int k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k];
            if (i == j) {
                if (!(sum > 0.0))
                    return false;
                l[i][i] = std::sqrt(sum);
            } else {
                l[i][j] = sum / l[j][j];
            }
        }
    }
    double z[4];
    for (int i = 0; i < 4; ++i) {
        double sum = v[i];
        for (int k = 0; k < i; ++k)
            sum -= l[i][k] * z[k];
        z[i] = sum / l[i][i];
    }
    for (int i = 3; i >= 0; --i) {
        double sum = z[i];
        for (int k = i + 1; k < 4; ++k)
            sum -= l[k][i] * x[k];
        x[i] = sum / l[i][i];
    }
    return true;
}

struct Refined
{
    Wave wave;
    int iterations = 0;
    // b went on down toward 0: the points are better met by a line than by any wave.
    bool flattened = false;
};

// The normal equations of a Gauss-Newton step from wave: J^T J and J^T r.
void normalEquations(const Centred &points, const Wave &wave, double jtj[4][4], double jtr[4])
{
    for (int a = 0; a < 4; ++a) {
        jtr[a] = 0.0;
        for (int b = 0; b < 4; ++b)
            jtj[a][b] = 0.0;
    }
    for (int i = 0; i < points.size(); ++i) {
        const double u = points.u[size_t(i)];
        const double t = wave.b * u;
        const double s = std::sin(t);
        const double c = std::cos(t);
        const double r = points.w[size_t(i)] - (wave.p * s + wave.q * c + wave.d);
        const double j[4] = {s, c, 1.0, u * (wave.p * c - wave.q * s)};
        for (int a = 0; a < 4; ++a) {
            jtr[a] += j[a] * r;
            for (int b = 0; b <= a; ++b)
                jtj[a][b] += j[a] * j[b];
        }
    }
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b)
            jtj[a][b] = jtj[b][a];
    }
}

// The step (J^T J + lambda diag(J^T J)) step = J^T r; false where that matrix is singular.
bool dampedStep(double jtj[4][4], const double jtr[4], double lambda, double step[4])
{
    double m[4][4];
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b)
            m[a][b] = jtj[a][b];
        m[a][a] += lambda * jtj[a][a] + 1e-300;
    }
    return solve4(m, jtr, step);
}

Wave stepped(const Wave &wave, const double step[4])
{
    Wave trial = wave;
    trial.p += step[0];
    trial.q += step[1];
    trial.d += step[2];
    trial.b += step[3];
    return trial;
}

// Whether a step changes no parameter beyond the given share of its size.
bool isSmall(const Centred &points, const Wave &wave, const double step[4], double share)
{
    const double level = std::fabs(wave.p) + std::fabs(wave.q) + std::fabs(wave.d) + points.wScale;
    return std::fabs(step[0]) <= share * level && std::fabs(step[1]) <= share * level
            && std::fabs(step[2]) <= share * level && std::fabs(step[3]) * points.halfSpan <= share;
}

// Levenberg-Marquardt on p, q, d and b together from a start whose p, q and d are the
// linear part of its b, while a step lowers the squared error. The error stops telling
// better from worse about the square root of the rounding away from the minimum, which
// leaves b some 1e-10 off: too much for the phase at x = 0 when x lies far from it (b
// times 2000). Plain Gauss-Newton steps then go on to where the gradient vanishes.
Refined refine(const Centred &points, Wave wave, double lowest)
{
    Refined out;
    wave.rss = squaredError(points, wave);
    double lambda = 1e-3;
    double jtj[4][4];
    double jtr[4];
    double step[4];
    for (; out.iterations < mostIterations; ++out.iterations) {
        normalEquations(points, wave, jtj, jtr);
        bool moved = false;
        bool settled = false;
        while (lambda < 1e30) {
            if (!dampedStep(jtj, jtr, lambda, step)) {
                lambda *= 10.0;
                continue;
            }
            Wave trial = stepped(wave, step);
            trial.rss = squaredError(points, trial);
            if (trial.rss < wave.rss) {
                settled = isSmall(points, wave, step, 1e-15);
                wave = trial;
                lambda = std::max(lambda / 10.0, 1e-12);
                moved = true;
                break;
            }
            lambda *= 10.0;
        }
        if (!moved || settled)
            break;
        // Flattening into a line: b * halfSpan on its way to 0.
        if (wave.b * points.halfSpan < 1e-3)
            break;
    }
    out.flattened = !(wave.b >= lowest);
    if (!out.flattened) {
        double last = infinity;
        for (int k = 0; k < 30; ++k) {
            normalEquations(points, wave, jtj, jtr);
            if (!dampedStep(jtj, jtr, 0.0, step))
                break;
            const double size = std::fabs(step[3]) * points.halfSpan
                    + (std::fabs(step[0]) + std::fabs(step[1]) + std::fabs(step[2]))
                            / (std::fabs(wave.p) + std::fabs(wave.q) + points.wScale);
            // Steps that stop shrinking are the rounding's; one that grows has left the
            // minimum's neighbourhood and is not taken.
            if (!(size < last))
                break;
            Wave trial = stepped(wave, step);
            trial.rss = squaredError(points, trial);
            if (!(trial.rss <= wave.rss * (1.0 + 1e-9) + 1e-30 * points.ww))
                break;
            wave = trial;
            last = size;
            if (isSmall(points, wave, step, 1e-16))
                break;
        }
    }
    out.wave = wave;
    return out;
}

} // namespace

KwRegressionResult fitSineCurve(QVector<QPointF> points)
{
    KwRegressionResult result;
    result.setKind(KwStatTwoColumnData::Sinusoidal);
    if (points.isEmpty())
        return result;
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF &p, const QPointF &q) { return p.x() < q.x(); });
    const int n = points.size();
    double yMin = infinity;
    double yMax = -infinity;
    double ySum = 0.0;
    std::vector<double> gaps;
    bool finite = true;
    for (int i = 0; i < n; ++i) {
        const QPointF &p = points.at(i);
        finite = finite && std::isfinite(p.x()) && std::isfinite(p.y());
        yMin = std::min(yMin, p.y());
        yMax = std::max(yMax, p.y());
        ySum += p.y();
        if (i > 0 && p.x() > points.at(i - 1).x())
            gaps.push_back(p.x() - points.at(i - 1).x());
    }
    // Four parameters need four distinct x; one y throughout has no wave.
    if (!finite || gaps.size() < 3 || !(yMax > yMin)) {
        result.setStatus(KwStatTwoColumnData::NoSinusoid);
        return result;
    }

    Centred c;
    c.middle = (points.first().x() + points.last().x()) / 2.0;
    c.halfSpan = (points.last().x() - points.first().x()) / 2.0;
    c.yMean = ySum / n;
    c.u.resize(size_t(n));
    c.w.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        c.u[size_t(i)] = points.at(i).x() - c.middle;
        c.w[size_t(i)] = points.at(i).y() - c.yMean;
        c.ww += c.w[size_t(i)] * c.w[size_t(i)];
        c.wScale = std::max(c.wScale, std::fabs(c.w[size_t(i)]));
    }
    const double span = 2.0 * c.halfSpan;
    const size_t middleGap = gaps.size() / 2;
    std::nth_element(gaps.begin(), gaps.begin() + long(middleGap), gaps.end());
    double medianGap = gaps[middleGap];
    if (gaps.size() % 2 == 0)
        medianGap = (medianGap + *std::max_element(gaps.begin(), gaps.begin() + long(middleGap))) / 2.0;
    const double bLow = kwPi / (2.0 * span);
    const double bHigh = kwPi / medianGap;

    // x so close together (or so far apart), or y so large, that the angles or the
    // squares overflow have no wave to find.
    if (!std::isfinite(span) || !std::isfinite(bHigh) || !(bHigh > bLow) || !std::isfinite(c.ww)) {
        result.setStatus(KwStatTwoColumnData::NoSinusoid);
        return result;
    }
    // The grid: the sines of each point turned on by the step's angle.
    const double lobes = (bHigh - bLow) / (twoPi / span);
    const double perLobe = std::clamp(gridBudget / (n * std::max(1.0, lobes)), stepsPerLobe, mostStepsPerLobe);
    const double wanted = std::ceil(lobes * perLobe) + 1.0;
    const int steps = wanted < mostGridSteps ? std::max(int(wanted), 2) : mostGridSteps;
    const double db = (bHigh - bLow) / (steps - 1);
    const size_t count = points.size();
    std::vector<double> s(count), co(count), turnCos(count), turnSin(count);
    for (int i = 0; i < n; ++i) {
        turnCos[size_t(i)] = std::cos(db * c.u[size_t(i)]);
        turnSin[size_t(i)] = std::sin(db * c.u[size_t(i)]);
    }
    std::vector<double> gridError(static_cast<size_t>(steps));
    for (int k = 0; k < steps; ++k) {
        const double b = bLow + k * db;
        Sums sums;
        const bool fresh = k % freshSinesEvery == 0;
        for (int i = 0; i < n; ++i) {
            const size_t j = size_t(i);
            if (fresh) {
                s[j] = std::sin(b * c.u[j]);
                co[j] = std::cos(b * c.u[j]);
            } else {
                const double sj = s[j] * turnCos[j] + co[j] * turnSin[j];
                co[j] = co[j] * turnCos[j] - s[j] * turnSin[j];
                s[j] = sj;
            }
            sums.add(s[j], co[j], c.w[j]);
        }
        gridError[size_t(k)] = linearPart(sums, n, c.ww, b).rss;
    }
    std::vector<int> minima;
    for (int k = 0; k < steps; ++k) {
        const double e = gridError[size_t(k)];
        if ((k == 0 || e < gridError[size_t(k - 1)]) && (k == steps - 1 || e <= gridError[size_t(k + 1)]))
            minima.push_back(k);
    }
    std::sort(minima.begin(), minima.end(),
              [&](int a, int b) { return gridError[size_t(a)] < gridError[size_t(b)]; });
    const int refined = std::clamp(int(gridBudget / (200.0 * n)), refinedMinima, mostRefinedMinima);
    if (minima.size() > size_t(refined))
        minima.resize(size_t(refined));
    qCDebug(kwStatsLog) << "Estimated b" << (minima.empty() ? bLow : bLow + minima.front() * db);

    // Each minimum refined from the vertex of the parabola through its grid neighbours.
    std::vector<Refined> fits;
    for (int k : minima) {
        double b = bLow + k * db;
        if (k > 0 && k < steps - 1) {
            const double e0 = gridError[size_t(k - 1)];
            const double e1 = gridError[size_t(k)];
            const double e2 = gridError[size_t(k + 1)];
            const double curvature = e0 - 2.0 * e1 + e2;
            if (curvature > 0.0)
                b += db * std::clamp((e0 - e2) / (2.0 * curvature), -1.0, 1.0);
        }
        fits.push_back(refine(c, linearPartAt(c, b), bLow / 2.0));
    }
    // The lowest error wins; of fits equal to the rounding (four points met exactly by
    // several waves), the one of the longest period.
    const Refined *best = nullptr;
    for (const Refined &f : fits) {
        if (!best || f.wave.rss < best->wave.rss)
            best = &f;
    }
    const double tie = best ? best->wave.rss * (1.0 + 1e-9) + 1e-24 * c.ww : 0.0;
    for (const Refined &f : fits) {
        if (f.wave.rss <= tie && f.wave.b < best->wave.b)
            best = &f;
    }
    const double amplitude = best ? std::hypot(best->wave.p, best->wave.q) : 0.0;
    if (!best || best->flattened || !(amplitude > 0.0) || !std::isfinite(amplitude)) {
        result.setStatus(KwStatTwoColumnData::NoSinusoid);
        return result;
    }
    const Wave &wave = best->wave;
    // p sin(b u) + q cos(b u) = A sin(b u + phi) with A cos phi = p, A sin phi = q; then
    // b u + phi = b x + (phi - b middle).
    double phase = std::remainder(std::atan2(wave.q, wave.p) - wave.b * c.middle, twoPi);
    if (phase <= -kwPi)
        phase += twoPi;
    // A phase or level within the rounding of the sums it came from is 0: points of
    // 2 sin(x) have their level at 0, not at -1.1e-16.
    const double rounding = 64.0 * std::numeric_limits<double>::epsilon();
    const double farthest = std::max(std::fabs(points.first().x()), std::fabs(points.last().x()));
    if (std::fabs(phase) <= rounding * (kwPi + wave.b * farthest))
        phase = 0.0;
    double level = c.yMean + wave.d;
    if (std::fabs(level) <= rounding * (std::max(std::fabs(yMin), std::fabs(yMax)) + amplitude))
        level = 0.0;
    result.setA(amplitude);
    result.setB(wave.b);
    result.setC(phase);
    result.setD(level);
    qCDebug(kwStatsLog) << "Final Count" << best->iterations << "Parameters" << result.a() << result.b()
                        << result.c() << result.d() << "Error" << wave.rss;
    return result;
}
