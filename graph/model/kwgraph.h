#pragma once

#include "graph/functions/kwfunction5.h"
#include "graph/options/kwoptiongraph4.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/plane/kwplane5.h"
#include "graph/space/kwspace3d.h"

#include <QtCore/QObject>
#include <QtCore/QVector>

#include <functional>

class KwConstantSet;
class KwUndoStack;

// What a function graph holds: its function records, its options, the plane and the 3-D
// space they are shown in, and its six overlay lists. Every change from outside goes
// through a setter: a setter that would change nothing returns false at once; otherwise
// it records the old state on the undo stack (when one is set and no undo or redo is
// running), makes the change and emits `changed` once. The graph that owns the model
// prepares and samples on that signal, so a paint finds the samples made.
class KwGraph : public QObject
{
    Q_OBJECT

public:
    enum Change { FunctionsChanged = 1, OptionsChanged = 2, OverlayDefaultsChanged = 4, OverlaysChanged = 8 };

    KwGraph();
    ~KwGraph() override;
    KwGraph(const KwGraph &) = delete;
    KwGraph &operator=(const KwGraph &) = delete;

    const QVector<KwFunction5> &functions() const { return m_functions; }
    int functionCount() const { return m_functions.size(); }
    const KwOptionGraph4 &options() const { return m_options; }
    const KwPlane5 &plane() const { return m_plane; }
    const KwSpace3D &space() const { return m_space; }
    const KwDerivativeList &derivatives() const { return m_derivatives; }
    const KwIntegralList &integrals() const { return m_integrals; }
    const KwGraphRulerList &rulers() const { return m_rulers; }
    const KwArcLengthList &arcLengths() const { return m_arcLengths; }
    const KwMarkedPointList &markedPoints() const { return m_markedPoints; }
    const KwTableOfValuesList &tables() const { return m_tables; }

    // Where the changes are recorded, asked at each change (the owner's stack may come
    // later); none, or one that answers null, records nothing.
    void setUndoStackSource(std::function<KwUndoStack *()> source) { m_undoStackSource = std::move(source); }
    KwUndoStack *undoStack() const { return m_undoStackSource ? m_undoStackSource() : nullptr; }
    // The set every function record reads its constants through (not owned).
    void setConstantSet(KwConstantSet *set) { m_constants = set; }

    // The records become copies of records, each bound to this graph's plane, space and
    // constants. Equal means the same count and the same stored options (text included).
    bool setFunctions(const QVector<KwFunction5> &records);
    // The display options (and entered text) of function index; false for an index that
    // names no record. The record keeps its slot number.
    bool setFunctionOptions(int index, const KwOptionFunction4 &options);
    // The same, recorded on stack instead of the graph's own; none records nothing (for
    // a caller that records the change in its own typed step).
    bool setFunctionOptions(int index, const KwOptionFunction4 &options, KwUndoStack *stack);
    // The entered text of function index.
    bool setFunctionText(int index, const QString &text);
    // The graph options as a whole (plane, space, slot defaults, overlay defaults, flags);
    // equal means the same stored block.
    bool setOptions(const KwOptionGraph4 &options);
    // The same, recorded on stack instead of the graph's own (none records nothing): the
    // view operations of a graph shown inside a figure record on the figure's stack.
    bool setOptions(const KwOptionGraph4 &options, KwUndoStack *stack);

    // The default records of the six overlay kinds taken from options, as "Set As
    // Default" stores them: no undo step, since the settings keep them at once as well,
    // and nothing to compute.
    bool setOverlayDefaults(const KwOptionGraph4 &options);

    // The overlay at index of the kind's list (T one of the six kinds) becomes a copy of
    // value (the kind's assign); equal means the same stored block. The old state goes on
    // stack as the kind's edit record (none records nothing). False for an index that
    // names no overlay. An accepted properties dialog is a step even when it changed
    // nothing: with stepWhenEqual an equal value is recorded and announced all the same.
    template <typename T>
    bool setOverlay(int index, const T &value, KwUndoStack *stack, bool stepWhenEqual = false);
    // The overlay at index dragged from press to current, or moved by a step, as its list
    // does it; recorded and announced as setOverlay, and no change when the stored block
    // stayed the same.
    template <typename T>
    bool dragOverlay(int index, KwMousePoint press, KwMousePoint current, double viewScale, KwUndoStack *stack);
    template <typename T>
    bool moveOverlayBy(int index, double dx, double dy, double dz, KwUndoStack *stack);
    // Rows and columns of table index exchanged (the grid level stays).
    bool flipTableOrientation(int index, KwUndoStack *stack);
    // How integral index is turned: 0 not, 1 about the x axis, 2 about the y axis.
    bool setIntegralRotation(int index, int rotate, KwUndoStack *stack);
    // The screen offsets of the 3-D view (its pan): no undo step, as a 3-D zoom.
    bool setSpaceOffset(double x, double y);

    // Whether two option records or two function lists store the same.
    static bool sameOptions(const KwOptionGraph4 &a, const KwOptionGraph4 &b);
    static bool sameFunctions(const QVector<KwFunction5> &a, const QVector<KwFunction5> &b);

signals:
    // One per change made, with its Change kind.
    void changed(int what);
    // Just before the changed(FunctionsChanged) of a change to one record's options or
    // text, naming that record: a listener may redo the work of that record alone.
    void functionChanged(int index);

private:
    friend class KwGraphWidget;
    friend class KwUndoGraphFunctions;
    friend class KwUndoGraphOptions;
    template <typename T>
    friend class KwUndoGraphOverlay;

    // The change without comparison or undo record, announced.
    void replaceFunctions(const QVector<KwFunction5> &records);
    void replaceOptions(const KwOptionGraph4 &options);
    void attach(KwFunction5 &f);
    // The list of overlay kind T.
    template <typename T>
    KwGraphOverlayList &listOf();
    // Runs change on the overlay at index of T's list with its edit record made before;
    // a change that leaves the stored block as it was drops the record and answers false.
    template <typename T, typename Edit>
    bool changeOverlay(int index, KwUndoStack *stack, Edit change, bool stepWhenEqual = false);
    // An overlay brought back by its undo record.
    void overlayRestored() { emit changed(OverlaysChanged); }
    // Whether a change now is recorded: a stack, and no undo or redo running (the old
    // state is copied only then).
    bool recording() const { return recording(undoStack()); }
    static bool recording(const KwUndoStack *stack);
    // Records rec on the stack, in the caller's open group or in a step of its own;
    // deletes it when the stack takes nothing.
    void record(class KwUndoRec *rec) { record(rec, undoStack()); }
    static void record(class KwUndoRec *rec, KwUndoStack *stack);

    std::function<KwUndoStack *()> m_undoStackSource;
    KwConstantSet *m_constants = nullptr;
    KwOptionGraph4 m_options;
    KwPlane5 m_plane;
    // The functions' 3-D element lists watch the space: it is declared before them, so
    // it dies after them.
    KwSpace3D m_space;
    QVector<KwFunction5> m_functions;
    KwDerivativeList m_derivatives;
    KwIntegralList m_integrals;
    KwGraphRulerList m_rulers;
    KwArcLengthList m_arcLengths;
    KwMarkedPointList m_markedPoints;
    KwTableOfValuesList m_tables;
};
