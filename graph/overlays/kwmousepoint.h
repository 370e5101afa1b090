#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>

// The pointer as the graph's hit tests and drags receive it: the event's global
// position, its position in the widget (divided by the view scale, truncated toward
// zero) and the graph point under it. A hit test may replace world by the point it
// snapped to, and sets grab where its kind's drag keeps the pointer's offset from the
// overlay (a table's box from its drawn anchor): the press of a drag carries it.
struct KwMousePoint
{
    QPoint globalPos;
    QPoint pos;
    KwVector world;
    QPointF grab;
};
