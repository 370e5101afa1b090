#pragma once

#include "foundation/number/kwemptyvalue.h"
#include "graph/expression/kwexec.h"

#include <cmath>

// Function values and number texts from the whole number below the empty marker up are
// the empty marker (emptyValue) or the absent one (kwAbsentValue): no place, never a
// number to measure with. NaN and infinities count the same.
inline bool isOverlayUndefined(double v)
{
    return !std::isfinite(v) || std::fabs(v) >= std::floor(emptyValue);
}

// A function's value (or a number read from a text) is missing only as the empty or the
// absent marker or when not finite; anything else, however large, is a value to measure
// with (e^x at 28 is 1.4e12).
inline bool isNoValue(double y)
{
    return !std::isfinite(y) || y == emptyValue || y == kwAbsentValue;
}

// A screen coordinate as a whole pixel, held within what an int carries.
inline int overlayPixel(double v)
{
    return int(v < -1e9 ? -1e9 : (v > 1e9 ? 1e9 : v));
}
