#pragma once

#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwmousepoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/scene/kwgraphannotation.h"
#include "graph/scene/kwgraphannotationlist.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <functional>
#include <memory>

class KwGraphScene;
class KwOverlayEditSpan;
class KwUndoRec;
class KwUndoStack;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QWheelEvent;

// The interaction controller of a function graph: it turns the graph's key, wheel and
// mouse events into undoable edits (one undo step per command), keeps the gesture in
// progress (press, drag, rubber band, the working overlay being built) and carries the
// commands of the context menus. The handlers never paint: they answer whether the graph
// should repaint. A graph figure of a drawing passes its own graph with every event,
// after setting the graph's mode and the controller's viewScale.
//
// A graph with an annotation list of its own (KwGraphScene::annotations) has its
// annotations selected, dragged (the one edit without an undo step), edited, deleted and
// added here; a graph without one (a graph figure's) hands new annotations to the drawing
// through addAnnotation.
class KwG5UiInterface : public QObject
{
    Q_OBJECT

public:
    // Editing modes of the graph (its mode member).
    enum Mode {
        SelectMode = 0,
        IntegralMode = 1,
        NoMode = 2,
        ZoomMode = 3,
        TangentMode = 4,
        MarkedPointMode = 5,
        TableMode = 6,
        ArcLengthMode = 7,
        RulerMode = 8,
    };
    // What edits an overlay in its properties dialog: the graph, the overlay (of the
    // kind its list holds); true when accepted. None is installed while the overlay
    // dialogs are missing, and editing an overlay then changes nothing.
    using OverlayEditor = std::function<bool(KwGraphScene *, KwGraphOverlay *)>;
    static void setOverlayEditor(OverlayEditor editor);
    static OverlayEditor installedOverlayEditor();

    // Writes 0 through mode.
    KwG5UiInterface(int *mode, int *currentAnnotation);
    ~KwG5UiInterface() override;

    // --- Input (kwg5uiinterface.cpp, kwg5uiinterface_gestures.cpp)
    bool keyPress(KwGraphScene *graph, KwUndoStack *stack, QKeyEvent *event, KwGraphAnnotation *tip);
    // Always true.
    bool wheel(QWheelEvent *event, KwGraphScene *graph, KwUndoStack *stack);
    bool mousePress(QMouseEvent *event, KwGraphScene *graph, KwGraphAnnotation *tip);
    bool mouseMove(QMouseEvent *event, KwGraphScene *graph, KwUndoStack *stack, KwGraphAnnotation *tip);
    bool mouseRelease(QMouseEvent *event, KwGraphScene *graph, KwUndoStack *stack, KwGraphAnnotation *tip);
    // Right-button release (kwg5uiinterface_menus.cpp); always true.
    bool contextMenu(QMouseEvent *event, KwGraphScene *graph, KwUndoStack *stack, KwGraphAnnotation *tip);
    void selectAll(KwGraphScene *graph);
    // Binds the controller to graph and stack and opens the function editor; true.
    bool editGraph(KwGraphScene *graph, KwUndoStack *stack);
    // The working overlays being built and the rubber band; true when any drew.
    bool drawWorkingOverlays(QPainter *painter, const KwGraphScene *graph) const;

    // --- View and selection (kwg5uiinterface_view.cpp)
    void zoomIn(KwGraphScene *graph, KwUndoStack *stack, bool step);
    void zoomOut(KwGraphScene *graph, KwUndoStack *stack, bool step);
    void setAxisRanges(KwGraphScene *graph, KwUndoStack *stack, double xMin, double xMax,
                       double yMin, double yMax);
    void commitPan(KwGraphScene *graph, KwUndoStack *stack, KwMousePoint release, KwMousePoint pressed);
    // One move of a drag of the grabbed item. An overlay's drag is one undo step: the
    // overlay as the first move found it is kept and recorded on stack when the drag
    // ends (endDrag, on the release), not at each move.
    bool commitDrag(KwGraphScene *graph, KwUndoStack *stack);
    // Records the drag in progress, if it moved its overlay, as one step on stack.
    bool endDrag(KwUndoStack *stack);
    void nudgeSelection(KwGraphScene *graph, KwUndoStack *stack, double dx, double dy, double dz,
                        bool &pan);
    bool hasSelection(KwGraphScene *graph) const;
    bool selectCurrentOnPress(KwGraphScene *graph);
    bool selectCurrentOnRelease(KwGraphScene *graph);
    bool selectInRubberBand(KwGraphScene *graph);
    int selectedItemCount(const KwGraphScene *graph) const;
    bool hasSingleSelectedItem(const KwGraphScene *graph) const;
    // Whether a world point lies within a quarter of the major grid step of an axis.
    static bool isNearAxis(const KwGraphScene *graph, const KwVector &world);

