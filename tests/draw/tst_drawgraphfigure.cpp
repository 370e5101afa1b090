#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwdrawtestquickentry.h"
#include "kwtestconsumer.h"
#include "kwtestdamage.h"
#include "kwtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/gad/gadsettings.h"
#include "figures/gad/kwparameter.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/options/kwoptiongraph4.h"
#include "graph/space/kw3delement.h"
#include "graph/plane/kwaxis5.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/widget/kwgraphwidget.h"

#include "shell/graphics/kwgraphicsdatabaserecord.h"
#include "text/annotation/kwannotation.h"
#include "shell/undo/kwundostack.h"

#include "tests/graph/tst_graphstream_legacy.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

namespace {

using namespace KwDrawTest;

const QString theta(QChar(0x03B8));

// The graph's record text holding the functions, as the quick entry will write it: each
// function under "~i" by its entered text, the plane's range and angle system under "opt".
QString graphRecordText(const QStringList &functions)
{
    KwGraphWidget scratch;
    for (int i = 0; i < functions.size(); ++i) {
        KwFunction5 f;
        f.setOptions(scratch.scene().options().functionOptions[i]);
        f.options().setEntered(functions.at(i));
        f.options().pen().setPoints(2.0);
        scratch.scene().functions().append(f);
    }
    for (KwOptionAxis5 *axis : {&scratch.scene().options().plane().xOpt(), &scratch.scene().options().plane().yOpt(),
                                &scratch.scene().options().space().xOpt(), &scratch.scene().options().space().yOpt(),
                                &scratch.scene().options().space().zOpt()}) {
        axis->setAutoMinor(false);
        axis->setAutoMajor(axis->autoMinor());
        axis->setAutoMax(axis->autoMajor());
        axis->setAutoMin(axis->autoMax());
        axis->setMin(QStringLiteral("-6"));
        axis->setMax(QStringLiteral("6"));
        axis->setMajor(QStringLiteral("2"));
        axis->setMinor(QStringLiteral("1"));
    }
    // Room in space for a surface over the plane's square, such as x^2 - y^2.
    scratch.scene().options().space().zOpt().setMin(QStringLiteral("-36"));
    scratch.scene().options().space().zOpt().setMax(QStringLiteral("36"));
    scratch.scene().options().space().zOpt().setMajor(QStringLiteral("12"));
    scratch.scene().options().space().zOpt().setMinor(QStringLiteral("6"));
    scratch.scene().options().plane().setAngleSystem(1);
    return scratch.recordText(KwRecord::WriteVerbose);
}

// The figure's record text with its graph replaced: the style record under "data" holds
// the graph's record text under "m_Graph".
void setGraphThroughRecord(KwFigGraph *figure, const QString &graphText)
{
    auto style = figure->editStyle();
    KwRecord data(style->className());
    style->exchangeValues(data, KwRecord::RegisterKeys);
    data.parse(style->toRecordText(KwRecord::WriteVerbose), true);
    data.store(QStringLiteral("m_Graph"), graphText);
    KwRecord record(figure->className());
    figure->exchangeValues(record, KwRecord::RegisterKeys);
    record.parse(figure->toRecordText(KwRecord::WriteVerbose), true);
    record.store(QStringLiteral("data"), data.write(KwRecord::WriteVerbose));
    figure->fromRecordText(record.write(KwRecord::WriteVerbose));
}

} // namespace

// The graph figure on the real page: made with the graph tool, selected, moved,
// resized, undone, saved and read back; functions arriving through its record text
// drawn where they must pass; the graph editor's commands and the preferences reaching
// it; damaged graphs in a drawing refused with the page kept.
class TestDrawGraphFigure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        // A window starting up loads the drawing whose marked image is on the clipboard;
        // a test before may have left one there (the copy a replaced drawing leaves).
        QGuiApplication::clipboard()->clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void dragOutMoveResizeUndo();
    void functionsThroughTheRecordText_data();
    void functionsThroughTheRecordText();
    void surfaceBesideCurvesRepainted();
    void surfaceStaysInsideItsFrame_data();
    void surfaceStaysInsideItsFrame();
    void surfaceExportedAsSvgFillsItsFrame_data();
    void surfaceExportedAsSvgFillsItsFrame();
    void savedClosedReopened();
    void surfaceReopensAsShown_data();
    void surfaceReopensAsShown();
    void editorCommandsReachTheGraph();
    void pointOfInterestFollowsTheGraph();
    void graphFromTheGraphicsStore();
    void damagedGraphRefusedPageKept();
    void hoverDescribesTheCurve();
    void olderDrawingsHoldingAGraph_data();
    void olderDrawingsHoldingAGraph();
    void paintAtTwiceTheResolutionLeavesTheShownGraph_data();
    void paintAtTwiceTheResolutionLeavesTheShownGraph();
    void exportLeavesAChangeNoLayoutSaw();
    void keyPostedBeforeItsDialogLeavesTheNewGraph_data();
    void keyPostedBeforeItsDialogLeavesTheNewGraph();
    void stepsShowTheirCircles();
    void surfacesSolvedForXOrYShowAsSurfaces_data();
    void surfacesSolvedForXOrYShowAsSurfaces();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphFigure::dragOutMoveResizeUndo()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    // The graph tool picked from the window's tool bar, as a user does.
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    QCOMPARE(int(page->tool()), 54);
    const int before = page->undoStack()->currentStep();
    QVERIFY(page->isGridShown());
    drag(widget, QPoint(100, 80), QPoint(500, 380));
    QVERIFY(!page->isGridShown()); // the page's background grid gives way to the graph's
    QVERIFY(!window->secondaryAction(KwDrawActionTable::Secondary::ShowGrid)->isChecked()); // and its button says so
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->type(), 54);
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    QCOMPARE(figure->scene().constantSet(), figure->constants()); // the page's constants
    QVERIFY(!figure->scene().ownsConstantSet());

    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->clearSelection();
    QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_graph_figure"));
    // The default axes and grid are painted inside the frame, nothing outside.
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect frame(page->toWidget(figure->controlPoints().position(0)) + offset,
                      page->toWidget(figure->controlPoints().position(2)) + offset);
    const QRect ink = KwTest::inkBox(shot, frame.normalized(), 160);
    QVERIFY2(ink.width() > frame.normalized().width() * 3 / 4
                 && ink.height() > frame.normalized().height() * 3 / 4,
             qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    QVERIFY(figure->scene().plane().xAxis() && figure->scene().plane().yAxis());
    QVERIFY(KwTest::inkBox(shot, QRect(frame.normalized().right() + 20, frame.top(), 60, 60), 160).isNull());

    // Selected with a click, then moved by a drag inside the frame.
    const KwVector corner0 = figure->controlPoints().position(0);
    clickAt(widget, QPoint(300, 230));
    QCOMPARE(page->selection().size(), 1);
    drag(widget, QPoint(300, 230), QPoint(360, 270));
    const KwVector moved = figure->controlPoints().position(0);
    QVERIFY2((moved - corner0).length() > 300,
             qPrintable(QStringLiteral("%1 %2").arg(moved.x - corner0.x).arg(moved.y - corner0.y)));
    // Resized by its far corner.
    const QPoint far = page->toWidget(figure->controlPoints().position(2)) + offset;
    const double widthBefore =
        std::fabs(figure->controlPoints().position(2).x - figure->controlPoints().position(0).x);
    drag(widget, far, far + QPoint(80, 40));
    const double widthAfter =
        std::fabs(figure->controlPoints().position(2).x - figure->controlPoints().position(0).x);
    QVERIFY2(widthAfter > widthBefore + 500, qPrintable(QStringLiteral("%1 -> %2").arg(widthBefore).arg(widthAfter)));
    QImage resized = widget->grab().toImage();
    KwTest::saveImage(resized, QStringLiteral("draw_graph_figure_resized"));
    QCOMPARE(figure->scene().graphicRect(), figure->graphRect());

    // The window's Undo takes the resize, then the move, then the graph back.
    QAction *undo = window->action(KwMainWindow::EditUndo);
    QVERIFY(undo);
    undo->trigger();
    QVERIFY(std::fabs(std::fabs(figure->controlPoints().position(2).x
                                - figure->controlPoints().position(0).x)
                      - widthBefore)
            < 1);
    undo->trigger();
    QVERIFY((figure->controlPoints().position(0) - corner0).length() < 1);
    undo->trigger();
    QCOMPARE(page->figures().size(), 0);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(page->figures().size(), 1);
}

