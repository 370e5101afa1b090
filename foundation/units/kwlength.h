#pragma once

#include <QtCore/QString>

// A length kept in hundredths of a millimetre, with the unit of its text form:
// 1 mm, 2 cm, 3 points, 4 inches. defaultUnit is assumed for a text without unit letters.
class KwLength
{
public:
    enum Unit { Millimetres = 1, Centimetres = 2, Points = 3, Inches = 4 };

    KwLength() = default;
    explicit KwLength(int unit) : m_unit(unit), m_defaultUnit(unit) {}

    int unit() const { return m_unit; }
    void setUnit(int unit) { m_unit = unit; }
    int defaultUnit() const { return m_defaultUnit; }
    void setDefaultUnit(int unit) { m_defaultUnit = unit; }

    // "12mm", "1.5cm", "72pt", "2\"", "1in", or a bare number in defaultUnit. An
    // unreadable number gives emptyValue times the unit's factor.
    void setText(const QString &text);
    // setText, then the unit returns to defaultUnit; the value in hundredths of a mm.
    double fromText(const QString &text);

    double value() const { return m_value; }
    double points() const;
    double valueInUnit() const;
    QString unitSuffix() const;

    // decimals -1: 2 for mm and points, 3 for cm and inches.
    QString toText(int decimals = -1, bool withSuffix = true) const;
    QString setValue(double hundredthsOfMm, int decimals = -1, bool withSuffix = true);
    // x in the current unit, in hundredths of a millimetre.
    double toHundredths(double x) const;

    // Hundredths of a millimetre per unit; 0 outside 1-4.
    static double unitFactor(int unit);
    static QString unitSuffix(int unit);

private:
    double m_value = 0.0;
    int m_unit = Millimetres;
    int m_defaultUnit = Millimetres;
};
