#pragma once

class KwFigurePage;
class KwUndoStack;
class QEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

// A view a figure holds inside its frame (a function graph, a turning 3-D object): its
// own selection and the page's pointer, keys and wheel while the page is in one of the
// view's modes. The page asks a figure for it through KwFigure::embeddedView() and asks
// the view, never the figure, what these answer. Every answer here is "nothing taken".
class KwEmbeddedView
{
public:
    virtual ~KwEmbeddedView() = default;

    // --- The view's own selection; the page's Delete, Cut and "Edit Properties..." act on
    // it instead of on the figure while it holds any item.
    virtual bool hasSingleInnerSelection() const { return false; }
    virtual bool hasInnerSelection() const { return false; }
    virtual void deleteInnerSelection(KwUndoStack *) {}
    virtual void editInnerSelection(QWidget *) {}
    virtual void clearInnerSelection() {}

    // --- Which of the page's edit modes reach the view, and whether it takes keys and
    // the wheel (interactive) and turns with the keys when freshly selected (rotatable).
    virtual bool acceptsInnerMode(int) const { return false; }
    virtual bool isInteractiveView() const { return false; }
    virtual bool isRotatableView() const { return false; }

    // --- The page's events in an accepted mode; true when the view used the event.
    virtual bool innerMousePress(QMouseEvent *, KwFigurePage *) { return false; }
    virtual bool innerAnnotationEvent(QMouseEvent *, KwFigurePage *) { return false; }
    virtual bool innerMouseRelease(QMouseEvent *, KwFigurePage *) { return false; }
    virtual bool innerDoubleClick(QMouseEvent *) { return false; }
    virtual bool innerPointerEvent(QMouseEvent *, KwFigurePage *) { return false; }
    // A key event; fresh (1): the press that selected the figure is the last one.
    virtual bool innerEvent(QEvent *, int, int) { return false; }
    virtual void innerWheel(QWheelEvent *) {}
};
