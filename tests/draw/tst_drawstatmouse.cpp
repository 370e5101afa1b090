// The mouse on a statistics graph in its window: the rubber band makes the data table
// select the cells of the marks it encloses, a pie's slices by where they are drawn; a
// bar dragged writes the length the pointer gives it into its cell, as one undo step.
#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwdrawteststat.h"
#include "kwteststattable.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/mainwindow/kwmainwindow.h"
#include "shell/undo/kwundostack.h"

#include <QtTest/QtTest>
#include <QtGui/QScreen>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

namespace {

using namespace KwDrawTest;

constexpr int pieType = 3;

// Where a band is drawn over a pie of centre c and radius r: round the whole graph, over
// the half right or left of the centre, or over the empty corner above and left of it.
enum class Band { WholeGraph, RightHalf, LeftHalf, EmptyCorner };

// The rows of the table's selected cells, and whether all of them lie in column A.
QList<int> selectedRows(KwSDataTable *table, bool *allInA)
{
    QList<int> rows;
    *allInA = true;
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes()) {
        *allInA = *allInA && index.column() == 0;
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The click region of a data set's mark in a row; null when the graph has none.
const KwSRegionRec *markOf(const KwStatWidget *graph, int dataSet, int row)
{
    for (const KwSRegionRec &rec : graph->hitRegions().regionRecs()) {
        if (rec.group == dataSet && rec.item == row)
            return &rec;
    }
    return nullptr;
}

// The text the data table shows in a cell.
QString shownCell(KwSDataTable *table, int row, int column)
{
    return table->model()->index(row, column).data(Qt::DisplayRole).toString();
}

// A widget position from graph units, and back as the mouse manager takes it.
QPoint onScreen(const QPointF &p, double scale)
{
    return QPoint(qRound(p.x() * scale), qRound(p.y() * scale));
}

QPointF inGraphUnits(const QPoint &p, double scale)
{
    return QPointF(int(p.x() / scale), int(p.y() / scale));
}

} // namespace

Q_DECLARE_METATYPE(Band)

class TestDrawStatMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void bandOnAPie_data();
    void bandOnAPie();
    void barDragged_data();
    void barDragged();
    void markClickedWithoutAMove_data();
    void markClickedWithoutAMove();
    void pickedMarkAfterTheWindowCloses();

private:
    SilentDialogs m_dialogs;
};

void TestDrawStatMouse::bandOnAPie_data()
{
    QTest::addColumn<Band>("band");
    QTest::addColumn<QList<int>>("rows");
    // The slices of column A's twelve marks run clockwise from 12 o'clock; the first six
    // (34 + 41 + 27 + 45 + 38 + 29 = 214 of 428) fill the right half turn, the others
    // the left one.
    QTest::newRow("round the whole graph") << Band::WholeGraph << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("over the right half") << Band::RightHalf << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("over the left half") << Band::LeftHalf << QList<int>{6, 7, 8, 9, 10, 11};
    QTest::newRow("over the empty corner") << Band::EmptyCorner << QList<int>{};
}

void TestDrawStatMouse::bandOnAPie()
{
    QFETCH(Band, band);
    QFETCH(QList<int>, rows);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, pieType);
    QVERIFY(figure);
    figure->refreshData();
    KwStatProperties *properties = openActiveStatWindow(page, figure);
    QVERIFY(properties);
    KwSDataTable *table = properties->mainWidget()->dataTable();
    KwStatWidget *graph = figure->editorGraph();
    graph->repaint();

    // The pie as the window lays it out: every slice keeps its centre and radius.
    QVERIFY(!graph->hitRegions().regionRecs().empty());
    const KwSRegionRec &slice = graph->hitRegions().regionRecs().front();
    QVERIFY(slice.shape > 0);
    const double scale = graph->viewScale();
    const QPointF centre = QPointF(int(slice.rect.left()), int(slice.rect.top())) * scale;
    const double radius = slice.shape * scale;
    const QPoint topLeft(2, 2);
    const QPoint bottomRight(graph->width() - 3, graph->height() - 3);
    const int margin = int(std::ceil(3 * scale));
    QPoint from;
    QPoint to;
    switch (band) {
    case Band::WholeGraph:
        from = topLeft;
        to = bottomRight;
        break;
    case Band::RightHalf:
        from = QPoint(bottomRight.x(), topLeft.y());
        to = QPoint(int(centre.x()) - margin, bottomRight.y());
        break;
    case Band::LeftHalf:
        from = topLeft;
        to = QPoint(int(centre.x()) + margin, bottomRight.y());
        break;
    case Band::EmptyCorner:
        from = QPoint(int(centre.x() - radius) - margin, int(centre.y() - radius) - margin);
        to = topLeft;
        break;
    }
    QVERIFY(from.x() >= 0 && from.y() >= 0);

    // A cell selected before is let go by the press.
    table->setCurrentCell(11, 2);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, from);
    moveTo(graph, (from + to) / 2, Qt::LeftButton);
    moveTo(graph, to, Qt::LeftButton);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, to);
    KwTest::saveImage(properties->grab().toImage(), QStringLiteral("drawstatmouse-pie-") + QTest::currentDataTag());

    bool allInA = false;
    QCOMPARE(selectedRows(table, &allInA), rows);
    QVERIFY(allInA);
    properties->accept();
}

