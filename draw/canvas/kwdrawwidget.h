#pragma once

#include "draw/canvas/kwdrawstillpicture.h"
#include "draw/grid/kwgrid.h"
#include "draw/page/kwdrawpage.h"

#include "figures/circles/kwcompassspread.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadline.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <memory>
#include <utility>
#include <vector>

class KwConstantSet;
class KwDrawCollection;
class KwFigureAnnotation;
class KwFileVersion;
class KwGraphFigureRelay;
class KwAnnotationRelay;
class KwOptionGraph4;
class KwOptionStat3;
class KwPendingGraph;
class KwDrawSnapping;
class KwEmbeddedView;
class KwUndoChildLinks;
class KwSettingsReadBatch;
class KwUndoRec;
class QMouseEvent;
class QKeyEvent;
class QWheelEvent;

// One drawing page: the figures in paint order, the selection in selection order, the
// current tool, the pointer drag state, the background grid and the three selection
// icons. Positions are page units (hundredths of a millimetre, y down) on a page of
// 30000 x 30000; a widget pixel q is q / (zoom / resolution), truncated.
//
// The figures belong to the figure registry; the page's lists only refer to them. The
// collection paints the current page and hands it its input. GUI thread only.
//
// The operations are split by concern: kwdrawwidget.cpp (page, painting, clipboard,
// layout), _pointer (mouse and drag states), _selection (picks and hit tests), _keys,
// _style (current style and format painter).
class KwDrawWidget : public KwDrawPage, public KwFigurePage
{
    Q_OBJECT

public:
    enum DragState {
        DragCreate = 0,
        DragMove = 1,
        DragControlPoint = 2,
        DragShiftArea = 3,
        DragRotate = 4,
        DragIdle = 5,
        DragDeleteIcon = 6,
        DragPropertiesIcon = 7,
    };
    // m_Mode of a press that acts on existing figures.
    static constexpr int ModeEdit = 14;
    static constexpr int pageSide = 30000;

    explicit KwDrawWidget(KwDrawCollection *collection);
    ~KwDrawWidget() override;

    // --- What the drawing window drives (KwDrawPage)
    KwDrawTool tool() const override { return m_CurrentTool; }
    void setTool(KwDrawTool tool) override;
    QList<KwFigure *> selectedFigures() const override;
    bool useLineDefaults() const override { return m_LineStyleFlag; }
    void setUseLineDefaults(bool use) override { m_LineStyleFlag = use; }
    bool isFormatPainterActive() const override { return m_FormatPainterArmed; }
    KwFigure *formatSource() const { return m_FormatPainterSource; }
    bool isGridShown() const override { return m_Grid.isShown(); }
    int gridType() const override { return m_Grid.gridType(); }
    KwGrid *backgroundGrid() override { return &m_Grid; }

    // The selection, with the labels hung on the items of a selected graph (the graph's
    // item annotations, which the drawing holds for it), goes to the figure clipboard.
    void copy() override;
    // As copy; then what was copied leaves the page (only the graph's selected items
    // when one of them is selected, as Delete takes them).
    void cut() override;
    // The figure clipboard's figures; without any, an image of the system clipboard
    // as a picture. One undo step either way.
    void paste() override;
    // --- Edit commands (kwdrawwidget_edit.cpp). No undo record for removeLinks.
    void removeLinks() override;
    void lockSelection(bool lock) override;
    // Grouping (kwdrawwidget_group.cpp): the selection becomes one group figure in
    // one undo step; ungrouping dissolves the single selected group.
    void group() override;
    void groupFreeingLinks() override;
    void ungroup() override;
    void layoutBack() override;
    void layoutBackward() override;
    void layoutForward() override;
    void layoutFront() override;
    void reflectVertical() override;
    void reflectHorizontal() override;
    void reflectObliqueUp() override;
    void reflectObliqueDown() override;
    // Reflects every selected figure in line, as one undo step.
    void reflectSelection(GADLine line);
    // Square (off) or isometric (on) background grid; also sets the program's snapping
    // level: grid points only for the isometric grid, full attraction for the square one.
    void setIsometricGrid(bool on) override;
    int selectionCount() const;
    bool selectionHasLinks() const;
    bool selectionHasLockedFigure() const;
    void formatPainter() override { toggleFormatPainter(); }
    void changeSelectionFonts() override;
    bool gallerySelect() override;

