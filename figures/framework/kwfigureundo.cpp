/*
 * Undo records for the figures of a page: creating, deleting, releasing and freeing links,
 * grouping, moving, reshaping and reflecting. The records look their figures up when they run and
 * skip what is no longer found. A link has two sides, the child's control point and the parent's
 * list of dependents, and the three records made for links put back both. Some records keep a
 * before and an after state; others negate or swap one stored value, and those must be undone and
 * redone strictly in turn.
 */
#include "figures/framework/kwfigureundo.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/gad/gadlinklevel.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <numeric>

KwUndoCreate<KwFigure, KwFigureVector>::KwUndoCreate(KwFigureVector *list, KwFigure *figure)
    : m_List(list), m_Figure(figure)
{
}

void KwUndoCreate<KwFigure, KwFigureVector>::describe(QString &text) const
{
    // Writes the figure's address as a decimal number, or 0 when the figure is no longer found.
    text += QStringLiteral("UndoCreate %1 \r\n")
                .arg(qint64(reinterpret_cast<quintptr>(m_Figure.figure())));
}

// Takes the figure off the list but keeps the key to it, so that redo() puts the same figure back
// instead of making a new one.
void KwUndoCreate<KwFigure, KwFigureVector>::undo()
{
    if (KwFigure *figure = m_Figure.figure(); figure && m_List)
        m_List->remove(figure);
}

void KwUndoCreate<KwFigure, KwFigureVector>::redo()
{
    if (KwFigure *figure = m_Figure.figure(); figure && m_List)
        m_List->restore(figure);
}

KwUndoDelete<KwFigure, KwFigureVector>::KwUndoDelete(KwFigureVector *list, KwFigure *figure)
    : m_List(list), m_Figure(figure)
{
}

// Puts the figure back and then moves it to its old place. If B was taken from A, B, C, D, m_Place
// is 1 and size is 3: restore() gives A, C, D, B, then erase(3) and insert(1) give A, B, C, D. A
// place that is negative or not below size leaves the figure at the end.
void KwUndoDelete<KwFigure, KwFigureVector>::undo()
{
    KwFigure *figure = m_Figure.figure();
    if (!figure || !m_List)
        return;
    // The size is read before restore() so that growth by exactly one can be checked afterwards.
    // Had the list not grown, index size would lie past its end and erase() would have no entry to
    // take.
    const int size = m_List->size();
    m_List->restore(figure);
    // The records of one step are undone last first: the figures removed after this one
    // are back already, so the place is that of the list it was taken from.
    if (m_List->size() == size + 1 && m_Place >= 0 && m_Place < size) {
        m_List->erase(size);
        m_List->insert(m_Place, figure);
    }
}

void KwUndoDelete<KwFigure, KwFigureVector>::redo()
{
    if (KwFigure *figure = m_Figure.figure(); figure && m_List)
        m_List->remove(figure);
}

// The constructor carries out the release itself, after copying the parent's dependents and the
// matching records of the children. The copies have to come first, since they are all that undo()
// has to rebuild the links from.
KwUndoReleaseChildren::KwUndoReleaseChildren(KwFigure *parent) : m_Parent(parent)
{
    if (!parent)
        return;
    m_Dependents = parent->dependents();
    for (const GADDependency &held : m_Dependents) {
        // The lookup runs on a copy, so the saved record stays as it was taken.
        GADDependency lookup = held;
        KwFigure *child = lookup.childFigure(parent->factory());
        // Only points that exist are saved, which is why undo() tests the upper bound alone:
        // link.cp cannot be negative there.
        const int cp = held.childCP();
        if (child && cp >= 0 && cp < child->controlPoints().size())
            m_Links.append({KwFigureKey(child), cp, child->controlPoints().at(cp).dependency()});
    }
    release();
}

void KwUndoReleaseChildren::release()
{
    if (KwFigure *parent = m_Parent.figure())
        KwDependencies::releaseChildren(*parent);
}

void KwUndoReleaseChildren::undo()
{
    KwFigure *parent = m_Parent.figure();
    if (!parent)
        return;
    for (const Link &link : m_Links) {
        KwFigure *child = link.child.figure();
        if (child && link.cp < child->controlPoints().size())
            child->setControlPointDependency(link.cp, link.record);
    }
    // The parent's list is replaced as a whole and last, so it ends up equal to the saved one
    // whatever the calls above did to it.
    parent->dependents() = m_Dependents;
}

