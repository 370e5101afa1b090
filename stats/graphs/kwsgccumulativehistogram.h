#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// One data set of a cumulative histogram: each bar as high as the running total of the
// frequencies up to and including its class.
class KwSGCCumulativeHistogram : public KwSGCDiscretableBase
{
public:
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    void buildFills(int dataSet, KwPlane5 *plane, KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;
    bool buildLines(int dataSet, KwPlane5 *plane, KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;
    bool buildsLines() const override { return true; }

    double classWidth = 0.0;

private:
    void buildPass(KwSGraphDrawList &list, int dataSet, KwPlane5 *plane, KwStatData3 *data, bool fill);
};

// The running totals of several data sets with the same classes, stacked.
class KwSGCCumulativeHistogramStacked : public KwSGCDiscretableBase
{
public:
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    void buildFills(int dataSet, KwPlane5 *plane, KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;
    bool buildLines(int dataSet, KwPlane5 *plane, KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;
    bool buildsLines() const override { return true; }

    double classWidth = 0.0;

private:
    void buildPass(KwSGraphDrawList &list, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, bool fill);
};
