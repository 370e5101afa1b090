/*
 * Splits an interval text into two bounds and moves on by the distance between them.
 */
#include "foundation/series/kwrangeseries.h"

#include "foundation/number/kwnumberconversion.h"

void KwRangeSeries::setStart(const QString &text)
{
    const QString trimmed = text.trimmed();
    const int separator = intervalDash(trimmed);
    if (separator < 0) {
        m_low = trimmed;
        m_high.clear();
    } else {
        m_low = trimmed.left(separator);
        m_high = trimmed.mid(separator + 1);
    }
    m_width = textToNumber(m_high, true) - textToNumber(m_low, true);
}

QString KwRangeSeries::next()
{
    // The old upper bound is carried over as text and keeps its written form; only the new upper
    // bound is formatted from a number.
    m_low = m_high;
    m_high = numberToText(m_width + textToNumber(m_low, true));
    return m_low + QLatin1Char('-') + m_high;
}