void TestDrawGraphFigure::functionsThroughTheRecordText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QVector<QPointF>>("on");
    QTest::newRow("parabola") << "y=x^2" << "draw_graph_parabola" << QVector<QPointF>{{0, 0}, {1, 1}, {-2, 4}};
    QTest::newRow("sine") << "y=sin(x)" << "draw_graph_sine"
                          << QVector<QPointF>{{0, 0}, {M_PI / 2, 1}, {-M_PI / 2, -1}};
    // A jump at every whole number: the values either side of each are told apart.
    QTest::newRow("distance plus floor") << "y=abs(x-1)+gint(x)" << "draw_graph_absfloor"
                                         << QVector<QPointF>{{0.5, 0.5}, {2.5, 3.5}, {-1.5, 0.5}, {-3.5, 0.5}};
    QTest::newRow("cardioid") << QString(QStringLiteral("r=1+cos(") + theta + QLatin1Char(')')) << "draw_graph_cardioid"
                              << QVector<QPointF>{{2, 0}, {0, 1}, {0, -1}};
    QTest::newRow("parametric") << "x=3cos(t); y=2sin(t)" << "draw_graph_parametric"
                                << QVector<QPointF>{{3, 0}, {0, 2}, {-3, 0}};
    QTest::newRow("circle") << "x^2+y^2=25" << "draw_graph_circle" << QVector<QPointF>{{5, 0}, {0, 5}, {3, 4}};
    QTest::newRow("saddle") << "z=x^2-y^2" << "draw_graph_saddle" << QVector<QPointF>{};
}

void TestDrawGraphFigure::functionsThroughTheRecordText()
{
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QVector<QPointF>, on);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(54);
    drag(widget, QPoint(60, 40), QPoint(520, 460));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    setGraphThroughRecord(figure, graphRecordText({text}));
    KwGraphScene &graph = figure->scene();
    QCOMPARE(graph.functions().size(), 1);
    QCOMPARE(graph.functions().at(0).options().entered(), text);
    page->setTool(0);
    page->clearSelection();
    page->updateAll();
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, picture);
    QVERIFY(graph.functions().at(0).isPrepared());
    const QColor colour = graph.functions().at(0).options().pen().color();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    // Graph units to the widget: the graph's screen point is in the figure's drawing
    // units, which the page shows at its resolution.
    auto onWidget = [&](double x, double y) {
        const KwVector d = graph.plane().toScreen(x, y);
        return page->toWidget(d * page->resolution()) + offset;
    };
    auto inked = [&](const QPoint &p) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = shot.pixelColor(p + QPoint(dx, dy));
                if (std::abs(c.red() - colour.red()) < 70 && std::abs(c.green() - colour.green()) < 70
                    && std::abs(c.blue() - colour.blue()) < 70)
                    return true;
            }
        return false;
    };
    for (const QPointF &p : on)
        QVERIFY2(inked(onWidget(p.x(), p.y())),
                 qPrintable(QStringLiteral("%1: no ink at (%2, %3)").arg(text).arg(p.x()).arg(p.y())));
    if (on.isEmpty()) {
        // The surface: in space, its patches coloured over a good part of the frame.
        QVERIFY(graph.is3D());
        int patches = 0;
        for (const Kw3DElement *e : graph.space().drawingList())
            patches += e->kind() == 2 && e->group() == 0;
        QVERIFY(patches > 100);
        const QRect frame(page->toWidget(figure->controlPoints().position(0)) + offset,
                          page->toWidget(figure->controlPoints().position(2)) + offset);
        int coloured = 0;
        for (int y = frame.top(); y < frame.bottom(); y += 3)
            for (int x = frame.left(); x < frame.right(); x += 3)
                coloured += shot.pixelColor(x, y).saturation() > 50;
        QVERIFY2(coloured > 500, qPrintable(QString::number(coloured)));
    }
}

// A page holding a surface graph beside a graph of several functions, painted twice as
// the window repaints: the second picture, in which the surface's pixels are copied from
// the first drawing, is the first one again, and a surface changed after it is painted
// anew.
void TestDrawGraphFigure::surfaceBesideCurvesRepainted()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(54);
    drag(widget, QPoint(40, 40), QPoint(480, 460));
    page->setTool(54);
    drag(widget, QPoint(520, 40), QPoint(960, 460));
    QCOMPARE(page->figures().size(), 2);
    auto *surface = qobject_cast<KwFigGraph *>(page->figures().at(0));
    auto *curves = qobject_cast<KwFigGraph *>(page->figures().at(1));
    QVERIFY(surface && curves);
    setGraphThroughRecord(surface, graphRecordText({QStringLiteral("z=x^2-y^2")}));
    setGraphThroughRecord(curves, graphRecordText({QStringLiteral("y=x^2-4"), QStringLiteral("y=sin(x)"),
                                                   QStringLiteral("y=2x+1"), QStringLiteral("y=1/(x-2)")}));
    page->setTool(0);
    page->clearSelection();
    page->updateAll();
    widget->grab();
    QCoreApplication::processEvents();
    const QImage first = widget->grab().toImage();
    KwTest::saveImage(first, QStringLiteral("draw_graph_surface_and_curves"));
    QVERIFY(surface->scene().is3D());
    QVERIFY(!curves->scene().is3D());
    QCOMPARE(curves->scene().functions().size(), 4);
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    auto frameOf = [&](KwFigGraph *figure) {
        return QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                     page->toWidget(figure->controlPoints().position(2)) + offset)
            .normalized();
    };
    auto coloured = [](const QImage &image, const QRect &frame) {
        int n = 0;
        for (int y = frame.top(); y < frame.bottom(); y += 3)
            for (int x = frame.left(); x < frame.right(); x += 3)
                n += image.pixelColor(x, y).saturation() > 50;
        return n;
    };
    QVERIFY2(coloured(first, frameOf(surface)) > 500, "the surface is shaded");
    QVERIFY2(coloured(first, frameOf(curves)) > 50, "the curves are drawn");

    // Constants moved: everything is computed again and comes out as it was.
    surface->scene().SetAllChange();
    curves->scene().SetAllChange();
    page->updateAll();
    QCOMPARE(widget->grab().toImage(), first);

    surface->scene().functions()[0].options().setEntered(QStringLiteral("z=x^2-y^2+9"));
    surface->scene().SetAllChange();
    page->updateAll();
    const QImage moved = widget->grab().toImage();
    QVERIFY(moved != first);
    const QRect right = frameOf(curves);
    QCOMPARE(moved.copy(right), first.copy(right));
    // The drawing, for a person to open in the program.
    QVERIFY(window->saveFile(QStringLiteral(KW_SOURCE_DIR "/test-output/draw_graph_surface_and_curves.kwd")));
}

