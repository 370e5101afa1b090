/*
 * Paints a drawing made of a base and a rest, and spares the work where the pixels kept from the
 * last time still hold. Both parts are first run against a recording engine that turns their calls
 * into bytes and bounds. Those bytes, with the start state and the pixels underneath, decide
 * whether the kept frame is copied back, only tiles near changed calls are redrawn, the rest is
 * drawn on the kept base, or everything is drawn anew. For the tiles, an edit script finds the
 * changed calls and a forwarding engine passes on what reaches them. A drawing can therefore run
 * twice in one paint and must make the same calls both times.
 */
#include "graph/view/kwkeptframe.h"

#include "foundation/image/kwdirtytiles.h"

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
#include <type_traits>

namespace {

// area of image into kept, in the pixels kept already has where it is of that size: a
// frame's worth of fresh memory costs more than the copy.
void copyInto(const QImage &image, const QRect &area, QImage &kept)
{
    // Pixels shared with another image would be duplicated by the first scanLine, only to be
    // overwritten, so a fresh copy is taken then as well. A null image fails the size test and
    // comes this way too.
    if (kept.size() != area.size() || kept.format() != image.format() || !kept.isDetached()) {
        kept = image.copy(area);
        return;
    }
    // Row length and offset in bytes: at 32 bits, an area 100 wide at x = 10 copies 400 bytes from
    // byte 40 of each row. The area has to lie within the image.
    const int bytes = area.width() * image.depth() / 8;
    const int offset = area.x() * image.depth() / 8;
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(kept.scanLine(y), image.constScanLine(area.y() + y) + offset, size_t(bytes));
}

} // namespace

namespace {

// How far a stroke with the pen can reach past the geometry, in the painter's units, or in
// device pixels when negative (cosmetic pens).
qreal penReach(const QPen &pen)
{
    if (pen.style() == Qt::NoPen)
        return 0;
    const qreal width = pen.widthF();
    // Miter joins reach out to the miter limit, square caps past half the width.
    const qreal reach = width * std::max(pen.miterLimit(), qreal(1.5));
    // The sign carries the unit. A pen of width 4 with miter limit 2 gives 8 painter units; a
    // cosmetic one of width 3 gives -6, six device pixels whatever the scale; width 0 gives -1.5.
    return pen.isCosmetic() || width == 0 ? -std::max(reach, qreal(1.5)) : reach;
}

// The right and bottom edges are sums of position and size and can overflow although both parts
// are finite, so all four edges are tested.
bool finite(const QRectF &rect)
{
    return std::isfinite(rect.left()) && std::isfinite(rect.right()) && std::isfinite(rect.top())
            && std::isfinite(rect.bottom());
}

// The device pixels rect can set under matrix with reach (as penReach gives) and room for
// antialiasing; false when that is not finite.
bool deviceReach(const QRectF &rect, qreal reach, const QTransform &matrix, QRectF *device)
{
    if (!finite(rect) || !std::isfinite(reach))
        return false;
    // The longer of the two mapped unit vectors stands for the scale of the pen. Scaled by 2
    // across and 3 down, a reach of 4 becomes 12, and the margin 14 with the two pixels for
    // antialiasing.
    const qreal scale = std::max(std::hypot(matrix.m11(), matrix.m12()), std::hypot(matrix.m21(), matrix.m22()));
    const qreal margin = (reach < 0 ? -reach : reach * scale) + 2;
    *device = matrix.mapRect(rect).adjusted(-margin, -margin, margin, margin);
    // Finite input can still overflow in the mapping, hence a second test on the result.
    return finite(*device);
}

// Serves whole-pixel and floating points alike. The result has no room for the pen; deviceReach
// adds that.
template<typename Point>
QRectF boundsOf(const Point *points, int count)
{
    if (count <= 0)
        return QRectF();
    qreal left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, qreal(points[i].x()));
        right = std::max(right, qreal(points[i].x()));
        top = std::min(top, qreal(points[i].y()));
        bottom = std::max(bottom, qreal(points[i].y()));
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

template<typename Rect>
QRectF boundsOfRects(const Rect *rects, int count)
{
    QRectF bounds;
    // Rectangles given with a negative width or height are turned the right way round first, so
    // that uniting them covers their real extent.
    for (int i = 0; i < count; ++i)
        bounds = i == 0 ? QRectF(rects[i].normalized()) : bounds.united(QRectF(rects[i].normalized()));
    return bounds;
}

// Calls reached(i, device) with the device pixels segment i of a polyline of count points
// (as point(i) gives them) can set with reach under matrix; false, having stopped, at
// coordinates that are not finite.
template<typename Point, typename Reached>
bool forEachSegmentReach(int count, Point point, qreal reach, const QTransform &matrix, Reached reached)
{
    if (!std::isfinite(reach))
        return false;
    const qreal scale = std::max(std::hypot(matrix.m11(), matrix.m12()), std::hypot(matrix.m21(), matrix.m22()));
    const qreal margin = (reach < 0 ? -reach : reach * scale) + 2;
    // Needs at least one point, since point 0 is read before the loop. A polyline of n points
    // yields n - 1 segments, numbered from 0.
    QPointF a = matrix.map(point(0));
    for (int i = 1; i < count; ++i) {
        const QPointF b = matrix.map(point(i));
        const QRectF device = QRectF(QPointF(std::min(a.x(), b.x()) - margin, std::min(a.y(), b.y()) - margin),
                                     QPointF(std::max(a.x(), b.x()) + margin, std::max(a.y(), b.y()) + margin));
        if (!finite(device))
            return false;
        // Segments before a non-finite one have already been reported when the walk stops, so a
        // caller has to cope with a partial result.
        reached(i - 1, device);
        // The mapped end of one segment is the start of the next, so each point is mapped once.
        a = b;
    }
    return true;
}

// The tiles of the kept area, marked where the pixels may differ from the kept ones.
// Rectangles are on the recording's device, offset from the real one.
class Tiles
{
public:
    // The shift leads from the recording's device to the area's own corner. With an offset of (5,
    // 0) and an area at (20, 10) it is (-15, -10), and a rectangle recorded at x = 30 lands at 15.
    Tiles(const QRect &area, const QPointF &offset) : m_area(area), m_shift(offset - QPointF(area.topLeft()))
    {
        m_tiles.reset(area.size());
    }

