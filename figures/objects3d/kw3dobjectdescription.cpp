/*
 * Keeps the text description of a solid, checks it, and writes out the point, circle and polygon
 * lists of the built-in sphere keywords. The generators depend on each other: the circle and
 * polygon lists name vertices by their zero-based position in the matching point list, so changing
 * the order or number of points breaks the shapes. problem() comes first and bounds the size by
 * counting keywords; only then does it expand a copy of its own to check the numbers. The
 * description itself changes only when expandBuiltInShapes is called on it. The stream functions
 * carry the same fields by position, the record exchange by key.
 */
#include "figures/objects3d/kw3dobjectdescription.h"

#include "figures/objects3d/kw3dobject.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QStringList>

#include <cmath>

namespace {

// A descCoordinate of a generated text: rounded to 3 decimals and written with a descPoint in
// every locale, since a decimal comma would split the group.
QString descCoordinate(double value)
{
    // Rounds halves upwards. The test in the next line drops the sign of a zero, and tiny
    // remainders such as the cosine of 90 degrees come out as "0".
    const double rounded = std::floor(value * 1000.0 + 0.5) / 1000.0;
    QString text = QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 3);
    // Three decimals are always written, so the loop stops at the point at the latest and zeros of
    // the whole part survive: "10.000" becomes "10." and then "10", "0.500" becomes "0.5".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString descGroup(const QStringList &parts)
{
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString descPoint(double x, double y, double z)
{
    return descGroup({descCoordinate(x), descCoordinate(y), descCoordinate(z)});
}

QString descIndices(std::initializer_list<int> list)
{
    QStringList parts;
    for (int i : list)
        parts << QString::number(i);
    return descGroup(parts);
}

// Takes degrees and answers radians, as std::sin and std::cos need them.
double descDegrees(double d)
{
    return d * 3.14159265358979323846 / 180.0;
}

// Position 0 is the origin, 1 to 19 are heights on the z axis, 20 to 38 and 39 to 57 the points at
// those heights towards x and y, and 58 to 94 the equator. descLatitudeCircles and
// descLongitudeCircles rely on these positions.
QString descLatLongCirclePoints()
{
    QString text = descPoint(0, 0, 0);
    for (int k = 0; k <= 18; ++k)
        text += descPoint(0, 0, std::cos(descDegrees(10 * k)));
    for (int k = 0; k <= 18; ++k)
        text += descPoint(std::sin(descDegrees(10 * k)), 0, std::cos(descDegrees(10 * k)));
    for (int k = 0; k <= 18; ++k)
        text += descPoint(0, std::sin(descDegrees(10 * k)), std::cos(descDegrees(10 * k)));
    for (int k = 0; k <= 36; ++k)
        text += descPoint(std::cos(descDegrees(180 + 10 * k)), std::sin(descDegrees(180 + 10 * k)), 0);
    return text;
}

// Position 0 is the north pole, then come 17 rings of 36 points from latitude 80 down to -80, then
// the south pole at 613. Ring r starts at 1 + 36 * r. Longitudes start at -170 because -180 would
// repeat 180.
QString descLatLongGridPoints()
{
    QString text = descPoint(0, 0, 1);
    for (int a = 80; a >= -80; a -= 10)
        for (int b = -170; b <= 180; b += 10)
            text += descPoint(std::cos(descDegrees(b)) * std::cos(descDegrees(a)),
                          std::sin(descDegrees(b)) * std::cos(descDegrees(a)), std::sin(descDegrees(a)));
    text += descPoint(0, 0, -1);
    return text;
}

QString descLatitudeCircles()
{
    QString text;
    // A group is the centre on the axis and two points at the same height, for k = 2 the group
    // (2,21,40). Positions 1 and 19 are the poles, where the circle would have no radius, so they
    // are left out.
    for (int k = 2; k <= 18; ++k)
        text += descIndices({k, k + 19, k + 38});
    return text;
}

QString descLongitudeCircles()
{
    QString text;
    // The origin, the north pole and one equator point fix a circle through both poles. The
    // equator list has 37 points, the last repeating the first, so j stops at 35.
    for (int j = 0; j <= 35; ++j)
        text += descIndices({0, 1, 58 + j});
    return text;
}

// The caps are single polygons on the outermost rings, 1 to 36 and 577 to 612; the pole vertices
// are not used. Between them lie 16 bands of 36 quadrilaterals, 578 polygons in all, the number
// problem() counts for this keyword.
QString descLatLongGridPolygons()
{
    QStringList cap;
    for (int i = 1; i <= 36; ++i)
        cap << QString::number(i);
    QString text = descGroup(cap);
    for (int r = 0; r <= 15; ++r) {
        const int s = 2 + 36 * r;
        // For the first band s is 2 and the first quadrilateral is (1,2,38,37): two neighbours on
        // one ring and the two below them on the next.
        for (int w = s; w <= s + 34; ++w)
            text += descIndices({w - 1, w, w + 36, w + 35});
        // Closes the band from its last point back to its first, in the first band (36,1,37,72).
        text += descIndices({s + 34, s - 1, s + 35, s + 70});
    }
    QStringList south;
    for (int i = 577; i <= 612; ++i)
        south << QString::number(i);
    return text + descGroup(south);
}

// The vertices each built-in point keyword stands for.
constexpr int latLongCirclePointCount = 1 + 19 * 3 + 37;
// 614 here and 95 above. Both must follow the generators, or problem() bounds the wrong size.
constexpr int latLongGridPointCount = 2 + 17 * 36;

// The groups "(...)" of a shape text (also with braces or brackets; a text without any
// is one group), counted without splitting it.
int groupCount(const QString &text)
{
    int count = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
            ++count;
    }
    return count == 0 && !text.isEmpty() ? 1 : count;
}

bool usableNumber(double value)
{
    return std::isfinite(value) && value != emptyValue
            && std::fabs(value) <= Kw3DObjectDescription::maximumMagnitude;
}

} // namespace

