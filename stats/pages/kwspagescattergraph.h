#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwOptionStat3;
class KwSRegressionModelGroup;
class QCheckBox;

// The "Scatter Graph" page: whether each data set shows its fitted line and residuals
// and which regression model it fits (one data set, or all 24 alike for the index -1,
// showing the first), and the graph-wide switch that joins the dots. The options are not
// owned (null: the form shows and nothing is stored).
class KwSPageScattergraph : public KwPropertiesPage
{
    Q_OBJECT

public:
    KwSPageScattergraph(KwOptionStat3 *options, int dataSetIndex, QWidget *parent = nullptr);
    ~KwSPageScattergraph() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();
    void updateEquation();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KwOptionStat3 *m_options = nullptr;
    int m_dataSetIndex = -1;
    QCheckBox *m_showLine = nullptr;
    QCheckBox *m_showResiduals = nullptr;
    QCheckBox *m_joinDots = nullptr;
    std::unique_ptr<KwSRegressionModelGroup> m_models;
};
