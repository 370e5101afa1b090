// What a document owns is never reached after it goes: the figure clipboard, the text
// editor panel, the undo steps and the graph's constant controller outlive the pages
// they served. Each sequence is a handful of clicks in the real drawing window: a
// figure made on a page, the page gone (File > New, Open, Close, a page deleted in the
// film strip, a drawing loaded from the history over it), and the next step. Every row
// starts a window of its own (about a second each), since each way of going is its own
// road through the window.
#include "kwtest.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figurestext/kwfigtext.h"
#include "figurestext/kweditdatatext.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwconstantwidget.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/dialogs/kwgraphichistory.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/undo/kwundostack.h"
#include "text/editor/kwtexteditor.h"

#include <QtCore/QSettings>
#include <QtCore/QVariant>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <cmath>

namespace {

using namespace KwDrawTest;

// Deletes in the film strip, discards changes, opens the file named, cancels every Save
// As and picks the named graphic in the history.
class Dialogs : public SilentDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int buttons, int defaultButton) override
    {
        if (buttons & QMessageBox::Yes)
            return QMessageBox::Yes;
        if (buttons & QMessageBox::Discard)
            return QMessageBox::Discard;
        return defaultButton;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return openPath;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    int exec(QDialog *dialog) override
    {
        auto *history = qobject_cast<KwGraphicHistory *>(dialog);
        if (!history)
            return QDialog::Rejected;
        QTreeWidgetItem *graphics = history->graphicsEntry();
        for (int i = 0; i < graphics->childCount(); ++i) {
            if (graphics->child(i)->data(0, Qt::UserRole).toString() == pick) {
                history->list()->setCurrentItem(graphics->child(i));
                return QDialog::Accepted;
            }
        }
        return QDialog::Rejected;
    }
    QString openPath;
    QString pick;
};

// How the page the figures were made on goes.
enum class Gone { FileNew, FileOpen, FileClose, FilmStripDelete, ViewHistory };

} // namespace

Q_DECLARE_METATYPE(Gone)

class TestDrawOwnership : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        // A picture of a stored graphic left there by the last window (Close copies one)
        // would be loaded over the next window's page when it takes the focus.
        QGuiApplication::clipboard()->clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void copiedGraphPastesAfterItsPageWent_data();
    void copiedGraphPastesAfterItsPageWent();
    void nextTextBoxAfterTheEditedOneWent_data();
    void nextTextBoxAfterTheEditedOneWent();
    void undoAfterTheHistoryReplacedTheEditedBox();
    void constantControllerAfterItsPageWent_data();
    void constantControllerAfterItsPageWent();
    void pastedTableStaysBesideItsGraph();

private:
    std::unique_ptr<KwDraw> startWindow();
    // Before the figures are made: what the way of going needs (a second page, a stored
    // drawing to load).
    void prepare(KwDraw *window, Gone gone);
    // The current page goes; afterwards a page is current.
    void leave(KwDraw *window, Gone gone);
    KwFigGraph *drawGraph(KwDraw *window, const QString &function);
    void select(KwDraw *window, KwFigure *figure);
    KwFigText *typeTextBox(KwDraw *window, const QPoint &at, const QString &text);

    Dialogs m_dialogs;
    QTemporaryDir m_folder;
};

void TestDrawOwnership::initTestCase()
{
    KwDialogs::setInstance(&m_dialogs);
    QVERIFY(m_folder.isValid());
    // A drawing of one line to open over the page.
    auto window = startWindow();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(window->drawCollection(), QPoint(100, 500), QPoint(500, 520));
    m_dialogs.openPath = m_folder.filePath(QStringLiteral("line.kwdx"));
    QVERIFY(window->saveFile(m_dialogs.openPath));
}

