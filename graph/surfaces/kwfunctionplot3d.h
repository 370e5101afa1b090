#pragma once

#include "foundation/geometry/kwvector.h"
#include "foundation/geometry/kwvector3d.h"

#include <QtCore/QVector>
#include <QtGui/QColor>

class KwFunction5;
class KwFunctionSegment;
class KwSpace3D;
struct KwFunctionSample;
class QPainter;
class QPen;

// The 3-D plotting of one function record into the space it is shown in
// (function.space): surface grids and their shaded patches or wire mesh, space curves,
// space vectors, and the pieces from which plane curves are extruded along z. Every
// element is made by the space, which owns it; the record's surfaceElements only refers
// to them. Kept beside the record so that the plotting dispatcher can call it.
class KwFunctionPlot3D
{
public:
    explicit KwFunctionPlot3D(KwFunction5 &function);

    // Kinds 12 to 15: a grid of ("divisions" + 1) rows of samples in a new segment, and
    // the two section curves through the current x and y.
    void sampleSurfaceGrid(int kind);
    // Kinds 13 to 15: the grid's (u, v, value) points turned into space points.
    void mapSurfaceCoordinates(int kind);
    void addShadedSurface(KwFunctionSegment &grid);
    void addSurfaceMesh(KwFunctionSegment &grid);
    // Joins the cut seams of patches anchored at the same x and y.
    void weldSurfaceSeams();

    // Kind 18, x(t), y(t), z(t) from programs 0, 1 and 2; returns 3.
    int plotSpaceCurve();
    // Kind 16: vectors chained tip to tail, points and scalar factors.
    void plotSpaceVectors(bool flag);

    // Pieces of an extruded plane curve (the current segment's samples).
    void addCurveAtDepth(double z);
    void addExtrusionStrip(const KwFunctionSample &a, const KwFunctionSample &b, double zLow,
                           double zHigh, double dz, const QColor &colour);
    void addDepthLine(const KwFunctionSample &a, double zLow, double zHigh);
    void addPointConstructionLines(const KwVector3D &p);

    static void drawScreenPolylines(QPainter *painter, const QPen &pen, const KwFunctionSegment *segment);
    // Draws a smooth curve through points and empties them.
    static void drawSmoothCurve(QPainter *painter, const QPen &pen, double smoothing,
                                QVector<KwVector> &points);

    // The plane point of a curve sample: (argument, value), for x = f(y) (value,
    // argument).
    KwVector samplePoint(const KwFunctionSample &sample) const;

private:
    void addSectionCurves();
    double variableValue(int index) const;
    bool variableShown(int index) const;

    KwFunction5 &m_function;
    KwSpace3D *m_space;
};
