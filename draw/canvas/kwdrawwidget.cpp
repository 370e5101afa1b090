// The drawing page: construction, tool, painting, the small selection operations the
// other parts use, and the clipboard commands.
#include "draw/canvas/kwdrawwidget.h"

#include "draw/page/kw3dgalleryloader.h"
#include "draw/canvas/kwannotationrelay.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwdrawstillpicture.h"
#include "draw/canvas/kwsnapcontext.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/kwdrawlog.h"

#include "figures/dialogs/kwchangefontproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwembeddedview.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/pictures/kwfigbitmap.h"

#include "foundation/record/kwsettingsbatch.h"
#include "foundation/geometry/kwpixel.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"

#include "graph/constants/kwconstantset.h"

#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

constexpr int pictureType = 21;
constexpr int historyAnnotationType = 68;

QImage loadIcon(const QString &path, const QSize &size)
{
    const QImage image(path);
    return image.isNull() ? image
                          : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

// The page as its snapping sees it.
class KwDrawWidget::SnapContext : public KwSnapContext
{
public:
    explicit SnapContext(KwDrawWidget *page) : m_page(page) {}

    const KwFigureVector &snapFigures() const override { return m_page->m_Figures; }
    int currentTool() const override { return m_page->m_CurrentTool; }
    bool isSnappingEnabled() const override { return m_page->m_Snapping; }
    KwVector gridSnap(const QPoint &q) const override { return KwVector(m_page->m_Grid.snapPoint(q)); }
    bool snapsToGrid() const override { return m_page->m_Grid.use(); }
    double viewScale() const override { return m_page->viewScale(); }
    void deselectFigure(KwFigure *figure) override { m_page->m_Selection.remove(figure); }
    void invalidateFigureImage() override
    {
        if (!m_page->m_ChangeKeepsPicture)
            m_page->m_StillPicture.drop();
    }
    void refreshAllFigures() override { m_page->refreshAllFigures(); }
    void refreshFigures(const QVector<KwFigure *> &figures) override
    {
        m_page->refreshFigures(figures);
    }

private:
    KwDrawWidget *m_page;
};

KwDrawWidget::KwDrawWidget(KwDrawCollection *collection)
    : KwDrawPage(collection)
    , m_CurrentConstants(std::make_unique<KwConstantSet>())
    , m_SnapContext(std::make_unique<SnapContext>(this))
    , m_SnapEngine(std::make_unique<KwDrawSnapping>(m_SnapContext.get()))
{
    // A child as well, so that the page's own tests can reach it; the page deletes it first.
    m_SnapEngine->setParent(this);
    connect(m_SnapEngine.get(), &KwDrawSnapping::showStatus, this, &KwDrawPage::showStatus);
    setCollection(collection);
    setGeometry(0, 0, 1, 1);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwDrawWidget"));
    resize(400, 300);
    setWindowTitle(tr("KwDrawWidget"));
    setFocusPolicy(Qt::StrongFocus);
    setRecordName(QStringLiteral("KwDrawWidget"));

    const int side = qRound(16 * logicalDpiX() / 96.0);
    m_IconSize = QSize(side, side);
    m_RotateIcon = loadIcon(QStringLiteral(":/Toolbar/Resources/rotate.png"), m_IconSize);
    m_PropertiesIcon = loadIcon(QStringLiteral(":/Toolbar/Resources/sliders.png"), m_IconSize);
    m_DeleteIcon = loadIcon(QStringLiteral(":/Toolbar/Resources/delete2.png"), m_IconSize);

    KwDrawingStyle &style = currentDrawingStyle();
    style.lineStyle = int(Qt::SolidLine);
    style.lineColor = QColor(QStringLiteral("black"));
    QSettings settings;
    settings.beginGroup(QStringLiteral("Current"));
    style.thickness = settings.value(QStringLiteral("LineThickness"), QStringLiteral("1pt")).toString();
    style.fillStyle = settings.value(QStringLiteral("FillStyle"), int(Qt::NoBrush)).toInt();
    style.fillColor = settings.value(QStringLiteral("FillColor"), QColor(QStringLiteral("gray")))
                          .value<QColor>();
    const double zoom = settings.value(QStringLiteral("Zoom"), 1.0).toDouble();
    settings.endGroup();
    setViewScale(zoom > 0 ? zoom : 1.0);

    m_Grid.loadDefaults();
    // The attraction kinds' names, weights and levels: without them every snap point
    // weighs nothing, the grid point always wins and no snapped point is linked.
    KwAOptionArray::instance().fill();

    clearSelection();
    m_Snapping = true;
    setMouseTracking(true);
    createUndoStack();
    setResolution(collection ? collection->resolution() : 2540.0 / 96);
}

KwDrawWidget::~KwDrawWidget()
{
    // The window's text editor outlives the page: it lets go of the figure edited here.
    abandonTextEdit();
    delete m_PendingUndo;
    // The page's figures go with it: those shown, those kept for undo, the one being
    // made, and the groups' members. Undo records name figures by ID, which the emptied
    // slots no longer resolve; the records go with the page's undo stack after this.
    QVector<KwFigure *> owned = m_Figures.items() + m_Figures.removedItems();
    owned += m_Selection.items();
    if (m_CreatingFigure)
        owned.append(m_CreatingFigure);
    // The information tip is the document's: describing a figure of this page, it goes
    // with the page rather than stand over the next one until the pointer moves.
    hideTipOf(owned);
    m_Figures.factory()->releaseFigures(owned);
}

void KwDrawWidget::hideTipOf(const QVector<KwFigure *> &figures)
{
    KwAnnotationRelay *relay = annotationRelay();
    if (!relay || !relay->isTipDisplayed())
        return;
    const int described = relay->tipFigure();
    if (std::any_of(figures.cbegin(), figures.cend(),
                    [described](const KwFigure *f) { return int(f->uniqueId()) == described; })) {
        relay->setTipDisplayed(false);
        update();
    }
}

void KwDrawWidget::releaseReplacedFigures(const QVector<KwFigure *> &before)
{
    QVector<KwFigure *> gone;
    for (KwFigure *figure : before) {
        if (m_Figures.indexOf(figure) < 0 && !m_Figures.removedItems().contains(figure))
            gone.append(figure);
    }
    if (gone.isEmpty())
        return;
    hideTipOf(gone);
    if (m_Editing && (!m_EditedFigure || gone.contains(m_EditedFigure.data())))
        abandonTextEdit();
    for (KwFigure *figure : qAsConst(gone)) {
        m_Selection.removeFigure(figure);
        m_SnapEngine->forgetFigure(figure);
        for (KwFigure **held : {&m_FormatPainterSource, &m_LastCreated}) {
            if (*held == figure)
                *held = nullptr;
        }
    }
    // A group kept aside for undo (an undone grouping) may still hold a figure let go of
    // here: it forgets it, so that its own release when the page goes never reaches the
    // figure that takes that address next.
    QVector<KwFigure *> holders = m_Figures.items() + m_Figures.removedItems();
    while (!holders.isEmpty()) {
        auto *group = dynamic_cast<KwGroupMembers *>(holders.takeLast());
        if (!group)
            continue;
        KwFigureVector &members = group->groupMembers();
        for (KwFigure *figure : qAsConst(gone)) {
            members.removeFigure(figure);
            members.forgetRemoved(figure);
        }
        holders += members.items() + members.removedItems();
    }
    m_Figures.factory()->releaseFigures(gone);
}

KwDrawCollection *KwDrawWidget::drawCollection() const
{
    return qobject_cast<KwDrawCollection *>(KwGraphicBase::collection());
}

int KwDrawWidget::selectTolerance() const
{
    return GADSettings::selectTolerance();
}

QPoint KwDrawWidget::toPage(const QPoint &widget) const
{
    const double factor = viewScale() / resolution();
    return QPoint(int(widget.x() / factor), int(widget.y() / factor));
}

QPointF KwDrawWidget::figurePoint(const QPoint &widget) const
{
    const double zoom = viewScale() > 0 ? viewScale() : 1.0;
    return QPointF(widget.x() / zoom, widget.y() / zoom);
}

double KwDrawWidget::devicePixelScale() const
{
    const double zoom = viewScale() > 0 ? viewScale() : 1.0;
    return zoom * std::max(1.0, devicePixelRatioF());
}

bool KwDrawWidget::propertiesPoint(const KwFigure &figure, QPoint *point) const
{
    const KwVector p = m_PointerRecord.position;
    const double zoom = viewScale() > 0 ? viewScale() : 1.0;
    if (!point || !figure.Near(p, selectTolerance() / zoom))
        return false;
    *point = QPoint(qRound(p.x), qRound(p.y));
    return true;
}

bool KwDrawWidget::holdsFigure(const KwFigure *figure) const
{
    QVector<const KwFigureVector *> lists{&m_Figures};
    while (!lists.isEmpty()) {
        const KwFigureVector *list = lists.takeLast();
        if (list->indexOf(figure) >= 0)
            return true;
        for (KwFigure *member : *list) {
            if (auto *group = dynamic_cast<KwGroupMembers *>(member))
                lists.append(&group->groupMembers());
        }
    }
    return false;
}

Kw3DGalleryCollection *KwDrawWidget::galleries3D()
{
    KwDrawCollection *owner = drawCollection();
    if (!owner)
        return nullptr;
    owner->load3DGalleries();
    Kw3DGalleryLoader *loader = owner->galleryLoader3D();
    return loader ? loader->galleries() : nullptr;
}

QPoint KwDrawWidget::toWidget(const KwVector &page) const
{
    const double factor = viewScale() / resolution();
    return QPoint(qRound(page.x * factor), qRound(page.y * factor));
}

void KwDrawWidget::setTool(KwDrawTool tool)
{
    if (tool != m_CurrentTool) {
        forgetCreationState();
        clearSelection();
        m_CurrentTool = tool;
        rebuildSnapCandidates();
        applyChange(PageChange::Figures);
    }
    emit transientPropertiesChanged();
    emit toolChanged(tool);
}

QList<KwFigure *> KwDrawWidget::selectedFigures() const
{
    return QList<KwFigure *>(m_Selection.items().begin(), m_Selection.items().end());
}

void KwDrawWidget::setSelection(const QList<KwFigure *> &figures)
{
    m_Selection.clear();
    for (KwFigure *figure : figures) {
        if (m_Figures.indexOf(figure) >= 0 && m_Selection.indexOf(figure) < 0)
            m_Selection.append(figure);
    }
    syncCurrentStyle();
    emit selectionChanged();
    applyChange(PageChange::Figures);
}

void KwDrawWidget::clearSelection()
{
    for (KwFigure *figure : m_Selection) {
        if (KwEmbeddedView *view = figure->embeddedView()) {
            // What the view shows selected inside it goes: the figure paints anew.
            view->clearInnerSelection();
            m_StillPicture.drop();
        }
    }
    m_Selection.clear();
    emit selectionChanged();
}

KwEmbeddedView *KwDrawWidget::viewInEditMode(KwFigure *figure) const
{
    KwEmbeddedView *view = figure ? figure->embeddedView() : nullptr;
    return view && view->acceptsInnerMode(m_GraphEditMode) ? view : nullptr;
}

KwFigure *KwDrawWidget::firstFigure() const
{
    return m_Selection.isEmpty() ? nullptr : m_Selection.at(0);
}

QRect KwDrawWidget::selectionExtent(int origin) const
{
    QRect extent(-1, 0, 0, 0);
    for (KwFigure *figure : m_Selection) {
        const QRect r = figure->extent(origin).normalized();
        extent = extent.left() == -1 ? r : extent.united(r);
    }
    return extent.intersected(QRect(0, 0, pageSide, pageSide));
}

QRect KwDrawWidget::listExtent(const KwFigureVector &list, int argument) const
{
    if (list.isEmpty())
        return QRect();
    QRect extent = list.at(0)->extent(argument).normalized();
    for (int i = 1; i < list.size(); ++i)
        extent = extent.united(list.at(i)->extent(argument).normalized());
    return extent.intersected(QRect(0, 0, pageSide, pageSide));
}

void KwDrawWidget::copyFrom(KwDrawWidget *other)
{
    if (!other || other == this)
        return;
    m_Figures.assign(other->m_Figures);
    m_Figures.setConstants(m_CurrentConstants.get());
    // The copies' links name the copies, not the other page's figures.
    KwIdTable table;
    for (int i = 0; i < m_Figures.size() && i < other->m_Figures.size(); ++i)
        table.add(int(other->m_Figures.at(i)->uniqueId()), int(m_Figures.at(i)->uniqueId()));
    for (KwFigure *figure : m_Figures) {
        figure->setPage(this);
        figure->remapDependencies(&table);
    }
    for (KwFigure *figure : m_Figures)
        registerDependencies(figure);
    m_Grid = other->m_Grid;
    if (m_CurrentTool != 0) {
        clearSelection();
        m_CurrentTool = 0;
        rebuildSnapCandidates();
        applyChange(PageChange::Figures);
    }
    emit transientPropertiesChanged();
    emit toolChanged(0);
}

void KwDrawWidget::pruneSelection()
{
    for (int i = m_Selection.size() - 1; i >= 0; --i) {
        if (m_Figures.indexOf(m_Selection.at(i)) < 0)
            m_Selection.erase(i);
    }
    if (m_FormatPainterSource && m_Figures.indexOf(m_FormatPainterSource) < 0)
        m_FormatPainterSource = nullptr;
}

void KwDrawWidget::deleteSelection()
{
    if (m_Selection.isEmpty())
        return;
    endTextEditInSelection();
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    bool deleted = false;
    KwEmbeddedView *view = m_Selection.size() == 1 ? m_Selection.at(0)->embeddedView() : nullptr;
    if (view && view->hasInnerSelection()) {
        view->deleteInnerSelection(stack);
    } else {
        QSet<const KwFigure *> gone;
        for (KwFigure *figure : m_Selection)
            deleteFigure(figure, &gone);
        // Figures that cannot stand without what was deleted go with it.
        QSet<int> standing = KwFigure::idsOf(m_Figures);
        for (int i = m_Figures.size() - 1; i >= 0; --i) {
            if (i < m_Figures.size() && !m_Figures.at(i)->survivesDeletion(standing)) {
                standing.remove(int(m_Figures.at(i)->uniqueId()));
                deleteFigure(m_Figures.at(i), &gone);
            }
        }
        m_SnapEngine->forgetFigures(gone);
        deleted = true;
    }
    stack->endGroup();
    if (deleted) {
        clearSelection();
        pruneSelection();
    }
    rebuildSnapCandidates();
    syncCurrentStyle();
    applyChange(PageChange::Figures);
    // The pointer rests where the deleted figure was: its tip goes now, not at the next move.
    refreshTip();
}

GADAttractedPoint KwDrawWidget::attract(const KwVector &pointer, int mode, KwFigure *edited,
                                        int tool, int controlPoint)
{
    return m_SnapEngine->attract(pointer, mode, edited, tool, controlPoint);
}

void KwDrawWidget::rebuildSnapCandidates()
{
    m_SnapEngine->rebuildSnapCandidates();
}

void KwDrawWidget::setResolution(double resolution)
{
    if (resolution <= 0)
        return;
    KwGraphicBase::setResolution(resolution);
    m_StillPicture.drop();
    m_SnapEngine->forgetRebuild();
    updatePageRect();
    applyResolution();
}

void KwDrawWidget::setViewScale(double scale)
{
    const double before = devicePixelScale();
    KwGraphicBase::setViewScale(scale);
    m_StillPicture.drop();
    m_SnapEngine->forgetRebuild();
    if (devicePixelScale() == before)
        return;
    for (KwFigure *figure : m_Figures)
        figure->pageDeviceChanged();
}

void KwDrawWidget::applyResolution(bool everyFigure)
{
    // Figures hold positions in hundredths of a millimetre and draw divided by the
    // page's resolution: each takes it when it comes onto the page or the resolution
    // changes, so that the paint only draws.
    const double r = resolution();
    for (KwFigure *figure : m_Figures) {
        if (everyFigure || figure->controlPoints().scale() != r)
            figure->setScale(r);
    }
}

void KwDrawWidget::updatePageRect()
{
    const int side = int(pageSide / resolution());
    setPageRect(QRect(0, 0, side, side));
}

void KwDrawWidget::undo()
{
    const int step = undoStack()->currentStep();
    endTextEdit();
    // A new box left without text went with its own step: that was the step to undo.
    if (undoStack()->currentStep() < step)
        return;
    // A figure half made stands on the figures as they were: it goes, or it would keep
    // points hung on a figure the step takes away.
    forgetCreationState();
    stepHistory(false);
}

void KwDrawWidget::redo()
{
    endTextEdit();
    forgetCreationState();
    stepHistory(true);
}

void KwDrawWidget::afterHistoryStep()
{
    // An undone deletion brings back what a mark stands on, and a redone one takes it
    // away: each figure looks again. What it answers removes nothing here, since a
    // removal inside an undo step could not itself be undone.
    reviewStandingFigures();
    // A figure a step brought back takes the page's resolution again.
    applyResolution();
    // A step may give a figure back its old values without moving a point: the labels
    // hung on figures fill their "$" codes again.
    for (KwFigure *figure : m_Figures) {
        if (figure->type() == historyAnnotationType)
            figure->parentMoved(KwParameter(), nullptr);
    }
    pruneSelection();
    // An undone creation takes the new figure off the page: Delete has nothing of it to
    // delete, and deleting it anyway would record a step and drop the redo.
    if (m_LastCreated && m_Figures.indexOf(m_LastCreated) < 0)
        m_LastCreated = nullptr;
    rebuildSnapCandidates();
    refreshTip();
    // The editor beside a selected graph follows what the step gave back (a solid of
    // revolution and its volume slider, the 3-D buttons), or leaves with the graph.
    emit selectionChanged();
}

void KwDrawWidget::reviewStandingFigures()
{
    const QSet<int> standing = KwFigure::idsOf(m_Figures);
    for (KwFigure *figure : m_Figures)
        figure->survivesDeletion(standing);
}

void KwDrawWidget::statusBarChange(const QString &message)
{
    m_StatusText = message;
}

void KwDrawWidget::constantChanged()
{
    // The figures read the constants as they paint: a page shown later paints them anew.
    m_StillPicture.drop();
    m_SnapEngine->forgetRebuild();
    if (m_IsCurrentPage)
        applyChange(PageChange::Figures);
}

void KwDrawWidget::updateDebug()
{
    applyChange(PageChange::Figures);
    qCDebug(kwDrawLog) << "KwDrawWidget::updateAll() called";
}

void KwDrawWidget::selectAll()
{
    clearSelection();
    m_LastCreated = nullptr;
    for (KwFigure *figure : m_Figures)
        m_Selection.append(figure);
    syncCurrentStyle();
    emit selectionChanged();
    applyChange(PageChange::Decorations);
}

void KwDrawWidget::prepareRender(int flag)
{
    // Output shows the text as it stands, without the editor's extent.
    endTextEdit();
    // The texts are laid out for the output, then again for the screen (endRender), and
    // the kept picture goes with them, as it does for output laid out otherwise (flag).
    // Other figures paint for the output as they show, only reading: a page without text
    // boxes keeps its picture across a thumbnail, and the next drag needs no new one.
    bool relaid = false;
    KwAnnotationRelay *relay = annotationRelay();
    for (KwFigure *figure : m_Figures) {
        if (figure->editData())
            figure->editStyle()->setRenderFlag(flag != 0);
        if (relay && relay->relayout(figure))
            relaid = true;
    }
    if (relaid || flag != 0 || !relay)
        m_StillPicture.drop();
    // A text laid out again may take another frame.
    if (relaid)
        m_SnapEngine->forgetRebuild();
}

void KwDrawWidget::endRender()
{
    KwAnnotationRelay *relay = annotationRelay();
    for (KwFigure *figure : m_Figures) {
        if (figure->editData() && figure->editData()->renderFlag()) {
            figure->editStyle()->setRenderFlag(false);
            if (relay && relay->relayout(figure))
                m_SnapEngine->forgetRebuild();
        }
    }
}

void KwDrawWidget::drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                             int height)
{
    if (!painter || !painter->isActive())
        return;
    qCDebug(kwDrawLog) << "drawThumb 1";
    painter->resetTransform();
    qCDebug(kwDrawLog) << "drawThumb 2";
    const QRect cell(x, y, width, height);
    qCDebug(kwDrawLog) << "drawThumb 3";
    painter->fillRect(cell, background);
    painter->setPen(background);
    painter->drawRect(cell);
    qCDebug(kwDrawLog) << "drawThumb 4";
    drawThumbnailIn(painter, x, y, width, height);
    qCDebug(kwDrawLog) << "drawThumb 5";
}

