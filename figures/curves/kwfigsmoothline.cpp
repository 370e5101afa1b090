/*
 * Records a stroke as a row of control points and runs a smooth curve through them. During
 * creation, setCreationPoint moves the last point with the pointer and creationClick decides
 * whether that point is kept and a new one started. Everything that changes points marks the
 * figure as stale, and UpdateGeometryInfo then rebuilds the shared m_Shape that painting and the
 * length text read. Editing from the dialog needs aimPointEdit first, since addPoint and
 * deletePoint work on the place and index it stored.
 */
#include "figures/curves/kwfigsmoothline.h"

#include "figures/curves/kwfigbezier.h"
#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"

#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

KwFigSmoothLine::KwFigSmoothLine(int type) : m_CurveData(styleRecord())
{
    // The figure's geometry is its own m_Shape.curve, so hit tests through geometry() see each
    // rebuild without a new pointer being set.
    setGeometry(&m_Shape.curve);
    // Two slots exist while the count is still 0, because the first creation point fills both
    // index 0 and index 1.
    controlPointsRef().resize(2);
    setControlPointCount(0);
    setType(type);
    setName(QStringLiteral("Smoothline"));
    setKind(name());
    setVariables(QStringLiteral("$length"));
    // Defaults are loaded before the layout flag is set, so loading them cannot overwrite it.
    m_CurveData->loadDefaults(false);
    // Only the smooth lines of type 39 wrote their record in the older layout.
    m_CurveData->m_OldLayout = type == 39 ? 1 : 0;
    setClassName(QStringLiteral("KwFigSmoothLine"));
}

void KwFigSmoothLine::assign(const KwFigSmoothLine &other)
{
    copyFrom(&other);
    setNeedUpdate(true);
}

void KwFigSmoothLine::copyStyleFrom(const KwFigure *other)
{
    KwFigure::copyStyleFrom(other);
    const auto *source = other ? dynamic_cast<const KwEditDataSmoothLine *>(other->editData()) : nullptr;
    // A Bezier curve carries the same record type, so the cast alone would let it through; only
    // figures of the smoothed curve type hand over their arrows.
    if (!source || other->type() != KwFigureType::SmoothedCurve)
        return;
    m_CurveData->copyArrows(*source);
}

void KwFigSmoothLine::setChanged(bool changed)
{
    KwFigure::setChanged(changed);
    // Clearing the changed state leaves the stale flag alone, so a pending rebuild is not lost.
    if (changed)
        setNeedUpdate(true);
}

void KwFigSmoothLine::UpdateGeometryInfo()
{
    if (!needsUpdate())
        return;
    m_Shape.curve.clear();
    // The count and the array size are kept separately and can differ; the smaller one bounds
    // every read.
    const int count = qMin(int(controlPointCount()), controlPoints().size());
    for (int i = 0; i < count; ++i)
        m_Shape.curve.addPoint(controlPoints().mappedPoint(i));
    m_Shape.curve.computeControlPoints(m_CurveData->m_Closed, 0.35);
    m_Shape.rebuild(*this, *m_CurveData);
    setNeedUpdate(false);
}

void KwFigSmoothLine::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    setControlPointPosition(currentControlPoint(), point->snapPosition());
    // The first position becomes both the fixed start and point 1, which then follows the pointer,
    // so the count is 2 from the outset.
    if (currentControlPoint() == 0) {
        setControlPointPosition(1, point->snapPosition());
        setCurrentControlPoint(1);
    }
    setControlPointCount(uint(qMax(int(controlPointCount()), currentControlPoint() + 1)));
    setNeedUpdate(true);
    UpdateGeometryInfo();
}

bool KwFigSmoothLine::creationClick()
{
    const int c = currentControlPoint();
    const KwVector d = c >= 1 && c < controlPoints().size()
                           ? controlPoints().position(c) - controlPoints().position(c - 1)
                           : KwVector();
    // Once the moving point is far enough from the one before, it stays and a new one starts on
    // top of it. With a recording distance of 10 and point 1 at 12 from point 0, point 1 is kept,
    // point 2 becomes current and the count is 3. At 7, point 1 simply keeps moving.
    if (c < lastRecordedIndex && d.length() >= m_CurveData->m_Length) {
        setCurrentControlPoint(c + 1);
        setControlPointPosition(c + 1, controlPoints().position(c));
    }
    setControlPointCount(uint(currentControlPoint() + 1));
    setNeedUpdate(true);
    UpdateGeometryInfo();
    // The stroke never completes itself, however many points it has.
    return false;
}

void KwFigSmoothLine::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                               bool fromUpdate)
{
    moveCurvePoint(this, index, point, target, attach, fromUpdate);
}

bool KwFigSmoothLine::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

QRect KwFigSmoothLine::extent(int mode) const
{
    return KwFamily::controlPointExtent(
        controlPoints(), qMin(int(controlPointCount()), controlPoints().size()), mode);
}

void KwFigSmoothLine::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                               const KwFigurePage *page) const
{
    const int count = qMin(int(controlPointCount()), controlPoints().size());
    if (count < 1)
        return;
    m_Shape.paint(painter, pen, brush, paintMode(page), *m_CurveData, controlPoints().scale(),
                  KwFamily::displayPoint(controlPoints(), 0), KwFamily::displayPoint(controlPoints(), count - 1));
}

