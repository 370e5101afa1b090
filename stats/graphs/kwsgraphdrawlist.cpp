#include "stats/graphs/kwsgraphdrawlist.h"

#include "stats/graphs/kwpointsprites.h"

#include "foundation/image/kwthinlines.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {

// Lines the raster engine strokes as thin lines (one pixel wide or less).
bool thinPen(const QPen &pen)
{
    return pen.style() != Qt::NoPen && pen.style() != Qt::CustomDashLine && pen.widthF() <= 1.0
            && pen.brush().style() == Qt::SolidPattern;
}

// Thin lines whose pixels a rectangular clip leaves as they are inside it: a line of
// another width below a pixel is blended at its share of the colour in a way that
// differs with a clip.
bool clipsAlike(const QPen &pen)
{
    return thinPen(pen) && (pen.widthF() == 0.0 || pen.widthF() == 1.0);
}

// How far past its geometry an item may paint: antialiasing, caps and joins of its pen,
// in device pixels. A thin line paints two pixels across its path and its square cap
// half a pixel past its ends.
double penReach(const QPen &pen)
{
    return thinPen(pen) ? 3.0 : 2.0 * std::max(pen.widthF(), 1.0) + 3.0;
}

// How far a point mark (KwOptionDataSet::drawPoint) reaches from its centre.
double pointReach(const KwOptionDataSet &set, double scale, bool highlighted)
{
    const bool large = highlighted && (set.highlightType() == 1 || set.highlightType() == 3);
    return KwPointMark1::reach(set.pointType(), (large ? set.highlightSize() : set.pointSize()) * std::max(scale, 0.0),
                               set.pen().resolution());
}

// The size of the set's marks for KwPointSprites.
double pointExtent(const KwOptionDataSet &set, double scale)
{
    return std::max(set.pointSize(), set.highlightSize()) * scale;
}

// How much longer than the box of its changed tiles a line is before it paints clipped to
// the box, in device pixels.
constexpr double clipGain = 64.0;

// The arrow heads of links are 5 device units long.
constexpr double arrowReach = 16.0;

// Widens the box [left, right] x [top, bottom] by p; an undefined coordinate makes the
// box undefined (which reaches across the whole device).
void widen(double &left, double &right, double &top, double &bottom, const QPointF &p)
{
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    if (!(p.x() == p.x()) || !(p.y() == p.y()) || !(left == left)) {
        left = right = top = bottom = undefined;
        return;
    }
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
}

bool sameBits(double a, double b)
{
    quint64 x, y;
    std::memcpy(&x, &a, sizeof(x));
    std::memcpy(&y, &b, sizeof(y));
    return x == y;
}

bool sameBits(const QPointF &a, const QPointF &b)
{
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y());
}

} // namespace

void KwSGraphDrawList::clear()
{
    m_items.clear();
    m_points.clear();
    m_pens.clear();
    m_penReach.clear();
    m_arrowPens.clear();
    m_brushes.clear();
    m_rects.clear();
    m_aliasedRects.clear();
    m_plainPoints = m_highlightedPoints = false;
    m_copyPoints = false;
    m_clipLines = false;
}

namespace {

// The index of value in values, appended when it is not there yet.
template <typename T>
int indexIn(std::vector<T> &values, const T &value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    if (found != values.end())
        return int(found - values.begin());
    values.push_back(value);
    return int(values.size()) - 1;
}

} // namespace

int KwSGraphDrawList::brushIndex(const QBrush &brush)
{
    return indexIn(m_brushes, brush);
}

void KwSGraphDrawList::rects(const std::vector<QRectF> &rects, const QBrush &brush)
{
    m_items.push_back({Kind::Rects, false, brushIndex(brush), int(m_rects.size()), int(rects.size())});
    m_rects.insert(m_rects.end(), rects.begin(), rects.end());
}

void KwSGraphDrawList::aliasedRects(const std::vector<QRect> &rects, const QColor &colour)
{
    m_items.push_back({Kind::AliasedRects, false, brushIndex(QBrush(colour)), int(m_aliasedRects.size()),
                       int(rects.size())});
    m_aliasedRects.insert(m_aliasedRects.end(), rects.begin(), rects.end());
}

QRectF KwSGraphDrawList::rectReach(const Item &item, int k, const QPointF &offset) const
{
    // Antialiased edges reach into the next pixel; aliased ones stay on their pixels.
    if (item.kind == Kind::Rects)
        return m_rects[size_t(item.first + k)].normalized().translated(offset).adjusted(-2.0, -2.0, 2.0, 2.0);
    return QRectF(m_aliasedRects[size_t(item.first + k)].normalized()).translated(offset).adjusted(-2.0, -2.0, 2.0, 2.0);
}

int KwSGraphDrawList::penIndex(const QPen &pen)
{
    const int i = indexIn(m_pens, pen);
    if (size_t(i) >= m_penReach.size())
        m_penReach.push_back(penReach(pen));
    return i;
}

