#include "stats/graphs/kwsgcbargraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <vector>

namespace {

bool rowDrawn(KwStatData3 *data, int column, const KwCellDataMem *cell, int row)
{
    return cell && cell->m_value != emptyValue && data->cellState(row, column) != KwCellData::Masked;
}

double rowLength(const KwCellDataMem &cell, bool frequencyColumn)
{
    return frequencyColumn ? cell.m_frequency : cell.m_value;
}

KwSGraphCategory rowCategory(int row, double total)
{
    KwSGraphCategory c;
    c.low = row;
    c.high = row;
    c.label = numberToText(row, 8);
    c.total = total;
    return c;
}

} // namespace

void KwSGCBarFamily::findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!measurable(set))
        return;
    KwStatColumn3 &column = data->column(set.Column[0]);
    const int n = column.rowCount();
    column.computeStatistics(statCells);
    const bool frequencies = column.dataType() == KwStatColumn3::Frequency;
    if (!m_stacked) {
        double largest = 0.0;
        for (int r = 0; r < n; ++r) {
            if (const KwCellDataMem *cell = column.cellPointer(r))
                largest = std::max(largest, cell->m_frequency);
        }
        double &valueMax = m_horizontal ? extents->xMax : extents->yMax;
        valueMax = std::max(valueMax, frequencies ? largest : column.m_max);
    }
    bool added = false;
    for (int r = n - 1; r >= 0; --r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!rowDrawn(data, set.Column[0], cell, r))
            continue;
        extents->addCategory(rowCategory(r, m_stacked ? rowLength(*cell, frequencies) : 0.0));
        added = true;
    }
    if (added) {
        extents->step += 1.0;
        seriesNumber = int(extents->step);
    }
}

double KwSGCBarFamily::placeBar(int row, const KwOptionStat3 &options, KwSGraphExtents *extents)
{
    findCategory(rowCategory(row, 0.0), extents);
    const double m = options.BarCol_DeleteGap ? 0.5 : options.BarCol_WidthRatio;
    if (m_stacked) {
        barLow = categoryIndex + 0.5 - m;
        barHigh = barLow + 2.0 * m;
        return categoryTotal(extents);
    }
    const double u = extents->step > 0.0 ? 2.0 * m / extents->step : 2.0 * m;
    barLow = categoryIndex + 0.5 - m + (seriesNumber - 1) * u;
    barHigh = barLow + u;
    return 0.0;
}

void KwSGCBarFamily::corners(KwPlane5 *plane, double base, double length, QPointF out[4]) const
{
    const double top = base + length;
    KwVector world[4];
    if (m_horizontal) {
        world[0] = KwVector(base, barLow);
        world[1] = KwVector(top, barLow);
        world[2] = KwVector(top, barHigh);
        world[3] = KwVector(base, barHigh);
    } else {
        world[0] = KwVector(barLow, base);
        world[1] = KwVector(barLow, top);
        world[2] = KwVector(barHigh, top);
        world[3] = KwVector(barHigh, base);
    }
    for (int i = 0; i < 4; ++i) {
        const KwVector s = plane->toScreen(world[i]);
        out[i] = QPointF(s.x, s.y);
    }
}

void KwSGCBarFamily::drawPass(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                              KwSGraphExtents *extents, KwHitRegionSet *regions, bool fill)
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!drawable(set) || !painter || !plane)
        return;
    KwStatColumn3 &column = data->column(set.Column[0]);
    const bool frequencies = column.dataType() == KwStatColumn3::Frequency;
    const int n = column.rowCount();
    const KwOptionStat3 &o = data->options();
    const QBrush brushes[2] = {set.fillBrush(), set.pointBrush()};
    const QPen pens[2] = {set.pen().pen(), set.pointPen().pen()};
    // The bars go out in row order; the pen or brush is set only where the highlight
    // changes, and a run of fills with one brush goes out as one list of rectangles.
    std::vector<QRectF> run;
    int runLook = -1;
    const auto flushRun = [&]() {
        if (!run.empty())
            painter->drawRects(run.data(), int(run.size()));
        run.clear();
    };
    int look = -1;
    for (int r = 0; r < n; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!rowDrawn(data, set.Column[0], cell, r))
            continue;
        const double length = rowLength(*cell, frequencies);
        const double base = placeBar(r, o, extents);
        QPointF p[4];
        corners(plane, base, length, p);
        const int rowLook = data->cellState(r, set.Column[0]) == KwCellData::Highlighted ? 1 : 0;
        if (fill) {
            if (rowLook != runLook) {
                flushRun();
                painter->setPen(Qt::NoPen);
                painter->setBrush(brushes[rowLook]);
                runLook = rowLook;
            }
            run.push_back(QRectF(p[0], p[2]).normalized());
        } else {
            const QRect r0(int(p[0].x()), int(p[0].y()), int(p[2].x() - p[0].x()), int(p[2].y() - p[0].y()));
            addRegion(regions, QRectF(r0), dataSet, r);
            if (rowLook != look) {
                painter->setPen(pens[rowLook]);
                look = rowLook;
            }
            painter->drawPolyline(p, 4);
        }
        if (m_stacked)
            addToCategoryTotal(length, extents);
    }
    flushRun();
}

void KwSGCBarFamily::drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                              KwSGraphExtents *extents, KwHitRegionSet *regions)
{
    drawPass(painter, dataSet, plane, data, extents, regions, true);
}

void KwSGCBarFamily::drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                               KwSGraphExtents *extents, KwHitRegionSet *regions)
{
    drawPass(painter, dataSet, plane, data, extents, regions, false);
}
