// A graph on the teacher's worksheet, in the real drawing window: the values put on the
// page with "Add Annotation" stand by their item and follow it when the function is
// edited, every edit of the graph is one step of Undo and Redo (Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z), a wide table of values stays on the graph, the printout reaches the
// PDF as lines and text, the film strip leaves the window's size alone and picks no page
// from its empty end, and an export that cannot write its file says why and asks again.
#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwrecordingdevice.h"
#include "kwtestconsumer.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"

#include "equation/richtext/kwaebase.h"
#include "equation/richtext/kwrichtext.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figurestext/kwfigannotation.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/properties/kwpropertiespage.h"
#include "shell/undo/kwundostack.h"
#include "text/annotation/kwannotation.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <functional>

namespace {

using namespace KwDrawTest;

// The graph's properties run the test's script; the print dialog prints to the PDF
// named; save and open dialogs answer from queues; messages are kept; the question
// whether to save a changed drawing is answered "Discard".
class SheetDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon icon, const QString &, const QString &text, int buttons, int) override
    {
        if (icon == Icon::Question && (buttons & QMessageBox::Discard))
            return QMessageBox::Discard;
        messages.append(text);
        return 0x00000400;
    }
    QString saveFileName(QWidget *, const QString &, const QString &dir, const QString &, QString *) override
    {
        proposed.append(dir);
        return saves.isEmpty() ? QString() : saves.takeFirst();
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return opens.isEmpty() ? QString() : opens.takeFirst();
    }
    int exec(QDialog *dialog) override
    {
        if (auto *print = qobject_cast<QPrintDialog *>(dialog)) {
            if (pdf.isEmpty())
                return QDialog::Rejected;
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return QDialog::Accepted;
        }
        auto *properties = qobject_cast<KwGraphProperties5 *>(dialog);
        if (!properties || !script)
            return QDialog::Rejected;
        ++opened;
        properties->show();
        if (!QTest::qWaitForWindowExposed(properties))
            qWarning("SheetDialogs::exec: the properties are not shown");
        script(properties);
        const int result = properties->result();
        properties->hide();
        return result;
    }
    void beep() override {}

    std::function<void(KwGraphProperties5 *)> script;
    int opened = 0;
    QString pdf;
    QStringList saves, opens, proposed, messages;
};

// The function typed into the quick entry page, then OK.
std::function<void(KwGraphProperties5 *)> typeFunction(const QString &text)
{
    return [text](KwGraphProperties5 *dialog) {
        auto *entry = dialog->currentPage()->findChild<QTextEdit *>(QStringLiteral("functionEntry"));
        QVERIFY(entry);
        entry->selectAll();
        QTest::keyClicks(entry, text);
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

// The open context menu's entry, chosen with the keyboard once the menu is up; the texts
// it offered land in seen.
void chooseFromMenu(const QString &entry, QStringList *seen = nullptr)
{
    QTimer::singleShot(100, [entry, seen]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (seen)
                seen->append(action->text());
            if (action->text() == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
}

// The window shown and active (shortcuts work only then), holding a graph figure of
// y = x^2 - 2 over -6 .. 6, selected.
struct Sheet
{
    Sheet() : window(makeWindow())
    {
        window->resize(1200, 900);
        window->show();
        activate();
        page = pageOf(window.get());
        canvas = window->drawCollection();
        figure = addParabolaGraph(window.get(), QPoint(100, 80), QPoint(500, 380));
        graph().functions()[0].options().setEntered(QStringLiteral("y=x^2-2"));
        graph().applyOptions(&graph().options());
        figure->markGraphChanged();
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        selectGraph();
    }
    KwGraphScene &graph() { return figure->scene(); }
    void activate()
    {
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void selectGraph()
    {
        page->setSelection({figure});
        canvas->grab();
    }
    // A point of the graph as a point of the canvas widget, and in drawing units.
    KwVector drawing(double x, double y)
    {
        return graph().plane().toScreen(x, y) * figure->controlPoints().usableScale();
    }
    QPoint at(double x, double y) { return page->toWidget(drawing(x, y)) + page->mapTo(canvas, QPoint(0, 0)); }
    void choose(const char *button)
    {
        auto *toolbar = qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar());
        QVERIFY(toolbar);
        auto *b = toolbar->findChild<QAbstractButton *>(QString::fromLatin1(button));
        QVERIFY(b);
        QVERIFY(b->isVisible());
        b->click();
    }
    void rightClick(const QPoint &p)
    {
        moveTo(canvas, p + QPoint(2, 0));
        moveTo(canvas, p);
        QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, p);
        QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, p);
    }
    // The key typed as the user types it: to the widget that has the focus.
    void key(const QKeySequence &keys)
    {
        activate();
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : canvas;
        QTest::keySequence(target, keys);
        // The pointer leaves the graph, and with it the tip it showed there.
        moveTo(canvas, QPoint(800, 650));
        canvas->grab();
    }
    int steps() const { return page->undoStack()->currentStep(); }
    QString function() { return graph().functions().at(0).options().entered(); }
    // Pixels of the curve's colour within 3 pixels of a point of the graph, in a grab of
    // the window.
    int curvePixelsAt(double x, double y)
    {
        const QImage shot = window->grab().toImage();
        const QColor curve = graph().functions().at(0).options().pen().color();
        const QPoint centre = canvas->mapTo(window.get(), at(x, y));
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = shot.pixelColor(centre + QPoint(dx, dy));
                n += std::abs(c.red() - curve.red()) < 60 && std::abs(c.green() - curve.green()) < 60
                             && std::abs(c.blue() - curve.blue()) < 60
                         ? 1
                         : 0;
            }
        }
        return n;
    }
    KwFigAnnotation *lastAnnotation()
    {
        const int n = page->figures().size();
        return n > 0 ? qobject_cast<KwFigAnnotation *>(page->figures().at(n - 1)) : nullptr;
    }

    std::unique_ptr<KwDraw> window;
    KwDrawWidget *page = nullptr;
    QWidget *canvas = nullptr;
    KwFigGraph *figure = nullptr;
};

