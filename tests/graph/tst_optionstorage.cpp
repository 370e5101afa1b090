/*
 * Checks that a plane's options survive each way of storing them: settings keys, the current
 * stream blocks with their older versions, and the raw blocks of earlier formats. A typical test
 * fills a plane from the fixture, writes it or takes a prepared block, reads that into a second
 * plane and compares record texts or single fields. Refused blocks are checked for two things: the
 * plane's text is the same as before, and the stream stands exactly where the reader gave up. The
 * settings tests share the application's one QSettings store, which is emptied before each of
 * them.
 */
#include "kwtest.h"

#include "graph/plane/kwoptionplane5.h"
#include "tst_optionrecords_fixture.h"
#include "kwtestrawblocks.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <functional>

namespace {

using PlaneField = std::function<QVariant(const KwOptionPlane5 &)>;

// Tests compare these bytes directly and also patch them, so the offsets used below depend on the
// order in which writeOptionPlane5 writes.
QByteArray planeBytes(const KwOptionPlane5 &plane)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeOptionPlane5(out, plane);
    return bytes;
}

KwOptionPlane5 changedPlane()
{
    // The defaults have to come first, as changeEverything only edits fields and extends the end
    // titles it finds.
    KwOptionPlane5 plane = defaultPlane();
    changeEverything(plane);
    return plane;
}

// What the settings do not hold is copied over, so the rest can be compared as text.
QString settingsText(KwOptionPlane5 plane)
{
    // The plane is passed by value, so forcing these two switches to fixed values does not touch
    // the caller's plane. Both sides of a comparison go through here and then agree on them.
    for (KwOptionAxis5 *a : {&plane.xOpt(), &plane.yOpt(), &plane.sOpt()}) {
        a->setReverseScale(false);
        a->setLabelTickLocation(true);
    }
    return plane.toRecordText(0);
}

}

// QTest carries table columns as metatypes, and a std::function has to be declared as one. The
// macro must stand outside any namespace.
Q_DECLARE_METATYPE(PlaneField)

class TstOptionStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void settingsRoundTrip();
    void settingsBounds_data();
    void settingsBounds();
    void threeDAxisKeepsItsType();
    void streamRoundTrip();
    void olderStreamVersions();
    void planeBlockWithWrongTag();
    void damagedStreamChangesNothing();
    void oldPlaneBlock();
    void oldAxesBlock_data();
    void oldAxesBlock();
    void oldBlockRefusals_data();
    void oldBlockRefusals();
};

void TstOptionStorage::init()
{
    // QTest runs this before each test function and each data row, so a key stored by one row
    // cannot decide the result of the next. A default QSettings covers the whole application
    // store, not just one group.
    QSettings().clear();
}

void TstOptionStorage::settingsRoundTrip()
{
    const KwOptionPlane5 source = changedPlane();
    source.saveSettings(QStringLiteral("Graph"));
    QSettings s;
    // The stored key is "LogScale", not the "Log" one might expect from the setter. Renaming a key
    // would make settings that are already stored unreadable, so the names themselves are checked
    // here.
    QCOMPARE(s.value(QStringLiteral("Graph-x/LogScale")).toBool(), true);
    QVERIFY(!s.contains(QStringLiteral("Graph-x/Log")));
    QVERIFY(s.contains(QStringLiteral("Graph-Grid/zGridMinorPen")));
    QCOMPARE(s.value(QStringLiteral("Graph/yScaleMeasurement")).toDouble(), 800.25);

    // Loading starts from defaults, so the values that match the source afterwards must have come
    // from the store.
    KwOptionPlane5 loaded = defaultPlane();
    loaded.loadSettings(QStringLiteral("Graph"));
    QCOMPARE(settingsText(loaded), settingsText(source));
    QCOMPARE(loaded.xScaleMeasurement(), 1250.5);
    QCOMPARE(loaded.yScaleMeasurement(), 800.25);
    // changeEverything set the width as the number 2.0; the text form with its unit has to come
    // out of the settings as well.
    QCOMPARE(loaded.xOpt().axisPen().widthText(), QStringLiteral("2pt"));

    // An empty group gives the settings defaults, not the values held before.
    KwOptionPlane5 empty = changedPlane();
    empty.loadSettings(QStringLiteral("Nothing"));
    QCOMPARE(empty.showOriginStyle(), 1);
    QCOMPARE(empty.xOpt().tickStyle(), 0);
    QVERIFY(!empty.xOpt().isLog());
    QCOMPARE(empty.xOpt().axisPen().points(), 0.5);
    QCOMPARE(empty.grid().majorDotSize(), 3);
    QCOMPARE(empty.grid().minorDotColor(), QColor(200, 200, 200));
    // Keys whose default is the current value keep it.
    QCOMPARE(empty.xOpt().max(), QStringLiteral("2pi"));
    QCOMPARE(empty.xOpt().arrowSize(), 12);
}

