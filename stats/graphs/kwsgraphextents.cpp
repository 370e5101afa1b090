#include "stats/graphs/kwsgraphextents.h"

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

void KwSGraphExtents::addCategory(const KwSGraphCategory &entry)
{
    for (KwSGraphCategory &c : categories) {
        if (c.sameAs(entry)) {
            c.total += entry.total;
            categoryMin = std::min(categoryMin, c.low);
            categoryMax = std::max(categoryMax, c.high);
            return;
        }
    }
    if (entry.low == emptyValue)
        return;
    categories.push_back(entry);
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
    for (const KwSGraphCategory &c : categories) {
        if (c.low == value)
            return int(std::trunc(std::max(-2147483648.0, std::min(2147483647.0, c.total))));
    }
    return -1;
}

int KwSGraphExtents::indexOfCategory(const KwSGraphCategory &entry) const
{
    for (size_t i = 0; i < categories.size(); ++i) {
        if (categories[i].sameAs(entry))
            return int(i);
    }
    return -1;
}

void KwSGraphExtents::sortCategoriesAscending()
{
    std::stable_sort(categories.begin(), categories.end(),
                     [](const KwSGraphCategory &a, const KwSGraphCategory &b) { return a.low < b.low; });
}

void KwSGraphExtents::sortCategoriesDescending()
{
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