void TestDrawGraphFigure::surfaceStaysInsideItsFrame_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("saddle") << "z=x^2-y^2";
    QTest::newRow("waves") << "z=sin(x)cos(y)";
    QTest::newRow("plane") << "z=2x+y-1";
}

// A surface over the graph's own ranges (x, y and z all -10 .. 10), its heights cut at
// the z range: nothing of it is painted outside the figure's frame, on the page or in
// the picture the window copies.
void TestDrawGraphFigure::surfaceStaysInsideItsFrame()
{
    QFETCH(QString, text);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(54);
    drag(widget, QPoint(160, 120), QPoint(560, 420));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    KwGraphWidget scratch;
    KwFunction5 f;
    f.setOptions(scratch.scene().options().functionOptions[0]);
    f.options().setEntered(text);
    scratch.scene().functions().append(f);
    setGraphThroughRecord(figure, scratch.recordText(KwRecord::WriteVerbose));
    QCOMPARE(figure->scene().options().space().zOpt().maximumValue(), 10.0);
    page->setTool(0);
    page->clearSelection();
    page->updateAll();
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_graph_surface_in_frame_") + QTest::currentDataTag());
    QVERIFY(figure->scene().is3D());
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                            .normalized();
    QVERIFY(!KwTest::inkBox(shot, frame, 200).isNull());
    const QRect around = frame.adjusted(-60, -60, 60, 60) & shot.rect();
    int outside = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (!frame.adjusted(-1, -1, 1, 1).contains(x, y) && qGray(shot.pixel(x, y)) < 245)
                ++outside;
    QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 dark pixels outside the frame").arg(outside)));

    // The picture the window copies is cut to its ink: the same picture, so its ink has
    // the proportions of the ink inside the frame.
    const QImage copy = window->drawCollection()->renderCurrentWithID(
            window->drawCollection()->copyResolution(), true, true, false, 0);
    KwTest::saveImage(copy, QStringLiteral("draw_graph_surface_in_frame_copy_") + QTest::currentDataTag());
    const QRect shown = KwTest::inkBox(shot, frame, 245);
    const QRect copied = KwTest::inkBox(copy, copy.rect(), 245);
    QVERIFY(!copied.isNull());
    const double shownRatio = double(shown.height()) / shown.width();
    const double copiedRatio = double(copied.height()) / copied.width();
    QVERIFY2(std::fabs(copiedRatio - shownRatio) < 0.03,
             qPrintable(QStringLiteral("ink %1 x %2 shown, %3 x %4 copied")
                                .arg(shown.width()).arg(shown.height()).arg(copied.width()).arg(copied.height())));
}

namespace {

// The box of the shaded surface's pixels (saturated colour) in image, within area.
QRect surfaceInk(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).saturation() > 60 && image.pixelColor(x, y).value() > 40)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

void TestDrawGraphFigure::surfaceExportedAsSvgFillsItsFrame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("frame"); // dragged out on the canvas
    QTest::addColumn<QString>("view"); // "" as fitted, "zoomed" or "panned" with the keys
    QTest::newRow("waves") << "z=sin(x)cos(y)" << QRect(QPoint(150, 150), QPoint(900, 800)) << QString();
    QTest::newRow("saddle, wide frame") << "z=x^2-y^2" << QRect(QPoint(60, 100), QPoint(1000, 500)) << QString();
    QTest::newRow("waves, zoomed in") << "z=sin(x)cos(y)" << QRect(QPoint(150, 150), QPoint(900, 800)) << "zoomed";
    QTest::newRow("plane, panned") << "z=2x+y-1" << QRect(QPoint(200, 120), QPoint(700, 760)) << "panned";
}

// A surface graph exported as SVG and read back by rsvg-convert: the surface fills the
// figure's frame in the file as it does on the page, the same share of the frame at the
// same place, also after the view was zoomed or panned.
void TestDrawGraphFigure::surfaceExportedAsSvgFillsItsFrame()
{
    QFETCH(QString, text);
    QFETCH(QRect, frame);
    QFETCH(QString, view);
    const QString rsvg = KwTest::consumerProgram(QStringLiteral("/usr/bin/rsvg-convert"));
    if (rsvg.isEmpty())
        QSKIP("rsvg-convert (librsvg2-bin) is not installed");
    auto window = makeWindow();
    window->resize(1300, 1100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(54);
    drag(widget, frame.topLeft(), frame.bottomRight());
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    setGraphThroughRecord(figure, graphRecordText({text}));
    page->setTool(0);
    page->setSelection({figure});
    widget->grab();
    QVERIFY(figure->scene().is3D());
    if (!view.isEmpty()) {
        // A press inside the selected graph first: the keys then reach it.
        const QPoint inside = frame.topLeft() + QPoint(20, 20);
        clickAt(widget, inside);
        QTest::keyClick(widget, view == QLatin1String("zoomed") ? Qt::Key_PageUp : Qt::Key_Right);
    }
    page->clearSelection();
    page->updateAll();
    const QImage shot = widget->grab().toImage();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect shownFrame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                                   page->toWidget(figure->controlPoints().position(2)) + offset)
                                 .normalized();
    const QRect shown = surfaceInk(shot, shownFrame);
    QVERIFY(shown.width() > 50);

    const QString file = KwTest::sandboxPath() + QStringLiteral("/surface.svg");
    QVERIFY(window->drawCollection()->exportSvg(file));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(in.readAll());
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("viewBox=\"([-0-9.]+) ([-0-9.]+) ([0-9.]+) ([0-9.]+)\"")).match(svg);
    QVERIFY(box.hasMatch());
    const QRectF viewBox(box.captured(1).toDouble(), box.captured(2).toDouble(), box.captured(3).toDouble(),
                         box.captured(4).toDouble());
    const QString png = KwTest::sandboxPath() + QStringLiteral("/surface.png");
    QString output, errors;
    QCOMPARE(KwTest::runConsumer(rsvg, {QStringLiteral("-w"), QString::number(qRound(viewBox.width())),
                                        QStringLiteral("-o"), png, file}, &output, &errors), 0);
    const QImage image(png);
    QVERIFY(!image.isNull());
    KwTest::saveImage(image, QStringLiteral("draw_graph_surface_svg_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').replace(',', '_'));
    // The file's user units are the page's pixels: the frame is the figure's corners at
    // the figure's scale, from the view box's corner.
    const double unit = image.width() / viewBox.width();
    const double scale = figure->controlPoints().scale();
    const KwVector a = figure->controlPoints().position(0) * (1.0 / scale), b = figure->controlPoints().position(2) * (1.0 / scale);
    const QRectF fileFrame = QRectF(QPointF((a.x - viewBox.x()) * unit, (a.y - viewBox.y()) * unit),
                                    QPointF((b.x - viewBox.x()) * unit, (b.y - viewBox.y()) * unit))
                                 .normalized();
    // Around the frame too: nothing of the surface may reach past it in the file either.
    const QRect exported = surfaceInk(image, fileFrame.toAlignedRect().adjusted(-40, -40, 40, 40) & image.rect());
    QVERIFY(exported.width() > 50);
    // Each edge of the surface's box as a share of the frame, on the page and in the file.
    auto shares = [](const QRectF &ink, const QRectF &in) {
        return QVector<double>{(ink.left() - in.left()) / in.width(), (ink.right() - in.left()) / in.width(),
                               (ink.top() - in.top()) / in.height(), (ink.bottom() - in.top()) / in.height()};
    };
    const QVector<double> onPage = shares(shown, shownFrame), inFile = shares(exported, fileFrame);
    QString report;
    for (int i = 0; i < 4; ++i)
        report += QStringLiteral("%1/%2 ").arg(onPage[i], 0, 'f', 3).arg(inFile[i], 0, 'f', 3);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(onPage[i] - inFile[i]) < 0.01, qPrintable(report));
}

