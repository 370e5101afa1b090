// Mouse input on the drawing page: the drag states (move, control point, rotate, the
// three selection icons), clicks, double clicks, the right button and the status texts.
// The per-mode steps of figure creation are the canvas's creation code.
#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawstillpicture.h"
#include "draw/canvas/kwdrawwidget.h"

#include "draw/kwdrawlog.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwembeddedview.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/gad/gadsettings.h"

#include "foundation/record/kwsettingsbatch.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// A release this close to its press (page units) is a click.
constexpr double clickDistance = 100.0;
// A pointer that jumps this far between two events gets grid attraction only.
constexpr double fastStep = 500.0;
// The tool code of searches that serve no tool (it avoids the angle-mark search).
constexpr int editCode = 70;
constexpr int hungAnnotationType = 68;

// The drawing's dimension scale and unit, which the dimension and line dialogs edit for
// the whole drawing: undo and redo each swap the values held with the page's.
class KwUndoDrawingScale : public KwUndoRec
{
public:
    explicit KwUndoDrawingScale(KwDrawWidget *page)
        : m_page(page), m_scale(page->dimensionsScale()), m_unit(page->dimensionsUnit())
    {
    }
    void undo() override { swap(); }
    void redo() override { swap(); }

private:
    void swap()
    {
        const QString scale = m_page->dimensionsScale();
        const int unit = m_page->dimensionsUnit();
        m_page->setDimensions(m_scale, m_unit);
        m_scale = scale;
        m_unit = unit;
    }

    KwDrawWidget *m_page;
    QString m_scale;
    int m_unit;
};

bool held(Qt::KeyboardModifier modifier)
{
    return KwKeyboard::modifiers() & modifier;
}

double vectorLength(const KwVector &v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
} // namespace

void KwDrawWidget::storePointer(QMouseEvent *event)
{
    m_PointerRecord.global = event->globalPos();
    m_PointerRecord.page = toPage(event->pos());
    m_PointerRecord.position = KwVector(m_PointerRecord.page.x(), m_PointerRecord.page.y());
}

int KwDrawWidget::creationModeOf(int tool) const
{
    // The compass asks for its opening first.
    if (tool == 12 && m_CompassSpread.spread() == -1)
        return 0;
    return creationMode(tool);
}

int KwDrawWidget::attractionLevel() const
{
    return GADSettings::attractionMode();
}

void KwDrawWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        rightPress(event);
    else if (event->button() == Qt::LeftButton)
        leftPress(event);
}

void KwDrawWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        rightRelease(event);
    else if (event->button() == Qt::LeftButton)
        leftRelease(event);
}

