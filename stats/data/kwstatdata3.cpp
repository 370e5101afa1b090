/*
 * Holds the 27 columns and the graph options of one data set, and turns cell texts into values,
 * class intervals and frequencies. An edit enters through setCellText, which records the old text
 * for undo, lets applyCellText store the new one by the kind of the column and its neighbours, and
 * emits a signal. An undo record swaps texts through that same method. Because the rules depend on
 * column kinds, these must be settled after a read and before texts are applied again. Statistics
 * are cached per column by revision, and the table's selection is read live or from a snapshot
 * made for one drawing.
 */
#include "stats/data/kwstatdata3.h"

#include "stats/data/kwundocelltext.h"

#include "shell/undo/kwundostack.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/util/kwstatcompatibility.h"

#include <QtGui/QIcon>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QAbstractItemView>

#include <algorithm>
#include <cmath>

namespace {

// Column 3 goes under the key "d3". Reading and writing share this form, so changing it would
// leave the columns of existing records unfound.
QString columnKey(int index)
{
    return QLatin1Char('d') + QString::number(index);
}

} // namespace

const KwCellList &KwStatData3::rowNumberCells()
{
    // Made once: every data set starts with these cells and shares them until its row
    // numbers are changed.
    static const KwCellList cells = [] {
        // The lambda returns the list by value, so the list outlives this temporary column.
        KwStatColumn3 rows;
        rows.reserveCells(KwStatColumn3::maxRows);
        for (int r = 0; r < KwStatColumn3::maxRows; ++r)
            rows.appendNumberCell(r, r + 1, 1);
        return rows.cellList();
    }();
    return cells;
}

KwStatData3::KwStatData3(QObject *parent)
    : QObject(parent)
{
    setClassName(QStringLiteral("KwStatData3"));
    for (int i = 0; i < columnCount; ++i)
        m_columns[i] = new KwStatColumn3(this);
    // Numbered as the data table and the readers number them, so that a data set made
    // here is the one saved and read back.
    for (int i = 0; i < 26; ++i) {
        m_columns[i]->setLetter(QString(QChar(QLatin1Char('A').unicode() + i)));
        m_columns[i]->setColumnNumber(i);
    }
    KwStatColumn3 &rows = *m_columns[rowNumberColumn];
    rows.setTitle(QStringLiteral("Row Number"));
    rows.setLetter(QStringLiteral("Row"));
    rows.setDataType(KwStatColumn3::Automatic);
    rows.setCellList(rowNumberCells());
    m_options.setDefaults();
}

KwStatData3::~KwStatData3() = default;

// Takes over the columns and options only; the table, undo stack, current cell and dragging flag
// stay this object's own.
void KwStatData3::copyFrom(const KwStatData3 &other)
{
    if (&other == this)
        return;
    for (int i = 0; i < columnCount; ++i)
        m_columns[i]->copyFrom(*other.m_columns[i]);
    // Written through options() so that the options revision moves on and anything kept for the
    // old options counts as out of date.
    options().assign(other.m_options);
}

// The returned reference points into the cache: a later call for the same column overwrites it
// once the column or a calculation choice has changed. The method is const but writes the mutable
// cache, so concurrent calls need outside locking.
const KwColumnStatistics &KwStatData3::statistics(int index) const
{
    // An index outside the columns yields this shared empty block, so the caller gets a valid
    // reference in that case too.
    static const KwColumnStatistics none;
    if (index < 0 || index >= columnCount)
        return none;
    const KwStatColumn3 &c = *m_columns[index];
    const KwStatCompatibility *choices = KwStatCompatibility::instance();
    // What the statistics depend on beside the cells: the type and the calculation choices.
    const int key = ((c.effectiveType() * 8 + c.baseType()) * 16 + choices->quartileMethod()) * 16
            + choices->percentileMethod();
    // The key packs four numbers into one: effective type 2, base type 1, quartile method 3 and
    // percentile method 4 give ((2 * 8 + 1) * 16 + 3) * 16 + 4 = 4404. Different choices stay
    // apart while the base type is below 8 and the methods below 16. The starting key of -1
    // matches no key made of non-negative parts, so the first call computes.
    CachedStatistics &cached = m_statistics[index];
    if (cached.revision != c.revision() || cached.key != key) {
        cached.value = c.computedStatistics();
        cached.revision = c.revision();
        cached.key = key;
    }
    return cached.value;
}

