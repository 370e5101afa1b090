/*
 * Gives the option storage code its common pens and two sets of field readers, one for Qt stream
 * blocks and one for old raw blocks. The readers advance the caller's stream and return no success
 * value, so callers check the stream status after a run of reads.
 */
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"

#include <QtGui/QPen>

#include <cmath>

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
    // The fixed 32-bit value matches the qint32 casts of the writers.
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
    // Graph options travel inside drawings: a font as its record text gives it back.
    readFontThroughText(stream, v);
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
    // A failed read leaves the pen as it was.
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
    // With divisor 20, 119 gives 5 and -119 gives -5. A failed read keeps the old value.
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
