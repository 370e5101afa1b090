/*
 * Builds a hyperbola and its conjugate from a rectangle whose diagonals give the asymptotes, with
 * a fifth point on the CP0-CP2 diagonal setting how far they reach. Creation and dragging keep the
 * four corners and that extent point consistent in page coordinates. The inherited
 * UpdateGeometryInfo() then calls solve(), which derives foci, vertices, directrices and radii,
 * and traceBranches(), which samples the branches the style shows. Arrays of four share one order:
 * entries 0 and 1 belong to the main pair, 2 and 3 to the conjugate. Drawing and variable texts
 * read the solved values and give nothing of the figure while m_Valid is false.
 */
#include "figures/conics/kwfighyperbola.h"

#include "figures/conics/kwconicshared.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadrectangle.h"
#include "figures/kwfigureslog.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QPainter>

#include <cmath>

using KwConic::scaledTo;

namespace {

// The order is significant: variableValue() turns a position into a kind of value, with 0-3 foci,
// 4-7 vertices, 8-11 directrices and 12-13 eccentricities. A name added or moved here needs the
// same change there.
const char *const hyperbolaVariables[] = {
    "$focus1",     "$focus2",     "$focus3",     "$focus4",      "$vertex1",
    "$vertex2",    "$vertex3",    "$vertex4",    "$directrix1",  "$directrix2",
    "$directrix3", "$directrix4", "$eccentricity1", "$eccentricity2"};

} // namespace

// The base constructor has already set the figure up as a three-point parabola; setUp() replaces
// that count and type.
KwFigHyperbola::KwFigHyperbola()
{
    setName(QStringLiteral("Hyperbola"));
    setVariables(QStringLiteral("$focus1,$focus2,$focus3,$focus4,$vertex1,$vertex2,$vertex3,"
                                "$vertex4,$directrix1,$directrix2,$directrix3,$directrix4,"
                                "$eccentricity1,$eccentricity2"));
    setUp(5, 77);
    m_StoredLength = initialExtent;
    setClassName(QStringLiteral("KwFigHyperbola"));
}

// Calls KwFigure directly, bypassing the parabola's version, which would place CP1 and CP2 as axis
// point and focus. The first point stacks all five on one spot; the opposite corner then spreads
// them into a rectangle parallel to the page axes.
void KwFigHyperbola::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    if (controlPoints().size() < 5)
        controlPointsRef().resize(5);
    if (currentControlPoint() == 0) {
        for (int i = 0; i < 5; ++i)
            setPagePoint(i, p);
    } else if (currentControlPoint() == 2) {
        const KwVector p0 = pagePoint(0);
        KwVector p2 = p;
        if (isShiftPressed()) {
            const double dx = p.x - p0.x;
            const double dy = p.y - p0.y;
            // Shift makes a square from the shorter side while keeping the direction of the drag:
            // an offset of (80,-50) becomes (50,-50).
            const double m = std::min(std::fabs(dx), std::fabs(dy));
            p2 = p0 + KwVector(std::copysign(m, dx), std::copysign(m, dy));
        }
        setPagePoint(2, p2);
        setPagePoint(1, KwVector(p2.x, p0.y));
        setPagePoint(3, KwVector(p0.x, p2.y));
        m_StoredLength = initialExtent;
        // The extent point starts beyond CP2, so that asymptotes and branches reach past
        // the corners whatever the size of the rectangle.
        setPagePoint(4, p2 + scaledTo(p2 - p0, m_StoredLength));
        if (constrainControlPoints(2) && controlPoints().size() > 2)
            freeLink(controlPointsRef().point(2));
    } else if (currentControlPoint() == 4) {
        if (constrainControlPoints(4) && controlPoints().size() > 4)
            freeLink(controlPointsRef().point(4));
    }
    UpdateGeometryInfo();
}

// The index jumps from 0 to 2 because corners 1 and 3 follow from the diagonal. The second click
// moves it on to the extent point and returns true.
bool KwFigHyperbola::creationClick()
{
    if (currentControlPoint() == 0) {
        setCurrentControlPoint(2);
        return false;
    }
    if (currentControlPoint() == 2)
        setCurrentControlPoint(4);
    return true;
}

