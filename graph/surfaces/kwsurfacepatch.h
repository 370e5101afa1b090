#pragma once

#include "foundation/geometry/kwvector3d.h"

#include <QtGui/QColor>

class Kw3DSurfacePolygon;
class KwFunction5;
class KwSpace3D;

// Function kinds 12 to 18 are plotted in a 3-D space.
bool isSpaceKind(int kind);

// A value counts as undefined beyond 1000000000001 (the marker 1000000000001.2), and
// so does a value that is not a number.
bool isUndefinedValue(double value);

// The point where the cell edge from p1 (inside) to p2 reaches the z range zLow .. zHigh.
// An undefined p2 is first pulled back towards p1 in 2 % steps until the function gives
// a value there; without a function (or a defined value) the edge stays at p1.
KwVector3D clipSurfaceEdge(const KwVector3D &p1, const KwVector3D &p2, double zLow,
                           double zHigh, const KwFunction5 *function);

// Fills patch from the cell corners p1 .. p4 and tells whether it may be drawn. For a
// function of kind 12 the corners are tested against zMin .. zMax and the cell is cut
// at that range (three to five corners); for any other caller the cell must lie wholly
// inside the space. The fill is the colour shaded by how the cell faces the viewer.
bool buildSurfacePatch(Kw3DSurfacePolygon &patch, const KwSpace3D &space, const KwVector3D &p1,
                       const KwVector3D &p2, const KwVector3D &p3, const KwVector3D &p4,
                       const QColor &color, double zMax, double zMin,
                       const KwFunction5 *function);

// Fills a face from its four corners in order, wherever they lie: projected corners,
// depth for sorting, and the colour shaded by how the face turns towards the viewer
// (either side alike, so a turned solid shades the same all round).
void buildSurfaceElement(Kw3DSurfacePolygon &element, const KwSpace3D &space, const KwVector3D &a,
                         const KwVector3D &b, const KwVector3D &c, const KwVector3D &d,
                         const QColor &color);
