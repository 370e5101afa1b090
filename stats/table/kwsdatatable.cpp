/*
 * Keeps a spreadsheet view in step with the data set behind one graphic. setGraphic binds the data
 * set and its undo stack; after that a typed text reaches slotCellChanged through the model, which
 * re-evaluates the formula rows around it, settles the column kinds and emits notify, while
 * cellTextChanged redraws what the data set reports. update() makes the wider pass over stale
 * formula columns, each down to its mark in m_lastItemRow. Bulk changes are bracketed by
 * setUpdates, and the mouse handlers share m_fillState to carry a fill drag from the handle to
 * fillDown.
 */
#include "stats/table/kwsdatatable.h"

#include "stats/data/kwstatdata3.h"
#include "stats/data/kwundocelltext.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatadialogs.h"
#include "stats/table/kwsdatamodel.h"
#include "stats/table/kwstatheaderview.h"

#include "shell/graphics/kwgraphicbase.h"
#include "shell/undo/kwundostack.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

namespace {

// The cursor over the fill handle: a black cross with its point at (2, 2).
QCursor makeFillCursor()
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(2, 1, 2, 13);
    painter.drawLine(1, 2, 9, 2);
    painter.drawLine(2, 13, 0, 10);
    painter.drawLine(2, 13, 4, 10);
    // The painter has to finish first: a mask cannot be set on a pixmap that is still being
    // painted on.
    painter.end();
    const QBitmap mask = image.createHeuristicMask();
    image.setMask(mask);
    return QCursor(image, 2, 2);
}

} // namespace

KwSDataTable::KwSDataTable(QWidget *parent)
    : QTableView(parent)
{
    m_model = new KwSDataModel(this);
    // setModel also creates the selection model, so it must come before the connection to
    // selectionModel() further down.
    setModel(m_model);
    m_header = new KwStatHeaderView(Qt::Horizontal, this);
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(true);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QHeaderView::sectionClicked, this, &KwSDataTable::headerClicked);
    connect(m_header, &QWidget::customContextMenuRequested, this, &KwSDataTable::headerRightClicked);
    setHorizontalHeader(m_header);

    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);

    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // as it passes over the fill handle.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    m_fillCursor = new QCursor(makeFillCursor());
    // The font a cell is shown in unless emphasised: the application's.
    m_itemFont = QFont();

    // The model gives the header this font.
    const QFont headerFont(QStringLiteral("Helvetica"), 10);
    const QFontMetrics metrics(headerFont);
    // Wide enough for the widest kind symbol with a space on each side, plus a fifth.
    const int width = int(metrics.horizontalAdvance(QStringLiteral(" 10-20 ")) * 1.2);
    const int height = int(metrics.height() * 1.2);
    for (int c = 0; c < lettered; ++c)
        setColumnWidth(c, width);
    // Every row takes the same height: the header's default size gives it to all 10000
    // at once.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);

    connect(m_model, &KwSDataModel::cellEdited, this, &KwSDataTable::slotCellChanged);
    // Connected before anyone who repaints on notify: the statistics the graph reads
    // are computed after the change, not by the paint.
    connect(this, &KwSDataTable::notify, this, [this] {
        if (m_data)
            m_data->refreshStatistics();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // With no current cell the index is invalid and its row and column are -1, which
                // the slot turns away.
                slotCurrentCellChanged(current.row(), current.column(), previous.row(), previous.column());
            });

    createActions();
}

KwSDataTable::~KwSDataTable()
{
    delete m_pendingEdit;
    delete m_pendingEditY;
    delete m_fillCursor;
    // Another table may have taken the data set over since; its registration must then stay
    // untouched.
    if (m_data && m_data->table() == this) {
        m_data->setTable(nullptr);
        m_data->setUndoStack(nullptr);
    }
}

// ---------------------------------------------------------------- small helpers