void KwStatData3::refreshStatistics()
{
    // Read from m_options directly, since options() would count as a change of the options.
    for (const KwOptionDataSet &set : m_options.dataSets()) {
        const KwStatGraphKind *kind = set.graphKind();
        if (!set.isComplete() || !kind || !kind->readsStatistics())
            continue;
        for (int c : set.columns()) {
            // A data set may name no valid column. The result is dropped because the call is made
            // to fill the cache; a column shared by several data sets is computed once.
            if (c >= 0 && c < columnCount)
                statistics(c);
        }
    }
    emit refreshed();
}

// The mode decides whether values go into the record or come out of it, so one list of keys serves
// both directions. The row-number column is not exchanged.
void KwStatData3::exchangeValues(KwRecord &record, int mode)
{
    exchangeObject(record, QStringLiteral("Options"), options(), mode);
    for (int i = 0; i < 26; ++i)
        exchangeObject(record, columnKey(i), *m_columns[i], mode);
    // Types are settled only after all 26 columns are in, because a column's kind can depend on
    // its left neighbour.
    if (isReadMode(mode)) {
        refreshColumnTypes();
        m_options.setLoaded(true);
    }
}

void KwStatData3::settleFormulas(bool (*reads)(const QString &formula))
{
    const KwLocaleSeparators machine;
    for (int i = 0; i < columnCount; ++i) {
        KwStatColumn3 &column = *m_columns[i];
        // The flag keeps a formula from being converted twice: it is cleared below, so a second
        // call passes the column by.
        if (!column.formulaAsTyped())
            continue;
        column.setFormula(machine.settledText(column.formula(), false, reads));
        column.setFormulaAsTyped(false);
    }
}

// Works in three passes whose order matters: each column's own type, then the number columns
// beside intervals, then the base types, which need the frequency columns already known.
void KwStatData3::refreshColumnTypes()
{
    for (int i = 0; i < 26; ++i)
        m_columns[i]->detectDataType();
    // Stops at Y because each step looks one column to the right. With intervals in A and numbers
    // in B and C, B becomes frequencies, while C keeps its type because B is not an interval
    // column.
    for (int i = 0; i < 25; ++i) {
        if (m_columns[i]->dataType() == KwStatColumn3::Group
            && m_columns[i + 1]->dataType() == KwStatColumn3::Data)
            m_columns[i + 1]->applyEffectiveType(KwStatColumn3::Frequency);
    }
    // A run of frequency columns refers to the data column left of the run. Column Z
    // takes part as well: it can hold the frequencies of Y.
    for (int i = 1; i < 26; ++i) {
        if (m_columns[i]->dataType() != KwStatColumn3::Frequency)
            continue;
        // Walks left over the whole run: with data in A and frequencies in B and C, both B and C
        // arrive at A.
        int j = i - 1;
        while (j >= 0 && m_columns[j]->dataType() == KwStatColumn3::Frequency)
            --j;
        // The run starts at column A, so there is nothing to refer to and the base type stays as
        // it was.
        if (j < 0)
            continue;
        const int base = m_columns[j]->dataType();
        if (base == KwStatColumn3::Data || base == KwStatColumn3::Group)
            m_columns[i]->setBaseType(base);
    }
}

