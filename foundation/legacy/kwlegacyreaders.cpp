/*
 * Decodes fixed-layout binary records into Qt colours, brushes, pens, fonts, rectangles and
 * strings, and moves the stream's device to find or step over data. Most readers take a whole
 * record through readBlock, then pick its fields out at fixed offsets with the small helpers at
 * the top. The stream's status is the shared state: a short read sets it, and block reads refuse
 * from then on, so a run of fields can be read and tested once at the end. Record readers leave
 * their output alone on failure, while the plain number and flag readers set theirs to zero or
 * false.
 */
#include "foundation/legacy/kwlegacyreaders.h"

#include "foundation/kwfoundationlog.h"
#include "foundation/pen/kwpen.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QRect>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPen>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A string of exactly this many bytes is still held; readLegacyString steps over a longer one and
// returns it empty.
constexpr qint64 kLargestHeldString = 9999;
constexpr qint64 kTagSearchBytes = 500000;
// 2540 hundredths of a millimetre to the inch over 72 points to the inch.
constexpr double kHundredthsMmPerPoint = 35.27777777777777;
constexpr int kNoBrushStyle = 54;

// True when count more bytes can be read; otherwise marks the stream and reads nothing.
bool ensureAvailable(QDataStream &stream, qint64 count)
{
    if (stream.status() != QDataStream::Ok || !stream.device())
        return false;
    // The check comes before any byte is taken, so a short record leaves the device where it was.
    // A negative count is treated as more than there is.
    if (count < 0 || stream.device()->bytesAvailable() < count) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    return true;
}

// Reads exactly N bytes of one structure, or nothing.
template<int N>
bool readBlock(QDataStream &stream, uchar (&bytes)[N])
{
    if (!ensureAvailable(stream, N))
        return false;
    if (stream.readRawData(reinterpret_cast<char *>(bytes), N) != N) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    return true;
}

qint32 int32At(const uchar *bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

// NaN and infinity become 0, so they never reach a pen width; readRawDouble passes them on
// unchanged.
double doubleAt(const uchar *bytes)
{
    const double value = qFromLittleEndian<double>(bytes);
    return std::isfinite(value) ? value : 0.0;
}

// Stored blue first and alpha last: bytes 00 00 FF 80 give red at alpha 128.
QColor bgraAt(const uchar *b)
{
    return QColor(b[2], b[1], b[0], b[3]);
}

// Stored red first. The colours read this way take four bytes, but the fourth is ignored and the
// result is opaque.
QColor rgbAt(const uchar *b)
{
    return QColor(b[0], b[1], b[2]);
}

// Face names are zero-terminated within their 32 bytes.
QString faceNameAt(const uchar *bytes)
{
    const char *text = reinterpret_cast<const char *>(bytes);
    return QString::fromUtf8(text, int(qstrnlen(text, 32)));
}

void setWidthFromStored(QPen &pen, double stored, double perPixel)
{
    // The comparison also fails for NaN, so a negative or undefined width ends as 0, which Qt
    // draws as a cosmetic line one pixel wide.
    const double width = stored / perPixel;
    pen.setWidthF(width >= 0 ? width : 0.0);
}

Qt::PenStyle styleFromCode(qint32 code, qint32 firstCode)
{
    static const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    // Subtracted in 64 bits because a damaged code near the lowest int would overflow. With
    // firstCode 1, code 3 gives index 2, a dash-dot line; code 0 gives -1 and so a solid line.
    const qint64 index = qint64(code) - firstCode;
    return index >= 0 && index < 4 ? styles[index] : Qt::SolidLine;
}

struct OldStyleRow
{
    int code;
    Qt::PenStyle style;
    double width;
};

// Looked up by code in penFromOldStyleCode, so the order of the rows does not matter, but a second
// row with the same code would never be reached.
const OldStyleRow oldStyleRows[] = {
    {32800, Qt::DotLine, 0.25},
    {32801, Qt::SolidLine, 0.25},
    {32802, Qt::DashLine, 0.25},
    {32803, Qt::DashDotLine, 0.25},
    {32804, Qt::DashDotDotLine, 0.25},
    {32805, Qt::DotLine, 0.25},
    {32806, Qt::DotLine, 0.5},
    {32807, Qt::DotLine, 1},
    {32808, Qt::DotLine, 1.5},
    {32809, Qt::DotLine, 2},
    {32810, Qt::DotLine, 3},
    {32811, Qt::DotLine, 4},
};

// A weight of 400 is normal and stays so; 700 is bold. The flags are signed bytes, so a stored
// 0xFF is -1 and counts as off.
void applyFontFlags(QFont &font, qint32 weight, qint8 italic, qint8 underline, qint8 strikeOut)
{
    font.setBold(weight > 400);
    font.setItalic(italic > 0);
    font.setUnderline(underline > 0);
    font.setStrikeOut(strikeOut > 0);
}

}