// Projects the extent point onto the diagonal and, unless it is the point being moved, restores
// its stored distance from CP2. With CP0 (0,0), CP2 (60,80) and CP4 (80,90), the foot is (72,96),
// 20 beyond CP2; a stored length of 50 then gives (90,120).
bool KwFigHyperbola::constrainControlPoints(int index)
{
    if (controlPoints().size() < 5)
        return true;
    const KwVector p0 = pagePoint(0);
    const KwVector p2 = pagePoint(2);
    setPagePoint(4, KwConic::footOnLine(pagePoint(4), p0, p2 - p0));
    if (index != 4)
        setPagePoint(4, p2 + scaledTo(pagePoint(4) - p2, m_StoredLength));
    return true;
}

void KwFigHyperbola::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                              bool fromUpdate)
{
    if (index < 0 || index > 4 || controlPoints().size() < 5)
        return;
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // Recorded before the corners change, so that the asymptotes keep their reach past the
    // rectangle when it is resized.
    m_StoredLength = (pagePoint(4) - pagePoint(2)).length();
    const KwVector t =
        fromUpdate ? controlPointsRef().groupRectangle().mapPoint(target) : point.snapPosition();
    // Each corner is measured against the one diagonally across and the extent point against CP2.
    // A distance of one page unit or less rejects the move before any point has changed.
    static const int opposite[5] = {2, 3, 0, 1, 2};
    const double tested = (t - pagePoint(opposite[index])).length();
    if (tested <= 1.0)
        return;
    qCDebug(kwFiguresLog) << "ModifyCP" << index << tested;
    if (index == 4) {
        setPagePoint(4, t);
    } else {
        // The frame is built from the old corners, and all four are written back because dragging
        // one corner of a rectangle shifts its neighbours too.
        GADRectangle frame(pagePoint(0), pagePoint(1), pagePoint(2), pagePoint(3));
        if (isShiftPressed())
            frame.dragCornerProportional(index, t);
        else
            frame.dragCorner(index, t);
        for (int i = 0; i < 4; ++i)
            setPagePoint(i, frame.corner(i));
    }
    if (constrainControlPoints(index) && !fromUpdate && index < controlPoints().size())
        freeLink(controlPointsRef().point(index));
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

// Both flags are lowered first, so a failed solve stops drawing, tracing and handles at once.
// Sides of 80 and 60 serve as the example below: a = 40, b = 30, with CP0 at (0,0), CP2 at (80,60)
// and the centre at (40,30).
void KwFigHyperbola::solve()
{
    setChanged(false);
    m_Valid = false;
    m_HyperbolaReady = false;
    if (controlPoints().size() < 5)
        return;
    const KwVector p0 = drawingPoint(0);
    const KwVector p1 = drawingPoint(1);
    const KwVector p2 = drawingPoint(2);
    const KwVector p3 = drawingPoint(3);
    const KwVector side1 = p1 - p0;
    const KwVector side2 = p3 - p0;
    m_A = side1.length() / 2.0;
    m_B = side2.length() / 2.0;
    // A side of zero length would give infinite eccentricities and directrix offsets.
    if (!(m_A > 1e-8) || !(m_B > 1e-8) || !std::isfinite(m_A) || !std::isfinite(m_B)
        || !std::isfinite((drawingPoint(4) - p0).length()))
        return;
    m_HyperbolaReady = true;
    m_Valid = true;
    const KwVector u1 = side1 * (1.0 / side1.length());
    const KwVector u2 = side2 * (1.0 / side2.length());

    m_Centre = p0 + (p2 - p0) * 0.5;
    m_ExtentVector = drawingPoint(4) - p2;
    const double l = m_ExtentVector.length();
    // The second asymptote gets the same overhang along the other diagonal, so the four ends form
    // a larger rectangle about the same centre. With CP4 50 beyond CP2, its corners are (-40,-30),
    // (120,-30), (120,90) and (-40,90).
    m_CrossExtentVector = scaledTo(p3 - p1, l);
    m_A1 = p0 - m_ExtentVector;
    m_A2 = p2 + m_ExtentVector;
    m_B1 = p1 - m_CrossExtentVector;
    m_B2 = p3 + m_CrossExtentVector;
    // The axes join the midpoints of opposite sides of that larger rectangle: axis 1 runs from
    // (-40,30) to (120,30), axis 2 from (40,-30) to (40,90).
    m_Axis1[0] = (m_A1 + m_B2) * 0.5;
    m_Axis1[1] = (m_B1 + m_A2) * 0.5;
    const KwVector p = (m_A1 + m_B1) * 0.5;
    const KwVector q = (m_A2 + m_B2) * 0.5;
    m_Axis2[0] = p;
    m_Axis2[1] = q;
    m_Vertices[0] = p1 + side2 * 0.5;
    m_Vertices[1] = p0 + side2 * 0.5;
    m_Vertices[2] = p0 + side1 * 0.5;
    m_Vertices[3] = p3 + side1 * 0.5;
    // In the example c = 50, so the eccentricities are 50 / 40 = 1.25 and 50 / 30, about 1.667.
    m_C = std::sqrt(m_A * m_A + m_B * m_B);
    m_E1 = m_C / m_A;
    m_E2 = m_C / m_B;
    // A directrix lies a * a / c from the centre: 1600 / 50 = 32 for the main pair and 900 / 50 =
    // 18 for the conjugate.
    const KwVector off1 = u1 * (m_A * m_A / m_C);
    const KwVector off2 = u2 * (m_B * m_B / m_C);
    m_Offsets[0] = off1;
    m_Offsets[1] = off2;
    m_Offsets[2] = u1 * m_C;
    m_Offsets[3] = u2 * m_C;
    m_Differences[0] = m_Vertices[0] - m_Centre;
    m_Differences[1] = m_Vertices[2] - m_Centre;
    m_Foci[0] = m_Centre + u1 * m_C;
    m_Foci[1] = m_Centre - u1 * m_C;
    m_Foci[2] = m_Centre + u2 * m_C;
    m_Foci[3] = m_Centre - u2 * m_C;
    m_Differences[2] = m_Foci[0] - m_Vertices[0];
    // Focus 3 is paired with vertex 4 because u2 points from CP0 towards CP3, and that is the side
    // on which vertex 4 lies.
    m_Differences[3] = m_Foci[2] - m_Vertices[3];
    m_DirectrixFeet[0] = m_Centre + off1;
    m_DirectrixFeet[1] = m_Centre - off1;
    m_DirectrixFeet[2] = m_Centre + off2;
    m_DirectrixFeet[3] = m_Centre - off2;
    m_Differences[4] = m_Foci[0] - m_DirectrixFeet[0];
    m_Differences[5] = m_Foci[2] - m_DirectrixFeet[2];
    // Each directrix is an axis shifted sideways, so its midpoint falls on the other axis straight
    // across from its focus. sampleBranch() depends on that, as it takes the direction to the
    // focus as the perpendicular.
    m_Directrices[0][0] = p + off1;
    m_Directrices[0][1] = q + off1;
    m_Directrices[1][0] = p - off1;
    m_Directrices[1][1] = q - off1;
    m_Directrices[2][0] = m_Axis1[0] + off2;
    m_Directrices[2][1] = m_Axis1[1] + off2;
    m_Directrices[3][0] = m_Axis1[0] - off2;
    m_Directrices[3][1] = m_Axis1[1] - off2;

    // A branch point at distance X from the centre along its axis lies e X - a from its
    // focus; the branches reach as far along the axes as the asymptotes do.
    m_MainStart = m_C - m_A;
    // In the example the axis reaches 80 from the centre, so the radii run from 50 - 40 = 10 to
    // 1.25 * 80 - 40 = 60. With CP4 on CP2 the reach is just a, and the two radii coincide.
    m_MainEnd = m_E1 * (m_Axis1[1] - m_Centre).length() - m_A;
    m_ConjugateStart = m_C - m_B;
    m_ConjugateEnd = m_E2 * (m_Axis2[1] - m_Centre).length() - m_B;

    // Where the shared parts of the base look: directrix 1 and axis 1.
    m_Eccentricity = m_E1;
    m_Focus = m_Foci[0];
    m_Vertex = m_Vertices[0];
    m_DirectrixFoot = m_DirectrixFeet[0];
    // The inherited drawHandles() draws its working lines from these ends.
    m_DirectrixEnds[0] = m_Directrices[0][0];
    m_DirectrixEnds[1] = m_Directrices[0][1];
    m_SymmetryEnds[0] = m_Axis1[0];
    m_SymmetryEnds[1] = m_Axis1[1];
    m_StartRadius = m_MainStart;
    m_EndRadius = m_MainEnd;
}

QString KwFigHyperbola::variableName(int index) const
{
    if (index < 0 || index >= int(sizeof hyperbolaVariables / sizeof hyperbolaVariables[0]))
        return QString();
    return QString::fromLatin1(hyperbolaVariables[index]);
}

// Unlike the parabola, a known name gives an empty text while the solve has failed; otherText() is
// asked only about names outside the table.
QString KwFigHyperbola::variableValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    for (int i = 0; i < 14; ++i) {
        if (n != QLatin1String(hyperbolaVariables[i]))
            continue;
        if (!m_Valid)
            return QString();
        if (i < 4)
            return pointValue(m_Foci[i]);
        if (i < 8)
            return pointValue(m_Vertices[i - 4]);
        if (i < 12)
            return pointValue(m_Directrices[i - 8][0]) + QStringLiteral(" - ")
                   + pointValue(m_Directrices[i - 8][1]);
        return numberToText(i == 12 ? m_E1 : m_E2, 5);
    }
    return KwVariableFrame::otherText(n);
}