QString KwStatData3::rowLabel(int row) const
{
    for (int i = 0; i < 26; ++i) {
        const KwStatColumn3 &column = *m_columns[i];
        // The first label column decides, even when its cell in this row is empty; later label
        // columns are not consulted.
        if (column.dataType() == KwStatColumn3::Label)
            return column.cellAt(row).m_raw;
    }
    return QString();
}

int KwStatData3::labelColumnCount() const
{
    int count = 0;
    for (int i = 0; i < 26; ++i) {
        // The array holds plain pointers, so the column would count as non-const even in this
        // const method; as_const picks the const dataType.
        if (std::as_const(*m_columns[i]).dataType() == KwStatColumn3::Label)
            ++count;
    }
    return count;
}

// n counts label columns from 1. With labels in A and D, n = 2 lists D. When there is no n-th
// label column, out is left untouched.
void KwStatData3::labelsOfLabelColumn(QStringList &out, int max, int n) const
{
    int seen = 0;
    for (int i = 0; i < 26; ++i) {
        // The counter sits behind the type test, so it moves on for label columns only.
        if (std::as_const(*m_columns[i]).dataType() == KwStatColumn3::Label && ++seen == n) {
            m_columns[i]->labelList(out, max);
            return;
        }
    }
}

QString KwStatData3::dataSetDescription(int i) const
{
    // Both limits are tested, since the options may use fewer data sets than the fixed number.
    if (i < 0 || i >= m_options.maxDataSets() || i >= KwOptionStat3::DataSetCount)
        return QString();
    const KwOptionDataSet &set = m_options.dataSet(i);
    QString names[3] = {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    for (int k = 0; k < 3; ++k) {
        const int c = set.column(k);
        // An unset column, or the row-number column, keeps its question mark.
        if (c < 0 || c >= 26)
            continue;
        const KwStatColumn3 &column = *m_columns[c];
        names[k] = column.title().isEmpty() ? column.letter() : column.title();
    }
    // Names of one character are run together, longer ones are separated: "x" and "y" give "xy",
    // while "Height" and "B" give "Height", a carriage return and "B".
    const auto longName = [](const QString &s) { return s.size() > 1; };
    const QString separator = QStringLiteral("\r");
    switch (set.variableCount()) {
    case 2:
        if (longName(names[0]) || longName(names[1]))
            return names[0] + separator + names[1];
        return names[0] + names[1];
    case 3:
        if (!longName(names[0]) && !longName(names[1]) && !longName(names[2]))
            return names[0] + names[1] + names[2];
        return names[0] + separator + names[1] + separator + names[2];
    default:
        return names[0];
    }
}

int KwStatData3::cellState(int row, int column) const
{
    if (column < 0 || column >= columnCount)
        return KwCellData::Normal;
    const KwCellDataMem *cell = m_columns[column]->cellPointer(row);
    // The cell's own state takes precedence over the selection. A row without a cell counts as
    // normal and can therefore still be highlighted.
    const int state = cell ? cell->stateKind() : int(KwCellData::Normal);
    if (state != KwCellData::Normal)
        return state;
    if (m_selectionTaken) {
        const auto [first, last] = selectedRuns(column);
        // The first run that ends at the row or below it.
        const SelectedRun *run = std::lower_bound(
                first, last, row, [](const SelectedRun &r, int row) { return r.bottom < row; });
        // With runs 2 to 4 and 8 to 9, row 6 finds the second run, whose top of 8 lies below it,
        // so the row is not selected. The search relies on the runs being ascending and apart.
        return run != last && run->top <= row ? int(KwCellData::Highlighted) : state;
    }
    // Outside a snapshot the selection is asked cell by cell. The model can be used without a test
    // here because shownSelection returns null when there is none.
    if (const QItemSelectionModel *selection = shownSelection()) {
        const QModelIndex index = m_table->model()->index(row, column);
        if (index.isValid() && selection->isSelected(index))
            return KwCellData::Highlighted;
    }
    return state;
}

KwStatData3::SelectionSnapshot::SelectionSnapshot(const KwStatData3 &data) : m_data(data)
{
    // A snapshot inside another leaves the outer one's runs in place.
    if (data.m_selectionTaken)
        return;
    // Marks this snapshot as the owner, so that only its destructor ends the snapshot and a nested
    // one changes nothing.
    m_taken = true;
    std::vector<SelectedRun> &runs = data.m_selectedRuns;
    runs.clear();
    // A selected range can span several columns, so it is split into one run per column before
    // sorting.
    std::vector<std::pair<int, SelectedRun>> byColumn;
    if (const QItemSelectionModel *selection = data.shownSelection()) {
        // selection() holds the ranges with the one being dragged merged in, each valid;
        // every cell of the table's model is selectable.
        for (const QItemSelectionRange &range : selection->selection()) {
            // Ranges are clipped to the data's columns; one lying wholly outside them gives no
            // run.
            const int last = std::min(range.right(), columnCount - 1);
            for (int c = std::max(range.left(), 0); c <= last; ++c)
                byColumn.push_back({c, {range.top(), range.bottom()}});
        }
    }
    // Sorted by column and then by top, so the merge below has to compare a run only with the last
    // one stored.
    std::sort(byColumn.begin(), byColumn.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.top < b.second.top;
    });
    int column = 0;
    data.m_runStart[0] = 0;
    for (const auto &entry : byColumn) {
        // Columns passed over get the same start as their successor and so hold no runs. Two runs
        // in column 2 alone give starts 0, 0, 0, 2, 2 and so on.
        while (column < entry.first)
            data.m_runStart[++column] = int(runs.size());
        // Overlapping or touching runs of one column become one.
        if (int(runs.size()) > data.m_runStart[column] && entry.second.top <= runs.back().bottom + 1)
            runs.back().bottom = std::max(runs.back().bottom, entry.second.bottom);
        else
            runs.push_back(entry.second);
    }
    // Fills the starts up to the extra last entry, which closes the final column's runs.
    while (column < columnCount)
        data.m_runStart[++column] = int(runs.size());
    // Set even when no table is shown: all columns then have no runs, and nothing is highlighted.
    data.m_selectionTaken = true;
}

