#pragma once

#include "figures/circles/kwfigcirclebase.h"

// The circle inscribed in a square dragged out from a corner (type 11). Its four
// control points are the square's corners in order round it; the outline runs through
// the side midpoints, so a stretched group frame shows it as the inscribed ellipse.
class KwFigCircle : public KwFigCircleBase
{
    Q_OBJECT

public:
    KwFigCircle();
    ~KwFigCircle() override;

    using KwFigCircleBase::assign;
    virtual void assign(const KwFigCircle &other);

    KwUndoRec *makeUndoCopy() override;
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
    bool fillUpdatesGeometry() const override { return false; }
};

template <>
class KwUndoEdit<KwFigCircle> : public KwFamilyUndoEdit<KwFigCircle>
{
public:
    using KwFamilyUndoEdit::KwFamilyUndoEdit;
};
