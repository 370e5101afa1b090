/*
 * Holds a picture as part of a figure's style and reads and writes it in three forms: a Qt image
 * in current streams, raw pixel rows in generation 3 and 4 files, and base64 PNG text in keyed
 * records. The binary readers fill a local image and hand it to setImage only after the whole read
 * has succeeded, so a failed read keeps the earlier picture. loadFile and a keyed read instead
 * clear the picture when decoding fails. In each path m_loaded tells whether there is a picture.
 */
#include "figures/pictures/kweditdatabitmap.h"

#include "figures/family/kwfamily.h"
#include "figures/kwfigureslog.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwrecordpurpose.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <cmath>
#include <cstring>

namespace {

// Old files come from outside: sides beyond this are taken as damage, not as pictures.
constexpr qint32 largestRawSide = 32767;
// Nor is a pixel block larger than this (about the largest picture the old program
// could hold in memory).
constexpr qint64 largestRawBlock = qint64(512) * 1024 * 1024;

// Without a device the answer is 0, so a raw block that needs bytes is refused.
qint64 bitmapBytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    return device ? device->bytesAvailable() : 0;
}

} // namespace

KwEditDataBitmap::KwEditDataBitmap()
{
    setClassName(QStringLiteral("KwEditDataBitmap"));
}

void KwEditDataBitmap::assign(const KwEditDataBitmap &other)
{
    copy(other);
    m_loaded = other.m_loaded;
    m_bitmap = other.m_bitmap;
}

// A null image is allowed and means no picture: m_loaded becomes false.
void KwEditDataBitmap::setImage(const QImage &image)
{
    m_bitmap = image;
    m_loaded = !image.isNull();
}

bool KwEditDataBitmap::loadFile(const QString &path)
{
    QImage image;
    m_loaded = image.load(path);
    m_bitmap = m_loaded ? image : QImage();
    return m_loaded;
}

QImage KwEditDataBitmap::recordTextImage() const
{
    // A document keeps the picture as it is; only the graphics store's record is reduced.
    const qint64 bytes = m_bitmap.sizeInBytes();
    if (KwRecordPurpose::current() != KwRecordPurpose::Store || bytes <= recordTextLimit
        || m_bitmap.isNull())
        return m_bitmap;
    // Bytes grow with the square of the width, hence the root. A 1000 x 1000 picture at 4 bytes a
    // pixel has 4000000 bytes, so f is 2 and the result is 500 x 500, or 1000000 bytes. The height
    // follows from the width, which is kept at 1 or more for very narrow pictures.
    const double f = std::sqrt(double(bytes) / 1000000.0);
    const int width = qMax(1, int(m_bitmap.width() / f));
    return m_bitmap.scaledToWidth(width, Qt::SmoothTransformation);
}

bool KwEditDataBitmap::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // The version precedes the image so that readCurrent can tell whether an image follows.
    stream << recordVersion << m_bitmap;
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataBitmap::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Such records have no image to read here; the present picture stays and the read counts as
    // good.
    if (version <= 1)
        return true;
    QImage image;
    stream >> image;
    if (stream.status() != QDataStream::Ok)
        return false;
    setImage(image);
    return true;
}

bool KwEditDataBitmap::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The generation is tested first, so a file of another one is refused before the stream is
    // touched.
    return fileVersion.generation == 4 && KwEditData::readVersion4(stream, fileVersion)
           && readRawBitmap(stream);
}

bool KwEditDataBitmap::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && KwEditData::readVersion3(stream, fileVersion)
           && readRawBitmap(stream);
}

// A presence number of 0 or less ends the record: nothing more is read and the picture stays as it
// is.
bool KwEditDataBitmap::readRawBitmap(QDataStream &stream)
{
    qint16 present = 0;
    if (!KwFamily::readRawRecordVersion(stream, present))
        return false;
    if (present <= 0)
        return true;
    bool flag = false;
    qint32 ignored = 0;
    qint32 type = 0, width = 0, height = 0, rowBytes = 0;
    qint16 planes = 0, bitsPerPixel = 0;
    // The fields must be read in exactly this order to arrive at the pixels. Those read into flag
    // and ignored are only passed over, and the chain stops at the first failed read.
    const bool ok = readRawBool32(stream, flag) && readRawBool32(stream, flag)
                    && readRawBool32(stream, flag) && readRawInt32(stream, ignored)
                    && readRawInt32(stream, ignored) && readRawInt32(stream, ignored)
                    && readRawInt32(stream, ignored) && readRawInt32(stream, type)
                    && readRawInt32(stream, width) && readRawInt32(stream, height)
                    && readRawInt32(stream, rowBytes) && readRawInt16(stream, planes)
                    && readRawInt16(stream, bitsPerPixel);
    if (!ok)
        return false;
    // Each row holds at least width 32-bit pixels; the rows must all be in the stream.
    const qint64 block = qint64(rowBytes) * height;
    // The product is 64-bit, so two 32-bit factors cannot overflow it. For 100 x 50 pixels a row
    // needs at least 400 bytes; with 400 the block is 20000 bytes, and with 399 the bitmap is
    // refused. All this is checked before memory is taken for the image.
    if (width <= 0 || height <= 0 || width > largestRawSide || height > largestRawSide
        || qint64(rowBytes) < qint64(width) * 4 || block > largestRawBlock
        || block > bitmapBytesLeft(stream)) {
        qWarning("KwEditDataBitmap::readRawBitmap: refused a bitmap of %d x %d, %d bytes a row",
                 int(width), int(height), int(rowBytes));
        // Marks the stream as well, so that code testing only its status also sees the failure.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QByteArray row(rowBytes, Qt::Uninitialized);
    for (int y = 0; y < height; ++y) {
        if (stream.readRawData(row.data(), rowBytes) != rowBytes) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        // Only the pixels are copied and the padding is dropped: a row of 408 bytes at width 100
        // gives 400. The full row still has to be read to reach the next one.
        std::memcpy(image.scanLine(y), row.constData(), size_t(width) * 4);
    }
    setImage(image);
    return true;
}

// Writing turns the picture into PNG bytes and then base64 text; reading goes the opposite way.
void KwEditDataBitmap::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    QString text;
    if (!KwRecord::isReadMode(mode)) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        recordTextImage().save(&buffer, "PNG");
        text = QString::fromLatin1(png.toBase64());
    }
    record.exchangeString(QStringLiteral("m_bitmap"), &text, mode);
    if (!KwRecord::isReadMode(mode))
        return;
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    // A picture's text runs to megabytes: the log shows its start.
    qCDebug(kwFiguresLog) << "bitmap string" << text.left(80);
    qCDebug(kwFiguresLog) << "bitmap QByteArray" << text.left(80);
    QImage image;
    // Text that does not decode to a PNG leaves no picture and m_loaded false.
    m_loaded = image.loadFromData(bytes, "PNG");
    m_bitmap = m_loaded ? image : QImage();
}
