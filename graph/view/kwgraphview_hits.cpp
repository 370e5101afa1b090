// The item hit tests of a graph: which overlay the pointer grabs (the selection family)
// and which item lies under it, answered as a point of interest whose kind names the
// item (the item family), for the controller and the item annotations. They read a
// const model; what they write is the view's (the selections, the points at the
// pointer, a table's grab, the ends a press took).
#include "graph/view/kwgraphview.h"

#include "graph/model/kwgraph.h"

#include <QtCore/QPointF>

#include <algorithm>

namespace {

// The point where an overlay's hit leaves the pointer: its world position and, where
// asked, its screen position through the plane.
KwPointOfInterest overlayPoint(int kind, int index, int f1, int f2, const KwVector &world)
{
    // The type number is how a caller tells the items apart, and id is the item's index in its own
    // list. Items that belong to one function pass -1 as f2. The screen point keeps its default
    // here, so each caller sets it after the call.
    KwPointOfInterest p;
    p.type = kind;
    p.id = index;
    p.fn = f1;
    p.fn2 = f2;
    p.position = world;
    return p;
}

// With everything hidden (the veil over the plane) nothing of it is drawn, so nothing of
// it is grabbed or named.
bool allHidden(const KwGraph &graph)
{
    return graph.options().hideAll();
}

QPointF screenOf(const KwPlane5 &plane, const KwVector &world)
{
    const KwVector s = plane.toScreen(world);
    return QPointF(s.x, s.y);
}

} // namespace

// The result replaces the earlier selection whether or not something is hit, so a press elsewhere
// drops it; a hidden graph stores -1. The list gets the address of this method's own copy of the
// point, not the caller's.
int KwGraphView::selectArcLengthAt(const KwGraph &graph, KwMousePoint point)
{
    if (allHidden(graph))
        return m_selectedArcLength = -1;
    m_selectedArcLength = graph.arcLengths().hitTestIndex(&point, &graph.plane());
    return m_selectedArcLength;
}

int KwGraphView::selectTangentAt(const KwGraph &graph, KwMousePoint point)
{
    if (allHidden(graph))
        return m_selectedTangent = -1;
    m_selectedTangent = graph.derivatives().hitTestIndex(&point, &graph.plane());
    return m_selectedTangent;
}

int KwGraphView::selectIntegralAt(const KwGraph &graph, KwMousePoint point)
{
    if (allHidden(graph))
        return m_selectedIntegral = -1;
    // A solid of revolution is grabbed by the region of its faces; the plane hit test
    // answers for the plane shapes.
    const KwIntegralList &integrals = graph.integrals();
    // One solid in the list switches the test for the whole list to the space, so the plane test
    // is not asked then. integralPointAt and integralSolidPointAt leave that choice to their
    // caller instead.
    m_selectedIntegral = integrals.hasSolid() ? integrals.indexAtPoint(point, &graph.space())
                                            : integrals.hitTestIndex(&point, &graph.plane());
    return m_selectedIntegral;
}

int KwGraphView::selectMarkedPointAt(const KwGraph &graph, KwMousePoint point)
{
    if (allHidden(graph))
        return m_selectedMarkedPoint = -1;
    m_selectedMarkedPoint = graph.markedPoints().hitTestIndex(&point, &graph.plane());
    return m_selectedMarkedPoint;
}

int KwGraphView::selectRulerAt(const KwGraph &graph, KwMousePoint point)
{
    if (allHidden(graph))
        return m_selectedRuler = -1;
    m_selectedRuler = graph.rulers().hitTestIndex(&point, &graph.plane());
    return m_selectedRuler;
}

int KwGraphView::selectTableAt(const KwGraph &graph, KwMousePoint point)
{
    if (allHidden(graph))
        return m_selectedTable = -1;
    m_selectedTable = -1;
    // The layouts date from the last layOutTables, so the two counts can differ. With three tables
    // and two layouts the loop starts at index 1 and leaves the third table out.
    const int count = int(std::min(size_t(graph.tables().size()), m_tableLayouts.size()));
    // paintPlane draws the tables in ascending order, so a later one covers an earlier one. Going
    // backwards gives the pointer the table it sees on top where boxes overlap.
    for (int i = count - 1; i >= 0; --i) {
        const KwTableLayout &box = m_tableLayouts[size_t(i)];
        if (box.rect().contains(point.pos)) {
            m_selectedTable = i;
            // The pointer's offset from the anchor as drawn: a press at (120, 80) on a table
            // anchored at (100, 50) keeps (20, 30). A miss leaves the offset of the earlier grab
            // as it was.
            m_tableGrab = QPointF(point.pos - box.drawnAnchor());
            break;
        }
    }
    return m_selectedTable;
}

