#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSplitter>

class KwSStatTable;
class KwStatWidget;
class QVBoxLayout;

// The right half of the statistics editor: the results table above the graph. The graph
// sits in a plain holder until the statistics graph pane (the graph with its control
// toolbar) takes its place.
class KwSRightHandPane : public QSplitter
{
    Q_OBJECT

public:
    explicit KwSRightHandPane(QWidget *parent = nullptr);
    ~KwSRightHandPane() override;

    // Shows the graph's results and the graph; with paneOwnsGraph the pane deletes the
    // graph when it is destroyed or given another.
    void setGraph(KwStatWidget *graph, bool paneOwnsGraph);
    KwSStatTable *statTable() const { return m_statTable; }
    KwStatWidget *graph() const { return m_graph; }

public slots:
    virtual void update();

private:
    QWidget *m_graphPane = nullptr;
    QVBoxLayout *m_graphLayout = nullptr;
    KwSStatTable *m_statTable = nullptr;
    QPointer<KwStatWidget> m_graph;
    bool m_ownsGraph = false;
};
