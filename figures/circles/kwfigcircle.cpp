/*
 * Fits a circle into the square whose corners are the four control points. Creation and dragging
 * are handed to the KwFamily square functions, while UpdateGeometryInfo derives the centre and
 * radius from the corners.
 */
#include "figures/circles/kwfigcircle.h"

#include "figures/family/kwfamily.h"
#include "figures/gad/gadrectangle.h"

#include <algorithm>
#include <cmath>

KwFigCircle::KwFigCircle()
{
    setUp(4, 11);
    setClassName(QStringLiteral("KwFigCircle"));
}

void KwFigCircle::assign(const KwFigCircle &other)
{
    copyFrom(&other);
}

void KwFigCircle::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                           bool fromUpdate)
{
    KwFamily::dragBoundingSquare(this, index, point, target, attach, fromUpdate);
}

void KwFigCircle::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::placeBoundingSquare(this, point);
}

bool KwFigCircle::creationClick()
{
    return KwFamily::advanceBoundingSquare(this);
}

void KwFigCircle::UpdateGeometryInfo()
{
    if (controlPoints().size() < 4)
        return;
    const KwVector p0 = mapped(0);
    const KwVector p1 = mapped(1);
    const KwVector p3 = mapped(3);
    // Half of each side leaving corner 0 adds up to the centre: corners (0, 0), (100, 0), (100,
    // 100), (0, 100) give (50, 50) and radius 50.
    setCircle(p0 + (p1 - p0) * 0.5 + (p3 - p0) * 0.5, (p3 - p0).length() / 2.0);
}

KwVector KwFigCircle::oppositePoint(int i) const
{
    const int j = 3 - i;
    if (j < 0 || j >= controlPoints().size())
        return KwFigure::oppositePoint(i);
    return controlPoints().mappedPoint(j);
}

std::array<KwVector, 4> KwFigCircle::outlinePoints() const
{
    if (controlPoints().size() < 4)
        return KwFigCircleBase::outlinePoints();
    // Midpoints in corner order, (50, 0), (100, 50), (50, 100), (0, 50) for that square, so
    // neighbours in the array are neighbours on the outline.
    const KwVector p[4] = {mapped(0), mapped(1), mapped(2), mapped(3)};
    return {p[0] + (p[1] - p[0]) * 0.5, p[1] + (p[2] - p[1]) * 0.5, p[2] + (p[3] - p[2]) * 0.5,
            p[3] + (p[0] - p[3]) * 0.5};
}
