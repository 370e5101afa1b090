// The controller's view operations (zoom, pan, the ranges of the plane) and its selection
// operations (drag, nudge, select and count).
#include "graph/controller/kwg5uiinterface.h"

#include "graph/kwgraphlog.h"
#include "graph/model/kwgraph.h"
#include "graph/plane/kwaxis5.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/undo/kwundostack.h"

#include <algorithm>
#include <cmath>

namespace {

// The zoom of a 3-D view per step.
constexpr double spaceZoomStep = 1.2;
// Narrowest range a zoom in leaves, widest bound a zoom out reaches.
constexpr double narrowestRange = 5e-8;
// Both limits are compared strictly, so a bound that lands exactly on 1e9 is refused.
constexpr double widestBound = 1e9;

// The bounds of both axes as numbers. The brace lists in rangesOf and in the two zooms fill it by
// position, so the order of the members must stay as it is.
struct Ranges
{
    double xMin, xMax, yMin, yMax;
};

// The plane's options hold their bounds as text, so each zoom or pan starts by parsing them here
// and ends by writing new text. Whatever the writing rounds away is gone for the next operation.
Ranges rangesOf(const KwGraphScene *graph)
{
    const KwOptionPlane5 &p = graph->options().plane();
    return {textToNumber(p.xOpt().min(), false), textToNumber(p.xOpt().max(), false),
            textToNumber(p.yOpt().min(), false), textToNumber(p.yOpt().max(), false)};
}

} // namespace

// Finds the new ranges in one of three ways: a key step shrinks them about their centre, a
// selection rectangle reduced to one point halves them about that point, and any other rectangle
// becomes the new ranges itself. The result must pass the checks below before setAxisRanges writes
// it; otherwise the ranges stay and a beep sounds.
void KwG5UiInterface::zoomIn(KwGraphScene *g, KwUndoStack *stack, bool step)
{
    if (!g)
        return;
    if (g->is3D()) {
        // A 3-D zoom is no undo step.
        KwOptionGraph4 o = g->model().options();
        // Dividing here and multiplying by the same step in zoomOut makes the two cancel out,
        // apart from rounding.
        o.space().setXZoom(o.space().xZoom() / spaceZoomStep);
        o.space().setYZoom(o.space().yZoom() / spaceZoomStep);
        g->model().setOptions(o, nullptr);
    } else {
        Ranges r = rangesOf(g);
        if (step) {
            // The centre stays fixed and each bound moves towards it. With a ratio of 2, a range
            // of 0 to 10 has its centre at 5 and becomes 2.5 to 7.5.
            const double ratio = g->options().plane().keyZoomRatio();
            const double cx = (r.xMin + r.xMax) / 2, cy = (r.yMin + r.yMax) / 2;
            r = {(r.xMin - cx) / ratio + cx, (r.xMax - cx) / ratio + cx, (r.yMin - cy) / ratio + cy,
                 (r.yMax - cy) / ratio + cy};
        } else if (m_selectionRect.topLeft() == m_selectionRect.bottomRight()) {
            // The clicked point keeps its relative place in the range instead of moving to the
            // centre. A click at x = 2 in 0 to 10 gives 1 to 6: the point lies a fifth of the way
            // along before and after.
            const KwVector p = g->plane().toWorld(QPointF(m_selectionRect.topLeft()), false);
            r = {(r.xMin - p.x) * 0.5 + p.x, (r.xMax - p.x) * 0.5 + p.x, (r.yMin - p.y) * 0.5 + p.y,
                 (r.yMax - p.y) * 0.5 + p.y};
        } else {
            // Screen y grows downwards while world y normally grows upwards, so the top left
            // corner usually carries the larger y. Sorting each pair keeps every minimum below its
            // maximum, whichever way the rectangle was drawn.
            const KwVector a = g->plane().toWorld(QPointF(m_selectionRect.topLeft()), false);
            const KwVector b = g->plane().toWorld(QPointF(m_selectionRect.bottomRight()), false);
            r = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
        }
        // A pixel may have no world position, which shows as emptyValue or as a number that is not
        // finite. Neither may reach the stored bounds, where it would be written out as an
        // ordinary number.
        const bool usable = std::isfinite(r.xMin) && std::isfinite(r.xMax) && std::isfinite(r.yMin)
                            && std::isfinite(r.yMax) && std::fabs(r.xMin) < emptyValue
                            && std::fabs(r.xMax) < emptyValue && std::fabs(r.yMin) < emptyValue
                            && std::fabs(r.yMax) < emptyValue;
        // A rectangle that is flat in one direction has a width or height of zero in world units
        // and is refused here too, so an axis never gets an empty range from a zoom in.
        if (usable && r.xMax - r.xMin > narrowestRange && r.yMax - r.yMin > narrowestRange)
            setAxisRanges(g, stack, r.xMin, r.xMax, r.yMin, r.yMax);
        else
            KwDialogs::instance()->beep();
    }
    // setAxisRanges marks the graph itself, but the 3-D branch does not go through it and depends
    // on these two calls.
    g->setModified(true);
    g->SetAllChange();
}

