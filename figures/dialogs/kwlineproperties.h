#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataLine;
class KwLineEndCombo;
class KwLineMidCombo;
class KwLineStartCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// What the line dialog edits beside the line's record: the line's length (with its unit)
// and angle as texts, and the scale and unit of the drawing that holds the line, when it
// holds one.
struct KwLineMeasures
{
    QString length;
    QString angle;
    bool hasDrawingScale = false;
    QString drawingScale;
    int drawingUnit = 0;
};

// "Line Properties": the line's length and angle, its three marks with their sizes and
// the middle mark's place, the text on the line with its place, reading and font, the
// measurement options, the direction, and the scale and unit of the drawing that holds
// the line. A preview draws a horizontal sample line with the values being edited.
class KwLineProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwLineProperties(QWidget *parent = nullptr);

    // The drawing's scale and unit are shown only when the measures hold them.
    void load(const KwEditDataLine &record, const KwLineMeasures &measures);
    // The record, then the defaults when Set As Default was pressed.
    void save(KwEditDataLine &record);
    // The measures as loaded, with the texts and the unit as edited.
    KwLineMeasures measures() const;

    bool isReversed() const { return m_Reversed; }

public slots:
    void reverse();

protected:
    // The first show opens the dialog at its controls' own size, within the screen.
    void showEvent(QShowEvent *event) override;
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
    KwLineMeasures m_Measures;
    bool m_Reversed = false;
    bool m_fitted = false;
};
