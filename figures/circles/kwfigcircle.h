#pragma once

#include "figures/circles/kwfigcirclebase.h"
#include "figures/family/kwfamilyfigure.h"

// The circle inscribed in a square dragged out from a corner (type 11). Its four
// control points are the square's corners in order round it; the outline runs through
// the side midpoints, so a stretched group frame shows it as the inscribed ellipse.
class KwFigCircle : public KwFamilyFigure<KwFigCircle, KwEditDataCircle, KwFigCircleBase>
{
    Q_OBJECT

public:
    KwFigCircle();

    using KwFigCircleBase::assign;
    virtual void assign(const KwFigCircle &other);

    // Drags the corner with the opposite corner fixed, keeping the square.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    // The mapped point 3 - i.
    KwVector oppositePoint(int i) const override;

protected:
    std::array<KwVector, 4> outlinePoints() const override;
};