Kw3DObjectDescription::Kw3DObjectDescription()
{
    setClassName(QStringLiteral("Kw3DObjectDescription"));
}

void Kw3DObjectDescription::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeString(QStringLiteral("guid"), &m_guid, mode);
    record.exchangeString(QStringLiteral("displayName"), &m_displayName, mode);
    record.exchangeDouble(QStringLiteral("axisFactor"), &m_axisFactor, mode);
    record.exchangeString(QStringLiteral("points"), &m_points, mode);
    record.exchangeString(QStringLiteral("circles"), &m_circles, mode);
    record.exchangeString(QStringLiteral("drawPolygons"), &m_drawPolygons, mode);
    record.exchangeString(QStringLiteral("drawCubes"), &m_drawCubes, mode);
    record.exchangeString(QStringLiteral("drawLines"), &m_drawLines, mode);
    record.exchangeString(QStringLiteral("drawPoints"), &m_drawPoints, mode);
    record.exchangeString(QStringLiteral("drawCircles"), &m_drawCircles, mode);
    record.exchangeString(QStringLiteral("circleToPoint"), &m_circleToPoint, mode);
    record.exchangeString(QStringLiteral("circleToCircle"), &m_circleToCircle, mode);
    record.exchangeString(QStringLiteral("rotatePoints"), &m_rotatePoints, mode);
    record.exchangeString(QStringLiteral("colors"), &m_colors, mode);
    record.exchangeBool(QStringLiteral("use4gons"), &m_use4gons, mode);
}

// Points and circles are lowered first, so their keywords match in any case; drawPolygons is left
// as written and its keyword must be in lower case. problem() counts by the same rule.
void Kw3DObjectDescription::expandBuiltInShapes()
{
    m_points = m_points.toLower();
    m_circles = m_circles.toLower();
    if (m_points.contains(QLatin1String("latlongcirclepoints")))
        m_points.replace(QLatin1String("latlongcirclepoints"), descLatLongCirclePoints());
    if (m_points.contains(QLatin1String("latlonggridpoints")))
        m_points.replace(QLatin1String("latlonggridpoints"), descLatLongGridPoints());
    if (m_circles.contains(QLatin1String("latitudecircles")))
        m_circles.replace(QLatin1String("latitudecircles"), descLatitudeCircles());
    if (m_circles.contains(QLatin1String("longitudecircles")))
        m_circles.replace(QLatin1String("longitudecircles"), descLongitudeCircles());
    if (m_drawPolygons.contains(QLatin1String("latlonggridpolygons")))
        m_drawPolygons.replace(QLatin1String("latlonggridpolygons"), descLatLongGridPolygons());
}

