#include "equation/numbertext/kwfractiontext.h"

#include "equation/numbertext/kwconstantlookup.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumbertables.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwtextutil.h"

#include <QtCore/QByteArray>

#include <cmath>
#include <limits>

namespace {

// Characters of a number text that are digits; only ASCII digits and the full stop.
const QChar numberDigits[] = {
    QLatin1Char('1'), QLatin1Char('2'), QLatin1Char('3'), QLatin1Char('4'), QLatin1Char('5'),
    QLatin1Char('6'), QLatin1Char('7'), QLatin1Char('8'), QLatin1Char('9'), QLatin1Char('0'),
    QLatin1Char('.'), QChar()};

// Reduction tries the primes 2 to 1009, the first 169 of the table.
constexpr int reductionPrimeCount = 169;

constexpr double valueCap = 1e29;

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading number of a text, read in the C locale the way strtod reads a decimal:
// blanks, a sign, digits with an optional point, an optional exponent. No digits give 0.
double leadingNumber(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const int n = bytes.size();
    int i = 0;
    while (i < n && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r'))
        ++i;
    const int start = i;
    if (i < n && (bytes[i] == '+' || bytes[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && isAsciiDigit(bytes[i])) {
        ++i;
        ++digits;
    }
    if (i < n && bytes[i] == '.') {
        ++i;
        while (i < n && isAsciiDigit(bytes[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
        int j = i + 1;
        if (j < n && (bytes[j] == '+' || bytes[j] == '-'))
            ++j;
        if (j < n && isAsciiDigit(bytes[j])) {
            while (j < n && isAsciiDigit(bytes[j]))
                ++j;
            i = j;
        }
    }
    // Out-of-range texts read as infinities; the callers decide what those mean.
    return bytes.mid(start, i - start).toDouble();
}

struct SplitFraction
{
    QString numeratorText;
    QString denominatorText;
    bool hasSlash = false;
    KwFractionValue flags;
};

// The characters before the first "/" are factor letters ("p" skips the letter after
// it) or numerator text; everything after it is denominator text.
// A numerator in E notation ("2.5e-7") is a number, its "e" no factor.
SplitFraction splitFraction(const QString &text)
{
    SplitFraction split;
    const int slash = text.indexOf(QLatin1Char('/'));
    const int end = slash < 0 ? text.size() : slash;
    double scientific = 0.0;
    const bool eNotation = readENotation(text.left(end), scientific);
    if (eNotation)
        split.numeratorText = text.left(end);
    for (int i = 0; i < end && !eNotation; ++i) {
        switch (text.at(i).unicode()) {
        case 'p':
            split.flags.setPi(true);
            ++i;
            break;
        case 'e': split.flags.setE(true); break;
        case 'a': split.flags.setA(true); break;
        case 'b': split.flags.setB(true); break;
        case 'c': split.flags.setC(true); break;
        case 'd': split.flags.setD(true); break;
        case 'm': split.flags.setM(true); break;
        default: split.numeratorText += text.at(i); break;
        }
    }
    if (slash >= 0) {
        split.hasSlash = true;
        split.denominatorText = text.mid(slash + 1);
    }
    return split;
}

double numeratorOf(const SplitFraction &split)
{
    if (split.numeratorText.isEmpty())
        return 1.0;
    if (split.numeratorText == QLatin1String("-"))
        return -1.0;
    return leadingNumber(split.numeratorText);
}

double denominatorOf(const SplitFraction &split)
{
    if (!split.hasSlash || split.denominatorText.isEmpty())
        return 1.0;
    return leadingNumber(split.denominatorText);
}

bool toInt64(double v, qint64 &out)
{
    // 2^63 itself does not fit; every double below it in magnitude does.
    if (!std::isfinite(v) || std::fabs(v) >= 9223372036854775808.0)
        return false;
    out = qint64(v);
    return true;
}

} // namespace

QString writeFractionText(qint64 numerator, qint64 denominator, bool pi, bool e, bool a,
                          bool b, bool c, bool d, bool m)
{
    // Factors and a denominator of nothing would only clutter the text ("0pi/1").
    if (numerator == 0)
        return QStringLiteral("0");
    QString out;
    const bool unit = numerator == 1 || numerator == -1;
    if (!unit)
        out += QString::number(numerator);
    if (numerator == -1 && (pi || e))
        out += QLatin1Char('-');
    if (unit && !pi && !e)
        out += QString::number(numerator);
    if (pi)
        out += QLatin1String("pi");
    if (e)
        out += QLatin1Char('e');
    if (a)
        out += QLatin1Char('a');
    if (b)
        out += QLatin1Char('b');
    if (c)
        out += QLatin1Char('c');
    if (d)
        out += QLatin1Char('d');
    if (m)
        out += QLatin1Char('m');
    if (denominator != 1)
        out += QLatin1Char('/') + QString::number(denominator);
    return out;
}

QString writeFractionText(const KwFractionValue &v)
{
    return writeFractionText(v.numerator(), v.denominator(), v.pi(), v.e(), v.a(), v.b(), v.c(), v.d(), v.m());
}

int classifyNumberText(const QString &text)
{
    if (text == QLatin1String("0"))
        return FractionText;
    // A number in E notation, or a fraction of one, is a decimal: not an exact integer
    // with a factor e.
    const int slash = text.indexOf(QLatin1Char('/'));
    double scientific = 0.0;
    if (slash < 0 && readENotation(text, scientific))
        return DecimalText;
    if (slash >= 0 && text.indexOf(QLatin1Char('/'), slash + 1) < 0) {
        const QString numerator = text.left(slash);
        const QString denominator = text.mid(slash + 1);
        const bool eNumerator = readENotation(numerator, scientific);
        const bool eDenominator = readENotation(denominator, scientific);
        if ((eNumerator || eDenominator)
            && (eNumerator || numerator.isEmpty() || classifyNumberText(numerator) != NoNumberText)
            && (eDenominator || denominator.isEmpty() || classifyNumberText(denominator) != NoNumberText))
            return DecimalText;
    }
    const QChar systemPoint = KwLocaleSeparators().decimalPoint();
    int result = FractionText;
    int slashes = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        bool allowed = charListContains(ch, numberDigits) || ch == systemPoint;
        switch (ch.unicode()) {
        case '/':
            ++slashes;
            allowed = true;
            break;
        case 'p':
            allowed = i + 1 < n && text.at(i + 1) == QLatin1Char('i');
            if (allowed)
                ++i;
            break;
        case 'e': case 'a': case 'b': case 'c': case 'd': case 'm': case '-':
        case 0x07DE: case 0x00AF:
            allowed = true;
            break;
        default:
            break;
        }
        if (!allowed)
            return NoNumberText;
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.') || ch == QChar(0x00B7))
            result = DecimalText;
    }
    return slashes >= 2 ? NoNumberText : result;
}

bool readFractionText(const QString &text, KwFractionValue &value)
{
    const SplitFraction split = splitFraction(text);
    KwFractionValue v = split.flags;
    qint64 numerator = v.numerator();
    qint64 denominator = v.denominator();
    if (!toInt64(numeratorOf(split), numerator) || !toInt64(denominatorOf(split), denominator))
        return false;
    v.setNumerator(numerator);
    v.setDenominator(denominator);
    value = v;
    return true;
}

double fractionTextValue(const QString &text, const KwConstantLookup *constants)
{
    // Without this the empty numerator would read as 1; callers take an empty
    // interval bound or step text as 0.
    if (text.isEmpty())
        return 0.0;
    const SplitFraction split = splitFraction(text);
    const double numerator = numeratorOf(split);
    const double denominator = denominatorOf(split);
    if (denominator == 0.0)
        return emptyValue;
    double factor = 1.0;
    if (split.flags.pi())
        factor *= kwPi;
    if (split.flags.e())
        factor *= kwE;
    if (constants) {
        const struct { bool flag; char letter; } letters[] = {
            {split.flags.a(), 'a'}, {split.flags.b(), 'b'}, {split.flags.c(), 'c'},
            {split.flags.d(), 'd'}, {split.flags.m(), 'm'}};
        for (const auto &l : letters) {
            if (l.flag)
                factor *= constants->constantValue(QLatin1Char(l.letter));
        }
    }
    const double value = factor * numerator / denominator;
    if (std::isnan(value))
        return emptyValue;
    if (value > valueCap)
        return valueCap;
    if (std::isinf(value))
        return -valueCap;
    return value;
}

void reduceFraction(KwFractionValue &value)
{
    qint64 d = value.denominator();
    // 0 would be divided by every prime for ever.
    if (d == 1 || d == 0)
        return;
    const bool negative = value.numerator() < 0;
    // The magnitude of the smallest 64-bit value does not fit in a signed integer.
    quint64 n = negative ? quint64(0) - quint64(value.numerator()) : quint64(value.numerator());
    if (n == 0) {
        value.setDenominator(1);
        return;
    }
    // A prime common to both cannot exceed either of them; stopping earlier (at the
    // square root) would leave 11pi/22 as it stands.
    for (int i = 0; i < reductionPrimeCount; ++i) {
        const qint64 p = firstPrimes[i];
        if (d == 1 || quint64(p) > n || p > qAbs(d))
            break;
        while (n % quint64(p) == 0 && d % p == 0) {
            n /= quint64(p);
            d /= p;
        }
    }
    value.setDenominator(d);
    value.setNumerator(negative ? qint64(quint64(0) - n) : qint64(n));
}

double textToNumberPlain(const QString &text)
{
    QString copy = text.toLower();
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
    return fractionTextValue(copy, nullptr);
}

int matchingParenInText(const QString &text, int start)
{
    if (start < 0 || start >= text.size())
        return -1;
    if (text.at(start) != QLatin1Char('('))
        return start;
    int depth = 0;
    for (int i = start; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('(')) {
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}
