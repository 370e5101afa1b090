#pragma once

#include "stats/options/kwoptionstat3.h"

#include "shell/undo/kwundoedit.h"

#include <QtCore/QPointer>

class KwStatData3;

// Undo of one data set's options by a full copy. The set is named by its statistics data
// and index, never by address; a data set whose data is gone makes the record do nothing.
template <>
class KwUndoEdit<KwOptionDataSet> : public KwUndoRec
{
public:
    // Copies data set index (0..23) as it is now.
    KwUndoEdit(KwStatData3 *data, int index);

    void describe(QString &text) const override;
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    const KwOptionDataSet &copy() const { return m_copy; }

private:
    void exchange();

    QPointer<KwStatData3> m_data;
    int m_index;
    KwOptionDataSet m_copy;
};
