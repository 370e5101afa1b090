/*
 * Drives an equation entry's text bar and button bar together, mostly by simulated keys and
 * clicks, and checks the typing font, the controls, the saved settings and the change notices that
 * follow. Point sizes come in two scales: the size box and the saved typing font hold unzoomed
 * points, while the text edit and transientFont() hold points times the view zoom. The zoom is 1.5
 * unless a setting gives another, so 12 in the box is 18 in the text. The bars read the settings
 * while they are being built, so a test must write its settings before it creates them.
 */
#include "kwtest.h"

#include "equation/options/kweoptions.h"
#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {
// The settings group handed to loadDefaults(); standardFont() writes its font under the same
// group, so both must use this one name.
const QString group = QStringLiteral("Default Equation Options");

// A text bar and a button bar bound as the document binds them.
struct Bars
{
    // The options are passed on as a bare pointer and stay the caller's. Tests that pass some
    // declare them before the bars, so that they are destroyed after them. The edit and the clear
    // button are handed over before connectControls(), and the options before loadDefaults().
    explicit Bars(KwEOptions *options = nullptr)
    {
        buttons.setTextEdit(text.textEdit());
        buttons.setClearButton(text.clearButton());
        buttons.connectControls();
        buttons.setEntryOptions(options);
        buttons.loadDefaults(group);
        host.resize(1100, 300);
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(&buttons);
        layout->addWidget(&text);
    }
    QTextEdit *edit() { return text.textEdit(); }
    // Finds a button by its object name, which is part of what these tests rely on. An unknown
    // name gives null, and callers use the result without checking it.
    QPushButton *button(const char *name) { return buttons.findChild<QPushButton *>(name); }
    QLineEdit *sizeEdit() { return buttons.fontSizeBox()->lineEdit(); }
    // Types a size into the size box as a user does, key by key, then presses Enter.
    void typeSize(const QString &size)
    {
        sizeEdit()->setFocus();
        // With the old size selected, the first key replaces it; otherwise the digits would join
        // the number already shown.
        sizeEdit()->selectAll();
        QTest::keyClicks(sizeEdit(), size);
        QTest::keyClick(sizeEdit(), Qt::Key_Return);
    }

    // The layout makes both bars children of this widget, though they are members and not on the
    // heap. Members are destroyed in reverse order, so the bars go first and take themselves off
    // the host. Declared after them, the host would try to delete them itself.
    QWidget host;
    KwEEntryTextBar text;
    KwEEntryButtonBar buttons;
};

void clearSettings()
{
    // sync() writes the emptied settings out at once, so that the next bars start from the
    // built-in defaults.
    QSettings settings;
    settings.clear();
    settings.sync();
}
} // namespace

