#include "foundation/marks/kwpointmark1.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwsafeellipse.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <algorithm>

namespace {
// Painters misbehave far off the page; points beyond this are not drawn.
constexpr double pointLimit = 50000;
// Outline width of every point mark, whatever the owner's pen: 1 pixel at 96 dpi.
constexpr double outlinePoints = 0.75;

void drawPlus(QPainter *painter, const QPointF &c, double e)
{
    const double k = 3.5 * e;
    const QPoint centre(int(c.x()), int(c.y()));
    painter->drawLine(centre, QPoint(int(c.x() - k), int(c.y())));
    painter->drawLine(centre, QPoint(int(c.x()), int(c.y() - k)));
    painter->drawLine(centre, QPoint(int(c.x() + k), int(c.y())));
    painter->drawLine(centre, QPoint(int(c.x()), int(c.y() + k)));
}

void drawCross(QPainter *painter, const QPointF &c, double e)
{
    const double k = double(int(3 * e));
    const QPoint centre(int(c.x()), int(c.y()));
    painter->drawLine(centre, QPoint(int(c.x() - k), int(c.y() - k)));
    painter->drawLine(centre, QPoint(int(c.x() + k), int(c.y() + k)));
    painter->drawLine(centre, QPoint(int(c.x() + k), int(c.y() - k)));
    painter->drawLine(centre, QPoint(int(c.x() - k), int(c.y() + k)));
}

void drawSmallDot(QPainter *painter, const QPointF &c, double e)
{
    safeDrawEllipseAt(painter, c, int(2 * e), int(2 * e));
}

void drawDisc(QPainter *painter, const QPointF &c, double e)
{
    safeDrawEllipseAt(painter, c, int(4 * e), int(4 * e));
}
}

double KwPointMark1::reach(int style, double size, double penResolution)
{
    const double e = std::max(size, 0.0) / 5;
    // The outline reaches half its width past the shape, its square caps and bevelled
    // joins at most 0.71 of it; whole-pixel ends (plus, cross, square) lie at most a
    // pixel past the shape's own.
    const double outline = std::max(1.0, outlinePoints / 72.0 * std::max(penResolution, 0.0));
    double shape = 0.0;
    switch (style) {
    case 0:
        break;
    case 1:
        shape = 3.5 * e + 1.0;
        break;
    case 3:
    case 9:
    case 10:
        shape = int(4 * e);
        break;
    case 4:
        shape = 3 * e + 1.0;
        break;
    case 5:
        shape = 2 * e + 1.0;
        break;
    case 6:
        shape = 3 * e;
        break;
    case 8:
        shape = 3.5 * e + 1.0;
        break;
    default:
        shape = int(2 * e);
        break;
    }
    // Antialiased or not, only the pixels the outlined shape touches are painted; a
    // quarter pixel more for the rasterizer's rounding.
    return shape + 0.75 * outline + 0.25;
}

void KwPointMark1::draw(QPainter *painter, const KwVector &point, int style, double size)
{
    // Written so that a NaN coordinate fails the test.
    if (!painter || !(point.x > 0 && point.x < pointLimit && point.y > 0 && point.y < pointLimit))
        return;
    const double e = size / 5;
    const QPointF c(point.x, point.y);

    if (!m_outlineMade || !(m_outlineFrom == m_pen)) {
        KwPen outline = m_pen;
        outline.setStyle(Qt::SolidLine);
        outline.setPoints(outlinePoints);
        m_outline = outline.pen();
        m_outlineFrom = m_pen;
        m_outlineMade = true;
    }
    const QPen &pen = m_outline;
    QBrush brush = m_brush;
    brush.setStyle(Qt::SolidPattern);
    painter->setPen(pen);
    painter->setBrush(brush);

    switch (style) {
    case 0:
        break;
    case 1:
        drawPlus(painter, c, e);
        break;
    case 3:
        drawDisc(painter, c, e);
        break;
    case 4:
        drawCross(painter, c, e);
        break;
    case 5:
        painter->drawRect(int(c.x() - 2 * e), int(c.y() - 2 * e), int(4 * e), int(4 * e));
        break;
    case 6: {
        const double k = 3 * e;
        const QPointF diamond[] = {QPointF(c.x() - k, c.y()), QPointF(c.x(), c.y() - k),
                                   QPointF(c.x() + k, c.y()), QPointF(c.x(), c.y() + k)};
        painter->drawPolygon(diamond, 4, Qt::OddEvenFill);
        break;
    }
    case 8:
        drawPlus(painter, c, e);
        drawCross(painter, c, e);
        break;
    case 9:
        brush.setColor(Qt::white);
        painter->setBrush(brush);
        painter->setPen(pen);
        drawDisc(painter, c, e);
        break;
    case 10:
        brush.setColor(Qt::transparent);
        painter->setPen(pen);
        painter->setBrush(brush);
        drawDisc(painter, c, e);
        break;
    default: // 2, 7 and unknown styles
        drawSmallDot(painter, c, e);
        break;
    }
}
