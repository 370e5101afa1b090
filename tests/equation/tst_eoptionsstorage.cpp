/*
 * Checks the four ways KwEOptions is stored: record text, a tagged block in a Qt stream, an older
 * raw byte layout and a settings group. Round trips write scrambled(), read it into an object made
 * from set 4 and let storageMismatches() sort out which fields must come from storage and which
 * the reader keeps. taggedBlock() and legacyBlock() put older versions together value by value, so
 * the readers are tested against more than the current writer's output. The tests of failing reads
 * share one rule: a read that fails leaves the options as they were. The settings tests share one
 * group, which init() empties before each run.
 */
#include "kwtest.h"
#include "tst_eoptions_fields.h"

#include "foundation/record/kwfileversion.h"
#include "equation/options/kweoptions.h"
#include "foundation/pen/kwpen.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtGui/QPen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

using EOptionsFields::differences;
using EOptionsFields::dump;

namespace {

const QString group = QStringLiteral("Default Equation Options");

// Fields that neither the record, the stream block nor the settings hold.
const QStringList neverStored = {
    "decimalPoint", "listSeparator", "refreshToggle", "minimalEntry", "useMacros",
    "spacedOperators", "scientificE", "backslashSubscript", "subscriptPass", "detectMatrices",
    "quotedText", "plusMinus", "letterODegree", "backtickDegree", "tabMark", "longDivision",
    "arcOver", "permComb", "rebuildTables", "binomialForm", "plainMixedNumbers", "relationList",
    "symbolList", "degreeList", "circledList", "markList", "numberSetList", "extraSymbolList",
    "greekList", "functionList", "inverseFunctionList", "shortcutList", "bigOperatorList",
    "accentList", "optionSet", "scale", "hashToken",
};
// Held by the settings but not by the record and the stream block.
const QStringList settingsOnly = { "FontColor", "UsePiVariant", "redTicks", "ThickVinculum" };

// Every stored value away from set 4's, inside the settings ranges, with
// at most six decimals so that the record text keeps it exactly.
KwEOptions scrambled()
{
    // The object starts as set 0 and the stored fields are then overwritten. A new stored field
    // needs a setter call here as well; if set 0 and set 4 happen to agree on it,
    // storageMismatches() reports that the fixture proves nothing.
    KwEOptions o;
    o.setLowerCase(2);
    o.setDisplayVect(1);
    o.setDoubleCaps(3);
    // 40 lies below 80, the most the settings accept. A value of 100 would be loaded as 80 and
    // settingsRoundTrip() would fail.
    o.setTabWidth(40);
    o.setVerticalSpacing(1200);
    o.setRaiseDecimal(true);
    o.setDetectColumnVectors(true);
    o.setFunctionsItalic(true);
    o.setFunctionsBold(true);
    // Flags that set 4 has on are turned off here and the others on, since a stored field must not
    // agree with the reader's.
    o.setVariablesItalic(false);
    o.setVariablesBold(true);
    o.setGreekItalic(true);
    o.setGreekBold(true);
    for (int i = 0; i < 26; ++i)
        o.setLetters(i, true);
    o.setFont(QFont(QStringLiteral("Helvetica"), 17, QFont::Bold, true));
    o.setFontColor(QColor(1, 2, 3));
    o.setUsePhiVariant(true);
    o.setUseSigmaVariant(true);
    o.setUseThetaVariant(true);
    o.setUseUpsilonVariant(true);
    o.setUsePiVariant(true);
    o.setPowerRaise(0.45);
    o.setFractionGap(2);
    o.setSqrtGap(7);
    o.setBoxGap(3);
    o.setSqrtThickness1(40);
    o.setSqrtThickness2(100);
    o.setMultiplyStyle(1);
    o.setFracLevelMax(3);
    o.setPowerLevelMax(5);
    o.setFracLevelRatio(0.25);
    o.setPowerLevelRatio(0.35);
    o.setVectorArrowSize(8);
    // Colour and width both move away from the black 0.75 points that the sets share.
    KwPen pen(QColor(0, 0, 255));
    pen.setPoints(2.0);
    pen.setStyle(Qt::DashLine);
    o.setGeneralPen(pen);
    o.setIntegralStyle(1);
    o.setPermCombStyle(1);
    o.setUseRododevizEntry(false);
    o.setUseIndicatedVectors(true);
    o.setUseAutomaticVectors(true);
    o.setUseOneFont(false);
    o.setUnitsBold(false);
    o.setUnitsItalic(false);
    o.setQuoteBold(true);
    o.setQuoteItalic(false);
    o.setRedTicks(true);
    o.setUnitsFont(QStringLiteral("Arial"));
    o.setQuoteFont(QStringLiteral("Courier"));
    o.setFunctionFont(QStringLiteral("Helvetica"));
    o.setVectorFont(QStringLiteral("Tahoma"));
    o.setGreekColor(QColor(10, 0, 0));
    o.setVariableColor(QColor(0, 20, 0));
    o.setFunctionColor(QColor(0, 0, 30));
    o.setUnitColor(QColor(40, 40, 0));
    o.setQuoteColor(QColor(0, 50, 50));
    o.setVectorColor(QColor(60, 0, 60));
    o.setUnitsList(QStringLiteral("m,s"));
    o.setMacroList(QStringLiteral("ab%cd%"));
    o.setShrinkNonAlgebraicFractions(true);
    o.setExpandSubtract(false);
    o.setNegativeNumberStyle(2);
    o.setMatrixVerticalSpacing(700);
    o.setMatrixHorizontalSpacing(800);
    o.setMatrixAlign(2);
    o.setUseWordFont(true);
    o.setUseStandardFont(true);
    o.setUseStandardFontSize(true);
    o.setUseWingdings(true);
    o.setWipeBackground(true);
    o.setVerticalAlignStyle(1);
    o.setAlignEquals(true);
    o.setArrowHeadStyle(1);
    o.setLogicAnd(QStringLiteral("1"));
    o.setLogicOr(QStringLiteral("2"));
    o.setLogicImplies(QStringLiteral("3"));
    o.setLogicNot(QStringLiteral("4"));
    o.setLogicQed(QStringLiteral("5"));
    o.setLogicIff(QStringLiteral("6"));
    o.setLogicNor(QStringLiteral("7"));
    o.setForceEquationsToStandard(true);
    o.setThickVinculum(true);
    return o;
}

// Every field of result comes from source unless it is one of keptFields, which keep
// the reader's own value.
QStringList storageMismatches(const KwEOptions &result, const KwEOptions &source,
                              const KwEOptions &reader, const QStringList &keptFields)
{
    // r is what was read, s what had been written and k what the reader held beforehand.
    const auto r = dump(result), s = dump(source), k = dump(reader);
    QStringList out;
    for (auto it = r.cbegin(); it != r.cend(); ++it) {
        // BoxGap, for instance, is stored, so the 3 from scrambled() is expected. The scale is in
        // neverStored, so the reader's own scale must still be there.
        const bool kept = keptFields.contains(it.key());
        const QString expected = kept ? k.value(it.key()) : s.value(it.key());
        if (it.value() != expected)
            out << QStringLiteral("%1: %2, expected %3").arg(it.key(), it.value(), expected);
        // A stored field on which source and reader agree would prove nothing.
        if (!kept && s.value(it.key()) == k.value(it.key()))
            out << QStringLiteral("%1: fixture does not tell source from reader").arg(it.key());
    }
    return out;
}

// A file of the current Qt stream format, or of the older raw layout.
KwFileVersion fileOfFormat(bool qtFormat)
{
    // The two kinds of file exclude each other in these tests: readTagged() refuses the raw one
    // and readLegacy() refuses the current one.
    return qtFormat ? KwFileVersion() : KwFileVersion::ofGeneration(4, false);
}

// Tagged blocks written value by value as older programs wrote them.
QByteArray taggedBlock(int version, const QString &marker = QStringLiteral("/KwEOptions/"))
{
    QByteArray bytes;
    // Writer and reader both leave the QDataStream at its default version and byte order. Fonts,
    // colours and pens are encoded according to that version, so setting it on one side alone
    // would break the fixtures.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QStringLiteral("KwEOptions") << quint8(version);
    // These are lowerCase, displayVect, doubleCaps, tabWidth and verticalSpacing. The explicit
    // qint32 fixes each at four bytes.
    out << qint32(2) << qint32(1) << qint32(3) << qint32(40) << qint32(1200);
    // The eighth flag is true here and false in legacyBlock(), so checkCommonFixtureValues() stops
    // at greekItalic, the seventh.
    out << true << false << true << true << false << true << true << true;
    // Letters 0, 3, 6 and so on up to 24 are true, nine of the 26. With this pattern a reader that
    // is off by one place gets wrong values.
    for (int i = 0; i < 26; ++i)
        out << (i % 3 == 0);
    out << QFont(QStringLiteral("Helvetica"), 17);
    out << true << false << true << false;
    out << 0.45;
    out << qint32(2) << qint32(7) << qint32(40) << qint32(100) << qint32(1) << qint32(3)
        << qint32(5);
    out << 0.25 << 0.35;
    out << qint32(8);
    // Up to version 6 the pen is a plain QPen with its width in pixels; from version 7 on it has
    // the form writePen() gives it. At 0.75 points to the pixel the 2 pixels become the 1.5 points
    // expected in rows 5 and 6.
    if (version < 7) {
        QPen pen(QColor(Qt::red), 2.0, Qt::DashLine); // 2 pixels: 1.5 points
        out << pen;
    } else {
        KwPen pen{QColor(Qt::blue)};
        pen.setPoints(2.0);
        writePen(out, pen);
    }
    out << qint32(1);
    out << false << false << false << false << false << false << true << false;
    out << QStringLiteral("Arial") << QStringLiteral("Courier") << QStringLiteral("Helvetica")
        << QStringLiteral("Tahoma");
    out << QColor(10, 0, 0) << QColor(0, 20, 0) << QColor(0, 0, 30) << QColor(40, 40, 0)
        << QColor(0, 50, 50) << QColor(60, 0, 60);
    out << QStringLiteral("m,s") << QStringLiteral("ab%cd%");
    out << false << false;
    out << qint32(2) << qint32(700) << qint32(800) << qint32(2);
    out << true;              // UseWordFont
    // The number is in the block for each version, but the reader uses it from version 7 on. After
    // versions 5 and 6 the gap is 5 instead of the 2 written here.
    out << qint32(2);         // BoxGap
    out << qint32(1) << false << qint32(1) << true << true << qint32(1);
    // The tail grows with the version: 6 adds the two standard font flags, 8 the seven logic codes
    // and 9 the force flag. The end marker follows directly, so a reader that expects the wrong
    // tail for a version does not find the marker where it looks.
    if (version >= 6)
        out << true << true;
    if (version >= 8) {
        // The first code is logicAnd and the seventh logicNor, the two that olderTaggedVersions()
        // looks at.
        for (const char *code : { "1", "2", "3", "4", "5", "6", "7" })
            out << QString::fromLatin1(code);
    }
    if (version >= 9)
        out << true;
    out << marker;
    return bytes;
}

// The older raw layout, byte by byte: integers and doubles little-endian.
class RawBytes
{
public:
    QByteArray bytes;

