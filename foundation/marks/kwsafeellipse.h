#pragma once

class QPainter;
class QPointF;

// Ellipses guarded against coordinates that make painters misbehave: nothing is drawn
// unless the position lies within 0..1000000 and each size or radius within 1..1000000.
void safeDrawEllipse(QPainter *painter, int x, int y, int width, int height);
void safeDrawEllipseAt(QPainter *painter, const QPointF &centre, int rx, int ry);
