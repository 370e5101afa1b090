#pragma once

#include "draw/canvas/kwdevicetiles.h"

#include "foundation/image/kwrastertarget.h"

#include <QtCore/QRect>
#include <QtCore/QVector>
#include <QtGui/QRegion>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTransform>

#include <functional>
#include <utility>

class KwFigure;

// The figures that stand still while others are dragged, kept as a picture of the
// device pixels the page paints, so that each move of a drag paints again only the
// figures that move and the still figures that lie over them.
//
// Two pictures are kept, from the page's background up: one holding every still
// figure, and one holding the still figures that lie under the lowest moving figure
// in paint order. A frame shows the first; inside the tiles (16 device pixels square)
// the moving figures reach it shows a copy of the second with the moving figures, and the
// still ones above them that reach there, painted over it in order. Outside those tiles
// no moving figure paints, so the frame is pixel for pixel what painting every figure
// gives. What a figure reaches is a band of short pieces along its strokes, not the
// rectangle it spans: a line across the page meets only the figures near it.
//
// Antialiased edges come out the same only on a device of the same size with the same
// system clip and no clip of the painter's own (a clip moves the rasteriser's steps):
// so every picture is of the device's whole size, painted under the device's system
// clip, and the moving figures are painted into a copy, never through a clip.
//
// With no figure moving the picture holds every figure: a paint after which no figure
// changed (a pick, a handle or tip shown) shows it as it is. The last frame of a drag
// becomes such a picture (settle), so the paint after a drag paints only what moved.
//
// The settled picture keeps what it takes to go back to the last drag's pictures: the
// one of the figures under the lowest moving one, and the still figures' pixels where
// the last frame painted. An undo or a redo that changes only figures that drag moved
// (the drag itself, undone) goes back to them, so that its paint too paints only those
// figures afresh; so does a drag of the same figures again.
//
// A drag of other figures makes its pictures from the settled one, where each figure's
// reach is known from before it moved (every picture made measures them all): the two
// pictures are taken as the settled one and made right tile by tile as the frames need
// them, the first where the moving figures stood and no longer reach, the second where
// the frames paint. A frame paints again only what meets the tiles it needs, so the
// first frame costs what the moving figures cover and what lies under and over them,
// also when they hang on a figure far below them in paint order.
//
// The pictures stand only for what they were made for: the same figures (by id, in
// the same order, the same ones moving), the same transform from page to device
// pixels, the same device size and system clip. Anything else makes them again; the
// page drops them whenever a figure changes that the picture does not paint afresh.
class KwDrawStillPicture
{
public:
    // Paints under the figures: the page's grid.
    using PaintUnder = std::function<void(QPainter *)>;
    // Paints one figure as the page's full paint does.
    using PaintFigure = std::function<void(QPainter *, KwFigure *)>;

    // Paints the figures in paint order, moving[i] telling whether figures[i] moves,
    // over the page's background as the painter's pen and brush drew it over page (in
    // the painter's units). False, with nothing painted, where a kept picture cannot give
    // exactly what a full paint gives (another kind of device, a scaled device, a
    // background that does not cover every pixel painted, a picture too large); the
    // caller then paints as usual.
    bool paint(QPainter *painter, const QRect &page, const QVector<KwFigure *> &figures,
               const QVector<bool> &moving, const PaintUnder &under,
               const PaintFigure &paintFigure);
    // The last frame painted, its moving figures where it painted them, becomes the
    // picture of every figure with none moving. Only right while no figure changed since
    // that frame; without a frame since the picture was made it is dropped.
    void settle();
    // Figures changed since the last drag, each marked in changed (by index in the figure
    // list) one that drag moved, and nothing else: the picture goes back to that drag's
    // still figures, and the next paint paints the ones it moved afresh over them. False,
    // with the picture as it was, when no drag's pictures are kept or they do not cover
    // the change.
    bool resumeLastDrag(const QVector<bool> &changed);
    // The figures stand where the settled picture shows them and some are about to move:
    // the reach of each figure not known yet is taken now, so that the first frame of
    // the drag can make its pictures from this one.
    void learnReach(const QVector<KwFigure *> &figures, const PaintFigure &paintFigure);
    // Between a resumeLastDrag and the paint after it.
    bool isResumed() const { return m_Resumed; }
    void drop();
    bool isKept() const { return !m_All.isNull(); }
    // For each figure of the kept picture, whether it is painted afresh each frame.
    const QVector<bool> &moving() const { return m_Key.moving; }
    // How many times a picture was made: each costs a paint of every figure.
    int builds() const { return m_Builds; }
    // How many times a figure was painted into a picture made before (each frame's moving
    // figures and what lies under and over them), over the picture's life.
    int figurePaints() const { return m_FigurePaints; }

