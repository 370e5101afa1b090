#pragma once

#include "draw/page/kwdrawtool.h"

#include "shell/graphics/kwgraphicbase.h"

#include <QtCore/QList>

class KwFigure;
class KwGrid;
class KwOptionGraph4;
class KwOptionStat3;

// A drawing page as the drawing window drives it: its tool, its selection and the
// editing and format operations the window's commands call. The canvas's page
// implements it; the window never reaches further into a page.
class KwDrawPage : public KwGraphicBase
{
    Q_OBJECT

public:
    explicit KwDrawPage(QWidget *parent = nullptr);
    ~KwDrawPage() override;

    virtual KwDrawTool tool() const = 0;
    // Deselects everything when the tool changes; always emits
    // transientPropertiesChanged() and toolChanged(tool).
    virtual void setTool(KwDrawTool tool) = 0;

    // The selected figures in selection order.
    virtual QList<KwFigure *> selectedFigures() const = 0;
    int selectedCount() const { return selectedFigures().size(); }
    KwFigure *firstSelected() const;

    virtual bool useLineDefaults() const = 0;
    virtual void setUseLineDefaults(bool use) = 0;
    virtual bool isFormatPainterActive() const = 0;
    virtual bool isGridShown() const = 0;
    // 1: isometric.
    virtual int gridType() const = 0;
    // The page's background grid; none for a page without one.
    virtual KwGrid *backgroundGrid();
    // Isometric (on) or square background grid; nothing for a page without one.
    virtual void setIsometricGrid(bool on);

    // Figure clipboard of the collection.
    virtual void copy() = 0;
    virtual void cut() = 0;
    virtual void paste() = 0;

    // No undo record; emits selectionChanged().
    virtual void removeLinks() = 0;
    // Locks or unlocks the selected figures' points; no undo record, emits
    // selectionChanged(). Only their handles show it.
    virtual void lockSelection(bool lock) = 0;
    virtual void group() = 0;
    // Grouping as the Group command does it: the members are freed from what they hang
    // on in the grouping's own undo step, so that its undo hangs them on it again.
    virtual void groupFreeingLinks() = 0;
    virtual void ungroup() = 0;
    virtual void layoutBack() = 0;
    virtual void layoutBackward() = 0;
    virtual void layoutForward() = 0;
    virtual void layoutFront() = 0;
    virtual void reflectVertical() = 0;
    virtual void reflectHorizontal() = 0;
    virtual void reflectObliqueUp() = 0;
    virtual void reflectObliqueDown() = 0;
    virtual void formatPainter() = 0;

    // The current drawing style (currentDrawingStyle()) onto the selection in one undo
    // step, or into the settings group "Current" without a selection.
    virtual void applyLineColor() = 0;
    virtual void applyLineStyle() = 0;
    virtual void applyLineThickness() = 0;
    virtual void applyFillColor() = 0;
    virtual void applyFillStyle() = 0;
    // The alpha of the current fill colour.
    virtual void applyFillTransparency() = 0;

    // Asks for a font and gives it to the selection as one undo step.
    virtual void changeSelectionFonts() = 0;
    // The gallery selection dialog; false without a gallery collection.
    virtual bool gallerySelect() = 0;
    // Adds the selection (everything when nothing is selected) to a user gallery as one
    // gallery figure; nothing for a page without galleries.
    virtual void saveToGallery();
    // Every function graph (statistics graph) figure of the page takes the options;
    // nothing for a page without such figures.
    virtual void applyToGraphFigures(const KwOptionGraph4 &options);
    virtual void applyToStatFigures(const KwOptionStat3 &options);

signals:
    void toolChanged(KwDrawTool tool);
    void transientPropertiesChanged();
    void selectionChanged();
    void showStatus(const QString &message, int timeout);

public slots:
    // The status bar's text changed.
    virtual void statusBarChange(const QString &message);
};
