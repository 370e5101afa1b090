#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>

// The pointer as the graph's hit tests and drags receive it: the event's global
// position, its position in the widget (divided by the view scale, truncated toward
// zero) and the graph point under it. A hit test may replace world by the point it
// snapped to, and sets grab where its kind's drag keeps the pointer's offset from the
// overlay (a table's box from its drawn anchor). The press of a drag carries grab and
// end, the end of a ruler or arc length the press took (0 the first, 1 the second, -1
// none); the view keeps both between the press and the moves.
struct KwMousePoint
{
    QPoint globalPos;
    QPoint pos;
    KwVector world;
    QPointF grab;
    int end = -1;
};