void KwDrawWidget::paintFigures(QPainter *painter, QImage *image) const
{
    if (std::any_of(m_Figures.begin(), m_Figures.end(),
                    [](const KwFigure *f) { return f->isClickRegion(); }))
        qCDebug(kwDrawLog) << "Floodfill found";
    // The raster pass draws every figure in its snow outline for the click regions to
    // fill between: the mask page tells each paint so, and no figure changes for it.
    KwFillMaskPage mask(this, image);
    const KwFigurePage *page = image ? static_cast<const KwFigurePage *>(&mask) : this;
    for (KwFigure *figure : m_Figures)
        figure->paintScaled(painter, false, page);
}

void KwDrawWidget::preparePaint(QPainter *painter, const QRect &page)
{
    Q_UNUSED(page);
    if (!paintDecorations())
        return;
    updatePageRect();
    const double zoom = viewScale();
    m_Grid.layOutFor(KwGrid::deviceDpi(painter), zoom);
    placeSelectionIcons(zoom);
    for (KwFigure *figure : m_Figures)
        figure->prepareForPaint(painter);
    if (m_CreatingFigure)
        m_CreatingFigure->prepareForPaint(painter);
    KwAnnotationRelay *relay = annotationRelay();
    KwFigure *figure = resolution() > 0 ? tipFigureHere() : nullptr;
    if (relay && figure) {
        // The tip stands clear of the lines of the figure it describes (a circle's
        // outline, the unit circle's axes), as seen in a picture of that figure alone
        // round the pointer. A figure holding a view (a graph) places its own tips.
        QImage ink;
        QPoint inkOrigin;
        if (figure && !figure->embeddedView()) {
            const int reach = 320;
            inkOrigin = m_TipPoint / resolution() - QPoint(reach, reach);
            ink = QImage(2 * reach, 2 * reach, QImage::Format_ARGB32_Premultiplied);
            ink.fill(Qt::transparent);
            QPainter inked(&ink);
            inked.translate(-inkOrigin);
            figure->paintScaled(&inked, false, this);
        }
        const auto blocked = [&ink, inkOrigin](const QRectF &box) {
            // The box and a pixel round it, over any ink of the figure.
            const QRect r = box.toAlignedRect().adjusted(-1, -1, 1, 1).translated(-inkOrigin) & ink.rect();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(ink.constScanLine(y));
                for (int x = r.left(); x <= r.right(); ++x) {
                    if (qAlpha(line[x]) > 24)
                        return true;
                }
            }
            return false;
        };
        relay->layOutTip(painter, 1.0 / resolution(), shownPageRect(),
                         ink.isNull() ? std::function<bool(const QRectF &)>() : blocked);
    }
}

