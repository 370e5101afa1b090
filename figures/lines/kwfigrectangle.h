#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/lines/kweditdatarect.h"
#include "figures/lines/kwfigrectbase.h"

// The rectangle dragged from one corner to the opposite one, with an optional grid and
// a mark in the middle of any edge.
class KwFigRectangle : public KwFamilyFigure<KwFigRectangle, KwEditDataRect, KwFigRectBase>
{
    Q_OBJECT

public:
    KwFigRectangle();

    using KwFigRectBase::assign;
    // The KwFigure part, the control points and the whole style record.
    virtual void assign(const KwFigRectangle &other);
    // The properties dialog for the edge near point (edge 0 when none is near).

    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // Edge shapeNumber (1 to 4), or all four for any other number.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

private:
    void displayCorners(QPointF corners[4]) const;
};
