#pragma once

#include "figures/framework/kwedgestyle.h"

#include "foundation/marks/kwarrowmark1.h"

#include <QtCore/QPointF>

class KwControlPointArray;
class KwPen;
class QPainter;

// The mark of the straight-edged families: drawn in the pen, filled in its opaque colour.
KwArrowMark1 edgeMark(const KwPen &pen);
// The edge's mark at the middle of from-to, pointing away from from (from and to swap
// when the edge is reversed); size is the stored size times sizeFactor.
void paintEdgeMark(QPainter *painter, KwArrowMark1 &mark, QPointF from, QPointF to,
                   const KwEdgeStyle &style, double sizeFactor = 1.0);
// Control point i mapped through the group rectangle.
KwVector mappedVertex(const KwControlPointArray &points, int i);
