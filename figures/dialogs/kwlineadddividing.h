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
// The caller sets and reads the controls; nothing is stored in the settings.
class KwLineAddDividing : public QDialog
{
    Q_OBJECT

public:
    explicit KwLineAddDividing(QWidget *parent = nullptr);

    // For a circle: the count is a number of points and there are no ends.
    void setCircleMode();

    // The controls the caller sets before exec() and reads after it; the count's group
    // (its title names what is counted).
    QGroupBox *numberGroup() const { return m_numberGroup; }
    QSpinBox *divisions() const { return m_divisions; }
    QCheckBox *addPointsToEnds() const { return m_addPointsToEnds; }
    KwPointStyleCombo *pointStyle() const { return m_pointStyle; }
    QSlider *pointSize() const { return m_pointSize; }

private:
    QGroupBox *m_numberGroup;
    QSpinBox *m_divisions;
    QCheckBox *m_addPointsToEnds;
    QGroupBox *m_groupBox_2;
    KwPointStyleCombo *m_pointStyle;
    QLabel *m_label;
    QSlider *m_pointSize;
    QDialogButtonBox *m_buttonBox;
};