    // --- Current style (kwdrawwidget_style.cpp). Each change handler restyles the
    // selection in one undo step, or stores the value in "Current" without a selection.
    void applyLineColor() override;
    void applyLineStyle() override;
    void applyLineThickness() override;
    void applyFillColor() override;
    void applyFillStyle() override;
    void applyFillTransparency() override;
    // currentDrawingStyle() from the selection: what all selected figures share, the
    // "Current" value for what they do not.
    void syncCurrentStyle();
    void toggleFormatPainter();

    // --- The page
    KwFigureVector &figures() { return m_Figures; }
    const KwFigureVector &figures() const { return m_Figures; }
    const KwFigureVector &selection() const { return m_Selection; }
    // Selects the listed figures that lie on the page, in list order.
    void setSelection(const QList<KwFigure *> &figures);
    KwGrid &grid() { return m_Grid; }
    KwConstantSet *constants() const { return m_CurrentConstants.get(); }
    void clearSelection();
    KwFigure *firstFigure() const;
    // The figure's embedded view when the page's graph edit mode reaches it, else null.
    KwEmbeddedView *viewInEditMode(KwFigure *figure) const;
    QRect selectionExtent(int origin) const;
    QRect listExtent(const KwFigureVector &list, int argument) const;
    // The new-copy action: the other page's figures (as new figures) and grid.
    void copyFrom(KwDrawWidget *other);
    void deleteSelection();
    // A page that is no longer shown lets its kept picture go.
    void setCurrentPage(bool current);
    bool isCurrentPage() const { return m_IsCurrentPage; }

    // --- The drawing file (kwdrawfile.cpp): the page block of the stream form and
    // the one-page layouts of the old "KwD4" and "KwD3" files.
    void writeBlock(QDataStream &stream);
    // A page block of a file of the version given (of generation 4 or 3: the old page).
    bool readBlock(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream);
    bool readVersion3(QDataStream &stream);
    // Renumbers every figure with one fresh ID table and wires it to this page; the
    // page of an old "KwD3" file drops the links to the old rectangle and graph tools.
    void registerFigures(bool dropOldToolLinks = false);
    // Gives every parent figure the dependencies its children's control points name.
    void rebuildParentDependencies();
    // Lets every figure look whether what it stands on is on the page (an angle mark
    // whose lines are gone is kept but not shown), removing nothing: after an undo or a
    // redo, and after a read, so that a page reopened shows what it showed when saved.
    void reviewStandingFigures();
    // Releases the figures of before that a read in place left off the page (and out
    // of its store of removed figures), after the page's own pointers let go of them.
    void releaseReplacedFigures(const QVector<KwFigure *> &before);
    void connectFigure(KwFigure *figure);
    // The page's keyed record: annotation label, dimensions, rectangle, and the grid,
    // figures and constants as record texts.
    void exchangeValues(KwRecord &record, int mode) override;
    QString lastAnnotatedPointText() const { return m_LastAnnotatedPointText; }
    void setLastAnnotatedPointText(const QString &text) { m_LastAnnotatedPointText = text; }
    // The figures measure at the drawing's scale and in its unit.
    QString drawingScaleText() const override { return m_DimensionsScale; }
    int drawingScaleUnit() const override { return m_DimensionsUnit; }
    bool holdsDrawingScale() const override { return true; }
    void setDrawingScale(const QString &scale, int unit) override { setDimensions(scale, unit); }
    QString dimensionsScale() const { return m_DimensionsScale; }
    int dimensionsUnit() const { return m_DimensionsUnit; }
    void setDimensions(const QString &scale, int unit)
    {
        m_DimensionsScale = scale;
        m_DimensionsUnit = unit;
    }

    // Fills the page from a stored graphic: a drawing (product 0), or a function graph
    // (4) or statistics graph (3) that replaces every figure by one graph figure. False,
    // the page unchanged, for another product or a graph the program cannot place.
    bool fromGraphicRecord(const KwGraphicsDatabaseRecord &record) override;
    bool graphFromRecordText(const QString &text);
    bool statFromRecordText(const QString &text);

