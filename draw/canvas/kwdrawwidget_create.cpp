// Figure creation on the page: making and wiring a figure for the tool, the per-mode
// steps at press, move and release, ending or abandoning a creation, adding a finished
// figure and deleting one.
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/gallery/kwgallerycollection.h"

#include "figures/dialogs/kwnextlabel.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/marks/kwfigannotatedpoint.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>

namespace {
constexpr int searchCode = 70;
constexpr int polygonToolType = 36;
constexpr int compassCircleType = 12;
constexpr int compassArcType = 47;
constexpr int markedPointType = 27;
constexpr int textBoxType = 23;
constexpr int statGraphType = 55;
constexpr int galleryFigureType = 65;
// A marked point closer than this to a place already marks it.
constexpr double markedPointReach = 20.0;

// Kinds of special points that get automatic marks: end of line, centre, vertices.
bool isMarkedKind(int kind)
{
    return kind == KwAOptionArray::EndOfLine || kind == KwAOptionArray::Centre || kind == 19
           || kind == 21;
}

QString settingText(const char *group, const char *key, const char *fallback)
{
    QSettings settings;
    return settings
        .value(QStringLiteral("%1/%2").arg(QLatin1String(group), QLatin1String(key)),
               QString::fromLatin1(fallback))
        .toString();
}
} // namespace

// Guides (perpendicular, parallel, tangent, equal length ...) are built through the
// point the moving one hangs from, as the dependency update re-solves them. Built
// through the moving point itself, they pass through the pointer, so every released
// point would lock onto one.
int KwDrawWidget::guideAnchor(const KwFigure *figure, int moving) const
{
    if (!figure)
        return 1;
    if (moving < 0)
        moving = qMax(0, figure->currentControlPoint());
    return figure->oppositeIndex(moving);
}

KwFigure *KwDrawWidget::createFigureForTool(int type)
{
    // "Use Gallery Image" places a copy of the gallery figure chosen last.
    KwDrawCollection *collection = drawCollection();
    KwGalleryCollection *galleries = collection ? collection->galleries() : nullptr;
    if (type != galleryFigureType || !galleries)
        return createFigureOfType(type);
    return wireCreatedFigure(galleries->currentFigureCopy(this));
}

KwFigure *KwDrawWidget::createFigureOfType(int type)
{
    return wireCreatedFigure(GADFactory::global().createFigure(type, m_LineStyleFlag, 0));
}

KwFigure *KwDrawWidget::wireCreatedFigure(KwFigure *figure)
{
    if (!figure)
        return nullptr;
    KwDrawCollection *collection = drawCollection();
    figure->setPage(this);
    if (collection)
        connect(figure, SIGNAL(needUpdate()), collection, SLOT(update()));
    connectFigure(figure);
    figure->setConstants(m_CurrentConstants.get());
    connectBearing(figure);
    return figure;
}

// The first compass figure takes its opening from the drag; later ones reuse it. Only
// figures made for the tool count: a copied compass does not set the opening.
void KwDrawWidget::prepareCompass(KwFigure *figure)
{
    if (figure->type() == compassCircleType || figure->type() == compassArcType)
        m_CompassSpread.prepare(figure);
}

bool KwDrawWidget::refusesEmptyGalleryTool()
{
    if (m_CurrentTool != galleryFigureType)
        return false;
    KwDrawCollection *collection = drawCollection();
    const KwGalleryCollection *galleries = collection ? collection->galleries() : nullptr;
    if (galleries && galleries->hasCurrentFigure())
        return false;
    emit showStatus(tr("No gallery figure is chosen: choose one with \"Select Gallery Image\""), 5000);
    return true;
}

bool KwDrawWidget::startCreation(const GADAttractedPoint &point)
{
    if (m_CreatingFigure || refusesEmptyGalleryTool())
        return false;
    KwFigure *figure = createFigureForTool(m_CurrentTool);
    if (!figure)
        return false;
    prepareCompass(figure);
    figure->setScale(resolution());
    GADAttractedPoint first = point;
    figure->setCreationPoint(&first);
    figure->creationClick();
    m_CreatingFigure = figure;
    return true;
}

void KwDrawWidget::dropCreatingFigure()
{
    // The registry made the figure; nothing of the page may reach it afterwards. One whose
    // last step is running is left to that step: a dialog it opened runs an event loop,
    // which may bring the page a key posted on before the dialog (Escape).
    if (KwFigure *figure = m_CreatingFigure; figure && figure != m_FinishingFigure) {
        m_CreatingFigure = nullptr;
        m_SnapEngine->forgetFigure(figure);
        if (m_LastCreated == figure)
            m_LastCreated = nullptr;
        GADFactory::global().discardFigure(figure);
    }
    m_AreaSelecting = false;
}

