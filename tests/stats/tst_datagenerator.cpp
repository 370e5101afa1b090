// The data generator dialog, its sixteen pages and the column formula dialog, driven in
// the statistics data pane as a user drives them (decimal point ".").
#include "tst_datagenerator_drive.h"

#include "stats/generate/kwenterformuladlg.h"
#include "stats/generate/kwpagerandbivariate.h"
#include "stats/generate/kwpagerandice.h"
#include "stats/generate/kwpagerandpages.h"
#include "stats/generate/kwpagerandsinusoidal.h"
#include "stats/generate/kwpagerandtimeseries.h"
#include "stats/table/kwsdatadialogs.h"

#include "kwtest.h"
#include "kwtestconsumer.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <cmath>

using namespace DataGen;

namespace {

// Ends an edit as a user does: Return in the field.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Select all and Delete empty the field before any character is sent, so an empty text also
    // counts as an edit: the field is cleared and Return ends it with nothing typed. The key
    // events go straight to the edit.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Finds a page by its class anywhere below the dialog, whether or not it is the page on show, so a
// test can edit or read a page without choosing it first. It relies on one page per class in a
// dialog. With no such page the result is null, which callers use unchecked.
template<class Page>
Page *pageOf(KwDataGeneratorDlg &dialog)
{
    return dialog.findChild<Page *>();
}

} // namespace

