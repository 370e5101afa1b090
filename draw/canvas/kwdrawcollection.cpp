/*
 * Runs the drawing document around its current page: it sizes the pages alike, passes tool bar
 * commands to the current one and forwards the pages' signals to the window. Each change of the
 * current page goes through the base class first and then markCurrentPage, which marks the pages
 * and shows or hides the graph editor. The graph palette and the constant controller follow
 * m_currentGraphFigure, which is remembered from the selection. The collection also owns the
 * copied figures, the relays and the 3-D gallery loader, whose background load must end before the
 * loader may go.
 */
#include "draw/canvas/kwdrawcollection.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgraphfigurerelay.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/kwdrawlog.h"
#include "draw/page/kw3dgalleryloader.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwconstantgraph.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QSet>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <cmath>

KwDrawCollection::KwDrawCollection(QWidget *parent)
    : KwDrawPageCollection(parent)
    , m_ClipboardConstants(std::make_unique<KwConstantSet>())
    , m_loader(std::make_unique<KwFolder3DGalleries>())
    , m_galleries(std::make_unique<KwGalleryCollection>())
    , m_graphRelay(std::make_unique<KwGraphFigures>())
    , m_annotationRelay(std::make_unique<KwNoAnnotationFigures>())
{
    // The gallery folders are read here on the calling thread, unlike the 3-D galleries, which
    // wait for start3DGalleryLoad.
    m_galleries->scan(KwGalleryCollection::factoryFolderSetting(),
                      KwGalleryCollection::userFolderSetting());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    // Not a child: the window's tool bar takes it, and shows it with itself.
    m_graphToolbar = new KwGraphEditorToolbar;
    KwGraphEditorToolbar *t = m_graphToolbar;
    connect(t, &KwGraphEditorToolbar::graphToolbarEditFunctions, this, &KwDrawCollection::graphEdit);
    connect(t, &KwGraphEditorToolbar::graphToolbarSelect, this, &KwDrawCollection::graphSelect);
    connect(t, &KwGraphEditorToolbar::graphToolbarTable, this, &KwDrawCollection::graphTable);
    connect(t, &KwGraphEditorToolbar::graphToolbarMarkedPoint, this, &KwDrawCollection::graphMarkedPoint);
    connect(t, &KwGraphEditorToolbar::graphToolbarArcLength, this, &KwDrawCollection::graphArcLength);
    connect(t, &KwGraphEditorToolbar::graphToolbarRuler, this, &KwDrawCollection::graphRuler);
    connect(t, &KwGraphEditorToolbar::graphToolbar3D, this, &KwDrawCollection::graph3D);
    connect(t, &KwGraphEditorToolbar::graphToolbarIntegral, this, &KwDrawCollection::graphIntegral);
    connect(t, &KwGraphEditorToolbar::graphToolbarTangentLine, this, &KwDrawCollection::graphTangentLine);
    connect(t, &KwGraphEditorToolbar::graphToolbarZoom, this, &KwDrawCollection::graphZoom);
    connect(t, &KwGraphEditorToolbar::graphToolbarxRotate, this, &KwDrawCollection::graphxRotate);
    connect(t, &KwGraphEditorToolbar::graphToolbaryRotate, this, &KwDrawCollection::graphyRotate);
    connect(t, &KwGraphEditorToolbar::graphToolbarzRotate, this, &KwDrawCollection::graphzRotate);
    connect(t, &KwGraphEditorToolbar::graphToolbarzUp, this, &KwDrawCollection::graphzUp);
    connect(t, &KwGraphEditorToolbar::graphToolbarzLeft, this, &KwDrawCollection::graphzLeft);
    connect(t, &KwGraphEditorToolbar::graphToolbarzRight, this, &KwDrawCollection::graphzRight);
    connect(t, &KwGraphEditorToolbar::graphToolbarMask, this, &KwDrawCollection::graphMask);
}

QWidget *KwDrawCollection::constantController()
{
    return constants();
}

