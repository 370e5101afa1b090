/*
 * A line through points 0 and 1 that is drawn between two further points, 3 and 2, lying on it.
 * Points 0 and 1 set the direction; when they move, the far points are put back on the new line,
 * and when a far point is moved it slides along the line. Creation takes four clicks, with the far
 * points following the first two until their own turn comes.
 */
#include "figures/lines/kwfiglineextended.h"

#include "figures/lines/kwlinerules.h"

#include <cmath>

KwFigLineExtended::KwFigLineExtended()
{
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(72);
    m_LineData->assign(KwEditDataLine());
    setClassName(QStringLiteral("KwFigLineExtended"));
}

void KwFigLineExtended::drawnEnds(KwVector &first, KwVector &second) const
{
    first = mapped(3);
    second = mapped(2);
}

// A typed length keeps point 2 and moves point 3, so points 0 and 1 and the direction are
// unaffected.
void KwFigLineExtended::lengthPoints(int &fixed, int &moving) const
{
    fixed = 2;
    moving = 3;
}

KwFigLine::Measures KwFigLineExtended::measures() const
{
    Measures m;
    m.start = mapped(2);
    m.stop = mapped(3);
    const KwVector p3 = mapped(3);
    // Runs from point 3 to point 2, against start and stop. fullTurn stays false, so the angle is
    // reported between 0 and 180 degrees.
    m.direction = mapped(2) - p3;
    m.mid = p3 + m.direction * 0.5;
    m.length = m.direction.length();
    return m;
}

void KwFigLineExtended::setAngle(const QString &text)
{
    const double theta = enteredAngle(text);
    // All four positions are read before the first setPoint, because turnFarPoint needs points 0
    // and 1 as they were before the turn.
    const KwVector p0 = controlPointsRef().pointAt(0);
    const KwVector p1 = controlPointsRef().pointAt(1);
    const KwVector p2 = controlPointsRef().pointAt(2);
    const KwVector p3 = controlPointsRef().pointAt(3);
    setPoint(1, p0 + KwVector(std::cos(theta), -std::sin(theta)) * (p1 - p0).length());
    setPoint(2, KwLineRules::turnFarPoint(p0, p1, p2, theta));
    setPoint(3, KwLineRules::turnFarPoint(p0, p1, p3, theta));
}

QColor KwFigLineExtended::controlPointColor(int index) const
{
    return index == 2 || index == 3 ? QColor(255, 200, 0, 255) : KwFigLine::controlPointColor(index);
}

KwVector KwFigLineExtended::oppositePoint(int i) const
{
    // Point 2 belongs to the side of point 1 and point 3 to the side of point 0, so each is paired
    // with the defining point on the other side.
    const int j = (i == 1 || i == 2) ? 0 : 1;
    return j < controlPoints().size() ? controlPoints().position(j) : KwFigure::oppositePoint(i);
}

void KwFigLineExtended::ModifyCP(int index, GADAttractedPoint point, KwVector target,
                                 bool attach, bool fromUpdate)
{
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    const KwVector p0 = controlPointsRef().pointAt(0);
    const KwVector old2 = controlPointsRef().pointAt(2);
    const KwVector old3 = controlPointsRef().pointAt(3);
    // The distances of the far points from point 0 are taken before anything moves; keepFarPoint
    // needs them to place those points on the new line.
    const double r2 = (old2 - p0).length();
    const double r3 = (old3 - p0).length();
    if (index == 0 || index == 1) {
        setPoint(index, point.snapPosition());
        const KwVector q0 = controlPoints().position(0);
        const KwVector q1 = controlPoints().position(1);
        setPoint(2, KwLineRules::keepFarPoint(q0, q1, old2, r2));
        setPoint(3, KwLineRules::keepFarPoint(q0, q1, old3, r3));
    } else if (index == 2 || index == 3) {
        // A dragged far point lands at the foot of the perpendicular: with points 0 and 1 at (0,
        // 0) and (100, 0), a drag to (250, 40) gives (250, 0).
        setPoint(index, KwLineRules::footOnLine(controlPoints().position(0),
                                                controlPoints().position(1), point.snapPosition()));
    }
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigLineExtended::setCreationPoint(GADAttractedPoint *point)
{
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    if (currentControlPoint() >= 2) {
        setPoint(currentControlPoint(), KwLineRules::footOnLine(controlPointsRef().pointAt(0),
                                                                controlPointsRef().pointAt(1), p));
    } else {
        KwFigure::setCreationPoint(point);
        setPoint(currentControlPoint(), p);
        // Points not yet placed are kept on the ones already set, so the unfinished line has four
        // valid positions from the first click.
        if (currentControlPoint() == 0) {
            setPoint(1, p);
            setPoint(2, p);
            setPoint(3, p);
        } else {
            setPoint(2, p);
        }
    }
    UpdateGeometryInfo();
}

bool KwFigLineExtended::creationClick()
{
    const int placed = currentControlPoint();
    setCurrentControlPoint(placed + 1);
    // Complete with the fourth point, index 3, where the two-point lines finish at index 1.
    return placed == 3;
}
