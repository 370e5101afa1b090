#pragma once

#include "figures/gad/gadlinklevel.h"
#include "figures/gad/kwparameter.h"

#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>

class GADBase;
class GADFactory;
class KwFigure;

// What a control point is attached to: link level, up to three parent figures (their
// unique IDs) with the shape number inside each, and the point of the parent that is
// meant. A plain value: copies take every field. The geometry layer only fills the
// fields; the figure framework saves them with the control point and resolves the IDs
// (the resolving operations are defined there, in gaddependency_links.cpp).
class GADDependency : public KwFileBase
{
public:
    GADDependency();
    GADDependency(const GADDependency &other);
    GADDependency &operator=(const GADDependency &other);

    // The fields, named after their record keys ("m_Level": level()).
    int level() const { return m_Level; }
    void setLevel(int value) { m_Level = value; }
    int parentID1() const { return m_ParentID1; }
    void setParentID1(int value) { m_ParentID1 = value; }
    int parentID2() const { return m_ParentID2; }
    void setParentID2(int value) { m_ParentID2 = value; }
    int parentID3() const { return m_ParentID3; }
    void setParentID3(int value) { m_ParentID3 = value; }
    int grNum1() const { return m_grNum1; }
    void setGrNum1(int value) { m_grNum1 = value; }
    int grNum2() const { return m_grNum2; }
    void setGrNum2(int value) { m_grNum2 = value; }
    int grNum3() const { return m_grNum3; }
    void setGrNum3(int value) { m_grNum3 = value; }
    int childID() const { return m_ChildID; }
    void setChildID(int value) { m_ChildID = value; }
    int childCP() const { return m_ChildCP; }
    void setChildCP(int value) { m_ChildCP = value; }
    int pointID() const { return m_PointID; }
    void setPointID(int value) { m_PointID = value; }
    int quadrant() const { return m_Quadrant; }
    void setQuadrant(int value) { m_Quadrant = value; }
    const KwParameter &parameter() const { return m_Parameter; }
    void setParameter(const KwParameter &value) { m_Parameter = value; }
    int parentNum() const { return m_ParentNum; }
    void setParentNum(int value) { m_ParentNum = value; }
    // The parameter as a caller edits it in place (a nearest-point search fills it).
    KwParameter &editParameter() { return m_Parameter; }
    // The IDs that name other figures, by index: the three parents, then the child.
    static constexpr int linkIdCount = 4;
    int linkId(int index) const
    {
        return index == 0 ? m_ParentID1 : index == 1 ? m_ParentID2 : index == 2 ? m_ParentID3 : m_ChildID;
    }
    void setLinkId(int index, int id)
    {
        (index == 0 ? m_ParentID1 : index == 1 ? m_ParentID2 : index == 2 ? m_ParentID3 : m_ChildID) = id;
    }

    bool isFree() const { return m_Level == KwLL_FREE; }
    // The point hangs on nothing from now on; the other fields stay as drawings have
    // always kept them.
    void release()
    {
        m_Level = KwLL_FREE;
        m_ParentID1 = -1;
    }

    // The figures named by the IDs, looked up in the factory at each call (a released
    // figure's ID finds none) and cached for a call without a factory; none for an ID
    // of -1 or one the factory does not know. The cache is copied with the record and
    // emptied when the record is renumbered.
    KwFigure *parent1(const GADFactory *factory);
    KwFigure *parent2(const GADFactory *factory);
    KwFigure *parentFigure(const GADFactory *factory);
    KwFigure *childFigure(const GADFactory *factory);
    void clearCachedFigures();
    // The shape m_grNum1 (m_grNum2) of the first (second) parent, as that parent offers
    // it through collectShapeCandidate; none unless exactly one shape is offered. The
    // shape lives in a list shared by all records until the next call of the same
    // operation, so the two parents' shapes can be used together.
    GADBase *parentGeometry1(const GADFactory *factory);
    GADBase *parentGeometry2(const GADFactory *factory);

    // Keys "m_ParentID1" ... "m_ParentNum", "m_Level", then "m_Parameter" (nested).
    void exchangeValues(KwRecord &record, int mode) override;

    // The compact comma form saved under a control point's "m_Dependency": the level
    // alone for a free point, else sixteen parts ending with the parameter's two values,
    // its ref and its text.
    QString toText() const;
    // Fewer than sixteen parts set the level only.
    void fromText(const QString &text);

private:
    int m_Level = KwLL_FREE;
    int m_ParentID1 = -1;
    int m_ParentID2 = -1;
    int m_ParentID3 = -1;
    int m_grNum1 = 0;
    int m_grNum2 = 0;
    int m_grNum3 = 0;
    int m_ChildID = -1;
    int m_ChildCP = -1;
    // For points locked to a special point: its index among those the parent offers;
    // tangent points 1 and 2; common tangents 1 to 4.
    int m_PointID = -1;
    int m_Quadrant = 0;
    KwParameter m_Parameter;
    int m_ParentNum = 1;
    KwFigure *m_Parent1 = nullptr;
    KwFigure *m_Parent2 = nullptr;
    KwFigure *m_Parent3 = nullptr;
    KwFigure *m_Child = nullptr;
};
