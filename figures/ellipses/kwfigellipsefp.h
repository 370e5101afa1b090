#pragma once

#include "figures/ellipses/kwfigellipsebase.h"
#include "figures/family/kwfamilyfigure.h"

// The ellipse given by its two foci and a point on it (type 42): the
// first semi-axis is half the point's summed distances from the foci.
class KwFigEllipseFP
    : public KwFamilyFigure<KwFigEllipseFP, KwEditDataConicSection, KwFigEllipseBase>
{
    Q_OBJECT

public:
    KwFigEllipseFP();

    using KwFigEllipseBase::assign;
    virtual void assign(const KwFigEllipseFP &other);

    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
};
