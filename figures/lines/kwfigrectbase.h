#pragma once

#include "figures/framework/kwfigure.h"
#include "figures/gad/gadrectangle.h"

// A frame of four corner control points at any angle (corner 0 to 3 around it, 0 and 2
// opposite; edge k runs from corner k - 1 to corner k). Dragging a corner keeps the
// frame's angle, with Shift its proportions too; it is created by dragging from one
// corner to the opposite one. The concrete frames add their style record and count.
class KwFigRectBase : public KwFigure
{
    Q_OBJECT

public:
    KwFigRectBase();
    ~KwFigRectBase() override;

    // The KwFigure part and the control points; the frame follows at the next update.
    virtual void assign(const KwFigRectBase &other);

    // Mode 0 at the figure's scale, mode 1 on the page; empty for other modes.
    QRect extent(int mode) const override;
    // Within the tolerance of an edge; the inside does not count.
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    // Index 0 puts all corners at the point, index 2 the opposite corner (a square with
    // Shift).
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    int complexityCount() const override;

    // Mapped corner i (raw while there is no group rectangle).
    KwVector mappedCorner(int i) const;
    // The frame as the corners last gave it (UpdateGeometryInfo), in page units.
    const GADRectangle &frame() const { return m_Frame; }

protected:
    // Sets the frame's corners and its four edge lines.
    void setFrame(const KwVector &c0, const KwVector &c1, const KwVector &c2, const KwVector &c3);
    QRect frameExtent(const GADRectangle &frame, int mode) const;

private:
    GADRectangle m_Frame;
};
