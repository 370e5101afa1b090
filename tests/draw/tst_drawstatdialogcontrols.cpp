// The statistics data dialogs as a teacher reaches them from a statistics graph on the
// drawing's page: its window's generation toolbar opens the data generator on the page
// the button names, the table's "=" key the column formula dialog and its Title command
// the column title dialog. Every control of the page is set, OK pressed, and the columns
// hold what the page asked for.
#include "kwdrawtestcontrols.h"
#include "kwtestfigurepoints.h"
#include "kwtestglobals.h"
#include "kwteststattable.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/statgraph/kwfigstat.h"
#include "stats/data/kwstatdata3.h"
#include "stats/generate/kwdatageneratordlg.h"
#include "stats/table/kwsdatagentoolbar.h"
#include "stats/table/kwsdatapane.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsmainwidget.h"
#include "foundation/util/kwfolders.h"

#include <QtCore/QFile>
#include <QtWidgets/QLabel>
#include <QtCore/QTimer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>

#include <cmath>

namespace {

using namespace KwDrawTest;

// The data generator's page list entry clicked as a user does.
void choosePage(QDialog *dialog, const QString &entry)
{
    auto *list = named<QListWidget>(dialog, "tree");
    const QList<QListWidgetItem *> items = list->findItems(entry, Qt::MatchExactly);
    // The match is exact, so an indented entry needs its leading spaces, as in "     Normal". A
    // missing or doubled entry aborts the run here, because a QVERIFY in a helper would return
    // from the helper alone and let the test go on.
    QTEST_ASSERT(items.size() == 1);
    // Scrolled into view first: the click goes to viewport coordinates, and the rectangle of an
    // entry scrolled out of sight lies outside the viewport.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(items.first()).center());
}

// The values of the column's cells that hold a number, in row order.
QVector<double> values(const KwStatData3 &data, int column)
{
    QVector<double> v;
    const KwStatColumn3 &c = data.column(column);
    // Reads the first 10000 rows. Missing cells and cells with no text are skipped, so gaps close
    // up and an index in the result need not be the cell's row.
    for (int r = 0; r < 10000; ++r) {
        const KwCellDataMem *cell = c.cellPointer(r);
        if (cell && !cell->m_raw.isEmpty())
            v << cell->m_value;
    }
    return v;
}

// Count, least, greatest and the most decimals of the values, as text.
QString summary(const QVector<double> &v)
{
    // Returns early because first() must not be called on an empty vector.
    if (v.isEmpty())
        return QStringLiteral("none");
    double low = v.first(), high = v.first();
    int decimals = 0;
    for (double x : v) {
        low = std::min(low, x);
        high = std::max(high, x);
        // Finds the fewest decimals that write x exactly, within 1e-6. For 2.5, d = 0 leaves a
        // difference of 0.5 and d = 1 gives 25, a whole number, so x counts as one decimal.
        for (int d = 0; d <= 8; ++d) {
            if (std::fabs(x * std::pow(10.0, d) - std::round(x * std::pow(10.0, d))) < 1e-6) {
                decimals = std::max(decimals, d);
                break;
            }
        }
    }
    // The bounds are given by sign alone, zero counting as "+", since random values have no fixed
    // limits to compare. Twenty-five positive values with one decimal read "25 in [+,+] dp<=1".
    return QStringLiteral("%1 in [%2,%3] dp<=%4").arg(v.size()).arg(low >= 0 ? QStringLiteral("+") : QStringLiteral("-"))
        .arg(high >= 0 ? QStringLiteral("+") : QStringLiteral("-")).arg(decimals);
}

// One row of the test: drive fills in the dialog's page while the dialog is open, and written
// turns the resulting columns into text once it has closed. The column letters picked in drive
// must agree with the zero-based indexes read in written, so "C" is read as column 2.
struct GeneratorCase
{
    // Serves as the data row's tag and, with spaces turned to dashes, as part of the saved
    // picture's name.
    const char *name;
    const char *button;   // of the generation toolbar
    const char *startPage; // the entry the dialog opens on
    // Works the controls of the page shown.
    std::function<void(QWidget *)> drive;
    // What the columns hold afterwards.
    std::function<QString(const KwStatData3 &, const QString &formula)> written;
    // The exact text written must return; in these cases it begins with the table's last formula.
    const char *expected;
};

const GeneratorCase generatorCases[] = {
    {"dice", "generateDiceRolls", "Dice",
     [](QWidget *d) {
         pickText(d, "die_1", QStringLiteral("12"));
         // "None" puts 0 in the formula, as do dice 3 to 5, which are left untouched:
         // diceroll(12,0,0,0,0,4,40).
         pickText(d, "die_2", QStringLiteral("None"));
         pickText(d, "die_6", QStringLiteral("4"));
         type(d, "numberTrials", QStringLiteral("40"));
         pickText(d, "columnReference", QStringLiteral("C"));
     },
     [](const KwStatData3 &data, const QString &formula) {
         const QVector<double> v = values(data, 2);
         bool inRange = !v.isEmpty();
         // Two dice are thrown, of 12 and 4 sides, so a total runs from 1 + 1 = 2 to 12 + 4 = 16.
         for (double x : v)
             inRange = inRange && x >= 2 && x <= 16;
         return QStringLiteral("%1 %2 %3").arg(formula).arg(v.size()).arg(inRange);
     },
     "diceroll(12,0,0,0,0,4,40) 40 1"},
    {"exponential", "generatePDF", "     Normal",
     [](QWidget *shown) {
         // The button opens the dialog on the Normal page, which is what shown points to. The page
         // is changed through the whole dialog, and the new current page is fetched again before
         // its controls are worked.
         QWidget *dialog = shown->window();
         choosePage(qobject_cast<QDialog *>(dialog), QStringLiteral("     Exponential"));
         QWidget *d = named<QStackedWidget>(dialog, "stackedWidget")->currentWidget();
         type(d, "rate", QStringLiteral("3"));
         type(d, "numberTrials", QStringLiteral("25"));
         pickText(d, "columnReference", QStringLiteral("D"));
         // One decimal place wraps the generator in round(...,1), which the summary confirms with
         // dp<=1.
         typeNumber(d, "dp", QStringLiteral("1"));
     },
     [](const KwStatData3 &data, const QString &formula) {
         return formula + QLatin1Char(' ') + summary(values(data, 3));
     },
     "round(randexponential(3,25),1) 25 in [+,+] dp<=1"},
    {"bivariate", "generateBivariate", "Bivariate Data",
     [](QWidget *d) {
         // The field c is disabled until the quadratic is picked, so the pick must come before the
         // typing. A QVERIFY that fails here leaves this lambda and marks the test failed, but the
         // calling test function runs on to its own checks.
         QVERIFY(!named<QLineEdit>(d, "c")->isEnabled());
         pick(d, "regression", 1);
         QVERIFY2(named<QLineEdit>(d, "c")->isEnabled(), "a quadratic takes c");
         type(d, "low", QStringLiteral("1"));
         type(d, "high", QStringLiteral("5"));
         type(d, "a", QStringLiteral("2"));
         type(d, "b", QStringLiteral("3"));
         type(d, "c", QStringLiteral("0.5"));
         type(d, "r", QStringLiteral("0.8"));
         type(d, "numTrials", QStringLiteral("12"));
         pickText(d, "columnReferencex", QStringLiteral("E"));
         pickText(d, "columnReferencey", QStringLiteral("G"));
     },
     [](const KwStatData3 &data, const QString &formula) {
         return QStringLiteral("%1 x%2 y%3").arg(formula).arg(values(data, 4).size()).arg(values(data, 6).size());
     },
     "bidatagen(6,1,5,2,3,0.5,1,0.8,12) x12 y12"},
    {"time series", "generateTimeSeries", "Time Series Data",
     [](QWidget *d) {
         pick(d, "regression", 3);
         type(d, "a", QStringLiteral("5"));
         type(d, "b", QStringLiteral("2"));
         type(d, "cycleLength", QStringLiteral("6"));
         // The sliders work in hundredths: 20 and 75 reach the formula as 0.2 and 0.75.
         slide(d, "noise", 20);
         slide(d, "volatility", 75);
         type(d, "numTrials", QStringLiteral("24"));
         pickText(d, "columnReference", QStringLiteral("H"));
     },
     [](const KwStatData3 &data, const QString &formula) {
         return QStringLiteral("%1 %2").arg(formula).arg(values(data, 7).size());
     },
     "tsdgen(6,5,2,1,3,0.2,0.75,00000000000000000000000000000000000000,24) 24"},
    {"sinusoidal", "generateSinusoidal", "Sinusoidal Data",
     [](QWidget *d) {
         type(d, "lowX", QStringLiteral("0"));
         type(d, "highX", QStringLiteral("360"));
         type(d, "a", QStringLiteral("3"));
         type(d, "b", QStringLiteral("1"));
         type(d, "c", QStringLiteral("30"));
         type(d, "d", QStringLiteral("1"));
         // Degrees is clicked last and stays in force, which is why written divides x by
         // 57.29577951 before taking the sine.
         click(d, "radians");
         click(d, "degrees");
         slide(d, "noise", 0);
         type(d, "numTrials", QStringLiteral("18"));
         pickText(d, "columnReferencex", QStringLiteral("J"));
         pickText(d, "columnReferencey", QStringLiteral("K"));
     },
     [](const KwStatData3 &data, const QString &formula) {
         // Without noise every y lies on the curve; the phase is in radians.
         const QVector<double> x = values(data, 9);
         const QVector<double> y = values(data, 10);
         bool onCurve = x.size() == y.size() && !x.isEmpty();
         // Checks y = 3 sin(x + 30) + 1 with x turned into radians: at x = 0, y is about -1.964.
         // The loop stops at the first point off the curve, and columns of unequal length or
         // without values have already failed.
         for (int i = 0; onCurve && i < x.size(); ++i)
             onCurve = std::fabs(y.at(i) - (3 * std::sin(x.at(i) / 57.29577951 + 30) + 1)) < 1e-6;
         return QStringLiteral("%1 %2 %3").arg(formula).arg(x.size()).arg(onCurve);
     },
     "singen(10,0,360,3,1,30,1,0,1,18) 18 1"},
};

} // namespace

