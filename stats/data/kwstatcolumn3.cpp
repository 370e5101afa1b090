/*
 * Keeps the cells of a column in row order and decides how much of the cached data outlives a
 * change. Setters write an existing cell between editCell and editDone, which patch the plain
 * values and log the edit; a missing cell goes through cellForRow, which empties the log. Sorted
 * entries refer to positions in the cell list, so operations that shift cells clear them, while a
 * write in place only marks them stale. Readers such as values and dataType rebuild what is stale
 * on demand. Since m_cells.edit() copies a shared list, checks for nothing to do come before it.
 */
#include "stats/data/kwstatcolumn3.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

#include <algorithm>

namespace {

// Single-cell edits kept in the log that rowsChangedSince reads.
constexpr size_t maxLoggedEdits = 64;

// Entries the plain fast paths of the statistics cannot take: no value, a frequency
// other than 1, masked.
bool irregularEntry(const KwColumnValues &v, size_t i)
{
    // The top bit is stripped before comparing, so a masked cell that carries the flag still
    // counts: 0x83 & 0x7f is 3.
    return v.value[i] == emptyValue || v.frequency[i] != 1.0
            || (v.state[i] & 0x7f) == KwCellData::Masked;
}

// Entries the plain sorts cannot place by value alone (see sortEntries).
bool unevenlyOrderedEntry(const KwColumnValues &v, size_t i)
{
    return !(v.upper[i] == v.value[i]) || !v.hasText[i];
}

// Revisions are drawn from one sequence for all columns, so two columns (or one column
// and its replacement) never share a revision after an edit.
quint64 lastRevision = 0;

} // namespace

KwStatColumn3::KwStatColumn3(QObject *parent)
    : QObject(parent)
{
    setClassName(QStringLiteral("KwStatColumn3"));
}

KwStatColumn3::~KwStatColumn3() = default;

void KwStatColumn3::copyFrom(const KwStatColumn3 &o)
{
    // Copying a column onto itself must not give it a new revision, which would make its unchanged
    // cells look edited.
    if (&o == this)
        return;
    m_title = o.m_title;
    m_formula = o.m_formula;
    m_formulaAsTyped = o.m_formulaAsTyped;
    m_datatype = o.m_datatype;
    m_effectiveType = o.m_effectiveType;
    m_colnum = o.m_colnum;
    m_colletter = o.m_colletter;
    // Only the pointer to the list is taken; the cells are duplicated when either column next
    // calls edit() on them.
    m_cells = o.m_cells;
    cellsChanged();
}

void KwStatColumn3::workOn(const KwStatColumn3 &o)
{
    if (&o == this)
        return;
    m_effectiveType = o.m_effectiveType;
    m_baseType = o.m_baseType;
    // The stale flag travels with the type, so a source whose type is not yet detected is detected
    // here, on the working column, and is itself left as it was.
    m_typeStale = o.m_typeStale;
    m_datatype = o.m_datatype;
    m_colnum = o.m_colnum;
    m_keepsTexts = o.m_keepsTexts;
    m_cells = o.m_cells;
    cellsChanged();
}

// ---------------------------------------------------------------- cell access

