/*
 * Checks KwEOptions, the value object that holds the settings for equations: what each numbered
 * set fills in, what a later set leaves alone, and how copying, assigning, comparing and font
 * scaling behave. Whole objects are compared through differences(), which names the fields that
 * disagree, while switchesOn() condenses the flags into a list for the table of sets. Tests whose
 * slot has a _data partner run once per row of that table. The tests build their own option
 * objects, so a test does not need another one to run first.
 */
#include "kwtest.h"
#include "tst_eoptions_fields.h"

#include "equation/options/kweoptions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

using EOptionsFields::differences;

namespace {

// The switches that differ by set, by name, read from the options under test.
QStringList switchesOn(const KwEOptions &o)
{
    // The order of this table is the order of the names returned, and the tests compare whole
    // lists, so an expected list must follow it too. A flag added here has to be added to the row
    // of each set that turns it on, and to the list for the unknown set if it is on there.
    const QList<QPair<const char *, bool>> all = {
        { "DetectColumnVectors", o.detectColumnVectors() },
        { "UseIndicatedVectors", o.useIndicatedVectors() },
        { "UseAutomaticVectors", o.useAutomaticVectors() },
        { "UseRododevizEntry", o.useRododevizEntry() },
        { "UseOneFont", o.useOneFont() },
        { "UseWingdings", o.useWingdings() },
        { "WipeBackground", o.wipeBackground() },
        { "AlignEquals", o.alignEquals() },
        { "ShrinkNonAlgebraicFractions", o.shrinkNonAlgebraicFractions() },
        { "minimalEntry", o.minimalEntry() },
        { "useMacros", o.useMacros() },
        { "spacedOperators", o.spacedOperators() },
        { "scientificE", o.scientificE() },
        { "backslashSubscript", o.backslashSubscript() },
        { "subscriptPass", o.subscriptPass() },
        { "detectMatrices", o.detectMatrices() },
        { "quotedText", o.quotedText() },
        { "plusMinus", o.plusMinus() },
        { "letterODegree", o.letterODegree() },
        { "backtickDegree", o.backtickDegree() },
        { "tabMark", o.tabMark() },
        { "longDivision", o.longDivision() },
        { "arcOver", o.arcOver() },
        { "permComb", o.permComb() },
        { "rebuildTables", o.rebuildTables() },
        { "binomialForm", o.binomialForm() },
    };
    QStringList on;
    for (const auto &entry : all) {
        if (entry.second)
            on << QLatin1String(entry.first);
    }
    return on;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration.
class TstEOptions : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsSetZeroWithRecordName();
    // A slot ending in _data is not a test itself. It fills the table from which the slot with the
    // same name draws its values, one run per row.
    void setValues_data();
    void setValues();
    void vocabularyBySet();
    void unknownSetGivesCommonValuesOnly();
    void laterSetKeepsUnchangedFields();
    void copiesLeaveRecordNameOut();
    void assignmentTakesEveryChange_data();
    void assignmentTakesEveryChange();
    void equivalence_data();
    void equivalence();
    void scaleFontResetsColour();
    void macroAndLogicTexts();
};

void TstEOptions::defaultIsSetZeroWithRecordName()
{
    // The two constructors must agree in each field that dump() lists. The class name is not in
    // that list, so it is checked by itself: the default constructor sets it, while the
    // constructor that takes a number leaves it empty.
    const KwEOptions byDefault;
    const KwEOptions setZero(0);
    QCOMPARE(differences(byDefault, setZero), QStringList());
    QCOMPARE(byDefault.className(), QStringLiteral("KwEOptions"));
    QVERIFY(setZero.className().isEmpty());

    // Fixed values every set shares.
    QCOMPARE(setZero.vectorArrowSize(), 5);
    QCOMPARE(setZero.generalPen().points(), 0.75);
    QCOMPARE(setZero.generalPen().color(), QColor(Qt::black));
    QCOMPARE(setZero.matrixVerticalSpacing(), 500);
    QCOMPARE(setZero.matrixHorizontalSpacing(), 500);
    QCOMPARE(setZero.permCombStyle(), 2);
    QCOMPARE(setZero.tabWidth(), 80);
    QCOMPARE(setZero.verticalSpacing(), 1000);
    QVERIFY(setZero.variablesItalic() && !setZero.functionsItalic() && !setZero.greekItalic());
    QVERIFY(setZero.unitsBold() && setZero.unitsItalic() && !setZero.quoteBold() && setZero.quoteItalic());
    QCOMPARE(setZero.unitsFont(), QStringLiteral("Times New Roman"));
    QCOMPARE(setZero.scale(), 1.0);
    // The locale's separators: '.' and ',' under the C locale of the test run.
    QCOMPARE(setZero.decimalPoint(), QChar('.'));
    QCOMPARE(setZero.listSeparator(), QChar(','));
    // Fields no set gives start empty.
    QVERIFY(!setZero.refreshToggle() && !setZero.usePiVariant() && !setZero.useStandardFont());
    QVERIFY(setZero.logicAnd().isEmpty());
}

void TstEOptions::setValues_data()
{
    // QFETCH in setValues() looks a column up by its name and type, so a change to either has to
    // be made in both places.
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QList<int>>("numbers"); // LowerCase, DisplayVect, DoubleCaps, NegativeNumberStyle
    QTest::addColumn<QStringList>("on");

    const QString times = QStringLiteral("Times New Roman");
    const QString arial = QStringLiteral("Arial");
    // Read the numbers as lowerCase 1, displayVect 3, doubleCaps 1 and negativeNumberStyle 0. A
    // switch missing from the list must be off: here WipeBackground, AlignEquals, minimalEntry,
    // subscriptPass and letterODegree, five of the 26.
    QTest::newRow("0 ordinary") << 0 << times << 12 << QList<int>{ 1, 3, 1, 0 }
        << QStringList{ "DetectColumnVectors", "UseIndicatedVectors", "UseAutomaticVectors",
                        "UseRododevizEntry", "UseOneFont", "UseWingdings",
                        "ShrinkNonAlgebraicFractions", "useMacros", "spacedOperators",
                        "scientificE", "backslashSubscript", "detectMatrices", "quotedText",
                        "plusMinus", "backtickDegree", "tabMark", "longDivision", "arcOver",
                        "permComb", "rebuildTables", "binomialForm" };
    // Set 1 leaves WipeBackground and binomialForm as a new object has them: false.
    QTest::newRow("1 symbol font") << 1 << times << 12 << QList<int>{ 0, 0, 1, 0 }
        << QStringList{ "DetectColumnVectors", "UseIndicatedVectors", "UseAutomaticVectors",
                        "UseRododevizEntry", "UseWingdings", "AlignEquals",
                        "ShrinkNonAlgebraicFractions", "useMacros", "spacedOperators",
                        "scientificE", "backslashSubscript", "detectMatrices", "quotedText",
                        "plusMinus", "backtickDegree", "tabMark", "rebuildTables" };
    // WipeBackground is on in this set. laterSetKeepsUnchangedFields() builds on that when it goes
    // from set 2 to set 1 and expects the switch to be on still.
    QTest::newRow("2 statistics symbols") << 2 << times << 12 << QList<int>{ 0, 0, 0, 0 }
        << QStringList{ "UseRododevizEntry", "WipeBackground", "AlignEquals",
                        "ShrinkNonAlgebraicFractions", "spacedOperators", "scientificE",
                        "plusMinus", "backtickDegree", "tabMark" };
    // Set 3 has to end with ShrinkNonAlgebraicFractions, backtickDegree and tabMark off, the three
    // switches that an unknown set number leaves on.
    QTest::newRow("3 compact") << 3 << arial << 10 << QList<int>{ 0, 0, 0, 0 }
        << QStringList{ "UseRododevizEntry", "UseOneFont", "AlignEquals", "spacedOperators",
                        "scientificE", "plusMinus" };
    // Among the sets listed here this is the one with minimalEntry on and the one with a
    // negativeNumberStyle other than 0.
    QTest::newRow("4 plain axes") << 4 << arial << 10 << QList<int>{ 0, 0, 0, 1 }
        << QStringList{ "UseRododevizEntry", "UseOneFont", "minimalEntry", "backtickDegree" };
    QTest::newRow("5 function entry") << 5 << arial << 10 << QList<int>{ 0, 0, 0, 0 }
        << QStringList{ "UseOneFont", "spacedOperators", "scientificE", "backslashSubscript",
                        "subscriptPass", "plusMinus" };
    QTest::newRow("6 statistics") << 6 << arial << 10 << QList<int>{ 0, 0, 0, 0 }
        << QStringList{ "UseOneFont", "WipeBackground", "spacedOperators", "scientificE",
                        "plusMinus" };
}

void TstEOptions::setValues()
{
    QFETCH(int, set);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, on);

