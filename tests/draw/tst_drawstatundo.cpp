// A statistics graph's type changed in its window and then undone and redone from the
// drawing window's Edit menu: the page shows, at each step, what a page drawn afresh
// from the same data and options shows.
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwteststatkinds.h"
#include "kwdrawtestpage.h"
#include "kwdrawteststat.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/data/kwstatdata3.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphdialogs.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/undo/kwundostack.h"
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>

namespace {

using namespace KwDrawTest;



// The page of a window of its own, with the figure's data and options as they stand.
QImage freshPicture(const KwFigStat *like)
{
    auto window = makeWindow();
    KwFigStat *fresh = placeStatFigure(pageOf(window.get()), 8);
    fresh->statData().copyFrom(like->statData());
    fresh->refreshData();
    return graphPicture(window.get(), fresh);
}

} // namespace

class TestDrawStatUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void typeChangeUndone_data();
    void typeChangeUndone();
    void stepsOfANewGraphUndone();
    void optionUndoneByThePage_data();
    void optionUndoneByThePage();
    void windowGoesWithItsGraph_data();
    void windowGoesWithItsGraph();

private:
    SilentDialogs m_dialogs;
};

void TestDrawStatUndo::typeChangeUndone_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("histogram to box plot") << 8 << 2;
    QTest::newRow("histogram to pie") << 8 << 3;
    QTest::newRow("box plot to histogram") << 2 << 8;
}

void TestDrawStatUndo::typeChangeUndone()
{
    QFETCH(int, from);
    QFETCH(int, to);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, from);
    QVERIFY(figure);
    figure->refreshData();
    const QImage before = graphPicture(window.get(), figure);
    QCOMPARE(before, freshPicture(figure));

    KwSGraphDialogs::setTypeChooser([to](QWidget *, KwStatData3 *, KwSGraphDialogs::TypeRequest &request) {
        request.setType(to);
        return true;
    });
    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    QTest::mouseClick(properties->mainWidget()->toolbar()->graphType(), Qt::LeftButton);
    KwSGraphDialogs::setTypeChooser(nullptr);
    properties->accept();
    const QImage changed = graphPicture(window.get(), figure);
    KwTest::saveImage(changed, QStringLiteral("drawstatundo-changed-") + QTest::currentDataTag());
    QVERIFY(changed != before);
    QCOMPARE(changed, freshPicture(figure));

    window->action(KwMainWindow::EditUndo)->trigger();
    const QImage undone = graphPicture(window.get(), figure);
    KwTest::saveImage(undone, QStringLiteral("drawstatundo-undone-") + QTest::currentDataTag());
    QCOMPARE(figure->statData().options().dataSet(0).graphType(), from);
    QCOMPARE(undone, freshPicture(figure));
    QCOMPARE(undone, before);

    window->action(KwMainWindow::EditRedo)->trigger();
    const QImage redone = graphPicture(window.get(), figure);
    QCOMPARE(figure->statData().options().dataSet(0).graphType(), to);
    QCOMPARE(redone, changed);
}

// A new graph: marks typed into column A, the type changed to a box plot, data set 1 put
// on column A, the window closed; then every step undone from the Edit menu, back to the
// empty graph.
void TestDrawStatUndo::stepsOfANewGraphUndone()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    auto *figure = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
    QVERIFY(figure);
    static_cast<KwFigure *>(figure)->setPage(page);
    page->figures().append(figure);
    figure->setScale(page->resolution());
    KwTest::place(*figure, {{1500, 1500}, {25000, 1500}, {25000, 19000}, {1500, 19000}});
    figure->refreshData();
    QVector<QImage> pictures{graphPicture(window.get(), figure)};
    QVector<QString> states{figure->statData().toRecordText(0)};

    KwSGraphDialogs::setTypeChooser([](QWidget *, KwStatData3 *, KwSGraphDialogs::TypeRequest &request) {
        request.setType(2);
        return true;
    });
    KwSGraphDialogs::setOptionsDialog([](QWidget *, KwStatData3 *data, KwUndoStack *,
                                         const KwSGraphDialogs::OptionsRequest &request) {
        if (request.dataSet() != 0)
            return false;
        data->options().dataSet(0).setColumn(0, 0);
        return true;
    });
    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    KwSMainWidget *editor = properties->mainWidget();
    const QStringList marks = {"3", "5", "5", "6", "7", "7", "7", "8", "9", "12"};
    for (int r = 0; r < marks.size(); ++r)
        figure->statData().setCellText(0, r, marks.at(r));
    QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
    QTest::mouseClick(editor->toolbar()->dataSetButton(0), Qt::LeftButton);
    KwSGraphDialogs::setTypeChooser(nullptr);
    KwSGraphDialogs::setOptionsDialog(nullptr);
    properties->accept();
    const QImage last = graphPicture(window.get(), figure);
    KwTest::saveImage(last, QStringLiteral("drawstatundo-new-graph"));
    QCOMPARE(last, freshPicture(figure));

    // Back step by step: at each, the page shows what a fresh page of the same data shows.
    int steps = 0;
    QAction *undo = window->action(KwMainWindow::EditUndo);
    while (page->undoStack()->currentStep() > 0 && steps < 40) {
        undo->trigger();
        ++steps;
        const QImage shown = graphPicture(window.get(), figure);
        const QImage fresh = freshPicture(figure);
        if (shown != fresh) {
            KwTest::saveImage(shown, QStringLiteral("drawstatundo-step-shown"));
            KwTest::saveImage(fresh, QStringLiteral("drawstatundo-step-fresh"));
        }
        QVERIFY2(shown == fresh, qPrintable(QStringLiteral("after undo %1: %2").arg(steps)
                                            .arg(figure->statData().toRecordText(0).left(300))));
    }
    // Ten marks, the kind chosen and the window's own step.
    QCOMPARE(steps, 12);
    QCOMPARE(figure->statData().toRecordText(0), states.first());
    QCOMPARE(graphPicture(window.get(), figure), pictures.first());
}

