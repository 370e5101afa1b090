/*
 * Supplies the shared machinery of the plane graphs' components: default passes, the route from a
 * built list to the painter, category totals, prepared data and click regions. A measurement calls
 * preparedSet, which picks the graph's set or computes one of its own; the measured... accessors
 * then read that same choice during the passes. drawBuiltLines and drawBuiltFills let a component
 * fill a draw list and play it at the options' scale, while recordRegions builds the list for its
 * side effects and drops it. The class-grouping bases add category positions and route both passes
 * through lists.
 */
#include "stats/graphs/kwsgraphcomponent.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwhitregionset.h"
#include "graph/plane/kwplane5.h"
#include "stats/kwstatslog.h"

#include <QtCore/QDebug>
#include <QtCore/QRect>

#include <algorithm>
#include <cmath>

KwSGraphDrawing::~KwSGraphDrawing() = default;

// Defined here because the header only forward-declares the type m_ownPrepared points to, and
// deleting it needs the complete type.
KwSGraphComponent::~KwSGraphComponent() = default;

std::unique_ptr<KwSGraphDrawing> KwSGraphComponent::startDrawing() const
{
    return nullptr;
}

void KwSGraphComponent::drawFill(QPainter *, int, const KwPlane5 *, const KwStatData3 *, KwSGraphExtents *,
                                 KwHitRegionSet *, KwSGraphDrawing *) const
{
}

void KwSGraphComponent::drawLines(QPainter *, int, const KwPlane5 *, const KwStatData3 *, KwSGraphExtents *,
                                  KwHitRegionSet *, KwSGraphDrawing *) const
{
}

void KwSGraphComponent::findExtents(int, const KwStatData3 *, KwSGraphExtents *)
{
}

bool KwSGraphComponent::buildLines(int, const KwPlane5 *, const KwStatData3 *, KwSGraphExtents *, KwHitRegionSet *,
                                   KwSGraphDrawList &, KwSGraphDrawing *) const
{
    return false;
}

void KwSGraphComponent::buildFills(int, const KwPlane5 *, const KwStatData3 *, KwSGraphExtents *, KwHitRegionSet *,
                                   KwSGraphDrawList &, KwSGraphDrawing *) const
{
}

void KwSGraphComponent::drawBuiltLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                       KwSGraphExtents *extents, KwHitRegionSet *regions,
                                       KwSGraphDrawing *drawing) const
{
    KwSGraphDrawList list;
    // Without a painter buildLines is not called either, so no regions are recorded this way;
    // recordRegions is the route that needs no painter.
    if (!painter || !data || !buildLines(dataSet, plane, data, extents, regions, list, drawing))
        return;
    const KwOptionStat3 &o = data->options();
    list.play(painter, o.dataSet(dataSet), o.drawingScale(), QPointF(), nullptr);
}

void KwSGraphComponent::drawBuiltFills(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                       KwSGraphExtents *extents, KwHitRegionSet *regions,
                                       KwSGraphDrawing *drawing) const
{
    if (!painter || !data)
        return;
    KwSGraphDrawList list;
    // There is no result to test as with buildLines: a component without fills leaves the list
    // empty, and an empty list is played.
    buildFills(dataSet, plane, data, extents, regions, list, drawing);
    const KwOptionStat3 &o = data->options();
    list.play(painter, o.dataSet(dataSet), o.drawingScale(), QPointF(), nullptr);
}

void KwSGraphComponent::recordRegions(int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                      KwSGraphExtents *extents, KwHitRegionSet *regions) const
{
    KwSGraphDrawList list;
    // The passes of a painted drawing share their own state object, so this build gets a fresh one
    // that ends with the call.
    const std::unique_ptr<KwSGraphDrawing> drawing = startDrawing();
    buildLines(dataSet, plane, data, extents, regions, list, drawing.get());
}

void KwSGraphComponent::coverLines(int, const KwPlane5 *, const KwStatData3 *, KwSGraphExtents *, KwLineCover *,
                                   KwSGraphDrawing *) const
{
}

KwLineCover::Span KwLineCover::span(bool horizontal, int across) const
{
    const std::vector<Span> &spans = m_spans[horizontal];
    // Spans are stored from m_first on, so with a first pixel of 100 pixel 103 is entry 3. A pixel
    // outside the stored stretch reads as an empty span.
    const int k = across - m_first[horizontal];
    return k >= 0 && k < int(spans.size()) ? spans[size_t(k)] : Span();
}

