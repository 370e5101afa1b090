/*
 * Builds a conic from five control points and keeps the construction valid while they are created,
 * moved or read from a stream. Every change ends in UpdateGeometryInfo, which solves the derived
 * geometry from the point positions and then traces the curve that hit testing and extent use.
 * Moves go through ModifyCP, which records the old distances, places the point, lets
 * constrainControlPoints adjust the dependent points and only then solves again. The ratio of the
 * last successful solve is shared state: constrainControlPoints reads it to keep the same conic
 * when the directrix or the focus moves. Solving needs a creation counter of at least 2, which two
 * clicks or a successful read provide.
 */
#include "figures/conics/kwfigconicsection.h"

#include "figures/conics/kwconicshared.h"
#include "figures/family/kwfamily.h"
#include "figures/gad/gadsettings.h"
#include "figures/kwfigureslog.h"

#include "foundation/util/kwdrawutil.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

using KwConic::scaledTo;
using KwConic::unitNormal;

KwFigConicSection::KwFigConicSection()
{
    setControlPointCount(5);
    controlPointsRef().resize(5);
    setType(74);
    setName(QStringLiteral("Conic Section"));
    setVariables(QString());
    m_ConicData = styleRecord();
    m_ConicData->loadDefaults(false);
    setGeometry(&m_Directrix);
    setClassName(QStringLiteral("KwFigConicSection"));
}

// The two lengths are the ones constrainControlPoints uses when a directrix end moves. The focus
// side and the earlier focus place are not copied, because ModifyCP records them anew before it
// moves a point.
void KwFigConicSection::assign(const KwFigConicSection &other)
{
    copyFrom(&other);
    m_FocusDistance = other.m_FocusDistance;
    m_SizeLength = other.m_SizeLength;
}

// An index out of range gives a default vector instead of reading past the point list.
KwVector KwFigConicSection::pagePoint(int i) const
{
    return i >= 0 && i < controlPoints().size() ? controlPoints().mappedPoint(i) : KwVector();
}

// Takes a page position and converts it to the local coordinates of the group rectangle, the
// reverse of what pagePoint reads. It also marks the figure changed; solveConic clears that mark.
void KwFigConicSection::setPagePoint(int i, const KwVector &p)
{
    setChanged(true);
    setControlPointPosition(i, controlPointsRef().groupRectangle().toLocalPoint(p));
}

void KwFigConicSection::freeLink(KwControlPoint &point)
{
    point.dependency().release();
}

void KwFigConicSection::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int c = currentControlPoint();
    if (c < 0)
        return;
    // Must be saved before the new position is written, since constrainControlPoints puts the
    // focus back here when the new place is too close to the directrix midpoint.
    if (c == 2 && controlPoints().size() > 2)
        m_FocusBefore = pagePoint(2);
    setPagePoint(c, p);
    if (controlPoints().size() < 5)
        controlPointsRef().resize(5);
    // All points start on the first click position, so no point is left at an older place while
    // the directrix has no length.
    if (c == 0) {
        for (int i = 1; i < 5; ++i)
            setPagePoint(i, p);
    } else if (c == 1) {
        // While the second end is placed, the rest is a provisional parabola: vertex 500 and focus
        // 1000 along the normal from the midpoint, a ratio of 0.5. The size handle stands off CP1
        // by the length of the directrix.
        const KwVector d = pagePoint(1) - pagePoint(0);
        const KwVector m = pagePoint(0) + d * 0.5;
        const KwVector n = unitNormal(d);
        setPagePoint(3, m + n * 500.0);
        setPagePoint(2, m + n * 1000.0);
        setPagePoint(4, pagePoint(1) + n * d.length());
    } else if (c == 2) {
        if (constrainControlPoints(2) && controlPoints().size() > 2)
            freeLink(controlPointsRef().point(2));
        // The focus has just been projected onto the axis, so the vertex is put halfway to its
        // final place, which makes the created conic a parabola again.
        const KwVector m = (pagePoint(0) + pagePoint(1)) * 0.5;
        setPagePoint(3, m + (pagePoint(2) - m) * 0.5);
    }
    UpdateGeometryInfo();
}

