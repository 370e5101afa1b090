/*
 * Solves a parabola from three control points, samples it into polylines and draws it with its
 * marks, and supplies the machinery a hyperbola reuses. Points are edited in page coordinates,
 * while the conic is solved and drawn in drawing coordinates. Each edit ends in
 * UpdateGeometryInfo(), which runs solve(), empties the old samples and then runs traceBranches();
 * drawing, hit testing and extent read only what that pass left. A derived figure overrides the
 * two virtual steps and keeps their order. The ready flags tell the readers whether the last solve
 * gave a usable conic.
 */
#include "figures/conics/kwfigconicsectionbase.h"

#include "figures/conics/kwconicshared.h"
#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/kwfigureslog.h"

#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>

#include <cmath>

using KwConic::scaledTo;

// The style pointer is set in the initialiser list because setUp() already loads defaults through
// it. setGeometry() receives the address of m_PolyLine, so that member is cleared and refilled in
// place. A derived constructor runs after this one and calls setUp() again with its own count and
// type.
KwFigConicSectionBase::KwFigConicSectionBase() : m_ConicData(styleRecord())
{
    setName(QStringLiteral("Parabola given Focus and Vertex"));
    setVariables(QStringLiteral("$focus,$vertex,$directrix"));
    setGeometry(&m_PolyLine);
    setUp(3, 75);
    setClassName(QStringLiteral("KwFigConicSectionBase"));
}

void KwFigConicSectionBase::setUp(int points, int type)
{
    setControlPointCount(uint(points));
    controlPointsRef().resize(points);
    setType(type);
    m_ConicData->loadDefaults(false);
}

// The stored length is copied by hand because solve() does not derive it from the points.
void KwFigConicSectionBase::assign(const KwFigConicSectionBase &other)
{
    copyFrom(&other);
    m_StoredLength = other.m_StoredLength;
}

KwVector KwFigConicSectionBase::pagePoint(int i) const
{
    return i >= 0 && i < controlPoints().size() ? controlPoints().mappedPoint(i) : KwVector();
}

// Converts from page to local coordinates, the reverse of pagePoint(), but without its range
// check: the index must be valid. The changed flag raised here is lowered again by solve().
void KwFigConicSectionBase::setPagePoint(int i, const KwVector &p)
{
    setChanged(true);
    setControlPointPosition(i, controlPointsRef().groupRectangle().toLocalPoint(p));
}

KwVector KwFigConicSectionBase::drawingPoint(int i) const
{
    return i >= 0 && i < controlPoints().size()
               ? KwVector(KwFamily::displayPoint(controlPoints(), i))
               : KwVector();
}

void KwFigConicSectionBase::freeLink(KwControlPoint &point)
{
    point.dependency().release();
}

// The first point collapses the whole figure onto one spot, which traces nothing because the start
// and end radii are equal. The second sets the axis and derives the focus: vertex (0,0) and axis
// point (200,0) give the focus (10,0).
void KwFigConicSectionBase::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int c = currentControlPoint();
    if (c < 0)
        return;
    setPagePoint(c, p);
    if (controlPoints().size() < 3)
        controlPointsRef().resize(3);
    if (c == 0) {
        setPagePoint(1, p);
        setPagePoint(2, p);
    } else if (c == 1) {
        // The focus starts a twentieth of the way from the vertex to the axis point.
        setPagePoint(2, pagePoint(0) + (pagePoint(1) - pagePoint(0)) * 0.05);
    }
    UpdateGeometryInfo();
}

// Only two clicks are needed, as the focus is derived: the index goes from 0 to 1 and gives false,
// then from 1 to 2 and gives true.
bool KwFigConicSectionBase::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() < 2)
        return false;
    UpdateGeometryInfo();
    return true;
}

// The description and the branch list must be emptied here, since sampleBranch() and keepBranch()
// only append to them. Clearing m_Curve as well keeps an old curve from outliving a failed solve.
void KwFigConicSectionBase::UpdateGeometryInfo()
{
    solve();
    m_Curve.clear();
    m_Branches.clear();
    m_PolyLine.clear();
    traceBranches();
}

void KwFigConicSectionBase::solve()
{
    setChanged(false);
    if (controlPoints().size() < 3)
        return;
    const KwVector vertex = drawingPoint(0);
    const KwVector axisPoint = drawingPoint(1);
    const KwVector focus = drawingPoint(2);
    // A damaged file may hold positions that are not numbers: no parabola then.
    m_ParabolaReady = std::isfinite((axisPoint - vertex).length() + (focus - vertex).length());
    const KwVector v = focus - vertex;
    // n is perpendicular to the axis and half as long as the drawn axis. In one unit, vertex
    // (0,0), axis point (200,0) and focus (10,0) put the directrix at x = -10 from y = -100 to y =
    // 100, with focal radii running from 10 to 200.
    const KwVector n = scaledTo(KwVector(-v.y, v.x), (axisPoint - vertex).length() / 2.0);
    m_Eccentricity = 1.0;
    m_Focus = focus;
    m_Vertex = vertex;
    m_DirectrixFoot = vertex - v;
    m_DirectrixEnds[0] = vertex - v - n;
    m_DirectrixEnds[1] = vertex - v + n;
    // The line of symmetry reaches back to the directrix only when that is shown. The choice is
    // stored here, so a change of directrixShow takes effect at the next solve.
    m_SymmetryEnds[0] = m_ConicData->directrixShow ? m_DirectrixFoot : vertex;
    m_SymmetryEnds[1] = axisPoint;
    m_FocusVector = v * 2.0;
    m_VertexVector = v;
    m_HalfFocusVector = v;
    m_AxisVector = axisPoint - vertex;
    m_CrossVector = n;
    m_StartRadius = v.length();
    m_EndRadius = (axisPoint - vertex).length();
}