void TstOptionStorage::settingsBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<PlaneField>("field");
    QTest::addColumn<QVariant>("loaded");

    // Each function picks one field and wraps it in a QVariant, so a single test body can check
    // int and double fields alike.
    const PlaneField origin = [](const KwOptionPlane5 &p) { return QVariant(p.showOriginStyle()); };
    const PlaneField zoom = [](const KwOptionPlane5 &p) { return QVariant(p.keyZoomRatio()); };
    const PlaneField rays = [](const KwOptionPlane5 &p) { return QVariant(p.grid().polarRays()); };
    const PlaneField ratio = [](const KwOptionPlane5 &p) { return QVariant(p.xOpt().arrowRatio()); };
    const PlaneField measure = [](const KwOptionPlane5 &p) { return QVariant(p.xScaleMeasurement()); };
    const PlaneField tick = [](const KwOptionPlane5 &p) { return QVariant(p.yOpt().tickStyle()); };
    const PlaneField type = [](const KwOptionPlane5 &p) { return QVariant(p.yOpt().axisType()); };
    const PlaneField pip = [](const KwOptionPlane5 &p) { return QVariant(p.xOpt().axisPipSize()); };

    // Rows with a value out of range expect the nearest bound: 9 becomes 4 here, 100 polar rays
    // become 72, and a tick style of -3 becomes 0. Rows such as zoom ratio 3 show that a value
    // within the range passes unchanged.
    QTest::newRow("origin style 9") << "Graph/ShowOriginStyle" << QVariant(9) << origin << QVariant(4);
    // The lower bound is just above 1, so a stored 1 becomes 1.01. It is stored as an integer,
    // which also checks the conversion to double.
    QTest::newRow("zoom ratio 1") << "Graph/KeyZoomRatio" << QVariant(1) << zoom << QVariant(1.01);
    QTest::newRow("zoom ratio 3") << "Graph/KeyZoomRatio" << QVariant(3.0) << zoom << QVariant(3.0);
    QTest::newRow("polar rays 100") << "Graph-Grid/PolarRays" << QVariant(100) << rays << QVariant(72);
    QTest::newRow("arrow ratio 2.5") << "Graph-x/ArrowRatio" << QVariant(2.5) << ratio << QVariant(2.5);
    QTest::newRow("arrow ratio 7") << "Graph-x/ArrowRatio" << QVariant(7) << ratio << QVariant(5.0);
    // Zero is raised to the smallest positive measurement, 1e-12, and the next row lowers 1e30 to
    // 1e12.
    QTest::newRow("measurement 0") << "Graph/xScaleMeasurement" << QVariant(0) << measure << QVariant(1e-12);
    QTest::newRow("measurement huge") << "Graph/xScaleMeasurement" << QVariant(1e30) << measure << QVariant(1e12);
    QTest::newRow("tick style -3") << "Graph-y/TickStyle" << QVariant(-3) << tick << QVariant(0);
    QTest::newRow("axis type 9") << "Graph-y/AxisType" << QVariant(9) << type << QVariant(6);
    // Text that is no number converts to 0, and 0 is what the field then holds.
    QTest::newRow("text for a number") << "Graph-x/AxisPipSize" << QVariant("big") << pip << QVariant(0);
}

void TstOptionStorage::settingsBounds()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(PlaneField, field);
    // The key is written before the load, and it is the only one in the store since init emptied
    // it. The other fields of the plane therefore load without a stored value.
    QSettings().setValue(key, stored);
    KwOptionPlane5 plane = defaultPlane();
    plane.loadSettings(QStringLiteral("Graph"));
    QTEST(field(plane), "loaded");
}

