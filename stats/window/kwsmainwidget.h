#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSplitter>

class QAction;
class KwSDataPane;
class KwSDataTable;
class KwSGraphControlToolbar;
class KwSRightHandPane;
class KwStatWidget;

// The whole statistics editor: the data pane (data table and its toolbar) beside the
// right-hand pane (results table above the graph and its control toolbar). It wires them
// together: a cell edited redraws the graph, the results and the data-set buttons; an
// option changed through the toolbar refreshes the table; a point dragged on the graph
// writes into its cells. The graph is not owned. Ctrl+Z, and Ctrl+Y or Shift+Ctrl+Z, typed
// anywhere in it undo and redo the steps of the graph's undo stack made since the graph
// was attached (earlier steps, the making of a figure among them, are the window's that
// attached it).
class KwSMainWidget : public QSplitter
{
    Q_OBJECT

public:
    explicit KwSMainWidget(QWidget *parent = nullptr);
    ~KwSMainWidget() override;

    // Shows graph in both panes (the graph pane owns it with paneOwnsGraph); none hides
    // both panes. The graph's signals are connected once however often it is attached.
    void setGraph(KwStatWidget *graph, bool paneOwnsGraph);
    // The same, as the figure's properties window attaches its graph.
    void attachGraph(KwStatWidget *graph, int flag) { setGraph(graph, flag != 0); }

    KwStatWidget *graph() const;
    KwSDataPane *dataPane() const { return m_dataPane; }
    KwSRightHandPane *rightHandPane() const { return m_rightHandPane; }
    KwSDataTable *dataTable() const;
    KwSGraphControlToolbar *toolbar() const;

    // After an undo or redo step: the table shows the restored data again, and so do the
    // results and the data-set buttons.
    void refreshAfterHistoryStep();

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }

public slots:
    void update();
    void undo();
    void redo();

signals:
    // Whoever gave the graph its undo stack replays the step (a figure: on its page, and
    // the program window's undoRedoCalled then refreshes the table). Without a receiver
    // the editor replays it on the graph itself and refreshes.
    void historyStepRequested(bool redo);

private:
    void historyStep(bool redo);

    KwSDataPane *m_dataPane = nullptr;
    KwSRightHandPane *m_rightHandPane = nullptr;
    QPointer<KwStatWidget> m_graph;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    // The undo stack's step when the graph was attached: undo goes no further back.
    int m_firstStep = 0;
};
