/*
 * Builds, draws, measures and edits a closed polygon whose vertices are control points, and a
 * region figure that offers no shape. The control points are the source: UpdateGeometryInfo
 * rebuilds m_Polygon from them and fits the edge styles to their number, so an edit changes points
 * and count first and calls it last. The point array may be longer than the polygon;
 * controlPointCount tells how many are in use. aimVertexEdit notes a vertex and an edge, which
 * deleteVertex and addPoint then work on.
 */
#include "figures/polygons/kwfigpolygon.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwmeasurementformat.h"
#include "figures/framework/kwunitvariable.h"
#include "figures/gad/gadsettings.h"
#include "figures/polygons/kwedgemarks.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

namespace {
// The order is the index used by variableName: four values of the whole figure, then the sides.
const char *const polygonVariables[] = {"$area", "$centroid", "$perimeter", "$anglesum", "$s1",
                                        "$s2", "$s3", "$s4", "$s5", "$s6", "$s7", "$s8", "$s9"};

} // namespace

KwFigPolygon::KwFigPolygon(int type) : m_Polygon(new GADPolygon)
{
    setGeometry(m_Polygon);
    controlPointsRef().resize(5);
    setControlPointCount(0);
    setType(type);
    setName(QStringLiteral("Polygon"));
    setKind(QStringLiteral("Polygon"));
    setVariables(QStringLiteral("$area,$centroid,$perimeter,$anglesum,$s1,$s2,$s3,$s4,$s5,$s6,$s7,$s8,$s9"));
    setClassName(QStringLiteral("KwFigPolygon"));
}

KwFigPolygon::~KwFigPolygon()
{
    delete m_Polygon;
}

void KwFigPolygon::assign(const KwFigPolygon &other)
{
    copyFrom(&other);
}

void KwFigPolygon::UpdateGeometryInfo()
{
    // Cleared first, or the vertices would pile up with each update. The measurements need the
    // full vertex list, so they come after the loop.
    m_Polygon->clear();
    const int count = qMin(int(controlPointCount()), controlPoints().size());
    for (int i = 0; i < count; ++i)
        m_Polygon->addVertex(controlPoints().mappedPoint(i));
    m_Polygon->computeMeasurements();
    // One edge style per side.
    styleRecord()->resizeEdges(count);
    setNeedUpdate(false);
}

void KwFigPolygon::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    setControlPointPosition(currentControlPoint(), point->snapPosition());
    // The count takes in the point being placed: at index 0 one vertex is in use.
    setControlPointCount(uint(currentControlPoint() + 1));
    if (styleRecord()->edges().size() < int(controlPointCount()))
        styleRecord()->appendEdge(KwEdgeStyle());
}

bool KwFigPolygon::creationClick()
{
    // With vertex 2 current, a click makes 3 current, resizes the array to four points and puts
    // the new one on vertex 2, from where setCreationPoint can move it.
    setCurrentControlPoint(qMin(currentControlPoint() + 1, int(lastVertexIndex)));
    const int previous = qMax(0, currentControlPoint() - 1);
    controlPointsRef().resize(currentControlPoint() + 1);
    if (styleRecord()->edges().size() < KwEditDataPolygon::maximumEdges)
        styleRecord()->appendEdge(KwEdgeStyle());
    setControlPointPosition(currentControlPoint(), controlPoints().position(previous));
    controlPointsRef().point(previous).setChanged(true);
    setControlPointCount(uint(currentControlPoint() + 1));
    UpdateGeometryInfo();
    return false;
}

void KwFigPolygon::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

bool KwFigPolygon::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

QRect KwFigPolygon::extent(int mode) const
{
    return KwFamily::controlPointExtent(
        controlPoints(), qMin(int(controlPointCount()), controlPoints().size()), mode);
}

int KwFigPolygon::complexityCount() const
{
    return int(controlPointCount());
}

void KwFigPolygon::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                            const KwFigurePage *) const
{
    const int count = qMin(int(controlPointCount()), controlPoints().size());
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    if (count == 0)
        return;
    QVector<QPointF> points(count);
    for (int i = 0; i < count; ++i)
        points[i] = KwFamily::displayPoint(controlPoints(), i);
    painter->drawPolygon(points.constData(), count, Qt::OddEvenFill);

    KwArrowMark1 mark = edgeMark(pen);
    const QVector<KwEdgeStyle> &edges = styleRecord()->edges();
    // Edge i runs from vertex i to i + 1, so with three vertices the loop marks edges 0 and 1, and
    // the closing edge 2 follows on its own.
    for (int i = 0; i + 1 < count && i < edges.size(); ++i)
        paintEdgeMark(painter, mark, points.at(i), points.at(i + 1), edges.at(i));
    if (count >= 2 && edges.size() >= count)
        paintEdgeMark(painter, mark, points.at(count - 1), points.at(0), edges.at(count - 1));
}

