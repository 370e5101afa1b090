#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>

#include <cmath>
#include <limits>

// The pointer as the graph's hit tests and drags receive it: the event's global
// position, its position in the widget (divided by the view scale, truncated toward
// zero) and the graph point under it. A hit test may replace world by the point it
// snapped to. The press of a drag carries what the view kept of the hit: grab, the
// pointer's offset from a table's drawn anchor, and end, the end of a ruler or arc
// length the press took (0 the first, 1 the second, -1 none). at is pos before it was
// truncated, and reach how far from the drawn ink of a curve, in the units of pos, the
// pointer still picks it: the graph's pick distance of about three screen pixels, divided
// by the zoom the graph is shown at.
struct KwMousePoint
{
    // Pixels across the ink within which a press picks a curve, as the graph's other
    // picks (a crossing, a marked point, a tangent's line) are within sqrt(10).
    static constexpr double defaultReach = 3.1622776601683795;

    QPoint globalPos;
    QPoint pos;
    KwVector world;
    QPointF grab;
    int end = -1;
    QPointF at{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    double reach = defaultReach;

    // The pointer as exactly as it was given: at where it was set, else pos.
    QPointF exact() const { return std::isfinite(at.x()) && std::isfinite(at.y()) ? at : QPointF(pos); }
};
