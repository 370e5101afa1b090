#pragma once

#include "stats/data/kwstatcolumn3.h"
#include "stats/options/kwoptionstat3.h"

#include "foundation/record/kwfilebase.h"

#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <utility>
#include <vector>

class KwUndoStack;
class QAbstractButton;
class QAbstractItemView;
class QItemSelectionModel;
class QComboBox;

// The spreadsheet behind a statistics graph: 26 lettered columns "A".."Z", the fixed
// row-number column (index 26, rows 1..10000) and the options of the graph drawn from it.
class KwStatData3 : public QObject, public KwFileBase
{
    Q_OBJECT

public:
    static constexpr int columnCount = 27;
    static constexpr int rowNumberColumn = 26;

    explicit KwStatData3(QObject *parent = nullptr);
    ~KwStatData3() override;

    // The cells of the row-number column as every data set is made with them (row r
    // holds r + 1), shared by all data sets that keep them.
    static const KwCellList &rowNumberCells();

    virtual void copyFrom(const KwStatData3 &other);
    void exchangeValues(KwRecord &record, int mode) override;

    const KwStatColumn3 &column(int index) const { return *m_columns[index]; }
    // The column index for a writer past setCellText (a reader filling the columns, a
    // formula, a generator or a sort, a kind set from the table), and for a computation
    // that brings what the column keeps of itself up to date (its detected kind, sorted
    // order and statistics). Every edit of the cells gives the column a new revision,
    // so the statistics and digests kept of it follow; the writer records its own undo
    // steps and tells the table.
    KwStatColumn3 &editColumn(int index) { return *m_columns[index]; }
    // The options given out to be written count as changed: optionsRevision moves on.
    KwOptionStat3 &options()
    {
        ++m_optionsRevision;
        return m_options;
    }
    const KwOptionStat3 &options() const { return m_options; }
    // Moves on with every change of the options (and every time they were given out to be
    // written): what is kept of them (a graph's digest of them) is kept while it stands.
    quint64 optionsRevision() const { return m_optionsRevision; }

    // Detects the columns' types and turns number columns right of class intervals
    // into their frequency columns.
    void refreshColumnTypes();
    // Formulas read from a form that kept them as typed, as this machine reads them:
    // reads is the formula reader's test (KwLocaleSeparators::settledText).
    void settleFormulas(bool (*reads)(const QString &formula));
    QString rowLabel(int row) const;
    int labelColumnCount() const;
    void labelsOfLabelColumn(QStringList &out, int max, int n) const;
    // Column names of data set i for legends and dialogs ("AB", "Height\rWeight").
    QString dataSetDescription(int i) const;
    // The cell's state; a normal cell selected in the table that shows the data counts
    // as highlighted.
    int cellState(int row, int column) const;
    // A column's selected rows, top to bottom.
    struct SelectedRun
    {
        int top;
        int bottom;
    };
    // While one is alive (a graph being drawn), cellState reads the shown table's
    // selection from its ranges as they were when it was made, instead of asking the
    // selection about each cell. Nothing may change the selection meanwhile.
    class SelectionSnapshot
    {
    public:
        explicit SelectionSnapshot(const KwStatData3 &data);
        ~SelectionSnapshot();
        SelectionSnapshot(const SelectionSnapshot &) = delete;
        SelectionSnapshot &operator=(const SelectionSnapshot &) = delete;

    private:
        const KwStatData3 &m_data;
        bool m_taken = false;
    };
    // Inside a SelectionSnapshot, the column's selected rows in the shown table as it
    // took them: ascending runs that neither touch nor overlap (none outside one).
    std::pair<const SelectedRun *, const SelectedRun *> selectedRuns(int column) const;
    void setGraphType(int code);
    // code -1: the kind of the first complete data set. Returns the resolved code.
    int setGraphTypeIcon(QAbstractButton *button, int code);
    bool isSectorGraph();
    void fillColumnCombo(QComboBox *box);
    // First column i from start (0 for -1) such that columns i..i+count hold no valued
    // unmasked cell; -1 when there is none.
    int findEmptyColumns(int start, int count);
    // Selects the cells of a data set's point in the table and scrolls to them.
    void selectPointInTable(int dataSet, int row);
    // Each pick is a data set and a row.
    void selectPointsInTable(const QVector<QPair<int, int>> &picks);
    void clearTableSelection();
    // The view that shows the data (its model's rows and columns are the data's);
    // not owned.
    void setTable(QAbstractItemView *table) { m_table = table; }
    QAbstractItemView *table() const { return m_table; }
    // The table's selection while the table is shown, else null: selected cells draw
    // highlighted then, and a hidden window's selection is not part of the picture that
    // is pasted, printed or stored.
    const QItemSelectionModel *shownSelection() const;
    void copyPlaneAppearance(const KwOptionStat3 &other);

    // The one way a cell's text is set (lettered columns). Returns false when the cell
    // already holds the text. Otherwise records the old text on the undo stack (a step of
    // its own unless a group is open; nothing while the stack replays a step), stores the
    // text by the rules of the column's kind and emits cellTextChanged once.
    bool setCellText(int column, int row, const QString &text);
    // The cell's text as held ("" for a cell not held).
    QString cellText(int column, int row) const;
    // Stores the texts the columns hold again by their kinds' rules, so that values,
    // intervals and frequencies follow them after a change of kinds (-1: every column).
    void reapplyColumnTexts(int column);
    void reapplyCellText(int column, int row);
    // The stack edits record on; not owned (the graphic's).
    void setUndoStack(KwUndoStack *stack) { m_undoStack = stack; }
    KwUndoStack *undoStack() const { return m_undoStack; }

    // The statistics of a column, kept here until the column next changes (or the
    // calculation choices do). The graphs read these; the column's own statistics block
    // is not written. refreshStatistics computes them for the columns of the data sets
    // drawn from them (box plots, bars and columns side by side, line, scatter, residual
    // and link graphs), so that after a change
    // the drawing finds them ready, and then emits refreshed.
    const KwColumnStatistics &statistics(int column) const;
    void refreshStatistics();

signals:
    void cellTextChanged(int column, int row);
    // The data was brought up to date after a change: a graph drawn from it prepares
    // what its drawing reads.
    void refreshed();

public:
    // The table's current cell, which the results beside the graph follow.
    int currentColumn() const { return m_currentColumn; }
    int currentRow() const { return m_currentRow; }
    void setCurrentCell(int column, int row)
    {
        m_currentColumn = column;
        m_currentRow = row;
    }
    // Whether a point of the graph is being dragged into the table's cells.
    bool isDragging() const { return m_dragging; }
    void setDragging(bool dragging) { m_dragging = dragging; }

private:
    void applyCellText(int column, int row, const QString &text);

    KwStatColumn3 *m_columns[columnCount];
    KwUndoStack *m_undoStack = nullptr;
    KwOptionStat3 m_options;
    quint64 m_optionsRevision = 0;
    QAbstractItemView *m_table = nullptr;
    struct CachedStatistics
    {
        quint64 revision = 0;
        int key = -1;
        KwColumnStatistics value;
    };
    mutable CachedStatistics m_statistics[columnCount];
    // The selection a SelectionSnapshot took: column c's selected rows are the runs
    // m_selectedRuns[m_runStart[c]] up to m_runStart[c + 1], ascending and apart.
    mutable std::vector<SelectedRun> m_selectedRuns;
    mutable int m_runStart[columnCount + 1] = {};
    mutable bool m_selectionTaken = false;
    bool m_dragging = false;
    int m_currentColumn = 0;
    int m_currentRow = 0;
};
