#pragma once

#include "foundation/geometry/kwvector.h"
#include "foundation/image/kwdirtytiles.h"
#include "foundation/pen/kwpen.h"

#include "stats/options/kwoptionstat3.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QRegion>

#include <array>
#include <vector>

// What the line pass of one data set paints, item by item in painting order: the same
// painter calls as painting it directly, kept so that the next drawing can tell which
// items changed and paint again only the tiles they cover. Coordinates are the
// painter's; offset maps them to the device.
class KwSGraphDrawList
{
public:
    void clear();
    bool isEmpty() const { return m_items.empty(); }

    void line(const QPointF &a, const QPointF &b, const QPen &pen);
    void polyline(const std::vector<QPointF> &points, const QPen &pen);
    void polyline(const QPointF *points, int count, const QPen &pen);
    // A polygon filled with brush (odd-even rule) and no pen.
    void polygon(const QPointF *points, int count, const QBrush &brush);
    // The set's point mark (KwOptionDataSet::drawPoint).
    void point(const QPointF &at, bool highlighted);
    // The list's point marks are painted as copies of the mark drawn once per quarter
    // pixel (KwPointSprites) on painters that allow it, until the list is cleared.
    void copyPoints() { m_copyPoints = true; }
    // The list paints under rectangular clips on painters that allow it, so that its
    // thin lines of any width paint only inside the changed tiles, until it is cleared.
    void clipLines() { m_clipLines = true; }
    // The link's arrow head at middle, pointing away from tail (filled from pen).
    void arrow(const QPointF &middle, const QPointF &tail, const KwPen &pen);
    // Rectangles filled with brush and no pen, in one call.
    void rects(const std::vector<QRectF> &rects, const QBrush &brush);
    // Rectangles filled in colour, not antialiased, in one call.
    void aliasedRects(const std::vector<QRect> &rects, const QColor &colour);

    // Paints the items, all of them or those that may paint inside the tiles.
    void play(QPainter *painter, const KwOptionDataSet &set, double scale, const QPointF &offset,
              const KwDirtyTiles *only) const;
    // Marks the tiles of every item that differs from the item at its place in previous,
    // both as it was and as it is; false when the lists do not pair item by item.
    // painter is the one the list is played with, when known.
    bool markChanges(const KwSGraphDrawList &previous, const KwOptionDataSet &set, double scale,
                     const QPointF &offset, KwDirtyTiles &tiles, const QPainter *painter = nullptr) const;
    // The colour (RGB) of every pen, brush and mark the list paints with, whatever their
    // alpha, or false when they differ or paint otherwise than in plain colour.
    bool onlyColour(const KwOptionDataSet &set, QRgb &rgb) const;

private:
    enum class Kind : quint8 { Line, Polyline, Point, Arrow, Rects, AliasedRects, Polygon };
    struct Item
    {
        Kind kind = Kind::Line;
        bool highlighted = false;
        int pen = -1;
        int first = 0;
        int count = 0;
    };
    int penIndex(const QPen &pen);
    // The points of a line, polyline, point, arrow or polygon item; null for rectangles
    // and for an item of no points.
    const QPointF *pointsOf(const Item &item) const;
    int brushIndex(const QBrush &brush);
    // The box rectangle k of a rectangle item may paint in, on the device.
    QRectF rectReach(const Item &item, int k, const QPointF &offset) const;
    bool sameItem(const Item &a, const KwSGraphDrawList &other, const Item &b) const;
    bool sameRect(const Item &a, int k, const KwSGraphDrawList &other, const Item &b, int j) const;
    // The ends, now and in other, of line a that moved while b (its place in other) kept
    // its other end, when only the part between them paints differently.
    bool movedEnds(const Item &a, const KwSGraphDrawList &other, const Item &b, QPointF moved[2]) const;
    void markItem(const Item &item, const KwOptionDataSet &set, double scale, const QPointF &offset,
                  KwDirtyTiles &tiles) const;
    bool itemTouches(const Item &item, const KwOptionDataSet &set, double scale, const QPointF &offset,
                     const KwDirtyTiles &tiles) const;
    double lineMargin(const Item &item) const;
    // The box a polygon item's points from first to last (wrapping round) may paint in.
    QRectF polygonReach(const Item &item, int first, int last, const QPointF &offset) const;
    // Marks where polygon now differs from polygon was of previous, vertex by vertex.
    void markPolygonChanges(const Item &now, const KwSGraphDrawList &previous, const Item &was,
                            const QPointF &offset, KwDirtyTiles &tiles) const;
    double pointMargin(const KwOptionDataSet &set, double scale, bool highlighted) const;
    bool copiesPoints(const QPainter *painter) const;

