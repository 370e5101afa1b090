/*
 * Checks the options record of the statistics graphs by writing it to a stream, to the settings or
 * to record text, reading that into another record and comparing the two. Helper functions supply
 * the input: a changed record for the current formats, and blocks put together field by field for
 * the older ones. The tests share the application's settings and the quartile method held by one
 * global object, so the settings are cleared before each test and the method is set back after
 * use. Damage tests compare the record's text before and after a failed read, because a reader
 * must apply a block whole or not at all.
 */
#include "kwtest.h"
#include "kwtestfieldtable.h"
#include "kwtestrawblocks.h"
#include "kwteststreams.h"

#include "stats/data/kwstatdata3.h"
#include "stats/data/kwstatdatastream.h"
#include "stats/options/kwoptionstat3.h"

#include "foundation/colour/kwcolour.h"
#include "foundation/record/kwfileversion.h"

#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// The parameter is not const because writeOptionStat3() takes a plain reference. The stream writes
// straight into the array, so the bytes are complete on return although the stream is still open.
QByteArray statBytes(KwOptionStat3 &options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeOptionStat3(out, options);
    return bytes;
}

// Supplies a record that differs from the defaults in the options, the plane, two data sets and a
// sector, so a round trip that loses one of these parts shows up. It starts with setDefaults(),
// which reads stored settings, and so depends on init() having cleared them.
KwOptionStat3 changedStat()
{
    KwOptionStat3 o;
    o.setDefaults();
    o.setGeneralTitle(QStringLiteral("Heights"));
    o.setGeneralShowLegend(true);
    o.setBarColWidthRatio(0.25);
    o.setHistogramNumberGroups(7);
    o.setHistogramWidth(2.5);
    o.setStemLeafHigh(QStringLiteral("Hi"));
    o.setStemLeafSpaces(true);
    o.setCfPlotShowArrow(true);
    o.setHistogramAutoStartGroups(false);
    o.setHistogramStartGroups(1.5);
    o.setUseLabelBasedAxes(true);
    o.setLinkGraphAddArrow(true);
    o.setExtraStatColumn(4, true);
    o.plane().setShowOriginStyle(2);
    o.dataSet(0).setColumn(0, 2);
    o.dataSet(0).setTransparency(99);
    // Graph type 5 needs two columns, so both slots are filled to make this data set complete.
    // Data set 0 keeps the graph type from the defaults, which settingsRoundTrip() relies on.
    o.dataSet(1).setGraphType(5);
    o.dataSet(1).setColumn(0, 0);
    o.dataSet(1).setColumn(1, 1);
    o.dataSet(1).setCycleLen(12);
    KwLogPenBrush sector;
    sector.setNum(3);
    sector.setTransparency(77);
    sector.setBrush(QBrush(QColor(1, 2, 3), Qt::SolidPattern));
    o.dataSet(0).addSector(sector);
    return o;
}

// A raw data-set block of the given layout: 'A' (version 3, present), 'B' (version 1),
// 'C' (version 2, present), or 'N' (version 3, absent).
RawBlock rawDataSet(char layout, int column, int sectors)
{
    RawBlock b;
    // Appends the fields shared by the layouts. With c true it uses layout C's forms, in which the
    // point size is scaled and several flags take four bytes instead of one.
    const auto fields = [&](bool c) {
        // The graph type comes first, then three column slots with the last unassigned. A call
        // with column 0 therefore reads back as graph type 5 on columns 0 and 1.
        b.i32(5).i32(column).i32(column + 1).i32(-1).i32(4);
        // Both forms stand for point size 7, since layout C stores 7 * 5 = 35.
        b.i32(c ? 35 : 7);
        if (c) {
            b.pen(90, 94);
            b.i32(0).i32(0).colour(10, 20, 30).i32(0);
        } else {
            // Style, blue-green-red-alpha colour, width in hundredths of a millimetre.
            b.i32(0).bytes.append(char(30)).append(char(20)).append(char(10)).append(char(255));
            // One point is 25.4 / 72 = 0.352777 mm, so 35.2777 hundredths of a millimetre make a
            // pen one point wide.
            b.dbl(35.2777);
            b.i32(1).bytes.append(char(3)).append(char(2)).append(char(1)).append(char(255));
        }
        b.b8(false).i32(2);
        b.bytes.append(char(0)).append(char(147)).append(char(0)).append(char(255));
        b.bytes.append(char(9)).append(char(9)).append(char(9)).append(char(255));
        b.b8(true).i32(8).i32(99).b8(true).i32(3).i32(2);
        // The same three flags, true, false and true, as int32 values in layout C and as single
        // bytes elsewhere. A reader that takes the wrong width is out of step for all the fields
        // after them.
        if (c)
            b.i32(1).i32(0).i32(1);
        else
            b.b8(true).b8(false).b8(true);
        // Read back as the cycle length. The 2.5 further down is the box plot level.
        b.i32(12);
        if (c)
            b.i32(0).i32(1);
        else
            b.b8(false).b8(true);
        b.dbl(2.5).dbl(0.7).b8(false);
    };
    // Appends count sector records whose values depend on the index, so mixed up records are
    // noticed. The second one, i = 1, has transparency 100 + 1 = 101 and number 1 + 1 = 2.
    const auto sectorRecords = [&](bool c, int count) {
        for (int i = 0; i < count; ++i) {
            b.pen(40 + i, 47);
            // The colour forms are the other way round from fields(): here layout C has the four
            // plain bytes and the other layouts have the longer form.
            if (c)
                b.i32(0).bytes.append(char(5)).append(char(6)).append(char(7)).append(char(255));
            else
                b.i32(0).i32(0).colour(5, 6, 7).i32(0);
            b.i32(100 + i).i32(i + 1);
        }
    };
    switch (layout) {
    case 'A':
        b.i32(3).b8(true);
        fields(false);
        b.i32(sectors);
        sectorRecords(false, sectors);
        // This closing byte follows the sectors even when there are none. rawOptionBlocks() counts
        // on it to find the sector count: 4 bytes of count and 1 of flag make 5.
        b.b8(false);
        break;
    case 'B':
        b.i32(1);
        fields(false);
        // Layout B has no presence flag and counts its sectors in 16 bits, with a further 16-bit
        // zero before the records. It also has no closing flag.
        b.i16(qint16(sectors)).i16(0);
        sectorRecords(false, sectors);
        break;
    case 'C':
        b.i32(2).b8(true);
        fields(true);
        b.i32(sectors);
        sectorRecords(true, sectors);
        break;
    default:
        // An absent set is just its version and two false flags, one for presence and one for the
        // closing flag that layout A has too.
        b.i32(3).b8(false).b8(false);
        break;
    }
    return b;
}

