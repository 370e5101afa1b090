// The statistics graph figure on the real page, as a teacher makes one: the statistics
// tool, a frame dragged out, the statistics window with its table and graph, the page
// following every change, undo, and the drawing saved and opened again.
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwteststatkinds.h"
#include "kwteststattable.h"
#include "kwtestdamage.h"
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
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwstatsgraphplane.h"
#include "stats/graphs/kwstatgraphbase.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwsgraphtitledlg.h"
#include "stats/pages/kwspagebarcolumngraph.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsstattable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphdialogs.h"
#include "stats/window/kwsgraphpane.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/qrightclickpushbutton.h"
#include "foundation/image/kwimageid.h"
#include "foundation/record/kwrecord.h"
#include "shell/graphics/kwgraphicsdatabaserecord.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using KwTest::typeCell;

using namespace KwDrawTest;

// Twenty test marks out of 50.
const QStringList marks = {"34", "41", "27", "45", "38", "29", "36", "48", "31", "40",
                           "22", "37", "44", "33", "39", "26", "42", "35", "30", "47"};

constexpr int histogramType = 8;
constexpr int lineGraphType = 4;
constexpr int boxPlotType = 2;
constexpr int columnType = 10;

// Silent, but a dialog run through the seam is handed to onExec when one is set.
class DrivingDialogs : public SilentDialogs
{
public:
    std::function<int(QDialog *)> onExec;
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : QDialog::Rejected; }
};

// Types a text into a cell as a user does: the first key opens the editor, Return ends it.
// Pixels of a colour near target inside area.
int pixelsNear(const QImage &image, const QRect &area, const QColor &target, int tolerance)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - target.red()) <= tolerance && std::abs(c.green() - target.green()) <= tolerance
                && std::abs(c.blue() - target.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Pixels tinted by a box plot data set's pen within 3 pixels of (value, the set's level)
// in the graph as the statistics window shows it: the pen's strongest channel stands out
// above the pixel's other two (grey grid and white paper have none standing out), so
// thin lines blended with the paper count too.
int boxPlotInkAt(KwStatWidget *graph, const QImage &picture, int dataSet, double value)
{
    auto *kind = dynamic_cast<KwStatsGraphPlane *>(graph->graphKind());
    if (!kind)
        return -1;
    const QColor pen = graph->statData()->options().dataSet(dataSet).pen().pen().color();
    const int strongest = pen.red() >= pen.green() && pen.red() >= pen.blue() ? 0
                          : pen.green() >= pen.blue()                          ? 1
                                                                               : 2;
    // The widget paints the plane's layout scaled by its view scale.
    const double scale = graph->viewScale();
    const KwVector s = kind->plane().toScreen(value, kind->extents().boxLevel(dataSet));
    const QRect area = QRect(QPoint(int(s.x * scale), int(s.y * scale)) - QPoint(3, 3), QSize(7, 7))
                           .intersected(picture.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int channels[3] = {c.red(), c.green(), c.blue()};
            const int others = std::max(channels[(strongest + 1) % 3], channels[(strongest + 2) % 3]);
            if (channels[strongest] - others > 30)
                ++count;
        }
    }
    return count;
}

// The colour a fill of the set's brush leaves on white paper.
QColor onWhite(const QColor &fill)
{
    const double a = fill.alphaF();
    const auto mix = [a](int c) { return int(std::lround(c * a + 255 * (1 - a))); };
    return QColor(mix(fill.red()), mix(fill.green()), mix(fill.blue()));
}

// The statistics window in front, its table taking the keys.
void bringForward(KwStatProperties *properties)
{
    QApplication::setActiveWindow(properties);
    QVERIFY(QTest::qWaitForWindowActive(properties));
    properties->mainWidget()->dataTable()->setFocus();
}

// The page's picture and the frame of the figure on it.
QImage pagePicture(KwDraw *window, KwFigStat *figure, QRect *frame)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *widget = window->drawCollection();
    page->clearSelection();
    const QImage shot = widget->grab().toImage();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    *frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                   page->toWidget(figure->controlPoints().position(2)) + offset)
                 .normalized();
    return shot;
}

// The text and the mean of the marks in column A as the figure's data holds them.
QString markText(KwFigStat *figure, int row)
{
    const KwCellDataMem *cell = figure->statData().column(0).cellPointer(row);
    return cell ? cell->rawText() : QString();
}

double meanOfColumnA(KwFigStat *figure)
{
    double sum = 0;
    for (int r = 0; r < marks.size(); ++r)
        sum += figure->statData().column(0).cellPointer(r)->m_value;
    return sum / marks.size();
}


// The stored options and the unsaved flags, byte for byte.
QByteArray optionsBytes(KwOptionStat3 options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    writeOptionStat3(stream, options);
    for (const KwOptionDataSet &set : options.dataSets())
        stream << set.isHidden();
    return bytes;
}

// The page's one figure as a statistics figure: null when it holds another number of
// figures or another kind.
KwFigStat *onlyStatFigure(KwDrawWidget *page)
{
    return page->figures().size() == 1 ? qobject_cast<KwFigStat *>(page->figures().at(0)) : nullptr;
}

QPushButton *dialogButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}


// Shows a dialog run through the seam, as the user sees it, and keeps its picture.
void showAndKeep(QDialog *dialog, const QString &name)
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    KwTest::saveImage(dialog->grab().toImage(), name);
}


// A statistics figure of kind placed on the page and wired as a figure read from a
// drawing is, its window open and active with the data table focused; columns A to C
// emptied first when asked. Null members when any step failed.
struct OpenStatFigure
{
    KwFigStat *figure = nullptr;
    KwStatProperties *properties = nullptr;
    KwSMainWidget *editor = nullptr;
    KwSDataTable *table = nullptr;
};

OpenStatFigure openStatFigure(KwDrawWidget *page, int kind, bool emptied)
{
    OpenStatFigure open;
    open.figure = placeStatFigure(page, kind);
    if (!open.figure)
        return open;
    page->connectFigure(open.figure);
    if (emptied) {
        for (int k = 0; k < 3; ++k)
            open.figure->statData().editColumn(k).clear();
    }
    open.properties = openActiveStatWindow(page, open.figure);
    if (!open.properties)
        return open;
    open.editor = open.properties->mainWidget();
    open.table = open.editor->dataTable();
    open.table->setFocus();
    return open;
}

} // namespace

class TestDrawStatFigure : public QObject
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
        KwSGraphDialogs::setTitleDialog({});
    }

    // First: the main road leaves its first window's figure with its statistics window.
    void graphDialogsFromTheToolbar();
    void teachersRoad();
    void everyKindComesBackDrawn_data();
    void everyKindComesBackDrawn();
    void countedMarksComeBackDrawn_data();
    void countedMarksComeBackDrawn();
    void selectionDrawnOnlyWhileTheWindowIsOpen();
    void cellCommittedInPlaceRepaintsThePage();
    void resultsListTheTypedMarks();
    void boxPlotOfOneMark();
    void groupedMarksSummarised();
    void storedGraphPaintedTwice_data();
    void storedGraphPaintedTwice();
    void angledPieLabelsAlongTheRadius_data();
    void angledPieLabelsAlongTheRadius();
    void labelsOverTheNextSector_data();
    void labelsOverTheNextSector();
    void unequalClassIntervals_data();
    void unequalClassIntervals();
    void stackedUnequalClassIntervals_data();
    void stackedUnequalClassIntervals();
    void stemsOfTypedValues_data();
    void stemsOfTypedValues();
    void residualsOutsideTheModel_data();
    void residualsOutsideTheModel();
    void scatterResidualsOutsideTheModel_data();
    void scatterResidualsOutsideTheModel();
    void lineGraphRowsPastTheLabels();

private:
    DrivingDialogs m_dialogs;
};

