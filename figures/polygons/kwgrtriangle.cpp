/*
 * Solves a triangle from three given measures and serves as the geometry of the placed triangle.
 * Given values sit in m_Input, where zero means not given; solveTriangle() turns their pattern
 * into a code, looks it up in triCaseRows and fills m_Result by the method of that row. The
 * positions of the corners are kept apart from the measures, so each can change without the other,
 * and updateSpecialPoints() derives the centres from the positions. Snapping and hit tests go
 * through edgeLine(), which builds an edge from the current corners; nearestPoint() depends on the
 * edge that distance() found before it.
 */
#include "figures/polygons/kwgrtriangle.h"

#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <algorithm>
#include <cmath>

namespace {

// Angles are held in degrees in the inputs and results; the helpers below convert at the call of
// the standard functions.
const double triDegrees = KwGRTriangle::degreesPerRadian;

double triSin(double a) { return std::sin(a / triDegrees); }
double triCos(double a) { return std::cos(a / triDegrees); }
// Rounding can push a cosine slightly past 1 or -1 in a nearly flat triangle, where the arccosine
// would give NaN.
double triAcos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)) * triDegrees; }

// Angles in degrees that differ by less than this are taken as equal: typed 30 comes back
// from the arcsine as 29.999999999999996.
const double triAngleTolerance = 1e-9;

enum TriPointKind { TriVertexKind = 21, TriMidPointKind = 22, TriCentroidKind = 35, TriCircumcentreKind = 36,
                    TriIncentreKind = 37, TriOrthocentreKind = 38 };

const QString triNotSolvable = QStringLiteral("I am not able to solve that selection of three measurements");
const QString triAmbiguous = QStringLiteral("Ambigous case.  Two triangles fit your data");
const QString triNoTriangle = QStringLiteral("No triangle fits your data");
const QString triNotATriangle = QStringLiteral(
    "Not a triangle.  The three sides you have given cannot be formed into a triangle.");
const QString triTwoAnglesAndSide = QStringLiteral("Unique triangle found (Two angles and a side)");

// The solvable cases: which inputs are given, and how the rest follows.
enum class TriCase { ThreeAngles, ThreeSides, SideAngleSide, TwoAnglesSide, SideSideAngle,
                  TwoAnglesArea, TwoSidesArea, TwoSidesPerimeter };

struct TriCaseRow
{
    // The groups follow the measure indices: angles A, B, C, then sides a, b, c, then altitudes,
    // then area and perimeter. No row has a given altitude, so a selection with one is reported as
    // not solvable.
    const char *code;
    TriCase kind;
    // SideAngleSide: the angle, the side it gives. TwoAnglesSide: the given side.
    // SideSideAngle: X, x, y, Y, Z and whether the rest follows from side a.
    // TwoSidesPerimeter: the side derived.
    int p[6];
};

