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
    // + column] non-zero. rowFirst and rowLast hold the first and last marked column of
    // each row (first above last for a row without one), columnFirst and columnLast the
    // first and last marked row of each column.
    struct Tiles
    {
        const quint8 *marked = nullptr;
        int columns = 0;
        int rows = 0;
        int shift = 3;
        const qint16 *rowFirst = nullptr;
        const qint16 *rowLast = nullptr;
        const qint16 *columnFirst = nullptr;
        const qint16 *columnLast = nullptr;
        // The marked squares lie within pixels left to right - 1, top to bottom - 1.
        int left = 0, top = 0, right = 1 << 30, bottom = 1 << 30;
    };

    // Ready to paint pen's lines with painter, or false when painter or pen is not one that
    // this paints as the raster engine would (then paint with the painter): a detached
    // ARGB32 premultiplied or RGB32 image, antialiased, a device transform that is a shift,
    // source-over, no clip, a solid-coloured pen up to a device pixel wide with square or
    // round caps, solid or in a pattern of whole pixels.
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
    // One line's columns along its main direction, as line() paints them.
    struct Run
    {
        uchar *bits = nullptr;
        qsizetype majorStep = 0, minorStep = 0;
        int minorSize = 0;
        // The line's place across column c, less half a pixel, is placeAt + c * placeStep
        // in 1/2^32 pixel.
        qint64 placeAt = 0, placeStep = 0;
        // The end columns, covered from low to high along the main direction.
        int lowEnd = 0, highEnd = 0;
        double low = 0.0, high = 0.0;
        // The pattern runs from column start, forward or back.
        int start = 0;
        bool forward = true;
    };
    // Paints columns c0 to c1 of run, of their pixels those from minor index from to to.
    void paint(const Run &run, int c0, int c1, int from, int to) const;
    // Those of a solid line from first to last, away from its ends, where it runs across.
    void paintAcross(const Run &run, int first, int last, int from, int to) const;

    // The pen's premultiplied colour at the painter's opacity, and the coverage (0..255) of
    // a column fully on the line: the pen's width below a pixel.
    quint32 m_colour = 0;
    int m_full = 255;
    // The colour at the coverage of the lower and the upper pixel of such a column, by the
    // line's place between them in 1/256 pixel.
    quint32 m_colours[256][2] = {};
    // What of the pixels under them each keeps, 255 less their alpha, per channel.
    quint16 m_lowLeft[256][8] = {};
    // Whether the pattern paints each pixel of its period along the main direction from
    // the line's start; no period for a solid line.
    bool m_pattern[8 * 64] = {};
    int m_dashPeriod = 0;
    int m_dashOffset = 0;
};