// The main road: the statistics tool, a frame, 20 marks typed into column A, a histogram
// chosen for the graph and a box plot for data set 2 (the chooser and the data set's
// options stand in here for their dialogs), closed; the page shows both; a mark changed,
// the graph follows; undone and redone by keys in the statistics window, undone from the
// Edit menu; saved, closed, reopened with the same data and graphs.
void TestDrawStatFigure::teachersRoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marks.kwd"));
    const QString recordPath = dir.filePath(QStringLiteral("marks.kwdx"));
    QString savedColumn;
    int optionsRuns = 0;
    {
        auto window = makeWindow();
        // The graph-type chooser answers "histogram"; the options of a data set put data
        // set 2 on column A as a box plot.
        KwSGraphDialogs::setTypeChooser([](QWidget *, KwStatData3 *, KwSGraphDialogs::TypeRequest &request) {
            request.setType(histogramType);
            return true;
        });
        KwSGraphDialogs::setOptionsDialog([&optionsRuns](QWidget *, KwStatData3 *data, KwUndoStack *,
                                                         const KwSGraphDialogs::OptionsRequest &request) {
            ++optionsRuns;
            if (request.dataSet() != 1)
                return false;
            data->options().dataSet(1).setColumn(0, 0);
            data->options().dataSet(1).setGraphType(boxPlotType);
            return true;
        });
        KwDrawWidget *page = pageOf(window.get());
        QWidget *widget = window->drawCollection();
        QAction *tool = window->toolAction(QStringLiteral("toolStatGraph"));
        QVERIFY(tool);
        QVERIFY(tool->isEnabled());
        tool->trigger();
        QCOMPARE(int(page->tool()), 55);
        drag(widget, QPoint(80, 60), QPoint(560, 420));
        auto *figure = onlyStatFigure(page);
        QVERIFY(figure);

        // The statistics window opened by itself, over the figure's own graph.
        KwStatProperties *properties = figure->propertiesWindow();
        QVERIFY(properties);
        QVERIFY(properties->isVisible());
        QCOMPARE(properties->windowTitle(), QStringLiteral("Statistics Graph Properties"));
        KwSMainWidget *editor = properties->mainWidget();
        QCOMPARE(editor->graph(), figure->editorGraph());
        KwSDataTable *table = editor->dataTable();
        bringForward(properties);
        for (int r = 0; r < marks.size(); ++r)
            typeCell(table, r, 0, marks.at(r));
        QCOMPARE(markText(figure, 19), QStringLiteral("47"));
        QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
        for (const KwOptionDataSet &set : figure->statData().options().dataSets())
            QCOMPARE(set.graphType(), histogramType);
        // Data set 1 on column A, by the table's Quick Graph.
        figure->statData().options().assignColumnToFreeSlot(0);
        QTest::mouseClick(editor->toolbar()->dataSetButton(1), Qt::LeftButton);
        QCOMPARE(optionsRuns, 1);
        QCOMPARE(figure->statData().options().dataSet(1).graphType(), boxPlotType);
        properties->grab();
        KwTest::saveImage(properties->grab().toImage(), QStringLiteral("draw_stat_window"));
        QTest::mouseClick(properties->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QVERIFY(!properties->isVisible());

        // The page shows the histogram's bars and the box plot, each in its set's colour.
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        QRect frame;
        QImage shot = pagePicture(window.get(), figure, &frame);
        KwTest::saveImage(shot, QStringLiteral("draw_stat_histogram_boxplot"));
        const QColor histogramFill = onWhite(figure->statData().options().dataSet(0).fillBrush().color());
        const QColor boxFill = onWhite(figure->statData().options().dataSet(1).fillBrush().color());
        const int bars = pixelsNear(shot, frame, histogramFill, 20);
        const int box = pixelsNear(shot, frame, boxFill, 20);
        QVERIFY2(bars > 500, qPrintable(QString::number(bars)));
        QVERIFY2(box > 500, qPrintable(QString::number(box)));
        QVERIFY(KwTest::inkBox(shot, QRect(frame.right() + 20, frame.top(), 40, 40), 160).isNull());

        // One mark changed in the window: the figure's data and the page follow.
        const double meanBefore = meanOfColumnA(figure);
        page->setSelection({figure});
        page->editFigureProperties();
        QCOMPARE(figure->propertiesWindow(), properties); // the same window again
        QVERIFY(properties->isVisible());
        QCOMPARE(table->itemText(19, 0), QStringLiteral("47"));
        bringForward(properties);
        const KwSGraphPreparation &prepared = figure->view().preparation();
        const int computed = prepared.computations();
        typeCell(table, 0, 0, QStringLiteral("14"));
        QVERIFY(std::fabs(meanOfColumnA(figure) - (meanBefore - 1.0)) < 1e-9);
        // The histogram's classes were made again when the mark was typed, before the
        // page painted; painting the page computes nothing more.
        QCOMPARE(prepared.computations(), computed + 1);
        QCOMPARE(prepared.set(0).n(), marks.size());
        double counted = 0.0;
        for (const KwCellDataMem &c : prepared.set(0).table())
            counted += c.m_frequency;
        QCOMPARE(counted, double(marks.size()));
        // The box plot's lower whisker is the column's least mark: 14 typed, 22 without it.
        QCOMPARE(figure->statData().statistics(0).min, 14.0);
        // Ctrl+Z typed in the statistics window undoes it as the Edit menu would, and
        // Shift+Ctrl+Z and Ctrl+Y redo it; the page's picture follows.
        QRect frameTyped;
        const QImage typed = pagePicture(window.get(), figure, &frameTyped);
        QCOMPARE(prepared.computations(), computed + 1);
        bringForward(properties);
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(markText(figure, 0), QStringLiteral("34"));
        QCOMPARE(table->itemText(0, 0), QStringLiteral("34"));
        QRect frameKeyUndone;
        QVERIFY(pagePicture(window.get(), figure, &frameKeyUndone) != typed);
        QCOMPARE(figure->statData().statistics(0).min, 22.0);
        bringForward(properties);
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(markText(figure, 0), QStringLiteral("14"));
        QCOMPARE(table->itemText(0, 0), QStringLiteral("14"));
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("14"));
        // Redone, the page draws what it drew when the mark was typed.
        QCOMPARE(figure->statData().statistics(0).min, 14.0);
        QRect frameKeyRedone;
        QCOMPARE(pagePicture(window.get(), figure, &frameKeyRedone), typed);
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(markText(figure, 0), QStringLiteral("14"));
        // The same from the window's OK button, outside the editor itself.
        QPushButton *ok = properties->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(markText(figure, 0), QStringLiteral("34"));
        QTest::keyClick(ok, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(markText(figure, 0), QStringLiteral("14"));
        properties->accept();
        QRect frame2;
        const QImage changed = pagePicture(window.get(), figure, &frame2);
        KwTest::saveImage(changed, QStringLiteral("draw_stat_mark_changed"));
        QVERIFY(changed != shot); // a new class at the low end

        // Undo from the window's Edit menu takes the mark back, data and table alike.
        window->action(KwMainWindow::EditUndo)->trigger();
        QCOMPARE(markText(figure, 0), QStringLiteral("34"));
        QCOMPARE(table->itemText(0, 0), QStringLiteral("34"));
        QVERIFY(std::fabs(meanOfColumnA(figure) - meanBefore) < 1e-9);
        QRect frame3;
        const QImage undone = pagePicture(window.get(), figure, &frame3);
        KwTest::saveImage(undone, QStringLiteral("draw_stat_undone"));
        // The same bars again (the table's current cell is marked on the graph, so the
        // pictures differ there).
        QCOMPARE(pixelsNear(undone, frame3, histogramFill, 20), pixelsNear(shot, frame, histogramFill, 20));
        QVERIFY(pixelsNear(changed, frame2, histogramFill, 20) != pixelsNear(shot, frame, histogramFill, 20));

        savedColumn = figure->statData().editColumn(0).toRecordText(0);
        QVERIFY(window->saveFile(path));
        QVERIFY(window->writeFile(recordPath, false));
    }

    // Both file forms open with the graph drawn, before its window is ever opened.
    for (const QString &file : {path, recordPath}) {
        auto window = makeWindow();
        window->openFile(file);
        KwDrawWidget *page = pageOf(window.get());
        auto *figure = onlyStatFigure(page);
        QVERIFY(figure);
        QVERIFY(!figure->propertiesWindow()); // made when first opened, not at load
        // The same columns and the same two data sets; the unassigned sets keep the
        // histogram chosen for all sets.
        QCOMPARE(figure->statData().editColumn(0).toRecordText(0), savedColumn);
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(figure->statData().options().dataSet(k).column(0), 0);
            QCOMPARE(figure->statData().options().dataSet(k).graphType(), k == 0 ? histogramType : boxPlotType);
        }
        for (int k = 2; k < KwOptionStat3::DataSetCount; ++k) {
            QCOMPARE(figure->statData().options().dataSet(k).column(0), -1);
            QCOMPARE(figure->statData().options().dataSet(k).graphType(), histogramType);
        }
        QCOMPARE(figure->statData().options().dataSet(1).graphType(), boxPlotType);
        QRect frame;
        const QImage reopened = pagePicture(window.get(), figure, &frame);
        KwTest::saveImage(reopened, QStringLiteral("draw_stat_reopened_") + QFileInfo(file).suffix());
        const QColor histogramFill = onWhite(figure->statData().options().dataSet(0).fillBrush().color());
        const QColor boxFill = onWhite(figure->statData().options().dataSet(1).fillBrush().color());
        QVERIFY(pixelsNear(reopened, frame, histogramFill, 30) > 500);
        QVERIFY(pixelsNear(reopened, frame, boxFill, 20) > 500);
    }
}

