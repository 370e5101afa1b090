#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <QtCore/QPointF>

#include <vector>

// One data set of a frequency polygon: the points (class centre, frequency) of its
// classes joined and the area below filled; with FreqPoly_ShowEnds the polygon starts
// and ends on the axis half a class beyond the first and last class.
class KwSGCFreqPoly : public KwSGCListedClasses
{
public:
    KwSGCFreqPoly();
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;
    bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;

    double classWidth = emptyValue;
    // The polygon in screen points (the top line of a stacked band); grows past its first
    // 10001 places when a graph has more classes.
    std::vector<QPointF> vertices;
    int vertexCount = 0;

protected:
    // The class records of the current drawing, interval rows or grouped classes, with
    // the row or class each came from; masked interval rows are kept (they give vertices).
    void classRecords(const KwStatData3 *data, int columnIndex, std::vector<KwCellData> &out) const;
    bool m_intervals = false;
};

// Frequency polygons of several data sets piled on one another: each fills the band
// between the polygons below it and its own top line.
class KwSGCFreqPolyStacked : public KwSGCFreqPoly
{
public:
    KwSGCFreqPolyStacked();
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;

    // The base line followed by the top line in reverse.
    std::vector<QPointF> baseVertices;
};
