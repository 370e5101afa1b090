/*
 * Presses the entry bar's insertion actions on a text bar and button bar wired together, then
 * compares the text, caret and selection left behind. Plain symbols go straight into the text,
 * while constructs such as the matrix or integral first open a dialog. Those dialogs are answered
 * by a ConstructDialogs object installed through KwDialogs::setInstance, which has to happen
 * before the action is triggered. Each test builds its own Bars, so no text or option carries
 * over, and cleanup uninstalls the dialog object after each row.
 */
#include "kwtest.h"

#include "equation/dialogs/construct/kweintegralwizard.h"
#include "equation/dialogs/construct/kwematrixwizard.h"
#include "equation/dialogs/construct/kwescientificnotationwizard.h"
#include "equation/dialogs/construct/kwmathinsertions.h"
#include "equation/options/kweoptions.h"
#include "equation/options/kweprogramvariant.h"
#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "foundation/seams/kwdialogs.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

using Cells = QList<QPair<QPoint, QString>>;
// Lets QTest carry the cell list through QVariant in addColumn and QFETCH. The alias is needed
// because the comma inside QPair would otherwise split the macro's argument in two.
Q_DECLARE_METATYPE(Cells)

namespace {

// Fills a construct dialog's fields, then accepts or closes it.
class ConstructDialogs : public KwDialogs
{
public:
    // Nothing is shown on screen: the fields are set directly and the result code is returned at
    // once. They are filled even when accept is false, so a caller that ignored the code would
    // insert visible text and fail closedConstructInsertsNothing.
    int exec(QDialog *dialog) override
    {
        ++shown;
        if (auto *integral = qobject_cast<KwEIntegralWizard *>(dialog)) {
            integral->lower()->setText(QStringLiteral("0"));
            integral->upper()->setText(QStringLiteral("1"));
        }
        // Read before anything is changed, so it holds the number the dialog was opened with.
        if (auto *scientific = qobject_cast<KwEScientificNotationWizard *>(dialog))
            decimal = scientific->decimal()->text();
        if (auto *matrix = qobject_cast<KwEMatrixWizard *>(dialog)) {
            // The point's x and y are passed as the first and second index of cell(). Cells not in
            // the list keep the dialog's initial content.
            for (const auto &cell : cells)
                matrix->cell(cell.first.x(), cell.first.y())->setText(cell.second);
        }
        return accept ? QDialog::Accepted : QDialog::Rejected;
    }
    bool accept = true;
    int shown = 0;
    Cells cells;
    QString decimal;
};

// The member order matters: buttons goes first on destruction, then the text bar whose controls it
// was given, and last the options it was handed by address.
struct Bars
{
    Bars()
    {
        // Both controls of the text bar are handed over before connectControls is called.
        buttons.setTextEdit(text.textEdit());
        buttons.setClearButton(text.clearButton());
        buttons.connectControls();
        buttons.setEntryOptions(&options);
    }
    QTextEdit *edit() { return text.textEdit(); }
    // Sets the text and selects [from, to) (no selection when equal).
    void setText(const QString &t, int from, int to)
    {
        // The anchor goes to from and the caret to to. textCursor() returns a copy, so the
        // selection takes effect only once setTextCursor hands it back.
        edit()->setPlainText(t);
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
    KwEOptions options;
    KwEEntryTextBar text;
    KwEEntryButtonBar buttons;
};

}

class TestEntryInsertions : public QObject
{
    Q_OBJECT

private slots:
    // Set before the first Bars is built; the "reverse implies" row relies on it.
    void initTestCase() { KwEProgramVariant::setReverseImplies(true); }
    // The installed dialog object is a local of the test and is gone by now, so the pointer is
    // dropped before the next test or row. QTest runs this after a failed test too.
    void cleanup() { KwDialogs::setInstance(nullptr); }

