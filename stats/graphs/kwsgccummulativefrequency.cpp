/*
 * Measures and draws the line of running totals of a data set. The prepared table holds one record
 * per distinct value or class, in ascending order and with frequencies already summed. From it
 * findExtents derives the axis range, the smallest gap between values and the arrow's end.
 * Afterwards drawLines reads the measured table together with that gap and arrow end, so the set
 * must have been measured first. Marks for the column's rows are placed by looking up each row's
 * record in the same table.
 */
#include "stats/graphs/kwsgccummulativefrequency.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwplane5.h"

#include "foundation/marks/kwarrowmark1.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <vector>

namespace {

bool isIntervalRecord(const KwCellData &c)
{
    // A record is a single value both when its upper end is unset and when it equals the value.
    return c.m_upper != emptyValue && c.m_upper != c.m_value;
}

// The positions of the records that hold a value, in their (ascending) order.
std::vector<int> valuedRecords(const KwCellTable &records)
{
    std::vector<int> positions;
    positions.reserve(records.size());
    for (size_t k = 0; k < records.size(); ++k) {
        if (records[k].m_value != emptyValue)
            positions.push_back(int(k));
    }
    return positions;
}

// The place in positions of the record of a cell's value (and, for an interval, its
// upper end); -1 when there is none.
int recordOf(const KwCellTable &records, const std::vector<int> &positions, const KwCellData &cell, bool interval)
{
    // A binary search, so the positions must lead to ascending values. It stops at the first
    // record not below the cell's value: among 1, 3 and 5, a search for 4 stops at 5, and the
    // comparison below turns that into -1.
    const auto found = std::lower_bound(positions.begin(), positions.end(), cell.m_value,
                                        [&records](int k, double value) { return records[size_t(k)].m_value < value; });
    if (found == positions.end())
        return -1;
    const KwCellDataMem &record = records[size_t(*found)];
    if (record.m_value != cell.m_value || (interval && record.m_upper != cell.m_upper))
        return -1;
    return int(found - positions.begin());
}

} // namespace

void KwSGCCummulativeFrequency::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    m_useLabelBasedAxes = data->options().useLabelBasedAxes();
    // Cleared before the early return, so that a set which cannot be measured keeps no x values or
    // gap from an earlier run.
    m_xValues.clear();
    m_smallestGap = emptyValue;
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, KwStatGraph::CumulativeFrequency);
    e.setXMin(p.min());
    e.setXMax(p.max());
    double largest = 0.0;
    double previous = emptyValue;
    for (const KwCellDataMem &c : p.table()) {
        if (c.m_value == emptyValue)
            continue;
        e.setValid(true);
        largest = std::max(largest, c.m_frequency);
        m_xValues.push_back((c.m_value + c.m_upper) / 2.0);
        // Relies on ascending records, otherwise differences could be negative. The values 2, 5
        // and 6 have gaps 3 and 1, so 1 remains. A lone value has no gap, and the start value is
        // replaced by 0 after the loop.
        if (previous != emptyValue)
            m_smallestGap = std::min(m_smallestGap, c.m_value - previous);
        previous = c.m_value;
    }
    if (m_smallestGap == emptyValue)
        m_smallestGap = 0.0;
    // Leaves two gaps of room on the left, where the line starts one gap before a single first
    // value. A minimum of 2 with gap 1 moves the edge to 0, while the line starts at 1.
    if (e.xMin() > m_smallestGap)
        e.setXMin(std::min(e.xMin(), p.min() - 2.0 * m_smallestGap));
    double x = p.max();
    // The arrow gets a sixteenth of the largest x or two gaps, whichever is more. A maximum of 6
    // with gap 1 compares 0.375 with 2, so the arrow ends at 8.
    if (o.cfPlotShowArrow())
        x += std::max(e.xMax() / 16.0, 2.0 * m_smallestGap);
    e.setXMax(std::max(x, e.xMax()));
    // Percentages and fractions of a running total end at 100 and 1; otherwise the axis needs the
    // largest total itself.
    e.setYMax(o.cfPlotShowFreq() == 1 ? 100.0 : o.cfPlotShowFreq() == 2 ? 1.0 : largest);
    if (e.xMin() == emptyValue)
        e.setXMin(0.0);
    if (e.yMin() == emptyValue)
        e.setYMin(0.0);
    if (e.xMax() == -emptyValue)
        e.setXMax(1.0);
    // Taken before the merge, so the arrow ends at this set's own limit and not at that of the
    // whole graph.
    m_arrowEnd = e.xMax();
    extents->merge(e);
}

