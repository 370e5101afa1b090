/*
 * Builds a regular polygon from two control points, then draws, measures and registers it. The
 * virtual vertices() turns the two points into n corners, around a centre in the base class and
 * along a side in the derived one. UpdateGeometryInfo() calls it twice: in page coordinates for
 * m_Polygon, which the measurements read, and in display coordinates for m_DrawnVertices, which
 * drawing and extent read. It has to run again after a control point or the number of sides
 * changes, or both lists keep the old shape.
 */
#include "figures/polygons/kwfigregpoly.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/polygons/kwedgemarks.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {
// Rotates v by the angle whose cosine is c and sine is s, so a caller computes them once for all
// the corners. With c = 0 and s = -1, (1, 0) becomes (0, -1).
KwVector turned(const KwVector &v, double c, double s)
{
    return KwVector(v.x * c - v.y * s, v.x * s + v.y * c);
}

// The position is the index variableName() takes. This list, its bound of 5, variableCount() and
// the string given to setVariables() have to change together.
const char *const regularVariables[] = {"$sides", "$sidelen", "$perimeter", "$area", "$anglesum"};

} // namespace

KwFigRegPolyCR::KwFigRegPolyCR(int type) : KwFamilyFigure(type)
{
    styleRecord()->loadDefaults(false);
    controlPointsRef().resize(2);
    setControlPointCount(2);
    setKind(QStringLiteral("Regular Polygon"));
    setName(kind());
    setVariables(QStringLiteral("$sides,$sidelen,$perimeter,$area,$anglesum"));
    setClassName(QStringLiteral("KwFigRegPolyCR"));
}

void KwFigRegPolyCR::assign(const KwFigRegPolyCR &other)
{
    KwFigPolygon::assign(other);
    // The drawn corners are copied too, so the copy can be painted before its own geometry is next
    // updated.
    m_DrawnVertices = other.m_DrawnVertices;
}

void KwFigRegPolyCR::loadStyleDefaults(bool creationFlag)
{
    styleRecord()->loadDefaults(creationFlag);
}

QVector<KwVector> KwFigRegPolyCR::vertices(const KwVector &centre, const KwVector &first) const
{
    const int n = sides();
    // One full turn divided by n, taken negatively. For n = 4 around (0, 0) from (1, 0) the
    // corners come out as (1, 0), (0, -1), (-1, 0), (0, 1).
    const double a = -6.283185307 / n;
    const double c = std::cos(a), s = std::sin(a);
    QVector<KwVector> out;
    out.reserve(n);
    out.append(first);
    KwVector v = first - centre;
    for (int k = 1; k < n; ++k) {
        v = turned(v, c, s);
        out.append(centre + v);
    }
    return out;
}

void KwFigRegPolyCR::UpdateGeometryInfo()
{
    m_Polygon->clear();
    m_DrawnVertices.clear();
    if (controlPoints().size() >= 2) {
        for (const KwVector &v :
             vertices(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1)))
            m_Polygon->addVertex(v);
        const QVector<KwVector> drawn =
            vertices(KwVector(KwFamily::displayPoint(controlPointsRef(), 0)),
                     KwVector(KwFamily::displayPoint(controlPointsRef(), 1)));
        for (const KwVector &v : drawn)
            m_DrawnVertices.append(v.toQPointF());
    }
    m_Polygon->computeMeasurements();
    // Keeps one edge style for each drawn side, so this has to follow the rebuilding of
    // m_DrawnVertices.
    styleRecord()->resizeEdges(m_DrawnVertices.size());
    setNeedUpdate(false);
}

void KwFigRegPolyCR::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::placeTwoPoints(this, point);
}

bool KwFigRegPolyCR::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() != 2)
        return false;
    UpdateGeometryInfo();
    return true;
}

KwVector KwFigRegPolyCR::oppositePoint(int i) const
{
    // Swaps 0 and 1. For another index j falls outside the two points and the base class answers.
    const int j = 1 - i;
    return j >= 0 && j < controlPoints().size() ? controlPoints().mappedPoint(j)
                                                : KwFigure::oppositePoint(i);
}

void KwFigRegPolyCR::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                              const KwFigurePage *) const
{
    if (m_DrawnVertices.isEmpty())
        return;
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    painter->drawPolygon(m_DrawnVertices.constData(), m_DrawnVertices.size(), Qt::OddEvenFill);
    KwArrowMark1 mark = edgeMark(pen);
    const int n = m_DrawnVertices.size();
    const QVector<KwEdgeStyle> &edges = styleRecord()->edges();
    for (int i = 0; i < n && i < edges.size(); ++i)
        paintEdgeMark(painter, mark, m_DrawnVertices.at(i), m_DrawnVertices.at((i + 1) % n),
                      edges.at(i));
}

