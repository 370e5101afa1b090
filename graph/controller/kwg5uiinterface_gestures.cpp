// The controller's mouse handlers: press, move and release of the left button, per
// editing mode; the creation tools build their working overlay while the button is held
// and hand it to the creation commands on release.
#include "graph/controller/kwg5uiinterface.h"

#include "graph/functions/kwpointofinterest.h"
#include "graph/scene/kwgraphscene.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QMouseEvent>

#include <algorithm>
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
KwVector snap(const KwGraphScene *graph, const KwVector &p, int n)
{
    const KwVector s = graph->plane().snapToGrid(p, n);
    return (s.x == emptyValue || !std::isfinite(s.x) || !std::isfinite(s.y)) ? p : s;
}

// The curve of function fn when overlays take its points by its parameter (x = f(y), a
// polar or a parametric curve), or null.
const KwFunction5 *parameterCurve(const KwGraphScene *graph, int fn)
{
    return fn >= 0 && fn < graph->functions().size() && graph->functions()[fn].takesPointsByParameter()
               ? &graph->functions()[fn]
               : nullptr;
}

// The argument at a plane point of function fn: its y on x = f(y), else its x.
double argumentOf(const KwGraphScene *graph, int fn, const KwVector &point)
{
    const bool ofY = fn >= 0 && fn < graph->functions().size()
                     && graph->functions()[fn].functionKind() == KwFunctionKind::XOfY;
    return ofY ? point.y : point.x;
}

// Whether a tangent or arc length may start at the point: one of the kinds given, or on a
// polar or parametric curve also its turning points and the points picked on it.
bool startsOverlayAt(const KwGraphScene *graph, const KwPointOfInterest &p, std::initializer_list<int> kinds)
{
    return kindIn(p.type, kinds) || (parameterCurve(graph, p.fn) && kindIn(p.type, {9, 14, 24, 25}));
}

// Where an overlay made at the point stands: its x, or on a polar or parametric curve the
// parameter of the curve there (a crossing keeps none of its own).
QString argumentAt(const KwGraphScene *graph, const KwPointOfInterest &p, double x)
{
    const KwFunction5 *curve = parameterCurve(graph, p.fn);
    if (!curve)
        return text(x);
    // The parameter of x = f(y) is the point's y, to the digits it holds.
    if (curve->functionKind() == KwFunctionKind::XOfY)
        return std::isfinite(p.position.y) ? numberToText(p.position.y, 15) : text(x);
    // With the digits that place the point: the tip's text keeps six decimals, and a
    // turning point's parameter cut to them is off the turn (the tangent at the top of
    // sin 2t would rise by 1e-6); the curve's own point of interest holds them all.
    double s = p.type == 8 ? curve->nearestParameter(p.position) : p.parameter;
    double nearest = 1e-5 * std::max({1.0, std::fabs(p.position.x), std::fabs(p.position.y)});
    for (const KwPointOfInterest &q : curve->pointsOfInterest()) {
        const double d = std::hypot(q.position.x - p.position.x, q.position.y - p.position.y);
        if (q.type == p.type && d <= nearest) {
            nearest = d;
            s = q.parameter;
        }
    }
    return std::isfinite(s) ? numberToText(s, 15) : text(x);
}

} // namespace

KwMousePoint KwG5UiInterface::pointerOf(QMouseEvent *event) const
{
    KwMousePoint point;
    point.globalPos = event->globalPos();
    const double scale = m_viewScale > 0 ? m_viewScale : 1.0;
    point.pos = QPoint(int(std::trunc(event->pos().x() / scale)), int(std::trunc(event->pos().y() / scale)));
    point.at = event->localPos() / scale;
    point.reach = pickReach();
    point.world = KwVector(0, 0);
    return point;
}

double KwG5UiInterface::pickReach() const
{
    const double zoom = (m_viewScale > 0 ? m_viewScale : 1.0) * m_pageZoom;
    return KwMousePoint::defaultReach / zoom;
}

bool KwG5UiInterface::plottable(int function) const
{
    return m_graph && function >= 0 && function < m_graph->functions().size()
           && m_graph->functions().at(function).isPrepared() && !m_graph->functions().at(function).isHidden();
}

