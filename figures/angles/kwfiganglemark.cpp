#include "figures/angles/kwfiganglemark.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwfigurelabel.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadcandidate.h"
#include "figures/kwfigureslog.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/units/kwangle.h"

#include <cmath>
#include <utility>

namespace {
constexpr double fullTurn = 6.283185307;
// The turn of 360 degrees as the labels convert radians to degrees: a reflex angle and
// the angle it completes show as 360 together, to the last decimal the label offers.
constexpr double labelTurn = 360.0 / kwDegreesPerRadian;
// Sizes go in steps of this many control-point units, and never below one step.
constexpr double sizeStep = 200.0;

int steppedSize(double distance)
{
    return int(std::round(std::max(distance, sizeStep) / sizeStep) * sizeStep);
}

bool labelInsideArc(int markType)
{
    return markType == 3 || markType == 4 || markType == 5 || markType == 7;
}

// Two lines on one line that meet end to end at x make a straight angle between their far
// ends: the quadrant naming those ends (1 both starts, 2 the first's start and the
// second's end, 3 both ends, 4 the first's end and the second's start); 0 when the lines
// are not so.
int straightAngleQuadrant(const GADLine &line1, const GADLine &line2, const KwVector &x)
{
    if (!line1.directionFrom().isCollinearWith(line2.directionFrom()))
        return 0;
    const auto at = [&x](const KwVector &p) { return (p - x).length() <= GADBase::tolerance; };
    if (at(line1.start()) == at(line1.end()) || at(line2.start()) == at(line2.end()))
        return 0;
    const bool firstFromStart = at(line1.end());
    const bool secondFromStart = at(line2.end());
    if (firstFromStart)
        return secondFromStart ? 1 : 2;
    return secondFromStart ? 4 : 3;
}

// The quadrant (1 to 4, as the record keeps it) naming the ends of the two lines
// away from x: the arms of an angle whose vertex is x.
int farEndsQuadrant(const GADLine &line1, const GADLine &line2, const KwVector &x)
{
    const bool firstFromStart = (line1.start() - x).length() >= (line1.end() - x).length();
    const bool secondFromStart = (line2.start() - x).length() >= (line2.end() - x).length();
    if (firstFromStart)
        return secondFromStart ? 1 : 2;
    return secondFromStart ? 4 : 3;
}

// Whether p lies inside the closed outline the sides make (even-odd).
bool insideOutline(const QVector<GADLine> &sides, const KwVector &p)
{
    bool inside = false;
    for (const GADLine &side : sides) {
        const KwVector a = side.start();
        const KwVector b = side.end();
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Whether the sides close: every end meets the end of another side.
bool closesOutline(const QVector<GADLine> &sides)
{
    if (sides.size() < 3)
        return false;
    const auto met = [&sides](const KwVector &p, int own) {
        for (int k = 0; k < sides.size(); ++k) {
            if (k != own && ((sides.at(k).start() - p).length() <= angleVertexReach
                             || (sides.at(k).end() - p).length() <= angleVertexReach))
                return true;
        }
        return false;
    };
    for (int i = 0; i < sides.size(); ++i) {
        if (!met(sides.at(i).start(), i) || !met(sides.at(i).end(), i))
            return false;
    }
    return true;
}

} // namespace

KwFigAngleMark::KwFigAngleMark()
{
    setGeometry(&m_AngleGeometry);
    setType(KwFigureType::AngleOneClick);
    setName(QStringLiteral("Angle Mark"));
    setKind(QStringLiteral("Angle Mark"));
    controlPointsRef().resize(3);
    setControlPointCount(3);
    // The mark adds nothing others could meet; its three points are offered as points.
    setOffersShapeCandidate(false);
    styleRecord()->loadDefaults(false);
    styleRecord()->setParentID1(-1);
    styleRecord()->setParentID2(-1);
    styleRecord()->setParent1GRNum(0);
    styleRecord()->setParent2GRNum(0);
    styleRecord()->setQuadrant(0);
    // Only the filled styles use a brush.
    styleRecord()->setBrushStyle(Qt::NoBrush);
    setClassName(QStringLiteral("KwFigAngleMark"));
}

void KwFigAngleMark::assign(const KwFigAngleMark &other)
{
    copyFrom(&other);
}

KwFigure *KwFigAngleMark::figureOf(int id) const
{
    if (id < 0)
        return nullptr;
    const GADFactory &registry = factory() ? *factory() : GADFactory::global();
    return registry.figureFromId(id);
}

bool KwFigAngleMark::parentLine(int id, int shapeNumber, GADLine &line) const
{
    KwFigure *parent = figureOf(id);
    if (!parent)
        return false;
    GADCandidateList shapes;
    parent->collectShapeCandidate(shapes, shapeNumber);
    if (shapes.count() == 0 || !shapes.at(0).shape() || shapes.at(0).shape()->type() != GADBase::Line)
        return false;
    const auto *found = dynamic_cast<const GADLine *>(shapes.at(0).shape());
    if (!found)
        return false;
    line.setPoints(found->start(), found->end());
    return true;
}

KwVector KwFigAngleMark::unmapped(const KwVector &p) const
{
    if (controlPoints().groupRectangle().isEmpty())
        return p;
    return controlPoints().groupRectangle().toLocalPoint(p);
}

int KwFigAngleMark::interiorCornerQuadrant(int parent1, int parent2, const KwVector &v) const
{
    // Two sides of one closed figure that end where they meet.
    const KwEditDataAngle &r = *styleRecord();
    if (parent1 != parent2 || r.parent1GRNum() == r.parent2GRNum())
        return 0;
    const auto endsAt = [&v](const GADLine &line) {
        return (line.start() - v).length() <= angleVertexReach || (line.end() - v).length() <= angleVertexReach;
    };
    if (!endsAt(m_Line1) || !endsAt(m_Line2))
        return 0;
    KwFigure *parent = figureOf(parent1);
    if (!parent)
        return 0;
    GADCandidateList shapes;
    parent->collectShapeCandidate(shapes, -1);
    QVector<GADLine> sides;
    for (int i = 0; i < shapes.count(); ++i) {
        const GADBase *shape = shapes.at(i).shape();
        const auto *side = shape && shape->type() == GADBase::Line ? dynamic_cast<const GADLine *>(shape) : nullptr;
        if (!side)
            return 0;
        sides.append(GADLine(side->start(), side->end()));
    }
    if (!closesOutline(sides))
        return 0;
    // The arms and the bisector as the update takes them for the convex angle; a point on
    // that bisector just off the vertex lies inside the figure when the angle inside it
    // is that one, else the inside is the reflex angle.
    const int quadrant = farEndsQuadrant(m_Line1, m_Line2, v);
    const bool firstFromStart = quadrant == 1 || quadrant == 2;
    const bool secondFromStart = quadrant == 1 || quadrant == 4;
    KwVector arm1 = (firstFromStart ? m_Line1.start() : m_Line1.end()) - v;
    KwVector arm2 = (secondFromStart ? m_Line2.start() : m_Line2.end()) - v;
    const double reach = std::min(arm1.length(), arm2.length()) * 1e-3;
    arm1.normalize();
    arm2.normalize();
    KwVector w = arm1.isCollinearWith(arm2) ? KwVector(-arm1.y, arm1.x) : arm1 + arm2;
    w.setLength(reach);
    return insideOutline(sides, v + w) ? quadrant : -quadrant;
}

void KwFigAngleMark::orderSizes()
{
    KwEditDataAngle &r = *styleRecord();
    if (r.markType() < 0 || r.markType() > 14)
        return;
    if (labelInsideArc(r.markType()) ? r.size() < r.size2() : r.size2() < r.size())
        r.swapSizes();
}

void KwFigAngleMark::updateHandleVisibility()
{
    if (controlPoints().size() < 3)
        return;
    const int style = styleRecord()->markType();
    if (style < 0 || style > 14)
        return;
    bool arcHandle = true;
    bool labelHandle = true;
    if (style == 3 || style == 5)
        arcHandle = false;
    else if (style == 0 || style == 1 || style == 2 || style >= 9)
        labelHandle = false;
    if (m_RightAngle) {
        arcHandle = true;
        labelHandle = false;
    }
    controlPointsRef().point(0).setDrawSelect(false);
    controlPointsRef().point(1).setDrawSelect(arcHandle);
    controlPointsRef().point(2).setDrawSelect(labelHandle);
}

void KwFigAngleMark::UpdateGeometryInfo()
{
    qCDebug(kwFiguresLog) << "KwFigAngleMark::UpdateGeometryInfo()";
    if (controlPoints().size() == 2) {
        controlPointsRef().resize(3);
        setControlPointPosition(2, controlPoints().position(1));
        setControlPointCount(3);
        setChanged(true);
    }
    if (!m_Active || controlPoints().size() < 3)
        return;
    const GADDependency &link = controlPoints().at(0).dependency();
    if (!figureOf(link.parentID1()) || !figureOf(link.parentID2()))
        return;
    KwEditDataAngle &r = *styleRecord();
    GADLine line1;
    if (!parentLine(link.parentID1(), r.parent1GRNum(), line1))
        return;
    m_Line1 = line1;
    GADLine line2;
    if (parentLine(link.parentID2(), r.parent2GRNum(), line2))
        m_Line2 = line2;

    const KwVector v = controlPoints().mappedPoint(0);
    if (!m_Line1.isNearDefault(v) || !m_Line2.isNearDefault(v)) {
        m_Valid = false;
        return;
    }
    if (const int corner = interiorCornerQuadrant(link.parentID1(), link.parentID2(), v))
        r.setQuadrant(corner);
    switch (std::abs(r.quadrant())) {
    case 1:
        m_Arm1 = m_Line1.start() - v;
        m_Arm2 = m_Line2.start() - v;
        break;
    case 2:
        m_Arm1 = m_Line1.start() - v;
        m_Arm2 = m_Line2.end() - v;
        break;
    case 3:
        m_Arm1 = m_Line1.end() - v;
        m_Arm2 = m_Line2.end() - v;
        break;
    case 4:
        m_Arm1 = m_Line1.end() - v;
        m_Arm2 = m_Line2.start() - v;
        break;
    default:
        break;
    }
    m_Arm1.setLength(r.size());
    m_Arm2.setLength(r.size());
    orderSizes();
    updateHandleVisibility();

    KwVector w = m_Arm1.isCollinearWith(m_Arm2) ? KwVector(-m_Arm1.y, m_Arm1.x) : m_Arm1 + m_Arm2;
    KwVector j = w;
    j.setLength(r.size());
    KwVector l = w;
    l.setLength(r.size2());
    m_Angle = std::fabs(m_Arm1.angle() - m_Arm2.angle());
    if (m_Angle > 3.1415927)
        m_Angle = fullTurn - m_Angle;
    if (r.quadrant() < 0) {
        j = j * -1.0;
        l = l * -1.0;
        m_Angle = labelTurn - m_Angle;
    }
    m_Placed = true;
    m_RightAngle = std::fabs(m_Arm2.cosAngleTo(m_Arm1.x, m_Arm1.y)) <= 0.01 && r.autoPerp();
    if (m_RightAngle)
        updateHandleVisibility();
    else
        clearLabelOfArc(j, l);
    setControlPointPosition(1, unmapped(v + j));
    setControlPointPosition(2, unmapped(v + l));
    m_AngleGeometry.setPoints(v + m_Arm1, v + m_Arm2, v + j, v);
    m_Valid = true;
    controlPointsRef().refreshChangedPoints();
}

namespace {
// The label's box centred at distance d from the vertex along u, its sides along e1 and
// e2 and half as long as half.width() and half.height(): how near the vertex it comes
// and how far from it it reaches.
struct LabelBox
{
    KwVector u;
    KwVector e1;
    KwVector e2;
    QSizeF half;

    double nearest(double d) const
    {
        const double x = std::fabs(u.dot(e1) * d) - half.width();
        const double y = std::fabs(u.dot(e2) * d) - half.height();
        return std::hypot(std::max(x, 0.0), std::max(y, 0.0));
    }
    double farthest(double d) const
    {
        return std::hypot(std::fabs(u.dot(e1) * d) + half.width(), std::fabs(u.dot(e2) * d) + half.height());
    }
};

} // namespace

void KwFigAngleMark::clearLabelOfArc(KwVector &j, KwVector &l)
{
    // Only the styles that draw both a label and an arc.
    const int style = styleRecord()->markType();
    const bool outside = style == 6 || style == 8;
    if (!outside && style != 4 && style != 7)
        return;
    const double radius = j.length();
    const double distance = l.length();
    if (!(radius > 0.0) || !(distance > 0.0))
        return;
    QString text;
    int mode = 0;
    if (!labelContent(text, mode))
        return;
    const QSizeF size = figureLabelSize(text, mode, labelFont(false, nullptr));
    if (size.isEmpty())
        return;
    // In widget pixels, as the label is drawn: the font does not follow the zoom.
    const double perPixel = controlPoints().scale() < 0.05 ? 1.0 : controlPoints().scale();
    LabelBox box;
    box.u = l * (1.0 / distance);
    const bool angled = styleRecord()->angled();
    box.e1 = angled ? box.u : KwVector(1, 0);
    box.e2 = angled ? KwVector(-box.u.y, box.u.x) : KwVector(0, 1);
    box.half = size / 2;
    // The arc's half width and its arrow heads, which stand across it at its ends, and
    // a pixel of white between.
    double gap = styleRecord()->pen().pen().widthF() / 2 + 2.0;
    if (styleRecord()->arcArrows() != 0)
        gap += styleRecord()->markSize() / 2.0;
    const double r = radius / perPixel;
    // The nearest distance along the bisector at which the label's box keeps clear of a
    // circle of that radius about the vertex (the box comes nearer the vertex the
    // nearer its centre is).
    auto clearOf = [&box](double d, double circle) {
        if (box.nearest(d) >= circle)
            return d;
        double low = d;
        double high = circle + std::hypot(box.half.width(), box.half.height());
        for (int i = 0; i < 40; ++i) {
            const double middle = (low + high) / 2;
            (box.nearest(middle) >= circle ? high : low) = middle;
        }
        return high;
    };
    if (outside) {
        // The label moves out along the bisector until its box stays off the arc's circle.
        const double d = clearOf(distance / perPixel, r + gap);
        l.setLength(d * perPixel);
        return;
    }
    // Inside: the label clear of the vertex, where the lines cross, and the arc round it.
    const double d = clearOf(distance / perPixel, gap);
    l.setLength(d * perPixel);
    const double wanted = box.farthest(d) + gap;
    if (r >= wanted)
        return;
    j.setLength(wanted * perPixel);
    m_Arm1.setLength(wanted * perPixel);
    m_Arm2.setLength(wanted * perPixel);
}

void KwFigAngleMark::setCreationPoint(GADAttractedPoint *point)
{
    if (!point)
        return;
    KwEditDataAngle &r = *styleRecord();
    point->editDependency().setChildID(int(uniqueId()));
    if (controlPoints().size() < 3)
        controlPointsRef().resize(3);
    setChanged(true);
    if (type() == KwFigureType::AngleOneClick) {
        GADDependency link = point->dependency();
        link.setLevel(KwLL_LOCKEDTOINTERSECTION);
        link.setParentNum(2);
        controlPointsRef().setDependency(0, link);
        setControlPointCount(3);
        setControlPointPosition(0, point->snapPosition());
        const double n = std::round(std::max(point->dependency().parameter().d1(), sizeStep) / sizeStep);
        r.setSize(int(n * sizeStep));
        r.setSize2(int(n * sizeStep * 1.3));
        if (r.markType() == 3 || r.markType() == 4 || r.markType() == 7)
            r.swapSizes();
        r.setParentID1(link.parentID1());
        r.setParentID2(link.parentID2());
        r.setQuadrant(link.quadrant());
        r.setParent1GRNum(link.grNum1());
        r.setParent2GRNum(link.grNum2());
        // Until the update puts them on the bisector, the other points sit at the vertex.
        setControlPointPosition(1, point->snapPosition());
        setControlPointPosition(2, point->snapPosition());
        return;
    }
    const int i = currentControlPoint();
    if (i != 0 && i != 1)
        return;
    GADDependency link = point->dependency();
    link.setGrNum1(link.pointID());
    controlPointsRef().setDependency(i, link);
    setControlPointPosition(i, point->snapPosition());
    if (i == 0) {
        setControlPointPosition(1, point->snapPosition());
        r.setParentID1(point->dependency().parentID1());
        r.setParent1GRNum(point->dependency().pointID());
    } else {
        r.setParentID2(point->dependency().parentID1());
        r.setParent2GRNum(point->dependency().pointID());
    }
}

bool KwFigAngleMark::creationClick()
{
    KwEditDataAngle &r = *styleRecord();
    if (type() == KwFigureType::AngleOneClick) {
        controlPointsRef().point(0).setDrawSelect(false);
        UpdateGeometryInfo();
        return true;
    }
    if ((currentControlPoint() == 0 && r.parentID1() != -1)
        || (currentControlPoint() == 1 && r.parentID2() != -1))
        setCurrentControlPoint(currentControlPoint() + 1);
    if (currentControlPoint() != 2)
        return false;
    // Complete either way: a mark whose clicks met no vertex is then refused by
    // finishCreationStep.
    if (completeFromParents())
        UpdateGeometryInfo();
    return true;
}

bool KwFigAngleMark::finishCreationStep(QWidget *, int)
{
    // The page releases the one-click mark without a creation click of its own.
    if (type() == KwFigureType::AngleOneClick)
        creationClick();
    // The update alone decides. A mark whose arms have no length marks no angle: it would
    // stand on the page unseen, read 0 degrees, and be found by Select All.
    m_Valid = false;
    UpdateGeometryInfo();
    return m_Valid && m_Placed && m_Arm1.length() > 0.0 && m_Arm2.length() > 0.0;
}

bool KwFigAngleMark::completeFromParents()
{
    KwEditDataAngle &r = *styleRecord();
    controlPointsRef().resize(3);
    setControlPointCount(3);
    controlPointsRef().point(0).setDrawSelect(false);
    if (!figureOf(r.parentID1()) || !figureOf(r.parentID2()))
        return false;
    GADLine line1;
    GADLine line2;
    if (!parentLine(r.parentID1(), r.parent1GRNum(), line1)
        || !parentLine(r.parentID2(), r.parent2GRNum(), line2))
        return false;
    const KwVector x = line1.intersectionWith(line2);
    if (GADBase::isNoPoint(x))
        return false;
    const KwVector c0 = controlPoints().position(0);
    const KwVector c1 = controlPoints().position(1);
    const KwVector m = (c0 + c1) * 0.5;
    KwVector d = m - x;
    double unused = 7.0;
    r.setQuadrant(angleMarkGeometry(line1, line2, m, unused));
    // Both clicks on one straight line name no side of it: two sides meeting end to end
    // there make the straight angle, as a click beside their vertex does. Half way
    // between the clicks lies on the line, by the vertex: the arc passes the nearer click.
    if (r.quadrant() == 0) {
        r.setQuadrant(straightAngleQuadrant(line1, line2, x));
        if (r.quadrant() != 0) {
            const double size = std::max(std::min((c0 - x).length(), (c1 - x).length()), sizeStep);
            d = c0 - x;
            if (d.length() <= 0.0)
                d = c1 - x;
            d.setLength(size);
        }
    }
    r.setSize(int(d.length()));
    r.setSize2(int(r.size() * 1.5));
    setControlPointPosition(0, x);
    setControlPointPosition(1, x + d);
    setControlPointPosition(2, x + d * 0.5);

    GADDependency vertex = controlPoints().at(0).dependency();
    vertex.setParentID1(r.parentID1());
    vertex.setParentID2(r.parentID2());
    vertex.setGrNum1(r.parent1GRNum());
    vertex.setGrNum2(r.parent2GRNum());
    vertex.setQuadrant(r.quadrant());
    vertex.setLevel(KwLL_LOCKEDTOINTERSECTION);
    vertex.setParentNum(2);
    vertex.setPointID(0);
    vertex.setChildID(int(uniqueId()));
    vertex.clearCachedFigures();
    controlPointsRef().setDependency(0, vertex);

    GADDependency free = controlPoints().at(1).dependency();
    free.setLevel(KwLL_FREE);
    free.setParentID1(-1);
    free.setQuadrant(0);
    free.setParameter(KwParameter());
    free.setChildID(-1);
    free.clearCachedFigures();
    controlPointsRef().setDependency(1, free);
    controlPointsRef().point(1).dependency().setChildCP(-1);
    return true;
}

void KwFigAngleMark::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                              bool fromUpdate)
{
    if (index < 0 || index >= controlPoints().size())
        return;
    const KwVector p = fromUpdate ? target : point.snapPosition();
    if ((index == 1 || index == 2) && !fromUpdate) {
        if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
            return;
        KwEditDataAngle &r = *styleRecord();
        double s = (p - controlPoints().mappedPoint(0)).length();
        if (!(KwKeyboard::modifiers() & Qt::ControlModifier))
            s = steppedSize(s);
        qCDebug(kwFiguresLog) << "KwFigAngleMark::ModifyCP newsize = " << int(s);
        if (index == 1)
            r.setSize(int(s));
        else
            r.setSize2(int(s));
        // A drag past the other point would have the update exchange the two sizes and
        // put the dragged handle back; the other point gives way instead, keeping the
        // creation ratio of label to arc.
        const bool inside = labelInsideArc(r.markType());
        if (r.markType() >= 0 && r.markType() <= 14
            && (inside ? r.size() < r.size2() : r.size2() < r.size())) {
            const double ratio = inside ? 1.0 / 1.3 : 1.3;
            if (index == 1)
                r.setSize2(int(r.size() * ratio));
            else
                r.setSize(int(r.size2() / ratio));
        }
        double unused = 7.0;
        const int q = angleMarkGeometry(m_Line1, m_Line2, p, unused);
        if (q != 0 && r.quadrant() == -q)
            r.setQuadrant(-r.quadrant());
        setChanged(true);
        UpdateGeometryInfo();
        // While the label is dragged it follows the pointer; let go, it returns to the
        // bisector at its new distance.
        if (index == 2 && !attach)
            setControlPointPosition(2, unmapped(p));
        return;
    }
    UpdateGeometryInfo();
}

bool KwFigAngleMark::Near(const KwVector &p, double tolerance) const
{
    if (!m_Active || controlPoints().size() < 3)
        return false;
    const KwVector o = controlPoints().mappedPoint(0);
    const double d = (p - o).length();
    const double r = (controlPoints().mappedPoint(1) - o).length();
    const bool candidate =
        std::fabs(r - d) < tolerance || (p - controlPoints().mappedPoint(2)).length() < tolerance;
    if (!candidate)
        return false;
    double unused = 7.0;
    return angleMarkGeometry(m_Line1, m_Line2, p, unused) == styleRecord()->quadrant();
}

QRect KwFigAngleMark::extent(int mode) const
{
    return KwFamily::controlPointExtent(controlPoints(), qMin(3, controlPoints().size()), mode);
}

void KwFigAngleMark::copyStyleFrom(const KwFigure *other)
{
    if (!other || !other->editData())
        return;
    styleRecord()->copy(*other->editData());
    const auto *from = dynamic_cast<const KwEditDataAngle *>(other->editData());
    if (!from || other->type() != KwFigureType::AngleOneClick)
        return;
    styleRecord()->setFont(from->font());
    styleRecord()->setMarkType(from->markType());
    styleRecord()->setPointType(from->pointType());
    styleRecord()->setTextType(from->textType());
    styleRecord()->setAutoPerp(from->autoPerp());
    styleRecord()->setAngled(from->angled());
}

void KwFigAngleMark::shrinkText()
{
    QFont font = styleRecord()->font();
    if (font.pointSizeF() > 0.0) {
        font.setPointSizeF(font.pointSizeF() * 0.8);
        styleRecord()->setFont(font);
    }
}

bool KwFigAngleMark::survivesDeletion(const QSet<int> &idsOnPage)
{
    bool present[2] = {false, false};
    if (controlPoints().size() > 0) {
        const GADDependency &link = controlPoints().at(0).dependency();
        present[0] = idsOnPage.contains(link.parentID1());
        present[1] = idsOnPage.contains(link.parentID2());
    }
    m_Active = present[0] && present[1];
    setShowHandles(m_Active);
    return true;
}

void KwFigAngleMark::remapDependencies(KwIdTable *table)
{
    if (isGroup())
        return;
    KwFigure::remapDependencies(table);
    if (controlPoints().size() > 0) {
        const GADDependency &link = controlPoints().at(0).dependency();
        styleRecord()->setParentID1(link.parentID1());
        styleRecord()->setParentID2(link.parentID2());
    }
}

void KwFigAngleMark::collectShapeCandidate(GADCandidateList &, int)
{
}

KwVector KwFigAngleMark::oppositePoint(int) const
{
    return GADBase::noPoint();
}

int KwFigAngleMark::oppositeIndex(int) const
{
    return 0;
}

QString KwFigAngleMark::shortTemplate() const
{
    return KwFigure::tr("Angle");
}

QString KwFigAngleMark::infoTemplate() const
{
    return KwFigure::tr("");
}

void KwFigAngleMark::setShownArms(const KwVector &arm1, const KwVector &arm2, double angle,
                                  bool rightAngle)
{
    m_Arm1 = arm1;
    m_Arm2 = arm2;
    m_Angle = angle;
    m_RightAngle = rightAngle;
}

void registerAngleMarkFigures()
{
    // The one-click mark (48) is placed from the page's angle search; the other (49) is
    // made from two clicks on the lines.
    const GADFigureMaker make = [](int type) -> KwFigure * {
        auto *mark = new KwFigAngleMark;
        mark->setType(type);
        mark->setPlaced(type != KwFigureType::AngleTwoClick);
        return mark;
    };
    const KwFigureKind kinds[] = {
        {KwFigureType::AngleOneClick, "KwFigAngleMark", make, KwFigureKind::Plain, 4, &showPropertiesOf<KwFigAngleMark>,
         {"toolAngleOneClick", KW_TOOL_TEXT("Mark Angle at a Vertex"), nullptr, KwToolGroup::Angle}},
        {KwFigureType::AngleTwoClick, "KwFigAngleMark", make, KwFigureKind::Plain, 8, &showPropertiesOf<KwFigAngleMark>,
         {"toolAngleTwoClick", KW_TOOL_TEXT("Mark Angle by Points"), nullptr, KwToolGroup::Angle}},
    };
    GADFactory::registerKinds(kinds);
}
