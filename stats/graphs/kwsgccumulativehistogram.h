#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// One data set of a cumulative histogram: each bar as high as the running total of the
// frequencies up to and including its class.
class KwSGCCumulativeHistogram : public KwSGCListedBars
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;

    // The class width of the last measurement.
    double classWidth() const { return m_classWidth; }

private:
    double m_classWidth = 0.0;
    void buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, bool fill) const override;
};

// The running totals of several data sets with the same classes, stacked.
class KwSGCCumulativeHistogramStacked : public KwSGCListedBars
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;

    // The class width of the last measurement.
    double classWidth() const { return m_classWidth; }

private:
    double m_classWidth = 0.0;
    void buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, bool fill) const override;
};