    const KwEOptions o(set);
    QCOMPARE(o.optionSet(), set);
    QCOMPARE(o.font().family(), family);
    QCOMPARE(o.font().pointSize(), pointSize);
    // The outer parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas and hand QCOMPARE too many arguments.
    QCOMPARE((QList<int>{ o.lowerCase(), o.displayVect(), o.doubleCaps(), o.negativeNumberStyle() }),
             numbers);
    // The lists must match exactly, so a switch that is on without being listed fails as well as
    // one that is missing. letterODegree stands in no row and so has to be off in sets 0 to 6.
    QCOMPARE(switchesOn(o), on);
}

void TstEOptions::vocabularyBySet()
{
    // The lists are plain text with commas. Relations, degree signs and Greek letters alternate an
    // entry with its character code, as in ">=,8805", where 8805 is the Unicode sign for greater
    // or equal. Functions, units and big operators are bare names.
    const KwEOptions s0(0), s1(1), s2(2), s3(3), s4(4), s5(5), s6(6);

    QVERIFY(s0.relationList().startsWith(QLatin1String(">=,8805,<=,8804,")));
    QVERIFY(s0.relationList().contains(QLatin1String("->,8594")));
    // Code 0x60 is the backtick. Set 0 thus turns a backtick into character 176, the degree sign,
    // and the letter o into 8728, the ring operator.
    QCOMPARE(QString(s0.degreeList()), QString(QChar(0x60)) + QLatin1String(",176,o,8728"));
    QVERIFY(s0.greekList().endsWith(QLatin1String("PH,934,PS,936")));
    QCOMPARE(s0.bigOperatorList(), QStringLiteral("int,sigma,sum,product,lim,box,so,@"));
    QCOMPARE(s0.numberSetList(), QStringLiteral("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469"));

    // Set 1 carries set 0's unit words; its Greek letters are Symbol-font codes.
    QCOMPARE(s1.unitsList(), s0.unitsList());
    QCOMPARE(s1.unitsList(), QStringLiteral("cm,km,mm,L,mL,cL,kL,ML,mg,kg"));
    QVERIFY(s1.greekList().startsWith(QLatin1String("pi,112,th,113,")));
    QVERIFY(s1.macroList().startsWith(QLatin1String("#G%6.67E-11%")));
    QVERIFY(s1.numberSetList().isEmpty()); // sets 1 to 6 leave it as a new object has it

    QCOMPARE(s2.greekList(), s1.greekList());
    QVERIFY(s2.functionList().contains(QLatin1String(",sgn,normal,fisher,")));
    QVERIFY(s2.functionList().endsWith(QLatin1String(",randexponential,diceroll")));
    QVERIFY(s2.unitsList().isEmpty() && s2.bigOperatorList().isEmpty() && s2.macroList().isEmpty());

    // The relation codes 179, 163 and 185 are positions in the Symbol font, while the Greek codes
    // 960 and 952 on the next line are Unicode. One set can mix both numberings, so a code cannot
    // be read without knowing its list.
    QCOMPARE(s3.relationList(), QStringLiteral(">=,179,<=,163,<>,185,!=,185,=/,185"));
    QCOMPARE(s3.greekList(), QStringLiteral("pi,960,th,952"));
    QCOMPARE(s3.bigOperatorList(), QStringLiteral("int"));

    QCOMPARE(s4.greekList(), QStringLiteral("pi,960"));
    // Taking the address of a getter's result compiles because these getters return references. A
    // getter changed to return its string by value would break this loop.
    for (const QString *list : { &s4.relationList(), &s4.symbolList(), &s4.degreeList(), &s4.unitsList(),
                                 &s4.functionList(), &s4.inverseFunctionList(), &s4.shortcutList(),
                                 &s4.bigOperatorList(), &s4.accentList(), &s4.macroList() })
        QVERIFY(list->isEmpty());

    QCOMPARE(s5.symbolList(), QStringLiteral("tri,8710,+-,177"));
    QCOMPARE(s5.bigOperatorList(), QStringLiteral("int,@"));
    QCOMPARE(s5.inverseFunctionList(), QStringLiteral("sin-1,cos-1,tan-1"));
    QCOMPARE(s5.shortcutList(), s2.shortcutList());
    QVERIFY(!s5.shortcutList().contains(QLatin1String("au")));

    // Set 6 has the relations of set 0 without the arrow. The text removed includes the comma
    // after the code, so the arrow has to stand before another entry in set 0 for the cut to
    // match.
    QCOMPARE(s6.relationList(), QString(s0.relationList()).remove(QLatin1String("->,8594,")));
    QCOMPARE(s6.greekList(), s0.greekList());
    QVERIFY(s6.functionList().startsWith(QLatin1String("sin,cos,tan,")));
    // The name normal occurs twice in this stretch. The list is checked as text, so both order and
    // repeats count.
    QVERIFY(s6.functionList().contains(QLatin1String(",arg,normal,exp,sgn,normal,fisher,rank,")));
    QVERIFY(s6.functionList().endsWith(QLatin1String(",diceroll")));
    QVERIFY(!s6.symbolList().contains(QLatin1String("es,8709")));
}

