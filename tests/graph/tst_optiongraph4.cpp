/*
 * Checks that a graph option record keeps its values through each way of storing or copying it:
 * settings, keyed text, binary stream and assign. Constructing a record reads the application's
 * settings, so init empties them before each test and a test that needs stored values writes them
 * before it builds the record. Most tests start from changedGraph, send it down one route and
 * compare a second record with it, either field by field or through its verbose text or stream
 * bytes. Other tests feed in out-of-range settings, an older stream layout and damaged blocks.
 */
#include "kwtest.h"

#include "graph/options/kwoptiongraph4.h"

#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <functional>

namespace {

using GraphField = std::function<QVariant(const KwOptionGraph4 &)>;

// Both this writer and the readers in the tests leave QDataStream at its default format version,
// so the two ends agree. Comparing two results compares everything the stream writer emits in one
// step.
QByteArray graphBytes(const KwOptionGraph4 &options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeOptionGraph4(out, options);
    return bytes;
}

// A record that differs from the defaults in every part it holds.
KwOptionGraph4 changedGraph()
{
    // Construction fills the record from the settings as they stand at this moment; fields not set
    // below keep those values, so callers rely on an empty store.
    KwOptionGraph4 o;
    o.setFrOnly(false);
    o.setFrAgree(true);
    o.setFrBrush(QBrush(QColor(10, 20, 30, 40), Qt::SolidPattern));
    o.setFrDivisions(321);
    o.setFrSolid(false);
    o.setReplacePlusMinusOnDisplay(false);
    o.setRightClickOnAxes(false);
    o.setTypeToEnter(false);
    o.setFindExactValues(false);
    o.setJoinDomainJumps(false);
    o.setForce3DAxes(true);
    o.setDpArea(7);
    o.plane().setShowOriginStyle(4);
    o.plane().xOpt().setMax(QStringLiteral("12"));
    o.space().xOpt().setMax(QStringLiteral("7"));
    o.functionOptions[3].setEndCircleSize(8);
    o.functionOptions[9].setHAsym(true);
    o.derivative().setStyle(1);
    {
        // auto drops any reference, so value is a separate pen; changing its colour has no effect
        // on the record until setPen stores it.
        auto value = o.derivative().pen();
        value.setColor(QColor(1, 2, 3));
        o.derivative().setPen(value);
    }
    o.integral().setRenderType(5);
    // The integral keeps its divisions as text, unlike the integer FRDivisions, and "2a" shows
    // that an entry which is no plain number survives.
    o.integral().setDivisions(QStringLiteral("2a"));
    o.integral().setShowArea(false);
    o.ruler().setArrowStyle(3);
    o.ruler().setDecimalPlaces(2);
    o.ruler().setShowLength(false);
    o.markedPoint().setStyle(7);
    o.markedPoint().setSize(9);
    o.markedPoint().setColour(QColor(9, 8, 7));
    o.table().setStyle(2);
    o.table().setXVal(QStringLiteral("u"));
    o.table().setDecimalPlaces(3);
    o.arcLength().setArrowStyle(12);
    o.arcLength().setArrowSize(9);
    // Slots 0 and 11 are far apart, so a shifted index would show. Slot 11 is the one saved under
    // the key DPVAsym.
    o.poi().places[0] = 2;
    o.poi().places[11] = 9;
    return o;
}

} // namespace

// QTest columns and QFETCH carry values through the meta-type system, which needs this declaration
// for a std::function. The macro specialises a Qt template, so it must stand outside the unnamed
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(GraphField)