// Screen updates off also holds the model's announcements: a bulk change tells the view
// once, at its end.
void KwSDataTable::setUpdates(bool on)
{
    if (!on) {
        // Calls nest, and only the outermost pair acts: setGraphic brings the count to 1,
        // refreshAll inside it to 2 and back to 1, and the last call to 0.
        if (m_updatesOff++ == 0) {
            setUpdatesEnabled(false);
            m_model->holdChanges(true);
        }
    } else if (m_updatesOff > 0 && --m_updatesOff == 0) {
        // The hold ends while painting is still off, so its announcement and the repaint fall
        // together.
        m_model->holdChanges(false);
        setUpdatesEnabled(true);
    }
}

void KwSDataTable::addUndo(KwUndoRec *record)
{
    // Takes ownership in every case: a record the stack does not accept, or that has no stack to
    // go to, is deleted here, so the caller must not touch it afterwards.
    if (!m_undoStack || !m_undoStack->addRecord(record))
        delete record;
}

void KwSDataTable::noteRow(int row, int column)
{
    // The mark only rises here; setGraphic puts it back to 0 for another graphic.
    if (row >= 0 && row < rowCountShown && column >= 0 && column < lettered && row > m_lastItemRow[column])
        m_lastItemRow[column] = row;
}

QString KwSDataTable::itemText(int row, int column) const
{
    if (!m_data || row < 0 || row >= rowCountShown || column < 0 || column >= lettered)
        return QString();
    // The data set takes the column before the row, the reverse of the table's own order.
    return m_data->cellText(column, row);
}

void KwSDataTable::cellTextChanged(int column, int row)
{
    if (!m_data || column < 0 || column >= lettered || row < 0 || row >= rowCountShown)
        return;
    // A cell no longer held does not raise the mark, but it is still announced so that its old
    // text disappears from the screen.
    if (m_data->column(column).cellPointer(row))
        noteRow(row, column);
    m_model->cellChanged(row, column);
}

void KwSDataTable::setCurrentCell(int row, int column)
{
    setCurrentIndex(m_model->index(row, column));
}

QList<KwCellRange> KwSDataTable::selectedRanges() const
{
    QList<KwCellRange> ranges;
    if (const QItemSelectionModel *selection = selectionModel()) {
        for (const QItemSelectionRange &range : selection->selection())
            ranges.append(KwCellRange(range.top(), range.left(), range.bottom(), range.right()));
    }
    return ranges;
}