    // The conversion fixes the byte order, so the fixture is the same on a big-endian machine.
    void i32(qint32 v) { append(qToLittleEndian(v)); }
    void u16(quint16 v) { append(qToLittleEndian(v)); }
    void b8(bool v) { bytes.append(char(v ? 1 : 0)); }
    void dbl(double v)
    {
        quint64 bits;
        // Copying with memcpy gets at the bits of the double without breaking the aliasing rules.
        // They then go out as one 64-bit integer.
        memcpy(&bits, &v, 8);
        append(qToLittleEndian(bits));
    }
    void str(const QByteArray &text)
    {
        // The length is a single byte, so a text must not exceed 255 bytes. "KwEOptions" takes 1 +
        // 10 = 11 bytes, the position at which a reader has seen the whole tag.
        bytes.append(char(text.size()));
        bytes.append(text);
    }
    void colorRef(int r, int g, int b)
    {
        // A colour takes four bytes: red, green, blue and a zero.
        bytes.append(char(r)).append(char(g)).append(char(b)).append(char(0));
    }

private:
    // Appends the value just as it lies in memory, so the caller has to put it into little-endian
    // order first.
    template <typename T>
    void append(T v) { bytes.append(reinterpret_cast<const char *>(&v), sizeof v); }
};

// The tag and the end marker are parameters so that the failure tests can spoil one of them and
// keep the rest of the block good.
QByteArray legacyBlock(int version, const QByteArray &tag = "KwEOptions",
                       const QByteArray &marker = "/KwEOptions/")
{
    RawBytes w;
    w.str(tag);
    // The version takes two bytes here, against one in the tagged block. They lie at offsets 11
    // and 12, right behind the tag.
    w.u16(quint16(version));
    for (qint32 v : { 2, 1, 3, 40, 1200 })
        w.i32(v);
    for (bool v : { true, false, true, true, false, true, true, false })
        w.b8(v);
    for (int i = 0; i < 26; ++i)
        w.b8(i % 3 == 0);
    // Text font: height, weight, italic, underline, strike-out, pad, face, colour, size.
    w.i32(-15);
    // A weight of 700 has to load as bold, and the byte 1 that follows as italic.
    w.i32(700);
    w.bytes.append(char(1)).append(char(0)).append(char(0)).append(char(0));
    QByteArray face("Arial");
    // The face name has no length byte. It fills a fixed field of 32 bytes, so the five letters of
    // Arial are followed by 27 zeros; a shorter field would shift whatever comes after it.
    face.append(QByteArray(32 - face.size(), '\0'));
    w.bytes.append(face);
    w.colorRef(10, 20, 30);
    w.i32(470);
    for (bool v : { true, false, true, false })
        w.b8(v);
    w.dbl(0.45);
    for (qint32 v : { 2, 7, 40, 100, 1, 3, 5 })
        w.i32(v);
    w.dbl(0.25);
    w.dbl(0.35);
    w.i32(8);
    // Old pen: unused word, dash style, colour, width in 47ths of a pixel (2 pixels).
    w.i32(0);
    w.i32(65537);
    w.colorRef(200, 0, 0);
    // 94 divided by 47 gives 2 pixels, and at 0.75 points each that is the 1.5 points
    // legacyLayout() expects.
    w.dbl(94.0);
    w.i32(1);
    for (bool v : { false, false, false, false, false, false, true, false })
        w.b8(v);
    for (const char *family : { "Arial", "Courier", "Helvetica", "Tahoma" })
        w.str(family);
    w.colorRef(10, 0, 0);
    w.colorRef(0, 20, 0);
    w.colorRef(0, 0, 30);
    w.colorRef(40, 40, 0);
    w.colorRef(0, 50, 50);
    w.colorRef(60, 0, 60);
    w.str("m,s");
    w.str("ab%cd%");
    w.b8(false);
    w.b8(false);
    for (qint32 v : { 2, 700, 800, 2 })
        w.i32(v);
    w.b8(true);
    // Later versions add their fields at the end: 2 brings five values, 3 alignEquals, 4
    // arrowHeadStyle and 6 the two standard font flags. In version 1 the end marker comes straight
    // after useWordFont.
    if (version >= 2) {
        // The raw reader does not keep this 2 either: legacyLayout() expects a gap of 5 from
        // version 2 on.
        w.i32(2); // BoxGap
        w.i32(1);
        w.b8(false);
        w.i32(1);
        w.b8(true);
    }
    if (version >= 3)
        w.b8(true);
    if (version >= 4)
        w.i32(1);
    if (version >= 6) {
        w.b8(true);
        w.b8(true);
    }
    w.str(marker);
    return w.bytes;
}

// Values every tagged and raw fixture above carries.
void checkCommonFixtureValues(const KwEOptions &o)
{
    QCOMPARE((QList<int>{ o.lowerCase(), o.displayVect(), o.doubleCaps(), o.tabWidth(), o.verticalSpacing() }),
             (QList<int>{ 2, 1, 3, 40, 1200 }));
    QVERIFY(o.raiseDecimal() && !o.detectColumnVectors() && o.functionsItalic() && o.functionsBold());
    QVERIFY(!o.variablesItalic() && o.variablesBold() && o.greekItalic());
    for (int i = 0; i < 26; ++i)
        QCOMPARE(o.letters(i), i % 3 == 0);
    QVERIFY(o.usePhiVariant() && !o.useSigmaVariant() && o.useThetaVariant() && !o.useUpsilonVariant());
    QCOMPARE(o.powerRaise(), 0.45);
    // boxGap is left out of this list because its result depends on the version, and the callers
    // check it themselves.
    QCOMPARE((QList<int>{ o.fractionGap(), o.sqrtGap(), o.sqrtThickness1(), o.sqrtThickness2(),
                          o.multiplyStyle(), o.fracLevelMax(), o.powerLevelMax(), o.vectorArrowSize(),
                          o.integralStyle() }),
             (QList<int>{ 2, 7, 40, 100, 1, 3, 5, 8, 1 }));
    QCOMPARE(o.fracLevelRatio(), 0.25);
    QCOMPARE(o.powerLevelRatio(), 0.35);
    QVERIFY(!o.useRododevizEntry() && !o.useIndicatedVectors() && !o.useAutomaticVectors());
    QVERIFY(!o.useOneFont() && !o.unitsBold() && !o.unitsItalic() && o.quoteBold() && !o.quoteItalic());
    QCOMPARE((QStringList{ o.unitsFont(), o.quoteFont(), o.functionFont(), o.vectorFont() }),
             (QStringList{ "Arial", "Courier", "Helvetica", "Tahoma" }));
    QCOMPARE(o.greekColor(), QColor(10, 0, 0));
    QCOMPARE(o.variableColor(), QColor(0, 20, 0));
    QCOMPARE(o.functionColor(), QColor(0, 0, 30));
    QCOMPARE(o.unitColor(), QColor(40, 40, 0));
    QCOMPARE(o.quoteColor(), QColor(0, 50, 50));
    QCOMPARE(o.vectorColor(), QColor(60, 0, 60));
    QCOMPARE(o.unitsList(), QStringLiteral("m,s"));
    QCOMPARE(o.macroList(), QStringLiteral("ab%cd%"));
    QVERIFY(!o.shrinkNonAlgebraicFractions() && !o.expandSubtract());
    QCOMPARE((QList<int>{ o.negativeNumberStyle(), o.matrixVerticalSpacing(),
                          o.matrixHorizontalSpacing(), o.matrixAlign() }),
             (QList<int>{ 2, 700, 800, 2 }));
    QVERIFY(o.useWordFont());
}

} // namespace