void KwDrawWidget::leftPress(QMouseEvent *event)
{
    endTextEdit();
    const QPoint page = toPage(event->pos());
    const KwVector p(page.x(), page.y());
    const bool onDelete = !m_Selection.isEmpty() && nearIcon(p, m_DeletePos);
    const bool onProperties = m_Selection.size() == 1 && m_Selection.at(0)->hasPropertiesDialog()
        && nearIcon(p, m_PropertiesPos);
    if (onDelete || onProperties)
        m_SavedPointerRecord = m_PointerRecord;
    storePointer(event);
    m_PressPosition = page;
    m_MoveCount = 0;
    m_LeftDown = true;
    if (!m_PressSettings) {
        m_PressSettings = std::make_unique<KwSettingsReadBatch>();
        // Opened here, so that no move opens the settings file.
        KwSettingsReader opened;
    }
    m_StepBeforePress = undoStack()->currentStep();
    m_Mode = creationModeOf(m_CurrentTool);
    const GADAttractedPoint attracted = attract(p, attractionLevel(), nullptr, m_CurrentTool, 1);
    const QPoint q = attracted.snapPosition().toQPointF().toPoint();
    if (m_CurrentTool != m_PreviousTool && m_DragState == DragCreate) {
        // What the last tool left unfinished goes; this press starts afresh.
        setFocus();
        forgetCreationState();
    }
    if (m_DragState != DragCreate) {
        m_PressPoint = p;
        m_PressAttracted = q;
        m_AttractedPoint = attracted;
    }
    m_PreviousTool = m_CurrentTool;
    m_LastDragPos = p;
    m_PressActive = true;
    m_PressedEmpty = false;
    m_LastCreated = nullptr;

    bool toMany = m_Selection.size() >= 2;
    if (!toMany) {
        if (m_Selection.isEmpty())
            m_PressedEmpty = true;
        if (onDelete || onProperties) {
            m_DragState = onDelete ? DragDeleteIcon : DragPropertiesIcon;
            m_Mode = ModeEdit;
            m_PointerRecord = m_SavedPointerRecord;
            return;
        }
        m_HandleIndex = handleAt(p);
        if (m_CurrentTool == 0 && m_HandleIndex == -1 && m_MovedSinceClick) {
            KwFigure *before = m_Selection.size() == 1 ? m_Selection.at(0) : nullptr;
            SelectPoint(p);
            applyFormatPainter();
            // The graph editor's mode stays while the press stays on the same graph.
            const bool sameView = before && m_Selection.size() == 1 && m_Selection.at(0) == before;
            if (!sameView)
                m_GraphEditMode = 0;
            m_MovedSinceClick = false;
        }
        if (!m_Selection.isEmpty()) {
            m_HandleIndex = handleAt(p);
            if (m_HandleIndex < 0) {
                toMany = true;
            } else {
                m_DragState = DragControlPoint;
                m_Mode = ModeEdit;
                if (m_Selection.at(0)->isGroup())
                    m_Snapping = false;
                beginControlPointDrag();
                return;
            }
        } else {
            if (m_CreatingFigure)
                return;
            if (held(Qt::ShiftModifier) && m_CurrentTool == 0) {
                m_DragState = DragShiftArea;
                return;
            }
            m_DragState = DragCreate;
            if (m_Mode == 1 || m_Mode == 5)
                m_PressPoint = p;
            creationPress(attracted, p);
            return;
        }
    }

    if (nearIcon(p, m_DeletePos) && !m_Selection.isEmpty()) {
        m_DragState = DragDeleteIcon;
        m_Mode = ModeEdit;
        return;
    }
    if (m_RotateShown && nearIcon(p, m_RotatePos)) {
        m_DragState = DragRotate;
        m_Mode = ModeEdit;
        beginRotation();
        return;
    }
    if (selectionNear(p)) {
        beginMove(event);
        return;
    }
    if (held(Qt::ControlModifier))
        return;
    SelectPoint(p);
    applyFormatPainter();
    if (m_Selection.isEmpty()) {
        if (m_CreatingFigure)
            return;
        m_DragState = DragCreate;
        creationPressAfterSelection(attracted, p);
        return;
    }
    m_HandleIndex = handleAt(p);
    m_Mode = ModeEdit;
    if (m_HandleIndex >= 0) {
        m_DragState = DragControlPoint;
        beginControlPointDrag();
    } else {
        beginMove(event);
    }
}

void KwDrawWidget::beginMove(QMouseEvent *event)
{
    m_DragState = DragMove;
    m_Mode = ModeEdit;
    m_MoveReference = firstControlPoint();
    m_DragLinks = std::make_unique<KwUndoChildLinks>(m_Selection);
    m_MovedBy.clear();
    if (KwEmbeddedView *view = viewInEditMode(firstFigure())) {
        view->innerMousePress(event, this);
    } else {
        // The press took the figures as they stand: the kept picture of them stays.
        applyChange(PageChange::Nothing);
        dragMayBegin();
    }
}

