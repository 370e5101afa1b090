/*
 * Builds the arrow mark of a straight edge and paints it at the edge's middle; one mark from
 * edgeMark can be passed to paintEdgeMark for edge after edge.
 */
#include "figures/polygons/kwedgemarks.h"

#include "figures/framework/kwcontrolpointarray.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/pen/kwpen.h"

#include <QtGui/QPainter>

KwArrowMark1 edgeMark(const KwPen &pen)
{
    KwArrowMark1 mark;
    mark.setPen(pen);
    mark.setSolidColour(pen.pen().color(), 255);
    return mark;
}

void paintEdgeMark(QPainter *painter, KwArrowMark1 &mark, QPointF from, QPointF to,
                   const KwEdgeStyle &style, double sizeFactor)
{
    if (style.arrowStyle == 0)
        return;
    // The points are copies, so the caller's stay in order; the middle is the same either way and
    // just the tail changes.
    if (style.reverse)
        std::swap(from, to);
    const QPointF middle = from + 0.5 * (to - from);
    mark.draw(painter, KwVector(middle), KwVector(from), style.arrowStyle,
              int(style.arrowSize * sizeFactor), true);
}

KwVector mappedVertex(const KwControlPointArray &points, int i)
{
    return points.mappedPoint(i);
}
