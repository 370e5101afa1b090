#include "draw/canvas/kwdrawsnapping.h"

#include "figures/gad/gadintersections.h"

#include "draw/canvas/kwsnapcontext.h"

#include "figures/circles/kwfigcircle.h"
#include "figures/circles/kwfigcircle3c.h"
#include "figures/circles/kwfigcirclecr.h"
#include "figures/circles/kwfigcircled.h"
#include "figures/deps/kwdependents.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/lines/kwfigline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <QtCore/QSet>

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

constexpr int reservedPoints = 10;

bool isLineTool(int tool)
{
    return tool == 1 || tool == 2 || tool == 3 || tool == 72;
}

bool isCircle(const KwFigure *figure)
{
    return figure->geometry() && figure->geometry()->type() == GADBase::Circle;
}

// The box a plain segment or circle lies in; none (unbounded) for any other shape and for
// one without an answer, which the search always looks at.
KwSnapGrid::Box shapeBox(const GADBase *shape)
{
    KwSnapGrid::Box box;
    if (!shape)
        return box;
    if (typeid(*shape) == typeid(GADLine)) {
        const auto &line = static_cast<const GADLine &>(*shape);
        if (GADBase::isNoPoint(line.start()) || GADBase::isNoPoint(line.end()))
            return box;
        box.left = std::min(line.start().x, line.end().x);
        box.right = std::max(line.start().x, line.end().x);
        box.top = std::min(line.start().y, line.end().y);
        box.bottom = std::max(line.start().y, line.end().y);
        box.bounded = true;
        box.parts[0] = {KwSnapGrid::Box::Segment, line.start().x, line.start().y, line.end().x,
                        line.end().y};
        box.partCount = 1;
    } else if (typeid(*shape) == typeid(GADCircle)) {
        const auto &circle = static_cast<const GADCircle &>(*shape);
        const double r = circle.radius();
        if (GADBase::isNoPoint(circle.centre()) || r == emptyValue || !std::isfinite(r))
            return box;
        box.left = circle.centre().x - std::fabs(r);
        box.right = circle.centre().x + std::fabs(r);
        box.top = circle.centre().y - std::fabs(r);
        box.bottom = circle.centre().y + std::fabs(r);
        box.bounded = true;
        box.parts[0] = {KwSnapGrid::Box::Ring, circle.centre().x, circle.centre().y, std::fabs(r), 0.0};
        box.partCount = 1;
    }
    return box;
}

// Whether the figure is near a point only where its own segment or circle is (its Near
// and isOnFigure are its geometry's): only these are left out by the grid of the points
// on figures; every other figure is asked each time.
bool nearOnlyOnGeometry(const KwFigure &figure)
{
    const std::type_info &type = typeid(figure);
    return type == typeid(KwFigLine) || type == typeid(KwFigCircle) || type == typeid(KwFigCircle3C)
           || type == typeid(KwFigCircleCR) || type == typeid(KwFigCircleD);
}

KwSnapGrid::Box unite(const KwSnapGrid::Box &a, const KwSnapGrid::Box &b)
{
    KwSnapGrid::Box box;
    box.left = std::min(a.left, b.left);
    box.top = std::min(a.top, b.top);
    box.right = std::max(a.right, b.right);
    box.bottom = std::max(a.bottom, b.bottom);
    box.bounded = a.bounded && b.bounded;
    // The same outline twice (a figure that did not move since its copy was made) is
    // listed once.
    const auto same = [](const KwSnapGrid::Box::Part &p, const KwSnapGrid::Box::Part &q) {
        return p.outline == q.outline && p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d;
    };
    if (a.partCount == 1 && b.partCount == 1) {
        box.parts[0] = a.parts[0];
        box.partCount = 1;
        if (!same(a.parts[0], b.parts[0]))
            box.parts[box.partCount++] = b.parts[0];
    }
    return box;
}

// Where a shape candidate can matter to a search: the search's points on figures ask
// the candidate's figure as it stands, its crossings with guides the candidate's own copy
// of the shape.
KwSnapGrid::Box candidateBox(const GADCandidate &candidate)
{
    const KwFigure *figure = candidate.figure1();
    const GADBase *shape = candidate.shape();
    if (!figure && !shape)
        return KwSnapGrid::Box();
    KwSnapGrid::Box figureBox;
    if (figure) {
        if (!nearOnlyOnGeometry(*figure))
            return KwSnapGrid::Box();
        figureBox = shapeBox(figure->geometry());
        if (!figureBox.bounded)
            return figureBox;
    }
    if (!shape)
        return figureBox;
    const KwSnapGrid::Box own = shapeBox(shape);
    return figure ? unite(figureBox, own) : own;
}

} // namespace

