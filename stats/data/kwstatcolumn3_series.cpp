// The time-series generator of the column formulas ("TSDGEN").
#include "stats/data/kwstatcolumn3.h"

#include "stats/data/kwstatseries.h"

#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Fills rows from 0 with a model curve plus a repeating cycle of offsets and random noise. The
// first pass must finish before the second, because offsets, noise and rounding step all derive
// from the range of the whole curve.
void KwStatColumn3::makeTimeSeriesData(int cycleLength, double a, double b, double c, int model,
                                       double noise, double volatility, double, int n)
{
    // The cycle length sizes offsets and divides in i % cycleLength, so 0 must not get through.
    if (cycleLength < 1 || cycleLength > maxRows)
        return;
    n = std::min(n, int(maxRows));
    // Rows whose model has no finite value (x = 0 for the reciprocal and the logarithm)
    // stay empty and take no part in the range.
    std::vector<double> trend(size_t(std::max(n, 0)), emptyValue);
    double largest = -1e14;
    double smallest = 1e15;
    for (int i = 0; i < n; ++i) {
        const double y = KwStatSeries::model(model, i, a, b, c);
        if (y == emptyValue || !std::isfinite(y))
            continue;
        trend[size_t(i)] = y;
        setCellNumber(i, y);
        setCellFrequency(i, 1);
        largest = std::max(largest, y);
        smallest = std::min(smallest, y);
    }
    const double range = largest - smallest;
    const double step = KwStatSeries::roundingStep(range);
    std::vector<double> offsets(size_t(cycleLength), 0.0);
    double total = 0.0;
    for (int j = 0; j + 1 < cycleLength; ++j) {
        offsets[size_t(j)] = 2.0 * volatility * range * KwStatSeries::signedUniform();
        total += offsets[size_t(j)];
    }
    // The last offset cancels the others, so a full cycle sums to zero: 3 and -1 are followed by
    // -2.
    offsets[size_t(cycleLength - 1)] = -total;
    if (cycleLength == 1)
        offsets[0] = 0.0;
    for (int i = 0; i < n; ++i) {
        if (trend[size_t(i)] == emptyValue)
            continue;
        // Volatility below 0.4 counts as 0.4, so noise remains even without cycle offsets: range
        // 10 and noise 0.5 then scale the draw by 2.
        const double e = range * KwStatSeries::signedUniform() * std::max(volatility, 0.4) * noise;
        const double value = offsets[size_t(i % cycleLength)] + trend[size_t(i)] + e;
        setCellNumber(i, KwStatSeries::roundTo(value, step));
    }
}
