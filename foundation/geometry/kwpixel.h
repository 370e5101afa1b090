#pragma once

#include <algorithm>
#include <cmath>

// A screen coordinate as a whole pixel, for coordinates that come from a user's ranges or
// a file's numbers: what is not finite counts as 0 and the rest is kept far inside int,
// where adding sizes to it cannot overflow.
inline int wholePixel(double v)
{
    constexpr double limit = 1e8;
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, -limit, limit));
}

// The same, rounded to the nearest pixel (halves upwards, as qRound rounds).
inline int roundedPixel(double v)
{
    constexpr double limit = 1e8;
    if (!std::isfinite(v))
        return 0;
    return int(std::floor(std::clamp(v, -limit, limit) + 0.5));
}
