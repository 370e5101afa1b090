#pragma once

#include "stats/options/kwoptionstat3.h"

#include "shell/undo/kwundoedit.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtWidgets/QTableWidgetItem>

class KwSDataTable;
class KwStatData3;

// What an undo record of the data table keeps of one item.
struct KwSItemContents
{
    QString text;
    QFont font;
    QBrush background;
};

// Undo of a table item by a copy of its text, font and background. The record names the
// item by its table and cell, not by its address: the table may be gone (the record then
// does nothing) and an item may be replaced. After undo or redo the table's rebuildGrid
// moves the restored texts into the data.
template <>
class KwUndoEdit<QTableWidgetItem> : public KwUndoRec
{
public:
    // Copies the cell's item as it is now (an empty copy when it has none).
    KwUndoEdit(KwSDataTable *table, int row, int column);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    int row() const { return m_row; }
    int column() const { return m_column; }
    const KwSItemContents &copy() const { return m_copy; }
    // Replaces the held copy by the item's present contents.
    void takeCopy();

private:
    void exchange();

    QPointer<KwSDataTable> m_table;
    int m_row;
    int m_column;
    KwSItemContents m_copy;
};

// Undo of a cell's state byte (normal, highlighted, masked). The cell is named by its
// data set, column and row; a byte address would not survive the column's next insert.
// Undo and redo go through the column's state setter and mark the column changed.
class KwUndoCellState : public KwUndoRec
{
public:
    KwUndoCellState(KwStatData3 *data, int column, int row);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    quint8 savedState() const { return m_state; }

private:
    void exchange();

    QPointer<KwStatData3> m_data;
    int m_column;
    int m_row;
    quint8 m_state;
};

// Undo of the graph options of a data set by a full copy (quick graph).
template <>
class KwUndoEdit<KwOptionStat3> : public KwUndoRec
{
public:
    explicit KwUndoEdit(KwStatData3 *data);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    const KwOptionStat3 &copy() const { return m_copy; }

private:
    void exchange();

    QPointer<KwStatData3> m_data;
    KwOptionStat3 m_copy;
};