// Both tests open a statistics window through openStatWindow and set m_dialogs.drive before the
// action that brings up a dialog. The drive works the dialog's controls; afterwards
// m_dialogs.shown tells which dialogs ran, and the data is read through m_figure.
class TestDrawStatDialogControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_dialogs.shotPrefix = QStringLiteral("drawstatdialogcontrols-");
        KwDialogs::setInstance(&m_dialogs);
    }
    // Takes the pointer to m_dialogs back before this object, which holds it, is destroyed.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        KwTest::resetGlobals();
        // Removes the settings file so that choices stored by an earlier row cannot change what a
        // dialog starts with.
        QFile::remove(transientSettingsPath());
        // The tests compare this list whole, so a name left from an earlier row would fail them.
        m_dialogs.shown.clear();
        m_dialogs.drive = nullptr;
    }
    void generatorPageFillsItsColumns_data();
    void generatorPageFillsItsColumns();
    void formulaAndTitleDialogs();

private:
    // A statistics figure on the page of a new window, its statistics window open.
    KwStatProperties *openStatWindow()
    {
        m_window = makeWindow();
        m_window->resize(1000, 800);
        m_window->show();
        KwDrawWidget *page = pageOf(m_window.get());
        auto *figure = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
        // A null return is caught by the callers' QVERIFY on the window.
        if (!figure)
            return nullptr;
        static_cast<KwFigure *>(figure)->setPage(page);
        page->figures().append(figure);
        KwTest::place(*figure, {{1500, 1500}, {25000, 1500}, {25000, 19000}, {1500, 19000}});
        // The figure is selected first because editFigureProperties is not told which figure to
        // open.
        page->setSelection({figure});
        page->editFigureProperties();
        m_figure = figure;
        KwStatProperties *properties = figure->propertiesWindow();
        if (properties) {
            QApplication::setActiveWindow(properties);
            // A window that fails to become active only gives a warning; the callers require it to
            // be visible, not active.
            if (!QTest::qWaitForWindowActive(properties))
                qWarning("the statistics window did not become active");
        }
        return properties;
    }

    ControlDialogs m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    // Not owned here; set by openStatWindow and valid for the window opened last.
    KwFigStat *m_figure = nullptr;
};

