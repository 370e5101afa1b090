// The figures from a kept picture: in the frames of a drag and at its release the ones
// that stand still, only the moving ones and what lies over them painted again; in a
// paint that changed no figure all of them.
#include "draw/canvas/kwdrawstillpicture.h"
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwdrawwidget.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/framework/kwgroupmembers.h"

#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The figure's id and where its points stand, folded into one number a word at a time
// (each frame takes one of every figure).
quint64 standingPrint(const KwFigure *figure)
{
    quint64 print = 0x9e3779b97f4a7c15ULL;
    const auto fold = [&print](quint64 value) {
        print = (print ^ value) * 0xff51afd7ed558ccdULL;
        print ^= print >> 32;
    };
    const auto bits = [](double value) {
        quint64 word = 0;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    fold(figure->uniqueId());
    const KwControlPointArray &points = figure->controlPoints();
    for (int i = 0; i < points.size(); ++i) {
        const KwVector p = points.position(i);
        fold(bits(p.x));
        fold(bits(p.y));
    }
    return print;
}

} // namespace

void KwDrawWidget::setKeepsStillFigures(bool keep)
{
    // The picture stays: every change it does not paint afresh drops it, switched on or off.
    m_KeepsStillFigures = keep;
}

bool KwDrawWidget::hasStillPicture() const
{
    return m_StillPicture.isKept();
}

void KwDrawWidget::setCurrentPage(bool current)
{
    m_IsCurrentPage = current;
    if (current)
        return;
    m_StillPicture.drop();
    // The tip of a figure here goes with the page, not at the next page's first move.
    hideTipOf(m_Figures.items());
}

int KwDrawWidget::stillPictureBuilds() const
{
    return m_StillPicture.builds();
}

int KwDrawWidget::stillPictureFigurePaints() const
{
    return m_StillPicture.figurePaints();
}

bool KwDrawWidget::stillPictureIsSettled() const
{
    const QVector<bool> &moving = m_StillPicture.moving();
    return m_StillPicture.isKept() && std::none_of(moving.begin(), moving.end(), [](bool m) { return m; });
}

void KwDrawWidget::applyChange(PageChange change)
{
    switch (change) {
    case PageChange::Nothing:
        // A paint that comes shows the kept picture (with the figures of a move announced
        // and not painted yet afresh).
        figuresStand();
        return;
    case PageChange::Decorations:
        figuresStand();
        updateDecorations();
        return;
    case PageChange::Preview:
        updateDecorations();
        return;
    case PageChange::Selection: {
        // A drag's frame paints what it moved; its release records the change.
        if (m_PressActive && (m_DragState == DragMove || m_DragState == DragControlPoint)) {
            updateDecorations();
            return;
        }
        const bool keeps = std::exchange(m_ChangeKeepsPicture, true);
        figuresStand();
        updateAll();
        m_ChangeKeepsPicture = keeps;
        return;
    }
    case PageChange::Figures:
        updateAll();
        return;
    }
}

void KwDrawWidget::updateAll()
{
    if (!m_ChangeKeepsPicture)
        m_StillPicture.drop();
    // Every change of a figure ends here, also those its points do not show: the next
    // move's rebuild takes every figure again.
    if (m_SnapEngine)
        m_SnapEngine->forgetRebuild();
    KwDrawPage::updateAll();
}

QVector<bool> KwDrawWidget::movingFigures() const
{
    return figuresHangingOn(m_Selection.items());
}

