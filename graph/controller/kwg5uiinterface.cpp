// The controller's life, its key and wheel handlers, select-all, the function editor's
// entry and the drawing of the overlays being built.
#include "graph/controller/kwg5uiinterface.h"

#include "graph/kwgraphlog.h"
#include "graph/model/kwgraph.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/geometry/kwvector3d.h"
#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <QtCore/QPointer>

#include <cmath>

namespace {

// One key turn of the 3-D view: 5 degrees.
constexpr double keyTurn = 0.08726646;

// The one editor shared by all controllers, empty until setOverlayEditor fills it. It is returned
// by reference, so the setter can assign to it.
KwG5UiInterface::OverlayEditor &overlayEditor()
{
    static KwG5UiInterface::OverlayEditor editor;
    return editor;
}

// Marks the graph changed whenever its step is undone or redone, so the next paint
// recomputes what the other records of the step restored.
class KwUndoGraphChanged : public KwUndoRec
{
public:
    // Does not own the scene, and a null one is accepted.
    explicit KwUndoGraphChanged(KwGraphScene *graph) : m_graph(graph) {}
    void undo() override { touch(); }
    void redo() override { touch(); }

private:
    // Only marks the scene and asks for an update, so nothing is recomputed here.
    void touch()
    {
        if (m_graph) {
            m_graph->SetAllChange();
            m_graph->updateAll();
        }
    }
    // An undo record can outlive the scene it was made for; the pointer then turns null and touch
    // does nothing.
    QPointer<KwGraphScene> m_graph;
};

} // namespace

// Replaces the editor for every controller, since there is just one. An empty function takes it
// out again.
void KwG5UiInterface::setOverlayEditor(OverlayEditor editor)
{
    overlayEditor() = std::move(editor);
}

// Hands out a copy, which stays usable after another editor is installed.
KwG5UiInterface::OverlayEditor KwG5UiInterface::installedOverlayEditor()
{
    return overlayEditor();
}

// False without an editor, a target or an overlay; otherwise the editor's own answer.
bool KwG5UiInterface::runOverlayEditor(KwGraphScene *target, KwGraphOverlay *overlay)
{
    const OverlayEditor &editor = overlayEditor();
    return editor && target && overlay && editor(target, overlay);
}

// The addresses belong to the caller and have to stay valid as long as the controller uses them. A
// null mode address is allowed; otherwise the mode starts at 0.
KwG5UiInterface::KwG5UiInterface(int *modeAddress, int *currentAnnotationAddress)
    : m_mode(modeAddress), m_currentAnnotation(currentAnnotationAddress), m_drag(std::make_unique<KwOverlayEditSpan>())
{
    if (m_mode)
        *m_mode = 0;
}

// Neither pointer is owned. keyPress and editGraph set the same pair again from their arguments.
void KwG5UiInterface::bind(KwGraphScene *graph, KwUndoStack *stack)
{
    m_graph = graph;
    m_undoStack = stack;
}

void KwG5UiInterface::setContextPoint(const QPoint &point, const KwVector &world)
{
    m_contextPoint = point;
    m_contextWorldPoint = world;
}

// With m_selecting off, drawWorkingOverlays also stops drawing the selection rectangle.
void KwG5UiInterface::leaveDragToPage()
{
    m_selecting = false;
    m_panning = false;
}

KwG5UiInterface::~KwG5UiInterface()
{
    qCDebug(kwGraphLog) << "~KwG5UiInterface()";
}

// Takes over the record in every case: it goes onto the stack or is deleted here. The caller must
// not delete it, nor use it afterwards unless it knows that it was added.
void KwG5UiInterface::addGraphRecord(KwUndoStack *stack, KwGraphScene *target, KwUndoRec *record)
{
    if (!record)
        return;
    if (!stack) {
        delete record;
        return;
    }
    // Only the first record of a group gets a marker before it, so a group of three records holds
    // four with the marker. A record added outside a group gets none.
    if (stack->inGroup() && stack->recordsInGroup() == 0) {
        auto *marker = new KwUndoGraphChanged(target);
        if (!stack->addRecord(marker))
            delete marker;
    }
    // A refused record stays with this function, which has to delete it.
    if (!stack->addRecord(record))
        delete record;
}

