#pragma once

#include <QtGui/QPixmap>
#include "foundation/widgets/kwcheckeddialog.h"

class KwColorButton;
class KwEditDataAngle;
class KwFontSizeCombo;
class KwPointStyleCombo;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// "Angle Mark Properties": the mark style (fifteen buttons whose icons are redrawn
// with the dialog's current values on every paint), the label text and how it is
// read, the measured angle's decimals and unit, the label font, the arc's arrows and
// the point mark. Set As Default is deferred to save. Controls carry the object names
// the form gives them ("angleMark_0" ... "text", "decimalPlaces" ...).
class KwAngleMarkProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwAngleMarkProperties(QWidget *parent = nullptr);

    // The angle (radians) is the mark's measured one, which the icons label.
    void load(const KwEditDataAngle &record, double angle);
    void save(KwEditDataAngle &record);

    // The icon of style with the current values: the arc at fraction a and the label at
    // fraction b of the way from the vertex.
    QPixmap stylePreview(int style, double a, double b) const;

    QRadioButton *styleButton(int style) const { return m_style[style]; }

public slots:
    void setAsDefault();
    // A style that shows no label gives way to one that does.
    void textUpdate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The values the controls hold, into a mark's record.
    void saveControls(KwEditDataAngle &r) const;

    QRadioButton *m_style[15];
    QCheckBox *m_showPerpendiculars;
    QLineEdit *m_text;
    QLineEdit *m_decimalPlaces;
    QRadioButton *m_textPlain;
    QRadioButton *m_textEquation;
    QRadioButton *m_textAutoquate;
    QCheckBox *m_angled;
    QFontComboBox *m_fontName;
    KwFontSizeCombo *m_fontSize;
    QPushButton *m_bold;
    QPushButton *m_italic;
    KwColorButton *m_fontColor;
    QRadioButton *m_arrows[4];
    KwPointStyleCombo *m_pointStyle;
    QSlider *m_pointSize;
    QComboBox *m_angleType;
    QPushButton *m_setAsDefault;
    QDialogButtonBox *m_buttonBox;
    bool m_defaultRequested = false;
    // A third of a turn until a mark's angle is loaded.
    double m_angle = 1.047197551;
    bool m_textConnected = false;
};
