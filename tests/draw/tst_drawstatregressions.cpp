// Two columns typed into the statistics window of a figure on the page, as a teacher types
// them, and each regression model chosen for them in turn: the numbers the results table
// beside the graph shows, against R.
#include "kwtest.h"
#include "kwteststattable.h"
#include "kwdrawteststat.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "graph/plane/kwaxis5.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwstatsgraphplane.h"
#include "stats/table/kwscolumntitledlg.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwsstattable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphdialogs.h"
#include "stats/window/kwsgraphpane.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtTest/QtTest>
#include <QtGui/QClipboard>
#include <QtWidgets/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <functional>
#include <memory>

using namespace KwDrawTest;

namespace {

constexpr int scatterType = 5;

// Silent, but a dialog run through the seam is handed to onExec when one is set.
class DrivingDialogs : public SilentDialogs
{
public:
    std::function<int(QDialog *)> onExec;
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : QDialog::Rejected; }
};

// The values shown beside the labels of the model's own rows: after its count and heading,
// up to the first summary block.
QStringList modelRows(KwSStatTable *results)
{
    QStringList shown;
    const QStringList &labels = results->labels();
    for (int r = 2; r < labels.size() && !labels.at(r).contains(QLatin1String("Summary Statistics")); ++r)
        shown << (results->item(r, 0) ? results->item(r, 0)->text() : QString());
    return shown;
}

// The values of the summary block that starts at the given heading (0 the x column's).
QStringList summaryRows(KwSStatTable *results, int block)
{
    const QStringList &labels = results->labels();
    int heading = -1;
    for (int r = 0, seen = 0; r < labels.size(); ++r) {
        if (labels.at(r).contains(QLatin1String("Summary Statistics")) && seen++ == block) {
            heading = r;
            break;
        }
    }
    QStringList shown;
    for (int r = heading + 1; heading >= 0 && r < labels.size() && !labels.at(r).contains(QLatin1String("Summary")); ++r)
        shown << (results->item(r, 0) ? results->item(r, 0)->text() : QString());
    return shown;
}

} // namespace

class TestDrawStatRegressions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup()
    {
        m_dialogs.onExec = {};
        KwKeyboard::clearOverride();
        KwSGraphDialogs::setTypeChooser({});
        KwSGraphDialogs::setOptionsDialog({});
        m_window.reset();
    }

    void everyModelAgainstR_data();
    void everyModelAgainstR();
    void sinusoid_data();
    void sinusoid();
    void medianLine();
    void fitsAsThePointsDetermine_data();
    void fitsAsThePointsDetermine();
    void noLineWithoutAFit_data();
    void noLineWithoutAFit();
    void fittedLineEndsAtTheGrid_data();
    void fittedLineEndsAtTheGrid();

private:
    // A scatter graph drawn with the statistics tool; its window shows the pairs typed
    // into columns A and B (titled when a title is given).
    // With paste the pairs go in as one clipboard text and Ctrl+V, as a teacher brings a
    // longer list in.
    KwSMainWidget *scatterOf(const QString &xTitle, const QString &yTitle, const QStringList &xs,
                             const QStringList &ys, bool paste = false);
    // Data set 1's options edited in its dialog, reached from the toolbar's button.
    void editDataSet(KwSMainWidget *editor, std::function<void(KwOptionDataSet &)> edit);
    // The model chosen for data set 1 in its options.
    void chooseModel(KwSMainWidget *editor, int model);

    DrivingDialogs m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    KwStatProperties *m_properties = nullptr;
    std::function<void(KwOptionDataSet &)> m_editSet;
};

