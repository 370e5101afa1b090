#include "foundation/number/kwlocaleseparators.h"

#include <QtCore/QLocale>

namespace {

const QChar storedPoint(QLatin1Char('.'));
const QChar storedList(QLatin1Char(','));
const QChar storedPiece(QLatin1Char(';'));

// Each of the three characters of from becomes the one of to in the same place; the
// piece separator only when pieces.
QString mapped(const QString &text, const QChar from[3], const QChar to[3], bool pieces)
{
    QString result = text;
    const int kinds = pieces ? 3 : 2;
    for (QChar &c : result) {
        for (int k = 0; k < kinds; ++k) {
            if (c == from[k]) {
                c = to[k];
                break;
            }
        }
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
    return mapped(text, from, to, pieces);
}

QString KwLocaleSeparators::fromStoredForm(const QString &text, bool pieces) const
{
    if (isStoredForm())
        return text;
    const QChar from[3] = {storedPoint, storedList, storedPiece};
    const QChar to[3] = {m_decimalPoint, m_listSeparator, pieceSeparator()};
    return mapped(text, from, to, pieces);
}

QString KwLocaleSeparators::numberToStoredForm(const QString &text) const
{
    return QString(text).replace(m_decimalPoint, storedPoint);
}

QString KwLocaleSeparators::numberFromStoredForm(const QString &text) const
{
    QString result = text;
    for (QChar &c : result) {
        if (c == storedPoint || c == QLatin1Char(','))
            c = m_decimalPoint;
    }
    return result;
}

bool KwLocaleSeparators::holdsNumberWithTwoPoints(const QString &text) const
{
    int points = 0;
    for (const QChar c : text) {
        if (c == m_decimalPoint || c == storedPoint) {
            if (++points > 1)
                return true;
        } else if (!c.isDigit()) {
            points = 0;
        }
    }
    return false;
}
