#pragma once

#include "figures/ellipses/kweditdataparabola.h"
#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadparabola.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

// The parabolic arc (type 78): the arc of y = a x² + b x + c through its three control
// points, from the leftmost to the rightmost of them, with optional arrowheads at its
// start, its end and along it. Its GADParabola is both the solved curve and the figure's
// description; the screen polyline is the samples divided by the scale.
class KwFigParabola : public KwFamilyFigure<KwFigParabola, KwEditDataParabola>
{
    Q_OBJECT

public:
    KwFigParabola();

    // The KwFigure part (with the whole style record) and the solved curve.
    void assign(const KwFigParabola &other);

    QString variableValue(const QString &name) const override;
    // Opens the smooth-line dialog on the style record; 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // A copy that answers distances and special points as the figure's own curve.
    GADBase *newGeometryCopy() const override;
    QRect extent(int flag) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    // Re-solves from the mapped control points when the figure is marked changed or
    // its points or scale differ from the last solve.
    void UpdateGeometryInfo() override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // The arc has no measurement templates.
    QString shortTemplate() const override { return QString(); }
    QString infoTemplate() const override { return QString(); }
    void loadStyleDefaults(bool creationFlag) override;

    // True: the stored defaults again; false: no arrows and no reversal.
    void setArrows(bool on);
    // Puts control point 2 on the circular arc over points 0 and 1 that subtends
    // angle.x degrees, on the side nearer to where it is. The figure's changed mark is
    // the caller's.
    void setApexAngle(const KwVector &angle);

    const QVector<QPointF> &polyline() const { return m_Polyline; }
    // The solved curve, in page units.
    const GADParabola &parabola() const { return m_Parabola; }

private:
    // The scale factor, taken as 1 below 0.05.
    double drawingScale() const;

    GADParabola m_Parabola;
    QVector<QPointF> m_Polyline;
    // What the last solve was made from, so that a moved group frame or a new scale
    // is noticed even when no one marked the figure changed.
    KwVector m_SolvedFrom[3];
    double m_PolylineScale = 0.0;
};
