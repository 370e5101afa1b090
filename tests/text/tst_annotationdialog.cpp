// The annotation properties dialog and its equation helpers, run through the annotation
// list's edit operation as a graph runs it: OK takes the copy back, Cancel changes
// nothing, Set As Default stores the style.
#include "text/annotation/kwannotation.h"
#include "text/annotation/kwannotationlist.h"
#include "text/dialogs/kwannotation3properties.h"
#include "text/editor/kwmathhelpermenus.h"
#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwanchorstylecombo.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include "kwtest.h"
#include "kwtestofficewindow.h"

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace {

// Starting point of most tests here, returned by value so that each test changes its own copy. The
// values set in it are the ones the tests look for later: anchor style 2, a blue anchor pen, four
// decimals and the "$a" text. A change here shifts their expected results.
KwAnnotation sample()
{
    KwAnnotation a;
    a.setPlainText(QStringLiteral("Angle $a"), false);
    a.addReplacement(QStringLiteral("$a"), QStringLiteral("60`"));
    a.setAnchor(KwVector(1, 2), QPointF(100, 100), 2, true);
    KwOptionsAnnotation changed = a.options();
    {
        // The pen is a local copy, so the new colour counts only once setAnchorPen puts it into
        // the options, and the options count only once setOptions puts them into the annotation.
        KwPen pen = changed.anchorPen();
        pen.setColor(QColor(Qt::blue));
        changed.setAnchorPen(pen);
    }
    changed.setRectBrush(QBrush(QColor(255, 255, 255, 200), Qt::SolidPattern));
    changed.setDecimalPoint(4);
    a.setOptions(changed);
    return a;
}

} // namespace

// Qt Test runs the private slots one by one. Some tests build the dialog directly and call
// accept(); the others go through KwAnnotationList::editAnnotation, where m_dialogs stands in for
// the user: its onExec handler gets the opened dialog, works its widgets and returns the result
// code.
class TestAnnotationDialog : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;

