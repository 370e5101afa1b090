// The column commands of the data table: its actions and context menu, the column kinds,
// the quick commands, highlighting and masking, formulas and generators, the rebuild
// after undo and the write-back of points dragged in the graph.
#include "stats/table/kwsdatatable.h"

#include "stats/data/kwstatdata3.h"
#include "stats/data/kwundocelltext.h"
#include "stats/data/kwstatseries.h"
#include "stats/table/kwscolumntitledlg.h"
#include "stats/table/kwsdatadialogs.h"
#include "stats/table/kwstatheaderview.h"

#include "shell/graphics/kwgraphicbase.h"
#include "shell/undo/kwundostack.h"

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QKeySequence>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>

namespace {

// Accepts 0 up to but not including lettered, so the -1 that runGenerator() uses for no column
// fails as well. The commands test a menu or selected column with this before they use it as an
// index into the data.
bool validColumn(int column)
{
    return column >= 0 && column < KwSDataTable::lettered;
}

} // namespace

// ---------------------------------------------------------------- actions and menu

void KwSDataTable::createActions()
{
    // A second call returns here; without this each command would get another action and the menu
    // another set of entries. The first call has to come before prepareContextMenu(), which uses
    // the action pointers directly.
    if (m_quickGraphAction)
        return;
    // One row describes one command: the member that receives the action, its text, icon, key and
    // slot. A new command also needs a place in commandActions() and, if it belongs in the context
    // menu, among the addAction() calls below.
    struct Row
    {
        QAction *KwSDataTable::*action;
        const char *text;
        const char *icon;
        int standardKey; // -1 none
        const char *shortcut;
        void (KwSDataTable::*slot)();
    };
    // Delete and Backspace are two actions with the same slot, because a row carries a single key.
    const Row rows[] = {
        {&KwSDataTable::m_deleteAction, "&Delete", nullptr, QKeySequence::Delete, nullptr, &KwSDataTable::deleteSelection},
        {&KwSDataTable::m_backspaceAction, "&Delete", nullptr, -1, "Backspace", &KwSDataTable::deleteSelection},
        {&KwSDataTable::m_cutAction, "&Cut", nullptr, QKeySequence::Cut, nullptr, &KwSDataTable::cut},
        {&KwSDataTable::m_copyAction, "&Copy", nullptr, QKeySequence::Copy, nullptr, &KwSDataTable::copy},
        {&KwSDataTable::m_pasteAction, "&Paste", nullptr, QKeySequence::Paste, nullptr, &KwSDataTable::paste},
        {&KwSDataTable::m_highlightAction, "&Highlight", ":/buttons/highlighter.png", QKeySequence::Bold, nullptr, &KwSDataTable::toggleHighlight},
        {&KwSDataTable::m_maskAction, "&Mask", ":/buttons/mask.png", -1, "Ctrl+M", &KwSDataTable::toggleMask},
        {&KwSDataTable::m_quickGraphAction, "Quick Graph", nullptr, -1, nullptr, &KwSDataTable::quickGraph},
        {&KwSDataTable::m_quickGroupAction, "Quick Group", nullptr, -1, nullptr, &KwSDataTable::quickGroup},
        {&KwSDataTable::m_quickSortAction, "Quick Sort", nullptr, -1, nullptr, &KwSDataTable::quickSort},
        {&KwSDataTable::m_quickStatsAction, "Quick Statistics", nullptr, -1, nullptr, &KwSDataTable::quickStats},
        {&KwSDataTable::m_titleAction, "Title", nullptr, -1, nullptr, &KwSDataTable::editTitle},
        {&KwSDataTable::m_copyAsRowsAction, "Copy as Rows", nullptr, -1, nullptr, &KwSDataTable::copyAsRows},
        {&KwSDataTable::m_setAutoAction, "Set to auto", nullptr, -1, nullptr, &KwSDataTable::setAuto},
        {&KwSDataTable::m_setDataAction, "Set to data", nullptr, -1, nullptr, &KwSDataTable::setData},
        {&KwSDataTable::m_setLabelAction, "Set to label", nullptr, -1, nullptr, &KwSDataTable::setLabel},
        {&KwSDataTable::m_setGroupAction, "Set to group", nullptr, -1, nullptr, &KwSDataTable::setGroup},
        {&KwSDataTable::m_setFrequencyAction, "Set to frequency", nullptr, -1, nullptr, &KwSDataTable::setFrequency},
        {&KwSDataTable::m_setFormulaAction, "Set to formula", nullptr, -1, nullptr, &KwSDataTable::setFormula},
    };
    for (const Row &row : rows) {
        auto *action = new QAction(tr(row.text), this);
        if (row.icon)
            action->setIcon(QIcon(QString::fromLatin1(row.icon)));
        // Qt's StandardKey values are not negative, which leaves -1 free to mean none. Only then
        // is the written shortcut looked at, so a row that had both would get the standard key.
        if (row.standardKey >= 0)
            action->setShortcut(QKeySequence(QKeySequence::StandardKey(row.standardKey)));
        else if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        if (row.standardKey >= 0 || row.shortcut) {
            // The keys work while the table's window is active.
            action->setShortcutContext(Qt::WindowShortcut);
            // Qt fires a shortcut only for an action that belongs to a widget. Cut, highlight and
            // mask are not in the context menu, so the table itself has to hold them.
            addAction(action);
        }
        connect(action, &QAction::triggered, this, row.slot);
        // Stores the action through the pointer to member. The loop must be finished before the
        // menu is filled, since the menu takes its entries from these members.
        this->*row.action = action;
    }
    QMenu &menu = m_contextMenu;
    menu.addAction(m_quickGraphAction);
    menu.addAction(m_quickGroupAction);
    menu.addAction(m_quickSortAction);
    menu.addAction(m_quickStatsAction);
    menu.addSeparator();
    menu.addAction(m_titleAction);
    menu.addAction(m_copyAction);
    menu.addAction(m_copyAsRowsAction);
    menu.addAction(m_pasteAction);
    menu.addSeparator();
    menu.addAction(m_setAutoAction);
    menu.addAction(m_setDataAction);
    menu.addAction(m_setLabelAction);
    menu.addAction(m_setGroupAction);
    menu.addAction(m_setFrequencyAction);
    menu.addAction(m_setFormulaAction);
    menu.addSeparator();
}

