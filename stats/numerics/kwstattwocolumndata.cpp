#include "stats/numerics/kwstattwocolumndata.h"

#include "stats/data/kwstatdata3.h"
#include "stats/kwstatslog.h"

#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr double twoPi = 6.283185307179586;
// Rows of a block of the kept moments.
constexpr size_t blockRows = 256;

void prepareWorkingColumn(KwStatColumn3 &column)
{
    column.clear();
    column.setKeepsTexts(false);
}

// 0 for a difference of terms of that magnitude that is no larger than their rounding:
// the intercept of points on a line through the origin comes out as a few units in the
// last place of y, which the results would otherwise show as a coefficient of its own.
double withoutRoundingNoise(double value, double magnitude)
{
    return std::isfinite(magnitude)
                    && std::fabs(value) <= 16.0 * std::numeric_limits<double>::epsilon() * magnitude
            ? 0.0 : value;
}

} // namespace

KwStatTwoColumnData::KwStatTwoColumnData(QObject *parent)
    : QObject(parent)
{
    for (KwStatColumn3 *c : {&m_yCopy, &m_xCopy, &m_auxY, &m_auxX})
        c->setKeepsTexts(false);
}

KwStatTwoColumnData::~KwStatTwoColumnData() = default;

void KwStatTwoColumnData::pointFitsAtCopies()
{
    m_fitY = &m_yCopy;
    m_fitX = &m_xCopy;
}

// ---------------------------------------------------------------- working pairs

void KwStatTwoColumnData::Rows::clear()
{
    paired = false;
    unitFrequencies = false;
    invalidateMoments();
    m_onesPending = false;
    for (std::vector<double> *v : {&x, &xUpper, &m_fx, &y, &yUpper, &m_fy})
        v->clear();
    xState.clear();
    yState.clear();
}

void KwStatTwoColumnData::Rows::reserve(int count)
{
    for (std::vector<double> *v : {&x, &xUpper, &m_fx, &y, &yUpper, &m_fy})
        v->reserve(size_t(count));
    xState.reserve(size_t(count));
    yState.reserve(size_t(count));
}

void KwStatTwoColumnData::Rows::resize(int count)
{
    paired = false;
    unitFrequencies = false;
    invalidateMoments();
    fillFrequencies();
    for (std::vector<double> *v : {&x, &xUpper, &m_fx, &y, &yUpper, &m_fy})
        v->resize(size_t(count));
    xState.resize(size_t(count));
    yState.resize(size_t(count));
}

void KwStatTwoColumnData::Rows::set(int i, double xv, double xu, double xf, quint8 xs, double yv,
                                    double yu, double yf, quint8 ys)
{
    fillFrequencies();
    const size_t k = size_t(i);
    x[k] = xv;
    xUpper[k] = xu;
    m_fx[k] = xf;
    xState[k] = xs;
    y[k] = yv;
    yUpper[k] = yu;
    m_fy[k] = yf;
    yState[k] = ys;
}

void KwStatTwoColumnData::Rows::append(double xv, double xu, double xf, quint8 xs, double yv,
                                       double yu, double yf, quint8 ys)
{
    fillFrequencies();
    x.push_back(xv);
    xUpper.push_back(xu);
    m_fx.push_back(xf);
    xState.push_back(xs);
    y.push_back(yv);
    yUpper.push_back(yu);
    m_fy.push_back(yf);
    yState.push_back(ys);
}

KwStatTwoColumnData::Pair KwStatTwoColumnData::copies()
{
    return {&m_xCopy, &m_yCopy, &m_copyRows, &m_copyRowsCurrent, &m_copiesCurrent};
}

KwStatTwoColumnData::Pair KwStatTwoColumnData::auxiliaries()
{
    return {&m_auxX, &m_auxY, &m_auxRows, &m_auxRowsCurrent, &m_auxCurrent};
}

KwStatTwoColumnData::Pair KwStatTwoColumnData::fitPair()
{
    return m_fitX == &m_auxX ? auxiliaries() : copies();
}

KwStatColumn3 &KwStatTwoColumnData::xCopy()
{
    materialize(copies());
    m_copyRowsCurrent = false;
    m_pairedFrom = PairingKey();
    return m_xCopy;
}

KwStatColumn3 &KwStatTwoColumnData::yCopy()
{
    materialize(copies());
    m_copyRowsCurrent = false;
    m_pairedFrom = PairingKey();
    return m_yCopy;
}

// Rows as the fits read them: a cell without a value counts with frequency 0, as the
// sums of a column make it.
KwStatTwoColumnData::Rows &KwStatTwoColumnData::fitRows()
{
    const Pair pair = fitPair();
    if (*pair.rowsCurrent)
        return *pair.rows;
    Rows &rows = *pair.rows;
    // Rows made from the working columns are no pairs of the data's columns.
    if (&rows == &m_copyRows)
        m_pairedFrom = PairingKey();
    else
        m_auxFrom = PairingKey();
    const KwColumnValues &xs = pair.x->values();
    const KwColumnValues &ys = pair.y->values();
    const int count = std::max(pair.x->rowCount(), pair.y->rowCount());
    rows.resize(count);
    for (int row = 0; row < count; ++row) {
        const int ix = xs.indexOfRow(row);
        const int iy = ys.indexOfRow(row);
        const double xv = ix >= 0 ? xs.value[size_t(ix)] : emptyValue;
        const double yv = iy >= 0 ? ys.value[size_t(iy)] : emptyValue;
        rows.set(row, xv, ix >= 0 ? xs.upper[size_t(ix)] : emptyValue,
                 ix >= 0 && xv != emptyValue ? xs.frequency[size_t(ix)] : 0.0,
                 ix >= 0 ? xs.state[size_t(ix)] : quint8(KwCellData::Normal), yv,
                 iy >= 0 ? ys.upper[size_t(iy)] : emptyValue,
                 iy >= 0 && yv != emptyValue ? ys.frequency[size_t(iy)] : 0.0,
                 iy >= 0 ? ys.state[size_t(iy)] : quint8(KwCellData::Normal));
    }
    *pair.rowsCurrent = true;
    return rows;
}

