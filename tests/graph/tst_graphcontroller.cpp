/*
 * Drives a graph widget through synthetic mouse, key and wheel events and through direct calls of
 * its controller, then checks undo steps, axis ranges, overlays, menus and painted pixels. Nearly
 * every test builds a Scene, whose fixed axes and pixel size let plane coordinates be turned into
 * pointer positions; the usual path is gesture, check, undo, check again. One shared dialog object
 * answers whatever the controller runs, and it is reset before each test row. Tests that call a
 * controller command directly first hand it the scene and the undo stack, through bind() or as
 * arguments. Positions are only meaningful once a paint has laid the graph out, so helpers paint
 * where a test needs them to.
 */
#include "kwtest.h"

#include "foundation/geometry/kwvector3d.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "graph/controller/kwg5uiinterface.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/plane/kwaxis5.h"
#include "graph/model/kwgraph.h"
#include "graph/scene/kwgraphundo.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "shell/undo/kwundostack.h"
#include "text/annotation/kwannotationlist.h"
#include "text/annotation/kwgraphannotations.h"
#include "text/dialogs/kwannotation3properties.h"
#include "kwtestgraph.h"

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>

#include <QtWidgets/QTextEdit>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Counts the dialogs run and answers them; beeps are counted too.
class AnsweringDialogs : public KwDialogs
{
public:
    // The dialog is not shown: the hook works on its widgets and the stored answer is returned
    // afterwards. The dialog's own result is not read here, so a hook that calls dialog->accept()
    // also needs answer set to Accepted by the test.
    int exec(QDialog *dialog) override
    {
        ++runs;
        // An empty std::function throws when called, and many tests open a dialog with no hook
        // set.
        if (onExec)
            onExec(dialog);
        return answer;
    }
    void beep() override { ++beeps; }
    // A dialog a test did not prepare for is cancelled, which is the path that should leave the
    // graph as it was.
    int answer = QDialog::Rejected;
    // What the user does in the dialog before the answer.
    std::function<void(QDialog *)> onExec;
    // Counts since init() last replaced the object. A test that opens several dialogs keeps the
    // value from before an action and compares the difference.
    int runs = 0;
    int beeps = 0;
};

// An undoable graph with an annotation list of its own, over -10 .. 10 (major step 5,
// minor 1) laid out on 600 x 600 pixels, driven through its own mouse, key and wheel
// events.
// The stored block of the graph options.
QByteArray optionBytes(KwOptionGraph4 options)
{
    // The options come in by value, so writing them out works on a copy. Comparing the whole
    // record text catches a change in any stored option without naming it.
    return options.toRecordText(KwRecord::WriteVerbose).toUtf8();
}

// Holds one widget together with its undo history. Several Scenes can live in one test, as in
// contextMenuDecisions(), and each counts its own steps. Events go straight to the widget with
// sendEvent(), so it need not be shown.
struct Scene
{
    // With layOut false no paint is made, which leaves the graph without a layout; at() must not
    // be relied on then. With annotated false the graph has no annotation list of its own, as in a
    // drawing's figure. The number of texts must stay within the default function records, since
    // each text takes one.
    explicit Scene(const QStringList &texts = {QStringLiteral("y=x^2")}, bool layOut = true,
                   bool annotated = true)
        : graph(std::make_unique<KwGraphWidget>(nullptr, true, annotated))
    {
        KwTestGraphEdit edit(graph->scene());
        // Both axes get the same settings, so the plane is symmetric about the origin and a zoom
        // about the origin changes x and y alike.
        for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt()}) {
            // Only this flag is set outright; each of the next three copies the one before it, so
            // all four end up false. Changing this one value would change them all, and the tests
            // count on the fixed range texts below.
            axis->setAutoMinor(false);
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-10"));
            axis->setMax(QStringLiteral("10"));
            axis->setMajor(QStringLiteral("5"));
            axis->setMinor(QStringLiteral("1"));
        }
        // This edit object lives until the constructor ends, so it is committed by hand before
        // applyOptions() reads the options. The one-line edits elsewhere use a temporary that ends
        // with its statement.
        edit.commit();
        graph->scene().applyOptions(&graph->scene().options());
        graph->resize(600, 600);
        for (const QString &text : texts) {
            KwFunction5 f;
            // The index is the number of functions before the append, so the first text gets
            // record 0 and the second record 1. startTextReachesTheQuickEntry() relies on this
            // pairing of line and default record.
            f.setOptions(graph->scene().options().functionOptions[graph->scene().functions().size()]);
            f.options().setEntered(text);
            KwTestGraphEdit(graph->scene()).functions().append(f);
        }
        // The functions were appended directly to the list, so everything is marked changed before
        // the paint that computes them.
        graph->scene().SetAllChange();
        if (layOut)
            paint();
    }

    // Uses the same 600 x 600 size the widget was given, so a pixel of the image has the
    // coordinates of the pointer position there. Many callers drop the image and want just the
    // side effect: the graph is laid out and its overlays get their positions.
    QImage paint()
    {
        QImage image(600, 600, QImage::Format_ARGB32);
        // A new QImage has undefined contents. Without the fill, two paints of the same graph
        // could differ where nothing is drawn, and the tests that compare whole images would fail.
        image.fill(Qt::white);
        QPainter painter(&image);
        graph->paintOn(&painter, QRect(0, 0, 600, 600));
        return image;
    }

    // Turns plane coordinates into a widget pixel using the current layout, so call it again after
    // the ranges or the page change. lround() takes the nearest pixel: 299.6 gives 300, where a
    // plain cast would give 299.
    QPoint at(double x, double y) const
    {
        const KwVector s = graph->scene().plane().toScreen(x, y);
        return QPoint(int(std::lround(s.x)), int(std::lround(s.y)));
    }
    KwUndoStack *stack() const { return graph->undoStack(); }
    int steps() const { return stack()->currentStep(); }
    double range(const QString &text) const { return textToNumber(text, false); }
    // The four range readers parse the option texts, not the laid-out plane, so they show a new
    // range right after a gesture, without a paint.
    double xMin() const { return range(graph->scene().options().plane().xOpt().min()); }
    double xMax() const { return range(graph->scene().options().plane().xOpt().max()); }
    double yMin() const { return range(graph->scene().options().plane().yOpt().min()); }
    double yMax() const { return range(graph->scene().options().plane().yOpt().max()); }
    // Sums over every overlay list, so a gesture that puts its result into an unexpected list is
    // noticed too.
    int overlayCount() const
    {
        int n = 0;
        for (KwGraphOverlayList *list : graph->scene().overlayLists())
            n += list->size();
        return n;
    }

    // The event is handled before this returns, so the result can be checked on the next line.
    // button is the one that caused the event, buttons those held after it: a press names the
    // button in both, a drag move has it only in buttons, a release only in button.
    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, graph->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(graph.get(), &event);
    }
    // The first move is 2 pixels to the right so that the second is a real change of position,
    // even if the pointer was already at pos. The last move is at pos, so the tip and the item
    // under the pointer belong to that point.
    void hover(const QPoint &pos)
    {
        send(QEvent::MouseMove, pos + QPoint(2, 0), Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    }
    // Press, four moves and release, as a hand drags; the pointer hovers first.
    void drag(const QPoint &from, const QPoint &to)
    {
        hover(from);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // The last move lands exactly on the end point, so the release adds no further travel.
        // From (100, 100) to (200, 150) the moves go to (125, 113), (150, 125), (175, 138) and
        // (200, 150), halves being rounded up. With equal points the same calls make a click.
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void rightClick(const QPoint &pos)
    {
        hover(pos);
        send(QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, pos, Qt::RightButton, Qt::NoButton);
    }
    // Returns whether the graph took the key, which tells a key that was handled without effect
    // from one that was passed on.
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // A new key event starts out accepted. It is cleared first so that true can come only from
        // a handler that accepted it.
        event.ignore();
        QApplication::sendEvent(graph.get(), &event);
        return event.isAccepted();
    }
    // delta is the vertical angle, 120 being one notch of a usual wheel. A positive delta zooms
    // out and a negative one in. The pointer is in the middle of the widget.
    void wheel(int delta)
    {
        const QPoint p(300, 300);
        QWheelEvent event(QPointF(p), QPointF(graph->mapToGlobal(p)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(graph.get(), &event);
    }
    void undo()
    {
        // The paint after the undo recomputes what hangs on the layout, so callers can read world
        // and screen positions of overlays at once.
        graph->undo();
        paint();
    }
    // A free annotation anchored at the widget point; the frame is laid out by a paint.
    KwAnnotation *annotate(const QPoint &at, const QString &text = QStringLiteral("Note"))
    {
        KwPlainGraphAnnotation note;
        note.setPlainText(text, false);
        // The anchor is given twice, in plane coordinates and in pixels, for the same point. That
        // conversion needs a laid-out plane. Type 8 is also the anchor type the tests expect of a
        // blank annotation.
        note.setAnchor(graph->scene().plane().toWorld(QPointF(at), false), QPointF(at), 8, false);
        note.setDisplayed(true);
        // The tests must work on the list's own annotation, so it is fetched by the index just
        // returned; the local note ends with this function.
        const int index = graph->scene().annotations()->addFrom(note, nullptr);
        auto *a = static_cast<KwAnnotation *>(graph->scene().annotations()->graphAnnotation(index));
        paint();
        return a;
    }
    QPoint centreOf(const KwAnnotation *a) const { return a->rect().center().toPoint(); }
    // The graph's stream block after a recomputing paint (annotations hung on items
    // refreshed), up to the graph's identifier, which a change of the graphic renews:
    // what undo and redo must give back.
    QByteArray bytes()
    {
        graph->scene().SetAllChange();
        paint();
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        graph->writeStream(stream);
        QByteArray id;
        // The identifier is written alone to learn which bytes it takes up in the block. Searching
        // from the end finds its last occurrence, and the cut drops it with whatever follows it.
        // Two blocks can then be compared even though their identifiers differ.
        QDataStream idStream(&id, QIODevice::WriteOnly);
        idStream << graph->id();
        return out.left(out.lastIndexOf(id));
    }

    std::unique_ptr<KwGraphWidget> graph;
};

// The texts of a menu's actions, separators as "-", checked entries marked "*".
QStringList entries(const QMenu *menu)
{
    // One list comparison covers wording, order, separators and check marks: a checked "Domain
    // Marks" becomes "Domain Marks*", and a menu with an extra separator has an extra "-".
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-")
                                         : action->text() + (action->isChecked() ? QStringLiteral("*") : QString()));
    return texts;
}

// The entries of the next popup menu, which is then closed unchosen.
QStringList *watchNextMenu()
{
    // Allocated on the heap because the timer fills it after this function has returned. The
    // caller owns it and must keep it until the menu has closed. It stays empty if no popup menu
    // is open when the timer fires.
    auto *seen = new QStringList;
    // Call this before the click that opens the menu. The menu runs its own event loop inside that
    // click, and this timer fires in that loop after 50 ms. Closing the menu there is what lets
    // the click return to the test.
    QTimer::singleShot(50, [seen]() {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            *seen = entries(menu);
            menu->close();
        }
    });
    return seen;
}

