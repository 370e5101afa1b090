/*
 * Builds a rotated rectangle from three control points, with GADRectangle working out the far
 * corners when the full outline is needed. Painting does this from display positions, mapped
 * points divided by the scale, while measuring and UpdateGeometryInfo do it in page units. Point 2
 * is a height handle that need not coincide with a corner, so code that wants corners has to take
 * them from the derived frame. Creation places the points in order, the later ones following along
 * until their own step.
 */
#include "figures/lines/kwfigrectangled.h"

#include "figures/family/kwfamily.h"
#include "figures/gad/gadsettings.h"
#include "figures/lines/kwrectangleshared.h"

#include "foundation/util/kwdrawutil.h"

#include <QtGui/QPainter>

KwFigRectAngled::KwFigRectAngled() : m_RectData(styleRecord())
{
    setType(14);
    setName(QStringLiteral("Rectangle"));
    setVariables(QStringLiteral("$height,$width,$perimeter,$area"));
    controlPointsRef().resize(3);
    setControlPointCount(3);
    setClassName(QStringLiteral("KwFigRectAngled"));
}

void KwFigRectAngled::assign(const KwFigRectAngled &other)
{
    copyFrom(&other);
}

GADRectangle KwFigRectAngled::displayFrame() const
{
    const double scale = controlPoints().usableScale();
    const double f = 1.0 / scale;
    return GADRectangle(mappedCorner(0) * f, mappedCorner(1) * f, mappedCorner(2) * f);
}

void KwFigRectAngled::displayCorners(QPointF corners[4]) const
{
    const GADRectangle frame = displayFrame();
    for (int i = 0; i < 4; ++i)
        corners[i] = frame.corner(i).toQPointF();
}

void KwFigRectAngled::UpdateGeometryInfo()
{
    // The base version would ask for a fourth control point, which this figure lacks, and
    // mappedCorner(3) would come back as a default vector. Deriving the corners first avoids that.
    const GADRectangle frame(mappedCorner(0), mappedCorner(1), mappedCorner(2));
    setFrame(frame.corner(0), frame.corner(1), frame.corner(2), frame.corner(3));
}

void KwFigRectAngled::drawFill(QPainter *painter, const KwPen &, const QBrush &brush) const
{
    QPointF corners[4];
    displayCorners(corners);
    KwRectangleShared::fill(painter, brush, corners);
}

void KwFigRectAngled::drawLine(QPainter *painter, const KwPen &pen, const QBrush &,
                               const KwFigurePage *) const
{
    QPointF corners[4];
    displayCorners(corners);
    KwRectangleShared::drawFrame(painter, pen, corners, *m_RectData, controlPoints().scale());
}

QString KwFigRectAngled::variableValue(const QString &name) const
{
    const GADRectangle frame(mappedCorner(0), mappedCorner(1), mappedCorner(2));
    return KwRectangleShared::variableValue(*this, name, frame.corner(0), frame.corner(1),
                                            frame.corner(3));
}

void KwFigRectAngled::drawHandles(QPainter *painter, double zoom) const
{
    KwFigure::drawHandles(painter, zoom);
    if (!painter || zoom <= 0.0 || controlPoints().size() < 3)
        return;
    const GADRectangle frame = displayFrame();
    const double scale = controlPoints().usableScale();
    const KwVector handle = mappedCorner(2) * (1.0 / scale);
    GADLine farSide(frame.corner(2), frame.corner(3));
    farSide.update();
    // The tolerance absorbs rounding, since a handle between the far corners lies on this line
    // only up to floating-point error.
    if (farSide.isNear(handle, 1e-6))
        return;
    const KwVector nearer = (handle - frame.corner(2)).length() <= (handle - frame.corner(3)).length()
                                ? frame.corner(2)
                                : frame.corner(3);
    painter->save();
    QPen pen(GADSettings::workingLineColor());
    // Dividing by the zoom keeps the guide one pixel wide on a painter scaled by it: at zoom 4 the
    // width is 0.25.
    pen.setWidthF(1.0 / zoom);
    painter->setPen(pen);
    painter->drawLine(handle.toQPointF(), nearer.toQPointF());
    painter->restore();
}

void KwFigRectAngled::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    const KwVector corners[4] = {m_Frame.corner(0), m_Frame.corner(1), m_Frame.corner(2),
                                 m_Frame.corner(3)};
    KwRectangleShared::appendEdges(this, corners, candidates, shapeNumber);
}

void KwFigRectAngled::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                               bool fromUpdate)
{
    KwFamily::moveFreePoint(this, index, 3, point, target, attach, fromUpdate);
}

void KwFigRectAngled::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    setChanged(true);
    if (currentControlPoint() == 0) {
        // Points 1 and 2 start on point 0, so the outline has no size until the next step moves
        // them.
        for (int i = 0; i < 3; ++i)
            setControlPointPosition(i, p);
    } else if (currentControlPoint() == 1) {
        // Point 2 moves along with point 1, keeping the height at zero until the third step.
        setControlPointPosition(1, p);
        setControlPointPosition(2, p);
    } else if (currentControlPoint() == 2) {
        if (isShiftPressed()) {
            const KwVector c1 = controlPointsRef().pointAt(1);
            const KwVector d = c1 - controlPointsRef().pointAt(0);
            // The base side turned by a quarter keeps its length, so either candidate completes a
            // square. With point 0 at (0, 0), point 1 at (10, 0) and the pointer at (12, -3), the
            // candidates are (10, 10) and (10, -10), and the second is nearer. A tie goes to the
            // first.
            const KwVector n(-d.y, d.x);
            const KwVector plus = c1 + n;
            const KwVector minus = c1 - n;
            setControlPointPosition(2, (plus - p).length() <= (minus - p).length() ? plus : minus);
        } else {
            setControlPointPosition(2, p);
        }
    }
    UpdateGeometryInfo();
}

bool KwFigRectAngled::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}

KwVector KwFigRectAngled::oppositePoint(int i) const
{
    // The two ends of the base side answer for each other. Point 2 has no partner and gets its own
    // mapped position.
    if (i == 0)
        return mappedCorner(1);
    if (i == 1)
        return mappedCorner(0);
    return mappedCorner(i);
}

QString KwFigRectAngled::shortTemplate() const
{
    return KwFigure::tr("Rectangle - $width$u by $height$u");
}

QString KwFigRectAngled::infoTemplate() const
{
    return KwFigure::tr("Height = $height$u\n\"Width\" = $width$u\nPerimeter = $perimeter$u\n"
                        "Area = $area$su");
}
