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

    // The class width of the last measurement.
    double classWidth() const { return m_classWidth; }
    // The left histogram of a back-to-back pair draws leftwards.
    bool isLeftSide() const { return m_leftSide; }
    void setLeftSide(bool left) { m_leftSide = left; }

private:
    double m_classWidth = 0.0;
    bool m_leftSide = false;
    void drawPass(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data, bool fill) const;
};
