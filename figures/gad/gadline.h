#pragma once

#include "figures/gad/gadbase.h"

// A straight segment from start A to end B: line figures, the edges of polygons and
// frames, radii and chords built on the fly, and the guide lines of the attraction
// search. "Unbounded" means the infinite line through A and B.
class GADLine : public GADBase
{
public:
    // Half length of the construction lines (perpendiculars, parallels, bisectors).
    static constexpr double guideReach = 60000.0;

    GADLine() : GADBase(Line) {}
    GADLine(const KwVector &start, const KwVector &end) : GADBase(Line), m_start(start), m_end(end) {}
    // Copies the ends, the flag and the type; the copy stands alone and its cached
    // length is not set.
    GADLine(const GADLine &other);
    GADLine &operator=(const GADLine &other);

    const KwVector &start() const { return m_start; }
    const KwVector &end() const { return m_end; }
    // End minus start.
    KwVector directionFrom() const { return m_end - m_start; }
    // The length cached by updateLength(); 0 until then.
    double length() const { return m_length; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }
    // No geometry to measure: the ends coincide (within 1e-8) or hold the empty value.
    bool isDegenerate() const;
    // Slope dy/dx, or GADBase::verticalSlope for a vertical line.
    double slope() const;
    // Where the line meets x = 0; emptyValue for a vertical line.
    double intercept() const;

    double distance(const KwVector &p) const override;
    double boundedDistance(const KwVector &p) const override;
    bool isNear(const KwVector &p, double tolerance) const override;
    bool isNearLine(const KwVector &p, double tolerance) const override;
    // The foot on the unbounded line (not clamped); the parameter gets its position
    // along AB clamped to 0..1, whatever the flag.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    bool isEmpty() const override;
    // Within a tenth of the selection tolerance of the segment.
    bool isNearDefault(const KwVector &p) const override;
    // Within 0.01 of the unbounded line.
    bool isNearLineDefault(const KwVector &p) const override;
    // Ends, mid point, thirds, quarters, in that order.
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const override;
    // The foot of the perpendicular from p, while a line is being placed away from
    // this segment.
    void perpendicularPoints(const KwVector &p, GADAttractedPointArray &points, int placedType,
                             int complexity) const override;
    // Perpendicular and parallel through p; the "Equal length" circle when p is an end.
    void guideCandidates(const KwVector &p, GADCandidateList &candidates, const GADBase *placed,
                         int complexity) const override;
    // The two bisectors with another line.
    void pairCandidates(const GADBase &other, GADCandidateList &candidates,
                        int complexity) const override;
    KwVector pointAtParameter(KwParameter parameter) const override;
    void update() override { updateLength(); }

    void updateLength();
    // Sets both ends; type 1 and the flag cleared.
    void setPoints(const KwVector &start, const KwVector &end);
    // Same slope (within 1e-8) and other's start on this unbounded line.
    bool isSameLine(const GADLine &other) const;
    // The ends and the type; number, cached length and flag stay.
    void copyValues(const GADLine &other);

    // Crossing of the two unbounded lines; for parallel lines a shared end point, else
    // the no-point marker.
    KwVector intersectionWith(const GADLine &other) const;
    // The crossing only when it lies on both segments (each within its isNearDefault),
    // and only for a receiver inside -300000..300000.
    KwVector segmentIntersection(const GADLine &other) const;
    // The line through p parallel to this one, reaching 60000 each way along the
    // dominant axis; an empty line when this line has no direction.
    GADLine extendedLineThrough(const KwVector &p) const;
    // The line through p perpendicular to this one; an empty line when this line has no
    // direction.
    GADLine perpendicularThrough(const KwVector &p) const;
    // Bisector of the angle between the two directions (and of its supplement) through
    // the crossing of the segments, or of the unbounded lines when infinite is set; an
    // empty line when they do not meet.
    GADLine bisectorLine(const GADLine &other, bool infinite) const;
    GADLine otherBisectorLine(const GADLine &other, bool infinite) const;
    // Where the label of a marked point at the crossing goes: 500 along the sum of the
    // two directions.
    KwVector intersectionLabelOffset(const GADLine &other) const;

private:
    GADLine bisector(const GADLine &other, bool infinite, double otherSign) const;

    KwVector m_start;
    KwVector m_end;
    double m_length = 0.0;
    bool m_flag = false;
};

// False when the two points agree within 1e-12 in both coordinates.
bool pointsDiffer(const KwVector &a, const KwVector &b);

// Where direction c lies against the half-lines of directions a and b (radians as
// KwVector::angle gives them): 0 inside the convex angle, 1 inside the reflex one, 3 and
// 4 a straight angle (c inside or outside the numeric range), 2 undefined. angle gets
// the size of the angle that holds c.
int classifyAngle(double a, double b, double c, double &angle);

// A segment whose end lies this near (drawing units) to where it crosses another ends
// there: the half-line from the crossing to that end has no direction. Points made by
// constructions (crossings of circles, touching points) land that near, never on the
// crossing to the last bit.
constexpr double angleVertexReach = 0.5;

// Which of the four angles formed by two crossing segments holds p: 1 pairs g1's start
// with g2's start, 2 g1's start with g2's end, 4 g1's end with g2's start, 3 g1's end
// with g2's end; negative for the reflex angle of that pair; 0 when undefined. An end
// within angleVertexReach of the crossing gives no half-line. angle gets the angle's size
// (7.0 when undefined; untouched when g1 or g2 is not a line).
int angleMarkGeometry(const GADBase &g1, const GADBase &g2, KwVector p, double &angle);