void KwDrawWidget::forgetCreationState()
{
    dropCreatingFigure();
    if (m_DragState == DragCreate)
        m_DragState = DragIdle;
    m_AttractedPoint = GADAttractedPoint();
    m_CurrentPoint = GADAttractedPoint();
    m_PreviewSearched = false;
}

bool KwDrawWidget::finishCreation(const KwVector &release)
{
    KwFigure *figure = m_CreatingFigure;
    if (!figure)
        return false;
    figure->setDrawMode(0);
    Q_UNUSED(release);
    m_FinishingFigure = figure;
    const bool keep = figure->finishCreationStep(this, 0);
    m_FinishingFigure = nullptr;
    if (!keep) {
        dropCreatingFigure();
        m_DragState = DragIdle;
        update();
        return false;
    }
    m_LastCreated = figure;
    m_CreatingFigure = nullptr;
    const int stepBefore = undoStack()->currentStep();
    addCreatedFigure(figure);
    figure->UpdateGeometryInfo();
    m_DragState = DragIdle;
    // A new text box is typed into at once.
    if (figure->type() == textBoxType && beginTextEdit(figure)) {
        m_NewTextStep = stepBefore;
        clearSelection();
        m_Selection.append(figure);
        emit selectionChanged();
    }
    // A statistics graph dragged out with its tool opens its window, where its data is
    // typed (a graph placed from a stored record has its data already).
    if (figure->type() == statGraphType && m_CurrentTool == statGraphType) {
        clearSelection();
        m_Selection.append(figure);
        emit selectionChanged();
        editFigureProperties();
    }
    return keep;
}

void KwDrawWidget::addCreatedFigure(KwFigure *figure)
{
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    stack->addRecord(new KwUndoCreate<KwFigure, KwFigureVector>(&m_Figures, figure));
    stack->endGroup();
    m_Figures.append(figure);
    // The window's "Show Grid" button follows the page's grid through this signal.
    const bool hideGrid = figure->hasPlotArea() && m_Grid.isShown();
    if (hideGrid)
        m_Grid.setShown(false);
    if (figure->type() == compassCircleType || figure->type() == compassArcType)
        m_CompassSpread.finished(figure);
    registerDependencies(figure);
    rebuildSnapCandidates();
    addAutomaticMarks(figure);
    update();
    if (hideGrid)
        emit selectionChanged();
}

void KwDrawWidget::checkOriginLabel()
{
    const QString origin = tr("O");
    m_HasOriginLabel = false;
    bool anyPoint = false;
    for (KwFigure *figure : m_Figures) {
        auto *point = qobject_cast<KwFigAnnotatedPoint *>(figure);
        if (!point || figure->type() != markedPointType)
            continue;
        anyPoint = true;
        if (point->text() == origin)
            m_HasOriginLabel = true;
    }
    if (!anyPoint)
        m_LastAnnotatedPointText.clear();
}

bool KwDrawWidget::hasMarkedPointAt(const KwVector &p) const
{
    for (KwFigure *figure : m_Figures) {
        if (figure->type() == markedPointType && figure->controlPoints().size() > 0
            && (figure->controlPoints().position(0) - p).length() < markedPointReach)
            return true;
    }
    return false;
}

void KwDrawWidget::addAutomaticMarks(KwFigure *figure)
{
    if (!KwDrawSettings::autoPoints || !figure->allowsFreeTransform())
        return;
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    checkOriginLabel();
    // Copies: the marks are made from the structures as the rebuild left them.
    const GADAttractedPointArray special = m_SnapEngine->snapSpecialPoints;
    const GADAttractedPointArray crossings = m_SnapEngine->snapIntersections;
    auto ofFigure = [figure](const GADAttractedPoint &c) {
        return c.figure1() == figure || c.figure2() == figure;
    };
    for (const GADAttractedPoint &c : special) {
        if (ofFigure(c) && isMarkedKind(c.kind()) && !hasMarkedPointAt(c.snapPosition()))
            addAutomaticMark(c);
    }
    for (const GADAttractedPoint &c : crossings) {
        if (ofFigure(c) && !hasMarkedPointAt(c.snapPosition()))
            addAutomaticMark(c);
    }
    stack->endGroup();
    rebuildSnapCandidates();
}

