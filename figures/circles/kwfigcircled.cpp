/*
 * Keeps a circle given by the two ends of a diameter. Placement and moves go through KwFamily,
 * UpdateGeometryInfo derives the centre and radius from the mapped ends, and the outline and the
 * text templates build on that result.
 */
#include "figures/circles/kwfigcircled.h"

#include "figures/family/kwfamily.h"

KwFigCircleD::KwFigCircleD()
{
    setUp(2, 9);
    setClassName(QStringLiteral("KwFigCircleD"));
}

void KwFigCircleD::assign(const KwFigCircleD &other)
{
    copyFrom(&other);
}

void KwFigCircleD::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigCircleD::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::placeTwoPoints(this, point);
}

bool KwFigCircleD::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() != 2)
        return false;
    UpdateGeometryInfo();
    return true;
}

void KwFigCircleD::UpdateGeometryInfo()
{
    if (controlPoints().size() < 2)
        return;
    const KwVector p0 = mapped(0);
    const KwVector p1 = mapped(1);
    // The ends (0, 0) and (6, 8) give the centre (3, 4) and the radius 5.
    setCircle(p0 + (p1 - p0) * 0.5, (p1 - p0).length() / 2.0);
}

// The centre comes from the stored circle but v from the present points, so UpdateGeometryInfo has
// to run after a move before this is called.
std::array<KwVector, 4> KwFigCircleD::outlinePoints() const
{
    const KwVector c = circle().centre();
    const KwVector v = (mapped(1) - mapped(0)) * 0.5;
    const KwVector t(-v.y, v.x);
    return {c + v, c + t, c - v, c - t};
}

QString KwFigCircleD::shortTemplate() const
{
    return KwFigure::tr("Circle - Centre $centre Diameter = $diameter$u");
}

QString KwFigCircleD::infoTemplate() const
{
    return KwFigure::tr("Centre $centre\nDiameter = $diameter$u\nCircumference = "
                        "$circumference$u\nArea = $area$su");
}
