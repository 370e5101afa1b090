#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"

#include <QtCore/QIODevice>
#include <QtCore/QVariant>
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

int settingInt(const QSettings &s, const char *key, int fallback, int low, int high)
{
    return qBound(low, s.value(QLatin1String(key), fallback).toInt(), high);
}

double settingDouble(const QSettings &s, const char *key, double fallback, double low,
                     double high)
{
    const double value = s.value(QLatin1String(key), fallback).toDouble();
    return std::isnan(value) ? qBound(low, 0.0, high) : qBound(low, value, high);
}

bool settingBool(const QSettings &s, const char *key, bool fallback)
{
    return s.value(QLatin1String(key), fallback).toBool();
}

QString settingString(const QSettings &s, const char *key, const QString &fallback)
{
    return s.value(QLatin1String(key), fallback).toString();
}

QFont settingFont(const QSettings &s, const char *key, const QFont &fallback)
{
    const QVariant value = s.value(QLatin1String(key), QVariant::fromValue(fallback));
    return value.canConvert<QFont>() ? value.value<QFont>() : fallback;
}

QColor settingColor(const QSettings &s, const char *key, const QColor &fallback)
{
    const QVariant value = s.value(QLatin1String(key), QVariant::fromValue(fallback));
    const QColor colour = value.value<QColor>();
    return colour.isValid() ? colour : fallback;
}

KwPen settingPen(const QSettings &s, const char *key, const KwPen &fallback)
{
    const QVariant value = s.value(QLatin1String(key), QVariant::fromValue(fallback.pen()));
    if (value.userType() != QMetaType::QPen)
        return fallback;
    KwPen pen = fallback;
    pen = value.value<QPen>();
    return pen;
}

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
