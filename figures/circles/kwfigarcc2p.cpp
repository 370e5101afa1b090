/*
 * Turns the four control points into one circular arc and keeps the stop and direction points at
 * the start's distance from the centre. During creation, setCreationPoint moves the point of the
 * current step and creationClick advances the step; the stop step goes through placeStop, which
 * also settles the side of the arc. Creation and dragging both write the points first and then
 * call UpdateGeometryInfo, which rebuilds m_Arc from them.
 */
#include "figures/circles/kwfigarcc2p.h"

#include "figures/kwfigureslog.h"


#include <cmath>

double KwFigArcC2P::directionTracker = 0.0;

namespace {

// The side of the start on which an angle difference puts the stop point.
double arcSideOf(double d)
{
    if (d > 0.0 && d < 0.5)
        return 1.0;
    if (d < 0.0 && d > -0.5)
        return -1.0;
    // Also the answer for a difference of exactly 0. Added to 1, -1 or itself it never gives 0, so
    // placeStop takes it for no crossing.
    return 100.0;
}

} // namespace

KwFigArcC2P::KwFigArcC2P()
{
    setUp(4, 45, 1.570796327, styleRecord());
    setClassName(QStringLiteral("KwFigArcC2P"));
}

void KwFigArcC2P::assign(const KwFigArcC2P &other)
{
    copyFrom(&other);
}

void KwFigArcC2P::setExplicitAngles(double rotation, double centralAngle)
{
    placeByAngles(rotation, centralAngle, 1, 2, 3);
}

KwVector KwFigArcC2P::atDistance(const KwVector &centre, const KwVector &p, double r)
{
    KwVector d = p - centre;
    d.setLength(r);
    return centre + d;
}

void KwFigArcC2P::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                           bool fromUpdate)
{
    if (index < 0 || controlPoints().size() < 4
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setPoint(index, point.snapPosition());
    const KwVector c = mapped(0);
    // The moved point decides the radius and the others slide along their own directions from the
    // centre. With the centre at (0, 0), a stop dragged to (60, 80) makes the radius 100 and takes
    // a start at (50, 0) to (100, 0).
    if (index == 0 || index == 1) {
        const double r = (mapped(1) - c).length();
        setPoint(2, atDistance(c, mapped(2), r));
        setPoint(3, atDistance(c, mapped(3), r));
    } else if (index == 2) {
        const double r = (mapped(2) - c).length();
        setPoint(1, atDistance(c, mapped(1), r));
        setPoint(3, atDistance(c, mapped(3), r));
    } else if (index == 3) {
        setPoint(3, atDistance(c, mapped(3), (mapped(1) - c).length()));
    }
    setChanged(true);
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

bool KwFigArcC2P::placeStop(const KwVector &p, double &tracker)
{
    const KwVector c = controlPointsRef().pointAt(0);
    setPoint(2, atDistance(c, p, m_Radius));
    const KwVector start = controlPointsRef().pointAt(1);
    const KwVector stop = controlPointsRef().pointAt(2);
    if (m_DirectionPointPending
        && (std::fabs(stop.x - start.x) > 1e-8 || std::fabs(stop.y - start.y) > 1e-8)) {
        setPoint(3, stop);
        m_DirectionPointPending = false;
    } else {
        // m_Arc still holds the arc from before this move, so the tracker receives the old side. A
        // stop exactly on the start leaves the tracker as it was.
        const double d = m_Arc.stopAngle() - m_Arc.startAngle();
        if (d != 0.0)
            tracker = arcSideOf(d);
    }
    setChanged(true);
    UpdateGeometryInfo();
    const double f = arcSideOf(m_Arc.stopAngle() - m_Arc.startAngle());
    if (std::fabs(tracker + f) > 1e-8)
        return false;
    // The two sides cancel only as 1 and -1: the stop went, say, from 0.2 after the start to 0.1
    // before it. The direction point is then mirrored about the start angle, so start 1.0 and
    // through angle 1.3 give 0.7.
    const double s = m_Arc.startAngle();
    setPoint(3, m_Arc.pointAtAngle(s - (m_Arc.throughAngle() - s)));
    UpdateGeometryInfo();
    return true;
}

void KwFigArcC2P::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int step = currentControlPoint();
    if (step < 0 || step > 2)
        return;
    setPoint(step, p);
    if (step == 0) {
        setPoint(1, p + KwVector(m_Radius, 0.0));
    } else if (step == 1) {
        m_Radius = int((controlPointsRef().pointAt(1) - controlPointsRef().pointAt(0)).length());
        setPoint(2, controlPointsRef().pointAt(1));
        setPoint(3, controlPointsRef().pointAt(1));
        // The tracker is shared, and a side left by an earlier arc could flip this one; 0 cancels
        // neither side.
        directionTracker = 0.0;
    } else {
        placeStop(p, directionTracker);
        return;
    }
    setChanged(true);
    UpdateGeometryInfo();
}

bool KwFigArcC2P::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() != 3)
        return false;
    setChanged(true);
    UpdateGeometryInfo();
    return true;
}

void KwFigArcC2P::UpdateGeometryInfo()
{
    if (controlPoints().size() < 4)
        return;
    const KwVector c = mapped(0);
    const double r = (mapped(1) - c).length();
    m_Arc.setCentre(c);
    m_Arc.setSemiAxes(r, r);
    m_Arc.setAxisDirection(KwVector(1.0, 0.0));
    // The direction point need not lie on the circle: its angle is what counts.
    const KwVector mid = m_Arc.pointAtAngle(m_Arc.angleOfPoint(mapped(3)));
    m_Arc.setPoints(mapped(1), mapped(2), mid);
    finishGeometry();
}

void KwFigArcC2P::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                           const KwFigurePage *page) const
{
    if (paintMode(page) != 1) {
        KwFigArcBase::drawLine(painter, pen, brush, page);
        return;
    }
    qCDebug(kwFiguresLog) << "KwFigArcC2P::drawLine skeleton begin";
    drawConstruction(painter, brush, 1, 2);
    qCDebug(kwFiguresLog) << "KwFigArcC2P::drawLine skeleton end";
}