    // Every row becomes one checkable action in its menu, in table order; the three
    // submenus come after the symbol entries.
    void menusFollowTheTable()
    {
        Bars bars;
        QCOMPARE(KwMathInsertions::rowsOf(KwMathInsertions::EntryBar).size(), 115);
        QCOMPARE(bars.buttons.cellSeparator(), QLatin1Char('&'));
        // Object names in the expected order from left to right. Neighbours may share an x
        // position, but none may step back.
        const char *buttons[] = {"degrees", "symbols", "greekLetters", "UCGreekLetters",
                                 "equationTools", "wizards", "equationNumbers", "grids",
                                 "columnVector", "options"};
        QWidget *previous = nullptr;
        for (const char *name : buttons) {
            QWidget *w = bars.buttons.findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(w, name);
            if (previous)
                QVERIFY(previous->x() <= w->x());
            previous = w;
        }
        auto *symbols = bars.buttons.findChild<QToolButton *>(QStringLiteral("symbols"));
        QCOMPARE(symbols->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(symbols->toolTip(), QStringLiteral("Mathematical Symbols"));
        const QList<QAction *> entries = symbols->menu()->actions();
        // 26 symbol entries fill indexes 0 to 25, which puts the three submenus at 26, 27 and 28.
        QCOMPARE(entries.size(), 26 + 3);
        QCOMPARE(entries.first()->text(), QStringLiteral("Less Than or Equal To (<=)"));
        QVERIFY(entries.first()->isCheckable());
        QCOMPARE(entries.at(26)->menu()->title(), QStringLiteral("Number Set Symbols"));
        QCOMPARE(entries.at(27)->menu()->title(), QStringLiteral("Set Operations"));
        QCOMPARE(entries.at(27)->menu()->actions().first()->text(), QStringLiteral("Empty Set (es)"));
        QCOMPARE(entries.at(28)->menu()->title(), QStringLiteral("Logic Symbols"));
        auto *greek = bars.buttons.findChild<QToolButton *>(QStringLiteral("greekLetters"));
        QCOMPARE(greek->menu()->actions().size(), 23);
        QCOMPARE(greek->menu()->actions().at(5)->text(), QStringLiteral("Lowercase Delta(de)"));
        auto *numbers = bars.buttons.findChild<QToolButton *>(QStringLiteral("equationNumbers"));
        QCOMPARE(numbers->menu()->actions().last()->text(), QStringLiteral("Equation 0 (0)"));
        QCOMPARE(bars.buttons.insertionAction(QStringLiteral("subscript"))->text(),
                 QStringLiteral("subscript (\\)"));

        // Every entry and every button shows a picture: the resource each names exists.
        for (const KwMathInsertions::Row *row : KwMathInsertions::rowsOf(KwMathInsertions::EntryBar))
            QVERIFY2(!QImage(QLatin1String(row->icon)).isNull(), row->icon);
        for (const char *name : buttons) {
            auto *button = bars.buttons.findChild<QAbstractButton *>(QLatin1String(name));
            QVERIFY2(button && !button->icon().isNull(), name);
        }
        // A picture can load and still be blank, so this one is checked for drawn pixels as well.
        const QImage revImplies(QStringLiteral(":/Symbols/revimplies.png"));
        QVERIFY(!KwTest::inkBox(revImplies, QRect(), 255).isNull());
    }

    // The text between from and to is selected before the action, and caret is the position
    // expected afterwards. Wrapping "x+1" in "a+x+1" (2 to 5) gives "a+sr(x+1)" with the caret at
    // 9, behind the closing bracket. With nothing selected it stops between the brackets instead:
    // "asr()" at 4.
    void insertion_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        QTest::newRow("root of selection") << "squareRoot" << "a+x+1" << 2 << 5 << "a+sr(x+1)" << 9;
        QTest::newRow("root, nothing selected") << "squareRoot" << "a" << 1 << 1 << "asr()" << 4;
        QTest::newRow("subscript") << "subscript" << "an" << 1 << 2 << "a\\(n)" << 5;
        QTest::newRow("complement") << "bar" << "" << 0 << 0 << "()_" << 1;
        QTest::newRow("arrow over") << "vectorBoth" << "AB" << 0 << 2 << "<->(AB)" << 7;
        QTest::newRow("less or equal") << "lessEqual" << "ab" << 1 << 1 << "a<=b" << 3;
        // A symbol without brackets takes the place of the selection rather than wrapping it.
        QTest::newRow("replaces selection") << "notEqual" << "a=b" << 1 << 2 << "a<>b" << 3;
        QTest::newRow("divide") << "divide" << "" << 0 << 0 << "/ " << 2;
        QTest::newRow("reverse implies") << "reverseImplies" << "" << 0 << 0 << "<==" << 3;
        QTest::newRow("set and") << "setAnd" << "" << 0 << 0 << "$and" << 4;
        QTest::newRow("set or") << "setOr" << "" << 0 << 0 << "$or" << 3;
        QTest::newRow("empty set") << "es" << "" << 0 << 0 << "es" << 2;
        QTest::newRow("logic nor") << "logicNor" << "" << 0 << 0 << "_nor" << 4;
        QTest::newRow("greek") << "th" << "" << 0 << 0 << "th" << 2;
        QTest::newRow("upper greek") << "OM" << "" << 0 << 0 << "OM" << 2;
        QTest::newRow("number set") << "RR" << "" << 0 << 0 << "RR" << 2;
        // The number comes in brackets with a blank on both sides, so "x" becomes "x (3) ", six
        // characters with the caret at the end.
        QTest::newRow("equation number") << "e3" << "x" << 1 << 1 << "x (3) " << 6;
        QTest::newRow("equation zero") << "e0" << "" << 0 << 0 << " (0) " << 5;
        QTest::newRow("hat") << "hat" << "" << 0 << 0 << "^^" << 2;
        QTest::newRow("short division") << "shortDivision" << "" << 0 << 0 << "div" << 3;
    }

