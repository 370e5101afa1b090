#pragma once

#include "draw/canvas/kwsnapgrid.h"

#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadcandidate.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

class KwFigure;
class KwSnapContext;

// The snapping of one drawing page: the snap-candidate structures built from the
// page's figures once per edit, and the attraction search that turns every pointer
// position of a drag into the point the user means. The page owns one and hands it
// its state through a KwSnapContext. GUI thread only; the search is not re-entrant.
class KwDrawSnapping : public QObject
{
    Q_OBJECT

public:
    // Tool numbers the search treats specially.
    enum Tool {
        OneClickAngleMark = 48,
        TwoClickAngleMark = 49,
        Dimension = 71
    };
    // The kind of a one-click angle mark's vertex ("Angle"): a crossing of two lines.
    static constexpr int angleVertexKind = 32;

    explicit KwDrawSnapping(KwSnapContext *context, QObject *parent = nullptr);
    ~KwDrawSnapping() override;

    // Recomputes the special points, common tangents, shape copies and pairwise
    // intersections of the page's figures.
    void rebuildSnapCandidates();
    void intersectCandidatePairs(int complexity);
    void purgeDroppedFigures();
    // The rebuild after a move, when nothing but the figures moved and what hangs on them
    // changed since the last rebuild: the same structures rebuildSnapCandidates makes,
    // and the same figures brought up to date, for the cost of what moved. Those figures,
    // the ones the last rebuild's own update of the dependents moved after reading them,
    // and what hangs on either give their points, shapes and crossings anew; they and
    // the figures they hang on move what hangs on them; everything else is kept as the
    // last rebuild made it. Everything is rebuilt where that cannot stand: the page's
    // figures, its tool, the mode or the complexity changed, common tangents are
    // offered, a figure was forgotten, a moved figure gives another number of shapes,
    // or forgetRebuild was called since.
    void rebuildMovedCandidates(const QVector<KwFigure *> &moved);
    // Whether the next rebuildMovedCandidates, with nothing else changed before it, takes
    // only what moved.
    bool rebuildsMoveInPlace() const;
    // The figures changed in a way their points need not show (a text, a 3-D object
    // turned, the constants): the next rebuildMovedCandidates rebuilds everything.
    void forgetRebuild() { m_Rebuilt.valid = false; }
    // Switched off, rebuildMovedCandidates rebuilds everything (for comparisons).
    void setRebuildsInPlace(bool on) { m_RebuildsInPlace = on; }
    // How many rebuilds of moves took only what moved.
    int rebuildsInPlace() const { return m_InPlaceRebuilds; }

    // The snapped position for pointer (drawing units) in attraction mode (0 none, 1
    // grid, 2 and 3 full); edited is the figure being created or edited, controlPoint
    // the index of its point the relative constructions start from. Emits showStatus.
    // The result holds its own copies of the shapes it lies on.
    GADAttractedPoint attract(const KwVector &pointer, int mode, KwFigure *edited, int tool,
                              int controlPoint);
    // The grid step of the search; returns the grid position and appends its candidate.
    KwVector gridCandidate(const KwVector &pointer, int mode, GADAttractedPointArray &local);
    // The vertex of a one-click angle mark: a crossing of two lines.
    GADAttractedPoint attractAngleVertex(const KwVector &pointer, KwFigure *edited);
    // Keeps the edited figure from snapping to itself and to what hangs on it.
    void excludeEditedFigure(KwFigure *edited);

    // Removes everything that names figure, at once. The page calls it before it
    // deletes a figure; figures that merely left the page are also dropped by the next
    // search.
    void forgetFigure(KwFigure *figure);
    // forgetFigure for many figures in one pass (a selection deleted).
    void forgetFigures(const QSet<const KwFigure *> &figures);

    // The search skips figure-and-guide crossings that cannot beat the grid candidate;
    // switched off it computes them all, with the same result (for comparisons).
    void setCrossingPrefilter(bool on) { m_CrossingPrefilter = on; }
    // The search looks only at the shapes and points that lie near the pointer, found
    // through grids the rebuilds keep up to date; switched off it looks at every one, with
    // the same result (for comparisons).
    void setSpatialIndex(bool on) { m_SpatialIndex = on; }

    // The figures the last search snapped to; cleared when one of them is forgotten.
    KwFigure *attractedFigure1() const { return m_AttractedFigure1; }
    KwFigure *attractedFigure2() const { return m_AttractedFigure2; }

    GADAttractedPointArray snapSpecialPoints;
    GADAttractedPointArray snapIntersections;
    GADCandidateList shapeCandidates;
    GADCandidateList relativeCandidates;

signals:
    void showStatus(const QString &message, int timeout);

private:
    // What the last rebuild read and made, figure by figure (indexes into the page's
    // list as it stood), which rebuildMovedCandidates keeps or remakes.
    struct Rebuilt
    {
        bool valid = false;
        int mode = 0;
        int tool = 0;
        int complexity = 0;
        bool attracting = false;
        // Special points and shape candidates of figure i: [start[i], start[i + 1]).
        QVector<int> specialStart;
        QVector<int> shapeStart;
        // The points each figure's share was read from (positions, links, scale, group
        // frame, and the members' of a group), kept for the figures the update of
        // dependents can move on a page with dependents: [printStart[i], printStart[i + 1]).
        QVector<double> prints;
        QVector<int> printStart;
        // Figures the refresh at the end of the rebuild moved after their shares were
        // made: the next rebuild of a move makes theirs again.
        QVector<KwFigure *> stale;
        // The two shape candidates each crossing lies on.
        QVector<QPair<int, int>> crossingPairs;
    };
    // A weight the search took from a point of the structures, to give back.
    struct TakenWeight
    {
        GADAttractedPointArray *points;
        int index;
        int weight;
    };

