#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataDimension;
class KwLineStartCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// "Dimension Properties": the drawing's dimension scale and unit, the arrowheads, whether
// the measurement (with its units and decimals) or a text is shown and how the text is
// read, the label's font, the pens of the dimension and extension lines, and whether the
// label stands above the line or within it.
class KwDimensionProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwDimensionProperties(QWidget *parent = nullptr);

    // The scale text and unit code of the drawing that holds the dimension.
    void load(const KwEditDataDimension &record, const QString &drawingScale, int drawingUnit);
    // The record, then the defaults when Set As Default was pressed (the drawing's scale
    // and unit are no part of them).
    void save(KwEditDataDimension &record);
    // The scale as typed and the unit chosen; a unit no item carries stays as loaded.
    QString drawingScale() const;
    int drawingUnit() const;

private:
    QLineEdit *m_scale;
    QComboBox *m_unit;
    KwLineStartCombo *m_arrowType;
    QSlider *m_arrowSize;
    QRadioButton *m_showMeasurement;
    QRadioButton *m_showText;
    QCheckBox *m_withUnits;
    QLineEdit *m_decimalPlaces;
    QLineEdit *m_text;
    KwFontControls m_font;
    QRadioButton *m_textMode[3];
    KwPenControls m_dimensionPen;
    KwPenControls m_extensionPen;
    QCheckBox *m_showExtensionLines;
    QRadioButton *m_aboveLine;
    QRadioButton *m_withinLine;
    int m_loadedUnit = 0;
};
