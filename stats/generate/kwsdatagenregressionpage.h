#pragma once

#include "stats/generate/kwsdatagenwizard.h"

class QComboBox;
class QLineEdit;

// One entry of a regression chooser: its text and the regression model it stands for.
struct KwSDataGenRegressionEntry
{
    const char *text;
    int model;
};

// A data generator page whose values follow a regression equation: the "Regression
// Equation" chooser on top, the coefficient fields below; "c" is used by the quadratic
// model only. Texts are translated in the context of the page's own class.
class KwSDataGenRegressionPage : public KwSDataGenWizard
{
    Q_OBJECT

public:
    QComboBox *regression() const { return m_regression; }
    QLineEdit *edit(const QString &name) const;

public slots:
    void updateWidgets() override;

protected:
    explicit KwSDataGenRegressionPage(QWidget *parent = nullptr);

    // The chooser's row, in a grid of its own.
    void addRegressionRow();
    // Fills the chooser, chooses model and reads the stored fields; m_c is set by then.
    template <size_t N>
    void finishRegression(const KwSDataGenRegressionEntry (&entries)[N], int model)
    {
        finishRegression(entries, int(N), model);
    }
    void finishRegression(const KwSDataGenRegressionEntry *entries, int count, int model);
    // The chosen model's code, 0 when none is chosen.
    int chosenModel() const;

    QComboBox *m_regression = nullptr;
    QLineEdit *m_c = nullptr;
};
