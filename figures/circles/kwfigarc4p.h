#pragma once

#include "figures/circles/kwfigarcbase.h"
#include "figures/family/kwfamilyfigure.h"

// The elliptical arc (type 46): the ellipse inscribed in a frame (corners 0 to 3, the
// direction from 0 to 1 its first axis) and an arc of it from a start (4) to a stop (5)
// through a direction point (6), all three kept on the ellipse. Made with four clicks:
// the frame's two opposite corners (Shift makes it a square), the start, the stop.
class KwFigArc4P : public KwFamilyFigure<KwFigArc4P, KwEditDataArc, KwFigArcBase>
{
    Q_OBJECT

public:
    KwFigArc4P();

    using KwFigArcBase::assign;
    virtual void assign(const KwFigArc4P &other);

    // 0 "$centre", 1 "$start", 2 "$stop", 3 "$length", 4 "$minoraxis", 5 "$majoraxis",
    // 6 "$angle", 7 "$eccentricity".
    QString variableName(int index) const override;
    void setExplicitAngles(double rotation, double centralAngle) override;

    QString variableValue(const QString &name) const override;
    // A corner reshapes the frame and carries the arc points with it; an arc point
    // slides to the nearest point of the ellipse.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // Until the stop point first leaves the start, which fixes the direction point.
    bool isDirectionPointPending() const { return m_DirectionPointPending; }

private:
    bool m_DirectionPointPending = true;
};
