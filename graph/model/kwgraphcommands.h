#pragma once

#include "graph/functions/kwfunction5.h"
#include "graph/options/kwoptiongraph4.h"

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
