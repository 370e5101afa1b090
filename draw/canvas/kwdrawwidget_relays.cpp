// The page's smaller services for other windows and tool bars: the graph editor's
// slots on a selected function-graph figure, options for the embedded graphs, the north
// shared by bearings, annotation figures attached to a figure, the stored graph records
// placed as figures, and saving the selection to a figure gallery.
#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwdrawstillpicture.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgraphfigurerelay.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/kwdrawlog.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwembeddedview.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwgallerythumbnail.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadrectangle.h"
#include "figures/marks/kwfigbearing.h"

#include "foundation/record/kwrecordtextsubstitution.h"

#include "shell/undo/kwundostack.h"


#include <QtGui/QWheelEvent>

#include <cmath>

namespace {

// Figure type numbers the page's relays look for.
constexpr int bearingType = 52;
constexpr int graphType = 54;
constexpr int statType = 55;
constexpr int galleryType = 65;
constexpr int annotationType = 68;

// Where a graph record's figure starts, in page units.
const KwVector recordGraphOrigin(1000, 1000);

} // namespace

// Gives null when the page belongs to no collection, so callers test the result before using it;
// annotationRelay() follows the same rule.
KwGraphFigureRelay *KwDrawWidget::graphRelay() const
{
    KwDrawCollection *owner = drawCollection();
    return owner ? owner->graphRelay() : nullptr;
}

KwAnnotationRelay *KwDrawWidget::annotationRelay() const
{
    KwDrawCollection *owner = drawCollection();
    return owner ? owner->annotationRelay() : nullptr;
}

// Answers only when exactly one figure is selected and its type matches. An empty selection,
// several figures or another type all give null, which the graph slots take as "do nothing".
KwFigure *KwDrawWidget::singleSelected(int type) const
{
    if (m_Selection.size() != 1 || m_Selection.at(0)->type() != type)
        return nullptr;
    return m_Selection.at(0);
}

// --- Graph editor

void KwDrawWidget::graphSelect()
{
    // The mode slots only store the mode. They touch neither the selection nor a figure, so they
    // work the same with no graph selected.
    m_GraphEditMode = KwGraphEditMode::Select;
}

void KwDrawWidget::graphIntegral()
{
    m_GraphEditMode = KwGraphEditMode::Integral;
}

void KwDrawWidget::graphZoom()
{
    m_GraphEditMode = KwGraphEditMode::Zoom;
}

void KwDrawWidget::graphTangentLine()
{
    m_GraphEditMode = KwGraphEditMode::TangentLine;
}

void KwDrawWidget::graphMarkedPoint()
{
    m_GraphEditMode = KwGraphEditMode::MarkedPoint;
}

void KwDrawWidget::graphTable()
{
    m_GraphEditMode = KwGraphEditMode::Table;
}

void KwDrawWidget::graphArcLength()
{
    m_GraphEditMode = KwGraphEditMode::ArcLength;
}

void KwDrawWidget::graphRuler()
{
    m_GraphEditMode = KwGraphEditMode::Ruler;
}

void KwDrawWidget::graphEdit()
{
    KwGraphFigureRelay *relay = graphRelay();
    // The guard shared by the slots that act on a graph: one selected figure of type 54 and a
    // relay from the collection. If either is absent, the slot does nothing and reports no change.
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        relay->editGraph(graph, undoStack());
        // What hangs on the graph and the tip over it show the edited functions at once.
        graph->updateDependents(0);
        refreshTip();
        applyChange(PageChange::Figures);
    }
}

void KwDrawWidget::graph3D()
{
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        relay->toggle3D(graph);
        applyChange(PageChange::Figures);
    }
}

void KwDrawWidget::graphMask()
{
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        relay->toggleMask(graph);
        applyChange(PageChange::Figures);
    }
}

void KwDrawWidget::graphxRotate()
{
    // The rotation about x repaints through its own timer.
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay)
        relay->toggleAutoRotate(graph, KwGraphFigureRelay::Axis::X);
}

