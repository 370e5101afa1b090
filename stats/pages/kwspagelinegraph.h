#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwOptionStat3;
class KwSRegressionModelGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The "Line Graph" page: which parts of the lines are drawn, labels on the x axis, and
// each data set's smoothing (moving point average or seasonalised over a cycle length,
// or a fitted regression model). Edits one data set, or all 24 alike for the index -1
// (showing the first), and the graph-wide label switch; the options are not owned
// (null: the form shows and nothing is stored).
class KwSPageLineGraph : public KwPropertiesPage
{
    Q_OBJECT

public:
    enum { SmoothingCount = 4 };

    KwSPageLineGraph(KwOptionStat3 *options, int dataSetIndex, QWidget *parent = nullptr);
    ~KwSPageLineGraph() override;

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
    QCheckBox *m_fillGaps = nullptr;
    QCheckBox *m_showLines = nullptr;
    QCheckBox *m_showPoints = nullptr;
    QCheckBox *m_useLabels = nullptr;
    QRadioButton *m_smoothing[SmoothingCount] = {};
    QLineEdit *m_cycleLength = nullptr;
    std::unique_ptr<KwSRegressionModelGroup> m_models;
};
