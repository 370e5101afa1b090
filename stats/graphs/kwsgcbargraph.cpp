#include "stats/graphs/kwsgcbargraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool rowDrawn(const KwStatData3 *data, int column, const KwCellDataMem *cell, int row)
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
    c.setLow(row);
    c.setHigh(row);
    c.setTotal(total);
    return c;
}

} // namespace

void KwSGCBarFamily::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwStatColumn3 &column = data->column(set.column(0));
    const int n = column.rowCount();
    const bool frequencies = column.dataType() == KwStatColumn3::Frequency;
    if (!m_stacked) {
        double largest = 0.0;
        for (int r = 0; r < n; ++r) {
            if (const KwCellDataMem *cell = column.cellPointer(r))
                largest = std::max(largest, cell->m_frequency);
        }
        const double valueMax = std::max(m_horizontal ? extents->xMax() : extents->yMax(),
                                         frequencies ? largest : data->statistics(set.column(0)).max);
        if (m_horizontal)
            extents->setXMax(valueMax);
        else
            extents->setYMax(valueMax);
    }
    bool added = false;
    for (int r = n - 1; r >= 0; --r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!rowDrawn(data, set.column(0), cell, r))
            continue;
        extents->addCategory(rowCategory(r, m_stacked ? rowLength(*cell, frequencies) : 0.0));
        added = true;
    }
    if (added) {
        extents->setStep(extents->step() + 1.0);
        m_seriesNumber = int(extents->step());
    }
}

KwSGCBarFamily::Place KwSGCBarFamily::placeBar(int row, const KwOptionStat3 &options,
                                                const KwSGraphExtents *extents) const
{
    Place place;
    place.category = extents ? extents->indexOfRow(row) : -1;
    const double m = options.barColDeleteGap() ? 0.5 : options.barColWidthRatio();
    if (m_stacked) {
        place.low = place.category + 0.5 - m;
        place.high = place.low + 2.0 * m;
        place.base = categoryTotal(place.category, extents);
        return place;
    }
    const double u = extents->step() > 0.0 ? 2.0 * m / extents->step() : 2.0 * m;
    place.low = place.category + 0.5 - m + (m_seriesNumber - 1) * u;
    place.high = place.low + u;
    return place;
}

void KwSGCBarFamily::corners(const KwPlane5 *plane, const Place &place, double length, QPointF out[4]) const
{
    const double base = place.base;
    const double top = base + length;
    // Each corner is placed as KwPlane5::toScreen places a point, x + (y - y0), from the
    // bar's two ends on each axis mapped once.
    const double xs[2] = {m_horizontal ? base : place.low, m_horizontal ? top : place.high};
    const double ys[2] = {m_horizontal ? place.low : base, m_horizontal ? place.high : top};
    const int xAt[4] = {0, m_horizontal ? 1 : 0, 1, m_horizontal ? 0 : 1};
    const int yAt[4] = {0, m_horizontal ? 0 : 1, 1, m_horizontal ? 1 : 0};
    const auto undefined = [](const KwVector &v) { return v.x == emptyValue || v.y == emptyValue; };
    if (!plane->xAxis() || !plane->yAxis()) {
        std::fill(out, out + 4, QPointF(emptyValue, emptyValue));
        return;
    }
    const KwVector x[2] = {plane->xAxis()->valueToScreen(xs[0]), plane->xAxis()->valueToScreen(xs[1])};
    const KwVector y[2] = {plane->yAxis()->valueToScreen(ys[0]), plane->yAxis()->valueToScreen(ys[1])};
    const KwVector y0 = plane->yAxis()->valueToScreen(0);
    for (int i = 0; i < 4; ++i) {
        const KwVector &a = x[xAt[i]];
        const KwVector &b = y[yAt[i]];
        if (undefined(a) || undefined(b) || undefined(y0)) {
            out[i] = QPointF(emptyValue, emptyValue);
            continue;
        }
        const KwVector s = a + (b - y0);
        out[i] = QPointF(s.x, s.y);
    }
}

namespace {

using ScreenBar = KwSGCBarFamily::ScreenBar;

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
    const double thickness = std::fabs(across(next.corner(3), horizontal) - across(next.corner(0), horizontal));
    const double gap = across(next.corner(0), horizontal) - across(previous.corner(3), horizontal);
    return next.look() == previous.look() && thickness < width && gap >= 0.0 && gap < width
            && along(next.corner(0), horizontal) == along(previous.corner(0), horizontal);
}

// The band the outlines of bars [begin, end) cover, by unit of the painter along the
// bars' thickness: from the base to each bar's end, widened by half the pen, unit by
// unit the furthest reach of any bar. Units from first on; a unit of low >= high has none.
struct Band
{
    int first = 0;
    std::vector<double> low;
    std::vector<double> high;
};