    // Since the last paint only what is drawn over the figures changed: the next paint
    // may show the picture; that paint takes the mark.
    void figuresStand() { m_FiguresStand = true; }
    bool takeFiguresStand() { return std::exchange(m_FiguresStand, false); }
    // The moving figures changed since the last frame, until a frame shows them.
    void setSelectionMoved(bool moved) { m_SelectionMoved = moved; }
    bool selectionMoved() const { return m_SelectionMoved; }

private:
    struct Key
    {
        QVector<quint64> ids;
        QVector<bool> moving;
        QTransform transform;
        QRect page;
        QRgb background = 0;
        int dpi = 0;
        QSize deviceSize;
        QRegion systemClip;

        bool operator==(const Key &other) const;
    };

    bool build(QPainter *painter, const QRect &page, const QVector<KwFigure *> &figures,
               const Key &key, const PaintUnder &under, const PaintFigure &paintFigure);
    // The pictures of a drag taken from the settled picture of the same figures; false,
    // with nothing changed, where they cannot be.
    bool derive(const QVector<KwFigure *> &figures, const Key &key);
    // Sets picture up as the page's paint finds it and paints the background and what
    // lies under the figures.
    static void paintGround(QPainter *picture, QPainter *painter, const QRect &page,
                            const Key &key, const PaintUnder &under);
    // m_Below made the picture of the figures under the first moving one in the tiles of
    // wanted where it is not that yet.
    void refreshBelow(const KwDeviceTiles &wanted, const QVector<KwFigure *> &figures,
                      const PaintFigure &paintFigure);
    // m_All made the picture of every still figure in the tiles of wanted where it still
    // shows the moving figures where they stood.
    void refreshAll(const KwDeviceTiles &wanted, const QVector<KwFigure *> &figures,
                    const PaintFigure &paintFigure);
    // Into m_Scratch within tiles: m_Below there, and over it, from the first moving
    // figure up, each figure for which painted(index) holds, as a full paint paints it.
    void paintOverBelow(const KwDeviceTiles &tiles, const QVector<KwFigure *> &figures,
                        const std::function<bool(int)> &painted,
                        const PaintFigure &paintFigure);
    // An image of the device's size, its resolution the device's.
    QImage deviceImage(const Key &key) const;
    // The device pixels a figure's paint reaches, widened by what antialiasing may add.
    KwDeviceReach reach(KwFigure *figure, const Key &key, const KwPainterState &state,
                        const PaintFigure &paintFigure) const;

    Key m_Key;
    QImage m_All;
    // The background and what lies under the figures, as the last build painted them:
    // the pictures of a drag take them from here where they paint figures again.
    QImage m_Ground;
    QImage m_Below;
    // Where each frame paints its moving figures: m_Below where they reach, and them.
    QImage m_Scratch;
    // The tiles where m_All still shows the moving figures where they stood at the
    // drag's beginning, and those where m_Below is not yet the picture of the figures
    // under the first moving one (it began as the settled picture).
    KwDeviceTiles m_AllStale;
    KwDeviceTiles m_BelowStale;
    // The tiles of the device the paint shows (its system clip).
    KwDeviceTiles m_Shown;
    // The tiles the last frame took from m_Scratch; whether a frame was painted.
    KwDeviceTiles m_Fresh;
    bool m_FramePainted = false;
    // -1 with no figure moving.
    int m_FirstMoving = -1;
    // The painter's state as the first moving figure finds it in a full paint, and as the
    // first figure does.
    KwPainterState m_StateAtFirstMoving;
    KwPainterState m_StateAtFigures;
    // The device pixels each figure reaches (by index in the figure list), where
    // m_ReachKnown says so: each still figure, each moving one where m_All last showed
    // it. Known for every figure once a picture was made.
    QVector<KwDeviceReach> m_Reach;
    QVector<bool> m_ReachKnown;
    // Where the last frame painted each moving figure.
    QVector<KwDeviceReach> m_FrameReach;
    // The last drag's pictures and what they were made for, kept past its settle (m_All
    // holds its still figures but where its last frame painted); firstMoving -1 when
    // there are none.
    struct Drag
    {
        Key key;
        QRect fresh;
        QImage stillUnderFresh;
        QImage below;
        KwDeviceTiles belowStale;
        KwDeviceTiles allStale;
        QVector<KwDeviceReach> reach;
        QVector<bool> reachKnown;
        int firstMoving = -1;
        KwPainterState stateAtFirstMoving;
    };
    Drag m_LastDrag;
    bool m_Resumed = false;
    int m_Builds = 0;
    int m_FigurePaints = 0;
    bool m_FiguresStand = false;
    bool m_SelectionMoved = false;
};
