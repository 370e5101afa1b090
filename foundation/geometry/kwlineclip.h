#pragma once

#include <QtCore/QLineF>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

// The part inside rect of the infinite line through point with the given direction.
// Returns false, leaving segment alone, when the line misses the rectangle or the
// direction is null; a line touching one corner gives a segment of length 0.
bool clipLineToRect(const QPointF &point, const QPointF &direction, const QRectF &rect,
                    QLineF &segment);
