#pragma once

#include <QtCore/QString>

// One undoable change. A record holds whatever it needs to restore both sides of the
// change; the stack owns it once addRecord() has taken it.
class KwUndoRec
{
public:
    KwUndoRec() = default;
    virtual ~KwUndoRec();

    // Appends a one-line debug description of the change to text.
    virtual void describe(QString &text) const;
    // Restores the state before the change.
    virtual void undo() = 0;
    // Restores the state after the change.
    virtual void redo() = 0;

    // The step the record belongs to; -1 until the stack stamps it.
    int step() const { return m_step; }
    void setStep(int step) { m_step = step; }

private:
    int m_step = -1;
};
