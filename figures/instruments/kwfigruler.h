#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadrectangle.h"
#include "figures/instruments/kweditdataruler.h"
#include "figures/lines/kwfigline.h"

#include <memory>

// The ruler (type 7): a graduated body lying beside the segment between its two control
// points, numbered in millimetres, centimetres, points or inches. Creation and moving are
// the line's. Its style record takes the line's place; the line record the line's own
// operations address is kept aside, unused.
class KwFigRuler : public KwFamilyFigure<KwFigRuler, KwEditDataRuler, KwFigLine>
{
    Q_OBJECT

public:
    KwFigRuler();
    ~KwFigRuler() override;

    using KwFigLine::assign;
    virtual void assign(const KwFigRuler &other);

    // The whole common style part; the font too from another ruler. Scales are not copied.
    void copyStyleFrom(const KwFigure *other) override;
    QString variableValue(const QString &name) const override;
    // "Ruler Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // A ruler offers nothing to snap to.
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    // The hit frame: mode 0 on the screen, 1 on the page.
    QRect extent(int mode) const override;
    // Inside the hit frame; the tolerance is not used.
    bool Near(const KwVector &p, double tolerance) const override;
    // The segment from the raw positions of points 0 and 1, the divisions of the scale
    // type, the body and the hit frame.
    void UpdateGeometryInfo() override;
    // Guides are not taken (KwFamily::dropGuideLink).
    void setCreationPoint(GADAttractedPoint *point) override;
    void attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate) override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

private:
    // Where the body lies, in drawing units: the ends, the offset from the segment, the
    // body's width, the room of the numbers, the margin along it, the numbers' height.
    struct Layout
    {
        KwVector p0, p1, o, w, t, m;
        double h = 0.0;
    };
    Layout layout() const;
    QFont numberFont() const;

    // Corners of the drawn body on the screen, and of the hit frame on the page.
    GADRectangle m_BodyFrame;
    GADRectangle m_HitFrame;
};
