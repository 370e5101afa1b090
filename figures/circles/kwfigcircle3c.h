#pragma once

#include "figures/circles/kwfigcirclebase.h"
#include "figures/family/kwfamilyfigure.h"

// The circle through three points (type 10).
class KwFigCircle3C : public KwFamilyFigure<KwFigCircle3C, KwEditDataCircle, KwFigCircleBase>
{
    Q_OBJECT

public:
    KwFigCircle3C();

    using KwFigCircleBase::assign;
    virtual void assign(const KwFigCircle3C &other);

    // The centre of the circle through a, b and c. Collinear points (and a and c on one
    // vertical) are solved with c moved by (+200, +220), which gives a circle through a
    // and b only. Points that even so leave the system singular (all three at one
    // place) give a, and false.
    static bool circumcentre(const KwVector &a, const KwVector &b, const KwVector &c,
                             KwVector &centre);

    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    // No point: the three points have no opposite.
    KwVector oppositePoint(int i) const override;
};
