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
    if (!paintEnabled)
        return;
    if (is3D() || !painter || !painter->isActive()) {
        paintGraph(painter, 1, 0);
        drawAnnotations(painter);
    } else {
        // A frame that draws what the last one drew onto the same pixels is copied.
        m_view.keptFrame.paint(
                painter,
                [this](QPainter *p) { paintPlane(p, 1, 0, m_any3D, KwGraphView::PaintArgs::Under); },
                [this](QPainter *p) {
                    paintPlane(p, 1, 0, m_any3D, KwGraphView::PaintArgs::Over);
                    drawAnnotations(p);
                });
    }
    ghostDrawing = false;
}

void KwGraphWidget::drawAnnotations(QPainter *painter)
{
    if (annotations && !ghostDrawing && !options.hideAll && painter && painter->isActive()) {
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
    if (!painter || !painter->isActive())
        return false;
    if (is3D())
        paintSpace(painter, scale);
    else
        paintPlane(painter, scale, axesArgument, m_any3D);
    return true;
}

void KwGraphWidget::paintPlane(QPainter *painter, double scale, int, bool any3D, KwGraphView::PaintArgs::Part part)
{
    m_view.paintPlane(painter, *m_model, {constants, scale, ghostDrawing, any3D, part});
    if (part == KwGraphView::PaintArgs::Under)
        return;
    // The overlay being built and the rubber band.
    if (!options.hideAll && controller && !ghostDrawing)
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
