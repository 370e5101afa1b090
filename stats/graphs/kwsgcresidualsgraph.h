#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

class KwStatColumn3;

// One data set's residual plot: x against the residual of y from the set's regression
// model, computed row by row by the column formula residualy when the data set is
// prepared, with optional stems.
class KwSGCResidualsGraph : public KwSGraphComponent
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

    // The residuals the last measurement read, row by row, looked up in the prepared set
    // each time (it is made anew when the columns change); null before a measurement.
    const KwStatColumn3 *residuals() const;

    // The columns of y and x the last measurement read (-1 before one).
    int yColumn() const { return m_yColumn; }
    int xColumn() const { return m_xColumn; }

private:
    int m_yColumn = -1;
    int m_xColumn = -1;
};
