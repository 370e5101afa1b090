// The controller's commands: undoable creation of the six overlay kinds, their edits,
// deletion, the function editor, annotations, the volume of revolution, the table
// commands, the display toggles and the slope-line sizes. Each is one undo step.
#include "graph/controller/kwg5uiinterface.h"

#include "graph/overlays/kwgraphoverlayundo.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/scene/kwgraphundo.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/undo/kwundostack.h"

#include <QtWidgets/QDialog>

namespace {

// The eight display toggles in the order of the controller's Flip slots.
constexpr KwDisplayToggle toggles[] = {
    KwDisplayToggle::FirstDerivative,        KwDisplayToggle::SecondDerivative,
    KwDisplayToggle::PlotAsPoints,           KwDisplayToggle::ShowParameterDirection,
    KwDisplayToggle::HorizontalAsymptotes,   KwDisplayToggle::VerticalAsymptotes,
    KwDisplayToggle::ShowDomain,             KwDisplayToggle::DrawArrows,
};

template <typename T>
T *selectedIn(KwGraphOverlayList &list, int index)
{
    if (index < 0 || index >= list.size())
        return nullptr;
    return static_cast<T *>(list.at(index));
}

} // namespace

template <typename T, typename List>
bool KwG5UiInterface::createOverlay(KwGraphScene *g, KwUndoStack *stack, T &overlay, List &list,
                                    int (KwGraphScene::*add)(T *))
{
    if (!g)
        return false;
    auto *made = new T;
    made->assign(overlay);
    // A refused overlay leaves no step: the graph's add operation is asked first.
    const int index = (g->*add)(made);
    if (index < 0) {
        delete made;
        return false;
    }
    if (stack) {
        stack->beginGroup();
        addGraphRecord(stack, g, new KwUndoCreate<T, List>(&list, made));
        stack->endGroup();
    }
    return true;
}

bool KwG5UiInterface::createArcLength(KwGraphScene *g, KwUndoStack *stack, KwArcLength &overlay)
{
    const bool made = g && createOverlay(g, stack, overlay, g->arcLengths(), &KwGraphScene::addArcLength);
    overlay.detach();
    return made;
}

bool KwG5UiInterface::createTangentLine(KwGraphScene *g, KwUndoStack *stack, KwTangentLine &overlay)
{
    return g && createOverlay(g, stack, overlay, g->derivatives(), &KwGraphScene::addTangentLine);
}

bool KwG5UiInterface::createIntegral(KwGraphScene *g, KwUndoStack *stack, KwIntegralFunction &overlay)
{
    const bool made = g && createOverlay(g, stack, overlay, g->integrals(), &KwGraphScene::addIntegral);
    overlay.detach();
    return made;
}

bool KwG5UiInterface::createMarkedPoint(KwGraphScene *g, KwUndoStack *stack, KwMarkedPoint &overlay)
{
    return g && createOverlay(g, stack, overlay, g->markedPoints(), &KwGraphScene::addMarkedPoint);
}

bool KwG5UiInterface::createRuler(KwGraphScene *g, KwUndoStack *stack, KwGraphRuler &overlay)
{
    const bool made = g && createOverlay(g, stack, overlay, g->rulers(), &KwGraphScene::addRuler);
    overlay.detach();
    return made;
}

bool KwG5UiInterface::createTableOfValues(KwGraphScene *g, KwUndoStack *stack, KwTableOfValues &overlay)
{
    return g && createOverlay(g, stack, overlay, g->tables(), &KwGraphScene::addTableOfValues);
}

void KwG5UiInterface::_edit()
{
    emit movingFocus();
    if (!m_graph)
        return;
    if (m_graph->view().selectedIntegral() != -1)
        editIntegral();
    else if (m_graph->view().selectedArcLength() != -1)
        editArcLength();
    else if (m_graph->view().selectedTangent() != -1)
        editTangentLine();
    else if (m_graph->view().selectedMarkedPoint() != -1)
        editMarkedPoint();
    else if (m_graph->view().selectedRuler() != -1)
        editRuler();
    else if (m_graph->view().selectedTable() == -1)
        _editFunctions(QString());
}

template <typename T>
bool KwG5UiInterface::editInPlace(KwGraphOverlayList &list, int index)
{
    T *selected = selectedIn<T>(list, index);
    if (!selected || !m_graph)
        return false;
    // The dialog writes into the live overlay; what it left there reaches the overlay
    // again through the model's setter, which records the step from the state before.
    T before;
    before.assign(*selected);
    if (!runOverlayEditor(m_graph, selected))
        return false;
    T edited;
    edited.assign(*selected);
    selected->assign(before);
    if (m_undoStack)
        m_undoStack->beginGroup();
    // An accepted dialog is a step, also when it changed nothing.
    m_graph->model().setOverlay<T>(index, edited, m_undoStack, true);
    if (m_undoStack)
        m_undoStack->endGroup();
    return true;
}

