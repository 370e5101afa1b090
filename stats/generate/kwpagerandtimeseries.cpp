/*
 * Builds the page for a trend with a cycle and noise, and writes its tsdgen formula. The base
 * class supplies the equation chooser and the c field's enabling, and this page adds the
 * coefficients, cycle length, two sliders, trials and target column. The constructor depends on
 * order: the chooser row comes first, and finishRegression comes last because it needs the fields
 * in place.
 */
#include "stats/generate/kwpagerandtimeseries.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

namespace {

// The bivariate list without the sinusoid; the parenthesis is the 19th character.
const KwSDataGenRegressionEntry timeSeriesEntries[] = {
    {"y = a + bx        (Linear)", 0},
    {"y = a + bx + cx^2 (Quadratic)", 1},
    {"y = a.e^(bx)      (Exponential)", 3},
    {"y = a + b.ln(x)   (Logarithmic)", 4},
    {"y = a.x^b         (Power)", 2},
    {"y = a + b/x       (Reciprocal)", 6},
    {"y = a + bx        (Median Line)", 5},
};

// The eighth argument of TSDGEN, which it ignores.
const char unusedArgument[] = "00000000000000000000000000000000000000";

} // namespace

KwPageRandTimeSeries::KwPageRandTimeSeries(int column, int regressionModel, QWidget *parent)
    : KwSDataGenRegressionPage(parent)
{
    buildFrame(QStringLiteral("KwPageRandTimeSeries"), tr("Time Series Data"), QString(), QSize(366, 428));
    addRegressionRow();

    QGridLayout *grid = addGrid(QStringLiteral("gridLayout"));
    m_a = addNumberRow(grid, 0, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("1"));
    m_b = addNumberRow(grid, 1, QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("1"));
    // This is the base class's m_c. It has to be set before finishRegression, which disables it
    // and later enables it for the quadratic model.
    m_c = addNumberRow(grid, 2, QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("1"));
    m_cycle = addNumberRow(grid, 3, tr("Cycle Length"), QStringLiteral("cycleLength"), QStringLiteral("cycle"),
                           QStringLiteral("4"));

    QGridLayout *sliders = addGrid(QStringLiteral("gridLayout_4"));
    // Makes one captioned slider row. The range is Qt's default of 0 to 99, so both sliders start
    // near the middle.
    const auto slider = [this, sliders](int row, const QString &text, const QString &name) {
        QLabel *label = addCaption(sliders, row, text, false);
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(name);
        s->setValue(50);
        label->setBuddy(s);
        sliders->addWidget(s, row, 1);
        return s;
    };
    m_noise = slider(0, tr("Noise (Random Component)"), QStringLiteral("noise"));
    m_volatility = slider(1, tr("Volatility (Cycle Component)"), QStringLiteral("volatility"));

    QGridLayout *bottom = addGrid(QStringLiteral("gridLayout_3"));
    m_trials = addNumberRow(bottom, 0, tr("Number of Data Points"), QStringLiteral("numTrials"),
                            QStringLiteral("numTrials"), QStringLiteral("30"));
    m_column = addColumnRow(bottom, 1, tr("Place Data in Column"), QStringLiteral("columnReference"));
    finishFrame(tr("Generate Time-Series Data that fits a given regression equation and cycle length.  "
                   "Add noise to the cycle (so the cycle is not \"perfect\") and move the volatility "
                   "slider to determine how dramatic the cycle is."),
                true, 6);
    setTabOrder(m_regression, m_a);

    preselect(m_column, column);
    // Fills the chooser from the seven entries, selects the model and also loads the stored
    // fields, so no separate loadFields call is needed here.
    finishRegression(timeSeriesEntries, regressionModel);
}

QString KwPageRandTimeSeries::formulaText() const
{
    // This is the entry's model code, not its place in the list: Exponential is third but gives 3,
    // and Power is fifth but gives 2.
    const int model = chosenModel();
    // The arguments go by position. The value of c is written for every model, even while its
    // field is disabled, and the ignored eighth argument must stay so that the trials remain the
    // ninth. Sliders become fractions, so 50 is written as 0.5.
    return call(QStringLiteral("tsdgen("),
                {fieldText(m_cycle), fieldText(m_a), fieldText(m_b), fieldText(m_c), numberToText(model),
                 numberToText(m_noise->value() / 100.0, 2), numberToText(m_volatility->value() / 100.0, 2),
                 QString::fromLatin1(unusedArgument), fieldText(m_trials)});
}

int KwPageRandTimeSeries::targetColumn() const
{
    return comboColumn(m_column);
}
