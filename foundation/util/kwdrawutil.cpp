/*
 * Scales sizes by the ratio of the current to the reference resolution, draws rotated text and
 * reports the modifier keys.
 */
#include "foundation/util/kwdrawutil.h"

#include "foundation/seams/kwkeyboard.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace {
double resolutionFactor()
{
    return referenceDpi != 0 ? double(currentDpi) / referenceDpi : 0.0;
}
} // namespace

QSize scaledSquareSize(int n)
{
    const int m = int(n * resolutionFactor());
    return QSize(m, m);
}

QSize scaledSize(int w, int h)
{
    const double f = resolutionFactor();
    // Without a usable ratio the size stays unscaled. Otherwise fractions are cut off: at 144 dpi
    // against 96, 15 becomes 22.
    if (f > 0)
        return QSize(int(w * f), int(h * f));
    return QSize(w, h);
}

QFont defaultTextFont()
{
    return QFont(QStringLiteral("Times New Roman"), 12);
}

QSizeF drawRotatedText(QPainter &painter, int x, int y, int flags, const QString &text,
                       double angleDegrees)
{
    // Measuring with the painter's own device keeps the box in step with the resolution the text
    // is drawn at.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QSizeF size = metrics.size(0, text);
    const double w = size.width();
    const double h = size.height();
    double ox;
    double oy;
    anchorOffset(flags, w, h, metrics.descent(), ox, oy);

    painter.save();
    // Moving the origin to the anchor before rotating makes the text turn about it. For a width of
    // 40 and flag 0x1, ox is -20 and the box starts at -20 + 20 = 0, its left edge on the anchor.
    painter.translate(x, y);
    painter.rotate(angleDegrees);
    painter.drawText(QRectF(-w / 2 - ox, -h / 2 - oy, w, h), flags, text);
    painter.restore();
    return size;
}

bool isAltPressed()
{
    return KwKeyboard::modifiers() & Qt::AltModifier;
}

bool isControlPressed()
{
    return KwKeyboard::modifiers() & Qt::ControlModifier;
}

bool isShiftPressed()
{
    return KwKeyboard::modifiers() & Qt::ShiftModifier;
}
