#include "stats/graphs/kwsgcscattergraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/numerics/kwstattwocolumndata.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The last row of the column that holds a value, -1 for none.
int lastValuedRow(const KwStatColumn3 &column)
{
    for (int i = column.cellCount() - 1; i >= 0; --i) {
        const KwCellDataMem &cell = column.cellAtIndex(i);
        if (cell.m_value != emptyValue)
            return cell.pos;
    }
    return -1;
}

struct Range
{
    double low, high;
};

// What the axis's grid covers of its plotted range.
Range gridRange(const KwAxis5 &axis)
{
    return {std::max(axis.alignedMinimum(), axis.graphMinimum()), std::min(axis.alignedMaximum(), axis.graphMaximum())};
}

} // namespace

void KwSGCScatterGraph::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwStatColumn3 &x = data->column(set.column(0));
    const KwStatColumn3 &y = data->column(set.column(1));
    const KwColumnStatistics &xs = data->statistics(set.column(0));
    const KwColumnStatistics &ys = data->statistics(set.column(1));
    preparedSet(dataSet, data, KwStatGraph::Scatter);
    KwSGraphExtents e;
    e.setXMin(xs.min);
    e.setXMax(xs.max);
    e.setYMin(ys.min);
    e.setYMax(ys.max);
    if (set.column(0) == KwStatData3::rowNumberColumn)
        e.setXMax(lastValuedRow(y) + 1);
    if (set.column(1) == KwStatData3::rowNumberColumn)
        e.setYMax(lastValuedRow(x) + 1);
    e.setValid(xs.n > 0 && ys.n > 0);
    extents->merge(e);
}

void KwSGCScatterGraph::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                  KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawBuiltLines(painter, dataSet, plane, data, extents, regions, drawing);
}

bool KwSGCScatterGraph::buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *,
                                   KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    const KwStatTwoColumnData *fit = measuredSet() ? measuredSet()->fit().get() : nullptr;
    if (!drawable(set) || !plane || !fit)
        return true;
    const int xc = set.column(0);
    const int yc = set.column(1);
    const KwStatColumn3 &x = data->column(xc);
    list.copyPoints();
    list.clipLines();

    const int rows = x.rowCount();
    const QPen penA = set.pen().pen();
    const QPen penD = set.dottedPen().pen();
    // Data no model fits (a zero x for the reciprocal, no positive values for the power
    // fit, too few points) get neither a fitted line nor residuals.
    const bool fitted = fit->lastResult().isFitted();
    if (fitted && set.showLine() && plane->xAxis() && plane->yAxis()) {
        // Across the grid: the plotted range reaches on into the room kept for the axes'
        // arrows, where the line would run past the grid's edges to the arrow's tip.
        const Range xs = gridRange(*plane->xAxis()), ys = gridRange(*plane->yAxis());
        const double x0 = xs.low, x1 = xs.high;
        const double step = (x1 - x0) / 200.0;
        const double first = x0 == 0.0 ? 0.0001 : x0;
        const double slack = (ys.high - ys.low) * 1e-9;
        std::vector<QPointF> curve;
        curve.reserve(201);
        // The last sample on the grid's edge, so the line reaches it.
        for (int i = 0; i <= 200; ++i) {
            const double sx = i == 200 ? x1 : first + i * step;
            const double fy = fit->predictValue(sx, set.regressionModel());
            if (fy == emptyValue || !std::isfinite(fy) || fy < ys.low - slack || fy > ys.high + slack)
                continue;
            const KwVector s = plane->toScreen(sx, fy);
            curve.emplace_back(s.x, s.y);
        }
        if (curve.size() > 1)
            list.polyline(curve, penA);
    }
    const KwStatColumn3 &y = data->column(yc);
    const double gridYLow = plane->yAxis() ? gridRange(*plane->yAxis()).low : -std::numeric_limits<double>::max();
    const double gridYHigh = plane->yAxis() ? gridRange(*plane->yAxis()).high : std::numeric_limits<double>::max();
    struct Point
    {
        int row;
        double x, y;
        QPointF screen;
    };
    std::vector<Point> points;
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *xcell = x.cellPointer(r);
        const KwCellDataMem *ycell = y.cellPointer(r);
        if (!xcell || !ycell || xcell->m_value == emptyValue || ycell->m_value == emptyValue
            || data->cellState(r, xc) == KwCellData::Masked || data->cellState(r, yc) == KwCellData::Masked)
            continue;
        const KwVector s = plane->toScreen(xcell->m_value, ycell->m_value);
        points.push_back({r, xcell->m_value, ycell->m_value, QPointF(s.x, s.y)});
    }
    if (data->options().scatterGraphJoinDots() && points.size() > 1) {
        for (size_t i = 1; i < points.size(); ++i)
            list.line(points[i].screen, points[i - 1].screen, penA);
    }
    for (const Point &p : points) {
        if (fitted && set.showResiduals()) {
            // Outside the model's domain (x at or below 0 for the logarithm) there is
            // no fitted value to measure from.
            const double f = fit->predictValue(p.x, set.regressionModel());
            if (f != emptyValue && std::isfinite(f)) {
                // A fitted value beyond the grid: the segment is cut at the grid's edge,
                // as the line is.
                const KwVector s = plane->toScreen(p.x, std::clamp(f, gridYLow, gridYHigh));
                list.line(QPointF(s.x, s.y), p.screen, penD);
            }
        }
        addPointRegion(regions, p.screen, set.pointSize(), dataSet, p.row);
        const bool highlighted = data->cellState(p.row, xc) == KwCellData::Highlighted
                || data->cellState(p.row, yc) == KwCellData::Highlighted;
        list.point(p.screen, highlighted);
    }
    return true;
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCScatterGraph>();