// A value of 0 can be a real byte or a failed read; the return value tells which.
bool readByte(QDataStream &stream, quint8 &value)
{
    uchar b[1];
    value = readBlock(stream, b) ? b[0] : 0;
    return stream.status() == QDataStream::Ok;
}

bool readRawInt16(QDataStream &stream, qint16 &value)
{
    uchar b[2];
    value = readBlock(stream, b) ? qFromLittleEndian<qint16>(b) : 0;
    return stream.status() == QDataStream::Ok;
}

bool readRawUInt16(QDataStream &stream, quint16 &value)
{
    uchar b[2];
    value = readBlock(stream, b) ? qFromLittleEndian<quint16>(b) : 0;
    return stream.status() == QDataStream::Ok;
}

bool readRawInt32(QDataStream &stream, qint32 &value)
{
    uchar b[4];
    value = readBlock(stream, b) ? int32At(b) : 0;
    return stream.status() == QDataStream::Ok;
}

bool readRawDouble(QDataStream &stream, double &value)
{
    uchar b[8];
    value = readBlock(stream, b) ? qFromLittleEndian<double>(b) : 0.0;
    return stream.status() == QDataStream::Ok;
}

bool readRawBool8(QDataStream &stream, bool &value)
{
    uchar b[1];
    value = readBlock(stream, b) && b[0] != 0;
    return stream.status() == QDataStream::Ok;
}

// Four bytes are consumed to keep the stream in step, and the first of them decides.
bool readRawBool32(QDataStream &stream, bool &value)
{
    uchar b[4];
    value = readBlock(stream, b) && b[0] != 0;
    return stream.status() == QDataStream::Ok;
}

bool readLegacyPoint(QDataStream &stream, QPoint &point)
{
    uchar b[8];
    if (!readBlock(stream, b))
        return false;
    point = QPoint(int32At(b), int32At(b + 4));
    return true;
}

bool readLegacyRect(QDataStream &stream, QRect &rect)
{
    if (!ensureAvailable(stream, 16))
        return false;
    qint32 left = 0, top = 0, right = 0, bottom = 0;
    // These go through the stream's own operators and so follow the byte order set on the stream,
    // unlike the block readers here, which are little-endian whatever the stream is set to.
    stream >> left >> top >> right >> bottom;
    if (stream.status() != QDataStream::Ok)
        return false;
    // The old rectangle's right and bottom lie one past its last pixel, which QRect
    // keeps: a right or bottom at the lowest int has no last pixel, and a size past the
    // int range has no width.
    const qint64 width = qint64(right) - left;
    // In 64 bits the difference cannot overflow: left -2000000000 and right 2000000000 give
    // 4000000000, which is then refused. Reversed edges give a negative size and pass while it
    // fits.
    const qint64 height = qint64(bottom) - top;
    constexpr qint64 intMax = std::numeric_limits<int>::max();
    constexpr qint32 intMin = std::numeric_limits<qint32>::min();
    if (width > intMax || height > intMax || width < -intMax || height < -intMax || right == intMin
        || bottom == intMin) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // Left 10 and right 20 become a QRect from 10 to 19, whose width() is 10 again. Equal edges
    // give an empty rectangle.
    rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return true;
}

bool readLegacyColorBGRA(QDataStream &stream, QColor &colour)
{
    uchar b[4];
    if (!readBlock(stream, b))
        return false;
    colour = bgraAt(b);
    return true;
}

