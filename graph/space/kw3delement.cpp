/*
 * Draws the flat primitives of a 3-D view through a QPainter and gives them their place, depth and
 * hit test. Callers first fill an element, either by projecting space points or by handing over
 * screen points with depths; draw or drawCut then reads that stored state without changing it. Cut
 * drawing goes through two shared helpers, one that trims a single segment and one that fills a
 * clipped outline and trims its edges. sortElementsByDepth puts elements in ascending depth, so
 * the depth factors used in the setters decide which of two overlapping elements comes later.
 */
#include "graph/space/kw3delement.h"

#include "graph/kwgraphlog.h"
#include "graph/space/kwspace3d.h"

#include "equation/engine/kwequationengine.h"
#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The part of the segment a to b inside clip (Liang and Barsky); false when none is.
bool cutSegment(QPointF &a, QPointF &b, const QRectF &clip)
{
    // The segment is a + t * (dx, dy) with t from 0 to 1, and the clip sides narrow that range
    // from either end. For a (0, 0), b (10, 0) and a clip with x from 2 to 6 and y from -1 to 1,
    // the left side gives t0 = 0.2 and the right side t1 = 0.6, so the ends become (2, 0) and (6,
    // 0).
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - clip.left(), clip.right() - a.x(), a.y() - clip.top(), clip.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            // Parallel to this side, so there is no t to solve for: a negative q means the whole
            // segment lies outside, otherwise this side sets no bound.
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Negative p means the segment enters across this side, positive p that it leaves there.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Kept because a is overwritten before b is worked out from the same start.
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

// A closed outline filled with brush and edged with pen, as clip would cut it: the fill
// inside clip, each edge the part of it inside.
void drawPolygonCut(QPainter *painter, const QPolygonF &outline, const QPen &pen, const QBrush &brush,
                    const QRectF &clip)
{
    if (outline.isEmpty())
        return;
    const QRectF bounds = outline.boundingRect();
    if (!clip.intersects(bounds) && !clip.contains(bounds))
        return;
    painter->setPen(pen);
    painter->setBrush(brush);
    if (clip.contains(bounds)) {
        painter->drawPolygon(outline, Qt::OddEvenFill);
        return;
    }
    QPainterPath fill;
    fill.setFillRule(Qt::OddEvenFill);
    fill.addPolygon(outline);
    fill.closeSubpath();
    QPainterPath box;
    box.addRect(clip);
    // fillPath does not stroke: a pen on the intersected path would also trace the clip's own
    // border, so the edges are drawn separately below.
    if (brush.style() != Qt::NoBrush)
        painter->fillPath(fill.intersected(box), brush);
    for (int i = 0; i < outline.size(); ++i) {
        // The modulo joins the last corner back to the first: with 4 corners, i = 3 pairs corner 3
        // with corner 0.
        QPointF a = outline.at(i), b = outline.at((i + 1) % outline.size());
        if (cutSegment(a, b, clip))
            painter->drawLine(a, b);
    }
}

} // namespace

namespace {

// Pen width of a highlighted line or polygon.
void widenForHighlight(QPen &pen, double points)
{
    // The floor of 4 keeps a highlighted thin line easy to see: 1 point gives 4, 2 points give 6.
    KwPen wide(pen);
    wide.setPoints(std::max(3.0 * points, 4.0));
    pen = wide.pen();
}

} // namespace

Kw3DElement::~Kw3DElement() = default;

Kw3DElementUserFormatted::Kw3DElementUserFormatted(int kind) : Kw3DElement(kind)
{
    KwPen pen;
    pen.setPoints(1.0);
    m_format.setPen(pen);
}

bool Kw3DElementUserFormatted::hitTest(QPoint) const
{
    return false;
}

bool Kw3DUFPolygonBase::hitTest(QPoint point) const
{
    return outline().containsPoint(point, Qt::WindingFill);
}

bool Kw3DLine::setEnds(KwSpace3D *space, const KwVector3D &a, const KwVector3D &b,
                       const KwPen &pen, bool dotted)
{
    const KwVector3D pa = space->project(a);
    const KwVector3D pb = space->project(b);
    return setScreenEnds(QPointF(pa.x, pa.y), pa.z, QPointF(pb.x, pb.y), pb.z, pen, dotted);
}

bool Kw3DLine::setScreenEnds(QPointF s, double depthStart, QPointF e, double depthEnd,
                             const KwPen &pen, bool dotted)
{
    KwPen p = pen;
    if (dotted)
        p.setStyle(Qt::DotLine);
    m_format.setPen(p);
    m_start = s;
    m_end = e;
    // Four times the mean depth of the ends, the same factor that texts, equations and arrows use,
    // so they compare on one scale: 0.2 and 0.4 give 1.2, which is 4 * 0.3.
    m_depth = (depthStart + depthEnd) * 2;
    return true;
}

bool Kw3DLine::sameSegment(const Kw3DLine &other) const
{
    // Pen and depth play no part, so two lines of different colour over the same ends count as the
    // same.
    return m_kind == other.m_kind
            && ((m_start == other.m_start && m_end == other.m_end)
                || (m_start == other.m_end && m_end == other.m_start));
}

