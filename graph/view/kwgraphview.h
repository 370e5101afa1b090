#pragma once

#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwgraphmark.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/overlays/kwmousepoint.h"
#include "graph/overlays/kwtablelayout.h"
#include "graph/plane/kwhitregionset.h"
#include "graph/view/kwkeptframe.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

class KwConstantSet;
class KwGraph;
class QPainter;

// A shaded region of inequations: one inequation's (fn its record) or the feasible
// region of all (fn -1), as a polygon in graph units or as grid squares at widget
// positions.
struct KwRegionRecord
{
    int fn() const { return m_fn; }
    void setFn(int fn) { m_fn = fn; }
    bool isAsDots() const { return m_asDots; }
    void setAsDots(bool asDots) { m_asDots = asDots; }
    const std::vector<KwVector> &points() const { return m_points; }
    void addPoint(const KwVector &point) { m_points.push_back(point); }
    void reservePoints(int count) { m_points.reserve(size_t(count)); }
    void setPoints(const std::vector<KwVector> &points) { m_points = points; }

private:
    int m_fn = -1;
    bool m_asDots = false;
    std::vector<KwVector> m_points;
};

// What a graph shows of its model beside the model itself: what the last layout and
// compute made of it (marks, joins, hit regions, crossings, boundary records, shading,
// the tables' boxes, the layout's key and plot area) and what the pointer picked (the
// points near it and the six selected overlays). The graph's scene (KwGraphScene) owns
// one and is the one that writes what the layout and the compute made.
//
// Painting reads the model (a const KwGraph) and the view as the last layout and compute
// left them and writes neither, the kept frame's pixels aside: what it draws (the 3-D
// frame's axes and grid included) was made before, after the change. The hit
// tests (kwgraphview_hits.cpp) read it too and write only the selections, the points
// at the pointer and what a drag keeps of its press.
class KwGraphView
{
public:
    // What a paint takes beside the model: the constants the functions and overlays
    // read, the graph's scale for mark sizes, the faint render and whether any record is
    // of a kind that asks for the alternative end titles.
    struct PaintArgs
    {
        KwConstantSet *constants = nullptr;
        double scale = 1.0;
        bool ghost = false;
        bool any3D = false;
        // What of the plane is painted: all of it, or what lies under the tables and
        // curves (background, grid, regions, integrals, tangents and axes), or the rest.
        enum Part { All, Under, Over };
        Part part = All;
    };
    // The plane: background and grid, regions, integrals and tangents, axes, tables, the
    // functions, arc lengths, rulers, marked points, the joins and the marks the curves
    // handed over while drawn; with "hideAll" only the plane.
    void paintPlane(QPainter *painter, const KwGraph &graph, const PaintArgs &args) const;
    // Lays every table of the graph out for the painter's device at scale, one record
    // per table index (a record laid out as it was measures nothing again).
    void layOutTables(const KwGraph &graph, QPainter *painter, double scale);
    // The box of table index as last laid out; an empty rectangle without one.
    QRect tableBox(int index) const;
    // The space's drawing list, made and sorted by the compute step.
    void paintSpace(QPainter *painter, const KwGraph &graph) const;
    // The inequation regions, under everything else.
    void drawRegions(QPainter *painter, const KwGraph &graph) const;
    // The joins of piecewise functions (with "JoinDomainJumps") and the curves' marks.
    void drawSegmentLists(QPainter *painter, const KwGraph &graph, const QVector<KwGraphMark> &marks,
                          double scale) const;

    // Item hit tests. The selection family stores the index of the overlay under the
    // pointer in its selected-overlay index and returns it (-1 for none); a table is hit
    // inside its laid-out box (the last table on top), which also keeps the pointer's
    // offset from the table's drawn anchor for the drag. The item
    // family answers the item under the pointer as a point of interest whose kind names
    // it (a default point, kind 0, when nothing is there).
    int selectArcLengthAt(const KwGraph &graph, KwMousePoint point);
    int selectTangentAt(const KwGraph &graph, KwMousePoint point);
    int selectIntegralAt(const KwGraph &graph, KwMousePoint point);
    int selectMarkedPointAt(const KwGraph &graph, KwMousePoint point);
    int selectRulerAt(const KwGraph &graph, KwMousePoint point);
    int selectTableAt(const KwGraph &graph, KwMousePoint point);
    // The end of the selected ruler (arc length) that a press at pos takes, kept in
    // rulerEnd (arcLengthEnd) for the drag and returned; -1 without a selected one.
    int grabRulerEnd(const KwGraph &graph, QPoint pos);
    int grabArcLengthEnd(const KwGraph &graph, QPoint pos);
    KwPointOfInterest arcLengthPointAt(const KwGraph &graph, KwMousePoint point) const;
    KwPointOfInterest integralPointAt(const KwGraph &graph, KwMousePoint point) const;
    KwPointOfInterest integralSolidPointAt(const KwGraph &graph, KwMousePoint point) const;
    KwPointOfInterest markedPointAt(const KwGraph &graph, KwMousePoint point) const;
    KwPointOfInterest rulerPointAt(const KwGraph &graph, KwMousePoint point) const;
    KwPointOfInterest tangentPointAt(const KwGraph &graph, KwMousePoint point) const;
    // The first prepared record the pointer is near (its own nearestPoint): kind 24, 25
    // for a parametric curve, 31 and 32 on the derivative curves.
    KwPointOfInterest functionPointAt(const KwGraph &graph, KwMousePoint point) const;
    KwPointOfInterest surfacePointAt(const KwGraph &graph, KwMousePoint point) const;
    // A crossing within sqrt(10) pixels that no boundary record makes.
    KwPointOfInterest intersectionAt(const KwGraph &graph, KwMousePoint point) const;
    // The points of interest near pos into pointsAtPosition, sorted stably by kind;
    // whether there are any.
    bool collectPointsAt(const KwGraph &graph, QPoint pos);

