#pragma once

#include <QtWidgets/QDialog>

class KwEditDataArc;
class KwVector;
class KwLineEndCombo;
class KwLineMidCombo;
class KwLineStartCombo;
class KwPointStyleCombo;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// "Arc Properties": the three arrowheads with their sizes and the middle one's position,
// the explicit rotation and central angle in degrees, how the arc is closed, and the
// centre mark.
class KwArcProperties : public QDialog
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

    KwLineStartCombo *startBox() const { return m_start; }
    KwLineMidCombo *middleBox() const { return m_middle; }
    KwLineEndCombo *endBox() const { return m_end; }
    QSlider *startSizeSlider() const { return m_startSize; }
    QSlider *middleSizeSlider() const { return m_middleSize; }
    QSlider *endSizeSlider() const { return m_endSize; }
    QSlider *positionSlider() const { return m_position; }
    QLineEdit *rotationEdit() const { return m_rotation; }
    QLineEdit *centralAngleEdit() const { return m_centralAngle; }
    QRadioButton *typeButton(int closeType) const;
    KwPointStyleCombo *centreMarkBox() const { return m_centreMark; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }

public slots:
    void setAsDefault() { m_defaultRequested = true; }

private:
    KwLineStartCombo *m_start;
    KwLineMidCombo *m_middle;
    KwLineEndCombo *m_end;
    QSlider *m_startSize;
    QSlider *m_middleSize;
    QSlider *m_endSize;
    QSlider *m_position;
    QLineEdit *m_rotation;
    QLineEdit *m_centralAngle;
    QRadioButton *m_type[3];
    KwPointStyleCombo *m_centreMark;
    QPushButton *m_setAsDefault;
    double m_shownRotation = 0.0;
    double m_shownCentralAngle = 0.0;
    bool m_defaultRequested = false;
};