void KwDrawWidget::graphyRotate()
{
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        relay->toggleAutoRotate(graph, KwGraphFigureRelay::Axis::Y);
        applyChange(PageChange::Figures);
    }
}

void KwDrawWidget::graphzRotate()
{
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        relay->toggleAutoRotate(graph, KwGraphFigureRelay::Axis::Z);
        applyChange(PageChange::Figures);
    }
}

void KwDrawWidget::graphzUp()
{
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        // The three orientation slots differ only in the value handed to the relay; the guard and
        // the change report are the same.
        relay->setHomeOrientation(graph, KwGraphFigureRelay::HomeOrientation::ZUp);
        applyChange(PageChange::Figures);
    }
}

void KwDrawWidget::graphzLeft()
{
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        relay->setHomeOrientation(graph, KwGraphFigureRelay::HomeOrientation::ZLeft);
        applyChange(PageChange::Figures);
    }
}

void KwDrawWidget::graphzRight()
{
    KwGraphFigureRelay *relay = graphRelay();
    if (KwFigure *graph = singleSelected(graphType); graph && relay) {
        relay->setHomeOrientation(graph, KwGraphFigureRelay::HomeOrientation::ZRight);
        applyChange(PageChange::Figures);
    }
}

// Returns true only when the wheel went to the embedded view. False means the event was not used
// here, so the caller can still treat it as a wheel turn over the page.
bool KwDrawWidget::innerWheel(QWheelEvent *event)
{
    KwFigure *figure = m_Selection.size() == 1 ? m_Selection.at(0) : nullptr;
    // With no single selected figure this passes null on. The hit test below uses the figure
    // without a check of its own, so viewInEditMode() has to give no view for a null figure.
    KwEmbeddedView *view = viewInEditMode(figure);
    if (!event || !view || !view->isInteractiveView())
        return false;
    // The event carries widget coordinates, while the hit test takes page coordinates, so the
    // point is converted first.
    const QPoint p = toPage(event->position().toPoint());
    if (!figure->Near(KwVector(p.x(), p.y()), 0))
        return false;
    view->innerWheel(event);
    applyChange(PageChange::Figures);
    return true;
}

void KwDrawWidget::applyToGraphFigures(const KwOptionGraph4 &options)
{
    KwGraphFigureRelay *relay = graphRelay();
    if (!relay)
        return;
    // Goes through the whole page, not just the selection. No change is reported here, unlike in
    // the slots that act on one graph.
    for (KwFigure *figure : m_Figures) {
        if (figure->type() == graphType)
            relay->applyGraphOptions(figure, options);
    }
}

void KwDrawWidget::applyToStatFigures(const KwOptionStat3 &options)
{
    KwGraphFigureRelay *relay = graphRelay();
    if (!relay)
        return;
    for (KwFigure *figure : m_Figures) {
        if (figure->type() == statType)
            relay->applyStatOptions(figure, options);
    }
}

// --- North of the bearings

void KwDrawWidget::updateNorth(KwVector north)
{
    // The north is stored only to be handed on: applyNorth() gives it to the bearings and then
    // resets the member, so it does not hold the current north afterwards.
    m_North = north;
    applyNorth();
}

void KwDrawWidget::applyNorth()
{
    // A zero vector means that no north is waiting. In that case the bearings, the still picture
    // and the snapping data are left as they are.
    if (m_North.length() > 0) {
        for (KwFigure *figure : m_Figures) {
            if (figure->type() != bearingType)
                continue;
            if (auto *bearing = qobject_cast<KwFigBearing *>(figure))
                bearing->setNorth(m_North);
        }
        m_StillPicture.drop();
        m_SnapEngine->forgetRebuild();
        update();
    }
    // Resetting makes the north a one-time order. Without it, each later refreshFigures() would
    // set the same north on the bearings again.
    m_North = KwVector(0, 0);
}

void KwDrawWidget::refreshAllFigures()
{
    refreshFigures(m_Figures.items());
}

