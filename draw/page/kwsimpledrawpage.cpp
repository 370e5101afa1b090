/*
 * Keeps a list of figures in drawing order with a selection taken from it, and edits both.
 * setSelection() ignores figures that are not in the list, and setFigures() deselects those that
 * have left it. Changes to the list (cut, paste, layout) record the whole earlier list, while
 * reflection, style and font changes record each selected figure; either way the record is made
 * before the change. The page does not delete figures, so undo records can still refer to those
 * that have left the list.
 */
#include "draw/page/kwsimpledrawpage.h"

#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/page/kwsimpledrawcollection.h"

#include "figures/dialogs/kwchangefontproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadline.h"

#include "foundation/seams/kwdialogs.h"

#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>

namespace {
// Undo of a change of the figure list (order, removal, insertion) by the whole list.
class FigureListUndo : public KwUndoRec
{
public:
    // The list passed in must be the one from before the change, so the record is created first
    // and the page altered afterwards.
    FigureListUndo(KwSimpleDrawPage *page, const QList<KwFigure *> &before)
        : m_page(page), m_other(before)
    {
    }
    void describe(QString &text) const override { text += QStringLiteral("UndoFigureList\r\n"); }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

private:
    // Swaps the page's list with the stored one, so the same step serves undo and redo. After B is
    // cut from A, B, C the record holds A, B, C and the page A, C; undo puts A, B, C on the page
    // and keeps A, C for redo.
    void exchange()
    {
        // Must be a copy: figures() returns a reference to the list that setFigures() overwrites.
        const QList<KwFigure *> current = m_page->figures();
        m_page->setFigures(m_other);
        m_other = current;
    }
    KwSimpleDrawPage *m_page;
    QList<KwFigure *> m_other;
};

// Offset of pasted copies, in page units: one centimetre.
constexpr double pasteOffset = 1000.0;
} // namespace

KwSimpleDrawPage::KwSimpleDrawPage(KwSimpleDrawCollection *collection)
    : KwDrawPage(collection)
    , m_owner(collection)
{
    setRecordName(QStringLiteral("KwDrawWidget"));
    createUndoStack();
    updatePageRect();
    m_grid.loadDefaults();
}

// Appends the figure on top of the drawing, without an undo record. Null and a figure already in
// the list are ignored, so a figure is not painted twice.
void KwSimpleDrawPage::addFigure(KwFigure *figure)
{
    if (figure && !m_figures.contains(figure))
        m_figures.append(figure);
    update();
}

void KwSimpleDrawPage::setSelection(const QList<KwFigure *> &selection)
{
    m_selection.clear();
    for (KwFigure *figure : selection) {
        // Keeps the order given, which copy() and the format painter rely on, and drops
        // duplicates.
        if (m_figures.contains(figure) && !m_selection.contains(figure))
            m_selection.append(figure);
    }
    emit selectionChanged();
    update();
}

void KwSimpleDrawPage::setFigures(const QList<KwFigure *> &figures)
{
    m_figures = figures;
    // Runs backwards so that a removal does not shift the entries still to be checked.
    for (int i = m_selection.size() - 1; i >= 0; --i) {
        if (!m_figures.contains(m_selection.at(i)))
            m_selection.removeAt(i);
    }
    updateAll();
}

void KwSimpleDrawPage::setTool(KwDrawTool tool)
{
    // Choosing the current tool again keeps the selection, though the signals below still go out.
    if (tool != m_tool) {
        m_selection.clear();
        m_tool = tool;
        update();
    }
    emit transientPropertiesChanged();
    emit toolChanged(tool);
}

void KwSimpleDrawPage::setGrid(bool shown, int type)
{
    m_grid.setShown(shown);
    m_grid.setGridType(type);
}

void KwSimpleDrawPage::copy()
{
    if (!m_owner)
        return;
    // The clipboard gets new figures, so later edits of the originals do not reach it. With
    // nothing selected the list stays empty and clears the clipboard.
    QList<KwFigure *> copies;
    for (KwFigure *figure : qAsConst(m_selection)) {
        KwFigure *copy = GADFactory::global().createFigure(figure->m_Type, false, 0);
        // A type that the factory cannot make is left out of the clipboard.
        if (!copy)
            continue;
        copy->copyFrom(figure);
        copies.append(copy);
    }
    m_owner->setFigureClipboard(copies);
}

