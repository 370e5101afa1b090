#include "draw/canvas/kwdrawsnapping.h"

#include "draw/canvas/kwsnapcontext.h"

#include "figures/deps/kwdependents.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Kinds only the search itself produces.
enum SearchKind {
    GridPointOnFigure = 11,
    FigureMeetsGuide = 12,
    GridPointOnGuide = 13,
    PointOnGuide = 14,
    AngleVertex = KwDrawSnapping::angleVertexKind
};

// Figure types that take the pointer as it is: selection, click region, annotated point.
bool takesPlainPointer(int type)
{
    return type == 0 || type == 53 || type == 27;
}

// The constructions a plain line or circle offers from a point away from its own ends.
constexpr int gatedKinds[] = {KwAOptionArray::PerpendicularToLine, KwAOptionArray::ParallelToLine,
                              KwAOptionArray::Tangent, KwAOptionArray::LineThroughCentre};

// Points of a control point beyond this x get no relative constructions.
constexpr double constructionReach = 300000.0;

QString pageText(const char *text)
{
    return QCoreApplication::translate("KwDrawWidget", text);
}

GADAttractedPoint plainCandidate(const KwVector &at, const QString &name)
{
    GADAttractedPoint point(at);
    point.setName(name);
    point.setWeight(100);
    point.setKind(0);
    return point;
}