KwSMainWidget *TestDrawStatRegressions::scatterOf(const QString &xTitle, const QString &yTitle,
                                                  const QStringList &xs, const QStringList &ys, bool paste)
{
    m_window = makeWindow();
    // The graph-type chooser answers "scatter"; data set 1's options take the edit asked.
    // (Set after the window starts, which installs the program's own dialogs.)
    KwSGraphDialogs::setTypeChooser([](QWidget *, KwStatData3 *, KwSGraphDialogs::TypeRequest &request) {
        request.setType(scatterType);
        return true;
    });
    KwSGraphDialogs::setOptionsDialog([this](QWidget *, KwStatData3 *data, KwUndoStack *,
                                             const KwSGraphDialogs::OptionsRequest &request) {
        if (request.dataSet() != 0)
            return false;
        m_editSet(data->options().dataSet(0));
        return true;
    });
    KwFigStat *figure = drawStatFigure(m_window.get());
    if (!figure)
        return nullptr;
    m_properties = figure->propertiesWindow();
    KwSMainWidget *editor = m_properties->mainWidget();
    KwSDataTable *table = editor->dataTable();
    const QString titles[2] = {xTitle, yTitle};
    for (int c = 0; c < 2; ++c) {
        // A column without a title shows its letter.
        if (titles[c] == QString(QChar('A' + c)))
            continue;
        m_dialogs.onExec = [&titles, c](QDialog *d) {
            auto *dialog = qobject_cast<KwSColumnTitleDlg *>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->lineEdit()->setText(titles[c]);
            return int(QDialog::Accepted);
        };
        table->setMenuCell(0, c);
        table->editTitle();
        m_dialogs.onExec = {};
    }
    if (paste) {
        QStringList rows;
        for (int r = 0; r < xs.size(); ++r)
            rows << xs.at(r) + QLatin1Char('\t') + ys.at(r);
        pasteRows(table, rows);
    } else {
        for (int r = 0; r < xs.size(); ++r) {
            KwTest::typeCell(table, r, 0, xs.at(r));
            KwTest::typeCell(table, r, 1, ys.at(r));
        }
    }
    QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
    // Data set 1 on A and B, as the table's quick graph of the two columns sets it.
    figure->statData().options().assignColumnToFreeSlot(0);
    figure->statData().options().assignColumnToFreeSlot(1);
    return editor;
}

void TestDrawStatRegressions::editDataSet(KwSMainWidget *editor, std::function<void(KwOptionDataSet &)> edit)
{
    m_editSet = std::move(edit);
    QTest::mouseClick(editor->toolbar()->dataSetButton(0), Qt::LeftButton);
}

void TestDrawStatRegressions::chooseModel(KwSMainWidget *editor, int model)
{
    editDataSet(editor, [model](KwOptionDataSet &set) { set.setRegressionModel(model); });
}

