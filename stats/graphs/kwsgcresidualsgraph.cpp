/*
 * Plots a prepared residual column against x, with a vertical stem to the zero line on request.
 * findExtents has to run first: it notes the two columns and reads the prepared set, and
 * buildLines lists nothing until both are there. drawLines then paints through drawBuiltLines,
 * which calls buildLines and plays its list. The residuals stay in the prepared set and are
 * fetched through residuals() for each build.
 */
#include "stats/graphs/kwsgcresidualsgraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

const KwStatColumn3 *KwSGCResidualsGraph::residuals() const
{
    const KwSGraphPreparedSet *set = measuredSet();
    return set ? set->series().get() : nullptr;
}

void KwSGCResidualsGraph::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    // Cleared first, so that a set which can no longer be measured leaves buildLines nothing to
    // draw instead of the previous columns.
    m_xColumn = m_yColumn = -1;
    if (measurable(set)) {
        const KwStatColumn3 &x = data->column(set.column(0));
        const KwStatColumn3 &y = data->column(set.column(1));
        const int rows = x.rowCount();
        const KwColumnStatistics &xs = data->statistics(set.column(0));
        // This call also marks the component as measured; without it residuals() would go on
        // returning null.
        const KwStatColumn3 *residualColumn = preparedSet(dataSet, data, KwStatGraph::Residuals).series().get();
        m_xColumn = set.column(0);
        m_yColumn = set.column(1);
        int last = 0;
        // Searches backwards for the last row with both an x and a y value; last stays 0 when
        // there is none.
        for (int r = rows - 1; r >= 0; --r) {
            const KwCellDataMem *xc = x.cellPointer(r);
            const KwCellDataMem *yc = y.cellPointer(r);
            if (xc && yc && xc->m_value != emptyValue && yc->m_value != emptyValue) {
                last = r;
                break;
            }
        }
        e.setXMin(xs.min);
        // Row numbers run on past the data, so their own maximum is not used: a last paired row of
        // index 7 ends the axis at 8.
        e.setXMax(m_xColumn == KwStatData3::rowNumberColumn ? last + 1 : xs.max);
        if (residualColumn && residualColumn->valueCount() > 0) {
            e.setYMin(residualColumn->min());
            e.setYMax(residualColumn->max());
        }
        e.setValid(xs.n > 0);
    }
    // A side still at its unset mark (emptyValue for a minimum, -emptyValue for a maximum) gets 0
    // or 1, so the marks themselves are not merged as limits. This covers a set without residuals,
    // whose y range was not set above.
    if (e.xMin() == emptyValue)
        e.setXMin(0.0);
    if (e.yMin() == emptyValue)
        e.setYMin(0.0);
    if (e.xMax() == -emptyValue)
        e.setXMax(1.0);
    if (e.yMax() == -emptyValue)
        e.setYMax(1.0);
    extents->merge(e);
}

void KwSGCResidualsGraph::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                    KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawBuiltLines(painter, dataSet, plane, data, extents, regions, drawing);
}

bool KwSGCResidualsGraph::buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *,
                                     KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *) const
{
    const KwStatColumn3 *residualColumn = residuals();
    // The columns are those findExtents noted, not the set's present ones, so that they match the
    // residuals read with them.
    if (m_xColumn == -1 || m_yColumn == -1 || !residualColumn || !plane)
        return true;
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    const KwStatColumn3 &x = data->column(m_xColumn);
    const int rows = x.rowCount();
    const QPen penA = set.pen().pen();
    const bool stems = data->options().residualsGraphJoinDots();
    list.copyPoints();
    list.clipLines();
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *xc = x.cellPointer(r);
        const KwCellDataMem *ec = residualColumn->cellPointer(r);
        if (!xc || !ec || xc->m_value == emptyValue || ec->m_value == emptyValue)
            continue;
        const KwVector p = plane->toScreen(xc->m_value, ec->m_value);
        const QPointF pp(p.x, p.y);
        if (stems) {
            // The stem starts at residual 0 below or above the point: x = 3 with residual -1.5
            // runs from (3, 0) to (3, -1.5).
            const KwVector z = plane->toScreen(xc->m_value, 0.0);
            list.line(QPointF(z.x, z.y), pp, penA);
        }
        addPointRegion(regions, pp, set.pointSize(), dataSet, r);
        // The selection lives in the source columns, so the y column is consulted here although
        // its values are not plotted.
        const bool highlighted = data->cellState(r, m_xColumn) == KwCellData::Highlighted
                || data->cellState(r, m_yColumn) == KwCellData::Highlighted;
        list.point(pp, highlighted);
    }
    return true;
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCResidualsGraph>();