bool readLegacyColorRef(QDataStream &stream, QColor &colour)
{
    uchar b[4];
    if (!readBlock(stream, b))
        return false;
    colour = rgbAt(b);
    return true;
}

// Four bytes of style, then four of colour. The colour is kept even when the style turns the brush
// off, and a style code other than that one means a solid fill.
bool readLegacyBrush(QDataStream &stream, QBrush &brush)
{
    uchar b[8];
    if (!readBlock(stream, b))
        return false;
    const QColor colour = bgraAt(b + 4);
    brush = QBrush(colour, int32At(b) == kNoBrushStyle ? Qt::NoBrush : Qt::SolidPattern);
    return true;
}

// Only the colour at offset 8 is used, but all 16 bytes are taken so that the next read starts
// after the record.
bool readLegacySolidBrush(QDataStream &stream, QBrush &brush)
{
    uchar b[16];
    if (!readBlock(stream, b))
        return false;
    brush = QBrush(bgraAt(b + 8), Qt::SolidPattern);
    return true;
}

// Style at 0, colour at 4, width at 8. Cap, join and whatever else the pen holds stay as the
// caller set them.
bool readLegacyQPen(QDataStream &stream, QPen &pen)
{
    uchar b[16];
    if (!readBlock(stream, b))
        return false;
    pen.setStyle(styleFromCode(int32At(b), 1));
    pen.setColor(bgraAt(b + 4));
    setWidthFromStored(pen, doubleAt(b + 8), kHundredthsMmPerPoint);
    return true;
}

// The older layout: the first four bytes are passed over, style codes count from 65537, the colour
// has no alpha and the width is in 47ths. Code 65538 with width 94 gives a dotted line of width 2.
bool readOldLegacyQPen(QDataStream &stream, QPen &pen)
{
    uchar b[20];
    if (!readBlock(stream, b))
        return false;
    pen.setStyle(styleFromCode(int32At(b + 4), 65537));
    pen.setColor(rgbAt(b + 8));
    setWidthFromStored(pen, doubleAt(b + 12), 47.0);
    return true;
}

bool readLegacyPen(QDataStream &stream, KwPen &pen)
{
    // Starting from the pen's present QPen keeps the attributes the record does not carry, and pen
    // is assigned only once the read has succeeded.
    QPen qpen = pen.pen();
    if (!readLegacyQPen(stream, qpen))
        return false;
    pen = qpen;
    return true;
}

bool readOldLegacyPen(QDataStream &stream, KwPen &pen)
{
    QPen qpen = pen.pen();
    if (!readOldLegacyQPen(stream, qpen))
        return false;
    pen = qpen;
    return true;
}

// Height at 0, weight at 4, three flag bytes from 8, face name at 12, colour at 44 and size at 48.
bool readLegacyTextFont(QDataStream &stream, QFont &font, QColor &colour)
{
    uchar b[52];
    if (!readBlock(stream, b))
        return false;
    const qint32 height = int32At(b);
    applyFontFlags(font, int32At(b + 4), qint8(b[8]), qint8(b[9]), qint8(b[10]));
    font.setFamily(faceNameAt(b + 12));
    colour = rgbAt(b + 44);
    const qint32 size = int32At(b + 48);

    // Sizes of these files were stored in 47ths of a point; "KwD4TextConvert" lets a user
    // correct files whose sizes come out wrong. At 1 the cell height is taken instead.
    const double factor = QSettings().value(QStringLiteral("KwD4TextConvert"), 1.0).toDouble();
    // The absolute value is taken in 64 bits because the lowest int has no positive counterpart.
    // Height -12 at factor 1 gives 12 points. Otherwise the whole-number division comes first:
    // size 500 at factor 2 gives 10 * 2 = 20, not 21. A result of 0 leaves the font's size
    // unchanged.
    const qint64 pointSize = std::abs(factor - 1.0) < 1e-8
            ? std::abs(qint64(height))
            : qint64((size / 47) * factor);
    if (pointSize > 0 && pointSize <= std::numeric_limits<int>::max())
        font.setPointSize(int(pointSize));
    return true;
}