std::unique_ptr<KwDraw> TestDrawOwnership::startWindow()
{
    auto window = makeWindow();
    window->resize(1000, 760);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestDrawOwnership::prepare(KwDraw *window, Gone gone)
{
    if (gone == Gone::FilmStripDelete) {
        window->action(KwMainWindow::NewGraphic)->trigger();
        QCOMPARE(window->collection()->graphics().size(), 2);
    } else if (gone == Gone::ViewHistory) {
        KwDrawWidget *page = pageOf(window);
        window->saveToID(page);
        m_dialogs.pick = page->id();
    }
}

void TestDrawOwnership::leave(KwDraw *window, Gone gone)
{
    KwDrawWidget *before = pageOf(window);
    const int figures = before->figures().size();
    switch (gone) {
    case Gone::FileNew:
        window->action(KwMainWindow::FileNew)->trigger();
        break;
    case Gone::FileOpen:
        window->action(KwMainWindow::FileOpen)->trigger();
        QCOMPARE(window->currentFile(), m_dialogs.openPath);
        break;
    case Gone::FileClose:
        window->action(KwMainWindow::FileClose)->trigger();
        QVERIFY(!pageOf(window));
        window->action(KwMainWindow::NewGraphic)->trigger();
        break;
    case Gone::FilmStripDelete: {
        KwGraphicThumbnails *strip = window->filmStrip()->thumbnails();
        QCOMPARE(strip->graphicAt(strip->currentIndex()), before);
        QPointer<KwDrawWidget> deleted(before);
        strip->deleteCurrent();
        QCOMPARE(window->collection()->graphics().size(), 1);
        // The page goes at the next turn of the event loop.
        QTRY_VERIFY(!deleted);
        break;
    }
    case Gone::ViewHistory:
        window->action(KwMainWindow::ViewHistory)->trigger();
        QCOMPARE(pageOf(window)->id(), m_dialogs.pick);
        QVERIFY(pageOf(window)->figures().size() < figures);
        break;
    }
    QVERIFY(pageOf(window));
    window->drawCollection()->grab();
}

KwFigGraph *TestDrawOwnership::drawGraph(KwDraw *window, const QString &function)
{
    KwDrawWidget *page = pageOf(window);
    const int before = page->figures().size();
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(window->drawCollection(), QPoint(120, 100), QPoint(480, 400));
    if (page->figures().size() != before + 1)
        return nullptr;
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(before));
    if (!figure)
        return nullptr;
    KwGraphScene &g = figure->scene();
    KwFunction5 f;
    f.setOptions(g.options().functionOptions[0]);
    f.options().setEntered(function);
    g.functions().append(f);
    for (KwOptionAxis5 *axis : {&g.options().plane().xOpt(), &g.options().plane().yOpt()}) {
        axis->setAutoMinor(false);
        axis->setAutoMajor(axis->autoMinor());
        axis->setAutoMax(axis->autoMajor());
        axis->setAutoMin(axis->autoMax());
        axis->setMin(QStringLiteral("-6"));
        axis->setMax(QStringLiteral("6"));
        axis->setMajor(QStringLiteral("2"));
        axis->setMinor(QStringLiteral("1"));
    }
    g.applyOptions(&g.options());
    figure->markGraphChanged();
    return figure;
}

void TestDrawOwnership::select(KwDraw *window, KwFigure *figure)
{
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    KwDrawWidget *page = pageOf(window);
    // A click on the frame's left edge, half way down.
    const KwVector left =
        (figure->controlPoints().position(0) + figure->controlPoints().position(3)) * 0.5;
    clickAt(window->drawCollection(), page->toWidget(left) + page->mapTo(window->drawCollection(), QPoint(0, 0)));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), figure);
    window->drawCollection()->grab();
}

KwFigText *TestDrawOwnership::typeTextBox(KwDraw *window, const QPoint &at, const QString &text)
{
    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(window->drawCollection(), at);
    KwDrawWidget *page = pageOf(window);
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    auto *panel = window->findChild<KwTextEditor *>();
    if (!box || !panel || !page->isEditingText())
        return nullptr;
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), text);
    window->drawCollection()->grab();
    return box->style().text() == text ? box : nullptr;
}

