/*
 * Plain vector geometry that keeps no state: each function works out a point from the points
 * passed in. Differences of up to 1e-8 in both x and y count as no direction.
 */
#include "figures/lines/kwlinerules.h"

#include <cmath>

namespace KwLineRules {

KwVector footOnLine(const KwVector &a, const KwVector &b, const KwVector &p)
{
    KwVector dir = b - a;
    // Two coinciding points give the line no direction; the moves take (0.1, 0) then.
    if (std::fabs(dir.x) <= 1e-8 && std::fabs(dir.y) <= 1e-8)
        dir = KwVector(0.1, 0.0);
    const KwVector ap = p - a;
    // With a = (0, 0), b = (10, 0) and p = (3, 4), t is 30 / 100 = 0.3 and the foot is (3, 0).
    const double t = (ap.x * dir.x + ap.y * dir.y) / (dir.x * dir.x + dir.y * dir.y);
    return a + dir * t;
}

KwVector keepFarPoint(const KwVector &p0, const KwVector &p1, const KwVector &oldFar, double r)
{
    KwVector dir = p1 - p0;
    if (std::fabs(dir.x) <= 1e-8 && std::fabs(dir.y) <= 1e-8)
        dir.x = 0.1;
    dir.setLength(r);
    const KwVector plus = p0 + dir;
    const KwVector minus = p0 - dir;
    // On a tie the point in the direction of p1 wins.
    return (plus - oldFar).length() <= (minus - oldFar).length() ? plus : minus;
}

namespace {
double directionAngle(const KwVector &v)
{
    // 1000 lies outside the range of atan2, so a zero vector matches only another zero vector.
    if (std::fabs(v.x) <= 1e-8 && std::fabs(v.y) <= 1e-8)
        return 1000.0;
    return std::atan2(-v.y, v.x);
}
} // namespace

KwVector turnFarPoint(const KwVector &p0, const KwVector &p1Before, const KwVector &far,
                      double theta)
{
    const double a1 = directionAngle(p1Before - p0);
    const double a2 = directionAngle(far - p0);
    const double r = (far - p0).length();
    if (std::fabs(a2 - a1) <= 1e-8)
        return p0 + KwVector(std::cos(theta), -std::sin(theta)) * r;
    return p0 + KwVector(std::cos(M_PI - theta), std::sin(M_PI - theta)) * r;
}

} // namespace KwLineRules
