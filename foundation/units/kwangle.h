#pragma once

#include <QtCore/QString>

// An angle kept in radians, shown in degrees (0), radians (1) or gradians (2).
// The conversion factors stored angle labels and old drawings were made with; kept short
// of full precision on purpose.
inline constexpr double kwDegreesPerRadian = 57.29577951;
inline constexpr double kwGradiansPerRadian = 63.66197724;

// An angle typed in degrees: the number, a degree sign after it allowed ("22.5°"); the
// empty value for a text that holds no number.
double degreesFromText(const QString &text);

class KwAngle
{
public:
    enum Unit { Degrees = 0, Radians = 1, Gradians = 2 };

    KwAngle() = default;
    explicit KwAngle(int unit) : m_unit(unit) {}

    int unit() const { return m_unit; }
    void setUnit(int unit) { m_unit = unit; }
    double radians() const { return m_radians; }
    void setRadians(double radians) { m_radians = radians; }

    // Keeps only digits, '-', ',' and '.', reads the number in this angle's unit.
    void setText(const QString &text);
    // x in this angle's unit.
    void setValue(double x);
    // The angle in its unit.
    double valueInUnit() const;
    QString toText(int decimals = -1) const;
    QString unitSuffix() const;

private:
    double m_radians = 0.0;
    int m_unit = Degrees;
};
