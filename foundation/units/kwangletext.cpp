#include "foundation/units/kwangletext.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangle.h"

#include <cmath>
#include <numeric>

namespace {

// pi radians in eighths of a degree.
constexpr qint64 eighthsPerPi = 1440;

// value rounded to decimals places, halves up; a value short of a half only by the error
// of its computation counts as the half, as in roundedForDisplay.
double roundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = scale * value;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15)
        return value;
    return std::floor(scaled + 0.5 + 1e-6 + std::fabs(scaled) * 4e-15) / scale;
}

// eighths/1440 pi in lowest terms, written as the number texts of the equation code
// write a fraction with the factor pi: "pi/2", "-3pi/4", "2pi", "0".
QString multipleOfPi(double eighths)
{
    // Beyond 2^53 eighths are no longer whole; such angles are written as decimals.
    if (std::fabs(eighths) > 9007199254740992.0)
        return numberToText(eighths / double(eighthsPerPi) * kwPi);
    qint64 numerator = qint64(std::llround(eighths));
    if (numerator == 0)
        return QStringLiteral("0");
    const qint64 g = std::gcd(numerator, eighthsPerPi);
    numerator /= g;
    const qint64 denominator = eighthsPerPi / g;
    QString t;
    if (numerator == -1)
        t = QStringLiteral("-");
    else if (numerator != 1)
        t = QString::number(numerator);
    t += QLatin1String("pi");
    if (denominator != 1)
        t += QLatin1Char('/') + QString::number(denominator);
    return t;
}

} // namespace

QString angleToText(double radians, int unit, int decimals)
{
    switch (unit) {
    case 0: {
        QString t = numberToText(roundedForDisplay(radians * kwDegreesPerRadian, decimals), decimals);
        if (t.contains(QLatin1Char('.'))) {
            while (t.endsWith(QLatin1Char('0')))
                t.chop(1);
            while (t.endsWith(QLatin1Char('.')))
                t.chop(1);
        }
        return t + QChar(0x00B0);
    }
    case 1: {
        const int places = decimals < 0 ? 6 : decimals;
        const double degrees = roundedTo(radians * kwDegreesPerRadian, places);
        const double quarters = 4.0 * degrees;
        if (std::fabs(quarters - std::round(quarters)) < 0.00001)
            return multipleOfPi(std::round(8.0 * degrees));
        return numberToText(roundedTo(radians, places)) + QLatin1String("^(rad)");
    }
    case 2:
        return numberToText(roundedForDisplay(radians * kwGradiansPerRadian, decimals), decimals)
               + QLatin1String("^g");
    default:
        return QString();
    }
}