void KwFigHyperbola::traceBranches()
{
    if (!m_ConicData || !m_Valid)
        return;
    const KwEditDataConicSection &r = *m_ConicData;
    // The fourth branch is the reflection of the conjugate, so it needs both flags.
    const bool shown[4] = {true, r.showHyperbolaReflection, r.showHyperbolaConjugate,
                           r.showHyperbolaReflection && r.showHyperbolaConjugate};
    for (int b = 0; b < 4; ++b) {
        if (!shown[b])
            continue;
        const bool conjugate = b >= 2;
        // m_Curve is refilled for each branch and ends up holding the last one; keepBranch()
        // stores a copy. The description collects the vertices of all branches shown.
        sampleBranch(m_Curve, m_PolyLine, m_Directrices[b][0], m_Directrices[b][1], m_Foci[b],
                     conjugate ? m_E2 : m_E1, conjugate ? m_ConjugateStart : m_MainStart,
                     conjugate ? m_ConjugateEnd : m_MainEnd);
        keepBranch(m_Curve);
    }
}

void KwFigHyperbola::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                              const KwFigurePage *) const
{
    if (!painter || !m_ConicData || !m_Valid)
        return;
    const KwEditDataConicSection &r = *m_ConicData;
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    // Must match the choice in traceBranches(). The curves were selected at trace time but the
    // marks follow the style as it is now, so a changed flag needs UpdateGeometryInfo() before
    // drawing.
    const bool shown[4] = {true, r.showHyperbolaReflection, r.showHyperbolaConjugate,
                           r.showHyperbolaReflection && r.showHyperbolaConjugate};
    for (const QVector<QPointF> &branch : m_Branches)
        drawBranch(painter, branch);
    KwConic::Painter marks(painter, r);
    // The vertex on each branch: the conjugate's first branch (about focus 3) passes
    // through vertex 4, its second through vertex 3.
    static const int branchVertex[4] = {0, 1, 3, 2};
    for (int b = 0; b < 4; ++b) {
        if (!shown[b])
            continue;
        marks.focus(m_Foci[b]);
        marks.vertex(m_Vertices[branchVertex[b]]);
    }
    for (int b = 0; b < 4; ++b) {
        if (shown[b] && r.directrixShow)
            marks.line(r.directrixPen, m_Directrices[b][0], m_Directrices[b][1]);
    }
    if (r.lineOfSymmetryShow) {
        marks.line(r.lineOfSymmetryPen, m_Axis1[0], m_Axis1[1]);
        // Axis 2 carries the foci of the conjugate and is drawn only along with it.
        if (r.showHyperbolaConjugate)
            marks.line(r.lineOfSymmetryPen, m_Axis2[0], m_Axis2[1]);
    }
    if (r.asymptoteShow && m_HyperbolaReady) {
        marks.line(r.asymptotePen, m_A1, m_A2);
        marks.line(r.asymptotePen, m_B1, m_B2);
    }
}

QString KwFigHyperbola::shortTemplate() const
{
    return KwFigure::tr("Hyperbola");
}

// The conjugate's lines are included only when its flag is set, whether or not the reflections are
// drawn.
QString KwFigHyperbola::infoTemplate() const
{
    if (m_ConicData && m_ConicData->showHyperbolaConjugate)
        return KwFigure::tr("Hyperbola\nFoci $focus1 and $focus2\nVertices $vertex1 and "
                            "$vertex2\nEccentricity $eccentricity1\n\nConjugate Hyperbola\nFoci "
                            "$focus3 and $focus4\nVertices $vertex3 and $vertex4\nEccentricity "
                            "$eccentricity2");
    return KwFigure::tr("Hyperbola\nFoci $focus1 and $focus2\nVertices $vertex1 and "
                        "$vertex2\nEccentricity $eccentricity1");
}

