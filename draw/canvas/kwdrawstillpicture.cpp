#include "draw/canvas/kwdrawstillpicture.h"

#include "figures/framework/kwfigure.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QTextItem>
#include <QtGui/QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Larger pictures are not kept: the full paint is the lesser cost there.
constexpr qint64 maxPixels = 6000LL * 4000;
// Device pixels added round what a figure's drawings reach: antialiasing, and the
// rasteriser's rounding.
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

// A part of the device made of square tiles: a cover of every rectangle added, which
// tells of any other rectangle at once whether it meets the cover.
class TileCover
{
public:
    explicit TileCover(const QSize &device)
        : m_Device(device), m_Columns((device.width() + tile - 1) / tile),
          m_Rows((device.height() + tile - 1) / tile), m_Sums((m_Columns + 1) * (m_Rows + 1), 0)
    {
    }

    // Only before close.
    void add(const QRect &rect)
    {
        int left, top, right, bottom;
        if (!tilesOf(rect, left, top, right, bottom))
            return;
        // Marks at the corners: their sums over each tile's rows and columns before it
        // count the rectangles that cover the tile.
        ++at(left, top);
        --at(right + 1, top);
        --at(left, bottom + 1);
        ++at(right + 1, bottom + 1);
    }

    void close()
    {
        for (int y = 0; y <= m_Rows; ++y) {
            for (int x = 0; x <= m_Columns; ++x)
                at(x, y) += (x > 0 ? at(x - 1, y) : 0) + (y > 0 ? at(x, y - 1) : 0)
                            - (x > 0 && y > 0 ? at(x - 1, y - 1) : 0);
        }
        // From counts to covered or not, then to how many covered tiles lie before and
        // above each corner, so that a rectangle's covered tiles are four reads away.
        m_Covered = QVector<bool>(m_Columns * m_Rows);
        for (int y = 0; y < m_Rows; ++y) {
            for (int x = 0; x < m_Columns; ++x)
                m_Covered[y * m_Columns + x] = at(x, y) > 0;
        }
        m_Sums.fill(0);
        for (int y = 0; y < m_Rows; ++y) {
            for (int x = 0; x < m_Columns; ++x)
                at(x + 1, y + 1) = int(m_Covered.at(y * m_Columns + x)) + at(x, y + 1)
                                   + at(x + 1, y) - at(x, y);
        }
    }

    bool meets(const QRect &rect) const
    {
        int left, top, right, bottom;
        return tilesOf(rect, left, top, right, bottom)
               && sum(right + 1, bottom + 1) - sum(left, bottom + 1) - sum(right + 1, top)
                          + sum(left, top)
                      > 0;
    }

    // The device pixels covered, row by row of tiles.
    QVector<QRect> rects() const
    {
        QVector<QRect> rects;
        for (int y = 0; y < m_Rows; ++y) {
            for (int x = 0; x < m_Columns; ++x) {
                if (!m_Covered.at(y * m_Columns + x))
                    continue;
                int end = x;
                while (end + 1 < m_Columns && m_Covered.at(y * m_Columns + end + 1))
                    ++end;
                rects.append(QRect(x * tile, y * tile, (end - x + 1) * tile, tile)
                                 & QRect(QPoint(0, 0), m_Device));
                x = end;
            }
        }
        return rects;
    }

private:
    static constexpr int tile = 16;

    bool tilesOf(const QRect &rect, int &left, int &top, int &right, int &bottom) const
    {
        const QRect inside = rect & QRect(QPoint(0, 0), m_Device);
        if (inside.isEmpty())
            return false;
        left = inside.left() / tile;
        top = inside.top() / tile;
        right = inside.right() / tile;
        bottom = inside.bottom() / tile;
        return true;
    }
    int &at(int x, int y) { return m_Sums[y * (m_Columns + 1) + x]; }
    int sum(int x, int y) const { return m_Sums.at(y * (m_Columns + 1) + x); }

    QSize m_Device;
    int m_Columns;
    int m_Rows;
    // While adding, the corner marks; after close, the covered tiles before each corner.
    QVector<int> m_Sums;
    QVector<bool> m_Covered;
};

// A device that paints nothing and gathers the device pixels its drawings would reach:
// each drawing's shape, widened by its pen's whole width, through the painter's
// transform. It takes the drawings untransformed, as a recording does, at a small part
// of a recording's cost.
class ReachEngine : public QPaintEngine
{
public:
    ReachEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QRectF reached() const { return m_Reached; }
    void restart() { m_Reached = QRectF(); }