// Multiplies the bounds themselves, so the plane grows about the world origin and not about the
// centre or the pointer. With a factor of 2, -10 to 30 becomes -20 to 60, and the origin stays a
// quarter of the way along. The selection rectangle plays no part.
void KwG5UiInterface::zoomOut(KwGraphScene *g, KwUndoStack *stack, bool step)
{
    if (!g)
        return;
    if (g->is3D()) {
        // A 3-D zoom is no undo step.
        KwOptionGraph4 o = g->model().options();
        o.space().setXZoom(o.space().xZoom() * spaceZoomStep);
        o.space().setYZoom(o.space().yZoom() * spaceZoomStep);
        g->model().setOptions(o, nullptr);
    } else {
        const double factor = step ? g->options().plane().keyZoomRatio() : 2.0;
        Ranges r = rangesOf(g);
        r = {r.xMin * factor, r.xMax * factor, r.yMin * factor, r.yMax * factor};
        // Testing the upper bounds against the positive limit and the lower ones against the
        // negative limit is enough while each minimum is below its maximum. A bound that is not a
        // number fails its comparison and ends in the beep as well.
        if (r.xMax < widestBound && r.yMax < widestBound && r.xMin > -widestBound && r.yMin > -widestBound)
            setAxisRanges(g, stack, r.xMin, r.xMax, r.yMin, r.yMax);
        else
            KwDialogs::instance()->beep();
    }
    g->setModified(true);
    g->SetAllChange();
}

// Writes the four bounds without checking them; the zooms test theirs before they call. Without a
// stack the ranges still change, but no group is opened.
void KwG5UiInterface::setAxisRanges(KwGraphScene *g, KwUndoStack *stack, double xMin, double xMax,
                                    double yMin, double yMax)
{
    if (!g)
        return;
    // The group opened here is closed at the end of the method, so no return may be added in
    // between.
    if (stack)
        stack->beginGroup();
    // Only the plane is recorded: undoing a zoom leaves a later change of the 3-D view
    // or of the hidden graphs in place.
    KwOptionPlane5 p = g->model().options().plane();
    p.xOpt().setMax(numberToText(xMax, 10));
    p.xOpt().setMin(numberToText(xMin, 10));
    p.yOpt().setMax(numberToText(yMax, 10));
    p.yOpt().setMin(numberToText(yMin, 10));
    g->model().setPlaneOptions(p, stack);
    g->setModified(true);
    g->SetAllChange();
    if (stack)
        stack->endGroup();
}

// Shifts both ranges by the distance from the release back to the press, so that the world point
// under the pointer at the press ends up where it was released. Pressed at x = 3 and released at x
// = 5, dx is -2 and a range of 0 to 10 becomes -2 to 8; 3 is now in the middle, where 5 was
// before.
void KwG5UiInterface::commitPan(KwGraphScene *g, KwUndoStack *stack, KwMousePoint release,
                                KwMousePoint pressed)
{
    if (!g)
        return;
    const double dx = pressed.world.x - release.world.x;
    const double dy = pressed.world.y - release.world.y;
    // If one of the two points is undefined, its emptyValue less an ordinary coordinate is still
    // close to emptyValue, which is why the limit is half of it. A release on the pressed spot
    // returns before the undo group is opened, so a plain click leaves nothing to undo.
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) >= emptyValue / 2
        || std::fabs(dy) >= emptyValue / 2 || (dx == 0 && dy == 0))
        return;
    if (stack)
        stack->beginGroup();
    const Ranges r = rangesOf(g);
    KwOptionPlane5 p = g->model().options().plane();
    // Both bounds of an axis move by the same amount, so a pan keeps the scale.
    p.xOpt().setMax(numberToText(r.xMax + dx, -1));
    p.xOpt().setMin(numberToText(r.xMin + dx, -1));
    p.yOpt().setMax(numberToText(r.yMax + dy, -1));
    p.yOpt().setMin(numberToText(r.yMin + dy, -1));
    g->model().setPlaneOptions(p, stack);
    g->SetAllChange();
    if (stack)
        stack->endGroup();
}

