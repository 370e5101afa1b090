// The controller's mouse handlers: press, move and release of the left button, per
// editing mode; the creation tools build their working overlay while the button is held
// and hand it to the creation commands on release.
#include "graph/controller/kwg5uiinterface.h"

#include "graph/functions/kwpointofinterest.h"
#include "graph/widget/kwgraphwidget.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QMouseEvent>

#include <cmath>

namespace {

QString text(double v)
{
    return numberToText(v, -1);
}

KwPointOfInterest tipPoint(const KwGraphAnnotation *tip)
{
    KwPointOfInterest point;
    if (tip)
        point.readText(tip->itemText());
    return point;
}

bool kindIn(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds) {
        if (k == kind)
            return true;
    }
    return false;
}

// snapToGrid, keeping the point where the plane cannot snap.
KwVector snap(const KwGraphWidget *graph, const KwVector &p, int n)
{
    const KwVector s = graph->plane.snapToGrid(p, n);
    return (s.x == emptyValue || !std::isfinite(s.x) || !std::isfinite(s.y)) ? p : s;
}

} // namespace

KwMousePoint KwG5UiInterface::pointerOf(QMouseEvent *event) const
{
    KwMousePoint point;
    point.globalPos = event->globalPos();
    const double scale = viewScale > 0 ? viewScale : 1.0;
    point.pos = QPoint(int(std::trunc(event->pos().x() / scale)), int(std::trunc(event->pos().y() / scale)));
    point.world = KwVector(0, 0);
    return point;
}

bool KwG5UiInterface::plottable(int function) const
{
    return graph && function >= 0 && function < graph->functions.size()
           && graph->functions.at(function).prepared && !graph->functions.at(function).isHidden();
}

bool KwG5UiInterface::tipDisplayed(const KwGraphAnnotation *tip) const
{
    const auto *plain = dynamic_cast<const KwPlainGraphAnnotation *>(tip);
    if (plain)
        return plain->displayed;
    return tip && !tip->itemText().isEmpty();
}

void KwG5UiInterface::startRubberBand()
{
    selecting = true;
    selectionRect = QRect(press.pos, press.pos);
}

bool KwG5UiInterface::mousePress(QMouseEvent *event, KwGraphWidget *g, KwGraphAnnotation *tip)
{
    graph = g;
    if (!g || !event)
        return false;
    // A drag whose release never came is recorded before the next begins.
    endDrag(undoStack);
    KwMousePoint pointer = pointerOf(event);
    buttonDown = true;
    panning = false;
    // Only a press with the ruler or arc-length tool takes an end.
    g->view().rulerEnd = -1;
    g->view().arcLengthEnd = -1;
    if (g->is3D()) {
        press = pointer;
        m_pressOffsetX = int(g->options.space.xOffset);
        m_pressOffsetY = int(g->options.space.yOffset);
        pointer.world = g->plane.toWorld(QPointF(pointer.pos), false);
        g->selectIntegralAt(pointer);
        hitAnnotation(g, pointer.pos);
        return true;
    }
    pointer.world = g->plane.toWorld(QPointF(pointer.pos), false);
    if (pointer.world.x == emptyValue || pointer.world.y == emptyValue) {
        // A graph that was never laid out has no point under the pointer.
        buttonDown = false;
        return false;
    }
    press = pointer;
    g->selectTangentAt(pointer);
    g->selectIntegralAt(pointer);
    g->selectMarkedPointAt(pointer);
    g->selectRulerAt(pointer);
    g->selectArcLengthAt(pointer);
    g->selectTableAt(pointer);
    hitAnnotation(g, pointer.pos);
    pressSelected = selectCurrentOnPress(g);
    selecting = false;
    switch (mode ? *mode : 0) {
    case SelectMode:
    case ZoomMode:
        if (!pressSelected && isNearAxis(g, press.world)) {
            panning = true;
            return true;
        }
        startRubberBand();
        return true;
    case IntegralMode:
        startIntegral(tip);
        return true;
    case TangentMode:
        startTangent(tip);
        return true;
    case MarkedPointMode:
    case TableMode:
        startRubberBand();
        return false;
    case ArcLengthMode:
        startArcLength(tip);
        return true;
    case RulerMode:
        startRubberBand();
        startRuler(tip);
        return true;
    default:
        return false;
    }
}