void KwDrawWidget::mouseMoveEvent(QMouseEvent *event)
{
    storePointer(event);
    if (event->globalPos() == m_LastGlobalPos)
        return;
    m_LastGlobalPos = event->globalPos();
    m_MovedSinceClick = true;
    // What a drag needs and the pauses since its press did not make yet, made before
    // this move changes anything.
    if (m_PressActive)
        finishDragPreparation();
    KwVector p = m_PointerRecord.position;
    const KwVector step = p - m_LastDragPos;
    const int level = vectorLength(step) < fastStep ? attractionLevel() : qMin(attractionLevel(), 1);
    m_PreviewSearched = false;

    if (!m_PressActive) {
        m_Mode = creationModeOf(m_CurrentTool);
        // Between the clicks of a figure the preview is searched as the next click will
        // be, so that the figure lands where the preview showed it.
        const bool clicking = m_CreatingFigure && placesPointsByClicks(m_Mode);
        m_CurrentPoint = clicking ? attract(p, level, m_CreatingFigure, m_CurrentTool,
                                            guideAnchor(m_CreatingFigure))
                                  : attract(p, level, nullptr, m_CurrentTool, 1);
        m_PreviewPointer = p;
        m_PreviewSearched = clicking && level >= attractionLevel();
        showPointStatus(m_CurrentPoint);
        creationHover();
    } else {
        switch (m_DragState) {
        case DragCreate:
            if (m_Mode == 1 && m_CurrentTool == 0) {
                // The select tool drags a rubber band from the press, over the figures.
                m_AreaSelecting = true;
                m_CurrentPoint = attract(p, level, nullptr, editCode, 1);
                m_AreaCorner = m_CurrentPoint.snapPosition();
                showPointStatus(m_CurrentPoint);
            } else {
                creationMove(p, level);
            }
            break;
        case DragMove: {
            KwFigure *first = firstFigure();
            if (!first)
                break;
            const bool control = held(Qt::ControlModifier);
            KwVector delta = step;
            if (m_Selection.size() == 1) {
                m_CurrentPoint = attract(p, level, first, editCode, 1);
                if (first->type() == KwFigureType::FloodFill) {
                    emit showStatus(first->measurementText(), 5000);
                    break;
                }
                if (attractionLevel() >= 1 && !control && first->attractionLimit() > 0) {
                    delta = gridStep(p);
                    p = KwVector(int(m_LastDragPos.x + delta.x), int(m_LastDragPos.y + delta.y));
                }
                KwEmbeddedView *view = viewInEditMode(first);
                if (view && view->innerAnnotationEvent(event, this)) {
                    emit showStatus(first->measurementText(), 5000);
                    break;
                }
                moveSelection(delta);
                // The figure's measurement where this move left it.
                emit showStatus(first->measurementText(), 5000);
            } else {
                m_CurrentPoint = attract(p, 0, first, editCode, 1);
                showPointStatus(m_CurrentPoint);
                if (attractionLevel() >= 1 && !control) {
                    delta = gridStep(p);
                    p = KwVector(int(m_LastDragPos.x + delta.x), int(m_LastDragPos.y + delta.y));
                }
                moveSelection(delta);
            }
            break;
        }
        case DragControlPoint: {
            KwFigure *first = firstFigure();
            if (!first)
                break;
            m_CurrentPoint = attract(p, level, first, editCode, guideAnchor(first, m_HandleIndex));
            if (m_Selection.size() > 1) {
                showPointStatus(m_CurrentPoint);
                m_DragState = DragIdle;
                break;
            }
            const bool measure = m_StatusText == tr("Grid Point");
            if (vectorLength(step) > 0)
                moveControlPoint(m_HandleIndex, m_CurrentPoint, p, false);
            // The figure's measurement where this move left it, not where the last one did.
            if (measure)
                emit showStatus(first->measurementText(), 5000);
            break;
        }
        case DragShiftArea:
            break;
        case DragRotate:
            rotateSelection(p, held(Qt::ShiftModifier));
            break;
        default:
            // A press on an icon, or none, that is dragged is cancelled.
            m_PressActive = false;
            dropCreatingFigure();
            break;
        }
        if (m_RightDown) {
            if (KwAnnotationRelay *relay = annotationRelay())
                relay->setTipDisplayed(false);
        } else {
            updateHoverTip(p);
        }
        // A drag's frame shows what it moved over the others' kept picture; a rubber
        // band lies over the figures; a figure made or turned is painted with them all.
        if (!m_Editing) {
            const bool dragged = m_DragState == DragMove || m_DragState == DragControlPoint;
            applyChange(dragged ? PageChange::Selection
                        : m_AreaSelecting && m_DragState == DragCreate ? PageChange::Decorations
                                                                        : PageChange::Preview);
        }
    }
    if (!m_PressActive) {
        emit changeCursor(m_CurrentTool != 0 ? 2 : 0);
        m_LastDragPos = p;
        updateHoverTip(p);
        // Hovering changes the tip, the guide and a preview, which lie over the figures.
        applyChange(m_Editing ? PageChange::Nothing : PageChange::Decorations);
    }
    m_LastDragPos = p;
    ++m_MoveCount;
    if (m_CreatingFigure && !m_PreviewSearched && level < attractionLevel())
        QTimer::singleShot(0, this, [this]() { refinePreview(); });
}

