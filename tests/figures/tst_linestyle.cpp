/*
 * Pins down how a line style is stored, as bytes, as keyed text and as settings. Expected bytes
 * are put together by hand: the base part is taken from the record itself and the line's own
 * fields are appended, while RawBytes builds the older little-endian layouts from nothing.
 * readInto feeds such bytes to the record under a chosen file generation, which selects the
 * layout, and reports how far the reader got. Many tests first give the target record other
 * values, so that a field left unread can be told from one that was read or reset.
 */
#include "kwtest.h"
#include "kwteststreams.h"

#include "figures/lines/kweditdataline.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>

namespace {

// Adjacent literals such as "0004" "0000" are joined before decoding, so the gaps merely mark
// where one field ends.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The qualified call bypasses the override and writes the inherited fields alone. Expectations
// built on it stay valid when the base layout changes, and its size tells where the line's own
// fields begin.
QByteArray basePart(const KwEditDataLine &record)
{
    return KwTest::streamBytes([&record](QDataStream &s) { record.KwEditData::write(s); });
}

QByteArray written(const KwEditDataLine &record)
{
    return KwTest::streamBytes([&record](QDataStream &s) { record.write(s); });
}

// Reads bytes at a file generation into record; returns the reader's answer.
bool readInto(KwEditDataLine &record, const QByteArray &bytes, int generation,
              qint64 *consumed = nullptr)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    // Sets how QString, QFont and QColor are encoded, so it has to match the version the bytes
    // were written with.
    stream.setVersion(12);
    const bool ok = record.read(stream, fileVersion);
    // Filled in after failure too. Comparing it with the number of bytes given shows that the
    // reader neither stopped short nor left a field behind.
    if (consumed)
        *consumed = buffer.pos();
    return ok;
}

// A new record has no marks and no text but does have Angled on, which alone is enough to have the
// label block written; clearing it leaves no block at all.
KwEditDataLine allOff()
{
    KwEditDataLine record;
    record.setAngled(false);
    return record;
}

// The little-endian layouts of the older files.
struct RawBytes
{
    // The methods append and return the object, so the order of a chain is the byte order of the
    // file.
    QByteArray bytes;
    RawBytes &i16(qint16 v) { return raw(qToLittleEndian(v)); }
    RawBytes &i32(qint32 v) { return raw(qToLittleEndian(v)); }
    RawBytes &f64(double v)
    {
        // The double is copied into an integer of the same size, because the byte order is swapped
        // on integers.
        quint64 bits;
        memcpy(&bits, &v, 8);
        return raw(qToLittleEndian(bits));
    }
    RawBytes &byte(quint8 v)
    {
        bytes.append(char(v));
        return *this;
    }
    // A counted string with the one-byte length prefix.
    RawBytes &text(const QByteArray &t)
    {
        // The length has one byte, so the text must not exceed 255 bytes; at 256 the prefix would
        // wrap to 0 while the bytes were still appended.
        byte(quint8(t.size()));
        bytes.append(t);
        return *this;
    }
    // Line colour, fill colour, two style codes, thickness, lock.
    RawBytes &oldBase()
    {
        // 21 bytes in all: 4 + 4 for the colours, 8 for the codes, 4 for the counted "1pt" and 1
        // for the lock.
        byte(0).byte(0).byte(255).byte(0);
        byte(0).byte(0).byte(0).byte(255);
        i32(0).i32(0);
        text("1pt");
        return byte(0);
    }
    // Height, weight and flags, the face name and the colour, as the old font record.
    RawBytes &oldFont(const QByteArray &face, qint32 height, const QColor &colour)
    {
        // A fixed 52-byte block: height at 0, weight at 4, flags from 8, face name from 12 and
        // colour from 44. What is not set stays zero.
        QByteArray b(52, '\0');
        const qint32 h = qToLittleEndian(height);
        memcpy(b.data(), &h, 4);
        const qint32 w = qToLittleEndian(qint32(400));
        memcpy(b.data() + 4, &w, 4);
        // The name has 32 bytes, 12 to 43. Copying at most 31 leaves a terminating zero and keeps
        // a long name out of the colour.
        memcpy(b.data() + 12, face.constData(), size_t(qMin(face.size(), 31)));
        b[44] = char(colour.red());
        b[45] = char(colour.green());
        b[46] = char(colour.blue());
        bytes.append(b);
        return *this;
    }
    // Copies the value as it lies in memory, so the caller must already have put it in
    // little-endian order.
    template <typename T>
    RawBytes &raw(T v)
    {
        bytes.append(reinterpret_cast<const char *>(&v), sizeof v);
        return *this;
    }
};

} // namespace