void TestDrawStatFigure::everyKindComesBackDrawn_data()
{
    KwTest::addKindRows();
}

// Every kind of statistics graph on the page, saved as a drawing, as record text and into
// the history store, comes back in a new window drawn as it was: the same picture, which
// shows the data (it differs from the page once the columns are emptied).
void TestDrawStatFigure::everyKindComesBackDrawn()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kinds.kwd"));
    const QString recordPath = dir.filePath(QStringLiteral("kinds.kwdx"));
    QImage before;
    QString id;
    {
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        KwFigStat *figure = placeStatFigure(page, kind);
        QVERIFY(figure);
        QRect frame;
        before = pagePicture(window.get(), figure, &frame);
        KwTest::saveImage(before, QStringLiteral("draw_stat_kind_%1_before").arg(kind));
        QVERIFY(frame.width() > 100 && frame.height() > 100);
        QVERIFY(window->saveFile(path));
        QVERIFY(window->writeFile(recordPath, false));
        window->saveToID(page);
        id = page->id();
        QVERIFY(window->localStore().hasRecord(id));

        for (int k = 0; k < 3; ++k)
            figure->statData().editColumn(k).clear();
        figure->setChanged(true);
        QRect emptyFrame;
        const QImage empty = pagePicture(window.get(), figure, &emptyFrame);
        int differing = 0;
        const QRect inside = frame.intersected(before.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                differing += before.pixel(x, y) != empty.pixel(x, y);
        }
        QVERIFY2(differing > 200, qPrintable(QString::number(differing)));
    }
    for (const QString &form : {path, recordPath, QStringLiteral("store")}) {
        auto window = makeWindow();
        if (form == QLatin1String("store")) {
            KwImageID info;
            info.setId(QUuid(id));
            window->loadFromID(info);
        } else {
            window->openFile(form);
        }
        KwDrawWidget *page = pageOf(window.get());
        auto *figure = onlyStatFigure(page);
        QVERIFY(figure);
        QVERIFY(!figure->propertiesWindow());
        QRect frame;
        const QImage reopened = pagePicture(window.get(), figure, &frame);
        KwTest::saveImage(reopened, QStringLiteral("draw_stat_kind_%1_%2").arg(kind).arg(QFileInfo(form).fileName()));
        QVERIFY2(reopened == before, qPrintable(form));
    }
}

void TestDrawStatFigure::countedMarksComeBackDrawn_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("countsFromTheMenu");
    QTest::addColumn<int>("drawn");
    // 5, 3 and 8 counted 3, 5 and 2 times; the histogram's bars are 8 and 2 high.
    QTest::newRow("marks and their counts") << QStringList{"5", "3", "8"} << true << 0;
    QTest::newRow("class intervals and their counts") << QStringList{"0-10", "10-20", "20-30"} << false << 1;
}

// A histogram of marks with a column of counts beside them, typed in the statistics
// window, is drawn on the page after the drawing is saved and opened again as it was
// drawn before: the counts still count.
void TestDrawStatFigure::countedMarksComeBackDrawn()
{
    QFETCH(QStringList, values);
    QFETCH(bool, countsFromTheMenu);
    QFETCH(int, drawn);
    const QStringList counts{"3", "5", "2"};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("counted.kwd"));
    const QString recordPath = dir.filePath(QStringLiteral("counted.kwdx"));
    QImage before;
    {
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        const OpenStatFigure open = openStatFigure(page, 8, true);
        QVERIFY(open.table);
        KwStatData3 &data = open.figure->statData();
        data.options().dataSet(0).setColumn(0, drawn);
        for (int k = 1; k < KwOptionStat3::DataSetCount; ++k)
            data.options().dataSet(k).setColumn(0, -1);
        for (int r = 0; r < 3; ++r) {
            typeCell(open.table, r, 0, values.at(r));
            typeCell(open.table, r, 1, counts.at(r));
        }
        if (countsFromTheMenu) {
            const QRect cell = open.table->visualRect(open.table->model()->index(0, 1));
            rightClickMenuEntry(open.table->viewport(), cell.center(), QStringLiteral("Set to frequency"));
        }
        QCOMPARE(data.statistics(drawn).n, 10);
        open.properties->accept();
        before = graphPicture(window.get(), open.figure);
        KwTest::saveImage(before, QStringLiteral("draw_stat_counted_before_%1").arg(drawn));
        QVERIFY(window->saveFile(path));
        QVERIFY(window->writeFile(recordPath, false));
    }
    for (const QString &form : {path, recordPath}) {
        auto window = makeWindow();
        window->openFile(form);
        KwDrawWidget *page = pageOf(window.get());
        auto *figure = onlyStatFigure(page);
        QVERIFY(figure);
        QVERIFY(!figure->propertiesWindow());
        const QImage reopened = graphPicture(window.get(), figure);
        KwTest::saveImage(reopened, QStringLiteral("draw_stat_counted_%1_%2").arg(drawn).arg(QFileInfo(form).suffix()));
        QCOMPARE(figure->statData().statistics(drawn).n, 10);
        QVERIFY2(reopened == before, qPrintable(form));
    }
}

// Cells selected in the statistics window mark the graph while the window is open; once
// it is closed the page draws the graph as it is stored, the selection kept for the next
// opening.
void TestDrawStatFigure::selectionDrawnOnlyWhileTheWindowIsOpen()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, boxPlotType);
    QVERIFY(figure);
    // The figure's frame as the page shows it (panels shown beside the page may resize it).
    const auto graphPicture = [&] {
        QRect frame;
        const QImage shot = pagePicture(window.get(), figure, &frame);
        return shot.copy(frame);
    };
    const QImage stored = graphPicture();

    page->setSelection({figure});
    page->editFigureProperties();
    KwStatProperties *properties = figure->propertiesWindow();
    QVERIFY(properties && properties->isVisible());
    KwSDataTable *table = properties->mainWidget()->dataTable();
    table->selectColumn(0);
    QVERIFY(graphPicture() != stored);

    properties->accept();
    const QImage closed = graphPicture();
    KwTest::saveImage(closed, QStringLiteral("draw_stat_window_closed"));
    QVERIFY(closed == stored);
    QVERIFY(!table->selectionModel()->selectedIndexes().isEmpty());
}

