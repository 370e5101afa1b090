/*
 * Tracks which tiles of 8 by 8 pixels need painting again. After reset has fixed the grid, forRect
 * and forSegment turn shapes into tile ranges, and the visitor passed to them either marks those
 * tiles or tests them against earlier marks. Marking also maintains a count and an enclosing box,
 * which let the queries give up early. The marks are read out as a region, as per-row and
 * per-column limits for line painting, or as pixels to copy. Changing the marks makes those
 * limits, and the pointers handed out by lineTiles, out of date.
 */
#include "foundation/image/kwdirtytiles.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <cstring>

void KwDirtyTiles::reset(const QSize &deviceSize)
{
    // Rounded up, so a partly covered tile at the right or bottom edge counts too: a width of 17
    // gives 3 columns.
    m_columns = std::max(0, (deviceSize.width() + side - 1) / side);
    m_rows = std::max(0, (deviceSize.height() + side - 1) / side);
    m_marked.assign(size_t(m_columns) * size_t(m_rows), 0);
    m_summed = false;
    m_count = 0;
    m_left = m_top = 0.0;
    // A right side smaller than the left one means an empty box, which markRun recognises at the
    // first mark.
    m_right = m_bottom = -1.0;
}

// A quick rejection against the enclosing box. clearUniform does not shrink that box, so true
// means only that marked tiles may be near, and callers still have to look at the tiles.
bool KwDirtyTiles::nearMarked(const QRectF &box) const
{
    // Written so that an undefined side passes.
    return !(box.right() < m_left || box.left() > m_right || box.bottom() < m_top || box.top() > m_bottom);
}

template <class Visit>
bool KwDirtyTiles::forRect(const QRectF &rect, Visit visit) const
{
    if (m_columns == 0 || m_rows == 0)
        return false;
    // An undefined side reaches across the whole device.
    const auto range = [](double a, double b, int tiles, int &first, int &last) {
        // The sides may come in either order, as they do for a rectangle of negative width.
        double low = std::min(a, b);
        double high = std::max(a, b);
        if (!(a == a) || !(b == b)) {
            low = 0.0;
            high = double(tiles) * side;
        }
        if (high < 0.0 || low >= double(tiles) * side)
            return false;
        // Clamped while still double, so that far-off or infinite sides are in range before the
        // conversion to int. Sides 5 and 20 give tiles 0 to 2, both included.
        first = int(std::clamp(std::floor(low / side), 0.0, double(tiles - 1)));
        last = int(std::clamp(std::floor(high / side), 0.0, double(tiles - 1)));
        return true;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!range(rect.left(), rect.right(), m_columns, x0, x1) || !range(rect.top(), rect.bottom(), m_rows, y0, y1))
        return false;
    for (int y = y0; y <= y1; ++y) {
        // Visitors that mark return false to receive the remaining rows; those that only test
        // return true at the first hit and end the walk.
        if (visit(y, x0, x1))
            return true;
    }
    return false;
}

template <class Visit>
bool KwDirtyTiles::forSegment(const QPointF &a, const QPointF &b, double margin, Visit visit) const
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::max(std::fabs(dx), std::fabs(dy));
    // Short, long or undefined segments take their box.
    if (!(length <= 4.0 * (m_columns + m_rows) * side) || length <= 2.0 * side || m_columns == 0 || m_rows == 0) {
        const QRectF box = QRectF(a, b).normalized().adjusted(-margin, -margin, margin, margin);
        return forRect(box, visit);
    }
    // Row by row of tiles: every pixel within margin of the segment lies within margin,
    // across, of the part of it within margin of the row (a pixel more for rounding).
    const double reach = margin + 1.0;
    const double top = std::min(a.y(), b.y()) - reach;
    const double bottom = std::max(a.y(), b.y()) + reach;
    if (bottom < 0.0 || top >= double(m_rows) * side)
        return false;
    const int y0 = int(std::clamp(std::floor(top / side), 0.0, double(m_rows - 1)));
    const int y1 = int(std::clamp(std::floor(bottom / side), 0.0, double(m_rows - 1)));
    const double width = double(m_columns) * side;
    for (int y = y0; y <= y1; ++y) {
        double t0 = 0.0;
        double t1 = 1.0;
        // A horizontal segment keeps the whole range 0 to 1 in each row it reaches, which also
        // avoids dividing by 0.
        if (dy != 0.0) {
            // t0 and t1 are the fractions of the segment at which it crosses the limits of the row
            // widened by reach. From (0, 0) to (80, 40) with margin 1, row 1 gives 6 / 40 = 0.15
            // and 18 / 40 = 0.45. So x runs from 12 to 36, is widened to 10 to 38, and tiles 1 to
            // 4 are visited.
            t0 = (y * side - reach - a.y()) / dy;
            t1 = ((y + 1) * side + reach - a.y()) / dy;
            // A segment running upwards has a negative dy and meets the lower limit of the row
            // first.
            if (t0 > t1)
                std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (t0 > t1)
                continue;
        }
        const double xa = a.x() + dx * t0;
        const double xb = a.x() + dx * t1;
        const double left = std::min(xa, xb) - reach;
        const double right = std::max(xa, xb) + reach;
        if (right < 0.0 || left >= width)
            continue;
        const int x0 = int(std::clamp(std::floor(left / side), 0.0, double(m_columns - 1)));
        const int x1 = int(std::clamp(std::floor(right / side), 0.0, double(m_columns - 1)));
        if (visit(y, x0, x1))
            return true;
    }
    return false;
}

