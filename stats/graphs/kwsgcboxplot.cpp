/*
 * Draws a data set's box plot through one shared implementation, whose direction is fixed at
 * construction. For measuring, findExtents merges the column's minimum and maximum and the room
 * across the box into the graph's extents. For drawing, drawLines takes whisker ends and outlier
 * bounds from boxPlotFences, then paints the box, the outliers and the highlighted cells in that
 * order. Statistics come from the data object and nothing is kept between calls, but automatically
 * placed sets need extents that already hold their level and width.
 */
#include "stats/graphs/kwsgcboxplot.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

KwBoxPlotFences boxPlotFences(const KwStatData3 *data, int columnIndex, bool showOutliers, bool differentiate)
{
    const KwStatColumn3 &c = data->column(columnIndex);
    const KwColumnStatistics &s = data->statistics(columnIndex);
    KwBoxPlotFences f;
    if (showOutliers) {
        // The inner fences lie 1.5 interquartile ranges outside the box. With q1 = 10, q3 = 20 and
        // iqr = 10 they are -5 and 35, and the outer bounds below are -20 and 50 before they are
        // limited to the data's range.
        const double innerLow = s.q1 - 1.5 * s.iqr;
        const double innerHigh = s.q3 + 1.5 * s.iqr;
        // The search starts at the opposite ends of the range, so the first cell that qualifies
        // replaces the start value.
        double u = -emptyValue;
        double l = emptyValue;
        // A class of grouped data holds values from its lower to its upper bound: the
        // whisker may reach into it as far as the fence, up to the class's end.
        const bool grouped = c.isGroupedFrequency();
        const int rows = c.rowCount();
        for (int r = 0; r < rows; ++r) {
            const KwCellDataMem *cell = c.cellPointer(r);
            if (!cell || cell->m_value == emptyValue || data->cellState(r, columnIndex) == KwCellData::Masked)
                continue;
            const double v = cell->m_value;
            const double top = grouped && cell->isInterval() ? std::max(v, cell->m_upper) : v;
            // A class counts as soon as one of its ends is within the fence. With fences -5 and
            // 35, a class 30 to 40 takes the upper whisker to 35, and a class -10 to 0 takes the
            // lower one to -5. A single value has top equal to v, so there the whisker ends at a
            // real value and not at the fence.
            if (v <= innerHigh)
                u = std::max(u, std::min(top, innerHigh));
            if (top >= innerLow)
                l = std::min(l, std::max(v, innerLow));
        }
        f.setUpperWhisker(std::min(s.max, u));
        f.setLowerWhisker(std::max(s.min, l));
        f.setUpperExtreme(std::min(s.max, s.q3 + 3.0 * s.iqr));
        f.setLowerExtreme(std::max(s.min, s.q1 - 3.0 * s.iqr));
    } else {
        f.setUpperExtreme(s.max);
        f.setUpperWhisker(s.max);
        f.setLowerExtreme(s.min);
        f.setLowerWhisker(s.min);
    }
    // Must come after the branches above, because it overwrites their extremes. With the bounds at
    // the minimum and maximum, drawLines finds no value beyond them and draws each outlier as a
    // mild one.
    if (!differentiate) {
        f.setUpperExtreme(s.max);
        f.setLowerExtreme(s.min);
    }
    return f;
}

QPointF KwSGCBoxPlotFamily::at(const KwPlane5 *plane, double value, double level) const
{
    const KwVector s = m_horizontal ? plane->toScreen(value, level) : plane->toScreen(level, value);
    return QPointF(s.x, s.y);
}

void KwSGCBoxPlotFamily::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    KwSGraphExtents e;
    // An automatically placed set asks for no room here. A fixed one gets a full width above its
    // level although the box takes only half: level 2 and width 1 give a box from 1.5 to 2.5 and a
    // limit of 3.
    const double levelMax = set.autoBoxplot() ? 0.0 : set.boxplotLevel() + set.boxplotWidth();
    if (m_horizontal)
        e.setYMax(levelMax);
    else
        e.setXMax(levelMax);
    if (!measurable(set))
        return;
    const KwColumnStatistics &s = data->statistics(set.column(0));
    if (m_horizontal) {
        e.setXMin(s.min);
        e.setXMax(s.max);
    } else {
        e.setYMin(s.min);
        e.setYMax(s.max);
    }
    e.setValid(true);
    extents->merge(e);
}

