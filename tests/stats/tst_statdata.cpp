/*
 * Exercises the statistics data set with QtTest, from a single cell up to whole stored documents.
 * The helpers at the top build input: one fills a sample data set, and others pack bytes by hand
 * in the older layouts, so a reader is tested against bytes its own writer did not make. Most
 * tests set cells, run one operation and compare a short text summary of the cells that remain.
 * The storage tests write, read back and write again, or hand the result to a Python script as a
 * second reader. Tests share nothing but the application settings, which are cleared before each
 * one.
 */
#include "kwtest.h"
#include "kwtestconsumer.h"
#include "kwteststreams.h"

#include "stats/data/kwstatdata3.h"
#include "stats/data/kwstatdatastream.h"
#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtCore/QtEndian>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <cmath>

namespace {

// Raw little-endian fields and counted strings of the old layouts.
class RawBytes
{
public:
    // The byte order is fixed by hand, so the records come out the same on a big-endian host. Like
    // the other appenders it returns the object itself, which lets a record be written as one
    // chain in field order.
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
    // The length goes in front as a single byte, so a text may have at most 255 bytes. An empty
    // text is one zero byte, not nothing, and the fields after it keep their place.
    RawBytes &text(const QByteArray &t)
    {
        m_bytes.append(char(quint8(t.size())));
        m_bytes.append(t);
        return *this;
    }
    RawBytes &bytes(const QByteArray &b)
    {
        m_bytes.append(b);
        return *this;
    }
    // QByteArray shares its data until one side changes, so returning a copy costs little.
    QByteArray data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The fields stand in the order they are written. In a column of intervals the value is the lower
// bound and the text the upper one, so {0, 10, 1, "20"} stands for "10-20" in row 0.
struct OldCell
{
    int row;
    double value;
    int frequency;
    QByteArray text;
};

// A version-3 column record; an empty list ends with row -1.
void version3Column(RawBytes &raw, const QByteArray &title, int type, int number,
                    const QList<OldCell> &cells, int end = -1)
{
    // Order matters here: title, an empty formula, type, number, then a one-letter name. The
    // letter is counted up from 'A', so number 1 gives "B", and number 26, the row number column,
    // gives the character after 'Z'.
    raw.text(title).text(QByteArray()).int32(type).int32(number).text(QByteArray(1, char('A' + number)));
    for (const OldCell &c : cells)
        raw.int32(c.row).real(c.value).int32(c.frequency).text(c.text);
    // The end is a bare row number with no value, frequency or text behind it. Tests pass both -1
    // and 10000, because a row on either side of 0..9999 has to stop the reader.
    raw.int32(end);
}

// Gives "row:text:state" for each stored cell, with blanks between cells. A masked "7" in row 2
// reads "2:7:3", and a cell without text reads "5::1". Values, bounds and frequencies are not part
// of it, so tests that care about them compare those separately.
QString cellSummary(const KwStatColumn3 &column)
{
    QStringList parts;
    for (int i = 0; i < column.cellCount(); ++i) {
        const KwCellDataMem &c = column.cellAtIndex(i);
        parts << QStringLiteral("%1:%2:%3").arg(c.pos).arg(c.m_raw).arg(c.m_state);
    }
    return parts.join(QLatin1Char(' '));
}

// Rows rise within 0..9999 in every column, whatever a reader was given.
bool rowsInOrder(const KwStatData3 &data)
{
    for (int i = 0; i < KwStatData3::columnCount; ++i) {
        const KwStatColumn3 &c = data.column(i);
        // Starting at -1 lets the one comparison below refuse a negative first row as well as a
        // repeated or falling row.
        int previous = -1;
        for (int k = 0; k < c.cellCount(); ++k) {
            const int row = c.cellAtIndex(k).pos;
            if (row <= previous || row > 9999)
                return false;
            previous = row;
        }
    }
    return true;
}

// A data set with titles, a formula, stored types, highlighted and masked cells.
void fillSample(KwStatData3 &data)
{
    KwStatColumn3 &a = data.editColumn(0);
    a.setTitle(QStringLiteral("Height"));
    // Rows 0 to 5 get 150, 153, 156, 159, 162 and 165.
    for (int r = 0; r < 6; ++r)
        a.setCellText(r, QString::number(150 + 3 * r));
    a.setCellState(2, KwCellData::Highlighted);
    // Written through the reference because setCellState leaves the top bit as it is and so could
    // not set it. The stored state is 0x80 + 3 = 131.
    a.cellStateRef(4) = quint8(KwCellData::Masked | 0x80);
    KwStatColumn3 &b = data.editColumn(1);
    // Letters outside ASCII and a symbol outside Latin-1 show whether a title survives each
    // format.
    b.setTitle(QStringLiteral("Größe ✓"));
    b.setDataType(KwStatColumn3::Label);
    b.setCellText(0, QStringLiteral("red"));
    // Rows 1 and 2 stay without cells, so a reader has to take the row from the record and not
    // count cells.
    b.setCellText(3, QStringLiteral("blue"));
    KwStatColumn3 &c = data.editColumn(2);
    c.setFormula(QStringLiteral("round(randnormal(50,10,30),2)"));
    c.setDataType(KwStatColumn3::Formula);
    // 9999 is the last valid row. A limit that is off by one would lose this cell.
    c.setCellText(9999, QStringLiteral("7.5"));
    KwStatColumn3 &d = data.editColumn(3);
    // Intervals in D with plain numbers in E make E a frequency column once types are detected,
    // although no type is stored for it.
    d.setCellText(0, QStringLiteral("0-10"));
    d.setCellText(1, QStringLiteral("10-20"));
    data.editColumn(4).setCellText(0, QStringLiteral("3"));
    data.editColumn(4).setCellText(1, QStringLiteral("4"));
    for (int i = 0; i < 26; ++i)
        data.editColumn(i).setColumnNumber(i);
}

QByteArray taggedBytes(const KwStatData3 &data)
{
    return KwTest::streamBytes([&](QDataStream &s) { writeStatData(s, data); });
}

bool readTagged(const QByteArray &bytes, KwStatData3 &data)
{
    QDataStream in(bytes);
    // Sets the QDataStream format to a fixed version. Without this the stream would use the
    // default of the Qt release in use, and the same bytes could be read differently.
    in.setVersion(12);
    return readStatData(in, data);
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it supplies the rows for the slot with the same name, which then runs once per row.
class TstStatData : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row. settingsReadByPython stores
    // user defaults that setDefaults would pick up again, so without the clearing the outcome
    // would depend on the order of the tests.
    void init() { QSettings().clear(); }

    void newDataSet()
    {
        KwStatData3 data;
        const KwStatColumn3 &rows = data.column(KwStatData3::rowNumberColumn);
        // The row number column has a real cell for each row. Rows count from 0 and their texts
        // from 1, so row 9999 reads "10000".
        QCOMPARE(rows.cellCount(), 10000);
        QCOMPARE(rows.cellAtIndex(0).m_raw, QStringLiteral("1"));
        QCOMPARE(rows.cellAtIndex(9999).m_raw, QStringLiteral("10000"));
        QCOMPARE(rows.cellAtIndex(9999).m_value, 10000.0);
        QCOMPARE(rows.title(), QStringLiteral("Row Number"));
        QCOMPARE(rows.letter(), QStringLiteral("Row"));
        for (int i = 0; i < 26; ++i) {
            QCOMPARE(data.column(i).cellCount(), 0);
            QCOMPARE(data.column(i).letter(), QString(QChar('A' + i)));
        }
        const KwCellDataMem missing = data.column(0).cellAt(17);
        QCOMPARE(missing.m_value, emptyValue);
        QCOMPARE(missing.m_upper, emptyValue);
        QVERIFY(missing.m_raw.isEmpty());
        QCOMPARE(missing.m_frequency, 0.0);
        QCOMPARE(int(missing.m_state), 1);
        QCOMPARE(missing.pos, -1);
    }

    void parseText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("interval");
        // The kinds expected from classifyText are 1 for a number, 2 for a label, 3 for an
        // interval and -1 for no text. rawTextFromNumbers adds 5 for a text that disagrees with
        // the value.
        QTest::addColumn<int>("kind");
        QTest::newRow("interval") << "3-5" << 3.0 << 5.0 << true << 3;
        QTest::newRow("negative") << "-3" << -3.0 << -3.0 << false << 1;
        // The first minus is a sign and the second separates the bounds, so the result is -3 to 5.
        // Splitting at the first minus would lose the lower bound.
        QTest::newRow("negative interval") << "-3-5" << -3.0 << 5.0 << true << 3;
        QTest::newRow("label") << "abc" << emptyValue << emptyValue << false << 2;
        QTest::newRow("blanks") << "  2.5 " << 2.5 << 2.5 << false << 1;
        // The number before the dash is kept as the value even though the upper bound cannot be
        // read. The cell still counts as a label and not as an interval.
        QTest::newRow("half interval") << "4-x" << 4.0 << emptyValue << false << 2;
        QTest::newRow("empty") << "" << emptyValue << emptyValue << false << -1;
    }
    void parseText()
    {
        QFETCH(QString, text);
        KwCellData cell;
        // classifyText compares the stored text with the parsed value, so the text has to be in
        // the cell as well as passed to parseText.
        cell.m_raw = text;
        cell.parseText(text);
        QFETCH(double, value);
        QCOMPARE(cell.m_value, value);
        QFETCH(double, upper);
        QCOMPARE(cell.m_upper, upper);
        QFETCH(bool, interval);
        QCOMPARE(cell.isInterval(), interval);
        QCOMPARE(cell.m_frequency, 1.0);
        QFETCH(int, kind);
        QCOMPARE(cell.classifyText(), kind);
    }