class TstEOptionsStorage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, and for a test with a table before each row.
    void init();
    void recordRoundTrip();
    void streamRoundTrip();
    void streamFrame();
    void olderTaggedVersions_data();
    void olderTaggedVersions();
    void failedTaggedReadKeepsValues_data();
    void failedTaggedReadKeepsValues();
    void legacyLayout_data();
    void legacyLayout();
    void failedLegacyReadKeepsValues_data();
    void failedLegacyReadKeepsValues();
    void damagedBlocks_data();
    void damagedBlocks();
    void acceptedBlocksSurviveTheRecord_data();
    void acceptedBlocksSurviveTheRecord();
    void settingsFallbacks();
    void settingsClamps_data();
    void settingsClamps();
    void settingsRoundTrip();
};

void TstEOptionsStorage::init()
{
    // Removing the group deletes its keys as well. settingsFallbacks() needs it empty, and
    // settingsRoundTrip() compares the exact set of keys, so a leftover from another run would
    // make it fail.
    QSettings().remove(group);
}

void TstEOptionsStorage::recordRoundTrip()
{
    const KwEOptions source = scrambled();
    const QString text = const_cast<KwEOptions &>(source).toRecordText(0);
    QVERIFY(text.startsWith(QLatin1String("<|KwEOptions=")));
    // In the record this field has its own name, UseWordFontDEP, while the settings call it
    // UseWordFont.
    QVERIFY(text.contains(QLatin1String("<|UseWordFontDEP=T|>")));
    QVERIFY(text.contains(QLatin1String("<|Letters[25]=T|>")));
    QVERIFY(text.contains(QLatin1String("<|BoxGap=3|>")));
    // In this form the text breaks the line after closing a field, so the count changes when a
    // field is added to the record or taken out.
    QCOMPARE(text.count(QLatin1String("|>\n")), 101);

    // Set 4 serves as the reader because scrambled() is chosen to differ from it in each stored
    // field.
    const KwEOptions reader(4);
    KwEOptions result;
    result = reader;
    result.fromRecordText(text);
    // FontColor, UsePiVariant, redTicks and ThickVinculum are not in the record. They are listed
    // as kept, so reading must leave the reader's values in place.
    QCOMPARE(storageMismatches(result, source, reader, neverStored + settingsOnly), QStringList());

    KwEOptions compact;
    compact = reader;
    // With 1 as its argument toRecordText() gives the other form of the text, which has to load to
    // the very same options.
    compact.fromRecordText(const_cast<KwEOptions &>(source).toRecordText(1));
    QCOMPARE(differences(compact, result), QStringList());
}