void KwSGraphDrawList::line(const QPointF &a, const QPointF &b, const QPen &pen)
{
    m_items.push_back({Kind::Line, false, penIndex(pen), int(m_points.size()), 2});
    m_points.push_back(a);
    m_points.push_back(b);
}

void KwSGraphDrawList::polyline(const std::vector<QPointF> &points, const QPen &pen)
{
    m_items.push_back({Kind::Polyline, false, penIndex(pen), int(m_points.size()), int(points.size())});
    m_points.insert(m_points.end(), points.begin(), points.end());
}

void KwSGraphDrawList::polyline(const QPointF *points, int count, const QPen &pen)
{
    m_items.push_back({Kind::Polyline, false, penIndex(pen), int(m_points.size()), count});
    m_points.insert(m_points.end(), points, points + count);
}

void KwSGraphDrawList::polygon(const QPointF *points, int count, const QBrush &brush)
{
    m_items.push_back({Kind::Polygon, false, brushIndex(brush), int(m_points.size()), count});
    m_points.insert(m_points.end(), points, points + count);
}

const QPointF *KwSGraphDrawList::pointsOf(const Item &item) const
{
    // Rectangle items index their own arrays, and a list of rectangles alone has no
    // points at all.
    if (item.kind == Kind::Rects || item.kind == Kind::AliasedRects || item.count <= 0)
        return nullptr;
    return m_points.data() + item.first;
}

QRectF KwSGraphDrawList::polygonReach(const Item &item, int first, int last, const QPointF &offset) const
{
    const QPointF *p = pointsOf(item);
    const int n = item.count;
    double left = p[first % n].x(), right = left, top = p[first % n].y(), bottom = top;
    for (int i = first; i <= last; ++i)
        widen(left, right, top, bottom, p[i % n]);
    // Antialiased edges reach into the next pixel.
    return QRectF(QPointF(left, top) + offset, QPointF(right, bottom) + offset).adjusted(-2.0, -2.0, 2.0, 2.0);
}

void KwSGraphDrawList::markPolygonChanges(const Item &now, const KwSGraphDrawList &previous, const Item &was,
                                          const QPointF &offset, KwDirtyTiles &tiles) const
{
    const int n = now.count;
    const QPointF *p = pointsOf(now);
    const QPointF *q = previous.pointsOf(was);
    int start = 0;
    while (start < n && !sameBits(p[start], q[start]))
        ++start;
    if (start == n) {
        tiles.markRect(polygonReach(now, 0, n - 1, offset));
        tiles.markRect(previous.polygonReach(was, 0, n - 1, offset));
        return;
    }
    // Where a run of vertices moved, the fill changes only inside the outline of the run's
    // old edges and its new edges back: inside the triangles at the run's ends (an
    // unchanged vertex, a vertex old and new) and the quadrilaterals of each moved edge
    // old and new between them.
    const auto mark = [&](std::initializer_list<QPointF> points) {
        double left = points.begin()->x(), right = left, top = points.begin()->y(), bottom = top;
        for (const QPointF &v : points)
            widen(left, right, top, bottom, v);
        tiles.markRect(QRectF(QPointF(left, top) + offset, QPointF(right, bottom) + offset)
                               .adjusted(-2.0, -2.0, 2.0, 2.0));
    };
    for (int k = start + 1; k < start + n; ++k) {
        if (sameBits(p[k % n], q[k % n]))
            continue;
        int end = k;
        while (end + 1 < start + n && !sameBits(p[(end + 1) % n], q[(end + 1) % n]))
            ++end;
        mark({p[(k - 1) % n], p[k % n], q[k % n]});
        for (int i = k; i < end; ++i)
            mark({p[i % n], p[(i + 1) % n], q[i % n], q[(i + 1) % n]});
        mark({p[end % n], q[end % n], p[(end + 1) % n]});
        k = end + 1;
    }
}

void KwSGraphDrawList::point(const QPointF &at, bool highlighted)
{
    m_items.push_back({Kind::Point, highlighted, -1, int(m_points.size()), 1});
    (highlighted ? m_highlightedPoints : m_plainPoints) = true;
    m_points.push_back(at);
}

void KwSGraphDrawList::arrow(const QPointF &middle, const QPointF &tail, const KwPen &pen)
{
    m_items.push_back({Kind::Arrow, false, indexIn(m_arrowPens, pen), int(m_points.size()), 2});
    m_points.push_back(middle);
    m_points.push_back(tail);
}

double KwSGraphDrawList::lineMargin(const Item &item) const
{
    // A thin line of these lists (KwThinLines, or the painter alike) paints in each column
    // the two pixels nearest its place half a pixel along from the column's middle, and
    // its end columns reach a pixel and a half past its ends: no pixel lies further than
    // two and a half from it along either axis.
    if (m_clipLines && item.kind == Kind::Line && thinPen(m_pens[size_t(item.pen)]))
        return 2.5;
    return m_penReach[size_t(item.pen)];
}

