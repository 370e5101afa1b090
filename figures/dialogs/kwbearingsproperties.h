#pragma once

#include <QtWidgets/QDialog>

class KwEditDataBearing;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Bearings Properties": arrow styles and sizes, the five show flags, the notation of
// "$bearing" and a typed bearing. The typed bearing is offered only when the text was
// edited, so the shown text of a degree notation (which cannot be read back) or a
// rounded compass point never moves the bearing line on its own.
class KwBearingsProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwBearingsProperties(QWidget *parent = nullptr);

    // The bearing's text as the figure shows it.
    void fill(const KwEditDataBearing &record, const QString &bearingText);
    void store(KwEditDataBearing &record);
    // True, with the text, when the bearing text was edited.
    bool editedBearing(QString *text) const;

    QLineEdit *bearingEdit() const { return m_bearing; }
    QCheckBox *showLineBox() const { return m_showLine; }
    QRadioButton *styleButton(int style) const { return m_style[style]; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }

private:
    QSpinBox *m_arrowType;
    QSpinBox *m_arrowSize;
    QSpinBox *m_arcArrowType;
    QSpinBox *m_arcArrowSize;
    QCheckBox *m_showLine;
    QCheckBox *m_showNorth;
    QCheckBox *m_showCross;
    QCheckBox *m_showESW;
    QCheckBox *m_showArc;
    QRadioButton *m_style[3];
    QLineEdit *m_bearing;
    QPushButton *m_setAsDefault;
    QString m_shownText;
    bool m_defaultRequested = false;
};
