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
// A stroke's reach is cut into pieces no longer than a tile (device pixels).
constexpr double pieceSide = KwDeviceTiles::side;
// A run of fewer still figures between moving ones is painted in each frame's tiles
// instead of kept as a layer: laying a picture over costs about what painting a few does.
constexpr int fewestLayered = 4;
// What the layers of one drag may hold together (pixels), and how many there may be.
constexpr qint64 maxLayerPixels = 10000000;
constexpr int maxLayers = 4;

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

// A device that paints nothing and gathers the device pixels its drawings would reach:
// each drawing's shape through the painter's transform, widened by its pen's whole width.
// A fill reaches the rectangle of its shape; a stroke a band of pieces along it, each no
// longer than a tile (a curve cut until each piece's control points are that close), so
// that a long diagonal line reaches the tiles along it, not the rectangle it spans. It
// takes the drawings untransformed, as a recording does, at a small part of a
// recording's cost.
class ReachEngine : public QPaintEngine
{
public:
    explicit ReachEngine(const QSize &device)
        : QPaintEngine(QPaintEngine::AllFeatures),
          m_Device(-reachMargin, -reachMargin, device.width() + 2.0 * reachMargin,
                   device.height() + 2.0 * reachMargin)
    {
    }

    KwDeviceReach take() { return std::exchange(m_Reach, KwDeviceReach()); }

