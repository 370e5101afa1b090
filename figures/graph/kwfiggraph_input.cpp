// The graph figure's inner input: the page hands a selected graph figure its pointer,
// keys and wheel while a graph mode is on, and the figure passes them to the graph's
// interaction controller.
#include "figures/graph/kwfiggraph.h"

#include "figures/framework/kwfigurepage.h"
#include "graph/controller/kwg5uiinterface.h"
#include "graph/scene/kwgraphscene.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <iterator>

namespace {

// A table of values alone is selected: it has its own dialog.
bool onlyTableSelected(const KwGraphView &view)
{
    return view.selectedTable() != -1 && view.selectedIntegral() == -1 && view.selectedArcLength() == -1
           && view.selectedTangent() == -1 && view.selectedMarkedPoint() == -1 && view.selectedRuler() == -1;
}

} // namespace

void KwFigGraph::prepareController(KwFigurePage *page)
{
    KwGraphScene &g = scene();
    m_innerPage = page;
    if (page)
        g.setMode(page->innerEditMode());
    // The page hands drawing units, which are the graph's own pixels, shown at the page's
    // zoom.
    if (g.controller()) {
        g.controller()->setViewScale(1.0);
        g.controller()->setPageZoom(page ? page->pointerZoom() : 1.0);
    }
}

QMouseEvent KwFigGraph::innerEventAt(QMouseEvent *event, KwFigurePage *page) const
{
    const QPointF p = page ? page->figurePoint(event->pos()) : QPointF(event->pos());
    return QMouseEvent(event->type(), p, p, QPointF(event->globalPos()), event->button(), event->buttons(),
                       event->modifiers());
}

void KwFigGraph::refreshTip(const QPointF &drawing)
{
    KwGraphScene &g = scene();
    KwMousePoint pointer;
    pointer.pos = drawing.toPoint();
    pointer.at = drawing;
    pointer.reach = g.controller() ? g.controller()->pickReach() : KwMousePoint::defaultReach;
    pointer.globalPos = pointer.pos;
    pointer.world = g.plane().toWorld(QPointF(pointer.pos), false);
    KwPlainGraphAnnotation found;
    const bool onItem = g.is3D() ? g.build3DItemAnnotation(&found, pointer) : g.buildItemAnnotation(&found, pointer);
    // As the controller's own tip: the box beside the item, where the item menu's "Add
    // Annotation" leaves it (a new annotation's own corner lies far off the item).
    if (onItem)
        found.placeBoxBeside(KwG5UiInterface::tipBoxOffset);
    KwPlainGraphAnnotation &tip = g.tipAnnotation();
    tip = onItem ? found : KwPlainGraphAnnotation();
    tip.setDisplayed(onItem);
}

bool KwFigGraph::innerMousePress(QMouseEvent *event, KwFigurePage *page)
{
    KwGraphScene &g = scene();
    m_innerTaken = false;
    KwG5UiInterface *c = g.controller();
    if (!event || !c || event->button() != Qt::LeftButton)
        return false;
    prepareController(page);
    QMouseEvent inner = innerEventAt(event, page);
    refreshTip(inner.localPos());
    c->mousePress(&inner, &g, &g.tipAnnotation());
    // In the select mode a drag moves the figure unless it grabs an item of the graph
    // (the axes pan in the zoom mode and with the arrow keys); every tool keeps it in place.
    m_innerTaken = g.mode() != KwG5UiInterface::SelectMode || c->hasSelection(&g);
    if (!m_innerTaken)
        c->leaveDragToPage();
    markGraphChanged();
    return true;
}

bool KwFigGraph::innerAnnotationEvent(QMouseEvent *event, KwFigurePage *page)
{
    KwGraphScene &g = scene();
    if (!event || !g.controller() || !m_innerTaken)
        return false;
    prepareController(page);
    QMouseEvent inner = innerEventAt(event, page);
    if (g.controller()->mouseMove(&inner, &g, page ? page->figureUndoStack() : nullptr, &g.tipAnnotation()))
        markGraphChanged();
    setChanged(true);
    return true;
}

bool KwFigGraph::innerMouseRelease(QMouseEvent *event, KwFigurePage *page)
{
    KwGraphScene &g = scene();
    if (!event || !g.controller())
        return false;
    const bool taken = m_innerTaken;
    m_innerTaken = false;
    prepareController(page);
    QMouseEvent inner = innerEventAt(event, page);
    refreshTip(inner.localPos());
    if (!taken)
        g.controller()->stopRubberBand();
    g.controller()->mouseRelease(&inner, &g, page ? page->figureUndoStack() : nullptr, &g.tipAnnotation());
    markGraphChanged();
    setChanged(true);
    return taken;
}

