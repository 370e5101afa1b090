#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwembeddedview.h"
#include "figures/graph/kweditdatafunction.h"
#include "figures/lines/kwfignorotaterectbase.h"

#include <memory>

class KwGraphScene;
class KwPlainGraphAnnotation;
class QMouseEvent;

// A function graph on a drawing page (type 54): the graph of its style record painted
// into an axis-parallel frame dragged out on the page, at the page's zoom. The graph uses
// the page's constants. The style record holds the graph's model; the figure owns the
// scene (KwGraphScene) that shows it: layout, samples, selection, controller. When the
// graph is changed (its functions, constants, frame or options), the figure lays it out
// in its frame and samples it at once, so that a paint only draws.
class KwFigGraph : public KwFamilyFigure<KwFigGraph, KwEditDataFunction, KwFigNoRotateRectBase>,
                   public KwEmbeddedView
{
    Q_OBJECT

public:
    KwFigGraph();
    ~KwFigGraph() override;

    using KwFigNoRotateRectBase::assign;
    // The other figure's points and style record (its graph's model), and the view state
    // of its graph (KwGraphScene::assignViewState), laid out again.
    virtual void assign(const KwFigGraph &other);

    // The graph as the figure shows it; the style record's model is its model.
    KwGraphScene &scene() { return *m_scene; }
    const KwGraphScene &scene() const { return *m_scene; }
    // Sets the graph's four change flags and lays it out in the frame and samples it
    // now, so the next paint only draws; then the figures hanging on it follow.
    void markGraphChanged(bool moveDependents = true);
    // The frame in drawing units: corner 0 and corner 2, put in order.
    QRect graphRect() const;

    KwEmbeddedView *embeddedView() override { return this; }
    // The graph's editing modes the page's graph tools choose: 0 select, 1 integral and
    // 3 to 8; the others leave the pointer to the page.
    bool acceptsInnerMode(int mode) const override;
    // The page's pointer, keys and wheel in a graph mode go to the graph's controller
    // (kwfiggraph_input.cpp), in graph pixels, its edits recorded on the page's undo
    // stack. A press in a tool's mode or on an item of the graph keeps the figure in
    // place; in the select mode any other drag moves it.
    bool innerMousePress(QMouseEvent *event, KwFigurePage *page) override;
    bool innerAnnotationEvent(QMouseEvent *event, KwFigurePage *page) override;
    bool innerMouseRelease(QMouseEvent *event, KwFigurePage *page) override;
    // The right button's release inside the frame: the graph's context menu; true.
    bool innerPointerEvent(QMouseEvent *event, KwFigurePage *page) override;
    // A left double-click in the select mode on an overlay (the first click selected it)
    // opens that overlay's properties through the controller and answers true; anywhere
    // else false, and the page opens the graph's own properties.
    bool innerDoubleClick(QMouseEvent *event) override;
    // The graph's own selection (its overlays and annotations): the page's Delete, Cut
    // and "Edit Properties..." act on it instead of on the whole figure while it holds
    // any item.
    bool hasSingleInnerSelection() const override;
    bool hasInnerSelection() const override;
    void deleteInnerSelection(KwUndoStack *undoStack) override;
    void editInnerSelection(QWidget *parent) override;
    void clearInnerSelection() override;
    // A key event: true when the graph used it. fresh (1): the press that selected the
    // graph is the last one, and the graph takes only its turning keys.
    bool innerEvent(QEvent *event, int fresh, int b) override;
    void innerWheel(QWheelEvent *event) override;
    // Keys reach the graph once it has taken a press; a freshly selected graph moves.
    bool isInteractiveView() const override { return true; }
    bool isRotatableView() const override { return true; }
    // The page hides its background grid under a graph.
    bool hasPlotArea() const override { return true; }

    // Mode 0 the graph in the frame; mode 1 the frame's outline; mode 3 the outline and
    // the graph drawn faint, without background or annotations.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // Lays the graph out where the page shows it when a change has not been.
    void prepareForPaint(QPainter *painter) override;
    // The whole inside of the frame hits, and so does a table of values of the graph
    // that stands outside it; lastHit keeps which.
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void TranslateAllCP(KwVector offset) override;
    // A graph offers no special points of its own.
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    // The graph item under p (a point of interest, a curve, an overlay), else the grid
    // point of the plane: one point on the figure whose parameter names the item, so a
    // point snapped there follows it.
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    // The graph describes the item under the pointer (the base's information text when
    // the annotation is not one a graph can fill or nothing is there).
    bool attachInfoAnnotation(KwFigureAnnotation *annotation, const QPoint &anchor) override;
    // An annotation hung on a graph item takes the item's current texts.
    void refreshAnnotation(KwFigureAnnotation *annotation) override;
    // The page's constants become the graph's.
    void setConstants(KwConstantSet *constants) override;
    void setScale(double scale) override;
    void constantsChanged() override;
    void invalidateInner(int value) override;
    // A changed graph is laid out in the frame and sampled before the figures hanging on
    // it move.
    void updateDependents(int depth) override;
    // A parameter whose text is a point of interest ("POI4") names that point as the
    // graph now has it, in drawing units; any other parameter is a point of the frame.
    KwVector pointAtParameter(KwParameter parameter) const override;
    // A point hung on an overlay of the graph keeps the overlay, found by its key, under
    // its present index.
    bool followParameter(KwParameter &parameter) const override;

    // The graph properties dialog over the graph; OK applies its options and functions
    // and marks the graph changed. The page keeps the figure's undo copy.
    int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int mode,
                       bool preview) override;
    bool hasPropertiesDialog() const override { return true; }
    // A graph dragged out without functions opens its properties on the quick entry
    // page; the figure stays whatever the dialog's outcome.
    bool finishCreationStep(QWidget *parent, int step) override;

    // An annotation the graph's item menus add: the drawing gets it through addAnnotation
    // as an annotation of the text layer, anchored in drawing units (the graph has no
    // annotation list of its own). Nothing while no annotation factory is installed.
    void handOverAnnotation(const KwPlainGraphAnnotation &annotation);

    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // What the last Near hit: 0 nothing, 1 the frame, 2 a table of values of the graph
    // that stands outside it.
    int lastHit() const { return m_lastHit; }

private:
    // After the frame moved or was resized from before: the tables of values move with
    // its top-left corner, and the graph is laid out in it and sampled (and its
    // dependents moved, if asked).
    void frameChanged(const QRect &before, bool moveDependents);
    // The event in drawing units, for the controller to divide by the page's zoom.
    QMouseEvent innerEventAt(QMouseEvent *event, KwFigurePage *page) const;
    // The controller's tip from the item under the drawing point.
    void refreshTip(const QPointF &drawing);
    void prepareController(KwFigurePage *page);
    // What a change left to do: the graph laid out in the frame at the render's font
    // scaling and sampled; false, nothing done, while the frame is empty or the page has
    // not given the figure its scale.
    bool layOutGraph();
    // The graph in its frame as the last layout left it, faint when ghost.
    void paintGraphOn(QPainter *painter, bool ghost) const;

    // The style record, the figure's for its whole life: the scene bound to its model
    // never outlives it.
    KwEditDataFunction *m_graphData;
    // Shows the model of the style record; made after it, deleted before it.
    std::unique_ptr<KwGraphScene> m_scene;
    mutable int m_lastHit = 0;
    KwFigurePage *m_innerPage = nullptr;
    // The press took the gesture: the page keeps the figure where it is.
    bool m_innerTaken = false;
    // The page gave the figure its scale (setScale): the frame is in display units.
    bool m_scaleGiven = false;
};

void registerGraphFigures();
