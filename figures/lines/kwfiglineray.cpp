/*
 * Keeps three points in line while a segment is created, dragged or turned: the start, a direction
 * handle and the drawn far end. Drawing and measuring use points 0 and 2, while points 0 and 1
 * define the line on which KwLineRules places point 2. Drags and creation steps work on raw
 * positions and then refresh the geometry.
 */
#include "figures/lines/kwfiglineray.h"

#include "figures/family/kwfamily.h"
#include "figures/lines/kwlinerules.h"

#include <cmath>

KwFigLineRay::KwFigLineRay()
{
    controlPointsRef().resize(3);
    setControlPointCount(3);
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
    const double theta = enteredAngle(text);
    const KwVector p0 = controlPointsRef().pointAt(0);
    const KwVector p1 = controlPointsRef().pointAt(1);
    const KwVector p2 = controlPointsRef().pointAt(2);
    // Y grows downwards on the page, hence the minus: a quarter turn with a handle length of 10
    // puts point 1 at p0 + (0, -10). All three points were read first, so the far point is turned
    // from its old position.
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
    return j < controlPoints().size() ? controlPoints().position(j) : KwFigure::oppositePoint(i);
}

void KwFigLineRay::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    const KwVector p0 = controlPointsRef().pointAt(0);
    // The far end and its distance must be taken before point 0 or 1 moves, since keepFarPoint
    // needs the old values to place it on the new line.
    const KwVector oldFar = controlPointsRef().pointAt(2);
    const double r2 = (oldFar - p0).length();
    if (index == 0 || index == 1) {
        setPoint(index, point.snapPosition());
        setPoint(2, KwLineRules::keepFarPoint(controlPoints().position(0),
                                              controlPoints().position(1), oldFar, r2));
    } else if (index == 2) {
        setPoint(2, KwLineRules::footOnLine(controlPoints().position(0),
                                            controlPoints().position(1), point.snapPosition()));
    }
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigLineRay::setCreationPoint(GADAttractedPoint *point)
{
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    if (currentControlPoint() == 2) {
        setPoint(2, KwLineRules::footOnLine(controlPointsRef().pointAt(0),
                                            controlPointsRef().pointAt(1), p));
    } else {
        KwFigure::setCreationPoint(point);
        setPoint(currentControlPoint(), p);
        // Until the third step the later points follow the pointer, so the first step leaves all
        // three together and the second leaves point 2 on point 1.
        if (currentControlPoint() == 0)
            setPoint(1, p);
        if (currentControlPoint() <= 1)
            setPoint(2, p);
    }
    UpdateGeometryInfo();
}

bool KwFigLineRay::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}
