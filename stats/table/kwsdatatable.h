#pragma once

#include "stats/formulas/kwstatevaluate.h"
#include "stats/table/kwsdatatableundo.h"

#include "stats/graphs/kwsuimanager.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableWidget>

class KwGraphicBase;
class KwStatData3;
class KwStatHeaderView;
class KwUndoCellText;
class KwUndoStack;
class QAction;
class QCursor;

// The spreadsheet of the statistics editor: 10000 rows by the 26 lettered columns of one
// data set. The data set is the model and the items its view: every cell's raw text is an
// item's text, and what the user types, pastes, fills or deletes is moved into the data
// cell by cell through the column's setters, by the rules of the column's kind. Formula
// columns are re-evaluated by the table's own evaluator. Editing commands are in
// kwsdatatable_editing.cpp, the column and quick commands in kwsdatatable_commands.cpp.
class KwSDataTable : public QTableWidget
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

    virtual void selectRange(int top, int left, int bottom, int right, bool select);
    void markFormulasStale() { m_formulasStale = true; }
    bool formulasStale() const { return m_formulasStale; }

    // ---- data to table
    void refreshItem(int row, int column, bool withUndo);
    void refreshAll(bool asUndoGroup);
    // Shows a cell's text as the data holds it (the data set's cellTextChanged).
    void cellTextChanged(int column, int row);
    // Re-detects the kinds of one column (-1 all) and turns data columns right of a group
    // column into its frequencies.
    void refreshKinds(int column);
    void setHeaderText(int column);
    void colourHeaders();

    QTableWidgetItem *ensureItem(int row, int column);
    QString itemText(int row, int column) const;
    void clearColumnItems(int column);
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
    virtual void FillColumn(QTableWidgetSelectionRange fillrange,
                            QTableWidgetSelectionRange selectedrange);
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
    // Item changes made by the table itself while its screen updates stay on: the
    // cell-changed path ignores them as it ignores changes while updates are off.
    class Quiet
    {
    public:
        explicit Quiet(KwSDataTable *table) : m_table(table) { ++m_table->m_quiet; }
        ~Quiet() { --m_table->m_quiet; }

    private:
        KwSDataTable *m_table;
    };

    void createActions();
    void setUpdates(bool on);
    void addUndo(KwUndoRec *record);
    void setItemText(QTableWidgetItem *item, const QString &text);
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
    QList<QTableWidgetSelectionRange> m_savedSelection;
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
    QTableWidgetSelectionRange m_fillSource;
    int m_fillDragX = 0;
    QMenu m_contextMenu;
    QPointer<KwGraphicBase> m_graphic;
    int m_quiet = 0;
    int m_updatesOff = 0;
};
