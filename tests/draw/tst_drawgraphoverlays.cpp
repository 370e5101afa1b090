#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/image/kwimageid.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/options/kwoptiongraph4.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/space/kw3delement.h"
#include "graph/widget/kwgraphwidget.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <cmath>
#include <functional>

namespace {

using namespace KwDrawTest;

// A graph's record text with its functions, options and overlays, as the function pages
// and the overlay commands leave them.
QString graphText(const QStringList &functions, bool in3D, const std::function<void(KwGraphScene &)> &overlays)
{
    KwGraphWidget scratch;
    for (int i = 0; i < functions.size(); ++i) {
        KwFunction5 f;
        f.setOptions(scratch.scene().options().functionOptions[i]);
        f.options().setEntered(functions.at(i));
        f.options().pen().setPoints(1.5);
        scratch.scene().functions().append(f);
    }
    for (KwOptionAxis5 *axis : {&scratch.scene().options().plane().xOpt(), &scratch.scene().options().plane().yOpt(),
                                &scratch.scene().options().space().xOpt(), &scratch.scene().options().space().yOpt(),
                                &scratch.scene().options().space().zOpt()}) {
        axis->setAutoMinor(false);
        axis->setAutoMajor(axis->autoMinor());
        axis->setAutoMax(axis->autoMajor());
        axis->setAutoMin(axis->autoMax());
        axis->setMin(QStringLiteral("-4"));
        axis->setMax(QStringLiteral("4"));
        axis->setMajor(QStringLiteral("1"));
        axis->setMinor(QStringLiteral("1"));
    }
    scratch.scene().options().plane().setAngleSystem(1);
    scratch.scene().options().setFrAgree(true);
    scratch.scene().options().setForce3DAxes(in3D);
    overlays(scratch.scene());
    return scratch.recordText(KwRecord::WriteVerbose);
}

// The figure's graph replaced through its record text (the style record's "m_Graph").
void setGraphThroughRecord(KwFigGraph *figure, const QString &text)
{
    auto style = figure->editStyle();
    KwRecord data(style->className());
    style->exchangeValues(data, KwRecord::RegisterKeys);
    data.parse(style->toRecordText(KwRecord::WriteVerbose), true);
    data.store(QStringLiteral("m_Graph"), text);
    KwRecord record(figure->className());
    figure->exchangeValues(record, KwRecord::RegisterKeys);
    record.parse(figure->toRecordText(KwRecord::WriteVerbose), true);
    record.store(QStringLiteral("data"), data.write(KwRecord::WriteVerbose));
    figure->fromRecordText(record.write(KwRecord::WriteVerbose));
}

// The overlay kinds, one each on y = x^2 - 2 over -4 .. 4.
enum OverlayKind { Tangent, Integral, Ruler, ArcLength, MarkedPoint, Table };

void addOverlay(KwGraphScene &g, int kind)
{
    switch (kind) {
    case Tangent:
        addTestTangent(g)->setShowNormal(true);
        break;
    case Integral:
        addTestIntegral(g, 0);
        break;
    case Ruler:
        addTestRuler(g);
        break;
    case ArcLength:
        addTestArcLength(g);
        break;
    case MarkedPoint:
        addTestMarkedPoint(g);
        break;
    case Table: {
        KwTableOfValues *t = addTestTable(g, 5);
        t->setStart(QStringLiteral("-2"));
        t->setInc(QStringLiteral("1"));
        break;
    }
    }
}

// The graph figure as the page shows it, nothing selected: the grabbed page cut to the
// figure's frame (the page's own size follows the window).
QImage figureShot(KwDraw *window)
{
    KwDrawWidget *page = pageOf(window);
    page->clearSelection();
    page->updateAll();
    QWidget *widget = window->drawCollection();
    const QImage shot = widget->grab().toImage();
    KwFigure *figure = page->figures().at(0);
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                            .normalized()
                            .adjusted(-20, -20, 20, 20);
    return shot.copy(frame);
}

} // namespace

