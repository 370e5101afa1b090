/*
 * Decides whether drawing a list of elements would repeat the last drawing, and copies the kept
 * pixels when it would. reuse builds a byte key from the image, the painter and the elements, then
 * compares it, the area and the pixels underneath with the stored ones. On a mismatch it stores
 * the new ones and the caller paints, after which keep takes the result. An element or device that
 * cannot be described goes through forget, so stale pixels cannot match later.
 */
#include "graph/space/kwspaceframecache.h"

#include "graph/space/kw3delement.h"

#include "foundation/image/kwrastertarget.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QDataStream>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtGui/QTransform>


namespace {

template<typename T>
void append(QByteArray &raw, const T &value)
{
    // The bytes go in as memory holds them, which is enough because the key is compared only with
    // one made by the same process; a type with padding or pointers would not compare by value.
    raw.append(reinterpret_cast<const char *>(&value), int(sizeof(T)));
}

void writePatch(QByteArray &raw, const Kw3DSurfacePolygon *e)
{
    append(raw, e->edgeColor().rgba64());
    append(raw, e->fillColor().rgba64());
    append(raw, e->edgeWidth());
    append(raw, e->isHighlighted());
    append(raw, e->cornerCount());
    for (int i = 0; i < e->cornerCount(); ++i) {
        append(raw, e->corners[i].x());
        append(raw, e->corners[i].y());
    }
}

// Everything the element's draw reads, in out or, for the many patches, in raw; false
// for a kind this does not know.
bool writeElement(QDataStream &out, QByteArray &raw, const Kw3DElement *element)
{
    // The kind of each element goes to raw, patch or not, and so records how the two streams
    // interleave: a line, a patch and a line leave 0, 2, 0 here.
    append(raw, qint32(element->kind()));
    if (element->kind() != 2)
        out << qint32(element->kind());
    switch (element->kind()) {
    case 0: {
        const auto *e = static_cast<const Kw3DLine *>(element);
        writePen(out, e->format().pen());
        out << e->isHighlighted() << e->start() << e->end();
        return true;
    }
    case 1: {
        const auto *e = static_cast<const Kw3DPolygon *>(element);
        writePen(out, e->format().pen());
        out << e->format().brush() << e->isDotted() << e->Kw3DUFPolygonBase::isHighlighted() << e->points()
            << e->showMarker() << e->marker();
        return true;
    }
    case 2:
        // Patches come by the thousand: their fields go in as they lie in memory.
        writePatch(raw, static_cast<const Kw3DSurfacePolygon *>(element));
        return true;
    case 3: {
        const auto *e = static_cast<const Kw3DText *>(element);
        out << e->position() << e->font() << e->color() << e->text() << qint32(e->alignment());
        return true;
    }
    case 4: {
        const auto *e = static_cast<const Kw3DEquation *>(element);
        KwEOptions options = e->options();
        out << e->position() << e->text() << options << options.toRecordText(0);
        return true;
    }
    case 5: {
        const auto *e = static_cast<const Kw3DArrow *>(element);
        out << e->head() << e->from() << e->pen() << qint32(e->style()) << qint32(e->size());
        return true;
    }
    case 6: {
        const auto *e = static_cast<const Kw3DPolyLine *>(element);
        writePen(out, e->format().pen());
        out << qint32(e->pointCount());
        for (int i = 0; i < e->pointCount(); ++i)
            out << e->points[i];
        return true;
    }
    case 7: {
        const auto *e = static_cast<const Kw3DPoint *>(element);
        writePen(out, e->format().pen());
        out << e->position() << qint32(e->style()) << qint32(e->size()) << qint32(e->label());
        // The text is keyed beside the number, so a change in how numberToText writes it also
        // counts as a difference; a negative label adds no text.
        if (e->label() >= 0)
            out << numberToText(e->label());
        return true;
    }
    case 8: {
        const auto *e = static_cast<const Kw3DFourgon *>(element);
        writePen(out, e->format().pen());
        out << e->format().brush() << e->isDotted() << e->Kw3DUFPolygonBase::isHighlighted() << e->outline();
        return true;
    }
    default:
        // An unknown kind makes frameKey fail and reuse forget, so such a list is painted each
        // time. A field newly read by an element's draw must be added above, or an outdated
        // picture could match.
        return false;
    }
}

bool frameKey(QPainter *painter, const QImage &image, const QRect &area,
              const QList<Kw3DElement *> &list, QByteArray &key)
{
    QByteArray raw;
    raw.reserve(list.size() * 64);
    QDataStream out(&key, QIODevice::WriteOnly);
    out << image.size() << qint32(image.format()) << qint32(image.dotsPerMeterX())
        << qint32(image.dotsPerMeterY()) << area;
    out << painter->deviceTransform() << qint32(painter->renderHints()) << painter->pen()
        << painter->brush() << painter->brushOrigin() << painter->font() << painter->background()
        << qint32(painter->backgroundMode()) << painter->opacity()
        << qint32(painter->compositionMode()) << qint32(painter->layoutDirection())
        << painter->paintEngine()->systemClip() << painter->hasClipping();
    if (painter->hasClipping())
        out << painter->clipPath();
    out << qint32(list.size());
    for (const Kw3DElement *element : list) {
        if (!writeElement(out, raw, element))
            return false;
    }
    out << raw;
    return true;
}

} // namespace