// Builds an item as the pointer would find it, without having to hit one on the paper. The
// function index goes into both the item text and the reference: itemOfKind(30, 0) is a slope
// field of the first function.
KwPlainGraphAnnotation itemOfKind(int kind, int function)
{
    KwPointOfInterest point;
    point.type = kind;
    point.fn = function;
    KwPlainGraphAnnotation item;
    item.setItem(point.writeText());
    item.setReference(function);
    item.setDisplayed(true);
    return item;
}

} // namespace

// The interaction controller on a real undoable graph: gestures per editing mode and over
// each kind of item, keys, wheel, 3-D view turns, the context and item menus and the
// commands, each an undo step that undo takes back; bad input changes nothing.
class TestGraphController : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any Scene exists. The dialogs are installed by address, so m_dialogs must
    // stay the same object for the whole run.
    void initTestCase()
    {
        installGraphAnnotations();
        KwDialogs::setInstance(&m_dialogs);
    }
    // QtTest calls this before each row as well as each plain test. Assigning into the member
    // keeps its installed address while clearing counters, answer and hook; a hook left over could
    // refer to local variables of a test that has ended.
    void init() { m_dialogs = AnsweringDialogs(); }
    // Takes the pointer back so that it does not outlive the member it points to.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void gestures_data();
    void gestures();
    void gesturesOnGraphsWithoutContent_data();
    void gesturesOnGraphsWithoutContent();
    void overlayDragAndDeletedOverlay();
    void endDragMovesTheEndThePressTook_data();
    void endDragMovesTheEndThePressTook();
    void keys_data();
    void keys();
    void arrowsTraceAMarkedPointAlongItsCurve();
    void wheelZooms();
    void viewChangesGoThroughTheModel_data();
    void viewChangesGoThroughTheModel();
    void view3D();
    void contextMenuDecisions();
    void startTextReachesTheQuickEntry_data();
    void startTextReachesTheQuickEntry();
    void itemMenus_data();
    void itemMenus();
    void commandsAreOneStepEach();
    void annotationCommands_data();
    void annotationCommands();
    void rubberBandIsDrawn();
    void tipIsDrawnAtItsBox();
    void tipFollowsAChangedGraph();
    void blankAnnotationTakesTheTipsBox();

private:
    AnsweringDialogs m_dialogs;
};

void TestGraphController::gestures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("list");       // the overlay list that grows by one, or none
    QTest::addColumn<QRectF>("ranges");      // expected x and y ranges (left, top = xMin, yMin), null: unchanged
    QTest::addColumn<int>("steps");

    const QRectF same;
    // The paper follows the pointer: a drag of 2 to the right takes 2 off both ends of x, so -10
    // .. 10 becomes -12 .. 8. The start at y = 0.4 is close enough to the x axis to count as being
    // on it.
    QTest::newRow("select: drag along the x axis pans") << 0 << QPointF(2, 0.4) << QPointF(4, 0.4) << QString()
                                                        << QRectF(QPointF(-12, -10), QPointF(8, 10)) << 1;
    QTest::newRow("select: band away from the axes") << 0 << QPointF(-6, 6) << QPointF(-3, 8) << QString() << same << 0;
    // Each end moves half way to the point clicked: x from 2 + (-10 - 2) / 2 = -4 to 2 + (10 - 2)
    // / 2 = 6, and y from 3 - 6.5 = -3.5 to 3 + 3.5 = 6.5.
    QTest::newRow("zoom: click zooms by two about the point") << 3 << QPointF(2, 3) << QPointF(2, 3) << QString()
                                                              << QRectF(QPointF(-4, -3.5), QPointF(6, 6.5)) << 1;
    // Drawn from the upper right corner to the lower left, so the expected range shows that the
    // ends are put in order and minimum stays below maximum.
    QTest::newRow("zoom: rectangle drawn right to left") << 3 << QPointF(6, 8) << QPointF(2, 3) << QString()
                                                         << QRectF(QPointF(2, 3), QPointF(6, 8)) << 1;
    // A drag of 3 downwards along the y axis adds 3 to both ends of y, and x stays put.
    QTest::newRow("zoom: drag along the y axis pans") << 3 << QPointF(0.4, 6) << QPointF(0.4, 3) << QString()
                                                      << QRectF(QPointF(-10, -7), QPointF(10, 13)) << 1;
    QTest::newRow("tangent: on the curve, dragged into a secant") << 4 << QPointF(1, 1) << QPointF(3, 1)
                                                                   << QStringLiteral("KwDerivativeList") << same << 1;
    QTest::newRow("tangent: over empty paper") << 4 << QPointF(-6, 6) << QPointF(-3, 8) << QString() << same << 0;
    // With a single function the start need not touch the curve. Only the x of press and release
    // count, giving the bounds -2 and 3; the height 6 plays no part. The arc length rows below
    // work the same way.
    QTest::newRow("integral: the one function, from x to x") << 1 << QPointF(-2, 6) << QPointF(3, 6)
                                                             << QStringLiteral("KwIntegralList") << same << 1;
    QTest::newRow("ruler: on empty paper") << 8 << QPointF(-6, -6) << QPointF(-2, -6) << QStringLiteral("KwGraphRulerList")
                                           << same << 1;
    QTest::newRow("arc length: along the one function") << 7 << QPointF(1, -5) << QPointF(3, -5)
                                                        << QStringLiteral("KwArcLengthList") << same << 1;
    // A click gives an arc of no length, so no overlay and no step may result.
    QTest::newRow("arc length: released where it began") << 7 << QPointF(1, -5) << QPointF(1, -5) << QString()
                                                         << same << 0;
    QTest::newRow("marked point: free, on empty paper") << 5 << QPointF(-6, 6) << QPointF(-6, 6)
                                                        << QStringLiteral("KwMarkedPointList") << same << 1;
    QTest::newRow("marked point: on the curve") << 5 << QPointF(2, 4) << QPointF(2, 4)
                                                << QStringLiteral("KwMarkedPointList") << same << 1;
    QTest::newRow("table: on the curve") << 6 << QPointF(2, 4) << QPointF(2, 4) << QStringLiteral("KwTableOfValuesList") << same
                                         << 1;
    QTest::newRow("table: on empty paper") << 6 << QPointF(-6, 6) << QPointF(-6, 6) << QString() << same << 0;
    QTest::newRow("none: nothing is made") << 2 << QPointF(2, 4) << QPointF(4, 6) << QString() << same << 0;
    // An annotation of the graph's list at the start: dragged along, without a step.
    QTest::newRow("select: an annotation follows the drag") << 0 << QPointF(-6, 6) << QPointF(-3, 8)
                                                            << QStringLiteral("KwAnnotationList") << same << 0;
}

