// The bivariate and sinusoidal data generators and the seasonal adjustment of the
// column formulas ("BIDATAGEN", "SINGEN", "SEASONALISE").
#include "stats/numerics/kwstattwocolumndata.h"

#include "stats/data/kwstatdata3.h"
#include "stats/data/kwstatseries.h"

#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace KwStatSeries;

namespace {

// Writes a generated value and frequency 1 into a row.
void writeValue(KwStatColumn3 &column, int row, double value)
{
    column.setCellNumber(row, value);
    column.setCellFrequency(row, 1);
}

} // namespace

void KwStatTwoColumnData::makeBivariateData(double low, double high, double a, double b, double c,
                                            int model, double r, int n, KwStatColumn3 &xOut,
                                            KwStatColumn3 &yOut)
{
    const double range = high - low;
    const double step = roundingStep(range);
    KwStatColumn3 &pairX = xCopy();
    KwStatColumn3 &pairY = yCopy();
    // The x values spread over low .. high + 1.
    for (int i = 0; i < n; ++i) {
        const double x = roundTo(uniform() * (range + 1.0) + low, step);
        writeValue(xOut, i, x);
        KwCellDataMem cell;
        xOut.findCell(i, cell);
        pairX.setCell(i, cell);
    }
    const double h = std::fabs(r) > 1.0 ? 0.9 : std::fabs(r);
    // The sinusoid, which the bivariate page offers with a and b only (c is not asked),
    // is y = a sin(b x) in radians; like the quadratic it gets one noise pass scaled
    // by its range, since no correlation coefficient measures how well a sine fits.
    const bool sinusoid = model == Sinusoidal;
    for (int i = 0; i < n; ++i) {
        const double x = xOut.cellDataAt(i).m_value;
        const double y = sinusoid ? a * std::sin(b * x) : KwStatSeries::model(model, x, a, b, c);
        if ((model >= 0 && model <= 6) || sinusoid)
            yOut.setCellNumber(i, y);
        pairY.setCellFrequency(i, 1);
        yOut.setCellFrequency(i, 1);
    }
    double amplitude = 1.0;
    if (model == Quadratic || sinusoid) {
        yOut.computeStatistics();
        amplitude = (yOut.max() - yOut.min()) * (1.0 - h * h);
    }
    double t = 1.0;
    int perturbed = n;
    for (int pass = 0; pass < 100 && (pass == 0 || std::fabs(h - t) > 0.01); ++pass) {
        // The noise is added to the exact model value, never to an earlier noisy one.
        KwStatColumn3 &noisy = yCopy();
        for (int j = 0; j < perturbed; ++j) {
            const double e = (uniform() - 0.5) * amplitude;
            noisy.setCellNumber(j, roundTo(yOut.cellDataAt(j).m_value + e, step));
        }
        pointFitsAtCopies();
        switch (model) {
        case Quadratic:
        case Sinusoidal:
            t = h;
            break;
        case Linear:
        case MedianLine:
            m_result.setKind(Linear);
            fitLinear();
            t = std::fabs(m_result.c());
            break;
        case Power: fitPower(); t = std::fabs(m_result.c()); break;
        case Exponential: fitExponential(); t = std::fabs(m_result.c()); break;
        case Logarithmic: fitLogarithmic(); t = std::fabs(m_result.c()); break;
        case Reciprocal: fitReciprocal(); t = std::fabs(m_result.c()); break;
        default: break;
        }
        const double d = t - h;
        if (d > 0.01) {
            amplitude *= 1.01;
            perturbed = n / 3;
        }
        if (d > 0.05) {
            amplitude *= 1.1;
            perturbed = n;
        }
        if (d > 0.1)
            amplitude *= 1.8;
        if (-d > 0.01) {
            amplitude *= 0.99;
            perturbed = n / 3;
        }
        if (-d > 0.05) {
            amplitude *= 0.9;
            perturbed = n;
        }
        if (-d > 0.1)
            amplitude *= 0.6;
    }
    const KwStatColumn3 &finalY = yCopy();
    for (int i = 0; i < n; ++i) {
        const KwCellData cell = finalY.cellDataAt(i);
        yOut.setCellNumber(i, cell.m_value);
        yOut.setCellFrequency(i, int(cell.m_frequency));
    }
}

void KwStatTwoColumnData::makeSinusoidalData(double low, double high, double a, double b, double c,
                                             double d, double noise, int degrees, int n,
                                             KwStatColumn3 &xOut, KwStatColumn3 &yOut)
{
    const double range = high - low;
    const double step = roundingStep(range);
    const double scale = a / 5.0;
    std::vector<double> xs(size_t(std::max(n, 0)));
    for (double &x : xs)
        x = roundTo(uniform() * (range + 1.0) + low, step);
    std::sort(xs.begin(), xs.end());
    // In degree mode only b x is turned into radians; the phase c is in radians.
    const double k = degrees == 1 ? 57.29577951 : 1.0;
    for (int i = 0; i < n; ++i) {
        const double x = xs[size_t(i)];
        writeValue(xOut, i, x);
        const double e = signedUniform() * scale * noise;
        writeValue(yOut, i, a * std::sin(b * x / k + c) + d + e);
    }
}

void KwStatTwoColumnData::seasonalise(int period, int column, KwStatColumn3 &out)
{
    if (!m_data || column < 0 || column > 25 || period < 2 || period > KwStatColumn3::maxRows)
        return;
    const KwStatColumn3 &data = m_data->column(column);
    std::vector<double> sums(size_t(period), 0.0);
    std::vector<int> counts(size_t(period), 0);
    for (int r = 0; r < KwStatColumn3::maxRows; ++r) {
        const double average = data.centredMovingAverage(r, period);
        if (average == emptyValue)
            continue;
        sums[size_t(r % period)] += data.cellDataAt(r).m_value - average;
        ++counts[size_t(r % period)];
    }
    for (int j = 0; j < period; ++j) {
        if (counts[size_t(j)] > 0)
            sums[size_t(j)] /= counts[size_t(j)];
    }
    for (int r = 0; r < KwStatColumn3::maxRows; ++r) {
        const KwCellData cell = data.cellDataAt(r);
        // A season no moving average reaches has no mean: its rows stay empty.
        if (cell.m_value != emptyValue && !cell.isMasked() && counts[size_t(r % period)] > 0) {
            out.setCellNumber(r, cell.m_value - sums[size_t(r % period)]);
            out.setCellFrequency(r, int(frequencyTotal(cell.m_frequency)));
        } else {
            out.setCellNumber(r, emptyValue);
            out.setCellFrequency(r, 0);
        }
    }
}
