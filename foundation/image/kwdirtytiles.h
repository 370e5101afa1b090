#pragma once

#include "foundation/image/kwthinlines.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtGui/QRegion>

#include <vector>

class QImage;

// The squares of a picture (side device pixels) that a repaint draws again.
class KwDirtyTiles
{
public:
    static constexpr int side = 8;
    static_assert(side == 1 << 3, "lineTiles() gives the side as a shift");

    // Every tile of a device of size clean.
    void reset(const QSize &deviceSize);
    void markRect(const QRectF &rect);
    // The tiles within margin of the segment from a to b.
    void markSegment(const QPointF &a, const QPointF &b, double margin);
    bool touchesRect(const QRectF &rect) const;
    bool touchesSegment(const QPointF &a, const QPointF &b, double margin) const;
    // The box (device pixels) of the marked tiles within margin of the segment, added to
    // bounds; false when it touches none.
    bool segmentBounds(const QPointF &a, const QPointF &b, double margin, QRect &bounds) const;
    int count() const { return m_count; }
    // The marked tiles as rectangles (device pixels), a run of tiles along a row each.
    QRegion region() const;
    // Clears the marks of the tiles whose pixels in image (32-bit, of the device's size) all
    // hold pixel. The bounds stay as they were. Returns how many were cleared.
    int clearUniform(const QImage &image, quint32 pixel);
    // Copies the pixels of the marked tiles of from into to (images of the device's size).
    void copy(const QImage &from, QImage &to) const;
    // The marked tiles for painting thin lines inside them; valid until they change.
    KwThinLines::Tiles lineTiles() const;

private:
    // Marks tiles x0..x1 of row y and widens the box of the marked tiles.
    void markRun(int y, int x0, int x1);
    // Calls run(row, first, end) for each run of marked tiles, row by row.
    template<typename Run>
    void forEachRun(Run run) const;
    // Visits the tile ranges (x0..x1 of row y) covering rect, or the segment within
    // margin; visit returns true to stop.
    template <class Visit>
    bool forRect(const QRectF &rect, Visit visit) const;
    template <class Visit>
    bool forSegment(const QPointF &a, const QPointF &b, double margin, Visit visit) const;

    // Whether the box (device pixels) reaches the tiles' bounds.
    bool nearMarked(const QRectF &box) const;

    int m_columns = 0;
    int m_rows = 0;
    int m_count = 0;
    std::vector<quint8> m_marked;
    // The first and last marked tile of each row and column, for lineTiles().
    mutable std::vector<qint16> m_rowFirst, m_rowLast, m_columnFirst, m_columnLast;
    mutable bool m_summed = false;
    // The pixels of the marked tiles lie within these bounds.
    double m_left = 0.0, m_top = 0.0, m_right = -1.0, m_bottom = -1.0;
};
