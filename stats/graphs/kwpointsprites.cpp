#include "stats/graphs/kwpointsprites.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

KwPointSprites::KwPointSprites(QPainter *painter, double extent,
                               std::function<void(QPainter *, const QPointF &)> drawMark)
    : m_painter(painter)
    , m_drawMark(std::move(drawMark))
{
    const QTransform t = painter ? painter->transform() : QTransform();
    m_copies = painter && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
            && t.type() <= QTransform::TxTranslate && painter->opacity() == 1.0
            && painter->compositionMode() == QPainter::CompositionMode_SourceOver
            && painter->testRenderHint(QPainter::Antialiasing) && extent > 0.0 && extent < 200.0;
    if (!m_copies)
        return;
    m_offset = QPointF(t.dx(), t.dy());
    m_half = int(std::ceil(extent)) + 2;
    m_sprites.resize(size_t(phases * phases));
}

const QImage &KwPointSprites::sprite(int phaseX, int phaseY)
{
    QImage &image = m_sprites[size_t(phaseY * phases + phaseX)];
    if (image.isNull()) {
        const int side = 2 * m_half + 1;
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(m_painter->renderHints());
        m_drawMark(&p, QPointF(m_half + double(phaseX) / phases, m_half + double(phaseY) / phases));
    }
    return image;
}

void KwPointSprites::draw(const QPointF &at)
{
    if (!m_copies) {
        m_drawMark(m_painter, at);
        return;
    }
    // The mark's own tests (a point off the page draws nothing) see the point as given.
    if (!(at.x() > 0.0 && at.y() > 0.0 && at.x() < 50000.0 && at.y() < 50000.0))
        return;
    // The point's own pixel (marks drawn on whole pixels take it) and the nearest
    // quarter inside it.
    const QPointF device = at + m_offset;
    const double x = std::floor(device.x());
    const double y = std::floor(device.y());
    const int phaseX = std::min(phases - 1, int((device.x() - x) * phases + 0.5));
    const int phaseY = std::min(phases - 1, int((device.y() - y) * phases + 0.5));
    m_painter->drawImage(QPointF(x - m_half - m_offset.x(), y - m_half - m_offset.y()), sprite(phaseX, phaseY));
}
