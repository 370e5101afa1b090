#include "shell/graphics/kwgraphicthumbnails.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/graphics/kwgraphicbase.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cmath>

namespace {
// Cells are painted only while their left edge lies in this window (pixels).
constexpr int paintedWidth = 1500;
} // namespace

KwGraphicThumbnails::KwGraphicThumbnails(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KwGraphicThumbnails"));
    setWindowTitle(QStringLiteral("KwGraphicThumbnails"));
    resize(16, 16);
    setContextMenuPolicy(Qt::NoContextMenu);
}

int KwGraphicThumbnails::add(KwGraphicBase *graphic)
{
    m_graphics.append(graphic);
    m_scroll = 0;
    m_currentIndex = lastIndex();
    QWidget::update();
    return m_currentIndex;
}

void KwGraphicThumbnails::clear()
{
    m_graphics.clear();
    m_currentIndex = -1;
    m_scroll = -1.0;
    QWidget::update();
}

KwGraphicBase *KwGraphicThumbnails::graphicAt(int index) const
{
    return index >= 0 && index < m_graphics.size() ? m_graphics.at(index).data() : nullptr;
}

void KwGraphicThumbnails::select(KwGraphicBase *graphic)
{
    for (int i = lastIndex(); i >= 0; --i) {
        if (m_graphics.at(i) == graphic) {
            m_currentIndex = i;
            break;
        }
    }
    showCurrent();
    QWidget::update();
    if (m_currentIndex >= 0)
        emit selectionChanged(graphicAt(m_currentIndex));
}

void KwGraphicThumbnails::showCurrent()
{
    if (m_currentIndex < 0)
        return;
    // Scrolling the current cell to the left edge showed a new last page alone, every
    // page before it scrolled away, until an arrow was pressed.
    const double shown = std::max(width(), m_thumbWidth);
    const double left = double(m_currentIndex) * m_thumbWidth;
    m_scroll = std::clamp(m_scroll, left + m_thumbWidth - shown, left);
    // No empty end while cells before it are out of view.
    m_scroll = std::min(m_scroll, std::max(0.0, double(m_graphics.size()) * m_thumbWidth - shown));
    m_scroll = std::max(m_scroll, 0.0);
}

void KwGraphicThumbnails::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showCurrent();
}

void KwGraphicThumbnails::selectAt(int x)
{
    int index = int(std::floor((x + m_scroll) / m_thumbWidth));
    index = std::min(index, lastIndex());
    if (index < 0 && !m_graphics.isEmpty())
        index = 0;
    m_currentIndex = index;
    QWidget::update();
    emit selectionChanged(m_graphics.isEmpty() ? nullptr : graphicAt(index));
}

bool KwGraphicThumbnails::hasThumbnailAt(int x) const
{
    const double index = std::floor((x + m_scroll) / m_thumbWidth);
    return index >= 0 && index <= lastIndex();
}

void KwGraphicThumbnails::incStart()
{
    if (!m_graphics.isEmpty()) {
        m_scroll += m_thumbWidth;
        if (m_scroll >= double(m_thumbWidth) * m_graphics.size())
            m_scroll -= m_thumbWidth;
        m_currentIndex = std::min(m_currentIndex + 1, lastIndex());
    }
    QWidget::update();
    if (!m_graphics.isEmpty())
        emit selectionChanged(currentGraphic());
}

void KwGraphicThumbnails::decStart()
{
    if (!m_graphics.isEmpty()) {
        m_scroll -= m_thumbWidth;
        if (m_scroll < 0)
            m_scroll += m_thumbWidth;
        m_currentIndex = std::max(m_currentIndex - 1, 0);
    }
    QWidget::update();
    if (!m_graphics.isEmpty())
        emit selectionChanged(currentGraphic());
}

