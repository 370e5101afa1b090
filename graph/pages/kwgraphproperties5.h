#pragma once

#include "shell/properties/kwtreeproperties.h"

#include <memory>

class KwGQuickEntry3DPage;
class KwGQuickEntryPage;
class KwGraph;
class KwGraphScene;
class KwUndoStack;

// The properties dialog of a function graph: its axes, scales, grid, function and quick
// entry pages, in 2-D or 3-D as the graph is shown when the dialog is made; it opens on
// the quick entry page. The pages edit a working model (no view: nothing is laid out or
// sampled while the dialog is open) that starts with the graph's options and functions;
// OK stores the page shown and hands both to the graph model's setters in one undo step,
// Cancel discards them. Making the dialog asks the graph's 3-D view to fit its rectangle
// again at its next layout, whatever the outcome. "Set As Default" stores the page shown
// and writes the working options as the defaults of new graphs (the "KwG" groups), the
// settings file written once.
class KwGraphProperties5 : public KwTreeProperties
{
    Q_OBJECT

public:
    explicit KwGraphProperties5(KwGraphScene *source, QWidget *parent = nullptr);
    ~KwGraphProperties5() override;

    KwGraphScene *sourceGraph() const { return m_source; }
    KwGraph *workingGraph() const { return m_working.get(); }
    KwGQuickEntryPage *quickEntryPage() const { return m_quickEntry; }
    KwGQuickEntry3DPage *quickEntry3DPage() const { return m_quickEntry3D; }

    // A start text for the quick entry page, appended to its list as the selected line.
    void setQuickEntryText(const QString &text);
    // The stack OK records its step on instead of the graph's own: a graph inside a
    // drawing has none, and its edits are steps of the drawing's.
    void setUndoStack(KwUndoStack *stack) { m_undoStack = stack; }

public slots:
    void setAsDefault() override;
    void accept() override;

private:
    KwGraphScene *m_source = nullptr;
    std::unique_ptr<KwGraph> m_working;
    KwGQuickEntryPage *m_quickEntry = nullptr;
    KwGQuickEntry3DPage *m_quickEntry3D = nullptr;
    KwUndoStack *m_undoStack = nullptr;
};
