#include "equation/numbertext/kwnumbertext.h"

#include "equation/numbertext/kwfractiontext.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <cmath>

namespace {

// Floating hours such as 9.1 come out a hair below the minute they name. One
// tolerance at every stage keeps minutes and seconds below 60.
constexpr double clockTolerance = 1e-7;

QString twoDigits(double value)
{
    QString t = numberToText(value);
    if (t.size() == 1)
        t.prepend(QLatin1Char('0'));
    return t;
}

// Where the text at i begins a number the program wrote: a digit, or an exact value's
// pi or root written without its coefficient 1 ("-pi", "(-sr(2))/2").
bool beginsNumber(const QString &text, int i)
{
    return text.at(i).isDigit() || text.midRef(i).startsWith(QLatin1String("pi"))
           || text.midRef(i).startsWith(QLatin1String("sr("));
}

bool sameLetters(const KwFractionValue &x, const KwFractionValue &y)
{
    return x.a() == y.a() && x.b() == y.b() && x.c() == y.c() && x.d() == y.d() && x.m() == y.m();
}

// Fraction texts are read through a double, so a written integer beyond 2^53 would not
// read back as itself: such an exact result is no exact text.
bool readsBackExactly(const KwFractionValue &v)
{
    constexpr qint64 exactLimit = qint64(1) << 53;
    return v.numerator() >= -exactLimit && v.numerator() <= exactLimit && v.denominator() >= -exactLimit
           && v.denominator() <= exactLimit;
}

// The decimals a plain number text writes ("0.0000005" 7), at least the six a sum or
// product is written with: tick steps down to 1e-10 keep their digits instead of
// rounding to 0, and no sum writes more digits than its terms.
int decimalsToWrite(const QString &text, const QString &other = QString())
{
    auto decimals = [](const QString &t) {
        int point = -1;
        for (int i = 0; i < t.size() && point < 0; ++i) {
            if (t.at(i) == QLatin1Char('.') || t.at(i) == QLatin1Char(','))
                point = i;
        }
        if (point < 0)
            return 0;
        int n = 0;
        while (point + 1 + n < t.size() && t.at(point + 1 + n).isDigit())
            ++n;
        return n;
    };
    constexpr int standard = 6;
    constexpr int most = 15;
    return std::min(most, std::max({standard, decimals(text), decimals(other)}));
}

} // namespace

QString withLongMinusSigns(const QString &text)
{
    QString shown = text;
    for (int i = 0; i + 1 < shown.size(); ++i) {
        if (shown.at(i) != QLatin1Char('-') || !beginsNumber(shown, i + 1))
            continue;
        int before = i - 1;
        while (before >= 0 && shown.at(before) == QLatin1Char(' '))
            --before;
        const QChar c = before >= 0 ? shown.at(before) : QChar();
        const bool operand = c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char(')')
                             || c == QLatin1Char(']') || c == QLatin1Char('}') || c == QLatin1Char('|');
        if (!operand)
            shown[i] = QChar(0x2013);
    }
    return shown;
}

double parseNumberText(const QString &text, const KwConstantLookup *constants)
{
    QString copy = text.toLower();
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
    return fractionTextValue(copy, constants);
}

