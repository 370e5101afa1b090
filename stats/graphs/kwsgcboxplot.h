#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// One data set's box-and-whisker plot: the box (quartiles, or mean and standard deviation),
// whiskers with caps, the middle line, mild and extreme outliers, the confidence interval
// of the median and the highlighted cells, with a click region per value. Positions are
// (value, level): the plane point itself for the horizontal plot, swapped for the vertical.
class KwSGCBoxPlotFamily : public KwSGraphComponent
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;

protected:
    explicit KwSGCBoxPlotFamily(bool horizontal) : m_horizontal(horizontal) {}

private:
    QPointF at(const KwPlane5 *plane, double value, double level) const;

    bool m_horizontal;
};

class KwSGCBoxPlotH : public KwSGCBoxPlotFamily
{
public:
    KwSGCBoxPlotH() : KwSGCBoxPlotFamily(true) {}
};

class KwSGCBoxPlotV : public KwSGCBoxPlotFamily
{
public:
    KwSGCBoxPlotV() : KwSGCBoxPlotFamily(false) {}
};

// Whisker ends and outlier bounds of a column's box plot.
struct KwBoxPlotFences
{
    double lowerWhisker = 0.0;
    double upperWhisker = 0.0;
    double lowerExtreme = 0.0; // values below are extreme outliers
    double upperExtreme = 0.0;
};
KwBoxPlotFences boxPlotFences(const KwStatData3 *data, int column, bool showOutliers, bool differentiate);