using TriT = KwGRTriangle;
// In "010-011-000-00" the angle B and the sides b and c are given. Its row therefore names B, b,
// c, then the angles C and A still to be found, and ends in 0 because side a is unknown and the
// others must follow from b. A code may appear once only, as the first match is used.
const TriCaseRow triCaseRows[] = {
    {"111-000-000-00", TriCase::ThreeAngles, {}},
    {"000-111-000-00", TriCase::ThreeSides, {}},
    {"100-011-000-00", TriCase::SideAngleSide, {TriT::AngleA, TriT::SideA}},
    {"010-101-000-00", TriCase::SideAngleSide, {TriT::AngleB, TriT::SideB}},
    {"001-110-000-00", TriCase::SideAngleSide, {TriT::AngleC, TriT::SideC}},
    {"011-100-000-00", TriCase::TwoAnglesSide, {TriT::SideA}},
    {"101-100-000-00", TriCase::TwoAnglesSide, {TriT::SideA}},
    {"110-100-000-00", TriCase::TwoAnglesSide, {TriT::SideA}},
    {"011-010-000-00", TriCase::TwoAnglesSide, {TriT::SideB}},
    {"101-010-000-00", TriCase::TwoAnglesSide, {TriT::SideB}},
    {"110-010-000-00", TriCase::TwoAnglesSide, {TriT::SideB}},
    {"011-001-000-00", TriCase::TwoAnglesSide, {TriT::SideC}},
    {"101-001-000-00", TriCase::TwoAnglesSide, {TriT::SideC}},
    {"110-001-000-00", TriCase::TwoAnglesSide, {TriT::SideC}},
    {"100-110-000-00", TriCase::SideSideAngle, {TriT::AngleA, TriT::SideA, TriT::SideB, TriT::AngleB, TriT::AngleC, 1}},
    {"010-110-000-00", TriCase::SideSideAngle, {TriT::AngleB, TriT::SideB, TriT::SideA, TriT::AngleA, TriT::AngleC, 1}},
    {"100-101-000-00", TriCase::SideSideAngle, {TriT::AngleA, TriT::SideA, TriT::SideC, TriT::AngleC, TriT::AngleB, 1}},
    {"001-101-000-00", TriCase::SideSideAngle, {TriT::AngleC, TriT::SideC, TriT::SideA, TriT::AngleA, TriT::AngleB, 1}},
    {"010-011-000-00", TriCase::SideSideAngle, {TriT::AngleB, TriT::SideB, TriT::SideC, TriT::AngleC, TriT::AngleA, 0}},
    {"001-011-000-00", TriCase::SideSideAngle, {TriT::AngleC, TriT::SideC, TriT::SideB, TriT::AngleB, TriT::AngleA, 0}},
    {"110-000-000-10", TriCase::TwoAnglesArea, {}},
    {"101-000-000-10", TriCase::TwoAnglesArea, {}},
    {"011-000-000-10", TriCase::TwoAnglesArea, {}},
    {"000-110-000-10", TriCase::TwoSidesArea, {}},
    {"000-101-000-10", TriCase::TwoSidesArea, {}},
    {"000-011-000-10", TriCase::TwoSidesArea, {}},
    {"000-110-000-01", TriCase::TwoSidesPerimeter, {TriT::SideC}},
    {"000-101-000-01", TriCase::TwoSidesPerimeter, {TriT::SideB}},
    {"000-011-000-01", TriCase::TwoSidesPerimeter, {TriT::SideA}},
};

KwVector triScaledTo(KwVector v, double length)
{
    // A zero vector has no direction to stretch, so it stays zero.
    if (v.length() == 0.0)
        return KwVector();
    v.setLength(length);
    return v;
}

KwVector triCrossing(const KwVector &p, const KwVector &dp, const KwVector &q, const KwVector &dq)
{
    return GADLine(p, p + dp).intersectionWith(GADLine(q, q + dq));
}

} // namespace

KwGRTriangle::KwGRTriangle() : GADBase(NoType)
{
    std::fill(std::begin(m_Input), std::end(m_Input), 0.0);
    std::fill(std::begin(m_Result), std::end(m_Result), 0.0);
    for (int i = 0; i < 3; ++i)
        m_Edges[i].setNumber(i);
}

// Starts from the default constructor so that the members assign() leaves alone, such as the edge
// numbers, are set up.
KwGRTriangle::KwGRTriangle(const KwGRTriangle &other) : KwGRTriangle()
{
    assign(other);
}

KwGRTriangle &KwGRTriangle::operator=(const KwGRTriangle &other)
{
    assign(other);
    return *this;
}

void KwGRTriangle::clearInputs()
{
    std::fill(std::begin(m_Input), std::end(m_Input), 0.0);
}

// Moves the corners only: the measures stay as they are, and the centres are out of date until
// updateSpecialPoints() runs.
void KwGRTriangle::setVertexPoints(const KwVector &a, const KwVector &b, const KwVector &c)
{
    m_A = a;
    m_B = b;
    m_C = c;
}

// Writes one digit for each measure and counts the given ones. Angle A with sides b and c gives
// "100-011-000-00" and a count of 3. Zero and negative inputs count as not given.
void KwGRTriangle::buildCaseCode()
{
    m_Count = 0;
    m_CaseCode.clear();
    for (int i = 0; i < MeasureCount; ++i) {
        if (m_Input[i] > 0.0) {
            m_CaseCode += QLatin1Char('1');
            ++m_Count;
            // The solvers read given values from m_Result, so they are copied there first. Results
            // that were not given keep their earlier contents until a solver overwrites them.
            m_Result[i] = m_Input[i];
        } else {
            m_CaseCode += QLatin1Char('0');
        }
        if (i == 2 || i == 5 || i == 8)
            m_CaseCode += QLatin1Char('-');
    }
}

