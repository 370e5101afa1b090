#pragma once

#include "foundation/number/kwemptyvalue.h"
#include "graph/expression/kwexec.h"

#include <algorithm>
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

// The digits an overlay's sums hold (integrals, curve lengths): some 13 in all, so e^x
// from 0 to 28 shows 1446257064290, not 1446257064290.4731 for .4752. heldDecimals is
// the places (decimals -1 meaning 6) that leaves a value, heldValue the value rounded to
// its held digits where even its units lie beyond them (e^x from 0 to 40 is
// 235385266837020000, not ...019424 for ...019984).
constexpr int overlayHeldDigits = 13;

inline int wholeDigits(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude >= 1.0 && std::isfinite(magnitude) ? int(std::floor(std::log10(magnitude))) + 1 : 0;
}

inline int heldDecimals(double value, int decimals)
{
    if (decimals == -1)
        decimals = 6;
    const int whole = wholeDigits(value);
    return whole == 0 ? decimals : std::min(decimals, std::max(0, overlayHeldDigits - whole));
}

inline double heldValue(double value)
{
    const int beyond = wholeDigits(value) - overlayHeldDigits;
    if (beyond <= 0)
        return value;
    const double unit = std::pow(10.0, beyond);
    return std::round(value / unit) * unit;
}
