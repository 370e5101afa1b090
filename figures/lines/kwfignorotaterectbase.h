#pragma once

#include "figures/lines/kwfigrectbase.h"
#include "figures/gad/gadfilledrect.h"

// A frame that stays parallel to the page axes: its inside counts as part of it, its
// corners are never linked, and a rotation moves it without turning it.
class KwFigNoRotateRectBase : public KwFigRectBase
{
    Q_OBJECT

public:
    KwFigNoRotateRectBase();
    ~KwFigNoRotateRectBase() override;

    using KwFigRectBase::assign;
    virtual void assign(const KwFigNoRotateRectBase &other);
    // The corners' bounds grown by half the line width, on the page.
    virtual QRect paintBounds() const;

    // The frame's centre turns about the pivot by angle degrees (clockwise on the page);
    // the corners move with it. The geometry is left to the caller.
    void rotateControlPoints(double angle, KwVector pivot, double step, bool snap) override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void UpdateGeometryInfo() override;
    // Corner 3 - i, raw.
    KwVector oppositePoint(int i) const override;
    bool controlPointsUnlocked() const override;

    // The frame with its inside, as the corners last gave it, in page units.
    const GADFilledRect &filledFrame() const { return m_FilledFrame; }

protected:
    // The frame for a class that places it itself.
    GADFilledRect &filledFrameRef() { return m_FilledFrame; }

private:
    GADFilledRect m_FilledFrame;
};