// Each row runs on a new Scene: one gesture, then its steps, the overlay made, the ranges and
// finally one undo. Step counts are differences, so what the set-up did is left out.
void TestGraphController::gestures()
{
    QFETCH(int, mode);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, list);
    QFETCH(QRectF, ranges);
    QFETCH(int, steps);

    Scene scene;
    scene.graph->scene().setMode(mode);
    const int before = scene.steps();
    KwAnnotation *note = nullptr;
    QPoint grab = scene.at(from.x(), from.y());
    // The list name doubles as a switch here: this row first puts an annotation at the start point
    // and then grabs the middle of its frame, which lies elsewhere than its anchor.
    if (list == QLatin1String("KwAnnotationList")) {
        note = scene.annotate(grab);
        grab = scene.centreOf(note);
    }
    // The travel is taken in pixels between the two plane points and added to the grab point. An
    // annotation grabbed at another place is thus still moved by the same distance.
    const QPoint by = scene.at(to.x(), to.y()) - scene.at(from.x(), from.y());
    // Copied before the drag, because the note's own rectangle changes with it.
    const QRectF frame = note ? note->rect() : QRectF();
    scene.drag(grab, grab + by);

    QCOMPARE(scene.steps() - before, steps);
    if (note) {
        scene.paint();
        QCOMPARE(scene.graph->scene().annotations()->annotationCount(), 1);
        QCOMPARE(note->rect().topLeft() - frame.topLeft(), QPointF(by));
        // The release leaves it the one selected.
        QCOMPARE(scene.graph->scene().annotations()->selectedCount(), 1);
    }
    for (KwGraphOverlayList *overlays : scene.graph->scene().overlayLists())
        QCOMPARE(overlays->size(), overlays->listName() == list ? 1 : 0);
    // Pointer positions are whole pixels. With 20 units over at most 600 pixels, a pixel is at
    // least 0.033 units, so a range that comes from a gesture can be close to the round value but
    // not relied on to equal it.
    const double tolerance = 0.1;
    if (!ranges.isNull()) {
        QVERIFY2(std::fabs(scene.xMin() - ranges.left()) < tolerance, qPrintable(scene.graph->scene().options().plane().xOpt().min()));
        QVERIFY2(std::fabs(scene.xMax() - ranges.right()) < tolerance, qPrintable(scene.graph->scene().options().plane().xOpt().max()));
        QVERIFY2(std::fabs(scene.yMin() - ranges.top()) < tolerance, qPrintable(scene.graph->scene().options().plane().yOpt().min()));
        QVERIFY2(std::fabs(scene.yMax() - ranges.bottom()) < tolerance, qPrintable(scene.graph->scene().options().plane().yOpt().max()));
    } else {
        // An untouched range still holds the texts set by Scene, so it is compared without the
        // tolerance.
        QCOMPARE(scene.xMin(), -10.0);
        QCOMPARE(scene.yMax(), 10.0);
    }
    // What the gesture made, a tangent's secant end and an integral's bounds among it.
    if (list == QLatin1String("KwDerivativeList")) {
        // The press at x = 1 fixes the tangent and the release at x = 3 gives the distance to the
        // secant's other end: 3 - 1 = 2. Here delta is a difference, unlike in an arc length.
        const KwTangentLine *t = scene.graph->scene().derivatives().tangent(0);
        QCOMPARE(t->f1(), 0);
        QCOMPARE(t->style(), 1);
        QVERIFY(std::fabs(textToNumber(t->delta(), false) - 2) < 0.1);
    } else if (list == QLatin1String("KwIntegralList")) {
        const auto *i = static_cast<const KwIntegralFunction *>(scene.graph->scene().integrals().at(0));
        QCOMPARE(i->f1(), 0);
        QCOMPARE(textToNumber(i->low(), false), -2.0);
        QCOMPARE(textToNumber(i->high(), false), 3.0);
    } else if (list == QLatin1String("KwMarkedPointList") && from.x() < 0) {
        // Two rows make a marked point; the negative start picks the one on empty paper. That
        // point belongs to no function, shown by the index -1, and keeps its own coordinates.
        const KwMarkedPoint *m = scene.graph->scene().markedPoints().markedPoint(0);
        QCOMPARE(m->f1(), -1);
        QCOMPARE(textToNumber(m->x(), false), -6.0);
        QCOMPARE(textToNumber(m->y(), false), 6.0);
    }
    // One undo takes the whole gesture back.
    if (steps > 0) {
        scene.undo();
        QCOMPARE(scene.overlayCount(), 0);
        QCOMPARE(scene.xMin(), -10.0);
        QCOMPARE(scene.xMax(), 10.0);
        QCOMPARE(scene.yMin(), -10.0);
        QVERIFY(scene.graph->scene().changeFlag(0) || !scene.graph->scene().hasPendingChanges());
    }
    // After the release neither state may be left on, or the next plain move would be taken for
    // part of a drag.
    QVERIFY(!scene.graph->scene().controller()->isButtonDown());
    QVERIFY(!scene.graph->scene().controller()->isSelecting());
}

void TestGraphController::gesturesOnGraphsWithoutContent_data()
{
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<bool>("layOut");
    QTest::newRow("a graph with no functions") << QStringList() << true;
    QTest::newRow("a graph never laid out") << QStringList{QStringLiteral("y=x^2")} << false;
    QTest::newRow("an empty graph never laid out") << QStringList() << false;
}

void TestGraphController::gesturesOnGraphsWithoutContent()
{
    QFETCH(QStringList, functions);
    QFETCH(bool, layOut);
    // Each mode gets a Scene of its own, so an overlay made in one cannot be counted in the next.
    for (int mode = 1; mode <= 8; ++mode) {
        Scene scene(functions, layOut);
        scene.graph->scene().setMode(mode);
        if (mode == 3)
            continue; // a zoom click zooms any laid-out graph
        // The positions are plain pixels because at() has no layout to work with in two of the
        // rows.
        scene.drag(QPoint(100, 100), QPoint(200, 150));
        scene.rightClick(QPoint(120, 120));
        // Only a free marked point and a ruler need no function; nothing needs no layout.
        QCOMPARE(scene.overlayCount(), layOut && (mode == 5 || mode == 8) ? 1 : 0);
        if (!layOut)
            QCOMPARE(scene.steps(), 0);
        QCOMPARE(scene.xMin(), -10.0);
        QCOMPARE(scene.xMax(), 10.0);
    }
}

void TestGraphController::overlayDragAndDeletedOverlay()
{
    Scene scene;
    auto *point = new KwMarkedPoint;
    point->setX(QStringLiteral("-6"));
    point->setY(QStringLiteral("6"));
    // World and screen positions are filled in by hand: no paint runs between adding the point and
    // the drag that has to hit it.
    point->setWorld(KwVector(-6, 6));
    point->setScreen(scene.graph->scene().plane().toScreen(-6, 6));
    scene.graph->scene().addMarkedPoint(point);

    // A drag from the point moves the point grabbed, not a band: one step, whatever its
    // moves.
    const int before = scene.steps();
    scene.drag(scene.at(-6, 6), scene.at(-4, 6));
    QCOMPARE(scene.graph->scene().view().selectedMarkedPoint(), 0);
    QCOMPARE(scene.steps() - before, 1);
    QCOMPARE(scene.xMin(), -10.0);

    // Delete removes it in one step; a gesture where it was then selects nothing.
    QVERIFY(scene.key(Qt::Key_Delete));
    QCOMPARE(scene.graph->scene().markedPoints().size(), 0);
    QCOMPARE(scene.graph->scene().view().selectedMarkedPoint(), -1);
    const int afterDelete = scene.steps();
    // The same start now lies on empty paper, so the drag draws a band. If the view still held the
    // index of the deleted point, this drag would move something and add a step.
    scene.drag(scene.at(-6, 6), scene.at(-4, 7));
    QCOMPARE(scene.steps(), afterDelete);
    QVERIFY(!scene.key(Qt::Key_Delete)); // nothing left to delete: not taken
    QCOMPARE(scene.steps(), afterDelete);
    // One undo reaches the first Delete because neither the band nor the refused second Delete
    // added a step.
    scene.undo();
    QCOMPARE(scene.graph->scene().markedPoints().size(), 1);
}

void TestGraphController::endDragMovesTheEndThePressTook_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ruler"); // else an arc length
    QTest::addColumn<int>("pressed"); // the end pressed on
    QTest::addColumn<int>("taken"); // the end the view keeps, -1 none
    QTest::newRow("ruler tool, first end") << 8 << true << 0 << 0;
    QTest::newRow("ruler tool, second end") << 8 << true << 1 << 1;
    QTest::newRow("arc-length tool, first end") << 7 << false << 0 << 0;
    QTest::newRow("arc-length tool, second end") << 7 << false << 1 << 1;
    QTest::newRow("select mode takes no end") << 0 << true << 1 << -1;
}

