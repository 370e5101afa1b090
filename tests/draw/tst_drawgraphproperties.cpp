#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwteststreams.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwannotationrelay.h"
#include "text/annotation/kwannotation.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "graph/pages/kwgraphproperties5.h"
#include "shell/properties/kwpropertiespage.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/plane/kwaxis5.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/widget/kwgraphwidget.h"

#include "shell/undo/kwundostack.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtGui/QClipboard>
#include <QtGui/QTextDocument>
#include <QtGui/QGuiApplication>
#include <QtGui/QPolygonF>

#include <cmath>
#include <functional>

namespace {

using namespace KwDrawTest;

const QColor gridRed(220, 0, 0);

// The graph properties dialog runs the test's script on the shown dialog; a colour
// dialog answers gridRed; message boxes answer their first button.
class ScriptedDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *colours = qobject_cast<QColorDialog *>(dialog)) {
            colours->setCurrentColor(gridRed);
            return QDialog::Accepted;
        }
        auto *properties = qobject_cast<KwGraphProperties5 *>(dialog);
        if (!properties || !script)
            return QDialog::Rejected;
        ++opened;
        properties->show();
        if (!QTest::qWaitForWindowExposed(properties))
            return QDialog::Rejected;
        script(properties);
        const int result = properties->result();
        properties->hide();
        return result;
    }
    std::function<void(KwGraphProperties5 *)> script;
    int opened = 0;
};

template <class W>
W *child(QWidget *parent, const char *name)
{
    W *widget = parent->findChild<W *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

void clickBox(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void typeText(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Keys typed one by one, as a keyboard that has the letters beyond ASCII (θ, ²) sends them.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void showRow(KwGraphProperties5 *dialog, int row)
{
    QListWidget *tree = dialog->tree();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(tree->item(row)).center());
}

// What the drawing stores of the figure: its record text and its stream record.
QByteArray storedBytes(KwFigGraph *figure)
{
    QByteArray bytes = figure->toRecordText(KwRecord::WriteVerbose).toUtf8();
    bytes += KwTest::streamBytes([&](QDataStream &stream) { figure->write(stream); });
    return bytes;
}

int countNear(const QImage &image, const QRect &box, const QColor &colour)
{
    int n = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 50 && std::abs(c.green() - colour.green()) < 50
                && std::abs(c.blue() - colour.blue()) < 50)
                ++n;
        }
    }
    return n;
}

int countColour(const QImage &image, const QRect &box, const QColor &colour)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && c.green() < 90 && c.blue() < 90)
                ++n;
        }
    }
    return n;
}

// A point of the graph (in its own coordinates) as a widget point of the window's canvas.
QPoint graphPoint(KwDrawWidget *page, QWidget *widget, KwFigGraph *figure, double x, double y)
{
    const KwVector drawing =
        figure->scene().plane().toScreen(x, y) * figure->controlPoints().usableScale();
    return page->toWidget(drawing) + page->mapTo(widget, QPoint(0, 0));
}

void chooseTool(KwDraw *window, const char *button)
{
    auto *toolbar = qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar());
    QVERIFY(toolbar);
    auto *b = toolbar->findChild<QAbstractButton *>(QString::fromLatin1(button));
    QVERIFY(b);
    b->click();
}

// A red pixel, also where a thin line is smoothed into pink.
bool reddish(const QColor &c)
{
    return c.red() > c.green() + 40 && c.red() > c.blue() + 40;
}

// Red pixels of a picture that another picture of the same box does not have there.
int newRedPixels(const QImage &before, const QImage &after, const QRect &box)
{
    int n = 0;
    const QRect inside = box.intersected(after.rect()).intersected(before.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = after.pixelColor(x, y);
            if (before.pixelColor(x, y) != c && reddish(c))
                ++n;
        }
    }
    return n;
}

// A graph figure dragged out with the graph tool and given the saddle z = x^2 - y^2, laid
// out and shown in 3-D with the select tool back; null when it did not come about.
KwFigGraph *addSaddleGraph(KwDraw *window, KwDrawWidget *page, QWidget *widget)
{
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(560, 440));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().isEmpty() ? nullptr : page->figures().at(0));
    if (!figure)
        return nullptr;
    KwFunction5 saddle;
    saddle.setOptions(figure->scene().options().functionOptions[0]);
    saddle.options().setEntered(QStringLiteral("z=x^2-y^2"));
    figure->scene().functions().append(saddle);
    figure->markGraphChanged();
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    widget->grab();
    return figure->scene().is3D() ? figure : nullptr;
}

// Selects the graph by a click inside it and opens its properties from the selection's
// properties icon, which stands where the selection was last painted.
void openPropertiesFromIcon(QWidget *widget, KwDrawWidget *page)
{
    clickAt(widget, QPoint(330, 260));
    QCOMPARE(page->selection().size(), 1);
    widget->grab();
    clickAt(widget, page->toWidget(page->propertiesPos()) + page->mapTo(widget, QPoint(0, 0)));
}

} // namespace

// The graph figure's properties on the real page: opened from its properties icon, axis
// ranges, a logarithmic scale, the grid colour and an equation title changed and applied
// on OK, shown on the page and taken back by one Undo; Cancel leaves the stored figure
// byte for byte.
class TestDrawGraphProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs.script = nullptr;
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void okAppliesCancelKeepsUndoTakesBack();
    void surfaceGetsTheSpacePages();
    void teacherPlotsTwoFunctions();
    void typedFunctionDrawsItsCurve_data();
    void typedFunctionDrawsItsCurve();
    void functionAndAxisInOneStep();
    void tipFollowsTheDialogAndUndo();
    void textColourShowsAndStays_data();
    void textColourShowsAndStays();
    void spaceTitleColourShowsAndStays();
    void shadingStaysWithTheLineBeingEdited_data();
    void shadingStaysWithTheLineBeingEdited();
    void fieldEditedInPlace_data();
    void fieldEditedInPlace();

