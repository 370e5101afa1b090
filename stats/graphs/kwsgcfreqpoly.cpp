/*
 * Builds frequency polygons: one vertex over the centre of each class, as a filled area and an
 * outline. After findExtents has stored the class width and whether the data are class intervals,
 * buildFills computes the vertices and buildLines draws the outline from them. The vertices travel
 * between those two in the Drawing object from startDrawing, so fills must be built before lines
 * with the same object. The stacked version replaces measuring and filling, raises each set onto
 * the category totals left by earlier sets, and leaves the outline to the base class.
 */
#include "stats/graphs/kwsgcfreqpoly.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwhistogramrules.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include <QtGui/QPainter>

#include <algorithm>

using namespace KwHistogramRules;

namespace {


// Grows the buffer when needed but never shrinks it. It can therefore hold points of an earlier,
// longer set, and the separate vertex count, not the buffer's size, tells how many are current.
void put(std::vector<QPointF> &buffer, int index, const QPointF &p)
{
    if (size_t(index) >= buffer.size())
        buffer.resize(size_t(index) + 1);
    buffer[size_t(index)] = p;
}

KwSGraphCategory classCategory(double low, double high)
{
    KwSGraphCategory c;
    c.setLow(low);
    c.setHigh(high);
    return c;
}

} // namespace

std::unique_ptr<KwSGraphDrawing> KwSGCFreqPoly::startDrawing() const
{
    // The build methods are const, so the vertices they share live in this object and not in the
    // component.
    return std::make_unique<Drawing>();
}

void KwSGCFreqPoly::classRecords(const KwStatData3 *data, int columnIndex, std::vector<KwCellData> &out) const
{
    out.clear();
    // Class intervals are taken from the column in row order, which need not be ascending; other
    // data come from the measured table. Callers looking for the outermost class must allow for
    // this. The flag is set by findExtents.
    if (m_intervals) {
        const KwStatColumn3 &column = data->column(columnIndex);
        const int rows = column.rowCount();
        for (int r = 0; r < rows; ++r) {
            const KwCellDataMem *cell = column.cellPointer(r);
            if (cell && cell->m_value != emptyValue)
                out.push_back(*cell);
        }
        return;
    }
    for (const KwCellDataMem &c : measuredTable()) {
        if (c.m_value != emptyValue)
            out.push_back(c);
    }
}

void KwSGCFreqPoly::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    m_useLabelBasedAxes = data->options().useLabelBasedAxes();
    m_xValues.clear();
    // Marks the width as unmeasured until the end of the method, in case the set cannot be
    // measured.
    m_classWidth = emptyValue;
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const KwOptionStat3 &o = data->options();
    const int columnIndex = set.column(0);
    const KwSGraphPreparedSet &p = preparedSet(dataSet, data, KwStatGraph::FrequencyPolygon);
    e.setXMin(p.min());
    e.setXMax(p.max());
    const double n = p.n();
    e.setValid(n > 0);
    double w = 0.0;
    double largest = 0.0;
    double largestShare = 0.0;
    std::vector<Bar> bars;
    m_intervals = measureBars(data, columnIndex, false, p, w, bars, &m_problem);
    for (const Bar &bar : bars) {
        if (bar.cell().m_value == emptyValue)
            continue;
        // As the vertices stand: a class interval's frequency density is its frequency
        // over its own width, every other mode shows its plain frequency.
        double f = bar.cell().m_frequency;
        // Brings a class to the common width so that the division by w further down yields its
        // density. With w = 10, a class 20 to 40 with frequency 6 becomes 3 here and 0.3 there,
        // which is 6 / 20.
        if (m_intervals && o.histogramShowFreq() == 3)
            f *= w / (bar.cell().m_upper - bar.cell().m_value);
        largest = std::max(largest, f);
        // Without this test an empty set would divide by zero; its largest share stays 0.
        if (n != 0.0)
            largestShare = std::max(largestShare, f / n);
        m_xValues.push_back((bar.cell().m_value + bar.cell().m_upper) / 2.0);
    }
    // Makes room for the end vertices, which stand half a class width outside the outermost
    // classes.
    e.setXMin(e.xMin() - 1.5 * w);
    e.setXMax(e.xMax() + 1.5 * w);
    m_classWidth = w;
    // The highest single class sets the limit, since nothing is summed up here: a largest
    // frequency of 5 among 20 gives 25 in mode 1 and 0.25 in mode 2.
    switch (o.histogramShowFreq()) {
    case 1:
        e.setYMax(largestShare * 100.0);
        break;
    case 2:
        e.setYMax(largestShare);
        break;
    case 3:
        e.setYMax(w != 0.0 ? largest / w : largest);
        break;
    default:
        e.setYMax(largest);
        break;
    }
    e.setStep(w);
    extents->merge(e);
}