void TestDrawGraphFigure::surfaceReopensAsShown_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("turns");
    QTest::newRow("kwdx") << QStringLiteral("kwdx") << 0;
    QTest::newRow("kwd") << QStringLiteral("kwd") << 0;
    QTest::newRow("kwdx turned") << QStringLiteral("kwdx") << 3;
    QTest::newRow("kwd turned") << QStringLiteral("kwd") << 3;
}

// A 3-D graph read back keeps its stored view; its axes' scales, which follow the
// laid-out ranges, must come out as they were shown, so the surface is drawn the same.
// A view turned with the X key (a turn is no refit) reopens as it was turned.
void TestDrawGraphFigure::surfaceReopensAsShown()
{
    QFETCH(QString, suffix);
    QFETCH(int, turns);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    page->setTool(54);
    drag(window->drawCollection(), QPoint(40, 40), QPoint(480, 460));
    auto *surface = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(surface);
    setGraphThroughRecord(surface, graphRecordText({QStringLiteral("z=x^2-y^2")}));
    page->setTool(0);
    page->clearSelection();
    if (turns > 0) {
        clickAt(window->drawCollection(), QPoint(260, 250));
        QCOMPARE(page->selection().size(), 1);
        const KwVector3D start = surface->scene().options().space().vPlaneX();
        for (int i = 0; i < turns; ++i)
            QTest::keyClick(page, Qt::Key_X);
        QVERIFY(std::fabs(surface->scene().options().space().vPlaneX().y - start.y) > 1e-3);
        page->clearSelection();
        // Away from the surface, whose tip the pointer over it shows.
        moveTo(window->drawCollection(), QPoint(520, 20));
    }
    // The camera and the fit exactly: the record text shows them to six decimals.
    auto view = [&]() {
        auto *graph = qobject_cast<KwFigGraph *>(pageOf(window.get())->figures().at(0));
        return spaceViewNumbers(graph->scene().options().space())
               + graph->scene().model().toRecordText(KwRecord::WriteVerbose);
    };
    auto shown = [&]() {
        KwDrawWidget *current = pageOf(window.get());
        current->updateAll();
        window->drawCollection()->grab();
        QCoreApplication::processEvents();
        return window->drawCollection()->grab().toImage();
    };
    const QImage before = shown();
    const QString viewBefore = view();
    const QString path = dir.filePath(QStringLiteral("surface.") + suffix);
    QVERIFY(suffix == window->product().currentSuffix() ? window->writeFile(path, false)
                                                        : window->saveFile(path));
    window->collection()->setModified(false);
    window->fileClose();
    window->openFile(path);
    QCOMPARE(window->currentFile(), path);
    const QImage after = shown();
    KwTest::saveImage(after, QStringLiteral("draw_graph_surface_reopened_") + suffix
                                     + (turns > 0 ? QStringLiteral("_turned") : QString()));
    QCOMPARE(view(), viewBefore);
    QCOMPARE(after, before);
}

void TestDrawGraphFigure::savedClosedReopened()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.kwd"));
    QString written;
    KwVector corner;
    {
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        page->setTool(54);
        drag(window->drawCollection(), QPoint(80, 60), QPoint(420, 300));
        auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
        QVERIFY(figure);
        setGraphThroughRecord(figure, graphRecordText({QStringLiteral("y=x^2"), QStringLiteral("y=x+1")}));
        figure->scene().options().setFindExactValues(false);
        page->updateAll();
        window->drawCollection()->grab();
        written = figure->scene().model().toRecordText(KwRecord::WriteVerbose);
        corner = figure->controlPoints().position(2);
        QVERIFY(window->saveFile(path));
    }
    auto window = makeWindow();
    window->openFile(path);
    KwDrawWidget *page = pageOf(window.get());
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    QVERIFY((figure->controlPoints().position(2) - corner).length() < 1e-6);
    KwGraphScene &graph = figure->scene();
    QCOMPARE(graph.functions().size(), 2);
    QCOMPARE(graph.functions().at(1).options().entered(), QStringLiteral("y=x+1"));
    QVERIFY(!graph.options().findExactValues());
    QCOMPARE(graph.constantSet(), figure->constants());
    QCOMPARE(graph.model().toRecordText(KwRecord::WriteVerbose), written);
    window->drawCollection()->grab();
    QCOMPARE(graph.view().intersections().size(), 2); // the reopened graph computes as before
}

void TestDrawGraphFigure::editorCommandsReachTheGraph()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    page->setTool(54);
    drag(window->drawCollection(), QPoint(80, 60), QPoint(420, 300));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    KwGraphScene &graph = figure->scene();
    page->setSelection({figure});

    QVERIFY(QMetaObject::invokeMethod(page, "graph3D"));
    QVERIFY(graph.options().force3DAxes());
    window->drawCollection()->grab();
    QVERIFY(graph.is3D());
    QVERIFY(!graph.space().drawingList().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(page, "graph3D"));
    QVERIFY(!graph.options().force3DAxes());
    QVERIFY(QMetaObject::invokeMethod(page, "graphMask"));
    QVERIFY(graph.options().hideAll());
    QVERIFY(QMetaObject::invokeMethod(page, "graphzRotate"));
    QVERIFY(graph.isAutoRotating());
    QVERIFY(graph.options().autoRotate[2]);
    QVERIFY(QMetaObject::invokeMethod(page, "graphzRotate"));
    QVERIFY(!graph.isAutoRotating());
    const KwVector3D before = graph.options().space().vPlaneX();
    QVERIFY(QMetaObject::invokeMethod(page, "graphzLeft"));
    QVERIFY(std::fabs(graph.options().space().vPlaneX().x - before.x) + std::fabs(graph.options().space().vPlaneX().z - before.z) > 0.1);
    QVERIFY(std::fabs(graph.options().space().vPlaneX().x - 0.7071068) < 1e-6);
    QVERIFY(QMetaObject::invokeMethod(page, "graphEdit")); // the function editor, cancelled

    // The preferences' graph style reaches every graph figure of the page.
    KwOptionGraph4 preferences;
    preferences.setJoinDomainJumps(false);
    preferences.plane().setKeyZoomRatio(2.0);
    page->applyToGraphFigures(preferences);
    QVERIFY(!graph.options().joinDomainJumps());
    QCOMPARE(graph.options().plane().keyZoomRatio(), 2.0);
    QVERIFY(graph.changeFlag(0));

    // A constant of the page moves the graph's curve.
    graph.options().setHideAll(false);
    setGraphThroughRecord(figure, graphRecordText({QStringLiteral("y=a*x")}));
    figure->constants()->constant(0)->setValue(QStringLiteral("2"));
    figure->constantsChanged();
    window->drawCollection()->grab();
    QVERIFY(std::fabs(graph.functions()[0].evaluate(1.5).y - 3.0) < 1e-12);
}

