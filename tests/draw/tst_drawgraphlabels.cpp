#include "kwtest.h"
#include "kwdrawtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figurestext/kwfigannotation.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/functions/kwfunction5.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/mainwindow/kwmainwindow.h"
#include "text/annotation/kwannotation.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>

namespace {

using namespace KwDrawTest;

// A drawing window, shown, holding one graph figure of y = x^2 over -6 .. 6, selected.
struct LabelPage : GraphOnPage
{
    LabelPage()
        : GraphOnPage(QPoint(500, 380), showWindow)
    {
    }
    // "Add Annotation" of the item menu at a graph point; the label it puts on the page.
    KwFigAnnotation *labelAt(double x, double y)
    {
        const int before = page->figures().size();
        menuEntry(at(x, y), QStringLiteral("Add Annotation"));
        if (page->figures().size() != before + 1)
            return nullptr;
        return qobject_cast<KwFigAnnotation *>(page->figures().at(page->figures().size() - 1));
    }
};

// A label's text as drawn, its codes replaced, lines joined by " | ".
QString shownText(const KwFigAnnotation *label)
{
    QTextDocument shown;
    shown.setHtml(label->annotation().shownHtml());
    return shown.toPlainText().replace(QLatin1Char('\n'), QLatin1String(" | "));
}

// An overlay made with a tool of the graph editor: a drag from one graph point to another
// (a click where both are the same), and the point where its item menu opens.
struct OverlayAt
{
    QPointF from, to, menuAt;
};

// Two overlays of one kind on the graph, each with a label from its item menu, and what
// each label showed when made and where its anchor stood.
struct TwoLabelledOverlays : LabelPage
{
    void make(const QString &button, const OverlayAt &overlay)
    {
        // A click on an empty place of the graph first: a tool works on the overlay
        // selected inside the graph, when there is one, instead of making another.
        page->setSelection({figure});
        choose("select");
        clickAt(widget, at(4.5, 4.5));
        widget->grab();
        choose(qPrintable(button));
        const QPoint a = at(overlay.from.x(), overlay.from.y()), b = at(overlay.to.x(), overlay.to.y());
        if (a == b)
            clickAt(widget, a);
        else
            drag(widget, a, b);
        choose("select");
        widget->grab();
    }
    void label(int i, const OverlayAt &overlay)
    {
        page->setSelection({figure});
        labels[i] = labelAt(overlay.menuAt.x(), overlay.menuAt.y());
        QVERIFY(labels[i]);
        widget->grab();
        shown[i] = shownText(labels[i]);
        anchors[i] = labels[i]->controlPoints().position(0);
    }
    void remove(const OverlayAt &overlay)
    {
        page->setSelection({figure});
        clickAt(widget, at(overlay.menuAt.x(), overlay.menuAt.y()));
        widget->grab();
        QVERIFY(figure->hasSingleInnerSelection());
        QTest::keyClick(widget, Qt::Key_Delete);
        widget->grab();
    }
    int overlays()
    {
        int count = 0;
        for (KwGraphOverlayList *list : graph().overlayLists())
            count += list->size();
        return count;
    }
    // Both labels show what they showed when made, their anchors where they were.
    void labelsAsMade(const char *step)
    {
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(labels[i], step);
            QVERIFY2(shownText(labels[i]) == shown[i],
                     qPrintable(QStringLiteral("%1, label %2: %3, made as %4")
                                    .arg(QLatin1String(step)).arg(i).arg(shownText(labels[i]), shown[i])));
            QVERIFY2(near(labels[i]->controlPoints().position(0), anchors[i], 1),
                     qPrintable(QStringLiteral("%1, anchor of label %2").arg(QLatin1String(step)).arg(i)));
        }
    }

    KwFigAnnotation *labels[2] = {nullptr, nullptr};
    QString shown[2];
    KwVector anchors[2];
};

} // namespace

