#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// One data set's link graph: each row's first value marked on the row of points at level
// 0.15 and its second on the row at 0.85, joined by a link with an optional arrow head
// half-way. Positions are (value, level): swapped for the vertical form. No click regions.
class KwSGCLinkFamily : public KwSGraphComponent
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;
    bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;
    bool buildsLines() const override { return true; }
    bool linesFromOwnColumns() const override { return true; }
    MarkInputs markInputs() const override { return MarkInputs::OwnColumns; }

protected:
    explicit KwSGCLinkFamily(bool horizontal) : m_horizontal(horizontal) {}

private:
    bool m_horizontal;
};

class KwSGCLinkGraph : public KwSGCLinkFamily
{
public:
    KwSGCLinkGraph() : KwSGCLinkFamily(true) {}
};

class KwSGCLinkVGraph : public KwSGCLinkFamily
{
public:
    KwSGCLinkVGraph() : KwSGCLinkFamily(false) {}
};