// A press on an end of a ruler (from (-6, -6) to (-2, -6)) or of an arc length (x from 1
// to 3 on y = x^2) leaves the model's overlay as it was to the byte: the view keeps the
// end taken, and the first move carries that end to the pointer.
void TestGraphController::endDragMovesTheEndThePressTook()
{
    QFETCH(int, mode);
    QFETCH(bool, ruler);
    QFETCH(int, pressed);
    QFETCH(int, taken);
    Scene scene;
    KwGraphWidget &g = *scene.graph;
    // The two lists are of unrelated types, so both branches are cast to the common base to give
    // the conditional one type.
    KwGraphOverlayList *list = ruler ? static_cast<KwGraphOverlayList *>(&g.scene().rulers())
                                     : static_cast<KwGraphOverlayList *>(&g.scene().arcLengths());
    QPoint ends[2];
    if (ruler) {
        auto *r = new KwGraphRuler;
        r->setX1(QStringLiteral("-6"));
        r->setY1(QStringLiteral("-6"));
        r->setY2(QStringLiteral("-6"));
        r->setX2(QStringLiteral("-2"));
        g.scene().addRuler(r);
        ends[0] = scene.at(-6, -6);
        ends[1] = scene.at(-2, -6);
    } else {
        auto *a = new KwArcLength;
        a->setF1(0);
        a->setAt(QStringLiteral("1"));
        // In an arc length, delta holds the x of the second end itself: 3 here, and 2 once that
        // end has been dragged to x = 2.
        a->setDelta(QStringLiteral("3"));
        g.scene().addArcLength(a);
        // The ends lie on y = x^2, so x = 1 and x = 3 are grabbed at heights 1 and 9.
        ends[0] = scene.at(1, 1);
        ends[1] = scene.at(3, 9);
    }
    g.scene().setMode(mode);
    // Lays out the new overlay so that the press can find its ends.
    scene.paint();
    // Writes just the overlay itself, so a change to the selection or the view does not show up in
    // the comparison.
    const auto overlayBytes = [list]() {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        list->writeOverlay(stream, *list->at(0));
        return out;
    };
    // Gives one text per end in the order of the pressed and taken columns: for the untouched
    // ruler "-6 -6" and "-2 -6". It reads the model anew at each call and serves before and after
    // the move.
    const auto endTexts = [&]() {
        if (ruler) {
            const KwGraphRuler *r = g.scene().rulers().ruler(0);
            return QStringList{r->x1() + QLatin1Char(' ') + r->y1(), r->x2() + QLatin1Char(' ') + r->y2()};
        }
        const KwArcLength *a = g.scene().arcLengths().arcLength(0);
        return QStringList{a->at(), a->delta()};
    };
    const QByteArray before = overlayBytes();
    const QStringList texts = endTexts();

    const QPoint from = ends[pressed];
    // The drag is sent event by event, not through drag(), because the state between the press and
    // the first move is what this test is about.
    scene.hover(from);
    scene.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(overlayBytes(), before);
    QCOMPARE(ruler ? g.scene().view().rulerEnd() : g.scene().view().arcLengthEnd(), taken);

    const QPoint to = ruler ? scene.at(-4, -3) : scene.at(2, 4);
    scene.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // Just the taken end is replaced, so the comparison also shows that the other one stayed. With
    // nothing taken the texts must be as at the start.
    QStringList expected = texts;
    if (taken >= 0)
        expected[taken] = ruler ? QStringLiteral("-4 -3") : QStringLiteral("2");
    QCOMPARE(endTexts(), expected);
    QCOMPARE(overlayBytes() == before, taken < 0);
    scene.send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    // Pressing on an end with the same tool must adjust the existing overlay and not begin a
    // second one.
    QCOMPARE(list->size(), 1);
}

void TestGraphController::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pointSelected");
    QTest::addColumn<QRectF>("ranges");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("steps");
    // An eighth of the width 20 is 2.5, added to both ends: -7.5 .. 12.5. Left takes the same
    // amount off, and Up does to y what Right does to x.
    QTest::newRow("Right pans by an eighth") << int(Qt::Key_Right) << false << QRectF(QPointF(-7.5, -10), QPointF(12.5, 10)) << true << 1;
    QTest::newRow("Left") << int(Qt::Key_Left) << false << QRectF(QPointF(-12.5, -10), QPointF(7.5, 10)) << true << 1;
    QTest::newRow("Up") << int(Qt::Key_Up) << false << QRectF(QPointF(-10, -7.5), QPointF(10, 12.5)) << true << 1;
    // The zoom factor of the keys is 1.33, applied to each end: 10 * 1.33 = 13.3. Page Down
    // divides by it instead, giving about 7.519.
    QTest::newRow("Page Up zooms out about the origin") << int(Qt::Key_PageUp) << false << QRectF(QPointF(-13.3, -13.3), QPointF(13.3, 13.3)) << true << 1;
    QTest::newRow("Page Down zooms in") << int(Qt::Key_PageDown) << false << QRectF(QPointF(-10 / 1.33, -10 / 1.33), QPointF(10 / 1.33, 10 / 1.33)) << true << 1;
    // Ranges already centred are no change, so no undo step.
    QTest::newRow("Home centres") << int(Qt::Key_Home) << false << QRectF(QPointF(-10, -10), QPointF(10, 10)) << true << 0;
    // Not accepted, so the key stays free for someone else. Compare the last row, where an unused
    // letter key is accepted though it does nothing.
    QTest::newRow("Delete with nothing selected") << int(Qt::Key_Delete) << false << QRectF(QPointF(-10, -10), QPointF(10, 10)) << false << 0;
    QTest::newRow("Up nudges a selected point, no pan") << int(Qt::Key_Up) << true << QRectF(QPointF(-10, -10), QPointF(10, 10)) << true << 1;
    QTest::newRow("another key") << int(Qt::Key_A) << false << QRectF(QPointF(-10, -10), QPointF(10, 10)) << true << 0;
}

void TestGraphController::keys()
{
    QFETCH(int, key);
    QFETCH(bool, pointSelected);
    QFETCH(QRectF, ranges);
    QFETCH(bool, accepted);
    QFETCH(int, steps);
    Scene scene;
    if (pointSelected) {
        // The point is put on the first function and selected through the view, without a gesture,
        // so the key's own step is the first on the stack.
        auto *point = new KwMarkedPoint;
        point->setF1(0);
        scene.graph->scene().addMarkedPoint(point);
        scene.graph->scene().view().setSelectedMarkedPoint(0);
    }
    QCOMPARE(scene.key(key), accepted);
    QCOMPARE(scene.steps(), steps);
    // The ranges are kept as text, and a value such as 10 / 1.33 has no finite decimal form, so a
    // small difference has to be allowed.
    QVERIFY(std::fabs(scene.xMin() - ranges.left()) < 1e-6);
    QVERIFY(std::fabs(scene.xMax() - ranges.right()) < 1e-6);
    QVERIFY(std::fabs(scene.yMin() - ranges.top()) < 1e-6);
    QVERIFY(std::fabs(scene.yMax() - ranges.bottom()) < 1e-6);
    // Home gives the ranges back centred after a pan: from 0 .. 8, -4 .. 4.
    if (key == Qt::Key_Home) {
        KwTestGraphEdit(scene.graph->scene()).options().plane().xOpt().setMin(QStringLiteral("0"));
        KwTestGraphEdit(scene.graph->scene()).options().plane().xOpt().setMax(QStringLiteral("8"));
        const int before = scene.steps();
        scene.key(Qt::Key_Home);
        QCOMPARE(scene.xMin(), -4.0);
        QCOMPARE(scene.xMax(), 4.0);
        QCOMPARE(scene.steps(), before + 1);
    }
}

void TestGraphController::viewChangesGoThroughTheModel_data()
{
    QTest::addColumn<int>("key"); // 0: the first-derivative toggle of the function
    QTest::newRow("pan") << int(Qt::Key_Right);
    QTest::newRow("zoom") << int(Qt::Key_PageDown);
    QTest::newRow("display toggle") << 0;
}

// A pan, a zoom and a display toggle each change the graph through its model: one
// announced change and one step, which undo takes back through the model as well, so
// the graph is sampled again for the picture it showed before.
void TestGraphController::viewChangesGoThroughTheModel()
{
    QFETCH(int, key);
    Scene scene;
    const QImage before = scene.paint();
    const QByteArray options = optionBytes(scene.graph->scene().model().options());
    const int steps = scene.steps();
    // Created after the Scene is set up and painted, so it counts just the change under test and
    // then its undo: 1, then 2.
    QSignalSpy changes(&scene.graph->scene().model(), &KwGraph::changed);
    // Zero marks the row without a key, which calls the toggle directly with the scene and its
    // stack.
    if (key)
        QVERIFY(scene.key(key));
    else
        QVERIFY(flipDisplayToggle(&scene.graph->scene(), scene.stack(), 0, KwDisplayToggle::FirstDerivative));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(scene.steps(), steps + 1);
    // A pan or zoom shows in the graph's options, while the derivative toggle is stored with the
    // function, so each is looked for in its own place.
    if (key)
        QVERIFY(optionBytes(scene.graph->scene().model().options()) != options);
    else
        QVERIFY(scene.graph->scene().model().functions().at(0).options().showDerivative());
    QVERIFY(scene.paint() != before);
    scene.undo();
    QCOMPARE(changes.count(), 2);
    QCOMPARE(optionBytes(scene.graph->scene().model().options()), options);
    QVERIFY(!scene.graph->scene().model().functions().at(0).options().showDerivative());
    // Equal options alone would not show that the curve was sampled again; the picture has to
    // match pixel for pixel.
    QCOMPARE(scene.paint(), before);
}

void TestGraphController::wheelZooms()
{
    Scene scene;
    scene.wheel(120);
    QVERIFY(std::fabs(scene.xMax() - 13.3) < 1e-9);
    scene.wheel(-120);
    QVERIFY(std::fabs(scene.xMax() - 10) < 1e-9);
    scene.wheel(0); // a delta of 0 zooms in
    QVERIFY(scene.xMax() < 10);
    QCOMPARE(scene.steps(), 3);
    // The growth is about the origin, refused beyond 1e9 with a beep and no step.
    KwTestGraphEdit(scene.graph->scene()).options().plane().xOpt().setMin(QStringLiteral("10"));
    KwTestGraphEdit(scene.graph->scene()).options().plane().xOpt().setMax(QStringLiteral("20"));
    scene.wheel(120);
    // The factor acts on both ends from zero: 10 becomes 13.3 and 20 becomes 26.6. A zoom about
    // the middle, 15, would have given 8.35 and 21.65.
    QVERIFY(std::fabs(scene.xMin() - 13.3) < 1e-9);
    QVERIFY(std::fabs(scene.xMax() - 26.6) < 1e-9);
    // 900000000 * 1.33 is 1.197e9, past the limit, so the zoom is refused as a whole and the step
    // count stays.
    KwTestGraphEdit(scene.graph->scene()).options().plane().xOpt().setMax(QStringLiteral("900000000"));
    const int steps = scene.steps();
    scene.wheel(120);
    QCOMPARE(scene.steps(), steps);
    QCOMPARE(m_dialogs.beeps, 1);
    // Too narrow a range is not zoomed into.
    KwTestGraphEdit(scene.graph->scene()).options().plane().xOpt().setMin(QStringLiteral("0"));
    KwTestGraphEdit(scene.graph->scene()).options().plane().xOpt().setMax(QStringLiteral("0.00000006"));
    scene.key(Qt::Key_PageDown);
    QCOMPARE(scene.steps(), steps);
    // The count runs on from the refusal above: one beep for the range too wide, one for the range
    // too narrow.
    QCOMPARE(m_dialogs.beeps, 2);
}

