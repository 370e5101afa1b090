// The one-variable statistics of a column: sums, sorted order, order statistics,
// percentiles, the mode, frequency tables, grouped data and class intervals.
#include "stats/data/kwstatcolumn3.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwstatcompatibility.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Round class widths: the 1, 2, 5 series from 0.0001 to 5000000, then 10000000 and 9e99.
constexpr double classWidths[] = {
    0.0001, 0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5,
    1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000,
    100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000, 9e99};
constexpr int classWidthCount = int(sizeof(classWidths) / sizeof(classWidths[0]));
static_assert(classWidthCount == 35, "class-width table");

// Percentiles that bound the nine stanines.
constexpr int stanineAt[10] = {0, 4, 11, 23, 40, 60, 77, 89, 96, 100};
// At most this many classes are made for a histogram or a grouping.
constexpr int maxClasses = KwStatColumn3::maximumClasses;

double firstWidthNotBelow(double q)
{
    for (double w : classWidths) {
        if (w >= q)
            return w;
    }
    return classWidths[classWidthCount - 1];
}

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

// Order-preserving unsigned key of a double; -0 sorts as 0.
quint64 sortKey(double v)
{
    if (v == 0.0)
        v = 0.0;
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
}

struct KeyedIndex
{
    quint64 key;
    int index;
};

// Stable least-significant-digit radix sort on the keys, 11 bits a pass; the counts of
// every digit are taken in one pass, and a pass whose digit all keys share is skipped.
void radixSort(std::vector<KeyedIndex> &items)
{
    constexpr int bits = 11;
    constexpr int buckets = 1 << bits;
    constexpr int passes = (64 + bits - 1) / bits;
    const size_t n = items.size();
    if (n == 0)
        return;
    std::vector<quint32> counts(size_t(passes) * buckets, 0u);
    for (const KeyedIndex &item : items) {
        quint64 key = item.key;
        for (int p = 0; p < passes; ++p) {
            ++counts[size_t(p) * buckets + (key & (buckets - 1))];
            key >>= bits;
        }
    }
    std::vector<KeyedIndex> other(n);
    for (int p = 0; p < passes; ++p) {
        quint32 *count = counts.data() + size_t(p) * buckets;
        const int shift = p * bits;
        if (count[(items[0].key >> shift) & (buckets - 1)] == n)
            continue;
        quint32 sum = 0;
        for (int b = 0; b < buckets; ++b) {
            const quint32 here = count[b];
            count[b] = sum;
            sum += here;
        }
        for (const KeyedIndex &item : items)
            other[count[(item.key >> shift) & (buckets - 1)]++] = item;
        items.swap(other);
    }
}

// Buffers of the sort, kept between sorts (the statistics run on one thread at a time,
// each thread keeps its own).
struct SortScratch
{
    std::vector<KeyedIndex> items;
    std::vector<int> bucketed;
    std::vector<quint32> bucketOf;
    std::vector<quint8> counts;
    std::vector<quint32> start;
    std::vector<int> masked;
    // A coarse bucket of the two-level bucket sort spread over its buckets, and the
    // places of those buckets.
    std::vector<double> spreadValues;
    std::vector<int> spreadIndices;
    std::vector<quint32> places;
};

SortScratch &sortScratch()
{
    thread_local SortScratch scratch;
    return scratch;
}

} // namespace

// The highest whole frequency among the groups of a frequency table, counted in table
// order as the groups are made: how many groups have it, the first and the last.
struct KwModeTally
{
    void add(double value, double frequency)
    {
        // Inside the range of int the conversion truncates as frequencyTotal does.
        const int f = frequency > -2147483648.0 && frequency < 2147483647.0
            ? int(frequency)
            : int(frequencyTotal(frequency));
        addCount(value, f);
    }
    void addCount(double value, int f)
    {
        if (f > highest) {
            highest = f;
            first = last = value;
            atHighest = 1;
        } else if (f == highest) {
            last = value;
            ++atHighest;
        }
    }

