/*
 * Checks the options of a plotted function in the forms they are kept in: record text, versioned
 * Qt stream, settings and older raw layouts. changedOptions() supplies a record with many
 * non-default values, and streamBytes() turns a record into bytes so that two can be compared in
 * one step. Older inputs are built by hand: olderStream() writes earlier stream versions, RawBytes
 * the little-endian blocks. Round trips show that written values come back; the other tests pin
 * defaults, bounds, what a field absent from the input ends up as and what a refused read leaves
 * untouched.
 */
#include "kwtest.h"

#include "foundation/record/kwrecord.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwoptionfunction4.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Little-endian raw fields of the old program's files.
class RawBytes
{
public:
    // The appending methods return the object, so a chained call reads in file order.
    // qToLittleEndian gives the same bytes on any host: int16(3) appends 03 00.
    RawBytes &int16(qint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_bytes.append(b, 2);
        return *this;
    }
    RawBytes &int32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    RawBytes &real(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        m_bytes.append(b, 8);
        return *this;
    }
    RawBytes &flag(bool v)
    {
        m_bytes.append(char(v ? 1 : 0));
        return *this;
    }
    // A string is one length byte followed by its characters, with no terminator: "x^2" becomes 03
    // and three characters. The single length byte limits a text to 255 characters.
    RawBytes &text(const char *s)
    {
        m_bytes.append(char(qstrlen(s)));
        m_bytes.append(s);
        return *this;
    }
    // Takes a QByteArray and not a C string because these fields may contain zero bytes, which
    // would end a C string early. Callers pass the length explicitly for the same reason.
    RawBytes &bytes(const QByteArray &b)
    {
        m_bytes.append(b);
        return *this;
    }
    // Style code, colour as blue, green, red, alpha, width in hundredths of a mm.
    RawBytes &pen(qint32 style, const QColor &c, double hundredths)
    {
        // The block takes 16 bytes: four for the style, four for the colour and eight for the
        // width. QColor(200, 0, 0) gives the colour bytes 00 00 C8 FF, since alpha defaults to
        // 255.
        int32(style);
        m_bytes.append(char(c.blue())).append(char(c.green())).append(char(c.red())).append(char(c.alpha()));
        return real(hundredths);
    }
    QByteArray data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Serves as an equality test for whole records: equal bytes mean equal streamed fields. Slot
// number and class name are not covered, as copyKeepsSlot() shows by getting equal bytes from
// records that differ in both.
QByteArray streamBytes(const KwOptionFunction4 &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    KwOptionFunction3::writeStream(out, o);
    return bytes;
}

KwOptionFunction4 changedOptions()
{
    KwOptionFunction4 o;
    // This has to come first, because it sets the whole record to the defaults of slot 7 and would
    // undo the changes below.
    o.setDefaults(7);
    o.setEntered(QStringLiteral("y=sin(x)"));
    o.setStripped(QStringLiteral("sin(x)"));
    o.setHAsym(true);
    o.setShowLow(false);
    o.setShadeBrush(QBrush(QColor(10, 20, 30, 40)));
    o.pen().setWidthText(QStringLiteral("3.5pt"));
    // The sizes and the point style differ from their defaults and from each other (7, 8, 6, 9,
    // 12, 13), so a reader that skips one or swaps two of them is noticed.
    o.setEndCircleSize(7);
    o.setPointDiscontinuitySize(8);
    o.setPointStyle(6);
    o.setPointSize(9);
    o.firstDerivPen().setWidthText(QStringLiteral("1pt"));
    o.setShowDerivative(true);
    o.setPlotAsPoints(true);
    o.setPointDelta(QStringLiteral("pi/4"));
    o.setShowPointLines(true);
    o.setVectorArrowSize(12);
    o.setOutOfRangeArrowSize(13);
    o.setShowAsSurface(false);
    o.setShow3DPointLines(false);
    o.setShowParameterDirection(true);
    o.setUkPolar(true);
    o.setSlopeRatio(2.5);
    return o;
}

// The fields a stream of the version holds, in the order written; version 8 has plain
// Qt pens.
QByteArray olderStream(int version, const KwOptionFunction4 &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QStringLiteral("KwOptionFunction3") << quint8(version) << o.entered() << o.stripped();
    out << o.vAsym() << o.hAsym() << o.showFunctionArrows() << o.showLow() << o.showHigh() << o.shadeBrush();
    // A QPen has no place for a width text such as "0.1cm", so a version 8 stream loses it, while
    // the form written by writePen keeps it.
    auto pen = [&](const KwPen &p) {
        if (version == 8)
            out << p.pen();
        else
            writePen(out, p);
    };
    pen(o.pen());
    // The casts fix each number at four bytes in the stream, whatever type the getter returns.
    out << qint32(o.endCircleSize()) << qint32(o.pointDiscontinuitySize()) << qint32(o.pointStyle())
        << qint32(o.pointSize());
    pen(o.firstDerivPen());
    pen(o.secondDerivPen());
    out << o.showFunction() << o.showDerivative() << o.showSecondDerivative() << o.plotAsPoints() << o.pointDelta()
        << o.showPointLines() << qint32(o.vectorArrowSize()) << qint32(o.outOfRangeArrowSize());
    // Newer fields follow the older ones, ahead of the end tag. Version 9 has none of them,
    // version 10 has three flags, version 11 adds ukPolar and version 12 adds the slope ratio.
    if (version >= 10)
        out << o.showAsSurface() << o.show3DPointLines() << o.showParameterDirection();
    if (version >= 11)
        out << o.ukPolar();
    if (version >= 12)
        out << o.slopeRatio();
    out << QStringLiteral("/KwOptionFunction3/");
    return bytes;
}

} // namespace

