/*
 * Draws a histogram on its side, with the class limits along y and the bar lengths along x.
 * findExtents must run first, since it obtains the class width that drawing uses to scale the
 * bars. Filling and outlining share drawPass, which differs only in the flag it gives the bar
 * batch, and the batch paints straight to the painter when the pass ends.
 */
#include "stats/graphs/kwsgchorizontalhistogram.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwhistogramrules.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwsgchistogram.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>

using namespace KwHistogramRules;

void KwSGCHorizontalHistogram::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    m_xValues.clear();
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, KwStatGraph::BackToBack);
    KwSGraphExtents e;
    e.setYMin(p.min());
    e.setYMax(p.max());
    const double n = p.n();
    e.setValid(n > 0);
    double largest = 0.0;
    double largestShare = 0.0;
    std::vector<Bar> bars;
    // Unequal intervals are brought to the common width in every display mode, as drawPass does: a
    // frequency of 12 over a width of 20 counts as 6 when the common width is 10.
    if (measureBars(data, columnIndex, false, p, m_classWidth, bars, &m_problem)) {
        for (const Bar &bar : bars) {
            const double l = bar.cell().m_frequency * m_classWidth / (bar.cell().m_upper - bar.cell().m_value);
            largest = std::max(largest, l);
            if (n != 0.0)
                largestShare = std::max(largestShare, l / n);
            m_xValues.push_back((bar.cell().m_value + bar.cell().m_upper) / 2.0);
        }
    } else {
        // Room of one and a half classes at both ends, here along y because the classes run
        // upwards.
        e.setYMin(e.yMin() - 1.5 * m_classWidth);
        e.setYMax(e.yMax() + 1.5 * m_classWidth);
        for (const Bar &bar : bars) {
            largest = std::max(largest, bar.cell().m_frequency);
            if (n != 0.0)
                largestShare = std::max(largestShare, bar.cell().m_frequency / n);
            m_xValues.push_back((bar.cell().m_value + bar.cell().m_upper) / 2.0);
        }
    }
    // Scales the longest bar to the display mode: a frequency of 20 out of 80 gives 25 in mode 1
    // and 0.25 in mode 2, and with a class width of 4 it gives 5 in mode 3.
    switch (o.histogramShowFreq()) {
    case 1:
        e.setXMax(100.0 * largestShare);
        break;
    case 2:
        e.setXMax(largestShare);
        break;
    case 3:
        // A zero class width leaves the frequency undivided.
        e.setXMax(m_classWidth != 0.0 ? largest / m_classWidth : largest);
        break;
    default:
        e.setXMax(largest);
        break;
    }
    e.setStep(m_classWidth);
    extents->merge(e);
}

void KwSGCHorizontalHistogram::drawPass(QPainter *painter, int dataSet, const KwPlane5 *plane,
                                        const KwStatData3 *data, bool fill) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !painter || !plane)
        return;
    const int columnIndex = set.column(0);
    double f = displayDivisor(data->options().histogramShowFreq(), measuredCount(), m_classWidth);
    // Negating the divisor turns every bar length negative, so the rest of the pass needs no case
    // for the side: a frequency of 6 with divisor 2 reaches to -3.
    if (m_leftSide)
        f = -f;
    std::vector<Bar> bars;
    const bool intervals = passBars(data, columnIndex, measuredTable(), false, bars);
    // Nothing is painted until the batch is destroyed at the end of this function, after the loop
    // has added every bar.
    KwHistogramBarBatch batch(painter, fill, set);
    for (const Bar &bar : bars) {
        double h = bar.cell().m_frequency / f;
        if (intervals)
            h *= m_classWidth / (bar.cell().m_upper - bar.cell().m_value);
        const double y0 = cellLow(bar.cell());
        const double y1 = cellHigh(bar.cell());
        // Base, tip, tip, base from the lower limit upwards, the order the batch expects. All
        // bases lie at x = 0, which lets adjoining bars merge through the test for a shared x.
        const KwVector p[4] = {plane->toScreen(0.0, y0), plane->toScreen(h, y0), plane->toScreen(h, y1),
                               plane->toScreen(0.0, y1)};
        const QPointF corners[4] = {QPointF(p[0].x, p[0].y), QPointF(p[1].x, p[1].y),
                                    QPointF(p[2].x, p[2].y), QPointF(p[3].x, p[3].y)};
        batch.add(corners, bar.isHighlighted());
    }
}

void KwSGCHorizontalHistogram::drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane,
                                        const KwStatData3 *data, KwSGraphExtents *, KwHitRegionSet *, KwSGraphDrawing *) const
{
    drawPass(painter, dataSet, plane, data, true);
}

void KwSGCHorizontalHistogram::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane,
                                         const KwStatData3 *data, KwSGraphExtents *, KwHitRegionSet *, KwSGraphDrawing *) const
{
    drawPass(painter, dataSet, plane, data, false);
}
