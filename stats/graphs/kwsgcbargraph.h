#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <QtCore/QPointF>
#include <QtCore/QRect>

#include <vector>

class KwStatColumn3;
class QPen;

// One data set of a bar or column graph: a bar per drawn row (a value that is not empty
// and not masked), as long as the row's value (its frequency in a frequency column).
// Plain forms stand the data sets' bars side by side within a row's slot, stacked forms
// pile them on the rows' running totals in the extents' categories.
class KwSGCBarFamily : public KwSGraphComponent
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    void coverLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwLineCover *cover) override;
    void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;
    bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list) override;
    bool buildsLines() const override { return true; }

    int seriesNumber = -1;
    double barLow = 0.0;
    double barHigh = 0.0;

    // A drawn row's bar on the screen: its corners from the base round to the base.
    struct ScreenBar
    {
        QPointF c[4];
        int look = 0; // 1 highlighted
        int row = 0;
        // The row's category and length, which stacked bars add to its total.
        int category = -1;
        double length = 0.0;
    };

protected:
    KwSGCBarFamily(bool horizontal, bool stacked) : m_horizontal(horizontal), m_stacked(stacked) {}

private:
    // Sets barLow and barHigh of row r and returns the base the bar stands on.
    double placeBar(int row, const KwOptionStat3 &options, KwSGraphExtents *extents);
    void corners(const KwPlane5 *plane, double base, double length, QPointF out[4]) const;
    // The bars of the drawn rows in row order (stacked ones added to the totals); the
    // line pass takes those its fill pass built, whose totals ran the same way.
    void buildBars(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                   std::vector<ScreenBar> &bars);
    // The end of the run of bars from begin whose outlines in pen overlap into one band.
    size_t runEnd(const std::vector<ScreenBar> &bars, size_t begin, const QPen &pen) const;
    // The rows' bars or outlines, with the pass's own pen and brush rules.
    void buildPass(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                   KwHitRegionSet *regions, bool fill, KwSGraphDrawList &list);
    void drawPass(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions, bool fill);

    bool m_horizontal;
    bool m_stacked;
    // Made by coverLines for the next line pass: its bars and, band by band, the
    // rectangles of each band that no later set paints over.
    bool m_covered = false;
    bool m_barsKept = false;
    std::vector<ScreenBar> m_keptBars;
    std::vector<ScreenBar> m_lineBars;
    std::vector<std::vector<QRect>> m_visibleBands;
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
