// Text boxes and labels edited in the real window as a teacher edits them: the text
// editor panel opened on one text after another, and labels that hang on a figure.
#include "kwtest.h"
#include "kwtestglyphs.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "equation/richtext/kwaebase.h"
#include "equation/richtext/kwrichtext.h"
#include "figurestext/kweditdatatext.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "text/annotation/kwannotation.h"
#include "text/editor/kwtexteditor.h"

#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtGui/QClipboard>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace KwDrawTest;

QPoint onCanvas(KwDraw *window, const KwVector &pagePosition)
{
    KwDrawWidget *page = pageOf(window);
    return page->toWidget(pagePosition) + page->mapTo(window->drawCollection(), QPoint(0, 0));
}

struct LabelledSide
{
    KwFigure *side = nullptr;
    KwFigAnnotation *label = nullptr;
    KwVector a;
    KwVector b;
};

// A side drawn with the line tool and labelled through its menu, the pointer a quarter
// along it.
LabelledSide labelledSide(KwDraw *window)
{
    LabelledSide made;
    KwDrawWidget *page = pageOf(window);
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(canvas, onCanvas(window, KwVector(2000, 8000)), onCanvas(window, KwVector(10000, 8000)));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    if (page->figures().size() != 1)
        return made;
    made.side = page->figures().at(0);
    made.a = made.side->controlPoints().position(0);
    made.b = made.side->controlPoints().position(1);
    const QPoint quarter = onCanvas(window, made.a + (made.b - made.a) * 0.25);
    clickAt(canvas, quarter);
    rightClickMenuEntry(canvas, quarter, QStringLiteral("Add Annotation"));
    if (page->figures().size() == 2)
        made.label = qobject_cast<KwFigAnnotation *>(page->figures().at(1));
    return made;
}

// The label opened for editing in the text panel with a double click, as the user does;
// null when the panel does not edit it.
KwTextEditor *openForEditing(KwDraw *window, KwFigAnnotation *label)
{
    QWidget *canvas = window->drawCollection();
    const QRect frame = label->extent(1);
    const QPoint middle = onCanvas(window, KwVector(frame.center().x(), frame.center().y()));
    clickAt(canvas, onCanvas(window, KwVector(25000, 25000)));
    moveTo(canvas, middle);
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, middle);
    if (pageOf(window)->editedFigure() != label)
        return nullptr;
    return window->findChild<KwTextEditor *>();
}

} // namespace

class TestDrawTextEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void reopenedTextKeepsItsOwnFormat();
    void labelFollowsItsFigureAfterUndoneDelete_data();
    void labelFollowsItsFigureAfterUndoneDelete();
    void undoneLabelEditFitsTheFrameToTheText();
    void timesAndDatesInALabelStayText_data();
    void timesAndDatesInALabelStayText();
    void longWorkingInALabelIsShown_data();
    void longWorkingInALabelIsShown();
    void commandOnTheBoxBeingTypedInIsUndoneFirst_data();
    void commandOnTheBoxBeingTypedInIsUndoneFirst();
    void pasteWhileTypingIsUndoneFirst();
    void boxBeingTypedInReflectedAlone_data();
    void boxBeingTypedInReflectedAlone();
    void emptiedTextComesBackWithUndoKey_data();
    void emptiedTextComesBackWithUndoKey();
    void lineBreakKeysStartANewLine_data();
    void lineBreakKeysStartANewLine();
    void autoTextNegativeNumberHasAMinusSign_data();
    void autoTextNegativeNumberHasAMinusSign();
    void newTextTakesNothingOfTheTextBefore_data();
    void newTextTakesNothingOfTheTextBefore();
    void equationBoxPowerBesideItsBracket_data();
    void equationBoxPowerBesideItsBracket();

private:
    SilentDialogs m_dialogs;
};

