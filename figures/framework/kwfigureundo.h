#pragma once

#include "figures/deps/kwdependents.h"
#include "figures/framework/kwfigurekey.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadrectangle.h"

#include "foundation/geometry/kwvector.h"
#include "shell/undo/kwundoedit.h"
#include "shell/undo/kwundorec.h"

#include <QtCore/QVector>

#include <memory>

class GADFactory;
class KwFigure;

// The undo records of figure edits. A record names its figure by identity (the
// registry and the figure's unique ID, which is its index there) and its control point
// by index, never by an address that a container may move; a figure that no longer
// resolves makes the record do nothing. Lists are the pages' own and outlive their
// records.

// The figure a record only moves (a translation, a control-point drag, a reflection:
// its points change, its style and every list stay), or null when the record does
// anything else or its figure is gone.
KwFigure *figureOnlyMovedBy(const KwUndoRec *record);

// The layout-order record: the generic copy of a whole list exchanged with the live one.
using KwUndoFigureOrder = KwUndoEdit<KwFigureVector>;

template <typename T, typename L>
class KwUndoCreate;
template <typename T, typename L>
class KwUndoDelete;

// A figure appended to a list: undo moves it to the list's store of removed figures,
// redo brings it back to the end of the list.
template <>
class KwUndoCreate<KwFigure, KwFigureVector> : public KwUndoRec
{
public:
    KwUndoCreate(KwFigureVector *list, KwFigure *figure);
    // "UndoCreate %1 \r\n" with the figure's address.
    void describe(QString &text) const override;
    void undo() override;
    void redo() override;

private:
    KwFigureVector *m_List;
    KwFigureKey m_Figure;
};

// A figure removed from a list: undo brings it back at the end of the list, or at the
// place it was taken from when that is known.
template <>
class KwUndoDelete<KwFigure, KwFigureVector> : public KwUndoRec
{
public:
    KwUndoDelete(KwFigureVector *list, KwFigure *figure);
    void undo() override;
    void redo() override;
    // Where the figure stood in the list when it was removed: undoing the removal puts
    // it back there, in its place in the drawing order, instead of on top.
    void setPlace(int place) { m_Place = place; }

private:
    KwFigureVector *m_List;
    KwFigureKey m_Figure;
    int m_Place = -1;
};

// The points that hung on a figure being deleted, freed with it (its dependents'
// records and each point's own link): undo hangs them on it again, redo frees them again.
class KwUndoReleaseChildren : public KwUndoRec
{
public:
    // Takes the links as they stand, then frees the points.
    explicit KwUndoReleaseChildren(KwFigure *parent);
    void undo() override;
    void redo() override;

private:
    struct Link
    {
        KwFigureKey child;
        int cp;
        GADDependency record;
    };
    void release();

    KwFigureKey m_Parent;
    KwDependents m_Dependents;
    QVector<Link> m_Links;
};

// The links of figures' own points to the figures they hang on, freed (a grouping takes
// its members off what they were attached to): undo hangs the points on them again, redo
// frees them again. Angle marks keep their lines.
class KwUndoFreeLinks : public KwUndoRec
{
public:
    // Takes the links as they stand; frees nothing until redo.
    explicit KwUndoFreeLinks(const KwFigureVector &figures);
    bool isEmpty() const { return m_Links.isEmpty(); }
    void undo() override;
    void redo() override;

private:
    struct Link
    {
        KwFigureKey figure;
        int cp;
        GADDependency record;
    };
    QVector<Link> m_Links;
};

// The points hanging on figures a drag moves, with their links and places: a parent
// carried where a point can no longer follow (two circles drawn apart) frees the point,
// which undoing the drag alone would leave loose where it was freed. Undo puts back the
// links and places from before the drag, redo those the drag left.
class KwUndoChildLinks : public KwUndoRec
{
public:
    // Takes the hanging points of the moved figures (and of theirs) as they stand.
    explicit KwUndoChildLinks(const KwFigureVector &moved);
    // Takes the same points as the drag left them; false when no link or position changed.
    bool takeAfter();
    // Whether the drag changed how the points hang, not only where they stand.
    bool changesLinks() const { return m_LinksChanged; }
    void undo() override { apply(m_Before); }
    void redo() override { apply(m_After); }

private:
    struct Point
    {
        KwFigureKey child;
        int cp;
        GADDependency link;
        KwVector position;
    };
    struct Parent
    {
        KwFigureKey parent;
        KwDependents dependents;
    };
    struct State
    {
        QVector<Parent> parents;
        QVector<Point> points;
    };
    static void apply(const State &state);

