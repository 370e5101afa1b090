/*
 * Passes construction and painting on to QHeaderView unchanged, adding no state or drawing of its
 * own.
 */
#include "stats/table/kwstatheaderview.h"

KwStatHeaderView::KwStatHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

void KwStatHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
}
