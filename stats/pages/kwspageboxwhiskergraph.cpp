/*
 * A page of three check boxes and one two-way choice for box plots. updateWidgets() copies the
 * options into the controls and updateData() copies the controls back, so the two must cover the
 * same four settings. Without options both return at once.
 */
#include "stats/pages/kwspageboxwhiskergraph.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

KwSPageBoxWhiskerGraph::KwSPageBoxWhiskerGraph(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setupPageForm(this, "KwSPageBoxWhiskerGraph", 299, 166);
    setWindowTitle(tr("Box & Whisker"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_showOutliers = pageCheckBox("showOutliers", tr("Show Outliers"));
    m_differentiateOutliers =
        pageCheckBox("differentiateOutliers", tr("Differentiate between Mild and Extreme Outliers"));
    m_showConfidenceInterval =
        pageCheckBox("showConfidenceInterval", tr("Show Confidence Interval on Box Plot (NZ Curriculum)"));
    // The check boxes are made without naming the page; adding them to its layout makes the page
    // their parent, so Qt deletes them with it.
    layout->addWidget(m_showOutliers);
    layout->addWidget(m_differentiateOutliers);
    layout->addWidget(m_showConfidenceInterval);

    // Names, texts and m_statType share one index: 0 is the median choice and 1 the mean choice.
    static const char *const names[2] = {"medianIQR", "meanSD"};
    const QString texts[2] = {tr("Median / Interquartile Range"), tr("Mean / Standard Deviation")};
    layout->addWidget(radioChoiceGroup("groupBox", tr("Use"), m_statType, names, texts));
    layout->addStretch();
}

void KwSPageBoxWhiskerGraph::update()
{
    // Stores before loading, so choices not yet stored survive the refresh.
    updateData();
    updateWidgets();
}

void KwSPageBoxWhiskerGraph::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionStat3 &o = *m_options;
    m_showOutliers->setChecked(o.boxPlotShowOutliers());
    m_differentiateOutliers->setChecked(o.boxPlotDifferentiateOutliers());
    m_showConfidenceInterval->setChecked(o.boxPlotShowConfidenceIntervalNZ());
    showRadioChoice(m_statType, o.boxPlotStatType());
}

void KwSPageBoxWhiskerGraph::updateData()
{
    if (!m_options)
        return;
    KwOptionStat3 &o = *m_options;
    // The settings are stored independently: the outlier distinction keeps its value while
    // outliers are hidden.
    o.setBoxPlotShowOutliers(m_showOutliers->isChecked());
    o.setBoxPlotDifferentiateOutliers(m_differentiateOutliers->isChecked());
    o.setBoxPlotShowConfidenceIntervalNZ(m_showConfidenceInterval->isChecked());
    o.setBoxPlotStatType(readRadioChoice(m_statType, o.boxPlotStatType()));
}

// This constructor takes neither a data set nor strings, so the maker passes only the options; a
// title in the kind's row then replaces "Box & Whisker".
template KwPropertiesPage *makeStatOptionsPage<KwSPageBoxWhiskerGraph>(const KwSPageRequest &, const KwStatGraphKind &);