KwConstantController *KwDrawCollection::constants()
{
    // The flag decides, not the pointer: once the tool bar has deleted the controller, the pointer
    // is null, and testing it would make a second controller during shutdown. Callers therefore
    // have to expect null.
    if (!m_constantControllerMade) {
        m_constantControllerMade = true;
        auto *constants = new KwConstantController;
        m_constantController = constants;
        connect(constants, &KwConstantController::constantChanged, this,
                &KwDrawCollection::constantsMoved);
    }
    return static_cast<KwConstantController *>(m_constantController.data());
}

void KwDrawCollection::attachConstantController()
{
    KwDrawWidget *page = currentPage();
    KwConstantController *controller = constants();
    if (!page || !controller)
        return;
    // The controller gets the page's constants before the graph, and arranges its controls last,
    // when both are in place.
    controller->setConstantSet(page->constants());
    // Brings m_currentGraphFigure up to date from the selection before it is read on the next
    // line. With no graph figure the controller is given a null graph.
    currentGraphFigure();
    KwConstantGraph *graph = m_currentGraphFigure ? m_graphRelay->constantGraph(m_currentGraphFigure) : nullptr;
    // The page's graphs share its constants and each marks the ones it uses when it is
    // computed: the graph shown marks them again, so the column lists its own.
    if (graph)
        graph->updateConstantsInUse(page->constants());
    controller->setGraph(graph);
    controller->arrangeControls();
}

void KwDrawCollection::constantsMoved()
{
    KwDrawWidget *page = currentPage();
    if (!page)
        return;
    // Every figure is told before the page, so that the page acts on figures that already know the
    // new values.
    for (KwFigure *figure : page->figures())
        figure->constantsChanged();
    page->constantChanged();
}

QWidget *KwDrawCollection::graphEditorToolbar() const
{
    return m_graphToolbar;
}

void KwDrawCollection::refreshGraphToolbar()
{
    // The pointer turns null when the window's tool bar takes the palette down with itself, which
    // may happen before the last refresh.
    if (!m_graphToolbar)
        return;
    m_graphToolbar->setGraphFigure(m_currentGraphFigure);
    if (KwDrawWidget *page = currentPage())
        m_graphToolbar->setModeButtons(page->graphEditMode());
    m_graphToolbar->updateButtons();
}

KwDrawCollection::~KwDrawCollection()
{
    // The palette is the window's tool bar's once it was placed there.
    if (m_graphToolbar && !m_graphToolbar->parent())
        delete m_graphToolbar;
    if (m_constantController && !m_constantController->parent())
        delete m_constantController;
    // The worker uses the loader, which goes with this object.
    m_load.waitForFinished();
    // Taking an empty clipboard releases the copies still held. It happens in the body because the
    // members, among them the constants these copies read, are destroyed only afterwards.
    setFigureClipboard(KwFigureVector());
}

// Replaces the clipboard and releases the figures that only the old one held, the removed items
// included, since the clipboard owns those too. A figure in both stays alive: with A and B before
// and B and C now, only A is released. Passing the present clipboard again therefore releases
// nothing.
void KwDrawCollection::setFigureClipboard(const KwFigureVector &copies)
{
    const KwFigureVector previous = m_FigureClipboard;
    m_FigureClipboard = copies;
    QSet<const KwFigure *> kept;
    for (const KwFigure *figure : copies.items() + copies.removedItems())
        kept.insert(figure);
    QVector<KwFigure *> gone;
    for (KwFigure *figure : previous.items() + previous.removedItems()) {
        if (!kept.contains(figure))
            gone.append(figure);
    }
    previous.factory()->releaseFigures(gone);
}

KwGraphicBase *KwDrawCollection::createGraphic(const QString &owner, const QString &username)
{
    return newGraphic(owner, username);
}

// The caller has to pass the page to addGraphic afterwards: its signals are connected, and its
// resolution and size set, only there.
KwDrawWidget *KwDrawCollection::newGraphic(const QString &owner, const QString &username)
{
    auto *page = new KwDrawWidget(this);
    page->setOwner(owner);
    page->setUsername(username);
    page->hide();
    return page;
}