std::pair<const KwStatData3::SelectedRun *, const KwStatData3::SelectedRun *>
KwStatData3::selectedRuns(int column) const
{
    // The null pair is an empty range, so callers can loop over it without a test. Pointers handed
    // out stay good until the next outermost snapshot refills the runs.
    if (!m_selectionTaken || column < 0 || column >= columnCount)
        return {nullptr, nullptr};
    const SelectedRun *runs = m_selectedRuns.data();
    return {runs + m_runStart[column], runs + m_runStart[column + 1]};
}

// The data set must outlive the snapshot, which holds it by reference. The runs are left in place;
// clearing the flag is enough to retire them.
KwStatData3::SelectionSnapshot::~SelectionSnapshot()
{
    if (m_taken)
        m_data.m_selectionTaken = false;
}

const QItemSelectionModel *KwStatData3::shownSelection() const
{
    if (!m_table || !m_table->isVisible() || !m_table->model())
        return nullptr;
    return m_table->selectionModel();
}

void KwStatData3::setGraphType(int code)
{
    // Taken once, so the whole change moves the options revision by one step.
    KwOptionStat3 &o = options();
    for (KwOptionDataSet &set : o.dataSets())
        set.setGraphType(code);
    o.setStartGraphType(code);
}

int KwStatData3::setGraphTypeIcon(QAbstractButton *button, int code)
{
    if (code == -1)
        code = m_options.firstCompleteDataSet().graphType();
    // A stored 15, which no kind has, shows the bar graph's picture.
    const KwStatGraphKind *kind = KwStatGraph::kind(code == KwStatGraph::NoKind ? KwStatGraph::Bar : code);
    if (button && kind)
        button->setIcon(QIcon(QStringLiteral(":/graphtypes/%1.png").arg(QLatin1String(kind->icon))));
    // The resolved code is returned, not the one used for the picture: a stored 15 comes back as
    // 15. With a null button only this result is produced.
    return code;
}