    std::vector<Item> m_items;
    std::vector<QPointF> m_points;
    std::vector<QPen> m_pens;
    // How far past its path a line in each pen may paint (penReach).
    std::vector<double> m_penReach;
    std::vector<KwPen> m_arrowPens;
    std::vector<QBrush> m_brushes;
    std::vector<QRectF> m_rects;
    std::vector<QRect> m_aliasedRects;
    // Whether the list holds plain and highlighted marks.
    bool m_plainPoints = false;
    bool m_highlightedPoints = false;
    bool m_copyPoints = false;
    bool m_clipLines = false;
};

// A graph whose data sets paint draw lists (fill lists before the axes, line lists
// after) drawn
// over the picture that holds its last drawing: the graph is drawn into a picture of its
// own (the scratch), with every list painted only where an item changed when what lies
// under the lists came out as last time, and then the changed tiles (or the whole
// scratch) are copied over the kept picture.
class KwSGraphPartialPicture
{
public:
    // Starts a drawing of a graph with painter onto canvas (null: a device that keeps
    // nothing); kept tells that canvas holds the graph's last drawing. baseKey digests
    // everything the base (what lies under the lists) is drawn from, 0 when unknown: when
    // the last drawing drew the base under the same key, the drawing starts on its pixels
    // and must not draw it again (baseKept). Returns the painter to draw with: painter itself without
    // a canvas.
    QPainter *begin(QPainter *painter, QImage *canvas, bool kept, quint64 baseKey = 0);
    bool baseKept() const { return m_baseKept; }
    // What lies under the lists is drawn, laid out under layoutKey (not called when the
    // base was kept).
    void baseDrawn(quint64 layoutKey);
    KwSGraphDrawList &list(int dataSet) { return m_lists[size_t(dataSet)]; }
    // The line list of a data set is built from what key digests (0: built every time):
    // when the last drawing built it under the same key and everything under the lists
    // came out as last time, it is taken again and true returned; otherwise it is to be
    // built. A list taken again records no click regions: those come from the layout.
    bool reuseList(int dataSet, quint64 key);
    // The fill passes of the data sets, painted before the axes, and the line passes,
    // painted after them; both built before either is painted.
    KwSGraphDrawList &fillList(int dataSet) { return m_fills[size_t(dataSet)]; }
    // Paints the fill lists, then the line lists, of every data set in order; partly
    // (where items changed) when allowed for both.
    void playFills(const KwOptionStat3 &options, bool allowPartial);
    void playLists(const KwOptionStat3 &options, bool allowPartial);
    // Copies the drawing over the canvas.
    void end();
    // Forgets the last drawing, so that the next one is drawn whole.
    void forget() { m_kept = false; }

    // How often a drawing was copied only in part, and how many tiles the last one took;
    // how often one started on the kept base.
    int partialDrawings() const { return m_partialDrawings; }
    int lastPartialTiles() const { return m_lastPartialTiles; }
    int keptBases() const { return m_keptBases; }
    // How many of the last drawing's changed tiles the lists stopped painting in, filled
    // up with the one colour the lists after them paint in.
    int lastFilledTiles() const { return m_lastFilledTiles; }

private:
    int m_partialDrawings = 0;
    int m_lastPartialTiles = 0;
    int m_keptBases = 0;
    int m_lastFilledTiles = 0;
    QImage *m_canvas = nullptr;
    bool m_canvasKept = false;
    QPainter m_painter;
    QImage m_scratch;
    QImage m_base;
    quint64 m_layoutKey = 0;
    quint64 m_baseKey = 0;
    quint64 m_drawnBaseKey = 0;
    bool m_baseKept = false;
    bool m_asBefore = false;
    // Marks the tiles where items changed, once per drawing.
    void markChanges(const KwOptionStat3 &options, bool allowPartial);

    bool m_partial = false;
    bool m_marked = false;
    bool m_kept = false;
    KwDirtyTiles m_tiles;
    // The tiles the lists still paint in: those of m_tiles less those that the lists
    // left to play could not change.
    KwDirtyTiles m_paintTiles;
    std::array<KwSGraphDrawList, KwOptionStat3::DataSetCount> m_lists;
    std::array<KwSGraphDrawList, KwOptionStat3::DataSetCount> m_lastLists;
    std::array<KwSGraphDrawList, KwOptionStat3::DataSetCount> m_fills;
    std::array<KwSGraphDrawList, KwOptionStat3::DataSetCount> m_lastFills;
    std::array<quint64, KwOptionStat3::DataSetCount> m_keys{};
    std::array<quint64, KwOptionStat3::DataSetCount> m_lastKeys{};
    std::array<bool, KwOptionStat3::DataSetCount> m_reused{};
};
