/*
 * Undo records for a graph's functions, options and ranges. Each constructor copies the state of
 * the graph it is given, so a record has to be made before the change it is to undo. Undo and redo
 * both run exchange(), which swaps the saved state with the live one, so a second call brings the
 * first state back.
 */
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
    // The live list is copied before the replacement and saved after it, so the next call goes the
    // other way.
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

KwUndoGraphRanges::KwUndoGraphRanges(KwGraph *graph)
    : m_graph(graph)
{
    if (!graph)
        return;
    m_saved.assign(graph->options().plane());
    m_savedSpaceX.copyRangeTexts(graph->options().space().xOpt());
    m_savedSpaceY.copyRangeTexts(graph->options().space().yOpt());
}

void KwUndoGraphRanges::describe(QString &text) const
{
    text += QStringLiteral("Graph ranges\n");
}

void KwUndoGraphRanges::exchange()
{
    if (!m_graph)
        return;
    // The plane and the range texts of both axes are copied out before replaceRanges, which
    // changes the graph's own ones.
    const KwOptionGraph4 &options = m_graph->options();
    KwOptionPlane5 livePlane;
    livePlane.assign(options.plane());
    KwOptionAxis5 liveX;
    liveX.copyRangeTexts(options.space().xOpt());
    KwOptionAxis5 liveY;
    liveY.copyRangeTexts(options.space().yOpt());
    m_graph->replaceRanges(m_saved, m_savedSpaceX, m_savedSpaceY);
    m_saved.assign(livePlane);
    m_savedSpaceX.copyRangeTexts(liveX);
    m_savedSpaceY.copyRangeTexts(liveY);
}

void KwUndoGraphOptions::exchange()
{
    if (!m_graph)
        return;
    const KwOptionGraph4 live = m_graph->options();
    m_graph->replaceOptions(m_saved);
    m_saved = live;
}
