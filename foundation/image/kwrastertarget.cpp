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
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (image->isNull() || image->depth() < 8 || image->devicePixelRatio() != 1.0)
        return nullptr;
    return image;
}

QRect reachableArea(QPainter *painter, const QImage &image)
{
    QRect area = image.rect();
    const QRegion system = painter->paintEngine()->systemClip();
    if (!system.isEmpty())
        area &= system.boundingRect();
    if (painter->hasClipping())
        area &= painter->deviceTransform().mapRect(painter->clipBoundingRect()).toAlignedRect();
    return area;
}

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
    return {painter->pen(), painter->brush(), painter->brushOrigin(), painter->font(), painter->background(),
            painter->backgroundMode(), painter->renderHints(), painter->opacity(), painter->compositionMode(),
            painter->worldTransform()};
}

void KwPainterState::setOn(QPainter *painter) const
{
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setBrushOrigin(brushOrigin);
    painter->setFont(font);
    painter->setBackground(background);
    painter->setBackgroundMode(backgroundMode);
    painter->setRenderHints(~QPainter::RenderHints(), false);
    painter->setRenderHints(hints, true);
    painter->setOpacity(opacity);
    painter->setCompositionMode(composition);
    painter->setWorldTransform(world);
}