bool KwSGraphDrawList::copiesPoints(const QPainter *painter) const
{
    return m_copyPoints && painter && painter->deviceTransform().type() <= QTransform::TxTranslate;
}

double KwSGraphDrawList::pointMargin(const KwOptionDataSet &set, double scale, bool highlighted) const
{
    // A copy lies up to a quarter pixel from the mark's place.
    return pointReach(set, scale, highlighted) + (m_copyPoints ? 0.25 : 0.0);
}

bool KwSGraphDrawList::itemTouches(const Item &item, const KwOptionDataSet &set, double scale,
                                   const QPointF &offset, const KwDirtyTiles &tiles) const
{
    const QPointF *p = pointsOf(item);
    switch (item.kind) {
    case Kind::Line:
        return tiles.touchesSegment(p[0] + offset, p[1] + offset, lineMargin(item));
    case Kind::Polyline:
        // Lines of a few segments that reach no tile as a whole are passed at once.
        if (item.count > 2) {
            double left = p[0].x(), right = left, top = p[0].y(), bottom = top;
            for (int i = 0; i < item.count; ++i)
                widen(left, right, top, bottom, p[i]);
            const double reach = lineMargin(item) + 1.0;
            if (!tiles.touchesRect(QRectF(QPointF(left, top) + offset, QPointF(right, bottom) + offset)
                                           .adjusted(-reach, -reach, reach, reach)))
                return false;
        }
        for (int i = 1; i < item.count; ++i) {
            if (tiles.touchesSegment(p[i - 1] + offset, p[i] + offset, lineMargin(item)))
                return true;
        }
        return item.count == 1 && tiles.touchesSegment(p[0] + offset, p[0] + offset, lineMargin(item));
    case Kind::Point: {
        const double r = pointMargin(set, scale, item.highlighted);
        return tiles.touchesRect(QRectF(p[0] + offset - QPointF(r, r), QSizeF(2.0 * r, 2.0 * r)));
    }
    case Kind::Arrow:
        return tiles.touchesRect(
                QRectF(p[0] + offset - QPointF(arrowReach, arrowReach), QSizeF(2.0 * arrowReach, 2.0 * arrowReach)));
    case Kind::Rects:
    case Kind::AliasedRects:
        for (int k = 0; k < item.count; ++k) {
            if (tiles.touchesRect(rectReach(item, k, offset)))
                return true;
        }
        return false;
    case Kind::Polygon:
        return item.count > 0 && tiles.touchesRect(polygonReach(item, 0, item.count - 1, offset));
    }
    return true;
}

void KwSGraphDrawList::markItem(const Item &item, const KwOptionDataSet &set, double scale, const QPointF &offset,
                                KwDirtyTiles &tiles) const
{
    const QPointF *p = pointsOf(item);
    switch (item.kind) {
    case Kind::Line:
        tiles.markSegment(p[0] + offset, p[1] + offset, lineMargin(item));
        return;
    case Kind::Polyline:
        for (int i = 1; i < item.count; ++i)
            tiles.markSegment(p[i - 1] + offset, p[i] + offset, lineMargin(item));
        if (item.count == 1)
            tiles.markSegment(p[0] + offset, p[0] + offset, lineMargin(item));
        return;
    case Kind::Point: {
        const double r = pointMargin(set, scale, item.highlighted);
        tiles.markRect(QRectF(p[0] + offset - QPointF(r, r), QSizeF(2.0 * r, 2.0 * r)));
        return;
    }
    case Kind::Arrow:
        tiles.markRect(
                QRectF(p[0] + offset - QPointF(arrowReach, arrowReach), QSizeF(2.0 * arrowReach, 2.0 * arrowReach)));
        return;
    case Kind::Rects:
    case Kind::AliasedRects:
        for (int k = 0; k < item.count; ++k)
            tiles.markRect(rectReach(item, k, offset));
        return;
    case Kind::Polygon:
        if (item.count > 0)
            tiles.markRect(polygonReach(item, 0, item.count - 1, offset));
        return;
    }
}

