// A statistics graph on the page follows the cells typed and selected in its
// statistics window, as a teacher edits them: the page is painted after every step
// (over the graph's kept picture) and, once the window is closed, shows what a page
// drawn afresh from the same data shows. Each row starts two drawing windows (the edited
// and the fresh page), which takes most of its second.
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwteststatkinds.h"
#include "kwteststattable.h"
#include "kwdrawtestpage.h"
#include "kwdrawteststat.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtTest/QtTest>

namespace {

using namespace KwDrawTest;



} // namespace

// A step in the statistics window: a text typed into a cell (row, column), or with an
// empty text the cell made current, which marks its point on the graph.
struct Step
{
    int row;
    int column;
    QString text;
};
Q_DECLARE_METATYPE(Step)

class TestDrawStatEdits : public QObject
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
    void cleanup() { KwKeyboard::clearOverride(); }

    void pageFollowsTheWindow_data();
    void pageFollowsTheWindow();

private:
    SilentDialogs m_dialogs;
};

void TestDrawStatEdits::pageFollowsTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<Step>>("steps");
    // Marks typed again in another form change the cells' texts and not their values: the
    // residuals are computed again, the measured graph stays.
    const QVector<Step> typed = {{0, 0, "34.0"}, {2, 1, "15.00"}, {3, 0, "52"}, {0, 0, "34"},
                                 {5, 1, "9.0"},  {12, 0, "30"},   {12, 1, "10"}, {4, 0, "38.0"}};
    QTest::newRow("residuals, marks typed again") << 12 << typed;
    QTest::newRow("scatter, marks typed again") << 5 << typed;
    QTest::newRow("dot plot, marks typed again") << 6 << typed;
    // Cells made current in turn mark one bar after another.
    const QVector<Step> selected = {{1, 0, ""}, {4, 0, ""}, {4, 1, ""}, {7, 0, ""}, {2, 0, "44"}, {9, 1, ""}};
    QTest::newRow("bar, cells selected") << 1 << selected;
    QTest::newRow("column, cells selected") << 10 << selected;
    QTest::newRow("stacked bar, cells selected") << 16 << selected;
    QTest::newRow("stacked column, cells selected") << 17 << selected;
}

void TestDrawStatEdits::pageFollowsTheWindow()
{
    QFETCH(int, kind);
    QFETCH(QVector<Step>, steps);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, kind);
    QVERIFY(figure);
    const QImage before = graphPicture(window.get(), figure);

    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    QApplication::setActiveWindow(properties);
    QVERIFY(QTest::qWaitForWindowActive(properties));
    KwSDataTable *table = properties->mainWidget()->dataTable();
    table->setFocus();
    for (const Step &step : steps) {
        if (step.text.isEmpty())
            table->setCurrentCell(step.row, step.column);
        else
            KwTest::typeCell(table, step.row, step.column, step.text);
        // The page paints its figure after every step, as it does on screen.
        graphPicture(window.get(), figure);
    }
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawstatedits-page-") + QTest::currentDataTag());
    KwTest::saveImage(properties->grab().toImage(), QStringLiteral("drawstatedits-window-") + QTest::currentDataTag());
    properties->accept();
    const QImage edited = graphPicture(window.get(), figure);
    KwTest::saveImage(edited, QStringLiteral("drawstatedits-") + QTest::currentDataTag());
    QVERIFY(edited != before);

    // The same cells in a page drawn afresh.
    auto other = makeWindow();
    KwFigStat *fresh = placeStatFigure(pageOf(other.get()), kind);
    QVERIFY(fresh);
    for (const Step &step : steps) {
        if (!step.text.isEmpty())
            fresh->statData().setCellText(step.column, step.row, step.text);
    }
    fresh->refreshData();
    QCOMPARE(fresh->statData().toRecordText(0), figure->statData().toRecordText(0));
    const QImage drawn = graphPicture(other.get(), fresh);
    if (drawn != edited)
        KwTest::saveImage(drawn, QStringLiteral("drawstatedits-fresh-") + QTest::currentDataTag());
    QVERIFY(drawn == edited);
}

KW_TEST_MAIN(TestDrawStatEdits)
#include "tst_drawstatedits.moc"