void KwG5UiInterface::startIntegral(const KwGraphAnnotation *tip)
{
    workIntegral.detach();
    bool set = false;
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 12, 24})) {
            if (plottable(p.fn)) {
                workIntegral.m_f1 = p.fn;
                workIntegral.m_f2 = -1;
                workIntegral.m_Low = text(p.position.x);
            }
            set = true;
        } else if (p.type == 8) {
            if (plottable(p.fn) && plottable(p.fn2)) {
                workIntegral.m_f1 = p.fn;
                workIntegral.m_f2 = p.fn2;
                workIntegral.m_BetweenTwo = true;
                workIntegral.m_Low = text(p.position.x);
            } else if (plottable(p.fn) || plottable(p.fn2)) {
                workIntegral.m_f1 = plottable(p.fn) ? p.fn : p.fn2;
                workIntegral.m_f2 = -1;
                workIntegral.m_Low = text(p.position.x);
            }
            set = true;
        }
    }
    if (!set && graph->functions.size() == 1) {
        workIntegral.m_f1 = 0;
        workIntegral.m_f2 = -1;
        workIntegral.m_Low = text(snap(graph, press.world, 10).x);
    }
    workIntegral.m_High = workIntegral.m_Low;
}

void KwG5UiInterface::startTangent(const KwGraphAnnotation *tip)
{
    workTangent.detach();
    workTangent.function = nullptr;
    tangentPreview = false;
    if (!tipDisplayed(tip)) {
        startRubberBand();
        return;
    }
    workTangent.m_Style = 0;
    const KwPointOfInterest p = tipPoint(tip);
    if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24}) && plottable(p.fn)) {
        workTangent.m_f1 = p.fn;
        workTangent.m_At = text(p.position.x);
        workTangent.function = &graph->functions[p.fn];
        workTangent.m_PointAt = p.position;
        workTangent.recompute(graph, nullptr);
    }
}

void KwG5UiInterface::startArcLength(const KwGraphAnnotation *tip)
{
    workArcLength.detach();
    workArcLength.function = nullptr;
    arcLengthPreview = false;
    graph->view().grabArcLengthEnd(graph->model(), press.pos);
    workArcLength.m_opt.Pen = graph->options.arcLength.Pen;
    auto begin = [this](int fn, const QString &at, const KwVector &position) {
        workArcLength.m_f1 = fn;
        workArcLength.m_At = at;
        workArcLength.m_Delta = at;
        workArcLength.function = &graph->functions[fn];
        workArcLength.m_PointAt = position;
        workArcLength.recompute(graph, nullptr);
    };
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12}) && plottable(p.fn))
            begin(p.fn, text(p.position.x), p.position);
        else if (p.type == 24 && plottable(p.fn))
            begin(p.fn, text(snap(graph, p.position, 5).x), p.position);
        return;
    }
    if (graph->functions.size() == 1) {
        const KwVector at = snap(graph, press.world, 5);
        begin(0, text(at.x), at);
    } else {
        startRubberBand();
    }
}

void KwG5UiInterface::startRuler(const KwGraphAnnotation *tip)
{
    graph->view().grabRulerEnd(graph->model(), press.pos);
    workRuler.detach();
    workRuler.firstFunction = nullptr;
    workRuler.secondFunction = nullptr;
    workRuler.options.assign(graph->options.ruler);
    const int decimals = graph->options.ruler.decimalPlaces;
    const KwPointOfInterest p = tipPoint(tip);
    if (tipDisplayed(tip) && kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24, 25})) {
        if (plottable(p.fn)) {
            workRuler.m_f1 = p.fn;
            workRuler.m_poiType1 = p.type;
            workRuler.m_f2 = -1;
            workRuler.m_x1 = numberToText(p.position.x, decimals);
            workRuler.m_y1 = numberToText(p.position.y, decimals);
            workRuler.m_poiRef1 = p.id;
            workRuler.m_parameter1 = p.parameter;
            workRuler.firstFunction = &graph->functions[p.fn];
        }
    } else {
        const KwVector s = snap(graph, press.world, 5);
        workRuler.m_f1 = -1;
        workRuler.m_f2 = -1;
        workRuler.m_x1 = numberToText(s.x, decimals);
        workRuler.m_y1 = numberToText(s.y, decimals);
    }
    workRuler.m_x2 = workRuler.m_x1;
    workRuler.m_y2 = workRuler.m_y1;
}

bool KwG5UiInterface::dragOrBand(bool hover)
{
    if (hasSelection(graph)) {
        commitDrag(graph, undoStack);
        return true;
    }
    if (selecting) {
        selectionRect = QRect(press.pos, current.pos);
        return true;
    }
    return hover;
}

