// What a graph paints and in which order: render (layout, prepare, paint) and the two
// branches of paintGraph, the plane with its functions and marks, and the 3-D space
// filled with the functions' elements.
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
    paintGraph(painter, 1, 0);
    if (annotations && !ghostDrawing && !options.hideAll && painter && painter->isActive()) {
        annotations->draw(painter, 1.0);
        if (resolution() > 0)
            annotations->drawTip(painter, tipAnnotation, 1.0 / resolution());
    }
    ghostDrawing = false;
}

bool KwGraphWidget::prepareForPainter(QPainter *painter)
{
    bool changed = prepare();
    // A plane laid out anew maps the samples to other pixels: compute once more.
    if (painter && painter->isActive() && reserveRoomForTables(painter)) {
        SetAllChange();
        changed = compute(constants, &m_any3D) || changed;
    }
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

void KwGraphWidget::paintPlane(QPainter *painter, double scale, int, bool any3D)
{
    // The plane's size factor is the scale of its layout.
    if (!ghostDrawing)
        plane.drawBackground(painter);
    // Inequation regions lie under everything else.
    if (!ghostDrawing && !options.hideAll)
        drawRegions(painter);
    // Integrals and tangents lie under the axes and the curves.
    if (!options.hideAll) {
        integrals.drawAll(painter, &plane, constants, scale, ghostDrawing);
        derivatives.drawAll(painter, &plane, constants, scale, ghostDrawing);
    }
    // The notations are drawn in every picture of the graph, thumbnails included.
    plane.drawAxes(painter, any3D, false, ghostDrawing);
    if (!options.hideAll) {
        tables.drawAll(painter, &plane, constants, scale, ghostDrawing);
        segments.clear();
        for (KwFunction5 &f : functions) {
            if (!f.familyMembers.isEmpty())
                f.paintFamily(painter, segments, constants->gradeCurves(), constants->familyFactor(),
                              scale, ghostDrawing, showAllDerivatives);
            else
                f.paint(painter, segments, 255, f.options.Pen.points(), scale, ghostDrawing,
                        showAllDerivatives);
        }
        arcLengths.drawAll(painter, &plane, constants, scale, ghostDrawing);
        rulers.drawAll(painter, &plane, constants, scale, ghostDrawing);
        markedPoints.drawAll(painter, &plane, constants, scale, ghostDrawing);
        if (!ghostDrawing)
            drawSegmentLists(painter, scale);
        // The overlay being built and the rubber band.
        if (controller && !ghostDrawing)
            controller->drawWorkingOverlays(painter, this);
    }
    if (options.hideAll && !isRendering()) {
        const QImage mask(QString::fromLatin1(hiddenMaskImage));
        if (!mask.isNull()) {
            painter->setOpacity(0.05);
            painter->drawImage(graphicRect, mask);
            painter->setOpacity(1.0);
        }
    }
}

void KwGraphWidget::paintSpace(QPainter *painter, double scale)
{
    // The functions' elements were made by the last compute; the axes and grid of the
    // previous frame, made after them, are dropped and built anew for this one.
    space.discardElementsFrom(m_functionElementCount);
    const int first = space.elementCount();
    space.buildAxisElements();
    space.buildGridPlanes();
    space.addElements(space.ownedElements().mid(first), -1);
    if (!options.hideAll) {
        for (int i = 0; i < functions.size(); ++i) {
            KwFunction5 &f = functions[i];
            if (!f.options.ShowFunction)
                continue;
            space.addElements(f.surfaceElements, i);
        }
        integrals.addToSpace(&space);
    }
    space.drawElements(painter);
}