void KwLineCover::add(bool horizontal, int across, int low, int high)
{
    if (low >= high)
        return;
    std::vector<Span> &spans = m_spans[horizontal];
    int &first = m_first[horizontal];
    // The first span sets the origin, so that a cover starting at pixel 500 does not store 500
    // empty entries before it.
    if (spans.empty())
        first = across;
    if (across < first) {
        // Growing towards lower pixels shifts the stored spans: with first at 10, adding at 7
        // inserts three empty ones and the new span goes into entry 0.
        spans.insert(spans.begin(), size_t(first - across), Span());
        first = across;
    }
    const size_t k = size_t(across - first);
    if (k >= spans.size())
        spans.resize(k + 1);
    Span &held = spans[k];
    // An empty entry takes the new span as it is. Spans that overlap or touch are joined: [2, 5)
    // and [5, 9) give [2, 9). With a gap between them only one can be held, as joining would claim
    // the gap as covered: of [2, 5) and [7, 12) the second stays, being longer, and on a tie the
    // held one does.
    if (held.low() >= held.high()) {
        held = {low, high};
    } else if (low <= held.high() && held.low() <= high) {
        held = {std::min(held.low(), low), std::max(held.high(), high)};
    } else if (high - low > held.high() - held.low()) {
        held = {low, high};
    }
}

double KwSGraphComponent::cellLow(const KwCellData &cell) const
{
    return rawCellLow(cell);
}

double KwSGraphComponent::cellCentre(const KwCellData &cell) const
{
    return rawCellCentre(cell);
}

double KwSGraphComponent::cellHigh(const KwCellData &cell) const
{
    return rawCellHigh(cell);
}

int KwSGraphComponent::findCategory(const KwSGraphCategory &entry, const KwSGraphExtents *extents)
{
    return extents ? extents->indexOfCategory(entry) : -1;
}

void KwSGraphComponent::addToCategoryTotal(int category, double amount, KwSGraphExtents *extents)
{
    // An index findCategory did not find, or one past the end, is ignored, so callers may pass its
    // result on unchecked.
    if (category == -1 || !extents || size_t(category) >= extents->categories().size())
        return;
    KwSGraphCategory &c = extents->categories()[size_t(category)];
    c.setTotal(c.total() + amount);
}

double KwSGraphComponent::categoryTotal(int category, const KwSGraphExtents *extents)
{
    // Reads 0 for the same indices addToCategoryTotal ignores.
    if (category == -1 || !extents || size_t(category) >= extents->categories().size())
        return 0.0;
    return extents->categories()[size_t(category)].total();
}

const KwSGraphPreparedSet &KwSGraphComponent::preparedSet(int dataSet, const KwStatData3 *data, int type)
{
    // Set whichever source is used below, since measuredSet() returns null until then.
    m_hasMeasured = true;
    // The graph's set is taken as it stands: type is not looked at, and m_statCells keeps its
    // former contents.
    if (m_prepared)
        return *m_prepared;
    if (!m_ownPrepared)
        m_ownPrepared = std::make_unique<KwSGraphPreparedSet>();
    // The component's own set is computed again at each measurement, into the same object, so
    // references to it stay valid but its contents change.
    KwSGraphPreparation::prepareSet(data, dataSet, type, *m_ownPrepared);
    m_statCells = m_ownPrepared->table();
    return *m_ownPrepared;
}

const KwCellTable &KwSGraphComponent::measuredTable() const
{
    const KwSGraphPreparedSet *set = measuredSet();
    // Before a measurement this is the component's own table, so the caller gets a valid reference
    // in either case.
    return set ? set->table() : m_statCells;
}

int KwSGraphComponent::measuredCount() const
{
    const KwSGraphPreparedSet *set = measuredSet();
    return set ? set->n() : 0;
}

bool KwSGraphComponent::measurable(const KwOptionDataSet &set)
{
    if (set.isIgnored())
        return false;
    // Only the columns in use are tested, each of which must lie in 0 to 26; an unassigned column
    // beyond them does not matter.
    const int used = set.variableCount();
    for (int i = 0; i < used; ++i) {
        if (set.column(i) < 0 || set.column(i) > 26)
            return false;
    }
    return true;
}

void KwSGraphComponent::addPointRegion(KwHitRegionSet *regions, const QPointF &p, int half,
                                       int dataSet, int row)
{
    // Converting a double that is not finite or does not fit an int is undefined, so such points
    // get no region. The limit of 1e9 leaves room within a 32-bit int for the subtraction of half.
    if (!regions || !std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > 1e9
        || std::fabs(p.y()) > 1e9)
        return;
    // For p = (10.7, 20.2) and half = 4 the corner is (6, 16) and the side 8.
    const QRect r(int(p.x() - half), int(p.y() - half), 2 * half, 2 * half);
    addRegion(regions, QRectF(r), dataSet, row);
}

