#include "stats/table/kwsrighthandpane.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsstattable.h"

#include <QtWidgets/QVBoxLayout>

KwSRightHandPane::KwSRightHandPane(QWidget *parent)
    : QSplitter(Qt::Vertical, parent)
{
    m_statTable = new KwSStatTable(this);
    m_graphPane = new QWidget(this);
    m_graphLayout = new QVBoxLayout(m_graphPane);
    m_graphLayout->setContentsMargins(0, 0, 0, 0);
    m_graphLayout->setSpacing(2);
    addWidget(m_statTable);
    addWidget(m_graphPane);
    setSizes({150, 300});
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(2);
    policy.setVerticalStretch(0);
    m_statTable->setSizePolicy(policy);
}

KwSRightHandPane::~KwSRightHandPane()
{
    if (m_ownsGraph)
        delete m_graph.data();
}

void KwSRightHandPane::setGraph(KwStatWidget *graph, bool paneOwnsGraph)
{
    m_statTable->setGraph(graph);
    if (graph != m_graph) {
        if (m_graph) {
            m_graphLayout->removeWidget(m_graph);
            if (m_ownsGraph)
                delete m_graph.data();
            else
                m_graph->setParent(nullptr);
        }
        m_graph = graph;
        if (graph)
            m_graphLayout->addWidget(graph, 5);
    }
    m_ownsGraph = paneOwnsGraph && graph;
}

void KwSRightHandPane::update()
{
    if (m_graph)
        m_graph->updateAll();
    QWidget::update();
}
