#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwFigRuler;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

// "Ruler Properties": the body's height, margin and offset on sliders of 150, 25 and 25
// hundredths of a millimetre a step, the unit and numbering of the scale, the numbers'
// font, and a preview of a ruler drawn with the values being edited.
class KwRulerProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwRulerProperties(QWidget *parent = nullptr);

    // Nothing without a figure.
    void load(const KwFigRuler *figure);
    // The values, then the defaults when Set As Default was pressed.
    void save(KwFigRuler *figure);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void storeValues(KwFigRuler *figure) const;

    QSlider *m_height;
    QSlider *m_margin;
    QSlider *m_offset;
    QComboBox *m_units;
    QCheckBox *m_scaleAtTop;
    QCheckBox *m_reverseScale;
    QCheckBox *m_showScale;
    QLineEdit *m_startScale;
    QLineEdit *m_scaleFactor;
    KwFontControls m_font;
    QWidget *m_render;
};
