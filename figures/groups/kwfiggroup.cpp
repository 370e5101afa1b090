/*
 * Treats several figures as one: a four-corner frame stands for the whole, and nearly every
 * request made to the group is passed on to its members or gathered from them. Geometry flows one
 * way: a change writes the four corners, UpdateGeometryInfo hands the resulting frame to the
 * members, and the members work out their own place in it. Nested groups repeat this a level down.
 * Hit tests, distances and snap candidates flow back from the members, since the frame itself is
 * not something a pointer can hit. The selection box, a plain rectangle without members, and the
 * registration of the group figure types follow at the end.
 */
#include "figures/groups/kwfiggroup.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigureimage.h"
#include "figures/gad/gadsettings.h"
#include "figures/groups/kwfiggallery.h"
#include "figures/kwfigureslog.h"

#include "foundation/util/kwdrawutil.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>

namespace {

// Below this many members a dragged group is drawn whole; above it, its outline only.
constexpr int outlineMemberLimit = 20;
// From this complexity on, special points and shapes are offered at level 3 only.
constexpr int snapComplexityLimit = 40;
// A group of this type is drawn as an outline in draw mode 1 however few members it has.
constexpr int treeDiagramType = 62;

} // namespace

KwFigGroup::KwFigGroup()
{
    setControlPointCount(4);
    controlPointsRef().resize(4);
    setType(67);
    setGroup(true);
    // The corners of a group never hang on other figures.
    setDependenciesEnabled(false);
    setClassName(QStringLiteral("KwFigGroup"));
}

void KwFigGroup::assign(const KwFigGroup &other)
{
    KwFigure::copyFrom(&other);
    m_Members = other.m_Members;
    m_MemberTypes = other.m_MemberTypes;
}

// A group that was given no factory of its own falls back on the global one, so the result is
// never null.
GADFactory *KwFigGroup::registry() const
{
    return factory() ? factory() : &GADFactory::global();
}

// The corners go in index order, 0 to 3, as mapped points. A corner the control points do not hold
// counts as the zero vector, so a group with too few points gives a degenerate frame instead of
// reading past the end.
GADRectangle KwFigGroup::pageFrame() const
{
    KwVector c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = i < controlPoints().size() ? controlPoints().mappedPoint(i) : KwVector();
    return GADRectangle(c[0], c[1], c[2], c[3]);
}

void KwFigGroup::applyFrame()
{
    const GADRectangle frame = pageFrame();
    // A nested group's own update passes the frame on to its members, so each level
    // is recomputed once per change rather than once per level above it.
    for (KwFigure *member : m_Members) {
        // The rectangle must be set before the update, because the member computes its geometry
        // from it; the changed flag goes in between so that the update finds the member marked.
        member->setGroupRectangle(frame);
        member->setChanged(true);
        member->UpdateGeometryInfo();
    }
}

void KwFigGroup::UpdateGeometryInfo()
{
    // The base brings the group's own geometry up to date first; the members then get a frame read
    // from the current corners.
    KwFigRectBase::UpdateGeometryInfo();
    applyFrame();
}

// Maps u along the frame's v = 0 edge and takes the scale out again: a mapped x of 500 at a usable
// scale of 25 gives 20.
double KwFigGroup::localToPageX(double u) const
{
    const double scale = controlPoints().usableScale();
    return pageFrame().mapPoint(u, 0.0).x / scale;
}

double KwFigGroup::localToPageY(double v) const
{
    const double scale = controlPoints().usableScale();
    return pageFrame().mapPoint(0.0, v).y / scale;
}

void KwFigGroup::setTargetImage(QImage *image)
{
    KwFigure::setTargetImage(image);
    for (KwFigure *member : m_Members)
        member->setTargetImage(image);
}

// One member that is a click region makes the whole group one; an empty group is none.
bool KwFigGroup::isClickRegion() const
{
    for (const KwFigure *member : m_Members) {
        if (member->isClickRegion())
            return true;
    }
    return false;
}