template <typename T>
void KwG5UiInterface::dragOverlay(KwGraphScene *g, int index, const KwMousePoint &from, const KwMousePoint &to)
{
    // Each move goes through the model, which samples again; the first keeps the overlay
    // as it stood, for the one step the release records.
    KwGraph &model = g->model();
    // Opening the edit again on a later move would take the half-dragged overlay as its starting
    // state, and undo would then return to that instead of the place before the drag.
    if (!m_drag->isOpen())
        *m_drag = model.beginOverlayEdit<T>(index);
    model.dragOverlay<T>(index, from, to, m_viewScale, nullptr);
}

// Moves one current item to follow the pointer, and despite its name records no undo step: the
// stack is not used, and the edit that dragOverlay opens is recorded by endDrag. An annotation
// comes first, then the overlay kinds in the order of the chain below. The result is true on every
// path, also when nothing was moved.
bool KwG5UiInterface::commitDrag(KwGraphScene *g, KwUndoStack *)
{
    if (!g)
        return true;
    if (KwGraphAnnotationList *list = annotationsOf(g); list && hasCurrentAnnotation(g)) {
        // An annotation follows the pointer without an undo step.
        qCDebug(kwGraphLog) << "Mouse Start" << m_press.pos.x() << m_press.pos.y() << "Mouse Stop" << m_current.pos.x()
                 << m_current.pos.y();
        list->moveAnnotation(*m_currentAnnotation, m_press.pos, m_current.pos);
        return true;
    }
    // Works on a copy of the point and replaces only its world position; the pixel position stays.
    // Where the grid gives no usable x, the point keeps the place it had.
    auto snapped = [g](KwMousePoint point, int n) {
        const KwVector s = g->plane().snapToGrid(point.world, n);
        if (s.x != emptyValue && std::isfinite(s.x))
            point.world = s;
        return point;
    };
    // An index counts only if it lies inside its list. With -1, or an index past the end, the test
    // falls through to the next kind instead of reaching for an overlay that is not there.
    if (g->view().selectedMarkedPoint() >= 0 && g->view().selectedMarkedPoint() < g->markedPoints().size()) {
        m_current = snapped(m_current, 10);
        dragOverlay<KwMarkedPoint>(g, g->view().selectedMarkedPoint(), m_press, m_current);
    } else if (g->view().selectedTangent() >= 0 && g->view().selectedTangent() < g->derivatives().size()) {
        m_current = snapped(m_current, 10);
        dragOverlay<KwTangentLine>(g, g->view().selectedTangent(), m_press, m_current);
    } else if (g->view().selectedIntegral() >= 0 && g->view().selectedIntegral() < g->integrals().size()) {
        m_current = snapped(m_current, 10);
        dragOverlay<KwIntegralFunction>(g, g->view().selectedIntegral(), m_press, m_current);
    } else if (g->view().selectedTable() >= 0 && g->view().selectedTable() < g->tables().size()) {
        // The box keeps the offset from the pointer that the hit selecting it found.
        KwMousePoint grabbed = m_press;
        // The offset goes into a copy, so the stored press stays as it was for the next move. The
        // pointer is passed on without snapping, so a table moves freely.
        grabbed.grab = g->view().tableGrab();
        dragOverlay<KwTableOfValues>(g, g->view().selectedTable(), grabbed, m_current);
    } else if (g->view().selectedRuler() >= 0 && g->view().selectedRuler() < g->rulers().size()) {
        // The end the press took moves.
        KwMousePoint grabbed = m_press;
        grabbed.end = g->view().rulerEnd();
        m_current = snapped(m_current, 5);
        dragOverlay<KwGraphRuler>(g, g->view().selectedRuler(), grabbed, m_current);
    } else if (g->view().selectedArcLength() >= 0 && g->view().selectedArcLength() < g->arcLengths().size()) {
        // The snapped point is only handed on here, so m_current keeps the real pointer position,
        // unlike in the branches that assign the snapped point to it.
        KwMousePoint grabbed = m_press;
        grabbed.end = g->view().arcLengthEnd();
        dragOverlay<KwArcLength>(g, g->view().selectedArcLength(), grabbed, snapped(m_current, 10));
    }
    return true;
}

