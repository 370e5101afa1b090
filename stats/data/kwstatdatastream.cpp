/*
 * Writes a data set to a QDataStream and reads it back from the tagged, raw and version-3 layouts.
 * The options come first in a stream, and the tag found in them decides how many columns follow
 * and in which layout. Readers fill working columns and a copy of the options, and commit them
 * only once everything has been read, so a failed read leaves the data set as it was. After the
 * commit, column types are detected or interval pairs converted where the layout calls for it, and
 * the options are marked as loaded.
 */
#include "stats/data/kwstatdatastream.h"

#include "stats/data/kwstatdata3.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <memory>

namespace {

// Tags are compared whole. The first two stand for 27 columns, the third for the 26 lettered ones
// without row numbers.
const QLatin1String currentTag("KwS3");
const QLatin1String tag2a("KwS2a");
const QLatin1String tag2("KwS2");

// Smallest tagged cell: a null string (4 bytes), the state byte and the row.
constexpr qint64 smallestTaggedCell = 9;

// QDataStream keeps its first error through later reads, so one test after a group of reads covers
// the whole group.
bool streamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// Bytes left on a device that knows its size; -1 when it cannot tell.
qint64 bytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    // A sequential device such as a socket has no known end, so the caller must do without the
    // size test.
    if (!device || device->isSequential())
        return -1;
    return device->size() - device->pos();
}

// Stored types outside 0..5 are damage; such a column is read as automatic.
int storedType(qint32 type)
{
    return type >= KwStatColumn3::Automatic && type <= KwStatColumn3::Frequency ? type : 0;
}

// Accepts rows while they rise within 0..9999.
class RowOrder
{
public:
    // The first refusal is final: of rows 0, 3, 3, 7 only 0 and the first 3 are accepted. A
    // negative row is refused because the previous row starts at -1.
    bool accept(int row)
    {
        if (!m_ordered || row <= m_previous || row >= KwStatColumn3::maxRows) {
            m_ordered = false;
            return false;
        }
        m_previous = row;
        return true;
    }

private:
    int m_previous = -1;
    bool m_ordered = true;
};

void setHeader(KwStatColumn3 &column, const QString &title, const QString &formula, int type,
               int number, const QString &letter)
{
    column.clear();
    column.setTitle(title);
    // As typed, unless the reader knows its block holds the stored form.
    column.setFormula(formula);
    // Stays set for raw and version-3 columns; readStatData clears it for blocks that hold
    // formulas in stored form.
    column.setFormulaAsTyped(true);
    column.setDataType(storedType(type));
    column.setColumnNumber(number);
    column.setLetter(letter);
}

// The header of a raw or version-3 column record (counted strings and raw ints); the
// stored type as it stood is handed back where asked for.
bool readLegacyHeader(QDataStream &stream, KwStatColumn3 &column, qint32 *storedTypeRead)
{
    QString title;
    QString formula;
    QString letter;
    qint32 type = 0;
    qint32 number = 0;
    // The order of these reads is the record's layout and must not change. The cells follow
    // directly after the letter.
    readLegacyString(stream, title);
    readLegacyString(stream, formula);
    readRawInt32(stream, type);
    readRawInt32(stream, number);
    readLegacyString(stream, letter);
    if (!streamOk(stream))
        return false;
    setHeader(column, title, formula, type, number, letter);
    // Handed back before it is limited to the known types, while the column itself gets the
    // limited one.
    if (storedTypeRead)
        *storedTypeRead = type;
    return true;
}

using Columns = std::vector<std::unique_ptr<KwStatColumn3>>;

// The columns belong to the vector, so a reader that returns early frees them and has touched
// nothing else.
Columns workingColumns()
{
    Columns columns;
    for (int i = 0; i < KwStatData3::columnCount; ++i)
        columns.push_back(std::make_unique<KwStatColumn3>());
    return columns;
}

void commitColumn(KwStatColumn3 &target, const KwStatColumn3 &read)
{
    target.clear();
    target.copyFrom(read);
    // Set after the copy, so the type as read is what the target ends up with. The new revision
    // from markChanged then keeps cached statistics of the old cells from being used.
    target.setDataType(read.storedType());
    target.markChanged();
}

} // namespace

