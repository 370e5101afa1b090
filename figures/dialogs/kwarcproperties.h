#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataArc;
class KwVector;
class KwLineEndCombo;
class KwLineMidCombo;
class KwLineStartCombo;
class KwPointStyleCombo;
class QLineEdit;
class QRadioButton;
class QSlider;

// "Arc Properties": the three arrowheads with their sizes and the middle one's position,
// the explicit rotation and central angle in degrees, how the arc is closed, and the
// centre mark.
class KwArcProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwArcProperties(QWidget *parent = nullptr);

    // The angles are the arc's rotation and central angle in degrees as shown (rounded).
    void load(const KwEditDataArc &record, const KwVector &shownAngles);
    // With the set-as-default request the record's defaults are saved.
    void save(KwEditDataArc &record);
    // The rotation and central angle to place the arc by, when either text was changed to
    // another readable number (the other keeps its shown value); false otherwise: the
    // shown values are rounded, and writing them back would move the arc's points.
    bool editedAngles(double *rotation, double *centralAngle) const;

private:
    KwLineStartCombo *m_startArrow;
    KwLineMidCombo *m_midArrow;
    KwLineEndCombo *m_endArrow;
    QSlider *m_startSize;
    QSlider *m_midSize;
    QSlider *m_endSize;
    QSlider *m_position;
    QLineEdit *m_rotation;
    QLineEdit *m_centralAngle;
    QRadioButton *m_type[3];
    KwPointStyleCombo *m_pointStyle;
    double m_shownRotation = 0.0;
    double m_shownCentralAngle = 0.0;
};
