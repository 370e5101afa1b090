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
    class Tiles
    {
    public:
        Tiles() = default;
        Tiles(const quint8 *marked, int columns, int rows, int shift, const qint16 *rowFirst,
              const qint16 *rowLast, const qint16 *columnFirst, const qint16 *columnLast, int left,
              int top, int right, int bottom)
            : m_marked(marked), m_columns(columns), m_rows(rows), m_shift(shift), m_rowFirst(rowFirst),
              m_rowLast(rowLast), m_columnFirst(columnFirst), m_columnLast(columnLast), m_left(left),
              m_top(top), m_right(right), m_bottom(bottom)
        {
        }

        const quint8 *marked() const { return m_marked; }
        int columns() const { return m_columns; }
        int rows() const { return m_rows; }
        int shift() const { return m_shift; }
        const qint16 *rowFirst() const { return m_rowFirst; }
        const qint16 *rowLast() const { return m_rowLast; }
        const qint16 *columnFirst() const { return m_columnFirst; }
        const qint16 *columnLast() const { return m_columnLast; }
        // The marked squares lie within pixels left to right - 1, top to bottom - 1.
        int left() const { return m_left; }
        int top() const { return m_top; }
        int right() const { return m_right; }
        int bottom() const { return m_bottom; }

    private:
        const quint8 *m_marked = nullptr;
        int m_columns = 0;
        int m_rows = 0;
        int m_shift = 3;
        const qint16 *m_rowFirst = nullptr;
        const qint16 *m_rowLast = nullptr;
        const qint16 *m_columnFirst = nullptr;
        const qint16 *m_columnLast = nullptr;
        int m_left = 0;
        int m_top = 0;
        int m_right = 1 << 30;
        int m_bottom = 1 << 30;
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