void TstOptionStorage::threeDAxisKeepsItsType()
{
    // The stored 2 is a type that an ordinary axis accepts, so only the second argument of
    // setDefaults decides whether it is taken.
    QSettings().setValue(QStringLiteral("Space-z/AxisType"), 2);
    KwOptionAxis5 axis;
    axis.setDefaults(QStringLiteral("Space-z"), true);
    axis.loadSettings(QStringLiteral("Space-z"));
    // The 3-D axis holds type 8, above the 6 to which settingsBounds sees an ordinary axis
    // limited. Loading must neither take the stored 2 nor limit the 8.
    QCOMPARE(axis.axisType(), 8);
    // The same object and the same stored key, now without the 3-D argument: this time the 2 is
    // loaded.
    axis.setDefaults(QStringLiteral("Space-z"), false);
    axis.loadSettings(QStringLiteral("Space-z"));
    QCOMPARE(axis.axisType(), 2);
}

void TstOptionStorage::streamRoundTrip()
{
    KwOptionPlane5 source = changedPlane();
    const QByteArray bytes = planeBytes(source);

    // The head is read by hand: the tag, the plane's version, then the first byte of the first
    // axis block, which is that block's own version. Raising a version in a writer means changing
    // the numbers below.
    QDataStream in(bytes);
    QString tag;
    quint8 version = 0;
    quint8 axisVersion = 0;
    in >> tag >> version >> axisVersion;
    QCOMPARE(tag, QStringLiteral("KwOptionPlane5"));
    QCOMPARE(int(version), 3);
    QCOMPARE(int(axisVersion), 7);
    const QString closing = QStringLiteral("/KwOptionPlane5/");
    QByteArray closingBytes;
    {
        QDataStream out(&closingBytes, QIODevice::WriteOnly);
        out << closing;
    }
    // The closing tag is serialized separately and compared as bytes, so nothing may follow it in
    // the block.
    QVERIFY(bytes.endsWith(closingBytes));

    // The target starts from kind 3 while the source came from kind 0, so a default left over from
    // the target can show up in the comparison.
    KwOptionPlane5 read = defaultPlane(3);
    QDataStream stream(bytes);
    QVERIFY(readOptionPlane5(stream, read));
    QVERIFY(stream.atEnd());
    QCOMPARE(read.toRecordText(0), source.toRecordText(0));
    // Writing the plane again must give the same bytes, which also covers streamed fields that the
    // record text might leave out.
    QCOMPARE(planeBytes(read), bytes);
}

