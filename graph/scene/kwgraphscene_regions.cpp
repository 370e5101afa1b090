// Inequation regions of a plane graph: four boundary records just inside the plot's
// edges close every region; the crossings of the curves (found with them) are walked
// into exact polygons where that succeeds, and otherwise the points of a sampling grid
// that satisfy the inequations are shaded as small squares. Runs in the compute step;
// drawRegions paints first, under everything else.
#include "graph/scene/kwgraphscene.h"

#include "foundation/number/kwnumberconversion.h"
#include "graph/plane/kwaxis5.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Sorting key of crossings that take no part in a walk.
constexpr int regionNotWalked = 9999;

bool isRegionInequation(const KwFunction5 &f)
{
    return f.relation() == KwItem::Greater || f.relation() == KwItem::GreaterEqual || f.relation() == KwItem::Less
           || f.relation() == KwItem::LessEqual;
}

bool isRegionEquation(const KwFunction5 &f)
{
    return f.relation() == KwItem::Equals;
}

// Along the record's samples (by the walk's key), then by place.
void sortRegionCrossings(QVector<KwPointOfInterest> &crossings, bool byAuxIndex)
{
    std::stable_sort(crossings.begin(), crossings.end(),
                     [byAuxIndex](const KwPointOfInterest &a, const KwPointOfInterest &b) {
                         const int ka = byAuxIndex ? a.auxIndex : a.segmentIndex;
                         const int kb = byAuxIndex ? b.auxIndex : b.segmentIndex;
                         if (ka != kb)
                             return ka < kb;
                         if (a.position.x != b.position.x)
                             return a.position.x < b.position.x;
                         return a.position.y < b.position.y;
                     });
}

// The samples a walk runs along: those of the record's first segment.
const std::vector<KwFunctionSample> *regionWalkSamples(const KwFunction5 &f)
{
    return f.segments().isEmpty() ? nullptr : &f.segments().first().samples;
}

// Sutherland-Hodgman: the polygon cut to the rectangle, one side at a time. The cut
// keeps the even-odd fill inside the rectangle (the pieces it adds run along its sides).
std::vector<KwVector> clippedToRectangle(std::vector<KwVector> polygon, double xMin, double xMax, double yMin,
                                         double yMax)
{
    struct Side
    {
        bool vertical; // a side x = at, else y = at
        double at;
        bool keepBelow; // inside is the smaller coordinate
    };
    const Side sides[] = {{true, xMin, false}, {true, xMax, true}, {false, yMin, false}, {false, yMax, true}};
    for (const Side &side : sides) {
        if (polygon.empty())
            break;
        auto coordinate = [&side](const KwVector &v) { return side.vertical ? v.x : v.y; };
        auto inside = [&](const KwVector &v) { return side.keepBelow ? coordinate(v) <= side.at : coordinate(v) >= side.at; };
        auto cut = [&](const KwVector &a, const KwVector &b) {
            const double t = (side.at - coordinate(a)) / (coordinate(b) - coordinate(a));
            return side.vertical ? KwVector(side.at, a.y + t * (b.y - a.y)) : KwVector(a.x + t * (b.x - a.x), side.at);
        };
        std::vector<KwVector> kept;
        kept.reserve(polygon.size() + 8);
        for (size_t i = 0; i < polygon.size(); ++i) {
            const KwVector &a = polygon[(i + polygon.size() - 1) % polygon.size()];
            const KwVector &b = polygon[i];
            if (inside(b)) {
                if (!inside(a))
                    kept.push_back(cut(a, b));
                kept.push_back(b);
            } else if (inside(a)) {
                kept.push_back(cut(a, b));
            }
        }
        polygon = std::move(kept);
    }
    return polygon;
}

} // namespace

void KwGraphScene::keepRegionsInsideTheGrid()
{
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    if (!m_plane.gridBounds(xMin, xMax, yMin, yMax))
        return;
    for (KwRegionRecord &record : m_view.m_regions) {
        std::vector<KwVector> kept;
        if (record.isAsDots()) {
            // The grid squares stand at widget positions.
            for (const KwVector &p : record.points()) {
                const KwVector w = m_plane.toWorld(p.toQPointF(), false);
                if (w.x >= xMin && w.x <= xMax && w.y >= yMin && w.y <= yMax)
                    kept.push_back(p);
            }
        } else {
            kept = clippedToRectangle(record.points(), xMin, xMax, yMin, yMax);
        }
        record.setPoints(kept);
    }
}