// Works from the sides in m_Result, which the caller has to fill first, and finds the angles by
// the law of cosines. Sides 3, 4, 5 give C = 90 degrees, area 6 and altitudes 4, 3 and 2.4. The
// triangle inequality is not tested here; callers do that themselves.
bool KwGRTriangle::solveThreeSides()
{
    const double a = m_Result[SideA], b = m_Result[SideB], c = m_Result[SideC];
    m_Result[Perimeter] = a + b + c;
    // Written as a negation so that a NaN side fails too. It also prevents dividing by a zero
    // side; the perimeter, already set, survives.
    if (!(a > 0.0 && b > 0.0 && c > 0.0)) {
        for (int i : {AngleA, AngleB, AngleC, AltitudeA, AltitudeB, AltitudeC, Area})
            m_Result[i] = 0.0;
        return false;
    }
    m_Result[AngleA] = triAcos((b * b + c * c - a * a) / (2 * b * c));
    m_Result[AngleB] = triAcos((a * a + c * c - b * b) / (2 * a * c));
    m_Result[AngleC] = triAcos((a * a + b * b - c * c) / (2 * a * b));
    m_Result[Area] = 0.5 * a * b * triSin(m_Result[AngleC]);
    m_Result[AltitudeB] = a * triSin(m_Result[AngleC]);
    m_Result[AltitudeA] = b * triSin(m_Result[AngleC]);
    m_Result[AltitudeC] = b * triSin(m_Result[AngleA]);
    return true;
}

// Looks at the inputs, not the results, to see which two angles are given, because a result may be
// left from an earlier solution. The third can come out as zero or less, as with 100 and 90 giving
// -10, so callers test the angles before they go on.
void KwGRTriangle::completeAngles()
{
    double *r = m_Result;
    if (m_Input[AngleA] > 0 && m_Input[AngleB] > 0)
        r[AngleC] = 180 - r[AngleA] - r[AngleB];
    else if (m_Input[AngleA] > 0 && m_Input[AngleC] > 0)
        r[AngleB] = 180 - r[AngleA] - r[AngleC];
    else if (m_Input[AngleC] > 0 && m_Input[AngleB] > 0)
        r[AngleA] = 180 - r[AngleB] - r[AngleC];
}

// Needs the three sides and the angles A and C in m_Result. It is the common end of the cases
// solved by the law of sines, and marks the triangle as found.
void KwGRTriangle::finish()
{
    double *r = m_Result;
    r[Area] = 0.5 * r[SideA] * r[SideB] * triSin(r[AngleC]);
    r[AltitudeA] = r[SideB] * triSin(r[AngleC]);
    r[AltitudeB] = r[SideA] * triSin(r[AngleC]);
    r[AltitudeC] = r[SideB] * triSin(r[AngleA]);
    r[Perimeter] = r[SideA] + r[SideB] + r[SideC];
    m_Found = true;
}

void KwGRTriangle::solveTwoAnglesAndArea()
{
    completeAngles();
    double *r = m_Result;
    r[Area] = m_Input[Area];
    // From area = a * b * sin C / 2 and the law of sines, a * a = 2 * area * sin A / (sin B * sin
    // C). Angles 45, 45, 90 with area 8 give a = b = 4 and c of about 5.66. The angles have to be
    // positive, or the sines would spoil the division or the root.
    const double k = 2 * r[Area];
    const double sa = triSin(r[AngleA]), sb = triSin(r[AngleB]), sc = triSin(r[AngleC]);
    r[SideA] = std::sqrt(k * sa / (sb * sc));
    r[SideB] = std::sqrt(k * sb / (sc * sa));
    r[SideC] = std::sqrt(k * sc / (sb * sa));
    r[AltitudeA] = r[SideB] * sc;
    r[AltitudeB] = r[SideA] * sc;
    r[AltitudeC] = r[SideB] * sa;
    r[Perimeter] = r[SideA] + r[SideB] + r[SideC];
}