QRectF KwDrawWidget::shownPageRect()
{
    // The page in its own units (the painter scales them by the view's zoom), less what
    // the window's scroll area hides of it. The collection shows the page, and paints it
    // in the same units.
    QRectF shown = pageRectangle();
    const double zoom = viewScale();
    const QWidget *showing = drawCollection();
    const QRect visible = (showing ? showing : this)->visibleRegion().boundingRect();
    if (zoom > 0 && !visible.isEmpty())
        shown &= QRectF(visible.left() / zoom, visible.top() / zoom, visible.width() / zoom,
                        visible.height() / zoom);
    return shown;
}

void KwDrawWidget::paintPage(QPainter *painter, const QRect &page) const
{
    if (!painter)
        return;
    const double zoom = viewScale();
    painter->setBackground(QBrush(Qt::white));
    if (!paintDecorations()) {
        // Output (export, printing, the clipboard) carries the click regions' fills too.
        paintClickRegionFills(painter);
        paintFigures(painter, nullptr);
        return;
    }
    if (!paintStillAndMoving(painter, page)) {
        m_Grid.paint(painter, zoom);
        // The fills follow the figures around them: the pass runs on every paint.
        paintClickRegionFills(painter);
        paintFigures(painter, nullptr);
    }
    paintSelectionDecorations(painter, zoom);
    paintClickRegionMarkers(painter, zoom);
    if (m_AreaSelecting) {
        // The select tool's rubber band, from the press to the pointer.
        painter->save();
        // A crisp one-pixel edge: smoothed, an edge on a pixel boundary would be two pale
        // half-pixels.
        painter->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(QColor(60, 60, 60));
        pen.setStyle(Qt::DashLine);
        pen.setWidthF(1.0 / zoom);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const double r = resolution();
        painter->drawRect(QRectF(QPointF(m_PressPoint.x / r, m_PressPoint.y / r),
                                 QPointF(m_AreaCorner.x / r, m_AreaCorner.y / r)).normalized());
        painter->restore();
    }
    if (m_CurrentTool != 0 || m_PressActive) {
        if (shownGuide().drawGuide(painter, resolution(), zoom) && m_CreatingFigure)
            m_CreatingFigure->paintScaled(painter, false, this);
    } else if (m_CreatingFigure) {
        m_CreatingFigure->paintScaled(painter, false, this);
    }
    paintTip(painter);
}

