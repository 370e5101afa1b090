// The statistics editor around a graph: the data-set buttons, the graph's control
// toolbar and pane, the "Data Sets" dialog and the main widget that wires the data
// table, the results table and the graph together.
#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/table/kwsdatapane.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwsstattable.h"
#include "stats/window/kwsdatasetbutton.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphdialogs.h"
#include "stats/window/kwsgraphpane.h"
#include "stats/window/kwsmainwidget.h"
#include "stats/window/kwsmoredatasetsdlg.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/qrightclickpushbutton.h"
#include "shell/undo/kwundostack.h"

#include "kwtest.h"
#include "kwteststatkinds.h"
#include "kwteststattable.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

using KwTest::typeCell;

// Runs the dialogs the toolbar opens through the dialog seam; the "Data Sets" dialog
// answers what onExec says.
class AnsweringDialogs : public KwDialogs
{
public:
    std::function<int(QDialog *)> onExec;
    int beeps = 0;
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : QDialog::Rejected; }
    void beep() override { ++beeps; }
};

// Chooses "Clear" (or nothing) in the next context menu, from inside its own loop.
void answerNextMenu(bool clear)
{
    QTimer::singleShot(0, [clear] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (!clear) {
            menu->close();
            return;
        }
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

QColor iconColour(QPushButton *button, int x, int y)
{
    return button->icon().pixmap(32, 32).toImage().pixelColor(x, y);
}

// An editor over a graph of its own, as a statistics window holds one.
struct Editor
{
    Editor()
    {
        graph = new KwStatWidget(true, true);
        main.resize(1000, 600);
        main.setGraph(graph, true);
        main.show();
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            qWarning("the editor never became active");
        main.dataTable()->setFocus();
    }
    KwStatData3 &data() { return *graph->statData(); }
    KwSGraphControlToolbar *toolbar() { return main.toolbar(); }

    KwSMainWidget main;
    KwStatWidget *graph = nullptr;
};

} // namespace

class TestStatWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        m_dialogs.onExec = {};
        m_dialogs.beeps = 0;
    }
    void cleanup()
    {
        KwSGraphDialogs::setTypeChooser({});
        KwSGraphDialogs::setOptionsDialog({});
        KwSGraphDialogs::setTitleDialog({});
    }

    void dataSetButtonLooks_data();
    void dataSetButtonLooks();
    void clearIsOneUndoStep_data();
    void clearIsOneUndoStep();
    void typedValueRedrawsEverything();
    void undoAndRedoKeys_data();
    void undoAndRedoKeys();
    void noGraphHidesThePanes();
    void graphTypeChooser();
    void dialogsOpenedByTheGraphRefreshOnEveryReturn_data();
    void dialogsOpenedByTheGraphRefreshOnEveryReturn();
    void moreDatasetsDialog();
    void clickRegionsStayThoseShown();

private:
    AnsweringDialogs m_dialogs;
};

void TestStatWindow::dataSetButtonLooks_data()
{
    QTest::addColumn<int>("graphType");
    QTest::addColumn<QVector<int>>("columns");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("twoCharacters");
    QTest::addColumn<int>("points");
    QTest::addColumn<QColor>("fill");
    // Data set 1 uses the columns; data set 1's colour is dark red, so white text.
    QTest::newRow("A untitled") << 8 << QVector<int>{0} << QString() << 12 << 18 << QColor(128, 0, 0);
    QTest::newRow("AB on the toolbar") << 5 << QVector<int>{0, 1} << QString() << 12 << 12 << QColor(128, 0, 0);
    QTest::newRow("AB in the dialog") << 5 << QVector<int>{0, 1} << QString() << 14 << 14 << QColor(128, 0, 0);
    QTest::newRow("titled Height") << 8 << QVector<int>{0} << "Height" << 12 << 8 << QColor(128, 0, 0);
    QTest::newRow("triangle, long titles") << 13 << QVector<int>{0, 1, 2} << "Height" << 12 << 5 << QColor(128, 0, 0);
    QTest::newRow("unassigned") << 8 << QVector<int>{} << QString() << 12 << 18 << QColor(230, 230, 230);
}

