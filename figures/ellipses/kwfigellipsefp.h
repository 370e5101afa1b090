#pragma once

#include "figures/ellipses/kwfigellipsebase.h"

// The ellipse given by its two foci and a point on it (type 42): the
// first semi-axis is half the point's summed distances from the foci.
class KwFigEllipseFP : public KwFigEllipseBase
{
    Q_OBJECT

public:
    KwFigEllipseFP();
    ~KwFigEllipseFP() override;

    using KwFigEllipseBase::assign;
    virtual void assign(const KwFigEllipseFP &other);

    KwUndoRec *makeUndoCopy() override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
};

template <>
class KwUndoEdit<KwFigEllipseFP> : public KwFamilyUndoEdit<KwFigEllipseFP>
{
public:
    using KwFamilyUndoEdit::KwFamilyUndoEdit;
};