void TstEOptionsStorage::streamRoundTrip()
{
    const KwEOptions source = scrambled();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << source;
    }
    const KwEOptions reader(4);
    KwEOptions result(reader);
    QDataStream in(bytes);
    QVERIFY(result.readTagged(in, KwFileVersion()));
    // The reader must use up the block to its last byte. In a file with more behind it, the next
    // object would otherwise be read from the wrong place.
    QVERIFY(in.atEnd());
    QCOMPARE(storageMismatches(result, source, reader, neverStored + settingsOnly), QStringList());

    // Written again, the block is the same byte for byte.
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        // The first block came from operator<< and this one from writeEOptions(), so the
        // comparison also shows that the two write alike. result still has set 4's font colour,
        // which is not in the block and so does not disturb the equality.
        writeEOptions(out, result);
    }
    QCOMPARE(again, bytes);

    // The stream operator reads it as well.
    KwEOptions viaOperator(reader);
    QDataStream in2(bytes);
    in2 >> viaOperator;
    QCOMPARE(differences(viaOperator, result), QStringList());
}

void TstEOptionsStorage::streamFrame()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeEOptions(out, KwEOptions());
    }
    // QString "KwEOptions": 20 bytes of UTF-16, big-endian; then version 9.
    QByteArray head = QByteArray::fromHex("00000014");
    // Each ASCII letter becomes a zero byte and the letter itself, since the high byte of a UTF-16
    // unit comes first.
    for (char c : QByteArray("KwEOptions"))
        head.append('\0').append(c);
    head.append('\x09');
    QCOMPARE(bytes.left(head.size()).toHex(), head.toHex());
    // 0x18 is 24: the marker has 12 characters of two bytes each.
    QByteArray tail = QByteArray::fromHex("00000018");
    for (char c : QByteArray("/KwEOptions/"))
        tail.append('\0').append(c);
    QVERIFY(bytes.endsWith(tail));
}