    void insertion()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, result);
        QFETCH(int, caret);
        Bars bars;
        bars.setText(text, from, to);
        // Created after setText, so changes made while preparing the text are not counted.
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        QAction *entry = bars.buttons.insertionAction(action);
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(bars.edit()->toPlainText(), result);
        QCOMPARE(bars.edit()->textCursor().position(), caret);
        // A selection left behind would be overwritten by the next key typed.
        QVERIFY(!bars.edit()->textCursor().hasSelection());
        // One insertion may announce itself more than once, hence a lower bound.
        QVERIFY(notices.count() >= 1);
    }

    // Goes through a real mouse click, unlike the rows above that trigger an action. The caret
    // stands behind "30", where the degree mark ` is added.
    void degreeButton()
    {
        Bars bars;
        bars.setText(QStringLiteral("30"), 2, 2);
        QTest::mouseClick(bars.buttons.findChild<QPushButton *>(QStringLiteral("degrees")),
                          Qt::LeftButton);
        QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("30`"));
    }

    void matrixConstruct_data()
    {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("result");
        // Cells with the same second index are joined by & and each such group ends in two blanks:
        // 1 and 3 share index 0, 2 and 4 share index 1. Filled cells are bracketed.
        QTest::newRow("2x2") << Cells{{{0, 0}, "1"}, {{0, 1}, "2"}, {{1, 0}, "3"}, {{1, 1}, "4"}}
                             << "[(1)&(3)  (2)&(4)  ]";
        QTest::newRow("top left only") << Cells{{{0, 0}, "7"}} << "[(7)  ]";
        // An empty cell ahead of a filled one keeps its separator, so the 7 does not slide into
        // the first place; empty cells after the last filled one leave nothing.
        QTest::newRow("below top left") << Cells{{{1, 0}, "7"}} << "[&(7)  ]";
    }

    void matrixConstruct()
    {
        QFETCH(Cells, cells);
        QFETCH(QString, result);
        ConstructDialogs dialogs;
        dialogs.cells = cells;
        KwDialogs::setInstance(&dialogs);
        Bars bars;
        bars.buttons.insertionAction(QStringLiteral("matrix"))->trigger();
        QCOMPARE(dialogs.shown, 1);
        QCOMPARE(bars.edit()->toPlainText(), result);
    }

    // The selected number is shown in the dialog and, accepted unchanged, replaced by its
    // scientific form with all its digits.
    void scientificFromSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        // Trailing zeros go: 1500 becomes 1.5E3. In the last row the first non-zero digit is the
        // fourth decimal, which gives E-4.
        QTest::newRow("thousands") << "1500" << "c=1.5E3";
        QTest::newRow("speed of light") << "299792458" << "c=2.99792458E8";
        QTest::newRow("small") << "0.000123456789" << "c=1.23456789E-4";
    }

    void scientificFromSelection()
    {
        QFETCH(QString, selected);
        QFETCH(QString, result);
        ConstructDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        Bars bars;
        // "c=" takes positions 0 and 1, so "1500" is selected from 2 to 6. The prefix must survive
        // the replacement.
        bars.setText(QStringLiteral("c=") + selected, 2, 2 + selected.size());
        bars.buttons.insertionAction(QStringLiteral("scientific"))->trigger();
        QCOMPARE(dialogs.shown, 1);
        QCOMPARE(dialogs.decimal, selected);
        QCOMPARE(bars.edit()->toPlainText(), result);
    }

    // The integral goes in spaced as the rest of its line is: set apart by blanks in a
    // line that has them, so the operand typed next stands apart from the limits; run in
    // where the line has none.
    void integralSpacedLikeItsLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("result");
        // One blank already stands before the caret, so just the one behind is added. In the next
        // row neither side has one and both are added; in the last row both exist and none is
        // doubled.
        QTest::newRow("after a spaced equals sign") << "y = " << 4 << 4 << "y = int(0,1) ";
        QTest::newRow("before a spaced operand") << "y =x^2 dx" << 3 << 3 << "y = int(0,1) x^2 dx";
        QTest::newRow("unspaced line") << "y=" << 2 << 2 << "y=int(0,1)";
        QTest::newRow("empty line") << "" << 0 << 0 << "int(0,1)";
        QTest::newRow("replacing a selection") << "y = S x" << 4 << 5 << "y = int(0,1) x";
    }

    void integralSpacedLikeItsLine()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, result);
        ConstructDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        Bars bars;
        bars.setText(text, from, to);
        bars.buttons.insertionAction(QStringLiteral("integral"))->trigger();
        QCOMPARE(dialogs.shown, 1);
        QCOMPARE(bars.edit()->toPlainText(), result);
    }

    void closedConstructInsertsNothing()
    {
        ConstructDialogs dialogs;
        dialogs.accept = false;
        KwDialogs::setInstance(&dialogs);
        Bars bars;
        bars.setText(QStringLiteral("x"), 1, 1);
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        // Here "columnVector" is the construct action that opens a dialog, not the switch button
        // of the same object name.
        for (const char *name : {"nRoot", "limit", "integral", "bounds", "ddx", "sum", "product",
                                 "scientific", "combination", "permutation", "matrix",
                                 "columnVector", "PDF"})
            bars.buttons.insertionAction(QLatin1String(name))->trigger();
        // One dialog for each of the 13 names. Without this count an action that did nothing would
        // pass the two checks below.
        QCOMPARE(dialogs.shown, 13);
        QCOMPARE(bars.edit()->toPlainText(), QStringLiteral("x"));
        QCOMPARE(notices.count(), 0);
    }

    // The button mirrors detectColumnVectors in the options: it starts checked, and one click must
    // clear both and announce exactly one update.
    void columnVectorSwitch()
    {
        Bars bars;
        auto *button = bars.buttons.findChild<QPushButton *>(QStringLiteral("columnVector"));
        QVERIFY(button->isChecked());
        QSignalSpy notices(&bars.buttons, &KwEEntryButtonBar::needUpdate);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!bars.options.detectColumnVectors());
        QVERIFY(!button->isChecked());
        QCOMPARE(notices.count(), 1);
    }
};

// The class is declared in a source file, so its moc output is included right after it; QTest
// finds the test slots through that meta-object.
KW_TEST_MAIN(TestEntryInsertions)
#include "tst_entryinsertions.moc"
