#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Tick arithmetic shared by the flat and the 3-D drawing of an axis.
namespace KwAxisTicks {

// No loop over ticks, notations or grid lines runs more than twice this many rounds, and
// no axis draws more ticks than this, however small its step or wide its range.
constexpr int tickLimit = 200;

// Truncation into the int range for tick indexes.
inline int tickIndex(double value)
{
    constexpr double limit = std::numeric_limits<int>::max() / 2;
    if (std::isnan(value))
        return 0;
    return int(std::max(-limit, std::min(limit, value)));
}

// Whether v lies on a multiple of step, allowing for the rounding of k x minor step: a
// tolerance relative to both, so that neither a step of 1e-10 nor a value of 1e12 makes
// every value a multiple.
inline bool onMultipleOf(double v, double step)
{
    const double rest = std::fabs(std::fmod(v, step));
    const double tolerance = std::max(1e-12 * std::fabs(v), 1e-9 * step);
    return rest <= tolerance || step - rest <= tolerance;
}

// Whether a major grid line or tick of step major stands at the minor value v, so that the
// minor one is left out there; never when the major step is no positive number. A major
// step that is no whole number of minor steps (0.5 and 0.2) still leaves every other
// minor value its line.
inline bool majorStandsAt(double v, double major)
{
    return major > 0 && std::isfinite(major) && onMultipleOf(v, major);
}

} // namespace KwAxisTicks
