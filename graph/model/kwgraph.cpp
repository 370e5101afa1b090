/*
 * Owns a graph's functions, options, plane, 3-D space and six overlay lists, and carries out the
 * edits on them. The undoable edits share one pattern: compare serialized bytes to drop an edit
 * that changes nothing, build the undo record while the old state is still in place, apply the
 * edit, hand the record to the stack and emit changed with flags. The replace methods neither
 * compare nor record. Functions point at this graph's own plane and space, so records taken from
 * elsewhere have to pass through attach.
 */
#include "graph/model/kwgraph.h"

#include "graph/model/kwgraphcommands.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QDataStream>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

// Serializes the options so that sameOptions can compare them byte for byte; a setting the writer
// leaves out has to be compared there separately.
QByteArray optionBytes(const KwOptionGraph4 &options)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    writeOptionGraph4(stream, options);
    return bytes;
}

// The axes' title and scale colours, which the options block leaves out.
std::vector<QColor> axisTextColours(const KwOptionGraph4 &options)
{
    // The axes are visited in a fixed order, plane x, y, s and then space x, y, z, so two results
    // can be compared element by element.
    std::vector<QColor> colours;
    for (const KwOptionAxis5 *axis : {&options.plane().xOpt(), &options.plane().yOpt(), &options.plane().sOpt(),
                                      &options.space().xOpt(), &options.space().yOpt(), &options.space().zOpt()}) {
        for (const QColor &colour : axis->textColours())
            colours.push_back(colour);
    }
    return colours;
}

QByteArray overlayBytes(const KwGraphOverlayList &list, const KwGraphOverlay &overlay)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    list.writeOverlay(stream, overlay);
    return bytes;
}

// sameFunctions and setFunctionOptions judge a change by these bytes alone, so a field this writer
// omits counts as unchanged.
QByteArray functionBytes(const KwOptionFunction4 &options)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    KwOptionFunction3::writeStream(stream, options);
    return bytes;
}

} // namespace

KwGraph::KwGraph()
{
    setClassName(QStringLiteral("KwGraphWidget"));
    // The options were given their defaults (the settings' included) as they were made.
    m_plane.setOptions(&m_options.plane());
    // Plane and space are handed pointers into this graph's own m_options; contentReplaced hands
    // them over again.
    m_space.setOptions(&m_options.space());
}

KwGraph::~KwGraph()
{
    // The functions' element lists go before the space they watch.
    m_functions.clear();
}

void KwGraph::assign(const KwGraph &other)
{
    if (this == &other)
        return;
    // Taking the functions also attaches them to this graph, so none still points at the other
    // graph's plane or space.
    takeFunctions(other.m_functions);
    m_options.assign(other.m_options);
    m_plane.assign(other.m_plane);
    m_graphicRect = other.m_graphicRect;
    m_appRect = other.m_appRect;
    m_showAllDerivatives = other.m_showAllDerivatives;
    // All six lists: a copied graph (a duplicate, an undo copy) keeps its rulers and arc
    // lengths too.
    m_derivatives.assignFrom(other.m_derivatives);
    m_integrals.assignFrom(other.m_integrals);
    m_rulers.assignFrom(other.m_rulers);
    m_arcLengths.assignFrom(other.m_arcLengths);
    m_markedPoints.assignFrom(other.m_markedPoints);
    m_tables.assignFrom(other.m_tables);
    // The 3-D view's zooms and offsets came with the options: a copy shows the view as
    // the other graph was fitted, zoomed and panned, and fits itself only where that one
    // was still to fit (a copy painted for an export draws into the frame as the page does).
    m_space.setFirstLayout(other.m_space.firstLayout());
    m_space.setRefitRequested(other.m_space.refitRequested());
    // No undo step is recorded here, and the one replaced signal stands for the whole copy.
    emit replaced();
}

