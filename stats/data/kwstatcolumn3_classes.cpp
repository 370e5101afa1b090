// Class intervals: the columns that hold them (grouped data, with the statistics of their
// midpoints and the order statistics of their frequencies spread over the classes), the
// classes of a histogram and the groupings of a column into classes.
#include "stats/data/kwstatcolumn3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Round class widths: the 1, 2, 5 series from 0.0001 to 5000000, then 10000000 and 9e99.
constexpr double classWidths[] = {
    0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5,
    1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000,
    100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000, 9e99};
constexpr int classWidthCount = int(sizeof(classWidths) / sizeof(classWidths[0]));
static_assert(classWidthCount == 35, "class-width table");

// At most this many classes are made for a histogram or a grouping.
constexpr int maxClasses = KwStatColumn3::maximumClasses;

// The first width not below q, or below it by no more than slack: a range of decimals is
// their difference up to the rounding of the larger (1234567.121 - 1234567.101 comes out
// 0.020000000018626), which is no reason to take the next width.
double firstWidthNotBelow(double q, double slack = 0.0)
{
    for (double w : classWidths) {
        if (w >= q - slack)
            return w;
    }
    return classWidths[classWidthCount - 1];
}

// The rounding of high - low: a unit in the last place of the larger of the two.
double rangeRounding(double low, double high)
{
    const double larger = std::max(std::fabs(low), std::fabs(high));
    return std::isfinite(larger) ? std::nextafter(larger, std::numeric_limits<double>::infinity()) - larger : 0.0;
}

} // namespace

double niceClassWidth(double low, double high, int divisions)
{
    const double q = (high - low) / divisions;
    if (!(q > 0.0))
        return 1.0;
    return firstWidthNotBelow(q, rangeRounding(low, high) / divisions);
}

// The column holds class intervals (value and upper bound) with their frequencies. Its
// statistics are those of the class midpoints, and its order statistics those of the
// frequencies spread evenly inside their classes. Masked classes take no part; a class
// without an upper bound ends where the next begins (the last one: a class width on).
void KwStatColumn3::groupedStatistics(bool withMode)
{
    m_allZero = true;
    m_gaps = m_overlaps = m_unequalWidths = false;
    m_positiveCount = 0;
    for (const KwCellDataMem &cell : m_cells) {
        if (cell.isMasked() || cell.m_value == emptyValue)
            continue;
        ++m_positiveCount;
        if (cell.m_frequency > 0.0)
            m_allZero = false;
    }
    buildSortedList();
    struct Class
    {
        double low, high, frequency;
    };
    std::vector<Class> classes;
    for (int index : sortedIndices()) {
        const KwCellDataMem &cell = m_cells[size_t(index)];
        if (cell.isMasked() || cell.m_value == emptyValue)
            continue;
        classes.push_back({cell.m_value, cell.isInterval() ? cell.m_upper : emptyValue,
                           cell.m_frequency});
    }

    if (m_allZero || classes.empty()) {
        const int classCount = m_positiveCount;
        zeroStatistics();
        m_positiveCount = classCount;
        m_allZero = true;
        m_max = 10.0;
        m_range = m_max - m_min;
        return;
    }

    for (size_t i = 0; i + 1 < classes.size(); ++i) {
        if (classes[i].high == emptyValue)
            classes[i].high = classes[i + 1].low;
    }
    if (classes.front().high == emptyValue)
        classes.front().high = classes.front().low;
    const double width = classes.front().high - classes.front().low;
    if (classes.back().high == emptyValue)
        classes.back().high = classes.back().low + width;
    m_min = classes.front().low;
    for (size_t i = 1; i < classes.size(); ++i) {
        if (classes[i].low > classes[i - 1].high)
            m_gaps = true;
        else if (classes[i].low < classes[i - 1].high)
            m_overlaps = true;
        if (classes[i].high - classes[i].low != width)
            m_unequalWidths = true;
    }
    m_max = classes.back().high;
    m_range = m_max - m_min;

    KwStatColumn3 midpoints;
    midpoints.setKeepsTexts(false);
    midpoints.setDataType(Data);
    for (size_t i = 0; i < classes.size(); ++i) {
        const double mid = (classes[i].low + classes[i].high) / 2.0;
        midpoints.appendNumericCell(int(i), mid, mid, classes[i].frequency, KwCellData::Normal);
    }
    midpoints.detectDataType();
    if (withMode)
        midpoints.computeStatistics();
    else
        midpoints.computeStatisticsWithoutMode();
    m_n = midpoints.m_n;
    m_valueCount = midpoints.m_valueCount;
    m_positiveCount = midpoints.m_positiveCount;
    m_firstIndex = midpoints.m_firstIndex;
    m_lastIndex = midpoints.m_lastIndex;
    m_span = midpoints.m_span;
    m_geometricMean = midpoints.m_geometricMean;
    m_geometricProduct = midpoints.m_geometricProduct;
    m_mean = midpoints.m_mean;
    m_populationSD = midpoints.m_populationSD;
    m_sampleSD = midpoints.m_sampleSD;
    m_variance = midpoints.m_variance;
    m_meanAbsDeviation = midpoints.m_meanAbsDeviation;
    m_sum = midpoints.m_sum;
    m_absoluteSum = midpoints.m_absoluteSum;
    m_sumSquares = midpoints.m_sumSquares;
    if (withMode) {
        m_modeCount = midpoints.m_modeCount;
        m_mode1 = midpoints.m_mode1;
        m_mode2 = midpoints.m_mode2;
    }

    // About 10000 rows at most: each row stands for step units of frequency.
    const double step = m_n / 10000 + 1;
    KwStatColumn3 spread;
    spread.setKeepsTexts(false);
    spread.setDataType(Data);
    int row = 0;
    for (const Class &c : classes) {
        const double f = c.frequency;
        for (double k = 0.0; k < f; k += step) {
            const double value = c.low + (c.high - c.low) * (k + 0.5) / f;
            spread.appendNumericCell(row++, value, value, std::min(step, f - k), KwCellData::Normal);
        }
    }
    spread.detectDataType();
    spread.computeStatisticsWithoutMode();
    spread.computePercentiles();
    m_lowerThirdMedian = spread.m_lowerThirdMedian;
    m_upperThirdMedian = spread.m_upperThirdMedian;
    std::copy(std::begin(spread.m_percentile), std::end(spread.m_percentile), std::begin(m_percentile));
    std::copy(std::begin(spread.m_stanineBounds), std::end(spread.m_stanineBounds),
              std::begin(m_stanineBounds));
    m_median = spread.m_median;
    m_q1 = spread.m_q1;
    m_q3 = spread.m_q3;
    m_iqr = spread.m_iqr;
}

