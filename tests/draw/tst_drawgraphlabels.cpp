#include "kwtest.h"
#include "kwdrawtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "figurestext/kwfigannotation.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/functions/kwfunction5.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/mainwindow/kwmainwindow.h"
#include "text/annotation/kwannotation.h"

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

} // namespace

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
        GADSettings::attractionMode = 0;
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void markedPointLabelReadsAsItsTip_data();
    void markedPointLabelReadsAsItsTip();
    void labelOfADeletedOverlayKeepsItsValues_data();
    void labelOfADeletedOverlayKeepsItsValues();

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
    KwGraphWidget &g = scene.graph();
    g.functions[0].options.Entered = entered;
    scene.figure->markGraphChanged();
    scene.widget->grab();
    scene.choose("markedPoint");
    clickAt(scene.widget, scene.at(point.x(), point.y()));
    scene.choose("select");
    scene.widget->grab();
    QCOMPARE(g.markedPoints.size(), 1);

    moveTo(scene.widget, scene.at(point.x(), point.y()) + QPoint(1, 0));
    moveTo(scene.widget, scene.at(point.x(), point.y()));
    QCOMPARE(shownTip(scene.window.get()).replace(QLatin1Char('\n'), QLatin1String(" | ")), shown);
    KwFigAnnotation *label = scene.labelAt(point.x(), point.y());
    QVERIFY(label);
    scene.widget->grab();
    QCOMPARE(shownText(label), shown);

    g.functions[0].options.Entered = changedTo;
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
    KwGraphWidget &g = scene.graph();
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

QTEST_MAIN(TestDrawGraphLabels)
#include "tst_drawgraphlabels.moc"
