#pragma once

#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwgraphmark.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/plane/kwhitregionset.h"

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
    int fn = -1;
    bool asDots = false;
    std::vector<KwVector> points;
};

// What a graph shows of its model beside the model itself: what the last layout and
// compute made of it (marks, joins, hit regions, crossings, boundary records, shading,
// the layout's key and plot area) and what the pointer picked (the points near it and
// the six selected overlays). The graph widget owns one and refers to its parts.
//
// Painting reads the model (a const KwGraph) as the last layout and compute left it and
// writes only the marks the functions hand over while they are drawn: what it draws
// (the 3-D frame's axes and grid included) was made before, after the change.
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
    };
    // The plane: background and grid, regions, integrals and tangents, axes, tables, the
    // functions (their marks into segments), arc lengths, rulers, marked points and the
    // segment lists; with "hideAll" only the plane.
    void paintPlane(QPainter *painter, const KwGraph &graph, const PaintArgs &args);
    // The space's drawing list, made and sorted by the compute step.
    void paintSpace(QPainter *painter, const KwGraph &graph) const;
    // The inequation regions, under everything else.
    void drawRegions(QPainter *painter, const KwGraph &graph) const;
    // The joins of piecewise functions (with "JoinDomainJumps") and the marks.
    void drawSegmentLists(QPainter *painter, const KwGraph &graph, double scale) const;

    // Marks the functions hand over while they are drawn, and the joins between the
    // pieces of piecewise functions built by compute.
    QVector<KwGraphMark> segments;
    QVector<KwGraphMark> jumpSegments;
    KwHitRegionSet hitRegions;
    QVector<KwPointOfInterest> intersections;
    // Four inequations just inside the plot's edges that close the regions, numbered
    // after the functions wherever crossings name records.
    QVector<KwFunction5> boundaryRecords;
    std::vector<KwRegionRecord> regions;
    double regionDotHalfSize = 1.0;
    // The points of interest near the last pointer position.
    QVector<KwPointOfInterest> pointsAtPosition;
    int selectedIntegral = -1;
    int selectedTangent = -1;
    int selectedMarkedPoint = -1;
    int selectedTable = -1;
    int selectedRuler = -1;
    int selectedArcLength = -1;

    // What the last layout was made for (the widget's layoutKey) and the family of a
    // constant the last compute sampled (its familyKey).
    QString layoutKey;
    QString familyKey;
    // The plot area of the last 2-D layout (the graphic's rectangle less the tables'
    // room), the scale it was laid out at, its resolution and whether its fonts were
    // display-scaled.
    QRect plotArea;
    double layoutScale = 1.0;
    int layoutDpi = 0;
    bool layoutFontScaled = false;
    // The space's elements that belong to the functions (made by the last compute);
    // those after them are the axes and grid of the frame.
    int functionElementCount = 0;
    // A 3-D layout since the space's drawing list was last made.
    bool spaceFrameStale = true;
};
