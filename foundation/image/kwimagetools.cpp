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

}

QRect closeCropRect(QImage &image, int margin, QRgb background1, QRgb background2, QRgb background3)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return QRect(0, 0, w, h);
    const QImage straight = image.format() == QImage::Format_ARGB32
            ? image : image.convertToFormat(QImage::Format_ARGB32);
    const auto rowHasContent = [&](int y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (!isBackground(line[x], background1, background2, background3))
                return true;
        return false;
    };
    const auto columnHasContent = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (!isBackground(straight.pixel(x, y), background1, background2, background3))
                return true;
        return false;
    };

    int top = 0;
    while (top < h && !rowHasContent(top))
        ++top;
    if (top == h)
        return QRect(0, 0, w, h);
    int bottom = h - 1;
    while (bottom > top && !rowHasContent(bottom))
        --bottom;
    int left = 0;
    while (left < w - 1 && !columnHasContent(left, top, bottom))
        ++left;
    int right = w - 1;
    while (right > left && !columnHasContent(right, top, bottom))
        --right;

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
    const QRect kept(QPoint(newLeft, newTop), QPoint(newRight, newBottom));
    image = image.copy(kept);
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
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);

    // An opaque image keeps no alpha: compare with the fill as it will be stored.
    const QRgb fillRgb = image.format() == QImage::Format_RGB32 ? fill.rgba() | 0xFF000000u : fill.rgba();
    const QRgb seed = image.pixel(x, y);
    if (seed == fillRgb || seed == kMarker)
        return false;

    const int w = image.width();
    const int h = image.height();
    // Every pixel enters the work list at most once (it changes colour as it enters), so
    // the list never holds more than the image has pixels.
    const qint64 capacity = qint64(w) * h;
    std::vector<QPoint> work;
    work.push_back(QPoint(x, y));
    image.setPixel(x, y, patternColour(x, y, fillRgb, pattern));

    bool border = false;
    while (!work.empty() && !border) {
        const QPoint p = work.front();
        work.front() = work.back();
        work.pop_back();
        const QPoint neighbours[] = {{p.x() - 1, p.y()}, {p.x(), p.y() - 1}, {p.x() + 1, p.y()}, {p.x(), p.y() + 1}};
        for (const QPoint &n : neighbours) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) {
                border = true;
                continue;
            }
            if (image.pixel(n) != seed)
                continue;
            if (qint64(work.size()) >= capacity) {
                qWarning("floodFillPattern: work list full at %d, %d", n.x(), n.y());
                return false;
            }
            image.setPixel(n, patternColour(n.x(), n.y(), fillRgb, pattern));
            work.push_back(n);
        }
    }
    return !border;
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