void KwDrawWidget::refreshFigures(const QVector<KwFigure *> &figures)
{
    // Two full passes on purpose: every figure in the list refreshes its own dependent geometry
    // before any of them passes updates on. In a single loop, an early figure could update its
    // dependents while later figures in the list still held old geometry.
    for (KwFigure *figure : figures)
        figure->refreshDependentGeometry(0);
    for (KwFigure *figure : figures)
        figure->updateDependents(0);
    // Comes last so that a north still waiting in m_North reaches the bearings after both passes.
    applyNorth();
}

// --- Annotations

void KwDrawWidget::addAnnotation(KwFigureAnnotation *annotation)
{
    attachAnnotation(annotation, false);
}

void KwDrawWidget::addAnnotation()
{
    KwAnnotationRelay *relay = annotationRelay();
    // Without a relay this passes a null annotation, and attachAnnotation() ends with its log
    // message before creating anything.
    attachAnnotation(relay ? relay->menuAnnotation() : nullptr, true);
}

// Creates an annotation figure and, with exactly one figure selected, attaches it there at once by
// playing the creation click in code. With none or several selected, the new figure stays in
// creation. fromMenu only decides whether the relay reloads the figure's options around the
// placing.
void KwDrawWidget::attachAnnotation(KwFigureAnnotation *annotation, bool fromMenu)
{
    m_PointerRecord.position = KwVector(m_PointerRecord.page);
    // Only one figure can be in creation at a time, so a second request is ignored until the first
    // is finished or dropped.
    if (m_CreatingFigure)
        return;
    KwAnnotationRelay *relay = annotationRelay();
    if (!relay || !annotation) {
        qInfo("KwDrawWidget::addAnnotation: no annotation to attach");
        return;
    }
    KwFigure *figure = createFigureForTool(annotationType);
    if (!figure) {
        qInfo("KwDrawWidget::addAnnotation: the program makes no annotation figures");
        return;
    }
    connectFigure(figure);
    figure->setScale(resolution());
    // Set before the placing steps because finishCreation() and dropCreatingFigure() take no
    // figure argument: they work on the page's figure in creation.
    m_CreatingFigure = figure;
    if (m_Selection.size() != 1)
        return; // placed by the next click

    KwFigure *target = m_Selection.at(0);
    const KwVector pointer = m_PointerRecord.position;
    GADAttractedPointArray points;
    points.reserve(10);
    target->collectSpecialPoints(points, 1);
    target->collectPointsOnFigure(pointer, points, 1);
    // The search starts from the pointer's own position, so there is a usable point even when the
    // target offers no candidates.
    GADAttractedPoint best(pointer);
    double score = 0;
    pickBestAttractedPoint(points, pointer, best, score);
    figure->setCreationPoint(&best);
    figure->creationClick();
    if (fromMenu)
        relay->reloadOptions(figure);
    const bool placed = relay->placeAt(figure, annotation, target);
    if (fromMenu) {
        relay->reloadOptions(figure);
        qCDebug(kwDrawLog).noquote() << "addAnnotation RectPen style"
                                     << relay->rectanglePenText(figure);
    }
    if (!placed) {
        // The figure must not stay in creation after a refused placing, or the check at the top
        // would turn away the next annotation.
        dropCreatingFigure();
        return;
    }
    if (!finishCreation(best.snapPosition()))
        return;
    // The selection moves from the target to the new annotation only after creation has succeeded;
    // until then the target stays selected.
    clearSelection();
    m_Selection.append(figure);
    emit selectionChanged();
}

// --- Stored graph records

bool KwDrawWidget::graphFromRecordText(const QString &text)
{
    KwGraphFigureRelay *relay = graphRelay();
    // The relay parses the text. A null result needs no check here, since placeRecordGraph()
    // answers false to it before touching the page.
    return relay && placeRecordGraph(relay->readGraphRecord(text));
}