Q_DECLARE_METATYPE(OverlayAt)

// Labels hung on the items of a graph figure with the item menu's "Add Annotation": the
// values they show against the true ones, as the item changes, goes and comes back.
class TestDrawGraphLabels : public QObject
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

    void markedPointLabelReadsAsItsTip_data();
    void markedPointLabelReadsAsItsTip();
    void labelOfADeletedOverlayKeepsItsValues_data();
    void labelOfADeletedOverlayKeepsItsValues();
    void labelsFollowTheirOwnOverlay_data();
    void labelsFollowTheirOwnOverlay();
    void labelsFollowTheirOwnOverlayWhenSavedAndCopied_data();
    void labelsFollowTheirOwnOverlayWhenSavedAndCopied();
    void copiedGraphTakesItsLabels_data();
    void copiedGraphTakesItsLabels();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphLabels::markedPointLabelReadsAsItsTip_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("changedTo");
    QTest::addColumn<QString>("shownAfter");
    // Decimals, not the fractions of other points: the marked point's own texts.
    QTest::newRow("on a parabola") << "y=x^2" << QPointF(1.5, 2.25) << "( 1.5 , 2.25 )" << "y=x^3/3"
                                   << "( 1.5 , 1.125 )";
    // (0, 4) lies at t = 90 degrees on the circle; the point keeps its parameter, which
    // on the second circle is (4 sin 90, 4 cos 90) = (4, 0).
    QTest::newRow("on a parametric circle") << "x=4cos(t);y=4sin(t)" << QPointF(0, 4) << "( 0 , 4 ) | t = 90"
                                            << "x=4sin(t);y=4cos(t)" << "( 4 , 0 ) | t = 90";
}

