/*
 * Edits three cumulative frequency settings of the options record: the frequency scale, the dots
 * and the arrow. The constructor only builds the controls, so they show the record's values once
 * updateWidgets has run. User changes stay in the controls until updateData copies them back.
 */
#include "stats/pages/kwspagecummfreq.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

KwSPageCummFreq::KwSPageCummFreq(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setupPageForm(this, "KwSPageCummFreq", 228, 166);
    setWindowTitle(tr("Cumulative Frequency Graph"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    static const char *const names[3] = {"actual", "percentage", "relative"};
    const QString texts[3] = {tr("Absolute Frequencies (Actual f)"), tr("Percentage Frequencies (0 to 100)"),
                              tr("Relative Frequencies (0 to 1)")};
    // The position in names and texts is the stored number: 0 for actual, 1 for percentage, 2 for
    // relative. Reordering them would change the meaning of stored options.
    layout->addWidget(radioChoiceGroup("groupBox", tr("Show Frequencies As"), m_showFreq, names, texts));
    m_showDots = pageCheckBox("showDots", tr("Show Dots"));
    m_showArrow = pageCheckBox("showArrow", tr("Show Arrow"));
    layout->addWidget(m_showDots);
    layout->addWidget(m_showArrow);
    layout->addStretch();
}

void KwSPageCummFreq::update()
{
    // Storing comes first, because loading first would overwrite what the user has just entered.
    updateData();
    updateWidgets();
}

void KwSPageCummFreq::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionStat3 &o = *m_options;
    showRadioChoice(m_showFreq, o.cfPlotShowFreq());
    m_showDots->setChecked(o.cfPlotShowDots());
    m_showArrow->setChecked(o.cfPlotShowArrow());
}

void KwSPageCummFreq::updateData()
{
    if (!m_options)
        return;
    KwOptionStat3 &o = *m_options;
    // The present setting is passed as the fallback, so a stored number outside 0 to 2, which
    // checks no button, survives storing.
    o.setCfPlotShowFreq(readRadioChoice(m_showFreq, o.cfPlotShowFreq()));
    o.setCfPlotShowDots(m_showDots->isChecked());
    o.setCfPlotShowArrow(m_showArrow->isChecked());
}

template KwPropertiesPage *makeStatOptionsPage<KwSPageCummFreq>(const KwSPageRequest &, const KwStatGraphKind &);