KwVector KwDrawWidget::gridStep(const KwVector &p) const
{
    const KwVector before = m_LastDragPos - m_PressPoint;
    const KwVector after = p - m_PressPoint;
    const KwVector oldPoint(m_Grid.snapPoint(QPoint(int(before.x), int(before.y))));
    const KwVector newPoint(m_Grid.snapPoint(QPoint(int(after.x), int(after.y))));
    qCDebug(kwDrawLog) << "OldPoint" << oldPoint.x << oldPoint.y << "NewPoint" << newPoint.x
                       << newPoint.y;
    if (newPoint.fuzzyEquals(oldPoint.x, oldPoint.y))
        return KwVector(0, 0);
    return newPoint - oldPoint;
}

void KwDrawWidget::moveSelection(const KwVector &delta)
{
    selectionWillMove();
    for (KwFigure *figure : m_Selection)
        figure->refreshDependentGeometry(0);
    translateSelection(delta);
    rebuildAfterMove();
}

void KwDrawWidget::moveControlPoint(int index, const GADAttractedPoint &point, const KwVector &p,
                                    bool final)
{
    KwFigure *figure = firstFigure();
    if (!figure || index < 0 || index >= figure->controlPoints().size())
        return;
    selectionWillMove();
    for (KwFigure *selected : m_Selection)
        selected->refreshDependentGeometry(0);
    const GADDependency before = figure->controlPoints().at(index).dependency();
    figure->ModifyCP(index, point, p, final, false);
    // The parents heard of the point's record when the drag began: they hear of it again
    // when a move changed it (a drag long enough frees the point) and when the drag ends,
    // which stores what the point was dropped on.
    const GADDependency &after = figure->controlPoints().at(index).dependency();
    if (final || !KwDependencies::sameRecord(before, after))
        KwDependencies::registerRecord(after, GADFactory::global(), int(figure->uniqueId()));
}

void KwDrawWidget::beginControlPointDrag()
{
    // The press took a handle: no figure changed, the kept picture of them stays.
    applyChange(PageChange::Nothing);
    // A press on a handle nearly always begins a drag of it.
    dragMayBegin();
    m_DragStartCopies.clear();
    m_DragLinks = std::make_unique<KwUndoChildLinks>(m_Selection);
    if (m_Selection.isEmpty() || m_HandleIndex < 0)
        return;
    KwFigure *figure = m_Selection.at(0);
    if (m_HandleIndex < figure->controlPoints().size()) {
        const GADDependency &dependency = figure->controlPoints().at(m_HandleIndex).dependency();
        m_DragStartPoint = GADAttractedPoint(figure->controlPoints().position(m_HandleIndex));
        m_DragStartPoint.setDependency(dependency);
        // Once for the drag: its moves register the point only when they change it.
        KwDependencies::registerRecord(dependency, GADFactory::global(), int(figure->uniqueId()));
    }
    for (KwFigure *selected : m_Selection) {
        if (!dynamic_cast<KwGroupMembers *>(selected) && !selected->dragUndoneByCopy())
            continue;
        if (KwUndoRec *copy = selected->makeUndoCopy())
            m_DragStartCopies.emplace_back(selected,
                                           std::make_unique<KwUndoFigReshape>(selected, copy));
    }
}

