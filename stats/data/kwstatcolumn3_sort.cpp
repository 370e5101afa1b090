// The sorted order of a column: the stable radix sort and the bucket sort of its values
// (one level or two), the one-by-one insertion of the stored format where those would
// place a cell differently, and the running totals that order positions are found by.
#include "stats/data/kwstatcolumn3.h"

#include "stats/data/kwstatcolumn3_sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace KwColumnSort;

namespace {

// Order-preserving unsigned key of a double; -0 sorts as 0.
quint64 sortKey(double v)
{
    if (v == 0.0)
        v = 0.0;
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
}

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

} // namespace

namespace KwColumnSort {

SortScratch &sortScratch()
{
    thread_local SortScratch scratch;
    return scratch;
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

bool BucketSort::finishTwoLevel(RunTally *runs)
{
    return m_gatheredIndices ? finishTwoLevelWith<true>(runs) : finishTwoLevelWith<false>(runs);
}

} // namespace KwColumnSort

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