QString plainTextOf(const KwAnnotation &annotation)
{
    QTextDocument shown;
    shown.setHtml(annotation.shownHtml());
    return shown.toPlainText();
}

// Where the recording shows the annotation's box: the last rectangle in its frame's pen
// as wide as the annotation laid it out; invalid when none.
QRectF annotationBox(const KwRecordingDevice &device, const KwAnnotation &annotation)
{
    const QColor frame = annotation.options().rectPen().pen().color();
    QRectF box;
    for (const KwRecordingDevice::Shape &shape : device.shapes) {
        if (shape.kind == KwRecordingDevice::Shape::Rect && shape.pen.color() == frame
            && std::abs(shape.bounds.width() - annotation.rect().width()) < 2)
            box = shape.bounds;
    }
    return box;
}

} // namespace

class TestGraphWorksheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs = SheetDialogs();
    }
    void cleanup() { KwKeyboard::clearOverride(); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void itemAnnotationFollowsItsItem_data();
    void itemAnnotationFollowsItsItem();
    void graphValuesShowTheLabelsMinus_data();
    void graphValuesShowTheLabelsMinus();
    void tipShowsTheLabelsMinus();
    void functionEditIsOneStep_data();
    void functionEditIsOneStep();
    void wideTableStaysOnTheGraph();
    void everyTableStaysInsideItsGraph_data();
    void everyTableStaysInsideItsGraph();
    void printoutIsLinesAndText();
    void filmStripKeepsTheWindow_data();
    void filmStripKeepsTheWindow();
    void exportThatCannotWriteSaysWhy_data();
    void exportThatCannotWriteSaysWhy();
    void annotationEquationLaidOutOncePerDevice();

private:
    SheetDialogs m_dialogs;
};

// "Add Annotation" on a marked point and on an integral: the box stands beside the item,
// inside the graph, and after the function is edited in the quick entry it shows the
// item's new values (and the marked point's anchor moves with it); Undo and Redo take
// both back and forth. The integral's texts share the graph's decimals and are exact
// where the value is a fraction.
void TestGraphWorksheet::itemAnnotationFollowsItsItem_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("menuAt");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shownBefore");
    // A marked point at x = -2 on y = x^2 - 2 moves to (-2, 5) on y = x^2 + 1.
    QTest::newRow("marked point") << "markedPoint" << QPointF(-2, 2) << QPointF(-2, 2) << QPointF(-2, 2) << 26
                                  << "$point" << QStringLiteral("( \u20132 , 2 )") << QStringLiteral("( \u20132 , 5 )")
                                  << QStringLiteral("( \u20132 , 2 )");
    // The integral of x^2 - 2 over 0 .. 2 is -4/3, its area (8 sqrt 2 - 4) / 3; over
    // x^2 + 1 it is 14/3.
    QTest::newRow("integral") << "integral" << QPointF(0, -4) << QPointF(2, -4) << QPointF(0.5, -0.8) << 18
                              << "$integral" << QStringLiteral("(\u20134)/3") << "(14)/3" << "Area = 2.4379";
}

