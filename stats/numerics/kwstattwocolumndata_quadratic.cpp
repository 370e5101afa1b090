// The quadratic regression y = a + b x + c x^2, every digit of its coefficients true.
//
// x is measured from the middle of its range in units of half the range (t) and y from
// its mean, and the least squares are taken in orthogonal polynomials of t (Forsythe), so
// that no sums of x to the fourth lose the digits of the fit. The coefficients of x then
// follow from those of t by sums of terms that can be far larger than the coefficient
// (x at years: a is a difference of terms in 2000^2 c), so all of it runs in double-double
// arithmetic (about 32 digits): what is rounded to a double at the end is the exact least
// squares of the points to all of the digits a double shows.
#include "stats/numerics/kwstattwocolumndata.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A number as the unevaluated sum hi + lo with |lo| at most half a unit in the last place
// of hi (Dekker, Knuth): twice the digits of a double.
struct Wide
{
    double hi = 0.0;
    double lo = 0.0;

    Wide() = default;
    Wide(double value) : hi(value) {}
    Wide(double h, double l) : hi(h), lo(l) {}
    double value() const { return hi + lo; }
};

Wide twoSum(double a, double b)
{
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

Wide quickTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

Wide operator+(const Wide &a, const Wide &b)
{
    const Wide s = twoSum(a.hi, b.hi);
    const Wide t = twoSum(a.lo, b.lo);
    Wide u = quickTwoSum(s.hi, s.lo + t.hi);
    return quickTwoSum(u.hi, u.lo + t.lo);
}

Wide operator-(const Wide &a)
{
    return {-a.hi, -a.lo};
}

Wide operator-(const Wide &a, const Wide &b)
{
    return a + -b;
}

Wide operator*(const Wide &a, const Wide &b)
{
    const double p = a.hi * b.hi;
    const double e = std::fma(a.hi, b.hi, -p);
    return quickTwoSum(p, e + (a.hi * b.lo + a.lo * b.hi));
}

Wide operator/(const Wide &a, const Wide &b)
{
    const double q1 = a.hi / b.hi;
    const Wide r = a - b * Wide(q1);
    const double q2 = r.hi / b.hi;
    const Wide s = r - b * Wide(q2);
    const double q3 = s.hi / b.hi;
    return quickTwoSum(q1, q2) + Wide(q3);
}

Wide &operator+=(Wide &a, const Wide &b)
{
    a = a + b;
    return a;
}

double magnitude(const Wide &a)
{
    return std::fabs(a.hi);
}

// A sum of terms of these sizes that comes out no larger than their rounding in this
// arithmetic is 0: points on a line have no x squared term, nor one through the origin
// an intercept.
constexpr double wideRounding = 0x1p-98;

Wide withoutWideNoise(const Wide &value, double size)
{
    return magnitude(value) <= wideRounding * size ? Wide() : value;
}

struct Pairs
{
    std::vector<double> x, y, w;
};

} // namespace

void KwStatTwoColumnData::fitQuadratic()
{
    m_result.setKind(Quadratic);
    Rows &rows = fitRows();
    rows.takeMoments();
    if (rows.xCount != rows.yCount) {
        m_result.setStatus(DifferentTotals);
        return;
    }
    if (rows.xCount == 0) {
        m_result.setStatus(NoPoints);
        return;
    }
    if (rows.xCount <= 2) {
        m_result.setStatus(TooFewPoints);
        return;
    }
    m_result.setStatus(Fitted);
    Pairs pairs;
    const std::vector<double> &fx = rows.xFrequencies();
    const std::vector<double> &fy = rows.yFrequencies();
    for (int i = 0; i < rows.size(); ++i) {
        const size_t k = size_t(i);
        const bool hasX = fx[k] != 0.0;
        const bool hasY = fy[k] != 0.0;
        if (hasX && hasY) {
            pairs.x.push_back(rows.x[k]);
            pairs.y.push_back(rows.y[k]);
            pairs.w.push_back(fx[k]);
        } else if (hasX != hasY) {
            m_result.setStatus(UnpairedFrequency);
        }
    }
    // Three coefficients need three distinct x: through two (or one) every parabola of a
    // family fits as well as any other.
    if (!rows.hasDistinctX(3)) {
        m_result.setStatus(NotDetermined);
        return;
    }
    const size_t n = pairs.x.size();
    const auto [low, high] = std::minmax_element(pairs.x.begin(), pairs.x.end());
    const double middle = *low / 2.0 + *high / 2.0;
    const double half = *high / 2.0 - *low / 2.0;

    std::vector<Wide> t(n), v(n);
    Wide sw, swy;
    for (size_t i = 0; i < n; ++i) {
        t[i] = twoSum(pairs.x[i], -middle) / Wide(half);
        sw += Wide(pairs.w[i]);
        swy += Wide(pairs.w[i]) * Wide(pairs.y[i]);
    }
    const Wide yMean = swy / sw;
    Wide swt, c0;
    for (size_t i = 0; i < n; ++i) {
        v[i] = Wide(pairs.y[i]) - yMean;
        swt += Wide(pairs.w[i]) * t[i];
        c0 += Wide(pairs.w[i]) * v[i];
    }
    const Wide a1 = swt / sw;
    // Beside each sum of products the sum of the sizes of its terms, measured with y as
    // it stands (its mean is rounded to the digits of y).
    Wide n1, swt1, c1;
    double size1 = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Wide p1 = t[i] - a1;
        const Wide wp1 = Wide(pairs.w[i]) * p1;
        n1 += wp1 * p1;
        swt1 += wp1 * p1 * t[i];
        c1 += wp1 * v[i];
        size1 += std::fabs(pairs.w[i] * pairs.y[i] * p1.hi) + magnitude(wp1 * v[i]);
    }
    const Wide a2 = swt1 / n1;
    const Wide b1 = n1 / sw;
    Wide n2, c2;
    double size2 = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Wide p1 = t[i] - a1;
        const Wide p2 = (t[i] - a2) * p1 - b1;
        const Wide wp2 = Wide(pairs.w[i]) * p2;
        n2 += wp2 * p2;
        c2 += wp2 * v[i];
        size2 += std::fabs(pairs.w[i] * pairs.y[i] * p2.hi) + magnitude(wp2 * v[i]);
    }
    const Wide k1 = withoutWideNoise(c1, size1) / n1;
    const Wide k2 = withoutWideNoise(c2, size2) / n2;
    const Wide k0 = c0 / sw;
    // y = mean + k0 + k1 p1 + k2 p2 = alpha + beta t + gamma t^2 ...
    const Wide gamma = k2;
    const Wide beta = k1 - k2 * (a1 + a2);
    const Wide alpha = yMean + k0 - k1 * a1 + k2 * (a1 * a2 - b1);
    // ... and t = (x - middle) / half.
    const Wide h(half);
    const Wide m(middle);
    const Wide cx = gamma / (h * h);
    const Wide bt = beta / h;
    const Wide bSquare = Wide(2.0) * cx * m;
    const Wide ct = cx * m * m;
    const Wide bm = bt * m;
    const Wide bx = withoutWideNoise(bt - bSquare, magnitude(bt) + magnitude(bSquare));
    const Wide ax = withoutWideNoise(alpha - bm + ct, magnitude(alpha) + magnitude(bm) + magnitude(ct));
    m_result.setC(cx.value());
    m_result.setB(bx.value());
    m_result.setA(ax.value());
}
