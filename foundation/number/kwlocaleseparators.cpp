/*
 * Converts the separators in formula and number texts between a locale's convention and the stored
 * form. The decimal point alone decides the list separator, and that decides the piece separator,
 * so a convention follows from one character. The conversions build parallel from and to arrays
 * and leave the replacing to mapped().
 */
#include "foundation/number/kwlocaleseparators.h"

#include <QtCore/QLocale>

#include <algorithm>

namespace {

const QChar storedPoint(QLatin1Char('.'));
const QChar storedList(QLatin1Char(','));
const QChar storedPiece(QLatin1Char(';'));

// Each of the kinds characters of from becomes the one of to in the same place. A text
// holding none of them is handed back as it is (a null text stays null, as streams tell
// it from an empty one).
QString mapped(const QString &text, const QChar *from, const QChar *to, int kinds)
{
    const auto changes = [&](QChar c) { return std::find(from, from + kinds, c) != from + kinds; };
    if (std::none_of(text.cbegin(), text.cend(), changes))
        return text;
    QString result = text;
    // Each character is looked up once, so a replacement is not replaced again. From a
    // decimal-comma text with pieces, "f(1,5;2):x" becomes "f(1.5,2);x"; separate replacements in
    // turn could merge the new separators with the old.
    for (QChar &c : result) {
        const QChar *k = std::find(from, from + kinds, c);
        if (k != from + kinds)
            c = to[k - from];
    }
    return result;
}

} // namespace

KwLocaleSeparators::KwLocaleSeparators()
    : KwLocaleSeparators(QLocale::system().decimalPoint())
{
}

KwLocaleSeparators::KwLocaleSeparators(QChar decimalPoint)
    : m_decimalPoint(decimalPoint)
{
    m_listSeparator = m_decimalPoint == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';');
}

QChar KwLocaleSeparators::pieceSeparator() const
{
    // Must differ from the list separator, or lists and pieces could not be told apart.
    return m_listSeparator == QLatin1Char(';') ? QLatin1Char(':') : QLatin1Char(';');
}

KwLocaleSeparators KwLocaleSeparators::otherConvention() const
{
    return KwLocaleSeparators(isStoredForm() ? QLatin1Char(',') : QLatin1Char('.'));
}

QString KwLocaleSeparators::toStoredForm(const QString &text, bool pieces) const
{
    if (isStoredForm())
        return text;
    const QChar from[3] = {m_decimalPoint, m_listSeparator, pieceSeparator()};
    const QChar to[3] = {storedPoint, storedList, storedPiece};
    return mapped(text, from, to, pieces ? 3 : 2);
}

QString KwLocaleSeparators::fromStoredForm(const QString &text, bool pieces) const
{
    if (isStoredForm())
        return text;
    const QChar from[3] = {storedPoint, storedList, storedPiece};
    const QChar to[3] = {m_decimalPoint, m_listSeparator, pieceSeparator()};
    return mapped(text, from, to, pieces ? 3 : 2);
}

QString KwLocaleSeparators::numberToStoredForm(const QString &text) const
{
    const QChar from[1] = {m_decimalPoint};
    const QChar to[1] = {storedPoint};
    return mapped(text, from, to, 1);
}

QString KwLocaleSeparators::numberFromStoredForm(const QString &text) const
{
    // Both characters become the decimal point, so "0,75" reads as "0.75" on a decimal-point
    // machine and "0.75" as "0,75" on a decimal-comma one.
    const QChar from[2] = {storedPoint, QLatin1Char(',')};
    const QChar to[2] = {m_decimalPoint, m_decimalPoint};
    return mapped(text, from, to, 2);
}

bool KwLocaleSeparators::holdsNumberWithTwoPoints(const QString &text) const
{
    int points = 0;
    for (const QChar c : text) {
        if (c == m_decimalPoint || c == storedPoint) {
            if (++points > 1)
                return true;
        } else if (!c.isDigit()) {
            // Anything but a digit or a point ends the number: "1.5+2.5" passes, while "1.5.2"
            // reaches two points.
            points = 0;
        }
    }
    return false;
}
