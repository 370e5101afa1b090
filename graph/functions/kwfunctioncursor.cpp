#include "graph/functions/kwfunctioncursor.h"

#include <QtGui/QPainter>

void KwFunctionPaintContext::addScreenPoint(const QPointF &point, QPainter *painter)
{
    if (m_screenPointCount == screenPointCapacity) {
        if (painter)
            painter->drawPolyline(m_screenPoints, m_screenPointCount);
        // The next part starts where the drawn one ended, so the line stays whole.
        m_screenPoints[0] = m_screenPoints[screenPointCapacity - 1];
        m_screenPointCount = 1;
    }
    m_screenPoints[m_screenPointCount++] = point;
}

void KwFunctionPaintContext::endScreenRun(QPainter *painter)
{
    if (painter && m_screenPointCount > 1)
        painter->drawPolyline(m_screenPoints, m_screenPointCount);
    m_screenPointCount = 0;
}
