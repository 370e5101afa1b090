#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <QtGui/QPen>

#include <cmath>

namespace {

quint32 bigOrLittle32(const QByteArray &bytes, int at, QDataStream::ByteOrder order)
{
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + at;
    return order == QDataStream::BigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}

// Walks one Qt string at offset without reading it; false when it does not fit or has
// an odd byte count, after which Qt's reader would go on reading from the wrong place.
bool skipQtString(QIODevice *device, QDataStream::ByteOrder order, qint64 &offset)
{
    const QByteArray head = device->peek(offset + 4);
    if (head.size() < offset + 4)
        return false;
    const quint32 bytes = bigOrLittle32(head, int(offset), order);
    offset += 4;
    if (bytes == 0xffffffffu)
        return true;
    if (bytes & 1u)
        return false;
    offset += bytes;
    return offset <= device->bytesAvailable();
}

// The font reader of Qt 5.13 and later reserves room for a list of family names whose
// count it takes from the stream, so a damaged count asks for gigabytes. The encoding is
// walked ahead: family, style name, 31 bytes of sizes and switches, the family list.
bool qtFontAhead(QDataStream &stream)
{
    QIODevice *device = stream.device();
    if (stream.status() != QDataStream::Ok || !device)
        return false;
    if (stream.version() < QDataStream::Qt_5_13)
        return true;
    const QDataStream::ByteOrder order = stream.byteOrder();
    qint64 offset = 0;
    if (!skipQtString(device, order, offset) || !skipQtString(device, order, offset))
        return false;
    offset += 31;
    const QByteArray head = device->peek(offset + 4);
    if (head.size() < offset + 4)
        return false;
    const quint32 families = bigOrLittle32(head, int(offset), order);
    offset += 4;
    if (quint64(families) * 4 > quint64(device->bytesAvailable() - offset))
        return false;
    for (quint32 i = 0; i < families; ++i) {
        if (!skipQtString(device, order, offset))
            return false;
    }
    return true;
}

} // namespace

namespace KwOptionStorage {

KwPen thinBlackPen()
{
    return greyPen(0, 0.5);
}

KwPen greyPen(int level, double points)
{
    KwPen pen(QColor(level, level, level));
    pen.setStyle(Qt::SolidLine);
    pen.setPoints(points);
    return pen;
}

StreamIn &StreamIn::operator>>(int &v)
{
    qint32 value = 0;
    stream >> value;
    v = value;
    return *this;
}

StreamIn &StreamIn::operator>>(bool &v)
{
    stream >> v;
    return *this;
}

StreamIn &StreamIn::operator>>(double &v)
{
    stream >> v;
    return *this;
}

StreamIn &StreamIn::operator>>(QString &v)
{
    stream >> v;
    return *this;
}

StreamIn &StreamIn::operator>>(QFont &v)
{
    if (!qtFontAhead(stream)) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        return *this;
    }
    stream >> v;
    return *this;
}

StreamIn &StreamIn::operator>>(QColor &v)
{
    stream >> v;
    return *this;
}

void StreamIn::pen(KwPen &v, bool qtPen)
{
    if (!qtPen) {
        readPen(stream, v);
        return;
    }
    QPen pen;
    if (readQtPen(stream, pen))
        v = pen;
}

void RawIn::string(QString &v)
{
    readLegacyString(stream, v);
}

void RawIn::flag(bool &v)
{
    readRawBool8(stream, v);
}

void RawIn::int32(int &v, int divisor)
{
    qint32 value = 0;
    if (readRawInt32(stream, value))
        v = value / divisor;
}

void RawIn::real(double &v)
{
    // A damaged ratio or measurement that is no finite number keeps the value held.
    double value = 0.0;
    if (readRawDouble(stream, value) && std::isfinite(value))
        v = value;
}

void RawIn::font(QFont &font, QColor &colour)
{
    readLegacyTextFont(stream, font, colour);
}

void RawIn::colour(QColor &v)
{
    readLegacyColorRef(stream, v);
}

void RawIn::pen(KwPen &v)
{
    readOldLegacyPen(stream, v);
}

} // namespace KwOptionStorage