bool KwG5UiInterface::tipDisplayed(const KwGraphAnnotation *tip) const
{
    const auto *plain = dynamic_cast<const KwPlainGraphAnnotation *>(tip);
    if (plain)
        return plain->isDisplayed();
    return tip && !tip->itemText().isEmpty();
}

void KwG5UiInterface::startRubberBand()
{
    m_selecting = true;
    m_selectionRect = QRect(m_press.pos, m_press.pos);
}

void KwG5UiInterface::keepWhatTheTipNames(KwGraphScene *g, const KwGraphAnnotation *tip, const KwMousePoint &pointer)
{
    if (!tipDisplayed(tip))
        return;
    const KwPointOfInterest named = tipPoint(tip);
    KwGraphView &view = g->view();
    auto kept = [&](int kind, int selected) { return named.type == kind && selected == named.id ? selected : -1; };
    view.setSelectedTangent(kept(17, view.selectedTangent()));
    view.setSelectedMarkedPoint(kept(26, view.selectedMarkedPoint()));
    view.setSelectedRuler(kept(33, view.selectedRuler()));
    view.setSelectedArcLength(kept(34, view.selectedArcLength()));
    const KwIntegralFunction *integral = g->integrals().integral(view.selectedIntegral());
    if (named.type != 18 && integral && !integral->onBoundEdge(pointer.exact(), &g->plane()))
        view.setSelectedIntegral(-1);
}

bool KwG5UiInterface::mousePress(QMouseEvent *event, KwGraphScene *g, KwGraphAnnotation *tip)
{
    m_graph = g;
    if (!g || !event)
        return false;
    // A drag whose release never came is recorded before the next begins.
    endDrag(m_undoStack);
    KwMousePoint pointer = pointerOf(event);
    m_buttonDown = true;
    m_panning = false;
    // Only a press with the ruler or arc-length tool takes an end.
    g->view().forgetGrabbedEnds();
    if (g->is3D()) {
        m_press = pointer;
        m_pressOffsetX = int(g->options().space().xOffset());
        m_pressOffsetY = int(g->options().space().yOffset());
        pointer.world = g->plane().toWorld(QPointF(pointer.pos), false);
        g->selectIntegralAt(pointer);
        hitAnnotation(g, pointer.pos);
        return true;
    }
    pointer.world = g->plane().toWorld(QPointF(pointer.pos), false);
    if (pointer.world.x == emptyValue || pointer.world.y == emptyValue) {
        // A graph that was never laid out has no point under the pointer.
        m_buttonDown = false;
        return false;
    }
    m_press = pointer;
    g->selectTangentAt(pointer);
    g->selectIntegralAt(pointer);
    g->selectMarkedPointAt(pointer);
    g->selectRulerAt(pointer);
    g->selectArcLengthAt(pointer);
    g->selectTableAt(pointer);
    keepWhatTheTipNames(g, tip, pointer);
    hitAnnotation(g, pointer.pos);
    m_pressSelected = selectCurrentOnPress(g);
    m_selecting = false;
    switch (m_mode ? *m_mode : 0) {
    case SelectMode:
    case ZoomMode:
        if (!m_pressSelected && isNearAxis(g, m_press.world)) {
            m_panning = true;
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
    m_workIntegral.detach();
    // An integral runs over x under y = f(x), as the integral dialog offers it: on x = f(y),
    // a polar or a parametric curve it would shade the region of a curve not drawn.
    const auto plottable = [this](int fn) {
        return this->plottable(fn) && !m_graph->functions().at(fn).takesPointsByParameter();
    };
    bool set = false;
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 12, 24})) {
            if (plottable(p.fn)) {
                m_workIntegral.setF1(p.fn);
                m_workIntegral.setF2(-1);
                m_workIntegral.setLow(text(p.position.x));
            }
            set = true;
        } else if (p.type == 8) {
            if (plottable(p.fn) && plottable(p.fn2)) {
                m_workIntegral.setF1(p.fn);
                m_workIntegral.setF2(p.fn2);
                m_workIntegral.setBetweenTwo(true);
                m_workIntegral.setLow(text(p.position.x));
            } else if (plottable(p.fn) || plottable(p.fn2)) {
                m_workIntegral.setF1(plottable(p.fn) ? p.fn : p.fn2);
                m_workIntegral.setF2(-1);
                m_workIntegral.setLow(text(p.position.x));
            }
            set = true;
        }
    }
    if (!set && m_graph->functions().size() == 1 && !m_graph->functions().at(0).takesPointsByParameter()) {
        m_workIntegral.setF1(0);
        m_workIntegral.setF2(-1);
        m_workIntegral.setLow(text(snap(m_graph, m_press.world, 10).x));
    }
    m_workIntegral.setHigh(m_workIntegral.low());
}