void TestDrawStatMouse::barDragged_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dataSet");
    // The stack below the bar of row 1: data set 1 (column B, 12) stands on data set 0
    // (column A, 34) when stacked.
    QTest::addColumn<double>("base");
    // How far the pointer goes along the value axis, in graph units (up and right are
    // positive).
    QTest::addColumn<int>("along");
    QTest::newRow("stacked column, upper bar up") << 17 << 1 << 34.0 << 12;
    QTest::newRow("stacked column, upper bar down") << 17 << 1 << 34.0 << -8;
    QTest::newRow("stacked column, lowest bar up") << 17 << 0 << 0.0 << 10;
    QTest::newRow("stacked bar, upper bar right") << 16 << 1 << 34.0 << 12;
    QTest::newRow("stacked bar, upper bar left") << 16 << 1 << 34.0 << -8;
    QTest::newRow("columns side by side") << 10 << 1 << 0.0 << 10;
    QTest::newRow("bars side by side") << 1 << 1 << 0.0 << 10;
}

// A bar of row 1 pressed near its end and dragged along the value axis: the cell takes the
// length from the bar's base to the pointer, rounded to a whole number, so the bar's end
// follows the pointer; undo and redo of the drag give back each text in turn.
void TestDrawStatMouse::barDragged()
{
    QFETCH(int, kind);
    QFETCH(int, dataSet);
    QFETCH(double, base);
    QFETCH(int, along);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, kind);
    QVERIFY(figure);
    figure->refreshData();
    KwStatProperties *properties = openActiveStatWindow(page, figure);
    QVERIFY(properties);
    KwSDataTable *table = properties->mainWidget()->dataTable();
    KwStatWidget *graph = figure->editorGraph();
    graph->repaint();
    const int column = dataSet == 0 ? 0 : 1;
    const QString before = shownCell(table, 0, column);
    QCOMPARE(before, dataSet == 0 ? QStringLiteral("34") : QStringLiteral("12"));

    const bool horizontal = kind == 1 || kind == 16;
    const KwSRegionRec *mark = markOf(graph, dataSet, 0);
    QVERIFY(mark);
    const QRectF bar = mark->rect;
    const double scale = graph->viewScale();
    // Pressed 3 units inside the bar's far end, released further along.
    const QPointF from = horizontal ? QPointF(bar.right() - 3, bar.center().y())
                                    : QPointF(bar.center().x(), bar.top() + 3);
    const QPointF to = from + (horizontal ? QPointF(along, 0) : QPointF(0, -along));
    const QPoint dropped = onScreen(to, scale);
    const KwVector world = graph->toWorld(inGraphUnits(dropped, scale));
    const double pointer = horizontal ? world.x : world.y;
    const double expected = std::round(pointer - base);
    QVERIFY2(QString::number(expected) != before, qPrintable(QString::number(expected)));
    const int stepBefore = graph->undoStack()->currentStep();

    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, onScreen(from, scale));
    moveTo(graph, onScreen((from + to) / 2, scale), Qt::LeftButton);
    moveTo(graph, dropped, Qt::LeftButton);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, dropped);
    graph->repaint();
    KwTest::saveImage(properties->grab().toImage(), QStringLiteral("drawstatmouse-drag-") + QTest::currentDataTag());

    QCOMPARE(shownCell(table, 0, column), QString::number(expected));
    // The bar as drawn again ends within half a unit of the pointer (the axes kept
    // their range, which the same pointer position shows).
    const KwVector again = graph->toWorld(inGraphUnits(dropped, scale));
    QCOMPARE(horizontal ? again.x : again.y, pointer);
    mark = markOf(graph, dataSet, 0);
    QVERIFY(mark);
    const QPointF end = horizontal ? QPointF(mark->rect.right(), mark->rect.center().y())
                                   : QPointF(mark->rect.center().x(), mark->rect.top());
    const QPointF nextPixel = end + (horizontal ? QPointF(1, 0) : QPointF(0, 1));
    const auto valueAt = [&](const QPointF &p) {
        const KwVector v = graph->toWorld(p);
        return horizontal ? v.x : v.y;
    };
    // The region's edges are truncated to whole graph units.
    const double pixel = std::fabs(valueAt(nextPixel) - valueAt(end));
    QVERIFY2(std::fabs(valueAt(end) - pointer) <= 0.5 + pixel,
             qPrintable(QStringLiteral("bar ends at %1, pointer at %2").arg(valueAt(end)).arg(pointer)));

    QCOMPARE(graph->undoStack()->currentStep(), stepBefore + 1);
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(shownCell(table, 0, column), before);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(shownCell(table, 0, column), QString::number(expected));
    properties->accept();
}