void KwDirtyTiles::markRun(int y, int x0, int x1)
{
    m_summed = false;
    for (int x = x0; x <= x1; ++x) {
        quint8 &m = m_marked[size_t(y) * size_t(m_columns) + size_t(x)];
        // Only tiles not marked before are counted, so overlapping shapes leave m_count equal to
        // the number of marked tiles. Marks must be exactly 0 or 1, because clearUniform searches
        // for the byte 1.
        m_count += m == 0;
        m = 1;
    }
    // The first mark replaces the empty box instead of widening it, since its placeholder sides
    // would otherwise stay in the result.
    const bool first = m_right < m_left;
    m_left = first ? x0 * side : std::min(m_left, double(x0 * side));
    m_right = first ? (x1 + 1) * side : std::max(m_right, double((x1 + 1) * side));
    m_top = first ? y * side : std::min(m_top, double(y * side));
    m_bottom = first ? (y + 1) * side : std::max(m_bottom, double((y + 1) * side));
}

void KwDirtyTiles::markRect(const QRectF &rect)
{
    forRect(rect, [this](int y, int x0, int x1) {
        markRun(y, x0, x1);
        return false;
    });
}

void KwDirtyTiles::markSegment(const QPointF &a, const QPointF &b, double margin)
{
    forSegment(a, b, margin, [this](int y, int x0, int x1) {
        markRun(y, x0, x1);
        return false;
    });
}

bool KwDirtyTiles::touchesRect(const QRectF &rect) const
{
    if (m_count == 0 || !nearMarked(rect))
        return false;
    return forRect(rect, [this](int y, int x0, int x1) {
        const quint8 *row = m_marked.data() + size_t(y) * size_t(m_columns);
        return std::any_of(row + x0, row + x1 + 1, [](quint8 m) { return m != 0; });
    });
}

bool KwDirtyTiles::touchesSegment(const QPointF &a, const QPointF &b, double margin) const
{
    if (m_count == 0 || !nearMarked(QRectF(a, b).normalized().adjusted(-margin, -margin, margin, margin)))
        return false;
    return forSegment(a, b, margin, [this](int y, int x0, int x1) {
        const quint8 *row = m_marked.data() + size_t(y) * size_t(m_columns);
        return std::any_of(row + x0, row + x1 + 1, [](quint8 m) { return m != 0; });
    });
}

