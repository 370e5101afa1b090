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

constexpr EditTarget fixedRegionTargets[KwHitRegionSet::FixedRegionCount + 1] = {
    EditTarget::Title, EditTarget::Plane, EditTarget::Plane, EditTarget::Plane, EditTarget::Plane,
    EditTarget::Plane, EditTarget::Plane, EditTarget::Plane, EditTarget::Title, EditTarget::Title,
    EditTarget::Plane, EditTarget::Plane, EditTarget::Plane, EditTarget::Title, EditTarget::Title,
    EditTarget::Plane, EditTarget::Nothing, EditTarget::Plane};

} // namespace

KwSUiManager::KwSUiManager()
{
    qRegisterMetaType<KwSRegionRec>("KwSRegionRec");
    qRegisterMetaType<KwVector>("KwPoint");
}

KwSUiManager::~KwSUiManager() = default;

void KwSUiManager::setContext(KwStatData3 *d, const KwStatWidget *w, KwUndoStack *undo)
{
    data = d;
    widget = w;
    undoStack = undo;
}

QPoint KwSUiManager::graphPosition(const QMouseEvent *event, const KwStatWidget *graph) const
{
    const double scale = graph && graph->viewScale() > 0.0 ? graph->viewScale() : 1.0;
    return QPoint(int(event->pos().x() / scale), int(event->pos().y() / scale));
}

void KwSUiManager::selectPicks(KwStatData3 *target) const
{
    if (!target)
        return;
    QVector<QPair<int, int>> cells;
    for (const KwSRegionRec &pick : picks)
        cells.append(qMakePair(pick.group, pick.item));
    target->selectPointsInTable(cells);
}

bool KwSUiManager::mousePress(QMouseEvent *event, const KwStatWidget *graph)
{
    pressed = true;
    draggingData = false;
    selecting = false;
    pressGlobalPos = lastGlobalPos = event->globalPos();
    pressPos = lastPos = graphPosition(event, graph);
    moved = false;
    KwStatData3 *target = graph ? graph->statData() : data;
    if (target)
        target->clearTableSelection();
    picks.clear();
    emit startSelect();
    if (graph && graph->hitRegions.findRegionRec(pressPos, picks)) {
        draggingData = true;
        selectPicks(target);
        emit grabData(picks.front());
    } else {
        selecting = true;
        selectionRect = QRect(pressPos, QSize(0, 0));
    }
    return true;
}

bool KwSUiManager::mouseMove(QMouseEvent *event, const KwStatWidget *graph, KwUndoStack *)
{
    lastPos = graphPosition(event, graph);
    moved = true;
    if (draggingData && !picks.empty()) {
        const KwVector world = graph ? graph->toWorld(QPointF(lastPos)) : KwVector(0.0, 0.0);
        emit moveData(picks.front(), world);
    } else if (selecting) {
        selectionRect.setBottomRight(lastPos);
        emit drawSelect();
    }
    return true;
}

bool KwSUiManager::mouseRelease(QMouseEvent *, const KwStatWidget *graph, KwUndoStack *)
{
    pressed = false;
    if (draggingData) {
        emit releaseData();
    } else if (selecting) {
        if (!moved)
            picks.clear();
        if (graph)
            graph->hitRegions.selectMarksInside(selectionRect.normalized(), picks);
        selectPicks(graph ? graph->statData() : data);
        emit releaseData();
    }
    draggingData = false;
    selecting = false;
    return true;
}

bool KwSUiManager::editAt(QMouseEvent *event, const KwStatWidget *graph, KwUndoStack *)
{
    const QPoint p = graphPosition(event, graph);
    if (!widget || !data || !undoStack)
        return true;
    if (widget->hitRegions.findRegionRec(p, picks)) {
        if (data->isSectorGraph())
            emit editPoint(picks.front().item);
        else
            emit editDataset(picks.front().group);
        return true;
    }
    const int index = widget->hitRegions.fixedRegionAt(p);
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
    if (!selecting || !painter)
        return;
    KwPen pen(QColor(0, 128, 0, 128));
    pen.setPoints(1.0);
    painter->setPen(pen.pen());
    painter->setBrush(QColor(100, 255, 100, 50));
    painter->drawRect(selectionRect.normalized());
}
