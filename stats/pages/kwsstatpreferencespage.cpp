#include "stats/pages/kwsstatpreferencespage.h"

#include "foundation/util/kwstatcompatibility.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

template <int N>
QGroupBox *statChoiceGroup(const char *name, const QString &title, QRadioButton *(&buttons)[N],
                           const char *const (&names)[N], const QString (&texts)[N])
{
    auto *group = new QGroupBox(title);
    group->setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(group);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    for (int i = 0; i < N; ++i) {
        buttons[i] = new QRadioButton(texts[i]);
        buttons[i]->setObjectName(QLatin1String(names[i]));
        column->addWidget(buttons[i]);
    }
    return group;
}

template <int N>
void showStatChoice(QRadioButton *(&buttons)[N], int value)
{
    for (int i = 0; i < N; ++i) {
        if (i == value)
            buttons[i]->setChecked(true);
    }
    // A value no button stands for leaves the group unchecked.
    if (value < 0 || value >= N) {
        for (QRadioButton *button : buttons) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
}

// The value of the checked button, or the one held when none is checked.
template <int N>
int storedStatChoice(QRadioButton *(&buttons)[N], int held)
{
    for (int i = 0; i < N; ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return held;
}

} // namespace

KwSStatPreferencesPage::KwSStatPreferencesPage(KwStatCompatibility *compatibility, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_compatibility(compatibility)
{
    setObjectName(QStringLiteral("KwSStatPreferencesPage"));
    setWindowTitle(QStringLiteral("KwSStatPreferencesPage"));
    resize(340, 278);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    static const char *const quartileNames[3] = {"exclude", "include", "p75"};
    const QString quartileTexts[3] = {tr("Exclude Median"), tr("Include Median"), tr("Use P75 and P25")};
    static const char *const seasonNames[2] = {"methodOne", "methodTwo"};
    const QString seasonTexts[2] = {tr("Method One"), tr("Method Two")};
    static const char *const percentileNames[2] = {"interpolated", "discrete"};
    const QString percentileTexts[2] = {tr("Interpolated (Excel Style)"), tr("Discrete")};
    layout->addWidget(statChoiceGroup("groupBox", tr("Calclulating Quartiles"), m_quartile, quartileNames, quartileTexts));
    layout->addWidget(statChoiceGroup("groupBox_2", tr("Seasonalised Data"), m_seasonalised, seasonNames, seasonTexts));
    layout->addWidget(statChoiceGroup("groupBox_3", tr("Calculating Percentiles"), m_percentile, percentileNames, percentileTexts));
    layout->addStretch();
}

void KwSStatPreferencesPage::updateWidgets()
{
    if (!m_compatibility)
        return;
    showStatChoice(m_quartile, m_compatibility->quartileMethod());
    showStatChoice(m_seasonalised, m_compatibility->seasonalisedMethod());
    showStatChoice(m_percentile, m_compatibility->percentileMethod());
}

void KwSStatPreferencesPage::updateOptions()
{
    if (!m_compatibility)
        return;
    KwStatCompatibility &c = *m_compatibility;
    c.setQuartileMethod(storedStatChoice(m_quartile, c.quartileMethod()));
    c.setSeasonalisedMethod(storedStatChoice(m_seasonalised, c.seasonalisedMethod()));
    c.setPercentileMethod(storedStatChoice(m_percentile, c.percentileMethod()));
}

void KwSStatPreferencesPage::update()
{
    updateOptions();
    updateWidgets();
}
