// The controller's commands: undoable creation of the six overlay kinds, their edits,
// deletion, the function editor, annotations, the volume of revolution, the table
// commands, the display toggles and the slope-line sizes. Each is one undo step.
#include "graph/controller/kwg5uiinterface.h"

#include "graph/overlays/kwgraphoverlayundo.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/widget/kwgraphundo.h"
#include "graph/widget/kwgraphwidget.h"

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
bool KwG5UiInterface::createOverlay(KwGraphWidget *g, KwUndoStack *stack, T &overlay, List &list,
                                    int (KwGraphWidget::*add)(T *))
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

bool KwG5UiInterface::createArcLength(KwGraphWidget *g, KwUndoStack *stack, KwArcLength &overlay)
{
    const bool made = g && createOverlay(g, stack, overlay, g->arcLengths, &KwGraphWidget::addArcLength);
    overlay.detach();
    return made;
}

bool KwG5UiInterface::createTangentLine(KwGraphWidget *g, KwUndoStack *stack, KwTangentLine &overlay)
{
    return g && createOverlay(g, stack, overlay, g->derivatives, &KwGraphWidget::addTangentLine);
}

bool KwG5UiInterface::createIntegral(KwGraphWidget *g, KwUndoStack *stack, KwIntegralFunction &overlay)
{
    const bool made = g && createOverlay(g, stack, overlay, g->integrals, &KwGraphWidget::addIntegral);
    overlay.detach();
    return made;
}

bool KwG5UiInterface::createMarkedPoint(KwGraphWidget *g, KwUndoStack *stack, KwMarkedPoint &overlay)
{
    return g && createOverlay(g, stack, overlay, g->markedPoints, &KwGraphWidget::addMarkedPoint);
}

bool KwG5UiInterface::createRuler(KwGraphWidget *g, KwUndoStack *stack, KwGraphRuler &overlay)
{
    const bool made = g && createOverlay(g, stack, overlay, g->rulers, &KwGraphWidget::addRuler);
    overlay.detach();
    return made;
}

bool KwG5UiInterface::createTableOfValues(KwGraphWidget *g, KwUndoStack *stack, KwTableOfValues &overlay)
{
    return g && createOverlay(g, stack, overlay, g->tables, &KwGraphWidget::addTableOfValues);
}

void KwG5UiInterface::_edit()
{
    emit movingFocus();
    if (!graph)
        return;
    if (graph->selectedIntegral != -1)
        editIntegral();
    else if (graph->selectedArcLength != -1)
        editArcLength();
    else if (graph->selectedTangent != -1)
        editTangentLine();
    else if (graph->selectedMarkedPoint != -1)
        editMarkedPoint();
    else if (graph->selectedRuler != -1)
        editRuler();
    else if (graph->selectedTable == -1)
        _editFunctions(QString());
}

template <typename T>
bool KwG5UiInterface::editInPlace(KwGraphOverlayList &list, int index)
{
    T *selected = selectedIn<T>(list, index);
    if (!selected || !graph)
        return false;
    // The dialog writes into the live overlay; what it left there reaches the overlay
    // again through the model's setter, which records the step from the state before.
    T before;
    before.assign(*selected);
    if (!runOverlayEditor(graph, selected))
        return false;
    T edited;
    edited.assign(*selected);
    selected->assign(before);
    if (undoStack)
        undoStack->beginGroup();
    // An accepted dialog is a step, also when it changed nothing.
    graph->model().setOverlay<T>(index, edited, undoStack, true);
    if (undoStack)
        undoStack->endGroup();
    return true;
}

bool KwG5UiInterface::editIntegral()
{
    return graph && editInPlace<KwIntegralFunction>(graph->integrals, graph->selectedIntegral);
}

bool KwG5UiInterface::editTangentLine()
{
    if (!graph || !editInPlace<KwTangentLine>(graph->derivatives, graph->selectedTangent))
        return false;
    KwTangentLine *line = selectedIn<KwTangentLine>(graph->derivatives, graph->selectedTangent);
    if (graph->options.derivative.defaultRequested) {
        // The line's own keys follow the record's; its "Style" replaces the record's.
        KwOptionGraph4 options = graph->options;
        options.derivative.saveSettings(QStringLiteral("KwG-Derivative"));
        line->saveDefaults(QStringLiteral("KwG-Derivative"));
        options.derivative.defaultRequested = false;
        graph->model().setOverlayDefaults(options);
    }
    return true;
}

bool KwG5UiInterface::editMarkedPoint()
{
    return graph && editInPlace<KwMarkedPoint>(graph->markedPoints, graph->selectedMarkedPoint);
}

bool KwG5UiInterface::editArcLength()
{
    return graph && editInPlace<KwArcLength>(graph->arcLengths, graph->selectedArcLength);
}

bool KwG5UiInterface::editRuler()
{
    return graph && editInPlace<KwGraphRuler>(graph->rulers, graph->selectedRuler);
}

void KwG5UiInterface::_editTable()
{
    emit movingFocus();
    if (graph)
        editInPlace<KwTableOfValues>(graph->tables, graph->selectedTable);
}

