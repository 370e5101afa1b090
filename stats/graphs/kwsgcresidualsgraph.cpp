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
    return set ? set->series.get() : nullptr;
}

void KwSGCResidualsGraph::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    m_xColumn = m_yColumn = -1;
    if (measurable(set)) {
        const KwStatColumn3 &x = data->column(set.Column[0]);
        const KwStatColumn3 &y = data->column(set.Column[1]);
        const int rows = x.rowCount();
        const KwColumnStatistics &xs = data->statistics(set.Column[0]);
        const KwStatColumn3 *residualColumn = preparedSet(dataSet, data, residualGraphType).series.get();
        m_xColumn = set.Column[0];
        m_yColumn = set.Column[1];
        int last = 0;
        for (int r = rows - 1; r >= 0; --r) {
            const KwCellDataMem *xc = x.cellPointer(r);
            const KwCellDataMem *yc = y.cellPointer(r);
            if (xc && yc && xc->m_value != emptyValue && yc->m_value != emptyValue) {
                last = r;
                break;
            }
        }
        e.xMin = xs.min;
        e.xMax = m_xColumn == KwStatData3::rowNumberColumn ? last + 1 : xs.max;
        if (residualColumn && residualColumn->valueCount() > 0) {
            e.yMin = residualColumn->min();
            e.yMax = residualColumn->max();
        }
        e.valid = xs.n > 0;
    }
    if (e.xMin == emptyValue)
        e.xMin = 0.0;
    if (e.yMin == emptyValue)
        e.yMin = 0.0;
    if (e.xMax == -emptyValue)
        e.xMax = 1.0;
    if (e.yMax == -emptyValue)
        e.yMax = 1.0;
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
    if (m_xColumn == -1 || m_yColumn == -1 || !residualColumn || !plane)
        return true;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    const KwStatColumn3 &x = data->column(m_xColumn);
    const int rows = x.rowCount();
    const QPen penA = set.pen().pen();
    const bool stems = data->options().ResidualsGraph_JoinDots;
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
            const KwVector z = plane->toScreen(xc->m_value, 0.0);
            list.line(QPointF(z.x, z.y), pp, penA);
        }
        addPointRegion(regions, pp, set.PointSize, dataSet, r);
        const bool highlighted = data->cellState(r, m_xColumn) == KwCellData::Highlighted
                || data->cellState(r, m_yColumn) == KwCellData::Highlighted;
        list.point(pp, highlighted);
    }
    return true;
}