void KwG5UiInterface::startTangent(const KwGraphAnnotation *tip)
{
    m_workTangent.detach();
    m_workTangent.setFunction(nullptr);
    m_tangentPreview = false;
    if (!tipDisplayed(tip)) {
        startRubberBand();
        return;
    }
    m_workTangent.setStyle(0);
    const KwPointOfInterest p = tipPoint(tip);
    if (startsOverlayAt(m_graph, p, {1, 2, 4, 6, 7, 8, 12, 24}) && plottable(p.fn)) {
        m_workTangent.setF1(p.fn);
        m_workTangent.setAt(argumentAt(m_graph, p, p.position.x));
        m_workTangent.setFunction(&m_graph->functions()[p.fn]);
        m_workTangent.setPointAt(p.position);
        m_workTangent.recompute(m_graph, nullptr);
    }
}

void KwG5UiInterface::startArcLength(const KwGraphAnnotation *tip)
{
    m_workArcLength.detach();
    m_workArcLength.setFunction(nullptr);
    m_arcLengthPreview = false;
    m_graph->view().grabArcLengthEnd(m_graph->model(), m_press.pos);
    m_workArcLength.opt().setPen(m_graph->options().arcLength().pen());
    auto begin = [this](int fn, const QString &at, const KwVector &position) {
        m_workArcLength.setF1(fn);
        m_workArcLength.setAt(at);
        m_workArcLength.setDelta(at);
        m_workArcLength.setFunction(&m_graph->functions()[fn]);
        m_workArcLength.setPointAt(position);
        m_workArcLength.recompute(m_graph, nullptr);
    };
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (parameterCurve(m_graph, p.fn) && startsOverlayAt(m_graph, p, {1, 2, 4, 6, 7, 8, 12}) && plottable(p.fn))
            begin(p.fn, argumentAt(m_graph, p, p.position.x), p.position);
        else if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12}) && plottable(p.fn))
            begin(p.fn, text(p.position.x), p.position);
        else if (p.type == 24 && plottable(p.fn))
            begin(p.fn, text(argumentOf(m_graph, p.fn, snap(m_graph, p.position, 5))), p.position);
        return;
    }
    if (m_graph->functions().size() == 1) {
        const KwVector at = snap(m_graph, m_press.world, 5);
        begin(0, text(argumentOf(m_graph, 0, at)), at);
    } else {
        startRubberBand();
    }
}

void KwG5UiInterface::startRuler(const KwGraphAnnotation *tip)
{
    m_graph->view().grabRulerEnd(m_graph->model(), m_press.pos);
    m_workRuler.detach();
    m_workRuler.setFirstFunction(nullptr);
    m_workRuler.setSecondFunction(nullptr);
    m_workRuler.options().assign(m_graph->options().ruler());
    const int decimals = m_graph->options().ruler().decimalPlaces();
    const KwPointOfInterest p = tipPoint(tip);
    if (tipDisplayed(tip) && kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24, 25})) {
        if (plottable(p.fn)) {
            m_workRuler.setF1(p.fn);
            m_workRuler.setPoiType1(p.type);
            m_workRuler.setF2(-1);
            m_workRuler.setX1(numberToText(p.position.x, decimals));
            m_workRuler.setY1(numberToText(p.position.y, decimals));
            m_workRuler.setPoiRef1(p.id);
            m_workRuler.setParameter1(p.parameter);
            m_workRuler.setFirstFunction(&m_graph->functions()[p.fn]);
        }
    } else {
        const KwVector s = snap(m_graph, m_press.world, 5);
        m_workRuler.setF1(-1);
        m_workRuler.setF2(-1);
        m_workRuler.setX1(numberToText(s.x, decimals));
        m_workRuler.setY1(numberToText(s.y, decimals));
    }
    m_workRuler.setX2(m_workRuler.x1());
    m_workRuler.setY2(m_workRuler.y1());
}