// Two clicks are enough: they fix the directrix ends, and the other three points already have
// places derived from them. The counter has to reach 2 before UpdateGeometryInfo is called,
// because solveConic stops at the directrix for lower values.
bool KwFigConicSection::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() < 2)
        return false;
    UpdateGeometryInfo();
    return true;
}

void KwFigConicSection::UpdateGeometryInfo()
{
    solveConic();
    traceCurve();
}

// Works from the directrix midpoint M, with S running to the focus and K to the vertex. The kind
// is reset first, so each early return leaves Kind::None, but the ratio and the other results keep
// their last solved values. Callers must therefore check the kind before using them.
void KwFigConicSection::solveConic()
{
    m_Kind = Kind::None;
    setChanged(false);
    if (controlPoints().size() < 5)
        return;
    // The directrix is updated before the counter is checked, so it follows the points even while
    // the conic cannot be solved yet.
    m_Directrix.setPoints(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1));
    m_Directrix.update();
    if (currentControlPoint() <= 1)
        return;

    auto at = [this](int i) { return KwVector(KwFamily::displayPoint(controlPointsRef(), i)); };
    m_F0 = at(0);
    m_F1 = at(1);
    m_Focus = at(2);
    m_Vertex = at(3);
    m_M = m_F0 + (m_F1 - m_F0) * 0.5;
    m_D = m_F1 - m_F0;
    m_W = at(4) - at(1);
    m_S = m_Focus - m_M;
    m_K = m_Vertex - m_M;
    const double sl = m_S.length();
    const double kl = m_K.length();
    // With the vertex on the axis this is the step from vertex to focus, K rescaled to the length
    // sl - kl. The ellipse uses it to find its second focus.
    m_R = kl > 0.0 ? m_K * ((sl - kl) / kl) : KwVector();
    // Without a directrix, a focus off it or a vertex strictly between the two there is
    // no conic: the ratio would give an infinite or negative eccentricity.
    if (!(m_D.length() > 0.0) || !(sl > 0.0) || !(kl > 0.0) || !(kl < sl)
        || !std::isfinite(m_D.length() + sl + m_W.length()))
        return;
    // Eccentricity is the vertex's distance to the focus divided by its distance to the directrix,
    // (sl - kl) / kl, which is (1 - t) / t. With the focus at 1000, a vertex at 750 gives t = 0.75
    // and e = 1/3, while one at 400 gives t = 0.4 and e = 1.5.
    const double t = kl / sl;
    const double e = (1.0 - t) / t;
    m_Ratio = t;
    m_Eccentricity = e;
    qCDebug(kwFiguresLog) << "eccentricity" << e;
    m_MajorVector = m_S;
    m_MinorVector = m_D;

    // Tested with a tolerance and before the other kinds, because both of their formulas divide by
    // a term that vanishes at t = 0.5. A parabola has no finite centre, so M - S stands in for it,
    // and the second directrix, focus and vertex are the first ones mirrored in that point.
    if (std::fabs(t - 0.5) <= 1e-8) {
        m_Kind = Kind::Parabola;
        m_Symmetry[0] = m_ConicData->directrixShow ? m_M : m_Vertex;
        m_Symmetry[1] = m_M + m_W;
        m_Centre = m_M - m_S;
        m_Directrix2[0] = m_F0 - m_S * 2.0;
        m_Directrix2[1] = m_F1 - m_S * 2.0;
        m_Focus2 = m_M - m_S * 3.0;
        m_Vertex2 = m_Vertex - m_S * 3.0;
    } else if (t > 0.5) {
        m_Kind = Kind::Ellipse;
        // The far vertex has the same eccentricity: (x - s) / x = e gives x = s * t / (2t - 1).
        // For s = 1000 and t = 0.75 it lies at 1500, so the major axis is 750 long, the second
        // focus is at 1250 and the centre at 1125.
        const double far = t / (2.0 * t - 1.0);
        m_Vertex2 = m_M + m_S * far;
        m_Focus2 = m_Vertex2 - m_R;
        m_Centre = m_Focus + (m_Focus2 - m_Focus) * 0.5;
        m_Major = (m_Vertex2 - m_Vertex).length();
        // Major and minor are full axis lengths, not semi-axes, hence the halves in the
        // co-vertices below.
        m_Minor = std::sqrt(1.0 - e * e) * m_Major;
        m_MajorVector = scaledTo(m_S, m_Major);
        m_MinorVector = scaledTo(m_D, m_Minor);
        m_CoVertex[0] = m_Centre + m_MinorVector * 0.5;
        m_CoVertex[1] = m_Centre - m_MinorVector * 0.5;
        m_VertexMarks[0] = m_Vertex;
        m_VertexMarks[1] = m_Vertex2;
        m_VertexMarks[2] = m_CoVertex[0];
        m_VertexMarks[3] = m_CoVertex[1];
        // This is twice the way from the directrix to the centre, so it carries the directrix to
        // its mirror image. In the example above it is 2 * 750 + 750 = 2250, and the centre is at
        // 1125.
        const KwVector across = m_K * 2.0 + m_MajorVector;
        m_Directrix2[0] = m_F0 + across;
        m_Directrix2[1] = m_F1 + across;
        m_Symmetry[0] = m_ConicData->directrixShow ? m_M : m_Vertex;
        m_Symmetry[1] = m_ConicData->directrixShow ? m_M + across : m_Vertex2;
        m_Axes[0] = m_Vertex;
        m_Axes[1] = m_Vertex2;
        m_Axes[2] = m_CoVertex[0];
        m_Axes[3] = m_CoVertex[1];
    } else {
        m_Kind = Kind::Hyperbola;
        // The centre lies -t^2 / (1 - 2t) focus distances from the directrix foot (the
        // midpoint of the two vertices); for the rectangular hyperbola that is the
        // reflection of the focus in the directrix. The second branch, its focus and
        // its directrix are the first ones reflected in the centre.
        const double c = -t * t / (1.0 - 2.0 * t);
        // For s = 1000 and t = 0.4, c is -0.8: the centre lies 800 behind the directrix, the
        // second directrix at -1600, the second vertex at -2000 and the second focus at -2600.
        m_Centre = m_M + m_S * c;
        const KwVector shift = m_S * (2.0 * c);
        m_Directrix2[0] = m_F0 + shift;
        m_Directrix2[1] = m_F1 + shift;
        const KwVector h = m_M + shift;
        m_Vertex2 = h - m_K;
        m_Focus2 = h - m_S;
        // The asymptotes extend from the centre by the focus distance plus the size length, so
        // they grow with the size handle.
        const double reach = sl + m_W.length();
        const KwVector along = scaledTo(m_W, reach);
        m_Symmetry[0] = m_ConicData->directrixShow ? m_M : h - m_W;
        m_Symmetry[1] = m_M + m_W;
        // The asymptotes climb sqrt(e * e - 1) across the axis for each unit along it. At e = 1.5
        // that is about 1.118; for the rectangular hyperbola it is about 1, which makes them
        // perpendicular.
        const double g = std::sqrt(e * e - 1.0);
        const KwVector across = scaledTo(m_D, reach * g);
        m_Asymptotes[0] = m_Centre + along + across;
        m_Asymptotes[1] = m_Centre - along - across;
        m_Asymptotes[2] = m_Centre + along - across;
        m_Asymptotes[3] = m_Centre - along + across;
    }
}