// The raw options block "KwS2a"/"KwS2" of the given version, its data sets in the layouts
// given (one letter a set; the rest absent).
RawBlock rawOptions(const QString &tag, int version, const QByteArray &layouts)
{
    // The version decides the length: version 0 ends after the header, versions from 2 on add a
    // flag at the end, and versions from 4 on add one more. A reader has to follow the same steps
    // or it stops short of the end.
    RawBlock b;
    b.str(tag).i32(version);
    if (version >= 1) {
        // The values here and below are picked to be told apart later, such as 14 points for the
        // title font, a bar width ratio of 0.3, 9 histogram groups and a saved height of -4000.
        b.str(QStringLiteral("Old title")).b8(true).font("Arial", 14, 1).font("Arial", 9, 2).b8(true);
        b.font("Arial", 10, 3).b8(false).b8(true).dbl(0.3).i32(2).i32(1).b8(false).i32(1);
        b.b8(false).b8(true).b8(true).i32(2).b8(true).b8(true).b8(false).i32(9).dbl(2.5).i32(3);
        b.b8(true).b8(false).b8(true).b8(true).str(QStringLiteral("Hi")).str(QStringLiteral("Lo"));
        b.i32(8).b8(true).b8(false).i32(1).i32(5000).i32(-4000);
        b.bytes += plane4Block(QStringLiteral("/KwOptionPlane4/")).bytes;
        // Version 3 raised the number of stored data sets, so a version 2 block holds 6 and a
        // version 4 block holds 24.
        const int sets = version >= 3 ? 24 : 6;
        // Set i gets column i, which shows whether sets land in their own places. With "ABC" sets
        // 0 to 2 are present and 3 to 23 absent; the first set alone carries two sectors.
        for (int i = 0; i < sets; ++i)
            b.bytes += rawDataSet(i < layouts.size() ? layouts.at(i) : 'N', i, i == 0 ? 2 : 0).bytes;
        // One flag for each of the 26 columns, with column 3 alone switched on so that a shift by
        // one is caught.
        for (int i = 0; i < 26; ++i)
            b.b8(i == 3);
    }
    if (version >= 2)
        b.b8(true);
    if (version >= 4)
        b.b8(true);
    return b;
}

// A 72-byte font record of the first format: weight at 20, italic at 24, face at 32,
// colour and size (47ths of a point) at 64.
RawBlock &logFont(RawBlock &b, const char *face, int weight, int red, int points)
{
    // The offsets add up as 20 + 4 for the weight, 3 + 5 for the italic byte and what follows it,
    // and 32 for the face. That is 64, where the colour and the size take 4 bytes each.
    b.bytes += QByteArray(20, '\0');
    b.i32(weight);
    b.bytes.append(char(1)).append('\0').append('\0');
    b.bytes += QByteArray(5, '\0');
    QByteArray name(face);
    // The face field has a fixed width whatever the name's length; without this the colour and
    // size would move forward.
    name.resize(32);
    b.bytes += name;
    // A 16 point font is stored as 16 * 47 = 752.
    return b.colour(red, 0, 0).i32(points * 47);
}

// The first format's options block with graph kind kind; item 13 is boxes.
RawBlock firstFormat(int version, int kind, int boxes)
{
    RawBlock b;
    b.str(QStringLiteral("KwS")).i32(version);
    // Below version 3 the block is nothing but its tag and version, so a reader must not expect
    // any fields.
    if (version < 3)
        return b;
    b.str(QStringLiteral("First")).str(QStringLiteral("x end")).str(QStringLiteral("y end"));
    b.str(QString()).str(QString()).i32(0).b8(false);
    // Ten column slots hold their own index except the last, whose 77 lies outside the columns 0
    // to 25. Taken in threes, that slot is the first column of data set 3.
    for (int c = 0; c < 10; ++c)
        b.i32(c == 9 ? 77 : c);
    // The reader turns this kind, together with the ten slots above and the boxes value below,
    // into the graph types and columns of the data sets.
    b.i32(kind);
    // The red parts 1 to 4 tell the four fonts apart. The legend colour, for instance, must come
    // out as red 2, from the second font.
    logFont(b, "Arial", 700, 1, 16);
    logFont(b, "Arial", 400, 2, 9);
    logFont(b, "Arial", 400, 3, 10);
    logFont(b, "Courier New", 400, 4, 8);
    b.b8(true).b8(false);
    b.b8(true).b8(false);
    b.i32(boxes);
    b.i32(1);
    b.bytes += QByteArray(480, '\0');
    b.b8(true).b8(false);
    // Pen colours of ten data sets, with red 10 * i, so that data set 1 must end up with red 10.
    for (int i = 0; i < 10; ++i)
        b.colour(10 * i, 0, 0);
    b.b8(true).b8(true);
    b.bytes += QByteArray(3, '\0');
    for (int i = 0; i < 10; ++i)
        b.i32(i % 7);
    b.b8(true).b8(false);
    for (int i = 0; i < 4; ++i)
        b.i32(32800 + i);
    for (int i = 0; i < 4; ++i)
        b.colour(0, 10 * i, 0);
    // Read back as the number of histogram groups, which is 10 by default.
    b.i32(14);
    b.b8(false).b8(false);
    b.bytes += QByteArray(2, '\0');
    b.i32(6).b8(true).b8(false);
    b.bytes += QByteArray(2, '\0');
    for (int i = 0; i < 10; ++i)
        b.i32(2);
    for (int i = 0; i < 10; ++i)
        b.i32(3);
    b.i32(2);
    b.b8(false).b8(false);
    b.bytes += QByteArray(2, '\0');
    for (int i = 0; i < 5; ++i)
        b.i32(5);
    b.i32(0).i32(0).i32(4);
    b.i32(0).i32(0).b8(false);
    b.bytes += QByteArray(3, '\0');
    b.b8(false).b8(false).b8(false);
    b.bytes += QByteArray(1, '\0');
    for (int i = 0; i < 5; ++i)
        b.i32(6);
    // The 9000 is read back as the saved graph width.
    b.i32(0).i32(1).i32(2).i32(9000).i32(-7000).b8(false);
    b.i32(0).i32(0);
    for (int i = 0; i < 5; ++i)
        b.b8(false);
    b.b8(true).b8(false).b8(true).str(QStringLiteral("Up")).str(QStringLiteral("Dn")).i32(20).b8(false);
    // The colour becomes the pen colour of the triangle graph's grid, and the second of the three
    // texts its label B.
    b.colour(1, 2, 3).i32(32801).str(QStringLiteral("a")).str(QStringLiteral("b")).str(QStringLiteral("c"));
    b.b8(true).b8(true);
    // Comes last and wins over what was read before: the "y end" written near the top gives way to
    // the "v" from this record.
    b.bytes += axes2Block(3, true, QStringLiteral("/KwOptionAxes2/")).bytes;
    return b;
}

} // namespace

