// The statistics window told of every change as it is made: a graph type chosen through
// the options dialog or the toolbar, a data set cleared from its button, a cell typed, and
// the undo of each. After the change the window's graph and the figure on the page show
// the new state, drawn as a graph made afresh from the same data draws it; painting them
// again with nothing changed chooses no kind and prepares nothing, so a paint only reads.
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwteststatkinds.h"
#include "kwteststattable.h"
#include "kwdrawtestpage.h"
#include "kwdrawteststat.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/preferences/kwdrawpreferencetree.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "shell/properties/kwpropertiespage.h"
#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatgraphbase.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwsstatpreferencespage.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/util/kwstatcompatibility.h"
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>


namespace {

using namespace KwDrawTest;

constexpr int histogramType = 8;
constexpr int boxPlotType = 2;

// The chooser picks a kind (and presses "Set As Default" first when asked), then closes
// with OK or Cancel; the options dialog shows its data set page, whose kind button runs
// the chooser again, and closes with OK.
class Answers : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog)) {
            QTest::mouseClick(chooser->typeButton(KwSGraphType(kind)), Qt::LeftButton);
            if (setAsDefault)
                QTest::mouseClick(chooser->setAsDefaultButton(), Qt::LeftButton);
            QTest::mouseClick(chooser->buttonBox()->button(chooserOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
            return chooser->result();
        }
        auto *options = qobject_cast<KwSGraphOptionsDlg *>(dialog);
        if (!options)
            return other ? other(dialog) : int(QDialog::Rejected);
        options->show();
        if (KwPropertiesPage *page = options->currentPage()) {
            if (auto *kindButton = page->findChild<QPushButton *>(QStringLiteral("graphType")))
                QTest::mouseClick(kindButton, Qt::LeftButton);
        }
        QTest::mouseClick(options->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        options->hide();
        return options->result();
    }

    int kind = boxPlotType;
    bool setAsDefault = false;
    bool chooserOk = true;
    // Any other dialog.
    std::function<int(QDialog *)> other;
};

// A statistics figure on the page as a stored drawing brings it: data set 1 a histogram
// of column A, data set 2 a box plot of column B.
KwFigStat *placeStatFigure(KwDrawWidget *page)
{
    auto *figure = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
    if (!figure)
        return nullptr;
    static_cast<KwFigure *>(figure)->setPage(page);
    page->figures().append(figure);
    page->connectFigure(figure);
    figure->setScale(page->resolution());
    KwTest::place(*figure, {{1500, 1500}, {25000, 1500}, {25000, 19000}, {1500, 19000}});
    KwTest::fillForKind(figure->statData(), histogramType);
    figure->statData().options().dataSet(1).setGraphType(boxPlotType);
    figure->refreshData();
    return figure;
}

int firstTypeOf(const KwStatData3 &data)
{
    return data.options().firstCompleteDataSet().graphType();
}

// The figure as the page paints it, into an image of its frame's size.
QImage figurePicture(const KwFigStat &figure)
{
    const QRect frame = figure.graphRect();
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(-frame.topLeft());
    figure.drawLine(&painter, KwPen(), QBrush(), nullptr);
    return image;
}


// A figure made afresh over a copy of figure's data, in the same frame and laid out, as
// a drawing read again brings it; the registry holds it until discarded.
KwFigStat *freshCopy(KwFigStat *figure, double resolution)
{
    auto *other = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
    if (!other)
        return nullptr;
    other->setScale(resolution);
    KwTest::place(*other, {{1500, 1500}, {25000, 1500}, {25000, 19000}, {1500, 19000}});
    other->statData().copyFrom(figure->statData());
    other->refreshData();
    other->UpdateGeometryInfo();
    return other;
}

// The page's picture, nothing selected.
QImage pagePicture(KwDraw *window)
{
    pageOf(window)->clearSelection();
    return window->drawCollection()->grab().toImage();
}

// The click regions a paint of the graph on screen records: a kind of its own laid out
// and painted with a painter set as the graph's paintEvent sets its own, onto an image of
// the graph's size and resolution.
KwHitRegionSet regionsAPaintRecords(const KwStatWidget &graph, const KwStatData3 &data)
{
    KwHitRegionSet regions;
    const std::unique_ptr<KwStatGraphBase> kind = createStatGraphKind(firstTypeOf(data));
    if (!kind)
        return regions;
    kind->setData(&data);
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(graph.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(graph.logicalDpiY() / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(graph.font());
    const double scale = graph.viewScale();
    painter.scale(scale, scale);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::white);
    const QRect area = QRect(0, 0, int(graph.width() / scale), int(graph.height() / scale)).adjusted(20, 20, -20, -20);
    kind->layOutFor(&painter, area, nullptr, false);
    kind->paint(&painter, area, &regions, KwStatGraphBase::Canvas::Direct);
    return regions;
}

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// The statistics figure on the page made a bar graph (type 1), its data refreshed.
KwFigStat *placeBarGraph(KwDrawWidget *page)
{
    KwFigStat *figure = placeStatFigure(page);
    if (figure) {
        figure->statData().setGraphType(1);
        figure->refreshData();
    }
    return figure;
}

} // namespace

class TestDrawStatNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs.kind = boxPlotType;
        m_dialogs.setAsDefault = false;
        m_dialogs.chooserOk = true;
        m_dialogs.other = {};
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void everyChangeReachesTheGraphs_data();
    void everyChangeReachesTheGraphs();
    void preferencesReachTheGraphs();
    void pointDraggedAfterTheKindChanged();
    void markClickedAfterAChange_data();
    void markClickedAfterAChange();

private:
    Answers m_dialogs;
};

