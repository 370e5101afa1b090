#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwOptionStat3;
class QCheckBox;
class QRadioButton;

// The "Box & Whisker" page: outliers, their two kinds, the confidence interval and
// whether the box stands for the median and quartiles or the mean and standard
// deviation. Nothing is wired; the options (not owned, null: nothing is loaded or
// stored) change when the page is stored.
class KwSPageBoxWhiskerGraph : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSPageBoxWhiskerGraph(KwOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;
    QCheckBox *m_showOutliers = nullptr;
    QCheckBox *m_differentiateOutliers = nullptr;
    QCheckBox *m_showConfidenceInterval = nullptr;
    QRadioButton *m_statType[2] = {};
};