void TstEOptions::unknownSetGivesCommonValuesOnly()
{
    // 7 is one past the last set that setValues_data() describes. The number is stored as given
    // and not replaced by a known one.
    KwEOptions o(7);
    QCOMPARE(o.optionSet(), 7);
    QCOMPARE(o.font(), QFont(QStringLiteral("Times New Roman"), 12));
    QCOMPARE(switchesOn(o),
             (QStringList{ "ShrinkNonAlgebraicFractions", "backtickDegree", "tabMark" }));
    QCOMPARE((QList<int>{ o.lowerCase(), o.displayVect(), o.doubleCaps(), o.negativeNumberStyle() }),
             (QList<int>{ 0, 0, 0, 0 }));
    for (const QString *list : { &o.relationList(), &o.symbolList(), &o.greekList(), &o.unitsList(),
                                 &o.functionList(), &o.macroList(), &o.numberSetList() })
        QVERIFY(list->isEmpty());

    // On an object that held set 0 the lists stay as they were.
    KwEOptions held(0);
    // A negative number is stored too. It brings no lists of its own and does not clear the ones
    // set 0 put there, which is what the next lines compare.
    held.setDefaults(-1);
    QCOMPARE(held.optionSet(), -1);
    QCOMPARE(held.greekList(), KwEOptions(0).greekList());
    QCOMPARE(held.macroList(), KwEOptions(0).macroList());
}

