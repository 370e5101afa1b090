#pragma once

#include "foundation/widgets/kwcheckeddialog.h"

class KwColorButton;
class KwEditDataAnnotatedPoint;
class KwFontSizeCombo;
class KwPointStyleCombo;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// "Marked Point Properties": the label text and how it is read (plain text, equation,
// automatic), the label font and colour, and the point mark with its size. "Set As
// Default" is kept until save, so the defaults are exactly the values applied.
class KwAnnotatedPointProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwAnnotatedPointProperties(QWidget *parent = nullptr);

    void load(const KwEditDataAnnotatedPoint &record);
    void save(KwEditDataAnnotatedPoint &record);

public slots:
    void setAsDefault();

private:
    QLineEdit *m_text;
    QRadioButton *m_textPlain;
    QRadioButton *m_textEquation;
    QRadioButton *m_textAutoquate;
    KwPointStyleCombo *m_pointStyle;
    QSlider *m_pointSize;
    QFontComboBox *m_fontName;
    KwFontSizeCombo *m_fontSize;
    QPushButton *m_bold;
    QPushButton *m_italic;
    KwColorButton *m_fontColor;
    bool m_setAsDefault = false;
};
