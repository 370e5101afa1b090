/*
 * Reads lengths with unit letters and writes them back, holding the value in hundredths of a
 * millimetre. Reading splits the text into number characters and the rest, which picks the unit;
 * the number times that unit's factor is stored. Output divides by the factor of the current unit,
 * so a change of unit alters the text but not the length.
 */
#include "foundation/units/kwlength.h"

#include "foundation/number/kwnumberconversion.h"

namespace {
// Hundredths of a millimetre in one point (1/72 inch).
constexpr double hundredthsPerPoint = 35.2777777777;

bool isNumberCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
        || c == QLatin1Char(',') || c == QLatin1Char('-');
}

// Removes each listed character on its own wherever it stands, so one list serves all the inch
// spellings: "2in" and "2inch" both become "2".
void removeCharacters(QString &text, const char *characters)
{
    for (const char *c = characters; *c; ++c)
        text.remove(QLatin1Char(*c));
}
}

double KwLength::unitFactor(int unit)
{
    switch (unit) {
    case Millimetres:
        return 100.0;
    case Centimetres:
        return 1000.0;
    case Points:
        return hundredthsPerPoint;
    case Inches:
        return 2540.0;
    default:
        // An unknown unit has no size, so toHundredths gives 0 for a finite number and valueInUnit
        // must test for 0 before it divides.
        return 0.0;
    }
}

QString KwLength::unitSuffix(int unit)
{
    switch (unit) {
    case Millimetres:
        return QStringLiteral("mm");
    case Centimetres:
        return QStringLiteral("cm");
    case Points:
        return QStringLiteral("pt");
    case Inches:
        return QStringLiteral("\"");
    default:
        return QString();
    }
}

void KwLength::setText(const QString &input)
{
    QString text = input.trimmed();
    QString letters;
    for (const QChar c : text) {
        if (!isNumberCharacter(c))
            letters += c;
    }
    letters = letters.toLower();

    // The removals are case-sensitive on purpose: "12MM" is recognised as millimetres
    // but stays unreadable, as it always has.
    if (letters == QLatin1String("mm")) {
        m_unit = Millimetres;
        while (text.endsWith(QLatin1Char('m')))
            text.chop(1);
    } else if (letters == QLatin1String("cm")) {
        m_unit = Centimetres;
        removeCharacters(text, "cm");
    } else if (letters == QLatin1String("pt")) {
        m_unit = Points;
        removeCharacters(text, "pt");
    } else if (letters == QLatin1String("'") || letters == QLatin1String("\"")
               || letters == QLatin1String("inch") || letters == QLatin1String("in")) {
        m_unit = Inches;
        removeCharacters(text, "inch\"'");
    } else {
        m_unit = m_defaultUnit;
    }
    // The factor must be that of the unit just recognised: "2.5cm" is stored as 2.5 * 1000 = 2500.
    m_value = textToNumber(text, true) * unitFactor(m_unit);
}

double KwLength::fromText(const QString &text)
{
    setText(text);
    // The value is already converted, so resetting the unit affects only later output: with
    // millimetres as default, "1in" returns 2540 and then reads as 25.4.
    m_unit = m_defaultUnit;
    return m_value;
}

double KwLength::points() const
{
    return m_value / hundredthsPerPoint;
}

double KwLength::valueInUnit() const
{
    const double factor = unitFactor(m_unit);
    return factor == 0.0 ? 0.0 : m_value / factor;
}

QString KwLength::unitSuffix() const
{
    return unitSuffix(m_unit);
}

QString KwLength::toText(int decimals, bool withSuffix) const
{
    if (decimals == -1)
        decimals = (m_unit == Centimetres || m_unit == Inches) ? 3 : 2;
    QString text = numberToText(valueInUnit(), decimals);
    if (withSuffix)
        text += unitSuffix();
    return text;
}

QString KwLength::setValue(double hundredthsOfMm, int decimals, bool withSuffix)
{
    m_value = hundredthsOfMm;
    return toText(decimals, withSuffix);
}

double KwLength::toHundredths(double x) const
{
    return x * unitFactor(m_unit);
}