void Kw3DLine::draw(QPainter *painter) const
{
    // Widening works on this copy; the stored format keeps its normal width for the next frame.
    QPen pen = m_format.pen().pen();
    if (m_highlighted)
        widenForHighlight(pen, m_format.pen().points());
    painter->setPen(pen);
    painter->drawLine(m_start, m_end);
}

void Kw3DLine::drawCut(QPainter *painter, const QRectF &clip) const
{
    QPointF a = m_start, b = m_end;
    if (!cutSegment(a, b, clip))
        return;
    QPen pen = m_format.pen().pen();
    if (m_highlighted)
        widenForHighlight(pen, m_format.pen().points());
    painter->setPen(pen);
    painter->drawLine(a, b);
}

bool Kw3DLine::hitTest(QPoint point) const
{
    // Within 5 pixels of the segment.
    const QPointF p(point);
    const QPointF d = m_end - m_start;
    // Projects the point onto the line and clamps the result to the segment. For ends (0, 0) and
    // (10, 0) and the point (13, 4), t is 1.3 and becomes 1, the nearest point is (10, 0), and the
    // gap (3, 4) has the squared length 25, which still hits.
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    double t = 0.0;
    // Both ends in one spot would divide by zero; t then stays 0 and the start is the nearest
    // point.
    if (lengthSquared > 0)
        t = std::clamp(QPointF::dotProduct(p - m_start, d) / lengthSquared, 0.0, 1.0);
    const QPointF nearest = m_start + d * t;
    const QPointF gap = p - nearest;
    return gap.x() * gap.x() + gap.y() * gap.y() <= 25.0;
}

void Kw3DPolygon::addPolygon(const QPolygonF &polygon)
{
    for (const QPointF &p : polygon)
        m_points.append(p.toPoint());
}

void Kw3DPolygon::draw(QPainter *painter) const
{
    QPen pen = m_format.pen().pen();
    const QBrush brush = m_format.brush();
    if (m_dotted) {
        pen.setStyle(Qt::DotLine);
        qCDebug(kwGraphLog) << "Kw3DPolygon colours" << pen.color() << brush.color();
    }
    if (m_highlighted)
        widenForHighlight(pen, m_format.pen().points());
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawPolygon(m_points, Qt::OddEvenFill);
    if (m_showMarker)
        painter->drawLine(m_marker, m_marker);
}

void Kw3DPolygon::drawCut(QPainter *painter, const QRectF &clip) const
{
    QPen pen = m_format.pen().pen();
    if (m_dotted)
        pen.setStyle(Qt::DotLine);
    if (m_highlighted)
        widenForHighlight(pen, m_format.pen().points());
    drawPolygonCut(painter, QPolygonF(m_points), pen, m_format.brush(), clip);
    if (m_showMarker && clip.contains(m_marker))
        painter->drawLine(m_marker, m_marker);
}

void Kw3DSurfacePolygon::addCorner(QPoint corner)
{
    // Corners past the fifth are ignored, which keeps writes inside the fixed array.
    if (m_cornerCount >= maxCorners)
        return;
    corners[m_cornerCount++] = corner;
}

QPolygon Kw3DSurfacePolygon::outline() const
{
    QPolygon polygon;
    for (int i = 0; i < m_cornerCount; ++i)
        polygon.append(corners[i]);
    return polygon;
}

void Kw3DSurfacePolygon::draw(QPainter *painter) const
{
    // Starts from the painter's present pen, so its style, cap and join carry over; only colour
    // and width are the polygon's own.
    QPen pen = painter->pen();
    pen.setColor(m_edgeColor);
    pen.setWidthF(m_highlighted ? 4.0 : m_edgeWidth);
    painter->setPen(pen);
    painter->setBrush(QBrush(m_fillColor, Qt::SolidPattern));
    painter->drawPolygon(corners, m_cornerCount, Qt::OddEvenFill);
}

void Kw3DSurfacePolygon::drawCut(QPainter *painter, const QRectF &clip) const
{
    QPen pen = painter->pen();
    pen.setColor(m_edgeColor);
    pen.setWidthF(m_highlighted ? 4.0 : m_edgeWidth);
    drawPolygonCut(painter, QPolygonF(outline()), pen, QBrush(m_fillColor, Qt::SolidPattern), clip);
}

bool Kw3DText::setAt(QPointF screen, double d, const QString &t, const QFont &f,
                     const QColor &c)
{
    m_position = screen;
    m_font = f;
    m_color = c;
    m_text = t;
    m_depth = d * 4;
    return true;
}

void Kw3DText::draw(QPainter *painter) const
{
    painter->setPen(QPen(m_color));
    painter->setFont(m_font);
    drawRotatedText(painter, int(m_position.x()), int(m_position.y()), m_alignment, m_text, 0.0);
}

bool Kw3DEquation::setAt(QPointF screen, double d, const QString &t, const KwEOptions &o)
{
    m_position = screen;
    m_options = o;
    m_text = t;
    m_depth = d * 4;
    return true;
}