void TstEOptions::laterSetKeepsUnchangedFields()
{
    KwEOptions o(0);
    // The four values differ from what set 0 gives, an arrow size of 5 and three flags that are
    // off. If setDefaults(3) reset one of them, the checks below would see it.
    o.setVectorArrowSize(9);
    o.setUsePiVariant(true);
    o.setUseStandardFont(true);
    o.setRefreshToggle(true);
    o.setDefaults(3);
    QCOMPARE(o.numberSetList(), KwEOptions(0).numberSetList());
    QCOMPARE(o.extraSymbolList(), KwEOptions(0).extraSymbolList());
    QCOMPARE(o.circledList(), KwEOptions(0).circledList());
    QCOMPARE(o.markList(), KwEOptions(0).markList());
    // A fresh KwEOptions(3) has binomialForm off, as its row in setValues_data() shows. Here it
    // stays on because set 0 turned it on and set 3 does not write it, so the result of
    // setDefaults() depends on what the object held before.
    QVERIFY(o.binomialForm());
    QCOMPARE(o.vectorArrowSize(), 9);
    QVERIFY(o.usePiVariant() && o.useStandardFont() && o.refreshToggle());
    // The font does change, which proves that set 3 was really applied.
    QCOMPARE(o.font(), QFont(QStringLiteral("Arial"), 10));

    // Set 1 keeps the background switch of set 2.
    KwEOptions wiped(2);
    wiped.setDefaults(1);
    QVERIFY(wiped.wipeBackground());
    // Set 0, unlike set 1, writes the background switch itself and turns it off.
    wiped.setDefaults(0);
    QVERIFY(!wiped.wipeBackground());
}

