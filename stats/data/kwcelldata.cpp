#include "stats/data/kwcelldata.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QLocale>

#include <cmath>

namespace {

// The decimal digits of a, at least minimum of them, written backwards from end; returns
// where they start.
char *digitsBackwards(char *end, quint64 a, int minimum)
{
    for (int i = 0; i < minimum || a > 0; ++i) {
        *--end = char('0' + a % 10);
        a /= 10;
    }
    return end;
}

// |v| * 10^8 rounded to the nearest whole number, a tie away from zero, computed from the
// binary value exactly (|v| below 1e6): what the locale's fixed 8-decimal writing rounds to.
quint64 scaledToEightDecimals(double v)
{
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(v), &exponent);
    // |v| = m * 2^e with m a whole number below 2^53.
    const quint64 m = quint64(std::ldexp(mantissa, 53));
    const int e = exponent - 53;
    // |v| * 10^8 = m * 5^8 * 2^(e + 8), and m * 5^8 stays below 2^72.
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * 390625u;
    const int shift = -(e + 8);
    if (shift <= 0)
        return quint64(n << -shift);
    if (shift > 80)
        return 0;
    const unsigned __int128 whole = n >> shift;
    const unsigned __int128 rest = n - (whole << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    return quint64(whole) + (rest >= half ? 1 : 0);
}

// numberToShownText(v, 8) without the locale's general formatting below 1e6, where 8
// decimals are always meaningful: the number rounded to 8 decimals, trailing zeros and a
// bare point dropped, "0" for a value that rounds to zero of either sign. Its digits are
// written directly when the locale writes plain digits; other values, and every value
// for a locale of other digits, take numberToShownText (at most the 15 digits a double
// holds: a computed 28395043.964 is not written 28395043.96399999).
QString cellNumberText(double v)
{
    static const QLocale locale;
    static const QChar point = locale.decimalPoint();
    static const bool plainDigits = locale.zeroDigit() == QLatin1Char('0')
            && locale.negativeSign() == QLatin1Char('-') && point != locale.groupSeparator();
    if (!(std::fabs(v) < 1e6) || !plainDigits)
        return numberToShownText(v, 8);
    const quint64 k = scaledToEightDecimals(v);
    if (k == 0)
        return QStringLiteral("0");
    constexpr quint64 unit = 100000000;
    quint64 fraction = k % unit;
    int decimals = 8;
    while (fraction != 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    char buffer[40];
    char *end = buffer + sizeof buffer;
    char *start = end;
    if (fraction != 0)
        start = digitsBackwards(start, fraction, decimals) - 1;
    char *pointAt = start;
    start = digitsBackwards(start, k / unit, 1);
    if (v < 0)
        *--start = '-';
    QString text(int(end - start), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char *c = start; c != end; ++c)
        *out++ = c == pointAt && fraction != 0 ? point : QChar(QLatin1Char(*c));
    return text;
}

} // namespace

void KwCellData::parseText(const QString &input)
{
    m_value = emptyValue;
    m_upper = emptyValue;
    m_frequency = 1.0;
    if (input.isEmpty())
        return;
    const QString text = input.trimmed();
    const int dash = intervalDash(text);
    if (dash < 0) {
        m_value = m_upper = textToNumber(text, true);
        return;
    }
    m_value = textToNumber(text.left(dash), true);
    m_upper = textToNumber(text.mid(dash + 1), true);
}

void KwCellData::updateRawText()
{
    if (m_value == emptyValue) {
        m_raw.clear();
    } else if (m_upper == emptyValue || m_upper == m_value) {
        m_raw = cellNumberText(m_value);
    } else {
        m_raw = cellNumberText(m_value) + QLatin1Char('-') + cellNumberText(m_upper);
    }
}

bool KwCellData::isInterval() const
{
    return m_upper != m_value && m_upper != emptyValue;
}

int KwCellData::classifyText() const
{
    const QString text = m_raw.trimmed();
    if (text.isEmpty())
        return -1;
    const int dash = intervalDash(text);
    if (dash < 0) {
        const double x = textToNumber(text, true);
        if (x == emptyValue)
            return 2;
        return x == m_value ? 1 : 5;
    }
    const bool low = textToNumber(text.left(dash), true) != emptyValue;
    const bool high = textToNumber(text.mid(dash + 1), true) != emptyValue;
    return low && high ? 3 : 2;
}

KwCellDataMem::~KwCellDataMem() = default;

void KwCellDataMem::assignCellData(const KwCellData &data)
{
    m_value = data.m_value;
    m_upper = data.m_upper;
    m_raw = data.m_raw;
    m_frequency = data.m_frequency;
    m_state = quint8((data.m_state & 0x7f) | (m_state & 0x80));
}

void KwCellDataMem::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeString(QStringLiteral("m_raw"), &m_raw, mode);
    record.exchangeUChar(QStringLiteral("m_state"), &m_state, mode);
    record.exchangeInt(QStringLiteral("pos"), &pos, mode);
}
