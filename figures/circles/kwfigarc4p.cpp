/*
 * Makes and edits an arc on an ellipse that is defined by a four-cornered frame. The corners
 * determine m_Arc's centre and axes in UpdateGeometryInfo, and the three arc points are then
 * projected onto that ellipse, so the frame has to be up to date before an arc point is placed.
 * During creation setCreationPoint moves the point of the current step and creationClick decides
 * whether the step is finished, going through steps 0, 2, 4, 5 and 6. Drawing and variable values
 * come from the base class.
 */
#include "figures/circles/kwfigarc4p.h"

#include "figures/gad/gadrectangle.h"

#include "foundation/seams/kwkeyboard.h"

#include <algorithm>
#include <cmath>

KwFigArc4P::KwFigArc4P()
{
    // The base constructor has already set a name and variable list for circular arcs; the calls
    // after this one replace them.
    setUp(7, 46, 0.2, styleRecord());
    setName(QStringLiteral("Elliptical Arc"));
    setVariables(QStringLiteral(
        "$centre,$start,$stop,$length,$minoraxis,$majoraxis,$angle,$eccentricity"));
    setClassName(QStringLiteral("KwFigArc4P"));
}

void KwFigArc4P::assign(const KwFigArc4P &other)
{
    copyFrom(&other);
}

QString KwFigArc4P::variableName(int index) const
{
    // Same order as the list in the constructor; an index outside it gives a null string.
    static const char *const names[] = {"$centre",    "$start",     "$stop",  "$length",
                                        "$minoraxis", "$majoraxis", "$angle", "$eccentricity"};
    if (index < 0 || index >= int(sizeof names / sizeof names[0]))
        return QString();
    return QString::fromLatin1(names[index]);
}

void KwFigArc4P::setExplicitAngles(double rotation, double centralAngle)
{
    placeByAngles(rotation, centralAngle, 4, 5, 6);
}

QString KwFigArc4P::variableValue(const QString &name) const
{
    return ellipticalValue(name);
}

