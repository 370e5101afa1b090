// What a graph paints and in which order: a window's paint (preparePaint lays out,
// prepares and computes, paintPrepared draws), a figure's (laid out where shown, drawn
// when the layout holds, else through a copy laid out for the device), the two branches
// of paintGraph, which the view paints from the model (graph/view), and the 3-D frame's
// drawing list, made after a layout or compute.
#include "graph/scene/kwgraphscene.h"

#include "graph/controller/kwg5uiinterface.h"

#include "graph/constants/kwconstantset.h"
#include "graph/space/kwoptionspace3d.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <utility>

namespace {

// Laid over a graph whose content is hidden, so the user sees why it looks empty.
const char *const hiddenMaskImage = ":/Toolbar/Resources/ToolbarMask.png";

} // namespace

void KwGraphScene::preparePaint(QPainter *painter, const QRect &rect, bool forceFontScale)
{
    m_paintGhost = std::exchange(m_ghostDrawing, false);
    layOutForPaint(painter, rect, forceFontScale, m_paintGhost);
}

void KwGraphScene::paintPrepared(QPainter *painter) const
{
    paintPreparedAs(painter, m_paintGhost);
}

void KwGraphScene::layOutForPaint(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost)
{
    layoutForPainter(painter, 1, m_relayoutTables, forceFontScale, rect);
    // The annotations hung on items follow what a recomputation moved.
    if (prepareForPainter(painter))
        updateAnchoredAnnotations();
    layOutAnnotations(painter, ghost);
}

bool KwGraphScene::holdsLayoutFor(QPainter *painter, const QRect &rect, bool forceFontScale) const
{
    if (!painter || !painter->isActive() || !painter->device() || m_view.m_layoutKey.isEmpty())
        return false;
    if (painter->device()->logicalDpiX() != m_view.m_layoutDpi || m_view.m_layoutScale != 1
        || rect != m_graphicRect || forceFontScale != m_view.m_layoutFontScaled
        || (!is3D() && m_view.m_tableLayouts.size() != size_t(m_tables.size())))
        return false;
    return !anyChangeFlag() && !hasPendingChanges() && !m_markedPoints.movedSinceRecompute
           && familyKey() == m_view.m_familyKey && !(is3D() && m_view.m_spaceFrameStale);
}

