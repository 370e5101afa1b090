#pragma once

#include "figures/ellipses/kwfigellipsebase.h"
#include "figures/family/kwfamilyfigure.h"

// The ellipse inscribed in a rectangle (type 43): its four control points are the
// rectangle's corners in order round it, dragged out from the first corner like the
// square of the circle inscribed in a square. A dragged corner keeps the opposite one in
// place and the four a rectangle.
class KwFigEllipse4C
    : public KwFamilyFigure<KwFigEllipse4C, KwEditDataConicSection, KwFigEllipseBase>
{
    Q_OBJECT

public:
    KwFigEllipse4C();

    using KwFigEllipseBase::assign;
    virtual void assign(const KwFigEllipse4C &other);

    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    // Index 0 puts all four corners on the point; index 2 makes the axis-parallel
    // rectangle from the first corner to it.
    void setCreationPoint(GADAttractedPoint *point) override;
    // From the first corner straight to the opposite one, which ends the creation.
    bool creationClick() override;
    void UpdateGeometryInfo() override;
};
