#pragma once

#include "figures/ellipses/kwfigellipsebase.h"

// The ellipse given by the two ends of one axis and a point on it (type 41). Shares its
// three-click creation with the focal-point ellipse (placeThreePoints).
class KwFigEllipseAP : public KwFigEllipseBase
{
    Q_OBJECT

public:
    KwFigEllipseAP();
    ~KwFigEllipseAP() override;

    using KwFigEllipseBase::assign;
    virtual void assign(const KwFigEllipseAP &other);

    KwUndoRec *makeUndoCopy() override;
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

template <>
class KwUndoEdit<KwFigEllipseAP> : public KwFamilyUndoEdit<KwFigEllipseAP>
{
public:
    using KwFamilyUndoEdit::KwFamilyUndoEdit;
};