void KwSDataTable::setRangeSelected(const KwCellRange &range, bool select)
{
    const QModelIndex first = m_model->index(range.topRow(), range.leftColumn());
    const QModelIndex last = m_model->index(range.bottomRow(), range.rightColumn());
    // A range that reaches outside the grid is dropped whole, not cut to fit.
    if (!first.isValid() || !last.isValid())
        return;
    // Select adds to the present selection; a caller that wants only this range clears the
    // selection first.
    selectionModel()->select(QItemSelection(first, last),
                             select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void KwSDataTable::selectRange(int top, int left, int bottom, int right, bool select)
{
    setRangeSelected(KwCellRange(top, left, bottom, right), select);
}

void KwSDataTable::markGraphicModified()
{
    if (m_graphic)
        m_graphic->setModified(true);
}

// Whole-column functions (SORT among them) exchange the rows of other columns as they
// run; every column is marked changed after a full evaluation so that nothing derived
// from the old cells survives.
void KwSDataTable::markAllColumnsChanged()
{
    if (!m_data)
        return;
    // Runs over the data set's own column count, not just the lettered columns.
    for (int c = 0; c < KwStatData3::columnCount; ++c)
        m_data->editColumn(c).markChanged();
    m_data->options().setChanged(true);
}

// ---------------------------------------------------------------- graphic

void KwSDataTable::setGraphic(KwGraphicBase *graphic)
{
    if (graphic == m_graphic)
        return;
    m_graphic = graphic;
    if (!graphic)
        return;
    setUpdates(false);
    // The marks describe the former data; refreshAll raises them again from the new columns' row
    // counts.
    std::fill(std::begin(m_lastItemRow), std::end(m_lastItemRow), 0);
    delete m_pendingEdit;
    m_pendingEdit = nullptr;
    // Done while m_data still points to the former data set: a connection left behind would redraw
    // cells here for changes made there.
    if (m_data) {
        disconnect(m_data, &KwStatData3::cellTextChanged, this, &KwSDataTable::cellTextChanged);
        if (m_data->table() == this) {
            m_data->setTable(nullptr);
            m_data->setUndoStack(nullptr);
        }
    }
    // A graphic of another class gives null, and the table is then shown empty.
    auto *statWidget = qobject_cast<KwStatWidget *>(graphic);
    m_data = statWidget ? statWidget->statData() : nullptr;
    m_undoStack = graphic->undoStack();
    if (m_data) {
        m_data->setTable(this);
        m_data->setUndoStack(m_undoStack);
        connect(m_data, &KwStatData3::cellTextChanged, this, &KwSDataTable::cellTextChanged);
    }
    // The model must have the new data set before refreshAll announces the cells, or the view
    // would read the former one.
    m_model->setStatData(m_data);
    refreshAll();
    if (m_data) {
        colourHeaders();
        m_data->reapplyColumnTexts(-1);
    }
    setUpdates(true);
}

void KwSDataTable::update()
{
    if (!m_graphic)
        return;
    // Whole formula columns are evaluated only after markFormulasStale, or on the first pass,
    // since the flag starts out true. Other calls just settle the kinds and repaint.
    if (m_formulasStale && m_data) {
        bool evaluated = false;
        for (int c = 0; c < lettered; ++c) {
            KwStatColumn3 &column = m_data->editColumn(c);
            if (column.dataType() != KwStatColumn3::Formula || column.formula().isEmpty())
                continue;
            evaluated = true;
            // No cell is announced one by one here: refreshAll below announces the whole grid once
            // all columns are done.
            evaluateFormulaRows(c, 0, m_lastItemRow[c], false);
        }
        m_formulasStale = false;
        if (evaluated) {
            markAllColumnsChanged();
            refreshAll();
        }
    }
    refreshKinds(-1);
    viewport()->update();
    // The qualified name reaches the base class; a bare update() would call this method again. The
    // cells are drawn on the viewport, which is a widget of its own and was scheduled separately.
    QWidget::update();
}

void KwSDataTable::evaluateFormulaRows(int c, int first, int last, bool refresh)
{
    // Needs a data set, which the callers check. Both first and last are included. The formula is
    // compiled once and then run for each row, and the evaluator's rowLimit() can end the loop
    // before last.
    KwStatColumn3 &column = m_data->editColumn(c);
    m_evaluator.setFormula(column.formula());
    m_evaluator.compile();
    for (int r = first; r <= last && r < m_evaluator.rowLimit(); ++r) {
        KwCellData result = m_evaluator.evaluateRow(*m_data, r, c);
        // The table shows the raw text and not the number, so the text has to be made from the
        // result before the cell is stored.
        result.updateRawText();
        // A row without a result keeps the cell it had.
        if (result.m_value != KwStatEvaluate::noValue)
            column.setCellValue(r, result);
        // Columns past the lettered ones are evaluated too but have no cell on the screen.
        if (refresh && c < lettered)
            refreshItem(r, c);
    }
    column.markChanged();
}

// ---------------------------------------------------------------- data to table

void KwSDataTable::refreshItem(int row, int column)
{
    if (!m_data || row < 0 || row >= rowCountShown || column < 0 || column >= lettered)
        return;
    if (m_data->column(column).cellPointer(row))
        noteRow(row, column);
    // The first selected cell shown after a drag step is emphasised, and only that one.
    if (m_data->isDragging() && selectionModel()->isSelected(m_model->index(row, column))) {
        QFont font = m_itemFont;
        font.setBold(true);
        // A font set in pixels reports a point size of -1, so its pixel size is enlarged instead:
        // 12 points become 18, and 13 pixels become 19 in whole numbers.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 1.5);
        else
            font.setPixelSize(font.pixelSize() * 3 / 2);
        // Switching the flag off here is what limits the emphasis to one cell: later cells
        // refreshed in the same step take the normal path below.
        m_data->setDragging(false);
        m_model->setEmphasis(row, column, font);
        return;
    }
    // clearEmphasis announces the cell itself, so it needs no second announcement.
    if (m_model->isEmphasised(row, column))
        m_model->clearEmphasis();
    else
        m_model->cellChanged(row, column);
}

void KwSDataTable::refreshAll()
{
    setUpdates(false);
    if (m_data) {
        for (int c = 0; c < lettered; ++c) {
            // The last row is the count less one, at most 9999. An empty column gives -1, which
            // noteRow ignores.
            noteRow(std::min(m_data->column(c).rowCount(), int(rowCountShown)) - 1, c);
            // The header follows the column's kind once per column, not once per cell.
            setHeaderText(c);
        }
    }
    // The first selected range raises the marks of its columns too, so formula columns under it
    // are evaluated down to its bottom row even where no cell is held yet.
    const QList<KwCellRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const KwCellRange &range = ranges.first();
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
            noteRow(range.bottomRow(), c);
    }
    m_model->clearEmphasis();
    m_model->allCellsChanged();
    setUpdates(true);
}

KwSDataTable::CellsBefore KwSDataTable::cellsBefore() const
{
    CellsBefore cells;
    // The empty list stands for no data set; recordTextChanges finds that its size is not 26 and
    // records nothing.
    if (!m_data)
        return cells;
    cells.reserve(lettered);
    for (int c = 0; c < lettered; ++c)
        cells.push_back(m_data->column(c).cellList());
    return cells;
}

// The two lists are ordered by row: one walk over both finds every row whose text or
// state changed. A column whose cells are still the ones copied before was not written.
void KwSDataTable::recordTextChanges(const CellsBefore &before)
{
    if (!m_data || !m_undoStack || int(before.size()) != lettered)
        return;
    // Opened only after the checks above, so every group begun here is also ended.
    m_undoStack->beginGroup();
    for (int c = 0; c < lettered; ++c) {
        const KwCellList &old = before[size_t(c)];
        const KwCellList &now = m_data->column(c).cellList();
        if (old.sharesCellsWith(now) || (old.empty() && now.empty()))
            continue;
        size_t i = 0;
        size_t j = 0;
        while (i < old.size() || j < now.size()) {
            // A list that has run out counts as row 10000, so the other one supplies the rest.
            // With old rows 2 and 5 and new rows 5 and 7, the walk visits 2 (text gone), 5
            // (compared) and 7 (text new).
            const int oldRow = i < old.size() ? old[i].pos : rowCountShown;
            const int newRow = j < now.size() ? now[j].pos : rowCountShown;
            const int row = std::min(oldRow, newRow);
            // Both lists are ordered by row, so everything after this point lies below the grid as
            // well.
            if (row >= rowCountShown)
                break;
            // A cell missing on one side counts as empty text in the normal state. Both sides are
            // read before i and j move on.
            const QString oldText = oldRow == row ? old[i].m_raw : QString();
            const QString newText = newRow == row ? now[j].m_raw : QString();
            // A sort carries highlighted and masked cells with their rows.
            const quint8 oldState = oldRow == row ? old[i].m_state : quint8(KwCellData::Normal);
            const quint8 newState = newRow == row ? now[j].m_state : quint8(KwCellData::Normal);
            if (oldRow == row)
                ++i;
            if (newRow == row)
                ++j;
            // The top bit is left out of the comparison: 0x81 and 0x01 count as the same state.
            if ((oldState & 0x7f) != (newState & 0x7f)) {
                auto *record = new KwUndoCellState(m_data, c, row);
                record->setSavedState(oldState);
                addUndo(record);
            }
            if (oldText == newText)
                continue;
            // Text and state have separate records, so a cell that changed in both gets two within
            // the group. Each keeps the old value, the one undo has to bring back.
            auto *record = new KwUndoCellText(m_data, c, row);
            record->setSavedText(oldText);
            addUndo(record);
        }
    }
    m_undoStack->endGroup();
}

// ---------------------------------------------------------------- kinds and headers

void KwSDataTable::refreshKinds(int column)
{
    if (!m_data)
        return;
    bool changed = false;
    const auto kindOf = [this](int c) { return m_data->column(c).dataType(); };
    const auto makeFrequency = [this, &changed](int c) {
        // Callers pass the right-hand column of a pair, so c is at least 1 and c - 1 is the group
        // column, whose header is announced along with it.
        m_data->editColumn(c).applyEffectiveType(KwStatColumn3::Frequency);
        setHeaderText(c - 1);
        setHeaderText(c);
        changed = true;
    };
    if (column == -1) {
        for (int c = 0; c < lettered; ++c) {
            // All kinds are detected before the pairs are looked at, because the test below reads
            // a column together with its right neighbour.
            if (m_data->editColumn(c).detectDataType()) {
                changed = true;
                setHeaderText(c);
            }
        }
        // With the kinds Group, Data, Data only the middle column becomes a frequency: the left
        // neighbour of the third is not a group.
        for (int c = 0; c + 1 < lettered; ++c) {
            if (kindOf(c) == KwStatColumn3::Group && kindOf(c + 1) == KwStatColumn3::Data)
                makeFrequency(c + 1);
        }
    } else if (column >= 0 && column < lettered) {
        changed = m_data->editColumn(column).detectDataType();
        if (changed)
            setHeaderText(column);
        // One column can complete a pair on either side: as the group for the column to its right,
        // or, in the next test, as the data beside a group to its left.
        if (column + 1 < lettered && kindOf(column) == KwStatColumn3::Group
            && kindOf(column + 1) == KwStatColumn3::Data)
            makeFrequency(column + 1);
        if (column > 0 && kindOf(column - 1) == KwStatColumn3::Group
            && kindOf(column) == KwStatColumn3::Data)
            makeFrequency(column);
    }
    colourHeaders();
    if (changed)
        m_data->reapplyColumnTexts(-1);
}

// The model draws the header from the column: its kind is settled here, and the view
// hears of it.
void KwSDataTable::setHeaderText(int column)
{
    if (!m_data || column < 0 || column >= lettered)
        return;
    m_data->column(column).dataType();
    m_model->headersChanged(column, column);
}

void KwSDataTable::colourHeaders()
{
    if (!m_data)
        return;
    // No colour is stored: the model works it out from the data set's options each time a header
    // is drawn, so announcing the headers is enough.
    m_model->headersChanged();
}

QColor KwSDataTable::KwGetColumnColor(int column)
{
    return KwSDataModel::columnColour(m_data, column);
}

// Walks left from a frequency column over its fellow frequency columns to the data or group column
// they belong to. With A as data and B and C as frequencies, column 2 gives 0. The result is -1
// when the column is no frequency, when the walk runs off the left edge, or when it ends on
// another kind.
int KwSDataTable::FindFreqDataColumn(int freqcolumn)
{
    if (!m_data || freqcolumn < 0 || freqcolumn >= lettered)
        return -1;
    if (m_data->column(freqcolumn).dataType() != KwStatColumn3::Frequency)
        return -1;
    int c = freqcolumn - 1;
    while (c >= 0 && m_data->column(c).dataType() == KwStatColumn3::Frequency)
        --c;
    if (c < 0)
        return -1;
    const int kind = m_data->column(c).dataType();
    if (kind != KwStatColumn3::Data && kind != KwStatColumn3::Group)
        return -1;
    // More than a lookup: the kind found is also stored in the frequency column as its base type.
    m_data->editColumn(freqcolumn).setBaseType(kind);
    return c;
}

bool KwSDataTable::IsGroupString(QString text)
{
    // A hyphen anywhere is enough: "10-20" passes and "10" does not.
    return text.contains(QLatin1Char('-'));
}

// ---------------------------------------------------------------- the user's edits

// A text the user committed has reached the data (the model's setData): the cells that
// follow it are brought up to date.
void KwSDataTable::slotCellChanged(int row, int column)
{
    if (!m_data)
        return;
    bool followers = false;
    for (int c = 0; c < KwStatData3::columnCount; ++c) {
        KwStatColumn3 &col = m_data->editColumn(c);
        const int kind = col.dataType();
        if (kind == KwStatColumn3::Formula && !col.formula().isEmpty()) {
            followers = true;
            // Only the rows near the edit are evaluated: row 10 gives 7 to 13, and row 1 gives 0
            // to 4.
            evaluateFormulaRows(c, std::max(row - 3, 0), std::min(row + 3, rowCountShown - 1), true);
        } else if (kind == KwStatColumn3::Frequency && c < lettered) {
            followers = true;
            m_data->reapplyCellText(c, row);
        }
    }
    if (followers)
        update();
    // The formula rows were brought up to date above, so the next update() need not run through
    // whole columns.
    m_formulasStale = false;
    // Without a current cell the column is -1, which refreshKinds takes as all columns.
    refreshKinds(currentColumn());
    // A commit that leaves the current cell where it was (the focus moving away, Return
    // on the last row) is told as a move of the current cell is: the graph, the results
    // and the page follow.
    emit notify();
}

void KwSDataTable::slotCurrentCellChanged(int row, int column, int, int)
{
    if (!m_data || row < 0 || column < 0)
        return;
    m_data->setCurrentCell(column, row);
    m_currentCellText = m_data->cellText(column, row);
    if (row < rowCountShown && column < lettered) {
        // Making a cell current raises its column's mark, so a formula column is evaluated at
        // least down to the cell the user has reached.
        noteRow(row, column);
        // "=" opens the formula dialog only as the first key after arriving in a cell; once
        // another key has gone through, it is ordinary input.
        m_formulaKeyArmed = true;
    }
    // Gaining focus can make the base class pick a current cell by itself, which must not count as
    // a change to the graphic.
    if (m_graphic && !m_inFocusIn)
        m_graphic->setModified(true);
    emit notify();
}

void KwSDataTable::keyPressEvent(QKeyEvent *event)
{
    if (m_formulaKeyArmed && event->text() == QLatin1String("=")
        && KwSDataDialogs::hasFormulaDialog()) {
        enterFormula();
        // Cleared after the call, because a move of the current cell during it would arm the key
        // again.
        m_formulaKeyArmed = false;
        event->accept();
        return;
    }
    if (event->text() == QLatin1String("\r")) {
        // Return goes one row down and stays on row 9999 at the end. With no current cell, -1
        // leads to row 0 and column 0.
        setCurrentCell(std::min(currentRow() + 1, rowCountShown - 1), std::max(currentColumn(), 0));
        return;
    }
    m_formulaKeyArmed = false;
    QTableView::keyPressEvent(event);
}

void KwSDataTable::focusInEvent(QFocusEvent *event)
{
    // Set only around the base call, so slotCurrentCellChanged can tell a cell chosen by the focus
    // from one chosen by the user.
    m_inFocusIn = true;
    QTableView::focusInEvent(event);
    m_inFocusIn = false;
}

void KwSDataTable::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // The table's own cell editor taking the focus is no loss of it: only a toolbar button
    // or another widget that leaves the selection behind sets the range to restore.
    const QWidget *next = QApplication::focusWidget();
    if (state() == QAbstractItemView::EditingState || (next && isAncestorOf(next)))
        return;
    m_savedSelection = selectedRanges();
}