    int highest = -1;
    double first = 0.0;
    double last = 0.0;
    int atHighest = 0;
};

namespace {

// The tally of the groups of a frequency table at tolerance 0 over values of frequency 1,
// fed the sorted values in order, a stretch at a time: the groups are the runs of values
// whose difference from the one before is 0, which is the same as from the run's first
// value (an infinite or undefined value differs from everything, itself too).
class RunTally
{
public:
    void add(const double *sorted, size_t n)
    {
        if (n == 0)
            return;
        size_t k = 0;
        if (m_run == 0) {
            m_runStart = m_previous = sorted[0];
            m_run = 1;
            k = 1;
        }
        // In locals, the tally too: as far as the compiler knows a member could be one of
        // the sorted values, read again and written back after every change to the tally.
        double previous = m_previous;
        double runStart = m_runStart;
        int run = m_run;
        KwModeTally tally = m_tally;
        for (; k < n; ++k) {
            const double v = sorted[k];
            if (std::fabs(v - previous) <= 0.0) {
                ++run;
            } else {
                tally.addCount(runStart, run);
                runStart = v;
                run = 1;
            }
            previous = v;
        }
        m_tally = tally;
        m_previous = previous;
        m_runStart = runStart;
        m_run = run;
    }
    // The tally once every value is fed.
    KwModeTally finish() const
    {
        KwModeTally tally = m_tally;
        if (m_run > 0)
            tally.addCount(m_runStart, m_run);
        return tally;
    }

private:
    KwModeTally m_tally;
    double m_previous = 0.0;
    double m_runStart = 0.0;
    int m_run = 0;
};

// The tally of the last frequency table built. Not inlined: the address is fetched once
// a call, not at every use in a loop.
__attribute__((noinline)) KwModeTally &lastTally()
{
    thread_local KwModeTally tally;
    return tally;
}

// The same order as radixSort, by spreading the cells over about n / 2 buckets by value
// (in reverse list order, so that a later cell goes before an equal one) and sorting each
// bucket by insertion: for values spread over their range. In steps, so that the
// counting can share a pass over the values: start, count every value in list order,
// then place them when no bucket got crowded (else the caller sorts another way).
//
// A large column is spread in two levels (twoLevel()): its values and indices are first
// gathered in list order into 128 to 255 coarse buckets of consecutive buckets each,
// laid out where the sorted entries go and written as that many sequential streams;
// then each coarse bucket in turn, in the cache, is counted into its buckets, spread
// over them in reverse and sorted back into its place. The buckets hold the same values in the same
// order as the one-level spread gives, without its scattered writes and reads over the
// whole column, which miss the cache once the column outgrows it.
class BucketSort
{
public:
    static constexpr int crowded = 64;
    // From this many values on the spread takes two levels.
    static constexpr size_t twoLevelFrom = size_t(1) << 15;

