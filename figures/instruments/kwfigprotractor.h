#pragma once

#include "figures/gad/gadrectangle.h"
#include "figures/instruments/kwprotractorgeometry.h"
#include "figures/lines/kwfiglinemid.h"

// The 180-degree protractor (type 50): a half disc standing on a strip, drawn from the
// base line's middle (point 0) and one end (point 1), with a double 1-degree scale. It
// keeps the line's style record and undo; it has no properties dialog.
class KwFigProtractor : public KwFigLineMid
{
    Q_OBJECT

public:
    KwFigProtractor();

    // No special points for snapping.
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    // Mode 0 on the screen, 1 on the page, as last drawn; empty otherwise.
    QRect extent(int mode) const override;
    // Within the tolerance of the base line, the 90-degree line or the outer arc.
    bool Near(const KwVector &p, double tolerance) const override;
    // Guides are not taken (KwFamily::dropGuideLink).
    void setCreationPoint(GADAttractedPoint *point) override;
    void attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate) override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    // Not the line's dialog: its kind names none, so its properties beep.
    bool hasPropertiesDialog() const override { return false; }
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // The line, then the hit rectangle and the frame on the page.
    void UpdateGeometryInfo() override;

private:
    // Hit rectangle and the instrument's frame on the page.
    GADRectangle m_HitRect;
    KwProtractorFrame m_PageFrame;
};