// There is no init() that clears the settings between tests, so the settings tests either remove
// their group first or use a group name of their own.
class TstOptionFunction : public QObject
{
    Q_OBJECT

private slots:
    void defaultColours_data();
    void defaultColours();
    void defaults();
    void copyKeepsSlot();
    void recordRoundTrip();
    void streamRoundTrip();
    void olderStreams_data();
    void olderStreams();
    void badStreams_data();
    void badStreams();
    void settingsBounds_data();
    void settingsBounds();
    void settingsRoundTrip();
    void legacyRaw_data();
    void legacyRaw();
    void legacyOld();
    void functionData3();
};

void TstOptionFunction::defaultColours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");
    // One colour per slot, in slot order; the loop bound below has to follow the length of this
    // table.
    const QColor colours[] = {{0, 0, 255},     {255, 0, 0},   {255, 0, 255}, {0, 255, 255},
                              {127, 127, 127}, {0, 255, 0},   {127, 0, 0},   {0, 127, 0},
                              {165, 203, 247}, {195, 195, 195}};
    for (int i = 0; i < 10; ++i)
        QTest::newRow(qPrintable(QStringLiteral("slot %1").arg(i))) << i << colours[i];
}

void TstOptionFunction::defaultColours()
{
    QFETCH(int, index);
    QFETCH(QColor, colour);
    KwOptionFunction4 o;
    // One call colours the three pens and the shade brush alike. The pens are told apart by line
    // style (solid, dash, dot), and the brush takes the same colour with alpha 60.
    o.setDefaults(index);
    QCOMPARE(o.pen().color(), colour);
    QCOMPARE(o.pen().style(), Qt::SolidLine);
    QCOMPARE(o.pen().widthText(), QStringLiteral("2pt"));
    QCOMPARE(o.pen().points(), 2.0);
    QCOMPARE(o.firstDerivPen().color(), colour);
    QCOMPARE(o.firstDerivPen().style(), Qt::DashLine);
    QCOMPARE(o.firstDerivPen().points(), 2.0);
    QCOMPARE(o.secondDerivPen().color(), colour);
    QCOMPARE(o.secondDerivPen().style(), Qt::DotLine);
    QColor shade = colour;
    shade.setAlpha(60);
    QCOMPARE(o.shadeBrush().color(), shade);
    QCOMPARE(o.shadeBrush().style(), Qt::SolidPattern);
}