GADAttractedPoint KwDrawWidget::shownGuide() const
{
    // The point keeps its shapes itself; the figures it names are painted only while a
    // registry still holds them (an undo, a read in place or a closed page may have
    // released them since the search). owns() compares addresses without reading them.
    GADAttractedPoint guide = m_CurrentPoint;
    const GADFactory *registry = m_Figures.factory();
    auto released = [&](const KwFigure *figure) {
        return figure && !registry->owns(figure) && !GADFactory::global().owns(figure);
    };
    if (released(guide.figure1()))
        guide.setFigure1(nullptr);
    if (released(guide.figure2()))
        guide.setFigure2(nullptr);
    if (released(guide.editedFigure()))
        guide.setEditedFigure(nullptr);
    return guide;
}

KwDrawWidget::SelectionIcons KwDrawWidget::selectionIcons(double zoom) const
{
    SelectionIcons icons;
    if (m_Rotating || zoom <= 0 || m_Selection.isEmpty())
        return icons;
    icons.placed = true;
    const QRect extent = listExtent(m_Selection, 0);
    const QPoint centre = extent.center();
    // The pivot is the middle of the selection in page units: the middle of its whole
    // pixels lies up to two pixels off, and a figure turned about that would walk.
    const QRect area = listExtent(m_Selection, 1);
    icons.pivot = QPoint(wholePixel(area.x() + area.width() / 2.0),
                         wholePixel(area.y() + area.height() / 2.0));
    const KwVector top(centre.x(), extent.top());
    icons.deleteAt = KwVector(extent.right(), extent.top() - 25 / zoom);
    icons.single = m_Selection.size() == 1;
    if (icons.single) {
        const KwFigure *figure = m_Selection.at(0);
        const QPoint del = figure->deleteIconAnchor(zoom);
        const QPoint prop = figure->propertiesIconAnchor(zoom);
        icons.deleteAt = KwVector(del.x(), del.y());
        icons.propertiesAt = KwVector(prop.x(), prop.y());
        icons.propertiesShown = figure->hasPropertiesDialog();
    }
    if (!icons.single || m_Selection.at(0)->controlPointsUnlocked()) {
        icons.rotateShown = true;
        icons.rotateAt = KwVector(top.x, top.y - 25 / zoom);
        const double gap = 1.5 * m_IconSize.width();
        if (icons.single)
            icons.propertiesAt.x = qMin(icons.propertiesAt.x, icons.rotateAt.x - gap);
        icons.deleteAt.x = qMax(icons.deleteAt.x, icons.rotateAt.x + gap);
    }
    return icons;
}

