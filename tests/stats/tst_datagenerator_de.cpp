// The data generator pages where the decimal point is ",": every argument is separated
// by ";", the defaults stored with "." stay as they are and still fill the column.
#include "tst_datagenerator_drive.h"

#include "stats/generate/kwpagerandbivariate.h"
#include "stats/generate/kwpagerandpages.h"

#include "kwtest.h"

#include <QtWidgets/QLineEdit>

#include <cmath>

using namespace DataGen;

// Each row opens its own dialog, so rows share nothing but the settings file and the installed
// dialog instance. Those two are reset around every row by init() and cleanup().
class TestDataGeneratorDe : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row as well as each test, since a value remembered from an earlier row
    // would replace the default that the expected formula contains.
    void init() { forgetStoredValues(); }
    void cleanup() { KwDialogs::setInstance(nullptr); }

    // The bounds are the limits of what a distribution can give: ten successes need at least 10
    // trials, and two six-sided dice total 2 to 12. The formulas mix both decimal signs on
    // purpose, as in 0.5 for bernoulli and 0,9 for bivariate.
    void defaultFormulasFillColumns_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // Infinity leaves a side open while the comparison still rejects NaN, which is neither
        // above nor below anything.
        const double inf = HUGE_VAL;
        QTest::newRow("equi-likely") << "     Equi-Likely Integers" << "randbetween(1;10;30)" << 1.0 << 10.0;
        QTest::newRow("bernoulli") << "     Bernoulli" << "randbernoulli(0.5;30)" << 0.0 << 1.0;
        QTest::newRow("binomial") << "     Binomial" << "randbinomial(10;0.5;30)" << 0.0 << 10.0;
        QTest::newRow("hypergeometric") << "     Hypergeometric" << "randhypergeometric(5;10;5;30)" << 0.0 << 5.0;
        QTest::newRow("geometric") << "     Geometric" << "randgeometric(0.5;30)" << 0.0 << inf;
        QTest::newRow("negative binomial") << "     Negative Binomial" << "randnegbinomial(10;0.5;30)" << 10.0 << inf;
        QTest::newRow("poisson") << "     Poisson" << "randpoisson(2;30)" << 0.0 << inf;
        QTest::newRow("normal") << "     Normal" << "round(randnormal(50;10;30);2)" << -inf << inf;
        QTest::newRow("uniform") << "     Uniform" << "round(rand(30);2)" << 0.0 << 1.0;
        QTest::newRow("exponential") << "     Exponential" << "round(randexponential(0.5;30);2)" << 0.0 << inf;
        QTest::newRow("log normal") << "     Log Normal" << "round(randlognormal(1;0.5;30);2)" << 0.0 << inf;
        QTest::newRow("chi squared") << "     Chi Squared" << "round(randchisquared(2;30);2)" << 0.0 << inf;
        QTest::newRow("bivariate") << "Bivariate Data" << "bidatagen(1;0;10;1;1;1;0;0,9;30)" << -inf << inf;
        QTest::newRow("time series")
            << "Time Series Data" << "tsdgen(4;1;1;1;0;0,5;0,5;00000000000000000000000000000000000000;30)" << -inf << inf;
        QTest::newRow("sinusoidal") << "Sinusoidal Data" << "singen(1;0;10;1;1;0;0;0,5;1;30)" << -inf << inf;
        QTest::newRow("dice") << "Dice" << "diceroll(6;6;0;0;0;0;30)" << 2.0 << 12.0;
    }
    void defaultFormulasFillColumns()
    {
        QFETCH(QString, entry);
        QFETCH(QString, formula);
        QFETCH(double, low);
        QFETCH(double, high);
        Editor editor;
        // When the list entry can't be clicked, generate() returns a fixed text instead of a
        // formula, so the row fails here and not on the values.
        QCOMPARE(editor.generate(entry), formula);
        const QVector<double> values = editor.values(0);
        // The last argument of each formula asks for 30 values. values() skips empty cells, so a
        // partly filled column gives a smaller count.
        QCOMPARE(values.size(), 30);
        for (double v : values)
            QVERIFY2(v >= low && v <= high, qPrintable(QString::number(v)));
        // A probability of 0.5 read as 0 or 5 would give only failures or nothing.
        if (entry.contains(QLatin1String("Bernoulli")))
            QVERIFY(std::count(values.begin(), values.end(), 1.0) > 0 && std::count(values.begin(), values.end(), 0.0) > 0);
    }

    // Here "0,5" is one number and "0.5" too; a list of numbers is not.
    void heldValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("formula");
        QTest::newRow("decimal comma") << "0,25" << "randbernoulli(0,25;30)";
        QTest::newRow("decimal point") << "0.25" << "randbernoulli(0.25;30)";
        QTest::newRow("two numbers") << "0,2;5" << "randbernoulli(0.5;30)";
        QTest::newRow("grouped") << "1.000,5" << "randbernoulli(0.5;30)";
    }
    // Types into the probability field key by key, so that the field's own input handling takes
    // part. An entry that is not one number, such as "0,2;5", leaves the default 0.5 in the
    // formula.
    void heldValues()
    {
        QFETCH(QString, typed);
        QFETCH(QString, formula);
        KwDataGeneratorDlg dialog(0, 0, 0, nullptr);
        dialog.show();
        auto *page = dialog.findChild<KwPageRandBernoulli *>();
        QLineEdit *edit = page->field(QStringLiteral("probability"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        // Return ends the entry, so the formula is read after the field has dealt with the typed
        // text.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(page->formulaText(), formula);
    }
};

KW_TEST_MAIN(TestDataGeneratorDe)
#include "tst_datagenerator_de.moc"