void KwSGCFreqPoly::buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *,
                               KwHitRegionSet *, KwSGraphDrawList &list, KwSGraphDrawing *given) const
{
    // Stands in when the caller passes no drawing. The fill is still built, but the vertices are
    // lost on return and buildLines has nothing to draw.
    Drawing own;
    Drawing &drawing = given ? static_cast<Drawing &>(*given) : own;
    int &vertexCount = drawing.vertexCount;
    std::vector<QPointF> &vertices = drawing.vertices;
    // Reset ahead of the early returns, so that a set which is not drawn cannot make buildLines
    // repeat the outline of the set before it.
    vertexCount = 0;
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !plane)
        return;
    const KwOptionStat3 &o = data->options();
    const double q = displayDivisor(o.histogramShowFreq(), measuredCount(), m_classWidth);
    const double h = m_classWidth / 2.0;
    std::vector<KwCellData> records;
    classRecords(data, set.column(0), records);
    // The calls of front and back below need at least one record.
    if (records.empty())
        return;
    vertices.reserve(records.size() + 2);
    if (o.freqPolyShowEnds()) {
        double start = cellLow(records.front());
        // Rows of class intervals may stand in any order, so the first record need not be the
        // lowest; the search for the right end below has the same reason.
        if (m_intervals) {
            for (const KwCellData &c : records)
                start = std::min(start, cellLow(c));
        }
        // Brings the polygon down to the axis at the middle of an imagined empty class: with width
        // 10 and a lowest bound of 20, the point lies at 15.
        put(vertices, vertexCount++, screenPoint(plane, start - h, 0.0));
    }
    for (const KwCellData &c : records) {
        double f = c.m_frequency;
        // The same weighting as in findExtents, so that the vertices stay within the measured y
        // range.
        if (m_intervals && o.histogramShowFreq() == 3)
            f *= m_classWidth / (c.m_upper - c.m_value);
        put(vertices, vertexCount++, screenPoint(plane, cellCentre(c), f / q));
    }
    if (o.freqPolyShowEnds()) {
        double end = cellHigh(records.back());
        if (m_intervals) {
            for (const KwCellData &c : records)
                end = std::max(end, cellHigh(c));
        }
        put(vertices, vertexCount++, screenPoint(plane, end + h, 0.0));
    }
    // The count is passed on its own because the buffer may be longer than this polygon.
    list.polygon(vertices.data(), vertexCount, set.fillBrush());
}

bool KwSGCFreqPoly::buildLines(int dataSet, const KwPlane5 *, const KwStatData3 *data, KwSGraphExtents *, KwHitRegionSet *,
                               KwSGraphDrawList &list, KwSGraphDrawing *given) const
{
    const auto *drawing = static_cast<const Drawing *>(given);
    // Fewer than two vertices make no line; this also covers sets for which buildFills returned
    // early.
    if (drawing && drawing->vertexCount >= 2)
        list.polyline(drawing->vertices.data(), drawing->vertexCount, data->options().dataSet(dataSet).pen().pen());
    return true;
}

// ---------------------------------------------------------------- stacked


double KwSGCFreqPolyStacked::classHeight(const KwCellData &c, int mode, double q) const
{
    double f = c.m_frequency;
    // Both measuring and filling get their heights from here, which keeps the axis and the bands
    // in agreement. A class without width keeps its plain frequency, as it has no density to scale
    // by.
    if (m_intervals && mode == 3 && c.m_upper != c.m_value)
        f *= m_classWidth / (c.m_upper - c.m_value);
    return f / q;
}

void KwSGCFreqPolyStacked::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    m_useLabelBasedAxes = data->options().useLabelBasedAxes();
    // Has to run first: it determines the class width, the interval flag and the measured table
    // that everything below uses.
    KwSGCFreqPoly::findExtents(dataSet, data, extents);
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    // Repeated because the base method returns nothing that tells whether it measured the set.
    if (!measurable(set))
        return;
    const double w = m_classWidth;
    // The categories add up the heights the bands stand at, so that the y axis reaches
    // the top of the pile in every display mode.
    const int mode = data->options().histogramShowFreq();
    const double q = displayDivisor(mode, measuredCount(), w);
    const auto add = [&](const KwCellDataMem &cell) {
        KwSGraphCategory c;
        c.setLow(cell.m_value);
        c.setHigh(cell.m_upper);
        c.setLabel(cell.m_raw);
        c.setTotal(classHeight(cell, mode, q));
        extents->addCategory(c);
    };
    if (m_intervals) {
        const KwStatColumn3 &column = data->column(set.column(0));
        const int rows = column.rowCount();
        for (int r = 0; r < rows; ++r) {
            if (const KwCellDataMem *cell = column.cellPointer(r))
                add(*cell);
        }
    } else {
        for (const KwCellDataMem &c : measuredTable())
            add(c);
    }
    if (extents->categories().empty())
        return;
    // Builds a category with no height; the temporary cell is there only to produce a label from
    // the two bounds.
    const auto emptyClass = [](double low, double high) {
        KwCellData cell;
        cell.m_value = low;
        cell.m_upper = high;
        cell.updateRawText();
        KwSGraphCategory c;
        c.setLow(low);
        c.setHigh(high);
        c.setLabel(cell.rawText());
        return c;
    };
    // An empty class beyond each end, unless one is there already; heights of a
    // relative frequency are fractions, so a class counts as empty only at 0.
    const double lowest = extents->categoryMin();
    // Both limits are read before anything is added, since an added class would move them. Classes
    // 10 to 20 and 20 to 30 with w = 10 gain 0 to 10 and 30 to 40. A further set with the same
    // classes finds these at total 0 and adds no more.
    const double highest = extents->categoryMax();
    const int starting = extents->indexOfLow(lowest);
    if (starting < 0 || extents->categories()[size_t(starting)].total() != 0.0)
        extents->addCategory(emptyClass(lowest - w, lowest));
    // Searched by upper bound, as indexOfLow only finds lower ones. The search comes after the
    // addition at the low end, and the pointer is not used again once the second class is added.
    const KwSGraphCategory *ending = nullptr;
    for (const KwSGraphCategory &c : extents->categories()) {
        if (c.high() == highest) {
            ending = &c;
            break;
        }
    }
    if (!ending || ending->total() != 0.0)
        extents->addCategory(emptyClass(highest, highest + w));
}

