/*
 * Checks an undo stack that groups records into numbered steps and moves whole steps between an
 * undo list and a redo list. The records here log their undo and redo calls and count their
 * destruction, which makes both the order of replay and the ownership visible. Recording runs
 * beginGroup, addRecord, endGroup; replaying runs beginUndo or beginRedo, then the matching next
 * call until it returns null, then the matching end call. Calls made out of that order are
 * expected to report a status and leave the lists and the current step intact.
 */
#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// Writes "u<name>" / "r<name>" into a shared log and counts its own destruction.
class LoggingRecord : public KwUndoRec
{
public:
    // The log and the counter are borrowed and written as late as the destructor. Tests therefore
    // declare both before the stack: locals die in reverse order, so the stack deletes its records
    // while the counter still exists.
    LoggingRecord(const QString &name, QStringList *log, int *destroyed)
        : m_name(name), m_log(log), m_destroyed(destroyed) {}
    ~LoggingRecord() override { ++*m_destroyed; }
    void undo() override { m_log->append(QLatin1Char('u') + m_name); }
    void redo() override { m_log->append(QLatin1Char('r') + m_name); }
    QString name() const { return m_name; }

private:
    QString m_name;
    QStringList *m_log;
    int *m_destroyed;
};

// One recorded step holding a record per name.
void recordStep(KwUndoStack &stack, const QStringList &names, QStringList *log, int *destroyed)
{
    // A failing check here returns from this helper alone, but the test is still marked as failed.
    QCOMPARE(stack.beginGroup(), int(KwUndoStack::Done));
    for (const QString &name : names)
        QVERIFY(stack.addRecord(new LoggingRecord(name, log, destroyed)));
    QCOMPARE(stack.endGroup(), int(KwUndoStack::Done));
}

// The graphic's undo: one whole step, newest record first.
void undoStep(KwUndoStack &stack)
{
    // nextUndo hands out the records of one step and then null, which ends the loop. The stack
    // does not call undo itself; the caller does, on each record it is given.
    stack.beginUndo();
    while (KwUndoRec *record = stack.nextUndo())
        record->undo();
    stack.endUndo();
}

// Mirror of undoStep, except that the records of the step come back in the order in which they
// were recorded.
void redoStep(KwUndoStack &stack)
{
    stack.beginRedo();
    while (KwUndoRec *record = stack.nextRedo())
        record->redo();
    stack.endRedo();
}

// The cast needs no check because the tests here put nothing but LoggingRecord objects on a stack.
QStringList names(const QList<KwUndoRec *> &records)
{
    QStringList result;
    for (KwUndoRec *record : records)
        result.append(static_cast<LoggingRecord *>(record)->name());
    return result;
}
} // namespace

class TstUndoStack : public QObject
{
    Q_OBJECT

private slots:
    void workedSequence()
    {
        QStringList log;
        int destroyed = 0;
        KwUndoStack stack;
        recordStep(stack, {"1"}, &log, &destroyed);
        recordStep(stack, {"2"}, &log, &destroyed);
        recordStep(stack, {"3"}, &log, &destroyed);
        QCOMPARE(stack.currentStep(), 3);
        QCOMPARE(stack.canRedo(), 0);

        undoStep(stack);
        QCOMPARE(stack.currentStep(), 2);
        // redoStep names the step that a redo would replay: after step 3 is undone the current
        // step is 2 and the redo step 3.
        QCOMPARE(stack.redoStep(), 3);
        QCOMPARE(names(stack.redoList()), QStringList({"3"}));
        undoStep(stack);
        QCOMPARE(stack.currentStep(), 1);
        QCOMPARE(stack.redoStep(), 2);
        // Two steps wait for redo at this point, yet canRedo gives 1: it is a flag and not a
        // count.
        QCOMPARE(stack.canRedo(), 1);

        redoStep(stack);
        QCOMPARE(stack.currentStep(), 2);
        QCOMPARE(stack.redoStep(), 3);
        QCOMPARE(stack.canRedo(), 1);
        QCOMPARE(log, QStringList({"u3", "u2", "r2"}));

        // A new group drops step 3 from the redo list and opens step 3 afresh.
        QCOMPARE(stack.beginGroup(), int(KwUndoStack::Done));
        // The record "3" is deleted as soon as the group opens, before anything new has been
        // added.
        QCOMPARE(destroyed, 1);
        QVERIFY(stack.redoList().isEmpty());
        QCOMPARE(stack.currentStep(), 3);
        stack.addRecord(new LoggingRecord("3b", &log, &destroyed));
        stack.endGroup();
        QCOMPARE(stack.undoList().last()->step(), 3);
        QCOMPARE(stack.canRedo(), 0);
    }

