#pragma once

#include "figures/gad/gadbase.h"
#include "figures/gad/gadline.h"

#include <QtCore/QVector>

class QRect;

// A closed straight-edged figure: polygons, regions, regular polygons, quadrilaterals.
// Edge i runs from vertex i to vertex i + 1, the closing edge n - 1 from the last
// vertex back to vertex 0; a parameter's ref is the edge index.
//
// distance() records the nearest edge for the nearest-point search that follows it, so
// the two belong together on one caller.
class GADPolygon : public GADBase
{
public:
    static constexpr int edgeCacheSize = 20;

    GADPolygon() : GADBase(Polygon) {}

    void addVertex(const KwVector &p) { m_vertices.append(p); }
    void clear() { m_vertices.clear(); }
    int vertexCount() const { return m_vertices.size(); }
    const QVector<KwVector> &vertices() const { return m_vertices; }
    // Edge i as a stand-alone line numbered i.
    GADLine edgeLine(int i) const;
    int nearestEdge() const { return m_nearestEdge; }

    // Perimeter, area, interior angle sum and centroid; fewer than three vertices keep
    // all but the perimeter. A polygon without area has its centroid at the mean of its
    // vertices.
    void computeMeasurements();
    double perimeter() const { return m_perimeter; }
    double area() const { return m_area; }
    int angleSum() const { return m_angleSum; }
    const KwVector &centroid() const { return m_centroid; }
    // The vertices' extent times scale; a null rectangle below three vertices.
    QRect boundingRect(double scale) const;

    // Nearest edge whose band holds p; 1e8 when none.
    double distance(const KwVector &p) const override;
    bool isNear(const KwVector &p, double tolerance) const override;
    // Foot on the edge found by the last distance (search) or numbered by ref.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int search) const override;
    GADBase *clone() const override;
    // No vertices.
    bool isEmpty() const override;
    // Vertex and mid point of each edge in turn, then the centroid.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    // Each edge in order, closing edge last, as a line against other.
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const override;
    void perpendicularPoints(const KwVector &p, GADAttractedPointArray &points, int placedType,
                             int complexity) const override;
    void guideCandidates(const KwVector &p, GADCandidateList &candidates, const GADBase *placed,
                         int complexity) const override;
    // Edge i as a line (the last one from vertex 0 to the last vertex); the polygon itself
    // for any other number. Edges from 19 on share one cached line.
    GADBase *component(int n) override;
    KwVector pointAtParameter(KwParameter parameter) const override;

    // The other polygon's vertices; the measurements stay.
    void assign(const GADPolygon &other);
    using GADBase::assign;
    // Never the same: a polygon figure always rebuilds its dependants.
    bool isSamePolygon(const GADPolygon &other) const;

protected:
    bool isEdgeIndex(int i) const { return i >= 0 && i < m_vertices.size(); }

    QVector<KwVector> m_vertices;
    mutable int m_nearestEdge = -1;
    double m_perimeter = 0.0;
    double m_area = 0.0;
    int m_angleSum = 0;
    KwVector m_centroid;
    GADLine m_edgeCache[edgeCacheSize];
};
