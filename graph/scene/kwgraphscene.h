#pragma once

#include "graph/constantwidgets/kwconstantgraph.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwgraphmark.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/model/kwgraph.h"
#include "graph/overlays/kwmousepoint.h"
#include "graph/scene/kwgraphannotation.h"
#include "graph/scene/kwgraphannotationlist.h"
#include "graph/view/kwgraphview.h"

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QTimer>
#include <QtCore/QVector>
#include <QtGui/QFont>

#include <functional>
#include <memory>
#include <vector>

class KwConstantSet;
class KwG5UiInterface;
class KwGraphAnnotation;
class KwUndoStack;
class QImage;
class QPainter;
class QWidget;

// What a scene asks of the window that shows it (the graph widget). A scene without one,
// a graph figure's or a copy of the moment, records on no stack of its own, has no page
// of its own, measures at the primary screen's resolution and opens its dialogs over the
// active window.
class KwGraphSceneHost
{
public:
    virtual ~KwGraphSceneHost() = default;
    // The stack the window's own edits are recorded on; null for none.
    virtual KwUndoStack *sceneUndoStack() const = 0;
    // The page in page units: where a scene never laid out is laid out first.
    virtual QRect scenePage() = 0;
    // The resolution (dots per inch) of the screen the window is shown on.
    virtual int sceneDpi() const = 0;
    // Where the overlay dialogs open; null for the active window.
    virtual QWidget *sceneDialogParent() const = 0;
};

// A function graph as it is shown: the model (KwGraph, the scene's own or its owner's)
// with what a layout, a compute and the pointer make of it: the layout for a device,
// the prepared and sampled records, the crossings, regions and joins, the hit regions,
// the selection (the view, KwGraphView), the interaction controller, the tip and the
// annotation list. A graph figure owns one inside its frame; the graph widget owns one
// and shows it in its window. Nothing here is a widget: a scene asks for repaints and
// the modified mark through its signals, and for what a window has through its host.
//
// Every change through the model's setters is prepared and sampled when it is made
// (modelChanged), laid out again in the last layout's rectangle when it asks for a new
// layout, so that a paint only draws. Parts changed in place (a selection, a 3-D turn, a
// test's fixture) count once a change flag is set (SetAllChange). The constant set is
// owned only when the scene made it.
class KwGraphScene : public QObject, public KwConstantGraph
{
    Q_OBJECT

public:
    // Change flags: all four are set together by SetAllChange; the layout sets the
    // third; preparation recomputes while any is set and clears them.
    enum { ChangeFlagCount = 4 };
    static constexpr int maxFunctions = KwOptionGraph4::FunctionCount;
    static constexpr int maxIntersections = 200;

    // constants: the set the functions read (null: the scene makes and owns one);
    // withAnnotations gives the graph an annotation list of its own (none while no
    // annotation factory is installed).
    explicit KwGraphScene(KwConstantSet *constants = nullptr, bool withAnnotations = false,
                          QObject *parent = nullptr);
    // A scene showing model, which stays its owner's and must outlive the scene (a graph
    // figure's style record holds it); the arguments as above.
    explicit KwGraphScene(KwGraph &model, KwConstantSet *constants = nullptr, bool withAnnotations = false,
                          QObject *parent = nullptr);
    ~KwGraphScene() override;

    // The window that shows the scene (not owned; null for none), asked at each use.
    void setHost(KwGraphSceneHost *host) { m_host = host; }
    KwGraphSceneHost *host() const { return m_host; }
    // Where the edits of the window are recorded: the host's stack, or none.
    KwUndoStack *undoStack() const;

    // The content of another scene: its model's (KwGraph::assign), the view state
    // (assignViewState) and, when both have one, the annotations. The space, the
    // constants and their ownership stay.
    KwGraphScene &assign(const KwGraphScene &other);
    // What the other scene's last layout and compute left and its selection: marks, hit
    // regions, change flags, crossings, regions and the selected overlays; the texts are
    // prepared again. For a copy of the other's model, as a graph figure's copy makes.
    void assignViewState(const KwGraphScene &other);

    // The model; its setters are the way in for pages and dialogs, and a change is
    // prepared and sampled when it is made (modelChanged), not at the next paint.
    KwGraph &model() { return *m_model; }
    const KwGraph &model() const { return *m_model; }
    // What the scene shows of the model: layout, marks, crossings, regions, selection.
    KwGraphView &view() { return m_view; }
    const KwGraphView &view() const { return m_view; }

