/*
 * Keeps, draws, measures and stores five special quadrilaterals, each held as four control points
 * A, B, C, D, where keepShape recomputes the one or two that depend on the rest. A drag enters
 * through ModifyCP, which moves the point, restores the shape with keepShape and then rebuilds
 * m_Polygon in UpdateGeometryInfo. Drawing and edge candidates read the control points directly,
 * but measurements, extent and edgeAt read m_Polygon, so they show a change only after
 * UpdateGeometryInfo has run. During creation setCreationPoint places the current point and
 * creationClick moves on to the next. The style record adds a fixed number of edge styles to the
 * base record, and its readers must follow the field order of write.
 */
#include "figures/polygons/kwfigquadrilateral.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadsettings.h"
#include "figures/polygons/kwedgemarks.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QDataStream>
#include <QtGui/QPainter>

#include <cmath>

KwEditDataFixedEdges::KwEditDataFixedEdges(int edges) : m_Count(edges)
{
    m_Edges.resize(edges);
}

// The number of styles is not written, so a reader must already know m_Count. value() supplies a
// default style where the list is too short, which keeps the number written at exactly m_Count.
bool KwEditDataFixedEdges::write(QDataStream &stream) const
{
    // Calls KwEditData directly, past KwEditDataPolygon; readCurrent does the same, and the two
    // have to stay in step.
    KwEditData::write(stream);
    stream << recordVersion;
    for (int i = 0; i < m_Count; ++i)
        m_Edges.value(i).write(stream);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataFixedEdges::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Version 1 records were written before the edges had styles.
    if (version <= 1)
        return true;
    // The stream carries no count at this place, so m_Count decides how many styles are consumed;
    // a wrong count would shift whatever is read next.
    return KwEdgeStyles::readStyles(stream, fileVersion, m_Count, m_Edges);
}

bool KwEditDataFixedEdges::readLegacyFixed(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 flag = 0;
    if (!KwFamily::readRawRecordVersion(stream, flag))
        return false;
    // A flag below 1 means that no styles follow: the read succeeds and the edges stay as they
    // were. Otherwise m_Count styles are read.
    return flag < 1 || KwEdgeStyles::readStyles(stream, fileVersion, m_Count, m_Edges);
}

bool KwEditDataFixedEdges::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The base record comes first in the stream, and if it fails the edge styles are not
    // attempted.
    return KwEditData::readVersion4(stream, fileVersion) && readLegacyFixed(stream, fileVersion);
}

bool KwEditDataFixedEdges::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The oldest files hold only the base record.
    return KwEditData::readVersion3(stream, fileVersion);
}

void KwEditDataFixedEdges::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    // Brings the list to m_Count entries first, because at(i) and m_Edges[i] below need a valid
    // index.
    m_Edges.resize(m_Count);
    for (int i = 0; i < m_Count; ++i) {
        // The text starts as the present style in both directions; only in a read mode is it
        // parsed back into the edge.
        QString text = m_Edges.at(i).toText();
        record.exchangeString(QStringLiteral("edge[%1]").arg(i), &text, mode);
        if (KwRecord::isReadMode(mode))
            m_Edges[i].fromText(text);
    }
}

namespace {
// The anticlockwise turn (y down) from direction u to direction v, in degrees below 180.
double quadTurn(const KwVector &u, const KwVector &v)
{
    // The factor is 180/pi, turning radians into degrees. The difference may be negative: from 350
    // to 20 degrees gives -330, which the loop below lifts to 30.
    double a = (v.angle() - u.angle()) * 57.29577951;
    while (a < 0)
        a += 360;
    while (a >= 360)
        a -= 360;
    // Folds a turn past the half circle back by 180, so 270 becomes 90 and 240 becomes 60. Exactly
    // 180 is left as it is.
    if (a > 180)
        a -= 180;
    return a;
}

} // namespace

KwFigQuadrilateralBase::KwFigQuadrilateralBase(int type)
    : m_Polygon(new GADPolygon)
{
    // The geometry is the same object as m_Polygon, which this class owns and deletes in its
    // destructor.
    setGeometry(m_Polygon);
    // All four points exist from the start, also before the user has placed them, so the subclass
    // constructors and keepShape can address indices 0 to 3.
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setSliderCount(0);
    setType(type);
    setClassName(QStringLiteral("KwFigQuadrilateralBase"));
}

KwFigQuadrilateralBase::~KwFigQuadrilateralBase()
{
    delete m_Polygon;
}

