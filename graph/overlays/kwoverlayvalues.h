#pragma once

#include <cmath>

// Function values and number texts at or beyond this are the empty marker
// (1000000000001.2) or the absent one (1000000000001.5): no place, never a number to
// measure with. NaN and infinities count the same.
inline bool isOverlayUndefined(double v)
{
    return !std::isfinite(v) || std::fabs(v) >= 1000000000001.0;
}

// A screen coordinate as a whole pixel, held within what an int carries.
inline int overlayPixel(double v)
{
    return int(v < -1e9 ? -1e9 : (v > 1e9 ? 1e9 : v));
}