bool KwG5UiInterface::mouseMove(QMouseEvent *event, KwGraphWidget *g, KwUndoStack *stack, KwGraphAnnotation *tip)
{
    if (!g || !event)
        return false;
    if (stack)
        undoStack = stack;
    pointerMoved = event->globalPos() != lastGlobalPos;
    lastGlobalPos = event->globalPos();
    current = pointerOf(event);
    current.world = g->plane.toWorld(QPointF(current.pos), false);

    bool hover = false;
    if (pointerMoved && tip) {
        KwPlainGraphAnnotation found;
        const bool onItem = g->is3D() ? g->build3DItemAnnotation(&found, current)
                                      : g->buildItemAnnotation(&found, current);
        if (auto *plainTip = dynamic_cast<KwPlainGraphAnnotation *>(tip)) {
            if (onItem) {
                *plainTip = found;
                plainTip->placeBoxBeside(tipBoxOffset);
                plainTip->setDisplayed(true);
                hover = true;
            } else {
                hover = plainTip->clear(true);
                *plainTip = KwPlainGraphAnnotation();
            }
        } else if (onItem) {
            hover = g->is3D() ? g->build3DItemAnnotation(tip, current) : g->buildItemAnnotation(tip, current);
            // The builders hang the box on the point.
            tip->setBoxCorner(KwVector(tipBoxOffset, tipBoxOffset));
            tip->setDisplayed(true);
        } else {
            hover = tip->clear(true);
        }
    }
    graph = g;

    if (g->is3D()) {
        if (!buttonDown)
            return hover;
        if (hasSelection(g)) {
            commitDrag(g, undoStack);
            return true;
        }
        if (inFigure)
            return hover;
        g->model().setSpaceOffset(m_pressOffsetX + (current.globalPos.x() - press.globalPos.x()),
                                  m_pressOffsetY + (current.globalPos.y() - press.globalPos.y()));
        return true;
    }
    if (!buttonDown || !pointerMoved)
        return hover;
    switch (mode ? *mode : 0) {
    case SelectMode:
    case NoMode:
    case TableMode:
        return dragOrBand(hover);
    case ZoomMode:
        if (hasSelection(g)) {
            commitDrag(g, undoStack);
            return hover;
        }
        return dragOrBand(hover);
    case MarkedPointMode:
        if (hasSelection(g))
            commitDrag(g, undoStack);
        return hover;
    case IntegralMode:
        if (hasSelection(g)) {
            workIntegral.detach();
            return dragOrBand(hover);
        }
        if (workIntegral.isDefined()) {
            workIntegral.m_High = text(current.world.x);
            workIntegral.recompute(g, nullptr);
            integralPreview = true;
            return true;
        }
        return dragOrBand(hover);
    case RulerMode:
        if (hasSelection(g)) {
            // The drag moves what the press picked (a ruler's end grabbed, say): the ruler
            // begun at the press is given up, so that the release makes none. A ruler is
            // made while its first end has a text; forgetting the function is not enough.
            workRuler.detach();
            workRuler.m_x1.clear();
            workRuler.m_y1.clear();
            return dragOrBand(hover);
        }
        if (!workRuler.m_x1.isEmpty()) {
            workRuler.m_x2 = text(current.world.x);
            workRuler.m_y2 = text(current.world.y);
            workRuler.recompute(g, nullptr);
            rulerPreview = true;
            return true;
        }
        return dragOrBand(hover);
    case TangentMode:
        if (hasSelection(g)) {
            workTangent.detach();
            return dragOrBand(hover);
        }
        if (workTangent.isDefined()) {
            workTangent.m_Delta = text(current.world.x - workTangent.m_PointAt.x);
            workTangent.m_Style = 1;
            workTangent.recompute(g, nullptr);
            tangentPreview = true;
            return true;
        }
        return dragOrBand(hover);
    case ArcLengthMode:
        if (hasSelection(g)) {
            workArcLength.detach();
            return dragOrBand(hover);
        }
        if (workArcLength.isDefined()) {
            workArcLength.m_Delta = text(snap(g, current.world, 5).x);
            workArcLength.recompute(g, nullptr);
            arcLengthPreview = true;
            return true;
        }
        return dragOrBand(hover);
    default:
        return hover;
    }
}

