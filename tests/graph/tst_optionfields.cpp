/*
 * Checks that the graph's option records, from the axis to the points of interest, keep their data
 * through streams and settings and that their presets fit their fields. A record type's field
 * table drives the work: helpers in KwTest take the table, a base record and, where needed, a
 * write and a read function. The _data functions pack such a call into a Check, one per row, and
 * the test function of the same name fetches and runs it. Stored settings are cleared before each
 * row. The last test compares a written record's keys with the table directly.
 */
#include "kwtest.h"
#include "kwtestfieldtable.h"

#include "foundation/record/kwrecord.h"
#include "graph/options/kwoptiongraph4.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <functional>

using Check = std::function<void()>;
// QTest::addColumn and QFETCH need the type known to the meta-type system, so without this a Check
// could not be stored in a data row.
Q_DECLARE_METATYPE(Check)

namespace {

// A check over one record: its table, a base record, and its own stream and settings
// functions.
template <class Table, class Object, class Write, class Read>
Check streamed(const KwFieldTable<Table> &table, const Object &base, Write write, Read read)
{
    // The table is held by reference and the base record by value. The check runs after the _data
    // function has returned, so the table must outlive it, whereas base may be a temporary such as
    // the result of axis(false).
    return [&table, base, write, read] { KwTest::checkEveryFieldStreamed(table, base, write, read); };
}

// Wraps a record's own saveSettings and loadSettings as the write and read steps. It suits records
// whose calls need just the group name; the graph and function rows build their checks by hand.
template <class Table, class Object>
Check settings(const KwFieldTable<Table> &table, const Object &base, const QString &group)
{
    // The group is copied into the check, and the inner lambdas refer to that copy, which lives as
    // long as the check itself.
    return [&table, base, group] {
        KwTest::checkEverySettingReadBack(
            table, base, [&](const Object &o) { o.saveSettings(group); },
            [&](Object &o) { o.loadSettings(group); });
    };
}

// Gives an axis with its defaults applied. The stream and settings rows use axis(false), while the
// preset row uses axis(true), so both variants of the defaults get exercised.
KwOptionAxis5 axis(bool threeD)
{
    KwOptionAxis5 a;
    a.setDefaults(QStringLiteral("Graph-y"), threeD);
    return a;
}

// The name passed to setDefaults matches the group used by this record's settings row; the same
// holds for the axis, plane and space.
KwOptionPlaneGrid1 grid()
{
    KwOptionPlaneGrid1 g;
    g.setDefaults(QStringLiteral("Graph-Grid"));
    return g;
}

KwOptionPlane5 plane()
{
    KwOptionPlane5 p;
    p.setDefaults(0, QStringLiteral("Graph"));
    return p;
}

KwOptionSpace3D space()
{
    KwOptionSpace3D s;
    s.setDefaults(6, QStringLiteral("Space"));
    return s;
}

} // namespace

// Qt Test pairs a slot ending in _data with the slot of the plain name and runs the latter once
// per row. A new option record is therefore covered by adding a row to each of the three _data
// functions.
class TstOptionFields : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyFieldStreamed_data();
    void everyFieldStreamed();
    void everySettingReadsBack_data();
    void everySettingReadsBack();
    void presetsFitTheirFields_data();
    void presetsFitTheirFields();
    void recordKeysComeFromTheTable();
};

void TstOptionFields::init()
{
    // Qt Test calls init() again before each data row, so a value stored by one row cannot make
    // the next row's read succeed.
    QSettings().clear();
}

