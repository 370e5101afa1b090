/*
 * Keeps a possibly rotated frame as four corners and computes its geometry from them. The side
 * vectors and their unit vectors are derived state, so code that moves corners must refresh them;
 * setCorners() does so with updateAxes() and then makeRectangular(), which reads what the first
 * has set. The edge lines are separate state: distance() works from the corners, while
 * nearestPoint(), pointAtParameter() and the intersection, perpendicular and guide queries go
 * through m_edges and depend on its end points having been set.
 */
#include "figures/gad/gadrectangle.h"

#include "figures/gad/gadintersections.h"
#include "figures/gad/kwaoptionarray.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QRect>

#include <algorithm>
#include <cmath>

namespace {
enum FrameKind { FrameVertexKind = 19, FrameMidPointKind = 20 };

bool isZero(const KwVector &v)
{
    return std::fabs(v.x) <= GADBase::tolerance && std::fabs(v.y) <= GADBase::tolerance;
}

KwVector unit(const KwVector &v)
{
    KwVector u = v;
    u.normalize();
    return u;
}

KwVector withLength(const KwVector &v, double length)
{
    KwVector u = v;
    u.setLength(length);
    return u;
}

// The corners a drag of corner k moves and keeps, with the signs of û and v̂ that lead
// from the fixed corner to the other two.
struct DragRow
{
    int fixed;
    int alongU;
    int alongV;
    double signU;
    double signV;
};

// Row k serves corner k. For k = 0 corner 2 stays fixed, corner 3 is reached from it along -û and
// corner 1 along -v̂.
const DragRow dragRows[4] = {
    {2, 3, 1, -1.0, -1.0},
    {3, 2, 0, -1.0, +1.0},
    {0, 1, 3, +1.0, +1.0},
    {1, 0, 2, +1.0, -1.0},
};

// Perpendicular distance to the side's infinite line when q lies in its band, else
// the no-distance value.
double bandDistance(const KwVector &q, const KwVector &s, const KwVector &e)
{
    const GADLine side(s, e);
    const double d = side.distance(q);
    if (d == emptyValue)
        return emptyValue;
    const double length = vectorDistance(s, e);
    // Both ends must lie within length + d of q, so the band widens with d. On a side of length
    // 10, a point 1 off the line and 5 past an end is about 15.03 from the far end, more than 11,
    // and is rejected; one 4 off and 3 past is about 13.6 away, within 14, and passes.
    if (vectorDistance(q, s) <= length + d && vectorDistance(q, e) <= length + d)
        return d;
    return emptyValue;
}
}

GADRectangle::GADRectangle() : GADBase(Rectangle)
{
    setClassName(QStringLiteral("GADRectangle"));
}

GADRectangle::GADRectangle(const KwVector &p0, const KwVector &p1, const KwVector &p2,
                           const KwVector &p3)
    : GADRectangle()
{
    setCorners(p0, p1, p2, p3);
}

GADRectangle::GADRectangle(const KwVector &a, const KwVector &b, const KwVector &c)
    : GADRectangle()
{
    const KwVector u = b - a;
    const double length = u.length();
    // The cross product over the length of AB is the height of c above AB; coinciding a and b give
    // 0 instead of a division by zero. For a (0,0), b (10,0) and c (3,4) it is 40 / 10 = 4.
    const double h = length > 0.0
        ? std::fabs((c.x - a.x) * (b.y - a.y) + (a.y - c.y) * (b.x - a.x)) / length
        : 0.0;
    KwVector n = withLength(KwVector(-u.y, u.x), h);
    // The normal may point away from c, so the end of it that lies nearer to c decides the sign.
    if (vectorDistance(c, a + n) > vectorDistance(c, a - n))
        n = n * -1.0;
    m_p[0] = a;
    m_p[1] = b;
    m_p[2] = b + n;
    m_p[3] = a + n;
    updateAxes();
    makeRectangular();
}

