#pragma once

#include <QtWidgets/QDialog>

class KwPointStyleCombo;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QSlider;
class QSpinBox;

// "Add Points To Divide Line": how many parts a line (or how many points a circle) gets,
// whether a line's two ends get points too, and the mark and size of the new points.
// The caller sets and reads the controls directly; nothing is stored in the settings.
class KwLineAddDividing : public QDialog
{
    Q_OBJECT

public:
    explicit KwLineAddDividing(QWidget *parent = nullptr);

    // For a circle: the count is a number of points and there are no ends.
    void setCircleMode();

    QGroupBox *numberGroup;
    QSpinBox *divisions;
    QCheckBox *addPointsToEnds;
    QGroupBox *groupBox_2;
    KwPointStyleCombo *pointStyle;
    QLabel *label;
    QSlider *pointSize;
    QDialogButtonBox *buttonBox;
};
