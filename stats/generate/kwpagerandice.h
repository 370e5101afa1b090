#pragma once

#include "stats/generate/kwsdatagenwizard.h"

class QComboBox;
class QLineEdit;

// Rolls up to six dice of 2 to 20 faces and sums them, once per trial. Only the number
// of trials is kept; every showing starts with two six-faced dice.
class KwPageRandDice : public KwSDataGenWizard
{
    Q_OBJECT

public:
    static constexpr int diceCount = 6;

    explicit KwPageRandDice(int column, QWidget *parent = nullptr);

    QString formulaText() const override;
    int targetColumn() const override;

    QComboBox *die(int i) const { return m_dice[i]; }
    QLineEdit *numberTrials() const { return m_trials; }
    QComboBox *columnReference() const { return m_column; }

private:
    QComboBox *m_dice[diceCount] = {};
    QLineEdit *m_trials = nullptr;
    QComboBox *m_column = nullptr;
};
