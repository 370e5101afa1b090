#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>

// The pointer as the graph's hit tests and drags receive it: the event's global
// position, its position in the widget (divided by the view scale, truncated toward
// zero) and the graph point under it. A hit test may replace world by the point it
// snapped to. The press of a drag carries what the view kept of the hit: grab, the
// pointer's offset from a table's drawn anchor, and end, the end of a ruler or arc
// length the press took (0 the first, 1 the second, -1 none).
struct KwMousePoint
{
    QPoint globalPos;
    QPoint pos;
    KwVector world;
    QPointF grab;
    int end = -1;
};