    // What the last layout and compute made, read by paints, hit tests and the item
    // annotations (the scene, KwGraphScene, writes them).
    // The joins between the pieces of piecewise functions, built by compute.
    const QVector<KwGraphMark> &jumpSegments() const { return m_jumpSegments; }
    // The click regions the last layout recorded.
    const KwHitRegionSet &hitRegions() const { return m_hitRegions; }
    // The crossings of the records, at most KwGraphScene::maxIntersections.
    const QVector<KwPointOfInterest> &intersections() const { return m_intersections; }
    // Four inequations just inside the plot's edges that close the regions, numbered
    // after the functions wherever crossings name records.
    const QVector<KwFunction5> &boundaryRecords() const { return m_boundaryRecords; }
    const std::vector<KwRegionRecord> &regions() const { return m_regions; }
    double regionDotHalfSize() const { return m_regionDotHalfSize; }
    // The points of interest near the last pointer position.
    const QVector<KwPointOfInterest> &pointsAtPosition() const { return m_pointsAtPosition; }
    // The selected overlay of each list, -1 for none: set by the hit tests, forgotten by
    // a delete; a setter that changes nothing returns at once.
    int selectedIntegral() const { return m_selectedIntegral; }
    int selectedTangent() const { return m_selectedTangent; }
    int selectedMarkedPoint() const { return m_selectedMarkedPoint; }
    int selectedTable() const { return m_selectedTable; }
    int selectedRuler() const { return m_selectedRuler; }
    int selectedArcLength() const { return m_selectedArcLength; }
    void setSelectedIntegral(int index) { m_selectedIntegral = index; }
    void setSelectedTangent(int index) { m_selectedTangent = index; }
    void setSelectedMarkedPoint(int index) { m_selectedMarkedPoint = index; }
    void setSelectedTable(int index) { m_selectedTable = index; }
    void setSelectedRuler(int index) { m_selectedRuler = index; }
    void setSelectedArcLength(int index) { m_selectedArcLength = index; }
    // Whether any of the six lists has a selected overlay.
    bool hasSelectedOverlay() const;
    // All six selections forgotten.
    void clearSelectedOverlays();
    // The pointer's offset from the selected table's drawn anchor at the hit that
    // selected it: a drag of the table keeps it.
    QPointF tableGrab() const { return m_tableGrab; }
    // The end of the selected ruler and arc length the last press took (-1 none): a drag
    // moves that end.
    int rulerEnd() const { return m_rulerEnd; }
    int arcLengthEnd() const { return m_arcLengthEnd; }
    // A press with another tool takes no end.
    void forgetGrabbedEnds() { m_rulerEnd = m_arcLengthEnd = -1; }
    // What the last layout was made for (the scene's layoutKey), empty before the first,
    // and the plot area it laid out (the graphic's rectangle less the tables' room).
    QString layoutKey() const { return m_layoutKey; }
    QRect plotArea() const { return m_plotArea; }
    int layoutDpi() const { return m_layoutDpi; }
    // The tables' boxes by table index, laid out before every paint (a box placed here
    // by hand stands until the next layout).
    const std::vector<KwTableLayout> &tableLayouts() const { return m_tableLayouts; }
    std::vector<KwTableLayout> &tableLayouts() { return m_tableLayouts; }
    // What the last plane frames left on a raster device (kwkeptframe.h).
    const KwKeptFrame &keptFrame() const { return m_keptFrame; }

private:
    friend class KwGraphScene;

    QVector<KwGraphMark> m_jumpSegments;
    KwHitRegionSet m_hitRegions;
    QVector<KwPointOfInterest> m_intersections;
    QVector<KwFunction5> m_boundaryRecords;
    std::vector<KwRegionRecord> m_regions;
    double m_regionDotHalfSize = 1.0;
    // The tables' boxes by table index, made by layOutTables before each paint; painted
    // and hit only where one was made for the table.
    std::vector<KwTableLayout> m_tableLayouts;
    QVector<KwPointOfInterest> m_pointsAtPosition;
    int m_selectedIntegral = -1;
    int m_selectedTangent = -1;
    int m_selectedMarkedPoint = -1;
    int m_selectedTable = -1;
    int m_selectedRuler = -1;
    int m_selectedArcLength = -1;
    QPointF m_tableGrab;
    int m_rulerEnd = -1;
    int m_arcLengthEnd = -1;
    // The layout's key and the family of a constant the last compute sampled (the
    // scene's familyKey).
    QString m_layoutKey;
    QString m_familyKey;
    // The plot area of the last 2-D layout, the scale it was laid out at, its resolution
    // and whether its fonts were display-scaled.
    QRect m_plotArea;
    double m_layoutScale = 1.0;
    int m_layoutDpi = 0;
    bool m_layoutFontScaled = false;
    // The pixels the last plane frame left on a raster device, and those the part under
    // the tables and curves left, copied instead of painted while what they drew is the same.
    // A cache only a paint can fill (it keeps the device's pixels with the calls that set
    // them), so a const paint fills it; it holds nothing a paint or a hit test reads
    // otherwise.
    mutable KwKeptFrame m_keptFrame;
    // The space's elements that belong to the functions (made by the last compute);
    // those after them are the axes and grid of the frame.
    int m_functionElementCount = 0;
    // A 3-D layout since the space's drawing list was last made.
    bool m_spaceFrameStale = true;
};
