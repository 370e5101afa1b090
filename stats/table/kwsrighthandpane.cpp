/*
 * Stacks the results table over the graph pane and passes a graph to both, so they show the same
 * one. Ownership is settled with the graph pane alone; the table is told nothing of it. A toolbar
 * notification leads straight to the table's update, while this pane's own update starts from the
 * graph.
 */
#include "stats/table/kwsrighthandpane.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsstattable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphpane.h"

KwSRightHandPane::KwSRightHandPane(QWidget *parent)
    : QSplitter(Qt::Vertical, parent)
{
    m_statTable = new KwSStatTable(this);
    m_graphPane = new KwSGraphPane(this);
    addWidget(m_statTable);
    addWidget(m_graphPane);
    setSizes({150, 300});
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(2);
    policy.setVerticalStretch(0);
    m_statTable->setSizePolicy(policy);
    // A graph type, model or data set chosen in the toolbar changes what the results show.
    connect(m_graphPane->toolbar(), &KwSGraphControlToolbar::notify, m_statTable, &KwSStatTable::update);
}

KwSRightHandPane::~KwSRightHandPane() = default;

KwStatWidget *KwSRightHandPane::graph() const
{
    return m_graphPane->graph();
}

void KwSRightHandPane::setGraph(KwStatWidget *graph, bool paneOwnsGraph)
{
    m_statTable->setGraph(graph);
    m_graphPane->setGraph(graph, paneOwnsGraph);
}

void KwSRightHandPane::update()
{
    if (KwStatWidget *shown = graph())
        shown->updateAll();
    // Qualified because a plain update() would call this method again without end.
    QWidget::update();
}
