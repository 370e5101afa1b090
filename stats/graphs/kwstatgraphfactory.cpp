/*
 * Turns a graph type code into a new graph object or component, giving null when the code or its
 * maker is unknown.
 */
#include "stats/graphs/kwstatgraphbase.h"
#include "stats/graphs/kwstatsgraphplane.h"

std::unique_ptr<KwStatGraphBase> createStatGraphKind(int code)
{
    const KwStatGraphKind *kind = KwStatGraph::kind(code);
    return kind && kind->kind ? kind->kind() : nullptr;
}

std::unique_ptr<KwSGraphComponent> createStatComponent(int code)
{
    const KwStatGraphKind *kind = KwStatGraph::kind(code);
    return kind && kind->component ? kind->component() : nullptr;
}