// With m_after null reuse finds no match, and with m_waiting off a later keep does nothing.
void KwSpaceFrameCache::forget()
{
    m_key.clear();
    m_before = QImage();
    m_after = QImage();
    m_waiting = false;
}

bool KwSpaceFrameCache::reuse(QPainter *painter, const QList<Kw3DElement *> &list)
{
    m_waiting = false;
    QImage *image = painter ? KwRasterTarget::image(painter) : nullptr;
    if (!image) {
        forget();
        return false;
    }
    const QRect area = KwRasterTarget::reachableArea(painter, *image);
    QByteArray key;
    if (area.isEmpty() || !frameKey(painter, *image, area, list, key)) {
        forget();
        return false;
    }
    // The pixel comparison stands last because it is the costly one. m_after is null when keep did
    // not finish the drawing noted before.
    if (key == m_key && area == m_area && !m_after.isNull() && KwRasterTarget::samePixels(*image, area, m_before)) {
        painter->save();
        painter->resetTransform();
        const QTransform base = painter->deviceTransform();
        // With the painter's own transform gone only the device's base remains. A mere shift can
        // be subtracted: an area at (10, 20) under a base of (3, 4) is drawn at (7, 16). With any
        // other base the elements are painted instead.
        if (base.type() <= QTransform::TxTranslate) {
            painter->setOpacity(1.0);
            // Source mode replaces the pixels: the kept ones already include what lay beneath, and
            // blending them would apply translucent parts twice.
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->setClipping(false);
            painter->drawImage(QPointF(area.topLeft()) - QPointF(base.dx(), base.dy()), m_after);
            painter->restore();
            // This follows restore, which would otherwise undo the state set here.
            m_left.setOn(painter);
            return true;
        }
        painter->restore();
    }
    m_key = key;
    m_area = area;
    m_clipping = painter->hasClipping();
    m_before = image->copy(area);
    m_after = QImage();
    m_waiting = true;
    return false;
}

void KwSpaceFrameCache::keep(QPainter *painter)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    QImage *image = painter ? KwRasterTarget::image(painter) : nullptr;
    // A drawing that changed the clip leaves a painter the copy could not give back.
    if (!image || painter->hasClipping() != m_clipping || (m_clipping && KwRasterTarget::reachableArea(painter, *image) != m_area)) {
        forget();
        return;
    }
    m_after = image->copy(m_area);
    m_left = KwPainterState::of(painter);
}
