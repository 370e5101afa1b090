/*
 * Tests the option pages as a user would meet them: a record is prepared, the page is shown and
 * filled by updateWidgets(), controls are clicked or typed into, and update() writes them back to
 * the record. Some controls write at once, and the tests check those before calling update(). A
 * recurring rule is that a stored value the page cannot show, or typed text it cannot read, leaves
 * the record as it was. Further tests cover the choice tables, the limits applied when settings
 * are read back, and whether the pictures are really drawn.
 */
#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/dialogs/options/kweoptionsfontpage.h"
#include "equation/dialogs/options/kweoptionslogicpage.h"
#include "equation/dialogs/options/kweoptionsmacrospage.h"
#include "equation/dialogs/options/kweoptionsmatixpage.h"
#include "equation/dialogs/options/kweoptionsstylepage.h"
#include "equation/dialogs/options/kweoptionsunits.h"
#include "equation/dialogs/options/kweoptionsvectorpage.h"
#include "equation/options/kweoptionrows.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

namespace {
// Finds a control by object name anywhere below the page. A missing name ends the whole program,
// so callers can use the result without a null check.
template <typename T = QAbstractButton>
T *child(QWidget *page, const char *name)
{
    T *widget = page->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// On the indicator: a check box or radio button stretched by its layout takes clicks only
// on its indicator and label.
void click(QWidget *page, const char *name)
{
    QAbstractButton *button = child<QAbstractButton>(page, name);
    // Without a position the click would land in the middle of the widget, which is blank when the
    // button is wider than its label.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

// Sends key presses, so the field's own input limits apply as they do for a user. The Delete is
// needed for an empty text, which types nothing and would otherwise leave the old content.
void retype(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void retype(QPlainTextEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Line breaks and tabs are sent as their own keys, one character at a time. The tab reaches
    // the text only as long as the editor does not use that key to move the focus.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (c == QLatin1Char('\t'))
            QTest::keyClick(edit, Qt::Key_Tab);
        else
            QTest::keyClicks(edit, QString(c));
    }
}

// True when the grab of page shows picture whole inside widget: at one place of the
// widget's area, every pixel of the picture that is not (nearly) transparent, laid over
// the widget's background, within a small tolerance.
bool showsPicture(const QImage &grab, QWidget *page, QWidget *widget, QImage picture)
{
    // Both images are brought to one format, so that alpha and colour can be compared pixel by
    // pixel.
    const QImage shot = grab.convertToFormat(QImage::Format_ARGB32);
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // The widget's place is worked out in page coordinates and used directly as image pixels,
    // which needs a grab of that same page at a device pixel ratio of 1.
    const QRect area(widget->mapTo(page, QPoint(0, 0)), widget->size());
    if (picture.isNull() || !shot.rect().contains(area))
        return false;
    // The top left pixel stands for the whole background, so the widget needs a plain background
    // and a corner free of drawing.
    const QRgb background = shot.pixel(area.topLeft());
    // The colour a half transparent pixel should have on screen. A value of 0 with alpha 128 over
    // a background of 240 gives 240 * 127 / 255, which is 119.
    const auto over = [background](int value, int alpha, int (*channel)(QRgb)) {
        return (value * alpha + channel(background) * (255 - alpha)) / 255;
    };
    // bottom() and right() name the last pixel inside the area, hence the + 1: a picture exactly
    // as large as the widget is tried at one place. A larger picture is tried nowhere and counts
    // as not shown.
    for (int top = area.top(); top + picture.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + picture.width() <= area.right() + 1; ++left) {
            int seen = 0;
            int wrong = 0;
            // Leaves a place early once it has clearly failed, which keeps the search over many
            // places short. The extra 2 lets the first rows have a few misses while little has
            // been counted; a place left early also fails the stricter test below.
            for (int y = 0; y < picture.height() && wrong <= seen / 50 + 2; ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb want = picture.pixel(x, y);
                    const int alpha = qAlpha(want);
                    // Nearly transparent pixels show mostly background and would match almost
                    // anywhere, so they are not counted.
                    if (alpha < 64)
                        continue;
                    ++seen;
                    const QRgb got = shot.pixel(left + x, top + y);
                    // One channel off by more than 40 makes the pixel wrong; smaller differences
                    // are let through.
                    if (qAbs(qRed(got) - over(qRed(want), alpha, qRed)) > 40
                        || qAbs(qGreen(got) - over(qGreen(want), alpha, qGreen)) > 40
                        || qAbs(qBlue(got) - over(qBlue(want), alpha, qBlue)) > 40)
                        ++wrong;
                }
            }
            // One wrong pixel in fifty is allowed: 1000 counted pixels may have 20 wrong, and
            // fewer than 50 may have none. A picture with no counted pixel is not taken as found.
            if (seen > 0 && wrong <= seen / 50)
                return true;
        }
    }
    return false;
}

// The page shown as the dialog shows it.
template <typename Page>
std::unique_ptr<Page> shown(KwEOptions *options)
{
    // The page works on the caller's record through a pointer, so the record has to outlive it.
    // The tests declare the record first, which destroys it last.
    auto page = std::make_unique<Page>(options);
    page->show();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns a page.
    if (!QTest::qWaitForWindowExposed(page.get()))
        qWarning("the page was never shown");
    page->updateWidgets();
    return page;
}
}

