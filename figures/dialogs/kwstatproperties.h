#pragma once

#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QVBoxLayout>

class KwSMainWidget;
class KwStatWidget;

// "Statistics Graph Properties": the whole statistics editor over a statistics figure's
// own graph and data. Every change acts on the figure at once; the window writes nothing
// back when it closes (OK, Escape and the close button only hide it) and is kept by its
// figure between edits.
class KwStatProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwStatProperties(QWidget *parent = nullptr);
    ~KwStatProperties() override;

    // Hands graph to the editor (none disables its panes); with windowOwnsGraph the
    // window deletes it.
    void attachGraph(KwStatWidget *graph, bool windowOwnsGraph = false);
    KwSMainWidget *mainWidget() const { return m_mainWidget; }

private:
    KwSMainWidget *m_mainWidget = nullptr;
    QVBoxLayout m_layout;
    QDialogButtonBox m_buttonBox;
};
