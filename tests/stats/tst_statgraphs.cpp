#include "kwtest.h"
#include "kwtestcompare.h"
#include "kwtestregions.h"
#include "kwteststatkinds.h"
#include "tst_statgraphs_fixture.h"

#include "stats/graphs/kwpointsprites.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgcbargraph.h"
#include "stats/graphs/kwsgraphcomponent.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwstatgraphpicture.h"
#include "stats/graphs/kwstatsgraphpie.h"
#include "stats/graphs/kwstatsgraphplane.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/numerics/kwstattwocolumndata.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/record/kwrecord.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtGui/QPicture>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>

using namespace StatGraphFixture;

namespace {

const QColor set0Colour(128, 0, 0);
const QColor set1Colour(0, 128, 0);

// Three rows of two sets with labels in column C, for bar and column graphs.
void fillBarData(KwStatData3 &data)
{
    fillColumn(data, 0, {3, 5, 2});
    fillColumn(data, 1, {4, 1, 6});
    fillLabels(data, 2, {"red", "green", "blue"});
    data.refreshColumnTypes();
}

KwStatsGraphPlane *planeKind(KwStatWidget &widget)
{
    return dynamic_cast<KwStatsGraphPlane *>(widget.graphKind());
}

// QTest's own move goes through the cursor, which the offscreen platform has not.
void moveMouse(QWidget *widget, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Values of cells read from record text come back once their texts are parsed again, as
// the data table does when it takes a graph.
void reparse(KwStatData3 &data)
{
    for (int c = 0; c < 26; ++c) {
        KwStatColumn3 &column = data.editColumn(c);
        const int rows = column.rowCount();
        for (int r = 0; r < rows; ++r) {
            const QString text = column.cellAt(r).m_raw;
            if (!text.isEmpty())
                column.parseCellText(r, text);
        }
        column.markChanged();
    }
    data.refreshColumnTypes();
}

// The graph drawn by its kind straight onto an image of the given size at offset,
// without the widget's kept picture.
// Five data sets of 600 links (or points) each, between columns c and c + 1, crossing
// each other densely: black but for the last set, in lastColour with marks of
// lastPointType, all at penAlpha.
void fillDenseLinks(KwStatData3 &data, int type, const QColor &lastColour = Qt::black, int lastPointType = 3,
                    int penAlpha = 255)
{
    constexpr int sets = 5;
    for (int c = 0; c < sets + 1; ++c) {
        KwStatColumn3 &column = data.editColumn(c);
        for (int r = 0; r < 600; ++r)
            column.setCellNumber(r, ((r * 37 + c * 11) % 97) / 8.0);
        column.markChanged();
    }
    data.setGraphType(type);
    for (int c = 0; c < sets; ++c) {
        KwOptionDataSet &set = data.options().dataSet(c);
        set.setColumn(0, c);
        set.setColumn(1, c + 1);
        set.setColumn(2, c + 1);
        QColor colour = c == sets - 1 ? lastColour : QColor(Qt::black);
        colour.setAlpha(penAlpha);
        KwPen pen = set.pen();
        pen.setColor(colour);
        set.setPen(pen);
        set.setAutoBrush(false);
        set.setBrush(QBrush(colour));
        set.setPointType(c == sets - 1 ? lastPointType : 3);
    }
}

// The graph as the widget draws it onto a painter (through its kept picture).
QImage drawnThroughWidget(KwStatWidget &widget, QSize size, const QRect &area, QPointF offset = QPointF())
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(offset);
    widget.layOutGraph(&painter, area, false);
    widget.drawGraph(&painter, area, false);
    return image;
}

QImage drawnDirectly(KwStatWidget &widget, QSize size, const QRect &area, QPointF offset = QPointF())
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(offset);
    KwStatGraphBase *kind = widget.graphKind();
    kind->layOutFor(&painter, area, nullptr, false);
    kind->paint(&painter, area, nullptr, KwStatGraphBase::Canvas::Direct);
    return image;
}

// The largest difference of one channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QPointF screenPoint(KwStatsGraphPlane *kind, double x, double y)
{
    const KwVector s = kind->plane().toScreen(x, y);
    return QPointF(s.x, s.y);
}

} // namespace

class TstStatGraphs : public QObject
{
    Q_OBJECT

private slots:
    void extentsRules();
    void discretePlacement();
    void titleAndLegend();
    void kindSelection();
    void planeKinds_data();
    void planeKinds();
    void categoryAxisDecidedBeforeDrawing_data();
    void categoryAxisDecidedBeforeDrawing();
    void layoutOnlyPaintsNothing_data();
    void layoutOnlyPaintsNothing();
    void fractionTitleClearOfTheAxis();
    void columnSlots();
    void stackedColumns();
    void automaticBoxLevels();
    void boxPlotReadsTheData_data();
    void boxPlotReadsTheData();
    void denseColumnsDrawnAsTheirBand();
    void overlappingBandsLeftOut_data();
    void overlappingBandsLeftOut();
    void mouseManager_data();
    void mouseManager();
    void editTargets_data();
    void editTargets();
    void widgetRecord();
    void widgetWithoutUndo();
    void measuredOnce();
    void preparedAfterAChange_data();
    void preparedAfterAChange();
    void classCountBounded_data();
    void classCountBounded();
    void pictureKept_data();
    void pictureKept();
    void pictureDevices();
    void changedPartsDrawnAgain_data();
    void changedPartsDrawnAgain();
    void filledTilesLeftAlone_data();
    void filledTilesLeftAlone();
    void baseDrawnAgainWhenChanged_data();
    void baseDrawnAgainWhenChanged();
    void dotsCopiedAsDrawn_data();
    void dotsCopiedAsDrawn();
    void marksSharpOnDensePixels_data();
    void marksSharpOnDensePixels();
    void dividedBarRowsCopied_data();
    void tilesOfASegment_data();
    void tilesOfASegment();
    void uniformTilesCleared();
    void dividedBarRowsCopied();
    void annotation();
    void negativePointShowsTheLabelsMinus();
    void realWindow();
    void filledTilesInTheWindow();
    void layoutRecordsWhatAPaintRecords_data();
    void layoutRecordsWhatAPaintRecords();
    void unchangedSetsKeepTheirRegions_data();
    void unchangedSetsKeepTheirRegions();
};

void TstStatGraphs::extentsRules()
{
    KwSGraphExtents target;
    target.setXMin(1);
    target.setXMax(2);
    target.setStep(5);
    target.setValid(true);
    KwSGraphExtents invalid;
    invalid.setXMin(-100);
    invalid.setStep(0.5);
    target.merge(invalid);
    QCOMPARE(target.xMin(), 1.0);
    QCOMPARE(target.step(), 5.0);
    invalid.setValid(true);
    target.merge(invalid);
    QCOMPARE(target.xMin(), -100.0);
    QCOMPARE(target.step(), 0.5);

    KwSGraphExtents e;
    KwSGraphCategory empty;
    empty.setTotal(3);
    e.addCategory(empty);
    QVERIFY(e.categories().empty());
    KwSGraphCategory c;
    c.setLow(1);
    c.setHigh(2);
    c.setTotal(2.9);
    e.addCategory(c);
    c.setTotal(1);
    e.addCategory(c); // the same bounds add their totals
    QCOMPARE(int(e.categories().size()), 1);
    QCOMPARE(e.categories()[0].total(), 3.9);
    QCOMPARE(e.categoryTotalAt(1), 3);
    QCOMPARE(e.categoryTotalAt(7), -1);
    e.categories()[0].setTotal(-2.9);
    QCOMPARE(e.categoryTotalAt(1), -2);

    // Folding: nothing without categories; negative totals still give 0 in the y range.
    KwSGraphExtents none;
    none.foldCategoryTotals();
    QVERIFY(!none.isValid());
    e.foldCategoryTotals();
    QVERIFY(e.isValid());
    QCOMPARE(e.yMax(), 0.0);
    QCOMPARE(e.yMin(), 0.0);
    QCOMPARE(e.xMin(), 1.0);
    QCOMPARE(e.xMax(), 2.0);
    QCOMPARE(e.categories()[0].total(), 0.0);

    // No category found: adding changes nothing.
    KwSGraphComponent::addToCategoryTotal(-1, 5, &e);
    QCOMPARE(KwSGraphComponent::categoryTotal(-1, &e), 0.0);
    QCOMPARE(e.categories()[0].total(), 0.0);
    const int category = KwSGraphComponent::findCategory(c, &e);
    QCOMPARE(category, 0);
    KwSGraphComponent::addToCategoryTotal(category, 5, &e);
    QCOMPARE(KwSGraphComponent::categoryTotal(category, &e), 5.0);

    KwArrowMark1 mark;
    KwPen pen(QColor(10, 20, 30, 100));
    pen.setPoints(2.0);
    mark.setFillFromPen(pen);
    QCOMPARE(mark.pen().color().alpha(), 100);
    QCOMPARE(mark.brush().color(), QColor(10, 20, 30, 255));
    QCOMPARE(mark.brush().style(), Qt::SolidPattern);
}

void TstStatGraphs::discretePlacement()
{
    struct Probe : KwSGCDiscretableBase
    {
    } probe;
    probe.setXValues({5, 15, 25});
    KwCellData cell;
    cell.m_value = 10;
    cell.m_upper = 20;
    QCOMPARE(probe.cellLow(cell), 10.0);
    QCOMPARE(probe.cellCentre(cell), 15.0);
    probe.setUseLabelBasedAxes(true);
    QCOMPARE(probe.cellLow(cell), 1.0);
    QCOMPARE(probe.cellCentre(cell), 1.5);
    QCOMPARE(probe.cellHigh(cell), 2.0);
    cell.m_upper = 30; // centre 20 is no class
    QCOMPARE(probe.cellLow(cell), -1.0);
    QCOMPARE(probe.cellCentre(cell), -0.5);
    QCOMPARE(probe.cellHigh(cell), 0.0);
}

void TstStatGraphs::titleAndLegend()
{
    KwStatData3 data;
    fillColumn(data, 0, {1, 2});
    fillColumn(data, 2, {3, 4});
    data.options().dataSet(0).setColumn(0, 0);
    data.options().dataSet(2).setColumn(0, 2);
    KwStatsGraphPlane kind;
    kind.setData(&data);
    QImage image = blank();
    QPainter painter(&image);

    // An empty title takes one unit; with the legend off it is (0, 0, 0, 0) and the area stays.
    QRect area(10, 10, 400, 300);
    kind.drawTitle(&painter, area);
    QCOMPARE(area.top(), 11);
    data.options().setGeneralShowLegend(false);
    QCOMPARE(kind.drawLegend(&painter, area), QRect(0, 0, 0, 0));
    QCOMPARE(area.width(), 400);

    data.options().setGeneralTitle(QStringLiteral("Heights"));
    area = QRect(10, 10, 400, 300);
    const QRect title = kind.drawTitle(&painter, area);
    QVERIFY(title.height() > 10);
    QCOMPARE(area.top(), 10 + title.height());

    data.options().setGeneralShowLegend(true);
    area = QRect(10, 10, 400, 300);
    const QRect legend = kind.drawLegend(&painter, area);
    painter.end();
    QCOMPARE(legend.left(), area.right());
    QCOMPARE(legend.right(), 409);
    QFont font = data.options().generalLegendFont();
    const int h = QFontMetrics(font, &image).height();
    // Rows by data set index: set 2's swatch stands two rows down, row 1 stays empty.
    const QRect swatch0(legend.left() + h, 10 + 3, h, h);
    const QRect row1(legend.left() + h, 10 + 3 + (h + 6), h, h);
    const QRect swatch2(legend.left() + h, 10 + 3 + 2 * (h + 6), h, h);
    QVERIFY(pixelsNear(image, swatch0.adjusted(2, 2, -2, -2), QColor(191, 127, 127), 40) > 4);
    QVERIFY(KwTest::inkBox(image, row1, 250).isNull());
    QVERIFY(!KwTest::inkBox(image, swatch2, 200).isNull());
    KwTest::saveImage(image, QStringLiteral("statgraph_legend"));
}