// Returns true when the key counts as used. In 3-D the keys turn or zoom the view, in 2-D they
// move the selection or the axes; deletion works in both. A null graph or event gives false.
bool KwG5UiInterface::keyPress(KwGraphScene *g, KwUndoStack *stack, QKeyEvent *event, KwGraphAnnotation *tip)
{
    // Set before anything else, because helpers such as parameterStepOfSelection read the member
    // instead of an argument.
    m_graph = g;
    m_undoStack = stack;
    if (!g || !event)
        return false;
    const KwOptionPlane5 &plane = g->options().plane();
    double xMax = textToNumber(plane.xOpt().max(), false);
    double yMax = textToNumber(plane.yOpt().max(), false);
    double xMin = textToNumber(plane.xOpt().min(), false);
    double yMin = textToNumber(plane.yOpt().min(), false);
    // One arrow press moves the axes by an eighth of their length. For x from -10 to 10 that is
    // 2.5, so Right gives -7.5 to 12.5.
    const double stepX = (xMax - xMin) * 0.125;
    const double stepY = (yMax - yMin) * 0.125;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    auto clearTip = [tip]() {
        if (tip)
            tip->clear(true);
    };
    const int key = event->key();

    if (g->is3D()) {
        // X, Y and Z turn by minus 5 degrees, and with Shift by plus 5.
        const double turn = shift ? keyTurn : -keyTurn;
        bool result = true;
        bool turned = false;
        // These are copies. Both get the same turn, which keeps the angle between them, and they
        // reach the model only in setSpaceCamera below.
        KwVector3D planeX = g->options().space().vPlaneX();
        KwVector3D planeY = g->options().space().vPlaneY();
        switch (key) {
        case Qt::Key_X:
            planeX.rotateX(turn);
            planeY.rotateX(turn);
            turned = true;
            break;
        case Qt::Key_Y:
            planeX.rotateY(turn);
            planeY.rotateY(turn);
            turned = true;
            break;
        case Qt::Key_Z:
            planeX.rotateZ(turn);
            planeY.rotateZ(turn);
            turned = true;
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // A deletion that reports false still passes through the camera update below, but the
            // event is then not accepted.
            result = deleteSelection(g, stack);
            clearTip();
            break;
        case Qt::Key_Home:
            if (shift)
                g->setSpaceHomeOrientationzLeft();
            else
                g->setSpaceHomeOrientationzUp();
            break;
        case Qt::Key_PageUp:
            zoomOut(g, stack, true);
            clearTip();
            break;
        case Qt::Key_PageDown:
            zoomIn(g, stack, true);
            clearTip();
            break;
        default:
            break;
        }
        // The other keys changed the camera themselves (Home) or not at all; the normal
        // follows the camera either way.
        if (!turned) {
            planeX = g->options().space().vPlaneX();
            planeY = g->options().space().vPlaneY();
        }
        const KwVector3D &X = planeX;
        const KwVector3D &Y = planeY;
        // The third vector is the cross product Y x X, in that order. With X = (1, 0, 0) and Y =
        // (0, 1, 0) it is (0, 0, -1); swapping the two would flip its sign.
        g->model().setSpaceCamera(planeX, planeY,
                                  KwVector3D(Y.y * X.z - Y.z * X.y, Y.z * X.x - Y.x * X.z, Y.x * X.y - Y.y * X.x));
        g->SetAllChange();
        if (!result)
            return false;
        // Keys without a case of their own also end here and count as used.
        event->accept();
        return true;
    }

    bool pan = false;
    const KwVector grid = g->plane().gridStep(10);
    // A grid step that is empty or not finite becomes 0, so a nudge cannot put such a number into
    // a position.
    const double gx = std::isfinite(grid.x) && grid.x != emptyValue ? grid.x : 0.0;
    const double gy = std::isfinite(grid.y) && grid.y != emptyValue ? grid.y : 0.0;
    const double p = parameterStepOfSelection();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool selection = hasSelection(g);
        const double sign = (key == Qt::Key_Left || key == Qt::Key_Down) ? -1.0 : 1.0;
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        if (selection) {
            // The nudge goes along one axis and passes 0 for the other. Left gives -gx, 0 and -p;
            // Up gives 0, gy and p.
            nudgeSelection(g, stack, horizontal ? sign * gx : 0.0, horizontal ? 0.0 : sign * gy,
                           sign * p, pan);
        } else if (horizontal) {
            // Both ends move by the same amount, so the length of the axis and with it the scale
            // stay the same.
            xMin += sign * stepX;
            xMax += sign * stepX;
            pan = true;
        } else {
            yMin += sign * stepY;
            yMax += sign * stepY;
            pan = true;
        }
        g->SetAllChange();
        clearTip();
        if (pan)
            setAxisRanges(g, stack, xMin, xMax, yMin, yMax);
        event->accept();
        return true;
    }
    case Qt::Key_Home:
        g->SetAllChange();
        clearTip();
        // Centres both axes on 0 and keeps their lengths, since eight steps make up the full
        // range. An x axis from 2 to 10 has a step of 1 and becomes -4 to 4.
        setAxisRanges(g, stack, -4 * stepX, 4 * stepX, -4 * stepY, 4 * stepY);
        event->accept();
        return true;
    case Qt::Key_PageUp:
        zoomOut(g, stack, true);
        clearTip();
        event->accept();
        return true;
    case Qt::Key_PageDown:
        zoomIn(g, stack, true);
        clearTip();
        event->accept();
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        const bool result = deleteSelection(g, stack);
        clearTip();
        // An ignored key event goes on to the parent widget, so Delete stays available to it when
        // nothing was deleted here.
        if (result)
            event->accept();
        else
            event->ignore();
        return result;
    }
    default:
        // Other keys are accepted although nothing is done with them, so they do not travel on to
        // the parent widget.
        event->accept();
        return true;
    }
}