void KwStatTwoColumnData::materialize(const Pair &pair)
{
    if (*pair.columnsCurrent)
        return;
    prepareWorkingColumn(*pair.x);
    prepareWorkingColumn(*pair.y);
    const Rows &rows = *pair.rows;
    const std::vector<double> &fx = rows.xFrequencies();
    const std::vector<double> &fy = rows.yFrequencies();
    pair.x->reserveCells(rows.size());
    pair.y->reserveCells(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const size_t k = size_t(i);
        pair.x->appendNumericCell(i, rows.x[k], rows.xUpper[k], fx[k], rows.xState[k]);
        pair.y->appendNumericCell(i, rows.y[k], rows.yUpper[k], fy[k], rows.yState[k]);
    }
    *pair.columnsCurrent = true;
}

namespace {

// What the sums of a column give: total frequency, mean and population variance of the
// unmasked rows (two passes).
struct Moments
{
    int n = 0;
    double sum = 0.0;
    double mean = 0.0;
    double variance = 0.0;
    double sd = 0.0;
};

bool isMasked(quint8 state)
{
    return (state & 0x7f) == KwCellData::Masked;
}

// Both columns' moments in two passes over the rows; each sum is taken in row order, as
// for one column at a time.
void momentsOfBoth(const std::vector<double> &x, const std::vector<double> &fx,
                   const std::vector<quint8> &xState, const std::vector<double> &y,
                   const std::vector<double> &fy, const std::vector<quint8> &yState, Moments &mx,
                   Moments &my)
{
    mx = Moments();
    my = Moments();
    double tx = 0.0;
    double ty = 0.0;
    const size_t count = x.size();
    for (size_t i = 0; i < count; ++i) {
        if (!isMasked(xState[i])) {
            mx.sum += fx[i] * x[i];
            tx = addFrequency(tx, fx[i]);
        }
        if (!isMasked(yState[i])) {
            my.sum += fy[i] * y[i];
            ty = addFrequency(ty, fy[i]);
        }
    }
    mx.n = int(tx);
    my.n = int(ty);
    if (mx.n > 0)
        mx.mean = mx.sum / mx.n;
    if (my.n > 0)
        my.mean = my.sum / my.n;
    double sxx = 0.0;
    double syy = 0.0;
    for (size_t i = 0; i < count; ++i) {
        if (!isMasked(xState[i]) && fx[i] != 0.0) {
            const double d = x[i] - mx.mean;
            sxx += fx[i] * d * d;
        }
        if (!isMasked(yState[i]) && fy[i] != 0.0) {
            const double d = y[i] - my.mean;
            syy += fy[i] * d * d;
        }
    }
    if (mx.n > 0) {
        mx.variance = sxx / mx.n;
        mx.sd = std::sqrt(mx.variance);
    }
    if (my.n > 0) {
        my.variance = syy / my.n;
        my.sd = std::sqrt(my.variance);
    }
}

} // namespace

void KwStatTwoColumnData::Rows::invalidateMoments()
{
    momentsKnown = false;
    fromBlocks = false;
    allDirty = true;
}

void KwStatTwoColumnData::Rows::touch(int row)
{
    momentsKnown = false;
    unitFrequencies = false;
    const size_t b = size_t(row) / blockRows;
    if (b < dirtyBlocks.size())
        dirtyBlocks[b] = 1;
    else
        allDirty = true;
}

#ifdef __SSE2__
// The moments of two whole blocks of unit frequencies starting at rows a and b, block a
// in the low lane: per lane the operations of blockMoments' loop over one such block.
void KwStatTwoColumnData::Rows::unitBlockPair(const double *x, const double *y, size_t a, size_t b,
                                              Block &first, Block &second)
{
    __m128d xSum = _mm_setzero_pd();
    __m128d ySum = _mm_setzero_pd();
    for (size_t i = 0; i < blockRows; ++i) {
        xSum = _mm_add_pd(xSum, _mm_set_pd(x[b + i], x[a + i]));
        ySum = _mm_add_pd(ySum, _mm_set_pd(y[b + i], y[a + i]));
    }
    const __m128d count = _mm_set1_pd(double(blockRows));
    const __m128d mx = _mm_div_pd(xSum, count);
    const __m128d my = _mm_div_pd(ySum, count);
    __m128d xx = _mm_setzero_pd();
    __m128d yy = _mm_setzero_pd();
    __m128d xy = _mm_setzero_pd();
    __m128d products = _mm_setzero_pd();
    for (size_t i = 0; i < blockRows; ++i) {
        const __m128d xi = _mm_set_pd(x[b + i], x[a + i]);
        const __m128d yi = _mm_set_pd(y[b + i], y[a + i]);
        const __m128d dx = _mm_sub_pd(xi, mx);
        const __m128d dy = _mm_sub_pd(yi, my);
        xx = _mm_add_pd(xx, _mm_mul_pd(dx, dx));
        yy = _mm_add_pd(yy, _mm_mul_pd(dy, dy));
        xy = _mm_add_pd(xy, _mm_mul_pd(dx, dy));
        products = _mm_add_pd(products, _mm_mul_pd(yi, xi));
    }
    Block *out[2] = {&first, &second};
    double lanes[6][2];
    _mm_storeu_pd(lanes[0], xSum);
    _mm_storeu_pd(lanes[1], ySum);
    _mm_storeu_pd(lanes[2], xx);
    _mm_storeu_pd(lanes[3], yy);
    _mm_storeu_pd(lanes[4], xy);
    _mm_storeu_pd(lanes[5], products);
    for (int lane = 0; lane < 2; ++lane) {
        Block k;
        k.count = double(blockRows);
        k.xSum = lanes[0][lane];
        k.ySum = lanes[1][lane];
        k.xx = lanes[2][lane];
        k.yy = lanes[3][lane];
        k.xy = lanes[4][lane];
        k.products = lanes[5][lane];
        *out[lane] = k;
    }
}
#endif

