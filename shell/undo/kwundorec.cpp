/*
 * Gives records a default describe() that adds nothing, so addRecord() logs nothing.
 */
#include "shell/undo/kwundorec.h"

KwUndoRec::~KwUndoRec() = default;

void KwUndoRec::describe(QString &text) const
{
    Q_UNUSED(text);
}