void TstStatGraphs::kindSelection()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 2, 3});
    useSets(data, 15, {0});
    QImage image = render(widget);
    QVERIFY(!widget.graphKind());
    const QRect ink = KwTest::inkBox(image);
    QVERIFY(!ink.isNull());
    QVERIFY(ink.left() >= 9 && ink.left() <= 12);
    QVERIFY(ink.bottom() >= 48 && ink.bottom() <= 53);

    // The first complete data set decides; a later set's type does not replace the kind.
    data.options().dataSet(0).setGraphType(10);
    render(widget);
    KwStatGraphBase *first = widget.graphKind();
    QVERIFY(dynamic_cast<KwStatsGraphColumn *>(first));
    data.options().dataSet(1).setGraphType(1);
    render(widget);
    QCOMPARE(widget.graphKind(), first);
    data.options().dataSet(0).setGraphType(1);
    render(widget);
    QVERIFY(dynamic_cast<KwStatsGraphBar *>(widget.graphKind()));
    QCOMPARE(widget.graphKindType(), 1);
}

void TstStatGraphs::planeKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("statgraph_bar") << 1;
    QTest::newRow("statgraph_barstacked") << 16;
    QTest::newRow("statgraph_column") << 10;
    QTest::newRow("statgraph_columnstacked") << 17;
    QTest::newRow("statgraph_histogram") << 8;
    QTest::newRow("statgraph_backtoback") << 14;
}

void TstStatGraphs::planeKinds()
{
    QFETCH(int, type);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    if (type == 8 || type == 14) {
        fillColumn(data, 0, {1, 2, 2, 3, 3, 3, 4, 4, 5, 7});
        fillColumn(data, 1, {2, 3, 3, 4, 4, 4, 4, 5, 6, 6});
        data.options().setHistogramWidth(1);
    } else {
        fillBarData(data);
    }
    useSets(data, type, {0, 1});
    data.options().setGeneralTitle(QStringLiteral("Two sets"));
    data.options().setGeneralShowLegend(true);
    const QImage image = render(widget);
    QString why;
    QVERIFY2(KwTest::matchesGolden(image, QString::fromLatin1(QTest::currentDataTag()), &why), qPrintable(why));

    KwStatsGraphPlane *kind = planeKind(widget);
    QVERIFY(kind);
    // Title above, legend at the right, the plot between.
    const QRect title = widget.hitRegions().fixedRect(0);
    const QRect legend = widget.hitRegions().fixedRect(1);
    QVERIFY(!KwTest::inkBox(image, title).isNull());
    QVERIFY(legend.left() > 300);
    QVERIFY(!KwTest::inkBox(image, legend).isNull());
    // Ink of both sets' fills (their pens' colours tinted and half transparent) inside the plot.
    const QRect plot(0, title.bottom() + 1, legend.left(), image.height() - title.bottom() - 1);
    QVERIFY(pixelsNear(image, plot, QColor(191, 127, 127), 25) > 40);
    QVERIFY(pixelsNear(image, plot, QColor(127, 191, 127), 25) > 40);
    // Outlines in the sets' pen colours.
    QVERIFY(pixelsNear(image, plot, set0Colour, 60) > 20);
    QVERIFY(pixelsNear(image, plot, set1Colour, 60) > 20);
    if (type == 14) {
        // Set 0 runs left of the y axis, set 1 right of it.
        const QPointF axis = screenPoint(kind, 0, 3);
        QVERIFY(pixelsNear(image, QRect(0, plot.top(), int(axis.x()) - 2, plot.height()), set0Colour, 60) > 20);
        QCOMPARE(pixelsNear(image, QRect(int(axis.x()) + 3, plot.top(), 300, plot.height()).intersected(plot), QColor(180, 105, 105), 20), 0);
        QVERIFY(kind->extents().xMin() <= -3.0);
    }
    if (type == 1 || type == 10 || type == 16 || type == 17) {
        // One click region per drawn bar, inside the plot.
        QCOMPARE(int(widget.hitRegions().regionRecs().size()), 6);
        for (const KwSRegionRec &r : widget.hitRegions().regionRecs())
            QVERIFY(plot.contains(r.rect.center().toPoint()));
        QVERIFY(data.options().categoryAxisShown());
    }
}

void TstStatGraphs::categoryAxisDecidedBeforeDrawing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("bar") << 1 << true;
    QTest::newRow("column stacked") << 17 << true;
    QTest::newRow("histogram") << 8 << false;
    QTest::newRow("back to back") << 14 << false;
    QTest::newRow("pie") << 3 << false;
}

// Whether the plane labels a category axis is decided as the graph is prepared after a
// change, before anything is drawn, also when the kind changes; drawing then reads the
// data and leaves it as it was.
void TstStatGraphs::categoryAxisDecidedBeforeDrawing()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillBarData(data);
    useSets(data, 1, {0, 1});
    widget.refreshData();
    QVERIFY(data.options().categoryAxisShown());
    useSets(data, type, {0, 1});
    widget.refreshData();
    QCOMPARE(data.options().categoryAxisShown(), shown);
    const QString record = data.toRecordText(KwRecord::WriteVerbose);
    const int preparations = widget.preparationCount();
    paintAsTold(widget);
    paintAsTold(widget);
    QCOMPARE(widget.preparationCount(), preparations);
    QCOMPARE(data.options().categoryAxisShown(), shown);
    QCOMPARE(data.toRecordText(KwRecord::WriteVerbose), record);
}

void TstStatGraphs::layoutOnlyPaintsNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("bar") << 1;
    QTest::newRow("histogram") << 8;
    QTest::newRow("pie") << 3;
    QTest::newRow("stem and leaf") << 7;
}

// A layout-only pass (the ghost of a statistics figure being dragged) lays the graph
// out as a drawing does, title and legend included, and leaves the picture untouched.
void TstStatGraphs::layoutOnlyPaintsNothing()
{
    QFETCH(int, type);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 2, 2, 3, 3, 3, 4, 4, 5, 7});
    fillColumn(data, 1, {2, 3, 3, 4, 4, 4, 4, 5, 6, 6});
    data.options().setHistogramWidth(1);
    useSets(data, type, {0, 1});
    data.options().setGeneralTitle(QStringLiteral("Two sets"));
    data.options().setGeneralShowLegend(true);
    const QImage drawn = render(widget);
    const QRect title = widget.hitRegions().fixedRect(0);
    QVERIFY(!KwTest::inkBox(drawn, title).isNull());

    KwHitRegionSet regions = widget.hitRegions();
    regions.setFixedRect(0, QRect());
    widget.setHitRegions(regions);
    QImage laidOut = blank(drawn.size());
    {
        QPainter painter(&laidOut);
        painter.setRenderHint(QPainter::Antialiasing, true);
        widget.layOutGraph(&painter, laidOut.rect(), false);
    }
    QCOMPARE(laidOut, blank(laidOut.size()));
    // A drawing after it paints the graph again.
    QCOMPARE(render(widget), drawn);
    QCOMPARE(widget.hitRegions().fixedRect(0), title);
}

// A title typeset as an equation keeps to its own band: a fraction's denominator does
// not reach down onto the top label of the y axis.
void TstStatGraphs::fractionTitleClearOfTheAxis()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    // A percentage histogram of one class: its axis runs to 100 at the very top.
    fillColumn(data, 0, {3, 3, 3, 3});
    useSets(data, 8, {0});
    data.options().setHistogramWidth(1);
    data.options().setHistogramShowFreq(1);
    data.options().setGeneralTitle(QStringLiteral("1/2"));
    data.options().setGeneralTitleEqn(true);
    const QImage image = render(widget);
    KwTest::saveImage(image, QStringLiteral("statgraph_fractiontitle"));
    const QRect title = widget.hitRegions().fixedRect(0);
    // All the title's ink lies in its band ...
    const QRect above(0, 0, image.width(), title.bottom() + 1);
    const QRect titleInk = KwTest::inkBox(image, QRect(0, 0, image.width(), title.bottom() + 12), 160);
    QVERIFY2(above.contains(titleInk), qPrintable(QStringLiteral("title band %1..%2, ink to %3")
                                                      .arg(title.top()).arg(title.bottom()).arg(titleInk.bottom())));
    // ... and the plot with its labels starts below it.
    KwStatsGraphPlane *kind = planeKind(widget);
    QVERIFY(kind);
    QVERIFY(kind->plane().layoutRect().top() > title.bottom());
}

void TstStatGraphs::columnSlots()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {3, 5});
    fillColumn(data, 1, {4, 1});
    fillColumn(data, 2, {2, 2});
    fillColumn(data, 3, {9, 9});
    useSets(data, 10, {0, 1, 3, 2});
    data.options().dataSet(2).setIgnored(true); // takes no series number
    render(widget);
    KwStatsGraphPlane *kind = planeKind(widget);
    QCOMPARE(kind->extents().step(), 3.0);
    QCOMPARE(kind->extents().xMax(), 2.0);
    QCOMPARE(int(kind->extents().categories().size()), 2);
    QCOMPARE(kind->extents().categories()[0].low(), 0.0); // rows ascending
    const auto &recs = widget.hitRegions().regionRecs();
    QCOMPARE(int(recs.size()), 6);
    // Slot k: [k + 0.1, k + 0.3667], [k + 0.3667, k + 0.6333], [k + 0.6333, k + 0.9].
    const double edges[4] = {0.1, 0.1 + 0.8 / 3, 0.1 + 1.6 / 3, 0.9};
    for (const KwSRegionRec &r : recs) {
        const int series = r.group == 3 ? 2 : r.group; // set 3 is the third series
        const double left = screenPoint(kind, r.item + edges[series], 0).x();
        const double right = screenPoint(kind, r.item + edges[series + 1], 0).x();
        QVERIFY2(std::fabs(r.rect.left() - left) <= 1.0, qPrintable(QString::number(r.rect.left())));
        QVERIFY(std::fabs(r.rect.right() - right) <= 1.5);
    }
    // Deleting the gap fills the slot.
    data.options().setBarColDeleteGap(true);
    useSets(data, 10, {0});
    for (int i = 1; i < 4; ++i)
        data.options().dataSet(i).setColumn(0, -1);
    render(widget);
    kind = planeKind(widget);
    const KwSRegionRec first = widget.hitRegions().regionRecs().front();
    QVERIFY(std::fabs(first.rect.left() - screenPoint(kind, 0, 0).x()) <= 1.0);
    QVERIFY(std::fabs(first.rect.right() - screenPoint(kind, 1, 0).x()) <= 1.5);
}

void TstStatGraphs::stackedColumns()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {2});
    fillColumn(data, 1, {3});
    fillColumn(data, 2, {4});
    useSets(data, 17, {0, 1, 2});
    render(widget);
    KwStatsGraphPlane *kind = planeKind(widget);
    QCOMPARE(kind->extents().yMax(), 9.0);
    const auto &recs = widget.hitRegions().regionRecs();
    QCOMPARE(int(recs.size()), 3);
    const double bottoms[3] = {0, 2, 5};
    const double tops[3] = {2, 5, 9};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(std::fabs(recs[size_t(i)].rect.bottom() - screenPoint(kind, 0.5, bottoms[i]).y()) <= 1.5);
        QVERIFY(std::fabs(recs[size_t(i)].rect.top() - screenPoint(kind, 0.5, tops[i]).y()) <= 1.5);
    }
}

void TstStatGraphs::automaticBoxLevels()
{
    KwStatData3 data;
    fillColumn(data, 0, {1, 2});
    fillColumn(data, 1, {3, 4});
    useSets(data, 2, {0, 1});
    KwStatsGraphPlane kind;
    kind.setData(&data);
    KwSGraphExtents e;
    e.setYMax(0);
    kind.finishExtents(&e);
    QCOMPARE(e.yMax(), 2.0);
    QCOMPARE(e.boxLevel(0), 0.5);
    QCOMPARE(e.boxLevel(1), 1.5);
    QCOMPARE(e.boxWidth(0), 0.8);
    // Above other data of height 25 the slots are 3 wide.
    e.reset();
    e.setYMax(25);
    kind.finishExtents(&e);
    QCOMPARE(e.boxLevel(0), 28.5);
    QCOMPARE(e.boxLevel(1), 31.5);
    QCOMPARE(e.yMax(), 33.0);
    // Nothing measured: bounds become 0.
    data.setGraphType(8);
    e.reset();
    kind.finishExtents(&e);
    QCOMPARE(e.xMin(), 0.0);
    QCOMPARE(e.xMax(), 0.0);
    QCOMPARE(e.yMax(), 0.0);
}

void TstStatGraphs::boxPlotReadsTheData_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("horizontal") << 2;
    QTest::newRow("vertical") << 18;
}

