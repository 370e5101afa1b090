// The editing commands of the data table: copy, copy as rows, cut, delete, paste and the
// fill down of the fill handle.
#include "stats/table/kwsdatatable.h"

#include "stats/data/kwstatdata3.h"
#include "stats/data/kwundocelltext.h"

#include "shell/undo/kwundostack.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/series/kwrangeseries.h"
#include "foundation/series/kwstringincrementor.h"
#include "foundation/util/kwclipboard.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <algorithm>

// Moves text between the selected cells and the clipboard, empties cells and continues a series
// down a column. Copying and pasting first bring back the saved range through this method, if
// m_restoreSelection is set, and then work from the first selected range. New texts go in through
// m_data->setCellText(), and the commands that change cells bracket their writes in an undo group
// when there is an undo stack. fillDown() splits a block into columns and hands each to
// FillColumn(), which picks the kind of series from the first seed cell.
void KwSDataTable::reselectSaved()
{
    if (m_restoreSelection && !m_savedSelection.isEmpty())
        setRangeSelected(m_savedSelection.first(), true);
}

// Cells joined by tabs, lines by CR LF, the last line ended by a line feed alone; by rows
// the block is written transposed.
void KwSDataTable::copyText(bool byRows)
{
    reselectSaved();
    setUpdates(false);
    QString text;
    const QList<KwCellRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const KwCellRange &range = ranges.first();
        // Swapping the roles of rows and columns lets one pair of loops write both forms. Cells 1,
        // 2 above 3, 4 give the lines "1 tab 2" and "3 tab 4"; by rows they give "1 tab 3" and "2
        // tab 4". Only the first selected range is copied.
        const int outerFirst = byRows ? range.leftColumn() : range.topRow();
        const int outerLast = byRows ? range.rightColumn() : range.bottomRow();
        const int innerFirst = byRows ? range.topRow() : range.leftColumn();
        const int innerLast = byRows ? range.bottomRow() : range.rightColumn();
        for (int outer = outerFirst; outer <= outerLast; ++outer) {
            for (int inner = innerFirst; inner <= innerLast; ++inner) {
                if (inner > innerFirst)
                    text += QLatin1Char('\t');
                text += byRows ? itemText(inner, outer) : itemText(outer, inner);
            }
            if (outer != outerLast)
                text += QLatin1Char('\r');
            text += QLatin1Char('\n');
        }
    }
    KwClipboard::setText(text);
    setUpdates(true);
}

void KwSDataTable::copy()
{
    copyText(false);
}

void KwSDataTable::copyAsRows()
{
    copyText(true);
}

void KwSDataTable::cut()
{
    setUpdates(false);
    // The copy must come first, while the cells still have their text. It also brings back the
    // saved selection, which deleteSelection() does not do itself.
    copy();
    deleteSelection();
    setUpdates(true);
}

void KwSDataTable::deleteSelection()
{
    setUpdates(false);
    if (m_undoStack)
        m_undoStack->beginGroup();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        const int row = index.row();
        const int column = index.column();
        // Empty cells are passed over before anything is recorded, so they add nothing to the undo
        // group, and an empty cell that is highlighted or masked stays so.
        if (itemText(row, column).isEmpty())
            continue;
        m_formulasStale = true;
        // The state is recorded first, so that undo gives the text back before it.
        KwStatColumn3 &col = m_data->editColumn(column);
        const KwCellDataMem *cell = col.cellPointer(row);
        if (cell && cell->stateKind() != KwCellData::Normal) {
            addUndo(new KwUndoCellState(m_data, column, row));
            col.setCellState(row, KwCellData::Normal);
            col.markChanged();
        }
        m_data->setCellText(column, row, QString());
        refreshItem(row, column);
    }
    if (m_undoStack)
        m_undoStack->endGroup();
    markGraphicModified();
    emit notify();
    setUpdates(true);
}

void KwSDataTable::paste()
{
    reselectSaved();
    QString text = QApplication::clipboard()->text();
    setUpdates(false);
    if (m_undoStack)
        m_undoStack->beginGroup();
    const QList<KwCellRange> ranges = selectedRanges();
    const int originRow = ranges.isEmpty() ? 0 : ranges.first().topRow();
    const int originColumn = ranges.isEmpty() ? 0 : ranges.first().leftColumn();

    // Windows and old Mac line ends become line feeds; blank lines stay rows of their own.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Must follow the replacement of CR LF pairs. In the other order "1 CR LF 2" would become two
    // line feeds, and a blank row would appear between 1 and 2.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Drops one closing line end, such as the one copyText() writes. Left in, it would produce an
    // extra empty line that blanks the cell below the pasted block.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList fields = lines[n].split(QLatin1Char('\t'));
        // Holds the largest column offset, not a count: lines with two fields and one field give
        // 1, and the selection then ends at originColumn + 1.
        widest = std::max(widest, int(fields.size()) - 1);
        const int row = originRow + n;
        if (row >= rowCountShown)
            break;
        for (int k = 0; k < fields.size(); ++k) {
            // Fields beyond the last column are dropped, as are lines beyond the last row.
            const int column = originColumn + k;
            if (column >= lettered)
                break;
            if (m_data)
                m_data->setCellText(column, row, fields[k]);
        }
    }
    setCurrentCell(originRow, originColumn);
    clearSelection();
    if (m_undoStack)
        m_undoStack->endGroup();
    setUpdates(true);
    // The end of the selection is limited to the last row and column, because lines and fields
    // beyond them were dropped.
    selectRange(originRow, originColumn, std::min(originRow + int(lines.size()) - 1, rowCountShown - 1),
                std::min(originColumn + widest, lettered - 1), true);
    update();
    markGraphicModified();
    emit notify();
}