QRect KwFigRegPolyCR::extent(int mode) const
{
    if (m_DrawnVertices.isEmpty())
        return KwFigPolygon::extent(mode);
    // The drawn corners are already divided by the scale, so mode 1 multiplies it back in.
    const double scale = mode == 1 ? (controlPoints().usableScale()) : 1.0;
    QRect rect(m_DrawnVertices.at(0).toPoint() * scale, QSize(1, 1));
    for (const QPointF &p : m_DrawnVertices)
        rect = rect.normalized().united(QRect((p * scale).toPoint(), QSize(1, 1)));
    return rect;
}

QString KwFigRegPolyCR::variableName(int index) const
{
    return index >= 0 && index < 5 ? QString::fromLatin1(regularVariables[index]) : QString();
}

QString KwFigRegPolyCR::variableValue(const QString &requested) const
{
    const QString name = KwVariableFrame::key(requested);
    const KwVariableFrame frame(*this);
    const int n = sides();
    const QVector<KwVector> &v = m_Polygon->vertices();
    const double side = v.size() >= 2 ? vectorDistance(v.at(0), v.at(1)) : 0.0;
    if (name == QLatin1String("$sides"))
        return numberToText(n);
    if (name == QLatin1String("$sidelen"))
        return frame.lengthText(side);
    if (name == QLatin1String("$perimeter"))
        return frame.lengthText(m_Polygon->perimeter());
    if (name == QLatin1String("$area")) {
        // The area is n * s * s / 4 * cot(pi / n), with the cotangent written as a tangent of the
        // complement. Four sides of 3 give 1 * 9 * 4 * 0.25 = 9. The frame factor goes into s and
        // is therefore squared.
        const double s = side * frame.factor();
        return numberToText(std::tan(1.5707963267948966 - 3.141592653589793 / n) * s * s * n * 0.25, 2);
    }
    if (name == QLatin1String("$anglesum"))
        return QStringLiteral("%1").arg(numberToText(n * 180 - 360, 2)) + QChar(0x00B0);
    return KwVariableFrame::otherText(name);
}

void KwFigRegPolyCR::edgeLines(GADCandidateList &candidates, int k)
{
    const QVector<KwVector> &v = m_Polygon->vertices();
    // The count comes from the style record and the corners from the last geometry update, so the
    // two can differ; the size test keeps mid() from handing over too few corners.
    const int m = qMin(sides(), 30);
    if (m >= edgeLineLimit || v.size() < m)
        return;
    KwFamily::appendSides(this, v.mid(0, m), candidates, k);
}

int KwFigRegPolyCR::sideNearest(const QPoint &point)
{
    UpdateGeometryInfo();
    const KwVector p(point.x(), point.y());
    // The returned distance and point are dropped; what counts is the edge number read afterwards,
    // where a negative one becomes side 0.
    m_Polygon->distance(p);
    KwParameter parameter;
    m_Polygon->nearestPoint(p, parameter, 1);
    return qMax(0, m_Polygon->nearestEdge());
}

KwFigRegPoly::KwFigRegPoly(int type) : KwFigRegPolyCR(type)
{
    setClassName(QStringLiteral("KwFigRegPoly"));
}

// Walks along the sides: v is the current side, turned by the exterior angle before each step. For
// n = 4 from (0, 0) and (1, 0) it adds (1, -1) and (0, -1).
QVector<KwVector> KwFigRegPoly::vertices(const KwVector &p0, const KwVector &p1) const
{
    const int n = sides();
    const double a = -6.283185307 / n;
    const double c = std::cos(a), s = std::sin(a);
    QVector<KwVector> out;
    out.reserve(n);
    out << p0 << p1;
    KwVector v = p1 - p0;
    KwVector q = p1;
    for (int k = 2; k < n; ++k) {
        v = turned(v, c, s);
        q = q + v;
        out.append(q);
    }
    return out;
}

void registerRegularPolygonFigures()
{
    using K = KwFigureKind;
    // Both rows name the properties of KwFigRegPolyCR, so the two constructions share one dialog.
    static const KwFigureKind kinds[] = {
        {KwFigureType::PolygonRegularCentre, "KwFigRegPolyCR", makeKindOfType<KwFigRegPolyCR>, K::NoFill, 0,
         &showPropertiesOf<KwFigRegPolyCR>,
         {"toolPolygonRegularCentre", KW_TOOL_TEXT("Regular Polygon by Centre and Vertex"), nullptr,
          KwToolGroup::Polygon}},
        {KwFigureType::PolygonRegularSide, "KwFigRegPoly", makeKindOfType<KwFigRegPoly>, K::NoFill, 0,
         &showPropertiesOf<KwFigRegPolyCR>,
         {"toolPolygonRegularSide", KW_TOOL_TEXT("Regular Polygon on a Side"), nullptr, KwToolGroup::Polygon}},
    };
    GADFactory::registerKinds(kinds);
}