void TestDrawGraphFigure::pointOfInterestFollowsTheGraph()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    page->setTool(54);
    drag(window->drawCollection(), QPoint(80, 60), QPoint(420, 300));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    KwConstant *a = figure->constants()->constant(0);
    a->setValue(QStringLiteral("-1"));
    setGraphThroughRecord(figure, graphRecordText({QStringLiteral("y=(x-a)^2+1")}));
    window->drawCollection()->grab();
    KwGraphScene &graph = figure->scene();
    KwPointOfInterest minimum;
    for (const KwPointOfInterest &p : graph.functions().at(0).pointsOfInterest())
        if (p.type == 7)
            minimum = p;
    QCOMPARE(minimum.type, 7);
    QVERIFY(std::fabs(minimum.position.x + 1) < 1e-6);
    KwParameter parameter;
    parameter.setParameterstring(minimum.writeText());
    auto drawingPoint = [&](double x, double y) { return graph.plane().toScreen(x, y) * page->resolution(); };
    QVERIFY((figure->pointAtParameter(parameter) - drawingPoint(-1, 1)).length() < 0.5);

    // The constant moves the turning point, and the point named by the parameter with it.
    a->setValue(QStringLiteral("2"));
    figure->constantsChanged();
    QVERIFY2((figure->pointAtParameter(parameter) - drawingPoint(2, 1)).length() < 0.5,
             qPrintable(QString::number(figure->pointAtParameter(parameter).x)));
    window->drawCollection()->grab();
    QVERIFY((figure->pointAtParameter(parameter) - drawingPoint(2, 1)).length() < 0.5);
}

void TestDrawGraphFigure::graphFromTheGraphicsStore()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwGraphicsDatabaseRecord record;
    record.product = 4;
    record.id = QStringLiteral("{33333333-0000-0000-0000-000000000000}");
    record.data = graphRecordText({QStringLiteral("y=sin(x)")});
    QVERIFY(page->fromGraphicRecord(record));
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->scene().functions().size(), 1);
    QCOMPARE(figure->scene().functions().at(0).options().entered(), QStringLiteral("y=sin(x)"));
    QCOMPARE(page->id(), record.id);

    // Text that is no graph's record places nothing and keeps the page.
    const QString whole = record.data;
    record.data = QStringLiteral("<|Something=<|x=1|>|>");
    QVERIFY(!page->fromGraphicRecord(record));
    QCOMPARE(page->figures().size(), 1);
    // Damaged graph records are refused before the page is emptied: cut short, a count
    // of functions that is no whole number of slots or names a function not there, and
    // options that are no record.
    const QStringList damaged = {
        whole.left(whole.size() / 2),
        whole.left(whole.size() - 7),
        QString(whole).replace(QStringLiteral("<|funcdefn.size=1|>"), QStringLiteral("<|funcdefn.size=x|>")),
        QString(whole).replace(QStringLiteral("<|funcdefn.size=1|>"), QStringLiteral("<|funcdefn.size=-3|>")),
        QString(whole).replace(QStringLiteral("<|funcdefn.size=1|>"), QStringLiteral("<|funcdefn.size=2|>")),
        QString(whole).replace(QStringLiteral("<|funcdefn.size=1|>"), QStringLiteral("<|funcdefn.size=99999|>")),
        QString(whole).replace(QStringLiteral("<|opt=<|"), QStringLiteral("<|opt=<|<|<|")),
    };
    for (const QString &text : damaged) {
        record.data = text;
        QVERIFY(!page->fromGraphicRecord(record));
        QCOMPARE(page->figures().size(), 1);
        auto *kept = qobject_cast<KwFigGraph *>(page->figures().at(0));
        QVERIFY(kept);
        QCOMPARE(kept->scene().functions().size(), 1);
        QCOMPARE(kept->scene().functions().at(0).options().entered(), QStringLiteral("y=sin(x)"));
    }
    // The compact form of the same graph is still taken.
    KwGraphWidget compact;
    compact.fromRecordText(whole);
    record.data = compact.recordText(KwRecord::WriteCompact);
    QVERIFY(page->fromGraphicRecord(record));
    QCOMPARE(qobject_cast<KwFigGraph *>(page->figures().at(0))->scene().functions().size(), 1);
}

void TestDrawGraphFigure::damagedGraphRefusedPageKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.kwd"));
    {
        auto writer = makeWindow();
        KwGraphicsDatabaseRecord record;
        record.product = 4;
        record.data = graphRecordText({QStringLiteral("y=x^3"), QStringLiteral("y=cos(x)")});
        QVERIFY(pageOf(writer.get())->fromGraphicRecord(record));
        QVERIFY(writer->saveFile(path));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray valid = file.readAll();
    file.close();
    const QByteArray tag("\0K\0w\0G\0r\0a\0p\0h\0W\0i\0d\0g\0e\0t", 26);
    const int graphAt = valid.indexOf(tag);
    QVERIFY(graphAt > 0);

    // The page open in the window, which a refused drawing leaves as it is.
    auto window = makeWindow();
    KwDrawWidget *open = pageOf(window.get());
    open->setTool(54);
    drag(window->drawCollection(), QPoint(80, 60), QPoint(300, 200));
    QCOMPARE(open->figures().size(), 1);
    auto writeDamaged = [&](const QByteArray &bytes) {
        const QString damaged = dir.filePath(QStringLiteral("damaged.kwd"));
        QFile out(damaged);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        return damaged;
    };
    // An absurd number of functions in the graph block.
    QByteArray absurd = valid;
    const int countAt = graphAt + tag.size() + 1 + 1;
    absurd[countAt] = char(0x7f);
    window->openFile(writeDamaged(absurd));
    // The refused file leaves the open drawing as it was: read back from what was kept
    // before the attempt, on a page of its own.
    KwDrawWidget *kept = pageOf(window.get());
    QVERIFY(kept);
    QCOMPARE(kept->figures().size(), 1);
    QCOMPARE(kept->figures().at(0)->type(), 54);

    // Seeded damage inside the graph block: a drawing either reads whole or is refused.
    QRandomGenerator random(5454);
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        QByteArray bytes = valid;
        const int span = std::min(600, bytes.size() - graphAt - 2);
        const int at = graphAt + 2 + int(random.bounded(quint32(span)));
        bytes[at] = char(bytes[at] ^ char(1 + random.bounded(255)));
        KwDrawCollection read;
        QByteArray geometry;
        if (!window->readFile(writeDamaged(bytes), &read, &geometry))
            ++refused;
    }
    QVERIFY(refused > 0);
    QCOMPARE(pageOf(window.get())->figures().size(), 1);
}

