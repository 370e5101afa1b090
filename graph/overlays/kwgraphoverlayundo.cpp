/*
 * Ties each undo record to its list by a retain and release pair and forwards its moves.
 */
#include "graph/overlays/kwgraphoverlayundo.h"

KwUndoOverlayRecord::KwUndoOverlayRecord(KwGraphOverlayList *list, KwGraphOverlay *overlay)
    : m_list(list ? list->handle() : nullptr), m_overlay(overlay)
{
    if (list)
        list->retain(overlay);
}

KwUndoOverlayRecord::~KwUndoOverlayRecord()
{
    // After this the list may delete the overlay, so m_overlay must not be used again.
    if (KwGraphOverlayList *l = list())
        l->release(m_overlay);
}

void KwUndoOverlayRecord::takeOut()
{
    if (KwGraphOverlayList *l = list())
        l->takeOut(m_overlay);
}

void KwUndoOverlayRecord::restore()
{
    if (KwGraphOverlayList *l = list())
        l->restore(m_overlay);
}
