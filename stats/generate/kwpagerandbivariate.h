#pragma once

#include "stats/generate/kwsdatagenwizard.h"

class QComboBox;
class QLineEdit;

// x and y values that follow a regression equation with a target correlation. The
// formula goes into the x column and names the y column as its first argument.
class KwPageRandBivariate : public KwSDataGenWizard
{
    Q_OBJECT

public:
    KwPageRandBivariate(int column, int regressionModel, QWidget *parent = nullptr);

    QString formulaText() const override;
    int targetColumn() const override;

    QComboBox *regression() const { return m_regression; }
    QLineEdit *edit(const QString &name) const;
    QComboBox *columnReferencex() const { return m_columnX; }
    QComboBox *columnReferencey() const { return m_columnY; }

public slots:
    // "c" is used by the quadratic model only.
    void updateWidgets() override;

private:
    QComboBox *m_regression = nullptr;
    QLineEdit *m_low = nullptr;
    QLineEdit *m_high = nullptr;
    QLineEdit *m_a = nullptr;
    QLineEdit *m_b = nullptr;
    QLineEdit *m_c = nullptr;
    QLineEdit *m_r = nullptr;
    QLineEdit *m_trials = nullptr;
    QComboBox *m_columnX = nullptr;
    QComboBox *m_columnY = nullptr;
};