void Kw3DEquation::draw(QPainter *painter) const
{
    KwEquationEngine engine;
    engine.setHAlign(Qt::AlignHCenter);
    engine.setVAlign(Qt::AlignVCenter);
    // The engine may write into the style it is given: a copy, so each frame starts alike.
    KwEOptions style = m_options;
    engine.setText(m_text, style);
    engine.layOutAndPaint(painter, int(m_position.x()), int(m_position.y()), style);
}

bool Kw3DArrow::setEnds(KwSpace3D *space, const KwVector3D &h, const KwVector3D &f,
                        const QPen &p, int s, int z)
{
    const KwVector3D ph = space->project(h);
    const KwVector3D pf = space->project(f);
    m_head = QPointF(ph.x, ph.y);
    m_from = QPointF(pf.x, pf.y);
    m_pen = p;
    m_style = s;
    m_size = z;
    // Only the head's depth counts, so an arrow sorts with the end it marks.
    m_depth = ph.z * 4;
    return true;
}

void Kw3DArrow::draw(QPainter *painter) const
{
    KwArrowMark1 mark;
    mark.setPen(KwPen(m_pen));
    mark.setSolidColour(m_pen.color(), 255);
    mark.draw(painter, KwVector(m_head), KwVector(m_from), m_style, m_size, false);
}

void Kw3DPolyLine::addPoint(QPointF point)
{
    if (m_pointCount >= maxPoints || std::isnan(point.x()))
        return;
    points[m_pointCount++] = point;
}

void Kw3DPolyLine::draw(QPainter *painter) const
{
    qCDebug(kwGraphLog) << "Kw3DPolyLine" << m_pointCount;
    if (m_pointCount <= 0)
        return;
    painter->setPen(m_format.pen().pen());
    painter->drawPolyline(points, m_pointCount);
}

void Kw3DPolyLine::drawCut(QPainter *painter, const QRectF &clip) const
{
    if (m_pointCount <= 0)
        return;
    painter->setPen(m_format.pen().pen());
    // Each segment is cut by itself, so a line that leaves clip and returns gives separate pieces;
    // a single point gives no segment and draws nothing.
    for (int i = 0; i + 1 < m_pointCount; ++i) {
        QPointF a = points[i], b = points[i + 1];
        if (cutSegment(a, b, clip))
            painter->drawLine(a, b);
    }
}

bool Kw3DPoint::setPosition(KwSpace3D *space, const KwVector3D &p, const KwPen &pen, int s,
                            int z, int l)
{
    const KwVector3D screen = space->project(p);
    m_position = QPointF(screen.x, screen.y);
    // With label -1 the mark is lifted by 0.05 before scaling and so sorts after a line at its own
    // depth: at depth 1 it gets 4.2 against 4. With another label the projected depth is stored
    // unscaled.
    m_depth = l != -1 ? screen.z : (screen.z + 0.05) * 4;
    m_format.setPen(pen);
    m_style = s;
    m_size = z;
    m_label = l;
    return true;
}

void Kw3DPoint::draw(QPainter *painter) const
{
    // A number replaces the mark and ignores the element's own pen, style and size.
    if (m_label >= 0) {
        painter->setPen(QPen(QColor(QStringLiteral("grey"))));
        painter->setFont(QFont(QStringLiteral("Arial"), 12));
        drawRotatedText(painter, int(m_position.x()), int(m_position.y()), 132,
                        numberToText(m_label), 0.0);
        return;
    }
    KwPointMark1 mark;
    mark.setPen(m_format.pen());
    mark.setBrush(QBrush(m_format.pen().color().rgb(), Qt::SolidPattern));
    mark.draw(painter, KwVector(m_position), m_style, m_size);
}

QPolygon Kw3DFourgon::outline() const
{
    QPolygon polygon;
    for (int i = 0; i < m_cornerCount; ++i)
        polygon.append(corners[i]);
    return polygon;
}

void Kw3DFourgon::pushPoint(QPoint point)
{
    if (m_cornerCount >= 4)
        return;
    corners[m_cornerCount++] = point;
}

void Kw3DFourgon::draw(QPainter *painter) const
{
    QPen pen = m_format.pen().pen();
    if (m_dotted)
        pen.setStyle(Qt::DotLine);
    if (m_highlighted)
        widenForHighlight(pen, m_format.pen().points());
    painter->setPen(pen);
    painter->setBrush(m_format.brush());
    painter->drawPolygon(corners, m_cornerCount, Qt::OddEvenFill);
}

void Kw3DFourgon::drawCut(QPainter *painter, const QRectF &clip) const
{
    QPen pen = m_format.pen().pen();
    if (m_dotted)
        pen.setStyle(Qt::DotLine);
    if (m_highlighted)
        widenForHighlight(pen, m_format.pen().points());
    drawPolygonCut(painter, QPolygonF(outline()), pen, m_format.brush(), clip);
}

void sortElementsByDepth(QList<Kw3DElement *>::iterator first,
                         QList<Kw3DElement *>::iterator last)
{
    // Only the pointers move. No element may be null, and a depth that is not a number would break
    // the ordering std::sort relies on.
    std::sort(first, last, [](const Kw3DElement *a, const Kw3DElement *b) {
        return a->depth() < b->depth();
    });
}