    void rawTextFromNumbers()
    {
        KwCellData cell;
        // Equal bounds mean a single number and are written as one. Bounds that differ, such as 0
        // and 10 below, are joined by a dash.
        cell.m_value = cell.m_upper = 2.5;
        cell.updateRawText();
        QCOMPARE(cell.m_raw, QStringLiteral("2.5"));
        cell.m_value = 0;
        cell.m_upper = 10;
        cell.updateRawText();
        QCOMPARE(cell.m_raw, QStringLiteral("0-10"));
        // The upper bound is still 10 at this point. An empty lower value alone is enough to clear
        // the text.
        cell.m_value = emptyValue;
        cell.updateRawText();
        QVERIFY(cell.m_raw.isEmpty());
        // A text that reads as another number than the value counts apart.
        cell.m_raw = QStringLiteral("4");
        cell.m_value = 5;
        QCOMPARE(cell.classifyText(), 5);
    }

    // Cell texts are written without the locale's general formatting where that is
    // safe; they equal numberToText with 8 decimals everywhere.
    void cellTextsEqualNumberText()
    {
        // The fixed seed makes each run test the same values, so a mismatch can be reproduced.
        QRandomGenerator random(99);
        // Picked around the rounding limit of 8 decimals: 1e-9 and -1e-9 round to zero, where a
        // stray minus sign could remain, while 6e-9 rounds up to 0.00000001.
        QList<double> values{0.0, -0.0, 1e-9, -1e-9, 6e-9, 5e-9, 0.5, -2.5, 150, 1e6, 999999.99999999, 1e-8,
                             123456.78901234, 0.1 + 0.2, 1.0 / 3, 2.675, -1234.5, 1e12, emptyValue - 1};
        for (int i = 0; i < 20000; ++i) {
            // Gives 0 to 9 decimals. Numbers with 9 decimals have one more than the text can hold
            // and so must be rounded.
            const int decimals = int(random.bounded(10));
            const double scale = std::pow(10.0, decimals);
            values << std::round((random.generateDouble() - 0.5) * 2e6 * scale) / scale;
            // The exponent runs from -6 to 7, which mixes tiny values with values up to five
            // million in size.
            values << (random.generateDouble() - 0.5) * std::pow(10.0, int(random.bounded(14)) - 6);
            // Binary fractions: some end in a 5 at the ninth decimal, a tie at 8 decimals.
            values << (double(random.bounded(1 << 30)) - double(1 << 29)) / double(1 << (9 + random.bounded(12)));
        }
        // 1/512 is exactly 0.001953125, so cutting it to 8 decimals is a true tie that either
        // rounding rule could settle differently. The values just below a million in size carry
        // over into the next digit, and 5e-324 is the smallest positive double.
        values << 1.0 / 512 << -1.0 / 512 << 3 + 1.0 / 512 << 999999.999999995 << -999999.999999996 << 5e-324
               << 0.000000005 << 0.000000015 << -0.000000025 << 4294967296.000000005;
        for (double v : values) {
            KwCellData cell;
            // Both bounds get the same number. With different ones the text would become an
            // interval.
            cell.m_value = cell.m_upper = v;
            cell.updateRawText();
            QCOMPARE(cell.m_raw, numberToText(v, 8));
        }
    }