void TstOptionFunction::defaults()
{
    KwOptionFunction4 o;
    QCOMPARE(o.className(), QStringLiteral("KwOptionFunction4"));
    // Construction alone applies the defaults, with the colour of slot 0, so no call to
    // setDefaults is needed before use.
    QVERIFY(o.defaultsApplied);
    QCOMPARE(o.pen().color(), QColor(0, 0, 255));
    QVERIFY(o.showFunction() && !o.showDerivative() && !o.showSecondDerivative() && !o.plotAsPoints());
    QVERIFY(!o.showPointLines() && o.show3DPointLines() && !o.showParameterDirection() && o.showAsSurface());
    QCOMPARE(o.pointDelta(), QStringLiteral("1"));
    QVERIFY(!o.constantSet());
    QVERIFY(o.vAsym() && !o.hAsym() && o.showFunctionArrows() && o.showLow() && o.showHigh());
    QCOMPARE(o.endCircleSize(), 5);
    QCOMPARE(o.vectorArrowSize(), 10);
    QCOMPARE(o.outOfRangeArrowSize(), 10);
    QCOMPARE(o.pointDiscontinuitySize(), 3);
    QCOMPARE(o.pointStyle(), 3);
    QCOMPARE(o.pointSize(), 5);
    QVERIFY(!o.ukPolar());
    QCOMPARE(o.slopeRatio(), 1.0);
    // Out-of-table indexes take the nearest slot's colour instead of reading past it.
    o.setDefaults(12);
    // Slots run from 0 to 9, so index 12 lands on 9.
    QCOMPARE(o.pen().color(), QColor(195, 195, 195));
    // setColor recolours the main pen and leaves the first derivative's pen as setDefaults set it.
    o.setColor(Qt::green);
    QCOMPARE(o.pen().color(), QColor(Qt::green));
    QCOMPARE(o.firstDerivPen().color(), QColor(195, 195, 195));
}

void TstOptionFunction::copyKeepsSlot()
{
    KwOptionFunction4 source = changedOptions();
    source.setSlotNumber(3);
    KwOptionFunction4 target;
    // Slot and class name differ from the source before the copy, so it would show if copyFrom
    // took either of them over.
    target.setSlotNumber(8);
    target.setClassName(QStringLiteral("own"));
    target.copyFrom(source);
    QCOMPARE(target.slotNumber(), 8);
    QCOMPARE(target.className(), QStringLiteral("own"));
    QCOMPARE(streamBytes(target), streamBytes(source));
}

