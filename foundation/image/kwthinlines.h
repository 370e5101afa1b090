#pragma once

#include <QtCore/QPointF>
#include <QtCore/QtGlobal>

class QImage;
class QPainter;
class QPen;

// Antialiased lines up to a pixel wide painted straight into a 32-bit raster image, looking
// as the raster engine's own thin lines do. A pixel's value is a function of the line and
// the pixel alone, never of a clip or of where painting starts, so a line painted again
// over some tiles of a picture gives the pixels that painting it whole gave there.
class KwThinLines
{
public:
    // The squares (side 1 << shift device pixels) a line may paint in: marked[row * columns
    // + column] non-zero.
    struct Tiles
    {
        const quint8 *marked = nullptr;
        int columns = 0;
        int rows = 0;
        int shift = 3;
    };

    // Ready to paint pen's lines with painter, or false when painter or pen is not one that
    // this paints as the raster engine would (then paint with the painter): a detached
    // ARGB32 premultiplied or RGB32 image, antialiased, a device transform that is a shift,
    // source-over, no clip, a solid-coloured pen up to a device pixel wide, solid or in a
    // pattern of whole pixels.
    bool begin(QPainter *painter, const QPen &pen);
    // Paints the line from a to b (the painter's coordinates); inside tiles only when
    // given. False when the line is one to paint with the painter (too long, undefined).
    bool line(const QPointF &a, const QPointF &b, const Tiles *tiles = nullptr) const;

private:
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = false;
    QPointF m_shift;
    // The pen's premultiplied colour at the painter's opacity, and the share of it a pixel
    // fully on the line takes (0..256), the pen's width below a pixel.
    quint32 m_colour = 0;
    int m_weight = 256;
    // How far the line reaches past its ends along its main direction.
    double m_cap = 0.5;
    // Pixels on and off, in turn, along the main direction from the line's start; none for
    // a solid line.
    int m_dashes[8] = {};
    int m_dashCount = 0;
    int m_dashPeriod = 0;
    int m_dashOffset = 0;
};