void TstEOptions::copiesLeaveRecordNameOut()
{
    KwEOptions source;
    source.setMacroList(QStringLiteral("a%b"));
    source.setLetters(7, true);
    KwPen pen = source.generalPen();
    pen.setPoints(3.0);
    source.setGeneralPen(pen);
    source.setRedTicks(true);

    const KwEOptions copy(source);
    // The source was built by the default constructor and is named KwEOptions, so an empty name in
    // the copy shows that the copy constructor does not carry it over.
    QVERIFY(copy.className().isEmpty());
    QCOMPARE(differences(copy, source), QStringList());
    QVERIFY(copy.isEquivalent(source));

    // Starting from set 4 gives the target many values unlike the source's, so an assignment that
    // missed a field would show up in differences().
    KwEOptions target(4);
    // The name set here matches neither the source's name nor an empty one. The check can
    // therefore tell a name that was kept from one that was overwritten or cleared.
    target.setClassName(QStringLiteral("~3"));
    target = source;
    QCOMPARE(target.className(), QStringLiteral("~3"));
    QCOMPARE(differences(target, source), QStringList());
}

// An engine takes its options at every parse, and an assignment of options that hold
// the same bytes is left out: options assigned once, changed and assigned again must
// take the change, whatever the field.
void TstEOptions::assignmentTakesEveryChange_data()
{
    QTest::addColumn<int>("change");
    // The number picks a case in the switch of assignmentTakesEveryChange(). 0 has no case, so the
    // second assignment there meets an unchanged source.
    QTest::newRow("nothing") << 0;
    QTest::newRow("text edited in place") << 1;
    QTest::newRow("text replaced by an equal copy") << 2;
    QTest::newRow("font size") << 3;
    QTest::newRow("colour") << 4;
    QTest::newRow("switch") << 5;
    QTest::newRow("letter") << 6;
    QTest::newRow("ratio") << 7;
    QTest::newRow("pen width") << 8;
    QTest::newRow("last field") << 9;
}

void TstEOptions::assignmentTakesEveryChange()
{
    QFETCH(int, change);

    KwEOptions source(0);
    KwEOptions taken;
    // This first assignment brings both objects to equal contents, the state in which a second
    // assignment could be skipped. The change made in the switch must then be enough to stop the
    // skipping.
    taken = source;
    QCOMPARE(differences(taken, source), QStringList());
    switch (change) {
    case 1: source.setSymbolList(source.symbolList() + QStringLiteral(",zz,122")); break;
    // Building a QString from a pointer and a length copies the characters into a new buffer. The
    // text is equal but lies at another address, so the bytes of the two objects differ while
    // their values agree.
    case 2: source.setFunctionList(QString(source.functionList().constData(), source.functionList().size())); break;
    case 3: { QFont font = source.font(); font.setPointSize(font.pointSize() + 5); source.setFont(font); } break;
    case 4: source.setGreekColor(Qt::darkGreen); break;
    case 5: source.setScientificE(!source.scientificE()); break;
    case 6: source.setLetters(3, !source.letters(3)); break;
    case 7: source.setFracLevelRatio(0.77); break;
    case 8: { KwPen pen = source.generalPen(); pen.setPoints(4.5); source.setGeneralPen(pen); } break;
    case 9: source.setThickVinculum(!source.thickVinculum()); break;
    }
    taken = source;
    QCOMPARE(differences(taken, source), QStringList());
    // And from options made apart, as the entries' own options are.
    KwEOptions apart(source);
    // Passing through set 3 gives taken other values first. If the next assignment were wrongly
    // left out, the comparison would find set 3's font and lists.
    taken = KwEOptions(3);
    taken = apart;
    QCOMPARE(differences(taken, source), QStringList());
}

void TstEOptions::equivalence_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("equivalent");
    QTest::newRow("nothing") << 0 << true;
    // isEquivalent() is looser than differences(): the macro list, the Greek colour and
    // scientificE may differ and the two objects still count as equivalent. Rows 4 to 9 each
    // change one field that does matter.
    QTest::newRow("macro list only") << 1 << true;
    QTest::newRow("colour only") << 2 << true;
    QTest::newRow("pass switch only") << 3 << true;
    QTest::newRow("refresh toggle") << 4 << false;
    QTest::newRow("font size") << 5 << false;
    QTest::newRow("scale") << 6 << false;
    QTest::newRow("vertical spacing") << 7 << false;
    QTest::newRow("column vectors") << 8 << false;
    QTest::newRow("align equals") << 9 << false;
    // NaN is not equal to itself, so two objects that both have it as their scale are not
    // equivalent although they were set alike.
    QTest::newRow("scale NaN on both") << 10 << false;
}

