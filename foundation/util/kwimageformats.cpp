/*
 * Looks up image format names for file dialogs and handles the marker pixel that carries a text
 * baseline inside an equation image. The padding and the removal both find the baseline through
 * the same column by column search, so a caller must pad or read the row before it removes the
 * marker.
 */
#include "foundation/util/kwimageformats.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {
struct ImageFormatRow
{
    const char *extension; // upper case
    const char *name;
};

const ImageFormatRow imageFormats[] = {
    {"BMP", "Windows Bitmap"},
    {"GIF", "Graphic Interchange Format"},
    {"JPG", "Joint Photographic Experts Group File"},
    {"JPEG", "Joint Photographic Experts Group File"},
    {"MNG", "Multiple-image Network Graphics File"},
    {"PNG", "Portable Network Graphics"},
    {"PBM", "Portable Bitmap"},
    {"PGM", "Portable Graymap"},
    {"PPM", "Portable Pixmap"},
    {"TIF", "Tagged Image File Format"},
    {"TIFF", "Tagged Image File Format"},
    {"XBM", "X11 Bitmap"},
    {"XPM", "X11 Pixmap"},
    {"SVG", "Scalable Vector Graphics"},
};

// Compared as a whole value, alpha included, so plain white with blue 255 does not match.
const QRgb baselineMarker = qRgba(255, 255, 254, 255);
} // namespace

QString imageFormatName(const QString &extension)
{
    const QString upper = extension.toUpper();
    for (const ImageFormatRow &row : imageFormats) {
        if (upper == QLatin1String(row.extension))
            return QString::fromLatin1(row.name);
    }
    return QString();
}

QString fileFilterFor(const QString &extension)
{
    // An unknown extension still gives an entry, with nothing before the space: " (*.abc)".
    return QStringLiteral("%1 (*.%2)").arg(imageFormatName(extension), extension.toLower());
}

int padImageToBaseline(QImage &image, int resolution)
{
    // Whole pixels per point, rounded down: 300 dots per inch give 4. It divides below, so 0 has
    // to be turned away first.
    const int unit = resolution / 72;
    if (unit <= 0) {
        qWarning("padImageToBaseline: resolution %d is below 72 dots per inch", resolution);
        return 0;
    }
    if (image.isNull())
        return 0;
    int baseline = baselineMarkerRow(image);
    if (baseline < 0)
        baseline = 1;

    const int below = image.height() - baseline;
    const int r = below % unit;
    if (r == 0)
        return -(below / unit);

    // With 4 pixels per point, height 50 and the marker in row 41, 9 rows lie below; 3 are added
    // and the result is -3.
    const int extra = unit - r;
    QImage grown(image.width(), image.height() + extra, image.format());
    grown.setDotsPerMeterX(image.dotsPerMeterX());
    grown.setDotsPerMeterY(image.dotsPerMeterY());
    // QPainter cannot paint on an Indexed8 image, so palette and one-bit images come back to the
    // caller as ARGB32.
    if (grown.format() == QImage::Format_Indexed8 || grown.format() == QImage::Format_Mono
        || grown.format() == QImage::Format_MonoLSB) {
        grown = grown.convertToFormat(QImage::Format_ARGB32);
    }
    grown.fill(Qt::white);
    {
        QPainter painter(&grown);
        // Copies the pixels with their alpha instead of blending them over the white, so
        // transparent parts stay transparent.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image);
    }
    image = grown;
    return -((below + extra) / unit);
}

int baselineMarkerRow(const QImage &image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == baselineMarker)
                return y;
        }
    }
    return -1;
}

void removeBaselineMarker(QImage &image, QRgb background)
{
    // Found once before any pixel changes, as the first replacement may remove the very pixel the
    // search stops at.
    const int row = baselineMarkerRow(image);
    if (row < 0)
        return;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, row) == baselineMarker)
            image.setPixel(x, row, background);
    }
}

QRgb baselineMarkerColour()
{
    return baselineMarker;
}