void TstOptionStorage::olderStreamVersions()
{
    KwOptionAxis5 source;
    source.setDefaults(QStringLiteral("x"), false);
    source.setMax(QStringLiteral("42"));
    {
        auto value = source.axisPen();
        value.setColor(Qt::red);
        source.setAxisPen(value);
    }
    {
        auto value = source.axisPen();
        value.setPoints(3.0);
        source.setAxisPen(value);
    }
    source.setNotateEndAlt(QStringLiteral("alt"));

    // Version 5: the same fields without the last two switches.
    QByteArray v7;
    {
        QDataStream out(&v7, QIODevice::WriteOnly);
        writeOptionAxis5(out, source);
    }
    // QDataStream writes a bool as one byte, so dropping two bytes removes exactly the last two
    // switches. The version is the block's first byte and is set to match the shorter form.
    QByteArray v5 = v7.left(v7.size() - 2);
    v5[0] = char(5);
    KwOptionAxis5 target;
    target.setDefaults(QStringLiteral("x"), false);
    // Both switches are turned on first, because only then can the checks below tell "left alone"
    // from "reset to false".
    target.setRestrictGraphToGrid(true);
    target.setReverseScale(target.restrictGraphToGrid());
    QDataStream five(v5);
    QVERIFY(readOptionAxis5(five, target));
    QVERIFY(five.atEnd());
    QCOMPARE(target.max(), QStringLiteral("42"));
    QCOMPARE(target.notateEndAlt(), QStringLiteral("alt"));
    QVERIFY(target.reverseScale());
    QVERIFY(target.restrictGraphToGrid());

    // Version 4 held plain Qt pens.
    QByteArray v4;
    {
        QDataStream out(&v4, QIODevice::WriteOnly);
        const KwOptionAxis5 &o = source;
        // The block is written field by field because the current writer can no longer produce
        // this version. The order and the widths (quint8, qint32, double, bool) are the format
        // itself and must not follow later changes of the class.
        out << quint8(4) << o.notateEnd() << o.notateMid() << o.notateEndEqn() << o.notateMidEqn();
        out << o.notateMidFont() << o.scaleFont() << o.notateEndFont();
        out << o.autoMin() << o.autoMax() << o.max() << o.min() << o.autoMajor() << o.autoMinor() << o.major() << o.minor();
        out << qint32(1) << qint32(5) << true << true << true << qint32(10) << 2.0 << qint32(1) << true
            << qint32(1) << qint32(5) << qint32(5) << qint32(5) << qint32(5);
        out << false << true << true << true;
        // pen() gives the plain QPen, which carries colour, style and width but no width text.
        out << o.axisPen().pen() << o.minorTickPen().pen() << o.majorTickPen().pen();
        out << false << false << true << true << qint32(0) << true << false << false << false << false
            << false << false;
        out << QStringLiteral("four");
    }
    KwOptionAxis5 fromFour;
    fromFour.setDefaults(QStringLiteral("x"), false);
    QDataStream four(v4);
    QVERIFY(readOptionAxis5(four, fromFour));
    QVERIFY(four.atEnd());
    QCOMPARE(fromFour.tickStyle(), 1);
    QCOMPARE(fromFour.notateEndAlt(), QStringLiteral("four"));
    QCOMPARE(fromFour.axisPen().color(), QColor(Qt::red));
    QCOMPARE(fromFour.axisPen().points(), 3.0);
    // With no width text in the block, the text has to be made from the number: 3.0 becomes "3pt".
    QCOMPARE(fromFour.axisPen().widthText(), QStringLiteral("3pt"));

    // Below version 4 only the version byte is read.
    QByteArray v3 = v7;
    // Only the version byte changes and the rest of the block stays, so the position check proves
    // that the reader stopped by its own choice and not for lack of data.
    v3[0] = char(3);
    QDataStream three(v3);
    KwOptionAxis5 untouched = target;
    // Such a block counts as accepted although nothing is taken from it; the target keeps what it
    // held.
    QVERIFY(readOptionAxis5(three, untouched));
    QCOMPARE(three.device()->pos(), qint64(1));
    QCOMPARE(untouched.toRecordText(0), target.toRecordText(0));

    // Grid version 3: no z pens and grid-plane switches.
    KwOptionPlaneGrid1 grid;
    grid.setDefaults(QString());
    grid.setPolarRays(40);
    grid.setShowGridyz(true);
    QByteArray g4;
    {
        QDataStream out(&g4, QIODevice::WriteOnly);
        writeOptionPlaneGrid1(out, grid);
    }
    KwOptionPlaneGrid1 gridTarget;
    gridTarget.setDefaults(QString());
    QByteArray g3 = g4;
    // The later fields are still in the bytes after this change. The reader must take the 40 polar
    // rays but not the switch that follows in the newer layout, so the end of the stream is not
    // checked here.
    g3[0] = char(3);
    QDataStream gridStream(g3);
    QVERIFY(readOptionPlaneGrid1(gridStream, gridTarget));
    QCOMPARE(gridTarget.polarRays(), 40);
    QVERIFY(!gridTarget.showGridyz());
}

