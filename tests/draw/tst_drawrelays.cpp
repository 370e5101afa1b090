/*
 * Drives a real drawing window whose graph and annotation relays are replaced by recorders, and
 * checks what the page and its collection ask of them. The recorders write short lines into one
 * shared string list, so a case triggers slots or loads a record and then compares that list,
 * order included. Dialogs are answered by a scripted object installed once for the whole run and
 * reset before each case. Figures come from the global factory, so a maker has to be registered
 * under a class name before a figure of that kind is created. The remaining cases check bearings
 * that share a north and saving a selection to a gallery through the figures themselves.
 */
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestfigure.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgraphfigurerelay.h"
#include "draw/gallery/kwgallery.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwgallerythumbnail.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/marks/kwfigbearing.h"

#include "foundation/seams/kwdialogs.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStatusBar>

#include <functional>

// The option records are not part of this program yet; the relay only passes them on.
class KwOptionGraph4
{
};
class KwOptionStat3
{
};

namespace {

// Answers the program's dialogs without showing them, counting and storing what was asked. A case
// sets result to choose between accepting and cancelling, and onExec to act on the dialog while it
// is "open".
class ScriptedDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &text, int, int) override
    {
        messages.append(text);
        return 0x00000400;
    }
    int exec(QDialog *dialog) override
    {
        ++execs;
        // The hook runs before the result is returned, so what it types into the dialog is there
        // when the caller reads it. Without a hook the dialog is answered as it came.
        if (onExec)
            onExec(dialog);
        return result;
    }
    void beep() override { ++beeps; }

    int result = QDialog::Accepted;
    int execs = 0;
    int beeps = 0;
    QStringList messages;
    std::function<void(QDialog *)> onExec;
};

// A figure whose creation points land where they are given, as the two-point families'.
class PlacingFigure : public KwTestLineFigure
{
public:
    PlacingFigure() : KwTestLineFigure(KwVector(0, 0), KwVector(0, 0)) {}
    static KwFigure *make(int type)
    {
        auto *figure = new PlacingFigure;
        // One maker serves the line, graph, statistics and annotation names, so the type asked for
        // is kept with the figure; the log lines tell the figures apart by it.
        figure->madeAs = type;
        return figure;
    }
    void setCreationPoint(GADAttractedPoint *point) override
    {
        KwFigure::setCreationPoint(point);
        // The base class takes the point first; then the control point being placed is moved to
        // the snapped position rather than to the raw pointer position.
        setControlPointPosition(currentControlPoint(), point->snapPosition());
    }
    bool creationClick() override
    {
        // Goes from point 0 to point 1 and stays there: qMin(0 + 1, 1) and qMin(1 + 1, 1) both
        // give 1, so a further click cannot run past the second point.
        setCurrentControlPoint(qMin(currentControlPoint() + 1, 1));
        return false;
    }
    // The argument is ignored, so the extent is the bare bounds of the control points with nothing
    // added around them.
    QRect extent(int) const override { return controlPointBounds(); }
};

// The gallery figure as the page sees it: a four-corner frame with members.
class GalleryFigure : public KwTestFigure, public KwGroupMembers, public KwGalleryThumbnail
{
public:
    GalleryFigure() : KwTestFigure(65)
    {
        // The four points must exist before they are used as the frame's corners; saveToGallery
        // reads points 0 and 2 as the opposite ones.
        controlPointsRef().resize(4);
        setControlPointCount(4);
    }
    static KwFigure *make(int) { return new GalleryFigure; }
    KwFigureVector &groupMembers() override { return members; }
    QImage galleryThumbnail() override { return QImage(100, 100, QImage::Format_RGB32); }
    void setAspectRatio(double r) override { ratio = r; }

    KwFigureVector members;
    // A ratio of height to width is never negative, so -1 still standing shows that setAspectRatio
    // was not called.
    double ratio = -1;
};

// What a relay hands back for a record it has read: the type of figure to make, where its far
// corner goes, and the step that fills the figure. The log is borrowed and must outlive the
// object.
class PendingGraph : public KwPendingGraph
{
public:
    explicit PendingGraph(int type, QStringList *log) : m_type(type), m_log(log) {}
    int figureType() const override { return m_type; }
    KwVector farCorner(const KwVector &first, double resolution) const override
    {
        // The size grows with the resolution. At a resolution of 5 a first corner of (1000, 1000)
        // gives (1000 + 200 * 5, 1000 + 100 * 5), which is (2000, 1500).
        return first + KwVector(200 * resolution, 100 * resolution);
    }
    void assignTo(KwFigure *figure) override
    {
        // Logs the type of the figure passed in, not m_type, so the line shows which figure the
        // page really made.
        m_log->append(QStringLiteral("assign %1").arg(figure->type()));
    }

private:
    int m_type;
    QStringList *m_log;
};

