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
class KwBoxPlotFences
{
public:
    double lowerWhisker() const { return m_lowerWhisker; }
    void setLowerWhisker(double value) { m_lowerWhisker = value; }
    double upperWhisker() const { return m_upperWhisker; }
    void setUpperWhisker(double value) { m_upperWhisker = value; }
    // values below are extreme outliers
    double lowerExtreme() const { return m_lowerExtreme; }
    void setLowerExtreme(double value) { m_lowerExtreme = value; }
    double upperExtreme() const { return m_upperExtreme; }
    void setUpperExtreme(double value) { m_upperExtreme = value; }

private:
    double m_lowerWhisker = 0.0;
    double m_upperWhisker = 0.0;
    double m_lowerExtreme = 0.0;
    double m_upperExtreme = 0.0;
};
KwBoxPlotFences boxPlotFences(const KwStatData3 *data, int column, bool showOutliers, bool differentiate);
