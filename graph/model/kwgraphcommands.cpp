#include "graph/model/kwgraphcommands.h"

#include "graph/model/kwgraph.h"

KwUndoGraphFunctions::KwUndoGraphFunctions(KwGraph *graph)
    : m_graph(graph)
{
    if (graph)
        m_saved = graph->functions();
}

void KwUndoGraphFunctions::describe(QString &text) const
{
    text += QStringLiteral("Graph functions (%1)\n").arg(m_saved.size());
}

void KwUndoGraphFunctions::exchange()
{
    if (!m_graph)
        return;
    const QVector<KwFunction5> live = m_graph->functions();
    m_graph->replaceFunctions(m_saved);
    m_saved = live;
}

KwUndoGraphOptions::KwUndoGraphOptions(KwGraph *graph)
    : m_graph(graph)
{
    if (graph)
        m_saved = graph->options();
}

void KwUndoGraphOptions::describe(QString &text) const
{
    text += QStringLiteral("Graph options\n");
}

void KwUndoGraphOptions::exchange()
{
    if (!m_graph)
        return;
    const KwOptionGraph4 live = m_graph->options();
    m_graph->replaceOptions(m_saved);
    m_saved = live;
}
