#include "figures/lines/kwfiglineray.h"

#include "figures/family/kwfamily.h"

#include "foundation/units/kwangle.h"

#include <cmath>

namespace KwLineRules {

KwVector footOnLine(const KwVector &a, const KwVector &b, const KwVector &p)
{
    KwVector dir = b - a;
    // Two coinciding points give the line no direction; the moves take (0.1, 0) then.
    if (std::fabs(dir.x) <= 1e-8 && std::fabs(dir.y) <= 1e-8)
        dir = KwVector(0.1, 0.0);
    const KwVector ap = p - a;
    const double t = (ap.x * dir.x + ap.y * dir.y) / (dir.x * dir.x + dir.y * dir.y);
    return a + dir * t;
}

KwVector keepFarPoint(const KwVector &p0, const KwVector &p1, const KwVector &oldFar, double r)
{
    KwVector dir = p1 - p0;
    if (std::fabs(dir.x) <= 1e-8 && std::fabs(dir.y) <= 1e-8)
        dir.x = 0.1;
    dir.setLength(r);
    const KwVector plus = p0 + dir;
    const KwVector minus = p0 - dir;
    return (plus - oldFar).length() <= (minus - oldFar).length() ? plus : minus;
}

namespace {
double directionAngle(const KwVector &v)
{
    if (std::fabs(v.x) <= 1e-8 && std::fabs(v.y) <= 1e-8)
        return 1000.0;
    return std::atan2(-v.y, v.x);
}
} // namespace

KwVector turnFarPoint(const KwVector &p0, const KwVector &p1Before, const KwVector &far,
                      double theta)
{
    const double a1 = directionAngle(p1Before - p0);
    const double a2 = directionAngle(far - p0);
    const double r = (far - p0).length();
    if (std::fabs(a2 - a1) <= 1e-8)
        return p0 + KwVector(std::cos(theta), -std::sin(theta)) * r;
    return p0 + KwVector(std::cos(M_PI - theta), std::sin(M_PI - theta)) * r;
}

} // namespace KwLineRules

KwFigLineRay::KwFigLineRay()
{
    m_CP.resize(3);
    m_ControlPoints = 3;
    m_Type = 3;
    m_LineData->assign(KwEditDataLine());
    setClassName(QStringLiteral("KwFigLineRay"));
}

void KwFigLineRay::drawnEnds(KwVector &first, KwVector &second) const
{
    first = mapped(0);
    second = mapped(2);
}

void KwFigLineRay::lengthPoints(int &fixed, int &moving) const
{
    fixed = 0;
    moving = 2;
}

KwFigLine::Measures KwFigLineRay::measures() const
{
    Measures m;
    m.start = mapped(0);
    m.stop = mapped(2);
    m.direction = m.stop - m.start;
    m.mid = m.start + m.direction * 0.5;
    m.length = m.direction.length();
    return m;
}

void KwFigLineRay::setAngle(const QString &text)
{
    KwAngle angle;
    angle.setText(text);
    const double theta = angle.radians();
    const KwVector p0 = m_CP.pointAt(0);
    const KwVector p1 = m_CP.pointAt(1);
    const KwVector p2 = m_CP.pointAt(2);
    setPoint(1, p0 + KwVector(std::cos(theta), -std::sin(theta)) * (p1 - p0).length());
    setPoint(2, KwLineRules::turnFarPoint(p0, p1, p2, theta));
}

QColor KwFigLineRay::controlPointColor(int index) const
{
    return index == 2 ? QColor(255, 200, 0, 255) : KwFigLine::controlPointColor(index);
}

KwVector KwFigLineRay::oppositePoint(int i) const
{
    const int j = (i == 1 || i == 2) ? 0 : 1;
    return j < m_CP.size() ? m_CP.position(j) : KwFigure::oppositePoint(i);
}

void KwFigLineRay::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    const KwVector p0 = m_CP.pointAt(0);
    const KwVector oldFar = m_CP.pointAt(2);
    const double r2 = (oldFar - p0).length();
    if (index == 0 || index == 1) {
        setPoint(index, point.snapPosition);
        setPoint(2, KwLineRules::keepFarPoint(m_CP.position(0), m_CP.position(1), oldFar, r2));
    } else if (index == 2) {
        setPoint(2, KwLineRules::footOnLine(m_CP.position(0), m_CP.position(1), point.snapPosition));
    }
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigLineRay::setCreationPoint(GADAttractedPoint *point)
{
    if (!point)
        return;
    const KwVector p = point->snapPosition;
    if (m_CurrentCP == 2) {
        setPoint(2, KwLineRules::footOnLine(m_CP.pointAt(0), m_CP.pointAt(1), p));
    } else {
        KwFigure::setCreationPoint(point);
        setPoint(m_CurrentCP, p);
        if (m_CurrentCP == 0)
            setPoint(1, p);
        if (m_CurrentCP <= 1)
            setPoint(2, p);
    }
    UpdateGeometryInfo();
}

bool KwFigLineRay::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}