bool KwG5UiInterface::mouseRelease(QMouseEvent *event, KwGraphWidget *g, KwUndoStack *stack, KwGraphAnnotation *tip)
{
    graph = g;
    undoStack = stack;
    if (!g || !event)
        return false;
    KwMousePoint release = pointerOf(event);
    release.world = g->plane.toWorld(QPointF(release.pos), false);
    const bool pressed = buttonDown;
    buttonDown = false;
    // A drag of an overlay is one step, whatever number of moves made it.
    endDrag(stack);
    if (KwGraphAnnotationList *list = annotationsOf(g))
        list->deselectAll();
    if (!pressed && !g->is3D()) {
        // No press began this gesture (none, or one on a graph not laid out).
        panning = false;
        selecting = false;
        return false;
    }
    const int m = mode ? *mode : 0;
    if (g->is3D()) {
        g->integrals.clearRectSelection();
        selecting = false;
        if (m == SelectMode) {
            selectCurrentOnRelease(g);
            return true;
        }
        if (m == IntegralMode) {
            if (tipDisplayed(tip) && tipPoint(tip).type == 38) {
                g->selectIntegralAt(press);
                selectCurrentOnRelease(g);
                integralPreview = false;
                return false;
            }
            selectCurrentOnRelease(g);
            return false;
        }
        if (m == NoMode)
            selectCurrentOnRelease(g);
        return false;
    }
    for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&g->derivatives),
                                     static_cast<KwGraphOverlayList *>(&g->rulers),
                                     static_cast<KwGraphOverlayList *>(&g->arcLengths),
                                     static_cast<KwGraphOverlayList *>(&g->integrals),
                                     static_cast<KwGraphOverlayList *>(&g->markedPoints),
                                     static_cast<KwGraphOverlayList *>(&g->tables)})
        list->clearRectSelection();
    bool result = false;
    switch (m) {
    case SelectMode:
        if (selectCurrentOnRelease(g)) {
            result = true;
        } else if (panning) {
            commitPan(g, stack, release, press);
            panning = false;
            result = true;
        } else if (selecting) {
            selectInRubberBand(g);
        }
        break;
    case NoMode:
        selectCurrentOnRelease(g);
        break;
    case ZoomMode:
        if (selectCurrentOnRelease(g)) {
            result = false;
        } else if (panning) {
            commitPan(g, stack, release, press);
            panning = false;
            result = true;
        } else {
            zoomIn(g, stack, false);
            result = true;
        }
        break;
    case IntegralMode:
        result = completeIntegral(tip, release);
        break;
    case TangentMode:
        if (workTangent.isDefined()) {
            if (!createTangentLine(g, stack, workTangent))
                KwDialogs::instance()->beep();
            tangentPreview = false;
        } else {
            g->selectTangentAt(press);
            selectCurrentOnRelease(g);
        }
        result = true;
        break;
    case MarkedPointMode:
        result = completeMarkedPoint(tip);
        break;
    case TableMode:
        result = completeTable(tip);
        break;
    case ArcLengthMode:
        result = completeArcLength(tip);
        break;
    case RulerMode:
        result = completeRuler(tip, release);
        break;
    default:
        break;
    }
    panning = false;
    selecting = false;
    return result;
}

bool KwG5UiInterface::completeIntegral(const KwGraphAnnotation *tip, const KwMousePoint &release)
{
    auto copyOptions = [this]() {
        const KwOptionIntegral &o = graph->options.integral;
        workIntegral.m_Brush = o.brush;
        workIntegral.m_Pen = o.pen;
        workIntegral.m_ShowArea = o.showArea;
        workIntegral.m_RenderType = o.renderType;
        workIntegral.m_Divisions = o.divisions;
    };
    bool result = false;
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24})) {
            workIntegral.m_High = text(p.position.x);
        } else if (p.type == 18) {
            graph->selectIntegralAt(press);
            selectCurrentOnRelease(graph);
        }
        if (workIntegral.isDefined()) {
            copyOptions();
            createIntegral(graph, undoStack, workIntegral);
            result = true;
        }
        integralPreview = false;
        return result;
    }
    if (workIntegral.isDefined()) {
        workIntegral.m_High = text(snap(graph, release.world, 5).x);
        copyOptions();
        createIntegral(graph, undoStack, workIntegral);
        integralPreview = false;
        selectCurrentOnRelease(graph);
        return true;
    }
    integralPreview = false;
    selectCurrentOnRelease(graph);
    return false;
}

