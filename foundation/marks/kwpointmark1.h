#pragma once

#include "foundation/pen/kwpen.h"

#include <QtGui/QBrush>

class KwVector;
class QPainter;

// Paints the numbered point styles centred at a point. Style numbers are stored in figure
// records: 0 none, 1 plus, 2 small dot, 3 disc, 4 cross, 5 square, 6 diamond, 7 small dot,
// 8 star, 9 white disc, 10 ring; any other number paints the small dot.
class KwPointMark1
{
public:
    KwPointMark1() = default;
    virtual ~KwPointMark1() = default;

    const KwPen &pen() const { return m_pen; }
    // Only the colour is used: marks are outlined 0.75 pt wide.
    void setPen(const KwPen &pen) { m_pen = pen; }
    const QBrush &brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    // Kept for the owner; draw() takes its size as an argument. -1 when unset.
    double size() const { return m_size; }
    void setSize(double size) { m_size = size; }

    // Paints style centred at point, size in device units (a disc of size 5 has radius 4).
    // Points outside 0..50000 (exclusive) are not drawn. Leaves the painter's pen and
    // brush set to the mark's.
    void draw(QPainter *painter, const KwVector &point, int style, double size);
    // How far from its centre, along either axis, the pixels a mark of style and size
    // paints may lie, with an outline pen of that resolution (the owner's pen's).
    static double reach(int style, double size, double penResolution);

private:
    KwPen m_pen;
    QBrush m_brush;
    double m_size = -1;
    // The outline pen last made and the pen it was made from: marks of one owner are
    // drawn in runs with the same pen.
    KwPen m_outlineFrom;
    QPen m_outline;
    bool m_outlineMade = false;
};
