#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class KwSGraphControlToolbar;
class KwStatWidget;
class QHBoxLayout;

// The statistics graph with its control toolbar beside it. The graph's double-click
// requests (a data set, a sector, a plane region, a title) go to the toolbar, which opens
// the matching dialog; what the toolbar changes repaints the graph.
class KwSGraphPane : public QWidget
{
    Q_OBJECT

public:
    explicit KwSGraphPane(QWidget *parent = nullptr);
    // Deletes the toolbar, and the graph when the pane owns it.
    ~KwSGraphPane() override;

    // Attaches graph (none detaches the toolbar's data); with ownsGraph the pane deletes it.
    // Attaching the attached graph again only refreshes the toolbar.
    void setGraph(KwStatWidget *graph, bool ownsGraph);
    KwStatWidget *graph() const;
    KwSGraphControlToolbar *toolbar() const { return m_toolbar; }

public slots:
    // The graph's content changed: it repaints, and so does the pane.
    virtual void update();

private:
    KwSGraphControlToolbar *m_toolbar = nullptr;
    QPointer<KwStatWidget> m_graph;
    QHBoxLayout *m_layout = nullptr;
    bool m_ownsGraph = false;
};
