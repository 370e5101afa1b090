#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwFigProtractor360;
class QRadioButton;

// "Protractor Properties": the direction of the 360-degree protractor's scale.
class KwProtractorProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwProtractorProperties(QWidget *parent = nullptr);

    // Nothing without a figure.
    void load(const KwFigProtractor360 *figure);
    void save(KwFigProtractor360 *figure);

private:
    QRadioButton *m_antiClockwise;
    QRadioButton *m_clockwise;
};