QList<QAction *> KwSDataTable::commandActions() const
{
    return {m_deleteAction, m_backspaceAction, m_cutAction, m_copyAction, m_pasteAction,
            m_quickGraphAction, m_quickGroupAction, m_quickSortAction, m_quickStatsAction,
            m_titleAction, m_copyAsRowsAction, m_setAutoAction, m_setDataAction, m_setLabelAction,
            m_setGroupAction, m_setFrequencyAction, m_setFormulaAction, m_highlightAction,
            m_maskAction};
}

void KwSDataTable::prepareContextMenu()
{
    // The entries shown depend on the kind of m_menuColumn, so both right-click handlers set that
    // member first. One menu serves all columns, so the visibility of the entries that depend on
    // the column is set anew on each call; otherwise they would keep the state of the column
    // clicked before.
    int kind = 0;
    bool used = false;
    if (m_data && validColumn(m_menuColumn)) {
        kind = m_data->column(m_menuColumn).dataType();
        used = m_data->options().usesColumn(m_menuColumn);
    }
    const bool dataKind = kind == KwStatColumn3::Data;
    const bool numeric = dataKind || kind == KwStatColumn3::Frequency || kind == KwStatColumn3::Formula;
    m_quickGraphAction->setVisible(numeric);
    m_quickGroupAction->setVisible(dataKind || kind == KwStatColumn3::Formula);
    // Quick Sort writes its result over the column it reads. It is offered for the data kind
    // alone, while Quick Group, which writes into empty columns, is offered for formula columns
    // too.
    m_quickSortAction->setVisible(dataKind);
    m_quickStatsAction->setVisible(numeric && !used);
    // A frequency column belongs to the column on its left, and column 0 has none.
    m_setFrequencyAction->setVisible(m_menuColumn != 0);
}

void KwSDataTable::rightButtonPressed(QMouseEvent *event)
{
    // Both calls give -1 for a point outside the cells; then no menu opens and the event is not
    // accepted here.
    const int row = rowAt(event->pos().y());
    const int column = columnAt(event->pos().x());
    if (row < 0 || column < 0)
        return;
    // The menu's slots take no arguments and read m_menuRow and m_menuColumn instead, so both are
    // set before exec(), which returns only once the menu has closed.
    m_menuRow = row;
    m_menuColumn = column;
    prepareContextMenu();
    m_contextMenu.exec(event->globalPos());
    event->accept();
}