// Each block's count, sums and sums of squared deviations from its own means; the
// whole's follow by the blocks' means (Chan's pairwise update), which loses no more
// digits than two passes over all rows. Declines (false) unless every row holds one
// whole frequency of 0 or above on both sides and the total stays within int.
bool KwStatTwoColumnData::Rows::blockMoments()
{
    const size_t count = x.size();
    const size_t blockCount = (count + blockRows - 1) / blockRows;
    if (allDirty || blocks.size() != blockCount) {
        blocks.assign(blockCount, Block());
        dirtyBlocks.assign(blockCount, 1);
        allDirty = false;
    }
    size_t b = 0;
#ifdef __SSE2__
    // Whole blocks of unit frequencies two at a time, one block a lane: each lane adds in
    // the order of the loop below, so the sums are the same to the bit, and the two
    // blocks' chains of additions run side by side.
    if (unitFrequencies) {
        size_t waiting = blockCount;
        for (; b < blockCount && (b + 1) * blockRows <= count; ++b) {
            if (!dirtyBlocks[b])
                continue;
            dirtyBlocks[b] = 0;
            if (waiting == blockCount) {
                waiting = b;
                continue;
            }
            unitBlockPair(x.data(), y.data(), waiting * blockRows, b * blockRows, blocks[waiting],
                          blocks[b]);
            waiting = blockCount;
        }
        if (waiting != blockCount)
            dirtyBlocks[waiting] = 1;
        b = 0;
    }
#endif
    for (; b < blockCount; ++b) {
        if (!dirtyBlocks[b])
            continue;
        dirtyBlocks[b] = 0;
        Block k;
        const size_t from = b * blockRows;
        const size_t to = std::min(count, from + blockRows);
        if (unitFrequencies) {
            // The sums below with every f 1: each product by f is exact, so these are the
            // same numbers to the bit.
            for (size_t i = from; i < to; ++i) {
                k.xSum += x[i];
                k.ySum += y[i];
            }
            k.count = double(to - from);
            if (k.count > 0.0) {
                const double mx = k.xSum / k.count;
                const double my = k.ySum / k.count;
                for (size_t i = from; i < to; ++i) {
                    const double dx = x[i] - mx;
                    const double dy = y[i] - my;
                    k.xx += dx * dx;
                    k.yy += dy * dy;
                    k.xy += dx * dy;
                    k.products += y[i] * x[i];
                }
            }
            blocks[b] = k;
            continue;
        }
        const std::vector<double> &fx = xFrequencies();
        const std::vector<double> &fy = yFrequencies();
        for (size_t i = from; i < to; ++i) {
            const double f = fx[i];
            if (f == 0.0 && fy[i] == 0.0)
                continue;
            if (!(f == fy[i] && f >= 0.0 && f <= 2147483647.0 && f == std::trunc(f)))
                k.whole = false;
            k.count += f;
            k.xSum += f * x[i];
            k.ySum += f * y[i];
        }
        if (k.count > 0.0) {
            const double mx = k.xSum / k.count;
            const double my = k.ySum / k.count;
            for (size_t i = from; i < to; ++i) {
                const double f = fx[i];
                if (f == 0.0)
                    continue;
                const double dx = x[i] - mx;
                const double dy = y[i] - my;
                k.xx += f * dx * dx;
                k.yy += f * dy * dy;
                k.xy += f * dx * dy;
                k.products += y[i] * x[i] * f;
            }
        }
        blocks[b] = k;
    }
    double n = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    for (const Block &k : blocks) {
        if (!k.whole)
            return false;
        n += k.count;
        sx += k.xSum;
        sy += k.ySum;
    }
    if (n > 2147483647.0)
        return false;
    const double mx = n > 0.0 ? sx / n : 0.0;
    const double my = n > 0.0 ? sy / n : 0.0;
    double xx = 0.0;
    double yy = 0.0;
    double xy = 0.0;
    double products = 0.0;
    for (const Block &k : blocks) {
        if (k.count == 0.0)
            continue;
        const double dx = k.xSum / k.count - mx;
        const double dy = k.ySum / k.count - my;
        xx += k.xx + k.count * dx * dx;
        yy += k.yy + k.count * dy * dy;
        xy += k.xy + k.count * dx * dy;
        products += k.products;
    }
    xCount = yCount = int(n);
    xSum = sx;
    ySum = sy;
    xMean = mx;
    yMean = my;
    xVariance = n > 0.0 ? xx / n : 0.0;
    yVariance = n > 0.0 ? yy / n : 0.0;
    xyDeviations = xy;
    productSum = products;
    fromBlocks = true;
    return true;
}

// The moments of both columns; kept with paired rows once taken.
void KwStatTwoColumnData::Rows::takeMoments()
{
    if (momentsKnown)
        return;
    if (paired && blockMoments()) {
        momentsKnown = true;
        return;
    }
    fromBlocks = false;
    Moments mx;
    Moments my;
    momentsOfBoth(x, xFrequencies(), xState, y, yFrequencies(), yState, mx, my);
    xCount = mx.n;
    yCount = my.n;
    xSum = mx.sum;
    ySum = my.sum;
    xMean = mx.mean;
    yMean = my.mean;
    xVariance = mx.variance;
    yVariance = my.variance;
    momentsKnown = paired;
}

namespace {

Moments momentsFrom(int n, double sum, double mean, double variance)
{
    Moments m;
    m.n = n;
    m.sum = sum;
    m.mean = mean;
    m.variance = variance;
    m.sd = std::sqrt(variance);
    return m;
}

} // namespace