void TestDrawGraphFigure::hoverDescribesTheCurve()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(500, 380));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    setGraphThroughRecord(figure, graphRecordText({QStringLiteral("y=x^2/2")}));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    clickAt(widget, QPoint(300, 330));
    QCOMPARE(page->selection().size(), 1);
    widget->grab();
    KwGraphScene &graph = figure->scene();
    // The pointer over the curve at (2, 2) and over empty space at (-4, 5).
    auto widgetPoint = [&](double x, double y) {
        // The graph draws in its pixels times the figure's scale.
        const KwVector drawing = graph.plane().toScreen(x, y) * figure->controlPoints().usableScale();
        return page->toWidget(drawing) + offset;
    };
    const QPoint onCurve = widgetPoint(2, 2);
    const QPoint empty = widgetPoint(-4, 5);

    // What the page's hover tip shows (the text layer's annotation): the curve's text,
    // anchored on it; nothing over empty space.
    KwAnnotation tip;
    const KwVector onPage = pagePoint(page, onCurve);
    QVERIFY(figure->attachInfoAnnotation(&tip, QPoint(int(onPage.x), int(onPage.y))));
    QCOMPARE(tip.itemKind(), 24);
    QCOMPARE(tip.source(), QStringLiteral("KwG4"));
    QCOMPARE(tip.replacementFor(QStringLiteral("$f1")), QStringLiteral("y=(x^(2))/(2)"));
    QVERIFY(tip.itemText().contains(QLatin1String("POI4")));
    QVERIFY((KwVector(tip.anchorScreen().x(), tip.anchorScreen().y()) - onPage).length()
            < 3 * figure->controlPoints().usableScale());
    KwAnnotation none;
    const KwVector emptyOnPage = pagePoint(page, empty);
    QVERIFY(!figure->attachInfoAnnotation(&none, QPoint(int(emptyOnPage.x), int(emptyOnPage.y))));
    // After the function changed, the annotation's code follows it.
    setGraphThroughRecord(figure, graphRecordText({QStringLiteral("y=x^2/2+1")}));
    widget->grab();
    figure->refreshAnnotation(&tip);
    QCOMPARE(tip.replacementFor(QStringLiteral("$f1")), QStringLiteral("y=(x^(2))/(2)+1"));
    setGraphThroughRecord(figure, graphRecordText({QStringLiteral("y=x^2/2")}));
    widget->grab();

    // A point snapped to the graph's item hangs on it.
    GADAttractedPointArray points;
    figure->collectPointsOnFigure(pagePoint(page, onCurve), points, 3);
    QCOMPARE(points.size(), 1);
    KwPointOfInterest item;
    item.readText(points.at(0).dependency().parameter().parameterstring());
    QCOMPARE(item.type, 24);
    QVERIFY((figure->pointAtParameter(points.at(0).dependency().parameter()) - points.at(0).snapPosition()).length() < 1.0);
}

namespace {

// A drawing of the older program ("KwD4", or "KwD3" with its constants) holding one graph
// figure over the frame (2500, 2500) - (12500, 10000) in page units, in the raw layout of
// its generation.
QByteArray olderDrawing(int generation)
{
    const bool third = generation == 3;
    RawBlock figure;
    if (third)
        figure.bytes.append(char(1)).append('\0').append(char(4)); // record version, points in use
    else
        figure.i16(1).i32(4);
    figure.i32(4);
    for (const QPointF &p : {QPointF(2500, 2500), QPointF(12500, 2500), QPointF(12500, 10000), QPointF(2500, 10000)})
        figure.dbl(p.x()).dbl(p.y()).b8(true).b8(true);
    figure.dbl(0.0);
    // Sliders, type (the graph's tool code), group count, ID.
    figure.i32(0).i32(32810).b8(false).i32(7);
    // Style: black line, white fill, solid codes, "1pt", unlocked; then the graph.
    figure.colour(0, 0, 0).colour(255, 255, 255).i32(0).i32(0).str(QStringLiteral("1pt")).b8(false);
    figure.i16(1);
    figure.bytes += third ? graphData3Block() : funcGraph4Block();

    RawBlock page;
    page.str(third ? QStringLiteral("KwD3") : QStringLiteral("KwD4")).i16(third ? 1 : 2);
    page.str(QStringLiteral("1cm")).b8(false);
    if (third) {
        // One element: the count and the first element's class tag, "CKwFigure".
        page.le<quint16>(1).le<quint16>(0xFFFF).le<quint16>(1).le<quint16>(9);
        page.bytes += QByteArray("CKwFigure");
        page.bytes += figure.bytes;
        // The constants a to m.
        for (int i = 0; i < 5; ++i) {
            page.i32(i).b8(false).b8(false);
            for (int k = 0; k < 5; ++k)
                page.str(QString()).dbl(0).b8(false);
        }
    } else {
        page.str(QStringLiteral("KwFigureVector")).i16(1).i32(1).i32(32810);
        page.bytes += figure.bytes;
        page.str(QStringLiteral("/KwFigureVector/"));
    }
    return page.bytes;
}

} // namespace

void TestDrawGraphFigure::olderDrawingsHoldingAGraph_data()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("KwD4 with a KwFuncGraph4 graph") << 4;
    QTest::newRow("KwD3 with a KwGraphData3 graph") << 3;
}

// Opened through File > Open as a user opens an old drawing: the graph figure, its
// functions and overlays. The figure's graph keeps no annotations of its own.
void TestDrawGraphFigure::olderDrawingsHoldingAGraph()
{
    QFETCH(int, generation);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.kwd"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(olderDrawing(generation));
    }
    auto window = makeWindow();
    window->openFile(path);
    KwDrawWidget *page = pageOf(window.get());
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->controlPoints().position(2).x, 12500.0);
    KwGraphScene &graph = figure->scene();
    QVERIFY(!graph.annotations());
    if (generation == 4) {
        QCOMPARE(graph.functions().size(), 2);
        QCOMPARE(graph.functions().at(1).options().entered(), QStringLiteral("y=sin x"));
        QCOMPARE(graph.markedPoints().size(), 1);
        QCOMPARE(graph.tables().size(), 1);
    } else {
        QCOMPARE(graph.functions().size(), 10);
        QCOMPARE(graph.functions().at(1).options().entered(), QStringLiteral("y=2x+1"));
    }
    QCOMPARE(graph.derivatives().size(), 1);
    QCOMPARE(graph.integrals().size(), 1);
    // The page paints the graph in its frame.
    const QImage shown = window->drawCollection()->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("draw-olddrawing-graph-%1").arg(generation));
    int ink = 0;
    const QRect frame = QRect(page->toWidget(KwVector(2500, 2500)), page->toWidget(KwVector(12500, 10000)))
                            .translated(page->mapTo(window->drawCollection(), QPoint(0, 0)));
    for (int y = frame.top(); y < frame.bottom(); y += 2)
        for (int x = frame.left(); x < frame.right(); x += 2)
            ink += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
}