// A set's button shows its column names in a size chosen by their length, filled in the
// set's colour; an unassigned set is very light grey.
void TestStatWindow::dataSetButtonLooks()
{
    QFETCH(int, graphType);
    QFETCH(QVector<int>, columns);
    QFETCH(QString, title);
    QFETCH(int, twoCharacters);
    QFETCH(int, points);
    QFETCH(QColor, fill);
    KwStatData3 data;
    data.setGraphType(graphType);
    for (int c = 0; c < 3; ++c)
        data.editColumn(c).setTitle(title.isEmpty() ? QString() : title + QString::number(c));
    for (int i = 0; i < columns.size(); ++i)
        data.options().dataSet(0).setColumn(i, columns.at(i));
    QPushButton button;
    paintDataSetButton(&button, &data, 0, twoCharacters);
    QCOMPARE(button.font().pointSize(), points);
    QCOMPARE(button.font().weight(), 75);
    QVERIFY(button.isEnabled());
    QVERIFY(button.text().isEmpty());
    QCOMPARE(iconColour(&button, 1, 1), fill);
    // Some text in the middle, in white on dark fills and nearly white on the grey.
    const QImage icon = button.icon().pixmap(32, 32).toImage();
    bool text = false;
    for (int y = 4; y < 28 && !text; ++y)
        for (int x = 2; x < 30 && !text; ++x)
            text = icon.pixelColor(x, y) != fill;
    QVERIFY(text);
}

void TestStatWindow::clearIsOneUndoStep_data()
{
    QTest::addColumn<bool>("fromDialog");
    QTest::newRow("toolbar, data set 4") << false;
    QTest::newRow("Data Sets dialog, data set 4") << true;
}

// "Clear" unassigns the three columns as one undo step (the toolbar also gives the set
// data set 1's type); a dismissed menu changes nothing.
void TestStatWindow::clearIsOneUndoStep()
{
    QFETCH(bool, fromDialog);
    Editor editor;
    KwOptionDataSet &set = editor.data().options().dataSet(3);
    set.setGraphType(5);
    set.setColumn(0, 2);
    set.setColumn(1, 3);
    editor.data().options().dataSet(0).setGraphType(11);
    KwUndoStack *stack = editor.graph->undoStack();
    KwSMoreDatasetsDlg dialog;
    dialog.setData(&editor.data(), stack);
    auto rightClick = [&](int number) {
        if (fromDialog)
            dialog.rightClickDataset(QPoint(10, 10), number);
        else
            editor.toolbar()->rightClickDataset(QPoint(10, 10), number);
    };

    const int before = stack->currentStep();
    answerNextMenu(false);
    rightClick(4);
    QCOMPARE(stack->currentStep(), before);
    QCOMPARE(set.column(0), 2);

    answerNextMenu(true);
    rightClick(4);
    QCOMPARE(stack->currentStep(), before + 1);
    QCOMPARE(set.column(0), -1);
    QCOMPARE(set.column(1), -1);
    QCOMPARE(set.column(2), -1);
    QCOMPARE(set.graphType(), fromDialog ? 5 : 11);
    editor.graph->undo();
    QCOMPARE(set.column(0), 2);
    QCOMPARE(set.column(1), 3);
    QCOMPARE(set.graphType(), 5);
}

// A value typed into the table redraws the graph, the results and the data-set buttons.
void TestStatWindow::typedValueRedrawsEverything()
{
    Editor editor;
    editor.data().options().dataSet(0).setColumn(0, 0);
    QSignalSpy graphRepaints(editor.graph, &KwGraphicBase::needUpdate);
    KwSDataTable *table = editor.main.dataTable();
    typeCell(table, 0, 0, QStringLiteral("12"));
    typeCell(table, 1, 0, QStringLiteral("16"));
    QVERIFY(graphRepaints.count() >= 2);
    QVERIFY(editor.main.rightHandPane()->statTable()->labels().size() > 3);
    QPushButton *first = editor.toolbar()->dataSetButton(0);
    QCOMPARE(iconColour(first, 1, 1), QColor(128, 0, 0));
    // The column given a title: the button shows it in 8 pt.
    editor.data().editColumn(0).setTitle(QStringLiteral("Marks"));
    typeCell(table, 2, 0, QStringLiteral("18"));
    QCOMPARE(first->font().pointSize(), 8);
}

// Without a graph both panes are hidden; a graph shows them again; attaching the same
// graph twice connects it once.
void TestStatWindow::undoAndRedoKeys_data()
{
    QTest::addColumn<QKeySequence>("redoKey");
    QTest::addColumn<bool>("windowReplays");
    QTest::newRow("Ctrl+Y, on the graph") << QKeySequence(Qt::CTRL + Qt::Key_Y) << false;
    QTest::newRow("Shift+Ctrl+Z, on the graph") << QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z) << false;
    QTest::newRow("Ctrl+Y, by the window") << QKeySequence(Qt::CTRL + Qt::Key_Y) << true;
}