Band bandOf(const std::vector<ScreenBar> &bars, size_t begin, size_t end, const QPen &pen, bool h)
{
    const double half = std::max(pen.widthF(), 1.0) / 2.0;
    Band band;
    band.first = int(std::floor(across(bars[begin].corner(0), h) - half));
    const int last = int(std::ceil(across(bars[end - 1].corner(3), h) + half));
    const double base = along(bars[begin].corner(0), h);
    band.low.assign(size_t(last - band.first + 1), base);
    band.high = band.low;
    for (size_t i = begin; i < end; ++i) {
        const QPointF *c = bars[i].corners();
        const double a0 = std::min(across(c[0], h), across(c[3], h)) - half;
        const double a1 = std::max(across(c[0], h), across(c[3], h)) + half;
        const double tip = along(c[1], h);
        for (int u = int(std::floor(a0)); u < int(std::ceil(a1)); ++u) {
            const size_t k = size_t(std::clamp(u - band.first, 0, last - band.first));
            band.low[k] = std::min(band.low[k], tip - half);
            band.high[k] = std::max(band.high[k], tip + half);
        }
    }
    return band;
}

QRect unitRect(bool h, int u, int units, int low, int extent)
{
    return h ? QRect(low, u, extent, units) : QRect(u, low, units, extent);
}

// The band as rectangles, one per unit (neighbours of equal reach joined).
void bandRects(const Band &band, bool h, std::vector<QRect> &rects)
{
    const int last = band.first + int(band.low.size()) - 1;
    for (int u = band.first; u <= last; ++u) {
        const size_t k = size_t(u - band.first);
        if (band.high[k] - band.low[k] <= 0.0)
            continue;
        int v = u + 1;
        while (v <= last && band.low[size_t(v - band.first)] == band.low[k]
               && band.high[size_t(v - band.first)] == band.high[k])
            ++v;
        const int l = int(std::floor(band.low[k]));
        rects.push_back(unitRect(h, u, v - u, l, int(std::ceil(band.high[k])) - l));
        u = v - 1;
    }
}

// The pen's band replaces what lies below it.
bool opaqueBand(const QPen &pen)
{
    return pen.color().alpha() == 255;
}

// Pens whose bands cover the fills of their runs.
bool coversFill(const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

} // namespace

struct KwSGCBarFamily::Drawing : KwSGraphDrawing
{
    // The fill pass's bars, kept for the line pass.
    bool barsKept = false;
    std::vector<ScreenBar> keptBars;
    // Made by coverLines for the line pass: its bars and, band by band, the rectangles of
    // each band that no later set paints over.
    bool covered = false;
    std::vector<ScreenBar> lineBars;
    std::vector<std::vector<QRect>> visibleBands;
};

std::unique_ptr<KwSGraphDrawing> KwSGCBarFamily::startDrawing() const
{
    return std::make_unique<Drawing>();
}

void KwSGCBarFamily::buildBars(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                               Drawing &drawing, std::vector<ScreenBar> &bars) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    const KwStatColumn3 &column = data->column(set.column(0));
    const bool frequencies = column.dataType() == KwStatColumn3::Frequency;
    const int n = column.rowCount();
    const KwOptionStat3 &o = data->options();
    if (drawing.barsKept) {
        drawing.barsKept = false;
        bars = std::move(drawing.keptBars);
        drawing.keptBars.clear();
        if (m_stacked) {
            for (const ScreenBar &bar : bars)
                addToCategoryTotal(bar.category(), bar.length(), extents);
        }
        return;
    }
    bars.clear();
    bars.reserve(size_t(std::max(n, 0)));
    for (int r = 0; r < n; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue)
            continue;
        const auto state = data->cellState(r, set.column(0));
        if (state == KwCellData::Masked)
            continue;
        const double length = rowLength(*cell, frequencies);
        const Place place = placeBar(r, o, extents);
        ScreenBar bar;
        QPointF c[4];
        corners(plane, place, length, c);
        for (int k = 0; k < 4; ++k)
            bar.setCorner(k, c[k]);
        bar.setLook(state == KwCellData::Highlighted ? 1 : 0);
        bar.setRow(r);
        bar.setCategory(place.category);
        bar.setLength(length);
        bar.setBase(place.base);
        bars.push_back(bar);
        if (m_stacked)
            addToCategoryTotal(place.category, length, extents);
    }
}