// Closes what the first dragOverlay call opened: all moves since then become the one step on the
// stack. The result is the one the commit reports.
bool KwG5UiInterface::endDrag(KwUndoStack *stack)
{
    return m_drag->commit(stack);
}

// Moves the selected overlay by the given distances and tells the caller through pan whether the
// keys are used up. The flag is only ever cleared here: in a 3-D view, or with a ruler or an arc
// length selected, it keeps the value the caller gave it.
void KwG5UiInterface::nudgeSelection(KwGraphScene *g, KwUndoStack *stack, double dx, double dy,
                                     double dz, bool &pan)
{
    if (!g)
        return;
    if (stack)
        stack->beginGroup();
    if (!g->is3D()) {
        // A selected overlay takes the keys, also where its kind does not move that way.
        KwGraph &model = g->model();
        // Only a marked point takes all three distances. The other kinds get dx alone, so an up or
        // down key leaves them in place but still clears pan.
        bool selected = true;
        if (g->view().selectedMarkedPoint() >= 0 && g->view().selectedMarkedPoint() < g->markedPoints().size())
            model.moveOverlayBy<KwMarkedPoint>(g->view().selectedMarkedPoint(), dx, dy, dz, stack);
        else if (g->view().selectedTangent() >= 0 && g->view().selectedTangent() < g->derivatives().size())
            model.moveOverlayBy<KwTangentLine>(g->view().selectedTangent(), dx, 0, 0, stack);
        else if (g->view().selectedIntegral() >= 0 && g->view().selectedIntegral() < g->integrals().size())
            model.moveOverlayBy<KwIntegralFunction>(g->view().selectedIntegral(), dx, 0, 0, stack);
        else if (g->view().selectedTable() >= 0 && g->view().selectedTable() < g->tables().size())
            model.moveOverlayBy<KwTableOfValues>(g->view().selectedTable(), dx, 0, 0, stack);
        else
            selected = false;
        if (selected)
            pan = false;
    }
    if (stack)
        stack->endGroup();
}

// Asks whether there is a current item, which is an index other than -1, and not whether items
// carry the selected flag that selectedItemCount counts. The indexes are not compared with the
// list sizes here.
bool KwG5UiInterface::hasSelection(KwGraphScene *g) const
{
    if (!g)
        return false;
    return (m_currentAnnotation && *m_currentAnnotation != -1) || g->view().selectedIntegral() != -1
           || g->view().selectedTangent() != -1 || g->view().selectedMarkedPoint() != -1 || g->view().selectedTable() != -1
           || g->view().selectedRuler() != -1 || g->view().selectedArcLength() != -1;
}

// Gives the current item the selected flag, and only the first one found: an annotation, or else
// the first entry of the table below whose index is set. Flags that other items already carry are
// left alone.
bool KwG5UiInterface::selectCurrentOnPress(KwGraphScene *g)
{
    if (!g)
        return false;
    if (KwGraphAnnotationList *list = annotationsOf(g); list && hasCurrentAnnotation(g)) {
        list->setSelected(*m_currentAnnotation, true);
        g->update();
        return true;
    }
    // The order decides which kind wins if several have a current index. Integrals are not listed,
    // so a press on one returns false and its flag is set by selectCurrentOnRelease.
    const std::pair<KwGraphOverlayList *, int> order[] = {
        {&g->markedPoints(), g->view().selectedMarkedPoint()}, {&g->derivatives(), g->view().selectedTangent()},
        {&g->rulers(), g->view().selectedRuler()}, {&g->arcLengths(), g->view().selectedArcLength()},
        {&g->tables(), g->view().selectedTable()}};
    for (const auto &entry : order) {
        if (entry.second != -1) {
            entry.first->setSelected(entry.second, true);
            return true;
        }
    }
    return false;
}

bool KwG5UiInterface::selectCurrentOnRelease(KwGraphScene *g)
{
    if (!g)
        return false;
    if (KwGraphAnnotationList *list = annotationsOf(g); list && hasCurrentAnnotation(g)) {
        list->setSelected(*m_currentAnnotation, true);
        return true;
    }
    // Holds all six overlay kinds, integrals included, with tables ahead of rulers and arc
    // lengths, so the order differs from the one used on the press.
    const std::pair<KwGraphOverlayList *, int> order[] = {
        {&g->markedPoints(), g->view().selectedMarkedPoint()}, {&g->derivatives(), g->view().selectedTangent()},
        {&g->integrals(), g->view().selectedIntegral()}, {&g->tables(), g->view().selectedTable()},
        {&g->rulers(), g->view().selectedRuler()}, {&g->arcLengths(), g->view().selectedArcLength()}};
    for (const auto &entry : order) {
        if (entry.second != -1) {
            entry.first->setSelected(entry.second, true);
            return true;
        }
    }
    return false;
}

