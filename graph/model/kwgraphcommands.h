#pragma once

#include "graph/functions/kwfunction5.h"
#include "graph/options/kwoptiongraph4.h"
#include "graph/overlays/kwgraphoverlayundo.h"

#include "shell/undo/kwundorec.h"

#include <QtCore/QPointer>
#include <QtCore/QVector>

class KwGraph;

// The function records of a graph before a setter changed them; undo and redo exchange
// them with the live ones. A record whose graph is gone does nothing.
class KwUndoGraphFunctions : public KwUndoRec
{
public:
    explicit KwUndoGraphFunctions(KwGraph *graph);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    void exchange();

    QPointer<KwGraph> m_graph;
    QVector<KwFunction5> m_saved;
};

// The graph options before a setter changed them, exchanged the same way.
class KwUndoGraphOptions : public KwUndoRec
{
public:
    explicit KwUndoGraphOptions(KwGraph *graph);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    void exchange();

    QPointer<KwGraph> m_graph;
    KwOptionGraph4 m_saved;
};

// The plane options before a zoom or a pan changed them, with the range texts of the 3-D
// view's x and y axes (which follow the plane's), exchanged the same way; the rest of the
// options stays as it is then.
class KwUndoGraphRanges : public KwUndoRec
{
public:
    explicit KwUndoGraphRanges(KwGraph *graph);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    void exchange();

    QPointer<KwGraph> m_graph;
    KwOptionPlane5 m_saved;
    KwOptionAxis5 m_savedSpaceX;
    KwOptionAxis5 m_savedSpaceY;
};

// An edit of one overlay of a graph through its setter: the kind's edit record, which
// also tells the graph when undo or redo exchanged the states, so the graph samples again.
template <typename T>
class KwUndoGraphOverlay : public KwUndoEdit<T>
{
public:
    // moves: the edit is a move of the overlay (a drag or a nudge).
    KwUndoGraphOverlay(KwGraph *graph, T *live, bool moves = false) : KwUndoEdit<T>(live), m_graph(graph), m_moves(moves) {}

    void undo() override
    {
        KwUndoEdit<T>::undo();
        announce();
    }
    void redo() override
    {
        KwUndoEdit<T>::redo();
        announce();
    }

private:
    void announce();

    QPointer<KwGraph> m_graph;
    bool m_moves = false;
};