// A plain text opened again after a text was made large and bold shows its own size and
// weight in the panel, and what is typed at its start takes them: the box neither grows
// nor turns bold.
void TestDrawTextEditing::reopenedTextKeepsItsOwnFormat()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    KwFigText *plain = typedBox(window.get(), KwVector(3000, 9000), QStringLiteral("side"));
    QVERIFY(plain);
    QCOMPARE(plain->font().pointSize(), 12);
    QVERIFY(typedBox(window.get(), KwVector(3000, 3000), QStringLiteral("Title"),
                     [](KwTextEditor *panel) {
                         panel->textEdit()->selectAll();
                         panel->bold()->click();
                         for (int i = 0; i < 3; ++i)
                             panel->increase()->click();
                         QCOMPARE(panel->fontSizeBox()->currentText(), QStringLiteral("18"));
                     }));
    const QRect before = plain->extent(1);

    QTest::mouseDClick(window->drawCollection(), Qt::LeftButton, Qt::NoModifier,
                       onCanvas(window.get(), KwVector(before.center().x(), before.center().y())));
    QCOMPARE(page->editedFigure(), plain);
    auto *panel = window->findChild<KwTextEditor *>();
    QCOMPARE(panel->fontSizeBox()->currentText(), QStringLiteral("12"));
    QVERIFY(!panel->bold()->isChecked());
    QTest::keyClicks(panel->textEdit(), QStringLiteral("a "));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(window->drawCollection(), onCanvas(window.get(), KwVector(25000, 25000)));
    QVERIFY(!page->isEditingText());

    QCOMPARE(plain->style().text(), QStringLiteral("a side"));
    QCOMPARE(plain->font().pointSize(), 12);
    QVERIFY(!plain->font().bold());
    QCOMPARE(plain->extent(1).height(), before.height());
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawtextediting-reopened"));
}

void TestDrawTextEditing::labelFollowsItsFigureAfterUndoneDelete_data()
{
    QTest::addColumn<int>("deletions");
    QTest::newRow("as labelled") << 0;
    QTest::newRow("deleted and undone") << 1;
    QTest::newRow("deleted, undone, redone and undone") << 2;
}

// A side labelled with its length through the figure's menu: after the side is deleted
// and the deletion undone, dragging its end still carries the label's anchor along the
// side and the label shows the new length.
void TestDrawTextEditing::labelFollowsItsFigureAfterUndoneDelete()
{
    QFETCH(int, deletions);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const LabelledSide made = labelledSide(window.get());
    QVERIFY(made.label);
    KwFigure *side = made.side;
    KwFigAnnotation *label = made.label;
    const KwVector a = made.a;
    const KwVector b = made.b;
    const double along = (label->controlPoints().position(0) - a).length() / (b - a).length();
    QVERIFY2(along > 0.2 && along < 0.3, qPrintable(QString::number(along)));

    for (int round = 0; round < deletions; ++round) {
        clickAt(canvas, onCanvas(window.get(), a + (b - a) * 0.75));
        QTest::keyClick(canvas, Qt::Key_Delete);
        QCOMPARE(page->figures().indexOf(side), -1);
        if (round > 0) {
            window->action(KwMainWindow::EditUndo)->trigger();
            window->action(KwMainWindow::EditRedo)->trigger();
            QCOMPARE(page->figures().indexOf(side), -1);
        }
        window->action(KwMainWindow::EditUndo)->trigger();
        QVERIFY(page->figures().indexOf(side) >= 0);
    }

    clickAt(canvas, onCanvas(window.get(), a + (b - a) * 0.75));
    const KwVector end(14000, 8000);
    handDrag(canvas, onCanvas(window.get(), b), onCanvas(window.get(), end));
    const KwVector moved = side->controlPoints().position(1);
    QVERIFY2(near(moved, end, 100), qPrintable(QStringLiteral("%1 %2").arg(moved.x).arg(moved.y)));
    const KwVector anchor = label->controlPoints().position(0);
    const KwVector expected = a + (moved - a) * along;
    QVERIFY2(near(anchor, expected, 30),
             qPrintable(QStringLiteral("%1 %2 for %3 %4").arg(anchor.x).arg(anchor.y).arg(expected.x).arg(expected.y)));
    // Lengths in centimetres, as the line's own tip gives them.
    const QString length = label->annotation().replacementFor(QStringLiteral("$length"));
    QCOMPARE(length.toDouble(), std::round((moved - a).length() / 1000.0 * 100) / 100);
    page->clearSelection();
    canvas->repaint();
    KwTest::saveImage(window->grab().toImage(),
                      QStringLiteral("drawtextediting-label-%1").arg(deletions));
}