    // False when the values' range is empty or not finite.
    bool start(SortScratch &s, size_t n, double low, double high)
    {
        const double span = high - low;
        if (n < 2 || !(span > 0.0) || !std::isfinite(span))
            return false;
        m_scratch = &s;
        m_n = n;
        m_buckets = n / 2 + 1;
        m_low = low;
        m_scale = double(m_buckets) / span;
        m_last = double(m_buckets - 1);
        if (n >= twoLevelFrom) {
            // About 128 to 255 coarse buckets: as many streams of writes as the first
            // level cache holds lines for.
            m_shift = 0;
            while ((m_buckets >> m_shift) >= 256)
                ++m_shift;
            const size_t coarse = ((m_buckets - 1) >> m_shift) + 1;
            s.start.assign(coarse + 1, 0u);
            m_start = s.start.data();
            return true;
        }
        m_shift = 0;
        s.bucketOf.resize(n);
        // Counted in bytes, a quarter of the room of the places they become: the counting
        // jumps about in a smaller array. A count past crowded may wrap; by then the
        // buckets are given up.
        s.counts.assign(m_buckets, 0u);
        s.start.resize(m_buckets);
        m_counts = s.counts.data();
        m_bucketOf = s.bucketOf.data();
        m_start = s.start.data();
        return true;
    }
    bool twoLevel() const { return m_shift > 0; }
    // The bucket of a value.
    quint32 bucketOf(double v) const
    {
        const double offset = (v - m_low) * m_scale;
        return quint32(std::min(m_last, std::max(0.0, offset)));
    }
    // The value of the k-th cell in list order; false when its bucket is crowded.
    bool count(size_t k, double v)
    {
        const quint32 b = bucketOf(v);
        m_bucketOf[k] = b;
        return ++m_counts[b] <= crowded;
    }
    // count for a two-level spread, which finds crowded buckets only as it places.
    void countCoarse(double v) { ++m_start[bucketOf(v) >> m_shift]; }
    // listed holds the cells' indices in list order (null: the cells 0 to n - 1); order
    // gets them sorted (it may be listed itself), with their values in sortedValues.
    // False when a bucket is crowded: a one-level spread leaves order as it was, a
    // two-level one, which finds it as it places, may have overwritten it.
    bool place(const double *values, const int *listed, std::vector<int> &order,
               std::vector<double> &sortedValues);
    // place for a two-level spread in steps, so that the gathering can share a pass over
    // the values: once every value is counted, startGathering, gather every cell in list
    // order, then finishTwoLevel (false as place). With runs, finishTwoLevel also feeds
    // it each coarse bucket's sorted values as it writes them, while they are in the
    // cache; it has them all when the sort succeeds.
    // Without order (null) the values alone are gathered (gatherValue) and sorted.
    void startGathering(std::vector<int> *order, std::vector<double> &sortedValues);
    void gather(int index, double v)
    {
        const quint32 at = m_start[bucketOf(v) >> m_shift]++;
        m_gatheredValues[at] = v;
        m_gatheredIndices[at] = index;
    }
    void gatherValue(double v) { m_gatheredValues[m_start[bucketOf(v) >> m_shift]++] = v; }
    bool finishTwoLevel(RunTally *runs = nullptr)
    {
        return m_gatheredIndices ? finishTwoLevelWith<true>(runs) : finishTwoLevelWith<false>(runs);
    }

private:
    bool placeTwoLevel(const double *values, const int *listed, std::vector<int> &order,
                       std::vector<double> &sortedValues);
    template <bool indexed>
    bool finishTwoLevelWith(RunTally *runs);

