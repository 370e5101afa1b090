#include "graph/functions/kwpointofinterest.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangletext.h"
#include "foundation/util/kwtextutil.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <limits>

namespace {

constexpr double poiDegreesPerRadian = 57.29577951;
constexpr double poiStoredPi = 3.141592654;
constexpr double poiStoredTwoPi = 6.283185307;

enum class Display { Unknown, Pair, PolarAngleRadius, PolarFromXY, Complex, ComplexPolar,
                     Vertical, Horizontal, Oblique };

struct KindRow
{
    int type;
    const char *name;
    bool translated;
    Display display;
};

// Kind, name, whether the name is translated, display form. Kinds not listed have no
// name and show "(??,??)".
const KindRow kindRows[] = {
    {1, QT_TRANSLATE_NOOP("KwPointOfInterest", "y Intercept"), true, Display::Pair},
    {2, QT_TRANSLATE_NOOP("KwPointOfInterest", "x Intercept"), true, Display::Pair},
    {3, "Horizontal", false, Display::Pair},
    {4, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point of Horizontal Inflection"), true, Display::Pair},
    {5, "POI_NONEFOUND", false, Display::Pair},
    {6, QT_TRANSLATE_NOOP("KwPointOfInterest", "Local Maximum"), true, Display::Pair},
    {7, QT_TRANSLATE_NOOP("KwPointOfInterest", "Local Minimum"), true, Display::Pair},
    {8, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point of Intersection"), true, Display::Pair},
    {9, "Turning Point", false, Display::Pair},
    {10, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point of Vertical Inflection"), true, Display::Pair},
    {11, QT_TRANSLATE_NOOP("KwPointOfInterest", "x Intercept"), true, Display::Pair},
    {12, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point of Inflection"), true, Display::Pair},
    {13, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point on Plane"), true, Display::Pair},
    {14, QT_TRANSLATE_NOOP("KwPointOfInterest", "Polar Turning Point"), true, Display::PolarAngleRadius},
    {16, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point Discontinuity"), true, Display::Pair},
    {19, "", false, Display::Pair},
    {20, "", false, Display::Pair},
    {21, "", false, Display::PolarFromXY},
    {22, "", false, Display::Complex},
    {23, "", false, Display::ComplexPolar},
    {24, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point on Function"), true, Display::Unknown},
    {25, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point on Function"), true, Display::Unknown},
    {26, "", false, Display::Pair},
    {27, QT_TRANSLATE_NOOP("KwPointOfInterest", "Vertical Asymptote"), true, Display::Vertical},
    {28, QT_TRANSLATE_NOOP("KwPointOfInterest", "Horizontal Asymptote"), true, Display::Horizontal},
    {29, QT_TRANSLATE_NOOP("KwPointOfInterest", "Oblique Asymptote"), true, Display::Oblique},
    {30, QT_TRANSLATE_NOOP("KwPointOfInterest", "Slope at"), true, Display::Pair},
    {31, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point on First Derivative"), true, Display::Unknown},
    {32, QT_TRANSLATE_NOOP("KwPointOfInterest", "Point on Second Derivative"), true, Display::Unknown},
    {35, "", false, Display::Pair},
    {36, "", false, Display::PolarAngleRadius},
    {37, "", false, Display::Pair},
};

const KindRow *rowOf(int type)
{
    for (const KindRow &row : kindRows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// A whole number of the text form; the empty value and anything beyond an int keep
// the fallback.
int wholeNumber(const QString &text, const QString &key, int fallback)
{
    const double v = textToNumber(valueOfKey(text, key), true);
    if (!std::isfinite(v) || v == emptyValue || v >= 2147483648.0 || v <= -2147483649.0)
        return fallback;
    return int(v);
}

QString pairFormat()
{
    return QStringLiteral("( %1 , %2 )")
        .replace(QLatin1Char(','), KwLocaleSeparators().listSeparator());
}

// Radius and angle as the polar forms show them: a negative radius turns the angle half
// a turn, the angle is brought into one turn and written in the angle system's unit.
QString polarText(double radius, double angle, int angleSystem, int decimals, const QString &format)
{
    if (angleSystem == 0)
        angle /= poiDegreesPerRadian;
    if (radius < 0.0)
        angle += poiStoredPi;
    if (std::isfinite(angle)) {
        angle = std::fmod(angle, poiStoredTwoPi);
        if (angle < 0.0)
            angle += poiStoredTwoPi;
    }
    QString angleText;
    if (angleSystem == 0)
        angleText = angleToText(angle, 0, 2);
    else if (angleSystem == 1)
        angleText = angleToText(angle, 1, decimals);
    return format.arg(numberToText(std::fabs(radius), decimals), angleText);
}

double angleOf(double x, double y, int angleSystem)
{
    if (std::fabs(x) <= 1e-8 && std::fabs(y) <= 1e-8)
        return 1000.0;
    const double a = std::atan2(y, x);
    return angleSystem == 1 ? a : a * poiDegreesPerRadian;
}

} // namespace

QString KwPointOfInterest::writeText() const
{
    QString text;
    setKeyValue(text, QStringLiteral("*PST*"), QStringLiteral("POI4"));
    setKeyValue(text, QStringLiteral("px"), numberToText(position.x, -1));
    setKeyValue(text, QStringLiteral("py"), numberToText(position.y, -1));
    setKeyValue(text, QStringLiteral("type"), numberToText(type, -1));
    setKeyValue(text, QStringLiteral("fn"), numberToText(fn, -1));
    setKeyValue(text, QStringLiteral("fn2"), numberToText(fn2, -1));
    setKeyValue(text, QStringLiteral("id"), numberToText(id, -1));
    setKeyValue(text, QStringLiteral("parameter"), numberToText(parameter, -1));
    if (key != 0)
        setKeyValue(text, QStringLiteral("key"), QString::number(key));
    return text;
}

void KwPointOfInterest::readText(const QString &text)
{
    if (pstValue(text) != QLatin1String("POI4"))
        return;
    position.x = textToNumber(valueOfKey(text, QStringLiteral("px")), true);
    position.y = textToNumber(valueOfKey(text, QStringLiteral("py")), true);
    type = wholeNumber(text, QStringLiteral("type"), 0);
    fn = wholeNumber(text, QStringLiteral("fn"), -1);
    fn2 = wholeNumber(text, QStringLiteral("fn2"), -1);
    id = wholeNumber(text, QStringLiteral("id"), -1);
    parameter = textToNumber(valueOfKey(text, QStringLiteral("parameter")), true);
    bool read = false;
    const int k = valueOfKey(text, QStringLiteral("key")).toInt(&read);
    key = read ? k : 0;
}

QString KwPointOfInterest::kindName(bool planeNamed) const
{
    const KindRow *row = rowOf(type);
    if (!row || (type == 13 && !planeNamed))
        return QString();
    if (row->translated)
        return QCoreApplication::translate("KwPointOfInterest", row->name);
    return QLatin1String(row->name);
}

QString KwPointOfInterest::coordinatesText(const KwOptionPOI *, int angleSystem, bool asFraction,
                                           int decimals) const
{
    const KindRow *row = rowOf(type);
    const Display display = row ? row->display : Display::Unknown;
    auto number = [&](double v) { return numberToFractionText(v, decimals, asFraction); };
    switch (display) {
    case Display::Pair:
        return pairFormat().arg(number(position.x), number(position.y));
    case Display::PolarAngleRadius:
        return polarText(position.y, position.x, angleSystem, decimals, pairFormat());
    case Display::PolarFromXY:
        return polarText(std::sqrt(position.x * position.x + position.y * position.y),
                         angleOf(position.x, position.y, angleSystem), angleSystem, decimals,
                         pairFormat());
    case Display::Complex:
        return QStringLiteral("%1 + %2i ").arg(number(position.x), number(position.y));
    case Display::ComplexPolar:
        return polarText(std::sqrt(position.x * position.x + position.y * position.y),
                         angleOf(position.x, position.y, angleSystem), angleSystem, decimals,
                         QStringLiteral("%1 cis %2"));
    case Display::Vertical:
        return QStringLiteral("x = %1").arg(number(position.x), 0, QLatin1Char(' '));
    case Display::Horizontal:
        return QStringLiteral("y = %1").arg(number(position.y), 0, QLatin1Char(' '));
    case Display::Oblique:
        return QStringLiteral("y = %1x + %2").arg(number(parameter), number(position.y));
    case Display::Unknown:
        break;
    }
    return QStringLiteral("(??,?" "?)"); // split: "??)" is a trigraph
}
