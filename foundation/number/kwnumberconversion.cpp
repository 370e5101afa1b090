#include "foundation/number/kwnumberconversion.h"

#include "foundation/number/kwnumbertables.h"

#include <QtCore/QLocale>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const QLocale &displayLocale()
{
    // Taken once: every number the process shows uses the same separators.
    static const QLocale locale;
    return locale;
}

// A double holds about 17 significant digits; digits asked for beyond them are noise of
// the binary value (the empty marker would show as 1000000000001.199951).
constexpr int binaryDigits = 17;
// Every decimal of 15 significant digits has a double of its own that reads back as it.
constexpr int decimalDigits = 15;

// The decimals of value that stay within significant digits; below 1 the 17 of the
// binary value leave any decimals asked for.
int meaningfulDecimals(double value, int decimals, int significant)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude) || magnitude == 0.0 || (significant >= binaryDigits && magnitude < 1.0))
        return decimals;
    const int wholeDigits = int(std::floor(std::log10(magnitude))) + 1;
    return qMin(decimals, qMax(0, significant - wholeDigits));
}

// sign(numerator) x |numerator| x sqrt(radicand) x (pi) x (e) / denominator.
struct KwFraction
{
    int numerator = 0;
    unsigned int denominator = 0;
    bool pi = false;
    bool e = false;
    quint16 radicand = 1;
};

constexpr double recognitionTolerance = 0.00001;
// Square roots and square factors are looked for among the first 100 primes only.
constexpr int rootPrimeCount = 100;

bool findFraction(double w, KwFraction &fraction)
{
    for (int i = 0; i < fractionDenominatorCount; ++i) {
        const int d = fractionDenominators[i];
        const double scaled = d * w;
        const double whole = std::round(scaled);
        if (std::fabs(scaled - whole) > recognitionTolerance)
            continue;
        // A whole number too large for the numerator is no fraction we can write.
        if (std::fabs(whole) > double(std::numeric_limits<int>::max()))
            continue;
        fraction = KwFraction();
        fraction.numerator = int(whole);
        fraction.denominator = unsigned(d);
        const int g = commonFactor(fraction.numerator, d);
        if (g > 1) {
            fraction.numerator /= g;
            fraction.denominator /= unsigned(g);
        }
        return true;
    }
    return false;
}

void reduce(KwFraction &fraction)
{
    const int g = commonFactor(fraction.numerator, int(fraction.denominator));
    if (g > 1) {
        fraction.numerator /= g;
        fraction.denominator /= unsigned(g);
    }
}

// The root text writes each of the first 100 primes at most once, so a radicand is only
// writable when it is a product of distinct primes among them and fits its 16 bits.
bool radicandIsWritable(qint64 radicand)
{
    if (radicand > std::numeric_limits<quint16>::max())
        return false;
    for (int i = 0; i < rootPrimeCount && radicand > 1; ++i) {
        if (radicand % firstPrimes[i] == 0)
            radicand /= firstPrimes[i];
    }
    return radicand <= 1;
}

// fraction stands for a square (v x v, or a squared quotient by pi or e); turns it into
// the square root of it. False when the root cannot be written exactly.
bool toSquareRootForm(KwFraction &fraction)
{
    qint64 top = fraction.numerator;
    const qint64 bottom = fraction.denominator;
    qint64 newDenominator = bottom;
    const double rootOfBottom = std::sqrt(double(bottom));
    if (std::fabs(rootOfBottom - std::round(rootOfBottom)) < 0.00000001)
        newDenominator = qint64(std::round(rootOfBottom));
    else
        top *= bottom; // widened to (top x bottom) / (bottom x bottom)

    qint64 radicand = top;
    qint64 factor = 1;
    for (int i = 0; i < rootPrimeCount && radicand > 1;) {
        const qint64 p = firstPrimes[i];
        if (radicand <= p * p)
            break;
        if (radicand % (p * p) == 0) {
            radicand /= p * p;
            factor *= p;
        } else {
            ++i;
        }
    }
    if (radicand > 0 && !radicandIsWritable(radicand))
        return false;
    if (factor > std::numeric_limits<int>::max())
        return false;

    fraction = KwFraction();
    fraction.numerator = radicand == 0 ? 0 : int(factor);
    fraction.denominator = unsigned(newDenominator);
    fraction.radicand = quint16(radicand == 0 ? 1 : radicand);
    return true;
}