    void settersCreateOnlyWhatChanges()
    {
        KwStatColumn3 c;
        // Clearing a row that has no cell must not leave an empty cell behind. The same goes for
        // the empty number below.
        c.setCellText(3, QString());
        QCOMPARE(c.cellCount(), 0);
        c.setCellNumber(3, emptyValue);
        QCOMPARE(c.cellCount(), 0);
        // An absent cell reads as frequency 0, so even the usual frequency 1 is a change and
        // creates a cell.
        c.setCellFrequency(5, 1);
        QCOMPARE(c.cellCount(), 1);
        QCOMPARE(c.cellAt(5).m_frequency, 1.0);
        c.setCellText(2, QStringLiteral("7"));
        c.setCellText(9, QStringLiteral("8"));
        // Rows were set in the order 5, 2, 9 and come out sorted. Row 5 has a frequency but no
        // text, which leaves the gap between its colons.
        QCOMPARE(cellSummary(c), QStringLiteral("2:7:1 5::1 9:8:1"));
        // Counts up to the last used row, 9 + 1, and not the three stored cells.
        QCOMPARE(c.rowCount(), 10);
        // The top state bit survives the state setter and the cell assignment.
        c.cellStateRef(2) = quint8(0x80 | KwCellData::Normal);
        c.setCellState(2, KwCellData::Masked);
        // 0x80 from before plus 3 for Masked. The assignment further down replaces the low part
        // with 2 and gives 0x82.
        QCOMPARE(int(c.cellAt(2).m_state), 0x83);
        KwCellData other;
        other.m_value = other.m_upper = 1;
        other.m_raw = QStringLiteral("1");
        other.m_state = KwCellData::Highlighted;
        c.setCellValue(2, other);
        QCOMPARE(int(c.cellAt(2).m_state), 0x82);
        // A whole cell keeps the row it is stored at.
        KwCellDataMem moved = c.cellAt(9);
        moved.pos = 0;
        c.setCell(2, moved);
        QCOMPARE(cellSummary(c), QStringLiteral("2:8:1 5::1 9:8:1"));
        c.setCellInterval(7, 10, 20);
        QCOMPARE(c.cellAt(7).m_raw, QStringLiteral("10-20"));
        c.setFrequencyText(7, QStringLiteral("4"));
        QCOMPARE(c.cellAt(7).m_frequency, 4.0);
        c.setCellState(7, KwCellData::Masked);
        // The 4 set just above is replaced, and this masked interval cell ends with frequency 0.
        c.frequencyFromText(7);
        QCOMPARE(c.cellAt(7).m_frequency, 0.0);
        // Only a first row honours create == false.
        KwCellDataMem &scratch = c.cellForRow(0, false);
        QCOMPARE(scratch.pos, 0);
        QCOMPARE(c.cellAt(0).pos, -1);
        c.cellForRow(3, false);
        QCOMPARE(c.cellAt(3).pos, 3);
    }

    // A cell's text changes in one place: the data set's setter records the old text on
    // the undo stack, stores the new one by the column's rules and says so once; the
    // stack's replay gives the text, the value and the frequency back.
    void cellTextSetterAndItsUndo()
    {
        KwStatData3 data;
        KwUndoStack stack;
        data.setUndoStack(&stack);
        QSignalSpy changed(&data, &KwStatData3::cellTextChanged);
        // Takes back or repeats one step. The stack hands out the records of the step one at a
        // time until it returns null, and the begin and end calls have to enclose the whole loop.
        const auto replay = [&stack](bool undo) {
            if (undo) {
                stack.beginUndo();
                while (KwUndoRec *record = stack.nextUndo())
                    record->undo();
                stack.endUndo();
            } else {
                stack.beginRedo();
                while (KwUndoRec *record = stack.nextRedo())
                    record->redo();
                stack.endRedo();
            }
        };

        QVERIFY(data.setCellText(0, 2, QStringLiteral("7")));
        QCOMPARE(changed.count(), 1);
        // The signal carries the column first and then the row.
        QCOMPARE(changed.first(), (QList<QVariant>{0, 2}));
        QCOMPARE(stack.currentStep(), 1);
        QCOMPARE(data.column(0).cellAt(2).m_value, 7.0);
        // The same text again changes nothing: no step, no signal, no new revision.
        const quint64 revision = data.column(0).revision();
        QVERIFY(!data.setCellText(0, 2, QStringLiteral("7")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stack.currentStep(), 1);
        QCOMPARE(data.column(0).revision(), revision);
        // The row numbers and cells outside the rows are not the setter's.
        QVERIFY(!data.setCellText(KwStatData3::rowNumberColumn, 0, QStringLiteral("5")));
        QVERIFY(!data.setCellText(0, -1, QStringLiteral("5")));
        QVERIFY(!data.setCellText(0, KwStatColumn3::maxRows, QStringLiteral("5")));
        QCOMPARE(stack.currentStep(), 1);

        // A frequency column on the right: the data cell takes its frequency from it.
        data.editColumn(1).setDataType(KwStatColumn3::Frequency);
        QVERIFY(data.setCellText(1, 2, QStringLiteral("3")));
        QVERIFY(data.setCellText(0, 2, QStringLiteral("9")));
        // B holds 3 in this row, so the 9 in A counts three times.
        QCOMPARE(data.column(0).cellAt(2).m_frequency, 3.0);
        QCOMPARE(stack.currentStep(), 3);

        // Inside an open group the records join its step.
        stack.beginGroup();
        data.setCellText(0, 3, QStringLiteral("4"));
        data.setCellText(0, 4, QStringLiteral("5"));
        stack.endGroup();
        QCOMPARE(stack.currentStep(), 4);

        // Drops the signals of the edits, so the count below covers the replay alone: one signal
        // for each of the two records in the group.
        changed.clear();
        replay(true);
        QCOMPARE(data.cellText(0, 3), QString());
        QCOMPARE(data.cellText(0, 4), QString());
        QCOMPARE(changed.count(), 2);
        replay(true);
        QCOMPARE(data.cellText(0, 2), QStringLiteral("7"));
        QCOMPARE(data.column(0).cellAt(2).m_value, 7.0);
        // B's "3" belongs to an earlier step that is still in force, so the restored 7 keeps the
        // frequency 3.
        QCOMPARE(data.column(0).cellAt(2).m_frequency, 3.0);
        // Undo and redo record nothing themselves.
        QCOMPARE(stack.currentStep(), 2);
        replay(false);
        QCOMPARE(data.column(0).cellAt(2).m_value, 9.0);
        // Statistics weight each value by its frequency, so the single cell adds 9 * 3 = 27 to the
        // sum.
        QCOMPARE(data.statistics(0).sum, 9.0 * 3);
        // Three steps remain at this point: A's "9", B's "3" and A's first "7". Undoing them in
        // turn brings the stack back to step 0.
        replay(true);
        replay(true);
        replay(true);
        QCOMPARE(data.cellText(0, 2), QString());
        QCOMPARE(data.column(0).cellAt(2).m_value, emptyValue);
        QCOMPARE(data.statistics(0).n, 0);
        QCOMPARE(stack.currentStep(), 0);
    }

    void detection_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("type");
        // Two intervals outnumber one number. The types share their numbers with the kinds of
        // text: 1 numbers, 2 labels, 3 intervals.
        QTest::newRow("intervals") << QStringList{"0-10", "10-20", "5"} << 3;
        QTest::newRow("labels") << QStringList{"a", "b", "1"} << 2;
        // One against one. Labels have to be in the majority to win, a rule detectionFollowsEdits
        // relies on at 25 against 25.
        QTest::newRow("tie goes to numbers") << QStringList{"1", "a"} << 1;
        QTest::newRow("empty") << QStringList{} << 1;
    }
    void detection()
    {
        QFETCH(QStringList, texts);
        KwStatColumn3 c;
        for (int i = 0; i < texts.size(); ++i)
            c.setCellText(i, texts[i]);
        // Editing cells leaves the type detected before; detection runs on demand.
        c.detectDataType();
        QFETCH(int, type);
        QCOMPARE(c.dataType(), type);
        QVERIFY(!c.isTypeStale());
    }