QString KwGRTriangle::solveSideSideAngle(int angleX, int sideX, int sideY, int angleY, int angleZ,
                                         bool fromSideA)
{
    double *r = m_Result;
    // The law of sines: sin Y = sin X * y / x. With X = 30, x = 5 and y = 8 the ratio is 0.8.
    const double ratio = triSin(r[angleX]) * r[sideY] / r[sideX];
    // The arcsine has no value: the side opposite the angle cannot reach the third side.
    if (!(ratio <= 1.0))
        return triNoTriangle;
    // For X under 180 degrees this is the acute solution; 180 - u has the same sine and is the
    // second one. X = 30, x = 8, y = 5 gives u of about 18.2 and one triangle, while x = 5, y = 8
    // gives u of about 53.1 and two.
    const double u = std::asin(ratio) * triDegrees;
    // Even the acute angle u leaves no room beside X: an obtuse or right X needs the
    // longer side opposite it (100 degrees with 8 opposite and 8.1 beside is no triangle).
    if (!(r[angleX] + u < 180 - triAngleTolerance))
        return triNoTriangle;
    // With X = u (the side opposite X as long as the other) the second triangle 180 - u
    // would have no third angle: one isosceles triangle fits.
    if (!(std::fabs(u - 90) <= 1e-8 || r[angleX] > u - triAngleTolerance)) {
        // Leaves before the missing angles and side are written, so m_Found stays false.
        m_Ambiguous = true;
        return triAmbiguous;
    }
    r[angleY] = u;
    r[angleZ] = 180 - r[angleX] - u;
    if (fromSideA) {
        // The sides must follow from one that was given: side a here, side b in the other branch.
        // The given side that is computed again gets its own value back, apart from rounding.
        r[SideB] = r[SideA] * triSin(r[AngleB]) / triSin(r[AngleA]);
        r[SideC] = r[SideA] * triSin(r[AngleC]) / triSin(r[AngleA]);
    } else {
        r[SideA] = r[SideB] * triSin(r[AngleA]) / triSin(r[AngleB]);
        r[SideC] = r[SideB] * triSin(r[AngleC]) / triSin(r[AngleB]);
    }
    finish();
    return QStringLiteral("Unique triangle found (Unambiguous two sides and an angle)");
}