KwDrawSnapping::KwDrawSnapping(KwSnapContext *context, QObject *parent)
    : QObject(parent), m_Context(context)
{
    snapSpecialPoints.reserve(reservedPoints);
    snapIntersections.reserve(reservedPoints);
    m_RelativePoints.reserve(reservedPoints);
    m_IntersectionScratch.reserve(reservedPoints);
    m_OnFigureScratch.reserve(reservedPoints);
}

KwDrawSnapping::~KwDrawSnapping() = default;

void KwDrawSnapping::rebuildSnapCandidates()
{
    m_Context->invalidateFigureImage();
    const KwFigureVector &figures = m_Context->snapFigures();
    const bool anyDependents = std::any_of(figures.begin(), figures.end(), [](const KwFigure *f) {
        return !f->dependents().empty();
    });
    purgeDroppedFigures();

    snapSpecialPoints.clear();
    snapIntersections.clear();
    shapeCandidates.clear();
    m_SpecialPointOwners.clear();
    m_ShapeOwners.clear();
    m_RebuiltFigures = figures.items();
    m_Rebuilt.valid = false;
    m_Rebuilt.crossingPairs.clear();
    m_TakenWeights.clear();
    m_DisabledShapes.clear();
    m_ShapeGrid.clear();
    m_SpecialGrid.clear();
    m_CrossingGrid.clear();
    m_IndexedFigures.clear();

    const int mode = GADSettings::attractionMode();
    const bool attracting = (mode == 2 || mode == 3) && m_Context->isSnappingEnabled();
    if (!attracting && !anyDependents)
        return;

    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const int tool = m_Context->currentTool();
    // A sum over every figure, and the loop changes none of what it sums.
    const int complexity = m_Context->drawingComplexity();
    for (KwFigure *q : figures) {
        q->UpdateGeometryInfo();
        q->collectSpecialPoints(snapSpecialPoints, complexity);
        // Every shape of the figure: the sides of a polygon or rectangle each on its own,
        // so that crossings (the vertices among them) name the sides that make them.
        q->collectShapeCandidate(shapeCandidates, -1);
        if (kinds.isOffered(KwAOptionArray::TangentToBothCircles, complexity) && isLineTool(tool)
            && isCircle(q)) {
            const auto &own = static_cast<const GADCircle &>(*q->geometry());
            for (KwFigure *s : figures) {
                if (s == q || !isCircle(s))
                    continue;
                const auto &other = static_cast<const GADCircle &>(*s->geometry());
                const KwVector touching[4] = {
                    own.outerTangentPoint1(other), own.outerTangentPoint2(other),
                    own.innerTangentPoint1(other), own.innerTangentPoint2(other)};
                for (int k = 0; k < 4; ++k) {
                    // Nested or crossing circles lack some tangents.
                    if (GADBase::isNoPoint(touching[k]))
                        continue;
                    GADAttractedPoint point(touching[k]);
                    point.setKind(KwAOptionArray::TangentToBothCircles);
                    point.copyKindEntry(point.kind());
                    point.setFigure1(q);
                    point.setFigure2(s);
                    point.editDependency().setLevel(KwLL_LOCKEDTOCOT);
                    point.editDependency().setParentID1(int(q->uniqueId()));
                    point.editDependency().setParentID2(int(s->uniqueId()));
                    point.editDependency().setPointID(k + 1);
                    snapSpecialPoints.append(point);
                }
            }
        }
        while (m_SpecialPointOwners.size() < snapSpecialPoints.size())
            m_SpecialPointOwners.append(q);
        while (m_ShapeOwners.size() < shapeCandidates.count())
            m_ShapeOwners.append(q);
    }

    intersectCandidatePairs(complexity);
    // The points as the loop above read them: the refresh below may move some again,
    // which the next rebuild of a move then sees.
    recordRebuild(complexity, attracting, anyDependents);
    m_Context->refreshAllFigures();
    // What the refresh moved after the loop read it is read again by the next rebuild
    // of a move.
    if (m_Rebuilt.valid && anyDependents) {
        for (int i = 0; i < figures.size(); ++i) {
            if (m_Rebuilt.printStart.at(i) != m_Rebuilt.printStart.at(i + 1)
                && !printStands(i, figures.at(i)))
                m_Rebuilt.stale.append(figures.at(i));
        }
    }
    // After the refresh: the points on figures ask the figures as it left them.
    indexAll();
}