bool isVersion3ColumnTag(const QString &tag)
{
    static const char *const tags[] = {"KwS", "1.0.0.1", "1.0.0.2", "1.0.0.3",
                                       "1.0.0.7", "1.0.0.8", "1.0.0.9"};
    for (const char *t : tags) {
        if (tag == QLatin1String(t))
            return true;
    }
    return false;
}

// The fields and their widths must match readStatColumn one for one. The formula is written
// independent of the machine's separators.
void writeStatColumn(QDataStream &stream, const KwStatColumn3 &column)
{
    stream << column.title() << KwLocaleSeparators().toStoredForm(column.formula(), false)
           << qint32(column.storedType())
           << qint32(column.columnNumber()) << column.letter() << quint32(column.cellCount());
    for (int i = 0; i < column.cellCount(); ++i) {
        const KwCellDataMem &cell = column.cellAtIndex(i);
        // Only text, state and row are written; the reader parses values from the text again. The
        // state is streamed in its own type and read as a quint8, so it must stay one byte wide.
        stream << cell.m_raw << cell.m_state << qint32(cell.pos);
    }
}

void writeStatData(QDataStream &stream, const KwStatData3 &data)
{
    // The writer marks the options it writes with the tag; the data set's own options
    // are left alone.
    KwOptionStat3 options = data.options();
    // Written ahead of the columns because the reader needs the tag before it can tell their
    // layout.
    writeOptionStat3(stream, options);
    for (int i = 0; i < KwStatData3::columnCount; ++i)
        writeStatColumn(stream, data.column(i));
}

