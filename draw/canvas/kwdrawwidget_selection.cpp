// Picking figures at a point, Control toggling, area selection and the hit tests the
// pointer handlers use.
#include "draw/canvas/kwdrawwidget.h"

#include "draw/canvas/kwdrawsnapping.h"

#include "draw/kwdrawlog.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundostack.h"


#include <utility>

namespace {
// Only this many figures under one point take part in a pick.
constexpr int maximumPicks = 39;
} // namespace

void KwDrawWidget::SelectPoint(const KwVector &p)
{
    qCDebug(kwDrawLog) << "KwDrawWidget::SelectPoint";
    if (KwKeyboard::modifiers() & Qt::ControlModifier)
        return;
    clearSelection();
    // The figure the pointer snapped to wins the first pick at a spot; repeated picks
    // at the same spot cycle through the figures under it, which the snap (always the
    // same figure there) would otherwise stop.
    const bool sameSpot = QPoint(int(p.x), int(p.y)) == m_LastPick;
    KwFigure *nearest = nearestFigure(p);
    KwFigure *figure = m_SnapEngine->attractedFigure1();
    if (sameSpot || !figure || figure->groupCount() != 0 || m_Figures.indexOf(figure) < 0)
        figure = nearest;
    if (figure)
        m_Selection.append(figure);
    syncCurrentStyle();
    // No figure changed: the kept picture of them stays.
    applyChange(PageChange::Decorations);
    emit selectionChanged();
}

KwFigure *KwDrawWidget::nearestFigure(const KwVector &p)
{
    const QPoint pick(int(p.x), int(p.y));
    if (pick != m_LastPick)
        m_PickCycle = 0;
    m_LastPick = pick;

    const double tolerance = selectTolerance() / viewScale();
    QVector<QPair<double, KwFigure *>> found;
    for (int i = m_Figures.size() - 1; i >= 0 && found.size() < maximumPicks; --i) {
        KwFigure *figure = m_Figures.at(i);
        if (!figure->Near(p, tolerance))
            continue;
        const double distance = figure->boundedDistance(p, nullptr);
        qCDebug(kwDrawLog) << "foundfig distance" << distance << p.x << p.y;
        found.append(qMakePair(distance, figure));
    }
    // An exchange sort: equal distances keep their top-most-first order.
    for (int i = 0; i < found.size(); ++i) {
        for (int j = i + 1; j < found.size(); ++j) {
            if (found.at(i).first > found.at(j).first)
                std::swap(found[i], found[j]);
        }
    }
    if (found.isEmpty())
        return nullptr;
    if (m_PickCycle == 0 && found.size() >= 2) {
        // A figure merely attached at this point is not the first pick.
        while (m_PickCycle < found.size()) {
            KwVector at = p;
            if (!found.at(m_PickCycle).second->lockedControlPointAt(&at))
                break;
            ++m_PickCycle;
        }
        if (m_PickCycle >= found.size())
            m_PickCycle = 0;
    }
    const int chosen = m_PickCycle < found.size() ? m_PickCycle : 0;
    m_PickCycle = chosen + 1 >= found.size() ? 0 : chosen + 1;
    return found.at(chosen).second;
}

bool KwDrawWidget::figureNear(const KwVector &p, double tolerance) const
{
    for (const KwFigure *figure : m_Figures) {
        if (figure->Near(p, tolerance))
            return true;
    }
    return false;
}

void KwDrawWidget::toggleSelection(const KwVector &p)
{
    if (KwFigure *figure = nearestFigure(p)) {
        const int index = m_Selection.indexOf(figure);
        if (index >= 0)
            m_Selection.erase(index);
        else
            m_Selection.append(figure);
    }
    syncCurrentStyle();
    emit selectionChanged();
    applyChange(PageChange::Decorations);
}

void KwDrawWidget::selectInRect(const QRect &rect)
{
    clearSelection();
    const QRect area = rect.normalized().adjusted(-40, -40, 40, 40);
    for (KwFigure *figure : m_Figures) {
        const QRect bounds = figure->controlPointBounds();
        if (area.contains(bounds.topLeft()) && area.contains(bounds.bottomRight()))
            m_Selection.append(figure);
    }
    syncCurrentStyle();
    emit selectionChanged();
    applyChange(PageChange::Decorations);
}

bool KwDrawWidget::nearIcon(const KwVector &p, const KwVector &icon) const
{
    const int t = selectTolerance();
    const KwVector d = p - icon;
    return d.x * d.x + d.y * d.y <= double((t * t) / 4);
}

int KwDrawWidget::handleAt(const KwVector &p) const
{
    if (m_RotateShown && !m_Selection.isEmpty() && nearIcon(p, m_RotatePos))
        return -2;
    if (m_Selection.size() != 1)
        return -1;
    KwVector at = p;
    return m_Selection.at(0)->controlPointAt(&at);
}

bool KwDrawWidget::selectionNear(const KwVector &p) const
{
    const double tolerance = selectTolerance() / viewScale();
    for (KwFigure *figure : m_Selection) {
        if (figure->Near(p, tolerance))
            return true;
    }
    return false;
}

KwVector KwDrawWidget::firstControlPoint()
{
    if (m_Selection.isEmpty())
        return KwVector(0, 0);
    KwFigure *figure = m_Selection.at(0);
    // A figure read without points gets one at the origin, as the drag has always done.
    if (figure->controlPoints().size() == 0)
        figure->resizeControlPoints(1);
    return figure->controlPoints().position(0);
}

void KwDrawWidget::translateSelection(const KwVector &delta)
{
    for (KwFigure *figure : m_Selection) {
        const bool hasPoint = figure->controlPoints().size() > 0;
        const KwVector before = hasPoint ? figure->controlPoints().position(0) : KwVector();
        figure->TranslateAllCP(delta);
        if (!hasPoint)
            continue;
        const KwVector after = figure->controlPoints().position(0);
        if (after.x != before.x || after.y != before.y)
            m_MovedBy[figure] = m_MovedBy.value(figure) + delta;
    }
}

void KwDrawWidget::recordTranslation()
{
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    for (KwFigure *figure : m_Selection) {
        const auto moved = m_MovedBy.constFind(figure);
        if (moved != m_MovedBy.constEnd())
            stack->addRecord(new KwUndoFigTranslate(figure, moved->x, moved->y));
    }
    m_MovedBy.clear();
    recordFreedLinks();
    stack->endGroup();
}