void KwDrawSnapping::indexPoints(const GADAttractedPointArray &points, KwSnapGrid &grid, int &weight)
{
    std::vector<KwSnapGrid::Box> boxes(std::size_t(points.size()));
    weight = 0;
    for (int i = 0; i < points.size(); ++i) {
        const GADAttractedPoint &point = points.at(i);
        KwSnapGrid::Box &box = boxes[std::size_t(i)];
        box.left = box.right = point.snapPosition().x;
        box.top = box.bottom = point.snapPosition().y;
        box.bounded = true;
        weight = std::max(weight, std::abs(point.weight()));
    }
    grid.reset(boxes);
}

void KwDrawSnapping::indexAll()
{
    std::vector<KwSnapGrid::Box> boxes(std::size_t(shapeCandidates.count()));
    for (int i = 0; i < shapeCandidates.count(); ++i)
        boxes[std::size_t(i)] = candidateBox(shapeCandidates.at(i));
    m_ShapeGrid.reset(boxes);
    m_IndexedFigures.clear();
    m_CandidatePlace.clear();
    m_AskedFigures.clear();
    const KwFigureVector &figures = m_Context->snapFigures();
    if (m_Rebuilt.valid && figures.items() == m_RebuiltFigures) {
        m_IndexedFigures = m_RebuiltFigures;
        m_CandidatePlace.assign(std::size_t(shapeCandidates.count()), -1);
        for (int i = 0; i < figures.size(); ++i) {
            KwFigure *figure = figures.at(i);
            bool found = false;
            for (int k = m_Rebuilt.shapeStart.at(i); k < m_Rebuilt.shapeStart.at(i + 1); ++k) {
                m_CandidatePlace[std::size_t(k)] = i;
                found = found || (shapeCandidates.at(k).figure1() == figure && boxes[std::size_t(k)].bounded);
            }
            // A plain line or circle found through a shape of its own that the grid places.
            const GADBase *geometry = figure->geometry();
            const bool plain = found && nearOnlyOnGeometry(*figure) && geometry
                               && (typeid(*geometry) == typeid(GADLine)
                                   || typeid(*geometry) == typeid(GADCircle));
            if (!plain)
                m_AskedFigures.push_back(i);
        }
    }
    indexPoints(snapSpecialPoints, m_SpecialGrid, m_SpecialWeight);
    indexPoints(snapIntersections, m_CrossingGrid, m_CrossingWeight);
}

void KwDrawSnapping::indexFigures(const QVector<int> &places)
{
    if (!m_Rebuilt.valid || !indexes(m_ShapeGrid, shapeCandidates.count())
        || !indexes(m_SpecialGrid, snapSpecialPoints.size())) {
        indexAll();
        return;
    }
    for (int i : places) {
        for (int k = m_Rebuilt.shapeStart.at(i); k < m_Rebuilt.shapeStart.at(i + 1); ++k)
            m_ShapeGrid.update(k, candidateBox(shapeCandidates.at(k)));
        for (int k = m_Rebuilt.specialStart.at(i); k < m_Rebuilt.specialStart.at(i + 1); ++k) {
            const GADAttractedPoint &point = snapSpecialPoints.at(k);
            KwSnapGrid::Box box;
            box.left = box.right = point.snapPosition().x;
            box.top = box.bottom = point.snapPosition().y;
            box.bounded = true;
            m_SpecialGrid.update(k, box);
            m_SpecialWeight = std::max(m_SpecialWeight, std::abs(point.weight()));
        }
    }
}

bool KwDrawSnapping::relativeFigures(const KwVector &p, std::vector<int> &places)
{
    const KwFigureVector &figures = m_Context->snapFigures();
    if (!indexes(m_ShapeGrid, shapeCandidates.count()) || m_IndexedFigures.isEmpty()
        || int(m_CandidatePlace.size()) != shapeCandidates.count() || figures.items() != m_IndexedFigures)
        return false;
    // A line gives an equal length only from its own ends, and a circle nothing.
    places = m_AskedFigures;
    for (int k : nearby(m_ShapeGrid, p, GADBase::tolerance + 1.0))
        places.push_back(m_CandidatePlace[std::size_t(k)]);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return true;
}

bool KwDrawSnapping::indexes(const KwSnapGrid &grid, int count) const
{
    return m_SpatialIndex && grid.isValid() && grid.count() == count;
}

const std::vector<int> &KwDrawSnapping::nearby(const KwSnapGrid &grid, const KwVector &at, double reach)
{
    KwSnapGrid::Box area;
    area.left = at.x - reach;
    area.right = at.x + reach;
    area.top = at.y - reach;
    area.bottom = at.y + reach;
    area.bounded = true;
    m_Nearby.clear();
    grid.query(area, m_Nearby);
    return m_Nearby;
}

