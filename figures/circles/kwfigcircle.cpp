#include "figures/circles/kwfigcircle.h"

#include "figures/gad/gadrectangle.h"

#include <algorithm>
#include <cmath>

KwFigCircle::KwFigCircle()
{
    setUp(4, 11, styleRecord());
    setClassName(QStringLiteral("KwFigCircle"));
}

void KwFigCircle::assign(const KwFigCircle &other)
{
    copyFrom(&other);
}

void KwFigCircle::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                           bool fromUpdate)
{
    if (index < 0 || index > 3 || m_CP.size() < 4
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    m_CP.dragFrameCorner(index, point.snapPosition, true);
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigCircle::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition : KwVector();
    if (m_CurrentCP == 0) {
        for (int i = 0; i < 4; ++i)
            setPoint(i, p);
    } else if (m_CurrentCP == 2) {
        const KwVector c0 = m_CP.pointAt(0);
        const double dx = p.x - c0.x;
        const double dy = p.y - c0.y;
        const double m = std::min(std::fabs(dx), std::fabs(dy));
        const double sx = dx < 0.0 ? -m : m;
        const double sy = dy < 0.0 ? -m : m;
        setPoint(2, KwVector(c0.x + sx, c0.y + sy));
        setPoint(1, KwVector(c0.x + sx, m_CP.pointAt(1).y));
        setPoint(3, KwVector(m_CP.pointAt(3).x, c0.y + sy));
    }
    UpdateGeometryInfo();
}

bool KwFigCircle::creationClick()
{
    UpdateGeometryInfo();
    if (m_CurrentCP == 0) {
        m_CurrentCP = 2;
        return false;
    }
    if (m_CurrentCP == 2)
        m_CurrentCP = 3;
    return true;
}

void KwFigCircle::UpdateGeometryInfo()
{
    if (m_CP.size() < 4)
        return;
    const KwVector p0 = mapped(0);
    const KwVector p1 = mapped(1);
    const KwVector p3 = mapped(3);
    m_Circle.setCentre(p0 + (p1 - p0) * 0.5 + (p3 - p0) * 0.5);
    m_Circle.setRadius((p3 - p0).length() / 2.0);
}

KwVector KwFigCircle::oppositePoint(int i) const
{
    const int j = 3 - i;
    if (j < 0 || j >= m_CP.size())
        return KwFigure::oppositePoint(i);
    return m_CP.mappedPoint(j);
}

std::array<KwVector, 4> KwFigCircle::outlinePoints() const
{
    if (m_CP.size() < 4)
        return KwFigCircleBase::outlinePoints();
    const KwVector p[4] = {mapped(0), mapped(1), mapped(2), mapped(3)};
    return {p[0] + (p[1] - p[0]) * 0.5, p[1] + (p[2] - p[1]) * 0.5, p[2] + (p[3] - p[2]) * 0.5,
            p[3] + (p[0] - p[3]) * 0.5};
}