KwFunction5 &KwGraphScene::regionRecord(int i)
{
    return i < m_functions.size() ? m_functions[i] : m_view.m_boundaryRecords[i - m_functions.size()];
}

const KwFunction5 &KwGraphScene::regionRecord(int i) const
{
    return i < m_functions.size() ? m_functions.at(i) : m_view.m_boundaryRecords.at(i - m_functions.size());
}

int KwGraphScene::regionRecordCount() const
{
    return m_functions.size() + m_view.m_boundaryRecords.size();
}

void KwGraphScene::removeBoundaryRecords()
{
    m_view.m_boundaryRecords.clear();
}

int KwGraphScene::countInequations() const
{
    return int(std::count_if(m_functions.begin(), m_functions.end(), isRegionInequation));
}

void KwGraphScene::addBoundaryRecords()
{
    if (countInequations() == 0 || m_options.force3DAxes() || is3D() || !m_plane.xAxis() || !m_plane.yAxis())
        return;
    const double xLow = m_plane.xAxis()->graphMinimum(), xHigh = m_plane.xAxis()->graphMaximum();
    const double yLow = m_plane.yAxis()->graphMinimum(), yHigh = m_plane.yAxis()->graphMaximum();
    // Slightly inside the edges, and by different amounts, so no boundary meets a
    // grid line or another boundary exactly at a sample.
    const QString texts[] = {QStringLiteral("x>%1").arg(numberToText(xLow + 0.0002), 0, QLatin1Char(' ')),
                             QStringLiteral("x<%1").arg(numberToText(xHigh - 0.00014), 0, QLatin1Char(' ')),
                             QStringLiteral("y>%1").arg(numberToText(yLow + 0.00012), 0, QLatin1Char(' ')),
                             QStringLiteral("y<%1").arg(numberToText(yHigh - 0.00017), 0, QLatin1Char(' '))};
    // Made in place: a record refers to its own programs, which a copy would not keep.
    m_view.m_boundaryRecords.reserve(4);
    for (const QString &text : texts) {
        m_view.m_boundaryRecords.append(KwFunction5(&m_plane));
        KwFunction5 &f = m_view.m_boundaryRecords.last();
        f.options().setEntered(text);
        f.options().setShowFunction(true);
        f.options().setShowDerivative(false);
        f.options().setShowSecondDerivative(false);
    }
    for (int i = 0; i < m_view.m_boundaryRecords.size(); ++i) {
        KwFunction5 &f = m_view.m_boundaryRecords[i];
        f.setPlane(&m_plane);
        f.setSlotNumber(m_functions.size() + i);
        f.setSpace(&m_space);
        f.options().setConstantSet(m_constants);
        f.prepare(false);
        sampleFunction(f, false);
    }
}

bool KwGraphScene::pointInFeasibleRegion(double x, double y) const
{
    for (int i = 0; i < regionRecordCount(); ++i) {
        const KwFunction5 &f = regionRecord(i);
        if (!f.isPrepared() || isRegionEquation(f))
            continue;
        if (!f.pointSatisfies(x, y, true))
            return false;
    }
    return true;
}

bool KwGraphScene::pointInInequationRegion(double x, double y, int k, int fnA, int fnB, bool agree) const
{
    const bool onEdge = (fnA == k && isBoundaryRecord(fnB)) || (fnB == k && isBoundaryRecord(fnA))
                        || (isBoundaryRecord(fnA) && isBoundaryRecord(fnB));
    if (!onEdge)
        return false;
    for (int i = 0; i < regionRecordCount(); ++i) {
        const KwFunction5 &f = regionRecord(i);
        if (!f.isPrepared() || isRegionEquation(f))
            continue;
        if (i == k && !f.pointSatisfies(x, y, agree))
            return false;
        if (isBoundaryRecord(i) && !f.pointSatisfies(x, y, true))
            return false;
    }
    return true;
}

