/*
 * Keeps the x and y range of a graph and the list of categories whose totals are summed up for it.
 * Entries with the same low and high share one category; folding then widens the range by the
 * summed totals and sets them back to zero. Lookups go through two caches built on demand, a map
 * by bounds and a table by row number, both tied to the size and storage address of the category
 * list. Code that reorders the list in place must drop both caches itself.
 */
#include "stats/graphs/kwsgraphextents.h"

#include "stats/data/kwstatcolumn3.h"

#include <algorithm>
#include <cmath>

void KwSGraphExtents::reset()
{
    *this = KwSGraphExtents();
}

// Takes in only the bounds and the step; the categories of other are not carried over.
void KwSGraphExtents::merge(const KwSGraphExtents &other)
{
    if (!other.m_valid)
        return;
    m_xMin = std::min(m_xMin, other.m_xMin);
    m_yMin = std::min(m_yMin, other.m_yMin);
    m_xMax = std::max(m_xMax, other.m_xMax);
    m_yMax = std::max(m_yMax, other.m_yMax);
    m_step = std::min(m_step, other.m_step);
    m_valid = true;
}

namespace {

// The row of a category made for a bar's row: low and high the same whole row number.
bool rowOf(const KwSGraphCategory &c, size_t &row)
{
    // The range is tested before the cast, since casting a negative or huge double to size_t is
    // undefined. 3.0 to 3.0 gives row 3, while 2.5 to 2.5 fails the floor test.
    if (!(c.low() == c.high() && c.low() >= 0.0 && c.low() < double(KwStatColumn3::maxRows) && c.low() == std::floor(c.low())))
        return false;
    row = size_t(c.low());
    return true;
}

} // namespace

void KwSGraphExtents::addCategory(const KwSGraphCategory &entry)
{
    size_t row = 0;
    const bool isRow = rowOf(entry, row);
    const int found = isRow ? indexOfRow(int(row)) : indexOfCategory(entry);
    if (found >= 0) {
        KwSGraphCategory &c = m_categories[size_t(found)];
        // A repeated entry adds to the total, so totals of 2 and 3 for the same bounds leave one
        // category with 5.
        c.setTotal(c.total() + entry.total());
        m_categoryMin = std::min(m_categoryMin, c.low());
        m_categoryMax = std::max(m_categoryMax, c.high());
        return;
    }
    if (entry.low() == emptyValue)
        return;
    const KwSGraphCategory *before = m_categories.data();
    // Must be worked out before push_back, which changes the size and may move the storage.
    const bool rowsValid = m_rowsIndexed && m_rowsCount == m_categories.size() && m_rowsData == before;
    m_categories.push_back(entry);
    // Without a reallocation the new entry is simply added to the index; otherwise the next lookup
    // rebuilds it. emplace keeps an existing key, so the first category with a given low stays the
    // one found.
    if (m_indexValid && m_categories.data() == m_indexedData) {
        m_index.emplace(std::make_pair(entry.low(), entry.high()), int(m_categories.size()) - 1);
        m_firstByLow.emplace(entry.low(), int(m_categories.size()) - 1);
        m_indexedCount = m_categories.size();
    } else {
        m_indexValid = false;
    }
    if (rowsValid && m_categories.data() == before) {
        if (isRow) {
            if (row >= m_byRow.size())
                m_byRow.resize(row + 1, -1);
            if (m_byRow[row] < 0)
                m_byRow[row] = int(m_categories.size()) - 1;
        }
        m_rowsCount = m_categories.size();
    } else {
        m_rowsIndexed = false;
    }
    m_categoryMin = std::min(m_categoryMin, entry.low());
    m_categoryMax = std::max(m_categoryMax, entry.high());
}

