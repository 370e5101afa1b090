/*
 * Lays out a statistics graph beside its control toolbar and links the two. setGraph hands the
 * graph's data and undo stack to the toolbar and connects the graph's edit requests to it; the
 * toolbar's notify then comes back to update, which repaints the graph.
 */
#include "stats/window/kwsgraphpane.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/window/kwsgraphcontroltoolbar.h"

#include <QtWidgets/QHBoxLayout>

namespace {

QSizePolicy expandingPolicy(QSizePolicy::Policy horizontal, int horizontalStretch)
{
    QSizePolicy policy(horizontal, QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(horizontalStretch);
    policy.setVerticalStretch(5);
    return policy;
}

} // namespace

KwSGraphPane::KwSGraphPane(QWidget *parent)
    : QWidget(parent)
{
    m_toolbar = new KwSGraphControlToolbar();
    m_layout = new QHBoxLayout();
    setLayout(m_layout);
}

KwSGraphPane::~KwSGraphPane()
{
    // A graph the pane does not own leaves it before its children go.
    if (m_graph && !m_ownsGraph)
        m_graph->setParent(nullptr);
    else if (m_graph)
        delete m_graph.data();
    delete m_toolbar;
}

void KwSGraphPane::setGraph(KwStatWidget *graph, bool ownsGraph)
{
    m_ownsGraph = ownsGraph && graph;
    // Done before the early return below, so attaching the same graph again still gives the
    // toolbar its current data and undo stack.
    m_toolbar->setData(graph ? graph->statData() : nullptr, graph ? graph->undoStack() : nullptr);
    if (graph)
        m_toolbar->refreshButtons();
    if (!m_layout || graph == m_graph)
        return;
    if (m_graph && graph) {
        m_graph->hide();
        // The toolbar leaves the layout as well, so that adding both again below keeps it to the
        // left of the graph.
        m_layout->removeWidget(m_toolbar);
        m_layout->removeWidget(m_graph);
        m_graph->setParent(nullptr);
    }
    m_graph = graph;
    if (!graph)
        return;
    m_layout->addWidget(m_toolbar);
    m_layout->addWidget(graph);
    graph->show();
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    graph->setSizePolicy(expandingPolicy(QSizePolicy::MinimumExpanding, 1));
    setSizePolicy(expandingPolicy(QSizePolicy::MinimumExpanding, 1));
    // With a fixed width and stretch 0 here against stretch 1 for the graph, extra width goes to
    // the graph.
    m_toolbar->setSizePolicy(expandingPolicy(QSizePolicy::Fixed, 0));

    KwSUiManager *manager = graph->uiManager();
    // A graph may come back after another was shown. Without UniqueConnection its requests would
    // then be connected twice and open each dialog twice.
    connect(manager, &KwSUiManager::editDataset, m_toolbar, &KwSGraphControlToolbar::modifyDataset,
            Qt::UniqueConnection);
    connect(manager, &KwSUiManager::editPoint, m_toolbar, &KwSGraphControlToolbar::editPoint,
            Qt::UniqueConnection);
    connect(manager, &KwSUiManager::editPlane, m_toolbar, &KwSGraphControlToolbar::edit,
            Qt::UniqueConnection);
    connect(manager, &KwSUiManager::editTitle, m_toolbar, &KwSGraphControlToolbar::editTitle,
            Qt::UniqueConnection);
    connect(m_toolbar, &KwSGraphControlToolbar::notify, this, &KwSGraphPane::update,
            Qt::UniqueConnection);
    update();
}

void KwSGraphPane::update()
{
    // The QPointer turns null if the graph is deleted elsewhere.
    if (m_graph)
        m_graph->updateAll();
    QWidget::update();
}

KwStatWidget *KwSGraphPane::graph() const
{
    return m_graph;
}
