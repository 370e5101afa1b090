#include "draw/canvas/kwdrawsnapping.h"

#include "figures/gad/gadintersections.h"

#include "draw/canvas/kwsnapcontext.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include <QtCore/QSet>

#include <algorithm>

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
    m_Context->refreshAllFigures();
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
    GADIntersections::appendAllPairs(shapes, snapIntersections, complexity, [&](int a, int b, int from) {
        const GADCandidate &first = shapeCandidates.at(candidateOf[a]);
        const GADCandidate &second = shapeCandidates.at(candidateOf[b]);
        for (int k = 0; from + k < snapIntersections.size(); ++k) {
            GADAttractedPoint &point = snapIntersections[from + k];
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
    });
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
    for (GADCandidate &candidate : shapeCandidates) {
        if (candidate.figure1() == edited)
            candidate.setEnabled(false);
    }
    auto dependsOnEdited = [edited](KwFigure *figure) {
        return figure && KwDependencies::reaches(*edited, int(figure->uniqueId()), -1);
    };
    for (GADAttractedPoint &point : snapIntersections) {
        if (point.figure1() == edited || point.figure2() == edited || dependsOnEdited(point.figure1())
            || dependsOnEdited(point.figure2()))
            point.setWeight(0);
    }
    QSet<int> children;
    for (const GADDependency &record : edited->dependents())
        children.insert(record.childID());
    if (children.isEmpty())
        return;
    for (GADAttractedPoint &point : snapSpecialPoints) {
        if (point.figure1() && children.contains(int(point.figure1()->uniqueId())))
            point.setWeight(0);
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