void KwSGraphDrawList::play(QPainter *painter, const KwOptionDataSet &set, double scale, const QPointF &offset,
                            const KwDirtyTiles *only) const
{
    if (!painter)
        return;
    std::vector<QRectF> someRects;
    std::vector<QRect> someAliasedRects;
    // One-pixel lines over the kept picture paint only inside the box of the changed
    // tiles they cross: the raster engine's thin-line stroker paints the same pixels
    // inside a rectangular clip as without one and skips the rest of the line. Thinner
    // lines blend otherwise under such a clip, and under a clip of more rectangles the
    // engine cuts each span at about the cost of blending it; wider pens are outlined
    // and filled, which a clip changes.
    const bool raster = painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
            && painter->deviceTransform().type() <= QTransform::TxTranslate && !painter->hasClipping();
    const bool clipLines = only && raster;
    // Lists that ask for it paint every item under a rectangular clip, the device when
    // painted whole: the raster engine's thin-line stroker then paints lines of any
    // width up to a pixel the same inside a clip of their changed tiles (unclipped,
    // thinner lines blend otherwise), and at a fraction of the cost unclipped.
    const bool enclosed = m_clipLines && raster && painter->device();
    // Their thin lines paint straight into the image where that looks as the painter's
    // would: then over the kept picture each line paints only its pixels inside the
    // changed tiles, as painting it whole paints them.
    std::vector<KwThinLines> thinLines;
    if (enclosed) {
        thinLines.resize(m_pens.size());
        for (size_t i = 0; i < m_pens.size(); ++i) {
            if (thinPen(m_pens[i]))
                thinLines[i].begin(painter, m_pens[i]);
        }
    }
    const KwThinLines::Tiles tiles = only ? only->lineTiles() : KwThinLines::Tiles();
    const QRect device = enclosed ? QRect(0, 0, painter->device()->width(), painter->device()->height()) : QRect();
    const bool integralOffset = offset.x() == std::floor(offset.x()) && offset.y() == std::floor(offset.y());
    bool clipped = false;
    QRegion changedRegion;
    QRect clipBox;
    // Clips to box, in device pixels.
    const auto clipTo = [&](const QRect &box) {
        if (clipped && !clipBox.isNull() && box == clipBox)
            return;
        if (integralOffset) {
            painter->setClipRect(box.translated(-int(offset.x()), -int(offset.y())));
        } else {
            const QTransform t = painter->transform();
            painter->resetTransform();
            painter->setClipRect(box);
            painter->setTransform(t);
        }
        clipped = true;
        clipBox = box;
    };
    // The copies of the plain and the highlighted mark, begun at the first point; marks
    // are drawn onto painters that map to device pixels otherwise than by a shift.
    const bool copyMarks = copiesPoints(painter);
    KwPointSprites marks[2];
    bool marksBegun = false;
    // How far the plain and the highlighted mark reach, the same for every point.
    const double pointMargins[2] = {pointMargin(set, scale, false), pointMargin(set, scale, true)};
    for (const Item &item : m_items) {
        // Each rectangle of a list paints on its own: those that reach the tiles are
        // painted as the whole list paints them.
        if (only && (item.kind == Kind::Rects || item.kind == Kind::AliasedRects)) {
            if (clipped) {
                painter->setClipping(false);
                clipped = false;
            }
            someRects.clear();
            someAliasedRects.clear();
            for (int k = 0; k < item.count; ++k) {
                if (!only->touchesRect(rectReach(item, k, offset)))
                    continue;
                if (item.kind == Kind::Rects)
                    someRects.push_back(m_rects[size_t(item.first + k)]);
                else
                    someAliasedRects.push_back(m_aliasedRects[size_t(item.first + k)]);
            }
            if (someRects.empty() && someAliasedRects.empty())
                continue;
            if (item.kind == Kind::Rects) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(m_brushes[size_t(item.pen)]);
                painter->drawRects(someRects.data(), int(someRects.size()));
            } else {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->setPen(Qt::NoPen);
                painter->setBrush(m_brushes[size_t(item.pen)].color());
                painter->drawRects(someAliasedRects.data(), int(someAliasedRects.size()));
                painter->restore();
            }
            continue;
        }
        const QPointF *p = pointsOf(item);
        // A filled polygon over the kept picture paints only inside the changed tiles:
        // the raster engine fills the same pixels there under a clip as without one.
        if (only && item.kind == Kind::Polygon) {
            if (!itemTouches(item, set, scale, offset, *only))
                continue;
            if (clipLines) {
                if (changedRegion.isEmpty())
                    changedRegion = only->region();
                const QTransform t = painter->transform();
                painter->resetTransform();
                painter->setClipRegion(changedRegion);
                painter->setTransform(t);
                clipped = true;
                clipBox = QRect();
            } else if (clipped) {
                painter->setClipping(false);
                clipped = false;
            }
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_brushes[size_t(item.pen)]);
            painter->drawPolygon(p, item.count, Qt::OddEvenFill);
            continue;
        }
        if (item.kind == Kind::Line && !thinLines.empty()
            && thinLines[size_t(item.pen)].line(p[0], p[1], only ? &tiles : nullptr))
            continue;
        if (clipLines && (item.kind == Kind::Line || item.kind == Kind::Polyline)
            && (enclosed ? thinPen(m_pens[size_t(item.pen)]) : clipsAlike(m_pens[size_t(item.pen)]))) {
            QRect box;
            const double margin = lineMargin(item);
            bool touches = false;
            for (int i = std::min(1, item.count - 1); i < item.count; ++i)
                touches = only->segmentBounds(p[std::max(i - 1, 0)] + offset, p[i] + offset, margin, box) || touches;
            if (!touches)
                continue;
            // A line that reaches little past the box paints unclipped: the clip would
            // cost more than it saves.
            double left = p[0].x(), right = left, top = p[0].y(), bottom = top;
            for (int i = 1; i < item.count; ++i) {
                left = std::min(left, p[i].x());
                right = std::max(right, p[i].x());
                top = std::min(top, p[i].y());
                bottom = std::max(bottom, p[i].y());
            }
            if (!enclosed && right - left <= box.width() + clipGain && bottom - top <= box.height() + clipGain) {
                if (clipped) {
                    painter->setClipping(false);
                    clipped = false;
                }
            } else {
                clipTo(enclosed ? box & device : box);
            }
            painter->setPen(m_pens[size_t(item.pen)]);
            if (item.kind == Kind::Line)
                painter->drawLine(p[0], p[1]);
            else
                painter->drawPolyline(p, item.count);
            continue;
        }
        QRectF reach;
        if (item.kind == Kind::Point) {
            const double r = pointMargins[item.highlighted];
            reach = QRectF(p[0] + offset - QPointF(r, r), QSizeF(2.0 * r, 2.0 * r));
            if (only && !only->touchesRect(reach))
                continue;
        } else if (only && !itemTouches(item, set, scale, offset, *only)) {
            continue;
        }
        if (enclosed) {
            // A mark inside the clip of the last line keeps it: the clip holds every
            // pixel of it that is copied.
            if (!(clipped && !reach.isEmpty() && QRectF(clipBox).contains(reach)))
                clipTo(device);
        } else if (clipped) {
            painter->setClipping(false);
            clipped = false;
        }
        switch (item.kind) {
        case Kind::Line:
            painter->setPen(m_pens[size_t(item.pen)]);
            painter->drawLine(p[0], p[1]);
            break;
        case Kind::Polyline:
            painter->setPen(m_pens[size_t(item.pen)]);
            painter->drawPolyline(p, item.count);
            break;
        case Kind::Point:
            if (!copyMarks) {
                set.drawPoint(painter, p[0], item.highlighted, scale);
                break;
            }
            if (!marksBegun) {
                const double extent = pointExtent(set, scale);
                for (int h = 0; h < 2; ++h)
                    marks[h].begin(painter, extent, dataSetPointLook(set, h == 1, scale),
                                   [&set, scale, h](QPainter *to, const QPointF &at) { set.drawPoint(to, at, h == 1, scale); });
                marksBegun = true;
            }
            marks[item.highlighted].draw(p[0]);
            break;
        case Kind::Arrow: {
            const KwPen &pen = m_arrowPens[size_t(item.pen)];
            KwArrowMark1 mark;
            mark.setFillFromPen(pen);
            painter->setPen(pen.pen());
            mark.draw(painter, KwVector(p[0].x(), p[0].y()), KwVector(p[1].x(), p[1].y()), 3, 5, false);
            break;
        }
        case Kind::Rects:
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_brushes[size_t(item.pen)]);
            if (item.count > 0)
                painter->drawRects(m_rects.data() + item.first, item.count);
            break;
        case Kind::AliasedRects:
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_brushes[size_t(item.pen)].color());
            if (item.count > 0)
                painter->drawRects(m_aliasedRects.data() + item.first, item.count);
            painter->restore();
            break;
        case Kind::Polygon:
            painter->setPen(Qt::NoPen);
            painter->setBrush(m_brushes[size_t(item.pen)]);
            painter->drawPolygon(p, item.count, Qt::OddEvenFill);
            break;
        }
    }
    if (clipped)
        painter->setClipping(false);
}

