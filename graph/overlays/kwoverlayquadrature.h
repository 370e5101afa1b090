#pragma once

#include <functional>
#include <vector>

// The numbers an overlay shows, computed from its function rather than from the pixels
// it is drawn with: adaptive Gauss-Kronrod quadrature, the pieces between roots, the
// extremes of an interval and the length of a curve. The callers pass functions that
// already give 0 (or what they choose) where the graph's function is undefined; a
// value that is not finite counts as 0 here. Intervals may run backwards.
namespace KwOverlayQuadrature {

using Function = std::function<double(double)>;

// The integral of f from a to b, to about 1e-11 relative, taken between the places
// where f jumps.
double integral(const Function &f, double a, double b);
// The same for an f known to be continuous from a to b, with no search for jumps.
double continuousIntegral(const Function &f, double a, double b);
// The integral of |f| from a to b (sign of b - a kept), split where f changes sign.
double absoluteIntegral(const Function &f, double a, double b);
// Where f jumps between lo and hi (gint x at its whole numbers), each to the last bit.
std::vector<double> jumps(const Function &f, double lo, double hi);
// Where f changes sign between a and b, in order, each to the last bit bisection finds.
std::vector<double> signChanges(const Function &f, double a, double b);
// The least (or greatest) value of f on [a, b], ends included.
double extremeValue(const Function &f, double a, double b, bool greatest);
// The length of the curve y = f(x) from a to b; the caller splits at undefined places.
double curveLength(const Function &f, double a, double b);
// What the places between a and b where f grows without bound or has no value do to
// its integral. Here f gives NaN where it has no value. A place counts when |f| grows
// toward it over the last decades of distance (down to a millionth of the interval):
// like 1/|x - c| or faster the integral has no value (tan x at pi/2, which the evaluator
// leaves out within 1e-8 of the pole); slower it has one, and a small stretch beside
// it where f has no value (x^(-0.9) below 1e-10) is filled by the power law it follows.
struct Singularities
{
    bool divergent = false;
    // The integral over those stretches, taken from the lower to the upper end, and
    // the integral of |f| over them.
    double missing = 0;
    double missingAbsolute = 0;
    // The places toward which |f| grows without bound, however slowly (1/sqrt(x) at 0),
    // one for each side looked at, with the integral over the stretch without values on
    // that side (taken with x increasing).
    struct Growth
    {
        double at;
        int side; // -1 below at, +1 above
        double missing;
    };
    std::vector<Growth> growing;
};
Singularities singularities(const Function &f, double a, double b);
// The slope of f at x by a central difference of about 1e-5 of |x|.
double slope(const Function &f, double x);
// The slope of f at x from the left: backward differences extrapolated to a step of
// 0 (Richardson), good to ten digits or more where f is smooth on the left of x; the
// step shrinks until it stays clear of a pole or jump beside x, and on while that makes
// the slope surer. error, when given, receives a bound on how far the slope may be off
// (from how far the extrapolations disagree and from the rounding of the values). NaN
// where f is undefined at x (its marker or not finite) or on every step to its left.
double leftSlope(const Function &f, double x, double *error = nullptr);

} // namespace KwOverlayQuadrature