void KwGraphScene::buildRegions()
{
    m_view.m_regions.clear();
    if (is3D() || countInequations() == 0 || m_view.m_boundaryRecords.isEmpty())
        return;
    if (!m_options.frOnly() || regionRecordCount() < 6)
        buildInequationRegions(!m_options.frAgree());
    else if (!m_options.frSolid() || !allFunctionsOfBasicKinds() || !buildFeasibleRegionPolygons())
        buildFeasibleRegionGrid();
    // The records that close the regions run along the plotted range, which reaches into
    // the axes' arrow room: the shading stops at the grid, as the tangents' lines do.
    keepRegionsInsideTheGrid();
}

bool KwGraphScene::walkRegionPolygons(int k, bool agree)
{
    const bool single = k >= 0;
    const auto inside = [&](double x, double y, int fnA, int fnB) {
        return single ? pointInInequationRegion(x, y, k, fnA, fnB, agree) : pointInFeasibleRegion(x, y);
    };
    const auto key = [single](const KwPointOfInterest &p) { return single ? p.auxIndex : p.segmentIndex; };

    // The last crossing still marked, from the highest record and index down.
    const auto nextStart = [&](int &r, int &index) {
        for (r = regionRecordCount() - 1; r >= 0; --r) {
            const QVector<KwPointOfInterest> &list = regionRecord(r).crossings();
            for (index = list.size() - 1; index >= 0; --index) {
                if (list.at(index).regionVertex)
                    return true;
            }
        }
        return false;
    };

    int r = -1, k0 = -1;
    while (nextStart(r, k0)) {
        KwRegionRecord record;
        record.setFn(k);
        record.reservePoints(5000);
        const int id0 = regionRecord(r).crossings().at(k0).id;
        int index = k0;
        // Each crossing is left once; a walk longer than all of them has lost its way.
        int guard = 2 * maxIntersections + 4;
        while (true) {
            if (--guard < 0)
                return false;
            KwFunction5 &f = regionRecord(r);
            QVector<KwPointOfInterest> &list = f.crossings();
            const KwPointOfInterest &here = list.at(index);
            record.addPoint(here.position);
            const std::vector<KwFunctionSample> *samples = regionWalkSamples(f);
            if (!samples || samples->empty())
                return false;
            const int last = int(samples->size()) - 1;
            // Whether the curve between this crossing and crossing i runs inside: at its
            // middle sample, or halfway between the two when no sample lies between.
            const auto runsInside = [&](int i) {
                const KwPointOfInterest &to = list.at(i);
                const int a = key(here), b = key(to);
                const int first = std::min(a, b) + 1, lastBetween = std::max(a, b);
                if (a >= regionNotWalked || b >= regionNotWalked || first > lastBetween || first > last) {
                    const double x = (here.position.x + to.position.x) / 2, y = (here.position.y + to.position.y) / 2;
                    return inside(x, y, r, to.fn2);
                }
                const KwFunctionSample &s = (*samples)[size_t(std::clamp((first + lastBetween) / 2, 0, last))];
                return inside(s.x, s.y, r, to.fn2);
            };
            const auto usable = [&](int i) {
                return i >= 0 && i < list.size() && (list.at(i).regionVertex || list.at(i).id == id0);
            };
            int target = -1;
            if (usable(index + 1) && runsInside(index + 1))
                target = index + 1;
            else if (usable(index - 1) && runsInside(index - 1))
                target = index - 1;
            if (target < 0)
                return false;

            list[index].regionVertex = false;
            const int across = here.fn2;
            if (across >= 0 && across < regionRecordCount()) {
                for (KwPointOfInterest &p : regionRecord(across).crossings()) {
                    if (p.id == here.id)
                        p.regionVertex = false;
                }
            }
            const KwPointOfInterest &to = list.at(target);
            const int o = to.fn2;
            if (o < 0 || o >= regionRecordCount())
                return false;
            int m = -1;
            const QVector<KwPointOfInterest> &otherList = regionRecord(o).crossings();
            for (int i = 0; i < otherList.size(); ++i) {
                if (otherList.at(i).id == to.id)
                    m = i;
            }
            if (m < 0)
                return false;
            // The samples strictly between the two crossings, in walking order: a
            // crossing in sample segment a lies between samples a and a + 1.
            const int from = key(here), till = key(to);
            if (till > from) {
                for (int s = from + 1; s <= till && s <= last; ++s) {
                    if ((*samples)[size_t(s)].defined)
                        record.addPoint((*samples)[size_t(s)].point());
                }
            } else {
                for (int s = std::min(from, last); s > till && s >= 0; --s) {
                    if ((*samples)[size_t(s)].defined)
                        record.addPoint((*samples)[size_t(s)].point());
                }
            }
            r = o;
            index = m;
            if (otherList.at(m).id == id0)
                break;
        }
        m_view.m_regions.push_back(std::move(record));
    }
    return true;
}

