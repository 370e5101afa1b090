#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <QtGui/QBrush>
#include <QtCore/QLineF>

#include <vector>
#include <QtGui/QPen>

// One data set of a histogram: adjacent bars from the horizontal axis, one per class, in
// the display mode of Histogram_ShowFreq. Bars record no click regions.
class KwSGCHistogram : public KwSGCDiscretableBase
{
public:
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    double classWidth = 0.0;

private:
    void drawPass(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data, bool fill);
};

// The histograms of several data sets with the same classes, stacked in data-set order on
// the categories' running totals.
class KwSGCHistogramStacked : public KwSGCDiscretableBase
{
public:
    void findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents) override;
    void drawFill(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, KwHitRegionSet *regions) override;
    void drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                   KwSGraphExtents *extents, KwHitRegionSet *regions) override;

    double classWidth = 0.0;

private:
    void drawPass(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                  KwSGraphExtents *extents, bool fill);
};

// Collects the bars of one pass and paints them: the fills of bars that stand side by
// side on one base line as one polygon (their outline), outlines bar by bar as open
// polylines of three sides. Where bars are narrower than the pen, their outlines cover
// the whole run: such a run is painted as its outline filled in the pen's colour, which
// is what the overlapping lines give, at the cost of one polygon.
class KwHistogramBarBatch
{
public:
    KwHistogramBarBatch(QPainter *painter, bool fill, const QBrush &brush, const QBrush &highlightBrush,
                        const QPen &pen);
    // With the data set's fill, highlight brush and pen.
    KwHistogramBarBatch(QPainter *painter, bool fill, const KwOptionDataSet &set);
    ~KwHistogramBarBatch();
    void add(const QPointF corners[4], bool highlighted);

private:
    struct Bar
    {
        QPointF c[4];
        bool highlighted;
    };
    void flush();
    void paintRun(size_t begin, size_t end);

    QPainter *m_painter;
    bool m_fill;
    QBrush m_brush;
    QBrush m_highlightBrush;
    QPen m_pen;
    std::vector<Bar> m_bars;
};