bool findSquareRoot(double square, KwFraction &fraction)
{
    return findFraction(square, fraction) && toSquareRootForm(fraction);
}

bool recognise(double value, KwFraction &fraction)
{
    const double v = std::fabs(value);
    bool found = false;
    if (findFraction(v, fraction)) {
        found = true;
    } else if (findSquareRoot(v * v, fraction)) {
        reduce(fraction);
        found = true;
    } else if (findFraction(v / kwPi, fraction)) {
        reduce(fraction);
        fraction.pi = true;
        found = true;
    } else if (findSquareRoot(v * v / kwPi / kwPi, fraction)) {
        reduce(fraction);
        fraction.pi = true;
        found = true;
    } else if (findFraction(v / kwE, fraction)) {
        fraction.e = true;
        reduce(fraction);
        found = true;
    } else if (findSquareRoot(v * v / kwE / kwE, fraction)) {
        fraction.e = true;
        reduce(fraction);
        found = true;
    }
    if (!found)
        fraction = KwFraction(); // a failed square-root step may have left its fraction
    else if (value < 0)
        fraction.numerator = -fraction.numerator;
    return found;
}

QString rootText(unsigned radicand)
{
    QString text;
    for (int i = 0; i < rootPrimeCount; ++i) {
        const unsigned p = unsigned(firstPrimes[i]);
        if (radicand < p)
            break;
        if (radicand % p == 0) {
            text += QStringLiteral("sr(") + numberToText(p) + QLatin1Char(')');
            radicand /= p;
        }
    }
    return text;
}

QString fractionText(const KwFraction &fraction)
{
    if (fraction.numerator == 0)
        return QString();
    const bool hasDenominator = fraction.denominator != 1;
    QString text;
    if (hasDenominator)
        text += QLatin1Char('(');
    // A coefficient of 1 or -1 is not written before a root, pi or e: "-pi", not "-1pi".
    const bool hasFactor = fraction.radicand > 1 || fraction.pi || fraction.e;
    if (hasFactor && fraction.numerator == -1)
        text += QLatin1Char('-');
    else if (!(hasFactor && fraction.numerator == 1))
        text += numberToText(fraction.numerator);
    if (fraction.radicand > 1)
        text += rootText(fraction.radicand);
    if (fraction.pi)
        text += QStringLiteral("pi");
    if (fraction.e)
        text += QLatin1Char('e');
    if (hasDenominator)
        text += QStringLiteral(")/") + numberToText(fraction.denominator);
    return text;
}

QString numberText(const QLocale &locale, double value, int decimals, int significant = binaryDigits)
{
    QString text = locale.toString(value, 'f', meaningfulDecimals(value, decimals, significant));

    const QChar point = locale.decimalPoint();
    const QChar group = locale.groupSeparator();
    if (point != group)
        text.remove(group);
    if (text.contains(point)) {
        int end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
            --end;
        text.truncate(end);
    }
    while (text.endsWith(point))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// Whole numbers below 2^53 are exact, so their text is only their digits and sign; the
// locale's formatting of a double is the slow part of writing a record's counts and
// item keys. Taken only where the locale writes such numbers with ASCII digits and "-",
// which is checked once against the locale's own text.
constexpr double exactWholeLimit = 9007199254740992.0;

bool isPlainWhole(double value)
{
    return std::fabs(value) < exactWholeLimit && value == std::trunc(value);
}

QString wholeNumberText(double value)
{
    return QString::number(qint64(value));
}

QString localeNumberText(double value, int decimals, int significant = binaryDigits)
{
    return numberText(displayLocale(), value, decimals, significant);
}

bool localeWritesPlainWholeNumbers()
{
    static const bool plain = [] {
        for (double sample : {0.0, -0.0, 7.0, -42.0, 1234567.0, -9007199254740991.0}) {
            if (localeNumberText(sample, 6) != wholeNumberText(sample))
                return false;
        }
        return true;
    }();
    return plain;
}

} // namespace

QString numberToText(double value, int decimals)
{
    if (decimals == -1)
        decimals = 6;
    if (decimals >= 0 && isPlainWhole(value) && localeWritesPlainWholeNumbers())
        return wholeNumberText(value);
    return localeNumberText(value, decimals);
}

QString numberToStoredText(double value, int decimals)
{
    if (decimals == -1)
        decimals = 6;
    if (decimals >= 0 && isPlainWhole(value))
        return wholeNumberText(value);
    static const QLocale stored = QLocale::c();
    return numberText(stored, value, decimals);
}

