#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <vector>

class KwOptionDataSet;
class QPainter;

// A digest of everything a data set's point mark (KwOptionDataSet::drawPoint) is drawn
// from, for KwPointSprites::begin.
quint64 dataSetPointLook(const KwOptionDataSet &set, bool highlighted, double scale);

// Many copies of one point mark onto a raster painter: the mark is drawn once for each
// quarter-pixel position inside a pixel and then copied, which paints what drawing each
// mark does (marks on whole pixels land on their pixel, others within a quarter pixel
// of their place). Painters that are
// not plain raster painters at device scale (printers, vector files, zoomed or rotated
// views, devices of more than one pixel to the point, other opacities or blend modes)
// get each mark drawn.
// The drawn marks are kept (on this thread) under their look and the painter's hints, so
// later drawings of the same look copy them without drawing them again; a copy leaves out
// the mark's transparent margin, which painting over leaves as it was.
class KwPointSprites
{
public:
    // Starts a drawing of marks onto painter: drawMark draws the mark centred at the
    // point it is given; look is a digest of everything it draws from.
    void begin(QPainter *painter, double extent, quint64 look, std::function<void(QPainter *, const QPointF &)> drawMark);
    void draw(const QPointF &at);

    // Whether marks of extent drawn onto painter are copies.
    static bool copiesOn(const QPainter *painter, double extent);
    // Where the copy of a mark at point (painter coordinates; offset is the painter's
    // translation) is placed: its device pixel and quarter-pixel phase, packed into one
    // value that is alike for copies that paint alike; -1 for a point not drawn.
    static qint64 placeOf(const QPointF &at, const QPointF &offset);

    // How many marks were drawn into images on this thread.
    static int imagesMade();

    // A drawn mark cut to its ink, and where its corner lies in the square of side
    // 2 * m_half + 1 it was drawn in.
    class Sprite
    {
    public:
        const QImage &image() const { return m_image; }
        void setImage(const QImage &value) { m_image = value; }
        const QPoint &corner() const { return m_corner; }
        void setCorner(const QPoint &value) { m_corner = value; }
        bool isMade() const { return m_made; }
        void setMade(bool value) { m_made = value; }

    private:
        QImage m_image;
        QPoint m_corner;
        bool m_made = false;
    };

private:
    static constexpr int phases = 4;
    const Sprite &sprite(int phaseX, int phaseY);

    QPainter *m_painter = nullptr;
    std::function<void(QPainter *, const QPointF &)> m_drawMark;
    bool m_copies = false;
    QPointF m_offset;
    int m_half = 0;
    // The kept images of this look, phases * phases of them (null until made).
    std::shared_ptr<std::vector<Sprite>> m_sprites;
};