bool KwGraphScene::clearOfOtherBoundaries(const KwPointOfInterest &p, int k, bool agree) const
{
    // The relation test allows 0.0001 either side of a boundary, and the boundary
    // records stand closer than that to the plot's corners: a curve through a corner
    // crosses all of them there. Only a crossing that meets every other record exactly
    // is a corner of the region; the others are its near neighbours.
    for (int i = 0; i < regionRecordCount(); ++i) {
        if (i == p.fn || i == p.fn2)
            continue;
        const KwFunction5 &f = regionRecord(i);
        if (!f.isPrepared() || isRegionEquation(f) || (k >= 0 && i != k && !isBoundaryRecord(i)))
            continue;
        const bool asWritten = k >= 0 && i == k ? agree : true;
        const bool greater = f.relation() == KwItem::Greater || f.relation() == KwItem::GreaterEqual;
        const double margin = (greater == asWritten ? 1.0 : -1.0) * f.relationValue(p.position.x, p.position.y);
        if (!(margin >= -1e-9))
            return false;
    }
    return true;
}

bool KwGraphScene::buildFeasibleRegionPolygons()
{
    for (int r = 0; r < regionRecordCount(); ++r) {
        QVector<KwPointOfInterest> &list = regionRecord(r).crossings();
        for (KwPointOfInterest &p : list) {
            p.regionVertex = false;
            if (p.onEquation)
                p.segmentIndex = regionNotWalked;
        }
        sortRegionCrossings(list, false);
    }
    for (int r = 0; r < regionRecordCount(); ++r) {
        for (KwPointOfInterest &p : regionRecord(r).crossings()) {
            const bool equation = isRegionEquation(regionRecord(p.fn)) || isRegionEquation(regionRecord(p.fn2));
            p.regionVertex = !equation && pointInFeasibleRegion(p.position.x, p.position.y)
                             && clearOfOtherBoundaries(p, -1, true);
        }
    }
    m_view.m_regions.clear();
    if (!walkRegionPolygons(-1, true)) {
        m_view.m_regions.clear();
        return false;
    }
    return true;
}

bool KwGraphScene::buildInequationPolygon(int k, bool fail)
{
    const size_t before = m_view.m_regions.size();
    for (int r = 0; r < regionRecordCount(); ++r) {
        QVector<KwPointOfInterest> &list = regionRecord(r).crossings();
        for (KwPointOfInterest &p : list) {
            p.regionVertex = false;
            p.auxIndex = p.segmentIndex;
            const bool bFn = isBoundaryRecord(p.fn), bFn2 = isBoundaryRecord(p.fn2);
            if (!bFn && !bFn2)
                p.auxIndex = regionNotWalked;
            else if (bFn != bFn2 && (bFn ? p.fn2 : p.fn) != k)
                p.auxIndex = regionNotWalked;
        }
        sortRegionCrossings(list, true);
    }
    for (int r = 0; r < regionRecordCount(); ++r) {
        for (KwPointOfInterest &p : regionRecord(r).crossings()) {
            const bool equation = isRegionEquation(regionRecord(p.fn)) || isRegionEquation(regionRecord(p.fn2));
            p.regionVertex = p.boundaryCount != 0 && !equation
                             && pointInInequationRegion(p.position.x, p.position.y, k, p.fn, p.fn2, !fail)
                             && clearOfOtherBoundaries(p, k, !fail);
        }
    }
    // The walk appends after the regions of the inequations before this one.
    std::vector<KwRegionRecord> kept;
    kept.swap(m_view.m_regions);
    const bool ok = walkRegionPolygons(k, !fail);
    if (ok)
        kept.insert(kept.end(), std::make_move_iterator(m_view.m_regions.begin()), std::make_move_iterator(m_view.m_regions.end()));
    m_view.m_regions.swap(kept);
    if (!ok)
        m_view.m_regions.resize(before);
    return ok;
}

