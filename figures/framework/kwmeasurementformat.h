#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QString>

// How the families write their measurement variables, in the user's length unit
// ("Measurement/Length", default 2 cm) and the system locale's separators. Built once
// per evaluation; the settings and the locale are read by the constructor.
class KwMeasurementFormat
{
public:
    KwMeasurementFormat();

    int unit() const { return m_unit; }
    // Page units (hundredths of a millimetre) to the unit: 0.001 for centimetres.
    double factor() const { return m_factor; }

    // "(12.34,6.7)": both coordinates in the unit to 2 decimals; the separator is the
    // locale's list separator (";" where the decimal point is a comma). Each of the
    // three texts is "Undefined" for the empty marker, never the marker's digits.
    QString pointText(const KwVector &p) const;
    // A length in page units as number text in the unit, without the suffix.
    QString lengthText(double pageUnits, int decimals = -1) const;
    // Radians to degrees with the degree sign; 2 decimals unless told (-1: 6).
    static QString angleText(double radians, int decimals = 2);

private:
    int m_unit;
    double m_factor;
    QString m_pointFormat;
};
