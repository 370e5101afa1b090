// A statistics graph on the real page painted elsewhere (a print, a high-resolution
// image, a PDF) as well as on screen: the page keeps the layout laid out for the screen,
// so the points hung on the graph, its click regions and the drawing's record stay as
// they were, and the screen's own paints use that layout without laying out again.
#include "kwtest.h"
#include "kwtestdamage.h"
#include "kwtestfigurepoints.h"
#include "kwteststatkinds.h"
#include "kwteststattable.h"
#include "kwdrawtestpage.h"
#include "kwdrawteststat.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"
#include "figures/dialogs/kwstatproperties.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatgraphview.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/graphs/kwsuimanager.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/record/kwrecord.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>

namespace {

using namespace KwDrawTest;

// A statistics figure of the kind on the page with data for it, laid out as a stored
// drawing brings it.
KwFigStat *laidOutStatFigure(KwDrawWidget *page, int kind)
{
    KwFigStat *figure = placeStatFigure(page, kind);
    if (!figure)
        return nullptr;
    figure->refreshData();
    figure->UpdateGeometryInfo();
    return figure;
}


// What the page's graph answers from its layout, and what the drawing stores.
struct GraphState
{
    QString record;
    QString regions;
    QString points;

    static GraphState of(KwDrawWidget *page, KwFigStat *figure, const QVector<KwParameter> &hung,
                         const KwFigure *label)
    {
        GraphState state;
        state.record = page->recordText(KwRecord::WriteVerbose);
        state.regions = regionsText(figure->pageRegions());
        QStringList points;
        for (const KwParameter &parameter : hung) {
            const KwVector at = figure->pointAtParameter(parameter);
            points << QStringLiteral("%1 %2").arg(at.x, 0, 'f', 3).arg(at.y, 0, 'f', 3);
        }
        // Graph units under a few frame points, as a click finds them.
        const QRect frame = figure->graphRect();
        for (const QPointF &p : {QPointF(frame.center()), QPointF(frame.topLeft() + QPoint(60, 40)),
                                 QPointF(frame.bottomRight() - QPoint(60, 40))}) {
            const KwVector world = figure->view().toWorld(p);
            points << QStringLiteral("world %1 %2").arg(world.x, 0, 'f', 6).arg(world.y, 0, 'f', 6);
        }
        if (label) {
            const KwVector at = label->controlPoints().position(0);
            points << QStringLiteral("label %1 %2").arg(at.x, 0, 'f', 3).arg(at.y, 0, 'f', 3);
        }
        state.points = points.join(QLatin1Char('\n'));
        return state;
    }
};

void compareStates(const GraphState &now, const GraphState &before)
{
    QVERIFY2(KwTest::firstDifference(before.record.split('\n'), now.record.split('\n')).isEmpty(),
             qPrintable(KwTest::firstDifference(before.record.split('\n'), now.record.split('\n'))));
    QCOMPARE(now.regions, before.regions);
    QCOMPARE(now.points, before.points);
}

// The page painted, without its decorations, onto an image of twice the screen's
// resolution (as a print is drawn), or onto a PDF printer.
QImage paintAtDoubleResolution(KwDrawWidget *page)
{
    QImage printed(page->size(), QImage::Format_ARGB32_Premultiplied);
    printed.fill(Qt::white);
    const int screenDpi = page->logicalDpiX();
    printed.setDotsPerMeterX(qRound(screenDpi * 2 / 0.0254));
    printed.setDotsPerMeterY(qRound(screenDpi * 2 / 0.0254));
    QPainter painter(&printed);
    page->setPaintDecorations(false);
    page->paintPage(&painter, QRect(QPoint(0, 0), page->size()));
    page->setPaintDecorations(true);
    return printed;
}

void printToPdf(KwDrawWidget *page, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    page->setPaintDecorations(false);
    page->paintPage(&painter, QRect(QPoint(0, 0), page->size()));
    page->setPaintDecorations(true);
}

QImage grabPage(KwDraw *window)
{
    pageOf(window)->clearSelection();
    return window->drawCollection()->grab().toImage();
}

// The window's layouts pass a new size down to the widgets; nothing is painted.
void settleLayouts()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Where a click lands on the widget for a point in graph units.
QPoint widgetPoint(const KwStatWidget *graph, const QPointF &graphPoint)
{
    return (graphPoint * graph->viewScale()).toPoint();
}

// The mark records of the graph's click regions, large enough to click, whose middle
// shows their data set's fill in the picture of the widget.
std::vector<KwSRegionRec> marksShown(const KwStatWidget *graph, const QImage &shot, int *eligible)
{
    std::vector<KwSRegionRec> shown;
    *eligible = 0;
    for (const KwSRegionRec &rec : graph->hitRegions().regionRecs()) {
        if (rec.shape != -1 || rec.rect.width() * graph->viewScale() < 4 || rec.rect.height() * graph->viewScale() < 4)
            continue;
        ++*eligible;
        const QColor fill = graph->statData()->options().dataSet(rec.group).fillBrush().color();
        const double a = fill.alphaF();
        const auto onWhite = [a](int c) { return int(std::lround(c * a + 255 * (1 - a))); };
        const QPoint at = widgetPoint(graph, rec.rect.center());
        if (!shot.rect().contains(at))
            continue;
        const QColor seen = shot.pixelColor(at);
        if (std::abs(seen.red() - onWhite(fill.red())) < 24 && std::abs(seen.green() - onWhite(fill.green())) < 24
            && std::abs(seen.blue() - onWhite(fill.blue())) < 24)
            shown.push_back(rec);
    }
    return shown;
}

} // namespace