// The single values are compared first and the two full serializations last, so a difference in
// hideAll, for example, ends the chain before any bytes are written.
bool KwGraph::sameOptions(const KwOptionGraph4 &a, const KwOptionGraph4 &b)
{
    if (&a == &b)
        return true;
    // What the stored block leaves out counts as well.
    return a.hideAll() == b.hideAll() && a.paintScale() == b.paintScale()
           && std::equal(a.autoRotate, a.autoRotate + 3, b.autoRotate)
           && a.derivative().defaultRequested() == b.derivative().defaultRequested()
           && axisTextColours(a) == axisTextColours(b) && optionBytes(a) == optionBytes(b);
}

// Order counts: exchanging two functions with different options makes the lists unequal. Two empty
// lists are equal.
bool KwGraph::sameFunctions(const QVector<KwFunction5> &a, const QVector<KwFunction5> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (functionBytes(a.at(i).options()) != functionBytes(b.at(i).options()))
            return false;
    }
    return true;
}

bool KwGraph::setFunctions(const QVector<KwFunction5> &records)
{
    return setFunctions(records, undoStack());
}

bool KwGraph::setFunctions(const QVector<KwFunction5> &records, KwUndoStack *stack)
{
    if (sameFunctions(records, m_functions))
        return false;
    // The record is built before replaceFunctions runs, while the graph still holds the functions
    // an undo has to bring back.
    if (recording(stack))
        record(new KwUndoGraphFunctions(this), stack);
    replaceFunctions(records);
    return true;
}

bool KwGraph::setFunctionOptions(int index, const KwOptionFunction4 &options)
{
    return setFunctionOptions(index, options, undoStack());
}

bool KwGraph::setFunctionOptions(int index, const KwOptionFunction4 &options, KwUndoStack *stack)
{
    // The range test must come first because at() needs a valid index: with three functions, 0 to
    // 2 pass and 3 is refused.
    if (index < 0 || index >= m_functions.size()
        || functionBytes(options) == functionBytes(m_functions.at(index).options()))
        return false;
    if (recording(stack))
        record(new KwUndoGraphFunctions(this), stack);
    KwFunction5 &f = m_functions[index];
    f.options().copyFrom(options);
    // The options were just overwritten, so the constant set is put back to this graph's own along
    // with plane and space.
    attach(f);
    emit functionChanged(index);
    emit changed(FunctionsChanged);
    return true;
}

bool KwGraph::setFunctionText(int index, const QString &text)
{
    if (index < 0 || index >= m_functions.size())
        return false;
    // The text is set on a copy, so setFunctionOptions can still compare new with old and build
    // its record from the unchanged function.
    KwOptionFunction4 options = m_functions.at(index).options();
    options.setEntered(text);
    return setFunctionOptions(index, options);
}

bool KwGraph::setOptions(const KwOptionGraph4 &options)
{
    if (sameOptions(options, m_options))
        return false;
    if (recording())
        record(new KwUndoGraphOptions(this));
    replaceOptions(options);
    return true;
}

bool KwGraph::setPlaneOptions(const KwOptionPlane5 &plane, KwUndoStack *stack)
{
    // The new plane goes into a copy of all options for the comparison; m_options stays untouched
    // until the undo record has been built.
    KwOptionGraph4 changedOptions = m_options;
    changedOptions.plane().assign(plane);
    if (sameOptions(changedOptions, m_options))
        return false;
    if (recording(stack))
        record(new KwUndoGraphRanges(this), stack);
    // The 3-D view's x and y axes show the plane's ranges.
    replaceRanges(plane, plane.xOpt(), plane.yOpt());
    return true;
}

bool KwGraph::setOptions(const KwOptionGraph4 &options, KwUndoStack *stack)
{
    if (sameOptions(options, m_options))
        return false;
    if (recording(stack))
        record(new KwUndoGraphOptions(this), stack);
    replaceOptions(options);
    return true;
}

// Takes the defaults of the six overlay kinds from options and ignores the rest. No undo step is
// made, and listeners get a flag of their own instead of OptionsChanged.
bool KwGraph::setOverlayDefaults(const KwOptionGraph4 &options)
{
    KwOptionGraph4 next = m_options;
    next.derivative() = options.derivative();
    next.integral() = options.integral();
    next.ruler() = options.ruler();
    next.markedPoint() = options.markedPoint();
    next.table() = options.table();
    next.arcLength() = options.arcLength();
    if (sameOptions(next, m_options))
        return false;
    m_options = next;
    emit changed(OverlayDefaultsChanged);
    return true;
}