void KwUndoReleaseChildren::redo()
{
    release();
}

// Only notes the links and frees nothing; redo() does the freeing. Points already free are left
// out, so undo() does not touch them, and angle marks of either type are skipped entirely.
KwUndoFreeLinks::KwUndoFreeLinks(const KwFigureVector &figures)
{
    for (KwFigure *figure : figures) {
        if (!figure || figure->type() == KwFigureType::AngleOneClick
            || figure->type() == KwFigureType::AngleTwoClick)
            continue;
        for (int i = 0; i < figure->controlPoints().size(); ++i) {
            const GADDependency &record = figure->controlPoints().at(i).dependency();
            if (record.level() != KwLL_FREE)
                m_Links.append({KwFigureKey(figure), i, record});
        }
    }
}

void KwUndoFreeLinks::undo()
{
    for (const Link &link : qAsConst(m_Links)) {
        KwFigure *figure = link.figure.figure();
        if (!figure || link.cp >= figure->controlPoints().size())
            continue;
        // The child's side goes back first. The parent's side follows through registerRecord(),
        // which needs the factory and is skipped for a figure without one.
        figure->setControlPointDependency(link.cp, link.record);
        // The parents dropped their records of the freed point: they take them again.
        if (const GADFactory *factory = figure->factory())
            KwDependencies::registerRecord(link.record, *factory, int(figure->uniqueId()));
    }
}

void KwUndoFreeLinks::redo()
{
    for (const Link &link : qAsConst(m_Links)) {
        KwFigure *figure = link.figure.figure();
        if (!figure || link.cp >= figure->controlPoints().size())
            continue;
        // Starts from the point's present record and changes only the level and the first parent,
        // so the other values of the record are kept.
        GADDependency freed = figure->controlPoints().at(link.cp).dependency();
        freed.setLevel(KwLL_FREE);
        freed.setParentID1(-1);
        figure->setControlPointDependency(link.cp, freed);
    }
}

// Takes the state before the move: the dependents of the moved figures and of everything that
// hangs on them, with the link and position of each dependent point. It must be built before
// anything moves, and takeAfter() called once the move is done.
KwUndoChildLinks::KwUndoChildLinks(const KwFigureVector &moved)
{
    QVector<KwFigure *> parents;
    for (KwFigure *figure : moved) {
        if (figure && !parents.contains(figure))
            parents.append(figure);
    }
    // Breadth first down the dependents, each figure once (links may form a cycle).
    for (int k = 0; k < parents.size(); ++k) {
        // The list grows while it is walked, so the loop goes by index and asks for the size each
        // time; an iterator could be left dangling by append().
        KwFigure *parent = parents.at(k);
        m_Before.parents.append({KwFigureKey(parent), parent->dependents()});
        for (const GADDependency &held : parent->dependents()) {
            GADDependency lookup = held;
            KwFigure *child = lookup.childFigure(parent->factory());
            const int cp = held.childCP();
            if (!child || cp < 0 || cp >= child->controlPoints().size())
                continue;
            m_Before.points.append({KwFigureKey(child), cp, child->controlPoints().at(cp).dependency(),
                                    child->controlPoints().position(cp)});
            if (!parents.contains(child))
                parents.append(child);
        }
    }
}

// Takes the state after the move and tells whether there is anything to undo. m_LinksChanged is
// narrower than the result: it stays false when points have only moved.
bool KwUndoChildLinks::takeAfter()
{
    // Starting from a copy of the earlier state keeps both lists of the same shape, and an entry
    // whose figure is no longer found keeps its earlier values.
    m_After = m_Before;
    bool changed = false;
    bool moved = false;
    for (Parent &entry : m_After.parents) {
        if (KwFigure *parent = entry.parent.figure()) {
            // Only the number of records is compared on the parent's side; what a link says is
            // compared on the child's side below.
            changed = changed || parent->dependents().size() != entry.dependents.size();
            entry.dependents = parent->dependents();
        }
    }
    for (Point &point : m_After.points) {
        KwFigure *child = point.child.figure();
        if (!child || point.cp >= child->controlPoints().size())
            continue;
        const GADDependency &now = child->controlPoints().at(point.cp).dependency();
        const KwVector position = child->controlPoints().position(point.cp);
        changed = changed || !KwDependencies::sameRecord(now, point.link);
        // A point the parents' move carried along is put back where it stood: worked out
        // again from where the drag left it, it may land elsewhere (an equal length
        // keeps the nearest point) or not at all (a crossing out of reach).
        moved = moved || (position - point.position).length() > 1e-9;
        point.link = now;
        point.position = position;
    }
    m_LinksChanged = changed;
    return changed || moved;
}

