#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

// One data set's line graph of a column against the row number (row r at x = r + 1, the
// middle of its band when the x axis carries categories), with a dotted smoothed series
// computed by a column formula (moving point average, seasonalised data or regression)
// when the data set is prepared.
class KwSGCLineGraph : public KwSGraphComponent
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

    // The column formula of the set's smoothing, empty for none.
    static QString smoothingFormula(const KwOptionDataSet &set, const QString &letter);
};

// Statistics column formulas join their arguments with the locale's list separator.
QString formulaSeparator();