    // The model's parts as the scene lays them out, samples and draws them (the compute
    // step writes the records' samples). A change made here in place is no undo step and
    // counts once a change flag is set; the model's setters record and prepare it.
    QVector<KwFunction5> &functions() { return m_functions; }
    const QVector<KwFunction5> &functions() const { return m_functions; }
    KwOptionGraph4 &options() { return m_options; }
    const KwOptionGraph4 &options() const { return m_options; }
    KwPlane5 &plane() { return m_plane; }
    const KwPlane5 &plane() const { return m_plane; }
    KwSpace3D &space() { return m_space; }
    const KwSpace3D &space() const { return m_space; }
    KwDerivativeList &derivatives() { return m_derivatives; }
    const KwDerivativeList &derivatives() const { return m_derivatives; }
    KwIntegralList &integrals() { return m_integrals; }
    const KwIntegralList &integrals() const { return m_integrals; }
    KwGraphRulerList &rulers() { return m_rulers; }
    const KwGraphRulerList &rulers() const { return m_rulers; }
    KwArcLengthList &arcLengths() { return m_arcLengths; }
    const KwArcLengthList &arcLengths() const { return m_arcLengths; }
    KwMarkedPointList &markedPoints() { return m_markedPoints; }
    const KwMarkedPointList &markedPoints() const { return m_markedPoints; }
    KwTableOfValuesList &tables() { return m_tables; }
    const KwTableOfValuesList &tables() const { return m_tables; }
    // The six lists in their order of declaration.
    QVector<KwGraphOverlayList *> overlayLists();
    // Every function shows its derivatives (stored with the graph, "ShowAllDeriv").
    bool showAllDerivatives() const { return m_showAllDerivatives; }
    void setShowAllDerivatives(bool on);
    // The rectangle of the last layout and the graph's window, as stored.
    QRect graphicRect() const { return m_graphicRect; }
    QRect appRect() const { return m_appRect; }
    // The stored rectangles; a graph laid out takes the rectangle of its layout.
    void setGraphicRect(const QRect &rect) { m_graphicRect = rect; }
    void setAppRect(const QRect &rect) { m_appRect = rect; }

    // The interaction controller (graph/controller): owned, made after the mode and the
    // current annotation, deleted first.
    KwG5UiInterface *controller() const { return m_controller; }
    // What the controller shows of the item under the pointer; it fills it.
    KwPlainGraphAnnotation &tipAnnotation() { return m_tipAnnotation; }
    const KwPlainGraphAnnotation &tipAnnotation() const { return m_tipAnnotation; }
    // The graph's own annotations (owned), drawn over it and kept on its items; none for a
    // graph built without them, as a graph figure's is.
    KwGraphAnnotationList *annotations() const { return m_annotations; }
    bool ownsAnnotations() const { return m_ownsAnnotations; }
    // The index of the current annotation of the list (-1 none); the controller keeps it.
    int currentAnnotation() const { return m_currentAnnotation; }
    void forgetCurrentAnnotation() { m_currentAnnotation = -1; }
    // An empty list of the annotation list's kind for a reader to fill before the graph
    // takes it; none when the graph has no list.
    std::unique_ptr<KwGraphAnnotationList> scratchAnnotations() const;
    // The annotations read replace the graph's; no annotation is current then.
    void takeAnnotations(KwGraphAnnotationList &read);

    // The editing mode (KwG5UiInterface::Mode), which a graph figure takes from the page.
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    // Clear while the controller's function editor is open: nothing is painted.
    bool paintEnabled() const { return m_paintEnabled; }
    void setPaintEnabled(bool on) { m_paintEnabled = on; }
    // One-shot faint paint: no background, no segment lists; taken by the next
    // preparePaint for the paint after it.
    bool ghostDrawing() const { return m_ghostDrawing; }
    void setGhostDrawing(bool on) { m_ghostDrawing = on; }
    // Whether the tables of values are laid out with every layout (they are after
    // construction) and the plane keeps clear of them.
    bool relayoutTables() const { return m_relayoutTables; }
    void setRelayoutTables(bool on) { m_relayoutTables = on; }
    // The view scale the controller divides the pointer by (a window's zoom; a figure's
    // page hands drawing units, 1).
    void setViewScale(double scale);
    // Hundredths of a millimetre per page unit, as the window has it: the tip's size.
    double resolution() const { return m_resolution; }
    void setResolution(double resolution) { m_resolution = resolution; }
    // The scene is painted for output (an image, a print): no veil over a hidden graph.
    bool isRendering() const { return m_rendering; }
    void setRendering(bool on) { m_rendering = on; }