class TstOptionStat3 : public QObject
{
    Q_OBJECT

private slots:
    // setDefaults() takes stored settings into account, so values written by one test would become
    // the defaults of the next.
    void init() { QSettings().clear(); }

    // Hands the field tables of the options, the data set and the sector to the shared checker,
    // each with a writer and a reader. A reader returns false when its stream has failed.
    void everyFieldStreamed()
    {
        KwOptionStat3 stat;
        stat.setDefaults();
        KwTest::checkEveryFieldStreamed(
            KwOptionStat3::fieldTable(), stat,
            [](QDataStream &s, const KwOptionStat3 &o) {
                // The checker passes a const record, while the writer needs one it may change.
                KwOptionStat3 copy = o;
                writeOptionStat3(s, copy);
            },
            [](QDataStream &s, KwOptionStat3 &o) {
                readOptionStat3(s, o);
                return s.status() == QDataStream::Ok;
            });

        // A data set streams its fields only when its columns are complete.
        KwOptionDataSet dataSet;
        dataSet.setColumn(0, 2);
        dataSet.addSector(KwLogPenBrush());
        const auto readDataSet = [](QDataStream &s, KwOptionDataSet &d) {
            readOptionDataSet(s, d);
            return s.status() == QDataStream::Ok;
        };
        KwTest::checkEveryFieldStreamed(KwOptionDataSet::fieldTable(), dataSet, writeOptionDataSet, readDataSet);

        // The sector records travel inside their data set's block.
        KwTest::checkEveryFieldStreamed(
            KwLogPenBrush::fieldTable(), KwLogPenBrush(),
            [&](QDataStream &s, const KwLogPenBrush &sector) {
                KwOptionDataSet d = dataSet;
                // The sector under test replaces the one in the copied data set, so the block
                // holds exactly one sector and the reader below can demand that.
                d.setSectors({sector});
                writeOptionDataSet(s, d);
            },
            [&](QDataStream &s, KwLogPenBrush &sector) {
                KwOptionDataSet d = dataSet;
                // The count is checked before front() is called, as front() on an empty list is
                // undefined.
                const bool ok = readDataSet(s, d) && d.sectors().size() == 1;
                if (ok)
                    sector = d.sectors().front();
                return ok;
            });
    }

    void everySettingReadsBack()
    {
        // The options' own group through the table alone: the whole record writes the
        // plane and 24 data sets as well, which makes every step slow.
        KwOptionStat3 stat;
        stat.setDefaults();
        const auto &table = KwOptionStat3::fieldTable();
        // Saving and loading use the same table and the same group name, so a field missing from
        // the table is outside this check.
        KwTest::checkEverySettingReadBack(
            table, stat, [&](const KwOptionStat3 &o) { KwFields::saveSettings(table, o, QStringLiteral("KwS")); },
            [&](KwOptionStat3 &o) { KwFields::loadSettings(table, o, QStringLiteral("KwS")); });
        KwTest::checkEverySettingReadBack(
            KwOptionDataSet::fieldTable(), KwOptionDataSet(),
            [](const KwOptionDataSet &o) { o.writeSettings(QStringLiteral("KwS - DataSet 3")); },
            [](KwOptionDataSet &o) { o.readSettings(QStringLiteral("KwS - DataSet 3")); });
    }

    // The record's defaults are its rows' presets, each of its field's type and range.
    void presetsFitTheirFields()
    {
        KwTest::checkPresetsFit(KwOptionStat3::fieldTable(), KwOptionStat3());
    }

    // A constructed record and one after setDefaults() are not the same: the histogram goes from
    // 12 groups of width -1 to 10 groups of width 5. Code that needs the usual defaults has to
    // call setDefaults().
    void constructorAndDefaults()
    {
        KwOptionStat3 o;
        QCOMPARE(o.histogramNumberGroups(), 12);
        QCOMPARE(o.histogramWidth(), -1.0);
        QCOMPARE(o.stemLeafNumStems(), 12);
        o.setDefaults();
        QCOMPARE(o.histogramNumberGroups(), 10);
        QCOMPARE(o.histogramWidth(), 5.0);
        QCOMPARE(o.stemLeafNumStems(), 15);
        QVERIFY(o.pieGraphAngledText());
        QVERIFY(!o.cfPlotShowArrow());
        QVERIFY(o.stemLeafSortDataLeft() && o.stemLeafSortDataRight());
        QVERIFY(!o.stemLeafRoundLeaf());
        QCOMPARE(o.startGraphType(), 20);
        QCOMPARE(o.clipboardResolution(), 300);
        QCOMPARE(o.saveResolution(), 72);
        // The first data sets have pen colours of their own; set 6 is already plain black.
        QCOMPARE(o.dataSet(0).pen().color(), QColor(128, 0, 0));
        QCOMPARE(o.dataSet(5).pen().color(), QColor(0, 128, 128));
        QCOMPARE(o.dataSet(6).pen().color(), QColor(Qt::black));
        QCOMPARE(o.dataSet(3).pointType(), 6);
        QCOMPARE(o.dataSet(7).boxplotLevel(), 7.5);
        QCOMPARE(o.dataSet(7).boxplotWidth(), 0.8);
        // Data sets take their graph type from the start graph type, here 20, up to the last set
        // with index 23.
        QCOMPARE(o.dataSet(23).graphType(), 20);
        QCOMPARE(o.dataSet(0).pen().points(), 0.5);
    }

