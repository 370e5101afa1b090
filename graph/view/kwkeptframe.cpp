#include "graph/view/kwkeptframe.h"

#include <QtCore/QDataStream>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtGui/QTextItem>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// area of image into kept, in the pixels kept already has where it is of that size: a
// frame's worth of fresh memory costs more than the copy.
void copyInto(const QImage &image, const QRect &area, QImage &kept)
{
    if (kept.size() != area.size() || kept.format() != image.format() || !kept.isDetached()) {
        kept = image.copy(area);
        return;
    }
    const int bytes = area.width() * image.depth() / 8;
    const int offset = area.x() * image.depth() / 8;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(kept.scanLine(y), image.constScanLine(area.y() + y) + offset, size_t(bytes));
}

} // namespace

namespace {

// Writes every call a painter hands its engine, in order, with the state it draws with.
// Images and pixmaps go in by their cache keys, which change with their pixels.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures), m_out(&m_bytes, QIODevice::WriteOnly) {}

    // The device pixels the calls so far can have set, with room for antialiasing, wide
    // pens and glyphs' overhang; unbounded after coordinates that are not finite.
    QRectF reach() const { return m_bound; }
    bool unbounded() const { return m_unbounded; }

    // The calls since the last take.
    QByteArray take()
    {
        QByteArray bytes = m_bytes;
        m_bytes.clear();
        m_out.device()->seek(0);
        return bytes;
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        m_out << quint8('S') << qint32(flags);
        if (flags & DirtyTransform)
            m_matrix = state.transform();
        if (flags & DirtyPen) {
            const QPen pen = state.pen();
            m_pen = pen;
            m_out << qint32(pen.style()) << pen.widthF() << qint32(pen.capStyle()) << qint32(pen.joinStyle())
                  << pen.miterLimit() << pen.dashOffset() << pen.isCosmetic();
            if (pen.style() == Qt::CustomDashLine)
                m_out << pen.dashPattern();
            brush(pen.brush());
        }
        if (flags & DirtyBrush)
            brush(state.brush());
        if (flags & DirtyBrushOrigin)
            m_out << state.brushOrigin();
        if (flags & DirtyBackground)
            brush(state.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            m_out << qint32(state.backgroundMode());
        if (flags & DirtyFont)
            m_out << state.font() << state.font().key();
        if (flags & DirtyTransform)
            m_out << state.transform();
        if (flags & DirtyClipEnabled)
            m_out << state.isClipEnabled();
        if (flags & DirtyClipRegion)
            m_out << qint32(state.clipOperation()) << state.clipRegion();
        if (flags & DirtyClipPath) {
            m_out << qint32(state.clipOperation());
            path(state.clipPath());
        }
        if (flags & DirtyHints)
            m_out << qint32(state.renderHints());
        if (flags & DirtyCompositionMode)
            m_out << qint32(state.compositionMode());
        if (flags & DirtyOpacity)
            m_out << state.opacity();
    }

    void drawRects(const QRectF *rects, int count) override
    {
        raw('R', rects, count);
        for (int i = 0; i < count; ++i)
            grow(rects[i].normalized(), penReach());
    }
    void drawLines(const QLineF *lines, int count) override
    {
        raw('L', lines, count);
        growByPoints(reinterpret_cast<const QPointF *>(lines), 2 * count);
    }
    void drawEllipse(const QRectF &rect) override
    {
        raw('E', &rect, 1);
        grow(rect.normalized(), penReach());
    }
    void drawPoints(const QPointF *points, int count) override
    {
        raw('p', points, count);
        growByPoints(points, count);
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        m_out << qint32(mode);
        raw('G', points, count);
        growByPoints(points, count);
    }
    void drawPath(const QPainterPath &p) override
    {
        m_out << quint8('P');
        path(p);
        grow(p.controlPointRect(), penReach());
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        m_out << quint8('X') << rect << source << pixmap.cacheKey();
        grow(rect.normalized(), 0);
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &at) override
    {
        m_out << quint8('T') << rect << at << pixmap.cacheKey();
        grow(rect.normalized(), 0);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override
    {
        m_out << quint8('I') << rect << source << image.cacheKey() << qint32(flags);
        grow(rect.normalized(), 0);
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        m_out << quint8('t') << at << item.text() << item.font() << item.font().key() << qint32(item.renderFlags())
              << item.width() << item.ascent() << item.descent();
        // Glyphs may stand out of the advance and the line by a good part of their size.
        const qreal em = item.ascent() + item.descent();
        grow(QRectF(at.x() - em, at.y() - item.ascent() - em, item.width() + 2 * em, 3 * em), 0);
    }

private:
    template<typename T>
    void raw(char tag, const T *items, int count)
    {
        m_out << quint8(tag) << qint32(count);
        m_out.writeRawData(reinterpret_cast<const char *>(items), int(sizeof(T)) * count);
    }

    void brush(const QBrush &b)
    {
        m_out << qint32(b.style()) << quint64(b.color().rgba64()) << b.transform();
        if (b.style() == Qt::TexturePattern)
            m_out << b.textureImage().cacheKey() << b.texture().cacheKey();
        else if (b.gradient())
            m_out << b;
    }

    void path(const QPainterPath &p)
    {
        m_out << qint32(p.fillRule()) << qint32(p.elementCount());
        for (int i = 0; i < p.elementCount(); ++i) {
            const QPainterPath::Element e = p.elementAt(i);
            m_out << qint32(e.type) << e.x << e.y;
        }
    }

    // How far a stroke with the pen can reach past the geometry, in the painter's units.
    qreal penReach() const
    {
        if (m_pen.style() == Qt::NoPen)
            return 0;
        const qreal width = m_pen.widthF();
        // Miter joins reach out to the miter limit, square caps past half the width.
        const qreal reach = width * std::max(m_pen.miterLimit(), qreal(1.5));
        return m_pen.isCosmetic() || width == 0 ? -std::max(reach, qreal(1.5)) : reach;
    }

    void growByPoints(const QPointF *points, int count)
    {
        if (count <= 0)
            return;
        qreal left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        grow(QRectF(QPointF(left, top), QPointF(right, bottom)), penReach());
    }

    // reach is in the painter's units, or in device pixels when negative (cosmetic pens).
    void grow(const QRectF &rect, qreal reach)
    {
        if (!std::isfinite(rect.left()) || !std::isfinite(rect.right()) || !std::isfinite(rect.top())
            || !std::isfinite(rect.bottom()) || !std::isfinite(reach)) {
            m_unbounded = true;
            return;
        }
        const qreal scale = std::max(std::hypot(m_matrix.m11(), m_matrix.m12()), std::hypot(m_matrix.m21(), m_matrix.m22()));
        const qreal margin = (reach < 0 ? -reach : reach * scale) + 2;
        QRectF device = m_matrix.mapRect(rect).adjusted(-margin, -margin, margin, margin);
        if (!std::isfinite(device.left()) || !std::isfinite(device.right()) || !std::isfinite(device.top())
            || !std::isfinite(device.bottom())) {
            m_unbounded = true;
            return;
        }
        m_bound = m_bound.isNull() ? device : m_bound.united(device);
    }

    QByteArray m_bytes;
    QDataStream m_out;
    QTransform m_matrix;
    QPen m_pen;
    QRectF m_bound;
    bool m_unbounded = false;
};

// A device that measures as the real one does and records what is painted on it.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QPaintDevice *real) : m_real(real) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_real->width();
        case PdmHeight:
            return m_real->height();
        case PdmWidthMM:
            return m_real->widthMM();
        case PdmHeightMM:
            return m_real->heightMM();
        case PdmNumColors:
            return m_real->colorCount();
        case PdmDepth:
            return m_real->depth();
        case PdmDpiX:
            return m_real->logicalDpiX();
        case PdmDpiY:
            return m_real->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_real->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_real->physicalDpiY();
        case PdmDevicePixelRatio:
            return m_real->devicePixelRatio();
        case PdmDevicePixelRatioScaled:
            return int(m_real->devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QPaintDevice *m_real;
    mutable RecordingEngine m_engine;
};

// The device, the area and all of the painter's state a drawing starts from.
QByteArray startKey(QPainter *painter, const QImage &image, const QRect &area)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << image.size() << qint32(image.format()) << qint32(image.dotsPerMeterX())
        << qint32(image.dotsPerMeterY()) << area;
    const QPaintDevice *device = painter->device();
    out << qint32(device->devType()) << qint32(device->width()) << qint32(device->height())
        << qint32(device->logicalDpiX()) << qint32(device->logicalDpiY()) << device->devicePixelRatioF();
    out << painter->deviceTransform() << painter->worldTransform() << qint32(painter->renderHints())
        << painter->pen() << painter->brush() << painter->brushOrigin() << painter->font()
        << painter->font().key() << painter->background() << qint32(painter->backgroundMode())
        << painter->opacity() << qint32(painter->compositionMode()) << qint32(painter->layoutDirection())
        << painter->paintEngine()->systemClip() << painter->hasClipping();
    if (painter->hasClipping())
        out << painter->clipPath();
    return key;
}

} // namespace