QVector<bool> KwDrawWidget::figuresHangingOn(const QVector<KwFigure *> &roots) const
{
    // A group's members are no figures of the page, but what hangs on them is, and a
    // member that hangs on another figure changes its group: each member stands for the
    // page's figure that holds it, however deep the groups nest.
    QHash<const KwFigure *, int> holder;
    const auto holdMembers = [&holder](KwFigure *group, int index, const auto &self) -> void {
        auto *members = dynamic_cast<KwGroupMembers *>(group);
        if (!members)
            return;
        for (KwFigure *member : members->groupMembers()) {
            if (member && !holder.contains(member)) {
                holder.insert(member, index);
                self(member, index, self);
            }
        }
    };
    for (int i = 0; i < m_Figures.size(); ++i) {
        if (m_Figures.at(i)->isGroup())
            holdMembers(m_Figures.at(i), i, holdMembers);
    }
    QSet<const KwFigure *> moving;
    QVector<KwFigure *> waiting = roots;
    while (!waiting.isEmpty()) {
        KwFigure *figure = waiting.takeLast();
        if (!figure || moving.contains(figure))
            continue;
        moving.insert(figure);
        for (GADDependency record : figure->dependents()) {
            if (KwFigure *child = record.childFigure(figure->factory()))
                waiting.append(child);
        }
        // A group reshaped or moved carries its members, and what hangs on them, along.
        if (figure->isGroup()) {
            if (auto *members = dynamic_cast<KwGroupMembers *>(figure)) {
                for (KwFigure *member : members->groupMembers())
                    waiting.append(member);
            }
        }
    }
    QVector<bool> flags(m_Figures.size());
    for (int i = 0; i < m_Figures.size(); ++i)
        flags[i] = moving.contains(m_Figures.at(i));
    for (auto it = holder.cbegin(); it != holder.cend(); ++it) {
        if (moving.contains(it.key()))
            flags[it.value()] = true;
    }
    return flags;
}

void KwDrawWidget::selectionWillMove()
{
    // A picture that shows these figures as they stand now would show them where they
    // were: one with no figure moving makes the first frame's pictures, knowing where
    // each figure reached before this move; another selection's goes.
    if (m_StillPicture.isKept() && m_StillPicture.moving() != movingFigures()) {
        if (stillPictureIsSettled())
            m_StillPicture.learnReach(m_Figures.items(), stillFigurePainter());
        else
            m_StillPicture.drop();
    }
    m_StillPicture.setSelectionMoved(true);
}

namespace {
// The longest a slice of a drag's preparation holds the event loop (ms): a release or a
// move waiting behind it is taken within this.
constexpr int preparationSlice = 8;
} // namespace

void KwDrawWidget::dragMayBegin()
{
    m_DragPreparation = DragPreparation::Snapping;
    const int press = ++m_PreparedPress;
    // A zero timer runs after the posted events, the press's paint among them.
    const auto slice = [this, press](const auto &self) -> void {
        if (press != m_PreparedPress || m_DragPreparation == DragPreparation::None)
            return;
        prepareDragSlice(QDeadlineTimer(preparationSlice));
        if (m_DragPreparation != DragPreparation::None)
            QTimer::singleShot(0, this, [self]() { self(self); });
    };
    QTimer::singleShot(0, this, [slice]() { slice(slice); });
}

void KwDrawWidget::finishDragPreparation()
{
    if (m_DragPreparation != DragPreparation::None)
        prepareDragSlice(QDeadlineTimer(QDeadlineTimer::Forever));
}