void TstOptionFields::everyFieldStreamed_data()
{
    // The column name and type must match the QFETCH in everyFieldStreamed(), which looks the
    // value up by that name.
    QTest::addColumn<Check>("check");

    QTest::newRow("axis") << streamed(KwOptionAxis5::fieldTable(), axis(false), writeOptionAxis5, readOptionAxis5);
    QTest::newRow("grid") << streamed(KwOptionPlaneGrid1::fieldTable(), grid(), writeOptionPlaneGrid1,
                                      readOptionPlaneGrid1);
    QTest::newRow("plane") << streamed(KwOptionPlane5::fieldTable(), plane(), writeOptionPlane5, readOptionPlane5);
    QTest::newRow("space") << streamed(KwOptionSpace3D::fieldTable(), space(), writeOptionSpace3D,
                                       readOptionSpace3D);
    // The table and base record are those of KwOptionFunction4, but the stream goes through static
    // functions of KwOptionFunction3. From here on a default-constructed record serves as the
    // base.
    QTest::newRow("function") << streamed(KwOptionFunction4::fieldTable(), KwOptionFunction4(),
                                          KwOptionFunction3::writeStream, KwOptionFunction3::readStream);
    QTest::newRow("graph") << streamed(KwOptionGraph4::fieldTable(), KwOptionGraph4(), writeOptionGraph4,
                                       readOptionGraph4);
    QTest::newRow("derivative") << streamed(KwOptionDerivative::fieldTable(), KwOptionDerivative(),
                                            writeOptionDerivative, readOptionDerivative);
    QTest::newRow("integral") << streamed(KwOptionIntegral::fieldTable(), KwOptionIntegral(),
                                          writeOptionIntegral, readOptionIntegral);
    QTest::newRow("ruler") << streamed(KwOptionGraphRuler::fieldTable(), KwOptionGraphRuler(),
                                       writeOptionGraphRuler, readOptionGraphRuler);
    QTest::newRow("marked point") << streamed(KwOptionMarkedPoint::fieldTable(), KwOptionMarkedPoint(),
                                              writeOptionMarkedPoint, readOptionMarkedPoint);
    QTest::newRow("table of values") << streamed(KwOptionTableOfValues::fieldTable(), KwOptionTableOfValues(),
                                                 writeTableOptions, readTableOptions);
    QTest::newRow("arc length") << streamed(KwOptionGraphArcLength::fieldTable(), KwOptionGraphArcLength(),
                                            writeOptionGraphArcLength, readOptionGraphArcLength);
    QTest::newRow("points of interest") << streamed(KwOptionPOI::fieldTable(), KwOptionPOI(), writeOptionPOI,
                                                    readOptionPOI);
}

void TstOptionFields::everyFieldStreamed()
{
    QFETCH(Check, check);
    // A failure inside the check is reported under the row's tag, which tells the record type
    // concerned.
    check();
}

void TstOptionFields::everySettingReadsBack_data()
{
    QTest::addColumn<Check>("check");

    // The axis once saved "LabelTickLocation" and never read it back.
    QTest::newRow("axis") << settings(KwOptionAxis5::fieldTable(), axis(false), QStringLiteral("Graph-y"));
    QTest::newRow("grid") << settings(KwOptionPlaneGrid1::fieldTable(), grid(), QStringLiteral("Graph-Grid"));
    QTest::newRow("plane") << settings(KwOptionPlane5::fieldTable(), plane(), QStringLiteral("Graph"));
    QTest::newRow("space") << settings(KwOptionSpace3D::fieldTable(), space(), QStringLiteral("Space"));
    // The graph-wide group through the table alone: the whole record writes every
    // nested group as well, which makes each step slow.
    QTest::newRow("graph") << Check([] {
        // The table is fetched when the check runs, so the outer lambda captures nothing. The
        // inner ones borrow table and group, which stay alive until the helper returns.
        const auto &table = KwOptionGraph4::fieldTable();
        const QString group = QStringLiteral("KwG");
        KwTest::checkEverySettingReadBack(
            table, KwOptionGraph4(), [&](const KwOptionGraph4 &o) { KwFields::saveSettings(table, o, group); },
            [&](KwOptionGraph4 &o) { KwFields::loadSettings(table, o, group); });
    });
    QTest::newRow("derivative") << settings(KwOptionDerivative::fieldTable(), KwOptionDerivative(),
                                            QStringLiteral("D"));
    QTest::newRow("integral") << settings(KwOptionIntegral::fieldTable(), KwOptionIntegral(), QStringLiteral("I"));
    QTest::newRow("ruler") << settings(KwOptionGraphRuler::fieldTable(), KwOptionGraphRuler(), QStringLiteral("R"));
    QTest::newRow("marked point") << settings(KwOptionMarkedPoint::fieldTable(), KwOptionMarkedPoint(),
                                              QStringLiteral("M"));
    QTest::newRow("table of values") << settings(KwOptionTableOfValues::fieldTable(), KwOptionTableOfValues(),
                                                 QStringLiteral("T"));
    QTest::newRow("arc length") << settings(KwOptionGraphArcLength::fieldTable(), KwOptionGraphArcLength(),
                                            QStringLiteral("A"));
    QTest::newRow("points of interest") << settings(KwOptionPOI::fieldTable(), KwOptionPOI(), QStringLiteral("P"));
    // The function options keep their settings in a group per slot.
    QTest::newRow("function") << Check([] {
        // Both calls must use the same slot, because the number becomes part of the group name:
        // "F" with slot 2 gives "F-2".
        KwTest::checkEverySettingReadBack(
            KwOptionFunction4::fieldTable(), KwOptionFunction4(),
            [](const KwOptionFunction4 &o) { o.saveSettings(QStringLiteral("F"), 2); },
            [](KwOptionFunction4 &o) { o.loadSettings(QStringLiteral("F"), 2); });
    });
}