    // --- Graphs, bearings, annotations and galleries (kwdrawwidget_relays.cpp)
    int graphEditMode() const { return m_GraphEditMode; }
    // Every graph (statistics) figure of the page takes the options.
    void applyToGraphFigures(const KwOptionGraph4 &options) override;
    void applyToStatFigures(const KwOptionStat3 &options) override;
    // A pending north (longer than 0) goes to every bearing; then none is pending.
    void applyNorth();
    KwVector pendingNorth() const { return m_North; }
    // Linked geometry, then dependents, of every figure in list order; then applyNorth.
    void refreshAllFigures();
    // refreshAllFigures for the figures given (a rebuild after a move: those it reached).
    void refreshFigures(const QVector<KwFigure *> &figures);
    void saveToGallery() override;

public slots:
    void graphSelect();
    void graphIntegral();
    void graphZoom();
    void graphTangentLine();
    void graphMarkedPoint();
    void graphTable();
    void graphArcLength();
    void graphRuler();
    void graphEdit();
    void graph3D();
    void graphMask();
    void graphxRotate();
    void graphyRotate();
    void graphzRotate();
    void graphzUp();
    void graphzLeft();
    void graphzRight();
    void updateNorth(KwVector north);
    // An annotation figure showing annotation, attached to the single selected figure
    // at the pointer, or left under creation for the next click.
    void addAnnotation(KwFigureAnnotation *annotation);
    // The same with the context menu's annotation.
    void addAnnotation();

public:
    // --- Selection and hit testing (kwdrawwidget_selection.cpp)
    void SelectPoint(const KwVector &p);
    void toggleSelection(const KwVector &p);
    void selectInRect(const QRect &rect);
    // Repeated picks at one integer point cycle through the figures under it, nearest
    // first.
    KwFigure *nearestFigure(const KwVector &p);
    bool figureNear(const KwVector &p, double tolerance) const;
    // -2 the rotate icon, else the single selected figure's control point, or -1.
    int handleAt(const KwVector &p) const;
    bool selectionNear(const KwVector &p) const;
    KwVector firstControlPoint();
    // One KwUndoFigTranslate per selected figure that the move carried, by how far it
    // went (translateSelection); a figure the move left (its points locked, or hanging
    // on another figure) gets none, so that undo never moves it.
    void recordTranslation();

    // --- Keyboard (kwdrawwidget_keys.cpp)
    void deleteKey();
    void nudgeSelection(double dx, double dy);
    void nudgeLeft(Qt::KeyboardModifiers modifiers);
    void nudgeUp(Qt::KeyboardModifiers modifiers);
    void nudgeRight(Qt::KeyboardModifiers modifiers);
    void nudgeDown(Qt::KeyboardModifiers modifiers);

    // --- Pointer state, as the drag states leave it
    int dragState() const { return m_DragState; }
    int mode() const { return m_Mode; }
    int handleIndex() const { return m_HandleIndex; }
    // The figure the current tool is placing (drawn as the preview), if any.
    const KwFigure *figureUnderCreation() const { return m_CreatingFigure; }
    bool isRotating() const { return m_Rotating; }
    // Icon positions in page units, as the last paint of the selection placed them
    // (preparePaint places them for the paint).
    KwVector rotatePos() const { return m_RotatePos; }
    KwVector deletePos() const { return m_DeletePos; }
    KwVector propertiesPos() const { return m_PropertiesPos; }
    QPoint rotationPivot() const { return m_RotationPivot; }
    QSize iconSize() const { return m_IconSize; }
    // A widget pixel position in page units.
    QPoint toPage(const QPoint &widget) const;
    // The figures' drawing units: page units over the resolution.
    QPointF figurePoint(const QPoint &widget) const override;
    double pointerZoom() const override { return viewScale() > 0 ? viewScale() : 1.0; }
    double devicePixelScale() const override;
    // The collection's 3-D galleries, once their background load has been joined.
    Kw3DGalleryCollection *galleries3D() override;
    int innerEditMode() const override { return m_GraphEditMode; }
    KwUndoStack *figureUndoStack() override { return undoStack(); }
    // The pointer's page position when it lies on the figure.
    bool propertiesPoint(const KwFigure &figure, QPoint *point) const override;
    // On the page itself or inside one of its groups.
    bool holdsFigure(const KwFigure *figure) const override;
    // The wheel over the single selected embedded view goes to it; true when it took it.
    bool innerWheel(QWheelEvent *event);
    QPoint toWidget(const KwVector &page) const;