class TstOptionPages : public QObject
{
    Q_OBJECT
private slots:
    // Every radio choice of the pages and the interview names the record key of an option
    // that is a whole number or a switch, with a value the settings keep as it is.
    void choicesNameOptions()
    {
        using namespace KwEOptionMapping;
        // Serves only for looking up field types; its values play no part.
        const KwEOptions options;
        for (const ChoiceTable table : {stylePageChoices(), vectorPageChoices(), matrixPageChoices(),
                                        interviewChoices()}) {
            for (int i = 0; i < table.count; ++i) {
                const Choice &choice = table.rows[i];
                const QString name = QLatin1String(choice.name) + QStringLiteral(": ");
                const KwEOptionRow *row = KwEOptionRows::find(QLatin1String(choice.option));
                // Has to come before the row is used, since a key that matches no option gives
                // null.
                QVERIFY2(row, qPrintable(name + QStringLiteral("no option has the key ") + QLatin1String(choice.option)));
                const KwFieldRef field = KwFields::fieldOf(row->field, static_cast<const KwEOptionsFields &>(options));
                // The kind of pointer held tells the type of the option: bool for a switch, int
                // for a whole number. Anything else fails the next check.
                const bool isSwitch = std::holds_alternative<bool *>(field);
                QVERIFY2(isSwitch || std::holds_alternative<int *>(field),
                         qPrintable(name + QLatin1String(choice.option) + QStringLiteral(" is no number or switch")));
                // A switch can keep nothing but 0 and 1. A whole number is checked against the
                // limits of its setting, both ends included, and passes with any value if the
                // setting has none.
                if (isSwitch)
                    QVERIFY2(choice.value == 0 || choice.value == 1, qPrintable(name + QStringLiteral("a switch is 0 or 1")));
                else if (row->field.setting && row->field.setting->bounds())
                    QVERIFY2(choice.value >= row->field.setting->bounds()->first
                                 && choice.value <= row->field.setting->bounds()->second,
                             qPrintable(name + QStringLiteral("%1 lies outside the settings' range").arg(choice.value)));
            }
        }
    }

    void nullRecordChangesNothing()
    {
        KwEOptionsFontPage font(nullptr);
        KwEOptionsVectorPage vectors(nullptr);
        KwEOptionsStylePage styles(nullptr);
        KwEOptionsLogicPage logic(nullptr);
        KwEOptionsUnits units(nullptr);
        KwEOptionsMatixPage matrix(nullptr);
        KwEOptionsMacrosPage macros(nullptr);
        for (KwEOptionsPage *page : std::initializer_list<KwEOptionsPage *>{
                 &font, &vectors, &styles, &logic, &units, &matrix, &macros}) {
            // Without a record there is nowhere to write to, and update() must get through that on
            // each of the seven pages.
            page->update();
            QVERIFY(page->options() == nullptr);
        }
        // A page without a record stays unfilled: no choice is checked and the units editor is
        // empty.
        QVERIFY(!child(&font, "useCurrent")->isChecked());
        QCOMPARE(units.units()->toPlainText(), QString());
        QCOMPARE(font.objectName(), QStringLiteral("KwEOptionsFontPage"));
        QCOMPARE(units.windowTitle(), QStringLiteral("KwEOptionsUnits"));
        QCOMPARE(matrix.windowTitle(), QStringLiteral("Matrix"));
    }