// The window's own dialogs: the toolbar's chooser makes a column graph; its options
// button opens "Graph Properties" on the column page, where narrower columns are set
// and shown by the graph on OK; a change cancelled leaves the graph's options as they
// were; the chart title set through the title dialog appears above the graph.
void TestDrawStatFigure::graphDialogsFromTheToolbar()
{
    auto window = makeWindow();
    QVERIFY(KwSGraphDialogs::hasTypeChooser() && KwSGraphDialogs::hasOptionsDialog()
            && KwSGraphDialogs::hasTitleDialog());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("toolStatGraph"))->trigger();
    drag(widget, QPoint(80, 60), QPoint(560, 420));
    auto *figure = qobject_cast<KwFigStat *>(pageOf(window.get())->figures().at(0));
    QVERIFY(figure);
    KwStatProperties *properties = figure->propertiesWindow();
    QVERIFY(properties);
    KwSMainWidget *editor = properties->mainWidget();
    bringForward(properties);
    for (int r = 0; r < 6; ++r)
        typeCell(editor->dataTable(), r, 0, marks.at(r));
    figure->statData().options().assignColumnToFreeSlot(0);
    KwOptionStat3 &options = figure->statData().options();

    // The chooser, from the toolbar's graph-type button.
    int startedOn = 0;
    m_dialogs.onExec = [&startedOn](QDialog *dialog) {
        auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        startedOn = chooser->selectedType();
        QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("columnGraph")), Qt::LeftButton);
        showAndKeep(chooser, QStringLiteral("draw_stat_chooser"));
        QTest::mouseClick(dialogButton(chooser, QDialogButtonBox::Ok), Qt::LeftButton);
        return chooser->result();
    };
    QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
    QCOMPARE(startedOn, 20);
    for (const KwOptionDataSet &set : options.dataSets())
        QCOMPARE(set.graphType(), columnType);

    QWidget *pane = editor->rightHandPane()->graphPane();
    const QColor fill = onWhite(options.dataSet(0).fillBrush().color());
    const QImage wide = pane->grab().toImage();
    KwTest::saveImage(wide, QStringLiteral("draw_stat_columns_wide"));
    const int wideInk = pixelsNear(wide, wide.rect(), fill, 20);
    QVERIFY2(wideInk > 500, qPrintable(QString::number(wideInk)));

    // The options button: the column page shown, its slider moved by keys, OK.
    QString shown;
    int position = 0;
    auto setWidth = [&](int key, int presses, bool accept) {
        m_dialogs.onExec = [&, key, presses, accept](QDialog *dialog) {
            auto *optionsDialog = qobject_cast<KwSGraphOptionsDlg *>(dialog);
            if (!optionsDialog)
                return int(QDialog::Rejected);
            shown = optionsDialog->tree()->currentItem()->text();
            auto *page = qobject_cast<KwSPageBarColumnGraph *>(optionsDialog->typePage());
            showAndKeep(optionsDialog, QStringLiteral("draw_stat_options_column"));
            page->width()->setFocus();
            for (int i = 0; i < presses; ++i)
                QTest::keyClick(page->width(), Qt::Key(key));
            position = page->width()->value();
            QTest::mouseClick(dialogButton(optionsDialog, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            return optionsDialog->result();
        };
    };
    KwUndoStack *undo = figure->editorGraph()->undoStack();
    const int step = undo ? undo->currentStep() : 0;
    setWidth(Qt::Key_Left, 30, true);
    QTest::mouseClick(editor->toolbar()->options(), Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("Column Graph"));
    QCOMPARE(position, 10);
    QCOMPARE(options.barColWidthRatio(), 0.1);
    if (undo)
        QCOMPARE(undo->currentStep(), step + 1);
    const QImage narrow = pane->grab().toImage();
    KwTest::saveImage(narrow, QStringLiteral("draw_stat_columns_narrow"));
    const int narrowInk = pixelsNear(narrow, narrow.rect(), fill, 20);
    // A quarter of the width: well under half the ink.
    QVERIFY2(narrowInk > 100 && narrowInk < wideInk / 2,
             qPrintable(QStringLiteral("%1 %2").arg(narrowInk).arg(wideInk)));

    const QByteArray before = optionsBytes(options);
    setWidth(Qt::Key_End, 1, false);
    QTest::mouseClick(editor->toolbar()->options(), Qt::LeftButton);
    QCOMPARE(position, 50);
    QCOMPARE(optionsBytes(options), before);

    // A double click on the chart title reaches the title dialog.
    m_dialogs.onExec = [](QDialog *dialog) {
        auto *title = qobject_cast<KwSGraphTitleDlg *>(dialog);
        if (!title)
            return int(QDialog::Rejected);
        title->title().text()->clear();
        QTest::keyClicks(title->title().text(), QStringLiteral("Test marks"));
        showAndKeep(title, QStringLiteral("draw_stat_title_dialog"));
        QTest::mouseClick(dialogButton(title, QDialogButtonBox::Ok), Qt::LeftButton);
        return title->result();
    };
    // Above the plane, right of the toolbar.
    const QRect top(100, 0, pane->width() - 100, 40);
    QVERIFY(KwTest::inkBox(narrow, top, 160).isNull());
    emit figure->editorGraph()->uiManager()->editTitle(0);
    QCOMPARE(options.generalTitle(), QStringLiteral("Test marks"));
    const QImage titled = pane->grab().toImage();
    KwTest::saveImage(titled, QStringLiteral("draw_stat_titled"));
    QVERIFY(!KwTest::inkBox(titled, top, 160).isNull());
    // The drawing closes with the statistics window still open. Figures stay in the
    // program-wide registry after their window; the registry lets this one go, with its
    // statistics window, while the application still stands, and the program ends cleanly.
    QVERIFY(properties->isVisible());
    window.reset();
}

// A mark typed into a cell and committed without the current cell moving (the focus
// going to the results table beside it) is shown by the histogram on the page at once:
// the page is asked to repaint, and its picture has the bar of the new class.
void TestDrawStatFigure::cellCommittedInPlaceRepaintsThePage()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, histogramType);
    QVERIFY(figure);
    // Wired to the page as a figure read from a drawing is.
    page->connectFigure(figure);
    figure->statData().options().dataSet(1).setColumn(0, -1);
    page->setSelection({figure});
    page->editFigureProperties();
    KwStatProperties *properties = figure->propertiesWindow();
    QVERIFY(properties && properties->isVisible());
    KwSMainWidget *editor = properties->mainWidget();
    KwSDataTable *table = editor->dataTable();
    bringForward(properties);
    table->setCurrentCell(0, 0);
    QCoreApplication::processEvents();

    const QColor fill = onWhite(figure->statData().options().dataSet(0).fillBrush().color());
    QRect frame;
    const QImage before = pagePicture(window.get(), figure, &frame);
    const int barsBefore = pixelsNear(before, frame, fill, 20);
    QVERIFY2(barsBefore > 500, qPrintable(QString::number(barsBefore)));

    // 34 becomes 3: a new class far to the left of the others.
    QTest::keyClick(table, '3');
    QWidget *cellEditor = QApplication::focusWidget();
    QVERIFY(cellEditor && cellEditor != table);
    // From the commit on, the figure asks the page to repaint it (the page's updateAll).
    QSignalSpy asked(figure, &KwFigure::needUpdate);
    QTest::mouseClick(editor->rightHandPane()->statTable()->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget() == cellEditor, false);
    QCOMPARE(markText(figure, 0), QStringLiteral("3"));
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(table->currentIndex().column(), 0);
    QVERIFY2(asked.count() > 0, "the page was not asked to repaint");

    QRect frameAfter;
    const QImage after = pagePicture(window.get(), figure, &frameAfter);
    KwTest::saveImage(before, QStringLiteral("draw_stat_commit_in_place_before"));
    KwTest::saveImage(after, QStringLiteral("draw_stat_commit_in_place_after"));
    QCOMPARE(frameAfter, frame);
    // The bars' ink moves: the classes are those of the new mark.
    int differing = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x)
            differing += before.pixel(x, y) != after.pixel(x, y) && after.pixel(x, y) == fill.rgb();
    }
    QVERIFY2(differing > 100, qPrintable(QString::number(differing)));
    QVERIFY(pixelsNear(after, frame, fill, 20) != barsBefore);
    properties->accept();
}