    void mark(const QRectF &reached) { m_tiles.markRect(reached.translated(m_shift)); }
    bool reaches(const QRectF &reached) const { return m_tiles.touchesRect(reached.translated(m_shift)); }
    int count() const { return m_tiles.count(); }
    int total() const
    {
        constexpr int side = KwDirtyTiles::side;
        // Rounded up, so a partly covered tile at the right or bottom edge counts as one: an area
        // one pixel wider than a tile is two tiles across.
        return ((m_area.width() + side - 1) / side) * ((m_area.height() + side - 1) / side);
    }
    // The marked tiles in device pixels, within the area.
    QRegion region() const { return m_tiles.region().translated(m_area.topLeft()) & m_area; }

private:
    QRect m_area;
    QPointF m_shift;
    KwDirtyTiles m_tiles;
};

// Writes every call a painter hands its engine, in order, with the state it draws with,
// and lists the calls one by one with the whole state each draws with.
// Images and pixmaps go in by their cache keys, which change with their pixels.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature makes the painter hand over paths, gradients and transforms as they
    // are instead of breaking them up into simpler calls. The stream appends straight to the byte
    // array, so the array's size is the offset of the next write.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures), m_out(&m_bytes, QIODevice::WriteOnly) {}

    // The device pixels the calls so far can have set, with room for antialiasing, wide
    // pens and glyphs' overhang; unbounded after coordinates that are not finite.
    QRectF reach() const { return m_bound; }
    // Once set it stays for the life of the engine, since the bounds cover the base and the rest
    // together.
    bool unbounded() const { return m_unbounded; }

    // The calls since the last take.
    KwKeptFrame::Recording take()
    {
        KwKeptFrame::Recording recording;
        recording.bytes = m_bytes;
        recording.calls.swap(m_calls);
        recording.states.swap(m_states);
        recording.clipped = m_clipped;
        m_calls.clear();
        m_states.clear();
        m_clipped = false;
        // The list of states is empty again, so the next call must store one even if the painter
        // changed nothing in between. The state groups, the matrix and the pen stay, because the
        // painter reports only what changes.
        m_stateChanged = true;
        m_bytes.clear();
        // The buffer's position would otherwise stay behind the end of the emptied array, and the
        // offsets of the next recording would not begin at 0.
        m_out.device()->seek(0);
        return recording;
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        // The flags go into the bytes as well, so two recordings that set different parts of the
        // state differ even where their calls agree.
        m_out << quint8('S') << qint32(flags);
        m_stateChanged = true;
        if (flags & DirtyTransform)
            m_matrix = state.transform();
        if (flags & DirtyPen) {
            const QPen pen = state.pen();
            // Kept because the reach of later strokes depends on it; the matrix is kept for the
            // same reason.
            m_pen = pen;
            group(Pen, [&](QDataStream &out) {
                out << qint32(pen.style()) << pen.widthF() << qint32(pen.capStyle()) << qint32(pen.joinStyle())
                    << pen.miterLimit() << pen.dashOffset() << pen.isCosmetic();
                if (pen.style() == Qt::CustomDashLine)
                    out << pen.dashPattern();
                brush(out, pen.brush());
            });
        }
        if (flags & DirtyBrush)
            group(Brush, [&](QDataStream &out) { brush(out, state.brush()); });
        if (flags & DirtyBrushOrigin)
            group(BrushOrigin, [&](QDataStream &out) { out << state.brushOrigin(); });
        if (flags & DirtyBackground)
            group(Background, [&](QDataStream &out) { brush(out, state.backgroundBrush()); });
        if (flags & DirtyBackgroundMode)
            group(BackgroundMode, [&](QDataStream &out) { out << qint32(state.backgroundMode()); });
        if (flags & DirtyFont)
            group(Font, [&](QDataStream &out) { out << state.font() << state.font().key(); });
        if (flags & DirtyTransform)
            group(Transform, [&](QDataStream &out) { out << state.transform(); });
        if (flags & DirtyClipEnabled) {
            // Stays set until the next take, even if clipping is switched off again.
            // redrawNearChanges gives up on such a recording, since the forwarding engine does not
            // pass clips on.
            m_clipped = m_clipped || state.isClipEnabled();
            group(ClipEnabled, [&](QDataStream &out) { out << state.isClipEnabled(); });
        }
        if (flags & DirtyClipRegion) {
            m_clipped = true;
            group(ClipRegion, [&](QDataStream &out) { out << qint32(state.clipOperation()) << state.clipRegion(); });
        }
        if (flags & DirtyClipPath) {
            m_clipped = true;
            group(ClipPath, [&](QDataStream &out) {
                out << qint32(state.clipOperation());
                path(out, state.clipPath());
            });
        }
        if (flags & DirtyHints)
            group(Hints, [&](QDataStream &out) { out << qint32(state.renderHints()); });
        if (flags & DirtyCompositionMode)
            group(Composition, [&](QDataStream &out) { out << qint32(state.compositionMode()); });
        if (flags & DirtyOpacity)
            group(Opacity, [&](QDataStream &out) { out << state.opacity(); });
    }