int KwFigPolygon::variableCount() const
{
    // A triangle has 7 variables, ending at $s3; from nine vertices on the number stays at 13.
    return qMin(int(controlPointCount()) + 4, 13);
}

QString KwFigPolygon::variableName(int index) const
{
    if (index < 0 || index >= 13)
        return QString();
    return QString::fromLatin1(polygonVariables[index]);
}

QString KwFigPolygon::variableValue(const QString &requested) const
{
    const QString name = KwVariableFrame::key(requested);
    const KwVariableFrame format(*this);
    if (name == QLatin1String("$area"))
        return format.areaText(m_Polygon->area(), 2);
    if (name == QLatin1String("$centroid"))
        return format.pointText(m_Polygon->centroid());
    if (name == QLatin1String("$perimeter"))
        return format.lengthText(m_Polygon->perimeter());
    if (name == QLatin1String("$anglesum"))
        return QStringLiteral("%1").arg(numberToText(m_Polygon->angleSum(), 2)) + QChar(0x00B0);
    if (name.size() == 3 && name.startsWith(QLatin1String("$s")) && name.at(2).isDigit()
        && name.at(2) != QLatin1Char('0')) {
        // Side k joins vertices k - 1 and k, and side n closes the figure. For (0, 0), (3, 0), (3,
        // 4) the sides $s1 to $s3 are 3, 4 and 5 before formatting, and $s4 is 0.
        const int k = name.at(2).digitValue();
        const QVector<KwVector> &v = m_Polygon->vertices();
        const int n = v.size();
        double side = 0.0;
        if (k < n)
            side = vectorDistance(v.at(k - 1), v.at(k));
        else if (k == n && n > 0)
            side = vectorDistance(v.at(n - 1), v.at(0));
        return format.lengthText(side);
    }
    return KwVariableFrame::otherText(name);
}

void KwFigPolygon::edgeLines(GADCandidateList &candidates, int k)
{
    const int n = qMin(int(controlPointCount()), controlPoints().size());
    if (n >= edgeLineLimit || n < 2)
        return;
    QVector<KwVector> vertices;
    for (int i = 0; i < n; ++i)
        vertices.append(controlPoints().mappedPoint(i));
    KwFamily::appendSides(this, vertices, candidates, k);
}

void KwFigPolygon::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    KwFamily::collectSidesOrShape(this, candidates, shapeNumber);
}

void KwFigPolygon::buildParameterList(QPoint *points, int &count, int edge,
                                      KwParameter parameter) const
{
    parameter.setRef(edge);
    const KwVector p = m_Polygon->component(edge)->pointAtParameter(parameter);
    // Once count reaches 9999 it stops, and further points overwrite that slot; the array must
    // have room for 10000.
    points[count] = QPoint(int(p.x), int(p.y));
    if (count < 9999)
        ++count;
}

int KwFigPolygon::aimVertexEdit(const QPoint &point, bool *onVertex)
{
    const KwVector p(point.x(), point.y());
    const double tolerance = GADSettings::selectTolerance();
    *onVertex = false;
    const int n = qMin(int(controlPointCount()), controlPoints().size());
    // The loop does not stop at a hit, so of several vertices in reach the last wins. Without a
    // hit m_SelectedVertex keeps its value, so a caller has to look at onVertex before deleting.
    for (int i = 0; i < n; ++i) {
        if (vectorDistance(controlPoints().mappedPoint(i), p) <= tolerance) {
            m_SelectedVertex = i;
            *onVertex = true;
        }
    }
    m_Polygon->distance(p);
    KwParameter parameter;
    KwVector foot = m_Polygon->nearestPoint(p, parameter, 1);
    int edge = m_Polygon->nearestEdge();
    if (edge < 0) {
        // Outside a corner no edge reaches the point: the edge leaving the vertex there is
        // edited. Away from every edge the first one is, and a vertex goes in its middle.
        if (n < 2)
            return -1;
        edge = *onVertex ? m_SelectedVertex : 0;
        const KwVector from = controlPoints().mappedPoint(edge);
        // The remainder leads the last edge back to vertex 0: with four vertices, edge 3 gets the
        // middle between vertices 3 and 0.
        foot = from + (controlPoints().mappedPoint((edge + 1) % n) - from) * 0.5;
    }
    m_InsertEdge = edge;
    m_InsertionPoint = foot.toQPointF();
    return edge;
}