// Writes one saved state back, parents' lists first and then the points. Each point gets its link
// before its position, and the position is set with the parameter and parent of that same link.
void KwUndoChildLinks::apply(const State &state)
{
    for (const Parent &entry : state.parents) {
        if (KwFigure *parent = entry.parent.figure())
            parent->dependents() = entry.dependents;
    }
    for (const Point &point : state.points) {
        KwFigure *child = point.child.figure();
        if (!child || point.cp >= child->controlPoints().size())
            continue;
        child->setControlPointDependency(point.cp, point.link);
        // The figure's own move of the point, as the dependency update makes it: what
        // goes with the point (a marked point's label) goes back with it.
        GADDependency link = point.link;
        child->setAttachedPosition(point.cp, point.position, link.parameter(),
                                   link.parent1(child->factory()));
        child->setChanged(true);
    }
}

KwUndoGroup::KwUndoGroup(KwFigureVector *list, KwFigure *group) : m_List(list), m_Group(group)
{
}

namespace {

// The result is the group's own list, not a copy. It is nullptr for a figure that is no group, and
// for a null pointer, which dynamic_cast passes through.
KwFigureVector *membersOf(KwFigure *group)
{
    auto *members = dynamic_cast<KwGroupMembers *>(group);
    return members ? &members->groupMembers() : nullptr;
}

// A point in thousandths of the frame with corners c0, c1 and c3. An upright frame
// divides by its width and height, as grouping does, to the last bit; a frame turned or
// mirrored since is projected onto its own sides. 0 along a side of no length.
KwVector frameThousandths(const KwVector &p, const KwVector &c0, const KwVector &c1,
                          const KwVector &c3)
{
    const KwVector u = c1 - c0, v = c3 - c0, d = p - c0;
    // With corners (10,20), (110,20) and (10,70), the point (35,45) has d = (25,25), which gives
    // 25/100 and 25/50, so (250,500).
    if (u.y == 0.0 && v.x == 0.0 && u.x >= 0.0 && v.y >= 0.0)
        return KwVector(u.x == 0.0 ? 0.0 : d.x / u.x * 1000.0, v.y == 0.0 ? 0.0 : d.y / v.y * 1000.0);
    // For a frame turned by a right angle, with corners (0,0), (0,100) and (-50,0), the point
    // (-25,25) gives 2500/10000 and 1250/2500, again (250,500).
    const double uu = u.dot(u), vv = v.dot(v);
    return KwVector(uu == 0.0 ? 0.0 : d.dot(u) / uu * 1000.0, vv == 0.0 ? 0.0 : d.dot(v) / vv * 1000.0);
}

// Compares exactly, without a tolerance, because a match lets reform() reuse saved points
// unchanged. Two empty lists count as equal.
bool samePoints(const QVector<KwVector> &a, const QVector<KwVector> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).x != b.at(i).x || a.at(i).y != b.at(i).y)
            return false;
    }
    return true;
}

} // namespace

