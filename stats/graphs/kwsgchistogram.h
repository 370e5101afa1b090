#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

class QBrush;

// One data set of a histogram: adjacent bars from the horizontal axis, one per class, in
// the display mode of Histogram_ShowFreq. Bars record no click regions.
class KwSGCHistogram : public KwSGCDiscretableBase
{
public:
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    double classWidth = 0.0;

private:
    void drawPass(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data, bool fill);
};

// The histograms of several data sets with the same classes, stacked in data-set order on
// the categories' running totals.
class KwSGCHistogramStacked : public KwSGCDiscretableBase
{
public:
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    double classWidth = 0.0;

private:
    void drawPass(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, bool fill);
};

// Draws the quadrilateral of four screen points: filled without a pen, or as the open
// outline of its first three sides.
void drawHistogramBar(QPainter *painter, const QPointF corners[4], bool fill, const QBrush &brush,
                      const QPen &pen);