QString Kw3DObjectDescription::problem() const
{
    if (!std::isfinite(m_axisFactor) || std::fabs(m_axisFactor) > maximumMagnitude)
        return QStringLiteral("the axis factor is not a usable number");

    // Built-in keywords first, so that a text repeating one is refused before it grows.
    const QString lowerPoints = m_points.toLower();
    const int circleKeywords = lowerPoints.count(QLatin1String("latlongcirclepoints"));
    const int gridKeywords = lowerPoints.count(QLatin1String("latlonggridpoints"));
    // 64 bits, since a long text of repeated keywords could overflow an int. A text of keywords
    // alone also counts as one group, so the sum errs upwards: 16 grid keywords give 9825 and
    // pass, 17 give 10439 and are refused.
    const qint64 pointCount = qint64(circleKeywords) * latLongCirclePointCount
            + qint64(gridKeywords) * latLongGridPointCount + groupCount(m_points);
    if (pointCount > maximumPoints)
        return QStringLiteral("it has more than %1 vertices").arg(maximumPoints);
    const int polygonKeywords = m_drawPolygons.count(QLatin1String("latlonggridpolygons"));
    const int circleGroupKeywords = m_circles.toLower().count(QLatin1String("latitudecircles"))
            + m_circles.toLower().count(QLatin1String("longitudecircles"));
    // An upper bound: a circle keyword counts as 36 although the latitude list has only 17. Cubes
    // count for their six faces, so 1666 cubes alone pass with 9996 and 1667 are refused.
    const qint64 elementCount = qint64(polygonKeywords) * (2 + 16 * 36)
            + qint64(circleGroupKeywords) * 36 + 6 * qint64(groupCount(m_drawCubes))
            + groupCount(m_drawPolygons) + groupCount(m_circles) + groupCount(m_drawCircles)
            + groupCount(m_circleToPoint) + groupCount(m_circleToCircle) + groupCount(m_drawLines)
            + groupCount(m_drawPoints) + groupCount(m_colors);
    if (elementCount > maximumElements)
        return QStringLiteral("it has more than %1 elements").arg(maximumElements);

    // A vertex of three numbers is used; any of them unreadable or out of range refuses
    // the solid (a vertex cannot be left out: the shapes name vertices by position).
    // Read as Kw3DObject::build reads them, from the expanded texts (bounded by now).
    Kw3DObjectDescription expanded = *this;
    expanded.expandBuiltInShapes();
    for (const QStringList &g : Kw3DObject::splitGroups(expanded.m_points)) {
        // Groups of another length are passed over unchecked; they do not refuse the solid.
        if (g.size() != 3)
            continue;
        for (const QString &part : g) {
            if (!usableNumber(textToNumber(part, true)))
                return QStringLiteral("a vertex coordinate is not a usable number");
        }
    }
    for (const QStringList &g : Kw3DObject::splitGroups(m_drawCubes)) {
        for (int k = 0; k < g.size() && k < 4; ++k) {
            // The first three parts are checked only when all three are there, the fourth, the
            // size, whenever present. Further parts are ignored.
            if ((g.size() >= 3 || k == 3) && !usableNumber(textToNumber(g.at(k), true)))
                return QStringLiteral("a cube's centre or size is not a usable number");
        }
    }
    const QStringList angles = m_rotatePoints.split(QLatin1Char(','));
    // The angles are a plain list without brackets. Anything but three parts is passed over, not
    // refused.
    if (angles.size() == 3) {
        for (const QString &angle : angles) {
            if (!usableNumber(textToNumber(angle, true)))
                return QStringLiteral("a rotation angle is not a usable number");
        }
    }
    return QString();
}

// Texts are compared as written, so a keyword and its expansion are unequal, and the axis factor
// must match exactly. A new field has to be added here, in exchangeValues and in both stream
// functions.
bool Kw3DObjectDescription::operator==(const Kw3DObjectDescription &o) const
{
    return m_guid == o.m_guid && m_displayName == o.m_displayName && m_axisFactor == o.m_axisFactor
            && m_points == o.m_points && m_circles == o.m_circles && m_drawCubes == o.m_drawCubes
            && m_drawPolygons == o.m_drawPolygons && m_drawLines == o.m_drawLines
            && m_drawPoints == o.m_drawPoints && m_drawCircles == o.m_drawCircles
            && m_circleToPoint == o.m_circleToPoint && m_circleToCircle == o.m_circleToCircle
            && m_rotatePoints == o.m_rotatePoints && m_colors == o.m_colors && m_use4gons == o.m_use4gons;
}

void writeDescription(QDataStream &stream, const Kw3DObjectDescription &d)
{
    // The stream holds no field names, so readDescription must read in exactly this order, with
    // drawPolygons before drawCubes.
    stream << Kw3DObjectDescription::streamVersion << d.m_guid << d.m_displayName << d.m_axisFactor
           << d.m_points << d.m_circles << d.m_drawPolygons << d.m_drawCubes << d.m_drawLines
           << d.m_drawPoints << d.m_drawCircles << d.m_circleToPoint << d.m_circleToCircle
           << d.m_rotatePoints << d.m_colors << d.m_use4gons;
}

bool readDescription(QDataStream &stream, Kw3DObjectDescription &d)
{
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Counts as success and leaves d as it was.
    if (version <= 0)
        return true;
    // Read into a local value first, so a stream that breaks off halfway leaves d untouched. Only
    // the stream state is checked here; whether the content can be built is for problem() to say.
    Kw3DObjectDescription read;
    stream >> read.m_guid >> read.m_displayName >> read.m_axisFactor >> read.m_points >> read.m_circles
            >> read.m_drawPolygons >> read.m_drawCubes >> read.m_drawLines >> read.m_drawPoints
            >> read.m_drawCircles >> read.m_circleToPoint >> read.m_circleToCircle
            >> read.m_rotatePoints >> read.m_colors >> read.m_use4gons;
    if (stream.status() != QDataStream::Ok)
        return false;
    d = read;
    return true;
}
