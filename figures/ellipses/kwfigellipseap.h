#pragma once

#include "figures/ellipses/kwfigellipsebase.h"
#include "figures/family/kwfamilyfigure.h"

// The ellipse given by the two ends of one axis and a point on it (type 41). Shares its
// three-click creation with the focal-point ellipse (placeThreePoints).
class KwFigEllipseAP
    : public KwFamilyFigure<KwFigEllipseAP, KwEditDataConicSection, KwFigEllipseBase>
{
    Q_OBJECT

public:
    KwFigEllipseAP();

    using KwFigEllipseBase::assign;
    virtual void assign(const KwFigEllipseAP &other);

    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;

    // The creation step of both three-point ellipses: the point being placed takes the
    // snapped position; after the second, the third waits beside the middle of the
    // first two at a fifth of their distance, and goes back there when it is put on the
    // second point.
    static void placeThreePoints(KwFigEllipseBase *figure, GADAttractedPoint *point);
};