void KwFigQuadrilateralBase::assign(const KwFigQuadrilateralBase &other)
{
    copyFrom(&other);
}

QColor KwFigQuadrilateralBase::controlPointColor(int index) const
{
    // m_ConstrainedVertex is -1 unless a subclass sets it, which matches no vertex. The rhombus
    // sets 2 and the trapezium 3.
    return index == m_ConstrainedVertex ? QColor(255, 200, 0) : KwFigure::controlPointColor(index);
}

// Reads the mapped position, so the keepShape calculations work in mapped coordinates; storeVertex
// is the way back.
KwVector KwFigQuadrilateralBase::vertex(int i)
{
    return controlPoints().mappedPoint(i);
}

void KwFigQuadrilateralBase::storeVertex(int i, const KwVector &p)
{
    // With a group rectangle in force the point is converted to that frame's local coordinates
    // before it is stored; with an empty one it is stored unchanged. Writing a mapped point
    // directly would misplace the vertex in a grouped figure.
    const GADRectangle &frame = controlPointsRef().groupRectangle();
    setControlPointPosition(i, frame.isEmpty() ? p : frame.toLocalPoint(p));
    setChanged(true);
}

// Rebuilds the polygon from nothing, so it can be called repeatedly without piling up vertices.
// The measurements are computed only once the vertices are in, and the update flag is cleared
// last.
void KwFigQuadrilateralBase::UpdateGeometryInfo()
{
    m_Polygon->clear();
    for (int i = 0; i < qMin(4, controlPoints().size()); ++i)
        m_Polygon->addVertex(controlPoints().mappedPoint(i));
    m_Polygon->computeMeasurements();
    setNeedUpdate(false);
}

void KwFigQuadrilateralBase::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    // A null point gets the base class handling only; no vertex moves.
    if (!point)
        return;
    setChanged(true);
    setControlPointPosition(currentControlPoint(), point->snapPosition());
    // The first point is given to all four vertices, so the outline starts collapsed on one spot
    // and opens as later points are placed.
    if (currentControlPoint() == 0) {
        for (int i = 1; i < 4; ++i)
            setControlPointPosition(i, point->snapPosition());
    }
    // Until this condition holds, the points that keepShape needs have not been placed.
    if (keepsShapeWhilePlacing())
        keepShape();
}

// Serves the kinds that get D from A, B and C: parallelogram, rhombus and the kite by two sides.
// The other two kinds override it with their own order of points.
bool KwFigQuadrilateralBase::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}