void TestGraphWorksheet::itemAnnotationFollowsItsItem()
{
    QFETCH(QString, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, menuAt);
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shownBefore);
    Sheet sheet;
    sheet.choose(qPrintable(button));
    if (from == to)
        clickAt(sheet.canvas, sheet.at(from.x(), from.y()));
    else
        drag(sheet.canvas, sheet.at(from.x(), from.y()), sheet.at(to.x(), to.y()));
    sheet.choose("select");
    sheet.canvas->grab();

    QStringList seen;
    chooseFromMenu(QStringLiteral("Add Annotation"), &seen);
    sheet.rightClick(sheet.at(menuAt.x(), menuAt.y()));
    KwFigAnnotation *note = sheet.lastAnnotation();
    QVERIFY2(note, qPrintable(seen.join(QLatin1Char('|'))));
    QCOMPARE(note->annotation().itemKind(), kind);
    QCOMPARE(note->annotation().replacementFor(code), before);
    QVERIFY2(plainTextOf(note->annotation()).contains(shownBefore),
             qPrintable(plainTextOf(note->annotation()).replace(QLatin1Char('\n'), QLatin1Char('|'))));

    // The anchor at the item, the box beside it and inside the graph's frame.
    const double px = sheet.page->resolution(); // drawing units per pixel
    const KwVector item = sheet.drawing(menuAt.x(), menuAt.y());
    const KwVector anchor = note->controlPoints().position(0);
    const KwVector box = note->controlPoints().position(1);
    QVERIFY2((anchor - item).length() < 6 * px, qPrintable(QStringLiteral("%1 %2").arg(anchor.x).arg(anchor.y)));
    QVERIFY2(std::abs(box.x - anchor.x) < 40 * px && std::abs(box.y - anchor.y) < 40 * px,
             qPrintable(QStringLiteral("box %1 %2, anchor %3 %4").arg(box.x).arg(box.y).arg(anchor.x).arg(anchor.y)));
    const QRect frame = QRect(QPoint(int(sheet.figure->controlPoints().position(0).x),
                                     int(sheet.figure->controlPoints().position(0).y)),
                              QPoint(int(sheet.figure->controlPoints().position(2).x),
                                     int(sheet.figure->controlPoints().position(2).y)))
                            .normalized();
    QVERIFY(frame.contains(QPoint(int(box.x), int(box.y))));

    // The function edited in the quick entry: one step, and the annotation follows.
    sheet.selectGraph();
    const int steps = sheet.steps();
    m_dialogs.script = typeFunction(QStringLiteral("y=x^2+1"));
    sheet.choose("editFunctions");
    QCOMPARE(m_dialogs.opened, 1);
    QCOMPARE(sheet.function(), QStringLiteral("y=x^2+1"));
    QCOMPARE(sheet.steps(), steps + 1);
    sheet.canvas->grab();
    QCOMPARE(note->annotation().replacementFor(code), after);
    const bool moves = kind == 26;
    const KwVector moved = moves ? sheet.drawing(-2, 5) : item;
    QVERIFY2((note->controlPoints().position(0) - moved).length() < 6 * px,
             qPrintable(QStringLiteral("%1 %2")
                            .arg(note->controlPoints().position(0).x)
                            .arg(note->controlPoints().position(0).y)));
    const QString name = QStringLiteral("graphworksheet-annotation-") + button;
    KwTest::saveImage(sheet.window->grab().toImage(), name + QStringLiteral("-edited"));

    sheet.key(QKeySequence(Qt::CTRL + Qt::Key_Z));
    QCOMPARE(sheet.function(), QStringLiteral("y=x^2-2"));
    QCOMPARE(sheet.page->figures().size(), 2);
    QCOMPARE(note->annotation().replacementFor(code), before);
    QVERIFY((note->controlPoints().position(0) - item).length() < 6 * px);
    KwTest::saveImage(sheet.window->grab().toImage(), name + QStringLiteral("-undone"));

    sheet.key(QKeySequence(Qt::CTRL + Qt::Key_Y));
    QCOMPARE(sheet.function(), QStringLiteral("y=x^2+1"));
    QCOMPARE(note->annotation().replacementFor(code), after);
    QVERIFY((note->controlPoints().position(0) - moved).length() < 6 * px);
    KwTest::saveImage(sheet.window->grab().toImage(), name + QStringLiteral("-redone"));
}

// A negative value the graph writes into the Auto Text of its item annotation shows the
// minus sign of the graph's own labels (the long minus), not the hyphen the user's options
// keep for typed negative numbers: the value's text holds U+2013, the window paints that
// sign in the annotation's box as it paints the axes' negative labels, and on the screen
// it is a dash of the long minus's length.
void TestGraphWorksheet::graphValuesShowTheLabelsMinus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QPointF>("menuAt");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("function");
    QTest::newRow("marked point at x = -2") << "markedPoint" << QPointF(-2, 2) << QPointF(-2, 2) << QPointF(-2, 2)
                                            << "$point" << QStringLiteral("( \u20132 , 2 )") << QString();
    QTest::newRow("integral of -4/3") << "integral" << QPointF(0, -4) << QPointF(2, -4) << QPointF(0.5, -0.8)
                                      << "$integral" << QStringLiteral("(\u20134)/3") << QString();
    // The graph's own point of interest, no tool needed.
    QTest::newRow("vertical asymptote x = -1") << QString() << QPointF() << QPointF() << QPointF(-1, 3)
                                               << "$point" << QStringLiteral("x = \u20131")
                                               << QStringLiteral("y=1/(x+1)");
}