bool KwSGraphDrawList::onlyColour(const KwOptionDataSet &set, QRgb &rgb) const
{
    bool found = false;
    bool alike = true;
    const auto take = [&](const QColor &colour) {
        const QRgb c = colour.rgb() & RGB_MASK;
        alike = alike && (!found || c == rgb);
        rgb = c;
        found = true;
    };
    const auto takeBrush = [&](const QBrush &brush) {
        if (brush.style() == Qt::NoBrush)
            return;
        // Patterns paint the colour or nothing; gradients and textures paint others.
        alike = alike && brush.style() <= Qt::DiagCrossPattern;
        take(brush.color());
    };
    const auto takePen = [&](const QPen &pen) {
        if (pen.style() != Qt::NoPen)
            takeBrush(pen.brush());
    };
    // Every pen and brush kept is one an item paints with.
    for (const QPen &pen : m_pens)
        takePen(pen);
    for (const QBrush &brush : m_brushes)
        takeBrush(brush);
    // Arrow heads are outlined and filled in their pen's colour.
    for (const KwPen &pen : m_arrowPens) {
        takePen(pen.pen());
        take(pen.color());
    }
    // Marks as KwOptionDataSet::drawPoint paints them: outlined in the pen's colour, whatever
    // its style, and filled with the brush; the white disc is filled white.
    if ((m_plainPoints || m_highlightedPoints) && set.pointType() != 0) {
        if (m_plainPoints) {
            take(set.pen().color());
            takeBrush(set.fillBrush());
        }
        if (m_highlightedPoints) {
            take(set.pointPen().color());
            takeBrush(set.pointBrush());
        }
        if (set.pointType() == 9)
            take(Qt::white);
    }
    return found && alike;
}

