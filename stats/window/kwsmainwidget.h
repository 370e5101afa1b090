#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSplitter>

class KwSDataPane;
class KwSDataTable;
class KwSGraphControlToolbar;
class KwSRightHandPane;
class KwStatWidget;

// The whole statistics editor: the data pane (data table and its toolbar) beside the
// right-hand pane (results table above the graph and its control toolbar). It wires them
// together: a cell edited redraws the graph, the results and the data-set buttons; an
// option changed through the toolbar refreshes the table; a point dragged on the graph
// writes into its cells. The graph is not owned.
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

public slots:
    void update();

private:
    KwSDataPane *m_dataPane = nullptr;
    KwSRightHandPane *m_rightHandPane = nullptr;
    QPointer<KwStatWidget> m_graph;
};
