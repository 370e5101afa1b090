/*
 * Drives a real drawing window that holds one graph figure of y = x^2, sending it clicks, drags,
 * keys, wheel turns and menu choices, then reading the result back from the graph scene, the
 * toolbar, the page's figures and grabbed pictures. A test builds its own page, picks a tool, acts
 * at points given in graph units and compares the number of undo steps before and after. Undo and
 * redo are then triggered through the window's own actions to see that state and drawing return.
 * Rows of data feed the same body where several tools share a rule. The dialog answers and the
 * keyboard override are shared by the tests, so they are set up before a page is built.
 */
#include "kwtest.h"
#include "kwdrawtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figurestext/kwfigannotation.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/controller/kwg5uiinterface.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace {

using namespace KwDrawTest;

// A drawing window holding one graph figure of y = x^2 over -6 .. 6, selected; points of
// the graph as widget points of the window's canvas.
struct GraphPage : GraphOnPage
{
    GraphPage()
        : GraphOnPage(QPoint(500, 380), showWindow)
    {
    }
    // The window hands out its editor toolbar as a more general type. The cast gives null for a
    // toolbar of another class, and the tests use the result without asking.
    KwGraphEditorToolbar *toolbar() { return qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar()); }
    // The ends of a range are kept as text, so they are turned into numbers before comparing. This
    // reads the range of the 2-D plane even while the graph is shown in 3-D; the 3-D space has a
    // range of its own.
    double xMin() { return textToNumber(graph().options().plane().xOpt().min(), false); }
    double xMax() { return textToNumber(graph().options().plane().xOpt().max(), false); }
};

} // namespace

// The graph editor in the drawing window: its toolbar appears with a selected graph
// figure and shows the graph's state; its modes, keys, the wheel and the right button
// reach the graph's controller on the real page, each edit one step of the page's undo.
class TestDrawGraphEditor : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so that a dialog opened by a page later on is answered by
    // m_dialogs instead of waiting for a person.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    // Runs before each test and each data row. Settings stored by an earlier row are dropped and
    // the modifiers are set to none, so that a row's outcome does not hang on the rows before it.
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    // Gives up the override set in init, also after a row that failed, since Qt Test calls cleanup
    // in that case too.
    void cleanup() { KwKeyboard::clearOverride(); }

    void toolbarFollowsTheFigure();
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // per row it added, with init and cleanup around each run.
    void pageGestures_data();
    void pageGestures();
    void rulerEndDraggedInRulerMode();
    void tangentFromTheToolbarIsUndone();
    void tableDragIsOneUndoStep();
    void oneDragIsOneUndoStep_data();
    void oneDragIsOneUndoStep();
    void keysWheelAndMenu();
    void createdOverlaysAreSaved();
    void graphMenuAddsAnAnnotation();
    void turningKeysReachAFreshlySelectedGraph();
    void selectedOverlayGoesNotTheGraph_data();
    void selectedOverlayGoesNotTheGraph();
    void editPropertiesEditsTheSelectedOverlay();
    void overlayAnnotationGoesOnThePage_data();
    void overlayAnnotationGoesOnThePage();
    void undoneZoomKeepsTheViewChosenSince_data();
    void undoneZoomKeepsTheViewChosenSince();
    void overlayUndoneAfterGraphProperties_data();
    void overlayUndoneAfterGraphProperties();

private:
    // Silent, but OK for every dialog while accept is set.
    class Dialogs : public SilentDialogs
    {
    public:
        // With accept set the dialog is answered at once and never shown, so its fields stay as
        // the caller filled them. Otherwise the base class decides.
        int exec(QDialog *dialog) override { return accept ? int(QDialog::Accepted) : SilentDialogs::exec(dialog); }
        // Raised just around the double click in overlayUndoneAfterGraphProperties. No check
        // stands between raising and lowering it, so a failing row cannot leave it set for the
        // next one.
        bool accept = false;
    };
    // A member, not a local, because initTestCase hands out its address and the tests that follow
    // go on using it.
    Dialogs m_dialogs;
};

// Follows one figure through a run of toolbar choices. The order matters: the turning buttons are
// hidden until 3-D is chosen, and the automatic turning is stopped before the view set by zUp is
// measured.
void TestDrawGraphEditor::toolbarFollowsTheFigure()
{
    GraphPage scene;
    KwGraphEditorToolbar *toolbar = scene.toolbar();
    QVERIFY(!scene.window->graphEditorToolbar()->isHidden());
    QCOMPARE(toolbar->graphFigure(), scene.figure);
    QVERIFY(toolbar->select()->isChecked());
    for (QPushButton *b : {toolbar->xRotate(), toolbar->zUp()})
        QVERIFY(b->isHidden()); // a 2-D graph

    scene.choose("zoom");
    QCOMPARE(scene.page->graphEditMode(), 3);
    QVERIFY(toolbar->zoom()->isChecked() && !toolbar->select()->isChecked());

    scene.choose("threeD");
    QVERIFY(scene.graph().options().force3DAxes());
    QVERIFY(toolbar->threeD()->isChecked());
    QVERIFY(!toolbar->xRotate()->isHidden() && !toolbar->zRight()->isHidden());
    // The same button starts and stops the turning: this first choice sets it going and the second
    // one below ends it.
    scene.choose("xRotate");
    QVERIFY(scene.graph().isAutoRotating());
    QVERIFY(toolbar->xRotate()->isChecked());
    // A copy taken before the wait, to be compared with the vector after it.
    const KwVector3D before = scene.graph().options().space().vPlaneX();
    // qWait keeps the event loop running, which the automatic turning needs to make progress; a
    // plain sleep would leave the graph where it was.
    QTest::qWait(350);
    QVERIFY(std::fabs(scene.graph().options().space().vPlaneX().y - before.y) > 1e-3);
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-grapheditor-3d"));
    scene.choose("xRotate");
    QVERIFY(!scene.graph().isAutoRotating());
    scene.choose("zUp");
    // 0.707107 is the cosine of 45 degrees to six places, so the tolerance of 1e-5 leaves room for
    // the rounding of the number written here.
    QVERIFY(std::fabs(scene.graph().options().space().vPlaneX().x + 0.707107) < 1e-5);
    scene.choose("mask");
    QVERIFY(scene.graph().options().hideAll());
    QVERIFY(toolbar->mask()->isChecked());

    // Another figure selected: the palette goes; nothing selected changes nothing of it.
    scene.page->clearSelection();
    // A grab paints the widget at once, so whatever the page brings up to date while painting is
    // done before the toolbar is looked at.
    scene.widget->grab();
    QVERIFY(scene.window->graphEditorToolbar()->isHidden());
    // With no figure to read from, updateButtons has to leave the buttons as they were: 3-D was
    // chosen above and must still show as checked.
    toolbar->setGraphFigure(nullptr);
    toolbar->updateButtons();
    QVERIFY(toolbar->threeD()->isChecked());
}