// Ctrl+Z typed in the editor takes a typed mark back, in the data and in the table; the
// redo keys bring it again. Steps from before the graph was attached are not undone from
// here (a beep). With a receiver, the request goes to it instead.
void TestStatWindow::undoAndRedoKeys()
{
    QFETCH(QKeySequence, redoKey);
    QFETCH(bool, windowReplays);
    Editor editor;
    editor.data().options().dataSet(0).setColumn(0, 0);
    KwSDataTable *table = editor.main.dataTable();
    KwSStatTable *results = editor.main.rightHandPane()->statTable();
    // The count of column A in the results.
    const auto count = [results] {
        const int row = results->labels().indexOf(QStringLiteral("n"));
        QTableWidgetItem *item = row >= 0 ? results->item(row, 0) : nullptr;
        return item ? item->text() : QString();
    };
    typeCell(table, 0, 0, QStringLiteral("12"));
    editor.main.setGraph(editor.graph, true); // opened again: "12" is an earlier step
    typeCell(table, 0, 0, QStringLiteral("34"));
    typeCell(table, 1, 0, QStringLiteral("56"));
    KwUndoStack *stack = editor.graph->undoStack();
    const int typed = stack->currentStep();
    QList<bool> requests;
    if (windowReplays) {
        // Stands in for the program's window: it replays the step and refreshes the table.
        connect(&editor.main, &KwSMainWidget::historyStepRequested, &editor.main, [&](bool redo) {
            requests << redo;
            redo ? editor.graph->redo() : editor.graph->undo();
            editor.main.refreshAfterHistoryStep();
        });
    }
    const auto cellText = [&](int row) {
        const KwCellDataMem *cell = editor.data().column(0).cellPointer(row);
        return cell ? cell->rawText() : QString();
    };
    table->setCurrentCell(3, 2);
    QCOMPARE(count(), QStringLiteral("2"));
    QTest::keySequence(table, QKeySequence::Undo);
    QCOMPARE(stack->currentStep(), typed - 1);
    QCOMPARE(cellText(1), QString());
    QCOMPARE(table->itemText(1, 0), QString());
    QCOMPARE(count(), QStringLiteral("1"));
    QTest::keySequence(table, QKeySequence::Undo);
    QCOMPARE(cellText(0), QStringLiteral("12"));
    QCOMPARE(table->itemText(0, 0), QStringLiteral("12"));
    // Back at the step the editor was opened at: nothing more from here.
    QTest::keySequence(table, QKeySequence::Undo);
    QCOMPARE(m_dialogs.beeps, 1);
    QCOMPARE(cellText(0), QStringLiteral("12"));
    QTest::keySequence(table, redoKey);
    QTest::keySequence(table, redoKey);
    QCOMPARE(stack->currentStep(), typed);
    QCOMPARE(cellText(0), QStringLiteral("34"));
    QCOMPARE(table->itemText(1, 0), QStringLiteral("56"));
    QCOMPARE(count(), QStringLiteral("2"));
    QCOMPARE(requests, windowReplays ? QList<bool>({false, false, true, true}) : QList<bool>());
}

void TestStatWindow::noGraphHidesThePanes()
{
    Editor editor;
    editor.main.setGraph(nullptr, false);
    QVERIFY(editor.main.dataPane()->isHidden());
    QVERIFY(editor.main.rightHandPane()->isHidden());
    editor.main.setGraph(editor.graph, true);
    editor.main.setGraph(editor.graph, true);
    QVERIFY(!editor.main.dataPane()->isHidden());
    QVERIFY(!editor.main.rightHandPane()->isHidden());
    QCOMPARE(editor.main.rightHandPane()->graphPane()->graph(), editor.graph);
    int opened = 0;
    KwSGraphDialogs::setOptionsDialog([&opened](QWidget *, KwStatData3 *, KwUndoStack *,
                                                const KwSGraphDialogs::OptionsRequest &) {
        ++opened;
        return true;
    });
    emit editor.graph->uiManager()->editDataset(2);
    QCOMPARE(opened, 1);
}