    State m_Before;
    State m_After;
    bool m_LinksChanged = false;
};

// Grouping: the group figure (which implements KwGroupMembers) holds its members in
// thousandths of its frame. Dissolving puts the members back on the page in page units;
// re-forming takes them off the page and brings the group back at the end of the list.
class KwUndoGroup : public KwUndoRec
{
public:
    KwUndoGroup(KwFigureVector *list, KwFigure *group);
    void undo() override { dissolve(); }
    void redo() override { reform(); }

    const GADRectangle &frame() const { return m_Frame; }
    // Where the members stood in the list before they were grouped, in member order:
    // undoing the grouping puts each back there instead of at the end.
    void setMemberPlaces(const QVector<int> &places) { m_MemberPlaces = places; }
    // Where the group stood before it was dissolved: undoing the dissolving puts it back
    // there instead of at the end.
    void setGroupPlace(int place) { m_GroupPlace = place; }

protected:
    void dissolve();
    void reform();

private:
    KwFigureVector *m_List;
    KwFigureKey m_Group;
    GADRectangle m_Frame;
    QVector<int> m_MemberPlaces;
    int m_GroupPlace = -1;
    // Per member, as the last dissolving found and left its points: in thousandths of
    // the frame and on the page. A member still where it was left, in a group whose
    // frame is still the frame they were held in, takes its thousandths back exactly,
    // which working them out again from a turned frame would not give.
    QVector<QVector<KwVector>> m_LocalPoints;
    QVector<QVector<KwVector>> m_PagePoints;
};

class KwUndoUngroup : public KwUndoGroup
{
public:
    KwUndoUngroup(KwFigure *group, KwFigureVector *list) : KwUndoGroup(list, group) {}
    void undo() override { reform(); }
    void redo() override { dissolve(); }
};

// A move by a vector; undo and redo each negate the vector and move by it.
class KwUndoFigTranslate : public KwUndoRec
{
public:
    KwUndoFigTranslate(KwFigure *figure, double x, double y);
    void undo() override { translate(); }
    void redo() override { translate(); }

    const KwVector &vector() const { return m_Vector; }
    KwFigure *figure() const { return m_Figure.figure(); }

private:
    void translate();

    KwFigureKey m_Figure;
    KwVector m_Vector;
};

// A control-point drag, replayed through the figure's ModifyCP with the attracted point
// and pointer position of either side.
class KwUndoFigModifyCP : public KwUndoRec
{
public:
    KwUndoFigModifyCP(KwFigure *figure, int index, const GADAttractedPoint &after,
                      const GADAttractedPoint &before, const KwVector &positionAfter,
                      const KwVector &positionBefore);
    void undo() override;
    void redo() override;

    KwFigure *figure() const { return m_Figure.figure(); }

private:
    int m_Index;
    GADAttractedPoint m_After;
    GADAttractedPoint m_Before;
    KwFigureKey m_Figure;
    KwVector m_PositionAfter;
    KwVector m_PositionBefore;
};

// A control-point drag that replaying cannot undo: a group's corner drag replaces the
// members that cannot stretch (a circle by an ellipse), and dragging back would keep
// the replacements. The record holds the figure's own edit record taken before the drag
// (for a group: its corners and member list) and the links of the members of that
// time, which the replacement may have renamed; undo and redo exchange both with the
// live state, then the figure's dependents follow.
class KwUndoFigReshape : public KwUndoRec
{
public:
    // copy: the figure's makeUndoCopy from before the drag; the record owns it.
    KwUndoFigReshape(KwFigure *figure, KwUndoRec *copy);
    ~KwUndoFigReshape() override;
    void describe(QString &text) const override;
    void undo() override;
    void redo() override;

private:
    struct MemberLinks
    {
        KwFigureKey member;
        QVector<GADDependency> links;
    };
    void exchangeMemberLinks();
    void follow();

    KwFigureKey m_Figure;
    std::unique_ptr<KwUndoRec> m_Copy;
    QVector<MemberLinks> m_Links;
};

// A reflection, undone and redone by reflecting again in the same line.
class KwUndoFigReflect : public KwUndoRec
{
public:
    KwUndoFigReflect(KwFigure *figure, const GADLine &line);
    void undo() override { reflect(); }
    void redo() override { reflect(); }

    KwFigure *figure() const { return m_Figure.figure(); }

private:
    void reflect();

    KwFigureKey m_Figure;
    GADLine m_Line;
};