GADRectangle::GADRectangle(const GADRectangle &other) : GADRectangle()
{
    for (int i = 0; i < 4; ++i)
        m_p[i] = other.m_p[i];
    // Only corners were copied, so the axes are derived afresh; a source that is not rectangular
    // gets its corners 2 and 3 moved here.
    updateAxes();
    makeRectangular();
}

// Unlike the copy constructor, takes over the edge lines and the axes as they stand and does not
// square the frame.
GADRectangle &GADRectangle::operator=(const GADRectangle &other)
{
    GADBase::operator=(other);
    KwFileBase::operator=(other);
    for (int i = 0; i < 4; ++i) {
        m_p[i] = other.m_p[i];
        m_edges[i] = other.m_edges[i];
    }
    m_u = other.m_u;
    m_v = other.m_v;
    m_uHat = other.m_uHat;
    m_vHat = other.m_vHat;
    return *this;
}

void GADRectangle::setCorners(const KwVector &p0, const KwVector &p1, const KwVector &p2,
                              const KwVector &p3)
{
    m_p[0] = p0;
    m_p[1] = p1;
    m_p[2] = p2;
    m_p[3] = p3;
    updateAxes();
    makeRectangular();
}

void GADRectangle::setFromRect(const QRect &rect)
{
    const KwVector topLeft(rect.left(), rect.top());
    // QRect's right() is left + width - 1, so a rectangle of 10 by 5 at the origin gives sides of
    // 9 and 4.
    const KwVector bottomRight(rect.right(), rect.bottom());
    setCorners(topLeft, KwVector(bottomRight.x, topLeft.y), bottomRight,
               KwVector(topLeft.x, bottomRight.y));
}

void GADRectangle::assign(const GADRectangle &other)
{
    setCorners(other.m_p[0], other.m_p[1], other.m_p[2], other.m_p[3]);
}

void GADRectangle::inflate(double a, double b)
{
    KwVector u = m_p[1] - m_p[0];
    KwVector v = m_p[3] - m_p[0];
    // A collapsed side has no direction to grow in, so it borrows the perpendicular of the other
    // one. With both sides collapsed there is still none.
    if (u.length() == 0.0)
        u = KwVector(-v.y, v.x);
    if (v.length() == 0.0)
        v = KwVector(-u.y, u.x);
    const KwVector along = withLength(u, a);
    const KwVector across = withLength(v, b);
    // Every corner moves along both sides, so each side grows at both ends: a 10 by 4 frame
    // inflated by 1 and 2 becomes 12 by 8.
    m_p[0] = m_p[0] - along - across;
    m_p[1] = m_p[1] + along - across;
    m_p[2] = m_p[2] + along + across;
    m_p[3] = m_p[3] - along + across;
    updateAxes();
    makeRectangular();
}