void TestGraphController::view3D()
{
    Scene scene({QStringLiteral("z=x^2-y^2")});
    KwTestGraphEdit(scene.graph->scene()).options().setForce3DAxes(true);
    // is3D() is asked after a paint of the surface with the 3-D axes forced on.
    scene.paint();
    QVERIFY(scene.graph->scene().is3D());
    // A reference to the live options: each read below sees the view as the last key, wheel or
    // animation step left it. Values needed for comparison are copied out first.
    const KwOptionSpace3D &s = scene.graph->scene().options().space();

    // X with Shift turns both view vectors by +5 degrees about x; vNormal follows.
    KwVector3D x = s.vPlaneX(), y = s.vPlaneY();
    // 0.08726646 is 5 degrees in radians. The expected vectors are turned here by hand before the
    // key turns the real ones.
    x.rotateX(0.08726646);
    y.rotateX(0.08726646);
    QVERIFY(scene.key(Qt::Key_X, Qt::ShiftModifier));
    QVERIFY(std::fabs(s.vPlaneX().y - x.y) < 1e-9 && std::fabs(s.vPlaneY().z - y.z) < 1e-9);
    // The expected value is the x part of vPlaneY cross vPlaneX. The order matters, since swapping
    // the two vectors would flip the sign of the normal.
    QVERIFY(std::fabs(s.vNormal().x - (y.y * x.z - y.z * x.y)) < 1e-9);

    // Zoom in 3-D: the zoom factors, no undo step.
    const double zoom = s.xZoom();
    scene.wheel(-120);
    // The 3-D zoom has a factor of its own, 1.2 per notch, and leaves the axis ranges out of it.
    // The step count after it also covers the turn by the key above.
    QVERIFY(std::fabs(s.xZoom() - zoom / 1.2) < 1e-9);
    QCOMPARE(scene.steps(), 0);

    // Auto-rotation: the timer runs while any axis turns; each step turns by -5 degrees.
    scene.graph->scene().toggleAutoRotateX();
    // The second toggle switches x off again, and with no axis left turning the animation stops.
    scene.graph->scene().toggleAutoRotateX();
    QVERIFY(!scene.graph->scene().isAutoRotating());
    scene.graph->scene().toggleAutoRotateZ();
    scene.graph->scene().toggleAutoRotateX();
    QVERIFY(scene.graph->scene().isAutoRotating());
    QCOMPARE(scene.graph->scene().animationTimer().interval(), 100);
    // z was switched on first, yet the expected turn is x first and then z. Rotations about
    // different axes do not commute, so the order in which the step applies them is fixed by this
    // check.
    x = s.vPlaneX();
    x.rotateX(-0.08726646);
    x.rotateZ(-0.08726646);
    // Called directly instead of waiting for the timer. No event loop runs in between, so exactly
    // one step is made.
    scene.graph->scene().performAnimation();
    QVERIFY(std::fabs(s.vPlaneX().x - x.x) < 1e-6 && std::fabs(s.vPlaneX().y - x.y) < 1e-6);
    scene.graph->scene().toggleAutoRotateZ();
    scene.graph->scene().toggleAutoRotateX();
    QVERIFY(!scene.graph->scene().isAutoRotating());

    // Home with Shift: z left; without: z up, modified cleared.
    scene.key(Qt::Key_Home);
    QVERIFY(std::fabs(s.vPlaneX().x + 0.707107) < 1e-5 && std::fabs(s.vPlaneX().y - 0.707107) < 1e-5);
    QVERIFY(!scene.graph->isModified());

    // A drag over nothing pans the view stand-alone, and not inside a drawing's figure.
    const double offset = s.xOffset();
    scene.drag(QPoint(300, 300), QPoint(340, 300));
    QVERIFY(std::fabs(s.xOffset() - offset - 40) < 1e-9);
    scene.graph->scene().setControllerInFigure();
    scene.drag(QPoint(300, 300), QPoint(340, 300));
    // Still 40 and not 80: the first drag moved the view by its 40 pixels and the second, as part
    // of a figure, added nothing.
    QVERIFY(std::fabs(s.xOffset() - offset - 40) < 1e-9);
    QCOMPARE(scene.steps(), 0);
}

void TestGraphController::startTextReachesTheQuickEntry_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("listed");
    QTest::newRow("below two functions") << QStringList{QStringLiteral("y=x^2"), QStringLiteral("y=2x")}
                                         << QStringLiteral("y=sin x") << QStringLiteral("y=x^2\ny=2x\ny=sin x");
    QTest::newRow("over no function") << QStringList() << QStringLiteral("y=x") << QStringLiteral("y=x");
    QTest::newRow("empty start text") << QStringList{QStringLiteral("y=x^2")} << QString() << QStringLiteral("y=x^2");
}

// The function editor opened with a start text shows it on a line of its own below the
// graph's functions, selected, with the style of its line's default record; OK plots it.
void TestGraphController::startTextReachesTheQuickEntry()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, start);
    QFETCH(QString, listed);
    Scene scene(texts);
    // The number of line breaks is the index of the last line, and so also of its function and
    // default record: "y=x^2\ny=2x\ny=sin x" gives 2. With an empty start text this is the last
    // existing function.
    const int last = listed.count(QLatin1Char('\n'));
    const QColor lineColour = scene.graph->scene().options().functionOptions[last].pen().color();
    QString shown;
    int cursorLine = -1;
    QColor colourShown;
    m_dialogs.answer = QDialog::Accepted;
    // The page has to be read while the dialog is open, before accept(). The captures refer to
    // locals of this test, which is why the hook is cleared after the call.
    m_dialogs.onExec = [&](QDialog *dialog) {
        QWidget *page = dialog->findChild<QWidget *>(QStringLiteral("KwGQuickEntryPage"));
        auto *entry = page->findChild<QTextEdit *>(QStringLiteral("functionEntry"));
        shown = entry->toPlainText();
        cursorLine = entry->textCursor().blockNumber();
        colourShown = page->findChild<KwColorButton *>(QStringLiteral("FunctionColor"))->color();
        dialog->accept();
    };
    KwG5UiInterface *controller = scene.graph->scene().controller();
    controller->bind(&scene.graph->scene(), scene.stack());
    const int steps = scene.steps();
    controller->_editFunctions(start);
    m_dialogs.onExec = nullptr;
    m_dialogs.answer = QDialog::Rejected;
    QCOMPARE(shown, listed);
    QCOMPARE(cursorLine, last);
    QCOMPARE(colourShown, lineColour);
    QCOMPARE(scene.graph->scene().functions().size(), last + 1);
    QCOMPARE(scene.graph->scene().functions().at(last).options().entered(), listed.section(QLatin1Char('\n'), -1));
    // With an empty start text OK confirms an unchanged list, so no step may be added.
    QCOMPARE(scene.steps(), start.isEmpty() ? steps : steps + 1);
}

