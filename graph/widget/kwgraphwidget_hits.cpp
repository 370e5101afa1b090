// The graph's item hit tests go to its view, on its model; deleting the selected overlays
// is the widget's command.
#include "graph/widget/kwgraphwidget.h"

#include "shell/undo/kwundostack.h"

// The pointers lead to the graph's own member lists, so they are valid only as long as the graph
// and must not be deleted by the caller.
QVector<KwGraphOverlayList *> KwGraphWidget::overlayLists()
{
    return {&derivatives, &integrals, &rulers, &arcLengths, &markedPoints, &tables};
}

// The view tests the point against the layout it keeps, with the model passed in for the items.
// That is why a paint for another device works on a copy: laying this graph out for a printer
// would shift what the mouse hits.
int KwGraphWidget::selectArcLengthAt(KwMousePoint point)
{
    return m_view.selectArcLengthAt(*m_model, point);
}

int KwGraphWidget::selectTangentAt(KwMousePoint point)
{
    return m_view.selectTangentAt(*m_model, point);
}

int KwGraphWidget::selectIntegralAt(KwMousePoint point)
{
    return m_view.selectIntegralAt(*m_model, point);
}

int KwGraphWidget::selectMarkedPointAt(KwMousePoint point)
{
    return m_view.selectMarkedPointAt(*m_model, point);
}

int KwGraphWidget::selectRulerAt(KwMousePoint point)
{
    return m_view.selectRulerAt(*m_model, point);
}

int KwGraphWidget::selectTableAt(KwMousePoint point)
{
    return m_view.selectTableAt(*m_model, point);
}

// The point tests hand back a KwPointOfInterest instead of the int of the select tests, and they
// read the same view and model.
KwPointOfInterest KwGraphWidget::arcLengthPointAt(KwMousePoint point)
{
    return m_view.arcLengthPointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::integralPointAt(KwMousePoint point)
{
    return m_view.integralPointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::integralSolidPointAt(KwMousePoint point)
{
    return m_view.integralSolidPointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::markedPointAt(KwMousePoint point)
{
    return m_view.markedPointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::rulerPointAt(KwMousePoint point)
{
    return m_view.rulerPointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::tangentPointAt(KwMousePoint point)
{
    return m_view.tangentPointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::functionPointAt(KwMousePoint point)
{
    return m_view.functionPointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::surfacePointAt(KwMousePoint point)
{
    return m_view.surfacePointAt(*m_model, point);
}

KwPointOfInterest KwGraphWidget::intersectionAt(KwMousePoint point)
{
    return m_view.intersectionAt(*m_model, point);
}

bool KwGraphWidget::collectPointsAt(QPoint pos)
{
    return m_view.collectPointsAt(*m_model, pos);
}

// Returns true when at least one list became shorter. The stack is handed to each list's deletion,
// so one command can cover several kinds of overlay.
bool KwGraphWidget::deleteSelectedOverlays(KwUndoStack *stack)
{
    bool any = false;
    // The lists have different types, and a braced list in a range for needs a single one, so each
    // pointer is cast to the common base.
    for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&derivatives),
                                     static_cast<KwGraphOverlayList *>(&integrals),
                                     static_cast<KwGraphOverlayList *>(&tables),
                                     static_cast<KwGraphOverlayList *>(&markedPoints),
                                     static_cast<KwGraphOverlayList *>(&arcLengths),
                                     static_cast<KwGraphOverlayList *>(&rulers)}) {
        const int before = list->size();
        list->deleteSelected(stack);
        // Sizes are compared to learn whether something went: with 5 rulers of which 2 are
        // selected, 5 becomes 3 and any turns true. The |= keeps an earlier list's true when a
        // later list loses nothing.
        any |= list->size() != before;
    }
    // The indices are cleared even when nothing was deleted. After a deletion an old index could
    // point past the end of its list or at an item that moved up into the gap.
    selectedIntegral = selectedTangent = selectedMarkedPoint = -1;
    selectedTable = selectedRuler = selectedArcLength = -1;
    return any;
}
