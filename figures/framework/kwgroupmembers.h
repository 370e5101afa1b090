#pragma once

class KwFigureVector;

// What the undo of grouping needs of a group figure: its ordered member list. The
// group and gallery figures implement it beside KwFigure.
class KwGroupMembers
{
public:
    virtual ~KwGroupMembers() = default;
    virtual KwFigureVector &groupMembers() = 0;
};