bool KwG5UiInterface::dragOrBand(bool hover)
{
    if (hasSelection(m_graph)) {
        commitDrag(m_graph, m_undoStack);
        return true;
    }
    if (m_selecting) {
        m_selectionRect = QRect(m_press.pos, m_current.pos);
        return true;
    }
    return hover;
}

bool KwG5UiInterface::mouseMove(QMouseEvent *event, KwGraphScene *g, KwUndoStack *stack, KwGraphAnnotation *tip)
{
    if (!g || !event)
        return false;
    if (stack)
        m_undoStack = stack;
    m_pointerMoved = event->globalPos() != m_lastGlobalPos;
    m_lastGlobalPos = event->globalPos();
    m_current = pointerOf(event);
    m_current.world = g->plane().toWorld(QPointF(m_current.pos), false);

    bool hover = false;
    if (m_pointerMoved && tip) {
        KwPlainGraphAnnotation found;
        const bool onItem = g->is3D() ? g->build3DItemAnnotation(&found, m_current)
                                      : g->buildItemAnnotation(&found, m_current);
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
            hover = g->is3D() ? g->build3DItemAnnotation(tip, m_current) : g->buildItemAnnotation(tip, m_current);
            // The builders hang the box on the point.
            tip->setBoxCorner(KwVector(tipBoxOffset, tipBoxOffset));
            tip->setDisplayed(true);
        } else {
            hover = tip->clear(true);
        }
    }
    m_graph = g;

    if (g->is3D()) {
        if (!m_buttonDown)
            return hover;
        if (hasSelection(g)) {
            commitDrag(g, m_undoStack);
            return true;
        }
        if (m_inFigure)
            return hover;
        g->model().setSpaceOffset(m_pressOffsetX + (m_current.globalPos.x() - m_press.globalPos.x()),
                                  m_pressOffsetY + (m_current.globalPos.y() - m_press.globalPos.y()));
        return true;
    }
    if (!m_buttonDown || !m_pointerMoved)
        return hover;
    switch (m_mode ? *m_mode : 0) {
    case SelectMode:
    case NoMode:
    case TableMode:
        return dragOrBand(hover);
    case ZoomMode:
        if (hasSelection(g)) {
            commitDrag(g, m_undoStack);
            return hover;
        }
        return dragOrBand(hover);
    case MarkedPointMode:
        if (hasSelection(g))
            commitDrag(g, m_undoStack);
        return hover;
    case IntegralMode:
        if (hasSelection(g)) {
            m_workIntegral.detach();
            return dragOrBand(hover);
        }
        if (m_workIntegral.isDefined()) {
            m_workIntegral.setHigh(text(m_current.world.x));
            m_workIntegral.recompute(g, nullptr);
            m_integralPreview = true;
            return true;
        }
        return dragOrBand(hover);
    case RulerMode:
        if (hasSelection(g)) {
            // The drag moves what the press picked (a ruler's end grabbed, say): the ruler
            // begun at the press is given up, so that the release makes none. A ruler is
            // made while its first end has a text; forgetting the function is not enough.
            m_workRuler.detach();
            m_workRuler.setX1(QString());
            m_workRuler.setY1(QString());
            return dragOrBand(hover);
        }
        if (!m_workRuler.x1().isEmpty()) {
            m_workRuler.setX2(text(m_current.world.x));
            m_workRuler.setY2(text(m_current.world.y));
            m_workRuler.recompute(g, nullptr);
            m_rulerPreview = true;
            return true;
        }
        return dragOrBand(hover);
    case TangentMode:
        if (hasSelection(g)) {
            m_workTangent.detach();
            return dragOrBand(hover);
        }
        if (m_workTangent.isDefined()) {
            // A secant dragged along a polar or parametric curve runs to the curve's point
            // nearest the pointer.
            const KwFunction5 *curve = parameterCurve(g, m_workTangent.f1());
            const double to = curve ? curve->nearestParameter(m_current.world) : std::nan("");
            m_workTangent.setDelta(std::isfinite(to) ? text(to - parseNumberText(m_workTangent.at()))
                                                     : text(m_current.world.x - m_workTangent.pointAt().x));
            m_workTangent.setStyle(1);
            m_workTangent.recompute(g, nullptr);
            m_tangentPreview = true;
            return true;
        }
        return dragOrBand(hover);
    case ArcLengthMode:
        if (hasSelection(g)) {
            m_workArcLength.detach();
            return dragOrBand(hover);
        }
        if (m_workArcLength.isDefined()) {
            const KwFunction5 *curve = parameterCurve(g, m_workArcLength.f1());
            const double to = curve ? curve->nearestParameter(m_current.world) : std::nan("");
            m_workArcLength.setDelta(std::isfinite(to) ? text(to) : text(snap(g, m_current.world, 5).x));
            m_workArcLength.recompute(g, nullptr);
            m_arcLengthPreview = true;
            return true;
        }
        return dragOrBand(hover);
    default:
        return hover;
    }
}

