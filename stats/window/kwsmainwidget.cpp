#include "stats/window/kwsmainwidget.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/table/kwsdatapane.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwsstattable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphpane.h"

#include <QtCore/QMetaObject>

KwSMainWidget::KwSMainWidget(QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
{
    m_dataPane = new KwSDataPane(this);
    m_dataPane->setMinimumWidth(20);
    m_rightHandPane = new KwSRightHandPane(this);
    addWidget(m_dataPane);
    addWidget(m_rightHandPane);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);

    KwSDataTable *table = dataTable();
    connect(table, &KwSDataTable::notify, m_rightHandPane, &KwSRightHandPane::update);
    connect(table, &KwSDataTable::notify, m_rightHandPane->statTable(), &KwSStatTable::update);
    connect(table, &KwSDataTable::notify, toolbar(), &KwSGraphControlToolbar::update);
    connect(toolbar(), &KwSGraphControlToolbar::notify, table, &KwSDataTable::update);
}

KwSMainWidget::~KwSMainWidget() = default;

KwSDataTable *KwSMainWidget::dataTable() const
{
    return m_dataPane->table();
}

KwSGraphControlToolbar *KwSMainWidget::toolbar() const
{
    return m_rightHandPane->graphPane()->toolbar();
}

void KwSMainWidget::setGraph(KwStatWidget *graph, bool paneOwnsGraph)
{
    m_graph = graph;
    if (graph)
        m_dataPane->setGraphic(graph);
    m_rightHandPane->setGraph(graph, paneOwnsGraph);
    if (!graph) {
        m_dataPane->hide();
        m_rightHandPane->hide();
        return;
    }
    m_dataPane->show();
    m_rightHandPane->show();

    KwSDataTable *table = dataTable();
    KwSUiManager *manager = graph->uiManager();
    connect(manager, &KwSUiManager::grabData, table, &KwSDataTable::beginModifyData,
            Qt::UniqueConnection);
    connect(manager, &KwSUiManager::moveData, table, &KwSDataTable::modifyData, Qt::UniqueConnection);
    connect(manager, &KwSUiManager::releaseData, table, &KwSDataTable::endModifyData,
            Qt::UniqueConnection);
    connect(table, &KwSDataTable::notify, graph, &KwGraphicBase::updateAll, Qt::UniqueConnection);
    // A program's main window says when it has undone or redone a step; the figure's
    // properties window, the usual parent, has no such signal.
    QWidget *parent = parentWidget();
    if (parent && parent->metaObject()->indexOfSignal("undoRedoCalled()") >= 0)
        connect(parent, SIGNAL(undoRedoCalled()), table, SLOT(rebuildGrid()), Qt::UniqueConnection);
    m_rightHandPane->statTable()->update();
}

void KwSMainWidget::update()
{
    QWidget::update();
}

KwStatWidget *KwSMainWidget::graph() const
{
    return m_graph;
}
