#include "figures/lines/kwfiglineray.h"

#include "figures/family/kwfamily.h"
#include "figures/lines/kwlinerules.h"

#include "foundation/units/kwangle.h"

#include <cmath>

KwFigLineRay::KwFigLineRay()
{
    m_CP.resize(3);
    m_ControlPoints = 3;
    setType(3);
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