// A label lengthened in the panel and the edit undone: the frame, its handles and where
// it can be hit shrink back to the text it shows again; redo gives the long frame back.
void TestDrawTextEditing::undoneLabelEditFitsTheFrameToTheText()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const LabelledSide made = labelledSide(window.get());
    QVERIFY(made.label);
    const QRect before = made.label->extent(1);
    const QPoint middle = onCanvas(window.get(), KwVector(before.center().x(), before.center().y()));
    clickAt(canvas, onCanvas(window.get(), KwVector(25000, 25000)));
    moveTo(canvas, middle);
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(page->editedFigure(), made.label);
    auto *panel = window->findChild<KwTextEditor *>();
    panel->textEdit()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(panel->textEdit(), QStringLiteral("The side of the square, measured: "));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(canvas, onCanvas(window.get(), KwVector(25000, 25000)));
    QVERIFY(!page->isEditingText());
    const QRect grown = made.label->extent(1);
    QVERIFY2(grown.width() > before.width() + 2000, qPrintable(QString::number(grown.width())));

    const auto same = [](const QRect &shown, const QRect &expected) {
        return (shown.topLeft() - expected.topLeft()).manhattanLength() <= 2
               && (shown.bottomRight() - expected.bottomRight()).manhattanLength() <= 2;
    };
    window->action(KwMainWindow::EditUndo)->trigger();
    const QRect undone = made.label->extent(1);
    QVERIFY2(same(undone, before), qPrintable(QStringLiteral("%1 wide for %2").arg(undone.width()).arg(before.width())));
    // Beyond the short frame, where the long one reached, the page's press finds nothing.
    page->clearSelection();
    clickAt(canvas, onCanvas(window.get(), KwVector(before.right() + 1000, before.center().y())));
    QVERIFY(page->selectedFigures().isEmpty());
    canvas->repaint();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawtextediting-label-edit-undone"));
    window->action(KwMainWindow::EditRedo)->trigger();
    QVERIFY(same(made.label->extent(1), grown));
}

void TestDrawTextEditing::timesAndDatesInALabelStayText_data()
{
    QTest::addColumn<QString>("time");
    QTest::newRow("with pm") << "3:15pm,";
    QTest::newRow("with a.m.") << "10:45a.m.";
    QTest::newRow("span") << "9:30-10:45";
    QTest::newRow("in brackets") << "(3:15)";
    QTest::newRow("date") << "12/03/2024.";
}

// A time or a date typed into a label with Auto on is shown as typed, in the text: taken
// into the equation a colon would turn into a dot over the hour and a date into a fraction
// of a fraction. The equation beside it is still found.
void TestDrawTextEditing::timesAndDatesInALabelStayText()
{
    QFETCH(QString, time);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const LabelledSide made = labelledSide(window.get());
    QVERIFY(made.label);
    KwTextEditor *panel = openForEditing(window.get(), made.label);
    QVERIFY(panel && panel->autoequate()->isChecked());
    panel->textEdit()->selectAll();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Start x = 2 at ") + time);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(canvas, onCanvas(window.get(), KwVector(25000, 25000)));
    QVERIFY(!page->isEditingText());
    canvas->repaint();

    const KwRichText *text = made.label->annotation().laidOutText();
    QVERIFY(text);
    QString plain;
    QString equations;
    for (const KwTextLine *line : text->lines()) {
        for (const KwAEBase *run : line->runs())
            (run->isEquation() ? equations : plain) += run->text() + QLatin1Char('|');
    }
    QVERIFY2(plain.contains(time), qPrintable(plain + QStringLiteral(" / ") + equations));
    QVERIFY2(!equations.contains(time), qPrintable(equations));
    QVERIFY2(equations.contains(QLatin1String("x = 2")), qPrintable(equations));
    KwTest::saveImage(window->grab().toImage(),
                      QStringLiteral("drawtextediting-label-time-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
}

void TestDrawTextEditing::longWorkingInALabelIsShown_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shown");
    // Over a thousand equation words, but one equation on each line.
    QTest::newRow("worked lines") << "2x + 3 = 7 - x + 1" << 120 << true;
    // Over a thousand separate equations stay beyond what a text may hold.
    QTest::newRow("separate equations") << QStringLiteral("x is ").repeated(10).trimmed() << 101 << false;
}

// A long working pasted into a label with Auto on is shown line by line with its
// equations; only a text of more separate equations than a text may hold is refused.
void TestDrawTextEditing::longWorkingInALabelIsShown()
{
    QFETCH(QString, line);
    QFETCH(int, lines);
    QFETCH(bool, shown);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const LabelledSide made = labelledSide(window.get());
    QVERIFY(made.label);
    const int frameHeight = made.label->extent(1).height();
    KwTextEditor *panel = openForEditing(window.get(), made.label);
    QVERIFY(panel && panel->autoequate()->isChecked());
    QApplication::clipboard()->setText((line + QLatin1Char('\n')).repeated(lines).trimmed());
    panel->textEdit()->selectAll();
    if (!shown)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("too large to show"));
    QTest::keyClick(panel->textEdit(), Qt::Key_V, Qt::ControlModifier);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(canvas, onCanvas(window.get(), KwVector(25000, 25000)));
    QVERIFY(!page->isEditingText());
    canvas->repaint();
    KwTest::saveImage(window->grab().toImage(),
                      QStringLiteral("drawtextediting-label-long-%1").arg(shown ? "shown" : "refused"));

    const KwRichText *text = made.label->annotation().laidOutText();
    QVERIFY(text);
    const bool refused = text->plainText().startsWith(QLatin1String("This text is too large"));
    QCOMPARE(refused, !shown);
    if (!shown)
        return;
    QCOMPARE(text->lines().count(), lines);
    for (const KwTextLine *shownLine : text->lines()) {
        QCOMPARE(shownLine->runs().count(), 1);
        QVERIFY(shownLine->runs().first()->isEquation());
    }
    QVERIFY2(made.label->extent(1).height() > 20 * frameHeight,
             qPrintable(QString::number(made.label->extent(1).height())));
}

