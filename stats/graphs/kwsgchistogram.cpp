/*
 * Turns the classes of a data set into histogram bars, standing on the axis or piled on the bars
 * of other data sets. Measuring has to come first: findExtents obtains the class width and the
 * class centres and reports the extents, and buildPass then works out the same heights again from
 * the measured count and table. Each pass hands four screen corners per bar to a
 * KwHistogramBarBatch, which emits its shapes when it goes out of scope. The stacked kind keeps
 * its running totals in the shared extents, so the order in which data sets are built decides
 * which lies on top.
 */
#include "stats/graphs/kwsgchistogram.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwhistogramrules.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

using namespace KwHistogramRules;

KwHistogramBarBatch::KwHistogramBarBatch(KwSGraphDrawList &list, bool fill, const KwOptionDataSet &set)
    : m_list(list)
    , m_set(set)
    , m_fill(fill)
    , m_brush(set.fillBrush())
    , m_highlightBrush(set.pointBrush())
    , m_pen(set.pen().pen())
{
}

// m_list is bound to the list m_own holds, which works because m_own is declared before m_list and
// members are initialised in declaration order. Swapping the two declarations would dereference a
// pointer that is not yet constructed.
KwHistogramBarBatch::KwHistogramBarBatch(QPainter *painter, bool fill, const KwOptionDataSet &set)
    : m_painter(painter)
    , m_own(std::make_unique<KwSGraphDrawList>())
    , m_list(*m_own)
    , m_set(set)
    , m_fill(fill)
    , m_brush(set.fillBrush())
    , m_highlightBrush(set.pointBrush())
    , m_pen(set.pen().pen())
{
}

// The last run is only known to be complete here, so the output happens at destruction. The batch
// keeps references to the data set, and to the list if one was given, so both must outlive it.
KwHistogramBarBatch::~KwHistogramBarBatch()
{
    flush();
    if (m_painter)
        m_list.play(m_painter, m_set, 1.0, QPointF(), nullptr);
}

// The corners must come in the order base, top, top, base, starting at the class's lower limit.
// The tests for neighbouring bars and the outline in putRun index them by that order.
void KwHistogramBarBatch::add(const QPointF corners[4], bool highlighted)
{
    Bar bar;
    std::copy(corners, corners + 4, bar.c);
    bar.highlighted = highlighted;
    m_bars.push_back(bar);
}

namespace {

// The bar stands on the same base line as the one before and starts where it ended:
// vertical bars share the base's y, horizontal bars its x.
bool continues(const QPointF previous[4], const QPointF next[4])
{
    // The comparison is exact: if the shared base corner differs at all, as between stacked bars
    // on unequal bases, the run ends and the next bar starts a new shape.
    if (previous[3] != next[0])
        return false;
    const bool vertical = previous[0].y() == previous[3].y() && next[0].y() == next[3].y();
    const bool horizontal = previous[0].x() == previous[3].x() && next[0].x() == next[3].x();
    return vertical || horizontal;
}

// The larger of the two differences serves upright and lying bars alike: base corners (10, 200)
// and (14, 200) give 4, and so do (200, 10) and (200, 14).
double screenWidth(const QPointF c[4])
{
    return std::max(std::fabs(c[3].x() - c[0].x()), std::fabs(c[3].y() - c[0].y()));
}

} // namespace

// Cuts the bars into runs, begin included and end excluded, each as long as possible. A fill run
// ends where the highlighting changes, since a polygon has one brush. An outline run grows only
// while its bars are narrower than the pen: with a pen of 3 and adjoining widths 2, 2 and 5, the
// first two form one run and the third stands alone.
void KwHistogramBarBatch::flush()
{
    if (m_bars.empty())
        return;
    size_t begin = 0;
    while (begin < m_bars.size()) {
        size_t end = begin + 1;
        const bool dense = !m_fill && screenWidth(m_bars[begin].c) < m_pen.widthF();
        while (end < m_bars.size() && continues(m_bars[end - 1].c, m_bars[end].c)
               && (m_fill ? m_bars[end].highlighted == m_bars[begin].highlighted
                          : dense && screenWidth(m_bars[end].c) < m_pen.widthF()))
            ++end;
        putRun(begin, end);
        begin = end;
    }
    m_bars.clear();
}

void KwHistogramBarBatch::putRun(size_t begin, size_t end)
{
    // A single outline at least as wide as the pen is stroked on three sides, leaving the base
    // open. A single narrower bar goes on to the filled polygon below, like a longer run.
    if (!m_fill && end - begin == 1 && screenWidth(m_bars[begin].c) >= m_pen.widthF()) {
        m_list.polyline(m_bars[begin].c, 4, m_pen);
        return;
    }
    // The run's outline: the first base corner, the tops from left to right, the last base.
    std::vector<QPointF> outline;
    // Two tops per bar and the two outer base corners: three bars need 8 points.
    outline.reserve(2 * (end - begin) + 2);
    outline.push_back(m_bars[begin].c[0]);
    for (size_t i = begin; i < end; ++i) {
        outline.push_back(m_bars[i].c[1]);
        outline.push_back(m_bars[i].c[2]);
    }
    outline.push_back(m_bars[end - 1].c[3]);
    // The first bar's highlighting can speak for the whole run because flush does not mix
    // highlighted and plain bars in a fill.
    const QBrush brush = m_fill ? (m_bars[begin].highlighted ? m_highlightBrush : m_brush) : QBrush(m_pen.color());
    m_list.polygon(outline.data(), int(outline.size()), brush);
}

// ---------------------------------------------------------------- KwSGCHistogram

