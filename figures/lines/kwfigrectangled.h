#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/lines/kweditdatarect.h"
#include "figures/lines/kwfigrectbase.h"

// A rectangle at any angle made with three clicks: the two ends of its base side
// (points 0 and 1), then any point on the line of the opposite side (point 2). Corners
// 2 and 3 are derived.
class KwFigRectAngled : public KwFamilyFigure<KwFigRectAngled, KwEditDataRect, KwFigRectBase>
{
    Q_OBJECT

public:
    KwFigRectAngled();

    using KwFigRectBase::assign;
    virtual void assign(const KwFigRectAngled &other);

    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    // The handles, and a guide from the height handle to the nearer far corner when the
    // handle lies beyond the far side.
    void drawHandles(QPainter *painter, double zoom) const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    // With Shift the third click makes a square on the pointer's side.
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    KwVector oppositePoint(int i) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

private:
    // The frame of the display positions of points 0, 1 and 2.
    GADRectangle displayFrame() const;
    void displayCorners(QPointF corners[4]) const;
};
