#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadrectangle.h"
#include "figures/instruments/kweditdataprotractor360.h"
#include "figures/instruments/kwprotractorgeometry.h"
#include "figures/lines/kwfiglinemid.h"

#include <memory>

// The 360-degree protractor (type 51): a ring between 0.7 and 1 of the radius joined by
// a bar below the base diameter, with a 1-degree scale whose numbers run anticlockwise or
// clockwise (its style record). Its record takes the line's place; the line record the
// line's own operations address is kept aside, so each record is deleted once.
class KwFigProtractor360
    : public KwFamilyFigure<KwFigProtractor360, KwEditDataProtractor360, KwFigLineMid>
{
    Q_OBJECT

public:
    KwFigProtractor360();
    ~KwFigProtractor360() override;

    using KwFigLineMid::assign;
    virtual void assign(const KwFigProtractor360 &other);

    // "Protractor Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    // The square round the stored centre: mode 0 on the screen, 1 on the page; empty
    // otherwise.
    QRect extent(int mode) const override;
    // Within the tolerance of the base line, the perpendicular diameter or the circle.
    bool Near(const KwVector &p, double tolerance) const override;
    // Guides are not taken (KwFamily::dropGuideLink).
    void setCreationPoint(GADAttractedPoint *point) override;
    void attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate) override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void loadStyleDefaults(bool creationFlag) override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // The line, then the hit square and the frame on the page.
    void UpdateGeometryInfo() override;

private:
    GADRectangle m_HitRect;
    KwProtractorFrame m_PageFrame;
};
