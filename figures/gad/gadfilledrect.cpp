/*
 * Treats a frame as a filled area: a point inside is at distance 0, and its place is packed into
 * one number that parameterOf writes and pointAtParameter reads back.
 */
#include "figures/gad/gadfilledrect.h"

#include <cmath>

double GADFilledRect::distance(const KwVector &q) const
{
    if (isNoPoint(q))
        return emptyValue;
    return containsPoint(q) ? 0.0 : sideDistance(q);
}

KwParameter GADFilledRect::parameterOf(const KwVector &q) const
{
    KwParameter parameter;
    parameter.setRef(-1);
    double a, b;
    if (isNoPoint(q) || !fractionsOf(q, a, b))
        return parameter;
    if (a >= -0.0001 && a <= 1.0001 && b >= -0.0001 && b <= 1.0001) {
        // The v fraction stays below 1 so that it never reads as the next thousandth.
        a = a < 0.0 ? 0.0 : (a > 1.0 ? 0.999 : a);
        b = b < 0.0 ? 0.0 : (b >= 1.0 ? 0.999 : b);
        parameter.setRef(0);
        // For a = 0.25 and b = 0.5 this gives 250.5: 250 thousandths of u, then half of v.
        // Whatever a holds beyond whole thousandths is cut off, so the way back is exact only to a
        // thousandth of u.
        parameter.setD1(std::trunc(1000.0 * a) + b);
    } else {
        parameter.setD1(emptyValue);
    }
    return parameter;
}

KwVector GADFilledRect::nearestPoint(const KwVector &q, KwParameter &parameter, int) const
{
    const KwParameter found = parameterOf(q);
    parameter.setD1(found.d1());
    parameter.setD2(found.d2());
    parameter.setRef(found.ref());
    parameter.setParameterstring(found.parameterstring());
    parameter.setD1(emptyValue);
    return q;
}

GADBase *GADFilledRect::clone() const
{
    return new GADFilledRect(m_p[0], m_p[1], m_p[2], m_p[3]);
}

KwVector GADFilledRect::pointAtParameter(KwParameter parameter) const
{
    // The empty d1 that nearestPoint leaves behind ends here and gives the no-point marker.
    if (!std::isfinite(parameter.d1()) || parameter.d1() == emptyValue)
        return noPoint();
    const KwVector u = m_p[1] - m_p[0];
    const KwVector v = m_p[3] - m_p[0];
    const double f = std::floor(parameter.d1());
    return m_p[0] + u * (f / 1000.0) + v * (parameter.d1() - f);
}