void KwDrawSnapping::labelCrossings(GADAttractedPointArray &points, int from,
                                    const GADCandidate &first, const GADCandidate &second) const
{
    for (int k = 0; from + k < points.size(); ++k) {
        GADAttractedPoint &point = points[from + k];
        point.setFigure1(first.figure1());
        point.setFigure2(second.figure1());
        point.setShape1(first.shape());
        point.setShape2(second.shape());
        point.editDependency().setGrNum1(first.shapeNumber());
        point.editDependency().setGrNum2(second.shapeNumber());
        point.editDependency().setParentID1(first.figure1() ? int(first.figure1()->uniqueId()) : -1);
        point.editDependency().setParentID2(second.figure1() ? int(second.figure1()->uniqueId()) : -1);
        point.editDependency().setPointID(k);
        point.editDependency().setLevel(KwLL_LOCKEDTOINTERSECTION);
        point.setKind(KwAOptionArray::Intersection);
    }
}

void KwDrawSnapping::intersectCandidatePairs(int complexity)
{
    std::vector<const GADBase *> shapes;
    std::vector<int> candidateOf;
    for (int i = 0; i < shapeCandidates.count(); ++i) {
        if (const GADBase *shape = shapeCandidates.at(i).shape()) {
            shapes.push_back(shape);
            candidateOf.push_back(i);
        }
    }
    QVector<QPair<int, int>> &pairs = m_Rebuilt.crossingPairs;
    pairs.resize(snapIntersections.size());
    GADIntersections::appendAllPairs(shapes, snapIntersections, complexity, [&](int a, int b, int from) {
        labelCrossings(snapIntersections, from, shapeCandidates.at(candidateOf[a]),
                       shapeCandidates.at(candidateOf[b]));
        while (pairs.size() < snapIntersections.size())
            pairs.append(qMakePair(candidateOf[a], candidateOf[b]));
    });
}

namespace {

// Whether the update of dependents can move the figure: some point of it hangs on another
// figure, or it holds members, which may.
bool canBePlaced(const KwFigure *figure)
{
    if (figure->isGroup())
        return true;
    const KwControlPointArray &points = figure->controlPoints();
    for (int i = 0; i < points.size(); ++i) {
        if (!points.at(i).dependency().isFree())
            return true;
    }
    return false;
}

// Hands sink every value of the figure's print, in order, while sink answers true.
template <typename Sink>
bool visitPrint(KwFigure *figure, Sink &sink)
{
    const KwControlPointArray &points = figure->controlPoints();
    const GADRectangle &frame = points.groupRectangle();
    if (!sink(points.size()) || !sink(points.scale()))
        return false;
    for (int k = 0; k < 4; ++k) {
        if (!sink(frame.corner(k).x) || !sink(frame.corner(k).y))
            return false;
    }
    for (int i = 0; i < points.size(); ++i) {
        const KwControlPoint &point = points.at(i);
        const GADDependency &d = point.dependency();
        if (!sink(point.position().x) || !sink(point.position().y) || !sink(d.level())
            || !sink(d.parentID1()) || !sink(d.parentID2()) || !sink(d.parentID3()))
            return false;
    }
    // A group offers its members' points and shapes, which hang on what they hang on.
    if (!figure->isGroup())
        return true;
    if (auto *group = dynamic_cast<KwGroupMembers *>(figure)) {
        for (KwFigure *member : group->groupMembers()) {
            if (!visitPrint(member, sink))
                return false;
        }
    }
    return true;
}

} // namespace

void KwDrawSnapping::appendPrint(KwFigure *figure, QVector<double> &prints)
{
    // Only what the update of dependents can move needs one.
    if (!canBePlaced(figure))
        return;
    auto append = [&prints](double value) {
        prints.append(value);
        return true;
    };
    visitPrint(figure, append);
}

bool KwDrawSnapping::printStands(int index, KwFigure *figure) const
{
    const double *stored = m_Rebuilt.prints.constData() + m_Rebuilt.printStart.at(index);
    const double *end = m_Rebuilt.prints.constData() + m_Rebuilt.printStart.at(index + 1);
    if (stored == end)
        return !canBePlaced(figure);
    // Compared as bits: a position that moved by any amount moved.
    auto same = [&stored, end](double value) {
        return stored != end && std::memcmp(&value, stored++, sizeof value) == 0;
    };
    return visitPrint(figure, same) && stored == end;
}

void KwDrawSnapping::recordPrint(int index, KwFigure *figure)
{
    QVector<double> print;
    appendPrint(figure, print);
    const int from = m_Rebuilt.printStart.at(index);
    const int length = m_Rebuilt.printStart.at(index + 1) - from;
    if (print.size() == length) {
        std::copy(print.cbegin(), print.cend(), m_Rebuilt.prints.begin() + from);
        return;
    }
    // A group that took or lost members: the prints after it shift.
    m_Rebuilt.prints.remove(from, length);
    m_Rebuilt.prints.insert(from, print.size(), 0.0);
    std::copy(print.cbegin(), print.cend(), m_Rebuilt.prints.begin() + from);
    for (int i = index + 1; i < m_Rebuilt.printStart.size(); ++i)
        m_Rebuilt.printStart[i] += print.size() - length;
}