void KwDrawWidget::addAutomaticMark(const GADAttractedPoint &c)
{
    auto *mark = qobject_cast<KwFigAnnotatedPoint *>(createFigureForTool(markedPointType));
    if (!mark)
        return;
    GADAttractedPoint p1 = c;
    GADAttractedPoint p2 = c;
    p2.setSnapPosition(c.snapPosition() + c.referencePoint());
    p2.editDependency().setLevel(KwLL_FREE);
    p2.editDependency().setParentID1(-1);
    p2.editDependency().setParentID2(-1);
    p2.editDependency().setParentID3(-1);
    p2.editDependency().setChildID(-1);
    p2.editDependency().setQuadrant(0);
    mark->setCreationPoint(&p1);
    mark->creationClick();
    mark->setCreationPoint(&p2);
    mark->creationClick();
    mark->setScale(resolution());

    QString label;
    if (c.kind() == KwAOptionArray::Centre && !m_HasOriginLabel) {
        label = settingText("Global", "CircleCentrePoint", "O");
        m_HasOriginLabel = true;
    } else {
        if (m_LastAnnotatedPointText.isEmpty())
            label = settingText("Annotated Point", "Text", "A");
        else
            label = nextLabel(m_LastAnnotatedPointText, m_LastLabelFlag != 0);
        m_LastAnnotatedPointText = label;
        m_LastLabelFlag = mark->m_PointData->m_mode;
    }
    mark->setLabelText(label);
    mark->m_LabelAssigned = true;
    undoStack()->addRecord(new KwUndoCreate<KwFigure, KwFigureVector>(&m_Figures, mark));
    m_Figures.append(mark);
    registerDependencies(mark);
}

void KwDrawWidget::labelMarkedPoint(KwFigure *figure)
{
    auto *point = qobject_cast<KwFigAnnotatedPoint *>(figure);
    if (!point || figure->type() != markedPointType || point->m_LabelAssigned)
        return;
    point->m_LabelAssigned = true;
    QString label;
    if (m_LastAnnotatedPointText.isEmpty()) {
        label = settingText("Annotated Point", "Text", "A");
        m_LastLabelFlag = point->m_PointData->m_mode;
    } else {
        point->m_PointData->m_mode = m_LastLabelFlag;
        label = nextLabel(m_LastAnnotatedPointText, m_LastLabelFlag != 0);
    }
    m_LastAnnotatedPointText = label;
    point->setLabelText(label);
}

void KwDrawWidget::registerDependencies(KwFigure *figure)
{
    for (int i = 0; i < figure->controlPoints().size(); ++i) {
        KwDependencies::registerRecord(figure->controlPoints().at(i).dependency(),
                                       GADFactory::global(), int(figure->uniqueId()));
    }
}

void KwDrawWidget::deleteFigure(KwFigure *figure, QSet<const KwFigure *> *forgetLater)
{
    auto *record = new KwUndoDelete<KwFigure, KwFigureVector>(&m_Figures, figure);
    record->setPlace(m_Figures.indexOf(figure));
    if (!undoStack()->addRecord(record))
        delete record;
    m_Figures.remove(figure);
    // The points hanging on the figure are freed; undo hangs them on it again.
    auto *release = new KwUndoReleaseChildren(figure);
    if (!undoStack()->addRecord(release))
        delete release;
    if (forgetLater)
        forgetLater->insert(figure);
    else
        m_SnapEngine->forgetFigure(figure);
    if (figure == m_LastCreated)
        m_LastCreated = nullptr;
}

void KwDrawWidget::creationPress(const GADAttractedPoint &attracted, const KwVector &p)
{
    GADAttractedPoint raw(p);
    switch (m_Mode) {
    case 2:
        startCreationAt(attracted);
        break;
    case 3:
        startCreationAt(raw);
        m_PressPoint = p;
        break;
    case 4:
        m_PressPoint = p;
        startAngleMarkAt(attracted);
        break;
    case 12:
    case 13:
        if (startCreationAt(attracted))
            m_CreatingFigure->creationClick();
        break;
    default:
        break;
    }
}

void KwDrawWidget::creationPressAfterSelection(const GADAttractedPoint &attracted,
                                               const KwVector &p)
{
    switch (m_Mode) {
    case 2:
    case 13:
        startCreationAt(attracted);
        break;
    case 3:
        startCreationAt(GADAttractedPoint(p));
        m_PressPoint = p;
        break;
    case 4:
        m_PressPoint = p;
        startAngleMarkAt(attracted);
        break;
    default:
        break;
    }
}