    // --- Menus (kwg5uiinterface_menus.cpp). The build operations make the menu (the
    // caller owns it) and set contextFunction and pendingAnnotation; show runs it.
    QMenu *buildItemMenu(const KwPlainGraphAnnotation &item, bool basic);
    QMenu *buildTableMenu();
    void showBasicItemMenu(const KwPlainGraphAnnotation &item, const QPoint &position);
    void showItemMenu(const KwPlainGraphAnnotation &item, const QPoint &position);

    // --- Commands (kwg5uiinterface_commands.cpp): one undo step each.
    bool createArcLength(KwGraphScene *graph, KwUndoStack *stack, KwArcLength &overlay);
    bool createTangentLine(KwGraphScene *graph, KwUndoStack *stack, KwTangentLine &overlay);
    bool createIntegral(KwGraphScene *graph, KwUndoStack *stack, KwIntegralFunction &overlay);
    bool createMarkedPoint(KwGraphScene *graph, KwUndoStack *stack, KwMarkedPoint &overlay);
    bool createRuler(KwGraphScene *graph, KwUndoStack *stack, KwGraphRuler &overlay);
    bool createTableOfValues(KwGraphScene *graph, KwUndoStack *stack, KwTableOfValues &overlay);
    bool editIntegral();
    bool editArcLength();
    bool editTangentLine();
    bool editMarkedPoint();
    bool editRuler();
    bool deleteSelection(KwGraphScene *graph, KwUndoStack *stack);
    // The properties dialog on the current annotation, one undo step (also when
    // cancelled); nothing without an annotation list or a current annotation.
    void editAnnotation(KwUndoStack *stack);

    // Adds a graph record to the open group; the first record of a group is preceded by
    // one that marks the graph changed whenever the step is undone or redone.
    static void addGraphRecord(KwUndoStack *stack, KwGraphScene *graph, KwUndoRec *record);

    // A shown tip's box stands this many widget units right of and below its item's
    // point, beside the pointer (a new annotation's own corner lies far off the item).
    static constexpr int tipBoxOffset = 16;