// Writes down what the page asks of its graph figures.
class RecordingGraphs : public KwGraphFigureRelay
{
public:
    explicit RecordingGraphs(QStringList *log) : m_log(log) {}
    void editGraph(KwFigure *graph, KwUndoStack *stack) override
    {
        // The word "stack" is added only for a non-null pointer, so an expected "edit 54 stack"
        // also proves that the page passed an undo stack.
        note(QStringLiteral("edit"), graph, stack ? QStringLiteral(" stack") : QString());
    }
    void toggle3D(KwFigure *graph) override { note(QStringLiteral("3D"), graph); }
    void toggleMask(KwFigure *graph) override { note(QStringLiteral("mask"), graph); }
    void toggleAutoRotate(KwFigure *graph, Axis axis) override
    {
        // The axis follows the type without a space: "rotate 541" is figure type 54 with axis 1.
        // The home orientations are written in the same way.
        note(QStringLiteral("rotate"), graph, QString::number(int(axis)));
    }
    void setHomeOrientation(KwFigure *graph, HomeOrientation orientation) override
    {
        note(QStringLiteral("home"), graph, QString::number(int(orientation)));
    }
    void applyGraphOptions(KwFigure *graph, const KwOptionGraph4 &) override
    {
        note(QStringLiteral("graph options"), graph);
    }
    void applyStatOptions(KwFigure *stat, const KwOptionStat3 &) override
    {
        note(QStringLiteral("stat options"), stat);
    }
    std::unique_ptr<KwPendingGraph> readGraphRecord(const QString &text) override
    {
        // Logged at reading, while the returned object logs its own line at assigning; sharing one
        // list makes the order of the two steps visible.
        m_log->append(QStringLiteral("read graph ") + text);
        return std::make_unique<PendingGraph>(54, m_log);
    }
    std::unique_ptr<KwPendingGraph> readStatRecord(const QString &text) override
    {
        m_log->append(QStringLiteral("read stat ") + text);
        return std::make_unique<PendingGraph>(55, m_log);
    }

private:
    // Builds the line as the action, a space, the figure's type and then the extra text as given,
    // so an extra that needs a space in front brings it along.
    void note(const QString &what, KwFigure *figure, const QString &extra = QString())
    {
        m_log->append(what + QLatin1Char(' ') + QString::number(figure->type()) + extra);
    }
    QStringList *m_log;
};

// Records placing and reloading without drawing anything. It owns the menu's annotation, so the
// address it gives out is good only as long as the relay lives.
class RecordingAnnotations : public KwAnnotationRelay
{
public:
    explicit RecordingAnnotations(QStringList *log) : m_log(log) {}
    bool placeAt(KwFigure *figure, KwFigureAnnotation *annotation, KwFigure *) override
    {
        // The annotations are told apart by address: the relay's own one means the request came
        // from the menu, any other was handed in by the caller.
        m_log->append(annotation == &menu ? QStringLiteral("place menu")
                                          : QStringLiteral("place given"));
        placed = figure;
        return true;
    }
    void reloadOptions(KwFigure *) override { m_log->append(QStringLiteral("reload")); }
    QString rectanglePenText(const KwFigure *) const override { return QStringLiteral("pen"); }
    KwFigureAnnotation *menuAnnotation() override { return &menu; }

    KwTestAnnotation menu;
    KwFigure *placed = nullptr;

private:
    QStringList *m_log;
};

// Puts a finished figure straight into the page's list, without the clicks and snapping of
// ordinary creation. The figure must have at least two control points, and both are set before
// UpdateGeometryInfo so that what it derives rests on the final positions.
KwFigure *addFigure(KwDrawWidget *page, int type, const KwVector &a, const KwVector &b)
{
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    figure->setControlPointPosition(0, a);
    figure->setControlPointPosition(1, b);
    figure->UpdateGeometryInfo();
    figure->setPage(page);
    page->figures().append(figure);
    figure->setScale(page->resolution());
    page->connectFigure(figure);
    return figure;
}

} // namespace