// Looks at the ruler selected last, so selectRulerAt has to run first for the same press. Without
// such a ruler the end becomes -1, which also replaces the end of an earlier press.
int KwGraphView::grabRulerEnd(const KwGraph &graph, QPoint pos)
{
    const KwGraphRuler *ruler = graph.rulers().ruler(m_selectedRuler);
    m_rulerEnd = ruler ? ruler->endAt(pos) : -1;
    return m_rulerEnd;
}

// Works on the arc length that selectArcLengthAt stored, in the same order of calls as for a ruler
// and its end.
int KwGraphView::grabArcLengthEnd(const KwGraph &graph, QPoint pos)
{
    const KwArcLength *arcLength = graph.arcLengths().arcLength(m_selectedArcLength);
    m_arcLengthEnd = arcLength ? arcLength->endAt(pos) : -1;
    return m_arcLengthEnd;
}

// Being const, this and the other point queries leave the selections alone and can be asked while
// the pointer merely moves. A default point means nothing was hit.
KwPointOfInterest KwGraphView::arcLengthPointAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    const KwArcLengthList &arcLengths = graph.arcLengths();
    const int i = arcLengths.hitTestIndex(&point, &graph.plane());
    if (i < 0)
        return KwPointOfInterest();
    KwPointOfInterest p = overlayPoint(34, i, arcLengths.at(i)->f1(), -1, point.world);
    // The pointer's own pixel is taken as it is, while an integral's or a tangent's screen point
    // is computed back from the world position through the plane.
    p.screenPoint = QPointF(point.pos);
    return p;
}

// Asks the plane test even where the list holds a solid. Kind 18 marks a plane integral and 38 a
// solid, and both carry the two functions of the integral.
KwPointOfInterest KwGraphView::integralPointAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    const KwIntegralList &integrals = graph.integrals();
    const int i = integrals.hitTestIndex(&point, &graph.plane());
    if (i < 0)
        return KwPointOfInterest();
    const KwIntegralFunction *integral = integrals.integral(i);
    KwPointOfInterest p = overlayPoint(18, i, integral->f1(), integral->f2(), point.world);
    p.screenPoint = screenOf(graph.plane(), p.position);
    return p;
}

KwPointOfInterest KwGraphView::integralSolidPointAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    const KwIntegralList &integrals = graph.integrals();
    const int i = integrals.indexAtPoint(point, &graph.space());
    if (i < 0)
        return KwPointOfInterest();
    const KwIntegralFunction *integral = integrals.integral(i);
    KwPointOfInterest p = overlayPoint(38, i, integral->f1(), integral->f2(), point.world);
    p.screenPoint = screenOf(graph.plane(), p.position);
    return p;
}

KwPointOfInterest KwGraphView::markedPointAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    const KwMarkedPointList &markedPoints = graph.markedPoints();
    const int i = markedPoints.hitTestIndex(&point, &graph.plane());
    if (i < 0)
        return KwPointOfInterest();
    const KwMarkedPoint *marked = markedPoints.markedPoint(i);
    // The position is that of the mark and not of the pointer, so the answer snaps to the marked
    // point even when the pointer is a little beside it.
    KwPointOfInterest p = overlayPoint(26, i, marked->f1(), -1, marked->world());
    p.screenPoint = screenOf(graph.plane(), p.position);
    return p;
}

KwPointOfInterest KwGraphView::rulerPointAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    const KwGraphRulerList &rulers = graph.rulers();
    const int i = rulers.hitTestIndex(&point, &graph.plane());
    if (i < 0)
        return KwPointOfInterest();
    const KwGraphRuler *ruler = rulers.ruler(i);
    KwPointOfInterest p = overlayPoint(33, i, ruler->f1(), ruler->f2(), point.world);
    p.screenPoint = QPointF(point.pos);
    return p;
}

KwPointOfInterest KwGraphView::tangentPointAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    const KwDerivativeList &derivatives = graph.derivatives();
    const int i = derivatives.hitTestIndex(&point, &graph.plane());
    if (i < 0)
        return KwPointOfInterest();
    KwPointOfInterest p = overlayPoint(17, i, derivatives.at(i)->f1(), -1, point.world);
    p.screenPoint = screenOf(graph.plane(), p.position);
    return p;
}