    void drawRects(const QRectF *rects, int count) override { drawnRects('R', rects, count); }
    void drawLines(const QLineF *lines, int count) override { drawnLines<QPointF>('L', lines, count); }
    void drawEllipse(const QRectF &rect) override { drawnRects('E', &rect, 1); }
    void drawPoints(const QPointF *points, int count) override { drawnPoints('p', points, count); }
    // Whole-pixel calls go on to the device as such: they keep their own tags.
    void drawRects(const QRect *rects, int count) override { drawnRects('r', rects, count); }
    void drawLines(const QLine *lines, int count) override { drawnLines<QPoint>('l', lines, count); }
    void drawEllipse(const QRect &rect) override { drawnRects('e', &rect, 1); }
    void drawPoints(const QPoint *points, int count) override { drawnPoints('q', points, count); }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        // Taken before the tag is written, so that a call's bytes run from its tag to its last
        // value and leave out the state changes before it.
        const int at = m_bytes.size();
        m_out << quint8('n') << qint32(mode) << qint32(count);
        m_out.writeRawData(reinterpret_cast<const char *>(points), int(sizeof(QPoint)) * count);
        called('n', at, 0, count, int(mode), boundsOf(points, count), penReach(m_pen));
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        const int at = m_bytes.size();
        m_out << quint8('G') << qint32(mode) << qint32(count);
        // The offset of the bare points behind tag, mode and count. markCall reads them back from
        // there; other kinds pass 0 because only their bounds are used.
        const int data = m_bytes.size();
        m_out.writeRawData(reinterpret_cast<const char *>(points), int(sizeof(QPointF)) * count);
        called('G', at, data, count, int(mode), boundsOf(points, count), penReach(m_pen));
    }
    void drawPath(const QPainterPath &p) override
    {
        const int at = m_bytes.size();
        m_out << quint8('P');
        path(m_out, p);
        // A curve lies within the hull of its control points, so their rectangle bounds it without
        // working out the curve itself.
        called('P', at, 0, p.elementCount(), 0, p.controlPointRect(), penReach(m_pen));
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        const int at = m_bytes.size();
        m_out << quint8('X') << rect << source << pixmap.cacheKey();
        // No pen takes part in an image, so its reach is 0 and deviceReach adds just the two
        // pixels.
        called('X', at, 0, 1, 0, rect.normalized(), 0);
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &at) override
    {
        const int start = m_bytes.size();
        m_out << quint8('T') << rect << at << pixmap.cacheKey();
        called('T', start, 0, 1, 0, rect.normalized(), 0);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override
    {
        const int at = m_bytes.size();
        m_out << quint8('I') << rect << source << image.cacheKey() << qint32(flags);
        called('I', at, 0, 1, 0, rect.normalized(), 0);
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        const int start = m_bytes.size();
        m_out << quint8('t') << at << item.text() << item.font() << item.font().key() << qint32(item.renderFlags())
              << item.width() << item.ascent() << item.descent();
        // Glyphs may stand out of the advance and the line by a good part of their size.
        const qreal em = item.ascent() + item.descent();
        // With ascent 12, descent 4 and width 50 at (100, 200), em is 16 and the rectangle runs
        // from (84, 172) to (166, 220). ForwardingEngine::drawTextItem uses the same sum and has
        // to change with it.
        called('t', start, 0, 1, 0, QRectF(at.x() - em, at.y() - item.ascent() - em, item.width() + 2 * em, 3 * em),
               0);
    }

private:
    // Each value is a slot in m_groups; Groups comes last and gives their number.
    enum Group { Pen, Brush, BrushOrigin, Background, BackgroundMode, Font, Transform, ClipEnabled, ClipRegion,
                 ClipPath, Hints, Composition, Opacity, Groups };

    // One part of the state, written to the calls and kept for the calls' whole state.
    template<typename Write>
    void group(Group which, Write write)
    {
        const int start = m_bytes.size();
        write(m_out);
        // The slot is overwritten, so it holds the latest bytes of that part and m_groups as a
        // whole describes the current state.
        m_groups[which] = m_bytes.mid(start);
    }

    template<typename T>
    int raw(char tag, const T *items, int count)
    {
        const int at = m_bytes.size();
        m_out << quint8(tag) << qint32(count);
        // The values go in as they lie in memory. That serves for comparison within one process
        // and lets markCall copy points back out.
        m_out.writeRawData(reinterpret_cast<const char *>(items), int(sizeof(T)) * count);
        return at;
    }

    // Rectangles and ellipses in their bounds, lines and points of either precision.
    template<typename Rect>
    void drawnRects(char tag, const Rect *rects, int count)
    {
        const int at = raw(tag, rects, count);
        called(tag, at, 0, count, 0, boundsOfRects(rects, count), penReach(m_pen));
    }
    template<typename Point, typename Line>
    void drawnLines(char tag, const Line *lines, int count)
    {
        const int at = raw(tag, lines, count);
        // A line is stored as its two end points, so three lines are read as six points.
        called(tag, at, 0, count, 0, boundsOf(reinterpret_cast<const Point *>(lines), 2 * count), penReach(m_pen));
    }
    template<typename Point>
    void drawnPoints(char tag, const Point *points, int count)
    {
        const int at = raw(tag, points, count);
        called(tag, at, 0, count, 0, boundsOf(points, count), penReach(m_pen));
    }

    // A call written from at on, reaching rect with reach.
    void called(char kind, int at, int data, int count, int mode, const QRectF &rect, qreal reach)
    {
        // Calls made without a state change between them share one entry, and the bytes of the
        // whole state are gathered once per change.
        if (m_stateChanged) {
            KwKeptFrame::CallState state;
            for (const QByteArray &g : m_groups) {
                const qint32 size = g.size();
                // The length in front keeps the groups apart: without it, "ab" followed by "c"
                // would equal "a" followed by "bc".
                state.bytes.append(reinterpret_cast<const char *>(&size), sizeof size);
                state.bytes.append(g);
            }
            state.matrix = m_matrix;
            state.reach = penReach(m_pen);
            m_states.push_back(state);
            m_stateChanged = false;
        }
        KwKeptFrame::Call call;
        call.kind = kind;
        call.begin = at;
        call.end = m_bytes.size();
        call.data = data;
        call.count = count;
        call.mode = mode;
        call.state = int(m_states.size()) - 1;
        // A call that cannot be bounded still goes into the list, flagged, so that the comparison
        // sees it.
        if (!deviceReach(rect, reach, m_matrix, &call.reach)) {
            call.unbounded = true;
            m_unbounded = true;
        } else if (count > 0) {
            // An empty call has a null rectangle, which would pull the bounds towards the
            // painter's origin, so it is left out of them.
            m_bound = m_bound.isNull() ? call.reach : m_bound.united(call.reach);
        }
        m_calls.push_back(call);
    }

    static void brush(QDataStream &out, const QBrush &b)
    {
        // Style, colour and transform settle a plain brush. A texture adds its cache keys and a
        // gradient is streamed whole, since the colour says nothing about its stops.
        out << qint32(b.style()) << quint64(b.color().rgba64()) << b.transform();
        if (b.style() == Qt::TexturePattern)
            out << b.textureImage().cacheKey() << b.texture().cacheKey();
        else if (b.gradient())
            out << b;
    }

    static void path(QDataStream &out, const QPainterPath &p)
    {
        // The fill rule is part of it because the same outline fills differently under another
        // rule. The element types tell a curve from straight lines through the same points.
        out << qint32(p.fillRule()) << qint32(p.elementCount());
        for (int i = 0; i < p.elementCount(); ++i) {
            const QPainterPath::Element e = p.elementAt(i);
            out << qint32(e.type) << e.x << e.y;
        }
    }

    // Has to be declared before m_out, whose constructor opens on it.
    QByteArray m_bytes;
    QDataStream m_out;
    QTransform m_matrix;
    QPen m_pen;
    // Runs on across take, unlike the calls and the states, so at the end it covers both drawings.
    QRectF m_bound;
    bool m_unbounded = false;
    QByteArray m_groups[Groups];
    std::vector<KwKeptFrame::Call> m_calls;
    std::vector<KwKeptFrame::CallState> m_states;
    bool m_stateChanged = true;
    bool m_clipped = false;
};