bool KwStatData3::isSectorGraph()
{
    const KwStatGraphKind *kind = m_options.firstCompleteDataSet().graphKind();
    return kind && kind->drawsSectors();
}

// Each entry carries its column index as item data, and -1 stands for no choice. Read that data,
// not the position: when B holds labels, C is the entry at position 2 but carries index 2 only by
// its data, and D follows at position 3.
void KwStatData3::fillColumnCombo(QComboBox *box)
{
    if (!box)
        return;
    box->clear();
    box->addItem(tr("<Select Column>"), -1);
    for (int i = 0; i < 26; ++i) {
        KwStatColumn3 &column = *m_columns[i];
        const int type = column.dataType();
        if (type != KwStatColumn3::Data && type != KwStatColumn3::Frequency
            && type != KwStatColumn3::Formula)
            continue;
        QString text = column.letter();
        if (column.title().size() > 1)
            text += QStringLiteral(" - ") + column.title();
        box->addItem(text, i);
    }
}

// count is the number of columns after the first, so 0 asks for one free column and 2 for three in
// a row.
int KwStatData3::findEmptyColumns(int start, int count)
{
    if (start == -1)
        start = 0;
    if (start < 0 || start > 25 || count < 0)
        return -1;
    // The last column tested is i + count, which must not pass Z. From start 24 with count 2 that
    // would be 26, so the search ends with -1.
    for (int i = start; i + count <= 25; ++i) {
        bool empty = true;
        for (int j = i; j <= i + count && empty; ++j) {
            // Sums are computed before the count is read, so that it reflects the cells as they
            // are now.
            m_columns[j]->computeSums();
            empty = m_columns[j]->valueCount() == 0;
        }
        if (empty)
            return i;
    }
    return -1;
}

// Adds to the selection and does not clear it, so several points can be gathered; call
// clearTableSelection first for a fresh one.
void KwStatData3::selectPointInTable(int dataSet, int row)
{
    if (!m_table || !m_table->model() || !m_table->selectionModel() || dataSet < 0
        || dataSet >= KwOptionStat3::DataSetCount)
        return;
    const QAbstractItemModel *model = m_table->model();
    const KwOptionDataSet &set = m_options.dataSet(dataSet);
    const int kind = set.dragKind();
    const int columns = kind == 7 ? 3 : kind == 5 || kind == 6 ? 2 : 1;
    // Only cells the data holds: a point is drawn from held cells.
    const auto heldIndex = [this, model, row](int c) {
        if (c < 0 || c >= rowNumberColumn || !m_columns[c]->cellPointer(row))
            return QModelIndex();
        return model->index(row, c);
    };
    for (int k = 0; k < columns; ++k) {
        // A column that is unset or holds no cell in this row is passed over, and the point's
        // other cells are still selected.
        const QModelIndex index = heldIndex(set.column(k));
        if (index.isValid())
            m_table->selectionModel()->select(index, QItemSelectionModel::Select);
    }
    const QModelIndex first = heldIndex(set.column(0));
    if (first.isValid())
        m_table->scrollTo(first);
}

void KwStatData3::selectPointsInTable(const QVector<QPair<int, int>> &picks)
{
    for (const auto &pick : picks)
        selectPointInTable(pick.first, pick.second);
}

void KwStatData3::clearTableSelection()
{
    if (m_table)
        m_table->clearSelection();
}