// ---------------------------------------------------------------- fill handle and mouse

void KwSDataTable::paintEvent(QPaintEvent *event)
{
    const QList<KwCellRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const KwCellRange &range = ranges.first();
        const QModelIndex corner = m_model->index(range.bottomRow(), range.rightColumn());
        if (corner.isValid()) {
            noteRow(range.bottomRow(), range.rightColumn());
            const QRect cell = visualRect(corner);
            // The handle is an 8 by 8 pixel area over the bottom right corner of the first range.
            // For a cell ending at x 100 and y 40 it covers 95 to 102 and 35 to 42, so it reaches
            // slightly past the cell. It is placed again on each paint, which makes it follow
            // scrolling and resizing.
            m_fillHandle = QRect(cell.right() - 5, cell.bottom() - 5, 8, 8);
        }
    }
    QTableView::paintEvent(event);
}

void KwSDataTable::updateFillCursor(const QPoint &position)
{
    if (m_fillHandle.contains(position)) {
        viewport()->setCursor(*m_fillCursor);
        // The fill states are 0 for idle, 1 for the pointer over the handle and 2 for a drag in
        // progress. Only state 1 lets a left press start a drag.
        m_fillState = 1;
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
        m_fillState = 0;
    }
}

void KwSDataTable::mouseMoveEvent(QMouseEvent *event)
{
    if (m_fillState == 2) {
        // The selection grows up or down from the source range, in its columns only.
        const int row = rowAt(event->pos().y());
        // rowAt gives -1 where there is no row, and a drag begun without a selection has an empty
        // source; both leave the selection alone.
        if (row >= 0 && m_fillSource.rowCount() > 0) {
            clearSelection();
            // With source rows 3 to 5, the pointer on row 9 selects 3 to 9, on row 1 it selects 1
            // to 5, and on row 4 just the source. Clearing first lets the range shrink again when
            // the pointer comes back.
            selectRange(std::min(row, m_fillSource.topRow()), m_fillSource.leftColumn(),
                        std::max(row, m_fillSource.bottomRow()), m_fillSource.rightColumn(), true);
        }
        // The base class must not see these moves, or it would make its own drag selection.
        return;
    }
    updateFillCursor(event->pos());
    m_fillDragX = event->pos().x();
    QTableView::mouseMoveEvent(event);
}

void KwSDataTable::mousePressEvent(QMouseEvent *event)
{
    m_lastHeaderClicked = -1;
    // Mouse events arrive accepted, so the flag is cleared first; a handler that accepts the event
    // then keeps the base class from handling it.
    event->ignore();
    if (event->button() == Qt::LeftButton)
        leftButtonPressed(event);
    else if (event->button() == Qt::RightButton)
        rightButtonPressed(event);
    if (!event->isAccepted())
        QTableView::mousePressEvent(event);
}

void KwSDataTable::leftButtonPressed(QMouseEvent *event)
{
    if (m_fillState != 1)
        return;
    m_fillState = 2;
    // The source is fixed at the press, because the selection itself changes during the drag. With
    // nothing selected, value(0) gives a default range.
    m_fillSource = selectedRanges().value(0);
    event->accept();
}

void KwSDataTable::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
    if (event->button() == Qt::LeftButton) {
        // fillDown runs while the state is still 2; the reset follows whether or not there was a
        // drag.
        if (m_fillState == 2)
            fillDown();
        m_fillState = 0;
    }
    // Nothing above accepts the event, so the base class also sees the release, even after a fill.
    if (!event->isAccepted())
        QTableView::mouseReleaseEvent(event);
}