// Graph overlays on the drawing's page: a shaded inequation, a tangent, an integral and
// a solid of revolution in graph figures, saved in a drawing, opened again and drawn.
class TestDrawGraphOverlays : public QObject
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

    void overlaysSavedOpenedDrawn();
    void eachOverlayKindComesBackDrawn_data();
    void eachOverlayKindComesBackDrawn();
    void aTableMovesWithItsGraph();
    void anAreaTurnedIntoASolidOnAFlatGraph();
    void aTableOfPlottedPointsListsEachPoint_data();
    void aTableOfPlottedPointsListsEachPoint();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphOverlays::overlaysSavedOpenedDrawn()
{
    // Kept beside the test pictures, so the drawing can be opened in the program too.
    QDir().mkpath(QStringLiteral(KW_SOURCE_DIR "/test-output"));
    const QString path = QStringLiteral(KW_SOURCE_DIR "/test-output/graphoverlays.kwd");
    {
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        page->setTool(54);
        drag(window->drawCollection(), QPoint(30, 30), QPoint(430, 380));
        page->setTool(54);
        drag(window->drawCollection(), QPoint(450, 30), QPoint(850, 380));
        QCOMPARE(page->figures().size(), 2);
        auto *plane = qobject_cast<KwFigGraph *>(page->figures().at(0));
        auto *space = qobject_cast<KwFigGraph *>(page->figures().at(1));
        QVERIFY(plane && space);
        setGraphThroughRecord(plane, graphText({QStringLiteral("y>=x^2"), QStringLiteral("y=sin(x)")}, false,
                                               [](KwGraphScene &g) {
                                                   auto *t = new KwTangentLine;
                                                   t->setF1(0);
                                                   t->setStyle(0);
                                                   t->setAt(QStringLiteral("1"));
                                                   t->setShowNormal(true);
                                                   g.derivatives().append(t);
                                                   auto *i = new KwIntegralFunction(g.options().integral());
                                                   i->setF1(1);
                                                   i->setLow(QStringLiteral("0"));
                                                   i->setHigh(QStringLiteral("pi"));
                                                   g.integrals().append(i);
                                               }));
        setGraphThroughRecord(space, graphText({QStringLiteral("y=sin(x)+1.5")}, true, [](KwGraphScene &g) {
            auto *i = new KwIntegralFunction(g.options().integral());
            i->setF1(0);
            i->setLow(QStringLiteral("-2"));
            i->setHigh(QStringLiteral("2"));
            i->setRotate(1);
            i->setShowEndCaps(true);
            i->setBrush(QBrush(QColor(0, 120, 220, 200)));
            g.integrals().append(i);
        }));
        page->updateAll();
        window->drawCollection()->grab();
        QVERIFY(window->saveFile(path));
    }

    auto window = makeWindow();
    window->openFile(path);
    KwDrawWidget *page = pageOf(window.get());
    QCOMPARE(page->figures().size(), 2);
    const QImage shot = window->drawCollection()->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawgraphoverlays"));
    KwGraphScene &plane = qobject_cast<KwFigGraph *>(page->figures().at(0))->scene();
    KwGraphScene &space = qobject_cast<KwFigGraph *>(page->figures().at(1))->scene();

    // y >= x^2 shaded as one polygon between the parabola and the top edge: the sine is
    // an equation, so the feasible region of the graph's inequations.
    QCOMPARE(int(plane.view().regions().size()), 1);
    QVERIFY(!plane.view().regions().front().isAsDots());
    QCOMPARE(plane.view().regions().front().fn(), -1);
    // The tangent at x = 1 of the parabola: y = 2x - 1.
    const KwTangentLine *t = plane.derivatives().tangent(0);
    QVERIFY(t->isComputed());
    QVERIFY(std::fabs(t->slope() - 2) < 1e-4 && std::fabs(t->intercept() + 1) < 1e-4);
    QCOMPARE(plane.derivatives().tangentLineText(0, nullptr), QStringLiteral("y = 2x -1"));
    // The integral of sin x from 0 to pi: 2.
    QCOMPARE(plane.integrals().areaText(0), QStringLiteral("2"));
    QVERIFY(!plane.integrals().integral(0)->polygons().isEmpty());
    // The solid in the 3-D graph: pi times the integral of (sin x + 1.5)^2 over -2 .. 2.
    QVERIFY(space.is3D());
    const KwIntegralFunction *solid = space.integrals().integral(0);
    QVERIFY(std::fabs(solid->volume() - 35.746) < 0.4);
    QVERIFY(solid->elements().size() > 500);
    int drawn = 0;
    for (const Kw3DElement *e : space.space().drawingList())
        drawn += solid->elements().contains(const_cast<Kw3DElement *>(e));
    QCOMPARE(drawn, solid->elements().size());
    // The solid's blue shows in the right-hand figure.
    int blue = 0;
    for (int y = 40; y < 380 && y < shot.height(); y += 3)
        for (int x = 460; x < 850 && x < shot.width(); x += 3) {
            const QColor c = shot.pixelColor(x, y);
            blue += c.blue() > c.red() + 60 && c.blue() > c.green();
        }
    QVERIFY2(blue > 200, qPrintable(QString::number(blue)));
}