void KwSGCBoxPlotFamily::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !painter || !plane)
        return;
    const KwOptionStat3 &o = data->options();
    const bool placed = set.autoBoxplot() && extents;
    const double level = placed ? extents->boxLevel(dataSet) : set.boxplotLevel();
    const double width = placed ? extents->boxWidth(dataSet) : set.boxplotWidth();
    // The box reaches half a width to each side of the level and the whisker caps a quarter: level
    // 2 and width 1 give 1.5 to 2.5 and 1.75 to 2.25.
    const double b0 = level - width / 2.0;
    const double b1 = level + width / 2.0;
    const double c0 = level - width / 4.0;
    const double c1 = level + width / 4.0;
    const int columnIndex = set.column(0);
    const KwStatColumn3 &column = data->column(columnIndex);
    const KwColumnStatistics &stats = data->statistics(columnIndex);
    const int rows = column.rowCount();
    // A column without a value draws nothing: its statistics are all 0.
    if (stats.n <= 0 && stats.valueCount <= 0)
        return;
    const KwPen penA = set.pen();
    KwPen penB = penA;
    penB.setPoints(penA.points() * 2.0);

    double low, middle, high;
    if (o.boxPlotStatType() == 1) {
        low = stats.mean - stats.populationSD;
        middle = stats.mean;
        high = stats.mean + stats.populationSD;
    } else {
        low = stats.q1;
        middle = stats.median;
        high = stats.q3;
    }
    double c = 0.0;
    // The half length of the median's confidence interval is 1.5 * iqr / sqrt(n), so iqr = 6 and n
    // = 9 give 3. The test is needed because a column with n = 0 gets this far when its valueCount
    // is positive. The root is rounded to float before the division.
    if (stats.n > 0)
        c = 1.5 * stats.iqr / double(float(std::sqrt(float(stats.n))));
    const KwBoxPlotFences f = boxPlotFences(data, columnIndex, o.boxPlotShowOutliers(),
                                            o.boxPlotDifferentiateOutliers());

    painter->setPen(penA.pen());
    painter->setBrush(set.fillBrush());
    // The corners run around the box; in another order the outline would cross itself.
    const QPointF box[4] = {at(plane, low, b0), at(plane, low, b1), at(plane, high, b1), at(plane, high, b0)};
    painter->drawPolygon(box, 4, Qt::OddEvenFill);
    painter->drawLine(at(plane, f.lowerWhisker(), c1), at(plane, f.lowerWhisker(), c0));
    painter->drawLine(at(plane, f.upperWhisker(), c1), at(plane, f.upperWhisker(), c0));
    painter->drawLine(at(plane, middle, b1), at(plane, middle, b0));
    painter->drawLine(at(plane, low, level), at(plane, f.lowerWhisker(), level));
    painter->drawLine(at(plane, high, level), at(plane, f.upperWhisker(), level));
    // Limited to statistic type 0, where middle is the median. In type 1 it is the mean, and this
    // interval would not belong to it.
    if (o.boxPlotShowConfidenceIntervalNZ() && o.boxPlotStatType() == 0) {
        painter->setPen(penB.pen());
        painter->drawLine(at(plane, middle + c, level), at(plane, middle - c, level));
        painter->setPen(penA.pen());
    }
    const double scale = o.drawingScale();
    if (o.boxPlotShowOutliers()) {
        for (int r = 0; r < rows; ++r) {
            const KwCellDataMem *cell = column.cellPointer(r);
            if (!cell || cell->m_value == emptyValue || data->cellState(r, columnIndex) == KwCellData::Masked)
                continue;
            const double v = cell->m_value;
            const QPointF s = at(plane, v, level);
            // A value on a whisker end gets no mark, and one exactly on an extreme bound still
            // counts as mild. With an upper whisker at 34 and an upper extreme at 50, 40 and 50
            // are drawn solid and 60 hollow.
            if ((v > f.upperWhisker() && v <= f.upperExtreme()) || (v >= f.lowerExtreme() && v < f.lowerWhisker()))
                set.drawPoint(painter, s, false, scale);
            else if (v > f.upperExtreme() || v < f.lowerExtreme())
                set.drawHollowPoint(painter, s, false, scale);
        }
    }
    // A separate pass, because click regions and highlighting do not depend on the outlier option.
    // Highlighted cells are painted over the plain outliers, and they show even between the
    // whiskers, where other values have no mark.
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue)
            continue;
        const double v = cell->m_value;
        const QPointF s = at(plane, v, level);
        addPointRegion(regions, s, set.pointSize(), dataSet, r);
        if (data->cellState(r, columnIndex) == KwCellData::Highlighted) {
            if (v > f.upperExtreme() || v < f.lowerExtreme())
                set.drawHollowPoint(painter, s, true, scale);
            else
                set.drawPoint(painter, s, true, scale);
        }
    }
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCBoxPlotH>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCBoxPlotV>();