bool KwStatTwoColumnData::enoughPoints(const Rows &rows, int fewest)
{
    m_result.setStatus(Fitted);
    if (rows.xCount != rows.yCount)
        m_result.setStatus(DifferentTotals);
    else if (rows.xCount == 0)
        m_result.setStatus(NoPoints);
    else if (rows.xCount <= fewest)
        m_result.setStatus(fewest == 1 ? OnePoint : TooFewPoints);
    return m_result.status() == Fitted;
}

bool KwStatTwoColumnData::Rows::pairs(size_t i) const
{
    return m_fx[i] != 0.0 && m_fy[i] != 0.0 && !isMasked(xState[i]) && !isMasked(yState[i]);
}

bool KwStatTwoColumnData::Rows::hasDistinctX(int count) const
{
    fillFrequencies();
    double seen[2] = {0.0, 0.0};
    int found = 0;
    for (size_t i = 0; i < x.size() && found < count; ++i) {
        if (!pairs(i) || (found > 0 && x[i] == seen[0]) || (found > 1 && x[i] == seen[1]))
            continue;
        if (found < 2)
            seen[found] = x[i];
        ++found;
    }
    return found >= count;
}

bool KwStatTwoColumnData::Rows::sameY(double &level) const
{
    fillFrequencies();
    bool found = false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (!pairs(i))
            continue;
        if (found && y[i] != level)
            return false;
        level = y[i];
        found = true;
    }
    return found;
}

// ---------------------------------------------------------------- pairing

// The copy rows of the pairs of x and y: a row pairs when both cells have a value and a
// frequency and neither is masked; others are held without a value.
double KwStatTwoColumnData::pairRow(const KwColumnValues &xs, const KwColumnValues &ys, int row,
                                    bool &unpaired)
{
    const int ix = xs.indexOfRow(row);
    const int iy = ys.indexOfRow(row);
    const double fx0 = ix >= 0 ? xs.frequency[size_t(ix)] : 0.0;
    const double fy0 = iy >= 0 ? ys.frequency[size_t(iy)] : 0.0;
    const bool pair = ix >= 0 && iy >= 0 && fx0 != 0.0 && fy0 != 0.0
            && xs.value[size_t(ix)] != emptyValue && ys.value[size_t(iy)] != emptyValue
            && (xs.state[size_t(ix)] & 0x7f) != KwCellData::Masked
            && (ys.state[size_t(iy)] & 0x7f) != KwCellData::Masked;
    Rows &rows = m_copyRows;
    if (pair) {
        double fx = fx0;
        double fy = fy0;
        if (fx != fy)
            fx = fy = frequencyTotal(std::max(fx, fy));
        rows.set(row, xs.value[size_t(ix)], xs.upper[size_t(ix)], fx, xs.state[size_t(ix)],
                 ys.value[size_t(iy)], ys.upper[size_t(iy)], fy, ys.state[size_t(iy)]);
        unpaired = false;
        return fx;
    }
    unpaired = fx0 != 0.0 || fy0 != 0.0;
    rows.set(row, emptyValue, emptyValue, 0.0, KwCellData::Normal, emptyValue, emptyValue, 0.0,
             KwCellData::Normal);
    return 0.0;
}

namespace {

bool wholeFrequency(double f)
{
    return f >= 0.0 && f <= 2147483647.0 && f == std::trunc(f);
}

} // namespace

void KwStatTwoColumnData::pairRows(const KwStatColumn3 &x, const KwStatColumn3 &y, int count)
{
    const KwColumnValues &xs = x.values();
    const KwColumnValues &ys = y.values();
    Rows &rows = m_copyRows;
    m_unpairedRow.assign(size_t(count), 0);
    m_unpairedCount = 0;
    m_pairTotalExact = true;
    if (count >= 0 && xs.dense && ys.dense && xs.irregular == 0 && ys.irregular == 0
        && xs.size() >= count && ys.size() >= count) {
        // Every row holds a value of frequency 1 on both sides, unmasked: each pairs as it
        // stands, and the pairs total the row count.
        const auto take = [count](auto &to, const auto &from) {
            to.assign(from.begin(), from.begin() + count);
        };
        rows.paired = false;
        rows.unitFrequencies = false;
        rows.invalidateMoments();
        take(rows.x, xs.value);
        take(rows.xUpper, xs.upper);
        // Every frequency is 1 here: left to be filled when read.
        rows.setUnitFrequencies(count);
        take(rows.xState, xs.state);
        take(rows.y, ys.value);
        take(rows.yUpper, ys.upper);
        take(rows.yState, ys.state);
        m_pairTotal = double(count);
        rows.paired = true;
        rows.unitFrequencies = true;
        m_copyRowsCurrent = true;
        m_copiesCurrent = false;
        m_result.setN(qint32(count));
        return;
    }
    rows.resize(count);
    double total = 0.0;
    double exactTotal = 0.0;
    for (int row = 0; row < count; ++row) {
        bool unpaired = false;
        const double f = pairRow(xs, ys, row, unpaired);
        if (f != 0.0) {
            total = addFrequency(total, f);
            exactTotal += f;
            m_pairTotalExact = m_pairTotalExact && wholeFrequency(f);
        }
        if (unpaired) {
            m_unpairedRow[size_t(row)] = 1;
            ++m_unpairedCount;
        }
    }
    m_pairTotal = exactTotal;
    m_pairTotalExact = m_pairTotalExact && exactTotal <= 2147483647.0;
    if (m_unpairedCount > 0)
        m_result.setIncomplete(true);
    rows.paired = true;
    m_copyRowsCurrent = true;
    m_copiesCurrent = false;
    m_result.setN(qint32(total));
}

