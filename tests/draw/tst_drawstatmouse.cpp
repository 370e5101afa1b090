// The rubber band drawn with the mouse on a statistics graph in its window: the data
// table selects the cells of the marks the band encloses, a pie's slices by where they
// are drawn.
#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwdrawteststat.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"

#include <QtTest/QtTest>

#include <algorithm>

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

} // namespace

Q_DECLARE_METATYPE(Band)

class TestDrawStatMouse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void bandOnAPie_data();
    void bandOnAPie();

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
    QVERIFY(!graph->hitRegions.regionRecs().empty());
    const KwSRegionRec &slice = graph->hitRegions.regionRecs().front();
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

KW_TEST_MAIN(TestDrawStatMouse)
#include "tst_drawstatmouse.moc"
