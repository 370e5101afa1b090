#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwOptionStat3;
class QCheckBox;
class QRadioButton;

// The "Cumulative Frequency Graph" page: frequencies as counts, percentages or
// proportions, the dots and the arrow. Nothing is wired; the options (not owned, null:
// nothing is loaded or stored) change when the page is stored.
class KwSPageCummFreq : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSPageCummFreq(KwOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;
    QRadioButton *m_showFreq[3] = {};
    QCheckBox *m_showDots = nullptr;
    QCheckBox *m_showArrow = nullptr;
};