enum class Edit { MarkTyped, OtherSetTyped, TypeChosen };
Q_DECLARE_METATYPE(Edit)

enum class Change { OptionsDialogType, ToolbarType, SetAsDefaultCancelled, DataSetCleared, CellTyped, FillDown, ColumnKind };
Q_DECLARE_METATYPE(Change)

void TestDrawStatNotices::everyChangeReachesTheGraphs_data()
{
    QTest::addColumn<Change>("change");
    // The graph type the first complete data set has after the change.
    QTest::addColumn<int>("type");
    // Whether the window's Ctrl+Z takes the change back.
    QTest::addColumn<bool>("undone");
    QTest::newRow("options dialog, graph type") << Change::OptionsDialogType << boxPlotType << false;
    QTest::newRow("options dialog, graph type undone") << Change::OptionsDialogType << boxPlotType << true;
    QTest::newRow("toolbar chooser") << Change::ToolbarType << boxPlotType << false;
    QTest::newRow("chooser's Set As Default, then Cancel") << Change::SetAsDefaultCancelled << boxPlotType << false;
    // Data set 2, the box plot, is the first complete one once data set 1 is cleared.
    QTest::newRow("data set button, Clear") << Change::DataSetCleared << boxPlotType << false;
    QTest::newRow("data set button, Clear undone") << Change::DataSetCleared << boxPlotType << true;
    QTest::newRow("cell typed") << Change::CellTyped << histogramType << false;
    QTest::newRow("cell typed, undone") << Change::CellTyped << histogramType << true;
    QTest::newRow("fill handle dragged") << Change::FillDown << histogramType << false;
    QTest::newRow("fill handle dragged, undone") << Change::FillDown << histogramType << true;
    QTest::newRow("column made a frequency column") << Change::ColumnKind << histogramType << false;
}