void TestDrawOwnership::copiedGraphPastesAfterItsPageWent_data()
{
    QTest::addColumn<Gone>("gone");
    QTest::newRow("File New") << Gone::FileNew;
    QTest::newRow("File Open") << Gone::FileOpen;
    QTest::newRow("File Close") << Gone::FileClose;
    QTest::newRow("page deleted in the film strip") << Gone::FilmStripDelete;
    QTest::newRow("drawing loaded from the history") << Gone::ViewHistory;
}

// The clipboard's copy of a graph keeps constants of its own: pasted into another page it
// reads that page's constants, whatever became of the page it was copied from.
void TestDrawOwnership::copiedGraphPastesAfterItsPageWent()
{
    QFETCH(Gone, gone);
    auto window = startWindow();
    QVERIFY(window);
    prepare(window.get(), gone);
    if (QTest::currentTestFailed())
        return;
    KwDrawWidget *source = pageOf(window.get());
    source->constants()->constant(0)->setValue(QStringLiteral("2"));
    KwFigGraph *graph = drawGraph(window.get(), QStringLiteral("y=a*x^2-3"));
    QVERIFY(graph);
    select(window.get(), graph);
    if (QTest::currentTestFailed())
        return;
    window->action(KwMainWindow::EditCopy)->trigger();

    leave(window.get(), gone);
    if (QTest::currentTestFailed())
        return;
    KwDrawWidget *page = pageOf(window.get());
    const int figures = page->figures().size();
    page->constants()->constant(0)->setValue(QStringLiteral("-1"));
    window->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->figures().size(), figures + 1);
    auto *pasted = qobject_cast<KwFigGraph *>(page->figures().at(page->figures().size() - 1));
    QVERIFY(pasted);
    QCOMPARE(pasted->scene().constantSet(), page->constants());
    QCOMPARE(pasted->scene().functions().size(), 1);
    QCOMPARE(pasted->scene().functions()[0].options().entered(), QStringLiteral("y=a*x^2-3"));
    // The vertex (0, -3) and a = -1 of this page: the point (2, -7) is on the curve.
    pasted->scene().prepare();
    const double y = pasted->scene().functions()[0].evaluate(2.0).y;
    QVERIFY2(std::fabs(y + 7.0) < 1e-9, qPrintable(QString::number(y)));

    page->clearSelection();
    const QImage shot = window->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawownership_graph_pasted_%1").arg(int(gone)));
    // The pasted graph is drawn: ink fills its frame.
    const QPoint offset = page->mapTo(window.get(), QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(pasted->controlPoints().position(0)),
                              page->toWidget(pasted->controlPoints().position(2)))
                            .normalized()
                            .translated(offset);
    const QRect ink = KwTest::inkBox(shot, frame.adjusted(2, 2, -2, -2));
    QVERIFY2(ink.width() > frame.width() / 2 && ink.height() > frame.height() / 2,
             qPrintable(QStringLiteral("%1 in %2").arg(QVariant(ink).toString(), QVariant(frame).toString())));

    // A second paste lands one grid step further; both undo.
    window->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->figures().size(), figures + 2);
    window->action(KwMainWindow::EditUndo)->trigger();
    window->action(KwMainWindow::EditUndo)->trigger();
    window->grab();
    QCOMPARE(page->figures().size(), figures);
}

void TestDrawOwnership::nextTextBoxAfterTheEditedOneWent_data()
{
    QTest::addColumn<Gone>("gone");
    QTest::newRow("File New") << Gone::FileNew;
    QTest::newRow("drawing loaded from the history") << Gone::ViewHistory;
}