    void fontPageRoundTrip()
    {
        KwEOptions options;
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(14);
        font.setBold(true);
        options.setFont(font);
        options.setUseStandardFont(true);
        options.setForceEquationsToStandard(false);
        auto page = shown<KwEOptionsFontPage>(&options);
        QVERIFY(child(page.get(), "useStandard")->isChecked());
        // Set by the defaults of a new record, like the next two; the test changed none of them.
        QVERIFY(child(page.get(), "italicVariable")->isChecked());
        QVERIFY(child(page.get(), "boldUnits")->isChecked());
        QVERIFY(!child(page.get(), "boldQuoted")->isChecked());
        QCOMPARE(page->fontSize()->currentText(), QStringLiteral("14"));
        QCOMPARE(page->fontName()->fontFilters(), QFontComboBox::FontFilters(QFontComboBox::ScalableFonts));

        // The radio choice reaches the record at once.
        click(page.get(), "useCurrent");
        // Checked before any call of update(), which is what shows that the click alone wrote it.
        QCOMPARE(options.useStandardFont(), false);
        click(page.get(), "useStandardFontSize");
        QCOMPARE(options.useStandardFontSize(), true);

        // These clicks toggle: Greek goes from plain to bold, variables from italic to upright.
        // The record is looked at after update().
        click(page.get(), "boldGreek");
        click(page.get(), "italicVariable");
        click(page.get(), "forceEquationsToStandard");
        page->fontSize()->setFocus();
        page->fontSize()->lineEdit()->selectAll();
        QTest::keyClicks(page->fontSize(), QStringLiteral("10.5"));
        page->update();
        QCOMPARE(options.greekBold(), true);
        QCOMPARE(options.variablesItalic(), false);
        QCOMPARE(options.forceEquationsToStandard(), true);
        // The typed text is read as it stands, so the half point is stored this time. The bold
        // style and the family have to survive the change of size.
        QCOMPARE(options.font().pointSizeF(), 10.5);
        QVERIFY(options.font().bold());
        QCOMPARE(options.font().family(), QStringLiteral("Times New Roman"));
        // Shown again rounded; storing what is shown gives 11.
        QCOMPARE(page->fontSize()->currentText(), QStringLiteral("11"));
        page->update();
        QCOMPARE(options.font().pointSizeF(), 11.0);
    }

