#pragma once

#include "draw/canvas/kwdevicetiles.h"

#include "foundation/image/kwrastertarget.h"

#include <QtCore/QDeadlineTimer>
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
// figures that move.
//
// From the page's background up, a drag keeps: one picture of every still figure, one of
// the still figures under the lowest moving figure in paint order, and, for each run of
// still figures between moving ones and above the highest, a layer: those figures alone
// on a transparent premultiplied picture. A frame shows the first picture; inside the
// tiles (8 device pixels square) the moving figures reach it shows the picture under
// them, with the moving figures painted over it in order and each layer laid over them
// where it lies between them in paint order. Source-over blending is associative, so a
// layer laid over the moving figures is what painting its figures there gives, up to
// one level per channel where the rounding of the two ways differs. Outside those tiles
// no moving figure paints, so the frame is what painting every figure gives. What a
// figure reaches is a band of short pieces along its strokes, not the rectangle it
// spans: a line across the page meets only the tiles near it.
//
// The layers are made when a drag is about to begin (prepareDrag and continuePrepareDrag,
// while the button stays down after a press), so that no frame paints a still figure: a frame costs the moving figures and the blending
// of the pictures in their tiles, however many figures lie under and over them. A run
// of a few still figures, or one past what the layers may take of memory, has no layer:
// its figures are painted in the frames' tiles where they reach them.
//
// Antialiased edges come out the same only on a device of the same size with the same
// system clip and no clip of the painter's own (a clip moves the rasteriser's steps):
// so every picture is of the device's whole size, painted under the device's system
// clip, and the moving figures are painted into a copy, never through a clip. Only
// whole pictures are laid over one another through a clip, pixel by pixel.
//
// With no figure moving the picture holds every figure: a paint after which no figure
// changed (a pick, a handle or tip shown) shows it as it is. The last frame of a drag
// becomes such a picture (settle), so the paint after a drag paints only what moved.
//
// The settled picture keeps what it takes to go back to the last drag's pictures: the
// one of the figures under the lowest moving one, the layers, and the still figures'
// pixels where the last frame painted. An undo or a redo that changes only figures that
// drag moved (the drag itself, undone) goes back to them, so that its paint too paints
// only those figures afresh; so does a drag of the same figures again.
//
// A drag of other figures makes its pictures from the settled one, where each figure's
// reach is known from before it moved (every picture made measures them all): the
// picture under the lowest moving figure is the settled one made right in the tiles
// where that figure or one above it reaches, and every still figure's picture is made
// right where the moving figures stood as the frames need it. Made at the press, those
// pictures cost what lies under the moving figures where they reach and the figures of
// the layers; made by a frame without a press (a key's step, a grab) that frame paints
// instead, in its tiles, what lies over the moving figures there, and a second frame of
// the same pictures makes the layers.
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
    // the reach of each figure not known yet is taken now, until deadline passes, so that
    // the first frame of the drag can make its pictures from this one. True when every
    // reach is known (or none can be), false when called again it goes on.
    bool learnReach(const QVector<KwFigure *> &figures, const PaintFigure &paintFigure,
                    const QDeadlineTimer &deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // The figures stand where the settled picture shows them and those marked in moving
    // may be dragged next: the pictures of that drag are begun now (the one under the
    // lowest moving figure made), their layers painted by continuePrepareDrag, so that
    // the drag's first frame costs what the later ones do. Kept, made or begun, until a
    // frame with those figures moving takes them or the settled picture changes: a
    // press on the same figures again goes on where the last one stopped.
    void prepareDrag(const QVector<KwFigure *> &figures, const QVector<bool> &moving,
                     const PaintFigure &paintFigure);
    // Paints the layers of the drag prepareDrag began, of the same figures, until deadline
    // passes: true when nothing is left to paint (the pictures made, or given up because
    // the settled picture or the figures changed), false when called again it goes on.
    bool continuePrepareDrag(const QVector<KwFigure *> &figures, const PaintFigure &paintFigure,
                             const QDeadlineTimer &deadline);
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

    // Still figures from..to-1 (by index in the figure list) alone on a transparent
    // picture, and the tiles they reach.
    struct Layer
    {
        int from = 0;
        int to = 0;
        QImage image;
        KwDeviceTiles tiles;
    };
    // What a drag's frames paint from, beside the picture of every still figure.
    struct Drag
    {
        Key key;
        // Where the last frame painted, and the still figures' pixels there (only past a
        // settle).
        QRect fresh;
        QImage stillUnderFresh;
        QImage below;
        KwDeviceTiles belowStale;
        KwDeviceTiles allStale;
        QVector<Layer> over;
        bool layered = false;
        QVector<KwDeviceReach> reach;
        QVector<bool> reachKnown;
        int firstMoving = -1;
        KwPainterState stateAtFirstMoving;
    };

    bool build(QPainter *painter, const QRect &page, const QVector<KwFigure *> &figures,
               const Key &key, const PaintUnder &under, const PaintFigure &paintFigure);
    // The pictures of a drag taken from the settled picture of the same figures; false,
    // with nothing changed, where they cannot be.
    bool derive(const QVector<KwFigure *> &figures, const Key &key);
    // The members set for a drag of key's moving figures from the settled picture, its
    // first moving figure first; false, with nothing changed, where they cannot be.
    bool startDrag(const QVector<KwFigure *> &figures, const Key &key, int first);
    // The members set to a drag's pictures kept before, and taken out as one.
    void takeDrag(const Drag &drag);
    Drag keptDrag() const;
    // m_Over made: a layer for each run of still figures above the first moving one
    // that is worth one, as many as the memory allows.
    void makeLayers(const QVector<KwFigure *> &figures, const PaintFigure &paintFigure);
    // The runs of still figures over the first moving one that get a layer, their
    // pictures clear; none where the memory does not allow them.
    QVector<Layer> layerRuns(const Key &key, int first) const;
    // Paints the figures of layers from the figure next (by index in the figure list) on,
    // advancing next, until deadline passes: true when every figure is painted.
    bool paintLayers(QVector<Layer> &layers, int &next, const Key &key, const KwPainterState &state,
                     const QVector<KwFigure *> &figures, const PaintFigure &paintFigure,
                     const QDeadlineTimer &deadline);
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
    // figure up, each layer, and each figure of no layer for which painted(index) holds,
    // as a full paint paints it.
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
    // The layers of the still figures over the first moving one, in paint order.
    QVector<Layer> m_Over;
    // Whether m_Over was made for the drag (it may hold none).
    bool m_Layered = false;
    // The last drag's pictures and what they were made for, kept past its settle (m_All
    // holds its still figures but where its last frame painted); firstMoving -1 when
    // there are none.
    Drag m_LastDrag;
    // The pictures made at a press for the drag it may begin (prepareDrag); firstMoving
    // -1 when there are none.
    Drag m_Prepared;
    // A drag's pictures begun at a press, its layers painted up to the figure next.
    // Until belowNext reaches the first moving figure, the figures under it are painted
    // into scratch within belowTiles (drag.below is stale there).
    struct Preparation
    {
        Drag drag;
        QImage scratch;
        KwDeviceTiles belowTiles;
        int belowNext = 0;
        int next = 0;
    };
    Preparation m_Preparing;
    bool m_Resumed = false;
    int m_Builds = 0;
    int m_FigurePaints = 0;
    bool m_FiguresStand = false;
    bool m_SelectionMoved = false;
};
