/*
 * Declares the time series page, which adds a cycle length and a volatility slider to the
 * regression page it derives from. The regression chooser and the c coefficient live in that base
 * class.
 */
#pragma once

#include "stats/generate/kwsdatagenregressionpage.h"

class QComboBox;
class QLineEdit;
class QSlider;

// A trend that follows a regression equation, with a repeating cycle and noise.
class KwPageRandTimeSeries : public KwSDataGenRegressionPage
{
    Q_OBJECT

public:
    // Takes a model code as regressionModel, not a position in the chooser.
    KwPageRandTimeSeries(int column, int regressionModel, QWidget *parent = nullptr);

    QString formulaText() const override;
    int targetColumn() const override;

    QSlider *noise() const { return m_noise; }
    QSlider *volatility() const { return m_volatility; }
    QComboBox *columnReference() const { return m_column; }

private:
    QLineEdit *m_a = nullptr;
    QLineEdit *m_b = nullptr;
    QLineEdit *m_cycle = nullptr;
    QSlider *m_noise = nullptr;
    QSlider *m_volatility = nullptr;
    QLineEdit *m_trials = nullptr;
    QComboBox *m_column = nullptr;
};