// The graph-type button runs the chooser on the type of the first complete data set; OK
// gives every data set the chosen type; "Set As Default" while it is open saves the
// defaults and beeps even when the chooser is then cancelled.
void TestStatWindow::graphTypeChooser()
{
    Editor editor;
    editor.data().setGraphType(20);
    editor.data().options().dataSet(2).setGraphType(4);
    editor.data().options().dataSet(2).setColumn(0, 0);
    QSignalSpy notified(editor.toolbar(), &KwSGraphControlToolbar::notify);
    int shown = -1;
    bool accept = true;
    KwSGraphDialogs::setTypeChooser([&](QWidget *, KwStatData3 *, KwSGraphDialogs::TypeRequest &request) {
        shown = request.type();
        request.setAsDefault(7);
        request.setType(3);
        return accept;
    });
    QTest::mouseClick(editor.toolbar()->graphType(), Qt::LeftButton);
    QCOMPARE(shown, 4); // data set 3 is the first complete one
    for (const KwOptionDataSet &set : editor.data().options().dataSets())
        QCOMPARE(set.graphType(), 3);
    QCOMPARE(notified.count(), 1);
    QCOMPARE(m_dialogs.beeps, 1);
    QCOMPARE(QSettings().value(QStringLiteral("KwS/General_StartGraphType")).toInt(), 7);
    // A pie allows one data set: buttons 2..6 are blank and disabled.
    QVERIFY(editor.toolbar()->dataSetButton(0)->isEnabled());
    QVERIFY(!editor.toolbar()->dataSetButton(1)->isEnabled());
    QCOMPARE(iconColour(editor.toolbar()->dataSetButton(5), 16, 16), QColor(Qt::white));

    accept = false;
    QTest::mouseClick(editor.toolbar()->graphType(), Qt::LeftButton);
    for (const KwOptionDataSet &set : editor.data().options().dataSets())
        QCOMPARE(set.graphType(), 7); // what Set As Default applied stays
    QCOMPARE(notified.count(), 1);
}

void TestStatWindow::dialogsOpenedByTheGraphRefreshOnEveryReturn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("dataSet");
    QTest::addColumn<int>("sector");
    QTest::addColumn<bool>("title");
    QTest::newRow("empty part of the graph") << "plane17" << 17 << -1 << -1 << false;
    QTest::newRow("legend") << "plane1" << 1 << -1 << -1 << false;
    QTest::newRow("a data point") << "dataset" << -1 << 4 << -1 << false;
    QTest::newRow("a pie sector") << "point" << 16 << -1 << 2 << false;
    QTest::newRow("Graph Options button") << "options" << 15 << -1 << -1 << false;
    QTest::newRow("data set 2 button") << "button" << -1 << 1 << -1 << false;
    QTest::newRow("x axis title") << "title" << 8 << -1 << -1 << true;
}

// What the graph's double clicks and the toolbar's buttons open, and the graph redrawn
// when the dialog returns, OK or Cancel alike (the dialogs write into the live options).
void TestStatWindow::dialogsOpenedByTheGraphRefreshOnEveryReturn()
{
    QFETCH(QString, how);
    QFETCH(int, region);
    QFETCH(int, dataSet);
    QFETCH(int, sector);
    QFETCH(bool, title);
    for (bool accepted : {true, false}) {
        Editor editor;
        KwSGraphDialogs::OptionsRequest seen;
        int seenTitle = -1;
        int runs = 0;
        KwSGraphDialogs::setOptionsDialog([&](QWidget *, KwStatData3 *data, KwUndoStack *undo,
                                              const KwSGraphDialogs::OptionsRequest &request) {
            ++runs;
            seen = request;
            data->options().setGeneralTitle(QStringLiteral("Applied"));
            return accepted && undo == editor.graph->undoStack();
        });
        KwSGraphDialogs::setTitleDialog([&](QWidget *, KwStatData3 *data, int code) {
            ++runs;
            seenTitle = code;
            data->options().setGeneralTitle(QStringLiteral("Applied"));
            return accepted;
        });
        QSignalSpy graphRepaints(editor.graph, &KwGraphicBase::needUpdate);
        KwSUiManager *manager = editor.graph->uiManager();
        if (how == QLatin1String("plane17"))
            emit manager->editPlane(17);
        else if (how == QLatin1String("plane1"))
            emit manager->editPlane(1);
        else if (how == QLatin1String("dataset"))
            emit manager->editDataset(4);
        else if (how == QLatin1String("point"))
            emit manager->editPoint(2);
        else if (how == QLatin1String("options"))
            QTest::mouseClick(editor.toolbar()->options(), Qt::LeftButton);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(editor.toolbar()->dataSetButton(1), Qt::LeftButton);
        else
            emit manager->editTitle(8);
        QCOMPARE(runs, 1);
        if (title) {
            QCOMPARE(seenTitle, region);
        } else {
            QCOMPARE(seen.region(), region);
            QCOMPARE(seen.dataSet(), dataSet);
            QCOMPARE(seen.sector(), sector);
        }
        QVERIFY2(graphRepaints.count() > 0, accepted ? "accepted" : "cancelled");
    }
}

