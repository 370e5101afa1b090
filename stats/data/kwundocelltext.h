#pragma once

#include "shell/undo/kwundorec.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class KwStatData3;

// Undo of a cell's text. The record keeps the text the cell held when it was made; undo
// and redo exchange it with the cell's present text through the data set's setter, so
// values and frequencies follow by the column's rules and the views hear of it.
class KwUndoCellText : public KwUndoRec
{
public:
    KwUndoCellText(KwStatData3 *data, int column, int row);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    int column() const { return m_column; }
    int row() const { return m_row; }
    const QString &savedText() const { return m_text; }
    // For a record made after the change: the text the cell held before it.
    void setSavedText(const QString &text) { m_text = text; }

private:
    void exchange();

    QPointer<KwStatData3> m_data;
    int m_column;
    int m_row;
    QString m_text;
};
