#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QVector>
#include <QtGui/QRegion>

// The device pixels one drawing reaches: the rectangles of its parts (each drawing call,
// a long stroke cut into short pieces along it), each widened by what antialiasing may
// add, and their bounds. A line across the page reaches a narrow band, not the rectangle
// it spans.
class KwDeviceReach
{
public:
    const QRect &bounds() const { return m_bounds; }
    void setBounds(const QRect &value) { m_bounds = value; }
    const QVector<QRect> &parts() const { return m_parts; }
    void setParts(const QVector<QRect> &value) { m_parts = value; }

    bool isEmpty() const { return m_bounds.isEmpty(); }
    void add(const QRect &part)
    {
        if (part.isEmpty())
            return;
        m_bounds |= part;
        m_parts.append(part);
    }
    void add(const KwDeviceReach &other)
    {
        for (const QRect &part : other.m_parts)
            add(part);
    }

private:
    QRect m_bounds;
    QVector<QRect> m_parts;
};

// A part of a device made of square tiles of side device pixels: the tiles that rectangles
// and reaches added cover. Tells of any rectangle, after one pass over the tiles, whether
// it meets the tiles covered.
class KwDeviceTiles
{
public:
    static constexpr int side = 8;

    KwDeviceTiles() = default;
    explicit KwDeviceTiles(const QSize &device);

    QSize deviceSize() const { return m_Device; }
    bool isEmpty() const;
    // Every tile that rect (device pixels) touches.
    void add(const QRect &rect);
    void add(const KwDeviceReach &reach);
    // The tiles of other (of the same device) added, taken away, or kept only where other
    // has them too.
    void unite(const KwDeviceTiles &other);
    void subtract(const KwDeviceTiles &other);
    void intersect(const KwDeviceTiles &other);
    KwDeviceTiles intersected(const KwDeviceTiles &other) const;
    KwDeviceTiles subtracted(const KwDeviceTiles &other) const;
    void clear();

    bool meets(const QRect &rect) const;
    bool meets(const KwDeviceReach &reach) const;
    // The device pixels of the tiles covered (cut at the device's edge), row by row.
    QVector<QRect> rects() const;
    QRegion region() const;
    QRect boundingRect() const;

private:
    bool tilesOf(const QRect &rect, int &left, int &top, int &right, int &bottom) const;
    // The covered tiles above and before each corner, made again after a change.
    void countCorners() const;
    int sum(int x, int y) const { return m_Sums.at(y * (m_Columns + 1) + x); }

    QSize m_Device;
    int m_Columns = 0;
    int m_Rows = 0;
    QVector<quint8> m_Covered;
    mutable QVector<int> m_Sums;
    mutable bool m_Counted = false;
};
