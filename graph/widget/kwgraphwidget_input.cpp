// The graph widget's input: every key, mouse and wheel event goes to the scene's
// interaction controller, and the widget repaints when the controller asks for it.
#include "graph/widget/kwgraphwidget.h"

#include "graph/controller/kwg5uiinterface.h"
#include "graph/scene/kwgraphscene.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

// A press needs a controller but no undo stack, unlike the other handlers that pass one on. Other
// buttons do nothing here; the right one acts on release.
void KwGraphWidget::mousePressEvent(QMouseEvent *event)
{
    KwG5UiInterface *controller = m_scene->controller();
    if (event->button() == Qt::LeftButton && controller
        && controller->mousePress(event, m_scene.get(), &m_scene->tipAnnotation()))
        updateAll();
}

// Mouse tracking is on, so this also runs while no button is held.
void KwGraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    KwG5UiInterface *controller = m_scene->controller();
    if (undoStack() && controller
        && controller->mouseMove(event, m_scene.get(), undoStack(), &m_scene->tipAnnotation()))
        updateAll();
}

void KwGraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    KwG5UiInterface *controller = m_scene->controller();
    if (!undoStack() || !controller)
        return;
    // The button is the one whose release caused the event, so at most one of the two branches
    // runs. The graph counts as modified only when the controller reports that the menu did
    // something.
    if (event->button() == Qt::RightButton
        && controller->contextMenu(event, m_scene.get(), undoStack(), &m_scene->tipAnnotation())) {
        setModified(true);
        updateAll();
    }
    if (event->button() == Qt::LeftButton) {
        if (controller->mouseRelease(event, m_scene.get(), undoStack(), &m_scene->tipAnnotation()))
            setModified(true);
        // A left release repaints whatever the controller answers, since a drag may end without an
        // edit; only the modified mark depends on the answer.
        updateAll();
    }
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so the
// controller does not get that press, though the release after it still reaches mouseReleaseEvent.
void KwGraphWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (undoStack() && event->button() == Qt::LeftButton)
        emit changeToSelectMode();
}

void KwGraphWidget::wheelEvent(QWheelEvent *event)
{
    KwG5UiInterface *controller = m_scene->controller();
    if (undoStack() && controller && controller->wheel(event, m_scene.get(), undoStack()))
        updateAll();
}

void KwGraphWidget::keyPressEvent(QKeyEvent *event)
{
    KwG5UiInterface *controller = m_scene->controller();
    if (undoStack() && controller
        && controller->keyPress(m_scene.get(), undoStack(), event, &m_scene->tipAnnotation()))
        updateAll();
}

void KwGraphWidget::resizeEvent(QResizeEvent *event)
{
    KwGraphicBase::resizeEvent(event);
    emit setRectCalled();
    KwGraphScene &scene = *m_scene;
    // The refit is requested before layOutIn, so that the layout below can already take it into
    // account.
    if (scene.is3D())
        scene.requestSpaceRefit();
    // The page as the next paint draws it is laid out and sampled now, so that paint
    // only draws.
    scene.layOutIn(pageRectangle(), logicalDpiX(), 1, false);
    if (scene.is3D())
        updateAll();
}
