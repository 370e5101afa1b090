#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <memory>

class KwStatColumn3;

// One data set's residual plot: x against the residual of y from the set's regression
// model, computed row by row by the column formula residualy, with optional stems.
class KwSGCResidualsGraph : public KwSGraphComponent
{
public:
    KwSGCResidualsGraph();
    ~KwSGCResidualsGraph() override;
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    int yColumn = -1;
    int xColumn = -1;
    std::unique_ptr<KwStatColumn3> residualColumn;
};
