/*
 * Runs one mouse gesture at a time through shared state. A press looks up the click regions and
 * chooses between dragging data and drawing a selection rectangle; moves and the release follow
 * the flag it set, and the release clears it. The picks serve both as signal payload and as the
 * cells selected in the data set's table. editAt is no part of the gesture but refills the same
 * picks, and it does nothing until setContext has supplied all three pointers.
 */
#include "stats/graphs/kwsuimanager.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"

#include "foundation/pen/kwpen.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

// What a right click on a fixed rectangle edits: the title texts (title, axis titles) or
// the plane; 16 edits nothing.
enum class EditTarget { Title, Plane, Nothing };

// Indexed by the result of fixedRegionAt: entries 0, 8, 9, 13 and 14 are titles, so region 8 leads
// to editTitle(8). Keep one entry per region, as an omitted trailing one would silently become
// Title.
constexpr EditTarget fixedRegionTargets[KwHitRegionSet::FixedRegionCount + 1] = {
    EditTarget::Title, EditTarget::Plane, EditTarget::Plane, EditTarget::Plane, EditTarget::Plane,
    EditTarget::Plane, EditTarget::Plane, EditTarget::Plane, EditTarget::Title, EditTarget::Title,
    EditTarget::Plane, EditTarget::Plane, EditTarget::Plane, EditTarget::Title, EditTarget::Title,
    EditTarget::Plane, EditTarget::Nothing, EditTarget::Plane};

} // namespace

KwSUiManager::KwSUiManager()
{
    // Queued connections look up argument types by the name written in the signal, hence KwVector
    // is registered under its alias.
    qRegisterMetaType<KwSRegionRec>("KwSRegionRec");
    qRegisterMetaType<KwVector>("KwPoint");
}

KwSUiManager::~KwSUiManager() = default;

void KwSUiManager::setContext(KwStatData3 *d, const KwStatWidget *w, KwUndoStack *undo)
{
    m_data = d;
    m_widget = w;
    m_undoStack = undo;
}

QPoint KwSUiManager::graphPosition(const QMouseEvent *event, const KwStatWidget *graph) const
{
    // A missing graph or a scale of 0 or less counts as 1, which avoids dividing by zero. At scale
    // 2, pixel 7 becomes 3.
    const double scale = graph && graph->viewScale() > 0.0 ? graph->viewScale() : 1.0;
    return QPoint(int(event->pos().x() / scale), int(event->pos().y() / scale));
}

void KwSUiManager::selectPicks(KwStatData3 *target) const
{
    if (!target)
        return;
    QVector<QPair<int, int>> cells;
    for (const KwSRegionRec &pick : m_picks)
        cells.append(qMakePair(pick.group, pick.item));
    target->selectPointsInTable(cells);
}

bool KwSUiManager::mousePress(QMouseEvent *event, const KwStatWidget *graph)
{
    m_pressed = true;
    m_draggingData = false;
    m_selecting = false;
    m_pressGlobalPos = m_lastGlobalPos = event->globalPos();
    m_pressPos = m_lastPos = graphPosition(event, graph);
    m_moved = false;
    KwStatData3 *target = graph ? graph->statData() : m_data;
    if (target)
        target->clearTableSelection();
    // Emptied before the search, so that a press on bare background keeps no picks from the
    // gesture before.
    m_picks.clear();
    emit startSelect();
    if (graph && graph->hitRegions().findRegionRec(m_pressPos, m_picks)) {
        m_draggingData = true;
        selectPicks(target);
        emit grabData(m_picks.front());
    } else {
        m_selecting = true;
        m_selectionRect = QRect(m_pressPos, QSize(0, 0));
    }
    return true;
}

bool KwSUiManager::mouseMove(QMouseEvent *event, const KwStatWidget *graph, KwUndoStack *)
{
    m_lastPos = graphPosition(event, graph);
    m_moved = true;
    if (m_draggingData && !m_picks.empty()) {
        const KwVector world = graph ? graph->toWorld(QPointF(m_lastPos)) : KwVector(0.0, 0.0);
        emit moveData(m_picks.front(), world);
    } else if (m_selecting) {
        // The top left corner stays at the press point, so dragging up or left makes the size
        // negative; users of the rectangle normalize it first.
        m_selectionRect.setBottomRight(m_lastPos);
        emit drawSelect();
    }
    return true;
}

bool KwSUiManager::mouseRelease(QMouseEvent *, const KwStatWidget *graph, KwUndoStack *)
{
    m_pressed = false;
    if (m_draggingData) {
        emit releaseData();
    } else if (m_selecting) {
        if (!m_moved)
            m_picks.clear();
        if (graph)
            graph->hitRegions().selectMarksInside(m_selectionRect.normalized(), m_picks);
        selectPicks(graph ? graph->statData() : m_data);
        emit releaseData();
    }
    // Reset only after releaseData, so directly connected slots can still ask which kind of
    // gesture ended.
    m_draggingData = false;
    m_selecting = false;
    return true;
}

bool KwSUiManager::editAt(QMouseEvent *event, const KwStatWidget *graph, KwUndoStack *)
{
    const QPoint p = graphPosition(event, graph);
    if (!m_widget || !m_data || !m_undoStack)
        return true;
    // Data marks take precedence over the fixed rectangles they lie on.
    if (m_widget->hitRegions().findRegionRec(p, m_picks)) {
        if (m_data->isSectorGraph())
            emit editPoint(m_picks.front().item);
        else
            emit editDataset(m_picks.front().group);
        return true;
    }
    const int index = m_widget->hitRegions().fixedRegionAt(p);
    switch (fixedRegionTargets[index]) {
    case EditTarget::Title:
        emit editTitle(index);
        break;
    case EditTarget::Plane:
        emit editPlane(index);
        break;
    case EditTarget::Nothing:
        break;
    }
    return true;
}

void KwSUiManager::paintOverlay(QPainter *painter) const
{
    if (!m_selecting || !painter)
        return;
    KwPen pen(QColor(0, 128, 0, 128));
    pen.setPoints(1.0);
    painter->setPen(pen.pen());
    painter->setBrush(QColor(100, 255, 100, 50));
    painter->drawRect(m_selectionRect.normalized());
}