// A function written into the graph's fields with only its change flags set, as a reader
// or a dialog leaves it: an export of the page (no decorations, the screen's resolution)
// draws the new curve and leaves the graph as it was, waiting for its layout; the next
// paint of the window lays it out and shows the new curve, and an export then gives the
// same picture as the first.
void TestDrawGraphFigure::exportLeavesAChangeNoLayoutSaw()
{
    GraphOnPage on(QPoint(560, 500));
    KwGraphScene &g = on.graph();
    on.page->clearSelection();
    on.widget->grab();
    g.functions()[0].options().setEntered(QStringLiteral("y=x^3"));
    g.SetAllChange();
    const auto state = [&] {
        QStringList lines{g.view().layoutKey(), QString::number(g.anyChangeFlag())};
        for (const KwFunctionSegment &segment : g.model().functions().at(0).segments())
            for (const KwFunctionSample &p : segment.samples)
                lines << QStringLiteral("%1 %2").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
        return lines;
    };
    const QStringList waiting = state();
    QVERIFY(waiting.size() > 50);
    QCOMPARE(waiting.at(1), QStringLiteral("1"));

    // The page painted as an export paints it: no decorations, the screen's resolution.
    const auto exportPage = [&] {
        QImage image(on.page->size(), QImage::Format_ARGB32_Premultiplied);
        const int dpi = on.widget->logicalDpiX();
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        on.page->setPaintDecorations(false);
        {
            QPainter painter(&image);
            on.page->paintPage(&painter, QRect(QPoint(0, 0), on.page->size()));
        }
        on.page->setPaintDecorations(true);
        return image;
    };
    const QImage exported = exportPage();
    const QString drift = KwTest::firstDifference(waiting, state());
    QVERIFY2(drift.isEmpty(), qPrintable(drift));
    KwTest::saveImage(exported, QStringLiteral("draw_graph_export_unlaid"));

    // The curve's colour near a point of x^3 and not near the point of x^2 at the same x.
    const QColor pen = g.model().functions().at(0).options().pen().color();
    const QPoint toPage = -on.page->mapTo(on.widget, QPoint(0, 0));
    auto inked = [&](const QImage &image, const QPoint &at) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = image.pixelColor(at + QPoint(dx, dy));
                if (qAbs(c.hue() - pen.hue()) < 20 && c.saturation() > 80)
                    return true;
            }
        return false;
    };
    QVERIFY(inked(exported, on.at(1.5, 3.375) + toPage));
    QVERIFY(!inked(exported, on.at(1.5, 2.25) + toPage));

    const QImage shown = on.window->drawCollection()->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("draw_graph_export_unlaid_window"));
    QVERIFY(!g.anyChangeFlag());
    QVERIFY(state() != waiting);
    QVERIFY(inked(shown, on.at(1.5, 3.375)));
    QVERIFY(!inked(shown, on.at(1.5, 2.25)));
    const QImage again = exportPage();
    KwTest::saveImage(again, QStringLiteral("draw_graph_export_again"));
    QCOMPARE(again, exported);
}

void TestDrawGraphFigure::paintAtTwiceTheResolutionLeavesTheShownGraph_data()
{
    QTest::addColumn<QString>("function");
    // Where the graph's vertical asymptote is drawn, if it has one.
    QTest::addColumn<bool>("asymptote");
    QTest::addColumn<double>("asymptoteX");
    QTest::newRow("curve") << QStringLiteral("y=x^2") << false << 0.0;
    QTest::newRow("surface") << QStringLiteral("z=x^2-y^2") << false << 0.0;
    // Two programs walked by the paint, and a vertical asymptote it marks.
    QTest::newRow("two branches with an asymptote") << QStringLiteral("y=±(2+1/(x-1))") << true << 1.0;
}

// The page painted on the screen, then straight onto a picture of twice the screen's
// resolution (as an export or a print paints it), then on the screen again: the graph
// keeps its record, its layout and what it computed for the screen (its samples, its points
// of interest, where its cursor stands, its 3-D frame's elements) throughout, the two
// screen pictures are the same, and the picture shows the graph.
void TestDrawGraphFigure::paintAtTwiceTheResolutionLeavesTheShownGraph()
{
    QFETCH(QString, function);
    QFETCH(bool, asymptote);
    QFETCH(double, asymptoteX);
    GraphOnPage on(QPoint(560, 500), {}, [&](KwGraphScene &g) { g.functions()[0].options().setEntered(function); });
    KwGraphScene &g = on.graph();
    QCOMPARE(g.is3D(), function.startsWith(QLatin1Char('z')));
    on.page->clearSelection();
    const auto state = [&] {
        QStringList lines{on.page->recordText(KwRecord::WriteVerbose), g.view().layoutKey(),
                          QString::number(g.view().layoutDpi())};
        const KwFunction5 &f = g.model().functions().at(0);
        int program = -1;
        for (int i = 0; i < f.programs().size(); ++i)
            program = f.currentProgram() == &f.programs().at(i) ? i : program;
        int segment = -1;
        for (int i = 0; i < f.segments().size(); ++i)
            segment = f.currentSegment() == &f.segments().at(i) ? i : segment;
        lines << QStringLiteral("cursor %1 %2 %3").arg(f.currentProgramIndex()).arg(program).arg(segment);
        for (const KwFunctionSegment &segment : f.segments())
            for (const KwFunctionSample &p : segment.samples)
                lines << QStringLiteral("%1 %2").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
        for (const KwPointOfInterest &p : f.pointsOfInterest())
            lines << QStringLiteral("poi %1 %2 %3").arg(p.type).arg(p.position.x, 0, 'g', 17)
                         .arg(p.position.y, 0, 'g', 17);
        for (const Kw3DElement *e : g.model().space().ownedElements())
            lines << QString::number(quintptr(e), 16);
        return lines;
    };
    const QImage first = on.widget->grab().toImage();
    const QStringList shown = state();
    QVERIFY(shown.size() > 50);
    const int screenDpi = g.view().layoutDpi();
    QCOMPARE(screenDpi, on.widget->logicalDpiX());

    QImage twice(on.page->size(), QImage::Format_ARGB32_Premultiplied);
    twice.setDotsPerMeterX(qRound(2 * screenDpi / 0.0254));
    twice.setDotsPerMeterY(qRound(2 * screenDpi / 0.0254));
    twice.fill(Qt::white);
    const bool decorations = on.page->paintDecorations();
    {
        QPainter painter(&twice);
        on.page->setPaintDecorations(false);
        on.page->paintPage(&painter, QRect(QPoint(0, 0), on.page->size()));
    }
    on.page->setPaintDecorations(decorations);
    const QString drift = KwTest::firstDifference(shown, state());
    QVERIFY2(drift.isEmpty(), qPrintable(drift));

    const QImage second = on.widget->grab().toImage();
    QCOMPARE(state(), shown);
    KwTest::saveImage(twice, QStringLiteral("draw_graph_twice_") + QTest::currentDataTag());
    KwTest::saveImage(on.window->grab().toImage(), QStringLiteral("draw_graph_twice_window_") + QTest::currentDataTag());
    QVERIFY(second == first);
    // The graph's frame holds the curve's or the surface's colour in the picture.
    const QRect frame(on.page->toWidget(on.figure->controlPoints().position(0)),
                      on.page->toWidget(on.figure->controlPoints().position(2)));
    int coloured = 0;
    for (int y = frame.normalized().top(); y < frame.normalized().bottom(); ++y)
        for (int x = frame.normalized().left(); x < frame.normalized().right(); ++x)
            coloured += twice.pixelColor(x, y).saturation() > 80 ? 1 : 0;
    QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
    if (asymptote) {
        // The dashed asymptote in the curve's colour stands at its x from y = 2 to 5,
        // and left of it, where no branch reaches that band, nothing has the colour
        // (the y axis included).
        const QColor pen = g.model().functions().at(0).options().pen().color();
        auto inked = [&](double x) {
            const QPoint top = on.at(x, 5), bottom = on.at(x, 2);
            int n = 0;
            for (int y = top.y(); y <= bottom.y(); ++y) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor c = first.pixelColor(top.x() + dx, y);
                    n += std::abs(c.red() - pen.red()) < 60 && std::abs(c.green() - pen.green()) < 60
                            && std::abs(c.blue() - pen.blue()) < 60;
                }
            }
            return n;
        };
        QVERIFY2(inked(asymptoteX) > 20, qPrintable(QString::number(inked(asymptoteX))));
        for (double x : {-4.0, -2.0, 0.0, 0.5})
            QVERIFY2(inked(x) == 0, qPrintable(QStringLiteral("%1: %2").arg(x).arg(inked(x))));
    }
}