// The group's corners carry no dependents here, so only the figures hanging on members are moved.
void KwFigGroup::updateDependents(int depth)
{
    for (KwFigure *member : m_Members)
        member->updateDependents(depth);
}

// The figure handed back is the one the member itself names, so for a nested group it can be a
// figure further down. The comparison is strict: with distances 12, 5 and 5 the second member
// wins. An empty group, or one whose members all lie at 10000000 or beyond, returns 10000000 and a
// null figure.
double KwFigGroup::boundedDistance(const KwVector &p, KwFigure **figure)
{
    double best = 10000000.0;
    KwFigure *nearest = nullptr;
    for (KwFigure *member : m_Members) {
        KwFigure *found = nullptr;
        const double d = member->boundedDistance(p, &found);
        if (d < best) {
            best = d;
            nearest = found;
        }
    }
    // Callers that need only the distance may pass null.
    if (figure)
        *figure = nearest;
    return best;
}

void KwFigGroup::shrinkText()
{
    for (KwFigure *member : m_Members)
        member->shrinkText();
}

void KwFigGroup::setDrawMode(int mode)
{
    KwFigure::setDrawMode(mode);
    for (KwFigure *member : m_Members)
        member->setDrawMode(mode);
}

// The group's own id is tested before the members', and the search goes depth first through nested
// groups. The first match ends it; null means that no figure in the tree has the id.
KwFigure *KwFigGroup::findById(int id)
{
    if (uint(id) == uniqueId())
        return this;
    for (KwFigure *member : m_Members) {
        if (KwFigure *found = member->findById(id))
            return found;
    }
    return nullptr;
}

namespace {

// Special points and shapes of a large group only at unlimited attraction.
bool offersSnapShapes(const KwFigGroup &group)
{
    // A complexity of 39 still offers them at each attraction level; from 40 on only level 3 does.
    return GADSettings::attractionMode() == 3 || group.complexityCount() < snapComplexityLimit;
}

} // namespace

// Not limited by the group's complexity, unlike the special points below: points on a member's
// line stay available in large groups.
void KwFigGroup::collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                                       int complexity)
{
    for (KwFigure *member : m_Members)
        member->collectPointsOnFigure(p, points, complexity);
}

void KwFigGroup::collectSpecialPoints(GADAttractedPointArray &points, int complexity)
{
    if (!offersSnapShapes(*this))
        return;
    for (KwFigure *member : m_Members)
        member->collectSpecialPoints(points, complexity);
}

void KwFigGroup::collectPairCandidates(KwFigure *other, GADCandidateList &candidates,
                                       int complexity)
{
    for (KwFigure *member : m_Members)
        member->collectPairCandidates(other, candidates, complexity);
}

void KwFigGroup::collectRelativePoints(const KwVector &p, GADAttractedPointArray &points,
                                       KwFigure *edited, int complexity)
{
    for (KwFigure *member : m_Members)
        member->collectRelativePoints(p, points, edited, complexity);
}

void KwFigGroup::collectPairPoints(KwFigure *other, GADAttractedPointArray &points,
                                   int complexity)
{
    for (KwFigure *member : m_Members)
        member->collectPairPoints(other, points, complexity);
}

void KwFigGroup::collectRelativeCandidates(const KwVector &p, GADCandidateList &candidates,
                                           KwFigure *edited, int complexity)
{
    for (KwFigure *member : m_Members)
        member->collectRelativeCandidates(p, candidates, edited, complexity);
}

void KwFigGroup::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    if (!offersSnapShapes(*this))
        return;
    for (KwFigure *member : m_Members)
        member->collectShapeCandidate(candidates, shapeNumber);
}

void KwFigGroup::TranslateAllCP(KwVector offset)
{
    // A group without edit data counts as unlocked and can be moved.
    if (editData() && editData()->isLocked())
        return;
    // Only the corners are shifted here. The members follow when UpdateGeometryInfo passes them
    // the moved frame, so shifting them as well would move them twice.
    for (int i = 0; i < controlPoints().size(); ++i)
        controlPointsRef().pointAt(i) += offset;
    setChanged(true);
    setNeedUpdate(true);
    UpdateGeometryInfo();
    // Comes last, because the figures hanging on the members must see the members' new positions.
    updateDependents(0);
}