void KwDrawWidget::recordControlPointMove(int index, const GADAttractedPoint &after,
                                          const GADAttractedPoint &before,
                                          const KwVector &positionAfter,
                                          const KwVector &positionBefore)
{
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    for (KwFigure *figure : m_Selection) {
        auto copy = std::find_if(m_DragStartCopies.begin(), m_DragStartCopies.end(),
                                 [figure](const auto &entry) { return entry.first == figure; });
        KwUndoRec *record = nullptr;
        if (copy != m_DragStartCopies.end())
            record = copy->second.release();
        else
            record = new KwUndoFigModifyCP(figure, index, after, before, positionAfter,
                                           positionBefore);
        if (!stack->addRecord(record))
            delete record;
    }
    recordFreedLinks();
    stack->endGroup();
    m_DragStartCopies.clear();
}

void KwDrawWidget::recordFreedLinks()
{
    // Within the drag's undo group: undone first, the points hang as before the drag
    // and follow their parents back.
    std::unique_ptr<KwUndoChildLinks> links = std::move(m_DragLinks);
    if (links && links->takeAfter() && undoStack()->addRecord(links.get()))
        links.release();
}

void KwDrawWidget::beginRotation()
{
    // A point hanging on a turned circle keeps its place along it by a new parameter,
    // which the figures' own copies do not hold.
    m_DragLinks = std::make_unique<KwUndoChildLinks>(m_Selection);
    for (KwFigure *figure : m_Selection)
        figure->beginRotation(KwVector(m_RotationPivot.x(), m_RotationPivot.y()));
    m_Rotating = true;
}

void KwDrawWidget::rotateSelection(const KwVector &p, bool stepped)
{
    const KwVector v = p - KwVector(m_RotationPivot.x(), m_RotationPivot.y());
    const bool still = std::fabs(v.x) <= 1e-8 && std::fabs(v.y) <= 1e-8;
    const double direction = still ? 1000.0 : std::atan2(-v.y, v.x);
    const double angle = 90.0 - 57.29577951 * direction;
    for (KwFigure *figure : m_Selection)
        figure->setRotation(angle, stepped ? 1 : 0);
}

void KwDrawWidget::endRotation()
{
    m_Rotating = false;
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    for (KwFigure *figure : m_Selection) {
        stack->addRecord(figure->makeUndoCopy());
        figure->finishRotation();
        figure->setDrawMode(0);
    }
    for (KwFigure *figure : m_Selection)
        figure->finishEdit();
    recordFreedLinks();
    stack->endGroup();
    rebuildSnapCandidates();
}

void KwDrawWidget::applyFormatPainter()
{
    if (!m_FormatPainterArmed || m_Selection.size() != 1)
        return;
    KwFigure *figure = m_Selection.at(0);
    if (KwUndoRec *record = figure->makeUndoCopy()) {
        KwUndoStack *stack = undoStack();
        stack->beginGroup();
        if (!stack->addRecord(record))
            delete record;
        stack->endGroup();
    }
    if (m_FormatPainterSource)
        figure->copyStyleFrom(m_FormatPainterSource);
    m_FormatPainterArmed = false;
    m_FormatPainterSource = nullptr;
    // The press took the style of the figure before it was painted.
    syncCurrentStyle();
    m_StillPicture.drop();
    emit selectionChanged();
}

void KwDrawWidget::showPointStatus(const GADAttractedPoint &point)
{
    const KwVector shown = point.toDisplayUnits();
    const QString text = QStringLiteral("(%1,%2)").arg(shown.x, 2, 'g').arg(shown.y, 2, 'g');
    // The status bar echoes what is shown here; its own part before the position is
    // kept so that positions do not pile up move after move.
    const QString kind = m_StatusText.section(QStringLiteral(" - ("), 0, 0);
    if (!kind.isEmpty() && kind != tr("Point"))
        emit showStatus(kind + QStringLiteral(" - ") + text, 2000);
}

