#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/lines/kwfigrectbase.h"
#include "figures/marks/kweditdatadimension.h"

// The dimension of a distance: points 0 and 1 are the measured points, point 2 sets
// how far the dimension line stands from them. The frame is the three-point frame of
// the angled rectangle; its edge from corner 2 to corner 3 is the dimension line, with
// an arrowhead at each end and the length (through the page's scale) or the user's
// text beside it, kept upright.
class KwFigDimension : public KwFamilyFigure<KwFigDimension, KwEditDataDimension, KwFigRectBase>
{
    Q_OBJECT

public:
    KwFigDimension();

    using KwFigRectBase::assign;
    virtual void assign(const KwFigDimension &other);
    QString variableName(int i) const;
    // "Dimension Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // Perpendicular to t - s, two units long, on the left as seen on the page; zero
    // when s and t coincide.
    static KwVector textOffset(const KwVector &s, const KwVector &t);
    // The text's angle in degrees and its offset, turned so that the text never reads
    // upside down.
    static void uprightText(double &angle, KwVector &offset);
    // The text the marker shows: the measured length through the page's scale, or Info.
    QString shownText() const;
    // The same measured in the page's drawing scale.
    QString shownText(const KwFigurePage *page) const;

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    // The scale's quotation marks set its colon as text where an annotation reads the
    // value as an equation: they stay, where other figures' values show an inch mark.
    void refreshAnnotation(KwFigureAnnotation *annotation) override;
    // Offers no special points.
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    QRect extent(int mode) const override;
    // Only the dimension line can be hit.
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    KwVector oppositePoint(int i) const override;
    void setLineColor(const QColor &color) override;
    void setLineStyle(int style) override;
    void setLineThickness(const QString &thickness) override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

private:
    void drawDimensionLine(QPainter *painter, const KwVector &s, const KwVector &t,
                           const KwVector &m0, const KwVector &m1, const KwFigurePage *page) const;
};

void registerDimensionFigures();