bool KwStatTwoColumnData::repairRows(const KwStatColumn3 &x, const KwStatColumn3 &y)
{
    constexpr size_t mostRows = 64;
    if (!m_pairTotalExact || !m_copyRows.paired)
        return false;
    std::vector<int> &rows = m_changedRows;
    std::vector<int> yRows;
    if (!x.rowsChangedSince(m_pairedFrom.xRevision, rows)
        || !y.rowsChangedSince(m_pairedFrom.yRevision, yRows) || rows.size() + yRows.size() > mostRows)
        return false;
    rows.insert(rows.end(), yRows.begin(), yRows.end());
    const KwColumnValues &xs = x.values();
    const KwColumnValues &ys = y.values();
    const int count = m_copyRows.size();
    double total = m_pairTotal;
    for (int row : rows) {
        if (row < 0 || row >= count)
            return false;
        const double before = m_copyRows.xFrequencies()[size_t(row)];
        bool unpaired = false;
        const double f = pairRow(xs, ys, row, unpaired);
        m_copyRows.touch(row);
        total += f - before;
        if (!wholeFrequency(f))
            m_pairTotalExact = false;
        m_unpairedCount += int(unpaired) - int(m_unpairedRow[size_t(row)]);
        m_unpairedRow[size_t(row)] = unpaired ? 1 : 0;
    }
    m_pairTotal = total;
    if (!m_pairTotalExact || total > 2147483647.0) {
        // The rows are set; their total is no longer exact: pair them all.
        m_pairTotalExact = false;
        return false;
    }
    m_result.setIncomplete(m_unpairedCount > 0);
    m_result.setN(qint32(total));
    m_copiesCurrent = false;
    return true;
}

KwRegressionResult KwStatTwoColumnData::calculate(int xColumn, int yColumn, int kind)
{
    m_result.setKind(kind);
    const bool valid = m_data && xColumn >= 0 && yColumn >= 0
            && xColumn < KwStatData3::columnCount && yColumn < KwStatData3::columnCount;
    if (!valid) {
        m_last = m_result;
        return m_result;
    }
    m_xColumn = xColumn;
    m_yColumn = yColumn;
    pointFitsAtCopies();
    m_result.setIncomplete(false);
    m_result.setStatus(Fitted);

    KwStatColumn3 &x = m_data->editColumn(xColumn);
    KwStatColumn3 &y = m_data->editColumn(yColumn);
    x.dataType();
    y.dataType();
    int count = std::max(x.rowCount(), y.rowCount());
    if (xColumn == KwStatData3::rowNumberColumn)
        count = y.rowCount();
    if (yColumn == KwStatData3::rowNumberColumn)
        count = x.rowCount();

    // The pairs come from the columns' plain values, not from their cell records, and
    // are kept while neither column is edited.
    const PairingKey key{xColumn, yColumn, x.revision(), y.revision(), count};
    const bool sameColumns = m_copyRowsCurrent && key.x == m_pairedFrom.x && key.y == m_pairedFrom.y
            && key.count == m_pairedFrom.count;
    if (m_copyRowsCurrent && key == m_pairedFrom) {
        m_result.setIncomplete(m_pairedIncomplete);
        m_result.setN(m_pairedTotal);
    } else if (sameColumns && repairRows(x, y)) {
        m_pairedFrom = key;
        m_pairedIncomplete = m_result.isIncomplete();
        m_pairedTotal = m_result.n();
    } else {
        pairRows(x, y, count);
        m_pairedFrom = key;
        m_pairedIncomplete = m_result.isIncomplete();
        m_pairedTotal = m_result.n();
    }

    switch (kind) {
    case Linear: fitLinear(); break;
    case Quadratic: fitQuadratic(); break;
    case Power: fitPower(); break;
    case Exponential: fitExponential(); break;
    case Logarithmic: fitLogarithmic(); break;
    case MedianLine: fitMedianLine(); break;
    case Reciprocal: fitReciprocal(); break;
    case Sinusoidal: fitSinusoidal(); break;
    default: break;
    }
    m_last = m_result;
    return m_result;
}

// ---------------------------------------------------------------- fits

// Population moments throughout. The covariance is summed from the deviations from the
// means (the same rows as the sum of products), so it keeps its digits when the data
// lie far from 0.
void KwStatTwoColumnData::fitLinear()
{
    Rows &rows = fitRows();
    rows.takeMoments();
    const Moments mx = momentsFrom(rows.xCount, rows.xSum, rows.xMean, rows.xVariance);
    const Moments my = momentsFrom(rows.yCount, rows.ySum, rows.yMean, rows.yVariance);
    if (!enoughPoints(rows, 1))
        return;
    const size_t count = size_t(rows.size());
    const double *x = rows.x.data();
    const double *y = rows.y.data();
    double products = 0.0;
    double deviations = 0.0;
    bool unpaired = false;
    if (rows.fromBlocks) {
        products = rows.productSum;
        deviations = rows.xyDeviations;
    } else if (rows.paired) {
        // A row without a pair holds finite stand-ins and frequency 0: it adds exactly 0.
        const double *fx = rows.xFrequencies().data();
        for (size_t i = 0; i < count; ++i) {
            products += y[i] * x[i] * fx[i];
            deviations += fx[i] * (x[i] - mx.mean) * (y[i] - my.mean);
        }
    } else {
        const double *fx = rows.xFrequencies().data();
        const double *fy = rows.yFrequencies().data();
        for (size_t i = 0; i < count; ++i) {
            const bool hasX = fx[i] != 0.0;
            const bool hasY = fy[i] != 0.0;
            if (hasX && hasY) {
                products += y[i] * x[i] * fx[i];
                deviations += fx[i] * (x[i] - mx.mean) * (y[i] - my.mean);
            } else if (hasX != hasY) {
                unpaired = true;
            }
        }
    }
    if (unpaired)
        m_result.setStatus(UnpairedFrequency);
    m_result.setE(products);
    // Points of one x determine no line: no slope, no r. Their covariance is 0.
    if (!rows.hasDistinctX(2)) {
        m_result.setStatus(NotDetermined);
        m_result.setD(0.0);
        return;
    }
    // One y throughout: the level line, exactly, and no r (0 / 0).
    double level = 0.0;
    if (rows.sameY(level)) {
        m_result.setB(0.0);
        m_result.setA(level);
        m_result.setC(std::numeric_limits<double>::quiet_NaN());
        m_result.setD(0.0);
        return;
    }
    const double covariance = deviations / mx.n;
    m_result.setB(covariance / mx.variance);
    m_result.setA(withoutRoundingNoise(my.mean - m_result.b() * mx.mean,
                                      std::fabs(my.mean) + std::fabs(m_result.b() * mx.mean)));
    m_result.setC(covariance / mx.sd / my.sd);
    m_result.setD(covariance);
}