void TestDrawGraphOverlays::eachOverlayKindComesBackDrawn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("throughStore");
    const char *names[] = {"tangent", "integral", "ruler", "arc length", "marked point", "table of values"};
    for (int kind = Tangent; kind <= Table; ++kind) {
        QTest::newRow(qPrintable(QStringLiteral("%1, record file").arg(QLatin1String(names[kind])))) << kind << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, history store").arg(QLatin1String(names[kind])))) << kind << true;
    }
}

// A graph figure holding one overlay, saved as a record file or into the history store
// through the program's own commands and opened again in a new window: the page shows
// the same picture, the overlay's ink included.
void TestDrawGraphOverlays::eachOverlayKindComesBackDrawn()
{
    QFETCH(int, kind);
    QFETCH(bool, throughStore);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("overlay.kwdx"));
    QImage before;
    QImage bare;
    QString id;
    {
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        page->setTool(54);
        drag(window->drawCollection(), QPoint(30, 30), QPoint(530, 480));
        QCOMPARE(page->figures().size(), 1);
        auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
        QVERIFY(figure);
        setGraphThroughRecord(figure, graphText({QStringLiteral("y=x^2-2")}, false, [](KwGraphScene &) {}));
        bare = figureShot(window.get());
        setGraphThroughRecord(figure, graphText({QStringLiteral("y=x^2-2")}, false,
                                                [kind](KwGraphScene &g) { addOverlay(g, kind); }));
        before = figureShot(window.get());
        if (throughStore) {
            window->greenTick();
            id = page->id();
            QVERIFY(window->localStore().hasRecord(id));
        } else {
            QVERIFY(window->writeFile(path, false));
        }
    }
    // The overlay is on the picture at all.
    QVERIFY(before != bare);

    auto window = makeWindow();
    if (throughStore) {
        KwImageID info;
        info.setId(QUuid(id));
        info.setProduct(0);
        window->loadFromID(info);
    } else {
        window->openFile(path);
    }
    KwDrawWidget *page = pageOf(window.get());
    QCOMPARE(page->figures().size(), 1);
    KwGraphScene &graph = qobject_cast<KwFigGraph *>(page->figures().at(0))->scene();
    int overlays = 0;
    for (KwGraphOverlayList *list : graph.overlayLists())
        overlays += list->size();
    QCOMPARE(overlays, 1);
    const QImage after = figureShot(window.get());
    const QString name = QStringLiteral("drawgraphoverlay_reopened_%1_%2").arg(kind).arg(throughStore ? "store" : "kwdx");
    KwTest::saveImage(before, name + QStringLiteral("_before"));
    KwTest::saveImage(after, name);
    QCOMPARE(after.size(), before.size());
    QVERIFY(after == before);
}