    // Stored numbers outside a field's range are brought to the nearest limit and not dropped: 40
    // becomes 26, 0.9 becomes 0.5 and 0 becomes 0.01.
    void settingsBounds()
    {
        {
            QSettings s;
            s.setValue(QStringLiteral("KwS/General_StartGraphType"), 40);
            s.setValue(QStringLiteral("KwS/BarCol_WidthRatio"), 0.9);
            s.setValue(QStringLiteral("KwS - DataSet 2/PointSize"), 11);
        }
        KwOptionStat3 o;
        o.setDefaults();
        QCOMPARE(o.startGraphType(), 26);
        QCOMPARE(o.barColWidthRatio(), 0.5);
        QCOMPARE(o.dataSet(2).pointSize(), 11);
        // The data sets get the start graph type after it has been limited, so none of them may
        // hold the stored 40.
        for (const KwOptionDataSet &d : o.dataSets())
            QCOMPARE(d.graphType(), 26);
        QSettings().setValue(QStringLiteral("KwS/BarCol_WidthRatio"), 0);
        // readSettings() alone applies the limits as well, without setDefaults() before it.
        o.readSettings(QStringLiteral("KwS"));
        QCOMPARE(o.barColWidthRatio(), 0.01);
    }

    void settingsRoundTrip()
    {
        KwOptionStat3 source = changedStat();
        source.setStartGraphType(8);
        source.dataSet(4).setCycleLen(9);
        source.setStemFontColor(QColor(5, 6, 7));
        // The quartile method belongs to a global object but is stored in the options' group. It
        // is 2 while writing and set to 0 afterwards, so the 2 found after reading can have come
        // from the settings alone.
        KwStatCompatibility::instance()->setQuartileMethod(2);
        source.writeSettings(QStringLiteral("KwS"));
        KwStatCompatibility::instance()->setQuartileMethod(0);
        QSettings s;
        QCOMPARE(s.value(QStringLiteral("KwS - DataSet 4/CycleLen")).toInt(), 9);
        QCOMPARE(s.value(QStringLiteral("KwS/CalcQuartile")).toInt(), 2);
        // The title belongs to one graph and is not a preference, so it is left out of the
        // settings and is still empty after reading.
        QVERIFY(!s.contains(QStringLiteral("KwS/General_Title")));

        KwOptionStat3 read;
        // No readSettings() call is needed here, because setDefaults() reads the "KwS" group and
        // those of the data sets itself.
        read.setDefaults();
        QCOMPARE(read.startGraphType(), 8);
        QCOMPARE(read.dataSet(4).cycleLen(), 9);
        // Data set 0 never had its graph type set. The 8 comes from the stored start graph type.
        QCOMPARE(read.dataSet(0).graphType(), 8);
        QCOMPARE(read.histogramNumberGroups(), 7);
        QCOMPARE(read.stemLeafHigh(), QStringLiteral("Hi"));
        QCOMPARE(read.stemFontColor(), QColor(5, 6, 7));
        QCOMPARE(read.plane().showOriginStyle(), 2);
        QCOMPARE(KwStatCompatibility::instance()->quartileMethod(), 2);
        QVERIFY(read.generalTitle().isEmpty());
        // The object outlives this test, so the method goes back to the value other tests expect.
        KwStatCompatibility::instance()->setQuartileMethod(0);
    }

    // The defaults fill the options, the plane's axes and every data set, some forty
    // groups, read through one opening of the settings file.
    void defaultsReadThroughOneOpening()
    {
        QSettings().setValue(QStringLiteral("KwS - DataSet 4/CycleLen"), 9);
        KwOptionStat3 read;
        // The counter goes on for the whole program, so differences are compared: 1 after
        // setDefaults() and 2 after the further readSettings().
        const int before = KwSettingsReadBatch::readerOpenings();
        read.setDefaults();
        QCOMPARE(KwSettingsReadBatch::readerOpenings() - before, 1);
        QCOMPARE(read.dataSet(4).cycleLen(), 9);
        read.readSettings(QStringLiteral("KwS"));
        QCOMPARE(KwSettingsReadBatch::readerOpenings() - before, 2);
    }

    void streamRoundTrip()
    {
        KwOptionStat3 source = changedStat();
        const QByteArray bytes = statBytes(source);
        QCOMPARE(source.streamTag(), QStringLiteral("KwS3"));
        KwOptionStat3 read;
        read.setDefaults();
        QDataStream in(bytes);
        readOptionStat3(in, read);
        // Bytes left over would mean that writer and reader disagree on the length of some part.
        QVERIFY(in.atEnd());
        // Writing the read record again and comparing bytes covers the streamed fields that have
        // no check of their own below.
        QCOMPARE(statBytes(read), bytes);
        QCOMPARE(read.generalTitle(), QStringLiteral("Heights"));
        QCOMPARE(read.dataSet(1).cycleLen(), 12);
        QCOMPARE(read.dataSet(0).sectors().size(), 1);
        QCOMPARE(read.dataSet(0).sectors()[0].transparency(), 77);
        QVERIFY(read.extraStatColumn(4));
        QCOMPARE(read.histogramStartGroups(), 1.5);
    }

    // An unassigned data set is written whole and reads back as it was, its graph type
    // kept; the short form of older files (its version and a false flag) still reads as
    // unassigned columns with the other fields left alone.
    void incompleteDataSet()
    {
        // Column 0 is left at -1 while column 1 is set, so the data set is incomplete and still
        // has something to lose.
        KwOptionDataSet d;
        d.setColumn(1, 4);
        d.setCycleLen(11);
        d.setGraphType(8);
        QVERIFY(!d.isComplete());
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeOptionDataSet(out, d);
        }
        KwOptionDataSet read;
        // A different start value shows that the read really writes -1 over the old column.
        read.setColumn(0, 3);
        {
            QDataStream in(bytes);
            readOptionDataSet(in, read);
            QVERIFY(in.atEnd());
        }
        QCOMPARE(read.column(0), -1);
        QCOMPARE(read.column(1), 4);
        QCOMPARE(read.cycleLen(), 11);
        QCOMPARE(read.graphType(), 8);
        QByteArray again;
        {
            QDataStream out(&again, QIODevice::WriteOnly);
            writeOptionDataSet(out, read);
        }
        QCOMPARE(again, bytes);