class TestDrawStatPrints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
    }

    void printLeavesTheScreenLayout_data();
    void printLeavesTheScreenLayout();
    void editorGraphKeepsItsLayout();
    void editorGraphLaysOutAfterEachChange_data();
    void editorGraphLaysOutAfterEachChange();

private:
    SilentDialogs m_dialogs;
};

void TestDrawStatPrints::printLeavesTheScreenLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("plane");
    QTest::newRow("histogram") << 8 << true;
    QTest::newRow("box plot") << 2 << true;
    QTest::newRow("scatter") << 5 << true;
    QTest::newRow("back to back") << 14 << true;
    QTest::newRow("pie") << 3 << false;
    QTest::newRow("divided bar") << 24 << false;
    QTest::newRow("triangle") << 13 << false;
    QTest::newRow("stem and leaf") << 7 << false;
}

// Painted twice on screen the graph is the same figure with the same picture; painted
// onto a double-resolution image and a PDF it leaves the screen's layout in place: the
// record, the click regions, where the hung points lie and what a click finds, and a
// label hung on the plane (on a histogram's bar) stays where it was when the points
// hung on the graph are moved again. The screen's paints, at zoom 1 and 2, use the
// layout laid out for it; only the other devices have a kind of their own.
void TestDrawStatPrints::printLeavesTheScreenLayout()
{
    QFETCH(int, kind);
    QFETCH(bool, plane);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = laidOutStatFigure(page, kind);
    QVERIFY(figure);
    QCOMPARE(figure->view().kindType(), kind);

    // A label hung on the plane near the middle of the frame (a bar of the histogram).
    QVector<KwParameter> hung;
    KwFigure *label = nullptr;
    const QRect frame = figure->graphRect();
    const double scale = figure->controlPoints().usableScale();
    const KwVector middle((frame.center().x() + 30) * scale, (frame.bottom() - 60) * scale);
    GADAttractedPointArray offered;
    figure->collectPointsOnFigure(middle, offered, 1);
    QCOMPARE(offered.isEmpty(), !plane);
    if (plane) {
        hung << offered.at(0).dependency().parameter();
        label = GADFactory::global().createFigure(68, false, 0);
        QVERIFY(label);
        label->setPage(page);
        label->setScale(page->resolution());
        const KwVector at = offered.at(0).snapPosition();
        const QVector<KwVector> box = {at, at + KwVector(1000, -2000), at + KwVector(4000, -2000),
                                       at + KwVector(4000, -1000), at + KwVector(1000, -1000)};
        for (int i = 0; i < box.size(); ++i)
            label->setControlPointPosition(i, box.at(i));
        label->UpdateGeometryInfo();
        page->figures().append(label);
        GADDependency d = offered.at(0).dependency();
        d.setChildID(int(label->uniqueId()));
        label->setControlPointDependency(0, d);
        label->registerWithParents();
        figure->updateDependents(0);
    }

    // On screen twice: nothing of the figure changes and the pictures are equal.
    const int made = figure->view().kindsMade();
    const GraphState laidOut = GraphState::of(page, figure, hung, label);
    const QImage first = grabPage(window.get());
    compareStates(GraphState::of(page, figure, hung, label), laidOut);
    if (QTest::currentTestFailed())
        return;
    const QImage second = grabPage(window.get());
    compareStates(GraphState::of(page, figure, hung, label), laidOut);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(second, first);
    KwTest::saveImage(first, QStringLiteral("draw_stat_prints_screen_%1").arg(kind));
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("draw_stat_prints_window_%1").arg(kind));

    // Zoomed, the screen still paints the kept layout.
    auto *collection = qobject_cast<KwDrawCollection *>(window->drawCollection());
    QVERIFY(collection);
    collection->setViewScale(2.0);
    const QImage zoomed = grabPage(window.get());
    collection->setViewScale(1.0);
    QCOMPARE(figure->view().kindsMade(), made);
    compareStates(GraphState::of(page, figure, hung, label), laidOut);
    if (QTest::currentTestFailed())
        return;

    // Printed: a kind of its own for each device, the screen's layout untouched.
    const QImage printed = paintAtDoubleResolution(page);
    KwTest::saveImage(printed, QStringLiteral("draw_stat_prints_double_%1").arg(kind));
    QTemporaryDir dir;
    printToPdf(page, dir.filePath(QStringLiteral("graph.pdf")));
    // The points hung on the graph are placed again, as any change of the figure does.
    figure->updateDependents(0);
    compareStates(GraphState::of(page, figure, hung, label), laidOut);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(figure->view().kindsMade(), made + 2);

    // Both prints hold ink inside the frame; the screen shows what it showed.
    const QRect printedFrame(page->toWidget(figure->controlPoints().position(0)),
                             page->toWidget(figure->controlPoints().position(2)));
    QVERIFY(!KwTest::inkBox(printed, printedFrame.normalized(), 160).isNull());
    QVERIFY(!KwTest::inkBox(zoomed, zoomed.rect(), 160).isNull());
    QCOMPARE(grabPage(window.get()), first);
    QCOMPARE(figure->view().kindsMade(), made + 2);
}