void KwSDataTable::headerRightClicked(QPoint point)
{
    const int section = m_header->logicalIndexAt(point);
    if (section < 0)
        return;
    m_menuColumn = section;
    // A header click has no row. Row 0 takes its place for OnRCFormula(), which makes
    // editFormula() fall back on the menu cell.
    m_menuRow = 0;
    prepareContextMenu();
    m_contextMenu.exec(m_header->mapToGlobal(point));
}

// ---------------------------------------------------------------- column kinds

void KwSDataTable::reReadColumnAndLeft(int column)
{
    // A frequency column affects how its left neighbour is read, so a new kind for column 2
    // re-reads column 2 and then column 1. Column 0 has no left neighbour, and the test on the
    // column keeps it from passing -1, which rebuildGrid() and the formula methods use in place of
    // a single column.
    if (!m_data)
        return;
    m_data->reapplyColumnTexts(column);
    // Column A too takes its frequencies from B, or gives them up, when B's kind changes.
    if (column >= 1)
        m_data->reapplyColumnTexts(column - 1);
}

// Stores a kind in the menu column. reReadAlways: the formula and frequency kinds re-read
// the column and its left neighbour in every case, the others only when the column was
// a group or frequency column.
void KwSDataTable::setKind(int kind, bool reReadAlways, bool refreshKindsAfter)
{
    const int c = m_menuColumn;
    if (m_data && validColumn(c)) {
        KwStatColumn3 &column = m_data->editColumn(c);
        // The old kind has to be read before setDataType() replaces it, because leaving Group or
        // Frequency calls for a re-read even when the new kind does not. Going from Frequency to
        // Data re-reads the column and its neighbour; going from Label to Data re-reads neither.
        const int before = column.dataType();
        column.setDataType(kind);
        setHeaderText(c);
        if (reReadAlways || before == KwStatColumn3::Group || before == KwStatColumn3::Frequency)
            reReadColumnAndLeft(c);
        if (kind == KwStatColumn3::Formula)
            m_formulasStale = true;
    }
    if (refreshKindsAfter)
        refreshKinds(-1);
    colourHeaders();
    // A column's kind decides what the graph makes of it (classes, frequencies, labels).
    markGraphicModified();
    emit notify();
}

void KwSDataTable::setAuto()
{
    setKind(KwStatColumn3::Automatic, false, true);
}

void KwSDataTable::setData()
{
    setKind(KwStatColumn3::Data, false, true);
}

void KwSDataTable::setLabel()
{
    setKind(KwStatColumn3::Label, false, true);
}

void KwSDataTable::setGroup()
{
    // Of the kind commands, this is the one that does not ask setKind() for refreshKinds(-1).
    setKind(KwStatColumn3::Group, false, false);
}

void KwSDataTable::setFormula()
{
    setKind(KwStatColumn3::Formula, true, true);
}

void KwSDataTable::setFrequency()
{
    setKind(KwStatColumn3::Frequency, true, true);
}

void KwSDataTable::headerClicked(int section)
{
    // The first click on a header only remembers it; a further click on the same header changes
    // its kind. Clicks on 3, 3, 3 remember, cycle and cycle again, while 3, 4, 3 change no kind.
    // Column 0 stops here on each click, so clicking its header never changes its kind.
    if (section == 0 || section != m_lastHeaderClicked) {
        m_lastHeaderClicked = section;
        return;
    }
    if (!m_data || !validColumn(section))
        return;
    m_data->editColumn(section).cycleDataType();
    refreshKinds(-1);
    setHeaderText(section);
    colourHeaders();
    reReadColumnAndLeft(section);
    m_formulasStale = true;
    markGraphicModified();
    emit notify();
}

void KwSDataTable::editTitle()
{
    if (m_data && validColumn(m_menuColumn)) {
        KwStatColumn3 &column = m_data->editColumn(m_menuColumn);
        KwSColumnTitleDlg dialog(column.title(), nullptr);
        if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted) {
            column.setTitle(dialog.title());
            setHeaderText(m_menuColumn);
        }
    }
    refreshKinds(-1);
    markGraphicModified();
    emit notify();
}

