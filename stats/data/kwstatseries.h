#pragma once

#include "stats/numerics/kwrandomgenerator.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>

// Shared pieces of the data-series generators.
namespace KwStatSeries {

// Values are rounded to a step chosen from the range of the data: hundredths up to 1,
// tenths up to 100, whole numbers up to 1000, multiples of 10 beyond.
inline double roundingStep(double range)
{
    if (range <= 1.0)
        return 100.0;
    if (range <= 100.0)
        return 10.0;
    if (range <= 1000.0)
        return 1.0;
    return 0.1;
}

inline double roundTo(double v, double step)
{
    return std::floor(v * step + 0.5) / step;
}

// U / 32767: 0 to 1, both ends included.
inline double uniform()
{
    return KwRuntimeRandom::next() / double(KwRuntimeRandom::maximum);
}

// 2U / 32767 - 1: -1 to 1.
inline double signedUniform()
{
    return 2.0 * uniform() - 1.0;
}

// y of a regression model at x (codes 0..6); the empty value for the reciprocal at
// x = 0 and for codes without a model (7, the sinusoid, and any other).
inline double model(int code, double x, double a, double b, double c)
{
    switch (code) {
    case 0:
    case 5: return a + b * x;
    case 1: return a + b * x + c * x * x;
    case 2: return a * std::pow(x, b);
    case 3: return a * std::exp(b * x);
    case 4: return a + b * std::log(x);
    case 6: return std::fabs(x) > 0.0000001 ? a + b / x : emptyValue;
    default: return emptyValue;
    }
}

} // namespace KwStatSeries
