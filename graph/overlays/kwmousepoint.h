#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPoint>

// The pointer as the graph's hit tests and drags receive it: the event's global
// position, its position in the widget (divided by the view scale, truncated toward
// zero) and the graph point under it. A hit test may replace world by the point it
// snapped to.
struct KwMousePoint
{
    QPoint globalPos;
    QPoint pos;
    KwVector world;
};