// Relies on ModifyCP() having recorded m_StoredLength before the move. Moving the vertex or axis
// point swings the focus onto the new axis at that old distance; the length has no sign, so the
// focus lands on the axis point's side.
bool KwFigConicSectionBase::constrainControlPoints(int index)
{
    if (controlPoints().size() < 3)
        return true;
    const KwVector vertex = pagePoint(0);
    const KwVector axis = pagePoint(1) - vertex;
    if (index == 0 || index == 1) {
        setPagePoint(2, vertex + scaledTo(axis, m_StoredLength));
    } else if (index == 2) {
        const KwVector foot = KwConic::footOnLine(pagePoint(2), vertex, axis);
        // A focus on the vertex leaves no parabola: it stays where it was.
        if ((foot - vertex).length() >= 1.0)
            setPagePoint(2, foot);
        else
            setPagePoint(2, vertex + scaledTo(axis, m_StoredLength));
    }
    return true;
}

void KwFigConicSectionBase::ModifyCP(int index, GADAttractedPoint point, KwVector target,
                                     bool attach, bool fromUpdate)
{
    if (index < 0 || index >= controlPoints().size() || controlPoints().size() < 3)
        return;
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // Must be read before any point moves, or the constraint would restore the distance already
    // altered by the drag.
    m_StoredLength = (pagePoint(2) - pagePoint(0)).length();
    const KwVector t =
        fromUpdate ? controlPointsRef().groupRectangle().mapPoint(target) : point.snapPosition();
    // The vertex is tested against the axis point, any other point against the vertex. A move that
    // would bring the pair closer than one page unit is dropped, because the axis would lose its
    // direction.
    const double tested = index == 0 ? (pagePoint(1) - t).length() : (pagePoint(0) - t).length();
    if (tested < 1.0)
        return;
    qCDebug(kwFiguresLog) << "ModifyCP" << index << tested;
    // The conditional applies to the whole "or" expression, so CP0 to CP2 take the resolved
    // position t in every case.
    setPagePoint(index, index <= 2 || fromUpdate ? t : target);
    // A move made by the user drops the point's old link. attachControlPoint() has to follow,
    // otherwise the release would undo a link it had just made.
    if (constrainControlPoints(index) && !fromUpdate)
        freeLink(controlPointsRef().point(index));
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

int KwFigConicSectionBase::sampleBranch(QVector<QPointF> &points, GADPolyLine &description,
                                        const KwVector &directrixStart,
                                        const KwVector &directrixEnd, const KwVector &focus,
                                        double e, double startRadius, double endRadius) const
{
    points.clear();
    const KwVector d = directrixEnd - directrixStart;
    // Written as !(e > 0.0) so that a NaN is refused too. Every early return leaves the points
    // empty and the description untouched.
    if (d.length() <= 0.0 || !(e > 0.0) || !std::isfinite(startRadius)
        || !std::isfinite(endRadius))
        return 0;
    const KwVector m = directrixStart + d * 0.5;
    // w must be perpendicular to the directrix, so the focus has to lie straight across from the
    // directrix midpoint. Its direction also picks the side on which the branch is traced.
    const KwVector w = focus - m;
    const GADLine directrix(directrixStart, directrixEnd);
    // 500 steps from the start radius to the end one, each radius computed from its
    // step number: summed step by step, the last radius fell either side of the end by
    // rounding, so a branch had one sample pair more or less depending on the units it
    // was traced in (a drawing just read and the same drawing on the page), and a point
    // hung on the curve by its place among the samples moved.
    if (!(endRadius > startRadius))
        return 0;
    const double step = (endRadius - startRadius) / 500.0;
    // Counting starts at 1 because at the start radius both intersections fall together on the
    // vertex. Radii 10 to 200 give a step of 0.38, so the first pair is at 10.38 and the last
    // exactly at 200.
    for (int i = 1; i <= 500; ++i) {
        const double rho = i == 500 ? endRadius : startRadius + i * step;
        const GADCircle circle(focus, rho);
        const GADLine line = directrix.extendedLineThrough(m + scaledTo(w, rho / e));
        points.prepend(circle.lineIntersectionA(line, true).toQPointF());
        points.append(circle.lineIntersectionB(line, true).toQPointF());
    }
    // A full trace holds 1000 points, so indices 0, 5 ... 995 add 200 vertices. They are appended,
    // letting several branches share one description.
    for (int i = 0; i < points.size(); i += 5)
        description.addVertex(controlPoints().conicScaledPoint(KwVector(points.at(i))));
    return points.size();
}

QString KwFigConicSectionBase::variableName(int index) const
{
    static const char *const names[] = {"$directrix", "$vertex", "$focus"};
    if (index < 0 || index >= int(sizeof names / sizeof names[0]))
        return QString();
    return QString::fromLatin1(names[index]);
}

QString KwFigConicSectionBase::pointValue(const KwVector &p) const
{
    return KwVariableFrame(*this).pointText(controlPoints().conicScaledPoint(p));
}

// Before a successful solve the parabola's own names fall through to otherText() like unknown
// ones.
QString KwFigConicSectionBase::variableValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    if (m_ParabolaReady) {
        if (n == QLatin1String("$focus"))
            return pointValue(m_Focus);
        if (n == QLatin1String("$vertex"))
            return pointValue(m_Vertex);
        if (n == QLatin1String("$directrix"))
            return pointValue(m_DirectrixEnds[0]) + QStringLiteral(" - ")
                   + pointValue(m_DirectrixEnds[1]);
    }
    return KwVariableFrame::otherText(n);
}