// Each row is one press and release, or a click where both points are equal, with all that may
// change because of it: the figure's place, the x range and the overlay lists.
void TestDrawGraphEditor::pageGestures_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // The name of the list that gains one overlay; empty when the gesture makes none.
    QTest::addColumn<QString>("list");
    // The lower end of the x range after the gesture; -6 means that the range stays as it was.
    QTest::addColumn<double>("xMin");
    // Whether the graph figure itself is carried over the page. That happens in the select mode
    // alone; with the other tools the figure must stay put.
    QTest::addColumn<bool>("figureMoves");
    QTest::newRow("select: a drag over the graph moves the figure") << "select" << QPointF(-3, 4) << QPointF(-1, 3) << QString() << -6.0 << true;
    // The range shrinks to half about the clicked point: the distance from 2 to -6 is 8, half of
    // it is 4, and 2 - 4 = -2. The point clicked keeps its place.
    QTest::newRow("zoom: a click zooms by two") << "zoom" << QPointF(2, 3) << QPointF(2, 3) << QString() << -2.0 << false;
    // The paper follows the pointer: a drag of 2 to the right brings values that are 2 lower into
    // view, and -6 - 2 = -8.
    QTest::newRow("zoom: a drag along the x axis pans") << "zoom" << QPointF(2, 0.3) << QPointF(4, 0.3) << QString() << -8.0 << false;
    QTest::newRow("marked point on the curve") << "markedPoint" << QPointF(2, 4) << QPointF(2, 4) << QStringLiteral("KwMarkedPointList") << -6.0 << false;
    // Pressed and released at y = 5, above the curve's height of 4 at both ends. The x values give
    // the bounds.
    QTest::newRow("integral of the one function") << "integral" << QPointF(-2, 5) << QPointF(2, 5) << QStringLiteral("KwIntegralList") << -6.0 << false;
    QTest::newRow("ruler on empty paper") << "ruler" << QPointF(-4, -4) << QPointF(-1, -4) << QStringLiteral("KwGraphRulerList") << -6.0 << false;
    QTest::newRow("table on the curve") << "table" << QPointF(2, 4) << QPointF(2, 4) << QStringLiteral("KwTableOfValuesList") << -6.0 << false;
    // Dragged along the curve, the release lies on it, where the tip shows the point.
    QTest::newRow("arc length dragged along the curve") << "arcLength" << QPointF(-2, 4) << QPointF(-1, 1) << QStringLiteral("KwArcLengthList") << -6.0 << false;
    // At x = -4 the curve stands at 16, far above the grid, so the press has no curve beneath it
    // to take.
    QTest::newRow("tangent over empty paper makes nothing") << "tangentLine" << QPointF(-4, 4) << QPointF(-2, 5) << QString() << -6.0 << false;
}

// One body for all rows, so it checks what must not change as strictly as what must: the corner,
// the range and every overlay list are compared whatever the tool.
void TestDrawGraphEditor::pageGestures()
{
    QFETCH(QString, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, list);
    QFETCH(double, xMin);
    QFETCH(bool, figureMoves);
    GraphPage scene;
    scene.choose(qPrintable(button));
    // The place of the figure's first control point stands for the place of the whole figure.
    const KwVector corner = scene.figure->controlPoints().position(0);
    const int before = scene.steps();
    const QPoint a = scene.at(from.x(), from.y()), b = scene.at(to.x(), to.y());
    // The points are compared as whole pixels, after the conversion, and equal ones are sent as a
    // click.
    if (a == b)
        clickAt(scene.widget, a);
    else
        drag(scene.widget, a, b);
    scene.widget->grab();
    // Compared as two truth values, so a figure that moves when it should stay fails just like one
    // that stays when it should move.
    QCOMPARE((scene.figure->controlPoints().position(0) - corner).length() > 1, figureMoves);
    // Pointer positions are whole pixels, so a pan of 2 graph units comes out a little off; the
    // tolerance covers that.
    QVERIFY2(std::fabs(scene.xMin() - xMin) < 0.15, qPrintable(scene.graph().options().plane().xOpt().min()));
    // Every list is counted, so an overlay that lands in the wrong list, or a second one made by
    // the way, fails the row too.
    for (KwGraphOverlayList *overlays : scene.graph().overlayLists())
        QCOMPARE(overlays->size(), overlays->listName() == list ? 1 : 0);
    // Comparing with -6.0 exactly is sound because the rows write that very literal. A gesture
    // that changes nothing must not add an undo step.
    const bool changed = figureMoves || !list.isEmpty() || xMin != -6.0;
    QCOMPARE(scene.steps() - before, changed ? 1 : 0);
    if (changed) {
        scene.window->action(KwMainWindow::EditUndo)->trigger();
        scene.widget->grab();
        QVERIFY((scene.figure->controlPoints().position(0) - corner).length() < 1);
        // Exact here, unlike the check after the gesture: undo gives back the old range itself and
        // no pointer position enters into it.
        QCOMPARE(scene.xMin(), -6.0);
        for (KwGraphOverlayList *overlays : scene.graph().overlayLists())
            QCOMPARE(overlays->size(), 0);
    }
}

// In the ruler mode a press on a ruler's end and a drag take that end along: the ruler
// turns about its other end, and the release makes no second ruler.
void TestDrawGraphEditor::rulerEndDraggedInRulerMode()
{
    GraphPage scene;
    scene.choose("ruler");
    drag(scene.widget, scene.at(-4, -4), scene.at(-1, -4));
    QCOMPARE(scene.graph().rulers().size(), 1);
    // Kept to tell the same ruler, turned, from a new one put in its place.
    const KwGraphRuler *made = scene.graph().rulers().ruler(0);
    // Looks the ruler up in the list at each call instead of holding on to one, so it also serves
    // after an undo. Its coordinates are kept as text.
    auto end = [&scene](int which) {
        const KwGraphRuler *ruler = scene.graph().rulers().ruler(0);
        return which == 0 ? KwVector(textToNumber(ruler->x1(), false), textToNumber(ruler->y1(), false))
                          : KwVector(textToNumber(ruler->x2(), false), textToNumber(ruler->y2(), false));
    };
    QVERIFY(near(end(1), KwVector(-1, -4), 0.15));
    const QImage before = scene.window->grab().toImage();
    // Counted after the first ruler was made, so that the undo loop at the end stops before taking
    // that ruler away.
    const int steps = scene.steps();

    // Pressed a little beyond the end, within the ruler's band, as a hand does.
    const QPoint beyond(3, 0);
    // The same offset is added to the press and to the release, so the drag covers just the way
    // from the old end to the new one. The end may still land a few pixels off, hence the wider
    // tolerance of 0.25 below.
    drag(scene.widget, scene.at(-1, -4) + beyond, scene.at(-2.5, -1) + beyond);
    QCOMPARE(scene.graph().rulers().size(), 1);
    QCOMPARE(scene.graph().rulers().ruler(0), made);
    QVERIFY(near(end(0), KwVector(-4, -4), 0.15));
    QVERIFY2(near(end(1), KwVector(-2.5, -1), 0.25), qPrintable(made->finishPointText()));
    // The number of steps is left open for this drag; that it can be undone is what counts, and
    // the loop below undoes as many as were made.
    QVERIFY(scene.steps() > steps);
    const QImage after = scene.window->grab().toImage();
    KwTest::saveImage(after, QStringLiteral("draw-grapheditor-ruler-turned"));
    // The turned ruler is drawn through the middle of its new place, off the grid lines.
    const KwVector m = (end(0) + end(1)) * 0.5;
    // The pictures are of the whole window while at() gives points of the canvas, so the point is
    // mapped. From (-4, -4) and (-2.5, -1) the middle comes to (-3.25, -2.5).
    const QPoint middle = scene.widget->mapTo(scene.window.get(), scene.at(m.x, m.y));
    int changed = 0;
    // Counts the differing pixels in a square of 7 by 7 around the middle. The line covers a few
    // of these 49, so three are enough.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            changed += before.pixel(middle + QPoint(dx, dy)) != after.pixel(middle + QPoint(dx, dy));
    QVERIFY2(changed >= 3, qPrintable(QString::number(changed)));

    while (scene.steps() > steps)
        scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.graph().rulers().size(), 1);
    QVERIFY(near(end(1), KwVector(-1, -4), 0.15));
}

