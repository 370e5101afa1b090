#pragma once

#include "foundation/image/kwrastertarget.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

#include <functional>
#include <vector>

// The pixels a drawing left on a raster image, kept with what it drew: every call the
// drawing makes on a painter (geometry, pens, brushes, fonts, texts, transforms, clips),
// as a recording painter sees it, the painter's state and the pixels that lay under it,
// within the device pixels the calls can reach (a graph on a part of a page keeps that
// part).
// A later drawing that makes the same calls onto the same pixels sets the same pixels,
// so they are copied instead of painted. The drawing first runs on the recording painter,
// whose device answers the real device's metrics, so it must paint alike on both and
// leave nothing behind that a second run would change.
//
// A drawing may have a base (what lies under the plane's curves): when only what lies over
// it changed, the pixels the base left are copied and the rest is painted on them. When
// the rest differs from the kept one in a few calls, only the tiles those calls reach (as
// they were and as they are) take the base's pixels again and the rest is drawn there.
class KwKeptFrame
{
public:
    using Drawing = std::function<void(QPainter *)>;
    void paint(QPainter *painter, const Drawing &base, const Drawing &rest);
    void forget();

    // How often a paint drew the base, and the rest, on the device.
    int baseDrawings() const { return m_baseDrawings; }
    int restDrawings() const { return m_restDrawings; }
    // The device pixels the last paint drew the rest again on when it drew it only near
    // what changed; empty when it drew it everywhere or not at all.
    QRegion lastRedrawn() const { return m_redrawn; }

    // The calls of a recorded drawing one by one, each with the whole state it draws with,
    // as the recording engine lists them.
    struct CallState
    {
        QByteArray bytes;
        QTransform matrix;
        qreal reach = 0; // as the recording's pen reach
    };
    struct Call
    {
        char kind = 0;
        int begin = 0; // the call's bytes in the recording
        int end = 0;
        int data = 0; // where its points start, for polygons and polylines
        int count = 0;
        int mode = 0;
        int state = 0;
        QRectF reach; // the pixels it can set, on the recording's device
        bool unbounded = false;
    };
    struct Recording
    {
        QByteArray bytes;
        std::vector<Call> calls;
        std::vector<CallState> states;
        bool clipped = false; // the calls set a clip
    };

private:
    struct PainterState
    {
        KwPainterState painter;
        bool clipping = false;
        QRect reach;
    };
    struct Layer
    {
        QByteArray calls;
        Recording recording;
        QImage after;
        PainterState left;
        bool valid = false;
    };
    static PainterState stateOf(QPainter *painter, const QImage &image);
    static bool copyBack(QPainter *painter, const QRect &area, const Layer &layer);
    // Draws the rest again only on the tiles the calls that differ from the kept ones
    // reach; false, having drawn nothing, where that would not give the pixels of a whole
    // drawing.
    bool redrawNearChanges(QPainter *painter, const Drawing &rest, Recording &recording, const QTransform &toDevice);

    QByteArray m_start; // the device, the area and the painter's state before the drawing
    QRect m_area;       // in device pixels
    QImage m_before;
    QPainterPath m_clipPath; // the painter's clip before the drawing
    Layer m_base;
    Layer m_all;
    int m_baseDrawings = 0;
    int m_restDrawings = 0;
    QRegion m_redrawn;
};
