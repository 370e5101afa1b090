#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTransform>

// The raster image a painter really writes to (a widget's backing store included), or
// null for any other device and for images of another pixel ratio than 1.
namespace KwRasterTarget {
QImage *image(QPainter *painter);
// The device pixels a drawing with this painter can reach.
QRect reachableArea(QPainter *painter, const QImage &image);
// Whether area of image holds the pixels of kept, which is of area's size.
bool samePixels(const QImage &image, const QRect &area, const QImage &kept);
} // namespace KwRasterTarget

// What of a painter's state a drawing may leave changed, set again when the drawing's
// pixels are copied in its place.
class KwPainterState
{
public:
    static KwPainterState of(const QPainter *painter);
    void setOn(QPainter *painter) const;

    const QPen &pen() const { return m_pen; }
    const QBrush &brush() const { return m_brush; }
    const QFont &font() const { return m_font; }

private:
    QPen m_pen;
    QBrush m_brush;
    QPointF m_brushOrigin;
    QFont m_font;
    QBrush m_background;
    Qt::BGMode m_backgroundMode = Qt::TransparentMode;
    QPainter::RenderHints m_hints;
    double m_opacity = 1.0;
    QPainter::CompositionMode m_composition = QPainter::CompositionMode_SourceOver;
    QTransform m_world;
};