void TestGraphController::contextMenuDecisions()
{
    // Empty paper in select mode: the function editor, cancelled: no step.
    Scene scene;
    scene.rightClick(scene.at(-6, 6));
    QCOMPARE(m_dialogs.runs, 1);
    QCOMPARE(scene.steps(), 0);
    // Painting must be on after a cancelled dialog, or the graph would stay frozen on screen.
    QVERIFY(scene.graph->scene().paintEnabled());

    // Accepted with nothing changed: no step. With a second function and the grid
    // turned off: one step that gives back the functions and the options, and redo.
    m_dialogs.answer = QDialog::Accepted;
    // Captured by reference, so one hook serves both clicks: the first confirms the dialog
    // untouched, the second, after the flag is set, changes it.
    bool edit = false;
    m_dialogs.onExec = [&edit](QDialog *dialog) {
        if (edit) {
            // The page the dialog opens on, which OK stores.
            QWidget *page = dialog->findChild<QWidget *>(QStringLiteral("KwGQuickEntryPage"));
            page->findChild<QTextEdit *>(QStringLiteral("functionEntry"))->setPlainText(QStringLiteral("y=x^2\ny=2x"));
            page->findChild<QCheckBox *>(QStringLiteral("ShowGrid"))->setChecked(false);
        }
        dialog->accept();
    };
    const bool grid = scene.graph->scene().options().plane().grid().showGrid();
    // The later check that the grid is off would say nothing if it had been off from the start.
    QVERIFY(grid);
    scene.rightClick(scene.at(-6, 6));
    QCOMPARE(scene.steps(), 0);
    edit = true;
    scene.rightClick(scene.at(-6, 6));
    QCOMPARE(scene.steps(), 1);
    QCOMPARE(scene.graph->scene().functions().size(), 2);
    QVERIFY(!scene.graph->scene().options().plane().grid().showGrid());
    scene.undo();
    QCOMPARE(scene.graph->scene().functions().size(), 1);
    QCOMPARE(scene.graph->scene().functions().at(0).options().entered(), QStringLiteral("y=x^2"));
    QVERIFY(scene.graph->scene().options().plane().grid().showGrid());
    scene.graph->redo();
    QCOMPARE(scene.graph->scene().functions().size(), 2);
    QVERIFY(!scene.graph->scene().options().plane().grid().showGrid());
    // The hook refers to a local variable, and the scenes below expect a dialog, if one should
    // open, to be cancelled.
    m_dialogs.onExec = nullptr;
    m_dialogs.answer = QDialog::Rejected;

    // Zoom mode: zoom out by two about the origin, one step.
    Scene zooming;
    zooming.graph->scene().setMode(3);
    zooming.rightClick(zooming.at(-6, 6));
    QCOMPARE(zooming.xMin(), -20.0);
    QCOMPARE(zooming.yMax(), 20.0);
    QCOMPARE(zooming.steps(), 1);

    // On the curve: the full item menu of a function; the click point is recorded.
    Scene curve;
    // Taken before the click, to show afterwards that the menu came in place of the function
    // editor.
    const int editorRuns = m_dialogs.runs;
    std::unique_ptr<QStringList> seen(watchNextMenu());
    curve.rightClick(curve.at(2, 4));
    QCOMPARE(seen->value(0), QStringLiteral("Edit Properties..."));
    QVERIFY(seen->contains(QStringLiteral("1st Derivative")));
    QCOMPARE(curve.graph->scene().controller()->contextFunction(), 0);
    QCOMPARE(curve.graph->scene().controller()->contextPoint(), curve.at(2, 4));
    QCOMPARE(m_dialogs.runs, editorRuns);

    // A table selected by the click and no tip: the three-entry table menu.
    Scene table;
    auto *t = new KwTableOfValues;
    t->setF1(0);
    table.graph->scene().addTableOfValues(t);
    // The table's place is set by hand, since no paint follows its creation. The rectangle starts
    // at (20, 20) and measures 100 x 80, so the click at (60, 60) falls inside.
    table.graph->scene().view().tableLayouts().resize(1);
    table.graph->scene().view().tableLayouts()[0].setRect(QRect(20, 20, 100, 80));
    std::unique_ptr<QStringList> tableMenu(watchNextMenu());
    table.graph->scene().controller()->contextMenu(nullptr, nullptr, nullptr, nullptr); // nothing at all: no crash
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 60), table.graph->mapToGlobal(QPoint(60, 60)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    KwPlainGraphAnnotation noTip;
    table.graph->scene().controller()->contextMenu(&release, &table.graph->scene(), table.stack(), &noTip);
    if (table.graph->scene().view().selectedTable() == 0)
        QCOMPARE(*tableMenu, (QStringList{QStringLiteral("Edit Table Properties..."),
                                           QStringLiteral("Copy Data to Clipboard"),
                                           QStringLiteral("Change Orientation")}));
}

void TestGraphController::itemMenus_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("inFigure");
    QTest::addColumn<double>("slopeRatio");
    QTest::addColumn<QStringList>("expected");
    const QStringList basic{QStringLiteral("Edit Properties..."), QStringLiteral("Add Annotation"),
                            QStringLiteral("Add Blank Annotation")};
    QTest::newRow("integral") << 18 << 0 << false << 1.0
                              << basic + QStringList{QStringLiteral("Rotate Around x Axis"), QStringLiteral("Rotate Around y Axis")};
    QTest::newRow("integral as a solid") << 38 << 0 << false << 1.0 << basic + QStringList{QStringLiteral("Remove Volume of Rotation")};
    for (int kind : {8, 17, 26, 33, 34})
        QTest::newRow(qPrintable(QStringLiteral("overlay kind %1").arg(kind))) << kind << 0 << false << 1.0 << basic;
    // Inside a drawing's figure the third entry, the blank annotation, is left out.
    QTest::newRow("in a drawing's figure") << 26 << 0 << true << 1.0 << QStringList(basic.mid(0, 2));
    // A ratio of 0.5 is exactly the value of the large size, so that entry carries the check mark.
    // In the next row 0.7 matches none of the sizes, and no entry is marked.
    QTest::newRow("slope field at 0.5") << 30 << 0 << false << 0.5
                                        << basic + QStringList{QStringLiteral("-"), QStringLiteral("Extra Large Slope Lines"),
                                                               QStringLiteral("Large Slope Lines*"), QStringLiteral("Normal Slope Lines"),
                                                               QStringLiteral("Small Slope Lines")};
    QTest::newRow("slope field at 0.7") << 30 << 0 << false << 0.7
                                        << basic + QStringList{QStringLiteral("-"), QStringLiteral("Extra Large Slope Lines"),
                                                               QStringLiteral("Large Slope Lines"), QStringLiteral("Normal Slope Lines"),
                                                               QStringLiteral("Small Slope Lines")};
    QTest::newRow("a point of a function") << 2 << 0 << false << 1.0
                                           << basic + QStringList{QStringLiteral("-"), QStringLiteral("Domain Marks*"),
                                                                  QStringLiteral("Vertical Asymptotes*"), QStringLiteral("Other Asymptotes"),
                                                                  QStringLiteral("Draw Arrows*"), QStringLiteral("-"),
                                                                  QStringLiteral("1st Derivative"), QStringLiteral("2nd Derivative"),
                                                                  QStringLiteral("Plot As Points")};
    // The graph has one function, so index 2 points past the end. The function's own entries are
    // dropped, and the negative index in the next row is treated alike.
    QTest::newRow("a point of a function not in use") << 2 << 2 << false << 1.0 << basic;
    QTest::newRow("a negative function index") << 2 << -5 << false << 1.0 << basic;
}

void TestGraphController::itemMenus()
{
    QFETCH(int, kind);
    QFETCH(int, function);
    QFETCH(bool, inFigure);
    QFETCH(double, slopeRatio);
    QFETCH(QStringList, expected);
    Scene scene;
    KwTestGraphEdit(scene.graph->scene()).functions()[0].options().setSlopeRatio(slopeRatio);
    scene.graph->scene().controller()->setInFigure(inFigure);
    scene.graph->scene().controller()->bind(&scene.graph->scene(), scene.stack());
    // The menu is built but not run, so no timer is needed to close it. The caller owns it.
    std::unique_ptr<QMenu> menu(scene.graph->scene().controller()->buildItemMenu(itemOfKind(kind, function), false));
    QCOMPARE(entries(menu.get()), expected);
    QCOMPARE(scene.graph->scene().controller()->contextFunction(), function);
    QCOMPARE(scene.graph->scene().controller()->pendingAnnotation().item(), itemOfKind(kind, function).item());
    // The flips of a menu without a usable function change nothing.
    scene.graph->scene().controller()->FlipShowDomain();
    // The flip works on the function recorded while the menu was built. Index 0 exists and gives
    // one step, whatever the kind of item; 2 and -5 give none.
    QCOMPARE(scene.steps(), function == 0 ? 1 : 0);
}

void TestGraphController::arrowsTraceAMarkedPointAlongItsCurve()
{
    Scene scene;
    // Made by a click on the curve at (2, 4) in the marked-point mode.
    scene.graph->scene().setMode(KwG5UiInterface::MarkedPointMode);
    // Equal start and end make this a click.
    scene.drag(scene.at(2, 4), scene.at(2, 4));
    QCOMPARE(scene.graph->scene().markedPoints().size(), 1);
    scene.paint();
    const KwMarkedPoint *point = scene.graph->scene().markedPoints().markedPoint(0);
    // The click lands on a whole pixel, so the point may sit a little off (2, 4).
    QVERIFY2((point->world() - KwVector(2, 4)).length() < 0.1, qPrintable(point->x() + QLatin1Char(' ') + point->y()));
    // Selected, it walks along the curve by a tenth of the grid step (minor step 1) a key,
    // one undo step each.
    scene.graph->scene().setMode(KwG5UiInterface::SelectMode);
    scene.graph->scene().view().setSelectedMarkedPoint(0);
    const int steps = scene.steps();
    // The walk is measured from where the point really is, which allows the strict tolerance
    // below. Five keys of 0.1 bring it 0.5 to the left, and undoing one leaves 0.4.
    const double x = point->world().x;
    for (int i = 0; i < 5; ++i)
        QVERIFY(scene.key(Qt::Key_Left));
    scene.paint();
    QCOMPARE(scene.steps(), steps + 5);
    QVERIFY2(std::fabs(point->world().x - (x - 0.5)) < 1e-9, qPrintable(point->x()));
    // Moving x alone would leave the point beside the curve; y has to follow as the square of x.
    QVERIFY(std::fabs(point->world().y - point->world().x * point->world().x) < 1e-9);
    QCOMPARE(scene.xMin(), -10.0); // the view stays
    scene.undo();
    QVERIFY(std::fabs(point->world().x - (x - 0.4)) < 1e-9);
}

void TestGraphController::annotationCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("added");   // annotations added (negative: deleted)
    QTest::addColumn<bool>("changes"); // whether the stored graph differs afterwards
    QTest::newRow("Add Annotation from the item menu") << "add" << 1 << true;
    QTest::newRow("Add Blank Annotation") << "blank" << 1 << true;
    QTest::newRow("Delete with the annotation selected") << "delete" << -1 << true;
    QTest::newRow("right-click edits it, accepted") << "edit" << 0 << true;
    QTest::newRow("right-click edits it, cancelled") << "cancel" << 0 << false;
}

