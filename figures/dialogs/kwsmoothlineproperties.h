#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataParabola;
class KwEditDataSmoothLine;
class KwLineEndCombo;
class KwLineMidCombo;
class KwLineStartCombo;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// The properties of a smooth line, a Bezier curve or a parabolic arc: the three arrowheads
// with their sizes and the middle one's position; for the two curves the line type, its
// width and closing; for the arc the middle arrow's direction. The point button of a
// smooth line adds a point where the dialog was opened, or deletes the point there, and
// ends the dialog as OK does.
class KwSmoothLineProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    enum class Curve { SmoothLine, Bezier };

    explicit KwSmoothLineProperties(QWidget *parent = nullptr);

    // The smooth line's or the Bezier curve's form, with its title.
    void load(const KwEditDataSmoothLine &record, Curve curve = Curve::SmoothLine);
    // With the set-as-default request the record's defaults are saved (group "Bezier",
    // which both curves start from).
    void save(KwEditDataSmoothLine &record);
    // The parabolic arc's form: its own title, "Reverse Middle Arrow" shown, no line type,
    // width, closing or point button.
    void load(const KwEditDataParabola &record);
    void save(KwEditDataParabola &record);

    // The dialog was opened on a control point: the button deletes it.
    void setOnControlPoint(bool on);

signals:
    void addPoint();
    void deletePoint();

public slots:
    void controlPoint();

private:
    void loadArrows(int start, int mid, int stop, int startSize, int midSize, int stopSize, double midPos);

    KwLineStartCombo *m_startArrow;
    KwLineMidCombo *m_midArrow;
    KwLineEndCombo *m_endArrow;
    QSlider *m_startSize;
    QSlider *m_midSize;
    QSlider *m_endSize;
    QSlider *m_position;
    QCheckBox *m_reverse;
    QGroupBox *m_lineGroup;
    QRadioButton *m_lineType[3];
    QLineEdit *m_width;
    QCheckBox *m_closeCurve;
    QPushButton *m_controlPoint;
    bool m_onControlPoint = false;
};
