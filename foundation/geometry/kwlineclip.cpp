/*
 * Cuts an endless line to the part inside a rectangle by narrowing one parameter range axis by
 * axis. On failure segment is left untouched.
 */
#include "foundation/geometry/kwlineclip.h"

#include <cmath>
#include <limits>

bool clipLineToRect(const QPointF &point, const QPointF &direction, const QRectF &rect,
                    QLineF &segment)
{
    // Parametric clip (Liang-Barsky) of point + t * direction over all t.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    const double origin[2] = {point.x(), point.y()};
    const double step[2] = {direction.x(), direction.y()};
    const double minimum[2] = {rect.left(), rect.top()};
    const double maximum[2] = {rect.right(), rect.bottom()};
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to this axis's edges never crosses them, so it is either outside or
        // unrestricted here.
        if (std::abs(step[axis]) < 1e-12) {
            if (origin[axis] < minimum[axis] || origin[axis] > maximum[axis])
                return false;
            continue;
        }
        double t1 = (minimum[axis] - origin[axis]) / step[axis];
        double t2 = (maximum[axis] - origin[axis]) / step[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        low = std::max(low, t1);
        high = std::min(high, t2);
    }
    // A zero direction leaves the range infinite and fails even for a point inside. Touching just
    // a corner gives low == high, a zero-length segment.
    if (std::isinf(low) || std::isinf(high) || low > high)
        return false;
    segment = QLineF(point + low * direction, point + high * direction);
    return true;
}
