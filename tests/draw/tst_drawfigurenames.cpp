/*
 * Draws a polygon or a Venn diagram on a page with its own tool, then presses on its outline with
 * the select tool, drags it, and compares the status bar text taken in mid-drag with the expected
 * name. The data rows pair each tool with that name. Window, page and figure are made anew for
 * each row, while the dialogs object serves the whole run and the globals are reset before each
 * row.
 */
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadcandidate.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/polygons/kwfigpolygon.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QStatusBar>

namespace {

using namespace KwDrawTest;

} // namespace

// A figure dragged on the page names itself in the window's status bar with its
// measurement text: the regular polygons and the Venn diagrams as much as the others.
class TestDrawFigureNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    // The global pointer is taken back here because m_dialogs dies with the test object.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { KwTest::resetGlobals(); }
    void draggedFigureShowsItsName_data();
    void draggedFigureShowsItsName();

private:
    SilentDialogs m_dialogs;
};

void TestDrawFigureNames::draggedFigureShowsItsName_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("name");
    QTest::newRow("regular polygon by its centre") << "toolPolygonRegularCentre" << "Polygon";
    QTest::newRow("regular polygon on a side") << "toolPolygonRegularSide" << "Polygon";
    QTest::newRow("two circle Venn diagram") << "toolVenn2" << "Two Circle Venn Diagram";
    QTest::newRow("three circle Venn diagram") << "toolVenn3" << "Three Circle Venn Diagram";
}

void TestDrawFigureNames::draggedFigureShowsItsName()
{
    QFETCH(QString, tool);
    QFETCH(QString, name);
    auto window = makeWindow();
    GADSettings::setAttractionMode(0);
    window->resize(1000, 760);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(tool)->trigger();
    drag(widget, QPoint(300, 250), QPoint(520, 430));
    QVERIFY(!page->figures().isEmpty());
    // The figure just drawn is the last one on the page; the check above keeps the index from
    // becoming -1.
    KwFigure *figure = page->figures().at(page->figures().size() - 1);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();

    // Pressed on its outline: the middle of its first edge, or of its frame's left side.
    GADCandidateList edges;
    if (auto *polygon = qobject_cast<KwFigPolygon *>(figure))
        polygon->edgeLines(edges, 0);
    // For a figure that is no KwFigPolygon the list stays empty and edge is null, so the point
    // comes from control points 0 and 3 instead.
    const auto *edge = edges.count() > 0 ? dynamic_cast<const GADLine *>(edges.at(0).shape()) : nullptr;
    const KwVector on =
        edge ? (edge->start() + edge->end()) * 0.5
             : (figure->controlPoints().mappedPoint(0) + figure->controlPoints().mappedPoint(3))
                   * 0.5;
    page->setSelection({figure});
    const QPoint from = page->toWidget(on);
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    moveTo(widget, from + QPoint(15, 10), Qt::LeftButton);
    moveTo(widget, from + QPoint(30, 20), Qt::LeftButton);
    // Read while the button is still down. The comparison waits for the release, because a failed
    // QCOMPARE returns at once and would leave the button pressed.
    const QString shown = window->statusBar()->currentMessage();
    window->repaint();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawfigurenames-") + tool);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 20));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), figure);
    QCOMPARE(shown, name);
}

KW_TEST_MAIN(TestDrawFigureNames)
#include "tst_drawfigurenames.moc"
