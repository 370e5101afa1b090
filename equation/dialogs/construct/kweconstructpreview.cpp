/*
 * Typesets an equation text with a temporary engine and paints it centred in a rectangle. It
 * measures the text at the default font size, corrects the size in a short loop, then draws and
 * returns the rectangle covered. Engine and options live only for the call, so every paint starts
 * afresh.
 */
#include "equation/dialogs/construct/kweconstructpreview.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

QRect paintConstructPreview(QPainter &painter, const QRect &area, const QString &text)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    KwEquationEngine engine;
    KwEOptions options(0);
    engine.setText(text, options);
    const KwEExtent first = engine.measure(&painter, options);
    // Also keeps the divisions below from dividing by zero.
    if (first.width <= 0 || first.height <= 0 || area.isEmpty())
        return QRect();
    // Gaps and rounded metrics do not grow with the font, so one scaling step lands a
    // few per cent short; two corrections bring the extent to 90 % of the area.
    KwEExtent extent = first;
    // The tighter side decides: an extent of 20 by 20 in an area of 100 by 50 gives min(5, 2.5) *
    // 0.9 = 2.25. The first step is always applied; later ones stop once the correction is under
    // 0.5 %.
    for (int step = 0; step < 3; ++step) {
        const double scale = std::min(double(area.width()) / extent.width,
                                      double(area.height()) / extent.height) * 0.9;
        if (step > 0 && std::abs(scale - 1.0) < 0.005)
            break;
        QFont font = options.font();
        font.setPointSizeF(font.pointSizeF() * scale);
        options.setFont(font);
        // The text is set again with the changed options before measuring, so that the extent
        // belongs to the new font size.
        engine.setText(text, options);
        extent = engine.measure(&painter, options);
        if (extent.width <= 0 || extent.height <= 0)
            return QRect();
    }
    engine.setHAlign(4);
    engine.setVAlign(128);
    const QPoint centre = area.center();
    engine.layOutAndPaint(&painter, centre.x(), centre.y(), options);
    const KwEExtent drawn = engine.measure(&painter, options);
    QRect placed(0, 0, drawn.width, drawn.height);
    placed.moveCenter(centre);
    return placed;
}