// The transformed rows, each with its own frequency cut to a whole number; a row that
// fails the domain test takes no part (it is held as a row without a value).
void KwStatTwoColumnData::transformedFit(int kind)
{
    const Rows &from = fitRows();
    Rows &to = m_auxRows;
    // The transformed rows of unchanged pairs are kept from the last fit of this kind.
    const bool fromPairs = &from == &m_copyRows && m_pairedFrom.x >= 0;
    if (fromPairs && m_auxRowsCurrent && m_auxKind == kind && m_auxFrom == m_pairedFrom) {
        m_auxCurrent = false;
        m_fitX = &m_auxX;
        m_fitY = &m_auxY;
        finishTransformedFit(kind, m_auxZeroX);
        return;
    }
    if (&from != &to) {
        to.clear();
        to.reserve(from.size());
    }
    Rows transformed;
    Rows &out = &from == &to ? transformed : to;
    bool zeroX = false;
    const std::vector<double> &fx = from.xFrequencies();
    const std::vector<double> &fy = from.yFrequencies();
    for (int i = 0; i < from.size(); ++i) {
        const size_t k = size_t(i);
        const double xv = from.x[k];
        const double yv = from.y[k];
        double tx = xv;
        double ty = yv;
        bool passes = true;
        switch (kind) {
        case Power:
            passes = xv > 0.0 && yv > 0.0;
            if (passes) {
                tx = std::log(xv);
                ty = std::log(yv);
            }
            break;
        case Exponential:
            passes = yv > 0.0;
            if (passes)
                ty = std::log(yv);
            break;
        case Logarithmic:
            passes = xv > 0.0;
            if (passes)
                tx = std::log(xv);
            break;
        default:
            if (xv == 0.0)
                zeroX = true;
            passes = xv != 0.0;
            if (passes)
                tx = 1.0 / xv;
            break;
        }
        if (passes)
            out.append(tx, tx, frequencyTotal(fx[k]), KwCellData::Normal, ty, ty,
                       frequencyTotal(fy[k]), KwCellData::Normal);
        else
            out.append(emptyValue, emptyValue, 0.0, KwCellData::Normal, emptyValue, emptyValue, 0.0,
                       KwCellData::Normal);
    }
    if (&out != &to)
        to = std::move(out);
    to.paired = from.paired;
    to.invalidateMoments();
    m_auxRowsCurrent = true;
    m_auxCurrent = false;
    m_fitX = &m_auxX;
    m_fitY = &m_auxY;
    m_auxFrom = fromPairs ? m_pairedFrom : PairingKey();
    m_auxKind = kind;
    m_auxZeroX = zeroX;
    finishTransformedFit(kind, zeroX);
}

void KwStatTwoColumnData::finishTransformedFit(int kind, bool zeroX)
{
    if (kind == Reciprocal && zeroX) {
        m_result.setStatus(ZeroX);
        return;
    }
    fitLinear();
    // A linear fit that was not made left the earlier factor in place, already raised.
    if (m_result.isFitted() && (kind == Power || kind == Exponential))
        m_result.setA(std::exp(m_result.a()));
}

void KwStatTwoColumnData::fitPower()
{
    transformedFit(Power);
    m_result.setKind(Power);
}

void KwStatTwoColumnData::fitExponential()
{
    transformedFit(Exponential);
    m_result.setKind(Exponential);
}

void KwStatTwoColumnData::fitLogarithmic()
{
    transformedFit(Logarithmic);
    m_result.setKind(Logarithmic);
}

void KwStatTwoColumnData::fitReciprocal()
{
    transformedFit(Reciprocal);
    m_result.setKind(Reciprocal);
}

namespace {

// A point of the median-median line, counted as often as its frequency.
struct CountedPoint
{
    double x;
    double y;
    double count;
};

// The median of the values at the sorted positions from..to-1 of the counted points
// (positions run over each point's count), of x or of y.
double medianOfGroup(const std::vector<CountedPoint> &sorted, double from, double to, bool ofY)
{
    std::vector<CountedPoint> group;
    double at = 0.0;
    for (const CountedPoint &p : sorted) {
        const double take = std::min(at + p.count, to) - std::max(at, from);
        if (take > 0.0)
            group.push_back({p.x, p.y, take});
        at += p.count;
        if (at >= to)
            break;
    }
    if (group.empty())
        return std::numeric_limits<double>::quiet_NaN();
    if (ofY) {
        std::stable_sort(group.begin(), group.end(),
                         [](const CountedPoint &a, const CountedPoint &b) { return a.y < b.y; });
    }
    // The value at a position of the group's order (0-based).
    const auto valueAt = [&](double position) {
        double before = 0.0;
        for (const CountedPoint &p : group) {
            before += p.count;
            if (position < before)
                return ofY ? p.y : p.x;
        }
        return ofY ? group.back().y : group.back().x;
    };
    const double size = to - from;
    const double half = std::floor(size / 2.0);
    if (std::fmod(size, 2.0) == 1.0)
        return valueAt(half);
    return (valueAt(half - 1.0) + valueAt(half)) / 2.0;
}

} // namespace

