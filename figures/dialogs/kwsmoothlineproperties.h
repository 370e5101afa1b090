#pragma once

#include <QtWidgets/QDialog>

class KwEditDataParabola;
class KwEditDataSmoothLine;
class KwLineEndCombo;
class KwLineMidCombo;
class KwLineStartCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// The properties of a Bezier or smooth curve: the three arrowheads with their sizes and
// the middle one's position, single or double line and its width, closing. The point
// button adds a point at, or deletes the point under, where the dialog was opened; it
// ends the dialog as cancelled.
class KwSmoothLineProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwSmoothLineProperties(QWidget *parent = nullptr);

    void load(const KwEditDataSmoothLine &record);
    // With the set-as-default request the record's defaults are saved.
    void save(KwEditDataSmoothLine &record);
    // The parabolic arc's form: its own title, "Reverse Middle Arrow" shown, no line type,
    // width, closing or point button.
    void load(const KwEditDataParabola &record);
    void save(KwEditDataParabola &record);

    QPushButton *pointButton() const { return m_point; }
    void setDeleteMode(bool on) { m_deleteMode = on; }

signals:
    void addPoint();
    void deletePoint();

public slots:
    void pointPressed();
    void setAsDefault() { m_defaultRequested = true; }

private:
    KwLineStartCombo *m_start;
    KwLineMidCombo *m_mid;
    KwLineEndCombo *m_stop;
    QSlider *m_startSize;
    QSlider *m_midSize;
    QSlider *m_stopSize;
    QSlider *m_midPosition;
    QRadioButton *m_lineType[3];
    QLineEdit *m_width;
    QCheckBox *m_closed;
    QCheckBox *m_reverse;
    QPushButton *m_point;
    bool m_deleteMode = false;
    bool m_defaultRequested = false;
};