void TestDrawStatRegressions::everyModelAgainstR_data()
{
    QTest::addColumn<QString>("xTitle");
    QTest::addColumn<QString>("yTitle");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    // The rows of each model after its count and heading, in the results' 6 decimals.
    QTest::addColumn<QStringList>("linear");
    QTest::addColumn<QStringList>("quadratic");
    QTest::addColumn<QStringList>("power");
    QTest::addColumn<QStringList>("exponential");
    QTest::addColumn<QStringList>("logarithmic");
    QTest::addColumn<QStringList>("medianLine");
    QTest::addColumn<QStringList>("reciprocal");
    // The summary blocks of the x and y columns, in 8 decimals.
    QTest::addColumn<QStringList>("xSummary");
    QTest::addColumn<QStringList>("ySummary");

    // R's values: lm(y ~ x), lm(y ~ x + I(x^2)), lm(log(y) ~ log(x)), lm(log(y) ~ x),
    // lm(y ~ log(x)) and lm(y ~ I(1/x)) over the rows each transform takes (the factors
    // exp() of the intercept), cor() of the transformed pairs, the covariance and the
    // standard deviations with divisor n (and sd()), the sum of x y; the median-median
    // line of the textbooks (statsref.R's medmed: three groups of the pairs ordered by x,
    // equal x in row order, the slope through the outer groups' medians, the intercept the
    // mean of the three groups' intercepts). Where no pairs are left for a transform, or
    // an x is 0 for the reciprocal, there is no fit: "Not Available". A coefficient below
    // 0.001 shows 6 significant digits.
    QTest::newRow("heights and weights of eight pupils")
            << "Height" << "Weight"
            << QStringList{"142", "150", "138", "160", "155", "147", "165", "152"} << QStringList{"38", "45", "35", "55", "50", "42", "60", "47"}
            << QStringList{"0.998335", "-95.093381", "0.936929", "Weight = -95.093381 + 0.936929Height", "65.6875", "56744"}
            << QStringList{"38.425623", "-0.831985", "0.005841", "Weight = 38.425623 + -0.831985Height + 0.005841Height^2"}
            << QStringList{"0.999724", "1.00443e-05", "3.056598", "Weight = 1.00443e-05*Height^3.056598"}
            << QStringList{"0.999291", "2.156192", "0.020227", "Weight = 2.156192*e^(0.020227Height)"}
            << QStringList{"0.996422", "-662.099305", "141.251705", "Weight = -662.099305 + 141.251705 ln(Height)"}
            << QStringList{"-96.277778", "0.944444", "Weight = -96.277778 + 0.944444Height"}
            << QStringList{"-0.993706", "187.323373", "-21216.653205", "Weight = 187.323373 + -21216.653205/(Height)"}
            << QStringList{"Height", "151.125", "138", "165", "27", "8.37313412", "8.95125689"}
            << QStringList{"Weight", "46.5", "35", "60", "25", "7.85811682", "8.40068024"};
    QTest::newRow("y doubling over x 1 to 6")
            << "A" << "B"
            << QStringList{"1", "2", "3", "4", "5", "6"} << QStringList{"2", "4", "8", "16", "32", "64"}
            << QStringList{"0.905764", "-19.2", "11.485714", "B = -19.2 + 11.485714A", "33.5", "642"}
            << QStringList{"13.8", "-13.264286", "3.535714", "B = 13.8 + -13.264286A + 3.535714A^2"}
            << QStringList{"0.967607", "1.418571", "1.893558", "B = 1.418571*A^1.893558"}
            << QStringList{"1", "1", "0.693147", "B = 1*e^(0.693147A)"}
            << QStringList{"0.785648", "-9.842542", "28.127099", "B = -9.842542 + 28.127099 ln(A)"}
            << QStringList{"-18.375", "11.25", "B = -18.375 + 11.25A"}
            << QStringList{"-0.638062", "40.724752", "-48.305516", "B = 40.724752 + -48.305516/(A)"}
            << QStringList{"A", "3.5", "1", "6", "5", "1.70782513", "1.87082869"}
            << QStringList{"B", "21", "2", "64", "62", "21.65640783", "23.72340616"};
    QTest::newRow("negative x")
            << "A" << "B"
            << QStringList{"-3", "-2", "-1", "1", "2", "4"} << QStringList{"9.5", "4.2", "1.1", "0.9", "4.1", "15.8"}
            << QStringList{"0.374019", "5.797608", "0.814354", "B = 5.797608 + 0.814354A", "4.727778", "34.3"}
            << QStringList{"0.051818", "-0.090076", "1.010833", "B = 0.051818 + -0.090076A + 1.010833A^2"}
            << QStringList{"0.999432", "0.925452", "2.066928", "B = 0.925452*A^2.066928"}
            << QStringList{"0.181487", "3.650367", "0.078356", "B = 3.650367*e^(0.078356A)"}
            << QStringList{"0.949809", "-0.516667", "10.748078", "B = -0.516667 + 10.748078 ln(A)"}
            << QStringList{"5.839394", "0.563636", "B = 5.839394 + 0.563636A"}
            << QStringList{"0.048925", "5.938675", "0.384582", "B = 5.938675 + 0.384582/(A)"}
            << QStringList{"A", "0.16666667", "-3", "4", "7", "2.40947205", "2.63944439"}
            << QStringList{"B", "5.93333333", "0.9", "15.8", "14.9", "5.24616262", "5.74688321"};
    QTest::newRow("repeated x")
            << "A" << "B"
            << QStringList{"1", "2", "2", "3", "3", "3", "4", "5"} << QStringList{"3", "5", "6", "7", "8", "6", "10", "11"}
            << QStringList{"0.962914", "1.183908", "2.022989", "B = 1.183908 + 2.022989A", "2.75", "183"}
            << QStringList{"0.888889", "2.253472", "-0.038194", "B = 0.888889 + 2.253472A + -0.038194A^2"}
            << QStringList{"0.967888", "3.02108", "0.803933", "B = 3.02108*A^0.803933"}
            << QStringList{"0.938694", "2.676128", "0.310541", "B = 2.676128*e^(0.310541A)"}
            << QStringList{"0.935969", "2.261746", "4.937054", "B = 2.261746 + 4.937054 ln(A)"}
            << QStringList{"0", "2.5", "B = 0 + 2.5A"}
            << QStringList{"-0.85178", "10.802139", "-8.816554", "B = 10.802139 + -8.816554/(A)"}
            << QStringList{"A", "2.875", "1", "5", "4", "1.16592238", "1.24642345"}
            << QStringList{"B", "7", "3", "11", "8", "2.44948974", "2.61861468"};
    QTest::newRow("no positive x")
            << "A" << "B"
            << QStringList{"-4", "-3", "-2", "-1"} << QStringList{"2", "3", "5", "6"}
            << QStringList{"0.989949", "7.5", "1.4", "B = 7.5 + 1.4A", "1.75", "-33"}
            << QStringList{"7.5", "1.4", "0", "B = 7.5 + 1.4A + 0A^2"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"0.985247", "9.486833", "0.380666", "B = 9.486833*e^(0.380666A)"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"7.333333", "1.333333", "B = 7.333333 + 1.333333A"}
            << QStringList{"-0.905822", "1.435897", "-4.923077", "B = 1.435897 + -4.923077/(A)"}
            << QStringList{"A", "-2.5", "-4", "-1", "3", "1.11803399", "1.29099445"}
            << QStringList{"B", "4", "2", "6", "4", "1.58113883", "1.82574186"};
    QTest::newRow("a zero x")
            << "A" << "B"
            << QStringList{"0", "1", "2", "3"} << QStringList{"5", "3", "2", "1.5"}
            << QStringList{"-0.959166", "4.6", "-1.15", "B = 4.6 + -1.15A", "-1.4375", "11.5"}
            << QStringList{"4.975", "-2.275", "0.375", "B = 4.975 + -2.275A + 0.375A^2"}
            << QStringList{"-0.998635", "3.023081", "-0.62598", "B = 3.023081*A^-0.62598"}
            << QStringList{"-0.99237", "4.731646", "-0.401738", "B = 4.731646*e^(-0.401738A)"}
            << QStringList{"-0.999197", "2.987105", "-1.373687", "B = 2.987105 + -1.373687 ln(A)"}
            << QStringList{"4.75", "-1.166667", "B = 4.75 + -1.166667A"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"A", "1.5", "0", "3", "3", "1.11803399", "1.29099445"}
            << QStringList{"B", "2.875", "1.5", "5", "3.5", "1.34047566", "1.54784797"};
    QTest::newRow("no positive y")
            << "A" << "B"
            << QStringList{"1", "2", "3", "4"} << QStringList{"-3", "-2", "-1", "0"}
            << QStringList{"1", "-4", "1", "B = -4 + 1A", "1.25", "-10"}
            << QStringList{"-4", "1", "0", "B = -4 + 1A + 0A^2"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"0.980184", "-3.17239", "2.104924", "B = -3.17239 + 2.104924 ln(A)"}
            << QStringList{"-4", "1", "B = -4 + 1A"}
            << QStringList{"-0.928743", "0.358974", "-3.569231", "B = 0.358974 + -3.569231/(A)"}
            << QStringList{"A", "2.5", "1", "4", "3", "1.11803399", "1.29099445"}
            << QStringList{"B", "-1.5", "-3", "0", "3", "1.11803399", "1.29099445"};
    // With every x the same no model is determined (R's lm gives the slope NA): its rows
    // read "Not Available"; the covariance and the sum of products stand.
    QTest::newRow("every x the same")
            << "A" << "B"
            << QStringList{"4", "4", "4", "4"} << QStringList{"1", "2", "3", "5"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available", "0", "44"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"Not Available", "Not Available", "Not Available"}
            << QStringList{"Not Available", "Not Available", "Not Available", "Not Available"}
            << QStringList{"A", "4", "4", "4", "0", "0", "0"}
            << QStringList{"B", "2.75", "1", "5", "4", "1.47901995", "1.70782513"};
}

void TestDrawStatRegressions::everyModelAgainstR()
{
    QFETCH(QString, xTitle);
    QFETCH(QString, yTitle);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(QStringList, linear);
    QFETCH(QStringList, quadratic);
    QFETCH(QStringList, power);
    QFETCH(QStringList, exponential);
    QFETCH(QStringList, logarithmic);
    QFETCH(QStringList, medianLine);
    QFETCH(QStringList, reciprocal);
    QFETCH(QStringList, xSummary);
    QFETCH(QStringList, ySummary);
    KwSMainWidget *editor = scatterOf(xTitle, yTitle, xs, ys);
    QVERIFY(editor);
    KwSStatTable *results = editor->rightHandPane()->statTable();
    const struct
    {
        const char *heading;
        QStringList expected;
    } models[] = {{"\"- Linear Regression\"", linear},        {"\"- Quadratic Regression\"", quadratic},
                  {"\"- Power Regression\"", power},           {"\"- Exponential Regression\"", exponential},
                  {"\"- Logarithmic Regression\"", logarithmic}, {"\"- Median Line\"", medianLine},
                  {"\"- Reciprocal Regression\"", reciprocal}};
    for (int model = 0; model < 7; ++model) {
        chooseModel(editor, model);
        // The choice alone, with no cell typed since, shows the model's rows.
        QCOMPARE(results->columnCount(), 1);
        QCOMPARE(results->horizontalHeaderItem(0)->text(), xTitle + QStringLiteral(" & ") + yTitle);
        QCOMPARE(results->labels().value(1), QString::fromLatin1(models[model].heading));
        QCOMPARE(results->item(0, 0)->text(), QString::number(xs.size()));
        QCOMPARE(modelRows(results), models[model].expected);
        // Every text shows whole, the equation on one line, and the header's names, once
        // the rows are laid out for the table's next paint.
        QCoreApplication::processEvents();
        const QAbstractItemView *view = results;
        QVERIFY(results->columnWidth(0) >= view->sizeHintForColumn(0));
        QVERIFY(results->columnWidth(0) >= results->horizontalHeader()->sectionSizeHint(0));
        for (int r = 0; r < results->labels().size(); ++r)
            QVERIFY2(results->rowHeight(r) >= view->sizeHintForRow(r), qPrintable(results->labels().at(r)));
        // The median line's summaries show the median and quartiles in place of the mean.
        if (model != 5) {
            QCOMPARE(summaryRows(results, 0), xSummary);
            QCOMPARE(summaryRows(results, 1), ySummary);
        }
    }
    if (QByteArray(QTest::currentDataTag()).startsWith("heights")) {
        chooseModel(editor, 0);
        m_properties->resize(1280, 800);
        QCoreApplication::processEvents();
        KwTest::saveImage(m_properties->grab().toImage(), QStringLiteral("draw_stat_regression_results"));
        // A typed value that lengthens the shown texts widens the column with them.
        KwTest::typeCell(editor->dataTable(), 0, 1, QStringLiteral("13800"));
        QCOMPARE(results->item(5, 0)->text(), QStringLiteral("Weight = 35461.596167 + -222.960107Height") /* R */);
        const QAbstractItemView *view = results;
        QVERIFY(results->columnWidth(0) >= view->sizeHintForColumn(0));
    }
    m_properties->accept();
}

namespace {

// x and y of a sinusoid at equal steps, as cell texts of 12 significant digits.
void sampledWave(double from, double step, int count, QStringList &xs, QStringList &ys)
{
    for (int i = 0; i < count; ++i) {
        const double x = from + i * step;
        xs << QString::number(x, 'g', 12);
        ys << QString::number(2 * std::sin(1.5 * x + 0.3) + 1, 'g', 12);
    }
}

} // namespace

void TestDrawStatRegressions::sinusoid_data()
{
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<bool>("paste");
    // a, b, c and d as shown, the phase in (-pi, pi]; empty where there is no fit.
    QTest::addColumn<QStringList>("wave");
    // R's nls(y ~ a * sin(b * x + c) + d) through four points of 2 sin(pi x / 3 - 7 pi / 6) + 4
    // gives 2, 1.047198, -3.665191, 4: the phase shown is the same one plus 2 pi.
    QTest::newRow("a wave through four points") << QStringList{"-4", "-3", "-2", "-1"} << QStringList{"2", "3", "5", "6"}
                                                << false << QStringList{"2", "1.047198", "2.617994", "4"};
    QTest::newRow("two points") << QStringList{"1", "2"} << QStringList{"3", "5"} << false << QStringList();
    QTest::newRow("points on a line") << QStringList{"0", "1", "2", "3", "4", "5"} << QStringList{"1", "3", "5", "7", "9", "11"}
                                      << false << QStringList();
    // 2 sin(1.5x + 0.3) + 1, pasted: R's nls finds 2, 1.5, 0.3, 1 (a residual sum of 7e-12
    // from the 12 digits of the cells).
    QStringList xs, ys;
    sampledWave(0, 0.5, 24, xs, ys);
    QTest::newRow("2 sin(1.5x + 0.3) + 1 at 0 to 11.5") << xs << ys << true << QStringList{"2", "1.5", "0.3", "1"};
    xs.clear();
    ys.clear();
    sampledWave(500, 0.25, 48, xs, ys);
    QTest::newRow("the same at 500 to 511.75") << xs << ys << true << QStringList{"2", "1.5", "0.3", "1"};
}

// The results show the fit, and the graph beside them draws its curve through every point.
void TestDrawStatRegressions::sinusoid()
{
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(bool, paste);
    QFETCH(QStringList, wave);
    KwSMainWidget *editor = scatterOf(QStringLiteral("A"), QStringLiteral("B"), xs, ys, paste);
    QVERIFY(editor);
    QCOMPARE(editor->dataTable()->model()->index(xs.size() - 1, 1).data().toString(), ys.last());
    KwSStatTable *results = editor->rightHandPane()->statTable();
    // The linear fit first, whose coefficients a fit that is not made must not show.
    chooseModel(editor, 0);
    chooseModel(editor, 7);
    QCOMPARE(results->labels().value(1), QStringLiteral("\"- Sinusoidal Regression\""));
    const QStringList shown = modelRows(results);
    QCOMPARE(shown.size(), 8);
    if (wave.isEmpty()) {
        QCOMPARE(shown, QVector<QString>(8, QStringLiteral("Not Available")).toList());
        m_properties->accept();
        return;
    }
    QCOMPARE(shown.mid(0, 4), wave);
    QCOMPARE(shown.at(4), QStringLiteral("B = %1sin(%2(A)+%3)+%4").arg(shown.at(0), shown.at(1), shown.at(2), shown.at(3)));

    // The curve alone: the graph with the fitted line less the graph without it.
    editDataSet(editor, [](KwOptionDataSet &set) { set.setShowResiduals(false); });
    KwStatWidget *graph = editor->rightHandPane()->graphPane()->graph();
    graph->repaint();
    const QImage withCurve = graph->grab().toImage();
    editDataSet(editor, [](KwOptionDataSet &set) { set.setShowLine(false); });
    graph->repaint();
    const QImage bare = graph->grab().toImage();
    QCOMPARE(withCurve.size(), bare.size());
    QImage curve(bare.size(), QImage::Format_ARGB32);
    curve.fill(Qt::white);
    int inked = 0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            if (withCurve.pixel(x, y) != bare.pixel(x, y)) {
                curve.setPixel(x, y, qRgb(0, 0, 0));
                ++inked;
            }
        }
    }
    KwTest::saveImage(withCurve, QStringLiteral("draw_stat_sinusoid_%1").arg(KwTest::rowTag()));
    QVERIFY(inked > 100);
    // Each point's mark covers the curve where it passes; the curve comes out of it
    // within 3 pixels of its edge.
    int marks = 0;
    for (const KwSRegionRec &mark : graph->hitRegions().regionRecs()) {
        if (mark.group != 0)
            continue;
        ++marks;
        const double scale = graph->viewScale();
        const QRect around = QRectF(mark.rect.topLeft() * scale, mark.rect.bottomRight() * scale)
                                     .toAlignedRect().adjusted(-3, -3, 3, 3);
        QVERIFY2(!KwTest::inkBox(curve, around).isNull(),
                 qPrintable(QStringLiteral("point %1 off the curve").arg(mark.item)));
    }
    QCOMPARE(marks, xs.size());
    m_properties->accept();
}

