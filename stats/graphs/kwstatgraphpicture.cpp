/*
 * Decides between copying a stored image of a graph and drawing it again, by comparing hash keys.
 * dataKey digests the options, columns, selection and calculation choices of a data set; a caller
 * works that into the contentKey it hands to paint, which digests the area and the painter's state
 * into a second key. When both match those of the stored image, paint copies it. Otherwise the
 * draw callback runs, into the image or, where canKeep refuses, straight on the painter.
 */
#include "stats/graphs/kwstatgraphpicture.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwgraphdigest.h"

#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwstatcompatibility.h"

#include <QtCore/QDataStream>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtCore/QItemSelectionModel>

namespace {

// Device pixels kept around the area for ink that antialiasing spreads past its edge.
constexpr int margin = 4;

void addString(KwGraphDigest &d, const QString &text)
{
    // UTF-16 units are two bytes each, so a text of 3 units adds 6 bytes.
    d.add(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Two colours of one RGBA value paint alike, whatever model they were given in.
void addColour(KwGraphDigest &d, const QColor &colour)
{
    d.word(colour.rgba64());
}

} // namespace

bool KwStatGraphPicture::canKeep(const QPainter *painter)
{
    if (!painter || !painter->isActive() || !painter->paintEngine() || !painter->device())
        return false;
    // Scaled views (zoom, printing resolutions) draw the real graph at their scale.
    return painter->paintEngine()->type() == QPaintEngine::Raster
            && painter->transform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0
            && painter->compositionMode() == QPainter::CompositionMode_SourceOver
            && painter->device()->devicePixelRatioF() == 1.0;
}

void KwGraphDigest::options(const KwOptionStat3 &o)
{
    QByteArray bytes;
    {
        // The inner scope ends the stream before its bytes are digested.
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        writeOptionStat3(stream, o);
    }
    add(bytes.constData(), bytes.size());
    const QByteArray look = o.unstreamedLook();
    add(look.constData(), look.size());
}

quint64 KwStatGraphPicture::optionsKey(const KwStatData3 &data)
{
    KwGraphDigest d;
    d.options(data.options());
    return d.hash();
}

quint64 KwStatGraphPicture::dataKey(const KwStatData3 &data, quint64 optionsKey, bool cells)
{
    KwGraphDigest d;
    d.word(optionsKey);
    // The literal false picks the bool overload, which then skips the options; with true the two
    // overloads would call each other without end.
    d.word(dataKey(data, false, cells));
    return d.hash();
}

quint64 KwStatGraphPicture::dataKey(const KwStatData3 &data, bool options, bool cells)
{
    if (options)
        return dataKey(data, optionsKey(data), cells);
    KwGraphDigest d;
    const KwOptionStat3 &o = data.options();
    // These option values are digested even when options is false, so hiding a data set changes
    // that key too.
    d.value(o.drawingScale());
    for (bool extra : o.extraStatColumns())
        d.value(extra);
    // The automatic box levels are left out: the measurement writes them from the rest.
    for (const KwOptionDataSet &set : o.dataSets()) {
        d.value(set.isHidden());
        d.value(set.isIgnored());
    }
    // A column's revision changes with every edit of its cells.
    for (int c = 0; c < KwStatData3::columnCount; ++c) {
        const KwStatColumn3 &column = data.column(c);
        // Without cells, an edit that leaves a column's types, title and letter alone keeps the
        // key.
        if (cells)
            d.word(column.revision());
        d.value(column.dataType());
        d.value(column.storedType());
        d.value(column.baseType());
        d.value(column.keepsTexts());
        addString(d, column.title());
        addString(d, column.letter());
    }
    // Selected cells of the table draw highlighted while it is shown.
    if (const QItemSelectionModel *selection = data.shownSelection()) {
        // Ranges are digested in the model's order. The same cells selected as other ranges give
        // another key, which costs only a redraw.
        for (const QItemSelectionRange &range : selection->selection()) {
            d.value(range.top());
            d.value(range.left());
            d.value(range.bottom());
            d.value(range.right());
        }
    }
    // These choices are shared by the program and not stored in the data set, so no column
    // revision or option would show their change.
    const KwStatCompatibility *choices = KwStatCompatibility::instance();
    d.value(choices->quartileMethod());
    d.value(choices->percentileMethod());
    d.value(choices->seasonalisedMethod());
    d.value(choices->showSampleSD());
    d.value(screenScaleRatio);
    return d.hash();
}

void KwStatGraphPicture::paint(QPainter *painter, const QRect &area, quint64 contentKey,
                               const std::function<void(QPainter *, Target)> &draw, bool updates)
{
    // The stored image and its keys stay untouched here, so a print between two repaints does not
    // cost the next one its copy.
    if (!canKeep(painter)) {
        draw(painter, Target::Device);
        return;
    }
    QPaintDevice *device = painter->device();
    const QTransform world = painter->transform();
    // The pixels the image covers. An area at 10,10 of 100 x 50 moved by 5.5,0 spans x 15.5 to
    // 115.5, is widened to 15 to 116, and with the margin starts at 11,6 and measures 109 x 58
    // before the cut to the device.
    const QRect bounds = QRectF(area)
                                 .translated(world.dx(), world.dy())
                                 .toAlignedRect()
                                 .adjusted(-margin, -margin, margin, margin)
                                 .intersected(QRect(0, 0, device->width(), device->height()));
    // An area wholly off the device leaves no pixels to store, but draw still runs.
    if (bounds.isEmpty()) {
        draw(painter, Target::Device);
        return;
    }

    KwGraphDigest d;
    for (int v : {area.x(), area.y(), area.width(), area.height(), bounds.x(), bounds.y(),
                  bounds.width(), bounds.height(), device->width(), device->height(),
                  device->logicalDpiX(), device->logicalDpiY(), int(painter->renderHints()),
                  int(painter->layoutDirection()), int(painter->backgroundMode()),
                  int(painter->pen().style()), int(painter->brush().style())})
        d.value(v);
    // The exact shift counts beside the rounded bounds: a fraction of a pixel changes the
    // antialiasing even where bounds stays the same.
    d.value(world.dx());
    d.value(world.dy());
    d.value(painter->pen().widthF());
    addColour(d, painter->pen().color());
    addColour(d, painter->brush().color());
    addColour(d, painter->background().color());
    addString(d, painter->font().key());
    const quint64 key = d.hash();

    if (!m_valid || key != m_key || contentKey != m_contentKey) {
        // With the image valid and the painter key equal, only the content can have changed, so
        // the old pixels may stay for draw to update. In other cases the image is cleared first.
        const bool kept = updates && m_valid && key == m_key && m_image.size() == bounds.size();
        if (!kept) {
            if (m_image.size() != bounds.size())
                m_image = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
            // Fonts measure at the device's resolution.
            m_image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
            // 0.0254 is the metres in an inch: 96 dpi gives 3780 dots per metre.
            m_image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
            m_image.fill(Qt::transparent);
        }
        {
            // This scope ends the painter on m_image before the image is drawn below.
            QPainter p(&m_image);
            p.setRenderHints(painter->renderHints());
            p.setLayoutDirection(painter->layoutDirection());
            p.setFont(painter->font());
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setBackground(painter->background());
            p.setBackgroundMode(painter->backgroundMode());
            // Moves the device position of bounds to the image's corner. In the example above the
            // shift is 5.5 - 11 = -5.5, so the area's left edge at 10 lands on 4.5.
            p.setTransform(QTransform::fromTranslate(world.dx() - bounds.x(), world.dy() - bounds.y()));
            draw(&p, kept ? Target::KeptPicture : Target::NewPicture);
        }
        m_origin = bounds.topLeft();
        m_key = key;
        m_contentKey = contentKey;
        m_valid = true;
        ++m_drawings;
    }
    // m_origin is in device pixels, so the caller's translation must be off for the copy or it
    // would count twice. The caller's clip is not passed to the image's painter; it acts on this
    // copy, and the image holds the whole area.
    painter->save();
    painter->resetTransform();
    painter->drawImage(m_origin, m_image);
    painter->restore();
}
