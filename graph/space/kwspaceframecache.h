#pragma once

#include "foundation/image/kwrastertarget.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTransform>

class Kw3DElement;

// The pixels one drawing of a space's elements left on a raster image, kept with all it
// was drawn from: every drawing field of the elements in drawing order, the painter's
// state and the pixels that lay under the drawing. A later drawing from the same inputs
// onto the same pixels would set the same pixels, so they are copied instead of painted.
// Painters on anything but a raster image always paint.
class KwSpaceFrameCache
{
public:
    // Puts the kept pixels in place when everything matches and answers true; otherwise
    // notes the inputs and the pixels underneath and answers false: the caller draws and
    // then calls keep.
    bool reuse(QPainter *painter, const QList<Kw3DElement *> &list);
    void keep(QPainter *painter);

private:
    void forget();

    QByteArray m_key;
    QRect m_area; // in device pixels
    QImage m_before;
    QImage m_after;
    // The painter as the elements left it, set again when the pixels are copied.
    KwPainterState m_left;
    bool m_clipping = false;
    bool m_waiting = false;
};
