#pragma once

#include "foundation/number/kwemptyvalue.h"

#include <cmath>

// Function values and number texts from the whole number below the empty marker up are
// the empty marker (emptyValue) or the absent one (kwAbsentValue): no place, never a
// number to measure with. NaN and infinities count the same.
inline bool isOverlayUndefined(double v)
{
    return !std::isfinite(v) || std::fabs(v) >= std::floor(emptyValue);
}

// A screen coordinate as a whole pixel, held within what an int carries.
inline int overlayPixel(double v)
{
    return int(v < -1e9 ? -1e9 : (v > 1e9 ? 1e9 : v));
}
