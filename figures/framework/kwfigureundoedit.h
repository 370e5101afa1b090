#pragma once

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurekey.h"

#include "shell/undo/kwundoedit.h"

#include <memory>

// Undo of a figure edit by a base-class copy of the figure (its control points, counts
// and base style). Figures are not copyable, so the copy is a plain KwFigure made with
// copyFrom; families that must restore more return a record of their own type. The live
// figure is named by its key: once it is released the record does nothing.
template <>
class KwUndoEdit<KwFigure> : public KwUndoRec
{
public:
    explicit KwUndoEdit(KwFigure *live);
    ~KwUndoEdit() override;

    void describe(QString &text) const override;
    void undo() override;
    void redo() override;

    KwFigure *live() const { return m_live.figure(); }
    const KwFigure &copy() const { return *m_copy; }

private:
    static std::unique_ptr<KwFigure> baseCopy(const KwFigure *figure);
    void exchange();

    std::unique_ptr<KwFigure> m_copy;
    KwFigureKey m_live;
};
