// The one-variable statistics of a column: sums, frequency tables, order statistics,
// percentiles and the mode. The sort they read is kwstatcolumn3_sort.cpp's, the class
// intervals and grouped data kwstatcolumn3_classes.cpp's.
#include "stats/data/kwstatcolumn3.h"

#include "stats/data/kwstatcolumn3_sort.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwstatcompatibility.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace KwColumnSort;

namespace {

// Percentiles that bound the nine stanines.
constexpr int stanineAt[10] = {0, 4, 11, 23, 40, 60, 77, 89, 96, 100};

// The geometric mean from the sum of logarithms, without a logarithm per value: factors
// of frequency 1 are multiplied into a product kept within 1e+-150 and folded in when it
// leaves that range.
class GeometricSum
{
public:
    void add(double x, double f)
    {
        if (f == 0.0)
            return;
        if (!(x >= 0.0)) {
            m_undefined = true;
        } else if (x == 0.0) {
            m_zero = true;
        } else if (f == 1.0 && x > 1e-150 && x < 1e150) {
            m_product *= x;
            if (m_product > 1e150 || m_product < 1e-150) {
                m_logSum += std::log(m_product);
                m_product = 1.0;
            }
        } else {
            m_logSum += f * std::log(x);
        }
    }
    // add(x, 1.0), testing first for the usual value.
    void addOne(double x)
    {
        if (x > 1e-150 && x < 1e150) {
            m_product *= x;
            if (m_product > 1e150 || m_product < 1e-150) {
                m_logSum += std::log(m_product);
                m_product = 1.0;
            }
        } else {
            add(x, 1.0);
        }
    }
    double mean(int n) const
    {
        if (m_undefined)
            return std::numeric_limits<double>::quiet_NaN();
        if (m_zero)
            return 0.0;
        return std::exp((m_logSum + std::log(m_product)) / n);
    }

private:
    double m_product = 1.0;
    double m_logSum = 0.0;
    bool m_undefined = false;
    bool m_zero = false;
};

// The tally of the last frequency table built. Not inlined: the address is fetched once
// a call, not at every use in a loop.
__attribute__((noinline)) KwModeTally &lastTally()
{
    thread_local KwModeTally tally;
    return tally;
}

// A sum that keeps the rounding of each addition beside it (each error found exactly,
// Knuth's two-sum): within a unit or two of the last place of the exact sum however many
// terms it takes, so that a sum of typed decimals shows as their decimal sum.
struct CompensatedSum
{
    void add(double x)
    {
        const double t = sum + x;
        const double z = t - sum;
        carry += (sum - (t - z)) + (x - z);
        sum = t;
    }
    double value() const { return sum + carry; }

    double sum = 0.0;
    double carry = 0.0;
};

// The sums a mean is taken from: beside the sum, the sum of the differences from the
// first value counted (the origin), so that a column of one value has that value as its
// mean and no deviation, and values far from 0 keep the digits of their differences.
struct MeanSums
{
    // The origin of a plain column, before its first value.
    void start(double first)
    {
        origin = first;
        started = true;
    }
    void add(double x, double f)
    {
        // A cell of frequency 0 counts for nothing (and may hold no value).
        if (f == 0.0)
            return;
        if (!started) {
            origin = x;
            started = true;
        }
        sum.add(f * x);
        absolute += std::fabs(f * x);
        shifted += f * (x - origin);
    }
    // The plain column's value, of frequency 1.
    void addOne(double x)
    {
        sum.add(x);
        absolute += std::fabs(x);
        shifted += x - origin;
    }
    double mean(double n) const { return origin + shifted / n; }

    CompensatedSum sum;
    double absolute = 0.0;
    double shifted = 0.0;
    double origin = 0.0;
    bool started = false;
};

// The first pass of the sums over a plain column (every cell with a value, frequency 1
// and unmasked), value by value in list order from the first, whose value is given.
struct PlainSums
{
    explicit PlainSums(double first) { sums.start(first); }

