#pragma once

#include "stats/formulas/kwstatevaluate.h"
#include "stats/table/kwcellrange.h"
#include "stats/table/kwsdatatableundo.h"

#include "stats/graphs/kwsuimanager.h"

#include "shell/graphics/kwgraphicbase.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

#include <vector>

class KwCellList;
class KwSDataModel;
class KwStatData3;
class KwStatHeaderView;
class KwUndoCellText;
class KwUndoStack;
class QAction;
class QCursor;

// The spreadsheet of the statistics editor: 10000 rows by the 26 lettered columns of one
// data set, a view over the data set through its thin model (KwSDataModel): a cell shows
// the raw text the data set holds, and what the user types, pastes, fills or deletes goes
// into the data cell by cell through its cell setter, which records the undo. Formula
// columns are re-evaluated by the table's own evaluator. Editing commands are in
// kwsdatatable_editing.cpp, the column and quick commands in kwsdatatable_commands.cpp.
class KwSDataTable : public QTableView
{
    Q_OBJECT

public:
    static constexpr int rowCountShown = 10000;
    static constexpr int lettered = 26;

    explicit KwSDataTable(QWidget *parent = nullptr);
    // "A" .. "Z".
    static QString columnLetter(int column) { return QString(QChar('A' + column)); }
    ~KwSDataTable() override;

    void setGraphic(KwGraphicBase *graphic);
    KwGraphicBase *graphic() const { return m_graphic; }
    KwStatData3 *statData() const { return m_data; }
    KwUndoStack *undoStack() const { return m_undoStack; }
    KwSDataModel *dataModel() const { return m_model; }

    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int column);
    // The selection as rectangles, in the order they were selected.
    QList<KwCellRange> selectedRanges() const;
    void setRangeSelected(const KwCellRange &range, bool select);
    virtual void selectRange(int top, int left, int bottom, int right, bool select);
    void markFormulasStale() { m_formulasStale = true; }
    bool formulasStale() const { return m_formulasStale; }

    // ---- data to table
    // Shows a cell again (and, while a point is dragged, emphasises the selected one).
    void refreshItem(int row, int column);
    void refreshAll();
    // Shows a cell's text as the data holds it (the data set's cellTextChanged).
    void cellTextChanged(int column, int row);
    // Re-detects the kinds of one column (-1 all) and turns data columns right of a group
    // column into its frequencies.
    void refreshKinds(int column);
    void setHeaderText(int column);
    void colourHeaders();

    // The text a cell shows ("" outside the grid).
    QString itemText(int row, int column) const;
    // The highest row of each column the table has shown a cell in or made current; the
    // formula columns are evaluated down to it.
    int lastItemRow(int column) const { return m_lastItemRow[column]; }

    // Evaluates a formula into a column as one undo step (quick group, quick sort, reuse,
    // the generators).
    void applyFormula(int column, const QString &formula, bool remember);
    // The column formula dialog for a cell; row and column -1 name the last context menu.
    void editFormula(int row, int column);
    void runGenerator(int startCode);
    void toggleState(int state);
    // Completes a fill drag: every column of the source range fills the grown range.
    void fillDown();

    QMenu &contextMenu() { return m_contextMenu; }
    // Shows or hides the context menu's items for the menu column.
    void prepareContextMenu();
    int menuColumn() const { return m_menuColumn; }
    int menuRow() const { return m_menuRow; }
    void setMenuCell(int row, int column)
    {
        m_menuRow = row;
        m_menuColumn = column;
    }
    QString lastFormula() const { return m_lastFormula; }
    QRect fillHandle() const { return m_fillHandle; }
    int fillState() const { return m_fillState; }
    bool restoresSelection() const { return m_restoreSelection; }
    KwUndoCellText *pendingEdit() const { return m_pendingEdit; }
    QList<QAction *> commandActions() const;

signals:
    void notify();

