/*
 * Creates, edits, draws and measures triangles whose corners A, B, C are control points 0, 1, 2.
 * Creation and dragging first store the snapped point, then let keepShape() move C where a class
 * has a rule for it, and then UpdateGeometryInfo() passes the corners to the embedded
 * KwGRTriangle, which holds the measures that the labels read. The constrained triangles are one
 * class driven by constrainedRules: a row supplies the function that places C, the class name, the
 * template and the tool, and registration walks the same table.
 */
#include "figures/polygons/kwfigtriangle.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"
#include "figures/polygons/kwedgemarks.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
// The decimals of every measurement the tips and labels show.
constexpr int shownDecimals = 2;

// "$a" is the angle at A and "$sa" the side opposite it. The order is the index variableName()
// takes; the bound of 11, variableCount() and the string given to setVariables() have to agree
// with it.
const char *const triangleVariables[] = {"$area", "$aalt", "$balt", "$calt", "$perimeter", "$a",
                                         "$b", "$c", "$sa", "$sb", "$sc"};

void freeLink(KwControlPoint &point)
{
    point.dependency().release();
}

} // namespace

KwFigTriangleBase::KwFigTriangleBase(int type)
{
    // The base works with a pointer to this figure's own member, so the geometry lives exactly as
    // long as the figure.
    setGeometry(&m_Triangle);
    controlPointsRef().resize(3);
    setControlPointCount(3);
    setCurrentControlPoint(0);
    setType(type);
    // Forces the first UpdateGeometryInfo() to measure, as there are no results to compare the
    // sides with yet.
    m_Triangle.setRecalculation(true);
    setName(QStringLiteral("Triangle"));
    setKind(name());
    setVariables(QStringLiteral("$area,$aalt,$balt,$calt,$perimeter,$a,$b,$c,$sa,$sb,$sc"));
    setClassName(QStringLiteral("KwFigTriangleBase"));
}

void KwFigTriangleBase::assign(const KwFigTriangleBase &other)
{
    copyFrom(&other);
    // The measures are not taken over here: the next UpdateGeometryInfo() works them out from this
    // figure's own control points.
    m_Triangle.setRecalculation(true);
}

// With fewer than three control points it returns early and leaves the need-update flag as it was.
void KwFigTriangleBase::UpdateGeometryInfo()
{
    if (controlPoints().size() < 3)
        return;
    const KwVector a = controlPoints().mappedPoint(0), b = controlPoints().mappedPoint(1),
                   c = controlPoints().mappedPoint(2);
    // Each side is named after the corner opposite it, so sideA is the length from B to C.
    const double sideA = (c - b).length(), sideB = (c - a).length(), sideC = (b - a).length();
    // Moved or turned, the triangle keeps the measures it had; stretched with its group
    // (or reshaped by any other way than its own handles) it is measured again.
    const auto changed = [this](double side, int measure) {
        // The tolerance is relative for sides above 1 and absolute below: a side shown as 500 may
        // drift by 0.0005 before it counts as changed. Rounding from a move or a turn stays under
        // that, so a measure such as an angle of exactly 30 is not replaced by 29.9999999.
        const double shown = m_Triangle.result(measure);
        return std::fabs(side - shown) > 1e-6 * std::max(1.0, std::fabs(shown));
    };
    if (m_Triangle.needsRecalculation() || changed(sideA, KwGRTriangle::SideA)
        || changed(sideB, KwGRTriangle::SideB) || changed(sideC, KwGRTriangle::SideC)) {
        // measureSides() wipes the earlier inputs and results, which is why this branch is kept
        // for a real change of shape.
        m_Triangle.setRecalculation(false);
        m_Triangle.setVertexPoints(a, b, c);
        m_Triangle.measureSides(sideA, sideB, sideC);
    } else {
        m_Triangle.setVertexPoints(a, b, c);
    }
    // The centres depend on the positions of the corners, so they are renewed even when the
    // measures are kept.
    m_Triangle.updateSpecialPoints();
    setNeedUpdate(false);
}

void KwFigTriangleBase::setCreationPoint(GADAttractedPoint *point)
{
    // The base class is told about a null point as well; the rest of the method needs a real one.
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    setChanged(true);
    setControlPointPosition(currentControlPoint(), point->snapPosition());
    if (currentControlPoint() == 0) {
        // The first click puts all three corners in one place, so B and C start from A until their
        // own clicks come.
        setControlPointPosition(1, point->snapPosition());
        setControlPointPosition(2, point->snapPosition());
    }
    // keepShape() does the work of moving C inside this condition, and only while C is being
    // placed. The rule has then taken C off the snapped position, so a link to what it was snapped
    // to would no longer hold.
    if (currentControlPoint() == 2 && keepShape() && controlPoints().size() > 2)
        freeLink(controlPointsRef().point(2));
}