bool KwGraphScene::paintLaidOut(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const
{
    if (!holdsLayoutFor(painter, rect, forceFontScale))
        return false;
    paintPreparedAs(painter, ghost);
    return true;
}

void KwGraphScene::layOutWhereShown(const QRect &rect, bool forceFontScale)
{
    layOutIn(rect, m_view.m_layoutKey.isEmpty() ? forceFontScale : m_view.m_layoutFontScaled);
}

void KwGraphScene::paintLaidOutOrApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const
{
    if (paintLaidOut(painter, rect, forceFontScale, ghost))
        return;
    // A device of another resolution (a print, an export) or a paint of another font
    // scaling (a picture export): painted through a copy laid out for it, so the shown
    // graph keeps the layout its hit tests read.
    paintApart(painter, rect, forceFontScale, ghost);
}

void KwGraphScene::paintApart(QPainter *painter, const QRect &rect, bool forceFontScale, bool ghost) const
{
    // The layout and the compute write into the model's records (samples in pixels) and
    // plane (the mapping), and the compute into the constant set (a family's sweep, the
    // replace flags, the variables' ranges), so the graph is laid out for this device in
    // a copy of the model on a copy of the set: the shown graph's model and view and the
    // page's constants stay as they are.
    KwConstantSet values;
    if (m_constants)
        values.copyValuesFrom(*m_constants);
    KwGraphScene apart(&values);
    // How far the 3-D view reaches is the owner's setting, which assign leaves alone.
    apart.model().setFitFactor(m_options.space().fitFactor());
    apart.model().assign(*m_model);
    apart.assignViewState(*this);
    apart.m_relayoutTables = m_relayoutTables;
    apart.m_paintEnabled = m_paintEnabled;
    if (m_annotations) {
        if (std::unique_ptr<KwGraphAnnotationList> copy = scratchAnnotations()) {
            copy->assignFrom(*m_annotations);
            apart.m_annotations = copy.release();
            apart.m_ownsAnnotations = true;
        }
        apart.m_tipAnnotation = m_tipAnnotation;
        apart.setResolution(resolution());
    }
    apart.SetAllChange();
    apart.layoutForPainter(painter, 1, m_relayoutTables, forceFontScale, rect);
    if (apart.prepareForPainter(painter))
        apart.updateAnchoredAnnotations();
    apart.layOutAnnotations(painter, ghost);
    apart.paintPreparedAs(painter, ghost);
}

void KwGraphScene::paintPreparedAs(QPainter *painter, bool ghost) const
{
    if (!m_paintEnabled)
        return;
    if (is3D() || !painter || !painter->isActive()) {
        paintGraphAs(painter, 1, 0, ghost);
        drawAnnotations(painter, ghost);
    } else {
        // A frame that draws what the last one drew onto the same pixels is copied.
        m_view.m_keptFrame.paint(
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

void KwGraphScene::layOutAnnotations(QPainter *painter, bool ghost)
{
    if (m_annotations && !ghost && !m_options.hideAll() && painter && painter->isActive()) {
        m_annotations->layOut(painter, 1.0);
        m_annotations->layOutTip(painter, resolution() > 0 ? &m_tipAnnotation : nullptr,
                               resolution() > 0 ? 1.0 / resolution() : 1.0);
    }
}

void KwGraphScene::drawAnnotations(QPainter *painter, bool ghost) const
{
    const KwGraphAnnotationList *list = m_annotations;
    if (list && !ghost && !m_options.hideAll() && painter && painter->isActive()) {
        list->draw(painter);
        if (resolution() > 0)
            list->drawTip(painter);
    }
}

bool KwGraphScene::prepareForPainter(QPainter *painter)
{
    bool changed = prepare();
    // A plane laid out anew maps the samples to other pixels: compute once more.
    if (painter && painter->isActive() && reserveRoomForTables(painter)) {
        SetAllChange();
        changed = compute(m_constants, &m_any3D) || changed;
    }
    // A space laid out anew without a compute draws its new axes.
    if (m_view.m_spaceFrameStale && is3D())
        buildSpaceFrame();
    return changed;
}

bool KwGraphScene::paintGraph(QPainter *painter, double scale, int axesArgument) const
{
    return paintGraphAs(painter, scale, axesArgument, m_ghostDrawing);
}

bool KwGraphScene::paintGraphAs(QPainter *painter, double scale, int axesArgument, bool ghost) const
{
    if (!painter || !painter->isActive())
        return false;
    if (is3D())
        paintSpace(painter, scale);
    else
        paintPlane(painter, scale, axesArgument, m_any3D, KwGraphView::PaintArgs::All, ghost);
    return true;
}

void KwGraphScene::paintPlane(QPainter *painter, double scale, int, bool any3D, KwGraphView::PaintArgs::Part part,
                               bool ghost) const
{
    m_view.paintPlane(painter, *m_model, {m_constants, scale, ghost, any3D, part});
    if (part == KwGraphView::PaintArgs::Under)
        return;
    // The overlay being built and the rubber band.
    const KwG5UiInterface *working = m_controller;
    if (!m_options.hideAll() && working && !ghost)
        working->drawWorkingOverlays(painter, this);
    if (m_options.hideAll() && !m_rendering) {
        const QImage mask(QString::fromLatin1(hiddenMaskImage));
        if (!mask.isNull()) {
            painter->setOpacity(0.05);
            painter->drawImage(m_graphicRect, mask);
            painter->setOpacity(1.0);
        }
    }
}

void KwGraphScene::paintSpace(QPainter *painter, double) const
{
    m_view.paintSpace(painter, *m_model);
}

void KwGraphScene::buildSpaceFrame()
{
    // The functions' elements were made by the last compute; the axes and grid of the
    // last frame, made after them, are dropped and built anew.
    m_space.discardElementsFrom(m_view.m_functionElementCount);
    const int first = m_space.elementCount();
    m_space.buildAxisElements();
    m_space.buildGridPlanes();
    m_space.addElements(m_space.ownedElements().mid(first), -1);
    if (!m_options.hideAll()) {
        for (int i = 0; i < m_functions.size(); ++i) {
            const KwFunction5 &f = m_functions.at(i);
            if (f.options().showFunction())
                m_space.addElements(f.surfaceElements(), i);
        }
        m_integrals.addToSpace(&m_space);
    }
    m_space.sortElements();
    m_view.m_spaceFrameStale = false;
}