    // Detection after each kind of edit gives the type a fresh detection of the same
    // cells gives: edits above and below row 50, many edits between two detections, and
    // a cell written through the reference handed out after the type was asked for.
    void detectionFollowsEdits()
    {
        KwStatColumn3 c;
        for (int r = 0; r < 60; ++r)
            c.setCellNumber(r, r);
        c.markChanged();
        // Detects the type on a copy, which leaves the tested column untouched and gives a
        // reference to compare it with.
        const auto detectedAfresh = [&c] {
            KwStatColumn3 copy;
            copy.copyFrom(c);
            copy.detectDataType();
            return copy.dataType();
        };
        // Comparing with the fresh result first shows whether a mismatch comes from following the
        // edits or from the expected type. A failed comparison returns from the lambda only, and
        // the test goes on to its next step.
        const auto check = [&](int expected) {
            c.detectDataType();
            QCOMPARE(c.dataType(), detectedAfresh());
            QCOMPARE(c.dataType(), expected);
        };
        check(KwStatColumn3::Data);
        // Labels beyond row 49 do not count; 26 labels among the first 50 rows outnumber
        // the numbers.
        for (int r = 50; r < 60; ++r)
            c.setCellText(r, QStringLiteral("x"));
        check(KwStatColumn3::Data);
        // Ends with 25 labels in rows 0 to 24 against 25 numbers in rows 25 to 49. That is a tie,
        // so the type must stay Data after each of these edits.
        for (int r = 0; r < 25; ++r) {
            c.setCellText(r, QStringLiteral("a"));
            check(KwStatColumn3::Data);
        }
        // Tips the balance to 26 labels against 24 numbers.
        c.setCellText(25, QStringLiteral("a"));
        check(KwStatColumn3::Label);
        // Many single-cell edits between two detections.
        for (int k = 0; k < 200; ++k)
            c.setCellText(k % 50, k % 2 ? QStringLiteral("0-1") : QStringLiteral("5"));
        check(KwStatColumn3::Data);
        for (int r = 0; r < 50; ++r)
            c.setCellText(r, QStringLiteral("1-2"));
        check(KwStatColumn3::Group);
        for (int r = 0; r < 50; ++r)
            c.setCellText(r, r < 25 ? QStringLiteral("b") : QStringLiteral("5"));
        check(KwStatColumn3::Data);
        // The type is asked for again (stale after a change of kind) as the cell is handed out.
        c.setDataType(KwStatColumn3::Automatic);
        c.cellForRow(30, true).m_raw = QStringLiteral("b");
        check(KwStatColumn3::Label);
    }

    void frequencyColumns()
    {
        KwStatData3 data;
        data.editColumn(0).setCellText(0, QStringLiteral("0-10"));
        data.editColumn(0).setCellText(1, QStringLiteral("10-20"));
        data.editColumn(1).setCellText(0, QStringLiteral("3"));
        data.editColumn(1).setCellText(1, QStringLiteral("4"));
        data.editColumn(2).setCellText(0, QStringLiteral("5"));
        // Types that depend on a neighbour are settled here for the data set as a whole. B turns
        // into a frequency column because A to its left holds intervals, while C, next to a
        // frequency column, stays Data.
        data.refreshColumnTypes();
        QCOMPARE(data.column(1).dataType(), int(KwStatColumn3::Frequency));
        QCOMPARE(data.column(1).baseType(), int(KwStatColumn3::Group));
        QCOMPARE(data.column(2).dataType(), int(KwStatColumn3::Data));
        // Chosen by hand, C becomes a second frequency column. Its base type is Group as well,
        // although its left neighbour B holds frequencies and the intervals are one column further
        // on.
        data.editColumn(2).setDataType(KwStatColumn3::Frequency);
        data.refreshColumnTypes();
        QCOMPARE(data.column(2).dataType(), int(KwStatColumn3::Frequency));
        QCOMPARE(data.column(2).baseType(), int(KwStatColumn3::Group));
        // Z can hold the frequencies of Y.
        data.editColumn(24).setCellText(0, QStringLiteral("1-2"));
        data.editColumn(25).setCellText(0, QStringLiteral("6"));
        data.refreshColumnTypes();
        QCOMPARE(data.column(25).baseType(), int(KwStatColumn3::Group));
    }

