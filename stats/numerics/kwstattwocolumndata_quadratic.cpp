// The quadratic regression y = a + b x + c x^2, every digit of its coefficients true.
//
// x is measured from the middle of its range in a power of two near half the range (t,
// exactly) and y from one of its values, and the normal equations of t are summed and
// solved, so that no sums of x to the fourth lose the digits of the fit. The coefficients
// of x then follow from those of t by sums of terms that can be far larger than the
// coefficient (x at years: a is a difference of terms in 2000^2 c), so all of it runs in
// double-double arithmetic (about 32 digits): what is rounded to a double at the end is
// the exact least squares of the points to all of the digits a double shows.
#include "stats/numerics/kwstattwocolumndata.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// a * b exactly as p + e.
Wide twoProduct(double a, double b)
{
    const double p = a * b;
#ifdef __FMA__
    return {p, std::fma(a, b, -p)};
#else
    // Dekker's split into halves of 26 bits, whose products are exact; beyond 2^995 the
    // split would overflow, and the library's fma is exact there too.
    if (!(std::fabs(a) < 0x1p995 && std::fabs(b) < 0x1p995))
        return {p, std::fma(a, b, -p)};
    constexpr double splitter = 134217729.0; // 2^27 + 1
    const double ca = splitter * a;
    const double ah = ca - (ca - a);
    const double al = a - ah;
    const double cb = splitter * b;
    const double bh = cb - (cb - b);
    const double bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
#endif
}

Wide operator*(const Wide &a, const Wide &b)
{
    const Wide p = twoProduct(a.hi, b.hi);
    return quickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Wide operator*(const Wide &a, double b)
{
    const Wide p = twoProduct(a.hi, b);
    return quickTwoSum(p.hi, p.lo + a.lo * b);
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

// A running sum of many terms: the high parts added exactly, the low parts and the
// errors plainly (their own rounding is some n 2^-106 of the sum).
Wide &operator+=(Wide &a, const Wide &b)
{
    const Wide s = twoSum(a.hi, b.hi);
    a.hi = s.hi;
    a.lo += s.lo + b.lo;
    return a;
}

// The running sum as a normalised number.
Wide settled(const Wide &a)
{
    return quickTwoSum(a.hi, a.lo);
}

double magnitude(const Wide &a)
{
    return std::fabs(a.hi);
}

// Far below the rounding of the data, far above that of this arithmetic: a coefficient of
// t no larger than this share of the largest y (the x squared term of points on a line),
// or of x no larger than this share of the terms it is made of (the intercept of points
// through the origin), is 0.
constexpr double wideRounding = 0x1p-80;

Wide withoutWideNoise(const Wide &value, double size)
{
    return magnitude(value) <= wideRounding * size ? Wide() : value;
}

// Solves the 3 x 3 system m z = v by elimination with partial pivoting; false where it is
// singular.
bool solve3(Wide m[3][3], Wide v[3], Wide z[3])
{
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r) {
            if (magnitude(m[r][c]) > magnitude(m[pivot][c]))
                pivot = r;
        }
        if (!(magnitude(m[pivot][c]) > 0.0))
            return false;
        std::swap(m[c], m[pivot]);
        std::swap(v[c], v[pivot]);
        for (int r = c + 1; r < 3; ++r) {
            const Wide f = m[r][c] / m[c][c];
            for (int k = c; k < 3; ++k)
                m[r][k] = m[r][k] - f * m[c][k];
            v[r] = v[r] - f * v[c];
        }
    }
    for (int r = 2; r >= 0; --r) {
        Wide sum = v[r];
        for (int k = r + 1; k < 3; ++k)
            sum = sum - m[r][k] * z[k];
        z[r] = sum / m[r][r];
    }
    return true;
}

} // namespace

void KwStatTwoColumnData::fitQuadratic()
{
    m_result.setKind(Quadratic);
    Rows &rows = fitRows();
    rows.takeMoments();
    if (!enoughPoints(rows, 2))
        return;
    const std::vector<double> &fx = rows.xFrequencies();
    const std::vector<double> &fy = rows.yFrequencies();
    double low = 0.0, high = 0.0, yFirst = 0.0, yLargest = 0.0;
    bool any = false;
    for (int i = 0; i < rows.size(); ++i) {
        const size_t k = size_t(i);
        const bool hasX = fx[k] != 0.0;
        const bool hasY = fy[k] != 0.0;
        if (hasX && hasY) {
            const double x = rows.x[k];
            low = any ? std::min(low, x) : x;
            high = any ? std::max(high, x) : x;
            yFirst = any ? yFirst : rows.y[k];
            yLargest = std::max(yLargest, std::fabs(rows.y[k]));
            any = true;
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
    // t = (x - middle) / 2^exponent, exactly: 1 <= |t| < 2 at the ends.
    const double middle = low / 2.0 + high / 2.0;
    int exponent = 0;
    std::frexp(high / 2.0 - low / 2.0, &exponent);
    const double toT = std::ldexp(1.0, -exponent);

    // The sums of w t^k (k 0..4) and of w (y - yFirst) t^k (k 0..2).
    Wide s[5], r[3];
    for (int i = 0; i < rows.size(); ++i) {
        const size_t k = size_t(i);
        if (fx[k] == 0.0 || fy[k] == 0.0)
            continue;
        const double w = fx[k];
        const Wide u = twoSum(rows.x[k], -middle);
        const Wide t(u.hi * toT, u.lo * toT);
        const Wide v = twoSum(rows.y[k], -yFirst);
        const Wide t2 = t * t;
        // Most rows count once: no product by their frequency.
        const bool once = w == 1.0;
        const Wide wt = once ? t : t * w;
        const Wide wt2 = once ? t2 : t2 * w;
        const Wide wv = once ? v : v * w;
        s[0] += Wide(w);
        s[1] += wt;
        s[2] += wt2;
        s[3] += wt2 * t;
        s[4] += wt2 * t2;
        r[0] += wv;
        r[1] += wv * t;
        r[2] += wv * t2;
    }
    for (Wide &sum : s)
        sum = settled(sum);
    for (Wide &sum : r)
        sum = settled(sum);
    Wide m[3][3] = {{s[0], s[1], s[2]}, {s[1], s[2], s[3]}, {s[2], s[3], s[4]}};
    Wide z[3];
    if (!solve3(m, r, z)) {
        m_result.setStatus(NotDetermined);
        return;
    }
    // y = yFirst + alpha + beta t + gamma t^2 ...
    const Wide gamma = withoutWideNoise(z[2], yLargest);
    const Wide beta = withoutWideNoise(z[1], yLargest);
    const Wide alpha = withoutWideNoise(Wide(yFirst) + z[0], yLargest);
    // ... and t = (x - middle) / 2^exponent.
    const Wide m0(middle);
    const Wide cx = gamma * (toT * toT);
    const Wide bt = beta * toT;
    const Wide bSquare = cx * m0 * 2.0;
    const Wide ct = cx * m0 * m0;
    const Wide bm = bt * m0;
    const Wide bx = withoutWideNoise(bt - bSquare, magnitude(bt) + magnitude(bSquare));
    const Wide ax = withoutWideNoise(alpha - bm + ct, magnitude(alpha) + magnitude(bm) + magnitude(ct));
    m_result.setC(cx.value());
    m_result.setB(bx.value());
    m_result.setA(ax.value());
}
