#pragma once

#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwmousepoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/widget/kwgraphannotation.h"
#include "graph/widget/kwgraphannotationlist.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <functional>
#include <memory>

class KwGraphWidget;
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
// A graph with an annotation list of its own (KwGraphWidget::annotations) has its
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
    using OverlayEditor = std::function<bool(KwGraphWidget *, KwGraphOverlay *)>;
    static void setOverlayEditor(OverlayEditor editor);
    static OverlayEditor installedOverlayEditor();

    // Writes 0 through mode.
    KwG5UiInterface(int *mode, int *currentAnnotation);
    ~KwG5UiInterface() override;

    // --- Input (kwg5uiinterface.cpp, kwg5uiinterface_gestures.cpp)
    bool keyPress(KwGraphWidget *graph, KwUndoStack *stack, QKeyEvent *event, KwGraphAnnotation *tip);
    // Always true.
    bool wheel(QWheelEvent *event, KwGraphWidget *graph, KwUndoStack *stack);
    bool mousePress(QMouseEvent *event, KwGraphWidget *graph, KwGraphAnnotation *tip);
    bool mouseMove(QMouseEvent *event, KwGraphWidget *graph, KwUndoStack *stack, KwGraphAnnotation *tip);
    bool mouseRelease(QMouseEvent *event, KwGraphWidget *graph, KwUndoStack *stack, KwGraphAnnotation *tip);
    // Right-button release (kwg5uiinterface_menus.cpp); always true.
    bool contextMenu(QMouseEvent *event, KwGraphWidget *graph, KwUndoStack *stack, KwGraphAnnotation *tip);
    void selectAll(KwGraphWidget *graph);
    // Binds the controller to graph and stack and opens the function editor; true.
    bool editGraph(KwGraphWidget *graph, KwUndoStack *stack);
    // The working overlays being built and the rubber band; true when any drew.
    bool drawWorkingOverlays(QPainter *painter, const KwGraphWidget *graph) const;

    // --- View and selection (kwg5uiinterface_view.cpp)
    void zoomIn(KwGraphWidget *graph, KwUndoStack *stack, bool step);
    void zoomOut(KwGraphWidget *graph, KwUndoStack *stack, bool step);
    void setAxisRanges(KwGraphWidget *graph, KwUndoStack *stack, double xMin, double xMax,
                       double yMin, double yMax);
    void commitPan(KwGraphWidget *graph, KwUndoStack *stack, KwMousePoint release, KwMousePoint pressed);
    // One move of a drag of the grabbed item. An overlay's drag is one undo step: the
    // overlay as the first move found it is kept and recorded on stack when the drag
    // ends (endDrag, on the release), not at each move.
    bool commitDrag(KwGraphWidget *graph, KwUndoStack *stack);
    // Records the drag in progress, if it moved its overlay, as one step on stack.
    bool endDrag(KwUndoStack *stack);
    void nudgeSelection(KwGraphWidget *graph, KwUndoStack *stack, double dx, double dy, double dz,
                        bool &pan);
    bool hasSelection(KwGraphWidget *graph) const;
    bool selectCurrentOnPress(KwGraphWidget *graph);
    bool selectCurrentOnRelease(KwGraphWidget *graph);
    bool selectInRubberBand(KwGraphWidget *graph);
    int selectedItemCount(const KwGraphWidget *graph) const;
    bool hasSingleSelectedItem(const KwGraphWidget *graph) const;
    // Whether a world point lies within a quarter of the major grid step of an axis.
    static bool isNearAxis(const KwGraphWidget *graph, const KwVector &world);

    // --- Menus (kwg5uiinterface_menus.cpp). The build operations make the menu (the
    // caller owns it) and set contextFunction and pendingAnnotation; show runs it.
    QMenu *buildItemMenu(const KwPlainGraphAnnotation &item, bool basic);
    QMenu *buildTableMenu();
    void showBasicItemMenu(const KwPlainGraphAnnotation &item, const QPoint &position);
    void showItemMenu(const KwPlainGraphAnnotation &item, const QPoint &position);

    // --- Commands (kwg5uiinterface_commands.cpp): one undo step each.
    bool createArcLength(KwGraphWidget *graph, KwUndoStack *stack, KwArcLength &overlay);
    bool createTangentLine(KwGraphWidget *graph, KwUndoStack *stack, KwTangentLine &overlay);
    bool createIntegral(KwGraphWidget *graph, KwUndoStack *stack, KwIntegralFunction &overlay);
    bool createMarkedPoint(KwGraphWidget *graph, KwUndoStack *stack, KwMarkedPoint &overlay);
    bool createRuler(KwGraphWidget *graph, KwUndoStack *stack, KwGraphRuler &overlay);
    bool createTableOfValues(KwGraphWidget *graph, KwUndoStack *stack, KwTableOfValues &overlay);
    bool editIntegral();
    bool editArcLength();
    bool editTangentLine();
    bool editMarkedPoint();
    bool editRuler();
    bool deleteSelection(KwGraphWidget *graph, KwUndoStack *stack);
    // The properties dialog on the current annotation, one undo step (also when
    // cancelled); nothing without an annotation list or a current annotation.
    void editAnnotation(KwUndoStack *stack);

    // Adds a graph record to the open group; the first record of a group is preceded by
    // one that marks the graph changed whenever the step is undone or redone.
    static void addGraphRecord(KwUndoStack *stack, KwGraphWidget *graph, KwUndoRec *record);

    // A shown tip's box stands this many widget units right of and below its item's
    // point, beside the pointer (a new annotation's own corner lies far off the item).
    static constexpr int tipBoxOffset = 16;

    KwGraphWidget *graph = nullptr;
    KwUndoStack *undoStack = nullptr;
    bool inFigure = false;
    int contextFunction = -1;
    int *mode = nullptr;
    int *currentAnnotation = nullptr;
    KwPlainGraphAnnotation pendingAnnotation;
    KwVector contextWorldPoint;
    QPoint contextPoint;
    QPoint lastGlobalPos;
    bool pointerMoved = false;
    bool buttonDown = false;
    bool pressSelected = false;
    double viewScale = 1.0;
    bool panning = false;
    KwMousePoint press;
    KwMousePoint current;
    KwIntegralFunction workIntegral;
    KwTangentLine workTangent;
    KwMarkedPoint workMarkedPoint;
    KwTableOfValues workTable;
    KwGraphRuler workRuler;
    KwArcLength workArcLength;
    bool arcLengthPreview = false;
    bool rulerPreview = false;
    bool integralPreview = false;
    bool tangentPreview = false;
    QRect selectionRect;
    bool selecting = false;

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
    bool createOverlay(KwGraphWidget *graph, KwUndoStack *stack, T &overlay, List &list,
                       int (KwGraphWidget::*add)(T *));
    // One move of a drag of the overlay at index of T's list, from the press to to.
    template <typename T>
    void dragOverlay(KwGraphWidget *graph, int index, const KwMousePoint &from, const KwMousePoint &to);
    static bool runOverlayEditor(KwGraphWidget *graph, KwGraphOverlay *overlay);
    template <typename T>
    bool editInPlace(KwGraphOverlayList &list, int index);
    void rotateIntegral(int rotate);
    void setSlopeRatio(double ratio);
    void flip(int toggle);
    void addAnnotationFrom(const KwPlainGraphAnnotation &annotation);
    // The graph's annotation list, or null.
    static KwGraphAnnotationList *annotationsOf(const KwGraphWidget *graph);
    // The current annotation becomes the list's annotation under pos (-1 for none).
    void hitAnnotation(KwGraphWidget *graph, const QPoint &pos);
    bool hasCurrentAnnotation(const KwGraphWidget *graph) const;
    double parameterStepOfSelection() const;

    int m_pressOffsetX = 0;
    int m_pressOffsetY = 0;
    // The overlay being dragged, as it stood before the drag's first move.
    std::unique_ptr<KwOverlayEditSpan> m_drag;
};
