#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"

#include <QtCore/QVariant>
#include <QtGui/QPen>

#include <cmath>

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
    stream >> pen;
    if (stream.status() == QDataStream::Ok)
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
    double value = 0.0;
    if (readRawDouble(stream, value))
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
