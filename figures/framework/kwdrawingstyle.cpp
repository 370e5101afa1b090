/*
 * Holds the shared drawing style, constructed on the first call.
 */
#include "figures/framework/kwdrawingstyle.h"

KwDrawingStyle &currentDrawingStyle()
{
    static KwDrawingStyle style;
    return style;
}
