#pragma once

#include "figures/curves/kweditdatasmoothline.h"
#include "figures/gad/gadbeziercurve.h"

#include <QtGui/QPainterPath>

class KwFigure;
class KwPen;
class QBrush;
class QPainter;

// What the Bezier and the smooth line hold alike besides their control points: the curve
// (their geometry), its sampled path and the two side lines of a double line.
struct KwCurveShape
{
    GADBezierCurve curve;
    QPainterPath path;
    QPainterPath left;
    QPainterPath right;

    // After the control polygon is set: the samples and side lines at the figure's scale.
    void rebuild(KwFigure &figure, const KwEditDataSmoothLine &record);
    // The curve and side lines by line type, then the arrowheads (not while dragging, not
    // on a closed curve); end is the display position of the curve's last point.
    void paint(QPainter *painter, const KwPen &pen, const QBrush &brush, int drawMode,
               const KwEditDataSmoothLine &record, double scale, const QPointF &start,
               const QPointF &end) const;
};

// The curves' move of one control point: the ordinary move with the curve marked stale.
void moveCurvePoint(KwFigure *figure, int index, const GADAttractedPoint &point,
                    const KwVector &target, bool attach, bool fromUpdate);
