#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <functional>

class KwStatData3;
class QPainter;

// The finished picture of a statistics graph on a raster device, kept while nothing it
// was drawn from changes: the data set (options, every column's revision, types and
// titles, the table's selection), the calculation choices, the area and the painter
// (device size, translation, hints, font, pen and brush). A repaint of an unchanged graph
// is then one copy of the picture.
// Printers, SVG, pictures, scaled or rotated views and translucent painters always get
// the real drawing.
class KwStatGraphPicture
{
public:
    // Whether a picture can stand in for drawing on this painter.
    static bool canKeep(const QPainter *painter);
    // Digest of everything in the data set a graph is drawn from; without options, of all
    // but what KwGraphDigest::options digests, and without cells, of all but the columns'
    // cells (their revisions).
    static quint64 dataKey(const KwStatData3 &data, bool options = true, bool cells = true);
    // The same with the options' part given: what KwGraphDigest::options makes of them
    // (optionsKey), which a caller may keep while the options stand.
    static quint64 optionsKey(const KwStatData3 &data);
    static quint64 dataKey(const KwStatData3 &data, quint64 optionsKey, bool cells = true);

    // Paints the graph draw would paint into area: from the kept picture when its key
    // and the painter's state are those it was drawn under, otherwise draw runs (into a
    // new picture where one can be kept).
    // draw is told what it paints on: the painter's own device, an empty new picture, or
    // (with updates) the last picture, when the content changed under the same painter
    // state; over the last picture it must leave the whole picture as drawing it into
    // an empty one would.
    enum class Target { Device, NewPicture, KeptPicture };
    void paint(QPainter *painter, const QRect &area, quint64 contentKey,
               const std::function<void(QPainter *, Target)> &draw, bool updates);
    void paint(QPainter *painter, const QRect &area, quint64 contentKey, const std::function<void(QPainter *)> &draw)
    {
        paint(painter, area, contentKey, [&draw](QPainter *p, Target) { draw(p); }, false);
    }
    void clear() { m_valid = false; }
    // How often draw ran into a picture.
    int drawings() const { return m_drawings; }

private:
    QImage m_image;
    QPoint m_origin;
    quint64 m_key = 0;
    quint64 m_contentKey = 0;
    bool m_valid = false;
    int m_drawings = 0;
};