// Either ready flag will do, because the hyperbola fills the same directrix and symmetry ends. Pen
// width 0 is cosmetic in Qt: one pixel at any zoom.
void KwFigConicSectionBase::drawHandles(QPainter *painter, double zoom) const
{
    KwFigure::drawHandles(painter, zoom);
    if (!painter || !(m_ParabolaReady || m_HyperbolaReady))
        return;
    painter->save();
    painter->setPen(QPen(GADSettings::workingLineColor(), 0.0));
    painter->drawLine(m_DirectrixEnds[0].toQPointF(), m_DirectrixEnds[1].toQPointF());
    painter->drawLine(m_SymmetryEnds[0].toQPointF(), m_SymmetryEnds[1].toQPointF());
    painter->restore();
}

QRect KwFigConicSectionBase::extent(int flag) const
{
    QVector<QPointF> all;
    for (const QVector<QPointF> &branch : m_Branches)
        all += branch;
    // The first sample of the list does not count; give it a stand-in.
    if (!all.isEmpty())
        all.prepend(all.first());
    return KwConic::curveExtent(controlPoints(), int(controlPointCount()), flag, all);
}

// Branches are tested one by one, so the gap between two of them does not count as part of the
// curve.
bool KwFigConicSectionBase::Near(const KwVector &p, double tolerance) const
{
    for (const QVector<QPointF> &branch : m_Branches) {
        if (KwConic::samplesNear(branch, controlPoints().scale(), p, tolerance))
            return true;
    }
    return false;
}

// A trace that failed leaves an empty list, which is dropped here.
void KwFigConicSectionBase::keepBranch(const QVector<QPointF> &points)
{
    if (points.size() > 1)
        m_Branches.append(points);
}

void KwFigConicSectionBase::drawBranch(QPainter *painter, const QVector<QPointF> &points) const
{
    if (points.size() > 1)
        painter->drawPolyline(points.constData(), points.size());
    // The pen and brush are put back after the arrows so that a caller drawing several branches
    // need set them only once.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    KwConic::Painter(painter, *m_ConicData).arrowsAtEnds(points);
    painter->setPen(pen);
    painter->setBrush(brush);
}

void KwFigConicSectionBase::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                                     const KwFigurePage *) const
{
    if (!painter || !m_ConicData || !m_ParabolaReady)
        return;
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    drawBranch(painter, m_Curve);
    KwConic::Painter marks(painter, *m_ConicData);
    marks.focus(m_Focus);
    marks.vertex(m_Vertex);
    if (m_ConicData->directrixShow)
        marks.line(m_ConicData->directrixPen, m_DirectrixEnds[0], m_DirectrixEnds[1]);
    if (m_ConicData->lineOfSymmetryShow)
        marks.line(m_ConicData->lineOfSymmetryPen, m_SymmetryEnds[0], m_SymmetryEnds[1]);
}

void KwFigConicSectionBase::traceBranches()
{
    if (!m_ConicData || !m_ParabolaReady)
        return;
    sampleBranch(m_Curve, m_PolyLine, m_DirectrixEnds[0], m_DirectrixEnds[1], m_Focus,
                 m_Eccentricity, m_StartRadius, m_EndRadius);
    keepBranch(m_Curve);
}

QString KwFigConicSectionBase::shortTemplate() const
{
    return KwFigure::tr("Parabola");
}

// The $ names must be ones that variableValue() answers.
QString KwFigConicSectionBase::infoTemplate() const
{
    return KwFigure::tr("Parabola\nFocus $focus\nVertex $vertex\nDirectrix $directrix");
}