void TestGraphWorksheet::graphValuesShowTheLabelsMinus()
{
    QFETCH(QString, button);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QPointF, menuAt);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QFETCH(QString, function);
    Sheet sheet;
    if (!function.isEmpty()) {
        KwOptionFunction4 &options = sheet.graph().functions()[0].options();
        options.setEntered(function);
        options.setVAsym(true);
        sheet.graph().applyOptions(&sheet.graph().options());
        sheet.figure->markGraphChanged();
        sheet.canvas->grab();
    }
    if (!button.isEmpty()) {
        sheet.choose(qPrintable(button));
        if (from == to)
            clickAt(sheet.canvas, sheet.at(from.x(), from.y()));
        else
            drag(sheet.canvas, sheet.at(from.x(), from.y()), sheet.at(to.x(), to.y()));
        sheet.choose("select");
    }
    chooseFromMenu(QStringLiteral("Add Annotation"));
    sheet.rightClick(sheet.at(menuAt.x(), menuAt.y()));
    KwFigAnnotation *note = sheet.lastAnnotation();
    QVERIFY(note);
    KwAnnotation &annotation = note->annotation();
    QCOMPARE(annotation.equationMode(), EquationModeAuto);
    QCOMPARE(annotation.replacementFor(code), shown);
    QVERIFY2(plainTextOf(annotation).contains(shown), qPrintable(plainTextOf(annotation)));
    // The user's options keep typed negative numbers as typed.
    QCOMPARE(annotation.options().equationOptions().negativeNumberStyle(), 0);

    // The pointer off the graph, so that no tip covers the page.
    moveTo(sheet.canvas, QPoint(800, 650));
    const QImage shot = sheet.window->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("graphworksheet-minus-")
                                + QString::fromLatin1(QTest::currentDataTag())
                                      .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-")));

    // Where the annotation's box and its texts are painted, as the window paints them.
    KwRecordingDevice device(shot.width(), shot.height());
    sheet.window->render(&device);
    const QRectF box = annotationBox(device, annotation);
    QVERIFY2(box.isValid(), "the annotation's box was not painted");
    const KwRecordingDevice::Text *sign = nullptr;
    QStringList texts;
    for (const KwRecordingDevice::Text &text : qAsConst(device.texts)) {
        if (!box.contains(text.position))
            continue;
        texts << text.text;
        if (text.text.startsWith(QChar(0x2013)) && !sign)
            sign = &text;
    }
    QVERIFY2(sign && !texts.join(QString()).contains(QLatin1Char('-')), qPrintable(texts.join(QLatin1Char('|'))));
    // The axes' negative labels are drawn with the same sign.
    bool labelSign = false;
    for (const KwRecordingDevice::Text &text : qAsConst(device.texts))
        labelSign = labelSign || (!box.contains(text.position) && text.text == QStringLiteral("\u20132"));
    QVERIFY(labelSign);

    // On the screen the sign is a dash as long as the font's long minus, where a hyphen
    // would have half its length: the longest run of ink across its middle.
    const QFontMetricsF metrics(sign->font);
    const QRectF dash = metrics.boundingRect(QChar(0x2013));
    const QRectF hyphen = metrics.boundingRect(QLatin1Char('-'));
    const int y = qRound(sign->position.y() + dash.center().y());
    int longest = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        int run = 0;
        for (int x = int(sign->position.x() + dash.left()) - 2; x <= int(sign->position.x() + dash.right()) + 2; ++x) {
            run = qGray(shot.pixel(x, y + dy)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    QVERIFY2(longest >= 0.8 * dash.width() && longest > hyphen.width() + 1,
             qPrintable(QStringLiteral("ink %1 px, long minus %2, hyphen %3").arg(longest).arg(dash.width()).arg(hyphen.width())));
}

// The tip the graph shows under the pointer, on the vertical asymptote of y = 1/(x+1):
// "x = -1" written and painted with the long minus of the axes' labels.
void TestGraphWorksheet::tipShowsTheLabelsMinus()
{
    Sheet sheet;
    KwOptionFunction4 &options = sheet.graph().functions()[0].options();
    options.setEntered(QStringLiteral("y=1/(x+1)"));
    options.setVAsym(true);
    sheet.graph().applyOptions(&sheet.graph().options());
    sheet.figure->markGraphChanged();
    sheet.canvas->grab();
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(sheet.canvas)->annotationRelay();
    const QPoint on = sheet.at(-1, 3);
    moveTo(sheet.canvas, on + QPoint(1, 0));
    moveTo(sheet.canvas, on);
    QVERIFY(relay->isTipDisplayed());
    auto *tip = dynamic_cast<KwAnnotation *>(relay->tipAnnotation());
    QVERIFY(tip);
    const QString shown = plainTextOf(*tip);
    QVERIFY2(shown.contains(QStringLiteral("x = \u20131")) && !shown.contains(QLatin1Char('-')), qPrintable(shown));

    const QImage shot = sheet.canvas->grab().toImage();
    KwTest::saveImage(sheet.window->grab().toImage(), QStringLiteral("graphworksheet-minus-tip"));
    KwRecordingDevice device(shot.width(), shot.height());
    sheet.canvas->render(&device);
    QStringList texts;
    for (const KwRecordingDevice::Text &text : qAsConst(device.texts)) {
        if (tip->rect().contains(text.position))
            texts << text.text;
    }
    const QString painted = texts.join(QLatin1Char('|'));
    QVERIFY2(painted.contains(QChar(0x2013)) && !painted.contains(QLatin1Char('-')), qPrintable(painted));
}

// With a tangent and an integral on the graph, the function changed in its properties by
// each road there is one step: Undo brings the old curve back and leaves the integral,
// Redo (Ctrl+Y or Ctrl+Shift+Z) the new one, and the page shows each.
void TestGraphWorksheet::functionEditIsOneStep_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QKeySequence>("redo");
    QTest::newRow("quick entry button, Ctrl+Y") << "button" << QKeySequence(Qt::CTRL + Qt::Key_Y);
    QTest::newRow("menu on empty paper, Ctrl+Shift+Z") << "paper" << QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z);
    QTest::newRow("curve's Edit Properties, Ctrl+Y") << "curve" << QKeySequence(Qt::CTRL + Qt::Key_Y);
}

