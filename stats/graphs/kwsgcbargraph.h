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
    std::unique_ptr<KwSGraphDrawing> startDrawing() const override;
    void drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;
    void drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const override;

    void coverLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwLineCover *cover, KwSGraphDrawing *drawing) const override;
    void buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;
    bool buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                    KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *drawing) const override;
    bool buildsLines() const override { return true; }
    // A bar stands in its row's category at its series' place across, or on the bars of
    // the sets before it.
    MarkInputs markInputs() const override { return m_stacked ? MarkInputs::SetsBelow : MarkInputs::Categories; }
    int markSeries() const override { return m_seriesNumber; }
    bool addsToTotals() const override { return m_stacked; }
    // A region per drawn row, where the fill pass places its bar.
    void recordRegions(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                       KwHitRegionSet *regions) const override;

    // The set's place, from 1, among the sets whose bars share a row's slot; -1 for a set
    // without drawn rows.

    // A drawn row's bar on the screen: its corners from the base round to the base.
    class ScreenBar
    {
    public:
        const QPointF *corners() const { return m_corners; }
        const QPointF &corner(int i) const { return m_corners[i]; }
        void setCorner(int i, const QPointF &value) { m_corners[i] = value; }
        // 1 highlighted
        int look() const { return m_look; }
        void setLook(int value) { m_look = value; }
        int row() const { return m_row; }
        void setRow(int value) { m_row = value; }
        // The row's category and length, which stacked bars add to its total, and the
        // total the bar stands on.
        int category() const { return m_category; }
        void setCategory(int value) { m_category = value; }
        double length() const { return m_length; }
        void setLength(double value) { m_length = value; }
        double base() const { return m_base; }
        void setBase(double value) { m_base = value; }

    private:
        QPointF m_corners[4];
        int m_look = 0;
        int m_row = 0;
        int m_category = -1;
        double m_length = 0.0;
        double m_base = 0.0;
    };

    // The set's place, from 1, among the sets whose bars share a row's slot; -1 for a set
    // without drawn rows.
    int seriesNumber() const { return m_seriesNumber; }

protected:
    KwSGCBarFamily(bool horizontal, bool stacked) : m_horizontal(horizontal), m_stacked(stacked) {}

private:
    int m_seriesNumber = -1;
    // What a drawing's passes hand on: the bars the fill pass built, which the line pass
    // takes, and what coverLines made for the line pass.
    struct Drawing;
    // Where row r's bar lies across its slot, the category it stands in and the base it
    // stands on.
    struct Place
    {
        double low = 0.0;
        double high = 0.0;
        double base = 0.0;
        int category = -1;
    };
    Place placeBar(int row, const KwOptionStat3 &options, const KwSGraphExtents *extents) const;
    void corners(const KwPlane5 *plane, const Place &place, double length, QPointF out[4]) const;
    // The bars of the drawn rows in row order (stacked ones added to the totals); the
    // line pass takes those its fill pass built, whose totals ran the same way.
    void buildBars(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                   Drawing &drawing, std::vector<ScreenBar> &bars) const;
    // The end of the run of bars from begin whose outlines in pen overlap into one band.
    size_t runEnd(const std::vector<ScreenBar> &bars, size_t begin, const QPen &pen) const;
    // The rows' bars or outlines, with the pass's own pen and brush rules.
    void buildPass(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                   KwHitRegionSet *regions, bool fill, KwSGraphDrawList &list, Drawing &drawing) const;
    // The click region of each bar, from its corners.
    static void addRegions(KwHitRegionSet *regions, int dataSet, const std::vector<ScreenBar> &bars);
    void drawPass(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions, bool fill, KwSGraphDrawing *drawing) const;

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
