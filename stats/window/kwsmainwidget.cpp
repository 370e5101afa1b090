/*
 * Joins the data table, the results table and the graph with its toolbar in one splitter, and
 * carries changes between them by signals. The constructor makes the connections that do not
 * depend on a graph; setGraph adds those that do. Undo and redo both go through historyStep, which
 * either passes the step to a receiver of historyStepRequested or replays it on the graph and
 * refreshes the views.
 */
#include "stats/window/kwsmainwidget.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/table/kwsdatapane.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwsstattable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphpane.h"

#include "shell/undo/kwundostack.h"

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtWidgets/QAction>

KwSMainWidget::KwSMainWidget(QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
{
    m_dataPane = new KwSDataPane(this);
    m_dataPane->setMinimumWidth(20);
    m_rightHandPane = new KwSRightHandPane(this);
    addWidget(m_dataPane);
    addWidget(m_rightHandPane);
    setStretchFactor(0, 0);
    // Extra width goes to the right-hand pane, while the data pane keeps its own.
    setStretchFactor(1, 1);

    KwSDataTable *table = dataTable();
    connect(table, &KwSDataTable::notify, m_rightHandPane, &KwSRightHandPane::update);
    connect(table, &KwSDataTable::notify, m_rightHandPane->statTable(), &KwSStatTable::update);
    connect(table, &KwSDataTable::notify, toolbar(), &KwSGraphControlToolbar::update);
    connect(toolbar(), &KwSGraphControlToolbar::notify, table, &KwSDataTable::update);

    // The keys act wherever the focus is in the editor's window (its OK button too); a
    // cell being edited keeps Ctrl+Z for its own text.
    m_undoAction = new QAction(tr("&Undo"), this);
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = new QAction(tr("&Redo"), this);
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL + Qt::Key_Y), QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z)});
    for (QAction *action : {m_undoAction, m_redoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(m_undoAction, &QAction::triggered, this, &KwSMainWidget::undo);
    connect(m_redoAction, &QAction::triggered, this, &KwSMainWidget::redo);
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
    // Marks how far back undo may go: if the graph is attached at step 5, undo works only while
    // the current step is above 5. Attaching again moves the mark to the step reached by then.
    m_firstStep = graph && graph->undoStack() ? graph->undoStack()->currentStep() : 0;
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
    // One drag on the graph is a grab, a series of moves and a release, which the table receives
    // as begin, modify and end.
    connect(manager, &KwSUiManager::grabData, table, &KwSDataTable::beginModifyData,
            Qt::UniqueConnection);
    connect(manager, &KwSUiManager::moveData, table, &KwSDataTable::modifyData, Qt::UniqueConnection);
    connect(manager, &KwSUiManager::releaseData, table, &KwSDataTable::endModifyData,
            Qt::UniqueConnection);
    connect(table, &KwSDataTable::notify, graph, &KwGraphicBase::updateAll, Qt::UniqueConnection);
    // A program's main window says when it has undone or redone a step; the figure's
    // properties window, the usual parent, has no such signal.
    QWidget *parent = parentWidget();
    // The parent's class is not known here, so the signal is looked up by name at run time. Its
    // absence is normal and must not lead to a failed connect.
    if (parent && parent->metaObject()->indexOfSignal("undoRedoCalled()") >= 0)
        connect(parent, SIGNAL(undoRedoCalled()), table, SLOT(rebuildGrid()), Qt::UniqueConnection);
    m_rightHandPane->statTable()->update();
}

void KwSMainWidget::update()
{
    QWidget::update();
}

void KwSMainWidget::undo()
{
    historyStep(false);
}

void KwSMainWidget::redo()
{
    historyStep(true);
}

void KwSMainWidget::historyStep(bool redo)
{
    KwUndoStack *stack = m_graph ? m_graph->undoStack() : nullptr;
    // A step is refused while a group is still open on the stack. The lower limit applies to undo
    // only; redo just needs a step to replay.
    const bool possible = stack && !stack->inGroup()
            && (redo ? stack->canRedo() > 0 : stack->currentStep() > m_firstStep);
    if (!possible) {
        KwDialogs::instance()->beep();
        return;
    }
    // With a receiver connected, both the step and the refresh are left to it. Going on from here
    // would replay a second step.
    if (isSignalConnected(QMetaMethod::fromSignal(&KwSMainWidget::historyStepRequested))) {
        emit historyStepRequested(redo);
        return;
    }
    if (redo)
        m_graph->redo();
    else
        m_graph->undo();
    refreshAfterHistoryStep();
}

// Brings the table, the results and the buttons in line with the restored data. A receiver of
// historyStepRequested can call it too, since historyStep does not refresh in that case.
void KwSMainWidget::refreshAfterHistoryStep()
{
    dataTable()->rebuildGrid();
    m_rightHandPane->statTable()->update();
    toolbar()->update();
}

KwStatWidget *KwSMainWidget::graph() const
{
    return m_graph;
}