void TestGraphWorksheet::functionEditIsOneStep()
{
    QFETCH(QString, road);
    QFETCH(QKeySequence, redo);
    Sheet sheet;
    sheet.choose("tangentLine");
    drag(sheet.canvas, sheet.at(1, -1), sheet.at(3, -1));
    sheet.choose("integral");
    drag(sheet.canvas, sheet.at(0, -4), sheet.at(2, -4));
    sheet.choose("select");
    sheet.canvas->grab();
    QCOMPARE(sheet.graph().derivatives().size(), 1);
    QCOMPARE(sheet.graph().integrals().size(), 1);
    const int steps = sheet.steps();
    QVERIFY(sheet.curvePixelsAt(0, -2) > 0);
    QCOMPARE(sheet.curvePixelsAt(0, 3), 0);

    m_dialogs.script = typeFunction(QStringLiteral("y=x^2+3"));
    if (road == QLatin1String("button")) {
        sheet.choose("editFunctions");
    } else if (road == QLatin1String("paper")) {
        sheet.rightClick(sheet.at(4.5, -4.5));
    } else {
        chooseFromMenu(QStringLiteral("Edit Properties..."));
        sheet.rightClick(sheet.at(-1.5, 0.25));
    }
    QCOMPARE(m_dialogs.opened, 1);
    QCOMPARE(sheet.function(), QStringLiteral("y=x^2+3"));
    QCOMPARE(sheet.steps(), steps + 1);
    sheet.canvas->grab();
    QVERIFY(sheet.curvePixelsAt(0, 3) > 0);

    sheet.key(QKeySequence(Qt::CTRL + Qt::Key_Z));
    QCOMPARE(sheet.function(), QStringLiteral("y=x^2-2"));
    QCOMPARE(sheet.graph().integrals().size(), 1);
    QCOMPARE(sheet.graph().derivatives().size(), 1);
    QCOMPARE(sheet.steps(), steps);
    KwTest::saveImage(sheet.window->grab().toImage(), QStringLiteral("graphworksheet-edit-undone-") + road);
    QVERIFY(sheet.curvePixelsAt(0, -2) > 0);
    QCOMPARE(sheet.curvePixelsAt(0, 3), 0);

    sheet.key(redo);
    QCOMPARE(sheet.function(), QStringLiteral("y=x^2+3"));
    QCOMPARE(sheet.graph().integrals().size(), 1);
    QVERIFY(sheet.curvePixelsAt(0, 3) > 0);
    QCOMPARE(sheet.curvePixelsAt(0, -2), 0);
}

// A table of values of 31 columns (-3 .. 3 in steps of 0.2) goes on in bands below
// itself at the graph's right edge: every value is shown, and nothing of it stands right
// of the graph.
void TestGraphWorksheet::wideTableStaysOnTheGraph()
{
    Sheet sheet;
    sheet.choose("table");
    clickAt(sheet.canvas, sheet.at(2, 2));
    QCOMPARE(sheet.graph().tables().size(), 1);
    KwTableOfValues wide;
    wide.assign(*sheet.graph().tables().table(0));
    wide.setAuto(false);
    wide.setStart(QStringLiteral("-3"));
    wide.setInc(QStringLiteral("0.2"));
    wide.setCount(31);
    QVERIFY(sheet.graph().model().setOverlay<KwTableOfValues>(0, wide, sheet.page->undoStack()));
    sheet.choose("select");
    sheet.page->clearSelection();
    sheet.figure->markGraphChanged();
    sheet.canvas->grab();
    QCOMPARE(sheet.graph().tables().table(0)->column1().size(), 31);

    const QRect frame = sheet.figure->graphRect();
    const QRect box = sheet.graph().view().tableBox(0);
    QVERIFY2(box.left() >= frame.left() && box.right() <= frame.right() + 1,
             qPrintable(QStringLiteral("table %1 .. %2, graph %3 .. %4")
                            .arg(box.left()).arg(box.right()).arg(frame.left()).arg(frame.right())));

    // Every input value and the last output, f(3) = 7, are painted.
    KwRecordingDevice device(2000, 2000);
    {
        QPainter painter(&device);
        sheet.page->setPaintDecorations(false);
        sheet.page->paintPage(&painter, sheet.page->pageRectangle());
        sheet.page->setPaintDecorations(true);
    }
    QStringList texts;
    for (const KwRecordingDevice::Text &t : device.texts)
        texts << QString(t.text).replace(QChar(0x2013), QLatin1Char('-')).trimmed();
    for (const char *value : {"-3", "-2.8", "-0.2", "0", "1.4", "2.8", "3", "7"})
        QVERIFY2(texts.contains(QLatin1String(value)), value);
    KwTest::saveImage(sheet.window->grab().toImage(), QStringLiteral("graphworksheet-wide-table"));
}

namespace {

// The axis's range and steps as typed (automatic off).
void setAxis(KwOptionAxis5 &axis, double min, double max, double step)
{
    fixAxis(axis, min, max, step * 2, step);
}

} // namespace