bool KwFigTriangleBase::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() < 3)
        return false;
    // The last corner has just been fixed, so the triangle is measured whatever the comparison of
    // sides would say.
    m_Triangle.setRecalculation(true);
    UpdateGeometryInfo();
    return true;
}

// The order matters: the new position is stored, keepShape() then derives C from it, and only
// after that is the triangle measured, so the results belong to the constrained shape. When C
// itself is dragged, its snapped position merely picks the place along its constraint. Attaching
// comes last, on finished geometry.
void KwFigTriangleBase::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                                 bool fromUpdate)
{
    if (index < 0 || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    setControlPointPosition(index, point.snapPosition());
    if (keepShape() && index < controlPoints().size())
        freeLink(controlPointsRef().point(index));
    m_Triangle.setRecalculation(true);
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

KwVector KwFigTriangleBase::constrainedC(const KwVector &, const KwVector &, const KwVector &c) const
{
    return c;
}

QColor KwFigTriangleBase::controlPointColor(int index) const
{
    return index == m_ConstrainedVertex ? QColor(255, 200, 0) : KwFigure::controlPointColor(index);
}

// Returns whether the class constrains C, not whether C moved: it is also true when the rule finds
// no point.
bool KwFigTriangleBase::keepConstrainedShape()
{
    if (controlPoints().size() < 3)
        return false;
    setChanged(true);
    const KwVector c = constrainedC(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1),
                                    controlPoints().mappedPoint(2));
    if (GADBase::isNoPoint(c))
        return true; // A and B coincide: C keeps its place.
    // The rule works in page coordinates, but control points inside a group are stored in the
    // group's frame, so C has to be converted back before it is stored.
    const GADRectangle &frame = controlPointsRef().groupRectangle();
    setControlPointPosition(2, frame.isEmpty() ? c : frame.toLocalPoint(c));
    return true;
}

bool KwFigTriangleBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

QRect KwFigTriangleBase::extent(int mode) const
{
    return KwFamily::controlPointExtent(
        controlPoints(), qMin(int(controlPointCount()), controlPoints().size()), mode);
}

void KwFigTriangleBase::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                                 const KwFigurePage *) const
{
    if (controlPoints().size() < 3)
        return;
    QPointF p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = KwFamily::displayPoint(controlPoints(), i);
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    painter->drawPolygon(p, 3, Qt::OddEvenFill);
    KwArrowMark1 mark = edgeMark(pen);
    // The edges run AB, BC, CA, the same numbering as KwGRTriangle::edgeLine(), so style i belongs
    // to edge i.
    for (int i = 0; i < 3; ++i)
        paintEdgeMark(painter, mark, p[i], p[(i + 1) % 3], styleRecord()->edges().value(i));
}

QString KwFigTriangleBase::variableName(int i) const
{
    return i >= 0 && i < 11 ? QString::fromLatin1(triangleVariables[i]) : QString();
}

QString KwFigTriangleBase::variableValue(const QString &requested) const
{
    using T = KwGRTriangle;
    const QString name = KwVariableFrame::key(requested);
    const KwVariableFrame frame(*this);
    const struct { const char *name; int measure; bool angle; } rows[] = {
        {"$sa", T::SideA, false}, {"$sb", T::SideB, false}, {"$sc", T::SideC, false},
        {"$a", T::AngleA, true}, {"$b", T::AngleB, true}, {"$c", T::AngleC, true},
        {"$perimeter", T::Perimeter, false}, {"$aalt", T::AltitudeA, false},
        {"$balt", T::AltitudeB, false}, {"$calt", T::AltitudeC, false}};
    for (const auto &row : rows) {
        // Whole names are compared, so "$a" does not catch "$aalt".
        if (name != QLatin1String(row.name))
            continue;
        const double value = m_Triangle.result(row.measure);
        if (row.angle)
            return QStringLiteral("%1").arg(numberToText(value, shownDecimals)) + QChar(0x00B0);
        return frame.lengthText(value, shownDecimals);
    }
    // To the decimals of the sides it comes from.
    if (name == QLatin1String("$area"))
        return numberToText(m_Triangle.result(T::Area) * frame.factor() * frame.factor(), shownDecimals);
    return KwVariableFrame::otherText(name);
}