bool KwSGraphDrawList::sameRect(const Item &a, int k, const KwSGraphDrawList &other, const Item &b, int j) const
{
    if (a.kind == Kind::Rects) {
        const QRectF &r = m_rects[size_t(a.first + k)];
        const QRectF &q = other.m_rects[size_t(b.first + j)];
        return sameBits(r.x(), q.x()) && sameBits(r.y(), q.y()) && sameBits(r.width(), q.width())
                && sameBits(r.height(), q.height());
    }
    return m_aliasedRects[size_t(a.first + k)] == other.m_aliasedRects[size_t(b.first + j)];
}

bool KwSGraphDrawList::sameItem(const Item &a, const KwSGraphDrawList &other, const Item &b) const
{
    if (a.kind != b.kind || a.highlighted != b.highlighted || a.count != b.count)
        return false;
    if (a.kind == Kind::Rects || a.kind == Kind::AliasedRects) {
        if (!(m_brushes[size_t(a.pen)] == other.m_brushes[size_t(b.pen)]))
            return false;
        for (int k = 0; k < a.count; ++k) {
            if (!sameRect(a, k, other, b, k))
                return false;
        }
        return true;
    }
    if (a.kind == Kind::Polygon) {
        if (!(m_brushes[size_t(a.pen)] == other.m_brushes[size_t(b.pen)]))
            return false;
    } else if (a.kind == Kind::Arrow) {
        if (!(m_arrowPens[size_t(a.pen)] == other.m_arrowPens[size_t(b.pen)]))
            return false;
    } else if (a.kind != Kind::Point && !(m_pens[size_t(a.pen)] == other.m_pens[size_t(b.pen)])) {
        return false;
    }
    for (int i = 0; i < a.count; ++i) {
        if (!sameBits(m_points[size_t(a.first + i)], other.m_points[size_t(b.first + i)]))
            return false;
    }
    return true;
}

bool KwSGraphDrawList::markChanges(const KwSGraphDrawList &previous, const KwOptionDataSet &set, double scale,
                                   const QPointF &offset, KwDirtyTiles &tiles, const QPainter *painter) const
{
    if (previous.m_items.size() != m_items.size() || previous.m_copyPoints != m_copyPoints
        || previous.m_clipLines != m_clipLines)
        return false;
    // Copied marks placed on the same pixel and quarter paint alike.
    const bool placed = copiesPoints(painter) && KwPointSprites::copiesOn(painter, pointExtent(set, scale));
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item &now = m_items[i];
        const Item &was = previous.m_items[i];
        if (placed && now.kind == Kind::Point && was.kind == Kind::Point && now.highlighted == was.highlighted
            && KwPointSprites::placeOf(m_points[size_t(now.first)], offset)
                    == KwPointSprites::placeOf(previous.m_points[size_t(was.first)], offset))
            continue;
        if (sameItem(now, previous, was))
            continue;
        // Lists of as many rectangles in one brush differ where their rectangles do.
        if ((now.kind == Kind::Rects || now.kind == Kind::AliasedRects) && now.kind == was.kind
            && now.count == was.count && m_brushes[size_t(now.pen)] == previous.m_brushes[size_t(was.pen)]) {
            for (int k = 0; k < now.count; ++k) {
                if (sameRect(now, k, previous, was, k))
                    continue;
                tiles.markRect(rectReach(now, k, offset));
                tiles.markRect(previous.rectReach(was, k, offset));
            }
            continue;
        }
        // Solid polylines of as many points in one pen differ along the segments that
        // moved (a dash pattern runs on along the whole line).
        if (now.kind == Kind::Polyline && was.kind == Kind::Polyline && now.count == was.count && now.count > 1
            && m_pens[size_t(now.pen)] == previous.m_pens[size_t(was.pen)]
            && m_pens[size_t(now.pen)].style() == Qt::SolidLine) {
            const QPointF *p = pointsOf(now);
            const QPointF *q = previous.pointsOf(was);
            const double margin = lineMargin(now);
            for (int k = 1; k < now.count; ++k) {
                if (sameBits(p[k - 1], q[k - 1]) && sameBits(p[k], q[k]))
                    continue;
                tiles.markSegment(p[k - 1] + offset, p[k] + offset, margin);
                tiles.markSegment(q[k - 1] + offset, q[k] + offset, margin);
            }
            continue;
        }
        // Polygons of as many vertices in one brush differ where their vertices moved.
        if (now.kind == Kind::Polygon && was.kind == Kind::Polygon && now.count == was.count && now.count > 0
            && m_brushes[size_t(now.pen)] == previous.m_brushes[size_t(was.pen)]) {
            markPolygonChanges(now, previous, was, offset, tiles);
            continue;
        }
        QPointF moved[2];
        if (movedEnds(now, previous, was, moved)) {
            tiles.markSegment(moved[0] + offset, moved[1] + offset, lineMargin(now));
            continue;
        }
        markItem(now, set, scale, offset, tiles);
        previous.markItem(was, set, scale, offset, tiles);
    }
    return true;
}

