#pragma once

#include "shell/undo/kwundorec.h"

#include <memory>
#include <vector>

class KwFigureVector;

// The undo record of a diagram whose edits reach its members (a restyle passes on to
// them): the diagram's own record and one of each member, undone and redone together.
// The diagram's record holds the member list, each member's record its own state.
class KwDiagramUndo : public KwUndoRec
{
public:
    // Takes own; asks each member for its undo copy.
    KwDiagramUndo(KwUndoRec *own, const KwFigureVector &members);
    ~KwDiagramUndo() override;

    void describe(QString &text) const override;
    void undo() override;
    void redo() override;

private:
    std::unique_ptr<KwUndoRec> m_own;
    std::vector<std::unique_ptr<KwUndoRec>> m_members;
};
