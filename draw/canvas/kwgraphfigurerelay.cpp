#include "draw/canvas/kwgraphfigurerelay.h"

#include "figures/graph/kwfiggraph.h"
#include "figures/statgraph/kwfigstat.h"

#include "foundation/record/kwfilebase.h"
#include "foundation/record/kwrecord.h"
#include "graph/options/kwoptiongraph4.h"
#include "graph/controller/kwg5uiinterface.h"
#include "figures/graph/kweditdatafunction.h"
#include "graph/scene/kwgraphscene.h"
#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

namespace {

// The graph of a figure the page hands over; null for any other figure.
KwGraphScene *graphOf(KwFigure *figure)
{
    auto *graph = qobject_cast<KwFigGraph *>(figure);
    return graph ? &graph->scene() : nullptr;
}

// After a change written into the graph's options: laid out in the frame and sampled now,
// the figures hanging on it moved, so the page's paint only draws.
void markChanged(KwFigure *figure)
{
    if (auto *graph = qobject_cast<KwFigGraph *>(figure))
        graph->markGraphChanged();
}

// The keys a graph's record opens with, read as texts. They are exchanged in the order
// the graph writes them, so they take the same short keys as in its compact form.
class GraphRecordHead : public KwFileBase
{
public:
    GraphRecordHead() { setClassName(QStringLiteral("KwGraphWidget")); }
    void exchangeValues(KwRecord &record, int mode) override
    {
        record.exchangeString(QStringLiteral("funcdefn.size"), &count, mode);
        record.exchangeString(QStringLiteral("ShowAllDeriv"), &skipped, mode);
        record.exchangeString(QStringLiteral("graphicRect"), &skipped, mode);
        record.exchangeString(QStringLiteral("appRect"), &skipped, mode);
        for (int i = 0; i < KwGraphScene::maxFunctions; ++i)
            record.exchangeString(KwFileBase::itemKey(i), &functions[i], mode);
        record.exchangeString(QStringLiteral("opt"), &options, mode);
    }

    QString count;
    QString functions[KwGraphScene::maxFunctions];
    QString options;

private:
    QString skipped;
};

// Size on the page of a record's graph whose own rectangle is empty, in pixels.
const QSize fallbackGraphSize(500, 400);

// A graph read from a graphics-store record, waiting for its figure: the model alone.
class PendingFunctionGraph : public KwPendingGraph
{
public:
    int figureType() const override { return 54; }
    KwVector farCorner(const KwVector &first, double resolution) const override
    {
        QSize size = m_graph.graphicRect().size();
        if (size.width() < 1 || size.height() < 1)
            size = fallbackGraphSize;
        return first + KwVector(size.width() * resolution, size.height() * resolution);
    }
    void assignTo(KwFigure *figure) override
    {
        if (auto *graph = qobject_cast<KwFigGraph *>(figure)) {
            graph->editStyle()->graph().assign(m_graph);
            graph->markGraphChanged();
        }
    }

    KwGraph &graph() { return m_graph; }

private:
    KwGraph m_graph;
};

// The keys a statistics graph's record holds, read as texts.
class StatRecordHead : public KwFileBase
{
public:
    StatRecordHead() { setClassName(QStringLiteral("KwStatWidget")); }
    void exchangeValues(KwRecord &record, int mode) override
    {
        record.exchangeString(QStringLiteral("appRect"), &rect, mode);
        record.exchangeString(QStringLiteral("m_Data"), &data, mode);
    }

    QString rect;
    QString data;
};

// A statistics graph read from a graphics-store record, waiting for its figure.
class PendingStatGraph : public KwPendingGraph
{
public:
    PendingStatGraph() : m_graph(std::make_unique<KwStatWidget>(false, true)) {}

    int figureType() const override { return 55; }
    KwVector farCorner(const KwVector &first, double resolution) const override
    {
        QSize size = m_graph->appRect().size();
        if (size.width() < 1 || size.height() < 1)
            size = fallbackGraphSize;
        return first + KwVector(size.width() * resolution, size.height() * resolution);
    }
    void assignTo(KwFigure *figure) override
    {
        if (auto *stat = qobject_cast<KwFigStat *>(figure)) {
            stat->statData().copyFrom(*m_graph->statData());
            refreshReadStatData(stat->statData());
        }
    }

    KwStatWidget &graph() { return *m_graph; }

private:
    std::unique_ptr<KwStatWidget> m_graph;
};

} // namespace