KwKeptFrame::PainterState KwKeptFrame::stateOf(QPainter *painter, const QImage &image)
{
    return {KwPainterState::of(painter), painter->hasClipping(), KwRasterTarget::reachableArea(painter, image)};
}

bool KwKeptFrame::copyBack(QPainter *painter, const QRect &area, const Layer &layer)
{
    painter->save();
    painter->resetTransform();
    const QTransform base = painter->deviceTransform();
    if (base.type() > QTransform::TxTranslate) {
        painter->restore();
        return false;
    }
    painter->setOpacity(1.0);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setClipping(false);
    painter->drawImage(QPointF(area.topLeft()) - QPointF(base.dx(), base.dy()), layer.after);
    painter->restore();
    layer.left.painter.setOn(painter);
    return true;
}

void KwKeptFrame::forget()
{
    m_start.clear();
    m_before = QImage();
    m_base = Layer();
    m_all = Layer();
}

void KwKeptFrame::paint(QPainter *painter, const Drawing &base, const Drawing &rest)
{
    QImage *image = KwRasterTarget::image(painter);
    const QRect reachable = image ? KwRasterTarget::reachableArea(painter, *image) : QRect();
    auto drawOnDevice = [&]() {
        forget();
        base(painter);
        rest(painter);
        ++m_baseDrawings;
        ++m_restDrawings;
    };
    bool invertible = false;
    const QTransform toDevice = painter->worldTransform().inverted(&invertible) * painter->deviceTransform();
    if (reachable.isEmpty() || !invertible) {
        drawOnDevice();
        return;
    }
    QByteArray baseCalls;
    QByteArray restCalls;
    QRect area = reachable;
    {
        RecordingDevice device(painter->device());
        QPainter recorder(&device);
        recorder.setRenderHints(painter->renderHints());
        recorder.setLayoutDirection(painter->layoutDirection());
        recorder.setFont(painter->font());
        recorder.setPen(painter->pen());
        recorder.setBrush(painter->brush());
        recorder.setBrushOrigin(painter->brushOrigin());
        recorder.setBackground(painter->background());
        recorder.setBackgroundMode(painter->backgroundMode());
        recorder.setOpacity(painter->opacity());
        recorder.setCompositionMode(painter->compositionMode());
        recorder.setWorldTransform(painter->worldTransform());
        if (painter->hasClipping())
            recorder.setClipPath(painter->clipPath());
        base(&recorder);
        // A state set at the end of the base goes in with the first call after it.
        baseCalls = device.engine().take();
        rest(&recorder);
        recorder.end();
        restCalls = device.engine().take();
        // Only the pixels the drawing can reach are kept and compared.
        if (!device.engine().unbounded())
            area &= toDevice.mapRect(device.engine().reach()).toAlignedRect();
    }
    if (area.isEmpty()) {
        drawOnDevice();
        return;
    }
    const QByteArray start = startKey(painter, *image, area);

    const bool sameStart = start == m_start && area == m_area && !m_before.isNull()
            && KwRasterTarget::samePixels(*image, area, m_before);
    const bool sameBase = sameStart && m_base.valid && baseCalls == m_base.calls;
    if (sameBase && m_all.valid && restCalls == m_all.calls && copyBack(painter, area, m_all))
        return;
    if (!sameStart) {
        m_start = start;
        m_area = area;
        copyInto(*image, area, m_before);
        m_base.valid = false;
        m_all.valid = false;
    }
    const PainterState before = stateOf(painter, *image);
    // A drawing that changed the clip leaves a painter the copy could not give back.
    auto keep = [&](Layer &layer, QByteArray &calls) {
        const PainterState left = stateOf(painter, *image);
        layer.valid = left.clipping == before.clipping && left.reach == before.reach
                && (!left.clipping || painter->clipPath() == m_clipPath);
        layer.calls = calls;
        if (layer.valid)
            copyInto(*image, area, layer.after);
        else
            layer.after = QImage();
        layer.left = left;
    };
    m_clipPath = painter->hasClipping() ? painter->clipPath() : QPainterPath();
    if (!(sameBase && copyBack(painter, area, m_base))) {
        base(painter);
        ++m_baseDrawings;
        keep(m_base, baseCalls);
    }
    rest(painter);
    ++m_restDrawings;
    keep(m_all, restCalls);
}