// Whether a call of this kind, drawn again through a painter as its engine received it,
// sets the pixels the original painter call set.
// Rectangles may come from fillRect, which a raster device fills its own way.
bool redrawnAlike(char kind)
{
    // Rectangles, pixmaps, images and text are missing here. When one of them reaches a marked
    // tile, redrawNearChanges leaves the work to the full drawing.
    return kind == 'G' || kind == 'L' || kind == 'E' || kind == 'p' || kind == 'P' || kind == 'n' || kind == 'l'
            || kind == 'e' || kind == 'q';
}

// The segments of the polyline that can set pixels in the marked tiles. Each run of them
// is widened by one segment on both sides, so that its ends join as in the whole line and
// its caps lie outside the tiles.
std::vector<std::pair<int, int>> polylineRuns(const QPointF *points, int count, qreal reach, const QTransform &matrix,
                                              const Tiles &tiles, bool *whole)
{
    std::vector<std::pair<int, int>> runs; // first and last segment
    *whole = false;
    int first = -1;
    // Widens the open run and joins it to the last one where they touch or overlap. With ten
    // points and segments 2, 3 and 5 reached, the first run becomes 1 to 4 and the second 4 to 6,
    // which merge into 1 to 6.
    auto close = [&](int last) {
        const int from = std::max(0, first - 1);
        const int to = std::min(count - 2, last + 1);
        if (!runs.empty() && from <= runs.back().second + 1)
            runs.back().second = to;
        else
            runs.emplace_back(from, to);
        first = -1;
    };
    const bool bounded = forEachSegmentReach(
            count, [points](int i) { return points[i]; }, reach, matrix, [&](int i, const QRectF &device) {
                if (tiles.reaches(device)) {
                    if (first < 0)
                        first = i;
                } else if (first >= 0) {
                    close(i - 1);
                }
            });
    if (!bounded) {
        *whole = true;
        // Without finite coordinates no segment can be ruled out, so the caller draws the whole
        // line.
        return {};
    }
    // The last segment was reached, so no later one has closed the run.
    if (first >= 0)
        close(count - 2);
    *whole = runs.size() == 1 && runs.front().first == 0 && runs.front().second == count - 2;
    return runs;
}

