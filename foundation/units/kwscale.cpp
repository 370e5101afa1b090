/*
 * Turns a ratio text into a factor and drawn lengths into real lengths as text. A table row
 * supplies both the conversion from hundredths of a millimetre and the suffix, so number and unit
 * stay in step. An unknown unit acts like unit 5: factor 1.0 and no suffix.
 */
#include "foundation/units/kwscale.h"

#include "foundation/number/kwnumberconversion.h"

namespace {
struct ScaleUnitRow
{
    int unit;
    double perHundredthOfMm; // shown units per hundredth of a millimetre
    const char *suffix;
};

const ScaleUnitRow scaleUnits[] = {
    {1, 0.01, "mm"},
    {2, 0.001, "cm"},
    {3, 0.02834645669297588, "pt"},
    {4, 0.0003937007874015748, "\""},
    {5, 1.0, ""},
    {6, 0.00001, "m"},
    {7, 0.00000001, "km"},
    {8, 0.00003280839895013123, "'"},
    {9, 0.000010936132983377077, "yd"},
    {10, 0.00000000621371192237334, "mi"},
};

const ScaleUnitRow *findUnit(int unit)
{
    for (const ScaleUnitRow &row : scaleUnits) {
        if (row.unit == unit)
            return &row;
    }
    return nullptr;
}
}

KwScale::KwScale(const QString &text, double factor, int unit)
    : m_text(text)
    , m_factor(factor)
    , m_unit(unit)
{
}

void KwScale::setText(const QString &text)
{
    const int colons = text.count(QLatin1Char(':'));
    const int slashes = text.count(QLatin1Char('/'));
    QChar separator;
    if (colons == 1 && slashes == 0)
        separator = QLatin1Char(':');
    else if (slashes == 1 && colons == 0)
        separator = QLatin1Char('/');
    else
        return;
    // Exactly one separator is present here, so both sides are well defined. A zero on the left
    // would divide by zero, and one on the right would shrink every length to 0. Text and factor
    // change only after these tests, and together: "1:100" gives 100 / 1 = 100.
    const int at = text.indexOf(separator);
    const double a = textToNumber(text.left(at), false);
    const double b = textToNumber(text.mid(at + 1), false);
    if (a == 0.0 || b == 0.0)
        return;
    m_factor = b / a;
    m_text = text;
}

QString KwScale::lengthText(double drawnLength, int decimals, bool withSuffix) const
{
    const int places = decimals == -1 ? 2 : decimals;
    // In metres at 1:100, a drawn centimetre (1000 hundredths) gives 0.00001 * 100 * 1000 = 1.
    QString text = numberToText(roundedForDisplay(unitFactor() * m_factor * drawnLength, places), places);
    if (withSuffix)
        text += unitSuffix();
    return text;
}

double KwScale::unitFactor() const
{
    const ScaleUnitRow *row = findUnit(m_unit);
    return row ? row->perHundredthOfMm : 1.0;
}

QString KwScale::unitSuffix() const
{
    const ScaleUnitRow *row = findUnit(m_unit);
    return row ? QString::fromLatin1(row->suffix) : QString();
}