// Twenty marks typed into an empty column of the figure's statistics window: the results
// beside the graph list that column's summary as worked out by hand.
void TestDrawStatFigure::resultsListTheTypedMarks()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, boxPlotType);
    QVERIFY(figure);
    page->connectFigure(figure);
    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    KwSMainWidget *editor = properties->mainWidget();
    KwSDataTable *table = editor->dataTable();
    bringForward(properties);
    for (int r = 0; r < marks.size(); ++r)
        typeCell(table, r, 3, marks.at(r));
    QCOMPARE(table->currentIndex().column(), 3);
    KwSStatTable *results = editor->rightHandPane()->statTable();
    // The results column of the typed marks: the one that counts 20 of them.
    const int countRow = results->labels().indexOf(QStringLiteral("n"));
    QVERIFY(countRow >= 0);
    int column = -1;
    for (int c = 0; c < results->columnCount(); ++c) {
        if (results->item(countRow, c) && results->item(countRow, c)->text() == QStringLiteral("20"))
            column = c;
    }
    QVERIFY2(column >= 0, "no results column counts the typed marks");
    const auto shown = [&](const QString &labelStart) {
        for (int row = 0; row < results->labels().size(); ++row) {
            if (results->labels().at(row).startsWith(labelStart))
                return results->item(row, column) ? results->item(row, column)->text() : QString();
        }
        return QStringLiteral("no row %1").arg(labelStart);
    };
    // Sum 724; sorted, the tenth and eleventh marks are 36 and 37.
    QCOMPARE(shown(QStringLiteral("\"Mean\"")), QStringLiteral("36.2"));
    QCOMPARE(shown(QStringLiteral("\"Median\"")), QStringLiteral("36.5"));
    QCOMPARE(shown(QStringLiteral("\"Min\"")), QStringLiteral("22"));
    QCOMPARE(shown(QStringLiteral("\"Max\"")), QStringLiteral("48"));
    QCOMPARE(shown(QStringLiteral("\"Range\"")), QStringLiteral("26"));
    QCOMPARE(shown(QStringLiteral("\"Mode\"")), QStringLiteral("No mode"));
    QVERIFY(std::fabs(shown(QStringLiteral("\"Sample SD\"")).toDouble() - 7.259114053526454) < 1e-6);
    QVERIFY(std::fabs(shown(QStringLiteral("\"Population SD\"")).toDouble() - 7.075309180523491) < 1e-6);
    // Wide enough, and scrolled, for the column to show beside the other three.
    properties->resize(1280, 640);
    results->scrollToItem(results->item(countRow, column));
    QCoreApplication::processEvents();
    KwTest::saveImage(properties->grab().toImage(), QStringLiteral("draw_stat_results_of_marks"));
    properties->accept();
}

// Column A of a box plot cleared and one mark typed: its quartiles are the mark itself,
// the sample SD of one value has no number, and the box shrinks to a line at the mark
// with nothing of it between the mark and 0.
void TestDrawStatFigure::boxPlotOfOneMark()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, boxPlotType, false);
    QVERIFY(open.table);
    KwFigStat *figure = open.figure;
    KwStatProperties *properties = open.properties;
    KwSMainWidget *editor = open.editor;
    KwSDataTable *table = open.table;
    table->setCurrentCell(0, 0);
    for (int r = 1; r < 12; ++r)
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Delete);
    typeCell(table, 0, 0, QStringLiteral("42"));

    KwSStatTable *results = editor->rightHandPane()->statTable();
    const auto shown = [&](const QString &labelStart) {
        for (int row = 0; row < results->labels().size(); ++row) {
            if (results->labels().at(row).startsWith(labelStart))
                return results->item(row, 0) ? results->item(row, 0)->text() : QString();
        }
        return QStringLiteral("no row %1").arg(labelStart);
    };
    QCOMPARE(shown(QStringLiteral("n")), QStringLiteral("1"));
    QCOMPARE(shown(QStringLiteral("\"Median\"")), QStringLiteral("42"));
    QCOMPARE(shown(QStringLiteral("\"Lower Quartile\"")), QStringLiteral("42"));
    QCOMPARE(shown(QStringLiteral("\"Upper Quartile\"")), QStringLiteral("42"));
    QCOMPARE(shown(QStringLiteral("\"IQR\"")), QStringLiteral("0"));
    QCOMPARE(shown(QStringLiteral("D\\1")), QStringLiteral("42"));
    QCOMPARE(shown(QStringLiteral("\"Sample SD\"")), QStringLiteral("Undefined"));

    KwStatWidget *graph = editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_box_plot_of_one_mark"));
    QVERIFY(boxPlotInkAt(graph, picture, 0, 42) > 0);
    QCOMPARE(boxPlotInkAt(graph, picture, 0, 0), 0);
    QCOMPARE(boxPlotInkAt(graph, picture, 0, 21), 0);
    QCOMPARE(boxPlotInkAt(graph, picture, 0, 40), 0);
    properties->accept();
}

// Marks grouped into classes in column A with their frequencies in B: the results of the
// frequency column are those of the class midpoints (mean, sum), and its median and
// deciles those of the frequencies spread evenly over their classes, as worked out in R;
// its box plot's upper whisker runs to the end of the top class, 100.
void TestDrawStatFigure::groupedMarksSummarised()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, boxPlotType, false);
    QVERIFY(open.table);
    KwFigStat *figure = open.figure;
    KwStatProperties *properties = open.properties;
    KwSMainWidget *editor = open.editor;
    KwSDataTable *table = open.table;
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Right, Qt::ShiftModifier);
    for (int r = 1; r < 12; ++r)
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Delete);
    const QStringList classes = {"40-50", "50-60", "60-70", "70-80", "80-90", "90-100"};
    const QStringList counts = {"2", "5", "9", "12", "6", "3"};
    for (int r = 0; r < classes.size(); ++r) {
        typeCell(table, r, 0, classes.at(r));
        typeCell(table, r, 1, counts.at(r));
    }

    // Column B, the frequency column, is data set 2's: the second results column.
    KwSStatTable *results = editor->rightHandPane()->statTable();
    const auto shown = [&](const QString &label) {
        const int row = results->labels().indexOf(label);
        return row >= 0 && results->item(row, 1) ? results->item(row, 1)->text()
                                                 : QStringLiteral("no row %1").arg(label);
    };
    QCOMPARE(shown(QStringLiteral("n")), QStringLiteral("37"));
    QCOMPARE(shown(QStringLiteral("\"Mean\"   x_")), QStringLiteral("71.48648649"));
    QCOMPARE(shown(QStringLiteral("\"Sum\"   SIx")), QStringLiteral("2645"));
    QCOMPARE(shown(QStringLiteral("\"Median\"")), QStringLiteral("72.08333333"));
    QCOMPARE(shown(QStringLiteral("D\\1")), QStringLiteral("54.2"));
    QCOMPARE(shown(QStringLiteral("D\\5")), QStringLiteral("72.08333333"));
    QCOMPARE(shown(QStringLiteral("D\\9")), QStringLiteral("88.16666667"));

    KwStatWidget *graph = editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_box_plot_of_grouped_marks"));
    QVERIFY(boxPlotInkAt(graph, picture, 1, 95) > 0);
    QVERIFY(boxPlotInkAt(graph, picture, 1, 45) > 0);
    properties->accept();
}

void TestDrawStatFigure::storedGraphPaintedTwice_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("histogram") << histogramType;
    QTest::newRow("box plot") << boxPlotType;
    QTest::newRow("scatter") << 5;
}

// A statistics graph opened from a stored drawing has its kind and its layout before the
// page paints it, and painting it twice changes nothing of the figure: its record, the
// kind drawn, the click regions laid out, and the pixels shown.
void TestDrawStatFigure::storedGraphPaintedTwice()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.kwd"));
    {
        auto window = makeWindow();
        KwFigStat *figure = placeStatFigure(pageOf(window.get()), kind);
        QVERIFY(figure);
        QVERIFY(window->saveFile(path));
    }
    auto window = makeWindow();
    window->openFile(path);
    KwDrawWidget *page = pageOf(window.get());
    auto *figure = onlyStatFigure(page);
    QVERIFY(figure);
    QVERIFY(figure->view().kind());
    QCOMPARE(figure->view().kindType(), kind);
    const KwStatGraphBase *chosen = figure->view().kind();
    const QString regions = regionsText(figure->pageRegions());
    QVERIFY2(!figure->pageRegions().fixedRect(KwHitRegionSet::PlottedArea).isEmpty(), qPrintable(regions));

    const QString record = page->recordText(KwRecord::WriteVerbose);
    QRect frame;
    const QImage first = pagePicture(window.get(), figure, &frame);
    const QString recordOnce = page->recordText(KwRecord::WriteVerbose);
    const QImage second = pagePicture(window.get(), figure, &frame);
    KwTest::saveImage(second, QStringLiteral("draw_stat_painted_twice_%1").arg(kind));
    QVERIFY2(KwTest::firstDifference(record.split('\n'), recordOnce.split('\n')).isEmpty(),
             qPrintable(KwTest::firstDifference(record.split('\n'), recordOnce.split('\n'))));
    QCOMPARE(page->recordText(KwRecord::WriteVerbose), recordOnce);
    QCOMPARE(figure->view().kind(), chosen);
    QCOMPARE(figure->view().kindType(), kind);
    QCOMPARE(regionsText(figure->pageRegions()), regions);
    QCOMPARE(second, first);
    // The graph shows inside its frame: many pixels there are not the paper's white.
    int ink = 0;
    const QRect inside = frame.intersected(first.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += first.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY2(ink > 2000, qPrintable(QString::number(ink)));
}