// Qt Test runs the slots in the order they are declared, so withoutTheFigures comes before the
// cases that register makers for graphs and annotations. A slot ending in _data supplies the rows
// for the slot of the same name, and init runs before each row.
class TestDrawRelays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        registerBearingFigures();
        // The attraction kinds' weights, which the annotation's snap to a figure needs.
        KwAOptionArray::instance().fill();
        GADFactory::registerMaker(QStringLiteral("KwFigLine"), &PlacingFigure::make);
    }
    // The global pointer refers to a member of this object, so it is cleared before the object
    // goes away.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        KwTest::resetGlobals();
        // Assigning a fresh object resets the result, the counters, the messages and the hook,
        // while the address given to setInstance stays the same.
        m_dialogs = ScriptedDialogs();
        m_log.clear();
    }

    // Before the graph and annotation figures exist, nothing happens and the page is
    // left as it was.
    void withoutTheFigures()
    {
        auto window = makeWindow();
        // The drawing window installs the text figures' relay; the one a program without
        // them has does nothing.
        qobject_cast<KwDrawCollection *>(window->drawCollection())->setAnnotationRelay(nullptr);
        KwDrawWidget *page = pageOf(window.get());
        KwFigure *line = addFigure(page, 1, KwVector(100, 100), KwVector(900, 900));
        // With exactly one figure selected a working relay would place an annotation at once, as
        // annotationOnTheSelectedFigure shows, so the unchanged count is down to the relay.
        page->setSelection({line});
        page->addAnnotation();
        QCOMPARE(page->figures().size(), 1);
        QCOMPARE(m_dialogs.execs, 0);

        KwGraphicsDatabaseRecord record;
        record.product = 4;
        record.id = QStringLiteral("{11111111-0000-0000-0000-000000000000}");
        record.data = QStringLiteral("graph");
        // An accepted record gives the page its own id, so the id is kept here to show that a
        // refused one does not.
        const QString id = page->id();
        QVERIFY(!page->fromGraphicRecord(record));
        QCOMPARE(page->figures().size(), 1);
        QCOMPARE(page->id(), id);
        record.product = 7;
        QVERIFY(!page->fromGraphicRecord(record));
    }

    // The slots are named as strings because they are called through the meta-object; a name that
    // does not exist makes invokeMethod return false and fails the row.
    void graphEditModes_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("mode");
        QTest::newRow("integral") << "graphIntegral" << 1;
        QTest::newRow("zoom") << "graphZoom" << 3;
        QTest::newRow("tangent") << "graphTangentLine" << 4;
        QTest::newRow("marked point") << "graphMarkedPoint" << 5;
        QTest::newRow("table") << "graphTable" << 6;
        QTest::newRow("arc length") << "graphArcLength" << 7;
        QTest::newRow("ruler") << "graphRuler" << 8;
        QTest::newRow("select") << "graphSelect" << 0;
    }
    // Whatever is selected (here nothing).
    void graphEditModes()
    {
        QFETCH(QString, slot);
        QFETCH(int, mode);
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        // Zoom sets mode 3 first, so the select row has to bring the mode back to 0 instead of
        // merely finding it there.
        QVERIFY(QMetaObject::invokeMethod(page, "graphZoom"));
        QVERIFY(QMetaObject::invokeMethod(page, qPrintable(slot)));
        QCOMPARE(page->graphEditMode(), mode);
    }

    void graphSlotsActOnOneSelectedGraph()
    {
        GADFactory::registerMaker(QStringLiteral("KwFigGraph"), &PlacingFigure::make);
        GADFactory::registerMaker(QStringLiteral("KwFigStat"), &PlacingFigure::make);
        auto window = makeWindow();
        auto *collection = qobject_cast<KwDrawCollection *>(window->collection());
        // The collection takes ownership of the relay. The list it writes to belongs to the test
        // object and outlives the window.
        collection->setGraphRelay(std::make_unique<RecordingGraphs>(&m_log));
        KwDrawWidget *page = pageOf(window.get());
        KwFigure *graph = addFigure(page, 54, KwVector(0, 0), KwVector(1000, 1000));
        KwFigure *stat = addFigure(page, 55, KwVector(0, 0), KwVector(500, 500));
        KwFigure *line = addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));

        const char *names[] = {"graphEdit", "graph3D", "graphMask", "graphxRotate",
                               "graphyRotate", "graphzRotate", "graphzUp", "graphzLeft",
                               "graphzRight"};
        // Two figures, or one that is not a graph: nothing.
        for (const QList<KwFigure *> &selection :
             {QList<KwFigure *>{graph, line}, QList<KwFigure *>{stat}, QList<KwFigure *>{}}) {
            page->setSelection(selection);
            // invokeMethod only tells that the slot was found and called; that it left the graphs
            // alone is shown by the empty log after the loops.
            for (const char *slot : names)
                QVERIFY(QMetaObject::invokeMethod(page, slot));
        }
        QVERIFY2(m_log.isEmpty(), qPrintable(m_log.join(QLatin1Char(','))));

        page->setSelection({graph});
        for (const char *slot : names)
            QVERIFY(QMetaObject::invokeMethod(page, slot));
        // The lines stand in the order of names. The digit after 54 runs from 0 to 2 for the x, y
        // and z rotations and again for up, left and right.
        QCOMPARE(m_log, QStringList({"edit 54 stack", "3D 54", "mask 54", "rotate 540",
                                     "rotate 541", "rotate 542", "home 540", "home 541",
                                     "home 542"}));

        // The collection hands the graph editor's commands to its current page and
        // remembers the selected graph for the editor.
        m_log.clear();
        for (const char *slot : names)
            QVERIFY(QMetaObject::invokeMethod(collection, slot));
        QCOMPARE(m_log.size(), 9);
        QVERIFY(QMetaObject::invokeMethod(collection, "graphTable"));
        QCOMPARE(page->graphEditMode(), 6);
        collection->currentGraphFigure();
        QCOMPARE(collection->graphFigure(), graph);
        // Selecting a line does not clear what the collection remembers: the graph found earlier
        // is still returned.
        page->setSelection({line});
        collection->currentGraphFigure();
        QCOMPARE(collection->graphFigure(), graph);

        m_log.clear();
        // Only the line is selected at this point, so the options reach the graphs through the
        // page's figures and not through the selection; the line itself gets none.
        page->applyToGraphFigures(KwOptionGraph4());
        page->applyToStatFigures(KwOptionStat3());
        QCOMPARE(m_log, QStringList({"graph options 54", "stat options 55"}));

        // The window hands the accepted preferences to the current page, and the
        // accepted interview's graph defaults to every page.
        m_log.clear();
        // A rejected dialog comes first, so that an empty log shows the options are passed on only
        // after acceptance.
        m_dialogs.result = QDialog::Rejected;
        window->toolsPreferences();
        QVERIFY(m_log.isEmpty());
        m_dialogs.result = QDialog::Accepted;
        window->toolsPreferences();
        QCOMPARE(m_log, QStringList({"graph options 54", "stat options 55"}));
        m_log.clear();
        window->rerunInterview();
        window->interviewComplete(QDialog::Accepted);
        // The interview hands on graph options alone, so the figure of type 55 leaves no line
        // here, unlike after the preferences.
        QCOMPARE(m_log, QStringList({"graph options 54"}));
    }

    // The product number decides which reader the page calls: 4 leads to readGraphRecord and a
    // figure of type 54, 3 to readStatRecord and one of type 55. The G at the end of the expected
    // line is the record's data, passed on unchanged.
    void graphRecordsReplaceThePage_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("read");
        QTest::newRow("function graph") << 4 << 54 << "read graph G";
        QTest::newRow("statistics graph") << 3 << 55 << "read stat G";
    }
    void graphRecordsReplaceThePage()
    {
        QFETCH(int, product);
        QFETCH(int, type);
        QFETCH(QString, read);
        auto window = makeWindow();
        auto *collection = qobject_cast<KwDrawCollection *>(window->collection());
        collection->setGraphRelay(std::make_unique<RecordingGraphs>(&m_log));
        KwDrawWidget *page = pageOf(window.get());
        addFigure(page, 1, KwVector(0, 0), KwVector(100, 100));
        addFigure(page, 1, KwVector(50, 0), KwVector(100, 700));

        KwGraphicsDatabaseRecord record;
        record.product = product;
        record.id = QStringLiteral("{22222222-0000-0000-0000-000000000000}");
        record.owner = QStringLiteral("ann");
        record.username = QStringLiteral("Ann");
        record.tags = QStringLiteral("parabola");
        record.data = QStringLiteral("G");
        QVERIFY(page->fromGraphicRecord(record));
        // The record is read before the figure is filled, since the type of the figure to make
        // comes from what the reader returns.
        QCOMPARE(m_log, QStringList({read, QStringLiteral("assign %1").arg(type)}));
        QCOMPARE(page->figures().size(), 1);
        KwFigure *figure = page->figures().at(0);
        QCOMPARE(figure->type(), type);
        QCOMPARE(figure->controlPoints().position(0).x, 1000.0);
        QCOMPARE(figure->controlPoints().position(0).y, 1000.0);
        // The page asks the pending graph for the far corner, with (1000, 1000) as the first one.
        // The two factors, 200 and 100, differ, so exchanged axes would show.
        QCOMPARE(figure->controlPoints().position(1).x, 1000 + 200 * page->resolution());
        QCOMPARE(figure->controlPoints().position(1).y, 1000 + 100 * page->resolution());
        QCOMPARE(page->id(), record.id);
        QCOMPARE(page->username(), record.username);
        QCOMPARE(page->tags(), record.tags);
        QVERIFY(page->selection().isEmpty());
        // The deletion and the graph are the user's undo steps.
        page->undo();
        // The first step back takes the graph away, from one figure to none; the second brings
        // back the two lines that the record had replaced.
        QCOMPARE(page->figures().size(), 0);
        page->undo();
        QCOMPARE(page->figures().size(), 2);
    }

    // A bearing's moved north point turns every bearing of the page; a zero north
    // changes nothing and is dropped.
    void northReachesEveryBearing()
    {
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        auto bearing = [page](const KwVector &origin) {
            KwFigure *figure = addFigure(page, 52, origin, origin + KwVector(1000, 0));
            // Point 2 is the north point, which addFigure does not set. Page y grows downwards, so
            // 1000 units up is -1000, and the geometry has to be worked out again afterwards.
            figure->setControlPointPosition(2, origin + KwVector(0, -1000));
            figure->UpdateGeometryInfo();
            // The cast is unchecked: it relies on type 52 being made as a KwFigBearing, which
            // registerBearingFigures in initTestCase provides for.
            return static_cast<KwFigBearing *>(figure);
        };
        // The two origins differ, so a north handed on as a position on the page, and not as a
        // direction from each bearing's origin, would give B a wrong angle.
        KwFigBearing *a = bearing(KwVector(2000, 2000));
        KwFigBearing *b = bearing(KwVector(8000, 5000));
        QCOMPARE(b->bearingAngle(), 90.0);

        // North moved to the east: B's line (east) now bears 0.
        a->ModifyCP(2, GADAttractedPoint(KwVector(3000, 2000)), KwVector(3000, 2000), false,
                    false);
        // The angle may come out just below a full turn: 359.9999 rounds to 360, and the remainder
        // makes that 0 as well.
        QCOMPARE(qRound(b->bearingAngle()) % 360, 0);
        // North is taken relative to B's own origin. Its length must still be 1000 after the turn,
        // and the vector serves below as the reference for the zero north.
        const KwVector north = b->controlPoints().position(2) - b->controlPoints().position(0);
        QCOMPARE(qRound(north.length()), 1000);
        QCOMPARE(page->pendingNorth().length(), 0.0);

        page->updateNorth(KwVector(0, 0));
        // Subtracting the earlier vector leaves length 0 only if neither the direction nor the
        // length of B's north has changed.
        QCOMPARE((b->controlPoints().position(2) - b->controlPoints().position(0) - north).length(),
                 0.0);
        QCOMPARE(page->pendingNorth().length(), 0.0);
    }

    void annotationOnTheSelectedFigure()
    {
        GADFactory::registerMaker(QStringLiteral("KwFigAnnotation"), &PlacingFigure::make);
        auto window = makeWindow();
        auto *collection = qobject_cast<KwDrawCollection *>(window->collection());
        auto relay = std::make_unique<RecordingAnnotations>(&m_log);
        // The plain pointer is taken before the relay is moved into the collection, and is valid
        // as long as the collection keeps that relay.
        RecordingAnnotations *annotations = relay.get();
        collection->setAnnotationRelay(std::move(relay));
        KwDrawWidget *page = pageOf(window.get());
        KwFigure *line = addFigure(page, 1, KwVector(1000, 1000), KwVector(3000, 1000));
        page->setSelection({line});
        const int steps = page->undoStack()->currentStep();

        // The pointer rests near the line's end: the annotation takes that end.
        const QPoint near = page->toWidget(KwVector(3050, 1020));
        QMouseEvent move(QEvent::MouseMove, near, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the collection has seen the pointer's position before
        // addAnnotation asks for it.
        QApplication::sendEvent(collection, &move);
        KwTestAnnotation given;
        page->addAnnotation(&given);
        QCOMPARE(m_log, QStringList({"place given"}));
        QCOMPARE(page->figures().size(), 2);
        KwFigure *figure = page->figures().at(1);
        QCOMPARE(figure->type(), 68);
        QCOMPARE(annotations->placed, figure);
        // Snapped onto the line, not left at the pointer.
        const KwVector at = figure->controlPoints().position(0);
        // The pointer was put at about y = 1020, so exactly 1000 can only come from the line. In x
        // up to 60 units from the end are accepted, slightly more than the pointer's own distance
        // of 50.
        QCOMPARE(at.y, 1000.0);
        QVERIFY2(qAbs(at.x - 3000) <= 60, qPrintable(QString::number(at.x)));
        QCOMPARE(page->selection().size(), 1);
        QCOMPARE(page->selection().at(0), figure);
        // Making, placing and selecting the annotation together count as one undo step.
        QCOMPARE(page->undoStack()->currentStep(), steps + 1);

        // From the menu: the options are reloaded around the placing.
        m_log.clear();
        // The line is selected anew because the placing above left the annotation as the
        // selection.
        page->setSelection({line});
        page->addAnnotation();
        QCOMPARE(m_log, QStringList({"reload", "place menu", "reload"}));

        // Without a single selection the figure waits for the next click.
        m_log.clear();
        page->setSelection({});
        page->addAnnotation(&given);
        QVERIFY(m_log.isEmpty());
        // The three are the line and the two annotations placed above; the figure waiting for its
        // click is not yet in the page's list.
        QCOMPARE(page->figures().size(), 3);
        // A second request while one is under creation changes nothing.
        page->addAnnotation(&given);
        QCOMPARE(page->figures().size(), 3);
    }

    void saveToGallery()
    {
        GADFactory::registerMaker(QStringLiteral("KwFigGallery"), &GalleryFigure::make);
        const QString root = KwTest::sandboxPath() + QStringLiteral("/relaygalleries");
        // Galleries left by an earlier run would make the first count differ from 0 and lead the
        // first save down the path for an existing gallery.
        QDir(root).removeRecursively();
        QVERIFY(QDir().mkpath(root + QStringLiteral("/user")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/factory")));
        // The settings name both folders before the window is made, so its gallery collection
        // starts out on the empty ones.
        QSettings().setValue(QStringLiteral("Galleries/User"), root + QStringLiteral("/user/"));
        QSettings().setValue(QStringLiteral("Galleries/Factory"),
                             root + QStringLiteral("/factory/"));
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        auto *collection = qobject_cast<KwDrawCollection *>(window->collection());
        KwGalleryCollection *galleries = collection->galleries();
        QCOMPARE(galleries->userGalleryCount(), 0);

        KwFigure *a = addFigure(page, 1, KwVector(1000, 2000), KwVector(5000, 2000));
        KwFigure *b = addFigure(page, 1, KwVector(5000, 2000), KwVector(5000, 4000));
        // This is a copy of the control point, and dep refers into that copy. The link to a
        // reaches the figure only when setControlPoint writes the point back.
        KwControlPoint point = b->controlPoints().at(0);
        GADDependency &dep = point.dependency();
        dep.setLevel(KwLL_LOCKEDTOPOINT);
        dep.setParentID1(int(a->uniqueId()));
        b->setControlPoint(0, point);
        // Only the dialog that creates a gallery is given a name; other dialogs pass the cast as
        // null and are accepted as they are.
        m_dialogs.onExec = [](QDialog *dialog) {
            if (auto *create = qobject_cast<KwGalleryCreateDlg *>(dialog))
                create->lineEdit()->setText(QStringLiteral("Shapes"));
        };

        // Nothing selected: everything is saved; the page keeps its figures.
        const int before = GADFactory::global().size();
        page->saveToGallery();
        QCOMPARE(page->figures().size(), 2);
        // With nothing selected the page selects all its figures for the save, and they stay
        // selected afterwards.
        QCOMPARE(page->selection().size(), 2);
        // A completed save beeps once. The cancelled one at the end leaves the count where it was.
        QCOMPARE(m_dialogs.beeps, 1);
        QCOMPARE(galleries->userGalleryCount(), 1);
        QVERIFY(QFile::exists(root + QStringLiteral("/user/Shapes.gal")));
        KwGallery *shapes = galleries->gallery(galleries->lastCreatedGallery());
        QCOMPARE(shapes->figureCount(), 1);

        // The gallery figure the page made: the frame, its ratio and the copies.
        auto *made = dynamic_cast<GalleryFigure *>(GADFactory::global().figureFromId(before));
        // The factory's size before the save is used as the id of the first figure the save
        // creates. GalleryFigure declares no Q_OBJECT, hence dynamic_cast; null would mean that
        // another kind of figure was made.
        QVERIFY(made);
        // The frame: the selection's exact bounds in page units, as grouping takes them.
        const QRect extent = page->selectionExtent(1);
        QCOMPARE(made->controlPoints().position(0).x, double(extent.left()));
        QCOMPARE(made->controlPoints().position(0).y, double(extent.top()));
        // left() + width() is used because QRect::right() is one less: with a left of 1000 and a
        // width of 4000 it gives 4999, not 5000.
        QCOMPARE(made->controlPoints().position(2).x, double(extent.left() + extent.width()));
        QCOMPARE(made->controlPoints().position(2).y, double(extent.top() + extent.height()));
        // Both sides are converted before dividing; as integers a height of 2000 over a width of
        // 4000 would give 0 instead of 0.5.
        QCOMPARE(made->ratio, double(extent.height()) / double(extent.width()));
        QCOMPARE(made->members.size(), 2);
        KwFigure *copyA = made->members.at(0);
        KwFigure *copyB = made->members.at(1);
        QVERIFY(copyA != a && copyB != b);
        QCOMPARE(int(copyA->groupCount()), 1);
        // Stored in thousandths of the frame, mapped back to the page positions.
        const KwVector stored = copyA->controlPoints().position(0);
        QVERIFY(stored.x >= 0 && stored.x <= 1000 && stored.y >= 0 && stored.y <= 1000);
        // mappedPoint turns the stored thousandths back into page units. Less than one unit of
        // difference is allowed for the rounding on the way there and back.
        QVERIFY((copyA->controlPoints().mappedPoint(0) - KwVector(1000, 2000)).length() < 1);
        QVERIFY((copyB->controlPoints().mappedPoint(1) - KwVector(5000, 4000)).length() < 1);
        // The copied link names the copy of its parent.
        QCOMPARE(copyB->controlPoints().at(0).dependency().parentID1(), int(copyA->uniqueId()));
        // The original must go on naming a. Only the copy's link is redirected, so the page's own
        // figures stay tied to each other.
        QCOMPARE(b->controlPoints().at(0).dependency().parentID1(), int(a->uniqueId()));

        // With a user gallery the second save asks which one.
        page->setSelection({b});
        page->saveToGallery();
        QCOMPARE(m_dialogs.beeps, 2);
        // The save goes into the existing gallery: there is still one gallery, while its figures
        // grow from one to two.
        QCOMPARE(galleries->userGalleryCount(), 1);
        QCOMPARE(shapes->figureCount(), 2);

        // Cancelled: no gallery changes.
        m_dialogs.result = QDialog::Rejected;
        page->saveToGallery();
        QCOMPARE(shapes->figureCount(), 2);
        QCOMPARE(m_dialogs.beeps, 2);
    }

private:
    // Each case gets a window of its own and owns it. The arguments are set before startUp and
    // hold just the program's name, with no drawing to open.
    static std::unique_ptr<KwDraw> makeWindow()
    {
        auto window = std::make_unique<KwDraw>();
        window->setArguments({QStringLiteral("KwDraw7")});
        window->startUp();
        return window;
    }
    // Gives null when the current drawing is of another class. The cases use the result at once,
    // so they depend on a new window starting with a drawing page.
    static KwDrawWidget *pageOf(KwDraw *window)
    {
        return qobject_cast<KwDrawWidget *>(window->currentDrawing());
    }

    ScriptedDialogs m_dialogs;
    // The recorders and pending graphs write here through plain pointers; as a member it outlives
    // the windows, which are local to the cases.
    QStringList m_log;
};

KW_TEST_MAIN(TestDrawRelays)
#include "tst_drawrelays.moc"