// A drag with the tangent tool makes a secant through the curve at the two x values. The y of the
// pointer does not count: the release at (3, 1) is far below the curve's point (3, 9).
void TestDrawGraphEditor::tangentFromTheToolbarIsUndone()
{
    GraphPage scene;
    scene.choose("tangentLine");
    QCOMPARE(scene.page->graphEditMode(), 4);
    const int before = scene.steps();
    drag(scene.widget, scene.at(1, 1), scene.at(3, 1));
    QCOMPARE(scene.graph().derivatives().size(), 1);
    const KwTangentLine *t = scene.graph().derivatives().tangent(0);
    QCOMPARE(t->f1(), 0);
    // The style tells the secant made by a drag, through two points of the curve.
    QCOMPARE(t->style(), 1);
    QCOMPARE(scene.steps(), before + 1);
    // The secant y = 4x - 3 ends where it leaves the grid (y = 6 and y = -6), not in the
    // room beyond it that the axes keep for their arrows.
    const KwPlane5 &plane = scene.graph().plane();
    // The ends are kept in the graph's own pixels and are turned back into graph units here. On y
    // = 4x - 3 they belong at (2.25, 6) and (-0.75, -6), so the absolute value of y serves for
    // both.
    for (const KwVector &end : {t->start(), t->stop()}) {
        const KwVector world = plane.toWorld(end.toQPointF(), false);
        QVERIFY2(std::fabs(std::fabs(world.y) - 6) < 0.05, qPrintable(QString::number(world.y)));
    }
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-grapheditor-tangent"));
    // The tangent leaves the list here, and t is not read again from this point on.
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.graph().derivatives().size(), 0);
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(scene.graph().derivatives().size(), 1);
}

// A table of values dragged in the select mode on the real page: the drag, whatever its
// moves, is one step of the page's undo, made through the graph's model; undoing it brings
// the table back where it was made, redoing it puts it where it was dragged.
void TestDrawGraphEditor::tableDragIsOneUndoStep()
{
    GraphPage scene;
    scene.choose("table");
    clickAt(scene.widget, scene.at(2, 4));
    QCOMPARE(scene.graph().tables().size(), 1);
    // Held through the drag, the undo and the redo: each of them has to change this table in place
    // for the checks on its anchor to hold.
    const KwTableOfValues *table = scene.graph().tables().table(0);
    // In the table mode another press could make a table; in the select mode it takes hold of the
    // one that is there.
    scene.choose("select");
    // Painted first, because the next check needs the box of the table as laid out on the canvas.
    scene.widget->grab();
    QVERIFY(!scene.graph().view().tableBox(0).isEmpty());
    // A point of the graph's own pixels as a point of the window's canvas.
    auto onCanvas = [&scene](const QPointF &graphPixel) {
        // Three steps lead from one to the other: the figure's scale makes page units of graph
        // pixels, toWidget applies the page's view, and mapTo adds the page's place within the
        // canvas.
        const KwVector drawing =
            KwVector(graphPixel.x(), graphPixel.y()) * scene.figure->controlPoints().usableScale();
        return scene.page->toWidget(drawing) + scene.page->mapTo(scene.widget, QPoint(0, 0));
    };
    const QPoint anchor = table->savedAnchorScreen();
    const QRect box = scene.graph().view().tableBox(0);
    const int before = scene.steps();
    // The middle of the box, well away from its edges, so the press takes the table itself.
    const QPointF grab = QRectF(box).center();
    drag(scene.widget, onCanvas(grab), onCanvas(grab + QPointF(-80, 60)));
    QCOMPARE(scene.graph().tables().size(), 1);
    // The graph must still be the selected figure: the drag was for the table and not for the
    // page.
    QCOMPARE(scene.page->selectedFigures().size(), 1);
    // Two pixels are allowed each way, as the points are rounded on their way to the canvas and
    // back.
    const QPoint moved = table->savedAnchorScreen() - anchor;
    QVERIFY2(std::abs(moved.x() + 80) <= 2 && std::abs(moved.y() - 60) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(moved.x()).arg(moved.y())));
    QCOMPARE(scene.steps(), before + 1);
    const QImage dragged = scene.window->grab().toImage();
    KwTest::saveImage(dragged, QStringLiteral("draw-grapheditor-table-dragged"));
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.steps(), before);
    QCOMPARE(table->savedAnchorScreen(), anchor);
    QCOMPARE(scene.graph().tables().size(), 1);
    const QImage undone = scene.window->grab().toImage();
    KwTest::saveImage(undone, QStringLiteral("draw-grapheditor-table-undone"));
    QCOMPARE(scene.graph().view().tableBox(0), box);
    // The box is drawn where the drag left it only while the drag stands: its old place
    // and its new one differ between the two pictures.
    auto differing = [&](const QPoint &at) {
        // Counts the pixels that differ in a square of 13 by 13, that is 169, around a point of
        // the window.
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx)
                n += dragged.pixel(at + QPoint(dx, dy)) != undone.pixel(at + QPoint(dx, dy));
        }
        return n;
    };
    const QPoint oldCentre = scene.widget->mapTo(scene.window.get(), onCanvas(grab));
    const QPoint newCentre = scene.widget->mapTo(scene.window.get(), onCanvas(grab + QPointF(-80, 60)));
    QVERIFY2(differing(oldCentre) > 5, qPrintable(QString::number(differing(oldCentre))));
    QVERIFY2(differing(newCentre) > 5, qPrintable(QString::number(differing(newCentre))));
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(table->savedAnchorScreen(), anchor + moved);
    // The whole window is compared, so the redo has to bring back everything that shows in it, not
    // just the table.
    QCOMPARE(scene.window->grab().toImage(), dragged);
}