// The "Data Sets" dialog: 24 buttons in the form's places; "dataSet24" opens data set
// 23; with a pie only "dataSet1" is enabled; the toolbar's "More Datasets" runs it with
// the graph's data and refreshes when it returns.
void TestStatWindow::moreDatasetsDialog()
{
    Editor editor;
    int opened = -1;
    KwSGraphDialogs::setOptionsDialog([&opened](QWidget *, KwStatData3 *, KwUndoStack *,
                                                const KwSGraphDialogs::OptionsRequest &request) {
        opened = request.dataSet();
        return false;
    });
    QString title;
    int buttons = 0;
    QSize size;
    bool placed = false;
    bool seen = false;
    m_dialogs.onExec = [&](QDialog *dialog) {
        auto *sets = qobject_cast<KwSMoreDatasetsDlg *>(dialog);
        if (!sets)
            return int(QDialog::Rejected);
        seen = true;
        title = sets->windowTitle();
        buttons = sets->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^dataSet\\d+$"))).size();
        QTest::mouseClick(sets->findChild<QPushButton *>(QStringLiteral("dataSet24")), Qt::LeftButton);
        size = sets->dataSetButton(23)->size();
        // Data set 9 in column 0, row 2; data set 10 in column 1, row 0 of the right grid.
        sets->layout()->activate();
        placed = sets->dataSetButton(8)->y() > sets->dataSetButton(6)->y()
                 && sets->dataSetButton(9)->x() > sets->dataSetButton(6)->x()
                 && sets->dataSetButton(9)->y() == sets->dataSetButton(6)->y();
        return int(QDialog::Accepted);
    };
    QSignalSpy notified(editor.toolbar(), &KwSGraphControlToolbar::notify);
    QTest::mouseClick(editor.toolbar()->more(), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Data Sets"));
    QCOMPARE(buttons, 24);
    QCOMPARE(size, QSize(39, 39));
    QVERIFY(placed);
    QCOMPARE(opened, 23);
    QCOMPARE(notified.count(), 1);

    editor.data().setGraphType(3);
    KwSMoreDatasetsDlg dialog;
    dialog.setData(&editor.data(), editor.graph->undoStack());
    QVERIFY(dialog.dataSetButton(0)->isEnabled());
    for (int i = 1; i < KwSMoreDatasetsDlg::buttonCount; ++i) {
        QVERIFY(!dialog.dataSetButton(i)->isEnabled());
        QCOMPARE(iconColour(dialog.dataSetButton(i), 16, 16), QColor(Qt::white));
    }
}

// The graph records its click regions as the screen shows it: a thumbnail or a picture of
// it rendered meanwhile leaves them, and a right click on a column of the second data
// set asks to edit that set.
void TestStatWindow::clickRegionsStayThoseShown()
{
    Editor editor;
    KwTest::fillForKind(editor.data(), 10);
    editor.graph->refreshData();
    editor.graph->updateAll();
    const QImage shown = editor.graph->grab().toImage();
    const std::vector<KwSRegionRec> regions = editor.graph->hitRegions().regionRecs();
    const QRect plotted = editor.graph->hitRegions().fixedRect(KwHitRegionSet::PlottedArea);
    KwTest::saveImage(shown, QStringLiteral("statwindow-graph-regions"));
    QVERIFY2(!regions.empty(), qPrintable(QString::number(editor.graph->graphKindType())));
    const auto bar = std::find_if(regions.begin(), regions.end(), [](const KwSRegionRec &r) { return r.group == 1; });
    QVERIFY(bar != regions.end());

    const QImage thumb = editor.graph->thumbnail(60, 45);
    const QImage rendered = editor.graph->render(300, 0, true, false, false, 0);
    QVERIFY(!thumb.isNull() && !rendered.isNull());
    QCOMPARE(editor.graph->hitRegions().fixedRect(KwHitRegionSet::PlottedArea), plotted);
    QCOMPARE(int(editor.graph->hitRegions().regionRecs().size()), int(regions.size()));
    QCOMPARE(editor.graph->hitRegions().regionRecs().front().rect, regions.front().rect);
    QCOMPARE(editor.graph->grab().toImage(), shown);

    QSignalSpy edit(editor.graph->uiManager(), &KwSUiManager::editDataset);
    const QPoint at = (bar->rect.center() * editor.graph->viewScale()).toPoint();
    QTest::mouseClick(editor.graph, Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.at(0).at(0).toInt(), 1);
}

KW_TEST_MAIN(TestStatWindow)
#include "tst_statwindow.moc"