    bool begin(QPaintDevice *) override
    {
        m_Reach = KwDeviceReach();
        return true;
    }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath &path) override
    {
        if (!draws())
            return;
        if (fills() || path.isEmpty()) {
            filled(path.controlPointRect());
            return;
        }
        Stroke stroke(*this);
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element &e = path.elementAt(i);
            if (e.isMoveTo()) {
                stroke.moveTo(e);
            } else if (e.isLineTo()) {
                stroke.lineTo(e);
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                stroke.curveTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                i += 2;
            }
        }
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count <= 0 || !draws())
            return;
        if (mode != PolylineMode && fills()) {
            qreal left = points[0].x(), right = left, top = points[0].y(), bottom = top;
            for (int i = 1; i < count; ++i) {
                left = std::min(left, points[i].x());
                right = std::max(right, points[i].x());
                top = std::min(top, points[i].y());
                bottom = std::max(bottom, points[i].y());
            }
            filled(QRectF(QPointF(left, top), QPointF(right, bottom)));
            return;
        }
        Stroke stroke(*this);
        stroke.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            stroke.lineTo(points[i]);
        if (mode != PolylineMode)
            stroke.lineTo(points[0]);
        if (count == 1)
            stroke.lineTo(points[0]);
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
    // A stroke's pieces in device pixels, each widened by the pen as a part of the reach.
    // Consecutive points are gathered into one piece while they fit a tile; a segment
    // longer than that is cut. Only the part of a segment on the device is cut, so a line
    // whose end lies far off it costs what its shown part does.
    class Stroke
    {
    public:
        explicit Stroke(ReachEngine &engine)
            : m_Engine(engine), m_Widening(engine.penWidening(engine.painter()->combinedTransform()))
        {
            const QTransform t = engine.painter()->combinedTransform();
            m_Affine = t.type() <= QTransform::TxShear;
            m_Transform = t;
            m_M11 = t.m11();
            m_M12 = t.m12();
            m_M21 = t.m21();
            m_M22 = t.m22();
            m_Dx = t.dx();
            m_Dy = t.dy();
            const QRectF device = engine.m_Device.adjusted(-m_Widening, -m_Widening, m_Widening, m_Widening);
            m_Left = device.left();
            m_Top = device.top();
            m_Right = device.right();
            m_Bottom = device.bottom();
        }
        ~Stroke() { flush(); }

        void moveTo(const QPointF &p)
        {
            flush();
            m_At = map(p);
            m_Started = true;
        }
        void lineTo(const QPointF &p)
        {
            const QPointF to = map(p);
            if (m_Started)
                segment(m_At, to);
            m_At = to;
            m_Started = true;
        }
        void curveTo(const QPointF &c1, const QPointF &c2, const QPointF &p)
        {
            const QPointF to = map(p);
            if (m_Started)
                curve(m_At, map(c1), map(c2), to, 0);
            m_At = to;
            m_Started = true;
        }

    private:
        QPointF map(const QPointF &p) const
        {
            if (!m_Affine)
                return m_Transform.map(p);
            return QPointF(m_M11 * p.x() + m_M21 * p.y() + m_Dx, m_M12 * p.x() + m_M22 * p.y() + m_Dy);
        }
        bool onDevice(const QPointF &p) const
        {
            return p.x() >= m_Left && p.x() <= m_Right && p.y() >= m_Top && p.y() <= m_Bottom;
        }
        // The curve lies inside the rectangle of its four control points; cut in halves
        // until that rectangle is a piece.
        void curve(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, int depth)
        {
            const double left = std::min({a.x(), b.x(), c.x(), d.x()});
            const double right = std::max({a.x(), b.x(), c.x(), d.x()});
            const double top = std::min({a.y(), b.y(), c.y(), d.y()});
            const double bottom = std::max({a.y(), b.y(), c.y(), d.y()});
            const bool off = right < m_Left || left > m_Right || bottom < m_Top || top > m_Bottom;
            if (depth >= 12 || off || (right - left <= pieceSide && bottom - top <= pieceSide)
                || !std::isfinite(left + right + top + bottom)) {
                if (!off)
                    piece(left, top, right, bottom);
                return;
            }
            const QPointF ab = (a + b) / 2, bc = (b + c) / 2, cd = (c + d) / 2;
            const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, middle = (abc + bcd) / 2;
            curve(a, ab, abc, middle, depth + 1);
            curve(middle, bcd, cd, d, depth + 1);
        }
        void segment(QPointF a, QPointF b)
        {
            if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x())
                || !std::isfinite(b.y())) {
                flush();
                m_Engine.m_Reach.add(m_Engine.m_Device.toAlignedRect());
                return;
            }
            if (!(onDevice(a) && onDevice(b))
                && !clip(a, b, QRectF(QPointF(m_Left, m_Top), QPointF(m_Right, m_Bottom))))
                return;
            const double span = std::max(std::fabs(b.x() - a.x()), std::fabs(b.y() - a.y()));
            if (span <= pieceSide) {
                piece(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                      std::max(a.y(), b.y()));
                return;
            }
            const int pieces = int(std::ceil(span / pieceSide));
            QPointF from = a;
            for (int k = 1; k <= pieces; ++k) {
                const QPointF to = k == pieces ? b : a + (b - a) * (double(k) / pieces);
                piece(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
                      std::max(from.y(), to.y()));
                from = to;
            }
        }
        // Liang and Barsky: the part of a to b inside rect; false when none.
        static bool clip(QPointF &a, QPointF &b, const QRectF &rect)
        {
            double t0 = 0, t1 = 1;
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            const double p[4] = {-dx, dx, -dy, dy};
            const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                                 rect.bottom() - a.y()};
            for (int i = 0; i < 4; ++i) {
                if (p[i] == 0) {
                    if (q[i] < 0)
                        return false;
                    continue;
                }
                const double t = q[i] / p[i];
                if (p[i] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                if (t0 > t1)
                    return false;
            }
            const QPointF from = a;
            a = from + (b - from) * t0;
            b = from + (b - from) * t1;
            return true;
        }
        // Consecutive short pieces are joined while they still fit a tile.
        void piece(double left, double top, double right, double bottom)
        {
            if (m_Open) {
                const double l = std::min(m_PieceLeft, left), t = std::min(m_PieceTop, top);
                const double r = std::max(m_PieceRight, right), b = std::max(m_PieceBottom, bottom);
                if (r - l <= pieceSide && b - t <= pieceSide) {
                    m_PieceLeft = l;
                    m_PieceTop = t;
                    m_PieceRight = r;
                    m_PieceBottom = b;
                    return;
                }
                flush();
            }
            m_PieceLeft = left;
            m_PieceTop = top;
            m_PieceRight = right;
            m_PieceBottom = bottom;
            m_Open = true;
        }
        void flush()
        {
            if (!m_Open)
                return;
            m_Engine.part(QRectF(QPointF(m_PieceLeft - m_Widening, m_PieceTop - m_Widening),
                                 QPointF(m_PieceRight + m_Widening, m_PieceBottom + m_Widening)));
            m_Open = false;
        }

        ReachEngine &m_Engine;
        double m_Widening;
        bool m_Affine = true;
        QTransform m_Transform;
        double m_M11 = 1, m_M12 = 0, m_M21 = 0, m_M22 = 1, m_Dx = 0, m_Dy = 0;
        // The device widened by the pen: what lies beyond reaches nothing on it.
        double m_Left = 0, m_Top = 0, m_Right = 0, m_Bottom = 0;
        QPointF m_At;
        bool m_Started = false;
        double m_PieceLeft = 0, m_PieceTop = 0, m_PieceRight = 0, m_PieceBottom = 0;
        bool m_Open = false;
    };

    // Neither outlined nor filled: the painter draws nothing.
    bool draws() const
    {
        return painter()->pen().style() != Qt::NoPen || fills();
    }
    bool fills() const { return painter()->brush().style() != Qt::NoBrush; }
    // What a stroke adds round its line in device pixels: the pen's whole width (half of
    // it each side, a square cap or a miter join the rest), through the transform.
    double penWidening(const QTransform &transform) const
    {
        const QPen pen = painter()->pen();
        if (pen.style() == Qt::NoPen)
            return 0.0;
        const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
        const qreal width = std::max<qreal>(pen.widthF(), 1.0)
                            * (miter ? std::max<qreal>(pen.miterLimit() / 2, 1.0) : 1.0);
        if (pen.isCosmetic())
            return width;
        // No direction is stretched more than by the root of the squares' sum.
        const double stretch = std::sqrt(transform.m11() * transform.m11() + transform.m12() * transform.m12()
                                         + transform.m21() * transform.m21() + transform.m22() * transform.m22());
        return std::max<double>(width * stretch, width > 0 ? 1.0 : 0.0);
    }
    // A filled shape: its rectangle, widened by the pen that outlines it.
    void filled(const QRectF &shape)
    {
        const QTransform transform = painter()->combinedTransform();
        const double widening = penWidening(transform);
        part(transform.mapRect(shape).adjusted(-widening, -widening, widening, widening));
    }
    void covered(const QRectF &shape) { part(painter()->combinedTransform().mapRect(shape)); }
    // A part in device pixels, widened by what antialiasing may add. A drawing far off
    // the device reaches its edges at most; one whose numbers are not finite may reach
    // anywhere on it.
    void part(const QRectF &reached)
    {
        if (!std::isfinite(reached.left()) || !std::isfinite(reached.top())
            || !std::isfinite(reached.right()) || !std::isfinite(reached.bottom())) {
            m_Reach.add(m_Device.toAlignedRect());
            return;
        }
        // Clamped by hand: a drawing of no width or height still reaches the pixels its
        // antialiasing touches, and QRectF's intersection takes it as empty.
        const QRectF inside(QPointF(std::max(reached.left(), m_Device.left()),
                                    std::max(reached.top(), m_Device.top())),
                            QPointF(std::min(reached.right(), m_Device.right()),
                                    std::min(reached.bottom(), m_Device.bottom())));
        if (inside.width() < 0 || inside.height() < 0)
            return;
        m_Reach.add(inside.toAlignedRect().adjusted(-reachMargin, -reachMargin, reachMargin, reachMargin));
    }

    // The device widened by the margin, in device pixels.
    QRectF m_Device;
    KwDeviceReach m_Reach;
};

