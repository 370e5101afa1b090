/*
 * Turns a curve's control polygon into painter paths and draws them with side lines and
 * arrowheads. rebuild fills the paths and paint only reads them, so a new polygon or width shows
 * after the next rebuild, while arrow settings are read from the record at each painting.
 */
#include "figures/curves/kwcurveshared.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/kwfigure.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/pen/kwpen.h"

#include <QtGui/QPainter>

void KwCurveShape::rebuild(KwFigure &figure, const KwEditDataSmoothLine &record)
{
    curve.rebuildSamples(path, figure.controlPoints().scale());
    // For a single line the side paths keep their old contents, which paint then leaves undrawn.
    if (record.numLines() > 0)
        curve.buildPaths(left, right, record.width());
}

void KwCurveShape::paint(QPainter *painter, const KwPen &pen, const QBrush &brush, int drawMode,
                         const KwEditDataSmoothLine &record, double scale, const QPointF &start,
                         const QPointF &end) const
{
    // Type 1 fills the area of the centre path but does not stroke it; types 0 and 2 do both.
    painter->setPen(record.numLines() == 1 ? QPen(Qt::NoPen) : pen.pen());
    painter->setBrush(brush);
    if (record.numLines() >= 0 && record.numLines() <= 2)
        painter->drawPath(path);
    painter->setPen(pen.pen());
    painter->setBrush(Qt::NoBrush);
    if (record.numLines() == 1 || record.numLines() == 2) {
        painter->drawPath(left);
        painter->drawPath(right);
    }
    if (drawMode != 0 || record.closed())
        return;
    KwArrowMark1 mark;
    mark.setPen(pen);
    mark.setSolidColour(pen.pen().color(), 255);
    auto arrow = [&](const QPointF &at, KwVector direction, int style, int size) {
        // A zero direction, as when points coincide, cannot be scaled to a length.
        if (style == 0 || direction.length() == 0.0)
            return;
        direction.setLength(10.0);
        const KwVector tip(at);
        mark.draw(painter, tip, tip - direction, style, size, false);
    };
    arrow(start, curve.startDirection(), record.startArrow(), record.startSize());
    arrow(end, curve.endDirection(), record.stopArrow(), record.stopSize());
    if (record.midArrow() != 0) {
        KwVector direction;
        const KwVector mid = curve.pointAtFraction(record.midPos(), scale, &direction);
        arrow(mid.toQPointF(), direction, record.midArrow(), record.midSize());
    }
}

void moveCurvePoint(KwFigure *figure, int index, const GADAttractedPoint &point,
                    const KwVector &target, bool attach, bool fromUpdate)
{
    // Set before the move, because KwFigBezier::UpdateGeometryInfo returns at once while the flag
    // is clear.
    figure->setNeedUpdate(true);
    KwFamily::moveControlPoint(figure, index, point, target, attach, fromUpdate);
}