bool readLegacyLogFont(QDataStream &stream, QFont &font, QColor &colour)
{
    // Checking the full 72 bytes (32 + 32 + 8) first means a short record is refused before a part
    // of it is consumed.
    if (!ensureAvailable(stream, 72))
        return false;
    uchar head[32], face[32], tail[8];
    // The result needs no test here: a failed read marks the stream, so the read of the tail fails
    // too and nothing half-read is used. The look-aheads between only peek and do not shift the
    // parts.
    readBlock(stream, head);
    debugLookAhead(stream, 32);
    readBlock(stream, face);
    debugLookAhead(stream, 32);
    if (!readBlock(stream, tail))
        return false;
    applyFontFlags(font, int32At(head + 20), qint8(head[24]), qint8(head[25]), qint8(head[26]));
    font.setFamily(faceNameAt(face));
    colour = rgbAt(tail);
    const qint32 size = int32At(tail + 4);
    // Fractions are dropped: 620 gives 13 points. A size below 47, or a negative one, keeps the
    // font's own size.
    if (size / 47 > 0)
        font.setPointSizeF(double(size / 47));
    return true;
}

// The length field grows as needed, a field of all ones meaning that a wider one follows: 1 byte,
// then 2, 4 and 8. Byte 05 is length 5; FF 2C 01 is 300. With the marker, FF FE FF 05 is 5 again.
// On failure length is 0.
bool readLegacyStringLength(QDataStream &stream, quint64 &length)
{
    length = 0;
    quint8 byte = 0;
    if (!readByte(stream, byte))
        return false;
    if (byte < 0xFF) {
        length = byte;
        return true;
    }
    quint16 word = 0;
    if (!readRawUInt16(stream, word))
        return false;
    if (word == 0xFFFE) {
        // Wide-string marker of old files: the real prefix follows.
        if (!readByte(stream, byte))
            return false;
        if (byte < 0xFF) {
            length = byte;
            return true;
        }
        if (!readRawUInt16(stream, word))
            return false;
    }
    // After the marker 0xFFFE is an ordinary length, since the marker is looked for once.
    if (word < 0xFFFF) {
        length = word;
        return true;
    }
    uchar b[4];
    if (!readBlock(stream, b))
        return false;
    const quint32 dword = qFromLittleEndian<quint32>(b);
    if (dword < 0xFFFFFFFFu) {
        length = dword;
        return true;
    }
    uchar q[8];
    if (!readBlock(stream, q))
        return false;
    length = qFromLittleEndian<quint64>(q);
    return true;
}

bool readLegacyString(QDataStream &stream, QString &text)
{
    quint64 length = 0;
    if (!readLegacyStringLength(stream, length))
        return false;
    // A larger length would turn negative in the signed arithmetic below.
    if (length > quint64(std::numeric_limits<qint64>::max())) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    // Needed before the seek below as well: a file device accepts a seek past its end, so a
    // damaged length would otherwise pass as a skipped string.
    if (!ensureAvailable(stream, qint64(length)))
        return false;
    const qint64 n = qint64(length);
    if (n > kLargestHeldString) {
        QIODevice *device = stream.device();
        // A sequential device cannot seek, so its bytes are read and dropped, in one call whose
        // count must fit an int.
        const bool skipped = device->isSequential()
                ? n <= std::numeric_limits<int>::max() && stream.skipRawData(int(n)) == n
                : device->seek(device->pos() + n);
        if (!skipped) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        // Success with an empty text: the stream stands after the string, so the fields that
        // follow can still be read.
        text.clear();
        return true;
    }
    QByteArray bytes(int(n), '\0');
    if (n > 0 && stream.readRawData(bytes.data(), int(n)) != n) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    // The text ends at the first zero byte, though the whole stored length has been consumed: 4
    // bytes "abc" and a zero give "abc".
    text = QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(n))));
    return true;
}

