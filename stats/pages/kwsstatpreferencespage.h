#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwStatCompatibility;
class QRadioButton;

// How the statistics of the whole program compute quartiles, percentiles and
// seasonalised data. Leaving the page stores the choices into the program-wide object
// at once; a group without a checked button keeps its value.
class KwSStatPreferencesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSStatPreferencesPage(KwStatCompatibility *compatibility, QWidget *parent = nullptr);

    // Puts back into the program-wide object the choices it held when the page was made:
    // the dialog was cancelled after the page stored its choices.
    void revert();

public slots:
    void updateWidgets() override;
    void updateOptions();
    void update() override;

private:
    KwStatCompatibility *m_compatibility = nullptr;
    int m_heldQuartile = 0;
    int m_heldSeasonalised = 0;
    int m_heldPercentile = 0;
    QRadioButton *m_quartile[3] = {};
    QRadioButton *m_seasonalised[2] = {};
    QRadioButton *m_percentile[2] = {};
};
