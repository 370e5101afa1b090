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
#include "figurestext/kweditdatatext.h"
#include "figurestext/kwfigtext.h"
#include "text/editor/kwmathhelpermenus.h"
#include "text/editor/kwtexteditor.h"
#include "foundation/widgets/kwfontsizecombo.h"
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
#include <QtWidgets/QTextEdit>

namespace {

using namespace KwDrawTest;

// Figures are kept in the order they were added, so the newest is at the end. On a page with no
// figures this gives null, which is what the callers test to tell that a click sequence or a drag
// made nothing.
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
    // The shorter of the two lists ends the loop: points beyond the figure's own are dropped, and
    // control points for which none is given keep the position the factory gave them.
    for (int i = 0; i < points.size() && i < figure->controlPoints().size(); ++i)
        figure->setControlPointPosition(i, pagePoint(page, points.at(i)));
    // The points were moved one by one from outside, so the figure's derived geometry is brought
    // up to date, on its page, before the page's list takes it in and it can be drawn or hit.
    figure->refreshChangedPoints();
    figure->setPage(page);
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
    // The ending click falls on the vertex just set and adds no corner of its own: four points
    // give a polygon of four edges, which the four entries of the expected text rely on.
    clickAt(canvas, vertices.last(), Qt::RightButton);
    KwFigure *figure = lastFigure(pageOf(window));
    // Back to the select tool, since with the polygon tool still chosen the test's next click on
    // the canvas would go to that tool and not to the finished figure.
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    return figure;
}

// The middle of the figure's edge k (from vertex k to the next), on the canvas.
QPoint edgeMiddle(KwDraw *window, KwFigure *figure, int k, int vertices)
{
    const KwVector a = figure->controlPoints().mappedPoint(k);
    // The remainder closes the outline: the last edge runs back to vertex 0, so edge 2 of a
    // triangle joins vertices 2 and 0. With k below the vertex count both indices stay in range.
    const KwVector b = figure->controlPoints().mappedPoint((k + 1) % vertices);
    // The point is in the page widget's own pixels, so a caller that clicks on the canvas must add
    // the page's offset there. Ends at (520, 450) and (260, 470) give the middle (390, 460).
    return pageOf(window)->toWidget((a + b) * 0.5);
}

// A right click at the point: the page opens the figure's properties there, through the
// information tip's menu when the tip is up.
void rightClickProperties(QWidget *canvas, const QPoint &at)
{
    rightClickMenuEntry(canvas, at, QStringLiteral("Edit Properties..."));
}

// Writes all edges as one line, each as mark/size/reversed, so that a single comparison shows both
// the edge changed and the ones left alone. "0/10/0 4/8/1 0/10/0" is a figure of three edges whose
// second has mark 4, size 8 and the reversed direction.
QString edgeText(const QVector<KwEdgeStyle> &edges)
{
    QStringList out;
    for (const KwEdgeStyle &e : edges)
        out << QStringLiteral("%1/%2/%3").arg(e.arrowStyle).arg(e.arrowSize).arg(e.reverse);
    return out.join(QLatin1Char(' '));
}

// One row of the edge test. The row's parts must agree: "edges" casts to the type of figure that
// "make" builds, without a check, and "expected" must hold one entry for each vertex, with the
// changed one at the position "edge".
struct EdgeCase
{
    const char *name;
    std::function<KwFigure *(KwDraw *)> make;
    // Needed to find where the outline closes; it must be the figure's real number of corners, or
    // the last edge's middle would be computed from the wrong pair of points.
    int vertices;
    // Counted from 0, as the vertices are: edge 2 of the polygon is its third edge, from the third
    // point to the fourth, and its changed entry is the third in the expected text.
    int edge;
    std::function<QString(KwFigure *)> edges;
    const char *expected;
};