void KwFigQuadrilateralBase::ModifyCP(int index, GADAttractedPoint point, KwVector target,
                                      bool attach, bool fromUpdate)
{
    // The check comes before any change, so a refused move leaves the figure untouched.
    if (index < 0 || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    setControlPointPosition(index, point.snapPosition());
    // keepShape must follow the move, as it works from the new position, and must precede
    // UpdateGeometryInfo, which would otherwise measure the unrestored shape. Dragging a derived
    // vertex therefore has no lasting effect: its position is overwritten here.
    keepShape();
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

bool KwFigQuadrilateralBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

QRect KwFigQuadrilateralBase::extent(int mode) const
{
    if (mode == 0)
        return m_Polygon->boundingRect(1.0 / (controlPoints().usableScale()));
    if (mode == 1)
        return m_Polygon->boundingRect(1.0);
    // Modes other than 0 and 1 give a null rectangle.
    return QRect();
}

void KwFigQuadrilateralBase::drawFill(QPainter *painter, const KwPen &, const QBrush &brush) const
{
    if (controlPoints().size() < 4)
        return;
    QPointF points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = KwFamily::displayPoint(controlPoints(), i);
    // The fill is painted without an outline; drawLine paints that separately with no brush.
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(points, 4, Qt::OddEvenFill);
}

void KwFigQuadrilateralBase::drawLine(QPainter *painter, const KwPen &pen, const QBrush &,
                                      const KwFigurePage *) const
{
    if (controlPoints().size() < 4)
        return;
    QPointF p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = KwFamily::displayPoint(controlPoints(), i);
    painter->setPen(pen.pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(p, 4, Qt::OddEvenFill);
    KwArrowMark1 mark = edgeMark(pen);
    // The factor is inverse to the scale: at twice the scale it is half as large.
    const double factor = 50.0 / (controlPoints().usableScale());
    // Opposite sides point the same way: A to B and D to C, B to C and A to D.
    const int from[4] = {0, 1, 3, 0};
    // Entry k belongs to edge k of edgeLines, but edges 2 and 3 run here as D to C and A to D,
    // against the order round the outline. A change in these tables also changes what the reverse
    // flag set in setUpQuad means.
    const int to[4] = {1, 2, 2, 3};
    for (int k = 0; k < 4; ++k)
        paintEdgeMark(painter, mark, p[from[k]], p[to[k]], styleRecord()->edges().value(k), factor);
}

void KwFigQuadrilateralBase::edgeLines(GADCandidateList &candidates, int k)
{
    if (controlPoints().size() < 4)
        return;
    // Takes the points from the control points rather than from m_Polygon, in the order A, B, C, D
    // that gives the edges their numbers.
    KwFamily::appendSides(this,
                          {controlPoints().mappedPoint(0), controlPoints().mappedPoint(1),
                           controlPoints().mappedPoint(2), controlPoints().mappedPoint(3)},
                          candidates, k);
}

void KwFigQuadrilateralBase::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    KwFamily::collectSidesOrShape(this, candidates, shapeNumber);
}

int KwFigQuadrilateralBase::edgeAt(const QPoint &point) const
{
    const KwVector p(point.x(), point.y());
    int edge = -1;
    // The loop does not stop at a hit, so the highest number wins: near corner B, shared by edges
    // 0 and 1, the answer is 1, and near corner A it is 3. The vertexCount() bound covers a
    // polygon that has not been built yet.
    for (int k = 0; k < 4 && k < m_Polygon->vertexCount(); ++k) {
        if (m_Polygon->edgeLine(k).isNear(p, GADSettings::selectTolerance()))
            edge = k;
    }
    // A miss turns from -1 into 0, so a caller cannot tell it from a hit on edge 0.
    return qMax(0, edge);
}

QString KwFigQuadrilateralBase::variableValue(const QString &requested) const
{
    const QString name = KwVariableFrame::key(requested);
    const KwVariableFrame frame(*this);
    const QVector<KwVector> &v = m_Polygon->vertices();
    // Sides and angles index the vertices directly and so need all four; with fewer, these names
    // fall through to otherText.
    if (v.size() == 4) {
        if (name == QLatin1String("$sidea") || name == QLatin1String("$side"))
            return frame.lengthText(vectorDistance(v[0], v[1]));
        if (name == QLatin1String("$sideb"))
            return frame.lengthText(vectorDistance(v[1], v[2]));
        // The turn at C from side BC to side CD; $angleb is the turn at D from CD to DA. A square
        // gives 90 whichever way round it was drawn, as a turn of 270 is folded to 90.
        if (name == QLatin1String("$anglea"))
            return QStringLiteral("%1").arg(numberToText(quadTurn(v[2] - v[1], v[3] - v[2]), 2)) + QChar(0x00B0);
        if (name == QLatin1String("$angleb"))
            return QStringLiteral("%1").arg(numberToText(quadTurn(v[3] - v[2], v[0] - v[3]), 2)) + QChar(0x00B0);
    }
    if (name == QLatin1String("$area"))
        return frame.areaText(m_Polygon->area());
    if (name == QLatin1String("$perimeter"))
        return frame.lengthText(m_Polygon->perimeter());
    if (name == QLatin1String("$anglesum"))
        return QStringLiteral("%1").arg(numberToText(m_Polygon->angleSum(), 2)) + QChar(0x00B0);
    return KwVariableFrame::otherText(name);
}

namespace {
// Shared setup that the subclass constructors call once the base constructor has made the four
// points. derived is the index of the vertex that keepShape computes, or -1 where the user places
// all four.
void setUpQuad(KwFigQuadrilateralBase *q, const char *kind, const char *variables, int derived,
               bool reverseMiddleEdges)
{
    q->setKind(QString::fromLatin1(kind));
    q->setName(q->kind());
    q->setVariables(QString::fromLatin1(variables));
    q->setClassName(QStringLiteral("KwFig") + q->kind());
    if (derived >= 0) {
        KwControlPoint point =
            derived < q->controlPoints().size() ? q->controlPoints().at(derived) : KwControlPoint();
        // keepShape overwrites this vertex, so it is not offered for selection like the others.
        point.setDrawSelect(false);
        q->setControlPoint(derived, point);
    }
    if (reverseMiddleEdges) {
        auto style = q->editStyle();
        // Edges 1 and 2 run B to C and D to C in drawLine. Taken the other way they run C to B and
        // C to D, so in a kite they mirror each other about the axis AC, just as A to B mirrors A
        // to D.
        for (int i : {1, 2}) {
            KwEdgeStyle edge = style->edges().value(i);
            edge.reverse = true;
            style->setEdge(i, edge);
        }
    }
}

const char *const fullQuadVariables = "$area,$perimeter,$anglea,$angleb,$sidea,$sideb";

QString kiteShort() { return KwFigure::tr("Kite"); }
QString perimeterAndArea() { return KwFigure::tr("Perimeter = $perimeter$u\nArea = $area$su"); }

} // namespace

KwFigParallelogram::KwFigParallelogram(int type) : KwFigQuadrilateralBase(type)
{
    setUpQuad(this, "Parallelogram", fullQuadVariables, 3, false);
}

void KwFigParallelogram::keepShape()
{
    // D = A + (C - B). With A (0,0), B (4,0) and C (5,2), D becomes (1,2).
    storeVertex(3, vertex(0) + (vertex(2) - vertex(1)));
}

QString KwFigParallelogram::shortTemplate() const
{
    return KwFigure::tr("Parallelogram - $sidea$u by $sideb$u - $anglea");
}

QString KwFigParallelogram::infoTemplate() const
{
    return KwFigure::tr("Sides $sidea$u by $sideb$u - $anglea\nPerimeter = $perimeter$u\nArea = $area$su");
}

KwFigRhombus::KwFigRhombus(int type) : KwFigQuadrilateralBase(type)
{
    setUpQuad(this, "Rhombus", "$area,$perimeter,$anglea,$angleb,$side", 3, false);
    m_ConstrainedVertex = 2;
}

// Pulls C onto the circle round B through A, making BC as long as AB, then completes the
// parallelogram. With A (0,0), B (5,0) and C dragged to (5,8), C lands on (5,5) and D on (0,5), so
// all sides are 5.
void KwFigRhombus::keepShape()
{
    const KwVector a = vertex(0), b = vertex(1);
    KwParameter unused;
    KwVector c = GADCircle(b, (b - a).length()).nearestPoint(vertex(2), unused, 0);
    // Without a nearest point C stays where it is, and D is still derived from it.
    if (GADBase::isNoPoint(c))
        c = vertex(2);
    storeVertex(2, c);
    storeVertex(3, a + (c - b));
}

QString KwFigRhombus::shortTemplate() const { return KwFigure::tr("Rhombus - $side - $anglea"); }

QString KwFigRhombus::infoTemplate() const
{
    return KwFigure::tr("Sides $side$u - $anglea\nPerimeter = $perimeter$u\nArea = $area$su");
}

KwFigKite::KwFigKite(int type) : KwFigQuadrilateralBase(type)
{
    setUpQuad(this, "Kite", fullQuadVariables, 3, true);
}

void KwFigKite::keepShape()
{
    // The circles round A and round C both pass through B, so their other intersection is B
    // mirrored in AC, which keeps AD equal to AB and CD equal to CB.
    const KwVector a = vertex(0), b = vertex(1), c = vertex(2);
    const GADCircle aroundA(a, (b - a).length()), aroundC(c, (b - c).length());
    const KwVector p1 = aroundA.circleIntersectionA(aroundC, true);
    const KwVector p2 = aroundA.circleIntersectionB(aroundC, true);
    if (GADBase::isNoPoint(p1) || GADBase::isNoPoint(p2))
        return; // The circles do not meet: D keeps its place.
    // One intersection is B itself, so the one farther from B is taken. With A (0,0), C (8,0) and
    // B (3,4) the candidates are (3,4) and (3,-4), at distances 0 and 8, and D becomes (3,-4).
    storeVertex(3, (p2 - b).length() > (p1 - b).length() ? p2 : p1);
}

QString KwFigKite::shortTemplate() const { return kiteShort(); }
QString KwFigKite::infoTemplate() const { return perimeterAndArea(); }

KwFigKite2::KwFigKite2(int type) : KwFigQuadrilateralBase(type)
{
    setUpQuad(this, "Kite", fullQuadVariables, 1, true);
    // setUpQuad has built "KwFigKite" from the kind, which is the other kite's class name; this
    // must come after it to replace that.
    setClassName(QStringLiteral("KwFigKite2"));
}

void KwFigKite2::keepShape()
{
    GADLine axis(vertex(2), vertex(0));
    axis.update();
    const KwVector d = vertex(3);
    // m is the foot of the perpendicular from D on the axis AC, and B lies as far beyond it. With
    // A (0,0), C (8,0) and D (3,4), m is (3,0) and B becomes (3,-4). If no foot is found, B keeps
    // its place.
    const KwVector m = axis.intersectionWith(axis.perpendicularThrough(d));
    if (GADBase::isNoPoint(m))
        return;
    storeVertex(1, m - (d - m));
}

bool KwFigKite2::creationClick()
{
    // The index goes 0, 2, 3, 4: B is skipped because it is derived, so the third click ends the
    // creation.
    setCurrentControlPoint(currentControlPoint() == 0 ? 2 : currentControlPoint() + 1);
    if (currentControlPoint() < 4)
        return false;
    UpdateGeometryInfo();
    return true;
}

QString KwFigKite2::shortTemplate() const { return kiteShort(); }
QString KwFigKite2::infoTemplate() const { return perimeterAndArea(); }

KwFigTrapezium::KwFigTrapezium(int type) : KwFigQuadrilateralBase(type)
{
    setUpQuad(this, "Trapezium", "$area,$perimeter", -1, true);
    m_ConstrainedVertex = 3;
}

// Projects D onto the line through C parallel to AB, so D may slide along that line but not leave
// it. With A (0,0), B (6,0), C (5,3) and D at (1,4), D becomes (1,3).
void KwFigTrapezium::keepShape()
{
    GADLine ab(vertex(1), vertex(0));
    ab.update();
    const GADLine parallel = ab.extendedLineThrough(vertex(2));
    KwParameter unused;
    const KwVector d = parallel.nearestPoint(vertex(3), unused, 0);
    if (!GADBase::isNoPoint(d))
        storeVertex(3, d);
}

bool KwFigTrapezium::creationClick()
{
    // The index is remembered before it advances, because the creation ends with the click that
    // places D, index 3; this kind takes four clicks.
    const int placed = currentControlPoint();
    setCurrentControlPoint(placed + 1);
    if (placed != 3)
        return false;
    UpdateGeometryInfo();
    return true;
}

QString KwFigTrapezium::shortTemplate() const { return KwFigure::tr("Trapezium"); }
QString KwFigTrapezium::infoTemplate() const { return perimeterAndArea(); }

// Each row's class name equals the one its constructor sets, so a renamed kind has to be changed
// in both places.
void registerQuadrilateralFigures()
{
    namespace T = KwFigureType;
    constexpr int style = KwFigureKind::NoFill;
    constexpr KwToolGroup tools = KwToolGroup::Rectangle;
    // Every quadrilateral opens the edge dialog of the edge clicked.
    const KwPropertiesOpener edge = &showPropertiesOf<KwFigQuadrilateralBase>;
    // type, class, maker, style, creation mode, properties, tool
    const KwFigureKind kinds[] = {
        {T::Parallelogram, "KwFigParallelogram", makeKindOfType<KwFigParallelogram>, style, 8, edge,
         {"toolParallelogram", KW_TOOL_TEXT("Parallelogram"), nullptr, tools}},
        {T::Rhombus, "KwFigRhombus", makeKindOfType<KwFigRhombus>, style, 8, edge,
         {"toolRhombus", KW_TOOL_TEXT("Rhombus"), nullptr, tools}},
        {T::Kite1, "KwFigKite", makeKindOfType<KwFigKite>, style, 8, edge,
         {"toolKite1", KW_TOOL_TEXT("Kite Defined By Two Sides"), KW_TOOL_TEXT("Kite Defined By Two Sides"), tools}},
        {T::Kite2, "KwFigKite2", makeKindOfType<KwFigKite2>, style, 8, edge,
         {"toolKite2", KW_TOOL_TEXT("Kite Defined by Side and Axis"), KW_TOOL_TEXT("Kite Defined by Side and Axis"),
          tools}},
        // Clicked corner by corner, as the polygon.
        {T::Trapezium, "KwFigTrapezium", makeKindOfType<KwFigTrapezium>, style, 10, edge,
         {"toolTrapezium", KW_TOOL_TEXT("Trapezium"), nullptr, tools}},
    };
    // The table is a local array, so registerKinds has to take what it needs before this function
    // returns.
    GADFactory::registerKinds(kinds);
}
