/*
 * Implements translation, rotation, text and stream conversion for a 3-D point. The rotations work
 * in place and compute the new coordinates from the old ones before storing any of them. Text uses
 * the same coordinate form as the 2-D vector, and reading and writing keep the order x, y, z.
 */
#include "foundation/geometry/kwvector3d.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cmath>

KwVector3D KwVector3D::operator+(const KwVector &v) const
{
    return KwVector3D(x + v.x, y + v.y, z);
}

// A positive angle turns y towards z: a quarter turn takes (0, 1, 0) to (0, 0, 1).
void KwVector3D::rotateX(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double ny = y * c - z * s;
    const double nz = y * s + z * c;
    y = ny;
    z = nz;
}

// A positive angle turns z towards x.
void KwVector3D::rotateY(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double nx = x * c + z * s;
    const double nz = z * c - x * s;
    x = nx;
    z = nz;
}

void KwVector3D::rotateZ(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

// Applies an axis-angle matrix that turns the opposite way to the three methods above. About the
// axis (0, 0, 1) a quarter turn takes (1, 0, 0) to (0, -1, 0), whereas rotateZ gives (0, 1, 0).
void KwVector3D::rotateAboutAxis(KwVector3D &axis, double angle)
{
    const double len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (len != 0.0) {
        axis.x /= len;
        axis.y /= len;
        axis.z /= len;
    }
    const double ux = axis.x;
    const double uy = axis.y;
    const double uz = axis.z;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double m = 1.0 - c;
    const double nx = (c + m * ux * ux) * x + (m * ux * uy + s * uz) * y + (m * ux * uz - s * uy) * z;
    const double ny = (m * uy * ux - s * uz) * x + (c + m * uy * uy) * y + (m * uy * uz + s * ux) * z;
    const double nz = (m * uz * ux + s * uy) * x + (m * uz * uy - s * ux) * y + (c + m * uz * uz) * z;
    x = nx;
    y = ny;
    z = nz;
}

QString KwVector3D::toText() const
{
    return coordinateText(x) + QLatin1Char(',') + coordinateText(y) + QLatin1Char(',')
        + coordinateText(z);
}

bool KwVector3D::fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Nothing is assigned before the count fits, so a rejected text leaves the point unchanged.
    if (parts.size() != 3)
        return false;
    x = textToNumber(parts.at(0), true);
    y = textToNumber(parts.at(1), true);
    z = textToNumber(parts.at(2), true);
    return true;
}

void writeVector3D(QDataStream &stream, const KwVector3D &v)
{
    stream << v.x << v.y << v.z;
}

void readVector3D(QDataStream &stream, KwVector3D &v)
{
    stream >> v.x >> v.y >> v.z;
}
