/*
 * Implements the arithmetic of a 2-D vector whose y axis points down the screen, with free
 * functions for storing vectors and for plane geometry. The angle methods share directionOf, which
 * negates y so that angles grow anticlockwise and returns a marker for vectors too short to have a
 * direction. Text uses the stored number form both ways, while binary data has a stream form and a
 * separate reader for raw little-endian bytes.
 */
#include "foundation/geometry/kwvector.h"

#include "foundation/kwfoundationlog.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Full turn as stored figures have always used it: the decimal, not the exact 2 pi.
constexpr double fullTurn = 6.283185307;
constexpr double twoPi = 6.283185307179586;

double directionOf(double x, double y)
{
    if (std::fabs(y) <= KwVector::zeroThreshold && std::fabs(x) <= KwVector::zeroThreshold)
        return KwVector::noDirection;
    return std::atan2(-y, x);
}

double withSignOf(double magnitude, double sign)
{
    return sign < 0 ? -magnitude : magnitude;
}
} // namespace

KwVector &KwVector::operator+=(const KwVector &other)
{
    x += other.x;
    y += other.y;
    return *this;
}

KwVector &KwVector::operator-=(const KwVector &other)
{
    x -= other.x;
    y -= other.y;
    return *this;
}

KwVector &KwVector::operator*=(double factor)
{
    x *= factor;
    y *= factor;
    return *this;
}

void KwVector::normalize()
{
    setLength(1.0);
}

// Scales by newLength / length, so a negative newLength also reverses the vector. The test for 0
// guards the division and also catches coordinates so small that their squares underflow; these
// become exactly 0.
void KwVector::setLength(double newLength)
{
    const double len = length();
    if (len == 0.0) {
        x = 0.0;
        y = 0.0;
        return;
    }
    const double f = newLength / len;
    x *= f;
    y *= f;
}

double KwVector::angle() const
{
    return directionOf(x, y);
}

double KwVector::angleTo(const KwVector &other) const
{
    const double a1 = directionOf(x, y);
    const double a2 = directionOf(other.x, other.y);
    // Without a direction there is no angle; the marker must not be turned into one.
    if (a1 == noDirection || a2 == noDirection)
        return noDirection;
    // A full turn is added where the plain difference would not be positive. From 3 to -3 the
    // result is -3 + 6.283185307 - 3, about 0.283; equal directions reach the last return and give
    // the whole turn.
    if (a1 >= 0 && a2 < 0)
        return a2 + (fullTurn - a1);
    if (a1 < 0 && a2 >= 0)
        return a2 - a1;
    if (a2 > a1)
        return a2 - a1;
    return a2 + fullTurn - a1;
}

double KwVector::cosAngleTo(double ox, double oy) const
{
    const double lengths = length() * std::sqrt(ox * ox + oy * oy);
    if (lengths == 0.0)
        return 0.0;
    return (x * ox + y * oy) / lengths;
}

bool KwVector::isCollinearWith(const KwVector &other) const
{
    if (length() == 0.0 || other.length() == 0.0)
        return false;
    const double c = cosAngleTo(other.x, other.y);
    // Near 1 the cosine falls by about half the square of the angle, so the threshold accepts
    // directions up to roughly 0.00014 radians apart.
    return std::fabs(c - 1.0) <= zeroThreshold || std::fabs(c + 1.0) <= zeroThreshold;
}

bool KwVector::fuzzyEquals(double ox, double oy) const
{
    return std::fabs(x - ox) <= zeroThreshold && std::fabs(y - oy) <= zeroThreshold;
}

void KwVector::roundAngle(int stepDegrees)
{
    const double a = directionOf(x, y);
    qCDebug(kwFoundationLog) << "roundAngle angle 1" << a;
    // Rounds to the nearest step: 0.8 radians with steps of 15 degrees gives floor(3.06 + 0.5) =
    // 3, hence 45 degrees. stepDegrees is a divisor and must not be 0.
    const double k = std::floor(a * 360.0 / (stepDegrees * twoPi) + 0.5);
    const double f = k * stepDegrees * twoPi / 360.0;
    qCDebug(kwFoundationLog) << "roundAngle angle 2" << f;
    const double len = length();
    // The minus undoes the -y in directionOf. A null vector has length 0, so the marker standing
    // in for its angle has no effect.
    x = len * std::cos(-f);
    y = len * std::sin(-f);
}