void TestDrawStatMouse::markClickedWithoutAMove_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dataSet");
    QTest::newRow("stacked column") << 17 << 1;
    QTest::newRow("column") << 10 << 0;
    QTest::newRow("line graph") << 4 << 0;
    QTest::newRow("scatter graph") << 5 << 0;
}

// A mark pressed and let go where it was changes no cell and leaves no undo step: an edit
// undone before can still be redone.
void TestDrawStatMouse::markClickedWithoutAMove()
{
    QFETCH(int, kind);
    QFETCH(int, dataSet);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, kind);
    QVERIFY(figure);
    figure->refreshData();
    KwStatProperties *properties = openActiveStatWindow(page, figure);
    QVERIFY(properties);
    KwSDataTable *table = properties->mainWidget()->dataTable();
    KwStatWidget *graph = figure->editorGraph();
    KwUndoStack *undo = graph->undoStack();
    QVERIFY(undo);

    // A typed edit of a row the graph does not show, undone.
    KwTest::typeCell(table, 20, 3, QStringLiteral("7"));
    QCOMPARE(shownCell(table, 20, 3), QStringLiteral("7"));
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(shownCell(table, 20, 3), QString());
    QVERIFY(undo->canRedo());
    const int step = undo->currentStep();
    const int records = undo->undoList().size();

    graph->repaint();
    const KwSRegionRec *mark = markOf(graph, dataSet, 2);
    QVERIFY(mark);
    const QString before = shownCell(table, 2, dataSet);
    const QPoint at = onScreen(mark->rect.center(), graph->viewScale());
    QSignalSpy grabbed(graph->uiManager(), &KwSUiManager::grabData);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(grabbed.count(), 1);

    QCOMPARE(shownCell(table, 2, dataSet), before);
    QCOMPARE(undo->currentStep(), step);
    QCOMPARE(undo->undoList().size(), records);
    QVERIFY(undo->canRedo());
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(shownCell(table, 20, 3), QStringLiteral("7"));
    properties->accept();
}

// A column dragged in the window is drawn highlighted on the page while the table shows
// its cell selected; once OK closes the window the page shows it as every other column.
void TestDrawStatMouse::pickedMarkAfterTheWindowCloses()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = placeStatFigure(page, 10);
    QVERIFY(figure);
    // As a figure drawn or read in, whose changes repaint the page; column A's red
    // columns only.
    page->connectFigure(figure);
    figure->statData().options().dataSet(1).setColumn(0, -1);
    figure->refreshData();
    KwStatProperties *properties = openActiveStatWindow(page, figure);
    QVERIFY(properties);
    KwStatWidget *graph = figure->editorGraph();
    graph->repaint();
    const KwSRegionRec *mark = markOf(graph, 0, 3);
    QVERIFY(mark);
    // The page's frame as the window's backing store holds it, and how much of it is in
    // the highlight's green (the columns are red, the grid grey and blue, the
    // figure's selection handles green before anything is highlighted).
    QWidget *canvas = window->drawCollection();
    const auto shownFrame = [&]() {
        QTest::qWait(100);
        const QImage shot = canvas->screen()->grabWindow(window->winId()).toImage();
        const QPoint offset = page->mapTo(window.get(), QPoint(0, 0));
        return shot.copy(QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                               page->toWidget(figure->controlPoints().position(2)) + offset)
                                 .normalized());
    };
    const auto greenPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.green() > c.red() + 60 && c.green() > c.blue() + 60 ? 1 : 0;
            }
        }
        return count;
    };
    const int handles = greenPixels(shownFrame());

    const double scale = graph->viewScale();
    const QPointF from(mark->rect.center().x(), mark->rect.top() + 3);
    const QPoint to = onScreen(from - QPointF(0, 10), scale);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, onScreen(from, scale));
    moveTo(graph, onScreen(from - QPointF(0, 5), scale), Qt::LeftButton);
    moveTo(graph, to, Qt::LeftButton);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(figure->statData().cellText(0, 3) != QStringLiteral("45"));

    const QImage open = shownFrame();
    KwTest::saveImage(open, QStringLiteral("drawstatmouse-picked-window-open"));
    QVERIFY2(greenPixels(open) > handles + 1000, qPrintable(QString::number(greenPixels(open))));

    QTest::mouseClick(properties->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!properties->isVisible());
    const QImage closed = shownFrame();
    KwTest::saveImage(closed, QStringLiteral("drawstatmouse-picked-window-closed"));
    QCOMPARE(greenPixels(closed), handles);
}

KW_TEST_MAIN(TestDrawStatMouse)
#include "tst_drawstatmouse.moc"