// The line style record: its stream form in the current and the two old layouts, its
// keyed form and its settings group.
class TestLineStyle : public QObject
{
    Q_OBJECT

private slots:
    void allOffWritesOnlyVersionAndFlags();
    void constructorValuesWriteTheLabelBlock();
    void streamRoundTrip();
    void olderCurrentVersions_data();
    void olderCurrentVersions();
    void versionOneLowersMarks();
    void legacyLayout_data();
    void legacyLayout();
    void legacyReaderRefusesCurrentFiles();
    void keyedForm();
    void keyedInfoWithFewFields();
    void keyedArrowsOfADecimalComma_data();
    void keyedArrowsOfADecimalComma();
    void settingsDefaults();
    void assignCopiesEverythingButTheLock();
};

void TestLineStyle::allOffWritesOnlyVersionAndFlags()
{
    const KwEditDataLine record = allOff();
    QCOMPARE(record.streamFlags(), qint16(0));
    // Version 4 and an empty flag word, both big-endian as QDataStream writes them by default,
    // with nothing after them.
    QCOMPARE(written(record), basePart(record) + hex("0004" "0000"));

    // Read into a line that held marks and a label (one made from the defaults), it
    // gives the line written.
    KwEditDataLine back;
    back.setStart(3);
    back.setStop(2);
    back.setMid(4);
    back.setInfo(QStringLiteral("default"));
    back.setShowMeasurement(true);
    back.setReverse(true);
    qint64 consumed = 0;
    QVERIFY(readInto(back, written(record), 7, &consumed));
    QCOMPARE(written(back), written(record));
    QCOMPARE(back.info(), QString());
    QVERIFY(!back.showMeasurement() && !back.reverse() && !back.angled());
}

void TestLineStyle::constructorValuesWriteTheLabelBlock()
{
    // Angled is on in a new record, so the label fields are written.
    const KwEditDataLine record;
    // Flag 8 announces the label block. It starts with the horizontal text position, 0.5 as a
    // big-endian double, and the text, where ffffffff is QDataStream's mark for a null string; an
    // empty one that is not null would be 00000000.
    QByteArray expected = basePart(record) + hex("0004" "0008") + hex("3fe0000000000000")
                          + hex("ffffffff");
    // Font and colour are streamed by Qt itself, so the test does not depend on how Qt encodes
    // them.
    expected += KwTest::streamBytes([&record](QDataStream &s) { s << record.font() << record.fontColor(); });
    expected += hex("3fe0000000000000") // TextVertical
                + hex("00000002")       // EquationMode
                + hex("00" "00" "00")   // ClearBackground, ShowMeasurement, WithUnits
                + hex("00000002")       // DecimalPlaces
                + hex("00000001")       // TextSide
                + hex("01" "00");       // Angled, Reverse
    // Compared as hex text, so that a failure prints readable bytes.
    QCOMPARE(written(record).toHex(), expected.toHex());
}

