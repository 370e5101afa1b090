/*
 * Turns the fields of the construct dialogs into equation text, mostly by plain concatenation with
 * no check of what was typed. Column vectors, matrices and piecewise functions all go through
 * column(), which brackets the cells and skips empty ones. The scientific form is the one that
 * calculates: it reads a decimal and splits it into mantissa and exponent.
 */
#include "equation/dialogs/construct/kweconstructtext.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>

namespace KwEConstructText {

// With "," as separator, the cells "1", "", "3" give "(1),(3)" and two blanks, while "", "3" give
// ",(3)" and two blanks.
QString column(const QStringList &cells, const QString &separator)
{
    QString text;
    for (int row = 0; row < cells.size(); ++row) {
        if (cells.at(row).isEmpty())
            continue;
        if (row > 0)
            text += separator;
        text += QLatin1Char('(') + cells.at(row) + QLatin1Char(')');
    }
    // One filled cell already makes at least three characters, as in "(x)", so only a column
    // without any filled cell comes out as nothing.
    return text.size() > 2 ? text + QStringLiteral("  ") : QString();
}

QString bounds(const QString &subject, const QString &lower, const QString &upper)
{
    return QLatin1Char('[') + subject + QLatin1Char(']') + lower + QLatin1Char(',') + upper;
}

// When every cell is empty the result is still the bare pair "()".
QString columnVector(const QStringList &cells, const QString &separator)
{
    return QLatin1Char('(') + column(cells, separator) + QLatin1Char(')');
}

QString combination(const QString &first, const QString &letter, const QString &second)
{
    return first + letter + second;
}

QString derivativeAtPoint(const QString &function, const QString &point)
{
    return QStringLiteral("d/dx ") + function + QStringLiteral(" @(") + point + QLatin1Char(')');
}

QString integral(const QString &lower, const QString &upper)
{
    return QStringLiteral("int(") + lower + QLatin1Char(',') + upper + QLatin1Char(')');
}

QString limit(const QString &variable, const QString &limit)
{
    return QStringLiteral("lim(") + variable + QStringLiteral("->") + limit + QLatin1Char(')');
}

// Nothing but the two blanks after each column divides it from the next: columns 1, 2 and 3, 4
// give "[(1),(2)  (3),(4)  ]". A column with no filled cell vanishes, and those after it move
// left.
QString matrix(const QList<QStringList> &columns, const QString &separator)
{
    QString text = QStringLiteral("[");
    for (const QStringList &cells : columns)
        text += column(cells, separator);
    return text + QLatin1Char(']');
}

QString nthRoot(const QString &root, const QString &subject)
{
    return QLatin1Char('(') + root + QStringLiteral(")root(") + subject + QLatin1Char(')');
}

// All functions come first, then all domains: x, -x with x>0, x<0 give "{  (x),(-x)  (x>0),(x<0)
// #".
QString piecewise(const QStringList &functions, const QStringList &domains, const QString &separator)
{
    return QStringLiteral("{  ") + column(functions, separator) + column(domains, separator)
        + QLatin1Char('#');
}

QString sum(const QString &lower, const QString &upper)
{
    return QStringLiteral("sigma(") + lower + QLatin1Char(',') + upper + QLatin1Char(')');
}

QString product(const QString &lower, const QString &upper)
{
    return QStringLiteral("product(") + lower + QLatin1Char(',') + upper + QLatin1Char(')');
}

// The sources are tried in order: mantissa or exponent, then decimal, then the selected text. One
// filled field of the first pair is enough, so a mantissa of "3" alone gives "3E".
QString scientific(const QString &mantissa, const QString &exponent, const QString &decimal,
                   const QString &selected)
{
    if (!mantissa.isEmpty() || !exponent.isEmpty())
        return mantissa + QLatin1Char('E') + exponent;
    if (decimal.isEmpty())
        return selected + QStringLiteral("1.2E5");
    const double value = textToNumber(decimal, true);
    // An unreadable decimal would otherwise come out as the empty-value marker (1E12).
    if (value == 0.0 || value == emptyValue || !std::isfinite(value))
        return selected;
    // The mantissa keeps every digit the number had (299792458 is 2.99792458E8, not the
    // 2.997925E8 that six decimals give) while the error of the division stays unwritten.
    return scientificNumber(value, 12);
}

// The value must not be 0, whose logarithm is minus infinity; scientific() filters that out before
// calling.
QString scientificNumber(double value, int decimals)
{
    // floor rather than truncation keeps small values right: 0.025 has a logarithm of about -1.6,
    // giving e = -2 and m = 2.5.
    double e = std::floor(std::log10(std::fabs(value)));
    double m = value / std::pow(10.0, e);
    // log10 can land just below a power of ten (for 1000 it may give 2.9999...), and a
    // mantissa such as 9.9999999999999 is written with the decimals as 10.
    if (std::fabs(m) < 1.0) {
        m *= 10.0;
        e -= 1.0;
    }
    // The test uses the mantissa as it will be written. With 4 decimals 9.99996 rounds to 10, so m
    // becomes 0.999996, which rounds to 1, and e goes up by one.
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(std::round(m * scale) / scale) >= 10.0) {
        m /= 10.0;
        e += 1.0;
    }
    return numberToText(m, decimals) + QLatin1Char('E') + numberToText(e);
}

}
