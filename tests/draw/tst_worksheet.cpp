// The teacher's worksheet in the real window: a triangle, a text box above it, the angle
// at a vertex labelled by an annotation that follows the vertex, a region coloured with
// a click, saved, reopened and exported as PNG. Also the text editor's road: a bold word,
// x^2 and a fraction from the mathematics menus, a font size.
#include "kwtest.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"
#include "figures/regions/kwfigclickregion.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"

#include "text/editor/kwmathhelpermenus.h"
#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwanchorstylecombo.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>

namespace {

class FileDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon icon, const QString &, const QString &text, int buttons, int) override
    {
        // The question whether to save a changed drawing before it closes: not saved.
        if (icon == Icon::Question && (buttons & QMessageBox::Discard))
            return QMessageBox::Discard;
        messages.append(text);
        return 0x00000400;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return saves.isEmpty() ? QString() : saves.takeFirst();
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return opens.isEmpty() ? QString() : opens.takeFirst();
    }
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}

    QStringList saves;
    QStringList opens;
    QStringList messages;
};

std::unique_ptr<KwDraw> startProgram()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(2);
    GADSettings::setUpdateDependencies(true);
    KwDrawSettings::autoPoints = false;
    window->resize(1200, 800);
    window->show();
    return window;
}

KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

using KwDrawTest::handDrag;
using KwDrawTest::moveTo;

void clickAt(QWidget *widget, const QPoint &at)
{
    moveTo(widget, at + QPoint(3, 0));
    moveTo(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void useTool(KwDraw *window, const char *slot)
{
    QAction *action = window->toolAction(QString::fromLatin1(slot));
    QVERIFY2(action, slot);
    action->trigger();
}


// An empty page (the program shows again the last drawing it stored) with a text box
// begun at p by the text tool; the drawing's text editor panel, which takes the typing.
KwTextEditor *beginTextBox(KwDraw *window, const KwVector &p)
{
    KwDrawWidget *page = pageOf(window);
    if (!page)
        return nullptr;
    page->selectAll();
    page->deleteSelection();
    if (!page->figures().isEmpty())
        return nullptr;
    useTool(window, "toolText");
    clickAt(window->drawCollection(), page->toWidget(p));
    auto *panel = window->findChild<KwTextEditor *>();
    if (!page->isEditingText() || !panel)
        return nullptr;
    panel->textEdit()->setFocus();
    return panel;
}


template <typename T>
QList<T *> figuresOf(KwDrawWidget *page)
{
    QList<T *> found;
    for (KwFigure *figure : page->figures()) {
        if (auto *f = qobject_cast<T *>(figure))
            found.append(f);
    }
    return found;
}

QAction *exportAction(KwDraw *window, const QString &format)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->data().toString() == format)
            return action;
    }
    return nullptr;
}

int pixelsNear(const QImage &image, const QColor &colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
                             && qAbs(c.blue() - colour.blue()) <= tolerance
                         ? 1
                         : 0;
        }
    return count;
}

} // namespace

class TestWorksheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    void worksheet();
    void textEditingRoad();
    void tallSignsInATextBox();
    void timesAndRatiosReadAsTyped();

private:
    FileDialogs m_dialogs;
};