class ReachDevice : public QPaintDevice
{
public:
    ReachDevice(const QSize &size, int dpi) : m_Size(size), m_Dpi(dpi), m_Engine(size) {}
    QPaintEngine *paintEngine() const override { return &m_Engine; }
    // The device pixels reached since the painter began or since the last take.
    KwDeviceReach take() { return m_Engine.take(); }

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
    m_AllStale = KwDeviceTiles();
    m_BelowStale = KwDeviceTiles();
    m_Shown = KwDeviceTiles();
    m_Reach.clear();
    m_ReachKnown.clear();
    m_FrameReach.clear();
    m_Fresh = KwDeviceTiles();
    m_FramePainted = false;
    m_FirstMoving = -1;
    m_Key = Key();
    m_Over.clear();
    m_Layered = false;
    m_LastDrag = Drag();
    m_Prepared = Drag();
    m_Preparing = Preparation();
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
    m_LastDrag = keptDrag();
    m_LastDrag.fresh = fresh;
    m_LastDrag.stillUnderFresh = m_All.copy(fresh);
    // The frame changes the settled picture: what a press made for another drag is gone.
    m_Prepared = Drag();
    m_Preparing = Preparation();
    // Whole pixels copied, as the frame showed them. The frame left m_All stale only where
    // it showed its own pixels.
    for (const QRect &rect : m_Fresh.rects())
        copyPixels(m_All, m_Scratch, rect);
    m_AllStale.clear();
    // The moving figures stand where the frame painted them.
    for (int i = m_FirstMoving; i < m_Key.moving.size(); ++i) {
        if (m_Key.moving.at(i)) {
            m_Reach[i] = m_FrameReach.at(i);
            m_ReachKnown[i] = true;
        }
    }
    m_Below = QImage();
    m_BelowStale = KwDeviceTiles();
    m_Scratch = QImage();
    m_Over.clear();
    m_Layered = false;
    m_FrameReach.clear();
    m_Fresh = KwDeviceTiles();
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
    // m_All is the picture that drag settled into: where its last frame painted, the
    // still figures as they were (stale where that frame showed its own pixels).
    {
        const QRect fresh = drag.fresh;
        for (int y = 0; y < fresh.height(); ++y)
            std::memcpy(m_All.scanLine(fresh.top() + y) + fresh.left() * 4,
                        drag.stillUnderFresh.constScanLine(y), size_t(fresh.width()) * 4);
    }
    takeDrag(drag);
    m_Scratch = scratch;
    m_Prepared = Drag();
    m_Preparing = Preparation();
    m_Resumed = true;
    return true;
}

