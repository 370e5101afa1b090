#pragma once

#include "stats/generate/kwsdatagenregressionpage.h"

class QComboBox;
class QLineEdit;

// x and y values that follow a regression equation with a target correlation. The
// formula goes into the x column and names the y column as its first argument.
class KwPageRandBivariate : public KwSDataGenRegressionPage
{
    Q_OBJECT

public:
    KwPageRandBivariate(int column, int regressionModel, QWidget *parent = nullptr);

    QString formulaText() const override;
    int targetColumn() const override;

    QComboBox *columnReferencex() const { return m_columnX; }
    QComboBox *columnReferencey() const { return m_columnY; }

private:
    QLineEdit *m_low = nullptr;
    QLineEdit *m_high = nullptr;
    QLineEdit *m_a = nullptr;
    QLineEdit *m_b = nullptr;
    QLineEdit *m_r = nullptr;
    QLineEdit *m_trials = nullptr;
    QComboBox *m_columnX = nullptr;
    QComboBox *m_columnY = nullptr;
};
