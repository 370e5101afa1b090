/*
 * Draws the page's thumbnail as a framed white sheet, inset by 8 on each side, and sizes the
 * square page; painting and selecting do nothing.
 */
#include "shell/mainwindow/kwplainpage.h"

#include <QtGui/QPainter>

KwPlainPage::KwPlainPage(QWidget *parent)
    : KwGraphicBase(parent)
{
    setRecordName(QStringLiteral("KwPlainPage"));
    createUndoStack();
    updatePageRect();
}

void KwPlainPage::drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                            int height)
{
    painter->fillRect(QRect(x, y, width, height), background);
    painter->setPen(QColor(200, 200, 200));
    painter->setBrush(Qt::white);
    painter->drawRect(QRect(x + 8, y + 8, width - 16, height - 16));
}

void KwPlainPage::paintPage(QPainter *, const QRect &) const
{
}

void KwPlainPage::selectAll()
{
}

// A resolution of 25 gives a side of 30000 / 25 = 1200; zero or less gives 1133.
void KwPlainPage::updatePageRect()
{
    // A square page of 300 mm (30000 hundredths of a millimetre), as the drawing page.
    const int side = resolution() > 0 ? int(30000 / resolution()) : 1133;
    setPageRect(QRect(0, 0, side, side));
}