void TestDrawTextEditing::commandOnTheBoxBeingTypedInIsUndoneFirst_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("Reflect over Vertical") << int(KwDraw::Secondary::ReflectVertical);
    QTest::newRow("Reflect over y = x") << int(KwDraw::Secondary::ReflectObliqueUp);
    QTest::newRow("Bring to Front") << int(KwDraw::Secondary::LayoutFront);
    QTest::newRow("Send Backward") << int(KwDraw::Secondary::LayoutBackward);
}

// A line and a text box still being typed in, both selected: a reflection or a change of
// drawing order is taken back by the next Undo, and the typing stays; Redo does it again.
void TestDrawTextEditing::commandOnTheBoxBeingTypedInIsUndoneFirst()
{
    QFETCH(int, command);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(canvas, onCanvas(window.get(), KwVector(2000, 4000)), onCanvas(window.get(), KwVector(10000, 8000)));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *line = page->figures().at(0);
    const KwVector a = line->controlPoints().position(0);
    const KwVector b = line->controlPoints().position(1);

    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(canvas, onCanvas(window.get(), KwVector(14000, 6000)));
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    QVERIFY(box);
    auto *panel = window->findChild<KwTextEditor *>();
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Find x"));
    window->action(KwMainWindow::SelectAll)->trigger();
    QCOMPARE(page->selection().size(), 2);
    QAction *action = window->secondaryAction(KwDraw::Secondary(command));
    QVERIFY(action->isEnabled());
    action->trigger();
    const QVector<KwFigure *> made = page->figures().items();
    const KwVector madeA = line->controlPoints().position(0);
    const KwVector madeB = line->controlPoints().position(1);

    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({line, box}));
    QVERIFY2(near(line->controlPoints().position(0), a, 1e-6) && near(line->controlPoints().position(1), b, 1e-6),
             qPrintable(QStringLiteral("(%1, %2) (%3, %4)").arg(line->controlPoints().position(0).x)
                            .arg(line->controlPoints().position(0).y).arg(line->controlPoints().position(1).x)
                            .arg(line->controlPoints().position(1).y)));
    QCOMPARE(box->style().text(), QStringLiteral("Find x"));
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawtextediting-undone-%1").arg(command));

    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(page->figures().items(), made);
    QVERIFY(near(line->controlPoints().position(0), madeA, 1e-6));
    QVERIFY(near(line->controlPoints().position(1), madeB, 1e-6));
    QCOMPARE(box->style().text(), QStringLiteral("Find x"));
}

