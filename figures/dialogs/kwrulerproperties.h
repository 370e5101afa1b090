#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataRuler;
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

    void load(const KwEditDataRuler &record);
    // The values, then the defaults when Set As Default was pressed.
    void save(KwEditDataRuler &record);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void storeValues(KwEditDataRuler &record) const;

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
