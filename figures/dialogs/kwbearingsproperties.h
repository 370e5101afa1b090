#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataBearing;
class KwLineEndCombo;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// "Bearings Properties": the arrowheads of the axes and of the arc with their sizes, the
// five show flags, the style of "$bearing", the label's font and a typed bearing, with a
// preview of a bearing drawn with the values being edited. The typed bearing is offered
// only when the text was edited, so the shown text of a degree notation (which cannot be
// read back) or a rounded compass point never moves the bearing line on its own.
class KwBearingsProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwBearingsProperties(QWidget *parent = nullptr);

    // The bearing's text as the figure shows it.
    void load(const KwEditDataBearing &record, const QString &bearingText);
    // The record, then the defaults when Set As Default was pressed.
    void save(KwEditDataBearing &record);
    // True, with the text, when the bearing text was edited.
    bool editedBearing(QString *text) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void storeValues(KwEditDataBearing &record) const;

    QWidget *m_preview;
    QCheckBox *m_showLine;
    QCheckBox *m_showArc;
    QCheckBox *m_showNorth;
    QCheckBox *m_showCross;
    QCheckBox *m_showESW;
    QRadioButton *m_style[3];
    KwLineEndCombo *m_axesArrow;
    QSlider *m_axesArrowSize;
    KwLineEndCombo *m_arcArrow;
    QSlider *m_arcArrowSize;
    QLineEdit *m_bearing;
    KwFontControls m_font;
    QString m_shownText;
};
