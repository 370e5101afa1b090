// The text editor panel and its mathematics insertion menus, driven as a user drives
// them: typing, the style buttons and shortcuts, sizes, defaults, every kind of entry and
// the construct dialogs (answered through the dialog seam).
#include "text/editor/kwmathhelpermenus.h"
#include "text/editor/kwparagraphtext.h"
#include "text/editor/kwtexteditor.h"
#include "text/editor/kwtextformat.h"

#include "equation/dialogs/construct/kwecombpermwizard.h"
#include "equation/dialogs/construct/kwesummationwizard.h"
#include "equation/dialogs/construct/kwmathinsertions.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtext.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include "kwtest.h"
#include "kwtestofficewindow.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <type_traits>

namespace {

using Fields = QMap<QString, QString>;

// Fills the dialog's line edits by object name and answers with result.
std::function<int(QDialog *)> answer(const Fields &fields, int result = QDialog::Accepted,
                                     QStringList *titles = nullptr)
{
    // The lambda copies the fields and the result, so a temporary map may be passed in. The titles
    // pointer is kept as it is, so the list it points to must live until the dialog has been
    // answered.
    return [fields, result, titles](QDialog *dialog) {
        // A name with no matching line edit is passed over, and an edit that is not named keeps
        // what the dialog put there. This is how a row with empty fields tests a dialog's own
        // defaults.
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            if (auto *edit = dialog->findChild<QLineEdit *>(it.key()))
                edit->setText(it.value());
        }
        if (titles)
            titles->append(dialog->windowTitle());
        // No user runs the dialog. This value stands for what its exec would have returned, so
        // Rejected plays the part of Cancel even though the fields were filled.
        return result;
    };
}

// textCursor() hands out a copy, so selecting on it changes nothing visible until setTextCursor()
// puts it back.
void selectAll(QTextEdit *edit)
{
    QTextCursor c = edit->textCursor();
    c.select(QTextCursor::Document);
    edit->setTextCursor(c);
}

} // namespace

// Qt Test runs the private slots in order, and a slot paired with one ending in _data runs once
// for each row of that table. Most tests build a fresh panel through panel(), act on its widgets
// or menu actions, and then read back the text, the character format or the needUpdate signals.
// Dialogs and alerts go to m_dialogs, which is shared by the tests, as are the application
// settings and the clipboard; a test that depends on their contents sets or clears them first.
class TestTextEditor : public QObject
{
    Q_OBJECT

private:
    // Messages gather here from one test to the next, since init() resets just onExec. A test that
    // counts messages has to clear them itself.
    KwTestDialogs m_dialogs;

    // A shown panel holding text, with its whole text selected when asked.
    std::unique_ptr<KwTextEditor> panel(const QString &text = QString(), bool select = false)
    {
        auto editor = std::make_unique<KwTextEditor>();
        // The defaults are loaded before any text is set, so the text starts in the stored default
        // format. Tests that write settings must do so before calling panel().
        editor->loadDefaults(QStringLiteral("Default Text"));
        editor->show();
        // Simulated keys and focus checks need an active window; without this, setFocus() on the
        // text edit need not take effect.
        QApplication::setActiveWindow(editor.get());
        editor->textEdit()->setFocus();
        // setPlainText() leaves the caret at the start, so text that is not selected gets its
        // caret moved to the end below, where typing and insertions are expected to go on.
        editor->textEdit()->setPlainText(text);
        // An emptied text is one selected space, which typing replaces.
        if (select)
            selectAll(editor->textEdit());
        else if (!text.isEmpty())
            editor->textEdit()->moveCursor(QTextCursor::End);
        return editor;
    }

private slots:
    // The seam holds a plain pointer to a member of this object, so cleanupTestCase() takes it
    // back before the object is gone.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    // This also runs before each data row. It drops the last answer, whose lambda may still point
    // to a title list local to a test that has ended.
    void init() { m_dialogs.onExec = nullptr; }

