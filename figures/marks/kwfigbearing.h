#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadpoint.h"
#include "figures/marks/kweditdatabearing.h"

// A compass bearing. Point 0 is the origin, point 1 the end of the bearing line and
// point 2 the north point (north is point 2 minus point 0). The bearing is the angle
// clockwise on the page from north to the bearing line, in whole degrees. All bearings
// of a drawing share one north: moving one north point emits newNorth, which the page
// hands to every bearing's setNorth.
class KwFigBearing : public KwFamilyFigure<KwFigBearing, KwEditDataBearing>
{
    Q_OBJECT

public:
    // What bearingAngle reports for a bearing line without direction.
    static constexpr double noBearing = 57296.0;

    KwFigBearing();

    virtual void assign(const KwFigBearing &other);
    QString variableName(int i) const;
    // "Bearings Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);

    double bearingAngle() const;
    // Any finite angle; turns the bearing line from north by angle degrees, keeping its
    // length. Non-finite angles change nothing and return false.
    bool setBearing(double angle);
    // Digits only (spaces, "`" and "o" ignored) or one of the sixteen point names; false
    // and nothing changed for anything else, the empty text included.
    bool setBearingFromText(const QString &text);
    // Whether setBearingFromText takes the text.
    static bool readsAsBearing(const QString &text);
    void setNorth(const KwVector &direction);
    QString bearingText() const;
    QString trueBearingText() const;
    QString relativeBearingText() const;
    QString compassPointText() const;
    static QString compassPointText(double bearing);
    static QString relativeBearingText(double bearing);
    static QString trueBearingText(double bearing);

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    GADBase *newGeometryCopy() const override;
    QRect extent(int flag) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    KwVector oppositePoint(int i) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

signals:
    void newNorth(KwVector direction);

private:
    GADPoint m_Origin;
    GADLine m_BearingLine;

    // Drawing position: mapped and divided by the scale.
    KwVector drawn(int i) const;
};

void registerBearingFigures();
