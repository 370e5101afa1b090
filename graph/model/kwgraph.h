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

#include "foundation/record/kwfilebase.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>
#include <memory>

class KwConstantSet;
class KwFileVersion;
class KwGraphAnnotationList;
class KwUndoOverlayRecord;
class KwUndoStack;
class QDataStream;

// One edit of an overlay made of many changes, as the moves of a drag: opened before the
// first change (KwGraph::beginOverlayEdit) it keeps the overlay's state then, as the
// kind's edit record; commit records that state as one step once the overlay stores
// otherwise, and drops it when nothing changed or the overlay's list is gone. The record
// names the overlay through its list's handle, so the span may outlive both.
class KwOverlayEditSpan
{
public:
    KwOverlayEditSpan();
    ~KwOverlayEditSpan();
    KwOverlayEditSpan(KwOverlayEditSpan &&) noexcept;
    KwOverlayEditSpan &operator=(KwOverlayEditSpan &&) noexcept;

    bool isOpen() const { return bool(m_record); }
    // Records the kept state on stack (in the caller's open group or in a step of its
    // own) when the overlay changed since the span was opened; true when it did. The
    // span is closed afterwards either way.
    bool commit(KwUndoStack *stack);

private:
    friend class KwGraph;
    std::unique_ptr<KwUndoOverlayRecord> m_record;
    QByteArray m_before;
};

// What a graph of its own window keeps in the graph's stored block beside its model: its
// annotation list (withAnnotations: the block holds one), its constants (only when it owns
// them) and its identity in place of the model's. A writer writes them; a reader fills the
// scratch list and set given and answers what it read (constantsRead, idRead and id), for
// the caller to take once the whole block was read.
struct KwGraphOwnParts
{
    bool hasAnnotations() const { return m_hasAnnotations; }
    void setHasAnnotations(bool hasAnnotations) { m_hasAnnotations = hasAnnotations; }
    KwGraphAnnotationList *annotations() const { return m_annotations; }
    void setAnnotations(KwGraphAnnotationList *annotations) { m_annotations = annotations; }
    KwConstantSet *constants() const { return m_constants; }
    void setConstants(KwConstantSet *constants) { m_constants = constants; }
    const QString &id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    bool isConstantsRead() const { return m_constantsRead; }
    void setConstantsRead(bool constantsRead) { m_constantsRead = constantsRead; }
    bool isIdRead() const { return m_idRead; }
    void setIdRead(bool idRead) { m_idRead = idRead; }

private:
    bool m_hasAnnotations = false;
    KwGraphAnnotationList *m_annotations = nullptr;
    KwConstantSet *m_constants = nullptr;
    QString m_id;
    bool m_constantsRead = false;
    bool m_idRead = false;
};

// What a function graph holds: its function records, its options, the plane and the 3-D
// space they are shown in, and its six overlay lists. Every change from outside goes
// through a setter: a setter that would change nothing returns false at once; otherwise
// it records the old state on the undo stack (when one is set and no undo or redo is
// running), makes the change and emits `changed` once. The graph that owns the model
// prepares and samples on that signal, so a paint finds the samples made.
//
// The model is also what a graph stores: the stream block "KwGraphWidget", the keyed
// record (class name "KwGraphWidget") and the read-only blocks of the older files
// (kwgraph_storage.cpp, kwgraph_legacy.cpp), with the display flag, the two rectangles
// and the identity they keep. A graph figure's style record holds its model as a value;
// a reader or an assignment that replaces the content as a whole emits `replaced`.
class KwGraph : public QObject, public KwFileBase
{
    Q_OBJECT

public:
    // TableMoved comes with OverlaysChanged when the change only moved a table of values
    // (a drag, a nudge, or one of them undone or redone).
    enum Change { FunctionsChanged = 1, OptionsChanged = 2, OverlayDefaultsChanged = 4, OverlaysChanged = 8, TableMoved = 16 };

    KwGraph();
    ~KwGraph() override;
    KwGraph(const KwGraph &) = delete;
    KwGraph &operator=(const KwGraph &) = delete;

