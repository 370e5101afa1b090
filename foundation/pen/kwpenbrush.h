#pragma once

#include "foundation/pen/kwpen.h"

#include <QtGui/QBrush>

class QDataStream;

// Pen, brush and a style number whose meaning belongs to its users (3-D elements,
// figures). The style number is not part of the stream form.
class KwPenBrush
{
public:
    KwPenBrush();

    const KwPen &pen() const { return m_pen; }
    KwPen &pen() { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    const QBrush &brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }

    bool operator==(const KwPenBrush &other) const;
    bool operator!=(const KwPenBrush &other) const { return !(*this == other); }

private:
    KwPen m_pen;
    QBrush m_brush;
    int m_style = 0;
};

QDataStream &writePen(QDataStream &stream, const KwPenBrush &penBrush);
QDataStream &readPen(QDataStream &stream, KwPenBrush &penBrush);
QDataStream &operator<<(QDataStream &stream, const KwPenBrush &penBrush);
QDataStream &operator>>(QDataStream &stream, KwPenBrush &penBrush);