// A box plot drawn twice leaves the data as it found it: the options stream the same
// bytes and the column's own statistics block stays unwritten; the box is drawn from the
// data set's statistics, which follow one cell's change without a drawing.
void TstStatGraphs::boxPlotReadsTheData()
{
    QFETCH(int, type);
    const auto optionBytes = [](const KwOptionStat3 &options) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        KwOptionStat3 copy;
        copy.assign(options);
        writeOptionStat3(out, copy);
        return bytes;
    };
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 2, 2, 3, 4, 5, 9, 30});
    fillColumn(data, 1, {10, 12, 14});
    useSets(data, type, {0, 1});
    const QByteArray before = optionBytes(data.options());
    const QImage first = render(widget);
    const QImage second = render(widget);
    QCOMPARE(second, first);
    QCOMPARE(optionBytes(data.options()), before);
    const KwStatColumn3 &column = data.column(0);
    QCOMPARE(column.q1(), 0.0);
    QCOMPARE(column.iqr(), 0.0);
    QCOMPARE(column.n(), 0);
    const KwColumnStatistics s = data.statistics(0);
    QCOMPARE(s.n, 8);
    QCOMPARE(s.min, 1.0);
    QCOMPARE(s.max, 30.0);
    QVERIFY(s.q1 > 1.0 && s.q1 < s.median && s.median < s.q3 && s.q3 < 30.0);
    QCOMPARE(s.iqr, s.q3 - s.q1);
    // The box stands where the measurement placed it: ink at its level inside the box.
    KwStatsGraphPlane *kind = planeKind(widget);
    QVERIFY(kind);
    const double level = kind->extents().boxLevel(0);
    QCOMPARE(level, 0.5);
    QCOMPARE(kind->extents().boxLevel(1), 1.5);
    const QPointF middle = type == 2 ? screenPoint(kind, s.median, level) : screenPoint(kind, level, s.median);
    QVERIFY(!KwTest::inkBox(first, QRect(middle.toPoint() - QPoint(2, 2), QSize(5, 5)), 160).isNull());

    // One cell changed: the statistics follow at once, drawn or not.
    data.editColumn(0).setCellNumber(7, 6);
    QCOMPARE(data.statistics(0).max, 9.0);
    QCOMPARE(data.statistics(1).n, 3);
    KwTest::saveImage(render(widget), QStringLiteral("statgraph_boxplot_reads_") + QString::number(type));
}

// Three thousand columns across the plane stand closer than their pen is wide: their
// outlines make one band in the pen's colour from the axis up to the tallest column of
// each pixel, and nothing above it.
void TstStatGraphs::denseColumnsDrawnAsTheirBand()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    KwStatColumn3 &c = data.editColumn(0);
    for (int r = 0; r < 3000; ++r)
        c.setCellNumber(r, 1 + r % 10);
    c.markChanged();
    useSets(data, 10, {0});
    data.options().plane().yOpt().setAutoMax(false);
    data.options().plane().yOpt().setMax(QStringLiteral("20"));
    const QImage image = render(widget);
    KwTest::saveImage(image, QStringLiteral("statgraph_dense_columns"));
    KwStatsGraphPlane *kind = planeKind(widget);
    QVERIFY(kind);
    const QColor pen = data.options().dataSet(0).pen().pen().color();
    const auto isPen = [&](QPointF p) {
        const QColor c = image.pixelColor(p.toPoint());
        return std::abs(c.red() - pen.red()) < 40 && std::abs(c.green() - pen.green()) < 40
                && std::abs(c.blue() - pen.blue()) < 40;
    };
    int checked = 0;
    for (int k = 30; k < 2970; k += 97) {
        const QPointF inside = screenPoint(kind, k + 0.5, 9.0);
        const QPointF low = screenPoint(kind, k + 0.5, 1.0);
        const QPointF above = screenPoint(kind, k + 0.5, 10.0) - QPointF(0, 4);
        QVERIFY2(isPen(inside) && isPen(low), qPrintable(QString::number(k)));
        QVERIFY2(!isPen(above), qPrintable(QString::number(k)));
        ++checked;
    }
    QVERIFY(checked > 20);
}

// Mouse sequences in graph units: "p x y" press, "m x y" move, "r x y" release; the
// signals the manager emits, in order.
void TstStatGraphs::overlappingBandsLeftOut_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("columns") << 10;
    QTest::newRow("bars") << 1;
}

// Five sets of 800 rows side by side make five bands over one another; what a later set
// paints over is left out of the sets below it, and the picture is the one the passes
// give with every band painted whole (a highlighted row's run and a translucent pen
// included, which covers nothing).
void TstStatGraphs::overlappingBandsLeftOut()
{
    QFETCH(int, type);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    for (int c = 0; c < 5; ++c) {
        KwStatColumn3 &column = data.editColumn(c);
        for (int r = 0; r < 800; ++r)
            column.setCellNumber(r, (r * 7 + c * 3) % 13 + 1 + c);
        column.markChanged();
    }
    useSets(data, type, {0, 1, 2, 3, 4});
    data.editColumn(2).setCellState(300, KwCellData::Highlighted);
    KwPen translucent = data.options().dataSet(3).pen();
    translucent.setColor(QColor(0, 0, 255, 128));
    data.options().dataSet(3).setPen(translucent);
    const QSize size(640, 480);
    render(widget, size);
    const QImage culled = drawnDirectly(widget, size, QRect(QPoint(0, 0), size));
    KwTest::saveImage(culled, QStringLiteral("statgraph_overlapping_bands_") + QString::number(type));

    KwStatsGraphPlane *kind = planeKind(widget);
    QVERIFY(kind);
    QImage whole = blank(size);
    {
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QRect area(QPoint(0, 0), size);
        kind->drawTitle(&painter, area);
        kind->drawLegend(&painter, area);
        kind->plane().drawBackground(&painter);
        // The running totals start from the kind's extents, as its own drawing does.
        KwSGraphExtents running = kind->extents();
        std::unique_ptr<KwSGraphDrawing> drawings[5];
        for (int i = 0; i < 5; ++i) {
            drawings[i] = kind->components()[size_t(i)]->startDrawing();
            kind->components()[size_t(i)]->drawFill(&painter, i, &kind->plane(), &data, &running, nullptr,
                                                  drawings[i].get());
        }
        kind->plane().drawAxes(&painter, false);
        running.clearCategoryTotals();
        for (int i = 0; i < 5; ++i)
            kind->components()[size_t(i)]->drawLines(&painter, i, &kind->plane(), &data, &running, nullptr,
                                                   drawings[i].get());
    }
    QCOMPARE(culled, whole);
    // The translucent set shows what lies below it.
    QVERIFY(pixelsNear(culled, culled.rect(), QColor(127, 127, 255), 30) > 100);
}

void TstStatGraphs::mouseManager_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("emitted");
    QTest::newRow("drag a bar") << "p bar;m 300 100;m 310 110;r 310 110"
                                << "startSelect grabData moveData moveData releaseData";
    QTest::newRow("band over both bars of row 0") << "p 1 1;m 479 359;r 479 359"
                                                  << "startSelect drawSelect releaseData";
    QTest::newRow("click on empty space") << "p 5 5;r 5 5" << "startSelect releaseData";
    QTest::newRow("press on the title") << "p title;m 3 3;r 3 3" << "startSelect drawSelect releaseData";
    QTest::newRow("press on the legend") << "p legend;r legend" << "startSelect releaseData";
}

void TstStatGraphs::mouseManager()
{
    QFETCH(QString, steps);
    QFETCH(QString, emitted);
    KwStatWidget widget(true, true);
    KwStatData3 &data = *widget.statData();
    fillBarData(data);
    useSets(data, 10, {0, 1});
    data.options().setGeneralTitle(QStringLiteral("Title"));
    data.options().setGeneralShowLegend(true);
    widget.setViewScale(1.0);
    widget.resize(520, 400);
    render(widget);
    const QPoint bar = widget.hitRegions().regionRecs().front().rect.center().toPoint();
    const QPoint title = widget.hitRegions().fixedRect(0).center();
    const QPoint legend = widget.hitRegions().fixedRect(1).center();

    KwSUiManager *m = widget.uiManager();
    QStringList seen;
    QList<KwVector> moves;
    QObject::connect(m, &KwSUiManager::startSelect, [&] { seen << "startSelect"; });
    QObject::connect(m, &KwSUiManager::grabData, [&](KwSRegionRec) { seen << "grabData"; });
    QObject::connect(m, &KwSUiManager::moveData, [&](KwSRegionRec, KwPoint p) {
        seen << "moveData";
        moves << p;
    });
    QObject::connect(m, &KwSUiManager::releaseData, [&] { seen << "releaseData"; });
    QObject::connect(m, &KwSUiManager::drawSelect, [&] { seen << "drawSelect"; });
    for (const QString &step : steps.split(QLatin1Char(';'))) {
        const QStringList parts = step.split(QLatin1Char(' '));
        QPoint at = parts.size() == 3 ? QPoint(parts[1].toInt(), parts[2].toInt())
                : parts[1] == QLatin1String("bar") ? bar : parts[1] == QLatin1String("title") ? title : legend;
        if (parts[0] == QLatin1String("p"))
            QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, at);
        else if (parts[0] == QLatin1String("m"))
            moveMouse(&widget, at, Qt::LeftButton);
        else
            QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, at);
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), emitted);
    QVERIFY(!m->isPressed() && !m->isDraggingData() && !m->isSelecting());
    if (!moves.isEmpty()) {
        // The drag reports the graph position under the pointer.
        const KwVector expected = widget.toWorld(QPointF(310, 110));
        QVERIFY(KwTest::near(moves.back().x, expected.x, 1e-9));
        QVERIFY(KwTest::near(moves.back().y, expected.y, 1e-9));
        QCOMPARE(m->picks().front().group, 0);
    }
    if (steps.startsWith(QLatin1String("p 1 1"))) {
        QCOMPARE(int(m->picks().size()), 6); // every bar lies inside the band
    }
    if (steps.startsWith(QLatin1String("p 5 5")))
        QVERIFY(m->picks().empty());
}

void TstStatGraphs::editTargets_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bar") << "bar" << "editDataset 1";
    QTest::newRow("title") << "title" << "editTitle 0";
    QTest::newRow("legend") << "legend" << "editPlane 1";
    QTest::newRow("outside everything") << "outside" << "editPlane 17";
    QTest::newRow("fixed rectangle 16") << "sixteen" << "";
    QTest::newRow("pie sector") << "pie" << "editPoint 2";
}

void TstStatGraphs::editTargets()
{
    QFETCH(QString, where);
    QFETCH(QString, expected);
    KwStatWidget widget(true, true);
    KwStatData3 &data = *widget.statData();
    fillBarData(data);
    useSets(data, 10, {0, 1});
    data.options().setGeneralTitle(QStringLiteral("Title"));
    data.options().setGeneralShowLegend(true);
    widget.setViewScale(2.0);
    render(widget);
    QPoint at;
    if (where == QLatin1String("bar")) {
        at = widget.hitRegions().regionRecs().back().rect.center().toPoint();
    } else if (where == QLatin1String("title")) {
        at = widget.hitRegions().fixedRect(0).center();
    } else if (where == QLatin1String("legend")) {
        at = widget.hitRegions().fixedRect(1).center();
    } else if (where == QLatin1String("outside")) {
        at = QPoint(-50, -50);
    } else if (where == QLatin1String("sixteen")) {
        at = QPoint(-50, -50);
        KwHitRegionSet regions = widget.hitRegions();
        regions.setFixedRect(16, QRect(-60, -60, 20, 20));
        widget.setHitRegions(regions);
    } else {
        // A pie's sector regions name their rows; the manager reports the row.
        data.options().dataSet(0).setGraphType(3);
        KwHitRegionSet regions = widget.hitRegions();
        regions.clearRegionRecs();
        KwSRegionRec sector;
        sector.rect = QRectF(100, 100, 0, 90);
        sector.group = 0;
        sector.item = 2;
        sector.shape = 50;
        regions.addRegionRec(sector);
        widget.setHitRegions(regions);
        at = QPoint(120, 120);
    }
    QStringList seen;
    KwSUiManager *m = widget.uiManager();
    QObject::connect(m, &KwSUiManager::editDataset, [&](int i) { seen << QStringLiteral("editDataset %1").arg(i); });
    QObject::connect(m, &KwSUiManager::editTitle, [&](int i) { seen << QStringLiteral("editTitle %1").arg(i); });
    QObject::connect(m, &KwSUiManager::editPlane, [&](int i) { seen << QStringLiteral("editPlane %1").arg(i); });
    QObject::connect(m, &KwSUiManager::editPoint, [&](int i) { seen << QStringLiteral("editPoint %1").arg(i); });
    // Graph units at view scale 2: the widget position is twice the graph position.
    QTest::mouseRelease(&widget, Qt::RightButton, Qt::NoModifier, at * 2);
    QCOMPARE(seen.join(QLatin1Char(';')), expected);
    if (where == QLatin1String("bar")) {
        seen.clear();
        QTest::mouseDClick(&widget, Qt::LeftButton, Qt::NoModifier, at * 2 + QPoint(1, 1));
        QVERIFY(seen.contains(expected));
    }
}

