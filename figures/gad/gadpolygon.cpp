/*
 * Keeps a closed outline as a vertex list and answers most geometric queries by building each edge
 * as a temporary GADLine and passing the work to it. distance() records the nearest edge in a
 * mutable member that nearestPoint() reads. Perimeter, area, angle sum and centroid are stored
 * results: adding, clearing or assigning vertices leaves them as they were, so
 * computeMeasurements() has to run before specialPoints() uses the centroid.
 */
#include "figures/gad/gadpolygon.h"

#include "figures/gad/gadintersections.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/kwfigureslog.h"

#include <QtCore/QRect>

#include <cmath>

namespace {
enum PolygonKind { VertexKind = 21, MidPointKind = 22, CentroidKind = 35 };
}

// The remainder closes the outline: with four vertices, edge 3 runs from vertex 3 to vertex 0. The
// index must be valid, since at() does not accept one out of range.
GADLine GADPolygon::edgeLine(int i) const
{
    const int n = m_vertices.size();
    GADLine edge(m_vertices.at(i), m_vertices.at((i + 1) % n));
    edge.setNumber(i);
    return edge;
}

void GADPolygon::computeMeasurements()
{
    // Fewer than three vertices enclose nothing: no value of an earlier outline stays,
    // and the balance point is their mean.
    m_perimeter = 0.0;
    m_area = 0.0;
    m_angleSum = 0;
    const int n = m_vertices.size();
    if (n <= 2) {
        KwVector sum;
        for (const KwVector &v : m_vertices)
            sum += v;
        m_centroid = n > 0 ? sum * (1.0 / n) : KwVector();
        return;
    }
    double signedArea = 0.0, cx = 0.0, cy = 0.0, crossSize = 0.0;
    for (int i = 0; i < n; ++i) {
        const KwVector &a = m_vertices.at(i);
        const KwVector &b = m_vertices.at((i + 1) % n);
        m_perimeter += vectorDistance(a, b);
        // Summed over the edges, the cross products give twice the area, signed by the direction
        // of the outline. For the square (0,0), (2,0), (2,2), (0,2) they are 0, 4, 4, 0: sum 8,
        // area 4, and cx = 24.
        const double cross = a.x * b.y - b.x * a.y;
        signedArea += cross;
        crossSize += std::fabs(cross);
        cx += cross * (a.x + b.x);
        cy += cross * (a.y + b.y);
    }
    m_angleSum = (n - 2) * 180;
    m_area = std::fabs(signedArea) / 2.0;
    // Lobes that cancel (a figure of eight), or vertices on a line a turn has rounded off
    // it, leave only the rounding of the terms: no area to divide by.
    if (std::fabs(signedArea) > 1e-12 * crossSize) {
        // The divisor is six times the signed area, because signedArea holds it doubled; in the
        // square above, 24 / 24 = 1. The sign must stay: reversing the outline flips both
        // numerator and divisor, so the centroid does not move.
        m_centroid = KwVector(cx / (3.0 * signedArea), cy / (3.0 * signedArea));
    } else {
        // No area to balance: the mean of the vertices stands in.
        m_area = 0.0;
        KwVector sum;
        for (const KwVector &v : m_vertices)
            sum += v;
        m_centroid = sum * (1.0 / n);
    }
}

QRect GADPolygon::boundingRect(double scale) const
{
    if (m_vertices.size() < 3)
        return QRect();
    auto scaled = [scale](const KwVector &v) {
        // Truncation goes towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
        return QPoint(int(std::trunc(v.x * scale)), int(std::trunc(v.y * scale)));
    };
    QRect rect = QRect(scaled(m_vertices.at(0)), scaled(m_vertices.at(1))).normalized();
    // A vertex joins as a rectangle of one pixel, because united() ignores a null rectangle and a
    // size of zero would leave the vertex out.
    for (int i = 2; i < m_vertices.size(); ++i)
        rect = rect.united(QRect(scaled(m_vertices.at(i)), QSize(1, 1)));
    return rect;
}

double GADPolygon::distance(const KwVector &p) const
{
    if (m_vertices.isEmpty())
        return 1e8;
    // Forgets the edge of the last search, so that finding nothing cannot leave an old edge for
    // nearestPoint().
    m_nearestEdge = -1;
    double best = 1e8;
    if (!isNoPoint(p)) {
        for (int i = 0; i < m_vertices.size(); ++i) {
            const GADLine edge = edgeLine(i);
            double d = edge.distance(p);
            const double length = vectorDistance(edge.start(), edge.end());
            // Without this test an edge could win for a point far beyond its ends. With length 10
            // and d = 3, an end 14 away rules the edge out, while 12.5 is still accepted.
            if (d == emptyValue || vectorDistance(p, edge.start()) > length + d
                || vectorDistance(p, edge.end()) > length + d)
                d = emptyValue;
            // The strict comparison keeps the lower edge index when two edges are equally near.
            if (d < best) {
                best = d;
                m_nearestEdge = i;
            }
        }
    }
    qCDebug(kwFiguresLog) << "GADPolygon Distance" << best << m_nearestEdge;
    return best;
}