void KwStatColumn3::countIntoClasses(KwCellTable &table, bool highlight) const
{
    if (table.empty())
        return;
    for (const KwCellDataMem &cell : m_cells) {
        if (cell.isMasked() || cell.m_frequency == 0.0)
            continue;
        const double v = cell.m_value;
        // The last class whose lower bound is not above the value.
        const auto after = std::upper_bound(table.begin(), table.end(), v,
                                            [](double x, const KwCellDataMem &c) { return x < c.m_value; });
        if (after == table.begin())
            continue;
        KwCellDataMem &target = *(after - 1);
        target.m_frequency += cell.m_frequency;
        if (highlight && cell.stateKind() == KwCellData::Highlighted)
            target.m_state = quint8(KwCellData::Highlighted | (target.m_state & 0x80));
    }
}

namespace {

// The bounds origin + k width of classes, on the decimal grid the two lie on: bound k is
// the double nearest the decimal origin + k width, so that a typed value on a bound (0.3
// for classes of 0.2 from -0.1, where -0.1 + 0.2 + 0.2 is 0.30000000000000004) is that
// bound and counts in the class above it, as a typed value counts wherever it lies on
// the grid. Where origin and width hold no decimal of up to 15 places, or the bound
// would need more digits than a double holds, bound k is origin + k width as computed.
class ClassGrid
{
public:
    ClassGrid(double origin, double width)
        : m_origin(origin)
        , m_width(width)
    {
        for (int places = 0; places <= 15; ++places) {
            const double scale = std::pow(10.0, places);
            const double o = std::round(origin * scale);
            const double w = std::round(width * scale);
            if (!(std::fabs(o) < exactWhole && std::fabs(w) < exactWhole))
                break;
            if (o / scale == origin && w / scale == width) {
                m_scale = scale;
                m_scaledOrigin = o;
                m_scaledWidth = w;
                return;
            }
        }
    }

    double bound(double k) const
    {
        if (m_scale > 0.0) {
            const double scaled = m_scaledOrigin + k * m_scaledWidth;
            if (std::fabs(scaled) < exactWhole)
                return scaled / m_scale;
        }
        return m_origin + k * m_width;
    }