bool KwNumberText::add(const QString &other)
{
    const QChar systemPoint = KwLocaleSeparators().decimalPoint();
    QString o = other;
    o.replace(QLatin1Char(','), systemPoint);
    o.replace(QLatin1Char('.'), systemPoint);

    const int ct = m_text.isEmpty() ? int(NoNumberText) : classifyNumberText(m_text);
    const int co = o.isEmpty() ? int(NoNumberText) : classifyNumberText(o);
    if (ct == NoNumberText || co == NoNumberText) {
        m_text.clear();
        return false;
    }

    KwFractionValue x;
    KwFractionValue y;
    const bool xRead = readFractionText(m_text, x);
    const bool yRead = readFractionText(o, y);
    // Constant letters have no value here: a sum that does not keep them exactly
    // cannot be written.
    const bool lettersMatter = (xRead && x.hasLetterFactor()) || (yRead && y.hasLetterFactor());

    if (ct == FractionText && co == FractionText && xRead && yRead) {
        if (x.denominator() == 0 || y.denominator() == 0) {
            m_text.clear();
            return false;
        }
        const bool zero = m_text == QLatin1String("0") || o == QLatin1String("0");
        KwFractionValue sum;
        qint64 ps = 0;
        qint64 rq = 0;
        qint64 numerator = 0;
        qint64 denominator = 0;
        if ((zero || (x.pi() == y.pi() && x.e() == y.e() && sameLetters(x, y)))
            && !__builtin_mul_overflow(x.numerator(), y.denominator(), &ps)
            && !__builtin_mul_overflow(y.numerator(), x.denominator(), &rq)
            && !__builtin_add_overflow(ps, rq, &numerator)
            && !__builtin_mul_overflow(x.denominator(), y.denominator(), &denominator)) {
            sum.setNumerator(numerator);
            sum.setDenominator(denominator);
            sum.setPi(x.pi() || y.pi());
            sum.setE(x.e() || y.e());
            sum.setA(x.a() || y.a());
            sum.setB(x.b() || y.b());
            sum.setC(x.c() || y.c());
            sum.setD(x.d() || y.d());
            sum.setM(x.m() || y.m());
            reduceFraction(sum);
            if (readsBackExactly(sum)) {
                m_text = writeFractionText(sum);
                return true;
            }
        }
        // Different factors pi or e, or integers too large to stay exact: the decimal sum
        // below.
    }

    if (lettersMatter) {
        m_text.clear();
        return false;
    }
    const double a = parseNumberText(m_text);
    const double b = parseNumberText(o);
    if (a == emptyValue || b == emptyValue) {
        m_text.clear();
        return false;
    }
    m_text = numberToText(a + b, decimalsToWrite(m_text, o));
    return true;
}

bool KwNumberText::multiply(int factor, const KwConstantLookup *constants)
{
    const int ct = m_text.isEmpty() ? int(NoNumberText) : classifyNumberText(m_text);
    if (ct == NoNumberText) {
        m_text.clear();
        return false;
    }
    if (ct == FractionText) {
        KwFractionValue v;
        if (readFractionText(m_text, v)) {
            if (v.denominator() == 0) {
                m_text.clear();
                return false;
            }
            qint64 numerator = 0;
            if (!__builtin_mul_overflow(v.numerator(), qint64(factor), &numerator)) {
                v.setNumerator(numerator);
                reduceFraction(v);
                if (readsBackExactly(v)) {
                    m_text = writeFractionText(v);
                    return true;
                }
            }
        }
        // Too large to stay exact: multiplied as a decimal.
    }
    const double value = parseNumberText(m_text, constants);
    if (value == emptyValue) {
        m_text.clear();
        return false;
    }
    m_text = numberToText(factor * value, decimalsToWrite(m_text));
    return true;
}

QString KwNumberText::displayText() const
{
    if (!m_isTime)
        return m_text;
    const double h = parseNumberText(m_text);
    if (h == emptyValue || !std::isfinite(h))
        return QString();
    const double hours = std::floor(h + clockTolerance);
    const double minutes = (h - hours) * 60.0;
    const double m = std::floor(minutes + clockTolerance);
    const double seconds = (minutes - m) * 60.0;
    const double s = std::floor(seconds + clockTolerance);
    // Hours before midnight count back from 24 rather than showing a minus sign.
    double h24 = std::fmod(hours, 24.0);
    if (h24 < 0)
        h24 += 24.0;

    QString out;
    if (m_twentyFourHour && m_endOfSpan && h24 == 0.0 && hours > 0.0 && m <= 0.0 && s <= 0.0)
        out = QStringLiteral("24");
    else if (m_twentyFourHour)
        out = twoDigits(h24);
    else
        out = numberToText(h24 == 12.0 ? 12.0 : std::fmod(h24, 12.0));
    out += QLatin1Char(':') + twoDigits(qMax(0.0, m));
    if (m_showSeconds)
        out += QLatin1Char(':') + twoDigits(qMax(0.0, s));
    if (!m_twentyFourHour)
        out += h24 >= 12.0 ? QLatin1String(" pm") : QLatin1String(" am");
    return out;
}
