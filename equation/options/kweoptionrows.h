#pragma once

#include "equation/options/kweoptions.h"

#include "foundation/record/kwfieldtable.h"

// One row of the equation options (KW_EOPTION_FIELDS, kweoptions.h): the field with its
// record key, settings form and preset per option set (the variant of its KwPreset), and
// the stream version that added it to the record and the stream block (0: in neither).
struct KwEOptionRow
{
    KwField<KwEOptionsFields> field;
    int since;

    bool isStored() const { return since > 0; }
};

namespace KwEOptionRows {

// Every row, in the order of the record text and the stream block; the two locale
// separators, which setDefaults takes from the machine, have none.
const QVector<KwEOptionRow> &rows();
// The fields of the rows, for the record, settings, preset, copy and comparison walks.
const KwFieldTable<KwEOptionsFields> &fieldTable();
// The row of a record key ("MultiplyStyle"); null for a key no row has.
const KwEOptionRow *find(const QString &key);

} // namespace KwEOptionRows