    void fontSizeTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points");
        QTest::newRow("bare number") << "12" << 12.0;
        // An inch has 72 points and 2.54 cm, so 1 cm is 72 / 2.54 = 28.3465 points.
        QTest::newRow("centimetre") << "1cm" << 28.3465;
        QTest::newRow("points unit") << "9pt" << 9.0;
        // 16 is the size the test sets beforehand, so here and below it means that the old size
        // was kept.
        QTest::newRow("unreadable keeps") << "big" << 16.0;
        QTest::newRow("empty keeps") << "" << 16.0;
        // Beyond what a stored font reads back as: Save and Open would give another size.
        QTest::newRow("beyond a stored font keeps") << "3500" << 16.0;
        // 40 cm is about 1134 points, so the limit applies after the unit has been converted and
        // not to the number typed.
        QTest::newRow("40 centimetres keep") << "40cm" << 16.0;
        QTest::newRow("largest stored") << "1000" << 1000.0;
    }
    void fontSizeTexts()
    {
        QFETCH(QString, typed);
        QFETCH(double, points);
        KwEOptions options;
        QFont font = options.font();
        font.setPointSizeF(16);
        options.setFont(font);
        auto page = shown<KwEOptionsFontPage>(&options);
        page->fontSize()->lineEdit()->selectAll();
        // Needed for the empty row, where typing nothing would leave the 16 in the field.
        QTest::keyClick(page->fontSize()->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(page->fontSize()->lineEdit(), typed);
        page->update();
        // A small tolerance, because the expected centimetre value is itself rounded.
        QVERIFY2(std::abs(options.font().pointSizeF() - points) < 0.01, qPrintable(QString::number(options.font().pointSizeF())));
    }

    // A family that is not installed shows as a substitute but stays stored unless the
    // user picks another one.
    void missingFamilyKept()
    {
        KwEOptions options;
        QFont font = options.font();
        font.setFamily(QStringLiteral("No Such Family Kw"));
        options.setFont(font);
        auto page = shown<KwEOptionsFontPage>(&options);
        // Stores without any pick by the user; the substitute on show must not reach the record.
        page->update();
        QCOMPARE(options.font().family(), QStringLiteral("No Such Family Kw"));
        // Stands for the user's pick. From here on the family shown is the one to store.
        page->fontName()->setCurrentFont(QFont(QStringLiteral("Liberation Mono")));
        page->update();
        QCOMPARE(options.font().family(), QStringLiteral("Liberation Mono"));
    }

    void stylePage()
    {
        KwEOptions options;
        options.setPermCombStyle(1);
        // The buttons stand for 0, 1 and 2, so 5 leaves all three unchecked, and update() must
        // then keep the 5.
        options.setMultiplyStyle(5);
        options.setTabWidth(80);
        options.setUseWingdings(false);
        auto page = shown<KwEOptionsStylePage>(&options);
        QVERIFY(child(page.get(), "combperm1")->isChecked());
        for (const char *name : {"multiplication0", "multiplication1", "multiplication2"})
            QVERIFY(!child(page.get(), name)->isChecked());
        QCOMPARE(page->tabWidth()->text(), QStringLiteral("80"));
        QVERIFY(!child(page.get(), "multiplication0")->icon().isNull());

        page->update();
        QCOMPARE(options.permCombStyle(), 1);
        QCOMPARE(options.multiplyStyle(), 5);

        click(page.get(), "negative2");
        click(page.get(), "integral1");
        click(page.get(), "multiplication1");
        // The control and the option have different names here: this box belongs to
        // shrinkNonAlgebraicFractions, and convertEquationNumbers below belongs to useWingdings.
        click(page.get(), "formatMixedNumerals");
        click(page.get(), "convertEquationNumbers");
        click(page.get(), "raiseDecimalPoint");
        click(page.get(), "wipeBackground");
        click(page.get(), "alignEqual");
        // The field takes three digits, so the 9 is refused and 120 remains.
        retype(page->tabWidth(), QStringLiteral("1209"));
        QCOMPARE(page->tabWidth()->text(), QStringLiteral("120"));
        page->update();
        QCOMPARE(options.negativeNumberStyle(), 2);
        QCOMPARE(options.integralStyle(), 1);
        QCOMPARE(options.multiplyStyle(), 1);
        QCOMPARE(options.shrinkNonAlgebraicFractions(), false);
        QCOMPARE(options.useWingdings(), true);
        QCOMPARE(options.raiseDecimal(), true);
        QCOMPARE(options.wipeBackground(), true);
        QCOMPARE(options.alignEquals(), true);
        QCOMPARE(options.tabWidth(), 120);

        // An emptied tab width keeps the stored width.
        retype(page->tabWidth(), QString());
        page->update();
        QCOMPARE(options.tabWidth(), 120);
    }

    // The limits of the storage apply when read back, not on the page.
    void tabWidthLimitedBySettings()
    {
        KwEOptions options;
        options.setTabWidth(120);
        // A group of its own, so that the saved default options stay untouched.
        options.saveSettings(QStringLiteral("TabProbe"));
        KwEOptions read;
        read.loadSettings(QStringLiteral("TabProbe"));
        QCOMPARE(read.tabWidth(), 80);
    }

    void logicPage()
    {
        KwEOptions options;
        // The record keeps symbols as decimal character codes in text form: 8743 is U+2227, the
        // sign expected in the list below.
        options.setLogicAnd(QStringLiteral("8743"));
        options.setLogicImplies(QStringLiteral("8594"));
        options.setLogicNot(QStringLiteral("9999")); // not offered
        options.setLogicIff(QString());
        auto page = shown<KwEOptionsLogicPage>(&options);
        auto *andList = child<QComboBox>(page.get(), "andSymbol");
        QCOMPARE(andList->currentText(), QString(QChar(0x2227)));
        QCOMPARE(child<QComboBox>(page.get(), "impliesSymbol")->currentIndex(), 1);
        // A code that is not in the list, and an empty one, select nothing instead of falling back
        // to the first entry.
        QCOMPARE(child<QComboBox>(page.get(), "notSymbol")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(page.get(), "iffSymbol")->currentIndex(), -1);
        QCOMPARE(andList->count(), 3);

        andList->setFocus();
        // Up selects the entry before the current one, which is the plain ampersand, stored as
        // code 38.
        QTest::keyClick(andList, Qt::Key_Up);
        QCOMPARE(andList->currentText(), QStringLiteral("&"));
        page->update();
        QCOMPARE(options.logicAnd(), QStringLiteral("38"));
        QCOMPARE(options.logicImplies(), QStringLiteral("8594"));
        // No current item keeps the stored code rather than storing "".
        QCOMPARE(options.logicNot(), QStringLiteral("9999"));
        QCOMPARE(options.logicIff(), QString());
    }

    void macroTransforms_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Shortcuts and expansions take turns, separated by percent signs. The sign after the last
        // expansion becomes a final line break on the page and is dropped when the text is turned
        // back into a list.
        const QString f = QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846%");
        QTest::newRow("factory list") << f
                                      << QStringLiteral("qf\u00bbx=(-b+-sr(b2-4ac))/2a\npv7\u00bb3.1415927\npv20\u00bb3.14159265358979323846\n")
                                      << f.left(f.size() - 1);
        QTest::newRow("empty") << "" << "" << "";
        // The signs are counted off in turn: the first and third become guillemets and the second
        // a line break, whatever stands between them.
        QTest::newRow("percent shifts pairs") << "a%b%c%d" << "a\u00bbb\nc\u00bbd" << "a%b%c%d";
    }
    void macroTransforms()
    {
        QFETCH(QString, list);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // The two directions are tested apart: the second starts from the expected text, not from
        // the result of the first.
        QCOMPARE(KwEOptionMapping::macroListToText(list), shown);
        QCOMPARE(KwEOptionMapping::macroTextToList(shown), stored);
    }

    void macrosPageTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A typed tab parts shortcut and expansion just as the guillemet does.
        QTest::newRow("guillemet and tab") << "pi\u00bb3.14\ne\t2.718" << "pi%3.14%e%2.718";
        QTest::newRow("trailing empty lines") << "pi\u00bb3.14\n\n\n" << "pi%3.14";
        // Blank lines between shortcuts leave no empty pairs in the list.
        QTest::newRow("blank lines between shortcuts") << "pi\u00bb3.14\n\n\ne\t2.718" << "pi%3.14%e%2.718";
        QTest::newRow("empty editor") << "" << "";
        // A percent sign typed in an expansion is stored as it is, next to the one that ends the
        // line, so two stand in a row.
        QTest::newRow("percent in expansion") << "p\u00bb5%\nq\u00bb2" << "p%5%%q%2";
    }
    void macrosPageTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        KwEOptions options;
        auto page = shown<KwEOptionsMacrosPage>(&options);
        // A new record already has shortcuts, so the typing that follows has to replace text and
        // not just add it.
        QVERIFY(page->plainTextEdit()->toPlainText().startsWith(QStringLiteral("qf\u00bb")));
        page->plainTextEdit()->setFocus();
        retype(page->plainTextEdit(), typed);
        page->update();
        QCOMPARE(options.macroList(), stored);
    }

    void unitsPage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Each line break becomes a comma. Unlike on the macros page, an empty line is kept and
        // leaves two commas in a row.
        QTest::newRow("empty line kept") << "cm\n\nkg" << "cm,,kg";
        QTest::newRow("empty editor") << "" << "";
        // Spaces around a unit are stored as typed.
        QTest::newRow("untrimmed") << " m \ns" << " m ,s";
    }
    void unitsPage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        KwEOptions options;
        auto page = shown<KwEOptionsUnits>(&options);
        // The units of a new record fill ten lines, one for each unit.
        QCOMPARE(page->units()->toPlainText().split(QLatin1Char('\n')).size(), 10);
        page->units()->setFocus();
        retype(page->units(), typed);
        page->update();
        QCOMPARE(options.unitsList(), stored);
    }

    void vectorPageLoads()
    {
        KwEOptions options;
        options.setDisplayVect(3);
        options.setDoubleCaps(2);
        options.setLowerCase(7); // out of range: no button, and kept
        options.setArrowHeadStyle(1);
        // Letters are counted from a = 0, so 21 is v.
        options.setLetters(21, true);
        auto page = shown<KwEOptionsVectorPage>(&options);
        QVERIFY(child(page.get(), "LCArrow")->isChecked());
        QVERIFY(child(page.get(), "DCLineSegments")->isChecked());
        QVERIFY(child(page.get(), "arrowLines")->isChecked());
        QVERIFY(!child(page.get(), "arrowTriangle")->isChecked());
        // The stored 7 belongs to no button, so these three stay off, and LCArrow shows that its
        // own group is not affected.
        for (const char *name : {"LCIgnore", "LCBestGuess", "LCSelectLetters"})
            QVERIFY(!child(page.get(), name)->isChecked());
        QVERIFY(page->letter(21)->isChecked());
        QCOMPARE(page->letter(21)->objectName(), QStringLiteral("v"));
        page->update();
        QCOMPARE(options.lowerCase(), 7);
        QCOMPARE(options.displayVect(), 3);
    }

    void vectorPageEnabling()
    {
        KwEOptions options;
        options.setUseAutomaticVectors(false);
        options.setLowerCase(1);
        auto page = shown<KwEOptionsVectorPage>(&options);
        // With recognition off, the lower case, double capital and letter controls are disabled.
        // Arrow heads and column vector detection do not depend on it and stay enabled.
        for (const char *name : {"LCIgnore", "LCBestGuess", "LCSelectLetters", "LCBold", "LCArrow", "DCIgnore",
                                 "DCLines", "a", "z"})
            QVERIFY2(!child(page.get(), name)->isEnabled(), name);
        for (const char *name : {"detectColumnVectors", "arrowTriangle", "arrowLines", "autorecognition"})
            QVERIFY2(child(page.get(), name)->isEnabled(), name);

        // Checking recognition stores at once and enables the buttons, not the letters.
        click(page.get(), "autorecognition");
        QCOMPARE(options.useAutomaticVectors(), true);
        QVERIFY(child(page.get(), "LCBestGuess")->isEnabled());
        QVERIFY(child(page.get(), "DCVectors")->isEnabled());
        // The letters need two things: recognition switched on and LCSelectLetters chosen. At this
        // point best guess is still chosen.
        QVERIFY(!child(page.get(), "m")->isEnabled());

        click(page.get(), "LCSelectLetters");
        QCOMPARE(options.lowerCase(), 2);
        QVERIFY(child(page.get(), "m")->isEnabled());
        click(page.get(), "v");
        click(page.get(), "w");
        // Moves away from the letter choice after v and w were checked, which disables the boxes
        // but leaves their check marks.
        click(page.get(), "LCBestGuess");
        QCOMPARE(options.lowerCase(), 1);
        QVERIFY(!child(page.get(), "m")->isEnabled());

        // Disabled letter boxes are stored as they show.
        page->update();
        // Goes through the whole alphabet, so a box stored under a neighbouring letter would be
        // noticed; 21 and 22 are v and w.
        for (int k = 0; k < 26; ++k)
            QCOMPARE(options.letters(k), k == 21 || k == 22);

        click(page.get(), "DCLines");
        click(page.get(), "LCTildeBelow");
        click(page.get(), "arrowLines");
        // Detection is on in a new record, so this click switches it off.
        click(page.get(), "detectColumnVectors");
        page->update();
        QCOMPARE(options.doubleCaps(), 3);
        QCOMPARE(options.displayVect(), 2);
        QCOMPARE(options.arrowHeadStyle(), 1);
        QCOMPARE(options.detectColumnVectors(), false);
    }

    void matrixGaps_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        // The record holds hundredths of what the page shows: 2.5 is stored as 250 and 1/4 as 25.
        QTest::newRow("decimal") << "2.5" << 250;
        QTest::newRow("fraction") << "1/4" << 25;
        // 0.005 is half a hundredth and gives 0, so the value is cut off and not rounded up.
        QTest::newRow("below a hundredth") << "0.005" << 0;
        // In binary, 0.29 * 100 comes out just below 29, and plain cutting off would store 28. The
        // conversion has to absorb that error without rounding up the half in the row above.
        QTest::newRow("binary fraction error") << "0.29" << 29;
        QTest::newRow("unreadable keeps") << "wide" << 333;
        QTest::newRow("empty keeps") << "" << 333;
        // A hundred times this number does not fit an int, so the stored gap is kept.
        QTest::newRow("too large keeps") << "99999999999" << 333;
    }
    void matrixGaps()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        KwEOptions options;
        options.setMatrixHorizontalSpacing(333);
        options.setMatrixVerticalSpacing(333);
        auto page = shown<KwEOptionsMatixPage>(&options);
        // Shown in whole units with the decimal sign of the locale, so the literal needs a locale
        // with a decimal point.
        QCOMPARE(page->columnGap()->text(), QStringLiteral("3.33"));
        retype(page->columnGap(), typed);
        // Both gaps get the same text, as they follow the same rules.
        retype(page->rowGap(), typed);
        page->update();
        QCOMPARE(options.matrixHorizontalSpacing(), stored);
        QCOMPARE(options.matrixVerticalSpacing(), stored);
    }

    void matrixAlignment()
    {
        KwEOptions options;
        options.setMatrixAlign(1);
        auto page = shown<KwEOptionsMatixPage>(&options);
        QVERIFY(child(page.get(), "center")->isChecked());
        click(page.get(), "right");
        page->update();
        QCOMPARE(options.matrixAlign(), 2);

        // The record is changed behind the page, so updateWidgets() has to be called to show it.
        // No button stands for 9, and the earlier choice of right must be cleared, or update()
        // would store 2 again.
        options.setMatrixAlign(9);
        page->updateWidgets();
        for (const char *name : {"left", "center", "right"})
            QVERIFY(!child(page.get(), name)->isChecked());
        page->update();
        QCOMPARE(options.matrixAlign(), 9);
    }

    // What the storage gives back for the row gap of a record saved from the page.
    void rowGapThroughSettings()
    {
        KwEOptions options;
        options.setMatrixVerticalSpacing(800);
        options.saveSettings(QStringLiteral("GapProbe"));
        KwEOptions read;
        read.loadSettings(QStringLiteral("GapProbe"));
        QCOMPARE(read.matrixVerticalSpacing(), 800);
        // A group with nothing saved gives the default gap of 500, so the 800 above cannot have
        // come from the default.
        KwEOptions fresh;
        fresh.loadSettings(QStringLiteral("EmptyGroup"));
        QCOMPARE(fresh.matrixVerticalSpacing(), 500);
    }

    // Each picture a page offers is drawn whole in its control: the labels' pictures of the
    // vector and matrix pages, the icons of the style page's choices.
    void pagesPictured()
    {
        KwEOptions options;
        auto vectors = shown<KwEOptionsVectorPage>(&options);
        auto styles = shown<KwEOptionsStylePage>(&options);
        auto matrix = shown<KwEOptionsMatixPage>(&options);
        // The checks inside return from the lambda alone. A failure is still recorded, but the
        // test goes on with the next page.
        const auto labelsShown = [](QWidget *page, const QImage &grab,
                                    std::initializer_list<const char *> names) {
            for (const char *name : names) {
                auto *label = child<QLabel>(page, name);
                const QPixmap picture = label->pixmap(Qt::ReturnByValue);
                // A label without a picture gives a null pixmap and is reported by name before the
                // search in the grab.
                QVERIFY2(!picture.isNull(), name);
                QVERIFY2(showsPicture(grab, page, label, picture.toImage()), name);
            }
        };
        const QImage vectorShot = vectors->grab().toImage();
        // Saved before the checks, so that the picture is there to look at when one of them fails.
        KwTest::saveImage(vectorShot, QStringLiteral("optionpage-vectors"));
        labelsShown(vectors.get(), vectorShot, {"label", "label_4", "label_5", "label_8"});
        const QImage matrixShot = matrix->grab().toImage();
        KwTest::saveImage(matrixShot, QStringLiteral("optionpage-matrix"));
        labelsShown(matrix.get(), matrixShot, {"label"});

        const QImage styleShot = styles->grab().toImage();
        KwTest::saveImage(styleShot, QStringLiteral("optionpage-styles"));
        const QList<QRadioButton *> choices = styles->findChildren<QRadioButton *>();
        // The loop below looks only at the buttons it finds, so the count is what catches a
        // missing one.
        QCOMPARE(choices.size(), 11);
        for (QRadioButton *choice : choices) {
            // Asks for the icon at the size the button draws it, so the search compares pictures
            // of equal scale.
            const QImage icon = choice->icon().pixmap(choice->iconSize()).toImage();
            QVERIFY2(!icon.isNull(), qPrintable(choice->objectName()));
            QVERIFY2(showsPicture(styleShot, styles.get(), choice, icon), qPrintable(choice->objectName()));
        }
    }
};

KW_TEST_MAIN(TstOptionPages)
#include "tst_optionpages.moc"