// Returns the text to show, while m_Found and m_Ambiguous carry the outcome for code. Exactly
// three positive inputs are accepted. A case that breaks off early keeps the first report and
// leaves m_Found false, though some results may already have been overwritten.
QString KwGRTriangle::solveTriangle()
{
    QString report = triNotSolvable;
    m_Found = false;
    m_Ambiguous = false;
    buildCaseCode();
    if (m_Count < 3)
        return QStringLiteral("Not enough information to define a triangle.  You require 3 "
                              "pieces of information to define a triangle");
    if (m_Count > 3)
        return QStringLiteral("Too much information.  Only three pieces needed.");

    const TriCaseRow *row = nullptr;
    for (const TriCaseRow &candidate : triCaseRows) {
        if (m_CaseCode == QLatin1String(candidate.code)) {
            row = &candidate;
            break;
        }
    }
    if (!row)
        return report;

    double *r = m_Result;
    const int *p = row->p;
    switch (row->kind) {
    case TriCase::ThreeAngles:
        report = QStringLiteral("Three angles do not define a triangle.");
        // Typed angles are rounded, so a sum within 0.0001 of 180 passes. Either way no triangle
        // is found, since the size stays open.
        if (std::fabs(r[AngleA] + r[AngleB] + r[AngleC] - 180) > 1e-4)
            report += QStringLiteral(" The angles also do not add to 180 degrees.");
        break;
    case TriCase::ThreeSides: {
        // Only the longest side needs testing against the sum of the other two. The comparison is
        // strict, so 1, 2, 3, which lies flat, is not a triangle.
        const double a = r[SideA], b = r[SideB], c = r[SideC];
        bool valid;
        if (a >= b && a >= c)
            valid = a < b + c;
        else if (b >= c)
            valid = b < a + c;
        else
            valid = c < a + b;
        // Runs for sides that fail the test as well, so the results are filled, but m_Found needs
        // both conditions.
        const bool solved = solveThreeSides();
        m_Found = valid && solved;
        report = valid ? QStringLiteral("Unique triangle found (Three sides)") : triNotATriangle;
        break;
    }
    case TriCase::SideAngleSide: {
        // The two sides either side of the angle.
        const int side = p[1];
        // Picks the two sides other than the derived one: b and c for a, a and c for b, a and b
        // for c.
        const int s1 = side == SideA ? SideB : SideA;
        const int s2 = side == SideC ? SideB : SideC;
        // An angle of 180 degrees or more has no triangle round it; the law of cosines
        // would quietly turn 200 degrees into 160.
        if (!(r[p[0]] < 180)) {
            report = triNoTriangle;
            break;
        }
        // The law of cosines: sides 5 and 8 around 60 degrees give the root of 25 + 64 - 40 = 49,
        // so 7. solveThreeSides() then derives the angles from the three sides.
        r[side] = std::sqrt(r[s1] * r[s1] + r[s2] * r[s2] - 2 * r[s1] * r[s2] * triCos(r[p[0]]));
        m_Found = solveThreeSides();
        report = QStringLiteral("Unique triangle found (Two sides and included angle)");
        break;
    }
    case TriCase::TwoAnglesSide: {
        completeAngles();
        // Two given angles that add up to 180 or more leave nothing for the third, and the report
        // stays at not solvable.
        if (!(r[AngleA] > 0 && r[AngleB] > 0 && r[AngleC] > 0))
            break;
        const int given = p[0];
        // k is the ratio of a side to the sine of its opposite angle, the same for the three
        // pairs. Angles 30 and 60 with a = 5 give k = 10, so b is about 8.66 and c = 10. The index
        // arithmetic relies on angles and sides both being numbered in the order A, B, C.
        const double k = r[given] / triSin(r[AngleA + (given - SideA)]);
        for (int side = SideA; side <= SideC; ++side) {
            if (side != given)
                r[side] = k * triSin(r[AngleA + (side - SideA)]);
        }
        finish();
        report = triTwoAnglesAndSide;
        break;
    }
    case TriCase::SideSideAngle:
        report = solveSideSideAngle(p[0], p[1], p[2], p[3], p[4], p[5] != 0);
        break;
    case TriCase::TwoAnglesArea:
        completeAngles();
        // The formulas that follow divide by the sines of the angles, so this test has to come
        // before them.
        if (!(r[AngleA] > 0 && r[AngleB] > 0 && r[AngleC] > 0))
            break;
        solveTwoAnglesAndArea();
        m_Found = true;
        report = QStringLiteral("Unique triangle found (Two angles and the area)");
        break;
    case TriCase::TwoSidesArea:
        // The area fixes only the sine of the angle between the sides, and 30 and 150 degrees
        // share one. The case is reported as ambiguous and no further measure is worked out.
        m_Ambiguous = true;
        report = triAmbiguous;
        break;
    case TriCase::TwoSidesPerimeter: {
        const int derived = p[0];
        const int s1 = derived == SideA ? SideB : SideA;
        const int s2 = derived == SideC ? SideB : SideC;
        // A perimeter of 12 with sides 3 and 4 leaves 5. If nothing or less is left,
        // solveThreeSides() returns false.
        r[derived] = r[Perimeter] - r[s1] - r[s2];
        const double a = r[SideA], b = r[SideB], c = r[SideC];
        const bool valid = a < b + c && b < a + c && c < a + b;
        // solveThreeSides() stands first so that it runs, and replaces the old results, even when
        // the sides are not valid.
        m_Found = solveThreeSides() && valid;
        report = m_Found ? QStringLiteral("Unique triangle found (Two sides and the perimeter)")
                         : triNotATriangle;
        break;
    }
    }
    return report;
}

// Clears inputs and results first, because an angle still given would make the count four and the
// solver would refuse.
void KwGRTriangle::measureSides(double a, double b, double c)
{
    clearInputs();
    std::fill(std::begin(m_Result), std::end(m_Result), 0.0);
    m_Input[SideA] = a;
    m_Input[SideB] = b;
    m_Input[SideC] = c;
    solveTriangle();
    // A side of 0 counts as not given, which would leave the measures of the shape before.
    if (m_Count < 3) {
        // When two corners coincide, the sides may be 5, 5 and 0: the lengths and the perimeter of
        // 10 are kept, and angles, altitudes and area become 0.
        m_Result[SideA] = a;
        m_Result[SideB] = b;
        m_Result[SideC] = c;
        solveThreeSides();
    }
}

// Sets the three side inputs and leaves the others alone, so those have to be zero for the count
// to come to three.
void KwGRTriangle::setFromVertices(const KwVector &a, const KwVector &b, const KwVector &c)
{
    setVertexPoints(a, b, c);
    m_Input[SideC] = (b - a).length();
    m_Input[SideB] = (c - a).length();
    m_Input[SideA] = (c - b).length();
    m_Recalculate = false;
    solveTriangle();
    updateSpecialPoints();
}

