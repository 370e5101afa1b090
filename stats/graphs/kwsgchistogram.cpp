#include "stats/graphs/kwsgchistogram.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwhistogramrules.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>

using namespace KwHistogramRules;

namespace {

QPointF screen(KwPlane5 *plane, double x, double y)
{
    const KwVector s = plane->toScreen(x, y);
    return QPointF(s.x, s.y);
}

} // namespace

void drawHistogramBar(QPainter *painter, const QPointF corners[4], bool fill, const QBrush &brush,
                      const QPen &pen)
{
    if (fill) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
        painter->drawPolygon(corners, 4, Qt::OddEvenFill);
    } else {
        painter->setPen(pen);
        painter->drawPolyline(corners, 4);
    }
}

// ---------------------------------------------------------------- KwSGCHistogram

void KwSGCHistogram::findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents)
{
    xValues.clear();
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.Column[0];
    KwStatColumn3 &column = data->column(columnIndex);
    column.computeStatistics(statCells);
    e.xMin = column.m_min;
    e.xMax = column.m_max;
    e.valid = column.m_n > 0;
    const double n = column.m_n;
    std::vector<Bar> bars;
    const bool intervals = isIntervalData(column);
    if (intervals) {
        intervalBars(data, columnIndex, bars);
        classWidth = narrowestWidth(bars);
    } else {
        classWidth = groupClasses(column, unstackedWidth(column, columnIndex, o), o, statCells);
        e.xMin -= 1.5 * classWidth;
        e.xMax += 1.5 * classWidth;
        classBars(data, columnIndex, statCells, false, false, bars);
    }
    const double f = displayDivisor(o.Histogram_ShowFreq, n, classWidth);
    double highest = 0.0;
    for (const Bar &bar : bars) {
        xValues.push_back((bar.cell.m_value + bar.cell.m_upper) / 2.0);
        double h = bar.cell.m_frequency / f;
        if (intervals && o.Histogram_ShowFreq == 3)
            h *= classWidth / (bar.cell.m_upper - bar.cell.m_value);
        highest = std::max(highest, h);
    }
    e.yMax = highest;
    e.step = classWidth;
    extents->merge(e);
}

void KwSGCHistogram::drawPass(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                              bool fill)
{
    options.UseLabelBasedAxes = data->options().UseLabelBasedAxes;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!drawable(set) || !painter || !plane)
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.Column[0];
    KwStatColumn3 &column = data->column(columnIndex);
    const double f = displayDivisor(o.Histogram_ShowFreq, column.m_n, classWidth);
    const KwPen pen = set.pen();
    const QBrush fillBrush = set.fillBrush();
    const QBrush highlightBrush = set.pointBrush();
    std::vector<Bar> bars;
    const bool intervals = isIntervalData(column);
    if (intervals)
        intervalBars(data, columnIndex, bars);
    else
        classBars(data, columnIndex, statCells, true, false, bars);
    for (const Bar &bar : bars) {
        double h = bar.cell.m_frequency / f;
        if (intervals && o.Histogram_ShowFreq == 3)
            h *= classWidth / (bar.cell.m_upper - bar.cell.m_value);
        const double x0 = cellLow(bar.cell);
        const double x1 = cellHigh(bar.cell);
        const QPointF corners[4] = {screen(plane, x0, 0.0), screen(plane, x0, h), screen(plane, x1, h),
                                    screen(plane, x1, 0.0)};
        drawHistogramBar(painter, corners, fill, bar.highlighted ? highlightBrush : fillBrush, pen.pen());
    }
}

void KwSGCHistogram::drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                              KwSGraphExtents *, KwHitRegionSet *)
{
    drawPass(painter, dataSet, plane, data, true);
}

void KwSGCHistogram::drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                               KwSGraphExtents *, KwHitRegionSet *)
{
    drawPass(painter, dataSet, plane, data, false);
}

// ---------------------------------------------------------------- KwSGCHistogramStacked

void KwSGCHistogramStacked::findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents)
{
    xValues.clear();
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!drawable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.Column[0];
    KwStatColumn3 &column = data->column(columnIndex);
    column.computeStatistics(statCells);
    const int mode = o.Histogram_ShowFreq;
    const double scale = stackedScale(mode, column.m_n);
    std::vector<Bar> bars;
    if (isIntervalData(column)) {
        intervalBars(data, columnIndex, bars);
    } else {
        classWidth = groupClasses(column, stackedWidth(column, o), o, statCells);
        classBars(data, columnIndex, statCells, false, true, bars);
    }
    for (const Bar &bar : bars) {
        const double width = bar.cell.m_upper - bar.cell.m_value;
        const double s = mode == 3 ? (width != 0.0 ? 1.0 / width : 0.0) : scale;
        KwSGraphCategory c;
        c.low = bar.cell.m_value;
        c.high = bar.cell.m_upper;
        c.label = bar.cell.m_raw;
        c.total = bar.cell.m_frequency * s;
        extents->addCategory(c);
        xValues.push_back((bar.cell.m_value + bar.cell.m_upper) / 2.0);
    }
}

void KwSGCHistogramStacked::drawPass(QPainter *painter, int dataSet, KwPlane5 *plane,
                                     KwStatData3 *data, KwSGraphExtents *extents, bool fill)
{
    options.UseLabelBasedAxes = data->options().UseLabelBasedAxes;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!drawable(set) || !painter || !plane)
        return;
    const int mode = data->options().Histogram_ShowFreq;
    const int columnIndex = set.Column[0];
    KwStatColumn3 &column = data->column(columnIndex);
    const double scale = stackedScale(mode, column.m_n);
    const KwPen pen = set.pen();
    const QBrush fillBrush = set.fillBrush();
    const QBrush highlightBrush = set.pointBrush();
    std::vector<Bar> bars;
    if (isIntervalData(column))
        intervalBars(data, columnIndex, bars);
    else
        classBars(data, columnIndex, statCells, true, true, bars);
    for (const Bar &bar : bars) {
        KwSGraphCategory c;
        c.low = bar.cell.m_value;
        c.high = bar.cell.m_upper;
        findCategory(c, extents);
        const double width = bar.cell.m_upper - bar.cell.m_value;
        const double s = mode == 3 ? (width != 0.0 ? 1.0 / width : 0.0) : scale;
        const double base = categoryTotal(extents);
        const double top = base + bar.cell.m_frequency * s;
        const double x0 = cellLow(bar.cell);
        const double x1 = cellHigh(bar.cell);
        const QPointF corners[4] = {screen(plane, x0, base), screen(plane, x0, top), screen(plane, x1, top),
                                    screen(plane, x1, base)};
        drawHistogramBar(painter, corners, fill, bar.highlighted ? highlightBrush : fillBrush, pen.pen());
        addToCategoryTotal(bar.cell.m_frequency * s, extents);
    }
}

void KwSGCHistogramStacked::drawFill(QPainter *painter, int dataSet, KwPlane5 *plane,
                                     KwStatData3 *data, KwSGraphExtents *extents, KwHitRegionSet *)
{
    drawPass(painter, dataSet, plane, data, extents, true);
}

void KwSGCHistogramStacked::drawLines(QPainter *painter, int dataSet, KwPlane5 *plane,
                                      KwStatData3 *data, KwSGraphExtents *extents, KwHitRegionSet *)
{
    drawPass(painter, dataSet, plane, data, extents, false);
}