bool KwG5UiInterface::selectInRubberBand(KwGraphScene *g)
{
    // A band drawn up or to the left has a negative width or height. It is put in order first
    // because the tests below need a proper rectangle, and the ordered one is kept in the member.
    m_selectionRect = m_selectionRect.normalized();
    if (!g)
        return false;
    if (KwGraphAnnotationList *list = annotationsOf(g))
        list->selectInRect(m_selectionRect);
    for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&g->markedPoints()),
                                     static_cast<KwGraphOverlayList *>(&g->derivatives()),
                                     static_cast<KwGraphOverlayList *>(&g->integrals()),
                                     static_cast<KwGraphOverlayList *>(&g->arcLengths()),
                                     static_cast<KwGraphOverlayList *>(&g->rulers())})
        list->selectInRectAll(m_selectionRect);
    // A table is taken by the corner of the box the view laid out.
    for (int i = 0; i < g->tables().size(); ++i)
        g->tables().setSelected(i, m_selectionRect.contains(g->view().tableBox(i).topLeft()));
    // Tells whether the band was really drawn out, not whether it caught anything; the flags have
    // been set by now in either case.
    return m_selectionRect.width() > 1 || m_selectionRect.height() > 1;
}

int KwG5UiInterface::selectedItemCount(const KwGraphScene *g) const
{
    if (!g)
        return 0;
    const KwGraphAnnotationList *list = annotationsOf(g);
    return (list ? list->selectedCount() : 0) + g->derivatives().selectedCount() + g->integrals().selectedCount() + g->rulers().selectedCount()
           + g->arcLengths().selectedCount() + g->markedPoints().selectedCount() + g->tables().selectedCount();
}

// Counts the lists that have exactly one selected item, not the items. A single tangent gives 1
// and true; a tangent and a ruler give 2 and false; a list with two selected items adds nothing to
// the count.
bool KwG5UiInterface::hasSingleSelectedItem(const KwGraphScene *g) const
{
    if (!g)
        return false;
    const KwGraphAnnotationList *annotations = annotationsOf(g);
    int containers = annotations && annotations->selectedCount() == 1 ? 1 : 0;
    for (const KwGraphOverlayList *list : {static_cast<const KwGraphOverlayList *>(&g->derivatives()),
                                           static_cast<const KwGraphOverlayList *>(&g->integrals()),
                                           static_cast<const KwGraphOverlayList *>(&g->tables()),
                                           static_cast<const KwGraphOverlayList *>(&g->markedPoints()),
                                           static_cast<const KwGraphOverlayList *>(&g->arcLengths()),
                                           static_cast<const KwGraphOverlayList *>(&g->rulers())})
        containers += list->selectedCount() == 1 ? 1 : 0;
    return containers == 1;
}

// Takes the axes as the lines x = 0 and y = 0 and calls a point near if it lies less than a
// quarter of a major step from either. With a major step of 2 on both axes the limit is 0.5, so
// (7, 0.4) is near and (7, 0.5) is not.
bool KwG5UiInterface::isNearAxis(const KwGraphScene *g, const KwVector &world)
{
    if (!g || !g->plane().xAxis() || !g->plane().yAxis() || !std::isfinite(world.x) || !std::isfinite(world.y)
        || world.x == emptyValue)
        return false;
    auto quarter = [](const KwAxis5 &axis) {
        double major = std::fabs(textToNumber(axis.majorText(), false));
        // Written as a negated comparison so that it catches zero and a value that is not a number
        // alike; the minor step then stands in for the major one.
        if (!(major > 0) || !std::isfinite(major))
            major = std::fabs(axis.minorStepValue());
        return major / 4;
    };
    const double qx = quarter(*g->plane().xAxis());
    const double qy = quarter(*g->plane().yAxis());
    // The distance from the x axis is measured along y, so it is compared with the quarter step of
    // the y axis, and the other way round.
    return std::fabs(world.y) < qy || std::fabs(world.x) < qx;
}