// The median-median line of the textbooks: heights (cm) by shoe size give
// y = 47.905 + 3.0714x (statsref.R's medmed: 47.904762, 3.071429).
void TestDrawStatRegressions::medianLine()
{
    const QStringList sizes{"36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46"};
    const QStringList heights{"160", "166", "164", "170", "168", "174", "170", "180", "186", "187", "192"};
    KwSMainWidget *editor = scatterOf(QStringLiteral("Shoe"), QStringLiteral("Height"), sizes, heights);
    QVERIFY(editor);
    chooseModel(editor, 5);
    KwSStatTable *results = editor->rightHandPane()->statTable();
    QCOMPARE(results->labels().value(1), QStringLiteral("\"- Median Line\""));
    QCOMPARE(modelRows(results), (QStringList{"47.904762", "3.071429", "Height = 47.904762 + 3.071429Shoe"}));
    m_properties->accept();
}

void TestDrawStatRegressions::fitsAsThePointsDetermine_data()
{
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("shown");
    // A parabola through two distinct x is not determined.
    QTest::newRow("quadratic through two distinct x") << QStringList{"4", "4", "2.9"} << QStringList{"3", "5", "1"} << 1
                                                      << QStringList{"Not Available", "Not Available", "Not Available",
                                                                     "Not Available"};
    // One y throughout: the level line, its slope and covariance 0, r with no number;
    // the sum of products is 40123362.4168 x 105.
    QStringList rows, level;
    for (int i = 1; i <= 14; ++i) {
        rows << QString::number(i);
        level << QStringLiteral("40123362.4168");
    }
    QTest::newRow("14 equal y") << rows << level << 0
                                << QStringList{"Undefined", "40123362.4168", "0", "B = 40123362.4168 + 0A", "0",
                                               "4212953053.764"};
    // The exact least squares of the points (statdigits_quadratic.txt, rows q1 and q2 of
    // exact rational arithmetic): x at quarter years and y near 4e7, x at 1e-7 to 1e-5.
    const QList<QStringList> table = [] {
        QList<QStringList> found;
        QFile file(QFINDTESTDATA("../stats/statdigits_quadratic.txt"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                found << line.split(QStringLiteral(" | "));
        }
        return found;
    }();
    for (const QStringList &row : table) {
        if (row.at(0) != QLatin1String("q1") && row.at(0) != QLatin1String("q2"))
            continue;
        const QStringList shown = row.at(4).split(QLatin1Char(' '));
        QTest::newRow(qPrintable(QStringLiteral("quadratic of %1").arg(row.at(0) == QLatin1String("q1") ? "quarter years" : "x at 1e-7 to 1e-5")))
                << row.at(1).split(QLatin1Char(' ')) << row.at(2).split(QLatin1Char(' ')) << 1
                << (shown + QStringList{QStringLiteral("B = %1 + %2A + %3A^2").arg(shown.at(0), shown.at(1), shown.at(2))});
    }
    // Five uneven points whose two least minima in b lie 0.18 apart: R's best
    // (statsref.R sinebest, 400 grid steps), b 1.35797.
    QTest::newRow("sinusoid through five uneven points")
            << QStringList{"1.10535064977", "5.27580864333", "5.52536687052", "5.62556603389", "6.81271904302"}
            << QStringList{"-17.490891734", "-17.4905647796", "-17.4905666601", "-17.4904811208", "-17.499360033"} << 7
            << QStringList{"0.007052", "1.35797", "0.447632", "-17.497447"};
}

// Typed points whose fits are degenerate or ill-conditioned: the results beside the graph
// show what the points determine, every shown digit that of the exact fit.
void TestDrawStatRegressions::fitsAsThePointsDetermine()
{
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(int, model);
    QFETCH(QStringList, shown);
    KwSMainWidget *editor = scatterOf(QStringLiteral("A"), QStringLiteral("B"), xs, ys, true);
    QVERIFY(editor);
    chooseModel(editor, model);
    KwSStatTable *results = editor->rightHandPane()->statTable();
    QCOMPARE(modelRows(results).mid(0, shown.size()), shown);
    m_properties->resize(1280, 800);
    QCoreApplication::processEvents();
    KwTest::saveImage(m_properties->grab().toImage(), QStringLiteral("draw_stat_fit_%1").arg(KwTest::rowTag()));
    m_properties->accept();
}

void TestDrawStatRegressions::noLineWithoutAFit_data()
{
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("fitted");
    QTest::newRow("reciprocal with a zero x") << QStringList{"0", "1", "2", "3"} << QStringList{"5", "3", "2", "1.5"} << 6 << false;
    QTest::newRow("power without a positive y") << QStringList{"1", "2", "3", "4"} << QStringList{"-3", "-2", "-1", "0"} << 2 << false;
    QTest::newRow("logarithmic without a positive x") << QStringList{"-4", "-3", "-2", "-1"} << QStringList{"2", "3", "5", "6"} << 4 << false;
    QTest::newRow("power without a positive y, linear") << QStringList{"1", "2", "3", "4"} << QStringList{"-3", "-2", "-1", "0"} << 0 << true;
    QTest::newRow("sinusoid through points on a line") << QStringList{"0", "1", "2", "3", "4", "5"}
                                                       << QStringList{"1", "3", "5", "7", "9", "11"} << 7 << false;
}

// The graph beside the results draws a fitted line and residuals only for a fit that was
// made: without one it shows what it shows with both switched off.
void TestDrawStatRegressions::noLineWithoutAFit()
{
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(int, model);
    QFETCH(bool, fitted);
    KwSMainWidget *editor = scatterOf(QStringLiteral("A"), QStringLiteral("B"), xs, ys);
    QVERIFY(editor);
    // A fit of another model first, so that one left behind would show.
    chooseModel(editor, 1);
    chooseModel(editor, model);
    QWidget *graph = editor->rightHandPane()->graphPane();
    const QImage shown = graph->grab().toImage();
    editDataSet(editor, [](KwOptionDataSet &set) {
        set.setShowLine(false);
        set.setShowResiduals(false);
    });
    const QImage bare = graph->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("draw_stat_regression_graph_%1").arg(KwTest::rowTag().remove(QLatin1Char(','))));
    QCOMPARE(shown != bare, fitted);
    m_properties->accept();
}

