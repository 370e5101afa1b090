#include "stats/graphs/kwsgclinkgraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include "foundation/marks/kwarrowmark1.h"

#include <QtGui/QPainter>

#include <algorithm>

void KwSGCLinkFamily::findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents)
{
    KwSGraphExtents e;
    (m_horizontal ? e.yMax : e.xMax) = 1.0;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!measurable(set))
        return;
    const KwColumnStatistics &first = data->statistics(set.Column[0]);
    const KwColumnStatistics &second = data->statistics(set.Column[1]);
    const double low = std::min(first.min, second.min);
    const double high = std::max(first.max, second.max);
    if (m_horizontal) {
        e.xMin = low;
        e.xMax = high;
    } else {
        e.yMin = low;
        e.yMax = high;
    }
    e.valid = true;
    extents->merge(e);
}

void KwSGCLinkFamily::drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                                KwSGraphExtents *, KwHitRegionSet *)
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!drawable(set) || !painter || !plane)
        return;
    const int ac = set.Column[0];
    const int bc = set.Column[1];
    KwStatColumn3 &first = data->column(ac);
    KwStatColumn3 &second = data->column(bc);
    const int rows = first.rowCount();
    const KwPen penA = set.pen();
    const KwPen penH = set.pointPen();
    const double scale = data->options().drawingScale;
    const auto at = [&](double value, double level) {
        return m_horizontal ? plane->toScreen(value, level) : plane->toScreen(level, value);
    };
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *p = first.cellPointer(r);
        const KwCellDataMem *q = second.cellPointer(r);
        if (!p || !q || p->m_value == emptyValue || q->m_value == emptyValue)
            continue;
        const int sa = data->cellState(r, ac);
        const int sb = data->cellState(r, bc);
        if (sa == KwCellData::Masked || sb == KwCellData::Masked)
            continue;
        const KwVector a = at(p->m_value, 0.15);
        const KwVector b = at(q->m_value, 0.85);
        const bool highlighted = sa == KwCellData::Highlighted || sb == KwCellData::Highlighted;
        const KwPen &pen = highlighted ? penH : penA;
        KwArrowMark1 mark;
        mark.setFillFromPen(pen);
        painter->setPen(pen.pen());
        painter->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
        if (data->options().LinkGraph_AddArrow) {
            const KwVector m = a + (b - a) * 0.5;
            mark.draw(painter, m, a, 3, 5, false);
        }
        set.drawPoint(painter, QPointF(a.x, a.y), highlighted, scale);
        set.drawPoint(painter, QPointF(b.x, b.y), highlighted, scale);
    }
}
