#pragma once

#include "stats/options/kwoptionstat3.h"

#include "shell/undo/kwundoedit.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>

class KwStatData3;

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
    // For a record made after the change: the state the cell had before it.
    void setSavedState(quint8 state) { m_state = state; }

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
    // True when the live options differ from the copy in anything a dialog can change.
    bool changed() const;

private:
    void exchange();

    QPointer<KwStatData3> m_data;
    KwOptionStat3 m_copy;
};

// Everything a dialog can change in the options: what their stream holds, what it leaves
// out and the unsaved "hidden" flags. Options that give the same bytes look the same.
QByteArray editableOptionBytes(const KwOptionStat3 &options);