KwDrawWidget *KwDrawCollection::currentPage() const
{
    return qobject_cast<KwDrawWidget *>(currentGraphic());
}

// The base class takes the page in first, because the sizing and marking at the end reach pages
// through m_graphics. A graphic that is not a drawing page gets nothing beyond the base class's
// part. The unique connections keep a page that is added again from sending each signal twice.
void KwDrawCollection::addGraphic(KwGraphicBase *graphic)
{
    KwDrawPageCollection::addGraphic(graphic);
    auto *page = qobject_cast<KwDrawWidget *>(graphic);
    if (!page)
        return;
    connect(page, &KwGraphicBase::uiMovingFocus, this, &KwGraphicCollection::movingFocus,
            Qt::UniqueConnection);
    connect(page, &KwDrawPage::toolChanged, this, &KwDrawCollection::updateTool,
            Qt::UniqueConnection);
    connect(page, &KwDrawPage::transientPropertiesChanged, this,
            &KwDrawCollection::updateTransients, Qt::UniqueConnection);
    connect(page, &KwDrawPage::selectionChanged, this, &KwDrawCollection::updateSelection,
            Qt::UniqueConnection);
    connect(page, &KwDrawWidget::changeCursor, this, &KwDrawPageCollection::changeCursor,
            Qt::UniqueConnection);
    page->setResolution(resolution());
    // The page takes the size every page of the collection has.
    updateWidgetZoom(currentZoom());
    markCurrentPage();
}

void KwDrawCollection::setCurrentIndex(int index)
{
    KwDrawPageCollection::setCurrentIndex(index);
    markCurrentPage();
}

void KwDrawCollection::clearCurrentIndex()
{
    KwDrawPageCollection::clearCurrentIndex();
    markCurrentPage();
}

// Null brings back the default relay, so m_graphRelay is never null and is used without a check.
// The former relay is destroyed here; a pointer taken from graphRelay() earlier must not be kept
// across this call.
void KwDrawCollection::setGraphRelay(std::unique_ptr<KwGraphFigureRelay> relay)
{
    m_graphRelay = relay ? std::move(relay) : std::make_unique<KwGraphFigures>();
}

QWidget *KwDrawCollection::textEditor()
{
    return m_annotationRelay->textEditor();
}

QWidget *KwDrawCollection::annotationToolbar()
{
    return m_annotationRelay->annotationToolbar();
}

void KwDrawCollection::focusTextEditor()
{
    m_annotationRelay->focusTextEditor();
}

// As with the graph relay, null restores the default, which lets the forwarding methods call the
// relay unchecked.
void KwDrawCollection::setAnnotationRelay(std::unique_ptr<KwAnnotationRelay> relay)
{
    m_annotationRelay = relay ? std::move(relay) : std::make_unique<KwNoAnnotationFigures>();
}

void KwDrawCollection::changeSelection(KwGraphicBase *graphic)
{
    KwDrawPageCollection::changeSelection(graphic);
    markCurrentPage();
}

// Must run after the index has changed, since currentPage() reads it. Without a current drawing
// page, every page is marked as not current and the graph editor is hidden.
void KwDrawCollection::markCurrentPage()
{
    KwDrawWidget *current = currentPage();
    for (KwGraphicBase *graphic : qAsConst(m_graphics)) {
        if (auto *page = qobject_cast<KwDrawWidget *>(graphic))
            page->setCurrentPage(page == current);
    }
    followGraphSelection();
}

// Any page's signal arrives here, but the graph editor is decided from the current page alone.
void KwDrawCollection::updateSelection()
{
    followGraphSelection();
    emit selectionChanged();
}

void KwDrawCollection::followGraphSelection()
{
    const KwDrawWidget *page = currentPage();
    const KwFigureVector *selection = page ? &page->selection() : nullptr;
    // Exactly one figure counts: two selected graphs hide the editor, although currentGraphFigure
    // would still take the first of them.
    const KwFigure *single = selection && selection->size() == 1 ? selection->at(0) : nullptr;
    if (single && single->type() == KwFigureType::FunctionGraph)
        emit showGraphEditor();
    else
        emit hideGraphEditor();
}