void KwSimpleDrawPage::cut()
{
    copy();
    if (m_selection.isEmpty())
        return;
    undoStack()->beginGroup();
    // Takes the list while it still contains the figures about to be cut.
    undoStack()->addRecord(new FigureListUndo(this, m_figures));
    undoStack()->endGroup();
    QList<KwFigure *> kept = m_figures;
    for (KwFigure *figure : qAsConst(m_selection))
        kept.removeAll(figure);
    m_selection.clear();
    setFigures(kept);
    emit selectionChanged();
}

void KwSimpleDrawPage::paste()
{
    // The old selection goes even when there is nothing to paste.
    m_selection.clear();
    if (!m_owner || m_owner->figureClipboard().isEmpty()) {
        emit selectionChanged();
        return;
    }
    QList<KwFigure *> pasted;
    // Copies again from the clipboard's figures, so that each paste gives independent figures. The
    // sources stay where they are: a point at (2000, 3000) lands at (3000, 4000) on the first
    // paste and on the second.
    for (KwFigure *source : m_owner->figureClipboard()) {
        KwFigure *copy = GADFactory::global().createFigure(source->m_Type, false, 0);
        if (!copy)
            continue;
        copy->copyFrom(source);
        copy->m_CP.translate(KwVector(pasteOffset, pasteOffset));
        // Comes after the move so that it works with the shifted control points.
        copy->UpdateGeometryInfo();
        pasted.append(copy);
    }
    if (!pasted.isEmpty()) {
        undoStack()->beginGroup();
        undoStack()->addRecord(new FigureListUndo(this, m_figures));
        undoStack()->endGroup();
        // The new figures go on top, in clipboard order, which is the order of selection. If C was
        // selected before A, the copy of A is drawn above the copy of C.
        setFigures(m_figures + pasted);
        m_selection = pasted;
    }
    emit selectionChanged();
}

void KwSimpleDrawPage::removeLinks()
{
    for (KwFigure *figure : qAsConst(m_selection)) {
        // Angle marks hang on their lines by nature.
        if (figure->m_Type == 48 || figure->m_Type == 49)
            continue;
        // Gives each control point a default-constructed dependency and does not set its position.
        for (int i = 0; i < figure->m_CP.size(); ++i)
            figure->m_CP.setDependency(i, GADDependency());
    }
    emit selectionChanged();
    updateAll();
}

void KwSimpleDrawPage::group()
{
}

void KwSimpleDrawPage::ungroup()
{
}

// Runs reorder on a copy of the list and hands the result to setFigures(). The record is added
// before reorder runs, so a layout command that leaves the order unchanged still makes an undo
// step.
template <typename Reorder>
void KwSimpleDrawPage::relayout(Reorder reorder)
{
    if (m_selection.isEmpty())
        return;
    undoStack()->beginGroup();
    undoStack()->addRecord(new FigureListUndo(this, m_figures));
    undoStack()->endGroup();
    QList<KwFigure *> figures = m_figures;
    reorder(figures);
    setFigures(figures);
}

void KwSimpleDrawPage::layoutBack()
{
    // Collects the selected figures in drawing order, not in selection order, so they keep their
    // stacking among themselves. With A, B, C, D and D then B selected, the result is B, D, A, C.
    relayout([this](QList<KwFigure *> &figures) {
        QList<KwFigure *> selected;
        for (KwFigure *figure : qAsConst(figures)) {
            if (m_selection.contains(figure))
                selected.append(figure);
        }
        for (KwFigure *figure : qAsConst(selected))
            figures.removeAll(figure);
        figures = selected + figures;
    });
}

void KwSimpleDrawPage::layoutFront()
{
    // Works as layoutBack() does but appends the collected figures: A, B, C, D with B and D
    // selected becomes A, C, B, D.
    relayout([this](QList<KwFigure *> &figures) {
        QList<KwFigure *> selected;
        for (KwFigure *figure : qAsConst(figures)) {
            if (m_selection.contains(figure))
                selected.append(figure);
        }
        for (KwFigure *figure : qAsConst(selected))
            figures.removeAll(figure);
        figures += selected;
    });
}

void KwSimpleDrawPage::layoutBackward()
{
    relayout([this](QList<KwFigure *> &figures) {
        // Going upwards moves each selected figure down by one place at most, and a block moves as
        // a whole. With B and C selected, A, B, C becomes B, A, C and then B, C, A.
        for (int i = 1; i < figures.size(); ++i) {
            // A selected neighbour is not passed, so figures already at the bottom stay there in
            // their order.
            if (m_selection.contains(figures.at(i)) && !m_selection.contains(figures.at(i - 1)))
                figures.swapItemsAt(i, i - 1);
        }
    });
}