    void add(double x)
    {
        sums.addOne(x);
        squares.add(x * x);
        // The product is given up for good once it passes 1e100.
        if (!productOverflowed) {
            product *= x;
            if (product > 1e100) {
                product = 0.0;
                productOverflowed = true;
            }
        }
        geometric.addOne(x);
    }

    MeanSums sums;
    CompensatedSum squares;
    double product = 1.0;
    bool productOverflowed = false;
    GeometricSum geometric;
};

} // namespace

void KwStatColumn3::takePlainSums(double sum, double absoluteSum, double mean, double squares, double product,
                                  int count)
{
    m_sum = sum;
    m_absoluteSum = absoluteSum;
    m_sumSquares = squares;
    m_geometricProduct = product;
    m_positiveCount = count;
    m_valueCount = count;
    m_firstIndex = -1;
    m_lastIndex = count - 1;
    m_n = count;
    m_span = m_lastIndex - m_firstIndex;
    m_mean = mean;
}

void KwStatColumn3::finishSums(double deviations, double absolute, double geometricMean)
{
    const double n = m_n;
    m_variance = deviations / n;
    m_meanAbsDeviation = absolute / n;
    m_geometricMean = geometricMean;
    m_populationSD = std::sqrt(m_variance);
    m_sampleSD = std::sqrt(m_variance * n / (n - 1.0));
}

void KwStatColumn3::computeSums()
{
    KwColumnValues &store = currentValues();
    const int count = store.size();
    const double *values = store.value.data();
    // Every cell with a value, frequency 1 and unmasked: the same sums without the tests.
    if (store.irregular == 0 && count > 0) {
        PlainSums first(values[0]);
        for (int i = 0; i < count; ++i)
            first.add(values[i]);
        takePlainSums(first.sums.sum.value(), first.sums.absolute, first.sums.mean(count), first.squares.value(),
                      first.product, count);
        const double geometricMean = first.geometric.mean(count);
        // Second pass: deviations from the mean lose no digits to cancellation.
        const double mean = m_mean;
        double deviations = 0.0;
        double absolute = 0.0;
        for (int i = 0; i < count; ++i) {
            const double d = values[i] - mean;
            deviations += d * d;
            absolute += std::fabs(d);
        }
        finishSums(deviations, absolute, geometricMean);
        return;
    }
    MeanSums sums;
    CompensatedSum squares;
    double product = 1.0;
    int positive = 0;
    int valued = 0;
    int firstIndex = -1;
    int lastIndex = -1;
    double total = 0.0;
    bool productOverflowed = false;
    bool firstFound = false;
    GeometricSum geometric;
    double *frequencies = store.frequency.data();
    const quint8 *states = store.state.data();
    for (int i = 0; i < count; ++i) {
        const double x = values[i];
        if (x == emptyValue) {
            // A cell without a value counts with frequency 0, in the cell as in the store.
            if (frequencies[i] != 0.0) {
                frequencies[i] = 0.0;
                m_cells.edit()[size_t(i)].m_frequency = 0.0;
            }
        } else if (!firstFound) {
            firstIndex = i - 1;
            firstFound = true;
        }
        if ((states[i] & 0x7f) == KwCellData::Masked)
            continue;
        const double f = frequencies[i];
        sums.add(x, f);
        squares.add(f * x * x);
        if (!productOverflowed && f != 0.0) {
            product *= f == 1.0 ? x : std::pow(x, f);
            if (product > 1e100) {
                product = 0.0;
                productOverflowed = true;
            }
        }
        geometric.add(x, f);
        total = addFrequency(total, f);
        if (f > 0.0)
            ++positive;
        if (x != emptyValue) {
            ++valued;
            lastIndex = i;
        }
    }
    m_sum = sums.sum.value();
    m_absoluteSum = sums.absolute;
    m_sumSquares = squares.value();
    m_geometricProduct = product;
    m_positiveCount = positive;
    m_valueCount = valued;
    m_firstIndex = firstIndex;
    m_lastIndex = lastIndex;
    m_n = int(total);
    m_span = m_lastIndex - m_firstIndex;
    if (m_n <= 0) {
        m_mean = m_variance = m_geometricMean = m_populationSD = m_sampleSD = 0.0;
        m_meanAbsDeviation = 0.0;
        return;
    }
    const double n = m_n;
    const double mean = sums.mean(n);
    m_mean = mean;
    double deviations = 0.0;
    double absolute = 0.0;
    for (int i = 0; i < count; ++i) {
        const double f = frequencies[i];
        if ((states[i] & 0x7f) == KwCellData::Masked || f == 0.0)
            continue;
        const double d = values[i] - mean;
        deviations += f * d * d;
        absolute += f * std::fabs(d);
    }
    finishSums(deviations, absolute, geometric.mean(m_n));
}