    bool begin(QPaintDevice *) override
    {
        m_Reached = QRectF();
        return true;
    }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath &path) override { stroked(path.controlPointRect()); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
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
        stroked(QRectF(QPointF(left, top), QPointF(right, bottom)));
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QVector<QPointF> exact(count);
        for (int i = 0; i < count; ++i)
            exact[i] = points[i];
        drawPolygon(exact.constData(), count, mode);
    }
    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override { covered(rect); }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &, const QPointF &) override
    {
        covered(rect);
    }
    void drawImage(const QRectF &rect, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        covered(rect);
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // Glyphs may lean out of their advances: half the line's height either side.
        const qreal height = item.ascent() + item.descent();
        covered(QRectF(p.x() - height / 2, p.y() - item.ascent(), item.width() + height, height));
    }

private:
    void stroked(const QRectF &shape)
    {
        const QPen pen = painter()->pen();
        // Half the width each side, a square cap or a miter join the rest.
        const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
        const qreal width = pen.style() == Qt::NoPen ? 0.0
                            : std::max<qreal>(pen.widthF(), 1.0)
                                  * (miter ? std::max<qreal>(pen.miterLimit() / 2, 1.0) : 1.0);
        if (pen.isCosmetic()) {
            // The width in device pixels.
            covered(shape, width);
        } else {
            covered(shape.adjusted(-width, -width, width, width));
        }
    }
    void covered(const QRectF &shape, qreal deviceWidening = 0.0)
    {
        const QRectF mapped = painter()->combinedTransform().mapRect(shape).adjusted(
            -deviceWidening, -deviceWidening, deviceWidening, deviceWidening);
        m_Reached = m_Reached.isNull() ? mapped : m_Reached.united(mapped);
    }

    QRectF m_Reached;
};

