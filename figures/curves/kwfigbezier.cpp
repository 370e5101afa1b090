/*
 * Draws and measures a cubic curve whose control points 0 and 1 are its ends, with point 2 the
 * handle joined to 0 and point 3 the handle joined to 1. Changes to the points mark the figure
 * stale, and UpdateGeometryInfo then rebuilds m_Shape. Drawing and the length variable read that
 * shape without rebuilding it, so a change must be followed by an update before they show it.
 * Arrowheads, closing and line type come from m_CurveData.
 */
#include "figures/curves/kwfigbezier.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

KwFigBezier::KwFigBezier(int type) : m_CurveData(styleRecord())
{
    // The figure is handed the address of the curve inside m_Shape, so later rebuilds must refill
    // that same object rather than replace it.
    setGeometry(&m_Shape.curve);
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(type);
    setName(QStringLiteral("Bezier"));
    setKind(name());
    setVariables(QStringLiteral("$length"));
    m_CurveData->loadDefaults(false);
    setClassName(QStringLiteral("KwFigBezier"));
}

void KwFigBezier::assign(const KwFigBezier &other)
{
    copyFrom(&other);
    // The sampled paths belong to the old points and must be rebuilt from the copied ones.
    setNeedUpdate(true);
}

void KwFigBezier::copyStyleFrom(const KwFigure *other)
{
    KwFigure::copyStyleFrom(other);
    const auto *source = other ? dynamic_cast<const KwEditDataSmoothLine *>(other->editData()) : nullptr;
    // The base style has been copied by now; arrowheads follow only between figures of the same
    // type.
    if (!source || other->type() != type())
        return;
    m_CurveData->copyArrows(*source);
}

void KwFigBezier::setChanged(bool changed)
{
    KwFigure::setChanged(changed);
    // Passing false does not clear the stale flag; that is left to UpdateGeometryInfo, after it
    // has rebuilt the shape.
    if (changed)
        setNeedUpdate(true);
}

void KwFigBezier::UpdateGeometryInfo()
{
    // With fewer than four points the flag stays set, so the rebuild is put off rather than lost.
    if (!needsUpdate() || controlPoints().size() < 4)
        return;
    m_Shape.curve.clear();
    m_Shape.curve.setControlPolygon(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1),
                                    controlPoints().mappedPoint(2), controlPoints().mappedPoint(3));
    m_Shape.rebuild(*this, *m_CurveData);
    setNeedUpdate(false);
}

void KwFigBezier::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const int i = currentControlPoint();
    setControlPointPosition(i, point->snapPosition());
    switch (i) {
    case 0:
        for (int k = 1; k < 4; ++k)
            setControlPointPosition(k, point->snapPosition());
        break;
    case 1:
        // Handles on the opposite ends: the curve is the straight segment.
        setControlPointPosition(2, controlPoints().position(1));
        // With ends at 0 and 1000 the cubic's values are 0, 1000, 0, 1000: it passes 437.5 at a
        // quarter and 500 at half of its parameter, and never turns back.
        setControlPointPosition(3, controlPoints().position(0));
        break;
    case 2:
        // Until its own click, the second handle waits at the middle of the ends.
        setControlPointPosition(3,
                                (controlPoints().position(0) + controlPoints().position(1)) * 0.5);
        break;
    default:
        break;
    }
    setNeedUpdate(true);
    UpdateGeometryInfo();
}

bool KwFigBezier::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() < 4)
        return false;
    setNeedUpdate(true);
    UpdateGeometryInfo();
    // The fourth click raises the index to 4, one past the last point, so it is set back to 3.
    setCurrentControlPoint(3);
    setControlPointCount(4);
    return true;
}

void KwFigBezier::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                           bool fromUpdate)
{
    moveCurvePoint(this, index, point, target, attach, fromUpdate);
}

bool KwFigBezier::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

QRect KwFigBezier::extent(int mode) const
{
    // A cubic curve stays inside the hull of its four control points, so their box holds it
    // without sampling. The smaller of the two counts keeps the range within the points present.
    return KwFamily::controlPointExtent(
        controlPoints(), qMin(int(controlPointCount()), controlPoints().size()), mode);
}

void KwFigBezier::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                           const KwFigurePage *page) const
{
    if (controlPoints().size() < 4)
        return;
    QPointF p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = KwFamily::displayPoint(controlPoints(), i);
    // In this mode the handle lines go first, so the curve lies over them, and the shape omits its
    // arrowheads.
    if (paintMode(page) == 1) {
        painter->setPen(QPen(GADSettings::workingLineColor()));
        painter->drawLine(p[0], p[2]);
        painter->drawLine(p[1], p[3]);
    }
    m_Shape.paint(painter, pen, brush, paintMode(page), *m_CurveData, controlPoints().scale(), p[0], p[1]);
}

void KwFigBezier::drawHandles(QPainter *painter, double zoom) const
{
    KwFigure::drawHandles(painter, zoom);
    if (!showHandles() || !painter || controlPoints().size() < 4)
        return;
    // Saving and restoring keeps the working pen from reaching whatever is painted next.
    painter->save();
    painter->setPen(QPen(GADSettings::workingLineColor()));
    painter->drawLine(KwFamily::displayPoint(controlPoints(), 0),
                      KwFamily::displayPoint(controlPoints(), 2));
    painter->drawLine(KwFamily::displayPoint(controlPoints(), 1),
                      KwFamily::displayPoint(controlPoints(), 3));
    painter->restore();
}

QString KwFigBezier::variableName(int i) const
{
    return i == 0 ? QStringLiteral("$length") : QString();
}

QString KwFigBezier::variableValue(const QString &requested) const
{
    const QString name = KwVariableFrame::key(requested);
    // The length is that of the curve as last rebuilt.
    if (name == QLatin1String("$length"))
        return KwVariableFrame(*this).lengthText(m_Shape.curve.length());
    return KwVariableFrame::otherText(name);
}

QString KwFigBezier::shortTemplate() const
{
    return tr("$length$u");
}

QString KwFigBezier::infoTemplate() const
{
    return QString();
}