void TstOptionFunction::recordRoundTrip()
{
    const KwOptionFunction4 o = changedOptions();
    // The text is written from a copy so that the original can stay const and serve as the
    // reference at the end.
    KwOptionFunction4 copy = o;
    const QString text = copy.toRecordText(KwRecord::WriteVerbose);
    // Verbose text has the form <|Key=value|>, with T and F for booleans. The value of Entered
    // itself contains an equals sign, so the round trip below also shows that such a value is not
    // split in the wrong place.
    for (const char *key : {"<|Entered=y=sin(x)|>", "<|PointDelta=pi/4|>", "<|slopeRatio=2.5|>",
                            "<|UKPolar=T|>", "<|showAsSurface=F|>", "<|PointStyle=6|>"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    KwOptionFunction4 back;
    back.fromRecordText(text);
    QCOMPARE(streamBytes(back), streamBytes(o));
}

void TstOptionFunction::streamRoundTrip()
{
    const KwOptionFunction4 o = changedOptions();
    const QByteArray bytes = streamBytes(o);
    {
        // Looks at the header alone, through a stream of its own. The tag still names
        // KwOptionFunction3 although the record is a KwOptionFunction4, and the current version is
        // 13, one above the last that olderStream() is used for.
        QDataStream in(bytes);
        QString tag;
        quint8 version = 0;
        in >> tag >> version;
        QCOMPARE(tag, QStringLiteral("KwOptionFunction3"));
        QCOMPARE(int(version), 13);
    }

    QDataStream in(bytes);
    KwOptionFunction4 back;
    QVERIFY(KwOptionFunction3::readStream(in, back));
    // Reaching the end shows that the reader consumed exactly what the writer produced; leftover
    // bytes would be taken for the next item in a larger stream.
    QVERIFY(in.atEnd());
    QCOMPARE(back.pen().widthText(), QStringLiteral("3.5pt"));
    QCOMPARE(back.pointDelta(), QStringLiteral("pi/4"));
    QCOMPARE(back.slopeRatio(), 2.5);
    QCOMPARE(streamBytes(back), bytes);
}

void TstOptionFunction::olderStreams_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("8") << 8;
    QTest::newRow("9") << 9;
    QTest::newRow("10") << 10;
    QTest::newRow("11") << 11;
    QTest::newRow("12") << 12;
}

void TstOptionFunction::olderStreams()
{
    QFETCH(int, version);
    KwOptionFunction4 stored = changedOptions();
    // A width text that a Qt pen alone cannot carry.
    stored.pen().setWidthText(QStringLiteral("0.1cm"));
    const QByteArray bytes = olderStream(version, stored);

    // The target starts with values that differ from the stored ones, so it shows whether a field
    // was read or left alone. With version 10, showAsSurface becomes false as stored, while
    // ukPolar stays false and slopeRatio stays 4.0.
    KwOptionFunction4 target;
    target.setSlopeRatio(4.0);
    target.setUkPolar(false);
    target.setShowAsSurface(true);
    QDataStream in(bytes);
    QVERIFY(KwOptionFunction3::readStream(in, target));
    QVERIFY(in.atEnd());
    QCOMPARE(target.entered(), stored.entered());
    QCOMPARE(target.vectorArrowSize(), 12);
    QCOMPARE(target.pen().color(), stored.pen().color());
    // 0.1cm is about 2.83pt, so 2.75pt shows that the width took the detour through the Qt pen and
    // did not come from the text.
    if (version == 8)
        QCOMPARE(target.pen().widthText(), QStringLiteral("2.75pt")); // derived from the pixel width
    else
        QCOMPARE(target.pen().widthText(), QStringLiteral("0.1cm"));
    QCOMPARE(target.showAsSurface(), version >= 10 ? false : true);
    QCOMPARE(target.ukPolar(), version >= 11);
    QCOMPARE(target.slopeRatio(), version >= 12 ? 2.5 : 4.0);
}

void TstOptionFunction::badStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("result");

    QByteArray wrongTag;
    {
        QDataStream out(&wrongTag, QIODevice::WriteOnly);
        out << QStringLiteral("KwOptionFunction2") << quint8(12);
    }
    QTest::newRow("wrong tag") << wrongTag << false;
    QByteArray oldVersion;
    {
        QDataStream out(&oldVersion, QIODevice::WriteOnly);
        // Version 7 is not reported as an error: the reader returns true, yet the text that
        // follows the header is not taken over.
        out << QStringLiteral("KwOptionFunction3") << quint8(7) << QStringLiteral("y=x");
    }
    QTest::newRow("version 7 reads nothing") << oldVersion << true;
    const QByteArray full = streamBytes(changedOptions());
    // Header and first fields are intact here, so the reader gets well into the record before it
    // runs out of data.
    QTest::newRow("cut short") << full.left(full.size() - 30) << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TstOptionFunction::badStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, result);
    KwOptionFunction4 o;
    o.setEntered(QStringLiteral("kept"));
    // Taken after setEntered, so the comparison at the end also shows that the text "kept"
    // survives a refused read.
    const QByteArray before = streamBytes(o);
    QDataStream in(bytes);
    // Picks out the row that is cut short, since the others stay below 50 bytes. The condition is
    // needed because Qt Test fails a test whose expected message does not arrive.
    if (bytes.size() > 100)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ends early")));
    QCOMPARE(KwOptionFunction3::readStream(in, o), result);
    QCOMPARE(streamBytes(o), before);
}