void TestDrawStatFigure::angledPieLabelsAlongTheRadius_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<int>("labelled");
    QTest::addColumn<double>("middle"); // of the labelled sector, degrees clockwise from 12 o'clock
    QTest::newRow("upper right") << 1.0 << 3.0 << 0 << 45.0;
    QTest::newRow("lower right") << 3.0 << 1.0 << 0 << 135.0;
    QTest::newRow("lower left") << 1.0 << 3.0 << 1 << 225.0;
    QTest::newRow("upper left") << 3.0 << 1.0 << 1 << 315.0;
}

// A pie with angled labels on the page: the one labelled sector's label lies along the
// radius through the middle of its sector, on that sector's side of the pie.
void TestDrawStatFigure::angledPieLabelsAlongTheRadius()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(int, labelled);
    QFETCH(double, middle);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, 3);
    QVERIFY(figure);
    KwStatData3 &data = figure->statData();
    for (int k = 0; k < 3; ++k)
        data.editColumn(k).clear();
    data.editColumn(0).setCellText(0, QString::number(first));
    data.editColumn(0).setCellText(1, QString::number(second));
    data.editColumn(1).setCellText(labelled, QStringLiteral("Blue team"));
    for (int k = 0; k < 2; ++k)
        data.editColumn(k).markChanged();
    data.refreshColumnTypes();
    data.options().setGeneralTitle(QString());
    data.options().setPieGraphAngledText(true);
    data.options().setPieGraphSectorShow(0);
    figure->setChanged(true);

    QRect frame;
    const QImage shot = pagePicture(window.get(), figure, &frame);
    KwTest::saveImage(shot.copy(frame), QStringLiteral("draw_stat_pie_angled_label_%1").arg(int(middle)));
    // The label's ink: its centre and the direction along which it spreads most.
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    const QRect inside = frame.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) >= 90)
                continue;
            ++n;
            sx += x;
            sy += y;
            sxx += double(x) * x;
            syy += double(y) * y;
            sxy += double(x) * y;
        }
    }
    QVERIFY2(n > 30, qPrintable(QString::number(n)));
    const double mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double spread = 0.5 * std::atan2(2.0 * cxy, cxx - cyy) * 180.0 / M_PI;
    // The radius's direction on the screen (y down), as an angle of a line (modulo 180).
    const double radians = middle * M_PI / 180.0;
    const double radius = std::atan2(-std::cos(radians), std::sin(radians)) * 180.0 / M_PI;
    double off = std::fmod(std::fabs(spread - radius), 180.0);
    off = std::min(off, 180.0 - off);
    QVERIFY2(off < 8.0, qPrintable(QStringLiteral("label along %1, radius along %2").arg(spread).arg(radius)));
    const QPointF fromCentre = QPointF(mx, my) - QRectF(frame).center();
    QVERIFY2(fromCentre.x() * std::sin(radians) - fromCentre.y() * std::cos(radians) > 0.5 * frame.height() / 2,
             qPrintable(QStringLiteral("label centre %1 %2").arg(fromCentre.x()).arg(fromCentre.y())));
}

void TestDrawStatFigure::labelsOverTheNextSector_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("pie") << 3;
    QTest::newRow("divided bar") << 24;
}

// A thin first sector (a pie's sliver at 12 o'clock, a divided bar's narrow first segment)
// with a label wider than it: the label is written whole over the next sector, which is
// drawn after it but does not cover it.
void TestDrawStatFigure::labelsOverTheNextSector()
{
    QFETCH(int, kind);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, kind);
    QVERIFY(figure);
    KwStatData3 &data = figure->statData();
    for (int k = 0; k < 3; ++k)
        data.editColumn(k).clear();
    data.editColumn(0).setCellText(0, QStringLiteral("1"));
    data.editColumn(0).setCellText(1, QStringLiteral("19"));
    data.editColumn(1).setCellText(0, QStringLiteral("Favourite colours"));
    for (int k = 0; k < 2; ++k)
        data.editColumn(k).markChanged();
    data.refreshColumnTypes();
    data.options().setGeneralTitle(QString());
    data.options().setPieGraphAngledText(false);
    data.options().setPieGraphSectorShow(0);
    figure->setChanged(true);

    QRect frame;
    const QImage shot = pagePicture(window.get(), figure, &frame);
    KwTest::saveImage(shot.copy(frame), QStringLiteral("draw_stat_label_over_next_sector_%1").arg(kind));
    // Where the second sector lies beside the first one's label: left of the pie's
    // centre, or right of the first segment's end.
    const int firstEnd = frame.left() + 3 + int(0.05 * (frame.width() - 12));
    const int centre = frame.center().x();
    int inkOverSecond = 0;
    int ink = 0;
    const QRect inside = frame.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) >= 50)
                continue;
            ++ink;
            inkOverSecond += kind == 3 ? x < centre - 10 : x > firstEnd + 8;
        }
    }
    QVERIFY2(inkOverSecond > 20, qPrintable(QStringLiteral("%1 of %2").arg(inkOverSecond).arg(ink)));
}

void TestDrawStatFigure::unequalClassIntervals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("first"); // the height over the 0-10 class
    QTest::addColumn<double>("height"); // over the 10-30 class
    QTest::addColumn<double>("from"); // where the drawing meets the x axis
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("beside"); // where the grid's top line shows uncovered
    QTest::newRow("polygon, frequency") << 11 << 0 << 5.0 << 10.0 << -5.0 << 45.0 << 50.0;
    QTest::newRow("polygon, percentage") << 11 << 1 << 500.0 / 19.0 << 1000.0 / 19.0 << -5.0 << 45.0 << 50.0;
    QTest::newRow("polygon, frequency density") << 11 << 3 << 0.5 << 0.5 << -5.0 << 45.0 << 50.0;
    QTest::newRow("cumulative histogram, frequency") << 21 << 0 << 5.0 << 15.0 << 0.0 << 40.0 << 5.0;
    QTest::newRow("cumulative histogram, percentage")
            << 21 << 1 << 500.0 / 19.0 << 1500.0 / 19.0 << 0.0 << 40.0 << 5.0;
}

