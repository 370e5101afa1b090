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
    setGeometry(&m_Shape.curve);
    m_CP.resize(2);
    m_ControlPoints = 0;
    setType(type);
    setName(QStringLiteral("Smoothline"));
    setKind(name());
    setVariables(QStringLiteral("$length"));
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
    if (!source || other->type() != KwFigureType::SmoothedCurve)
        return;
    m_CurveData->copyArrows(*source);
}

void KwFigSmoothLine::setChanged(bool changed)
{
    KwFigure::setChanged(changed);
    if (changed)
        setNeedUpdate(true);
}

void KwFigSmoothLine::UpdateGeometryInfo()
{
    if (!needsUpdate())
        return;
    m_Shape.curve.clear();
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    for (int i = 0; i < count; ++i)
        m_Shape.curve.addPoint(m_CP.mappedPoint(i));
    m_Shape.curve.computeControlPoints(m_CurveData->m_Closed, 0.35);
    m_Shape.rebuild(*this, *m_CurveData);
    setNeedUpdate(false);
}

void KwFigSmoothLine::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    m_CP.pointAt(m_CurrentCP) = point->snapPosition;
    if (m_CurrentCP == 0) {
        m_CP.pointAt(1) = point->snapPosition;
        m_CurrentCP = 1;
    }
    m_ControlPoints = uint(qMax(int(m_ControlPoints), m_CurrentCP + 1));
    setNeedUpdate(true);
    UpdateGeometryInfo();
}

bool KwFigSmoothLine::creationClick()
{
    const int c = m_CurrentCP;
    const KwVector d = c >= 1 && c < m_CP.size() ? m_CP.position(c) - m_CP.position(c - 1) : KwVector();
    if (c < lastRecordedIndex && d.length() >= m_CurveData->m_Length) {
        m_CurrentCP = c + 1;
        m_CP.pointAt(c + 1) = m_CP.position(c);
    }
    m_ControlPoints = uint(m_CurrentCP + 1);
    setNeedUpdate(true);
    UpdateGeometryInfo();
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
    return KwFamily::controlPointExtent(m_CP, qMin(int(m_ControlPoints), m_CP.size()), mode);
}

void KwFigSmoothLine::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                               const KwFigurePage *page) const
{
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    if (count < 1)
        return;
    m_Shape.paint(painter, pen, brush, paintMode(page), *m_CurveData, m_CP.scale(),
                  KwFamily::displayPoint(m_CP, 0), KwFamily::displayPoint(m_CP, count - 1));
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
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    const KwVector at = count >= 2 ? (m_CP.mappedPoint(0) + m_CP.mappedPoint(1)) * 0.5
                                   : KwVector(-1000000, -1000000);
    return QPoint(int(at.x), int(at.y));
}

bool KwFigSmoothLine::aimPointEdit(const QPoint &point)
{
    m_PropertiesPoint = QPointF(point);
    KwVector near(point.x(), point.y());
    m_NearIndex = controlPointAt(&near);
    return m_NearIndex >= 0;
}

void KwFigSmoothLine::addPoint()
{
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    if (count >= lastRecordedIndex + 1)
        return;
    UpdateGeometryInfo();
    KwParameter parameter;
    m_Shape.curve.nearestPoint(KwVector(m_PropertiesPoint), parameter, 1);
    const int s = m_Shape.curve.segmentAtParameter(parameter);
    const int at = s + 1;
    m_CP.resize(qMax(m_CP.size(), count + 1));
    for (int i = count; i > at; --i)
        m_CP.point(i) = m_CP.at(i - 1);
    m_CP.point(at) = KwControlPoint();
    m_CP.pointAt(at) = KwVector(m_PropertiesPoint);
    ++m_ControlPoints;
    setNeedUpdate(true);
}

void KwFigSmoothLine::deletePoint()
{
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    const int index = m_NearIndex;
    if (index < 0 || index >= count)
        return;
    for (int i = index; i + 1 < m_CP.size(); ++i)
        m_CP.point(i) = m_CP.at(i + 1);
    m_CP.resize(m_CP.size() - 1);
    --m_ControlPoints;
    m_CurrentCP = qMin(m_CurrentCP, qMax(0, int(m_ControlPoints) - 1));
    m_NearIndex = -1;
    setNeedUpdate(true);
}

void registerCurveFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigSmoothLine"),
                              [](int type) -> KwFigure * { return new KwFigSmoothLine(type); });
    GADFactory::registerMaker(QStringLiteral("KwFigBezier"),
                              [](int type) -> KwFigure * { return new KwFigBezier(type); });
}
