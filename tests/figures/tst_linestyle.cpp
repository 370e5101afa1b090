#include "kwtest.h"
#include "kwteststreams.h"

#include "figures/lines/kweditdataline.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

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
    stream.setVersion(12);
    const bool ok = record.read(stream, fileVersion);
    if (consumed)
        *consumed = buffer.pos();
    return ok;
}

KwEditDataLine allOff()
{
    KwEditDataLine record;
    record.Angled = false;
    return record;
}

// The little-endian layouts of the older files.
struct RawBytes
{
    QByteArray bytes;
    RawBytes &i16(qint16 v) { return raw(qToLittleEndian(v)); }
    RawBytes &i32(qint32 v) { return raw(qToLittleEndian(v)); }
    RawBytes &f64(double v)
    {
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
        byte(quint8(t.size()));
        bytes.append(t);
        return *this;
    }
    // Line colour, fill colour, two style codes, thickness, lock.
    RawBytes &oldBase()
    {
        byte(0).byte(0).byte(255).byte(0);
        byte(0).byte(0).byte(0).byte(255);
        i32(0).i32(0);
        text("1pt");
        return byte(0);
    }
    // Height, weight and flags, the face name and the colour, as the old font record.
    RawBytes &oldFont(const QByteArray &face, qint32 height, const QColor &colour)
    {
        QByteArray b(52, '\0');
        const qint32 h = qToLittleEndian(height);
        memcpy(b.data(), &h, 4);
        const qint32 w = qToLittleEndian(qint32(400));
        memcpy(b.data() + 4, &w, 4);
        memcpy(b.data() + 12, face.constData(), size_t(qMin(face.size(), 31)));
        b[44] = char(colour.red());
        b[45] = char(colour.green());
        b[46] = char(colour.blue());
        bytes.append(b);
        return *this;
    }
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
    void settingsDefaults();
    void assignCopiesEverythingButTheLock();
};

void TestLineStyle::allOffWritesOnlyVersionAndFlags()
{
    const KwEditDataLine record = allOff();
    QCOMPARE(record.streamFlags(), qint16(0));
    QCOMPARE(written(record), basePart(record) + hex("0004" "0000"));

    // Read into a line that held marks and a label (one made from the defaults), it
    // gives the line written.
    KwEditDataLine back;
    back.Start = 3;
    back.Stop = 2;
    back.Mid = 4;
    back.Info = QStringLiteral("default");
    back.ShowMeasurement = true;
    back.Reverse = true;
    qint64 consumed = 0;
    QVERIFY(readInto(back, written(record), 7, &consumed));
    QCOMPARE(written(back), written(record));
    QCOMPARE(back.Info, QString());
    QVERIFY(!back.ShowMeasurement && !back.Reverse && !back.Angled);
}

void TestLineStyle::constructorValuesWriteTheLabelBlock()
{
    // Angled is on in a new record, so the label fields are written.
    const KwEditDataLine record;
    QByteArray expected = basePart(record) + hex("0004" "0008") + hex("3fe0000000000000")
                          + hex("ffffffff");
    expected += KwTest::streamBytes([&record](QDataStream &s) { s << record.Font << record.FontColor; });
    expected += hex("3fe0000000000000") // TextVertical
                + hex("00000002")       // EquationMode
                + hex("00" "00" "00")   // ClearBackground, ShowMeasurement, WithUnits
                + hex("00000002")       // DecimalPlaces
                + hex("00000001")       // TextSide
                + hex("01" "00");       // Angled, Reverse
    QCOMPARE(written(record).toHex(), expected.toHex());
}