        QByteArray shortForm;
        {
            QDataStream out(&shortForm, QIODevice::WriteOnly);
            // Five bytes in all: a four-byte version and one byte for the flag.
            out << qint32(3) << false;
        }
        KwOptionDataSet old;
        old.setColumn(0, 3);
        QDataStream in(shortForm);
        readOptionDataSet(in, old);
        QVERIFY(in.atEnd());
        QCOMPARE(old.column(0), -1);
        QCOMPARE(old.column(1), -1);
        // The short form holds no cycle length, so the constructor's 4 stays.
        QCOMPARE(old.cycleLen(), 4);
    }

    void otherTagsAndDamage()
    {
        QByteArray old;
        {
            QDataStream out(&old, QIODevice::WriteOnly);
            // The reader takes in an unexpected tag, remembers it and stops. What follows the tag
            // stays in the stream, which is why atEnd() must be false.
            out << QStringLiteral("KwS2") << QStringLiteral("KwOptionStat3") << qint32(7);
        }
        KwOptionStat3 read;
        read.setDefaults();
        QDataStream in(old);
        readOptionStat3(in, read);
        QCOMPARE(read.streamTag(), QStringLiteral("KwS2"));
        QVERIFY(!in.atEnd());

        KwOptionStat3 source = changedStat();
        const QByteArray good = statBytes(source);
        KwOptionStat3 cut;
        cut.setDefaults();
        const QString before = cut.toRecordText(KwRecord::WriteVerbose);
        // Dropping 30 bytes from the end lets most of the record be read before the failure. A
        // reader that stored fields as they came in would leave the record half changed.
        QDataStream part(good.left(good.size() - 30));
        readOptionStat3(part, cut);
        QCOMPARE(cut.toRecordText(KwRecord::WriteVerbose), before);
    }

    void recordRoundTrip()
    {
        KwOptionStat3 source = changedStat();
        const QString text = source.toRecordText(KwRecord::WriteVerbose);
        KwOptionStat3 read;
        read.setDefaults();
        read.fromRecordText(text);
        // Comparing the whole verbose text covers the fields that the three checks below do not
        // name.
        QCOMPARE(read.toRecordText(KwRecord::WriteVerbose), text);
        QCOMPARE(read.dataSet(0).sectors().size(), 1);
        QCOMPARE(read.dataSet(0).sectors()[0].num(), 3);
        QCOMPARE(read.plane().showOriginStyle(), 2);
    }

    // A later sector record without a key keeps the earlier record's value.
    void sectorRecordsInherit()
    {
        // The first sector record gives a transparency of 100 and the second gives a number alone,
        // so sector 1 must end up with number 1 and transparency 100.
        KwRecord first(QStringLiteral("~0"));
        first.store(QStringLiteral("transparency"), QStringLiteral("100"));
        first.store(QStringLiteral("num"), QStringLiteral("0"));
        KwRecord second(QStringLiteral("~1"));
        second.store(QStringLiteral("num"), QStringLiteral("1"));
        KwRecord set(QStringLiteral("KwOptionDataSet"));
        // Gives the number of sector records, which are stored as nested text under "~0" and "~1".
        set.store(QStringLiteral("suppSize"), QStringLiteral("2"));
        set.store(QStringLiteral("~0"), first.write(KwRecord::WriteVerbose));
        set.store(QStringLiteral("~1"), second.write(KwRecord::WriteVerbose));
        set.store(QStringLiteral("HighlightSize"), QStringLiteral("9"));
        KwOptionDataSet d;
        // The record text has no key for the highlight type, so the 2 set here must survive the
        // read.
        d.setHighlightType(2);
        d.fromRecordText(set.write(KwRecord::WriteVerbose));
        QCOMPARE(d.sectors().size(), 2);
        QCOMPARE(d.sectors()[1].transparency(), 100);
        QCOMPARE(d.sectors()[1].num(), 1);
        QCOMPARE(d.highlightSize(), 9);
        QCOMPARE(d.highlightType(), 2);
    }

    void dataSetQuestions()
    {
        KwOptionStat3 o;
        o.dataSet(0).setGraphType(5);
        o.dataSet(0).setColumn(0, 0);
        QVERIFY(!o.dataSet(0).isComplete());
        // Data set 0 is returned although it is not complete yet, so callers get a usable
        // reference but must ask isComplete() themselves.
        QCOMPARE(&o.firstCompleteDataSet(), &o.dataSet(0));
        o.dataSet(0).setColumn(1, 1);
        QVERIFY(o.dataSet(0).isComplete());
        o.dataSet(0).setGraphType(3);
        o.dataSet(1).setGraphType(7);
        QCOMPARE(o.maxDataSets(), 1);
        // Columns run from 0 to 25, so 26 is refused before a slot is looked for.
        QVERIFY(!o.assignColumnToFreeSlot(26));
        QVERIFY(o.assignColumnToFreeSlot(5));
        // Data set 0 already has columns, so column 5 goes into the first slot of data set 1.
        QCOMPARE(o.dataSet(1).column(0), 5);
        QVERIFY(o.usesColumn(5));
        QVERIFY(o.usesCategoryAxis(10));
        o.setLineGraphUseLabelsForX(false);
        // For graph type 4 the answer depends on the line graph's label option, unlike for type 10
        // above, which was asked before that option was switched off.
        QVERIFY(!o.usesCategoryAxis(4));
    }

    // assign() copies the contents but not what belongs to the target itself: the stream tag stays
    // "KwS2" and the clipboard resolution 300, although the source has "KwS3" and 150.
    void assignKeepsTagAndResolutions()
    {
        KwOptionStat3 source = changedStat();
        source.setStreamTag(QStringLiteral("KwS3"));
        source.setClipboardResolution(150);
        KwOptionStat3 target;
        target.setStreamTag(QStringLiteral("KwS2"));
        target.assign(source);
        QCOMPARE(target.generalTitle(), QStringLiteral("Heights"));
        QCOMPARE(target.dataSet(1).cycleLen(), 12);
        QCOMPARE(target.streamTag(), QStringLiteral("KwS2"));
        QCOMPARE(target.clipboardResolution(), 300);
    }


    void dataSetLooks()
    {
        KwOptionDataSet d;
        KwPen pen = d.pen();
        pen.setColor(QColor(10, 20, 30));
        d.setPen(pen);
        QBrush brush = d.brush();
        brush.setColor(QColor(40, 50, 60));
        d.setBrush(brush);
        d.setTransparency(120);
        d.setAutoBrush(false);
        // The alpha value is the data set's transparency of 120. With the automatic brush on, the
        // fill takes the pen's colour instead of the brush's and keeps the same alpha.
        QCOMPARE(d.fillBrush().color(), QColor(40, 50, 60, 120));
        d.setAutoBrush(true);
        QCOMPARE(d.fillBrush().color(), QColor(10, 20, 30, 120));
        QCOMPARE(d.fillBrush().style(), Qt::SolidPattern);
        QCOMPARE(d.dottedPen().style(), Qt::DotLine);
        // dottedPen() returns a changed copy, so the stored pen keeps its colour.
        QCOMPARE(d.pen().color(), QColor(10, 20, 30));
        d.setHighlightType(2);
        // Highlight type 2 draws points in the highlight colours, while type 1 further down keeps
        // the pen's own colour.
        QCOMPARE(d.pointPen().color(), d.highlightLineColor());
        QCOMPARE(d.pointBrush().color(), d.highlightLineColor());
        d.setAutoBrush(false);
        QCOMPARE(d.pointBrush().color(), d.highlightBrushColor());
        d.setHighlightType(1);
        QCOMPARE(d.pointPen().color(), QColor(10, 20, 30));
        // rgb() leaves out the alpha value, so the shaded colour is compared without the
        // transparency.
        QCOMPARE(d.shadedBrush(0.5).color().rgb(), tintColor(QColor(40, 50, 60), 0.5).rgb());
        QCOMPARE(d.displayColor(), QColor(10, 20, 30));
        d.setIgnored(true);
        QCOMPARE(d.displayColor(), QColor(200, 200, 200));

        // Sector 6 is the data set's own look again, sector 7 the first palette colour.
        KwOptionDataSet s;
        QCOMPARE(s.sectorPen(6).color(), s.pen().color());
        QCOMPARE(s.sectorPen(7).color(), QColor(127, 154, 72));
        QCOMPARE(s.sectorBrush(7).color(), QColor(127, 154, 72, s.transparency()));
        QCOMPARE(s.sectorTransparency(3), s.transparency());
        // Sector 3 has no record yet, so setting its brush adds one. The new record takes the pen
        // colour the sector was already shown in, and a second call changes that record instead of
        // adding another.
        s.setSectorBrush(3, QBrush(QColor(1, 2, 3)));
        QCOMPARE(s.findSector(3), 0);
        QCOMPARE(s.sectors()[0].num(), 3);
        QCOMPARE(s.sectors()[0].pen().color(), QColor(0, 140, 255));
        QCOMPARE(s.sectorBrush(3).color(), QColor(1, 2, 3));
        s.setSectorBrush(3, QBrush(QColor(4, 5, 6)));
        QCOMPARE(s.sectors().size(), 1);
        // Sector 0 follows its pen while the brush follows the pen, also with a record.
        KwLogPenBrush zero;
        zero.setNum(0);
        zero.setBrush(QBrush(QColor(9, 9, 9)));
        KwPen zeroPen = zero.pen();
        zeroPen.setColor(QColor(70, 80, 90));
        zero.setPen(zeroPen);
        s.addSector(zero);
        // The record's own brush of 9, 9, 9 is passed over while the automatic brush is on; the
        // record's pen colour is used with the data set's transparency.
        QCOMPARE(s.sectorBrush(0).color(), QColor(70, 80, 90, s.transparency()));
        // Giving sector 0 a brush is the same as giving the data set one: the automatic brush goes
        // off and the colour becomes the data set's brush.
        s.setSectorBrush(0, QBrush(QColor(7, 7, 7)));
        QVERIFY(!s.autoBrush());
        QCOMPARE(s.brush().color(), QColor(7, 7, 7));

        // Pairs of graph type and drag kind. The unknown type 99 falls back to kind 0, the same as
        // type 2.
        const QList<QPair<int, int>> kinds{{2, 0}, {99, 0}, {1, 1}, {16, 1}, {4, 2}, {18, 2}, {10, 3},
                                           {17, 3}, {3, 4}, {24, 4}, {5, 5}, {12, 6}, {25, 6}, {13, 7}};
        for (const auto &k : kinds) {
            KwOptionDataSet set;
            set.setGraphType(k.first);
            QCOMPARE(set.dragKind(), k.second);
        }
    }

    void drawingPoints()
    {
        KwOptionDataSet d;
        KwPen pen = d.pen();
        pen.setColor(Qt::red);
        d.setPen(pen);
        d.setPointType(5);
        d.setPointSize(30);
        QImage image(100, 100, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and the search for ink needs a plain background.
        image.fill(Qt::white);
        QPainter painter(&image);
        d.drawPoint(&painter, QPointF(50, 50), false, 1.0);
        // With highlight type 0 the point drawn next, with true as its third argument, must leave
        // no mark at all around 20, 20.
        d.setHighlightType(0);
        d.drawPoint(&painter, QPointF(20, 20), true, 1.0);
        const QString before = d.toRecordText(0);
        d.drawHollowPoint(&painter, QPointF(80, 80), false, 1.0);
        // Painting has to end before the image is saved and its pixels are read.
        painter.end();
        KwTest::saveImage(image, QStringLiteral("stats-datasetpoints"));
        QVERIFY(KwTest::inkBox(image, QRect(35, 35, 30, 30)).isValid());
        QVERIFY(!KwTest::inkBox(image, QRect(5, 5, 30, 30)).isValid());
        // The hollow mark is outlined and white inside; the data set is unchanged.
        QVERIFY(KwTest::inkBox(image, QRect(65, 65, 30, 30)).isValid());
        QCOMPARE(QColor(image.pixel(80, 80)), QColor(Qt::white));
        QCOMPARE(d.toRecordText(0), before);
    }

    void rawOptionBlocks()
    {
        // "KwS2a" version 4 with data sets in layouts A, B and C.
        QByteArray bytes = rawOptions(QStringLiteral("KwS2a"), 4, "ABC").bytes;
        // Starts from the defaults, so the values checked below must have come from the block.
        KwOptionStat3 o;
        o.setDefaults();
        {
            QDataStream in(bytes);
            QCOMPARE(o.readLegacy(in), QStringLiteral("KwS2a"));
            QVERIFY(in.atEnd());
        }
        QCOMPARE(o.generalTitle(), QStringLiteral("Old title"));
        QCOMPARE(o.generalTitleFont().pointSize(), 14);
        QCOMPARE(o.barColWidthRatio(), 0.3);
        QCOMPARE(o.histogramNumberGroups(), 9);
        QCOMPARE(o.stemLeafLow(), QStringLiteral("Lo"));
        QCOMPARE(o.savedGraphHeight(), -4000);
        QVERIFY(o.extraStatColumn(3) && !o.extraStatColumn(4));
        QVERIFY(o.stemLeafSpaces() && o.cfPlotShowArrow());
        QCOMPARE(o.plane().xOpt().notateEnd(), QStringLiteral("t"));
        const KwOptionDataSet &a = o.dataSet(0);
        QCOMPARE(a.graphType(), 5);
        QCOMPARE(a.column(0), 0);
        QCOMPARE(a.column(1), 1);
        QCOMPARE(a.pointSize(), 7);
        QCOMPARE(a.cycleLen(), 12);
        QCOMPARE(a.boxplotLevel(), 2.5);
        QCOMPARE(a.sectors().size(), 2);
        QCOMPARE(a.sectors()[1].num(), 2);
        // Follows from sectorRecords() with i = 1: number 1 + 1 and transparency 100 + 1.
        QCOMPARE(a.sectors()[1].transparency(), 101);
        QCOMPARE(o.dataSet(1).column(0), 1);
        // Layout C kept the point size five times larger.
        QCOMPARE(o.dataSet(2).pointSize(), 7);
        QVERIFY(o.dataSet(2).showLine() && !o.dataSet(2).showPoints());
        QCOMPARE(o.dataSet(3).column(0), -1);

        // Version 2: six data sets, no arrow flag; other sets keep what they held.
        KwOptionStat3 two;
        two.setDefaults();
        // A version 2 block stops after data set 5, so set 8 is given a column to show that the
        // read leaves it alone.
        two.dataSet(8).setColumn(0, 4);
        QDataStream in2(rawOptions(QStringLiteral("KwS2"), 2, "A").bytes);
        QCOMPARE(two.readLegacy(in2), QStringLiteral("KwS2"));
        QVERIFY(in2.atEnd());
        QVERIFY(!two.cfPlotShowArrow());
        QCOMPARE(two.dataSet(8).column(0), 4);

        // An absurd sector count is refused: the options stay as they were.
        QByteArray damaged = rawOptions(QStringLiteral("KwS2a"), 4, "A").bytes;
        KwOptionStat3 kept;
        kept.setDefaults();
        const QString before = kept.toRecordText(0);
        // The sector count of data set 1 stands 5 bytes before the end of its block
        // without sectors (the count, then the absent layout-C flag).
        const int at = damaged.indexOf(rawDataSet('A', 0, 2).bytes) + rawDataSet('A', 0, 0).bytes.size() - 5;
        // The raw blocks are little-endian, unlike the current format. The count becomes
        // 1073741824, far more than the bytes that follow could hold.
        qToLittleEndian<qint32>(1 << 30, damaged.data() + at);
        QDataStream in3(damaged);
        kept.readLegacy(in3);
        QVERIFY(in3.status() != QDataStream::Ok);
        QCOMPARE(kept.toRecordText(0), before);

        // A wrong tag reads nothing more.
        QDataStream in4(rawOptions(QStringLiteral("KwS7"), 4, "A").bytes);
        // The tag is returned even when it is not accepted, so the caller can tell what the stream
        // holds.
        QCOMPARE(kept.readLegacy(in4), QStringLiteral("KwS7"));
        QCOMPARE(kept.toRecordText(0), before);
    }

    // The last column lists the first four data sets as graph type, colon and three column slots,
    // with -1 for an unassigned slot and type 20 for a set left at its defaults.
    void firstFormatBlocks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("sets");
        // The triangle kind takes the ten slots in threes. The fourth set would begin with slot 9,
        // whose 77 is out of range, so it stays unassigned.
        QTest::newRow("triangle graphs") << 15 << 0 << "13:0,1,2 13:3,4,5 13:6,7,8 20:-1,-1,-1";
        // The scatter kind takes the slots in pairs, so slots 0 to 7 fill the four sets shown.
        QTest::newRow("scatter graphs") << 5 << 0 << "5:0,1,-1 5:2,3,-1 5:4,5,-1 5:6,7,-1";
        QTest::newRow("no sets changed") << 13 << 0 << "20:-1,-1,-1 20:-1,-1,-1 20:-1,-1,-1 20:-1,-1,-1";
        // With boxes set, kind 2 becomes graph type 18 with one column a set. Without it the same
        // kind stays type 2, as rawAndVersion3DataStreams() checks.
        QTest::newRow("box plots") << 2 << 1 << "18:0,-1,-1 18:1,-1,-1 18:2,-1,-1 18:3,-1,-1";
    }
    void firstFormatBlocks()
    {
        QFETCH(int, kind);
        QFETCH(int, boxes);
        QFETCH(QString, sets);
        KwOptionStat3 o;
        o.setDefaults();
        QDataStream in(firstFormat(3, kind, boxes).bytes);
        QCOMPARE(o.readFirstFormat(in), QStringLiteral("KwS"));
        QVERIFY(in.atEnd());
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            const KwOptionDataSet &d = o.dataSet(i);
            seen << QStringLiteral("%1:%2,%3,%4").arg(d.graphType()).arg(d.column(0)).arg(d.column(1)).arg(d.column(2));
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), sets);
        // Every section is read and applied whatever the kind; the old axes record at
        // the end has the last word on the axis texts, fonts and grid.
        QCOMPARE(o.generalTitle(), QStringLiteral("First"));
        QCOMPARE(o.generalTitleFont().pointSize(), 16);
        QVERIFY(o.generalTitleFont().bold());
        QCOMPARE(o.legendColor(), QColor(2, 0, 0));
        QCOMPARE(o.plane().yOpt().notateEnd(), QStringLiteral("v"));
        QCOMPARE(o.histogramNumberGroups(), 14);
        QCOMPARE(o.savedGraphWidth(), 9000);
        QCOMPARE(o.stemLeafHigh(), QStringLiteral("Up"));
        QCOMPARE(o.stemLeafNumStems(), 20);
        QCOMPARE(o.plane().triGraphB(), QStringLiteral("b"));
        QCOMPARE(o.plane().triGraphGridPen().color(), QColor(1, 2, 3));
        QVERIFY(o.stemLeafReverse() && o.barColDeleteGap());
        QCOMPARE(o.dataSet(1).pen().color(), QColor(10, 0, 0));
        // A column slot beyond Z is damage: it is not assigned.
        if (kind == 15)
            QCOMPARE(o.dataSet(3).column(0), -1);

        // A version 2 block has no fields, so reading it must succeed, reach the end and leave the
        // defaults as they were.
        KwOptionStat3 old;
        old.setDefaults();
        const QString before = old.toRecordText(0);
        QDataStream two(firstFormat(2, kind, boxes).bytes);
        QCOMPARE(old.readFirstFormat(two), QStringLiteral("KwS"));
        QVERIFY(two.atEnd());
        QCOMPARE(old.toRecordText(0), before);
    }

    // Drawing files of version 4 and 3 carry their statistics data in the raw layouts.
    void rawAndVersion3DataStreams()
    {
        // The statistics data are the options block followed directly by 26 column records, so an
        // options reader that stops at the wrong byte spoils all the columns.
        RawBlock kws2 = rawOptions(QStringLiteral("KwS2"), 4, "A");
        for (int c = 0; c < 26; ++c) {
            kws2.str(QStringLiteral("T%1").arg(c)).str(QString()).i32(0).i32(c).str(QString(QChar('A' + c)));
            if (c == 0)
                kws2.i32(0).str(QStringLiteral("0-10")).i32(1).i32(1).str(QStringLiteral("10-20")).i32(1);
            if (c == 1)
                kws2.i32(0).str(QStringLiteral("4")).i32(1).i32(1).str(QStringLiteral("6")).i32(2);
            // Cells start with their row number, and -1 in that place ends the column. An empty
            // column is just its header and the -1.
            kws2.i32(-1);
        }
        KwStatData3 data;
        QDataStream in(kws2.bytes);
        QVERIFY(readStatDataRaw(in, data));
        QVERIFY(in.atEnd());
        QCOMPARE(data.options().streamTag(), QStringLiteral("KwS2"));
        QVERIFY(data.options().isLoaded());
        QCOMPARE(data.options().generalTitle(), QStringLiteral("Old title"));
        QCOMPARE(data.column(1).title(), QStringLiteral("T1"));
        QCOMPARE(data.column(1).cellAt(1).m_raw, QStringLiteral("6"));
        QCOMPARE(int(data.column(1).cellAt(1).m_state), 2);
        // "KwS2" data are detected again: B holds the frequencies of A's classes.
        QCOMPARE(data.column(1).dataType(), int(KwStatColumn3::Frequency));
        // The stream holds no record for the row number column, which has its full 10000 cells all
        // the same.
        QCOMPARE(data.column(KwStatData3::rowNumberColumn).cellCount(), 10000);

        // The first format, then 27 version-3 column records.
        RawBlock first = firstFormat(3, 2, 0);
        for (int c = 0; c < 27; ++c) {
            first.str(QString()).str(QString()).i32(c == 0 ? 3 : 0).i32(c).str(QStringLiteral("L"));
            // A version 3 cell holds its value as a number and its upper limit as text, so 10 and
            // "20" in a class column become "10-20".
            if (c == 0)
                first.i32(0).dbl(10).i32(1).str(QStringLiteral("20"));
            // Row 4 with value 2.5 and frequency 3. The empty upper limit leaves the plain number
            // as the cell's text.
            if (c == 2)
                first.i32(4).dbl(2.5).i32(3).str(QString());
            first.i32(-1);
        }
        KwStatData3 old;
        QDataStream in3(first.bytes);
        QVERIFY(readStatDataVersion3(in3, old));
        QVERIFY(in3.atEnd());
        QCOMPARE(old.options().streamTag(), QStringLiteral("KwS"));
        QCOMPARE(old.column(0).cellAt(0).m_raw, QStringLiteral("10-20"));
        QCOMPARE(old.column(2).cellAt(4).m_raw, QStringLiteral("2.5"));
        QCOMPARE(old.column(2).cellAt(4).m_frequency, 3.0);
        QCOMPARE(old.options().dataSet(0).graphType(), 2);

        // Cut short, neither changes the data set.
        KwStatData3 kept;
        kept.editColumn(0).setCellText(0, QStringLiteral("keep"));
        // The cut falls in the last column records, after the options and columns A and B were
        // read. Neither the text "keep" nor the empty column B may have changed by then.
        QDataStream cut(kws2.bytes.left(kws2.bytes.size() - 30));
        QVERIFY(!readStatDataRaw(cut, kept));
        QCOMPARE(kept.column(0).cellAt(0).m_raw, QStringLiteral("keep"));
        QCOMPARE(kept.column(1).cellCount(), 0);
    }

    void columnSlotsOutOfRange()
    {
        KwOptionDataSet d;
        d.setGraphType(5);
        d.setColumn(0, 1);
        d.setColumn(1, 2);
        QByteArray bytes = KwTest::streamBytes([&](QDataStream &s) { writeOptionDataSet(s, d); });
        // The second slot's int32 follows version, flag, kind and the first slot.
        qToBigEndian<qint32>(40, bytes.data() + 4 + 1 + 4 + 4);
        KwOptionDataSet back;
        QDataStream in(bytes);
        in.setVersion(12);
        readOptionDataSet(in, back);
        QCOMPARE(back.column(0), 1);
        QCOMPARE(back.column(1), -1);
        KwOptionDataSet text;
        // The record text is held to the same limit as the stream: 99 gives -1 and the
        // neighbouring column 2 is kept.
        text.fromRecordText(d.toRecordText(0).replace(QStringLiteral("<|Column[0]=1|>"), QStringLiteral("<|Column[0]=99|>")));
        QCOMPARE(text.column(0), -1);
        QCOMPARE(text.column(1), 2);
    }

    // Seeded random damage to the old options blocks: nothing crashes, and a block that
    // does not read whole changes nothing.
    void fuzzLegacyReaders()
    {
        const QByteArray raw = rawOptions(QStringLiteral("KwS2a"), 4, "ABC").bytes;
        const QByteArray first = firstFormat(3, 15, 1).bytes;
        const QByteArray set = rawDataSet('C', 3, 2).bytes;
        // The fixed seed gives the same damage in each run, so a failure can be repeated.
        QRandomGenerator random(1216);
        KwOptionStat3 pristine;
        pristine.setDefaults();
        const QString before = pristine.toRecordText(1);
        for (int i = 0; i < 300; ++i) {
            for (const QByteArray *block : {&raw, &first}) {
                // Starting from a fresh copy keeps the result of one damaged read out of the next.
                KwOptionStat3 o = pristine;
                QDataStream in(KwTest::mutateBytes(*block, random));
                if (block == &raw)
                    o.readLegacy(in);
                else
                    o.readFirstFormat(in);
                // Damage may also leave a block readable with other values, so the text is
                // compared only after a failed read. The column limits below must hold in both
                // cases.
                if (in.status() != QDataStream::Ok)
                    QCOMPARE(o.toRecordText(1), before);
                for (const KwOptionDataSet &d : o.dataSets()) {
                    for (int c : d.columns())
                        QVERIFY(c >= -1 && c <= 25);
                }
            }
            KwOptionDataSet d;
            QDataStream in(KwTest::mutateBytes(set, random));
            d.readLegacy(in);
            // A sector takes more than one byte, so more sectors than the block has bytes would
            // mean that a damaged count was believed.
            QVERIFY(d.sectors().size() <= set.size());
        }
    }
};

KW_TEST_MAIN(TstOptionStat3)
#include "tst_optionstat3.moc"