// ---------------------------------------------------------------- quick commands

void KwSDataTable::quickGraph()
{
    if (!m_data || !validColumn(m_menuColumn))
        return;
    if (m_undoStack) {
        m_undoStack->beginGroup();
        // The undo object has to be built before assignColumnToFreeSlot() changes the options;
        // built afterwards it would see the new assignment instead of the old one.
        addUndo(new KwUndoEdit<KwOptionStat3>(m_data));
        m_undoStack->endGroup();
    }
    m_data->options().assignColumnToFreeSlot(m_menuColumn);
    m_data->options().setChanged(true);
    colourHeaders();
    markGraphicModified();
    emit notify();
}

void KwSDataTable::quickGroup()
{
    if (!m_data || !validColumn(m_menuColumn))
        return;
    // Looks for two empty columns to take the result and gives up before any change when the
    // answer is negative. The source column is only read: for column A the formula is (group(A))
    // and the target is the column found here.
    const int target = m_data->findEmptyColumns(m_menuColumn, 2);
    if (target < 0)
        return;
    applyFormula(target, QStringLiteral("(group(") + columnLetter(m_menuColumn) + QStringLiteral("))"),
                 false);
    colourHeaders();
    markGraphicModified();
    emit notify();
}

void KwSDataTable::quickSort()
{
    if (!m_data || !validColumn(m_menuColumn))
        return;
    // Source and target are the same column: for column C the formula (sort(C)) is written back
    // into C. applyFormula() relies on its order of steps to make this work.
    applyFormula(m_menuColumn,
                 QStringLiteral("(sort(") + columnLetter(m_menuColumn) + QStringLiteral("))"), false);
    colourHeaders();
    markGraphicModified();
    emit notify();
}

void KwSDataTable::quickStats()
{
    if (!m_data || !validColumn(m_menuColumn))
        return;
    KwOptionStat3 &options = m_data->options();
    // The flag is inverted, so the same command switches the column on and, when used again, off.
    options.setExtraStatColumn(m_menuColumn, !options.extraStatColumn(m_menuColumn));
    colourHeaders();
    markGraphicModified();
    emit notify();
}

// ---------------------------------------------------------------- cell states

void KwSDataTable::toggleHighlight()
{
    // The flag must be set before toggleState(), whose call of reselectSaved() brings back the
    // saved range only while it is on.
    m_restoreSelection = true;
    toggleState(KwCellData::Highlighted);
    emit notify();
}

void KwSDataTable::toggleMask()
{
    m_restoreSelection = true;
    toggleState(KwCellData::Masked);
    emit notify();
}

void KwSDataTable::toggleState(int state)
{
    if (!m_data)
        return;
    reselectSaved();
    // The selected cells the table has shown: a whole column selected marks the rows
    // in use, not all 10000.
    QVector<QPair<int, int>> cells;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        if (validColumn(index.column()) && index.row() <= m_lastItemRow[index.column()])
            cells.append({index.row(), index.column()});
    }
    if (cells.isEmpty())
        return;
    // The selection is switched as a whole: it returns to Normal only if each cell already has the
    // wanted state. Masked, Masked, Normal become three masked cells, and the next call makes all
    // three Normal. A cell without an entry in the column counts as Normal. A highlighted cell
    // among masked ones becomes Masked, because a cell holds one state at a time.
    bool all = true;
    for (const auto &at : cells) {
        const KwCellDataMem *cell = m_data->column(at.second).cellPointer(at.first);
        if ((cell ? cell->stateKind() : KwCellData::Normal) != state) {
            all = false;
            break;
        }
    }
    const int newState = all ? KwCellData::Normal : state;

    if (m_undoStack)
        m_undoStack->beginGroup();
    for (const auto &at : cells) {
        const int row = at.first;
        const int c = at.second;
        // The undo object is made while the cell still has its old state. reapplyCellText() comes
        // last, so that the text is read under the new state.
        addUndo(new KwUndoCellState(m_data, c, row));
        KwStatColumn3 &column = m_data->editColumn(c);
        column.setCellState(row, newState);
        column.markChanged();
        m_data->reapplyCellText(c, row);
    }
    if (m_undoStack)
        m_undoStack->endGroup();
    m_data->options().setChanged(true);
    refreshAll();
}