bool KwG5UiInterface::deleteSelection(KwGraphWidget *g, KwUndoStack *stack)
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
    if (currentAnnotation)
        *currentAnnotation = -1;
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
    if (!graph)
        return;
    // The dialog's OK hands functions and options to the graph's setters, one step on the
    // stack the controller was given (a drawing's, for a graph inside it) or the graph's own.
    graph->paintEnabled = false;
    bool accepted = false;
    {
        KwGraphProperties5 dialog(graph);
        dialog.setUndoStack(undoStack);
        dialog.setQuickEntryText(text);
        accepted = KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
    }
    if (accepted) {
        graph->space.refitRequested = true;
        graph->SetAllChange();
    }
    graph->paintEnabled = true;
    emit editedFunctions();
}

KwGraphAnnotationList *KwG5UiInterface::annotationsOf(const KwGraphWidget *g)
{
    return g ? g->annotations : nullptr;
}

bool KwG5UiInterface::hasCurrentAnnotation(const KwGraphWidget *g) const
{
    const KwGraphAnnotationList *list = annotationsOf(g);
    return list && currentAnnotation && *currentAnnotation >= 0
           && *currentAnnotation < list->annotationCount();
}

void KwG5UiInterface::hitAnnotation(KwGraphWidget *g, const QPoint &pos)
{
    if (KwGraphAnnotationList *list = annotationsOf(g); list && currentAnnotation)
        *currentAnnotation = list->hitTest(pos);
}

void KwG5UiInterface::addAnnotationFrom(const KwPlainGraphAnnotation &annotation)
{
    KwGraphAnnotationList *list = annotationsOf(graph);
    if (!list) {
        // The drawing that holds the graph makes the annotation its own.
        emit addAnnotation(annotation);
        return;
    }
    KwUndoRec *record = nullptr;
    const int index = list->addFrom(annotation, &record);
    if (undoStack && record) {
        undoStack->beginGroup();
        addGraphRecord(undoStack, graph, record);
        undoStack->endGroup();
    } else {
        delete record;
    }
    if (currentAnnotation)
        *currentAnnotation = index;
    list->deselectAll();
}

void KwG5UiInterface::_addAnnotation()
{
    KwPlainGraphAnnotation added = pendingAnnotation;
    added.setDisplayed(true);
    addAnnotationFrom(added);
}

void KwG5UiInterface::_addBlankAnnotation()
{
    KwPlainGraphAnnotation blank;
    blank.setAnchor(contextWorldPoint, QPointF(contextPoint), 8, false);
    // The box stays where the item's box stood; a free box's corner is its own place.
    const QPointF box = pendingAnnotation.boxOnScreen();
    blank.setBoxCorner(KwVector(box.x(), box.y()));
    blank.setPlainText(tr("Right Click to Edit"), true);
    blank.setDisplayed(true);
    addAnnotationFrom(blank);
}

void KwG5UiInterface::editAnnotation(KwUndoStack *stack)
{
    emit movingFocus();
    KwGraphAnnotationList *list = annotationsOf(graph);
    if (!list || !hasCurrentAnnotation(graph))
        return;
    KwUndoRec *record = list->editAnnotation(*currentAnnotation);
    if (!record)
        return;
    // A cancelled dialog still leaves its step; undoing it changes nothing.
    if (stack) {
        stack->beginGroup();
        addGraphRecord(stack, graph, record);
        stack->endGroup();
    } else {
        delete record;
    }
}

void KwG5UiInterface::rotateIntegral(int rotate)
{
    if (!graph)
        return;
    if (!selectedIn<KwIntegralFunction>(graph->integrals, graph->selectedIntegral))
        return;
    if (undoStack)
        undoStack->beginGroup();
    // The setter samples the turned solid; what is left to prepare is done here.
    graph->model().setIntegralRotation(graph->selectedIntegral, rotate, undoStack);
    if (undoStack)
        undoStack->endGroup();
    graph->prepare();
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
    if (graph && selectedIn<KwTableOfValues>(graph->tables, graph->selectedTable))
        graph->tables.copyToClipboard(graph->selectedTable);
}

void KwG5UiInterface::_flipTableOrientation()
{
    if (!graph)
        return;
    if (undoStack)
        undoStack->beginGroup();
    graph->model().flipTableOrientation(graph->selectedTable, undoStack);
    if (undoStack)
        undoStack->endGroup();
}

void KwG5UiInterface::_unallocatedslot()
{
}

void KwG5UiInterface::flip(int toggle)
{
    // Only an item menu opened on a function record sets contextFunction in range.
    if (!graph || contextFunction < 0 || contextFunction >= graph->functions.size())
        return;
    // The toggle makes its own step.
    flipDisplayToggle(graph, undoStack, contextFunction, toggles[toggle]);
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
    if (!graph || contextFunction < 0 || contextFunction >= graph->functions.size())
        return;
    KwOptionFunction4 options = graph->model().functions().at(contextFunction).options;
    options.slopeRatio = ratio;
    // The model's step: undo and redo give the records back through it, and it samples.
    if (undoStack)
        undoStack->beginGroup();
    graph->model().setFunctionOptions(contextFunction, options, undoStack);
    if (undoStack)
        undoStack->endGroup();
}

void KwG5UiInterface::setExtraLargeSlopeLines() { setSlopeRatio(0.333333333); }
void KwG5UiInterface::setLargeSlopeLines() { setSlopeRatio(0.5); }
void KwG5UiInterface::setNormalSlopeLines() { setSlopeRatio(1.0); }
void KwG5UiInterface::setSmallSlopeLines() { setSlopeRatio(2.0); }