// Hands the calls that reach the marked tiles on to the real painter, which clips to
// them: polylines cut to the segments that reach them.
class ForwardingEngine : public QPaintEngine
{
public:
    // The tiles are held by reference and the painter by pointer, so both have to outlive the
    // engine.
    ForwardingEngine(QPainter *target, const Tiles &tiles)
        : QPaintEngine(QPaintEngine::AllFeatures), m_target(target), m_tiles(tiles)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Clip changes are not handed on: the target's clip is the set of tiles, and replacing it
        // would let the drawing spill onto pixels that are to stay.
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen) {
            m_pen = state.pen();
            m_target->setPen(m_pen);
        }
        if (flags & DirtyBrush)
            m_target->setBrush(state.brush());
        if (flags & DirtyBrushOrigin)
            m_target->setBrushOrigin(state.brushOrigin());
        if (flags & DirtyBackground)
            m_target->setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            m_target->setBackgroundMode(state.backgroundMode());
        if (flags & DirtyFont)
            m_target->setFont(state.font());
        if (flags & DirtyTransform) {
            m_matrix = state.transform();
            m_target->setWorldTransform(m_matrix);
        }
        if (flags & DirtyHints) {
            // Setting hints only adds to those already on, so they are switched off first;
            // otherwise antialiasing would last beyond the call that wanted it.
            m_target->setRenderHints(~QPainter::RenderHints(), false);
            m_target->setRenderHints(state.renderHints(), true);
        }
        if (flags & DirtyCompositionMode)
            m_target->setCompositionMode(state.compositionMode());
        if (flags & DirtyOpacity)
            m_target->setOpacity(state.opacity());
    }

    void drawRects(const QRectF *rects, int count) override { forwardRects(rects, count); }
    void drawLines(const QLineF *lines, int count) override { forwardLines<QPointF>(lines, count); }
    void drawEllipse(const QRectF &rect) override { forwardEllipse(rect); }
    void drawPoints(const QPointF *points, int count) override { forwardPoints(points, count); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        forwardPolygon(points, count, mode);
    }
    void drawPath(const QPainterPath &p) override
    {
        // Tested with the same bounds and pen reach that the recording used, so what is marked and
        // what is forwarded agree.
        if (reaches(p.controlPointRect(), penReach(m_pen)))
            m_target->drawPath(p);
    }
    void drawRects(const QRect *rects, int count) override { forwardRects(rects, count); }
    void drawLines(const QLine *lines, int count) override { forwardLines<QPoint>(lines, count); }
    void drawEllipse(const QRect &rect) override { forwardEllipse(rect); }
    void drawPoints(const QPoint *points, int count) override { forwardPoints(points, count); }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        forwardPolygon(points, count, mode);
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        if (reaches(rect.normalized(), 0))
            m_target->drawPixmap(rect, pixmap, source);
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &at) override
    {
        if (reaches(rect.normalized(), 0))
            m_target->drawTiledPixmap(rect, pixmap, at);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override
    {
        if (reaches(rect.normalized(), 0))
            m_target->drawImage(rect, image, source, flags);
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        const qreal em = item.ascent() + item.descent();
        if (reaches(QRectF(at.x() - em, at.y() - item.ascent() - em, item.width() + 2 * em, 3 * em), 0))
            m_target->drawTextItem(at, item);
    }

private:
    // The calls of either precision that reach the tiles go on to the target.
    template<typename Rect>
    void forwardRects(const Rect *rects, int count)
    {
        // The batch is tested by its common bounds and goes on whole, so rectangles outside the
        // tiles may go along with it; the clip holds those back.
        if (reaches(boundsOfRects(rects, count), penReach(m_pen)))
            m_target->drawRects(rects, count);
    }
    template<typename Point, typename Line>
    void forwardLines(const Line *lines, int count)
    {
        if (reaches(boundsOf(reinterpret_cast<const Point *>(lines), 2 * count), penReach(m_pen)))
            m_target->drawLines(lines, count);
    }
    template<typename Rect>
    void forwardEllipse(const Rect &rect)
    {
        if (reaches(QRectF(rect.normalized()), penReach(m_pen)))
            m_target->drawEllipse(rect);
    }
    template<typename Point>
    void forwardPoints(const Point *points, int count)
    {
        if (reaches(boundsOf(points, count), penReach(m_pen)))
            m_target->drawPoints(points, count);
    }
    // Polylines of floating points are cut to the tiles; whole-pixel ones go on whole.
    template<typename Point>
    void forwardPolygon(const Point *points, int count, PolygonDrawMode mode)
    {
        // A quick test on the whole outline, before a long polyline is walked segment by segment.
        if (!reaches(boundsOf(points, count), penReach(m_pen)))
            return;
        switch (mode) {
        case PolylineMode:
            if constexpr (std::is_same<Point, QPointF>::value)
                polyline(points, count);
            else
                m_target->drawPolyline(points, count);
            break;
        case ConvexMode:
            m_target->drawConvexPolygon(points, count);
            break;
        case WindingMode:
            m_target->drawPolygon(points, count, Qt::WindingFill);
            break;
        case OddEvenMode:
            m_target->drawPolygon(points, count, Qt::OddEvenFill);
            break;
        }
    }
    bool reaches(const QRectF &rect, qreal reach) const
    {
        QRectF device;
        // What cannot be bounded counts as reaching the tiles: drawing it needlessly costs time,
        // leaving it out would cost pixels.
        return !deviceReach(rect, reach, m_matrix, &device) || m_tiles.reaches(device);
    }

    void polyline(const QPointF *points, int count)
    {
        // A dash pattern starts anew where a cut line starts.
        bool whole = m_pen.style() != Qt::SolidLine;
        // polylineRuns can set whole as well, when the runs cover the line from end to end or it
        // has no finite bounds, so the flag is tested again after it.
        const std::vector<std::pair<int, int>> runs
                = whole ? std::vector<std::pair<int, int>>() : polylineRuns(points, count, penReach(m_pen), m_matrix, m_tiles, &whole);
        if (whole) {
            m_target->drawPolyline(points, count);
        } else if (runs.size() == 1) {
            // Segments a to b use the points a to b + 1. A run from 1 to 6 therefore draws seven
            // points, starting at points[1].
            m_target->drawPolyline(points + runs.front().first, runs.front().second - runs.front().first + 2);
        } else if (!runs.empty()) {
            // One outline for all the runs, filled once where they cross as the whole line is.
            QPainterPath path;
            for (const auto &run : runs) {
                path.moveTo(points[run.first]);
                // Goes one point past the run's last segment index, to that segment's end.
                for (int i = run.first + 1; i <= run.second + 1; ++i)
                    path.lineTo(points[i]);
            }
            m_target->strokePath(path, m_pen);
        }
    }

    QPainter *m_target;
    const Tiles &m_tiles;
    QPen m_pen;
    QTransform m_matrix;
};

