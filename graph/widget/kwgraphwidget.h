#pragma once

#include "graph/constantwidgets/kwconstantgraph.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwgraphmark.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/model/kwgraph.h"
#include "graph/overlays/kwmousepoint.h"
#include "graph/plane/kwhitregionset.h"
#include "graph/view/kwgraphview.h"
#include "graph/widget/kwgraphannotation.h"
#include "graph/widget/kwgraphannotationlist.h"

#include "shell/graphics/kwgraphicbase.h"

#include <QtCore/QRect>
#include <QtCore/QTimer>
#include <QtCore/QVector>
#include <QtGui/QFont>

#include <functional>
#include <memory>
#include <vector>

class KwConstantSet;
class KwFileVersion;
class KwG5UiInterface;
class KwGraphAnnotation;
class KwUndoStack;
class QDataStream;
class QPainter;

// The function graph: up to ten function records, the graph options, the plane and the
// 3-D space they are shown in, the crossings of the curves and the graph's constants.
// The same widget stands alone among the graphics and sits inside a drawing's graph
// figure. Every painter goes through render (or drawThumb for pictures): lay out for the
// painter, prepare and compute while a change flag is set, paint. The constant set is
// owned only when the widget made it. The data shown is a model (KwGraph), the widget's
// own or, inside a graph figure, the one its style record holds; the widget keeps the
// view: layout, samples, crossings, regions, hit regions, selection and controller.
class KwGraphWidget : public KwGraphicBase, public KwConstantGraph
{
    Q_OBJECT

    // The data the widget shows, declared first: the references to its parts below are
    // bound to it. The widget's own, or its owner's (m_ownModel empty).
    std::unique_ptr<KwGraph> m_ownModel;
    KwGraph *m_model;
    // What the graph shows of the model (graph/view): the members below that are not the
    // model's parts are references to it.
    KwGraphView m_view;

public:
    // Change flags: all four are set together by SetAllChange; the layout sets the
    // third; preparation recomputes while any is set and clears them.
    enum { ChangeFlagCount = 4 };
    static constexpr int maxFunctions = KwOptionGraph4::FunctionCount;
    static constexpr int maxIntersections = 200;

    // constants: the set the functions read (null: the widget makes and owns one);
    // undoable gives the graphic an undo stack; withAnnotations gives the graph an
    // annotation list of its own (none while no annotation factory is installed).
    explicit KwGraphWidget(KwConstantSet *constants = nullptr, bool undoable = false,
                           bool withAnnotations = false, QWidget *parent = nullptr);
    // A widget showing model, which stays its owner's and must outlive the widget (a
    // graph figure's style record holds it); the arguments as above.
    explicit KwGraphWidget(KwGraph &model, KwConstantSet *constants = nullptr, bool undoable = false,
                           bool withAnnotations = false, QWidget *parent = nullptr);
    ~KwGraphWidget() override;

    // The content of another graph: its model's (KwGraph::assign), the view state
    // (assignViewState) and, when both have one, the annotations. The space, the
    // constants and their ownership stay.
    KwGraphWidget &assign(const KwGraphWidget &other);
    // What the other graph's last layout and compute left and its selection: marks, hit
    // regions, change flags, crossings, regions and the selected overlays; the texts are
    // prepared again. For a copy of the other's model, as a graph figure's copy makes.
    void assignViewState(const KwGraphWidget &other);