// computeSums and buildSortedList in fewer passes over a plain column of more than 32
// cells: the scan of the sort goes with the first pass of the sums, the counting of the
// bucket sort with the deviations. Other columns take the two in turn. With runs, a
// large column's sort also tallies the groups as tallyGroups does (then true). Without
// indices a large column's values are sorted alone, a third fewer bytes spread twice
// over; the cells' indices follow when first asked for (sortedIndices).
bool KwStatColumn3::sumsAndSortedList(KwModeTally *runs, bool indices)
{
    m_sortedIndicesPending = false;
    KwColumnValues &store = currentValues();
    const int count = store.size();
    if (store.irregular != 0 || count <= 32 || isGroupedFrequency()) {
        computeSums();
        buildSortedList();
        return false;
    }
    const double *values = store.value.data();
    const double *uppers = store.upper.data();
    const quint8 *texts = store.hasText.data();
    const bool byValue = store.unevenlyOrdered == 0;
    PlainSums first(values[0]);
    PlainBounds bounds;
    BucketSort sort;
    // A large column of cells that sort by value alone is spread by the range its values
    // are known to lie in (any range gives the same order; a close one spreads them
    // evenly): the first pass counts its coarse buckets, the second gathers them.
    const bool gathering = byValue && size_t(count) >= BucketSort::twoLevelFrom
        && sort.start(sortScratch(), size_t(count), store.lowestBound, store.highestBound);
    if (gathering) {
        for (int i = 0; i < count; ++i) {
            const double x = values[i];
            first.add(x);
            bounds.addValue(x);
            sort.countCoarse(x);
        }
    } else if (byValue) {
        // Every upper bound equal to its value and every cell with text: only the values
        // are read.
        for (int i = 0; i < count; ++i) {
            const double x = values[i];
            first.add(x);
            bounds.addValue(x);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const double x = values[i];
            first.add(x);
            bounds.add(x, uppers[i], texts[i] != 0);
        }
    }
    if (byValue) {
        store.lowestBound = bounds.lowest;
        store.highestBound = bounds.highest;
    }
    takePlainSums(first.sums.sum.value(), first.sums.absolute, first.sums.mean(count), first.squares.value(),
                  first.product, count);
    const double geometricMean = first.geometric.mean(count);
    const double mean = m_mean;
    double deviations = 0.0;
    double absolute = 0.0;
    bool bucketed = gathering
        || (bounds.direct() && sort.start(sortScratch(), size_t(count), bounds.lowest, bounds.highest));
    if (gathering && !indices) {
        sort.startGathering(nullptr, m_sortedValues);
        for (int i = 0; i < count; ++i) {
            const double x = values[i];
            const double d = x - mean;
            deviations += d * d;
            absolute += std::fabs(d);
            sort.gatherValue(x);
        }
    } else if (gathering) {
        sort.startGathering(&m_sorted, m_sortedValues);
        for (int i = 0; i < count; ++i) {
            const double x = values[i];
            const double d = x - mean;
            deviations += d * d;
            absolute += std::fabs(d);
            sort.gather(i, x);
        }
    } else if (bucketed && sort.twoLevel()) {
        for (int i = 0; i < count; ++i) {
            const double x = values[i];
            const double d = x - mean;
            deviations += d * d;
            absolute += std::fabs(d);
            sort.countCoarse(x);
        }
    } else if (bucketed) {
        for (int i = 0; i < count; ++i) {
            const double x = values[i];
            const double d = x - mean;
            deviations += d * d;
            absolute += std::fabs(d);
            bucketed &= sort.count(size_t(i), x);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const double d = values[i] - mean;
            deviations += d * d;
            absolute += std::fabs(d);
        }
    }
    finishSums(deviations, absolute, geometricMean);

    ++m_sortedListBuilds;
    // The cells are listed 0 to count - 1: the sort takes them so without a list.
    RunTally tally;
    const bool spread = gathering ? sort.finishTwoLevel(runs ? &tally : nullptr)
                                  : bucketed && sort.place(values, nullptr, m_sorted, m_sortedValues);
    if (spread) {
        if (gathering && !indices) {
            m_sorted.clear();
            m_sortedIndicesPending = true;
        }
        buildSortedTotals(m_sortedValues.data());
    } else {
        // A crowded bucket, one value throughout or an order only the insertion gives.
        buildSortedTotals(sortEntries());
    }
    m_sortedValid = true;
    // The two-level spread, when it went through, fed the tally every sorted value.
    if (!runs || !gathering || !spread)
        return false;
    *runs = tally.finish();
    return true;
}

