#pragma once

#include "graph/pages/kwgfunctionlistpage.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/pages/kwquickentryaxis.h"

class QLineEdit;

// The "Quick Entry 3D" page of a 3-D graph, where the graph properties dialog opens:
// the three-axis form of the quick entry page. The function list with its equation
// preview, the x, y and z maxima and titles with their range sliders, the style of the
// selected function, the angle unit, the render style of surfaces (shaded with its
// opacity, or contour lines; the number of divisions) and the grid. Its preview draws
// the three titled axes in the graph's orientation. Unlike the 2-D page, every edit of
// a maximum that reads as a number reaches the graph at once; one that is not keeps the
// axis's range, and a note says so.
class KwGQuickEntry3DPage : public KwGFunctionListPage
{
    Q_OBJECT

public:
    explicit KwGQuickEntry3DPage(KwGraph *graph, QWidget *parent = nullptr);
    ~KwGQuickEntry3DPage() override;

    // A start text appended as a new, selected line by the next refresh.
    void setEntryText(const QString &text);

    const KwQuickEntryAxis &axis(int i) const { return m_axes[i]; }

public slots:
    void update() override;
    void updateWidgets() override;
    void updateDefaults() override;
    void setDefaultFocus() override;
    void updateGraph();
    void updateWidgetsFromSelected(int index);
    void updateSelectedFromWidgets(int unused);
    void updateSelectedFromWidgets();
    void xSlider(int position);
    void ySlider(int position);
    void zSlider(int position);
    void xMaxChanged(const QString &text);
    void yMaxChanged(const QString &text);
    void zMaxChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void selectionMoved() override;

private:
    void fillFunctionText();
    void updateMinimumTexts();
    void sliderMoved(int axis, int position);
    void maxChanged(int axis);

    QString m_pendingEntryText;
    // x, y, z.
    KwQuickEntryAxis m_axes[3];
    KwPageRangeNote m_note;
    QWidget *m_axesWidget = nullptr;
    QRect m_axesRect;
    QRadioButton *m_shaded = nullptr;
    QRadioButton *m_contourLines = nullptr;
    QSlider *m_opacity = nullptr;
    QSlider *m_divisions = nullptr;
    QCheckBox *m_showGrid = nullptr;
};
