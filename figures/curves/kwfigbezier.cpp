#include "figures/curves/kwfigbezier.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

KwFigBezier::KwFigBezier(int type) : m_CurveData(styleRecord())
{
    setGeometry(&m_Shape.curve);
    m_CP.resize(4);
    m_ControlPoints = 4;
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
    setNeedUpdate(true);
}

void KwFigBezier::copyStyleFrom(const KwFigure *other)
{
    KwFigure::copyStyleFrom(other);
    const auto *source = other ? dynamic_cast<const KwEditDataSmoothLine *>(other->editData()) : nullptr;
    if (!source || other->type() != type())
        return;
    m_CurveData->copyArrows(*source);
}

void KwFigBezier::setChanged(bool changed)
{
    KwFigure::setChanged(changed);
    if (changed)
        setNeedUpdate(true);
}

void KwFigBezier::UpdateGeometryInfo()
{
    if (!needsUpdate() || m_CP.size() < 4)
        return;
    m_Shape.curve.clear();
    m_Shape.curve.setControlPolygon(m_CP.mappedPoint(0), m_CP.mappedPoint(1), m_CP.mappedPoint(2),
                                    m_CP.mappedPoint(3));
    m_Shape.rebuild(*this, *m_CurveData);
    setNeedUpdate(false);
}

void KwFigBezier::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const int i = m_CurrentCP;
    m_CP.pointAt(i) = point->snapPosition;
    switch (i) {
    case 0:
        for (int k = 1; k < 4; ++k)
            m_CP.pointAt(k) = point->snapPosition;
        break;
    case 1:
        // Handles on the opposite ends: the curve is the straight segment.
        m_CP.pointAt(2) = m_CP.position(1);
        m_CP.pointAt(3) = m_CP.position(0);
        break;
    case 2:
        m_CP.pointAt(3) = (m_CP.position(0) + m_CP.position(1)) * 0.5;
        break;
    default:
        break;
    }
    setNeedUpdate(true);
    UpdateGeometryInfo();
}

bool KwFigBezier::creationClick()
{
    if (++m_CurrentCP < 4)
        return false;
    setNeedUpdate(true);
    UpdateGeometryInfo();
    m_CurrentCP = 3;
    m_ControlPoints = 4;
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
    return KwFamily::controlPointExtent(m_CP, qMin(int(m_ControlPoints), m_CP.size()), mode);
}

void KwFigBezier::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                           const KwFigurePage *page) const
{
    if (m_CP.size() < 4)
        return;
    QPointF p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = KwFamily::displayPoint(m_CP, i);
    if (paintMode(page) == 1) {
        painter->setPen(QPen(GADSettings::workingLineColor));
        painter->drawLine(p[0], p[2]);
        painter->drawLine(p[1], p[3]);
    }
    m_Shape.paint(painter, pen, brush, paintMode(page), *m_CurveData, m_CP.scale(), p[0], p[1]);
}

void KwFigBezier::drawHandles(QPainter *painter, double zoom)
{
    KwFigure::drawHandles(painter, zoom);
    if (!showHandles() || !painter || m_CP.size() < 4)
        return;
    painter->save();
    painter->setPen(QPen(GADSettings::workingLineColor));
    painter->drawLine(KwFamily::displayPoint(m_CP, 0), KwFamily::displayPoint(m_CP, 2));
    painter->drawLine(KwFamily::displayPoint(m_CP, 1), KwFamily::displayPoint(m_CP, 3));
    painter->restore();
}

QString KwFigBezier::variableName(int i) const
{
    return i == 0 ? QStringLiteral("$length") : QString();
}

QString KwFigBezier::variableValue(const QString &requested) const
{
    const QString name = KwVariableFrame::key(requested);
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