void KwDrawWidget::startAngleMarkAt(const GADAttractedPoint &attracted)
{
    // The one-click angle mark starts only on a vertex its search found, near enough: a
    // click away from every crossing of two lines makes nothing.
    const bool onVertex = attracted.kind() == KwDrawSnapping::angleVertexKind && attracted.weight() > 0
                          && attracted.dependency().parameter().d1() < 2000;
    if (!onVertex || !startCreationAt(attracted))
        m_DragState = DragIdle;
}

bool KwDrawWidget::startCreationAt(const GADAttractedPoint &point)
{
    if (m_CreatingFigure || refusesEmptyGalleryTool())
        return false;
    KwFigure *figure = createFigureForTool(m_CurrentTool);
    if (!figure)
        return false;
    prepareCompass(figure);
    figure->setScale(resolution());
    GADAttractedPoint first = point;
    figure->setCreationPoint(&first);
    m_CreatingFigure = figure;
    return true;
}

void KwDrawWidget::creationMove(const KwVector &p, int level)
{
    m_PreviewPointer = p;
    m_PreviewSearched = false;
    switch (m_Mode) {
    case 0: case 7: case 9: case 10: case 12: case 13:
        startCreation(m_AttractedPoint);
        if (!m_CreatingFigure)
            return;
        m_CurrentPoint = attract(p, level, m_CreatingFigure, searchCode, guideAnchor(m_CreatingFigure));
        m_PreviewSearched = level >= attractionLevel();
        m_CreatingFigure->setCreationPoint(&m_CurrentPoint);
        m_CreatingFigure->setScale(resolution());
        if (m_Mode == 13)
            labelMarkedPoint(m_CreatingFigure);
        break;
    case 2: case 3: case 4:
        m_CurrentPoint = attract(p, level, nullptr, m_CurrentTool, 1);
        break;
    case 5:
        startCreation(GADAttractedPoint(m_PressPoint));
        if (!m_CreatingFigure)
            return;
        m_CurrentPoint = attract(p, 0, nullptr, searchCode, 1);
        m_PreviewSearched = true;
        m_CreatingFigure->creationClick();
        m_CreatingFigure->setCreationPoint(&m_CurrentPoint);
        break;
    case 6:
        startCreation(m_AttractedPoint);
        break;
    case 8: {
        const bool started = startCreation(m_AttractedPoint);
        if (!m_CreatingFigure)
            return;
        if (!started && m_MoveCount == 0
            && (m_CreatingFigure->currentControlPoint() == 1
                || m_CreatingFigure->currentControlPoint() == 4))
            m_CreatingFigure->creationClick();
        m_CurrentPoint = attract(p, level, m_CreatingFigure, m_CurrentTool, guideAnchor(m_CreatingFigure));
        m_PreviewSearched = level >= attractionLevel();
        m_CreatingFigure->setCreationPoint(&m_CurrentPoint);
        break;
    }
    default:
        break;
    }
    showPointStatus(m_CurrentPoint);
    if (m_CreatingFigure)
        m_CreatingFigure->setDrawMode(1);
}

void KwDrawWidget::refinePreview()
{
    if (!m_CreatingFigure || m_PreviewSearched || m_PreviewPointer.x != m_PointerRecord.position.x
        || m_PreviewPointer.y != m_PointerRecord.position.y)
        return;
    const KwVector p = m_PreviewPointer;
    const int level = attractionLevel();
    if (!m_PressActive) {
        if (!placesPointsByClicks(m_Mode))
            return;
        m_CurrentPoint = attract(p, level, m_CreatingFigure, m_CurrentTool, guideAnchor(m_CreatingFigure));
        creationHover();
    } else if (m_DragState == DragCreate) {
        switch (m_Mode) {
        case 0: case 7: case 9: case 10: case 12: case 13:
            m_CurrentPoint = attract(p, level, m_CreatingFigure, searchCode, guideAnchor(m_CreatingFigure));
            break;
        case 8:
            m_CurrentPoint = attract(p, level, m_CreatingFigure, m_CurrentTool, guideAnchor(m_CreatingFigure));
            break;
        default:
            return;
        }
        m_CreatingFigure->setCreationPoint(&m_CurrentPoint);
        if (m_Mode == 13)
            labelMarkedPoint(m_CreatingFigure);
        m_CreatingFigure->setDrawMode(1);
    } else {
        return;
    }
    m_PreviewSearched = true;
    showPointStatus(m_CurrentPoint);
    update();
}

