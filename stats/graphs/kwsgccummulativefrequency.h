#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// One data set's cumulative frequency polygon: from zero through the running totals of
// its distinct values (or class intervals), optionally ending in an arrow to the right,
// with dots on the rows and marks on highlighted rows.
class KwSGCCummulativeFrequency : public KwSGCDiscretableBase
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;

    // The smallest gap between the values and where the arrow ends, as last measured.
    double smallestGap() const { return m_smallestGap; }
    double arrowEnd() const { return m_arrowEnd; }

private:
    double m_smallestGap = emptyValue;
    double m_arrowEnd = 0.0;
};