// The label of a marked point shows what its tip showed, and follows the point when the
// function under it changes: coordinates and parameter.
void TestDrawGraphLabels::markedPointLabelReadsAsItsTip()
{
    QFETCH(QString, entered);
    QFETCH(QPointF, point);
    QFETCH(QString, shown);
    QFETCH(QString, changedTo);
    QFETCH(QString, shownAfter);
    LabelPage scene;
    KwGraphScene &g = scene.graph();
    g.functions()[0].options().setEntered(entered);
    scene.figure->markGraphChanged();
    scene.widget->grab();
    scene.choose("markedPoint");
    clickAt(scene.widget, scene.at(point.x(), point.y()));
    scene.choose("select");
    scene.widget->grab();
    QCOMPARE(g.markedPoints().size(), 1);

    moveTo(scene.widget, scene.at(point.x(), point.y()) + QPoint(1, 0));
    moveTo(scene.widget, scene.at(point.x(), point.y()));
    QCOMPARE(shownTip(scene.window.get()).replace(QLatin1Char('\n'), QLatin1String(" | ")), shown);
    KwFigAnnotation *label = scene.labelAt(point.x(), point.y());
    QVERIFY(label);
    scene.widget->grab();
    QCOMPARE(shownText(label), shown);

    g.functions()[0].options().setEntered(changedTo);
    scene.figure->markGraphChanged();
    scene.widget->grab();
    QCOMPARE(shownText(label), shownAfter);
    KwTest::saveImage(scene.window->grab().toImage(),
                      QStringLiteral("draw-graphlabels-marked-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
}

void TestDrawGraphLabels::labelOfADeletedOverlayKeepsItsValues_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("menuAt");
    QTest::addColumn<QString>("shown");
    // The integral of x^2 over -2 .. 2 is 16/3.
    QTest::newRow("integral") << "integral" << QPointF(-2, 5) << QPointF(2, 5) << QPointF(-1.5, 0.5)
                              << "int(-2,2) y=x^(2)   dx = (16)/3";
    QTest::newRow("ruler") << "ruler" << QPointF(-4, -4) << QPointF(-1, -4) << QPointF(-2.5, -4) << "3";
    QTest::newRow("marked point") << "markedPoint" << QPointF(2, 4) << QPointF(2, 4) << QPointF(2, 4)
                                  << "( 2 , 4 )";
}

// The item a label hangs on deleted: the label stays where it was with the values it
// showed (not codes emptied into " = "), and undo and redo keep it so.
void TestDrawGraphLabels::labelOfADeletedOverlayKeepsItsValues()
{
    QFETCH(QString, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, menuAt);
    QFETCH(QString, shown);
    LabelPage scene;
    scene.choose(qPrintable(button));
    const QPoint a = scene.at(from.x(), from.y()), b = scene.at(to.x(), to.y());
    if (a == b)
        clickAt(scene.widget, a);
    else
        drag(scene.widget, a, b);
    scene.choose("select");
    scene.widget->grab();
    KwGraphScene &g = scene.graph();
    auto overlays = [&g]() {
        int count = 0;
        for (KwGraphOverlayList *list : g.overlayLists())
            count += list->size();
        return count;
    };
    QCOMPARE(overlays(), 1);
    KwFigAnnotation *label = scene.labelAt(menuAt.x(), menuAt.y());
    QVERIFY(label);
    scene.widget->grab();
    QCOMPARE(shownText(label), shown);
    const KwVector anchor = label->controlPoints().position(0);

    scene.page->setSelection({scene.figure});
    clickAt(scene.widget, scene.at(menuAt.x(), menuAt.y()));
    scene.widget->grab();
    QVERIFY(scene.figure->hasSingleInnerSelection());
    QTest::keyClick(scene.widget, Qt::Key_Delete);
    scene.widget->grab();
    QCOMPARE(overlays(), 0);
    QCOMPARE(scene.page->figures().size(), 2);
    QCOMPARE(shownText(label), shown);
    QVERIFY(near(label->controlPoints().position(0), anchor, 1));
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-graphlabels-deleted-") + QString(button));

    scene.window->action(KwMainWindow::EditUndo)->trigger();
    scene.widget->grab();
    QCOMPARE(overlays(), 1);
    QCOMPARE(shownText(label), shown);
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    scene.widget->grab();
    QCOMPARE(overlays(), 0);
    QCOMPARE(shownText(label), shown);
}

namespace {

// Two overlays of a kind on y = x^2 (over -6 .. 6), a third made later, and the values
// the labels of the first two show.
void twoOverlaysOfAKind()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<OverlayAt>("first");
    QTest::addColumn<OverlayAt>("second");
    QTest::addColumn<OverlayAt>("third");
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<QString>("secondValue");
    // The integral of x^2 is x^3/3: 56/3 over -4 .. -2, 26/3 over 1 .. 3 (3/8 over -1 .. 0.5).
    QTest::newRow("integrals") << "integral" << OverlayAt{{-4, 5}, {-2, 5}, {-3, 1}}
                               << OverlayAt{{1, 5}, {3, 5}, {2, 1}} << OverlayAt{{-1, 5}, {0.5, 5}, {-0.5, 0.1}}
                               << "(56)/3" << "(26)/3";
    // Secants from x = -2 to -1 (y = -3x - 2), from 1 to 2 (y = 3x - 2) and from 0 to 2.
    QTest::newRow("secants") << "tangentLine" << OverlayAt{{-2, 4}, {-1, 4}, {-0.5, -0.5}}
                             << OverlayAt{{1, 1}, {2, 1}, {0.5, -0.5}} << OverlayAt{{0, 0}, {2, 0}, {1, 2}}
                             << "(x =-2" << "(x =1";
    QTest::newRow("marked points") << "markedPoint" << OverlayAt{{-2, 4}, {-2, 4}, {-2, 4}}
                                   << OverlayAt{{1.5, 2.25}, {1.5, 2.25}, {1.5, 2.25}}
                                   << OverlayAt{{-1, 1}, {-1, 1}, {-1, 1}} << "4" << "2.25";
    // Along y = x^2 the length is the integral of sqrt(1 + 4x^2): 4.952 over -2.6 .. -1.4
    // (where the drag's ends land), 2.5909 over 1.8 .. 2.4.
    QTest::newRow("arc lengths") << "arcLength" << OverlayAt{{-2.5, -3}, {-1.5, -3}, {-2, 4}}
                                 << OverlayAt{{1.8, -3}, {2.4, -3}, {2.1, 4.41}}
                                 << OverlayAt{{-0.5, -3}, {0.5, -3}, {0.3, 0.09}} << "= 4.952" << "= 2.59";
    QTest::newRow("rulers") << "ruler" << OverlayAt{{-5, -2}, {-2, -2}, {-3.5, -2}}
                            << OverlayAt{{1, -4}, {5, -4}, {3, -4}} << OverlayAt{{-5, -5}, {0, -5}, {-2.5, -5}}
                            << "3" << "4";
}

} // namespace