namespace {
// The new graph's dialog as a teacher meets it: shown (modal as the program shows it, or
// plain as the other tests show dialogs), the events waiting delivered while it is open,
// a function typed into its quick entry and OK.
class EntryDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        auto *properties = qobject_cast<KwGraphProperties5 *>(dialog);
        if (!properties)
            return QDialog::Rejected;
        ++shown;
        if (modal)
            properties->setWindowModality(Qt::ApplicationModal);
        properties->show();
        if (!QTest::qWaitForWindowExposed(properties))
            return QDialog::Rejected;
        QCoreApplication::processEvents();
        return enterFunction(properties, function);
    }
    bool modal = false;
    QString function;
    int shown = 0;
};
} // namespace

// Escape pressed with nothing under creation is posted on to the scroll area and comes
// back to the page through the window. Delivered while the dialog of a graph dragged out
// just after is open, it dropped the graph under that dialog, whose OK then wrote into
// the freed graph and put it on the page.
void TestDrawGraphFigure::keyPostedBeforeItsDialogLeavesTheNewGraph_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("dialog modal") << true;
    QTest::newRow("dialog plain") << false;
}

void TestDrawGraphFigure::keyPostedBeforeItsDialogLeavesTheNewGraph()
{
    QFETCH(bool, modal);
    EntryDialogs dialogs;
    dialogs.modal = modal;
    dialogs.function = QStringLiteral("y=x^2");
    KwDialogs::setInstance(&dialogs);
    auto window = makeWindow();
    window->resize(1000, 760);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(54);
    QTest::keyClick(widget, Qt::Key_Escape);
    drag(widget, QPoint(60, 60), QPoint(460, 380));
    KwDialogs::setInstance(&m_dialogs);
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->scene().functions().size(), 1);
    QCOMPARE(figure->scene().functions().at(0).options().entered(), QStringLiteral("y=x^2"));
    page->setTool(0);
    page->clearSelection();
    const QImage shown = window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("draw_graph_after_posted_escape_")
                                 + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    const QPoint offset = page->mapTo(window.get(), QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                            .normalized();
    int coloured = 0;
    for (int y = frame.top(); y < frame.bottom(); y += 2)
        for (int x = frame.left(); x < frame.right(); x += 2)
            coloured += shown.pixelColor(x, y).saturation() > 80;
    QVERIFY2(coloured > 30, "the parabola is drawn");
}

namespace {

// Pixels of the function's colour, as a curve of its pen paints them.
bool inColour(const QColor &pixel, const QColor &colour)
{
    return std::abs(pixel.red() - colour.red()) < 70 && std::abs(pixel.green() - colour.green()) < 70
           && std::abs(pixel.blue() - colour.blue()) < 70;
}

} // namespace

// x - gint x on -3 .. 3, as the page shows it: at every whole number, the two ends of
// the view among them, a closed circle on the axis, an open one (white inside) at 1,
// and between them the dotted connector, not the solid line of the curve.
void TestDrawGraphFigure::stepsShowTheirCircles()
{
    GraphOnPage on(QPoint(700, 520), [](KwDraw *window) { window->resize(900, 700); }, [](KwGraphScene &g) {
        g.functions()[0].options().setEntered(QStringLiteral("y=x-gint(x)"));
        g.options().plane().setAngleSystem(1);
        for (KwOptionAxis5 *axis : {&g.options().plane().xOpt(), &g.options().plane().yOpt()}) {
            axis->setMin(QStringLiteral("-3"));
            axis->setMax(QStringLiteral("3"));
            axis->setMajor(QStringLiteral("1"));
            axis->setMinor(QStringLiteral("0.5"));
            axis->setRestrictGraphToGrid(true);
        }
        g.applyOptions(&g.options());
    });
    on.page->clearSelection();
    const QImage shot = on.widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_graph_steps_of_gint"));
    const QColor colour = on.graph().functions().at(0).options().pen().color();
    QCOMPARE(on.graph().plane().xAxis()->graphMaximum(), 3.0);
    for (int k = -3; k <= 3; ++k) {
        const QPoint closed = on.at(k, 0), open = on.at(k, 1);
        QVERIFY2(inColour(shot.pixelColor(closed), colour), qPrintable(QStringLiteral("no closed circle at %1").arg(k)));
        QVERIFY2(qGray(shot.pixel(open)) > 230, qPrintable(QStringLiteral("no open circle at %1").arg(k)));
        int ring = 0;
        for (int d = 3; d <= 6; ++d)
            for (const QPoint &o : {QPoint(d, 0), QPoint(-d, 0), QPoint(0, d), QPoint(0, -d)})
                ring += inColour(shot.pixelColor(open + o), colour) ? 1 : 0;
        QVERIFY2(ring >= 4, qPrintable(QStringLiteral("no ring of the open circle at %1").arg(k)));
        // Along the step between the circles the connector is dotted: gaps in it.
        int inked = 0, length = 0;
        for (int y = open.y() + 8; y <= closed.y() - 8; ++y, ++length) {
            bool any = false;
            for (int dx = -1; dx <= 1; ++dx)
                any = any || inColour(shot.pixelColor(closed.x() + dx, y), colour);
            inked += any ? 1 : 0;
        }
        QVERIFY2(length > 10 && inked > 0 && inked < length * 9 / 10,
                 qPrintable(QStringLiteral("step at %1: %2 of %3 pixels inked").arg(k).arg(inked).arg(length)));
    }
}

void TestDrawGraphFigure::surfacesSolvedForXOrYShowAsSurfaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("x = y + z") << "x=y+z";
    QTest::newRow("y = x + z") << "y=x+z";
    QTest::newRow("x = y^2 over 4 - z") << "x=y^2/4-z";
}

// A surface solved for x or y, as the page shows it in space: the lines of its mesh
// spread over an area of the frame, as a surface's do, not along the one line of a
// curve.
void TestDrawGraphFigure::surfacesSolvedForXOrYShowAsSurfaces()
{
    QFETCH(QString, text);
    GraphOnPage on(QPoint(620, 520), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) { g.functions()[0].options().setEntered(text); });
    on.page->clearSelection();
    const QImage shot = on.widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_graph_surface_") + KwTest::rowTag());
    QVERIFY(on.graph().is3D());
    const QColor colour = on.graph().functions().at(0).options().pen().color();
    // Cells of 16 x 16 pixels holding the surface's ink.
    QSet<int> cells;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (inColour(shot.pixelColor(x, y), colour))
                cells.insert((y / 16) * 1000 + x / 16);
    QVERIFY2(cells.size() > 150, qPrintable(QString::number(cells.size())));
}

KW_TEST_MAIN(TestDrawGraphFigure)
#include "tst_drawgraphfigure.moc"