private:
    ScriptedDialogs m_dialogs;
};

void TestDrawGraphProperties::okAppliesCancelKeepsUndoTakesBack()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(560, 440));
    auto *figure = qobject_cast<KwFigGraph *>((page->figures().isEmpty() ? nullptr : page->figures().at(0)));
    QVERIFY(figure);
    QVERIFY(figure->hasPropertiesDialog());
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    clickAt(widget, QPoint(330, 260));
    QCOMPARE(page->selection().size(), 1);
    const QImage before = widget->grab().toImage();
    const QPoint icon = page->toWidget(page->propertiesPos()) + offset;
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                            .normalized();
    QVERIFY(countColour(before, frame, gridRed) < 20);

    // Cancel after editing every page: the stored figure is the same, byte for byte.
    const QByteArray original = storedBytes(figure);
    const QString originalText = figure->scene().model().toRecordText(KwRecord::WriteVerbose);
    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        showRow(dialog, 0);
        typeText(child<QLineEdit>(dialog->currentPage(), "yNotate"), QStringLiteral("changed"));
        showRow(dialog, 1);
        typeText(child<QLineEdit>(dialog->currentPage(), "xMin"), QStringLiteral("-1"));
        showRow(dialog, 2);
        QTest::mouseClick(child<KwColorButton>(dialog->currentPage(), "xMajorColor"), Qt::LeftButton);
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    clickAt(widget, icon);
    QCOMPARE(m_dialogs.opened, 1);
    QCOMPARE(storedBytes(figure), original);
    // A double click inside the graph opens the same dialog.
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(330, 260));
    QCOMPARE(m_dialogs.opened, 2);
    QCOMPARE(storedBytes(figure), original);
    QCOMPARE(page->figures().size(), 1);
    clickAt(widget, QPoint(330, 260));
    QCOMPARE(page->selection().size(), 1);

    // OK: ranges, a logarithmic y scale, the grid colour and an equation as the y title.
    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Graph Properties"));
        showRow(dialog, 0);
        typeText(child<QLineEdit>(dialog->currentPage(), "yNotate"), QStringLiteral("y=x^2/3"));
        clickBox(child<QCheckBox>(dialog->currentPage(), "yEqn"));
        showRow(dialog, 1);
        QCOMPARE(dialog->tree()->currentRow(), 1);
        for (const char *box : {"xAutoMin", "xAutoMax", "yAutoMin", "yAutoMax"}) {
            if (child<QCheckBox>(dialog->currentPage(), box)->isChecked())
                clickBox(child<QCheckBox>(dialog->currentPage(), box));
        }
        typeText(child<QLineEdit>(dialog->currentPage(), "xMin"), QStringLiteral("-3"));
        typeText(child<QLineEdit>(dialog->currentPage(), "xMax"), QStringLiteral("4"));
        typeText(child<QLineEdit>(dialog->currentPage(), "yMin"), QStringLiteral("0.1"));
        typeText(child<QLineEdit>(dialog->currentPage(), "yMax"), QStringLiteral("100"));
        clickBox(child<QCheckBox>(dialog->currentPage(), "yLog"));
        showRow(dialog, 2);
        for (const char *button : {"xMajorColor", "yMajorColor", "xMinorColor", "yMinorColor"})
            QTest::mouseClick(child<KwColorButton>(dialog->currentPage(), button), Qt::LeftButton);
        KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("draw_graph_properties_grid"));
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    const int steps = page->undoStack()->currentStep();
    clickAt(widget, icon);
    QCOMPARE(m_dialogs.opened, 3);
    QCOMPARE(page->undoStack()->currentStep(), steps + 1);
    const KwOptionPlane5 &plane = figure->scene().options().plane();
    QCOMPARE(plane.xOpt().min(), QStringLiteral("-3"));
    QCOMPARE(plane.xOpt().max(), QStringLiteral("4"));
    QCOMPARE(plane.yOpt().min(), QStringLiteral("0.1"));
    QVERIFY(plane.yOpt().isLog());
    QVERIFY(!plane.xOpt().isLog());
    QCOMPARE(plane.yOpt().notateEnd(), QStringLiteral("y=x^2/3"));
    QVERIFY(plane.yOpt().notateEndEqn());
    QCOMPARE(plane.grid().xGridMajorPen().color(), gridRed);
    QCOMPARE(plane.grid().yGridMinorPen().color(), gridRed);

    // The page shows them: a red grid in the frame, the axis laid out on the new range.
    page->clearSelection();
    const QImage after = widget->grab().toImage();
    KwTest::saveImage(after, QStringLiteral("draw_graph_properties_ok"));
    const int red = countColour(after, frame, gridRed);
    QVERIFY2(red > 500, qPrintable(QString::number(red)));
    const KwGraphScene &graph = figure->scene();
    QVERIFY(graph.plane().yAxis() && graph.plane().xAxis());

    // One Undo takes the whole edit back.
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(figure->scene().model().toRecordText(KwRecord::WriteVerbose), originalText);
    const QImage undone = widget->grab().toImage();
    QVERIFY(countColour(undone, frame, gridRed) < 20);
    window->action(KwMainWindow::EditRedo)->trigger();
    QVERIFY(figure->scene().options().plane().yOpt().isLog());
}

