#pragma once

#include <QtCore/QPoint>

class KwVector;
class QDataStream;
class QString;

// A 3-D point or vector. Plain value: x, y and z are the object's own coordinates, copies
// are independent. Angles in radians.
class KwVector3D
{
public:
    KwVector3D() = default;
    KwVector3D(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    KwVector3D operator-(const KwVector3D &other) const
    {
        return KwVector3D(x - other.x, y - other.y, z - other.z);
    }
    KwVector3D add(const KwVector3D &other) const
    {
        return KwVector3D(x + other.x, y + other.y, z + other.z);
    }
    // Adds the 2-D vector to x and y; z is kept.
    KwVector3D operator+(const KwVector &v) const;

    void rotateX(double angle);
    void rotateY(double angle);
    void rotateZ(double angle);
    // Rotation by minus the angle about the axis in the right-handed sense. The axis is
    // normalised in place first unless its length is 0 (callers rely on that).
    void rotateAboutAxis(KwVector3D &axis, double angle);

    // x and y truncated toward zero.
    QPoint toQPoint() const { return QPoint(int(x), int(y)); }

    // "x,y,z" with coordinateText; fromText needs exactly three parts.
    QString toText() const;
    bool fromText(const QString &text);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

void writeVector3D(QDataStream &stream, const KwVector3D &v);
void readVector3D(QDataStream &stream, KwVector3D &v);
