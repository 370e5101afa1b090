/*
 * Puts the statistics editor and an OK button into one dialog and passes each attached graph on to
 * the editor, together with the choice of who owns it.
 */
#include "figures/dialogs/kwstatproperties.h"

#include "stats/window/kwsmainwidget.h"

KwStatProperties::KwStatProperties(QWidget *parent)
    : QDialog(parent)
    , m_buttonBox(QDialogButtonBox::Ok)
{
    m_mainWidget = new KwSMainWidget();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwStatProperties"));
    resize(800, 500);
    setWindowTitle(tr("Statistics Graph Properties"));
    m_layout.addWidget(m_mainWidget);
    m_layout.addWidget(&m_buttonBox);
    setLayout(&m_layout);
    connect(&m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

KwStatProperties::~KwStatProperties()
{
    // Deleted here, while the layout and the button box still exist, and not later with QWidget's
    // children.
    delete m_mainWidget;
    m_mainWidget = nullptr;
}

void KwStatProperties::attachGraph(KwStatWidget *graph, bool windowOwnsGraph)
{
    if (m_mainWidget)
        m_mainWidget->attachGraph(graph, windowOwnsGraph ? 1 : 0);
}