void TstOptionFields::everySettingReadsBack()
{
    QFETCH(Check, check);
    check();
}

// The defaults of the option records are their rows' presets.
void TstOptionFields::presetsFitTheirFields_data()
{
    QTest::addColumn<Check>("check");
    // These checks build table and record when they run, so they need no capture, and the helper
    // takes no write or read function.
    QTest::newRow("axis") << Check([] { KwTest::checkPresetsFit(KwOptionAxis5::fieldTable(), axis(true)); });
    QTest::newRow("grid") << Check([] { KwTest::checkPresetsFit(KwOptionPlaneGrid1::fieldTable(), grid()); });
    QTest::newRow("plane") << Check([] { KwTest::checkPresetsFit(KwOptionPlane5::fieldTable(), plane()); });
    QTest::newRow("space") << Check([] { KwTest::checkPresetsFit(KwOptionSpace3D::fieldTable(), space()); });
    QTest::newRow("function")
        << Check([] { KwTest::checkPresetsFit(KwOptionFunction4::fieldTable(), KwOptionFunction4()); });
    QTest::newRow("graph") << Check([] { KwTest::checkPresetsFit(KwOptionGraph4::fieldTable(), KwOptionGraph4()); });
    QTest::newRow("derivative") << Check([] { KwTest::checkPresetsFit(KwOptionDerivative::fieldTable(), KwOptionDerivative()); });
    QTest::newRow("integral") << Check([] { KwTest::checkPresetsFit(KwOptionIntegral::fieldTable(), KwOptionIntegral()); });
    QTest::newRow("ruler") << Check([] { KwTest::checkPresetsFit(KwOptionGraphRuler::fieldTable(), KwOptionGraphRuler()); });
    QTest::newRow("marked point")
        << Check([] { KwTest::checkPresetsFit(KwOptionMarkedPoint::fieldTable(), KwOptionMarkedPoint()); });
    QTest::newRow("table of values")
        << Check([] { KwTest::checkPresetsFit(KwOptionTableOfValues::fieldTable(), KwOptionTableOfValues()); });
    QTest::newRow("arc length")
        << Check([] { KwTest::checkPresetsFit(KwOptionGraphArcLength::fieldTable(), KwOptionGraphArcLength()); });
    QTest::newRow("points of interest") << Check([] { KwTest::checkPresetsFit(KwOptionPOI::fieldTable(), KwOptionPOI()); });
}

void TstOptionFields::presetsFitTheirFields()
{
    QFETCH(Check, check);
    check();
}

// The record text holds the table's record fields and nothing else of the record's own.
void TstOptionFields::recordKeysComeFromTheTable()
{
    KwOptionIntegral integral;
    KwRecord record(integral.className());
    // The mode argument makes exchangeValues fill the record from the options.
    integral.exchangeValues(record, KwRecord::WriteVerbose);
    QStringList keys = record.entries().keys();
    QStringList tableKeys;
    for (const KwField<KwOptionIntegral> &row : KwOptionIntegral::fieldTable()) {
        // A row can opt out of the record text, so expecting each key of the table would fail on a
        // row whose inRecord is unset.
        if (row.inRecord)
            tableKeys << row.key;
    }
    // Sorting both lists makes the comparison depend on which keys exist and not on their order. A
    // missing, extra or doubled key still makes the lists differ.
    keys.sort();
    tableKeys.sort();
    QCOMPARE(keys, tableKeys);
    // The pen lives in the settings alone.
    QVERIFY(!record.contains(QStringLiteral("Pen")));

    // Compact keys number the fields in table order.
    KwOptionAxis5 a = axis(false);
    KwRecord compact(a.className());
    a.exchangeValues(compact, KwRecord::WriteCompact);
    // Entries stay filed under their full names in compact mode too, and the number shows in
    // shortKey(). These two fields pin the numbering: a row inserted ahead of either one would
    // shift its short key and fail here.
    QCOMPARE(compact.entries().value(QStringLiteral("NotateEnd")).shortKey(), QStringLiteral("A"));
    QCOMPARE(compact.entries().value(QStringLiteral("restrictGraphToGrid")).shortKey(), QStringLiteral("y"));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
KW_TEST_MAIN(TstOptionFields)
#include "tst_optionfields.moc"