void TstOptionFunction::settingsBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("read");

    // Values outside the range are moved to the nearest bound on loading: 1 to 8 for the point
    // style, 0.1 to 5 for the slope ratio. The size rows pin 0 as a lower and 50 as an upper
    // bound.
    QTest::newRow("PointStyle 0") << "PointStyle" << QVariant(0) << QVariant(1);
    QTest::newRow("PointStyle 12") << "PointStyle" << QVariant(12) << QVariant(8);
    QTest::newRow("slopeRatio 20") << "slopeRatio" << QVariant(20.0) << QVariant(5.0);
    QTest::newRow("slopeRatio 0.01") << "slopeRatio" << QVariant(0.01) << QVariant(0.1);
    // "nan" can be converted to a double but cannot be clamped in a useful way, since comparisons
    // with it are false. The expected result is the default ratio, 1.0.
    QTest::newRow("slopeRatio text") << "slopeRatio" << QVariant(QStringLiteral("nan")) << QVariant(1.0);
    QTest::newRow("EndCircleSize -4") << "EndCircleSize" << QVariant(-4) << QVariant(0);
    QTest::newRow("PointSize 70") << "PointSize" << QVariant(70) << QVariant(50);
    // An invalid QVariant stands for a key that is not stored. The value read is then 5, not the
    // 10 and 3 that a new record has for these two sizes.
    QTest::newRow("VectorArrowSize missing") << "VectorArrowSize" << QVariant() << QVariant(5);
    QTest::newRow("PointDiscontinuitySize missing") << "PointDiscontinuitySize" << QVariant() << QVariant(5);
}

void TstOptionFunction::settingsBounds()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    {
        QSettings settings;
        // The rows share one group, so it is emptied first; otherwise a value from an earlier row
        // would still be there for a row that expects its key to be missing.
        settings.remove(QStringLiteral("Graph-Functions-2"));
        if (stored.isValid())
            settings.setValue(QStringLiteral("Graph-Functions-2/") + key, stored);
    }
    KwOptionFunction4 o;
    o.loadSettings(QStringLiteral("Graph-Functions"), 2);
    // The last branch takes any other key as PointDiscontinuitySize, so a row with a new key needs
    // a branch of its own or it compares the wrong field.
    const QVariant value = key == QLatin1String("PointStyle") ? QVariant(o.pointStyle())
        : key == QLatin1String("slopeRatio")                  ? QVariant(o.slopeRatio())
        : key == QLatin1String("EndCircleSize")               ? QVariant(o.endCircleSize())
        : key == QLatin1String("PointSize")                   ? QVariant(o.pointSize())
        : key == QLatin1String("VectorArrowSize")             ? QVariant(o.vectorArrowSize())
                                                              : QVariant(o.pointDiscontinuitySize());
    QCOMPARE(value, read);
}

void TstOptionFunction::settingsRoundTrip()
{
    KwOptionFunction4 o = changedOptions();
    o.saveSettings(QStringLiteral("Saved-Functions"), 4);
    {
        QSettings settings;
        // The group name is the base name, a hyphen and the slot number. Loading must be given the
        // same slot, or it looks in another group.
        QVERIFY(settings.childGroups().contains(QStringLiteral("Saved-Functions-4")));
        QVERIFY(!settings.contains(QStringLiteral("Saved-Functions-4/PointDelta")));
    }
    KwOptionFunction4 back;
    back.loadSettings(QStringLiteral("Saved-Functions"), 4);
    QCOMPARE(back.pointStyle(), 6);
    QCOMPARE(back.pointSize(), 9);
    QCOMPARE(back.slopeRatio(), 2.5);
    QVERIFY(back.ukPolar() && back.hAsym() && !back.showLow());
    QCOMPARE(back.pen().color(), o.pen().color());
    // The width is compared in points, so this holds whether or not the unit text was kept.
    QCOMPARE(back.pen().points(), 3.5);
    QCOMPARE(back.firstDerivPen().style(), Qt::DashLine);
    // Not in the settings form.
    QCOMPARE(back.pointDelta(), QStringLiteral("1"));
    // It was true in the saved record, so false shows that the setting is neither stored nor read.
    QVERIFY(!back.plotAsPoints());
}

void TstOptionFunction::legacyRaw_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("3") << 3;
    QTest::newRow("7") << 7;
}