class ReachDevice : public QPaintDevice
{
public:
    ReachDevice(const QSize &size, int dpi) : m_Size(size), m_Dpi(dpi) {}
    QPaintEngine *paintEngine() const override { return &m_Engine; }
    // The device pixels reached since the painter began or since the last restart,
    // widened by what antialiasing may add.
    QRect reached() const
    {
        const QRectF reached = m_Engine.reached();
        if (reached.isNull())
            return QRect();
        // A drawing far off the device (a line's end dragged or snapped far away) reaches
        // its edges at most; one whose numbers are not finite may reach anywhere on it.
        const QRectF device(-reachMargin, -reachMargin, m_Size.width() + 2.0 * reachMargin,
                            m_Size.height() + 2.0 * reachMargin);
        if (!std::isfinite(reached.left()) || !std::isfinite(reached.top())
            || !std::isfinite(reached.right()) || !std::isfinite(reached.bottom()))
            return device.toRect();
        // Clamped by hand: a drawing of no width or height still reaches the pixels its
        // antialiasing touches, and QRectF's intersection takes it as empty.
        const QRectF inside(QPointF(std::max(reached.left(), device.left()),
                                    std::max(reached.top(), device.top())),
                            QPointF(std::min(reached.right(), device.right()),
                                    std::min(reached.bottom(), device.bottom())));
        if (inside.width() < 0 || inside.height() < 0)
            return QRect();
        return inside.toAlignedRect().adjusted(-reachMargin, -reachMargin, reachMargin, reachMargin);
    }
    void restart() { m_Engine.restart(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_Size.width();
        case PdmHeight:
            return m_Size.height();
        case PdmWidthMM:
            return qRound(m_Size.width() * 25.4 / m_Dpi);
        case PdmHeightMM:
            return qRound(m_Size.height() * 25.4 / m_Dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_Dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_Size;
    int m_Dpi;
    mutable ReachEngine m_Engine;
};

// The pixels of rect in from put into to, both of the same size and format.
void copyPixels(QImage &to, const QImage &from, const QRect &rect)
{
    const int bytes = rect.width() * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(to.scanLine(y) + rect.left() * 4, from.constScanLine(y) + rect.left() * 4,
                    size_t(bytes));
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
    m_Ground = QImage();
    m_Below = QImage();
    m_Scratch = QImage();
    m_Reach.clear();
    m_ReachKnown.clear();
    m_FrameReach.clear();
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
    m_LastDrag = {m_Key,   fresh,         m_All.copy(fresh),   m_Below,
                  m_Reach, m_ReachKnown, m_FirstMoving, m_StateAtFirstMoving};
    {
        // Whole pixels copied, as the frame showed them.
        QPainter all(&m_All);
        all.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &rect : m_Fresh)
            all.drawImage(rect, m_Scratch, rect);
    }
    // The moving figures stand where the frame painted them.
    for (int i = m_FirstMoving; i < m_Key.moving.size(); ++i) {
        if (m_Key.moving.at(i)) {
            m_Reach[i] = m_FrameReach.at(i);
            m_ReachKnown[i] = true;
        }
    }
    m_Below = QImage();
    m_Scratch = QImage();
    m_FrameReach.clear();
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
    m_ReachKnown = drag.reachKnown;
    m_FrameReach = QVector<QRect>(m_Reach.size());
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
    if (!(isKept() && key == m_Key) && !derive(painter, page, figures, key, under, paintFigure)
        && !build(painter, page, figures, key, under, paintFigure))
        return false;

    QRegion fresh;
    for (int i = m_FirstMoving; m_FirstMoving >= 0 && i < figures.size(); ++i) {
        if (moving.at(i)) {
            m_FrameReach[i] = reach(figures.at(i), m_Key, m_StateAtFirstMoving, paintFigure);
            fresh += m_FrameReach.at(i);
        }
    }
    fresh &= QRegion(painted);

    if (!fresh.isEmpty()) {
        const QRect bounds = fresh.boundingRect();
        paintOverBelow(bounds, figures, [&](int i) {
            return moving.at(i) || (m_Reach.at(i).intersects(bounds) && fresh.intersects(m_Reach.at(i)));
        }, paintFigure);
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
    QImage ground;
    all.paintEngine()->setSystemClip(key.systemClip);
    {
        QPainter picture(&all);
        paintGround(&picture, painter, page, key, under);
        // The raster engine has drawn every call so far into the image's memory.
        ground = all.copy();
        m_StateAtFigures = KwPainterState::of(&picture);
        for (int i = 0; i < figures.size(); ++i) {
            if (i == first) {
                below = all.copy();
                m_StateAtFirstMoving = KwPainterState::of(&picture);
            }
            if (!key.moving.at(i))
                paintFigure(&picture, figures.at(i));
        }
    }
    all.paintEngine()->setSystemClip(QRegion());
    m_Reach = QVector<QRect>(figures.size());
    m_ReachKnown = QVector<bool>(figures.size(), false);
    m_FrameReach = QVector<QRect>(figures.size());
    for (int i = first + 1; first >= 0 && i < figures.size(); ++i) {
        if (!key.moving.at(i)) {
            m_Reach[i] = reach(figures.at(i), key, m_StateAtFirstMoving, paintFigure);
            m_ReachKnown[i] = true;
        }
    }
    m_All = all;
    m_Ground = ground;
    m_Below = below;
    m_Scratch = scratch;
    m_FirstMoving = first;
    m_Key = key;
    ++m_Builds;
    return true;
}

void KwDrawStillPicture::paintGround(QPainter *picture, QPainter *painter, const QRect &page,
                                     const Key &key, const PaintUnder &under)
{
    KwPainterState::of(painter).setOn(picture);
    picture->setWorldTransform(key.transform);
    picture->drawRect(page);
    under(picture);
}

void KwDrawStillPicture::paintOverBelow(const QRect &bounds, const QVector<KwFigure *> &figures,
                                        const std::function<bool(int)> &painted,
                                        const PaintFigure &paintFigure)
{
    {
        QPainter copy(&m_Scratch);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(bounds, m_Below, bounds);
    }
    m_Scratch.paintEngine()->setSystemClip(m_Key.systemClip);
    {
        QPainter scratch(&m_Scratch);
        m_StateAtFirstMoving.setOn(&scratch);
        scratch.setWorldTransform(m_Key.transform);
        for (int i = m_FirstMoving; i < figures.size(); ++i) {
            if (painted(i))
                paintFigure(&scratch, figures.at(i));
        }
    }
    m_Scratch.paintEngine()->setSystemClip(QRegion());
}

void KwDrawStillPicture::learnReach(const QVector<KwFigure *> &figures,
                                    const PaintFigure &paintFigure)
{
    if (!isKept() || m_FirstMoving >= 0 || m_Resumed || figures.size() != m_Key.ids.size()
        || m_ReachKnown.size() != figures.size())
        return;
    for (int i = 0; i < figures.size(); ++i) {
        if (figures.at(i)->uniqueId() != m_Key.ids.at(i)) {
            drop();
            return;
        }
    }
    // One painter for all: each figure finds the state it finds in a paint of its own.
    ReachDevice device(m_Key.deviceSize, m_Key.dpi);
    QPainter recorder(&device);
    for (int i = 0; i < figures.size(); ++i) {
        if (m_ReachKnown.at(i))
            continue;
        device.restart();
        recorder.save();
        m_StateAtFigures.setOn(&recorder);
        recorder.setWorldTransform(m_Key.transform);
        paintFigure(&recorder, figures.at(i));
        recorder.restore();
        m_Reach[i] = device.reached();
        m_ReachKnown[i] = true;
    }
}

bool KwDrawStillPicture::derive(QPainter *painter, const QRect &page,
                                const QVector<KwFigure *> &figures, const Key &key,
                                const PaintUnder &under, const PaintFigure &paintFigure)
{
    // Only from a picture of the same figures, none of them moving.
    if (!isKept() || m_FirstMoving >= 0 || m_Resumed)
        return false;
    Key standing = key;
    standing.moving = m_Key.moving;
    const int first = int(std::find(key.moving.begin(), key.moving.end(), true) - key.moving.begin());
    if (!(standing == m_Key) || first >= figures.size())
        return false;
    // The same figures as the last drag's: its pictures, as an undo of it takes them back.
    if (m_LastDrag.firstMoving >= 0 && m_LastDrag.key == key && resumeLastDrag(key.moving)) {
        m_Resumed = false;
        return true;
    }
    if (m_ReachKnown.size() != figures.size()
        || std::find(m_ReachKnown.begin(), m_ReachKnown.end(), false) != m_ReachKnown.end())
        return false;
    QImage below = m_All.copy();
    QImage scratch = deviceImage(key);
    if (below.isNull() || scratch.isNull())
        return false;

    // Under the first moving figure: the settled picture but where that figure or one
    // above it reached, there the figures under it painted again over the background.
    TileCover above(key.deviceSize);
    for (int i = first; i < figures.size(); ++i)
        above.add(m_Reach.at(i));
    above.close();
    // The figures there are painted over the ground as the build found it; pixels
    // elsewhere in scratch are never shown.
    const bool groundKept = m_Ground.size() == scratch.size() && m_Ground.format() == scratch.format();
    if (groundKept) {
        for (const QRect &rect : above.rects())
            copyPixels(scratch, m_Ground, rect);
    } else {
        scratch.fill(Qt::transparent);
    }
    scratch.paintEngine()->setSystemClip(key.systemClip);
    {
        QPainter ground(&scratch);
        if (groundKept)
            m_StateAtFigures.setOn(&ground);
        else
            paintGround(&ground, painter, page, key, under);
        for (int i = 0; i < first; ++i) {
            if (above.meets(m_Reach.at(i)))
                paintFigure(&ground, figures.at(i));
        }
    }
    scratch.paintEngine()->setSystemClip(QRegion());
    for (const QRect &rect : above.rects())
        copyPixels(below, scratch, rect);

    m_Below = below;
    m_Scratch = scratch;
    m_FirstMoving = first;
    m_StateAtFirstMoving = m_StateAtFigures;
    m_Key = key;
    m_FrameReach = QVector<QRect>(figures.size());
    m_Fresh = QRegion();
    m_FramePainted = false;
    // Past this the picture no longer holds what the last drag's undo would take back.
    m_LastDrag = Drag();

    // Every still figure: the settled picture but where the moving figures reached; there
    // the still ones above the first moving one painted again over the picture under it.
    TileCover lifted(key.deviceSize);
    for (int i = first; i < figures.size(); ++i) {
        if (key.moving.at(i))
            lifted.add(m_Reach.at(i));
    }
    lifted.close();
    const QVector<QRect> rects = lifted.rects();
    QRect bounds;
    for (const QRect &rect : rects)
        bounds |= rect;
    if (!bounds.isEmpty()) {
        paintOverBelow(bounds, figures, [&](int i) {
            return !key.moving.at(i) && lifted.meets(m_Reach.at(i));
        }, paintFigure);
        for (const QRect &rect : rects)
            copyPixels(m_All, m_Scratch, rect);
    }
    return true;
}

QRect KwDrawStillPicture::reach(KwFigure *figure, const Key &key, const KwPainterState &state,
                                const PaintFigure &paintFigure) const
{
    ReachDevice device(key.deviceSize, key.dpi);
    {
        QPainter recorder(&device);
        state.setOn(&recorder);
        recorder.setWorldTransform(key.transform);
        paintFigure(&recorder, figure);
    }
    return device.reached();
}
