#pragma once

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcheckeddialog.h"

class KwArcLength;
class KwGraphOverlay;
class KwGraphScene;
class KwLineStartCombo;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSlider;

// "Curve Length Properties": the ends, arrowheads and pen of one arc length.
class KwArcLengthProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    // arc: the arc length edited (may be null); graph: whose arc-length defaults
    // "Set As Default" writes.
    KwArcLengthProperties(KwGraphScene *graph, KwArcLength *arc, QWidget *parent = nullptr);

    // The overlay editor's entry: runs the dialog on the arc length; Cancel puts it back.
    static bool run(KwGraphScene *graph, KwGraphOverlay *overlay);

    void updateWidgets();
    void updateOptions();

public slots:
    void accept() override;
    void setAsDefault();

public:
    QLineEdit *startPoint() const { return m_startPoint; }
    QLineEdit *finishPoint() const { return m_finishPoint; }
    KwLineStartCombo *arrowStyle() const { return m_arrowStyle; }
    QSlider *arrowSize() const { return m_arrowSize; }
    const KwPenControls &pen() const { return m_pen; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    KwArcLength *m_arc;
    KwGraphScene *m_graph;

private:
    QLineEdit *m_startPoint;
    QLineEdit *m_finishPoint;
    KwLineStartCombo *m_arrowStyle;
    QSlider *m_arrowSize;
    KwPenControls m_pen;
    QPushButton *m_setAsDefaultButton;
    QDialogButtonBox *m_buttonBox;
};
