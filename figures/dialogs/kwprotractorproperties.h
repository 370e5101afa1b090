/*
 * Declares a dialog with two exclusive choices, which load sets from an integer flag in the record
 * and save turns back into 1 or 0.
 */
#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataProtractor360;
class QRadioButton;

// "Protractor Properties": the direction of the 360-degree protractor's scale.
class KwProtractorProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwProtractorProperties(QWidget *parent = nullptr);

    void load(const KwEditDataProtractor360 &record);
    void save(KwEditDataProtractor360 &record);

private:
    QRadioButton *m_antiClockwise;
    QRadioButton *m_clockwise;
};
