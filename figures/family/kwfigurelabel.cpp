/*
 * Measures and draws a figure's text label, either as plain text (mode 0) or through the equation
 * engine (modes 1 and 2). Both functions set the engine up through the same helper, so a label is
 * measured from the same content that is drawn. Empty text or another mode gives an invalid size,
 * and nothing is drawn.
 */
#include "figures/family/kwfigurelabel.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/paint/kwedrawing.h"
#include "equation/richtext/kwdetectedtext.h"

#include "figures/family/kwfamily.h"

#include "foundation/util/kwdrawutil.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

void setLabelText(KwEquationEngine &engine, const QString &text, int mode, KwEOptions &options)
{
    // Mode 1 passes the text on as it stands; mode 2 first runs it through quotedText.
    engine.setText(mode == 2 ? KwDetectedText().quotedText(text) : text, options);
}

} // namespace

QSizeF figureLabelSize(const QString &text, int mode, const QFont &font)
{
    if (text.isEmpty() || mode < 0 || mode > 2)
        return QSizeF();
    QImage device = KwFamily::measuringDevice();
    if (mode == 0)
        return QFontMetricsF(font, &device).size(0, text);
    // Declared after the image, so the painter is destroyed before the device it paints on.
    QPainter painter(&device);
    painter.setFont(font);
    KwEOptions options;
    options.setFontAndColor(font, QColor(Qt::black));
    KwEquationEngine engine;
    setLabelText(engine, text, mode, options);
    const KwEExtent e = engine.measure(&painter, options);
    return QSizeF(e.width, e.height);
}

QSize drawFigureLabel(QPainter *painter, int x, int y, const QString &text, int mode,
                      const QFont &font, const QColor &colour, double angle)
{
    if (!painter || text.isEmpty() || mode < 0 || mode > 2)
        return QSize();
    painter->save();
    painter->setFont(font);
    painter->setPen(colour);
    QSize size;
    if (mode == 0) {
        // Measured on the painter's own device, whose resolution may differ from the screen's. The
        // angle plays no part, so the returned size is that of the unrotated label.
        size = QFontMetrics(font, painter->device()).size(0, text);
        drawRotatedText(painter, x, y, 0, text, angle);
    } else {
        KwEOptions options;
        options.setFontAndColor(font, colour);
        KwEquationEngine engine;
        setLabelText(engine, text, mode, options);
        const KwEExtent e = engine.measure(painter, options);
        size = QSize(e.width, e.height);
        KwEDraw::drawEquationRotated(painter, x, y, 0, engine, options, angle);
    }
    painter->restore();
    return size;
}