// Expects the moved point to be in place already and works in page coordinates. For a directrix
// end it also relies on the distances and the focus side that ModifyCP recorded before the move.
bool KwFigConicSection::constrainControlPoints(int index)
{
    if (controlPoints().size() < 5)
        return true;
    const KwVector p0 = pagePoint(0);
    const KwVector p1 = pagePoint(1);
    const KwVector m = p0 + (p1 - p0) * 0.5;
    const KwVector n = unitNormal(p1 - p0);
    // Before the first solve the ratio is 0, so the parabola's value is used.
    const double t = m_Ratio > 0.0 && m_Ratio < 1.0 ? m_Ratio : 0.5;
    switch (index) {
    case 0:
    case 1: {
        // The conic turns with the directrix and stays on the focus's side of it.
        const KwVector side = n * m_FocusSide;
        // Focus distance and ratio are kept while the midpoint and normal are new. With a distance
        // of 1000 and a ratio of 0.4 the vertex lands 400 from the midpoint. The size handle never
        // ends up closer to CP1 than the focus distance.
        setPagePoint(2, m + side * m_FocusDistance);
        setPagePoint(3, m + side * (t * m_FocusDistance));
        setPagePoint(4, p1 + side * std::max(m_FocusDistance, m_SizeLength));
        break;
    }
    case 2: {
        // The focus may only slide on the perpendicular through the directrix midpoint, and the
        // vertex follows at the same ratio, so the eccentricity survives the move. At 10 units or
        // less from the midpoint the focus returns to its recorded place and the vertex is left
        // alone.
        const KwVector foot = KwConic::footOnLine(pagePoint(2), m, n);
        const KwVector j = foot - m;
        if (j.length() > 10.0) {
            setPagePoint(2, foot);
            setPagePoint(3, m + j * t);
        } else {
            qCDebug(kwFiguresLog) << "vFocus length fail";
            setPagePoint(2, m_FocusBefore);
        }
        break;
    }
    case 3: {
        // q is the vertex's place along the axis, 0 at the midpoint and 1 at the focus. Limiting
        // it to 0.05 to 0.95 keeps the vertex strictly between them, as solveConic requires, and
        // bounds the eccentricity between about 0.053 and 19. Near the parabola and the
        // rectangular hyperbola it snaps: 0.49 becomes 0.5 and 0.41 becomes rectangularRatio.
        const KwVector axis = pagePoint(2) - m;
        const double a2 = axis.dot(axis);
        double q = a2 > 0.0 ? (pagePoint(3) - m).dot(axis) / a2 : 0.0;
        q = std::min(1.0, std::max(0.0, q));
        if (q < 0.05)
            q = 0.05;
        else if (q > 0.95)
            q = 0.95;
        else if (q > 0.48 && q < 0.52)
            q = 0.5;
        else if (q > 0.4 && q < 0.428)
            q = rectangularRatio;
        setPagePoint(3, m + axis * q);
        break;
    }
    case 4:
        setPagePoint(4, KwConic::footOnLine(pagePoint(4), p1, n));
        break;
    default:
        break;
    }
    return true;
}