// On failure the column may be partly filled, so pass a working column and not one of a live data
// set. known may be null, which simply turns the sharing off.
bool readStatColumn(QDataStream &stream, KwStatColumn3 &column, const KwCellList *known)
{
    QString title;
    QString formula;
    QString letter;
    qint32 type = 0;
    qint32 number = 0;
    quint32 count = 0;
    stream >> title >> formula >> type >> number >> letter >> count;
    if (!streamOk(stream))
        return false;
    // The count is checked before any space is reserved for it: with 90 bytes left, a count above
    // 10 cannot be true and is refused.
    const qint64 left = bytesLeft(stream);
    if (count > quint32(KwStatColumn3::maxRows)
        || (left >= 0 && qint64(count) > left / smallestTaggedCell)) {
        // The status is set as well, so callers that look only at the stream notice the failure.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    setHeader(column, title, formula, type, number, letter);
    // While the cells read are the known ones, one for one from the first, nothing is
    // built: a list equal to them all shares them, and the first difference takes over
    // the cells that matched.
    size_t same = 0;
    bool matching = known && !known->empty();
    // Copies the cells matched so far into the column and ends the matching. It may run only while
    // matching is on, because known can be null otherwise.
    const auto takeMatched = [&] {
        column.reserveCells(int(count));
        for (size_t j = 0; j < same; ++j)
            column.appendCell(KwCellDataMem((*known)[j]));
        matching = false;
    };
    if (!matching)
        column.reserveCells(int(count));
    RowOrder order;
    for (quint32 i = 0; i < count; ++i) {
        QString raw;
        quint8 state = 0;
        qint32 row = 0;
        stream >> raw >> state >> row;
        if (!streamOk(stream))
            return false;
        // The cell has been read in full by now, so skipping it leaves the stream at the next one.
        if (!order.accept(row))
            continue;
        if (matching) {
            // A list longer than the known one runs past its end here and continues with built
            // cells.
            if (same < known->size()) {
                const KwCellDataMem &k = (*known)[same];
                if (k.pos == row && k.m_state == state && k.m_raw == raw) {
                    ++same;
                    continue;
                }
            }
            // If the cell at row 5 is the first to differ, rows 0 to 4 are copied from the known
            // list and this cell is built below.
            takeMatched();
        }
        KwCellDataMem cell;
        cell.m_raw = raw;
        cell.m_state = state;
        cell.pos = row;
        cell.parseText(cell.m_raw);
        column.appendCell(std::move(cell));
    }
    if (matching) {
        // Sharing needs the whole known list. A stream that ends earlier, say after 50 matching
        // row numbers, gets copies of just those 50.
        if (same == known->size())
            column.setCellList(*known);
        else
            takeMatched();
    }
    column.dropEmptyCells();
    return true;
}

// This layout has no cell count: cells follow until a row number outside 0 to 9999 ends the
// column.
bool readRawStatColumn(QDataStream &stream, KwStatColumn3 &column)
{
    if (!readLegacyHeader(stream, column, nullptr))
        return false;
    RowOrder order;
    for (;;) {
        qint32 row = -1;
        if (!readRawInt32(stream, row))
            return false;
        // The end mark is a bare row number with no text or state after it, so nothing more is
        // read.
        if (row < 0 || row >= KwStatColumn3::maxRows)
            break;
        QString text;
        qint32 state = 0;
        readLegacyString(stream, text);
        readRawInt32(stream, state);
        if (!streamOk(stream))
            return false;
        if (!order.accept(row))
            continue;
        // Every listed row keeps a cell, also when its text is empty.
        column.setCellText(row, text);
        // The state goes on after the text, once the row has its cell.
        column.setCellState(row, state);
    }
    return true;
}

// Cells carry a value, a frequency and a text here but no state. As in the raw layout, a row
// number out of range ends the column.
bool readVersion3StatColumn(QDataStream &stream, KwStatColumn3 &column)
{
    qint32 type = 0;
    if (!readLegacyHeader(stream, column, &type))
        return false;
    RowOrder order;
    for (;;) {
        qint32 row = -1;
        if (!readRawInt32(stream, row))
            return false;
        if (row < 0 || row >= KwStatColumn3::maxRows)
            break;
        double value = 0.0;
        qint32 frequency = 0;
        QString stored;
        readRawDouble(stream, value);
        readRawInt32(stream, frequency);
        readLegacyString(stream, stored);
        if (!streamOk(stream))
            return false;
        if (!order.accept(row))
            continue;
        KwCellDataMem cell;
        // Class intervals kept their lower bound as the value and the upper bound as text.
        cell.m_raw = type == KwStatColumn3::Group
                ? numberToText(value) + QLatin1Char('-') + stored : stored;
        // For an interval column, a value of 10 with the text "20" has become "10-20" and is
        // parsed as such.
        cell.parseText(cell.m_raw);
        // A number stored without text gets its text from the value, so 2.5 becomes a readable
        // cell. A value of 0 without text stays an empty cell.
        if (cell.m_raw.isEmpty() && value != 0.0) {
            cell.m_raw = numberToText(value);
            cell.parseText(cell.m_raw);
        }
        // Row and frequency are set after parsing, so the stored frequency is the one that stays.
        cell.pos = row;
        cell.m_frequency = frequency;
        column.appendCell(std::move(cell));
    }
    column.markChanged();
    return true;
}

// Points each data set that names an interval column at the frequency column to its right. Needs
// the options and columns already in the data set. A second run changes nothing, since the data
// sets then name frequency columns.
void convertIntervalFrequencyPairs(KwStatData3 &data)
{
    for (int d = 0; d < 6; ++d) {
        KwOptionDataSet &set = data.options().dataSet(d);
        const int first = set.column(0);
        // The frequencies lie in the next lettered column; Z has none.
        if (first < 0 || first >= 25)
            continue;
        KwStatColumn3 &intervals = data.editColumn(first);
        if (intervals.dataType() != KwStatColumn3::Group)
            continue;
        set.setColumn(0, first + 1);
        KwStatColumn3 &frequencies = data.editColumn(first + 1);
        frequencies.setDataType(KwStatColumn3::Frequency);
        // Called for its effect, not its result: the column settles its kind before the base type
        // is set on it.
        frequencies.dataType();
        frequencies.setBaseType(KwStatColumn3::Group);
        for (int row = 0; row < KwStatColumn3::maxRows; ++row) {
            // The frequency text is saved before the interval is parsed into the cell. An interval
            // "10-20" beside "7" ends as a cell with that interval as its value and 7 as its
            // frequency.
            const QString own = frequencies.cellDataAt(row).m_raw;
            frequencies.parseCellText(row, intervals.cellDataAt(row).m_raw);
            frequencies.setFrequencyText(row, own);
        }
    }
}

bool readStatData(QDataStream &stream, KwStatData3 &data)
{
    // Reading goes into a copy, so a stream that breaks off leaves the data set's options alone.
    KwOptionStat3 options = data.options();
    qint32 version = 0;
    readOptionStat3(stream, options, &version);
    if (!streamOk(stream))
        return false;
    const QString tag = options.streamTag();
    Columns read = workingColumns();

    if (tag == currentTag || tag == tag2a || tag == tag2) {
        // Under the 26-column tag the row-number column is neither read nor committed and keeps
        // its contents.
        const int count = tag == tag2 ? 26 : KwStatData3::columnCount;
        for (int i = 0; i < count; ++i) {
            // The row numbers are nearly always the ones every data set starts with.
            const KwCellList *known =
                    i == KwStatData3::rowNumberColumn ? &KwStatData3::rowNumberCells() : nullptr;
            if (!readStatColumn(stream, *read[size_t(i)], known))
                return false;
            // Only the current tag from this version on holds formulas in stored form. They are
            // turned into this machine's form at once; older ones stay marked as typed for
            // settleFormulas.
            if (tag == currentTag && version >= statFormulasStoredVersion) {
                KwStatColumn3 &column = *read[size_t(i)];
                column.setFormula(KwLocaleSeparators().fromStoredForm(column.formula(), false));
                column.setFormulaAsTyped(false);
            }
        }
        // No column is committed until every one has been read, so old and new columns cannot mix.
        for (int i = 0; i < count; ++i)
            commitColumn(data.editColumn(i), *read[size_t(i)]);
        data.options().assign(options);
        data.options().setStreamTag(tag);
        // Runs on the committed columns, since frequency columns are recognised by their
        // neighbours.
        data.refreshColumnTypes();
        data.options().setLoaded(true);
        return true;
    }

    // Under a tag of no known version the columns are not read and keep their contents.
    const bool columnsRead = isVersion3ColumnTag(tag);
    if (columnsRead) {
        for (int i = 0; i < KwStatData3::columnCount; ++i) {
            if (!readVersion3StatColumn(stream, *read[size_t(i)]))
                return false;
        }
        for (int i = 0; i < KwStatData3::columnCount; ++i)
            commitColumn(data.editColumn(i), *read[size_t(i)]);
    }
    data.options().assign(options);
    data.options().setStreamTag(tag);
    // Comes after both commits because it follows the data sets' column numbers into the columns.
    convertIntervalFrequencyPairs(data);
    data.options().setLoaded(true);
    return true;
}

bool readStatDataRaw(QDataStream &stream, KwStatData3 &data)
{
    KwOptionStat3 options = data.options();
    const QString tag = options.readLegacy(stream);
    if (!streamOk(stream))
        return false;
    // Any other tag counts as success but changes nothing: neither options nor columns are taken
    // over.
    if (tag != tag2a && tag != tag2)
        return true;
    Columns read = workingColumns();
    const int count = tag == tag2 ? 26 : KwStatData3::columnCount;
    for (int i = 0; i < count; ++i) {
        if (!readRawStatColumn(stream, *read[size_t(i)]))
            return false;
    }
    for (int i = 0; i < count; ++i)
        commitColumn(data.editColumn(i), *read[size_t(i)]);
    data.options().assign(options);
    data.options().setStreamTag(tag);
    // "KwS2a" data were written with their types settled; "KwS2" data are detected.
    if (tag == tag2)
        data.refreshColumnTypes();
    data.options().setLoaded(true);
    return true;
}

bool readStatDataVersion3(QDataStream &stream, KwStatData3 &data)
{
    KwOptionStat3 options = data.options();
    const QString tag = options.readFirstFormat(stream);
    if (!streamOk(stream))
        return false;
    // Under another tag the columns keep their contents, while the options read are still taken
    // over below.
    if (isVersion3ColumnTag(tag)) {
        Columns read = workingColumns();
        for (int i = 0; i < KwStatData3::columnCount; ++i) {
            if (!readVersion3StatColumn(stream, *read[size_t(i)]))
                return false;
        }
        for (int i = 0; i < KwStatData3::columnCount; ++i)
            commitColumn(data.editColumn(i), *read[size_t(i)]);
    }
    data.options().assign(options);
    data.options().setStreamTag(tag);
    // Types are detected here and data sets keep their column numbers, unlike the version-3 branch
    // of readStatData, which converts interval pairs instead.
    data.refreshColumnTypes();
    data.options().setLoaded(true);
    return true;
}
