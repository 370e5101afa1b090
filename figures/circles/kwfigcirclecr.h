#pragma once

#include "figures/circles/kwfigcirclebase.h"
#include "figures/family/kwfamilyfigure.h"

// The circle from its centre (point 0) and a point on it (point 1) (type 8).
class KwFigCircleCR : public KwFamilyFigure<KwFigCircleCR, KwEditDataCircle, KwFigCircleBase>
{
    Q_OBJECT

public:
    KwFigCircleCR();

    using KwFigCircleBase::assign;
    virtual void assign(const KwFigCircleCR &other);

    // Moving the centre leaves the point on the circle where it is.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;

protected:
    std::array<KwVector, 4> outlinePoints() const override;
    KwVector markPosition() const override { return mapped(0); }
};

// The compass circle (type 12): a centre-radius circle placed with one click at the
// spread the canvas remembers (KwCompassSpread), or, while no spread is remembered,
// with two clicks that set it.
class KwFigCircleCompass : public KwFigCircleCR
{
    Q_OBJECT

public:
    KwFigCircleCompass();

    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;

    // The spread the circle is made with, in hundredths of a millimetre, and whether it
    // is measured from the clicks (no spread remembered yet); the canvas's
    // KwCompassSpread sets them before the creation and reads them after. They belong to
    // the creation: undo and copies leave them alone.
    int compassRadius() const { return m_CompassRadius; }
    void setCompassRadius(int radius) { m_CompassRadius = radius; }
    bool isRadiusFromClicks() const { return m_RadiusFromClicks; }
    void setRadiusFromClicks(bool fromClicks) { m_RadiusFromClicks = fromClicks; }

private:
    int m_CompassRadius = 5000;
    bool m_RadiusFromClicks = false;
};