int KwStatColumn3::frequencyTable(double tolerance, KwCellTable &table)
{
    sumsAndSortedList();
    buildTable(tolerance, table);
    return table.empty() ? 1 : int(table.size());
}

namespace {

// Walks the sorted entries as the frequency table groups them (a group takes the entries
// within tolerance of its first value; an empty value past the first entry joins none)
// and tallies the groups for the mode. begin(i, index) is called as the i-th entry begins
// a group, join(index, frequency) as it joins the last one. The values and frequencies
// are the plain ones, which equal the cells' own.
template <typename Begin, typename Join>
KwModeTally groupSorted(const double *sortedValues, const int *sorted, size_t count, const double *frequencies,
                      bool unit, double tolerance, Begin &&begin, Join &&join)
{
    KwModeTally tally;
    // The group being made; it is tallied when the next begins and at the end.
    double groupFrequency = 0.0;
    double groupStart = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const int index = sorted[i];
        const double v = sortedValues[i];
        // With every frequency 1 the frequencies are not read at all.
        const double f = unit ? 1.0 : frequencies[index];
        // The first entry always makes a group.
        if (i > 0) {
            if (v == emptyValue)
                continue;
            // A group is measured from its first value, not from its last.
            if (std::fabs(v - groupStart) <= tolerance) {
                groupFrequency += f;
                join(index, f);
                continue;
            }
            tally.add(groupStart, groupFrequency);
        }
        begin(i, index);
        groupFrequency = f;
        groupStart = v;
    }
    tally.add(groupStart, groupFrequency);
    return tally;
}

} // namespace

