#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/instruments/kweditdatanumberline.h"
#include "figures/lines/kwfignorotaterectbase.h"

#include "graph/functions/kwparameterrange.h"
#include "graph/plane/kwoptionplane5.h"
#include "graph/plane/kwplane5.h"

// The number line (type 59): one axis of a plane laid out in an axis-parallel frame
// (horizontal when the frame is wider than tall) with up to three intervals typed as
// inequalities or in bracket notation, each a coloured segment with arrow heads at its
// unbounded ends and open or filled circles, or brackets, at its bounds.
class KwFigNumberLine
    : public KwFamilyFigure<KwFigNumberLine, KwEditDataNumberLine, KwFigNoRotateRectBase>
{
    Q_OBJECT

public:
    KwFigNumberLine();

    using KwFigNoRotateRectBase::assign;
    virtual void assign(const KwFigNumberLine &other);

    // The interval of entered text i as the last drawing read it (0..2).
    const KwNumberLineRange &interval(int i) const { return m_Intervals[qBound(0, i, 2)]; }
    bool isHorizontal() const { return m_Horizontal; }
    // Value v on the line and offset o across it (-1..1) on the widget.
    KwVector planePoint(double v, double o) const;
    // The plane's options as the next drawing uses them.
    void applyAxisOptions();
    const KwPlane5 &plane() const { return m_Plane; }

    // "$f1" to "$f3": the entered texts.
    QString variableValue(const QString &name) const override;
    static QString intervalVariableName(int i);
    // "Number Line Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The scale's nearest minor step, as a point on the figure.
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    KwVector pointAtParameter(KwParameter parameter) const override;
    // A frame of no height or width is widened by one unit; the plane is laid out in it.
    void UpdateGeometryInfo() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

private:
    QRect frameRect() const;
    void drawSegments(QPainter *painter, int i) const;
    void drawBounds(QPainter *painter, int i) const;
    // The intervals read and the plane laid out in the frame, after every change.
    void layOut();
    double offsetOf(int i) const;

    KwPlane5 m_Plane;
    KwOptionPlane5 m_Options;
    KwNumberLineRange m_Intervals[3];
    bool m_Horizontal = true;
};