void KwDrawWidget::placeSelectionIcons(double zoom)
{
    // The hit tests read the places in page units; a properties place without its icon
    // (a figure without a dialog) stays as the figure gave it, as the hit tests expect.
    const SelectionIcons icons = selectionIcons(zoom);
    m_RotateShown = icons.rotateShown;
    if (!icons.placed)
        return;
    const double r = resolution();
    m_RotationPivot = icons.pivot;
    m_DeletePos = icons.deleteAt * r;
    if (icons.single)
        m_PropertiesPos = icons.propertiesShown ? icons.propertiesAt * r : icons.propertiesAt;
    if (icons.rotateShown)
        m_RotatePos = icons.rotateAt * r;
}

void KwDrawWidget::paintSelectionDecorations(QPainter *painter, double zoom) const
{
    if (m_Rotating || zoom <= 0)
        return;
    for (int i = m_Selection.size() - 1; i >= 0; --i)
        m_Selection.at(i)->drawHandles(painter, zoom);
    const SelectionIcons icons = selectionIcons(zoom);
    if (!icons.placed)
        return;
    painter->save();
    painter->setWorldMatrixEnabled(false);
    auto drawIcon = [&](const QImage &icon, const KwVector &at) {
        painter->drawImage(QPointF(at.x * zoom - icon.width() / 2.0, at.y * zoom - icon.height() / 2.0),
                           icon);
    };
    if (icons.rotateShown)
        drawIcon(m_RotateIcon, icons.rotateAt);
    drawIcon(m_DeleteIcon, icons.deleteAt);
    if (icons.single && icons.propertiesShown)
        drawIcon(m_PropertiesIcon, icons.propertiesAt);
    painter->restore();
}

