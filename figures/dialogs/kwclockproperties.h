#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataClock;
class QCheckBox;
class QLineEdit;
class QSlider;

// "Clock Properties": the time, which hands, marks and numbers show, the inner and outer
// ends of the marks and the numbers' distance in hundredths of the radius, the numbers'
// font, and a preview of a clock drawn with the values being edited.
class KwClockProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwClockProperties(QWidget *parent = nullptr);

    void load(const KwEditDataClock &record);
    // The values, then the defaults when Set As Default was pressed.
    void save(KwEditDataClock &record);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void storeValues(KwEditDataClock &record) const;

    QWidget *m_preview;
    QCheckBox *m_showHands;
    QCheckBox *m_showSecondHand;
    QLineEdit *m_time;
    QCheckBox *m_showCardinalMarks;
    QSlider *m_cardinalInner;
    QSlider *m_cardinalOuter;
    QCheckBox *m_showOtherMarks;
    QSlider *m_otherInner;
    QSlider *m_otherOuter;
    QCheckBox *m_showMinute;
    QSlider *m_minuteInner;
    QSlider *m_minuteOuter;
    QCheckBox *m_showCardinalNumbers;
    QCheckBox *m_showOtherNumbers;
    QSlider *m_numberPosition;
    KwFontControls m_font;
};