void TstOptionFunction::legacyRaw()
{
    QFETCH(int, version);
    RawBytes raw;
    // Field order matters throughout, as the block has no keys: tag, version, entered and stripped
    // text, five flags, brush, main pen and two sizes, then the parts added by later versions.
    raw.text("KwOptionFunction3").int16(qint16(version)).text("y=x^2").text("x^2");
    raw.flag(false).flag(true).flag(false).flag(true).flag(true);
    raw.int32(0).bytes(QByteArray("\x10\x20\x30\x40", 4)); // brush: style, blue, green, red, alpha
    raw.pen(0, QColor(200, 0, 0), 70.5);
    // The expected sizes fit a division by 20 with the fraction dropped: 100 becomes 5, -45
    // becomes -2, and further down 250 becomes 12 and 199 becomes 9. Rounding to nearest would
    // give 10 for the last one.
    raw.int32(100).int32(-45);
    // Version 3 gets none of the parts below and version 7 gets all of them, so the two rows cover
    // both outcomes of each condition.
    if (version >= 4) {
        raw.int32(7).int32(26);
        raw.pen(1, QColor(0, 200, 0), 35.3);
        raw.pen(2, QColor(0, 0, 200), 35.3);
    }
    if (version >= 5)
        raw.flag(false).flag(true).flag(true).flag(true).text("0.5");
    if (version >= 6)
        raw.flag(true);
    if (version >= 7)
        raw.int32(250).int32(199);
    raw.text("/KwOptionFunction3/");

    KwFunction5 f;
    // Reference for version 3: fields that the block does not hold must keep the values of a new
    // record.
    const KwOptionFunction4 fresh;
    QByteArray bytes = raw.data();
    // The stream keeps its default byte order, which is big-endian, so the legacy reader has to
    // take care of the little-endian fields itself.
    QDataStream in(bytes);
    QVERIFY(f.readLegacyOptions(in));
    QVERIFY(in.atEnd());
    const KwOptionFunction4 &o = f.options();
    QCOMPARE(o.entered(), QStringLiteral("y=x^2"));
    QVERIFY(!o.vAsym() && o.hAsym() && !o.showFunctionArrows());
    QCOMPARE(o.endCircleSize(), 5);
    QCOMPARE(o.pointDiscontinuitySize(), -2);
    QCOMPARE(o.pen().color(), QColor(200, 0, 0));
    if (version == 3) {
        QCOMPARE(o.pointStyle(), fresh.pointStyle());
        QCOMPARE(o.pointSize(), fresh.pointSize());
        QCOMPARE(o.firstDerivPen(), fresh.firstDerivPen());
        QCOMPARE(o.secondDerivPen(), fresh.secondDerivPen());
        QCOMPARE(o.vectorArrowSize(), 10);
    } else {
        QCOMPARE(o.pointStyle(), 7);
        QCOMPARE(o.pointSize(), 5);
        QCOMPARE(o.firstDerivPen().color(), QColor(0, 200, 0));
        QVERIFY(o.showDerivative() && o.plotAsPoints() && !o.showFunction());
        QCOMPARE(o.pointDelta(), QStringLiteral("0.5"));
        QVERIFY(o.showPointLines());
        QCOMPARE(o.vectorArrowSize(), 12);
        QCOMPARE(o.outOfRangeArrowSize(), 9);
    }

    // A wrong end tag reads but reports false; a block cut short changes nothing.
    bytes.replace("/KwOptionFunction3/", "/KwOptionFunction4/");
    QDataStream wrongEnd(bytes);
    KwOptionFunction4 other;
    QVERIFY(!other.readLegacy(wrongEnd));
    QCOMPARE(other.entered(), QStringLiteral("y=x^2"));
    // The first 30 bytes are the tag (18), the version (2), "y=x^2" (6) and "x^2" (4). Both texts
    // are therefore complete when the data ends at the flags, and still neither may reach the
    // record.
    QDataStream cut(raw.data().left(30));
    KwOptionFunction4 untouched;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ends early")));
    QVERIFY(!untouched.readLegacy(cut));
    QCOMPARE(streamBytes(untouched), streamBytes(fresh));
}