private slots:
    // KwDialogs keeps a bare pointer to a member of this test object, so cleanupTestCase sets it
    // back to null before the object goes away.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        // Runs before every test and every data row. A handler left from an earlier test may have
        // captured that test's locals by reference, and those are gone by now.
        m_dialogs.onExec = nullptr;
        // Set As Default and the stored default font leave entries in the settings, which would
        // change what a later test's new annotation or dialog starts with.
        QSettings().clear();
    }

    void opensOnTheAnnotation()
    {
        KwAnnotation a = sample();
        KwOptionsAnnotation changed = a.options();
        // An alpha of 3 lies below what the opacity slider can show. The slider opens at 10, and
        // accept() then writes that 10 into the brush although nobody moved the slider, which the
        // alpha check at the end pins down.
        changed.setRectBrush(QBrush(QColor(255, 255, 255, 3), Qt::SolidPattern));
        changed.setAnchorType(4);
        a.setOptions(changed);
        KwAnnotation3Properties dialog(&a);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Annotation Properties"));
        QCOMPARE(dialog.objectName(), QStringLiteral("KwAnnotation3Properties"));
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral("Angle $a"));
        QCOMPARE(dialog.anchorStyle()->currentIndex(), 4);
        QCOMPARE(dialog.penColor()->color(), QColor(Qt::blue));
        QCOMPARE(dialog.decimalPoints()->count(), 11);
        QCOMPARE(dialog.decimalPoints()->currentIndex(), 4);
        QCOMPARE(dialog.shadeOpacity()->value(), 10);
        // Only the frame's width box offers "0pt", as its first entry, so index 0 there means no
        // frame line. The anchor's width box has no such entry and the search gives -1.
        QCOMPARE(dialog.penWidth_2()->itemText(0), QStringLiteral("0pt"));
        QCOMPARE(dialog.penWidth()->findText(QStringLiteral("0pt")), -1);
        QVERIFY(dialog.autoequate()->isChecked());
        dialog.accept();
        QCOMPARE(a.options().rectBrush().color().alpha(), 10);
        QCOMPARE(a.options().anchorType(), 4);
    }

    void emptyTextAndEquationMark()
    {
        // The default font has to be in the settings before the annotation and the dialog are
        // made, as the check on the character format expects the dialog to open with it.
        QSettings().setValue(QStringLiteral("Default Annotation Font/Font"),
                             QFont(QStringLiteral("Liberation Serif"), 13));
        KwAnnotation a;
        KwAnnotation3Properties dialog(&a);
        dialog.show();
        // An empty annotation opens with one space, already selected. The space gives the editor a
        // character to carry the default font, and since it is selected the first typed letter
        // replaces it.
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral(" "));
        QCOMPARE(dialog.textEdit()->textCursor().selectedText(), QStringLiteral(" "));
        QCOMPARE(dialog.textEdit()->currentCharFormat().fontFamily(), QStringLiteral("Liberation Serif"));

        QSignalSpy spy(&dialog, &KwAnnotation3Properties::needUpdate);
        // A new annotation finds its equations itself.
        QVERIFY(dialog.autoequate()->isChecked());
        // Two clicks bring the box back to checked, but each is a real change, so the spy has a
        // signal to look at. Its third argument, index 2, is the equation mode.
        dialog.autoequate()->click();
        dialog.autoequate()->click();
        QVERIFY(!dialog.equation()->isEnabled());
        QCOMPARE(spy.last().at(2).toInt(), EquationModeAuto);
        dialog.textEdit()->clear();
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral(" "));

        // A third click leaves automatic finding off. Only then can the equation button be used,
        // and pressing it reports EquationModeEquation.
        dialog.autoequate()->click();
        QVERIFY(dialog.equation()->isEnabled());
        dialog.equation()->click();
        QCOMPARE(spy.last().at(2).toInt(), EquationModeEquation);
        dialog.textEdit()->setFocus();
        // With the equation mark on, the emptied editor stays really empty, unlike the automatic
        // mode above, where the single space comes back.
        dialog.textEdit()->selectAll();
        QTest::keyClick(dialog.textEdit(), Qt::Key_Backspace);
        QCOMPARE(dialog.textEdit()->toPlainText(), QString());
        dialog.textEdit()->setFocus();
        QTest::keyClicks(dialog.textEdit(), QStringLiteral("x^2"));
        QVERIFY(dialog.textEdit()->toHtml().contains(QLatin1String("underline")));
        dialog.accept();
        // The mode kept in the annotation is EquationModeText, not the EquationModeEquation the
        // signal reported. What marks "x^2" as an equation from here on is the underline in the
        // stored HTML.
        QCOMPARE(a.equationMode(), EquationModeText);
        QVERIFY(a.textHTML().contains(QLatin1String("underline")));
    }

    void emptiedTextComesBackWithUndoKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QKeySequence>("emptying");
        QTest::newRow("Backspace on the only letter") << QStringLiteral("x") << QKeySequence(Qt::Key_Backspace);
        // One QKeySequence holding two chords, which QTest::keySequence sends in turn. This row
        // removes five characters in one step, where the first row removes a single letter.
        QTest::newRow("Ctrl+A then Delete") << QStringLiteral("A = 2") << QKeySequence(Qt::CTRL + Qt::Key_A, Qt::Key_Delete);
    }

    // Every letter typed taken away again, Ctrl+Z brings the text back; Ctrl+Y takes it again.
    void emptiedTextComesBackWithUndoKey()
    {
        QFETCH(QString, typed);
        QFETCH(QKeySequence, emptying);
        KwAnnotation a;
        KwAnnotation3Properties dialog(&a);
        dialog.show();
        // Key events reach the editor reliably only when the window is exposed and the editor has
        // the focus, so both come before the first key.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.textEdit()->setFocus();
        QTest::keyClicks(dialog.textEdit(), typed);
        QCOMPARE(dialog.textEdit()->toPlainText(), typed);
        QTest::keySequence(dialog.textEdit(), emptying);
        // Emptying the text puts the single space back. That replacement must not become an undo
        // step of its own: one Ctrl+Z has to lead straight to the typed text, and one Ctrl+Y back
        // to the space.
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral(" "));
        QTest::keySequence(dialog.textEdit(), QKeySequence(Qt::CTRL + Qt::Key_Z));
        QCOMPARE(dialog.textEdit()->toPlainText(), typed);
        QTest::keySequence(dialog.textEdit(), QKeySequence(Qt::CTRL + Qt::Key_Y));
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral(" "));
        QTest::keySequence(dialog.textEdit(), QKeySequence(Qt::CTRL + Qt::Key_Z));
        dialog.accept();
        // The annotation stores HTML, so the text is read back through a document and compared
        // without its markup.
        QTextDocument kept;
        kept.setHtml(a.textHTML());
        QCOMPARE(kept.toPlainText(), typed);
    }

    void lineBreakKeysStartANewLine_data()
    {
        QTest::addColumn<int>("modifiers");
        // The modifiers travel as int and are turned back into Qt::KeyboardModifiers where the key
        // is sent.
        QTest::newRow("Enter") << int(Qt::NoModifier);
        QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier);
    }

    // A line break typed in the dialog's text is a new line of the annotation, kept as
    // its own paragraph, which the layout shows as a line.
    void lineBreakKeysStartANewLine()
    {
        QFETCH(int, modifiers);
        KwAnnotation a;
        KwAnnotation3Properties dialog(&a);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.textEdit()->setFocus();
        QTest::keyClicks(dialog.textEdit(), QStringLiteral("A = 2"));
        QTest::keyClick(dialog.textEdit(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(dialog.textEdit(), QStringLiteral("B = 3"));
        // By itself a QTextEdit answers Shift+Enter with a line separator inside the same block,
        // which would leave one block here and a "<br" in the HTML. Two blocks show that both keys
        // split the paragraph.
        QCOMPARE(dialog.textEdit()->document()->blockCount(), 2);
        dialog.accept();
        QVERIFY2(!a.textHTML().contains(QLatin1String("<br")), qPrintable(a.textHTML()));
        // The space after "<p" matters: QTextDocument writes paragraph tags with attributes, and
        // the search counts those.
        QCOMPARE(a.textHTML().count(QLatin1String("<p ")), 2);
    }

    void okTakesTheCopyBack()
    {
        KwAnnotationList list;
        list.add(new KwAnnotation(sample()));
        KwOptionsAnnotation defaults;
        // A copy to compare with at the end: OK changes the annotation only, while the defaults
        // passed to editAnnotation keep their anchor type.
        const KwOptionsAnnotation before = defaults;
        // Acts as the user while the dialog is open. Clicking OK closes the dialog with its result
        // set, and returning that result tells editAnnotation to take the changes over.
        m_dialogs.onExec = [](QDialog *d) {
            auto *dialog = qobject_cast<KwAnnotation3Properties *>(d);
            dialog->anchorStyle()->setCurrentIndex(6);
            dialog->penColor()->setColor(QColor(Qt::darkGreen));
            dialog->penWidth_2()->setCurrentIndex(0);
            dialog->decimalPoints()->setCurrentIndex(1);
            dialog->moveWithPoint()->setChecked(false);
            KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("annotation_dialog"));
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
            return dialog->result();
        };
        list.editAnnotation(0, &defaults);
        const KwAnnotation *a = list.at(0);
        // Drawn, the anchor line is the new green, with a point mark at the anchor.
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            list.draw(&painter, 1.0);
        }
        KwTest::saveImage(page, QStringLiteral("annotation_dialog_result"));
        // Qt::darkGreen is 0, 128, 0, so a fully covered pixel leads red and blue by 128, and one
        // half blended with the white page still leads by 64. White itself, or the former blue,
        // fails the margin of 40.
        const QColor mark = page.pixelColor(100, 100);
        QVERIFY2(mark.green() > mark.red() + 40 && mark.green() > mark.blue() + 40, qPrintable(mark.name()));
        QCOMPARE(a->options().anchorType(), 6);
        QCOMPARE(a->options().anchorPen().color(), QColor(Qt::darkGreen));
        QCOMPARE(a->options().rectPen().points(), 0.0);
        QCOMPARE(a->options().decimalPoint(), 1);
        // Move With Point off: the frame keeps its place on the screen.
        QVERIFY(!a->options().moveWithPoint());
        QCOMPARE(a->boxCorner().x, 400.0);
        QCOMPARE(defaults.anchorType(), before.anchorType());
    }

    // An annotation whose stored text nests tables 5,000 deep opens with the reason,
    // read-only; OK takes the other choices and keeps the text as stored.
    void textBeyondTheBoundsKeptOnOk()
    {
        QString html;
        // Opening tags only, 5,000 levels against the limit of 8 that the dialog names in its
        // message.
        for (int i = 0; i < 5000; ++i)
            html += QStringLiteral("<table><tr><td>");
        KwAnnotationList list;
        auto *annotation = new KwAnnotation(sample());
        annotation->setTextHTML(html);
        list.add(annotation);
        KwOptionsAnnotation defaults;
        bool readOnly = false;
        QString shown;
        // The findings go out through captured locals and are checked after the edit. QVERIFY and
        // QCOMPARE leave the function with a plain return, which does not fit a handler that
        // returns an int.
        m_dialogs.onExec = [&](QDialog *d) {
            auto *dialog = qobject_cast<KwAnnotation3Properties *>(d);
            readOnly = dialog->textEdit()->isReadOnly();
            shown = dialog->textEdit()->toPlainText();
            // The read-only editor has to ignore these keys. The comparison of the whole HTML
            // afterwards fails if either the typing or the shown message replaces the stored text.
            QTest::keyClicks(dialog->textEdit(), QStringLiteral("typed"));
            dialog->decimalPoints()->setCurrentIndex(1);
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
            return dialog->result();
        };
        list.editAnnotation(0, &defaults);
        QVERIFY(readOnly);
        QVERIFY(shown.contains(QLatin1String("tables nested more than 8 deep")));
        QCOMPARE(list.at(0)->textHTML(), html);
        QCOMPARE(list.at(0)->options().decimalPoint(), 1);
    }

    void cancelChangesNothing()
    {
        KwAnnotationList list;
        list.add(new KwAnnotation(sample()));
        // The verbose record serves as a snapshot of the annotation, so one string comparison
        // covers text and style together.
        const QString before = list.at(0)->toRecordText(KwRecord::WriteVerbose);
        m_dialogs.onExec = [](QDialog *d) {
            auto *dialog = qobject_cast<KwAnnotation3Properties *>(d);
            dialog->anchorStyle()->setCurrentIndex(7);
            dialog->textEdit()->setPlainText(QStringLiteral("changed"));
            dialog->bold()->click();
            dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
            return dialog->result();
        };
        // Without defaults to update, a null pointer is passed, and the edit has to cope with it.
        list.editAnnotation(0, nullptr);
        QCOMPARE(list.at(0)->toRecordText(KwRecord::WriteVerbose), before);
    }

    void setAsDefaultThenCancel()
    {
        KwAnnotationList list;
        list.add(new KwAnnotation(sample()));
        const QString before = list.at(0)->toRecordText(KwRecord::WriteVerbose);
        KwOptionsAnnotation defaults;
        m_dialogs.onExec = [](QDialog *d) {
            auto *dialog = qobject_cast<KwAnnotation3Properties *>(d);
            dialog->anchorStyle()->setCurrentIndex(3);
            dialog->fontSizeBox()->setEditText(QStringLiteral("17"));
            dialog->setAsDefaultButton()->click();
            // The dialog is closed as rejected after the style was stored: the annotation stays at
            // style 2, while the defaults and the settings hold style 3 and the 17 point font.
            return QDialog::Rejected;
        };
        list.editAnnotation(0, &defaults);
        QCOMPARE(list.at(0)->toRecordText(KwRecord::WriteVerbose), before);
        QCOMPARE(defaults.anchorType(), 3);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("Annotation/AnchorType")).toInt(), 3);
        QCOMPARE(settings.value(QStringLiteral("Default Annotation Font/Font")).value<QFont>().pointSizeF(), 17.0);
        QCOMPARE(m_dialogs.messages.last(), QStringLiteral("beep"));
    }

    void unknownPenStyleKept()
    {
        KwAnnotation a = sample();
        KwOptionsAnnotation changed = a.options();
        {
            KwPen pen = changed.rectPen();
            // Qt::CustomDashLine has no entry in the style box, so the box opens with no
            // selection, index -1. On accept() that -1 must not be written back as a style; the
            // pen keeps the one it had.
            pen.setStyle(Qt::CustomDashLine);
            changed.setRectPen(pen);
        }
        a.setOptions(changed);
        KwAnnotation3Properties dialog(&a);
        QCOMPARE(dialog.penStyle_2()->currentIndex(), -1);
        dialog.accept();
        QCOMPARE(a.options().rectPen().style(), Qt::CustomDashLine);
        QString record = a.toRecordText(KwRecord::WriteVerbose);
        // The record of the sample holds dp=4, which is raised here to 40, beyond the box's eleven
        // entries. The dialog shows the last one, index 10, instead of no selection.
        record.replace(QLatin1String("<|dp=4|>"), QLatin1String("<|dp=40|>"));
        KwAnnotation b;
        b.fromRecordText(record);
        KwAnnotation3Properties again(&b);
        QCOMPARE(again.decimalPoints()->currentIndex(), 10);
    }

    void notAnchored()
    {
        KwAnnotation a = sample();
        KwOptionsAnnotation changed = a.options();
        // Style 8 is the annotation without an anchor. The style box has no entry for it, so the
        // anchor widgets are disabled.
        changed.setAnchorType(8);
        a.setOptions(changed);
        const KwPen pen = a.options().anchorPen();
        KwAnnotation3Properties dialog(&a);
        QVERIFY(!dialog.anchorStyle()->isEnabled());
        QVERIFY(!dialog.penColor()->isEnabled());
        // Disabling a widget stops the user but not a call in code, so the box now does read 5pt.
        // accept() must still leave the anchor style and pen alone.
        dialog.penWidth()->setEditText(QStringLiteral("5pt"));
        dialog.accept();
        QCOMPARE(a.options().anchorType(), 8);
        QVERIFY(a.options().anchorPen() == pen);
    }

    void fontSizeSteps()
    {
        KwAnnotation a = sample();
        KwAnnotation3Properties dialog(&a);
        dialog.textEdit()->selectAll();
        dialog.fontSizeBox()->setEditText(QStringLiteral("36"));
        // The buttons step through the box's list of sizes, not by one point: 36 goes up to 48,
        // and two steps down lead over 36 to 32.
        dialog.increase()->click();
        QCOMPARE(dialog.fontSizeBox()->currentText(), QStringLiteral("48"));
        QCOMPARE(dialog.textEdit()->currentCharFormat().fontPointSize(), 48.0);
        dialog.decrease()->click();
        dialog.decrease()->click();
        QCOMPARE(dialog.fontSizeBox()->currentText(), QStringLiteral("32"));
        // Text that is no number is ignored, so the selection keeps its 32 points.
        dialog.fontSizeBox()->setEditText(QStringLiteral("?"));
        QCOMPARE(dialog.textEdit()->currentCharFormat().fontPointSize(), 32.0);

        // Typed digit by digit, the size does not send the second digit into the text.
        const QString text = dialog.textEdit()->toPlainText();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.textEdit()->selectAll();
        dialog.fontSizeBox()->setFocus();
        dialog.fontSizeBox()->lineEdit()->selectAll();
        // Each digit goes to whatever widget has the focus at that moment. If the box gave the
        // focus to the editor after the "2", the "0" would replace the selected text and the size
        // would end at 2 instead of 20.
        for (const char digit : {'2', '0'}) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, digit);
        }
        QCOMPARE(dialog.textEdit()->toPlainText(), text);
        QCOMPARE(dialog.textEdit()->currentCharFormat().fontPointSize(), 20.0);
    }

    void helperRow()
    {
        KwAnnotation a = sample();
        KwAnnotation3Properties dialog(&a);
        KwTextEditor panel;
        // The counts of the seven menus below add up to this number: 29 + 8 + 23 + 11 + 14 + 10 +
        // 3 = 98. An action added to a menu changes both its count and this one.
        QCOMPARE(dialog.helpers()->actions().size(), 98);
        const QList<QAction *> symbols = dialog.symbols()->menu()->actions();
        QCOMPARE(symbols.size(), 29);
        for (QAction *action : symbols)
            QVERIFY(!action->menu());
        QCOMPARE(symbols.at(15)->objectName(), QStringLiteral("setOr"));
        QCOMPARE(symbols.at(16)->objectName(), QStringLiteral("element"));
        QCOMPARE(symbols.at(21)->objectName(), QStringLiteral("prop"));
        QCOMPARE(dialog.wizards()->menu()->actions().size(), 8);
        QCOMPARE(dialog.greekLetters()->menu()->actions().size(), 23);
        QCOMPARE(dialog.ucGreekLetters()->menu()->actions().size(), 11);
        QCOMPARE(dialog.equationTools()->menu()->actions().size(), 14);
        QCOMPARE(dialog.equationNumbers()->menu()->actions().size(), 10);
        QCOMPARE(dialog.grids()->menu()->actions().size(), 3);
        for (const char *absent : {"minusPlus", "es", "CC", "ZZ", "logicAnd", "logicNor",
                                   "combination", "permutation"})
            QVERIFY2(!dialog.helpers()->action(QString::fromLatin1(absent)), absent);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("columnVector")));
        // The dialog offers a part of what the text editor panel has. Actions are matched by
        // object name, and each must exist there with the same text.
        for (QAction *action : dialog.helpers()->actions()) {
            QAction *same = panel.helpers()->action(action->objectName());
            QVERIFY(same);
            QCOMPARE(action->text(), same->text());
        }
        QCOMPARE(dialog.groupBox()->title(), QStringLiteral("Equation Helpers"));

        dialog.textEdit()->selectAll();
        dialog.helpers()->action(QStringLiteral("lessEqual"))->trigger();
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral("<="));
        // Now the opened dialog is the matrix helper's own, so its cells are found by object name.
        // Two are filled and the rest are left as they are.
        m_dialogs.onExec = [](QDialog *d) {
            for (auto *edit : d->findChildren<QLineEdit *>()) {
                if (edit->objectName() == QLatin1String("c00"))
                    edit->setText(QStringLiteral("a"));
                if (edit->objectName() == QLatin1String("c01"))
                    edit->setText(QStringLiteral("b"));
            }
            return QDialog::Accepted;
        };
        dialog.helpers()->action(QStringLiteral("matrix"))->trigger();
        const QString separator(dialog.listSeparator());
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral("<=[(a)  (b)  ]"));
        QCOMPARE(separator, QStringLiteral(","));
        // A helper that is cancelled inserts nothing, so the text stays as the matrix left it.
        m_dialogs.onExec = [](QDialog *) { return QDialog::Rejected; };
        dialog.helpers()->action(QStringLiteral("limit"))->trigger();
        QCOMPARE(dialog.textEdit()->toPlainText(), QStringLiteral("<=[(a)  (b)  ]"));
    }
};

KW_TEST_MAIN(TestAnnotationDialog)
#include "tst_annotationdialog.moc"