void KwFigArc4P::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                          bool fromUpdate)
{
    if (index < 0 || controlPoints().size() < 7
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    if (index <= 3) {
        GADRectangle frame(controlPoints().position(0), controlPoints().position(1),
                           controlPoints().position(2), controlPoints().position(3));
        // The arc points are noted in frame coordinates before the drag. Taken afterwards, they
        // would be measured in the new frame and map back to where they were, off the reshaped
        // ellipse.
        KwVector local[3];
        for (int i = 0; i < 3; ++i)
            local[i] = frame.toLocalPoint(controlPoints().position(4 + i));
        frame.dragCorner(index, point.snapPosition());
        for (int i = 0; i < 4; ++i)
            setPoint(i, frame.corner(i));
        for (int i = 0; i < 3; ++i)
            setPoint(4 + i, frame.mapPoint(local[i]));
    } else {
        setPoint(index, m_Arc.nearestPointOnEllipse(point.snapPosition()));
    }
    setChanged(true);
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigArc4P::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int step = currentControlPoint();
    if (step < 0 || step > 6)
        return;
    setPoint(step, p);
    if (step == 0) {
        // All corners start on the first point, so the frame is flat until the opposite corner
        // moves away.
        for (int i = 1; i < 4; ++i)
            setPoint(i, p);
    } else if (step == 2) {
        const KwVector c0 = controlPointsRef().pointAt(0);
        if (KwKeyboard::modifiers() & Qt::ShiftModifier) {
            // The shorter side wins and each direction keeps its sign: from (0, 0) to (30, -20) m
            // is 20 and corner 2 lands on (20, -20).
            const double dx = p.x - c0.x;
            const double dy = p.y - c0.y;
            const double m = std::min(std::fabs(dx), std::fabs(dy));
            const double sx = dx < 0.0 ? -m : m;
            const double sy = dy < 0.0 ? -m : m;
            setPoint(2, c0 + KwVector(sx, sy));
            setPoint(1, KwVector(c0.x + sx, c0.y));
            setPoint(3, KwVector(c0.x, c0.y + sy));
        } else {
            setPoint(1, KwVector(p.x, c0.y));
            setPoint(3, KwVector(c0.x, p.y));
        }
    } else if (step == 4) {
        // m_Arc must match the finished frame before the nearest point is taken from it.
        setChanged(true);
        UpdateGeometryInfo();
        const KwVector q = m_Arc.nearestPointOnEllipse(p);
        for (int i = 4; i < 7; ++i)
            setPoint(i, q);
    } else if (step == 5) {
        setPoint(5, m_Arc.nearestPointOnEllipse(p));
        const KwVector start = controlPointsRef().pointAt(4);
        const KwVector stop = controlPointsRef().pointAt(5);
        // The direction point is set once, at the first stop position that differs from the start.
        // Later moves of the stop leave it alone, so the arc keeps running the way it first went,
        // even past half a turn.
        if (m_DirectionPointPending
            && (std::fabs(stop.x - start.x) > 1e-8 || std::fabs(stop.y - start.y) > 1e-8)) {
            setPoint(6, stop);
            m_DirectionPointPending = false;
        }
    }
    setChanged(true);
    UpdateGeometryInfo();
}

bool KwFigArc4P::creationClick()
{
    // A click counts only when it places a real point: a flat frame holds no ellipse to
    // put the arc on, and an arc point the ellipse cannot give is asked for again.
    auto placed = [this](int from, int to) {
        for (int i = from; i <= to; ++i) {
            if (GADBase::isNoPoint(controlPointsRef().pointAt(i)))
                return false;
        }
        return true;
    };
    switch (currentControlPoint()) {
    case 0:
        // Corners 1 and 3 are derived from 0 and 2, so step 1 is skipped here and step 3 after the
        // next click.
        setCurrentControlPoint(2);
        return false;
    case 2:
        // Written as a negated test so that an axis that is not a number is refused as well as a
        // zero one.
        if (!(m_Arc.firstSemiAxis() > 0.0 && m_Arc.secondSemiAxis() > 0.0))
            return false;
        setCurrentControlPoint(4);
        return false;
    case 4:
        if (placed(4, 4))
            setCurrentControlPoint(5);
        return false;
    case 5: {
        if (!placed(4, 6))
            return false;
        setChanged(true);
        UpdateGeometryInfo();
        // All three projections are checked before one is stored, so a failed click leaves the
        // points and the step unchanged. The second UpdateGeometryInfo then takes in the projected
        // points.
        KwVector onEllipse[3];
        for (int i = 0; i < 3; ++i)
            onEllipse[i] = m_Arc.nearestPointOnEllipse(controlPointsRef().pointAt(4 + i));
        for (const KwVector &p : onEllipse) {
            if (GADBase::isNoPoint(p))
                return false;
        }
        setCurrentControlPoint(6);
        for (int i = 0; i < 3; ++i)
            setPoint(4 + i, onEllipse[i]);
        UpdateGeometryInfo();
        return true;
    }
    default:
        return true;
    }
}

// Corner 2 is not read: corners 0, 1 and 3 fix the ellipse. With (0, 0), (40, 0) and (0, 20) the
// centre is (20, 10) and the semi-axes are 20 and 10. The first axis follows the side from 0 to 1
// and may be the shorter one.
void KwFigArc4P::UpdateGeometryInfo()
{
    if (controlPoints().size() < 7)
        return;
    const KwVector p0 = mapped(0);
    const KwVector s = mapped(1) - p0;
    const KwVector r = mapped(3) - p0;
    m_Arc.setCentre(p0 + s * 0.5 + r * 0.5);
    m_Arc.setSemiAxes(s.length() / 2.0, r.length() / 2.0);
    KwVector u = s;
    u.normalize();
    m_Arc.setAxisDirection(u);
    m_Arc.setPoints(mapped(4), mapped(5), mapped(6));
    finishGeometry();
}

void KwFigArc4P::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                          const KwFigurePage *page) const
{
    // Paint mode 1 shows the whole ellipse and the two end points along with the arc.
    if (paintMode(page) == 1)
        drawConstruction(painter, brush, 4, 5);
    else
        KwFigArcBase::drawLine(painter, pen, brush, page);
}

QString KwFigArc4P::shortTemplate() const
{
    return KwFigure::tr("Elliptical Arc");
}

QString KwFigArc4P::infoTemplate() const
{
    return KwFigure::tr("Centre $centre\nMajor Axis = $majoraxis$u\nMinor Axis = "
                        "$minoraxis$u\n\"Length\" = $length$u\nStart $start\nStop "
                        "$stop\nCentral Angle = $angle\nEccentricity = $eccentricity");
}
