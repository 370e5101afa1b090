#pragma once

#include "draw/grid/kwgrid.h"
#include "draw/page/kwdrawpage.h"

#include <QtCore/QList>

class KwSimpleDrawCollection;

// The smallest page the drawing window runs on until the canvas lands (the canvas's
// KwDrawWidget replaces it): a list of figures made through GADFactory, a selection,
// the tool, and the editing and format operations done on the figures themselves with
// their undo steps. It takes no mouse input of its own.
class KwSimpleDrawPage : public KwDrawPage
{
    Q_OBJECT

public:
    explicit KwSimpleDrawPage(KwSimpleDrawCollection *collection = nullptr);

    // Figures in drawing order; the page refers, the factory owns.
    const QList<KwFigure *> &figures() const { return m_figures; }
    void addFigure(KwFigure *figure);
    void setSelection(const QList<KwFigure *> &selection);

    KwDrawTool tool() const override { return m_tool; }
    void setTool(KwDrawTool tool) override;
    QList<KwFigure *> selectedFigures() const override { return m_selection; }
    bool useLineDefaults() const override { return m_useLineDefaults; }
    void setUseLineDefaults(bool use) override { m_useLineDefaults = use; }
    bool isFormatPainterActive() const override { return m_formatPainter; }
    KwFigure *formatSource() const { return m_formatSource; }
    bool isGridShown() const override { return m_grid.isShown(); }
    int gridType() const override { return m_grid.gridType(); }
    KwGrid *backgroundGrid() override { return &m_grid; }
    void setGrid(bool shown, int type);

    void copy() override;
    void cut() override;
    void paste() override;
    void removeLinks() override;
    // The group figure family is not built yet: grouping and ungrouping leave the
    // drawing as it is.
    void group() override;
    void ungroup() override;
    void layoutBack() override;
    void layoutBackward() override;
    void layoutForward() override;
    void layoutFront() override;
    void reflectVertical() override;
    void reflectHorizontal() override;
    void reflectObliqueUp() override;
    void reflectObliqueDown() override;
    void formatPainter() override;
    void applyLineColor() override;
    void applyLineStyle() override;
    void applyLineThickness() override;
    void applyFillColor() override;
    void applyFillStyle() override;
    void changeSelectionFonts() override;
    bool gallerySelect() override;

    // Restores a figure order; the layout and cut undo records call it.
    void setFigures(const QList<KwFigure *> &figures);

    void drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                   int height) override;
    void paintPage(QPainter *painter, const QRect &page) override;
    void selectAll() override;
    void updatePageRect() override;

private:
    enum class Reflection { Vertical, Horizontal, ObliqueUp, ObliqueDown };
    void reflect(Reflection reflection);
    // Reorders the figure list as one undo step; nothing without a selection.
    template <typename Reorder>
    void relayout(Reorder reorder);
    // One undo group: each selected figure's own record, then apply(figure). Without a
    // selection, store(settings group "Current") instead.
    template <typename Apply, typename Store>
    void applyStyle(Apply apply, Store store);

    KwSimpleDrawCollection *m_owner = nullptr;
    QList<KwFigure *> m_figures;
    QList<KwFigure *> m_selection;
    KwDrawTool m_tool = 0;
    bool m_useLineDefaults = false;
    bool m_formatPainter = false;
    KwFigure *m_formatSource = nullptr;
    KwGrid m_grid;
};