// The text editor panel is the window's; the equation options it shows are the edited
// box's, and a box that goes takes them back.
void TestDrawOwnership::nextTextBoxAfterTheEditedOneWent()
{
    QFETCH(Gone, gone);
    auto window = startWindow();
    QVERIFY(window);
    prepare(window.get(), gone);
    QVERIFY(typeTextBox(window.get(), QPoint(200, 200), QStringLiteral("first")));
    auto *panel = window->findChild<KwTextEditor *>();

    leave(window.get(), gone);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!pageOf(window.get())->isEditingText());
    QVERIFY(!panel->isVisible());
    KwFigText *box = typeTextBox(window.get(), QPoint(260, 300), QStringLiteral("second"));
    QVERIFY(box);
    QVERIFY(panel->isVisible());
    // The panel's column-vector button is the new box's option.
    const bool detect = box->style().equationOptions().detectColumnVectors();
    QCOMPARE(panel->columnVector()->isChecked(), detect);
    panel->columnVector()->click();
    QCOMPARE(box->style().equationOptions().detectColumnVectors(), !detect);
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawownership_second_text_box_%1").arg(int(gone)));

    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(window->drawCollection(), QPoint(700, 600));
    QVERIFY(!pageOf(window.get())->isEditingText());
    QCOMPARE(box->style().text(), QStringLiteral("second"));
}

// A box edited when a drawing from the history is loaded over its page goes with the
// page: its edit is no step of the loaded drawing, and Undo and Redo leave that drawing
// as it was loaded.
void TestDrawOwnership::undoAfterTheHistoryReplacedTheEditedBox()
{
    auto window = startWindow();
    QVERIFY(window);
    KwFigText *box = typeTextBox(window.get(), QPoint(200, 200), QStringLiteral("kept"));
    QVERIFY(box);
    KwDrawWidget *page = pageOf(window.get());
    // Save stores the drawing in the history (the file dialog is cancelled).
    window->action(KwMainWindow::FileSave)->trigger();
    m_dialogs.pick = page->id();
    QVERIFY(window->localStore().hasRecord(m_dialogs.pick));
    QVERIFY(page->isEditingText());

    window->action(KwMainWindow::ViewHistory)->trigger();
    QCOMPARE(pageOf(window.get()), page);
    QVERIFY(!page->isEditingText());
    QCOMPARE(page->figures().size(), 1);
    auto *loaded = qobject_cast<KwFigText *>(page->figures().at(0));
    QVERIFY(loaded);
    QCOMPARE(loaded->style().text(), QStringLiteral("kept"));
    const QImage shown = window->drawCollection()->grab().toImage();
    for (KwMainWindow::StandardAction step : {KwMainWindow::EditUndo, KwMainWindow::EditRedo,
                                              KwMainWindow::EditUndo}) {
        window->action(step)->trigger();
        QCOMPARE(page->figures().size(), 1);
        QCOMPARE(page->figures().at(0), loaded);
        QCOMPARE(loaded->style().text(), QStringLiteral("kept"));
        QCOMPARE(window->drawCollection()->grab().toImage(), shown);
    }
}

void TestDrawOwnership::constantControllerAfterItsPageWent_data()
{
    QTest::addColumn<Gone>("gone");
    // Open and Close end the document as New does.
    QTest::newRow("File New") << Gone::FileNew;
    QTest::newRow("page deleted in the film strip") << Gone::FilmStripDelete;
    QTest::newRow("drawing loaded from the history") << Gone::ViewHistory;
}

// The constant controller beside the graph editor shows the constants of the page shown;
// those of a page that went are never reached again.
void TestDrawOwnership::constantControllerAfterItsPageWent()
{
    QFETCH(Gone, gone);
    auto window = startWindow();
    QVERIFY(window);
    prepare(window.get(), gone);
    if (QTest::currentTestFailed())
        return;
    KwFigGraph *graph = drawGraph(window.get(), QStringLiteral("y=a*x^2"));
    QVERIFY(graph);
    select(window.get(), graph);
    if (QTest::currentTestFailed())
        return;
    auto *controller = qobject_cast<KwConstantController *>(
        qobject_cast<KwDrawCollection *>(window->drawCollection())->constantController());
    QVERIFY(controller);
    QVERIFY(controller->isVisible());
    QCOMPARE(controller->constantWidget(0)->constant(), pageOf(window.get())->constants()->constant(0));
    // a = 2 typed into the controller.
    controller->constantWidget(0)->valueBox()->setText(QStringLiteral("2"));
    QCOMPARE(pageOf(window.get())->constants()->constant(0)->value(), QStringLiteral("2"));

    leave(window.get(), gone);
    if (QTest::currentTestFailed())
        return;
    // A page that went took its constants with it: the controller holds none of them.
    KwDrawWidget *page = pageOf(window.get());
    const KwConstant *shown = controller->constantWidget(0)->constant();
    QVERIFY(!shown || shown == page->constants()->constant(0));
    graph = drawGraph(window.get(), QStringLiteral("y=a*x^2"));
    QVERIFY(graph);
    select(window.get(), graph);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(controller->isVisible());
    QCOMPARE(controller->constantWidget(0)->constant(), page->constants()->constant(0));
    // The page's a: 1 on a new page, and as the stored drawing holds it.
    QCOMPARE(page->constants()->constant(0)->value(), QStringLiteral("1"));
    QCOMPARE(controller->constantWidget(0)->valueBox()->text(), QStringLiteral("1"));
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawownership_controller_%1").arg(int(gone)));
}

