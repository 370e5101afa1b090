#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <memory>

class KwStatTwoColumnData;

// One data set's scatter plot of two columns paired by row, with the fitted curve of its
// regression model, joining lines and dotted residual segments on request.
class KwSGCScatterGraph : public KwSGraphComponent
{
public:
    KwSGCScatterGraph();
    ~KwSGCScatterGraph() override;
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

private:
    std::unique_ptr<KwStatTwoColumnData> m_pair;
};
