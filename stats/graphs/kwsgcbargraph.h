#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <QtCore/QPointF>

class KwStatColumn3;

// One data set of a bar or column graph: a bar per drawn row (a value that is not empty
// and not masked), as long as the row's value (its frequency in a frequency column).
// Plain forms stand the data sets' bars side by side within a row's slot, stacked forms
// pile them on the rows' running totals in the extents' categories.
class KwSGCBarFamily : public KwSGraphComponent
{
public:
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    int seriesNumber = -1;
    double barLow = 0.0;
    double barHigh = 0.0;

protected:
    KwSGCBarFamily(bool horizontal, bool stacked) : m_horizontal(horizontal), m_stacked(stacked) {}

private:
    // Sets barLow and barHigh of row r and returns the base the bar stands on.
    double placeBar(int row, const KwOptionStat3 &options, KwSGraphExtents *extents);
    void corners(KwPlane5 *plane, double base, double length, QPointF out[4]) const;
    // The row's bar and outline, with the pass's own pen and brush rules.
    void drawPass(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions, bool fill);

    bool m_horizontal;
    bool m_stacked;
};

class KwSGCBarGraph : public KwSGCBarFamily
{
public:
    KwSGCBarGraph() : KwSGCBarFamily(true, false) {}
};

class KwSGCColumnGraph : public KwSGCBarFamily
{
public:
    KwSGCColumnGraph() : KwSGCBarFamily(false, false) {}
};

class KwSGCBarGraphStacked : public KwSGCBarFamily
{
public:
    KwSGCBarGraphStacked() : KwSGCBarFamily(true, true) {}
};

class KwSGCColumnGraphStacked : public KwSGCBarFamily
{
public:
    KwSGCColumnGraphStacked() : KwSGCBarFamily(false, true) {}
};
