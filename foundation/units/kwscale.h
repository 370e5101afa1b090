#pragma once

#include <QtCore/QString>

// A drawing scale: the ratio text as entered ("1:100"), the real length per drawn length,
// and the unit in which scaled lengths are shown (1 mm, 2 cm, 3 pt, 4 inch, 5 none,
// 6 m, 7 km, 8 feet, 9 yd, 10 mi).
class KwScale
{
public:
    explicit KwScale(const QString &text = QString(), double factor = 1.0, int unit = 2);

    QString text() const { return m_text; }
    double factor() const { return m_factor; }
    int unit() const { return m_unit; }
    void setUnit(int unit) { m_unit = unit; }

    // "a:b" or "a/b" with both sides non-zero sets factor b / a and the text; any other
    // text leaves the scale as it was.
    void setText(const QString &text);

    // drawnLength in hundredths of a millimetre; decimals -1 means 2.
    QString lengthText(double drawnLength, int decimals = -1, bool withSuffix = true) const;
    // Shown units per hundredth of a millimetre.
    double unitFactor() const;
    QString unitSuffix() const;

private:
    QString m_text;
    double m_factor = 1.0;
    int m_unit = 2;
};
