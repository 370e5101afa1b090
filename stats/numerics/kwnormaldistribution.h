#pragma once

// The standard normal distribution at x: P(Z <= x), P(Z > x) and the density, by Hill's
// algorithm AS 66; beyond 12.7 standard deviations the tails are exactly 0 and 1 and
// the density 0.
class KwNormalValues
{
public:
    double lower() const { return m_lower; }
    void setLower(double value) { m_lower = value; }
    double upper() const { return m_upper; }
    void setUpper(double value) { m_upper = value; }
    double density() const { return m_density; }
    void setDensity(double value) { m_density = value; }

private:
    double m_lower = 0.0;
    double m_upper = 0.0;
    double m_density = 0.0;
};

KwNormalValues normalDistribution(double x);
double normalLowerTail(double x);
double normalUpperTail(double x);
double normalDensity(double x);