void TestDrawStatNotices::everyChangeReachesTheGraphs()
{
    QFETCH(Change, change);
    QFETCH(int, type);
    QFETCH(bool, undone);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page);
    QVERIFY(figure);
    KwStatProperties *properties = openActiveStatWindow(page, figure);
    QVERIFY(properties);
    KwSMainWidget *editor = properties->mainWidget();
    KwSDataTable *table = editor->dataTable();
    KwStatWidget *graph = figure->editorGraph();
    QVERIFY(graph);
    table->setFocus();
    table->setCurrentCell(0, 0);
    QCoreApplication::processEvents();
    KwStatData3 &data = figure->statData();
    const auto firstType = [&data] { return data.options().firstCompleteDataSet().graphType(); };
    QCOMPARE(firstType(), histogramType);
    QCOMPARE(graph->graphKindType(), histogramType);
    table->clearSelection();
    const QImage graphBefore = graph->grab().toImage();
    const QImage pageBefore = pagePicture(window.get());
    const QImage figureBefore = figurePicture(*figure);
    const auto cellCentre = [table](int row, int column) {
        return table->visualRect(table->model()->index(row, column)).center();
    };
    // From the change on, the figure asks the page to repaint it.
    QSignalSpy asked(figure, &KwFigure::needUpdate);

    switch (change) {
    case Change::OptionsDialogType:
        QTest::mouseClick(editor->toolbar()->dataSetButton(0), Qt::LeftButton);
        QCOMPARE(data.options().dataSet(0).graphType(), boxPlotType);
        break;
    case Change::ToolbarType:
        QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
        break;
    case Change::SetAsDefaultCancelled:
        m_dialogs.setAsDefault = true;
        m_dialogs.chooserOk = false;
        QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
        break;
    case Change::DataSetCleared: {
        QPushButton *button = editor->toolbar()->dataSetButton(0);
        chooseFromContextMenu(QStringLiteral("Clear"));
        emit button->customContextMenuRequested(button->rect().center());
        QCOMPARE(data.options().dataSet(0).column(0), -1);
        break;
    }
    case Change::CellTyped:
        // 34 becomes 3: a class far left of the others.
        KwTest::typeCell(table, 0, 0, QStringLiteral("3"));
        break;
    case Change::FillDown: {
        // The marks' last two, 22 and 37, dragged three rows further: 52, 67, 82.
        table->selectRange(10, 0, 11, 0, true);
        table->viewport()->repaint();
        const QPoint handle = table->fillHandle().center();
        moveTo(table->viewport(), handle);
        QCOMPARE(table->fillState(), 1);
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, handle);
        const QPoint below = cellCentre(14, 0);
        moveTo(table->viewport(), below, Qt::LeftButton);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, below);
        QCOMPARE(table->itemText(14, 0), QStringLiteral("82"));
        break;
    }
    case Change::ColumnKind:
        // Column B made the frequencies of column A: the histogram counts each mark so often.
        rightClickMenuEntry(table->viewport(), cellCentre(0, 1), QStringLiteral("Set to frequency"));
        QCOMPARE(data.column(1).dataType(), int(KwStatColumn3::Frequency));
        break;
    }
    // Set As Default tells only the data (the chooser was cancelled): the page takes the
    // new kind at its next paint.
    if (change != Change::SetAsDefaultCancelled)
        QVERIFY2(asked.count() > 0, "the page was not asked to repaint");
    QCOMPARE(firstType(), type);
    if (undone) {
        editor->undoAction()->trigger();
        QCOMPARE(firstType(), histogramType);
    }
    QCoreApplication::processEvents();
    table->clearSelection();

    // The window's graph: the kind of the data as it stands, drawn as a graph made afresh
    // from a copy of the data draws it.
    const QImage graphAfter = graph->grab().toImage();
    KwTest::saveImage(properties->grab().toImage(), QStringLiteral("statnotices-window-") + QTest::currentDataTag());
    QCOMPARE(graph->graphKindType(), firstType());
    KwStatWidget fresh(false, true);
    fresh.statData()->copyFrom(data);
    fresh.refreshData();
    fresh.resize(graph->size());
    const QImage freshGraph = fresh.grab().toImage();
    if (freshGraph != graphAfter)
        KwTest::saveImage(freshGraph, QStringLiteral("statnotices-fresh-") + QTest::currentDataTag());
    QVERIFY(freshGraph == graphAfter);
    QCOMPARE(graphAfter == graphBefore, undone);

    // The page's figure: its kind follows, it paints as a figure made afresh does, and
    // the page shows it.
    QCOMPARE(figure->view().kindType(), firstType());
    KwFigStat *other = freshCopy(figure, page->resolution());
    QVERIFY(other);
    const QImage figureAfter = figurePicture(*figure);
    const QImage otherPicture = figurePicture(*other);
    GADFactory::global().discardFigure(other);
    QVERIFY(otherPicture == figureAfter);
    QCOMPARE(figureAfter == figureBefore, undone);
    const QImage pageAfter = pagePicture(window.get());
    KwTest::saveImage(pageAfter, QStringLiteral("statnotices-page-") + QTest::currentDataTag());
    QCOMPARE(pageAfter == pageBefore, undone);

    // Painted twice more with nothing changed: the same kinds, none chosen or prepared.
    const int preparations = graph->preparationCount();
    const KwStatGraphBase *shown = graph->graphKind();
    const KwStatGraphBase *onPage = figure->view().kind();
    const QString record = data.toRecordText(0);
    graph->repaint();
    graph->repaint();
    pagePicture(window.get());
    pagePicture(window.get());
    QCOMPARE(graph->preparationCount(), preparations);
    QCOMPARE(graph->graphKind(), shown);
    QCOMPARE(figure->view().kind(), onPage);
    QCOMPARE(graph->graphKindType(), firstType());
    QCOMPARE(data.toRecordText(0), record);
    QVERIFY(graph->grab().toImage() == graphAfter);
    properties->accept();
}