// Each overlay type names the list that holds it. The templates below cast list entries to T
// without a check, so a list must hold only its own type. These specializations have to stand
// before the first code that instantiates them.
template <>
KwGraphOverlayList &KwGraph::listOf<KwTangentLine>() { return m_derivatives; }
template <>
KwGraphOverlayList &KwGraph::listOf<KwIntegralFunction>() { return m_integrals; }
template <>
KwGraphOverlayList &KwGraph::listOf<KwGraphRuler>() { return m_rulers; }
template <>
KwGraphOverlayList &KwGraph::listOf<KwArcLength>() { return m_arcLengths; }
template <>
KwGraphOverlayList &KwGraph::listOf<KwMarkedPoint>() { return m_markedPoints; }
template <>
KwGraphOverlayList &KwGraph::listOf<KwTableOfValues>() { return m_tables; }

template <typename T>
void KwUndoGraphOverlay<T>::announce()
{
    // The argument is true only when a table was moved, matching the TableMoved flag that
    // changeOverlay emits for the edit itself.
    if (m_graph && this->live())
        m_graph->overlayRestored(m_moves && std::is_same<T, KwTableOfValues>::value);
}

// Runs change on the live overlay and finds out afterwards whether it did anything, by comparing
// the bytes before and after. With stepWhenEqual an edit that leaves the bytes equal still makes a
// step and a signal; without it the record is deleted and false is returned.
template <typename T, typename Edit>
bool KwGraph::changeOverlay(int index, KwUndoStack *stack, Edit change, bool stepWhenEqual, bool moves)
{
    KwGraphOverlayList &list = listOf<T>();
    if (index < 0 || index >= list.size())
        return false;
    auto *live = static_cast<T *>(list.at(index));
    const QByteArray before = overlayBytes(list, *live);
    // The record must exist before change runs, since it is made from the overlay's old state.
    KwUndoRec *rec = recording(stack) ? new KwUndoGraphOverlay<T>(this, live, moves) : nullptr;
    change(list, *live);
    if (!stepWhenEqual && overlayBytes(list, *live) == before) {
        delete rec;
        return false;
    }
    // rec is null when nothing is being recorded; record then deletes a null pointer, which does
    // nothing.
    record(rec, stack);
    // Dragging a table emits OverlaysChanged with TableMoved; dragging a ruler emits
    // OverlaysChanged alone.
    emit changed(OverlaysChanged | (moves && std::is_same<T, KwTableOfValues>::value ? TableMoved : 0));
    return true;
}

template <typename T>
bool KwGraph::setOverlay(int index, const T &value, KwUndoStack *stack, bool stepWhenEqual)
{
    return changeOverlay<T>(
        index, stack, [&value](KwGraphOverlayList &, T &live) { live.assign(value); }, stepWhenEqual);
}

template <typename T>
bool KwGraph::dragOverlay(int index, KwMousePoint press, KwMousePoint current, double viewScale,
                          KwUndoStack *stack)
{
    // A drag that ends where the overlay's bytes are the same as before leaves no step, because
    // stepWhenEqual is false.
    return changeOverlay<T>(
        index, stack, [&](KwGraphOverlayList &list, T &) { list.dragOverlay(index, press, current, viewScale); },
        false, true);
}

template <typename T>
bool KwGraph::moveOverlayBy(int index, double dx, double dy, double dz, KwUndoStack *stack)
{
    return changeOverlay<T>(
        index, stack, [&](KwGraphOverlayList &list, T &) { list.moveOverlayBy(index, dx, dy, dz); }, false, true);
}

