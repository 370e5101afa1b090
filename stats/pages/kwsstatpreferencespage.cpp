/*
 * Shows three method choices as radio groups and writes them straight into a shared settings
 * object. The constructor takes a snapshot of the settings, updateOptions() stores the checked
 * buttons, updateWidgets() shows the stored values, and revert() restores the snapshot. The
 * constructor checks no button itself; updateWidgets() does that. Without a settings object the
 * form is still built, but nothing is loaded, stored or restored.
 */
#include "stats/pages/kwsstatpreferencespage.h"

#include "stats/pages/kwspagecontrols.h"

#include "foundation/util/kwstatcompatibility.h"

#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

KwSStatPreferencesPage::KwSStatPreferencesPage(KwStatCompatibility *compatibility, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_compatibility(compatibility)
{
    // The snapshot is taken once, before the page can store anything, and is not refreshed by
    // later stores. revert() therefore goes back to the state at construction, however often the
    // page was left.
    if (m_compatibility) {
        m_heldQuartile = m_compatibility->quartileMethod();
        m_heldSeasonalised = m_compatibility->seasonalisedMethod();
        m_heldPercentile = m_compatibility->percentileMethod();
    }
    setupPageForm(this, "KwSStatPreferencesPage", 340, 278);
    setWindowTitle(QStringLiteral("KwSStatPreferencesPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    // Names and texts are paired by position, and the position also selects the button, so the two
    // arrays of a group must keep the same order.
    static const char *const quartileNames[3] = {"exclude", "include", "p75"};
    const QString quartileTexts[3] = {tr("Exclude Median"), tr("Include Median"), tr("Use P75 and P25")};
    static const char *const seasonNames[2] = {"methodOne", "methodTwo"};
    const QString seasonTexts[2] = {tr("Method One"), tr("Method Two")};
    static const char *const percentileNames[2] = {"interpolated", "discrete"};
    const QString percentileTexts[2] = {tr("Interpolated (Excel Style)"), tr("Discrete")};
    layout->addWidget(radioChoiceGroup("groupBox", tr("Calclulating Quartiles"), m_quartile, quartileNames, quartileTexts));
    layout->addWidget(radioChoiceGroup("groupBox_2", tr("Seasonalised Data"), m_seasonalised, seasonNames, seasonTexts));
    layout->addWidget(radioChoiceGroup("groupBox_3", tr("Calculating Percentiles"), m_percentile, percentileNames, percentileTexts));
    layout->addStretch();
}

void KwSStatPreferencesPage::revert()
{
    if (!m_compatibility)
        return;
    // Only the settings object changes here; the buttons keep showing the old choices until
    // updateWidgets() runs.
    m_compatibility->setQuartileMethod(m_heldQuartile);
    m_compatibility->setSeasonalisedMethod(m_heldSeasonalised);
    m_compatibility->setPercentileMethod(m_heldPercentile);
}

void KwSStatPreferencesPage::updateWidgets()
{
    if (!m_compatibility)
        return;
    showRadioChoice(m_quartile, m_compatibility->quartileMethod());
    showRadioChoice(m_seasonalised, m_compatibility->seasonalisedMethod());
    showRadioChoice(m_percentile, m_compatibility->percentileMethod());
}

void KwSStatPreferencesPage::updateOptions()
{
    if (!m_compatibility)
        return;
    KwStatCompatibility &c = *m_compatibility;
    // The current value is passed as the fallback, so a group with no checked button writes back
    // what was there.
    c.setQuartileMethod(readRadioChoice(m_quartile, c.quartileMethod()));
    c.setSeasonalisedMethod(readRadioChoice(m_seasonalised, c.seasonalisedMethod()));
    c.setPercentileMethod(readRadioChoice(m_percentile, c.percentileMethod()));
}

void KwSStatPreferencesPage::update()
{
    // Stores before loading; the other order would reset the buttons to the stored values and lose
    // the user's choices.
    updateOptions();
    updateWidgets();
}