// Turns each member's points from thousandths of the group's frame into page points, puts the
// members on the page's list and takes the group off it. Both forms of the points are kept, so
// that reform() can return to the first without rounding.
void KwUndoGroup::dissolve()
{
    KwFigure *group = m_Group.figure();
    KwFigureVector *members = membersOf(group);
    if (!group || !members || !m_List)
        return;
    // The members go back to their old places in the order of those places, so that each
    // insertion finds the figures before it where they were.
    const bool placed = m_MemberPlaces.size() == members->size();
    // Sorts indexes rather than members, so the group's own list keeps its order. With places 3
    // and 1 the order becomes 1, 0: the second member is inserted at 1 before the first goes in at
    // 3.
    QVector<int> order(members->size());
    std::iota(order.begin(), order.end(), 0);
    if (placed)
        std::stable_sort(order.begin(), order.end(),
                         [this](int a, int b) { return m_MemberPlaces.at(a) < m_MemberPlaces.at(b); });
    m_LocalPoints = QVector<QVector<KwVector>>(members->size());
    m_PagePoints = QVector<QVector<KwVector>>(members->size());
    for (int k : order) {
        KwFigure *member = members->at(k);
        if (!member)
            continue;
        KwControlPointArray points = member->controlPoints();
        // The frame is copied out before the points are handed an empty rectangle below; reform()
        // compares the group's corners with it and gives it back to the members.
        m_Frame.assign(points.groupRectangle());
        const bool framed = !points.groupRectangle().isEmpty();
        for (int i = 0; i < points.size(); ++i) {
            if (framed) {
                m_LocalPoints[k].append(points.position(i));
                points.pointAt(i) = points.groupRectangle().mapPoint(points.position(i));
                m_PagePoints[k].append(points.position(i));
            } else {
                points.point(i).setChanged(true);
            }
        }
        member->setChanged(true);
        points.flagAllPoints(GADRectangle());
        member->setControlPoints(points);
        member->UpdateGeometryInfo();
        // Goes down by one level, not to zero: a count of 2 becomes 1, and reform() adds the one
        // again.
        if (member->groupCount() > 0)
            member->setGroupCount(member->groupCount() - 1);
        if (placed)
            m_List->insert(qBound(0, m_MemberPlaces.at(k), m_List->size()), member);
        else
            m_List->append(member);
    }
    m_List->remove(group);
}

// Takes the members off the page's list, writes their points as thousandths of the group's frame
// and puts the group back. It needs the frame's corners 0, 1 and 3, so a group with fewer than
// four points is left alone.
void KwUndoGroup::reform()
{
    KwFigure *group = m_Group.figure();
    KwFigureVector *members = membersOf(group);
    if (!group || !members || !m_List)
        return;
    const KwControlPointArray &frame = group->controlPoints();
    if (frame.size() < 4)
        return;
    const KwVector c0 = frame.position(0), c1 = frame.position(1), c3 = frame.position(3);
    const bool sameFrame = samePoints({m_Frame.corner(0), m_Frame.corner(1), m_Frame.corner(3)}, {c0, c1, c3});
    for (int k = 0; k < members->size(); ++k) {
        KwFigure *member = members->at(k);
        if (!member)
            continue;
        const int at = m_List->indexOf(member);
        if (at >= 0)
            m_List->erase(at);
        // All positions are read before any is written, so setting one point cannot alter the
        // input of the next.
        QVector<KwVector> now;
        for (int i = 0; i < member->controlPoints().size(); ++i)
            now.append(member->controlPoints().position(i));
        // When neither frame nor member has changed since dissolve(), the saved points go back bit
        // for bit and repeated undo and redo do not drift. Otherwise they are worked out anew: in
        // a frame from (10,20), 100 wide and 50 high, a point moved from (35,45) to (60,45) goes
        // from (250,500) to (500,500).
        const bool asLeft = sameFrame && k < m_PagePoints.size() && !now.isEmpty()
                            && samePoints(m_PagePoints.at(k), now);
        for (int i = 0; i < now.size(); ++i)
            member->setControlPointPosition(
                i, asLeft ? m_LocalPoints.at(k).at(i) : frameThousandths(now.at(i), c0, c1, c3));
        member->setChanged(true);
        KwControlPointArray groupPoints = group->controlPoints();
        groupPoints.markAllChanged();
        group->setControlPoints(groupPoints);
        member->setGroupRectangle(m_Frame);
        member->UpdateGeometryInfo();
        member->setGroupCount(member->groupCount() + 1);
    }
    m_List->restore(group);
    // The restored group is taken to stand last. With five entries and place 2 it moves from index
    // 4 to 2; with place 4 it is there already.
    if (m_GroupPlace >= 0 && m_GroupPlace < m_List->size() - 1) {
        m_List->erase(m_List->size() - 1);
        m_List->insert(m_GroupPlace, group);
    }
}

// Gives the figure of a translation, a point drag or a reflection, and nullptr for other records
// or a null one.
KwFigure *figureOnlyMovedBy(const KwUndoRec *record)
{
    if (const auto *translation = dynamic_cast<const KwUndoFigTranslate *>(record))
        return translation->figure();
    if (const auto *drag = dynamic_cast<const KwUndoFigModifyCP *>(record))
        return drag->figure();
    if (const auto *reflection = dynamic_cast<const KwUndoFigReflect *>(record))
        return reflection->figure();
    return nullptr;
}

KwUndoFigTranslate::KwUndoFigTranslate(KwFigure *figure, double x, double y)
    : m_Figure(figure), m_Vector(x, y)
{
}