class TstOptionGraph4 : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before every test and every data row, so a key stored by one settingsBounds
    // row can't reach the next. A _data function runs ahead of it, and sees whatever the previous
    // test left.
    void init() { QSettings().clear(); }

    // With nothing stored the settings defaults win over the built-in ones.
    void defaultsWithEmptySettings()
    {
        const KwOptionGraph4 o;
        QCOMPARE(o.className(), QStringLiteral("KwOptionGraph4"));
        QCOMPARE(o.frDivisions(), 200);
        QCOMPARE(o.dpArea(), 4);
        QVERIFY(o.frOnly());
        QVERIFY(!o.frAgree());
        QVERIFY(o.typeToEnter());
        QVERIFY(o.joinDomainJumps());
        QVERIFY(o.findExactValues());
        QVERIFY(!o.force3DAxes());
        QVERIFY(!o.hideAll());
        QCOMPARE(o.paintScale(), 1.0);
        QCOMPARE(o.frBrush().color(), QColor(0, 200, 0, 60));
        QCOMPARE(o.markedPoint().style(), 3);
        QCOMPARE(o.markedPoint().size(), 6);
        QCOMPARE(o.markedPoint().colour(), QColor(0, 0, 255));
        // The arc length's settings defaults differ from its built-in ones.
        QCOMPARE(o.arcLength().pen().points(), 4.0);
        QCOMPARE(int(o.arcLength().arrowStyle()), 8);
        QCOMPARE(KwOptionGraphArcLength().pen().points(), 0.5);
        QCOMPARE(int(KwOptionGraphArcLength().arrowStyle()), 6);
        QCOMPARE(o.poi().places[0], 8);
        QCOMPARE(o.poi().places[1], 6);
        // The header font starts bold, which fontsReachEveryPart relies on when it checks that a
        // new font takes the bold away.
        QCOMPARE(o.table().headerFont().bold(), true);
        QCOMPARE(o.integral().divisions(), QStringLiteral("10"));
    }

    // Each row stores one value beyond a limit and expects the limit itself, not the default: 20
    // divisions load as 50 and 1000 as 500, though the default is 200. The field column holds the
    // accessor to call, which lets one test body cover unrelated parts of the record.
    void settingsBounds_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<GraphField>("field");
        QTest::addColumn<QVariant>("loaded");
        // The lambdas are given the type GraphField because operator<< checks the type against the
        // column; a bare lambda has a type of its own and would not match. Wrapping results in
        // QVariant lets one column serve all accessors.
        const GraphField divisions = [](const KwOptionGraph4 &o) { return QVariant(o.frDivisions()); };
        const GraphField area = [](const KwOptionGraph4 &o) { return QVariant(o.dpArea()); };
        // The cast makes the variant hold an int, like the expected QVariant(21), whatever integer
        // type the accessor returns.
        const GraphField rulerStyle = [](const KwOptionGraph4 &o) { return QVariant(int(o.ruler().arrowStyle())); };
        const GraphField rulerPlaces = [](const KwOptionGraph4 &o) { return QVariant(int(o.ruler().decimalPlaces())); };
        const GraphField tableStyle = [](const KwOptionGraph4 &o) { return QVariant(o.table().style()); };
        const GraphField tablePlaces = [](const KwOptionGraph4 &o) { return QVariant(o.table().decimalPlaces()); };
        const GraphField gutter = [](const KwOptionGraph4 &o) { return QVariant(o.table().gutter()); };
        const GraphField derivative = [](const KwOptionGraph4 &o) { return QVariant(o.derivative().style()); };
        const GraphField render = [](const KwOptionGraph4 &o) { return QVariant(o.integral().renderType()); };
        const GraphField pointSize = [](const KwOptionGraph4 &o) { return QVariant(o.markedPoint().size()); };
        QTest::newRow("divisions 20") << "KwG/FRDivisions" << QVariant(20) << divisions << QVariant(50);
        QTest::newRow("divisions 1000") << "KwG/FRDivisions" << QVariant(1000) << divisions << QVariant(500);
        QTest::newRow("area places 12") << "KwG/DPArea" << QVariant(12) << area << QVariant(10);
        QTest::newRow("ruler arrow 40") << "KwG-Ruler/arrowStyle" << QVariant(40) << rulerStyle << QVariant(21);
        // Decimal places may be negative, so the lower limit here is -10 and not 0.
        QTest::newRow("ruler places -20") << "KwG-Ruler/DecimalPlaces" << QVariant(-20) << rulerPlaces << QVariant(-10);
        QTest::newRow("table style 9") << "KwG-TableOfValues/Style" << QVariant(9) << tableStyle << QVariant(7);
        QTest::newRow("table places -20") << "KwG-TableOfValues/DecimalPlaces" << QVariant(-20) << tablePlaces << QVariant(-10);
        QTest::newRow("gutter 500") << "KwG-TableOfValues/Gutter" << QVariant(500) << gutter << QVariant(100);
        QTest::newRow("tangent style 4") << "KwG-Derivative/Style" << QVariant(4) << derivative << QVariant(1);
        QTest::newRow("render type 9") << "KwG-Integral/RenderType" << QVariant(9) << render << QVariant(7);
        QTest::newRow("point size 80") << "KwG-MarkedPoint/Size" << QVariant(80) << pointSize << QVariant(50);
    }

    void settingsBounds()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(GraphField, field);
        QFETCH(QVariant, loaded);
        // The value has to be stored before the record is built, since the constructor does the
        // reading. QSettings objects in one process share their pending changes, so the
        // temporary's write is visible at once.
        QSettings().setValue(key, stored);
        const KwOptionGraph4 o;
        QCOMPARE(field(o), loaded);
    }

    // What saveSettings writes a new record reads back, in the groups of each part.
    void settingsRoundTrip()
    {
        const KwOptionGraph4 source = changedGraph();
        // The argument is the prefix of every group: the graph's own keys go under "KwG", and
        // parts add a suffix, as in "KwG-POI" or "KwG-Functions-3". The constructor below reads
        // the same prefix without being told it, so another prefix here would leave loaded at its
        // defaults.
        source.saveSettings(QStringLiteral("KwG"));
        QSettings s;
        // Reading raw keys pins their names. A key renamed in both the writer and the reader would
        // still pass the round trip, yet settings already on a user's disk would no longer be
        // found.
        QCOMPARE(s.value(QStringLiteral("KwG-Functions-3/EndCircleSize")).toInt(), 8);
        QCOMPARE(s.value(QStringLiteral("KwG/FRDivisions")).toInt(), 321);
        QCOMPARE(s.value(QStringLiteral("KwG-POI/DPVAsym")).toInt(), 9);
        QCOMPARE(s.value(QStringLiteral("KwG-TableOfValues/X")).toString(), QStringLiteral("u"));

        KwOptionGraph4 loaded;
        QCOMPARE(loaded.frDivisions(), 321);
        QVERIFY(loaded.frAgree());
        QVERIFY(!loaded.frOnly());
        QCOMPARE(loaded.frBrush().color(), QColor(10, 20, 30, 40));
        QVERIFY(!loaded.typeToEnter());
        QCOMPARE(loaded.dpArea(), 7);
        QCOMPARE(loaded.functionOptions[3].endCircleSize(), 8);
        QVERIFY(loaded.functionOptions[9].hAsym());
        QCOMPARE(loaded.plane().showOriginStyle(), 4);
        QCOMPARE(loaded.derivative().style(), 1);
        QCOMPARE(loaded.derivative().pen().color(), QColor(1, 2, 3));
        QCOMPARE(loaded.integral().renderType(), 5);
        QCOMPARE(loaded.integral().divisions(), QStringLiteral("2a"));
        QCOMPARE(int(loaded.ruler().decimalPlaces()), 2);
        QVERIFY(!loaded.ruler().showLength());
        QCOMPARE(loaded.markedPoint().colour(), QColor(9, 8, 7));
        QCOMPARE(loaded.table().xVal(), QStringLiteral("u"));
        QCOMPARE(int(loaded.arcLength().arrowSize()), 9);
        QCOMPARE(loaded.poi().places[11], 9);
        // Not kept in the settings.
        QVERIFY(!loaded.force3DAxes());
    }

    // A graph's defaults fill some thirty groups (plane, axes, space, overlays, functions),
    // read through one opening of the settings file.
    void defaultsReadThroughOneOpening()
    {
        // A stored value that differs from the default proves the single opening really delivers
        // data, and that the count isn't low because groups were skipped.
        QSettings().setValue(QStringLiteral("KwG-Functions-3/EndCircleSize"), 8);
        // The counter runs on for the whole process, so the test takes the difference around one
        // construction instead of an absolute number.
        const int before = KwSettingsReadBatch::readerOpenings();
        const KwOptionGraph4 options;
        QCOMPARE(KwSettingsReadBatch::readerOpenings() - before, 1);
        QCOMPARE(options.functionOptions[3].endCircleSize(), 8);
    }

    // The keyed record carries every part; a record without "hideAll" reads it false.
    void recordRoundTrip()
    {
        KwOptionGraph4 source = changedGraph();
        // changedGraph leaves hideAll at false, so it is set here to show that the keyed record
        // carries it.
        source.setHideAll(true);
        const QString text = source.toRecordText(KwRecord::WriteVerbose);
        KwOptionGraph4 read;
        read.fromRecordText(text);
        // Equal texts prove that reading and writing agree, but a field missing from the text
        // would be missing on both sides; the direct checks below cover a few fields against that.
        QCOMPARE(read.toRecordText(KwRecord::WriteVerbose), text);
        QVERIFY(read.hideAll());
        QCOMPARE(read.functionOptions[3].endCircleSize(), 8);
        QCOMPARE(read.space().xOpt().max(), QStringLiteral("7"));
        QCOMPARE(read.poi().places[0], 2);
        // The compact form reads back the same.
        KwOptionGraph4 compact;
        compact.fromRecordText(source.toRecordText(KwRecord::WriteCompact));
        QCOMPARE(compact.toRecordText(KwRecord::WriteVerbose), text);

        KwRecord record(QStringLiteral("KwOptionGraph4"));
        record.store(QStringLiteral("DPArea"), QStringLiteral("3"));
        KwOptionGraph4 hidden;
        // Starting from true makes the reset visible: the text holds DPArea alone, so hideAll must
        // be turned off by its absence. The check on dpArea shows the record was accepted and not
        // simply ignored.
        hidden.setHideAll(true);
        hidden.fromRecordText(record.write(KwRecord::WriteVerbose));
        QVERIFY(!hidden.hideAll());
        QCOMPARE(hidden.dpArea(), 3);
    }

    void streamRoundTrip()
    {
        KwOptionGraph4 source = changedGraph();
        const QByteArray bytes = graphBytes(source);
        KwOptionGraph4 read;
        QDataStream in(bytes);
        QVERIFY(readOptionGraph4(in, read));
        // The reader must consume the block to its last byte; anything left over would be taken as
        // the start of whatever follows in a longer stream.
        QVERIFY(in.atEnd());
        QCOMPARE(graphBytes(read), bytes);
        QCOMPARE(read.toRecordText(KwRecord::WriteVerbose), source.toRecordText(KwRecord::WriteVerbose));
    }

    // A version 6 block ends after findExactValues: the space, the two flags after it
    // and the ruler and arc-length defaults keep their values.
    void version6Block()
    {
        const KwOptionGraph4 source = changedGraph();
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The block is built by hand in the old layout. The stream holds no field names, so
            // the order and width of each item are the format: tag, one version byte, parts,
            // flags, closing tag. Moving a line here makes the reader misread all that follows.
            out << QStringLiteral("KwOptionGraph4") << quint8(6);
            writeOptionPlane5(out, source.plane());
            // In this version each function goes through KwOptionFunction3's writer although the
            // array holds KwOptionFunction4 objects, so the current function layout must not be
            // used here.
            for (const KwOptionFunction4 &f : source.functionOptions)
                KwOptionFunction3::writeStream(out, f);
            writeOptionDerivative(out, source.derivative());
            writeOptionIntegral(out, source.integral());
            writeOptionMarkedPoint(out, source.markedPoint());
            writeTableOptions(out, source.table());
            out << source.frOnly() << source.frAgree() << source.frBrush() << qint32(source.frDivisions())
                << source.frSolid() << source.replacePlusMinusOnDisplay() << source.rightClickOnAxes();
            writeOptionPOI(out, source.poi());
            out << qint32(source.dpArea()) << source.joinDomainJumps() << source.findExactValues()
                << QStringLiteral("/KwOptionGraph4/");
        }
        KwOptionGraph4 read;
        QDataStream in(bytes);
        QVERIFY(readOptionGraph4(in, read));
        // The source has false and a new record has true, so this shows that the last field before
        // the closing tag was read.
        QVERIFY(!read.findExactValues());
        QCOMPARE(read.frDivisions(), 321);
        // The source holds true for this flag, 2 ruler places and "7" as the space's x maximum.
        // Getting false, 6 and the default maximum back shows that nothing was invented for items
        // the block lacks.
        QVERIFY(!read.force3DAxes());
        QCOMPARE(int(read.ruler().decimalPlaces()), 6);
        QCOMPARE(read.space().xOpt().max(), KwOptionGraph4().space().xOpt().max());
    }

    // Another tag, an old version or a block that breaks off leave the record alone.
    void refusedBlocks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = graphBytes(changedGraph());
        // The tag has the right length and differs in its last character, so the text itself has
        // to be compared.
        QByteArray wrongTag;
        {
            QDataStream out(&wrongTag, QIODevice::WriteOnly);
            out << QStringLiteral("KwOptionGraph3") << quint8(7);
        }
        // This is a separate value: writing to it detaches it from good, which the rows below
        // still cut up.
        QByteArray version4 = good;
        // The version byte follows the tag: 4 bytes of length and 28 of text.
        version4[32] = 4;
        QTest::newRow("wrong tag") << wrongTag;
        QTest::newRow("version 4") << version4;
        QTest::newRow("cut short") << good.left(good.size() / 2);
        // A closing tag like the one in version6Block takes 4 + 2 * 16 = 36 bytes, so losing 20
        // would damage the tag while all fields are still present. Even then the block is refused.
        QTest::newRow("cut before end tag") << good.left(good.size() - 20);
    }

    void refusedBlocks()
    {
        QFETCH(QByteArray, bytes);
        KwOptionGraph4 read;
        // The text is taken before the read because the return value alone isn't enough: a reader
        // that filled in fields as it went would return false for the half block and still leave
        // the record changed.
        const QString before = read.toRecordText(KwRecord::WriteVerbose);
        QDataStream in(bytes);
        QVERIFY(!readOptionGraph4(in, read));
        QCOMPARE(read.toRecordText(KwRecord::WriteVerbose), before);
    }

    void assignKeepsOverlayDefaults()
    {
        // assign is not a full copy. The graph's own fields, the plane, the functions and the
        // point places come across, whereas the derivative, integral, ruler, marked point, table
        // and arc length stay as the target had them.
        const KwOptionGraph4 source = changedGraph();
        KwOptionGraph4 target;
        // The source has false and 1.0 for these two, so keeping true and 2.5 shows that assign
        // passes over them.
        target.setHideAll(true);
        target.setPaintScale(2.5);
        target.assign(source);
        QCOMPARE(target.frDivisions(), 321);
        QCOMPARE(target.functionOptions[3].endCircleSize(), 8);
        QCOMPARE(target.plane().showOriginStyle(), 4);
        QCOMPARE(target.poi().places[0], 2);
        QVERIFY(target.force3DAxes());
        QCOMPARE(target.derivative().style(), 0);
        QCOMPARE(target.integral().renderType(), 0);
        QCOMPARE(int(target.ruler().decimalPlaces()), 6);
        QCOMPARE(target.markedPoint().size(), 6);
        QCOMPARE(target.table().xVal(), QStringLiteral("x"));
        QCOMPARE(int(target.arcLength().arrowSize()), 5);
        QVERIFY(target.hideAll());
        QCOMPARE(target.paintScale(), 2.5);
    }

    void fontsReachEveryPart()
    {
        KwOptionGraph4 o;
        const QFont font(QStringLiteral("DejaVu Sans"), 17);
        // One call hands the font and colour down to the ruler, the table and the space's axes.
        // The font replaces the old one whole, so the header loses its bold style. Size 17 can be
        // checked even where the family isn't installed, since QFont reports what was requested.
        o.setFontAndColor(font, QColor(200, 0, 0));
        QCOMPARE(o.font().pointSize(), 17);
        QCOMPARE(o.ruler().font().pointSize(), 17);
        QCOMPARE(o.ruler().fontColor(), QColor(200, 0, 0));
        QCOMPARE(o.table().headerFont().pointSize(), 17);
        QVERIFY(!o.table().headerFont().bold());
        QCOMPARE(o.table().headingColor(), QColor(200, 0, 0));
        QCOMPARE(o.space().xScaleFont().pointSize(), 17);
    }
};

KW_TEST_MAIN(TstOptionGraph4)
#include "tst_optiongraph4.moc"