// Gives 0 when no graph is bound, no marked point is selected (a negative index) or the point
// cannot be found. The arrow keys then pass no parameter step to the nudge.
double KwG5UiInterface::parameterStepOfSelection() const
{
    // The step along the marked point's own function record.
    if (!m_graph || m_graph->view().selectedMarkedPoint() < 0)
        return 0.0;
    const KwMarkedPoint *point = m_graph->markedPoints().markedPoint(m_graph->view().selectedMarkedPoint());
    if (!point)
        return 0.0;
    return m_graph->parameterStep(point->f1());
}

bool KwG5UiInterface::wheel(QWheelEvent *event, KwGraphScene *g, KwUndoStack *stack)
{
    if (!event || !g)
        return true;
    // Only the sign of the vertical delta counts, not its size, so each wheel event makes one zoom
    // call.
    if (event->angleDelta().y() <= 0)
        zoomIn(g, stack, true);
    else
        zoomOut(g, stack, true);
    return true;
}

void KwG5UiInterface::selectAll(KwGraphScene *g)
{
    if (!g)
        return;
    // The annotation list can be missing, so it is tested; the other collections are reached
    // through the scene itself.
    if (KwGraphAnnotationList *list = annotationsOf(g))
        list->selectAll();
    g->markedPoints().selectAll();
    g->derivatives().selectAll();
    g->integrals().selectAll();
    g->tables().selectAll();
}

// Graph and stack are stored first, because _editFunctions is given neither. The result is true
// whatever happens in the editor.
bool KwG5UiInterface::editGraph(KwGraphScene *g, KwUndoStack *stack)
{
    m_graph = g;
    m_undoStack = stack;
    _editFunctions(QString());
    return true;
}

// Returns whether anything was drawn. Each overlay being built has its own preview flag, so
// several can show at once; the selection rectangle is drawn last and lies over them.
bool KwG5UiInterface::drawWorkingOverlays(QPainter *painter, const KwGraphScene *g) const
{
    if (!painter || !g)
        return false;
    bool drew = false;
    auto drawOne = [&](const KwGraphOverlay &overlay, bool on) {
        if (!on)
            return;
        overlay.draw(painter, &g->model().plane(), g->constantSet(), 1.0, true, false);
        drew = true;
    };
    drawOne(m_workIntegral, m_integralPreview);
    drawOne(m_workRuler, m_rulerPreview);
    drawOne(m_workArcLength, m_arcLengthPreview);
    drawOne(m_workTangent, m_tangentPreview);
    if (m_selecting) {
        // Saving and restoring keeps this pen and brush from affecting what the caller paints
        // next.
        painter->save();
        QPen pen(QColor(0, 128, 0, 128));
        // A cosmetic pen keeps its width on screen however the painter is scaled.
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(QBrush(QColor(100, 255, 100, 50)));
        // A drag up or to the left gives a negative width or height. From (50, 40) to (20, 10)
        // both are negative, and normalized() swaps the corners so that the rectangle starts at
        // the upper left.
        painter->drawRect(m_selectionRect.normalized());
        painter->restore();
        drew = true;
    }
    return drew;
}
