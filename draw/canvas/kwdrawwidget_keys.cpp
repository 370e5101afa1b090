// Keys on the drawing page: nudges, deletion, Escape, D, and every unused key posted on
// to the scroll area that shows the document.
#include "draw/canvas/kwdrawwidget.h"

#include "draw/kwdrawlog.h"
#include "figures/framework/kwembeddedview.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureundo.h"

#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>

#include <utility>

namespace {
// 0.05 mm with Shift alone, 1 mm with Control alone, else 0.25 mm.
double nudgeStep(Qt::KeyboardModifiers modifiers)
{
    // Keypad arrows carry the keypad flag, which is not a modifier the user holds.
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers == Qt::ShiftModifier)
        return 5;
    if (modifiers == Qt::ControlModifier)
        return 100;
    return 25;
}
} // namespace

void KwDrawWidget::keyPressEvent(QKeyEvent *event)
{
    // Past a modal dialog a key reaches the page only as one posted on before the dialog
    // opened, coming back through the window: it belongs to the page as it was then.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window()) {
        event->ignore();
        return;
    }
    // Every key repaints through one decision: a key that changed nothing (a bare
    // modifier, a key posted on, D, an arrow whose figures cannot move) paints nothing,
    // and a paint after it shows the kept picture.
    applyChange(keyChange(event));
}

KwDrawWidget::PageChange KwDrawWidget::keyChange(QKeyEvent *event)
{
    const int key = event->key();
    PageChange change = PageChange::Nothing;
    bool handled = false;
    KwFigure *single = m_Selection.size() == 1 ? m_Selection.at(0) : nullptr;
    KwEmbeddedView *view = single ? single->embeddedView() : nullptr;
    const bool interactive = view && view->isInteractiveView();
    // A key the selected figure takes changes that figure and what hangs on it, nothing
    // else: the kept picture stays, painting those afresh as a drag's frames do.
    const bool offered = interactive || (single && single->takesKeyboard());
    const bool keeps = std::exchange(m_ChangeKeepsPicture, m_ChangeKeepsPicture || offered);
    if (offered)
        selectionWillMove();
    if (interactive) {
        // A rotatable view that the last press selected is offered the keys as fresh
        // (1): it takes only those the page has no use for, so the arrows still move it.
        const bool fresh = view->isRotatableView() && m_PressedEmpty;
        handled = view->innerEvent(event, fresh ? 1 : 0, 0);
        if (handled && !fresh)
            m_PressedEmpty = false;
    }
    if (!handled && single && single->takesKeyboard() && single->keyPress(event, undoStack())) {
        handled = true;
        event->accept();
    }
    if (handled)
        change = PageChange::Selection;
    else if (offered)
        m_StillPicture.setSelectionMoved(false);
    m_ChangeKeepsPicture = keeps;
    const bool deleting = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    // A text edited in place keeps its figure.
    const PageChange deleted = m_Editing ? PageChange::Nothing : PageChange::Figures;
    if (!m_Selection.isEmpty() && !handled) {
        // With figures selected keys other than these are neither D nor posted on.
        const int step = int(nudgeStep(event->modifiers()));
        switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            deleteKey();
            event->accept();
            change = deleted;
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down: {
            const KwVector offset = key == Qt::Key_Left    ? KwVector(-step, 0)
                                    : key == Qt::Key_Right ? KwVector(step, 0)
                                    : key == Qt::Key_Up    ? KwVector(0, -step)
                                                           : KwVector(0, step);
            change = nudgedBy(offset);
            event->accept();
            break;
        }
        default:
            break;
        }
    } else if (m_LastCreated && deleting) {
        deleteKey();
        event->accept();
        change = either(change, deleted);
    } else if ((m_CreatingFigure || m_AreaSelecting) && key == Qt::Key_Escape) {
        // The select tool's rubber band counts as a figure under creation. Neither lies
        // among the page's figures: they are painted over them.
        dropCreatingFigure();
        event->accept();
        clearSelection();
        m_DragState = DragIdle;
        change = either(change, PageChange::Decorations);
    } else {
        bool used = handled;
        if (key == Qt::Key_D) {
            m_LineStyleFlag = !m_LineStyleFlag;
            emit toolChanged(6);
            used = true;
        }
        KwGraphicCollection *owner = KwGraphicBase::collection();
        QScrollArea *scroll = owner ? owner->scrollArea() : nullptr;
        // The Meta modifier marks a reposted key, which is never posted again.
        if (owner && !used && !(event->modifiers() & Qt::MetaModifier) && scroll) {
            QCoreApplication::postEvent(scroll, new QKeyEvent(QEvent::KeyPress, key,
                                                              Qt::MetaModifier, QString(),
                                                              false, 1));
            qCDebug(kwDrawLog) << "Repost keystroke" << key;
        }
    }
    return change;
}

void KwDrawWidget::deleteKey()
{
    if (m_Editing)
        return;
    if (m_LastCreated) {
        clearSelection();
        m_Selection.append(m_LastCreated);
        emit selectionChanged();
        m_LastCreated = nullptr;
    }
    deleteSelection();
}

void KwDrawWidget::nudgeSelection(double dx, double dy)
{
    applyChange(nudgedBy(KwVector(dx, dy)));
}

KwDrawWidget::PageChange KwDrawWidget::nudgedBy(const KwVector &offset)
{
    // Only the selection and what hangs on it move: the kept picture paints those afresh.
    selectionWillMove();
    m_DragLinks = std::make_unique<KwUndoChildLinks>(m_Selection);
    m_MovedBy.clear();
    translateSelection(offset);
    if (m_MovedBy.isEmpty()) {
        // Every selected figure hangs on another or is locked: nothing moved, nothing is
        // recorded or painted again.
        m_DragLinks.reset();
        m_StillPicture.setSelectionMoved(false);
        return PageChange::Nothing;
    }
    const bool keeps = std::exchange(m_ChangeKeepsPicture, true);
    for (KwFigure *figure : m_Selection)
        figure->UpdateGeometryInfo();
    // The rebuild moves the hanging points, and frees those that cannot follow, before
    // the step records them.
    rebuildSnapCandidates();
    recordTranslation();
    m_ChangeKeepsPicture = keeps;
    // The pointer has not moved: the tip it shows reads the moved figure again.
    refreshTip();
    return PageChange::Selection;
}

void KwDrawWidget::nudgeLeft(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(-nudgeStep(modifiers), 0);
}

void KwDrawWidget::nudgeUp(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(0, -nudgeStep(modifiers));
}

void KwDrawWidget::nudgeRight(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(nudgeStep(modifiers), 0);
}

void KwDrawWidget::nudgeDown(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(0, nudgeStep(modifiers));
}

void KwDrawWidget::wheelEvent(QWheelEvent *)
{
    // The collection turns the wheel into scrolling and zooming.
}
