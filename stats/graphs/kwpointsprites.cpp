/*
 * Draws repeated marks by painting a look once per quarter-pixel position and copying the image
 * afterwards. begin comes first: it decides between copying and direct drawing and fetches the
 * image set for the look from a store kept per thread. draw then rounds a point with placeOf and
 * takes the image from sprite, which paints it on first use. dataSetPointLook makes a look key
 * from a data set's options. The painter and the mark function are used until the last draw, so
 * what they refer to has to live that long.
 */
#include "stats/graphs/kwpointsprites.h"

#include "stats/graphs/kwgraphdigest.h"
#include "stats/options/kwoptionstat3.h"

#include <QtCore/QDataStream>

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// The images of the looks drawn lately; a graph uses a few looks, so the whole store is
// dropped when it grows past this.
constexpr size_t keptLooks = 96;

struct SpriteStore
{
    std::unordered_map<quint64, std::shared_ptr<std::vector<KwPointSprites::Sprite>>> looks;
    int made = 0;
};

SpriteStore &store()
{
    thread_local SpriteStore kept;
    return kept;
}

} // namespace

quint64 dataSetPointLook(const KwOptionDataSet &set, bool highlighted, double scale)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The flag comes first, so equal pens and brushes still give different bytes for
        // highlighted and plain points.
        out << highlighted << scale << set.pointSize() << set.highlightSize() << set.highlightType() << set.pointType()
            << set.transparency();
        if (highlighted)
            out << set.pointPen().pen() << set.pointBrush();
        else
            out << set.pen().pen() << set.fillBrush();
    }
    KwGraphDigest d;
    d.add(bytes.constData(), bytes.size());
    return d.hash();
}

void KwPointSprites::begin(QPainter *painter, double extent, quint64 look,
                           std::function<void(QPainter *, const QPointF &)> drawMark)
{
    m_painter = painter;
    m_drawMark = std::move(drawMark);
    m_sprites.reset();
    m_copies = copiesOn(painter, extent);
    if (!m_copies)
        return;
    // The offset is read once, so a painter translated after this needs another begin.
    const QTransform t = painter->transform();
    m_offset = QPointF(t.dx(), t.dy());
    // An extent of 4.3 gives 5 + 2 = 7 and a square of 15 pixels; the spare pixels take the shift
    // of up to three quarters and the soft edge.
    m_half = int(std::ceil(extent)) + 2;
    // The images depend on the look, their size and the hints they are drawn with.
    KwGraphDigest d;
    d.word(look);
    d.value(m_half);
    d.value(int(painter->renderHints()));
    SpriteStore &kept = store();
    auto found = kept.looks.find(d.hash());
    if (found == kept.looks.end()) {
        if (kept.looks.size() >= keptLooks)
            kept.looks.clear();
        found = kept.looks.emplace(d.hash(), std::make_shared<std::vector<Sprite>>(size_t(phases * phases))).first;
    }
    m_sprites = found->second;
}

bool KwPointSprites::copiesOn(const QPainter *painter, double extent)
{
    // A copied image can stand in for the mark only under plain placing: scaling, rotation,
    // opacity or another composition mode would change the pixels. An extent below 200 keeps an
    // image to 405 pixels a side at most.
    return painter && painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster
            && painter->deviceTransform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0
            && painter->compositionMode() == QPainter::CompositionMode_SourceOver
            && painter->testRenderHint(QPainter::Antialiasing) && extent > 0.0 && extent < 200.0;
}

qint64 KwPointSprites::placeOf(const QPointF &at, const QPointF &offset)
{
    // The mark's own tests (a point off the page draws nothing) see the point as given.
    if (!(at.x() > 0.0 && at.y() > 0.0 && at.x() < 50000.0 && at.y() < 50000.0))
        return -1;
    // The point's own pixel (marks drawn on whole pixels take it) and the nearest
    // quarter inside it.
    const QPointF device = at + offset;
    const double x = std::floor(device.x());
    const double y = std::floor(device.y());
    // Device pixels of points on the page lie within +-2^20 (none farther is shown).
    if (!(std::fabs(x) < double(1 << 20) && std::fabs(y) < double(1 << 20)))
        return -1;
    // A fraction of 0.3 gives int(1.7) = 1; 0.9 gives int(4.1) = 4, which would be the next pixel
    // and is held at 3.
    const int phaseX = std::min(phases - 1, int((device.x() - x) * phases + 0.5));
    const int phaseY = std::min(phases - 1, int((device.y() - y) * phases + 0.5));
    // x sits from bit 28 up, y in the 24 bits below it and the phases in the low 4, which needs
    // phases to be 4. Adding 2^20 keeps both parts positive, so a valid place is never -1.
    return ((qint64(x) + (1 << 20)) << 28) | ((qint64(y) + (1 << 20)) << 4) | (phaseY * phases + phaseX);
}

int KwPointSprites::imagesMade()
{
    return store().made;
}

const KwPointSprites::Sprite &KwPointSprites::sprite(int phaseX, int phaseY)
{
    Sprite &sprite = (*m_sprites)[size_t(phaseY * phases + phaseX)];
    if (!sprite.isMade()) {
        const int side = 2 * m_half + 1;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&image);
            p.setRenderHints(m_painter->renderHints());
            m_drawMark(&p, QPointF(m_half + double(phaseX) / phases, m_half + double(phaseY) / phases));
        }
        // The box of the pixels with ink.
        int left = side, right = -1, top = side, bottom = -1;
        for (int y = 0; y < side; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // A mark without ink leaves the image null but still counts as made, so it is not painted
        // again and draw skips it.
        if (right >= left)
            sprite.setImage(image.copy(left, top, right - left + 1, bottom - top + 1));
        sprite.setCorner(QPoint(left, top));
        sprite.setMade(true);
        ++store().made;
    }
    return sprite;
}

void KwPointSprites::draw(const QPointF &at)
{
    if (!m_painter)
        return;
    if (!m_copies) {
        m_drawMark(m_painter, at);
        return;
    }
    const qint64 place = placeOf(at, m_offset);
    if (place < 0)
        return;
    const double x = double((place >> 28) - (1 << 20));
    const double y = double(((place >> 4) & ((qint64(1) << 24) - 1)) - (1 << 20));
    const int phaseX = int(place & (phases - 1));
    const int phaseY = int((place >> 2) & (phases - 1));
    const Sprite &copy = sprite(phaseX, phaseY);
    // The painter adds its translation again, so it is taken off here: pixel 10, half 7, corner 3
    // and offset 2 give 4, which lands on device pixel 6.
    if (!copy.image().isNull())
        m_painter->drawImage(QPointF(x - m_half + copy.corner().x() - m_offset.x(), y - m_half + copy.corner().y() - m_offset.y()),
                             copy.image());
}