// Opens an edit that the caller carries out itself and closes with commit. The old bytes and the
// record are taken now, before the caller changes anything. A bad index gives an empty span, whose
// commit returns false.
template <typename T>
KwOverlayEditSpan KwGraph::beginOverlayEdit(int index)
{
    KwOverlayEditSpan span;
    KwGraphOverlayList &list = listOf<T>();
    if (index < 0 || index >= list.size())
        return span;
    auto *live = static_cast<T *>(list.at(index));
    span.m_before = overlayBytes(list, *live);
    span.m_record = std::make_unique<KwUndoGraphOverlay<T>>(this, live, true);
    return span;
}

// These are defined here, where the record type is complete, because unique_ptr needs the full
// type to destroy what it holds.
KwOverlayEditSpan::KwOverlayEditSpan() = default;
KwOverlayEditSpan::~KwOverlayEditSpan() = default;
KwOverlayEditSpan::KwOverlayEditSpan(KwOverlayEditSpan &&) noexcept = default;
KwOverlayEditSpan &KwOverlayEditSpan::operator=(KwOverlayEditSpan &&) noexcept = default;

bool KwOverlayEditSpan::commit(KwUndoStack *stack)
{
    // Both members are emptied first, so a second commit finds no record and returns false.
    std::unique_ptr<KwUndoOverlayRecord> rec = std::move(m_record);
    const QByteArray before = std::move(m_before);
    m_before.clear();
    // The record is dropped when its list or overlay can no longer be found, or when the edit left
    // the bytes as they were.
    if (!rec || !rec->list() || !rec->overlay() || overlayBytes(*rec->list(), *rec->overlay()) == before)
        return false;
    // Ownership passes to KwGraph::record, which deletes the record if the stack takes none;
    // commit returns true even then. No signal is emitted here.
    KwGraph::record(rec.release(), stack);
    return true;
}

// The template bodies live in this file, so other files can link only against the types
// instantiated here. A new overlay type needs a line below as well as its own listOf.
#define KW_GRAPH_OVERLAY_SETTERS(T)                                                                \
    template class KwUndoGraphOverlay<T>;                                                          \
    template bool KwGraph::setOverlay<T>(int, const T &, KwUndoStack *, bool);                     \
    template bool KwGraph::dragOverlay<T>(int, KwMousePoint, KwMousePoint, double, KwUndoStack *); \
    template bool KwGraph::moveOverlayBy<T>(int, double, double, double, KwUndoStack *);           \
    template KwOverlayEditSpan KwGraph::beginOverlayEdit<T>(int);
KW_GRAPH_OVERLAY_SETTERS(KwTangentLine)
KW_GRAPH_OVERLAY_SETTERS(KwIntegralFunction)
KW_GRAPH_OVERLAY_SETTERS(KwGraphRuler)
KW_GRAPH_OVERLAY_SETTERS(KwArcLength)
KW_GRAPH_OVERLAY_SETTERS(KwMarkedPoint)
KW_GRAPH_OVERLAY_SETTERS(KwTableOfValues)
#undef KW_GRAPH_OVERLAY_SETTERS

bool KwGraph::flipTableOrientation(int index, KwUndoStack *stack)
{
    // The index check, undo record and signal come from changeOverlay; the lambda only edits the
    // live table.
    return changeOverlay<KwTableOfValues>(index, stack, [](KwGraphOverlayList &, KwTableOfValues &live) {
        live.flipOrientation();
    });
}

bool KwGraph::setIntegralRotation(int index, int rotate, KwUndoStack *stack)
{
    return changeOverlay<KwIntegralFunction>(index, stack,
                                             [rotate](KwGraphOverlayList &, KwIntegralFunction &live) {
                                                 live.setRotate(rotate);
                                             });
}

// Shifts the saved screen anchor of every table by the same amount. It makes no undo step and
// emits no signal; true means at least one table was shifted.
bool KwGraph::moveTableAnchorsBy(const QPoint &shift)
{
    if (shift.isNull() || m_tables.size() == 0)
        return false;
    for (int i = 0; i < m_tables.size(); ++i)
        m_tables.table(i)->setSavedAnchorScreen(m_tables.table(i)->savedAnchorScreen() + shift);
    return true;
}