void TstOptionFunction::legacyOld()
{
    // Builds the oldest layout, with or without a final integer. Both forms carry version 3, so
    // the header does not tell the reader which one it has.
    auto oldBlock = [](bool withLastInt) {
        RawBytes raw;
        raw.text("KwOptionFunction3").int16(3);
        raw.flag(false).flag(true).flag(true).flag(true).flag(false);
        raw.bytes(QByteArray("\x01\x02\x03\x00", 4)).int32(5).int32(6);
        // old pen: 4 unused bytes, style, red, green, blue, one byte, width in 47ths
        raw.int32(0).int32(65537).bytes(QByteArray("\x00\x80\x00\x00", 4)).real(94.0);
        raw.int32(200).int32(60);
        if (withLastInt)
            raw.int32(0);
        raw.text("/KwOptionFunction3/");
        return raw.data();
    };
    for (const bool withLastInt : {true, false}) {
        QByteArray bytes = oldBlock(withLastInt);
        // QBuffer makes the bytes a device that can seek, which readLegacyOld requires. It works
        // on the array through a pointer, so bytes must outlive it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        KwOptionFunction4 o;
        QVERIFY(o.readLegacyOld(in));
        QVERIFY(in.atEnd());
        QVERIFY(!o.vAsym() && o.hAsym() && !o.showHigh());
        QCOMPARE(o.endCircleSize(), 10);
        QCOMPARE(o.pointDiscontinuitySize(), 3);
        // This layout stores the pen colour as red, green, blue, so the bytes 00 80 00 give green
        // 128. RawBytes::pen() has blue first and could not be used here.
        QCOMPARE(o.pen().color(), QColor(0, 128, 0));
    }

    // A stream that cannot seek is refused before anything is read.
    QProcess pipe;
    // A process is a sequential device, which is what this case needs; cat merely echoes its
    // input, so the test relies on that command being available.
    pipe.start(QStringLiteral("cat"), QStringList());
    QVERIFY(pipe.waitForStarted());
    pipe.write(oldBlock(false));
    // Closing the input lets cat finish. Once it has, its whole output is waiting in the process
    // object, so the later count of available bytes does not depend on timing.
    pipe.closeWriteChannel();
    QVERIFY(pipe.waitForFinished());
    QDataStream sequential(&pipe);
    KwOptionFunction4 o;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot seek")));
    QVERIFY(!o.readLegacyOld(sequential));
    // The block holds false for this flag, so true means that the default was left alone.
    QVERIFY(o.vAsym());
    QVERIFY(pipe.bytesAvailable() > 0);
}

void TstOptionFunction::functionData3()
{
    RawBytes raw;
    raw.int16(3).text("y=2x").text("skipped");
    // An options block of version 2 with nothing between its tags. The reader has to get past it,
    // and entered must still hold the text from the start of the data.
    raw.text("KwOptionFunction3").int16(2).text("/KwOptionFunction3/");
    // The first three flags, true, false, true, agree with the three values checked below; the
    // integer and the last flag have to be consumed for the stream to reach its end.
    raw.flag(true).flag(false).flag(true).int32(4).flag(false);
    QByteArray bytes = raw.data();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    KwFunction5 f;
    QVERIFY(f.readFunctionData3(in));
    QVERIFY(in.atEnd());
    QCOMPARE(f.options().entered(), QStringLiteral("y=2x"));
    QVERIFY(f.options().showDerivative());
    QVERIFY(!f.options().showSecondDerivative());
    QVERIFY(f.options().oldFormFlag());

    RawBytes older;
    older.int16(2).text("y=x");
    QByteArray olderBytes = older.data();
    QDataStream olderIn(olderBytes);
    // Version 2 is refused. The same object is used again, so the check that follows shows that
    // the text from the earlier successful read stays in place.
    QVERIFY(!f.readFunctionData3(olderIn));
    QCOMPARE(f.options().entered(), QStringLiteral("y=2x"));
}

KW_TEST_MAIN(TstOptionFunction)
#include "tst_optionfunction.moc"