    void cycleAndLabels()
    {
        KwStatColumn3 c;
        c.setColumnNumber(1);
        QList<int> seen;
        for (int i = 0; i < 6; ++i) {
            c.cycleDataType();
            seen << c.storedType();
        }
        // With column number 1 the cycle goes from 4 back to 0 and leaves out 5. With number 2,
        // tested next, 5 follows 4.
        QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 0, 1}));
        c.setColumnNumber(2);
        c.setDataType(4);
        c.cycleDataType();
        QCOMPARE(c.storedType(), 5);

        KwStatColumn3 labels;
        labels.setCellText(0, QStringLiteral("x"));
        labels.setCellText(1, QStringLiteral("y"));
        // Creates a cell without text in row 2. It does not show in the list asked for with 1, but
        // it is the third entry in the list asked for with 5.
        labels.setCellFrequency(2, 2);
        QStringList out;
        labels.labelList(out, 1);
        QCOMPARE(out, (QStringList{"x", "y"}));
        out.clear();
        labels.labelList(out, 5);
        QCOMPARE(out.size(), 3);
        // The same cells give no labels once the column is fixed as numbers, so the type decides
        // and not the texts.
        labels.setDataType(KwStatColumn3::Data);
        out.clear();
        labels.labelList(out, 5);
        QVERIFY(out.isEmpty());
    }

    void dataSetNamesAndColumns()
    {
        KwStatData3 data;
        KwOptionDataSet &set = data.options().dataSet(0);
        set.setGraphType(5);
        set.setColumn(0, 0);
        set.setColumn(1, 1);
        // Without titles the columns are named by their letters. With titles, as below, the names
        // are separated by a carriage return.
        QCOMPARE(data.dataSetDescription(0), QStringLiteral("AB"));
        data.editColumn(0).setTitle(QStringLiteral("Height"));
        data.editColumn(1).setTitle(QStringLiteral("Weight"));
        QCOMPARE(data.dataSetDescription(0), QStringLiteral("Height\rWeight"));
        set.setGraphType(3);
        QCOMPARE(data.dataSetDescription(1), QString());
        QVERIFY(data.isSectorGraph());

        data.editColumn(0).setCellText(0, QStringLiteral("1"));
        data.editColumn(3).setCellText(0, QStringLiteral("a"));
        data.editColumn(3).setDataType(KwStatColumn3::Label);
        data.editColumn(5).setCellText(0, QStringLiteral("2"));
        data.editColumn(5).setCellState(0, KwCellData::Masked);
        // B and C are free, between A and the labels in D, so the first pair of empty columns
        // begins at index 1. The result is -1 when nothing suitable is found.
        QCOMPARE(data.findEmptyColumns(-1, 2), 1);
        QCOMPARE(data.findEmptyColumns(2, 3), 2);
        QCOMPARE(data.findEmptyColumns(24, 2), -1);
        QCOMPARE(data.findEmptyColumns(26, 0), -1);
        // The row's label comes from D, the one label column.
        QCOMPARE(data.rowLabel(0), QStringLiteral("a"));
        QCOMPARE(data.labelColumnCount(), 1);

        // A one-letter title is left out of the list below, where A appears as "A", while B is
        // shown with its title as "B - Weight".
        data.editColumn(0).setTitle(QStringLiteral("H"));
        data.editColumn(4).setDataType(KwStatColumn3::Formula);
        QComboBox box;
        data.fillColumnCombo(&box);
        // Every column but the label column D counts (empty ones are number columns).
        QCOMPARE(box.count(), 1 + 25);
        // The first entry stands for no column and carries -1, which is why the columns begin at
        // entry 1.
        QCOMPARE(box.itemData(0).toInt(), -1);
        QCOMPARE(box.itemText(1), QStringLiteral("A"));
        QCOMPARE(box.itemText(2), QStringLiteral("B - Weight"));
        // Passing -1 asks about the current graph type, which is still the 3 set above.
        QCOMPARE(data.setGraphTypeIcon(nullptr, -1), 3);
        data.setGraphType(8);
        // 23 is the last data set, so the type set on the whole reaches beyond the first one, and
        // the start type follows too.
        QCOMPARE(data.options().dataSet(23).graphType(), 8);
        QCOMPARE(data.options().startGraphType(), 8);
    }

    // ---------------------------------------------------------------- streams

    void taggedRoundTrip()
    {
        KwStatData3 data;
        fillSample(data);
        data.editColumn(0).setCellText(7, QStringLiteral("9"));
        // The tagged format stores text, state and row for a cell but no frequency, so this 5 is
        // expected to come back as 1.
        data.editColumn(0).setCellFrequency(7, 5);
        // An empty text with a state is written and dropped on reading.
        data.editColumn(0).cellForRow(8, true).m_state = KwCellData::Masked;
        const QByteArray bytes = taggedBytes(data);

        KwStatData3 back;
        QVERIFY(readTagged(bytes, back));
        for (int i = 0; i < KwStatData3::columnCount; ++i) {
            const KwStatColumn3 &c = back.column(i);
            QCOMPARE(c.title(), data.column(i).title());
            QCOMPARE(c.formula(), data.column(i).formula());
            QCOMPARE(c.storedType(), data.column(i).storedType());
            QCOMPARE(c.columnNumber(), data.column(i).columnNumber());
            QCOMPARE(c.letter(), data.column(i).letter());
        }
        // The 2 in row 2 is Highlighted and the 131 in row 4 is Masked with the top bit. Row 8,
        // which had a state but no text, is missing.
        QCOMPARE(cellSummary(back.column(0)),
                 QStringLiteral("0:150:1 1:153:1 2:156:2 3:159:1 4:162:131 5:165:1 7:9:1"));
        QCOMPARE(back.column(0).cellAt(7).m_frequency, 1.0);
        QCOMPARE(back.column(0).cellAt(1).m_value, 153.0);
        QCOMPARE(back.column(3).cellAt(1).m_upper, 20.0);
        QCOMPARE(back.column(2).cellAt(9999).m_value, 7.5);
        QCOMPARE(back.column(KwStatData3::rowNumberColumn).cellCount(), 10000);
        QCOMPARE(back.options().streamTag(), QStringLiteral("KwS3"));
        // E was written without a chosen type. Reading has to detect it again from the intervals
        // in D.
        QCOMPARE(back.column(4).dataType(), int(KwStatColumn3::Frequency));
        // What was read writes the same bytes again (the dropped empty cell aside).
        const QByteArray again = taggedBytes(back);
        KwStatData3 third;
        QVERIFY(readTagged(again, third));
        QCOMPARE(taggedBytes(third), again);
        // The dropped cell took 4 bytes for the length of its empty text, 1 for the state and 4
        // for the row.
        QCOMPARE(again.size(), bytes.size() - 9);
    }

    // An independent reader, written from the layout tables, decodes what the writer
    // produced and encodes the columns again byte for byte.
    void taggedStreamReadByPython()
    {
        const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
        if (python.isEmpty())
            QSKIP("/usr/bin/python3 is not installed");
        KwStatData3 data;
        fillSample(data);
        data.options().setGeneralTitle(QStringLiteral("Heights ∑"));
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(taggedBytes(data));
        // Closing writes out what is still buffered before the other process opens the file. The
        // file itself stays until the object goes out of scope.
        file.close();
        QString out;
        QString errors;
        const int code = KwTest::runConsumer(python, {KwTest::dataPath(QStringLiteral("statstream_decode.py")), file.fileName()}, &out, &errors);
        QVERIFY2(code == 0, qPrintable(errors));
        const QJsonObject json = QJsonDocument::fromJson(out.toUtf8()).object();
        const QJsonObject header = json.value("header").toObject();
        QCOMPARE(header.value("tag").toString(), QStringLiteral("KwS3"));
        QCOMPARE(header.value("class").toString(), QStringLiteral("KwOptionStat3"));
        QCOMPARE(header.value("version").toInt(), 8);
        QCOMPARE(header.value("title").toString(), QStringLiteral("Heights ∑"));
        const QJsonArray columns = json.value("columns").toArray();
        QCOMPARE(columns.size(), 27);
        for (int i = 0; i < 26; ++i) {
            const QJsonObject c = columns[i].toObject();
            const KwStatColumn3 &mine = data.column(i);
            QCOMPARE(c.value("title").toString(), mine.title());
            // QDataStream marks a null string differently from an empty one, so the difference has
            // to reach the script as a JSON null.
            QCOMPARE(c.value("title").isNull(), mine.title().isNull());
            QCOMPARE(c.value("formula").toString(), mine.formula());
            QCOMPARE(c.value("datatype").toInt(), mine.storedType());
            QCOMPARE(c.value("colnum").toInt(), mine.columnNumber());
            QCOMPARE(c.value("letter").toString(), mine.letter());
            const QJsonArray cells = c.value("cells").toArray();
            // Checked before the loop, so that the index into the column's own cells cannot run
            // past their end.
            QCOMPARE(cells.size(), mine.cellCount());
            for (int k = 0; k < cells.size(); ++k) {
                const QJsonArray cell = cells[k].toArray();
                QCOMPARE(cell[0].toString(), mine.cellAtIndex(k).m_raw);
                QCOMPARE(cell[1].toInt(), int(mine.cellAtIndex(k).m_state));
                QCOMPARE(cell[2].toInt(), mine.cellAtIndex(k).pos);
            }
        }
        const QJsonObject rows = columns[26].toObject();
        QCOMPARE(rows.value("title").toString(), QStringLiteral("Row Number"));
        // For this column the script gives a count and the last cell instead of a list of all
        // 10000.
        QCOMPARE(rows.value("cells").toObject().value("count").toInt(), 10000);
        QCOMPARE(rows.value("cells").toObject().value("last").toArray()[0].toString(), QStringLiteral("10000"));
    }

    void olderTaggedStreams()
    {
        KwStatData3 source;
        fillSample(source);
        // "KwS2": the options block holds only its tag, then 26 column records.
        const QByteArray kws2 = KwTest::streamBytes([&](QDataStream &s) {
            s << QStringLiteral("KwS2");
            for (int i = 0; i < 26; ++i)
                writeStatColumn(s, source.column(i));
        });
        KwStatData3 data;
        // This format has no record for the row numbers. The changed title shows that reading
        // leaves that column alone.
        data.editColumn(KwStatData3::rowNumberColumn).setTitle(QStringLiteral("kept"));
        QVERIFY(readTagged(kws2, data));
        QCOMPARE(data.options().streamTag(), QStringLiteral("KwS2"));
        QCOMPARE(cellSummary(data.column(1)), cellSummary(source.column(1)));
        QCOMPARE(data.column(KwStatData3::rowNumberColumn).title(), QStringLiteral("kept"));
        QCOMPARE(data.column(KwStatData3::rowNumberColumn).cellAt(9999).m_raw, QStringLiteral("10000"));

        const QByteArray kws2a = KwTest::streamBytes([&](QDataStream &s) {
            s << QStringLiteral("KwS2a");
            // This tag is followed by 27 records, the row numbers among them, where "KwS2" has 26.
            for (int i = 0; i < 27; ++i)
                writeStatColumn(s, source.column(i));
        });
        KwStatData3 other;
        QVERIFY(readTagged(kws2a, other));
        QCOMPARE(cellSummary(other.column(0)), cellSummary(source.column(0)));
    }

    void version3Streams()
    {
        // Column A holds class intervals (lower bound as value, upper bound as text) and
        // B their frequencies; data set 1 names A.
        RawBytes raw;
        version3Column(raw, "Marks", 3, 0, {{0, 10, 1, "20"}, {1, 20, 1, "30"}, {3, 0, 1, ""}});
        // B's frequencies are held as values: 4 in row 0. The separate frequency field, 2 there,
        // must not be the one that ends up in the result.
        version3Column(raw, "", 0, 1, {{0, 4, 2, "4"}, {1, 0, 1, "7"}});
        version3Column(raw, "", 0, 2, {{0, 2.5, 3, ""}}, 10000);
        version3Column(raw, "", 0, 3, {}, 10000);
        for (int i = 4; i < 27; ++i)
            version3Column(raw, "", 0, i, {});
        // The tag is a QString as QDataStream writes it, while everything behind it is in the
        // little-endian layout. That is why the two parts are built separately and joined.
        QByteArray bytes = KwTest::streamBytes([](QDataStream &s) { s << QStringLiteral("1.0.0.7"); });
        bytes += raw.data();

        KwStatData3 data;
        // Has to be set before reading, because the reader changes it: data set 1 names A now and
        // B afterwards.
        data.options().dataSet(0).setColumn(0, 0);
        QVERIFY(readTagged(bytes, data));
        // Lower and upper bound are joined into one text. In row 3 the upper bound is empty, which
        // leaves "0-" with its dash.
        QCOMPARE(cellSummary(data.column(0)), QStringLiteral("0:10-20:1 1:20-30:1 3:0-:1"));
        QCOMPARE(data.column(0).cellAt(0).m_upper, 20.0);
        QCOMPARE(data.column(0).title(), QStringLiteral("Marks"));
        // An empty text with a value other than 0 takes the value as its text.
        QCOMPARE(data.column(2).cellAt(0).m_raw, QStringLiteral("2.5"));
        QCOMPARE(data.column(2).cellAt(0).m_frequency, 3.0);
        // The pair became a frequency column over the intervals, named by data set 1.
        QCOMPARE(data.options().dataSet(0).column(0), 1);
        // Row 0 of B now has both bounds from A, 10 and 20, and its own former value 4 as the
        // frequency.
        const KwCellDataMem f = data.column(1).cellAt(0);
        QCOMPARE(f.m_value, 10.0);
        QCOMPARE(f.m_upper, 20.0);
        QCOMPARE(f.m_frequency, 4.0);
        QCOMPARE(data.column(1).dataType(), int(KwStatColumn3::Frequency));
        QCOMPARE(data.column(1).baseType(), int(KwStatColumn3::Group));

        // Under a tag of no known version the columns keep their contents.
        QByteArray unknown = KwTest::streamBytes([](QDataStream &s) { s << QStringLiteral("1.0.0.5"); });
        unknown += raw.data();
        KwStatData3 kept;
        kept.editColumn(0).setCellText(0, QStringLiteral("42"));
        // An unknown tag is not an error: the read reports success and simply takes no columns.
        QVERIFY(readTagged(unknown, kept));
        QCOMPARE(cellSummary(kept.column(0)), QStringLiteral("0:42:1"));
    }

    void rawColumnRecords()
    {
        RawBytes raw;
        raw.text("T").text("A*2").int32(4).int32(7).text("H");
        // In this layout a cell is row, text and state. It has neither the value nor the frequency
        // of a version-3 cell.
        raw.int32(0).text("5").int32(2);
        raw.int32(3).text("").int32(3);
        raw.int32(2).text("9").int32(1); // not rising: passed over
        raw.int32(-1);
        // Reading through a buffer makes the position visible, so the test can check at the end
        // that the reader took the closing -1 and nothing beyond it.
        QBuffer buffer;
        buffer.setData(raw.data());
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        KwStatColumn3 c;
        QVERIFY(readRawStatColumn(in, c));
        QCOMPARE(c.title(), QStringLiteral("T"));
        QCOMPARE(c.formula(), QStringLiteral("A*2"));
        QCOMPARE(c.storedType(), 4);
        QCOMPARE(c.columnNumber(), 7);
        // Every listed row keeps a cell, also with an empty text.
        QCOMPARE(cellSummary(c), QStringLiteral("0:5:2 3::3"));
        QVERIFY(buffer.atEnd());
    }

    void damagedStreamsChangeNothing()
    {
        KwStatData3 source;
        fillSample(source);
        const QByteArray bytes = taggedBytes(source);
        KwStatData3 data;
        data.editColumn(0).setCellText(0, QStringLiteral("keep"));
        // The bytes are missing at the far end, when column A has long been read. A must still
        // hold "keep", so the reader may store nothing until the whole stream has proved readable.
        QVERIFY(!readTagged(bytes.left(bytes.size() - 7), data));
        QCOMPARE(cellSummary(data.column(0)), QStringLiteral("0:keep:1"));
        QVERIFY(data.column(1).cellCount() == 0);

        // An absurd cell count is refused before it drives the loop.
        const QByteArray absurd = KwTest::streamBytes([&](QDataStream &s) {
            s << QStringLiteral("KwS2");
            // Announces four billion cells and then ends. The record is otherwise well formed, so
            // the count alone has to be refused.
            s << QString() << QString() << qint32(0) << qint32(0) << QStringLiteral("A") << quint32(4000000000u);
        });
        QVERIFY(!readTagged(absurd, data));
        QCOMPARE(cellSummary(data.column(0)), QStringLiteral("0:keep:1"));

        // Rows that fall back or leave 0..9999 end what is taken of a column.
        const QByteArray disordered = KwTest::streamBytes([&](QDataStream &s) {
            s << QStringLiteral("KwS2");
            s << QString() << QString() << qint32(0) << qint32(0) << QStringLiteral("A") << quint32(4);
            // The rows are 5, 9, 7 and 12. Row 7 falls back and ends the column, so 12 is not
            // taken either, although it is higher than 9. All four cells must still be read past,
            // or the next column would start in the wrong place.
            s << QStringLiteral("1") << quint8(1) << qint32(5) << QStringLiteral("2") << quint8(1) << qint32(9)
              << QStringLiteral("3") << quint8(1) << qint32(7) << QStringLiteral("4") << quint8(1) << qint32(12);
            for (int i = 1; i < 26; ++i)
                writeStatColumn(s, source.column(i));
        });
        QVERIFY(readTagged(disordered, data));
        QCOMPARE(cellSummary(data.column(0)), QStringLiteral("5:1:1 9:2:1"));
    }

    void recordText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("verbose") << 0;
        QTest::newRow("compact") << 1;
    }
    void recordText()
    {
        QFETCH(int, mode);
        KwStatData3 data;
        fillSample(data);
        // Gives the options something other than their defaults, so the record is tested for them
        // as well as for the columns.
        data.options().dataSet(0).setColumn(0, 0);
        data.options().setGeneralTitle(QStringLiteral("Record"));
        const QString text = data.toRecordText(mode);
        QVERIFY(!text.contains(QStringLiteral("Row Number")));
        KwStatData3 back;
        back.fromRecordText(text);
        for (int i = 0; i < 26; ++i) {
            QCOMPARE(cellSummary(back.column(i)), cellSummary(data.column(i)));
            QCOMPARE(back.column(i).title(), data.column(i).title());
            QCOMPARE(back.column(i).formula(), data.column(i).formula());
            QCOMPARE(back.column(i).storedType(), data.column(i).storedType());
        }
        QCOMPARE(back.options().generalTitle(), QStringLiteral("Record"));
        QCOMPARE(back.options().dataSet(0).column(0), 0);
        // Values, bounds and frequencies follow from the texts read, with no table.
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(back.column(0).cellAt(r).m_value, data.column(0).cellAt(r).m_value);
            QCOMPARE(back.column(0).cellAt(r).m_upper, data.column(0).cellAt(r).m_upper);
        }
        // Without this check the loop above would also pass if both sides held nothing but empty
        // values.
        QVERIFY(back.column(0).cellAt(0).m_value != emptyValue);
        // Writing what was read must give the same text again, which also covers fields not
        // compared one by one.
        QCOMPARE(back.toRecordText(mode), text);
    }

    // The user's defaults as written to the INI file, read by Python's INI reader: the
    // group "KwS", one percent-encoded group per data set and the plane's groups.
    void settingsReadByPython()
    {
        const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
        if (python.isEmpty())
            QSKIP("/usr/bin/python3 is not installed");
        KwOptionStat3 options;
        options.setDefaults();
        options.setHistogramNumberGroups(7);
        // A semicolon or hash can begin a comment in an INI file, so this text is only kept whole
        // if it is quoted properly.
        options.setStemLeafHigh(QStringLiteral("Hi;#x"));
        options.setStartGraphType(8);
        options.dataSet(3).setCycleLen(12);
        options.dataSet(23).setPointType(6);
        options.writeSettings(QStringLiteral("KwS"));
        QSettings settings;
        // Forces pending settings into the file, which the script opens from a separate process.
        settings.sync();
        QString out;
        QString errors;
        const int code = KwTest::runConsumer(python, {KwTest::dataPath(QStringLiteral("statsettings_read.py")), settings.fileName()}, &out, &errors);
        QVERIFY2(code == 0, qPrintable(errors));
        const QJsonObject groups = QJsonDocument::fromJson(out.toUtf8()).object();
        const QJsonObject main = groups.value("KwS").toObject().value("values").toObject();
        QCOMPARE(main.value("Histogram_NumberGroups").toString(), QStringLiteral("7"));
        QCOMPARE(main.value("StemLeaf_High").toString(), QStringLiteral("Hi;#x"));
        QCOMPARE(main.value("General_StartGraphType").toString(), QStringLiteral("8"));
        QCOMPARE(main.value("PieGraph_AngledText").toString(), QStringLiteral("true"));
        QCOMPARE(main.value("Resolution_SaveAs").toString(), QStringLiteral("72"));
        // The script reports the word "variant" for fonts and pens and not their contents, so only
        // their presence is checked.
        QCOMPARE(main.value("General_TitleFont").toString(), QStringLiteral("variant"));
        for (int i = 0; i < 24; ++i) {
            const QString name = QStringLiteral("KwS - DataSet %1").arg(i);
            QVERIFY2(groups.contains(name), qPrintable(name));
            // arg() fills the marker with the lowest number, here %1. The %20 sequences therefore
            // stay as they are and stand for encoded blanks in the group's name.
            QCOMPARE(groups.value(name).toObject().value("raw").toString(), QStringLiteral("KwS%20-%20DataSet%20%1").arg(i));
        }
        QCOMPARE(groups.value("KwS - DataSet 3").toObject().value("values").toObject().value("CycleLen").toString(), QStringLiteral("12"));
        QCOMPARE(groups.value("KwS - DataSet 23").toObject().value("values").toObject().value("PointType").toString(), QStringLiteral("6"));
        QCOMPARE(groups.value("KwS - DataSet 0").toObject().value("values").toObject().value("dsPen").toString(), QStringLiteral("variant"));
        QVERIFY(groups.contains("KwS-x") && groups.contains("KwS-y") && groups.contains("KwS-Grid"));
        // Read back by the program, the values are those written.
        KwOptionStat3 back;
        // setDefaults reads the stored user defaults, so a second object picks up the 7 without
        // being told where to look.
        back.setDefaults();
        QCOMPARE(back.histogramNumberGroups(), 7);
        QCOMPARE(back.stemLeafHigh(), QStringLiteral("Hi;#x"));
        QCOMPARE(back.dataSet(3).cycleLen(), 12);
        // No graph type was set for this data set. The 8 comes from the start graph type stored
        // above.
        QCOMPARE(back.dataSet(5).graphType(), 8);
    }

    // Seeded random damage to every reader's input: nothing crashes, nothing hangs and
    // every column keeps its rows in order.
    void fuzzReaders()
    {
        KwStatData3 source;
        fillSample(source);
        const QByteArray tagged = taggedBytes(source);
        RawBytes raw;
        version3Column(raw, "Marks", 3, 0, {{0, 10, 1, "20"}, {1, 20, 1, "30"}});
        for (int i = 1; i < 27; ++i)
            version3Column(raw, "", 0, i, {{i, double(i), 1, "5"}});
        const QByteArray version3 = KwTest::streamBytes([](QDataStream &s) { s << QStringLiteral("KwS"); }) + raw.data();
        RawBytes rawColumn;
        rawColumn.text("T").text("").int32(0).int32(0).text("A").int32(0).text("5").int32(1).int32(-1);
        const QString record = source.toRecordText(1);

        // A fixed seed repeats the same damage on each run, so a crash can be traced.
        QRandomGenerator random(20261216);
        // Kept across all rounds on purpose to the effect that each damaged input is read over
        // whatever the rounds before left behind.
        KwStatData3 data;
        for (int i = 0; i < 400; ++i) {
            // Damage may or may not make the input unreadable, so either result is accepted. The
            // call itself is what is tested, and the row check follows after both streams.
            QVERIFY(readTagged(KwTest::mutateBytes(tagged, random), data) || true);
            QVERIFY(readTagged(KwTest::mutateBytes(version3, random), data) || true);
            QVERIFY(rowsInOrder(data));
            QBuffer buffer;
            buffer.setData(KwTest::mutateBytes(rawColumn.data(), random));
            buffer.open(QIODevice::ReadOnly);
            QDataStream in(&buffer);
            KwStatColumn3 c;
            readRawStatColumn(in, c);
            QString damaged = record;
            for (int k = 0; k < 3; ++k) {
                const int at = int(random.bounded(damaged.size()));
                // The upper limit is not included, so this gives printable ASCII from 32 to 126.
                // Any of the three changes may hit the structure of the record as well as a cell's
                // text.
                damaged[at] = QChar(ushort(random.bounded(32, 127)));
            }
            data.fromRecordText(damaged);
            QVERIFY(rowsInOrder(data));
        }
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included at the end, after the class is complete.
KW_TEST_MAIN(TstStatData)
#include "tst_statdata.moc"