void TstStatGraphs::widgetRecord()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillBarData(data);
    useSets(data, 10, {0, 1});
    data.options().setGeneralTitle(QStringLiteral("Saved"));
    widget.setAppRect(QRect(5, 6, 700, 500));
    const QString text = widget.recordText(KwRecord::WriteCompact);
    KwStatWidget back(false, true);
    back.fromRecordText(text);
    QCOMPARE(back.appRect(), widget.appRect());
    QCOMPARE(back.statData()->options().generalTitle(), QStringLiteral("Saved"));
    QCOMPARE(back.statData()->column(1).cellAt(2).m_raw, QStringLiteral("6"));
    reparse(*back.statData());
    QCOMPARE(back.statData()->column(1).cellAt(2).m_value, 6.0);
    QCOMPARE(back.statData()->options().dataSet(1).graphType(), 10);
    QCOMPARE(render(back), render(widget));

    // A widget that does not own its data takes the pointer; one that owns it keeps its own.
    KwStatData3 other;
    KwStatWidget owner(false, true);
    KwStatData3 *own = owner.statData();
    owner.setStatData(&other);
    QCOMPARE(owner.statData(), own);
    KwStatWidget borrower(false, false);
    borrower.setStatData(&other);
    QCOMPARE(borrower.statData(), &other);
}

void TstStatGraphs::widgetWithoutUndo()
{
    KwStatWidget widget(false, true);
    fillBarData(*widget.statData());
    useSets(*widget.statData(), 10, {0});
    widget.setViewScale(1.0);
    render(widget);
    QSignalSpy started(widget.uiManager(), &KwSUiManager::startSelect);
    const QPoint bar = widget.hitRegions().regionRecs().front().rect.center().toPoint();
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, bar);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, bar);
    QCOMPARE(started.count(), 0);
    QVERIFY(!widget.isModified());

    // Without data nothing is drawn and the regions keep the last drawing.
    KwStatWidget empty(false, false);
    KwHitRegionSet regions = empty.hitRegions();
    regions.setFixedRect(3, QRect(1, 2, 3, 4));
    empty.setHitRegions(regions);
    const QImage image = render(empty);
    QVERIFY(KwTest::inkBox(image).isNull());
    QCOMPARE(empty.hitRegions().fixedRect(3), QRect(1, 2, 3, 4));
}

void TstStatGraphs::classCountBounded_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("top"); // values run from 0 to top
    QTest::addColumn<bool>("drawn");
    QTest::newRow("histogram, width 1e-300") << 8 << 1e-300 << 10.0 << false;
    QTest::newRow("stacked histogram, width 1e-300") << 20 << 1e-300 << 10.0 << false;
    QTest::newRow("cumulative histogram, width 1e-300") << 21 << 1e-300 << 10.0 << false;
    QTest::newRow("frequency polygon, width 1e-300") << 11 << 1e-300 << 10.0 << false;
    QTest::newRow("histogram, 100001 classes") << 8 << 0.001 << 100.0 << false;
    QTest::newRow("histogram, 9999 classes") << 8 << 0.01 << 99.97 << true;
}

// A class width that needs more classes than are made draws no bars (which would leave
// values out or count them all in the last class) and says so in the plane; a width
// within the bound counts every value once.
void TstStatGraphs::classCountBounded()
{
    QFETCH(int, type);
    QFETCH(double, width);
    QFETCH(double, top);
    QFETCH(bool, drawn);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    KwStatColumn3 &column = data.editColumn(0);
    const int rows = 400;
    for (int r = 0; r < rows; ++r)
        column.setCellNumber(r, top * r / (rows - 1));
    column.markChanged();
    useSets(data, type, {0});
    data.options().setHistogramWidth(width);

    KwCellTable classes;
    if (!drawn)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^KwStatColumn3::groupIntoClasses: ")));
    QCOMPARE(column.groupIntoClasses(width, classes, true, 0.0), drawn);
    QCOMPARE(classes.empty(), !drawn);
    if (drawn) {
        QVERIFY(int(classes.size()) <= KwStatColumn3::maximumClasses);
        double counted = 0.0;
        for (const KwCellDataMem &c : classes) {
            counted += c.m_frequency;
            QVERIFY(c.m_upper > c.m_value);
        }
        QCOMPARE(counted, double(rows));
    }

    const QImage image = render(widget);
    KwStatsGraphPlane *kind = planeKind(widget);
    QVERIFY(kind && kind->components()[0]);
    QCOMPARE(kind->components()[0]->problem().isEmpty(), drawn);
    if (!drawn) {
        QVERIFY(kind->components()[0]->problem().startsWith(QStringLiteral("The class width is too small")));
        if (type == 8 && width < 1e-100)
            KwTest::saveImage(image, QStringLiteral("statgraph_too_many_classes"));
        // The message is drawn: dark text at the top of the plane.
        QVERIFY(!KwTest::inkBox(image, QRect(0, 0, image.width(), image.height() / 3), 100).isNull());
    }
}

void TstStatGraphs::measuredOnce()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 2, 2, 3, 5});
    fillColumn(data, 1, {2, 2, 4});
    useSets(data, 20, {0, 1});
    data.options().setHistogramWidth(1);
    const QImage first = render(widget);
    KwStatsGraphPlane *kind = planeKind(widget);
    QCOMPARE(kind->measurements(), 1);
    // Repaints of unchanged data measure nothing and stack the same way.
    QCOMPARE(render(widget), first);
    QCOMPARE(render(widget), first);
    QCOMPARE(kind->measurements(), 1);
    // A cell, a state or an option changed: measured again.
    data.editColumn(1).setCellNumber(3, 9);
    render(widget);
    QCOMPARE(kind->measurements(), 2);
    data.editColumn(1).setCellState(3, KwCellData::Masked);
    render(widget);
    QCOMPARE(kind->measurements(), 3);
    data.options().setHistogramWidth(2);
    render(widget);
    QCOMPARE(kind->measurements(), 4);
    data.options().dataSet(1).setHidden(true);
    render(widget);
    QCOMPARE(kind->measurements(), 5);
    render(widget);
    QCOMPARE(kind->measurements(), 5);

    // Cells selected in the shown table measure as highlighted: a selection that covers
    // none of the cells in use (below A's last row, or in a column no set reads) measures
    // nothing, one that covers a cell or stops covering it measures again.
    QTableWidget table(KwStatColumn3::maxRows, KwStatData3::columnCount);
    data.setTable(&table);
    table.show();
    const std::pair<int, int> selections[] = {{7, 0}, {2, 5}, {1, 0}, {1, 0}, {8, 0}};
    const int measured[] = {5, 5, 6, 6, 7};
    for (int i = 0; i < 5; ++i) {
        table.setCurrentCell(selections[i].first, selections[i].second);
        render(widget);
        QCOMPARE(kind->measurements(), measured[i]);
    }
    data.setTable(nullptr);
}

void TstStatGraphs::preparedAfterAChange_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("histogram") << 8;
    QTest::newRow("stacked histogram") << 20;
    QTest::newRow("cumulative histogram") << 21;
    QTest::newRow("stacked cumulative histogram") << 22;
    QTest::newRow("frequency polygon") << 11;
    QTest::newRow("stacked frequency polygon") << 19;
    QTest::newRow("cumulative frequency") << 9;
    QTest::newRow("back to back") << 14;
    QTest::newRow("dot plot") << 6;
    QTest::newRow("line graph smoothed") << 4;
    QTest::newRow("scatter") << 5;
    QTest::newRow("residuals") << 12;
    QTest::newRow("stem and leaf") << 7;
    QTest::newRow("link") << 23;
    QTest::newRow("vertical link") << 25;
    QTest::newRow("triangle") << 13;
    QTest::newRow("pie") << 3;
}

// What a change makes necessary (the classes, the cumulative table of the cumulative
// line, the dot piles, the smoothing, the fit, the residuals, the sorted order of the
// stem-and-leaf plot and the columns' statistics) is computed when the data is refreshed
// after a change, on working columns: painting reads it, computes nothing and writes
// neither the data nor the options, and a cell typed through the data's setter is
// counted before the graph is painted again.
void TstStatGraphs::preparedAfterAChange()
{
    QFETCH(int, type);
    const auto optionBytes = [](const KwOptionStat3 &options) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        KwOptionStat3 copy;
        copy.assign(options);
        writeOptionStat3(out, copy);
        return bytes;
    };
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    // How much of the set's column the prepared set counts: the total of its classes
    // (the last running total of a cumulative table), its dots, its smoothed or residual
    // values, its fitted pairs or its sorted rows; for the kinds that read only the
    // statistics of their columns, the data's count of the set's first column.
    const auto counted = [type, &data](const KwSGraphPreparedSet &set, int column) {
        double total = 0.0;
        switch (type) {
        case 6:
            for (const KwSGraphPreparedSet::Dot &dot : set.dots())
                total += dot.frequency();
            return total;
        case 4:
        case 12:
            for (int i = 0; set.series() && i < set.series()->cellCount(); ++i)
                total += set.series()->cellAtIndex(i).m_value != emptyValue ? 1 : 0;
            return total;
        case 5:
            return set.fit() ? double(set.fit()->lastResult().n()) : -1.0;
        case 7:
            return double(set.sortedRows().size());
        case 23:
        case 25:
        case 13:
        case 3:
            return double(data.statistics(column).n);
        default:
            for (const KwCellDataMem &c : set.table())
                total = type == 9 ? c.m_frequency : total + c.m_frequency;
            return total;
        }
    };
    fillColumn(data, 0, {1, 2, 2, 3, 5});
    fillColumn(data, 1, {2, 2, 4});
    fillColumn(data, 2, {4, 3, 5, 1, 2, 6});
    fillColumn(data, 3, {1, 5, 2});
    fillColumn(data, 4, {2, 1, 3, 3, 1, 2});
    useSets(data, type, {0, 1});
    // The kinds of two or three variables pair column 0 with 2 (and 4), 1 with 3.
    const int variables = data.options().dataSet(0).variableCount();
    for (int v = 1; v < variables; ++v) {
        data.options().dataSet(0).setColumn(v, v == 1 ? 2 : 4);
        data.options().dataSet(1).setColumn(v, v == 1 ? 3 : 4);
    }
    data.options().setHistogramWidth(1);
    widget.refreshData();
    // The kinds that read only their columns' statistics prepare no set.
    const bool preparesSets = type != 23 && type != 25 && type != 13 && type != 3;
    const int sets = 2;
    const KwSGraphPreparation &prepared = widget.preparation();
    QCOMPARE(prepared.computations(), preparesSets ? sets : 0);
    if (type != 4 && preparesSets && type != 5 && type != 12 && type != 6)
        QCOMPARE(prepared.set(0).n(), 5);
    const double before0 = counted(prepared.set(0), 0);
    const double before1 = counted(prepared.set(1), 1);
    if (type != 4) {
        QCOMPARE(before0, 5.0);
        QCOMPARE(before1, 3.0);
    }

    const QByteArray options = optionBytes(data.options());
    quint64 revisions[5];
    for (int c = 0; c < 5; ++c)
        revisions[c] = data.column(c).revision();
    const QImage first = render(widget);
    QCOMPARE(render(widget), first);
    // Drawn again by the kind, not copied from the kept picture.
    QVERIFY(largestDifference(drawnDirectly(widget, first.size(), first.rect()), first) <= 4);
    QCOMPARE(prepared.computations(), preparesSets ? sets : 0);
    QCOMPARE(optionBytes(data.options()), options);
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(data.column(c).revision(), revisions[c]);
        // The columns' own statistics blocks were never written.
        QCOMPARE(data.column(c).n(), 0);
        QCOMPARE(data.column(c).max(), 0.0);
    }

    // A value typed into a new row: the refresh that follows (the table's notify) makes
    // the set's data again, only that set's.
    QSignalSpy refreshed(&data, &KwStatData3::refreshed);
    QVERIFY(data.setCellText(0, 5, QStringLiteral("3")));
    data.refreshStatistics();
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(prepared.computations(), preparesSets ? sets + 1 : 0);
    if (type != 4)
        QCOMPARE(counted(prepared.set(0), 0), before0 + 1.0);
    else
        QVERIFY(counted(prepared.set(0), 0) != before0);
    QCOMPARE(counted(prepared.set(1), 1), before1);
    KwStatsGraphPlane *kind = planeKind(widget);
    const int measured = kind ? kind->measurements() : 0;
    const QImage changed = render(widget);
    QVERIFY(changed != first);
    if (kind)
        QCOMPARE(kind->measurements(), type == 14 ? measured : measured + 1);
    QCOMPARE(prepared.computations(), preparesSets ? sets + 1 : 0);
    QCOMPARE(data.column(0).n(), 0);
    // What the kind drew from the prepared data is what a graph made from nothing draws.
    KwStatWidget fresh(false, true);
    fresh.statData()->copyFrom(data);
    fresh.refreshData();
    QCOMPARE(render(fresh), changed);
    KwTest::saveImage(changed, QStringLiteral("statgraph_prepared_") + QString::number(type));
}

