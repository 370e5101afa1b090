#pragma once

#include "figures/gad/gadlinklevel.h"
#include "figures/gad/kwparameter.h"

// What a control point is attached to: link level, up to three parent figures (their
// unique IDs) with the shape number inside each, and the point of the parent that is
// meant. The geometry layer only fills the fields; the figure framework resolves the
// IDs, registers the record with its parents and gives it its record forms.
class GADDependency
{
public:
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
};