bool KwG5UiInterface::editIntegral()
{
    return m_graph && editInPlace<KwIntegralFunction>(m_graph->integrals(), m_graph->view().selectedIntegral());
}

bool KwG5UiInterface::editTangentLine()
{
    if (!m_graph || !editInPlace<KwTangentLine>(m_graph->derivatives(), m_graph->view().selectedTangent()))
        return false;
    KwTangentLine *line = selectedIn<KwTangentLine>(m_graph->derivatives(), m_graph->view().selectedTangent());
    if (m_graph->options().derivative().defaultRequested()) {
        // The line's own keys follow the record's; its "Style" replaces the record's.
        KwOptionGraph4 options = m_graph->options();
        options.derivative().saveSettings(QStringLiteral("KwG-Derivative"));
        line->saveDefaults(QStringLiteral("KwG-Derivative"));
        options.derivative().setDefaultRequested(false);
        m_graph->model().setOverlayDefaults(options);
    }
    return true;
}

bool KwG5UiInterface::editMarkedPoint()
{
    return m_graph && editInPlace<KwMarkedPoint>(m_graph->markedPoints(), m_graph->view().selectedMarkedPoint());
}

bool KwG5UiInterface::editArcLength()
{
    return m_graph && editInPlace<KwArcLength>(m_graph->arcLengths(), m_graph->view().selectedArcLength());
}

bool KwG5UiInterface::editRuler()
{
    return m_graph && editInPlace<KwGraphRuler>(m_graph->rulers(), m_graph->view().selectedRuler());
}

void KwG5UiInterface::_editTable()
{
    emit movingFocus();
    if (m_graph)
        editInPlace<KwTableOfValues>(m_graph->tables(), m_graph->view().selectedTable());
}

bool KwG5UiInterface::deleteSelection(KwGraphScene *g, KwUndoStack *stack)
{
    if (!g)
        return false;
    if (stack)
        stack->beginGroup();
    KwGraphAnnotationList *list = annotationsOf(g);
    // A list that held any annotation counts, whether or not one was selected.
    const bool annotationsHeld = list && list->deleteSelected(stack);
    const bool deleted = g->deleteSelectedOverlays(stack) || annotationsHeld;
    if (stack)
        stack->endGroup();
    if (m_currentAnnotation)
        *m_currentAnnotation = -1;
    g->SetAllChange();
    return deleted;
}

void KwG5UiInterface::_editFunctions()
{
    _editFunctions(QString());
}

void KwG5UiInterface::_editFunctions(const QString &text)
{
    emit movingFocus();
    if (!m_graph)
        return;
    // The dialog's OK hands functions and options to the graph's setters, one step on the
    // stack the controller was given (a drawing's, for a graph inside it) or the graph's own.
    m_graph->setPaintEnabled(false);
    bool accepted = false;
    {
        KwGraphProperties5 dialog(m_graph);
        dialog.setUndoStack(m_undoStack);
        dialog.setQuickEntryText(text);
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
    }
    if (accepted) {
        m_graph->requestSpaceRefit();
        m_graph->SetAllChange();
    }
    m_graph->setPaintEnabled(true);
    emit editedFunctions();
}

KwGraphAnnotationList *KwG5UiInterface::annotationsOf(const KwGraphScene *g)
{
    return g ? g->annotations() : nullptr;
}

bool KwG5UiInterface::hasCurrentAnnotation(const KwGraphScene *g) const
{
    const KwGraphAnnotationList *list = annotationsOf(g);
    return list && m_currentAnnotation && *m_currentAnnotation >= 0
           && *m_currentAnnotation < list->annotationCount();
}

void KwG5UiInterface::hitAnnotation(KwGraphScene *g, const QPoint &pos)
{
    if (KwGraphAnnotationList *list = annotationsOf(g); list && m_currentAnnotation)
        *m_currentAnnotation = list->hitTest(pos);
}

void KwG5UiInterface::addAnnotationFrom(const KwPlainGraphAnnotation &annotation)
{
    KwGraphAnnotationList *list = annotationsOf(m_graph);
    if (!list) {
        // The drawing that holds the graph makes the annotation its own.
        emit addAnnotation(annotation);
        return;
    }
    KwUndoRec *record = nullptr;
    const int index = list->addFrom(annotation, &record);
    if (m_undoStack && record) {
        m_undoStack->beginGroup();
        addGraphRecord(m_undoStack, m_graph, record);
        m_undoStack->endGroup();
    } else {
        delete record;
    }
    if (m_currentAnnotation)
        *m_currentAnnotation = index;
    list->deselectAll();
}