// The table is rebuilt over its own entries: a caller that keeps its table (a graph
// component, the results) gets it back without copies of the cells' texts.
void KwStatColumn3::buildTable(double tolerance, KwCellTable &table)
{
    m_frequencyTableValid = true;
    lastTally() = KwModeTally();
    if (m_positiveCount <= 0 || sortedSize() == 0) {
        table.clear();
        return;
    }
    const KwColumnValues &store = values();
    const quint8 *states = store.state.data();
    const std::vector<int> &order = sortedIndices();
    const size_t sortedCount = order.size();
    const int *sorted = order.data();
    // Room for every group: the entries do not move while the table is filled.
    table.reserve(sortedCount);
    KwCellDataMem *entries = table.data();
    const size_t reusable = table.size();
    size_t used = 0;
    const auto highlightLast = [&](int index) {
        if ((states[index] & 0x7f) == KwCellData::Highlighted) {
            KwCellDataMem &last = entries[used - 1];
            last.m_state = quint8(KwCellData::Highlighted | (last.m_state & 0x80));
        }
    };
    // The cells are read in sorted order, far apart: each is fetched well ahead, both
    // cache lines a cell may straddle.
    constexpr size_t ahead = 48;
    const KwCellDataMem *cells = &m_cells[0];
    const auto begin = [&](size_t i, int index) {
        if (i + ahead < sortedCount) {
            const char *cell = reinterpret_cast<const char *>(cells + sorted[i + ahead]);
            __builtin_prefetch(cell);
            __builtin_prefetch(cell + sizeof(KwCellDataMem) - 1);
        }
        const KwCellDataMem &cell = cells[index];
        if (used < reusable)
            entries[used].assignReusing(cell);
        else
            table.push_back(cell);
        ++used;
        highlightLast(index);
    };
    const auto join = [&](int index, double f) {
        entries[used - 1].m_frequency += f;
        highlightLast(index);
    };
    lastTally() = groupSorted(m_sortedValues.data(), sorted, sortedCount, store.frequency.data(),
                              store.irregular == 0, tolerance, begin, join);
    table.erase(table.begin() + long(used), table.end());
}

void KwStatColumn3::tallyGroups()
{
    lastTally() = KwModeTally();
    if (m_positiveCount <= 0 || sortedSize() == 0)
        return;
    const KwColumnValues &store = values();
    const double *sortedValues = m_sortedValues.data();
    const size_t count = sortedSize();
    if (store.irregular != 0) {
        lastTally() = groupSorted(sortedValues, sortedIndices().data(), count, store.frequency.data(), false, 0.0,
                                  [](size_t, int) {}, [](int, double) {});
        return;
    }
    // Every cell has a value and frequency 1.
    RunTally runs;
    runs.add(sortedValues, count);
    lastTally() = runs.finish();
}

int KwStatColumn3::cumulativeFrequencyTable(double tolerance, KwCellTable &table)
{
    const int groups = frequencyTable(tolerance, table);
    double total = 0.0;
    for (KwCellDataMem &group : table) {
        if (group.m_value == emptyValue)
            continue;
        total = frequencyTotal(total + group.m_frequency);
        group.m_frequency = total;
    }
    return groups;
}

void KwStatColumn3::computePercentiles()
{
    // Class intervals with their frequencies take their percentiles from the frequencies
    // spread over the classes, as their median does; counting the class cells here would
    // also put the sums of the lower bounds in place of the mean and sums of the midpoints.
    if (isGroupedFrequency()) {
        groupedStatistics(false);
        return;
    }
    if (!m_frequencyTableValid) {
        sumsAndSortedList();
        m_frequencyTableValid = true;
    }
    percentilesFromSorted();
}

void KwStatColumn3::percentilesFromSorted()
{
    if (m_n <= 0)
        return;
    const int n = m_n;
    const bool interpolated = KwStatCompatibility::instance()->percentileMethod() == 0;
    for (int i = 0; i <= 100; ++i) {
        if (interpolated) {
            const double b = double(qint64(i) * (n - 1)) / 100.0;
            const double c = std::floor(b);
            const double low = valueAt(int(c));
            m_percentile[i] = low + (b - c) * (valueAt(int(std::ceil(b))) - low);
        } else {
            const double b = double(qint64(n) * i) / 100.0;
            const double c = std::floor(b);
            m_percentile[i] = b - c <= 1e-7 ? (valueAt(int(c) - 1) + valueAt(int(c))) / 2.0
                                            : valueAt(int(c));
        }
    }
    if (!interpolated) {
        m_percentile[0] = valueAt(0);
        m_percentile[100] = valueAt(n - 1);
    }
    for (int s = 0; s < 10; ++s)
        m_stanineBounds[s] = m_percentile[stanineAt[s]];
}