    void stepOfSeveralRecords()
    {
        QStringList log;
        int destroyed = 0;
        KwUndoStack stack;
        recordStep(stack, {"a", "b", "c"}, &log, &destroyed);
        // The count of the last group can still be read after endGroup has closed it.
        QCOMPARE(stack.recordsInGroup(), 3);
        undoStep(stack);
        QCOMPARE(log, QStringList({"uc", "ub", "ua"}));
        QCOMPARE(stack.currentStep(), 0);
        log.clear();
        redoStep(stack);
        QCOMPARE(log, QStringList({"ra", "rb", "rc"}));
        QCOMPARE(stack.currentStep(), 1);
        // Undo takes the records off in the order c, b, a; after the redo the list reads a, b, c
        // again, so a second undo would run in the right order.
        QCOMPARE(names(stack.undoList()), QStringList({"a", "b", "c"}));
    }

    void undoEverythingThenRefuse()
    {
        QStringList log;
        int destroyed = 0;
        KwUndoStack stack;
        recordStep(stack, {"1"}, &log, &destroyed);
        undoStep(stack);
        QCOMPARE(stack.currentStep(), 0);
        QCOMPARE(stack.canRedo(), 1);
        // What the graphic does not call at step 0, but a caller might: nothing changes,
        // and the step never goes below 0.
        QCOMPARE(stack.beginUndo(), int(KwUndoStack::NothingToUndo));
        QCOMPARE(stack.nextUndo(), nullptr);
        // A pass that began with NothingToUndo still counts as begun, so its end answers Done.
        // After a Refused begin the end answers NotRunning, as nestingRefused shows.
        QCOMPARE(stack.endUndo(), int(KwUndoStack::Done));
        QCOMPARE(stack.currentStep(), 0);
        QCOMPARE(stack.canRedo(), 1);
        redoStep(stack);
        QCOMPARE(log, QStringList({"u1", "r1"}));
    }

    void emptyGroupGivesStepBack()
    {
        QStringList log;
        int destroyed = 0;
        KwUndoStack stack;
        recordStep(stack, {"1"}, &log, &destroyed);
        undoStep(stack);
        // Opening the group already deletes the undone record and raises the step from 0 to 1.
        // Closing it empty brings the step back to 0, but the redo list stays lost.
        QCOMPARE(stack.beginGroup(), int(KwUndoStack::Done));
        QCOMPARE(stack.endGroup(), int(KwUndoStack::Done));
        QCOMPARE(stack.currentStep(), 0);
        QVERIFY(stack.redoList().isEmpty());
        QCOMPARE(destroyed, 1);
    }