void TstEOptionsStorage::olderTaggedVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("boxGap");
    QTest::addColumn<double>("penPoints");
    QTest::addColumn<bool>("standardFont");
    QTest::addColumn<QString>("logicAnd");
    QTest::addColumn<bool>("force");
    // The reader starts with useStandardFont false, logicAnd "99" and force false.
    QTest::newRow("5: plain pen, gap reset") << 5 << 5 << 1.5 << false << "99" << false;
    QTest::newRow("6: standard font") << 6 << 5 << 1.5 << true << "99" << false;
    // Two things change with version 7. The pen comes in its new form with 2 points, and the gap
    // is taken from the block.
    QTest::newRow("7: pen form, gap kept") << 7 << 2 << 2.0 << true << "99" << false;
    QTest::newRow("8: logic codes") << 8 << 2 << 2.0 << true << "1" << false;
    QTest::newRow("9: full") << 9 << 2 << 2.0 << true << "1" << true;
    // A version above 9 is not refused. taggedBlock(10) writes the same fields as version 9, and
    // the same results are expected.
    QTest::newRow("10: read as 9") << 10 << 2 << 2.0 << true << "1" << true;
}

void TstEOptionsStorage::olderTaggedVersions()
{
    QFETCH(int, version);
    QFETCH(int, boxGap);
    QFETCH(double, penPoints);
    QFETCH(bool, standardFont);
    QFETCH(QString, logicAnd);
    QFETCH(bool, force);

    KwEOptions o(0);
    o.setUseStandardFont(false);
    o.setUseStandardFontSize(false);
    // 99 does not occur among the codes in the block, so logicAnd shows whether the field was read
    // or kept.
    o.setLogicAnd(QStringLiteral("99"));
    o.setForceEquationsToStandard(false);
    const QByteArray bytes = taggedBlock(version);
    QDataStream in(bytes);
    QVERIFY(o.readTagged(in, KwFileVersion()));
    QVERIFY(in.atEnd());

    checkCommonFixtureValues(o);
    // A failing QCOMPARE inside the helper returns from the helper alone. Without this check the
    // test would carry on with options already known to be wrong.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(o.font(), QFont(QStringLiteral("Helvetica"), 17));
    QCOMPARE(o.boxGap(), boxGap);
    QCOMPARE(o.generalPen().points(), penPoints);
    // QString::number(2.0) gives "2", so the texts expected are 1.5pt and 2pt.
    QCOMPARE(o.generalPen().widthText(), QString::number(penPoints) + QLatin1String("pt"));
    // The old pen is written dashed. The new one gets just a colour and a width and stays solid.
    QCOMPARE(o.generalPen().style(), version < 7 ? Qt::DashLine : Qt::SolidLine);
    QCOMPARE(o.permCombStyle(), 1);
    QVERIFY(!o.useWingdings() && o.wipeBackground() && o.alignEquals());
    QCOMPARE(o.verticalAlignStyle(), 1);
    QCOMPARE(o.arrowHeadStyle(), 1);
    QCOMPARE(o.useStandardFont(), standardFont);
    QCOMPARE(o.useStandardFontSize(), standardFont);
    QCOMPARE(o.logicAnd(), logicAnd);
    // logicNor was not set beforehand and is empty in set 0, so it stays empty for versions
    // without logic codes.
    QCOMPARE(o.logicNor(), version >= 8 ? QStringLiteral("7") : QString());
    QCOMPARE(o.forceEquationsToStandard(), force);
}

void TstEOptionsStorage::failedTaggedReadKeepsValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("consumed"); // bytes read before the reader gave up; -1 all, -2 any

    QByteArray otherTag;
    {
        QDataStream out(&otherTag, QIODevice::WriteOnly);
        out << QStringLiteral("KwGOptions") << quint8(9) << qint32(1);
    }
    QByteArray version4 = taggedBlock(4);
    const QByteArray good = taggedBlock(9);
    // The tag takes 4 bytes for its length and 20 for its ten characters. The reader stops at 24,
    // before the version byte.
    QTest::newRow("other tag") << otherTag << 24;
    // One byte more than the tag: the version has been read and 4 is refused.
    QTest::newRow("version 4") << version4 << 25;
    // The marker is the last thing in the block, so the whole block has been consumed by the time
    // the mismatch is noticed.
    QTest::newRow("wrong end marker") << taggedBlock(9, QStringLiteral("/KwEOption/")) << -1;
    QTest::newRow("cut short") << good.left(good.size() / 2) << -2;
    // The first of the six colours, QColor(10, 0, 0): model Rgb, alpha, red. Its model
    // byte names one of Qt's colour models; one outside the enumeration is refused before
    // Qt reads it.
    const int colour = good.indexOf(QByteArray::fromHex("01ffff0a0a"));
    // indexOf() returns -1 if the byte pattern is not found, and the loop below would then write
    // at an invalid index. The red of 10 appears as 0a0a because QColor stores it in 16 bits as 10
    // times 257.
    QVERIFY(colour > 0);
    // 0x06 is the first number after Qt's last colour model, and 0x80 and 0xff are negative when
    // the byte is read as signed, so both ends of the range are tried.
    for (char model : {char(0x06), char(0x7f), char(0x80), char(0xff)}) {
        QByteArray bytes = good;
        bytes[colour] = model;
        QTest::addRow("colour model %d", int(quint8(model))) << bytes << -2;
    }
    QTest::newRow("empty") << QByteArray() << 0;
}