void KwFigPolygon::addPoint()
{
    const int e = m_InsertEdge;
    const int n = int(controlPointCount());
    if (e < 0 || e >= n || n >= lastVertexIndex)
        return;
    // With four vertices and edge 1 the array becomes six long, the points from index 2 on move up
    // one place, from the top down so that none is overwritten too early, and the new vertex
    // becomes 2.
    controlPointsRef().resize(n + 2);
    for (int i = n + 1; i > e + 1; --i)
        setControlPointPosition(i, controlPoints().position(i - 1));
    setControlPointPosition(e + 1, KwVector(m_InsertionPoint));
    // The list is made n long so that e + 1 is a valid place. The split edge keeps its style on
    // the part before the new vertex; the part after it starts with a default style.
    styleRecord()->resizeEdges(n);
    styleRecord()->insertEdge(e + 1, KwEdgeStyle());
    setCurrentControlPoint(currentControlPoint() + 1);
    setControlPointCount(controlPointCount() + 1);
    setChanged(true);
    UpdateGeometryInfo();
}

void KwFigPolygon::deleteVertex()
{
    const int v = m_SelectedVertex;
    const int n = int(controlPointCount());
    if (controlPoints().size() <= 2 || v < 0 || v >= n)
        return;
    // Runs upwards from v, so each position is read before it is overwritten. Removing vertex 1 of
    // four brings vertices 2 and 3 to places 1 and 2.
    for (int i = v; i + 1 < controlPoints().size(); ++i)
        setControlPointPosition(i, controlPoints().position(i + 1));
    // The edge leaving the vertex goes; the one arriving keeps its style and now ends at the next
    // vertex.
    if (v < styleRecord()->edges().size())
        styleRecord()->removeEdge(v);
    setControlPointCount(controlPointCount() - 1);
    setCurrentControlPoint(qMax(0, currentControlPoint() - 1));
    // The count is already lowered, so the array keeps one point beyond those in use, as after
    // addPoint.
    controlPointsRef().resize(int(controlPointCount()) + 1);
    // With no vertex selected, a second call does nothing.
    m_SelectedVertex = -1;
    setChanged(true);
    UpdateGeometryInfo();
}

KwFigRegion::KwFigRegion(int type) : KwFamilyFigure(type)
{
    controlPointsRef().resize(1000);
    // The base constructor has set the polygon as the geometry; the region puts its own m_NoShape
    // in its place.
    setGeometry(&m_NoShape);
    setClassName(QStringLiteral("KwFigRegion"));
}

KwFigRegion::~KwFigRegion()
{
    // m_NoShape is destroyed before the base classes' destructors run, so the pointer to it is
    // cleared first.
    setGeometry(nullptr);
}

void KwFigRegion::copyStyleRecord(KwEditData *to, const KwEditData *from)
{
    // Names KwFigure's version, so that an override in a class between is passed over.
    KwFigure::copyStyleRecord(to, from);
}

KwEditData *KwFigRegion::cloneStyleRecord() const
{
    return KwFigure::cloneStyleRecord();
}

bool KwFigRegion::Near(const KwVector &p, double tolerance) const
{
    return m_NoShape.isNear(p, tolerance);
}

// Empty, so that the control points are not turned into vertices and the edge styles are not
// resized.
void KwFigRegion::UpdateGeometryInfo()
{
}

void KwFigRegion::edgeLines(GADCandidateList &, int)
{
}

void KwFigRegion::collectPointsOnFigure(const KwVector &, GADAttractedPointArray &, int)
{
}

void KwFigRegion::collectSpecialPoints(GADAttractedPointArray &, int)
{
}

void KwFigRegion::collectShapeCandidate(GADCandidateList &, int)
{
}

void registerPolygonFigures()
{
    static const KwFigureKind kinds[] = {
        {KwFigureType::Polygon, "KwFigPolygon", makeKindOfType<KwFigPolygon>, KwFigureKind::NoFill, 10,
         &showPropertiesOf<KwFigPolygon>, {"toolPolygon", KW_TOOL_TEXT("Polygon"), nullptr, KwToolGroup::Polygon}},
        // The page's region (made by the page, creation mode 11) opens the polygon's edge
        // dialog as the polygon it is.
        {KwFigureType::Region, "KwFigRegion", makeKindOfType<KwFigRegion>, KwFigureKind::Plain, 11,
         &showPropertiesOf<KwFigPolygon>, KwFigureKind::noTool},
    };
    GADFactory::registerKinds(kinds);
}

QString KwFigPolygon::shortTemplate() const
{
    return tr("Polygon");
}

QString KwFigPolygon::infoTemplate() const
{
    // $perimeter, $area and $anglesum are names that variableValue answers.
    return tr("Perimeter = $perimeter$u\nArea = $area$su\nAngle Sum = $anglesum");
}
