#pragma once

#include <QtCore/QPointF>

#include <cmath>
#include <utility>

template <typename T>
class QVector;
class QDataStream;
class QRect;
class QString;

// A 2-D point or offset in drawing coordinates; y grows down the screen, so angles
// computed here count anticlockwise as seen on the screen. Plain value: x and y are the
// object's own coordinates, copies are independent.
class KwVector
{
public:
    // Below this, a coordinate counts as zero and two points as the same.
    static constexpr double zeroThreshold = 0.00000001;
    // Angle given to a vector without direction.
    static constexpr double noDirection = 1000.0;

    KwVector() = default;
    KwVector(double ax, double ay) : x(ax), y(ay) {}
    explicit KwVector(const QPointF &p) : x(p.x()), y(p.y()) {}

    KwVector operator+(const KwVector &other) const { return KwVector(x + other.x, y + other.y); }
    KwVector operator-(const KwVector &other) const { return KwVector(x - other.x, y - other.y); }
    KwVector subtract(const KwVector &other) const { return *this - other; }
    KwVector &operator+=(const KwVector &other);
    KwVector &operator-=(const KwVector &other);
    KwVector operator*(double factor) const { return KwVector(x * factor, y * factor); }
    KwVector &operator*=(double factor);

    double length() const { return std::sqrt(x * x + y * y); }
    double dot(const KwVector &other) const { return x * other.x + y * other.y; }

    // Scale in place to length 1 / to the given length; a zero vector stays (0, 0).
    void normalize();
    void setLength(double length);

    // atan2(-y, x) in radians, -pi..pi; noDirection when both |x| and |y| <= zeroThreshold.
    double angle() const;
    // Anticlockwise screen angle from this vector to other, in (0, 6.283185307]; equal
    // directions give the full turn 6.283185307; noDirection when either vector has none.
    double angleTo(const KwVector &other) const;
    // Cosine of the angle between this vector and (ox, oy); 0 when either length is 0.
    double cosAngleTo(double ox, double oy) const;
    // True when that cosine lies within zeroThreshold of 1 or -1; false for a zero vector.
    bool isCollinearWith(const KwVector &other) const;
    bool fuzzyEquals(double ox, double oy) const;

    // Turns the vector to the nearest whole multiple of stepDegrees, keeping its length.
    void roundAngle(int stepDegrees);
    // Where the line through point along this direction leaves rect: first forwards
    // (towards the right edge), then backwards.
    std::pair<QPointF, QPointF> lineThroughRect(const QRect &rect, const KwVector &point) const;

    QPointF toQPointF() const { return QPointF(x, y); }

    // "x,y" with coordinateText; fromText needs exactly two parts (an unreadable part gives
    // the empty marker) and otherwise leaves the vector unchanged and returns false.
    QString toText() const;
    bool fromText(const QString &text);

    double x = 0.0;
    double y = 0.0;
};

// One coordinate of a vector's text in the stored form (numberToStoredText): the
// coordinates are joined by ',', which a decimal comma would make unreadable.
QString coordinateText(double value);

// Stream form: x then y as doubles.
void writeVector(QDataStream &stream, const KwVector &v);
void readVector(QDataStream &stream, KwVector &v);
// Old file format: two raw 8-byte little-endian doubles, x then y. A short read gives 0
// for the missing value.
void readLegacyVector(QDataStream &stream, KwVector &v);

double vectorDistance(const KwVector &a, const KwVector &b);
double lineLength(const QPointF &p1, const QPointF &p2);
// Foot of the perpendicular from p to the line y = m x + c.
KwVector footOfPerpendicular(const KwVector &p, double m, double c);
// True when the segments a-b and c-d share an endpoint (within zeroThreshold) or cross.
bool segmentsIntersect(const KwVector &a, const KwVector &b, const KwVector &c,
                       const KwVector &d);
// Sort order by x: true when q.x > p.x.
bool compareByX(const KwVector *p, const KwVector *q);
// Area from the three side lengths (Heron's formula in the form without the semi-perimeter).
double triangleAreaFromSides(double a, double b, double c);
// The point at index taken cyclically (so -1 is the last); a null point for an empty list.
QPointF cyclicAt(const QVector<QPointF> &points, int index);