    void nestingRefused()
    {
        QStringList log;
        int destroyed = 0;
        KwUndoStack stack;
        QCOMPARE(stack.beginGroup(), int(KwUndoStack::Done));
        stack.addRecord(new LoggingRecord("outer", &log, &destroyed));
        // An inner edit's begin is refused; its records join the open group and its end
        // closes that group.
        QCOMPARE(stack.beginGroup(), int(KwUndoStack::Refused));
        // The refused begin must not count a second step, otherwise "outer" and "inner" would be
        // undone separately.
        QCOMPARE(stack.currentStep(), 1);
        QCOMPARE(stack.beginUndo(), int(KwUndoStack::Refused));
        QCOMPARE(stack.nextUndo(), nullptr);
        QCOMPARE(stack.endUndo(), int(KwUndoStack::NotRunning));
        stack.addRecord(new LoggingRecord("inner", &log, &destroyed));
        QCOMPARE(stack.endGroup(), int(KwUndoStack::Done));
        QCOMPARE(stack.endGroup(), int(KwUndoStack::NotRunning));
        QCOMPARE(stack.currentStep(), 1);
        QCOMPARE(names(stack.undoList()), QStringList({"outer", "inner"}));

        // No group open: the record is not taken over.
        LoggingRecord stray("stray", &log, &destroyed);
        // A refused record stays with the caller. That is why this one can live on the function's
        // own stack: had the undo stack kept it, it would be destroyed twice.
        QVERIFY(!stack.addRecord(&stray));
        QVERIFY(!stack.addRecord(nullptr));
        QCOMPARE(stack.undoList().size(), 2);
        QCOMPARE(stray.step(), -1);

        // Nor during an undo pass, and no group opens inside one.
        stack.beginUndo();
        QCOMPARE(stack.beginGroup(), int(KwUndoStack::Refused));
        QVERIFY(!stack.addRecord(&stray));
        while (KwUndoRec *record = stack.nextUndo())
            record->undo();
        stack.endUndo();
        QCOMPARE(log, QStringList({"uinner", "uouter"}));
    }

    void threeStepsUndoTwiceRedoOnce()
    {
        QStringList log;
        int destroyed = 0;
        KwUndoStack stack;
        for (const char *name : {"1", "2", "3"})
            recordStep(stack, {QString::fromLatin1(name)}, &log, &destroyed);
        // Undoing 3 and 2 and redoing 2 leaves step 2 current with "3" waiting for redo. The next
        // recorded step deletes "3" and takes its number.
        undoStep(stack);
        undoStep(stack);
        redoStep(stack);
        QCOMPARE(stack.currentStep(), 2);
        QCOMPARE(stack.canRedo(), 1);
        recordStep(stack, {"new"}, &log, &destroyed);
        QCOMPARE(destroyed, 1);
        QCOMPARE(stack.canRedo(), 0);
        QCOMPARE(names(stack.undoList()), QStringList({"1", "2", "new"}));
    }

    void dropLastRecord()
    {
        QStringList log;
        int destroyed = 0;
        KwUndoStack stack;
        recordStep(stack, {"figure"}, &log, &destroyed);
        recordStep(stack, {"click"}, &log, &destroyed);
        // "click" was the sole record of step 2, so dropping it deletes the record and also takes
        // the step back to 1.
        stack.dropLastRecord();
        QCOMPARE(destroyed, 1);
        QCOMPARE(stack.currentStep(), 1);
        QCOMPARE(names(stack.undoList()), QStringList({"figure"}));

        // A step that keeps other records stays the current step.
        recordStep(stack, {"a", "b"}, &log, &destroyed);
        stack.dropLastRecord();
        // Dropping "b" leaves "a" in step 2. The number stays in use and "next" becomes step 3;
        // reusing 2 would merge it with "a" into one undo.
        QCOMPARE(stack.currentStep(), 2);
        recordStep(stack, {"next"}, &log, &destroyed);
        QCOMPARE(stack.undoList().last()->step(), 3);
        QCOMPARE(stack.undoList().at(1)->step(), 2);
    }

    void clearAllDeletesEverything()
    {
        QStringList log;
        int destroyed = 0;
        {
            KwUndoStack stack;
            recordStep(stack, {"1", "2"}, &log, &destroyed);
            recordStep(stack, {"3"}, &log, &destroyed);
            undoStep(stack);
            // At this point "1" and "2" are on the undo list and "3" is on the redo list, so a
            // count of 3 shows that both lists are emptied.
            stack.clearAll();
            QCOMPARE(destroyed, 3);
            recordStep(stack, {"4"}, &log, &destroyed);
        }
        // Leaving the block destroys the stack and with it "4", which it still owned: 3 + 1 = 4.
        // The stack also stayed usable after clearAll.
        QCOMPARE(destroyed, 4);
    }
};

KW_TEST_MAIN(TstUndoStack)
#include "tst_undostack.moc"