void TstStatGraphs::pictureKept_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("column") << 10;
    QTest::newRow("stacked bar") << 16;
    QTest::newRow("histogram") << 8;
    QTest::newRow("cumulative histogram") << 21;
    QTest::newRow("frequency polygon") << 11;
    QTest::newRow("stacked histogram") << 20;
    QTest::newRow("dot plot") << 6;
}

// A repaint of an unchanged graph copies the picture of the last drawing; that picture
// equals the graph drawn directly, also inside a larger canvas at a fractional offset,
// and every change of what the graph shows gives a new one.
void TstStatGraphs::pictureKept()
{
    QFETCH(int, type);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillBarData(data);
    useSets(data, type, {0, 1});
    data.options().setHistogramWidth(1);
    data.options().setGeneralTitle(QStringLiteral("Kept"));
    data.options().setGeneralShowLegend(true);
    const QSize size(480, 360);
    const QRect area(QPoint(0, 0), size);
    const QImage first = render(widget);
    // Translucent fills over a transparent picture round a little differently.
    QVERIFY(largestDifference(first, drawnDirectly(widget, size, area)) <= 4);
    const KwHitRegionSet drawnRegions = widget.hitRegions();
    widget.setHitRegions(KwHitRegionSet());
    QCOMPARE(render(widget), first);
    // The kept drawing's click regions come back with its picture.
    QCOMPARE(widget.hitRegions().fixedRect(0), drawnRegions.fixedRect(0));
    QVERIFY(!widget.hitRegions().fixedRect(1).isEmpty());
    QCOMPARE(widget.hitRegions().fixedRect(1), drawnRegions.fixedRect(1));
    QCOMPARE(widget.hitRegions().regionRecs().size(), drawnRegions.regionRecs().size());

    const QSize canvas(640, 480);
    const QPointF offset(37.5, 21.25);
    QImage placed = blank(canvas);
    {
        QPainter painter(&placed);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(offset);
        widget.layOutGraph(&painter, area, false);
        widget.drawGraph(&painter, area, false);
    }
    QVERIFY(largestDifference(placed, drawnDirectly(widget, canvas, area, offset)) <= 4);

    // Each change is drawn anew: a cell, a cell's state, an option, a hidden data set; the
    // category graphs show a changed label and a selection in the table too.
    QTableWidget table(KwStatColumn3::maxRows, KwStatData3::columnCount);
    table.setItem(2, 0, new QTableWidgetItem(QStringLiteral("2")));
    std::vector<std::function<void()>> changes = {
        [&] { data.editColumn(0).setCellNumber(1, 7); },
        [&] { data.editColumn(1).setCellState(0, KwCellData::Masked); },
        [&] { data.options().setGeneralTitle(QStringLiteral("Changed")); },
        // Colours kept with the settings rather than the options.
        [&] { data.options().setTitleColor(QColor(200, 0, 0)); },
        [&] { data.options().setLegendColor(QColor(0, 0, 200)); },
        [&] { data.options().dataSet(1).setHidden(true); },
    };
    if (type == 10 || type == 16) {
        changes.push_back([&] { data.editColumn(2).setCellText(2, QStringLiteral("navy")); });
        changes.push_back([&] {
            data.setTable(&table);
            table.show();
            table.setCurrentCell(2, 0);
        });
    }
    QImage last = render(widget);
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        const QImage now = render(widget);
        QVERIFY2(now != last, qPrintable(QStringLiteral("change %1").arg(i)));
        QVERIFY2(largestDifference(now, drawnDirectly(widget, size, area)) <= 4,
                 qPrintable(QStringLiteral("change %1").arg(i)));
        last = now;
    }
    data.setTable(nullptr);
}

// The picture is kept only where a copy of it is what drawing would give: drawing runs
// again for another translation or size, and every time for scaled painters and for
// devices other than raster images (printers, SVG, recorded pictures).
void TstStatGraphs::pictureDevices()
{
    KwStatGraphPicture picture;
    int drawn = 0;
    KwHitRegionSet regions;
    const QRect area(0, 0, 100, 80);
    const auto draw = [&](QPainter *p) {
        ++drawn;
        regions.clearRegionRecs();
        regions.addRegionRec({QRectF(10, 10, 20, 20), 0, drawn, -1});
        p->fillRect(QRectF(10, 10, 20.5, 20.5), Qt::red);
    };
    QImage image;
    const auto paintOn = [&](QPaintDevice *device, const QTransform &t, quint64 key) {
        if (device == &image)
            image = blank(QSize(120, 100));
        QPainter painter(device);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(t);
        picture.paint(&painter, area, key, draw);
    };
    paintOn(&image, QTransform(), 1);
    paintOn(&image, QTransform(), 1);
    QCOMPARE(drawn, 1);
    QCOMPARE(picture.drawings(), 1);
    QCOMPARE(regions.regionRecs().front().item, 1);
    QCOMPARE(image.pixel(20, 20), qRgb(255, 0, 0));
    paintOn(&image, QTransform(), 2);
    QCOMPARE(drawn, 2);
    paintOn(&image, QTransform::fromTranslate(3, 0), 2);
    QCOMPARE(drawn, 3);
    QCOMPARE(image.pixel(32, 20), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(11, 20), qRgb(255, 255, 255));
    QImage other = blank(QSize(200, 100));
    paintOn(&other, QTransform::fromTranslate(3, 0), 2);
    QCOMPARE(drawn, 4);
    paintOn(&image, QTransform::fromScale(2, 2), 2);
    paintOn(&image, QTransform::fromScale(2, 2), 2);
    QCOMPARE(drawn, 6);
    QPicture recorded;
    paintOn(&recorded, QTransform(), 2);
    paintOn(&recorded, QTransform(), 2);
    QCOMPARE(drawn, 8);
    QCOMPARE(picture.drawings(), 4);
}

void TstStatGraphs::changedPartsDrawnAgain_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("offset");
    // The data sets' line width in points; 0 leaves it as it is (half a point).
    QTest::addColumn<double>("penPoints");
    // The alpha of the data sets' line colour.
    QTest::addColumn<int>("penAlpha");
    QTest::newRow("line graph") << 4 << QPointF() << 0.0 << 255;
    QTest::newRow("line graph, placed off the pixel grid") << 4 << QPointF(37.5, 21.25) << 0.0 << 255;
    QTest::newRow("line graph, one-pixel lines") << 4 << QPointF() << 0.75 << 255;
    QTest::newRow("scatter") << 5 << QPointF() << 0.0 << 255;
    QTest::newRow("scatter, placed off the pixel grid") << 5 << QPointF(3.75, 0.5) << 0.0 << 255;
    QTest::newRow("scatter, one-pixel lines off the pixel grid") << 5 << QPointF(3.75, 0.5) << 0.75 << 255;
    QTest::newRow("residuals") << 12 << QPointF() << 0.0 << 255;
    QTest::newRow("residuals, one-pixel lines") << 12 << QPointF() << 0.75 << 255;
    QTest::newRow("residuals, placed off the pixel grid") << 12 << QPointF(7.25, 3.5) << 0.0 << 255;
    QTest::newRow("triangle") << 13 << QPointF() << 0.0 << 255;
    QTest::newRow("triangle, placed off the pixel grid") << 13 << QPointF(5.5, 9.25) << 0.0 << 255;
    QTest::newRow("link") << 23 << QPointF() << 0.0 << 255;
    QTest::newRow("link, one-pixel lines") << 23 << QPointF() << 0.75 << 255;
    QTest::newRow("link, wide lines") << 23 << QPointF() << 1.5 << 255;
    QTest::newRow("vertical link") << 25 << QPointF(0.5, 0.5) << 0.0 << 255;
    QTest::newRow("vertical link, one-pixel lines off the pixel grid") << 25 << QPointF(0.5, 0.5) << 0.75 << 255;
    QTest::newRow("vertical link, translucent lines") << 25 << QPointF(0.5, 0.5) << 0.0 << 128;
    QTest::newRow("scatter, translucent one-pixel lines") << 5 << QPointF() << 0.75 << 96;
    QTest::newRow("stacked bar") << 16 << QPointF() << 0.0 << 255;
    QTest::newRow("stacked column, placed off the pixel grid") << 17 << QPointF(0.25, 7.5) << 0.0 << 255;
    QTest::newRow("column") << 10 << QPointF() << 0.0 << 255;
    QTest::newRow("bar") << 1 << QPointF(2.5, 0.0) << 0.0 << 255;
    QTest::newRow("pie") << 3 << QPointF() << 0.0 << 255;
    QTest::newRow("divided bar, placed off the pixel grid") << 24 << QPointF(0.5, 3.25) << 0.0 << 255;
    QTest::newRow("histogram") << 8 << QPointF() << 0.0 << 255;
    QTest::newRow("histogram, placed off the pixel grid") << 8 << QPointF(3.25, 0.5) << 0.0 << 255;
    QTest::newRow("histogram, one-pixel lines") << 8 << QPointF() << 0.75 << 255;
    QTest::newRow("histogram, wide lines") << 8 << QPointF() << 3.0 << 255;
    QTest::newRow("cumulative histogram") << 21 << QPointF() << 0.0 << 255;
    QTest::newRow("stacked histogram, placed off the pixel grid") << 20 << QPointF(0.5, 2.75) << 0.0 << 255;
    QTest::newRow("stacked cumulative histogram") << 22 << QPointF() << 0.0 << 255;
    QTest::newRow("frequency polygon") << 11 << QPointF() << 0.0 << 255;
    QTest::newRow("frequency polygon, placed off the pixel grid") << 11 << QPointF(7.5, 0.25) << 0.0 << 255;
    QTest::newRow("stacked frequency polygon") << 19 << QPointF() << 0.0 << 255;
}

