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
    layOutForPaint(painter, rect, forceFontScale, ghostDrawing);
    paintPrepared(painter, ghostDrawing);
    ghostDrawing = false;
}

void KwGraphWidget::layOutForPaint(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost)
{
    layoutForPainter(painter, 1, relayoutTables, forceFontScale, rect);
    // The annotations hung on items follow what a recomputation moved.
    if (prepareForPainter(painter))
        updateAnchoredAnnotations();
    layOutAnnotations(painter, ghost);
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

bool KwGraphWidget::paintLaidOut(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const
{
    if (!holdsLayoutFor(painter, rect, forceFontScale))
        return false;
    paintPrepared(painter, ghost);
    return true;
}

void KwGraphWidget::layOutWhereShown(const QRect &rect, bool forceFontScale)
{
    layOutIn(rect, m_view.layoutKey.isEmpty() ? forceFontScale : m_view.layoutFontScaled);
}

void KwGraphWidget::paintLaidOutOrApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const
{
    if (paintLaidOut(painter, rect, forceFontScale, ghost))
        return;
    // A device of another resolution (a print, an export) or a paint of another font
    // scaling (a picture export): painted through a copy laid out for it, so the shown
    // graph keeps the layout its hit tests read.
    paintApart(painter, rect, forceFontScale, ghost);
}

void KwGraphWidget::paintFor(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost)
{
    if (paintLaidOut(painter, rect, forceFontScale, ghost))
        return;
    layOutWhereShown(rect, forceFontScale);
    paintLaidOutOrApart(painter, rect, forceFontScale, ghost);
}

void KwGraphWidget::paintApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const
{
    // The layout and the compute write into the model's records (samples in pixels) and
    // plane (the mapping), and the compute into the constant set (a family's sweep, the
    // replace flags, the variables' ranges), so the graph is laid out for this device in
    // a copy of the model on a copy of the set: the shown graph's model and view and the
    // page's constants stay as they are.
    KwConstantSet values;
    if (constants)
        values.copyValuesFrom(*constants);
    KwGraphWidget apart(&values);
    // How far the 3-D view reaches is the owner's setting, which assign leaves alone.
    apart.model().setFitFactor(options.space.fitFactor);
    apart.model().assign(*m_model);
    apart.assignViewState(*this);
    apart.relayoutTables = relayoutTables;
    apart.paintEnabled = paintEnabled;
    if (annotations) {
        if (std::unique_ptr<KwGraphAnnotationList> copy = scratchAnnotations()) {
            copy->assignFrom(*annotations);
            apart.annotations = copy.release();
            apart.ownsAnnotations = true;
        }
        apart.tipAnnotation = tipAnnotation;
        apart.setResolution(resolution());
    }
    apart.SetAllChange();
    apart.layoutForPainter(painter, 1, relayoutTables, forceFontScale, rect);
    if (apart.prepareForPainter(painter))
        apart.updateAnchoredAnnotations();
    apart.layOutAnnotations(painter, ghost);
    apart.paintPrepared(painter, ghost);
}

void KwGraphWidget::paintPrepared(QPainter *painter, bool ghost) const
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

void KwGraphWidget::layOutAnnotations(QPainter *painter, bool ghost)
{
    if (annotations && !ghost && !options.hideAll && painter && painter->isActive()) {
        annotations->layOut(painter, 1.0);
        annotations->layOutTip(painter, resolution() > 0 ? &tipAnnotation : nullptr,
                               resolution() > 0 ? 1.0 / resolution() : 1.0);
    }
}

void KwGraphWidget::drawAnnotations(QPainter *painter, bool ghost) const
{
    const KwGraphAnnotationList *list = annotations;
    if (list && !ghost && !options.hideAll && painter && painter->isActive()) {
        list->draw(painter);
        if (resolution() > 0)
            list->drawTip(painter);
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

bool KwGraphWidget::paintGraph(QPainter *painter, double scale, int axesArgument) const
{
    return paintGraphAs(painter, scale, axesArgument, ghostDrawing);
}

bool KwGraphWidget::paintGraphAs(QPainter *painter, double scale, int axesArgument, bool ghost) const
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
                               bool ghost) const
{
    m_view.paintPlane(painter, *m_model, {constants, scale, ghost, any3D, part});
    if (part == KwGraphView::PaintArgs::Under)
        return;
    // The overlay being built and the rubber band.
    const KwG5UiInterface *working = controller;
    if (!options.hideAll && working && !ghost)
        working->drawWorkingOverlays(painter, this);
    if (options.hideAll && !isRendering()) {
        const QImage mask(QString::fromLatin1(hiddenMaskImage));
        if (!mask.isNull()) {
            painter->setOpacity(0.05);
            painter->drawImage(graphicRect, mask);
            painter->setOpacity(1.0);
        }
    }
}

void KwGraphWidget::paintSpace(QPainter *painter, double) const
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