void KwFigConicSection::ModifyCP(int index, GADAttractedPoint point, KwVector target,
                                 bool attach, bool fromUpdate)
{
    if (index < 0 || index >= 5 || controlPoints().size() < 5)
        return;
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // These values describe the figure before the move and must be read before setPagePoint
    // changes it; constrainControlPoints would otherwise measure the already distorted
    // construction.
    const KwVector m = (pagePoint(0) + pagePoint(1)) * 0.5;
    m_FocusDistance = (pagePoint(2) - m).length();
    m_SizeLength = (pagePoint(4) - pagePoint(1)).length();
    m_FocusBefore = pagePoint(2);
    m_FocusSide = (m_FocusBefore - m).dot(KwConic::unitNormal(pagePoint(1) - pagePoint(0))) < 0.0
                      ? -1.0
                      : 1.0;
    // The dependency update hands the new place as the target, in stored coordinates.
    const KwVector t =
        fromUpdate ? controlPointsRef().groupRectangle().mapPoint(target) : point.snapPosition();
    // Moves that would bring the directrix ends, or the focus and the midpoint, within one unit of
    // each other are dropped with no point changed, since the normal and the ratio need a length
    // to work with.
    double tested = 0.0;
    if (index == 0) {
        tested = (pagePoint(1) - t).length();
        if (tested < 1.0)
            return;
    } else if (index == 1) {
        tested = (pagePoint(0) - t).length();
        if (tested < 1.0)
            return;
    } else if (index == 2) {
        tested = (t - m).length();
        qCDebug(kwFiguresLog) << "vTest length" << tested;
        qCDebug(kwFiguresLog) << "zeroFail" << (tested < 1.0);
        if (tested < 1.0)
            return;
    }
    qCDebug(kwFiguresLog) << "ModifyCP" << index << tested;
    // The vertex and the size handle take the raw target in a direct move, while the first three
    // points take the snapped position. In the condition that follows, constrainControlPoints has
    // to stay the first operand: it moves the dependent points, and behind the fromUpdate test it
    // would be skipped for dependency updates.
    setPagePoint(index, index <= 2 || fromUpdate ? t : target);
    // A point kept by its dependency stays attached.
    if (constrainControlPoints(index) && !fromUpdate)
        freeLink(controlPointsRef().point(index));
    // Attaching comes last, after the release above, so that a link made here is not dropped
    // again.
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigConicSection::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    if (!offersShapeCandidate() || controlPoints().size() < 3)
        return;
    // The part number is the row in this table, so the row order is the meaning of shapeNumber and
    // must stay as it is.
    const int ends[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int part = 0; part < 3; ++part) {
        if (shapeNumber != -1 && shapeNumber != part)
            continue;
        auto *line = new GADLine(controlPoints().mappedPoint(ends[part][0]),
                                 controlPoints().mappedPoint(ends[part][1]));
        line->update();
        GADCandidate candidate;
        // The candidate takes ownership of the line.
        candidate.setShape(std::unique_ptr<GADBase>(line));
        candidate.setShapeNumber(part);
        candidate.setFigure1(this);
        candidate.setId1(int(uniqueId()));
        candidates.append(std::move(candidate));
    }
}

