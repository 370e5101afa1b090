#pragma once

// The standard normal distribution at x: P(Z <= x), P(Z > x) and the density, by Hill's
// algorithm AS 66; beyond 12.7 standard deviations the tails are exactly 0 and 1 and
// the density 0.
struct KwNormalValues
{
    double lower = 0.0;
    double upper = 0.0;
    double density = 0.0;
};

KwNormalValues normalDistribution(double x);
double normalLowerTail(double x);
double normalUpperTail(double x);
double normalDensity(double x);
