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

// Every how many minor grid lines a major one stands (and the minor one is left out);
// 0 when the major step is no positive number, so that no major line takes a minor's place.
inline int minorsPerMajor(double minor, double major)
{
    if (!(major > 0) || !std::isfinite(major))
        return 0;
    return std::max(1, int(std::lround(std::min(major / minor, 1e9))));
}

// Whether v lies on a multiple of step, allowing for the rounding of k x minor step.
inline bool onMultipleOf(double v, double step)
{
    const double rest = std::fabs(std::fmod(v, step));
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(v));
    return rest <= tolerance || step - rest <= tolerance;
}

} // namespace KwAxisTicks