void KwDrawWidget::leftRelease(QMouseEvent *event)
{
    storePointer(event);
    m_Snapping = true;
    // No drag comes from this press: what its pauses made stays for a press on the same
    // figures, the rest is not made.
    m_DragPreparation = DragPreparation::None;
    if (!m_PressActive) {
        m_LeftDown = false;
        m_PressSettings.reset();
        return;
    }
    m_PressActive = false;
    const KwVector p = m_PointerRecord.position;
    // A release that ends a move or a control-point drag changes only what the drag
    // moved (a view in its edit mode takes the release itself); a click of the select
    // tool off the figures changes none: the kept picture of the figures stays.
    const bool onlyMoved = ((m_DragState == DragMove || m_DragState == DragControlPoint)
                            && !viewInEditMode(m_Selection.size() == 1 ? m_Selection.at(0) : nullptr))
                           || (m_DragState == DragCreate && m_CurrentTool == 0 && !m_CreatingFigure);
    const bool keeps = std::exchange(m_ChangeKeepsPicture, onlyMoved || m_ChangeKeepsPicture);
    // A press on a figure released where it was, the pointer never moved, moved nothing:
    // the snap candidates stand as they are.
    const bool unmoved = onlyMoved && m_MoveCount == 0;
    GADAttractedPoint attracted;
    if (m_DragState == DragMove) {
        if (!unmoved)
            rebuildSnapCandidates();
        attracted = attract(p, 0, nullptr, editCode, 1);
    } else if (m_DragState == DragControlPoint) {
        if (!unmoved)
            rebuildSnapCandidates();
        if (m_Selection.size() == 1)
            attracted = attract(p, attractionLevel(), m_Selection.at(0), editCode,
                                guideAnchor(m_Selection.at(0), m_HandleIndex));
    } else {
        attracted = attract(p, 0, nullptr, editCode, 1);
    }
    const KwVector d = m_PressPoint - p;
    const bool creating = m_Mode == 2 || m_Mode == 3 || m_Mode == 4 || m_Mode == 5
                          || m_Mode == 12 || m_Mode == 13;
    // A figure placed click by click takes each further click as its next point, one back
    // on its first point too (the press point stays that of the first click).
    const bool placing = m_CreatingFigure && placesPointsByClicks(m_Mode);
    const bool clicked = vectorLength(d) < clickDistance && !creating && !placing;
    if (clicked) {
        if (m_CurrentTool == 0) {
            if (held(Qt::ControlModifier))
                toggleSelection(p);
            else if (held(Qt::ShiftModifier))
                SelectPoint(p);
            applyFormatPainter();
        }
        if (m_CreatingFigure || m_AreaSelecting) {
            dropCreatingFigure();
            m_DragState = DragIdle;
        } else if (m_DragState == DragCreate) {
            creationClickWithoutFigure();
        } else if (m_DragState == DragMove) {
            if (KwEmbeddedView *view = viewInEditMode(m_Selection.size() == 1 ? m_Selection.at(0) : nullptr)) {
                view->innerMouseRelease(event, this);
                m_StillPicture.drop();
            }
            m_DragState = DragIdle;
        } else if (m_DragState == DragRotate) {
            endRotation();
            m_DragState = DragIdle;
        } else if (m_DragState == DragDeleteIcon) {
            m_DragState = DragIdle;
            deleteSelection();
        } else if (m_DragState == DragPropertiesIcon) {
            m_DragState = DragIdle;
            m_PointerRecord = m_SavedPointerRecord;
            editFigureProperties();
        } else {
            m_DragState = DragIdle;
        }
    } else {
        switch (m_DragState) {
        case DragCreate:
            if (m_AreaSelecting) {
                const QPoint from = m_PressPoint.toQPointF().toPoint();
                const QPoint to = attracted.snapPosition().toQPointF().toPoint();
                m_AreaSelecting = false;
                selectInRect(QRect(from, to));
                m_DragState = DragIdle;
            } else {
                creationRelease(p, event);
                if (!m_CreatingFigure)
                    m_DragState = DragIdle;
            }
            break;
        case DragMove: {
            m_DragState = DragIdle;
            KwEmbeddedView *view = viewInEditMode(m_Selection.size() == 1 ? m_Selection.at(0) : nullptr);
            if (!(view && view->innerMouseRelease(event, this)))
                recordTranslation();
            // The rebuild above already holds the figures where the move left them,
            // unless a view took the release and changed inside.
            if (!onlyMoved)
                rebuildSnapCandidates();
            m_HandleIndex = -1;
            break;
        }
        case DragControlPoint:
            m_DragState = DragIdle;
            if (!m_Selection.isEmpty() && m_HandleIndex >= 0) {
                moveControlPoint(m_HandleIndex, attracted, p, true);
                recordControlPointMove(m_HandleIndex, attracted, m_DragStartPoint, p, m_PressPoint);
            }
            m_HandleIndex = -1;
            break;
        case DragRotate:
            endRotation();
            m_DragState = DragIdle;
            break;
        default:
            break;
        }
    }
    m_LeftDown = false;
    updateHoverTip(p);
    m_PressSettings.reset();
    // A click that only picks a figure changes nothing that is saved.
    if (!clicked || undoStack()->currentStep() != m_StepBeforePress)
        setModified(true);
    applyChange(onlyMoved ? PageChange::Selection : PageChange::Figures);
    m_ChangeKeepsPicture = keeps;
}