void KwStatColumn3::computeOrderStatistics(KwCellTable &table)
{
    bool built = false;
    orderStatistics(table, false, &built);
}

// With fresh sums and sorted order (inside computeStatistics) the frequency table is
// built from them directly instead of summing and sorting again.
void KwStatColumn3::orderStatistics(KwCellTable &table, bool fresh, bool *tableBuilt)
{
    if (!fresh)
        buildSortedList();
    m_median = m_q1 = m_q3 = m_iqr = m_range = m_max = m_min = 0.0;
    m_lowerThirdMedian = m_upperThirdMedian = 0.0;
    std::fill(std::begin(m_percentile), std::end(m_percentile), 0.0);
    std::fill(std::begin(m_stanineBounds), std::end(m_stanineBounds), 0.0);
    if (m_positiveCount <= 0 || sortedSize() == 0)
        return;

    if (m_sortedIndicesPending) {
        // A plain column: every cell has a value and frequency 1, and the plain values
        // are the cells' own.
        m_max = m_sortedValues.back();
        m_min = m_sortedValues.front();
    } else {
        // The stored order puts cells without text among the values: a frequency
        // column's uncounted rows hold the values of their data column and can stand
        // above the largest counted one, or first. The extremes are those of the counted
        // values.
        bool counted = false;
        for (const int index : m_sorted) {
            const KwCellDataMem &cell = m_cells[size_t(index)];
            if (cell.m_frequency <= 0.0 || cell.m_value == emptyValue || cell.isMasked())
                continue;
            m_max = counted ? std::max(m_max, cell.m_value) : cell.m_value;
            m_min = counted ? std::min(m_min, cell.m_value) : cell.m_value;
            counted = true;
        }
    }
    m_range = m_max - m_min;
    if (m_positiveCount == 1) {
        // One value, however often it counts: every order statistic is that value (the
        // box of a box plot shrinks to it instead of reaching back to 0).
        const double only = valueAt(0);
        m_median = m_q1 = m_q3 = only;
        m_lowerThirdMedian = m_upperThirdMedian = only;
        std::fill(std::begin(m_percentile), std::end(m_percentile), only);
        std::fill(std::begin(m_stanineBounds), std::end(m_stanineBounds), only);
        return;
    }

    if (!m_frequencyTableValid) {
        if (fresh)
            buildTable(0.0, table);
        else
            frequencyTable(0.0, table);
        *tableBuilt = true;
    }
    percentilesFromSorted();

    const int n = m_n;
    const int method = KwStatCompatibility::instance()->quartileMethod();
    if (method == 2) {
        m_median = m_percentile[50];
        m_q1 = m_percentile[25];
        m_q3 = m_percentile[75];
    } else {
        const int h = n / 2;
        int size = h;
        int upperStart = h;
        if (n % 2 == 0) {
            m_median = (valueAt(h - 1) + valueAt(h)) / 2.0;
        } else {
            m_median = valueAt(h);
            if (method == 0)
                upperStart = h + 1;
            else
                size = h + 1;
        }
        const int g = size / 2;
        if (size % 2 == 0) {
            m_q1 = (valueAt(g - 1) + valueAt(g)) / 2.0;
            m_q3 = (valueAt(upperStart + g - 1) + valueAt(upperStart + g)) / 2.0;
        } else {
            m_q1 = valueAt(g);
            m_q3 = valueAt(upperStart + g);
        }
    }
    m_iqr = m_q3 - m_q1;

    const int t = n / 3;
    const int h = t / 2;
    if (t % 2 == 0) {
        m_lowerThirdMedian = (valueAt(h - 1) + valueAt(h)) / 2.0;
        m_upperThirdMedian = (valueAt(n - h - 1) + valueAt(n - h)) / 2.0;
    } else {
        m_lowerThirdMedian = valueAt(h);
        m_upperThirdMedian = valueAt(n - h - 1);
    }
}

