/*
 * Passes an ellipse on to the painter only when its position and size are within fixed bounds, and
 * otherwise silently draws nothing.
 */
#include "foundation/marks/kwsafeellipse.h"

#include <QtCore/QPointF>
#include <QtGui/QPainter>

#include <cmath>

namespace {
constexpr int limit = 1000000;

// Both ends are included; callers pass low = 1 for sizes, so a radius truncated to 0 is refused.
bool inRange(double value, double low)
{
    return value >= low && value <= limit;
}
}

void safeDrawEllipse(QPainter *painter, int x, int y, int width, int height)
{
    if (!painter || !inRange(x, 0) || !inRange(y, 0) || !inRange(width, 1) || !inRange(height, 1))
        return;
    painter->drawEllipse(x, y, width, height);
}

void safeDrawEllipseAt(QPainter *painter, const QPointF &centre, int rx, int ry)
{
    // inRange is false for NaN, so a NaN centre draws nothing.
    if (!painter || !inRange(centre.x(), 0) || !inRange(centre.y(), 0) || !inRange(rx, 1)
        || !inRange(ry, 1))
        return;
    painter->drawEllipse(centre, double(rx), double(ry));
}