void TestDrawStatUndo::optionUndoneByThePage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("option");
    QTest::newRow("legend of a histogram") << 8 << QStringLiteral("legend");
    QTest::newRow("title of a box plot") << 2 << QStringLiteral("title");
}

// An option set in the graph's window (the legend shown, the title), then undone and
// redone by the page itself, which the window does not hear of (a drag's undo reaches the
// page so): the page shows, at each step, what a page drawn afresh from the data and
// options as they stand shows, though the graph keeps what it digested of its options from
// one change of them to the next.
void TestDrawStatUndo::optionUndoneByThePage()
{
    QFETCH(int, kind);
    QFETCH(QString, option);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, kind);
    QVERIFY(figure);
    figure->refreshData();
    const QImage before = graphPicture(window.get(), figure);
    KwSGraphDialogs::setOptionsDialog([option](QWidget *, KwStatData3 *data, KwUndoStack *,
                                               const KwSGraphDialogs::OptionsRequest &request) {
        if (request.dataSet() != 0)
            return false;
        if (option == QLatin1String("legend"))
            data->options().setGeneralShowLegend(true);
        else
            data->options().setGeneralTitle(QStringLiteral("Heights of the class"));
        return true;
    });
    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    QTest::mouseClick(properties->mainWidget()->toolbar()->dataSetButton(0), Qt::LeftButton);
    KwSGraphDialogs::setOptionsDialog(nullptr);
    properties->accept();
    const QImage changed = graphPicture(window.get(), figure);
    KwTest::saveImage(changed, QStringLiteral("drawstatundo-option-") + KwTest::rowTag());
    QVERIFY(changed != before);
    QCOMPARE(changed, freshPicture(figure));

    page->undo();
    QCOMPARE(graphPicture(window.get(), figure), freshPicture(figure));
    QCOMPARE(graphPicture(window.get(), figure), before);
    page->redo();
    QCOMPARE(graphPicture(window.get(), figure), changed);
}

void TestDrawStatUndo::windowGoesWithItsGraph_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("its creation undone") << false;
    QTest::newRow("cut") << true;
}

// A graph taken off the page while its window is open takes its window with it: what is
// typed then cannot go into a graph the page no longer shows, nor throw away the step that
// brings the graph back.
void TestDrawStatUndo::windowGoesWithItsGraph()
{
    QFETCH(bool, deleted);
    auto window = makeWindow();
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("toolStatGraph"))->trigger();
    drag(widget, QPoint(80, 60), QPoint(560, 420));
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFigStat *>(page->figures().at(0));
    QVERIFY(figure);
    KwStatProperties *properties = figure->propertiesWindow();
    QVERIFY(properties && properties->isVisible());
    figure->statData().setCellText(0, 0, QStringLiteral("7"));

    if (deleted) {
        page->setSelection({figure});
        window->action(KwMainWindow::EditCut)->trigger();
    } else {
        // The typed mark, then the graph's creation.
        for (int step = 0; step < 5 && !page->figures().isEmpty(); ++step)
            window->action(KwMainWindow::EditUndo)->trigger();
    }
    QCOMPARE(page->figures().size(), 0);
    QVERIFY(!properties->isVisible());

    // Redo, or undo of the cut, puts the graph back with its data.
    QAction *back = window->action(deleted ? KwMainWindow::EditUndo : KwMainWindow::EditRedo);
    for (int step = 0; step < 5 && (page->figures().isEmpty() || figure->statData().cellText(0, 0).isEmpty());
         ++step)
        back->trigger();
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->figures().at(0), figure);
    QCOMPARE(figure->statData().cellText(0, 0), QStringLiteral("7"));
    // Its window opens again over it.
    QVERIFY(openStatWindow(page, figure));
}

KW_TEST_MAIN(TestDrawStatUndo)
#include "tst_drawstatundo.moc"