// Only the settings listed here are taken over; the rest of the plane keeps its values. Both axes
// go through one lambda so that they receive the same set.
void KwStatData3::copyPlaneAppearance(const KwOptionStat3 &other)
{
    KwOptionPlane5 &p = options().plane();
    const KwOptionPlane5 &o = other.plane();
    p.setKeyZoomRatio(o.keyZoomRatio());
    p.setFillBackground(o.fillBackground());
    p.setBackgroundColor(o.backgroundColor());
    p.setShowOriginRadius(o.showOriginRadius());
    const auto copyAxis = [](KwOptionAxis5 &a, const KwOptionAxis5 &b) {
        a.setBreakWidth(b.breakWidth());
        a.setBreakHeight(b.breakHeight());
        a.setTickStyle(b.tickStyle());
        a.setAxisPipSize(b.axisPipSize());
        a.setArrowSize(b.arrowSize());
        a.setBlankUnderScale(b.blankUnderScale());
        a.setExpandScaleForArrows(b.expandScaleForArrows());
        a.setLargeGrid(b.largeGrid());
    };
    copyAxis(p.xOpt(), o.xOpt());
    copyAxis(p.yOpt(), o.yOpt());
}

// ---------------------------------------------------------------- cell texts

QString KwStatData3::cellText(int column, int row) const
{
    if (column < 0 || column >= columnCount)
        return QString();
    const KwCellDataMem *cell = m_columns[column]->cellPointer(row);
    // A cell not held and a held cell with empty text read alike, so setting an empty text on a
    // missing cell counts as no change.
    return cell ? cell->m_raw : QString();
}

bool KwStatData3::setCellText(int column, int row, const QString &text)
{
    // The row-number column can be read through cellText but is refused here.
    if (column < 0 || column >= rowNumberColumn || row < 0 || row >= KwStatColumn3::maxRows)
        return false;
    if (cellText(column, row) == text)
        return false;
    KwUndoStack *stack = m_undoStack;
    if (stack && !stack->inUndo() && !stack->inRedo()) {
        const bool ownStep = !stack->inGroup();
        if (ownStep)
            stack->beginGroup();
        // The record reads the old text in its constructor, so it must be made before the new text
        // is stored.
        auto *record = new KwUndoCellText(this, column, row);
        // A record the stack does not take still belongs to this method and is freed here.
        if (!stack->addRecord(record))
            delete record;
        if (ownStep)
            stack->endGroup();
    }
    // The text goes in before the data column on the left is worked through again, because that
    // pass reads its frequency from this cell.
    applyCellText(column, row, text);
    // A count typed beside a data column is that value's frequency.
    if (column > 0 && m_columns[column]->dataType() == KwStatColumn3::Frequency
        && m_columns[column - 1]->dataType() == KwStatColumn3::Data)
        applyCellText(column - 1, row, cellText(column - 1, row));
    // Emitted once for the edited cell, also when the neighbour was updated with it, and also
    // during undo and redo, which come through here.
    emit cellTextChanged(column, row);
    return true;
}

// Stores the held text again without an undo step or a signal; the caller tells the table.
void KwStatData3::reapplyCellText(int column, int row)
{
    if (column < 0 || column >= rowNumberColumn)
        return;
    applyCellText(column, row, cellText(column, row));
}

void KwStatData3::reapplyColumnTexts(int column)
{
    if (column < 0) {
        for (int c = 0; c < rowNumberColumn; ++c)
            reapplyColumnTexts(c);
        options().setChanged(true);
        return;
    }
    if (column >= rowNumberColumn)
        return;
    KwStatColumn3 &col = *m_columns[column];
    col.setColumnNumber(column);
    const int rows = std::min(col.rowCount(), int(KwStatColumn3::maxRows));
    for (int r = 0; r < rows; ++r)
        applyCellText(column, r, cellText(column, r));
    col.resetBlankFrequencies(KwStatColumn3::Frequency);
    col.markChanged();
}