void KwDrawWidget::prepareDragSlice(const QDeadlineTimer &deadline)
{
    // A release, a move already seen, or another state than a drag's: the drag this work
    // was for will not come from this press.
    if (!m_LeftDown || !m_PressActive || m_MoveCount > 0
        || (m_DragState != DragMove && m_DragState != DragControlPoint)) {
        m_DragPreparation = DragPreparation::None;
        return;
    }
    if (m_DragPreparation == DragPreparation::Snapping) {
        m_DragPreparation = DragPreparation::Reach;
        if (!m_SnapEngine->rebuildsMoveInPlace()) {
            // The rebuild the first move would make in full, made now so that each move
            // rebuilds only what moved. It brings what hangs on figures up to date, which
            // on a page left up to date moves nothing: the kept picture stays unless it did.
            QVector<KwVector> before;
            const auto positions = [this](QVector<KwVector> &into) {
                for (const KwFigure *figure : m_Figures) {
                    for (int i = 0; i < figure->controlPoints().size(); ++i)
                        into.append(figure->controlPoints().position(i));
                }
            };
            positions(before);
            const bool keeps = std::exchange(m_ChangeKeepsPicture, true);
            m_SnapEngine->rebuildSnapCandidates();
            m_ChangeKeepsPicture = keeps;
            QVector<KwVector> after;
            positions(after);
            bool same = before.size() == after.size();
            for (int i = 0; same && i < before.size(); ++i)
                same = before.at(i).x == after.at(i).x && before.at(i).y == after.at(i).y;
            // The press's paint showed them where they stood before.
            if (!same) {
                m_StillPicture.drop();
                updateDecorations();
            }
        }
        if (deadline.hasExpired())
            return;
    }
    if (!m_KeepsStillFigures || !stillPictureIsSettled()) {
        m_DragPreparation = DragPreparation::None;
        return;
    }
    if (m_DragPreparation == DragPreparation::Reach) {
        if (!m_StillPicture.learnReach(m_Figures.items(), stillFigurePainter(), deadline))
            return;
        m_DragPreparation = DragPreparation::Pictures;
        if (deadline.hasExpired())
            return;
    }
    if (m_DragPreparation == DragPreparation::Pictures) {
        m_DragPreparation = DragPreparation::Layers;
        m_StillPicture.prepareDrag(m_Figures.items(), movingFigures(), stillFigurePainter());
        if (deadline.hasExpired())
            return;
    }
    if (m_StillPicture.continuePrepareDrag(m_Figures.items(), stillFigurePainter(), deadline))
        m_DragPreparation = DragPreparation::None;
}

KwDrawStillPicture::PaintFigure KwDrawWidget::stillFigurePainter() const
{
    return [this](QPainter *p, const KwFigure *figure) { figure->paintScaled(p, false, this); };
}

bool KwDrawWidget::figuresOnlyMovedByStep(bool redo, QVector<KwFigure *> &moved) const
{
    KwUndoStack *stack = undoStack();
    if (!stack || (redo ? stack->canRedo() == 0 : stack->currentStep() == 0))
        return false;
    // The records the stack replays next: the newest ones of that step.
    const QList<KwUndoRec *> &records = redo ? stack->redoList() : stack->undoList();
    const int step = redo ? stack->redoStep() : stack->currentStep();
    for (int i = records.size() - 1; i >= 0 && records.at(i)->step() == step; --i) {
        // The points that hang on the moved figures going back where they stood: they
        // are among the figures hanging on them.
        const auto *links = dynamic_cast<const KwUndoChildLinks *>(records.at(i));
        if (links && !links->changesLinks())
            continue;
        KwFigure *figure = figureOnlyMovedBy(records.at(i));
        if (!figure || m_Figures.indexOf(figure) < 0)
            return false;
        moved.append(figure);
    }
    return !moved.isEmpty();
}

void KwDrawWidget::stepHistory(bool redo)
{
    QVector<KwFigure *> moved;
    const bool onlyMoves = figuresOnlyMovedByStep(redo, moved);
    // The figures the step moves, hung on what they hang on before it and after it.
    QVector<bool> changed = onlyMoves ? figuresHangingOn(moved) : QVector<bool>();
    const bool keeps = std::exchange(m_ChangeKeepsPicture, m_ChangeKeepsPicture || onlyMoves);
    if (redo)
        KwGraphicBase::redo();
    else
        KwGraphicBase::undo();
    afterHistoryStep();
    m_ChangeKeepsPicture = keeps;
    if (!onlyMoves)
        return;
    const QVector<bool> after = figuresHangingOn(moved);
    bool covered = after.size() == changed.size();
    for (int i = 0; covered && i < changed.size(); ++i) {
        changed[i] = changed.at(i) || after.at(i);
        // The step filled every label's codes again (afterHistoryStep), and a label may
        // name a moved figure without hanging on it.
        if (!changed.at(i) && m_Figures.at(i)->type() == KwFigureType::Annotation)
            covered = false;
    }
    if (covered && m_StillPicture.resumeLastDrag(changed))
        figuresStand();
    else
        m_StillPicture.drop();
}

