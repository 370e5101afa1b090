#include "stats/graphs/kwsgcbargraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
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

// A row's category is found by its bounds; the axis takes its labels from the label
// column (applyCategoryLabels), so the category carries none.
KwSGraphCategory rowCategory(int row, double total)
{
    KwSGraphCategory c;
    c.low = row;
    c.high = row;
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
    const bool frequencies = column.dataType() == KwStatColumn3::Frequency;
    if (!m_stacked) {
        double largest = 0.0;
        for (int r = 0; r < n; ++r) {
            if (const KwCellDataMem *cell = column.cellPointer(r))
                largest = std::max(largest, cell->m_frequency);
        }
        double &valueMax = m_horizontal ? extents->xMax : extents->yMax;
        valueMax = std::max(valueMax, frequencies ? largest : data->statistics(set.Column[0]).max);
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

namespace {

struct ScreenBar
{
    QPointF c[4];
    int look;
};

// Along the bars' thickness (x for columns, y for bars) and along their length.
double across(const QPointF &p, bool horizontal)
{
    return horizontal ? p.y() : p.x();
}

double along(const QPointF &p, bool horizontal)
{
    return horizontal ? p.x() : p.y();
}

// Bar next stands close enough after bar previous that their outlines, drawn with a pen
// of the width, overlap: thinner than the pen, on the same base, less than the pen's
// width further on, with the same look.
bool overlapsOutline(const ScreenBar &previous, const ScreenBar &next, double width, bool horizontal)
{
    const double thickness = std::fabs(across(next.c[3], horizontal) - across(next.c[0], horizontal));
    const double gap = across(next.c[0], horizontal) - across(previous.c[3], horizontal);
    return next.look == previous.look && thickness < width && gap >= 0.0 && gap < width
            && along(next.c[0], horizontal) == along(previous.c[0], horizontal);
}

} // namespace

// The band the outlines of bars [begin, end) cover, one rectangle per unit of the
// painter along the bars' thickness (neighbours of equal reach joined): from the base to
// each bar's end, widened by half the pen, unit by unit the furthest reach of any bar.
namespace {

void paintBand(QPainter *painter, const std::vector<ScreenBar> &bars, size_t begin, size_t end,
               const QPen &pen, bool h)
{
    const double half = std::max(pen.widthF(), 1.0) / 2.0;
    const int first = int(std::floor(across(bars[begin].c[0], h) - half));
    const int last = int(std::ceil(across(bars[end - 1].c[3], h) + half));
    const double base = along(bars[begin].c[0], h);
    std::vector<double> low(size_t(last - first + 1), base);
    std::vector<double> high(low);
    for (size_t i = begin; i < end; ++i) {
        const QPointF *c = bars[i].c;
        const double a0 = std::min(across(c[0], h), across(c[3], h)) - half;
        const double a1 = std::max(across(c[0], h), across(c[3], h)) + half;
        const double tip = along(c[1], h);
        for (int u = int(std::floor(a0)); u < int(std::ceil(a1)); ++u) {
            const size_t k = size_t(std::clamp(u - first, 0, last - first));
            low[k] = std::min(low[k], tip - half);
            high[k] = std::max(high[k], tip + half);
        }
    }
    std::vector<QRect> rects;
    for (int u = first; u <= last; ++u) {
        const size_t k = size_t(u - first);
        if (high[k] - low[k] <= 0.0)
            continue;
        int v = u + 1;
        while (v <= last && low[size_t(v - first)] == low[k] && high[size_t(v - first)] == high[k])
            ++v;
        const int l = int(std::floor(low[k]));
        const int extent = int(std::ceil(high[k])) - l;
        rects.push_back(h ? QRect(l, u, extent, v - u) : QRect(u, l, v - u, extent));
        u = v - 1;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.color());
    painter->drawRects(rects.data(), int(rects.size()));
    painter->restore();
}

} // namespace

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
    std::vector<ScreenBar> bars;
    for (int r = 0; r < n; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!rowDrawn(data, set.Column[0], cell, r))
            continue;
        const double length = rowLength(*cell, frequencies);
        const double base = placeBar(r, o, extents);
        ScreenBar bar;
        corners(plane, base, length, bar.c);
        bar.look = data->cellState(r, set.Column[0]) == KwCellData::Highlighted ? 1 : 0;
        if (!fill) {
            const QPointF *p = bar.c;
            const QRect r0(int(p[0].x()), int(p[0].y()), int(p[2].x() - p[0].x()), int(p[2].y() - p[0].y()));
            addRegion(regions, QRectF(r0), dataSet, r);
        }
        bars.push_back(bar);
        if (m_stacked)
            addToCategoryTotal(length, extents);
    }

    // Where bars stand closer than the pen is wide (thousands of rows across the plane),
    // their outlines overlap into one band: such a run is painted as that band in the
    // pen's colour (paintBand) in place of a stroke per bar. An opaque solid pen covers
    // the fills of the run, which are then left out.
    const auto runEnd = [&](size_t begin, const QPen &pen) {
        const double width = std::max(pen.widthF(), 1.0);
        if (pen.style() == Qt::NoPen)
            return begin + 1;
        size_t end = begin + 1;
        while (end < bars.size() && overlapsOutline(bars[end - 1], bars[end], width, m_horizontal)
               && std::fabs(across(bars[begin].c[3], m_horizontal) - across(bars[begin].c[0], m_horizontal)) < width)
            ++end;
        return end;
    };
    std::vector<QRectF> run;
    int runLook = -1;
    const auto flushRun = [&]() {
        if (!run.empty())
            painter->drawRects(run.data(), int(run.size()));
        run.clear();
    };
    int look = -1;
    size_t begin = 0;
    while (begin < bars.size()) {
        const ScreenBar &first = bars[begin];
        const QPen &pen = pens[first.look];
        const size_t end = runEnd(begin, pen);
        if (end - begin > 1) {
            const bool covered = pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern
                    && pen.color().alpha() == 255;
            if (fill && covered) {
                begin = end;
                continue;
            }
            if (!fill) {
                paintBand(painter, bars, begin, end, pen, m_horizontal);
                look = -1;
                begin = end;
                continue;
            }
        }
        for (size_t i = begin; i < end; ++i) {
            const ScreenBar &bar = bars[i];
            if (fill) {
                // A run of fills with one brush goes out as one list of rectangles.
                if (bar.look != runLook) {
                    flushRun();
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(brushes[bar.look]);
                    runLook = bar.look;
                }
                run.push_back(QRectF(bar.c[0], bar.c[2]).normalized());
            } else {
                if (bar.look != look) {
                    painter->setPen(pens[bar.look]);
                    look = bar.look;
                }
                painter->drawPolyline(bar.c, 4);
            }
        }
        begin = end;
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
