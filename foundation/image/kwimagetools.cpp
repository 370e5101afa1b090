#include "foundation/image/kwimagetools.h"

#include "foundation/kwfoundationlog.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>
#include <vector>

namespace {

constexpr QRgb kMarker = 0xFFFFFFFEu; // RGB 255, 255, 254

bool isBackground(QRgb pixel, QRgb b1, QRgb b2, QRgb b3)
{
    return pixel == b1 || pixel == b2 || pixel == b3;
}

QRgb patternColour(int x, int y, QRgb fill, int pattern)
{
    const auto on = [](int v) { return v % 8 == 0; };
    bool line = true;
    switch (pattern) {
    case Qt::HorPattern: line = on(y); break;
    case Qt::VerPattern: line = on(x); break;
    case Qt::CrossPattern: line = on(x) || on(y); break;
    case Qt::BDiagPattern: line = on(x + y); break;
    case Qt::FDiagPattern: line = on(x - y); break;
    case Qt::DiagCrossPattern: line = on(x - y) || on(x + y); break;
    default: break;
    }
    return line ? fill : kMarker;
}

// The rectangle the content of the image takes, widened by margin and kept inside the
// image, from its top left to its bottom right pixel; false (and nothing in kept) for an
// empty image, one of nothing but background, or a row that cannot be converted.
bool contentBounds(const QImage &image, int margin, QRgb background1, QRgb background2,
                   QRgb background3, QRect *kept)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return false;
    // One row at a time in straight ARGB: a converted copy of a whole large picture would
    // double what it takes, and could not be had when memory is short.
    const bool straightAlready = image.format() == QImage::Format_ARGB32;
    QImage row;
    const auto rowPixels = [&](int y) -> const QRgb * {
        if (straightAlready)
            return reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const QImage line(image.constScanLine(y), w, 1, image.bytesPerLine(), image.format());
        row = line.convertToFormat(QImage::Format_ARGB32);
        return row.isNull() ? nullptr : reinterpret_cast<const QRgb *>(row.constScanLine(0));
    };

    int top = -1;
    int bottom = -1;
    int left = w - 1;
    int right = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *line = rowPixels(y);
        if (!line) {
            qWarning("closeCropBounds: no memory for a row of %d pixels", w);
            return false;
        }
        int first = 0;
        while (first < w && isBackground(line[first], background1, background2, background3))
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while (last > first && isBackground(line[last], background1, background2, background3))
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return false;
    right = std::max(right, left);

    const int newTop = std::max(0, top - margin);
    const int newBottom = std::min(h - 1, bottom + margin);
    const int newLeft = std::max(0, left - margin);
    const int newRight = std::min(w - 1, right + margin);
    qCDebug(kwFoundationLog) << "Closecrop top" << top << newTop;
    qCDebug(kwFoundationLog) << "Closecrop bottom" << bottom << newBottom;
    qCDebug(kwFoundationLog) << "Closecrop left" << left << newLeft;
    qCDebug(kwFoundationLog) << "Closecrop right" << right << newRight;

    // The kept rectangle includes its right column and bottom row, so that a margin of 0
    // still keeps the last pixels of content.
    *kept = QRect(QPoint(newLeft, newTop), QPoint(newRight, newBottom));
    return true;
}

} // namespace

QRect closeCropBounds(const QImage &image, int margin, QRgb background1, QRgb background2,
                      QRgb background3)
{
    QRect kept;
    return contentBounds(image, margin, background1, background2, background3, &kept)
               ? kept
               : QRect(0, 0, image.width(), image.height());
}

QRect closeCropRect(QImage &image, int margin, QRgb background1, QRgb background2, QRgb background3)
{
    QRect kept;
    if (!contentBounds(image, margin, background1, background2, background3, &kept))
        return QRect(0, 0, image.width(), image.height());
    // Up to the bottom right corner, its column and row left out: with a margin they hold
    // background only. Never less than a pixel.
    const QRect cutRect(kept.topLeft(), QSize(std::max(1, kept.width() - 1), std::max(1, kept.height() - 1)));
    if (cutRect != image.rect()) {
        const QImage cut = image.copy(cutRect);
        if (cut.isNull())
            return image.rect();
        image = cut;
    }
    return kept;
}