bool KwG5UiInterface::mouseRelease(QMouseEvent *event, KwGraphScene *g, KwUndoStack *stack, KwGraphAnnotation *tip)
{
    m_graph = g;
    m_undoStack = stack;
    if (!g || !event)
        return false;
    KwMousePoint release = pointerOf(event);
    release.world = g->plane().toWorld(QPointF(release.pos), false);
    const bool pressed = m_buttonDown;
    m_buttonDown = false;
    // A drag of an overlay is one step, whatever number of moves made it.
    endDrag(stack);
    if (KwGraphAnnotationList *list = annotationsOf(g))
        list->deselectAll();
    if (!pressed && !g->is3D()) {
        // No press began this gesture (none, or one on a graph not laid out).
        m_panning = false;
        m_selecting = false;
        return false;
    }
    const int m = m_mode ? *m_mode : 0;
    if (g->is3D()) {
        g->integrals().clearRectSelection();
        m_selecting = false;
        if (m == SelectMode) {
            selectCurrentOnRelease(g);
            return true;
        }
        if (m == IntegralMode) {
            if (tipDisplayed(tip) && tipPoint(tip).type == 38) {
                g->selectIntegralAt(m_press);
                selectCurrentOnRelease(g);
                m_integralPreview = false;
                return false;
            }
            selectCurrentOnRelease(g);
            return false;
        }
        if (m == NoMode)
            selectCurrentOnRelease(g);
        return false;
    }
    for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&g->derivatives()),
                                     static_cast<KwGraphOverlayList *>(&g->rulers()),
                                     static_cast<KwGraphOverlayList *>(&g->arcLengths()),
                                     static_cast<KwGraphOverlayList *>(&g->integrals()),
                                     static_cast<KwGraphOverlayList *>(&g->markedPoints()),
                                     static_cast<KwGraphOverlayList *>(&g->tables())})
        list->clearRectSelection();
    bool result = false;
    switch (m) {
    case SelectMode:
        if (selectCurrentOnRelease(g)) {
            result = true;
        } else if (m_panning) {
            commitPan(g, stack, release, m_press);
            m_panning = false;
            result = true;
        } else if (m_selecting) {
            selectInRubberBand(g);
        }
        break;
    case NoMode:
        selectCurrentOnRelease(g);
        break;
    case ZoomMode:
        if (selectCurrentOnRelease(g)) {
            result = false;
        } else if (m_panning) {
            commitPan(g, stack, release, m_press);
            m_panning = false;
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
        if (m_workTangent.isDefined()) {
            if (!createTangentLine(g, stack, m_workTangent))
                KwDialogs::instance()->beep();
            m_tangentPreview = false;
        } else {
            g->selectTangentAt(m_press);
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
    m_panning = false;
    m_selecting = false;
    return result;
}

bool KwG5UiInterface::completeIntegral(const KwGraphAnnotation *tip, const KwMousePoint &release)
{
    auto copyOptions = [this]() {
        const KwOptionIntegral &o = m_graph->options().integral();
        m_workIntegral.setBrush(o.brush());
        m_workIntegral.setPen(o.pen());
        m_workIntegral.setShowArea(o.showArea());
        m_workIntegral.setRenderType(o.renderType());
        m_workIntegral.setDivisions(o.divisions());
    };
    bool result = false;
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24})) {
            m_workIntegral.setHigh(text(p.position.x));
        } else if (p.type == 18) {
            m_graph->selectIntegralAt(m_press);
            selectCurrentOnRelease(m_graph);
        }
        if (m_workIntegral.isDefined()) {
            copyOptions();
            createIntegral(m_graph, m_undoStack, m_workIntegral);
            result = true;
        }
        m_integralPreview = false;
        return result;
    }
    if (m_workIntegral.isDefined()) {
        m_workIntegral.setHigh(text(snap(m_graph, release.world, 5).x));
        copyOptions();
        createIntegral(m_graph, m_undoStack, m_workIntegral);
        m_integralPreview = false;
        selectCurrentOnRelease(m_graph);
        return true;
    }
    m_integralPreview = false;
    selectCurrentOnRelease(m_graph);
    return false;
}