void TestDrawGraphProperties::surfaceGetsTheSpacePages()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigGraph *figure = addSaddleGraph(window.get(), page, widget);
    QVERIFY(figure);
    // Kept beside the pictures, for opening in the program by hand.
    QVERIFY(window->saveFile(QStringLiteral(KW_SOURCE_DIR "/test-output/draw_graph_saddle.kwd")));
    clickAt(widget, QPoint(330, 260));
    QCOMPARE(page->selection().size(), 1);
    widget->grab();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                            .normalized();
    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("3D Graph Properties"));
        QCOMPARE(dialog->tree()->item(0)->text(), QStringLiteral("Axes 3D"));
        showRow(dialog, 0);
        typeText(child<QLineEdit>(dialog->currentPage(), "zNotate"), QStringLiteral("height"));
        showRow(dialog, 1);
        typeText(child<QLineEdit>(dialog->currentPage(), "zMin"), QStringLiteral("-50"));
        typeText(child<QLineEdit>(dialog->currentPage(), "zMax"), QStringLiteral("50"));
        showRow(dialog, 2);
        for (const char *button : {"xMajorColor", "xMinorColor"})
            QTest::mouseClick(child<KwColorButton>(dialog->currentPage(), button), Qt::LeftButton);
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    const int opened = m_dialogs.opened;
    // The properties icon stands where the selection was last painted.
    widget->grab();
    clickAt(widget, page->toWidget(page->propertiesPos()) + offset);
    QCOMPARE(m_dialogs.opened, opened + 1);
    const KwOptionSpace3D &space = figure->scene().options().space();
    QCOMPARE(space.zOpt().notateEnd(), QStringLiteral("height"));
    QCOMPARE(space.zOpt().min(), QStringLiteral("-50"));
    QCOMPARE(space.grid().xGridMajorPen().color(), gridRed);
    page->clearSelection();
    const QImage after = widget->grab().toImage();
    KwTest::saveImage(after, QStringLiteral("draw_graph_properties_3d_ok"));
    const int red = countColour(after, frame, gridRed);
    QVERIFY2(red > 200, qPrintable(QString::number(red)));
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(figure->scene().options().space().zOpt().notateEnd(), QStringLiteral("z"));
}

