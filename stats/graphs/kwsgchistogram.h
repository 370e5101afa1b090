#pragma once

#include "stats/graphs/kwsgraphcomponent.h"

#include <QtGui/QBrush>
#include <QtCore/QLineF>

#include <QtGui/QPen>

#include <memory>
#include <vector>

class KwSGraphDrawList;

// One data set of a histogram: adjacent bars from the horizontal axis, one per class, in
// the display mode of Histogram_ShowFreq. Bars record no click regions.
class KwSGCHistogram : public KwSGCListedBars
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;

    // The class width of the last measurement.
    double classWidth() const { return m_classWidth; }

private:
    double m_classWidth = 0.0;
    void buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, bool fill) const override;
};

// The histograms of several data sets with the same classes, stacked in data-set order on
// the categories' running totals.
class KwSGCHistogramStacked : public KwSGCListedBars
{
public:
    void findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents) override;

    // The class width of the last measurement.
    double classWidth() const { return m_classWidth; }

private:
    double m_classWidth = 0.0;
    void buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                   KwSGraphExtents *extents, bool fill) const override;
};

// Collects the bars of one pass into a draw list (or paints them): the fills of bars that
// stand side by side on one base line as one polygon (their outline), outlines bar by bar
// as open polylines of three sides. Where bars are narrower than the pen, their outlines
// cover the whole run: such a run is painted as its outline filled in the pen's colour,
// which is what the overlapping lines give, at the cost of one polygon.
class KwHistogramBarBatch
{
public:
    // With the data set's fill, highlight brush and pen, into list.
    KwHistogramBarBatch(KwSGraphDrawList &list, bool fill, const KwOptionDataSet &set);
    // Painted with painter at the end.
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
    void putRun(size_t begin, size_t end);

    QPainter *m_painter = nullptr;
    std::unique_ptr<KwSGraphDrawList> m_own;
    KwSGraphDrawList &m_list;
    const KwOptionDataSet &m_set;
    bool m_fill;
    QBrush m_brush;
    QBrush m_highlightBrush;
    QPen m_pen;
    std::vector<Bar> m_bars;
};
