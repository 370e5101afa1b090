#include "stats/data/kwcelldata.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QLocale>

#include <cmath>

namespace {

// A "-" after the first character separates the bounds of an interval.
int intervalDash(const QString &text)
{
    return text.indexOf(QLatin1Char('-'), 1);
}

// numberToText(v, 8) without the locale's general formatting for the common case: a
// value within 0.4e-8 of a number of at most 8 decimals (and below 1e6, where doubles
// resolve that distance) rounds to that number at 8 decimals, so its digits are written
// directly. Every other value takes numberToText.
QString cellNumberText(double v)
{
    if (!(std::fabs(v) < 1e6))
        return numberToText(v, 8);
    static const QChar point = QLocale().decimalPoint();
    qint64 scale = 1;
    for (int d = 0; d <= 8; ++d, scale *= 10) {
        const double scaled = v * double(scale);
        const qint64 k = std::llround(scaled);
        if (!(std::fabs(v - double(k) / double(scale)) < 0.4e-8))
            continue;
        if (k == 0)
            return QStringLiteral("0");
        char digits[32];
        int n = 0;
        qint64 a = k < 0 ? -k : k;
        for (int i = 0; i < d || a > 0; ++i) {
            digits[n++] = char('0' + a % 10);
            a /= 10;
            if (i + 1 == d)
                digits[n++] = '.';
        }
        if (digits[n - 1] == '.')
            digits[n++] = '0';
        QString text;
        text.reserve(n + 1);
        if (k < 0)
            text += QLatin1Char('-');
        for (int i = n - 1; i >= 0; --i)
            text += digits[i] == '.' ? point : QChar(QLatin1Char(digits[i]));
        return text;
    }
    return numberToText(v, 8);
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
