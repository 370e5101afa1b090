#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwOptionStat3;
class KwSRegressionModelGroup;
class QCheckBox;

// The "Residuals Graph" page: the regression model whose residuals each data set plots
// (one data set, or all 24 alike for the index -1, showing the first) and the graph-wide
// switch that joins the residual points to the axis. The options are not owned (null:
// the form shows and nothing is stored).
class KwSPageResidualsGraph : public KwPropertiesPage
{
    Q_OBJECT

public:
    KwSPageResidualsGraph(KwOptionStat3 *options, int dataSetIndex, QWidget *parent = nullptr);
    ~KwSPageResidualsGraph() override;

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
    std::unique_ptr<KwSRegressionModelGroup> m_models;
    QCheckBox *m_joinToAxis = nullptr;
};