// The drawing preferences accepted with other arrows on the statistics axes and the
// quartiles taken from the percentiles: the figure on the page is laid out anew (the
// points hung on it find its new plane) and its box plot shows the new quartiles, as a
// figure made afresh shows them, and so does the open window's graph.
void TestDrawStatNotices::preferencesReachTheGraphs()
{
    KwStatCompatibility::instance()->setQuartileMethod(0);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page);
    QVERIFY(figure);
    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    KwStatWidget *graph = figure->editorGraph();
    const QString regionsBefore = regionsText(figure->pageRegions());
    const QImage graphBefore = graph->grab().toImage();
    const QImage figureBefore = figurePicture(*figure);

    bool shown = false;
    m_dialogs.other = [&shown](QDialog *dialog) {
        auto *tree = qobject_cast<KwDrawPreferenceTree *>(dialog);
        if (!tree)
            return int(QDialog::Rejected);
        tree->show();
        for (KwOptionAxis5 *axis : {&tree->statOptions().plane().xOpt(), &tree->statOptions().plane().yOpt()}) {
            axis->setExpandScaleForArrows(!axis->expandScaleForArrows());
            axis->setArrowSize(axis->arrowSize() * 3 + 10);
        }
        const QList<QListWidgetItem *> items = tree->tree()->findItems(QStringLiteral("Stat: Other"), Qt::MatchExactly);
        if (items.size() != 1)
            return int(QDialog::Rejected);
        tree->tree()->setCurrentItem(items.first());
        auto *p75 = tree->statPage()->findChild<QRadioButton *>(QStringLiteral("p75"));
        if (!p75)
            return int(QDialog::Rejected);
        QTest::mouseClick(p75, Qt::LeftButton, {}, QPoint(6, p75->height() / 2));
        shown = true;
        tree->accept();
        tree->hide();
        return tree->result();
    };
    window->action(KwMainWindow::Preferences)->trigger();
    QVERIFY(shown);
    QCOMPARE(KwStatCompatibility::instance()->quartileMethod(), 2);
    QCoreApplication::processEvents();

    KwFigStat *other = freshCopy(figure, page->resolution());
    QVERIFY(other);
    const QString regionsFresh = regionsText(other->pageRegions());
    const QImage figureFresh = figurePicture(*other);
    GADFactory::global().discardFigure(other);
    QVERIFY(regionsFresh != regionsBefore);
    QCOMPARE(regionsText(figure->pageRegions()), regionsFresh);
    const QImage figureAfter = figurePicture(*figure);
    KwTest::saveImage(figureAfter, QStringLiteral("statnotices-preferences-figure"));
    QVERIFY(figureAfter != figureBefore);
    QVERIFY(figureAfter == figureFresh);

    properties->mainWidget()->dataTable()->clearSelection();
    const QImage graphAfter = graph->grab().toImage();
    KwStatWidget fresh(false, true);
    fresh.statData()->copyFrom(figure->statData());
    fresh.refreshData();
    fresh.resize(graph->size());
    QVERIFY(graphAfter != graphBefore);
    QVERIFY(fresh.grab().toImage() == graphAfter);
    KwStatCompatibility::instance()->setQuartileMethod(0);
    properties->accept();
}