// Each test function with a _data partner runs once per row. Tests with an Editor put a function
// in dialogs.onShown that works the dialog while it is open; what it sees is copied into local
// variables and compared after the table's command returns. The other tests build
// KwDataGeneratorDlg directly and read the formula texts of its pages.
class TestDataGenerator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The expected formulas
    // contain the default values, so a mean of 70 or 77 stored by one test must not reach the
    // next.
    void init() { forgetStoredValues(); }
    // Qt Test calls this after each row, also when a failed check made the test function return
    // early, so the next row does not start with the dialog handlers of the previous one.
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        KwSDataDialogs::setFormulaDialog(nullptr);
        KwSDataDialogs::setGeneratorDialog(nullptr);
    }

    // Every page with nothing stored writes the listed default formula and the table fills
    // its column (and the y column of the two-column series) with values of the
    // generator's range.
    void defaultFormulasFillColumns_data()
    {
        // The order here must match the order of the << values in each row. low and high are
        // inclusive, whole asks for integers, and secondColumn is -1 where the generator fills a
        // single column.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("secondColumn");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("whole");
        // Stands for an open end of a range. A NaN still fails in such rows, because every
        // comparison with NaN is false, even against the infinities.
        const double inf = HUGE_VAL;
        // The five leading spaces belong to the entry's text in the tree, which startPages
        // compares unchanged; headings and the pages outside them have none.
        QTest::newRow("equi-likely") << "     Equi-Likely Integers" << "randbetween(1,10,30)" << -1 << 1.0 << 10.0 << true;
        QTest::newRow("bernoulli") << "     Bernoulli" << "randbernoulli(0.5,30)" << -1 << 0.0 << 1.0 << true;
        QTest::newRow("binomial") << "     Binomial" << "randbinomial(10,0.5,30)" << -1 << 0.0 << 10.0 << true;
        QTest::newRow("hypergeometric") << "     Hypergeometric" << "randhypergeometric(5,10,5,30)" << -1 << 0.0 << 5.0 << true;
        QTest::newRow("geometric") << "     Geometric" << "randgeometric(0.5,30)" << -1 << 0.0 << inf << true;
        // The lowest value allowed is 10, the success count in the formula, as is right when a
        // result counts the trials up to the tenth success and not just the failures.
        QTest::newRow("negative binomial") << "     Negative Binomial" << "randnegbinomial(10,0.5,30)" << -1 << 10.0 << inf << true;
        QTest::newRow("poisson") << "     Poisson" << "randpoisson(2,30)" << -1 << 0.0 << inf << true;
        QTest::newRow("normal") << "     Normal" << "round(randnormal(50,10,30),2)" << -1 << -inf << inf << false;
        // The upper bound 1 is inclusive because of the rounding: a draw of 0.996 becomes 1.00 at
        // two decimals.
        QTest::newRow("uniform") << "     Uniform" << "round(rand(30),2)" << -1 << 0.0 << 1.0 << false;
        QTest::newRow("exponential") << "     Exponential" << "round(randexponential(0.5,30),2)" << -1 << 0.0 << inf << false;
        QTest::newRow("log normal") << "     Log Normal" << "round(randlognormal(1,0.5,30),2)" << -1 << 0.0 << inf << false;
        QTest::newRow("chi squared") << "     Chi Squared" << "round(randchisquared(2,30),2)" << -1 << 0.0 << inf << false;
        // The first argument of this formula is the number of the y column, counted from 0. With x
        // in column 0 it is 1, which is also the secondColumn of the row.
        QTest::newRow("bivariate") << "Bivariate Data" << "bidatagen(1,0,10,1,1,1,0,0.9,30)" << 1 << -inf << inf << false;
        QTest::newRow("time series")
            << "Time Series Data" << "tsdgen(4,1,1,1,0,0.5,0.5,00000000000000000000000000000000000000,30)" << -1
            << -inf << inf << false;
        QTest::newRow("sinusoidal") << "Sinusoidal Data" << "singen(1,0,10,1,1,0,0,0.5,1,30)" << 1 << -inf << inf << false;
        // Two six-faced dice and four empty positions, so the sums run from 1 + 1 = 2 to 6 + 6 =
        // 12.
        QTest::newRow("dice") << "Dice" << "diceroll(6,6,0,0,0,0,30)" << -1 << 2.0 << 12.0 << true;
    }
    void defaultFormulasFillColumns()
    {
        QFETCH(QString, entry);
        QFETCH(QString, formula);
        QFETCH(int, secondColumn);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(bool, whole);
        Editor editor;
        QCOMPARE(editor.generate(entry), formula);
        const QVector<double> values = editor.values(0);
        // 30 is the default number of trials, the last argument of each formula in the table
        // above.
        QCOMPARE(values.size(), 30);
        for (double v : values) {
            QVERIFY2(v >= low && v <= high, qPrintable(QString::number(v)));
            // Whole-number generators must give exact integers. Values rounded to two places are
            // compared with a tolerance, since a decimal such as 0.29 has no exact binary form and
            // 0.29 * 100 comes out slightly below 29. The two-column series and the time series
            // are not rounded and get the range check only.
            if (whole)
                QCOMPARE(v, std::floor(v));
            else if (formula.startsWith(QLatin1String("round(")))
                QVERIFY(std::abs(v * 100 - std::round(v * 100)) < 1e-6);
        }
        // A generator with one target must leave the neighbouring column alone; a series with a y
        // column must fill it to the same length as x.
        if (secondColumn >= 0)
            QCOMPARE(editor.values(secondColumn).size(), 30);
        else
            QVERIFY(editor.values(1).isEmpty());
    }

    // The table's commands open the dialog on their page; any other start code on Normal.
    void startPages_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("entry");
        QTest::newRow("generatePDF") << 0 << "     Normal";
        QTest::newRow("generateBivariate") << 1 << "Bivariate Data";
        QTest::newRow("generateTimeSeries") << 2 << "Time Series Data";
        QTest::newRow("generateDiceRolls") << 3 << "Dice";
        QTest::newRow("generateSinusoidal") << 4 << "Sinusoidal Data";
        // No table command has this code. The row goes through the default branch of the switch
        // and must end on the same page as code 0.
        QTest::newRow("start code 7") << 7 << "     Normal";
    }
    void startPages()
    {
        QFETCH(int, command);
        QFETCH(QString, entry);
        Editor editor;
        QString shown;
        QString stacked;
        bool buttonsHidden = false;
        // Runs while the dialog is open and returns the result it is closed with. The checks wait
        // until after the command, because a failing QCOMPARE executes a plain return, which does
        // not fit a function that must return an int.
        editor.dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwDataGeneratorDlg *>(d);
            shown = dialog->tree()->currentItem()->text();
            // stacked stays empty when the stacked widget shows another page than currentPage()
            // reports, and also when the page has no object name. The one check for a non-empty
            // text below therefore covers both cases.
            stacked = dialog->stackedWidget()->currentWidget() == dialog->currentPage()
                          ? dialog->currentPage()->objectName() : QString();
            // This has to be read while the dialog is open: isVisible() is false for every child
            // of a hidden dialog, so a later reading would pass whatever the buttons do.
            buttonsHidden = !dialog->applyButton()->isVisible() && !dialog->setAsDefaultButton()->isVisible();
            return pressButton(dialog->buttonBox(), QDialogButtonBox::Cancel);
        };
        switch (command) {
        case 0: editor.table->generatePDF(); break;
        case 1: editor.table->generateBivariate(); break;
        case 2: editor.table->generateTimeSeries(); break;
        case 3: editor.table->generateDiceRolls(); break;
        case 4: editor.table->generateSinusoidal(); break;
        default: {
            // Builds the request by hand, which allows a start code that none of the table's own
            // commands passes.
            KwSDataDialogs::GeneratorRequest request;
            request.setStartCode(command);
            KwSDataDialogs::runGeneratorDialog(editor.table, request);
        }
        }
        QCOMPARE(shown, entry);
        QVERIFY(!stacked.isEmpty());
        QVERIFY(buttonsHidden);
        // The dialog was left with Cancel, so opening it must not have written anything to the
        // first column.
        QVERIFY(editor.values(0).isEmpty());
    }

    // OK on a heading gives no formula and no column; a page left for another page gives
    // nothing; its values are still stored when the dialog closes.
    void headingAndLeftPages()
    {
        Editor editor;
        editor.dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwDataGeneratorDlg *>(d);
            choosePage(dialog, QStringLiteral("Continuous"));
            // The checks sit in a void lambda called on the spot, because the enclosing function
            // returns an int and the plain return inside QCOMPARE would not compile there. A
            // failure is still recorded by Qt Test, and the dialog is closed in either case.
            [&] {
                QCOMPARE(dialog->getFormulaString(), QString());
                QCOMPARE(dialog->getColumn(), -1);
            }();
            return pressButton(dialog->buttonBox(), QDialogButtonBox::Ok);
        };
        editor.table->generatePDF();
        QVERIFY(editor.values(0).isEmpty());
        QCOMPARE(editor.table->lastFormula(), QString());

        // generatePDF opens on Normal, so the mean is typed on the page in view. OK is then
        // pressed on Uniform, and only that page's formula may reach the table.
        editor.dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwDataGeneratorDlg *>(d);
            typeInto(pageOf<KwPageRandNormal>(*dialog)->field(QStringLiteral("mean")), QStringLiteral("70"));
            choosePage(dialog, QStringLiteral("     Uniform"));
            return pressButton(dialog->buttonBox(), QDialogButtonBox::Ok);
        };
        editor.table->generatePDF();
        QCOMPARE(editor.table->lastFormula(), QStringLiteral("round(rand(30),2)"));
        // Reads the file after the dialog has closed. The key is made of the page's class name and
        // the field's object name, so fields with the same name on different pages, such as
        // numberTrials, do not share a value.
        QSettings stored(transientSettingsPath(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("KwPageRandNormal/mean")).toString(), QStringLiteral("70"));
    }

    // The preselected column on the pages of one dialog.
    void preselectedColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("single");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("timeSeries");
        // Columns count from 0, so D is 3. Pages with two targets take the preselected column for
        // x and the next one, E or 4, for y.
        QTest::newRow("D") << 3 << 3 << 3 << 4 << 3;
        // Without a preselected column the pages fall back to A, and the pairs to A and B.
        QTest::newRow("none") << -1 << 0 << 0 << 1 << 0;
        QTest::newRow("Y") << 24 << 24 << 24 << 25 << 24;
        // Z is the last column on offer. A single target may be Z, but a pair has no room for y to
        // its right and goes back to A and B; Y with Z, in the row before, is the last pair that
        // fits.
        QTest::newRow("Z") << 25 << 25 << 0 << 1 << 25;
        // A column past Z selects nothing on the single-target pages, which then report -1, while
        // the pairs again use A and B.
        QTest::newRow("beyond Z") << 26 << -1 << 0 << 1 << -1;
    }
    void preselectedColumns()
    {
        QFETCH(int, column);
        QFETCH(int, single);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, timeSeries);
        // The second argument is the preselected column and the third the regression model. The
        // dialog is never shown here: the pages take their columns on construction.
        KwDataGeneratorDlg dialog(0, column, 0, nullptr);
        const QList<KwSDataGenDistributionPage *> pages = dialog.findChildren<KwSDataGenDistributionPage *>();
        // The twelve distributions of the two headings share this base class. Dice, bivariate,
        // sinusoidal and time series make up the sixteen pages and are checked one by one below.
        QCOMPARE(pages.size(), 12);
        for (KwSDataGenDistributionPage *page : pages)
            QCOMPARE(page->targetColumn(), single);
        QCOMPARE(pageOf<KwPageRandDice>(dialog)->targetColumn(), single);
        for (KwSDataGenWizard *page : QList<KwSDataGenWizard *>{pageOf<KwPageRandBivariate>(dialog),
                                                                pageOf<KwPageRandSinusoidal>(dialog)}) {
            QCOMPARE(page->targetColumn(), x);
            // The y column is the first argument of the formula. Searching for it with bracket and
            // comma, as in "(4,", keeps a 1 from matching inside a 10 or in a later position.
            QVERIFY(page->formulaText().contains(QLatin1Char('(') + QString::number(y) + QLatin1Char(',')));
        }
        QCOMPARE(pageOf<KwPageRandTimeSeries>(dialog)->targetColumn(), timeSeries);
        // The dialog reports the column of its current page, here Normal, a page with a single
        // target.
        QCOMPARE(dialog.getColumn(), single);
    }

    // A text the formula language cannot read as one number, or a count outside the
    // negative binomial's 4..100, keeps the value the field held.
    void unreadableKeepsHeld_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("formula");
        QTest::newRow("readable") << "     Normal" << "mean" << "12.5" << "12.5" << "round(randnormal(12.5,10,30),2)";
        QTest::newRow("negative") << "     Normal" << "mean" << "-3" << "-3" << "round(randnormal(-3,10,30),2)";
        QTest::newRow("letters") << "     Normal" << "mean" << "abc" << "50" << "round(randnormal(50,10,30),2)";
        QTest::newRow("empty") << "     Normal" << "standardDeviation" << "" << "10" << "round(randnormal(50,10,30),2)";
        // A comma separates arguments in the formula language. Taken over as typed, the text would
        // give randbernoulli(0,5,30), with three arguments in place of two.
        QTest::newRow("decimal comma") << "     Bernoulli" << "probability" << "0,5" << "0.5" << "randbernoulli(0.5,30)";
        QTest::newRow("two points") << "     Equi-Likely Integers" << "low" << "1.2.3" << "1" << "randbetween(1,10,30)";
        // A+1 may be a valid formula, but a field takes one number only, so the 2 it held stays.
        QTest::newRow("formula") << "     Poisson" << "successes" << "A+1" << "2" << "randpoisson(2,30)";
        // The four rows around the limits show that both ends belong to the range: 3 and 101 fall
        // back to the held 10, while 4 and 100 are taken.
        QTest::newRow("k below 4") << "     Negative Binomial" << "successes" << "3" << "10" << "randnegbinomial(10,0.5,30)";
        QTest::newRow("k 4") << "     Negative Binomial" << "successes" << "4" << "4" << "randnegbinomial(4,0.5,30)";
        QTest::newRow("k 100") << "     Negative Binomial" << "successes" << "100" << "100" << "randnegbinomial(100,0.5,30)";
        QTest::newRow("k 101") << "     Negative Binomial" << "successes" << "101" << "10" << "randnegbinomial(10,0.5,30)";
        // 4.5 is a readable number between 4 and 100, but a count of successes has to be whole.
        QTest::newRow("k not whole") << "     Negative Binomial" << "successes" << "4.5" << "10" << "randnegbinomial(10,0.5,30)";
        QTest::newRow("trials") << "Dice" << "numberTrials" << "x" << "30" << "diceroll(6,6,0,0,0,0,30)";
    }
    void unreadableKeepsHeld()
    {
        QFETCH(QString, entry);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, formula);
        Editor editor;
        QString text;
        QString written;
        editor.dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwDataGeneratorDlg *>(d);
            choosePage(dialog, entry);
            // The field is looked up by object name below the current page, since names such as
            // numberTrials occur on several pages. If it is missing, the dialog is rejected and
            // text stays empty, which fails the first comparison in each row.
            auto *edit = dialog->currentPage()->findChild<QLineEdit *>(field);
            if (!edit)
                return int(QDialog::Rejected);
            typeInto(edit, typed);
            // Return has ended the edit by now, so the field must already show the old value
            // again. The formula is read before OK as well, to show that the page and the table
            // agree on it.
            text = edit->text();
            written = dialog->getFormulaString();
            return pressButton(dialog->buttonBox(), QDialogButtonBox::Ok);
        };
        editor.table->generatePDF();
        QCOMPARE(text, shown);
        QCOMPARE(written, formula);
        QCOMPARE(editor.table->lastFormula(), formula);
        QCOMPARE(editor.values(0).size(), 30);
    }

    // Values persist in the transient settings file per page class, Cancel included; the
    // column, decimals, dice, sliders and regression start afresh.
    void storedBetweenShowings()
    {
        {
            // The inner block destroys the first dialog before the second is built, so what the
            // second shows can only come from the settings file.
            KwDataGeneratorDlg dialog(0, 0, 0, nullptr);
            dialog.show();
            typeInto(pageOf<KwPageRandLogNormal>(dialog)->field(QStringLiteral("numberTrials")), QStringLiteral("100"));
            typeInto(pageOf<KwPageRandNormal>(dialog)->field(QStringLiteral("mean")), QStringLiteral("77"));
            // Five decimal places are set here but not stored: the second dialog must again write
            // a formula that ends in ",2)".
            pageOf<KwPageRandNormal>(dialog)->decimalPlaces()->setValue(5);
            auto *dice = pageOf<KwPageRandDice>(dialog);
            // The entry is looked up by its text, so the test does not depend on the position of
            // 12 in the list.
            dice->die(0)->setCurrentIndex(dice->die(0)->findText(QStringLiteral("12")));
            typeInto(dice->numberTrials(), QStringLiteral("100"));
            QCOMPARE(dice->formulaText(), QStringLiteral("diceroll(12,6,0,0,0,0,100)"));
            auto *sine = pageOf<KwPageRandSinusoidal>(dialog);
            // Choosing radians turns the last argument but one from 1 to 0. The noise slider
            // counts in hundredths, so 99 is written as 0.99.
            QTest::mouseClick(sine->radians(), Qt::LeftButton);
            sine->noise()->setValue(99);
            QCOMPARE(sine->formulaText(), QStringLiteral("singen(1,0,10,1,1,0,0,0.99,0,30)"));
            pressButton(dialog.buttonBox(), QDialogButtonBox::Cancel);
        }
        KwDataGeneratorDlg dialog(0, 0, 0, nullptr);
        // The 100 trials come back for this page, while Normal, where only the mean was typed,
        // keeps its default of 30.
        QCOMPARE(pageOf<KwPageRandLogNormal>(dialog)->formulaText(), QStringLiteral("round(randlognormal(1,0.5,100),2)"));
        QCOMPARE(pageOf<KwPageRandNormal>(dialog)->formulaText(), QStringLiteral("round(randnormal(77,10,30),2)"));
        // The typed number of trials returns, but the die set to 12 faces is back at 6.
        QCOMPARE(pageOf<KwPageRandDice>(dialog)->formulaText(), QStringLiteral("diceroll(6,6,0,0,0,0,100)"));
        auto *sine = pageOf<KwPageRandSinusoidal>(dialog);
        QVERIFY(sine->radians()->isChecked());
        // The angle unit is stored and the slider is not: the 0 for radians stays and the noise is
        // 0.5 again.
        QCOMPARE(sine->formulaText(), QStringLiteral("singen(1,0,10,1,1,0,0,0.5,0,30)"));
        QSettings stored(transientSettingsPath(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("KwPageRandSinusoidal/degrees")).toBool(), false);
        // This field was never touched, so a page stores all its field values on closing, not only
        // the edited ones.
        QCOMPARE(stored.value(QStringLiteral("KwPageRandLogNormal/lognormalmean")).toString(), QStringLiteral("1"));
    }

    // A damaged or foreign stored value is not read: the default stays.
    void unreadableStoredValue()
    {
        {
            // The block ends the life of the QSettings object, which writes its values out at the
            // latest on destruction, before the dialog reads them.
            QSettings stored(transientSettingsPath(), QSettings::IniFormat);
            stored.setValue(QStringLiteral("KwPageRandNormal/mean"), QStringLiteral("5;0"));
            // A good value next to a damaged one. It must be used, since each field is judged by
            // itself: the mean falls back to 50 and the deviation is 3.
            stored.setValue(QStringLiteral("KwPageRandNormal/standardDeviation"), QStringLiteral("3"));
            // A readable number, but below the least count of 4; stored values pass the same range
            // check as typed ones.
            stored.setValue(QStringLiteral("KwPageRandNegBinomial/successes"), QStringLiteral("1"));
            stored.setValue(QStringLiteral("KwPageRandBivariate/r"), QStringLiteral("0,8"));
        }
        KwDataGeneratorDlg dialog(0, 0, 0, nullptr);
        QCOMPARE(pageOf<KwPageRandNormal>(dialog)->formulaText(), QStringLiteral("round(randnormal(50,3,30),2)"));
        QCOMPARE(pageOf<KwPageRandNegBinomial>(dialog)->formulaText(), QStringLiteral("randnegbinomial(10,0.5,30)"));
        QCOMPARE(pageOf<KwPageRandBivariate>(dialog)->formulaText(), QStringLiteral("bidatagen(1,0,10,1,1,1,0,0.9,30)"));
    }

    // Decimal places, dice positions, regression choices and sliders.
    void pageControls()
    {
        KwDataGeneratorDlg dialog(0, 0, 0, nullptr);
        QSpinBox *dp = pageOf<KwPageRandExponential>(dialog)->decimalPlaces();
        // QSpinBox pulls a value outside its range to the nearest end, so -5 becomes -2 and,
        // further down, 9 becomes 8. The negative setting goes into the formula as it is.
        dp->setValue(-5);
        QCOMPARE(dp->value(), -2);
        QCOMPARE(pageOf<KwPageRandExponential>(dialog)->formulaText(), QStringLiteral("round(randexponential(0.5,30),-2)"));
        dp->setValue(9);
        QCOMPARE(dp->value(), 8);
        auto *dice = pageOf<KwPageRandDice>(dialog);
        // The first entry of each list stands for no die and is written as 0. The formula still
        // holds six positions when all of them are empty.
        dice->die(0)->setCurrentIndex(0);
        dice->die(1)->setCurrentIndex(0);
        QCOMPARE(dice->formulaText(), QStringLiteral("diceroll(0,0,0,0,0,0,30)"));
        // A die in the sixth position stays there; the empty positions before it are not closed
        // up.
        dice->die(5)->setCurrentIndex(dice->die(5)->findText(QStringLiteral("4")));
        QCOMPARE(dice->formulaText(), QStringLiteral("diceroll(0,0,0,0,0,4,30)"));
        QCOMPARE(dice->die(2)->count(), 20);
        auto *series = pageOf<KwPageRandTimeSeries>(dialog);
        // The two sliders feed neighbouring arguments, the sixth and the seventh. Setting one to
        // its minimum and the other to its maximum, 0 and 0.99, would reveal a swap.
        series->noise()->setValue(series->noise()->minimum());
        series->volatility()->setValue(series->volatility()->maximum());
        QCOMPARE(series->formulaText(),
                 QStringLiteral("tsdgen(4,1,1,1,0,0,0.99,00000000000000000000000000000000000000,30)"));
        // The exponential page asks for the mean the formula language takes.
        QLabel *caption = nullptr;
        // The caption is found through its buddy, the edit it belongs to. That edit has the object
        // name "rate" although its label reads "Mean", so the object name says nothing about the
        // quantity asked for.
        for (QLabel *label : pageOf<KwPageRandExponential>(dialog)->findChildren<QLabel *>())
            if (label->buddy() && label->buddy()->objectName() == QLatin1String("rate"))
                caption = label;
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("Mean"));
    }

    void regressionChoice_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("bivariate");
        QTest::addColumn<bool>("cEnabled");
        QTest::addColumn<QString>("timeSeries");
        QTest::addColumn<bool>("seriesCEnabled");
        QTest::newRow("linear") << 0 << "y = a + bx            (Linear)" << false << "y = a + bx        (Linear)" << false;
        // Only the quadratic model has a term in c that these pages let the user set, so this is
        // the one row with c enabled on both.
        QTest::newRow("quadratic") << 1 << "y = a + bx + cx^2     (Quadratic)" << true << "y = a + bx + cx^2 (Quadratic)" << true;
        QTest::newRow("power") << 2 << "y = a.x^b             (Power)" << false << "y = a.x^b         (Power)" << false;
        // The time series list does not offer this model. Its box then shows nothing and its
        // formula carries 0, while the bivariate page takes the 7.
        QTest::newRow("sinusoidal") << 7 << "y = a.sin(bx + c) + d (Sinusoidal)" << false << "" << false;
        QTest::newRow("outside the list") << 12 << "" << false << "" << false;
    }
    void regressionChoice()
    {
        QFETCH(int, model);
        QFETCH(QString, bivariate);
        QFETCH(bool, cEnabled);
        QFETCH(QString, timeSeries);
        QFETCH(bool, seriesCEnabled);
        KwDataGeneratorDlg dialog(1, 0, model, nullptr);
        auto *b = pageOf<KwPageRandBivariate>(dialog);
        QCOMPARE(b->regression()->currentText(), bivariate);
        QCOMPARE(b->edit(QStringLiteral("c"))->isEnabled(), cEnabled);
        // section() counts from 0 and splits at commas, so part 6 is the seventh argument; in
        // "bidatagen(1,0,10,1,1,1,0,0.9,30)" that is the 0 before 0.9. An empty choice is written
        // as 0, the same as linear.
        QCOMPARE(b->formulaText().section(QLatin1Char(','), 6, 6), QString::number(bivariate.isEmpty() ? 0 : model));
        auto *t = pageOf<KwPageRandTimeSeries>(dialog);
        QCOMPARE(t->regression()->currentText(), timeSeries);
        QCOMPARE(t->edit(QStringLiteral("c"))->isEnabled(), seriesCEnabled);
        // The model is the fifth argument here, the 0 after "tsdgen(4,1,1,1,".
        QCOMPARE(t->formulaText().section(QLatin1Char(','), 4, 4), QString::number(timeSeries.isEmpty() ? 0 : model));
        // Choosing another entry by the user switches c.
        b->regression()->setCurrentIndex(1);
        // In the quadratic row entry 1 is already current, so the box signals no change, and c
        // must be enabled from the construction of the page. The other rows depend on the signal.
        QVERIFY(b->edit(QStringLiteral("c"))->isEnabled());
        b->regression()->setCurrentIndex(0);
        QVERIFY(!b->edit(QStringLiteral("c"))->isEnabled());
    }

    // Two six-faced dice: the sums of 10000 rolls against their exact distribution, by R's
    // chi-square test.
    void diceSumsFitExactDistribution()
    {
        // Looked up first but needed only at the end: without R the test still compares the
        // statistic worked out by hand before it skips.
        const QString r = KwTest::consumerProgram(QStringLiteral("/usr/bin/Rscript"));
        Editor editor;
        editor.dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwDataGeneratorDlg *>(d);
            typeInto(pageOf<KwPageRandDice>(*dialog)->numberTrials(), QStringLiteral("10000"));
            return pressButton(dialog->buttonBox(), QDialogButtonBox::Ok);
        };
        editor.table->generateDiceRolls();
        QCOMPARE(editor.table->lastFormula(), QStringLiteral("diceroll(6,6,0,0,0,0,10000)"));
        const QVector<double> values = editor.values(0);
        QCOMPARE(values.size(), 10000);
        // One counter for each sum from 2 to 12, with the sum s at index s - 2.
        QVector<int> counts(11, 0);
        for (double v : values) {
            // This check must come before the count, because a value outside 2..12 would index
            // outside the vector.
            QVERIFY(v >= 2 && v <= 12 && v == std::floor(v));
            ++counts[int(v) - 2];
        }
        // Exact: (6 - |s - 7|) / 36. The statistic by hand, against the 0.001 quantile of
        // chi-square with 10 degrees of freedom.
        double chi = 0;
        QStringList observed;
        for (int s = 2; s <= 12; ++s) {
            // For s = 7 this is 10000 * 6 / 36, about 1666.7, and for s = 2 or 12 about 277.8.
            // Even the rarest sum is expected often enough for the chi-square approximation to
            // hold.
            const double expected = 10000.0 * (6 - std::abs(s - 7)) / 36.0;
            chi += std::pow(counts[s - 2] - expected, 2) / expected;
            observed << QString::number(counts[s - 2]);
        }
        // 29.59 cuts off the upper 0.001 of the distribution, so by the meaning of that limit fair
        // dice exceed it in about one sample of a thousand.
        QVERIFY2(chi < 29.59, qPrintable(QString::number(chi)));
        if (r.isEmpty())
            QSKIP("Rscript is not installed");
        // arg() replaces only a percent sign followed by a digit, so %1 receives the counts and
        // the "%.6f" of sprintf passes through to R unchanged.
        const QString script = QStringLiteral(
            "o <- c(%1); p <- (6 - abs(2:12 - 7)) / 36; t <- chisq.test(o, p = p);"
            "cat(sprintf('%.6f %.6f', t$statistic, t$p.value))").arg(observed.join(QLatin1Char(',')));
        QString output;
        QString errors;
        QCOMPARE(KwTest::runConsumer(r, {QStringLiteral("-e"), script}, &output, &errors), 0);
        const QStringList answer = output.trimmed().split(QLatin1Char(' '));
        QCOMPARE(answer.size(), 2);
        // R prints six decimals, so the two statistics agree only up to rounding. This checks the
        // hand calculation, and the p value then repeats the 0.001 limit in R's terms.
        QVERIFY(std::abs(answer[0].toDouble() - chi) < 1e-4);
        QVERIFY2(answer[1].toDouble() > 0.001, qPrintable(output));
    }

    // Equi-likely integers between the two typed bounds, whichever is typed first: in 2000
    // trials every whole number of the range comes up, and nothing outside it.
    void equiLikelyIntegersCoverTheirRange_data()
    {
        // low and high are the texts for the two fields, in either order; least and most are the
        // true ends of the range, needed separately because the texts may be reversed.
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::newRow("low first") << "1" << "10" << 1 << 10;
        QTest::newRow("high first") << "10" << "1" << 1 << 10;
        QTest::newRow("about zero, high first") << "3" << "-3" << -3 << 3;
    }
    void equiLikelyIntegersCoverTheirRange()
    {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(int, least);
        QFETCH(int, most);
        Editor editor;
        editor.dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwDataGeneratorDlg *>(d);
            if (!dialog || !choosePage(dialog, QStringLiteral("     Equi-Likely Integers")))
                return int(QDialog::Rejected);
            auto *page = pageOf<KwPageRandBetween>(*dialog);
            typeInto(page->field(QStringLiteral("low")), low);
            typeInto(page->field(QStringLiteral("high")), high);
            typeInto(page->field(QStringLiteral("numberTrials")), QStringLiteral("2000"));
            return pressButton(dialog->buttonBox(), QDialogButtonBox::Ok);
        };
        editor.table->generatePDF();
        // The page writes the bounds in the order typed, for example randbetween(10,1,2000).
        // Reversed bounds are therefore dealt with when the formula is evaluated, not by the page.
        QCOMPARE(editor.table->lastFormula(), QStringLiteral("randbetween(%1,%2,2000)").arg(low, high));
        const QVector<double> values = editor.values(0);
        QCOMPARE(values.size(), 2000);
        QSet<int> seen;
        for (double v : values) {
            QVERIFY2(v >= least && v <= most && v == std::floor(v), qPrintable(QString::number(v)));
            seen.insert(int(v));
        }
        // The values are whole and in range, so the set has this size only if each integer came
        // up: 10 for 1..10 and 3 - (-3) + 1 = 7 for -3..3. The chance of missing a given one of
        // ten values in 2000 trials is 0.9 to the power 2000, which is negligible.
        QCOMPARE(seen.size(), most - least + 1);
    }

    // The column formula dialog: starts from the column, previews the label and formula
    // centred in its area, and on OK fills the column and keeps the formula when checked.
    void formulaDialog_data()
    {
        QTest::addColumn<bool>("formulaColumn");
        QTest::addColumn<bool>("keep");
        QTest::newRow("data column, kept") << false << true;
        QTest::newRow("formula column, not kept") << true << false;
    }
    void formulaDialog()
    {
        QFETCH(bool, formulaColumn);
        QFETCH(bool, keep);
        Editor editor;
        if (formulaColumn) {
            editor.data().editColumn(2).setDataType(KwStatColumn3::Formula);
            editor.data().editColumn(2).setFormula(QStringLiteral("rand(5)"));
        }
        // Starts as the opposite of what is expected, so the comparison fails if the dialog never
        // opens or is of another class.
        bool startedChecked = !formulaColumn;
        QString startText;
        QRect labelInk;
        QRect formulaInk;
        QRect area;
        editor.dialogs.onShown = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwEnterFormulaDlg *>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            startedChecked = dialog->forumlaColumn()->isChecked();
            startText = dialog->formula()->text();
            // geometry() is relative to the parent widget, so it fits the picture of the whole
            // dialog only as long as that parent starts at the dialog's top left corner.
            area = dialog->equationwidget()->geometry();
            dialog->formula()->clear();
            // Taken with the field empty, before anything is typed, so the ink in the area is the
            // label alone. It gives the width that the full preview is measured against.
            labelInk = KwTest::inkBox(dialog->grab().toImage(), area);
            QTest::keyClicks(dialog->formula(), QStringLiteral("randnormal(50,10,30)"));
            const QImage shot = dialog->grab().toImage();
            formulaInk = KwTest::inkBox(shot, area);
            KwTest::saveImage(shot, QStringLiteral("datagen-formula-dialog"));
            // Overrides the state the dialog started with, so each row ends with the opposite of
            // it: a data column becomes a formula column, and a formula column is filled without
            // asking to keep the formula.
            dialog->forumlaColumn()->setChecked(keep);
            return pressButton(dialog->buttonBox(), QDialogButtonBox::Ok);
        };
        editor.table->editFormula(0, 2);
        QCOMPARE(startedChecked, formulaColumn);
        QCOMPARE(startText, formulaColumn ? QStringLiteral("rand(5)") : QString());
        // The label alone ("C =") and then label and formula, both centred.
        QVERIFY(!labelInk.isNull() && !formulaInk.isNull());
        // The formula has 21 characters against the few of the label, so the factor 4 shows that
        // the preview was redrawn from the typed text. The checks below allow 3 pixels for
        // rounding of the centre.
        QVERIFY(formulaInk.width() > 4 * labelInk.width());
        QVERIFY(std::abs(formulaInk.center().x() - area.center().x()) <= 3);
        QVERIFY(std::abs(labelInk.center().x() - area.center().x()) <= 3);
        // The count comes from the typed formula, which asks for 30 values, and not from the
        // earlier rand(5).
        QCOMPARE(editor.values(2).size(), 30);
        if (keep) {
            QCOMPARE(editor.data().column(2).dataType(), int(KwStatColumn3::Formula));
            QCOMPARE(editor.data().column(2).formula(), QStringLiteral("randnormal(50,10,30)"));
        }
    }

    // Every page shown in the dialog, for a person to look at: the page's title and its
    // grid are drawn in the page area.
    void everyPageShown_data()
    {
        QTest::addColumn<QString>("entry");
        // The headings are added by hand because they are pages to look at but generate nothing.
        // The row name is trimmed, while the entry keeps its leading spaces for choosePage.
        for (const QString &entry : pageEntries() + QStringList{QStringLiteral("Discrete"), QStringLiteral("Continuous")})
            QTest::newRow(qPrintable(entry.trimmed())) << entry;
    }
    void everyPageShown()
    {
        QFETCH(QString, entry);
        KwDataGeneratorDlg dialog(0, 0, 0, nullptr);
        dialog.show();
        // Waits until the window is on screen, so that the layout has its final sizes before the
        // picture and the page area are taken.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(choosePage(&dialog, entry));
        const QImage shot = dialog.grab().toImage();
        // Builds a file name from the entry: "     Log Normal" gives "datagen-page-log-normal".
        // Trimming comes first, or the leading spaces would turn into hyphens.
        KwTest::saveImage(shot, QStringLiteral("datagen-page-") + entry.trimmed().replace(QLatin1Char(' '), QLatin1Char('-')).toLower());
        const QRect pageArea = dialog.stackedWidget()->geometry();
        const QRect ink = KwTest::inkBox(shot, pageArea, 100);
        QVERIFY(!ink.isNull());
        // A generator page fills the area with its grid; a heading shows two lines.
        const bool heading = entry == QLatin1String("Discrete") || entry == QLatin1String("Continuous");
        // With a page area 400 pixels high, a heading needs more than 20 pixels of ink from top to
        // bottom and a generator page more than 80, so a blank or barely drawn page fails.
        QVERIFY(ink.height() > pageArea.height() / (heading ? 20 : 5));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Data Generators"));
        QVERIFY(dialog.width() >= 700 && dialog.height() >= 500);
    }
};

KW_TEST_MAIN(TestDataGenerator)
#include "tst_datagenerator.moc"
