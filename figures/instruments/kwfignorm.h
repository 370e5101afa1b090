#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/instruments/kweditdatanorm.h"
#include "figures/lines/kwfignorotaterectbase.h"

#include "graph/plane/kwplane5.h"

// Normal-distribution curves (type 56): up to three normal curves on a plane laid out in
// an axis-parallel frame, each shading the area between two bounds or the two tails
// outside them. Control points 4 and 5 are handles on the x axis at curve 0's bounds;
// the probabilities of those bounds are the annotation variables.
class KwFigNorm : public KwFamilyFigure<KwFigNorm, KwEditDataNorm, KwFigNoRotateRectBase>
{
    Q_OBJECT

public:
    KwFigNorm();

    using KwFigNoRotateRectBase::assign;
    virtual void assign(const KwFigNorm &other);

    // Curve 0's standard scores of its bounds: (bound - mean) / sd; false when the curve
    // has no usable standard deviation.
    bool standardScores(double &low, double &high) const;
    // Each curve's pen and brush from the record's; with all false, curves 1 and 2 keep
    // their own colours.
    void syncCurveStyles(bool all);
    // Handles 4 and 5 (but kept) at curve 0's bounds on the x axis of the last layout.
    void placeBoundHandles(int kept = -1);
    // x_min, x_max, y_max of the shown curves into the automatic ends of the axes.
    void applyAutomaticRanges();
    const KwPlane5 &plane() const { return m_Plane; }

    QString variableName(int index) const;
    // "$low", "$high" (3 decimals), "$below", "$between", "$above" (4 decimals).
    QString variableValue(const QString &name) const override;
    // "Normal Distribution Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    bool hasPlotArea() const override { return true; }
    // Corners as the frame's; the handles move along the axis within the frame and never
    // pass each other, and set curve 0's bounds to one decimal.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    // The frame, then the plane laid out in it with the ranges the curves ask for, the
    // bound handles on its x axis and the curves sampled.
    void UpdateGeometryInfo() override;
    void setLineColor(const QColor &color) override;
    void setLineStyle(int style) override;
    void setLineThickness(const QString &thickness) override;
    void setFillColor(const QColor &color) override;
    void setFillAlpha(int alpha) override;
    void setFillStyle(int style) override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

private:
    QRect frameRect() const;
    bool anyDrawable() const;
    // What the drawing shows, made after every change (UpdateGeometryInfo and the style
    // setters): the plane, the handles on it and the curves' points.
    void layOut(int keptHandle = -1);

    KwPlane5 m_Plane;
};
