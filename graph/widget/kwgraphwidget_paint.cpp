// What a graph paints and in which order: render (layout, prepare, paint) and the two
// branches of paintGraph, which the view paints from the model (graph/view), and the 3-D
// frame's drawing list, made after a layout or compute.
#include "graph/widget/kwgraphwidget.h"

#include "graph/controller/kwg5uiinterface.h"

#include "graph/constants/kwconstantset.h"
#include "graph/space/kwoptionspace3d.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Laid over a graph whose content is hidden, so the user sees why it looks empty.
const char *const hiddenMaskImage = ":/Toolbar/Resources/ToolbarMask.png";

} // namespace

void KwGraphWidget::render(QPainter *painter, const QRect &rect, bool forceFontScale)
{
    layoutForPainter(painter, 1, relayoutTables, forceFontScale, rect);
    // The annotations hung on items follow what a recomputation moved.
    if (prepareForPainter(painter))
        updateAnchoredAnnotations();
    paintPrepared(painter, ghostDrawing);
    ghostDrawing = false;
}

bool KwGraphWidget::holdsLayoutFor(QPainter *painter, const QRect &rect, bool forceFontScale) const
{
    if (!painter || !painter->isActive() || !painter->device() || m_view.layoutKey.isEmpty())
        return false;
    if (painter->device()->logicalDpiX() != m_view.layoutDpi || m_view.layoutScale != 1
        || rect != graphicRect || forceFontScale != m_view.layoutFontScaled
        || (!is3D() && m_view.tableLayouts.size() != size_t(tables.size())))
        return false;
    return !anyChangeFlag() && !hasPendingChanges() && !markedPoints.movedSinceRecompute
           && familyKey() == m_view.familyKey && !(is3D() && m_view.spaceFrameStale);
}

bool KwGraphWidget::paintLaidOut(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost)
{
    if (!holdsLayoutFor(painter, rect, forceFontScale))
        return false;
    paintPrepared(painter, ghost);
    return true;
}

void KwGraphWidget::paintFor(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost)
{
    if (paintLaidOut(painter, rect, forceFontScale, ghost))
        return;
    const QRect shownRect = graphicRect;
    const int shownDpi = m_view.layoutDpi;
    const bool shownFontScale = m_view.layoutFontScaled;
    layoutForPainter(painter, 1, relayoutTables, forceFontScale, rect);
    if (prepareForPainter(painter))
        updateAnchoredAnnotations();
    paintPrepared(painter, ghost);
    if (shownDpi > 0 && shownDpi != m_view.layoutDpi && shownRect == rect)
        layOutIn(shownRect, shownDpi, 1, shownFontScale);
}

void KwGraphWidget::paintPrepared(QPainter *painter, bool ghost)
{
    if (!paintEnabled)
        return;
    if (is3D() || !painter || !painter->isActive()) {
        paintGraphAs(painter, 1, 0, ghost);
        drawAnnotations(painter, ghost);
    } else {
        // A frame that draws what the last one drew onto the same pixels is copied.
        m_view.keptFrame.paint(
                painter,
                [this, ghost](QPainter *p) {
                    paintPlane(p, 1, 0, m_any3D, KwGraphView::PaintArgs::Under, ghost);
                },
                [this, ghost](QPainter *p) {
                    paintPlane(p, 1, 0, m_any3D, KwGraphView::PaintArgs::Over, ghost);
                    drawAnnotations(p, ghost);
                });
    }
}

void KwGraphWidget::drawAnnotations(QPainter *painter, bool ghost)
{
    if (annotations && !ghost && !options.hideAll && painter && painter->isActive()) {
        annotations->draw(painter, 1.0);
        if (resolution() > 0)
            annotations->drawTip(painter, tipAnnotation, 1.0 / resolution());
    }
}

bool KwGraphWidget::prepareForPainter(QPainter *painter)
{
    bool changed = prepare();
    // A plane laid out anew maps the samples to other pixels: compute once more.
    if (painter && painter->isActive() && reserveRoomForTables(painter)) {
        SetAllChange();
        changed = compute(constants, &m_any3D) || changed;
    }
    // A space laid out anew without a compute draws its new axes.
    if (m_view.spaceFrameStale && is3D())
        buildSpaceFrame();
    return changed;
}

bool KwGraphWidget::paintGraph(QPainter *painter, double scale, int axesArgument)
{
    return paintGraphAs(painter, scale, axesArgument, ghostDrawing);
}

bool KwGraphWidget::paintGraphAs(QPainter *painter, double scale, int axesArgument, bool ghost)
{
    if (!painter || !painter->isActive())
        return false;
    if (is3D())
        paintSpace(painter, scale);
    else
        paintPlane(painter, scale, axesArgument, m_any3D, KwGraphView::PaintArgs::All, ghost);
    return true;
}

void KwGraphWidget::paintPlane(QPainter *painter, double scale, int, bool any3D, KwGraphView::PaintArgs::Part part,
                               bool ghost)
{
    m_view.paintPlane(painter, *m_model, {constants, scale, ghost, any3D, part});
    if (part == KwGraphView::PaintArgs::Under)
        return;
    // The overlay being built and the rubber band.
    if (!options.hideAll && controller && !ghost)
        controller->drawWorkingOverlays(painter, this);
    if (options.hideAll && !isRendering()) {
        const QImage mask(QString::fromLatin1(hiddenMaskImage));
        if (!mask.isNull()) {
            painter->setOpacity(0.05);
            painter->drawImage(graphicRect, mask);
            painter->setOpacity(1.0);
        }
    }
}

void KwGraphWidget::paintSpace(QPainter *painter, double)
{
    m_view.paintSpace(painter, *m_model);
}

void KwGraphWidget::buildSpaceFrame()
{
    // The functions' elements were made by the last compute; the axes and grid of the
    // last frame, made after them, are dropped and built anew.
    space.discardElementsFrom(m_view.functionElementCount);
    const int first = space.elementCount();
    space.buildAxisElements();
    space.buildGridPlanes();
    space.addElements(space.ownedElements().mid(first), -1);
    if (!options.hideAll) {
        for (int i = 0; i < functions.size(); ++i) {
            const KwFunction5 &f = functions.at(i);
            if (f.options.ShowFunction)
                space.addElements(f.surfaceElements, i);
        }
        integrals.addToSpace(&space);
    }
    space.sortElements();
    m_view.spaceFrameStale = false;
}
