#pragma once

#include "graph/pages/kwgfunctionlistpage.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/pages/kwquickentryaxis.h"

class QLineEdit;
class QPushButton;

// The "Quick Entry" page of a 2-D graph, where the graph properties dialog opens: the
// function list (empty lines make no record) with its equation preview, the x and y
// maxima and titles, two sliders for how far each axis reaches below zero, the free,
// square and trigonometric presets, the style of the selected function, the shading of
// inequations, the angle unit, the grid and exact values, and a preview of the axes
// with the chosen ranges. A typed maximum chooses the tick steps the axis lets the page
// choose; a maximum that is no number keeps the axis's range as it was, and a note says
// so. The list text reaches the graph at every change; the ranges, titles and
// switches at the next update (a slider move, a preset, a shading click, a page change,
// OK).
class KwGQuickEntryPage : public KwGFunctionListPage
{
    Q_OBJECT

public:
    explicit KwGQuickEntryPage(KwGraph *graph, QWidget *parent = nullptr);
    ~KwGQuickEntryPage() override;

    // A start text appended as a new, selected line by the next refresh.
    void setEntryText(const QString &text);

    const KwQuickEntryAxis &axis(int i) const { return m_axes[i]; }

public slots:
    void update() override;
    void updateWidgets() override;
    void updateDefaults() override;
    void setDefaultFocus() override;
    void axesFree();
    void axesSquare();
    void axesTrig();
    void updateGraph();
    void updateWidgetsFromSelected(int index);
    void updateSelectedFromWidgets(int unused);
    void updateSelectedFromWidgets();
    void updateWidgetsFromShading();
    void updateShadingFromWidgets();
    void horizontalslider(int position);
    void verticalslider(int position);
    void xMaxChanged(const QString &text);
    void yMaxChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void selectionMoved() override;

private:
    void fillFunctionText();
    void updateMinimumTexts();
    void sliderMoved(int axis, int position);
    void maxChanged(int axis);
    void storeIfUser();

    QString m_pendingEntryText;
    // x, then y.
    KwQuickEntryAxis m_axes[2];
    // Says which maximum is no number and so not stored.
    KwPageRangeNote m_note;
    QWidget *m_axesWidget = nullptr;
    QRect m_axesRect;
    QPushButton *m_free = nullptr;
    QPushButton *m_square = nullptr;
    QPushButton *m_trig = nullptr;
    QCheckBox *m_exactValues = nullptr;
    QCheckBox *m_showGrid = nullptr;
};
