/*
 * Builds the page that simulates dice rolls and turns its choices into a diceroll formula. The
 * constructor lays out six face choosers, a trials field and a target column chooser, then
 * preselects the column and loads the stored fields. Later formulaText reads the widgets as they
 * stand at that moment, so nothing is cached between showing the page and taking its result.
 */
#include "stats/generate/kwpagerandice.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

KwPageRandDice::KwPageRandDice(int column, QWidget *parent)
    : KwSDataGenWizard(parent)
{
    buildFrame(QStringLiteral("KwPageRandDice"), tr("Dice Rolls"), QString(), QSize(237, 364));
    QGridLayout *grid = addGrid(QStringLiteral("gridLayout"));
    // Index 0 is "None" and k faces sit at index k - 1, so the index is not the number of faces.
    QStringList faces{tr("None")};
    for (int k = 2; k <= 20; ++k)
        faces << QString::number(k);
    for (int i = 0; i < diceCount; ++i) {
        QLabel *caption = addCaption(grid, i, tr("Number of Faces"));
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("die_%1").arg(i + 1));
        combo->setEditable(false);
        combo->setMaximumWidth(70);
        combo->addItems(faces);
        // Index 5 is "6", so the first two dice start six-faced and the other four start as
        // "None".
        combo->setCurrentIndex(i < 2 ? 5 : 0);
        caption->setBuddy(combo);
        grid->addWidget(combo, i, 1);
        m_dice[i] = combo;
    }
    m_trials = addNumberRow(grid, diceCount, tr("Number of Trials"), QStringLiteral("numberTrials"),
                            QStringLiteral("numTrials"), QStringLiteral("30"));
    m_column = addColumnRow(grid, diceCount + 1, tr("Place Results in Column"),
                            QStringLiteral("columnReference"));
    finishFrame(tr("Simulate rolling up to six dice, each with a given number of faces, and "
                   "summing the results."),
                true);
    preselect(m_column, column);
    loadFields();
}

QString KwPageRandDice::formulaText() const
{
    QStringList arguments;
    for (const QComboBox *combo : m_dice) {
        // "None" is no number: the empty value, above 1000, makes a die that is not rolled.
        double faces = textToNumber(combo->currentText(), true);
        if (faces > 1000)
            faces = 0;
        // A die that is not rolled still writes its 0, so the trials stay the seventh argument: by
        // default 6, 6, 0, 0, 0, 0, 30.
        arguments << numberToText(faces);
    }
    arguments << fieldText(m_trials);
    return call(QStringLiteral("diceroll("), arguments);
}

int KwPageRandDice::targetColumn() const
{
    return comboColumn(m_column);
}