// Tables of values made with the tool on a graph (100, 120)-(700, 600) of
// y = x^2 - 4x + 3 and y = 2x - 1, clicked on the parabola at several places, in the
// horizontal and the vertical style, and again after the axes changed: every box lies
// inside the graph's frame, its bands below one another, and every value is painted.
void TestGraphWorksheet::everyTableStaysInsideItsGraph_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("axes"); // x min, max, step set after the table is made
    QTest::newRow("at x = -1, 21 columns") << -1.0 << 7 << QString();
    QTest::newRow("at x = -1, then x from -2 to 7 by 0.5") << -1.0 << 7 << QStringLiteral("-2 7 0.5");
    QTest::newRow("at x = 5, then x from -20 to 20 by 1") << 5.0 << 7 << QStringLiteral("-20 20 1");
    QTest::newRow("at x = 2, then x from -10 to 10 by 0.25") << 2.0 << 7 << QStringLiteral("-10 10 0.25");
    QTest::newRow("vertical at x = -1, 21 rows") << -1.0 << 3 << QString();
    QTest::newRow("vertical at x = 3, then x from -2 to 7 by 0.5") << 3.0 << 3 << QStringLiteral("-2 7 0.5");
    QTest::newRow("vertical ladder at x = 5, then 41 rows") << 5.0 << 2 << QStringLiteral("-20 20 1");
}

void TestGraphWorksheet::everyTableStaysInsideItsGraph()
{
    QFETCH(double, x);
    QFETCH(int, style);
    QFETCH(QString, axes);
    auto window = makeWindow();
    window->resize(1200, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(canvas, QPoint(100, 120), QPoint(700, 600));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    KwGraphScene &g = figure->scene();
    QVector<KwFunction5> records;
    for (const char *text : {"y=x^2-4x+3", "y=2x-1"}) {
        KwFunction5 f;
        f.setOptions(g.options().functionOptions[records.size()]);
        f.options().setEntered(QLatin1String(text));
        records.append(f);
    }
    KwOptionGraph4 options = g.model().options();
    options.table().setStyle(style);
    g.model().setOptions(options, nullptr);
    g.model().setFunctions(records, nullptr);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({figure});
    canvas->grab();
    auto *toolbar = qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar());
    toolbar->findChild<QAbstractButton *>(QStringLiteral("table"))->click();
    const auto at = [&](double px, double py) {
        const KwVector d = g.plane().toScreen(px, py) * figure->controlPoints().usableScale();
        return page->toWidget(d) + page->mapTo(canvas, QPoint(0, 0));
    };
    clickAt(canvas, at(x, x * x - 4 * x + 3));
    QCOMPARE(g.tables().size(), 1);
    if (!axes.isEmpty()) {
        const QStringList v = axes.split(QLatin1Char(' '));
        KwOptionPlane5 plane = g.model().options().plane();
        setAxis(plane.xOpt(), v[0].toDouble(), v[1].toDouble(), v[2].toDouble());
        QVERIFY(g.model().setPlaneOptions(plane, page->undoStack()));
    }
    toolbar->findChild<QAbstractButton *>(QStringLiteral("select"))->click();
    page->clearSelection();
    canvas->grab();
    const KwTableOfValues *table = g.tables().table(0);
    const QRect frame = figure->graphRect();
    const QRect box = g.view().tableBox(0);
    const QString where = QStringLiteral("table %1,%2 .. %3,%4 (%5 values), graph %6,%7 .. %8,%9")
                              .arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())
                              .arg(table->column1().size())
                              .arg(frame.left()).arg(frame.top()).arg(frame.right()).arg(frame.bottom());
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphworksheet-table-inside-")
                                                   + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY2(frame.adjusted(0, 0, 1, 1).contains(box), qPrintable(where));
    // Every input value is painted, inside the frame.
    KwRecordingDevice device(3000, 3000);
    {
        QPainter painter(&device);
        page->setPaintDecorations(false);
        page->paintPage(&painter, page->pageRectangle());
        page->setPaintDecorations(true);
    }
    QStringList texts;
    for (const KwRecordingDevice::Text &t : device.texts)
        texts << QString(t.text).replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-')).trimmed();
    for (const QString &value : table->column1())
        QVERIFY2(texts.contains(value), qPrintable(value + QLatin1String(" of ") + where));
}

