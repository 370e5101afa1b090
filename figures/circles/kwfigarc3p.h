#pragma once

#include "figures/circles/kwfigarcbase.h"
#include "figures/family/kwfamilyfigure.h"

// The arc through three points (type 44): start (0), stop (1) and a point it passes
// through (2), which picks which of the two arcs between start and stop is drawn.
class KwFigArc3P : public KwFamilyFigure<KwFigArc3P, KwEditDataArc, KwFigArcBase>
{
    Q_OBJECT

public:
    KwFigArc3P();

    using KwFigArcBase::assign;
    virtual void assign(const KwFigArc3P &other);

    // Keeps the ends and moves point 2 to the middle of the arc of that central angle,
    // on the side of the chord it was on; the rotation is not used.
    void setExplicitAngles(double rotation, double centralAngle) override;

    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
};