namespace {

// A drag of ten pointer moves, as a hand makes it.
void longDrag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    // Arrives from a few pixels aside, so that the pointer really moves onto the point before the
    // press, as it does under a hand.
    moveTo(widget, from + QPoint(3, 2));
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    // Multiplied before dividing, so the last of the ten moves, with i = 10, falls exactly on the
    // end point, where the button is then released.
    for (int i = 1; i <= 10; ++i)
        moveTo(widget, from + (to - from) * i / 10, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// What the drag of an overlay of that list changes, as text.
QString draggedPlace(KwGraphScene &g, const QString &list)
{
    // The first item of the list is read, so the caller must have made one. Any name not matched
    // by the cases is taken for the list of tables.
    if (list == QLatin1String("KwIntegralList"))
        return g.integrals().integral(0)->low() + QLatin1Char(' ') + g.integrals().integral(0)->high();
    if (list == QLatin1String("KwGraphRulerList")) {
        const KwGraphRuler *r = g.rulers().ruler(0);
        return QStringList{r->x1(), r->y1(), r->x2(), r->y2()}.join(QLatin1Char(' '));
    }
    if (list == QLatin1String("KwDerivativeList"))
        return g.derivatives().tangent(0)->at();
    if (list == QLatin1String("KwMarkedPointList"))
        return g.markedPoints().markedPoint(0)->x() + QLatin1Char(' ') + g.markedPoints().markedPoint(0)->y();
    if (list == QLatin1String("KwArcLengthList"))
        return g.arcLengths().arcLength(0)->at() + QLatin1Char(' ') + g.arcLengths().arcLength(0)->delta();
    const QPoint a = g.tables().table(0)->savedAnchorScreen();
    return QStringLiteral("%1 %2").arg(a.x()).arg(a.y());
}

} // namespace

// An overlay made with its tool, then dragged by one of its points in ten pointer moves:
// the drag is one step of the page's undo, whatever was selected before the press, and a
// press on an integral's bound moves that bound instead of starting another integral.
void TestDrawGraphEditor::oneDragIsOneUndoStep_data()
{
    QTest::addColumn<QString>("tool");
    // The tool that makes the overlay; from and to are the gesture that does it, a click where
    // they are equal.
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("before"); // selected before the drag: "", "overlay" or "other"
    // The mode in which the drag is made. It may be the tool's own, where a press on empty paper
    // would begin a new overlay.
    QTest::addColumn<QString>("dragMode");
    QTest::addColumn<QPointF>("dragFrom");
    QTest::addColumn<QPointF>("dragTo");
    QTest::addColumn<QString>("list");
    // The text that draggedPlace gives after the drag. It is compared letter by letter, so the
    // values have to come out as round numbers although the pointer moves by whole pixels.
    QTest::addColumn<QString>("expected");
    const QPointF a(-2, 5), b(2, 5);
    // The bound at x = 2 is a vertical edge from the axis up to the curve at height 4, so a press
    // at (2, 2) is halfway up it. The bound goes to 3.5 and the lower one stays at -2.
    QTest::newRow("integral bound in the integral mode")
        << "integral" << a << b << "" << "integral" << QPointF(2, 2) << QPointF(3.5, 2) << "KwIntegralList" << "-2 3.5";
    QTest::newRow("integral bound, the integral selected before")
        << "integral" << a << b << "overlay" << "integral" << QPointF(2, 2) << QPointF(3.5, 2) << "KwIntegralList" << "-2 3.5";
    QTest::newRow("integral bound, a ruler selected before")
        << "integral" << a << b << "other" << "integral" << QPointF(2, 2) << QPointF(3.5, 2) << "KwIntegralList" << "-2 3.5";
    // The other bound is taken here: the lower one moves from -2 to -3, and the upper one must
    // keep its 2.
    QTest::newRow("integral lower bound in the select mode")
        << "integral" << a << b << "" << "select" << QPointF(-2, 2) << QPointF(-3, 2) << "KwIntegralList" << "-3 2";
    QTest::newRow("ruler end in the ruler mode")
        << "ruler" << QPointF(-4, -4) << QPointF(-1, -4) << "" << "ruler" << QPointF(-1, -4) << QPointF(-2, -1) << "KwGraphRulerList" << "-4 -4 -2 -1";
    // The point slides along the curve by x alone: the release at (2, 3) lies below the curve,
    // which is at 4 there, and the tangent stands at 2.
    QTest::newRow("tangent point in the select mode")
        << "tangentLine" << QPointF(1, 1) << QPointF(1, 1) << "" << "select" << QPointF(1, 1) << QPointF(2, 3) << "KwDerivativeList" << "2";
    // From (2, 4) to (-1, 1) the straight way of the pointer leaves the curve, yet the release
    // lies on it, so the point ends at exact values.
    QTest::newRow("marked point in the marked point mode")
        << "markedPoint" << QPointF(2, 4) << QPointF(2, 4) << "" << "markedPoint" << QPointF(2, 4) << QPointF(-1, 1) << "KwMarkedPointList" << "-1 1";
    QTest::newRow("marked point, another selected before")
        << "markedPoint" << QPointF(2, 4) << QPointF(2, 4) << "other" << "select" << QPointF(2, 4) << QPointF(-1, 1) << "KwMarkedPointList" << "-1 1";
    // The end is taken at (-1, 1) and let go at (1, 1), on the other side of the lowest point. The
    // start stays at -2.
    QTest::newRow("arc length end in the arc length mode")
        << "arcLength" << QPointF(-2, 4) << QPointF(-1, 1) << "" << "arcLength" << QPointF(-1, 1) << QPointF(1, 1) << "KwArcLengthList" << "-2 1";
}

// The steps come in a fixed order: make the other ruler if one is wanted, make the overlay, set
// the selection in the select mode, and then choose the drag mode. A click made in a tool's own
// mode could make another overlay.
void TestDrawGraphEditor::oneDragIsOneUndoStep()
{
    QFETCH(QString, tool);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, before);
    QFETCH(QString, dragMode);
    QFETCH(QPointF, dragFrom);
    QFETCH(QPointF, dragTo);
    QFETCH(QString, list);
    QFETCH(QString, expected);
    GraphPage scene;
    if (before == QLatin1String("other")) {
        scene.choose("ruler");
        drag(scene.widget, scene.at(-4, -4), scene.at(-1, -4));
    }
    scene.choose(qPrintable(tool));
    const QPoint a = scene.at(from.x(), from.y()), b = scene.at(to.x(), to.y());
    if (a == b)
        clickAt(scene.widget, a);
    else
        drag(scene.widget, a, b);
    scene.choose("select");
    scene.widget->grab();
    if (before == QLatin1String("overlay")) {
        clickAt(scene.widget, scene.at(0, 0.5));
    } else if (before == QLatin1String("other")) {
        // The middle of the ruler drawn above from (-4, -4) to (-1, -4).
        clickAt(scene.widget, scene.at(-2.5, -4));
        QCOMPARE(scene.graph().rulers().selectedCount(), 1);
    }
    scene.choose(qPrintable(dragMode));
    scene.widget->grab();
    // All overlays of all lists are counted, because a press that began a new one instead of
    // taking hold might put it in any list.
    int overlays = 0;
    for (KwGraphOverlayList *l : scene.graph().overlayLists())
        overlays += l->size();
    // The place before the drag: undo must lead back to exactly this text, and it is shown if the
    // check on the drag fails.
    const QString made = draggedPlace(scene.graph(), list);
    const int steps = scene.steps();
    longDrag(scene.widget, scene.at(dragFrom.x(), dragFrom.y()), scene.at(dragTo.x(), dragTo.y()));
    scene.widget->grab();
    int after = 0;
    for (KwGraphOverlayList *l : scene.graph().overlayLists())
        after += l->size();
    QCOMPARE(after, overlays);
    const QString dragged = draggedPlace(scene.graph(), list);
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-grapheditor-drag-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY2(dragged == expected, qPrintable(made + QLatin1String(" -> ") + dragged));
    // Ten moves must melt into one step, and a change of selection caused by the press must not
    // add one of its own.
    QCOMPARE(scene.steps(), steps + 1);
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(draggedPlace(scene.graph(), list), made);
    QCOMPARE(scene.steps(), steps);
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(draggedPlace(scene.graph(), list), dragged);
}

