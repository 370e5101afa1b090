#pragma once

#include "foundation/pen/kwpen.h"

#include <QtGui/QBrush>

class KwVector;
class QPainter;
class QRect;

// Paints the numbered line-end styles (heads, bars, slashes, dots and their doubled and
// tripled forms) at the end of a segment. Holds only the pen and brush; style and size are
// given to each call, so one mark serves every end of a figure. Style numbers are stored
// in figure records: 0 none, 1 open head, 2 filled head, 3 notched head, 4 fan head, 5 bar,
// 6 dot, 7 white disc, 8 ring, 9 double open head, 10 slash, 11 double slash, 12 triple
// slash, 13 double filled head, 14 double notched head, 15-17 opposed open, filled and
// notched heads, 18 open head with bar, 19 double bar, 20 triple bar, 21 spaced double
// filled head.
class KwArrowMark1
{
public:
    static constexpr int lastStyle = 21;

    KwArrowMark1() = default;
    virtual ~KwArrowMark1() = default;

    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    const QBrush &brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    // The brush becomes solid in colour with the given alpha (0-255).
    void setSolidColour(const QColor &colour, int alpha);
    // The pen becomes a copy of pen and the brush solid in the pen's colour, opaque.
    void setFillFromPen(const KwPen &pen);

    // Paints style at tip for a segment coming from tail, size in device units (the length
    // of one head). centred moves the mark half its size forward, so that a head drawn in
    // the middle of a segment is centred on the point. Leaves the painter's pen and brush
    // set to the mark's solid versions. Returns the square of half-width size around the
    // base point, also for a style that draws nothing.
    QRect draw(QPainter *painter, const KwVector &tip, const KwVector &tail, int style, int size,
               bool centred);

private:
    KwPen m_pen;
    QBrush m_brush;
};