void KwDrawCollection::setResolution(double resolution)
{
    if (resolution <= 0)
        return;
    // Compared before the base class call, after which resolution() would already return the new
    // value and no change would be seen.
    const bool changed = std::fabs(resolution - this->resolution()) > 1e-9;
    // Every page takes it and sizes its page rectangle by it.
    KwDrawPageCollection::setResolution(resolution);
    // The paint learns the screen's resolution; sized for another one, the scroll range
    // would end before or after the page the paint draws.
    if (changed)
        updateWidgetZoom(currentZoom());
}

// Sets the zoom and the view scale together and gives the collection and all its pages the same
// square size. A zoom equal to the resolution makes the side pageSide pixels, twice the resolution
// makes it twice that; the fraction is cut off. Zooms of 0 or less are ignored.
void KwDrawCollection::updateWidgetZoom(double zoom)
{
    if (zoom <= 0)
        return;
    setCurrentZoom(zoom);
    setViewScale(zoom);
    const int side = int(KwDrawWidget::pageSide / resolution() * zoom);
    setFixedSize(side, side);
    for (KwGraphicBase *graphic : qAsConst(m_graphics))
        graphic->setFixedSize(side, side);
    update();
}

// Goes the other way from updateWidgetZoom: the view scale already holds the new value and the
// current zoom takes it over, with no resizing here.
void KwDrawCollection::updateTransientZoom()
{
    setCurrentZoom(viewScale());
    KwDrawPageCollection::updateTransientZoom();
}

// Makes the slots that forward a style change to the current drawing. They carry no value, so the
// page's handler has to find the new one itself; without a current drawing they do nothing.
#define KW_STYLE_RELAY(slot, handler)                 \
    void KwDrawCollection::slot()                     \
    {                                                 \
        if (KwDrawPage *page = currentDrawing())      \
            page->handler();                          \
    }

KW_STYLE_RELAY(lineColorChanged, applyLineColor)
KW_STYLE_RELAY(lineStyleChanged, applyLineStyle)
KW_STYLE_RELAY(lineThicknessChanged, applyLineThickness)
KW_STYLE_RELAY(fillStyleChanged, applyFillStyle)
KW_STYLE_RELAY(fillColorChanged, applyFillColor)
KW_STYLE_RELAY(fillTransparencyChanged, applyFillTransparency)

#undef KW_STYLE_RELAY

// A command of the graph editor may change what the graph uses (a new function, a
// tangent at a constant): the constant column lists the graph's constants again.
#define KW_GRAPH_RELAY(slot)                          \
    void KwDrawCollection::slot()                     \
    {                                                 \
        if (KwDrawWidget *page = currentPage())       \
            page->slot();                             \
        refreshGraphToolbar();                        \
        attachConstantController();                   \
    }

KW_GRAPH_RELAY(graphEdit)
KW_GRAPH_RELAY(graphSelect)
KW_GRAPH_RELAY(graphTable)
KW_GRAPH_RELAY(graphMarkedPoint)
KW_GRAPH_RELAY(graphArcLength)
KW_GRAPH_RELAY(graphRuler)
KW_GRAPH_RELAY(graph3D)
KW_GRAPH_RELAY(graphMask)
KW_GRAPH_RELAY(graphxRotate)
KW_GRAPH_RELAY(graphyRotate)
KW_GRAPH_RELAY(graphzRotate)
KW_GRAPH_RELAY(graphzUp)
KW_GRAPH_RELAY(graphzLeft)
KW_GRAPH_RELAY(graphzRight)
KW_GRAPH_RELAY(graphIntegral)
KW_GRAPH_RELAY(graphTangentLine)
KW_GRAPH_RELAY(graphZoom)

#undef KW_GRAPH_RELAY

void KwDrawCollection::scaleAllFonts(double factor)
{
    for (KwGraphicBase *graphic : graphics()) {
        if (auto *page = qobject_cast<KwDrawWidget *>(graphic)) {
            for (KwFigure *figure : page->figures())
                figure->scaleFont(factor);
        }
    }
}

