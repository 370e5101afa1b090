#pragma once

#include "figures/conics/kwfigconicsectionbase.h"

// The parabola given its focus and directrix (type 76): CP0 and CP1 end the directrix,
// CP2 is the axis point (the side the parabola opens to and its drawn length), CP3 the
// focus; both stay on the perpendicular through the directrix midpoint. Three clicks.
class KwFigParabolaFocusDirectrix : public KwFigConicSectionBase
{
    Q_OBJECT

public:
    KwFigParabolaFocusDirectrix();

    bool constrainControlPoints(int index) override;

    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;

protected:
    void solve() override;

private:
    // The directrix midpoint and the unit normal of the directrix, in page units.
    KwVector pageMidpoint() const;
    KwVector pageNormal() const;
    KwVector m_FocusBefore;
};
