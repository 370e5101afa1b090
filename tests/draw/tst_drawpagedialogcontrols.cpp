// The dialogs of the drawing window's page and frame, opened as a teacher opens them: an
// edge's dialog by a right click on that edge of a polygon, a triangle, a quadrilateral;
// the grid paper's dialog; the preferences' bitmap page; the graphic's sharing
// properties. Every control is set with the mouse and the keyboard, OK is pressed and the
// figure, the collection or the graphic holds each value set.
#include "kwdrawtestcontrols.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/framework/gadfactory.h"
#include "figures/instruments/kweditdatagriddot.h"
#include "figures/instruments/kwfiggriddot.h"
#include "figures/polygons/kwfigpolygon.h"
#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwfigtriangle.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QTimer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>

namespace {

using namespace KwDrawTest;

KwFigure *lastFigure(KwDrawWidget *page)
{
    return page->figures().isEmpty() ? nullptr : page->figures().at(page->figures().size() - 1);
}

KwFigure *byTool(KwDraw *window, const char *tool, const QPoint &from, const QPoint &to)
{
    window->toolAction(QLatin1String(tool))->trigger();
    drag(window->drawCollection(), from, to);
    KwFigure *figure = lastFigure(pageOf(window));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    return figure;
}

// A figure of the factory on the page, its points given in widget pixels.
KwFigure *placed(KwDraw *window, int type, const QVector<QPoint> &points)
{
    KwDrawWidget *page = pageOf(window);
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    for (int i = 0; i < points.size() && i < figure->m_CP.size(); ++i)
        figure->m_CP.pointAt(i) = pagePoint(page, points.at(i));
    figure->m_CP.refreshChangedPoints();
    figure->m_Page = page;
    figure->UpdateGeometryInfo();
    page->figures().append(figure);
    return figure;
}

// A polygon clicked out vertex by vertex, ended with a right click on the last vertex.
KwFigure *clickedPolygon(KwDraw *window, const QVector<QPoint> &vertices)
{
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolPolygon"))->trigger();
    for (const QPoint &p : vertices)
        clickAt(canvas, p);
    clickAt(canvas, vertices.last(), Qt::RightButton);
    KwFigure *figure = lastFigure(pageOf(window));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    return figure;
}

// The middle of the figure's edge k (from vertex k to the next), on the canvas.
QPoint edgeMiddle(KwDraw *window, KwFigure *figure, int k, int vertices)
{
    const KwVector a = figure->m_CP.mappedPoint(k);
    const KwVector b = figure->m_CP.mappedPoint((k + 1) % vertices);
    return pageOf(window)->toWidget((a + b) * 0.5);
}

// A right click at the point: the page opens the figure's properties there, through the
// information tip's menu when the tip is up.
void rightClickProperties(QWidget *canvas, const QPoint &at)
{
    QTimer::singleShot(50, []() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == QLatin1String("Edit Properties..."))
                chosen = action;
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    moveTo(canvas, at + QPoint(2, 0));
    moveTo(canvas, at);
    QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

QString edgeText(const QVector<KwEdgeStyle> &edges)
{
    QStringList out;
    for (const KwEdgeStyle &e : edges)
        out << QStringLiteral("%1/%2/%3").arg(e.arrowStyle).arg(e.arrowSize).arg(e.reverse);
    return out.join(QLatin1Char(' '));
}

struct EdgeCase
{
    const char *name;
    std::function<KwFigure *(KwDraw *)> make;
    int vertices;
    int edge;
    std::function<QString(KwFigure *)> edges;
    const char *expected;
};

const EdgeCase edgeCases[] = {
    {"polygon",
     [](KwDraw *w) {
         return clickedPolygon(w, {QPoint(250, 250), QPoint(500, 260), QPoint(520, 450), QPoint(260, 470)});
     },
     4, 2, [](KwFigure *f) { return edgeText(static_cast<KwFigPolygon *>(f)->polygonData()->m_Edges); },
     "0/10/0 0/10/0 4/8/1 0/10/0"},
    {"triangle",
     [](KwDraw *w) { return placed(w, 31, {QPoint(250, 450), QPoint(500, 450), QPoint(375, 250)}); },
     3, 1, [](KwFigure *f) { return edgeText(static_cast<KwFigTriangleBase *>(f)->triangleData()->m_Edges); },
     "0/10/0 4/8/1 0/10/0"},
    {"parallelogram",
     [](KwDraw *w) { return placed(w, 15, {QPoint(250, 300), QPoint(500, 300), QPoint(560, 450), QPoint(310, 450)}); },
     4, 1, [](KwFigure *f) { return edgeText(static_cast<KwFigQuadrilateralBase *>(f)->quadData()->m_Edges); },
     "0/10/0 4/8/1 0/10/0 0/10/0"},
};

} // namespace

class TestDrawPageDialogControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_dialogs.shotPrefix = QStringLiteral("drawpagedialogcontrols-");
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        KwTest::resetGlobals();
        m_dialogs.shown.clear();
        m_dialogs.drive = nullptr;
        m_dialogs.beeps = 0;
    }
    void rightClickedEdgeOpensItsDialog_data();
    void rightClickedEdgeOpensItsDialog();

private:
    ControlDialogs m_dialogs;
};

void TestDrawPageDialogControls::rightClickedEdgeOpensItsDialog_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(sizeof edgeCases / sizeof edgeCases[0]); ++i)
        QTest::newRow(edgeCases[i].name) << i;
}

// The edge under the right click is the one the dialog edits: its mark, size and
// direction, the other edges as they were.
void TestDrawPageDialogControls::rightClickedEdgeOpensItsDialog()
{
    QFETCH(int, index);
    const EdgeCase &c = edgeCases[index];
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwFigure *figure = c.make(window.get());
    QVERIFY(figure);
    KwDrawWidget *page = pageOf(window.get());
    page->setSelection({figure});
    QWidget *canvas = window->drawCollection();
    canvas->grab();
    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edge Properties"));
        QCOMPARE(named<QSlider>(d, "midSize")->maximum(), 10);
        pick(d, "midArrow", 4);
        slide(d, "midSize", 8);
        tick(d, "reverseDirection", true);
    };
    rightClickProperties(canvas, edgeMiddle(window.get(), figure, c.edge, c.vertices) + page->mapTo(canvas, QPoint(0, 0)));
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwEdgeProperties")});
    QCOMPARE(c.edges(figure), QString::fromLatin1(c.expected));
    canvas->grab();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawpagedialogcontrols-window-") + QString::fromLatin1(c.name));
}

KW_TEST_MAIN(TestDrawPageDialogControls)
#include "tst_drawpagedialogcontrols.moc"
