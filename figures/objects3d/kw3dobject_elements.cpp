// Element generation: faces, circles, lines and point marks of the solid styles, the
// wireframe and the dotted hidden-line overlay. Depth is the only means of hiding.
#include "figures/objects3d/kw3dobject.h"

#include "figures/kwfigureslog.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwspace3d.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Turns the solid's shape lists into elements created by the space, giving them projected screen
// points, a depth and a format. generateElements chooses the wireframe for style 0 and faces for
// styles 1 to 3, then appends the hidden-line overlay on request. The circle, line and point
// adders append to one shared list and number their groups from its size on entry, so the order of
// the calls matters. addFaces also refills m_pickList, which elementAt reads later.
constexpr double genCircleStep = 0.087266462; // 5 degrees
constexpr double genOverlayLift = 50.0;

// A NaN depth (a face without corners) sorts as 0.
double genUsableDepth(double depth)
{
    return std::isnan(depth) ? 0.0 : depth;
}

KwVector3D genCross(const KwVector3D &a, const KwVector3D &b)
{
    return KwVector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The pen and brush of a line or point mark: the palette colour unless the user set
// the format.
void genFormatMark(Kw3DElementUserFormatted *element, const KwPen &pen, const KwPenBrush &format,
                const QVector<QColor> &palette)
{
    // The modulo lets a short palette repeat: with 6 colours, index 8 takes colour 2. A negative
    // index or an empty palette falls through to the plain pen, which also keeps the modulo from
    // dividing by zero.
    if (format.style() != 1 && element->extra() >= 0 && !palette.isEmpty()) {
        KwPenBrush f;
        KwPen p = pen;
        p.setColor(palette.at(element->extra() % palette.size()));
        f.setPen(p);
        element->setFormat(f);
    } else if (format.style() != 1) {
        KwPenBrush f;
        f.setPen(pen);
        element->setFormat(f);
    } else {
        element->setFormat(format);
    }
}

// The exact screen ends of an edge, in a fixed order, as a hash key.
struct EdgeKey
{
    double x1, y1, x2, y2;
    int kind;
    bool operator==(const EdgeKey &o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && kind == o.kind;
    }
};

// Equal doubles can differ in their bits, as 0.0 and -0.0 do. removeDuplicateEdges therefore has
// to bring zeros to one sign before hashing, or equal keys could start their search at different
// slots.
quint64 genBits(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

quint64 genHash(const EdgeKey &k)
{
    quint64 h = 0x9E3779B97F4A7C15ull * quint64(k.kind + 1);
    for (double v : {k.x1, k.y1, k.x2, k.y2}) {
        h ^= genBits(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    return h ^ (h >> 29);
}

} // namespace

void Kw3DObject::generateElements(QList<Kw3DElement *> &out, KwSpace3D *space, const KwPen &pen,
                                  const QBrush &brush, int style, bool showHiddenLines,
                                  const QVector<QColor> &palette)
{
    out.clear();
    m_drawStyle = style;
    if (!space)
        return;
    m_pickList.watch(space);
    m_backList.watch(space);
    if (style == 0) {
        // Nothing of a wireframe may be picked: the lists would refer to no element.
        m_pickList.clear();
        m_backList.clear();
        addEdgeLines(out, space, pen, false);
    } else if (style >= 1 && style <= 3) {
        addFaces(out, space, pen, brush, style, palette);
    }
    // The overlay comes after addFaces has copied out into the pick list, so its dotted lines
    // cannot be picked.
    if (showHiddenLines)
        addEdgeLines(out, space, pen, true);
}

void Kw3DObject::addFaces(QList<Kw3DElement *> &out, KwSpace3D *space, const KwPen &pen,
                          const QBrush &brush, int style, const QVector<QColor> &palette)
{
    m_pickList.clear();
    m_backList.clear();
    for (int i = 0; i < m_polygons.size(); ++i) {
        const Polygon &polygon = m_polygons.at(i);
        auto *element = static_cast<Kw3DUFPolygonBase *>(
                space->createElement(polygon.corners.size() > 4 ? 1 : 8));
        element->setExtra(polygon.colourIndex);
        double sum = 0.0;
        for (const KwVector3D &corner : polygon.corners) {
            const KwVector3D p = space->project(corner);
            element->pushPoint(QPoint(int(p.x), int(p.y)));
            sum += p.z;
        }
        // The mean depth of the corners places the face: 10, 20, 30 and 40 give 25.
        element->setDepth(genUsableDepth(sum / polygon.corners.size()));
        applyElementFormat(style, space, element, brush, palette, polygonFormat(i), pen);
        if (i == m_selectedElement)
            element->setHighlighted(true);
        out.append(element);
    }
    addCircles(space, style, brush, palette, pen, false, false, out);
    addCones(space, style, brush, palette, pen, false, false, out);
    addFrustums(space, style, brush, palette, pen, false, false, out);
    addLines(space, style, palette, pen, out);
    addPointMarks(space, style, palette, pen, out);
    // The back list joins out only after this copy, so its elements do not enter the pick list by
    // way of out.
    for (Kw3DElement *element : qAsConst(out))
        m_pickList.append(element);
    for (Kw3DElement *element : qAsConst(m_backList))
        out.append(element);
}

void Kw3DObject::addCircles(KwSpace3D *space, int style, const QBrush &brush,
                            const QVector<QColor> &palette, const KwPen &pen, bool hiddenOverlay,
                            bool noFill, QList<Kw3DElement *> &out)
{
    // Groups are numbered on from what out already holds: after 6 polygons, the second circle
    // group (i = 1) is element 7.
    const int start = out.size();
    for (int i = 0; i < m_circleGroups.size(); ++i) {
        const IndexGroup &entry = m_circleGroups.at(i);
        const int index = entry.indices.value(0, -1);
        if (index < 0 || index >= m_circles.size())
            continue;
        auto *element = static_cast<Kw3DPolygon *>(space->createElement(1));
        element->setExtra(entry.colourIndex);
        const Circle &circle = m_circles.at(index);
        KwVector3D r = circle.p1 - circle.centre;
        KwVector3D axis = genCross(circle.p2 - circle.centre, r);
        // 72 steps of 5 degrees make one full turn, so the last corner lies one step before the
        // first and none is repeated. r starts at p1 and is turned in place about the normal of
        // the plane through the centre, p1 and p2.
        for (int k = 0; k < 72; ++k) {
            const KwVector3D p = space->project(circle.centre.add(r));
            element->pushPoint(QPoint(int(p.x), int(p.y)));
            r.rotateAboutAxis(axis, genCircleStep);
        }
        element->setDepth(space->project(circle.centre).z);
        element->setName(QStringLiteral("Circle ") + numberToText(i) + QStringLiteral(" zvalue = ")
                        + numberToText(element->depth()));
        if (start + i == m_selectedElement)
            element->setHighlighted(true);
        applyElementFormat(style, space, element, brush, palette, circleFormat(i), pen);
        if (hiddenOverlay) {
            element->setDotted(true);
            element->setDepth(element->depth() + genOverlayLift);
        }
        // This has to follow applyElementFormat, which replaces the whole format and could bring a
        // fill back. Only the brush style changes; the rest of the format is carried over.
        if (noFill) {
            QBrush none = element->format().brush();
            none.setStyle(Qt::NoBrush);
            {
                auto value = element->format();
                value.setBrush(none);
                element->setFormat(value);
            }
        }
        out.append(element);
    }
}

void Kw3DObject::addLines(KwSpace3D *space, int, const QVector<QColor> &palette,
                          const KwPen &pen, QList<Kw3DElement *> &out)
{
    const int start = out.size();
    for (int i = 0; i < m_lineGroups.size(); ++i) {
        const IndexGroup &entry = m_lineGroups.at(i);
        auto *line = static_cast<Kw3DLine *>(space->createElement(0));
        line->setExtra(entry.colourIndex);
        line->setEnds(space, m_points.at(entry.indices.at(0)), m_points.at(entry.indices.at(1)), pen,
                      false);
        // Scaling moves the depth away from zero: 100 becomes 105, -100 becomes -105, and 0 stays.
        // Point marks use 1.3, so a mark at depth 100 goes to 130, beyond the line.
        line->setDepth(line->depth() * 1.05);
        if (start + i == m_selectedElement)
            line->setHighlighted(true);
        genFormatMark(line, pen, lineFormat(i), palette);
        out.append(line);
    }
}

void Kw3DObject::addPointMarks(KwSpace3D *space, int, const QVector<QColor> &palette,
                               const KwPen &pen, QList<Kw3DElement *> &out)
{
    const int start = out.size();
    for (int i = 0; i < m_pointGroups.size(); ++i) {
        const IndexGroup &entry = m_pointGroups.at(i);
        // Each index gets its own mark, but the marks of a group share the number start + i and
        // one format, so they are highlighted together.
        for (int v : entry.indices) {
            auto *mark = static_cast<Kw3DPoint *>(space->createElement(7));
            mark->setExtra(entry.colourIndex);
            mark->setPosition(space, m_points.at(v), pen, 3, 5, v);
            mark->setDepth(mark->depth() * 1.3);
            if (start + i == m_selectedElement)
                mark->setHighlighted(true);
            genFormatMark(mark, pen, pointMarkFormat(i), palette);
            out.append(mark);
        }
    }
}

void Kw3DObject::applyElementFormat(int, KwSpace3D *, Kw3DUFPolygonBase *element,
                                    const QBrush &brush, const QVector<QColor> &palette,
                                    const KwPenBrush &format, const KwPen &pen) const
{
    KwPenBrush f;
    f.setPen(pen);
    QBrush b = brush;
    // A format set by the user (style 1) is taken whole, pen included, and so is the format passed
    // for an element with a negative colour index. Otherwise the given pen and brush apply, with
    // only the brush colour replaced.
    if (format.style() != 1 && element->extra() >= 0) {
        QColor colour;
        if (palette.size() > 3) {
            const QColor s = palette.at(element->extra() % palette.size());
            // A visible palette colour takes the brush's alpha: opaque red with a brush alpha of
            // 128 becomes half-transparent red. An entry with alpha 0 stays fully transparent and
            // borrows its colour from entry 2.
            if (s.alpha() > 0) {
                colour = s;
                colour.setAlpha(brush.color().alpha());
            } else {
                colour = palette.at(2);
                colour.setAlpha(0);
            }
        }
        b.setColor(colour);
        f.setBrush(b);
    } else {
        f = format;
    }
    element->setFormat(f);
}

void Kw3DObject::addEdgeLines(QList<Kw3DElement *> &out, KwSpace3D *space, const KwPen &pen,
                              bool hiddenOverlay)
{
    KwPen edgePen = pen;
    if (hiddenOverlay)
        edgePen.setPoints(pen.points() / 2);
    QList<Kw3DElement *> edges;
    for (const Polygon &polygon : qAsConst(m_polygons)) {
        const int n = polygon.corners.size();
        if (n == 0)
            continue;
        QVector<KwVector3D> projected(n);
        for (int k = 0; k < n; ++k)
            projected[k] = space->project(polygon.corners.at(k));
        for (int k = 0; k < n; ++k) {
            const KwVector3D &a = projected.at(k);
            // The modulo closes the outline: with 4 corners, k = 3 joins corner 3 to corner 0. A
            // single corner gives one edge from the point to itself.
            const KwVector3D &b = projected.at(n == 1 ? 0 : (k + 1) % n);
            auto *line = static_cast<Kw3DLine *>(space->createElement(0));
            line->setScreenEnds(QPointF(a.x, a.y), a.z, QPointF(b.x, b.y), b.z, edgePen,
                                hiddenOverlay);
            line->setDepth((a.z + b.z) * 0.5 + (hiddenOverlay ? genOverlayLift : 0.0));
            edges.append(line);
            if (n == 1)
                break;
        }
    }
    // Sorting comes first because removeDuplicateEdges keeps the first copy it meets, so this
    // order decides which copy survives.
    sortElementsByDepth(edges.begin(), edges.end());
    qCDebug(kwFiguresLog) << "Start with" << edges.size() << "being inserted into list with"
                          << out.size();
    // Faces that share an edge each produce it: a cube made of six squares yields 24 edges for 12
    // distinct ones. Ends are compared on the screen, so edges lying exactly behind one another
    // count as copies too. Dropped elements only leave the list; nothing is deleted here.
    removeDuplicateEdges(edges);
    out += edges;
    QBrush none;
    none.setStyle(Qt::NoBrush);
    // The empty brush alone is not enough: a circle with a user format ignores it, so noFill is
    // passed as true as well.
    addCircles(space, 0, none, m_colors, pen, hiddenOverlay, true, out);
}

void Kw3DObject::removeDuplicateEdges(QList<Kw3DElement *> &edges)
{
    // Of k edges with the same ends, the pairwise scan keeps the first, third, fifth ...:
    // each kept edge takes the next copy with it. One open-addressed table of the ends
    // seen, with their counts, does the same in one pass.
    struct Slot
    {
        EdgeKey key;
        int count = 0;
    };
    int capacity = 16;
    // A power of two lets the mask replace a modulo, and a capacity of at least twice the edge
    // count leaves half the slots empty, so the probe below always ends. 9 edges need 18 slots and
    // get 32.
    while (capacity < 2 * edges.size())
        capacity *= 2;
    std::vector<Slot> table(static_cast<size_t>(capacity));
    const quint64 mask = quint64(capacity - 1);
    QList<Kw3DElement *> kept;
    kept.reserve(edges.size());
    for (Kw3DElement *element : qAsConst(edges)) {
        const auto *line = static_cast<const Kw3DLine *>(element);
        QPointF a = line->start(), b = line->end();
        if (std::isnan(a.x()) || std::isnan(a.y()) || std::isnan(b.x()) || std::isnan(b.y())) {
            // NaN equals nothing, so the pairwise scan never pairs such an edge.
            kept.append(element);
            continue;
        }
        // -0 and +0 are equal ends: one key for both.
        a += QPointF(0.0, 0.0);
        b += QPointF(0.0, 0.0);
        // Two faces may run along a shared edge in opposite directions. Putting the smaller x
        // first, then the smaller y, turns (5,2)-(1,7) into (1,7)-(5,2), so both directions give
        // one key.
        if (b.x() < a.x() || (b.x() == a.x() && b.y() < a.y()))
            std::swap(a, b);
        const EdgeKey key{a.x(), a.y(), b.x(), b.y(), line->kind()};
        quint64 at = genHash(key) & mask;
        while (table[at].count > 0 && !(table[at].key == key))
            at = (at + 1) & mask;
        Slot &slot = table[at];
        if (slot.count++ == 0)
            slot.key = key;
        if (slot.count % 2 == 1)
            kept.append(element);
    }
    edges = kept;
}

void Kw3DObject::removeDuplicateEdgesPairwise(QList<Kw3DElement *> &edges)
{
    for (int i = 0; i < edges.size(); ++i) {
        const auto *edge = static_cast<const Kw3DLine *>(edges.at(i));
        for (int j = i + 1; j < edges.size(); ++j) {
            if (edge->sameSegment(*static_cast<const Kw3DLine *>(edges.at(j)))) {
                edges.removeAt(j);
                // The break limits each kept edge to one copy. With three copies, i = 0 removes
                // the second, and i = 1 then stands on the third, which stays.
                break;
            }
        }
    }
}