void TstOptionStorage::planeBlockWithWrongTag()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The version and the number after the tag are there so that a reader which went on past
        // the wrong tag would find something to read.
        out << QStringLiteral("KwOptionPlane4") << quint8(3) << qint32(7);
    }
    KwOptionPlane5 plane = defaultPlane();
    const QString before = plane.toRecordText(0);
    QDataStream in(bytes);
    QVERIFY(!readOptionPlane5(in, plane));
    // QDataStream writes a QString as a 4-byte length and two bytes per character: the 14
    // characters of the tag take 4 + 28 = 32 bytes, and the reader must stop right after them.
    QCOMPARE(in.device()->pos(), qint64(4 + 2 * 14));
    QCOMPARE(plane.toRecordText(0), before);

    // A version this program does not know is not read either.
    QByteArray later = planeBytes(changedPlane());
    // Offset 32 is the plane's version byte, directly behind the tag.
    later[4 + 2 * 14] = char(9);
    QDataStream laterIn(later);
    QVERIFY(!readOptionPlane5(laterIn, plane));
    // One byte further than with a wrong tag, because the version had to be read before it could
    // be refused.
    QCOMPARE(laterIn.device()->pos(), qint64(4 + 2 * 14 + 1));
    QCOMPARE(plane.toRecordText(0), before);
}

void TstOptionStorage::damagedStreamChangesNothing()
{
    const QByteArray bytes = planeBytes(changedPlane());
    KwOptionPlane5 original = defaultPlane();
    const QString before = original.toRecordText(0);
    // The cuts start with an empty stream and go up in steps of 13 while they stay below the full
    // size, so each one lacks at least the end of the closing tag and must be refused.
    for (int cut = 0; cut < bytes.size(); cut += 13) {
        // A new copy for each cut, so a plane changed by one cut cannot influence the next.
        KwOptionPlane5 plane = original;
        QDataStream in(bytes.left(cut));
        QVERIFY2(!readOptionPlane5(in, plane), qPrintable(QString::number(cut)));
        QCOMPARE(plane.toRecordText(0), before);
    }
}

void TstOptionStorage::oldPlaneBlock()
{
    // The block comes from the raw block helper and not from a writer of the program. The expected
    // values below, and the divisors noted beside some of them, therefore describe the old format.
    const QByteArray bytes = plane4Block(QStringLiteral("/KwOptionPlane4/")).bytes;
    KwOptionPlane5 plane = defaultPlane();
    QDataStream in(bytes);
    QVERIFY(plane.readOptionPlane4(in));
    QVERIFY(in.atEnd());

    const KwOptionAxis5 &x = plane.xOpt();
    QCOMPARE(x.notateEnd(), QStringLiteral("t"));
    QCOMPARE(x.notateMid(), QStringLiteral("mid"));
    QCOMPARE(x.scaleFont().family(), QStringLiteral("Arial"));
    QCOMPARE(x.scaleFont().pointSize(), 10);
    QVERIFY(x.scaleFont().bold());
    QCOMPARE(x.scaleColor(), QColor(2, 0, 0));
    QCOMPARE(x.max(), QStringLiteral("-3"));
    QCOMPARE(x.min(), QStringLiteral("12"));
    QVERIFY(!x.autoMajor());
    QCOMPARE(x.axisPipSize(), 7);   // 140 / 20
    QCOMPARE(x.arrowSize(), 15);    // 300 / 20
    QCOMPARE(x.arrowRatio(), 3.5);
    QCOMPARE(x.breakWidth(), 10);   // 200 / 20
    QCOMPARE(x.breakHeight(), 4);   // 81 / 20, truncated
    QCOMPARE(x.standardGap(), 3);   // 60 / 20
    QCOMPARE(x.scaleGap(), 10);     // 100 / 10
    QCOMPARE(x.axisPen().color(), QColor(10, 0, 0));
    QCOMPARE(x.axisPen().style(), Qt::DashLine);
    QCOMPARE(x.minorTickPen().widthF(), 2.0);
    QCOMPARE(x.axisType(), 3);
    QVERIFY(x.detectAngleCues());
    QCOMPARE(x.notateEndAlt(), QStringLiteral("alt"));
    // Versions 2 and 1 of the axis block stop earlier.
    QVERIFY(plane.yOpt().detectAngleCues());
    QCOMPARE(plane.yOpt().notateEndAlt(), QStringLiteral("Im(z)"));
    QVERIFY(!plane.sOpt().detectAngleCues());
    QCOMPARE(plane.sOpt().notateEnd(), QStringLiteral("s"));

    const KwOptionPlaneGrid1 &g = plane.grid();
    QVERIFY(!g.showGrid());
    QVERIFY(g.usePolarGrid());
    QCOMPARE(g.polarRays(), 12);
    QCOMPARE(g.yGridMinorPen().color(), QColor(4, 0, 0));
    QCOMPARE(g.majorDotColor(), QColor(8, 9, 10));
    QCOMPARE(g.minorDotSize(), 5);
    QCOMPARE(g.majorDotSize(), 6);

    QCOMPARE(plane.showOriginStyle(), 4);
    QCOMPARE(plane.showOriginRadius(), 5); // 100 / 20
    QCOMPARE(plane.standardGap(), 7);
    QCOMPARE(plane.scaleRestriction(), 2);
    QCOMPARE(plane.yScaleMeasurement(), 1100.0);
    QCOMPARE(plane.keyZoomRatio(), 2.0);
    QCOMPARE(plane.backgroundColor(), QColor(1, 2, 3));
    QVERIFY(plane.useSupplementaryAxis());
    QCOMPARE(plane.triGraphGridPen().color(), QColor(60, 0, 0));
    QCOMPARE(plane.triGraphC(), QStringLiteral("R"));

    // A double that is no number does not replace the value held.
    QByteArray damaged = bytes;
    const QByteArray zoom = RawBlock().dbl(2.0).bytes;
    // The last match is taken, since the byte pattern of 2.0 may also occur earlier in the block
    // and the zoom ratio stands near its end.
    const int at = damaged.lastIndexOf(zoom);
    QVERIFY(at > 0);
    // Eight bytes replace eight, so each field behind the number keeps its place and the block
    // stays readable.
    damaged.replace(at, 8, RawBlock().dbl(std::nan("")).bytes);
    KwOptionPlane5 again = defaultPlane();
    QDataStream damagedIn(damaged);
    QVERIFY(again.readOptionPlane4(damagedIn));
    // 1.33 is the value the plane had from its defaults; the block as a whole is still accepted.
    QCOMPARE(again.keyZoomRatio(), 1.33);
}

