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
    // The polygon of a drawing in screen points (the top line of a stacked band), which
    // the fill pass places and the line pass strokes.
    struct Drawing : KwSGraphDrawing
    {
        std::vector<QPointF> vertices;
        int vertexCount = 0;
        // Stacked: the base line followed by the top line in reverse.
        std::vector<QPointF> baseVertices;
    };

    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;
    bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;

    std::unique_ptr<KwSGraphDrawing> startDrawing() const override;

    // The class width of the last measurement.
    double classWidth() const { return m_classWidth; }

protected:
    double m_classWidth = emptyValue;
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
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;

private:
    // The height a class's band adds in display mode mode (q its divisor): a class
    // interval's frequency density is its frequency over its own width.
    double classHeight(const KwCellData &c, int mode, double q) const;
};