void TstEOptionsStorage::failedTaggedReadKeepsValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, consumed);

    // The blocks have detectColumnVectors false and this object has it true. A reader that stored
    // values as it went along, and not at the end, would be caught by that.
    const KwEOptions before = scrambled();
    KwEOptions o(before);
    // The bytes are read through a QBuffer because its position tells how far the reader got.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in >> o; // the tagged reader fails; the raw reader reads nothing in this format
    QCOMPARE(differences(o, before), QStringList());
    // For -2 the position is not checked, as the place where a cut or damaged block stops the
    // reader is not fixed.
    if (consumed != -2)
        QCOMPARE(buffer.pos(), consumed < 0 ? qint64(bytes.size()) : qint64(consumed));
}

void TstEOptionsStorage::legacyLayout_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
    QTest::newRow("4") << 4;
    QTest::newRow("6") << 6;
}

void TstEOptionsStorage::legacyLayout()
{
    QFETCH(int, version);
    const KwFileVersion older = fileOfFormat(false);

    KwEOptions o(0);
    // 4 is neither the 2 in the block nor the 5 expected from version 2 on. After a version 1
    // block it shows that the gap was left alone.
    o.setBoxGap(4);
    const KwEOptions before(o);
    const QByteArray bytes = legacyBlock(version);
    QDataStream in(bytes);
    readFileBaseObject(in, o, older);
    QVERIFY(in.atEnd());
    // Reading exactly up to the end leaves the status Ok. ReadPastEnd would mean that the reader
    // wanted more fields than this version has.
    QCOMPARE(in.status(), QDataStream::Ok);

    checkCommonFixtureValues(o);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(o.font().family(), QStringLiteral("Arial"));
    // The height is stored as -15 and comes out as a size of 15 points.
    QCOMPARE(o.font().pointSize(), 15);
    QVERIFY(o.font().bold() && o.font().italic());
    QCOMPARE(o.fontColor(), QColor(10, 20, 30));
    QCOMPARE(o.generalPen().points(), 1.5);
    QCOMPARE(o.generalPen().style(), Qt::DashLine);
    QCOMPARE(o.generalPen().color(), QColor(200, 0, 0));

    // The tail fields of each version; the rest keep set 0's values.
    QCOMPARE(o.boxGap(), version >= 2 ? 5 : before.boxGap());
    QCOMPARE(o.permCombStyle(), version >= 2 ? 1 : before.permCombStyle());
    QCOMPARE(o.useWingdings(), version >= 2 ? false : before.useWingdings());
    QCOMPARE(o.verticalAlignStyle(), version >= 2 ? 1 : before.verticalAlignStyle());
    QCOMPARE(o.wipeBackground(), version >= 2 ? true : before.wipeBackground());
    QCOMPARE(o.alignEquals(), version >= 3 ? true : before.alignEquals());
    QCOMPARE(o.arrowHeadStyle(), version >= 4 ? 1 : before.arrowHeadStyle());
    QCOMPARE(o.useStandardFont(), version >= 6);
    QCOMPARE(o.useStandardFontSize(), version >= 6);
    // The raw fixtures hold neither logic codes nor Greek letters, so both must still be those of
    // set 0.
    QCOMPARE(o.logicAnd(), before.logicAnd());
    QCOMPARE(o.greekList(), before.greekList());
}

void TstEOptionsStorage::failedLegacyReadKeepsValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("qtFormat");
    QTest::addColumn<int>("consumed"); // -1 all, -2 any

    const QByteArray good = legacyBlock(6);
    QByteArray version0 = legacyBlock(6);
    version0[11] = 0; // the 16-bit version after the tag's 11 bytes
    version0[12] = 0;
    // The length byte and the ten letters make 11; the version is not read any more.
    QTest::newRow("other tag") << legacyBlock(6, "KwGOptions") << false << 11;
    // 11 bytes of tag and 2 of version make 13, where version 0 is refused.
    QTest::newRow("version 0") << version0 << false << 13;
    QTest::newRow("wrong end marker") << legacyBlock(6, "KwEOptions", "/KwEOption/") << false << -1;
    // The last 20 bytes are the marker with its length (13), the standard font flags (2),
    // arrowHeadStyle (4) and alignEquals (1). The cut thus falls just behind wipeBackground, with
    // nearly the whole block already read.
    QTest::newRow("cut short") << good.left(good.size() - 20) << false << -2;
    QTest::newRow("empty") << QByteArray() << false << 0;
    // The block is good, but the file says it has the current format. readLegacy() must give up
    // without moving the position.
    QTest::newRow("current format reads nothing raw") << good << true << 0;
}

void TstEOptionsStorage::failedLegacyReadKeepsValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, qtFormat);
    QFETCH(int, consumed);
    const KwFileVersion file = fileOfFormat(qtFormat);

    const KwEOptions before = scrambled();
    KwEOptions o(before);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    QVERIFY(!o.readLegacy(in, file));
    QCOMPARE(differences(o, before), QStringList());
    if (consumed != -2)
        QCOMPARE(buffer.pos(), consumed < 0 ? qint64(bytes.size()) : qint64(consumed));
    // With the raw format the tagged reader does not read either.
    if (!qtFormat) {
        // The position goes back to the start, and a new stream is used because the first one may
        // have kept an error status.
        buffer.seek(0);
        QDataStream again(&buffer);
        QVERIFY(!o.readTagged(again, file));
        QCOMPARE(buffer.pos(), 0);
    }
}

void TstEOptionsStorage::acceptedBlocksSurviveTheRecord_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("lowest bit of each byte") << 0x01;
    QTest::newRow("highest bit of each byte") << 0x80;
    QTest::newRow("each byte inverted") << 0xFF;
}