void KwFigTriangleBase::edgeLines(GADCandidateList &candidates, int k)
{
    if (controlPoints().size() < 3)
        return;
    KwFamily::appendSides(this,
                          {controlPoints().mappedPoint(0), controlPoints().mappedPoint(1),
                           controlPoints().mappedPoint(2)},
                          candidates, k);
}

void KwFigTriangleBase::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    KwFamily::collectSidesOrShape(this, candidates, shapeNumber);
}

int KwFigTriangleBase::edgeAt(const QPoint &point) const
{
    const KwVector p(point.x(), point.y());
    int edge = -1;
    for (int i = 0; i < 3; ++i) {
        // There is no early exit, so at a shared corner the later edge wins: near B it is edge 1,
        // near A edge 2.
        if (m_Triangle.edgeLine(i).isNear(p, GADSettings::selectTolerance()))
            edge = i;
    }
    return edge;
}

QPoint KwFigTriangleBase::propertiesPoint() const
{
    // The middle of AB, so that edgeAt() finds edge 0 there; the coordinates are cut to whole
    // numbers.
    const KwVector middle = (controlPoints().mappedPoint(0) + controlPoints().mappedPoint(1)) * 0.5;
    return QPoint(int(middle.x), int(middle.y));
}

QString KwFigTriangleBase::shortTemplate() const
{
    return KwFigure::tr("Triangle");
}

QString KwFigTriangleBase::infoTemplate() const
{
    return KwFigure::tr("Sides $sa$u, $sb$u & $sc$u\nAngles $a, $b & $c\nArea = $area$su");
}

KwFigTriangle::KwFigTriangle(int type) : KwFigTriangleBase(type)
{
    setClassName(QStringLiteral("KwFigTriangle"));
}

namespace {
// Drops C onto the perpendicular bisector of AB, where CA = CB. For A (0, 0), B (10, 0) and C (7,
// 4) the apex is (5, 4).
KwVector isoscelesOnItsBase(const KwVector &a, const KwVector &b, const KwVector &c)
{
    GADLine ab(a, b);
    ab.update();
    const GADLine bisector = ab.perpendicularThrough(a + (b - a) * 0.5);
    KwParameter unused;
    return bisector.nearestPoint(c, unused, 0);
}

// Puts C on the circle around A through B, so AC = AB, and keeps the direction from A to C. For A
// (0, 0), B (5, 0) and C (6, 8) it gives (3, 4).
KwVector isoscelesOnAnEqualSide(const KwVector &a, const KwVector &b, const KwVector &c)
{
    KwParameter unused;
    return GADCircle(a, (b - a).length()).nearestPoint(c, unused, 0);
}

// The apex of the two on the side of AB that C is on (P2 on a tie); no point when A and
// B coincide.
KwVector equilateral(const KwVector &a, const KwVector &b, const KwVector &c)
{
    // Both candidates lie at distance r from A and from B. For A (0, 0) and B (10, 0) they are
    // about (5, 8.66) and (5, -8.66), and the one nearer to C is taken.
    const double r = (b - a).length();
    const GADCircle aroundA(a, r), aroundB(b, r);
    const KwVector p1 = aroundA.circleIntersectionA(aroundB, false);
    const KwVector p2 = aroundA.circleIntersectionB(aroundB, false);
    if (GADBase::isNoPoint(p1) || GADBase::isNoPoint(p2))
        return GADBase::noPoint();
    return (c - p2).length() > (c - p1).length() ? p1 : p2;
}

// Drops C onto the line through B at right angles to AB. For A (0, 0), B (10, 0) and C (7, 4) it
// gives (10, 4).
KwVector rightAngledAtB(const KwVector &a, const KwVector &b, const KwVector &c)
{
    GADLine ab(a, b);
    ab.update();
    KwParameter unused;
    return ab.perpendicularThrough(b).nearestPoint(c, unused, 0);
}

// On the circle with diameter AB: the right angle at C.
KwVector rightAngledOnItsHypotenuse(const KwVector &a, const KwVector &b, const KwVector &c)
{
    // For A (0, 0), B (10, 0) and C (5, 9) the circle has centre (5, 0) and radius 5, so C becomes
    // (5, 5); then CA and CB squared are 50 each and add up to 100, the square of AB.
    KwParameter unused;
    return GADCircle(a + (b - a) * 0.5, 0.5 * (b - a).length()).nearestPoint(c, unused, 0);
}

} // namespace