    void formAndMenus()
    {
        // The panel is neither shown nor given defaults here, so what is checked is what the
        // constructor alone builds.
        KwTextEditor editor;
        QCOMPARE(editor.objectName(), QStringLiteral("KwTextMiniToolbar"));
        QCOMPARE(editor.minimumSize(), QSize(500, 100));
        // The total covers the actions of all the menus together, so adding or removing an entry
        // means changing this number too.
        QCOMPARE(editor.helpers()->actions().size(), 114);
        QVERIFY(editor.columnVector()->isChecked());
        QCOMPARE(editor.symbols()->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(editor.grids()->toolTip(), QStringLiteral("Matrices, Vectors and Piecewise Defined Functions"));
        QMenu *symbols = editor.symbols()->menu();
        const QList<QAction *> entries = symbols->actions();
        // Twenty-six symbols stand directly in the menu, followed by three submenus, which
        // therefore have the indexes 26 to 28.
        QCOMPARE(entries.size(), 26 + 3);
        QCOMPARE(entries.at(26)->menu()->title(), QStringLiteral("Number Set Symbols"));
        QCOMPARE(entries.at(27)->menu()->title(), QStringLiteral("Set Operations"));
        QCOMPARE(entries.at(28)->menu()->title(), QStringLiteral("Logic Symbols"));
        QCOMPARE(editor.wizards()->menu()->actions().size(), 10);
        // The numbers begin at 1 and end with 0, like the digit keys on a keyboard, so the entry
        // for 0 is looked for at the end.
        QCOMPARE(editor.equationNumbers()->menu()->actions().first()->text(), QStringLiteral("Equation 1 (1)"));
        QCOMPARE(editor.equationNumbers()->menu()->actions().last()->text(), QStringLiteral("Equation 0 (0)"));
        QCOMPARE(editor.greekLetters()->menu()->actions().at(5)->text(), QStringLiteral("Lowercase Delta(de)"));
        // Each row of the text panel names its icon as a resource path. A missing resource would
        // otherwise just give an empty picture, so the path is checked and printed on failure.
        for (const KwMathInsertions::Row *row : KwMathInsertions::rowsOf(KwMathInsertions::TextPanel))
            QVERIFY2(QFile::exists(QString::fromLatin1(row->icon)), row->icon);
        for (const char *icon : {":/ToolButtons/toolsDegree.png", ":/KwFontCombo/fontEquation.png",
                                 ":/ToolButtons/detectColumnVectors.png"})
            QVERIFY2(QFile::exists(QString::fromLatin1(icon)), icon);
        // A null icon has the cache key 0, so any other key shows that the action was given an
        // icon.
        QCOMPARE(editor.helpers()->action(QStringLiteral("setOr"))->icon().cacheKey() != 0, true);
        QCOMPARE(editor.resetAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    }

    void typingAndModes()
    {
        auto editor = panel();
        // The tests read the signal's arguments by position: 0 is the text as HTML, 1 the plain
        // text and 2 the equation mode. Reordering them in the signal breaks these checks without
        // a compile error.
        QSignalSpy spy(editor.get(), &KwTextEditor::needUpdate);
        editor->textEdit()->setFocus();
        QTest::keyClicks(editor->textEdit(), QStringLiteral("ab"));
        // Two keys must give at least two updates. It is a lower bound because a change of format
        // may send further ones.
        QVERIFY(spy.count() >= 2);
        QCOMPARE(spy.last().at(1).toString(), QStringLiteral("ab"));
        QCOMPARE(spy.last().at(2).toInt(), EquationModeText);
        QVERIFY(spy.last().at(3).toBool());
        // While automatic equations are on, marking one by hand is disabled, and the mode sent
        // changes from Text to Auto. The second click must restore both.
        editor->autoequate()->click();
        QVERIFY(!editor->equation()->isEnabled());
        QCOMPARE(spy.last().at(2).toInt(), EquationModeAuto);
        editor->autoequate()->click();
        QVERIFY(editor->equation()->isEnabled());
        QCOMPARE(spy.last().at(2).toInt(), EquationModeText);

        // The equation mark is underline.
        selectAll(editor->textEdit());
        editor->equation()->click();
        QVERIFY(spy.last().at(0).toString().contains(QLatin1String("underline")));
    }

    void boldButtonAndShortcut()
    {
        auto editor = panel(QStringLiteral("word"), true);
        editor->bold()->click();
        // Weights are on the scale from 0 to 99 of Qt 5, where 50 is normal and 75 is bold.
        QCOMPARE(editor->textEdit()->currentCharFormat().fontWeight(), 75);
        // The shortcut on text that is already bold leaves it at 75, while the button clicked next
        // takes it back to 50. The two are therefore not interchangeable.
        QTest::keyClick(editor->textEdit(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(editor->textEdit()->currentCharFormat().fontWeight(), 75);
        editor->bold()->click();
        QCOMPARE(editor->textEdit()->currentCharFormat().fontWeight(), 50);
        QTest::keyClick(editor->textEdit(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(editor->textEdit()->currentCharFormat().fontItalic());
    }

    // The rows pin down where the step changes: 12 goes up by two, 36 jumps to 48 and 48 to 72,
    // and the way down takes the same large jumps back.
    void sizes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("to");
        QTest::newRow("11 up") << "11" << true << "12";
        QTest::newRow("12 up") << "12" << true << "14";
        // A size off the usual series is moved by a step and not snapped to the next member: 13
        // becomes 15, not 14.
        QTest::newRow("13 up") << "13" << true << "15";
        QTest::newRow("36 up") << "36" << true << "48";
        QTest::newRow("48 up") << "48" << true << "72";
        QTest::newRow("72 down") << "72" << false << "48";
        QTest::newRow("48 down") << "48" << false << "36";
        // Between 36 and 48 the way down lands on 36, so 40 loses four points while 48 loses
        // twelve.
        QTest::newRow("40 down") << "40" << false << "36";
        QTest::newRow("36 down") << "36" << false << "32";
        QTest::newRow("14 down") << "14" << false << "12";
        QTest::newRow("13 down") << "13" << false << "12";
        // The smallest sizes are not reduced further, which keeps the size above zero.
        QTest::newRow("0.5 down") << "0.5" << false << "0.5";
        // Text that is not a number has no next size, so the button leaves it in the box as typed.
        QTest::newRow("unreadable up") << "big" << true << "big";
    }
    void sizes()
    {
        QFETCH(QString, from);
        QFETCH(bool, up);
        QFETCH(QString, to);
        auto editor = panel(QStringLiteral("x"), true);
        // The size goes in as edited text, not as a choice from the list, so sizes missing from
        // the list and unreadable text can be tried as well.
        editor->fontSizeBox()->setEditText(from);
        (up ? editor->increase() : editor->decrease())->click();
        QCOMPARE(editor->fontSizeBox()->currentText(), to);
    }

    void sizeTexts()
    {
        auto editor = panel(QStringLiteral("x"), true);
        editor->fontSizeBox()->setEditText(QStringLiteral("10mm"));
        // A point is 1/72 inch and an inch is 25.4 mm, so 10 mm is 10 * 72 / 25.4 = 28.3465
        // points. The tolerance allows for rounding in the stored size.
        QVERIFY(std::fabs(editor->textEdit()->currentCharFormat().fontPointSize() - 28.3465) < 0.01);
        editor->fontSizeBox()->setEditText(QStringLiteral("nonsense"));
        // Unreadable text does not touch the format, so the size from the millimetre entry is
        // still there.
        QVERIFY(std::fabs(editor->textEdit()->currentCharFormat().fontPointSize() - 28.3465) < 0.01);
        editor->fontSizeBox()->setEditText(QStringLiteral("10.5"));
        // Refreshing the toolbar writes the size back into the box without its fraction, so 10.5
        // is shown as 10.
        editor->updateToolbar();
        QCOMPARE(editor->fontSizeBox()->currentText(), QStringLiteral("10"));
    }

    // A size that would make the selected text too large to lay out (Qt's text layout of
    // a text taller than 2^23 pixels never ends) is refused with the reason; the text
    // keeps its size. A short text takes it.
    void sizeTooLargeForTheTextRefused_data()
    {
        // Both rows ask for the same size, so the table shows that the refusal depends on the
        // amount of text and not on the size alone.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("refused");
        QTest::newRow("5,000 characters at 1,000 pt") << 5000 << true;
        QTest::newRow("10 characters at 1,000 pt") << 10 << false;
    }
    void sizeTooLargeForTheTextRefused()
    {
        QFETCH(int, length);
        QFETCH(bool, refused);
        auto editor = panel(QStringLiteral("x").repeated(length), true);
        const QString before = editor->html();
        // Alerts from earlier tests would spoil the exact counts below.
        m_dialogs.messages.clear();
        // The expected warning has to be announced before the action that causes it. Qt Test also
        // fails the test if an announced message does not arrive, so it is announced for the
        // refused row alone.
        if (refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^KwSafeTextEdit: .*too large to show at its size")));
        editor->fontSizeBox()->setEditText(QStringLiteral("1000"));
        if (refused) {
            // Comparing the whole HTML catches a change to any formatting, not just to the size.
            QCOMPARE(editor->html(), before);
            // The refusal sounds the alert, through the dialogs' seam, and says why.
            QCOMPARE(m_dialogs.messages.count(QStringLiteral("beep")), 1);
            m_dialogs.messages.removeAll(QStringLiteral("beep"));
            // With the beep taken out, exactly one message may remain, so the reason is not
            // reported twice.
            QCOMPARE(m_dialogs.messages.size(), 1);
            QVERIFY2(m_dialogs.messages.first().contains(QStringLiteral("too large to show at its size")),
                     qPrintable(m_dialogs.messages.first()));
        } else {
            QVERIFY(editor->html().contains(QLatin1String("font-size:1000pt")));
            QVERIFY(m_dialogs.messages.isEmpty());
        }
    }

    // A size typed digit by digit into the box: the keyboard stays there, so the second
    // digit does not replace the selected text.
    void typedSizeKeepsTheText()
    {
        auto editor = panel(QStringLiteral("Area"), true);
        editor->fontSizeBox()->setFocus();
        // With the old size selected, the first digit replaces it instead of being added to it.
        editor->fontSizeBox()->lineEdit()->selectAll();
        for (const char digit : {'2', '0'}) {
            // The focus is asked for again before each key, because a real keystroke goes to
            // whatever has the focus then. If applying 2 moved the focus to the text, the 0 would
            // land there and replace the selected word.
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, digit);
        }
        QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral("Area"));
        // The box passes through 2 on the way to 20, so this value shows that both digits reached
        // it.
        QCOMPARE(editor->textEdit()->currentCharFormat().fontPointSize(), 20.0);
        QVERIFY(editor->html().contains(QLatin1String("font-size:20pt")));
    }

    void defaultsAndReset()
    {
        QSettings settings;
        // Values left by an earlier run or test would let the checks below pass without anything
        // having been saved.
        settings.clear();
        {
            // This panel never calls loadDefaults(), so its default is stored under the plain key
            // Font. The panels made by panel() read the group Default Text instead, as the keys
            // written further down show.
            KwTextEditor fresh;
            fresh.fontName()->setCurrentFont(QFont(QStringLiteral("Liberation Sans")));
            fresh.fontSizeBox()->setEditText(QStringLiteral("15"));
            fresh.setAsDefault();
        }
        QCOMPARE(m_dialogs.messages.last(), QStringLiteral("beep"));
        QVERIFY(settings.contains(QStringLiteral("Font")));
        QCOMPARE(settings.value(QStringLiteral("Font")).value<QFont>().pointSizeF(), 15.0);

        // These are written before panel() is called, because that is when the stored defaults are
        // read.
        settings.setValue(QStringLiteral("Default Text/Font"), QFont(QStringLiteral("DejaVu Serif"), 20));
        settings.setValue(QStringLiteral("Default Text/FontColor"), QColor(Qt::red));
        auto editor = panel(QStringLiteral("abc"));
        QCOMPARE(editor->defaultFont().family(), QStringLiteral("DejaVu Serif"));
        editor->textEdit()->setFocus();
        // The caret stands after the text with nothing selected. The shortcut must therefore
        // select the whole text itself before giving it the default font and colour.
        QTest::keyClick(editor->textEdit(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor->textEdit()->textCursor().selectedText(), QStringLiteral("abc"));
        QCOMPARE(editor->textEdit()->currentCharFormat().fontFamily(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(editor->textEdit()->currentCharFormat().foreground().color(), QColor(Qt::red));

        // Emptied: one selected space in the default format, replaced by typing.
        editor->textEdit()->clear();
        QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral(" "));
        QCOMPARE(editor->textEdit()->textCursor().selectedText(), QStringLiteral(" "));
        QCOMPARE(editor->textEdit()->currentCharFormat().fontPointSize(), 20.0);
        // The key replaces the selected space, so no blank is left in front of what the user
        // types.
        QTest::keyClicks(editor->textEdit(), QStringLiteral("z"));
        QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral("z"));
    }

    void insertions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("symbol") << "lessEqual" << "" << "ab<=" << 4;
        // A symbol takes the place of the selection, and the caret ends after it: two characters,
        // position 2.
        QTest::newRow("symbol over selection") << "notEqual" << "xy" << "<>" << 2;
        // A construct with brackets wraps the selection and puts the caret after the closing
        // bracket, at 4. Without a selection, as in the next row, the caret goes between the
        // brackets, ready for typing: a, b, ^ and ( also make 4.
        QTest::newRow("power on selection") << "power" << "2" << "^(2)" << 4;
        QTest::newRow("power") << "power" << "" << "ab^()" << 4;
        QTest::newRow("square root") << "squareRoot" << "x+1" << "sr(x+1)" << 7;
        // The one selected space of an emptied panel is replaced, never wrapped.
        QTest::newRow("square root, emptied panel") << "squareRoot" << " " << "sr()" << 3;
        QTest::newRow("power, emptied panel") << "power" << " " << "^()" << 2;
        QTest::newRow("subscript") << "subscript" << "" << "ab\\()" << 4;
        // Here the mark follows the brackets, so the caret is at 3, inside them, with two
        // characters still after it.
        QTest::newRow("complement") << "bar" << "" << "ab()_" << 3;
        // An equation number brings a space on either side. Two letters, two spaces and the three
        // characters of (1) put the caret at 7.
        QTest::newRow("number") << "e1" << "" << "ab (1) " << 7;
        QTest::newRow("greek") << "de" << "" << "abde" << 4;
        QTest::newRow("logic") << "logicNor" << "" << "ab_nor" << 6;
        QTest::newRow("set") << "propersubset" << "" << "abpropersubset" << 14;
        QTest::newRow("division") << "shortDivision" << "" << "abdiv" << 5;
    }
    void insertions()
    {
        QFETCH(QString, entry);
        QFETCH(QString, selected);
        QFETCH(QString, text);
        QFETCH(int, caret);
        auto editor = panel(selected.isEmpty() ? QStringLiteral("ab") : selected, !selected.isEmpty());
        QAction *action = editor->helpers()->action(entry);
        // A misspelt entry name ends the row here instead of calling trigger() on a null pointer.
        QVERIFY(action);
        action->trigger();
        QCOMPARE(editor->textEdit()->toPlainText(), text);
        QCOMPARE(editor->textEdit()->textCursor().position(), caret);
        // The entries are checkable, so each trigger flips the mark. It says nothing about the
        // text, which is not looked at again after the second trigger.
        QVERIFY(action->isChecked());
        action->trigger();
        QVERIFY(!action->isChecked());
    }

    void insertionTakesCursorFormat()
    {
        auto editor = panel(QStringLiteral("x"), true);
        editor->equation()->click();
        // A caret at the end of a run takes the format of the character before it. The inserted
        // letters must therefore be underlined too and stay part of the equation.
        editor->textEdit()->moveCursor(QTextCursor::End);
        editor->helpers()->action(QStringLiteral("pi"))->trigger();
        QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral("xpi"));
        QVERIFY(editor->textEdit()->currentCharFormat().fontUnderline());
        editor->degrees()->click();
        QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral("xpi`"));
    }

    void wizards_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("selected");
        // The keys are the object names of the dialogs' line edits. Renaming an edit leaves it
        // unfilled, which shows up here as a wrong text and not as a missing field.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("text");
        QTest::newRow("root") << "nRoot" << "" << Fields{{"root", "3"}, {"subject", "x"}} << "(3)root(x)";
        QTest::newRow("limit") << "limit" << "" << Fields{{"variable", "x"}, {"limit", "0"}} << "lim(x->0)";
        // Accepting an empty dialog still inserts the construct's frame, for the user to fill in
        // within the text.
        QTest::newRow("empty limit") << "limit" << "" << Fields{} << "lim(->)";
        QTest::newRow("integral") << "integral" << "" << Fields{{"lower", "0"}, {"upper", "1"}} << "int(0,1)";
        QTest::newRow("bounds") << "bounds" << ""
                                << Fields{{"subject", "x^2"}, {"lower", "0"}, {"upper", "2"}} << "[x^2]0,2";
        QTest::newRow("ddx") << "ddx" << "" << Fields{{"function", "x^2"}} << "d/dx x^2 @(x=)";
        // The index and the range come from the dialog's own starting values, since nothing is
        // filled in.
        QTest::newRow("sum") << "sum" << "" << Fields{} << "sigma(i=1,10)";
        QTest::newRow("product") << "product" << "" << Fields{} << "product(i=1,10)";
        QTest::newRow("combination") << "combination" << "" << Fields{{"first", "4"}, {"second", "2"}} << "4C2";
        QTest::newRow("permutation") << "permutation" << "" << Fields{{"first", "4"}, {"second", "2"}} << "4P2";
        // The selection is taken as the number to convert: 1234.5 has its point moved three places
        // to the left, giving 1.2345E3. The next row moves it four places to the right, giving
        // 1.2E-4.
        QTest::newRow("scientific decimal") << "scientific" << "1234.5" << Fields{} << "1.2345E3";
        QTest::newRow("scientific small") << "scientific" << "0.00012" << Fields{} << "1.2E-4";
        QTest::newRow("scientific negative") << "scientific" << "-1234.5" << Fields{} << "-1.2345E3";
        QTest::newRow("scientific parts") << "scientific" << ""
                                          << Fields{{"mantissa", "2.3"}, {"exponent", "3"}} << "2.3E3";
        QTest::newRow("scientific empty") << "scientific" << "" << Fields{} << "1.2E5";
        // Zero has no leading digit to scale by, so nothing is inserted and the text stays ab.
        QTest::newRow("scientific zero") << "scientific" << "" << Fields{{"decimal", "0"}} << "";
        // A selection that is not a number stays as it was instead of being replaced by an empty
        // result.
        QTest::newRow("scientific unreadable") << "scientific" << "abc" << Fields{} << "abc";
        // The cell names give the row and then the column, but the text is written column by
        // column. The rows a b and c d therefore become (a),(c) and then (b),(d), with two spaces
        // after each column.
        QTest::newRow("matrix") << "matrix" << ""
                                << Fields{{"c00", "a"}, {"c01", "b"}, {"c10", "c"}, {"c11", "d"}}
                                << "[(a),(c)  (b),(d)  ]";
        QTest::newRow("empty matrix") << "matrix" << "" << Fields{} << "[]";
        QTest::newRow("column vector") << "columnVector" << "" << Fields{{"c20", "x"}} << "(,(x)  )";
        QTest::newRow("column vector full") << "columnVector" << ""
                                            << Fields{{"c00", "1"}, {"c10", "2"}, {"c20", "3"}}
                                            << "((1),(2),(3)  )";
        QTest::newRow("piecewise") << "PDF" << "" << Fields{{"f1", "f"}} << "{  (f)  #";
        // The expressions come first as one group and their conditions second, in the same order,
        // so x^2 belongs to x<0 and x to x>=0.
        QTest::newRow("piecewise both") << "PDF" << ""
                                        << Fields{{"f1", "x^2"}, {"f2", "x"}, {"f1_2", "x<0"}, {"f2_2", "x>=0"}}
                                        << "{  (x^2),(x)  (x<0),(x>=0)  #";
    }
    void wizards()
    {
        QFETCH(QString, entry);
        QFETCH(QString, selected);
        QFETCH(Fields, fields);
        QFETCH(QString, text);
        // Without a selection the text holds "ab" and the caret stands after it.
        auto editor = panel(selected.isEmpty() ? QStringLiteral("ab") : selected, !selected.isEmpty());
        // Without a selection the result follows the ab already there. With one it replaces the
        // whole text, so the expected text is used as it stands.
        if (selected.isEmpty())
            text.prepend(QLatin1String("ab"));
        QStringList titles;
        m_dialogs.onExec = answer(fields, QDialog::Accepted, &titles);
        editor->helpers()->action(entry)->trigger();
        QCOMPARE(editor->textEdit()->toPlainText(), text);
        // Sum and product, like combination and permutation, are told apart by the title. Reading
        // it with value(0) gives an empty string, and so a plain failure, if no dialog was opened.
        if (entry == QLatin1String("product"))
            QCOMPARE(titles.value(0), QStringLiteral("Product"));
        if (entry == QLatin1String("permutation"))
            QCOMPARE(titles.value(0), QStringLiteral("Permutation"));

        // The fields are filled here as well, so a cancelled dialog must throw away real input and
        // leave both the text and its selection alone.
        auto cancelled = panel(QStringLiteral("kept"), true);
        m_dialogs.onExec = answer(fields, QDialog::Rejected);
        cancelled->helpers()->action(entry)->trigger();
        QCOMPARE(cancelled->textEdit()->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(cancelled->textEdit()->textCursor().selectedText(), QStringLiteral("kept"));
    }

    void paragraphTextMatchesWholeText()
    {
        auto editor = panel();
        editor->textEdit()->setHtml(QStringLiteral(
            "<p>First line <u>x^2+1</u> end</p><p align=\"center\">centred <u>a/b</u></p>"
            "<p align=\"right\">right</p><p></p><p>last <u>sr(2)</u></p>"));
        KwEOptions options;
        KwRichText whole;
        KwParagraphRichText parts;
        // The two images share their pixels at first. The fill at the start of each drawing
        // detaches them, so one does not draw over the other.
        QImage a(500, 200, QImage::Format_ARGB32_Premultiplied), b = a;
        // One generic lambda serves both classes, so they get the same HTML, flags, origin and
        // angle. They must be imported, then measured, then drawn; just the drawing calls differ,
        // and these are chosen at compile time.
        auto render = [&](QImage &image, auto &text, bool isWhole, double angle) {
            image.fill(Qt::white);
            QPainter painter(&image);
            text.importHtml(editor->html(), &options, false, false, false, false);
            const KwEExtent e = text.measure(&painter);
            if constexpr (std::is_same<std::decay_t<decltype(text)>, KwRichText>::value) {
                text.layoutForPaint(&painter);
                text.paint(&painter, 60, 20, 0x01 | 0x20, angle, false);
            } else {
                text.draw(&painter, 60, 20, angle);
            }
            Q_UNUSED(isWhole);
            return e;
        };
        for (double angle : {0.0, 10.0}) {
            const KwEExtent e1 = render(a, whole, true, angle);
            const KwEExtent e2 = render(b, parts, false, angle);
            // If the text had stayed whole, the comparison would set the same way of drawing
            // against itself and prove nothing.
            QVERIFY(!parts.isWhole());
            QCOMPARE(e2.width, e1.width);
            QCOMPARE(e2.height, e1.height);
            // A pixel counts as different when its grey values are more than 96 of 255 apart,
            // which passes over softer changes at the edges of letters. Of the 100,000 pixels,
            // fewer than 80 may differ upright and fewer than 300 when turned.
            int differing = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    differing += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96 ? 1 : 0;
            // The pictures are saved before the count is judged, so a failing run leaves them to
            // look at.
            KwTest::saveImage(b, QStringLiteral("paragraph_text_%1").arg(int(angle)));
            KwTest::saveImage(a, QStringLiteral("paragraph_text_whole_%1").arg(int(angle)));
            // Equations of a centred line may stand a pixel apart (KwRichText truncates
            // their place on the page, this text within its paragraph).
            QVERIFY2(differing < (angle == 0.0 ? 80 : 300), qPrintable(QString::number(differing)));
        }
        // A keystroke imports the one paragraph it changed.
        QTextCursor c = editor->textEdit()->textCursor();
        // The cursor is a copy, but it edits the editor's own document, so html() below already
        // holds the new letter.
        c.movePosition(QTextCursor::Start);
        c.insertText(QStringLiteral("z"));
        // The same object is used as for the drawings above, because it has to hold the earlier
        // paragraphs to find that one alone has changed.
        parts.importHtml(editor->html(), &options, false, false, false, false);
        QCOMPARE(parts.lastImported(), 1);
        // The source has five paragraph elements, but the empty one does not count as a paragraph.
        QCOMPARE(parts.paragraphCount(), 4);
        // Detection and aligned equals keep the text whole.
        parts.importHtml(editor->html(), &options, true, false, false, false);
        QVERIFY(parts.isWhole());
        options.setAlignEquals(true);
        // The flags are all off again, so aligned equals, read through the options pointer, is
        // what keeps the text whole this time.
        parts.importHtml(editor->html(), &options, false, false, false, false);
        QVERIFY(parts.isWhole());
    }

    // Each paragraph draws from a picture it keeps: after a keystroke, a scroll, a part-pixel
    // offset or a zoom the text shows what the same text drawn the first time shows.
    void paragraphPicturesFollowChanges()
    {
        auto editor = panel();
        editor->textEdit()->setHtml(QStringLiteral(
            "<p>First line <u>x^2+1</u> end</p><p align=\"center\">centred <u>a/b</u></p>"
            "<p align=\"right\">right</p><p>last <u>sr(2)</u></p>"));
        KwEOptions options;
        QImage blank(420, 260, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        const auto render = [&](KwParagraphRichText &text, double scale, QPointF offset) {
            QImage image = blank;
            QPainter painter(&image);
            // The offset is applied before the scale, so it counts in pixels of the image and is
            // not enlarged by the zoom.
            painter.translate(offset);
            painter.scale(scale, scale);
            text.importHtml(editor->html(), &options, false, false, false, false);
            text.measure(&painter);
            text.draw(&painter, 20, 10, 0);
            return image;
        };
        struct Step
        {
            const char *name;
            double scale;
            QPointF offset;
            bool typed;
        };
        // The order matters, since each step starts from the pictures the one before it left
        // behind. Drawing again reuses them, typing makes one out of date, a whole-pixel scroll
        // just moves them, and a part-pixel offset or a zoom changes how the letters fall on the
        // pixels.
        const Step steps[] = {{"first", 1, {}, false},           {"again", 1, {}, false},
                              {"typed", 1, {}, true},            {"scrolled", 1, {3, 5}, false},
                              {"part pixel", 1, {0.5, 0.25}, false}, {"zoomed", 1.5, {}, false},
                              {"typed zoomed", 1.5, {}, true}};
        KwParagraphRichText kept;
        for (const Step &step : steps) {
            if (step.typed) {
                QTextCursor c = editor->textEdit()->textCursor();
                // Typing at the end changes the last paragraph alone, so the others are still
                // drawn from what was kept.
                c.movePosition(QTextCursor::End);
                c.insertText(QStringLiteral("www"));
            }
            const QImage shown = render(kept, step.scale, step.offset);
            QVERIFY(!kept.isWhole());
            // A new object has no pictures yet, so its drawing is the measure for the one that has
            // been through all the steps so far.
            KwParagraphRichText fresh;
            const QImage expected = render(fresh, step.scale, step.offset);
            KwTest::saveImage(shown, QStringLiteral("paragraph_pictures_%1").arg(QString::fromLatin1(step.name)));
            // Two empty images would be equal too, so there must be something on the page before
            // the comparison means anything.
            QVERIFY2(shown != blank, step.name);
            // The images must match exactly. Even one faint pixel out of place would show that an
            // old picture was used.
            QVERIFY2(shown == expected, step.name);
        }
    }

    // A text box's text beyond the rich-text bounds is not split into paragraphs, each of
    // which would pass: it stays whole and shows the one line giving the reason; the HTML
    // is the caller's and stays as it was.
    void paragraphTextBeyondTheBoundsStaysWhole_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("reason");
        const QString p = QStringLiteral("<p style=\"margin-top:0px;\">");
        QTest::newRow("5000 unclosed tables")
            << p + QStringLiteral("<table><tr><td>").repeated(5000) + QStringLiteral("x</p>")
            << QStringLiteral("tables nested more than 8 deep");
        QTest::newRow("100 nested tables")
            << p + QStringLiteral("<table><tr><td>").repeated(100) + QStringLiteral("x")
                   + QStringLiteral("</td></tr></table>").repeated(100) + QStringLiteral("</p>")
            << QStringLiteral("tables nested more than 8 deep");
        QTest::newRow("3000 paragraphs") << (p + QStringLiteral("x</p>")).repeated(3000)
                                         << QStringLiteral("more than 2000 paragraphs");
        // These 1500 paragraphs are within the limit of 2000, so it is the number of underlined
        // equations, over 1000, that has to stop them.
        QTest::newRow("1500 equation paragraphs")
            << (p + QStringLiteral("<u>x=1</u></p>")).repeated(1500)
            << QStringLiteral("more than 1000 equations");
    }

    void paragraphTextBeyondTheBoundsStaysWhole()
    {
        QFETCH(QString, body);
        QFETCH(QString, reason);
        const QString html = QStringLiteral("<html><head></head><body style=\" font-size:12pt;\">")
            + body + QStringLiteral("</body></html>");
        const QString kept = html;
        KwEOptions options;
        KwParagraphRichText text;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
            QStringLiteral("^KwRichText::importHtml: .*%1").arg(reason)));
        // Detection is off in this call, so it cannot be what keeps the text whole; that leaves
        // the bounds.
        text.importHtml(html, &options, false, false, false, false);
        QVERIFY(text.isWhole());
        QCOMPARE(html, kept);
        QImage image(600, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        const KwEExtent extent = text.measure(&painter);
        text.draw(&painter, 10, 10, 0);
        painter.end();
        KwTest::saveImage(image, QStringLiteral("paragraph_text_refused"));
        // The measured extent and the ink drawn are checked separately, since a text could report
        // a sensible height and still draw nothing or spill over.
        const QRect ink = KwTest::inkBox(image);
        // One line of the reason, as wide as a sentence.
        QVERIFY2(extent.height > 0 && extent.height < 60, qPrintable(QString::number(extent.height)));
        QVERIFY2(ink.width() > 150 && ink.height() < 40,
                 qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
        // Within the bounds again, the same text splits as before.
        text.importHtml(QStringLiteral("<html><head></head><body>") + QStringLiteral("<p >a</p><p >b</p>")
                            + QStringLiteral("</body></html>"),
                        &options, false, false, false, false);
        QVERIFY(!text.isWhole());
    }

    // HTML pasted into the editor beyond the rich-text bounds is refused with the reason;
    // the text stays as it was, and HTML within them pastes as ever.
    void pastedHtmlBeyondTheBoundsRefused_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("reason");
        QTest::newRow("5000 unclosed tables")
            << QStringLiteral("<table><tr><td>").repeated(5000) + QStringLiteral("x")
            << QStringLiteral("tables nested more than 8 deep");
        QTest::newRow("100 nested tables")
            << QStringLiteral("<table><tr><td>").repeated(100) + QStringLiteral("x")
                   + QStringLiteral("</td></tr></table>").repeated(100)
            << QStringLiteral("tables nested more than 8 deep");
        // An empty reason marks the row that must be accepted, and the test branches on it.
        QTest::newRow("within the bounds") << QStringLiteral("<b>bold</b> words") << QString();
    }

    void pastedHtmlBeyondTheBoundsRefused()
    {
        QFETCH(QString, html);
        QFETCH(QString, reason);
        auto editor = panel(QStringLiteral("kept "));
        // The spy is set up after the panel has its text, so updates from the setup are not
        // counted.
        QSignalSpy sent(editor.get(), &KwTextEditor::needUpdate);
        const QString before = editor->html();
        // The clipboard takes ownership of this object, so it must not be deleted here or placed
        // on the stack.
        auto *mime = new QMimeData;
        mime->setHtml(html);
        // A plain version is offered beside the HTML. If a refused paste fell back to it, the text
        // would change and the comparison with the earlier HTML would fail.
        mime->setText(QStringLiteral("plain"));
        QGuiApplication::clipboard()->setMimeData(mime);
        m_dialogs.messages.clear();
        if (!reason.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
                QStringLiteral("^KwSafeTextEdit::insertFromMimeData: .*%1").arg(reason)));
        QTest::keyClick(editor->textEdit(), Qt::Key_V, Qt::ControlModifier);
        if (reason.isEmpty()) {
            QCOMPARE(editor->textEdit()->toPlainText(), QStringLiteral("kept bold words"));
            QVERIFY(sent.count() >= 1);
            QCOMPARE(m_dialogs.messages, QStringList());
            return;
        }
        QCOMPARE(editor->html(), before);
        // A refused paste must not announce a change either, or listeners would redo their work
        // for a text that is the same.
        QCOMPARE(sent.count(), 0);
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages.first().contains(reason), qPrintable(m_dialogs.messages.first()));
        QGuiApplication::clipboard()->clear();
    }

    void equationOptions()
    {
        auto editor = panel(QStringLiteral("x"));
        KwEOptions options;
        editor->lendEquationOptions(&options, editor.get());
        QSignalSpy spy(editor.get(), &KwTextEditor::needUpdate);
        // The toggle has no meaning of its own; it is flipped to tell that the options have
        // changed. The checks therefore compare it with this starting value.
        const bool toggle = options.refreshToggle();
        m_dialogs.onExec = [](QDialog *) { return QDialog::Rejected; };
        editor->options()->click();
        QCOMPARE(options.refreshToggle(), toggle);
        // Closing the dialog sends an update whatever the answer, while only accepting flips the
        // toggle. The spy goes from 1 to 2 over the two clicks.
        QCOMPARE(spy.count(), 1);
        m_dialogs.onExec = [](QDialog *) { return QDialog::Accepted; };
        editor->options()->click();
        QCOMPARE(options.refreshToggle(), !toggle);
        QCOMPARE(spy.count(), 2);

        // The option is changed without refreshing the toolbar, so the button may disagree with
        // it. The click must write the button's own new state into the options and not just invert
        // what is there.
        options.setDetectColumnVectors(false);
        editor->columnVector()->click();
        QCOMPARE(options.detectColumnVectors(), editor->columnVector()->isChecked());
        options.setDetectColumnVectors(true);
        // This is the other direction: a refresh takes the state from the options and sets the
        // button to match.
        editor->updateToolbar();
        QVERIFY(editor->columnVector()->isChecked());
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the moc output has to be included
// after it, as the next line does; otherwise its meta-object would be missing at link time.
KW_TEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
