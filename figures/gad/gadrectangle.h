#pragma once

#include "figures/gad/gadbase.h"
#include "figures/gad/gadline.h"

#include "foundation/record/kwfilebase.h"

class QDataStream;
class QRect;

// A frame of four corners, possibly rotated: p1 = p0 + u, p3 = p0 + v, p2 = p0 + u + v.
// It is the description of the frame figures and a local coordinate system: a local
// point (x, y) in thousandths of the two sides stands for p0 + u x/1000 + v y/1000.
//
// The four edge lines are not derived: the owning figure sets their end points from its
// control points (edge 1 from corner 0 to corner 1, ..., edge 4 back to corner 0).
class GADRectangle : public GADBase, public KwFileBase
{
public:
    GADRectangle();
    GADRectangle(const KwVector &p0, const KwVector &p1, const KwVector &p2, const KwVector &p3);
    // Side AB, the opposite side through C.
    GADRectangle(const KwVector &a, const KwVector &b, const KwVector &c);
    // The four corners only: the copy's edges are empty.
    GADRectangle(const GADRectangle &other);
    GADRectangle &operator=(const GADRectangle &other);

    const KwVector &corner(int i) const { return m_p[i]; }
    KwVector sideU() const { return m_u; }
    KwVector sideV() const { return m_v; }
    KwVector unitU() const { return m_uHat; }
    KwVector unitV() const { return m_vHat; }
    // Edge k, 1 to 4.
    GADLine &edge(int k) { return m_edges[k - 1]; }
    const GADLine &edge(int k) const { return m_edges[k - 1]; }

    void setCorners(const KwVector &p0, const KwVector &p1, const KwVector &p2, const KwVector &p3);
    // Qt's integer convention: the bottom right corner is (right(), bottom()).
    void setFromRect(const QRect &rect);
    // The other frame's four corners.
    void assign(const GADRectangle &other);
    using GADBase::assign;
    // Moves each side outwards by a along u and b along v.
    void inflate(double a, double b);
    void deflate(double a, double b) { inflate(-a, -b); }
    // Becomes the axis-aligned bounds of its corners (truncated to whole units), whatever q.
    void extendToPoint(const KwVector &q);

    KwVector mapPoint(const KwVector &q) const { return mapPoint(q.x, q.y); }
    KwVector mapPoint(double x, double y) const;
    // Inverse of mapPoint for a rectangular frame; 0 along a side of zero length.
    KwVector toLocalPoint(const KwVector &q) const;
    KwVector centre() const;
    QRect boundingRect(double scale) const;
    // Inside or on the frame, within 0.0001 of each side.
    bool containsPoint(const KwVector &q) const;

    // Moves corner k (0..3) to q keeping the opposite corner and the rotation.
    void dragCorner(int k, const KwVector &q);
    // The same keeping the ratio of the sides.
    void dragCornerProportional(int k, const KwVector &q);
    // Axis-aligned frames only: u along +x, v along -y (p0 lower left on the page).
    void normalizeOrientation();
    // The same size about the same centre, axis-aligned, p0 lower left.
    void removeRotation();

    // u, v and their unit vectors from the corners.
    void updateAxes();
    // Turns v a quarter turn from u, keeping p0, p1 and |v|, unless already rectangular.
    void makeRectangular();

    // Distance to the nearest side whose band holds q; 1e8 when none.
    double distance(const KwVector &q) const override;
    // On the nearest edge line (search) or the edge numbered by ref; ref 1..4.
    KwVector nearestPoint(const KwVector &q, KwParameter &parameter, int search) const override;
    GADBase *clone() const override;
    bool isEmpty() const override;
    // Vertices, then side mid points.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    // Each edge in order, as a stand-alone line, against other.
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const override;
    void perpendicularPoints(const KwVector &p, GADAttractedPointArray &points, int placedType,
                             int complexity) const override;
    void guideCandidates(const KwVector &p, GADCandidateList &candidates, const GADBase *placed,
                         int complexity) const override;
    // Edges 1 to 4; the frame itself for any other number.
    GADBase *component(int n) override;
    KwVector pointAtParameter(KwParameter parameter) const override;

    // Keys "p[0]" .. "p[3]": the corners only.
    void exchangeValues(KwRecord &record, int mode) override;
    // The corners as eight doubles.
    bool writeStream(QDataStream &stream) const;
    // One reader per file generation; each refuses (false, nothing read) another one.
    bool readStream(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readStreamVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readStreamVersion3(QDataStream &stream, const KwFileVersion &fileVersion);

protected:
    // Fractions of u and v that reach q from p0; false when u and v are parallel.
    bool fractionsOf(const KwVector &q, double &a, double &b) const;
    // Distance to the sides built from the corners.
    double sideDistance(const KwVector &q) const;

    KwVector m_p[4];
    KwVector m_u;
    KwVector m_v;
    GADLine m_edges[4];
    KwVector m_uHat;
    KwVector m_vHat;
};