KwFigure *KwDrawCollection::graphFigure() const
{
    return m_currentGraphFigure;
}

// A selection that is empty or starts with another figure leaves the remembered graph as it was,
// so the palette keeps its graph while other things are selected. The pointer clears itself when
// that figure is deleted. The palette is refreshed in either case, but not without a current page.
void KwDrawCollection::currentGraphFigure()
{
    KwDrawWidget *page = currentPage();
    if (!page)
        return;
    const KwFigureVector &selection = page->selection();
    if (!selection.isEmpty() && selection.at(0)->type() == KwFigureType::FunctionGraph)
        m_currentGraphFigure = selection.at(0);
    refreshGraphToolbar();
}

// The logarithm lets the step grow slowly with the scroll range: a maximum of 100 gives int(184.2)
// = 184, one of 1000 gives 276. The guard keeps out 0, whose logarithm is not finite; at 1 the
// step is 0 as well.
int KwDrawCollection::scrollStep(int maximum)
{
    return maximum >= 1 ? int(40 * std::log(double(maximum))) : 0;
}

void KwDrawCollection::wheelEvent(QWheelEvent *event)
{
    QScrollArea *scroll = scrollArea();
    if (!scroll)
        return;
    event->accept();
    // Read before the zoom signals go out, because the pointer's place on the page has to be
    // worked out at the old scale.
    const double zoom = viewScale();
    const QPoint p = event->position().toPoint();
    // The pointer as a fraction of the page, so that it stays in view while zooming.
    const double s = int(resolution() / zoom * p.x()) / double(KwDrawWidget::pageSide);
    const double t = int(resolution() / zoom * p.y()) / double(KwDrawWidget::pageSide);
    const int delta = event->angleDelta().y();
    KwDrawWidget *page = currentPage();
    // Without Control the page is asked first; when it uses the wheel itself, the document must
    // not scroll as well.
    if (!(event->modifiers() & Qt::ControlModifier) && page && page->innerWheel(event)) {
        update();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta <= 0)
            emit decZoom();
        else
            emit incZoom();
        // Read again, since the slots behind the signals are expected to have changed the scale by
        // now. At resolution 100 and zoom 100, a pointer at x = 300 stands for page position 300;
        // after zooming to 200 that point lies at about x = 600, and it is scrolled into view with
        // a margin of 50 pixels.
        const double now = viewScale();
        scroll->ensureVisible(int(now * KwDrawWidget::pageSide * s / resolution()),
                              int(now * KwDrawWidget::pageSide * t / resolution()), 50, 50);
        update();
        return;
    }
    QScrollBar *bar = scroll->verticalScrollBar();
    const int step = scrollStep(bar->maximum());
    // Only the sign of delta counts, not its size, and 0 scrolls down like a negative one. The
    // scroll bar itself holds the value within its range.
    bar->setValue(delta <= 0 ? bar->value() + step : bar->value() - step);
    update();
}

// The worker gets the bare loader pointer, so whoever replaces or destroys m_loader has to wait
// for m_load first, as the destructor and set3DGalleryLoader do. Without a loader the flag stays
// false, and a loader set later can still be started.
void KwDrawCollection::start3DGalleryLoad()
{
    if (m_loadStarted || !m_loader)
        return;
    m_loadStarted = true;
    Kw3DGalleryLoader *loader = m_loader.get();
    m_load = QtConcurrent::run([loader] { loader->load(); });
}

void KwDrawCollection::load3DGalleries()
{
    qCDebug(kwDrawLog, "KwDrawCollection::load3DGalleries()");
    start3DGalleryLoad();
    // Blocks the calling thread until the worker is done; once the load has finished, further
    // calls return at once.
    m_load.waitForFinished();
}

void KwDrawCollection::set3DGalleryLoader(std::unique_ptr<Kw3DGalleryLoader> loader)
{
    // The assignment below destroys the old loader, which a running worker would still be using.
    // Resetting the flag afterwards lets the new loader be started once in its turn.
    m_load.waitForFinished();
    m_loader = std::move(loader);
    m_loadStarted = false;
}
