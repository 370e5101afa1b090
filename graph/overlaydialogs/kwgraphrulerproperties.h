#pragma once

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcheckeddialog.h"

class KwColorButton;
class KwGraphRuler;
class KwGraphOverlay;
class KwGraphScene;
class KwLineStartCombo;
class KwLineStyleCombo;
class KwLineWidthCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

// "Ruler Properties": the free ends, arrows, pen, length label and its font of one graph
// ruler. It edits the ruler it is given (the edit flow's copy); Set As Default also
// makes the dialog's choices the graph's defaults for new rulers and stores them in the
// settings group "KwG-Ruler".
class KwGraphRulerProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    // Edits the ruler (of the graph's ruler list) in the dialog on a working copy made
    // from the graph's ruler defaults; when accepted the copy is recomputed and becomes
    // the ruler. True when accepted.
    static bool run(KwGraphScene *graph, KwGraphOverlay *ruler);

    KwGraphRulerProperties(KwGraphScene *graph, KwGraphRuler *ruler, QWidget *parent = nullptr);

    virtual void updateWidgets();
    virtual void updateOptions();

    QLineEdit *startPoint() const { return m_startPoint; }
    QLineEdit *finishPoint() const { return m_finishPoint; }
    KwLineStartCombo *arrowStyle() const { return m_arrowStyle; }
    QSlider *arrowSize() const { return m_arrowSize; }
    // penStyle, penWidth and penColor.
    const KwPenControls &pen() const { return m_pen; }
    QCheckBox *showLength() const { return m_showLength; }
    // FontName, FontSize, Bold, Italic and FontColor.
    const KwFontControls &fontControls() const { return m_font; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }

public slots:
    void accept() override;
    virtual void setAsDefault();

private:
    KwGraphScene *m_graph;
    KwGraphRuler *m_ruler;

private:
    QLineEdit *m_startPoint;
    QLineEdit *m_finishPoint;
    KwLineStartCombo *m_arrowStyle;
    QSlider *m_arrowSize;
    KwPenControls m_pen;
    QCheckBox *m_showLength;
    KwFontControls m_font;
    QPushButton *m_setAsDefaultButton;
};