// Serves both directions by turning the vector round before each use. After a move by (5,-3) the
// first call moves by (-5,3) and the next by (5,-3). A figure not found leaves the vector
// unturned.
void KwUndoFigTranslate::translate()
{
    KwFigure *figure = m_Figure.figure();
    if (!figure)
        return;
    m_Vector = KwVector(-m_Vector.x, -m_Vector.y);
    figure->TranslateAllCP(m_Vector);
}

KwUndoFigModifyCP::KwUndoFigModifyCP(KwFigure *figure, int index, const GADAttractedPoint &after,
                                     const GADAttractedPoint &before,
                                     const KwVector &positionAfter,
                                     const KwVector &positionBefore)
    : m_Index(index), m_After(after), m_Before(before), m_Figure(figure),
      m_PositionAfter(positionAfter), m_PositionBefore(positionBefore)
{
}

void KwUndoFigModifyCP::undo()
{
    // ModifyCP() receives a fresh copy of the stored point, so the record can be replayed any
    // number of times.
    if (KwFigure *figure = m_Figure.figure())
        figure->ModifyCP(m_Index, GADAttractedPoint(m_Before), m_PositionBefore, false, false);
}

void KwUndoFigModifyCP::redo()
{
    if (KwFigure *figure = m_Figure.figure())
        figure->ModifyCP(m_Index, GADAttractedPoint(m_After), m_PositionAfter, false, false);
}

// For a group, the members' links are saved beside the wrapped record as they stand at
// construction; for other figures the list stays empty.
KwUndoFigReshape::KwUndoFigReshape(KwFigure *figure, KwUndoRec *copy)
    : m_Figure(figure), m_Copy(copy)
{
    auto *group = dynamic_cast<KwGroupMembers *>(figure);
    if (!group)
        return;
    for (KwFigure *member : group->groupMembers()) {
        MemberLinks saved{KwFigureKey(member), {}};
        for (int i = 0; i < member->controlPoints().size(); ++i)
            saved.links.append(member->controlPoints().at(i).dependency());
        m_Links.append(saved);
    }
}

KwUndoFigReshape::~KwUndoFigReshape() = default;

void KwUndoFigReshape::describe(QString &text) const
{
    if (m_Copy)
        m_Copy->describe(text);
}

// Swaps the saved links with the present ones, so the same call serves undo and redo. Cached
// figures are cleared so that the record looks its parents up afresh.
void KwUndoFigReshape::exchangeMemberLinks()
{
    for (MemberLinks &saved : m_Links) {
        KwFigure *member = saved.member.figure();
        if (!member)
            continue;
        const int count = qMin(member->controlPoints().size(), saved.links.size());
        for (int i = 0; i < count; ++i) {
            KwControlPoint point = member->controlPoints().at(i);
            const GADDependency current = point.dependency();
            point.dependency() = saved.links.at(i);
            point.dependency().clearCachedFigures();
            member->setControlPoint(i, point);
            saved.links[i] = current;
        }
    }
}

void KwUndoFigReshape::follow()
{
    KwFigure *figure = m_Figure.figure();
    if (!figure)
        return;
    figure->refreshSpecialPoints();
    figure->updateDependents(0);
}

// The wrapped record runs first and the members' links are swapped after it, so the links have the
// last word; dependents are updated once both are in place. The early return also skips the swap,
// which keeps the two in step.
void KwUndoFigReshape::undo()
{
    if (!m_Figure.figure() || !m_Copy)
        return;
    m_Copy->undo();
    exchangeMemberLinks();
    follow();
}

void KwUndoFigReshape::redo()
{
    if (!m_Figure.figure() || !m_Copy)
        return;
    m_Copy->redo();
    exchangeMemberLinks();
    follow();
}

KwUndoFigReflect::KwUndoFigReflect(KwFigure *figure, const GADLine &line) : m_Figure(figure)
{
    m_Line = line;
}

// Reflecting twice in the same line gives the starting points again, so one method does for both
// directions. The line is rebuilt from its ends and flag each time, and the stored one stays
// untouched.
void KwUndoFigReflect::reflect()
{
    KwFigure *figure = m_Figure.figure();
    if (!figure)
        return;
    GADLine line(m_Line.start(), m_Line.end());
    line.setFlag(m_Line.flag());
    figure->reflectControlPoints(line);
}
