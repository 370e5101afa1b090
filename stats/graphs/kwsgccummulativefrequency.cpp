#include "stats/graphs/kwsgccummulativefrequency.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwplane5.h"

#include "foundation/marks/kwarrowmark1.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace {

bool isIntervalRecord(const KwCellData &c)
{
    return c.m_upper != emptyValue && c.m_upper != c.m_value;
}


} // namespace

void KwSGCCummulativeFrequency::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    options.UseLabelBasedAxes = data->options().UseLabelBasedAxes;
    xValues.clear();
    smallestGap = emptyValue;
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, 9);
    e.xMin = p.min;
    e.xMax = p.max;
    double largest = 0.0;
    double previous = emptyValue;
    for (const KwCellDataMem &c : p.table) {
        if (c.m_value == emptyValue)
            continue;
        e.valid = true;
        largest = std::max(largest, c.m_frequency);
        xValues.push_back((c.m_value + c.m_upper) / 2.0);
        if (previous != emptyValue)
            smallestGap = std::min(smallestGap, c.m_value - previous);
        previous = c.m_value;
    }
    if (smallestGap == emptyValue)
        smallestGap = 0.0;
    if (e.xMin > smallestGap)
        e.xMin = std::min(e.xMin, p.min - 2.0 * smallestGap);
    double x = p.max;
    if (o.CFPlot_ShowArrow)
        x += std::max(e.xMax / 16.0, 2.0 * smallestGap);
    e.xMax = std::max(x, e.xMax);
    e.yMax = o.CFPlot_ShowFreq == 1 ? 100.0 : o.CFPlot_ShowFreq == 2 ? 1.0 : largest;
    if (e.xMin == emptyValue)
        e.xMin = 0.0;
    if (e.yMin == emptyValue)
        e.yMin = 0.0;
    if (e.xMax == -emptyValue)
        e.xMax = 1.0;
    arrowEnd = e.xMax;
    extents->merge(e);
}

void KwSGCCummulativeFrequency::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane,
                                          const KwStatData3 *data, KwSGraphExtents *, KwHitRegionSet *regions, KwSGraphDrawing *) const
{
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    const KwCellTable &cumulative = measuredTable();
    if (!drawable(set) || !painter || !plane || cumulative.empty())
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.Column[0];
    const KwStatColumn3 &column = data->column(columnIndex);
    const double q = displayDivisor(o.CFPlot_ShowFreq == 1 ? 1 : o.CFPlot_ShowFreq == 2 ? 2 : 0,
                                    measuredCount(), 1.0);
    std::vector<QPointF> vertices;
    vertices.reserve(cumulative.size() + 2);
    const KwCellDataMem &first = cumulative.front();
    const double x0 = isIntervalRecord(first) ? first.m_value : first.m_value - smallestGap;
    vertices.push_back(screenPoint(plane, x0, 0.0));
    double lastTotal = 0.0;
    for (const KwCellDataMem &c : cumulative) {
        if (c.m_value == emptyValue)
            continue;
        vertices.push_back(screenPoint(plane, isIntervalRecord(c) ? c.m_upper : c.m_value, c.m_frequency / q));
        lastTotal = c.m_frequency;
    }
    if (o.CFPlot_ShowArrow)
        vertices.push_back(screenPoint(plane, arrowEnd, lastTotal / q));
    painter->setPen(set.pen().pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(vertices.data(), int(vertices.size()));
    if (o.CFPlot_ShowArrow) {
        KwArrowMark1 mark;
        mark.setFillFromPen(set.pen());
        const KwVector tip(vertices.back());
        mark.draw(painter, tip, tip - KwVector(10.0, 0.0), 3, 10, false);
    }

    const KwPen highlightPen = set.pointPen();
    const int records = int(cumulative.size());
    for (int r = 0; r < records; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue)
            continue;
        const double t = cumulative[size_t(r)].m_frequency;
        const bool highlighted = data->cellState(r, columnIndex) == KwCellData::Highlighted;
        if (isIntervalRecord(*cell)) {
            const QPointF upper = screenPoint(plane, cell->m_upper, t / q);
            const double before = r > 0 ? cumulative[size_t(r - 1)].m_frequency : 0.0;
            const QPointF lower = screenPoint(plane, cell->m_value, before / q);
            if (highlighted) {
                painter->setPen(highlightPen.pen());
                painter->drawLine(lower, upper);
            }
            if (o.CFPlot_ShowDots)
                set.drawPoint(painter, upper, highlighted, 1.0);
        } else {
            const QPointF p = screenPoint(plane, cell->m_value, t / q);
            addPointRegion(regions, p, set.PointSize, dataSet, r);
            if (o.CFPlot_ShowDots || highlighted)
                set.drawPoint(painter, p, highlighted, 1.0);
        }
    }
}
