/*
 * Builds a tree of random data generator pages and reports what the chosen one would produce. The
 * constructor creates the pages up front, hands the generator pages the same target column and
 * ends by showing the page that the start code picks. The dialog stores no result of its own: both
 * getters ask whichever page is current at the moment of the call, so a formula and a column
 * belong together only if the page does not change between the two calls.
 */
#include "stats/generate/kwdatageneratordlg.h"

#include "stats/generate/kwpagerandbivariate.h"
#include "stats/generate/kwpagerandice.h"
#include "stats/generate/kwpagerandpages.h"
#include "stats/generate/kwpagerandsinusoidal.h"
#include "stats/generate/kwpagerandtimeseries.h"

#include "shell/properties/kwpropertyheadingpage.h"

#include <algorithm>

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

// Gives a page that holds explanatory text and no generator, so the getters have nothing to read
// while it is current.
KwPropertyHeadingPage *headingPage(QWidget *parent, const QString &heading, const QString &message)
{
    auto *page = new KwPropertyHeadingPage(parent);
    page->heading()->setText(heading);
    page->message()->setText(message);
    return page;
}

// The five leading spaces make the distributions sub-entries of their heading.
QString subEntry(const QString &text)
{
    return QStringLiteral("     ") + text;
}

} // namespace

// The addPage calls run in tree order, a heading followed by its indented entries, so a new
// distribution has to be added within its own group.
KwDataGeneratorDlg::KwDataGeneratorDlg(int startPage, int column, int regressionModel, QWidget *parent)
    : KwTreeProperties(false, parent)
{
    setObjectName(QStringLiteral("KwDataGeneratorDlg"));
    applyButton()->hide();
    setWindowTitle(tr("Data Generators"));
    setMinimumSize(700, 500);

    addPage(tr("Discrete"),
            headingPage(this, tr("Discrete"),
                        tr("Discrete data generators produce integer results.  They are usually the "
                           "result of counting something")));
    addPage(subEntry(tr("Equi-Likely Integers")), new KwPageRandBetween(column, this));
    addPage(subEntry(tr("Bernoulli")), new KwPageRandBernoulli(column, this));
    addPage(subEntry(tr("Binomial")), new KwPageRandBinomial(column, this));
    addPage(subEntry(tr("Hypergeometric")), new KwPageRandHyperGeometric(column, this));
    addPage(subEntry(tr("Geometric")), new KwPageRandGeometric(column, this));
    addPage(subEntry(tr("Negative Binomial")), new KwPageRandNegBinomial(column, this));
    addPage(subEntry(tr("Poisson")), new KwPageRandPoisson(column, this));
    addPage(tr("Continuous"),
            headingPage(this, tr("Continuous"),
                        tr("Continuous data generators produce decimal results.  They are usually the "
                           "result of measuring something")));
    // Held in a variable, like the four pages after the continuous group, because the start code
    // may have to open it.
    auto *normal = new KwPageRandNormal(column, this);
    addPage(subEntry(tr("Normal")), normal);
    addPage(subEntry(tr("Uniform")), new KwPageRandUniform(column, this));
    addPage(subEntry(tr("Exponential")), new KwPageRandExponential(column, this));
    addPage(subEntry(tr("Log Normal")), new KwPageRandLogNormal(column, this));
    addPage(subEntry(tr("Chi Squared")), new KwPageRandChiSquared(column, this));
    // Of the generator pages, only this one and the time series page take the regression model.
    auto *bivariate = new KwPageRandBivariate(column, regressionModel, this);
    addPage(tr("Bivariate Data"), bivariate);
    auto *timeSeries = new KwPageRandTimeSeries(column, regressionModel, this);
    addPage(tr("Time Series Data"), timeSeries);
    auto *sinusoidal = new KwPageRandSinusoidal(column, this);
    addPage(tr("Sinusoidal Data"), sinusoidal);
    auto *dice = new KwPageRandDice(column, this);
    addPage(tr("Dice"), dice);

    // The list shows its entries whole (the base allows up to 250 pixels).
    tree()->setMinimumWidth(std::min(250, tree()->sizeHintForColumn(0) + 2 * tree()->frameWidth() + 8));

    // Room for the tallest page (the sinusoidal one) with its wrapped description.
    resize(720, 600);

    // The start codes do not follow the tree: 3 opens the dice and 4 the sinusoidal page, although
    // the sinusoidal entry comes first. Setting Normal beforehand means a code such as 0 or 9
    // still leaves a page to show.
    KwPropertiesPage *start = normal;
    switch (startPage) {
    case 1: start = bivariate; break;
    case 2: start = timeSeries; break;
    case 3: start = dice; break;
    case 4: start = sinusoidal; break;
    default: break;
    }
    showPage(start);
}

void KwDataGeneratorDlg::setAsDefault()
{
}

QString KwDataGeneratorDlg::getFormulaString()
{
    // The cast gives null both for a page of another type and for no page at all, so the one test
    // below covers both cases.
    auto *page = qobject_cast<KwSDataGenWizard *>(currentPage());
    return page ? page->formulaText() : QString();
}

int KwDataGeneratorDlg::getColumn()
{
    // Column numbers start at 0, so the fallback has to be negative to differ from a real column.
    auto *page = qobject_cast<KwSDataGenWizard *>(currentPage());
    return page ? page->targetColumn() : -1;
}