// A graph figure dragged to another place on the page takes its table of values with it
// (the table is anchored in the graph's pixels, the others in graph units), and Undo puts
// both back.
void TestDrawGraphOverlays::aTableMovesWithItsGraph()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(54);
    drag(widget, QPoint(30, 30), QPoint(530, 480));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    setGraphThroughRecord(figure, graphText({QStringLiteral("y=x^2-2")}, false,
                                            [](KwGraphScene &g) { addOverlay(g, Table); }));
    figureShot(window.get());
    const KwGraphView &view = figure->scene().view();
    const QRect frame = figure->graphRect();
    const QRect box = view.tableBox(0);
    QVERIFY(!box.isEmpty());

    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    // Inside the frame near its lower left corner, clear of the corner's handle (the frame
    // snaps to the grid in page units, so its corner's pixel follows the resolution).
    const QPoint press = page->toWidget(figure->controlPoints().position(3))
                         + page->mapTo(widget, QPoint(0, 0)) + QPoint(6, -27);
    clickAt(widget, press);
    QCOMPARE(page->selection().size(), 1);
    drag(widget, press, press + QPoint(100, 60));
    const QImage moved = figureShot(window.get());
    KwTest::saveImage(moved, QStringLiteral("drawgraphoverlay_table_moved"));
    const QPoint shift = figure->graphRect().topLeft() - frame.topLeft();
    QVERIFY2(shift.manhattanLength() > 100, qPrintable(QStringLiteral("%1,%2").arg(shift.x()).arg(shift.y())));
    QCOMPARE(view.tableBox(0), box.translated(shift));

    window->action(KwMainWindow::EditUndo)->trigger();
    figureShot(window.get());
    QCOMPARE(figure->graphRect(), frame);
    QCOMPARE(view.tableBox(0), box);
}