// Lays the solved triangle out from A at p: C keeps its direction from A, or lies along the x axis
// if the two coincided, at the distance of side b. B is found by turning that direction through
// the angle A. The centres are not renewed here, so updateSpecialPoints() has to follow.
void KwGRTriangle::placeFromVertexA(const KwVector &p)
{
    KwVector d = m_C - m_A;
    if (d.length() == 0.0)
        d = KwVector(1, 0);
    // Taken before m_A is overwritten, since the old direction from A to B decides between the two
    // places for B.
    const KwVector e = m_B - m_A;
    m_A = p;
    m_C = m_A + d * (m_Result[SideB] / d.length());
    const KwVector v = d * (m_Result[SideC] / d.length());
    const double ca = triCos(m_Result[AngleA]), sa = triSin(m_Result[AngleA]);
    const KwVector first(v.x * ca - v.y * sa, v.y * ca + v.x * sa);
    const KwVector second(v.x * ca + v.y * sa, v.y * ca - v.x * sa);
    // The angle fits on either side of AC. The larger cosine means the smaller angle to the old
    // AB, so the triangle is not flipped over; on a tie the second place is used.
    const double cosFirst = first.cosAngleTo(e.x, e.y);
    const double cosSecond = second.cosAngleTo(e.x, e.y);
    m_B = m_A + (cosSecond < cosFirst ? first : second);
}

void KwGRTriangle::updateSpecialPoints()
{
    const KwVector ab = m_B - m_A, ac = m_C - m_A, bc = m_C - m_B;
    m_Centroid = (m_A + m_B + m_C) * (1.0 / 3.0);
    // The perpendicular bisectors of AB and AC meet at the same distance from the three corners.
    m_Circumcentre = triCrossing(m_A + ab * 0.5, KwVector(-ab.y, ab.x), m_A + ac * 0.5,
                              KwVector(-ac.y, ac.x));
    // Two vectors of equal length add up to a vector along the bisector of their angle, which is
    // why the edges are brought to one length; the value 10 itself cancels out.
    const KwVector ab10 = triScaledTo(ab, 10), ac10 = triScaledTo(ac, 10), bc10 = triScaledTo(bc, 10);
    m_Incentre = triCrossing(m_A, ab10 + ac10, m_B, bc10 - ab10);
    // Crosses the altitude through C, perpendicular to AB, with the one through B, perpendicular
    // to AC.
    m_Orthocentre = triCrossing(m_C, KwVector(-ab.y, ab.x), m_B, KwVector(-ac.y, ac.x));
}

// Passes the names on by one place: A takes the values of B, B those of C, and C the old ones of
// A, so sides 3, 4, 5 become 4, 5, 3. Inputs and results move together; area and perimeter do not
// depend on the names, and the corners stay where they are.
void KwGRTriangle::relabel()
{
    for (double *values : {m_Input, m_Result}) {
        for (int first : {AngleA, SideA, AltitudeA}) {
            const double a = values[first];
            values[first] = values[first + 1];
            values[first + 1] = values[first + 2];
            values[first + 2] = a;
        }
    }
}

// Takes over inputs, results, the recalculation flag and the corners. The centres are not among
// them; they come from updateSpecialPoints().
void KwGRTriangle::assign(const KwGRTriangle &other)
{
    std::copy(std::begin(other.m_Input), std::end(other.m_Input), std::begin(m_Input));
    std::copy(std::begin(other.m_Result), std::end(other.m_Result), std::begin(m_Result));
    m_Recalculate = other.m_Recalculate;
    setVertexPoints(other.m_A, other.m_B, other.m_C);
}

GADLine KwGRTriangle::edgeLine(int i) const
{
    // A stands at both ends of the list so that edge 2 closes the triangle from C; i has to be 0,
    // 1 or 2.
    const KwVector *ends[4] = {&m_A, &m_B, &m_C, &m_A};
    GADLine line(*ends[i], *ends[i + 1]);
    line.update();
    line.setNumber(i);
    return line;
}