void KwDrawSnapping::recordRebuild(int complexity, bool attracting, bool anyDependents)
{
    const KwFigureVector &figures = m_Context->snapFigures();
    const int n = figures.size();
    Rebuilt &r = m_Rebuilt;
    r.mode = GADSettings::attractionMode();
    r.tool = m_Context->currentTool();
    r.complexity = complexity;
    r.attracting = attracting;
    r.specialStart.resize(n + 1);
    r.shapeStart.resize(n + 1);
    r.printStart.resize(n + 1);
    r.prints.clear();
    r.stale.clear();
    int special = 0;
    int shape = 0;
    for (int i = 0; i < n; ++i) {
        KwFigure *figure = figures.at(i);
        // The structures hold each figure's share in the page's order.
        r.specialStart[i] = special;
        while (special < m_SpecialPointOwners.size() && m_SpecialPointOwners.at(special) == figure)
            ++special;
        r.shapeStart[i] = shape;
        while (shape < m_ShapeOwners.size() && m_ShapeOwners.at(shape) == figure)
            ++shape;
        // Without dependents on the page nothing is placed again after it was read.
        r.printStart[i] = r.prints.size();
        if (anyDependents)
            appendPrint(figure, r.prints);
    }
    r.specialStart[n] = special;
    r.shapeStart[n] = shape;
    r.printStart[n] = r.prints.size();
    // A figure listed twice would own two shares.
    r.valid = special == snapSpecialPoints.size() && shape == shapeCandidates.count()
              && r.crossingPairs.size() == snapIntersections.size();
}

void KwDrawSnapping::takeWeight(GADAttractedPointArray &points, int index)
{
    GADAttractedPoint &point = points[index];
    if (point.weight() == 0)
        return;
    m_TakenWeights.append({&points, index, point.weight()});
    point.setWeight(0);
}

void KwDrawSnapping::restoreSearchMarks()
{
    for (const TakenWeight &taken : qAsConst(m_TakenWeights))
        (*taken.points)[taken.index].setWeight(taken.weight);
    m_TakenWeights.clear();
    for (int index : qAsConst(m_DisabledShapes))
        shapeCandidates.at(index).setEnabled(true);
    m_DisabledShapes.clear();
}

bool KwDrawSnapping::rebuildsMoveInPlace() const
{
    const KwFigureVector &figures = m_Context->snapFigures();
    const int mode = GADSettings::attractionMode();
    const bool attracting = (mode == 2 || mode == 3) && m_Context->isSnappingEnabled();
    const int tool = m_Context->currentTool();
    bool inPlace = m_RebuildsInPlace && m_Rebuilt.valid && mode == m_Rebuilt.mode
                   && tool == m_Rebuilt.tool && attracting == m_Rebuilt.attracting
                   && figures.items() == m_RebuiltFigures;
    // Without attraction the structures are there for the dependents: a page without
    // any left is emptied by the full rebuild.
    if (inPlace && !attracting)
        inPlace = std::any_of(figures.begin(), figures.end(),
                              [](const KwFigure *f) { return !f->dependents().empty(); });
    // The common tangents of a circle depend on every other circle.
    return inPlace
           && !(isLineTool(tool)
                && KwAOptionArray::instance().isOffered(KwAOptionArray::TangentToBothCircles,
                                                        m_Rebuilt.complexity));
}

