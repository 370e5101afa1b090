/*
 * Builds cumulative histogram bars, either for one set standing on the axis or for several sets
 * piled on each other. In both classes findExtents prepares the bars, stores the class width and
 * reports the range, and buildPass later lists the bars again from the measured table and adds up
 * their heights. It depends on the stored width and measured count, so measuring has to come
 * first, and both must scale frequencies alike for the axis to fit the bars. The stacked class
 * also passes heights from set to set through the category totals in the extents.
 */
#include "stats/graphs/kwsgccumulativehistogram.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwhistogramrules.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwsgchistogram.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

using namespace KwHistogramRules;

void KwSGCCumulativeHistogram::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    m_useLabelBasedAxes = data->options().useLabelBasedAxes();
    m_xValues.clear();
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, KwStatGraph::CumulativeHistogram);
    KwSGraphExtents e;
    e.setXMin(p.min());
    e.setXMax(p.max());
    e.setValid(p.n() > 0);
    double running = 0.0;
    std::vector<Bar> bars;
    // Fills the bars and the class width that the rest of the method uses, so nothing that depends
    // on the width can move above it.
    const bool intervals = measureBars(data, columnIndex, false, p, m_classWidth, bars, &m_problem);
    if (!intervals) {
        // Bars of plain values need room beyond the outermost ones: values from 1 to 5 with class
        // width 1 give an x range from -0.5 to 6.5. Class intervals bring their own bounds.
        e.setXMin(e.xMin() - 1.5 * m_classWidth);
        e.setXMax(e.xMax() + 1.5 * m_classWidth);
    }
    // Class intervals add their own frequencies, so that the last bar stands at the total;
    // only the frequency density scales a wide class down.
    const bool density = o.histogramShowFreq() == 3;
    for (const Bar &bar : bars) {
        // A class wider than the common width counts for less in the density mode. With a common
        // width of 10, a class 20 to 40 with frequency 6 adds 6 * 10 / 20 = 3.
        running += intervals && density ? bar.cell().m_frequency * m_classWidth / (bar.cell().m_upper - bar.cell().m_value)
                                        : bar.cell().m_frequency;
        m_xValues.push_back((bar.cell().m_value + bar.cell().m_upper) / 2.0);
    }
    // Without bars there is no last bar to reach 100 percent or 1, so the axis limit is 0 in those
    // modes.
    const bool none = intervals && bars.empty();
    switch (o.histogramShowFreq()) {
    case 1:
        e.setYMax(none ? 0.0 : 100.0);
        break;
    case 2:
        e.setYMax(none ? 0.0 : 1.0);
        break;
    case 3:
        // The sum was weighted by the class width, which is divided out here; a width of 0 leaves
        // the sum as it is.
        e.setYMax(m_classWidth != 0.0 ? running / m_classWidth : running);
        break;
    default:
        e.setYMax(running);
        break;
    }
    e.setStep(m_classWidth);
    extents->merge(e);
}

void KwSGCCumulativeHistogram::buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane,
                                         const KwStatData3 *data, KwSGraphExtents *, bool fill) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !plane)
        return;
    const int columnIndex = set.column(0);
    const double f = displayDivisor(data->options().histogramShowFreq(), measuredCount(), m_classWidth);
    std::vector<Bar> bars;
    const bool intervals = passBars(data, columnIndex, measuredTable(), false, bars);
    KwHistogramBarBatch batch(list, fill, set);
    double running = 0.0;
    for (const Bar &bar : bars) {
        double h;
        // The two branches keep running in different units. Here each step is divided by f before
        // it is added, so running is already a height; in the other branch it stays a sum of
        // frequencies and is divided afterwards. Dividing in both places would shrink the bars
        // twice.
        if (intervals && data->options().histogramShowFreq() == 3) {
            running += bar.cell().m_frequency * m_classWidth / (bar.cell().m_upper - bar.cell().m_value) / f;
            h = running;
        } else {
            running += bar.cell().m_frequency;
            h = running / f;
        }
        const double x0 = cellLow(bar.cell());
        const double x1 = cellHigh(bar.cell());
        // The corners go up the left side, across the top and down the right, so the base is the
        // closing edge. Frequencies 2, 3 and 5 with f = 1 give bars of height 2, 5 and 10, each
        // drawn from the axis.
        const QPointF corners[4] = {screenPoint(plane, x0, 0.0), screenPoint(plane, x0, h), screenPoint(plane, x1, h),
                                    screenPoint(plane, x1, 0.0)};
        batch.add(corners, bar.isHighlighted());
    }
}