// Bounds only widen: categories 1 to 2 with total 5 and 2 to 3 with total 8 make x cover 1 to 3
// and y cover 0 to 8. An empty list changes nothing, not even the valid flag.
void KwSGraphExtents::foldCategoryTotals()
{
    double largestTotal = 0.0;
    double largestHigh = -emptyValue;
    double smallestLow = emptyValue;
    for (KwSGraphCategory &c : m_categories) {
        largestTotal = std::max(largestTotal, c.total());
        largestHigh = std::max(largestHigh, c.high());
        smallestLow = std::min(smallestLow, c.low());
        c.setTotal(0.0);
    }
    if (m_categories.empty())
        return;
    m_valid = true;
    m_xMax = std::max(m_xMax, largestHigh);
    m_xMin = std::min(m_xMin, smallestLow);
    m_yMax = std::max(m_yMax, largestTotal);
    m_yMin = std::min(m_yMin, 0.0);
}

void KwSGraphExtents::clearCategoryTotals()
{
    for (KwSGraphCategory &c : m_categories)
        c.setTotal(0.0);
}

int KwSGraphExtents::categoryTotalAt(double value) const
{
    const int i = indexOfLow(value);
    if (i < 0)
        return -1;
    const double total = m_categories[size_t(i)].total();
    // Clamped before the cast, as an out-of-range double has no defined int value; 7.9 gives 7 and
    // 3e9 gives 2147483647.
    return int(std::trunc(std::max(-2147483648.0, std::min(2147483647.0, total))));
}

void KwSGraphExtents::reindex() const
{
    if (m_indexValid && m_indexedCount == m_categories.size() && m_indexedData == m_categories.data())
        return;
    m_index.clear();
    m_firstByLow.clear();
    for (size_t i = 0; i < m_categories.size(); ++i) {
        m_index.emplace(std::make_pair(m_categories[i].low(), m_categories[i].high()), int(i));
        m_firstByLow.emplace(m_categories[i].low(), int(i));
    }
    m_indexedCount = m_categories.size();
    m_indexedData = m_categories.data();
    m_indexValid = true;
}

int KwSGraphExtents::indexOfRow(int row) const
{
    if (!m_rowsIndexed || m_rowsCount != m_categories.size() || m_rowsData != m_categories.data()) {
        m_byRow.clear();
        // Rows 2 and 4 give the table -1, -1, 0, -1, 1, so row 4 finds category 1.
        for (size_t i = 0; i < m_categories.size(); ++i) {
            size_t r = 0;
            if (!rowOf(m_categories[i], r))
                continue;
            if (r >= m_byRow.size())
                m_byRow.resize(r + 1, -1);
            if (m_byRow[r] < 0)
                m_byRow[r] = int(i);
        }
        m_rowsIndexed = true;
        m_rowsCount = m_categories.size();
        m_rowsData = m_categories.data();
    }
    return row >= 0 && size_t(row) < m_byRow.size() ? m_byRow[size_t(row)] : -1;
}

int KwSGraphExtents::indexOfCategory(const KwSGraphCategory &entry) const
{
    reindex();
    const auto it = m_index.find(std::make_pair(entry.low(), entry.high()));
    return it == m_index.end() ? -1 : it->second;
}

int KwSGraphExtents::indexOfLow(double value) const
{
    reindex();
    const auto it = m_firstByLow.find(value);
    return it == m_firstByLow.end() ? -1 : it->second;
}

void KwSGraphExtents::sortCategoriesAscending()
{
    // Sorting changes neither size nor address, so the caches would still look current but point
    // to wrong positions. The stable sort keeps categories of equal low in their order.
    m_indexValid = false;
    m_rowsIndexed = false;
    std::stable_sort(m_categories.begin(), m_categories.end(),
                     [](const KwSGraphCategory &a, const KwSGraphCategory &b) { return a.low() < b.low(); });
}

void KwSGraphExtents::sortCategoriesDescending()
{
    m_indexValid = false;
    m_rowsIndexed = false;
    std::stable_sort(m_categories.begin(), m_categories.end(),
                     [](const KwSGraphCategory &a, const KwSGraphCategory &b) { return a.low() > b.low(); });
}

// Belongs after the last merge or fold, because a bound set to 0 here then counts as a real one.
void KwSGraphExtents::zeroUnsetBounds()
{
    if (m_xMin == emptyValue)
        m_xMin = 0.0;
    if (m_yMin == emptyValue)
        m_yMin = 0.0;
    if (m_xMax == -emptyValue)
        m_xMax = 0.0;
    if (m_yMax == -emptyValue)
        m_yMax = 0.0;
}
