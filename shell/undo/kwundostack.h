#pragma once

#include <QtCore/QList>

class KwUndoRec;

// Numbered steps of undo records of one graphic. An edit opens a group, adds one record
// per changed object and closes the group; undo and redo replay whole steps. The stack
// owns every record on both lists. Nested groups and passes are refused, not stacked.
class KwUndoStack
{
public:
    // Result codes of the begin and end operations; callers may ignore them.
    enum Result {
        Done = 0,
        Refused = 1,       // a group or a pass is already running
        NotRunning = 2,    // end without the matching begin
        NothingToUndo = 4, // beginUndo at step 0 (the pass is still opened)
    };

    KwUndoStack() = default;
    ~KwUndoStack();
    KwUndoStack(const KwUndoStack &) = delete;
    KwUndoStack &operator=(const KwUndoStack &) = delete;

    // Opens the next step and ends the redo history.
    int beginGroup();
    // Takes the record over while a group is open; otherwise ignores it, and the caller
    // keeps (and must delete) it. Returns whether it was taken.
    bool addRecord(KwUndoRec *record);
    // Closes the group; a group without records gives its step number back.
    int endGroup();

    int currentStep() const { return m_step; }

    int beginUndo();
    // The next record of the current step, newest first, moved to the redo list.
    KwUndoRec *nextUndo();
    int endUndo();

    // Steps that redo can restore next: 0 with an empty redo list.
    int canRedo() const;
    int beginRedo();
    // The next record of the step to redo, in recording order, moved to the undo list.
    KwUndoRec *nextRedo();
    int endRedo();

    // Removes and deletes the newest record of the current step.
    void dropLastRecord();

    void clearRedo();
    void clearUndo();
    void clearAll();

    bool inGroup() const { return m_inGroup; }
    bool inUndo() const { return m_inUndo; }
    bool inRedo() const { return m_inRedo; }
    int redoStep() const { return m_redoStep; }
    int recordsInGroup() const { return m_recordsInGroup; }
    const QList<KwUndoRec *> &undoList() const { return m_undoList; }
    const QList<KwUndoRec *> &redoList() const { return m_redoList; }

private:
    bool isBusy() const { return m_inGroup || m_inUndo || m_inRedo; }

    bool m_inGroup = false;
    bool m_inUndo = false;
    bool m_inRedo = false;
    int m_step = 0;
    int m_redoStep = 0;
    int m_recordsInGroup = 0;
    QList<KwUndoRec *> m_undoList;
    QList<KwUndoRec *> m_redoList;
};