void TestGraphController::annotationCommands()
{
    QFETCH(QString, command);
    QFETCH(int, added);
    QFETCH(bool, changes);
    Scene scene;
    KwG5UiInterface *c = scene.graph->scene().controller();
    KwGraphAnnotationList *list = scene.graph->scene().annotations();
    QVERIFY(list);
    // Away from the curve, so no item tip covers it.
    KwAnnotation *note = scene.annotate(scene.at(-7, 7));
    const QPoint on = scene.centreOf(note);
    if (command == QLatin1String("delete")) {
        // A click selects it, without a step.
        const int unchanged = scene.steps();
        // Selecting comes before the bytes and the step count are taken, so that the checks at the
        // end measure the Delete by itself.
        scene.drag(on, on);
        QCOMPARE(list->selectedCount(), 1);
        QCOMPARE(scene.steps(), unchanged);
    }
    const QByteArray before = scene.bytes();
    const int steps = scene.steps();

    if (command == QLatin1String("add") || command == QLatin1String("blank")) {
        c->bind(&scene.graph->scene(), scene.stack());
        // Sets up by hand what opening the item menu would leave behind. The item sits at (0, 0)
        // and the click at (4, -4), so the checks can tell an annotation anchored at its item from
        // a blank one placed at the click.
        KwPlainGraphAnnotation pending = itemOfKind(1, 0);
        pending.setItemKind(1);
        pending.setPlainText(QStringLiteral("$point"), false);
        pending.addReplacement(QStringLiteral("$point"), QStringLiteral("(0, 0)"));
        pending.setAnchor(KwVector(0, 0), QPointF(scene.at(0, 0)), 6, true);
        c->setPendingAnnotation(pending);
        c->setContextPoint(scene.at(4, -4), KwVector(4, -4));
        if (command == QLatin1String("add"))
            c->_addAnnotation();
        else
            c->_addBlankAnnotation();
        // The note made at the start has index 0, so the new annotation is number 1.
        const auto *made = static_cast<KwAnnotation *>(list->graphAnnotation(1));
        QCOMPARE(scene.graph->scene().currentAnnotation(), 1);
        QCOMPARE(list->selectedCount(), 0);
        if (command == QLatin1String("add")) {
            QCOMPARE(made->replacementFor(QStringLiteral("$point")), QStringLiteral("(0, 0)"));
            QCOMPARE(made->itemKind(), 1);
            QVERIFY(made->isAnchored());
        } else {
            QVERIFY(made->textHTML().contains(QLatin1String("Right Click to Edit")));
            QCOMPARE(made->anchorType(), 8);
            QCOMPARE(made->anchorLogical().x, 4.0);
        }
    } else if (command == QLatin1String("delete")) {
        QCOMPARE(c->selectedItemCount(&scene.graph->scene()), 1);
        QVERIFY(c->hasSingleSelectedItem(&scene.graph->scene()));
        QVERIFY(scene.key(Qt::Key_Delete));
        QCOMPARE(scene.graph->scene().currentAnnotation(), -1);
    } else {
        m_dialogs.answer = command == QLatin1String("edit") ? QDialog::Accepted : QDialog::Rejected;
        // QVERIFY returns from the function it stands in, here the hook, which is allowed since
        // the hook returns nothing. The text is typed in both rows and accepted in one, so the
        // cancelled row shows that typing alone does not reach the note.
        m_dialogs.onExec = [command](QDialog *dialog) {
            auto *properties = qobject_cast<KwAnnotation3Properties *>(dialog);
            QVERIFY(properties);
            properties->textEdit()->setPlainText(QStringLiteral("Edited"));
            if (command == QLatin1String("edit"))
                properties->accept();
        };
        const int runs = m_dialogs.runs;
        scene.rightClick(on);
        QCOMPARE(m_dialogs.runs, runs + 1);
        QCOMPARE(note->textHTML().contains(QLatin1String("Edited")), command == QLatin1String("edit"));
    }
    QCOMPARE(list->annotationCount(), 1 + added);
    // This holds for the cancelled edit as well: its row adds a step although the stored graph
    // stays the same.
    QCOMPARE(scene.steps(), steps + 1);
    const QByteArray after = scene.bytes();
    QCOMPARE(after != before, changes);
    scene.undo();
    // Whole stream blocks are compared, so undo and redo have to bring back the annotation with
    // its anchor, text and options, not just the count.
    QCOMPARE(scene.bytes(), before);
    scene.graph->redo();
    QCOMPARE(scene.bytes(), after);
}

void TestGraphController::commandsAreOneStepEach()
{
    Scene scene;
    KwG5UiInterface *c = scene.graph->scene().controller();
    c->bind(&scene.graph->scene(), scene.stack());

    // A tangent of a function the graph does not have is refused without a step.
    KwTangentLine stray;
    // The graph has one function, index 0, so 5 names none.
    stray.setF1(5);
    QVERIFY(!c->createTangentLine(&scene.graph->scene(), scene.stack(), stray));
    QCOMPARE(scene.steps(), 0);
    QCOMPARE(scene.graph->scene().derivatives().size(), 0);

    // Slope-line sizes: the literal, undone in one step.
    c->setContextFunction(0);
    c->setExtraLargeSlopeLines();
    // The value is the nine-digit literal. Comparing with 1.0 / 3 would fail, since the two differ
    // by about 3e-10, more than QCOMPARE allows for doubles of this size.
    QCOMPARE(scene.graph->scene().functions()[0].options().slopeRatio(), 0.333333333);
    QCOMPARE(scene.steps(), 1);
    scene.undo();
    QCOMPARE(scene.graph->scene().functions()[0].options().slopeRatio(), 1.0);

    // Volume of revolution of the selected integral, and its undo.
    KwIntegralFunction work;
    work.setF1(0);
    QVERIFY(c->createIntegral(&scene.graph->scene(), scene.stack(), work));
    QCOMPARE(work.f1(), -1); // the working integral forgets its function
    // The rotate command takes no argument and acts on the selected integral, so one has to be
    // selected first.
    scene.graph->scene().view().setSelectedIntegral(0);
    const int before = scene.steps();
    c->_xRotateIntegral();
    QCOMPARE(static_cast<KwIntegralFunction *>(scene.graph->scene().integrals().at(0))->rotate(), 1);
    QCOMPARE(scene.steps(), before + 1);
    scene.undo();
    QCOMPARE(static_cast<KwIntegralFunction *>(scene.graph->scene().integrals().at(0))->rotate(), 0);

    // The selected table's orientation, one step.
    KwTableOfValues table;
    table.setF1(0);
    table.opt().setStyle(1);
    QVERIFY(c->createTableOfValues(&scene.graph->scene(), scene.stack(), table));
    scene.graph->scene().view().setSelectedTable(0);
    c->_flipTableOrientation();
    // The orientation is part of the style number: flipping turns style 1 into 5.
    QCOMPARE(scene.graph->scene().tables().table(0)->opt().style(), 5);
    scene.undo();
    QCOMPARE(scene.graph->scene().tables().table(0)->opt().style(), 1);

    // The table menu's copy puts the selected table on the clipboard; no step.
    QGuiApplication::clipboard()->clear();
    const int beforeCopy = scene.steps();
    c->_copyTableToClipboard();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    // The table goes out in two forms, as HTML and as plain text with tabs between the cells.
    // Clearing the clipboard beforehand keeps older contents from passing this check.
    QVERIFY(copied && copied->hasHtml() && copied->text().contains(QLatin1Char('\t')));
    QCOMPARE(scene.steps(), beforeCopy);

    // Editing an overlay with no dialog to run changes nothing; with nothing selected,
    // _edit opens the function editor; with only a table selected, nothing.
    const int runs = m_dialogs.runs;
    // The table selected further up is still selected here, so this first _edit() sees a table and
    // does nothing. After the next deselection nothing is selected, and the second call opens the
    // function editor.
    scene.graph->scene().view().setSelectedIntegral(-1);
    c->_edit();
    QCOMPARE(m_dialogs.runs, runs);
    scene.graph->scene().view().setSelectedTable(-1);
    c->_edit();
    QCOMPARE(m_dialogs.runs, runs + 1);

    // An edit through an installed dialog is one step that undo takes back.
    KwG5UiInterface::setOverlayEditor([](KwGraphScene *, KwGraphOverlay *overlay) {
        // This function changes the integral in place and reports success with true; the
        // controller turns that into a step. It is set for the whole class, so it is removed again
        // below, or later tests would run it too.
        static_cast<KwIntegralFunction *>(overlay)->setHigh(QStringLiteral("7"));
        return true;
    });
    scene.graph->scene().view().setSelectedIntegral(0);
    const int beforeEdit = scene.steps();
    QVERIFY(c->editIntegral());
    QCOMPARE(scene.steps(), beforeEdit + 1);
    scene.undo();
    // The bound was not set by this test, so "1" is the value a new integral starts with.
    QCOMPARE(static_cast<KwIntegralFunction *>(scene.graph->scene().integrals().at(0))->high(), QStringLiteral("1"));
    KwG5UiInterface::setOverlayEditor(nullptr);

    // Without a list of its own (a figure's graph) annotations leave through the signal;
    // a blank one sits at the click point.
    Scene figureGraph({QStringLiteral("y=x^2")}, true, false);
    KwG5UiInterface *inFigure = figureGraph.graph->scene().controller();
    inFigure->bind(&figureGraph.graph->scene(), inFigure->undoStack());
    QSignalSpy added(inFigure, &KwG5UiInterface::addAnnotation);
    inFigure->setContextPoint(QPoint(40, 50), KwVector(2, 3));
    inFigure->_addBlankAnnotation();
    QCOMPARE(figureGraph.steps(), 0);
    QCOMPARE(added.size(), 1);
    const auto blank = added.at(0).at(0).value<KwPlainGraphAnnotation>();
    QCOMPARE(blank.anchorType(), 8);
    QCOMPARE(blank.text(), QStringLiteral("Right Click to Edit"));
    QCOMPARE(blank.anchorScreen(), QPointF(40, 50));

    // select-all, then Delete: one step for all, one undo brings them back.
    scene.graph->selectAll();
    const int beforeDelete = scene.steps();
    QVERIFY(c->deleteSelection(&scene.graph->scene(), scene.stack()));
    // One integral and one table are left from the parts above. Both counts are added so that a
    // single comparison covers the deletion, 0, and the undo, 2.
    QCOMPARE(scene.graph->scene().integrals().size() + scene.graph->scene().tables().size(), 0);
    QCOMPARE(scene.steps(), beforeDelete + 1);
    scene.undo();
    QCOMPARE(scene.graph->scene().integrals().size() + scene.graph->scene().tables().size(), 2);
}

