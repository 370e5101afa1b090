#pragma once

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QString>

#include <unordered_map>
#include <vector>

// One category of a statistics drawing: a bar's row, a class, a dot pile. During a pass
// total is the running height stacked in it.
struct KwSGraphCategory
{
    double low = emptyValue;
    double high = emptyValue;
    QString label;
    double total = 0.0;
    bool flag = true;

    // Exact comparison: categories are found again by the numbers that made them.
    bool sameAs(const KwSGraphCategory &other) const { return low == other.low && high == other.high; }
};

// The value ranges and shared categories of one statistics drawing. Unset bounds hold the
// empty value (minima) or its negative (maxima).
struct KwSGraphExtents
{
    double xMin = emptyValue;
    double xMax = -emptyValue;
    double yMin = emptyValue;
    double yMax = -emptyValue;
    bool valid = false;
    double step = 100000000.0; // the smallest class width of the graph
    std::vector<KwSGraphCategory> categories;
    double categoryMin = emptyValue;
    double categoryMax = -emptyValue;
    // Where the measurement placed each data set's automatic box plot: the level of its
    // middle and its width on the level axis.
    static constexpr int dataSetCount = 24;
    double boxLevel[dataSetCount] = {};
    double boxWidth[dataSetCount] = {};

    void reset();
    // Widens this record by a valid other one (categories are not merged).
    void merge(const KwSGraphExtents &other);
    // A category equal to one held adds its total there; a new one is appended unless its
    // low is the empty value.
    void addCategory(const KwSGraphCategory &entry);
    // Turns the categories into ranges: x from the lowest low to the highest high, y from
    // 0 to the largest total; every total becomes 0.
    void foldCategoryTotals();
    void clearCategoryTotals();
    // The truncated total of the first category whose low is value; -1 when none.
    int categoryTotalAt(double value) const;
    int indexOfCategory(const KwSGraphCategory &entry) const;
    // indexOfCategory of the category of a bar's row (low and high the row).
    int indexOfRow(int row) const;
    void sortCategoriesAscending();
    void sortCategoriesDescending();
    void zeroUnsetBounds();

private:
    // Where each category stands in the list, by its bounds, so that thousands of rows find
    // their category without a walk; rebuilt when the list changed under it.
    struct BoundsHash
    {
        size_t operator()(const std::pair<double, double> &b) const
        {
            return std::hash<double>()(b.first) * 31u + std::hash<double>()(b.second);
        }
    };
    void reindex() const;
    mutable std::unordered_map<std::pair<double, double>, int, BoundsHash> m_index;
    mutable std::unordered_map<double, int> m_firstByLow;
    mutable size_t m_indexedCount = size_t(-1);
    mutable const KwSGraphCategory *m_indexedData = nullptr;
    mutable bool m_indexValid = false;
    // By row, the first category whose low and high are the row, for the categories as
    // they were counted and placed.
    mutable std::vector<int> m_byRow;
    mutable bool m_rowsIndexed = false;
    mutable size_t m_rowsCount = 0;
    mutable const KwSGraphCategory *m_rowsData = nullptr;

public:
    // The first category whose low is value, -1 when none.
    int indexOfLow(double value) const;
};