unsigned imageDifference(const QImage &a, const QImage &b, unsigned limit)
{
    if (a.isNull() || b.isNull())
        return kwNullImageDifference;
    const uchar *pa = a.constBits();
    const uchar *pb = b.constBits();
    const qsizetype count = std::min(a.sizeInBytes(), b.sizeInBytes());
    quint64 sum = 0;
    for (qsizetype i = 0; i < count && sum < limit; ++i) {
        const int d = int(pa[i]) - int(pb[i]);
        sum += quint64(d * d);
    }
    return unsigned(std::min<quint64>(sum, 0xFFFFFFFFu));
}

void scaleImageTo30(QImage &image)
{
    image = image.scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString imageDataUrlTag(const QImage &image, const QString &id)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString tag = QStringLiteral("<img alt=\"Norvane Image\" id=\"%1\" src=\"data:image/png;base64,%2\">")
            .arg(id, QString::fromLatin1(bytes.toBase64()));
    qCDebug(kwFoundationLog) << "image data url " << tag;
    return tag;
}

bool floodFillPattern(QImage &image, int x, int y, const QColor &fill, int pattern)
{
    if (image.isNull() || !image.rect().contains(x, y))
        return false;
    const QImage::Format format = image.format();
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    if (format != QImage::Format_ARGB32 && format != QImage::Format_RGB32 && !premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32);

    // Compare with the fill as it will be stored: an opaque image keeps no alpha, a
    // premultiplied one its channels times alpha.
    QRgb fillRgb = fill.rgba();
    if (image.format() == QImage::Format_RGB32)
        fillRgb |= 0xFF000000u;
    else if (premultiplied)
        fillRgb = qPremultiply(fillRgb);
    const int w = image.width();
    const int h = image.height();
    auto row = [&image](int r) { return reinterpret_cast<QRgb *>(image.scanLine(r)); };
    const QRgb seed = row(y)[x];
    if (seed == fillRgb || seed == kMarker)
        return false;

    // A scanline fill that keeps the runs it filled: a region that reaches the border is
    // put back run by run, so the image is left as it was without a copy of it. Filled
    // pixels no longer have the seed's colour, which marks them as visited.
    struct Run
    {
        int y, left, right;
    };
    std::vector<Run> filled;
    std::vector<QPoint> work;
    work.push_back(QPoint(x, y));
    const bool solid = pattern < Qt::HorPattern || pattern > Qt::DiagCrossPattern;
    while (!work.empty()) {
        const QPoint p = work.back();
        work.pop_back();
        QRgb *line = row(p.y());
        if (line[p.x()] != seed)
            continue;
        int left = p.x();
        while (left > 0 && line[left - 1] == seed)
            --left;
        int right = p.x();
        while (right < w - 1 && line[right + 1] == seed)
            ++right;
        if (left == 0 || right == w - 1 || p.y() == 0 || p.y() == h - 1) {
            for (const Run &r : filled)
                std::fill(row(r.y) + r.left, row(r.y) + r.right + 1, seed);
            return false;
        }
        if (solid) {
            std::fill(line + left, line + right + 1, fillRgb);
        } else {
            for (int i = left; i <= right; ++i)
                line[i] = patternColour(i, p.y(), fillRgb, pattern);
        }
        filled.push_back({p.y(), left, right});
        for (const int ny : {p.y() - 1, p.y() + 1}) {
            const QRgb *next = row(ny);
            for (int i = left; i <= right; ++i) {
                if (next[i] != seed)
                    continue;
                work.push_back(QPoint(i, ny));
                while (i < right && next[i + 1] == seed)
                    ++i;
            }
        }
    }
    return true;
}

QRect pointRect(const QPoint &p)
{
    return QRect(p, QSize(1, 1));
}

void uniteRectWithPoint(QRect &rect, const QPoint &p)
{
    rect = rect.united(pointRect(p));
}

void inflateRect(QRect &rect, int margin)
{
    rect.translate(-margin, -margin);
    rect.setSize(rect.size() + QSize(2 * margin, 2 * margin));
}