    // --- Text figures (kwdrawwidget_text.cpp)
    // Edits a text box (23) or an annotation figure (68) in place with the document's
    // text editor panel (and annotation toolbar); the state before is kept for one undo
    // step. False for any other figure or without text figures.
    bool beginTextEdit(KwFigure *figure);
    // Ends the editing: its undo step is pushed, and a text box left empty is deleted in
    // that step. False when nothing was being edited.
    bool endTextEdit();
    // The edited figure goes (its page, or a read over the page): the panel and toolbar
    // let go of it and hide, and its undo copy is dropped, not recorded.
    void abandonTextEdit();
    bool isEditingText() const { return m_Editing; }
    KwFigure *editedFigure() const;
    bool editsInPlace(const KwFigure *figure) const;

    // --- Graphic base
    void drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                   int height) override;
    // Places the selection's icons for the zoom when the decorations show.
    void preparePaint(QPainter *painter, const QRect &page) override;
    void paintPage(QPainter *painter, const QRect &page) const override;
    // The part of the page the window shows, in page pixels before the view's zoom: the
    // information tip stays inside it.
    QRectF shownPageRect();
    // The figures are painted from a kept picture (kwdrawwidget_still.cpp): during a drag
    // and at its release the ones that stand still, and after a paint that changed no
    // figure (a pick, handles, a tip) all of them. Off, every paint draws every figure,
    // the reference the kept picture is checked against.
    void setKeepsStillFigures(bool keep);
    bool hasStillPicture() const;
    // Whether the kept picture holds every figure, none painted afresh; how many times a
    // picture of the figures was made (each a paint of every figure).
    bool stillPictureIsSettled() const;
    int stillPictureBuilds() const;
    // How many figures were painted into the kept picture after it was made (the frames'
    // moving figures and what lies under and over them).
    int stillPictureFigurePaints() const;
    // Between a press that may begin a drag and its first move, while what the drag needs
    // is still being made in the pauses of the event loop.
    bool isPreparingDrag() const { return m_DragPreparation != DragPreparation::None; }
    // A figure changed: the kept picture goes, and the page repaints in full.
    void updateAll() override;
    void selectAll() override;
    void updatePageRect() override;
    // Lays the texts out for the output (flag set) or the screen, and lays out again
    // for the screen after the output's paint.
    void prepareRender(int flag) override;
    void endRender() override;
    bool isEditingInPlace() const override { return m_Editing; }
    // Every figure takes the resolution as its scale.
    void setResolution(double resolution) override;
    // The figures that keep device pictures make them again for the new zoom.
    void setViewScale(double scale) override;
    // Every figure of the page whose scale is not the page's resolution takes it: after an
    // undo or redo step, a change of resolution. After a read every figure takes it, so
    // that each lays out what it draws at it (a figure read with the page's scale too).
    void applyResolution(bool everyFigure = false);
    void undo() override;
    void redo() override;

signals:
    void zoomChanged();
    void changeCursor(int shape);

public slots:
    void statusBarChange(const QString &message) override;
    void editFigureProperties();
    KwDrawTool currentTool() const { return m_CurrentTool; }
    void constantChanged();
    void updateDebug();
    // The context-menu commands of lines and circles: marked points that divide the
    // single selected line or circle, as one undo step.
    void divideLine();
    void divideCircle();

protected:
    // What a handler of the pointer, a key or a command changed, from least to most; one
    // call of applyChange at its end repaints for it (kwdrawwidget_still.cpp).
    enum class PageChange {
        // No figure and nothing over them: no paint; one that comes shows the kept picture.
        Nothing,
        // Only what is drawn over the figures (the selection, its handles, the tip, the
        // pointer's guide, a rubber band): repainted over the kept picture.
        Decorations,
        // The figure being made or turned as it goes: the page painted in full, nothing
        // recorded.
        Preview,
        // The selected figures and what hangs on them, nothing else (a drag's move, its
        // release, a nudge, a key the figure takes): they are painted afresh over the kept
        // picture of the others; outside a drag the figures count as changed.
        Selection,
        // Any figure: the kept picture goes and the page is painted in full.
        Figures,
    };
    // The greater of two changes: a handler that did both repaints for the greater.
    static PageChange either(PageChange a, PageChange b) { return a > b ? a : b; }
    void applyChange(PageChange change);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // What a key changed, the key taken (kwdrawwidget_keys.cpp).
    PageChange keyChange(QKeyEvent *event);
    // The selection moved by offset as a nudge moves it: Selection, or Nothing when
    // every selected figure hangs on another or is locked.
    PageChange nudgedBy(const KwVector &offset);

    virtual void leftPress(QMouseEvent *event);
    virtual void rightPress(QMouseEvent *event);
    virtual void leftRelease(QMouseEvent *event);
    virtual void rightRelease(QMouseEvent *event);