bool KwDirtyTiles::segmentBounds(const QPointF &a, const QPointF &b, double margin, QRect &bounds) const
{
    if (m_count == 0 || !nearMarked(QRectF(a, b).normalized().adjusted(-margin, -margin, margin, margin)))
        return false;
    // These start values mean that nothing was found; right stays -1 unless a marked tile turns
    // up.
    int left = m_columns, right = -1, top = m_rows, bottom = -1;
    forSegment(a, b, margin, [&](int y, int x0, int x1) {
        const quint8 *row = m_marked.data() + size_t(y) * size_t(m_columns);
        int first = x0;
        while (first <= x1 && row[first] == 0)
            ++first;
        if (first > x1)
            return false;
        int last = x1;
        // Needs no lower limit, because the marked tile at first stops it.
        while (row[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        return false;
    });
    if (right < 0)
        return false;
    // Joined in whole tiles: columns 2 to 4 of row 1 add a rectangle at (16, 8) of 24 by 8 pixels.
    bounds |= QRect(left * side, top * side, (right - left + 1) * side, (bottom - top + 1) * side);
    return true;
}

// The limits are built on the first call after a change and kept until the next one. The result
// points into this object's vectors, so the object must outlive it.
KwThinLines::Tiles KwDirtyTiles::lineTiles() const
{
    if (!m_summed) {
        m_summed = true;
        // A row without marks keeps first = m_columns and last = -1, an empty range. Indices are
        // held as qint16, so neither tile count may exceed 32767, which is 262136 pixels a side.
        m_rowFirst.assign(size_t(m_rows), qint16(m_columns));
        m_rowLast.assign(size_t(m_rows), -1);
        m_columnFirst.assign(size_t(m_columns), qint16(m_rows));
        m_columnLast.assign(size_t(m_columns), -1);
        forEachRun([&](int ty, int tx, int end) {
            m_rowFirst[size_t(ty)] = std::min(m_rowFirst[size_t(ty)], qint16(tx));
            // Runs arrive from left to right and rows from top to bottom, so plain assignment
            // leaves the last position, here and for the columns.
            m_rowLast[size_t(ty)] = qint16(end - 1);
            for (int x = tx; x < end; ++x) {
                m_columnFirst[size_t(x)] = std::min(m_columnFirst[size_t(x)], qint16(ty));
                m_columnLast[size_t(x)] = qint16(ty);
            }
        });
    }
    return KwThinLines::Tiles{m_marked.data(),      m_columns,          m_rows,
                              3,                    m_rowFirst.data(),  m_rowLast.data(),
                              m_columnFirst.data(), m_columnLast.data(), int(m_left),
                              int(m_top),           int(m_right),       int(m_bottom)};
}

// end is one past the last tile of the run. Adjacent marked tiles in a row come as one run, and a
// run never continues into the next row.
template<typename Run>
void KwDirtyTiles::forEachRun(Run run) const
{
    for (int ty = 0; ty < m_rows; ++ty) {
        const quint8 *row = m_marked.data() + size_t(ty) * size_t(m_columns);
        for (int tx = 0; tx < m_columns;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < m_columns && row[end])
                ++end;
            run(ty, tx, end);
            tx = end;
        }
    }
}

QRegion KwDirtyTiles::region() const
{
    // One rectangle per run of tiles, row by row: bands in the order QRegion takes them.
    std::vector<QRect> runs;
    forEachRun([&](int ty, int tx, int end) { runs.emplace_back(tx * side, ty * side, (end - tx) * side, side); });
    QRegion region;
    // The rectangles are whole tiles, so at the right and bottom they may reach up to 7 pixels
    // beyond the device.
    region.setRects(runs.data(), int(runs.size()));
    return region;
}

// The comparison takes all 32 bits of a pixel, including alpha or the unused byte, so pixel must
// match the image's format exactly.
int KwDirtyTiles::clearUniform(const QImage &image, quint32 pixel)
{
    if (image.depth() != 32 || m_count == 0)
        return 0;
    const int width = std::min(image.width(), m_columns * side);
    const int height = std::min(image.height(), m_rows * side);
    const uchar *bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    int cleared = 0;
    for (int ty = 0; ty * side < height; ++ty) {
        quint8 *row = m_marked.data() + size_t(ty) * size_t(m_columns);
        // Counts a last tile that the image covers only in part; x1 and y1 below cut the
        // comparison to the pixels that exist.
        quint8 *const rowEnd = row + (width + side - 1) / side;
        const int y0 = ty * side;
        const int y1 = std::min(height, y0 + side);
        const auto next = [rowEnd](quint8 *from) {
            void *found = std::memchr(from, 1, size_t(rowEnd - from));
            return found ? static_cast<quint8 *>(found) : rowEnd;
        };
        for (quint8 *m = next(row); m != rowEnd; m = next(m + 1)) {
            const int x0 = int(m - row) * side;
            const int x1 = std::min(width, x0 + side);
            const auto at = [&](int x, int y) {
                return reinterpret_cast<const quint32 *>(bits + y * stride)[x];
            };
            // Most tiles that are not uniform differ at a corner or the middle.
            bool uniform = at(x0, y0) == pixel && at(x1 - 1, y1 - 1) == pixel && at(x1 - 1, y0) == pixel
                    && at(x0, y1 - 1) == pixel && at((x0 + x1) / 2, (y0 + y1) / 2) == pixel;
            for (int y = y0; y < y1 && uniform; ++y) {
                const quint32 *line = reinterpret_cast<const quint32 *>(bits + y * stride);
                for (int x = x0; x < x1 && uniform; ++x)
                    uniform = line[x] == pixel;
            }
            if (uniform) {
                *m = 0;
                ++cleared;
            }
        }
    }
    if (cleared) {
        // The enclosing box may now be wider than the marks, which costs some early exits but
        // hides no tile. The limits for lineTiles have to be built again.
        m_count -= cleared;
        m_summed = false;
    }
    return cleared;
}

// Does nothing unless both images agree in size and format and have 32 bits per pixel. The grid
// must have been reset for that same size, since only the last column and row are cut to the
// image.
void KwDirtyTiles::copy(const QImage &from, QImage &to) const
{
    if (from.size() != to.size() || from.format() != to.format() || from.depth() != 32)
        return;
    const int width = from.width();
    const int height = from.height();
    forEachRun([&](int ty, int tx, int end) {
        const int x0 = tx * side;
        const int x1 = std::min(width, end * side);
        for (int y = ty * side; y < std::min(height, (ty + 1) * side); ++y)
            std::memcpy(to.scanLine(y) + size_t(x0) * 4, from.constScanLine(y) + size_t(x0) * 4, size_t(x1 - x0) * 4);
    });
}