bool sameWithin(const KwVector &a, const KwVector &b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

KwVector truncated(const KwVector &p)
{
    return KwVector(double(int(p.x)), double(int(p.y)));
}

// The link of a point found on a guide of the given kind.
void linkToGuide(GADAttractedPoint &point, const GADCandidate &guide)
{
    GADDependency &d = point.editDependency();
    switch (guide.kind()) {
    case KwAOptionArray::PerpendicularToLine:
        d.setLevel(KwLL_ONLINEPERP);
        d.setParentID1(guide.id1());
        break;
    case KwAOptionArray::ParallelToLine:
        d.setLevel(KwLL_ONLINEPARA);
        d.setParentID1(guide.id1());
        break;
    case KwAOptionArray::LineThroughCentre:
        d.setLevel(KwLL_ONCIRCLECENTRELINE);
        d.setParentID1(guide.id1());
        break;
    case KwAOptionArray::Tangent:
        d.setLevel(KwLL_ONLINETANGENT);
        d.setParentID1(guide.id1());
        d.setPointID(guide.dependency().pointID());
        break;
    case KwAOptionArray::EqualLength:
        d.setLevel(KwLL_ONEQUALLENGTH);
        d.setParentID1(guide.id1());
        break;
    case KwAOptionArray::AngleBisector:
        d.setLevel(KwLL_ONANGLEBISECT);
        d.setParentID1(guide.id1());
        d.setParentID2(guide.id2());
        d.setGrNum1(guide.dependency().grNum1());
        d.setGrNum2(guide.dependency().grNum2());
        break;
    default:
        break;
    }
}

// Distance from p to a plain segment or circle; -1 for any other shape, whose points
// are not bounded here. Derived classes may answer their near tests otherwise.
double plainShapeDistance(const GADBase &shape, const KwVector &p)
{
    if (typeid(shape) == typeid(GADLine)) {
        const auto &line = static_cast<const GADLine &>(shape);
        if (GADBase::isNoPoint(line.start()) || GADBase::isNoPoint(line.end()))
            return -1.0;
        const KwVector d = line.directionFrom();
        const double squared = d.x * d.x + d.y * d.y;
        const KwVector w = p - line.start();
        const double t = squared > 0.0 ? std::clamp((w.x * d.x + w.y * d.y) / squared, 0.0, 1.0)
                                       : 0.0;
        return (p - (line.start() + d * t)).length();
    }
    if (typeid(shape) == typeid(GADCircle)) {
        const double distance = shape.distance(p);
        return distance == emptyValue ? -1.0 : distance;
    }
    return -1.0;
}

// A point found on a guide is named by its kind and the guide, "Grid point on" or
// "Intersection of figure and", then the guide's name ("Perpendicular to line"), with one
// space between them.
QString onGuideName(const QString &kind, const QString &guide)
{
    const QString head = kind.trimmed();
    return guide.isEmpty() ? head : head + QLatin1Char(' ') + guide;
}

// pickBestAttractedPoint, telling in the same walk whether a candidate that could win
// (weight above 0, not of the excluded figure) lies within reach of the pointer.
// Only the points at the places given (ascending) when only is set.
bool pickAndLookUnder(const GADAttractedPointArray &points, const KwVector &pointer,
                      GADAttractedPoint &best, double &bestScore, const KwFigure *excluded,
                      double reach, const std::vector<int> *only = nullptr)
{
    const GADAttractedPoint *taken = nullptr;
    bool under = false;
    const double reachSquared = reach * reach;
    const int count = only ? int(only->size()) : points.size();
    for (int i = 0; i < count; ++i) {
        const GADAttractedPoint &candidate = points.at(only ? (*only)[std::size_t(i)] : i);
        if (candidate.weight() == 0 || (excluded && candidate.figure1() == excluded))
            continue;
        const double dx = candidate.snapPosition().x - pointer.x;
        const double dy = candidate.snapPosition().y - pointer.y;
        under = under || (candidate.weight() > 0 && dx * dx + dy * dy <= reachSquared);
        const double score = candidate.attraction(pointer);
        if (score > bestScore) {
            bestScore = score;
            taken = &candidate;
        }
    }
    if (taken)
        best = *taken;
    return under;
}

// pickBestAttractedPoint among the points that lie at the position given.
void pickAt(const GADAttractedPointArray &points, const KwVector &at, const KwVector &pointer,
            GADAttractedPoint &best, double &bestScore, const KwFigure *excluded)
{
    for (const GADAttractedPoint &candidate : points) {
        if (candidate.weight() == 0 || (excluded && candidate.figure1() == excluded)
            || !sameWithin(candidate.snapPosition(), at, GADBase::tolerance))
            continue;
        const double score = candidate.attraction(pointer);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
}

} // namespace

GADAttractedPoint KwDrawSnapping::attract(const KwVector &pointer, int mode, KwFigure *edited,
                                          int tool, int controlPoint)
{
    // The page keeps the result (its guide is painted until the next search), past the
    // next rebuild or search that frees the candidates' shapes.
    GADAttractedPoint result = search(pointer, mode, edited, tool, controlPoint);
    result.keepShapes();
    return result;
}

GADAttractedPoint KwDrawSnapping::search(const KwVector &pointer, int mode, KwFigure *edited,
                                         int tool, int controlPoint)
{
    purgeFiguresOffThePage();
    if (tool == OneClickAngleMark)
        return attractAngleVertex(pointer, edited);

    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const Qt::KeyboardModifiers keys = KwKeyboard::modifiers();
    const int complexity = m_Context->drawingComplexity();
    const int pageTool = m_Context->currentTool();

    double bestScore = 0.0;
    GADAttractedPoint best;
    int limit = 3;
    bool plainFigure = false;
    bool angleMark = false;
    KwVector p = GADBase::noPoint();
    if (edited) {
        if (controlPoint >= 0 && controlPoint < edited->controlPoints().size())
            p = edited->controlPoints().mappedPoint(controlPoint);
        limit = qMin(edited->attractionLimit(), 3);
        plainFigure = takesPlainPointer(edited->type());
        angleMark = edited->type() == OneClickAngleMark;
    }
    const bool dimension = edited && edited->type() == Dimension;
    bool specialsOffered = false;
    bool editedReachKnown = false;

    m_RelativePoints.clear();
    m_IntersectionScratch.clear();
    m_OnFigureScratch.clear();
    m_PointsOnFigures.clear();
    m_PointsOnGuides.clear();
    relativeCandidates.clear();
    GADAttractedPointArray local;
    local.reserve(10);

    const KwVector grid = gridCandidate(pointer, mode, local);

    if ((keys & Qt::ControlModifier) || plainFigure || !m_Context->isSnappingEnabled()) {
        local.append(plainCandidate(pointer, pageText("Point")));
    } else {
        if (qMin(limit, mode) > 1 && !(keys & Qt::ShiftModifier)) {
            if (edited && p.x >= 0.0 && p.x < constructionReach && !dimension) {
                excludeEditedFigure(edited);
                editedReachKnown = true;
                if (!angleMark) {
                    const KwFigureVector &figures = m_Context->snapFigures();
                    // Where no construction but the equal length is offered (a crowded
                    // page), a plain line or circle away from p adds nothing.
                    const bool fewKinds = std::none_of(
                        std::begin(gatedKinds), std::end(gatedKinds),
                        [&](int kind) { return kinds.isOffered(kind, complexity); });
                    if (fewKinds && relativeFigures(p, m_RelativePlaces)) {
                        for (int i : m_RelativePlaces) {
                            figures.at(i)->collectRelativePoints(p, m_RelativePoints, edited, complexity);
                            figures.at(i)->collectRelativeCandidates(p, relativeCandidates, edited,
                                                                     complexity);
                        }
                    } else {
                        for (KwFigure *figure : figures) {
                            figure->collectRelativePoints(p, m_RelativePoints, edited, complexity);
                            figure->collectRelativeCandidates(p, relativeCandidates, edited,
                                                              complexity);
                        }
                    }
                    if (kinds.isOffered(KwAOptionArray::AngleBisector, complexity))
                        addBisectorCandidates(p);
                }
            }
            addPointsOnFigures(pointer, grid, angleMark, complexity, edited, local);
            if (!angleMark && !dimension)
                addPointsOnGuides(pointer, grid, complexity);
        }
        if (kinds.isOffered(FigureMeetsGuide, complexity) && !angleMark && !dimension) {
            // The grid candidate keeps its weight to the end, so the result scores at
            // least as much as it does: a crossing that cannot beat it cannot be the
            // result, and the earliest best one stays the same without it. One under the
            // pointer counts even where it loses to the grid: it keeps the points on
            // figures and guides out of the choice.
            double reach = -1.0;
            const double floor = local.isEmpty() ? 0.0 : local.first().attraction(pointer);
            if (m_CrossingPrefilter && pageTool != TwoClickAngleMark && floor > 0.0) {
                const double weight = kinds.entry(FigureMeetsGuide).code;
                reach = std::max(std::sqrt(std::max(0.0, weight * weight / floor - 0.05)),
                                 underPointerReach())
                        + 2.0 * GADSettings::selectTolerance() + 1.0;
            }
            addFigureGuideCrossings(complexity, pointer, reach);
        }
        if (pageTool == TwoClickAngleMark) {
            for (int i = 0; i < snapSpecialPoints.size(); ++i)
                takeWeight(snapSpecialPoints, i);
            for (int i = 0; i < snapIntersections.size(); ++i)
                takeWeight(snapIntersections, i);
        }
        const int setting = GADSettings::attractionMode();
        specialsOffered =
            !angleMark && (setting == 2 || setting == 3) && m_Context->isSnappingEnabled();
    }

    const std::initializer_list<GADAttractedPointArray *> searched = {
        &m_RelativePoints, &local, &m_PointsOnFigures, &m_PointsOnGuides};
    if (edited) {
        if (!editedReachKnown)
            m_EditedReach = KwDependencies::reachedKeys(*edited, -1);
        for (GADAttractedPointArray *points : searched) {
            for (GADAttractedPoint &point : *points) {
                if (point.figure1() && m_EditedReach.contains(int(point.figure1()->uniqueId())))
                    point.setWeight(0);
            }
        }
    }
    if (pageTool == TwoClickAngleMark) {
        for (GADAttractedPointArray *points : searched) {
            for (GADAttractedPoint &point : *points) {
                if (point.kind() != KwAOptionArray::PointOnFigure)
                    point.setWeight(0);
            }
        }
    }

    // What lies under the pointer goes first. The score, in page units, puts the point of
    // a figure or a guide nearest the pointer nearer than any end, centre, crossing or
    // grid point a pixel away, and a guide's weight outweighs a figure's: an end under
    // the pointer lost to a guide passing through it. So a special point under the pointer
    // (an end, centre, vertex, crossing, foot or touching point) leaves out the points on
    // figures and on guides; so does the grid point under it, when the grid is in use,
    // but for the points on guides that lie on that grid point itself; and a figure under
    // it leaves out the guides. Among what stays, and against the grid, the score decides.
    const double under = underPointerReach();
    // Only where the search places a point: a point edited or made, not the select tool's
    // pointer, whose figure under it is the one a press picks. The grid candidate comes
    // first in the local array; the two-click angle mark takes its weight away.
    const bool placing = edited || pageTool != 0;
    const bool gridUnder = placing && mode > 0 && !(keys & Qt::AltModifier)
                           && m_Context->snapsToGrid() && !local.isEmpty()
                           && local.first().weight() > 0 && (grid - pointer).length() <= under;
    bool specialUnder = false;
    const auto pick = [&](const GADAttractedPointArray &points) {
        return pickAndLookUnder(points, pointer, best, bestScore, edited, under);
    };
    // The grid candidate (first in local, picked after these) scores floor to the end:
    // a point that scores less cannot be the result, nor come before it, and one that
    // lies under the pointer lies within the reach asked for.
    const double floor = !local.isEmpty() && local.first().weight() > 0
                             ? local.first().attraction(pointer) : 0.0;
    const auto pickNear = [&](const GADAttractedPointArray &points, const KwSnapGrid &grid,
                              int weight) {
        if (!indexes(grid, points.size()) || !(floor > 0.0))
            return pick(points);
        const double squared = double(weight) * double(weight) / floor - 0.05;
        const double reach = std::max(std::sqrt(std::max(0.0, squared)), under) * (1.0 + 1e-9) + 1.0;
        return pickAndLookUnder(points, pointer, best, bestScore, edited, under,
                                &nearby(grid, pointer, reach));
    };
    if (specialsOffered) {
        specialUnder |= pickNear(snapSpecialPoints, m_SpecialGrid, m_SpecialWeight);
        specialUnder |= pickNear(snapIntersections, m_CrossingGrid, m_CrossingWeight);
    }
    specialUnder |= pick(m_RelativePoints);
    pickBestAttractedPoint(local, pointer, best, bestScore, edited);
    if (!specialUnder && gridUnder)
        pickAt(m_PointsOnGuides, grid, pointer, best, bestScore, edited);
    else if (!specialUnder && !pick(m_PointsOnFigures))
        pickBestAttractedPoint(m_PointsOnGuides, pointer, best, bestScore, edited);

    best.setRawPosition(pointer);
    best.setGridPosition(grid);
    finishResult(best, edited);
    return best;
}

double KwDrawSnapping::underPointerReach() const
{
    // As near as a press must come to a handle to take it, on the screen: half the
    // selection tolerance at the page's zoom.
    const double scale = m_Context->viewScale() > 0.0 ? m_Context->viewScale() : 1.0;
    return 0.5 * GADSettings::selectTolerance() / scale;
}

KwVector KwDrawSnapping::gridCandidate(const KwVector &pointer, int mode,
                                       GADAttractedPointArray &local)
{
    const KwVector q = truncated(pointer);
    // With Alt held the grid is suspended: the pointer's own position stands in for the
    // grid point, as without any attraction.
    if (mode <= 0 || (KwKeyboard::modifiers() & Qt::AltModifier)) {
        local.append(plainCandidate(q, pageText("Point")));
        return q;
    }
    const KwVector g = m_Context->gridSnap(QPoint(int(q.x), int(q.y)));
    local.append(plainCandidate(g, pageText("Grid Point")));
    return g;
}

void KwDrawSnapping::addBisectorCandidates(const KwVector &p)
{
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const KwAttractionKind &entry = kinds.entry(KwAOptionArray::AngleBisector);
    const KwVector vertex = truncated(p);
    // Appending below does not touch snapIntersections, so references stay valid.
    for (const GADAttractedPoint &e : qAsConst(snapIntersections)) {
        if (!e.shape1() || !e.shape2() || e.shape1()->type() != GADBase::Line
            || e.shape2()->type() != GADBase::Line || e.weight() < 1)
            continue;
        if (!sameWithin(e.snapPosition(), vertex, 1e-12))
            continue;
        const auto &l1 = static_cast<const GADLine &>(*e.shape1());
        const auto &l2 = static_cast<const GADLine &>(*e.shape2());
        auto isEnd = [&e](const GADLine &line) {
            return sameWithin(e.snapPosition(), line.start(), GADBase::tolerance)
                   || sameWithin(e.snapPosition(), line.end(), GADBase::tolerance);
        };
        if (!isEnd(l1) || !isEnd(l2))
            continue;
        GADLine b1 = l1.bisectorLine(l2, false);
        GADLine b2 = l1.otherBisectorLine(l2, false);
        KwVector d = b1.directionFrom();
        d.setLength(100.0);
        // A test point passes when its projection onto each unbounded line lies on
        // that segment: then B1 runs inside the angle the two segments make.
        auto passes = [&](const KwVector &t) {
            for (const GADLine *line : {&l1, &l2}) {
                KwParameter unused;
                if (!line->isNearDefault(line->nearestPoint(t, unused, 0)))
                    return false;
            }
            return true;
        };
        if (passes(e.snapPosition() + d) || passes(e.snapPosition() - d))
            b2.setPoints(KwVector(0, 0), KwVector(0, 0));
        else
            b1.setPoints(KwVector(0, 0), KwVector(0, 0));
        for (GADLine *line : {&b1, &b2}) {
            GADCandidate candidate;
            candidate.setShape(std::make_unique<GADLine>(*line));
            candidate.setKind(KwAOptionArray::AngleBisector);
            candidate.setWeight(entry.code);
            candidate.setName(entry.name);
            candidate.setFigure1(e.figure1());
            candidate.setFigure2(e.figure2());
            candidate.setId1(e.figure1() ? int(e.figure1()->uniqueId()) : -1);
            candidate.setId2(e.figure2() ? int(e.figure2()->uniqueId()) : -1);
            GADDependency dependency;
            dependency.setGrNum1(e.dependency().grNum1());
            dependency.setGrNum2(e.dependency().grNum2());
            candidate.setDependency(dependency);
            relativeCandidates.append(std::move(candidate));
        }
    }
}

void KwDrawSnapping::addPointsOnFigures(const KwVector &pointer, const KwVector &grid,
                                        bool angleMark, int complexity, const KwFigure *edited,
                                        GADAttractedPointArray &local)
{
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const bool gridOnFigure = kinds.isOffered(GridPointOnFigure, complexity) && !angleMark;
    const double scale = m_Context->viewScale() > 0.0 ? m_Context->viewScale() : 1.0;
    const double tolerance = GADSettings::selectTolerance() / scale;
    // The candidates whose figure can be near the pointer or on the grid point, and those
    // of the edited figure, which may have changed since the grid placed it.
    const bool indexed = indexes(m_ShapeGrid, shapeCandidates.count());
    if (indexed) {
        m_NearbyMore = nearby(m_ShapeGrid, pointer, 2.0 * std::fabs(tolerance) + 1.0);
        if (gridOnFigure) {
            const std::vector<int> &onGrid = nearby(m_ShapeGrid, grid, 1.0);
            m_NearbyMore.insert(m_NearbyMore.end(), onGrid.begin(), onGrid.end());
        }
        if (edited) {
            for (int i = 0; i < shapeCandidates.count(); ++i) {
                if (shapeCandidates.at(i).figure1() == edited)
                    m_NearbyMore.push_back(i);
            }
        }
        std::sort(m_NearbyMore.begin(), m_NearbyMore.end());
        m_NearbyMore.erase(std::unique(m_NearbyMore.begin(), m_NearbyMore.end()), m_NearbyMore.end());
    }
    const int count = indexed ? int(m_NearbyMore.size()) : shapeCandidates.count();
    for (int i = 0; i < count; ++i) {
        const GADCandidate &candidate = shapeCandidates.at(indexed ? m_NearbyMore[std::size_t(i)] : i);
        KwFigure *figure = candidate.figure1();
        if (!candidate.isEnabled() || !figure)
            continue;
        if (gridOnFigure && figure->isOnFigure(grid)) {
            m_OnFigureScratch.clear();
            figure->collectPointsOnFigure(grid, m_OnFigureScratch, complexity);
            for (GADAttractedPoint point : qAsConst(m_OnFigureScratch)) {
                point.setKind(GridPointOnFigure);
                point.copyKindEntry(GridPointOnFigure);
                local.append(point);
            }
        }
        if (figure->Near(pointer, tolerance)) {
            m_OnFigureScratch.clear();
            figure->collectPointsOnFigure(pointer, m_OnFigureScratch, complexity);
            for (GADAttractedPoint point : qAsConst(m_OnFigureScratch)) {
                point.setKind(KwAOptionArray::PointOnFigure);
                m_PointsOnFigures.append(point);
            }
        }
    }
}

void KwDrawSnapping::addPointsOnGuides(const KwVector &pointer, const KwVector &grid,
                                       int complexity)
{
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const bool gridOnGuide = kinds.isOffered(GridPointOnGuide, complexity);
    const bool pointOnGuide = kinds.isOffered(PointOnGuide, complexity);
    const double tolerance = GADSettings::selectTolerance();
    for (const GADCandidate &guide : relativeCandidates) {
        const GADBase *shape = guide.shape();
        if (!shape)
            continue;
        auto onGuide = [&](const KwVector &at, const KwParameter &parameter) {
            GADAttractedPoint point(at);
            point.editDependency().setParameter(parameter);
            point.editDependency().setPointID(parameter.ref());
            point.setKind(guide.kind());
            point.setFigure1(guide.figure1());
            point.setFigure2(guide.figure2());
            point.editDependency().setGrNum1(guide.shapeNumber());
            point.setShape1(shape);
            linkToGuide(point, guide);
            return point;
        };
        if (gridOnGuide && shape->isNearLineDefault(grid)) {
            KwParameter parameter;
            shape->nearestPoint(grid, parameter, 0);
            GADAttractedPoint point = onGuide(grid, parameter);
            point.setWeight(kinds.entry(GridPointOnGuide).code);
            point.setName(onGuideName(kinds.entry(GridPointOnGuide).name, guide.name()));
            m_PointsOnGuides.append(point);
        }
        if (pointOnGuide && shape->isNearLine(pointer, tolerance)) {
            KwParameter parameter;
            const KwVector at = shape->nearestPoint(pointer, parameter, 0);
            GADAttractedPoint point = onGuide(at, parameter);
            point.setWeight(int(guide.weight()));
            point.setName(guide.name());
            m_PointsOnGuides.append(point);
        }
    }
}

void KwDrawSnapping::addFigureGuideCrossings(int complexity, const KwVector &pointer,
                                             double reach)
{
    const KwAOptionArray &kinds = KwAOptionArray::instance();
    const KwAttractionKind &entry = kinds.entry(FigureMeetsGuide);
    // A crossing lies on both shapes within their near tolerances, far less than the
    // slack in reach.
    auto outOfReach = [&](const GADBase &shape) {
        if (reach < 0.0)
            return false;
        const double distance = plainShapeDistance(shape, pointer);
        return distance >= 0.0 && distance > reach;
    };
    m_GuidesInReach.clear();
    for (const GADCandidate &h : relativeCandidates)
        m_GuidesInReach.append(h.shape() && !outOfReach(*h.shape()));
    if (std::none_of(m_GuidesInReach.cbegin(), m_GuidesInReach.cend(), [](bool in) { return in; }))
        return;
    // The candidates whose own shape can lie within reach.
    const bool indexed = reach >= 0.0 && indexes(m_ShapeGrid, shapeCandidates.count());
    if (indexed)
        nearby(m_ShapeGrid, pointer, reach + 1.0);
    const int count = indexed ? int(m_Nearby.size()) : shapeCandidates.count();
    for (int i = 0; i < count; ++i) {
        const GADCandidate &c = shapeCandidates.at(indexed ? m_Nearby[std::size_t(i)] : i);
        if (!c.isEnabled() || !c.shape() || outOfReach(*c.shape()))
            continue;
        const int cId = c.figure1() ? int(c.figure1()->uniqueId()) : -1;
        for (int k = 0; k < relativeCandidates.count(); ++k) {
            if (!m_GuidesInReach.at(k))
                continue;
            const GADCandidate &h = relativeCandidates.at(k);
            m_IntersectionScratch.clear();
            c.shape()->intersections(*h.shape(), m_IntersectionScratch, complexity);
            for (GADAttractedPoint x : qAsConst(m_IntersectionScratch)) {
                x.setKind(h.kind());
                x.setFigure1(h.figure1());
                x.setFigure2(c.figure1());
                x.setShape1(h.shape());
                x.setWeight(entry.code);
                x.setName(onGuideName(entry.name, h.name()));
                GADDependency &d = x.editDependency();
                auto onFigure = [&]() {
                    KwParameter parameter;
                    x.setSnapPosition(c.shape()->nearestPoint(x.snapPosition(), parameter, 0));
                    d.setParameter(parameter);
                };
                switch (h.kind()) {
                case KwAOptionArray::PerpendicularToLine:
                case KwAOptionArray::ParallelToLine:
                    d.setLevel(h.kind() == KwAOptionArray::PerpendicularToLine ? KwLL_FIGINTPERP
                                                                              : KwLL_FIGINTPARA);
                    onFigure();
                    d.setParentID1(cId);
                    d.setParentID2(h.id1());
                    d.setGrNum1(c.shapeNumber());
                    d.setGrNum2(h.shapeNumber());
                    break;
                case KwAOptionArray::LineThroughCentre:
                    d.setLevel(KwLL_FIGINTCIRCLECENTRELINE);
                    onFigure();
                    d.setParentID1(h.id1());
                    d.setParentID2(cId);
                    d.setGrNum2(c.shapeNumber());
                    break;
                case KwAOptionArray::AngleBisector:
                    d.setLevel(KwLL_FIGINTBISECT);
                    onFigure();
                    d.setParentID1(h.id1());
                    d.setParentID2(h.id2());
                    d.setParentID3(cId);
                    d.setGrNum1(h.dependency().grNum1());
                    d.setGrNum2(h.dependency().grNum2());
                    d.setGrNum3(c.shapeNumber());
                    break;
                default:
                    break;
                }
                m_RelativePoints.append(x);
            }
        }
    }
}

GADAttractedPoint KwDrawSnapping::attractAngleVertex(const KwVector &pointer, KwFigure *edited)
{
    auto bothLines = [](const GADAttractedPoint &point) {
        return point.shape1() && point.shape2() && point.shape1()->type() == GADBase::Line
               && point.shape2()->type() == GADBase::Line;
    };
    for (int i = 0; i < snapIntersections.size(); ++i) {
        if (!bothLines(snapIntersections.at(i)))
            takeWeight(snapIntersections, i);
    }
    GADAttractedPoint r;
    double bestScore = 0.0;
    pickBestAttractedPoint(snapIntersections, pointer, r, bestScore, edited);
    if (r.weight() < 1) {
        r.setSnapPosition(truncated(pointer));
        r.setEditedFigure(edited);
        m_AttractedFigure1 = nullptr;
        m_AttractedFigure2 = nullptr;
        return r;
    }
    double smallest = 6.28;
    const KwVector vertex = r.snapPosition();
    for (const GADAttractedPoint &point : qAsConst(snapIntersections)) {
        // Every crossing of two lines there: the lines' own ends and the crossings of
        // constructed lines agree only to the rounding of their construction.
        if (point.weight() <= 0 || !bothLines(point)
            || !sameWithin(point.snapPosition(), vertex, angleVertexReach))
            continue;
        double angle = 7.0;
        angleMarkGeometry(*point.shape1(), *point.shape2(), pointer, angle);
        if (angle < smallest) {
            smallest = angle;
            r = point;
        }
    }
    double unused = 7.0;
    r.editDependency().setQuadrant(angleMarkGeometry(*r.shape1(), *r.shape2(), pointer, unused));
    r.setKind(AngleVertex);
    r.setName(KwAOptionArray::instance().entry(AngleVertex).name);
    KwParameter parameter;
    parameter.setRef(0);
    parameter.setD1((r.snapPosition() - pointer).length());
    parameter.setD2(0.0);
    r.editDependency().setParameter(parameter);
    r.setEditedFigure(edited);
    m_AttractedFigure1 = r.figure1();
    m_AttractedFigure2 = r.figure2();
    emit showStatus(r.name(), 2000);
    return r;
}

void KwDrawSnapping::finishResult(GADAttractedPoint &result, KwFigure *edited)
{
    result.setEditedFigure(edited);
    m_AttractedFigure1 = result.figure1();
    m_AttractedFigure2 = result.figure2();
    if (result.weight() > 0)
        emit showStatus(result.name(), 2000);
    else
        emit showStatus(QString(), 1);
}
