#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <vector>

// One data set's dot plot: a pile of dots above each value, one per unit of frequency;
// the piles are the extents' categories, whose totals count the pile heights across all
// dot-plot data sets while drawing.
class KwSGCDotPlot : public KwSGraphComponent
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;
};
