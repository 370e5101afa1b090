#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QString>

#include <memory>

class KwConstantGraph;
class KwFigure;
class KwOptionGraph4;
class KwOptionStat3;
class KwUndoStack;

// The graph editor's modes, as the page keeps them (m_GraphEditMode) and the figures'
// inner handling reads them.
namespace KwGraphEditMode {
enum : int {
    Select = 0,
    Integral = 1,
    Zoom = 3,
    TangentLine = 4,
    MarkedPoint = 5,
    Table = 6,
    ArcLength = 7,
    Ruler = 8,
};
}

// A function graph or statistics graph read from a stored record, waiting to become a
// figure on a drawing page.
class KwPendingGraph
{
public:
    virtual ~KwPendingGraph();
    // 54 for a function graph, 55 for a statistics graph.
    virtual int figureType() const = 0;
    // The second creation point of the figure whose first lies at first, in page units:
    // the graph's own size on the page of that resolution.
    virtual KwVector farCorner(const KwVector &first, double resolution) const = 0;
    // The created figure takes the graph (and a statistics figure rebuilds its table).
    virtual void assignTo(KwFigure *figure) = 0;
};

// What the drawing page asks of its embedded function-graph (type 54) and statistics-
// graph (type 55) figures. Those figures, their graphs and option records live in
// layers the canvas does not include; the program installs a relay that knows them on
// the collection. The page calls it only for a figure of the right type.
class KwGraphFigureRelay
{
public:
    enum class Axis { X, Y, Z };
    enum class HomeOrientation { ZUp, ZLeft, ZRight };

    virtual ~KwGraphFigureRelay();

    // The figure's graph takes the undo stack and opens its function editor.
    virtual void editGraph(KwFigure *graph, KwUndoStack *undoStack) = 0;
    virtual void toggle3D(KwFigure *graph) = 0;
    virtual void toggleMask(KwFigure *graph) = 0;
    virtual void toggleAutoRotate(KwFigure *graph, Axis axis) = 0;
    virtual void setHomeOrientation(KwFigure *graph, HomeOrientation orientation) = 0;
    virtual void applyGraphOptions(KwFigure *graph, const KwOptionGraph4 &options) = 0;
    virtual void applyStatOptions(KwFigure *stat, const KwOptionStat3 &options) = 0;
    // What the constant controller asks of the graph; none for another figure.
    virtual KwConstantGraph *constantGraph(KwFigure *graph);

    // The graph a stored record's text describes; none when it cannot be read.
    virtual std::unique_ptr<KwPendingGraph> readGraphRecord(const QString &text) = 0;
    virtual std::unique_ptr<KwPendingGraph> readStatRecord(const QString &text) = 0;
};

// The program's relay: function graphs are graph figures (KwFigGraph, type 54) and
// statistics graphs statistics figures (KwFigStat, type 55), whose graph each call drives.
class KwGraphFigures : public KwGraphFigureRelay
{
public:
    // The graph's function editor, its edit one step on the page's undo stack.
    void editGraph(KwFigure *graph, KwUndoStack *undoStack) override;
    // The graph shown in space, or back in the plane ("force3DAxes").
    void toggle3D(KwFigure *graph) override;
    // The graph's content hidden, or shown again ("hideAll").
    void toggleMask(KwFigure *graph) override;
    void toggleAutoRotate(KwFigure *graph, Axis axis) override;
    void setHomeOrientation(KwFigure *graph, HomeOrientation orientation) override;
    // The display style of the preferences (KwGraphScene::applyStyleFrom).
    void applyGraphOptions(KwFigure *graph, const KwOptionGraph4 &options) override;
    // The plane's appearance of the preferences (KwStatData3::copyPlaneAppearance).
    void applyStatOptions(KwFigure *stat, const KwOptionStat3 &options) override;
    // The figure's graph (its scene).
    KwConstantGraph *constantGraph(KwFigure *graph) override;
    // The graph of a graphics-store record; none when the text is not a graph's record
    // (a statistics record must hold its data, "m_Data").
    std::unique_ptr<KwPendingGraph> readGraphRecord(const QString &text) override;
    std::unique_ptr<KwPendingGraph> readStatRecord(const QString &text) override;
};
