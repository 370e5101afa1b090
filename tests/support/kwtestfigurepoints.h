#pragma once

// Putting a figure's control points where a test wants them, without the canvas. Header
// only; used by tests that link kwfigures.

#include "figures/framework/kwfigure.h"
#include "figures/gad/gadattractedpoint.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QVector>

namespace KwTest {

// A snapped point at p that hangs on nothing: what a click on empty paper gives.
inline GADAttractedPoint at(const KwVector &p)
{
    return GADAttractedPoint(p);
}

inline GADAttractedPoint at(double x, double y)
{
    return GADAttractedPoint(KwVector(x, y));
}

// Sets the first control points to points, marks the figure changed and rebuilds its
// geometry, as a finished edit leaves it.
inline void place(KwFigure &figure, const QVector<KwVector> &points)
{
    for (int i = 0; i < points.size(); ++i)
        figure.setControlPointPosition(i, points.at(i));
    figure.setChanged(true);
    figure.UpdateGeometryInfo();
}

// Places the points with the creation steps, one pointer position and one click per
// point, as the canvas creates a figure; true when the last click completed it.
inline bool create(KwFigure &figure, const QVector<KwVector> &clicks)
{
    bool done = false;
    for (const KwVector &p : clicks) {
        GADAttractedPoint point(p);
        figure.setCreationPoint(&point);
        done = figure.creationClick();
    }
    return done;
}

} // namespace KwTest