void KwSGCCummulativeFrequency::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane,
                                          const KwStatData3 *data, KwSGraphExtents *, KwHitRegionSet *regions, KwSGraphDrawing *) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    const KwCellTable &cumulative = measuredTable();
    if (!drawable(set) || !painter || !plane || cumulative.empty())
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const KwStatColumn3 &column = data->column(columnIndex);
    const double q = displayDivisor(o.cfPlotShowFreq() == 1 ? 1 : o.cfPlotShowFreq() == 2 ? 2 : 0,
                                    measuredCount(), 1.0);
    std::vector<QPointF> vertices;
    vertices.reserve(cumulative.size() + 2);
    const KwCellDataMem &first = cumulative.front();
    // The line leaves the axis at the lower bound of a first class, or one gap before a first
    // single value. With only one distinct value the gap is 0 and the line rises vertically.
    const double x0 = isIntervalRecord(first) ? first.m_value : first.m_value - m_smallestGap;
    vertices.push_back(screenPoint(plane, x0, 0.0));
    double lastTotal = 0.0;
    for (const KwCellDataMem &c : cumulative) {
        if (c.m_value == emptyValue)
            continue;
        // A class reaches its total only at its upper end. Classes 0 to 10 with 4 cells and 10 to
        // 20 with 6 give the vertices (0, 0), (10, 4) and (20, 10) when q is 1.
        vertices.push_back(screenPoint(plane, isIntervalRecord(c) ? c.m_upper : c.m_value, c.m_frequency / q));
        lastTotal = c.m_frequency;
    }
    // Repeats the last total, so the piece leading to the arrow is level.
    if (o.cfPlotShowArrow())
        vertices.push_back(screenPoint(plane, m_arrowEnd, lastTotal / q));
    painter->setPen(set.pen().pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(vertices.data(), int(vertices.size()));
    if (o.cfPlotShowArrow()) {
        KwArrowMark1 mark;
        mark.setFillFromPen(set.pen());
        const KwVector tip(vertices.back());
        mark.draw(painter, tip, tip - KwVector(10.0, 0.0), 3, 10, false);
    }

    // A row's mark stands on the line at its own value: the running total is that of
    // the record of the row's value (or interval), wherever the row stands, so marks of
    // unsorted rows and of repeated values lie on the line too.
    const KwPen highlightPen = set.pointPen();
    const std::vector<int> positions = valuedRecords(cumulative);
    const int rows = column.rowCount();
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue || data->cellState(r, columnIndex) == KwCellData::Masked)
            continue;
        const bool interval = isIntervalRecord(*cell);
        const int k = recordOf(cumulative, positions, *cell, interval);
        // A row whose value or class has no record is left without a mark, as there is no height
        // to give it.
        if (k < 0)
            continue;
        const double t = cumulative[size_t(positions[size_t(k)])].m_frequency;
        const bool highlighted = data->cellState(r, columnIndex) == KwCellData::Highlighted;
        if (interval) {
            const QPointF upper = screenPoint(plane, cell->m_upper, t / q);
            // The class starts at the total of the record before it, or at 0 for the first. Since
            // k counts places in positions, k - 1 passes over records without a value. For the
            // class 10 to 20 above, the segment runs from (10, 4) to (20, 10).
            const double before = k > 0 ? cumulative[size_t(positions[size_t(k - 1)])].m_frequency : 0.0;
            const QPointF lower = screenPoint(plane, cell->m_value, before / q);
            if (highlighted) {
                painter->setPen(highlightPen.pen());
                painter->drawLine(lower, upper);
            }
            if (o.cfPlotShowDots())
                set.drawPoint(painter, upper, highlighted, 1.0);
        } else {
            const QPointF p = screenPoint(plane, cell->m_value, t / q);
            addPointRegion(regions, p, set.pointSize(), dataSet, r);
            // A highlighted single value is drawn even with dots switched off. A highlighted class
            // does not need that, because its line segment already shows it.
            if (o.cfPlotShowDots() || highlighted)
                set.drawPoint(painter, p, highlighted, 1.0);
        }
    }
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCCummulativeFrequency>();