void KwDrawWidget::discardStepsTo(int step)
{
    KwUndoStack *stack = undoStack();
    while (stack->currentStep() > step && !stack->undoList().isEmpty()) {
        const int before = stack->currentStep();
        const int records = stack->undoList().size();
        stack->dropLastRecord();
        if (stack->currentStep() == before && stack->undoList().size() == records)
            break;
    }
}

void KwDrawWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    storePointer(event);
    endTextEdit();
    const KwVector p = m_PointerRecord.position;
    if (m_CreatingFigure) {
        const bool polygon = m_CurrentTool == 36;
        endPolygon();
        if (polygon) {
            applyChange(PageChange::Figures);
            return;
        }
    }
    if (m_Mode == 2 || m_Mode == 3 || m_Mode == 4 || m_Mode == 13) {
        // The first click of the double click made a figure: it goes, and with it
        // exactly the undo steps that click recorded.
        if (m_LastCreated) {
            m_Selection.clear();
            m_Selection.append(m_LastCreated);
            emit selectionChanged();
            m_LastCreated = nullptr;
        }
        deleteSelection();
        discardStepsTo(m_StepBeforePress);
    }
    SelectPoint(p);
    applyFormatPainter();
    if (m_Selection.size() == 1) {
        KwFigure *figure = m_Selection.at(0);
        KwEmbeddedView *view = figure->embeddedView();
        bool taken = false;
        if (KwEmbeddedView *inMode = viewInEditMode(figure))
            taken = inMode->innerDoubleClick(event);
        // The view's dialog may have changed what the editor beside it offers (a solid
        // of revolution brings the volume slider and the 3-D buttons).
        if (taken)
            emit selectionChanged();
        // A view that does not take the double click itself opens its properties.
        if (!taken && view && view->isInteractiveView() && figure->hasPropertiesDialog())
            editFigureProperties();
        // A text box or an annotation figure opens its text for editing.
        if (editsInPlace(figure))
            beginTextEdit(figure);
    }
    if (m_CurrentTool != 0) {
        clearSelection();
        m_CurrentTool = 0;
        rebuildSnapCandidates();
    }
    emit transientPropertiesChanged();
    emit toolChanged(0);
    m_DragState = DragIdle;
    applyChange(PageChange::Figures);
}

void KwDrawWidget::rightPress(QMouseEvent *event)
{
    storePointer(event);
    m_MoveCount = 0;
    m_RightDown = true;
    m_Mode = creationModeOf(m_CurrentTool);
}