// ---------------------------------------------------------------- stacked

void KwSGCCumulativeHistogramStacked::findExtents(int dataSet, const KwStatData3 *data,
                                                  KwSGraphExtents *extents)
{
    m_useLabelBasedAxes = data->options().useLabelBasedAxes();
    m_xValues.clear();
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, KwStatGraph::StackedCumulativeHistogram);
    const int mode = o.histogramShowFreq();
    // Holds for the whole set except in mode 3, where the loop replaces it for each bar.
    double scale = stackedScale(mode, p.n());
    std::vector<Bar> bars;
    measureBars(data, columnIndex, true, p, m_classWidth, bars, &m_problem);
    double running = 0.0;
    for (const Bar &bar : bars) {
        const double width = bar.cell().m_upper - bar.cell().m_value;
        // Density divides by the bar's own width: frequency 10 over width 5 adds 2. A bar without
        // width adds nothing, which avoids a division by zero.
        if (mode == 3)
            scale = width != 0.0 ? 1.0 / width : 0.0;
        running += bar.cell().m_frequency * scale;
        KwSGraphCategory c;
        c.setLow(bar.cell().m_value);
        c.setHigh(bar.cell().m_upper);
        c.setLabel(bar.cell().m_raw);
        // The category receives the running total and not the bar's own share, because that is the
        // height this set occupies in the pile. The extents learn the range through these
        // categories, so no merge follows.
        c.setTotal(running);
        extents->addCategory(c);
        m_xValues.push_back((bar.cell().m_value + bar.cell().m_upper) / 2.0);
    }
}

void KwSGCCumulativeHistogramStacked::buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane,
                                                const KwStatData3 *data, KwSGraphExtents *extents, bool fill) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !plane)
        return;
    const int mode = data->options().histogramShowFreq();
    const int columnIndex = set.column(0);
    double scale = stackedScale(mode, measuredCount());
    std::vector<Bar> bars;
    passBars(data, columnIndex, measuredTable(), true, bars);
    KwHistogramBarBatch batch(list, fill, set);
    double running = 0.0;
    for (const Bar &bar : bars) {
        KwSGraphCategory c;
        c.setLow(bar.cell().m_value);
        c.setHigh(bar.cell().m_upper);
        // The category is looked up by the bar's bounds, which must be the same ones findExtents
        // entered.
        const int category = findCategory(c, extents);
        const double width = bar.cell().m_upper - bar.cell().m_value;
        if (mode == 3)
            scale = width != 0.0 ? 1.0 / width : 0.0;
        running += bar.cell().m_frequency * scale;
        // Read before this bar is added below, so the bar stands on what earlier sets left in its
        // class. If one set has running totals 2 and 5 and the next 1 and 4, the second class
        // shows 0 to 5 for the first set and 5 to 9 for the next.
        const double base = categoryTotal(category, extents);
        const double top = base + running;
        const double x0 = cellLow(bar.cell());
        const double x1 = cellHigh(bar.cell());
        const QPointF corners[4] = {screenPoint(plane, x0, base), screenPoint(plane, x0, top), screenPoint(plane, x1, top),
                                    screenPoint(plane, x1, base)};
        batch.add(corners, bar.isHighlighted());
        // Adds the full height just drawn, so that the next set starts at this bar's top.
        addToCategoryTotal(category, running, extents);
    }
}


template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCCumulativeHistogram>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCCumulativeHistogramStacked>();
