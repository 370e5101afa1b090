/*
 * Builds and edits an arc whose stop and direction points are held at the compass spread. Creation
 * fills the points step by step, and later moves pass through ModifyCP, which corrects the
 * dependent points before the arc is recomputed. UpdateGeometryInfo then hands the centre, radius
 * and three rim points to the inherited arc.
 */
#include "figures/circles/kwfigcompass.h"

double KwFigCompass::compassTracker = 0.0;

KwFigCompass::KwFigCompass()
{
    setType(47);
    setClassName(QStringLiteral("KwFigCompass"));
}

void KwFigCompass::controlPointMoved(int index)
{
    if (index < 0 || index > 3 || controlPoints().size() < 4)
        return;
    const KwVector c = mapped(0);
    // The stop and direction points go back to the distance point 1 has now, and the stored spread
    // stays as it is.
    if (index == 2 || index == 3) {
        setPoint(index, atDistance(c, mapped(index), (mapped(1) - c).length()));
        return;
    }
    // A moved centre or start changes the spread, so points 2 and 3 must follow; the fraction is
    // dropped, 1200.9 becoming 1200.
    m_Radius = int((mapped(1) - c).length());
    setPoint(2, atDistance(c, mapped(2), m_Radius));
    setPoint(3, atDistance(c, mapped(3), m_Radius));
    setPoint(1, mapped(1));
}

void KwFigCompass::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    if (index < 0 || controlPoints().size() < 4
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setPoint(index, point.snapPosition());
    // This must follow setPoint, because it reads the new position through mapped() and may pull
    // it back to the spread, and it must precede the geometry update.
    controlPointMoved(index);
    setChanged(true);
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigCompass::setCreationPoint(GADAttractedPoint *point)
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
        const KwVector c = controlPointsRef().pointAt(0);
        if (m_RadiusFromClicks)
            m_Radius = int((controlPointsRef().pointAt(1) - c).length());
        else
            setPoint(1, atDistance(c, p, m_Radius));
        // The stop and direction points start out on the pencil point, and the shared tracker is
        // zeroed so that the sweep of an earlier arc does not carry over.
        setPoint(2, controlPointsRef().pointAt(1));
        setPoint(3, controlPointsRef().pointAt(1));
        compassTracker = 0.0;
    } else {
        placeStop(p, compassTracker);
        return;
    }
    setChanged(true);
    UpdateGeometryInfo();
}

void KwFigCompass::UpdateGeometryInfo()
{
    if (controlPoints().size() < 4)
        return;
    const KwVector c = mapped(0);
    const double r = (mapped(1) - c).length();
    m_Arc.setCentre(c);
    m_Arc.setSemiAxes(r, r);
    m_Arc.setAxisDirection(KwVector(1.0, 0.0));
    m_Arc.setPoints(mapped(1), mapped(2), mapped(3));
    finishGeometry();
}

void KwFigCompass::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                            const KwFigurePage *page) const
{
    if (paintMode(page) == 1)
        drawConstruction(painter, brush, 1, 2);
    else
        KwFigArcBase::drawLine(painter, pen, brush, page);
}
