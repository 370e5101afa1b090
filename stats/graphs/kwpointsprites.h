#pragma once

#include <QtCore/QPointF>
#include <QtGui/QImage>

#include <functional>
#include <vector>

class QPainter;

// Many copies of one point mark onto a raster painter: the mark is drawn once for each
// quarter-pixel position inside a pixel and then copied, which paints what drawing each
// mark does (marks on whole pixels land on their pixel, others within a quarter pixel
// of their place). Painters that are
// not plain raster painters at device scale (printers, vector files, zoomed or rotated
// views, other opacities or blend modes) get each mark drawn.
class KwPointSprites
{
public:
    // drawMark draws the mark centred at the point it is given.
    KwPointSprites(QPainter *painter, double extent, std::function<void(QPainter *, const QPointF &)> drawMark);
    void draw(const QPointF &at);

private:
    static constexpr int phases = 4;
    const QImage &sprite(int phaseX, int phaseY);

    QPainter *m_painter;
    std::function<void(QPainter *, const QPointF &)> m_drawMark;
    bool m_copies = false;
    QPointF m_offset;
    int m_half = 0;
    std::vector<QImage> m_sprites;
};