// The teacher's road: the graph tool, a frame dragged, the quick entry page opening on
// its own, two functions typed and plotted, the x range changed on the scales page, the
// drawing saved, closed and opened again, and the graph copied as a picture.
void TestDrawGraphProperties::teacherPlotsTwoFunctions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("road.kwd"));
    QString written;
    QString tangentAt;
    QColor colours[2];
    const int opened = m_dialogs.opened;
    {
        auto window = makeWindow();
        KwDrawWidget *page = pageOf(window.get());
        QWidget *widget = window->drawCollection();
        m_dialogs.script = [](KwGraphProperties5 *dialog) {
            QCOMPARE(dialog->tree()->currentItem()->text(), QStringLiteral("Quick Entry"));
            auto *list = child<QTextEdit>(dialog->currentPage(), "functionEntry");
            QVERIFY(list->isVisible());
            QTest::keyClicks(list, QStringLiteral("y=x^2-2"));
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClicks(list, QStringLiteral("y=sin x"));
            KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("draw_graph_quick_entry"));
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        };
        window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
        drag(widget, QPoint(100, 80), QPoint(560, 440));
        QCOMPARE(m_dialogs.opened, opened + 1);
        auto *figure = qobject_cast<KwFigGraph *>(page->figures().isEmpty() ? nullptr : page->figures().at(0));
        QVERIFY(figure);
        KwGraphScene &graph = figure->scene();
        QCOMPARE(graph.functions().size(), 2);
        QCOMPARE(graph.functions().at(0).options().entered(), QStringLiteral("y=x^2-2"));
        QCOMPARE(graph.functions().at(1).options().entered(), QStringLiteral("y=sin x"));
        for (int i = 0; i < 2; ++i)
            colours[i] = graph.functions().at(i).options().pen().color();
        QVERIFY(colours[0] != colours[1]);
        const QPoint offset = page->mapTo(widget, QPoint(0, 0));
        const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                                  page->toWidget(figure->controlPoints().position(2)) + offset)
                                .normalized();
        const QImage plotted = widget->grab().toImage();
        KwTest::saveImage(plotted, QStringLiteral("draw_graph_two_functions"));
        for (const QColor &c : colours)
            QVERIFY2(countNear(plotted, frame, c) > 150, qPrintable(c.name()));

        // Kept beside the pictures, for taking the rest of the road by hand.
        QVERIFY(window->saveFile(QStringLiteral(KW_SOURCE_DIR "/test-output/draw_graph_two_functions.kwd")));

        // The roots from the graph editor toolbar: in its marked points mode a click on an
        // x intercept marks it, one undo step. The graph works in degrees, so y = sin x
        // meets y = x^2 - 2 within a pixel of that curve's roots, and a click there is on
        // the crossing, which marks nothing; the root of y = sin x stands alone.
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        clickAt(widget, QPoint(330, 260));
        QCOMPARE(page->selection().size(), 1);
        widget->grab();
        QVERIFY(!window->graphEditorToolbar()->isHidden());
        chooseTool(window.get(), "markedPoint");
        QCOMPARE(page->graphEditMode(), 5);
        const double roots[][2] = {{0, 1}};
        for (const auto &root : roots) {
            const int before = page->undoStack()->currentStep();
            clickAt(widget, graphPoint(page, widget, figure, root[0], 0));
            QCOMPARE(page->undoStack()->currentStep(), before + 1);
        }
        QCOMPARE(graph.markedPoints().size(), 1);
        for (int i = 0; i < 1; ++i) {
            const KwMarkedPoint *root = graph.markedPoints().markedPoint(i);
            QCOMPARE(root->f1(), int(roots[i][1]));
            QVERIFY2(std::fabs(root->x().toDouble() - roots[i][0]) < 1e-4 && std::fabs(root->y().toDouble()) < 1e-4,
                     qPrintable(root->x() + QLatin1Char(',') + root->y()));
        }

        // A tangent at x = 1 from the toolbar's tangent mode: a click on y = x^2 - 2 there.
        chooseTool(window.get(), "tangentLine");
        QCOMPARE(page->graphEditMode(), 4);
        const QImage untouched = widget->grab().toImage();
        const int beforeTangent = page->undoStack()->currentStep();
        clickAt(widget, graphPoint(page, widget, figure, 1, -1));
        QCOMPARE(page->undoStack()->currentStep(), beforeTangent + 1);
        QCOMPARE(graph.derivatives().size(), 1);
        const KwTangentLine *tangent = graph.derivatives().tangent(0);
        QCOMPARE(tangent->f1(), 0);
        QCOMPARE(tangent->style(), 0);
        const double at = tangent->pointAt().x;
        QVERIFY2(std::fabs(at - 1) < 0.05, qPrintable(tangent->at()));
        QVERIFY(std::fabs(tangent->pointAt().y - (at * at - 2)) < 1e-6);
        QVERIFY2(std::fabs(tangent->slope() - 2 * at) < 1e-4 && std::fabs(tangent->slope() - 2) < 0.1,
                 qPrintable(QString::number(tangent->slope())));
        QVERIFY(tangent->displayTangentLine().startsWith(QStringLiteral("y = ")));
        QCOMPARE(tangent->pen().color(), QColor(255, 0, 0)); // the default tangent pen
        const QImage touched = widget->grab().toImage();
        KwTest::saveImage(touched, QStringLiteral("draw_graph_road_tangent"));
        QVERIFY(tangent->isComputed());
        int drawn = newRedPixels(untouched, touched, frame);
        QVERIFY2(drawn > 100, qPrintable(QString::number(drawn)));
        // One undo step: Undo takes the tangent and its line away, Redo brings both back.
        window->action(KwMainWindow::EditUndo)->trigger();
        QCOMPARE(graph.derivatives().size(), 0);
        QCOMPARE(graph.markedPoints().size(), 1);
        drawn = newRedPixels(untouched, widget->grab().toImage(), frame);
        QVERIFY2(drawn < 20, qPrintable(QString::number(drawn)));
        window->action(KwMainWindow::EditRedo)->trigger();
        QCOMPARE(graph.derivatives().size(), 1);
        drawn = newRedPixels(untouched, widget->grab().toImage(), frame);
        QVERIFY2(drawn > 100, qPrintable(QString::number(drawn)));
        chooseTool(window.get(), "select");
        QCOMPARE(page->graphEditMode(), 0);

        // The x range on the scales page.
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        clickAt(widget, QPoint(330, 260));
        QCOMPARE(page->selection().size(), 1);
        m_dialogs.script = [](KwGraphProperties5 *dialog) {
            showRow(dialog, 1);
            for (const char *box : {"xAutoMin", "xAutoMax"}) {
                if (child<QCheckBox>(dialog->currentPage(), box)->isChecked())
                    clickBox(child<QCheckBox>(dialog->currentPage(), box));
            }
            typeText(child<QLineEdit>(dialog->currentPage(), "xMin"), QStringLiteral("-3"));
            typeText(child<QLineEdit>(dialog->currentPage(), "xMax"), QStringLiteral("3"));
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        };
        widget->grab();
        clickAt(widget, page->toWidget(page->propertiesPos()) + offset);
        QCOMPARE(m_dialogs.opened, opened + 2);
        QCOMPARE(graph.options().plane().xOpt().min(), QStringLiteral("-3"));
        QCOMPARE(graph.options().plane().xOpt().max(), QStringLiteral("3"));
        QCOMPARE(graph.functions().size(), 2);
        page->clearSelection();
        widget->grab();
        QVERIFY(graph.plane().xAxis());
        written = graph.model().toRecordText(KwRecord::WriteVerbose);
        tangentAt = graph.derivatives().tangent(0)->at();
        QVERIFY(window->saveFile(path));

        // Copied as a picture (the green tick without a connected document): both curves
        // are in the clipboard's image.
        window->greenTickCopy();
        const QImage copied = QGuiApplication::clipboard()->image();
        KwTest::saveImage(copied, QStringLiteral("draw_graph_copied"));
        QVERIFY(!copied.isNull());
        for (const QColor &c : colours)
            QVERIFY2(countNear(copied, copied.rect(), c) > 100, qPrintable(c.name()));
    }
    auto window = makeWindow();
    window->openFile(path);
    KwDrawWidget *page = pageOf(window.get());
    QCOMPARE(page->figures().size(), 1);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    QCOMPARE(figure->scene().model().toRecordText(KwRecord::WriteVerbose), written);
    QCOMPARE(figure->scene().markedPoints().size(), 1);
    QCOMPARE(figure->scene().derivatives().size(), 1);
    QCOMPARE(figure->scene().derivatives().tangent(0)->at(), tangentAt);
    const QImage reopened = window->drawCollection()->grab().toImage();
    KwTest::saveImage(reopened, QStringLiteral("draw_graph_reopened"));
    for (const QColor &c : colours)
        QVERIFY2(countNear(reopened, reopened.rect(), c) > 150, qPrintable(c.name()));
    // The tangent is drawn again: its colour along the line it computed on opening.
    const KwTangentLine *tangent = figure->scene().derivatives().tangent(0);
    QVERIFY(tangent->isComputed());
    QVERIFY(std::fabs(tangent->slope() - 2) < 0.1);
    const QPoint offset = page->mapTo(window->drawCollection(), QPoint(0, 0));
    const double scale = figure->controlPoints().usableScale();
    const QPointF a = page->toWidget(tangent->start() * scale) + offset;
    const QPointF b = page->toWidget(tangent->stop() * scale) + offset;
    int onLine = 0;
    for (int i = 1; i < 20; ++i) {
        const QPointF p = a + (b - a) * (i / 20.0);
        const QRect around(p.toPoint() - QPoint(2, 2), QSize(5, 5));
        bool red = false;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                red |= reopened.rect().contains(x, y) && reddish(reopened.pixelColor(x, y));
        onLine += red ? 1 : 0;
    }
    QVERIFY2(onLine >= 17, qPrintable(QString::number(onLine)));
}