void KwSimpleDrawPage::layoutForward()
{
    relayout([this](QList<KwFigure *> &figures) {
        // Must run downwards: going upwards, a figure just moved would be met again at the next
        // index and carried to the top. With A and B selected, A, B, C becomes A, C, B and then C,
        // A, B.
        for (int i = figures.size() - 2; i >= 0; --i) {
            if (m_selection.contains(figures.at(i)) && !m_selection.contains(figures.at(i + 1)))
                figures.swapItemsAt(i, i + 1);
        }
    });
}

// Mirrors the selected figures together about one line, so they also change places with each
// other, not just turn in place.
void KwSimpleDrawPage::reflect(Reflection reflection)
{
    if (m_selection.isEmpty())
        return;
    // The mirror passes through the centre of the selection's control points.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The bounds start from the first point found; starting from 0 would pull the origin into
    // them.
    bool first = true;
    for (KwFigure *figure : qAsConst(m_selection)) {
        for (int i = 0; i < figure->m_CP.size(); ++i) {
            const KwVector p = figure->m_CP.position(i);
            if (first) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                first = false;
            }
            minX = qMin(minX, p.x);
            maxX = qMax(maxX, p.x);
            minY = qMin(minY, p.y);
            maxY = qMax(maxY, p.y);
        }
    }
    // Points (1000, 2000) and (3000, 6000) give the centre (2000, 4000).
    const KwVector centre((minX + maxX) / 2, (minY + maxY) / 2);
    KwVector direction;
    switch (reflection) {
    case Reflection::Vertical:
        // This is the direction of the mirror line, not of the movement. A vertical line through x
        // = 2000 takes a point at x = 1000 to x = 3000.
        direction = KwVector(0, 1);
        break;
    case Reflection::Horizontal:
        direction = KwVector(1, 0);
        break;
    case Reflection::ObliqueUp:
        // y = x on screen, whose y axis points down.
        direction = KwVector(1, -1);
        break;
    case Reflection::ObliqueDown:
        direction = KwVector(1, 1);
        break;
    }
    // Two points fix the line: for the vertical mirror through (2000, 4000) they are (2000, 3000)
    // and (2000, 5000).
    const GADLine mirror(centre - direction * 1000.0, centre + direction * 1000.0);
    undoStack()->beginGroup();
    for (KwFigure *figure : qAsConst(m_selection)) {
        // The copy has to hold the figure as it was before the reflection; the group makes all the
        // figures one undo step.
        undoStack()->addRecord(figure->makeUndoCopy());
        figure->reflectControlPoints(mirror);
    }
    undoStack()->endGroup();
    updateAll();
}

void KwSimpleDrawPage::reflectVertical()
{
    reflect(Reflection::Vertical);
}

void KwSimpleDrawPage::reflectHorizontal()
{
    reflect(Reflection::Horizontal);
}

void KwSimpleDrawPage::reflectObliqueUp()
{
    reflect(Reflection::ObliqueUp);
}

void KwSimpleDrawPage::reflectObliqueDown()
{
    reflect(Reflection::ObliqueDown);
}

void KwSimpleDrawPage::formatPainter()
{
    // Each call switches the painter on or off.
    m_formatPainter = !m_formatPainter;
    // The source is the first selected figure at the moment of switching on. It is null when the
    // painter is off, and also when it is switched on without a selection.
    m_formatSource = m_formatPainter && !m_selection.isEmpty() ? m_selection.first() : nullptr;
}

template <typename Apply, typename Store>
void KwSimpleDrawPage::applyStyle(Apply apply, Store store)
{
    // Settings change only without a selection; a styled selection leaves them alone. The style
    // keys stored here are ones that the KwSimpleDrawCollection constructor reads for a style not
    // yet set.
    if (m_selection.isEmpty()) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Current"));
        store(settings);
        settings.endGroup();
    } else {
        undoStack()->beginGroup();
        for (KwFigure *figure : qAsConst(m_selection)) {
            // Recorded before apply() changes the figure, so that undo has the old style.
            undoStack()->addRecord(figure->makeUndoCopy());
            apply(figure);
        }
        undoStack()->endGroup();
    }
    updateAll();
}

void KwSimpleDrawPage::applyLineColor()
{
    const QColor colour = currentDrawingStyle().lineColor;
    // Capturing by reference is sound because applyStyle() calls the lambdas before it returns and
    // does not keep them.
    applyStyle([&](KwFigure *figure) { figure->setLineColor(colour); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("LineColor"), colour); });
}