bool KwDrawWidget::statFromRecordText(const QString &text)
{
    KwGraphFigureRelay *relay = graphRelay();
    return relay && placeRecordGraph(relay->readStatRecord(text));
}

// Replaces the page's figures with one figure built from a parsed record. It plays the two points
// of a hand-drawn creation: the first at (1000, 1000) with a click, the second at the far corner
// that the record gives for the current resolution.
bool KwDrawWidget::placeRecordGraph(std::unique_ptr<KwPendingGraph> pending)
{
    // Checked before the page is emptied: a graph that cannot be placed costs nothing.
    if (!pending || m_CreatingFigure)
        return false;
    // Created while the old figures are still there, so a type the program cannot make leaves the
    // page unchanged.
    KwFigure *figure = createFigureForTool(pending->figureType());
    if (!figure) {
        qInfo("KwDrawWidget::placeRecordGraph: the program makes no figure of type %d",
              pending->figureType());
        return false;
    }
    selectAll();
    deleteSelection();
    connectFigure(figure);
    figure->setScale(resolution());
    m_CreatingFigure = figure;
    GADAttractedPoint first(recordGraphOrigin);
    figure->setCreationPoint(&first);
    figure->creationClick();
    GADAttractedPoint second(pending->farCorner(recordGraphOrigin, resolution()));
    figure->setCreationPoint(&second);
    // The record's content goes in after both corners are known and before finishCreation() ends
    // the creation.
    pending->assignTo(figure);
    finishCreation(second.snapPosition());
    return true;
}

// Loads by product number: 0 goes to the base page, 4 is read as a graph and 3 as a statistics
// figure. Any other number loads nothing and returns false.
bool KwDrawWidget::fromGraphicRecord(const KwGraphicsDatabaseRecord &record)
{
    // An edit under way belongs to the figures before the load: its step goes with them.
    endTextEdit();
    bool taken = false;
    if (record.product == 0) {
        taken = KwDrawPage::fromGraphicRecord(record);
        // The page's figures were replaced: the steps recorded before would act on
        // figures that are gone.
        if (taken)
            undoStack()->clearAll();
    } else if (record.product == 3 || record.product == 4) {
        // A copy, because the substitutions are written into the text in place and the record is
        // const.
        QString data = record.data;
        expandRecordText(recordTextSubstitutions(), data);
        taken = record.product == 4 ? graphFromRecordText(data) : statFromRecordText(data);
        if (taken) {
            // The record's details are taken over only after the figure was placed, so a failed
            // load keeps the page's present id, owner and tags.
            setId(record.id);
            setMeta(record.meta);
            setPermissions(record.permissions);
            setOwner(record.owner);
            setTags(record.tags);
            setCreated(QDateTime::fromMSecsSinceEpoch(record.created, Qt::UTC));
            // Each "(" in the stored thumbnail text is turned into "+", so "a(b" becomes "a+b".
            setThumbText(QString(record.thumb).replace(QLatin1Char('('), QLatin1Char('+')));
        }
    }
    if (taken)
        setUsername(record.username);
    // Runs after a failed load too: the selection is cleared and the snap candidates are rebuilt
    // whatever the result.
    clearSelection();
    rebuildSnapCandidates();
    applyChange(PageChange::Figures);
    return taken;
}

// --- Figure galleries