// File > Print to a PDF: the page reaches it as lines and text (fonts), no picture of it;
// the page rendered from the PDF shows the curve and the annotation's text.
void TestGraphWorksheet::printoutIsLinesAndText()
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdfimages.isEmpty() || pdffonts.isEmpty() || pdftoppm.isEmpty())
        QSKIP("poppler-utils are not installed: the printout is not read back");
    Sheet sheet;
    sheet.choose("markedPoint");
    clickAt(sheet.canvas, sheet.at(-2, 2));
    sheet.choose("select");
    sheet.canvas->grab();
    chooseFromMenu(QStringLiteral("Add Annotation"));
    sheet.rightClick(sheet.at(-2, 2));
    QVERIFY(sheet.lastAnnotation());
    sheet.page->clearSelection();
    sheet.canvas->grab();

    QTemporaryDir dir;
    m_dialogs.pdf = dir.filePath(QStringLiteral("worksheet.pdf"));
    sheet.window->action(KwMainWindow::FilePrint)->trigger();
    QVERIFY(QFile::exists(m_dialogs.pdf));
    // Kept beside the pictures, for reading at any resolution.
    const QString kept = QStringLiteral(KW_SOURCE_DIR "/test-output/graphworksheet-printout.pdf");
    QFile::remove(kept);
    QFile::copy(m_dialogs.pdf, kept);

    QString images, fonts, errors;
    QCOMPARE(KwTest::runConsumer(pdfimages, {QStringLiteral("-list"), m_dialogs.pdf}, &images, &errors), 0);
    // The list's two heading lines and nothing else.
    const QStringList imageLines = images.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(imageLines.size() == 2, qPrintable(images));
    QCOMPARE(KwTest::runConsumer(pdffonts, {m_dialogs.pdf}, &fonts, &errors), 0);
    const QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(fontLines.size() >= 3, qPrintable(fonts));

    const QString stem = dir.filePath(QStringLiteral("worksheet"));
    QCOMPARE(KwTest::runConsumer(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                            QStringLiteral("-singlefile"), m_dialogs.pdf, stem},
                                 nullptr, &errors),
             0);
    const QImage printed(stem + QStringLiteral(".png"));
    QVERIFY(!printed.isNull());
    KwTest::saveImage(printed, QStringLiteral("graphworksheet-printout"));
    // The curve in its colour and dark ink of text and axes.
    const QColor curve = sheet.graph().functions().at(0).options().pen().color();
    int curvePixels = 0, dark = 0;
    for (int y = 0; y < printed.height(); ++y) {
        for (int x = 0; x < printed.width(); ++x) {
            const QColor c = printed.pixelColor(x, y);
            curvePixels += std::abs(c.red() - curve.red()) < 50 && std::abs(c.green() - curve.green()) < 50
                                   && std::abs(c.blue() - curve.blue()) < 50
                               ? 1
                               : 0;
            dark += qGray(c.rgb()) < 80 ? 1 : 0;
        }
    }
    QVERIFY2(curvePixels > 300, qPrintable(QString::number(curvePixels)));
    QVERIFY2(dark > 300, qPrintable(QString::number(dark)));
}

// The window keeps the size the user gave it when the film strip's arrows switch pages,
// for pages made in the window and for pages of a document opened; a click on the
// strip's empty end picks no page.
void TestGraphWorksheet::filmStripKeepsTheWindow_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("a page added") << false;
    QTest::newRow("a document of two pages opened") << true;
}

void TestGraphWorksheet::filmStripKeepsTheWindow()
{
    QFETCH(bool, opened);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.kwd"));
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (opened) {
        window->action(KwMainWindow::NewGraphic)->trigger();
        QVERIFY(window->saveFile(path));
        window = makeWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The user makes the window larger, before a page is added or after the document
    // (which restores the window it was saved from) is open.
    const QSize size(1300, 900);
    if (opened)
        window->openFile(path);
    window->resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), size);
    if (!opened)
        window->action(KwMainWindow::NewGraphic)->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(window->drawCollection()->count(), 2);
    QCOMPARE(window->size(), size);

    KwFilmStrip *strip = window->filmStrip();
    auto *left = strip->findChild<QPushButton *>(QStringLiteral("left"));
    auto *right = strip->findChild<QPushButton *>(QStringLiteral("right"));
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(left, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(window->drawCollection()->currentIndex(), 0);
    QCOMPARE(window->size(), size);
    QTest::mouseClick(right, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(window->drawCollection()->currentIndex(), 1);
    QCOMPARE(window->size(), size);

    // Back at the start of the row, a click on the first thumbnail picks the first page;
    // the empty end of the row picks none, with either button.
    QTest::mouseClick(left, Qt::LeftButton);
    auto *thumbs = strip->findChild<KwGraphicThumbnails *>();
    QCOMPARE(thumbs->scroll(), 0.0);
    QVERIFY(thumbs->width() > 3 * thumbs->thumbWidth());
    QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, QPoint(thumbs->thumbWidth() * 3 / 2, 30));
    QCOMPARE(window->drawCollection()->currentIndex(), 1);
    QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, QPoint(thumbs->thumbWidth() / 2, 30));
    QCOMPARE(window->drawCollection()->currentIndex(), 0);
    QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, QPoint(thumbs->width() - 20, 30));
    QCOMPARE(window->drawCollection()->currentIndex(), 0);
    QTest::mouseClick(thumbs, Qt::RightButton, Qt::NoModifier, QPoint(thumbs->width() - 20, 30));
    QCOMPARE(window->drawCollection()->currentIndex(), 0);
    QCOMPARE(window->size(), size);
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphworksheet-filmstrip"));
}

// An export to a name that cannot be written says why and asks for a name again; the next
// name is written. Cancelling then ends the export with nothing written.
void TestGraphWorksheet::exportThatCannotWriteSaysWhy_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("PNG into a missing folder") << "PNG" << "missing/graph.png" << "No such file or directory";
    QTest::newRow("PNG onto a folder") << "PNG" << "folder.png" << "Is a directory";
    QTest::newRow("SVG into a missing folder") << "SVG" << "missing/graph.svg" << "No such file or directory";
}

