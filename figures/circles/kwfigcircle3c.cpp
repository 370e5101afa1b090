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

bool KwFigCircle3C::circumcentre(const KwVector &a, const KwVector &b, const KwVector &c,
                                 KwVector &centre)
{
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    double x3 = c.x, y3 = c.y;
    double A1 = 2 * x1 - 2 * x3;
    double B1 = 2 * y1 - 2 * y3;
    const double A2 = 2 * x1 - 2 * x2;
    const double B2 = 2 * y1 - 2 * y2;
    const double S = x1 * x1 + y1 * y1;
    double C1 = S - x3 * x3 - y3 * y3;
    const double C2 = S - x2 * x2 - y2 * y2;
    const double D = A1 * B2 - A2 * B1;
    double xc = 0.0;
    double yc = 0.0;
    if (D != 0.0 && A2 != 0.0) {
        yc = (A1 * C2 - A2 * C1) / D;
        xc = (C2 - B2 * yc) / A2;
    } else {
        if (A1 == 0.0 || D == 0.0) {
            x3 += 200.0;
            y3 += 220.0;
            A1 = 2 * x1 - 2 * x3;
            B1 = 2 * y1 - 2 * y3;
            C1 = S - x3 * x3 - y3 * y3;
        }
        const double d = B1 * A2 - A1 * B2;
        if (d == 0.0 || A1 == 0.0) {
            centre = a;
            return false;
        }
        yc = (C1 * A2 - C2 * A1) / d;
        xc = (C1 - B1 * yc) / A1;
    }
    if (!std::isfinite(xc) || !std::isfinite(yc)) {
        centre = a;
        return false;
    }
    centre = KwVector(xc, yc);
    return true;
}

void KwFigCircle3C::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                             bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigCircle3C::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition : KwVector();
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