bool KwSGraphDrawList::movedEnds(const Item &a, const KwSGraphDrawList &other, const Item &b, QPointF moved[2]) const
{
    // A solid one-pixel line straight down or across paints every pixel row (or column)
    // between its end rows alike: the same line that keeps one end and moves the other
    // along its own direction paints differently only between the old and the new end.
    if (a.kind != Kind::Line || b.kind != Kind::Line || !(m_pens[size_t(a.pen)] == other.m_pens[size_t(b.pen)]))
        return false;
    const QPen &pen = m_pens[size_t(a.pen)];
    if (pen.style() != Qt::SolidLine || !thinPen(pen))
        return false;
    const QPointF *p = pointsOf(a);
    const QPointF *q = other.pointsOf(b);
    int kept = -1;
    if (sameBits(p[0], q[0]))
        kept = 0;
    else if (sameBits(p[1], q[1]))
        kept = 1;
    if (kept < 0)
        return false;
    const QPointF &end = p[1 - kept];
    const QPointF &was = q[1 - kept];
    const QPointF &fixed = p[kept];
    const bool down = end.x() == fixed.x() && was.x() == fixed.x();
    const bool across = end.y() == fixed.y() && was.y() == fixed.y();
    if (!down && !across)
        return false;
    moved[0] = end;
    moved[1] = was;
    return true;
}

QPainter *KwSGraphPartialPicture::begin(QPainter *painter, QImage *canvas, bool kept, quint64 baseKey)
{
    m_partial = false;
    m_marked = false;
    m_asBefore = false;
    m_baseKept = false;
    m_canvas = canvas && canvas->depth() == 32 ? canvas : nullptr;
    m_canvasKept = kept;
    if (!m_canvas) {
        m_kept = false;
        return painter;
    }
    if (m_scratch.size() != m_canvas->size() || m_scratch.format() != m_canvas->format())
        m_scratch = QImage(m_canvas->size(), m_canvas->format());
    m_scratch.setDotsPerMeterX(m_canvas->dotsPerMeterX());
    m_scratch.setDotsPerMeterY(m_canvas->dotsPerMeterY());
    m_baseKey = baseKey;
    m_baseKept = baseKey != 0 && m_kept && baseKey == m_drawnBaseKey && m_base.size() == m_scratch.size()
            && m_base.format() == m_scratch.format();
    if (m_baseKept) {
        std::memcpy(m_scratch.bits(), m_base.constBits(), size_t(m_scratch.sizeInBytes()));
        m_asBefore = true;
        ++m_keptBases;
    } else {
        m_scratch.fill(Qt::transparent);
    }
    m_painter.begin(&m_scratch);
    m_painter.setRenderHints(painter->renderHints());
    m_painter.setLayoutDirection(painter->layoutDirection());
    m_painter.setFont(painter->font());
    m_painter.setPen(painter->pen());
    m_painter.setBrush(painter->brush());
    m_painter.setBackground(painter->background());
    m_painter.setBackgroundMode(painter->backgroundMode());
    m_painter.setTransform(painter->transform());
    for (KwSGraphDrawList &list : m_lists)
        list.clear();
    for (KwSGraphDrawList &list : m_fills)
        list.clear();
    m_keys.fill(0);
    m_reused.fill(false);
    return &m_painter;
}

void KwSGraphPartialPicture::baseDrawn(quint64 layoutKey)
{
    if (!m_canvas)
        return;
    m_asBefore = m_kept && layoutKey == m_layoutKey && m_base.size() == m_scratch.size()
            && m_base.format() == m_scratch.format()
            && std::memcmp(m_base.constBits(), m_scratch.constBits(), size_t(m_scratch.sizeInBytes())) == 0;
    if (!m_asBefore)
        m_base = m_scratch.copy();
    m_layoutKey = layoutKey;
    m_drawnBaseKey = m_baseKey;
}