// The statistics window's graph over the figure's data lays itself out for the screen as
// it is first shown and paints that layout from then on; a picture of its page at
// another resolution leaves the points a click finds and its click regions as shown.
void TestDrawStatPrints::editorGraphKeepsItsLayout()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = laidOutStatFigure(page, 8);
    QVERIFY(figure);
    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    QVERIFY(QTest::qWaitForWindowExposed(properties));
    KwStatWidget *graph = figure->editorGraph();
    QVERIFY(graph);
    const QImage first = graph->grab().toImage();
    const QString regions = regionsText(graph->hitRegions());
    const QRect plotted = graph->hitRegions().fixedRect(KwHitRegionSet::PlottedArea);
    QVERIFY2(!plotted.isEmpty(), qPrintable(regions));
    const QPointF inside = QRectF(plotted).center();
    const KwVector world = graph->toWorld(inside);
    const QImage second = graph->grab().toImage();
    QCOMPARE(second, first);
    QCOMPARE(graph->view().kindsMade(), 0);
    KwTest::saveImage(first, QStringLiteral("draw_stat_prints_editor_graph"));

    QImage printed(graph->size() * 3, QImage::Format_ARGB32_Premultiplied);
    printed.fill(Qt::white);
    printed.setDotsPerMeterX(qRound(graph->logicalDpiX() * 3 / 0.0254));
    printed.setDotsPerMeterY(qRound(graph->logicalDpiY() * 3 / 0.0254));
    {
        QPainter painter(&printed);
        graph->drawPage(&painter, graph->pageRectangle(), false);
    }
    QCOMPARE(graph->view().kindsMade(), 1);
    QVERIFY(!KwTest::inkBox(printed, printed.rect(), 160).isNull());
    const KwVector after = graph->toWorld(inside);
    QCOMPARE(after.x, world.x);
    QCOMPARE(after.y, world.y);
    QCOMPARE(regionsText(graph->hitRegions()), regions);
    QCOMPARE(graph->grab().toImage(), first);
    QCOMPARE(graph->view().kindsMade(), 1);
}