struct KwFigTriangleConstrained::Rule
{
    int type;
    // The class name its figures carry ("KwFigTriangleIso" ...).
    const char *className;
    const char *shortTemplate; // translated in the context "KwFigure"
    // C from A, B and the current C, in page coordinates.
    KwVector (*apex)(const KwVector &a, const KwVector &b, const KwVector &c);
    KwFigureTool tool;
};

namespace {
namespace T = KwFigureType;
using Rule = KwFigTriangleConstrained::Rule;

// One row defines a kind completely, for both the constructor and the registration. The first row
// is also the fallback of constrainedRule(), so its place matters. QT_TRANSLATE_NOOP only marks
// the template text; shortTemplate() translates it when asked.
const Rule constrainedRules[] = {
    {T::TriangleIsoscelesBase, "KwFigTriangleIso", QT_TRANSLATE_NOOP("KwFigure", "Isosceles Triangle"),
     isoscelesOnItsBase,
     {"toolTriangleIsoscelesBase", KW_TOOL_TEXT("Isosceles Triangle on Its Base"), nullptr, KwToolGroup::Polygon}},
    {T::TriangleIsoscelesSide, "KwFigTriangleIso2", QT_TRANSLATE_NOOP("KwFigure", "Isosceles Triangle"),
     isoscelesOnAnEqualSide,
     {"toolTriangleIsoscelesSide", KW_TOOL_TEXT("Isosceles Triangle on an Equal Side"), nullptr, KwToolGroup::Polygon}},
    {T::TriangleEquilateral, "KwFigTriangleEqui", QT_TRANSLATE_NOOP("KwFigure", "Equilateral Triangle"),
     equilateral,
     {"toolTriangleEquilateral", KW_TOOL_TEXT("Equilateral Triangle"), nullptr, KwToolGroup::Polygon}},
    {T::TriangleRightBase, "KwFigTriangleRight", QT_TRANSLATE_NOOP("KwFigure", "Right Triangle"),
     rightAngledAtB,
     {"toolTriangleRightBase", KW_TOOL_TEXT("Right Triangle on Its Base"), nullptr, KwToolGroup::Polygon}},
    {T::TriangleRightHypotenuse, "KwFigTriangleRight2", QT_TRANSLATE_NOOP("KwFigure", "Right Triangle"),
     rightAngledOnItsHypotenuse,
     {"toolTriangleRightHypotenuse", KW_TOOL_TEXT("Right Triangle on Its Hypotenuse"), nullptr, KwToolGroup::Polygon}},
};

// Returns a reference into the static table, so the pointer a figure keeps in m_Rule stays valid
// for its whole life.
const Rule &constrainedRule(int type)
{
    for (const Rule &rule : constrainedRules) {
        if (rule.type == type)
            return rule;
    }
    return constrainedRules[0];
}

} // namespace

KwFigTriangleConstrained::KwFigTriangleConstrained(int type)
    : KwFigTriangleBase(constrainedRule(type).type), m_Rule(&constrainedRule(type))
{
    // Makes controlPointColor() show C as the derived corner.
    m_ConstrainedVertex = 2;
    setClassName(QString::fromLatin1(m_Rule->className));
}

bool KwFigTriangleConstrained::keepShape()
{
    return keepConstrainedShape();
}

QString KwFigTriangleConstrained::shortTemplate() const
{
    return KwFigure::tr(m_Rule->shortTemplate);
}

KwVector KwFigTriangleConstrained::constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const
{
    return m_Rule->apex(a, b, c);
}

void registerTriangleFigures()
{
    constexpr int style = KwFigureKind::NoFill;
    constexpr int byClicks = 8;
    // type, class, maker, style, creation mode, properties, tool
    const KwFigureKind free[] = {
        {T::TriangleScalene, "KwFigTriangle", makeKindOfType<KwFigTriangle>, style, byClicks,
         &showPropertiesOf<KwFigTriangle>,
         {"toolTriangleScalene", KW_TOOL_TEXT("Triangle"), nullptr, KwToolGroup::Polygon}},
    };
    GADFactory::registerKinds(free);
    // The constrained triangles open the edge dialog of the edge clicked.
    for (const Rule &rule : constrainedRules) {
        // The rows share one class; the type in the row is what the constructor uses to find its
        // rule again. Their properties come from KwFigTriangleBase, not from the solver dialog of
        // the free triangle.
        const KwFigureKind kind{rule.type, rule.className, makeKindOfType<KwFigTriangleConstrained>, style,
                                byClicks, &showPropertiesOf<KwFigTriangleBase>, rule.tool};
        GADFactory::registerKinds(&kind, 1);
    }
}