KwPointOfInterest KwGraphView::functionPointAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    // The curve whose drawn ink passes nearest the pointer, within its reach; of two as
    // near, the first.
    const QPointF click = point.exact();
    const QVector<KwFunction5> &functions = graph.functions();
    KwFunction5::CurvePick best;
    int bestFunction = -1;
    for (int i = 0; i < functions.size(); ++i) {
        const KwFunction5 &f = functions.at(i);
        KwFunction5::CurvePick pick;
        if (!f.isPrepared() || !f.pickCurve(click, point.reach, pick))
            continue;
        // Strictly less, so a later function at an equal distance does not displace the earlier
        // one. best has no meaning until bestFunction is set, hence the test on the index first.
        if (bestFunction < 0 || pick.distance < best.distance) {
            best = pick;
            bestFunction = i;
        }
    }
    if (bestFunction < 0)
        return KwPointOfInterest();
    KwPointOfInterest p;
    // The function's kind gives 25 or 24, but a pick on curve 1 or 2 overrides it with 31 or 32,
    // for a parametric function too.
    p.type = functions.at(bestFunction).functionKind() == KwFunctionKind::Parametric ? 25 : 24;
    if (best.curve == 1)
        p.type = 31;
    if (best.curve == 2)
        p.type = 32;
    p.fn = bestFunction;
    // Here id holds the segment of the curve, not an index in an overlay list; the function's
    // index is in fn.
    p.id = best.segment;
    p.segmentIndex = best.segment;
    p.parameter = best.parameter;
    p.position = best.world;
    p.screenPoint = best.screen;
    return p;
}

// Answers for the space and does not look at the hiding option. The returned point has the
// pointer's pixel and the origin as its position in every case, so a caller tells a hit by fn
// alone.
KwPointOfInterest KwGraphView::surfacePointAt(const KwGraph &graph, KwMousePoint point) const
{
    KwPointOfInterest p;
    p.position = KwVector(0, 0);
    p.screenPoint = QPointF(point.pos);
    const int group = graph.space().elementAt(QPointF(point.pos));
    // An element's group counts as a function only within the list; for other elements fn keeps
    // its default.
    if (group >= 0 && group < graph.functions().size())
        p.fn = group;
    return p;
}

KwPointOfInterest KwGraphView::intersectionAt(const KwGraph &graph, KwMousePoint point) const
{
    if (allHidden(graph))
        return KwPointOfInterest();
    const QPointF pos(point.pos);
    for (const KwPointOfInterest &crossing : m_intersections) {
        const QPointF s = screenOf(graph.plane(), crossing.position);
        const double dx = s.x() - pos.x(), dy = s.y() - pos.y();
        // The bound is on the squared distance in pixels, a radius of about 3.16: an offset of (3,
        // 0) gives 9 and hits, (3, 1) gives 10 and misses. The first crossing within it wins, not
        // the nearest, and those with a boundary count are passed over.
        if (dx * dx + dy * dy < 10.0 && crossing.boundaryCount == 0)
            return crossing;
    }
    return KwPointOfInterest();
}

bool KwGraphView::collectPointsAt(const KwGraph &graph, QPoint pos)
{
    // Emptied before the hiding test, so that a hidden graph does not keep the points of an
    // earlier position.
    m_pointsAtPosition.clear();
    if (allHidden(graph))
        return false;
    const QVector<KwFunction5> &functions = graph.functions();
    for (int i = 0; i < functions.size(); ++i) {
        if (functions.at(i).isPrepared())
            functions.at(i).pointsOfInterestNear(QPointF(pos), m_pointsAtPosition, i);
    }
    // Stable, so points that compare equal stay in the order of their functions.
    std::stable_sort(m_pointsAtPosition.begin(), m_pointsAtPosition.end(), KwPointOfInterest::lessByKind);
    return !m_pointsAtPosition.isEmpty();
}

// Has to list the same six selections as clearSelectedOverlays; a new kind of overlay belongs in
// both.
bool KwGraphView::hasSelectedOverlay() const
{
    return m_selectedIntegral != -1 || m_selectedTangent != -1 || m_selectedMarkedPoint != -1
           || m_selectedTable != -1 || m_selectedRuler != -1 || m_selectedArcLength != -1;
}

void KwGraphView::clearSelectedOverlays()
{
    // Only the selections go. The ends of a ruler or an arc length and the table's offset keep
    // their values until the next grab sets them.
    m_selectedIntegral = m_selectedTangent = m_selectedMarkedPoint = -1;
    m_selectedTable = m_selectedRuler = m_selectedArcLength = -1;
}