const EdgeCase edgeCases[] = {
    {"polygon",
     [](KwDraw *w) {
         return clickedPolygon(w, {QPoint(250, 250), QPoint(500, 260), QPoint(520, 450), QPoint(260, 470)});
     },
     4, 2, [](KwFigure *f) { return edgeText(static_cast<KwFigPolygon *>(f)->style().edges()); },
     "0/10/0 0/10/0 4/8/1 0/10/0"},
    {"triangle",
     [](KwDraw *w) { return placed(w, 31, {QPoint(250, 450), QPoint(500, 450), QPoint(375, 250)}); },
     3, 1, [](KwFigure *f) { return edgeText(static_cast<KwFigTriangleBase *>(f)->style().edges()); },
     "0/10/0 4/8/1 0/10/0"},
    {"parallelogram",
     [](KwDraw *w) { return placed(w, 15, {QPoint(250, 300), QPoint(500, 300), QPoint(560, 450), QPoint(310, 450)}); },
     4, 1, [](KwFigure *f) { return edgeText(static_cast<KwFigQuadrilateralBase *>(f)->style().edges()); },
     "0/10/0 4/8/1 0/10/0 0/10/0"},
};

} // namespace

// Drives modal dialogs without a user: each test puts a function into the shared dialogs object,
// then triggers whatever opens the dialog. The function runs while the dialog is up, and by the
// time the triggering call returns the dialog is over and its results can be read.
class TestDrawPageDialogControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_dialogs.shotPrefix = QStringLiteral("drawpagedialogcontrols-");
        KwDialogs::setInstance(&m_dialogs);
    }
    // The dialogs object is a member of this test, so the global pointer to it is taken back
    // before the object is destroyed.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        KwTest::resetGlobals();
        // The tests compare the whole list of dialogs shown and the exact number of beeps, so
        // whatever an earlier test left would fail them. The old drive function goes too, or it
        // would be run on a dialog it was not written for.
        m_dialogs.shown.clear();
        m_dialogs.drive = nullptr;
        m_dialogs.beeps = 0;
    }
    void rightClickedEdgeOpensItsDialog_data();
    void rightClickedEdgeOpensItsDialog();
    void gridPaperDialogSetsEveryControl();
    void bitmapPreferencesReachTheCollection();
    void graphicPropertiesAndUserName();
    void textEditorPanelSetsEveryControl();

private:
    ControlDialogs m_dialogs;
};