// The area under y = sqrt(x) from 0 to 4 on a flat graph, turned about the x axis from its
// menu: the graph goes over to space and shows the solid, whose volume the pointer over
// it reads as pi times the integral of x, 8 pi.
void TestDrawGraphOverlays::anAreaTurnedIntoASolidOnAFlatGraph()
{
    GraphOnPage s(QPoint(560, 500), [](KwDraw *window) {
        window->resize(1000, 800);
        window->show();
    }, [](KwGraphScene &g) {
        g.functions()[0].options().setEntered(QStringLiteral("y=sqrt(x)"));
        auto *area = new KwIntegralFunction(g.options().integral());
        area->setF1(0);
        area->setLow(QStringLiteral("0"));
        area->setHigh(QStringLiteral("4"));
        area->setBrush(QBrush(QColor(0, 160, 0, 255)));
        g.addIntegral(area);
    });
    KwGraphScene &g = s.graph();
    QVERIFY(!g.is3D());
    const int before = s.steps();
    s.menuEntry(s.at(2, 0.5), QStringLiteral("Rotate Around x Axis"));
    QCOMPARE(s.steps(), before + 1);
    const KwIntegralFunction *solid = g.integrals().integral(0);
    QCOMPARE(solid->rotate(), 1);
    const QImage shot = s.widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_graph_solid_from_flat_graph"));
    QVERIFY(g.is3D());
    QVERIFY2(std::fabs(solid->volume() - 8 * M_PI) < 0.01 * 8 * M_PI, qPrintable(QString::number(solid->volume())));
    int drawn = 0;
    for (const Kw3DElement *e : g.space().drawingList())
        drawn += solid->elements().contains(const_cast<Kw3DElement *>(e));
    QVERIFY(drawn > 100);
    QCOMPARE(drawn, solid->elements().size());
    // The solid's green shows inside the frame.
    const QPoint offset = s.page->mapTo(s.widget, QPoint(0, 0));
    const QRect frame = QRect(s.page->toWidget(s.figure->controlPoints().position(0)) + offset,
                              s.page->toWidget(s.figure->controlPoints().position(2)) + offset)
                            .normalized();
    int green = 0;
    for (int y = frame.top(); y < frame.bottom(); y += 2)
        for (int x = frame.left(); x < frame.right(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            green += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    QVERIFY2(green > 50, qPrintable(QString::number(green)));

    // Saved and opened again, the drawing shows the solid in space.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("solid.kwd"));
    QVERIFY(s.window->saveFile(path));
    {
        auto reopened = makeWindow();
        reopened->openFile(path);
        reopened->drawCollection()->grab();
        auto *figure = qobject_cast<KwFigGraph *>(pageOf(reopened.get())->figures().at(0));
        QVERIFY(figure);
        QVERIFY(figure->scene().is3D());
        const KwIntegralFunction *back = figure->scene().integrals().integral(0);
        QCOMPARE(back->rotate(), 1);
        QVERIFY(std::fabs(back->volume() - solid->volume()) < 1e-9);
        QCOMPARE(back->elements().size(), solid->elements().size());
    }

    // Undone, the area lies flat on the plane again.
    s.window->action(KwMainWindow::EditUndo)->trigger();
    s.widget->grab();
    QCOMPARE(g.integrals().integral(0)->rotate(), 0);
    QVERIFY(!g.is3D());
    QVERIFY(!g.integrals().integral(0)->polygons().isEmpty());
}

// A table made for a function plotted as points lists the points plotted, each once, from
// the first shown to the last, its input column starting at the argument sampled there:
// y for x = f(y) and the angle for r = f(theta), not the plane's x of the first point.
void TestDrawGraphOverlays::aTableOfPlottedPointsListsEachPoint_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angles");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    // The rows listed are the whole table, not only its first rows.
    QTest::addColumn<bool>("whole");
    const QString theta(QChar(0x03B8));
    // Over -6 .. 6 the points of y = x^2 every 0.5 reach from x = -2.5 to 2.5 (6.25 is
    // the first value beyond the view, drawn at its edge).
    QTest::newRow("y = x^2")
        << "y=x^2" << 1 << "0.5"
        << QStringList{"-2.5", "-2", "-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5", "2", "2.5"}
        << QStringList{"6.25", "4", "2.25", "1", "0.25", "0", "0.25", "1", "2.25", "4", "6.25"} << true;
    QTest::newRow("x = y^2 - 1")
        << "x=y^2-1" << 1 << "0.5"
        << QStringList{"-2.5", "-2", "-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5", "2", "2.5"}
        << QStringList{"5.25", "3", "1.25", "0", "-0.75", "-1", "-0.75", "0", "1.25", "3", "5.25"} << true;
    // r = 2 + cos(theta) in degrees every 30: r = 3 at 0, 2 + sqrt(3)/2 = 2.866025 at 30.
    QTest::newRow("r = 2 + cos(theta), degrees")
        << "r=2+cos(" + theta + ")" << 0 << "30" << QStringList{"0", "30", "60", "90"}
        << QStringList{"3", "2.866025", "2.5", "2"} << false;
    QTest::newRow("r = 2 + cos(theta), radians")
        << "r=2+cos(" + theta + ")" << 1 << "0.5" << QStringList{"0", "0.5", "1"}
        << QStringList{"3", "2.877583", "2.540302"} << false;
}

void TestDrawGraphOverlays::aTableOfPlottedPointsListsEachPoint()
{
    QFETCH(QString, entered);
    QFETCH(int, angles);
    QFETCH(QString, delta);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    QFETCH(bool, whole);
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); }, [&](KwGraphScene &g) {
        g.functions()[0].options().setEntered(entered);
        g.functions()[0].options().setPlotAsPoints(true);
        g.functions()[0].options().setPointDelta(delta);
        g.options().plane().setAngleSystem(angles);
        g.applyOptions(&g.options());
        auto *table = new KwTableOfValues;
        table->setF1(0);
        table->setAuto(true);
        g.tables().append(table);
    });
    on.graph().SetAllChange();
    KwTest::saveImage(on.widget->grab().toImage(),
                      QStringLiteral("drawgraphoverlays_point_table_%1")
                              .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z0-9]+"), "_")));
    const KwTableOfValues *t = on.graph().tables().table(0);
    QVERIFY(t);
    // r = f(theta) and x = f(y) show their input in the second column.
    const bool inputSecond = entered.startsWith(QLatin1String("r=")) || entered.startsWith(QLatin1String("x="));
    const QStringList shownInputs = inputSecond ? t->column2() : t->column1();
    const QStringList shownOutputs = inputSecond ? t->column1() : t->column2();
    QCOMPARE(shownInputs.mid(0, whole ? -1 : inputs.size()), inputs);
    QCOMPARE(shownOutputs.mid(0, whole ? -1 : outputs.size()), outputs);
}

KW_TEST_MAIN(TestDrawGraphOverlays)
#include "tst_drawgraphoverlays.moc"
