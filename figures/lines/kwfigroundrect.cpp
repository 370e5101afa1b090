/*
 * Adds a corner radius to the four-corner frame, held both as a number in the style record and as
 * a handle, point 4, on the edge from corner 0 to corner 1. Dragging the handle sets the radius,
 * and placeRadiusHandle then caps it and puts the two back in step before UpdateGeometryInfo
 * passes it to the rounded geometry. Painting limits the radius once more without changing the
 * record, while the variables report the stored value.
 */
#include "figures/lines/kwfigroundrect.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/lines/kwlinerules.h"

#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// A quarter circle as one cubic: its inner control points lie this part of the radius
// from the corner (1 - 0.5522847498).
constexpr double cornerControl = 0.4477152502;

// The radius kept from a length: a length worked out along a turned edge comes out a
// hair below a whole number, and plain truncation would shrink the radius at every drag.
int storedRadius(double length)
{
    // A computed 11.9999999 is kept as 12, while 11.6 still becomes 11.
    return int(length + 1e-6);
}

KwVector unitOf(const KwVector &v)
{
    KwVector u = v;
    u.normalize();
    return u;
}

} // namespace

KwFigRoundRect::KwFigRoundRect() : m_RoundData(styleRecord())
{
    m_RoundData->loadDefaults(false);
    // This replaces the plain frame registered by the base constructor, which has already run.
    setGeometry(&m_Round);
    setType(20);
    setName(QStringLiteral("RoundRectangle"));
    setVariables(QStringLiteral("$height,$width,$perimeter,$area,$radius"));
    controlPointsRef().resize(5);
    setControlPointCount(5);
    setSliderCount(1);
    setClassName(QStringLiteral("KwFigRoundRect"));
}

void KwFigRoundRect::assign(const KwFigRoundRect &other)
{
    copyFrom(&other);
}

double KwFigRoundRect::drawnRadius() const
{
    const KwVector c0 = mappedCorner(0);
    const double a = (mappedCorner(1) - c0).length();
    const double b = (mappedCorner(3) - c0).length();
    // An arc may take at most half of either side, or neighbouring arcs would overlap: a 100 by 40
    // frame with radius 30 is drawn with 20.
    return std::max(0.0, std::min({double(m_RoundData->m_Radius), a / 2.0, b / 2.0}));
}

void KwFigRoundRect::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                              const KwFigurePage *) const
{
    if (!painter)
        return;
    const double scale = controlPoints().usableScale();
    const double f = 1.0 / scale;
    const KwVector c[4] = {mappedCorner(0) * f, mappedCorner(1) * f, mappedCorner(2) * f,
                           mappedCorner(3) * f};
    const double r = drawnRadius() * f;
    const KwVector u = unitOf(c[1] - c[0]);
    const KwVector v = unitOf(c[3] - c[0]);
    // At each corner: towards the previous corner and towards the next one.
    const KwVector back[4] = {v, u * -1.0, v * -1.0, u};
    const KwVector ahead[4] = {u, v, u * -1.0, v * -1.0};

    QPainterPath path;
    // The outline starts where the arc of corner 0 ends, so the loop visits corners 1, 2, 3 and
    // finally 0 and comes back to this point.
    path.moveTo((c[0] + ahead[0] * r).toQPointF());
    for (int k = 1; k <= 4; ++k) {
        const int i = k % 4;
        path.lineTo((c[i] + back[i] * r).toQPointF());
        // With a radius of 10 the arc starts and ends 10 from the corner, and its inner control
        // points lie about 4.48 from it.
        path.cubicTo((c[i] + back[i] * (cornerControl * r)).toQPointF(),
                     (c[i] + ahead[i] * (cornerControl * r)).toQPointF(),
                     (c[i] + ahead[i] * r).toQPointF());
    }
    path.closeSubpath();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPath(path);
    painter->setPen(pen.pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

QString KwFigRoundRect::variableValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(*this);
    const KwVector c0 = mappedCorner(0);
    const double width = (mappedCorner(1) - c0).length();
    const double height = (mappedCorner(3) - c0).length();
    // The stored radius, even where the drawing shows a smaller one.
    const double r = m_RoundData->m_Radius;
    if (n == QLatin1String("$height"))
        return frame.lengthText(height);
    if (n == QLatin1String("$width"))
        return frame.lengthText(width);
    // The straight parts plus one full circle made up by the four arcs: 100 by 40 with radius 10
    // gives 160 + 40 + 62.83 = 262.83.
    if (n == QLatin1String("$perimeter"))
        return frame.lengthText(2.0 * (width - 2.0 * r) + 2.0 * (height - 2.0 * r)
                                + 6.283185307179586 * r);
    // Rounding removes four radius squares less one circle: for 100 by 40 with radius 10 that is
    // 4000 - 85.84 = 3914.16.
    if (n == QLatin1String("$area"))
        return frame.areaText(width * height - 0.8584073464102069 * r * r);
    if (n == QLatin1String("$radius"))
        return frame.lengthText(r);
    return KwVariableFrame::otherText(n);
}

void KwFigRoundRect::collectShapeCandidate(GADCandidateList &, int)
{
}

GADBase *KwFigRoundRect::newGeometryCopy() const
{
    return m_Frame.clone();
}

bool KwFigRoundRect::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(&m_Round, p, tolerance);
}

