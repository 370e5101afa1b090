/*
 * Writes an identifier, with a product and a year digit, into the border pixels of a picture and
 * reads it back. encodeImageID turns the values into hexadecimal digits with a checksum, packs
 * three bits into the colour channels of each dot and paints the same sequence along all four
 * edges. decodeImageID samples those positions, tries the edges in turn and accepts the first
 * whose checksum agrees, so one intact edge is enough. Both directions must share the digit
 * layout, the edge steps and the dot order.
 */
#include "foundation/image/kwimageid.h"

#include "foundation/kwfoundationlog.h"
#include "foundation/seams/kwclock.h"

#include <QtCore/QBitArray>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Dots sit along each edge at (k + 5) steps of a 61st of the edge from its start.
constexpr double kEdgeSteps = 61.0;
// One year digit, four checksum digits, one product digit and the 32 digits of the identifier.
// They take 152 bits, so kwImageIdBitCount must not be smaller than that, nor than three bits per
// dot.
constexpr int kDigitCount = 38;

// Keeps only the low four bits, so 17 gives the digit 1.
QString hexDigit(int value)
{
    return QString::number(value & 0xF, 16).toUpper();
}

// Padded to four digits because the decoder cuts the text at fixed places: 0x3A becomes 003A.
QString checksumText(const QUuid &id)
{
    return QStringLiteral("%1").arg(imageIdChecksum(id), 4, 16, QLatin1Char('0')).toUpper();
}

// A set bit is 255 in both schemes. A clear bit is 254 in an opaque dot, one level away and hardly
// visible, or 0 in a dot of alpha 1.
QVector<QColor> dotColours(const QBitArray &bits, bool transparentScheme)
{
    const int zero = transparentScheme ? 0 : 254;
    const int alpha = transparentScheme ? 1 : 255;
    QVector<QColor> colours;
    colours.reserve(kwImageIdDotCount);
    for (int k = 0; k < kwImageIdDotCount; ++k) {
        const auto channel = [&](int bit) { return bits.testBit(3 * k + bit) ? 255 : zero; };
        colours.append(QColor(channel(0), channel(1), channel(2), alpha));
    }
    return colours;
}

// Reads one edge copy with the given channel threshold; a copy that fails its CRC gives
// the null identifier and product -1.
KwImageID decodeColours(const QVector<QRgb> &colours, int threshold)
{
    QBitArray bits(kwImageIdBitCount);
    for (int k = 0; k < kwImageIdDotCount; ++k) {
        bits.setBit(3 * k, qRed(colours.at(k)) > threshold);
        bits.setBit(3 * k + 1, qGreen(colours.at(k)) > threshold);
        bits.setBit(3 * k + 2, qBlue(colours.at(k)) > threshold);
    }
    QString digits;
    for (int i = 0; i < kDigitCount; ++i) {
        // The highest bit comes first, as idToBits stores it: bits 1, 0, 1, 0 give 10, the digit
        // A.
        const int value = 8 * bits.testBit(4 * i) + 4 * bits.testBit(4 * i + 1)
                + 2 * bits.testBit(4 * i + 2) + bits.testBit(4 * i + 3);
        digits += hexDigit(value);
    }
    qCDebug(kwFoundationLog) << "Raw ID: " << digits;

    KwImageID result;
    // The identifier starts at digit 6; braces and hyphens are put back so that QUuid can parse
    // it.
    const QString text = QLatin1Char('{') + digits.mid(6, 8) + QLatin1Char('-') + digits.mid(14, 4)
            + QLatin1Char('-') + digits.mid(18, 4) + QLatin1Char('-') + digits.mid(22, 4)
            + QLatin1Char('-') + digits.mid(26, 12) + QLatin1Char('}');
    const QUuid id(text);
    if (checksumText(id) != digits.mid(1, 4).toUpper())
        return result;
    result.setId(id);
    result.setProduct(digits.mid(5, 1).toInt(nullptr, 16));
    result.setYear(digits.mid(0, 1).toInt(nullptr, 16));
    qCDebug(kwFoundationLog) << result.id() << "Product Code" << result.product();
    return result;
}

// Threshold 254 separates 255 from both 254 and 0. The second try counts any channel above 0 as
// set, which still reads alpha-1 dots whose set channels have dropped below 255.
KwImageID decodeEdge(const QVector<QRgb> &colours)
{
    KwImageID result = decodeColours(colours, 254);
    if (result.id().isNull())
        result = decodeColours(colours, 0);
    return result;
}

QStringList colourTexts(const QVector<QRgb> &colours)
{
    QStringList texts;
    for (QRgb c : colours)
        texts << QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0'));
    return texts;
}

}

// Whole division: 300 gives 20, and anything from 0 to 14 gives 0, which encodeImageID raises to a
// radius of 1 before fitting it to the dot spacing.
int idMarkSize(int dpi)
{
    return dpi / 15;
}

// Taken over the lower-case text with braces. Any change to that text form changes the value, and
// marks written before would no longer be accepted.
quint16 imageIdChecksum(const QUuid &id)
{
    const QByteArray text = id.toString(QUuid::WithBraces).toLower().toLatin1();
    return qChecksum(text.constData(), uint(text.size()));
}

