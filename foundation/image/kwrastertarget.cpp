/*
 * Finds the QImage behind a raster painter, bounds the pixels a drawing can touch there, and
 * compares that area with a stored copy. The image lookup comes first: reachableArea uses the
 * painter's engine unchecked. KwPainterState separately carries pen, brush, font, hints, opacity,
 * composition and world transform between painters, but not the clip.
 */
#include "foundation/image/kwrastertarget.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QRegion>

#include <cstring>

namespace KwRasterTarget {

QImage *image(QPainter *painter)
{
    QPaintEngine *engine = painter ? painter->paintEngine() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    // The cast below is valid only for a device that reports itself as an image.
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    // samePixels counts in whole bytes, so depths under 8 bits are refused.
    if (image->isNull() || image->depth() < 8 || image->devicePixelRatio() != 1.0)
        return nullptr;
    return image;
}

QRect reachableArea(QPainter *painter, const QImage &image)
{
    QRect area = image.rect();
    // An empty system clip means no restriction, not an empty area.
    const QRegion system = painter->paintEngine()->systemClip();
    if (!system.isEmpty())
        area &= system.boundingRect();
    // The clip bounds are logical coordinates; rounding outwards after mapping keeps partly
    // covered pixels.
    if (painter->hasClipping())
        area &= painter->deviceTransform().mapRect(painter->clipBoundingRect()).toAlignedRect();
    return area;
}

// Needs area inside image and both images in one format. At 32 bits, x 10 and width 5 compare 20
// bytes from byte 40, leaving out row padding.
bool samePixels(const QImage &image, const QRect &area, const QImage &kept)
{
    const int bytes = area.width() * image.depth() / 8;
    const int offset = area.x() * image.depth() / 8;
    for (int y = 0; y < area.height(); ++y) {
        if (std::memcmp(image.constScanLine(area.y() + y) + offset, kept.constScanLine(y), size_t(bytes)) != 0)
            return false;
    }
    return true;
}

} // namespace KwRasterTarget

KwPainterState KwPainterState::of(const QPainter *painter)
{
    KwPainterState state;
    state.m_pen = painter->pen();
    state.m_brush = painter->brush();
    state.m_brushOrigin = painter->brushOrigin();
    state.m_font = painter->font();
    state.m_background = painter->background();
    state.m_backgroundMode = painter->backgroundMode();
    state.m_hints = painter->renderHints();
    state.m_opacity = painter->opacity();
    state.m_composition = painter->compositionMode();
    state.m_world = painter->worldTransform();
    return state;
}

void KwPainterState::setOn(QPainter *painter) const
{
    painter->setPen(m_pen);
    painter->setBrush(m_brush);
    painter->setBrushOrigin(m_brushOrigin);
    painter->setFont(m_font);
    painter->setBackground(m_background);
    painter->setBackgroundMode(m_backgroundMode);
    // Setting hints only adds to those already on, so all are cleared first.
    painter->setRenderHints(~QPainter::RenderHints(), false);
    painter->setRenderHints(m_hints, true);
    painter->setOpacity(m_opacity);
    painter->setCompositionMode(m_composition);
    painter->setWorldTransform(m_world);
}