// A line copied, then a new text box typed in and Edit > Paste: the typing ends as its
// own step, so Undo takes back the pasted line and keeps the box with its text.
void TestDrawTextEditing::pasteWhileTypingIsUndoneFirst()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(canvas, onCanvas(window.get(), KwVector(2000, 4000)), onCanvas(window.get(), KwVector(10000, 8000)));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *line = page->figures().at(0);
    window->action(KwMainWindow::SelectAll)->trigger();
    window->action(KwMainWindow::EditCopy)->trigger();

    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(canvas, onCanvas(window.get(), KwVector(14000, 6000)));
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    QVERIFY(box);
    auto *panel = window->findChild<KwTextEditor *>();
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Find x"));
    window->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->figures().size(), 3);
    const QVector<KwFigure *> made = page->figures().items();

    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({line, box}));
    QCOMPARE(box->style().text(), QStringLiteral("Find x"));
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawtextediting-paste-undone"));
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(page->figures().items(), made);
}

void TestDrawTextEditing::boxBeingTypedInReflectedAlone_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("dragged");
    for (const char *tool : {"toolText", "toolAutoquate"}) {
        for (bool dragged : {false, true}) {
            const QString how = QLatin1String(tool) + (dragged ? QStringLiteral(" dragged") : QStringLiteral(" clicked"));
            QTest::newRow(qPrintable(how + QStringLiteral(", over a vertical line")))
                << QString::fromLatin1(tool) << int(KwDraw::Secondary::ReflectVertical) << dragged;
            QTest::newRow(qPrintable(how + QStringLiteral(", over a horizontal line")))
                << QString::fromLatin1(tool) << int(KwDraw::Secondary::ReflectHorizontal) << dragged;
        }
    }
}

// A box just made beside a circle (by a click, or by a nearly level drag, which leaves it
// without height) and typed in is reflected on its own: it stays on the page. Reflected
// over a vertical line, the dragged box was sent to (2e12, 2e12).
void TestDrawTextEditing::boxBeingTypedInReflectedAlone()
{
    QFETCH(QString, tool);
    QFETCH(int, command);
    QFETCH(bool, dragged);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    drag(canvas, QPoint(471, 153), QPoint(335, 379));
    window->toolAction(tool)->trigger();
    if (dragged)
        drag(canvas, QPoint(201, 383), QPoint(378, 370));
    else
        clickAt(canvas, QPoint(201, 383));
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    QVERIFY(box);
    auto *panel = window->findChild<KwTextEditor *>();
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("x^2+1"));
    QCOMPARE(page->selection().size(), 1);
    QAction *action = window->secondaryAction(KwDraw::Secondary(command));
    QVERIFY(action->isEnabled());
    action->trigger();
    QApplication::processEvents();

    QVERIFY(page->figures().indexOf(box) >= 0);
    for (int k = 0; k < 4; ++k) {
        const KwVector p = box->controlPoints().position(k);
        QVERIFY2(std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < 1e5 && std::abs(p.y) < 1e5,
                 qPrintable(QStringLiteral("corner %1 at (%2, %3)").arg(k).arg(p.x).arg(p.y)));
    }
    const QRect drawn = box->extent(1);
    QVERIFY2(canvas->rect().intersects(QRect(onCanvas(window.get(), KwVector(drawn.left(), drawn.top())),
                                             onCanvas(window.get(), KwVector(drawn.right(), drawn.bottom())))),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(drawn.left()).arg(drawn.top()).arg(drawn.width()).arg(drawn.height())));
}

void TestDrawTextEditing::emptiedTextComesBackWithUndoKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QKeySequence>("emptying");
    QTest::newRow("Backspace on the only letter") << QStringLiteral("x") << QKeySequence(Qt::Key_Backspace);
    QTest::newRow("Ctrl+A then Delete") << QStringLiteral("Find x") << QKeySequence(Qt::CTRL + Qt::Key_A, Qt::Key_Delete);
}

