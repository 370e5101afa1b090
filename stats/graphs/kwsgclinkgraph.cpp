/*
 * Draws a data set's rows as links between two columns' values, one class serving both
 * orientations through m_horizontal. At layout findExtents merges the range of the two columns
 * into the extents shared with the other sets. Painting enters at drawLines, which hands over to
 * drawBuiltLines; that calls buildLines for the list and plays it. Nothing is kept between layout
 * and painting, so buildLines reads the columns and cell states afresh.
 */
#include "stats/graphs/kwsgclinkgraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include "foundation/marks/kwarrowmark1.h"

#include <QtGui/QPainter>

#include <algorithm>

void KwSGCLinkFamily::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    KwSGraphExtents e;
    // The level axis reaches to 1, so that the rows at 0.15 and 0.85 both lie below its upper end.
    if (m_horizontal)
        e.setYMax(1.0);
    else
        e.setXMax(1.0);
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwColumnStatistics &first = data->statistics(set.column(0));
    const KwColumnStatistics &second = data->statistics(set.column(1));
    // Both columns share one value axis, so it spans their union: 2 to 9 and 4 to 12 give 2 to 12.
    const double low = std::min(first.min, second.min);
    const double high = std::max(first.max, second.max);
    if (m_horizontal) {
        e.setXMin(low);
        e.setXMax(high);
    } else {
        e.setYMin(low);
        e.setYMax(high);
    }
    e.setValid(true);
    extents->merge(e);
}

void KwSGCLinkFamily::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawBuiltLines(painter, dataSet, plane, data, extents, regions, drawing);
}

bool KwSGCLinkFamily::buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *,
                                 KwHitRegionSet *, KwSGraphDrawList &list, KwSGraphDrawing *) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    // True with an empty list still counts as built; false would mean that the component has no
    // list to offer.
    if (!drawable(set) || !plane)
        return true;
    const int ac = set.column(0);
    const int bc = set.column(1);
    const KwStatColumn3 &first = data->column(ac);
    const KwStatColumn3 &second = data->column(bc);
    const int rows = first.rowCount();
    const KwPen pens[2] = {set.pen(), set.pointPen()};
    const QPen linePens[2] = {pens[0].pen(), pens[1].pen()};
    const bool arrows = data->options().linkGraphAddArrow();
    list.copyPoints();
    list.clipLines();
    const auto at = [&](double value, double level) {
        return m_horizontal ? plane->toScreen(value, level) : plane->toScreen(level, value);
    };
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *p = first.cellPointer(r);
        const KwCellDataMem *q = second.cellPointer(r);
        // A link needs both ends, so one missing or empty cell drops the whole row, its other
        // point included.
        if (!p || !q || p->m_value == emptyValue || q->m_value == emptyValue)
            continue;
        const int sa = data->cellState(r, ac);
        const int sb = data->cellState(r, bc);
        if (sa == KwCellData::Masked || sb == KwCellData::Masked)
            continue;
        const KwVector a = at(p->m_value, 0.15);
        const KwVector b = at(q->m_value, 0.85);
        // One highlighted cell is enough for the whole link. As an index the flag picks pen 1, the
        // point pen, over pen 0.
        const bool highlighted = sa == KwCellData::Highlighted || sb == KwCellData::Highlighted;
        const QPointF pa(a.x, a.y);
        const QPointF pb(b.x, b.y);
        list.line(pa, pb, linePens[highlighted]);
        if (arrows) {
            // The midpoint on screen: (10, 20) and (30, 60) give (20, 40).
            const KwVector m = a + (b - a) * 0.5;
            list.arrow(QPointF(m.x, m.y), pa, pens[highlighted]);
        }
        // Listed after the link, so that the points are painted over its ends.
        list.point(pa, highlighted);
        list.point(pb, highlighted);
    }
    return true;
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCLinkGraph>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCLinkVGraph>();