void KwSGCHistogram::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    m_useLabelBasedAxes = data->options().useLabelBasedAxes();
    // Cleared before the early return, so a data set that cannot be measured keeps no centres from
    // an earlier measurement.
    m_xValues.clear();
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, KwStatGraph::Histogram);
    e.setXMin(p.min());
    e.setXMax(p.max());
    e.setValid(p.n() > 0);
    const double n = p.n();
    std::vector<Bar> bars;
    const bool intervals = measureBars(data, columnIndex, false, p, m_classWidth, bars, &m_problem);
    // Needs the class width that measureBars has just set. Grouped values get one and a half
    // classes of room at either end: values from 10 to 30 with width 4 give an axis from 4 to 36.
    // Class intervals keep the prepared limits.
    if (!intervals) {
        e.setXMin(e.xMin() - 1.5 * m_classWidth);
        e.setXMax(e.xMax() + 1.5 * m_classWidth);
    }
    const double f = displayDivisor(o.histogramShowFreq(), n, m_classWidth);
    double highest = 0.0;
    for (const Bar &bar : bars) {
        m_xValues.push_back((bar.cell().m_value + bar.cell().m_upper) / 2.0);
        double h = bar.cell().m_frequency / f;
        // The divisor is built on the common width, so an interval of another width is corrected
        // by the ratio: with a common width of 10, the class 20 to 40 is halved.
        if (intervals && o.histogramShowFreq() == 3)
            h *= m_classWidth / (bar.cell().m_upper - bar.cell().m_value);
        highest = std::max(highest, h);
    }
    e.setYMax(highest);
    e.setStep(m_classWidth);
    extents->merge(e);
}

// The height calculation must stay in step with findExtents, or bars would no longer fit the
// measured y range.
void KwSGCHistogram::buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                               KwSGraphExtents *, bool fill) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !plane)
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const double f = displayDivisor(o.histogramShowFreq(), measuredCount(), m_classWidth);
    std::vector<Bar> bars;
    const bool intervals = passBars(data, columnIndex, measuredTable(), false, bars);
    KwHistogramBarBatch batch(list, fill, set);
    for (const Bar &bar : bars) {
        double h = bar.cell().m_frequency / f;
        if (intervals && o.histogramShowFreq() == 3)
            h *= m_classWidth / (bar.cell().m_upper - bar.cell().m_value);
        const double x0 = cellLow(bar.cell());
        const double x1 = cellHigh(bar.cell());
        const QPointF corners[4] = {screenPoint(plane, x0, 0.0), screenPoint(plane, x0, h), screenPoint(plane, x1, h),
                                    screenPoint(plane, x1, 0.0)};
        batch.add(corners, bar.isHighlighted());
    }
}

// ---------------------------------------------------------------- KwSGCHistogramStacked

void KwSGCHistogramStacked::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    m_useLabelBasedAxes = data->options().useLabelBasedAxes();
    m_xValues.clear();
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, KwStatGraph::StackedHistogram);
    const int mode = o.histogramShowFreq();
    const double scale = stackedScale(mode, p.n());
    std::vector<Bar> bars;
    measureBars(data, columnIndex, true, p, m_classWidth, bars, &m_problem);
    for (const Bar &bar : bars) {
        const double width = bar.cell().m_upper - bar.cell().m_value;
        // Density uses each class's own width: a frequency of 12 in the class 20 to 40 gives 0.6.
        // A class of zero width gets height 0 instead of a division by zero.
        const double s = mode == 3 ? (width != 0.0 ? 1.0 / width : 0.0) : scale;
        KwSGraphCategory c;
        c.setLow(bar.cell().m_value);
        c.setHigh(bar.cell().m_upper);
        c.setLabel(bar.cell().m_raw);
        c.setTotal(bar.cell().m_frequency * s);
        // The extents are not merged here as in the plain histogram; each class is handed over
        // with the height this data set contributes to it.
        extents->addCategory(c);
        m_xValues.push_back((bar.cell().m_value + bar.cell().m_upper) / 2.0);
    }
}

void KwSGCHistogramStacked::buildPass(KwSGraphDrawList &list, int dataSet, const KwPlane5 *plane,
                                      const KwStatData3 *data, KwSGraphExtents *extents, bool fill) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !plane)
        return;
    const int mode = data->options().histogramShowFreq();
    const int columnIndex = set.column(0);
    const double scale = stackedScale(mode, measuredCount());
    std::vector<Bar> bars;
    passBars(data, columnIndex, measuredTable(), true, bars);
    KwHistogramBarBatch batch(list, fill, set);
    for (const Bar &bar : bars) {
        KwSGraphCategory c;
        c.setLow(bar.cell().m_value);
        c.setHigh(bar.cell().m_upper);
        // The class is looked up by its limits alone; no label is set for the search.
        const int category = findCategory(c, extents);
        const double width = bar.cell().m_upper - bar.cell().m_value;
        const double s = mode == 3 ? (width != 0.0 ? 1.0 / width : 0.0) : scale;
        const double base = categoryTotal(category, extents);
        const double top = base + bar.cell().m_frequency * s;
        const double x0 = cellLow(bar.cell());
        const double x1 = cellHigh(bar.cell());
        const QPointF corners[4] = {screenPoint(plane, x0, base), screenPoint(plane, x0, top), screenPoint(plane, x1, top),
                                    screenPoint(plane, x1, base)};
        batch.add(corners, bar.isHighlighted());
        // Must follow the reading of base above. With a total of 5 and a height of 3 the bar spans
        // 5 to 8 and leaves 8 as the base for the next data set. Fill and line passes both add
        // here, so each needs totals that start afresh.
        addToCategoryTotal(category, bar.cell().m_frequency * s, extents);
    }
}


template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCHistogram>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCHistogramStacked>();