void KwGraphScene::buildInequationRegions(bool fail)
{
    m_view.m_regions.clear();
    const bool solid = m_options.frSolid() && allFunctionsOfBasicKinds();
    for (int k = 0; k < m_functions.size(); ++k) {
        const KwFunction5 &f = m_functions.at(k);
        // An equation bounds no region of its own.
        if (!f.isPrepared() || !isRegionInequation(f))
            continue;
        if (solid && buildInequationPolygon(k, fail))
            continue;
        buildInequationGrid(k, fail);
    }
}

namespace {

// The grid of a region: columns and rows for the plot, at most n across its width.
struct RegionGrid
{
    int columns = 1;
    int rows = 1;
};

RegionGrid regionGridFor(double n, double w, double h)
{
    RegionGrid g;
    const int count = std::max(1, int(n));
    g.columns = g.rows = count;
    const double ratio = h > 0 ? w / h : 1.0;
    if (ratio >= 1)
        g.rows = std::max(1, int(count / ratio));
    else
        g.columns = std::max(1, int(count / ratio));
    return g;
}

} // namespace

void KwGraphScene::buildFeasibleRegionGrid()
{
    m_view.m_regions.clear();
    const double w = m_plane.screenRight() - m_plane.screenLeft(), h = m_plane.screenBottom() - m_plane.screenTop();
    const RegionGrid g = regionGridFor(std::min(double(m_options.frDivisions()), w / 5), w, h);
    m_view.m_regionDotHalfSize = w / (g.columns * 2.5);
    KwRegionRecord record;
    record.setFn(-1);
    record.setAsDots(true);
    const double xLow = m_plane.xAxis()->graphMinimum(), xHigh = m_plane.xAxis()->graphMaximum();
    const double yLow = m_plane.yAxis()->graphMinimum(), yHigh = m_plane.yAxis()->graphMaximum();
    const double dx = (xHigh - xLow) / g.columns, dy = (yHigh - yLow) / g.rows;
    if (!(dx > 0) || !(dy > 0))
        return;
    for (int i = 0; i < g.columns; ++i) {
        const double x = xLow + i * dx;
        for (int j = 0; j < g.rows; ++j) {
            const double y = yLow + j * dy;
            if (pointInFeasibleRegion(x, y))
                record.addPoint(m_plane.sampleToScreen(KwVector(x, y), false, false));
        }
    }
    m_view.m_regions.push_back(std::move(record));
}

void KwGraphScene::buildInequationGrid(int k, bool fail)
{
    const double w = m_plane.screenRight() - m_plane.screenLeft(), h = m_plane.screenBottom() - m_plane.screenTop();
    const RegionGrid g = regionGridFor(std::min(double(m_options.frDivisions()), w), w, h);
    m_view.m_regionDotHalfSize = w / (2.0 * g.columns);
    KwRegionRecord record;
    record.setFn(k);
    record.setAsDots(true);
    const KwFunction5 &f = regionRecord(k);
    const double xLow = m_plane.xAxis()->graphMinimum(), xHigh = m_plane.xAxis()->graphMaximum();
    const double yLow = m_plane.yAxis()->graphMinimum(), yHigh = m_plane.yAxis()->graphMaximum();
    const double dx = (xHigh - xLow) / g.columns, dy = (yHigh - yLow) / g.rows;
    if (!(dx > 0) || !(dy > 0))
        return;
    for (int i = 0; i < g.columns; ++i) {
        const double x = xLow + i * dx;
        for (int j = 0; j < g.rows; ++j) {
            const double y = yLow + j * dy;
            const bool meets = !f.isPrepared() || isRegionEquation(f) || f.pointSatisfies(x, y, true);
            if (meets != fail)
                record.addPoint(m_plane.sampleToScreen(KwVector(x, y), false, false));
        }
    }
    m_view.m_regions.push_back(std::move(record));
}

void KwGraphScene::drawRegions(QPainter *painter) const
{
    m_view.drawRegions(painter, *m_model);
}