// Classes 0-10, 10-30 and 30-40 typed with frequencies 5, 10 and 4: over the wide class the
// frequency polygon's vertex stands at its frequency, percentage or frequency density
// (10 / 20), the cumulative histogram's bar at the running total 15 (or 78.95 %), both
// within the plane the axes show.
void TestDrawStatFigure::unequalClassIntervals()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(double, first);
    QFETCH(double, height);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, beside);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, kind, true);
    QVERIFY(open.table);
    KwFigStat *figure = open.figure;
    KwStatProperties *properties = open.properties;
    KwSMainWidget *editor = open.editor;
    KwSDataTable *table = open.table;
    KwStatData3 &data = figure->statData();
    const QStringList classes = {"0-10", "10-30", "30-40"};
    const QStringList counts = {"5", "10", "4"};
    for (int r = 0; r < 3; ++r) {
        typeCell(table, r, 2, classes.at(r));
        typeCell(table, r, 3, counts.at(r));
    }
    data.options().dataSet(0).setColumn(0, 3);
    data.options().dataSet(1).setColumn(0, -1);
    data.options().setHistogramShowFreq(mode);
    data.options().setGeneralTitle(QString());

    KwStatWidget *graph = editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_unequal_classes_%1_%2").arg(kind).arg(mode));
    const auto tinted = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return c.red() - std::max(c.green(), c.blue()) > 30;
    };
    // The drawing's ends on the x axis place the values.
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (tinted(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(right > left);
    // In the column of a value: the first and last tinted pixel, and the first grey one
    // (the top line of the grid), from the top.
    const auto column = [&](double value, int *first, int *last, int *grid) {
        const int x = int(std::lround(left + (value - from) / (to - from) * (right - left)));
        *first = *last = *grid = -1;
        for (int y = 0; y < picture.height(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (tinted(x, y)) {
                if (*first < 0)
                    *first = y;
                *last = y;
            } else if (*grid < 0 && c.red() < 235 && std::abs(c.red() - c.blue()) < 8) {
                *grid = y;
            }
        }
    };
    int top5, base, top20, grid, unused;
    column(5, &top5, &base, &unused);
    column(20, &top20, &unused, &unused);
    column(beside, &unused, &unused, &grid);
    const QString shown = QStringLiteral("x = 5 from %1 to %2, x = 20 from %3, grid from %4")
                                  .arg(top5).arg(base).arg(top20).arg(grid);
    QVERIFY2(top5 > 0 && top20 > 0 && grid > 0, qPrintable(shown));
    // Within the plane: not above the grid's top line.
    QVERIFY2(top20 >= grid - 1, qPrintable(shown));
    QVERIFY2(std::abs((base - top20) - (base - top5) * height / first) <= 3, qPrintable(shown));
}

void TestDrawStatFigure::stackedUnequalClassIntervals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    // Over the classes 0-10, 10-30 and 30-40: the top of the first set's band and the
    // top of the second's, which stands on it.
    QTest::addColumn<QVector<double>>("lower");
    QTest::addColumn<QVector<double>>("upper");
    QTest::newRow("polygon, frequency") << 19 << 0 << QVector<double>{5, 10, 4} << QVector<double>{8, 18, 6};
    QTest::newRow("polygon, percentage")
            << 19 << 1 << QVector<double>{500.0 / 19, 1000.0 / 19, 400.0 / 19}
            << QVector<double>{500.0 / 19 + 300.0 / 13, 1000.0 / 19 + 800.0 / 13, 400.0 / 19 + 200.0 / 13};
    QTest::newRow("polygon, frequency density")
            << 19 << 3 << QVector<double>{0.5, 0.5, 0.4} << QVector<double>{0.8, 0.9, 0.6};
    QTest::newRow("cumulative histogram, frequency")
            << 22 << 0 << QVector<double>{5, 15, 19} << QVector<double>{8, 26, 32};
    QTest::newRow("cumulative histogram, percentage")
            << 22 << 1 << QVector<double>{500.0 / 19, 1500.0 / 19, 100}
            << QVector<double>{500.0 / 19 + 300.0 / 13, 1500.0 / 19 + 1100.0 / 13, 200};
    QTest::newRow("cumulative histogram, frequency density")
            << 22 << 3 << QVector<double>{0.5, 1.0, 1.4} << QVector<double>{0.8, 1.7, 2.3};
}

// Two data sets over the classes 0-10, 10-30 and 30-40, typed with frequencies 5, 10, 4
// and 3, 8, 2, in a stacked frequency polygon or cumulative histogram: in the column of
// each class's middle each set's band ends where the hand values put it, the second set
// standing on the first in every display mode, and the y axis reaches the top of the pile.
void TestDrawStatFigure::stackedUnequalClassIntervals()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(QVector<double>, lower);
    QFETCH(QVector<double>, upper);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, kind, true);
    QVERIFY(open.table);
    KwStatData3 &data = open.figure->statData();
    data.options().dataSet(0).setColumn(0, 3);
    data.options().dataSet(1).setColumn(0, 6);
    data.options().setHistogramShowFreq(mode);
    data.options().setGeneralTitle(QString());
    const QStringList classes = {"0-10", "10-30", "30-40"};
    const QStringList first = {"5", "10", "4"};
    const QStringList second = {"3", "8", "2"};
    for (int r = 0; r < 3; ++r) {
        typeCell(open.table, r, 2, classes.at(r));
        typeCell(open.table, r, 3, first.at(r));
        typeCell(open.table, r, 5, classes.at(r));
        typeCell(open.table, r, 6, second.at(r));
    }

    KwStatWidget *graph = open.editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_stacked_unequal_classes_%1_%2").arg(kind).arg(mode));
    auto *kindShown = dynamic_cast<KwStatsGraphPlane *>(graph->graphKind());
    QVERIFY(kindShown);
    const KwPlane5 &plane = kindShown->plane();
    const double scale = graph->viewScale(); // the widget paints the layout scaled
    // A set's band and its top line tint the paper in its colour's strongest channel (red
    // for the first set, green for the second), which the grey grid does not.
    const auto isFill = [&](int set, int x, int y) {
        const QColor f = data.options().dataSet(set).fillBrush().color();
        const QColor c = picture.pixelColor(x, y);
        const int fc[3] = {f.red(), f.green(), f.blue()};
        const int cc[3] = {c.red(), c.green(), c.blue()};
        const int strongest = int(std::max_element(fc, fc + 3) - fc);
        return cc[strongest] - std::max(cc[(strongest + 1) % 3], cc[(strongest + 2) % 3]) > 30;
    };
    // In the column of each class's middle, the topmost pixel of each set's band against
    // the pixel of the hand value.
    const double middles[3] = {5, 20, 35};
    for (int i = 0; i < 3; ++i) {
        const int x = int(std::lround(plane.toScreen(middles[i], 0.0).x * scale));
        const int base = int(plane.toScreen(middles[i], 0.0).y * scale);
        int tops[2] = {-1, -1};
        for (int set = 0; set < 2; ++set) {
            for (int y = 0; y < base && tops[set] < 0; ++y) {
                if (isFill(set, x, y))
                    tops[set] = y;
            }
        }
        const double wanted[2] = {plane.toScreen(middles[i], lower.at(i)).y * scale,
                                  plane.toScreen(middles[i], upper.at(i)).y * scale};
        const QString shown = QStringLiteral("x = %1: the first set from %2 (%3 wanted), the second from %4 (%5 wanted)")
                                      .arg(middles[i]).arg(tops[0]).arg(wanted[0]).arg(tops[1]).arg(wanted[1]);
        // The y axis reaches the top of the pile.
        QVERIFY2(plane.containsPoint(middles[i], upper.at(i)), qPrintable(shown));
        QVERIFY2(std::abs(tops[0] - wanted[0]) <= 3, qPrintable(shown));
        QVERIFY2(std::abs(tops[1] - wanted[1]) <= 3, qPrintable(shown));
    }
}

void TestDrawStatFigure::stemsOfTypedValues_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QVector<int>>("together"); // pairs of rows whose leaves share a stem
    QTest::addColumn<QVector<int>>("apart"); // pairs of rows on different stems
    QTest::newRow("tenths") << QStringList{"0.12", "0.25", "0.3", "0.34", "0.41", "0.5", "0.7"}
                            << QVector<int>{2, 3} << QVector<int>{1, 2};
    QTest::newRow("negative tenths") << QStringList{"-0.7", "-0.5", "-0.3", "-0.34", "-0.12", "-0.62"}
                                     << QVector<int>{2, 3} << QVector<int>{0, 5, 2, 4};
    QTest::newRow("thousands") << QStringList{"123", "1534", "2210", "12305", "15120"}
                               << QVector<int>{0, 1, 3, 4} << QVector<int>{0, 3};
}

