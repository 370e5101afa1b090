#pragma once

#include "figures/circles/kwfigcirclebase.h"

// The circle from its centre (point 0) and a point on it (point 1) (type 8).
class KwFigCircleCR : public KwFigCircleBase
{
    Q_OBJECT

public:
    KwFigCircleCR();
    ~KwFigCircleCR() override;

    using KwFigCircleBase::assign;
    virtual void assign(const KwFigCircleCR &other);

    KwUndoRec *makeUndoCopy() override;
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

template <>
class KwUndoEdit<KwFigCircleCR> : public KwFamilyUndoEdit<KwFigCircleCR>
{
public:
    using KwFamilyUndoEdit::KwFamilyUndoEdit;
};

// The compass circle (type 12): a centre-radius circle placed with one click at the
// spread the canvas remembers (KwCompassSpread), or, while no spread is remembered,
// with two clicks that set it.
class KwFigCircleCompass : public KwFigCircleCR
{
    Q_OBJECT

public:
    KwFigCircleCompass();

    using KwFigCircleCR::assign;
    // The KwFigure part and the style record only: the compass radius and the
    // radius-from-clicks flag belong to the creation.
    virtual void assign(const KwFigCircleCompass &other);

    KwUndoRec *makeUndoCopy() override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;

    // Hundredths of a millimetre.
    int m_CompassRadius = 5000;
    bool m_RadiusFromClicks = false;
};

template <>
class KwUndoEdit<KwFigCircleCompass> : public KwFamilyUndoEdit<KwFigCircleCompass>
{
public:
    using KwFamilyUndoEdit::KwFamilyUndoEdit;
};