std::pair<QPointF, QPointF> KwVector::lineThroughRect(const QRect &rect,
                                                      const KwVector &point) const
{
    const double dx = x;
    const double dy = y;
    // An axis-parallel or null direction yields point twice, which also keeps the divisions below
    // away from zero.
    if (dx == 0.0 || dy == 0.0)
        return {point.toQPointF(), point.toQPointF()};

    const double toRight = rect.right() - point.x;
    const double toLeft = rect.left() - point.x;
    const double toBottom = rect.bottom() - point.y;
    const double toTop = rect.top() - point.y;
    const bool falling = dy / dx > 0;

    // k is the smaller step, in multiples of the vector, to the right edge or to the horizontal
    // edge met on that side. With edges at 0 and 100, point (50, 50) and direction (1, 2), min(25,
    // 50) gives k = 25 and the end (75, 100); l becomes -25 and gives (25, 0).
    const double o = toRight / dx;
    const double k = withSignOf(std::min(std::fabs((falling ? toBottom : toTop) / dy),
                                         std::fabs(o)), o);
    const double q = toLeft / dx;
    const double l = withSignOf(std::min(std::fabs((falling ? toTop : toBottom) / dy),
                                         std::fabs(q)), q);
    return {(point + *this * k).toQPointF(), (point + *this * l).toQPointF()};
}

QString coordinateText(double value)
{
    return numberToStoredText(value);
}

QString KwVector::toText() const
{
    return coordinateText(x) + QLatin1Char(',') + coordinateText(y);
}

bool KwVector::fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    x = textToNumber(parts.at(0), true);
    y = textToNumber(parts.at(1), true);
    return true;
}

void writeVector(QDataStream &stream, const KwVector &v)
{
    stream << v.x << v.y;
}

void readVector(QDataStream &stream, KwVector &v)
{
    stream >> v.x >> v.y;
}

namespace {
// Reads raw bytes, so the byte order and precision set on the stream have no influence here.
double readLittleEndianDouble(QDataStream &stream)
{
    char bytes[8];
    if (stream.readRawData(bytes, 8) != 8)
        return 0.0;
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

void readLegacyVector(QDataStream &stream, KwVector &v)
{
    v.x = readLittleEndianDouble(stream);
    v.y = readLittleEndianDouble(stream);
}

double vectorDistance(const KwVector &a, const KwVector &b)
{
    return (a - b).length();
}

double lineLength(const QPointF &p1, const QPointF &p2)
{
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    return std::sqrt(dx * dx + dy * dy);
}

// The divisor is at least 1 and so never 0, but a vertical line cannot be expressed. For p = (2,
// 0), m = 1 and c = 0 the foot is (1, 1).
KwVector footOfPerpendicular(const KwVector &p, double m, double c)
{
    const double d = m * m + 1.0;
    return KwVector((p.x + m * p.y - m * c) / d, (m * m * p.y + m * p.x + c) / d);
}

bool segmentsIntersect(const KwVector &a, const KwVector &b, const KwVector &c,
                       const KwVector &d)
{
    for (const KwVector *p : {&a, &b}) {
        if (p->fuzzyEquals(c.x, c.y) || p->fuzzyEquals(d.x, d.y))
            return true;
    }
    // Side of each point relative to a line, as the sign of a 2-D cross product.
    const auto l1 = [&](const KwVector &p) { return (b.x - a.x) * p.y - (b.y - a.y) * p.x; };
    const auto l2 = [&](const KwVector &p) { return (d.x - c.x) * p.y - (d.y - c.y) * p.x; };
    // l1 has the same value at a and b, so comparing c and d with a tells whether the line through
    // a and b separates them.
    const bool cdApart = (l1(a) > l1(c)) != (l1(a) > l1(d));
    const bool abApart = (l2(c) > l2(a)) != (l2(c) > l2(b));
    return cdApart && abApart;
}

bool compareByX(const KwVector *p, const KwVector *q)
{
    return q->x > p->x;
}

double triangleAreaFromSides(double a, double b, double c)
{
    const double a2 = a * a;
    const double b2 = b * b;
    const double c2 = c * c;
    const double sum = a2 + b2 + c2;
    // This is 16 times the squared area: sides 3, 4 and 5 give 50 * 50 - 2 * 962 = 576, whose root
    // 24 times 0.25 is 6.
    const double radicand = sum * sum - 2.0 * (a2 * a2 + b2 * b2 + c2 * c2);
    // Rounding makes the radicand of a flat triangle slightly negative; its area is 0.
    return radicand > 0.0 ? 0.25 * std::sqrt(radicand) : 0.0;
}

QPointF cyclicAt(const QVector<QPointF> &points, int index)
{
    const int size = points.size();
    if (size == 0) {
        qWarning("cyclicAt: empty list of points");
        return QPointF();
    }
    // The remainder keeps the sign of index, so -1 with 5 points stays -1 and then becomes 4.
    int i = index % size;
    if (i < 0)
        i += size;
    return points.at(i);
}