void TestLineStyle::streamRoundTrip()
{
    // Start, stop and middle mark and the label are all set, so none of the optional blocks is
    // missing from the bytes.
    KwEditDataLine record;
    record.setStart(3);
    record.setStartSize(7);
    record.setStop(13);
    record.setStopSize(4);
    record.setMid(10);
    record.setMidSize(9);
    record.setMidPos(0.25);
    record.setTextHorizontal(0.75);
    record.setInfo(QStringLiteral("AB = x^2"));
    record.setFont(QFont(QStringLiteral("Liberation Sans"), 14));
    record.setFontColor(QColor(10, 20, 30));
    record.setTextVertical(-1.5);
    record.setEquationMode(1);
    record.setClearBackground(true);
    record.setWithUnits(true);
    record.setDecimalPlaces(4);
    record.setTextSide(-1);
    record.setReverse(true);
    const QByteArray bytes = written(record);

    KwEditDataLine back;
    qint64 consumed = 0;
    QVERIFY(readInto(back, bytes, 7, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    // Writing the copy again compares every stored field at once, including those without a check
    // of their own below.
    QCOMPARE(written(back), bytes);
    QCOMPARE(back.info(), record.info());
    QCOMPARE(back.font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(back.textSide(), -1);
    QVERIFY(back.reverse());
    QCOMPARE(back.midPos(), 0.25);
    QCOMPARE(back.version(), qint16(4));
}

void TestLineStyle::olderCurrentVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("angledRead");
    QTest::addColumn<bool>("reverseRead");
    // The two flags tell whether the version has Angled and Reverse in the stream: version 3 added
    // the first, version 4 the second.
    QTest::newRow("version 2") << 2 << false << false;
    QTest::newRow("version 3") << 3 << true << false;
    QTest::newRow("version 4") << 4 << true << true;
}

void TestLineStyle::olderCurrentVersions()
{
    QFETCH(int, version);
    QFETCH(bool, angledRead);
    QFETCH(bool, reverseRead);
    KwEditDataLine source;
    // With Angled off, it is the text that keeps the label block, and so the fields under test, in
    // the stream.
    source.setInfo(QStringLiteral("a"));
    source.setAngled(false);
    source.setReverse(false);
    source.setTextSide(-1);
    QByteArray bytes = written(source);
    const int head = basePart(source).size();
    // The version is a big-endian 16-bit number right after the base part, so head + 1 is its low
    // byte.
    bytes[head + 1] = char(version);
    // Drop the fields the version did not have.
    bytes.chop((version < 4 ? 1 : 0) + (version < 3 ? 1 : 0));

    KwEditDataLine target;
    // The target starts with true while the stream holds false, so afterwards false means the
    // field was read and true that it was left alone.
    target.setAngled(true);
    target.setReverse(true);
    qint64 consumed = 0;
    QVERIFY(readInto(target, bytes, 7, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    QCOMPARE(target.textSide(), -1);
    QCOMPARE(target.angled(), !angledRead);
    QCOMPARE(target.reverse(), !reverseRead);
}

void TestLineStyle::versionOneLowersMarks()
{
    const KwEditDataLine base = allOff();
    // Version 1, stop mark 12 of size 7, the label with alignment code 8.
    QByteArray bytes = basePart(base) + hex("0001" "000a") + hex("0000000c" "07");
    bytes += KwTest::streamBytes([](QDataStream &s) {
        s << 0.3 << QStringLiteral("t") << QFont(QStringLiteral("Liberation Serif"), 12)
          << QColor(1, 2, 3);
    });
    // The version 1 label ends with the alignment code and the equation mode. The fields that
    // later versions put after them are absent, and a reader expecting them would run past the
    // end.
    bytes += hex("00000008" "00000001");

    KwEditDataLine record;
    // Set so that the test can tell a start mark reset by reading from one that merely survived.
    record.setStart(5);
    record.setMid(0);
    qint64 consumed = 0;
    QVERIFY(readInto(record, bytes, 5, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    // Version 1 marks are lowered by 10: 12 becomes 2, and a missing mark, 0, becomes -10.
    QCOMPARE(record.stop(), 2);
    QCOMPARE(int(record.stopSize()), 7);
    // Marks the record does not carry are none, lowered all the same.
    QCOMPARE(record.start(), -10);
    QCOMPARE(record.mid(), -10);
    // Alignment code 8 turns into half a unit on the negative side.
    QCOMPARE(record.textVertical(), -0.5);
    QCOMPARE(record.equationMode(), 1);
    QCOMPARE(record.info(), QStringLiteral("t"));
}

void TestLineStyle::legacyLayout_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QVariant>("convert");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("vertical");
    // The bytes hold size 10 for both marks. It comes out as 5 without a factor and as 15 with
    // factor 3, which fits 10 * factor / 2 with a missing factor counted as 1.
    QTest::newRow("KwD4, no factor, above") << 4 << QVariant() << -0.25 << 5 << 0.75;
    // The offset changes sign and moves another 0.5 away from the line: 0.25 becomes -0.75, and
    // -0.25 in the row above becomes 0.75.
    QTest::newRow("KwD4, factor 3, below") << 4 << QVariant(3.0) << 0.25 << 15 << -0.75;
    // Zero goes with the positive offsets, to -0.5.
    QTest::newRow("KwD3, no factor") << 3 << QVariant() << 0.0 << 5 << -0.5;
}

void TestLineStyle::legacyLayout()
{
    QFETCH(int, generation);
    QFETCH(QVariant, convert);
    QFETCH(double, offset);
    QFETCH(int, size);
    QFETCH(double, vertical);
    QSettings settings;
    // An invalid QVariant stands for an absent key, so a factor stored by an earlier row has to be
    // removed.
    if (convert.isValid())
        settings.setValue(QStringLiteral("KwD4ArrowConvert"), convert);
    else
        settings.remove(QStringLiteral("KwD4ArrowConvert"));
    settings.sync();

    RawBytes raw;
    // Layout version 2, then the flags for start mark (1), middle mark (4) and label (8). The stop
    // flag (2) is off, so no stop block may follow.
    raw.oldBase().i16(2).i16(1 | 4 | 8);
    raw.i32(2).byte(10);                   // start mark
    raw.i32(6).byte(10).f64(0.4);          // middle mark and its position
    raw.f64(0.6).text("label").oldFont("Liberation Sans", 11, QColor(200, 0, 0));
    // Offset, equation mode, the three switches ClearBackground, ShowMeasurement and WithUnits,
    // the decimals and the text side. The switches alternate, so a swap of neighbours would show.
    raw.f64(offset).i32(1).byte(1).byte(0).byte(1).i32(3).i32(-1);

    KwEditDataLine record;
    record.setAngled(true);
    qint64 consumed = 0;
    QVERIFY(readInto(record, raw.bytes, generation, &consumed));
    QCOMPARE(consumed, qint64(raw.bytes.size()));
    QCOMPARE(record.start(), 2);
    QCOMPARE(int(record.startSize()), size);
    QCOMPARE(record.mid(), 6);
    QCOMPARE(int(record.midSize()), size);
    QCOMPARE(record.midPos(), 0.4);
    QCOMPARE(record.textHorizontal(), 0.6);
    QCOMPARE(record.info(), QStringLiteral("label"));
    QCOMPARE(record.font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(record.fontColor(), QColor(200, 0, 0));
    QCOMPARE(record.textVertical(), vertical);
    QCOMPARE(record.equationMode(), 1);
    QVERIFY(record.clearBackground());
    QVERIFY(!record.showMeasurement());
    QVERIFY(record.withUnits());
    QCOMPARE(record.decimalPlaces(), 3);
    QCOMPARE(record.textSide(), -1);
    // The old layouts have no Angled.
    QVERIFY(record.angled());
    settings.remove(QStringLiteral("KwD4ArrowConvert"));
}

void TestLineStyle::legacyReaderRefusesCurrentFiles()
{
    RawBytes raw;
    raw.oldBase().i16(0);
    KwEditDataLine record;
    QVERIFY(readInto(record, raw.bytes, 4));
    // The current reader does not take the old layout.
    KwEditDataLine other;
    // The same bytes were accepted at generation 4, so it is the generation that decides which
    // layout is expected.
    QVERIFY(!readInto(other, raw.bytes, 7));
}

void TestLineStyle::keyedForm()
{
    KwEditDataLine record;
    record.setStop(2);
    record.setStopSize(12);
    record.setMidPos(0.25);
    record.setInfo(QStringLiteral("m"));
    record.setFont(QFont(QStringLiteral("Liberation Serif"), 12));
    record.setFontColor(QColor(1, 2, 3));
    record.setTextSide(-1);
    const QString text = record.toRecordText(0);
    // Mark and size for start, stop and middle, then the middle position. Absent marks are written
    // too, as 0 with the default size 10.
    QVERIFY2(text.contains(QStringLiteral("0,10,2,12,0,10,0.25")), qPrintable(text));
    // The label fields are separated by tabs, and the colour takes three of them. The order is not
    // that of the stream: after the vertical position come the three switches, not the equation
    // mode, which is 2 in a new record.
    const QString info = QStringList{QStringLiteral("0.5"), QStringLiteral("m"),
                                     record.font().toString(), QStringLiteral("1"),
                                     QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("0.5"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("2"), QStringLiteral("-1"),
                                     QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("0")}
                             .join(QChar(9));
    QVERIFY2(text.contains(info), qPrintable(text));

    KwEditDataLine back;
    back.fromRecordText(text);
    QCOMPARE(back.stop(), 2);
    QCOMPARE(int(back.stopSize()), 12);
    QCOMPARE(back.midPos(), 0.25);
    QCOMPARE(back.info(), QStringLiteral("m"));
    QCOMPARE(back.fontColor(), QColor(1, 2, 3));
    QCOMPARE(back.textSide(), -1);
    QCOMPARE(back.font().family(), QStringLiteral("Liberation Serif"));

    // Without marks or label both texts stay empty, and reading them gives a line
    // without them, whatever the line read into held (a line made from the defaults).
    KwEditDataLine plain = allOff();
    const QString empty = plain.toRecordText(0);
    KwEditDataLine kept;
    kept.setStop(9);
    kept.setInfo(QStringLiteral("keep"));
    kept.setShowMeasurement(true);
    kept.fromRecordText(empty);
    QCOMPARE(kept.stop(), 0);
    QCOMPARE(kept.info(), QString());
    QVERIFY(!kept.showMeasurement());
    // Writing the emptied record gives the same text, which also covers the fields not checked one
    // by one.
    QCOMPARE(kept.toRecordText(0), empty);
}

void TestLineStyle::keyedInfoWithFewFields()
{
    // A record text as Qt 5.15 writes fonts, with only three label fields.
    KwEditDataLine source = allOff();
    source.setInfo(QStringLiteral("x"));
    QString text = source.toRecordText(0);
    // The label value is found by its first two fields, the position 0.5 and the text x.
    const int at = text.indexOf(QStringLiteral("0.5\tx\t"));
    QVERIFY(at > 0);
    // The next closing mark ends the value, so the replacement leaves the rest of the record text
    // as it was.
    const int end = text.indexOf(QStringLiteral("|>"), at);
    text.replace(at, end - at,
                 QStringLiteral("0.25\tshort\tLiberation Mono,9,-1,5,50,0,0,0,0,0"));

    KwEditDataLine record;
    // Colour and side are set to unusual values beforehand, because the shortened label does not
    // mention them. Fields missing from a label that is present keep what the record held, whereas
    // a missing label resets the text.
    record.setFontColor(QColor(9, 9, 9));
    record.setTextSide(-1);
    record.fromRecordText(text);
    QCOMPARE(record.textHorizontal(), 0.25);
    QCOMPARE(record.info(), QStringLiteral("short"));
    QCOMPARE(record.font().family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(record.font().pointSize(), 9);
    QCOMPARE(record.fontColor(), QColor(9, 9, 9));
    QCOMPARE(record.textSide(), -1);
}

void TestLineStyle::keyedArrowsOfADecimalComma_data()
{
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<double>("midPos");
    QTest::addColumn<int>("midSize");
    // An older version wrote the position in the user's decimals, so "0,5" split the text
    // into eight parts; a whole position stays seven parts either way.
    QTest::newRow("comma, middle") << "0,10,2,12,3,8,0,5" << 0.5 << 8;
    // Of the eight parts the last two, 0 and 35, are joined to 0.35, and the sixth is still the
    // middle size, 8.
    QTest::newRow("comma, two decimals") << "0,10,2,12,3,8,0,35" << 0.35 << 8;
    QTest::newRow("point") << "0,10,2,12,3,8,0.5" << 0.5 << 8;
    QTest::newRow("whole") << "0,10,2,12,3,8,1" << 1.0 << 8;
}

void TestLineStyle::keyedArrowsOfADecimalComma()
{
    QFETCH(QString, arrows);
    QFETCH(double, midPos);
    QFETCH(int, midSize);
    KwEditDataLine record;
    // A minimal record text with the arrows and their flag; the label is left out altogether.
    record.fromRecordText(QStringLiteral("<|KwEditDataLine=<|arrows=%1|><|hasArrow=T|>|>").arg(arrows));
    QCOMPARE(record.stop(), 2);
    QCOMPARE(record.mid(), 3);
    QCOMPARE(int(record.midSize()), midSize);
    QCOMPARE(record.midPos(), midPos);
    // Written again in the stored form.
    QVERIFY2(record.toRecordText(0).contains(QStringLiteral("arrows=0,10,2,12,3,8,") + QString::number(midPos)),
             qPrintable(record.toRecordText(0)));
}

void TestLineStyle::settingsDefaults()
{
    // With the group gone, the loads below fall back on the built-in defaults.
    QSettings().remove(QStringLiteral("Line"));
    KwEditDataLine partial;
    partial.setStop(7);
    partial.setInfo(QStringLiteral("kept"));
    // With false, the marks and the text stay while the way the label looks is replaced. The
    // built-in values differ from those of the constructor: Angled is off here and the equation
    // mode is 0 instead of 2.
    partial.loadDefaults(false);
    QCOMPARE(partial.stop(), 7);
    QCOMPARE(partial.info(), QStringLiteral("kept"));
    QVERIFY(!partial.angled());
    QCOMPARE(partial.equationMode(), 0);
    QCOMPARE(partial.fontColor(), QColor(Qt::black));
    QCOMPARE(partial.font().family(), QStringLiteral("Times New Roman"));

    KwEditDataLine full;
    full.loadDefaults(true);
    // With true, the marks and the text are replaced as well; the built-in default has stop mark
    // 2.
    QCOMPARE(full.stop(), 2);
    QVERIFY(full.info().isEmpty());

    full.setMid(4);
    full.setTextSide(-1);
    full.setReverse(true);
    full.saveDefaults();
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Line/Stop")).toInt(), 2);
    QCOMPARE(settings.value(QStringLiteral("Line/Mid")).toInt(), 4);
    // Inside the group the keys are relative, and childKeys counts those of the line alone.
    settings.beginGroup(QStringLiteral("Line"));
    QVERIFY(!settings.contains(QStringLiteral("TextSide")));
    QVERIFY(!settings.contains(QStringLiteral("Reverse")));
    // The exact count catches a field that is newly saved or no longer saved, so it has to change
    // along with saveDefaults.
    QCOMPARE(settings.childKeys().size(), 18);
    settings.endGroup();

    KwEditDataLine again;
    again.loadDefaults(true);
    QCOMPARE(again.mid(), 4);
    // The side was -1 when the defaults were saved, but it is not among them, so the new record
    // keeps its own 1.
    QCOMPARE(again.textSide(), 1);
}

void TestLineStyle::assignCopiesEverythingButTheLock()
{
    KwEditDataLine source;
    source.setStart(4);
    source.setStopSize(3);
    source.setInfo(QStringLiteral("i"));
    source.setTextSide(-1);
    source.setReverse(true);
    source.setAngled(false);
    source.setLocked(true);
    source.setLineThickness(QStringLiteral("3pt"));
    KwEditDataLine target;
    target.assign(source);
    // The two base parts differ because the lock is not copied. Putting the target's base part in
    // place of the source's leaves the line's own fields to be compared.
    QCOMPARE(written(target), written(source).replace(basePart(source), basePart(target)));
    QVERIFY(!target.isLocked());
    // The thickness lies in the base part, which the comparison above took from the target itself,
    // so it needs this separate check.
    QCOMPARE(target.lineThickness(), QStringLiteral("3pt"));
    QCOMPARE(target.textSide(), -1);
}

KW_TEST_MAIN(TestLineStyle)
#include "tst_linestyle.moc"