QString KwFigSmoothLine::variableName(int i) const
{
    return i == 0 ? QStringLiteral("$length") : QString();
}

QString KwFigSmoothLine::variableValue(const QString &requested) const
{
    const QString name = KwVariableFrame::key(requested);
    if (name == QLatin1String("$length"))
        return KwVariableFrame(*this).lengthText(m_Shape.curve.length());
    return KwVariableFrame::otherText(name);
}

QString KwFigSmoothLine::shortTemplate() const
{
    return tr("$length$u");
}

QString KwFigSmoothLine::infoTemplate() const
{
    return QString();
}

QPoint KwFigSmoothLine::propertiesPoint() const
{
    const int count = qMin(int(controlPointCount()), controlPoints().size());
    // With fewer than two points there is no first segment, so a position far off the page is
    // returned.
    const KwVector at =
        count >= 2 ? (controlPoints().mappedPoint(0) + controlPoints().mappedPoint(1)) * 0.5
                   : KwVector(-1000000, -1000000);
    return QPoint(int(at.x), int(at.y));
}

bool KwFigSmoothLine::aimPointEdit(const QPoint &point)
{
    // Stored even when no point is hit, because addPoint needs the place and not an index.
    m_PropertiesPoint = QPointF(point);
    KwVector near(point.x(), point.y());
    m_NearIndex = controlPointAt(&near);
    return m_NearIndex >= 0;
}

void KwFigSmoothLine::addPoint()
{
    const int count = qMin(int(controlPointCount()), controlPoints().size());
    if (count >= lastRecordedIndex + 1)
        return;
    // The nearest segment is searched on the curve, so a stale curve must be rebuilt first.
    UpdateGeometryInfo();
    KwParameter parameter;
    m_Shape.curve.nearestPoint(KwVector(m_PropertiesPoint), parameter, 1);
    const int s = m_Shape.curve.segmentAtParameter(parameter);
    const int at = s + 1;
    controlPointsRef().resize(qMax(controlPoints().size(), count + 1));
    // Runs from the top down so that no point is overwritten before it is moved. With 4 points and
    // segment 1, the new index is 2: point 3 goes to 4, then 2 to 3.
    for (int i = count; i > at; --i)
        controlPointsRef().point(i) = controlPoints().at(i - 1);
    // A fresh control point clears what the moved point left in this slot before the position is
    // set.
    controlPointsRef().point(at) = KwControlPoint();
    setControlPointPosition(at, KwVector(m_PropertiesPoint));
    setControlPointCount(controlPointCount() + 1);
    setNeedUpdate(true);
}

void KwFigSmoothLine::deletePoint()
{
    const int count = qMin(int(controlPointCount()), controlPoints().size());
    const int index = m_NearIndex;
    if (index < 0 || index >= count)
        return;
    // Closes the gap over the whole array, spare slots included, since the array then loses its
    // last entry.
    for (int i = index; i + 1 < controlPoints().size(); ++i)
        controlPointsRef().point(i) = controlPoints().at(i + 1);
    controlPointsRef().resize(controlPoints().size() - 1);
    setControlPointCount(controlPointCount() - 1);
    setCurrentControlPoint(qMin(currentControlPoint(), qMax(0, int(controlPointCount()) - 1)));
    // Forgets the index, so a second call does nothing until a point is aimed at again.
    m_NearIndex = -1;
    setNeedUpdate(true);
}

// Three rows share one class and differ in type, style, creation mode and tool, so a change to
// KwFigSmoothLine reaches the freehand stroke and the eraser as well.
void registerCurveFigures()
{
    namespace T = KwFigureType;
    using K = KwFigureKind;
    // The freehand stroke (28) and the eraser (29) are drawn with the smoothed line's
    // class but have no tool of their own; 39 keeps the old layout flag.
    static const KwFigureKind kinds[] = {
        // type, class, maker, style, creation mode, properties, tool
        {T::Freehand, "KwFigSmoothLine", makeKindOfType<KwFigSmoothLine>, K::NoFill, 5,
         &showPropertiesOf<KwFigSmoothLine>, K::noTool},
        {T::Eraser, "KwFigSmoothLine", makeKindOfType<KwFigSmoothLine>, K::Plain, 6, &showPropertiesOf<KwFigSmoothLine>,
         K::noTool},
        {T::SmoothedCurve, "KwFigSmoothLine", makeKindOfType<KwFigSmoothLine>, K::NoFill, 5,
         &showPropertiesOf<KwFigSmoothLine>,
         {"toolSmoothedCurve", KW_TOOL_TEXT("Smoothed Line"), nullptr, KwToolGroup::Curve}},
        {T::BezierCurve, "KwFigBezier", makeKindOfType<KwFigBezier>, K::Plain, 9, &showPropertiesOf<KwFigBezier>,
         {"toolBezierCurve", KW_TOOL_TEXT("Bezier Curve"), nullptr, KwToolGroup::Curve}},
    };
    GADFactory::registerKinds(kinds);
}