void TestDrawStatPrints::editorGraphLaysOutAfterEachChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cell typed") << QStringLiteral("type");
    QTest::newRow("window resized") << QStringLiteral("resize");
    QTest::newRow("zoomed") << QStringLiteral("zoom");
}

// The statistics window opened from the figure on the page: a cell typed, the window
// resized or the graph zoomed lays the graph out for the screen before anything is
// painted; the paints that follow lay nothing out and make no kind of their own, show the
// same picture, and a click on a bar picks the bar the picture shows there.
void TestDrawStatPrints::editorGraphLaysOutAfterEachChange()
{
    QFETCH(QString, change);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigStat *figure = laidOutStatFigure(page, 10);
    QVERIFY(figure);
    KwStatProperties *properties = openStatWindow(page, figure);
    QVERIFY(properties);
    QVERIFY(QTest::qWaitForWindowExposed(properties));
    properties->resize(1000, 640);
    settleLayouts();
    KwStatWidget *graph = figure->editorGraph();
    QVERIFY(graph);
    QVERIFY(graph->width() > 500);
    const QImage before = graph->grab().toImage();
    const QString regionsBefore = regionsText(graph->hitRegions());
    const int layoutsBefore = graph->view().layoutsMade();

    if (change == QLatin1String("type")) {
        KwSDataTable *table = properties->mainWidget()->dataTable();
        QApplication::setActiveWindow(properties);
        QVERIFY(QTest::qWaitForWindowActive(properties));
        table->setFocus();
        KwTest::typeCell(table, 12, 0, QStringLiteral("49"));
        QCOMPARE(table->itemText(12, 0), QStringLiteral("49"));
    } else if (change == QLatin1String("resize")) {
        const QSize shown = graph->size();
        properties->resize(properties->size() + QSize(180, 120));
        settleLayouts();
        QVERIFY(graph->size() != shown);
    } else {
        graph->setViewScale(2.0);
    }

    // Laid out by the change, before any paint.
    const int layouts = graph->view().layoutsMade();
    QVERIFY(layouts > layoutsBefore);
    const int kinds = graph->view().kindsMade();
    const QImage first = graph->grab().toImage();
    const QImage second = graph->grab().toImage();
    KwTest::saveImage(first, QStringLiteral("draw_stat_prints_editor_%1").arg(change));
    QCOMPARE(graph->view().layoutsMade(), layouts);
    QCOMPARE(graph->view().kindsMade(), kinds);
    QCOMPARE(second, first);
    QVERIFY(first != before);
    QVERIFY(regionsText(graph->hitRegions()) != regionsBefore);

    // Most bars of the picture are where their click regions say; a click on one picks it.
    int eligible = 0;
    const std::vector<KwSRegionRec> shown = marksShown(graph, first, &eligible);
    QVERIFY2(eligible >= 4 && shown.size() * 2 >= size_t(eligible),
             qPrintable(QStringLiteral("%1 of %2").arg(shown.size()).arg(eligible)));
    const KwSRegionRec bar = shown.at(shown.size() / 2);
    QSignalSpy grabbed(graph->uiManager(), &KwSUiManager::grabData);
    QTest::mousePress(graph, Qt::LeftButton, {}, widgetPoint(graph, bar.rect.center()));
    QCOMPARE(grabbed.count(), 1);
    const auto picked = grabbed.at(0).at(0).value<KwSRegionRec>();
    QCOMPARE(picked.group, bar.group);
    QCOMPARE(picked.item, bar.item);
    QCOMPARE(picked.rect, bar.rect);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, widgetPoint(graph, bar.rect.center()));
}

KW_TEST_MAIN(TestDrawStatPrints)
#include "tst_drawstatprints.moc"