void KwDrawSnapping::rebuildMovedCandidates(const QVector<KwFigure *> &moved)
{
    const KwFigureVector &figures = m_Context->snapFigures();
    const int n = figures.size();
    if (!rebuildsMoveInPlace()) {
        rebuildSnapCandidates();
        return;
    }

    // What moved, what the last rebuild's refresh moved after it read it, and what hangs
    // on either (an angle mark on a moved line keeps its points).
    QVector<KwFigure *> waiting = moved + m_Rebuilt.stale;
    // A figure the move let go of (a drag long enough frees what hangs on the moved
    // figure) hangs on it no longer, but its share was made while it did: its print tells.
    for (int i = 0; i < n; ++i) {
        if (m_Rebuilt.printStart.at(i) != m_Rebuilt.printStart.at(i + 1) && !printStands(i, figures.at(i)))
            waiting.append(figures.at(i));
    }
    QSet<const KwFigure *> reached;
    QSet<int> reachedIds;
    while (!waiting.isEmpty()) {
        KwFigure *figure = waiting.takeLast();
        if (!figure || reached.contains(figure))
            continue;
        reached.insert(figure);
        reachedIds.insert(int(figure->uniqueId()));
        for (GADDependency record : figure->dependents()) {
            if (KwFigure *child = record.childFigure(figure->factory()))
                waiting.append(child);
        }
    }
    const QVector<int> movingIndexes = placesOf(reached);
    // A figure's share of the complexity follows its kind, its number of points and its
    // members, which no move changes.
    const int complexity = m_Rebuilt.complexity;

    ++m_InPlaceRebuilds;
    m_Context->invalidateFigureImage();
    purgeDroppedFigures();
    restoreSearchMarks();
    m_Rebuilt.stale.clear();
    if (movingIndexes.isEmpty())
        return;

    // Those move what hangs on them, and so does every figure one of them hangs on: its
    // points are placed anew against what they hang on, as the full rebuild places them.
    QVector<bool> moving(n);
    for (int i : qAsConst(movingIndexes))
        moving[i] = true;
    QVector<KwFigure *> refreshed;
    for (int i = 0; i < n; ++i) {
        KwFigure *figure = figures.at(i);
        bool refresh = moving.at(i);
        const KwDependents &records = figure->dependents();
        for (auto it = records.begin(); !refresh && it != records.end(); ++it)
            refresh = reachedIds.contains(it->childID());
        if (refresh)
            refreshed.append(figure);
    }

    // The moving figures' shares, made as the full rebuild makes them.
    std::vector<bool> touched(std::size_t(shapeCandidates.count()));
    QVector<int> grown;
    QVector<GADAttractedPointArray> fresh;
    for (int i : qAsConst(movingIndexes)) {
        KwFigure *q = figures.at(i);
        q->UpdateGeometryInfo();
        GADAttractedPointArray points;
        q->collectSpecialPoints(points, complexity);
        GADCandidateList shapes;
        q->collectShapeCandidate(shapes, -1);
        const int shapeFrom = m_Rebuilt.shapeStart.at(i);
        if (shapes.count() != m_Rebuilt.shapeStart.at(i + 1) - shapeFrom) {
            // The crossings are numbered by the shapes they lie on.
            rebuildSnapCandidates();
            return;
        }
        for (int k = 0; k < shapes.count(); ++k) {
            shapeCandidates.at(shapeFrom + k) = std::move(shapes.at(k));
            touched[std::size_t(shapeFrom + k)] = true;
        }
        const int from = m_Rebuilt.specialStart.at(i);
        if (points.size() == m_Rebuilt.specialStart.at(i + 1) - from) {
            std::copy(points.cbegin(), points.cend(), snapSpecialPoints.begin() + from);
        } else {
            grown.append(i);
            fresh.append(points);
        }
    }
    if (!grown.isEmpty()) {
        // Some figure gives another number of points: the list is laid out again, the
        // others' shares as they were.
        GADAttractedPointArray points;
        QVector<KwFigure *> owners;
        QVector<int> start(n + 1);
        points.reserve(snapSpecialPoints.size());
        int next = 0;
        for (int i = 0; i < n; ++i) {
            start[i] = points.size();
            if (next < grown.size() && grown.at(next) == i) {
                points += fresh.at(next++);
            } else {
                for (int k = m_Rebuilt.specialStart.at(i); k < m_Rebuilt.specialStart.at(i + 1); ++k)
                    points.append(snapSpecialPoints.at(k));
            }
            while (owners.size() < points.size())
                owners.append(figures.at(i));
        }
        start[n] = points.size();
        snapSpecialPoints.swap(points);
        m_SpecialPointOwners.swap(owners);
        m_Rebuilt.specialStart.swap(start);
        indexPoints(snapSpecialPoints, m_SpecialGrid, m_SpecialWeight);
    }
    if (remakeCrossings(touched, complexity))
        indexPoints(snapIntersections, m_CrossingGrid, m_CrossingWeight);
    // Their points as read above, for the next rebuild to compare.
    for (int i : qAsConst(movingIndexes))
        recordPrint(i, figures.at(i));

    m_Context->refreshFigures(refreshed);
    // What the refresh moved after it was read, among what it could reach.
    QVector<KwFigure *> checked = refreshed;
    QSet<const KwFigure *> seen;
    while (!checked.isEmpty()) {
        KwFigure *figure = checked.takeLast();
        if (!figure || seen.contains(figure))
            continue;
        seen.insert(figure);
        for (GADDependency record : figure->dependents()) {
            if (KwFigure *child = record.childFigure(figure->factory()))
                checked.append(child);
        }
    }
    const QVector<int> checkedIndexes = placesOf(seen);
    for (int i : checkedIndexes) {
        if (!printStands(i, figures.at(i)))
            m_Rebuilt.stale.append(figures.at(i));
    }
    // Whatever the move or the refresh can have moved, as they left it.
    QVector<int> placed = movingIndexes + checkedIndexes;
    std::sort(placed.begin(), placed.end());
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    indexFigures(placed);
}

