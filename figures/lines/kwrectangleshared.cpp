/*
 * Draws and measures a four-cornered frame for the rectangle figures, and finds its edges. Callers
 * pass the corners in order round the frame; corner 0 joins corners 1 and 3, and the width, the
 * height and the grid all rest on that. No state is kept between calls, but the drawing functions
 * leave their pen and brush set on the painter.
 */
#include "figures/lines/kwrectangleshared.h"

#include "figures/family/kwvariableframe.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"
#include "figures/lines/kweditdatarect.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/pen/kwpen.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <algorithm>

namespace KwRectangleShared {

namespace {
// Caps rows and columns separately, so a grid draws at most 1999 lines in each direction.
constexpr int maxGridLines = 2000;
}

void fill(QPainter *painter, const QBrush &brush, const QPointF corners[4])
{
    // Without a pen the fill adds no outline; drawFrame draws that separately.
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(corners, 4, Qt::OddEvenFill);
}

void drawFrame(QPainter *painter, const KwPen &pen, const QPointF corners[4],
               const KwEditDataRect &record, double scale)
{
    painter->setPen(pen.pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(corners, 4);

    const QPointF &p0 = corners[0];
    const QPointF &p1 = corners[1];
    const QPointF &p2 = corners[2];
    const QPointF &p3 = corners[3];
    if (record.showGrid()) {
        // A damaged record may ask for billions of lines; beyond this many the grid is a
        // solid area anyway.
        const int rows = std::min(record.rows(), maxGridLines);
        const int columns = std::min(record.columns(), maxGridLines);
        if (rows > 1) {
            // The step is a fraction of the side, so the grid follows a turned frame. With 4 rows
            // on a side of 100 it is 25, and lines fall at 25, 50 and 75; the outline already
            // covers both ends.
            const QPointF s = (p2 - p1) / rows;
            for (int j = 1; j < rows; ++j)
                painter->drawLine(p0 + j * s, p1 + j * s);
        }
        if (columns > 1) {
            const QPointF s = (p1 - p0) / columns;
            for (int j = 1; j < columns; ++j)
                painter->drawLine(p0 + j * s, p3 + j * s);
        }
    }

    KwArrowMark1 mark;
    mark.setPen(pen);
    mark.setSolidColour(pen.color(), 255);
    // Dividing by a scale near zero would make the marks huge, so anything below 0.05 counts as 1.
    // An arrow size of 10 at scale 2 gives 10 * 50 / 2 = 250.
    const double s = scale < 0.05 ? 1.0 : scale;
    // Opposite sides run the same way, so their marks point alike.
    static const int pairs[4][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}};
    for (int j = 0; j < 4; ++j) {
        const KwEdgeStyle &edge = record.edgeStyle(j);
        QPointF from = corners[pairs[j][0]];
        QPointF to = corners[pairs[j][1]];
        if (edge.reverse)
            std::swap(from, to);
        // The mark sits at the middle of the edge and takes its direction from the start point, so
        // swapping the ends turns it round without moving it.
        const QPointF middle = from + 0.5 * (to - from);
        mark.draw(painter, KwVector(middle.x(), middle.y()), KwVector(from.x(), from.y()),
                  edge.arrowStyle, int(edge.arrowSize * 50 / s), true);
    }
}

QString variableValue(const KwFigure &figure, const QString &name, const KwVector &c0,
                      const KwVector &c1, const KwVector &c3)
{
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(figure);
    const double height = (c3 - c0).length();
    const double width = (c1 - c0).length();
    if (n == QLatin1String("$height"))
        return frame.lengthText(height);
    if (n == QLatin1String("$width"))
        return frame.lengthText(width);
    if (n == QLatin1String("$perimeter"))
        return frame.lengthText(2.0 * width + 2.0 * height);
    if (n == QLatin1String("$area"))
        return frame.areaText(width * height);
    return KwVariableFrame::otherText(n);
}

void appendEdges(KwFigure *figure, const KwVector corners[4], GADCandidateList &candidates,
                 int k)
{
    for (int edge = 1; edge <= 4; ++edge) {
        if (k >= 1 && k <= 4 && k != edge)
            continue;
        // The remainder closes the frame: edge 4 runs from corner 3 back to corner 0.
        auto *line = new GADLine(corners[edge - 1], corners[edge % 4]);
        line->update();
        GADCandidate candidate;
        // The candidate takes ownership of the line here, and is then moved into the list because
        // it holds a unique_ptr.
        candidate.setShape(std::unique_ptr<GADBase>(line));
        candidate.setShapeNumber(edge);
        candidate.setFigure1(figure);
        candidate.setId1(int(figure->uniqueId()));
        candidates.append(std::move(candidate));
    }
}

int edgeIndexNear(const GADRectangle &frame, const KwVector &p)
{
    const double tolerance = GADSettings::selectTolerance();
    // Near a corner two edges can match and the higher number wins: at corner 0, edges 1 and 4
    // both pass and the result is 3, the style index of edge 4.
    for (int k = 4; k >= 1; --k) {
        if (frame.edge(k).isNear(p, tolerance))
            return k - 1;
    }
    return -1;
}

} // namespace KwRectangleShared
