/*
 * Declares the circle spanned by two opposite rim points, which replaces the base class's
 * placement, geometry, outline and description texts with ones based on the diameter.
 */
#pragma once

#include "figures/circles/kwfigcirclebase.h"
#include "figures/family/kwfamilyfigure.h"

// The circle on a diameter from point 0 to point 1 (type 9).
class KwFigCircleD : public KwFamilyFigure<KwFigCircleD, KwEditDataCircle, KwFigCircleBase>
{
    Q_OBJECT

public:
    KwFigCircleD();

    using KwFigCircleBase::assign;
    virtual void assign(const KwFigCircleD &other);

    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

protected:
    // The first and third outline points fall on control points 1 and 0.
    std::array<KwVector, 4> outlinePoints() const override;
};