bool KwG5UiInterface::completeMarkedPoint(const KwGraphAnnotation *tip)
{
    if (tipDisplayed(tip)) {
        workMarkedPoint.startsSolution = false;
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 12, 24, 25, 30}) && p.fn >= 0 && p.fn < graph->functions.size()) {
            if (p.type == 30)
                workMarkedPoint.startsSolution = true;
            workMarkedPoint.m_poiType = p.type;
            workMarkedPoint.m_f1 = p.fn;
            workMarkedPoint.parameter = p.parameter;
            workMarkedPoint.function = &graph->functions[p.fn];
            press.world = snap(graph, press.world, 5);
            workMarkedPoint.m_x = text(p.position.x);
            workMarkedPoint.m_y = text(p.position.y);
            workMarkedPoint.options = graph->options.markedPoint;
            if (!createMarkedPoint(graph, undoStack, workMarkedPoint))
                KwDialogs::instance()->beep();
        } else {
            selectCurrentOnRelease(graph);
        }
        return true;
    }
    graph->selectMarkedPointAt(press);
    if (!selectCurrentOnRelease(graph)) {
        workMarkedPoint.m_f1 = -1;
        workMarkedPoint.m_poiType = 0;
        workMarkedPoint.function = nullptr;
        press.world = snap(graph, press.world, 5);
        const KwVector screen = graph->plane.toScreen(press.world);
        if (std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x != emptyValue)
            press.pos = QPoint(int(std::round(screen.x)), int(std::round(screen.y)));
        workMarkedPoint.m_x = text(press.world.x);
        workMarkedPoint.m_y = text(press.world.y);
        workMarkedPoint.options = graph->options.markedPoint;
        if (!createMarkedPoint(graph, undoStack, workMarkedPoint))
            KwDialogs::instance()->beep();
    }
    return true;
}

bool KwG5UiInterface::completeTable(const KwGraphAnnotation *tip)
{
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 12, 24, 25}) && p.fn >= 0 && p.fn < graph->functions.size()) {
            workTable.m_f1 = p.fn;
            press.world = snap(graph, press.world, 5);
            workTable.m_savedanchorscreen = press.pos;
            workTable.m_anchorlogical = press.world;
            workTable.m_opt = graph->options.table;
            if (workTable.m_opt.SetColorFromFunction)
                workTable.m_opt.valueColor = graph->functions.at(p.fn).options.Pen.color();
            workTable.recompute(graph, nullptr);
            if (!createTableOfValues(graph, undoStack, workTable))
                KwDialogs::instance()->beep();
            return true;
        }
        selectCurrentOnRelease(graph);
        return false;
    }
    graph->selectTableAt(press);
    selectCurrentOnRelease(graph);
    return true;
}

bool KwG5UiInterface::completeArcLength(const KwGraphAnnotation *tip)
{
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24})) {
            // A drag along the curve ends on it, where the tip shows the point: the arc
            // length ends there and is made, as a ruler or an integral is; otherwise the
            // one shown while dragging would be gone at the next press.
            workArcLength.m_Delta = text(p.position.x);
            workArcLength.recompute(graph, nullptr);
            if (workArcLength.isDefined() && workArcLength.m_At != workArcLength.m_Delta) {
                if (!createArcLength(graph, undoStack, workArcLength))
                    KwDialogs::instance()->beep();
                arcLengthPreview = false;
            }
        } else if (p.type == 34) {
            graph->selectArcLengthAt(press);
            selectCurrentOnRelease(graph);
        }
        return true;
    }
    if (workArcLength.isDefined() && workArcLength.m_At != workArcLength.m_Delta) {
        if (!createArcLength(graph, undoStack, workArcLength))
            KwDialogs::instance()->beep();
    } else {
        selectCurrentOnRelease(graph);
    }
    arcLengthPreview = false;
    return true;
}

bool KwG5UiInterface::completeRuler(const KwGraphAnnotation *tip, const KwMousePoint &release)
{
    const int decimals = graph->options.ruler.decimalPlaces;
    auto endAtRelease = [&]() {
        const KwVector s = snap(graph, release.world, 5);
        workRuler.m_x2 = numberToText(s.x, decimals);
        workRuler.m_y2 = numberToText(s.y, decimals);
    };
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24})) {
            workRuler.m_x2 = numberToText(p.position.x, decimals);
            workRuler.m_y2 = numberToText(p.position.y, decimals);
            workRuler.m_poiType2 = p.type;
            workRuler.m_f2 = p.fn;
            workRuler.m_poiRef2 = p.id;
            workRuler.m_parameter2 = p.parameter;
            workRuler.secondFunction = plottable(p.fn) ? &graph->functions[p.fn] : nullptr;
        } else {
            endAtRelease();
        }
        if (workRuler.isDefined()) {
            workRuler.options.pen = graph->options.ruler.pen;
            createRuler(graph, undoStack, workRuler);
        } else {
            selectCurrentOnRelease(graph);
        }
        rulerPreview = false;
        return true;
    }
    if (workRuler.isDefined() || !workRuler.m_x1.isEmpty()) {
        endAtRelease();
        if (workRuler.isDefined()) {
            workRuler.options.pen = graph->options.ruler.pen;
            createRuler(graph, undoStack, workRuler);
            rulerPreview = false;
            return true;
        }
    }
    selectCurrentOnRelease(graph);
    rulerPreview = false;
    return true;
}