// ---------------------------------------------------------------- formulas

void KwSDataTable::enterFormula()
{
    reselectSaved();
    editFormula(currentRow(), currentColumn());
}

void KwSDataTable::OnRCFormula()
{
    // The pair -1, -1 tells editFormula() to take the cell or header the context menu was opened
    // on.
    editFormula(-1, -1);
}

void KwSDataTable::reuseFormula()
{
    if (!m_savedSelection.isEmpty())
        setRangeSelected(m_savedSelection.first(), true);
    // The target is read back from the selection, which is why the saved range is selected first.
    // Only the left column of the first range is filled. While m_lastFormula is empty,
    // applyFormula() returns without a change.
    const QList<KwCellRange> ranges = selectedRanges();
    if (!ranges.isEmpty() && validColumn(ranges.first().leftColumn()))
        applyFormula(ranges.first().leftColumn(), m_lastFormula, true);
    markGraphicModified();
    emit notify();
}

void KwSDataTable::applyFormula(int c, const QString &formula, bool remember)
{
    if (!m_data || formula.isEmpty() || !validColumn(c))
        return;
    const int noted = currentColumn();
    // quickGroup() and quickSort() pass false here, so their generated formulas do not replace the
    // one that reuseFormula() repeats.
    if (remember)
        m_lastFormula = formula;
    m_evaluator.setFormula(formula);
    m_evaluator.compile();
    KwStatColumn3 &column = m_data->editColumn(c);
    // Whole-column functions prepare at row 0 and may exchange the rows of other columns.
    const CellsBefore before = cellsBefore();
    // This call must come before clear(), because the target can also be the source: quickSort()
    // passes one column for both, and clearing it first would leave nothing to sort. The result
    // for row 0 is dropped here; the loop evaluates that row again and stores it.
    m_evaluator.evaluateRow(*m_data, 0, c);
    setUpdates(false);
    if (m_evaluator.clearsTarget())
        column.clear();
    for (int r = 0; r < m_evaluator.rowLimit(); ++r) {
        KwCellData result = m_evaluator.evaluateRow(*m_data, r, c);
        result.updateRawText();
        // Rows with no value or a frequency of 0 are skipped. They stay empty if the column was
        // cleared above; otherwise they keep their former content.
        if (result.m_frequency > 0 && result.m_value != KwStatEvaluate::noValue)
            column.setCellValue(r, result);
    }
    column.markChanged();
    markAllColumnsChanged();
    m_formulasStale = true;
    // Needs the snapshot from before the first evaluation and has to follow the last cell write.
    // Comparing the whole table also catches other columns whose rows were exchanged.
    recordTextChanges(before);
    refreshAll();
    m_data->reapplyColumnTexts(-1);
    setUpdates(true);
    // The column that was current at the start becomes current again, at row 0. If there was no
    // valid one, the target column is used.
    setCurrentCell(0, validColumn(noted) ? noted : c);
    update();
}

void KwSDataTable::editFormula(int row, int c)
{
    if (row < -1 || c < -1)
        return;
    // Only -1 for both row and column selects the menu cell; anything below -1 has been refused
    // above.
    if (row == -1 && c == -1) {
        row = m_menuRow;
        c = m_menuColumn;
    }
    if (!m_data || !validColumn(c))
        return;
    KwStatColumn3 &column = m_data->editColumn(c);
    KwSDataDialogs::FormulaRequest request;
    request.setLabel(columnLetter(c) + QStringLiteral(" ="));
    // A formula column opens the dialog with its stored formula and its flag set, so the user
    // edits that formula and does not start from an empty field.
    if (column.dataType() == KwStatColumn3::Formula) {
        request.setFormula(column.formula());
        request.setFormulaColumn(true);
    }
    if (!KwSDataDialogs::runFormulaDialog(nullptr, request))
        return;
    // Taken after the dialog is accepted and before the first cell is written, so that
    // recordTextChanges() can tell which texts the formula changed.
    const CellsBefore before = cellsBefore();
    m_evaluator.setFormula(request.formula());
    m_evaluator.compile();
    // An empty formula evaluates no row and leaves the cells as they are. It is still remembered,
    // and stored as well if the request is for a formula column.
    for (int r = 0; r < m_evaluator.rowLimit() && !request.formula().isEmpty(); ++r) {
        KwCellData result = m_evaluator.evaluateRow(*m_data, r, c);
        result.updateRawText();
        if (result.m_value != KwStatEvaluate::noValue)
            column.setCellValue(r, result);
    }
    m_lastFormula = request.formula();
    column.markChanged();
    markAllColumnsChanged();
    setUpdates(false);
    recordTextChanges(before);
    refreshAll();
    m_data->reapplyColumnTexts(-1);
    // Kind and formula are set after the texts have been applied again, so reapplyColumnTexts(-1)
    // still sees the column's former kind.
    if (request.isFormulaColumn()) {
        column.setDataType(KwStatColumn3::Formula);
        column.setFormula(request.formula());
    }
    setUpdates(true);
    update();
    // The loop may have rewritten this cell, so the text kept for it is fetched again. A cell
    // without an entry gives an empty text.
    const KwCellDataMem *cell = column.cellPointer(row);
    m_currentCellText = cell ? cell->m_raw : QString();
    // As after any other edit: the results, the graph and the drawing's saved state follow.
    markGraphicModified();
    emit notify();
}

