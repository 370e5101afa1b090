#pragma once

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QString>

#include <unordered_map>
#include <vector>

// One category of a statistics drawing: a bar's row, a class, a dot pile. During a pass
// total is the running height stacked in it.
class KwSGraphCategory
{
public:
    double low() const { return m_low; }
    void setLow(double value) { m_low = value; }
    double high() const { return m_high; }
    void setHigh(double value) { m_high = value; }
    const QString &label() const { return m_label; }
    void setLabel(const QString &value) { m_label = value; }
    double total() const { return m_total; }
    void setTotal(double value) { m_total = value; }
    bool flag() const { return m_flag; }
    void setFlag(bool value) { m_flag = value; }

    // Exact comparison: categories are found again by the numbers that made them.
    bool sameAs(const KwSGraphCategory &other) const { return m_low == other.m_low && m_high == other.m_high; }

private:
    double m_low = emptyValue;
    double m_high = emptyValue;
    QString m_label;
    double m_total = 0.0;
    bool m_flag = true;
};

// The value ranges and shared categories of one statistics drawing. Unset bounds hold the
// empty value (minima) or its negative (maxima).
class KwSGraphExtents
{
public:
    double xMin() const { return m_xMin; }
    void setXMin(double value) { m_xMin = value; }
    double xMax() const { return m_xMax; }
    void setXMax(double value) { m_xMax = value; }
    double yMin() const { return m_yMin; }
    void setYMin(double value) { m_yMin = value; }
    double yMax() const { return m_yMax; }
    void setYMax(double value) { m_yMax = value; }
    bool isValid() const { return m_valid; }
    void setValid(bool value) { m_valid = value; }
    // The smallest class width of the graph.
    double step() const { return m_step; }
    void setStep(double value) { m_step = value; }
    const std::vector<KwSGraphCategory> &categories() const { return m_categories; }
    // A measurement stacks its totals into the categories in place.
    std::vector<KwSGraphCategory> &categories() { return m_categories; }
    void setCategories(std::vector<KwSGraphCategory> value) { m_categories = std::move(value); }
    double categoryMin() const { return m_categoryMin; }
    void setCategoryMin(double value) { m_categoryMin = value; }
    double categoryMax() const { return m_categoryMax; }
    void setCategoryMax(double value) { m_categoryMax = value; }
    // Where the measurement placed each data set's automatic box plot: the level of its
    // middle and its width on the level axis.
    static constexpr int dataSetCount = 24;
    double boxLevel(int i) const { return m_boxLevels[i]; }
    void setBoxLevel(int i, double value) { m_boxLevels[i] = value; }
    double boxWidth(int i) const { return m_boxWidths[i]; }
    void setBoxWidth(int i, double value) { m_boxWidths[i] = value; }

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

private:
    double m_xMin = emptyValue;
    double m_xMax = -emptyValue;
    double m_yMin = emptyValue;
    double m_yMax = -emptyValue;
    bool m_valid = false;
    double m_step = 100000000.0;
    std::vector<KwSGraphCategory> m_categories;
    double m_categoryMin = emptyValue;
    double m_categoryMax = -emptyValue;
    double m_boxLevels[dataSetCount]{};
    double m_boxWidths[dataSetCount]{};
};
