/*
 * Draws a gallery's thumbnails three to a row and turns mouse presses into cell numbers. setImages
 * stores the pictures and sizes the widget; cellRect maps an index to its square for painting, and
 * cellAt maps a point back to an index for the click and doubleClick signals. Both count cells row
 * by row with the same spacing, so a change to one must be matched in the other.
 */
#include "draw/gallery/kwgallerydisplaywidget.h"

#include "draw/gallery/kwgallerycollection.h"

#include "foundation/pen/kwpen.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

KwGalleryDisplayWidget::KwGalleryDisplayWidget(QWidget *parent, int thumbSize, int gap)
    : QDialog(parent), m_thumbSize(thumbSize), m_gap(gap)
{
}

QRect KwGalleryDisplayWidget::cellRect(int index) const
{
    // Floor division puts index -1 (no selection) above the first row.
    const int row = index >= 0 ? index / columns : (index - columns + 1) / columns;
    // With the default sizes 100 and 5, index 4 gives row 1, column 1 and a square at (110, 110).
    const int column = index - row * columns;
    return QRect(m_gap + column * (m_thumbSize + m_gap), m_gap + row * (m_thumbSize + m_gap),
                 m_thumbSize, m_thumbSize);
}

void KwGalleryDisplayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < m_images.size(); ++i)
        painter.drawImage(cellRect(i), m_images.at(i));
    KwPen pen{QColor(Qt::red)};
    pen.setPoints(3);
    painter.setPen(pen.pen());
    painter.setBrush(Qt::NoBrush);
    // With no figure current (-1) no frame is drawn: the pen's width would show part of
    // a frame above the first row.
    if (m_selectionSource && m_selectionSource->currentFigure() >= 0)
        painter.drawRect(cellRect(m_selectionSource->currentFigure()));
    updateMinimumSize();
}

void KwGalleryDisplayWidget::setImages(const QList<QImage> &images)
{
    m_images = images;
    updateMinimumSize();
}

void KwGalleryDisplayWidget::updateMinimumSize()
{
    // Seven images give rows = 2, hence a default height of 110 * 3 = 330. Painting calls this
    // too, so an unchanged size is not set again.
    const int rows = m_images.size() / columns;
    const QSize size(columns * m_thumbSize + 6 * m_gap, (m_thumbSize + 2 * m_gap) * (rows + 1));
    if (minimumSize() != size)
        setMinimumSize(size);
}

int KwGalleryDisplayWidget::cellAt(const QPoint &point) const
{
    // The gap left of or above a square counts as part of its cell: with a pitch of 105, x from
    // 105 to 209 is column 1.
    const int pitch = m_thumbSize + m_gap;
    if (pitch <= 0 || point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / pitch;
    const int row = point.y() / pitch;
    if (column >= columns)
        return -1;
    return column + columns * row;
}

void KwGalleryDisplayWidget::mousePressEvent(QMouseEvent *event)
{
    const int index = cellAt(event->pos());
    if (index >= 0)
        emit click(index);
}

void KwGalleryDisplayWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = cellAt(event->pos());
    if (index >= 0)
        emit doubleClick(index);
}
