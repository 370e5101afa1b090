#include "figures/circles/kwfigcircle3c.h"

#include "figures/family/kwfamily.h"
#include "figures/gad/gadbase.h"

#include <cmath>

KwFigCircle3C::KwFigCircle3C()
{
    setUp(3, 10, styleRecord());
    setClassName(QStringLiteral("KwFigCircle3C"));
}

void KwFigCircle3C::assign(const KwFigCircle3C &other)
{
    copyFrom(&other);
}

namespace {

// The centre equidistant from a, b and c, from the two linear equations |C - a| = |C - c|
// and |C - a| = |C - b|; false when the three lie on one line. A turn or a mirror rounds
// the points of a line off it by far less than any drawn bend: an angle at a whose sine
// is below 1e-9 counts as none.
bool solveCentre(const KwVector &a, const KwVector &b, const KwVector &c, KwVector &centre)
{
    const KwVector toC = c - a;
    const KwVector toB = b - a;
    const double A1 = -2 * toC.x, B1 = -2 * toC.y;
    const double A2 = -2 * toB.x, B2 = -2 * toB.y;
    const double S = a.x * a.x + a.y * a.y;
    const double C1 = S - c.x * c.x - c.y * c.y;
    const double C2 = S - b.x * b.x - b.y * b.y;
    const double D = A1 * B2 - A2 * B1;
    if (std::fabs(D) <= 1e-9 * 4 * toC.length() * toB.length())
        return false;
    const double xc = (C1 * B2 - C2 * B1) / D;
    const double yc = (A1 * C2 - A2 * C1) / D;
    if (!std::isfinite(xc) || !std::isfinite(yc))
        return false;
    centre = KwVector(xc, yc);
    return true;
}

} // namespace

bool KwFigCircle3C::circumcentre(const KwVector &a, const KwVector &b, const KwVector &c,
                                 KwVector &centre)
{
    if (solveCentre(a, b, c, centre))
        return true;
    // Points on one line, coincident ones included: the third is moved off it.
    if (solveCentre(a, b, c + KwVector(200.0, 220.0), centre))
        return true;
    centre = a;
    return false;
}

void KwFigCircle3C::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                             bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigCircle3C::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int step = currentControlPoint();
    if (step >= 0 && step <= 2)
        setPoint(step, p);
    if (step == 0) {
        setPoint(1, p);
    } else if (step == 1) {
        const KwVector c0 = controlPointsRef().pointAt(0);
        const KwVector v = controlPointsRef().pointAt(1) - c0;
        // The apex of the equilateral triangle on the first two points.
        setPoint(2, c0 + v * 0.5 + KwVector(v.y, -v.x) * 0.866025);
    }
    UpdateGeometryInfo();
}

bool KwFigCircle3C::creationClick()
{
    const int placed = currentControlPoint();
    setCurrentControlPoint(placed + 1);
    if (placed != 2)
        return false;
    UpdateGeometryInfo();
    return true;
}

void KwFigCircle3C::UpdateGeometryInfo()
{
    if (controlPoints().size() < 3)
        return;
    KwVector c;
    // Coincident points (right after the first click) give a circle of radius 0 at the
    // first point, which draws nothing and offers nothing.
    if (!circumcentre(mapped(0), mapped(1), mapped(2), c)) {
        m_Circle.setCentre(mapped(0));
        m_Circle.setRadius(0.0);
        return;
    }
    m_Circle.setCentre(c);
    m_Circle.setRadius((mapped(1) - c).length());
}

KwVector KwFigCircle3C::oppositePoint(int) const
{
    return GADBase::noPoint();
}
