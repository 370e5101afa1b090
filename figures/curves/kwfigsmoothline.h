#pragma once

#include "figures/curves/kwcurveshared.h"
#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"

#include <QtCore/QPointF>

// A freehand curve: while the user drags, a point is recorded each time the pointer has
// moved the record's recording distance from the last one; the curve runs smoothly
// through every recorded point. Points are added and deleted through the dialog.
class KwFigSmoothLine : public KwFamilyFigure<KwFigSmoothLine, KwEditDataSmoothLine>
{
    Q_OBJECT

public:
    // The last index a stroke records at.
    static constexpr int lastRecordedIndex = 19999;

    explicit KwFigSmoothLine(int type = 39);

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    void copyStyleFrom(const KwFigure *other) override;
    QString variableValue(const QString &name) const override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    // One pointer move of the stroke; the canvas ends the creation.
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    void setChanged(bool changed) override;
    // No point is the other end of another: a point that hangs on a guide stays where
    // it is when its neighbour is dragged.
    KwVector oppositePoint(int) const override { return GADBase::noPoint(); }
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    int variableCount() const { return 1; }
    QString variableName(int i) const;
    // The properties add a point where they were asked, or delete the point there; from
    // the properties icon a point is added halfway along the first segment.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    QPoint propertiesPoint() const;
    // Keeps point for addPoint and deletePoint; true when it lies on a point of the line.
    bool aimPointEdit(const QPoint &point);
    void assign(const KwFigSmoothLine &other);

    const KwCurveShape &shape() const { return m_Shape; }

public slots:
    // Inserts a point at where the properties were opened, after the nearest segment.
    void addPoint();
    // Removes the point the properties were opened on.
    void deletePoint();

private:
    KwCurveShape m_Shape;
    int m_NearIndex = -1;
    QPointF m_PropertiesPoint;
};

void registerCurveFigures();