void KwDrawWidget::saveToGallery()
{
    KwDrawCollection *owner = drawCollection();
    KwGalleryCollection *galleries = owner ? owner->galleries() : nullptr;
    if (!galleries)
        return;
    // An empty selection stands for the whole page. If it is still empty after selectAll(), there
    // is nothing to save.
    if (m_Selection.isEmpty())
        selectAll();
    if (m_Selection.isEmpty())
        return;
    KwFigure *gallery = GADFactory::global().createFigure(galleryType, m_LineStyleFlag, 0);
    auto *members = dynamic_cast<KwGroupMembers *>(gallery);
    if (!members) {
        // The factory may have made a figure that cannot hold members. It goes back through the
        // factory that created it instead of being deleted here.
        if (gallery)
            GADFactory::global().discardFigure(gallery);
        qInfo("KwDrawWidget::saveToGallery: the program makes no gallery figures");
        emit showStatus(tr("Gallery figures are not available"), 3000);
        return;
    }
    gallery->setPage(this);
    gallery->setConstants(m_CurrentConstants.get());
    gallery->setScale(resolution());

    // The frame in page units, the members' own (as grouping takes it): the exact bounds,
    // so the members lie within 0 to 1000 of it. A frame of no width or height would put
    // them at infinity.
    QRect r = selectionExtent(1);
    r.setWidth(qMax(1, r.width()));
    r.setHeight(qMax(1, r.height()));
    // Adds the width to the left edge because QRect::right() is one less: with left 100 and width
    // 200 the edge is 300, while right() would give 299.
    const double right = double(r.left()) + r.width();
    const double bottom = double(r.top()) + r.height();
    const KwVector corners[4] = {KwVector(r.left(), r.top()), KwVector(right, r.top()),
                                 KwVector(right, bottom), KwVector(r.left(), bottom)};
    if (gallery->controlPoints().size() < 4)
        gallery->resizeControlPoints(4);
    for (int i = 0; i < 4; ++i)
        gallery->setControlPointPosition(i, corners[i]);
    // At least 1, like the height, because of the limits set on the rectangle above; the divisions
    // below rely on that.
    const double width = std::abs(corners[1].x - corners[0].x);
    const double height = std::abs(corners[3].y - corners[0].y);
    if (auto *ratio = dynamic_cast<KwGalleryThumbnail *>(gallery))
        ratio->setAspectRatio(height / width);
    gallery->UpdateGeometryInfo();

    // Members in thousandths of the frame, as grouping stores them.
    const GADRectangle frame(corners[0], corners[1], corners[2], corners[3]);
    // Maps each source's id to its copy's id, so that links between members can be turned from the
    // originals to the copies.
    KwIdTable table;
    KwFigureVector &list = members->groupMembers();
    for (KwFigure *source : m_Selection) {
        // Not the tool's figure: a placed gallery figure is copied alone, without the
        // members of the gallery figure chosen for "Use Gallery Image".
        KwFigure *copy = createFigureOfType(source->type());
        // A type that cannot be created is left out of the gallery, and its id never enters the
        // table.
        if (!copy)
            continue;
        copy->copyFrom(source);
        table.add(int(source->uniqueId()), int(copy->uniqueId()));
        for (int i = 0; i < copy->controlPoints().size(); ++i) {
            const KwVector p = copy->controlPoints().mappedPoint(i);
            // Page position to thousandths of the frame: with left 100 and width 200, x = 150
            // becomes (150 - 100) / 200 * 1000 = 250. The right edge at 300 becomes 1000.
            copy->setControlPointPosition(i, KwVector((p.x - corners[0].x) / width * 1000.0,
                                                      (p.y - corners[0].y) / height * 1000.0));
        }
        copy->setChanged(true);
        // The points now count in thousandths, so the copy needs the frame before its geometry is
        // computed from them.
        copy->setGroupRectangle(frame);
        copy->UpdateGeometryInfo();
        copy->refreshDependentGeometry(0);
        list.append(copy);
        copy->setGroupCount(copy->groupCount() + 1);
        copy->setScale(resolution());
    }
    for (KwFigure *member : list) {
        // A separate loop, because a member may depend on one that comes later in the selection.
        // Only after the copying loop does the table hold the ids of all the copies.
        member->remapDependencies(&table);
        for (int i = 0; i < member->controlPoints().size(); ++i)
            KwDependencies::registerRecord(member->controlPoints().at(i).dependency(),
                                           GADFactory::global());
    }
    for (KwFigure *member : list)
        member->UpdateGeometryInfo();

    // A refused or cancelled save leaves the figure in the registry, as removed figures are.
    addToGalleryThroughDialogs(galleries, gallery);
}