// A function typed into the quick entry of a new graph as teachers write it, without
// brackets around an argument or an exponent: the curve drawn runs through points worked
// out apart, over -3 .. 3 on both axes, and not through where another reading puts it.
void TestDrawGraphProperties::typedFunctionDrawsItsCurve_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("radians");
    QTest::addColumn<QPolygonF>("on");
    QTest::addColumn<QPolygonF>("off");

    const QString theta(QChar(0x03B8));
    auto points = [](std::initializer_list<QPointF> list) { return QPolygonF(QVector<QPointF>(list)); };
    const QPolygonF circle = points({{1, 1}, {1, -1}, {2, 0}, {0.5, 0.8660254}, {1.5, -0.8660254}});
    QTest::newRow("circle r = 2 cos theta") << "r=2cos" + theta << false << circle << points({{1, 0}});
    QTest::newRow("circle with theta as a word") << "r=2costheta" << false << circle << points({{1, 0}});
    QTest::newRow("cardioid") << "r=1+cos" + theta << false
                              << points({{2, 0}, {0, 1}, {0, -1}, {0.75, 1.2990381}, {0.75, -1.2990381}})
                              << points({{1, 0}});
    QTest::newRow("e to minus x") << "y=e^-x" << false
                                  << points({{0, 1}, {1, 0.3678794}, {-1, 2.7182818}, {2, 0.1353353}})
                                  << points({{1, -1}, {-1, 1}});
    QTest::newRow("2 to minus x") << "y=2^-x+1" << false
                                  << points({{0, 2}, {1, 1.5}, {2, 1.25}, {-0.5, 2.4142136}})
                                  << points({{1, 0}, {2, -1}});
    const QPolygonF sineSquared = points({{1, 0.7080734}, {2, 0.8268218}, {-1, 0.7080734}, {1.5707963, 1}});
    QTest::newRow("sine squared") << "y=sin^2x" << true << sineSquared << points({{1, 0}, {2, 0}});
    QTest::newRow("sine with a square sign") << QString::fromUtf8("y=sin\xC2\xB2x") << true << sineSquared
                                             << points({{1, 0}, {2, 0}});
}

void TestDrawGraphProperties::typedFunctionDrawsItsCurve()
{
    QFETCH(QString, function);
    QFETCH(bool, radians);
    QFETCH(QPolygonF, on);
    QFETCH(QPolygonF, off);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    m_dialogs.script = [&](KwGraphProperties5 *dialog) {
        QWidget *quick = dialog->currentPage();
        typeKeys(child<QTextEdit>(quick, "functionEntry"), function);
        typeText(child<QLineEdit>(quick, "xMax"), QStringLiteral("3"));
        typeText(child<QLineEdit>(quick, "yMax"), QStringLiteral("3"));
        if (radians)
            clickBox(child<QRadioButton>(quick, "Radians"));
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(560, 440));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().isEmpty() ? nullptr : page->figures().at(0));
    QVERIFY(figure);
    KwGraphScene &graph = figure->scene();
    QCOMPARE(graph.functions().size(), 1);
    QCOMPARE(graph.functions().at(0).options().entered(), function);
    QCOMPARE(graph.plane().angleSystem(), radians ? 1 : 0);
    const QColor pen = graph.functions().at(0).options().pen().color();
    page->clearSelection();
    const QImage shown = widget->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("draw_graph_typed_") + KwTest::rowTag());
    auto inkAt = [&](const QPointF &p) {
        const QPoint at = graphPoint(page, widget, figure, p.x(), p.y());
        return countNear(shown, QRect(at - QPoint(2, 2), QSize(5, 5)), pen);
    };
    for (const QPointF &p : on)
        QVERIFY2(inkAt(p) > 0, qPrintable(QStringLiteral("no curve at (%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPointF &p : off)
        QVERIFY2(inkAt(p) == 0, qPrintable(QStringLiteral("a curve at (%1, %2)").arg(p.x()).arg(p.y())));
}

// A graph figure with one function: its colour changed on the functions page and the x
// range on the scales page of one dialog. OK makes one step on the page's stack, the
// window shows the curve in the new colour over the new range, and Undo takes both back.
void TestDrawGraphProperties::functionAndAxisInOneStep()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        QTest::keyClicks(child<QTextEdit>(dialog->currentPage(), "functionEntry"), QStringLiteral("y=x^2-2"));
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(560, 440));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().isEmpty() ? nullptr : page->figures().at(0));
    QVERIFY(figure);
    KwGraphScene &graph = figure->scene();
    QCOMPARE(graph.functions().size(), 1);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(widget, QPoint(330, 260));
    QCOMPARE(page->selection().size(), 1);
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                            .normalized();
    // What the dialog edits; the rectangle of the last layout follows the range.
    const KwOptionGraph4 optionsBefore = graph.model().options();
    const QVector<KwFunction5> functionsBefore = graph.model().functions();

    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        showRow(dialog, 3);
        // The colour dialog answers gridRed.
        QTest::mouseClick(child<KwColorButton>(dialog->currentPage(), "FunctionColor"), Qt::LeftButton);
        showRow(dialog, 1);
        for (const char *box : {"xAutoMin", "xAutoMax"}) {
            if (child<QCheckBox>(dialog->currentPage(), box)->isChecked())
                clickBox(child<QCheckBox>(dialog->currentPage(), box));
        }
        typeText(child<QLineEdit>(dialog->currentPage(), "xMin"), QStringLiteral("0"));
        typeText(child<QLineEdit>(dialog->currentPage(), "xMax"), QStringLiteral("3"));
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    const int steps = page->undoStack()->currentStep();
    const int opened = m_dialogs.opened;
    // The properties icon stands where the selection was last painted.
    widget->grab();
    clickAt(widget, page->toWidget(page->propertiesPos()) + offset);
    QCOMPARE(m_dialogs.opened, opened + 1);
    QCOMPARE(page->undoStack()->currentStep(), steps + 1);
    QCOMPARE(graph.functions().at(0).options().pen().color(), gridRed);
    QCOMPARE(graph.options().plane().xOpt().min(), QStringLiteral("0"));
    QCOMPARE(graph.options().plane().xOpt().max(), QStringLiteral("3"));
    page->clearSelection();
    const QImage after = window->grab().toImage();
    KwTest::saveImage(after, QStringLiteral("draw_graph_function_and_axis"));
    const QRect inWindow = frame.translated(widget->mapTo(window.get(), QPoint(0, 0)));
    const int red = countColour(after, inWindow, gridRed);
    QVERIFY2(red > 150, qPrintable(QString::number(red)));

    window->action(KwMainWindow::EditUndo)->trigger();
    QVERIFY(KwGraph::sameOptions(graph.model().options(), optionsBefore));
    QVERIFY(KwGraph::sameFunctions(graph.model().functions(), functionsBefore));
    const int undone = countColour(widget->grab().toImage(), frame, gridRed);
    QVERIFY2(undone < 20, qPrintable(QString::number(undone)));
}