void TestDrawGraphEditor::keysWheelAndMenu()
{
    GraphPage scene;
    // The graph takes keys once it has taken a press.
    clickAt(scene.widget, scene.at(-3, 4));
    // One press of the key shifts the range by 1.5, an eighth of its width of 12: -6 + 1.5 = -4.5.
    QTest::keyClick(scene.widget, Qt::Key_Right);
    QVERIFY2(std::fabs(scene.xMin() + 4.5) < 1e-9, qPrintable(scene.graph().options().plane().xOpt().min()));
    // Home brings the shifted range back to where it began.
    QTest::keyClick(scene.widget, Qt::Key_Home);
    QCOMPARE(scene.xMin(), -6.0);
    const int steps = scene.steps();
    QTest::keyClick(scene.widget, Qt::Key_Delete); // nothing of the graph selected: the figure goes
    QCOMPARE(scene.page->figures().size(), 0);
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.page->figures().size(), 1);
    QCOMPARE(scene.steps(), steps);

    // The wheel over the selected graph zooms it, not the page.
    scene.page->setSelection({scene.figure});
    // The zoom of the page, to show below that the wheel did not reach it.
    const double zoom = scene.window->drawCollection()->currentZoom();
    const QPoint over = scene.at(-3, 4);
    // 120 is one notch of an ordinary wheel, in Qt's eighths of a degree. Turned this way it
    // widens the range: 6 times 1.33 is 7.98.
    QWheelEvent wheel(QPointF(over), QPointF(scene.widget->mapToGlobal(over)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scene.widget, &wheel);
    QVERIFY2(std::fabs(scene.xMax() - 7.98) < 1e-6, qPrintable(scene.graph().options().plane().xOpt().max()));
    QCOMPARE(scene.window->drawCollection()->currentZoom(), zoom);

    // The right button on the curve opens the curve's item menu.
    auto *seen = new QStringList;
    // Set up before the press, because an open menu keeps the event loop to itself: the timer
    // fires inside it, notes the entries and closes the menu. Without that the test would hang at
    // the open menu.
    QTimer::singleShot(100, [seen]() {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                *seen << action->text();
            menu->close();
        }
    });
    const QPoint curve = scene.at(2, 4);
    // The pointer is brought to the curve first, so that the graph knows what lies beneath it when
    // the button goes down.
    moveTo(scene.widget, curve);
    QTest::mousePress(scene.widget, Qt::RightButton, Qt::NoModifier, curve);
    QTest::mouseRelease(scene.widget, Qt::RightButton, Qt::NoModifier, curve);
    // value(0) gives an empty text if no menu came up, so the check fails in the ordinary way
    // instead of reading past the end of the list.
    QCOMPARE(seen->value(0), QStringLiteral("Edit Properties..."));
    QVERIFY(seen->contains(QStringLiteral("1st Derivative")));
    QVERIFY(!seen->contains(QStringLiteral("Add Blank Annotation")));
    delete seen;
}

void TestDrawGraphEditor::createdOverlaysAreSaved()
{
    // KW_GRAPH_DEMO_FILE keeps the drawing for a person to open in the program.
    QTemporaryDir dir;
    // Without the variable the drawing goes into the temporary directory, which is removed with
    // dir at the end of the test. That is why dir stands outside the block below.
    const QByteArray demo = qgetenv("KW_GRAPH_DEMO_FILE");
    const QString path = demo.isEmpty() ? dir.filePath(QStringLiteral("overlays.kwd")) : QString::fromLocal8Bit(demo);
    {
        // The window that saves is gone by the end of this block, so the one that opens the file
        // can get the overlays from the file alone.
        GraphPage scene;
        scene.choose("markedPoint");
        clickAt(scene.widget, scene.at(2, 4));
        scene.choose("ruler");
        drag(scene.widget, scene.at(-4, -4), scene.at(-1, -4));
        QCOMPARE(scene.graph().markedPoints().size(), 1);
        QCOMPARE(scene.graph().rulers().size(), 1);
        scene.choose("select");
        QVERIFY(scene.window->saveFile(path));
    }
    auto window = makeWindow();
    window->openFile(path);
    QCOMPARE(pageOf(window.get())->figures().size(), 1);
    auto *figure = qobject_cast<KwFigGraph *>(pageOf(window.get())->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->scene().markedPoints().size(), 1);
    // The marked point must still belong to the first function, not just stand at the same place.
    QCOMPARE(figure->scene().markedPoints().markedPoint(0)->f1(), 0);
    QCOMPARE(figure->scene().rulers().size(), 1);
    QCOMPARE(figure->scene().functions().size(), 1);
}