void KwDrawWidget::rebuildAfterMove()
{
    const bool keeps = std::exchange(m_ChangeKeepsPicture, true);
    // Only the moved figures and what hangs on them changed since the last rebuild.
    m_SnapEngine->rebuildMovedCandidates(m_Selection.items());
    m_ChangeKeepsPicture = keeps;
}

bool KwDrawWidget::stillFiguresStood(const QVector<bool> &moving) const
{
    const bool known = m_StillPicture.isKept() && m_ShownPrints.size() == m_Figures.size()
                       && moving.size() == m_Figures.size();
    bool stood = true;
    m_ShownPrints.resize(m_Figures.size());
    for (int i = 0; i < m_Figures.size(); ++i) {
        const quint64 print = standingPrint(m_Figures.at(i));
        if (known && !moving.at(i) && print != m_ShownPrints.at(i))
            stood = false;
        m_ShownPrints[i] = print;
    }
    return stood || !m_StillPicture.isKept();
}

bool KwDrawWidget::paintStillAndMoving(QPainter *painter, const QRect &page) const
{
    // Switched off, the picture stays as it was made: the next paint that keeps the
    // figures uses it again.
    if (!m_KeepsStillFigures) {
        m_StillPicture.takeFiguresStand();
        return false;
    }
    // Click regions fill from every figure around them, a text laid out for output shows
    // otherwise than on the screen, a text edited in place changes with each key, and a
    // rotation turns the figures as it paints them.
    const bool kept = !m_Rotating && !m_Editing
                      && std::none_of(m_Figures.begin(), m_Figures.end(), [](const KwFigure *f) {
                             return f->isClickRegion()
                                    || (f->editData() && f->editData()->renderFlag());
                         });
    if (!kept) {
        m_StillPicture.drop();
        m_StillPicture.setSelectionMoved(false);
        m_StillPicture.takeFiguresStand();
        return false;
    }
    // A press that has not moved yet changed nothing: its paint shows the figures as
    // they stand.
    const bool dragging = m_LeftDown && m_MoveCount > 0
                          && (m_DragState == DragControlPoint || m_DragState == DragMove);
    // Outside a drag the picture is shown only where the page knows that no figure changed
    // since the last paint, but those the picture paints afresh.
    const bool stand = m_StillPicture.takeFiguresStand();
    if (!dragging && !stand) {
        m_StillPicture.drop();
        m_StillPicture.setSelectionMoved(false);
    }
    QVector<bool> moving;
    if (m_StillPicture.isResumed()) {
        // An undo or a redo of the last drag: the figures that drag moved.
        moving = m_StillPicture.moving();
    } else if (dragging || m_StillPicture.selectionMoved()) {
        moving = movingFigures();
    } else {
        // Nothing changed since the last frame: it holds every figure as it stands.
        m_StillPicture.settle();
        moving = QVector<bool>(m_Figures.size(), false);
    }
    // A figure the picture shows still that moved since the last frame (a point put back
    // on what it hangs on by a rebuild that kept the picture) would show where it stood:
    // the picture is made again.
    if (!stillFiguresStood(moving))
        m_StillPicture.drop();
    const double zoom = viewScale();
    const bool painted = m_StillPicture.paint(
        painter, page, m_Figures.items(), moving,
        [this, zoom](QPainter *p) { m_Grid.paint(p, zoom); }, stillFigurePainter());
    if (!painted) {
        m_ShownPrints.clear();
        return false;
    }
    m_StillPicture.setSelectionMoved(false);
    // Past the drag (its release) the frame just painted holds every figure.
    if (!dragging)
        m_StillPicture.settle();
    return true;
}
