/*
 * Keeps one byte, 0 or 1, for each tile of a device, row by row, and answers whether a rectangle
 * meets a covered tile. Changes mark the table of sums stale; the next meets() that needs it
 * builds it again, and from then on a rectangle costs four look-ups. Answers are as coarse as the
 * tiles: a rectangle may meet one without sharing a pixel with what was added.
 */
#include "draw/canvas/kwdevicetiles.h"

#include <algorithm>

// A tile cut by the right or lower edge still counts, so sizes round up: 20 pixels give (20 + 7) /
// 8 = 3 columns.
KwDeviceTiles::KwDeviceTiles(const QSize &device)
    : m_Device(device), m_Columns(std::max(0, (device.width() + side - 1) / side)),
      m_Rows(std::max(0, (device.height() + side - 1) / side)),
      m_Covered(m_Columns * m_Rows, 0)
{
}

bool KwDeviceTiles::isEmpty() const
{
    return std::find(m_Covered.begin(), m_Covered.end(), quint8(1)) == m_Covered.end();
}

// right() and bottom() name the last pixel inside, so the tile numbers are inclusive: pixels 5 to
// 17 give tiles 0 to 2. On false the four outputs stay unset.
bool KwDeviceTiles::tilesOf(const QRect &rect, int &left, int &top, int &right, int &bottom) const
{
    const QRect inside = rect & QRect(QPoint(0, 0), m_Device);
    if (inside.isEmpty())
        return false;
    left = inside.left() / side;
    top = inside.top() / side;
    right = inside.right() / side;
    bottom = inside.bottom() / side;
    return true;
}

void KwDeviceTiles::add(const QRect &rect)
{
    int left, top, right, bottom;
    if (!tilesOf(rect, left, top, right, bottom))
        return;
    for (int y = top; y <= bottom; ++y)
        std::fill_n(m_Covered.begin() + y * m_Columns + left, right - left + 1, quint8(1));
    m_Counted = false;
}

void KwDeviceTiles::add(const KwDeviceReach &reach)
{
    for (const QRect &part : reach.parts())
        add(part);
}

void KwDeviceTiles::unite(const KwDeviceTiles &other)
{
    if (other.m_Covered.size() != m_Covered.size())
        return;
    for (int i = 0; i < m_Covered.size(); ++i)
        m_Covered[i] |= other.m_Covered.at(i);
    m_Counted = false;
}

void KwDeviceTiles::subtract(const KwDeviceTiles &other)
{
    if (other.m_Covered.size() != m_Covered.size())
        return;
    for (int i = 0; i < m_Covered.size(); ++i)
        m_Covered[i] &= quint8(!other.m_Covered.at(i));
    m_Counted = false;
}

void KwDeviceTiles::intersect(const KwDeviceTiles &other)
{
    // A different number of tiles leaves nothing in common; unite and subtract change nothing in
    // that case.
    if (other.m_Covered.size() != m_Covered.size()) {
        clear();
        return;
    }
    for (int i = 0; i < m_Covered.size(); ++i)
        m_Covered[i] &= other.m_Covered.at(i);
    m_Counted = false;
}

KwDeviceTiles KwDeviceTiles::intersected(const KwDeviceTiles &other) const
{
    KwDeviceTiles tiles = *this;
    tiles.intersect(other);
    return tiles;
}

KwDeviceTiles KwDeviceTiles::subtracted(const KwDeviceTiles &other) const
{
    KwDeviceTiles tiles = *this;
    tiles.subtract(other);
    return tiles;
}

void KwDeviceTiles::clear()
{
    m_Covered.fill(0);
    m_Counted = false;
}

// sum(x, y) counts the covered tiles in columns before x and rows above y. The extra first row and
// column stay 0, so edges need no case of their own. Rows run from the left because each entry
// uses the ones before and above it.
void KwDeviceTiles::countCorners() const
{
    if (m_Counted)
        return;
    m_Sums = QVector<int>((m_Columns + 1) * (m_Rows + 1), 0);
    for (int y = 0; y < m_Rows; ++y) {
        for (int x = 0; x < m_Columns; ++x)
            m_Sums[(y + 1) * (m_Columns + 1) + x + 1] = int(m_Covered.at(y * m_Columns + x)) + sum(x, y + 1)
                                                         + sum(x + 1, y) - sum(x, y);
    }
    m_Counted = true;
}

bool KwDeviceTiles::meets(const QRect &rect) const
{
    int left, top, right, bottom;
    if (!tilesOf(rect, left, top, right, bottom))
        return false;
    countCorners();
    // With only tile (1, 0) covered, a rectangle over tiles 0 to 1 of row 0 gives 1 - 0 - 0 + 0 =
    // 1.
    return sum(right + 1, bottom + 1) - sum(left, bottom + 1) - sum(right + 1, top) + sum(left, top) > 0;
}

bool KwDeviceTiles::meets(const KwDeviceReach &reach) const
{
    if (!meets(reach.bounds()))
        return false;
    return std::any_of(reach.parts().begin(), reach.parts().end(), [this](const QRect &part) { return meets(part); });
}

QVector<QRect> KwDeviceTiles::rects() const
{
    QVector<QRect> rects;
    const QRect device(QPoint(0, 0), m_Device);
    for (int y = 0; y < m_Rows; ++y) {
        for (int x = 0; x < m_Columns; ++x) {
            if (!m_Covered.at(y * m_Columns + x))
                continue;
            int end = x;
            while (end + 1 < m_Columns && m_Covered.at(y * m_Columns + end + 1))
                ++end;
            rects.append(QRect(x * side, y * side, (end - x + 1) * side, side) & device);
            x = end;
        }
    }
    return rects;
}

QRegion KwDeviceTiles::region() const
{
    QRegion region;
    const QVector<QRect> all = rects();
    // setRects needs sorted rectangles that neither overlap nor touch sideways; rects() ensures
    // this by joining each run of tiles.
    region.setRects(all.constData(), all.size());
    return region;
}

QRect KwDeviceTiles::boundingRect() const
{
    QRect bounds;
    for (const QRect &rect : rects())
        bounds |= rect;
    return bounds;
}
