#pragma once

#include "figures/circles/kwfigarcc2p.h"

// The compass arc (type 47): the needle on the centre (0), the pencil at the start (1)
// opened to a spread that carries over from one compass arc to the next
// (KwCompassSpread), swept to the stop (2) with a direction point (3). It is made like
// the centre arc, except that the second click only turns the pencil while a spread is
// remembered; afterwards the stop and direction points always keep the spread.
class KwFigCompass : public KwFigArcC2P
{
    Q_OBJECT

public:
    KwFigCompass();

    // Points 2 and 3 are put back at the spread; a moved centre or start sets the spread.
    void controlPointMoved(int index) override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    void UpdateGeometryInfo() override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

    // Whether the spread is measured from the clicks (no spread remembered yet); the
    // canvas's KwCompassSpread sets it before the creation and reads it after.
    bool isRadiusFromClicks() const { return m_RadiusFromClicks; }
    void setRadiusFromClicks(bool fromClicks) { m_RadiusFromClicks = fromClicks; }

private:
    bool m_RadiusFromClicks = false;

    // The compass arcs' own tracker, apart from the centre arcs'.
    static double compassTracker;
};
