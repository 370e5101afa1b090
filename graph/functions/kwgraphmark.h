#pragma once

#include "foundation/pen/kwpen.h"

#include <QtCore/QPointF>

class QPainter;

// A mark a function hands to its graph while painting: jump and end circles, the dotted
// connector across a located jump and direction arrows. The graph paints its list after
// every function, so the marks lie on top of all curves.
class KwGraphMark
{
public:
    enum Type { OpenEnd = 0, ClosedEnd = 1, Connector = 2, DirectionArrow = 3 };

    KwGraphMark() = default;
    KwGraphMark(int type, const QPointF &first, const QPointF &second, int size, const KwPen &pen)
        : type(type), first(first), second(second), size(size), pen(pen)
    {
    }

    // scale multiplies the mark size (not the positions, which are screen points already).
    void paint(QPainter *painter, double scale) const;

    int type = OpenEnd;
    QPointF first;  // where the mark sits; one end of a connector
    QPointF second; // the other end of a connector; the point an arrow points away from
    int size = 0;   // before scaling
    KwPen pen;
};