int KwStatColumn3::lowerIndex(int row) const
{
    // Rows are usually held densely from 0, so the row is tried as its own index first.
    const int n = int(m_cells.size());
    if (row >= 0 && row < n && m_cells[size_t(row)].pos == row)
        return row;
    // Binary search for the first cell whose row is not below the one asked for. With rows 0, 2
    // and 5, row 3 gives index 2, the place where it would be inserted; a row above all others
    // gives the cell count. It relies on the rows rising strictly.
    int low = 0;
    int high = n;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (m_cells[size_t(mid)].pos < row)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int KwStatColumn3::indexOfRow(int row) const
{
    const int i = lowerIndex(row);
    return i < int(m_cells.size()) && m_cells[size_t(i)].pos == row ? i : -1;
}

const KwCellDataMem *KwStatColumn3::searchCell(int row) const
{
    const int i = indexOfRow(row);
    return i < 0 ? nullptr : &m_cells[size_t(i)];
}

double KwStatColumn3::rowValue(int row) const
{
    const KwCellDataMem *cell = cellPointer(row);
    return cell ? cell->m_value : emptyValue;
}

KwCellDataMem KwStatColumn3::cellAt(int row)
{
    // Detection fills m_effectiveType and the cached kinds but leaves the cells and the revision
    // alone.
    if (m_typeStale)
        detectDataType();
    const KwCellDataMem *cell = cellPointer(row);
    return cell ? *cell : KwCellDataMem();
}

KwCellDataMem KwStatColumn3::cellAt(int row) const
{
    const KwCellDataMem *cell = cellPointer(row);
    return cell ? *cell : KwCellDataMem();
}

KwCellData KwStatColumn3::cellDataAt(int row) const
{
    const KwCellDataMem *cell = cellPointer(row);
    return cell ? KwCellData(*cell) : KwCellData();
}

bool KwStatColumn3::findCell(int row, KwCellDataMem &out) const
{
    const KwCellDataMem *cell = cellPointer(row);
    out = cell ? *cell : KwCellDataMem();
    return cell != nullptr;
}

KwCellDataMem &KwStatColumn3::insertCell(int index, const KwCellDataMem &cell)
{
    // An insertion shifts the cells behind it, so sorted indices would point at the wrong cells;
    // they are cleared, not just marked stale.
    cellsChanged();
    KwCellList::Cells &cells = m_cells.edit();
    return *cells.insert(cells.begin() + index, cell);
}

KwCellDataMem &KwStatColumn3::cellForRow(int row, bool create)
{
    // The type is detected before the revision changes: the caller may write through the
    // reference, and the detection must not be taken for one of the cells as written.
    m_scratchCell.m_frequency = dataType() == Frequency ? 0.0 : 1.0;
    // What the caller writes through the reference cannot be seen here, so the edit log is emptied
    // and the next rowsChangedSince from an older revision answers false.
    markChanged();
    m_scratchCell.pos = row;
    const int i = lowerIndex(row);
    if (i < int(m_cells.size()) && m_cells[size_t(i)].pos == row)
        return m_cells.edit()[size_t(i)];
    // A row after an existing cell is always created; only a row that would become the
    // first cell honours create == false, and then the scratch cell is handed out.
    if (i > 0 || create)
        return insertCell(i, m_scratchCell);
    return m_scratchCell;
}

quint8 &KwStatColumn3::cellStateRef(int row)
{
    return cellForRow(row, true).m_state;
}

// Must be paired with editDone once the cell has been written. Between the two calls the plain
// values are marked invalid and the revision has already moved on.
KwCellDataMem &KwStatColumn3::editCell(int row)
{
    // Stays -1 when the row has no cell, so that the following editDone does nothing; cellForRow
    // has then marked the whole column as changed.
    m_patchIndex = -1;
    const int i = lowerIndex(row);
    if (i >= int(m_cells.size()) || m_cells[size_t(i)].pos != row)
        return cellForRow(row, true);
    // An existing cell: the edit is logged, and the plain values stay with its entry
    // patched, by editDone.
    if (m_typeStale)
        detectDataType();
    // The validity of the plain values and the revision are saved before dropDerived, which resets
    // the one and replaces the other. editDone needs both as they were before the edit.
    m_patchIndex = i;
    m_patchValues = m_valuesValid;
    m_patchFrom = m_revision;
    dropDerived();
    return m_cells.edit()[size_t(i)];
}

void KwStatColumn3::editDone()
{
    if (m_patchIndex < 0)
        return;
    // The index still fits because an edit in place neither inserts nor removes cells. For the
    // same reason the row, dense and indexByRow entries of the plain values need no patch.
    const size_t i = size_t(m_patchIndex);
    m_patchIndex = -1;
    const KwCellDataMem &cell = m_cells[i];
    if (m_patchValues) {
        KwColumnValues &v = m_values;
        // The old entry is taken out of both counters before its fields are overwritten, and the
        // new one is added afterwards. In any other order the counters would drift from the
        // entries they count.
        v.irregular -= irregularEntry(v, i) ? 1 : 0;
        v.unevenlyOrdered -= unevenlyOrderedEntry(v, i) ? 1 : 0;
        v.value[i] = cell.m_value;
        v.upper[i] = cell.m_upper;
        v.frequency[i] = cell.m_frequency;
        v.state[i] = cell.m_state;
        v.hasText[i] = !cell.m_raw.isEmpty() || (!m_keepsTexts && cell.m_value != emptyValue);
        v.irregular += irregularEntry(v, i) ? 1 : 0;
        v.unevenlyOrdered += unevenlyOrderedEntry(v, i) ? 1 : 0;
        if (cell.m_value != emptyValue) {
            // The bounds only widen here: replacing the largest value 90 by 10 leaves highestBound
            // at 90, since finding the next largest would take a pass over all cells.
            v.lowestBound = std::min(v.lowestBound, cell.m_value);
            v.highestBound = std::max(v.highestBound, cell.m_value);
        }
        // dropDerived cleared this flag in editCell; with the entry patched, the values match the
        // cells again without a rebuild.
        m_valuesValid = true;
    }
    // The oldest edit goes first, which leaves the rest an unbroken chain up to the current
    // revision. Callers holding a revision from before that chain then get false and must look at
    // the whole column.
    if (m_edits.size() >= maxLoggedEdits)
        m_edits.erase(m_edits.begin());
    m_edits.push_back({m_patchFrom, m_revision, cell.pos});
}

bool KwStatColumn3::rowsChangedSince(quint64 since, std::vector<int> &rows) const
{
    rows.clear();
    // An unchanged revision means success with no rows, which callers must tell apart from the
    // false that means the rows are unknown.
    if (since == m_revision)
        return true;
    // The log is one unbroken chain of single-cell edits ending at the current revision.
    for (size_t k = 0; k < m_edits.size(); ++k) {
        // With edits 7 to 8 on row 3 and 8 to 12 on row 5, since 7 gives rows 3 and 5, since 8
        // gives row 5, and since 6 finds no start and fails. Revisions may jump because other
        // columns draw from the same sequence.
        if (m_edits[k].from != since)
            continue;
        // Between editCell and editDone the revision is ahead of the log, so the rows logged so
        // far would not be the full answer.
        if (m_edits.back().to != m_revision)
            return false;
        for (size_t j = k; j < m_edits.size(); ++j)
            rows.push_back(m_edits[j].row);
        return true;
    }
    return false;
}

int KwStatColumn3::rowCount() const
{
    // One past the last row held, not the number of cells: rows 0, 2 and 5 give 6.
    return m_cells.empty() ? 0 : m_cells.back().pos + 1;
}

void KwStatColumn3::setRowOfIndex(int index)
{
    if (index < 0 || index >= int(m_cells.size()))
        return;
    markChanged();
    // The cell keeps its place in the list, so the row order holds only if the cells before it
    // have rows below index, as when indices are taken upwards from 0.
    m_cells.edit()[size_t(index)].pos = index;
}

void KwStatColumn3::moveCell(int from, int to)
{
    const int i = indexOfRow(from);
    // A taken target row is refused, since two cells with one row would break the strict order the
    // search depends on.
    if (i < 0 || to < 0 || indexOfRow(to) >= 0)
        return;
    KwCellList::Cells &cells = m_cells.edit();
    KwCellDataMem cell = std::move(cells[size_t(i)]);
    cells.erase(cells.begin() + i);
    cell.pos = to;
    // The position is looked up after the erase, which has shifted the later cells. Moving row 0
    // of rows 0, 1, 2 to row 5 leaves rows 1 and 2, so the cell goes in at index 2.
    insertCell(lowerIndex(to), cell);
}

KwCellData KwStatColumn3::sortedCellAt(int index) const
{
    // Only the range is checked, not whether the order is current. After an edit in place the old
    // order is still there, now leading to the new cell contents, so isSortedValid has to be asked
    // first.
    if (index < 0 || index >= int(sortedSize()))
        return KwCellData();
    return KwCellData(m_cells[size_t(sortedIndices()[size_t(index)])]);
}

int KwStatColumn3::sortedRow(int index) const
{
    if (index < 0 || index >= int(sortedSize()))
        return index;
    return m_cells[size_t(sortedIndices()[size_t(index)])].pos;
}

bool KwStatColumn3::appendCell(KwCellDataMem &&cell)
{
    // Equal rows are refused as well as lower ones; the binary search in lowerIndex needs strictly
    // rising rows.
    if (cell.pos < 0 || (!m_cells.empty() && cell.pos <= m_cells.back().pos))
        return false;
    // Sorted entries cover only the cells present when they were made, so they are cleared;
    // without any, marking the column changed is enough.
    if (sortedSize() != 0)
        cellsChanged();
    else
        markChanged();
    m_cells.edit().push_back(std::move(cell));
    return true;
}

bool KwStatColumn3::appendNumericCell(int row, double value, double upper, double frequency,
                                      quint8 state)
{
    KwCellDataMem cell;
    cell.pos = row;
    cell.m_value = value;
    cell.m_upper = upper;
    cell.m_frequency = frequency;
    cell.m_state = state;
    if (m_keepsTexts)
        cell.updateRawText();
    return appendCell(std::move(cell));
}

// ---------------------------------------------------------------- setters

void KwStatColumn3::setCellText(int row, const QString &text)
{
    // Clearing a row that has no text is no edit, so blank rows do not gain cells and the revision
    // stays.
    if (text.isEmpty()) {
        const KwCellDataMem *cell = cellPointer(row);
        if (!cell || cell->m_raw.isEmpty())
            return;
    }
    KwCellDataMem &cell = editCell(row);
    cell.m_raw = text;
    cell.parseText(text);
    editDone();
}

void KwStatColumn3::parseCellText(int row, const QString &text)
{
    if (text.isEmpty()) {
        const KwCellDataMem *cell = cellPointer(row);
        if (!cell || cell->m_raw.isEmpty())
            return;
    }
    // The stored text stays as it was; only the numbers follow the given text, so the two may
    // differ afterwards.
    editCell(row).parseText(text);
    editDone();
}

void KwStatColumn3::setCellValue(int row, const KwCellData &data)
{
    if (data.m_value == emptyValue && rowValue(row) == emptyValue)
        return;
    editCell(row).assignCellData(data);
    editDone();
}

void KwStatColumn3::setCell(int row, const KwCellDataMem &source)
{
    if (source.m_value == emptyValue && rowValue(row) == emptyValue)
        return;
    KwCellDataMem &cell = editCell(row);
    cell = source;
    // The list stays ordered by row: the cell takes the row it is stored at.
    cell.pos = row;
    editDone();
}

void KwStatColumn3::setCellNumber(int row, double x)
{
    if (x == emptyValue && rowValue(row) == emptyValue)
        return;
    KwCellDataMem &cell = editCell(row);
    // Equal bounds make this a single number, replacing an interval held before. An existing cell
    // keeps its frequency and state.
    cell.m_value = cell.m_upper = x;
    if (m_keepsTexts)
        cell.updateRawText();
    editDone();
}

void KwStatColumn3::setCellInterval(int row, double low, double high)
{
    KwCellDataMem &cell = editCell(row);
    cell.m_value = low;
    cell.m_upper = high;
    if (m_keepsTexts)
        cell.updateRawText();
    editDone();
}

void KwStatColumn3::setCellFrequency(int row, int frequency)
{
    // Only the common frequency 1 is checked for no change. A row without a cell goes on and gets
    // one, because a new cell in a Frequency column would start at 0, not 1.
    if (frequency == 1) {
        const KwCellDataMem *cell = cellPointer(row);
        if (cell && cell->m_frequency == 1.0)
            return;
    }
    editCell(row).m_frequency = frequency;
    editDone();
}

namespace {

double frequencyOfText(const KwCellDataMem &cell, const QString &text)
{
    const double f = textToNumber(text, true);
    // The mark for a missing number becomes 0, since taken as a frequency it would add about a
    // million million to the totals.
    return f == emptyValue || cell.m_state == KwCellData::Masked ? 0.0 : f;
}

} // namespace

void KwStatColumn3::setFrequencyText(int row, const QString &text)
{
    if (text.isEmpty()) {
        const KwCellDataMem *cell = cellPointer(row);
        if (!cell || cell->m_raw.isEmpty())
            return;
    }
    KwCellDataMem &cell = editCell(row);
    cell.m_raw = text;
    // Only the text and the frequency change; the value and upper bound stay as they were.
    cell.m_frequency = frequencyOfText(cell, text);
    editDone();
}

void KwStatColumn3::frequencyFromText(int row)
{
    const KwCellDataMem *found = cellPointer(row);
    if (!found || found->m_raw.isEmpty())
        return;
    KwCellDataMem &cell = editCell(row);
    cell.m_frequency = frequencyOfText(cell, cell.m_raw);
    editDone();
}

void KwStatColumn3::setCellState(int row, int state)
{
    if (state == 0) {
        const KwCellDataMem *cell = cellPointer(row);
        // A missing cell counts as state 1.
        if (cell && cell->m_state == 0)
            return;
    }
    KwCellDataMem &cell = editCell(row);
    // Replaces the low 7 bits and keeps the flag: state 3 on a cell holding 0x81 gives 0x83.
    cell.m_state = quint8((state & 0x7f) | (cell.m_state & 0x80));
    editDone();
}

// ---------------------------------------------------------------- column operations

int KwStatColumn3::dataType()
{
    if (m_typeStale)
        detectDataType();
    return m_effectiveType;
}

void KwStatColumn3::setDataType(int type)
{
    m_datatype = type;
    // Nothing is detected yet; the next dataType, cellAt or edit that needs the type does it, so
    // several changes in a row cost one detection.
    m_typeStale = true;
}

void KwStatColumn3::cycleDataType()
{
    int next = m_datatype + 1;
    // Stepping past Frequency returns to Automatic. For column number 1 Frequency itself is
    // skipped, so Formula (4) is followed by Automatic (0).
    if (next > Frequency || (next == Frequency && m_colnum == 1))
        next = Automatic;
    m_datatype = next;
    m_typeStale = true;
}

int KwStatColumn3::applyEffectiveType(int type)
{
    m_effectiveType = type;
    // The type is imposed without looking at the texts, and clearing the stale flag keeps a later
    // dataType from replacing it by a detected one.
    const int count = resetBlankFrequencies(type);
    m_typeStale = false;
    return count;
}

int KwStatColumn3::resetBlankFrequencies(int type)
{
    const double f = type == Frequency ? 0.0 : 1.0;
    markChanged();
    // Shared cells stay shared when no blank cell needs the frequency.
    const auto needsIt = [f](const KwCellDataMem &cell) {
        // The negated equality also catches a frequency that is NaN, which is then replaced like
        // any other wrong one.
        return cell.m_raw.isEmpty() && !(cell.m_frequency == f);
    };
    if (std::any_of(m_cells.begin(), m_cells.end(), needsIt)) {
        for (KwCellDataMem &cell : m_cells.edit()) {
            if (cell.m_raw.isEmpty())
                cell.m_frequency = f;
        }
    }
    // Counts all cells, not just those whose frequency was reset.
    return int(m_cells.size());
}

int KwStatColumn3::typeOfKinds(const qint8 *kinds) const
{
    if (m_datatype != Automatic)
        return m_datatype;
    int numbers = 0;
    int labels = 0;
    int intervals = 0;
    for (int row = 0; row < detectionRows; ++row) {
        switch (kinds[row]) {
        case 1: ++numbers; break;
        case 2: ++labels; break;
        case 3: ++intervals; break;
        default: break;
        }
    }
    // A type needs more rows than the other two kinds together; every tie falls to Data. With 10
    // intervals, 4 numbers and 5 labels, 9 < 10 gives Group, while 5 intervals against 5 labels
    // give Data. Kinds -1, 0 and 5 have no vote.
    if (numbers + labels < intervals)
        return Group;
    if (intervals + numbers < labels)
        return Label;
    return Data;
}

bool KwStatColumn3::detectDataType()
{
    const int old = m_effectiveType;
    if (m_datatype == Automatic)
        classifyDetectionRows();
    const int type = typeOfKinds(m_detectedKinds);
    m_effectiveType = type;
    m_typeStale = false;
    // The result tells callers whether the type changed, and going from Frequency to Data is
    // reported as no change although m_effectiveType is Data from here on.
    if (old == Frequency && type == Data)
        return false;
    return old != type;
}

int KwStatColumn3::dataType() const
{
    if (!m_typeStale)
        return m_effectiveType;
    // The kinds go into a local array, so this const version leaves the cached ones and their
    // revision untouched, at the price of classifying every detection row on each call while the
    // type is stale.
    qint8 kinds[detectionRows] = {};
    if (m_datatype == Automatic) {
        for (int row = 0; row < detectionRows; ++row) {
            const KwCellDataMem *cell = cellPointer(row);
            kinds[row] = qint8(cell ? cell->classifyText() : 0);
        }
    }
    return typeOfKinds(kinds);
}

void KwStatColumn3::classifyDetectionRows()
{
    const auto classify = [this](int row) {
        const KwCellDataMem *cell = cellPointer(row);
        return qint8(cell ? cell->classifyText() : 0);
    };
    std::vector<int> rows;
    // Revision 0 stands for never classified, but a new column also has revision 0. Without the
    // first test the two would match and the unfilled kinds would pass as current.
    if (m_detectedRevision != 0 && rowsChangedSince(m_detectedRevision, rows)) {
        for (const int row : rows) {
            if (row >= 0 && row < detectionRows)
                m_detectedKinds[row] = classify(row);
        }
    } else {
        for (int row = 0; row < detectionRows; ++row)
            m_detectedKinds[row] = classify(row);
    }
    // Recorded even when only a few rows were redone, so the next detection needs just the edits
    // made after this one.
    m_detectedRevision = m_revision;
}

void KwStatColumn3::labelList(QStringList &out, int max) const
{
    if (m_datatype != Automatic && m_datatype != Label)
        return;
    int labels = 0;
    // Searches backwards for the last cell with a text, so blank cells between labels are kept and
    // only trailing ones can be cut.
    for (int i = int(m_cells.size()) - 1; i >= 0; --i) {
        if (!m_cells[size_t(i)].m_raw.isEmpty()) {
            labels = i + 1;
            break;
        }
    }
    // At least max entries and at least up to the last text, but no more than there are cells.
    // With 10 cells and the last text at index 6, max 3 gives 7 entries, max 8 gives 8 and max 20
    // gives 10.
    const int n = std::min(std::max(max, labels), int(m_cells.size()));
    for (int i = 0; i < n; ++i)
        out.append(m_cells[size_t(i)].m_raw);
}

void KwStatColumn3::zeroStatistics()
{
    // Resets the figures alone; the flags that tell whether they are current belong to
    // markChanged.
    m_positiveCount = 0;
    m_firstIndex = m_lastIndex = -1;
    m_span = 0;
    m_allZero = m_gaps = m_overlaps = m_unequalWidths = false;
    m_valueCount = 0;
    m_lowerThirdMedian = m_upperThirdMedian = 0.0;
    m_max = m_min = 0.0;
    std::fill(std::begin(m_percentile), std::end(m_percentile), 0.0);
    std::fill(std::begin(m_stanineBounds), std::end(m_stanineBounds), 0.0);
    m_geometricMean = m_geometricProduct = 0.0;
    m_mean = m_median = m_sampleSD = m_populationSD = m_variance = m_range = 0.0;
    m_meanAbsDeviation = m_iqr = m_sum = m_absoluteSum = m_sumSquares = m_q1 = m_q3 = 0.0;
    m_n = 0;
    m_modeCount = 0;
    m_mode1 = m_mode2 = 0.0;
}

void KwStatColumn3::clear()
{
    // Lets go of the list without emptying it, so columns sharing these cells keep them. Title,
    // formula, number and letter also survive a clear.
    m_cells.clear();
    cellsChanged();
    zeroStatistics();
    m_datatype = Automatic;
    m_typeStale = true;
}

void KwStatColumn3::markChanged()
{
    // The log can only describe edits of single existing cells, so any other change breaks the
    // chain and empties it.
    m_edits.clear();
    dropDerived();
}

void KwStatColumn3::dropDerived()
{
    m_statsStale = true;
    m_frequencyTableValid = false;
    m_sortedValid = false;
    m_valuesValid = false;
    // A fresh number is drawn even if the edit restores an earlier content: equal revisions prove
    // equal cells, different ones prove nothing.
    m_revision = ++lastRevision;
}

const KwColumnValues &KwStatColumn3::values() const
{
    if (!m_valuesValid)
        buildValues();
    // The reference is to the cache itself, which later edits patch or rebuild in place; holders
    // must not expect a snapshot.
    return m_values;
}

KwColumnValues &KwStatColumn3::currentValues()
{
    if (!m_valuesValid)
        buildValues();
    return m_values;
}

void KwStatColumn3::buildValues() const
{
    KwColumnValues &v = m_values;
    const size_t n = m_cells.size();
    v.value.resize(n);
    v.upper.resize(n);
    v.frequency.resize(n);
    v.state.resize(n);
    v.hasText.resize(n);
    v.row.resize(n);
    v.irregular = 0;
    v.unevenlyOrdered = 0;
    // Starting from the infinities lets the first value set both bounds. A column without values
    // keeps them crossed, the lowest above the highest.
    v.lowestBound = std::numeric_limits<double>::infinity();
    v.highestBound = -std::numeric_limits<double>::infinity();
    bool dense = true;
    for (size_t i = 0; i < n; ++i) {
        const KwCellDataMem &cell = m_cells[i];
        v.value[i] = cell.m_value;
        v.upper[i] = cell.m_upper;
        v.frequency[i] = cell.m_frequency;
        v.state[i] = cell.m_state;
        v.hasText[i] = !cell.m_raw.isEmpty() || (!m_keepsTexts && cell.m_value != emptyValue);
        v.row[i] = cell.pos;
        v.irregular += irregularEntry(v, i) ? 1 : 0;
        v.unevenlyOrdered += unevenlyOrderedEntry(v, i) ? 1 : 0;
        if (cell.m_value != emptyValue) {
            // The argument order matters: with the bound first, a NaN value fails the comparison
            // inside std::min and the bound is returned unchanged. Swapped, the NaN would become
            // the bound.
            v.lowestBound = std::min(v.lowestBound, cell.m_value);
            v.highestBound = std::max(v.highestBound, cell.m_value);
        }
        dense = dense && cell.pos == int(i);
    }
    v.dense = dense;
    v.indexByRow.clear();
    if (!dense) {
        // One slot for each row up to the last. Rows 0, 2 and 5 give 0, -1, 1, -1, -1, 2, so a
        // lookup by row needs no search.
        v.indexByRow.assign(size_t(std::max(rowCount(), 0)), -1);
        for (size_t i = 0; i < n; ++i) {
            const int r = m_cells[i].pos;
            if (r >= 0 && r < int(v.indexByRow.size()))
                v.indexByRow[size_t(r)] = int(i);
        }
    }
    m_valuesValid = true;
}

void KwStatColumn3::dropEmptyCells()
{
    const auto isEmpty = [](const KwCellDataMem &c) { return c.m_raw.isEmpty(); };
    // Tested first because edit() would copy a shared list even when there is nothing to remove.
    if (std::none_of(m_cells.begin(), m_cells.end(), isEmpty))
        return;
    KwCellList::Cells &cells = m_cells.edit();
    // The text alone decides, so a cell with a value but no text goes too. remove_if keeps the
    // order of the remaining cells.
    cells.erase(std::remove_if(cells.begin(), cells.end(), isEmpty), cells.end());
    cellsChanged();
}

void KwStatColumn3::appendNumberCell(int row, int n, int frequency)
{
    KwCellDataMem cell;
    cell.pos = row;
    cell.m_value = cell.m_upper = n;
    cell.m_raw = QString::number(n);
    cell.m_frequency = frequency;
    cell.m_state = KwCellData::Normal;
    if (!m_cells.empty() && m_cells.back().pos >= row) {
        // Out of order: placed where its row belongs (replacing a cell of the same row).
        const int i = lowerIndex(row);
        if (i < int(m_cells.size()) && m_cells[size_t(i)].pos == row) {
            // Replacing a cell in place shifts nothing, so the sorted entries are marked stale but
            // not cleared.
            markChanged();
            m_cells.edit()[size_t(i)] = cell;
        } else {
            insertCell(i, cell);
        }
        return;
    }
    if (sortedSize() != 0)
        cellsChanged();
    else
        markChanged();
    m_cells.edit().push_back(std::move(cell));
}

QString KwStatColumn3::displayName() const
{
    if (!m_title.isEmpty())
        return m_title;
    // Numbers 0 to 25 give A to Z, so 2 gives C; beyond that the stored letter is used.
    if (m_colnum >= 0 && m_colnum < 26)
        return QString(QChar(QLatin1Char('A').unicode() + m_colnum));
    return m_colletter;
}

double KwStatColumn3::centredMovingAverage(int row, int points) const
{
    const int k = points;
    const int h = k / 2;
    // The whole window must lie in the rows 0 to 9999: 5 points reach 2 rows each way, so rows 2
    // to 9997 qualify.
    if (k <= 1 || row < h || row >= maxRows - h)
        return emptyValue;
    const int q = h;
    double ends = 0.0;
    double middle = 0.0;
    for (int r = row - q; r <= row + q; ++r) {
        const KwCellDataMem *cell = cellPointer(r);
        // One gap voids the average; dividing by k would otherwise count the missing row as 0.
        if (!cell || cell->m_value == emptyValue || cell->isMasked())
            return emptyValue;
        if (r == row - q || r == row + q)
            ends += cell->m_value;
        else
            middle += cell->m_value;
    }
    // An even count averages k + 1 rows with the two end rows at half weight.
    if (2 * q >= k)
        ends *= 0.5;
    return (ends + middle) / k;
}

// ---------------------------------------------------------------- record text

void KwStatColumn3::exchangeValues(KwRecord &record, int mode)
{
    const KwLocaleSeparators machine;
    record.exchangeString(QStringLiteral("m_title"), &m_title, mode);
    // Works on a local copy, so writing leaves m_formula as typed. When reading, the text that
    // arrives can be converted only after the separators mark is known, at the end of the cells.
    QString formula = machine.toStoredForm(m_formula, false);
    record.exchangeString(QStringLiteral("m_formula"), &formula, mode);
    record.exchangeInt(QStringLiteral("m_colnum"), &m_colnum, mode);
    record.exchangeString(QStringLiteral("m_colletter"), &m_colletter, mode);
    record.exchangeInt(QStringLiteral("m_datatype"), &m_datatype, mode);
    int count = int(m_cells.size());
    record.exchangeInt(QStringLiteral("listSize"), &count, mode);
    if (isReadMode(mode)) {
        m_cells.clear();
        cellsChanged();
        // The stored count is only a claim. Each cell takes an entry of its own, so the number of
        // entries bounds the loop however large the count is.
        count = std::min({std::max(count, 0), int(maxRows), int(record.entries().size())});
        // Rows are taken while they stay within 0..9999 and rise; a damaged text keeps
        // the cells before the first row that breaks that order.
        int previous = -1;
        for (int i = 0; i < count; ++i) {
            const QString key = itemKey(i);
            KwCellDataMem cell;
            cell.setClassName(key);
            if (!record.contains(key))
                break;
            cell.fromRecordText(record.value(key));
            if (cell.pos <= previous || cell.pos >= maxRows)
                break;
            // The text stores only the raw text: the value, bounds and frequency follow from
            // it, as in the stream reader.
            cell.parseText(cell.m_raw);
            previous = cell.pos;
            // No marking is needed for each cell, because cellsChanged above already dropped the
            // derived data and nothing in the loop rebuilds it.
            m_cells.edit().push_back(std::move(cell));
        }
        m_typeStale = true;
        // The mark follows the cells, whose "~" keys take no short key of their own.
        m_formulaAsTyped = !exchangeSeparatorsMark(record, mode);
        m_formula = m_formulaAsTyped ? formula : machine.fromStoredForm(formula, false);
        return;
    }
    // Each cell is written from a copy named by its key: the shared cells stay as they are.
    for (int i = 0; i < int(m_cells.size()); ++i) {
        const QString key = itemKey(i);
        // Naming the cell in place would need edit(), which would copy a shared list and leave key
        // names in the column's own cells.
        KwCellDataMem cell = m_cells[size_t(i)];
        cell.setClassName(key);
        exchangeObject(record, key, cell, mode);
    }
    exchangeSeparatorsMark(record, mode);
}
