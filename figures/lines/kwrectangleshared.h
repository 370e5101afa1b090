#pragma once

#include "figures/gad/gadcandidate.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

class GADRectangle;
class KwEditDataRect;
class KwFigure;
class KwPen;
class QBrush;
class QPainter;
class QWidget;

// What the rectangle and the angled rectangle share: drawing with grid and edge marks,
// the measurement variables, the edge candidates and the properties dialog. The two
// differ only in where their four corners come from.
namespace KwRectangleShared {

// No pen, the brush, the corners' polygon with the odd-even rule.
void fill(QPainter *painter, const QBrush &brush, const QPointF corners[4]);
// The outline, the grid lines and the edge marks; scale is the figure's, by which the
// marks' sizes are divided.
void drawFrame(QPainter *painter, const KwPen &pen, const QPointF corners[4],
               const KwEditDataRect &record, double scale);
// "$height", "$width", "$perimeter", "$area" from the mapped corners 0, 1 and 3; the
// unit variables otherwise.
QString variableValue(const KwFigure &figure, const QString &name, const KwVector &c0,
                      const KwVector &c1, const KwVector &c3);
// One line per edge (edge k from corner k - 1 to corner k), numbered 1 to 4; only edge
// k when k is 1 to 4 (the canvas asks for all with -1 or 0).
void appendEdges(KwFigure *figure, const KwVector corners[4], GADCandidateList &candidates,
                 int k);
// The edge style index of the edge within the selection tolerance of p (the last edge
// tested first); -1 when none is.
int edgeIndexNear(const GADRectangle &frame, const KwVector &p);

} // namespace KwRectangleShared