bool KwG5UiInterface::completeMarkedPoint(const KwGraphAnnotation *tip)
{
    if (tipDisplayed(tip)) {
        m_workMarkedPoint.setStartsSolution(false);
        const KwPointOfInterest p = tipPoint(tip);
        const bool ofCurve = p.fn >= 0 && p.fn < m_graph->functions().size()
                             && m_graph->functions()[p.fn].isParameterCurve() && kindIn(p.type, {9, 14});
        if ((kindIn(p.type, {1, 2, 4, 6, 7, 12, 24, 25, 30}) || ofCurve) && p.fn >= 0
            && p.fn < m_graph->functions().size()) {
            if (p.type == 30)
                m_workMarkedPoint.setStartsSolution(true);
            // On a polar or parametric curve a point of interest is the curve's point at
            // its parameter, which the marked point keeps when the curve changes.
            const KwFunction5 &on = m_graph->functions()[p.fn];
            const bool onCurve = on.isParameterCurve() && p.type != 24 && p.type != 25;
            m_workMarkedPoint.setPoiType(!onCurve ? p.type
                                                  : (on.functionKind() == KwFunctionKind::Parametric ? 25 : 24));
            m_workMarkedPoint.setF1(p.fn);
            m_workMarkedPoint.setParameter(p.parameter);
            m_workMarkedPoint.setFunction(&m_graph->functions()[p.fn]);
            m_press.world = snap(m_graph, m_press.world, 5);
            m_workMarkedPoint.setX(text(p.position.x));
            m_workMarkedPoint.setY(text(p.position.y));
            m_workMarkedPoint.setOptions(m_graph->options().markedPoint());
            if (!createMarkedPoint(m_graph, m_undoStack, m_workMarkedPoint))
                KwDialogs::instance()->beep();
        } else {
            selectCurrentOnRelease(m_graph);
        }
        return true;
    }
    m_graph->selectMarkedPointAt(m_press);
    if (!selectCurrentOnRelease(m_graph)) {
        m_workMarkedPoint.setF1(-1);
        m_workMarkedPoint.setPoiType(0);
        m_workMarkedPoint.setFunction(nullptr);
        m_press.world = snap(m_graph, m_press.world, 5);
        const KwVector screen = m_graph->plane().toScreen(m_press.world);
        if (std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x != emptyValue)
            m_press.pos = QPoint(int(std::round(screen.x)), int(std::round(screen.y)));
        m_workMarkedPoint.setX(text(m_press.world.x));
        m_workMarkedPoint.setY(text(m_press.world.y));
        m_workMarkedPoint.setOptions(m_graph->options().markedPoint());
        if (!createMarkedPoint(m_graph, m_undoStack, m_workMarkedPoint))
            KwDialogs::instance()->beep();
    }
    return true;
}