// The median-median line as teachers and their calculators draw it: the points in order of
// x fall into three groups of a third each, the one left over going to the middle group
// and two left over to the outer groups; each group gives the point of its median x and
// median y; the slope joins the outer groups' points, and the intercept is the mean of the
// three groups' intercepts y - b x. Points with equal x keep their row order.
void KwStatTwoColumnData::fitMedianLine()
{
    m_result.setKind(MedianLine);
    Rows &rows = fitRows();
    rows.takeMoments();
    if (!enoughPoints(rows, 1))
        return;
    if (!rows.hasDistinctX(2)) {
        m_result.setStatus(NotDetermined);
        return;
    }
    // One y throughout: the level line, exactly.
    double level = 0.0;
    if (rows.sameY(level)) {
        m_result.setB(0.0);
        m_result.setA(level);
        return;
    }
    std::vector<CountedPoint> points;
    points.reserve(size_t(rows.size()));
    const std::vector<double> &fx = rows.xFrequencies();
    const std::vector<double> &fy = rows.yFrequencies();
    double total = 0.0;
    for (int i = 0; i < rows.size(); ++i) {
        const size_t k = size_t(i);
        const bool hasX = fx[k] != 0.0 && !isMasked(rows.xState[k]);
        const bool hasY = fy[k] != 0.0 && !isMasked(rows.yState[k]);
        if (hasX && hasY) {
            const double count = frequencyTotal(std::max(fx[k], fy[k]));
            if (count > 0.0) {
                points.push_back({rows.x[k], rows.y[k], count});
                total += count;
            }
        } else if (hasX != hasY) {
            m_result.setStatus(UnpairedFrequency);
        }
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const CountedPoint &a, const CountedPoint &b) { return a.x < b.x; });
    const double third = std::floor(total / 3.0);
    const double left = total - 3.0 * third;
    const double outer = left == 2.0 ? third + 1.0 : third;
    const double bounds[4] = {0.0, outer, total - outer, total};
    const double none = std::numeric_limits<double>::quiet_NaN();
    double groupX[3] = {none, none, none};
    double groupY[3] = {none, none, none};
    bool filled[3];
    for (int g = 0; g < 3; ++g) {
        filled[g] = bounds[g + 1] > bounds[g];
        if (filled[g]) {
            groupX[g] = medianOfGroup(points, bounds[g], bounds[g + 1], false);
            groupY[g] = medianOfGroup(points, bounds[g], bounds[g + 1], true);
        }
    }
    const double b = (groupY[2] - groupY[0]) / (groupX[2] - groupX[0]);
    double sum = 0.0;
    double magnitude = 0.0;
    int groups = 0;
    for (int g = 0; g < 3; ++g) {
        if (!filled[g])
            continue;
        sum += groupY[g] - b * groupX[g];
        magnitude += std::fabs(groupY[g]) + std::fabs(b * groupX[g]);
        ++groups;
    }
    m_result.setB(b);
    m_result.setA(groups > 0 ? withoutRoundingNoise(sum / groups, magnitude / groups) : none);
}

void KwStatTwoColumnData::fitSinusoidal()
{
    m_result.setKind(Sinusoidal);
    Rows &rows = fitRows();
    rows.takeMoments();
    if (!enoughPoints(rows, 2))
        return;
    QVector<QPointF> points;
    const std::vector<double> &fx = rows.xFrequencies();
    const std::vector<double> &fy = rows.yFrequencies();
    for (int i = 0; i < rows.size(); ++i) {
        const size_t k = size_t(i);
        const bool hasX = fx[k] != 0.0;
        const bool hasY = fy[k] != 0.0;
        if (hasX && hasY)
            points.append(QPointF(rows.x[k], rows.y[k]));
        else if (hasX != hasY)
            m_result.setStatus(UnpairedFrequency);
    }
    bool cached = points.size() == m_sineCachePoints.size();
    for (int i = 0; cached && i < points.size(); ++i) {
        cached = std::fabs(points[i].x() - m_sineCachePoints[i].x()) <= 1e-8
                && std::fabs(points[i].y() - m_sineCachePoints[i].y()) <= 1e-8;
    }
    if (!cached) {
        m_sineCacheResult = fitSineCurve(points);
        m_sineCachePoints = points;
        ++m_sineFits;
    }
    // Points without a wave make no fit: the coefficients stay as they were.
    if (m_sineCacheResult.status() == NoSinusoid) {
        m_result.setStatus(NoSinusoid);
        return;
    }
    m_result.setA(m_sineCacheResult.a());
    m_result.setB(m_sineCacheResult.b());
    m_result.setC(m_sineCacheResult.c());
    m_result.setD(m_sineCacheResult.d());
    m_result.setE(0.0);
}

// ---------------------------------------------------------------- predictions

KwCellData KwStatTwoColumnData::predict(double x, int kind) const
{
    KwCellData cell;
    cell.m_frequency = 1.0;
    if (x == emptyValue || (kind == Reciprocal && !(std::fabs(x) > 1e-7))) {
        cell.m_frequency = 0.0;
        return cell;
    }
    switch (kind) {
    case Linear:
    case MedianLine:
    case Quadratic:
    case Power:
    case Exponential:
    case Logarithmic:
    case Reciprocal:
    case Sinusoidal:
        break;
    default:
        return cell;
    }
    cell.m_value = cell.m_upper = predictValue(x, kind);
    cell.updateRawText();
    return cell;
}

double KwStatTwoColumnData::predictValue(double x, int kind) const
{
    if (x == emptyValue)
        return emptyValue;
    const double a = m_last.a(), b = m_last.b(), c = m_last.c(), d = m_last.d();
    switch (kind) {
    case Linear:
    case MedianLine: return a + b * x;
    case Quadratic: return a + b * x + c * x * x;
    case Power: return a * std::pow(x, b);
    case Exponential: return a * std::exp(b * x);
    case Logarithmic: return a + b * std::log(x);
    case Reciprocal: return std::fabs(x) > 1e-7 ? a + b / x : emptyValue;
    case Sinusoidal: return a * std::sin(b * x + c) + d;
    default: return emptyValue;
    }
}