void TstOptionStorage::oldAxesBlock_data()
{
    QTest::addColumn<bool>("statistics");
    QTest::addColumn<int>("version");
    QTest::newRow("graph") << false << 2;
    QTest::newRow("statistics version 2") << true << 2;
    QTest::newRow("statistics version 3") << true << 3;
}

void TstOptionStorage::oldAxesBlock()
{
    QFETCH(bool, statistics);
    QFETCH(int, version);
    const QByteArray bytes = axes2Block(qint16(version), statistics, QStringLiteral("/KwOptionAxes2/")).bytes;
    KwOptionPlane5 plane = defaultPlane();
    // The switch is turned on beforehand because the two readers must end differently: the graph
    // form turns it off, and after the statistics form it is on.
    plane.yOpt().setAllowBreakScale(true);
    QDataStream in(bytes);
    QVERIFY(statistics ? plane.readOptionAxes2Stat(in) : plane.readOptionAxes2(in));
    QVERIFY(in.atEnd());

    const KwOptionAxis5 &x = plane.xOpt();
    const KwOptionAxis5 &y = plane.yOpt();
    QCOMPARE(x.notateEnd(), QStringLiteral("t"));
    QCOMPARE(y.notateMid(), QStringLiteral("vm"));
    QCOMPARE(y.notateEndFont().pointSize(), 11);
    QCOMPARE(y.notateMidColor(), QColor(1, 0, 0));
    // The two forms differ in this switch on the x axis: on after a graph block, off after a
    // statistics block.
    QCOMPARE(x.detectAngleCues(), !statistics);
    QCOMPARE(plane.grid().polarRays(), 30);
    QCOMPARE(plane.grid().minorDotColor(), QColor(5, 6, 7));
    QVERIFY(x.autoMax());
    QVERIFY(y.autoMin());
    QCOMPARE(y.max(), QStringLiteral("6"));
    QCOMPARE(x.min(), QStringLiteral("-5"));
    // The two variants store the step switches in different orders.
    QCOMPARE(y.autoMajor(), !statistics);
    // A graph block gives y its automatic major step, a statistics block gives x its automatic
    // minor step. The other two switches are off in both forms, so a reader using the wrong order
    // fails here.
    QCOMPARE(x.autoMinor(), statistics);
    QCOMPARE(y.autoMinor(), false);
    QCOMPARE(x.autoMajor(), false);
    QCOMPARE(y.minor(), QStringLiteral("0.25"));
    QCOMPARE(plane.showOriginStyle(), statistics ? 0 : 1);
    QCOMPARE(plane.showOriginRadius(), 5);
    QCOMPARE(plane.showOriginPen().color(), QColor(9, 0, 0));
    QVERIFY(!x.allowBreakScale());
    QCOMPARE(y.allowBreakScale(), statistics);
    QCOMPARE(y.breakWidth(), 10);
    QCOMPARE(y.breakHeight(), 5);
    QCOMPARE(y.tickStyle(), 2);
    QCOMPARE(y.axisPipSize(), 5);
    QCOMPARE(y.arrowSize(), 15);
    QCOMPARE(y.arrowRatio(), 3.0);
    QCOMPARE(y.standardGap(), 3);
    QVERIFY(x.isLog());
    QVERIFY(!y.isLog());
    QVERIFY(y.showAxis());
    QVERIFY(!x.showScale());
    QCOMPARE(plane.angleSystem(), 1);
    QCOMPARE(y.axisPen().color(), QColor(12, 0, 0));
    QCOMPARE(plane.scaleRestriction(), 2);
    QVERIFY(plane.rectBias());
    QCOMPARE(plane.yScaleMeasurement(), 1300.0);
    QVERIFY(y.blankUnderScale());
    QCOMPARE(plane.keyZoomRatio(), 1.75);
}