QVector<int> KwDrawSnapping::placesOf(const QSet<const KwFigure *> &some) const
{
    QVector<int> places;
    const QVector<KwFigure *> &all = m_RebuiltFigures;
    if (some.size() <= 16) {
        for (const KwFigure *figure : some) {
            const int i = all.indexOf(const_cast<KwFigure *>(figure));
            if (i >= 0)
                places.append(i);
        }
        std::sort(places.begin(), places.end());
    } else {
        for (int i = 0; i < all.size(); ++i) {
            if (some.contains(all.at(i)))
                places.append(i);
        }
    }
    return places;
}

bool KwDrawSnapping::remakeCrossings(const std::vector<bool> &touchedCandidates, int complexity)
{
    if (!GADIntersections::isOffered(complexity))
        return false;
    std::vector<const GADBase *> shapes;
    std::vector<int> candidateOf;
    std::vector<bool> touched;
    for (int i = 0; i < shapeCandidates.count(); ++i) {
        if (const GADBase *shape = shapeCandidates.at(i).shape()) {
            shapes.push_back(shape);
            candidateOf.push_back(i);
            touched.push_back(touchedCandidates[std::size_t(i)]);
        }
    }
    GADAttractedPointArray fresh;
    QVector<QPair<int, int>> freshPairs;
    GADIntersections::appendPairsTouching(shapes, touched, fresh, complexity, [&](int a, int b, int from) {
        labelCrossings(fresh, from, shapeCandidates.at(candidateOf[a]), shapeCandidates.at(candidateOf[b]));
        while (freshPairs.size() < fresh.size())
            freshPairs.append(qMakePair(candidateOf[a], candidateOf[b]));
    });
    const QVector<QPair<int, int>> &pairs = m_Rebuilt.crossingPairs;
    const auto isTouched = [&touchedCandidates](const QPair<int, int> &pair) {
        return touchedCandidates[std::size_t(pair.first)] || touchedCandidates[std::size_t(pair.second)];
    };
    if (fresh.isEmpty() && std::none_of(pairs.begin(), pairs.end(), isTouched))
        return false;
    // The kept crossings and the new ones, in the order of their pairs, as the full
    // rebuild lists them.
    GADAttractedPointArray merged;
    QVector<QPair<int, int>> mergedPairs;
    merged.reserve(snapIntersections.size() + fresh.size());
    mergedPairs.reserve(merged.capacity());
    int next = 0;
    for (int i = 0; i < snapIntersections.size(); ++i) {
        const QPair<int, int> &pair = pairs.at(i);
        if (isTouched(pair))
            continue;
        for (; next < fresh.size() && freshPairs.at(next) < pair; ++next) {
            merged.append(fresh.at(next));
            mergedPairs.append(freshPairs.at(next));
        }
        merged.append(snapIntersections.at(i));
        mergedPairs.append(pair);
    }
    for (; next < fresh.size(); ++next) {
        merged.append(fresh.at(next));
        mergedPairs.append(freshPairs.at(next));
    }
    snapIntersections.swap(merged);
    m_Rebuilt.crossingPairs.swap(mergedPairs);
    return true;
}

void KwDrawSnapping::purgeDroppedFigures()
{
    const KwFigureVector &figures = m_Context->snapFigures();
    for (int i = figures.size() - 1; i >= 0; --i) {
        KwFigure *figure = figures.at(i);
        if (!figure->isAlive(0))
            m_Context->deselectFigure(figure);
    }
}

void KwDrawSnapping::excludeEditedFigure(KwFigure *edited)
{
    if (!edited)
        return;
    for (int i = 0; i < shapeCandidates.count(); ++i) {
        GADCandidate &candidate = shapeCandidates.at(i);
        if (candidate.figure1() == edited && candidate.isEnabled()) {
            candidate.setEnabled(false);
            m_DisabledShapes.append(i);
        }
    }
    // What hangs on it, directly or through others, found in one walk for every crossing.
    m_EditedReach = KwDependencies::reachedKeys(*edited, -1);
    auto dependsOnEdited = [this](KwFigure *figure) {
        return figure && m_EditedReach.contains(int(figure->uniqueId()));
    };
    for (int i = 0; i < snapIntersections.size(); ++i) {
        const GADAttractedPoint &point = snapIntersections.at(i);
        if (point.figure1() == edited || point.figure2() == edited || dependsOnEdited(point.figure1())
            || dependsOnEdited(point.figure2()))
            takeWeight(snapIntersections, i);
    }
    QSet<int> children;
    for (const GADDependency &record : edited->dependents())
        children.insert(record.childID());
    if (children.isEmpty())
        return;
    for (int i = 0; i < snapSpecialPoints.size(); ++i) {
        const GADAttractedPoint &point = snapSpecialPoints.at(i);
        if (point.figure1() && children.contains(int(point.figure1()->uniqueId())))
            takeWeight(snapSpecialPoints, i);
    }
}