// --- Clipboard (the other edit commands are in kwdrawwidget_edit.cpp)

QList<KwFigure *> KwDrawWidget::figuresToCopy()
{
    // A graph in a drawing keeps no annotation list: "Add Annotation" on its items puts
    // an annotation figure on the page, hung on the graph. They are the graph's labels
    // and travel with it.
    QSet<int> views;
    for (KwFigure *figure : m_Selection) {
        if (figure->embeddedView())
            views.insert(int(figure->uniqueId()));
    }
    QList<KwFigure *> taken;
    for (KwFigure *figure : m_Figures) {
        bool take = m_Selection.indexOf(figure) >= 0;
        if (!take && !views.isEmpty() && figure->type() == KwFigureType::Annotation
            && figure->controlPoints().size() > 0) {
            const GADDependency &anchor = figure->controlPoints().at(0).dependency();
            take = !anchor.isFree() && views.contains(anchor.parentID1());
        }
        if (take)
            taken.append(figure);
    }
    return taken;
}

void KwDrawWidget::copy()
{
    KwDrawCollection *owner = drawCollection();
    if (!owner)
        return;
    KwFigureVector copies;
    KwIdTable table;
    // The copies read the clipboard's constants, set to the page's as they are now: the
    // page may go before they are pasted.
    KwConstantSet *constants = owner->clipboardConstants();
    constants->fromRecordText(m_CurrentConstants->toRecordText(KwRecord::WriteCompact));
    // In the page's drawing order, whatever order they were picked in: pasted, they lie
    // over one another as they did here.
    for (KwFigure *figure : figuresToCopy()) {
        if (figure->type() == KwFigureType::GalleryUse)
            figure->setType(67);
        KwFigure *copy = createFigureForTool(figure->type());
        if (!copy)
            continue;
        copy->copyFrom(figure);
        table.add(int(figure->uniqueId()), int(copy->uniqueId()));
        copy->setConstants(constants);
        // A copy lies on no page, and no page's signals reach it.
        copy->setPage(nullptr);
        disconnect(copy, nullptr, this, nullptr);
        copies.append(copy);
    }
    // Links to figures left behind are cut; links among the copies follow them.
    for (int i = copies.size() - 1; i >= 0; --i)
        copies.at(i)->remapDependencies(&table);
    for (KwFigure *copy : copies)
        registerDependencies(copy);
    owner->setFigureClipboard(copies);
}