private:
    // What copy takes, in drawing order: the selection and the labels of the items of a
    // selected figure that shows a view, selected or not.
    QList<KwFigure *> figuresToCopy();
    struct PointerRecord
    {
        QPoint global;
        QPoint page;
        KwVector position;
    };

    // The attraction search of the page's snapping: the snapped point for the pointer.
    GADAttractedPoint attract(const KwVector &pointer, int mode, KwFigure *edited, int tool,
                              int controlPoint);
    // The page's list of snap candidates, rebuilt after every change of figures or tool.
    void rebuildSnapCandidates();

    // Pointer helpers (kwdrawwidget_pointer.cpp).
    void storePointer(QMouseEvent *event);
    int creationModeOf(int tool) const;
    int attractionLevel() const;
    bool nearIcon(const KwVector &p, const KwVector &icon) const;
    void beginMove(QMouseEvent *event);
    void moveSelection(const KwVector &delta);
    // TranslateAllCP on each selected figure, adding delta to m_MovedBy for those it moved.
    void translateSelection(const KwVector &delta);
    KwVector gridStep(const KwVector &p) const;
    void moveControlPoint(int index, const GADAttractedPoint &point, const KwVector &p,
                          bool final);
    // Remembers, at the press on a handle, what the drag's undo step returns to.
    void beginControlPointDrag();
    // Adds to the open undo group the points a drag freed from what it carried.
    void recordFreedLinks();
    void recordControlPointMove(int index, const GADAttractedPoint &after,
                                const GADAttractedPoint &before, const KwVector &positionAfter,
                                const KwVector &positionBefore);
    void beginRotation();
    void rotateSelection(const KwVector &p, bool stepped);
    void endRotation();
    void applyFormatPainter();
    void showPointStatus(const GADAttractedPoint &point);
    void dropCreatingFigure();

    // Bearings report a new north to updateNorth (kwdrawwidget_group.cpp).
    void connectBearing(KwFigure *figure);

    // Figure creation (kwdrawwidget_create.cpp).
    // The control point the attraction search builds its guides through while point
    // moving (the figure's current creation point when -1) is placed.
    int guideAnchor(const KwFigure *figure, int moving = -1) const;
    KwFigure *createFigureForTool(int type);
    // An empty figure of the type, wired to this page: for a copy that takes another
    // figure's contents (a gallery figure's copy must not start from the chosen one).
    KwFigure *createFigureOfType(int type);
    KwFigure *wireCreatedFigure(KwFigure *figure);
    // "Use Gallery Image" with no gallery figure chosen: says so and places nothing.
    bool refusesEmptyGalleryTool();
    // Starts a figure for the tool with its first point taken and clicked; false when
    // one is under creation already or the tool makes none.
    bool startCreation(const GADAttractedPoint &point);
    // As startCreation, without the creation click.
    bool startCreationAt(const GADAttractedPoint &point);
    // Leaving a tool: the figure under creation is dropped, and neither the drag nor the
    // snapped points of its clicks carry over to the next tool.
    void forgetCreationState();
    // The one-click angle mark's press: a mark on the angle vertex found, or nothing.
    void startAngleMarkAt(const GADAttractedPoint &attracted);
    // Adds the figure under creation when its last creation step keeps it (a picture
    // whose file dialog was cancelled does not) and drops it otherwise; returns that
    // answer.
    bool finishCreation(const KwVector &release);
    void addCreatedFigure(KwFigure *figure);
    void pasteClipboardImage();
    // With forgetLater, the figure is added to it for one forgetFigures of many instead of
    // being dropped from the snap candidates at once.
    void deleteFigure(KwFigure *figure, QSet<const KwFigure *> *forgetLater = nullptr);
    void registerDependencies(KwFigure *figure);
    void prepareCompass(KwFigure *figure);
    // With "AutoPointMark" on: marked points at the new figure's ends, centre, vertices
    // and crossings, labelled A, B ... and O for a first centre; one undo step.
    void addAutomaticMarks(KwFigure *figure);
    void addAutomaticMark(const GADAttractedPoint &candidate);
    void checkOriginLabel();
    bool hasMarkedPointAt(const KwVector &p) const;
    // The next automatic label for a marked point being placed, once.
    void labelMarkedPoint(KwFigure *figure);
    void creationPress(const GADAttractedPoint &attracted, const KwVector &p);
    // A press that cleared a selection of several figures.
    void creationPressAfterSelection(const GADAttractedPoint &attracted, const KwVector &p);
    void creationMove(const KwVector &p, int level);
    void creationHover();
    // The preview of the figure being made searched again at the full level, when the
    // pointer is still where a fast move left it.
    void refinePreview();
    void creationRelease(const KwVector &p, QMouseEvent *event);
    void creationClickWithoutFigure();
    // Whether the mode places a figure's points click by click (a drag places its first
    // two): the multi-point figures, the Bezier curve, the polygons.
    static bool placesPointsByClicks(int mode);
    // A double click or right release: a polygon keeps its real points, any other
    // figure under creation is dropped. False when nothing was under creation.
    bool endPolygon();
    // Drops the newest undo steps until the stack is back at step.
    void discardStepsTo(int step);

    // Relays (kwdrawwidget_relays.cpp).
    KwGraphFigureRelay *graphRelay() const;
    KwAnnotationRelay *annotationRelay() const;
    // The single selected figure when it is of type; none otherwise.
    KwFigure *singleSelected(int type) const;
    bool placeRecordGraph(std::unique_ptr<KwPendingGraph> pending);
    void attachAnnotation(KwFigureAnnotation *annotation, bool fromMenu);

    // Painting (kwdrawwidget.cpp). Into an image (the raster pass) every figure draws in
    // mode 3.
    void paintFigures(QPainter *painter, QImage *image) const;
    // The grid and the figures of a frame of a drag, the still figures from their kept
    // picture (kwdrawwidget_still.cpp); false, nothing painted, when the frame is painted
    // in full.
    bool paintStillAndMoving(QPainter *painter, const QRect &page) const;
    // Since the last paint only what is drawn over the figures changed (the selection, its
    // handles, the tip, the pointer's guide): the next paint may show the figures' kept
    // picture. A paint without it outside a drag makes the picture again.
    void figuresStand() { m_StillPicture.figuresStand(); }
    // The selection and what hangs on it are about to change, nothing else: the kept
    // picture stays while it paints exactly those afresh each frame.
    void selectionWillMove();
    // A press that may begin a drag of the selection: the snap rebuild a first move would
    // make, where each figure reaches, and the pictures of the still figures under and
    // over what would move, are made after the press's paint in slices between events,
    // while the button stays down and no move came, so that a click pays nothing for
    // them and the drag's first frame costs what the later ones do.
    void dragMayBegin();
    // One slice of that work until deadline, if the press still may begin the drag.
    void prepareDragSlice(const QDeadlineTimer &deadline);
    // What of it is left: a move that comes first makes it before it moves anything.
    void finishDragPreparation();
    // Paints one figure into the kept picture as the page's full paint does.
    KwDrawStillPicture::PaintFigure stillFigurePainter() const;
    // The snap rebuild after the selection moved (selectionWillMove), which keeps the
    // picture; every other rebuild drops it.
    void rebuildAfterMove();
    // For each figure in paint order, whether the drag moves it: the selection and what
    // hangs on it, however deep.
    QVector<bool> movingFigures() const;
    // For each figure in paint order, whether it is one of roots or hangs on one.
    QVector<bool> figuresHangingOn(const QVector<KwFigure *> &roots) const;
    // Whether every figure the kept picture shows standing still stands where the last
    // frame showed it; the prints of where every figure stands taken for the next frame.
    bool stillFiguresStood(const QVector<bool> &moving) const;
    // The figures the next undo (or redo) step only moves, when that is all it does
    // (kwdrawwidget_still.cpp); false for any other step and for none.
    bool figuresOnlyMovedByStep(bool redo, QVector<KwFigure *> &moved) const;
    // Undo or redo of one step; a step that only moves figures the last drag moved keeps
    // that drag's picture of the others.
    void stepHistory(bool redo);
    // The information tip (kwdrawwidget_text.cpp): filled by the single selected figure
    // near p, else hidden.
    void updateHoverTip(const KwVector &p);
    // The tip shown is filled again from the figure it describes, at the point it was
    // made for, after that figure changed (a dialog, an edit inside it, an undo); hidden
    // when the figure is gone or no longer answers there.
    void refreshTip();
    // Hides the information tip when it describes one of figures.
    void hideTipOf(const QVector<KwFigure *> &figures);
    // The tip's context menu ("Edit Properties...", "Add Annotation"); false, and no
    // menu, while no tip is shown.
    bool runContextMenu(QMouseEvent *event);
    void paintTip(QPainter *painter) const;
    // The figure of this page the information tip describes while it is displayed; none
    // for a tip of another page's figure, which this page never shows.
    KwFigure *tipFigureHere() const;
    // The raster pass of the click regions at the painter's device resolution, drawn
    // under the figures; nothing without click regions.
    void paintClickRegionFills(QPainter *painter) const;
    void paintClickRegionMarkers(QPainter *painter, double zoom) const;
    // Where the selection's icons show at zoom, in page units over the resolution (as
    // they are drawn): none while rotating or without a selection.
    struct SelectionIcons
    {
        bool placed = false;
        QPoint pivot;
        KwVector deleteAt;
        // The single selected figure's properties icon place, shown when it has a dialog.
        bool single = false;
        KwVector propertiesAt;
        bool propertiesShown = false;
        bool rotateShown = false;
        KwVector rotateAt;
    };
    SelectionIcons selectionIcons(double zoom) const;
    // The icons' places as the hit tests read them, from selectionIcons.
    void placeSelectionIcons(double zoom);
    void paintSelectionDecorations(QPainter *painter, double zoom) const;
    // m_CurrentPoint with the figures it names that no registry holds any more left out.
    GADAttractedPoint shownGuide() const;
    void pruneSelection();
    void afterHistoryStep();

    // One undo group: each selected figure's own record, then apply(figure); without a
    // selection store(settings group "Current") instead.
    template <typename Apply, typename Store>
    void applyStyle(Apply apply, Store store);
    // A command on the selection first ends the typing in a selected text box, as a step
    // of its own before the command's: Undo then takes back the command, not the typing.
    void endTextEditInSelection();
    enum class Reflection { Vertical, Horizontal, ObliqueUp, ObliqueDown };
    void reflect(Reflection reflection);
    template <typename Reorder>
    void relayout(Reorder reorder);
    void groupSelection(bool freeLinks);
    void addDividingPoints(KwFigure *figure, int divisions, bool circle);
    KwDrawCollection *drawCollection() const;
    int selectTolerance() const;

    KwGrid m_Grid;
    QString m_DimensionsScale = QStringLiteral("1:1");
    int m_DimensionsUnit = 1;
    bool m_LineStyleFlag = false;
    QString m_StatusText;
    KwFigureVector m_Figures;
    KwFigureVector m_Selection;

    PointerRecord m_PointerRecord;
    // Where the pointer rested when the tip was made (updateHoverTip).
    QPoint m_TipPoint;
    // The tip's template and its variables' values as the tip shows them: a move that
    // changes none of them only moves the tip.
    QStringList m_TipValues;
    PointerRecord m_SavedPointerRecord;
    QPoint m_PressPosition;
    int m_MoveCount = 0;
    bool m_LeftDown = false;
    bool m_RightDown = false;
    bool m_PressActive = false;
    bool m_PressedEmpty = false;
    bool m_FormatPainterArmed = false;
    KwFigure *m_FormatPainterSource = nullptr;
    bool m_MovedSinceClick = true;
    bool m_Snapping = true;
    int m_Mode = 1;
    KwVector m_LastDragPos;
    KwVector m_MoveReference;
    int m_DragState = DragIdle;
    KwVector m_PressPoint;
    QPoint m_PressAttracted;
    int m_HandleIndex = -1;
    QPoint m_LastGlobalPos = QPoint(-1000000, -1000000);
    int m_PreviousTool = 0;
    // Where the dragged control point was, and what it hung on, when the drag began:
    // the state the drag's undo step returns to.
    GADAttractedPoint m_DragStartPoint;
    // The selected groups' own undo records taken at that press: a corner drag replaces
    // members, which replaying the drag backwards would not bring back.
    std::vector<std::pair<KwFigure *, std::unique_ptr<KwUndoRec>>> m_DragStartCopies;
    // The points hanging on what a move or handle drag carries, as they stood at its press.
    std::unique_ptr<KwUndoChildLinks> m_DragLinks;
    // From a press to its release the defaults the moves read (units, the tip's fonts)
    // come from one opening of the settings, not one a read.
    std::unique_ptr<KwSettingsReadBatch> m_PressSettings;
    // Where the work dragMayBegin started stands; the press it serves (by count).
    enum class DragPreparation { None, Snapping, Reach, Pictures, Layers };
    DragPreparation m_DragPreparation = DragPreparation::None;
    int m_PreparedPress = 0;
    // How far the move or nudge under way carried each selected figure.
    QHash<const KwFigure *, KwVector> m_MovedBy;
    // The undo step count before the last left press, so that a double click drops
    // exactly what its first click recorded.
    int m_StepBeforePress = 0;

    // How far the compass was opened by the last compass figure made with its tool.
    KwCompassSpread m_CompassSpread;
    int m_CurrentTool = 0;
    KwFigure *m_CreatingFigure = nullptr;
    // The figure under creation while its last step runs (a dialog of its own may be
    // open): the step keeps or drops it, nothing else may.
    const KwFigure *m_FinishingFigure = nullptr;
    KwFigure *m_LastCreated = nullptr;
    int m_GraphEditMode = 0;
    // The page's one cache of device pixels, which only a paint can fill: the paint
    // writes it and nothing else.
    mutable KwDrawStillPicture m_StillPicture;
    // Per figure in paint order, a print of its id and points as the last frame from the
    // kept picture showed it.
    mutable QVector<quint64> m_ShownPrints;
    bool m_KeepsStillFigures = true;
    // The change at hand touches only what the kept picture paints afresh, or no figure:
    // its snap rebuilds and updateAll leave the picture.
    bool m_ChangeKeepsPicture = false;
    QImage m_RotateIcon;
    QImage m_PropertiesIcon;
    QImage m_DeleteIcon;
    QSize m_IconSize;
    GADAttractedPoint m_AttractedPoint;
    QPointer<KwFigure> m_EditedFigure;
    bool m_Editing = false;
    std::unique_ptr<KwConstantSet> m_CurrentConstants;
    KwVector m_RotatePos;
    KwVector m_DeletePos;
    KwVector m_PropertiesPos;
    QPoint m_RotationPivot;
    bool m_Rotating = false;
    KwUndoRec *m_PendingUndo = nullptr;
    // The undo step before the text box being edited was made by the text tool; -1 when
    // the box stood on the page before its editing began.
    int m_NewTextStep = -1;
    // The last snapped point; its guide is painted through shownGuide.
    GADAttractedPoint m_CurrentPoint;
    // Where the pointer was when m_CurrentPoint was searched at the full level for the
    // figure being made (its preview); a release or click there takes that point, so
    // the figure lands where the preview showed it. A fast move searches at a lower
    // level; the full search follows once the events are handled (refinePreview).
    KwVector m_PreviewPointer;
    bool m_PreviewSearched = false;
    QString m_LastAnnotatedPointText;
    int m_LastLabelFlag = 0;
    bool m_HasOriginLabel = false;
    KwVector m_North;
    bool m_IsCurrentPage = false;

    // The select tool's area drag: the rubber band runs from m_PressPoint to here.
    bool m_AreaSelecting = false;
    KwVector m_AreaCorner;
    // The rotate icon was drawn for the present selection; only shown icons answer.
    bool m_RotateShown = false;

    // What the snapping reads of this page.
    class SnapContext;
    std::unique_ptr<SnapContext> m_SnapContext;
    std::unique_ptr<KwDrawSnapping> m_SnapEngine;

    // Pick cycling: the integer point of the last pick and the position to return next.
    QPoint m_LastPick = QPoint(-1, -1);
    int m_PickCycle = 0;
};