    // The figure's print as rebuild reads it, appended to prints; none for a figure that
    // hangs on nothing.
    static void appendPrint(KwFigure *figure, QVector<double> &prints);
    // The figure's print taken as its share was made.
    void recordPrint(int index, KwFigure *figure);
    // Whether the figure at index reads as the last rebuild read it.
    bool printStands(int index, KwFigure *figure) const;
    // The full rebuild's figure-by-figure record, made from the structures it just made.
    void recordRebuild(int complexity, bool attracting, bool anyDependents);
    // The places in the page's list of the figures given that lie on it, in order.
    QVector<int> placesOf(const QSet<const KwFigure *> &some) const;
    // Gives back what the searches since the last rebuild took away.
    void restoreSearchMarks();
    // The search's zeroing of a point's weight, noted for restoreSearchMarks.
    void takeWeight(GADAttractedPointArray &points, int index);
    // The crossings appended from index from lie on first and second.
    void labelCrossings(GADAttractedPointArray &points, int from, const GADCandidate &first,
                        const GADCandidate &second) const;
    // Remakes the crossings on the shape candidates marked (candidate indexes), keeping
    // the others in their order.
    // Whether any crossing changed.
    bool remakeCrossings(const std::vector<bool> &touchedCandidates, int complexity);

    // The search itself; its result borrows the shapes of the candidate lists.
    GADAttractedPoint search(const KwVector &pointer, int mode, KwFigure *edited, int tool,
                             int controlPoint);
    void purgeFiguresOffThePage();
    void dropFigures(const QSet<const KwFigure *> &gone);
    void addBisectorCandidates(const KwVector &p);
    void addPointsOnFigures(const KwVector &pointer, const KwVector &grid, bool angleMark,
                            int complexity, const KwFigure *edited, GADAttractedPointArray &local);
    void addPointsOnGuides(const KwVector &pointer, const KwVector &grid, int complexity);
    // Crossings farther than reach from the pointer are not computed; reach < 0 computes
    // all.
    void addFigureGuideCrossings(int complexity, const KwVector &pointer, double reach);
    void finishResult(GADAttractedPoint &result, KwFigure *edited);
    // How near the pointer a point lies to count as under it, in drawing units.
    double underPointerReach() const;

    // The grids of the shape candidates and of the special points and crossings, laid
    // out anew, or brought up to date for the shape candidates and special points of the
    // figures at the places given (after a rebuild of a move).
    void indexAll();
    void indexFigures(const QVector<int> &places);
    void indexPoints(const GADAttractedPointArray &points, KwSnapGrid &grid, int &weight);
    // Whether grid answers for the structure of count entries.
    bool indexes(const KwSnapGrid &grid, int count) const;
    // The places of the figures whose relative constructions from p can add anything
    // when no construction but the equal length is offered; false when the grids cannot
    // tell.
    bool relativeFigures(const KwVector &p, std::vector<int> &places);
    // The entries of grid within reach of the pointer, into m_Nearby.
    const std::vector<int> &nearby(const KwSnapGrid &grid, const KwVector &at, double reach);

    KwSnapContext *m_Context;
    // The page's figures as the last rebuild saw them; a search compares the page's
    // list with it to notice figures that left without being forgotten.
    QVector<KwFigure *> m_RebuiltFigures;
    // The figure whose rebuild step made each special point and shape candidate.
    QVector<KwFigure *> m_SpecialPointOwners;
    QVector<KwFigure *> m_ShapeOwners;
    bool m_CrossingPrefilter = true;
    bool m_SpatialIndex = true;
    KwSnapGrid m_ShapeGrid;
    KwSnapGrid m_SpecialGrid;
    KwSnapGrid m_CrossingGrid;
    // The largest weight (in size) among the special points and among the crossings.
    int m_SpecialWeight = 0;
    int m_CrossingWeight = 0;
    // What the edited figure reaches through the points hanging on it, one search's.
    QSet<int> m_EditedReach;
    std::vector<int> m_Nearby;
    std::vector<int> m_NearbyMore;
    // For the relative constructions: the page's figures as the grids saw them, the place
    // of each shape candidate's figure among them, and the places of the figures that are
    // asked at every search (all but plain lines and circles found through their shapes).
    QVector<KwFigure *> m_IndexedFigures;
    std::vector<int> m_CandidatePlace;
    std::vector<int> m_AskedFigures;
    std::vector<int> m_RelativePlaces;
    bool m_RebuildsInPlace = true;
    int m_InPlaceRebuilds = 0;
    Rebuilt m_Rebuilt;
    QVector<TakenWeight> m_TakenWeights;
    QVector<int> m_DisabledShapes;
    KwFigure *m_AttractedFigure1 = nullptr;
    KwFigure *m_AttractedFigure2 = nullptr;
    // Scratch kept from search to search for its storage.
    GADAttractedPointArray m_RelativePoints;
    GADAttractedPointArray m_IntersectionScratch;
    GADAttractedPointArray m_OnFigureScratch;
    // A search's points on figures (the nearest to the pointer) and on guides (the
    // nearest and the grid's): a special point under the pointer goes before them.
    GADAttractedPointArray m_PointsOnFigures;
    GADAttractedPointArray m_PointsOnGuides;
    QVector<bool> m_GuidesInReach;
};
