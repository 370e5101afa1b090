// The graph widget's input: every key, mouse and wheel event goes to the interaction
// controller, and the widget repaints when the controller asks for it.
#include "graph/widget/kwgraphwidget.h"

#include "graph/controller/kwg5uiinterface.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

void KwGraphWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && controller
        && controller->mousePress(event, this, &tipAnnotation))
        updateAll();
}

void KwGraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (undoStack() && controller
        && controller->mouseMove(event, this, undoStack(), &tipAnnotation))
        updateAll();
}

void KwGraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!undoStack() || !controller)
        return;
    if (event->button() == Qt::RightButton
        && controller->contextMenu(event, this, undoStack(), &tipAnnotation)) {
        setModified(true);
        updateAll();
    }
    if (event->button() == Qt::LeftButton) {
        if (controller->mouseRelease(event, this, undoStack(), &tipAnnotation))
            setModified(true);
        updateAll();
    }
}

void KwGraphWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (undoStack() && event->button() == Qt::LeftButton)
        emit changeToSelectMode();
}

void KwGraphWidget::wheelEvent(QWheelEvent *event)
{
    if (undoStack() && controller && controller->wheel(event, this, undoStack()))
        updateAll();
}

void KwGraphWidget::keyPressEvent(QKeyEvent *event)
{
    if (undoStack() && controller
        && controller->keyPress(this, undoStack(), event, &tipAnnotation))
        updateAll();
}

void KwGraphWidget::resizeEvent(QResizeEvent *event)
{
    KwGraphicBase::resizeEvent(event);
    emit setRectCalled();
    if (is3D())
        space.refitRequested = true;
    // The page as the next paint draws it is laid out and sampled now, so that paint
    // only draws.
    layOutIn(pageRectangle(), logicalDpiX(), 1, false);
    if (is3D())
        updateAll();
}
