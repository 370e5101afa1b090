#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadpoint.h"
#include "figures/lines/kwfiglinebase.h"
#include "figures/marks/kweditdataannotatedpoint.h"

#include <QtCore/QSize>

// A marked point: a point mark at control point 0 and a short label (a letter, a text
// or an equation) centred on control point 1, which the user can drag away from the
// point. The point snaps and hangs on other figures like any control point; the line
// of the base runs from the point to the label. Types 27 and 69 (69 only marks the
// record as a plain point of the old files).
class KwFigAnnotatedPoint
    : public KwFamilyFigure<KwFigAnnotatedPoint, KwEditDataAnnotatedPoint, KwFigLineBase>
{
    Q_OBJECT

public:
    KwFigAnnotatedPoint();

    using KwFigLineBase::assign;
    virtual void assign(const KwFigAnnotatedPoint &other);

    QString text() const { return style().text(); }
    void setLabelText(const QString &text);

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    void drawHandles(QPainter *painter, double zoom) const override;
    // "Marked Point Properties"; the page holds the undo copy. Returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // From a circle (types 8 to 12) the centre mark as well.
    void copyStyleFrom(const KwFigure *other) override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    int controlPointAt(KwVector *p) const override;
    double boundedDistance(const KwVector &p, KwFigure **figure) override;
    // Moving the point takes the label along; the label moves alone.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    void UpdateGeometryInfo() override;
    bool controlPointsUnlocked() const override { return false; }
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // The label's size in drawing units, measured at every change.
    QSize labelSize() const { return m_LabelSize; }
    // Raised once the page has given the point its automatic label.
    bool isLabelAssigned() const { return m_LabelAssigned; }
    void setLabelAssigned(bool assigned) { m_LabelAssigned = assigned; }

private:
    GADPoint m_Point;
    QSize m_LabelSize;
    bool m_LabelAssigned = false;

    QRectF labelRect(double scale) const;
    // The label with its top-left corner at (x, y); its size.
    QSize drawLabel(QPainter *painter, int x, int y) const;
};

void registerMarkedPointFigures();
