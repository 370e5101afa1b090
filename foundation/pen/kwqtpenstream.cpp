#include "foundation/pen/kwqtpenstream.h"

#include "foundation/record/kwrecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <QtCore/QStringList>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPen>

#include <cmath>
#include <cstring>

namespace {

// Bytes of the fixed parts in data-stream version 7 and later.
constexpr qint64 colourSize = 11;      // colour model, alpha, red, green, blue, pad
constexpr qint64 transformSize = 72;   // nine doubles
constexpr qint64 gradientStopSize = 8 + colourSize;
// No pen the programs make has more than a handful of dashes; a longer pattern is damage.
constexpr quint32 largestDashCount = 256;

bool peekU32(QIODevice *device, qint64 at, QDataStream::ByteOrder order, quint32 &value)
{
    const QByteArray bytes = device->peek(at + 4);
    if (bytes.size() < at + 4)
        return false;
    quint32 raw;
    std::memcpy(&raw, bytes.constData() + at, 4);
    value = order == QDataStream::BigEndian ? qFromBigEndian(raw) : qFromLittleEndian(raw);
    return true;
}

bool peekDouble(QIODevice *device, qint64 at, QDataStream::ByteOrder order, double &value)
{
    const QByteArray bytes = device->peek(at + 8);
    if (bytes.size() < at + 8)
        return false;
    quint64 raw;
    std::memcpy(&raw, bytes.constData() + at, 8);
    raw = order == QDataStream::BigEndian ? qFromBigEndian(raw) : qFromLittleEndian(raw);
    std::memcpy(&value, &raw, 8);
    return true;
}

bool finiteDoubleAt(QIODevice *device, qint64 at, QDataStream::ByteOrder order)
{
    double value = 0.0;
    return peekDouble(device, at, order, value) && std::isfinite(value);
}

bool peekU8(QIODevice *device, qint64 at, quint8 &value)
{
    const QByteArray bytes = device->peek(at + 1);
    if (bytes.size() < at + 1)
        return false;
    value = quint8(bytes.at(int(at)));
    return true;
}

// Whether the colour at offset at names a colour model Qt has (Invalid to ExtendedRgb):
// Qt's reader takes the byte as it comes, and a colour of no model is undefined.
bool soundColour(QIODevice *device, qint64 at)
{
    quint8 model = 0;
    return peekU8(device, at, model) && qint8(model) >= QColor::Invalid
        && qint8(model) <= QColor::ExtendedRgb && device->peek(at + colourSize).size() >= at + colourSize;
}

// Size of the brush starting at offset at, or -1 when it cannot be read safely.
qint64 brushSize(QIODevice *device, qint64 at, qint64 left, int version, QDataStream::ByteOrder order)
{
    quint8 style = 0;
    if (!peekU8(device, at, style) || !soundColour(device, at + 1))
        return -1;
    qint64 size = 1 + colourSize;
    if (style == Qt::TexturePattern)
        return -1;
    if (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
        || style == Qt::ConicalGradientPattern) {
        quint32 type = 0;
        if (!peekU32(device, at + size, order, type))
            return -1;
        // The type; the spread from version 9, the coordinate and interpolation modes
        // from version 11.
        size += version >= QDataStream::Qt_4_5 ? 16 : (version >= QDataStream::Qt_4_3 ? 8 : 4);
        quint32 stops = 0;
        if (!peekU32(device, at + size, order, stops))
            return -1;
        size += 4;
        if (size > left || qint64(stops) > (left - size) / gradientStopSize)
            return -1;
        for (quint32 i = 0; i < stops; ++i) {
            if (!soundColour(device, at + size + qint64(i) * gradientStopSize + 8))
                return -1;
        }
        size += qint64(stops) * gradientStopSize;
        size += type == 0 ? 32 : (type == 1 ? 40 : 24);
    }
    if (version >= QDataStream::Qt_4_3)
        size += transformSize;
    return size <= left ? size : -1;
}

qint64 penSize(QIODevice *device, qint64 left, int version, QDataStream::ByteOrder order)
{
    // Qt's pen takes a width, miter limit, dash or dash offset that is no number as it
    // comes, and a negative width as well, though no pen can be given one; the stroker
    // then draws nothing sensible or spins.
    // The style is one byte before version 9, then two bytes and the cosmetic flag.
    const qint64 widthAt = version >= QDataStream::Qt_4_3 ? 2 + 1 : 1;
    double width = 0.0;
    if (!peekDouble(device, widthAt, order, width) || !(width >= 0.0 && std::isfinite(width)))
        return -1;
    qint64 size = widthAt + 8;
    const qint64 brush = brushSize(device, size, left, version, order);
    if (brush < 0)
        return -1;
    size += brush;
    if (!finiteDoubleAt(device, size, order))
        return -1;
    size += 8; // miter limit
    quint32 dashes = 0;
    if (!peekU32(device, size, order, dashes) || dashes > largestDashCount)
        return -1;
    size += 4;
    // The dash offset follows the dashes from version 9.
    const quint32 numbers = version >= QDataStream::Qt_4_3 ? dashes + 1 : dashes;
    if (size > left || qint64(numbers) > (left - size) / 8)
        return -1;
    for (quint32 i = 0; i < numbers; ++i) {
        if (!finiteDoubleAt(device, size + qint64(i) * 8, order))
            return -1;
    }
    size += qint64(numbers) * 8;
    if (version >= QDataStream::Qt_5_0)
        size += 1; // default-width flag
    return size <= left ? size : -1;
}

bool refuse(QDataStream &stream)
{
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

} // namespace

bool readQtPen(QDataStream &stream, QPen &pen)
{
    QIODevice *device = stream.device();
    if (stream.status() != QDataStream::Ok || !device || stream.version() < QDataStream::Qt_4_0)
        return refuse(stream);
    if (penSize(device, device->bytesAvailable(), stream.version(), stream.byteOrder()) < 0)
        return refuse(stream);
    QPen read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    pen = read;
    return true;
}

bool readQtColor(QDataStream &stream, QColor &colour)
{
    QIODevice *device = stream.device();
    if (stream.status() != QDataStream::Ok || !device)
        return refuse(stream);
    // Before version 7 a colour is a plain 32-bit value, with no model byte.
    if (stream.version() >= QDataStream::Qt_4_0 && !soundColour(device, 0))
        return refuse(stream);
    QColor read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    colour = read;
    return true;
}

bool readQtBrush(QDataStream &stream, QBrush &brush)
{
    QIODevice *device = stream.device();
    if (stream.status() != QDataStream::Ok || !device || stream.version() < QDataStream::Qt_4_0)
        return refuse(stream);
    if (brushSize(device, 0, device->bytesAvailable(), stream.version(), stream.byteOrder()) < 0)
        return refuse(stream);
    QBrush read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    brush = read;
    return true;
}

bool readQtFont(QDataStream &stream, QFont &font)
{
    QIODevice *device = stream.device();
    if (stream.status() != QDataStream::Ok || !device)
        return refuse(stream);
    const int version = stream.version();
    QFont read;
    if (version < QDataStream::Qt_5_13) {
        stream >> read;
    } else {
        // Up to the family list the font reads as in the version before; the list ends it.
        stream.setVersion(QDataStream::Qt_5_12);
        stream >> read;
        stream.setVersion(version);
        quint32 count = 0;
        stream >> count;
        if (stream.status() != QDataStream::Ok)
            return false;
        // A family takes at least its length field.
        if (qint64(count) * 4 > device->bytesAvailable())
            return refuse(stream);
        QStringList families;
        families.reserve(int(count));
        for (quint32 i = 0; i < count; ++i) {
            QString family;
            stream >> family;
            if (stream.status() != QDataStream::Ok)
                return false;
            families.append(family);
        }
        read.setFamilies(families);
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    font = read;
    return true;
}

bool readFontThroughText(QDataStream &stream, QFont &font)
{
    QFont read;
    if (!readQtFont(stream, read))
        return false;
    font = fontThroughText(read);
    return true;
}