// The information tip shown on a graph's curve while its dialog changes the function says
// the new function after OK, and the old one again after Undo, as the pointer resting there
// anew would.
void TestDrawGraphProperties::tipFollowsTheDialogAndUndo()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    auto entry = [this](const QString &text) {
        m_dialogs.script = [text](KwGraphProperties5 *dialog) {
            auto *edit = child<QTextEdit>(dialog->currentPage(), "functionEntry");
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        };
    };
    entry(QStringLiteral("y=x^2-2"));
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(560, 440));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().isEmpty() ? nullptr : page->figures().at(0));
    QVERIFY(figure);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(widget, QPoint(330, 260));
    QCOMPARE(page->selection().size(), 1);
    widget->grab();

    // (1, -1) lies on both functions and is no point of interest of either; the page shows
    // the graph's pixels at the figure's scale.
    const KwVector onCurve =
        figure->scene().plane().toScreen(1.0, -1.0) * figure->controlPoints().usableScale();
    const QPoint at = page->toWidget(onCurve) + page->mapTo(widget, QPoint(0, 0));
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(widget)->annotationRelay();
    auto tipText = [relay] {
        QTextDocument shown;
        shown.setHtml(static_cast<KwAnnotation *>(relay->tipAnnotation())->shownHtml());
        return shown.toPlainText();
    };
    moveTo(widget, at + QPoint(1, 0));
    moveTo(widget, at);
    QVERIFY(relay->isTipDisplayed());
    const QString first = tipText();
    QVERIFY2(!first.contains(QLatin1Char('3')), qPrintable(first));

    entry(QStringLiteral("y=x^3-2x"));
    page->editFigureProperties();
    QCOMPARE(figure->scene().functions().at(0).options().entered(), QStringLiteral("y=x^3-2x"));
    QVERIFY(relay->isTipDisplayed());
    QVERIFY2(tipText().contains(QLatin1Char('3')), qPrintable(tipText()));

    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(figure->scene().functions().at(0).options().entered(), QStringLiteral("y=x^2-2"));
    QVERIFY(relay->isTipDisplayed());
    QCOMPARE(tipText(), first);
}

namespace {

enum TextPart { TickNumbers, EndTitle, MidTitle };

// Where an axis's part stands, in the graph's pixels, as its last layout placed it.
QRect partBox(const KwGraphScene &graph, const KwAxis5 &axis, TextPart part)
{
    if (part == MidTitle)
        return axis.midTitleRect().adjusted(-3, -3, 3, 3);
    if (part == EndTitle) {
        // Beyond the scale's end, a gap away; the text beside or across the line.
        const QSize size = axis.endTitleSize();
        const double along = axis.standardGap() + (axis.options().isVertical() ? size.height() : size.width()) / 2.0;
        const KwVector centre = axis.scaleEnd() + axis.direction() * along;
        return QRect(int(centre.x) - size.width() - 4, int(centre.y) - size.height() - 4,
                     2 * size.width() + 8, 2 * size.height() + 8);
    }
    // The boxes of the notations the axis draws, beside those of the x axis for the y axis.
    QImage scratch(graph.graphicRect().right() + 100, graph.graphicRect().bottom() + 100, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    QVector<QRect> xBoxes;
    graph.plane().xAxis()->drawBeside(&painter, false, false, {}, &xBoxes);
    QVector<QRect> boxes;
    if (&axis == graph.plane().xAxis())
        boxes = xBoxes;
    else
        axis.drawBeside(&painter, false, false, xBoxes, &boxes);
    QRect all;
    for (const QRect &box : boxes)
        all |= box;
    return all.adjusted(-2, -2, 2, 2);
}

int redPixels(const QImage &image, const QRect &box)
{
    int n = 0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += reddish(image.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
}

} // namespace

void TestDrawGraphProperties::textColourShowsAndStays_data()
{
    QTest::addColumn<int>("pageRow");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("axes");
    QTest::addColumn<int>("part");
    QTest::newRow("scale font") << 1 << QStringLiteral("FontColor") << QStringLiteral("xy") << int(TickNumbers);
    QTest::newRow("x end title") << 0 << QStringLiteral("xNotateColor") << QStringLiteral("x") << int(EndTitle);
    QTest::newRow("y end title") << 0 << QStringLiteral("yNotateColor") << QStringLiteral("y") << int(EndTitle);
    QTest::newRow("x mid title") << 0 << QStringLiteral("xMidColor") << QStringLiteral("x") << int(MidTitle);
    QTest::newRow("y mid title") << 0 << QStringLiteral("yMidColor") << QStringLiteral("y") << int(MidTitle);
}

// A colour chosen for the tick numbers or an axis title of a graph figure shows on the page
// after OK, in the axis's text where it stands and nowhere else, and the dialog opened again
// shows it on its button. One Undo takes it back.
void TestDrawGraphProperties::textColourShowsAndStays()
{
    QFETCH(int, pageRow);
    QFETCH(QString, button);
    QFETCH(QString, axes);
    QFETCH(int, part);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(560, 440));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().isEmpty() ? nullptr : page->figures().at(0));
    QVERIFY(figure);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    auto openDialog = [&] {
        const int opened = m_dialogs.opened;
        openPropertiesFromIcon(widget, page);
        QCOMPARE(m_dialogs.opened, opened + 1);
    };
    // Mid titles to colour, in black.
    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        showRow(dialog, 0);
        typeText(child<QLineEdit>(dialog->currentPage(), "xMid"), QStringLiteral("time"));
        typeText(child<QLineEdit>(dialog->currentPage(), "yMid"), QStringLiteral("height"));
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    openDialog();
    page->clearSelection();
    const QImage before = widget->grab().toImage();