void TestDrawGraphEditor::graphMenuAddsAnAnnotation()
{
    GraphPage scene;
    clickAt(scene.widget, scene.at(-3, 4));
    const int steps = scene.steps();
    // "Add Annotation" of the curve's item menu, chosen with the keyboard.
    auto *chosen = new bool(false);
    // Works while the menu is open and holding the event loop. The flag tells afterwards whether
    // the entry was found; if it was not, the menu is closed so that the test can go on and fail.
    QTimer::singleShot(100, [chosen]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Add Annotation")) {
                menu->setActiveAction(action);
                *chosen = true;
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    const QPoint curve = scene.at(2, 4);
    moveTo(scene.widget, curve);
    QTest::mousePress(scene.widget, Qt::RightButton, Qt::NoModifier, curve);
    QTest::mouseRelease(scene.widget, Qt::RightButton, Qt::NoModifier, curve);
    QVERIFY(*chosen);
    delete chosen;
    // The drawing holds it as an annotation figure hung on the graph, one step.
    QCOMPARE(scene.page->figures().size(), 2);
    auto *note = qobject_cast<KwFigAnnotation *>(scene.page->figures().at(1));
    QVERIFY(note);
    QCOMPARE(note->annotation().replacementFor(QStringLiteral("$f1")), QStringLiteral("y=x^(2)"));
    QCOMPARE(note->annotation().itemKind(), 24);
    // The note hangs on the graph by the number of the figure, which is what lets it belong to
    // that graph among others.
    QCOMPARE(note->controlPoints().at(0).dependency().parentID1(), int(scene.figure->uniqueId()));
    QCOMPARE(scene.steps(), steps + 1);
    // It points at the curve where it was clicked.
    const KwVector anchor = note->controlPoints().position(0);
    // toScreen gives the graph's own pixels, and the figure's scale turns them into the units in
    // which the note's anchor is kept. A few units are allowed, since the click was on a whole
    // pixel.
    const KwVector onCurve =
        scene.graph().plane().toScreen(2, 4) * scene.figure->controlPoints().usableScale();
    QVERIFY2((anchor - onCurve).length() < 8, qPrintable(QStringLiteral("%1 %2").arg(anchor.x).arg(anchor.y)));
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-grapheditor-annotation"));
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.page->figures().size(), 1);
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(scene.page->figures().size(), 2);
}

// Tells a graph just selected from one that has taken a press of its own. After the selecting
// click the letter keys already turn the graph, while the arrows still carry the figure across the
// page instead of panning the ranges.
void TestDrawGraphEditor::turningKeysReachAFreshlySelectedGraph()
{
    GraphPage scene;
    scene.choose("threeD");
    // Selected as a user selects it: a click on it with nothing selected.
    scene.page->clearSelection();
    clickAt(scene.widget, scene.at(-3, 4));
    QCOMPARE(scene.page->selection().size(), 1);
    const KwVector3D before = scene.graph().options().space().vPlaneY();
    QTest::keyClick(scene.widget, Qt::Key_X);
    QVERIFY(std::fabs(scene.graph().options().space().vPlaneY().z - before.z) > 1e-3);
    // The arrows still move the freshly selected graph.
    const KwVector corner = scene.figure->controlPoints().position(0);
    // In keysWheelAndMenu the same key pans the x range; here the figure's corner has to move.
    QTest::keyClick(scene.widget, Qt::Key_Right);
    QVERIFY((scene.figure->controlPoints().position(0) - corner).length() > 0.5);
}

// Needs nothing but the class definition above, so the tests defined further down take part in the
// run as well.
KW_TEST_MAIN(TestDrawGraphEditor)
// With an overlay of the graph selected, Delete, Cut and the delete icon take that
// overlay, one undo step, and leave the graph on the page and selected.
void TestDrawGraphEditor::selectedOverlayGoesNotTheGraph_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Delete key") << "key";
    QTest::newRow("Cut") << "cut";
    QTest::newRow("delete icon") << "icon";
}

// Two overlays are made and one is removed, so the count of the other shows that nothing more was
// taken along.
void TestDrawGraphEditor::selectedOverlayGoesNotTheGraph()
{
    QFETCH(QString, how);
    GraphPage scene;
    scene.choose("integral");
    drag(scene.widget, scene.at(-2, 5), scene.at(2, 5));
    scene.choose("tangentLine");
    drag(scene.widget, scene.at(1, 1), scene.at(3, 1));
    QCOMPARE(scene.graph().integrals().size(), 1);
    QCOMPARE(scene.graph().derivatives().size(), 1);
    scene.choose("select");
    // A click inside the shaded region, away from the tangent, selects the integral.
    clickAt(scene.widget, scene.at(-1.5, 0.5));
    scene.widget->grab();
    QCOMPARE(scene.graph().integrals().selectedCount(), 1);
    QVERIFY(scene.figure->hasInnerSelection());
    QVERIFY(scene.figure->hasSingleInnerSelection());
    const int before = scene.steps();
    if (how == QLatin1String("key")) {
        QTest::keyClick(scene.widget, Qt::Key_Delete);
    } else if (how == QLatin1String("cut")) {
        scene.window->action(KwMainWindow::EditCut)->trigger();
    } else {
        // deletePos is a place on the page; it is turned into a point of the canvas, to which the
        // click is sent.
        const QPoint icon = scene.page->toWidget(scene.page->deletePos()) + scene.page->mapTo(scene.widget, QPoint());
        clickAt(scene.widget, icon);
    }
    scene.widget->grab();
    QCOMPARE(scene.page->figures().size(), 1);
    QCOMPARE(scene.page->selectedFigures().size(), 1);
    QCOMPARE(scene.graph().integrals().size(), 0);
    QCOMPARE(scene.graph().derivatives().size(), 1);
    QVERIFY(!scene.figure->hasInnerSelection());
    QCOMPARE(scene.steps(), before + 1);
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-grapheditor-overlay-deleted-") + how);
    // Nothing of the graph selected now: the next Delete takes the figure.
    scene.page->deleteSelection();
    QCOMPARE(scene.page->figures().size(), 0);
    // Two steps back: the first returns the figure, the second the integral that was deleted from
    // it.
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.page->figures().size(), 1);
    // The figure is asked of the page again, so the check does not depend on the undo having
    // brought back the same object.
    auto *figure = qobject_cast<KwFigGraph *>(scene.page->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->scene().integrals().size(), 1);
    QCOMPARE(figure->scene().derivatives().size(), 1);
}

