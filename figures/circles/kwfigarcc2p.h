#pragma once

#include "figures/circles/kwfigarcbase.h"
#include "figures/family/kwfamilyfigure.h"

// The arc from a centre (0), a start point (1) whose distance gives the radius, a stop
// point kept on the circle (2) and a direction point inside the arc (3) (type 45).
// It is made with three clicks; the direction in which the stop point first leaves the
// start picks the side of the arc, and dragging the stop point back across the start,
// close to it, turns the arc to the other side.
class KwFigArcC2P : public KwFamilyFigure<KwFigArcC2P, KwEditDataArc, KwFigArcBase>
{
    Q_OBJECT

public:
    KwFigArcC2P();

    using KwFigArcBase::assign;
    virtual void assign(const KwFigArcC2P &other);

    void setExplicitAngles(double rotation, double centralAngle) override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

    // The radius the arc is made with, in hundredths of a millimetre: the spread a
    // compass arc is opened to (KwCompassSpread), else measured from the clicks.
    int radius() const { return m_Radius; }
    void setRadius(int radius) { m_Radius = radius; }
    // Until the stop point first leaves the start, which fixes the direction point.
    bool isDirectionPointPending() const { return m_DirectionPointPending; }

protected:
    // p at distance r from centre along its own direction; the centre for a zero one.
    static KwVector atDistance(const KwVector &centre, const KwVector &p, double r);
    // The stop step of the creation, shared with the compass arc: places the stop point
    // at the radius towards p, fixes the direction point on the first move away from
    // the start, and flips the side when the stop crosses the start; true when it
    // flipped.
    bool placeStop(const KwVector &p, double &tracker);

private:
    // Hundredths of a millimetre; used while the arc is made.
    int m_Radius = 5000;
    bool m_DirectionPointPending = true;

    // Which side of the start the stop point was on at the previous pointer position,
    // for every centre arc at once: 1 just after it, -1 just before it, 100 far away.
    static double directionTracker;
};
