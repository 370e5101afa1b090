/*
 * Converts angles between typed text, a value in the current unit and stored radians. KwAngle
 * reduces its text to a number and divides it by the units per radian; output multiplies the
 * radians by the factor of the unit set at that moment. Changing the unit therefore changes what
 * is shown and leaves the angle alone.
 */
#include "foundation/units/kwangle.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"

namespace {

// Units per radian; 0 for an unknown unit.
double unitsPerRadian(int unit)
{
    switch (unit) {
    case KwAngle::Degrees:
        return kwDegreesPerRadian;
    case KwAngle::Radians:
        return 1.0;
    case KwAngle::Gradians:
        return kwGradiansPerRadian;
    default:
        return 0.0;
    }
}
}

double degreesFromText(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(QChar(0x00B0)))
        number.chop(1);
    return number.trimmed().isEmpty() ? emptyValue : textToNumber(number, true);
}

void KwAngle::setText(const QString &input)
{
    const QString text = input.trimmed();
    QString number;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')
            || c == QLatin1Char(',') || c == QLatin1Char('.'))
            number += c;
    }
    setValue(textToNumber(number, true));
}

void KwAngle::setValue(double x)
{
    const double perRadian = unitsPerRadian(m_unit);
    // An unknown unit stores 0 instead of dividing by zero. In degrees, 180 is stored as about
    // 3.14159 and reads as 200 after a switch to gradians.
    m_radians = perRadian == 0.0 ? 0.0 : x / perRadian;
}

double KwAngle::valueInUnit() const
{
    return m_radians * unitsPerRadian(m_unit);
}

QString KwAngle::toText(int decimals) const
{
    return numberToText(valueInUnit(), decimals) + unitSuffix();
}

QString KwAngle::unitSuffix() const
{
    switch (m_unit) {
    case Degrees:
        return QString(QChar(0x00B0));
    case Radians:
        return QStringLiteral("r");
    case Gradians:
        return QStringLiteral("g");
    default:
        return QString();
    }
}