void TestDrawStatRegressions::fittedLineEndsAtTheGrid_data()
{
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<int>("model");
    const QStringList xs{"1", "2", "3", "4", "5", "6", "7", "8"};
    const QStringList ys{"2.1", "2.9", "4.2", "4.8", "6.1", "7.2", "7.9", "9.1"};
    const char *models[] = {"linear", "quadratic", "power", "exponential", "logarithmic", "median line", "reciprocal"};
    for (int m = 0; m < 7; ++m)
        QTest::newRow(models[m]) << xs << ys << m;
    QTest::newRow("linear, falling through negative x") << QStringList{"-9", "-6", "-2", "0", "3", "5"}
                                                        << QStringList{"14", "11", "6", "5", "1", "-1"} << 0;
}

// A scatter graph with its fitted line, on the page: the line runs across the grid and
// stops at the grid's edges, not on into the room kept for the axes' arrows.
void TestDrawStatRegressions::fittedLineEndsAtTheGrid()
{
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(int, model);
    KwSMainWidget *editor = scatterOf(QStringLiteral("A"), QStringLiteral("B"), xs, ys);
    QVERIFY(editor);
    chooseModel(editor, model);
    m_properties->accept();
    KwDrawWidget *page = pageOf(m_window.get());
    auto *figure = qobject_cast<KwFigStat *>(page->figures().at(0));
    QVERIFY(figure);
    page->clearSelection();
    QWidget *widget = m_window->drawCollection();
    const QImage shot = widget->grab().toImage();
    auto *kind = dynamic_cast<KwStatsGraphPlane *>(figure->view().kind());
    QVERIFY(kind && kind->plane().xAxis() && kind->plane().yAxis());
    const KwPlane5 &plane = kind->plane();
    const double scale = figure->controlPoints().usableScale();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    auto onWidget = [&](double x, double y) {
        const KwVector s = plane.toScreen(x, y);
        return page->toWidget(KwVector(s.x * scale, s.y * scale)) + offset;
    };
    const KwAxis5 &xAxis = *plane.xAxis(), &yAxis = *plane.yAxis();
    const QRect grid = QRect(onWidget(xAxis.alignedMinimum(), yAxis.alignedMaximum()),
                             onWidget(xAxis.alignedMaximum(), yAxis.alignedMinimum())).normalized();
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset).normalized();
    KwTest::saveImage(shot.copy(frame), QStringLiteral("draw_stat_regression_line_%1").arg(KwTest::rowTag().remove(QLatin1Char(','))));
    // The line's ink (a colour, where the grid, axes and texts are grey and black) outside
    // the grid, in the frame; the points' marks, which may stand on the grid's edge, apart.
    const int mark = figure->statData().options().dataSet(0).pointSize() * scale / page->resolution() + 4;
    QVector<QPoint> points;
    for (int i = 0; i < xs.size(); ++i)
        points << onWidget(xs.at(i).toDouble(), ys.at(i).toDouble());
    auto onMark = [&](int x, int y) {
        for (const QPoint &p : points)
            if (std::abs(p.x() - x) <= mark && std::abs(p.y() - y) <= mark)
                return true;
        return false;
    };
    int outside = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            if (!grid.adjusted(-2, -2, 2, 2).contains(x, y) && shot.pixelColor(x, y).saturation() > 40
                && !onMark(x, y))
                ++outside;
        }
    }
    QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 pixels of the line outside the grid %2,%3 .. %4,%5")
                                          .arg(outside).arg(grid.left()).arg(grid.top()).arg(grid.right()).arg(grid.bottom())));
    // Inside, it runs on to within a few pixels of the grid's edge it leaves by.
    QRect ink;
    for (int y = grid.top(); y <= grid.bottom(); ++y)
        for (int x = grid.left(); x <= grid.right(); ++x)
            if (shot.pixelColor(x, y).saturation() > 40)
                ink |= QRect(x, y, 1, 1);
    QVERIFY2(ink.right() >= grid.right() - 4 || ink.top() <= grid.top() + 4 || ink.bottom() >= grid.bottom() - 4,
             qPrintable(QStringLiteral("line ends at %1,%2 .. %3,%4").arg(ink.left()).arg(ink.top()).arg(ink.right()).arg(ink.bottom())));
}

KW_TEST_MAIN(TestDrawStatRegressions)
#include "tst_drawstatregressions.moc"