double KwStatTwoColumnData::yValueAt(int column, int row) const
{
    if (!m_data || column < 0 || column >= KwStatData3::columnCount)
        return emptyValue;
    const KwCellDataMem *cell = m_data->column(column).cellPointer(row);
    return cell ? cell->m_value : emptyValue;
}

namespace {

void prepareRow(KwStatColumn3 &out, int row)
{
    out.setCellFrequency(row, 1);
    out.setCellText(row, QString());
}

void setEmptyRow(KwStatColumn3 &out, int row)
{
    out.setCellNumber(row, emptyValue);
    out.setCellFrequency(row, 0);
}

} // namespace

void KwStatTwoColumnData::predictYColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    fillYColumn(xColumn, yColumn, kind, false, out);
}

void KwStatTwoColumnData::residualYColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    fillYColumn(xColumn, yColumn, kind, true, out);
}

void KwStatTwoColumnData::fillYColumn(int xColumn, int yColumn, int kind, bool residuals, KwStatColumn3 &out)
{
    calculate(xColumn, yColumn, kind);
    if (!m_data || xColumn < 0 || yColumn < 0 || xColumn >= KwStatData3::columnCount
        || yColumn >= KwStatData3::columnCount)
        return;
    const KwStatColumn3 &x = m_data->column(xColumn);
    const KwStatColumn3 &y = m_data->column(yColumn);
    int rows = std::max(x.rowCount(), y.rowCount());
    if (xColumn == KwStatData3::rowNumberColumn)
        rows = y.rowCount();
    if (yColumn == KwStatData3::rowNumberColumn)
        rows = x.rowCount();
    // Data the model does not fit (a zero x for the reciprocal, too few points) predict
    // nothing, rather than from the coefficients of an earlier fit or from none.
    const bool predicts = kind >= 0 && kind <= Sinusoidal && m_last.isFitted();
    // A value outside the model's domain (a negative x of the power or logarithmic fit)
    // has no prediction, where the formula gives not-a-number or an infinity.
    const auto prediction = [this, kind](double x) {
        const double p = predictValue(x, kind);
        return std::isfinite(p) ? p : emptyValue;
    };
    if (out.cellCount() == 0) {
        // An empty column takes its cells in row order, each written once, as the
        // row-by-row way below leaves them: a prepared row (no value, frequency 1), its
        // prediction or residual, or no value with frequency 0 where there is none.
        // The column's kind is settled while it is still empty, as the first row written
        // the row-by-row way settles it.
        out.dataType();
        out.reserveCells(rows);
        for (int row = 0; row < rows; ++row) {
            double value = emptyValue;
            double frequency = 1.0;
            if (predicts) {
                value = prediction(yValueAt(xColumn, row));
                if (value == emptyValue) {
                    frequency = 0.0;
                } else if (residuals) {
                    const double yv = yValueAt(yColumn, row);
                    value = yv == emptyValue ? emptyValue : yv - value;
                    frequency = yv == emptyValue ? 0.0 : 1.0;
                }
            }
            out.appendNumericCell(row, value, value, frequency, KwCellData::Normal);
        }
        return;
    }
    for (int row = 0; row < rows; ++row) {
        prepareRow(out, row);
        if (!predicts)
            continue;
        const double p = prediction(yValueAt(xColumn, row));
        if (p == emptyValue)
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, p);
    }
    if (!residuals)
        return;
    const int residualRows = std::max(x.rowCount(), y.rowCount());
    for (int row = 0; row < residualRows; ++row) {
        const double predicted = out.cellDataAt(row).m_value;
        if (predicted == emptyValue)
            continue;
        const double yv = yValueAt(yColumn, row);
        if (yv == emptyValue)
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, yv - predicted);
    }
}

void KwStatTwoColumnData::predictXColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    calculate(xColumn, yColumn, kind);
    const double a = m_last.a(), b = m_last.b(), c = m_last.c();
    for (int row = 0; row < KwStatColumn3::maxRows; ++row) {
        prepareRow(out, row);
        if (kind >= Sinusoidal || kind < 0)
            continue;
        const double y = yValueAt(yColumn, row);
        double x = emptyValue;
        if (y != emptyValue && m_last.isFitted()) {
            switch (kind) {
            case Linear:
            case MedianLine:
                if (std::fabs(b) > 1e-7)
                    x = (y - a) / b;
                break;
            case Quadratic: {
                const double disc = b * b - 4.0 * c * (a - y);
                if (std::fabs(c) > 1e-7 && disc >= 0.0) {
                    const double r1 = (std::sqrt(disc) - b) / (2.0 * c);
                    const double r2 = (-b - std::sqrt(disc)) / (2.0 * c);
                    x = std::fabs(r2 - y) > std::fabs(r1 - y) ? r1 : r2;
                }
                break;
            }
            case Power:
                if (std::fabs(a) > 1e-7 && std::fabs(b) > 1e-7)
                    x = std::pow(y / a, 1.0 / b);
                break;
            case Exponential:
                if (std::fabs(b) > 1e-7)
                    x = (std::log(y) - std::log(a)) / b;
                break;
            case Logarithmic:
                if (std::fabs(b) > 1e-7)
                    x = std::exp((y - a) / b);
                break;
            case Reciprocal:
                if (std::fabs(y - a) > 1e-7)
                    x = b / (y - a);
                break;
            default: break;
            }
        }
        if (x == emptyValue || !std::isfinite(x))
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, x);
    }
}

void KwStatTwoColumnData::residualXColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    predictXColumn(xColumn, yColumn, kind, out);
    for (int row = 0; row < KwStatColumn3::maxRows; ++row) {
        const KwCellData predicted = out.cellDataAt(row);
        if (predicted.m_frequency == 0.0)
            continue;
        const double xv = yValueAt(xColumn, row);
        if (xv == emptyValue)
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, xv - predicted.m_value);
    }
}