    SortScratch *m_scratch = nullptr;
    size_t m_n = 0;
    size_t m_buckets = 0;
    double m_low = 0.0;
    double m_scale = 0.0;
    double m_last = 0.0;
    int m_shift = 0;
    quint32 *m_bucketOf = nullptr;
    quint8 *m_counts = nullptr;
    quint32 *m_start = nullptr;
    // The two-level spread's: the most entries of a coarse bucket, and where they are
    // gathered.
    size_t m_largest = 0;
    double *m_gatheredValues = nullptr;
    int *m_gatheredIndices = nullptr;
};

// One insertion pass over the n entries of consecutive buckets, whose values every lie
// below those of the next bucket, so that it sorts each bucket where it stands, written
// out to value and index as it goes. Entry k is at(k): its value and its index; ahead(k)
// is where the entry the pass reaches some steps later lies, to be fetched now (null:
// nothing to fetch). Equal values keep their order; -0 and 0 compare equal, as their
// keys do.
template<typename At, typename Ahead>
inline void insertionPass(size_t n, At at, Ahead ahead, double *value, int *index)
{
#ifdef __SSE2__
    // The largest entry so far stays out of the list, in a register: a new entry passes
    // it or not without a branch (minsd and maxsd keep the values, -0 and 0 alike, in
    // the order of the comparison), and only one that goes further down walks the list.
    int topIndex;
    __m128d top = _mm_set_sd(at(0, topIndex));
    for (size_t k = 1; k < n; ++k) {
        // The prefetch is issued here, not in ahead: a function whose only effect is a
        // prefetch counts as having none, and its call is dropped.
        if (const double *later = ahead(k))
            __builtin_prefetch(later);
        int i;
        const double v = at(k, i);
        const __m128d moved = _mm_set_sd(v);
        // All ones when the new entry passes the largest.
        const int passes = _mm_cvtsi128_si32(_mm_castpd_si128(_mm_cmplt_sd(moved, top)));
        _mm_store_sd(value + k - 1, _mm_min_sd(moved, top));
        top = _mm_max_sd(top, moved);
        index[k - 1] = (i & passes) | (topIndex & ~passes);
        topIndex = (topIndex & passes) | (i & ~passes);
        if (k >= 2 && value[k - 2] > v) {
            size_t j = k - 1;
            for (; j > 0 && value[j - 1] > v; --j) {
                value[j] = value[j - 1];
                index[j] = index[j - 1];
            }
            value[j] = v;
            index[j] = i;
        }
    }
    value[n - 1] = _mm_cvtsd_f64(top);
    index[n - 1] = topIndex;
#else
    for (size_t k = 0; k < n; ++k) {
        if (const double *later = ahead(k))
            __builtin_prefetch(later);
        int i;
        const double v = at(k, i);
        size_t j = k;
        for (; j > 0 && value[j - 1] > v; --j) {
            value[j] = value[j - 1];
            index[j] = index[j - 1];
        }
        value[j] = v;
        index[j] = i;
    }
#endif
}

// insertionPass over values alone: the n values from in, sorted into value.
inline void insertionPassOfValues(size_t n, const double *in, double *value)
{
#ifdef __SSE2__
    __m128d top = _mm_set_sd(in[0]);
    for (size_t k = 1; k < n; ++k) {
        const double v = in[k];
        const __m128d moved = _mm_set_sd(v);
        _mm_store_sd(value + k - 1, _mm_min_sd(moved, top));
        top = _mm_max_sd(top, moved);
        if (k >= 2 && value[k - 2] > v) {
            size_t j = k - 1;
            for (; j > 0 && value[j - 1] > v; --j)
                value[j] = value[j - 1];
            value[j] = v;
        }
    }
    value[n - 1] = _mm_cvtsd_f64(top);
#else
    for (size_t k = 0; k < n; ++k) {
        const double v = in[k];
        size_t j = k;
        for (; j > 0 && value[j - 1] > v; --j)
            value[j] = value[j - 1];
        value[j] = v;
    }
#endif
}

bool BucketSort::place(const double *values, const int *listed, std::vector<int> &order,
                       std::vector<double> &sortedValues)
{
    if (twoLevel())
        return placeTwoLevel(values, listed, order, sortedValues);
    const size_t n = m_n;
    quint32 *start = m_start;
    // start[b] is the first place of bucket b, then moves along as it fills.
    quint32 first = 0;
    for (size_t b = 0; b < m_buckets; ++b) {
        start[b] = first;
        first += m_counts[b];
    }
    // Only the indices are scattered: for a large column a quarter of the bytes that value
    // and index together would be, so that the scattered writes stay in the cache. The
    // values are read back in bucket order below, each fetched ahead.
    constexpr size_t ahead = 16;
    m_scratch->bucketed.resize(n + ahead);
    int *bucketed = m_scratch->bucketed.data();
    for (size_t k = n; k-- > 0;)
        bucketed[start[m_bucketOf[k]]++] = listed ? listed[k] : int(k);
    std::fill(bucketed + n, bucketed + n + ahead, bucketed[n - 1]);
    order.resize(n);
    sortedValues.resize(n);
    insertionPass(
        n,
        [&](size_t k, int &i) {
            i = bucketed[k];
            return values[i];
        },
        [&](size_t k) { return values + bucketed[k + ahead]; }, sortedValues.data(),
        order.data());
    return true;
}

void BucketSort::startGathering(std::vector<int> *order, std::vector<double> &sortedValues)
{
    const size_t coarse = ((m_buckets - 1) >> m_shift) + 1;
    quint32 *next = m_start;
    // next[c] is the first place of coarse bucket c, then moves along as it fills; the
    // entry after the last keeps n.
    quint32 first = 0;
    m_largest = 0;
    for (size_t c = 0; c <= coarse; ++c) {
        const quint32 here = next[c];
        next[c] = first;
        first += here;
        m_largest = std::max(m_largest, size_t(here));
    }
    if (order)
        order->resize(m_n);
    sortedValues.resize(m_n);
    m_gatheredValues = sortedValues.data();
    m_gatheredIndices = order ? order->data() : nullptr;
}

bool BucketSort::placeTwoLevel(const double *values, const int *listed, std::vector<int> &order,
                               std::vector<double> &sortedValues)
{
    const size_t n = m_n;
    if (listed && listed == order.data()) {
        // order is written as listed is read.
        m_scratch->bucketed.assign(listed, listed + n);
        listed = m_scratch->bucketed.data();
    }
    startGathering(&order, sortedValues);
    for (size_t k = 0; k < n; ++k) {
        const int i = listed ? listed[k] : int(k);
        gather(i, values[i]);
    }
    return finishTwoLevel();
}

template <bool indexed>
bool BucketSort::finishTwoLevelWith(RunTally *runs)
{
    const int shift = m_shift;
    const size_t coarse = ((m_buckets - 1) >> shift) + 1;
    // m_start[c] is now the end of coarse bucket c. Each coarse bucket in turn, in the
    // cache, is counted into its buckets, all of it before any is written, spread over
    // them as the one-level spread would (its entries taken from the last gathered to
    // the first, so that a later cell goes before an equal one), and sorted back into
    // its place.
    const quint32 *end = m_start;
    const size_t width = size_t(1) << shift;
    SortScratch &s = *m_scratch;
    s.places.resize(width);
    // The bucket of each entry of the coarse bucket, within it.
    s.bucketOf.resize(m_largest);
    s.spreadValues.resize(m_largest);
    if (indexed)
        s.spreadIndices.resize(m_largest);
    quint32 *place = s.places.data();
    quint32 *localBucket = s.bucketOf.data();
    double *spreadValue = s.spreadValues.data();
    int *spreadIndex = s.spreadIndices.data();
    double *value = m_gatheredValues;
    int *index = m_gatheredIndices;
    size_t from = 0;
    for (size_t c = 0; c < coarse; ++c) {
        const size_t to = end[c];
        const size_t size = to - from;
        if (size == 0)
            continue;
        const size_t base = c << shift;
        const size_t buckets = std::min(width, m_buckets - base);
        std::fill(place, place + buckets, 0u);
        for (size_t k = 0; k < size; ++k) {
            const quint32 b = bucketOf(value[from + k]) - quint32(base);
            localBucket[k] = b;
            if (++place[b] > crowded)
                return false;
        }
        quint32 at = 0;
        for (size_t b = 0; b < buckets; ++b) {
            const quint32 here = place[b];
            place[b] = at;
            at += here;
        }
        if (indexed) {
            for (size_t k = size; k-- > 0;) {
                const quint32 slot = place[localBucket[k]]++;
                spreadValue[slot] = value[from + k];
                spreadIndex[slot] = index[from + k];
            }
            insertionPass(
                size,
                [&](size_t k, int &i) {
                    i = spreadIndex[k];
                    return spreadValue[k];
                },
                [](size_t) -> const double * { return nullptr; }, value + from, index + from);
        } else {
            for (size_t k = size; k-- > 0;)
                spreadValue[place[localBucket[k]]++] = value[from + k];
            insertionPassOfValues(size, spreadValue, value + from);
        }
        if (runs)
            runs->add(value + from, size);
        from = to;
    }
    return true;
}

// The bucket sort in one go; returns false when it cannot take the values (order may
// then have been overwritten, see BucketSort::place).
bool bucketSort(SortScratch &s, const double *values, std::vector<int> &order,
                std::vector<double> &sortedValues, double low, double high)
{
    BucketSort sort;
    const size_t n = order.size();
    if (!sort.start(s, n, low, high))
        return false;
    const int *listed = order.data();
    if (sort.twoLevel()) {
        for (size_t k = 0; k < n; ++k)
            sort.countCoarse(values[listed[k]]);
    } else {
        for (size_t k = 0; k < n; ++k) {
            if (!sort.count(k, values[listed[k]]))
                return false;
        }
    }
    return sort.place(values, listed, order, sortedValues);
}

// The first pass of the sums over a plain column (every cell with a value, frequency 1
// and unmasked), value by value in list order.
struct PlainSums
{
    void add(double x)
    {
        sum += x;
        squares += x * x;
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

    double sum = 0.0;
    double squares = 0.0;
    double product = 1.0;
    bool productOverflowed = false;
    GeometricSum geometric;
};

// What the sort learns from a plain column's values in list order (see sortEntries).
struct PlainBounds
{
    void add(double v, double upper, bool hasText)
    {
        // Without a branch. A NaN fails the comparison with its upper bound and leaves
        // the bounds as they are.
        uppersEqual &= upper == v;
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
        lowestWithoutText = std::min(lowestWithoutText, hasText ? lowestWithoutText : v);
    }
    // add for a value whose upper bound equals it, in a cell with text.
    void addValue(double v)
    {
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    // Whether the fast sorts give the order of the insertion: every upper bound equal to
    // its value and no cell without text below a value.
    bool direct() const { return uppersEqual && !(lowestWithoutText < highest); }

    bool uppersEqual = true;
    double highest = -std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    double lowestWithoutText = std::numeric_limits<double>::infinity();
};

} // namespace

void KwStatColumn3::takePlainSums(double sum, double squares, double product, int count)
{
    m_sum = sum;
    m_sumSquares = squares;
    m_geometricProduct = product;
    m_positiveCount = count;
    m_valueCount = count;
    m_firstIndex = -1;
    m_lastIndex = count - 1;
    m_n = count;
    m_span = m_lastIndex - m_firstIndex;
    m_mean = m_sum / double(count);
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


double niceClassWidth(double low, double high, int divisions)
{
    const double q = (high - low) / divisions;
    if (!(q > 0.0))
        return 1.0;
    return firstWidthNotBelow(q);
}

// ---------------------------------------------------------------- sums

void KwStatColumn3::computeSums()
{
    KwColumnValues &store = currentValues();
    const int count = store.size();
    const double *values = store.value.data();
    // Every cell with a value, frequency 1 and unmasked: the same sums without the tests.
    if (store.irregular == 0 && count > 0) {
        PlainSums first;
        for (int i = 0; i < count; ++i)
            first.add(values[i]);
        takePlainSums(first.sum, first.squares, first.product, count);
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
    double sum = 0.0;
    double squares = 0.0;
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
        sum += f * x;
        squares += f * x * x;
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
    m_sum = sum;
    m_sumSquares = squares;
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
    const double mean = m_sum / n;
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
    PlainSums first;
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
    takePlainSums(first.sum, first.squares, first.product, count);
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

// ---------------------------------------------------------------- sorted order

void KwStatColumn3::buildSortedList()
{
    ++m_sortedListBuilds;
    m_sortedIndicesPending = false;
    if (m_positiveCount <= 0) {
        m_sorted.clear();
        m_sortedTotals.clear();
        m_sortedValues.clear();
        return;
    }
    // buildSortedTotals writes every entry: the buffers are resized, not cleared first.
    buildSortedTotals(sortEntries());
    m_sortedValid = true;
}

// Masked cells go to the end in list order. Unmasked cells are inserted one by one,
// each before the first entry it does not pass; a cell passes an entry of lower value,
// or of equal value and lower upper bound, and never passes an entry without text.
// For plain numbers that is an ascending order in which a later value goes before equal
// ones; it is sorted directly whenever that is what the insertion would give.
const double *KwStatColumn3::sortEntries()
{
    bool valuesSorted = false;
    const bool grouped = isGroupedFrequency();
    const KwColumnValues &store = values();
    const int count = store.size();
    SortScratch &scratch = sortScratch();
    std::vector<int> &masked = scratch.masked;
    masked.clear();
    m_sortedIndicesPending = false;
    m_sorted.clear();
    m_sorted.reserve(size_t(count));
    const double *values = store.value.data();
    const double *uppers = store.upper.data();
    const quint8 *states = store.state.data();
    const quint8 *texts = store.hasText.data();
    bool direct = true;
    double highest = -std::numeric_limits<double>::infinity();
    double lowest = std::numeric_limits<double>::infinity();
    double lowestWithoutText = std::numeric_limits<double>::infinity();
    // m_sorted first holds the unmasked cells in list order.
    if (store.irregular == 0 && !grouped) {
        // Every cell unmasked and with a value.
        m_sorted.resize(size_t(count));
        PlainBounds bounds;
        for (int i = 0; i < count; ++i) {
            m_sorted[size_t(i)] = i;
            bounds.add(values[i], uppers[i], texts[i] != 0);
        }
        direct = bounds.direct();
        highest = bounds.highest;
        lowest = bounds.lowest;
    }
    for (int i = int(m_sorted.size()); i < count; ++i) {
        if ((states[i] & 0x7f) == KwCellData::Masked) {
            masked.push_back(i);
            continue;
        }
        m_sorted.push_back(i);
        const double v = values[i];
        if (v != v) {
            direct = false;
            continue;
        }
        if (grouped)
            continue;
        if (uppers[i] != v)
            direct = false;
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
        if (!texts[i])
            lowestWithoutText = std::min(lowestWithoutText, v);
    }
    // A cell without text stops every later scan; that changes nothing only while no
    // value lies above it.
    if (!grouped && lowestWithoutText < highest)
        direct = false;

    const size_t unmasked = m_sorted.size();
    if (direct && unmasked > 32) {
        if (bucketSort(scratch, values, m_sorted, m_sortedValues, lowest, highest)) {
            valuesSorted = masked.empty();
        } else {
            // The unmasked cells in list order again, which a crowded two-level spread
            // may have overwritten.
            m_sorted.clear();
            for (int i = 0; i < count; ++i) {
                if ((states[i] & 0x7f) != KwCellData::Masked)
                    m_sorted.push_back(i);
            }
            std::vector<KeyedIndex> &items = scratch.items;
            items.resize(unmasked);
            for (size_t k = 0; k < unmasked; ++k) {
                const int index = m_sorted[unmasked - 1 - k];
                items[k] = {sortKey(values[index]), index};
            }
            radixSort(items);
            for (size_t k = 0; k < unmasked; ++k)
                m_sorted[k] = items[k].index;
        }
    } else {
        sortLiterally(m_sorted, grouped);
    }
    m_sorted.insert(m_sorted.end(), masked.begin(), masked.end());
    return valuesSorted ? m_sortedValues.data() : nullptr;
}

const std::vector<int> &KwStatColumn3::sortedIndices() const
{
    if (m_sortedIndicesPending) {
        // The same sort with the indices: the same values in the same places again. The
        // sorted order is derived data, which a column keeps even where it is const.
        KwStatColumn3 &self = const_cast<KwStatColumn3 &>(*this);
        self.buildSortedTotals(self.sortEntries());
    }
    return m_sorted;
}

void KwStatColumn3::sortLiterally(std::vector<int> &order, bool grouped) const
{
    std::vector<int> list;
    list.reserve(order.size());
    for (int index : order) {
        const KwCellDataMem &c = m_cells[size_t(index)];
        size_t at = 0;
        for (; at < list.size(); ++at) {
            const KwCellDataMem &e = m_cells[size_t(list[at])];
            if (grouped) {
                if (!(e.m_value < c.m_value))
                    break;
                continue;
            }
            const bool hasText = !e.m_raw.isEmpty() || (!m_keepsTexts && e.m_value != emptyValue);
            if (!hasText)
                break;
            const bool passes = c.m_value > e.m_value || c.m_upper > e.m_upper;
            if (!passes)
                break;
        }
        list.insert(list.begin() + long(at), index);
    }
    order.swap(list);
}

void KwStatColumn3::buildSortedTotals(const double *sortedValues)
{
    const KwColumnValues &store = values();
    m_totalsRising = true;
    m_unitFrequencies = true;
    if (store.irregular == 0) {
        // Every frequency 1: the running total after entry i is i + 1, and valueAt
        // reads the values directly; the totals are not kept.
        m_sortedTotals.clear();
        const double *values = store.value.data();
        if (sortedValues) {
            // The sort wrote them in place.
            Q_ASSERT(sortedValues == m_sortedValues.data() && m_sortedValues.size() == sortedSize());
        } else {
            m_sortedValues.resize(m_sorted.size());
            for (size_t i = 0; i < m_sorted.size(); ++i)
                m_sortedValues[i] = values[size_t(m_sorted[i])];
        }
        return;
    }
    m_sortedTotals.resize(m_sorted.size());
    m_sortedValues.resize(m_sorted.size());
    double total = 0.0;
    for (size_t i = 0; i < m_sorted.size(); ++i) {
        const size_t index = size_t(m_sorted[i]);
        const double f = store.frequency[index];
        if (!(f >= 0.0))
            m_totalsRising = false;
        if (f != 1.0)
            m_unitFrequencies = false;
        total = addFrequency(total, f);
        m_sortedTotals[i] = total;
        m_sortedValues[i] = store.value[index];
    }
}

double KwStatColumn3::valueAt(int k) const
{
    if (k < 0 || k > m_n || sortedSize() == 0)
        return emptyValue;
    // With every frequency 1 the running total after entry i is i + 1.
    if (m_unitFrequencies)
        return m_sortedValues[std::min(size_t(k), m_sortedValues.size() - 1)];
    const double key = k;
    size_t i = 0;
    if (m_totalsRising) {
        i = size_t(std::upper_bound(m_sortedTotals.begin(), m_sortedTotals.end(), key)
                   - m_sortedTotals.begin());
    } else {
        while (i < m_sortedTotals.size() && !(m_sortedTotals[i] > key))
            ++i;
    }
    if (i >= m_sortedValues.size())
        i = m_sortedValues.size() - 1;
    return m_sortedValues[i];
}

// ---------------------------------------------------------------- tables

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

// ---------------------------------------------------------------- order statistics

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

// ---------------------------------------------------------------- grouped data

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

// ---------------------------------------------------------------- classes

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

void appendClasses(KwCellTable &table, double start, double width, double max)
{
    double s = start;
    while (!(max < s) && int(table.size()) < maxClasses && std::isfinite(s)) {
        KwCellDataMem cell;
        cell.m_value = s;
        cell.m_upper = s + width;
        cell.m_frequency = 0.0;
        cell.updateRawText();
        cell.pos = int(table.size());
        table.push_back(cell);
        s += width;
    }
}

} // namespace

void KwStatColumn3::histogramClasses(int divisions, KwCellTable &table)
{
    computeStatistics();
    double c = divisions < 2 || m_range == 0.0 ? 1.0 : m_range / (divisions - 1);
    const double w = firstWidthNotBelow(c);
    table.clear();
    if (divisions < 1)
        return;
    double s = std::floor((m_min + w / 2.0) / w) * w - w / 2.0;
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
    double s = std::floor(m_min / width) * width - width / 2.0;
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