QString numberToShownText(double value, int decimals, double error)
{
    if (decimals == -1)
        decimals = 6;
    const bool knownError = error > 0 && std::isfinite(error) && std::isfinite(value);
    // The finest place whose half unit still covers the error.
    const int held = knownError ? int(std::floor(-std::log10(2 * error))) : decimals;
    // From 10^15 on the places past the fifteenth digit (or past what the error leaves)
    // show as 0: a computed variance of 1827567030549306 is no more exact than its sixteenth
    // digit because its double happens to be whole.
    if (std::isfinite(value) && std::fabs(value) >= 1e15 && localeWritesPlainWholeNumbers()) {
        const int wholeDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
        const int digits = qBound(1, qMin(decimalDigits, wholeDigits + held), decimalDigits);
        const QString scientific = QString::number(value, 'e', digits - 1);
        const int e = scientific.indexOf(QLatin1Char('e'));
        const int exponent = scientific.mid(e + 1).toInt();
        QString text = scientific.left(e);
        const bool negative = text.startsWith(QLatin1Char('-'));
        text.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        text = text.leftJustified(exponent + 1, QLatin1Char('0'));
        return negative ? QLatin1Char('-') + text : text;
    }
    if (decimals >= 0 && held >= 0 && isPlainWhole(value) && localeWritesPlainWholeNumbers())
        return wholeNumberText(value);
    return numberToTextWithin(value, knownError ? error : 0.0, meaningfulDecimals(value, decimals, decimalDigits));
}

QString numberToSignificantText(double value, int digits)
{
    if (digits == -1)
        digits = 6;
    const QLocale &locale = displayLocale();
    QString text = locale.toString(value, 'g', qBound(1, digits, 17));
    const QChar group = locale.groupSeparator();
    if (locale.decimalPoint() != group)
        text.remove(group);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString numberToTextWithin(double value, double error, int decimals)
{
    if (decimals == -1)
        decimals = 6;
    if (!(error > 0) || !std::isfinite(error) || !std::isfinite(value))
        return numberToText(value, decimals);
    // The last place shown is the finest whose half unit still covers the error.
    const int held = int(std::floor(-std::log10(2 * error)));
    if (held >= decimals)
        return numberToText(value, decimals);
    if (held >= 0)
        return numberToText(value, held);
    const double unit = std::pow(10.0, -held);
    return numberToText(std::round(value / unit) * unit, 0);
}

double roundedForDisplay(double value, int decimals)
{
    if (decimals == -1)
        decimals = 6;
    if (!std::isfinite(value) || decimals < 0 || decimals > 15)
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::fabs(value) * scale;
    if (scaled >= 1e15)
        return value;
    double whole = std::floor(scaled);
    // The error of a product or sum of a few doubles, in units of the last place shown;
    // far below any difference a shown digit can make.
    const double noise = 1e-6 + scaled * 4e-15;
    if (scaled - whole >= 0.5 - noise)
        whole += 1.0;
    return std::copysign(whole / scale, value);
}

int eNotationLength(const QString &text, int from)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const auto isSign = [](QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); };
    const int n = text.size();
    int i = qMax(0, from);
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && isSign(text.at(i)))
        ++i;
    int digits = 0;
    for (; i < n && isDigit(text.at(i)); ++i)
        ++digits;
    if (i < n && (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char(','))) {
        for (++i; i < n && isDigit(text.at(i)); ++i)
            ++digits;
    }
    if (digits == 0 || i >= n || (text.at(i) != QLatin1Char('e') && text.at(i) != QLatin1Char('E')))
        return 0;
    ++i;
    if (i < n && isSign(text.at(i)))
        ++i;
    int exponentDigits = 0;
    for (; i < n && isDigit(text.at(i)); ++i)
        ++exponentDigits;
    return exponentDigits > 0 ? i - from : 0;
}

bool readENotation(const QString &text, double &value)
{
    const int length = eNotationLength(text);
    if (length == 0)
        return false;
    for (int i = length; i < text.size(); ++i) {
        if (!text.at(i).isSpace())
            return false;
    }
    QString number = text.left(length).trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double read = QLocale::c().toDouble(number, &ok);
    if (ok) {
        value = read;
        return true;
    }
    // Out of the range of a double: beyond it an infinity, below it a zero, signed.
    const int exponent = number.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    const bool negative = number.startsWith(QLatin1Char('-'));
    const bool tiny = number.at(exponent + 1) == QLatin1Char('-');
    value = std::copysign(tiny ? 0.0 : std::numeric_limits<double>::infinity(), negative ? -1.0 : 1.0);
    return true;
}