int KwFigConicSection::editProperties(QWidget *, KwFigurePage *, KwUndoStack *, int, bool)
{
    return 0;
}

void KwFigConicSection::drawHandles(QPainter *painter, double zoom) const
{
    KwFigure::drawHandles(painter, zoom);
    if (!painter || zoom <= 0.0 || controlPoints().size() < 5)
        return;
    auto at = [this](int i) { return KwFamily::displayPoint(controlPoints(), i); };
    const QPointF m = (at(0) + at(1)) * 0.5;
    painter->save();
    // Width 0 is Qt's cosmetic pen, one pixel wide at any zoom.
    QPen working(GADSettings::workingLineColor(), 0.0);
    painter->setPen(working);
    painter->drawLine(at(0), at(1));
    painter->drawLine(m, at(2));
    painter->drawLine(at(1), at(4));
    KwArrowMark1 arrow;
    arrow.setPen(KwPen(working));
    arrow.setSolidColour(GADSettings::workingLineColor(), 255);
    arrow.draw(painter, KwVector(at(4)), KwVector(at(1)), 2, 10, false);
    arrow.draw(painter, KwVector(at(1)), KwVector(at(4)), 2, 10, false);

    painter->setPen(QPen(GADSettings::darkWorkingLineColor()));
    painter->setFont(QFont(QStringLiteral("Helvetica"), 9));
    // Dividing by the zoom keeps the gap between point and label constant on screen; at zoom 2 it
    // equals one control point size in drawing units.
    const double offset = 2.0 * GADSettings::controlPointSize() / zoom;
    auto label = [&](const QPointF &p, const QString &text) {
        drawRotatedText(painter, int(p.x() + offset), int(p.y()), Qt::AlignLeft, text, 0.0);
    };
    label(at(2), tr("Focus"));
    label(at(3), tr("Vertex"));
    label(at(4), tr("Size"));
    const KwVector v = KwVector(at(1) - at(0)) * 0.5;
    // The y sign is turned because y grows downwards, and the factor below converts radians to
    // degrees with the sign turned back: a directrix along (100, 100) gives -45 degrees here and
    // passes 45 to the text.
    const double angle = std::fabs(v.x) <= 1e-8 && std::fabs(v.y) <= 1e-8 ? 1000.0
                                                                         : std::atan2(-v.y, v.x);
    drawRotatedText(painter, int(m.x()), int(m.y()), Qt::AlignTop, tr("Directrix"),
                    -57.29577951 * angle);
    painter->restore();
}