// A code missing from the table keeps Qt's default pen, solid and 1 wide, in the given colour;
// 32806 gives a dotted pen 0.5 wide.
QPen penFromOldStyleCode(int code, const QColor &colour)
{
    QPen pen;
    for (const OldStyleRow &row : oldStyleRows) {
        if (row.code == code) {
            pen.setStyle(row.style);
            pen.setWidthF(row.width);
            break;
        }
    }
    pen.setColor(colour);
    return pen;
}

// Nothing to skip counts as success, even on a stream already in error. A count of 10000 or more
// is refused without marking the stream, whereas too few bytes left does mark it.
bool streamSkip(QDataStream &stream, qint64 count)
{
    if (count <= 0)
        return true;
    if (count >= 10000)
        return false;
    if (!ensureAvailable(stream, count))
        return false;
    return stream.skipRawData(int(count)) == count;
}

// Moves the device and leaves the stream's status alone, so a stream already marked as failed
// still refuses block reads afterwards. From position 100, a count of 30 leads to 70.
bool streamSeekBack(QDataStream &stream, qint64 count)
{
    QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return false;
    // A count read from a damaged file must not turn into a step forward or run off the
    // start; such a step fails and leaves the device where it was.
    if (count < 0 || count > device->pos())
        return false;
    return device->seek(device->pos() - count);
}

qint64 logStreamPosition(QDataStream &stream)
{
    const qint64 position = stream.device() ? stream.device()->pos() : -1;
    qCDebug(kwFoundationLog) << "DataStream Position:" << position;
    return position;
}

void debugLookAhead(QDataStream &stream, int count)
{
    QIODevice *device = stream.device();
    if (!device)
        return;
    const qint64 position = device->pos();
    // peek leaves the position alone, also on devices that cannot seek.
    const QByteArray bytes = count > 0 && count < 10000 ? device->peek(count) : QByteArray();
    QByteArray shown = bytes;
    shown.replace('\0', ' ');
    qCDebug(kwFoundationLog) << "Look ahead:" << shown;
    // The first block is printed whatever the count, further ones while count reaches into them,
    // up to 128 bytes. A count of 40 prints two full rows of 32, with 0 for bytes that were not
    // peeked.
    for (int block = 0; block < 4 && (block == 0 || count > 32 * block); ++block) {
        QStringList values;
        for (int i = 32 * block; i < 32 * (block + 1); ++i)
            values << QString::number(i < bytes.size() ? uchar(bytes.at(i)) : 0);
        qCDebug(kwFoundationLog) << "Bytes:" << values.join(QLatin1Char(' '));
    }
    qCDebug(kwFoundationLog) << "Position:" << position;
}

// Leaves the device on the length byte before the tag, ready for readLegacyString. With first it
// takes the nearest occurrence; otherwise the last one before the next "/tag/" marker, or the last
// of all when no marker follows.
bool seekToTag(QDataStream &stream, const QString &tag, bool first)
{
    QIODevice *device = stream.device();
    if (!device || tag.isEmpty() || device->isSequential())
        return false;
    const QByteArray bare = tag.toLatin1();
    const QByteArray marker = '/' + bare + '/';
    const qint64 start = device->pos();
    // This moves the device on, so the final seek counts from start. A search that fails leaves
    // the device after the bytes read here.
    const QByteArray bytes = device->read(kTagSearchBytes);

    int p = bytes.indexOf(bare);
    if (p < 0)
        return false;
    if (!first) {
        // The next marker after p is searched again only once p has passed it, and not at
        // all once none is left, so a run of bare tags is walked in one pass.
        int m = bytes.indexOf(marker, p + 1);
        for (;;) {
            // The tag inside a marker begins one past its slash, hence m + 1. For tag AB in
            // "xAByAB/AB/", p starts at 1 and m at 6; n is 4, so p moves there; the next n is 7,
            // which is m + 1, and p stays 4.
            const int n = bytes.indexOf(bare, p + 1);
            if (n < 0 || (m >= 0 && n == m + 1))
                break;
            p = n;
            if (m >= 0 && m < p + 1)
                m = bytes.indexOf(marker, p + 1);
        }
    }
    // The tag is written as a string, so its length prefix is the byte before it; a tag at
    // the very start of the data has none and is no tag.
    if (start + p - 1 < 0)
        return false;
    return device->seek(start + p - 1);
}