// Caps the radius at half of edge 1, places the handle there and stores the capped value, so a
// radius lost by shrinking the edge does not return when it grows again. An edge of 50 turns 30
// into 25. With no length the handle sits on corner 0 and the radius becomes 0.
void KwFigRoundRect::placeRadiusHandle()
{
    const KwVector p0 = controlPointsRef().pointAt(0);
    const KwVector d = controlPointsRef().pointAt(1) - p0;
    const double length = d.length();
    const double r = std::min(double(m_RoundData->m_Radius), length / 2.0);
    const KwVector handle = length > 0.0 ? p0 + d * (r / length) : p0;
    setControlPointPosition(4, handle);
    m_RoundData->m_Radius = storedRadius((handle - p0).length());
}

void KwFigRoundRect::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                              bool fromUpdate)
{
    if (!fromUpdate && !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    for (int i = 0; i < 5; ++i)
        controlPointsRef().pointAt(i);
    if (index >= 4) {
        // The line of edge 1 itself: the straight part of the edge vanishes when the
        // radius reaches half the side.
        const KwVector p0 = controlPoints().position(0);
        KwVector onEdge = KwLineRules::footOnLine(p0, controlPoints().position(1),
                                                  point.snapPosition());
        // Beyond corner 0, away from the edge, the corner is as sharp as it gets.
        if ((onEdge - p0).dot(controlPoints().position(1) - p0) < 0.0)
            onEdge = p0;
        // A pull past the middle is accepted here and cut back by placeRadiusHandle: on an edge of
        // 100, 80 becomes 50.
        setControlPointPosition(4, onEdge);
        m_RoundData->m_Radius = storedRadius((onEdge - controlPoints().position(0)).length());
    } else {
        controlPointsRef().dragFrameCorner(index, point.snapPosition(), false);
    }
    // Corner drags need this too, since they can change the edge that carries the handle. It must
    // come before UpdateGeometryInfo, which reads the stored radius.
    placeRadiusHandle();
    UpdateGeometryInfo();
    if (!fromUpdate)
        attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigRoundRect::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    setChanged(true);
    if (currentControlPoint() == 0) {
        for (int i = 0; i < 4; ++i)
            setControlPointPosition(i, p);
    } else if (currentControlPoint() == 2) {
        setControlPointPosition(2, p);
        // Just one coordinate of each neighbour changes; corner 1 keeps its y and corner 3 its x
        // from the first step, which leaves the frame parallel to the axes.
        controlPointsRef().pointAt(1).x = p.x;
        controlPointsRef().pointAt(3).y = p.y;
        // The radius handle on edge 1, which runs left or up when the drag does; along
        // positive x while that edge has no length yet.
        const KwVector c0 = controlPointsRef().pointAt(0);
        KwVector along = controlPointsRef().pointAt(1) - c0;
        if (along.length() > 0.0)
            along.setLength(m_RoundData->m_Radius);
        else
            along = KwVector(m_RoundData->m_Radius, 0.0);
        setControlPointPosition(4, c0 + along);
    }
    UpdateGeometryInfo();
}

bool KwFigRoundRect::creationClick()
{
    UpdateGeometryInfo();
    if (currentControlPoint() == 0) {
        setCurrentControlPoint(2);
        return false;
    }
    if (currentControlPoint() == 2)
        setCurrentControlPoint(4);
    return true;
}

void KwFigRoundRect::UpdateGeometryInfo()
{
    const KwVector c0 = mappedCorner(0);
    const KwVector c1 = mappedCorner(1);
    const KwVector c2 = mappedCorner(2);
    const KwVector c3 = mappedCorner(3);
    // The rounded geometry takes corner 3 before corner 2, unlike setFrame. Both are refreshed so
    // that hit tests and the inherited frame follow the same corners.
    m_Round.setGeometry(c0, c1, c3, c2, double(m_RoundData->m_Radius));
    setFrame(c0, c1, c2, c3);
}

int KwFigRoundRect::complexityCount() const
{
    return 6;
}

QString KwFigRoundRect::shortTemplate() const
{
    return KwFigure::tr("Rounded Rectangle - Height = $height$u Width = $width$u");
}

QString KwFigRoundRect::infoTemplate() const
{
    return KwFigure::tr("Height = $height$u\n\"Width\" = $width$u\nRadius = $radius$u\n"
                        "Perimeter = $perimeter$u\nArea = $area$su");
}
