/*
 * Keeps a circle given by its centre and a point on its rim, and places the compass variant of it.
 * Moves and plain placement go through KwFamily, while UpdateGeometryInfo turns the mapped points
 * into the centre and radius that the base class holds. The compass circle inherits that geometry
 * but places its own points, and a remembered spread can stand in for the second click.
 */
#include "figures/circles/kwfigcirclecr.h"

#include "figures/family/kwfamily.h"

KwFigCircleCR::KwFigCircleCR()
{
    setUp(2, 8, styleRecord());
    setClassName(QStringLiteral("KwFigCircleCR"));
}

void KwFigCircleCR::assign(const KwFigCircleCR &other)
{
    copyFrom(&other);
}

void KwFigCircleCR::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                             bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigCircleCR::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::placeTwoPoints(this, point);
}

bool KwFigCircleCR::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() != 2)
        return false;
    UpdateGeometryInfo();
    return true;
}

void KwFigCircleCR::UpdateGeometryInfo()
{
    if (controlPoints().size() < 2)
        return;
    m_Circle.setCentre(mapped(0));
    m_Circle.setRadius((mapped(1) - mapped(0)).length());
}

// With the centre at (0, 0) and point 1 at (3, 4), t is (-4, 3), so the outline goes through (3,
// 4), (-4, 3), (-3, -4) and (4, -3).
std::array<KwVector, 4> KwFigCircleCR::outlinePoints() const
{
    const KwVector c = mapped(0);
    const KwVector v = mapped(1) - c;
    const KwVector t(-v.y, v.x);
    return {c + v, c + t, c - v, c - t};
}

KwFigCircleCompass::KwFigCircleCompass()
{
    setType(12);
    setClassName(QStringLiteral("KwFigCircleCompass"));
}

void KwFigCircleCompass::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int step = currentControlPoint();
    if (step == 0 || step == 1)
        setPoint(step, p);
    if (step == 0) {
        setPoint(1, p + KwVector(m_RadiusFromClicks ? 1.0 : double(m_CompassRadius), 0.0));
    } else if (step == 1) {
        const KwVector c = controlPointsRef().pointAt(0);
        KwVector d = controlPointsRef().pointAt(1) - c;
        // The remembered spread drops the fraction while point 1 keeps its place: at a distance of
        // 2500.7 the spread becomes 2500.
        if (m_RadiusFromClicks)
            m_CompassRadius = int(d.length());
        else
            d.setLength(m_CompassRadius);
        setPoint(1, c + d);
    }
    UpdateGeometryInfo();
}

bool KwFigCircleCompass::creationClick()
{
    const int old = currentControlPoint();
    setCurrentControlPoint(old + 1);
    // With a remembered spread the first click (old is 0) ends the creation; when the spread is
    // measured, the counter has to reach 2.
    if ((m_RadiusFromClicks || old != 0) && currentControlPoint() != 2)
        return false;
    UpdateGeometryInfo();
    return true;
}