    // Where the part stands on the page, and the graph's frame.
    const KwGraphScene &graph = figure->scene();
    const double scale = figure->controlPoints().usableScale();
    auto onPage = [&](const QRect &box) {
        return QRect(page->toWidget(KwVector(box.left() * scale, box.top() * scale)) + offset,
                     page->toWidget(KwVector((box.right() + 1) * scale, (box.bottom() + 1) * scale)) + offset);
    };
    QVERIFY(graph.plane().xAxis() && graph.plane().yAxis());
    QVector<QRect> boxes;
    for (const QChar name : axes) {
        const KwAxis5 &axis = name == QLatin1Char('x') ? *graph.plane().xAxis() : *graph.plane().yAxis();
        boxes << onPage(partBox(graph, axis, TextPart(part)));
        QVERIFY2(!boxes.last().isEmpty(), qPrintable(name));
    }
    const QRect frame = onPage(graph.graphicRect());
    QCOMPARE(redPixels(before, frame), 0);

    // The colour dialog answers gridRed; OK while the page is still current.
    m_dialogs.script = [pageRow, button](KwGraphProperties5 *dialog) {
        showRow(dialog, pageRow);
        auto *colour = child<KwColorButton>(dialog->currentPage(), button.toLatin1().constData());
        QVERIFY(colour->color() != gridRed);
        QTest::mouseClick(colour, Qt::LeftButton);
        QCOMPARE(colour->color(), gridRed);
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    openDialog();
    page->clearSelection();
    const QImage after = widget->grab().toImage();
    KwTest::saveImage(after, QStringLiteral("draw_graph_text_colour_") + button);
    int inBoxes = 0;
    for (const QRect &box : boxes) {
        const int red = redPixels(after, box);
        QVERIFY2(red > 10, qPrintable(QString::number(red)));
        inBoxes += red;
    }
    const int everywhere = redPixels(after, frame);
    QVERIFY2(everywhere - inBoxes <= everywhere / 20, qPrintable(QStringLiteral("%1 of %2").arg(inBoxes).arg(everywhere)));
    // One Undo takes it back, Redo brings it again.
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(redPixels(widget->grab().toImage(), frame), 0);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(redPixels(widget->grab().toImage(), frame), everywhere);

    // Opened again, the page shows the colour on its button.
    bool shown = false;
    m_dialogs.script = [pageRow, button, &shown](KwGraphProperties5 *dialog) {
        showRow(dialog, pageRow);
        shown = child<KwColorButton>(dialog->currentPage(), button.toLatin1().constData())->color() == gridRed;
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    openDialog();
    QVERIFY(shown);

}

// The same in 3-D: a colour chosen for the z axis's title on the "Axes 3D" page shows on
// the page after OK and on the button of the dialog opened again.
void TestDrawGraphProperties::spaceTitleColourShowsAndStays()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigGraph *figure = addSaddleGraph(window.get(), page, widget);
    QVERIFY(figure);
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                            .normalized();
    auto openDialog = [&] {
        const int opened = m_dialogs.opened;
        openPropertiesFromIcon(widget, page);
        QCOMPARE(m_dialogs.opened, opened + 1);
    };
    // Opened and closed once, so that the picture before is of a graph fitted as after.
    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    openDialog();
    page->clearSelection();
    const QImage before = widget->grab().toImage();
    m_dialogs.script = [](KwGraphProperties5 *dialog) {
        showRow(dialog, 0);
        auto *colour = child<KwColorButton>(dialog->currentPage(), "zNotateColor");
        QVERIFY(colour->color() != gridRed);
        QTest::mouseClick(colour, Qt::LeftButton);
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    openDialog();
    page->clearSelection();
    const QImage after = widget->grab().toImage();
    KwTest::saveImage(after, QStringLiteral("draw_graph_text_colour_zNotateColor"));
    // The one letter's ink, no more.
    const int red = newRedPixels(before, after, frame);
    QVERIFY2(red > 10 && red < 400, qPrintable(QString::number(red)));
    bool shown = false;
    m_dialogs.script = [&shown](KwGraphProperties5 *dialog) {
        showRow(dialog, 0);
        shown = child<KwColorButton>(dialog->currentPage(), "zNotateColor")->color() == gridRed;
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    openDialog();
    QVERIFY(shown);
}

void TestDrawGraphProperties::shadingStaysWithTheLineBeingEdited_data()
{
    QTest::addColumn<int>("pageRow");
    QTest::addColumn<QString>("slider");
    QTest::newRow("quick entry") << 4 << QString();
    QTest::newRow("quick entry, x range moved") << 4 << QStringLiteral("horizontalSlider");
    QTest::newRow("functions page") << 3 << QString();
}

// A new graph gets y = x^2 and, on the line below, y < x; with the cursor left on the
// inequation the user turns on half-plane shading (and moves a range slider), then picks
// the shading colour. The colour goes to the inequation, whose region the page shows in it.
void TestDrawGraphProperties::shadingStaysWithTheLineBeingEdited()
{
    QFETCH(int, pageRow);
    QFETCH(QString, slider);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    int cursorLine = -1;
    m_dialogs.script = [&](KwGraphProperties5 *dialog) {
        showRow(dialog, pageRow);
        auto *list = child<QTextEdit>(dialog->currentPage(), "functionEntry");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QTest::keyClicks(list, QStringLiteral("y=x^2"));
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClicks(list, QStringLiteral("y<x"));
        clickBox(child<QRadioButton>(dialog->currentPage(), "HalfPlanes"));
        if (!slider.isEmpty()) {
            auto *range = child<QSlider>(dialog->currentPage(), qPrintable(slider));
            range->setFocus();
            QTest::keyClick(range, Qt::Key_Left);
            QCOMPARE(range->value(), 1);
        }
        cursorLine = list->textCursor().blockNumber();
        // The colour dialog answers gridRed.
        QTest::mouseClick(child<KwColorButton>(dialog->currentPage(), "ShadeColor"), Qt::LeftButton);
        KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("draw_graph_shading_line_") + QString::number(pageRow));
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(widget, QPoint(100, 80), QPoint(560, 440));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().isEmpty() ? nullptr : page->figures().at(0));
    QVERIFY(figure);
    const QVector<KwFunction5> &functions = figure->scene().functions();
    QCOMPARE(functions.size(), 2);
    QCOMPARE(functions.at(1).options().entered(), QStringLiteral("y<x"));
    QCOMPARE(functions.at(1).options().shadeBrush().color().rgb(), gridRed.rgb());
    QVERIFY(functions.at(0).options().shadeBrush().color().rgb() != gridRed.rgb());

    // The side where y < x fails is shaded, in red over the white page: at (-2.5, 3.5) and
    // (-2.5, -1.5), clear of the curves and the grid lines, and inside the grid in every
    // row, the moved range's too (the shading stops at the grid).
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->clearSelection();
    const QImage shown = widget->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("draw_graph_shading_line_page_") + QString::number(pageRow));
    for (const QPointF &at : {QPointF(-2.5, 3.5), QPointF(-2.5, -1.5)}) {
        const QPoint p = graphPoint(page, widget, figure, at.x(), at.y());
        const QColor c = shown.pixelColor(p);
        QVERIFY2(reddish(c), qPrintable(c.name()));
    }
    // The cursor stayed on the inequation's line while the page stored.
    QCOMPARE(cursorLine, 1);
}

void TestDrawGraphProperties::fieldEditedInPlace_data()
{
    QTest::addColumn<int>("pageRow");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3-D x maximum") << -1 << QStringLiteral("xMax") << QStringLiteral("x Max") << QStringLiteral("2510");
    QTest::newRow("3-D y maximum") << -1 << QStringLiteral("yMax") << QStringLiteral("y Max") << QStringLiteral("2510");
    QTest::newRow("3-D z maximum") << -1 << QStringLiteral("zMax") << QStringLiteral("z Max") << QStringLiteral("2510");
    QTest::newRow("point step") << 3 << QStringLiteral("lineEdit") << QStringLiteral("point step")
                                << QStringLiteral("251");
}

// Fields whose every keystroke reaches the graph at once (the maxima of the 3-D quick entry,
// the point step of the functions page): digits typed in front of the text stand where they
// were typed, and OK gives the graph that value.
void TestDrawGraphProperties::fieldEditedInPlace()
{
    QFETCH(int, pageRow);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigGraph *figure = addSaddleGraph(window.get(), page, widget);
    QVERIFY(figure);
    QString shown;
    m_dialogs.script = [&](KwGraphProperties5 *dialog) {
        if (pageRow >= 0)
            showRow(dialog, pageRow);
        QWidget *current = dialog->currentPage();
        if (field == QLatin1String("lineEdit"))
            clickBox(child<QCheckBox>(current, "plotAsPoints"));
        auto *edit = child<QLineEdit>(current, qPrintable(field));
        QVERIFY(edit->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, QStringLiteral("25"));
        shown = edit->text();
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    openPropertiesFromIcon(widget, page);
    QCOMPARE(shown, expected);
    const KwGraphScene &graph = figure->scene();
    const KwOptionSpace3D &space = graph.options().space();
    const QMap<QString, QString> values{{QStringLiteral("x Max"), space.xOpt().max()},
                                        {QStringLiteral("y Max"), space.yOpt().max()},
                                        {QStringLiteral("z Max"), space.zOpt().max()},
                                        {QStringLiteral("point step"), graph.functions().at(0).options().pointDelta()}};
    QCOMPARE(values.value(stored), expected);
}

KW_TEST_MAIN(TestDrawGraphProperties)
#include "tst_drawgraphproperties.moc"