    // The constants the functions read (not owned, unless the scene made them); the
    // scene's own set is deleted first. Connects the set's animation steps to a
    // recompute and repaint.
    bool setConstantSet(KwConstantSet *set);
    KwConstantSet *constantSet() const { return m_constants; }
    bool ownsConstantSet() const { return m_ownsConstants; }
    // Takes set, read with the scene's stored block, as its own constants.
    void adoptConstantSet(KwConstantSet *set);

    // The paint of a window (the graph widget's preparePaint and paintPage), the graph's
    // render sequence in two halves: laid out,
    // prepared and computed for the painter into rect, the annotations laid out (the
    // one-shot faint flag taken for the paint); then the laid-out graph and its
    // annotations drawn, changing nothing. Nothing is drawn while paintEnabled is clear.
    void preparePaint(QPainter *painter, const QRect &rect, bool forceFontScale);
    void paintPrepared(QPainter *painter) const;
    // Whether the last layout and compute hold for a paint into rect on painter's device
    // (its resolution, the font scaling, no change waiting), so that paintLaidOut draws.
    bool holdsLayoutFor(QPainter *painter, const QRect &rect, bool forceFontScale) const;
    // Draws what the last layout and compute left, faint when ghost, without laying out,
    // computing or moving annotations (drawn as last laid out); false, nothing drawn,
    // when the layout does not hold for this paint (see holdsLayoutFor).
    bool paintLaidOut(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const;
    // A graph never laid out, or with a change waiting, laid out and computed where it
    // is shown (at the resolution and font scaling it is shown with; a graph never laid
    // out takes forceFontScale), so that a paint after it only draws (a graph figure's
    // prepareForPaint).
    void layOutWhereShown(const QRect &rect, bool forceFontScale);
    // paintLaidOut where the layout holds; otherwise painted through a copy laid out for
    // the paint (a print, an export, a change no layout saw yet): the scene's own layout,
    // samples and view stay as they were (a graph figure's paint).
    void paintLaidOutOrApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const;
    void setFont(const QFont &font);
    void setFontAndColor(const QFont &font, const QColor &colour);
    QFont font() const;
    // Plane or space, functions and marks, as the last compute left them; returns
    // whether it drew (an active painter).
    bool paintGraph(QPainter *painter, double scale, int axesArgument) const;
    // prepareFunctions, then compute.
    bool prepare();
    // prepare, then the tables of values laid out for the painter's device and the room
    // they take (a table the compute filled anew may move the plane: laid out and
    // computed again); whether anything was computed.
    bool prepareForPainter(QPainter *painter);
    // What the drawn family of a constant depends on; empty without one.
    QString familyKey() const;
    void layoutForPainter(QPainter *painter, double scale, bool relayoutTables, bool forceFontScale,
                          const QRect &rect);
    // The function numbers in ascending order of their values at x (1000000000001.1,
    // no value, after all others).
    QVector<int> evaluateFunctionsAt(double x);
    // The options become a copy of source (the built-in defaults when null); plane and
    // space take them again; showAllDerivatives is cleared.
    void applyOptions(const KwOptionGraph4 *source);

    // Preparation and computation (kwgraphscene_prepare.cpp). With only >= 0 the texts
    // of the other records are taken as prepared.
    void prepareFunctions(int only = -1);
    bool compute(KwConstantSet *set, bool *any3D);
    // Marks active exactly the constants a to k that a shown function, a tangent, an
    // integral or an arc length uses; whether any is. Run after every computation; a
    // drawing's graphs share one set, so the graph beside the controller marks it again
    // before the controller is arranged.
    bool updateConstantsInUse(KwConstantSet *set) override;
    void buildJumpSegments();
    // The crossings of every pair of records; with only >= 0 the pairs without record
    // only keep what the last search found for them.
    void findIntersections(int only = -1);
    // The display style of another option record, as the drawing's preferences pass it
    // to every graph figure of a page.
    void applyStyleFrom(const KwOptionGraph4 &source);
    int countValidFunctions() const;
    double parameterStep(int index) const;

    // Queries.
    bool is3D() const override;
    // Set by the preparation: the records ask for space.
    bool is3DView() const { return m_is3DView; }
    // A parametric record runs over an angle.
    bool anyParametricAngle() const { return m_anyParametricAngle; }
    bool functionsUseConstant(int code) const override;
    bool functionsUseVariable(bool in3D, int number) const override;
    // Whether a function record is of the form (functionKind) asked for; the first
    // argument is not used.
    bool hasFunctionOfKind(int unused, int formClass) const;
    // Whether an integral is turned into a solid of revolution.
    bool hasSolidOfRevolution() const override { return m_integrals.hasSolid(); }
    bool allFunctionsOfBasicKinds() const;
    bool hasPendingChanges() const;
    bool changeFlag(int index) const { return index >= 0 && index < ChangeFlagCount && m_changeFlags[index]; }
    bool anyChangeFlag() const;
    // Setting a flag also asks for the function texts to be prepared again.
    void setChangeFlag(int index, bool on);
    // Writes the debug line; with an undo stack the controller opens the function editor.
    void editGraph(int unused);
    // The graph belongs to a graph figure of a drawing.
    void setControllerInFigure();
    // Append a new overlay (owned from here) to its list; the new index. A tangent or an
    // integral whose function index names no function record is refused: -1, nothing
    // appended, the caller keeps it.
    int addArcLength(KwArcLength *overlay);
    int addTangentLine(KwTangentLine *overlay);
    int addIntegral(KwIntegralFunction *overlay);
    int addMarkedPoint(KwMarkedPoint *overlay);
    int addRuler(KwGraphRuler *overlay);
    int addTableOfValues(KwTableOfValues *overlay);
    // 3-D auto-rotation: each toggle flips its axis; the 100 ms timer runs while any is on.
    void toggleAutoRotateX();
    void toggleAutoRotateY();
    void toggleAutoRotateZ();
    bool isAutoRotating() const { return m_animationTimer.isActive(); }
    const QTimer &animationTimer() const { return m_animationTimer; }
    // The joins of piecewise functions (with "JoinDomainJumps"); the curves' own marks
    // belong to the paint that draws the curves.
    void drawSegmentLists(QPainter *painter, double scale) const;
    // Inequation regions (kwgraphscene_regions.cpp). The boundary records are four
    // inequations just inside the plot's edges that close the regions; they live in the
    // view's boundary records from the compute step that makes them to the next one, and
    // are numbered after the functions wherever crossings name records.
    void removeBoundaryRecords();
    int countInequations() const;
    void addBoundaryRecords();
    // The function i, or boundary record i - functions().size().
    KwFunction5 &regionRecord(int i);
    const KwFunction5 &regionRecord(int i) const;
    int regionRecordCount() const;
    bool isBoundaryRecord(int i) const { return i >= m_functions.size() && i < regionRecordCount(); }
    bool pointInFeasibleRegion(double x, double y) const;
    bool pointInInequationRegion(double x, double y, int k, int fnA, int fnB, bool agree) const;
    // The shading of the compute step: each inequation's region, or the feasible one.
    void buildRegions();
    // Cuts the shading to the grid: polygons at its sides, grid squares outside it left out.
    void keepRegionsInsideTheGrid();
    bool buildFeasibleRegionPolygons();
    void buildFeasibleRegionGrid();
    void buildInequationRegions(bool fail);
    bool buildInequationPolygon(int k, bool fail);
    void buildInequationGrid(int k, bool fail);
    void drawRegions(QPainter *painter) const;

    // The Min, Max, Major and Minor texts of the x and y axes from the plane options to
    // the space options, the other way round in 3-D.
    void syncAxisRanges();
    // The point old stands for in the current state of the graph (kwgraphscene_points.cpp).
    KwPointOfInterest updatePointOfInterest(const KwPointOfInterest &old);

    // Item hit tests, the view's on the model (KwGraphView, kwgraphview_hits.cpp). The
    // selection family stores the index of the overlay under the pointer in its
    // selected-overlay index and returns it (-1 for none); the item family answers the
    // item under the pointer as a point of interest whose kind names the item (a default
    // point, kind 0, when nothing is there).
    int selectArcLengthAt(KwMousePoint point);
    int selectTangentAt(KwMousePoint point);
    int selectIntegralAt(KwMousePoint point);
    int selectMarkedPointAt(KwMousePoint point);
    int selectRulerAt(KwMousePoint point);
    int selectTableAt(KwMousePoint point);
    KwPointOfInterest arcLengthPointAt(KwMousePoint point);
    KwPointOfInterest integralPointAt(KwMousePoint point);
    KwPointOfInterest integralSolidPointAt(KwMousePoint point);
    KwPointOfInterest markedPointAt(KwMousePoint point);
    KwPointOfInterest rulerPointAt(KwMousePoint point);
    KwPointOfInterest tangentPointAt(KwMousePoint point);
    KwPointOfInterest functionPointAt(KwMousePoint point);
    KwPointOfInterest surfacePointAt(KwMousePoint point);
    KwPointOfInterest intersectionAt(KwMousePoint point);
    // Fills the view's points at the pointer with the functions' points of interest near
    // pos, sorted by kind; true when any was found.
    bool collectPointsAt(QPoint pos);
    // Deletes the selected overlays of every list undoably into the group the caller
    // opened, and forgets the six selections; true when any list deleted one.
    bool deleteSelectedOverlays(KwUndoStack *stack);

    // Item annotations (kwgraphscene_annotations.cpp). Fills the annotation for the item
    // under the pointer (a ruler, an arc length, a marked point, a crossing, points of
    // interest, an integral, a tangent or a curve, in this order of precedence); true
    // when there was one. In 3-D: a function surface or a solid of revolution.
    bool buildItemAnnotation(KwGraphAnnotation *annotation, KwMousePoint point);
    bool build3DItemAnnotation(KwGraphAnnotation *annotation, KwMousePoint point);
    // Hangs the annotation on the grid point of the plane nearest to pos ("Point on
    // Plane"); false, the annotation untouched, when pos lies outside the plotted ranges.
    bool annotatePointOnPlane(KwGraphAnnotation *annotation, QPoint pos);
    // Brings an annotation hung on an item up to date with the graph: its codes, and
    // with reanchor its anchor. False, nothing changed, when the item no longer gives a
    // point of the annotation's kind.
    bool refreshItemAnnotation(KwGraphAnnotation *annotation, bool reanchor);
    // Whether the overlay a point of interest names (by kind and index) is still in its
    // list; true for the points of functions and of the plane.
    bool overlayExists(const KwPointOfInterest &point) const;
    // The list of the overlays a point of that kind names; none for other kinds.
    const KwGraphOverlayList *overlayListOfKind(int type) const;
    // A point that names an overlay gets the overlay's index as it stands now, found by
    // the point's key: -1 once the overlay is deleted (undo may bring it back under its
    // key). A point without a key, or with one no overlay of this graph has (a text of
    // an older file or of another session), takes the key of the overlay at its index.
    // True when the point changed.
    bool followOverlay(KwPointOfInterest &point) const;
    // refreshItemAnnotation with reanchor for every annotation of the list that follows
    // its item; a paint runs it after a recomputation.
    void updateAnchoredAnnotations();
    // The "$point" text of a point of interest for an annotation.
    QString pointText(const KwPointOfInterest &point, const KwGraphAnnotation *annotation) const;

    // Lays the graph out in rect (a figure's new frame), at the resolution of its last
    // layout or else its screen's, and prepares and samples what is left to do, so that
    // a paint into rect with the same font scaling only draws. False for an empty
    // rectangle.
    bool layOutIn(const QRect &rect, bool forceFontScale);
    // Lays the graph out in rect, measured on an image of dpi dots per inch, and computes
    // what is left to do, as a paint into rect would. False for an empty rectangle.
    bool layOutIn(const QRect &rect, int dpi, double scale, bool forceFontScale);
    // Every part marked changed, then prepared, laid out in the rectangle of the last
    // layout (a graph never laid out: in its page) and sampled now.
    void relayout();

signals:
    // The content changed: the window repaints it and drops what it kept of it.
    void changed();
    // Only a repaint is asked for.
    void repaintNeeded();
    // What shows the scene repaints (the 3-D view turned a step).
    void needUpdate();
    // The window's modified mark.
    void modifiedChanged(bool modified);
    // The controller opens a dialog or a menu.
    void movingFocus();
    void constantFound();
    void editedFunction();
    void updateConstantController();
    void updateControllerToolbar();

public slots:
    void SetAllChange(bool on);
    void SetAllChange();
    void performAnimation();
    void handleEditedFunction();
    void modifyUpdate();
    void setSpaceHomeOrientationzUp();
    void setSpaceHomeOrientationzLeft();
    void setSpaceHomeOrientationzRight();
    // What the controller asks of the window: the content changed (changed), a repaint
    // (repaintNeeded), the modified mark (modifiedChanged).
    void updateAll();
    void update();
    void setModified(bool modified);

private slots:
    void constantsStepped();
    // A setter of the model changed it: prepare and, while the last layout still holds,
    // compute now; then ask for a paint.
    void modelChanged(int what);

private:
    KwGraphScene(std::unique_ptr<KwGraph> own, KwGraph *model, KwConstantSet *set, bool withAnnotations,
                 QObject *parent);
    // The page and resolution of the host, or none and the primary screen's.
    QRect hostPage() const;
    int hostDpi() const;
    // Lays the graph out again in the rectangle of its last layout (or the one it read),
    // measured on an image of the same resolution, and computes what a change left to
    // do, so the next paint finds the layout and the samples made. A graph never laid
    // out is laid out in its page; false when that is empty too.
    bool layOutAgain();
    // The tables of values laid out again at the last layout's resolution after a change
    // of the model (what they show, where they stand), so a paint finds their boxes made.
    void layOutTablesAgain();
    // A picture of a pixel at the last layout's resolution, to measure texts on as that
    // layout did.
    QImage layoutDevice() const;
    void toggleAutoRotate(int axis);
    // What a layout depends on: plot area, resolution, scale, view, font scaling and the
    // options laid out.
    QString layoutKey(const QRect &rect, int dpi, double scale, bool fontScaled) const;
    // The plane options as laid out, their fonts display-scaled when asked.
    KwOptionPlane5 layoutOptions(bool forceFontScale) const;
    // rect less the room the tables of values ask for at its edges (2-D only).
    QRect reservedPlotArea(const QRect &rect) const;
    // The tables as the room they ask for depends on them, apart from where they stand.
    QString tableRoomKey() const;
    // A new table of values whose box goes on in bands stands beside the plot: its
    // anchor moves so that the box meets the frame's edge on the side of the click.
    void placeBandedTable(int index);
    // Lays the tables out for the painter's device (in 2-D) and, with relayoutTables,
    // the plane again when the room they ask for changed; true when it did.
    bool reserveRoomForTables(QPainter *painter);
    void layoutSpaceOrPlane(QPainter *painter, const QRect &rect, const KwOptionPlane5 &planeOptions,
                            double scale);
    // paintGraph, faint when ghost.
    bool paintGraphAs(QPainter *painter, double scale, int axesArgument, bool ghost) const;
    // preparePaint's work: laid out, prepared and computed for the painter, the
    // annotations laid out.
    void layOutForPaint(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost);
    // The laid-out graph and its annotations, through the kept frame in 2-D.
    void paintPreparedAs(QPainter *painter, bool ghost) const;
    // A copy of the graph (model, view state, annotations) laid out, computed and
    // painted for the painter's device; this graph is left as it was.
    void paintApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const;
    void paintPlane(QPainter *painter, double scale, int axesArgument, bool any3D,
                    KwGraphView::PaintArgs::Part part, bool ghost) const;
    // The annotations and the tip laid out for the painter's device, before a paint that
    // draws them (none when ghost or hidden, as drawAnnotations draws none).
    void layOutAnnotations(QPainter *painter, bool ghost);
    // The annotations over the graph as laid out, as a paint draws them; none when ghost.
    void drawAnnotations(QPainter *painter, bool ghost) const;
    void paintSpace(QPainter *painter, double scale) const;
    // The space's drawing list for the next frames: the functions' elements of the last
    // compute with the axes and grid of the last layout, sorted (the compute step).
    void buildSpaceFrame();
    void sampleFunction(KwFunction5 &f, bool in3D);
    // The compute step; with only >= 0 only that record is sampled and crossed again.
    void computeFunctions(KwConstantSet *set, bool *any3D, int only);
    // A model change of record index alone, done alone when the last compute is still
    // good for everything else; false when a full compute is needed.
    bool recomputeFunction(int index);
    // A crossing of two records before it is numbered: where the chords of segment
    // samples segmentI and segmentJ cross, refined when the kinds allow.
    struct CrossingCandidate
    {
        int segmentI;
        int segmentJ;
        KwVector position;
    };
    // The coarse chords of each record's segments, made once in a search for all the
    // pairs the record takes part in.
    struct SegmentChords;
    QVector<CrossingCandidate> intersectPair(int i, int j, SegmentChords &chords);
    // The crossings of the polar or parametric curve of record i with the explicit curve
    // of record j, found on the parameter: where the curve's point reaches the other's
    // value, crossing or touching, inside the plotted range.
    QVector<CrossingCandidate> crossingsAlongCurve(int i, int j);
    // The crossings of two polar or parametric curves i and j, crossing or touching, each
    // place once: from every pair of their chords within a chord's length of each other,
    // the places where the two points come together (Gauss-Newton steps on both
    // parameters), a touch placed on the slope of the distance between the curves, as a
    // double root of y = f(x) is on the slope.
    QVector<CrossingCandidate> crossingsOfCurves(int i, int j);
    void attachFunction(KwFunction5 &f);
    bool isCurveForCrossings(const KwFunction5 &f) const;
    // Whether the sample chords crossing near estimate give a crossing, and where.
    bool crossingCandidate(int i, int j, const KwVector &estimate, const KwVector &chordPoint, bool atEdge,
                           KwVector &position);
    // The candidate numbered among the crossings, unless the list is full or holds it.
    void addCrossing(int i, int j, const CrossingCandidate &candidate);
    // The polygon walk shared by the feasible region and a single inequation (k -1).
    bool walkRegionPolygons(int k, bool agree);
    // Whether the crossing keeps clear of the boundaries of the records it does not lie
    // on (those the region of k, or the feasible region for k -1, depends on).
    bool clearOfOtherBoundaries(const KwPointOfInterest &p, int k, bool agree) const;

    // The data the scene shows, declared first: the references to its parts below are
    // bound to it. The scene's own, or its owner's (m_ownModel empty).
    std::unique_ptr<KwGraph> m_ownModel;
    KwGraph *m_model;
    // What the scene shows of the model (graph/view).
    KwGraphView m_view;
    KwGraphSceneHost *m_host = nullptr;
    // The model's parts, for the scene's own preparation, computation and painting.
    QVector<KwFunction5> &m_functions;
    KwOptionGraph4 &m_options;
    KwPlane5 &m_plane;
    KwSpace3D &m_space;
    bool &m_showAllDerivatives;
    KwDerivativeList &m_derivatives;
    KwIntegralList &m_integrals;
    KwGraphRulerList &m_rulers;
    KwArcLengthList &m_arcLengths;
    KwMarkedPointList &m_markedPoints;
    KwTableOfValuesList &m_tables;
    QRect &m_graphicRect;
    QRect &m_appRect;

    KwConstantSet *m_constants = nullptr;
    bool m_ownsConstants = false;
    KwGraphAnnotationList *m_annotations = nullptr;
    bool m_ownsAnnotations = false;
    KwG5UiInterface *m_controller = nullptr;
    KwPlainGraphAnnotation m_tipAnnotation;
    int m_currentAnnotation = -1;
    int m_mode = 0;
    bool m_paintEnabled = true;
    bool m_ghostDrawing = false;
    // The faint flag preparePaint took for the paintPrepared after it.
    bool m_paintGhost = false;
    bool m_relayoutTables = true;
    // Set when a table moved: the plot keeps the room it had (m_view's plot area) while
    // the frame and the tables, their places aside, stay as they were (tableRoomKey).
    bool m_tableRoomKept = false;
    QString m_tableRoomKey;
    bool m_is3DView = false;
    bool m_anyParametricAngle = false;
    double m_resolution = 1.0;
    bool m_rendering = false;
    QTimer m_animationTimer;
    bool m_changeFlags[ChangeFlagCount] = {false, false, false, false};
    // The texts were prepared since the last content change; a new layout alone does not
    // ask for them again.
    bool m_functionsPrepared = false;
    bool m_any3D = false;
    // The record the model announced alone as changed, until its changed signal.
    int m_changedFunction = -1;
    // The candidates the last full or partial search found for each pair of functions
    // (i < j, row by row), kept so that a change of one function seeks only its pairs.
    QVector<QVector<CrossingCandidate>> m_pairCrossings;
    bool m_pairCrossingsKept = false;
};