void GADRectangle::extendToPoint(const KwVector &)
{
    double minX = m_p[0].x, maxX = m_p[0].x, minY = m_p[0].y, maxY = m_p[0].y;
    for (const KwVector &p : m_p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double left = std::trunc(minX);
    const double top = std::trunc(minY);
    // The width is truncated by itself, not the right edge. Corners from 0.6 to 3.4 give left 0
    // and width 2, hence right 2, although 3.4 truncates to 3.
    const double right = left + std::trunc(maxX - minX);
    const double bottom = top + std::trunc(maxY - minY);
    setCorners(KwVector(left, top), KwVector(right, top), KwVector(right, bottom),
               KwVector(left, bottom));
}

KwVector GADRectangle::mapPoint(double x, double y) const
{
    // An empty frame acts as the identity, here and in toLocalPoint(), so coordinates pass through
    // unscaled.
    if (isEmpty())
        return KwVector(x, y);
    return m_p[0] + m_u * (x / 1000.0) + m_v * (y / 1000.0);
}

KwVector GADRectangle::toLocalPoint(const KwVector &q) const
{
    if (isEmpty())
        return q;
    const KwVector d = q - m_p[0];
    auto local = [&d](const KwVector &side) {
        const double len = side.length();
        const double lengths = d.length() * len;
        // Zero here means q is at p0 or the side has no length; either would divide by zero below.
        if (lengths == 0.0)
            return 0.0;
        const double cosTheta = d.dot(side) / lengths;
        // The projection of d on the side, in thousandths of the side: 50 along a side of 200
        // gives 250.
        return d.length() * cosTheta * 1000.0 / len;
    };
    return KwVector(local(m_u), local(m_v));
}

KwVector GADRectangle::centre() const
{
    return m_p[0] + m_u * 0.5 + m_v * 0.5;
}

QRect GADRectangle::boundingRect(double scale) const
{
    double minX = m_p[0].x, maxX = m_p[0].x, minY = m_p[0].y, maxY = m_p[0].y;
    for (const KwVector &p : m_p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (scale == 0.0)
        return QRect();
    // Position and size are truncated separately, after scaling, so the far edge can fall short of
    // the scaled maximum.
    return QRect(int(std::trunc(minX / scale)), int(std::trunc(minY / scale)),
                 int(std::trunc((maxX - minX) / scale)), int(std::trunc((maxY - minY) / scale)));
}

// The position counts too: a frame collapsed to a point away from the origin is not empty.
bool GADRectangle::isEmpty() const
{
    return isZero(m_u) && isZero(m_v) && isZero(m_p[0]);
}

bool GADRectangle::fractionsOf(const KwVector &q, double &a, double &b) const
{
    const KwVector u = m_p[1] - m_p[0];
    const KwVector v = m_p[3] - m_p[0];
    const KwVector w = q - m_p[0];
    const double det = u.y * v.x - u.x * v.y;
    if (det == 0.0)
        return false;
    // Cramer's rule for w = a u + b v. With u (10,0), v (0,4) and w (5,1), det is -40, a is -20 /
    // -40 = 0.5 and b is -10 / -40 = 0.25.
    a = (w.y * v.x - w.x * v.y) / det;
    b = (w.x * u.y - w.y * u.x) / det;
    return true;
}

bool GADRectangle::containsPoint(const KwVector &q) const
{
    double a, b;
    if (isNoPoint(q) || !fractionsOf(q, a, b))
        return false;
    // The slack is a fraction of each side, not a length: along a side of 10000 it admits points 1
    // unit outside.
    return a >= -0.0001 && a <= 1.0001 && b >= -0.0001 && b <= 1.0001;
}

void GADRectangle::dragCorner(int k, const KwVector &q)
{
    if (k < 0 || k > 3 || isNoPoint(q))
        return;
    const DragRow &row = dragRows[k];
    const KwVector s = m_uHat * row.signU;
    const KwVector t = m_vHat * row.signV;
    m_p[k] = q;
    const KwVector w = q - m_p[row.fixed];
    // The offset from the fixed corner is split along the two old side directions, which keeps the
    // rotation. Dragging corner 2 of a 10 by 4 frame at the origin to (12,6) gives 12 and 6, so
    // corner 1 goes to (12,0) and corner 3 to (0,6).
    double alpha = w.dot(s);
    double beta = w.dot(t);
    // A side of exactly zero would lose its direction; the tiny length keeps it defined.
    if (alpha == 0.0)
        alpha = 1e-5;
    if (beta == 0.0)
        beta = 1e-5;
    m_p[row.alongU] = m_p[row.fixed] + s * alpha;
    m_p[row.alongV] = m_p[row.fixed] + t * beta;
    // The unit vectors are left alone on purpose of the arithmetic: a corner pulled past the fixed
    // one gives a negative projection, and the next drag still measures along the same directions.
    m_u = m_p[1] - m_p[0];
    m_v = m_p[3] - m_p[0];
    makeRectangular();
}

void GADRectangle::dragCornerProportional(int k, const KwVector &q)
{
    if (k < 0 || k > 3 || isNoPoint(q))
        return;
    const DragRow &row = dragRows[k];
    const double sideU = vectorDistance(m_p[row.alongU], m_p[row.fixed]);
    const double sideV = vectorDistance(m_p[row.alongV], m_p[row.fixed]);
    // Without two sides there is no ratio to keep.
    if (!(sideU > 0.0) || !(sideV > 0.0)) {
        dragCorner(k, q);
        return;
    }
    const double ratio = sideU / sideV;
    const KwVector s = m_uHat * row.signU;
    const KwVector t = m_vHat * row.signV;
    m_p[k] = q;
    const KwVector w = q - m_p[row.fixed];
    double alpha = w.dot(s);
    double beta = w.dot(t);
    if (alpha == 0.0)
        alpha = 1e-5;
    if (beta == 0.0)
        beta = 1e-5;
    // The smaller projection becomes the shorter side and the ratio gives the longer. A 20 by 10
    // frame has ratio 2; projections of 30 and 12 give m = 12, so the sides become 24 and 12.
    const double m = std::min(std::fabs(alpha), std::fabs(beta));
    double a = ratio < 1.0 ? m : m * ratio;
    double b = ratio < 1.0 ? m / ratio : m;
    // The sizes were computed without signs; restoring them lets the corner cross to the other
    // side of the fixed one.
    a = std::copysign(a, alpha);
    b = std::copysign(b, beta);
    m_p[row.alongU] = m_p[row.fixed] + s * a;
    m_p[row.alongV] = m_p[row.fixed] + t * b;
    // The corner lands where the ratio puts it, which need not be q.
    m_p[k] = m_p[row.fixed] + s * a + t * b;
    m_u = m_p[1] - m_p[0];
    m_v = m_p[3] - m_p[0];
    makeRectangular();
}

void GADRectangle::normalizeOrientation()
{
    const KwVector u = m_p[1] - m_p[0];
    const KwVector v = m_p[3] - m_p[0];
    auto parallel = [](const KwVector &w, double ox, double oy) {
        if (w.length() == 0.0)
            return false;
        // Either sense passes, since the swaps below correct the direction.
        return std::fabs(std::fabs(w.cosAngleTo(ox, oy)) - 1.0) <= GADBase::tolerance;
    };
    if (!parallel(u, 1, 0) || !parallel(v, 0, 1))
        return;
    // Swapping both pairs reverses u and leaves v of a rectangular frame unchanged, so the v read
    // above still holds for the next test.
    if (u.x < 0.0) {
        std::swap(m_p[0], m_p[1]);
        std::swap(m_p[2], m_p[3]);
    }
    if (v.y > 0.0) {
        std::swap(m_p[0], m_p[3]);
        std::swap(m_p[1], m_p[2]);
    }
    updateAxes();
}

void GADRectangle::removeRotation()
{
    const double w = m_u.length();
    const double h = m_v.length();
    // The centre must be taken before the corners are overwritten. The sizes and the centre come
    // from m_u and m_v, so the axes must be current.
    const KwVector c = m_p[0] + m_u * 0.5 + m_v * 0.5;
    m_p[0] = KwVector(c.x - w / 2, c.y + h / 2);
    m_p[1] = KwVector(c.x + w / 2, c.y + h / 2);
    m_p[2] = KwVector(c.x + w / 2, c.y - h / 2);
    m_p[3] = KwVector(c.x - w / 2, c.y - h / 2);
    updateAxes();
}

// Reads corners 0, 1 and 3 only; corner 2 is checked by makeRectangular().
void GADRectangle::updateAxes()
{
    m_u = m_p[1] - m_p[0];
    m_v = m_p[3] - m_p[0];
    m_uHat = unit(m_u);
    m_vHat = unit(m_v);
    // A side without length takes the quarter turn of the other's direction, so that dragCorner()
    // can open a flat frame again. If both are zero, both stay zero.
    if (isZero(m_uHat) && !isZero(m_vHat))
        m_uHat = KwVector(-m_vHat.y, m_vHat.x);
    if (isZero(m_vHat) && !isZero(m_uHat))
        m_vHat = KwVector(-m_uHat.y, m_uHat.x);
}

void GADRectangle::makeRectangular()
{
    const KwVector &u = m_u;
    // A right angle at corner 0 is not enough: corner 2 must also close the frame, or it is
    // rebuilt from the other corners.
    if (std::fabs(u.dot(m_v)) <= 1e-4) {
        const KwVector top = m_p[2] - m_p[3];
        const KwVector side = m_p[2] - m_p[1];
        if (top.fuzzyEquals(u.x, u.y) && side.fuzzyEquals(m_v.x, m_v.y))
            return;
    }
    // The new v is the quarter turn of u whichever side it was on before: u (10,0) with v (3,4)
    // gives v (0,5).
    const KwVector n = unit(KwVector(-u.y, u.x));
    m_v = n * m_v.length();
    m_p[2] = m_p[1] + m_v;
    m_p[3] = m_p[0] + m_v;
}

double GADRectangle::sideDistance(const KwVector &q) const
{
    double best = 1e8;
    for (int i = 0; i < 4; ++i)
        best = std::min(best, bandDistance(q, m_p[i], m_p[(i + 1) % 4]));
    return best;
}

double GADRectangle::distance(const KwVector &q) const
{
    if (isNoPoint(q))
        return emptyValue;
    return sideDistance(q);
}

KwVector GADRectangle::nearestPoint(const KwVector &q, KwParameter &parameter, int search) const
{
    int chosen = 0;
    if (search) {
        double best = 0.0;
        for (int k = 1; k <= 4; ++k) {
            const double d = m_edges[k - 1].distance(q);
            // The first edge needs a distance below 1e9 to count, later ones must be strictly
            // nearer, so a tie keeps the lower edge number.
            if ((chosen == 0 && d < 1e9) || (chosen != 0 && d < best)) {
                chosen = k;
                best = d;
            }
        }
    } else if (parameter.ref() >= 1 && parameter.ref() <= 4) {
        chosen = parameter.ref();
    }
    if (chosen == 0)
        return noPoint();
    // The edge works on a copy with ref 0, as ref holds the frame's edge number here. The caller's
    // parameter changes only once a foot is found.
    KwParameter copy = parameter;
    copy.setRef(0);
    const KwVector foot = m_edges[chosen - 1].nearestPoint(q, copy, 1);
    if (isNoPoint(foot))
        return noPoint();
    parameter.setD1(copy.d1());
    parameter.setRef(chosen);
    return foot;
}

KwVector GADRectangle::pointAtParameter(KwParameter parameter) const
{
    // An unknown edge number gives the origin, not noPoint() as in nearestPoint().
    if (parameter.ref() < 1 || parameter.ref() > 4)
        return KwVector(0, 0);
    KwParameter copy = parameter;
    copy.setRef(0);
    return m_edges[parameter.ref() - 1].pointAtParameter(copy);
}

GADBase *GADRectangle::clone() const
{
    // Carries over the corners through assign(), not the end points of the edge lines.
    auto *copy = new GADRectangle;
    copy->assign(*this);
    return copy;
}

void GADRectangle::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const KwVector d1 = withLength(m_p[2] - m_p[0], 353.5);
    const KwVector d2 = withLength(m_p[3] - m_p[1], 353.5);
    GADAttractedPoint record;
    record.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    auto append = [&](int kind, const KwVector &p) {
        record.setKind(kind);
        record.copyKindEntry(kind);
        record.setSnapPosition(p);
        points.append(record);
    };
    if (kinds.isOffered(FrameVertexKind, complexity)) {
        // Each offset points outwards along the diagonal through its corner, in corner order.
        const KwVector offsets[4] = {d1 * -1.0, d2 * -1.0, d1, d2};
        for (int i = 0; i < 4; ++i) {
            record.setReferencePoint(offsets[i]);
            append(FrameVertexKind, m_p[i]);
        }
    }
    if (kinds.isOffered(FrameMidPointKind, complexity)) {
        // Mid points follow the edge order 1 to 4; the third is on the side between corners 3 and
        // 2.
        append(FrameMidPointKind, m_p[0] + m_u * 0.5);
        append(FrameMidPointKind, m_p[1] + m_v * 0.5);
        append(FrameMidPointKind, m_p[3] + m_u * 0.5);
        append(FrameMidPointKind, m_p[0] + m_v * 0.5);
    }
}

void GADRectangle::intersections(const GADBase &other, GADAttractedPointArray &points,
                                 int complexity) const
{
    if (!GADIntersections::isOffered(complexity))
        return;
    // Copies stand alone, numbered -1 as the edges are when handed on.
    for (const GADLine &edge : m_edges)
        GADLine(edge).intersections(other, points, complexity);
}

void GADRectangle::extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                         int complexity) const
{
    if (!GADIntersections::isOffered(complexity))
        return;
    for (const GADLine &edge : m_edges)
        GADLine(edge).extendedIntersections(other, points, complexity);
}

