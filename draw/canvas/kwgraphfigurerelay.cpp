#include "draw/canvas/kwgraphfigurerelay.h"

#include <QtCore/QDebug>

namespace {
void reportNoGraphs(const char *operation)
{
    qInfo("KwNoGraphFigures::%s: this program has no graph figures; nothing done", operation);
}
} // namespace

KwPendingGraph::~KwPendingGraph() = default;

KwGraphFigureRelay::~KwGraphFigureRelay() = default;

void KwNoGraphFigures::editGraph(KwFigure *, KwUndoStack *)
{
    reportNoGraphs("editGraph");
}

void KwNoGraphFigures::toggle3D(KwFigure *)
{
    reportNoGraphs("toggle3D");
}

void KwNoGraphFigures::toggleMask(KwFigure *)
{
    reportNoGraphs("toggleMask");
}

void KwNoGraphFigures::toggleAutoRotate(KwFigure *, Axis)
{
    reportNoGraphs("toggleAutoRotate");
}

void KwNoGraphFigures::setHomeOrientation(KwFigure *, HomeOrientation)
{
    reportNoGraphs("setHomeOrientation");
}

void KwNoGraphFigures::applyGraphOptions(KwFigure *, const KwOptionGraph4 &)
{
    reportNoGraphs("applyGraphOptions");
}

void KwNoGraphFigures::applyStatOptions(KwFigure *, const KwOptionStat3 &)
{
    reportNoGraphs("applyStatOptions");
}

std::unique_ptr<KwPendingGraph> KwNoGraphFigures::readGraphRecord(const QString &)
{
    reportNoGraphs("readGraphRecord");
    return nullptr;
}

std::unique_ptr<KwPendingGraph> KwNoGraphFigures::readStatRecord(const QString &)
{
    reportNoGraphs("readStatRecord");
    return nullptr;
}