int intervalDash(const QString &text)
{
    // A number in E notation that the text is, or that its lower bound is, keeps the sign
    // of its exponent ("2e-3e" is an interval from 2e to 3e).
    const int number = eNotationLength(text);
    const bool lowerBound = number > 0
            && (number == text.size() || text.at(number) == QLatin1Char('-') || text.at(number).isSpace());
    return text.indexOf(QLatin1Char('-'), lowerBound ? number : 1);
}

double textToNumber(const QString &input, bool markEmpty)
{
    const double unreadable = markEmpty ? emptyValue : 0.0;
    double scientific = 0.0;
    if (readENotation(input, scientific))
        return std::isfinite(scientific) ? scientific : unreadable;
    QString text = input;
    text.replace(QLatin1String("pi"), QLatin1String("p"));
    if (text.isEmpty())
        return unreadable;

    const int slash = text.indexOf(QLatin1Char('/'));
    const int numeratorEnd = slash < 0 ? text.size() : slash;
    const QLocale c = QLocale::c();
    double numerator = 1.0;
    bool hasPi = false;
    bool hasE = false;
    if (!readENotation(text.left(numeratorEnd), numerator)) {
        QString numeratorText;
        for (int i = 0; i < numeratorEnd; ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char(','))
                numeratorText += QLatin1Char('.');
            else if (c == QLatin1Char('e'))
                hasE = true;
            else if (c == QLatin1Char('p'))
                hasPi = true;
            else
                numeratorText += c;
        }
        if (numeratorText == QLatin1String("-")) {
            numerator = -1.0;
        } else if (!numeratorText.isEmpty()) {
            bool ok = false;
            numerator = c.toDouble(numeratorText, &ok);
            if (!ok)
                return unreadable;
        }
    }
    // The C locale also reads "nan" and "inf"; such words would enter stored values.
    if (!std::isfinite(numerator))
        return unreadable;

    double denominator = 1.0;
    const QString denominatorText = slash < 0 ? QString() : text.mid(slash + 1);
    if (!denominatorText.isEmpty() && !readENotation(denominatorText, denominator)) {
        bool ok = false;
        denominator = c.toDouble(denominatorText, &ok);
        if (!ok)
            return unreadable;
    }
    if (!std::isfinite(denominator))
        return unreadable;

    double result = numerator;
    if (hasPi)
        result *= kwPi;
    if (hasE)
        result *= kwE;
    return result / denominator;
}

QString numberToFractionText(double value, int decimals, bool recogniseValue)
{
    if (std::fabs(value) <= 0.001)
        return QStringLiteral("0");
    KwFraction fraction;
    if (recogniseValue && std::isfinite(value))
        recognise(value, fraction);
    const QString text = fractionText(fraction);
    return text.isEmpty() ? numberToText(value, decimals) : text;
}

QChar digitAt(double value, int position)
{
    const double c = std::pow(10.0, std::abs(position));
    const double q = position >= 0 ? value / c : value * c;
    double d = std::fmod(q, 10.0) + (value >= 0 ? 0.000000001 : -0.000000001);
    d = std::fabs(d);
    if (!(d < 10.0)) // also a remainder of an infinite quotient
        d = 0.0;
    return QChar(QLatin1Char('0').unicode() + int(d));
}

int commonFactor(int a, int b)
{
    qint64 x = std::llabs(qint64(a));
    qint64 y = std::llabs(qint64(b));
    // Every prime divides 0, so two zeros would never leave the loop below.
    if (x == 0 && y == 0)
        return 1;
    qint64 result = 1;
    for (int i = 0; firstPrimes[i] != -1; ++i) {
        const qint64 p = firstPrimes[i];
        if ((2 * x < p * p && 2 * y < p * p) || x == 1)
            break;
        // Only 2^31 itself (both numbers the smallest int) has a factor too large for
        // an int; stopping one factor short still leaves a divisor of both.
        while (x % p == 0 && y % p == 0 && result * p <= std::numeric_limits<int>::max()) {
            x /= p;
            y /= p;
            result *= p;
        }
    }
    return int(result);
}
