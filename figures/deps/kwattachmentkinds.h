#pragma once

#include "figures/gad/gaddependency.h"

#include "foundation/geometry/kwvector.h"

#include <optional>

class GADBase;
class GADCircle;
class GADLine;
class KwFigure;

// What a resolver reads to place one point that hangs on other figures: the record it
// follows, the figure whose change is being followed, the parents the record names, and
// where the point and the other end of its figure are now. The figures are handed out
// const and the record is the query's own copy; asking a parent for a part or a shape
// only lets it fill its own caches of them (a polygon's edges, the shapes it offers).
class KwAttachmentQuery
{
public:
    // The point index of child, by the record held in changed's dependents.
    KwAttachmentQuery(const KwFigure &changed, const GADDependency &record, const KwFigure &child,
                      int index);

    const GADDependency &record() const { return m_Record; }
    // The figure running the update: the one whose change the point follows.
    const KwFigure &changed() const { return m_Changed; }
    // The record's first, second and third parents; none when the ID finds no figure.
    const KwFigure *parent1() const { return m_Parent1; }
    const KwFigure *parent2() const { return m_Parent2; }
    const KwFigure *parent3() const { return m_Parent3; }
    // The second (third) parent, or the first where the record names no second (third).
    const KwFigure *parent2or1() const { return m_Parent2 ? m_Parent2 : m_Parent1; }
    const KwFigure *parent3or1() const { return m_Parent3 ? m_Parent3 : m_Parent1; }
    // The shape the record's first (second) parent offers under its shape number, as
    // snapping offers it; it lives until the next query asks the same.
    const GADBase *offeredShape1() const;
    const GADBase *offeredShape2() const;

    // The point's position through its group frame, and the other end of its figure.
    KwVector old() const { return m_Old; }
    KwVector anchor() const { return m_Anchor; }
    // The point's figure as a line, with the length it holds; none for another shape.
    const GADLine *childLine() const { return m_ChildLine; }
    double childLength() const;
    int childType() const { return m_ChildType; }
    // Whether the point shows its handle (its figure shows them, and this one): a point
    // its parents let go must be one the user can take again, not an angle mark's vertex.
    bool childShowsHandles() const { return m_ChildShowsHandles; }

private:
    const KwFigure &m_Changed;
    // Asking a parent for a shape fills the record's cached lookups.
    mutable GADDependency m_Record;
    const KwFigure *m_Parent1;
    const KwFigure *m_Parent2;
    const KwFigure *m_Parent3;
    KwVector m_Old;
    KwVector m_Anchor;
    const GADLine *m_ChildLine;
    int m_ChildType;
    bool m_ChildShowsHandles;
};

// A resolver's answer: where the point goes, as a value the point's figure takes.
struct KwAttachmentPlacement
{
    // Where the point goes; the point's own position when the rule could not place it.
    KwVector point;
    // The rule computed the place (an opposite end on a guide is re-solved only then,
    // for the kinds that ask it).
    bool placed = false;
    // The parents no longer give the point a place: it goes free.
    bool releasesPoint = false;
    // The first value of the record's position along its parent from now on: a turned
    // circle turns the position with it.
    std::optional<double> parameterValue;
    // The whole position along the parent from now on: the part of the parent it names
    // has another number now (KwFigure::followParameter).
    std::optional<KwParameter> parameter;
};

// What re-solving the other end of a figure reads, after one end was placed: the guide's
// parent geometry (the first parent of the other end's record), that record, and the
// placed end.
struct KwOppositeQuery
{
    const KwFigure &figure;
    const GADBase &guideParent;
    const GADDependency &record;
    // The placed end, and the other end as the figure has it.
    KwVector placed;
    KwVector opposite;
    // Their distance, which the re-solved end keeps.
    double length;
};

// When the update re-solves the other end of the child's figure after placing a point.
enum class KwOppositeStep { Never, Always, WhenPlaced };

// One kind of attachment (one link level): how a point that hangs by it follows.
struct KwAttachmentKind
{
    int level;
    // Where the point goes after its parents changed; none: it stays where it is.
    KwAttachmentPlacement (*place)(const KwAttachmentQuery &query);
    // Whether the update re-solves the other end of the figure after this placement,
    // before the point itself moves (against the point's old position, as drawings
    // always have).
    KwOppositeStep solvesOpposite;
    // The point lies on a point by this kind (or moves freely): the other end of its
    // figure, when it hangs on a guide through this point, is re-solved.
    bool pinsPoint;
    // How the other end of a figure is re-solved when it hangs by this kind on a guide
    // through the placed end; none: it keeps its place.
    std::optional<KwVector> (*solveAsOpposite)(const KwOppositeQuery &query);
    // A drag shorter than the detach distance leaves a point of this kind where it
    // hangs; a longer one frees it.
    bool holdsAgainstDrag;
    // A guide through the other end: both ends of a figure never hang by the same kind.
    bool guideThroughOpposite;
};

// The row of a link level; a level no drawing defines gets a row that leaves the point
// where it is and asks nothing else.
const KwAttachmentKind &attachmentKind(int level);

// Where the constructed line meets shape nearest to near; the foot on the line from
// near when they do not meet.
KwVector nearestCrossing(const GADLine &line, const GADBase &shape, const KwVector &near);