// Typing into a new box, taking every letter away and pressing Ctrl+Z brings the text back
// in the panel and in the box; Ctrl+Y empties it again.
void TestDrawTextEditing::emptiedTextComesBackWithUndoKey()
{
    QFETCH(QString, typed);
    QFETCH(QKeySequence, emptying);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(canvas, onCanvas(window.get(), KwVector(6000, 6000)));
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    QVERIFY(box);
    auto *panel = window->findChild<KwTextEditor *>();
    QTextEdit *edit = panel->textEdit();
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->toPlainText(), typed);
    QTest::keySequence(edit, emptying);
    QVERIFY(edit->toPlainText().trimmed().isEmpty());

    QTest::keySequence(edit, QKeySequence(Qt::CTRL + Qt::Key_Z));
    QCOMPARE(edit->toPlainText(), typed);
    QCOMPARE(box->style().text(), typed);
    QTest::keySequence(edit, QKeySequence(Qt::CTRL + Qt::Key_Y));
    QVERIFY(edit->toPlainText().trimmed().isEmpty());
    QTest::keySequence(edit, QKeySequence(Qt::CTRL + Qt::Key_Z));
    QCOMPARE(edit->toPlainText(), typed);

    // Left, the box holds the text and shows it.
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(canvas, onCanvas(window.get(), KwVector(25000, 25000)));
    QVERIFY(!page->isEditingText());
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({box}));
    QCOMPARE(box->style().text(), typed);
    const QImage shown = canvas->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawtextediting-emptied-undone-") + KwTest::rowTag());
    const QRect frame = box->extent(1);
    const QRect onShown(onCanvas(window.get(), KwVector(frame.left(), frame.top())),
                        onCanvas(window.get(), KwVector(frame.right(), frame.bottom())));
    QVERIFY(!KwTest::inkBox(shown, onShown.adjusted(-2, -2, 2, 2), 128).isNull());
}

void TestDrawTextEditing::lineBreakKeysStartANewLine_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::NoModifier);
    QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier);
}