void TestDrawPageDialogControls::rightClickedEdgeOpensItsDialog_data()
{
    QTest::addColumn<int>("index");
    // The row carries only the index into the table, so the struct with its functions need not be
    // known to Qt's meta-type system.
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
    // Renders the canvas at once, without waiting for the event loop, so that the figure just
    // added and selected has been laid out and painted before the click is aimed at it. The image
    // itself is not used.
    canvas->grab();
    // A check that fails in here returns from this function only: the failure is recorded, but the
    // test function carries on after the dialog. The same holds for the other drive functions.
    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edge Properties"));
        // The untouched edges read size 10, the slider's upper end, so the 8 set below is a real
        // change and shows up in the expected text.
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

// The paper's dialog: each style and type enables its own controls; every control set
// reaches the paper's record, and Set As Default the "GridDot" defaults.
void TestDrawPageDialogControls::gridPaperDialogSetsEveryControl()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    window->chooseTool(60);
    drag(window->drawCollection(), QPoint(150, 150), QPoint(650, 450));
    // A dynamic cast, so that a drag that made no figure, or one of another kind, ends in the
    // check below and not in a wrong access.
    auto *paper = dynamic_cast<KwFigGridDot *>(lastFigure(page));
    QVERIFY(paper);
    page->setTool(0);
    page->setSelection({paper});
    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Dots / Grid Properties"));
        auto enabled = [d](const char *name) { return named<QWidget>(d, name)->isEnabled(); };
        // The order of the clicks matters from here on: a control can be set only while the chosen
        // type and style enable it, so each value is entered in a state that allows it, and the
        // record must still hold it after later clicks have disabled its control.
        click(d, "hexagonal");
        QVERIFY(!enabled("dots") && !enabled("grid") && enabled("majorSize") && !enabled("minorSize"));
        QVERIFY(enabled("xMajorStyle") && !enabled("yMajorStyle") && !enabled("xLog"));
        click(d, "cartesian");
        click(d, "grid");
        QVERIFY(enabled("minorSize") && !enabled("majorAngle") && !enabled("pointStyle") && enabled("xLog"));
        // The log switches are set while the type is still cartesian, because polar disables them.
        // They are kept all the same: the record ends as polar with "log11".
        tick(d, "xLog", true);
        tick(d, "yLog", true);
        click(d, "polar");
        QVERIFY2(enabled("majorAngle") && enabled("minorAngle") && !enabled("xLog"), "polar grid");
        type(d, "majorSize", QStringLiteral("15mm"));
        type(d, "minorSize", QStringLiteral("3mm"));
        type(d, "majorAngle", QStringLiteral("30"));
        type(d, "minorAngle", QStringLiteral("5"));
        pick(d, "xMajorStyle", int(Qt::DashLine));
        typeWidth(d, "xMajorWidth", QStringLiteral("1.5pt"));
        pickColour(d, "xMajorColor", Qt::darkGreen);
        pick(d, "yMajorStyle", int(Qt::DotLine));
        typeWidth(d, "yMajorWidth", QStringLiteral("2pt"));
        pickColour(d, "yMajorColor", Qt::magenta);
        pick(d, "xMinorStyle", int(Qt::DashDotLine));
        typeWidth(d, "xMinorWidth", QStringLiteral("0.5pt"));
        pickColour(d, "xMinorColor", Qt::blue);
        pick(d, "yMinorStyle", int(Qt::SolidLine));
        typeWidth(d, "yMinorWidth", QStringLiteral("0.25pt"));
        pickColour(d, "yMinorColor", Qt::red);
        // Dots come last, since this style disables the line controls filled in above. The pens
        // set for the grid must survive the change, and the point controls become available only
        // now.
        click(d, "dots");
        QVERIFY(enabled("pointStyle") && enabled("pointSize") && !enabled("xMajorStyle"));
        pick(d, "pointStyle", 9);
        slide(d, "pointSize", 12);
        // Pressed after every other control, so that the defaults stored are the values just set;
        // the new paper made at the end of the test reads them back.
        click(d, "setAsDefault");
    };
    page->editFigureProperties();
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwGridDotProperties")});
    QCOMPARE(m_dialogs.beeps, 1);
    const KwEditDataGridDot &r = paper->style();
    // Each call fills the lowest numbered places still open, and a call with several texts fills
    // as many at once, so the order of the calls must follow the order of the numbers.
    const QString written = QStringLiteral("c%1 s%2 %3/%4 %5/%6 p%7/%8 %9 %10 %11 %12 log%13%14")
        .arg(r.coord()).arg(r.style()).arg(r.majorSize(), r.minorSize()).arg(r.majorAngle()).arg(r.minorAngle())
        .arg(r.pointType()).arg(r.size())
        .arg(penText(r.xGridMajorPen()), penText(r.yGridMajorPen()), penText(r.xGridMinorPen()), penText(r.yGridMinorPen()))
        .arg(r.xLog()).arg(r.yLog());
    // Polar is 2 and dots are 0 here. A pen reads style/width/colour: "2/1.5pt/#008000" is
    // Qt::DashLine, 1.5pt, Qt::darkGreen. The grid's pens and the log switches are present
    // although the final choice disabled their controls.
    QCOMPARE(written, QStringLiteral("c2 s0 15mm/3mm 30/5 p9/12 2/1.5pt/#008000 3/2pt/#ff00ff 4/0.5pt/#0000ff 1/0.25pt/#ff0000 log11"));
    // A new paper takes the defaults set.
    KwFigure *next = GADFactory::global().createFigure(60, false, 0);
    const KwEditDataGridDot &d = static_cast<KwFigGridDot *>(next)->style();
    QCOMPARE(QStringLiteral("c%1 s%2 %3 p%4/%5").arg(d.coord()).arg(d.style()).arg(d.majorSize()).arg(d.pointType()).arg(d.size()),
             QStringLiteral("c2 s0 15mm p9/12"));
}