    // KwGraphicBase
    QString caption() const override;
    void setViewScale(double scale) override;
    void drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                   int height) override;
    // Lays out, prepares and computes for the painter as render does; paintPage then
    // draws what that left.
    void preparePaint(QPainter *painter, const QRect &page) override;
    void paintPage(QPainter *painter, const QRect &page) const override;
    void selectAll() override;
    void prepareRender(int argument) override;
    // The keyed record form (kwgraphwidget_records.cpp).
    void exchangeValues(KwRecord &record, int mode) override;

    // Lay out, prepare, paint; nothing while paintEnabled is clear.
    virtual void render(QPainter *painter, const QRect &rect, bool forceFontScale);
    // Whether the last layout and compute hold for a paint into rect on painter's device
    // (its resolution, the font scaling, no change waiting), so that paintLaidOut draws.
    bool holdsLayoutFor(QPainter *painter, const QRect &rect, bool forceFontScale) const;
    // Draws what the last layout and compute left, faint when ghost, without laying out,
    // computing or moving annotations (drawn as last laid out); false, nothing drawn,
    // when the layout does not hold for this paint (see holdsLayoutFor).
    bool paintLaidOut(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const;
    // A graph never laid out, or with a change waiting, laid out and computed where it
    // is shown (at the resolution and font scaling it is shown with; a graph never laid
    // out takes forceFontScale), so that a paint after it only draws.
    void layOutWhereShown(const QRect &rect, bool forceFontScale);
    // paintLaidOut where the layout holds; otherwise painted through a copy laid out for
    // the paint (a print, an export, a change no layout saw yet): the graph's own layout,
    // samples and view stay as they were.
    void paintLaidOutOrApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const;
    // layOutWhereShown, then paintLaidOutOrApart.
    void paintFor(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost);
    virtual void setFont(const QFont &font);
    virtual void setFontAndColor(const QFont &font, const QColor &colour);
    virtual QFont font() const;
    // Plane or space, functions and marks, as the last compute left them; returns
    // whether it drew (an active painter).
    virtual bool paintGraph(QPainter *painter, double scale, int axesArgument) const;
    // prepareFunctions, then compute.
    virtual bool prepare();
    // prepare, then the tables of values laid out for the painter's device and the room
    // they take (a table the compute filled anew may move the plane: laid out and
    // computed again); whether anything was computed.
    bool prepareForPainter(QPainter *painter);
    // What the drawn family of a constant depends on; empty without one.
    QString familyKey() const;
    virtual void layoutForPainter(QPainter *painter, double scale, bool relayoutTables,
                                  bool forceFontScale, const QRect &rect);
    // The function numbers in ascending order of their values at x (1000000000001.1,
    // no value, after all others).
    virtual QVector<int> evaluateFunctionsAt(double x);
    // The options become a copy of source (the built-in defaults when null); plane and
    // space take them again; showAllDerivatives is cleared.
    virtual void applyOptions(const KwOptionGraph4 *source);

    // Preparation and computation (kwgraphwidget_prepare.cpp). With only >= 0 the texts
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

    // Configuration and queries.
    void setMode(int mode) { this->mode = mode; }
    // Uses the set (not owned, unless it is the widget's own); the widget's own set is
    // deleted first. Connects the set's animation steps to a recompute and repaint.
    bool setConstantSet(KwConstantSet *set);
    KwConstantSet *constantSet() const { return constants; }
    bool ownsConstantSet() const { return ownsConstants; }
    bool is3D() const override;
    bool functionsUseConstant(int code) const override;
    bool functionsUseVariable(bool in3D, int number) const override;
    // Whether a function record is of the form (functionKind) asked for; the first
    // argument is not used.
    bool hasFunctionOfKind(int unused, int formClass) const;
    // Whether an integral is turned into a solid of revolution.
    bool hasSolidOfRevolution() const override { return integrals.hasSolid(); }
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
    bool isAutoRotating() const { return animationTimer.isActive(); }
    // The joins of piecewise functions (with "JoinDomainJumps"); the curves' own marks
    // belong to the paint that draws the curves.
    void drawSegmentLists(QPainter *painter, double scale) const;
    // Inequation regions (kwgraphwidget_regions.cpp). The boundary records are four
    // inequations just inside the plot's edges that close the regions; they live in
    // boundaryRecords from the compute step that makes them to the next one, and are
    // numbered after the functions wherever crossings name records.
    void removeBoundaryRecords();
    int countInequations() const;
    void addBoundaryRecords();
    // The function i, or boundary record i - functions.size().
    KwFunction5 &regionRecord(int i);
    const KwFunction5 &regionRecord(int i) const;
    int regionRecordCount() const { return functions.size() + boundaryRecords.size(); }
    bool isBoundaryRecord(int i) const { return i >= functions.size() && i < regionRecordCount(); }
    bool pointInFeasibleRegion(double x, double y) const;
    bool pointInInequationRegion(double x, double y, int k, int fnA, int fnB, bool agree) const;
    // The shading of the compute step: each inequation's region, or the feasible one.
    void buildRegions();
    bool buildFeasibleRegionPolygons();
    void buildFeasibleRegionGrid();
    void buildInequationRegions(bool fail);
    bool buildInequationPolygon(int k, bool fail);
    void buildInequationGrid(int k, bool fail);
    void drawRegions(QPainter *painter) const;

    // The Min, Max, Major and Minor texts of the x and y axes from the plane options to
    // the space options, the other way round in 3-D.
    void syncAxisRanges();
    // The point old stands for in the current state of the graph (kwgraphwidget_points.cpp).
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
    // Fills pointsAtPosition with the functions' points of interest near pos, sorted by
    // kind; true when any was found.
    bool collectPointsAt(QPoint pos);
    // Deletes the selected overlays of every list undoably into the group the caller
    // opened, and forgets the six selections; true when any list deleted one.
    bool deleteSelectedOverlays(KwUndoStack *stack);
    // The six lists in their order of declaration.
    QVector<KwGraphOverlayList *> overlayLists();

    // Item annotations (kwgraphwidget_annotations.cpp). Fills the annotation for the item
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
    // refreshItemAnnotation with reanchor for every annotation of `annotations` that
    // follows its item; render runs it after a recomputation.
    void updateAnchoredAnnotations();
    // The "$point" text of a point of interest for an annotation.
    QString pointText(const KwPointOfInterest &point, const KwGraphAnnotation *annotation) const;

    // The model's stored forms with this graph's own parts (kwgraphwidget_records.cpp):
    // the stream block "KwGraphWidget", refused as KwGraph::readStream refuses it, and
    // the graph blocks of the older drawing files, "KwGraphData3" and "KwFuncGraph4".
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readGraphData3(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readFuncGraph4(QDataStream &stream, const KwFileVersion &fileVersion);
    // An empty list of the annotation list's kind for a reader to fill before the graph
    // takes it; none when the graph has no list.
    std::unique_ptr<KwGraphAnnotationList> scratchAnnotations() const;
    // The annotations, owned constants and identity this graph stores beside its model.
    KwGraphOwnParts ownParts() const;
    // The annotations read replace the graph's; no annotation is current then.
    void takeAnnotations(KwGraphAnnotationList &read);

    // Lays the graph out in rect (a figure's new frame), at the resolution of its last
    // layout or else its screen's, and prepares and samples what is left to do, so that
    // a render into rect with the same font scaling only draws. False for an empty
    // rectangle.
    bool layOutIn(const QRect &rect, bool forceFontScale);
    // Every part marked changed, then prepared, laid out in the rectangle of the last
    // layout (a graph never laid out: in its page) and sampled now.
    void relayout();

    // The model; its setters are the way in for pages and dialogs, and a change is
    // prepared and sampled when it is made (modelChanged), not at the next paint.
    KwGraph &model() { return *m_model; }
    const KwGraph &model() const { return *m_model; }
    // What the graph shows of the model: layout, marks, crossings, regions, selection.
    KwGraphView &view() { return m_view; }
    const KwGraphView &view() const { return m_view; }

    KwConstantSet *constants = nullptr;
    bool ownsConstants = false;
    // The interaction controller (graph/controller); owned, made after mode and
    // currentAnnotation, deleted first.
    KwG5UiInterface *controller = nullptr;
    // What the controller shows of the item under the pointer.
    KwPlainGraphAnnotation tipAnnotation;
    int currentAnnotation = -1;
    int mode = 0;
    bool paintEnabled = true;
    // One-shot faint render: no background, no segment lists; cleared by render, and
    // taken by preparePaint for the paintPage after it (pageGhost).
    bool ghostDrawing = false;
    bool pageGhost = false;
    QTimer animationTimer;
    // The model's parts, for the graph's own preparation, computation and painting.
    QVector<KwFunction5> &functions;
    // The view's parts: joins, hit regions, crossings, boundary records,
    // regions, the points near the pointer and the six selections.
    QVector<KwGraphMark> &jumpSegments;
    KwOptionGraph4 &options;
    KwHitRegionSet &hitRegions;
    KwPlane5 &plane;
    KwSpace3D &space;
    bool is3DView = false;
    bool &showAllDerivatives;
    bool relayoutTables = true;
    bool anyParametricAngle = false;
    QVector<KwPointOfInterest> &intersections;
    QVector<KwFunction5> &boundaryRecords;
    std::vector<KwRegionRecord> &regions;
    double &regionDotHalfSize;
    QVector<KwPointOfInterest> &pointsAtPosition;
    int &selectedIntegral;
    int &selectedTangent;
    int &selectedMarkedPoint;
    int &selectedTable;
    int &selectedRuler;
    int &selectedArcLength;
    // The pointer's offset from the selected table's anchor at the hit (the view's).
    QPointF &tableGrab;
    KwDerivativeList &derivatives;
    KwIntegralList &integrals;
    KwGraphRulerList &rulers;
    KwArcLengthList &arcLengths;
    KwMarkedPointList &markedPoints;
    KwTableOfValuesList &tables;
    // The graph's own annotations (owned), drawn over it and kept on its items; none for a
    // graph built without them, as a graph figure's is.
    KwGraphAnnotationList *annotations = nullptr;
    bool ownsAnnotations = false;
    QRect &graphicRect;
    QRect &appRect;

signals:
    void expandController();
    void collapseController();
    void constantFound();
    void changeToSelectMode();
    void rectChanged();
    void editedFunction();
    void setRectCalled();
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

protected:
    // Input goes to the controller (kwgraphwidget_input.cpp); the events that edit need
    // the undo stack.
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void constantsStepped();
    // A setter of the model changed it: prepare and, while the last layout still holds,
    // compute now; then ask for a paint.
    void modelChanged(int what);
    // Lays the graph out again in the rectangle of its last layout (or the one it read),
    // measured on an image of the same resolution, and computes what a change left to
    // do, so the next paint finds the layout and the samples made. A graph never laid
    // out is laid out in its page; false when that is empty too.
    bool layOutAgain();
    // Lays the graph out in rect, measured on an image of dpi dots per inch, and computes
    // what is left to do, as a paint into rect would. False for an empty rectangle.
    bool layOutIn(const QRect &rect, int dpi, double scale, bool forceFontScale);
    // The tables of values laid out again at the last layout's resolution after a change
    // of the model (what they show, where they stand), so a paint finds their boxes made.
    void layOutTablesAgain();

private:
    KwGraphWidget(std::unique_ptr<KwGraph> own, KwGraph *model, KwConstantSet *set, bool undoable,
                  bool withAnnotations, QWidget *parent);
    // A reader of the model's given this graph's scratch parts; what it read of them is
    // taken when the block was read whole.
    bool readOwnParts(const std::function<bool(KwGraphOwnParts *)> &read);
    void toggleAutoRotate(int axis);
    // What a layout depends on: plot area, resolution, scale, view, font scaling and the
    // options laid out.
    QString layoutKey(const QRect &rect, int dpi, double scale, bool fontScaled) const;
    // The plane options as laid out, their fonts display-scaled when asked.
    KwOptionPlane5 layoutOptions(bool forceFontScale) const;
    // rect less the room the tables of values ask for at its edges (2-D only).
    QRect reservedPlotArea(const QRect &rect) const;
    // Lays the tables out for the painter's device (in 2-D) and, with relayoutTables,
    // the plane again when the room they ask for changed; true when it did.
    bool reserveRoomForTables(QPainter *painter);
    void layoutSpaceOrPlane(QPainter *painter, const QRect &rect, const KwOptionPlane5 &planeOptions,
                            double scale);
    // paintGraph, faint when ghost.
    bool paintGraphAs(QPainter *painter, double scale, int axesArgument, bool ghost) const;
    // render's first half: laid out, prepared and computed for the painter, the
    // annotations laid out.
    void layOutForPaint(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost);
    // The laid-out graph and its annotations, through the kept frame in 2-D.
    void paintPrepared(QPainter *painter, bool ghost) const;
    // A copy of the graph (model, view state, annotations) laid out, computed and
    // painted for the painter's device; this graph is left as it was.
    void paintApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const;
    void paintPlane(QPainter *painter, double scale, int axesArgument, bool any3D,
                    KwGraphView::PaintArgs::Part part, bool ghost) const;
    // The annotations and the tip laid out for the painter's device, before a paint that
    // draws them (none when ghost or hidden, as drawAnnotations draws none).
    void layOutAnnotations(QPainter *painter, bool ghost);
    // The annotations over the graph as laid out, as render draws them; none when ghost.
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