// The comparison is exact, so the smallest change counts. The change is signalled but leaves no
// undo step.
bool KwGraph::setSpaceOffset(double x, double y)
{
    if (m_options.space().xOffset() == x && m_options.space().yOffset() == y)
        return false;
    m_options.space().setXOffset(x);
    m_options.space().setYOffset(y);
    emit changed(OptionsChanged);
    return true;
}

// Unlike setSpaceOffset this emits nothing, so the return value is what tells the caller that the
// camera changed.
bool KwGraph::setSpaceCamera(const KwVector3D &planeX, const KwVector3D &planeY, const KwVector3D &normal)
{
    KwOptionSpace3D &space = m_options.space();
    const auto same = [](const KwVector3D &a, const KwVector3D &b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    if (same(space.vPlaneX(), planeX) && same(space.vPlaneY(), planeY) && same(space.vNormal(), normal))
        return false;
    space.setVPlaneX(planeX);
    space.setVPlaneY(planeY);
    space.setVNormal(normal);
    return true;
}

bool KwGraph::setFont(const QFont &font)
{
    KwOptionGraph4 next = m_options;
    next.setFont(font);
    // The null stack keeps the font change out of the undo history; an equal font still ends in
    // false without a signal.
    return setOptions(next, nullptr);
}

bool KwGraph::setFontAndColor(const QFont &font, const QColor &colour)
{
    KwOptionGraph4 next = m_options;
    next.setFontAndColor(font, colour);
    return setOptions(next, nullptr);
}

void KwGraph::replaceFunctions(const QVector<KwFunction5> &records)
{
    takeFunctions(records);
    emit changed(FunctionsChanged);
}

// Replaces the list without a signal, which is left to the caller: replaceFunctions emits changed,
// assign emits replaced.
void KwGraph::takeFunctions(const QVector<KwFunction5> &records)
{
    m_functions = records;
    for (KwFunction5 &f : m_functions) {
        f.settleStoredTexts();
        attach(f);
    }
}

// Plane and space get their option pointers before replaced is emitted, so listeners find both
// set.
void KwGraph::contentReplaced()
{
    m_plane.setOptions(&m_options.plane());
    m_space.setOptions(&m_options.space());
    emit replaced();
}

void KwGraph::replaceOptions(const KwOptionGraph4 &options)
{
    m_options = options;
    emit changed(OptionsChanged);
}

// The plane is assigned whole, but the space axes take only their range texts, so their other
// settings stay as they were.
void KwGraph::replaceRanges(const KwOptionPlane5 &plane, const KwOptionAxis5 &spaceX,
                            const KwOptionAxis5 &spaceY)
{
    m_options.plane().assign(plane);
    m_options.space().xOpt().copyRangeTexts(spaceX);
    m_options.space().yOpt().copyRangeTexts(spaceY);
    emit changed(OptionsChanged);
}

// Has to run for each record that enters m_functions; without it a copied function would keep
// pointing at the plane and space of the graph it came from.
void KwGraph::attach(KwFunction5 &f)
{
    // A copied record keeps its programs; only what it points at becomes this graph's.
    f.setPlanePointer(&m_plane);
    f.setSpace(&m_space);
    f.options().setConstantSet(m_constants);
}

// Nothing is recorded without a stack, nor while an undo or redo runs, as the replayed change
// would otherwise add a step of its own.
bool KwGraph::recording(const KwUndoStack *stack)
{
    return stack && !stack->inUndo() && !stack->inRedo();
}

// Takes ownership of rec on every path: the stack keeps it or it is deleted here, so callers must
// not touch it afterwards.
void KwGraph::record(KwUndoRec *rec, KwUndoStack *stack)
{
    if (!recording(stack)) {
        delete rec;
        return;
    }
    // Inside an open group the record joins that group's step; otherwise it gets a group of its
    // own, closed even when addRecord refuses it.
    if (stack->inGroup()) {
        if (!stack->addRecord(rec))
            delete rec;
        return;
    }
    stack->beginGroup();
    if (!stack->addRecord(rec))
        delete rec;
    stack->endGroup();
}