// Each slot builds its own widgets. A slot whose name ends in _data supplies the rows for the slot
// of the same name without that ending.
class TestEntryBars : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row, so a font or zoom saved by one row
    // cannot reach the next.
    void init() { clearSettings(); }

    void textBarForm()
    {
        KwEEntryTextBar bar;
        QCOMPARE(bar.objectName(), QStringLiteral("KwEEntryTextBar"));
        QCOMPARE(bar.minimumSize(), QSize(350, 0));
        QTextEdit *edit = bar.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->minimumHeight(), 95);
        QVERIFY(edit->toPlainText().isEmpty());
        // toHtml() states the document's font even when there is no text. No button bar is
        // attached here, so the text bar's own 13 pt shows and not the zoomed typing font.
        QVERIFY(edit->toHtml().contains(QStringLiteral("font-size:13pt")));
        QCOMPARE(bar.findChild<QPushButton *>(QStringLiteral("clear"))->text(), QStringLiteral("Clear"));
        bar.setTabStopWidth(40);
        QCOMPARE(edit->tabStopDistance(), 40.0);
    }

    // Sizes held zoomed, saved unzoomed: 12 pt at zoom 1.5 types at 18 pt however often the
    // defaults are read again, and a new bar in the same home (a later run) finds it too.
    void transientFontSurvivesRestart()
    {
        {
            // The inner scope destroys these bars before the settings are read, so what is checked
            // below is what outlives them.
            Bars bars;
            QCOMPARE(bars.buttons.transientFont().pointSize(), 18);
            QCOMPARE(bars.edit()->styleSheet(), QStringLiteral("font: 18pt \"Cambria\";"));
            QCOMPARE(bars.edit()->document()->defaultFont().pointSize(), 18);
            bars.typeSize(QStringLiteral("14"));
            QCOMPARE(bars.buttons.transientFont().pointSize(), 21);
            for (int i = 0; i < 3; ++i)
                bars.buttons.loadDefaults(group);
            // Three more reads must not zoom again: 14 becomes 21 once, where a second
            // multiplication would give 31.5.
            QCOMPARE(bars.buttons.transientFont().pointSize(), 21);
        }
        QSettings settings;
        // The saved size is the 14 that was typed, not the zoomed 21, so a later run can apply the
        // zoom exactly once.
        QCOMPARE(settings.value(QStringLiteral("Transient/LastFont")).value<QFont>().pointSizeF(), 14.0);
        Bars later;
        QCOMPARE(later.buttons.transientFont().pointSize(), 21);
        QCOMPARE(later.edit()->styleSheet(), QStringLiteral("font: 21pt \"Cambria\";"));
    }

    // "stored" is the saved unzoomed size, "typed" is that size times the zoom in whole points,
    // and "shown" is what the size box must read.
    void zoomedSizes_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default zoom") << 1.5 << 12.0 << 18 << "12";
        // 11 times 1.5 is 16.5, which becomes 17. Dividing back gives 11.33, yet the box must
        // still show 11.
        QTest::newRow("11 pt rounds up") << 1.5 << 11.0 << 17 << "11";
        QTest::newRow("200%") << 2.0 << 12.0 << 24 << "12";
        QTest::newRow("100%") << 1.0 << 9.0 << 9 << "9";
    }

    void zoomedSizes()
    {
        QFETCH(double, zoom);
        QFETCH(double, stored);
        QFETCH(int, typed);
        QFETCH(QString, shown);
        QSettings settings;
        settings.setValue(QStringLiteral("BaseDoc/viewZoom"), zoom);
        QFont font(QStringLiteral("Cambria"));
        font.setPointSizeF(stored);
        settings.setValue(QStringLiteral("Transient/LastFont"), font);
        settings.sync();
        Bars bars;
        QCOMPARE(bars.buttons.viewZoom(), zoom);
        QCOMPARE(bars.buttons.transientFont().pointSize(), typed);
        bars.buttons.updateToolbar();
        QCOMPARE(bars.buttons.fontSizeBox()->currentText(), shown);
    }

    // With the standard font switched on, typing starts from the font saved in the options group:
    // 14 pt times 1.5 is 21.
    void standardFont()
    {
        KwEOptions options;
        options.setUseStandardFont(true);
        QSettings settings;
        QFont standard(QStringLiteral("Times New Roman"));
        standard.setPointSize(14);
        settings.setValue(group + QStringLiteral("/Font"), standard);
        settings.sync();
        Bars bars(&options);
        QCOMPARE(bars.buttons.transientFont().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(bars.buttons.transientFont().pointSize(), 21);
        bars.buttons.updateToolbar();
        // The host is not shown in this test, so isVisible() would be false for every button;
        // isHidden() tells whether the button itself was hidden.
        QVERIFY(!bars.button("resetToStandard")->isHidden());

        // Size 0 keeps the default font's unzoomed 12 pt and changes only the family.
        bars.buttons.setStandardFont(QStringLiteral("Arial"), 0);
        QCOMPARE(bars.buttons.standardFont().family(), QStringLiteral("Arial"));
        QCOMPARE(bars.buttons.standardFont().pointSizeF(), 12.0);
        QCOMPARE(bars.buttons.transientFont().family(), QStringLiteral("Times New Roman"));
        bars.buttons.setStandardFont(QStringLiteral("Arial"), 10);
        // A size that is given is held zoomed, 10 times 1.5, and reaches the text edit at once.
        // The call with size 0 left the typing font's family as it was.
        QCOMPARE(bars.buttons.standardFont().pointSizeF(), 15.0);
        QCOMPARE(bars.edit()->styleSheet(), QStringLiteral("font: 15pt \"Arial\";"));

        options.setUseStandardFont(false);
        bars.buttons.updateToolbar();
        QVERIFY(bars.button("resetToStandard")->isHidden());
    }

    void deletingLastCharacterResets()
    {
        Bars bars;
        bars.host.show();
        QTest::keyClicks(bars.edit(), QStringLiteral("x"));
        bars.edit()->selectAll();
        bars.edit()->setFontUnderline(true);
        // Moving to the end drops the selection, so Backspace removes just the one character
        // before the caret, which is also the last one in the bar.
        bars.edit()->moveCursor(QTextCursor::End);
        // The spy starts after the typing and underlining, so it counts only what the deletion
        // sends.
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        QTest::keyClick(bars.edit(), Qt::Key_Backspace);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(1).toString(), QString());
        // The notice carries the edit's HTML first, as it stands after the reset, so the font must
        // be put back before the notice goes out.
        QCOMPARE(notices.first().at(0).toString(), bars.edit()->toHtml());
        QCOMPARE(notices.first().at(2).toInt(), 0);
        QCOMPARE(notices.first().at(3).toBool(), true);
        // The underline must not stay behind as the format of the next character typed.
        QVERIFY(!bars.edit()->fontUnderline());
        QCOMPARE(bars.edit()->styleSheet(), QStringLiteral("font: 18pt \"Cambria\";"));
    }

    void clearButton()
    {
        Bars bars;
        bars.host.show();
        // QApplication::focusWidget() reports a widget only while one of the program's windows is
        // active.
        QApplication::setActiveWindow(&bars.host);
        QTest::keyClicks(bars.edit(), QStringLiteral("a+b"));
        // The focus is moved off the text first, so finding it there after the click shows that
        // clearing gave it back.
        bars.text.clearButton()->setFocus();
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        QTest::mouseClick(bars.text.clearButton(), Qt::LeftButton);
        QVERIFY(bars.edit()->toPlainText().isEmpty());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(QApplication::focusWidget(), bars.edit());
        QCOMPARE(bars.buttons.fontSizeBox()->currentText(), QStringLiteral("12"));
    }

    // The keys set the style and do not toggle it: the second press on text that is already bold
    // and italic leaves it so.
    void boldKeyNeverSwitchesOff()
    {
        Bars bars;
        bars.host.show();
        QApplication::setActiveWindow(&bars.host);
        QVERIFY(QTest::qWaitForWindowActive(&bars.host));
        QTest::keyClicks(bars.edit(), QStringLiteral("ab"));
        bars.edit()->selectAll();
        for (int press = 0; press < 2; ++press) {
            QTest::keySequence(bars.edit(), QKeySequence::Bold);
            QCOMPARE(bars.edit()->fontWeight(), int(QFont::Bold));
            QTest::keySequence(bars.edit(), QKeySequence::Italic);
            QVERIFY(bars.edit()->fontItalic());
        }
    }

    // A style chosen in the emptied bar is what the next keys type: the typing font that
    // an empty bar gets back leaves it.
    void styleChosenInAnEmptyBar_data()
    {
        QTest::addColumn<QKeySequence>("style");
        QTest::newRow("bold") << QKeySequence(QKeySequence::Bold);
        QTest::newRow("italic") << QKeySequence(QKeySequence::Italic);
    }

    // The order matters: the text is cleared, then the style is chosen, then new text is typed.
    // Resetting the font again between the last two steps would lose the style.
    void styleChosenInAnEmptyBar()
    {
        QFETCH(QKeySequence, style);
        Bars bars;
        bars.host.show();
        QApplication::setActiveWindow(&bars.host);
        QVERIFY(QTest::qWaitForWindowActive(&bars.host));
        QTest::keyClicks(bars.edit(), QStringLiteral("ab"));
        QTest::mouseClick(bars.text.clearButton(), Qt::LeftButton);
        QTest::keySequence(bars.edit(), style);
        QTest::keyClicks(bars.edit(), QStringLiteral("cd"));
        QTextCursor typed(bars.edit()->document());
        typed.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        // charFormat() reads the character just before the cursor's position, here the "d";
        // selecting the whole text does not widen that.
        const QTextCharFormat format = typed.charFormat();
        QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("cd"));
        // Comparing against the row's style also checks that the other style stayed off.
        QCOMPARE(format.fontWeight() == QFont::Bold, style == QKeySequence(QKeySequence::Bold));
        QCOMPARE(format.fontItalic(), style == QKeySequence(QKeySequence::Italic));
        // The style key leaves the size alone: 12 pt at zoom 1.5.
        QCOMPARE(format.fontPointSize(), 18.0);
    }

    void sizeBoxTyping()
    {
        Bars bars;
        bars.host.show();
        QTest::keyClicks(bars.edit(), QStringLiteral("y=2"));
        bars.typeSize(QStringLiteral("14"));
        QCOMPARE(bars.edit()->fontPointSize(), 21.0);
        bars.edit()->insertPlainText(QStringLiteral("x"));
        // The caret moves away and back so that the box is filled from the text under it and not
        // from what was typed: 21 divided by 1.5 shows as 14.
        bars.edit()->moveCursor(QTextCursor::Left);
        bars.edit()->moveCursor(QTextCursor::End);
        QCOMPARE(bars.buttons.fontSizeBox()->currentText(), QStringLiteral("14"));

        // Text that is no size changes nothing.
        const QFont before = bars.buttons.transientFont();
        bars.typeSize(QStringLiteral("big"));
        QCOMPARE(bars.buttons.transientFont(), before);
        QCOMPARE(bars.edit()->fontPointSize(), 21.0);
        // Sizes may carry a unit: half an inch is 36 points, and the zoom makes it 54.
        bars.typeSize(QStringLiteral("0.5in"));
        QCOMPARE(bars.edit()->fontPointSize(), 54.0);
    }

    // A size beyond what the font dialogs take (1000 points) is no size: the typing size
    // stays (9999999999 zoomed would not fit an int).
    void sizeBeyondAFontKeepsTheSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points");
        // The limit applies to the size before zooming and includes 1000 itself, so 1500 points in
        // the text is allowed.
        QTest::newRow("largest") << "1000" << 1500.0;
        QTest::newRow("beyond") << "3000" << 21.0;
        QTest::newRow("beyond an int") << "9999999999" << 21.0;
        // The unit is converted before the limit is checked: 100 cm is about 2835 points, although
        // the number alone would pass.
        QTest::newRow("a metre") << "100cm" << 21.0;
    }
    void sizeBeyondAFontKeepsTheSize()
    {
        QFETCH(QString, typed);
        QFETCH(double, points);
        Bars bars;
        bars.host.show();
        QTest::keyClicks(bars.edit(), QStringLiteral("y=2"));
        // Sets a size other than the default 18, so that a refused size can be told from a fall
        // back to the default.
        bars.typeSize(QStringLiteral("14"));
        QCOMPARE(bars.edit()->fontPointSize(), 21.0);
        bars.typeSize(typed);
        QCOMPARE(bars.edit()->fontPointSize(), points);
        QCOMPARE(bars.buttons.transientFont().pointSizeF(), points);
        // Typing goes on at the end of the same text, so neither an accepted nor a refused size
        // has replaced or selected it.
        QTest::keyClicks(bars.edit(), QStringLiteral("x"));
        QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("y=2x"));
    }

    // "24" typed over a selected equation: nothing applies while typing, the box keeps
    // the focus and the text stays; Enter applies 24, as leaving the box does.
    void sizeAppliesWhenTyped()
    {
        Bars bars;
        bars.host.show();
        bars.host.activateWindow();
        // Focus moves between the widgets only take effect in an active window, and this test
        // depends on both gaining and losing focus.
        QVERIFY(QTest::qWaitForWindowActive(&bars.host));
        QTest::keyClicks(bars.edit(), QStringLiteral("x^2+1"));
        bars.edit()->selectAll();
        QLineEdit *size = bars.sizeEdit();
        size->setFocus();
        size->selectAll();
        QTest::keyClick(size, Qt::Key_2);
        QVERIFY(size->hasFocus());
        // After the "2" alone the typing font is still the default 18; applying each key would
        // have made it 3.
        QCOMPARE(bars.buttons.transientFont().pointSize(), 18);
        QTest::keyClick(size, Qt::Key_4);
        QVERIFY(size->hasFocus());
        QCOMPARE(size->text(), QStringLiteral("24"));
        QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("x^2+1"));
        QTest::keyClick(size, Qt::Key_Return);
        QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("x^2+1"));
        // The selected equation takes the size too: 24 times 1.5.
        QCOMPARE(bars.edit()->fontPointSize(), 36.0);
        QCOMPARE(bars.buttons.transientFont().pointSize(), 36);

        // Leaving the box applies what was typed; leaving it untouched changes nothing.
        bars.edit()->selectAll();
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("10"));
        // Moving the focus is the only thing that applies the 10 here, since Enter is not pressed:
        // 10 times 1.5 is 15.
        bars.edit()->setFocus();
        QCOMPARE(bars.edit()->fontPointSize(), 15.0);
        size->setFocus();
        bars.edit()->setFocus();
        QCOMPARE(bars.edit()->fontPointSize(), 15.0);
    }

    // The steps follow a list of sizes and not a fixed amount: 12 goes up by 2 but down by 1, and
    // 48 goes up by 24 but down by 12.
    void sizeSteps_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("larger");
        QTest::addColumn<QString>("smaller");
        QTest::newRow("small") << "10" << "11" << "9";
        QTest::newRow("12") << "12" << "14" << "11";
        QTest::newRow("36") << "36" << "48" << "32";
        QTest::newRow("48") << "48" << "72" << "36";
        QTest::newRow("72") << "72" << "96" << "48";
    }

    void sizeSteps()
    {
        QFETCH(QString, size);
        QFETCH(QString, larger);
        QFETCH(QString, smaller);
        Bars bars;
        // The text is set without Enter, so the buttons must step from what the box shows and not
        // from the size last applied.
        bars.buttons.fontSizeBox()->setEditText(size);
        QTest::mouseClick(bars.button("Increase"), Qt::LeftButton);
        QCOMPARE(bars.buttons.fontSizeBox()->currentText(), larger);
        // The typing font holds whole points: 11 times 1.5 is 16.5 and is expected as 17.
        QCOMPARE(bars.buttons.transientFont().pointSize(), qRound(larger.toDouble() * 1.5));
        bars.buttons.fontSizeBox()->setEditText(size);
        QTest::mouseClick(bars.button("Decrease"), Qt::LeftButton);
        QCOMPARE(bars.buttons.fontSizeBox()->currentText(), smaller);
        QCOMPARE(bars.buttons.transientFont().pointSize(), qRound(smaller.toDouble() * 1.5));
    }

    void caretShowsFormatWithoutNotice()
    {
        Bars bars;
        bars.host.show();
        QTest::keyClicks(bars.edit(), QStringLiteral("ab"));
        QTextCursor cursor = bars.edit()->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // Makes only the "a" bold, straight in the document and without the button bar, so the bar
        // can learn of it only from the caret.
        cursor.mergeCharFormat(bold);
        const QString html = bars.edit()->toHtml();
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        // Without KeepAnchor this also drops the selection. The caret now stands after the bold
        // "a", whose format the button shows; at position 2 it stands after the plain "b".
        cursor.setPosition(1);
        bars.edit()->setTextCursor(cursor);
        QVERIFY(bars.button("Bold")->isChecked());
        cursor.setPosition(2);
        bars.edit()->setTextCursor(cursor);
        QVERIFY(!bars.button("Bold")->isChecked());
        // Setting the buttons from the caret must not act like a user's click, or merely moving
        // through an equation would reformat it and report a change.
        QCOMPARE(notices.count(), 0);
        QCOMPARE(bars.edit()->toHtml(), html);
    }

    void autoSwitch()
    {
        Bars bars;
        bars.host.show();
        bars.buttons.autoBox()->setChecked(true);
        bars.buttons.updateToolbar();
        // While the automatic switch is on, the manual Equation button is disabled; switching it
        // off enables the button again.
        QVERIFY(!bars.button("Equation")->isEnabled());
        QTest::keyClicks(bars.edit(), QStringLiteral("x^2"));
        bars.edit()->moveCursor(QTextCursor::End);
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        QSignalSpy autoSignal(&bars.buttons, &KwEEntryButtonBar::fontAutoequate);
        QTest::mouseClick(bars.buttons.autoBox(), Qt::LeftButton);
        QVERIFY(!bars.buttons.autoBox()->isChecked());
        QVERIFY(bars.button("Equation")->isEnabled());
        // The number of notices is left open, but each must carry 0 as its third argument, which
        // is the value for the switch being off.
        QVERIFY(notices.count() >= 1);
        for (const QList<QVariant> &notice : notices)
            QCOMPARE(notice.at(2).toInt(), 0);
        QCOMPARE(autoSignal.count(), 1);
        QCOMPARE(autoSignal.first().at(0).toBool(), false);
        // The whole text became one equation run.
        QTextCursor cursor(bars.edit()->document());
        // Positions 1 to 3 read the characters "x", "^" and "2" in turn, since each reads the one
        // before it; the underline is what marks an equation run.
        for (int i = 1; i <= 3; ++i) {
            cursor.setPosition(i);
            QVERIFY(cursor.charFormat().fontUnderline());
        }
        QTest::mouseClick(bars.buttons.autoBox(), Qt::LeftButton);
        // Switched on again, the third argument of the latest notice is 2.
        QCOMPARE(notices.last().at(2).toInt(), 2);
    }

    // The targets are applied one after another to the same bar, so the rows with two show what
    // the first one leaves behind.
    void setupForConnection_data()
    {
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<bool>("nameEnabled");
        QTest::addColumn<bool>("sizeEnabled");
        QTest::addColumn<bool>("colourEnabled");
        QTest::addColumn<bool>("cambria");
        QTest::newRow("none") << QList<int> {0} << true << true << true << false;
        QTest::newRow("Word") << QList<int> {1} << false << true << true << true;
        QTest::newRow("PowerPoint") << QList<int> {2} << false << true << true << true;
        QTest::newRow("OneNote") << QList<int> {6} << false << false << false << true;
        QTest::newRow("Word then LaTeX") << QList<int> {1, 9} << false << true << true << true;
        // 6 alone disables all three boxes; 8 after it gives back size and colour but leaves the
        // font name disabled.
        QTest::newRow("OneNote then MathML") << QList<int> {6, 8} << false << true << true << true;
        // 0 enables the font name again but does not bring back the family chosen before, so
        // Cambria stays.
        QTest::newRow("Word then none") << QList<int> {1, 0} << true << true << true << true;
        QTest::newRow("LaTeX alone") << QList<int> {9} << true << true << true << false;
    }

    void setupForConnection()
    {
        QFETCH(QList<int>, targets);
        QFETCH(bool, nameEnabled);
        QFETCH(bool, sizeEnabled);
        QFETCH(bool, colourEnabled);
        QFETCH(bool, cambria);
        Bars bars;
        // Starts from a family other than Cambria, so that a switch to Cambria can be seen.
        bars.buttons.fontNameBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        for (const int target : targets)
            bars.buttons.setupForConnection(target);
        QCOMPARE(bars.buttons.fontNameBox()->isEnabled(), nameEnabled);
        QCOMPARE(bars.buttons.fontSizeBox()->isEnabled(), sizeEnabled);
        QCOMPARE(bars.buttons.fontColorButton()->isEnabled(), colourEnabled);
        // The box lists installed families: Cambria is whatever family stands in for it.
        QFontComboBox probe;
        probe.setCurrentFont(QFont(QStringLiteral("Cambria")));
        const QString cambriaFamily = probe.currentFont().family();
        QVERIFY(cambriaFamily != QLatin1String("DejaVu Sans"));
        QCOMPARE(bars.buttons.fontNameBox()->currentFont().family() == cambriaFamily, cambria);
        // Typing follows the box.
        QCOMPARE(bars.buttons.transientFont().family() == cambriaFamily, cambria);
    }

    void alignEqualsEditsOptions()
    {
        KwEOptions options;
        options.setAlignEquals(true);
        Bars bars(&options);
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        QTest::mouseClick(bars.button("alignEquals"), Qt::LeftButton);
        // The click changes the very object passed to the bars, so the caller sees the new value
        // without asking for it.
        QVERIFY(!options.alignEquals());
        QVERIFY(!bars.button("alignEquals")->isChecked());
        QCOMPARE(notices.count(), 1);
    }

    void makeStandard()
    {
        KwEOptions options;
        options.setUseStandardFont(true);
        options.setUseStandardFontSize(true);
        Bars bars(&options);
        // 16 at zoom 1.5 is the 24 expected in the text below.
        bars.buttons.setStandardFont(QStringLiteral("Times New Roman"), 16);
        bars.edit()->setPlainText(QStringLiteral("a=b"));
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        // Nothing is selected, yet the button must restyle text that is already there and not just
        // what is typed next.
        QTest::mouseClick(bars.button("resetToStandard"), Qt::LeftButton);
        QTextCursor cursor(bars.edit()->document());
        // Reads the "=" in the middle of the text, away from the caret.
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontFamily(), QStringLiteral("Times New Roman"));
        QCOMPARE(cursor.charFormat().fontPointSize(), 24.0);
        QVERIFY(notices.count() >= 1);
    }
};

KW_TEST_MAIN(TestEntryBars)
#include "tst_entrybars.moc"
