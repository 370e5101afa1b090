#include "stats/data/kwcelldata.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

namespace {

// A "-" after the first character separates the bounds of an interval.
int intervalDash(const QString &text)
{
    return text.indexOf(QLatin1Char('-'), 1);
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
        m_raw = numberToText(m_value, 8);
    } else {
        m_raw = numberToText(m_value, 8) + QLatin1Char('-') + numberToText(m_upper, 8);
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