// After a changed cell the graph is painted again over its kept picture only where its
// points and lines changed: each picture is the one a graph drawn afresh from the same
// data paints, pixel for pixel, with the same click regions, and the part painted
// again is a small share of the picture. A pie or divided bar, which draws the first
// column alone, is left as it was unless its column or the row labels changed.
void TstStatGraphs::changedPartsDrawnAgain()
{
    QFETCH(int, type);
    QFETCH(QPointF, offset);
    QFETCH(double, penPoints);
    QFETCH(int, penAlpha);
    const QSize size(480, 360);
    const QRect area(QPoint(0, 0), size - QSize(60, 40));
    const auto paint = [&](KwStatWidget &widget) { return drawnThroughWidget(widget, size, area, offset); };
    const auto partial = [](KwStatWidget &widget) -> const KwSGraphPartialPicture * {
        if (auto *plane = dynamic_cast<KwStatsGraphPlane *>(widget.graphKind()))
            return &plane->partialPicture();
        if (auto *triangle = dynamic_cast<KwTriangleGraph *>(widget.graphKind()))
            return &triangle->partialPicture();
        return nullptr;
    };
    const auto sectors = [](KwStatWidget &widget) { return dynamic_cast<KwStatsGraphSectors *>(widget.graphKind()); };
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    for (int c = 0; c < 6; ++c) {
        KwStatColumn3 &column = data.editColumn(c);
        for (int r = 0; r < 80; ++r)
            column.setCellNumber(r, ((r * 37 + c * 11) % 41) / 4.0 + c + 1);
        column.setCellState(9 + c, KwCellData::Highlighted);
        column.markChanged();
    }
    pairSets(data, type, 6);
    for (int c = 0; c < 6; ++c) {
        KwPen pen = data.options().dataSet(c).pen();
        if (penPoints > 0.0)
            pen.setPoints(penPoints);
        QColor colour = pen.color();
        colour.setAlpha(penAlpha);
        pen.setColor(colour);
        data.options().dataSet(c).setPen(pen);
    }
    widget.refreshData();
    paint(widget);
    QVERIFY(partial(widget) || sectors(widget));
    // Cells typed, a cell selected in the shown table (drawn highlighted) and, for the
    // sectors, a row label typed.
    QTableWidget table(KwStatColumn3::maxRows, KwStatData3::columnCount);
    bool selected = false;
    std::vector<std::function<void()>> changes = {
        [&] { data.editColumn(2).setCellNumber(40, 3.5); },
        [&] { data.editColumn(4).setCellNumber(41, 6.25); },
        [&] { data.editColumn(2).setCellNumber(40, 4.0); },
        [&] { data.editColumn(0).setCellNumber(12, 2.75); },
        [&] {
            data.setTable(&table);
            table.show();
            table.setCurrentCell(30, 1);
            selected = true;
        },
    };
    // The changes that leave the first column and the labels as they were.
    const std::vector<bool> keepSectors = {true, true, true, false, true, false, false};
    if (sectors(widget)) {
        changes.push_back([&] { table.setCurrentCell(31, 0); });
        changes.push_back([&] {
            data.editColumn(8).setCellText(5, QStringLiteral("fifth"));
            data.editColumn(8).markChanged();
        });
    }
    const auto axisEnds = [](KwStatWidget &widget) {
        const auto *plane = dynamic_cast<KwStatsGraphPlane *>(widget.graphKind());
        return plane ? QRectF(QPointF(plane->extents().xMin(), plane->extents().yMin()),
                              QPointF(plane->extents().xMax(), plane->extents().yMax()))
                     : QRectF();
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        const int before = partial(widget) ? partial(widget)->partialDrawings() : 0;
        const int keptBefore = sectors(widget) ? sectors(widget)->keptDrawings() : 0;
        const QRectF endsBefore = axisEnds(widget);
        changes[i]();
        widget.refreshData();
        const QImage changed = paint(widget);
        KwStatWidget fresh(false, true);
        fresh.statData()->copyFrom(data);
        fresh.statData()->setTable(selected ? &table : nullptr);
        fresh.refreshData();
        QCOMPARE(paint(fresh), changed);
        const std::vector<KwSRegionRec> &regions = widget.hitRegions().regionRecs();
        const std::vector<KwSRegionRec> &freshRegions = fresh.hitRegions().regionRecs();
        QCOMPARE(regions.size(), freshRegions.size());
        for (size_t k = 0; k < regions.size(); ++k) {
            QCOMPARE(regions[k].rect, freshRegions[k].rect);
            QCOMPARE(regions[k].item, freshRegions[k].item);
            QCOMPARE(regions[k].group, freshRegions[k].group);
        }
        if (sectors(widget)) {
            QCOMPARE(sectors(widget)->keptDrawings(), keptBefore + (keepSectors[i] ? 1 : 0));
            continue;
        }
        // A selection redraws the category graphs whole (their axis shows it).
        if (selected && (type == 1 || type == 10 || type == 16 || type == 17))
            continue;
        // A residual graph's value axis spans the residuals, which a typed cell moves
        // here: it is drawn whole then.
        if (type == 12 && !selected)
            continue;
        // A stacked kind's value axis reaches its largest total, which some typed cells
        // move: all of it moves then, and it is drawn whole.
        if (axisEnds(widget) != endsBefore)
            continue;
        QCOMPARE(partial(widget)->partialDrawings(), before + 1);
        const int tiles = (size.width() / KwDirtyTiles::side + 1) * (size.height() / KwDirtyTiles::side + 1);
        QVERIFY2(partial(widget)->lastPartialTiles() * 4 < tiles,
                 qPrintable(QStringLiteral("%1 of %2 tiles").arg(partial(widget)->lastPartialTiles()).arg(tiles)));
    }
    data.setTable(nullptr);
}

void TstStatGraphs::filledTilesLeftAlone_data()
{
    QTest::addColumn<int>("type");
    // The colour of the last data set's lines and marks, and its mark style.
    QTest::addColumn<QColor>("lastColour");
    QTest::addColumn<int>("lastPointType");
    QTest::addColumn<int>("penAlpha");
    QTest::addColumn<bool>("fills");
    QTest::newRow("vertical link, all black") << 25 << QColor(Qt::black) << 3 << 255 << true;
    QTest::newRow("link, all black") << 23 << QColor(Qt::black) << 3 << 255 << true;
    QTest::newRow("vertical link, translucent black") << 25 << QColor(Qt::black) << 3 << 160 << true;
    QTest::newRow("vertical link, last set grey") << 25 << QColor(64, 64, 64) << 3 << 255 << false;
    QTest::newRow("vertical link, last set almost black") << 25 << QColor(1, 0, 0) << 3 << 255 << false;
    QTest::newRow("vertical link, last set's marks white discs") << 25 << QColor(Qt::black) << 9 << 255 << false;
}

// Where many lines cross, changed tiles fill up with the lines' one colour, and the lists
// after that stop painting there: what they would paint leaves such a tile as it is, to
// the bit. A later list in any other colour, even one step off, or with white marks,
// paints there as before. Each picture is the one a graph drawn afresh paints.
void TstStatGraphs::filledTilesLeftAlone()
{
    QFETCH(int, type);
    QFETCH(QColor, lastColour);
    QFETCH(int, lastPointType);
    QFETCH(int, penAlpha);
    QFETCH(bool, fills);
    const QSize size(320, 240);
    const QRect area(QPoint(0, 0), size - QSize(20, 20));
    const auto paint = [&](KwStatWidget &widget) { return drawnThroughWidget(widget, size, area); };
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillDenseLinks(data, type, lastColour, lastPointType, penAlpha);
    widget.refreshData();
    paint(widget);
    const auto *plane = dynamic_cast<KwStatsGraphPlane *>(widget.graphKind());
    QVERIFY(plane);
    int filled = 0;
    // A line moved across the others and back, and a mark moved within them.
    const std::vector<std::function<void()>> changes = {
        [&] { data.editColumn(1).setCellNumber(3, 11.5); },
        [&] { data.editColumn(1).setCellNumber(3, 0.25); },
        [&] { data.editColumn(2).setCellNumber(10, 6.0); },
    };
    for (const auto &change : changes) {
        const int before = plane->partialPicture().partialDrawings();
        change();
        widget.refreshData();
        const QImage changed = paint(widget);
        KwStatWidget fresh(false, true);
        fresh.statData()->copyFrom(data);
        fresh.refreshData();
        QCOMPARE(paint(fresh), changed);
        QCOMPARE(plane->partialPicture().partialDrawings(), before + 1);
        filled += plane->partialPicture().lastFilledTiles();
    }
    QCOMPARE(filled > 0, fills);
}

void TstStatGraphs::baseDrawnAgainWhenChanged_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("change");
    QTest::newRow("histogram, title typed") << 8 << 0;
    QTest::newRow("vertical link, title coloured") << 25 << 1;
    QTest::newRow("histogram, column titled in the legend") << 8 << 2;
    QTest::newRow("scatter, legend coloured") << 5 << 3;
    QTest::newRow("column, legend hidden") << 10 << 4;
    QTest::newRow("histogram, grid hidden") << 8 << 5;
    QTest::newRow("link, background filled") << 23 << 6;
    QTest::newRow("stacked bar, drawn larger") << 16 << 7;
}

// The title, the legend and the background under the data sets are kept from the last
// drawing while a typed cell leaves them as they were; a change of any of them after
// that is drawn, as a graph drawn afresh from the same data draws it.
void TstStatGraphs::baseDrawnAgainWhenChanged()
{
    QFETCH(int, type);
    QFETCH(int, change);
    const QSize size(400, 300);
    const QRect area(QPoint(0, 0), size - QSize(20, 10));
    const auto paint = [&](KwStatWidget &widget) { return drawnThroughWidget(widget, size, area); };
    const auto partial = [](KwStatWidget &widget) {
        return &dynamic_cast<KwStatsGraphPlane &>(*widget.graphKind()).partialPicture();
    };
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    for (int c = 0; c < 4; ++c) {
        KwStatColumn3 &column = data.editColumn(c);
        for (int r = 0; r < 30; ++r)
            column.setCellNumber(r, ((r * 7 + c * 5) % 13) / 2.0 + c + 1);
        column.markChanged();
    }
    pairSets(data, type, 4);
    data.options().setHistogramWidth(1);
    data.options().setGeneralTitle(QStringLiteral("Heights"));
    data.options().setGeneralShowLegend(true);
    data.options().plane().grid().setShowGrid(true);
    widget.refreshData();
    paint(widget);
    data.editColumn(1).setCellNumber(3, 2.5);
    widget.refreshData();
    const QImage typed = paint(widget);
    QCOMPARE(partial(widget)->keptBases(), 1);

    data.editColumn(1).setCellNumber(4, 3.5);
    switch (change) {
    case 0:
        data.options().setGeneralTitle(QStringLiteral("Weights"));
        break;
    case 1:
        data.options().setTitleColor(QColor(200, 0, 0));
        break;
    case 2:
        data.editColumn(0).setTitle(QStringLiteral("first"));
        break;
    case 3:
        data.options().setLegendColor(QColor(0, 0, 200));
        break;
    case 4:
        data.options().setGeneralShowLegend(false);
        break;
    case 5:
        data.options().plane().grid().setShowGrid(false);
        break;
    case 6:
        data.options().plane().setFillBackground(true);
        data.options().plane().setBackgroundColor(QColor(255, 240, 200));
        break;
    case 7:
        data.options().setDrawingScale(1.5);
        break;
    }
    widget.refreshData();
    const QImage changed = paint(widget);
    QVERIFY(changed != typed);
    KwStatWidget fresh(false, true);
    fresh.statData()->copyFrom(data);
    fresh.refreshData();
    QCOMPARE(paint(fresh), changed);
    QCOMPARE(widget.hitRegions().fixedRect(0), fresh.hitRegions().fixedRect(0));
    QCOMPARE(widget.hitRegions().fixedRect(1), fresh.hitRegions().fixedRect(1));
    // Typed again, the changed base is kept in its turn.
    data.editColumn(1).setCellNumber(3, 2.25);
    widget.refreshData();
    const int kept = partial(widget)->keptBases();
    const QImage again = paint(widget);
    QCOMPARE(partial(widget)->keptBases(), kept + 1);
    fresh.statData()->copyFrom(data);
    fresh.refreshData();
    QCOMPARE(paint(fresh), again);
}

namespace {

struct RecordingAnnotation : KwStatAnnotation
{
    void clear(bool withReplacements) override { log << QStringLiteral("clear %1").arg(withReplacements); }
    void setPointText(const QString &text) override { pointText = text; }
    void addReplacement(const QString &code, const QString &text) override { log << code + QLatin1Char('=') + text; }
    void setPlainText(const QString &text) override { log << text; }
    void setAnchorKind(int kind, int index) override { log << QStringLiteral("kind %1 %2").arg(kind).arg(index); }
    void setAnchor(const KwVector &graph, const QPointF &, int type, bool moveWithPoint) override
    {
        anchor = graph;
        log << QStringLiteral("anchor %1 %2").arg(type).arg(moveWithPoint);
    }
    QStringList log;
    QString pointText;
    KwVector anchor;
};

} // namespace

// The dots of a dot plot are copies of one drawn dot on a raster painter: the picture is
// the one of every dot drawn, which a painter at another opacity still gets, but for
// edge pixels of dots placed within a quarter pixel.
void TstStatGraphs::dotsCopiedAsDrawn_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("dot plot") << 6;
    QTest::newRow("scatter") << 5;
    QTest::newRow("residuals") << 12;
    QTest::newRow("link") << 23;
    QTest::newRow("vertical link") << 25;
}

// Marks drawn once and copied paint what drawing each does, but for edge pixels of marks
// a fraction of a pixel off the pixel grid.
// Four data sets of 150 marks each, one highlighted, paired for the kinds that pair.
static void fillMarks(KwStatData3 &data, int type)
{
    for (int c = 0; c < 4; ++c) {
        KwStatColumn3 &column = data.editColumn(c);
        for (int r = 0; r < 150; ++r)
            column.setCellNumber(r, ((r * 37 + c * 11) % 41) / 4.0 + c);
        column.setCellState(7 * c, KwCellData::Highlighted);
        column.markChanged();
        data.options().dataSet(c).setColumn(0, c);
        data.options().dataSet(c).setColumn(1, (c + 1) % 4);
    }
    data.setGraphType(type);
}

