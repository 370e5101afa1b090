// Grouping and ungrouping the selection, each one undo step, and the north shared by
// the bearings of the page.
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/marks/kwfigbearing.h"

#include "shell/undo/kwundostack.h"

#include <cmath>

namespace {

constexpr int groupType = 67;

// Local coordinate along a frame side in thousandths; 0 along a side of no length.
double frameThousandths(double value, double origin, double span)
{
    return span == 0.0 ? 0.0 : (value - origin) / span * 1000.0;
}

} // namespace

void KwDrawWidget::group()
{
    groupSelection(false);
}

void KwDrawWidget::groupFreeingLinks()
{
    groupSelection(true);
}

void KwDrawWidget::groupSelection(bool freeLinks)
{
    if (m_Selection.isEmpty())
        return;
    // A text box being typed in ends its typing first: the group takes it off the page,
    // and the editing must not go on in a figure the page no longer holds.
    endTextEditInSelection();
    if (m_Selection.isEmpty())
        return;
    KwFigure *group = createFigureForTool(groupType);
    auto *members = dynamic_cast<KwGroupMembers *>(group);
    if (!group || !members)
        return;
    connectFigure(group);
    group->setScale(resolution());

    // The exact bounds (left + width), not Qt's right(), one unit short of them: the
    // members' points then lie within 0 to 1000 of the frame.
    const QRect r = selectionExtent(1);
    const double right = double(r.left()) + r.width();
    const double bottom = double(r.top()) + r.height();
    const KwVector corners[4] = {KwVector(r.left(), r.top()), KwVector(right, r.top()),
                                 KwVector(right, bottom), KwVector(r.left(), bottom)};
    const GADRectangle frame(corners[0], corners[1], corners[2], corners[3]);
    for (int i = 0; i < 4; ++i)
        group->setControlPointPosition(i, corners[i]);

    auto *record = new KwUndoGroup(&m_Figures, group);
    QVector<int> places;
    for (KwFigure *figure : m_Selection)
        places.append(m_Figures.indexOf(figure));
    if (!places.contains(-1))
        record->setMemberPlaces(places);
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    // A grouped figure no longer follows the figures it was attached to; undoing the
    // grouping hangs it on them again.
    if (freeLinks) {
        auto *links = new KwUndoFreeLinks(m_Selection);
        if (links->isEmpty() || !stack->addRecord(links))
            delete links;
        else
            links->redo();
    }
    stack->addRecord(record);
    stack->endGroup();

    const KwVector p0 = group->controlPoints().position(0);
    const double width = std::fabs(group->controlPoints().position(1).x - p0.x);
    const double height = std::fabs(group->controlPoints().position(3).y - p0.y);
    for (KwFigure *figure : m_Selection) {
        const int at = m_Figures.indexOf(figure);
        if (at >= 0)
            m_Figures.erase(at);
        for (int i = 0; i < figure->controlPoints().size(); ++i) {
            const KwVector p = figure->controlPoints().position(i);
            figure->setControlPointPosition(i, KwVector(frameThousandths(p.x, p0.x, width),
                                                        frameThousandths(p.y, p0.y, height)));
        }
        figure->setChanged(true);
        figure->setGroupRectangle(frame);
        figure->UpdateGeometryInfo();
        figure->refreshDependentGeometry(0);
        members->groupMembers().append(figure);
        figure->setGroupCount(figure->groupCount() + 1);
    }
    group->UpdateGeometryInfo();
    m_Figures.append(group);
    registerDependencies(group);
    rebuildSnapCandidates();
    m_Selection.clear();
    m_Selection.append(group);
    syncCurrentStyle();
    emit selectionChanged();
    applyChange(PageChange::Figures);
}

void KwDrawWidget::ungroup()
{
    KwFigure *group = m_Selection.size() == 1 ? m_Selection.at(0) : nullptr;
    auto *members = dynamic_cast<KwGroupMembers *>(group);
    if (group && group->isGroup() && members) {
        // The record's redo is the dissolving: members back on the page in page units,
        // the group into the list's store of removed figures.
        auto *record = new KwUndoUngroup(group, &m_Figures);
        record->setGroupPlace(m_Figures.indexOf(group));
        KwUndoStack *stack = undoStack();
        stack->beginGroup();
        stack->addRecord(record);
        stack->endGroup();
        m_Selection.clear();
        record->redo();
        for (KwFigure *member : members->groupMembers()) {
            if (m_Figures.indexOf(member) >= 0)
                m_Selection.append(member);
        }
        emit selectionChanged();
    }
    syncCurrentStyle();
    rebuildSnapCandidates();
    applyChange(PageChange::Figures);
}

void KwDrawWidget::connectBearing(KwFigure *figure)
{
    if (auto *bearing = qobject_cast<KwFigBearing *>(figure))
        connect(bearing, &KwFigBearing::newNorth, this, &KwDrawWidget::updateNorth,
                Qt::UniqueConnection);
}
