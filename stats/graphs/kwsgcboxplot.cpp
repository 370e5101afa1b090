#include "stats/graphs/kwsgcboxplot.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

KwBoxPlotFences boxPlotFences(KwStatData3 *data, int columnIndex, bool showOutliers, bool differentiate)
{
    KwStatColumn3 &c = data->column(columnIndex);
    KwBoxPlotFences f;
    if (showOutliers) {
        const double innerLow = c.m_q1 - 1.5 * c.m_iqr;
        const double innerHigh = c.m_q3 + 1.5 * c.m_iqr;
        double u = -emptyValue;
        double l = emptyValue;
        const int rows = c.rowCount();
        for (int r = 0; r < rows; ++r) {
            const KwCellDataMem *cell = c.cellPointer(r);
            if (!cell || cell->m_value == emptyValue || data->cellState(r, columnIndex) == KwCellData::Masked)
                continue;
            const double v = cell->m_value;
            if (v <= innerHigh)
                u = std::max(u, v);
            if (v >= innerLow)
                l = std::min(l, v);
        }
        f.upperWhisker = std::min(c.m_max, u);
        f.lowerWhisker = std::max(c.m_min, l);
        f.upperExtreme = std::min(c.m_max, c.m_q3 + 3.0 * c.m_iqr);
        f.lowerExtreme = std::max(c.m_min, c.m_q1 - 3.0 * c.m_iqr);
    } else {
        f.upperWhisker = f.upperExtreme = c.m_max;
        f.lowerWhisker = f.lowerExtreme = c.m_min;
    }
    if (!differentiate) {
        f.upperExtreme = c.m_max;
        f.lowerExtreme = c.m_min;
    }
    return f;
}

QPointF KwSGCBoxPlotFamily::at(KwPlane5 *plane, double value, double level) const
{
    const KwVector s = m_horizontal ? plane->toScreen(value, level) : plane->toScreen(level, value);
    return QPointF(s.x, s.y);
}

void KwSGCBoxPlotFamily::findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    KwSGraphExtents e;
    double &levelMax = m_horizontal ? e.yMax : e.xMax;
    levelMax = set.AutoBoxplot ? 0.0 : set.BoxplotLevel + set.BoxplotWidth;
    if (!measurable(set))
        return;
    KwStatColumn3 &column = data->column(set.Column[0]);
    if (m_horizontal)
        column.computeStatisticsWithoutMode(statCells);
    else
        column.computeStatistics(statCells);
    if (m_horizontal) {
        e.xMin = column.m_min;
        e.xMax = column.m_max;
    } else {
        e.yMin = column.m_min;
        e.yMax = column.m_max;
    }
    e.valid = true;
    extents->merge(e);
}

void KwSGCBoxPlotFamily::drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                                   KwSGraphExtents *, KwHitRegionSet *regions)
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!drawable(set) || !painter || !plane)
        return;
    const KwOptionStat3 &o = data->options();
    const double level = set.AutoBoxplot ? set.autoBoxLevel : set.BoxplotLevel;
    const double width = set.AutoBoxplot ? set.autoBoxWidth : set.BoxplotWidth;
    const double b0 = level - width / 2.0;
    const double b1 = level + width / 2.0;
    const double c0 = level - width / 4.0;
    const double c1 = level + width / 4.0;
    const int columnIndex = set.Column[0];
    KwStatColumn3 &column = data->column(columnIndex);
    const int rows = column.rowCount();
    // A column without a value draws nothing: its statistics are all 0.
    if (column.m_n <= 0 && column.m_valueCount <= 0)
        return;
    const KwPen penA = set.pen();
    KwPen penB = penA;
    penB.setPoints(penA.points() * 2.0);

    double low, middle, high;
    if (o.BoxPlot_StatType == 1) {
        low = column.m_mean - column.m_populationSD;
        middle = column.m_mean;
        high = column.m_mean + column.m_populationSD;
    } else {
        low = column.m_q1;
        middle = column.m_median;
        high = column.m_q3;
    }
    double c = 0.0;
    if (column.m_n > 0)
        c = 1.5 * column.m_iqr / double(float(std::sqrt(float(column.m_n))));
    const KwBoxPlotFences f = boxPlotFences(data, columnIndex, o.BoxPlot_ShowOutliers,
                                            o.BoxPlot_DifferentiateOutliers);

    painter->setPen(penA.pen());
    painter->setBrush(set.fillBrush());
    const QPointF box[4] = {at(plane, low, b0), at(plane, low, b1), at(plane, high, b1), at(plane, high, b0)};
    painter->drawPolygon(box, 4, Qt::OddEvenFill);
    painter->drawLine(at(plane, f.lowerWhisker, c1), at(plane, f.lowerWhisker, c0));
    painter->drawLine(at(plane, f.upperWhisker, c1), at(plane, f.upperWhisker, c0));
    painter->drawLine(at(plane, middle, b1), at(plane, middle, b0));
    painter->drawLine(at(plane, low, level), at(plane, f.lowerWhisker, level));
    painter->drawLine(at(plane, high, level), at(plane, f.upperWhisker, level));
    if (o.BoxPlot_ShowConfidenceIntervalNZ && o.BoxPlot_StatType == 0) {
        painter->setPen(penB.pen());
        painter->drawLine(at(plane, middle + c, level), at(plane, middle - c, level));
        painter->setPen(penA.pen());
    }
    const double scale = o.drawingScale;
    if (o.BoxPlot_ShowOutliers) {
        for (int r = 0; r < rows; ++r) {
            const KwCellDataMem *cell = column.cellPointer(r);
            if (!cell || cell->m_value == emptyValue || data->cellState(r, columnIndex) == KwCellData::Masked)
                continue;
            const double v = cell->m_value;
            const QPointF s = at(plane, v, level);
            if ((v > f.upperWhisker && v <= f.upperExtreme) || (v >= f.lowerExtreme && v < f.lowerWhisker))
                set.drawPoint(painter, s, false, scale);
            else if (v > f.upperExtreme || v < f.lowerExtreme)
                set.drawHollowPoint(painter, s, false, scale);
        }
    }
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue)
            continue;
        const double v = cell->m_value;
        const QPointF s = at(plane, v, level);
        addPointRegion(regions, s, set.PointSize, dataSet, r);
        if (data->cellState(r, columnIndex) == KwCellData::Highlighted) {
            if (v > f.upperExtreme || v < f.lowerExtreme)
                set.drawHollowPoint(painter, s, true, scale);
            else
                set.drawPoint(painter, s, true, scale);
        }
    }
}