bool KwG5UiInterface::completeTable(const KwGraphAnnotation *tip)
{
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 12, 24, 25}) && p.fn >= 0 && p.fn < m_graph->functions().size()) {
            m_workTable.setF1(p.fn);
            m_press.world = snap(m_graph, m_press.world, 5);
            m_workTable.setSavedAnchorScreen(m_press.pos);
            m_workTable.setAnchorLogical(m_press.world);
            m_workTable.setOpt(m_graph->options().table());
            if (m_workTable.opt().setColorFromFunction())
                m_workTable.opt().setValueColor(m_graph->functions().at(p.fn).options().pen().color());
            m_workTable.recompute(m_graph, nullptr);
            if (!createTableOfValues(m_graph, m_undoStack, m_workTable))
                KwDialogs::instance()->beep();
            return true;
        }
        selectCurrentOnRelease(m_graph);
        return false;
    }
    m_graph->selectTableAt(m_press);
    selectCurrentOnRelease(m_graph);
    return true;
}

bool KwG5UiInterface::completeArcLength(const KwGraphAnnotation *tip)
{
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (startsOverlayAt(m_graph, p, {1, 2, 4, 6, 7, 8, 12, 24})) {
            // A drag along the curve ends on it, where the tip shows the point: the arc
            // length ends there and is made, as a ruler or an integral is; otherwise the
            // one shown while dragging would be gone at the next press.
            m_workArcLength.setDelta(argumentAt(m_graph, p, p.position.x));
            m_workArcLength.recompute(m_graph, nullptr);
            if (m_workArcLength.isDefined() && m_workArcLength.at() != m_workArcLength.delta()) {
                if (!createArcLength(m_graph, m_undoStack, m_workArcLength))
                    KwDialogs::instance()->beep();
                m_arcLengthPreview = false;
            }
        } else if (p.type == 34) {
            m_graph->selectArcLengthAt(m_press);
            selectCurrentOnRelease(m_graph);
        }
        return true;
    }
    if (m_workArcLength.isDefined() && m_workArcLength.at() != m_workArcLength.delta()) {
        if (!createArcLength(m_graph, m_undoStack, m_workArcLength))
            KwDialogs::instance()->beep();
    } else {
        selectCurrentOnRelease(m_graph);
    }
    m_arcLengthPreview = false;
    return true;
}

bool KwG5UiInterface::completeRuler(const KwGraphAnnotation *tip, const KwMousePoint &release)
{
    const int decimals = m_graph->options().ruler().decimalPlaces();
    auto endAtRelease = [&]() {
        const KwVector s = snap(m_graph, release.world, 5);
        m_workRuler.setX2(numberToText(s.x, decimals));
        m_workRuler.setY2(numberToText(s.y, decimals));
    };
    if (tipDisplayed(tip)) {
        const KwPointOfInterest p = tipPoint(tip);
        if (kindIn(p.type, {1, 2, 4, 6, 7, 8, 12, 24})) {
            m_workRuler.setX2(numberToText(p.position.x, decimals));
            m_workRuler.setY2(numberToText(p.position.y, decimals));
            m_workRuler.setPoiType2(p.type);
            m_workRuler.setF2(p.fn);
            m_workRuler.setPoiRef2(p.id);
            m_workRuler.setParameter2(p.parameter);
            m_workRuler.setSecondFunction(plottable(p.fn) ? &m_graph->functions()[p.fn] : nullptr);
        } else {
            endAtRelease();
        }
        if (m_workRuler.isDefined()) {
            m_workRuler.options().setPen(m_graph->options().ruler().pen());
            createRuler(m_graph, m_undoStack, m_workRuler);
        } else {
            selectCurrentOnRelease(m_graph);
        }
        m_rulerPreview = false;
        return true;
    }
    if (m_workRuler.isDefined() || !m_workRuler.x1().isEmpty()) {
        endAtRelease();
        if (m_workRuler.isDefined()) {
            m_workRuler.options().setPen(m_graph->options().ruler().pen());
            createRuler(m_graph, m_undoStack, m_workRuler);
            m_rulerPreview = false;
            return true;
        }
    }
    selectCurrentOnRelease(m_graph);
    m_rulerPreview = false;
    return true;
}