// A hit through the corner test does not record an edge. nearestPoint() may then still return the
// no-point marker although this returned true.
bool GADPolygon::isNear(const KwVector &p, double tolerance) const
{
    if (tolerance >= distance(p))
        return true;
    // Outside a corner neither edge reaches the point, yet the corner itself may.
    for (const KwVector &v : m_vertices) {
        if (vectorDistance(p, v) <= tolerance)
            return true;
    }
    return false;
}

KwVector GADPolygon::nearestPoint(const KwVector &p, KwParameter &parameter, int search) const
{
    // Without a search the caller's ref chooses the edge, and that choice also replaces the
    // recorded one; a bad ref clears it.
    if (!search)
        m_nearestEdge = isEdgeIndex(parameter.ref()) ? parameter.ref() : -1;
    if (!isEdgeIndex(m_nearestEdge) || isNoPoint(p))
        return noPoint();
    const int edgeIndex = m_nearestEdge;
    // The foot may lie beyond the edge's ends while the position in the parameter is clamped to
    // 0..1, so pointAtParameter() can give a different point: the nearer corner.
    const KwVector foot = edgeLine(edgeIndex).nearestPoint(p, parameter, 1);
    // Written after the line's own search, so that the ref names the polygon's edge whatever that
    // search did with it.
    parameter.setRef(edgeIndex);
    return foot;
}

KwVector GADPolygon::pointAtParameter(KwParameter parameter) const
{
    // An unknown edge gives the origin here, not the no-point marker that nearestPoint() returns.
    if (!isEdgeIndex(parameter.ref()))
        return KwVector(0, 0);
    return edgeLine(parameter.ref()).pointAtParameter(parameter);
}

GADBase *GADPolygon::clone() const
{
    auto *copy = new GADPolygon;
    // Only the vertices come across, so the copy's area and centroid hold their initial values
    // until computeMeasurements() runs on it.
    copy->assign(*this);
    return copy;
}

bool GADPolygon::isEmpty() const
{
    return m_vertices.isEmpty();
}

void GADPolygon::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    const int n = m_vertices.size();
    if (n == 0)
        return;
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    // One record serves every point: mid points and the centroid keep the label offset
    // of the vertex before them.
    GADAttractedPoint record;
    record.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    auto offer = [&](int kind, const KwVector &p) {
        if (!kinds.isOffered(kind, complexity))
            return;
        record.setKind(kind);
        record.copyKindEntry(kind);
        record.setSnapPosition(p);
        if (kind == VertexKind) {
            // Points from the centroid through the vertex, which puts the label outside a convex
            // outline. With the centroid at the origin, vertex (300,400) gives about (212.1,
            // 282.8).
            KwVector outwards = p - m_centroid;
            outwards.setLength(353.5);
            record.setReferencePoint(outwards);
        }
        points.append(record);
    };
    for (int i = 0; i < n; ++i) {
        const KwVector &v = m_vertices.at(i);
        const KwVector &next = m_vertices.at((i + 1) % n);
        offer(VertexKind, v);
        offer(MidPointKind, v + (next - v) * 0.5);
    }
    offer(CentroidKind, m_centroid);
}

void GADPolygon::intersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const
{
    if (!GADIntersections::isOffered(complexity))
        return;
    // Both edges that share a vertex are asked separately, and nothing here merges equal points.
    for (int i = 0; i < m_vertices.size(); ++i)
        edgeLine(i).intersections(other, points, complexity);
}

void GADPolygon::extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                       int complexity) const
{
    if (!GADIntersections::isOffered(complexity))
        return;
    for (int i = 0; i < m_vertices.size(); ++i)
        edgeLine(i).extendedIntersections(other, points, complexity);
}

void GADPolygon::perpendicularPoints(const KwVector &p, GADAttractedPointArray &points,
                                     int placedType, int complexity) const
{
    for (int i = 0; i < m_vertices.size(); ++i)
        edgeLine(i).perpendicularPoints(p, points, placedType, complexity);
}

void GADPolygon::guideCandidates(const KwVector &p, GADCandidateList &candidates,
                                 const GADBase *placed, int complexity) const
{
    for (int i = 0; i < m_vertices.size(); ++i)
        edgeLine(i).guideCandidates(p, candidates, placed, complexity);
}

GADBase *GADPolygon::component(int n)
{
    const int count = m_vertices.size();
    if (n < 0 || n >= count)
        return this;
    // The polygon owns the returned line, and a later call can overwrite it: n = 19 and n = 25
    // both use entry 19. The closing edge runs opposite to edgeLine(), so a position of 0.25 on
    // one is 0.75 on the other.
    GADLine &line = m_edgeCache[std::min(n, edgeCacheSize - 1)];
    // The last edge is handed out from vertex 0 to the last vertex.
    if (n == count - 1)
        line.setPoints(m_vertices.at(0), m_vertices.at(count - 1));
    else
        line.setPoints(m_vertices.at(n), m_vertices.at(n + 1));
    return &line;
}

void GADPolygon::assign(const GADPolygon &other)
{
    m_vertices = other.m_vertices;
    // The recorded index belonged to the old outline and could name an unrelated edge of the new
    // one.
    m_nearestEdge = -1;
}

bool GADPolygon::isSamePolygon(const GADPolygon &) const
{
    return false;
}
