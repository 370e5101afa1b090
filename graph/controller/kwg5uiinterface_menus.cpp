// The controller's right-button handling: the context decision, the item menus and the
// table menu.
#include "graph/controller/kwg5uiinterface.h"

#include "graph/functions/kwpointofinterest.h"
#include "graph/scene/kwgraphscene.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <cmath>
#include <memory>

namespace {

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-8;
}

} // namespace

bool KwG5UiInterface::contextMenu(QMouseEvent *event, KwGraphScene *g, KwUndoStack *stack, KwGraphAnnotation *tip)
{
    m_graph = g;
    m_undoStack = stack;
    if (!g || !event)
        return true;
    KwMousePoint pointer = pointerOf(event);
    pointer.world = g->plane().toWorld(QPointF(pointer.pos), false);
    m_contextPoint = pointer.pos;
    m_contextWorldPoint = pointer.world;
    hitAnnotation(g, pointer.pos);
    g->selectTangentAt(pointer);
    g->selectIntegralAt(pointer);
    g->selectMarkedPointAt(pointer);
    g->selectTableAt(pointer);
    g->selectArcLengthAt(pointer);
    g->selectRulerAt(pointer);

    KwPlainGraphAnnotation item;
    bool shown = false;
    if (auto *plain = dynamic_cast<KwPlainGraphAnnotation *>(tip)) {
        item = *plain;
        shown = plain->isDisplayed();
    } else if (tip && !tip->itemText().isEmpty()) {
        // Another kind of tip: the graph describes the item under the pointer again.
        shown = g->is3D() ? g->build3DItemAnnotation(&item, pointer) : g->buildItemAnnotation(&item, pointer);
    }
    if (hasCurrentAnnotation(g) && g->is3D())
        editAnnotation(stack);
    else if (shown && item.anchorType() == 8)
        showItemMenu(item, event->globalPos());
    else if (shown && g->is3D())
        showBasicItemMenu(item, event->globalPos());
    else if (shown)
        showItemMenu(item, event->globalPos());
    else if (hasCurrentAnnotation(g))
        editAnnotation(stack);
    else if (g->view().selectedTable() != -1) {
        emit movingFocus();
        std::unique_ptr<QMenu> menu(buildTableMenu());
        menu->exec(event->globalPos());
    } else if (m_mode && *m_mode == ZoomMode)
        zoomOut(g, stack, false);
    else
        _editFunctions(QString());
    return true;
}

QMenu *KwG5UiInterface::buildTableMenu()
{
    auto *menu = new QMenu;
    connect(menu->addAction(tr("Edit Table Properties...")), &QAction::triggered, this, &KwG5UiInterface::_editTable);
    connect(menu->addAction(tr("Copy Data to Clipboard")), &QAction::triggered, this,
            &KwG5UiInterface::_copyTableToClipboard);
    connect(menu->addAction(tr("Change Orientation")), &QAction::triggered, this,
            &KwG5UiInterface::_flipTableOrientation);
    return menu;
}

QMenu *KwG5UiInterface::buildItemMenu(const KwPlainGraphAnnotation &item, bool basic)
{
    m_contextFunction = item.reference();
    KwPointOfInterest point;
    point.readText(item.itemText());
    m_pendingAnnotation = item;

    auto *menu = new QMenu;
    connect(menu->addAction(tr("Edit Properties...")), &QAction::triggered, this, &KwG5UiInterface::_edit);
    connect(menu->addAction(tr("Add Annotation")), &QAction::triggered, this, &KwG5UiInterface::_addAnnotation);
    if (!m_inFigure)
        connect(menu->addAction(tr("Add Blank Annotation")), &QAction::triggered, this,
                &KwG5UiInterface::_addBlankAnnotation);
    if (basic)
        return menu;

    const bool onFunction = m_graph && m_contextFunction >= 0 && m_contextFunction < m_graph->functions().size();
    const KwOptionFunction4 *options = onFunction ? &m_graph->functions().at(m_contextFunction).options() : nullptr;
    auto checkable = [&](const QString &text, void (KwG5UiInterface::*slot)(), bool checked) {
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, slot);
    };
    switch (point.type) {
    case 8:
    case 17:
    case 26:
    case 33:
    case 34:
        break;
    case 18:
        connect(menu->addAction(tr("Rotate Around x Axis")), &QAction::triggered, this,
                &KwG5UiInterface::_xRotateIntegral);
        connect(menu->addAction(tr("Rotate Around y Axis")), &QAction::triggered, this,
                &KwG5UiInterface::_yRotateIntegral);
        break;
    case 38:
        connect(menu->addAction(tr("Remove Volume of Rotation")), &QAction::triggered, this,
                &KwG5UiInterface::_stopRotateIntegral);
        break;
    case 30: {
        const double ratio = options ? options->slopeRatio() : -1.0;
        menu->addSeparator();
        checkable(tr("Extra Large Slope Lines"), &KwG5UiInterface::setExtraLargeSlopeLines, near(ratio, 0.333333333));
        checkable(tr("Large Slope Lines"), &KwG5UiInterface::setLargeSlopeLines, near(ratio, 0.5));
        checkable(tr("Normal Slope Lines"), &KwG5UiInterface::setNormalSlopeLines, near(ratio, 1.0));
        checkable(tr("Small Slope Lines"), &KwG5UiInterface::setSmallSlopeLines, near(ratio, 2.0));
        break;
    }
    case 25:
        menu->addSeparator();
        checkable(tr("Domain Marks"), &KwG5UiInterface::FlipShowDomain, options && options->showHigh());
        checkable(tr("Draw Arrows"), &KwG5UiInterface::FlipDrawArrows, options && options->showFunctionArrows());
        menu->addSeparator();
        checkable(tr("Show Direction of Parameter"), &KwG5UiInterface::FlipShowParameterDirection,
                  options && options->showParameterDirection());
        checkable(tr("Plot As Points"), &KwG5UiInterface::FlipPlotAsPoints, options && options->plotAsPoints());
        break;
    default:
        if (onFunction && m_contextFunction < m_graph->countValidFunctions()) {
            menu->addSeparator();
            checkable(tr("Domain Marks"), &KwG5UiInterface::FlipShowDomain, options->showHigh());
            checkable(tr("Vertical Asymptotes"), &KwG5UiInterface::FlipVAsym, options->vAsym());
            checkable(tr("Other Asymptotes"), &KwG5UiInterface::FlipHAsym, options->hAsym());
            checkable(tr("Draw Arrows"), &KwG5UiInterface::FlipDrawArrows, options->showFunctionArrows());
            menu->addSeparator();
            checkable(tr("1st Derivative"), &KwG5UiInterface::Flip1stDerivative, options->showDerivative());
            checkable(tr("2nd Derivative"), &KwG5UiInterface::Flip2ndDerivative, options->showSecondDerivative());
            checkable(tr("Plot As Points"), &KwG5UiInterface::FlipPlotAsPoints, options->plotAsPoints());
        }
        break;
    }
    return menu;
}

void KwG5UiInterface::showBasicItemMenu(const KwPlainGraphAnnotation &item, const QPoint &position)
{
    emit movingFocus();
    std::unique_ptr<QMenu> menu(buildItemMenu(item, true));
    menu->exec(position);
}

void KwG5UiInterface::showItemMenu(const KwPlainGraphAnnotation &item, const QPoint &position)
{
    emit movingFocus();
    std::unique_ptr<QMenu> menu(buildItemMenu(item, false));
    menu->exec(position);
}
