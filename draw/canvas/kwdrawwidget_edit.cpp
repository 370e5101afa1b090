// The page's Arrange and Edit commands: links, drawing order, reflections, the dividing
// points of lines and circles, the isometric grid and the queries the window enables
// its actions by. Each command that changes figures is one undo step.
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"

#include "draw/kwdrawlog.h"
#include "figures/circles/kwfigcirclebase.h"
#include "figures/dialogs/kwlineadddividing.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/lines/kwfigline.h"
#include "figures/marks/kwfigannotatedpoint.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

namespace {

constexpr int dividingPointType = 27;

bool isDividableLine(int type)
{
    return type == 1 || type == 2 || type == 3 || type == 6 || type == 72;
}

bool isDividableCircle(int type)
{
    return type >= 8 && type <= 12;
}

} // namespace

void KwDrawWidget::removeLinks()
{
    for (KwFigure *figure : m_Selection) {
        // Angle marks hang on their lines by nature.
        if (figure->type() == KwFigureType::AngleOneClick
            || figure->type() == KwFigureType::AngleTwoClick)
            continue;
        for (int i = 0; i < figure->controlPoints().size(); ++i) {
            GADDependency dependency = figure->controlPoints().at(i).dependency();
            dependency.setLevel(KwLL_FREE);
            dependency.setParentID1(-1);
            figure->setControlPointDependency(i, dependency);
        }
    }
    emit selectionChanged();
    updateAll();
}

template <typename Reorder>
void KwDrawWidget::relayout(Reorder reorder)
{
    endTextEditInSelection();
    if (m_Selection.isEmpty()) {
        updateAll();
        return;
    }
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    auto *record = new KwUndoFigureOrder(&m_Figures);
    reorder();
    stack->addRecord(record);
    stack->endGroup();
    rebuildSnapCandidates();
    updateAll();
}

void KwDrawWidget::layoutBack()
{
    // Last selected first, each to the front of the list: they end in selection order.
    relayout([this] {
        for (int i = m_Selection.size() - 1; i >= 0; --i) {
            KwFigure *figure = m_Selection.at(i);
            m_Figures.removeFigure(figure);
            m_Figures.prepend(figure);
        }
    });
}

void KwDrawWidget::layoutFront()
{
    // Each to the end of the list: the first selected ends on top.
    relayout([this] {
        for (int i = m_Selection.size() - 1; i >= 0; --i) {
            KwFigure *figure = m_Selection.at(i);
            m_Figures.removeFigure(figure);
            m_Figures.append(figure);
        }
    });
}

// One step back or forward for each selected figure. A selected figure does not trade
// places with another selected one, so adjacent selected figures move together instead
// of swapping back and forth.
void KwDrawWidget::layoutBackward()
{
    relayout([this] {
        for (int i = 1; i < m_Figures.size(); ++i) {
            KwFigure *figure = m_Figures.at(i);
            KwFigure *before = m_Figures.at(i - 1);
            if (m_Selection.indexOf(figure) >= 0 && m_Selection.indexOf(before) < 0) {
                m_Figures.set(unsigned(i - 1), figure);
                m_Figures.set(unsigned(i), before);
            }
        }
    });
}

void KwDrawWidget::layoutForward()
{
    relayout([this] {
        for (int i = m_Figures.size() - 2; i >= 0; --i) {
            KwFigure *figure = m_Figures.at(i);
            KwFigure *after = m_Figures.at(i + 1);
            if (m_Selection.indexOf(figure) >= 0 && m_Selection.indexOf(after) < 0) {
                m_Figures.set(unsigned(i + 1), figure);
                m_Figures.set(unsigned(i), after);
            }
        }
    });
}

// The mirror lines run through the centre of the selection's extent in page units.
void KwDrawWidget::reflect(Reflection reflection)
{
    endTextEditInSelection();
    if (m_Selection.isEmpty())
        return;
    QRect r = selectionExtent(1);
    if (r.width() <= 0 && r.height() <= 0) {
        // Figures whose extent is not known yet (never drawn, a single point): the
        // bounds of their control points.
        bool first = true;
        double left = 0, top = 0, right = 0, bottom = 0;
        for (KwFigure *figure : m_Selection) {
            for (int i = 0; i < figure->controlPoints().size(); ++i) {
                const KwVector p = figure->controlPoints().position(i);
                left = first ? p.x : qMin(left, p.x);
                right = first ? p.x : qMax(right, p.x);
                top = first ? p.y : qMin(top, p.y);
                bottom = first ? p.y : qMax(bottom, p.y);
                first = false;
            }
        }
        r = QRect(int(left), int(top), int(right - left), int(bottom - top));
    }
    if (r.width() <= 0 && r.height() <= 0)
        return;
    // QRect's right and bottom lie one unit inside its edge.
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    const int d = qMax(r.width(), r.height());
    KwVector a, b;
    // Each mirror line is taken as long as the selection's larger side, so that it keeps
    // its direction where the selection has no height (or no width) in that direction.
    switch (reflection) {
    case Reflection::Horizontal:
        a = KwVector(cx - d, cy);
        b = KwVector(cx + d, cy);
        break;
    case Reflection::Vertical:
        a = KwVector(cx, cy - d);
        b = KwVector(cx, cy + d);
        break;
    case Reflection::ObliqueUp:
        // The page's y axis points down: this line rises to the right on the screen.
        a = KwVector(cx - d, cy + d);
        b = KwVector(cx + d, cy - d);
        break;
    case Reflection::ObliqueDown:
        a = KwVector(cx - d, cy - d);
        b = KwVector(cx + d, cy + d);
        break;
    }
    reflectSelection(GADLine(a, b));
    updateAll();
}

