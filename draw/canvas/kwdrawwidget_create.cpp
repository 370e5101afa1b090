// Figure creation on the page: making and wiring a figure for the tool, the per-mode
// steps at press, move and release, ending or abandoning a creation, adding a finished
// figure and deleting one.
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwdrawwidget.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/gad/gadsettings.h"

#include "shell/undo/kwundostack.h"

namespace {
constexpr int searchCode = 70;
constexpr int polygonToolType = 36;
} // namespace

KwFigure *KwDrawWidget::createFigureForTool(int type)
{
    KwFigure *figure = GADFactory::global().createFigure(type, m_LineStyleFlag, 0);
    if (!figure)
        return nullptr;
    figure->m_Page = this;
    if (KwDrawCollection *owner = drawCollection())
        connect(figure, SIGNAL(needUpdate()), owner, SLOT(update()));
    connectFigure(figure);
    figure->setConstants(m_CurrentConstants.get());
    connectBearing(figure);
    return figure;
}

bool KwDrawWidget::startCreation(const GADAttractedPoint &point)
{
    if (m_CreatingFigure)
        return false;
    KwFigure *figure = createFigureForTool(m_CurrentTool);
    if (!figure)
        return false;
    figure->setScale(resolution());
    GADAttractedPoint first = point;
    figure->setCreationPoint(&first);
    figure->creationClick();
    m_CreatingFigure = figure;
    return true;
}

void KwDrawWidget::dropCreatingFigure()
{
    // The registry made the figure; nothing of the page may reach it afterwards.
    if (KwFigure *figure = m_CreatingFigure) {
        m_CreatingFigure = nullptr;
        m_SnapEngine->forgetFigure(figure);
        if (m_LastCreated == figure)
            m_LastCreated = nullptr;
        GADFactory::global().discardFigure(figure);
    }
    m_AreaSelecting = false;
}

bool KwDrawWidget::finishCreation(const KwVector &release)
{
    KwFigure *figure = m_CreatingFigure;
    if (!figure)
        return false;
    figure->setDrawMode(0);
    Q_UNUSED(release);
    const bool keep = figure->finishCreationStep(this, 0);
    m_LastCreated = figure;
    m_CreatingFigure = nullptr;
    addCreatedFigure(figure);
    figure->UpdateGeometryInfo();
    m_DragState = DragIdle;
    return keep;
}

void KwDrawWidget::addCreatedFigure(KwFigure *figure)
{
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    stack->addRecord(new KwUndoCreate<KwFigure, KwFigureVector>(&m_Figures, figure));
    stack->endGroup();
    m_Figures.append(figure);
    if (figure->hasPlotArea())
        m_Grid.setShown(false);
    registerDependencies(figure);
    rebuildSnapCandidates();
    m_ImageDirty = true;
    update();
}

void KwDrawWidget::registerDependencies(KwFigure *figure)
{
    for (int i = 0; i < figure->m_CP.size(); ++i) {
        const GADDependency dependency = figure->m_CP.at(i).dependency();
        const int parents[3] = {dependency.m_ParentID1, dependency.m_ParentID2,
                                dependency.m_ParentID3};
        for (int n = 0; n < 3; ++n) {
            if (parents[n] == -1 || parents[n] == int(figure->m_UniqueID))
                continue;
            if (KwFigure *parent = GADFactory::global().figureFromId(parents[n]))
                parent->addDependency(dependency, n + 1);
        }
    }
}

void KwDrawWidget::deleteFigure(KwFigure *figure)
{
    undoStack()->addRecord(new KwUndoDelete<KwFigure, KwFigureVector>(&m_Figures, figure));
    m_Figures.remove(figure);
    figure->releaseChildren();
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
    case 12:
    case 13:
        if (startCreationAt(attracted))
            m_CreatingFigure->creationClick();
        break;
    default:
        break;
    }
}

bool KwDrawWidget::startCreationAt(const GADAttractedPoint &point)
{
    if (m_CreatingFigure)
        return false;
    KwFigure *figure = createFigureForTool(m_CurrentTool);
    if (!figure)
        return false;
    figure->setScale(resolution());
    GADAttractedPoint first = point;
    figure->setCreationPoint(&first);
    m_CreatingFigure = figure;
    return true;
}

void KwDrawWidget::creationMove(const KwVector &p, int level)
{
    switch (m_Mode) {
    case 0: case 7: case 9: case 10: case 12: case 13:
        startCreation(m_AttractedPoint);
        if (!m_CreatingFigure)
            return;
        m_CurrentPoint = attract(p, level, m_CreatingFigure, searchCode, 1);
        m_CreatingFigure->setCreationPoint(&m_CurrentPoint);
        m_CreatingFigure->setScale(resolution());
        break;
    case 2: case 3: case 4:
        m_CurrentPoint = attract(p, level, nullptr, m_CurrentTool, 1);
        break;
    case 5:
        startCreation(GADAttractedPoint(m_PressPoint));
        if (!m_CreatingFigure)
            return;
        m_CurrentPoint = attract(p, 0, nullptr, searchCode, 1);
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
            && (m_CreatingFigure->m_CurrentCP == 1 || m_CreatingFigure->m_CurrentCP == 4))
            m_CreatingFigure->creationClick();
        m_CurrentPoint = attract(p, level, m_CreatingFigure, m_CurrentTool, 1);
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

void KwDrawWidget::creationHover()
{
    if (m_CreatingFigure && (m_Mode == 8 || m_Mode == 10)) {
        m_CreatingFigure->setCreationPoint(&m_CurrentPoint);
        m_CreatingFigure->setDrawMode(1);
    }
}

void KwDrawWidget::creationRelease(const KwVector &p, QMouseEvent *event)
{
    GADAttractedPoint attracted = attract(p, attractionLevel(), m_CreatingFigure, m_CurrentTool, 1);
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

void KwDrawWidget::creationClickWithoutFigure()
{
    if (m_Mode == 8 || m_Mode == 10) {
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
    // The last point is the rubber band that followed the pointer.
    if (figure->m_CP.size() > 0)
        figure->m_CP.resize(figure->m_CP.size() - 1);
    if (figure->m_CurrentCP > 0)
        --figure->m_CurrentCP;
    figure->setDrawMode(0);
    figure->UpdateGeometryInfo();
    if (figure->m_CP.size() > 1) {
        m_CreatingFigure = nullptr;
        m_LastCreated = figure;
        addCreatedFigure(figure);
    } else {
        dropCreatingFigure();
    }
    m_DragState = DragIdle;
    return true;
}