// Tools > Preferences, its "Draw: Other" page: the three resolutions and the PNG switch
// reach the collection and its "BaseDoc" settings on OK; the zoom stays hidden here.
void TestDrawPageDialogControls::bitmapPreferencesReachTheCollection()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    m_dialogs.drive = [](QDialog *d) {
        auto *list = named<QListWidget>(d, "tree");
        const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("Draw: Other"), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // Item rectangles are given in the viewport's coordinates, and the viewport is also the
        // widget that receives the mouse, so the click goes there and not to the list itself. The
        // count checked before it keeps first() from being called on an empty list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
        // The starting values are checked first, so that 72 and the unticked switch below are
        // known to be changes and not what was there already.
        QCOMPARE(named<QComboBox>(d, "copyResolution")->currentText(), QStringLiteral("300 (Default)"));
        QVERIFY(named<QCheckBox>(d, "transparentPNG")->isChecked());
        // A child of a hidden page also reports itself as not visible, so this check says
        // something only after the click has brought its page to the front.
        QVERIFY(!named<QWidget>(d, "viewZoom")->isVisible());
        QVERIFY(!named<QWidget>(d, "label_4")->isVisible());
        pick(d, "copyResolution", 72);
        pick(d, "exportResolution", 600);
        pick(d, "oleResolution", 150);
        tick(d, "transparentPNG", false);
    };
    window->action(KwMainWindow::Preferences)->trigger();
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwDrawPreferenceTree")});
    KwGraphicCollection *collection = window->drawCollection();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(collection->copyResolution()).arg(collection->exportResolution())
                 .arg(collection->oleResolution()).arg(collection->transparentPNG()),
             QStringLiteral("72 600 150 0"));
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("BaseDoc/copyResolution")).toInt(), 72);
    QCOMPARE(settings.value(QStringLiteral("BaseDoc/transparentPNG")).toBool(), false);
}

// The status bar's Properties button: Public, topic and link reach the graphic, the link
// button shows; the user-name dialog keeps a new name and refuses an empty one.
void TestDrawPageDialogControls::graphicPropertiesAndUserName()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QPushButton *properties = nullptr;
    QPushButton *link = nullptr;
    // The buttons are told apart by their tool tips, so rewording a tip breaks this search; the
    // pointers then stay null and the check after the loop fails.
    for (QPushButton *b : window->statusBar()->findChildren<QPushButton *>()) {
        if (b->toolTip() == QLatin1String("Edit Graphic Properties"))
            properties = b;
        if (b->toolTip() == QLatin1String("Open linked information in browser"))
            link = b;
    }
    QVERIFY(properties && link);
    // A button is visible only if its window is too, which is why the window is shown and exposed
    // first. Hidden now and visible after the dialog, the button is seen to follow the link.
    QVERIFY(!link->isVisible());
    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Graphic Properties"));
        tick(d, "graphicPublic", true);
        type(d, "tags", QStringLiteral("circles"));
        type(d, "meta", QStringLiteral("https://example.org/circles"));
    };
    QTest::mouseClick(properties, Qt::LeftButton);
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwGraphicProperties")});
    KwGraphicBase *graphic = window->drawCollection()->currentGraphic();
    QCOMPARE(QStringLiteral("%1|%2|%3").arg(graphic->permissions(), graphic->tags(), graphic->meta()),
             QStringLiteral("public|circles|https://example.org/circles"));
    QVERIFY(link->isVisible());

    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Create/Enter A Username"));
        QVERIFY(!named<QLineEdit>(d, "userName")->text().isEmpty());
        type(d, "userName", QStringLiteral("teacher7"));
    };
    window->changeUsername();
    QCOMPARE(window->cloudUserName(), QStringLiteral("teacher7"));
    // An empty name is entered over "teacher7"; the comparison after it shows that the earlier
    // name stays in force.
    m_dialogs.drive = [](QDialog *d) { type(d, "userName", QString()); };
    window->changeUsername();
    QCOMPARE(window->cloudUserName(), QStringLiteral("teacher7"));
}