QRect KwFigConicSection::extent(int flag) const
{
    return KwConic::curveExtent(controlPoints(), 5, flag, m_Curve);
}

bool KwFigConicSection::Near(const KwVector &p, double tolerance) const
{
    if (m_Directrix.isNear(p, tolerance))
        return true;
    const double scale = controlPoints().scale();
    if (KwConic::samplesNear(m_Curve, scale, p, tolerance))
        return true;
    // The second branch can be hit only when the figure is a hyperbola and its style shows that
    // branch.
    return m_Kind == Kind::Hyperbola && m_ConicData && m_ConicData->showHyperbolaReflection
           && KwConic::samplesNear(m_SecondBranch, scale, p, tolerance);
}

QString KwFigConicSection::shortTemplate() const
{
    // The kind is checked first because the ratio may still hold the value of an earlier solve.
    if (m_Kind == Kind::None)
        return tr("Conic Section");
    // Compares with the same rounded constant that constrainControlPoints snaps to. The exact
    // value, the square root of 2 minus 1, differs from it by about 4e-8, more than the tolerance,
    // so both places must share the constant.
    if (std::fabs(m_Ratio - rectangularRatio) <= 1e-8)
        return tr("Conic Section - Rectangular Hyperbola");
    if (std::fabs(m_Ratio - 0.5) <= 1e-8)
        return tr("Conic Section - Parabola");
    return m_Ratio > 0.5 ? tr("Conic Section - Ellipse") : tr("Conic Section - Hyperbola");
}

QString KwFigConicSection::infoTemplate() const
{
    if (m_Kind == Kind::None)
        return tr("Conic Section");
    if (std::fabs(m_Ratio - rectangularRatio) <= 1e-8)
        return tr("Conic Section - Rectangular Hyperbola");
    if (std::fabs(m_Ratio - 0.5) <= 1e-8)
        return tr("Parabola");
    return m_Ratio > 0.5 ? tr("Ellipse") : tr("Hyperbola");
}

// A read figure has had no clicks, so the counter is raised to 2 before solving; otherwise
// solveConic would stop at the directrix. A failed read leaves the figure unsolved.
void KwFigConicSection::markComplete(bool ok)
{
    if (!ok)
        return;
    setCurrentControlPoint(std::max(currentControlPoint(), 2));
    setChanged(true);
    UpdateGeometryInfo();
}

bool KwFigConicSection::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    const bool ok = KwFigure::read(stream, fileVersion);
    markComplete(ok);
    return ok;
}

bool KwFigConicSection::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    const bool ok = KwFigure::readVersion4(stream, fileVersion);
    markComplete(ok);
    return ok;
}

bool KwFigConicSection::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    const bool ok = KwFigure::readVersion3(stream, fileVersion);
    markComplete(ok);
    return ok;
}

void KwFigConicSection::exchangeValues(KwRecord &record, int mode)
{
    KwFigure::exchangeValues(record, mode);
    // Writing a record passes false here, so saving neither marks the figure changed nor solves it
    // again.
    markComplete(isReadMode(mode));
}