void KwDrawWidget::cut()
{
    copy();
    KwEmbeddedView *view = m_Selection.size() == 1 ? m_Selection.at(0)->embeddedView() : nullptr;
    if (!view || !view->hasInnerSelection()) {
        // The labels went to the clipboard with their graph: they leave with it.
        for (KwFigure *figure : figuresToCopy()) {
            if (m_Selection.indexOf(figure) < 0)
                m_Selection.append(figure);
        }
    }
    deleteSelection();
    emit selectionChanged();
}

void KwDrawWidget::paste()
{
    // The pasted figures take the selection, which ends any typing: it ends first, as its
    // own step, so that Undo takes back the paste and not the typing.
    endTextEdit();
    m_Selection.clear();
    KwDrawCollection *owner = drawCollection();
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    if (owner && !owner->figureClipboard().isEmpty()) {
        KwFigureVector &clipboard = owner->figureClipboard();
        const double step = m_Grid.size();
        KwIdTable table;
        for (int i = 0; i < clipboard.size(); ++i) {
            KwFigure *source = clipboard.at(i);
            // The clipboard's copy lies on no page: for the move it is on this one, in this
            // page's units (a graph's tables of values move with its frame in pixels).
            source->setPage(this);
            source->setScale(resolution());
            // The clipboard moves on, so that the next paste lands one step further. It moves
            // whole: a point hung on another figure keeps a figure of the page in place, not
            // its copy.
            if (source->controlPoints().hasAttachedPoint()) {
                KwControlPointArray points = source->controlPoints();
                points.translate(KwVector(step, step));
                source->setControlPoints(points);
                source->setNeedUpdate(true);
                source->UpdateGeometryInfo();
            } else {
                source->TranslateAllCP(KwVector(step, step));
            }
            KwFigure *copy = createFigureForTool(source->type());
            source->setPage(nullptr);
            if (!copy)
                continue;
            copy->copyFrom(source);
            // The copy's members too read this page's constants, not the clipboard's.
            copy->setConstants(m_CurrentConstants.get());
            table.add(int(source->uniqueId()), int(copy->uniqueId()));
            m_Selection.append(copy);
            m_Figures.append(copy);
            copy->UpdateGeometryInfo();
            copy->setScale(resolution());
            stack->addRecord(new KwUndoCreate<KwFigure, KwFigureVector>(&m_Figures, copy));
        }
        for (int i = m_Selection.size() - 1; i >= 0; --i) {
            KwFigure *copy = m_Selection.at(i);
            copy->UpdateGeometryInfo();
            copy->refreshDependentGeometry(0);
            copy->remapDependencies(&table);
        }
        for (KwFigure *copy : m_Selection)
            registerDependencies(copy);
        for (int i = m_Figures.size() - 1; i >= 0; --i)
            m_Figures.at(i)->UpdateGeometryInfo();
        for (KwFigure *copy : m_Selection)
            copy->updateDependents(0);
        for (int i = m_Figures.size() - 1; i >= 0; --i)
            m_Figures.at(i)->UpdateGeometryInfo();
    } else {
        pasteClipboardImage();
    }
    m_LastCreated = nullptr;
    stack->endGroup();
    rebuildSnapCandidates();
    emit selectionChanged();
    applyChange(PageChange::Figures);
}