// The text tool's click opens the text editor panel on a new text box: every control of
// its three rows reaches the box's text, and Set As Default the "Default Text" group.
void TestDrawPageDialogControls::textEditorPanelSetsEveryControl()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolText"))->trigger();
    // The place is given in drawing units and turned first into the page's pixels, then into the
    // canvas's, so it does not depend on the zoom or on where the page lies.
    clickAt(canvas, page->toWidget(KwVector(3000, 3000)) + page->mapTo(canvas, QPoint(0, 0)));
    QVERIFY(page->isEditingText());
    auto *panel = window->findChild<KwTextEditor *>();
    QVERIFY(panel && panel->isVisible());
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    QVERIFY(box);
    QTextEdit *text = panel->textEdit();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Area "));
    tick(panel, "autoequate", false);
    QVERIFY(panel->equation()->isEnabled());
    // The button is a switch: pressed here it starts the equation, pressed again after the 3 it
    // ends it, so that "Area " stays outside and "x<=3" inside.
    click(panel, "Equation");
    QTest::keyClicks(text, QStringLiteral("x"));
    panel->helpers()->action(QStringLiteral("lessEqual"))->trigger();
    QTest::keyClicks(text, QStringLiteral("3"));
    click(panel, "Equation");
    // Without a selection the font controls would apply only to text typed afterwards; with
    // everything selected they reach the words and the equation already there.
    text->selectAll();
    typeFamily(panel, "FontName", QStringLiteral("DejaVu Serif"));
    typeWidth(panel, "FontSize", QStringLiteral("11"));
    // The buttons walk the sizes of the list and do not add a point each time: 11 goes to 12, then
    // to 14, and one step down returns to 12, the size the html and the saved font must show.
    click(panel, "Increase");
    QCOMPARE(panel->fontSizeBox()->currentText(), QStringLiteral("12"));
    click(panel, "Increase");
    QCOMPARE(panel->fontSizeBox()->currentText(), QStringLiteral("14"));
    click(panel, "Decrease");
    QCOMPARE(panel->fontSizeBox()->currentText(), QStringLiteral("12"));
    click(panel, "Bold");
    click(panel, "Italic");
    click(panel, "StrikeOut");
    click(panel, "justifyRight");
    pickColour(panel, "FontColor", Qt::darkGreen);
    click(panel, "columnVector");
    QVERIFY(!box->style().equationOptions().detectColumnVectors());
    click(panel, "setAsDefault");
    QCOMPARE(m_dialogs.beeps, 1);
    const QString html = box->style().html();
    QCOMPARE(box->style().text(), QStringLiteral("Area x<=3"));
    // The part is also the failure message, so a missing format names itself.
    for (const char *part : {"DejaVu Serif", "font-size:12pt", "font-weight:600", "font-style:italic",
                             "line-through", "underline", "#008000", "align=\"right\""})
        QVERIFY2(html.contains(QLatin1String(part)), part);
    QCOMPARE(box->style().equationMode(), 0);
    QSettings settings;
    const QFont saved = settings.value(QStringLiteral("Default Text/Font")).value<QFont>();
    QCOMPARE(fontText(saved, settings.value(QStringLiteral("Default Text/FontColor")).value<QColor>()),
             QStringLiteral("DejaVu Serif 12 bi #008000"));
    canvas->repaint();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawpagedialogcontrols-window-texteditor"));
    // The select tool is chosen before the click, because a click with the text tool opens a new
    // box. The point clicked is far from the box at (3000, 3000), so the click lands outside it
    // and ends the editing.
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(canvas, page->toWidget(KwVector(20000, 20000)) + page->mapTo(canvas, QPoint(0, 0)));
    QVERIFY(!page->isEditingText());
}

KW_TEST_MAIN(TestDrawPageDialogControls)
#include "tst_drawpagedialogcontrols.moc"