void GADRectangle::perpendicularPoints(const KwVector &p, GADAttractedPointArray &points,
                                       int placedType, int complexity) const
{
    for (int k = 0; k < 4; ++k) {
        // Numbering a copy leaves the stored edge as it is, while the results carry the same 1 to
        // 4 that component() accepts.
        GADLine edge(m_edges[k]);
        edge.setNumber(k + 1);
        edge.perpendicularPoints(p, points, placedType, complexity);
    }
}

void GADRectangle::guideCandidates(const KwVector &p, GADCandidateList &candidates,
                                   const GADBase *placed, int complexity) const
{
    for (int k = 0; k < 4; ++k) {
        GADLine edge(m_edges[k]);
        edge.setNumber(k + 1);
        edge.guideCandidates(p, candidates, placed, complexity);
    }
}

// The pointer leads into this frame, which keeps ownership; changes made through it alter the
// stored edge.
GADBase *GADRectangle::component(int n)
{
    if (n >= 1 && n <= 4)
        return &m_edges[n - 1];
    return this;
}

void GADRectangle::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeVector(QStringLiteral("p[0]"), &m_p[0], mode);
    record.exchangeVector(QStringLiteral("p[1]"), &m_p[1], mode);
    record.exchangeVector(QStringLiteral("p[2]"), &m_p[2], mode);
    record.exchangeVector(QStringLiteral("p[3]"), &m_p[3], mode);
    // Without this the axes would still describe the corners from before the read. The corners are
    // kept as read, not squared.
    if (isReadMode(mode))
        updateAxes();
}

bool GADRectangle::writeStream(QDataStream &stream) const
{
    for (const KwVector &p : m_p)
        writeVector(stream, p);
    return true;
}

bool GADRectangle::readStream(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation < 5)
        return false;
    // Reading into temporaries leaves the frame untouched when the stream fails part way.
    KwVector corners[4];
    for (KwVector &p : corners)
        readVector(stream, p);
    if (stream.status() != QDataStream::Ok)
        return false;
    for (int i = 0; i < 4; ++i)
        m_p[i] = corners[i];
    updateAxes();
    return true;
}

// Takes nothing from the stream and leaves the corners as they are; the result only tells whether
// the generation is 4.
bool GADRectangle::readStreamVersion4(QDataStream &, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4;
}

bool GADRectangle::readStreamVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    KwVector corners[4];
    // Differs from readStream() in the vector format; a failed read again changes nothing.
    for (KwVector &p : corners)
        readLegacyVector(stream, p);
    if (stream.status() != QDataStream::Ok)
        return false;
    for (int i = 0; i < 4; ++i)
        m_p[i] = corners[i];
    updateAxes();
    return true;
}
