/*
 * Builds a circular arc from three control points. Creation and setExplicitAngles both place
 * points and then call UpdateGeometryInfo, which finds the circle through them and hands centre,
 * radius and points to m_Arc. While the figure is being made, setCreationPoint follows the pointer
 * for the current step and creationClick moves on to the next.
 */
#include "figures/circles/kwfigarc3p.h"

#include "figures/circles/kwfigcircle3c.h"
#include "figures/family/kwfamily.h"

#include <cmath>

KwFigArc3P::KwFigArc3P()
{
    setUp(3, 44, 1.570796327, styleRecord());
    setClassName(QStringLiteral("KwFigArc3P"));
}

void KwFigArc3P::assign(const KwFigArc3P &other)
{
    copyFrom(&other);
}

void KwFigArc3P::setExplicitAngles(double, double centralAngle)
{
    if (controlPoints().size() < 3)
        return;
    const KwVector p0 = controlPointsRef().pointAt(0);
    const KwVector p1 = controlPointsRef().pointAt(1);
    const KwVector chord = p1 - p0;
    const double half = chord.length() / 2.0;
    const double theta = std::fabs(centralAngle) / 57.29577951;
    const double s = std::sin(theta / 2.0);
    // No arc fits coincident ends or a central angle of 0 or 360 degrees, so the points stay as
    // they are.
    if (half <= 0.0 || s <= 1e-12)
        return;
    // Half the chord is r * sin(theta / 2). A chord of 2 and 90 degrees give r = 1.414 and a
    // height of 0.414; 270 degrees give the same r and a height of 2.414.
    const double r = half / s;
    // Height of the arc's middle over the chord; beyond a half turn it lies past the
    // centre.
    const double height = r - r * std::cos(theta / 2.0);
    KwVector normal(chord.y, -chord.x);
    normal.normalize();
    const KwVector middle = p0 + chord * 0.5;
    // The sign tells on which side of the chord point 2 lies now; turning the normal keeps the arc
    // there.
    if ((controlPointsRef().pointAt(2) - middle).dot(normal) < 0.0)
        normal = normal * -1.0;
    setPoint(2, middle + normal * height);
    UpdateGeometryInfo();
}

void KwFigArc3P::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                          bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigArc3P::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int step = currentControlPoint();
    if (step >= 0 && step <= 2)
        setPoint(step, p);
    if (step == 0) {
        setPoint(1, p);
    } else if (step == 1) {
        // A provisional third point beside the chord's middle gives an arc to show before the
        // third click: ends (0, 0) and (10, 0) put it at (5, -3).
        const KwVector c0 = controlPointsRef().pointAt(0);
        const KwVector v = controlPointsRef().pointAt(1) - c0;
        setPoint(2, c0 + v * 0.5 + KwVector(v.y, -v.x) * 0.3);
    }
    UpdateGeometryInfo();
}

bool KwFigArc3P::creationClick()
{
    setChanged(true);
    return KwFamily::advanceThreeClicks(this);
}

void KwFigArc3P::UpdateGeometryInfo()
{
    if (controlPoints().size() < 3)
        return;
    const KwVector p0 = mapped(0);
    const KwVector p1 = mapped(1);
    const KwVector p2 = mapped(2);
    KwVector c;
    // Coincident points give an arc of radius 0 at the start point: nothing to draw or
    // offer until the points differ.
    const bool solved = KwFigCircle3C::circumcentre(p0, p1, p2, c);
    const double r = solved ? (p1 - c).length() : 0.0;
    m_Arc.setCentre(c);
    m_Arc.setSemiAxes(r, r);
    m_Arc.setAxisDirection(KwVector(1.0, 0.0));
    m_Arc.setPoints(p0, p1, p2);
    finishGeometry();
}