void TstStatGraphs::dotsCopiedAsDrawn()
{
    QFETCH(int, type);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillMarks(data, type);
    const QImage copied = render(widget);
    // The dots drawn once are kept: the drawing after a change back copies them all.
    QVERIFY(KwPointSprites::imagesMade() > 0);
    data.editColumn(0).setCellNumber(0, 2.5);
    widget.refreshData();
    QVERIFY(render(widget) != copied);
    const int made = KwPointSprites::imagesMade();
    data.editColumn(0).setCellNumber(0, 0.0);
    widget.refreshData();
    QCOMPARE(render(widget), copied);
    QCOMPARE(KwPointSprites::imagesMade(), made);
    QImage drawn = blank();
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setOpacity(0.9999);
        widget.layOutGraph(&painter, drawn.rect(), false);
        widget.drawGraph(&painter, drawn.rect(), false);
    }
    KwTest::saveImage(copied, QStringLiteral("statgraph-dots-copied"));
    KwTest::saveImage(drawn, QStringLiteral("statgraph-dots-drawn"));
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < copied.height(); ++y) {
        for (int x = 0; x < copied.width(); ++x) {
            const int a = qGray(copied.pixel(x, y));
            if (std::abs(a - qGray(drawn.pixel(x, y))) > 40)
                ++differing;
            if (a < 200)
                ++inked;
        }
    }
    QVERIFY(inked > 2000);
    QVERIFY2(differing <= inked / 40, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
}

void TstStatGraphs::marksSharpOnDensePixels_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("dot plot") << 6;
    QTest::newRow("scatter") << 5;
}

// On a device of two pixels to the point the marks are drawn at its resolution, as a
// painter that draws every mark (one at an opacity short of 1) draws them, not copied
// from marks drawn at one pixel to the point and scaled up.
void TstStatGraphs::marksSharpOnDensePixels()
{
    QFETCH(int, type);
    KwStatWidget widget(false, true);
    fillMarks(*widget.statData(), type);
    const auto paint = [&](double opacity) {
        QImage image = blank(QSize(960, 720));
        image.setDevicePixelRatio(2.0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setOpacity(opacity);
        widget.layOutGraph(&painter, QRect(0, 0, 480, 360), false);
        widget.drawGraph(&painter, QRect(0, 0, 480, 360), false);
        return image;
    };
    const QImage shown = paint(1.0);
    const QImage drawn = paint(0.9999);
    KwTest::saveImage(shown, QStringLiteral("statgraph-marks-ratio2-%1").arg(type));
    KwTest::saveImage(drawn, QStringLiteral("statgraph-marks-ratio2-drawn-%1").arg(type));
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int a = qGray(shown.pixel(x, y));
            differing += std::abs(a - qGray(drawn.pixel(x, y))) > 8;
            inked += a < 200;
        }
    }
    QVERIFY(inked > 8000);
    QVERIFY2(differing <= inked / 200, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
}

void TstStatGraphs::dividedBarRowsCopied_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<bool>("ruled");
    QTest::addColumn<int>("sectorShow");
    QTest::addColumn<bool>("copied");
    QTest::newRow("on the pixel grid") << QTransform() << 1.0 << -1 << false << 0 << true;
    QTest::newRow("off the pixel grid, a segment set apart")
            << QTransform::fromTranslate(0.5, 0.25) << 1.0 << 40 << false << 0 << true;
    QTest::newRow("scaled") << QTransform::fromScale(0.8, 0.75) << 1.0 << -1 << false << 0 << true;
    QTest::newRow("device pixel ratio 2") << QTransform() << 2.0 << 7 << false << 0 << true;
    QTest::newRow("a line beneath the bar") << QTransform() << 1.0 << -1 << true << 0 << false;
    QTest::newRow("labels across the bar") << QTransform() << 1.0 << -1 << false << 2 << false;
}

// A divided bar of many segments paints its top and bottom rows and copies the rows
// between, which its upright segments paint alike: the picture is the one of every row
// drawn (on a clipped painter, which gets them so), unless something beneath or a label
// makes those rows differ.
// Only tiles whose every pixel holds the colour are cleared, the part-tiles at the
// device's edges judged by their pixels inside it.
void TstStatGraphs::uniformTilesCleared()
{
    QImage image(21, 13, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setPixel(20, 12, qRgb(255, 255, 255));
    image.setPixel(9, 1, qRgba(0, 0, 0, 254));
    KwDirtyTiles tiles;
    tiles.reset(image.size());
    tiles.markRect(QRectF(0, 0, 21, 13));
    QCOMPARE(tiles.count(), 6);
    QCOMPARE(tiles.clearUniform(image, 0xff000000u), 4);
    QCOMPARE(tiles.count(), 2);
    QCOMPARE(tiles.region(), QRegion(8, 0, 8, 8) + QRegion(16, 8, 8, 8));
    QCOMPARE(tiles.clearUniform(image, 0xff000000u), 0);
}

void TstStatGraphs::dividedBarRowsCopied()
{
    QFETCH(QTransform, transform);
    QFETCH(qreal, pixelRatio);
    QFETCH(int, highlighted);
    QFETCH(bool, ruled);
    QFETCH(int, sectorShow);
    QFETCH(bool, copied);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    KwStatColumn3 &column = data.editColumn(0);
    for (int r = 0; r < 300; ++r)
        column.setCellNumber(r, ((r * 37) % 41) / 4.0 + 1.0);
    if (highlighted >= 0)
        column.setCellState(highlighted, KwCellData::Highlighted);
    column.markChanged();
    useSets(data, 24, {0});
    data.options().setPieGraphSectorShow(sectorShow);
    widget.refreshData();
    render(widget);
    auto *bar = dynamic_cast<KwStatsGraphDividedBar *>(widget.graphKind());
    QVERIFY(bar);
    const QSize size(400, 300);
    const auto draw = [&](bool clipped) {
        QImage image = blank(size * pixelRatio);
        image.setDevicePixelRatio(pixelRatio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (ruled) {
            painter.setPen(Qt::red);
            painter.drawLine(0, 150, 400, 150);
        }
        painter.setTransform(transform);
        if (clipped)
            painter.setClipRect(QRect(-1000, -1000, 4000, 4000));
        KwHitRegionSet regions;
        bar->layOutFor(&painter, QRect(QPoint(0, 0), size), nullptr, false);
        bar->paint(&painter, QRect(QPoint(0, 0), size), &regions, KwStatGraphBase::Canvas::Direct);
        return image;
    };
    const QImage everyRow = draw(true);
    const int before = bar->copiedDrawings();
    const QImage image = draw(false);
    QCOMPARE(bar->copiedDrawings(), before + (copied ? 1 : 0));
    QCOMPARE(image, everyRow);
    QVERIFY(image != blank(size * pixelRatio));
}

void TstStatGraphs::tilesOfASegment_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<double>("margin");
    QTest::newRow("steep") << QPointF(20.5, 3.25) << QPointF(61.75, 230.5) << 5.0;
    QTest::newRow("shallow, right to left") << QPointF(301.0, 40.5) << QPointF(2.25, 71.0) << 3.0;
    QTest::newRow("level") << QPointF(10.0, 100.0) << QPointF(290.0, 100.0) << 4.0;
    QTest::newRow("upright, on a tile border") << QPointF(64.0, 250.0) << QPointF(64.0, 8.0) << 5.0;
    QTest::newRow("short") << QPointF(100.5, 100.5) << QPointF(109.0, 103.0) << 5.0;
    QTest::newRow("from far outside") << QPointF(-5000.0, -3000.0) << QPointF(150.0, 120.0) << 5.0;
    QTest::newRow("passing outside") << QPointF(-50.0, 300.0) << QPointF(400.0, 330.0) << 5.0;
}

// The tiles of a line are those of every pixel within margin of it, so a repaint of the
// tiles paints the line where it may reach them; a line touches the tiles it marks.
void TstStatGraphs::tilesOfASegment()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(double, margin);
    const QSize device(320, 256);
    const int side = KwDirtyTiles::side;
    KwDirtyTiles tiles;
    tiles.reset(device);
    tiles.markSegment(a, b, margin);
    const auto distance = [&](const QPointF &p) {
        const QPointF d = b - a;
        const double t = std::clamp(QPointF::dotProduct(p - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        const QPointF q = a + d * t - p;
        return std::sqrt(QPointF::dotProduct(q, q));
    };
    int marked = 0;
    for (int ty = 0; ty < device.height() / side; ++ty) {
        for (int tx = 0; tx < device.width() / side; ++tx) {
            const QRect tile(tx * side, ty * side, side, side);
            bool near = false;
            for (int y = tile.top(); y <= tile.bottom() && !near; ++y) {
                for (int x = tile.left(); x <= tile.right() && !near; ++x)
                    near = distance(QPointF(x + 0.5, y + 0.5)) <= margin;
            }
            KwDirtyTiles one;
            one.reset(device);
            one.markRect(QRectF(tile).adjusted(1, 1, -1, -1));
            KwDirtyTiles both = tiles;
            both.markRect(QRectF(tile).adjusted(1, 1, -1, -1));
            const bool isMarked = both.count() == tiles.count();
            if (near)
                QVERIFY2(isMarked, qPrintable(QStringLiteral("tile %1, %2").arg(tx).arg(ty)));
            QCOMPARE(one.touchesSegment(a, b, margin), isMarked);
            // The box of the touched tiles is that one tile.
            QRect box;
            QCOMPARE(one.segmentBounds(a, b, margin, box), isMarked);
            QCOMPARE(box, isMarked ? tile : QRect());
            marked += isMarked;
        }
    }
    QCOMPARE(marked, tiles.count());
}

void TstStatGraphs::annotation()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {1, 2, 2, 3, 5});
    useSets(data, 8, {0});
    data.options().setHistogramWidth(1);
    RecordingAnnotation none;
    QVERIFY(widget.attachAnnotation(&none, QPointF(100, 100))); // no kind yet: nothing
    QVERIFY(none.log.isEmpty());
    render(widget);
    KwStatsGraphPlane *kind = planeKind(widget);
    const KwVector near2 = kind->plane().toScreen(2.1, 1.9);
    RecordingAnnotation a;
    QVERIFY(widget.attachAnnotation(&a, QPointF(near2.x, near2.y)));
    const KwVector snapped = kind->plane().snapToGrid(kind->plane().toWorld(QPointF(near2.x, near2.y), false), 1);
    QVERIFY(KwTest::near(a.anchor.x, snapped.x, 1e-9));
    QVERIFY(KwTest::near(a.anchor.y, snapped.y, 1e-9));
    QCOMPARE(a.log.first(), QStringLiteral("clear 1"));
    QVERIFY(a.log.contains(QStringLiteral("Point on Plane $point")));
    QVERIFY(a.log.contains(QStringLiteral("kind 13 -1")));
    QVERIFY(a.log.contains(QStringLiteral("anchor 0 1")));
    KwPointOfInterest back;
    QVERIFY(readPointOfInterestText(a.pointText, back));
    QCOMPARE(back.type, 13);
    QVERIFY(KwTest::near(back.position.x, snapped.x, 1e-6));
    QVERIFY(KwTest::near(back.position.y, snapped.y, 1e-6));
    // Outside the plotted ranges nothing is attached.
    RecordingAnnotation outside;
    widget.attachAnnotation(&outside, QPointF(-500, -500));
    QVERIFY(outside.log.isEmpty());
}

// A point of the plane left of zero is written with the minus sign of the axes' labels.
void TstStatGraphs::negativePointShowsTheLabelsMinus()
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fillColumn(data, 0, {-5, -4, -4, -3, -1});
    useSets(data, 8, {0});
    data.options().setHistogramWidth(1);
    render(widget);
    KwStatsGraphPlane *kind = planeKind(widget);
    const KwVector at = kind->plane().toScreen(-4.1, 1.05);
    RecordingAnnotation a;
    QVERIFY(widget.attachAnnotation(&a, QPointF(at.x, at.y)));
    QString point;
    for (const QString &entry : qAsConst(a.log)) {
        if (entry.startsWith(QLatin1String("$point=")))
            point = entry.mid(7);
    }
    QVERIFY2(point.startsWith(QStringLiteral("( \u2013")) && !point.contains(QLatin1Char('-')), qPrintable(point));
}