void KwSGraphComponent::addRegion(KwHitRegionSet *regions, const QRectF &rect, int dataSet, int row, double base)
{
    if (!regions)
        return;
    KwSRegionRec rec;
    // Callers may give the corners in either order: a negative width or height is turned positive
    // here.
    rec.rect = rect.normalized();
    rec.group = dataSet;
    rec.item = row;
    rec.shape = -1;
    rec.base = base;
    regions->addRegionRec(rec);
}

int KwSGCDiscretableBase::discreteIndex(const KwCellData &cell) const
{
    // The comparison is exact, so the entries of m_xValues must be computed as this same half sum:
    // a class from 10 to 20 is found only under 15.
    const double c = (cell.m_value + cell.m_upper) / 2.0;
    for (size_t i = 0; i < m_xValues.size(); ++i) {
        if (m_xValues[i] == c)
            return int(i);
    }
    return -1;
}

// With label-based axes a class fills one unit of the axis: index 2 runs from 2 to 3 with its
// centre at 2.5. A class whose centre is not listed has index -1 and so lies from -1 to 0, before
// the first category.
double KwSGCDiscretableBase::cellLow(const KwCellData &cell) const
{
    if (!m_useLabelBasedAxes)
        return rawCellLow(cell);
    qCDebug(kwStatsLog) << "dLow centres" << QVector<double>(m_xValues.begin(), m_xValues.end());
    return discreteIndex(cell);
}

double KwSGCDiscretableBase::cellCentre(const KwCellData &cell) const
{
    if (!m_useLabelBasedAxes)
        return rawCellCentre(cell);
    return discreteIndex(cell) + 0.5;
}

double KwSGCDiscretableBase::cellHigh(const KwCellData &cell) const
{
    if (!m_useLabelBasedAxes)
        return rawCellHigh(cell);
    return discreteIndex(cell) + 1.0;
}

// Callers divide a frequency by the result. For a count of 10 out of 50, mode 1 gives 0.5 and so
// 20 percent, and mode 2 gives 50 and so 0.2; mode 3 with a class width of 5 gives a density of 2.
double displayDivisor(int mode, double total, double classWidth)
{
    double f = 1.0;
    switch (mode) {
    case 1:
        f = total / 100.0;
        break;
    case 2:
        f = total;
        break;
    case 3:
        f = classWidth;
        break;
    default:
        break;
    }
    // An empty column (total 0) or a class width that is not finite would spoil the division, so
    // the frequency is then left as it is.
    return f == 0.0 || !std::isfinite(f) ? 1.0 : f;
}

QPointF screenPoint(const KwPlane5 *plane, double x, double y)
{
    const KwVector s = plane->toScreen(x, y);
    return QPointF(s.x, s.y);
}

void KwSGCListedClasses::drawFill(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                  KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawBuiltFills(painter, dataSet, plane, data, extents, regions, drawing);
}

void KwSGCListedClasses::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                   KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawBuiltLines(painter, dataSet, plane, data, extents, regions, drawing);
}

void KwSGCListedClasses::recordRegions(int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                                       KwSGraphExtents *extents, KwHitRegionSet *) const
{
    // None to record: the totals as its fill pass advances them.
    KwSGraphDrawList list;
    const std::unique_ptr<KwSGraphDrawing> drawing = startDrawing();
    // Builds the fills, unlike the base version, which builds the lines: the running totals that
    // later sets stand on advance in the fill pass. The list is dropped unpainted.
    buildFills(dataSet, plane, data, extents, nullptr, list, drawing.get());
}

void KwSGCListedBars::buildFills(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                                 KwHitRegionSet *, KwSGraphDrawList &list, KwSGraphDrawing *) const
{
    // Fills and outlines come from the same routine, told apart by the last argument alone. It
    // receives neither the regions nor the drawing state, so a subclass cannot hand anything from
    // one pass to the next through them.
    buildPass(list, dataSet, plane, data, extents, true);
}

bool KwSGCListedBars::buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *extents,
                                 KwHitRegionSet *, KwSGraphDrawList &list, KwSGraphDrawing *) const
{
    buildPass(list, dataSet, plane, data, extents, false);
    return true;
}
