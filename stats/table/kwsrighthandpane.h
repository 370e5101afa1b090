#pragma once

#include <QtWidgets/QSplitter>

class KwSGraphPane;
class KwSStatTable;
class KwStatWidget;

// The right half of the statistics editor: the results table above the graph pane (the
// graph with its control toolbar).
class KwSRightHandPane : public QSplitter
{
    Q_OBJECT

public:
    explicit KwSRightHandPane(QWidget *parent = nullptr);
    ~KwSRightHandPane() override;

    // Shows the graph's results and the graph; with paneOwnsGraph the graph pane deletes
    // the graph when it is destroyed or given another.
    void setGraph(KwStatWidget *graph, bool paneOwnsGraph);
    KwSStatTable *statTable() const { return m_statTable; }
    KwSGraphPane *graphPane() const { return m_graphPane; }
    KwStatWidget *graph() const;

public slots:
    virtual void update();

private:
    KwSGraphPane *m_graphPane = nullptr;
    KwSStatTable *m_statTable = nullptr;
};