void KwDrawWidget::reflectSelection(GADLine line)
{
    for (KwFigure *figure : m_Selection)
        figure->reflectControlPoints(line);
    for (int i = m_Figures.size() - 1; i >= 0; --i)
        m_Figures.at(i)->UpdateGeometryInfo();
    rebuildSnapCandidates();
    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    for (KwFigure *figure : m_Selection)
        stack->addRecord(new KwUndoFigReflect(figure, line));
    stack->endGroup();
}

void KwDrawWidget::reflectVertical()
{
    reflect(Reflection::Vertical);
}

void KwDrawWidget::reflectHorizontal()
{
    reflect(Reflection::Horizontal);
}

void KwDrawWidget::reflectObliqueUp()
{
    reflect(Reflection::ObliqueUp);
}

void KwDrawWidget::reflectObliqueDown()
{
    reflect(Reflection::ObliqueDown);
}

void KwDrawWidget::divideLine()
{
    qCDebug(kwDrawLog) << "KwDrawWidget::divideLine()";
    if (m_Selection.size() != 1 || !isDividableLine(m_Selection.at(0)->type()))
        return;
    auto *line = qobject_cast<KwFigLine *>(m_Selection.at(0));
    if (!line)
        return;
    addDividingPoints(line, 5, false);
}

void KwDrawWidget::divideCircle()
{
    qCDebug(kwDrawLog) << "KwDrawWidget::divideCircle()";
    if (m_Selection.size() != 1 || !isDividableCircle(m_Selection.at(0)->type()))
        return;
    if (!qobject_cast<KwFigCircleBase *>(m_Selection.at(0)))
        return;
    addDividingPoints(m_Selection.at(0), 6, true);
}

void KwDrawWidget::addDividingPoints(KwFigure *figure, int divisions, bool circle)
{
    KwLineAddDividing dialog(nullptr);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Point"));
    dialog.pointSize()->setValue(settings.value(QStringLiteral("Size"), 5).toInt());
    const int mark = settings.value(QStringLiteral("CentreMark"), 2).toInt();
    settings.endGroup();
    const int item = dialog.pointStyle()->findData(mark);
    if (item >= 0)
        dialog.pointStyle()->setCurrentIndex(item);
    dialog.divisions()->setValue(divisions);
    if (circle)
        dialog.setCircleMode();
    else
        dialog.addPointsToEnds()->setChecked(true);
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return;

    GADAttractedPointArray points;
    const int n = dialog.divisions()->value();
    int first = 0;
    if (circle) {
        static_cast<KwFigCircleBase *>(figure)->dividingPoints(n, points);
    } else {
        static_cast<KwFigLine *>(figure)->dividingPoints(n, points);
        qCDebug(kwDrawLog) << "Dividing Points";
        first = dialog.addPointsToEnds()->isChecked() ? 0 : 2;
    }
    const int style = dialog.pointStyle()->currentData().toInt();
    const int size = dialog.pointSize()->value();

    KwUndoStack *stack = undoStack();
    stack->beginGroup();
    for (int i = first; i < points.size(); ++i) {
        auto *point = qobject_cast<KwFigAnnotatedPoint *>(createFigureForTool(dividingPointType));
        if (!point)
            break;
        GADAttractedPoint at = points.at(i);
        point->setCreationPoint(&at);
        point->creationClick();
        // The label starts on the point but does not hang on the figure.
        GADAttractedPoint label(at.snapPosition());
        point->setCreationPoint(&label);
        point->creationClick();
        {
            auto record = point->editStyle();
            record->setCentreMark(style);
            record->setSize(size);
        }
        point->setScale(resolution());
        stack->addRecord(new KwUndoCreate<KwFigure, KwFigureVector>(&m_Figures, point));
        m_Figures.append(point);
        registerDependencies(point);
    }
    rebuildSnapCandidates();
    stack->endGroup();
    updateAll();
}

void KwDrawWidget::setIsometricGrid(bool on)
{
    m_Grid.setRebuild();
    m_Grid.setGridType(on ? KwGrid::Isometric : KwGrid::Square);
    // The snapping level is the program's, not the page's.
    if (on) {
        m_Grid.setSize(m_Grid.size() * 2);
        GADSettings::setAttractionMode(1);
    } else {
        m_Grid.setSize(m_Grid.size() / 2);
        GADSettings::setAttractionMode(2);
    }
    updateAll();
}

int KwDrawWidget::selectionCount() const
{
    return m_Selection.size();
}

bool KwDrawWidget::selectionHasLinks() const
{
    for (KwFigure *figure : m_Selection) {
        for (int i = 0; i < figure->controlPoints().size(); ++i) {
            if (figure->controlPoints().at(i).dependency().level() != KwLL_FREE)
                return true;
        }
    }
    return false;
}

bool KwDrawWidget::selectionHasLockedFigure() const
{
    for (KwFigure *figure : m_Selection) {
        if (figure->editData() && figure->editData()->isLocked())
            return true;
    }
    return false;
}