void TestWorksheet::worksheet()
{
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QVERIFY(page);
    QWidget *canvas = window->drawCollection();
    auto at = [&page](const KwVector &p) { return page->toWidget(p); };

    // A triangle: a drag along its base, a click at its top.
    const KwVector a(4000, 13000), b(14000, 13000), c(8000, 6000);
    useTool(window.get(), "toolTriangleScalene");
    handDrag(canvas, at(a), at(b));
    clickAt(canvas, at(c));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *triangle = page->figures().at(0);
    QCOMPARE(triangle->type(), 30);

    // A text box above it, typed into at once.
    useTool(window.get(), "toolText");
    clickAt(canvas, at(KwVector(5000, 3000)));
    QVERIFY(page->isEditingText());
    // The window's text editor, made for the first text edited.
    auto *panel = window->findChild<KwTextEditor *>();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Find the missing angle"));
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    QVERIFY(box);
    QCOMPARE(box->style().text(), QStringLiteral("Find the missing angle"));
    useTool(window.get(), "toolSelect");
    clickAt(canvas, at(KwVector(20000, 20000)));
    QVERIFY(!page->isEditingText());
    QVERIFY(!panel->isVisible());
    QVERIFY(box->textWidth() > 100);

    // The triangle selected; resting by its top vertex shows the information tip; the
    // context menu's "Add Annotation" labels that vertex.
    clickAt(canvas, at((a + c) * 0.5));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), triangle);
    moveTo(canvas, at(c + KwVector(0, -80)));
    KwDrawTest::chooseFromContextMenu(QStringLiteral("Add Annotation"));
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, at(c + KwVector(0, -80)));
    QTRY_COMPARE(figuresOf<KwFigAnnotation>(page).size(), 1);
    KwFigAnnotation *label = figuresOf<KwFigAnnotation>(page).first();
    QCOMPARE(label->style().labelledId(), int(triangle->uniqueId()));
    QCOMPARE(label->controlPoints().at(0).dependency().parentID1(), int(triangle->uniqueId()));
    QVERIFY2((label->controlPoints().position(0) - triangle->controlPoints().position(2)).length() < 1,
             qPrintable(QStringLiteral("%1 %2 level %3").arg(label->controlPoints().position(0).x).arg(label->controlPoints().position(0).y)
                            .arg(label->controlPoints().at(0).dependency().level())));
    QCOMPARE(label->controlPoints().at(0).dependency().level(), int(KwLL_LOCKEDTOPOINT));

    // Its text becomes the angle at that vertex: a double click on the label, where it is
    // drawn, edits it in place.
    canvas->repaint();
    const KwVector p1 = label->controlPoints().position(1), p2 = label->controlPoints().position(2),
                   p4 = label->controlPoints().position(4);
    QVERIFY2((p2 - p1).length() > 1000, qPrintable(QString::number((p2 - p1).length())));
    const QPoint onLabel = at(p2 + (p1 - p2) * 0.05 + (p4 - p1) * 0.5);
    clickAt(canvas, onLabel);
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, onLabel);
    QVERIFY(page->isEditingText());
    QCOMPARE(page->editedFigure(), label);
    QVERIFY(window->annotationToolbar()->isVisible());
    panel->textEdit()->selectAll();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("C = $c"));
    clickAt(canvas, at(KwVector(20000, 20000)));
    QVERIFY(!page->isEditingText());
    const QString angleBefore = label->annotation().replacementFor(QStringLiteral("$c"));
    QVERIFY2(angleBefore.contains(QChar(0xB0)), qPrintable(angleBefore));
    QVERIFY(label->annotation().shownHtml().contains(angleBefore));

    // The vertex dragged: the label's anchor follows, its frame keeps its offset, the
    // angle shown changes.
    clickAt(canvas, at((a + c) * 0.5));
    QCOMPARE(page->selection().at(0), triangle);
    const KwVector offset = label->controlPoints().position(1) - label->controlPoints().position(0);
    const KwVector moved = c + KwVector(-2000, -1000);
    handDrag(canvas, at(c), at(moved));
    QVERIFY2((triangle->controlPoints().position(2) - moved).length() < 1,
             qPrintable(QStringLiteral("%1 %2")
                            .arg(triangle->controlPoints().position(2).x)
                            .arg(triangle->controlPoints().position(2).y)));
    QVERIFY((label->controlPoints().position(0) - moved).length() < 1);
    QVERIFY(
        (label->controlPoints().position(1) - label->controlPoints().position(0) - offset).length()
        < 1);
    const QString angleAfter = label->annotation().replacementFor(QStringLiteral("$c"));
    QVERIFY(angleAfter != angleBefore);

    // A click inside the triangle colours it.
    currentDrawingStyle().fillColor = QColor(255, 200, 0);
    currentDrawingStyle().fillStyle = Qt::SolidPattern;
    useTool(window.get(), "toolFloodFill");
    clickAt(canvas, at(KwVector(8000, 11500)));
    QCOMPARE(figuresOf<KwFigClickRegion>(page).size(), 1);
    useTool(window.get(), "toolSelect");
    canvas->repaint();
    const QImage shown = window->grab().toImage();
    // The region filled where it was clicked.
    const QPoint seed = canvas->mapTo(window.get(), at(KwVector(8000, 11500)));
    QCOMPARE(shown.pixelColor(seed + QPoint(5, 0)), QColor(255, 200, 0));
    KwTest::saveImage(shown, QStringLiteral("worksheet-drawn"));
    QVERIFY(pixelsNear(shown, QColor(255, 200, 0), 8) > 2000);

    // Saved, closed, opened again.
    const QString file = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("worksheet.kwdx"));
    m_dialogs.saves << file;
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(window->close());
    window.reset();

    window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    m_dialogs.opens << file;
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(QLatin1Char('\n'))));
    page = pageOf(window.get());
    canvas = window->drawCollection();
    QCOMPARE(page->figures().size(), 4);
    triangle = page->figures().at(0);
    QCOMPARE(triangle->type(), 30);
    QCOMPARE(figuresOf<KwFigText>(page).first()->style().text(), QStringLiteral("Find the missing angle"));
    label = figuresOf<KwFigAnnotation>(page).first();
    QCOMPARE(label->style().labelledId(), int(triangle->uniqueId()));
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$c")), angleAfter);
    QCOMPARE(figuresOf<KwFigClickRegion>(page).size(), 1);
    canvas->repaint();
    const QImage reopened = window->grab().toImage();
    KwTest::saveImage(reopened, QStringLiteral("worksheet-reopened"));
    QVERIFY(pixelsNear(reopened, QColor(255, 200, 0), 8) > 2000);

    // Exported as PNG: the fill, the text and the label are in the picture.
    KwFigText *question = figuresOf<KwFigText>(page).first();
    const int shownWidth = question->textWidth();
    QVERIFY(shownWidth > 0);
    const QString png = QDir(KwTest::sandboxPath()).filePath(QStringLiteral("worksheet.png"));
    m_dialogs.saves << png;
    QAction *exportPng = exportAction(window.get(), QStringLiteral("PNG"));
    QVERIFY(exportPng);
    exportPng->trigger();
    QVERIFY(QFileInfo::exists(png));
    const QImage exported(png);
    QVERIFY(!exported.isNull());
    KwTest::saveImage(exported, QStringLiteral("worksheet-export"));
    QVERIFY(pixelsNear(exported, QColor(255, 200, 0), 8) > 2000);
    QVERIFY(!KwTest::inkBox(exported, QRect(), 100).isNull());
    // The page lays the text out for the screen again after the output's layout.
    canvas->repaint();
    QCOMPARE(question->textWidth(), shownWidth);

    // The link still works: the vertex dragged back brings the label along.
    clickAt(canvas, at((a + moved) * 0.5));
    QCOMPARE(page->selection().size(), 1);
    handDrag(canvas, at(moved), at(c));
    QVERIFY((label->controlPoints().position(0) - c).length() < 1);
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$c")), angleBefore);
    QVERIFY(window->close());
}