// ---------------------------------------------------------------- generators

void KwSDataTable::runGenerator(int startCode)
{
    KwSDataDialogs::GeneratorRequest request;
    request.setStartCode(startCode);
    const QList<KwCellRange> ranges = selectedRanges();
    // With no selection the request starts at column -1. If the dialog leaves it there,
    // applyFormula() refuses the column and writes nothing.
    request.setColumn(ranges.isEmpty() ? -1 : ranges.first().leftColumn());
    request.setRegressionModel(m_data ? m_data->options().firstCompleteDataSet().regressionModel() : 0);
    if (KwSDataDialogs::runGeneratorDialog(this, request))
        applyFormula(request.column(), request.formula(), true);
    markGraphicModified();
    clearSelection();
    emit notify();
}

void KwSDataTable::generatePDF()
{
    // This command and the four after it select the saved range first, because runGenerator()
    // takes its column from the selection. They differ only in the start code, 0 to 4, handed to
    // the dialog.
    if (!m_savedSelection.isEmpty())
        setRangeSelected(m_savedSelection.first(), true);
    runGenerator(0);
    update();
}

void KwSDataTable::generateBivariate()
{
    if (!m_savedSelection.isEmpty())
        setRangeSelected(m_savedSelection.first(), true);
    runGenerator(1);
    update();
}

void KwSDataTable::generateTimeSeries()
{
    if (!m_savedSelection.isEmpty())
        setRangeSelected(m_savedSelection.first(), true);
    runGenerator(2);
    update();
}

void KwSDataTable::generateDiceRolls()
{
    if (!m_savedSelection.isEmpty())
        setRangeSelected(m_savedSelection.first(), true);
    runGenerator(3);
    update();
}

void KwSDataTable::generateSinusoidal()
{
    if (!m_savedSelection.isEmpty())
        setRangeSelected(m_savedSelection.first(), true);
    runGenerator(4);
    update();
}

// ---------------------------------------------------------------- undo and graph drags

void KwSDataTable::rebuildGrid()
{
    setUpdates(false);
    // The texts are applied before refreshAll(), so that the grid is drawn from the data as it
    // stands after the re-read.
    if (m_data)
        m_data->reapplyColumnTexts(-1);
    refreshAll();
    setUpdates(true);
}

void KwSDataTable::beginModifyData(KwSRegionRec region)
{
    // A drag runs through beginModifyData(), then modifyData() for the moves, then
    // endModifyData(). This first step keeps the old cell texts for undo and selects the cells
    // concerned. region.group is the index of the data set and region.item is the row.
    if (!m_data || region.group < 0 || region.group >= KwOptionStat3::DataSetCount)
        return;
    const KwOptionDataSet &set = m_data->options().dataSet(region.group);
    const int row = region.item;
    if (row < 0 || row >= rowCountShown)
        return;
    m_draggingPoint = true;
    clearSelection();
    if (validColumn(set.column(0))) {
        noteRow(row, set.column(0));
        // Frees a snapshot left by an earlier drag. The new one has to be taken now, because
        // writeDraggedCell() overwrites the number without recording any undo.
        delete m_pendingEdit;
        m_pendingEdit = new KwUndoCellText(m_data, set.column(0), row);
        m_currentCellText = m_data->cellText(set.column(0), row);
        selectRange(row, set.column(0), row, set.column(0), true);
    }
    // Drag kind 5 alone writes to two columns, x to column(0) and y to column(1), so it alone
    // needs a second snapshot.
    if (set.dragKind() == 5 && validColumn(set.column(1))) {
        noteRow(row, set.column(1));
        delete m_pendingEditY;
        m_pendingEditY = new KwUndoCellText(m_data, set.column(1), row);
        selectRange(row, set.column(1), row, set.column(1), true);
    }
}

