// The graph's item hit tests go to its view, on its model; deleting the selected overlays
// is the widget's command.
#include "graph/scene/kwgraphscene.h"

#include "shell/undo/kwundostack.h"

// Answers which item lies under the pointer and removes the overlays that are selected. The hit
// tests do no work of their own: they pass the scene's model and the pointer position to the view,
// which holds the selection and the points collected at a position. Deletion goes through the
// overlay lists directly and then resets the view's selection, so the two stay in step.
QVector<KwGraphOverlayList *> KwGraphScene::overlayLists()
{
    return {&m_derivatives, &m_integrals, &m_rulers, &m_arcLengths, &m_markedPoints, &m_tables};
}

int KwGraphScene::selectArcLengthAt(KwMousePoint point)
{
    return m_view.selectArcLengthAt(*m_model, point);
}

int KwGraphScene::selectTangentAt(KwMousePoint point)
{
    return m_view.selectTangentAt(*m_model, point);
}

int KwGraphScene::selectIntegralAt(KwMousePoint point)
{
    return m_view.selectIntegralAt(*m_model, point);
}

int KwGraphScene::selectMarkedPointAt(KwMousePoint point)
{
    return m_view.selectMarkedPointAt(*m_model, point);
}

int KwGraphScene::selectRulerAt(KwMousePoint point)
{
    return m_view.selectRulerAt(*m_model, point);
}

int KwGraphScene::selectTableAt(KwMousePoint point)
{
    return m_view.selectTableAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::arcLengthPointAt(KwMousePoint point)
{
    return m_view.arcLengthPointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::integralPointAt(KwMousePoint point)
{
    return m_view.integralPointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::integralSolidPointAt(KwMousePoint point)
{
    return m_view.integralSolidPointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::markedPointAt(KwMousePoint point)
{
    return m_view.markedPointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::rulerPointAt(KwMousePoint point)
{
    return m_view.rulerPointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::tangentPointAt(KwMousePoint point)
{
    return m_view.tangentPointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::functionPointAt(KwMousePoint point)
{
    return m_view.functionPointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::surfacePointAt(KwMousePoint point)
{
    return m_view.surfacePointAt(*m_model, point);
}

KwPointOfInterest KwGraphScene::intersectionAt(KwMousePoint point)
{
    return m_view.intersectionAt(*m_model, point);
}

// Besides the result, the points are left in the view's m_pointsAtPosition, which
// buildItemAnnotation reads straight after a true return.
bool KwGraphScene::collectPointsAt(QPoint pos)
{
    return m_view.collectPointsAt(*m_model, pos);
}

// Returns whether anything was removed. The undo stack is handed on to each list's own deletion.
bool KwGraphScene::deleteSelectedOverlays(KwUndoStack *stack)
{
    bool any = false;
    // The casts give the entries one common type, without which the loop could not deduce its
    // braced list from pointers to different classes.
    for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&m_derivatives),
                                     static_cast<KwGraphOverlayList *>(&m_integrals),
                                     static_cast<KwGraphOverlayList *>(&m_tables),
                                     static_cast<KwGraphOverlayList *>(&m_markedPoints),
                                     static_cast<KwGraphOverlayList *>(&m_arcLengths),
                                     static_cast<KwGraphOverlayList *>(&m_rulers)}) {
        const int before = list->size();
        list->deleteSelected(stack);
        // Comparing sizes shows whether this list lost anything: 3 before and 1 after sets the
        // flag, and a later list with no change leaves it set.
        any |= list->size() != before;
    }
    // Selected indexes may point past the end or at another overlay after a deletion, so all six
    // go back to -1, even when nothing was removed.
    m_view.m_selectedIntegral = m_view.m_selectedTangent = m_view.m_selectedMarkedPoint = -1;
    m_view.m_selectedTable = m_view.m_selectedRuler = m_view.m_selectedArcLength = -1;
    return any;
}