// Whatever a damaged block holds, once it is accepted the record form holds it too: the
// options read back from their record text write the same block, so a document opened
// from the older form and saved in the current one keeps its options.
void TstEOptionsStorage::acceptedBlocksSurviveTheRecord()
{
    QFETCH(int, mask);
    const auto blockOf = [](const KwEOptions &options) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << options;
        return bytes;
    };
    // The good block is written once and copied for each round, so damage from one round does not
    // carry over into the next.
    const QByteArray good = blockOf(scrambled());
    int accepted = 0;
    for (int at = 0; at < good.size(); ++at) {
        QByteArray damaged = good;
        // The mask is applied by exclusive or, so it flips bits and always changes the byte: 0x09
        // becomes 0x08 with mask 0x01, 0x89 with 0x80 and 0xF6 with 0xFF.
        damaged[at] = char(damaged.at(at) ^ mask);
        KwEOptions read;
        QDataStream in(damaged);
        if (!read.readTagged(in, KwFileVersion()))
            continue;
        ++accepted;
        // Both objects start from the default, so fields that the block does not hold cannot make
        // them differ.
        KwEOptions again;
        again.fromRecordText(read.toRecordText(1));
        const QByteArray written = blockOf(read);
        const QByteArray rewritten = blockOf(again);
        // Comparing written blocks limits the check to what a block can hold. differences() is
        // added to the message just to name the fields.
        if (written != rewritten) {
            // Finds the first byte that differs. If one block is the beginning of the other, the
            // search stops at the end of the shorter one.
            int first = 0;
            while (first < written.size() && first < rewritten.size()
                   && written.at(first) == rewritten.at(first))
                ++first;
            QFAIL(qPrintable(QStringLiteral("byte %1 damaged: the block differs at %2 of %3 after "
                                            "the record text (%4)")
                                 .arg(at).arg(first).arg(written.size())
                                 .arg(differences(again, read).join(QStringLiteral("; ")))));
        }
    }
    // A refused block is skipped above, so a reader that refused them all would pass without a
    // single comparison. More than half of the blocks must be accepted for the result to mean
    // something.
    QVERIFY(accepted > good.size() / 2);
}

void TstEOptionsStorage::damagedBlocks_data()
{
    QTest::addColumn<bool>("qtFormat");
    QTest::newRow("tagged") << true;
    QTest::newRow("raw") << false;
}

// Every cut of a good block fails and changes nothing; damaged bytes never crash the
// readers, and a read that fails changes nothing.
void TstEOptionsStorage::damagedBlocks()
{
    QFETCH(bool, qtFormat);
    const KwFileVersion file = fileOfFormat(qtFormat);
    const QByteArray good = qtFormat ? taggedBlock(9) : legacyBlock(6);
    const KwEOptions before = scrambled();

    // n stays below the full size, so each length from the empty block to one byte short is tried.
    for (int n = 0; n < good.size(); ++n) {
        KwEOptions o(before);
        // The temporary from left() may go away at once, because the stream keeps its own shared
        // copy of the byte array.
        QDataStream in(good.left(n));
        readFileBaseObject(in, o, file);
        if (!differences(o, before).isEmpty())
            QFAIL(qPrintable(QStringLiteral("cut at %1 changed the options").arg(n)));
    }

    // The fixed seed gives the same damage on each run, so the round number in a failure message
    // is enough to find the case again.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        // bounded(4) gives 0 to 3, hence one to four changes. A change may hit the same place
        // twice or write the byte that was there already; such a round may be read successfully,
        // and the check below concerns failed reads.
        const int flips = 1 + random.bounded(4);
        for (int i = 0; i < flips; ++i)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        KwEOptions o(before);
        QDataStream in(bytes);
        const bool read = qtFormat ? o.readTagged(in, file) : o.readLegacy(in, file);
        if (!read && !differences(o, before).isEmpty())
            QFAIL(qPrintable(QStringLiteral("failed read in round %1 changed the options").arg(round)));
    }
}

void TstEOptionsStorage::settingsFallbacks()
{
    KwEOptions o(0);
    // init() has emptied the group, so what differs from set 0 afterwards comes from the fallbacks
    // in loadSettings().
    o.loadSettings(group);
    const KwEOptions set0(0);
    QCOMPARE(o.fractionGap(), 3);
    QCOMPARE(o.logicNot(), QStringLiteral("126"));
    // Set 0 has no logic codes, as macroAndLogicTexts() shows, so these seven come from the
    // fallbacks.
    QCOMPARE((QStringList{ o.logicAnd(), o.logicOr(), o.logicImplies(), o.logicQed(), o.logicIff(),
                           o.logicNor() }),
             (QStringList{ "8226", "8744", "8835", "8756", "8801", "8711" }));
    QCOMPARE(o.unitsList(), set0.unitsList());
    QCOMPARE(o.macroList(), set0.macroList());
    QCOMPARE((QList<int>{ o.lowerCase(), o.displayVect(), o.doubleCaps() }), (QList<int>{ 1, 3, 1 }));
    QCOMPARE(o.matrixVerticalSpacing(), 500);
    QCOMPARE(o.matrixHorizontalSpacing(), 500);
    QCOMPARE(o.font(), QFont(QStringLiteral("Times New Roman"), 12));
    QCOMPARE(o.generalPen().points(), 0.75);
    QCOMPARE(o.generalPen().color(), QColor(Qt::black));
    // AlignEquals is off in set 0 and on here, so loading from an empty group is not the same as
    // leaving the options alone.
    QVERIFY(o.forceEquationsToStandard() && o.alignEquals() && o.useRododevizEntry());
    // The reverse case: set 0 has these three flags on and the fallbacks turn them off.
    QVERIFY(!o.unitsBold() && !o.unitsItalic() && !o.quoteItalic());
    QCOMPARE(o.fontColor(), QColor(Qt::black));
    QVERIFY(o.useWingdings() && o.useOneFont() && o.detectColumnVectors()); // set 0's

    // Set 4 keeps its own values where the fallback is the current value.
    KwEOptions axes(4);
    // The same empty group gives another result for set 4, because the fallback for these fields
    // is what the object holds already.
    axes.loadSettings(group);
    QCOMPARE((QList<int>{ axes.lowerCase(), axes.displayVect(), axes.doubleCaps() }),
             (QList<int>{ 0, 0, 0 }));
    QVERIFY(axes.unitsList().isEmpty() && axes.macroList().isEmpty());
    QVERIFY(axes.useOneFont() && !axes.useWingdings() && !axes.shrinkNonAlgebraicFractions());
    QCOMPARE(axes.greekList(), QStringLiteral("pi,960"));
    QVERIFY(axes.minimalEntry());
}