QBitArray idToBits(const QUuid &id, int product, int year)
{
    QString digits = id.toString(QUuid::WithBraces).toUpper();
    digits.remove(QLatin1Char('{')).remove(QLatin1Char('-')).remove(QLatin1Char('}'));
    // Puts the year at digit 0, the checksum at 1 to 4 and the product at 5, where decodeColours
    // looks for them.
    digits.prepend(hexDigit(year) + checksumText(id) + hexDigit(product));

    QBitArray bits(kwImageIdBitCount);
    for (int i = 0; i < digits.size() && i < kDigitCount; ++i) {
        const int value = digits.mid(i, 1).toInt(nullptr, 16);
        for (int b = 0; b < 4; ++b)
            bits.setBit(4 * i + b, value & (8 >> b));
    }
    return bits;
}

void encodeImageID(QImage &image, const QUuid &id, bool transparentScheme, int product, int markSize)
{
    // Products 1 and 2 leave the picture unmarked without a message, unlike a negative product.
    if (product == 1 || product == 2 || image.isNull())
        return;
    if (product < 0) {
        qWarning("encodeImageID: product %d has no digit, picture left unmarked", product);
        return;
    }
    // Only the year modulo 16 fits into its digit, so the stored value repeats every 16 years.
    const QBitArray bits = idToBits(id, product, KwClock::now().date().year() % 16);
    const QVector<QColor> colours = dotColours(bits, transparentScheme);

    const int w = image.width();
    const int h = image.height();
    const double sx = w / kEdgeSteps;
    const double sy = h / kEdgeSteps;
    // A picture made at a low resolution (a very long equation is copied at 30 dots per
    // inch or less) still carries its dots: one pixel of the border at the least.
    const double markRadius = std::max(1.0, std::floor(0.8 * markSize));
    // At most half a step, so that neighbouring dots do not cover each other: a width of 610 has
    // steps of 10 and limits the radius to 5, even if the mark size 20 asks for 16.
    const double rx = std::min(markRadius, sx / 2);
    const double ry = std::min(markRadius, sy / 2);

    QPainter painter(&image);
    // Smoothed edges would mix dot and picture colours, and a clear bit differs from a set one by
    // a single level in opaque dots.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // The dots replace what lies beneath them, so that alpha-1 dots keep their exact channels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int k = 0; k < kwImageIdDotCount; ++k) {
        painter.setBrush(colours.at(k));
        painter.drawEllipse(QPointF((k + 5) * sx, 0), rx, rx);
        // The bottom and left copies run backwards from the far corner. At width 610, dot 0 is
        // centred at x = 50 on the top edge and at x = 550 on the bottom edge.
        painter.drawEllipse(QPointF(w - (k + 6) * sx, h), rx, rx);
        painter.drawEllipse(QPointF(w, (k + 5) * sy), ry, ry);
        painter.drawEllipse(QPointF(0, h - (k + 6) * sy), ry, ry);
    }
    painter.end();
    qCDebug(kwFoundationLog) << "Encoding ID" << id;
    qCDebug(kwFoundationLog) << "encodeImageID w" << w << h;
}

KwImageID decodeImageID(const QImage &source)
{
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return KwImageID();
    // pixel() of a premultiplied image gives premultiplied channels; alpha-1 dots need
    // the straight values.
    const QImage image = source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32
            ? source
            : source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const double sx = w / kEdgeSteps;
    const double sy = h / kEdgeSteps;
    // Truncates to the pixel containing the position and keeps it inside the image, as
    // QImage::pixel needs valid coordinates.
    const auto clampX = [w](double x) { return std::clamp(int(x), 0, w - 1); };
    const auto clampY = [h](double y) { return std::clamp(int(y), 0, h - 1); };

    // Sampled at the pixels the encoder's dot centres fall in: the bottom and left copies
    // start one step further from their corner than the top and right ones.
    QVector<QRgb> top, right, bottom, left;
    for (int k = 0; k < kwImageIdDotCount; ++k) {
        top.append(image.pixel(clampX((k + 5) * sx), 0));
        right.append(image.pixel(w - 1, clampY((k + 5) * sy)));
        bottom.append(image.pixel(clampX(w - (k + 6) * sx), h - 1));
        left.append(image.pixel(0, clampY(h - (k + 6) * sy)));
    }
    qCDebug(kwFoundationLog) << "topColours" << colourTexts(top);
    qCDebug(kwFoundationLog) << "rightColors" << colourTexts(right);
    qCDebug(kwFoundationLog) << "bottomColors" << colourTexts(bottom);
    qCDebug(kwFoundationLog) << "leftColors" << colourTexts(left);

    const QVector<QRgb> *edges[] = {&top, &right, &bottom, &left};
    const char *names[] = {"top", "right", "bottom", "left"};
    for (int e = 0; e < 4; ++e) {
        const KwImageID result = decodeEdge(*edges[e]);
        // Product -1 marks an edge that failed its checksum with both thresholds, so the next edge
        // is tried.
        if (result.product() != -1) {
            qCDebug(kwFoundationLog) << "decodeImageID" << names[e] << e;
            return result;
        }
    }
    return KwImageID();
}
