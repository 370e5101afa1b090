#include "stats/graphs/kwsgcdotplot.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwpointsprites.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>

void KwSGCDotPlot::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    for (const KwSGraphCategory &pile : preparedSet(dataSet, data, KwStatGraph::DotPlot).piles())
        extents->addCategory(pile);
}

void KwSGCDotPlot::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                             KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !painter || !plane || !extents || !measuredSet())
        return;
    const int columnIndex = set.column(0);
    const double half = set.pointSize();
    const double scale = data->options().drawingScale();
    // Every dot of a data set looks alike (and every highlighted one): each is a copy. The
    // copies hold the painter and the set for this pass only; the drawn dots stay in the
    // thread's store of looks.
    const double extent = std::max(set.pointSize(), set.highlightSize()) * scale;
    KwPointSprites dots;
    KwPointSprites highlightedDots;
    dots.begin(painter, extent, dataSetPointLook(set, false, scale), [&set, scale](QPainter *p, const QPointF &at) {
        set.drawPoint(p, at, false, scale);
    });
    highlightedDots.begin(painter, extent, dataSetPointLook(set, true, scale),
                          [&set, scale](QPainter *p, const QPointF &at) { set.drawPoint(p, at, true, scale); });
    // The graph's pile of each of the set's piles: the first category with its low.
    std::vector<int> pileIndex;
    pileIndex.reserve(measuredSet()->piles().size());
    for (const KwSGraphCategory &pile : measuredSet()->piles())
        pileIndex.push_back(extents->indexOfLow(pile.low()));
    for (const KwSGraphPreparedSet::Dot &dot : measuredSet()->dots()) {
        const int found = pileIndex[size_t(dot.pile())];
        if (found < 0)
            continue;
        const bool highlighted = data->cellState(dot.row(), columnIndex) == KwCellData::Highlighted;
        KwSGraphCategory *pile = &extents->categories()[size_t(found)];
        const double v = dot.value();
        const double t = pile->total();
        const double f = dot.frequency();
        // A pile stops where its dots leave the plot: a huge frequency draws no more.
        for (double j = 1.0; j <= f && plane->containsPoint(v, t + j); j += 1.0) {
            const KwVector s = plane->toScreen(v, t + j);
            const QPointF p(s.x, s.y);
            addRegion(regions, QRectF(p.x() - half, p.y() - half, 2 * half, 2 * half), dataSet, dot.row());
            (highlighted ? highlightedDots : dots).draw(p);
        }
        pile->setTotal(t + f);
    }
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCDotPlot>();