void TestLineStyle::streamRoundTrip()
{
    KwEditDataLine record;
    record.Start = 3;
    record.Start_Size = 7;
    record.Stop = 13;
    record.Stop_Size = 4;
    record.Mid = 10;
    record.Mid_Size = 9;
    record.Mid_Pos = 0.25;
    record.TextHorizontal = 0.75;
    record.Info = QStringLiteral("AB = x^2");
    record.Font = QFont(QStringLiteral("Liberation Sans"), 14);
    record.FontColor = QColor(10, 20, 30);
    record.TextVertical = -1.5;
    record.EquationMode = 1;
    record.ClearBackground = true;
    record.WithUnits = true;
    record.DecimalPlaces = 4;
    record.TextSide = -1;
    record.Reverse = true;
    const QByteArray bytes = written(record);

    KwEditDataLine back;
    qint64 consumed = 0;
    QVERIFY(readInto(back, bytes, 7, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    QCOMPARE(written(back), bytes);
    QCOMPARE(back.Info, record.Info);
    QCOMPARE(back.Font.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(back.TextSide, -1);
    QVERIFY(back.Reverse);
    QCOMPARE(back.Mid_Pos, 0.25);
    QCOMPARE(back.Version, qint16(4));
}

void TestLineStyle::olderCurrentVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("angledRead");
    QTest::addColumn<bool>("reverseRead");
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
    source.Info = QStringLiteral("a");
    source.Angled = false;
    source.Reverse = false;
    source.TextSide = -1;
    QByteArray bytes = written(source);
    const int head = basePart(source).size();
    bytes[head + 1] = char(version);
    // Drop the fields the version did not have.
    bytes.chop((version < 4 ? 1 : 0) + (version < 3 ? 1 : 0));

    KwEditDataLine target;
    target.Angled = true;
    target.Reverse = true;
    qint64 consumed = 0;
    QVERIFY(readInto(target, bytes, 7, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    QCOMPARE(target.TextSide, -1);
    QCOMPARE(target.Angled, !angledRead);
    QCOMPARE(target.Reverse, !reverseRead);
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
    bytes += hex("00000008" "00000001");

    KwEditDataLine record;
    record.Start = 5;
    record.Mid = 0;
    qint64 consumed = 0;
    QVERIFY(readInto(record, bytes, 5, &consumed));
    QCOMPARE(consumed, qint64(bytes.size()));
    QCOMPARE(record.Stop, 2);
    QCOMPARE(int(record.Stop_Size), 7);
    // Marks the record does not carry are none, lowered all the same.
    QCOMPARE(record.Start, -10);
    QCOMPARE(record.Mid, -10);
    QCOMPARE(record.TextVertical, -0.5);
    QCOMPARE(record.EquationMode, 1);
    QCOMPARE(record.Info, QStringLiteral("t"));
}

void TestLineStyle::legacyLayout_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QVariant>("convert");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("vertical");
    QTest::newRow("KwD4, no factor, above") << 4 << QVariant() << -0.25 << 5 << 0.75;
    QTest::newRow("KwD4, factor 3, below") << 4 << QVariant(3.0) << 0.25 << 15 << -0.75;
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
    if (convert.isValid())
        settings.setValue(QStringLiteral("KwD4ArrowConvert"), convert);
    else
        settings.remove(QStringLiteral("KwD4ArrowConvert"));
    settings.sync();

    RawBytes raw;
    raw.oldBase().i16(2).i16(1 | 4 | 8);
    raw.i32(2).byte(10);                   // start mark
    raw.i32(6).byte(10).f64(0.4);          // middle mark and its position
    raw.f64(0.6).text("label").oldFont("Liberation Sans", 11, QColor(200, 0, 0));
    raw.f64(offset).i32(1).byte(1).byte(0).byte(1).i32(3).i32(-1);

    KwEditDataLine record;
    record.Angled = true;
    qint64 consumed = 0;
    QVERIFY(readInto(record, raw.bytes, generation, &consumed));
    QCOMPARE(consumed, qint64(raw.bytes.size()));
    QCOMPARE(record.Start, 2);
    QCOMPARE(int(record.Start_Size), size);
    QCOMPARE(record.Mid, 6);
    QCOMPARE(int(record.Mid_Size), size);
    QCOMPARE(record.Mid_Pos, 0.4);
    QCOMPARE(record.TextHorizontal, 0.6);
    QCOMPARE(record.Info, QStringLiteral("label"));
    QCOMPARE(record.Font.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(record.FontColor, QColor(200, 0, 0));
    QCOMPARE(record.TextVertical, vertical);
    QCOMPARE(record.EquationMode, 1);
    QVERIFY(record.ClearBackground);
    QVERIFY(!record.ShowMeasurement);
    QVERIFY(record.WithUnits);
    QCOMPARE(record.DecimalPlaces, 3);
    QCOMPARE(record.TextSide, -1);
    // The old layouts have no Angled.
    QVERIFY(record.Angled);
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
    QVERIFY(!readInto(other, raw.bytes, 7));
}

void TestLineStyle::keyedForm()
{
    KwEditDataLine record;
    record.Stop = 2;
    record.Stop_Size = 12;
    record.Mid_Pos = 0.25;
    record.Info = QStringLiteral("m");
    record.Font = QFont(QStringLiteral("Liberation Serif"), 12);
    record.FontColor = QColor(1, 2, 3);
    record.TextSide = -1;
    const QString text = record.toRecordText(0);
    QVERIFY2(text.contains(QStringLiteral("0,10,2,12,0,10,0.25")), qPrintable(text));
    const QString info = QStringList{QStringLiteral("0.5"), QStringLiteral("m"),
                                     record.Font.toString(), QStringLiteral("1"),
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
    QCOMPARE(back.Stop, 2);
    QCOMPARE(int(back.Stop_Size), 12);
    QCOMPARE(back.Mid_Pos, 0.25);
    QCOMPARE(back.Info, QStringLiteral("m"));
    QCOMPARE(back.FontColor, QColor(1, 2, 3));
    QCOMPARE(back.TextSide, -1);
    QCOMPARE(back.Font.family(), QStringLiteral("Liberation Serif"));

    // Without marks or label both texts stay empty, and reading them gives a line
    // without them, whatever the line read into held (a line made from the defaults).
    KwEditDataLine plain = allOff();
    const QString empty = plain.toRecordText(0);
    KwEditDataLine kept;
    kept.Stop = 9;
    kept.Info = QStringLiteral("keep");
    kept.ShowMeasurement = true;
    kept.fromRecordText(empty);
    QCOMPARE(kept.Stop, 0);
    QCOMPARE(kept.Info, QString());
    QVERIFY(!kept.ShowMeasurement);
    QCOMPARE(kept.toRecordText(0), empty);
}

void TestLineStyle::keyedInfoWithFewFields()
{
    // A record text as Qt 5.15 writes fonts, with only three label fields.
    KwEditDataLine source = allOff();
    source.Info = QStringLiteral("x");
    QString text = source.toRecordText(0);
    const int at = text.indexOf(QStringLiteral("0.5\tx\t"));
    QVERIFY(at > 0);
    const int end = text.indexOf(QStringLiteral("|>"), at);
    text.replace(at, end - at,
                 QStringLiteral("0.25\tshort\tLiberation Mono,9,-1,5,50,0,0,0,0,0"));

    KwEditDataLine record;
    record.FontColor = QColor(9, 9, 9);
    record.TextSide = -1;
    record.fromRecordText(text);
    QCOMPARE(record.TextHorizontal, 0.25);
    QCOMPARE(record.Info, QStringLiteral("short"));
    QCOMPARE(record.Font.family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(record.Font.pointSize(), 9);
    QCOMPARE(record.FontColor, QColor(9, 9, 9));
    QCOMPARE(record.TextSide, -1);
}

void TestLineStyle::settingsDefaults()
{
    QSettings().remove(QStringLiteral("Line"));
    KwEditDataLine partial;
    partial.Stop = 7;
    partial.Info = QStringLiteral("kept");
    partial.loadDefaults(false);
    QCOMPARE(partial.Stop, 7);
    QCOMPARE(partial.Info, QStringLiteral("kept"));
    QVERIFY(!partial.Angled);
    QCOMPARE(partial.EquationMode, 0);
    QCOMPARE(partial.FontColor, QColor(Qt::black));
    QCOMPARE(partial.Font.family(), QStringLiteral("Times New Roman"));

    KwEditDataLine full;
    full.loadDefaults(true);
    QCOMPARE(full.Stop, 2);
    QVERIFY(full.Info.isEmpty());

    full.Mid = 4;
    full.TextSide = -1;
    full.Reverse = true;
    full.saveDefaults();
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Line/Stop")).toInt(), 2);
    QCOMPARE(settings.value(QStringLiteral("Line/Mid")).toInt(), 4);
    settings.beginGroup(QStringLiteral("Line"));
    QVERIFY(!settings.contains(QStringLiteral("TextSide")));
    QVERIFY(!settings.contains(QStringLiteral("Reverse")));
    QCOMPARE(settings.childKeys().size(), 18);
    settings.endGroup();

    KwEditDataLine again;
    again.loadDefaults(true);
    QCOMPARE(again.Mid, 4);
    QCOMPARE(again.TextSide, 1);
}

void TestLineStyle::assignCopiesEverythingButTheLock()
{
    KwEditDataLine source;
    source.Start = 4;
    source.Stop_Size = 3;
    source.Info = QStringLiteral("i");
    source.TextSide = -1;
    source.Reverse = true;
    source.Angled = false;
    source.m_LockCP = true;
    source.m_LineThickness = QStringLiteral("3pt");
    KwEditDataLine target;
    target.assign(source);
    QCOMPARE(written(target), written(source).replace(basePart(source), basePart(target)));
    QVERIFY(!target.m_LockCP);
    QCOMPARE(target.m_LineThickness, QStringLiteral("3pt"));
    QCOMPARE(target.TextSide, -1);
}

KW_TEST_MAIN(TestLineStyle)
#include "tst_linestyle.moc"