void KwDrawWidget::creationHover()
{
    if (m_CreatingFigure && placesPointsByClicks(m_Mode)) {
        m_CreatingFigure->setCreationPoint(&m_CurrentPoint);
        m_CreatingFigure->setDrawMode(1);
    }
}

void KwDrawWidget::creationRelease(const KwVector &p, QMouseEvent *event)
{
    // Released where the preview was searched: the figure takes the preview's point (a
    // fresh search at the full level may find another point than a fast move's search).
    const bool atPreview = m_CreatingFigure && m_PreviewSearched && m_PreviewPointer.x == p.x
                           && m_PreviewPointer.y == p.y;
    GADAttractedPoint attracted = atPreview ? m_CurrentPoint
                                            : attract(p, attractionLevel(), m_CreatingFigure, m_CurrentTool,
                                                      guideAnchor(m_CreatingFigure));
    m_PreviewSearched = false;
    switch (m_Mode) {
    case 2: case 3: case 4:
        if (m_CreatingFigure && !finishCreation(p)) {
            QMouseEvent twice(QEvent::MouseButtonDblClick, event->localPos(), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            mouseDoubleClickEvent(&twice);
        }
        m_DragState = DragIdle;
        break;
    case 5:
        if (m_CreatingFigure) {
            m_CreatingFigure->creationClick();
            m_CreatingFigure->setCreationPoint(&attracted);
            finishCreation(p);
        }
        break;
    case 13:
        // A point placed by a click, without dragging its label away: the label goes
        // to its usual place beside the point.
        if (m_CreatingFigure && m_MoveCount == 0) {
            if (auto *point = qobject_cast<KwFigAnnotatedPoint *>(m_CreatingFigure)) {
                labelMarkedPoint(point);
                point->resizeControlPoints(1);
                point->UpdateGeometryInfo();
                point->setCurrentControlPoint(2);
                finishCreation(p);
                break;
            }
        }
        Q_FALLTHROUGH();
    default:
        if (!m_CreatingFigure)
            break;
        m_CreatingFigure->setCreationPoint(&attracted);
        if (m_CreatingFigure->creationClick())
            finishCreation(p);
        else
            m_CreatingFigure->setDrawMode(1);
        break;
    }
}

bool KwDrawWidget::placesPointsByClicks(int mode)
{
    return mode == 8 || mode == 9 || mode == 10;
}

void KwDrawWidget::creationClickWithoutFigure()
{
    if (placesPointsByClicks(m_Mode)) {
        startCreation(m_AttractedPoint);
        if (m_CreatingFigure) {
            m_CreatingFigure->setDrawMode(1);
            return;
        }
    }
    m_DragState = DragIdle;
}

bool KwDrawWidget::endPolygon()
{
    if (!m_CreatingFigure)
        return false;
    if (m_CurrentTool != polygonToolType) {
        dropCreatingFigure();
        m_DragState = DragIdle;
        return true;
    }
    KwFigure *figure = m_CreatingFigure;
    // The last vertex is the rubber band that followed the pointer: it goes out of use,
    // and its entry stays as the place a vertex added later moves into.
    if (figure->controlPointCount() > 0)
        figure->setControlPointCount(figure->controlPointCount() - 1);
    if (figure->currentControlPoint() > 0)
        figure->setCurrentControlPoint(figure->currentControlPoint() - 1);
    // A last click back on the first vertex closes an outline that is closed anyway: it
    // is no further vertex.
    const auto closesOnFirst = [figure] {
        const int last = int(figure->controlPointCount()) - 1;
        return last >= 2 && last < figure->controlPoints().size()
               && vectorDistance(figure->controlPoints().position(last), figure->controlPoints().position(0)) < 1e-6;
    };
    while (closesOnFirst()) {
        figure->setControlPointCount(figure->controlPointCount() - 1);
        figure->resizeControlPoints(int(figure->controlPointCount()) + 1);
        figure->setCurrentControlPoint(qMax(0, figure->currentControlPoint() - 1));
    }
    figure->setDrawMode(0);
    figure->UpdateGeometryInfo();
    if (figure->controlPointCount() > 1) {
        m_CreatingFigure = nullptr;
        m_LastCreated = figure;
        addCreatedFigure(figure);
    } else {
        dropCreatingFigure();
    }
    m_DragState = DragIdle;
    return true;
}