void KwStatColumn3::computeMode(KwCellTable &table)
{
    frequencyTable(0.0, table);
    modeFromTable(table);
}

void KwStatColumn3::modeFromTable(const KwCellTable &table)
{
    KwModeTally &tally = lastTally();
    tally = KwModeTally();
    for (const KwCellDataMem &group : table)
        tally.add(group.m_value, group.m_frequency);
    modeFromGroups();
}

// The mode from the groups of the frequency table last built.
void KwStatColumn3::modeFromGroups()
{
    if (m_n <= 0)
        return;
    const KwModeTally &tally = lastTally();
    const int highest = tally.highest;
    const int atHighest = tally.atHighest;
    // No value repeats, or three or more share the highest count: no mode.
    if (highest <= 1 || atHighest >= 3 || atHighest == 0) {
        m_modeCount = 0;
        m_mode1 = m_mode2 = 0.0;
        return;
    }
    m_modeCount = atHighest;
    m_mode1 = tally.first;
    m_mode2 = tally.last;
}

void KwStatColumn3::computeStatistics(KwCellTable &table)
{
    if (isGroupedFrequency()) {
        groupedStatistics(true);
        return;
    }
    sumsAndSortedList();
    bool built = false;
    orderStatistics(table, true, &built);
    if (!built)
        buildTable(0.0, table);
    modeFromGroups();
}

void KwStatColumn3::computeStatistics()
{
    statisticsWithoutTable(true);
}

void KwStatColumn3::computeStatisticsWithoutMode()
{
    statisticsWithoutTable(false);
}

// What computeStatistics(table) leaves in the statistics block, the mode tallied from the
// sorted values instead of from the groups of a table.
void KwStatColumn3::statisticsWithoutTable(bool withMode)
{
    if (isGroupedFrequency()) {
        groupedStatistics(withMode);
        return;
    }
    KwModeTally runs;
    const bool tallied = summary(withMode ? &runs : nullptr);
    if (withMode) {
        if (tallied)
            lastTally() = runs;
        else
            tallyGroups();
        modeFromGroups();
    }
}

KwColumnStatistics KwStatColumn3::computedStatistics() const
{
    KwStatColumn3 work;
    work.m_effectiveType = m_effectiveType;
    work.m_baseType = m_baseType;
    work.m_typeStale = m_typeStale;
    work.m_datatype = m_datatype;
    work.m_colnum = m_colnum;
    work.m_keepsTexts = m_keepsTexts;
    work.m_cells = m_cells;
    work.cellsChanged();
    work.computeStatisticsWithoutMode();
    KwColumnStatistics s;
    s.n = work.m_n;
    s.valueCount = work.m_valueCount;
    s.span = work.m_span;
    s.min = work.m_min;
    s.max = work.m_max;
    s.range = work.m_range;
    s.sum = work.m_sum;
    s.mean = work.m_mean;
    s.median = work.m_median;
    s.q1 = work.m_q1;
    s.q3 = work.m_q3;
    s.iqr = work.m_iqr;
    s.sampleSD = work.m_sampleSD;
    s.populationSD = work.m_populationSD;
    s.variance = work.m_variance;
    return s;
}

void KwStatColumn3::computeSummary()
{
    summary(nullptr);
}

bool KwStatColumn3::summary(KwModeTally *runs)
{
    const bool tallied = sumsAndSortedList(runs, false);
    // The order statistics and percentiles need the sorted order only, which is fresh now:
    // marked so, neither builds a table.
    m_frequencyTableValid = true;
    KwCellTable unused;
    bool built = false;
    orderStatistics(unused, true, &built);
    return tallied;
}

double KwStatColumn3::mean()
{
    if (m_statsStale) {
        computeStatistics();
        m_statsStale = false;
    }
    return m_mean;
}

double KwStatColumn3::populationSD()
{
    if (m_statsStale) {
        computeStatistics();
        m_statsStale = false;
    }
    return m_populationSD;
}