// A group column takes class intervals ("10-20") and sets the frequencies of the
// frequency columns right of it; a frequency column keeps the value of its data column
// and its own text as the frequency; a data column takes its frequency from the
// frequency column right of it, 1 otherwise.
void KwStatData3::applyCellText(int column, int row, const QString &text)
{
    KwStatColumn3 &col = *m_columns[column];
    // The kind is read before the text goes in, so the edit follows the rules the column had until
    // now.
    const int kind = col.dataType();
    const auto isFrequency = [this](int c) {
        return c < rowNumberColumn && m_columns[c]->dataType() == KwStatColumn3::Frequency;
    };
    if (kind == KwStatColumn3::Group) {
        // "10-20" is stored as an interval; a text without a hyphen, such as "15", leaves both
        // bounds empty.
        if (text.contains(QLatin1Char('-')))
            col.setCellText(row, text);
        else
            col.setCellInterval(row, emptyValue, emptyValue);
        // The interval itself counts nothing; its counts come from the frequency columns handled
        // next.
        col.setCellFrequency(row, 0);
        col.markChanged();
        // Covers the unbroken run of frequency columns on the right. Each takes the interval as
        // its value first and then its frequency from its own text.
        for (int f = column + 1; isFrequency(f); ++f) {
            KwStatColumn3 &frequencies = *m_columns[f];
            frequencies.parseCellText(row, text);
            frequencies.frequencyFromText(row);
            frequencies.markChanged();
        }
        return;
    }
    if (kind == KwStatColumn3::Frequency) {
        // Looks past other frequency columns: with data in A and frequencies in B and C, an edit
        // in C takes its value from A.
        int source = column - 1;
        while (source >= 0 && isFrequency(source))
            --source;
        if (source < 0)
            return;
        const int sourceKind = m_columns[source]->dataType();
        if (sourceKind != KwStatColumn3::Data && sourceKind != KwStatColumn3::Group)
            return;
        col.setBaseType(sourceKind);
        col.parseCellText(row, cellText(source, row));
        col.setFrequencyText(row, text);
        col.markChanged();
        return;
    }
    col.setCellText(row, text);
    col.markChanged();
    if (isFrequency(column + 1)) {
        const double f = textToNumber(cellText(column + 1, row), true);
        // Frequencies are whole numbers within int; the empty value counts as none.
        const int frequency = f == emptyValue || !(std::fabs(f) < 2e9) ? 0 : int(f);
        // A number of 3.7 gives 3 because the cast drops the fraction, and 3e9 gives 0. The
        // comparison is written negated so that a NaN also ends as 0 instead of reaching the cast.
        col.setCellFrequency(row, frequency);
        const KwCellDataMem *cell = col.cellPointer(row);
        KwStatColumn3 &frequencies = *m_columns[column + 1];
        // The frequency cell follows the state of its data cell, so the two stay alike in the
        // table.
        frequencies.setCellState(row, cell ? cell->stateKind() : KwCellData::Normal);
        frequencies.markChanged();
    } else if (const KwCellDataMem *cell = col.cellPointer(row)) {
        if (cell->m_value != emptyValue)
            col.setCellFrequency(row, 1);
    }
}

// ---------------------------------------------------------------- undo of a cell text

KwUndoCellText::KwUndoCellText(KwStatData3 *data, int column, int row)
    : m_data(data), m_column(column), m_row(row)
{
    if (data)
        m_text = data->cellText(column, row);
}

void KwUndoCellText::describe(QString &text) const
{
    // Column and row are packed into one number: column 2, row 14 gives 200014. Rows stay below
    // 10000, so two cells cannot share a number.
    text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(m_column) * 100000 + m_row);
}

// Swaps the held text with the cell's, so the same call serves undo and redo in turn.
void KwUndoCellText::exchange()
{
    if (!m_data)
        return;
    // Read before setCellText overwrites it. The stack must report undo or redo during this call,
    // or setCellText would record a new step.
    const QString current = m_data->cellText(m_column, m_row);
    m_data->setCellText(m_column, m_row, m_text);
    m_text = current;
}
