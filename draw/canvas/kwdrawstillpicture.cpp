#include "draw/canvas/kwdrawstillpicture.h"

#include "figures/framework/kwfigure.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPicture>
#include <QtGui/QRegion>

#include <cmath>

namespace {

// Larger pictures are not kept: the full paint is the lesser cost there.
constexpr qint64 maxPixels = 6000LL * 4000;
// Device pixels added round a recorded figure: the recording counts half the pen's
// whole width, which leaves out antialiasing, fractional widths and square caps.
constexpr int reachMargin = 6;

bool integral(qreal value)
{
    return value == std::floor(value);
}

// The device pixels wholly inside rect (device units).
QRect wholePixelsIn(const QRectF &rect)
{
    const int left = int(std::ceil(rect.left()));
    const int top = int(std::ceil(rect.top()));
    const int right = int(std::floor(rect.right()));
    const int bottom = int(std::floor(rect.bottom()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

bool KwDrawStillPicture::Key::operator==(const Key &other) const
{
    return ids == other.ids && moving == other.moving && transform == other.transform
           && page == other.page && background == other.background && dpi == other.dpi
           && deviceSize == other.deviceSize && systemClip == other.systemClip;
}

void KwDrawStillPicture::drop()
{
    m_All = QImage();
    m_Below = QImage();
    m_Scratch = QImage();
    m_Reach.clear();
    m_Fresh = QRegion();
    m_FramePainted = false;
    m_FirstMoving = -1;
    m_Key = Key();
    m_LastDrag = Drag();
    m_Resumed = false;
}

void KwDrawStillPicture::settle()
{
    m_Resumed = false;
    if (!isKept() || m_FirstMoving < 0)
        return;
    if (!m_FramePainted) {
        drop();
        return;
    }
    // What the frame's pixels cover of the still figures, to give m_All back to them.
    const QRect fresh = m_Fresh.boundingRect();
    m_LastDrag = {m_Key, fresh, m_All.copy(fresh), m_Below, m_Reach, m_FirstMoving,
                  m_StateAtFirstMoving};
    {
        // Whole pixels copied, as the frame showed them.
        QPainter all(&m_All);
        all.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &rect : m_Fresh)
            all.drawImage(rect, m_Scratch, rect);
    }
    m_Below = QImage();
    m_Scratch = QImage();
    m_Reach.clear();
    m_Fresh = QRegion();
    m_FirstMoving = -1;
    m_Key.moving.fill(false);
}

bool KwDrawStillPicture::resumeLastDrag(const QVector<bool> &changed)
{
    const Drag &drag = m_LastDrag;
    if (!isKept() || drag.firstMoving < 0 || changed.size() != drag.key.moving.size())
        return false;
    for (int i = 0; i < changed.size(); ++i) {
        if (changed.at(i) && !drag.key.moving.at(i))
            return false;
    }
    QImage scratch = deviceImage(drag.key);
    if (scratch.isNull())
        return false;
    {
        // m_All is the picture that drag settled into: where its last frame painted, the
        // still figures as they were.
        QPainter all(&m_All);
        all.setCompositionMode(QPainter::CompositionMode_Source);
        all.drawImage(drag.fresh.topLeft(), drag.stillUnderFresh);
    }
    m_Below = drag.below;
    m_Scratch = scratch;
    m_Reach = drag.reach;
    m_FirstMoving = drag.firstMoving;
    m_StateAtFirstMoving = drag.stateAtFirstMoving;
    m_Key = drag.key;
    m_Fresh = QRegion();
    m_FramePainted = false;
    m_Resumed = true;
    return true;
}

QImage KwDrawStillPicture::deviceImage(const Key &key) const
{
    QImage image(key.deviceSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // Text and the grid measure by the device's resolution.
    const int dotsPerMetre = qRound(key.dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

bool KwDrawStillPicture::paint(QPainter *painter, const QRect &page,
                               const QVector<KwFigure *> &figures, const QVector<bool> &moving,
                               const PaintUnder &under, const PaintFigure &paintFigure)
{
    if (!painter || !painter->isActive() || figures.size() != moving.size())
        return false;
    QPaintEngine *engine = painter->paintEngine();
    // Only the raster engine paints a picture's pixels as it paints the device's. What
    // it paints on: under a redirection (a widget painting into its window's backing
    // store, or grabbed) another device than the painter's own.
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || engine->type() != QPaintEngine::Raster || painter->hasClipping()
        || device->devicePixelRatioF() != 1.0 || painter->device()->devicePixelRatioF() != 1.0)
        return false;
    const QBrush background = painter->brush();
    if (background.style() != Qt::SolidPattern || background.color().alpha() != 255)
        return false;

    // The painter's units in device pixels, and the redirection's part of that.
    const QTransform transform = painter->deviceTransform();
    painter->save();
    painter->resetTransform();
    const QTransform redirection = painter->deviceTransform();
    painter->restore();
    if (redirection.type() > QTransform::TxTranslate || !integral(redirection.dx())
        || !integral(redirection.dy()))
        return false;
    const QPoint origin(int(redirection.dx()), int(redirection.dy()));

    Key key;
    key.deviceSize = QSize(device->width(), device->height());
    key.systemClip = engine->systemClip();
    const QRect painted = key.systemClip.isEmpty() ? QRect(QPoint(0, 0), key.deviceSize)
                                                   : key.systemClip.boundingRect();
    // Where the background leaves a pixel partly covered, what lay under it shows
    // through, which a picture does not hold.
    if (!wholePixelsIn(transform.mapRect(QRectF(page))).contains(painted)
        || qint64(key.deviceSize.width()) * key.deviceSize.height() > maxPixels)
        return false;
    key.ids.reserve(figures.size());
    for (const KwFigure *figure : figures)
        key.ids.append(figure->uniqueId());
    key.moving = moving;
    key.transform = transform;
    key.page = page;
    key.background = background.color().rgba();
    key.dpi = painter->device()->logicalDpiX();
    if (!(isKept() && key == m_Key) && !build(painter, page, figures, key, under, paintFigure))
        return false;

    QRegion fresh;
    for (int i = m_FirstMoving; m_FirstMoving >= 0 && i < figures.size(); ++i) {
        if (moving.at(i))
            fresh += reach(figures.at(i), transform, m_StateAtFirstMoving, paintFigure);
    }
    fresh &= QRegion(painted);

    if (!fresh.isEmpty()) {
        const QRect bounds = fresh.boundingRect();
        {
            QPainter copy(&m_Scratch);
            copy.setCompositionMode(QPainter::CompositionMode_Source);
            copy.drawImage(bounds, m_Below, bounds);
        }
        m_Scratch.paintEngine()->setSystemClip(m_Key.systemClip);
        {
            QPainter scratch(&m_Scratch);
            m_StateAtFirstMoving.setOn(&scratch);
            scratch.setWorldTransform(transform);
            for (int i = m_FirstMoving; i < figures.size(); ++i) {
                if (moving.at(i) || (m_Reach.at(i).intersects(bounds) && fresh.intersects(m_Reach.at(i))))
                    paintFigure(&scratch, figures.at(i));
            }
        }
        m_Scratch.paintEngine()->setSystemClip(QRegion());
    }
    m_Fresh = fresh;
    m_FramePainted = true;

    // Whole pixels copied: a clip here changes nothing drawn.
    painter->save();
    painter->resetTransform();
    painter->drawImage(-origin, m_All);
    if (!fresh.isEmpty()) {
        painter->setClipRegion(fresh.translated(-origin));
        painter->drawImage(-origin, m_Scratch);
    }
    painter->restore();
    return true;
}

bool KwDrawStillPicture::build(QPainter *painter, const QRect &page,
                               const QVector<KwFigure *> &figures, const Key &key,
                               const PaintUnder &under, const PaintFigure &paintFigure)
{
    drop();
    int first = -1;
    for (int i = 0; i < figures.size() && first < 0; ++i) {
        if (key.moving.at(i))
            first = i;
    }
    QImage all = deviceImage(key);
    // Only frames with figures moving paint into a scratch picture.
    QImage scratch = first >= 0 ? deviceImage(key) : QImage();
    if (all.isNull() || (first >= 0 && scratch.isNull()))
        return false;
    all.fill(Qt::transparent);
    QImage below;
    all.paintEngine()->setSystemClip(key.systemClip);
    {
        QPainter picture(&all);
        KwPainterState::of(painter).setOn(&picture);
        picture.setWorldTransform(key.transform);
        picture.drawRect(page);
        under(&picture);
        for (int i = 0; i < figures.size(); ++i) {
            if (i == first) {
                // The raster engine has drawn every call so far into the image's memory.
                below = all.copy();
                m_StateAtFirstMoving = KwPainterState::of(&picture);
            }
            if (!key.moving.at(i))
                paintFigure(&picture, figures.at(i));
        }
    }
    all.paintEngine()->setSystemClip(QRegion());
    m_Reach = QVector<QRect>(figures.size());
    for (int i = first + 1; first >= 0 && i < figures.size(); ++i) {
        if (!key.moving.at(i))
            m_Reach[i] = reach(figures.at(i), key.transform, m_StateAtFirstMoving, paintFigure);
    }
    m_All = all;
    m_Below = below;
    m_Scratch = scratch;
    m_FirstMoving = first;
    m_Key = key;
    ++m_Builds;
    return true;
}

QRect KwDrawStillPicture::reach(KwFigure *figure, const QTransform &transform, const KwPainterState &state,
                                const PaintFigure &paintFigure) const
{
    QPicture recording;
    {
        QPainter recorder(&recording);
        state.setOn(&recorder);
        recorder.setWorldTransform(transform);
        paintFigure(&recorder, figure);
    }
    const QRect recorded = recording.boundingRect();
    if (recorded.isEmpty())
        return QRect();
    return recorded.adjusted(-reachMargin, -reachMargin, reachMargin, reachMargin);
}