    // The other graph's content: its functions (bound to this graph's plane, space and
    // constants), options (KwOptionGraph4::assign), plane, rectangles, display flag and
    // six overlay lists, and whether the 3-D view is still to be fitted. The space, the
    // constants, the undo source and the identity stay. No undo step; emits replaced.
    void assign(const KwGraph &other);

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
    // Stored with the graph: whether every function shows its derivative, and the
    // rectangles of the graph's last layout and of its window.
    bool showAllDerivatives() const { return m_showAllDerivatives; }
    QRect graphicRect() const { return m_graphicRect; }
    QRect appRect() const { return m_appRect; }
    // The identity the stream block keeps; a graph of its own window writes its own.
    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }

    // Where the changes are recorded, asked at each change (the owner's stack may come
    // later); none, or one that answers null, records nothing.
    void setUndoStackSource(std::function<KwUndoStack *()> source)
    {
        m_undoStackSource = std::move(source);
    }
    KwUndoStack *undoStack() const { return m_undoStackSource ? m_undoStackSource() : nullptr; }
    // The set every function record reads its constants through (not owned).
    void setConstantSet(KwConstantSet *set) { m_constants = set; }
    KwConstantSet *constantSet() const { return m_constants; }

    // The records become copies of records, each bound to this graph's plane, space and
    // constants. Equal means the same count and the same stored options (text included).
    bool setFunctions(const QVector<KwFunction5> &records);
    // The same, recorded on stack instead of the graph's own (none records nothing).
    bool setFunctions(const QVector<KwFunction5> &records, KwUndoStack *stack);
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
    // The plane's options alone (the axes' ranges a zoom or a pan writes, which the 3-D
    // view's x and y axes share), recorded on stack (none records nothing): undo gives
    // back these ranges and leaves the rest of the options (the 3-D view's turn and zoom,
    // hidden graphs) as they stand then.
    bool setPlaneOptions(const KwOptionPlane5 &plane, KwUndoStack *stack);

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
    // The overlay at index of T's list as it stands, kept for an edit of many changes
    // made without records (a drag's moves through dragOverlay with no stack); a closed
    // span for an index that names no overlay.
    template <typename T>
    KwOverlayEditSpan beginOverlayEdit(int index);
    // Rows and columns of table index exchanged (the grid level stays).
    bool flipTableOrientation(int index, KwUndoStack *stack);
    // How integral index is turned: 0 not, 1 about the x axis, 2 about the y axis.
    bool setIntegralRotation(int index, int rotate, KwUndoStack *stack);
    // Every table's screen anchor moved by shift, as the graph's frame moved on its page:
    // no undo step (the frame's own step moves them back) and no signal (the owner lays
    // the graph out in its new frame at once, which places the tables).
    bool moveTableAnchorsBy(const QPoint &shift);
    // The screen offsets of the 3-D view (its pan): no undo step, as a 3-D zoom.
    bool setSpaceOffset(double x, double y);
    // The 3-D view's camera as a key turns it: no undo step, as a 3-D zoom, and no signal
    // (the controller marks every part changed; the next paint lays the view out).
    bool setSpaceCamera(const KwVector3D &planeX, const KwVector3D &planeY, const KwVector3D &normal);
    // How far the 3-D view reaches beyond its axes: a setting of the graph's owner, kept
    // through assignments and readers, not stored; no signal.
    void setFitFactor(double factor) { m_options.space().setFitFactor(factor); }
    // The fonts (and colour) of every text of the graph, as a page's style change gives
    // them: no undo step (the page keeps the figure's), one changed(OptionsChanged).
    bool setFont(const QFont &font);
    bool setFontAndColor(const QFont &font, const QColor &colour);

    // The stream block "KwGraphWidget"; parts are a graph window's own (none for a graph
    // figure's model).
    void writeStream(QDataStream &stream, const KwGraphOwnParts *parts = nullptr) const;
    // Refuses (false, the graph as it was) another tag, a version below 5 or a block that
    // is damaged or holds what this graph cannot keep.
    bool readStream(QDataStream &stream, const KwFileVersion &fileVersion,
                    KwGraphOwnParts *parts = nullptr);
    // The graph blocks of the older drawing files, "KwGraphData3" and "KwFuncGraph4"
    // (kwgraph_legacy.cpp). False, the graph as it was, for another tag, a version below
    // 4, a count more than the bytes left or the lists hold, or a block the stream does
    // not hold whole; the end tags are read and not compared.
    bool readGraphData3(QDataStream &stream, const KwFileVersion &fileVersion,
                        KwGraphOwnParts *parts = nullptr);
    bool readFuncGraph4(QDataStream &stream, const KwFileVersion &fileVersion,
                        KwGraphOwnParts *parts = nullptr);
    // The keyed record: count, display flag, rectangles, functions, options and the six
    // lists, in this order (a graph window appends its own parts).
    void exchangeValues(KwRecord &record, int mode) override;

    // Whether two option records or two function lists store the same.
    static bool sameOptions(const KwOptionGraph4 &a, const KwOptionGraph4 &b);
    static bool sameFunctions(const QVector<KwFunction5> &a, const QVector<KwFunction5> &b);

signals:
    // One per change made, with its Change kind.
    void changed(int what);
    // Just before the changed(FunctionsChanged) of a change to one record's options or
    // text, naming that record: a listener may redo the work of that record alone.
    void functionChanged(int index);
    // The content was read or assigned as a whole: everything prepared and sampled from
    // it is out of date.
    void replaced();

private:
    friend class KwGraphScene;
    friend class KwOverlayEditSpan;
    friend class KwUndoGraphFunctions;
    friend class KwUndoGraphOptions;
    friend class KwUndoGraphRanges;
    template <typename T>
    friend class KwUndoGraphOverlay;

    // The change without comparison or undo record, announced.
    void replaceFunctions(const QVector<KwFunction5> &records);
    void replaceOptions(const KwOptionGraph4 &options);
    // The plane options, and the range texts of the 3-D view's x and y axes.
    void replaceRanges(const KwOptionPlane5 &plane, const KwOptionAxis5 &spaceX, const KwOptionAxis5 &spaceY);
    void attach(KwFunction5 &f);
    // The records become copies of records, each bound to this graph (no signal).
    void takeFunctions(const QVector<KwFunction5> &records);
    // After a read or an assign replaced the content: plane and space take the options
    // again, and replaced() is emitted.
    void contentReplaced();
    // The list of overlay kind T.
    template <typename T>
    KwGraphOverlayList &listOf();
    // Runs change on the overlay at index of T's list with its edit record made before;
    // a change that leaves the stored block as it was drops the record and answers false.
    // moves: the change moves the overlay (a drag or a nudge), as its record says again
    // when it is undone.
    template <typename T, typename Edit>
    bool changeOverlay(int index, KwUndoStack *stack, Edit change, bool stepWhenEqual = false, bool moves = false);
    // An overlay brought back by its undo record; tableMoved: a table's move undone or redone.
    void overlayRestored(bool tableMoved = false) { emit changed(OverlaysChanged | (tableMoved ? TableMoved : 0)); }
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
    bool m_showAllDerivatives = false;
    QRect m_graphicRect;
    QRect m_appRect;
    // A graphic's null identity until a block that keeps one is read.
    QString m_id = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
};