// A bar graph made a column graph through the toolbar's chooser, then a column's top
// dragged up in the window: the mark takes the value under the pointer on the column
// graph's scale, as a graph made afresh over the same data reads it there.
void TestDrawStatNotices::pointDraggedAfterTheKindChanged()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeBarGraph(page);
    QVERIFY(figure);
    KwStatData3 &data = figure->statData();
    KwStatProperties *properties = openActiveStatWindow(page, figure);
    QVERIFY(properties);
    KwSMainWidget *editor = properties->mainWidget();
    KwStatWidget *graph = figure->editorGraph();
    graph->grab();

    m_dialogs.kind = 10;
    QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
    QCOMPARE(firstTypeOf(data), 10);
    QCoreApplication::processEvents();
    graph->repaint();
    const KwSRegionRec *column = nullptr;
    for (const KwSRegionRec &rec : graph->hitRegions().regionRecs()) {
        if (rec.group == 0 && rec.item == 0)
            column = &rec;
    }
    QVERIFY(column);
    // The regions are in graph units: the widget's pixels over its view scale.
    const double scale = graph->viewScale();
    const QPointF from(column->rect.center().x(), column->rect.top() + 2);
    const QPointF to = from - QPointF(0, 30);
    const auto onScreen = [scale](const QPointF &p) { return QPoint(qRound(p.x() * scale), qRound(p.y() * scale)); };

    KwStatWidget fresh(false, true);
    fresh.statData()->copyFrom(data);
    fresh.refreshData();
    fresh.setViewScale(scale);
    fresh.resize(graph->size());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    fresh.grab();
    const QPoint dropped = onScreen(to);
    const double expected = std::round(fresh.toWorld(QPointF(int(dropped.x() / scale), int(dropped.y() / scale))).y);
    QVERIFY2(expected > 36, qPrintable(QString::number(expected)));

    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, onScreen(from));
    moveTo(graph, onScreen(from - QPointF(0, 15)), Qt::LeftButton);
    moveTo(graph, dropped, Qt::LeftButton);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, dropped);
    QCOMPARE(data.column(0).cellPointer(0)->m_value, expected);
    KwTest::saveImage(properties->grab().toImage(), QStringLiteral("statnotices-dragged"));
    properties->accept();
}

void TestDrawStatNotices::markClickedAfterAChange_data()
{
    QTest::addColumn<Edit>("edit");
    // The data set whose mark is clicked, -1 for any.
    QTest::addColumn<int>("clickedSet");
    QTest::newRow("a mark typed into the table") << Edit::MarkTyped << -1;
    // A row only data set 2 has: every slot narrows, and data set 1's bars with them.
    QTest::newRow("a mark of the other set typed") << Edit::OtherSetTyped << 0;
    QTest::newRow("the graph type chosen on the toolbar") << Edit::TypeChosen << -1;
}

