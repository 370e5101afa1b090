/*
 * Computes the tails and density of the standard normal distribution together; the three short
 * functions each pick one value. The tail beyond |x| is approximated first, and the sign of x then
 * decides which side it belongs to.
 */
#include "stats/numerics/kwnormaldistribution.h"

#include <cmath>

KwNormalValues normalDistribution(double x)
{
    KwNormalValues r;
    const double a = std::fabs(x);
    double tail = 0.0;
    if (a <= 12.7) {
        const double y = x * x / 2.0;
        r.setDensity(0.398942280385 * std::exp(-y));
        // Farther out the tail is the density over a continued fraction; nearer the centre it is
        // 0.5 minus a multiple of a, so x = 0 gives exactly 0.5.
        if (a > 1.28) {
            tail = r.density()
                    / (a - 3.8052e-8 + 1.00000615302
                       / (a + 0.000398064794 + 1.98615381364
                          / (a - 0.151679116635 + 5.29330324926
                             / (a + 4.8385912808 - 15.1508972451
                                / (a + 0.742380924027 + 30.789933034 / (a + 3.99019417011))))));
        } else {
            tail = 0.5
                    - a * (0.398942280444 - 0.399903438504 * y
                           / (y + 5.75885480458 - 29.8213557808
                              / (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
        }
    }
    // A NaN argument gives NaN tails (no branch above matches it but the fraction).
    if (x != x)
        tail = x;
    // For x = -1.96 the tail is about 0.025, so upper becomes 0.975 and lower 0.025.
    r.setUpper(x >= 0.0 || x != x ? tail : 1.0 - tail);
    r.setLower(1.0 - r.upper());
    return r;
}

double normalLowerTail(double x)
{
    return normalDistribution(x).lower();
}

double normalUpperTail(double x)
{
    return normalDistribution(x).upper();
}

double normalDensity(double x)
{
    return normalDistribution(x).density();
}