// Also records the nearest edge for nearestPoint(). Edges outside the selection tolerance are
// skipped, and with none near it returns 1e8 and leaves the edge at -1. On a tie the lower number
// stays.
double KwGRTriangle::distance(const KwVector &p) const
{
    m_NearestEdge = -1;
    double best = 1e8;
    for (int i = 0; i < 3; ++i) {
        const GADLine edge = edgeLine(i);
        if (!edge.isNear(p, GADSettings::selectTolerance()))
            continue;
        const double d = edge.distance(p);
        if (d < best) {
            best = d;
            m_NearestEdge = i;
        }
    }
    return best;
}

// Uses the edge left by the last distance() call, so that has to be made for the same point first;
// if it found none, there is no point to give.
KwVector KwGRTriangle::nearestPoint(const KwVector &p, KwParameter &parameter, int) const
{
    if (m_NearestEdge < 0 || m_NearestEdge > 2)
        return noPoint();
    const int edge = m_NearestEdge;
    const KwVector foot = edgeLine(edge).nearestPoint(p, parameter, 1);
    // Stores the edge number in the parameter, from which pointAtParameter() later finds the same
    // edge.
    parameter.setRef(edge);
    return foot;
}

// The caller receives a new object and owns it.
GADBase *KwGRTriangle::clone() const
{
    auto *copy = new KwGRTriangle;
    copy->assign(*this);
    return copy;
}

void KwGRTriangle::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    auto offer = [&](int kind, const KwVector &p, const KwVector &reference) {
        // Skips kinds not offered at this complexity, and centres that do not exist.
        if (!kinds.isOffered(kind, complexity) || isNoPoint(p))
            return;
        GADAttractedPoint record(p);
        record.setKind(kind);
        record.copyKindEntry(kind);
        record.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
        record.setReferencePoint(reference);
        points.append(record);
    };
    const KwVector *vertices[3] = {&m_A, &m_B, &m_C};
    for (int i = 0; i < 3; ++i) {
        const KwVector &v = *vertices[i];
        const KwVector &next = *vertices[(i + 1) % 3];
        // The reference point of a corner is directed away from the centroid; 353.5 is about the
        // length of (250, -250), the one used for the other points.
        offer(TriVertexKind, v, triScaledTo(v - m_Centroid, 353.5));
        offer(TriMidPointKind, v + (next - v) * 0.5, KwVector(250, -250));
    }
    offer(TriCentroidKind, m_Centroid, KwVector(250, -250));
    offer(TriCircumcentreKind, m_Circumcentre, KwVector(250, -250));
    offer(TriIncentreKind, m_Incentre, KwVector(250, -250));
    offer(TriOrthocentreKind, m_Orthocentre, KwVector(250, -250));
}

// This and the three methods below ask the edges one after another and append to one list, with
// edges built fresh from the current corners.
void KwGRTriangle::intersections(const GADBase &other, GADAttractedPointArray &points,
                                 int complexity) const
{
    for (int i = 0; i < 3; ++i)
        edgeLine(i).intersections(other, points, complexity);
}

void KwGRTriangle::extendedIntersections(const GADBase &other, GADAttractedPointArray &points,
                                         int complexity) const
{
    for (int i = 0; i < 3; ++i)
        edgeLine(i).extendedIntersections(other, points, complexity);
}

void KwGRTriangle::perpendicularPoints(const KwVector &p, GADAttractedPointArray &points,
                                       int placedType, int complexity) const
{
    for (int i = 0; i < 3; ++i)
        edgeLine(i).perpendicularPoints(p, points, placedType, complexity);
}

void KwGRTriangle::guideCandidates(const KwVector &p, GADCandidateList &candidates,
                                   const GADBase *placed, int complexity) const
{
    for (int i = 0; i < 3; ++i)
        edgeLine(i).guideCandidates(p, candidates, placed, complexity);
}

GADBase *KwGRTriangle::component(int n)
{
    if (n < 0 || n > 2)
        return this;
    // The edge is refreshed on each call and the pointer leads into this triangle, so it is not
    // the caller's to delete and its contents change with the next call for the same n.
    m_Edges[n] = edgeLine(n);
    return &m_Edges[n];
}

KwVector KwGRTriangle::pointAtParameter(KwParameter parameter) const
{
    // The reference has to be an edge number, as nearestPoint() sets it.
    if (parameter.ref() < 0 || parameter.ref() > 2)
        return noPoint();
    return edgeLine(parameter.ref()).pointAtParameter(parameter);
}
