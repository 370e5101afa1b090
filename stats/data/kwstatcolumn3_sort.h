#pragma once

// What the sort of a column shares with the statistics that run beside it: the sums
// share their passes over a plain column with the counting and gathering of the bucket
// sort, and the mode is tallied from the runs of the sorted values as the sort writes
// them. Only kwstatcolumn3_sort.cpp and kwstatcolumn3_statistics.cpp include it.
#include "stats/data/kwstatcolumn3.h"

#include <QtCore/QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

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

namespace KwColumnSort {

struct KeyedIndex
{
    quint64 key;
    int index;
};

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

// The calling thread's buffers.
SortScratch &sortScratch();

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
    bool finishTwoLevel(RunTally *runs = nullptr);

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

} // namespace KwColumnSort
