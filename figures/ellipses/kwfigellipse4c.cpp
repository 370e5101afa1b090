/*
 * Turns four rectangle corners into the inscribed ellipse. Creation and dragging both set the
 * corners first and then call UpdateGeometryInfo, which derives centre, radii and direction and
 * stores them through the base class.
 */
#include "figures/ellipses/kwfigellipse4c.h"

#include "figures/gad/gadrectangle.h"

KwFigEllipse4C::KwFigEllipse4C()
{
    setUp(4, 43, styleRecord());
    setClassName(QStringLiteral("KwFigEllipse4C"));
}

void KwFigEllipse4C::assign(const KwFigEllipse4C &other)
{
    KwFigEllipseBase::assign(other);
}

void KwFigEllipse4C::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                              bool fromUpdate)
{
    if (index < 0 || index > 3 || controlPoints().size() < 4
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // The frame is reshaped and the ellipse recomputed before the point is attached, so
    // attachControlPoint runs on finished geometry.
    setChanged(true);
    controlPointsRef().dragFrameCorner(index, point.snapPosition(), false);
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigEllipse4C::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    if (currentControlPoint() == 0) {
        for (int i = 0; i < 4; ++i)
            setPoint(i, p);
    } else if (currentControlPoint() == 2) {
        setPoint(2, p);
        // Corners 1 and 3 each keep one coordinate of the first corner: from (0,0) to (10,6) they
        // become (10,0) and (0,6).
        setPoint(1, KwVector(p.x, controlPointsRef().pointAt(1).y));
        setPoint(3, KwVector(controlPointsRef().pointAt(3).x, p.y));
    }
    UpdateGeometryInfo();
}

bool KwFigEllipse4C::creationClick()
{
    UpdateGeometryInfo();
    if (currentControlPoint() == 0) {
        setCurrentControlPoint(2);
        return false;
    }
    if (currentControlPoint() == 2)
        setCurrentControlPoint(3);
    return true;
}

void KwFigEllipse4C::UpdateGeometryInfo()
{
    if (controlPoints().size() < 4)
        return;
    // Corner 2 is not read, since the other three fix a rectangle. Corners (0,0), (10,0), (10,6),
    // (0,6) give half sides (5,0) and (0,3), hence centre (5,3) and radii 5 and 3.
    const KwVector p0 = mapped(0);
    const KwVector h1 = (mapped(1) - p0) * 0.5;
    const KwVector h2 = (mapped(3) - p0) * 0.5;
    KwVector direction = h1;
    direction.normalize();
    setEllipse(p0 + h1 + h2, h1.length(), h2.length(), direction);
}
