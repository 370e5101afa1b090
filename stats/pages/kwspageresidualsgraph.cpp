/*
 * Lets the user pick the regression model behind the residuals and a graph-wide joining switch.
 * The model is kept per data set in the same field that the line and scatter pages edit, so with a
 * shared option record a choice made here also shows there. updateWidgets() loads, updateData()
 * stores, and paintEvent() draws the equation beside the model box.
 */
#include "stats/pages/kwspageresidualsgraph.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"
#include "stats/pages/kwsregressionmodelgroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

KwSPageResidualsGraph::KwSPageResidualsGraph(KwOptionStat3 *options, int dataSetIndex, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_dataSetIndex(pageDataSetIndex(dataSetIndex))
    , m_models(std::make_unique<KwSRegressionModelGroup>())
{
    setupPageForm(this, "KwSPageResidualsGraph", 333, 300);
    setWindowTitle(tr("Residuals Graph"));
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_2"));
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->addWidget(m_models->box());
    // The stretch of 1 gives the equation area the spare width, while the model box keeps its own.
    row->addWidget(m_models->equation(), 1);
    main->addLayout(row);
    m_joinToAxis = new QCheckBox(tr("Join to Axis"));
    m_joinToAxis->setObjectName(QStringLiteral("joinToAxis"));
    main->addWidget(m_joinToAxis);
    m_models->connectTo(this);
}

// Placed here because deleting the model group needs its complete type.
KwSPageResidualsGraph::~KwSPageResidualsGraph() = default;

void KwSPageResidualsGraph::update()
{
    // Storing has to precede loading, or the old model would replace the one just picked.
    updateData();
    updateWidgets();
}

void KwSPageResidualsGraph::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionDataSet &set = m_options->dataSet(shownDataSet(m_dataSetIndex));
    m_joinToAxis->setChecked(m_options->residualsGraphJoinDots());
    m_models->load(set.regressionModel());
    // Requests the repaint that refreshes the painted equation. The qualifier avoids this class's
    // own update(), which would call back into this method endlessly.
    QWidget::update();
}

void KwSPageResidualsGraph::updateData()
{
    if (!m_options)
        return;
    m_options->setResidualsGraphJoinDots(m_joinToAxis->isChecked());
    const KwSDataSetRange edited = editedDataSets(m_dataSetIndex);
    for (int i = edited.first(); i <= edited.last(); ++i) {
        KwOptionDataSet &set = m_options->dataSet(i);
        // The model held by the set being written is passed in, not that of the shown set.
        set.setRegressionModel(m_models->stored(set.regressionModel()));
    }
}

void KwSPageResidualsGraph::updateEquation()
{
    QWidget::update();
}

void KwSPageResidualsGraph::paintEvent(QPaintEvent *event)
{
    KwPropertiesPage::paintEvent(event);
    // Painted after the base class so that the equation is not covered by it.
    m_models->paintEquation(this);
}

template KwPropertiesPage *makeStatOptionsPage<KwSPageResidualsGraph>(const KwSPageRequest &, const KwStatGraphKind &);
