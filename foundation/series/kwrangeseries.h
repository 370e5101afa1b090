#pragma once

#include <QtCore/QString>

// Continues class intervals written low "-" high: "10-20" gives "20-30", "30-40", ...
class KwRangeSeries
{
public:
    // A "-" at the very start is the lower bound's sign, not the separator.
    void setStart(const QString &text);
    QString next();

    QString low() const { return m_low; }
    QString high() const { return m_high; }
    double width() const { return m_width; }

private:
    QString m_low;
    QString m_high;
    double m_width = 0;
};
