/*
 * Draws one mark of a graph: a connector as a dotted line between its two points, and a circle or
 * direction arrow through KwArrowMark1.
 */
#include "graph/functions/kwgraphmark.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwarrowmark1.h"

#include <QtGui/QPainter>

namespace {
// Arrow-mark styles of the mark types.
constexpr int openCircleStyle = 7;
constexpr int closedCircleStyle = 6;
constexpr int notchedHeadStyle = 3;
}

void KwGraphMark::paint(QPainter *painter, double scale) const
{
    if (!painter)
        return;
    if (type == Connector) {
        // The style is changed on a copy, so the mark's own pen stays as it was.
        QPen dotted = pen.pen();
        dotted.setStyle(Qt::DotLine);
        painter->setPen(dotted);
        painter->drawLine(first, second);
        return;
    }
    KwArrowMark1 mark;
    mark.setPen(pen);
    mark.setSolidColour(pen.color(), pen.color().alpha());
    const KwVector at(first);
    switch (type) {
    case OpenEnd:
        mark.draw(painter, at, KwVector(second), openCircleStyle, int(size * scale), false);
        break;
    case ClosedEnd:
        mark.draw(painter, at, KwVector(second), closedCircleStyle, int(size * scale), false);
        break;
    case DirectionArrow:
        // Twice the size of the circles, before truncation: size 3 at scale 1.5 gives 9 here and 4
        // there.
        mark.draw(painter, at, KwVector(second), notchedHeadStyle, int(2 * size * scale), false);
        break;
    default:
        break;
    }
}
