// The frames of a drag: the figures that stand still come from a kept picture, and only
// the moving ones and what lies over them are painted again.
#include "draw/canvas/kwdrawstillpicture.h"
#include "draw/canvas/kwdrawwidget.h"

#include "figures/framework/kwfigure.h"

#include <QtCore/QSet>

#include <algorithm>

void KwDrawWidget::setKeepsStillFigures(bool keep)
{
    if (keep == m_KeepsStillFigures)
        return;
    m_KeepsStillFigures = keep;
    m_StillPicture->drop();
}

bool KwDrawWidget::hasStillPicture() const
{
    return m_StillPicture->isKept();
}

QVector<bool> KwDrawWidget::movingFigures() const
{
    QSet<const KwFigure *> moving;
    QVector<KwFigure *> waiting = m_Selection.items();
    while (!waiting.isEmpty()) {
        KwFigure *figure = waiting.takeLast();
        if (!figure || moving.contains(figure))
            continue;
        moving.insert(figure);
        for (GADDependency record : figure->dependents()) {
            if (KwFigure *child = record.childFigure(figure->factory()))
                waiting.append(child);
        }
    }
    QVector<bool> flags(m_Figures.size());
    for (int i = 0; i < m_Figures.size(); ++i)
        flags[i] = moving.contains(m_Figures.at(i));
    return flags;
}

bool KwDrawWidget::paintStillAndMoving(QPainter *painter, const QRect &page)
{
    // Switched off, the picture stays as it was made: the next frame that keeps the still
    // figures uses it again.
    if (!m_KeepsStillFigures)
        return false;
    const bool dragging = m_LeftDown && !m_Rotating
                          && (m_DragState == DragControlPoint || m_DragState == DragMove);
    // Click regions fill from every figure around them, and a text laid out for output
    // is laid out again by the full paint.
    const bool kept = dragging
                      && std::none_of(m_Figures.begin(), m_Figures.end(), [](const KwFigure *f) {
                             return f->isClickRegion()
                                    || (f->editData() && f->editData()->m_RenderFlag);
                         });
    if (!kept) {
        m_StillPicture->drop();
        return false;
    }
    const double zoom = viewScale();
    return m_StillPicture->paint(
        painter, page, m_Figures.items(), movingFigures(),
        [this, zoom](QPainter *p) { m_Grid.draw(p, zoom); },
        [this](QPainter *p, const KwFigure *figure) { figure->paintScaled(p, false, this); });
}