void TestDrawGraphLabels::labelsFollowTheirOwnOverlay_data()
{
    twoOverlaysOfAKind();
}

// Labels on two overlays of one kind: the first overlay deleted, another made, both
// undone and redone. Each label goes on showing its own overlay's values at its own
// place, the first one's kept as they were while its overlay is gone; neither takes
// on the values of an overlay that came to stand at its overlay's old index.
void TestDrawGraphLabels::labelsFollowTheirOwnOverlay()
{
    QFETCH(QString, button);
    QFETCH(OverlayAt, first);
    QFETCH(OverlayAt, second);
    QFETCH(OverlayAt, third);
    QFETCH(QString, firstValue);
    QFETCH(QString, secondValue);
    TwoLabelledOverlays scene;
    scene.make(button, first);
    scene.make(button, second);
    QCOMPARE(scene.overlays(), 2);
    scene.label(0, first);
    scene.label(1, second);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(scene.shown[0].contains(firstValue), qPrintable(scene.shown[0]));
    QVERIFY2(scene.shown[1].contains(secondValue), qPrintable(scene.shown[1]));
    QVERIFY(scene.shown[0] != scene.shown[1]);

    scene.remove(first);
    QCOMPARE(scene.overlays(), 1);
    scene.labelsAsMade("first deleted");
    scene.make(button, third);
    QCOMPARE(scene.overlays(), 2);
    scene.labelsAsMade("another made");
    KwTest::saveImage(scene.window->grab().toImage(),
                      QStringLiteral("draw-graphlabels-own-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));

    QAction *undo = scene.window->action(KwMainWindow::EditUndo);
    QAction *redo = scene.window->action(KwMainWindow::EditRedo);
    undo->trigger();
    scene.widget->grab();
    QCOMPARE(scene.overlays(), 1);
    scene.labelsAsMade("making undone");
    // The first overlay comes back as the last of its list.
    undo->trigger();
    scene.widget->grab();
    QCOMPARE(scene.overlays(), 2);
    scene.labelsAsMade("deleting undone");
    redo->trigger();
    scene.widget->grab();
    redo->trigger();
    scene.widget->grab();
    QCOMPARE(scene.overlays(), 2);
    scene.labelsAsMade("both redone");
    // The graph brought in front of its labels.
    scene.page->setSelection({scene.figure});
    scene.window->layoutFront();
    scene.widget->grab();
    QCOMPARE(scene.page->figures().at(2), scene.figure);
    scene.labelsAsMade("graph brought to front");
}

void TestDrawGraphLabels::labelsFollowTheirOwnOverlayWhenSavedAndCopied_data()
{
    twoOverlaysOfAKind();
}

// After the first of two labelled overlays was deleted and another made, the drawing
// saved and opened again, and the graph copied with its labels: every label shows what
// it showed, and the second one still follows its overlay when that is deleted.
void TestDrawGraphLabels::labelsFollowTheirOwnOverlayWhenSavedAndCopied()
{
    QFETCH(QString, button);
    QFETCH(OverlayAt, first);
    QFETCH(OverlayAt, second);
    QFETCH(OverlayAt, third);
    TwoLabelledOverlays scene;
    scene.make(button, first);
    scene.make(button, second);
    scene.label(0, first);
    scene.label(1, second);
    scene.remove(first);
    scene.make(button, third);
    QCOMPARE(scene.overlays(), 2);
    scene.labelsAsMade("before saving");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("labels.kwdx"));
    QVERIFY(scene.window->saveFile(path));
    scene.window->collection()->setModified(false);
    scene.window->fileClose();
    scene.window->openFile(path);
    scene.page = pageOf(scene.window.get());
    scene.widget = scene.window->drawCollection();
    scene.widget->grab();
    const KwFigureVector &figures = scene.page->figures();
    QCOMPARE(figures.size(), 3);
    scene.figure = qobject_cast<KwFigGraph *>(figures.at(0));
    QVERIFY(scene.figure);
    scene.labels[0] = qobject_cast<KwFigAnnotation *>(figures.at(1));
    scene.labels[1] = qobject_cast<KwFigAnnotation *>(figures.at(2));
    scene.widget->grab();
    scene.labelsAsMade("opened again");

    // The second overlay (now the first of its list) deleted in the opened drawing: its
    // label keeps its values; the third overlay's values show on no label.
    scene.remove(second);
    QCOMPARE(scene.overlays(), 1);
    scene.labelsAsMade("opened, second deleted");
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    scene.widget->grab();
    QCOMPARE(scene.overlays(), 2);
    scene.labelsAsMade("opened, deleting undone");

    // The graph and its two labels copied and pasted: the pasted labels show the same.
    scene.page->setSelection({scene.figure, scene.labels[0], scene.labels[1]});
    scene.window->action(KwMainWindow::EditCopy)->trigger();
    scene.window->action(KwMainWindow::EditPaste)->trigger();
    scene.widget->grab();
    const KwFigureVector &pasted = scene.page->figures();
    QCOMPARE(pasted.size(), 6);
    auto *pastedGraph = qobject_cast<KwFigGraph *>(pasted.at(3));
    QVERIFY(pastedGraph);
    for (int i = 0; i < 2; ++i) {
        auto *label = qobject_cast<KwFigAnnotation *>(pasted.at(4 + i));
        QVERIFY(label);
        QCOMPARE(shownText(label), scene.shown[i]);
    }
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-graphlabels-own-pasted-")
                                                          + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
}

// Labels put on a graph's items with "Add Annotation", the graph alone selected, copied
// (or cut), File > New and pasted: the graph comes with its curves and overlays and with
// its labels, each showing what it showed, hung on the pasted graph where it was hung on
// the copied one; a cut leaves none of them behind.
void TestDrawGraphLabels::copiedGraphTakesItsLabels_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVector<QPointF>>("labelled");
    const QVector<QPointF> crossings{{-1, 1}, {2, 4}};
    QTest::newRow("two crossings, copied") << "copy" << crossings;
    QTest::newRow("two crossings, cut") << "cut" << crossings;
    QTest::newRow("marked point, integral, tangent and curve") << "copy"
        << QVector<QPointF>{{-2, 4}, {0.5, 0.1}, {0, -2.25}, {-1.5, 2.25}};
}

