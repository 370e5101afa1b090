/*
 * Edits a scatter graph's line, residuals and regression model per data set, and the joining of
 * dots for the whole graph. The line switch and the model are the same data set fields that the
 * line graph page uses, so both pages act on one value when they share a record. Loading through
 * updateWidgets() has to come before the first updateData(), because the constructor reads nothing
 * from the options.
 */
#include "stats/pages/kwspagescattergraph.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"
#include "stats/pages/kwsregressionmodelgroup.h"

#include "graph/pages/kwpagecontrols.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

// The index is normalised once by pageDataSetIndex(), and the result serves both to choose the set
// shown and to find the sets written.
KwSPageScattergraph::KwSPageScattergraph(KwOptionStat3 *options, int dataSetIndex, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_dataSetIndex(pageDataSetIndex(dataSetIndex))
    , m_models(std::make_unique<KwSRegressionModelGroup>())
{
    setupPageForm(this, "KwSPageScattergraph", 316, 354);
    setWindowTitle(tr("Scatter Graph"));
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_2"));
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);
    m_showLine = pageCheckBox("showLine", tr("Show Line"));
    m_showResiduals = pageCheckBox("showResiduals", tr("Show Residuals"));
    m_joinDots = pageCheckBox("joinDots", tr("Join Dots"));
    main->addWidget(m_showLine);
    main->addWidget(m_showResiduals);
    main->addWidget(m_joinDots);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->addWidget(m_models->box());
    row->addWidget(m_models->equation(), 1);
    main->addLayout(row);
    m_models->connectTo(this);
}

// The model group's full type is known here, as the unique_ptr's deletion requires.
KwSPageScattergraph::~KwSPageScattergraph() = default;

void KwSPageScattergraph::update()
{
    // Saves the edits first; the reload would otherwise overwrite them with the record's older
    // values.
    updateData();
    updateWidgets();
}

void KwSPageScattergraph::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionDataSet &set = m_options->dataSet(shownDataSet(m_dataSetIndex));
    m_showLine->setChecked(set.showLine());
    m_showResiduals->setChecked(set.showResiduals());
    m_joinDots->setChecked(m_options->scatterGraphJoinDots());
    m_models->load(set.regressionModel());
    // Calls the plain widget repaint. The unqualified name means the store-and-reload slot above,
    // which would recurse from here.
    QWidget::update();
}

void KwSPageScattergraph::updateData()
{
    if (!m_options)
        return;
    // Stored outside the loop because it belongs to the graph, whereas the loop writes the values
    // each set has for itself.
    m_options->setScatterGraphJoinDots(m_joinDots->isChecked());
    const KwSDataSetRange edited = editedDataSets(m_dataSetIndex);
    for (int i = edited.first(); i <= edited.last(); ++i) {
        KwOptionDataSet &set = m_options->dataSet(i);
        set.setShowLine(m_showLine->isChecked());
        set.setShowResiduals(m_showResiduals->isChecked());
        set.setRegressionModel(m_models->stored(set.regressionModel()));
    }
}

void KwSPageScattergraph::updateEquation()
{
    // Only schedules a repaint, in which paintEvent() draws the equation again.
    QWidget::update();
}

void KwSPageScattergraph::paintEvent(QPaintEvent *event)
{
    KwPropertiesPage::paintEvent(event);
    m_models->paintEquation(this);
}

template KwPropertiesPage *makeStatOptionsPage<KwSPageScattergraph>(const KwSPageRequest &, const KwStatGraphKind &);