size_t KwSGCBarFamily::runEnd(const std::vector<ScreenBar> &bars, size_t begin, const QPen &pen) const
{
    const double width = std::max(pen.widthF(), 1.0);
    if (pen.style() == Qt::NoPen)
        return begin + 1;
    size_t end = begin + 1;
    while (end < bars.size() && overlapsOutline(bars[end - 1], bars[end], width, m_horizontal)
           && std::fabs(across(bars[begin].corner(3), m_horizontal) - across(bars[begin].corner(0), m_horizontal)) < width)
        ++end;
    return end;
}

void KwSGCBarFamily::coverLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                                KwLineCover *cover, KwSGraphDrawing *given) const
{
    // Without a drawing to hand it on, the line pass measures its bars out itself.
    if (!given)
        return;
    Drawing &drawing = static_cast<Drawing &>(*given);
    drawing.covered = false;
    drawing.lineBars.clear();
    drawing.visibleBands.clear();
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    // Stacked bars stand on the totals the line pass adds up set by set.
    if (m_stacked || !cover || !plane || !drawable(set))
        return;
    std::vector<ScreenBar> &lineBars = drawing.lineBars;
    buildBars(dataSet, plane, data, extents, drawing, lineBars);
    drawing.covered = true;
    const QPen pens[2] = {set.pen().pen(), set.pointPen().pen()};
    const bool h = m_horizontal;
    std::vector<Band> bands;
    std::vector<bool> opaque;
    for (size_t begin = 0; begin < lineBars.size();) {
        const QPen &pen = pens[lineBars[begin].look()];
        const size_t end = runEnd(lineBars, begin, pen);
        if (end - begin > 1) {
            bands.push_back(bandOf(lineBars, begin, end, pen, h));
            opaque.push_back(opaqueBand(pen));
            // What later sets paint over is left out, unit by unit: the part before the
            // cover's span and the part after it, neighbours of equal parts joined.
            const Band &band = bands.back();
            std::vector<QRect> rects;
            QRect open[2];
            const auto put = [&](int slot, int u, int low, int high) {
                QRect &r = open[slot];
                if (low >= high) {
                    if (!r.isNull())
                        rects.push_back(r);
                    r = QRect();
                    return;
                }
                const QRect next = unitRect(h, u, 1, low, high - low);
                const bool joins = !r.isNull() && (h ? r.left() == next.left() && r.width() == next.width()
                                                          && r.bottom() + 1 == next.top()
                                                    : r.top() == next.top() && r.height() == next.height()
                                                          && r.right() + 1 == next.left());
                if (joins) {
                    r = r.united(next);
                } else {
                    if (!r.isNull())
                        rects.push_back(r);
                    r = next;
                }
            };
            for (size_t k = 0; k < band.low.size(); ++k) {
                const int u = band.first + int(k);
                int low = 0;
                int high = 0;
                if (band.high[k] - band.low[k] > 0.0) {
                    low = int(std::floor(band.low[k]));
                    high = int(std::ceil(band.high[k]));
                }
                const KwLineCover::Span c = cover->span(h, u);
                if (c.low() >= c.high()) {
                    put(0, u, low, high);
                    put(1, u, 0, 0);
                } else {
                    put(0, u, low, std::min(high, c.low()));
                    put(1, u, std::max(low, c.high()), high);
                }
            }
            put(0, 0, 0, 0);
            put(1, 0, 0, 0);
            drawing.visibleBands.push_back(std::move(rects));
        }
        begin = end;
    }
    // The set's own bands cover the sets below it only after all of them are cut.
    for (size_t b = 0; b < bands.size(); ++b) {
        if (!opaque[b])
            continue;
        const Band &band = bands[b];
        for (size_t k = 0; k < band.low.size(); ++k) {
            if (band.high[k] - band.low[k] > 0.0)
                cover->add(h, band.first + int(k), int(std::floor(band.low[k])), int(std::ceil(band.high[k])));
        }
    }
}