    // The graph and the stack the commands of the menus and dialogs act on: those of the
    // last event handled, or of a bind.
    void bind(KwGraphScene *graph, KwUndoStack *stack);
    KwGraphScene *graph() const { return m_graph; }
    KwUndoStack *undoStack() const { return m_undoStack; }
    // The graph belongs to a graph figure of a drawing.
    bool isInFigure() const { return m_inFigure; }
    void setInFigure(bool inFigure) { m_inFigure = inFigure; }
    // The pointer is divided by the view scale (a window's zoom; a figure hands drawing
    // units, 1).
    double viewScale() const { return m_viewScale; }
    void setViewScale(double scale) { m_viewScale = scale; }
    // Screen pixels per unit of the positions a page hands in (a graph figure's page
    // zoom), beside the view scale: a curve is picked within the same few pixels of the
    // screen at any zoom.
    void setPageZoom(double zoom) { m_pageZoom = zoom > 0 ? zoom : 1.0; }
    // How far from a curve's drawn ink, in the controller's positions, a press picks it.
    double pickReach() const;
    // The function and the points the last right button named, for the item menu's
    // commands, and the annotation its "Add Annotation" adds.
    int contextFunction() const { return m_contextFunction; }
    void setContextFunction(int function) { m_contextFunction = function; }
    QPoint contextPoint() const { return m_contextPoint; }
    KwVector contextWorldPoint() const { return m_contextWorldPoint; }
    void setContextPoint(const QPoint &point, const KwVector &world);
    const KwPlainGraphAnnotation &pendingAnnotation() const { return m_pendingAnnotation; }
    void setPendingAnnotation(const KwPlainGraphAnnotation &annotation) { m_pendingAnnotation = annotation; }
    // The gesture in progress: the left button held, a rubber band drawn, a pan.
    bool isButtonDown() const { return m_buttonDown; }
    bool isSelecting() const { return m_selecting; }
    bool isPanning() const { return m_panning; }
    // The press leaves the drag to the page (a graph figure moved by it): no rubber band
    // and no pan follow it.
    void leaveDragToPage();
    // An overlay being built with its tool is shown (an integral, a ruler, an arc length
    // or a tangent).
    bool isBuildingOverlay() const
    {
        return m_arcLengthPreview || m_rulerPreview || m_integralPreview || m_tangentPreview;
    }
    // The rubber band, if one is drawn, is dropped without selecting.
    void stopRubberBand() { m_selecting = false; }

signals:
    void movingFocus();
    void addAnnotation(KwPlainGraphAnnotation annotation);
    void editedFunctions();
    void forceUpdate();

public slots:
    void _edit();
    void _addAnnotation();
    void _xRotateIntegral();
    void _yRotateIntegral();
    void _stopRotateIntegral();
    void _addBlankAnnotation();
    void _editFunctions(const QString &text);
    void _editFunctions();
    void _editTable();
    void _copyTableToClipboard();
    void _flipTableOrientation();
    void _unallocatedslot();
    void Flip1stDerivative();
    void Flip2ndDerivative();
    void FlipPlotAsPoints();
    void FlipShowParameterDirection();
    void FlipHAsym();
    void FlipVAsym();
    void FlipShowDomain();
    void FlipDrawArrows();
    void setExtraLargeSlopeLines();
    void setLargeSlopeLines();
    void setNormalSlopeLines();
    void setSmallSlopeLines();

private:
    KwMousePoint pointerOf(QMouseEvent *event) const;
    bool plottable(int function) const;
    bool tipDisplayed(const KwGraphAnnotation *tip) const;
    void startRubberBand();
    // A press where the tip is shown takes what the tip names: of the overlays the press
    // hit, only the one the tip names stays selected, and a table (which lies over the
    // plot) or an integral whose bound edge the press is on (a press on a bound edits
    // that integral).
    void keepWhatTheTipNames(KwGraphScene *graph, const KwGraphAnnotation *tip, const KwMousePoint &pointer);
    bool dragOrBand(bool hover);
    void startIntegral(const KwGraphAnnotation *tip);
    void startTangent(const KwGraphAnnotation *tip);
    void startArcLength(const KwGraphAnnotation *tip);
    void startRuler(const KwGraphAnnotation *tip);
    bool completeIntegral(const KwGraphAnnotation *tip, const KwMousePoint &release);
    bool completeMarkedPoint(const KwGraphAnnotation *tip);
    bool completeTable(const KwGraphAnnotation *tip);
    bool completeArcLength(const KwGraphAnnotation *tip);
    bool completeRuler(const KwGraphAnnotation *tip, const KwMousePoint &release);
    template <typename T, typename List>
    bool createOverlay(KwGraphScene *graph, KwUndoStack *stack, T &overlay, List &list,
                       int (KwGraphScene::*add)(T *));
    // One move of a drag of the overlay at index of T's list, from the press to to.
    template <typename T>
    void dragOverlay(KwGraphScene *graph, int index, const KwMousePoint &from, const KwMousePoint &to);
    static bool runOverlayEditor(KwGraphScene *graph, KwGraphOverlay *overlay);
    template <typename T>
    bool editInPlace(KwGraphOverlayList &list, int index);
    void rotateIntegral(int rotate);
    void setSlopeRatio(double ratio);
    void flip(int toggle);
    void addAnnotationFrom(const KwPlainGraphAnnotation &annotation);
    // The graph's annotation list, or null.
    static KwGraphAnnotationList *annotationsOf(const KwGraphScene *graph);
    // The current annotation becomes the list's annotation under pos (-1 for none).
    void hitAnnotation(KwGraphScene *graph, const QPoint &pos);
    bool hasCurrentAnnotation(const KwGraphScene *graph) const;
    double parameterStepOfSelection() const;

    KwGraphScene *m_graph = nullptr;
    KwUndoStack *m_undoStack = nullptr;
    bool m_inFigure = false;
    int m_contextFunction = -1;
    int *m_mode = nullptr;
    int *m_currentAnnotation = nullptr;
    KwPlainGraphAnnotation m_pendingAnnotation;
    KwVector m_contextWorldPoint;
    QPoint m_contextPoint;
    QPoint m_lastGlobalPos;
    bool m_pointerMoved = false;
    bool m_buttonDown = false;
    bool m_pressSelected = false;
    double m_viewScale = 1.0;
    double m_pageZoom = 1.0;
    bool m_panning = false;
    KwMousePoint m_press;
    KwMousePoint m_current;
    // The overlays being built while the button is held, and whether each is drawn.
    KwIntegralFunction m_workIntegral;
    KwTangentLine m_workTangent;
    KwMarkedPoint m_workMarkedPoint;
    KwTableOfValues m_workTable;
    KwGraphRuler m_workRuler;
    KwArcLength m_workArcLength;
    bool m_arcLengthPreview = false;
    bool m_rulerPreview = false;
    bool m_integralPreview = false;
    bool m_tangentPreview = false;
    QRect m_selectionRect;
    bool m_selecting = false;
    int m_pressOffsetX = 0;
    int m_pressOffsetY = 0;
    // The overlay being dragged, as it stood before the drag's first move.
    std::unique_ptr<KwOverlayEditSpan> m_drag;
};