public slots:
    virtual void update();
    void setLabel();
    void setAuto();
    void setData();
    void setFrequency();
    void setFormula();
    void setGroup();
    void editTitle();
    void quickGraph();
    void quickGroup();
    void quickSort();
    void quickStats();
    void copyAsRows();
    void deleteSelection();
    void generateSinusoidal();
    void generatePDF();
    void generateBivariate();
    void generateTimeSeries();
    void generateDiceRolls();
    void reuseFormula();
    void toggleHighlight();
    void toggleMask();
    void enterFormula();
    void beginModifyData(KwSRegionRec region);
    void modifyData(KwSRegionRec region, KwPoint point);
    void endModifyData();
    void rebuildGrid();
    void OnRCFormula();
    void leftButtonPressed(QMouseEvent *event);
    void rightButtonPressed(QMouseEvent *event);
    void headerRightClicked(QPoint point);
    void cut();
    void copy();
    void paste();
    QColor KwGetColumnColor(int column);
    virtual void FillColumn(KwCellRange fillrange, KwCellRange selectedrange);
    int FindFreqDataColumn(int freqcolumn);
    bool IsGroupString(QString text);
    void slotCellChanged(int row, int column);
    void slotCurrentCellChanged(int row, int column, int oldR, int oldC);
    void headerClicked(int section);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The cells of every lettered column before a command that writes them past the cell
    // setter (a formula, a generator); copying them costs no cell copies.
    using CellsBefore = std::vector<KwCellList>;

    void createActions();
    void setUpdates(bool on);
    void addUndo(KwUndoRec *record);
    void noteRow(int row, int column);
    CellsBefore cellsBefore() const;
    // Records the old text and state of every cell whose text or state differs from
    // before, as one step.
    void recordTextChanges(const CellsBefore &before);
    void reselectSaved();
    void setKind(int kind, bool reReadWhenGroupOrFrequency, bool refreshFirst);
    void reReadColumnAndLeft(int column);
    void updateFillCursor(const QPoint &position);
    void evaluateFormulaRows(int column, int first, int last, bool refresh);
    void markAllColumnsChanged();
    void markGraphicModified();
    void writeDraggedCell(int row, int column, double value);
    void copyText(bool byRows);

    QAction *m_deleteAction = nullptr;
    QAction *m_backspaceAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_quickGraphAction = nullptr;
    QAction *m_quickGroupAction = nullptr;
    QAction *m_quickSortAction = nullptr;
    QAction *m_quickStatsAction = nullptr;
    QAction *m_titleAction = nullptr;
    QAction *m_copyAsRowsAction = nullptr;
    QAction *m_setAutoAction = nullptr;
    QAction *m_setDataAction = nullptr;
    QAction *m_setLabelAction = nullptr;
    QAction *m_setGroupAction = nullptr;
    QAction *m_setFrequencyAction = nullptr;
    QAction *m_setFormulaAction = nullptr;
    QAction *m_highlightAction = nullptr;
    QAction *m_maskAction = nullptr;

    QPointer<KwStatData3> m_data;
    KwUndoStack *m_undoStack = nullptr;
    KwStatHeaderView *m_header = nullptr;
    QCursor *m_fillCursor = nullptr;
    bool m_formulaKeyArmed = true;
    QFont m_itemFont;
    int m_lastItemRow[lettered] = {};
    QList<KwCellRange> m_savedSelection;
    bool m_restoreSelection = false;
    bool m_inFocusIn = false;
    bool m_draggingPoint = false;
    bool m_formulasStale = true;
    int m_menuColumn = -1;
    int m_menuRow = -1;
    QString m_lastFormula;
    QString m_currentCellText;
    KwUndoCellText *m_pendingEdit = nullptr;
    KwUndoCellText *m_pendingEditY = nullptr;
    QRect m_fillHandle;
    KwStatEvaluate m_evaluator;
    int m_fillState = 0;
    int m_lastHeaderClicked = -1;
    KwCellRange m_fillSource;
    int m_fillDragX = 0;
    QMenu m_contextMenu;
    QPointer<KwGraphicBase> m_graphic;
    KwSDataModel *m_model = nullptr;
    int m_updatesOff = 0;
};
