/*
 * Collects the settings for x and y data scattered about a chosen regression equation and turns
 * them into one "bidatagen(" formula. The constructor lays out the model list, the number fields
 * and two column choices. After that, formulaText reads the widgets afresh on each call, so the
 * text follows the latest entries. The result is split in two: the y column travels inside the
 * formula, while the x column is reported by targetColumn.
 */
#include "stats/generate/kwpagerandbivariate.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// The opening parenthesis is the 23rd character of every entry.
const KwSDataGenRegressionEntry bivariateEntries[] = {
    {"y = a + bx            (Linear)", 0},
    {"y = a + bx + cx^2     (Quadratic)", 1},
    {"y = a.e^(bx)          (Exponential)", 3},
    {"y = a + b.ln(x)       (Logarithmic)", 4},
    {"y = a.x^b             (Power)", 2},
    {"y = a + b/x           (Reciprocal)", 6},
    {"y = a + bx            (Median Line)", 5},
    {"y = a.sin(bx + c) + d (Sinusoidal)", 7},
};

} // namespace

// The rows are created before the tab order and the starting columns are set, since both steps use
// the widgets that the rows return.
KwPageRandBivariate::KwPageRandBivariate(int column, int regressionModel, QWidget *parent)
    : KwSDataGenRegressionPage(parent)
{
    buildFrame(QStringLiteral("KwPageRandBivariate"), tr("Bivariate Data"), QString(), QSize(347, 453));
    addRegressionRow();

    QGridLayout *grid = addGrid(QStringLiteral("gridLayout"));
    m_low = addNumberRow(grid, 0, tr("Low x"), QStringLiteral("low"), QStringLiteral("low"), QStringLiteral("0"));
    m_high = addNumberRow(grid, 1, tr("High x"), QStringLiteral("high"), QStringLiteral("high"), QStringLiteral("10"));
    m_a = addNumberRow(grid, 2, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("1"));
    m_b = addNumberRow(grid, 3, QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("1"));
    m_c = addNumberRow(grid, 4, QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("1"));
    // The one default with a decimal part, written by the same function that formulaText uses for
    // its numbers.
    m_r = addNumberRow(grid, 5, tr("Target r (absolute value)"), QStringLiteral("r"), QStringLiteral("r"),
                       numberToText(0.9));
    m_trials = addNumberRow(grid, 6, tr("Number of Data Points"), QStringLiteral("numTrials"),
                            QStringLiteral("numTrials"), QStringLiteral("30"));
    m_columnX = addColumnRow(grid, 7, tr("Place x Data in Column"), QStringLiteral("columnReferencex"));
    m_columnY = addColumnRow(grid, 8, tr("Place y Data in Column"), QStringLiteral("columnReferencey"));
    finishFrame(tr("Generate bivariate data points that fit a given regression equation and target a "
                   "given correlation coefficient (r).  Note that r must be entered as as a positive "
                   "value.  If you want a negative correlation, indicate this by making b negative."),
                true, 13);
    setTabOrder(m_regression, m_low);

    // "Z" is never offered for x: y takes the column after it.
    const bool inRange = column >= 0 && column <= 24;
    // Column 3 selects entry 3 for x and 4 for y, and 24 is the last that leaves room for y, at
    // 25. A column of 25 or -1 falls back to entries 0 and 1.
    m_columnX->setCurrentIndex(inRange ? column : 0);
    m_columnY->setCurrentIndex(inRange ? column + 1 : 1);

    finishRegression(bivariateEntries, regressionModel);
}

QString KwPageRandBivariate::formulaText() const
{
    const int model = chosenModel();
    // The arguments are positional, so a, b and c are all passed even when the equation has no c,
    // as in the linear model; leaving one out would shift the model, r and the number of points.
    return call(QStringLiteral("bidatagen("),
                {numberToText(comboColumn(m_columnY)), fieldText(m_low), fieldText(m_high),
                 fieldText(m_a), fieldText(m_b), fieldText(m_c), numberToText(model), fieldText(m_r),
                 fieldText(m_trials)});
}

int KwPageRandBivariate::targetColumn() const
{
    // Gives the x column, the one that the formula text does not contain, so a caller needs both
    // results to place the data.
    return comboColumn(m_columnX);
}