    // The last k whose bound is not above value (the bound below value, or on it).
    double indexAtOrBelow(double value) const
    {
        // The quotient's rounding leaves k at most a step off.
        double k = std::floor((value - m_origin) / m_width);
        for (int step = 0; step < 2 && bound(k + 1.0) <= value; ++step)
            k += 1.0;
        for (int step = 0; step < 2 && bound(k) > value; ++step)
            k -= 1.0;
        return k;
    }

private:
    // Whole numbers below 2^53 are exact, and so are their sums and products here.
    static constexpr double exactWhole = 9007199254740992.0;
    double m_origin;
    double m_width;
    double m_scale = 0.0;
    double m_scaledOrigin = 0.0;
    double m_scaledWidth = 0.0;
};

void appendClasses(KwCellTable &table, double start, double width, double max)
{
    const ClassGrid grid(start, width);
    for (int k = 0; int(table.size()) < maxClasses; ++k) {
        const double low = grid.bound(k);
        if (max < low || !std::isfinite(low))
            break;
        KwCellDataMem cell;
        cell.m_value = low;
        cell.m_upper = grid.bound(k + 1);
        cell.m_frequency = 0.0;
        cell.updateRawText();
        cell.pos = int(table.size());
        table.push_back(cell);
    }
}

} // namespace

void KwStatColumn3::histogramClasses(int divisions, KwCellTable &table)
{
    computeStatistics();
    const bool single = divisions < 2 || m_range == 0.0;
    const double c = single ? 1.0 : m_range / (divisions - 1);
    const double w = firstWidthNotBelow(c, single ? 0.0 : rangeRounding(m_min, m_max) / (divisions - 1));
    table.clear();
    if (divisions < 1)
        return;
    // The bound of the half-shifted grid at or below the minimum.
    const ClassGrid shifted(-w / 2.0, w);
    double s = shifted.bound(shifted.indexAtOrBelow(m_min));
    if (s < 0.0 && m_min > 0.0)
        s = 0.0;
    appendClasses(table, s, w, m_max);
    countIntoClasses(table, false);
}

bool KwStatColumn3::groupIntoClasses(double width, KwCellTable &table, bool automaticStart,
                                     double start)
{
    computeStatistics();
    table.clear();
    // A width of 0 or less (typed by a user) makes no classes.
    if (!(width > 0.0) || !std::isfinite(width))
        return true;
    // Unlike histogramClasses the automatic start is never pulled up to 0: data
    // 1..100 in width 10 starts at -5, in the histogram and in GROUP alike.
    // Half a class below the whole number of widths at or below the minimum.
    double s = ClassGrid(-width / 2.0, width).bound(ClassGrid(0.0, width).indexAtOrBelow(m_min));
    if (!automaticStart && start <= m_min)
        s = start;
    // Counted before any class is made: a tiny width (1e-300) would otherwise make
    // 10000 equal classes and count every value in the last.
    const double needed = std::floor((m_max - s) / width) + 1.0;
    if (!std::isfinite(s) || !(needed <= maxClasses) || !(s + width > s)) {
        qWarning("KwStatColumn3::groupIntoClasses: a class width of %g needs more than %d classes",
                 width, maxClasses);
        return false;
    }
    appendClasses(table, s, width, m_max);
    countIntoClasses(table, true);
    return true;
}

void KwStatColumn3::groupByClasses(const KwCellTable &classes, KwCellTable &table)
{
    computeStatistics();
    table.clear();
    int catchAll = -1;
    for (const KwCellDataMem &given : classes) {
        KwCellDataMem cell;
        cell.m_value = given.m_value;
        cell.m_upper = given.m_upper;
        cell.m_raw = given.m_raw;
        cell.m_frequency = 0.0;
        cell.pos = int(table.size());
        table.push_back(cell);
        if (catchAll < 0 && given.m_value == emptyValue && given.m_upper == emptyValue) {
            catchAll = int(table.size()) - 1;
            KwCellDataMem extra;
            extra.m_frequency = 1.0;
            extra.m_state = KwCellData::Normal;
            extra.pos = int(table.size());
            table.push_back(extra);
        }
    }
    if (table.empty())
        return;
    const int limit = std::min(int(table.size()), maxClasses);
    for (const KwCellDataMem &cell : m_cells) {
        if (cell.isMasked())
            continue;
        int stop = 0;
        while (stop < limit && !(cell.m_value < table[size_t(stop)].m_value))
            ++stop;
        if (stop > 0 && table[size_t(stop - 1)].m_upper > cell.m_value)
            table[size_t(stop - 1)].m_frequency += cell.m_frequency;
        else if (catchAll >= 0)
            table[size_t(catchAll)].m_frequency += cell.m_frequency;
        // Without a catch-all class a value outside every class is counted nowhere
        // (not in the first class).
    }
    if (catchAll >= 0 && table[size_t(catchAll)].m_frequency == 0.0) {
        KwCellDataMem &cell = table[size_t(catchAll)];
        cell.m_raw.clear();
        cell.parseText(cell.m_raw);
    }
}
