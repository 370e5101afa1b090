#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadroundrect.h"
#include "figures/lines/kweditdatarect.h"
#include "figures/lines/kwfigrectbase.h"

// A rectangle with rounded corners of one radius. Points 0 to 3 are the corners; point
// 4 is the radius handle, kept on edge 1 at the radius from corner 0. Only edge 1 limits
// the stored radius; the drawing also keeps it to half the shorter side.
class KwFigRoundRect : public KwFamilyFigure<KwFigRoundRect, KwEditDataRoundRect, KwFigRectBase>
{
    Q_OBJECT

public:
    KwFigRoundRect();

    using KwFigRectBase::assign;
    virtual void assign(const KwFigRoundRect &other);
    // The radius drawn: the stored one, at most half of either side.
    double drawnRadius() const;

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // Offers no edges.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    // The plain frame, not the rounded outline.
    GADBase *newGeometryCopy() const override;
    // Strictly within the tolerance of the rounded outline.
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    int complexityCount() const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    // A corner drag cuts the stored radius to half of edge 1, which dragging the corner
    // back does not undo.
    bool dragUndoneByCopy() const override { return true; }

private:
    GADRoundRect m_Round;

    // Puts the handle on edge 1 at the stored radius, cut to half of edge 1, and stores
    // the radius it ends at.
    void placeRadiusHandle();
};