void KwSGCFreqPolyStacked::buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                      KwSGraphExtents *extents, KwHitRegionSet *, KwSGraphDrawList &list, KwSGraphDrawing *given) const
{
    Drawing own;
    Drawing &drawing = given ? static_cast<Drawing &>(*given) : own;
    int &vertexCount = drawing.vertexCount;
    std::vector<QPointF> &vertices = drawing.vertices;
    vertexCount = 0;
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !plane)
        return;
    const int mode = data->options().histogramShowFreq();
    const double q = displayDivisor(mode, measuredCount(), m_classWidth);
    const double w = m_classWidth;
    const double h = w / 2.0;
    std::vector<KwCellData> records;
    classRecords(data, set.column(0), records);
    if (records.empty())
        return;
    double low0 = cellLow(records.front());
    double high1 = cellHigh(records.back());
    // As in the base class, rows of intervals can be unsorted, so the outermost bounds are
    // searched for.
    if (m_intervals) {
        for (const KwCellData &c : records) {
            low0 = std::min(low0, cellLow(c));
            high1 = std::max(high1, cellHigh(c));
        }
    }
    const std::size_t places = records.size() + 2;
    vertices.reserve(places);
    // This buffer takes the base line and then the top line, hence twice the places.
    drawing.baseVertices.reserve(2 * places);
    // Refers to the empty class that findExtents put below the lowest one. The band starts at its
    // middle, where top and base meet in one point.
    int category = findCategory(classCategory(low0 - w, low0), extents);
    // Totals are heights as shown, so each set stands on the bands of the sets before it
    // whatever their own totals.
    double b = categoryTotal(category, extents);
    put(vertices, vertexCount, screenPoint(plane, low0 - h, b));
    put(drawing.baseVertices, vertexCount, screenPoint(plane, low0 - h, b));
    ++vertexCount;
    for (const KwCellData &c : records) {
        category = findCategory(classCategory(c.m_value, c.m_upper), extents);
        // The total is read before this set's height is added at the end of the loop body. If
        // earlier sets left 3 and this class has height 2, the base is at 3, the top at 5, and the
        // next set starts from 5.
        b = categoryTotal(category, extents);
        const double x = cellCentre(c);
        const double height = classHeight(c, mode, q);
        put(vertices, vertexCount, screenPoint(plane, x, b + height));
        put(drawing.baseVertices, vertexCount, screenPoint(plane, x, b));
        ++vertexCount;
        addToCategoryTotal(category, height, extents);
    }
    category = findCategory(classCategory(high1, high1 + w), extents);
    b = categoryTotal(category, extents);
    // Only the top line gets the right end here; the loop below copies it into the band.
    put(vertices, vertexCount, screenPoint(plane, high1 + h, b));
    ++vertexCount;
    // The band: start, base line left to right, end, top line right to left.
    const int k = vertexCount;
    // Appends the top line backwards behind the base line. With two classes k is 4: places 0 to 2
    // hold the start and two base points, place 3 receives the end, 4 and 5 the tops from right to
    // left, and 6 the start again.
    for (int i = 0; i < k; ++i)
        put(drawing.baseVertices, k - 1 + i, vertices[size_t(k - 1 - i)]);
    // The count of 2k - 2 leaves out that repeated start, because the polygon closes by itself;
    // for k = 4 it has 6 points.
    list.polygon(drawing.baseVertices.data(), 2 * k - 2, set.fillBrush());
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCFreqPoly>();
template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCFreqPolyStacked>();