void KwDrawWidget::rightRelease(QMouseEvent *event)
{
    storePointer(event);
    endTextEdit();
    if (!m_LeftDown) {
        const KwVector p = m_PointerRecord.position;
        // The click acts on the figure under the pointer; the selected figure keeps it
        // only when the pointer is on it or on no figure at all.
        const double tolerance = selectTolerance() / viewScale();
        if (m_Selection.size() != 1
            || (!m_Selection.at(0)->Near(p, tolerance) && figureNear(p, tolerance)))
            SelectPoint(p);
        if (endPolygon()) {
            m_RightDown = false;
            applyChange(PageChange::Figures);
            return;
        }
        KwFigure *figure = m_Selection.size() == 1 ? m_Selection.at(0) : nullptr;
        KwEmbeddedView *view = viewInEditMode(figure);
        if (view && m_DragState != DragControlPoint && view->innerPointerEvent(event, this)) {
            figure->updateDependents(0);
            refreshTip();
            m_RightDown = false;
            // So does the command of the view's menu.
            emit selectionChanged();
            // The command the figure's menu ran (a properties dialog, say) shows at once.
            applyChange(PageChange::Figures);
            return;
        }
        if (!runContextMenu(event))
            editFigureProperties();
        m_DragState = DragIdle;
    }
    m_RightDown = false;
    applyChange(PageChange::Figures);
}

void KwDrawWidget::editFigureProperties()
{
    if (m_Selection.size() != 1 || m_DragState == DragControlPoint) {
        if (m_CurrentTool == 47 || m_CurrentTool == 12)
            m_CompassSpread.reset();
        syncCurrentStyle();
        return;
    }
    KwFigure *figure = m_Selection.at(0);
    KwUndoStack *stack = undoStack();
    const int stepBefore = stack->currentStep();
    // A figure without a view inside it is all in its record text, and its dialog has
    // closed when editProperties returns: the text tells whether the dialog changed it.
    // A statistics graph's window stays open, and this step undoes what is typed there.
    const bool comparable = !figure->embeddedView() && figure->type() != KwFigureType::StatGraph;
    const QString recordBefore = comparable ? figure->toRecordText(1) : QString();
    const QString scaleBefore = m_DimensionsScale;
    const int unitBefore = m_DimensionsUnit;
    stack->beginGroup();
    if (KwUndoRec *record = figure->makeUndoCopy()) {
        if (!stack->addRecord(record))
            delete record;
        // The step also brings back the drawing's scale, should the dialog change it.
        auto *scale = new KwUndoDrawingScale(this);
        if (!stack->addRecord(scale))
            delete scale;
    }
    stack->endGroup();
    int result = 0;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    KwEmbeddedView *view = figure->embeddedView();
    KwEmbeddedView *inMode = viewInEditMode(figure);
    if (view && view->hasSingleInnerSelection()) {
        view->editInnerSelection(this);
    } else if (!(inMode && inMode->innerPointerEvent(&release, this))) {
        result = figure->editProperties(this, this, stack, 0, false);
        // A dialog cancelled, or closed with nothing changed, leaves no step that undoes
        // nothing.
        if (comparable && result != 62 && stack->currentStep() == stepBefore + 1
            && m_Figures.indexOf(figure) >= 0 && m_DimensionsScale == scaleBefore
            && m_DimensionsUnit == unitBefore && figure->toRecordText(1) == recordBefore)
            discardStepsTo(stepBefore);
        // What the dialog changed is drawn from now on: the figure's caches and geometry
        // follow its values before the page repaints.
        if (m_Figures.indexOf(figure) >= 0) {
            figure->setChanged(true);
            figure->UpdateGeometryInfo();
        }
        // A dialog changes values without moving a point: the labels hung on figures
        // fill their "$" codes again from the figure each names.
        for (KwFigure *f : m_Figures) {
            if (f->type() == hungAnnotationType)
                f->parentMoved(KwParameter(), nullptr);
        }
    }
    // A text box or an annotation figure is edited on the page instead.
    if (editsInPlace(figure) && m_Figures.indexOf(figure) >= 0)
        beginTextEdit(figure);
    if (result == 62)
        ungroup();
    if (m_CurrentTool != 0)
        clearSelection();
    rebuildSnapCandidates();
    figure->updateDependents(0);
    syncCurrentStyle();
    refreshTip();
    // A graph's dialog changes what the editor beside it lists: the constants of the
    // functions typed there.
    if (view && m_Selection.size() == 1 && m_Selection.at(0) == figure)
        emit selectionChanged();
}