bool KwFigGraph::innerPointerEvent(QMouseEvent *event, KwFigurePage *page)
{
    KwGraphScene &g = scene();
    if (!event || !g.controller() || event->type() != QEvent::MouseButtonRelease
        || event->button() != Qt::RightButton)
        return false;
    prepareController(page);
    QMouseEvent inner = innerEventAt(event, page);
    // The page's own call for the properties (a release made up at the page's corner)
    // leaves them to editProperties.
    const double scale = controlPoints().usableScale();
    if (!graphRect().contains(inner.pos()) && !Near(KwVector(inner.pos().x() * scale, inner.pos().y() * scale), 0))
        return false;
    refreshTip(inner.localPos());
    g.controller()->contextMenu(&inner, &g, page ? page->figureUndoStack() : nullptr, &g.tipAnnotation());
    markGraphChanged();
    setChanged(true);
    return true;
}

bool KwFigGraph::innerDoubleClick(QMouseEvent *event)
{
    KwGraphScene &g = scene();
    KwG5UiInterface *c = g.controller();
    if (!event || !c || event->button() != Qt::LeftButton || g.mode() != KwG5UiInterface::SelectMode)
        return false;
    const KwGraphView &view = g.view();
    if (!view.hasSelectedOverlay())
        return false;
    c->bind(&g, m_innerPage ? m_innerPage->figureUndoStack() : nullptr);
    if (onlyTableSelected(view))
        c->_editTable();
    else
        c->_edit();
    markGraphChanged();
    setChanged(true);
    return true;
}

bool KwFigGraph::innerEvent(QEvent *event, int fresh, int)
{
    KwGraphScene &g = scene();
    if (!event || event->type() != QEvent::KeyPress || !g.controller())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keys the graph has a use for; the page keeps the others.
    static const int graphKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,       Qt::Key_Down,
                                    Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Delete,
                                    Qt::Key_Backspace};
    const bool turn = g.is3D() && (key->key() == Qt::Key_X || key->key() == Qt::Key_Y || key->key() == Qt::Key_Z);
    // Until a press inside, and while the graph is freshly selected, the arrows, Delete
    // and the paging keys stay the page's (the figure moves); the turning keys mean
    // nothing to the page, so they reach a selected 3-D graph at once.
    const bool pageFirst = fresh != 0 || !m_innerPage;
    const bool known = turn || (!pageFirst && std::find(std::begin(graphKeys), std::end(graphKeys), key->key())
                                                  != std::end(graphKeys));
    if (!known)
        return false;
    KwFigurePage *page = m_innerPage ? m_innerPage : this->page();
    if (!page)
        return false;
    KwFigurePage *kept = m_innerPage;
    prepareController(page);
    m_innerPage = kept;
    const bool used = g.controller()->keyPress(&g, page->figureUndoStack(), key, &g.tipAnnotation());
    if (used) {
        markGraphChanged();
        setChanged(true);
    }
    return used;
}

void KwFigGraph::innerWheel(QWheelEvent *event)
{
    KwGraphScene &g = scene();
    if (!event || !g.controller() || !m_innerPage)
        return;
    prepareController(m_innerPage);
    g.controller()->wheel(event, &g, m_innerPage ? m_innerPage->figureUndoStack() : nullptr);
    markGraphChanged();
    setChanged(true);
}

bool KwFigGraph::hasSingleInnerSelection() const
{
    const KwGraphScene &g = scene();
    return g.controller() && g.controller()->hasSingleSelectedItem(&g);
}

bool KwFigGraph::hasInnerSelection() const
{
    const KwGraphScene &g = scene();
    return g.controller() && g.controller()->selectedItemCount(&g) > 0;
}

void KwFigGraph::deleteInnerSelection(KwUndoStack *undoStack)
{
    KwGraphScene &g = scene();
    KwG5UiInterface *c = g.controller();
    if (!c)
        return;
    c->bind(&g, c->undoStack());
    c->deleteSelection(&g, undoStack);
    g.tipAnnotation() = KwPlainGraphAnnotation();
    markGraphChanged();
    setChanged(true);
}

void KwFigGraph::editInnerSelection(QWidget *)
{
    KwGraphScene &g = scene();
    KwG5UiInterface *c = g.controller();
    if (!c)
        return;
    c->bind(&g, m_innerPage ? m_innerPage->figureUndoStack() : nullptr);
    // A table alone has its own dialog; any other overlay its properties dialog.
    if (onlyTableSelected(g.view()))
        c->_editTable();
    else
        c->_edit();
    markGraphChanged();
    setChanged(true);
}

void KwFigGraph::clearInnerSelection()
{
    // A graph no longer selected keeps no selected overlay that a later Delete would
    // take; the current overlay (what a double-click edits) stays.
    for (KwGraphOverlayList *list : scene().overlayLists())
        list->clearRectSelection();
}