// The graph shown as a window of its own and driven through its events: a bar is grabbed
// and dragged, then a band selects. With KW_STATGRAPH_HOLD_MS set (under a real X server)
// the window stays up that long so that a person or xdotool can use it.
void TstStatGraphs::realWindow()
{
    KwStatWidget widget(true, true);
    KwStatData3 &data = *widget.statData();
    fillBarData(data);
    useSets(data, 10, {0, 1});
    data.options().setGeneralTitle(QStringLiteral("Statistics graph"));
    data.options().setGeneralShowLegend(true);
    widget.setViewScale(1.0);
    widget.setWindowTitle(QStringLiteral("KwStatWidget"));
    widget.resize(640, 480);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.repaint();
    QTRY_VERIFY(!widget.hitRegions().regionRecs().empty());
    QStringList seen;
    KwSUiManager *m = widget.uiManager();
    QObject::connect(m, &KwSUiManager::grabData, [&](KwSRegionRec r) { seen << QStringLiteral("grab %1 %2").arg(r.group).arg(r.item); });
    QObject::connect(m, &KwSUiManager::moveData, [&](KwSRegionRec, KwPoint) {
        if (!seen.contains(QStringLiteral("move")))
            seen << QStringLiteral("move");
    });
    QObject::connect(m, &KwSUiManager::releaseData, [&] { seen << QStringLiteral("release"); });
    QObject::connect(m, &KwSUiManager::editDataset, [&](int i) { seen << QStringLiteral("edit %1").arg(i); });
    const KwSRegionRec bar = widget.hitRegions().regionRecs().back();
    const QPoint at = bar.rect.center().toPoint();
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, at);
    moveMouse(&widget, at + QPoint(0, -30), Qt::LeftButton);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, -30));
    QTest::mouseClick(&widget, Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(seen.join(QLatin1Char(';')), QStringLiteral("grab %1 %2;move;release;edit %1").arg(bar.group).arg(bar.item));
    QVERIFY(widget.isModified());
    // The rubber band is painted while it is drawn.
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    moveMouse(&widget, QPoint(300, 200), Qt::LeftButton);
    widget.repaint();
    const QImage shot = widget.grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("statgraph_window_band"));
    QVERIFY(pixelsNear(shot, QRect(100, 100, 100, 80), QColor(100, 255, 100), 60) > 100
            || pixelsNear(shot, QRect(100, 100, 100, 80), QColor(224, 255, 224), 30) > 100);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    const int hold = qEnvironmentVariableIntValue("KW_STATGRAPH_HOLD_MS");
    if (hold > 0) {
        widget.move(0, 0);
        QTest::qWait(hold);
    }
}

// In the shown window a typed cell moves a link across the others: the window shows what
// a window opened afresh on the same data shows, and the filled tiles were left alone.
void TstStatGraphs::filledTilesInTheWindow()
{
    const auto open = [](KwStatWidget &widget) {
        widget.setViewScale(1.0);
        widget.resize(640, 480);
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    };
    KwStatWidget widget(true, true);
    KwStatData3 &data = *widget.statData();
    fillDenseLinks(data, 25);
    data.options().setGeneralTitle(QStringLiteral("Links"));
    widget.refreshData();
    QVERIFY(open(widget));
    widget.repaint();
    const auto *plane = dynamic_cast<KwStatsGraphPlane *>(widget.graphKind());
    QVERIFY(plane);
    const int before = plane->partialPicture().partialDrawings();
    data.editColumn(1).setCellNumber(3, 11.5);
    widget.refreshData();
    widget.repaint();
    const QImage shot = widget.grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("statgraph_window_dense_links"));
    QCOMPARE(plane->partialPicture().partialDrawings(), before + 1);
    QVERIFY(plane->partialPicture().lastFilledTiles() > 0);
    KwStatWidget fresh(true, true);
    fresh.statData()->copyFrom(data);
    fresh.refreshData();
    QVERIFY(open(fresh));
    fresh.repaint();
    QCOMPARE(fresh.grab().toImage(), shot);
}

// The click regions a kind of its own records as it paints the data on painter.
QString paintedRegions(KwStatData3 &data, int type, QPainter &painter, const QRect &area,
                       KwStatGraphBase::Canvas canvas = KwStatGraphBase::Canvas::Direct)
{
    const std::unique_ptr<KwStatGraphBase> own = createStatGraphKind(type);
    if (!own)
        return QString();
    own->setData(&data);
    own->layOutFor(&painter, area, nullptr, false);
    KwHitRegionSet painted;
    own->paint(&painter, area, &painted, canvas);
    return KwTest::regionsText(painted);
}

// A graph's click regions are an output of its layout: the set laid out for a painter is
// the one a paint of that layout on the painter records, directly or into a new picture,
// every mark included; painting after the layout, twice, leaves the regions, the data and
// the picture as they were.
void TstStatGraphs::layoutRecordsWhatAPaintRecords_data()
{
    KwTest::addKindRows();
}

void TstStatGraphs::layoutRecordsWhatAPaintRecords()
{
    QFETCH(int, kind);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    KwTest::fillForKind(data, kind);
    data.options().setGeneralShowLegend(true);
    data.editColumn(1).setCellState(4, KwCellData::Highlighted);
    widget.refreshData();
    const QSize size(480, 360);
    const QRect area(QPoint(0, 0), size - QSize(40, 30));
    // Off the pixel grid, as a graph placed in a larger canvas.
    const auto setUp = [](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(7.5, 3.25);
    };
    QImage canvas = blank(size);
    {
        QPainter painter(&canvas);
        setUp(painter);
        widget.layOutGraph(&painter, area, false);
    }
    const QString laidOut = KwTest::regionsText(widget.hitRegions());
    QCOMPARE(canvas, blank(size));

    using Canvas = KwStatGraphBase::Canvas;
    for (const Canvas onto : {Canvas::Direct, Canvas::Picture}) {
        QImage image = blank(size);
        QPainter painter(&image);
        setUp(painter);
        QCOMPARE(paintedRegions(data, kind, painter, area, onto), laidOut);
    }

    const QString record = data.toRecordText(KwRecord::WriteVerbose);
    const int kindsMade = widget.view().kindsMade();
    QImage drawn[2] = {blank(size), blank(size)};
    for (QImage &image : drawn) {
        QPainter painter(&image);
        setUp(painter);
        widget.drawGraph(&painter, area, false);
        QCOMPARE(KwTest::regionsText(widget.hitRegions()), laidOut);
    }
    QCOMPARE(drawn[1], drawn[0]);
    QVERIFY(drawn[0] != blank(size));
    QCOMPARE(data.toRecordText(KwRecord::WriteVerbose), record);
    // Both paints found the layout made for their painter.
    QCOMPARE(widget.view().kindsMade(), kindsMade);
}

namespace {

// What a step of unchangedSetsKeepTheirRegions changes before the graph is laid out again.
enum class SetsChange {
    OwnCell,     // a cell of the middle set's first column, which every kind reads
    NewSeries,   // the last set, empty at first, gains a first row, then has it masked
    NewCategory, // the last set, empty at first, gains rows no other set has
    CellBelow,   // a cell of the first set, on which the later sets stack
    MaskBelow,   // a row of the first set masked
    Title,       // a title given, then taken away, which moves what lies below it
    BarWidth,    // the bars' width ratio, then the gaps between slots taken away
    MiddleType,  // the middle set drawn as bars, then as a histogram (which records none)
};

} // namespace

Q_DECLARE_METATYPE(SetsChange)

namespace {

// Three data sets on columns of their own, perSet columns each; the last set's columns are
// left empty when it starts empty.
void fillThreeSets(KwStatData3 &data, int perSet, bool lastEmpty)
{
    for (int k = 0; k < 3; ++k) {
        KwOptionDataSet &set = data.options().dataSet(k);
        for (int j = 0; j < perSet; ++j) {
            const int c = perSet * k + j;
            set.setColumn(j, c);
            if (k == 2 && lastEmpty) {
                data.editColumn(c).clear();
                data.editColumn(c).markChanged();
            } else if (j == 0 && perSet > 1) {
                fillColumn(data, c, {1, 2, 3, 4, 5, 6, 7, 8});
            } else if (j == 2) {
                fillColumn(data, c, {2, 2, 3, 3, 4, 4, 5, 5});
            } else {
                fillColumn(data, c, {3.0 + k, 5.5, 4.0 + k, 7.0, 6.5 - k, 9.0, 8.0, 11.0 + k});
            }
        }
    }
    data.refreshColumnTypes();
}

void changeSets(KwStatData3 &data, SetsChange change, int perSet, int step)
{
    switch (change) {
    case SetsChange::OwnCell:
        data.editColumn(perSet).setCellNumber(2 + step, 4.5 + step);
        break;
    case SetsChange::NewSeries:
        if (step == 1)
            data.editColumn(2 * perSet).setCellNumber(3, 1.5);
        else
            data.editColumn(2 * perSet).setCellState(3, KwCellData::Masked);
        break;
    case SetsChange::NewCategory:
        data.editColumn(2 * perSet).setCellNumber(7 + step, 0.5 + step);
        break;
    case SetsChange::CellBelow:
        data.editColumn(0).setCellNumber(1 + step, 2.5 + step);
        break;
    case SetsChange::MaskBelow:
        data.editColumn(0).setCellState(step, KwCellData::Masked);
        break;
    case SetsChange::BarWidth:
        if (step == 1)
            data.options().setBarColWidthRatio(0.25);
        else
            data.options().setBarColDeleteGap(true);
        break;
    case SetsChange::MiddleType:
        data.options().dataSet(1).setGraphType(step == 1 ? 1 : 8);
        break;
    case SetsChange::Title:
        data.options().setGeneralTitle(step == 1 ? QStringLiteral("Title") : QString());
        break;
    }
}

} // namespace

void TstStatGraphs::unchangedSetsKeepTheirRegions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("perSet");
    QTest::addColumn<SetsChange>("change");
    QTest::newRow("line") << 4 << 2 << SetsChange::OwnCell;
    QTest::newRow("scatter") << 5 << 2 << SetsChange::OwnCell;
    QTest::newRow("residuals") << 12 << 2 << SetsChange::OwnCell;
    QTest::newRow("bar, own cell") << 1 << 1 << SetsChange::OwnCell;
    QTest::newRow("bar, a series more narrows the others") << 1 << 1 << SetsChange::NewSeries;
    QTest::newRow("column, a series more narrows the others") << 10 << 1 << SetsChange::NewSeries;
    QTest::newRow("column, a category more moves the others") << 10 << 1 << SetsChange::NewCategory;
    QTest::newRow("column stacked, own cell over a set kept") << 17 << 1 << SetsChange::OwnCell;
    QTest::newRow("bar stacked, a cell below lifts the bars above") << 16 << 1 << SetsChange::CellBelow;
    QTest::newRow("column stacked, a row below masked") << 17 << 1 << SetsChange::MaskBelow;
    QTest::newRow("column stacked, a category more") << 17 << 1 << SetsChange::NewCategory;
    QTest::newRow("bar, a title") << 1 << 1 << SetsChange::Title;
    QTest::newRow("column, the bar width") << 10 << 1 << SetsChange::BarWidth;
    QTest::newRow("line, the middle set's type") << 4 << 2 << SetsChange::MiddleType;
    QTest::newRow("triangle, own cell") << 13 << 3 << SetsChange::OwnCell;
    QTest::newRow("triangle, a title moves every point") << 13 << 3 << SetsChange::Title;
}

// Three data sets on columns of their own: a change, then the graph laid out again, which
// takes the regions of the sets whose key stayed from the last layout; the regions are
// those a graph made afresh records as it paints, whatever set the change was in.
void TstStatGraphs::unchangedSetsKeepTheirRegions()
{
    QFETCH(int, type);
    QFETCH(int, perSet);
    QFETCH(SetsChange, change);
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    data.setGraphType(type);
    fillThreeSets(data, perSet, change == SetsChange::NewSeries || change == SetsChange::NewCategory);
    widget.refreshData();
    QImage image = blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect area = image.rect();
    QString last;
    for (int step = 0; step < 3; ++step) {
        if (step > 0) {
            changeSets(data, change, perSet, step);
            widget.refreshData();
        }
        widget.layOutGraph(&painter, area, false);
        QVERIFY(!widget.hitRegions().regionRecs().empty());
        const QString laidOut = KwTest::regionsText(widget.hitRegions());
        QCOMPARE(laidOut, paintedRegions(data, type, painter, area));
        // Every change moves a mark.
        QVERIFY(laidOut != last);
        last = laidOut;
    }
}

KW_TEST_MAIN(TstStatGraphs)
#include "tst_statgraphs.moc"