void TestDrawStatDialogControls::generatorPageFillsItsColumns_data()
{
    // Only the index travels through the data table, as GeneratorCase holds functions and is not
    // registered as a meta type.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(sizeof generatorCases / sizeof generatorCases[0]); ++i)
        QTest::newRow(generatorCases[i].name) << i;
}

void TestDrawStatDialogControls::generatorPageFillsItsColumns()
{
    QFETCH(int, index);
    const GeneratorCase &c = generatorCases[index];
    KwStatProperties *properties = openStatWindow();
    QVERIFY(properties && properties->isVisible());
    KwSMainWidget *editor = properties->mainWidget();
    KwSDataTable *table = editor->dataTable();
    QString openedOn;
    // The lambda refers to locals of this function, so it is dropped again right after the click,
    // by which time the dialog has been run and closed.
    m_dialogs.drive = [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Data Generators"));
        auto *list = named<QListWidget>(d, "tree");
        // With no current entry the text stays empty and the comparison with startPage fails,
        // instead of a null pointer being followed.
        openedOn = list->currentItem() ? list->currentItem()->text() : QString();
        // The sixteen pages share their widgets' names: each is worked on the page shown.
        c.drive(named<QStackedWidget>(d, "stackedWidget")->currentWidget());
    };
    auto *button = named<QPushButton>(editor->dataPane()->toolbar(), c.button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    m_dialogs.drive = nullptr;
    // The whole list is compared, so a further dialog, such as a message, fails the row too.
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwDataGeneratorDlg")});
    QCOMPARE(openedOn, QString::fromLatin1(c.startPage));
    QCOMPARE(c.written(m_figure->statData(), table->lastFormula()), QString::fromLatin1(c.expected));
    properties->repaint();
    KwTest::saveImage(properties->grab().toImage(),
                      QStringLiteral("drawstatdialogcontrols-window-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    properties->close();
}

// "=" in a cell opens the column formula dialog for that column: its preview follows the
// typing, and with "Formula Column" ticked the column keeps the formula. The Title command
// names the column.
void TestDrawStatDialogControls::formulaAndTitleDialogs()
{
    KwStatProperties *properties = openStatWindow();
    QVERIFY(properties && properties->isVisible());
    KwSDataTable *table = properties->mainWidget()->dataTable();
    table->setFocus();
    for (int r = 0; r < 4; ++r)
        KwTest::typeCell(table, r, 0, QString::number(r + 1));
    // Column B is made current because the "=" key works on the current cell's column; the dialog
    // confirms it with "B =".
    table->setCurrentCell(0, 1);
    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Column Formula"));
        QCOMPARE(named<QLabel>(d, "columnLabel")->text(), QStringLiteral("B ="));
        QVERIFY(!named<QCheckBox>(d, "forumlaColumn")->isChecked());
        // Taken before the typing, as the picture the preview must differ from.
        const QImage empty = previewOf(d, "equationwidget");
        type(d, "formula", QStringLiteral("A*A+1"));
        QVERIFY2(previewOf(d, "equationwidget") != empty, "the preview did not follow the typing");
        tick(d, "forumlaColumn", true);
    };
    QTest::keyClick(table, Qt::Key_Equal);
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwEnterFormulaDlg")});
    const KwStatColumn3 &b = m_figure->statData().column(1);
    // A holds 1 to 4, so A*A+1 gives 2, 5, 10 and 17.
    QVector<double> expected{2, 5, 10, 17};
    QCOMPARE(values(m_figure->statData(), 1), expected);
    QCOMPARE(b.formula(), QStringLiteral("A*A+1"));

    // Cleared so that the next comparison sees the title dialog alone.
    m_dialogs.shown.clear();
    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Column Title"));
        type(d, "lineEdit", QStringLiteral("Squares"));
    };
    // The Title command of the cell's menu.
    const QPoint cell = table->visualRect(table->model()->index(0, 1)).center();
    // Started before the right click, since an open menu can hold up the press until it closes;
    // the timer then fires while the menu is up.
    QTimer::singleShot(50, []() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *chosen = nullptr;
        if (menu) {
            for (QAction *action : menu->actions())
                if (action->text() == QLatin1String("Title"))
                    chosen = action;
            // The menu is closed before the action is triggered, so the title dialog does not open
            // beneath a popup. If no menu or no "Title" entry is found, nothing is triggered and
            // the check of the shown dialogs fails.
            menu->close();
        }
        if (chosen)
            chosen->trigger();
    });
    // Sent to the viewport, whose coordinates visualRect uses.
    QTest::mousePress(table->viewport(), Qt::RightButton, Qt::NoModifier, cell);
    QTest::mouseRelease(table->viewport(), Qt::RightButton, Qt::NoModifier, cell);
    QApplication::processEvents();
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwSColumnTitleDlg")});
    QCOMPARE(m_figure->statData().column(1).title(), QStringLiteral("Squares"));
    properties->close();
}

KW_TEST_MAIN(TestDrawStatDialogControls)
#include "tst_drawstatdialogcontrols.moc"
