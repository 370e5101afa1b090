// The page's text figures: editing a text box or an annotation figure in place with the
// document's text editor panel, the information tip beside the selected figure and its
// context menu, and the raster pass that fills the click regions.
#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureannotation.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/regions/kwfigclickregion.h"

#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {
constexpr int inPlaceTextType = 23;
constexpr int annotationFigureType = 68;
constexpr int clickRegionFigureType = 53;
}

bool KwDrawWidget::beginTextEdit(KwFigure *figure)
{
    KwAnnotationRelay *relay = annotationRelay();
    if (!relay || !figure || (figure->type() != inPlaceTextType && figure->type() != annotationFigureType))
        return false;
    if (m_Editing)
        endTextEdit();
    m_NewTextStep = -1;
    KwUndoRec *before = figure->makeUndoCopy();
    if (!relay->beginEditing(figure, this)) {
        delete before;
        return false;
    }
    delete m_PendingUndo;
    m_PendingUndo = before;
    m_EditedFigure = figure;
    m_Editing = true;
    if (KwDrawCollection *owner = drawCollection()) {
        emit owner->showTextEditor();
        if (relay->editsWithToolbar(figure))
            emit owner->showAnnotationToolbar();
    }
    applyChange(PageChange::Figures);
    return true;
}

bool KwDrawWidget::endTextEdit()
{
    if (!m_Editing)
        return false;
    if (!m_EditedFigure) {
        // The figure went without the page being told: nothing is recorded for it.
        abandonTextEdit();
        applyChange(PageChange::Figures);
        return true;
    }
    KwFigure *figure = m_EditedFigure;
    KwAnnotationRelay *relay = annotationRelay();
    setFocus();
    const bool empty = relay && relay->endEditing(figure);
    if (KwDrawCollection *owner = drawCollection()) {
        emit owner->hideTextEditor();
        if (relay && relay->editsWithToolbar(figure))
            emit owner->hideAnnotationToolbar();
    }
    KwUndoStack *stack = undoStack();
    const bool madeNow = m_NewTextStep >= 0 && stack->currentStep() == m_NewTextStep + 1;
    const bool unused = empty && figure && figure->type() == inPlaceTextType
                        && m_Figures.indexOf(figure) >= 0;
    if (m_PendingUndo && madeNow && unused) {
        // A box the text tool just made and left without text goes as if never made:
        // no step remains whose undo would bring back an empty, invisible box.
        delete m_PendingUndo;
        stack->beginGroup();
        m_Selection.remove(figure);
        deleteFigure(figure);
        stack->endGroup();
        discardStepsTo(m_NewTextStep);
        emit selectionChanged();
    } else if (m_PendingUndo) {
        stack->beginGroup();
        if (!stack->addRecord(m_PendingUndo))
            delete m_PendingUndo;
        // A text box left without text goes in the same step.
        if (empty && figure && figure->type() == inPlaceTextType && m_Figures.indexOf(figure) >= 0) {
            m_Selection.remove(figure);
            deleteFigure(figure);
            emit selectionChanged();
        }
        stack->endGroup();
    }
    m_PendingUndo = nullptr;
    m_NewTextStep = -1;
    m_EditedFigure = nullptr;
    m_Editing = false;
    rebuildSnapCandidates();
    setModified(true);
    applyChange(PageChange::Figures);
    return true;
}

void KwDrawWidget::endTextEditInSelection()
{
    if (m_Editing && m_Selection.indexOf(m_EditedFigure) >= 0)
        endTextEdit();
}

KwFigure *KwDrawWidget::editedFigure() const
{
    return m_EditedFigure;
}

void KwDrawWidget::abandonTextEdit()
{
    if (!m_Editing)
        return;
    KwFigure *figure = m_EditedFigure;
    KwAnnotationRelay *relay = annotationRelay();
    if (relay && figure)
        relay->endEditing(figure);
    if (KwDrawCollection *owner = drawCollection()) {
        emit owner->hideTextEditor();
        if (!figure || (relay && relay->editsWithToolbar(figure)))
            emit owner->hideAnnotationToolbar();
    }
    delete m_PendingUndo;
    m_PendingUndo = nullptr;
    m_NewTextStep = -1;
    m_EditedFigure = nullptr;
    m_Editing = false;
}

bool KwDrawWidget::editsInPlace(const KwFigure *figure) const
{
    return figure && (figure->type() == inPlaceTextType || figure->type() == annotationFigureType);
}