void KwDrawSnapping::forgetFigure(KwFigure *figure)
{
    if (figure)
        forgetFigures(QSet<const KwFigure *>{figure});
}

void KwDrawSnapping::forgetFigures(const QSet<const KwFigure *> &figures)
{
    if (figures.isEmpty())
        return;
    dropFigures(figures);
    m_RebuiltFigures.erase(std::remove_if(m_RebuiltFigures.begin(), m_RebuiltFigures.end(),
                                          [&figures](const KwFigure *f) { return figures.contains(f); }),
                           m_RebuiltFigures.end());
}

void KwDrawSnapping::purgeFiguresOffThePage()
{
    const QVector<KwFigure *> &current = m_Context->snapFigures().items();
    if (current == m_RebuiltFigures)
        return;
    const QSet<KwFigure *> onPage(current.begin(), current.end());
    QSet<const KwFigure *> gone;
    for (KwFigure *figure : qAsConst(m_RebuiltFigures)) {
        if (!onPage.contains(figure))
            gone.insert(figure);
    }
    if (!gone.isEmpty())
        dropFigures(gone);
    m_RebuiltFigures = current;
}

// Only compares the pointers: a gone figure may already be deleted.
void KwDrawSnapping::dropFigures(const QSet<const KwFigure *> &gone)
{
    auto names = [&gone](const GADAttractedPoint &point) {
        return gone.contains(point.figure1()) || gone.contains(point.figure2());
    };

    GADAttractedPointArray keptPoints;
    QVector<KwFigure *> keptOwners;
    keptPoints.reserve(snapSpecialPoints.size());
    for (int i = 0; i < snapSpecialPoints.size(); ++i) {
        KwFigure *owner = i < m_SpecialPointOwners.size() ? m_SpecialPointOwners.at(i) : nullptr;
        if (gone.contains(owner) || names(snapSpecialPoints.at(i)))
            continue;
        keptPoints.append(snapSpecialPoints.at(i));
        keptOwners.append(owner);
    }
    snapSpecialPoints.swap(keptPoints);
    m_SpecialPointOwners.swap(keptOwners);

    QSet<const GADBase *> droppedShapes;
    GADCandidateList keptShapes;
    keptOwners.clear();
    for (int i = 0; i < shapeCandidates.count(); ++i) {
        GADCandidate &candidate = shapeCandidates.at(i);
        KwFigure *owner = i < m_ShapeOwners.size() ? m_ShapeOwners.at(i) : nullptr;
        if (gone.contains(owner) || gone.contains(candidate.figure1())
            || gone.contains(candidate.figure2())) {
            droppedShapes.insert(candidate.shape());
            continue;
        }
        keptShapes.append(std::move(candidate));
        keptOwners.append(owner);
    }
    // The dropped shapes die here, after the intersections on them are gone too.
    GADAttractedPointArray keptCrossings;
    keptCrossings.reserve(snapIntersections.size());
    for (const GADAttractedPoint &point : qAsConst(snapIntersections)) {
        if (names(point) || droppedShapes.contains(point.shape1())
            || droppedShapes.contains(point.shape2()))
            continue;
        keptCrossings.append(point);
    }
    snapIntersections.swap(keptCrossings);
    shapeCandidates = std::move(keptShapes);
    m_ShapeOwners.swap(keptOwners);

    // The shares of the last rebuild are gone with them, and the places the grids name.
    m_Rebuilt.valid = false;
    m_IndexedFigures.clear();
    m_ShapeGrid.clear();
    m_SpecialGrid.clear();
    m_CrossingGrid.clear();
    m_TakenWeights.clear();
    m_DisabledShapes.clear();
    // Both are refilled by every search.
    relativeCandidates.clear();
    m_RelativePoints.clear();
    m_IntersectionScratch.clear();
    m_OnFigureScratch.clear();
    if (gone.contains(m_AttractedFigure1))
        m_AttractedFigure1 = nullptr;
    if (gone.contains(m_AttractedFigure2))
        m_AttractedFigure2 = nullptr;
}
