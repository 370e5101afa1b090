#pragma once

#include "figures/framework/kwfigure.h"
#include "figures/gad/gadline.h"

// The base of every straight-line figure, and of the marked point and the unit circle:
// a segment description and the two-point creation. It has no style record of its own.
class KwFigLineBase : public KwFigure
{
    Q_OBJECT

public:
    KwFigLineBase();
    ~KwFigLineBase() override;

    // What undo restores: the KwFigure values, the control points and the style record.
    virtual void assign(const KwFigLineBase &other);
    // 0 "$start", 1 "$stop", 2 "$length", 3 "$angle", 4 "$mid"; empty otherwise.
    virtual QString variableName(int index) const;
    int variableCount() const { return 5; }

    // The bounds of points 0 and 1, from their raw positions.
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    // Complete after the second point.
    bool creationClick() override;

    // The segment between the two points as the class last placed it, in page units.
    const GADLine &line() const { return m_Line; }

protected:
    // The segment for the classes' geometry.
    GADLine &lineRef() { return m_Line; }
    // The rectangle between two ends, kept inside int where an end lies far off (a
    // length typed or dragged out of all bounds).
    static QRect extentBetween(const KwVector &a, const KwVector &b);
    // The segment's special points, each naming this figure; an end that hangs on another
    // figure is offered with half its kind number.
    void collectSegmentPoints(GADAttractedPointArray &points, int complexity);

private:
    GADLine m_Line;
};