void KwSDataTable::writeDraggedCell(int row, int c, double value)
{
    if (!validColumn(c))
        return;
    KwStatColumn3 &column = m_data->editColumn(c);
    column.setCellNumber(row, value);
    column.markChanged();
    refreshItem(row, c);
}

void KwSDataTable::modifyData(KwSRegionRec region, KwPoint point)
{
    if (!m_data || region.group < 0 || region.group >= KwOptionStat3::DataSetCount)
        return;
    const int row = region.item;
    if (row < 0 || row >= rowCountShown)
        return;
    // The flag stays on between moves and is switched off in endModifyData(), so a drag has to
    // finish there.
    m_data->setDragging(true);
    const KwOptionDataSet &set = m_data->options().dataSet(region.group);
    using KwStatSeries::roundTo;
    // Kinds 0 and 1 follow the pointer's x, 2 and 3 its y, and 5 follows both. Any other kind
    // leaves the cells alone.
    switch (set.dragKind()) {
    case 0: writeDraggedCell(row, set.column(0), roundTo(point.x, 10.0)); break;
    // A bar's length runs from its base, the top of the stack below it.
    case 1: writeDraggedCell(row, set.column(0), roundTo(point.x - region.base, 1.0)); break;
    case 2: writeDraggedCell(row, set.column(0), roundTo(point.y, 10.0)); break;
    // With a base of 4 and the pointer at y = 10, the cell gets the length 10 - 4 = 6, passed
    // through roundTo(). Storing 10 would count the stack below the bar twice.
    case 3: writeDraggedCell(row, set.column(0), roundTo(point.y - region.base, 1.0)); break;
    case 5:
        writeDraggedCell(row, set.column(0), roundTo(point.x, 10.0));
        writeDraggedCell(row, set.column(1), roundTo(point.y, 10.0));
        break;
    default: break;
    }
    m_data->options().setChanged(true);
    update();
}

void KwSDataTable::endModifyData()
{
    if (m_data)
        m_data->setDragging(false);
    refreshAll();
    m_draggingPoint = false;
    // A press without a move, or a drag back to where it started, changed no cell and
    // leaves no undo step.
    const auto unchanged = [this](const KwUndoCellText *edit) {
        // A missing edit counts as unchanged, so for a drag along one axis the first snapshot
        // decides alone.
        return !edit || m_data->cellText(edit->column(), edit->row()) == edit->savedText();
    };
    // m_data is tested before the lambda is called, because the lambda uses it for any edit that
    // exists.
    if (m_pendingEdit && m_data && unchanged(m_pendingEdit) && unchanged(m_pendingEditY)) {
        delete m_pendingEdit;
        m_pendingEdit = nullptr;
    }
    if (m_pendingEdit) {
        if (m_undoStack) {
            // Both coordinates go into one group, so that a single undo puts the point back. The
            // undo objects are handed over to addUndo(), so the pointers are cleared afterwards
            // and not deleted; without an undo stack they are freed here.
            m_undoStack->beginGroup();
            addUndo(m_pendingEdit);
            if (m_pendingEditY)
                addUndo(m_pendingEditY);
            m_undoStack->endGroup();
        } else {
            delete m_pendingEdit;
            delete m_pendingEditY;
        }
        m_pendingEdit = nullptr;
        m_pendingEditY = nullptr;
    }
    // Frees the second snapshot when the first was dropped as unchanged. After the branch above
    // the pointer is null, and deleting null does nothing.
    delete m_pendingEditY;
    m_pendingEditY = nullptr;
    markGraphicModified();
    emit notify();
    update();
}
