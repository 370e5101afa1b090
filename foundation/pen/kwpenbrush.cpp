/*
 * Compares pen, brush and style number, and streams the pen followed by the brush; the stream
 * operators go through writePen and readPen.
 */
#include "foundation/pen/kwpenbrush.h"

#include "foundation/pen/kwqtpenstream.h"

#include <QtCore/QDataStream>

KwPenBrush::KwPenBrush()
    : m_brush(QColor(QStringLiteral("lightgray")), Qt::SolidPattern)
{
}

bool KwPenBrush::operator==(const KwPenBrush &other) const
{
    return m_pen == other.m_pen && m_brush == other.m_brush && m_style == other.m_style;
}

QDataStream &writePen(QDataStream &stream, const KwPenBrush &penBrush)
{
    writePen(stream, penBrush.pen());
    stream << penBrush.brush();
    return stream;
}

QDataStream &readPen(QDataStream &stream, KwPenBrush &penBrush)
{
    // Both parts are read into locals and handed over together at the end, so a failure in either
    // leaves penBrush as it was.
    KwPen pen = penBrush.pen();
    QBrush brush;
    readPen(stream, pen);
    // readQtBrush refuses a stream that has already failed, so a bad pen ends here too.
    if (!readQtBrush(stream, brush))
        return stream;
    if (stream.status() != QDataStream::Ok)
        return stream;
    penBrush.setPen(pen);
    penBrush.setBrush(brush);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const KwPenBrush &penBrush)
{
    return writePen(stream, penBrush);
}

QDataStream &operator>>(QDataStream &stream, KwPenBrush &penBrush)
{
    return readPen(stream, penBrush);
}