// "Edit Properties..." with one overlay selected edits that overlay, not the graph.
void TestDrawGraphEditor::editPropertiesEditsTheSelectedOverlay()
{
    GraphPage scene;
    scene.choose("integral");
    drag(scene.widget, scene.at(-2, 5), scene.at(2, 5));
    scene.choose("select");
    clickAt(scene.widget, scene.at(-1.5, 0.5));
    scene.widget->grab();
    QVERIFY(scene.figure->hasSingleInnerSelection());
    // The editor is installed for the whole program, so the one found here is put back afterwards
    // for the tests that follow.
    const KwG5UiInterface::OverlayEditor previous = KwG5UiInterface::installedOverlayEditor();
    QString edited;
    // Takes the place of the dialog: it notes which overlay it was given, moves the upper bound to
    // 1 and returns true to report a change.
    KwG5UiInterface::setOverlayEditor([&edited](KwGraphScene *, KwGraphOverlay *overlay) {
        edited = QString::fromLatin1(overlay->metaObject()->className());
        static_cast<KwIntegralFunction *>(overlay)->setHigh(QStringLiteral("1"));
        return true;
    });
    scene.page->editFigureProperties();
    // Put back before the first check, since a failing check leaves the test at once.
    KwG5UiInterface::setOverlayEditor(previous);
    QCOMPARE(edited, QStringLiteral("KwIntegralFunction"));
    QCOMPARE(scene.page->figures().size(), 1);
    scene.widget->grab();
    QCOMPARE(scene.graph().integrals().integral(0)->high(), QStringLiteral("1"));
    // The integral of x^2 from -2 to 1 is (1 + 8) / 3 = 3, so the value was worked out anew with
    // the changed bound.
    QVERIFY2(std::fabs(scene.graph().integrals().integral(0)->definiteIntegral() - 3.0) < 1e-9,
             qPrintable(QString::number(scene.graph().integrals().integral(0)->definiteIntegral())));
}

// "Add Annotation" of an overlay's item menu puts the overlay's values on the page: an
// annotation figure hung on the graph, with the overlay's codes filled, kept by Save and
// Open.
void TestDrawGraphEditor::overlayAnnotationGoesOnThePage_data()
{
    // The gesture that makes the overlay is followed by menuAt, a point of the overlay where the
    // right button is pressed, and by the code in the note whose value is looked up.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("menuAt");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("value");
    // The integral of x^2 from -2 to 2 is 8/3 + 8/3 = 16/3, which the note holds as an exact
    // fraction and not as a decimal.
    QTest::newRow("integral") << "integral" << QPointF(-2, 5) << QPointF(2, 5) << QPointF(-1.5, 0.5) << 18
                              << "$integral" << QStringLiteral("(16)/3");
    // An empty value: the overlay's own text (a dragged end lies where the pixel put it).
    QTest::newRow("tangent") << "tangentLine" << QPointF(1, 1) << QPointF(3, 1) << QPointF(-0.5, -5) << 17
                             << "$tangentline" << QString();
    QTest::newRow("marked point") << "markedPoint" << QPointF(2, 4) << QPointF(2, 4) << QPointF(2, 4) << 26
                                  << "$point" << "( 2 , 4 )";
    // Dragged below the curve, so the x values alone set the ends; the menu is then opened at
    // (-0.5, 0.25), a point of the curve between them.
    QTest::newRow("arc length") << "arcLength" << QPointF(-2, -3) << QPointF(1, -3) << QPointF(-0.5, 0.25) << 34
                                << "$length" << QString();
    // From x = -4 to x = -1 at the same height the length is 3.
    QTest::newRow("ruler") << "ruler" << QPointF(-4, -4) << QPointF(-1, -4) << QPointF(-2.5, -4) << 33
                           << "$length" << "3";
}