void KwSimpleDrawPage::applyLineStyle()
{
    const int style = currentDrawingStyle().lineStyle;
    applyStyle([&](KwFigure *figure) { figure->setLineStyle(style); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("LineStyle"), style); });
}

void KwSimpleDrawPage::applyLineThickness()
{
    // Thickness is text with its unit, such as "1pt", and is passed on and stored in that form.
    const QString thickness = currentDrawingStyle().thickness;
    applyStyle([&](KwFigure *figure) { figure->setLineThickness(thickness); },
               [&](QSettings &settings) {
                   settings.setValue(QStringLiteral("LineThickness"), thickness);
               });
}

void KwSimpleDrawPage::applyFillColor()
{
    const QColor colour = currentDrawingStyle().fillColor;
    const int style = currentDrawingStyle().lineStyle;
    applyStyle([&](KwFigure *figure) { figure->setFillColor(colour); },
               [&](QSettings &settings) {
                   settings.setValue(QStringLiteral("FillColor"), colour);
                   settings.setValue(QStringLiteral("LineStyle"), style);
               });
}

void KwSimpleDrawPage::applyFillStyle()
{
    const int style = currentDrawingStyle().fillStyle;
    applyStyle([&](KwFigure *figure) { figure->setFillStyle(style); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("FillStyle"), style); });
}

void KwSimpleDrawPage::changeSelectionFonts()
{
    if (m_selection.isEmpty())
        return;
    KwUndoStack *stack = undoStack();
    // Opened before the dialog and closed after both outcomes; a return added in between would
    // leave the group open.
    stack->beginGroup();
    KwChangeFontProperties dialog;
    // With several figures selected, the dialog starts from the font of the first one.
    dialog.setFont(m_selection.first()->font());
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted) {
        KwFontDescription description;
        description.family = dialog.fontName();
        description.sizeText = dialog.fontSizeText();
        description.color = QColor(QStringLiteral("black"));
        // The size text is filled in either way; this flag carries the user's choice whether to
        // change the size.
        description.useSize = dialog.isModifySize();
        description.useColor = false;
        description.saveAsDefault = false;
        for (KwFigure *figure : qAsConst(m_selection)) {
            stack->addRecord(figure->makeUndoCopy());
            figure->applyFontDescription(description);
        }
        updateAll();
    }
    stack->endGroup();
}

bool KwSimpleDrawPage::gallerySelect()
{
    // A page made without a collection has no galleries to offer.
    KwGalleryCollection *galleries = m_owner ? m_owner->galleries() : nullptr;
    if (!galleries)
        return false;
    // The dialog's result code does not count: a figure is chosen when one is current.
    KwGallerySelectDlg dialog(nullptr);
    dialog.setCollection(galleries);
    KwDialogs::instance()->exec(&dialog);
    return galleries->currentFigure() != -1;
}

void KwSimpleDrawPage::drawThumb(QPainter *painter, const QColor &background, int x, int y,
                                 int width, int height)
{
    painter->fillRect(QRect(x, y, width, height), background);
    painter->setPen(QColor(200, 200, 200));
    painter->setBrush(Qt::white);
    // Leaves a border of 8 on each side in the background colour: a 100 by 80 cell at (0, 0) gets
    // a rectangle at (8, 8), 84 by 64. Width and height must therefore exceed 16.
    painter->drawRect(QRect(x + 8, y + 8, width - 16, height - 16));
}

void KwSimpleDrawPage::paintPage(QPainter *painter, const QRect &)
{
    // The grid is painted first so that it lies beneath the figures. m11() is the painter's
    // horizontal scale.
    if (paintDecorations())
        m_grid.draw(painter, painter->transform().m11());
    // Later figures cover earlier ones, which is why the layout commands only need to reorder the
    // list.
    for (KwFigure *figure : qAsConst(m_figures))
        figure->paintScaled(painter, false, nullptr);
}

void KwSimpleDrawPage::selectAll()
{
    // The selection takes drawing order here, so the bottom figure counts as the first selected.
    setSelection(m_figures);
}

// Divides the side by the resolution and drops the fraction: a resolution of 25 gives 1200. Zero
// or a negative resolution takes the fixed side instead, which avoids a division by zero.
void KwSimpleDrawPage::updatePageRect()
{
    // The page square of 300 mm (30000 hundredths of a millimetre).
    const int side = resolution() > 0 ? int(30000 / resolution()) : 1133;
    setPageRect(QRect(0, 0, side, side));
}