void TstEOptionsStorage::settingsClamps_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("tab width above") << "TabWidth" << QVariant(100) << "80";
    // The gap is limited to 0 to 5: 9 comes out as 5, and -4 in the next row as 0.
    QTest::newRow("fraction gap above") << "FractionGap" << QVariant(9) << "5";
    QTest::newRow("fraction gap below") << "FractionGap" << QVariant(-4) << "0";
    // Text that is not a number loads as 0 and not as the fallback of an absent key.
    QTest::newRow("gap not a number") << "SqrtGap" << QVariant("wide") << "0";
    QTest::newRow("raise above") << "PowerRaise" << QVariant(1.5) << "1";
    QTest::newRow("raise below") << "PowerRaise" << QVariant(-0.5) << "0";
    // A number saved as text is accepted. The long result is 0.7 printed with the 17 digits dump()
    // uses.
    QTest::newRow("raise as text") << "PowerRaise" << QVariant("0.7") << "0.69999999999999996";
    QTest::newRow("row gap kept") << "MatrixVerticalSpacing" << QVariant(900) << "900";
    QTest::newRow("row gap above") << "MatrixVerticalSpacing" << QVariant(2500) << "1000";
    QTest::newRow("lower case above") << "LowerCase" << QVariant(7) << "2";
    QTest::newRow("spacing above") << "VerticalSpacing" << QVariant(6000) << "5000";
    QTest::newRow("negative style above") << "NegativeNumberStyle" << QVariant(3) << "2";
    QTest::newRow("arrow size above") << "VectorArrowSize" << QVariant(51) << "50";
}

void TstEOptionsStorage::settingsClamps()
{
    QFETCH(QString, key);
    QFETCH(QVariant, saved);
    QFETCH(QString, loaded);
    {
        // The scope ends the life of this QSettings before loadSettings() runs, and its destructor
        // hands over what has not been written yet.
        QSettings s;
        s.beginGroup(group);
        s.setValue(key, saved);
    }
    KwEOptions o(0);
    o.loadSettings(group);
    // The same key is used for the settings and for dump(), so a row can only test a field that
    // has the same name in both.
    QCOMPARE(dump(o).value(key), loaded);
}

void TstEOptionsStorage::settingsRoundTrip()
{
    const KwEOptions source = scrambled();
    source.saveSettings(group);

    QSettings s;
    s.beginGroup(group);
    QStringList expectedKeys = {
        "PowerRaise", "FractionGap", "SqrtGap", "BoxGap", "SqrtThickness1", "SqrtThickness2",
        "MultiplyStyle", "FracLevelMax", "PowerLevelMax", "FracLevelRatio", "PowerLevelRatio",
        "VectorArrowSize", "GeneralPen", "IntegralStyle", "PermCombStyle", "UnitsBold",
        "UnitsItalic", "QuoteBold", "QuoteItalic", "UnitsFont", "QuoteFont", "FunctionFont",
        "VectorFont", "GreekColor", "VariableColor", "FunctionColor", "UnitColor", "QuoteColor",
        "VectorColor", "redTicks", "ShrinkNonAlgebraicFractions", "ExpandSubtract",
        "NegativeNumberStyle", "MatrixVerticalSpacing", "MatrixHorizontalSpacing", "MatrixAlign",
        "UseWordFont", "useStandardFont", "useStandardFontSize", "forceEquationsToStandard",
        "FunctionsItalic", "FunctionsBold", "VariablesItalic", "VariablesBold", "GreekItalic",
        "GreekBold", "UsePhiVariant", "UseSigmaVariant", "UseThetaVariant", "UseUpsilonVariant",
        "UsePiVariant", "Font", "FontColor", "TabWidth", "VerticalSpacing", "LowerCase",
        "DisplayVect", "DoubleCaps", "DetectColumnVectors", "UnitsList", "MacroList",
        "RaiseDecimal", "UseRododevizEntry", "ThickVinculum", "UseIndicatedVectors",
        "UseAutomaticVectors", "UseWingdings", "WipeBackground", "VerticalAlignStyle",
        "AlignEquals", "UseOneFont", "ArrowHeadStyle", "logicAnd", "logicOr", "logicImplies",
        "logicIff", "logicNot", "logicQed", "logicNor",
    };
    for (char c = 'A'; c <= 'Z'; ++c)
        expectedKeys << QStringLiteral("Letters_") + QLatin1Char(c);
    QStringList keys = s.childKeys();
    // childKeys() promises no useful order, so both lists are sorted. Comparing them whole reports
    // a key too many as well as one that is missing.
    keys.sort();
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);
    s.endGroup();

    const KwEOptions reader(4);
    KwEOptions result(reader);
    result.loadSettings(group);
    // Just neverStored is passed this time. The settings hold the four settingsOnly fields too, so
    // those must come from the source.
    QCOMPARE(storageMismatches(result, source, reader, neverStored), QStringList());
}

KW_TEST_MAIN(TstEOptionsStorage)
#include "tst_eoptionsstorage.moc"
