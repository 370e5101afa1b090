#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// A histogram on its side for the back-to-back graph: classes along y, bars from the y
// axis to the right, or to the left for the left-side one. Its extent is always positive;
// the graph kind mirrors the left side.
class KwSGCHorizontalHistogram : public KwSGraphComponent
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;

    double classWidth = 0.0;
    bool leftSide = false;

private:
    void drawPass(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data, bool fill) const;
};
