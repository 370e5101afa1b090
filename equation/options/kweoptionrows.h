#pragma once

#include "equation/options/kweoptions.h"

#include "foundation/record/kwfieldtable.h"

#include <QtCore/QVariant>

// What setDefaults(set) gives one field: the value of that set where it has one, else
// the value of every set where there is one, else the field keeps what it held.
struct KwEPreset
{
    static constexpr int setCount = 7;

    QVariant every;
    QVariant perSet[setCount];

    // The value set gives, invalid when the field keeps its value.
    QVariant valueFor(int set) const
    {
        if (set >= 0 && set < setCount && perSet[set].isValid())
            return perSet[set];
        return every;
    }
};

// One row of the equation options (KW_EOPTION_FIELDS, kweoptions.h): the field with its
// record key and settings form, the stream version that added it to the record and the
// stream block (0: in neither), and its preset.
struct KwEOptionRow
{
    KwField<KwEOptionsFields> field;
    int since;
    KwEPreset preset;

    bool isStored() const { return since > 0; }
};

namespace KwEOptionRows {

// Every row, in the order of the record text and the stream block; the two locale
// separators, which setDefaults takes from the machine, have none.
const QVector<KwEOptionRow> &rows();
// The fields of the rows, for the record, settings, copy and comparison walks.
const KwFieldTable<KwEOptionsFields> &fieldTable();
// The row of a record key ("MultiplyStyle"); null for a key no row has.
const KwEOptionRow *find(const QString &key);
// Writes a preset value into its field.
void assign(KwFieldRef field, const QVariant &value);

} // namespace KwEOptionRows