void KwGraphicThumbnails::deleteCurrent()
{
    if (m_currentIndex < 0 || m_currentIndex > lastIndex())
        return;
    const int answer = KwDialogs::instance()->message(
        this, KwDialogs::Icon::Warning, tr("Confirm Delete"), tr("Really Delete?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    KwGraphicBase *deleted = graphicAt(m_currentIndex);
    m_graphics.removeAt(m_currentIndex);
    // The one before takes over; after the first of several, the next one (now first).
    if (!(m_currentIndex == 0 && !m_graphics.isEmpty()))
        --m_currentIndex;
    limitScroll();
    QWidget::update();
    if (m_currentIndex >= 0)
        emit selectionChanged(currentGraphic());
    emit deleteWidget(deleted);
}

void KwGraphicThumbnails::limitScroll()
{
    m_scroll = std::min(m_scroll, double(lastIndex()) * m_thumbWidth);
    m_scroll = std::max(m_scroll, 0.0);
}

void KwGraphicThumbnails::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QColor evenCell(240, 255, 240);
    const QColor oddCell(220, 220, 255);
    const QFont numberFont(QStringLiteral("Arial"), 8);
    const KwPen numberPen(QColor(255, 128, 128));
    const int ascent = QFontMetrics(numberFont).ascent();
    // The tool bar holding the row may leave it less than a cell's height (its frame and
    // margins come out of the bar's fixed height): the cells take the height there is, so
    // every thumbnail shows its whole drawing.
    const int cellHeight = std::max(1, std::min(m_thumbHeight, height()));

    for (int i = 0; i < m_graphics.size(); ++i) {
        const int x = int(i * m_thumbWidth - m_scroll + m_dragOffset);
        KwGraphicBase *graphic = m_graphics.at(i);
        if (x <= -m_thumbWidth || x >= m_thumbWidth + paintedWidth || !graphic)
            continue;
        painter.save();
        graphic->drawThumb(&painter, i % 2 == 0 ? evenCell : oddCell, x, 0, m_thumbWidth,
                           cellHeight);
        painter.restore();
        painter.resetTransform();
        painter.setFont(numberFont);
        painter.setPen(numberPen);
        painter.drawText(x + 3, ascent + 1, numberToText(i + 1));
    }
    if (m_currentIndex < 0)
        return;

    painter.resetTransform();
    KwPen framePen(QColor(255, 128, 128));
    framePen.setPoints(2);
    painter.setPen(framePen);
    painter.setBrush(QColor(0, 0, 255, 0));
    painter.drawRect(int(m_currentIndex * m_thumbWidth - m_scroll + m_dragOffset + 1), 1,
                     m_thumbWidth - 2, cellHeight - 2);

    KwPen crossPen(QColor(255, 128, 128));
    crossPen.setPoints(1);
    painter.setPen(crossPen);
    const int right = int((m_currentIndex + 1) * m_thumbWidth - m_scroll + m_dragOffset);
    painter.drawLine(right - 15, 9, right - 9, 15);
    painter.drawLine(right - 15, 15, right - 9, 9);
    m_deleteRect = QRect(right - 15, 9, 6, 6);
}

void KwGraphicThumbnails::mousePressEvent(QMouseEvent *event)
{
    m_dragOffset = 0;
    // Every button starts a press, so that a right click does not scroll by the distance
    // from the last left press.
    m_pressX = event->globalX();
}

void KwGraphicThumbnails::mouseMoveEvent(QMouseEvent *event)
{
    m_dragOffset = event->globalX() - m_pressX;
    QWidget::update();
}

void KwGraphicThumbnails::mouseReleaseEvent(QMouseEvent *event)
{
    const int dragged = event->globalX() - m_pressX;
    m_dragOffset = dragged;
    m_scroll -= dragged;
    limitScroll();
    m_dragOffset = 0;
    if (event->button() == Qt::LeftButton) {
        // The cross is a rectangle of 6 pixels including its far edges.
        const QRect cross = m_deleteRect.adjusted(0, 0, 1, 1);
        if (m_currentIndex >= 0 && cross.contains(event->pos()))
            deleteCurrent();
        else if (dragged == 0 && hasThumbnailAt(event->x()))
            selectAt(event->x());
    } else if (event->button() == Qt::RightButton && hasThumbnailAt(event->x())) {
        // A click on the empty end of the row picks nothing (it would take the last).
        selectAt(event->x());
        if (m_currentIndex >= 0)
            emit editSelection(currentGraphic());
    }
    QWidget::update();
}

void KwGraphicThumbnails::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && hasThumbnailAt(event->x()))
        selectAt(event->x());
}