void TstOptionStorage::oldBlockRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reader"); // 0 axes, 1 statistics axes, 2 plane
    QTest::addColumn<qint64>("consumed");

    // The tag has 13 characters and takes 14 bytes in this raw form, and the version takes two
    // more: 16 bytes are consumed. The 32-bit number behind them must stay unread.
    const QByteArray version0 = RawBlock().str(QStringLiteral("KwOptionAxes2")).i16(0).i32(5).bytes;
    QTest::newRow("axes version 0") << version0 << 0 << qint64(16);
    // Here the reader stops after the 14 bytes of the tag, before the version.
    QTest::newRow("wrong tag") << RawBlock().str(QStringLiteral("KwOptionAxes3")).i16(2).bytes << 0
                               << qint64(14);
    // This tag is one character longer, so the count is 15 + 2 = 17.
    const QByteArray plane0 = RawBlock().str(QStringLiteral("KwOptionPlane4")).i16(0).bytes;
    QTest::newRow("plane version 0") << plane0 << 2 << qint64(17);
    // The closing tag comes last, so the reader learns of the mismatch only after consuming the
    // whole block. By then the values have been read, yet none of them may have reached the plane.
    const QByteArray badClose = axes2Block(2, false, QStringLiteral("/KwOptionAxes3/")).bytes;
    QTest::newRow("axes closing tag") << badClose << 0 << qint64(badClose.size());
    const QByteArray badPlane = plane4Block(QStringLiteral("KwOptionPlane4")).bytes;
    QTest::newRow("plane closing tag") << badPlane << 2 << qint64(badPlane.size());
    const QByteArray shortStat = axes2Block(3, true, QStringLiteral("/KwOptionAxes2/")).bytes;
    // The cut falls inside the block, so the reader runs to the end of the data and must still
    // refuse.
    QTest::newRow("cut statistics block") << shortStat.left(shortStat.size() - 20) << 1
                                          << qint64(shortStat.size() - 20);
}

void TstOptionStorage::oldBlockRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, reader);
    KwOptionPlane5 plane = defaultPlane();
    const QString before = plane.toRecordText(0);
    QDataStream in(bytes);
    const bool ok = reader == 0 ? plane.readOptionAxes2(in)
                  : reader == 1 ? plane.readOptionAxes2Stat(in)
                                : plane.readOptionPlane4(in);
    QVERIFY(!ok);
    // The position matters as well as the refusal, because whoever reads on from the same stream
    // depends on where it was left.
    QTEST(in.device()->pos(), "consumed");
    QCOMPARE(plane.toRecordText(0), before);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included at
// the end.
KW_TEST_MAIN(TstOptionStorage)
#include "tst_optionstorage.moc"