void TstEOptions::equivalence()
{
    QFETCH(int, change);
    QFETCH(bool, equivalent);

    KwEOptions a(0);
    KwEOptions b(0);
    switch (change) {
    case 1: b.setMacroList(QStringLiteral("x%y")); break;
    case 2: b.setGreekColor(Qt::red); break;
    case 3: b.setScientificE(false); break;
    case 4: b.setRefreshToggle(!b.refreshToggle()); break;
    case 5: { QFont font = b.font(); font.setPointSize(13); b.setFont(font); } break;
    case 6: b.setScale(2.0); break;
    case 7: b.setVerticalSpacing(999); break;
    case 8: b.setDetectColumnVectors(!b.detectColumnVectors()); break;
    case 9: b.setAlignEquals(!b.alignEquals()); break;
    case 10: a.setScale(qQNaN()); b.setScale(qQNaN()); break;
    }
    // Asking in both directions makes sure the answer does not depend on which object is on the
    // left.
    QCOMPARE(a.isEquivalent(b), equivalent);
    QCOMPARE(b.isEquivalent(a), equivalent);
}

void TstEOptions::scaleFontResetsColour()
{
    KwEOptions o(0);
    o.setFontAndColor(o.baseFont(), Qt::blue);
    QCOMPARE(o.fontColor(), QColor(Qt::blue));
    // The 12 points of set 0 times 2 give 24. Scaling also puts the font colour back to black, so
    // a caller that wants to keep the blue has to set it again afterwards.
    o.scaleFont(2.0);
    QCOMPARE(o.font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(o.font().pointSizeF(), 24.0);
    QCOMPARE(o.fontColor(), QColor(QStringLiteral("black")));
    // The factor applies to the current size and not to the size before the first scaling: 24
    // times 0.25 gives 6, where 12 times 0.25 would give 3.
    o.scaleFont(0.25);
    QCOMPARE(o.font().pointSizeF(), 6.0);
    // A pixel-sized font scales its pixels.
    QFont pixels(QStringLiteral("Arial"));
    // A QFont given a pixel size reports -1 as its point size, so scaling points would be
    // meaningless here. The pixels are scaled instead: 20 times 1.5 gives 30.
    pixels.setPixelSize(20);
    o.setFontAndColor(pixels, Qt::red);
    o.scaleFont(1.5);
    QCOMPARE(o.font().pixelSize(), 30);
    QCOMPARE(o.fontColor(), QColor(Qt::black));
}

void TstEOptions::macroAndLogicTexts()
{
    // The parts alternate a macro's name with its text: qf, pv7 and pv20 with their three texts,
    // then one empty part at the end, seven in all.
    QCOMPARE(KwEOptions(0).macroParts(),
             (QStringList{ "qf", "x=(-b+-sr(b2-4ac))/2a", "pv7", "3.1415927", "pv20",
                           "3.14159265358979323846", "" }));
    QCOMPARE(KwEOptions(1).macroParts().size(), 12);

    KwEOptions o(0);
    // Each name is followed by a comma and its code. Set 0 has no codes, so two commas meet
    // between names and the text ends with a comma. With the codes filled in below, the same frame
    // holds them.
    QCOMPARE(o.logicNames(), QStringLiteral("_and,,_or,,_imp,,_not,,_qed,,_iff,,_nor,"));
    o.setLogicAnd(QStringLiteral("8226"));
    o.setLogicOr(QStringLiteral("8744"));
    o.setLogicImplies(QStringLiteral("8835"));
    o.setLogicNot(QStringLiteral("126"));
    o.setLogicQed(QStringLiteral("8756"));
    o.setLogicIff(QStringLiteral("8801"));
    o.setLogicNor(QStringLiteral("8711"));
    QCOMPARE(o.logicNames(), QStringLiteral("_and,8226,_or,8744,_imp,8835,_not,126,_qed,8756,"
                                            "_iff,8801,_nor,8711"));
}

// The class has Q_OBJECT and lives in a source file, so the moc output has to be included after
// it. Without that include the meta-object functions would be missing when the test is linked.
KW_TEST_MAIN(TstEOptions)
#include "tst_eoptions.moc"