void KwDrawWidget::updateHoverTip(const KwVector &p)
{
    KwAnnotationRelay *relay = annotationRelay();
    KwFigureAnnotation *tip = relay ? relay->tipAnnotation() : nullptr;
    if (!tip)
        return;
    const bool was = relay->isTipDisplayed();
    bool shown = false;
    const double zoom = viewScale();
    if (m_Selection.size() == 1 && zoom > 0 && !m_Editing) {
        KwFigure *figure = m_Selection.at(0);
        if (figure->Near(p, 2.0 * selectTolerance() / zoom)) {
            const int id = int(figure->uniqueId());
            // The values the tip shows, as its last filling read them: a graph's tip tells
            // of what lies under the pointer, and is filled afresh each time.
            const auto values = [&] {
                QStringList values{figure->infoTemplate()};
                for (int i = 0; i < tip->replacementCount(); ++i)
                    values << figure->variableValue(tip->replacementCode(i));
                return values;
            };
            m_TipPoint = QPoint(int(p.x), int(p.y));
            if (was && relay->tipFigure() == id && figure->type() != KwFigureType::FunctionGraph
                && !m_TipValues.isEmpty() && values() == m_TipValues) {
                tip->setAnchor(KwVector(m_TipPoint.x(), m_TipPoint.y()), QPointF(m_TipPoint),
                               figure->anchorType(), true);
                shown = true;
            } else {
                relay->setTipDisplayed(false);
                shown = figure->attachInfoAnnotation(tip, m_TipPoint);
                relay->setTipFigure(id);
                m_TipValues = shown ? values() : QStringList();
            }
        }
    }
    if (!shown)
        m_TipValues.clear();
    relay->setTipDisplayed(shown);
    // The tip is not part of the drawing: showing it leaves the document unmodified.
    if (was != shown && !m_Editing)
        update();
}

void KwDrawWidget::refreshTip()
{
    KwAnnotationRelay *relay = annotationRelay();
    if (!relay || !relay->isTipDisplayed())
        return;
    const int described = relay->tipFigure();
    const auto it = std::find_if(m_Figures.begin(), m_Figures.end(),
                                 [described](const KwFigure *f) { return int(f->uniqueId()) == described; });
    relay->setTipDisplayed(false);
    if (it != m_Figures.end())
        relay->setTipDisplayed((*it)->attachInfoAnnotation(relay->tipAnnotation(), m_TipPoint));
    update();
}

bool KwDrawWidget::runContextMenu(QMouseEvent *event)
{
    KwAnnotationRelay *relay = annotationRelay();
    if (!relay || !relay->isTipDisplayed())
        return false;
    relay->keepTipForMenu();
    QMenu menu(this);
    if (m_Selection.size() == 1)
        m_Selection.at(0)->addToRightClickMenu(&menu, this);
    menu.addAction(tr("Edit Properties..."), this, &KwDrawWidget::editFigureProperties);
    menu.addAction(tr("Add Annotation"), this, QOverload<>::of(&KwDrawWidget::addAnnotation));
    menu.exec(event ? event->globalPos() : m_PointerRecord.global);
    return true;
}

KwFigure *KwDrawWidget::tipFigureHere() const
{
    KwAnnotationRelay *relay = annotationRelay();
    if (!relay || !relay->isTipDisplayed())
        return nullptr;
    const int described = relay->tipFigure();
    const auto it = std::find_if(m_Figures.begin(), m_Figures.end(),
                                 [described](const KwFigure *f) { return int(f->uniqueId()) == described; });
    return it != m_Figures.end() ? *it : nullptr;
}

void KwDrawWidget::paintTip(QPainter *painter) const
{
    // The tip is the document's: one describing a figure of the page shown before stays
    // off this one.
    KwAnnotationRelay *relay = annotationRelay();
    if (relay && resolution() > 0 && tipFigureHere())
        relay->drawTip(painter);
}

void KwDrawWidget::paintClickRegionFills(QPainter *painter) const
{
    const bool anyRegion = std::any_of(m_Figures.begin(), m_Figures.end(),
                                       [](const KwFigure *f) { return f->isClickRegion(); });
    if (!anyRegion || !painter || !painter->device())
        return;
    // The regions fill a picture of the page at the device's own pixels, painted under
    // the figures: filled at the resolution of the output, whatever it is.
    const QPaintDevice *device = painter->device();
    const qreal ratio = device->devicePixelRatioF() > 0 ? device->devicePixelRatioF() : 1.0;
    const QSize size(int(device->width() * ratio), int(device->height() * ratio));
    if (size.isEmpty() || qint64(size.width()) * size.height() > 200LL * 1000 * 1000)
        return;
    // A picture of this paint alone.
    QImage fills(size, QImage::Format_ARGB32_Premultiplied);
    if (fills.isNull())
        return;
    fills.setDevicePixelRatio(ratio);
    fills.fill(Qt::transparent);
    {
        // The picture's painter works in the device's logical units, as the page's does.
        QPainter image(&fills);
        image.setRenderHint(QPainter::Antialiasing, true);
        image.setWorldTransform(painter->worldTransform());
        paintFigures(&image, &fills);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(QPointF(0, 0), fills);
    painter->restore();
}

void KwDrawWidget::paintClickRegionMarkers(QPainter *painter, double zoom) const
{
    for (KwFigure *figure : m_Figures) {
        if (figure->type() == clickRegionFigureType) {
            if (auto *region = qobject_cast<KwFigClickRegion *>(figure))
                region->drawMarkers(painter, zoom);
        }
    }
}