void TestGraphController::rubberBandIsDrawn()
{
    Scene scene;
    const QPoint from = scene.at(-8, 8), to = scene.at(-3, 3);
    scene.hover(from);
    // Press and move are sent singly so that a paint can be made while the button is still down.
    scene.send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    scene.send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    QVERIFY(scene.graph->scene().controller()->isSelecting());
    const QImage image = scene.paint();
    KwTest::saveImage(image, QStringLiteral("graphcontroller-rubberband"));
    // The middle of the band is near (-5.5, 5.5), half way between lines of the minor step 1 and
    // far from the curve, so the pixel shows the band's own tint over blank paper.
    const QColor inside = image.pixelColor((from + to) / 2);
    QVERIFY2(inside.green() > inside.red() + 20, qPrintable(inside.name()));
    scene.send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!scene.graph->scene().controller()->isSelecting());
    const QColor after = scene.paint().pixelColor((from + to) / 2);
    // Without the band the pixel is neutral again, with green and red equal.
    QCOMPARE(after.green(), after.red());
}

// The pointer resting on the curve shows its tip in the render: the box beside the item's
// point, holding the curve's text, and nothing of it elsewhere.
void TestGraphController::tipIsDrawnAtItsBox()
{
    Scene scene;
    // Taken before the pointer moves, so each pixel that differs later comes from the tip.
    const QImage bare = scene.paint();
    scene.hover(scene.at(2, 4));
    const KwPlainGraphAnnotation &tip = scene.graph->scene().tipAnnotation();
    QVERIFY(tip.isDisplayed());
    QVERIFY2(tip.shownText().startsWith(QLatin1String("y=x^")), qPrintable(tip.shownText()));
    const QPointF anchor = tip.anchorScreen();
    const QPoint corner = (anchor + QPointF(KwG5UiInterface::tipBoxOffset, KwG5UiInterface::tipBoxOffset)).toPoint();
    QCOMPARE(tip.boxOnScreen().toPoint(), corner);

    const QImage shown = scene.paint();
    KwTest::saveImage(shown, QStringLiteral("graphcontroller-tip"));
    const QRect box(corner, QSize(40, 30)); // the start of the text
    // Three counts: changed pixels at the start of the box, the dark ones among them, which are
    // text, and changes lying left of or above the item's point. Other changes to the right and
    // below are left alone, as the box may be larger than the part tested and the anchor line
    // crosses there.
    int changedInBox = 0, inkInBox = 0, strays = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == bare.pixel(x, y))
                continue;
            if (box.contains(x, y)) {
                ++changedInBox;
                if (qGray(shown.pixel(x, y)) < 128)
                    ++inkInBox;
            }
            // The anchor line runs from the item's point to the box.
            if (x < anchor.x() - 2 || y < anchor.y() - 2)
                ++strays;
        }
    }
    QVERIFY2(changedInBox > 60 && inkInBox > 20, qPrintable(QStringLiteral("%1 %2").arg(changedInBox).arg(inkInBox)));
    QCOMPARE(strays, 0);

    // The window's own paint, laid out in its page: the pointer resting on the curve there
    // shows the tip beside it.
    const QImage windowBare = scene.graph->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // at() comes after the first grab(), because that paint lays the graph out in its page and
    // moves the curve to other pixels than in the 600 x 600 image.
    scene.hover(scene.at(1, 1));
    const QImage grabbed = scene.graph->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    KwTest::saveImage(grabbed, QStringLiteral("graphcontroller-tip-window"));
    QVERIFY(tip.isDisplayed());
    const QRect windowBox(tip.boxOnScreen().toPoint(), QSize(40, 30));
    // Checked first because the loop below reads each of these pixels, and reading outside the
    // image gives no valid colour.
    QVERIFY(grabbed.rect().contains(windowBox));
    int inkInWindowBox = 0;
    // Adds one for each pixel that is dark and was different without the tip, so the curve or an
    // axis behind the box is not mistaken for text.
    for (int y = windowBox.top(); y <= windowBox.bottom(); ++y) {
        for (int x = windowBox.left(); x <= windowBox.right(); ++x)
            inkInWindowBox += qGray(grabbed.pixel(x, y)) < 128 && grabbed.pixel(x, y) != windowBare.pixel(x, y);
    }
    QVERIFY2(inkInWindowBox > 20, qPrintable(QString::number(inkInWindowBox)));

    // Hidden content hides the tip too.
    KwTestGraphEdit(scene.graph->scene()).options().setHideAll(true);
    const QImage hidden = scene.paint();
    // Removes the tip by hand and paints again. If the picture stays the same, the tip was already
    // left out of the hidden one.
    scene.graph->scene().tipAnnotation() = KwPlainGraphAnnotation();
    QVERIFY(hidden == scene.paint());
}

// A change made while the tip is shown (a dialog's OK, an undo) brings the tip up to date
// with its item, and takes it away when the item is gone.
void TestGraphController::tipFollowsAChangedGraph()
{
    Scene scene({QStringLiteral("y=x^2")}, true, false);
    scene.hover(scene.at(2, 4));
    const KwPlainGraphAnnotation &tip = scene.graph->scene().tipAnnotation();
    QVERIFY(tip.isDisplayed());
    // Makes sure the later search for "+9" cannot succeed on the old text.
    QVERIFY2(!tip.shownText().contains(QLatin1String("+9")), qPrintable(tip.shownText()));
    const QPointF before = tip.anchorScreen();

    // The change goes straight to the model and no pointer event follows, so the tip has to be
    // brought up to date by the change itself.
    QVERIFY(scene.graph->scene().model().setFunctionText(0, QStringLiteral("y=x^2+9")));
    QVERIFY(tip.isDisplayed());
    QVERIFY2(tip.shownText().contains(QLatin1String("+9")), qPrintable(tip.shownText()));
    // Screen y grows downwards. At x = 2 the curve rises from 4 to 13, so the anchor's screen y
    // gets smaller.
    QVERIFY(tip.anchorScreen().y() < before.y());

    QVERIFY(scene.graph->scene().model().setFunctions({}));
    QVERIFY(!tip.isDisplayed());
    QVERIFY(!scene.paint().isNull());
}

// "Add Blank Annotation" from the item menu of the tip: a free annotation whose box stands
// where the tip's box stood.
void TestGraphController::blankAnnotationTakesTheTipsBox()
{
    Scene scene;
    const QPoint on = scene.at(2, 4);
    scene.hover(on);
    // Read before the right click, and as a copy, because the tip may change once the menu is
    // used.
    const QPointF tipBox = scene.graph->scene().tipAnnotation().boxOnScreen();
    // Set up before the click, since the menu holds the click until it is closed. The entry is
    // found by its text and triggered, and closing the menu afterwards lets rightClick() return.
    QTimer::singleShot(50, []() {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions()) {
                if (action->text() == QLatin1String("Add Blank Annotation"))
                    action->trigger();
            }
            menu->close();
        }
    });
    scene.rightClick(on);
    KwGraphAnnotationList *list = scene.graph->scene().annotations();
    QCOMPARE(list->annotationCount(), 1);
    auto *blank = static_cast<KwAnnotation *>(list->graphAnnotation(0));
    QCOMPARE(blank->anchorType(), 8);
    QVERIFY(!blank->options().moveWithPoint());
    QCOMPARE(blank->boxCorner().x, tipBox.x());
    QCOMPARE(blank->boxCorner().y, tipBox.y());
    // The tip's box stood at the same place; it is cleared so that the saved picture shows the
    // annotation alone.
    scene.graph->scene().tipAnnotation() = KwPlainGraphAnnotation();
    KwTest::saveImage(scene.paint(), QStringLiteral("graphcontroller-blank-annotation"));
    // The frame is valid after the paint above. A difference below 2 pixels in all is allowed
    // between the laid-out frame and the tip's box.
    QVERIFY((blank->rect().topLeft() - tipBox).manhattanLength() < 2);
    QVERIFY(blank->textHTML().contains(QLatin1String("Right Click to Edit")));
}

KW_TEST_MAIN(TestGraphController)
#include "tst_graphcontroller.moc"
