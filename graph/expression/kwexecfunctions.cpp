#include "graph/expression/kwexecfunctions.h"

#include <cmath>

namespace {

// t^d for t > 0, d >= 0: whole exponents up to 64 by exact multiplication, others through
// pow, which rounds no worse than e^(d ln t).
double magnitudePower(double t, double d)
{
    if (d <= 64.0 && d == std::floor(d)) {
        unsigned n = static_cast<unsigned>(d);
        double result = 1.0;
        double base = t;
        while (n) {
            if (n & 1u)
                result *= base;
            base *= base;
            n >>= 1;
        }
        return result;
    }
    return std::pow(t, d);
}

double powerOf(double o, double m, bool &undefined)
{
    const double t = std::fabs(o);
    const double d = std::fabs(m);
    double c;
    if (d == 2.0) {
        c = t * t;
    } else if (t == 0.0) {
        c = 0.0;
    } else if (d == kwAbsentValue) {
        undefined = true;
        return kwAbsentValue;
    } else {
        c = magnitudePower(t, d);
    }
    if (m < 0.0) {
        if (std::fabs(c) > 1e-9) {
            c = 1.0 / c;
        } else {
            undefined = true;
            return kwAbsentValue;
        }
    }
    if (o < 0.0) {
        if (d == 0.5) {
            undefined = true;
            return kwAbsentValue;
        }
        if (std::fmod(d, 1.0) == 0.0) {
            // A whole exponent beyond the range of an integer is even.
            if (d < 2147483648.0 && (static_cast<long long>(d) & 1))
                c = -c;
        } else {
            // A fractional exponent of a negative base has a real value only as a
            // fraction with an odd denominator (and a magnitude the rule computes);
            // any other is undefined, so that the absent value never enters further
            // arithmetic as a number.
            c = kwAbsentValue;
            const double dl = d * std::log(t);
            for (int j = 3; j <= 31; j += 2) {
                const double u = j * d;
                const double v = std::round(u);
                if (std::fabs(u - v) <= 1e-8) {
                    if (dl <= 20.0) {
                        c = magnitudePower(t, d);
                        if (std::fabs(v - 2.0 * std::round(v / 2.0)) > 1e-8)
                            c = -c;
                        if (m < 0.0) {
                            if (std::fabs(c) > 1e-9) {
                                c = 1.0 / c;
                            } else {
                                undefined = true;
                                return kwAbsentValue;
                            }
                        }
                    }
                    break;
                }
            }
            if (c == kwAbsentValue)
                undefined = true;
        }
    }
    return c;
}

} // namespace

KwExecOutcome KwExecFunctions::power(double o, double m)
{
    bool undefined = false;
    const double value = powerOf(o, m, undefined);
    return {value, undefined};
}

void KwExecFunctions::powerDerivatives(KwJet &r, const KwJet &o, const KwJet &m)
{
    const double v = r.value, b = o.value, p = m.value;
    if (m.first == 0.0 && m.second == 0.0) {
        if (o.first == 0.0 && o.second == 0.0) {
            r.first = r.second = 0.0;
        } else if (b != 0.0) {
            chain(r, o, p * v / b, p * (p - 1) * v / (b * b));
        } else if (p == std::floor(p) && p >= 1) {
            // A whole power of 0: the derivatives of b^p there.
            chain(r, o, p == 1 ? 1.0 : 0.0, p == 2 ? 2.0 : 0.0);
        } else {
            // A fractional power at 0 (x^(1/3), x^(2/3)): a vertical slope on one side
            // or both, which the value alone does not tell.
            r.first = r.second = notANumber;
        }
        return;
    }
    if (!(b > 0.0)) {
        r.first = r.second = notANumber;
        return;
    }
    const double lb = std::log(b);
    const double rate = m.first * lb + p * o.first / b;
    const double rateSlope = m.second * lb + 2 * m.first * o.first / b + p * (o.second / b - o.first * o.first / (b * b));
    r.first = v * rate;
    r.second = r.first * rate + v * rateSlope;
}