// Values typed into the statistics window's stem-and-leaf plot stand on their stems: with
// stems of 0.1, 0.3 beside 0.34 on 0.3, not on 0.2 where it read 0.20, and -0.7 on -0.7,
// not beside -0.62 on -0.6; values up to 15120 on stems of ten thousands, not all on one
// stem 0 whose leaves were their units digits.
void TestDrawStatFigure::stemsOfTypedValues()
{
    QFETCH(QStringList, values);
    QFETCH(QVector<int>, together);
    QFETCH(QVector<int>, apart);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, 7, true);
    QVERIFY(open.table);
    KwStatData3 &data = open.figure->statData();
    data.options().dataSet(0).setColumn(0, 0);
    data.options().dataSet(1).setColumn(0, -1);
    data.options().setStemLeafAllowSplit(false);
    data.options().setStemLeafNumStems(12);
    for (int r = 0; r < values.size(); ++r)
        typeCell(open.table, r, 0, values.at(r));

    KwStatWidget *graph = open.editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_stems_of_typed_values_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    // Each leaf's text box, by its row.
    QMap<int, QRectF> leaves;
    for (const KwSRegionRec &rec : graph->hitRegions().regionRecs())
        leaves.insert(rec.item, rec.rect);
    QCOMPARE(leaves.size(), values.size());
    const auto line = [&](int row) { return int(std::lround(leaves.value(row).top())); };
    for (int i = 0; i + 1 < together.size(); i += 2)
        QCOMPARE(line(together.at(i)), line(together.at(i + 1)));
    for (int i = 0; i + 1 < apart.size(); i += 2)
        QVERIFY2(line(apart.at(i)) != line(apart.at(i + 1)),
                 qPrintable(QStringLiteral("%1 and %2 on one stem").arg(values.at(apart.at(i)), values.at(apart.at(i + 1)))));
}

void TestDrawStatFigure::residualsOutsideTheModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<QVector<double>>("residuals"); // by row, NaN where none is plotted
    const double none = std::nan("");
    // lm(log(y) ~ log(x)) on the rows of positive x: a = 2.818741, b = 0.98401; at x = 0
    // the model gives 0.
    QTest::newRow("power, x of 0 and below") << 2 << QStringList{"-1", "0", "1", "2", "3", "4"}
                                             << QStringList{"1", "2", "3", "5", "8", "12"}
                                             << QVector<double>{none, 2, 0.1812589, -0.5753448, -0.3089721, 0.9722155};
    // No reciprocal fits an x of 0: no residuals, where y itself was plotted.
    QTest::newRow("reciprocal, a zero x") << 6 << QStringList{"0", "1", "2", "3", "4"}
                                          << QStringList{"1", "3", "5", "8", "12"}
                                          << QVector<double>{none, none, none, none, none};
}

// Pairs typed into the statistics window's residuals graph where the model has no value
// for a row or fits none: the graph plots the residuals of the rows the fit has, each where
// R puts it and within the plane, and none from an earlier fit or from no fit at all.
void TestDrawStatFigure::residualsOutsideTheModel()
{
    QFETCH(int, model);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(QVector<double>, residuals);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, 12, true);
    QVERIFY(open.table);
    KwStatData3 &data = open.figure->statData();
    data.options().dataSet(0).setColumn(0, 0);
    data.options().dataSet(0).setColumn(1, 1);
    data.options().dataSet(0).setRegressionModel(model);
    data.options().dataSet(1).setColumn(0, -1);
    for (int r = 0; r < xs.size(); ++r) {
        typeCell(open.table, r, 0, xs.at(r));
        typeCell(open.table, r, 1, ys.at(r));
    }

    KwStatWidget *graph = open.editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_residuals_outside_the_model_%1").arg(model));
    auto *kind = dynamic_cast<KwStatsGraphPlane *>(graph->graphKind());
    QVERIFY(kind);
    QMap<int, QPointF> marks;
    for (const KwSRegionRec &rec : graph->hitRegions().regionRecs()) {
        if (rec.group == 0)
            marks.insert(rec.item, rec.rect.center());
    }
    // A mark's centre is a whole graph unit: the residual within a unit's worth of y, as
    // the y axis's span gives it (the plane holds points beyond it at its edge).
    const double low = kind->extents().yMin();
    const double high = kind->extents().yMax();
    QVERIFY(high > low);
    const double perUnit = std::abs(kind->plane().toScreen(0, low).y - kind->plane().toScreen(0, high).y) / (high - low);
    for (int r = 0; r < residuals.size(); ++r) {
        if (std::isnan(residuals.at(r))) {
            QVERIFY2(!marks.contains(r), qPrintable(QStringLiteral("a residual for row %1").arg(r + 1)));
            continue;
        }
        QVERIFY2(marks.contains(r), qPrintable(QStringLiteral("no residual for row %1").arg(r + 1)));
        const KwVector shown = kind->plane().toWorld(marks.value(r), false);
        const QString text = QStringLiteral("row %1 at %2, %3").arg(r + 1).arg(shown.x).arg(shown.y);
        QVERIFY2(kind->plane().containsPoint(shown.x, shown.y), qPrintable(text));
        QVERIFY2(std::abs(shown.y - residuals.at(r)) <= 1.0 / perUnit, qPrintable(text));
    }
}

void TestDrawStatFigure::scatterResidualsOutsideTheModel_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("power") << 2;
    QTest::newRow("logarithmic") << 4;
}

// A scatter graph showing its residuals, of pairs with x of -1 and 0 where the power or
// logarithmic model has no value: those points get no residual, so nothing of the set
// is drawn below the x axis, where a stray dotted line ran off the plot.
void TestDrawStatFigure::scatterResidualsOutsideTheModel()
{
    QFETCH(int, model);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, 5, true);
    QVERIFY(open.table);
    KwStatData3 &data = open.figure->statData();
    KwOptionDataSet &set = data.options().dataSet(0);
    set.setColumn(0, 0);
    set.setColumn(1, 1);
    set.setRegressionModel(model);
    set.setShowLine(true);
    set.setShowResiduals(true);
    data.options().dataSet(1).setColumn(0, -1);
    const QStringList xs = {"-1", "0", "1", "2", "3", "4"};
    const QStringList ys = {"1", "2", "3", "5", "8", "12"};
    for (int r = 0; r < xs.size(); ++r) {
        typeCell(open.table, r, 0, xs.at(r));
        typeCell(open.table, r, 1, ys.at(r));
    }

    KwStatWidget *graph = open.editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_scatter_residuals_outside_the_model_%1").arg(model));
    auto *kind = dynamic_cast<KwStatsGraphPlane *>(graph->graphKind());
    QVERIFY(kind);
    const int axis = int(kind->plane().toScreen(0, 0).y * graph->viewScale());
    const QColor pen = set.pen().pen().color();
    int below = 0;
    for (int y = axis + 3; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            below += c.red() - std::max(c.green(), c.blue()) > 30 && pen.red() > pen.green();
        }
    }
    QCOMPARE(below, 0);
}

// A line graph of nine values, the first four rows labelled: every row has its place on
// the axis, so the line rises evenly across the plot; none of the last five values is
// piled at the axis's end.
void TestDrawStatFigure::lineGraphRowsPastTheLabels()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const OpenStatFigure open = openStatFigure(page, lineGraphType, true);
    QVERIFY(open.table);
    KwFigStat *figure = open.figure;
    KwStatProperties *properties = open.properties;
    KwSMainWidget *editor = open.editor;
    KwSDataTable *table = open.table;
    KwStatData3 &data = figure->statData();
    const QStringList days = {"Mon", "Tue", "Wed", "Thu"};
    for (int r = 0; r < days.size(); ++r)
        typeCell(table, r, 0, days.at(r));
    for (int r = 0; r < 9; ++r)
        typeCell(table, r, 1, QString::number(r + 1));
    data.options().dataSet(0).setColumn(0, 1);
    data.options().dataSet(1).setColumn(0, -1);
    data.options().setGeneralTitle(QString());

    KwStatWidget *graph = editor->graph();
    QVERIFY(graph);
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_line_graph_rows_past_labels"));
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1, tallest = 0;
    for (int x = 0; x < picture.width(); ++x) {
        int inColumn = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() - std::max(c.green(), c.blue()) > 30) {
                ++inColumn;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        tallest = std::max(tallest, inColumn);
    }
    QVERIFY(right > left && bottom > top);
    // An even rise: the line is about as wide as it is tall in any stretch, never a
    // tower of points in one column.
    QVERIFY2(tallest < (bottom - top) / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(tallest).arg(bottom - top)));
    QVERIFY2(right - left > picture.width() / 2, qPrintable(QString::number(right - left)));
}

KW_TEST_MAIN(TestDrawStatFigure)
#include "tst_drawstatfigure.moc"