void TestDrawGraphEditor::overlayAnnotationGoesOnThePage()
{
    QFETCH(QString, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, menuAt);
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, value);
    GraphPage scene;
    scene.choose(qPrintable(button));
    const QPoint a = scene.at(from.x(), from.y()), b = scene.at(to.x(), to.y());
    if (a == b)
        clickAt(scene.widget, a);
    else
        drag(scene.widget, a, b);
    scene.choose("select");
    scene.widget->grab();
    int overlays = 0;
    for (KwGraphOverlayList *list : scene.graph().overlayLists())
        overlays += list->size();
    // The rest rests on there being a single overlay, as index 0 is read further down.
    QCOMPARE(overlays, 1);
    const int figures = scene.page->figures().size();
    auto *seen = new QStringList;
    // Chooses the entry while the menu holds the event loop, noting the texts it passes so that a
    // failure can show them.
    QTimer::singleShot(100, [seen]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            *seen << action->text();
            if (action->text() == QLatin1String("Add Annotation")) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    const QPoint at = scene.at(menuAt.x(), menuAt.y());
    // Coming from two pixels aside makes the second move a real one, so the graph sees the pointer
    // arrive over the overlay.
    moveTo(scene.widget, at + QPoint(2, 0));
    moveTo(scene.widget, at);
    QTest::mousePress(scene.widget, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(scene.widget, Qt::RightButton, Qt::NoModifier, at);
    const QStringList entries = *seen;
    delete seen;
    QVERIFY2(entries.contains(QStringLiteral("Add Annotation")), qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY(!entries.contains(QStringLiteral("Add Blank Annotation")));
    QCOMPARE(scene.page->figures().size(), figures + 1);
    // A new figure is put at the end of the page's list.
    auto *note = qobject_cast<KwFigAnnotation *>(scene.page->figures().at(scene.page->figures().size() - 1));
    QVERIFY(note);
    QCOMPARE(note->annotation().itemKind(), kind);
    KwGraphScene &g = scene.graph();
    // The tangent and the arc length rows leave the value empty, so the kind tells these two
    // apart. The text is taken from the graph as it stands now.
    if (value.isEmpty())
        value = kind == 17 ? g.derivatives().tangentLineText(0, g.constantSet()) : g.arcLengths().lengthText(0);
    // An empty text would also match a code that was never filled, so the comparison below needs
    // this first.
    QVERIFY(!value.isEmpty());
    QCOMPARE(note->annotation().replacementFor(code), value);
    scene.widget->grab();
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-grapheditor-annotation-") + button);

    // Saved and opened again: the annotation is there with its value.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.kwd"));
    QVERIFY(scene.window->saveFile(path));
    auto reopened = makeWindow();
    reopened->openFile(path);
    KwDrawWidget *page = pageOf(reopened.get());
    // Painted before reading, so that the opened page has been through a full drawing.
    reopened->drawCollection()->grab();
    KwFigAnnotation *back = nullptr;
    // Keeps the first annotation found and passes over the rest; back stays null if the file
    // brought none.
    for (KwFigure *f : page->figures())
        back = back ? back : qobject_cast<KwFigAnnotation *>(f);
    QVERIFY(back);
    QCOMPARE(back->annotation().replacementFor(code), value);
}

namespace {

// Pixels of the grab inside the graph's frame near colour (the strokes' antialiased edges
// included).
int inkOf(GraphPage &scene, const QColor &colour)
{
    // The colours are compared by the sum of the differences in red, green and blue. Three
    // channels off by 19 give 57 and count; off by 20 they give 60 and do not.
    const QImage shown = scene.widget->grab().toImage();
    const QRect frame = QRect(scene.at(-6, 6), scene.at(6, -6)).normalized();
    int count = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue()) < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

void TestDrawGraphEditor::undoneZoomKeepsTheViewChosenSince_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key"); // 0: the wheel zooms out
    QTest::addColumn<double>("xMax");
    // 7.98 is 6 times 1.33, one notch of the wheel; in the last row 7.5 is 6 + 1.5, one press of
    // the arrow key.
    QTest::newRow("graphs hidden after a wheel zoom") << QStringLiteral("mask") << 0 << 7.98;
    QTest::newRow("3-D forced after a wheel zoom") << QStringLiteral("threeD") << 0 << 7.98;
    QTest::newRow("graphs hidden after a pan by key") << QStringLiteral("mask") << int(Qt::Key_Right) << 7.5;
}

// A zoom or a pan is a step of the ranges alone: undoing it gives the ranges back and
// leaves the graphs hidden or the 3-D view forced with the toolbar since, as shown.
void TestDrawGraphEditor::undoneZoomKeepsTheViewChosenSince()
{
    // The order is the point: the ranges are changed first and the view after them, and then the
    // earlier change is undone while the later one has to stay.
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(double, xMax);
    GraphPage scene;
    const QColor curve = scene.graph().functions().at(0).options().pen().color();
    // Shows that the curve is found by its colour at all; without this the count of 0 for the
    // hidden graph would prove nothing.
    QVERIFY(inkOf(scene, curve) > 50);
    const QPoint over = scene.at(-3, 4);
    // The graph takes keys after it has had a press, which the row with the arrow key needs.
    clickAt(scene.widget, over);
    if (key) {
        QTest::keyClick(scene.widget, Qt::Key(key));
    } else {
        QWheelEvent wheel(QPointF(over), QPointF(scene.widget->mapToGlobal(over)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scene.widget, &wheel);
    }
    QVERIFY2(std::fabs(scene.xMax() - xMax) < 1e-6, qPrintable(scene.graph().options().plane().xOpt().max()));
    const int steps = scene.steps();
    scene.choose(qPrintable(button));
    // Hiding the graphs or forcing 3-D is no step of the undo, so the undo below meets the zoom or
    // the pan.
    QCOMPARE(scene.steps(), steps);
    const bool hidden = button == QLatin1String("mask");
    // The checks inside return from this lambda and not from the test. That is why each call is
    // followed by a look at currentTestFailed.
    auto viewKept = [&]() {
        if (hidden) {
            QVERIFY(scene.graph().options().hideAll());
            QVERIFY(scene.toolbar()->mask()->isChecked());
            // Not one pixel of the curve's colour may be left within the frame.
            QCOMPARE(inkOf(scene, curve), 0);
        } else {
            QVERIFY(scene.graph().is3D());
            QVERIFY(scene.toolbar()->threeD()->isChecked());
            QVERIFY(!scene.toolbar()->xRotate()->isHidden());
        }
    };
    viewKept();
    if (QTest::currentTestFailed())
        return;

    scene.window->action(KwMainWindow::EditUndo)->trigger();
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-grapheditor-undone-zoom-") + button);
    QCOMPARE(scene.xMax(), 6.0);
    // The plane and the space keep ranges of their own, and the undo has to set back both.
    QCOMPARE(textToNumber(scene.graph().options().space().xOpt().max(), false), 6.0);
    viewKept();
    if (QTest::currentTestFailed())
        return;
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    QVERIFY2(std::fabs(scene.xMax() - xMax) < 1e-6, qPrintable(scene.graph().options().plane().xOpt().max()));
    viewKept();
    if (QTest::currentTestFailed())
        return;
    // Shown in 3-D, the undone ranges are those of its x axis too.
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.xMax(), 6.0);
    viewKept();
    if (QTest::currentTestFailed())
        return;
}

#include "tst_drawgrapheditor.moc"


// An overlay made, then the graph's own properties opened from the page by a double click
// off its items and closed: Undo takes back that step and then the overlay, and the graph
// is drawn as before the overlay; Redo brings both back as shown.
void TestDrawGraphEditor::overlayUndoneAfterGraphProperties_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Whether the graph's properties are closed with OK or cancelled. The test expects a step in
    // both cases.
    QTest::addColumn<bool>("accept");
    QTest::newRow("table, properties cancelled") << "table" << QPointF(2, 4) << QPointF(2, 4) << false;
    QTest::newRow("ruler, properties accepted") << "ruler" << QPointF(-4, -4) << QPointF(-1, -4) << true;
    QTest::newRow("marked point, properties cancelled") << "markedPoint" << QPointF(2, 4) << QPointF(2, 4) << false;
    QTest::newRow("integral, properties accepted") << "integral" << QPointF(-2, 5) << QPointF(2, 5) << true;
}

void TestDrawGraphEditor::overlayUndoneAfterGraphProperties()
{
    QFETCH(QString, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, accept);
    GraphPage scene;
    // The graph's frame on the canvas, as the page draws it.
    auto picture = [&scene]() {
        // Cuts the picture down to the graph's frame, whose first and third control points are
        // opposite corners. The toolbar and the rest of the page are left out, as they may differ.
        const QPoint offset = scene.page->mapTo(scene.widget, QPoint(0, 0));
        const QRect frame(scene.page->toWidget(scene.figure->controlPoints().position(0)) + offset,
                          scene.page->toWidget(scene.figure->controlPoints().position(2)) + offset);
        return scene.widget->grab().toImage().copy(frame.normalized());
    };
    // Taken before a tool is chosen, as the picture to which the two undos must lead back.
    const QImage before = picture();
    const int steps = scene.steps();
    scene.choose(qPrintable(button));
    const QPoint a = scene.at(from.x(), from.y()), b = scene.at(to.x(), to.y());
    if (a == b)
        clickAt(scene.widget, a);
    else
        drag(scene.widget, a, b);
    auto overlays = [&scene]() {
        int n = 0;
        for (KwGraphOverlayList *list : scene.graph().overlayLists())
            n += list->size();
        return n;
    };
    QCOMPARE(overlays(), 1);
    QCOMPARE(scene.steps(), steps + 1);
    const QImage made = picture();
    // Makes sure that the overlay shows in the picture, so the equality after the undo says
    // something.
    QVERIFY(made != before);

    // In the tool's own mode the double click could make another overlay.
    scene.choose("select");
    m_dialogs.accept = accept;
    // At x = -5 the curve is at 25 and the overlays of the rows lie elsewhere, so the double click
    // is meant for the graph itself.
    scene.doubleClick(scene.at(-5, -5));
    m_dialogs.accept = false;
    QCOMPARE(scene.steps(), steps + 2);
    const QImage shown = picture();
    // This first undo takes back the properties and must leave the overlay standing; the next one
    // takes the overlay.
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(overlays(), 1);
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(scene.steps(), steps);
    QCOMPARE(overlays(), 0);
    const QImage undone = picture();
    KwTest::saveImage(undone, QStringLiteral("draw-grapheditor-undone-after-properties-") + button);
    // The pictures must match pixel by pixel, so neither a trace of the overlay nor a change from
    // the properties may remain.
    QCOMPARE(undone, before);

    // Two redos: the overlay comes back first, then the step of the properties, and the picture
    // must match the one taken after both.
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(overlays(), 1);
    QCOMPARE(picture(), shown);
}