void KwSDataTable::FillColumn(KwCellRange fillrange, KwCellRange selectedrange)
{
    const int c = selectedrange.leftColumn();
    if (!m_data || c < 0 || c >= lettered || selectedrange.rowCount() <= 0)
        return;
    KwStatColumn3 &column = m_data->editColumn(c);
    const KwCellDataMem *seedCell = column.cellPointer(selectedrange.topRow());
    const QString seed = seedCell ? seedCell->m_raw : QString();
    // The kind of the first seed chooses the branch below. Without a seed cell it is -1, which
    // matches no series, so nothing is filled.
    const int kind = seedCell ? seedCell->classifyText() : -1;
    const int first = std::max(fillrange.topRow(), 0);
    const int last = std::min(fillrange.bottomRow(), rowCountShown - 1);
    const auto write = [this, c](int row, const QString &text) { m_data->setCellText(c, row, text); };
    // One undo step for the fill unless the caller has opened one.
    const bool ownStep = m_undoStack && !m_undoStack->inGroup();
    if (ownStep)
        m_undoStack->beginGroup();

    const bool oneSeed = selectedrange.rowCount() == 1;
    // Each series writes its starting value first and only then moves on, so the fill range has to
    // begin at the seeds' own top row; starting below it would repeat the seed.
    if (kind == 3) {
        // Only the first seed counts for class intervals.
        KwRangeSeries series;
        series.setStart(seed);
        QString current = series.high().isEmpty() ? series.low()
                                                  : series.low() + QLatin1Char('-') + series.high();
        for (int row = first; row <= last; ++row) {
            write(row, current);
            current = series.next();
        }
    } else if (kind == 2) {
        KwStringIncrementor series;
        if (oneSeed) {
            series.setSeed(seed);
        } else {
            // With several seeds only the first two set the pattern; any further ones are
            // overwritten by the series.
            const KwCellDataMem *second = column.cellPointer(selectedrange.topRow() + 1);
            series.setSeeds(seed, second ? second->m_raw : QString());
        }
        QString current = seed;
        for (int row = first; row <= last; ++row) {
            write(row, current);
            current = series.next();
        }
    } else if (oneSeed && kind == 1) {
        for (int row = first; row <= last; ++row)
            write(row, seed);
    } else if (!oneSeed && (kind == 1 || kind == 5)) {
        const KwCellDataMem *secondCell = column.cellPointer(selectedrange.topRow() + 1);
        const double a = textToNumber(seed, true);
        const double b = textToNumber(secondCell ? secondCell->m_raw : QString(), true);
        // A second seed that is no number gives no step: the first number is repeated.
        const double step = b == emptyValue ? 0.0 : b - a;
        // Seeds 2 and 5 give a step of 3, and five rows receive 2, 5, 8, 11, 14. Seeds after the
        // second do not affect the step.
        double value = a;
        for (int row = first; row <= last; ++row) {
            write(row, numberToText(value));
            value += step;
        }
    } else {
        // The group opened above has to be closed on this way out too, or later edits would fall
        // into it.
        if (ownStep)
            m_undoStack->endGroup();
        return;
    }
    if (ownStep)
        m_undoStack->endGroup();
    m_formulasStale = true;
    m_data->reapplyColumnTexts(c);
}

void KwSDataTable::fillDown()
{
    // value(0) gives a default range when nothing is selected, where first() would need a
    // non-empty list; the row counts are then checked.
    const KwCellRange fill = selectedRanges().value(0);
    const KwCellRange source = m_fillSource;
    if (fill.rowCount() <= 0 || source.rowCount() <= 0)
        return;
    // The group is opened before the loop, so FillColumn() finds the stack inside a group and
    // opens none of its own. A fill across three columns is therefore undone in one step.
    const bool ownStep = m_undoStack && !m_undoStack->inGroup();
    if (ownStep)
        m_undoStack->beginGroup();
    for (int c = source.leftColumn(); c <= source.rightColumn(); ++c)
        FillColumn(KwCellRange(fill.topRow(), c, fill.bottomRow(), c),
                   KwCellRange(source.topRow(), c, source.bottomRow(), c));
    if (ownStep)
        m_undoStack->endGroup();
    setRangeSelected(source, true);
    update();
    // The filled cells reach the graph, the results and the page as typed ones do.
    markGraphicModified();
    emit notify();
}
