#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// One data set's scatter plot of two columns paired by row, with the fitted curve of its
// regression model (fitted when the data set is prepared), joining lines and dotted
// residual segments on request.
class KwSGCScatterGraph : public KwSGraphComponent
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;
    bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;
    bool buildsLines() const override { return true; }
    bool linesFromOwnColumns() const override { return true; }
    MarkInputs markInputs() const override { return MarkInputs::OwnColumns; }
};