void KwDrawStillPicture::takeDrag(const Drag &drag)
{
    m_Below = drag.below;
    m_BelowStale = drag.belowStale;
    m_AllStale = drag.allStale;
    m_Over = drag.over;
    m_Layered = drag.layered;
    m_Reach = drag.reach;
    m_ReachKnown = drag.reachKnown;
    m_FrameReach = QVector<KwDeviceReach>(m_Reach.size());
    m_FirstMoving = drag.firstMoving;
    m_StateAtFirstMoving = drag.stateAtFirstMoving;
    m_Key = drag.key;
    m_Fresh = KwDeviceTiles();
    m_FramePainted = false;
}

KwDrawStillPicture::Drag KwDrawStillPicture::keptDrag() const
{
    Drag drag;
    drag.key = m_Key;
    drag.below = m_Below;
    drag.belowStale = m_BelowStale;
    drag.allStale = m_AllStale;
    drag.over = m_Over;
    drag.layered = m_Layered;
    drag.reach = m_Reach;
    drag.reachKnown = m_ReachKnown;
    drag.firstMoving = m_FirstMoving;
    drag.stateAtFirstMoving = m_StateAtFirstMoving;
    return drag;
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
    // The same figures as the kept picture's share its list of ids.
    bool sameIds = isKept() && m_Key.ids.size() == figures.size();
    for (int i = 0; sameIds && i < figures.size(); ++i)
        sameIds = figures.at(i)->uniqueId() == m_Key.ids.at(i);
    if (sameIds) {
        key.ids = m_Key.ids;
    } else {
        key.ids.reserve(figures.size());
        for (const KwFigure *figure : figures)
            key.ids.append(figure->uniqueId());
    }
    key.moving = moving;
    key.transform = transform;
    key.page = page;
    key.background = background.color().rgba();
    key.dpi = painter->device()->logicalDpiX();
    if (!(isKept() && key == m_Key) && !derive(figures, key)
        && !build(painter, page, figures, key, under, paintFigure))
        return false;
    if (m_Shown.deviceSize() != key.deviceSize) {
        m_Shown = KwDeviceTiles(key.deviceSize);
        m_Shown.add(painted);
    }

    // Pictures made by a frame, of a drag not prepared at a press, get their layers at
    // the second frame: a single frame (a grab, a key's step) paints what lies over the
    // moving figures in its tiles more cheaply than it would make them.
    if (m_FirstMoving >= 0 && m_FramePainted && !m_Layered)
        makeLayers(figures, paintFigure);
    KwDeviceTiles fresh(key.deviceSize);
    for (int i = m_FirstMoving; m_FirstMoving >= 0 && i < figures.size(); ++i) {
        if (moving.at(i)) {
            m_FrameReach[i] = reach(figures.at(i), m_Key, m_StateAtFirstMoving, paintFigure);
            fresh.add(m_FrameReach.at(i));
        }
    }
    fresh.intersect(m_Shown);
    if (m_FirstMoving >= 0) {
        // Outside the frame's tiles it shows m_All, which must hold the still figures
        // there; where the moving figures stood it is made right now.
        KwDeviceTiles shown = m_AllStale.subtracted(fresh);
        shown.intersect(m_Shown);
        if (!shown.isEmpty())
            refreshAll(shown, figures, paintFigure);
    }
    if (!fresh.isEmpty()) {
        refreshBelow(fresh, figures, paintFigure);
        paintOverBelow(fresh, figures, [&](int i) {
            return moving.at(i) || fresh.meets(m_Reach.at(i));
        }, paintFigure);
    }
    m_Fresh = fresh;
    m_FramePainted = true;

    // Whole pixels copied: a clip here changes nothing drawn. Every pixel shown is opaque
    // (the background covers them), so the copy replaces them, as blending would.
    painter->save();
    painter->resetTransform();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(-origin, m_All);
    if (!fresh.isEmpty()) {
        painter->setClipRegion((fresh.region() & QRegion(painted)).translated(-origin));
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
    // Where every figure reaches, so that a drag of any of them later can make its
    // pictures from this one; the moving ones are measured by each frame.
    m_Reach = QVector<KwDeviceReach>(figures.size());
    m_ReachKnown = QVector<bool>(figures.size(), false);
    m_FrameReach = QVector<KwDeviceReach>(figures.size());
    {
        ReachDevice device(key.deviceSize, key.dpi);
        QPainter recorder(&device);
        for (int i = 0; i < figures.size(); ++i) {
            if (key.moving.at(i))
                continue;
            recorder.save();
            (first >= 0 && i > first ? m_StateAtFirstMoving : m_StateAtFigures).setOn(&recorder);
            recorder.setWorldTransform(key.transform);
            paintFigure(&recorder, figures.at(i));
            recorder.restore();
            m_Reach[i] = device.take();
            m_ReachKnown[i] = true;
        }
    }
    m_All = all;
    m_Ground = ground;
    m_Below = below;
    m_Scratch = scratch;
    m_AllStale = KwDeviceTiles(key.deviceSize);
    m_BelowStale = KwDeviceTiles(key.deviceSize);
    m_Shown = KwDeviceTiles();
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

void KwDrawStillPicture::refreshBelow(const KwDeviceTiles &wanted, const QVector<KwFigure *> &figures,
                                      const PaintFigure &paintFigure)
{
    const KwDeviceTiles tiles = m_BelowStale.intersected(wanted);
    if (tiles.isEmpty())
        return;
    const QVector<QRect> rects = tiles.rects();
    // The figures under the first moving one over the ground as the build found it;
    // pixels elsewhere in the scratch picture are never taken.
    for (const QRect &rect : rects)
        copyPixels(m_Scratch, m_Ground, rect);
    m_Scratch.paintEngine()->setSystemClip(m_Key.systemClip);
    {
        QPainter ground(&m_Scratch);
        m_StateAtFigures.setOn(&ground);
        for (int i = 0; i < m_FirstMoving; ++i) {
            if (tiles.meets(m_Reach.at(i))) {
                paintFigure(&ground, figures.at(i));
                ++m_FigurePaints;
            }
        }
    }
    m_Scratch.paintEngine()->setSystemClip(QRegion());
    for (const QRect &rect : rects)
        copyPixels(m_Below, m_Scratch, rect);
    m_BelowStale.subtract(tiles);
}

void KwDrawStillPicture::refreshAll(const KwDeviceTiles &wanted, const QVector<KwFigure *> &figures,
                                    const PaintFigure &paintFigure)
{
    const KwDeviceTiles tiles = m_AllStale.intersected(wanted);
    if (tiles.isEmpty())
        return;
    refreshBelow(tiles, figures, paintFigure);
    paintOverBelow(tiles, figures, [&](int i) {
        return !m_Key.moving.at(i) && tiles.meets(m_Reach.at(i));
    }, paintFigure);
    for (const QRect &rect : tiles.rects())
        copyPixels(m_All, m_Scratch, rect);
    m_AllStale.subtract(tiles);
}

void KwDrawStillPicture::paintOverBelow(const KwDeviceTiles &tiles, const QVector<KwFigure *> &figures,
                                        const std::function<bool(int)> &painted,
                                        const PaintFigure &paintFigure)
{
    for (const QRect &rect : tiles.rects())
        copyPixels(m_Scratch, m_Below, rect);
    m_Scratch.paintEngine()->setSystemClip(m_Key.systemClip);
    {
        QPainter scratch(&m_Scratch);
        m_StateAtFirstMoving.setOn(&scratch);
        scratch.setWorldTransform(m_Key.transform);
        int layer = 0;
        for (int i = m_FirstMoving; i < figures.size(); ++i) {
            if (layer < m_Over.size() && m_Over.at(layer).from == i) {
                const Layer &over = m_Over.at(layer++);
                i = over.to - 1;
                const KwDeviceTiles shared = tiles.intersected(over.tiles);
                if (shared.isEmpty())
                    continue;
                // Whole pixels blended: the clip changes none of them.
                scratch.save();
                scratch.resetTransform();
                scratch.setOpacity(1.0);
                scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
                scratch.setClipRegion(shared.region());
                scratch.drawImage(QPoint(0, 0), over.image);
                scratch.restore();
                continue;
            }
            if (painted(i)) {
                paintFigure(&scratch, figures.at(i));
                ++m_FigurePaints;
            }
        }
    }
    m_Scratch.paintEngine()->setSystemClip(QRegion());
}

void KwDrawStillPicture::makeLayers(const QVector<KwFigure *> &figures, const PaintFigure &paintFigure)
{
    m_Over.clear();
    m_Layered = true;
    if (m_FirstMoving < 0 || m_Key.moving.size() != figures.size() || m_Reach.size() != figures.size())
        return;
    QVector<Layer> runs = layerRuns(m_Key, m_FirstMoving);
    int next = m_FirstMoving + 1;
    paintLayers(runs, next, m_Key, m_StateAtFirstMoving, figures, paintFigure, QDeadlineTimer::Forever);
    m_Over = runs;
}

QVector<KwDrawStillPicture::Layer> KwDrawStillPicture::layerRuns(const Key &key, int first) const
{
    QVector<Layer> runs;
    for (int i = first + 1; i < key.moving.size();) {
        if (key.moving.at(i)) {
            ++i;
            continue;
        }
        Layer run;
        run.from = i;
        while (i < key.moving.size() && !key.moving.at(i))
            ++i;
        run.to = i;
        if (run.to - run.from >= fewestLayered)
            runs.append(run);
    }
    const qint64 pixels = qint64(key.deviceSize.width()) * key.deviceSize.height();
    const int room = pixels > 0 ? int(std::min<qint64>(maxLayers, maxLayerPixels / pixels)) : 0;
    if (runs.size() > room) {
        // The longest runs, in paint order.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const Layer &a, const Layer &b) { return a.to - a.from > b.to - b.from; });
        runs.resize(room);
        std::sort(runs.begin(), runs.end(), [](const Layer &a, const Layer &b) { return a.from < b.from; });
    }
    for (Layer &run : runs) {
        run.image = deviceImage(key);
        if (run.image.isNull())
            return QVector<Layer>();
        run.image.fill(Qt::transparent);
        run.tiles = KwDeviceTiles(key.deviceSize);
    }
    return runs;
}

bool KwDrawStillPicture::paintLayers(QVector<Layer> &layers, int &next, const Key &key,
                                     const KwPainterState &state, const QVector<KwFigure *> &figures,
                                     const PaintFigure &paintFigure, const QDeadlineTimer &deadline)
{
    for (Layer &run : layers) {
        if (next >= run.to)
            continue;
        next = std::max(next, run.from);
        bool expired = false;
        // Each figure finds the painter as it finds it in a paint of its own, so a layer
        // painted in several sittings is the one painted in one.
        run.image.paintEngine()->setSystemClip(key.systemClip);
        {
            QPainter layer(&run.image);
            state.setOn(&layer);
            layer.setWorldTransform(key.transform);
            for (; next < run.to && !expired; ++next) {
                // A figure known to reach no pixel of the device paints none there.
                if (m_ReachKnown.at(next) && m_Reach.at(next).isEmpty())
                    continue;
                if (m_ReachKnown.at(next))
                    run.tiles.add(m_Reach.at(next));
                else
                    run.tiles.add(QRect(QPoint(0, 0), key.deviceSize));
                paintFigure(&layer, figures.at(next));
                ++m_FigurePaints;
                expired = deadline.hasExpired();
            }
        }
        run.image.paintEngine()->setSystemClip(QRegion());
        if (expired && next < layers.constLast().to)
            return false;
    }
    return true;
}

bool KwDrawStillPicture::learnReach(const QVector<KwFigure *> &figures,
                                    const PaintFigure &paintFigure, const QDeadlineTimer &deadline)
{
    if (!isKept() || m_FirstMoving >= 0 || m_Resumed || figures.size() != m_Key.ids.size()
        || m_ReachKnown.size() != figures.size())
        return true;
    for (int i = 0; i < figures.size(); ++i) {
        if (figures.at(i)->uniqueId() != m_Key.ids.at(i)) {
            drop();
            return true;
        }
    }
    if (std::find(m_ReachKnown.begin(), m_ReachKnown.end(), false) == m_ReachKnown.end())
        return true;
    // One painter for all: each figure finds the state it finds in a paint of its own.
    ReachDevice device(m_Key.deviceSize, m_Key.dpi);
    QPainter recorder(&device);
    for (int i = 0; i < figures.size(); ++i) {
        if (m_ReachKnown.at(i))
            continue;
        if (deadline.hasExpired())
            return false;
        recorder.save();
        m_StateAtFigures.setOn(&recorder);
        recorder.setWorldTransform(m_Key.transform);
        paintFigure(&recorder, figures.at(i));
        recorder.restore();
        m_Reach[i] = device.take();
        m_ReachKnown[i] = true;
    }
    return true;
}

bool KwDrawStillPicture::derive(const QVector<KwFigure *> &figures, const Key &key)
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
    QImage scratch = deviceImage(key);
    if (scratch.isNull())
        return false;
    if (m_Prepared.firstMoving >= 0 && m_Prepared.key == key) {
        takeDrag(m_Prepared);
    } else if (!startDrag(figures, key, first)) {
        return false;
    }
    m_Scratch = scratch;
    m_Prepared = Drag();
    m_Preparing = Preparation();
    // Past this the picture no longer holds what the last drag's undo would take back.
    m_LastDrag = Drag();
    return true;
}

bool KwDrawStillPicture::startDrag(const QVector<KwFigure *> &figures, const Key &key, int first)
{
    if (m_ReachKnown.size() != figures.size()
        || std::find(m_ReachKnown.begin(), m_ReachKnown.end(), false) != m_ReachKnown.end()
        || m_Ground.size() != key.deviceSize || m_Ground.format() != m_All.format())
        return false;
    // Both pictures begin as the settled one. The one under the first moving figure is
    // not that where that figure or one above it reaches; the one of every still figure
    // where a moving figure stood.
    KwDeviceTiles belowStale(key.deviceSize);
    KwDeviceTiles allStale(key.deviceSize);
    for (int i = first; i < figures.size(); ++i) {
        belowStale.add(m_Reach.at(i));
        if (key.moving.at(i))
            allStale.add(m_Reach.at(i));
    }
    m_Below = m_All;
    m_BelowStale = belowStale;
    m_AllStale = allStale;
    m_Over.clear();
    m_Layered = false;
    m_FirstMoving = first;
    m_StateAtFirstMoving = m_StateAtFigures;
    m_Key = key;
    m_FrameReach = QVector<KwDeviceReach>(figures.size());
    m_Fresh = KwDeviceTiles();
    m_FramePainted = false;
    return true;
}

void KwDrawStillPicture::prepareDrag(const QVector<KwFigure *> &figures, const QVector<bool> &moving,
                                     const PaintFigure &paintFigure)
{
    if (!isKept() || m_FirstMoving >= 0 || m_Resumed || moving.size() != figures.size()
        || m_Key.ids.size() != figures.size())
        return;
    for (int i = 0; i < figures.size(); ++i) {
        if (figures.at(i)->uniqueId() != m_Key.ids.at(i))
            return;
    }
    const int first = int(std::find(moving.begin(), moving.end(), true) - moving.begin());
    if (first >= figures.size())
        return;
    Key key = m_Key;
    key.moving = moving;
    // A drag of the same figures again takes back the last one's pictures.
    if ((m_LastDrag.firstMoving >= 0 && m_LastDrag.key == key)
        || (m_Prepared.firstMoving >= 0 && m_Prepared.key == key)
        || (m_Preparing.drag.firstMoving >= 0 && m_Preparing.drag.key == key))
        return;
    m_Preparing = Preparation();
    const Key settled = m_Key;
    const KwPainterState stateAtFirstMoving = m_StateAtFirstMoving;
    QImage scratch = deviceImage(key);
    if (scratch.isNull() || !startDrag(figures, key, first))
        return;
    // The members hold the drag's pictures while they are set up, then the settled
    // picture's again. The picture under the first moving figure is painted, where it is
    // stale, into the scratch picture over the ground, and taken from there once every
    // figure under that one is painted.
    m_Preparing.drag = keptDrag();
    m_Preparing.drag.over = layerRuns(key, first);
    m_Preparing.drag.layered = true;
    m_Preparing.next = first + 1;
    m_Preparing.scratch = scratch;
    m_Preparing.belowTiles = m_BelowStale;
    for (const QRect &rect : m_BelowStale.rects())
        copyPixels(m_Preparing.scratch, m_Ground, rect);
    m_Below = QImage();
    m_BelowStale = KwDeviceTiles();
    m_AllStale = KwDeviceTiles();
    m_Over.clear();
    m_Layered = false;
    m_Scratch = QImage();
    m_FrameReach.clear();
    m_FirstMoving = -1;
    m_StateAtFirstMoving = stateAtFirstMoving;
    m_Key = settled;
}

bool KwDrawStillPicture::continuePrepareDrag(const QVector<KwFigure *> &figures,
                                             const PaintFigure &paintFigure,
                                             const QDeadlineTimer &deadline)
{
    Drag &drag = m_Preparing.drag;
    if (drag.firstMoving < 0)
        return true;
    // Only for the settled picture the preparation began from, of the same figures.
    bool same = isKept() && m_FirstMoving < 0 && !m_Resumed && figures.size() == drag.key.ids.size()
                && m_Key.ids == drag.key.ids;
    for (int i = 0; same && i < figures.size(); ++i)
        same = figures.at(i)->uniqueId() == drag.key.ids.at(i);
    if (!same) {
        m_Preparing = Preparation();
        return true;
    }
    if (!m_Preparing.scratch.isNull()) {
        const KwDeviceTiles &tiles = m_Preparing.belowTiles;
        bool expired = false;
        m_Preparing.scratch.paintEngine()->setSystemClip(drag.key.systemClip);
        {
            QPainter ground(&m_Preparing.scratch);
            m_StateAtFigures.setOn(&ground);
            for (int &i = m_Preparing.belowNext; i < drag.firstMoving && !expired; ++i) {
                if (tiles.meets(m_Reach.at(i))) {
                    paintFigure(&ground, figures.at(i));
                    ++m_FigurePaints;
                    expired = deadline.hasExpired();
                }
            }
        }
        m_Preparing.scratch.paintEngine()->setSystemClip(QRegion());
        if (m_Preparing.belowNext < drag.firstMoving)
            return false;
        for (const QRect &rect : tiles.rects())
            copyPixels(drag.below, m_Preparing.scratch, rect);
        drag.belowStale.subtract(tiles);
        m_Preparing.scratch = QImage();
        if (deadline.hasExpired())
            return false;
    }
    if (!paintLayers(drag.over, m_Preparing.next, drag.key, drag.stateAtFirstMoving, figures,
                     paintFigure, deadline))
        return false;
    m_Prepared = drag;
    m_Preparing = Preparation();
    return true;
}

KwDeviceReach KwDrawStillPicture::reach(KwFigure *figure, const Key &key, const KwPainterState &state,
                                        const PaintFigure &paintFigure) const
{
    ReachDevice device(key.deviceSize, key.dpi);
    {
        QPainter recorder(&device);
        state.setOn(&recorder);
        recorder.setWorldTransform(key.transform);
        paintFigure(&recorder, figure);
    }
    return device.take();
}