// A device that measures as the real one does and hands what is painted on it to engine.
template<typename Engine>
class MeasuringDevice : public QPaintDevice
{
public:
    template<typename... Args>
    explicit MeasuringDevice(const QPaintDevice *real, Args &&...args) : m_real(real), m_engine(args...)
    {
    }
    // The interface asks for the engine through a const device, which is why m_engine is mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    Engine &engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // Drawings may lay themselves out by the size and resolution of their device. Any other
        // answer here would make the recorded calls differ from the ones made on the real device.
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
            // The ratio above is a whole number; this one carries a fraction, such as 1.5,
            // multiplied by a fixed scale.
            return int(m_real->devicePixelRatioF() * QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QPaintDevice *m_real;
    mutable Engine m_engine;
};

// A painter on another device that starts from painter's state.
void startLike(QPainter &other, QPainter *painter)
{
    other.setRenderHints(painter->renderHints());
    other.setLayoutDirection(painter->layoutDirection());
    other.setFont(painter->font());
    other.setPen(painter->pen());
    other.setBrush(painter->brush());
    other.setBrushOrigin(painter->brushOrigin());
    other.setBackground(painter->background());
    other.setBackgroundMode(painter->backgroundMode());
    other.setOpacity(painter->opacity());
    other.setCompositionMode(painter->compositionMode());
    // Set before the clip, whose path is given in the painter's coordinates and would otherwise be
    // mapped by the wrong matrix.
    other.setWorldTransform(painter->worldTransform());
    if (painter->hasClipping())
        other.setClipPath(painter->clipPath());
}

bool sameCall(const KwKeptFrame::Recording &a, int i, const KwKeptFrame::Recording &b, int j)
{
    // Compares contents and not places: the same call may begin at another offset in the other
    // recording, after calls were added or removed before it. Kind and length come first as the
    // cheap tests.
    const KwKeptFrame::Call &x = a.calls[size_t(i)];
    const KwKeptFrame::Call &y = b.calls[size_t(j)];
    if (x.kind != y.kind || x.end - x.begin != y.end - y.begin)
        return false;
    if (std::memcmp(a.bytes.constData() + x.begin, b.bytes.constData() + y.begin, size_t(x.end - x.begin)) != 0)
        return false;
    // The state changes lie outside a call's own bytes, so equal bytes are not enough: the same
    // line under another pen is another call.
    const QByteArray &s = a.states[size_t(x.state)].bytes;
    const QByteArray &t = b.states[size_t(y.state)].bytes;
    return &s == &t || s == t;
}

// Marks the calls of a and b that a shortest edit from a to b keeps, in order; false
// when that takes more than limit insertions and deletions.
bool commonCalls(const KwKeptFrame::Recording &a, const KwKeptFrame::Recording &b, int limit,
                 std::vector<char> &keptA, std::vector<char> &keptB)
{
    const int n = int(a.calls.size());
    const int m = int(b.calls.size());
    keptA.assign(size_t(n), 0);
    keptB.assign(size_t(m), 0);
    int head = 0;
    // Equal calls at both ends are settled first, so the search deals with the middle only. From A
    // B C to A B X C, the head takes two and the tail one, which leaves nothing of a and X of b.
    while (head < n && head < m && sameCall(a, head, b, head)) {
        keptA[size_t(head)] = keptB[size_t(head)] = 1;
        ++head;
    }
    int tail = 0;
    // Bounded by what the head has left, so that no call is matched twice.
    while (tail < n - head && tail < m - head && sameCall(a, n - 1 - tail, b, m - 1 - tail)) {
        keptA[size_t(n - 1 - tail)] = keptB[size_t(m - 1 - tail)] = 1;
        ++tail;
    }
    const int na = n - head - tail;
    const int nb = m - head - tail;
    // With one side used up, the rest of the other is purely added or removed, and no search is
    // needed. The limit does not apply in this case.
    if (na == 0 || nb == 0)
        return true;
    auto same = [&](int x, int y) { return sameCall(a, head + x, b, head + y); };
    const int offset = limit + 1;
    // Holds, for each diagonal k = x - y, the furthest x reached so far. Diagonals run from -limit
    // to limit and their neighbours are read too: for 128 that is 259 entries with diagonal 0 at
    // index 129.
    std::vector<int> v(size_t(2 * limit + 3), 0);
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= limit; ++d) {
        // The state before round d, kept so that the way back can tell which step each round took.
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            // Either a call of b is inserted, coming from diagonal k + 1 with x unchanged, or one
            // of a is removed, coming from k - 1 with x one further. The one that gets further
            // wins. In round 0 this reads a zero and starts at the origin.
            int x = k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)])
                    ? v[size_t(offset + k + 1)]
                    : v[size_t(offset + k - 1)] + 1;
            int y = x - k;
            // Equal calls cost no edit, so the diagonal is followed as far as it goes.
            while (x < na && y < nb && same(x, y)) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            if (x < na || y < nb)
                continue;
            // Back along the edit, marking the diagonals it took.
            for (int e = d; e >= 0; --e) {
                const std::vector<int> &before = trace[size_t(e)];
                const int kk = x - y;
                int px = 0, py = 0;
                if (e > 0) {
                    // The same choice as on the way forward, made on the same numbers, so it finds
                    // the diagonal the round came from.
                    const int pk = kk == -e || (kk != e && before[size_t(offset + kk - 1)] < before[size_t(offset + kk + 1)])
                            ? kk + 1
                            : kk - 1;
                    px = before[size_t(offset + pk)];
                    py = px - pk;
                }
                // From P Q to Q R the search ends at (2, 2) after two edits. Going back, round 2
                // inserted R and leads to (2, 1); round 1 passes the diagonal that keeps Q and
                // then undoes the removal of P.
                while (x > px && y > py) {
                    --x;
                    --y;
                    keptA[size_t(head + x)] = keptB[size_t(head + y)] = 1;
                }
                x = px;
                y = py;
            }
            return true;
        }
    }
    // More edits than allowed: the marks are incomplete and the caller must not use them.
    return false;
}