KwPendingGraph::~KwPendingGraph() = default;

KwGraphFigureRelay::~KwGraphFigureRelay() = default;

void KwGraphFigures::editGraph(KwFigure *figure, KwUndoStack *undoStack)
{
    // The figure's graph has no undo stack of its own: the page's records the edit.
    if (KwGraphScene *graph = graphOf(figure)) {
        graph->editGraph(0);
        if (graph->controller() && undoStack)
            graph->controller()->editGraph(graph, undoStack);
        markChanged(figure);
    }
}

void KwGraphFigures::toggle3D(KwFigure *figure)
{
    if (KwGraphScene *graph = graphOf(figure)) {
        graph->options().setForce3DAxes(!graph->options().force3DAxes());
        markChanged(figure);
    }
}

void KwGraphFigures::toggleMask(KwFigure *figure)
{
    if (KwGraphScene *graph = graphOf(figure)) {
        graph->options().setHideAll(!graph->options().hideAll());
        markChanged(figure);
    }
}

void KwGraphFigures::toggleAutoRotate(KwFigure *figure, Axis axis)
{
    KwGraphScene *graph = graphOf(figure);
    if (!graph)
        return;
    switch (axis) {
    case Axis::X: graph->toggleAutoRotateX(); break;
    case Axis::Y: graph->toggleAutoRotateY(); break;
    case Axis::Z: graph->toggleAutoRotateZ(); break;
    }
}

void KwGraphFigures::setHomeOrientation(KwFigure *figure, HomeOrientation orientation)
{
    KwGraphScene *graph = graphOf(figure);
    if (!graph)
        return;
    switch (orientation) {
    case HomeOrientation::ZUp: graph->setSpaceHomeOrientationzUp(); break;
    case HomeOrientation::ZLeft: graph->setSpaceHomeOrientationzLeft(); break;
    case HomeOrientation::ZRight: graph->setSpaceHomeOrientationzRight(); break;
    }
}

void KwGraphFigures::applyGraphOptions(KwFigure *figure, const KwOptionGraph4 &options)
{
    if (KwGraphScene *graph = graphOf(figure)) {
        graph->applyStyleFrom(options);
        graph->SetAllChange();
    }
}

KwConstantGraph *KwGraphFigureRelay::constantGraph(KwFigure *)
{
    return nullptr;
}

KwConstantGraph *KwGraphFigures::constantGraph(KwFigure *figure)
{
    auto *graph = qobject_cast<KwFigGraph *>(figure);
    return graph ? &graph->scene() : nullptr;
}

void KwGraphFigures::applyStatOptions(KwFigure *figure, const KwOptionStat3 &options)
{
    if (auto *stat = qobject_cast<KwFigStat *>(figure))
        stat->applyPreferences(options);
}

std::unique_ptr<KwPendingGraph> KwGraphFigures::readGraphRecord(const QString &text)
{
    // The record replaces the whole page, so a damaged one is refused before: it must
    // hold the graph's options and a count of functions that is a whole number of slots,
    // each counted function present.
    GraphRecordHead head;
    head.fromRecordText(text);
    if (head.count.isEmpty() || head.options.isEmpty()) {
        qInfo("KwGraphFigures::readGraphRecord: the record is not a function graph's");
        return nullptr;
    }
    bool isNumber = false;
    const int count = head.count.trimmed().toInt(&isNumber);
    bool whole = isNumber && count >= 0 && count <= KwGraphScene::maxFunctions;
    for (int i = 0; whole && i < count; ++i)
        whole = !head.functions[i].isEmpty();
    if (!whole) {
        qWarning("KwGraphFigures::readGraphRecord: the graph's functions are damaged; refused");
        return nullptr;
    }
    auto pending = std::make_unique<PendingFunctionGraph>();
    pending->graph().fromRecordText(text);
    return pending;
}

std::unique_ptr<KwPendingGraph> KwGraphFigures::readStatRecord(const QString &text)
{
    // The record replaces the whole page: one without statistics data is refused before.
    StatRecordHead head;
    head.fromRecordText(text);
    if (head.data.isEmpty()) {
        qInfo("KwGraphFigures::readStatRecord: the record is not a statistics graph's");
        return nullptr;
    }
    auto pending = std::make_unique<PendingStatGraph>();
    pending->graph().fromRecordText(text);
    return pending;
}