void TestDrawGraphLabels::copiedGraphTakesItsLabels()
{
    QFETCH(QString, how);
    QFETCH(QVector<QPointF>, labelled);
    LabelPage scene;
    KwGraphScene &g = scene.graph();
    QVector<KwFunction5> records = g.model().functions();
    KwFunction5 line;
    line.setOptions(g.options().functionOptions[1]);
    line.options().setEntered(QStringLiteral("y=x+2"));
    records.append(line);
    g.model().setFunctions(records, nullptr);
    scene.widget->grab();
    // Each tool after a click on an empty place: a tool works on the overlay selected
    // inside the graph, when there is one, instead of making another.
    auto make = [&scene](const char *button, const QPointF &from, const QPointF &to) {
        scene.choose("select");
        clickAt(scene.widget, scene.at(4.5, -4.5));
        scene.choose(button);
        if (from == to)
            clickAt(scene.widget, scene.at(from.x(), from.y()));
        else
            drag(scene.widget, scene.at(from.x(), from.y()), scene.at(to.x(), to.y()));
    };
    make("markedPoint", {-2, 4}, {-2, 4});
    make("integral", {0, 0}, {1, 1});
    make("tangentLine", {1.5, 2.25}, {1.5, 2.25});
    make("table", {2.2, 4.84}, {2.2, 4.84});
    scene.choose("select");
    scene.widget->grab();
    int overlays = 0;
    for (KwGraphOverlayList *list : g.overlayLists())
        overlays += list->size();
    QCOMPARE(overlays, 4);
    QStringList shown;
    QVector<KwVector> anchors;
    for (const QPointF &p : labelled) {
        scene.page->setSelection({scene.figure});
        KwFigAnnotation *label = scene.labelAt(p.x(), p.y());
        QVERIFY2(label, qPrintable(QStringLiteral("no label at %1, %2").arg(p.x()).arg(p.y())));
        scene.widget->grab();
        shown << shownText(label);
        anchors << label->controlPoints().position(0) - scene.figure->controlPoints().position(0);
    }
    const int figures = 1 + labelled.size();
    QCOMPARE(scene.page->figures().size(), figures);

    scene.page->setSelection({scene.figure});
    scene.window->action(how == QLatin1String("cut") ? KwMainWindow::EditCut : KwMainWindow::EditCopy)->trigger();
    if (how == QLatin1String("cut"))
        QCOMPARE(scene.page->figures().size(), 0);
    scene.window->collection()->setModified(false);
    scene.window->action(KwMainWindow::FileNew)->trigger();
    KwDrawWidget *page = pageOf(scene.window.get());
    QCOMPARE(page->figures().size(), 0);
    scene.window->action(KwMainWindow::EditPaste)->trigger();
    scene.widget = scene.window->drawCollection();
    scene.widget->grab();
    const KwFigureVector &pasted = page->figures();
    QCOMPARE(pasted.size(), figures);
    auto *graph = qobject_cast<KwFigGraph *>(pasted.at(0));
    QVERIFY(graph);
    int pastedOverlays = 0;
    for (KwGraphOverlayList *list : graph->scene().overlayLists())
        pastedOverlays += list->size();
    QCOMPARE(pastedOverlays, overlays);
    QCOMPARE(graph->scene().functions().size(), 2);
    for (int i = 0; i < labelled.size(); ++i) {
        auto *label = qobject_cast<KwFigAnnotation *>(pasted.at(1 + i));
        QVERIFY(label);
        QCOMPARE(shownText(label), shown.at(i));
        QCOMPARE(label->controlPoints().at(0).dependency().parentID1(), int(graph->uniqueId()));
        const KwVector anchor = label->controlPoints().position(0) - graph->controlPoints().position(0);
        // Within a pixel of the graph: the pasted anchor sits on the item's own point.
        QVERIFY2(near(anchor, anchors.at(i), 1.5 * graph->controlPoints().usableScale()), qPrintable(QStringLiteral("label %1 at %2, %3, was %4, %5").arg(i).arg(anchor.x).arg(anchor.y).arg(anchors.at(i).x).arg(anchors.at(i).y)));
    }
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-graphlabels-pasted-")
                                                          + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    // One step takes the paste back whole.
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().size(), 0);
}

QTEST_MAIN(TestDrawGraphLabels)
#include "tst_drawgraphlabels.moc"
