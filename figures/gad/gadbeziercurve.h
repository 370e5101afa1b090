#pragma once

#include "figures/gad/gadbase.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

class GADLine;
class QBrush;
class QPainter;
class QPainterPath;
class QPen;
class QPoint;

// A chain of cubic Bezier segments: Bezier and smooth-line figures, and circles, arcs and
// rounded-rectangle corners when they must be drawn, stepped along or intersected as
// curves.
//
// Control polygon: entry 3i is knot i, 3i + 1 the handle leaving it, 3i + 2 the handle
// arriving at knot i + 1; segment j is entries 3j .. 3j + 3. A closed computation appends
// four copies of knot 0 and counts one more knot, so the measuring walk has one extra tiny
// segment from the closing knot back to knot 0.
//
// A curve position p on a chain of E entries is (segment + t) / floor(E / 3).
class GADBezierCurve : public GADBase
{
public:
    // Cubic approximation of a quarter circle: handle length over radius.
    static constexpr double quarterCircleFactor = 0.5522847498;
    // Distance, nearest-point search limit, and the answer of a curve not computed.
    static constexpr double farAway = 1000000.0;

    GADBezierCurve() : GADBase(BezierCurve) {}

    // Ignored once the control points are computed; otherwise a knot and two empty handle
    // slots.
    void addPoint(const KwVector &knot);
    // Handles on one line through each knot along the sum of the chords either side,
    // length the mean of the chords' projections times factor.
    void computeControlPoints(bool closed, double factor);
    // One cubic start, control1, control2, end; frozen.
    void setControlPolygon(const KwVector &start, const KwVector &end, const KwVector &control1,
                           const KwVector &control2);
    // Last knot minus the handle before it; (0, 0) with fewer than two knots.
    KwVector endTangent() const;
    // Empty again; the closed flag and the three directions stay.
    void clear();
    // Knot count, flags, directions and control polygon; the samples stay.
    GADBezierCurve &copyFrom(const GADBezierCurve &other);

    int knotCount() const { return m_knotCount; }
    bool isComputed() const { return m_computed; }
    bool samplesValid() const { return m_samplesValid; }
    bool isClosed() const { return m_closed; }
    int sampleCount() const { return m_sampleCount; }
    const QVector<QPointF> &samples() const { return m_samples; }
    const QVector<KwVector> &controlPolygon() const { return m_points; }
    // Replaces an existing entry of the control polygon (arcs set their end handles).
    void setControlPoint(int index, const KwVector &p);
    KwVector startDirection() const { return m_startDirection; }
    KwVector endDirection() const { return m_endDirection; }
    KwVector fractionDirection() const { return m_fractionDirection; }
    void setStartDirection(const KwVector &d) { m_startDirection = d; }
    void setEndDirection(const KwVector &d) { m_endDirection = d; }

    // Replaces list by the polyline of the drawing walk from t0 to t1 on every segment,
    // each point times scale and kept within -300050..300050; count grows per point.
    void sample(double scale, double t0, double t1, QVector<QPointF> &list, int &count) const;
    void stroke(QPainter *painter, const QPen &pen, double scale);
    void fill(QPainter *painter, const QBrush &brush, double scale);
    // The sample list as it stands, as stroke and fill draw it once they have sampled:
    // for a curve sampled ahead of the paint (sampleWhenNeeded).
    void strokeSamples(QPainter *painter, const QPen &pen) const;
    void fillSamples(QPainter *painter, const QBrush &brush) const;
    // Samples at scale unless the samples are valid (or the curve is not computed).
    void sampleWhenNeeded(double scale);
    void appendToPath(QPainterPath &path, double scale);
    // Samples at 1 / scale when needed and makes path the sampled polyline.
    void rebuildSamples(QPainterPath &path, double scale);
    // The two lines at offset either side of the sampled polyline.
    void buildPaths(QPainterPath &left, QPainterPath &right, double offset) const;
    // Points every 0.01 of position from t0 to t1, then t1 itself, truncated to integers;
    // written while count < room.
    void addArcPoints(QPoint *points, double t0, double t1, int &count, int room) const;
    void addArcPointsF(QPointF *points, double t0, double t1, int &count, int room) const;

    // Segment index under a position, or -1.
    int segmentAtParameter(KwParameter parameter) const;
    // Sum of 300 chords per segment; 0 when not computed.
    double length() const;
    // The point at a fraction of the length, divided by scale; stores the chord found as
    // the fraction direction. Beyond the last chord: the end of the curve.
    KwVector pointAtFraction(double fraction, double scale);
    // The same, with the chord given to direction and nothing stored.
    KwVector pointAtFraction(double fraction, double scale, KwVector *direction) const;
    // Whether a position lies on a segment or at the last knot (pointAtParameter gives
    // (0, 0) elsewhere).
    bool isOnCurve(double position) const;

    double distance(const KwVector &p) const override;
    // Strictly inside: tolerance > distance.
    bool isNear(const KwVector &p, double tolerance) const override;
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    bool isEmpty() const override { return false; }
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    KwVector pointAtParameter(KwParameter parameter) const override;

    // Crossings with a line, in segment order, at most room; with onLineTest only those
    // on the line's segment. None unless computed with at least one segment.
    int lineIntersections(const GADLine &line, KwVector *points, int room, bool onLineTest) const;
    // Of the crossings with a line (every one of the unbounded line unless onLineTest),
    // the one nearest to p; false when there is none.
    bool nearestLineIntersection(const GADLine &line, const KwVector &p, bool onLineTest,
                                 KwVector &found) const;
    // Crossings with another curve by a chord scan of this one, at most room.
    int curveIntersections(const GADBezierCurve &other, KwVector *points, int room) const;

    // The four coefficients of segment h (entry index of its start): point(t) =
    // ((a t + b) t + c) t + P0.
    void segmentCoefficients(int h, KwVector &a, KwVector &b, KwVector &c) const;
    KwVector segmentPoint(int h, double t) const;

private:
    // Segment starts of the walks.
    int drawingSegmentCount() const;
    int measuringSegmentCount() const;
    template <typename PointType>
    void addArcPointsImpl(PointType *points, double t0, double t1, int &count, int room) const;

    int m_knotCount = 0;
    bool m_computed = false;
    bool m_samplesValid = false;
    int m_sampleCount = 0;
    KwVector m_startDirection;
    KwVector m_endDirection;
    KwVector m_fractionDirection;
    QVector<KwVector> m_points;
    QVector<QPointF> m_samples;
    bool m_closed = false;
};

// The first crossing of curve with the chord that lies on the chord itself (and within
// nearTolerance of it); false when there is none. The chord scans use it.
bool crossingOnChord(const GADBezierCurve &curve, const GADLine &chord, bool onLineTest,
                     double nearTolerance, KwVector &found);

// Real roots of c3 t³ + c2 t² + c1 t + c0 (a quadratic or linear equation when the leading
// coefficients are 0); returns their number, 0 to 3.
int solveCubic(double c0, double c1, double c2, double c3, double roots[3]);

