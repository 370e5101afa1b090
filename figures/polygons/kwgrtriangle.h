#pragma once

#include "figures/gad/gadbase.h"
#include "figures/gad/gadline.h"

#include <QtCore/QString>

// A triangle's geometry description and a small solver of the classical cases. The
// triangle figures hand it their vertices and read the measures back; the solver dialog
// sets any three of the eleven measures, solves, and lays the result into the drawing.
// Angles are degrees, lengths and areas in the unit of the vertices.
//
// Side a lies opposite vertex A (a = BC), b = CA, c = AB; the altitude from A stands on
// side a. Edge 0 runs A to B, edge 1 B to C, edge 2 C to A.
class KwGRTriangle : public GADBase
{
public:
    // Index of a measure in inputs() and results().
    enum Measure {
        AngleA, AngleB, AngleC,
        SideA, SideB, SideC,
        AltitudeA, AltitudeB, AltitudeC,
        Area, Perimeter,
        MeasureCount
    };
    // Degrees per radian, as stored drawings were computed with.
    static constexpr double degreesPerRadian = 57.29577951;

    KwGRTriangle();
    KwGRTriangle(const KwGRTriangle &other);
    KwGRTriangle &operator=(const KwGRTriangle &other);

    // A value above 0 means "given".
    double input(int measure) const { return m_Input[measure]; }
    void setInput(int measure, double value) { m_Input[measure] = value; }
    void clearInputs();
    double result(int measure) const { return m_Result[measure]; }

    const KwVector &vertexA() const { return m_A; }
    const KwVector &vertexB() const { return m_B; }
    const KwVector &vertexC() const { return m_C; }
    void setVertexPoints(const KwVector &a, const KwVector &b, const KwVector &c);
    const KwVector &centroid() const { return m_Centroid; }
    const KwVector &circumcentre() const { return m_Circumcentre; }
    const KwVector &incentre() const { return m_Incentre; }
    const KwVector &orthocentre() const { return m_Orthocentre; }

    bool needsRecalculation() const { return m_Recalculate; }
    void setRecalculation(bool on) { m_Recalculate = on; }
    bool isFound() const { return m_Found; }
    bool isAmbiguous() const { return m_Ambiguous; }
    int givenCount() const { return m_Count; }
    // "100-011-000-00": angles, sides, altitudes, area and perimeter, 1 for given.
    const QString &caseCode() const { return m_CaseCode; }

    // Decides the case of the given measures, computes the others and reports in words.
    QString solveTriangle();
    // The drawn triangle's measures from its three sides alone, every earlier input and
    // result cleared. A vertex dragged onto another leaves a side of 0: the collapsed
    // triangle shows its sides and perimeter, and 0 for its angles, altitudes and area.
    void measureSides(double a, double b, double c);
    // Stores the vertices, takes the three sides from them as inputs and solves.
    void setFromVertices(const KwVector &a, const KwVector &b, const KwVector &c);
    // Lays the solved triangle out from vertex A at p, keeping the direction of AC and
    // the side of AC on which B lay.
    void placeFromVertexA(const KwVector &p);
    void updateSpecialPoints();
    // Every per-vertex measure moves one vertex on: A takes B's, B takes C's, C takes A's.
    void relabel();
    // Inputs, results, the recalculation flag and the vertices.
    void assign(const KwGRTriangle &other);
    using GADBase::assign;

    // Nearest edge within the selection tolerance; 1e8 when none.
    double distance(const KwVector &p) const override;
    // On the edge the last distance found.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    bool isEmpty() const override { return false; }
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;
    void intersections(const GADBase &other, GADAttractedPointArray &points,
                       int complexity) const override;
    void extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                               int complexity) const override;
    void perpendicularPoints(const KwVector &p, GADAttractedPointArray &points, int placedType,
                             int complexity) const override;
    void guideCandidates(const KwVector &p, GADCandidateList &candidates, const GADBase *placed,
                         int complexity) const override;
    // Edge 0..2 refreshed from the vertices; the triangle itself for any other n.
    GADBase *component(int n) override;
    GADLine edgeLine(int i) const;
    KwVector pointAtParameter(KwParameter parameter) const override;

private:
    void buildCaseCode();
    // From the result sides; false (and every derived measure 0) when a side is not
    // positive, so coincident vertices never divide by zero.
    bool solveThreeSides();
    void completeAngles();
    void finish();
    void solveTwoAnglesAndArea();
    // The two sides and an angle not between them; returns the report.
    QString solveSideSideAngle(int angleX, int sideX, int sideY, int angleY, int angleZ,
                               bool fromSideA);

    double m_Input[MeasureCount];
    double m_Result[MeasureCount];
    KwVector m_A, m_B, m_C;
    KwVector m_Centroid, m_Circumcentre, m_Incentre, m_Orthocentre;
    mutable int m_NearestEdge = -1;
    bool m_Recalculate = false;
    bool m_Found = false;
    bool m_Ambiguous = false;
    GADLine m_Edges[3];
    int m_Count = 0;
    QString m_CaseCode;
};