bool KwSGraphPartialPicture::reuseList(int dataSet, quint64 key)
{
    const size_t i = size_t(dataSet);
    if (!m_canvas)
        return false;
    m_keys[i] = key;
    if (key == 0 || !m_kept || !m_asBefore || key != m_lastKeys[i])
        return false;
    m_lists[i] = std::move(m_lastLists[i]);
    m_lastLists[i].clear();
    m_reused[i] = true;
    return true;
}

void KwSGraphPartialPicture::playFills(const KwOptionStat3 &options, bool allowPartial)
{
    if (!m_canvas)
        return;
    const double scale = options.drawingScale();
    const QPointF offset(m_painter.transform().dx(), m_painter.transform().dy());
    markChanges(options, allowPartial);
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i)
        m_fills[size_t(i)].play(&m_painter, options.dataSet(i), scale, offset, m_partial ? &m_tiles : nullptr);
}

void KwSGraphPartialPicture::markChanges(const KwOptionStat3 &options, bool allowPartial)
{
    if (m_marked)
        return;
    m_marked = true;
    const double scale = options.drawingScale();
    const QPointF offset(m_painter.transform().dx(), m_painter.transform().dy());
    m_partial = allowPartial && m_asBefore && m_canvasKept;
    if (m_partial) {
        m_tiles.reset(m_scratch.size());
        for (int i = 0; i < KwOptionStat3::DataSetCount && m_partial; ++i)
            m_partial = m_fills[size_t(i)].markChanges(m_lastFills[size_t(i)], options.dataSet(i), scale, offset,
                                                       m_tiles)
                    && (m_reused[size_t(i)]
                        || m_lists[size_t(i)].markChanges(m_lastLists[size_t(i)], options.dataSet(i), scale,
                                                          offset, m_tiles, &m_painter));
    }
}

void KwSGraphPartialPicture::playLists(const KwOptionStat3 &options, bool allowPartial)
{
    if (!m_canvas)
        return;
    const double scale = options.drawingScale();
    const QPointF offset(m_painter.transform().dx(), m_painter.transform().dy());
    markChanges(options, allowPartial);
    if (!m_partial) {
        for (int i = 0; i < KwOptionStat3::DataSetCount; ++i)
            m_lists[size_t(i)].play(&m_painter, options.dataSet(i), scale, offset, nullptr);
        return;
    }
    // A tile that has become one opaque colour whose channels are all 0 or 255 stays so
    // under anything painted over it source-over in that colour at any alpha, to the
    // bit: the lists after it that paint only in it need not paint there. Where many
    // lines cross, as in a graph of many links, tiles fill up that way.
    std::array<QRgb, KwOptionStat3::DataSetCount> laterColour{};
    std::array<bool, KwOptionStat3::DataSetCount> laterAlike{};
    bool alike = m_scratch.format() == QImage::Format_ARGB32_Premultiplied
            && m_painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    bool any = false;
    QRgb colour = 0;
    for (int i = KwOptionStat3::DataSetCount - 1; i >= 0; --i) {
        laterAlike[size_t(i)] = alike && any;
        laterColour[size_t(i)] = colour;
        const KwSGraphDrawList &list = m_lists[size_t(i)];
        if (!alike || list.isEmpty())
            continue;
        QRgb rgb = 0;
        alike = list.onlyColour(options.dataSet(i), rgb) && (!any || rgb == colour);
        any = true;
        colour = rgb;
    }
    const auto saturates = [](QRgb rgb) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int channel = (rgb >> shift) & 0xff;
            if (channel != 0 && channel != 0xff)
                return false;
        }
        return true;
    };
    m_paintTiles = m_tiles;
    m_lastFilledTiles = 0;
    // A look that finds few filled tiles puts off the next ones, twice as long each time.
    int skip = 0;
    int gap = 1;
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        const KwSGraphDrawList &list = m_lists[size_t(i)];
        if (m_paintTiles.count() == 0)
            break;
        list.play(&m_painter, options.dataSet(i), scale, offset, &m_paintTiles);
        if (list.isEmpty() || !laterAlike[size_t(i)] || !saturates(laterColour[size_t(i)]))
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        const int before = m_paintTiles.count();
        const int filled = m_paintTiles.clearUniform(m_scratch, 0xff000000u | laterColour[size_t(i)]);
        m_lastFilledTiles += filled;
        if (filled * 64 < before) {
            skip = gap;
            gap *= 2;
        } else {
            gap = 1;
        }
    }
}

void KwSGraphPartialPicture::end()
{
    if (!m_canvas)
        return;
    m_painter.end();
    if (m_partial) {
        m_tiles.copy(m_scratch, *m_canvas);
        ++m_partialDrawings;
        m_lastPartialTiles = m_tiles.count();
    } else {
        std::memcpy(m_canvas->bits(), m_scratch.constBits(), size_t(m_scratch.sizeInBytes()));
    }
    std::swap(m_lists, m_lastLists);
    std::swap(m_fills, m_lastFills);
    m_lastKeys = m_keys;
    m_kept = true;
    m_canvas = nullptr;
}
