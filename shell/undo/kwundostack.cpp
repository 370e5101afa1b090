#include "shell/undo/kwundostack.h"

#include "shell/kwshelllog.h"
#include "shell/undo/kwundorec.h"


KwUndoStack::~KwUndoStack()
{
    clearAll();
}

int KwUndoStack::beginGroup()
{
    if (isBusy())
        return Refused;
    ++m_step;
    m_inGroup = true;
    m_recordsInGroup = 0;
    clearRedo();
    return Done;
}

bool KwUndoStack::addRecord(KwUndoRec *record)
{
    if (!m_inGroup || !record)
        return false;
    record->setStep(m_step);
    m_undoList.append(record);
    ++m_recordsInGroup;
    QString text;
    record->describe(text);
    if (!text.isEmpty())
        qCDebug(kwShellLog).noquote() << text.trimmed();
    return true;
}

int KwUndoStack::endGroup()
{
    if (!m_inGroup)
        return NotRunning;
    m_inGroup = false;
    if (m_recordsInGroup == 0)
        --m_step;
    return Done;
}

int KwUndoStack::beginUndo()
{
    if (isBusy())
        return Refused;
    m_inUndo = true;
    return m_step == 0 ? NothingToUndo : Done;
}

KwUndoRec *KwUndoStack::nextUndo()
{
    if (!m_inUndo || m_undoList.isEmpty() || m_undoList.last()->step() != m_step)
        return nullptr;
    KwUndoRec *record = m_undoList.takeLast();
    m_redoList.append(record);
    m_redoStep = record->step();
    return record;
}

int KwUndoStack::endUndo()
{
    if (!m_inUndo)
        return NotRunning;
    m_inUndo = false;
    // Never below 0: an empty pass at step 0 must not make the next group step 0,
    // which would read as "nothing to undo" while it holds records.
    if (m_step > 0)
        --m_step;
    return Done;
}

int KwUndoStack::canRedo() const
{
    return m_redoList.isEmpty() ? 0 : m_redoStep - m_step;
}

int KwUndoStack::beginRedo()
{
    if (!isBusy())
        m_inRedo = true;
    return Done;
}

KwUndoRec *KwUndoStack::nextRedo()
{
    if (!m_inRedo || m_redoList.isEmpty() || m_redoList.last()->step() != m_redoStep)
        return nullptr;
    KwUndoRec *record = m_redoList.takeLast();
    m_undoList.append(record);
    m_step = record->step();
    return record;
}

int KwUndoStack::endRedo()
{
    if (m_inRedo) {
        ++m_redoStep;
        m_inRedo = false;
    }
    return Done;
}

void KwUndoStack::dropLastRecord()
{
    if (m_undoList.isEmpty() || m_undoList.last()->step() != m_step)
        return;
    KwUndoRec *record = m_undoList.takeLast();
    // The step is only given back when no other record of it remains; otherwise those
    // records would be swept into the next group's step.
    const bool stepLeft = !m_undoList.isEmpty() && m_undoList.last()->step() == m_step;
    if (!stepLeft && m_step > 0)
        --m_step;
    delete record;
}

void KwUndoStack::clearRedo()
{
    qDeleteAll(m_redoList);
    m_redoList.clear();
}

void KwUndoStack::clearUndo()
{
    qDeleteAll(m_undoList);
    m_undoList.clear();
}

void KwUndoStack::clearAll()
{
    clearRedo();
    clearUndo();
    // No record is left to replay, so Undo and Redo have nothing to do (they beep).
    if (!isBusy())
        m_step = m_redoStep = 0;
}