void TestWorksheet::textEditingRoad()
{
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    KwTextEditor *panel = beginTextBox(window.get(), KwVector(3000, 3000));
    QVERIFY(panel);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    auto at = [&page](const KwVector &p) { return page->toWidget(p); };
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Area of "));
    // "Area" bold.
    QTextCursor cursor = panel->textEdit()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    panel->textEdit()->setTextCursor(cursor);
    panel->bold()->click();
    panel->textEdit()->moveCursor(QTextCursor::End);
    // x^2 from the Roots menu, then a fraction with the Divide entry, as an equation.
    panel->equation()->click();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("x"));
    panel->helpers()->action(QStringLiteral("power"))->trigger();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("2"));
    panel->textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(panel->textEdit(), QStringLiteral("+1"));
    panel->helpers()->action(QStringLiteral("divide"))->trigger();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("2"));
    // The Divide entry writes the division sign; a stacked fraction is typed as a/b.
    QTest::keyClicks(panel->textEdit(), QStringLiteral("=3/(2x)"));
    QCOMPARE(box->style().text(), QStringLiteral("Area of x^(2)+1/ 2=3/(2x)"));
    QVERIFY(box->style().html().contains(QLatin1String("font-weight:600")));
    QVERIFY(box->style().html().contains(QLatin1String("underline")));
    // The font size of the whole text.
    panel->textEdit()->selectAll();
    panel->fontSizeBox()->setEditText(QStringLiteral("20"));
    QVERIFY(box->style().html().contains(QLatin1String("font-size:20pt")));
    canvas->repaint();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("texteditor-road"));
    useTool(window.get(), "toolSelect");
    clickAt(canvas, at(KwVector(20000, 20000)));
    QVERIFY(!page->isEditingText());
    QVERIFY(box->textWidth() > 60);
    QVERIFY(box->textHeight() > 20);

    // The undo step of the editing brings the empty box back.
    page->undo();
    QVERIFY(!box->style().html().contains(QLatin1String("Area")));
    QVERIFY(window->close());
}