// A box typed as x^2, a line break and y shows two lines, twice as tall as a box of x^2
// alone, not y joined to the exponent.
void TestDrawTextEditing::lineBreakKeysStartANewLine()
{
    QFETCH(int, modifiers);
    auto window = makeShownWindow();
    QVERIFY(window);
    QWidget *canvas = window->drawCollection();
    KwFigText *one = typedBox(window.get(), KwVector(4000, 4000), QStringLiteral("x^2"));
    QVERIFY(one);
    KwFigText *two = typedBox(window.get(), KwVector(4000, 12000), QStringLiteral("x^2"), [&](KwTextEditor *panel) {
        QTest::keyClick(panel->textEdit(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(panel->textEdit(), QStringLiteral("y"));
    });
    QVERIFY(two);
    const QImage shown = canvas->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawtextediting-line-break-") + KwTest::rowTag());
    const auto inkOf = [&](KwFigText *box) {
        const QRect frame = box->extent(1);
        const QRect onShown(onCanvas(window.get(), KwVector(frame.left(), frame.top())),
                            onCanvas(window.get(), KwVector(frame.right(), frame.bottom())));
        return KwTest::inkBox(shown, onShown.adjusted(-2, -2, 2, 2), 128);
    };
    const QRect oneInk = inkOf(one);
    const QRect twoInk = inkOf(two);
    QVERIFY(!oneInk.isNull() && !twoInk.isNull());
    QVERIFY2(twoInk.height() > oneInk.height() * 8 / 5,
             qPrintable(QStringLiteral("%1 and %2 pixels tall").arg(oneInk.height()).arg(twoInk.height())));
}

void TestDrawTextEditing::autoTextNegativeNumberHasAMinusSign_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("the roots, as reported") << QStringLiteral("The roots of x^2-2x-3 are x = 3 and x = -1.");
    QTest::newRow("a temperature") << QStringLiteral("At night t = -5 degrees");
    QTest::newRow("a product") << QStringLiteral("so 2*3 = 6 and y = -12");
}

// A sentence typed into an Auto Text box shows the negative number at its end with the
// minus sign, as long as the "=" before it and on the same line, not with the short,
// low hyphen that was typed.
void TestDrawTextEditing::autoTextNegativeNumberHasAMinusSign()
{
    QFETCH(QString, typed);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    page->grid().setShown(false);
    KwFigText *box = typedBox(window.get(), KwVector(3000, 6000), typed, nullptr, QStringLiteral("toolAutoquate"));
    QVERIFY(box);
    QCOMPARE(box->style().text(), typed);
    page->clearSelection();
    moveTo(window->drawCollection(), onCanvas(window.get(), KwVector(25000, 25000)));
    window->drawCollection()->repaint();
    const QRect frame = box->extent(1);
    const QRect shown(onCanvas(window.get(), KwVector(frame.left(), frame.top())) - QPoint(4, 4),
                      onCanvas(window.get(), KwVector(frame.right(), frame.bottom())) + QPoint(4, 4));
    const QImage text = window->drawCollection()->grab(shown).toImage();
    KwTest::saveImage(text, QStringLiteral("drawtextediting-autotext-minus-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
    // The runs of inked columns: the last one low and wide enough for a sign (not a full
    // stop) is the number's sign, and the run before it the "=" (two bars).
    QVector<QRect> runs;
    QRect run;
    for (int x = 0; x < text.width(); ++x) {
        const QRect column = KwTest::inkBox(text, QRect(x, 0, 1, text.height()), 150);
        if (column.isValid()) {
            run |= column;
        } else if (run.isValid()) {
            runs.append(run);
            run = QRect();
        }
    }
    if (run.isValid())
        runs.append(run);
    int sign = runs.size() - 1;
    while (sign > 0 && (runs.at(sign).height() > 3 || runs.at(sign).width() < 3))
        --sign;
    QVERIFY2(sign > 0, "no sign before the number");
    const QRect minus = runs.at(sign);
    const QRect equals = runs.at(sign - 1);
    const QString seen = QStringLiteral("sign %1x%2 at %3, = %4x%5 at %6")
                             .arg(minus.width()).arg(minus.height()).arg(minus.center().y())
                             .arg(equals.width()).arg(equals.height()).arg(equals.center().y());
    QVERIFY2(equals.height() >= 3 && equals.height() <= 8, qPrintable(seen));
    // As long as the "=" (the minus sign and the equals sign share a width in every
    // font; the hyphen is about half of it) and on its middle line.
    QVERIFY2(minus.width() >= equals.width() - 1, qPrintable(seen));
    QVERIFY2(std::abs((minus.top() + minus.bottom()) - (equals.top() + equals.bottom())) <= 2, qPrintable(seen));
}

void TestDrawTextEditing::newTextTakesNothingOfTheTextBefore_data()
{
    QTest::addColumn<QString>("toolBefore");
    QTest::addColumn<QString>("typedBefore");
    // The panel's button pressed before typing there: "Equation", "Bold", "StrikeOut".
    QTest::addColumn<QString>("buttonBefore");
    QTest::addColumn<QString>("tool");
    const struct
    {
        const char *name, *tool, *typed, *button;
    } before[] = {
        {"an equation box", "toolEquation", "x=1/2", ""},
        {"an equation typed in a text box", "toolText", "y=x^2", "Equation"},
        {"bold words", "toolText", "Title", "Bold"},
        {"struck-out words", "toolText", "wrong", "StrikeOut"},
    };
    for (const char *tool : {"toolAutoquate", "toolText", "toolEquation"}) {
        for (const auto &b : before) {
            QTest::newRow(qPrintable(QStringLiteral("%1 after %2").arg(QLatin1String(tool), QLatin1String(b.name))))
                << QString::fromLatin1(b.tool) << QString::fromLatin1(b.typed)
                << QString::fromLatin1(b.button) << QString::fromLatin1(tool);
        }
    }
}

// A sentence typed into a new box after another text was typed (an equation box, words
// made bold, struck out or marked as an equation) is stored and shown exactly as the same
// sentence typed into the first box of a new drawing: the panel's format at the end of the
// text before (an equation's underline) does not pass on. "The roots of two heads is 1/4."
// came out as mathematics after an equation box: italic T, a root sign for "roots", "o"
// as a ring.
void TestDrawTextEditing::newTextTakesNothingOfTheTextBefore()
{
    QFETCH(QString, toolBefore);
    QFETCH(QString, typedBefore);
    QFETCH(QString, buttonBefore);
    QFETCH(QString, tool);
    const QString sentence = QStringLiteral("The roots of two heads is 1/4.");
    auto window = makeShownWindow();
    QVERIFY(window);
    QWidget *canvas = window->drawCollection();
    // The sentence in the first box of the drawing, from the panel as it was made.
    KwFigText *fresh = typedBox(window.get(), KwVector(2000, 2000), sentence, nullptr, tool);
    QVERIFY(fresh);
    QVERIFY(typedBox(window.get(), KwVector(2000, 5000), QString(),
                     [&](KwTextEditor *panel) {
                         if (auto *button = panel->findChild<QPushButton *>(buttonBefore))
                             button->click();
                         QTest::keyClicks(panel->textEdit(), typedBefore);
                     },
                     toolBefore));
    KwFigText *after = typedBox(window.get(), KwVector(2000, 8000), sentence, nullptr, tool);
    QVERIFY(after);

    QCOMPARE(after->style().text(), sentence);
    QCOMPARE(after->style().equationMode(), fresh->style().equationMode());
    QCOMPARE(after->style().html(), fresh->style().html());
    // What the page shows: the same ink, line for line.
    canvas->repaint();
    const QImage shown = canvas->grab().toImage();
    const auto inkOf = [&](KwFigText *box) {
        const QRect frame = box->extent(1);
        const QRect area(onCanvas(window.get(), KwVector(frame.left(), frame.top())),
                         onCanvas(window.get(), KwVector(frame.right(), frame.bottom())));
        return KwTest::inkBox(shown, area.adjusted(-4, -4, 4, 4), 128);
    };
    const QRect freshInk = inkOf(fresh);
    const QRect afterInk = inkOf(after);
    KwTest::saveImage(shown, QStringLiteral("drawtextediting-after-") + KwTest::rowTag());
    QVERIFY(freshInk.width() > 100);
    QVERIFY2(std::abs(afterInk.width() - freshInk.width()) <= 1
                 && std::abs(afterInk.height() - freshInk.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2 for %3x%4").arg(afterInk.width()).arg(afterInk.height())
                            .arg(freshInk.width()).arg(freshInk.height())));
    const QRect moved = afterInk.translated(freshInk.topLeft() - afterInk.topLeft());
    int differing = 0;
    for (int y = 0; y < freshInk.height(); ++y)
        for (int x = 0; x < freshInk.width(); ++x)
            differing += qGray(shown.pixel(freshInk.left() + x, freshInk.top() + y))
                         != qGray(shown.pixel(moved.left() + x, moved.top() + y));
    QVERIFY2(differing * 50 < freshInk.width() * freshInk.height(), qPrintable(QString::number(differing)));
}

void TestDrawTextEditing::equationBoxPowerBesideItsBracket_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("typed");
    for (const char *family : {"", "Cambria", "DejaVu Serif"}) {
        for (const char *typed : {"(a+b)^2", "|x|^2", "(x+1)^3", "(1-p)^(n-r)"})
            QTest::addRow("%s %s", *family ? family : "standard font", typed)
                << QString::fromLatin1(family) << QString::fromLatin1(typed);
    }
}

// The equation engine of an Equation Box sets a power after a closing bracket or bar
// beside it and above its middle, as the equation program does.
void TestDrawTextEditing::equationBoxPowerBesideItsBracket()
{
    QFETCH(QString, family);
    QFETCH(QString, typed);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    page->grid().setShown(false);
    auto inFamily = [&family](KwTextEditor *panel) {
        if (family.isEmpty())
            return;
        panel->textEdit()->selectAll();
        panel->textEdit()->setFontFamily(family);
        // Larger than the standard size, so that a pixel is a small part of a glyph.
        panel->textEdit()->setFontPointSize(28);
    };
    KwFigText *box = typedBox(window.get(), KwVector(3000, 6000), typed, inFamily,
                              QStringLiteral("toolEquation"));
    QVERIFY(box);
    if (!family.isEmpty())
        QVERIFY2(box->style().html().contains(family), qPrintable(box->style().html()));
    page->clearSelection();
    moveTo(window->drawCollection(), onCanvas(window.get(), KwVector(25000, 25000)));
    window->drawCollection()->repaint();
    const QRect frame = box->extent(1);
    const QRect shown(onCanvas(window.get(), KwVector(frame.left(), frame.top())) - QPoint(4, 4),
                      onCanvas(window.get(), KwVector(frame.right(), frame.bottom())) + QPoint(4, 4));
    const QImage text = window->drawCollection()->grab(shown).toImage();
    KwTest::saveImage(text, QStringLiteral("drawtextediting-power-") + KwTest::rowTag());
    const QString fault = KwTest::scriptBesideBracket(text);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

KW_TEST_MAIN(TestDrawTextEditing)
#include "tst_drawtextediting.moc"
