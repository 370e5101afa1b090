#pragma once

#include "shell/properties/kwpropertiespage.h"
#include "shell/properties/kwtreeproperties.h"

class KwColorButton;
class KwEditDataNorm;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwNormDistData;
class KwShadeStyleCombo;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// One curve of the normal-distribution figure: mean, standard deviation, population,
// pen, shading style with its bounds, fill and opacity, and whether it is shown. It
// edits the curve record given (not owned) when the page is left, on OK and on Set As
// Default; a number text that reads as no number keeps the value held.
class KwNormalDistributionPropertiesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwNormalDistributionPropertiesPage(KwNormDistData *curve, QWidget *parent = nullptr);

public slots:
    void update() override;
    // Stores the controls and loads them again.
    void updateDefaults() override;
    void updateWidgets() override;
    void updateOptions();

private:
    KwNormDistData *m_Curve;
    QLineEdit *m_mean, *m_standardDeviation, *m_population, *m_lowBound, *m_highBound;
    QRadioButton *m_shade[3];
    KwLineStyleCombo *m_lineStyle;
    KwLineWidthCombo *m_lineWidth;
    KwColorButton *m_lineColor;
    KwShadeStyleCombo *m_shadeStyle;
    KwColorButton *m_shadeColor;
    QSlider *m_shadeOpacity;
    QCheckBox *m_showCurve;
};

// "Normal Distribution Properties": the axes' "Axes", "Scale" and "Grid" pages, then a
// page per curve ("Normal Distribution 1" to "3"), opened on the first curve. It edits the record it is given; the figure gives a working copy
// and applies it on OK.
class KwNormDistProperties : public KwTreeProperties
{
    Q_OBJECT

public:
    explicit KwNormDistProperties(KwEditDataNorm *record, QWidget *parent = nullptr);

public slots:
    // Stores the current page, writes the axes options to "NormDistAxes" and beeps.
    void setAsDefault() override;

private:
    KwEditDataNorm *m_Record;
};