// An equation with tall brackets in a text box, as the drawing window shows it: grabbed
// from the window, where the page is painted at an offset below the toolbars. The
// opening bracket is one upright stroke over most of the equation's height.
void TestWorksheet::tallSignsInATextBox()
{
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwTextEditor *panel = beginTextBox(window.get(), KwVector(3000, 3000));
    QVERIFY(panel);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    auto at = [&page](const KwVector &p) { return page->toWidget(p); };
    panel->equation()->click();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("((a+b)/c)^2"));
    useTool(window.get(), "toolSelect");
    clickAt(canvas, at(KwVector(20000, 20000)));
    QVERIFY(!page->isEditingText());
    canvas->repaint();
    const QImage shot = window->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("worksheet-tall-brackets"));
    const QPoint corner = canvas->mapTo(window.get(), at(KwVector(3000, 3000)));
    QVERIFY(corner.y() > 0);
    // The text's ink, black on the page's coloured grid.
    const auto inked = [&shot](int x, int y) {
        const QRgb c = shot.pixel(x, y);
        return qRed(c) < 120 && qGreen(c) < 120 && qBlue(c) < 120;
    };
    const QRect area = QRect(corner + QPoint(-20, -60), QSize(320, 200)) & shot.rect();
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (inked(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(ink.height() > 30);
    int longest = 0;
    for (int x = ink.left(); x < ink.left() + std::max(2, ink.width() / 12); ++x) {
        int start = -1;
        int last = -10;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            if (!inked(x, y))
                continue;
            if (y - last > 3)
                start = y;
            last = y;
            longest = std::max(longest, last - start + 1);
        }
    }
    QVERIFY2(longest > 0.55 * ink.height(),
             qPrintable(QStringLiteral("stroke %1 of %2").arg(longest).arg(ink.height())));
}

// A time and a ratio typed in a text box with equations found automatically read as typed:
// the page shows exactly what it shows for the same text typed as plain text (taken into
// an equation, each ":" would be a dot over the number before it).
void TestWorksheet::timesAndRatiosReadAsTyped()
{
    const auto typed = [](bool automatic) {
        auto window = startProgram();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return QImage();
        KwTextEditor *panel = beginTextBox(window.get(), KwVector(3000, 3000));
        KwDrawWidget *page = pageOf(window.get());
        auto *box = panel ? qobject_cast<KwFigText *>(page->editedFigure()) : nullptr;
        if (!box)
            return QImage();
        if (panel->autoequate()->isChecked() != automatic)
            panel->autoequate()->click();
        panel->textEdit()->setFocus();
        QWidget *canvas = window->drawCollection();
        auto at = [&page](const KwVector &p) { return page->toWidget(p); };
        QTest::keyClicks(panel->textEdit(), QStringLiteral("Starts at 9:30, a ratio of 3:4"));
        useTool(window.get(), "toolSelect");
        clickAt(canvas, at(KwVector(20000, 20000)));
        if (page->isEditingText() || (box->style().equationMode() == 2) != automatic)
            return QImage();
        canvas->repaint();
        const QImage shot = canvas->grab().toImage();
        window->close();
        return shot;
    };
    const QImage automatic = typed(true);
    const QImage plain = typed(false);
    QVERIFY(!automatic.isNull() && !plain.isNull());
    KwTest::saveImage(automatic, QStringLiteral("worksheet-time-and-ratio"));
    QCOMPARE(automatic, plain);
}

KW_TEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
