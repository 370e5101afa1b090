#include "stats/graphs/kwsgraphextents.h"

#include "stats/data/kwstatcolumn3.h"

#include <algorithm>
#include <cmath>

void KwSGraphExtents::reset()
{
    *this = KwSGraphExtents();
}

void KwSGraphExtents::merge(const KwSGraphExtents &other)
{
    if (!other.valid)
        return;
    xMin = std::min(xMin, other.xMin);
    yMin = std::min(yMin, other.yMin);
    xMax = std::max(xMax, other.xMax);
    yMax = std::max(yMax, other.yMax);
    step = std::min(step, other.step);
    valid = true;
}

namespace {

// The row of a category made for a bar's row: low and high the same whole row number.
bool rowOf(const KwSGraphCategory &c, size_t &row)
{
    if (!(c.low == c.high && c.low >= 0.0 && c.low < double(KwStatColumn3::maxRows) && c.low == std::floor(c.low)))
        return false;
    row = size_t(c.low);
    return true;
}

} // namespace

void KwSGraphExtents::addCategory(const KwSGraphCategory &entry)
{
    size_t row = 0;
    const bool isRow = rowOf(entry, row);
    const int found = isRow ? indexOfRow(int(row)) : indexOfCategory(entry);
    if (found >= 0) {
        KwSGraphCategory &c = categories[size_t(found)];
        c.total += entry.total;
        categoryMin = std::min(categoryMin, c.low);
        categoryMax = std::max(categoryMax, c.high);
        return;
    }
    if (entry.low == emptyValue)
        return;
    const KwSGraphCategory *before = categories.data();
    const bool rowsValid = m_rowsIndexed && m_rowsCount == categories.size() && m_rowsData == before;
    categories.push_back(entry);
    if (m_indexValid && categories.data() == m_indexedData) {
        m_index.emplace(std::make_pair(entry.low, entry.high), int(categories.size()) - 1);
        m_firstByLow.emplace(entry.low, int(categories.size()) - 1);
        m_indexedCount = categories.size();
    } else {
        m_indexValid = false;
    }
    if (rowsValid && categories.data() == before) {
        if (isRow) {
            if (row >= m_byRow.size())
                m_byRow.resize(row + 1, -1);
            if (m_byRow[row] < 0)
                m_byRow[row] = int(categories.size()) - 1;
        }
        m_rowsCount = categories.size();
    } else {
        m_rowsIndexed = false;
    }
    categoryMin = std::min(categoryMin, entry.low);
    categoryMax = std::max(categoryMax, entry.high);
}

void KwSGraphExtents::foldCategoryTotals()
{
    double largestTotal = 0.0;
    double largestHigh = -emptyValue;
    double smallestLow = emptyValue;
    for (KwSGraphCategory &c : categories) {
        largestTotal = std::max(largestTotal, c.total);
        largestHigh = std::max(largestHigh, c.high);
        smallestLow = std::min(smallestLow, c.low);
        c.total = 0.0;
    }
    if (categories.empty())
        return;
    valid = true;
    xMax = std::max(xMax, largestHigh);
    xMin = std::min(xMin, smallestLow);
    yMax = std::max(yMax, largestTotal);
    yMin = std::min(yMin, 0.0);
}

void KwSGraphExtents::clearCategoryTotals()
{
    for (KwSGraphCategory &c : categories)
        c.total = 0.0;
}

int KwSGraphExtents::categoryTotalAt(double value) const
{
    const int i = indexOfLow(value);
    if (i < 0)
        return -1;
    const double total = categories[size_t(i)].total;
    return int(std::trunc(std::max(-2147483648.0, std::min(2147483647.0, total))));
}

void KwSGraphExtents::reindex() const
{
    if (m_indexValid && m_indexedCount == categories.size() && m_indexedData == categories.data())
        return;
    m_index.clear();
    m_firstByLow.clear();
    for (size_t i = 0; i < categories.size(); ++i) {
        m_index.emplace(std::make_pair(categories[i].low, categories[i].high), int(i));
        m_firstByLow.emplace(categories[i].low, int(i));
    }
    m_indexedCount = categories.size();
    m_indexedData = categories.data();
    m_indexValid = true;
}

int KwSGraphExtents::indexOfRow(int row) const
{
    if (!m_rowsIndexed || m_rowsCount != categories.size() || m_rowsData != categories.data()) {
        m_byRow.clear();
        for (size_t i = 0; i < categories.size(); ++i) {
            size_t r = 0;
            if (!rowOf(categories[i], r))
                continue;
            if (r >= m_byRow.size())
                m_byRow.resize(r + 1, -1);
            if (m_byRow[r] < 0)
                m_byRow[r] = int(i);
        }
        m_rowsIndexed = true;
        m_rowsCount = categories.size();
        m_rowsData = categories.data();
    }
    return row >= 0 && size_t(row) < m_byRow.size() ? m_byRow[size_t(row)] : -1;
}

int KwSGraphExtents::indexOfCategory(const KwSGraphCategory &entry) const
{
    reindex();
    const auto it = m_index.find(std::make_pair(entry.low, entry.high));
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
    m_indexValid = false;
    m_rowsIndexed = false;
    std::stable_sort(categories.begin(), categories.end(),
                     [](const KwSGraphCategory &a, const KwSGraphCategory &b) { return a.low < b.low; });
}

void KwSGraphExtents::sortCategoriesDescending()
{
    m_indexValid = false;
    m_rowsIndexed = false;
    std::stable_sort(categories.begin(), categories.end(),
                     [](const KwSGraphCategory &a, const KwSGraphCategory &b) { return a.low > b.low; });
}

void KwSGraphExtents::zeroUnsetBounds()
{
    if (xMin == emptyValue)
        xMin = 0.0;
    if (yMin == emptyValue)
        yMin = 0.0;
    if (xMax == -emptyValue)
        xMax = 0.0;
    if (yMax == -emptyValue)
        yMax = 0.0;
}
