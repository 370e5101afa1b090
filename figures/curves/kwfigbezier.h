#pragma once

#include "figures/curves/kwcurveshared.h"
#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"

// One cubic Bezier segment placed with four clicks: control point 0 is the start, 1 the
// end, 2 the start's handle and 3 the end's handle.
class KwFigBezier : public KwFamilyFigure<KwFigBezier, KwEditDataSmoothLine>
{
    Q_OBJECT

public:
    explicit KwFigBezier(int type = 40);

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    void copyStyleFrom(const KwFigure *other) override;
    QString variableValue(const QString &name) const override;
    void drawHandles(QPainter *painter, double zoom) const override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    // Complete at the fourth click.
    bool creationClick() override;
    // Rebuilds the curve while it is stale.
    void UpdateGeometryInfo() override;
    void setChanged(bool changed) override;
    // No point is the other end of another: a point that hangs on a guide stays where
    // it is when its neighbour is dragged.
    KwVector oppositePoint(int) const override { return GADBase::noPoint(); }
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    int variableCount() const { return 1; }
    QString variableName(int i) const;
    // The properties are the smooth line's dialog without its point button.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    void assign(const KwFigBezier &other);

    const KwCurveShape &shape() const { return m_Shape; }

private:
    KwCurveShape m_Shape;
};