// A bar graph in the figure's window changed, and clicked before anything is painted: the
// press finds the mark of the changed graph under the pointer (also one of a data set the
// change moved from another set's column), since the window's graph
// holds the click regions the change shows, those a paint of it records. Painting it
// twice after leaves the regions and the data as they were.
void TestDrawStatNotices::markClickedAfterAChange()
{
    QFETCH(Edit, edit);
    QFETCH(int, clickedSet);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeBarGraph(page);
    QVERIFY(figure);
    KwStatData3 &data = figure->statData();
    KwStatProperties *properties = openActiveStatWindow(page, figure);
    QVERIFY(properties);
    KwSMainWidget *editor = properties->mainWidget();
    KwStatWidget *graph = figure->editorGraph();
    graph->repaint();
    const KwHitRegionSet before = graph->hitRegions();
    QVERIFY(!before.regionRecs().empty());

    PaintCounter paints;
    graph->installEventFilter(&paints);
    if (edit == Edit::MarkTyped) {
        KwTest::typeCell(editor->dataTable(), 12, 0, QStringLiteral("52"));
        QCOMPARE(data.cellText(0, 12), QStringLiteral("52"));
    } else if (edit == Edit::OtherSetTyped) {
        KwTest::typeCell(editor->dataTable(), 12, 1, QStringLiteral("14"));
        QCOMPARE(data.cellText(1, 12), QStringLiteral("14"));
    } else {
        m_dialogs.kind = 10;
        QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
        QCOMPARE(firstTypeOf(data), 10);
    }
    QCOMPARE(paints.count, 0);
    const KwHitRegionSet fresh = regionsAPaintRecords(*graph, data);
    QCOMPARE(regionsText(graph->hitRegions()), regionsText(fresh));

    // A mark of the changed graph as a paint of it places it, which no region of the same
    // mark before covered, and the first region under its centre.
    KwSRegionRec target;
    bool found = false;
    for (const KwSRegionRec &rec : fresh.regionRecs()) {
        if (clickedSet >= 0 && rec.group != clickedSet)
            continue;
        const QPoint centre = rec.rect.center().toPoint();
        bool coveredBefore = false;
        for (const KwSRegionRec &old : before.regionRecs())
            coveredBefore = coveredBefore || (old.group == rec.group && old.item == rec.item && old.rect.contains(centre));
        std::vector<KwSRegionRec> under;
        if (!coveredBefore && fresh.findRegionRec(centre, under) && under.front().group == rec.group
            && under.front().item == rec.item) {
            target = rec;
            found = true;
            break;
        }
    }
    QVERIFY(found);
    const double scale = graph->viewScale();
    const QPointF centre = target.rect.center().toPoint();
    const QPoint at(int(std::ceil(centre.x() * scale)), int(std::ceil(centre.y() * scale)));
    QSignalSpy grabbed(graph->uiManager(), &KwSUiManager::grabData);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(grabbed.count(), 1);
    const KwSRegionRec grabbedMark = grabbed.at(0).at(0).value<KwSRegionRec>();
    QCOMPARE(grabbedMark.group, target.group);
    QCOMPARE(grabbedMark.item, target.item);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(paints.count, 0);

    // The press selected the mark's cells, which the graph shows highlighted.
    const QString regions = regionsText(graph->hitRegions());
    const QString record = data.toRecordText(KwRecord::WriteVerbose);
    QCOMPARE(regions, regionsText(regionsAPaintRecords(*graph, data)));
    QImage shots[2];
    for (QImage &shot : shots) {
        graph->repaint();
        shot = graph->grab().toImage();
        QCOMPARE(regionsText(graph->hitRegions()), regions);
        QCOMPARE(data.toRecordText(KwRecord::WriteVerbose), record);
    }
    QVERIFY(paints.count >= 2);
    QCOMPARE(shots[1], shots[0]);
    graph->removeEventFilter(&paints);
    KwTest::saveImage(properties->grab().toImage(),
                      edit == Edit::MarkTyped       ? QStringLiteral("statnotices-clicked-after-typing")
                      : edit == Edit::OtherSetTyped ? QStringLiteral("statnotices-clicked-after-the-other-set")
                                                    : QStringLiteral("statnotices-clicked-after-the-type"));
    properties->accept();
}

KW_TEST_MAIN(TestDrawStatNotices)
#include "tst_drawstatnotices.moc"