void KwG5UiInterface::_addAnnotation()
{
    KwPlainGraphAnnotation added = m_pendingAnnotation;
    added.setDisplayed(true);
    addAnnotationFrom(added);
}

void KwG5UiInterface::_addBlankAnnotation()
{
    KwPlainGraphAnnotation blank;
    blank.setAnchor(m_contextWorldPoint, QPointF(m_contextPoint), 8, false);
    // The box stays where the item's box stood; a free box's corner is its own place.
    const QPointF box = m_pendingAnnotation.boxOnScreen();
    blank.setBoxCorner(KwVector(box.x(), box.y()));
    blank.setPlainText(tr("Right Click to Edit"), true);
    blank.setDisplayed(true);
    addAnnotationFrom(blank);
}

void KwG5UiInterface::editAnnotation(KwUndoStack *stack)
{
    emit movingFocus();
    KwGraphAnnotationList *list = annotationsOf(m_graph);
    if (!list || !hasCurrentAnnotation(m_graph))
        return;
    KwUndoRec *record = list->editAnnotation(*m_currentAnnotation);
    if (!record)
        return;
    // A cancelled dialog still leaves its step; undoing it changes nothing.
    if (stack) {
        stack->beginGroup();
        addGraphRecord(stack, m_graph, record);
        stack->endGroup();
    } else {
        delete record;
    }
}

void KwG5UiInterface::rotateIntegral(int rotate)
{
    if (!m_graph)
        return;
    if (!selectedIn<KwIntegralFunction>(m_graph->integrals(), m_graph->view().selectedIntegral()))
        return;
    if (m_undoStack)
        m_undoStack->beginGroup();
    // The setter samples the turned solid; what is left to prepare is done here.
    m_graph->model().setIntegralRotation(m_graph->view().selectedIntegral(), rotate, m_undoStack);
    if (m_undoStack)
        m_undoStack->endGroup();
    m_graph->prepare();
    emit forceUpdate();
    emit editedFunctions();
}

void KwG5UiInterface::_xRotateIntegral()
{
    rotateIntegral(1);
}

void KwG5UiInterface::_yRotateIntegral()
{
    rotateIntegral(2);
}

void KwG5UiInterface::_stopRotateIntegral()
{
    rotateIntegral(0);
}

void KwG5UiInterface::_copyTableToClipboard()
{
    if (m_graph && selectedIn<KwTableOfValues>(m_graph->tables(), m_graph->view().selectedTable()))
        m_graph->tables().copyToClipboard(m_graph->view().selectedTable());
}

void KwG5UiInterface::_flipTableOrientation()
{
    if (!m_graph)
        return;
    if (m_undoStack)
        m_undoStack->beginGroup();
    m_graph->model().flipTableOrientation(m_graph->view().selectedTable(), m_undoStack);
    if (m_undoStack)
        m_undoStack->endGroup();
}

void KwG5UiInterface::_unallocatedslot()
{
}

void KwG5UiInterface::flip(int toggle)
{
    // Only an item menu opened on a function record sets contextFunction in range.
    if (!m_graph || m_contextFunction < 0 || m_contextFunction >= m_graph->functions().size())
        return;
    // The toggle makes its own step.
    flipDisplayToggle(m_graph, m_undoStack, m_contextFunction, toggles[toggle]);
}

void KwG5UiInterface::Flip1stDerivative() { flip(0); }
void KwG5UiInterface::Flip2ndDerivative() { flip(1); }
void KwG5UiInterface::FlipPlotAsPoints() { flip(2); }
void KwG5UiInterface::FlipShowParameterDirection() { flip(3); }
void KwG5UiInterface::FlipHAsym() { flip(4); }
void KwG5UiInterface::FlipVAsym() { flip(5); }
void KwG5UiInterface::FlipShowDomain() { flip(6); }
void KwG5UiInterface::FlipDrawArrows() { flip(7); }

void KwG5UiInterface::setSlopeRatio(double ratio)
{
    if (!m_graph || m_contextFunction < 0 || m_contextFunction >= m_graph->functions().size())
        return;
    KwOptionFunction4 options = m_graph->model().functions().at(m_contextFunction).options();
    options.setSlopeRatio(ratio);
    // The model's step: undo and redo give the records back through it, and it samples.
    if (m_undoStack)
        m_undoStack->beginGroup();
    m_graph->model().setFunctionOptions(m_contextFunction, options, m_undoStack);
    if (m_undoStack)
        m_undoStack->endGroup();
}

void KwG5UiInterface::setExtraLargeSlopeLines() { setSlopeRatio(0.333333333); }
void KwG5UiInterface::setLargeSlopeLines() { setSlopeRatio(0.5); }
void KwG5UiInterface::setNormalSlopeLines() { setSlopeRatio(1.0); }
void KwG5UiInterface::setSmallSlopeLines() { setSlopeRatio(2.0); }