void TestGraphWorksheet::exportThatCannotWriteSaysWhy()
{
    QFETCH(QString, format);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    auto window = makeWindow();
    window->show();
    // A small picture is written as well as a large one, and sooner.
    window->drawCollection()->setExportResolution(72);
    QAction *action = nullptr;
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->data().toString() == format)
            action = a;
    }
    QVERIFY(action);
    const QString bad = dir.filePath(refused);
    const QString good = dir.filePath(QStringLiteral("written.") + format.toLower());
    m_dialogs.saves = QStringList{bad, good};
    action->trigger();
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY2(m_dialogs.messages.at(0).contains(QDir::toNativeSeparators(bad)), qPrintable(m_dialogs.messages.at(0)));
    QVERIFY2(m_dialogs.messages.at(0).contains(reason), qPrintable(m_dialogs.messages.at(0)));
    // Asked again, starting from the refused name.
    QCOMPARE(m_dialogs.proposed.size(), 2);
    QCOMPARE(m_dialogs.proposed.at(1), bad);
    QFileInfo written(good);
    QVERIFY(written.exists() && written.size() > 100);

    m_dialogs.messages.clear();
    m_dialogs.saves = QStringList{bad};
    action->trigger();
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.proposed.size(), 4);
    QVERIFY(!QFile::exists(bad) || QFileInfo(bad).isDir());
}

// The integral's annotation (its value an exact fraction, an equation) is imported and
// laid out when its text changes and once for each device it is painted on: the window
// painting it twice, and a vector device (which gets no kept picture) painting it twice,
// neither import it again nor measure it again, and the window shows the same pixels.
void TestGraphWorksheet::annotationEquationLaidOutOncePerDevice()
{
    Sheet sheet;
    sheet.choose("integral");
    drag(sheet.canvas, sheet.at(0, -4), sheet.at(2, -4));
    sheet.choose("select");
    chooseFromMenu(QStringLiteral("Add Annotation"));
    sheet.rightClick(sheet.at(0.5, -0.8));
    KwFigAnnotation *note = sheet.lastAnnotation();
    QVERIFY(note);
    KwAnnotation &annotation = note->annotation();
    KwDrawWidget *page = sheet.page;
    QWidget *widget = sheet.canvas;
    // The pointer off the graph, so that no tip covers the page.
    moveTo(widget, QPoint(800, 650));
    widget->grab();
    const KwRichText *text = annotation.laidOutText();
    QVERIFY(text);
    bool equation = false;
    for (const KwTextLine *line : text->lines())
        for (const KwAEBase *run : line->runs())
            equation = equation || run->isEquation();
    QVERIFY2(equation, qPrintable(text->plainText()));
    const int builds = text->buildCount();
    const int measures = text->measureCount();
    const QString record = page->recordText(KwRecord::WriteVerbose);

    const QImage first = widget->grab().toImage();
    KwTest::saveImage(first, QStringLiteral("graphworksheet-annotation-equation"));
    const QImage second = widget->grab().toImage();
    QCOMPARE(text->buildCount(), builds);
    QCOMPARE(text->measureCount(), measures);
    QCOMPARE(second, first);

    // Each device painted on twice: each paint lays a copy out for its device (the text is
    // painted afresh on a vector device, into a picture on an image), and the text the
    // screen shows is neither imported nor measured again. The recording device has the
    // screen's resolution, the image twice that.
    KwRecordingDevice device(widget->width(), widget->height(), widget->logicalDpiX());
    QImage printed(page->size(), QImage::Format_ARGB32_Premultiplied);
    printed.setDotsPerMeterX(qRound(widget->logicalDpiX() * 2 / 0.0254));
    printed.setDotsPerMeterY(qRound(widget->logicalDpiY() * 2 / 0.0254));
    for (QPaintDevice *target : {static_cast<QPaintDevice *>(&device), static_cast<QPaintDevice *>(&printed)}) {
        for (int round = 0; round < 2; ++round) {
            printed.fill(Qt::white);
            QPainter painter(target);
            page->setPaintDecorations(false);
            page->paintPage(&painter, QRect(QPoint(0, 0), page->size()));
            page->setPaintDecorations(true);
            painter.end();
            QCOMPARE(text->buildCount(), builds);
            QCOMPARE(annotation.laidOutText(), text);
            QCOMPARE(text->measureCount(), measures);
        }
    }
    QVERIFY2(!device.texts.isEmpty(), "the recording device got no text");
    QVERIFY2(KwTest::inkBox(printed).width() > 100, "the image shows nothing");

    const QImage third = widget->grab().toImage();
    QCOMPARE(text->buildCount(), builds);
    QCOMPARE(third, first);
    QCOMPARE(page->recordText(KwRecord::WriteVerbose), record);
    // The equation's glyphs are painted inside the annotation's box.
    const QRectF box = annotationBox(device, annotation);
    QVERIFY2(box.isValid(), "the annotation's box was not painted");
    QStringList inside;
    for (const KwRecordingDevice::Text &shown : qAsConst(device.texts))
        if (box.contains(shown.position))
            inside << shown.text;
    QVERIFY2(inside.join(QString()).contains(QLatin1Char('x')), qPrintable(inside.join(QLatin1Char('|'))));
}

KW_TEST_MAIN(TestGraphWorksheet)
#include "tst_graphworksheet.moc"