// An image on the system clipboard becomes a picture 10 mm in from the page's corner, at
// its own size: w by h pixels of the page, so that it shows upright and unscaled.
void KwDrawWidget::pasteClipboardImage()
{
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) {
        emit showStatus(tr("Nothing to paste: the clipboard holds no figures and no picture"), 5000);
        return;
    }
    auto *picture = qobject_cast<KwFigBitmap *>(createFigureForTool(pictureType));
    if (!picture)
        return;
    picture->editStyle()->setImage(image);
    const double r = resolution();
    const KwVector corner(1000, 1000);
    GADAttractedPoint first(corner);
    picture->setCreationPoint(&first);
    picture->creationClick();
    GADAttractedPoint second(corner + KwVector(image.width() * r, image.height() * r));
    picture->setCreationPoint(&second);
    picture->creationClick();
    picture->setDrawMode(0);
    picture->setScale(r);
    picture->UpdateGeometryInfo();
    addCreatedFigure(picture);
}

void KwDrawWidget::changeSelectionFonts()
{
    if (m_Selection.isEmpty())
        return;
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    KwChangeFontProperties dialog;
    dialog.setFont(m_Selection.at(0)->font());
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted) {
        KwFontDescription description;
        description.family = dialog.fontName();
        description.sizeText = dialog.fontSizeText();
        description.color = QColor(QStringLiteral("black"));
        description.useSize = dialog.isModifySize();
        description.useColor = false;
        description.saveAsDefault = false;
        for (KwFigure *figure : m_Selection) {
            stack->addRecord(figure->makeUndoCopy());
            figure->applyFontDescription(description);
        }
        applyChange(PageChange::Figures);
    }
    stack->endGroup();
}

bool KwDrawWidget::gallerySelect()
{
    KwDrawCollection *owner = drawCollection();
    KwGalleryCollection *galleries = owner ? owner->galleries() : nullptr;
    if (!galleries)
        return false;
    // The dialog's result code does not count: a figure is chosen when one is current.
    KwGallerySelectDlg dialog(nullptr);
    dialog.setCollection(galleries);
    KwDialogs::instance()->exec(&dialog);
    return galleries->currentFigure() != -1;
}