void KwFigGroup::paintScaled(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const
{
    qCDebug(kwFiguresLog) << "Render Type" << paintMode(page);
    const double scale = controlPoints().scale();
    // In mode 1 a group of 20 members is still drawn whole and one of 21 as its outline, which
    // keeps dragging quick.
    if (paintMode(page) == 1 && (m_Members.size() > outlineMemberLimit || type() == treeDiagramType)) {
        // The mapped corners include the scale. It is divided out for normal drawing and left in
        // when the painter works at unit scale.
        const double s = atUnitScale ? 1.0 : scale;
        QPolygonF outline;
        for (int i = 0; i < 4; ++i) {
            const KwVector p = mappedCorner(i) * (1.0 / s);
            outline << QPointF(p.x, p.y);
        }
        painter->setPen(drawingPen(paintMode(page)).pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(outline);
        // The outline stands for everything, so the turned image is left out as well.
        return;
    }
    // The members took the group's draw mode and scale when those were set.
    for (const KwFigure *member : m_Members)
        member->paintScaled(painter, atUnitScale, page);
    // The turned image: a copy of the group, its frame turned, its members following.
    paintRotationImage(painter, atUnitScale, page);
}

void KwFigGroup::setScale(double scale)
{
    for (KwFigure *member : m_Members) {
        // Compares the member's own scale: a nested group already at this value is skipped
        // together with all it holds.
        if (member->controlPoints().scale() != scale)
            member->setScale(scale);
    }
    KwFigRectBase::setScale(scale);
}

void KwFigGroup::pageDeviceChanged()
{
    for (KwFigure *member : m_Members)
        member->pageDeviceChanged();
}

void KwFigGroup::prepareForPaint(QPainter *painter)
{
    for (KwFigure *member : m_Members)
        member->prepareForPaint(painter);
}

void KwFigGroup::setRotation(double angle, uchar step)
{
    // The members are drawn as they are under the turned image.
    const int mode = drawMode();
    KwFigRectBase::setRotation(angle, step);
    // The qualified call puts back the group's own mode alone; the group's override would also
    // push it onto each member.
    KwFigure::setDrawMode(mode);
}

// The group is hit only where a member is hit, so the empty space between members, though inside
// the frame, does not count. An empty group is never hit.
bool KwFigGroup::Near(const KwVector &p, double tolerance) const
{
    for (const KwFigure *member : m_Members) {
        if (member->Near(p, tolerance))
            return true;
    }
    return false;
}

void KwFigGroup::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                          bool fromUpdate)
{
    // Asked before anything is changed, so a refused move leaves the frame and the changed flag as
    // they were.
    if (!mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    for (int i = 0; i < 4; ++i)
        controlPointsRef().point(i);
    GADRectangle frame(controlPoints().position(0), controlPoints().position(1),
                       controlPoints().position(2), controlPoints().position(3));
    // With Shift the frame keeps its proportions and the members stay as they are. A free drag can
    // change the proportions, so the members are generalised first, while the old frame still
    // applies.
    if (isShiftPressed()) {
        frame.dragCornerProportional(index, point.snapPosition());
    } else {
        generaliseMembers();
        frame.dragCorner(index, point.snapPosition());
    }
    // All four corners are written back before the update, because dragging one corner also moves
    // others; an update in between would give the members a half-changed frame.
    for (int i = 0; i < 4; ++i)
        setControlPointPosition(i, frame.corner(i));
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

// Like the other style setters below, keeps the value on the group and then overwrites the
// members' own, so differing colours in a group become one.
void KwFigGroup::setLineColor(const QColor &color)
{
    KwFigure::setLineColor(color);
    for (KwFigure *member : m_Members)
        member->setLineColor(color);
}

void KwFigGroup::setLineStyle(int style)
{
    KwFigure::setLineStyle(style);
    for (KwFigure *member : m_Members)
        member->setLineStyle(style);
}

void KwFigGroup::setLineThickness(const QString &thickness)
{
    KwFigure::setLineThickness(thickness);
    for (KwFigure *member : m_Members)
        member->setLineThickness(thickness);
}

void KwFigGroup::setFillColor(const QColor &color)
{
    KwFigure::setFillColor(color);
    for (KwFigure *member : m_Members)
        member->setFillColor(color);
}

void KwFigGroup::setFillAlpha(int alpha)
{
    KwFigure::setFillAlpha(alpha);
    for (KwFigure *member : m_Members)
        member->setFillAlpha(alpha);
}

void KwFigGroup::setFillStyle(int style)
{
    KwFigure::setFillStyle(style);
    for (KwFigure *member : m_Members)
        member->setFillStyle(style);
}

void KwFigGroup::setConstants(KwConstantSet *constants)
{
    KwFigure::setConstants(constants);
    for (KwFigure *member : m_Members)
        member->setConstants(constants);
}

// Only the members are told.
void KwFigGroup::constantsChanged()
{
    for (KwFigure *member : m_Members)
        member->constantsChanged();
}

// The group adds nothing for itself: members counting 1 and 3 beside a nested group of 2 and 2
// give 8, and an empty group gives 0. The snap limit is measured against this sum.
int KwFigGroup::complexityCount() const
{
    int sum = 0;
    for (const KwFigure *member : m_Members)
        sum += member->complexityCount();
    return sum;
}

int KwFigGroup::complexityCount(bool forSnapping) const
{
    int sum = 0;
    for (const KwFigure *member : m_Members)
        sum += member->complexityCount(forSnapping);
    return sum;
}

QString KwFigGroup::shortTemplate() const
{
    return tr("");
}

QString KwFigGroup::infoTemplate() const
{
    return tr("");
}

KwFigSelect::KwFigSelect()
{
    setControlPointCount(4);
    controlPointsRef().resize(4);
    setType(0);
    setClassName(QStringLiteral("KwFigSelect"));
}

void KwFigSelect::assign(const KwFigSelect &other)
{
    KwFigure::copyFrom(&other);
}

// Ignores the pen and brush it is given: the box has its own half-transparent green look, whatever
// style is set.
void KwFigSelect::drawLine(QPainter *painter, const KwPen &, const QBrush &, const KwFigurePage *) const
{
    const double scale = controlPoints().usableScale();
    QPolygonF box;
    for (int i = 0; i < 4; ++i) {
        const KwVector p = mappedCorner(i) * (1.0 / scale);
        box << QPointF(p.x, p.y);
    }
    painter->setPen(KwPen(QColor(0, 128, 0, 128)).pen());
    painter->setBrush(QBrush(QColor(100, 255, 100, 50)));
    painter->drawPolygon(box, Qt::OddEvenFill);
}

// Ties each type number to its class and maker. The class names repeat those the constructors set,
// so a renamed class has to be changed in both places.
void registerGroupFigures()
{
    namespace T = KwFigureType;
    using K = KwFigureKind;
    // type, class, maker, style, creation mode, properties, tool
    static const KwFigureKind kinds[] = {
        {T::Select, "KwFigSelect", makeKind<KwFigSelect>, K::Plain, 1, &noPropertiesDialog,
         {"toolSelect", KW_TOOL_TEXT("Select"), nullptr, KwToolGroup::None}},
        // The gallery picker makes no figure: it opens the gallery and hands over to 65.
        {T::GallerySelect, nullptr, nullptr, K::Plain, 0, nullptr,
         {"toolGallerySelect", KW_TOOL_TEXT("Select Gallery Image"), nullptr, KwToolGroup::Gallery}},
        {T::GalleryUse, "KwFigGallery", makeKind<KwFigGallery>, K::Plain, 0, &noPropertiesDialog,
         {"toolGalleryUse", KW_TOOL_TEXT("Use Gallery Image"), nullptr, KwToolGroup::Gallery}},
        // Made by the page's Group command.
        {T::Group, "KwFigGroup", makeKind<KwFigGroup>, K::Plain, 11, &noPropertiesDialog, K::noTool},
    };
    GADFactory::registerKinds(kinds);
}
