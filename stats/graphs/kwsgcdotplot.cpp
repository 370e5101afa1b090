#include "stats/graphs/kwsgcdotplot.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwpointsprites.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace {

double upperOf(const KwCellData &cell)
{
    return cell.m_upper == emptyValue ? cell.m_value : cell.m_upper;
}

} // namespace

void KwSGCDotPlot::findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!measurable(set))
        return;
    const int columnIndex = set.Column[0];
    KwStatColumn3 &column = data->column(columnIndex);
    const int rows = column.rowCount();
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || data->cellState(r, columnIndex) == KwCellData::Masked)
            continue;
        KwSGraphCategory c;
        c.low = cell->m_value;
        c.high = upperOf(*cell);
        c.label = cell->m_raw;
        c.total = cell->m_frequency;
        extents->addCategory(c);
    }
}

void KwSGCDotPlot::drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                             KwSGraphExtents *extents, KwHitRegionSet *regions)
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!drawable(set) || !painter || !plane || !extents)
        return;
    const int columnIndex = set.Column[0];
    KwStatColumn3 &column = data->column(columnIndex);
    const int rows = column.rowCount();
    const double half = set.PointSize;
    const double scale = data->options().drawingScale;
    // Every dot of a data set looks alike (and every highlighted one): each is a copy.
    const double extent = std::max(set.PointSize, set.HighlightSize) * scale;
    KwPointSprites dots(painter, extent, [&set, scale](QPainter *p, const QPointF &at) {
        set.drawPoint(p, at, false, scale);
    });
    KwPointSprites highlightedDots(painter, extent, [&set, scale](QPainter *p, const QPointF &at) {
        set.drawPoint(p, at, true, scale);
    });
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue)
            continue;
        const int state = data->cellState(r, columnIndex);
        if (state == KwCellData::Masked)
            continue;
        const double v = cell->m_value;
        const int found = extents->indexOfLow(v);
        if (found < 0)
            continue;
        KwSGraphCategory *pile = &extents->categories[size_t(found)];
        const double t = pile->total;
        const double f = cell->m_frequency;
        // A pile stops where its dots leave the plot: a huge frequency draws no more.
        for (double j = 1.0; j <= f && plane->containsPoint(v, t + j); j += 1.0) {
            const KwVector s = plane->toScreen(v, t + j);
            const QPointF p(s.x, s.y);
            addRegion(regions, QRectF(p.x() - half, p.y() - half, 2 * half, 2 * half), dataSet, r);
            (state == KwCellData::Highlighted ? highlightedDots : dots).draw(p);
        }
        pile->total = t + f;
    }
}