// A graph with a table of values, copied and pasted: the pasted table stands beside the
// pasted graph as the copied one stands beside its own.
void TestDrawOwnership::pastedTableStaysBesideItsGraph()
{
    auto window = startWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    KwFigGraph *graph = drawGraph(window.get(), QStringLiteral("y=x^2-2"));
    QVERIFY(graph);
    select(window.get(), graph);
    if (QTest::currentTestFailed())
        return;
    auto *toolbar = qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar());
    QVERIFY(toolbar);
    toolbar->findChild<QAbstractButton *>(QStringLiteral("table"))->click();
    const double scale = graph->controlPoints().usableScale();
    const QPoint offset = page->mapTo(window->drawCollection(), QPoint(0, 0));
    const KwVector onCurve = graph->scene().plane().toScreen(2, 2) * scale;
    clickAt(window->drawCollection(), page->toWidget(onCurve) + offset);
    QCOMPARE(graph->scene().tables().size(), 1);
    toolbar->findChild<QAbstractButton *>(QStringLiteral("select"))->click();
    window->drawCollection()->grab();
    const QRect box = graph->scene().view().tableBox(0);
    QVERIFY(!box.isEmpty());
    const QPoint beside = box.topLeft() - graph->graphRect().topLeft();

    window->action(KwMainWindow::EditCopy)->trigger();
    window->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->figures().size(), 2);
    auto *pasted = qobject_cast<KwFigGraph *>(page->figures().at(page->figures().size() - 1));
    QVERIFY(pasted && pasted != graph);
    page->clearSelection();
    const QImage shot = window->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawownership_table_pasted"));
    QCOMPARE(pasted->scene().tables().size(), 1);
    const QRect pastedBox = pasted->scene().view().tableBox(0);
    QCOMPARE(pastedBox.size(), box.size());
    // A table that would run past the graph's right edge is drawn flush with it, and the
    // pasted frame, a grid step away in drawing units, may be a pixel narrower or wider.
    const QPoint moved = pastedBox.topLeft() - pasted->graphRect().topLeft() - beside;
    QVERIFY2(std::abs(moved.x()) <= 1 && moved.y() == 0, qPrintable(QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y())));
    // One grid step away from the copied graph, and its table with it.
    const QPoint step = pasted->graphRect().topLeft() - graph->graphRect().topLeft();
    QVERIFY2(step.x() > 0 && step.x() < 40 && std::abs(step.y() - step.x()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(step.x()).arg(step.y())));
    QCOMPARE(pastedBox, box.translated(step + QPoint(moved.x(), 0)));
    // The pasted box is drawn where it is: ink in it on the window.
    const QPoint shown = window->drawCollection()->mapTo(window.get(), QPoint(0, 0)) + offset;
    const QRect onWindow(page->toWidget(KwVector(pastedBox.left(), pastedBox.top()) * scale) + shown,
                         page->toWidget(KwVector(pastedBox.right(), pastedBox.bottom()) * scale) + shown);
    QVERIFY(!KwTest::inkBox(shot, onWindow.adjusted(2, 2, -2, -2)).isEmpty());
}

KW_TEST_MAIN(TestDrawOwnership)
#include "tst_drawownership.moc"
