#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataLine;
class KwFigLine;
class KwLineEndCombo;
class KwLineMidCombo;
class KwLineStartCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// "Line Properties": the line's length and angle, its three marks with their sizes and
// the middle mark's place, the text on the line with its place, reading and font, the
// measurement options, the direction, and the scale and unit of the drawing that holds
// the line. A preview draws a horizontal sample line with the values being edited.
class KwLineProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwLineProperties(QWidget *parent = nullptr);

    // Nothing without a line. The drawing's scale and unit only for a line in a drawing.
    void load(const KwFigLine *line);
    // The record, the length and then the angle, the drawing's scale and unit, and the
    // defaults when Set As Default was pressed.
    void save(KwFigLine *line);

    bool isReversed() const { return m_Reversed; }

public slots:
    void reverse();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void storeValues(KwEditDataLine &record) const;

    QLineEdit *m_length;
    QLineEdit *m_angle;
    QLineEdit *m_scale;
    KwLineStartCombo *m_startArrow;
    KwLineMidCombo *m_midArrow;
    KwLineEndCombo *m_endArrow;
    QSlider *m_startSize;
    QSlider *m_midSize;
    QSlider *m_endSize;
    QSlider *m_position;
    QLineEdit *m_text;
    QSlider *m_textHorizontal;
    QSlider *m_textVertical;
    QRadioButton *m_textPlain;
    QRadioButton *m_textEquation;
    QRadioButton *m_textAutoquate;
    KwFontControls m_font;
    QCheckBox *m_angled;
    QCheckBox *m_wipeBackground;
    QCheckBox *m_showMeasurement;
    QLineEdit *m_decimalPlaces;
    QCheckBox *m_withUnits;
    QComboBox *m_unit;
    QWidget *m_render;
    bool m_Reversed = false;
};