// Marks the pixels call can set: a polyline's along its segments.
void markCall(const KwKeptFrame::Recording &recording, const KwKeptFrame::Call &call, Tiles &tiles)
{
    const KwKeptFrame::CallState &state = recording.states[size_t(call.state)];
    // A long slanting line has large bounds but touches few tiles, so it is marked piece by piece.
    // Only this kind has its points' offset recorded.
    if (call.kind == 'G' && call.mode == QPaintEngine::PolylineMode && call.count > 1) {
        const char *data = recording.bytes.constData() + call.data;
        auto point = [data](int i) {
            QPointF p;
            // Copied out because the points can start at any byte of the array, without the
            // alignment a point needs.
            std::memcpy(&p, data + i * int(sizeof p), sizeof p);
            return p;
        };
        if (forEachSegmentReach(call.count, point, state.reach, state.matrix,
                                [&tiles](int, const QRectF &device) { tiles.mark(device); }))
            return;
    }
    // Also reached when the walk above stopped halfway. Marks already made do no harm, since the
    // call's whole bounds include them.
    tiles.mark(call.reach);
}

// The device, the area and all of the painter's state a drawing starts from.
QByteArray startKey(QPainter *painter, const QImage &image, const QRect &area)
{
    // The same calls give other pixels when any of this changes, and the recorded bytes do not
    // show it all, so the key is compared next to them.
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

// Whether there is a clip and how far the painter reaches are kept beside the state itself, so
// that paint can tell whether a drawing left the clip changed.
KwKeptFrame::PainterState KwKeptFrame::stateOf(QPainter *painter, const QImage &image)
{
    return {KwPainterState::of(painter), painter->hasClipping(), KwRasterTarget::reachableArea(painter, image)};
}

bool KwKeptFrame::copyBack(QPainter *painter, const QRect &area, const Layer &layer)
{
    painter->save();
    painter->resetTransform();
    const QTransform base = painter->deviceTransform();
    // With the painter's own transform reset, what remains must be a mere shift; a scale or
    // rotation would resample the kept pixels. Nothing has been drawn yet when this returns false.
    if (base.type() > QTransform::TxTranslate) {
        painter->restore();
        return false;
    }
    painter->setOpacity(1.0);
    // The kept pixels replace those on the device, alpha included. Blending them over would apply
    // translucent parts twice.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setClipping(false);
    // The area is in device pixels, so the remaining shift is taken off: an area at (30, 40) under
    // a shift of (10, 0) is drawn at (20, 40).
    painter->drawImage(QPointF(area.topLeft()) - QPointF(base.dx(), base.dy()), layer.after);
    painter->restore();
    // After the restore, so that it lasts: the caller goes on with the state the skipped drawing
    // would have left behind.
    layer.left.painter.setOn(painter);
    return true;
}

void KwKeptFrame::forget()
{
    // Without the image of the pixels before, the next paint cannot find the same start, so it
    // works from nothing.
    m_start.clear();
    m_before = QImage();
    m_base = Layer();
    m_all = Layer();
}

void KwKeptFrame::paint(QPainter *painter, const Drawing &base, const Drawing &rest)
{
    QImage *image = KwRasterTarget::image(painter);
    const QRect reachable = image ? KwRasterTarget::reachableArea(painter, *image) : QRect();
    // The plain way for painters whose pixels cannot be kept. It drops the kept frame too, since
    // that no longer matches what was painted last.
    auto drawOnDevice = [&]() {
        forget();
        base(painter);
        rest(painter);
        ++m_baseDrawings;
        ++m_restDrawings;
    };
    bool invertible = false;
    // The recorder has the painter's world transform but not what the device adds to it. Undoing
    // the first and applying the whole leaves that addition: under a scale of 2 with a device
    // shift of (5, 7), just the shift.
    const QTransform toDevice = painter->worldTransform().inverted(&invertible) * painter->deviceTransform();
    if (reachable.isEmpty() || !invertible) {
        drawOnDevice();
        return;
    }
    QByteArray baseCalls;
    Recording restRecording;
    QRect area = reachable;
    {
        // The recording lives in a block of its own, so its painter and device are gone before the
        // real painter draws.
        MeasuringDevice<RecordingEngine> device(painter->device());
        QPainter recorder(&device);
        startLike(recorder, painter);
        base(&recorder);
        // A state set at the end of the base goes in with the first call after it.
        baseCalls = device.engine().take().bytes;
        // Goes on with the same recorder, so the rest is recorded from the state the base left, as
        // it is when drawn.
        rest(&recorder);
        recorder.end();
        restRecording = device.engine().take();
        // Only the pixels the drawing can reach are kept and compared.
        if (!device.engine().unbounded())
            area &= toDevice.mapRect(device.engine().reach()).toAlignedRect();
    }
    QByteArray restCalls = restRecording.bytes;
    // Cleared on each paint that gets this far, so a region left in it comes from this paint's
    // partial redraw and not from an earlier one.
    m_redrawn = QRegion();
    if (area.isEmpty()) {
        drawOnDevice();
        return;
    }
    const QByteArray start = startKey(painter, *image, area);

    // The pixels underneath count as well: antialiased edges and translucent colours blend with
    // them, so a changed background changes the result. They are compared before anything is
    // drawn.
    const bool sameStart = start == m_start && area == m_area && !m_before.isNull()
            && KwRasterTarget::samePixels(*image, area, m_before);
    const bool sameBase = sameStart && m_base.valid && baseCalls == m_base.calls;
    // The cheapest way comes first: the whole frame copied, then the tiles near changes, then the
    // base copied with the rest drawn on it, and last both drawn.
    if (sameBase && m_all.valid && restCalls == m_all.calls && copyBack(painter, area, m_all))
        return;
    if (sameBase && m_all.valid && redrawNearChanges(painter, rest, restRecording, toDevice))
        return;
    if (!sameStart) {
        m_start = start;
        m_area = area;
        // Has to happen before the base is drawn, because these are the pixels the next paint
        // compares with.
        copyInto(*image, area, m_before);
        m_base.valid = false;
        m_all.valid = false;
    }
    const PainterState before = stateOf(painter, *image);
    // A drawing that changed the clip leaves a painter the copy could not give back.
    auto keep = [&](Layer &layer, QByteArray &calls) {
        // Runs right after a drawing, while the device holds its result and the painter the state
        // it left. Both go into the layer.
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
    // A successful copy also sets the state the base left, so the rest starts alike on either way.
    if (!(sameBase && copyBack(painter, area, m_base))) {
        base(painter);
        ++m_baseDrawings;
        keep(m_base, baseCalls);
    }
    rest(painter);
    ++m_restDrawings;
    // The frame now holds base and rest together, so copying it back replaces both.
    keep(m_all, restCalls);
    m_all.recording = std::move(restRecording);
}

// Turns the last frame into the new one by repainting the tiles that changed calls can reach. Each
// test that returns false comes before the first pixel is drawn, so paint can still go another
// way, with the recording unmoved.
bool KwKeptFrame::redrawNearChanges(QPainter *painter, const Drawing &rest, Recording &recording,
                                    const QTransform &toDevice)
{
    // Tiles can only shift the recorded rectangles, so anything beyond a translation is ruled out.
    // The forwarding engine leaves clips out, which rules those out on the painter and in either
    // recording.
    if (painter->hasClipping() || recording.clipped || m_all.recording.clipped
        || toDevice.type() > QTransform::TxTranslate || m_base.after.isNull())
        return false;
    painter->save();
    painter->resetTransform();
    const QTransform base = painter->deviceTransform();
    painter->restore();
    // The tiles and the kept images are in whole device pixels; a fractional shift would put the
    // copied pixels between them.
    if (base.type() > QTransform::TxTranslate || base.dx() != std::round(base.dx()) || base.dy() != std::round(base.dy()))
        return false;
    // Only pixels that a call of one drawing and not the other reaches can differ.
    std::vector<char> keptOld, keptNew;
    // Past 128 insertions and removals the search would cost more and more while the changes
    // likely cover much of the frame, so it stops there.
    if (!commonCalls(m_all.recording, recording, 128, keptOld, keptNew))
        return false;
    Tiles tiles(m_area, QPointF(toDevice.dx(), toDevice.dy()));
    auto markChanged = [&tiles](const Recording &r, const std::vector<char> &kept) {
        for (size_t i = 0; i < r.calls.size(); ++i) {
            if (kept[i])
                continue;
            // A changed call without bounds may have touched any pixel, so no set of tiles is
            // enough.
            if (r.calls[i].unbounded)
                return false;
            markCall(r, r.calls[i], tiles);
        }
        return true;
    };
    // Calls that went away are marked as well as new ones: their old pixels have to be covered by
    // the base again.
    if (!markChanged(m_all.recording, keptOld) || !markChanged(recording, keptNew))
        return false;
    // Past half the frame, drawing it all costs about as much.
    if (2 * tiles.count() > tiles.total())
        return false;
    for (const Call &call : recording.calls) {
        // Unchanged calls count too, because everything that crosses a marked tile is drawn again
        // there, on top of the base.
        if (!redrawnAlike(call.kind) && (call.unbounded || tiles.reaches(call.reach)))
            return false;
    }
    // From device pixels to the coordinates of a painter whose transform is reset: a device shift
    // of (5, 7) gives (-5, -7).
    const QPoint shift(-int(base.dx()), -int(base.dy()));
    const QRegion region = tiles.region();
    // Puts the last frame on the device, right everywhere but in the tiles. The state it sets is
    // that after the rest, so the next line goes back to the state after the base, which startLike
    // then reads.
    copyBack(painter, m_area, m_all);
    m_base.left.painter.setOn(painter);
    MeasuringDevice<ForwardingEngine> device(painter->device(), painter, tiles);
    QPainter forwarder(&device);
    startLike(forwarder, painter);
    // The base's pixels in the tiles, and the rest drawn on them there.
    painter->save();
    painter->resetTransform();
    painter->setClipRegion(region.translated(shift));
    if (!region.isEmpty()) {
        painter->setOpacity(1.0);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(QPointF(m_area.topLeft() + shift), m_base.after);
    }
    // Undoes the opacity, source mode and reset transform used for the copy, so that the rest is
    // drawn from where the base left off.
    m_base.left.painter.setOn(painter);
    rest(&forwarder);
    // Read from the forwarder, on which the rest made its changes; the target learns of a change
    // only with the next forwarded call. It has to be read before the forwarder ends.
    const KwPainterState left = KwPainterState::of(&forwarder);
    forwarder.end();
    painter->restore();
    // Comes after the restore, which ends the clip to the tiles and would otherwise undo this
    // state.
    left.setOn(painter);
    const QImage *image = KwRasterTarget::image(painter);
    const int depth = image->depth() / 8;
    // Brings the kept frame up to date in the tiles alone. With the area at x = 60, a rectangle at
    // x = 64 and four bytes a pixel, the copy goes from byte 256 of the device's row to byte 16 of
    // the kept one.
    for (const QRect &r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(m_all.after.scanLine(y - m_area.y()) + (r.x() - m_area.x()) * depth,
                        image->constScanLine(y) + r.x() * depth, size_t(r.width() * depth));
    }
    ++m_restDrawings;
    m_redrawn = region;
    m_all.calls = recording.bytes;
    // From here on the new recording is the one the next paint is compared with; the base layer
    // and the pixels underneath are unchanged and stay valid.
    m_all.recording = std::move(recording);
    m_all.left = stateOf(painter, *image);
    return true;
}