void KwSGCBarFamily::buildPass(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                               KwHitRegionSet *regions, bool fill, KwSGraphDrawList &list, Drawing &drawing) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (fill)
        drawing.barsKept = false;
    if (!drawable(set) || !plane) {
        drawing.covered = false;
        drawing.barsKept = false;
        return;
    }
    const QBrush brushes[2] = {set.fillBrush(), set.pointBrush()};
    const QPen pens[2] = {set.pen().pen(), set.pointPen().pen()};
    // The line pass of a covered set was measured out by coverLines.
    const bool covered = !fill && drawing.covered;
    drawing.covered = false;
    // The fill pass builds its bars where the line pass finds them.
    std::vector<ScreenBar> built;
    std::vector<ScreenBar> &bars = covered ? drawing.lineBars : fill ? drawing.keptBars : built;
    if (!covered)
        buildBars(dataSet, plane, data, extents, drawing, bars);
    drawing.barsKept = fill;
    if (!fill)
        addRegions(regions, dataSet, bars);

    // Where bars stand closer than the pen is wide (thousands of rows across the plane),
    // their outlines overlap into one band: such a run is painted as that band in the
    // pen's colour in place of a stroke per bar. An opaque solid pen covers the fills of
    // the run, which are then left out.
    std::vector<QRectF> run;
    int runLook = -1;
    const auto flushRun = [&]() {
        if (!run.empty())
            list.rects(run, brushes[runLook]);
        run.clear();
    };
    size_t band = 0;
    size_t begin = 0;
    while (begin < bars.size()) {
        const ScreenBar &first = bars[begin];
        const QPen &pen = pens[first.look()];
        const size_t end = runEnd(bars, begin, pen);
        if (end - begin > 1) {
            if (fill && coversFill(pen)) {
                begin = end;
                continue;
            }
            if (!fill) {
                std::vector<QRect> rects;
                if (!covered)
                    bandRects(bandOf(bars, begin, end, pen, m_horizontal), m_horizontal, rects);
                list.aliasedRects(covered ? drawing.visibleBands[band] : rects, pen.color());
                ++band;
                begin = end;
                continue;
            }
        }
        for (size_t i = begin; i < end; ++i) {
            const ScreenBar &bar = bars[i];
            if (fill) {
                // A run of fills with one brush goes out as one list of rectangles.
                if (bar.look() != runLook) {
                    flushRun();
                    runLook = bar.look();
                }
                run.push_back(QRectF(bar.corner(0), bar.corner(2)).normalized());
            } else {
                list.polyline(bar.corners(), 4, pens[bar.look()]);
            }
        }
        begin = end;
    }
    flushRun();
    if (covered) {
        drawing.lineBars.clear();
        drawing.visibleBands.clear();
    }
}

void KwSGCBarFamily::addRegions(KwHitRegionSet *regions, int dataSet, const std::vector<ScreenBar> &bars)
{
    for (const ScreenBar &bar : bars) {
        const QPointF *p = bar.corners();
        const QRect r0(int(p[0].x()), int(p[0].y()), int(p[2].x() - p[0].x()), int(p[2].y() - p[0].y()));
        addRegion(regions, QRectF(r0), dataSet, bar.row(), bar.base());
    }
}

void KwSGCBarFamily::recordRegions(int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                   KwSGraphExtents *extents, KwHitRegionSet *regions) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    // Side by side, bars add to no totals.
    if ((!regions && !m_stacked) || !plane || !drawable(set))
        return;
    if (!regions) {
        // The totals alone, as buildBars adds them.
        const KwStatColumn3 &column = data->column(set.column(0));
        const bool frequencies = column.dataType() == KwStatColumn3::Frequency;
        for (int r = 0, n = column.rowCount(); r < n; ++r) {
            const KwCellDataMem *cell = column.cellPointer(r);
            if (rowDrawn(data, set.column(0), cell, r))
                addToCategoryTotal(extents->indexOfRow(r), rowLength(*cell, frequencies), extents);
        }
        return;
    }
    Drawing drawing;
    std::vector<ScreenBar> bars;
    buildBars(dataSet, plane, data, extents, drawing, bars);
    addRegions(regions, dataSet, bars);
}

void KwSGCBarFamily::drawPass(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                              KwSGraphExtents *extents, KwHitRegionSet *regions, bool fill,
                              KwSGraphDrawing *given) const
{
    Drawing own;
    Drawing &drawing = given ? static_cast<Drawing &>(*given) : own;
    if (!painter) {
        drawing.covered = false;
        return;
    }
    KwSGraphDrawList list;
    buildPass(dataSet, plane, data, extents, regions, fill, list, drawing);
    const KwOptionStat3 &o = data->options();
    list.play(painter, o.dataSet(dataSet), o.drawingScale(), QPointF(), nullptr);
}

void KwSGCBarFamily::buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                                KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *given) const
{
    Drawing own;
    buildPass(dataSet, plane, data, extents, regions, true, list, given ? static_cast<Drawing &>(*given) : own);
}

bool KwSGCBarFamily::buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                                KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *given) const
{
    Drawing own;
    buildPass(dataSet, plane, data, extents, regions, false, list, given ? static_cast<Drawing &>(*given) : own);
    return true;
}

void KwSGCBarFamily::drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                              KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawPass(painter, dataSet, plane, data, extents, regions, true, drawing);
}

void KwSGCBarFamily::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                               KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawPass(painter, dataSet, plane, data, extents, regions, false, drawing);
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCBarGraph>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCColumnGraph>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCBarGraphStacked>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCColumnGraphStacked>();
