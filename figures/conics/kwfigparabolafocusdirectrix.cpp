/*
 * Keeps the axis point and the focus of a parabola on the perpendicular through the directrix
 * midpoint, and derives the curve's measures from them. Creation and dragging work in page units:
 * they place the raw point, let constrainControlPoints project it, then call UpdateGeometryInfo.
 * solve works in drawing units and fills the fields of the base class. m_StoredLength and
 * m_FocusBefore carry the focus's distance and place across a move, so they must be current before
 * constrainControlPoints runs.
 */
#include "figures/conics/kwfigparabolafocusdirectrix.h"

#include "figures/conics/kwconicshared.h"
#include "figures/family/kwfamily.h"
#include "figures/kwfigureslog.h"


#include <cmath>

using KwConic::scaledTo;

KwFigParabolaFocusDirectrix::KwFigParabolaFocusDirectrix()
{
    setName(QStringLiteral("Parabola given Focus and Directrix"));
    setUp(4, 76);
    m_StoredLength = 1000.0;
    setClassName(QStringLiteral("KwFigParabolaFocusDirectrix"));
}

KwVector KwFigParabolaFocusDirectrix::pageMidpoint() const
{
    return (pagePoint(0) + pagePoint(1)) * 0.5;
}

KwVector KwFigParabolaFocusDirectrix::pageNormal() const
{
    return KwConic::unitNormal(pagePoint(1) - pagePoint(0));
}

void KwFigParabolaFocusDirectrix::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int c = currentControlPoint();
    if (c < 0)
        return;
    setPagePoint(c, p);
    if (controlPoints().size() < 4)
        controlPointsRef().resize(4);
    // The first click puts all four points on one spot, so none holds an undefined position before
    // the directrix has a length.
    if (c == 0) {
        for (int i = 1; i < 4; ++i)
            setPagePoint(i, p);
    } else if (c == 1) {
        // With the directrix from (0,0) to (4000,0) the midpoint is (2000,0); the focus then lies
        // 1000 along the normal and the axis point 4000, the directrix's own length.
        const KwVector d = pagePoint(1) - pagePoint(0);
        const KwVector m = pageMidpoint();
        const KwVector n = pageNormal();
        setPagePoint(3, m + n * 1000.0);
        setPagePoint(2, m + n * d.length());
    } else if (c == 2) {
        // Saved before the projection, which falls back on this focus's side when the axis point
        // lands on the directrix.
        m_FocusBefore = pagePoint(3);
        if (constrainControlPoints(2) && controlPoints().size() > 2)
            freeLink(controlPointsRef().point(2));
        const KwVector m = pageMidpoint();
        setPagePoint(3, m + scaledTo(pagePoint(2) - m, 1000.0));
    }
    UpdateGeometryInfo();
}

bool KwFigParabolaFocusDirectrix::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}

void KwFigParabolaFocusDirectrix::solve()
{
    setChanged(false);
    if (controlPoints().size() < 4)
        return;
    const KwVector p0 = drawingPoint(0);
    const KwVector p1 = drawingPoint(1);
    const KwVector d = p1 - p0;
    const KwVector m = p0 + d * 0.5;
    const KwVector s = drawingPoint(3) - m;
    // A damaged file may hold positions that are not numbers: no parabola then.
    m_ParabolaReady = std::isfinite(d.length() + s.length() + (drawingPoint(2) - m).length());
    m_Eccentricity = 1.0;
    m_Focus = drawingPoint(3);
    // Every point of a parabola is as far from the focus as from the directrix, so the vertex lies
    // halfway. With the foot at (0,0), the focus at (0,1000) and the axis point at (0,4000), the
    // vertex is (0,500), the start radius 500 and the end radius 3500.
    m_Vertex = m + s * 0.5;
    m_DirectrixFoot = m;
    m_DirectrixEnds[0] = p0;
    m_DirectrixEnds[1] = p1;
    m_SymmetryEnds[0] = m;
    m_SymmetryEnds[1] = drawingPoint(2);
    m_FocusVector = s;
    m_VertexVector = s * 0.5;
    m_HalfFocusVector = s * 0.5;
    m_AxisVector = drawingPoint(2) - m_Vertex;
    m_CrossVector = d;
    m_StartRadius = (m_Vertex - m_Focus).length();
    m_EndRadius = (drawingPoint(2) - m_Vertex).length();
}

bool KwFigParabolaFocusDirectrix::constrainControlPoints(int index)
{
    if (controlPoints().size() < 4)
        return true;
    const KwVector m = pageMidpoint();
    const KwVector n = pageNormal();
    if (index >= 0 && index <= 2) {
        // The axis point is projected first because the focus takes its side from it. For a
        // horizontal directrix centred on (0,0) and a stored length of 500, an axis point at
        // (300,-800) goes to (0,-800) and the focus to (0,-500).
        setPagePoint(2, KwConic::footOnLine(pagePoint(2), m, n));
        // An axis point on the directrix gives no side: the focus keeps its own.
        KwVector side = pagePoint(2) - m;
        if (side.length() <= 1e-9)
            side = (m_FocusBefore - m).length() > 1e-9 ? m_FocusBefore - m : n;
        setPagePoint(3, m + scaledTo(side, m_StoredLength));
    } else if (index == 3) {
        const KwVector foot = KwConic::footOnLine(pagePoint(3), m, n);
        // A focus on the directrix leaves no parabola: it stays where it was.
        setPagePoint(3, (foot - m).length() >= 1.0 ? foot : m_FocusBefore);
    }
    return true;
}

void KwFigParabolaFocusDirectrix::ModifyCP(int index, GADAttractedPoint point, KwVector target,
                                           bool attach, bool fromUpdate)
{
    if (index < 0 || index >= 4 || controlPoints().size() < 4)
        return;
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // Both are read before the point moves: shifting a directrix end also shifts the midpoint they
    // are measured from.
    m_StoredLength = (pagePoint(3) - pageMidpoint()).length();
    m_FocusBefore = pagePoint(3);
    const KwVector t =
        fromUpdate ? controlPointsRef().groupRectangle().mapPoint(target) : point.snapPosition();
    // A move that ends within 1 unit of CP0, or of CP1 when CP0 itself moves, is dropped, so the
    // directrix cannot shrink to a point without a normal.
    const double tested = index == 0 ? (pagePoint(1) - t).length() : (pagePoint(0) - t).length();
    if (tested < 1.0)
        return;
    qCDebug(kwFiguresLog) << "ModifyCP" << index << tested;
    setPagePoint(index, t);
    // The constraint stands on the left of the test so that it also runs on updates; only the
    // release of the link is limited to direct moves.
    if (constrainControlPoints(index) && !fromUpdate)
        freeLink(controlPointsRef().point(index));
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

